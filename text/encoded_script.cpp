#include "text/encoded_script.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "text/search.h"

namespace {

// ---- The format

constexpr int COLUMNS = 3;

struct substitution {
  u8 plain;
  u8 encoded[COLUMNS];
};

#include "data/script-encoder.inc"

// The plain byte of each encoded one, by column. A byte that encodes nothing stands for itself.
constexpr auto PLAIN_BYTE = [] {
  std::array<std::array<u8, 128>, COLUMNS> tables{};
  for (int column = 0; column < COLUMNS; ++column) {
    for (u8 byte = 0; byte < 128; ++byte) tables[column][byte] = byte;
    for (const substitution& row : SUBSTITUTIONS) tables[column][row.encoded[column]] = row.plain;
  }
  return tables;
}();

constexpr bool decodes_back(const substitution& row) {
  for (int column = 0; column < COLUMNS; ++column) {
    if (PLAIN_BYTE[column][row.encoded[column]] != row.plain) return false;
  }
  return true;
}

static_assert(std::size(COLUMN_AT) == 64 && std::ranges::max(COLUMN_AT) < COLUMNS);
static_assert(std::ranges::all_of(SUBSTITUTIONS, decodes_back), "two rows share an encoded byte");

constexpr i64 LENGTH_START = ENCSCRIPT_MARKER.len;
constexpr i64 LENGTH_END = LENGTH_START + ENCSCRIPT_FIELD_SIZE;

// A byte that continues a character of several bytes. It is not encoded, and counts for no unit.
constexpr bool continues_character(u8 byte) { return (byte & 0xC0) == 0x80; }

u8 encscript_unescape(u8 byte) {
  switch (byte) {
    case '#': return '\r';
    case '&': return '\n';
    case '!': return '<';
    case '*': return '>';
    case '$': return '@';
    default: return byte >= 0x80 ? byte : '?';
  }
}

u32 base64_value(u8 character) {
  if (char_is(character, CC_UPPER)) return character - 'A';
  if (char_is(character, CC_LOWER)) return character - 'a' + 26;
  if (char_is(character, CC_DIGIT)) return character - '0' + 52;
  return character == '+' ? 62 : 63;
}

// The six characters of the length, 36 bits, of which the first 32 are a little-endian number.
u32 length_of(u64 bits) { return __builtin_bswap32(static_cast<u32>(bits >> 4)); }

bool fits_header(i64 index, u8 byte) {
  if (index < LENGTH_START) return ENCSCRIPT_MARKER[index] == byte;
  return index < LENGTH_END ? char_is_base64(byte) : byte == '=';
}

// Bit k of a byte's entry is set when the byte may stand at offset k of a trailer.
constexpr auto TRAILER_BYTES = [] {
  constexpr text_span END = "==^#~@";
  std::array<u16, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    if (char_is_base64(byte)) table[byte] = (1 << ENCSCRIPT_FIELD_SIZE) - 1;
    for (i64 at = 0; at < END.len; ++at) {
      if (END.data[at] == byte) table[byte] |= 1 << (ENCSCRIPT_FIELD_SIZE + at);
    }
  }
  return table;
}();

constexpr u32 TRAILER_MATCHED = 1u << (ENCSCRIPT_TRAILER_SIZE - 1);

// ---- Finding

constexpr auto LATER_END = [](const encscript_candidate& a, const encscript_candidate& b) {
  return a.last_unit > b.last_unit;
};

status found_block(encscript_finder& finder, u32 marker) {
  finder.found = true;
  if (!finder.search.wants_all) return STATUS_OK;
  return finder.blocks.push_back(marker) ? STATUS_OK : STATUS_NO_MEMORY;
}

// Each candidate is judged when the walk is a trailer's length past its last unit: it is a block
// when this byte completed a trailer.
status judge_candidates(encscript_finder& finder, bool completes_trailer) {
  host_vector<encscript_candidate>& candidates = finder.candidates;
  const i64 closed = finder.units - ENCSCRIPT_TRAILER_SIZE;
  while (!candidates.empty() && candidates[0].last_unit == closed) {
    std::pop_heap(candidates.begin(), candidates.end(), LATER_END);
    const u32 marker = candidates.back().marker;
    candidates.pop_back();
    if (!completes_trailer) continue;
    if (const status result = found_block(finder, marker); failed(result)) return result;
  }
  return STATUS_OK;
}

bool completes_header(encscript_finder& finder, u8 byte) {
  if (!fits_header(finder.header_read, byte)) {
    finder.header_read = 0;
    if (!fits_header(0, byte)) return false;
  }
  if (finder.header_read == 0) {
    finder.header_start = finder.offset;
    finder.length_bits = 0;
  }
  if (finder.header_read >= LENGTH_START && finder.header_read < LENGTH_END) {
    finder.length_bits = finder.length_bits << 6 | base64_value(byte);
  }
  if (++finder.header_read < ENCSCRIPT_HEADER_SIZE) return false;
  finder.header_read = 0;
  return true;
}

status add_candidate(encscript_finder& finder) {
  if (finder.header_start >= finder.search.markers_end) return STATUS_OK;
  const i64 length = length_of(finder.length_bits);
  // Each unit takes a byte at least, and the trailer follows. So the last unit lies within the
  // object, and fits 32 bits.
  if (length + ENCSCRIPT_TRAILER_SIZE > finder.search.object_size - finder.offset - 1) {
    return STATUS_OK;
  }
  host_vector<encscript_candidate>& candidates = finder.candidates;
  const encscript_candidate candidate{static_cast<u32>(finder.units + length),
                                      static_cast<u32>(finder.header_start)};
  if (!candidates.push_back(candidate)) return STATUS_NO_MEMORY;
  std::push_heap(candidates.begin(), candidates.end(), LATER_END);
  return STATUS_OK;
}

status take_byte(encscript_finder& finder, u8 byte) {
  const bool starts_trailer = finder.trailer_may_start && !continues_character(byte);
  if (!continues_character(byte)) finder.trailer_may_start = false;
  finder.trailer_matches = ((finder.trailer_matches << 1) | starts_trailer) & TRAILER_BYTES[byte];

  const bool counts = finder.in_escape || !continues_character(byte);
  const bool opens_escape = !finder.in_escape && byte == '@';
  finder.in_escape = opens_escape;
  finder.units += counts;
  // An '@' that opens an escape is no text's last unit.
  if (counts && !opens_escape) finder.trailer_may_start = true;

  status result = judge_candidates(finder, (finder.trailer_matches & TRAILER_MATCHED) != 0);
  if (!failed(result) && completes_header(finder, byte)) result = add_candidate(finder);
  ++finder.offset;
  return result;
}

// Nothing is under way, so the bytes up to the next marker need no look.
bool is_idle(const encscript_finder& finder) {
  return finder.header_read == 0 && finder.candidates.empty();
}

// ---- Decoding

void enter(encscript_decoder& decoder, encscript_state state) {
  decoder.state = state;
  decoder.progress = 0;
}

// Skips one byte of a part of fixed size.
void pass_over(encscript_decoder& decoder, i64 size, encscript_state next) {
  if (++decoder.progress == size) enter(decoder, next);
}

void count_unit(encscript_decoder& decoder) {
  if (--decoder.units_left == 0) enter(decoder, ENCSCRIPT_TEXT_TAIL);
}

void decode_byte(encscript_decoder& decoder, u8 byte, char*& out) {
  const auto write = [&out](u8 plain) { *out++ = static_cast<char>(plain); };
  switch (decoder.state) {
    case ENCSCRIPT_COPY: write(byte); break;
    case ENCSCRIPT_MARKER_BYTES: pass_over(decoder, ENCSCRIPT_MARKER.len, ENCSCRIPT_LENGTH); break;
    case ENCSCRIPT_LENGTH:
      decoder.length_bits = decoder.length_bits << 6 | base64_value(byte);
      pass_over(decoder, ENCSCRIPT_FIELD_SIZE, ENCSCRIPT_LENGTH_END);
      break;
    case ENCSCRIPT_LENGTH_END:
      if (++decoder.progress < ENCSCRIPT_HEADER_SIZE - LENGTH_END) break;
      decoder.units_left = length_of(decoder.length_bits);
      decoder.column_index = 0;
      enter(decoder, decoder.units_left > 0 ? ENCSCRIPT_TEXT : ENCSCRIPT_TEXT_TAIL);
      break;
    case ENCSCRIPT_TEXT:
      if (continues_character(byte)) {
        write(byte);
        break;
      }
      if (byte == '@') {
        // A block's last unit is never an '@', so the escape is in the text too.
        enter(decoder, ENCSCRIPT_ESCAPE);
        --decoder.units_left;
        break;
      }
      write(byte >= 0x80
                ? byte
                : PLAIN_BYTE[COLUMN_AT[decoder.column_index++ % std::size(COLUMN_AT)]][byte]);
      count_unit(decoder);
      break;
    case ENCSCRIPT_ESCAPE:
      write(encscript_unescape(byte));
      ++decoder.column_index;
      enter(decoder, ENCSCRIPT_TEXT);
      count_unit(decoder);
      break;
    case ENCSCRIPT_TEXT_TAIL:
      if (continues_character(byte)) {
        write(byte);
        break;
      }
      enter(decoder, ENCSCRIPT_TRAILER);
      pass_over(decoder, ENCSCRIPT_TRAILER_SIZE, ENCSCRIPT_COPY);
      break;
    case ENCSCRIPT_TRAILER: pass_over(decoder, ENCSCRIPT_TRAILER_SIZE, ENCSCRIPT_COPY); break;
  }
}

// How many bytes from the decoder's offset on lie before the next block.
i64 bytes_before_block(encscript_decoder& decoder) {
  std::span<const u32>& blocks = decoder.blocks;
  while (!blocks.empty() && blocks.front() < decoder.offset) blocks = blocks.subspan(1);
  return blocks.empty() ? std::numeric_limits<i64>::max() : blocks.front() - decoder.offset;
}

}  // namespace

status encscript_find(encscript_finder& finder, text_span piece) {
  for (i64 at = 0; at < piece.len;) {
    if (is_idle(finder)) {
      const position marker = text_find_byte(piece, ENCSCRIPT_MARKER.data[0], at);
      const i64 next = marker ? *marker : piece.len;
      finder.offset += next - at;
      finder.in_escape = finder.trailer_may_start = false;
      finder.trailer_matches = 0;
      at = next;
      if (at == piece.len) break;
    }
    if (const status result = take_byte(finder, piece.begin()[at++]); failed(result)) {
      return result;
    }
    if (finder.found && !finder.search.wants_all) return STATUS_OK;
  }
  return STATUS_OK;
}

bool encscript_search_is_over(const encscript_finder& finder) {
  if (finder.found && !finder.search.wants_all) return true;
  const bool reads_header =
      finder.header_read > 0 && finder.header_start < finder.search.markers_end;
  return finder.offset >= finder.search.markers_end && !reads_header && finder.candidates.empty();
}

void encscript_end_search(encscript_finder& finder) {
  std::sort(finder.blocks.begin(), finder.blocks.end());
}

void encscript_decode(encscript_decoder& decoder, text_span& input, std::span<char>& output) {
  const u8* in = input.begin();
  char* out = output.data();
  const char* const out_end = out + output.size();
  while (in != input.end() && out != out_end) {
    if (decoder.state == ENCSCRIPT_COPY) {
      const i64 before = bytes_before_block(decoder);
      if (before == 0) {
        enter(decoder, ENCSCRIPT_MARKER_BYTES);
        decoder.length_bits = 0;
      } else {
        const i64 count = std::min<i64>({before, input.end() - in, out_end - out});
        std::memcpy(out, in, count);
        in += count;
        out += count;
        decoder.offset += count;
        continue;
      }
    }
    decode_byte(decoder, *in++, out);
    ++decoder.offset;
  }
  input = input.from(in - input.begin());
  output = output.last(out_end - out);
}
