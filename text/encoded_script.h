// Scripts in the published Windows Script Encoder format. A block is
//
//   #@~^  length (6 base64 characters)  ==  encoded text  checksum (6 base64 characters)  ==^#~@
//
// The length counts the encoded text in units: an escape, '@' and one byte, is two; a byte
// 0x80..0xBF, which continues a character of several bytes, is none; every other byte is one. Bytes
// that continue the last character still belong to the text. The checksum's value is not compared.
//
// Whether a marker begins a block is known only at the block's end, which may lie anywhere behind
// it, and one block may hold the markers of others. So no marker is followed on its own: units are
// counted once over the object, by the rule that counts a block's text, whatever block a byte
// belongs to. The finding of blocks rests on this claim:
//
//   After a header's "==", the object's count and the block's own differ by a constant.
//
// Whatever escape the bytes before a marker leave open, its '#' closes it, being either the byte
// that the escape takes or a byte of its own; the marker's '@' opens an escape that its '~' closes.
// So after the header the object's count stands outside any escape, as the block's own count does
// at the start of its text, and from there on both count every byte alike. Traced on a header of
// length 5 behind "a@", whose '@' escapes the marker's '#':
//
//   offset   0  1  2  3  4  5  6..11   12 13 | 14 15 16 17 18 | 19..30
//   byte     a  @  #  @  ~  ^  BQAAAA  =  =  | @  &  C  (  m  | AAAAAA==^#~@
//   escape   -  on -  on -  -  -       -  -  | on -  -  -  -  | -
//   object   1  2  3  4  5  6  7..12   13 14 | 15 16 17 18 19 | 20..31
//   block                              0     | 1  2  3  4  5  |
//
// The object's count is the block's plus 14 from the header's end on, so its text ends at the
// object's unit 14 + 5 = 19, and the trailer begins right after it, outside an escape. Without
// "a@" the constant would be 12, and the same holds. A header whose end the object's count reaches
// at c is therefore a block exactly when a trailer begins right after the object's unit c + length,
// outside an escape. A trailer is 12 units, so it is known 12 units after the text it closes.
//
// Decoding is two passes over the object. The finder counts the units from the first header on and
// keeps one bit a unit: bit u is set when a trailer begins right after unit u. The decoder counts
// again, outside blocks only, and takes a header that it meets there for a block exactly when the
// bit at its count plus its length is set. Inside a block it counts the block's own units, and
// knows the object's count again at the block's end; a header inside a block is that block's text.
// A decoder that does not write stops at the first block, and so tells whether there is one before
// anything is written.
//
//   encscript_finder finder(host, size);
//   for each piece of the object, in order: encscript_find(finder, piece)
//   encscript_decoder decoder(encscript_trailers_of(finder), size);
//   for each piece again: encscript_decode(decoder, piece, room), again while the room fills
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "host/memory.h"
#include "text/span.h"

inline constexpr text_span ENCSCRIPT_MARKER = "#@~^";
inline constexpr i64 ENCSCRIPT_FIELD_SIZE = 6;
// The marker, the length and "==".
inline constexpr i64 ENCSCRIPT_HEADER_SIZE = 12;
// The checksum and "==^#~@".
inline constexpr i64 ENCSCRIPT_TRAILER_SIZE = 12;

// ---- Headers

// The length that the header at the start of `bytes` gives, or none when they begin no whole
// header.
std::optional<u32> encscript_header_length(text_span bytes);

// The first offset in [from, before) of `bytes` where a header may begin: "#@", or a '#' that is
// the last of `bytes`, whose next bytes are still to come.
position encscript_find_marker(text_span bytes, position from, position before);

// Whether `bytes`, at most a header long, may be the start of a header.
bool encscript_may_begin_header(text_span bytes);

// The bytes of a header that the end of a piece cut, kept until the next piece completes it.
struct encscript_cut_header {
  std::array<char, ENCSCRIPT_HEADER_SIZE> bytes{};
  i64 len = 0;

  text_span held() const { return {bytes.data(), len}; }
};

// Adds bytes from the front of `piece` to the cut header, for as long as they may still continue
// it, and cuts them from `piece`. Answers whether the bytes held may still begin a header: they are
// a whole header when `len` reaches ENCSCRIPT_HEADER_SIZE.
bool encscript_continue_header(encscript_cut_header& header, text_span& piece);

// ---- Counting units

// The object's count of units from some byte on.
struct encscript_count {
  i64 units = 0;
  bool in_escape = false;
};

// A byte that continues a character of several bytes. It is not encoded, and counts for no unit
// unless an escape takes it.
constexpr bool encscript_continues_character(u8 byte) { return (byte & 0xC0) == 0x80; }

void encscript_count_units(encscript_count& count, text_span bytes);

// A count that also finds trailers. A trailer's last byte is always an '@' that opens an escape,
// so it is found from there, by the bytes before it, which may lie in an earlier piece.
struct encscript_trailer_scan {
  encscript_count count{};
  i64 bytes = 0;  // counted so far
  // Where the last '@' that opened an escape stands among them. A trailer that begins right after
  // one begins inside its escape.
  i64 last_opener = INT64_MIN;
  // The last bytes counted, the latest last.
  std::array<char, ENCSCRIPT_TRAILER_SIZE - 1> recent{};
};

// Answers whether the count stops after this trailer. `unit` is the unit after which it begins.
using encscript_closes_fn = bool (*)(void* context, i64 unit);

// Counts `bytes`, calling `closes` for each trailer that ends in them. Answers how many bytes were
// counted, all of them unless `closes` stopped the count.
i64 encscript_scan_trailers(encscript_trailer_scan& scan, text_span bytes,
                            encscript_closes_fn closes, void* context);

template <class Closes>
i64 encscript_count_trailers(encscript_trailer_scan& scan, text_span bytes, Closes&& closes) {
  const encscript_closes_fn call = [](void* context, i64 unit) {
    return static_cast<bool>((*static_cast<std::remove_reference_t<Closes>*>(context))(unit));
  };
  return encscript_scan_trailers(scan, bytes, call, &closes);
}

// ---- Finding the blocks

// The finder's answer: bit u of `words` is set when a trailer begins right after unit u, counted
// from the object's first header, whose '#' is unit 1.
struct encscript_trailers {
  std::span<const u64> words;
  i64 first_header = -1;  // the offset of the object's first header, or -1
};

// Whether the trailers tell of a text that ends at `unit`.
bool encscript_text_ends_at(const encscript_trailers& trailers, i64 unit);

struct encscript_finder {
  encscript_finder(const host_context& memory, i64 size) : host(&memory), object_size(size) {}

  const host_context* host;
  i64 object_size;
  i64 offset = 0;  // of the next byte in the object

  // Nothing is counted before the first header, which is sought first.
  encscript_cut_header cut{};
  i64 first_header = -1;
  encscript_trailer_scan scan{};
  // One bit for each unit that the rest of the object may hold, once a header is found.
  host_array<u64> trailer_bits{};
};

// Reads the next piece of the object. STATUS_NO_MEMORY when there is none for the bits.
[[nodiscard]] status encscript_find(encscript_finder& finder, text_span piece);

encscript_trailers encscript_trailers_of(const encscript_finder& finder);

// ---- Decoding them

enum encscript_state : u8 {
  ENCSCRIPT_COPY,   // outside a block
  ENCSCRIPT_HOLD,   // reading a header that the end of the input cut
  ENCSCRIPT_FLUSH,  // writing out the bytes held, which begin no block
  ENCSCRIPT_TEXT,
  ENCSCRIPT_ESCAPE,     // after an '@' in the text
  ENCSCRIPT_TEXT_TAIL,  // after the last unit, where a character may still go on
  ENCSCRIPT_TRAILER,
};

// Writes the object with each block that stands outside every other replaced by its plain text.
struct encscript_decoder {
  encscript_decoder(encscript_trailers found, i64 size) : trailers(found), object_size(size) {}

  encscript_trailers trailers;
  i64 object_size;
  // Whether to write: a decoder that does not stops where the first block begins, and so tells
  // whether there is any.
  bool writes = true;

  i64 offset = 0;  // of the next input byte in the object
  encscript_state state = ENCSCRIPT_COPY;
  encscript_count count{};  // the object's, valid outside blocks from the first header on
  encscript_cut_header cut{};
  i64 flushed = 0;   // of the bytes held
  i64 text_end = 0;  // the object's unit at which the block's text ends
  u32 units_left = 0;
  u32 column_index = 0;  // characters of the block decoded so far
  i64 trailer_read = 0;
  i64 blocks = 0;  // begun so far
};

// Decodes until the input is used up and all that it gave is written, or until the output is full,
// and cuts from the front of each what it has read or written. So the output's room is empty when
// it must be called again, with more input or none. A decoder that does not write also stops at
// the start of its first block.
void encscript_decode(encscript_decoder& decoder, text_span& input, std::span<char>& output);
