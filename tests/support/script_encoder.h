// Encodes plain text as one block of an encoded script, for tests that need real ones, and reads
// blocks back the plain way, for tests that compare the library with a model.
//
//   const std::string script = "' a comment\n" + encscript_encode("MsgBox 1\r\n") + "\n";
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base.h"

// CR, LF, '<', '>' and '@' become escapes, and every byte that the format has no row for,
// characters outside ASCII among them, stands for itself.
std::string encscript_encode(std::string_view plain);

// The six characters that give a block's length.
std::string encscript_length_field(u32 units);

// ---- A plain model, which follows each marker on its own from its start

struct encscript_model_block {
  std::size_t text;  // where its encoded text begins
  std::size_t end;   // after its trailer
};

// The well-formed block that begins at `at`, if one does.
std::optional<encscript_model_block> encscript_model_block_at(std::string_view s, std::size_t at);

// `s` with every block that stands outside every other replaced by its plain text.
std::string encscript_model_decode(std::string_view s);
