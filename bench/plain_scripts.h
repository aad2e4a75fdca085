// Plain scripts that look hostile, for timing: the cheap disguises of a dropper in JavaScript and
// VBScript, with none of its workings. Every host is .invalid, every string is noise, and the calls
// at the end name functions that do not exist.
#pragma once

#include <string>

struct plain_script {
  std::string name;  // with the extension of its language
  std::string text;
};

// The script of that number, the same on every call: 5 KB to 100 KB of JavaScript, or of VBScript
// for every fourth number.
plain_script plain_hostile_script(std::size_t number);
