// Scripts in the published Windows Script Encoder format. A block is
//
//   #@~^  length (6 base64 characters)  ==  encoded text  checksum (6 base64 characters)  ==^#~@
//
// The length counts the encoded text in units: an escape, '@' and one byte, is two; a byte
// 0x80..0xBF, which continues a character of several bytes, is none; every other byte is one. Bytes
// that continue the last character still belong to the text. The checksum's value is not compared.
//
// Finding the blocks and decoding them are two passes over the object, since whether a marker
// begins a block is known only at the block's end, which may lie anywhere behind it:
//
//   encscript_finder finder(host, {.object_size = size, .markers_end = size, .wants_all = true});
//   for each piece of the object, in order: encscript_find(finder, piece)
//   encscript_decoder decoder{finder.blocks};
//   for each piece again: encscript_decode(decoder, piece, room), emptying the room in between
#pragma once

#include <cstdint>
#include <span>

#include "host/memory.h"
#include "text/span.h"

inline constexpr text_span ENCSCRIPT_MARKER = "#@~^";
inline constexpr i64 ENCSCRIPT_FIELD_SIZE = 6;
// The marker, the length and "==".
inline constexpr i64 ENCSCRIPT_HEADER_SIZE = 12;
// The checksum and "==^#~@".
inline constexpr i64 ENCSCRIPT_TRAILER_SIZE = 12;

// ---- Finding the blocks

// Offsets and unit counts are kept in 32 bits, which halves what a text of many headers takes.
inline constexpr i64 ENCSCRIPT_MAX_OBJECT_SIZE = UINT32_MAX;

// Each marker is judged on its own, so one block may lie inside another; one pass over the object
// judges all of them, however many there are, and reads every byte once.
struct encscript_search {
  i64 object_size = 0;  // at most ENCSCRIPT_MAX_OBJECT_SIZE
  // Only markers that begin before this offset are judged.
  i64 markers_end = 0;
  // Whether to list every block; else the search ends at the first.
  bool wants_all = false;
};

// A marker whose header is well formed, and whose block is yet to be judged.
struct encscript_candidate {
  u32 last_unit;  // what the walk's unit count is at the end of its text
  u32 marker;     // its offset in the object
};

struct encscript_finder {
  encscript_finder(const host_context& host, encscript_search wanted)
      : search(wanted), candidates(host), blocks(host) {}

  encscript_search search;
  i64 offset = 0;  // of the next byte in the object; set it before the first piece

  // Units are counted over all bytes from the first one, whatever block they belong to. After a
  // header's "==" every block's own count agrees with this one up to a constant.
  i64 units = 0;
  bool in_escape = false;

  i64 header_read = 0;  // bytes of the header being read
  i64 header_start = 0;
  u64 length_bits = 0;

  // Every byte that may end a text may be followed by a trailer, and all are matched at once: bit
  // k stands for a trailer whose first k + 1 bytes have matched. A trailer is TRAILER_SIZE units,
  // so it tells about the text that ended that many units before it.
  u32 trailer_matches = 0;
  // A text may have ended, and a trailer begin with the next byte that continues no character.
  bool trailer_may_start = false;

  host_vector<encscript_candidate> candidates;  // a heap, the smallest last unit on top

  host_vector<u32> blocks;  // the markers of the blocks found, in order once the search is over
  bool found = false;
};

// Reads the next piece of the object. STATUS_NO_MEMORY when a candidate could not be stored.
[[nodiscard]] status encscript_find(encscript_finder& finder, text_span piece);

// Whether more bytes can change the answer.
bool encscript_search_is_over(const encscript_finder& finder);

// After the last piece: puts the blocks found in the order of the object.
void encscript_end_search(encscript_finder& finder);

// ---- Decoding them

enum encscript_state : u8 {
  ENCSCRIPT_COPY,  // outside a block
  ENCSCRIPT_MARKER_BYTES,
  ENCSCRIPT_LENGTH,
  ENCSCRIPT_LENGTH_END,
  ENCSCRIPT_TEXT,
  ENCSCRIPT_ESCAPE,     // after an '@' in the text
  ENCSCRIPT_TEXT_TAIL,  // after the last unit, where a character may still go on
  ENCSCRIPT_TRAILER,
};

// Decodes the blocks that begin at `blocks`, the offsets of well-formed blocks in increasing order,
// as a finder lists them. A block that begins inside another is part of that one's text.
struct encscript_decoder {
  std::span<const u32> blocks;
  i64 offset = 0;  // of the next input byte in the object
  encscript_state state = ENCSCRIPT_COPY;
  i64 progress = 0;  // bytes that a part of fixed size has dealt with
  u64 length_bits = 0;
  u32 units_left = 0;
  u32 column_index = 0;  // characters of the block decoded so far
};

// Decodes until the input is used up or the output is full, and cuts from the front of each what it
// has read or written.
void encscript_decode(encscript_decoder& decoder, text_span& input, std::span<char>& output);
