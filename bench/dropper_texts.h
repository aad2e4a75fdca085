// Made-up scripts in the shapes that droppers take: string tables, pieces glued together, codes of
// characters, fillers removed by a replace, comments between them. All of them are inert: the
// strings they build name hosts that cannot exist, and nothing they run does anything.
#pragma once

#include <string>
#include <vector>

struct dropper_text {
  std::string name;  // with the extension of its language
  std::string text;
};

// The same texts on every call, of sizes from 2 KB to 80 KB.
std::vector<dropper_text> dropper_texts(int count);
