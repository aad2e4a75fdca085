// Encodes plain text as one block of an encoded script, for tests that need real ones.
//
//   const std::string script = "' a comment\n" + encscript_encode("MsgBox 1\r\n") + "\n";
#pragma once

#include <string>
#include <string_view>

#include "base.h"

// CR, LF, '<', '>' and '@' become escapes, and every byte that the format has no row for,
// characters outside ASCII among them, stands for itself.
std::string encscript_encode(std::string_view plain);

// The six characters that give a block's length.
std::string encscript_length_field(u32 units);
