// A streaming decoder for the published Windows Script Encoder format. A block is
//
//   #@~^  length (6 base64 characters)  ==  encoded text  checksum (6)  ==^#~@
//
// and is replaced by its plain text; all other bytes are copied. Neither the checksum nor the
// punctuation is checked, because a damaged script must still be scanned.
//
// Call `encscript_decode` again and again, refilling the input and emptying the output in between.
// At the end of the input, `encscript_held_back` gives the last bytes of the output.
#pragma once

#include <array>
#include <span>

#include "text/span.h"

inline constexpr text_span ENCSCRIPT_MARKER = "#@~^";

enum encscript_state : u8 {
  ENCSCRIPT_SEEK_MARKER,
  ENCSCRIPT_RELEASE_MARKER,  // writes the bytes that only began like a marker
  ENCSCRIPT_LENGTH,
  ENCSCRIPT_LENGTH_PADDING,
  ENCSCRIPT_TEXT,
  ENCSCRIPT_ESCAPE,  // after an '@' in the text
  ENCSCRIPT_CHECKSUM,
  ENCSCRIPT_TRAILER,
  // After a block, the next one is sought only behind a '>' and then a '<'. One that is passed over
  // stays in the output, where the next scan meets it.
  ENCSCRIPT_SEEK_TAG_END,
  ENCSCRIPT_SEEK_TAG_START,
};

struct encscript_decoder {
  encscript_state state = ENCSCRIPT_SEEK_MARKER;
  i64 progress = 0;       // bytes that a state of fixed length has dealt with
  i64 marker_length = 0;  // how much of the marker has been read and is held back
  u32 units_left = 0;     // of the block's length; it comes from the input and sizes nothing
  u32 column_index = 0;   // characters of the block decoded so far
  std::array<u8, 6> field{};
  bool entered_block = false;
};

// Decodes until the input is used up or the output is full, and cuts from the front of each what it
// has read or written. STATUS_BAD_CHARACTER for a length or checksum with a byte above 126, and
// STATUS_NOTHING_TO_DO for a block that ends within an escape.
[[nodiscard]] status encscript_decode(encscript_decoder& decoder, text_span& input,
                                      std::span<char>& output);

// The beginning of a marker that the input ended in, or an empty span.
text_span encscript_held_back(const encscript_decoder& decoder);
