// Texts that are built to make a scan slow or large. All of them are inert.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Gives a text of about this many bytes, the same on every call.
using text_maker = std::function<std::string(std::size_t size)>;

enum class text_kind {
  markup,    // scanned as a page
  syntax,    // aimed at the JavaScript parser: scanned as a script file and as a page's script
  any_code,  // the same, and as VBScript
  vbscript,
};

struct hostile_text {
  std::string name;
  text_kind kind;
  text_maker make;
};

std::vector<hostile_text> hostile_texts();

// The start of a script that opens the gate of the JavaScript pass.
std::string gate_opener();
