#include "text/encoded_script.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// The plain byte of each encoded one at each index of a block, modulo 64.
constexpr auto PLAIN_BYTE_AT = [] {
  std::array<std::array<u8, 128>, std::size(COLUMN_AT)> tables{};
  for (std::size_t index = 0; index < tables.size(); ++index) {
    tables[index] = PLAIN_BYTE[COLUMN_AT[index]];
  }
  return tables;
}();

constexpr i64 LENGTH_START = ENCSCRIPT_MARKER.len;
constexpr i64 LENGTH_END = LENGTH_START + ENCSCRIPT_FIELD_SIZE;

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

// The value of each base64 character, and 0xFF for every other byte.
constexpr auto BASE64_VALUE = [] {
  std::array<u8, 256> table{};
  table.fill(0xFF);
  constexpr text_span ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (i64 value = 0; value < ALPHABET.len; ++value) {
    table[static_cast<u8>(ALPHABET.data[value])] = static_cast<u8>(value);
  }
  return table;
}();

bool fits_header(i64 index, u8 byte) {
  if (index < LENGTH_START) return ENCSCRIPT_MARKER[index] == byte;
  return index < LENGTH_END ? BASE64_VALUE[byte] != 0xFF : byte == '=';
}

// ---- Counting

// Eight bytes at a time, which may stand anywhere.
u64 load_word(const u8* at) {
  u64 word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

constexpr u64 EACH_BYTE = 0x0101010101010101;
constexpr u64 HIGH_BITS = 0x8080808080808080;

constexpr u64 LOW_BITS = ~HIGH_BITS;

// The high bit of each byte of the word that equals `byte`. No sum carries from a byte to the next.
constexpr u64 bytes_equal(u64 word, u8 byte) {
  const u64 zero_where_equal = word ^ (EACH_BYTE * byte);
  return ~(((zero_where_equal & LOW_BITS) + LOW_BITS) | zero_where_equal) & HIGH_BITS;
}

// The offset of the first byte whose high bit is set, in a word of high bits that is not 0.
int first_byte(u64 high_bits) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(high_bits) / 8;
  } else {
    return std::countl_zero(high_bits) / 8;
  }
}

// The high bit of each byte that continues a character: its top two bits are 10.
constexpr u64 continuation_bytes(u64 word) { return word & ~(word << 1) & HIGH_BITS; }

constexpr i64 WORD_SIZE = sizeof(u64);

// Bit i for byte i of a word of high bits, on a processor that stores the lowest byte first.
constexpr u32 byte_bits(u64 high_bits) {
  return static_cast<u32>(((high_bits >> 7) * 0x0102040810204080) >> 56);
}

// For each pattern of '@' in eight bytes, bit i for byte i, and whether an escape is open before
// them: the bytes that an escape takes, and in bit 8 whether one is open after them.
constexpr auto TAKEN_BYTES = [] {
  std::array<std::array<u16, 256>, 2> table{};
  for (int open = 0; open < 2; ++open) {
    for (int escapes = 0; escapes < 256; ++escapes) {
      bool in_escape = open != 0;
      u16 taken = 0;
      for (int byte = 0; byte < WORD_SIZE; ++byte) {
        if (in_escape) taken |= 1 << byte;
        in_escape = !in_escape && (escapes >> byte & 1) != 0;
      }
      table[open][escapes] = taken | (in_escape ? 0x100 : 0);
    }
  }
  return table;
}();

constexpr auto BITS_SET = [] {
  std::array<u8, 256> table{};
  for (int bits = 0; bits < 256; ++bits) table[bits] = std::popcount(static_cast<u8>(bits));
  return table;
}();

// Whether the 11 bytes before the '@' at `index` of `bytes` end a trailer. They may lie partly in
// the bytes counted before.
bool ends_like_trailer(const encscript_trailer_scan& scan, text_span bytes, i64 index) {
  constexpr text_span END = "==^#~";
  constexpr i64 BEFORE = ENCSCRIPT_TRAILER_SIZE - 1;
  if (scan.bytes + index < BEFORE) return false;
  const auto byte_before = [&](i64 back) -> u8 {
    return back <= index ? bytes.begin()[index - back] : scan.recent[BEFORE - (back - index)];
  };
  for (i64 back = 1; back <= END.len; ++back) {
    if (byte_before(back) != END.begin()[END.len - back]) return false;
  }
  for (i64 back = END.len + 1; back <= BEFORE; ++back) {
    if (!char_is_base64(byte_before(back))) return false;
  }
  return true;
}

// Whether the '@' at `index` of `bytes`, which opens an escape, ends a trailer: one that begins
// outside an escape, after a byte that opens none.
bool follows_trailer_start(const encscript_trailer_scan& scan, text_span bytes, i64 index) {
  return ends_like_trailer(scan, bytes, index) &&
         scan.last_opener != scan.bytes + index - ENCSCRIPT_TRAILER_SIZE;
}

// Counts the words of eight bytes of `bytes` from `at` on, and answers where it stopped. With a
// scan it keeps where the last '@' that opens an escape stands, and stops before a word in which a
// trailer may end. A processor that stores the highest byte first counts byte by byte.
const u8* count_words(text_span bytes, const u8* at, i64& counted_units, bool& open_escape,
                      encscript_trailer_scan* scan) {
  if constexpr (std::endian::native != std::endian::little) return at;
  const u8* const begin = bytes.begin();
  const u8* const end = bytes.end();
  // Kept apart from the caller's, so that they may stay in registers.
  i64 units = counted_units;
  u32 in_escape = open_escape;
  while (end - at >= WORD_SIZE) {
    const u64 word = load_word(at);
    const u32 escapes = byte_bits(bytes_equal(word, '@'));
    // Both entries are looked up before the escape of the word before is known.
    const u32 closed = TAKEN_BYTES[0][escapes];
    const u32 open = TAKEN_BYTES[1][escapes];
    const u32 taken = in_escape != 0 ? open : closed;
    const u32 opening = escapes & ~taken;
    if (scan && opening != 0) {
      // A trailer's '@' follows a '~'.
      const u8 before = at != begin ? at[-1] : scan->bytes > 0 ? scan->recent.back() : 0;
      u32 after_tilde = opening & (byte_bits(bytes_equal(word, '~')) << 1 | (before == '~'));
      bool may_end_trailer = false;
      for (; after_tilde != 0 && !may_end_trailer; after_tilde &= after_tilde - 1) {
        may_end_trailer =
            ends_like_trailer(*scan, bytes, at - begin + std::countr_zero(after_tilde));
      }
      if (may_end_trailer) break;
      scan->last_opener = scan->bytes + (at - begin) + std::bit_width(opening) - 1;
    }
    units += WORD_SIZE - BITS_SET[byte_bits(continuation_bytes(word)) & ~taken & 0xFF];
    in_escape = taken >> 8;
    at += WORD_SIZE;
  }
  counted_units = units;
  open_escape = in_escape != 0;
  return at;
}

void count_byte(u8 byte, i64& units, bool& in_escape) {
  units += in_escape || !encscript_continues_character(byte);
  in_escape = !in_escape && byte == '@';
}

void remember_recent(encscript_trailer_scan& scan, text_span counted) {
  constexpr i64 KEPT = ENCSCRIPT_TRAILER_SIZE - 1;
  auto& recent = scan.recent;
  if (counted.len >= KEPT) {
    std::memcpy(recent.data(), counted.end() - KEPT, KEPT);
    return;
  }
  std::memmove(recent.data(), recent.data() + counted.len, KEPT - counted.len);
  std::memcpy(recent.data() + KEPT - counted.len, counted.data, counted.len);
}

// ---- Finding

// The first header of the object, which may lie across pieces. Answers the bytes of `piece` before
// the count begins: all of it while no header is found.
i64 seek_first_header(encscript_finder& finder, text_span piece) {
  encscript_cut_header& cut = finder.cut;
  text_span rest = piece;
  if (cut.len > 0 && encscript_continue_header(cut, rest)) {
    if (cut.len < ENCSCRIPT_HEADER_SIZE) return piece.len;
    finder.first_header = finder.offset + (piece.len - rest.len) - ENCSCRIPT_HEADER_SIZE;
    return piece.len - rest.len;
  }
  // Bytes that fitted a cut header hold no '#', so the search may start at the front again.
  cut.len = 0;
  for (position marker = encscript_find_marker(piece, 0, piece.len); marker;
       marker = encscript_find_marker(piece, marker + 1, piece.len)) {
    const text_span start = piece.from(marker);
    if (start.len < ENCSCRIPT_HEADER_SIZE) {
      if (!encscript_may_begin_header(start)) continue;
      std::memcpy(cut.bytes.data(), start.data, start.len);
      cut.len = start.len;
      return piece.len;
    }
    if (encscript_header_length(start)) {
      finder.first_header = finder.offset + *marker;
      return *marker + ENCSCRIPT_HEADER_SIZE;
    }
  }
  return piece.len;
}

// ---- Decoding

// The decoder's output, or none for a decoder that only looks for a block.
struct writer {
  char* out;
  const char* end;
  bool writes;

  bool full() const { return writes && out == end; }
  i64 room() const { return writes ? end - out : INT64_MAX; }
  void put(u8 byte) {
    if (writes) *out++ = static_cast<char>(byte);
  }
};

// Whether a header at `at` in the object, met outside a block with the count standing before it,
// begins a block. Units are counted from the first header on, so no header before it does.
bool begins_block(const encscript_decoder& decoder, u32 length, i64 at) {
  if (at < decoder.trailers.first_header) return false;
  return encscript_text_ends_at(decoder.trailers,
                                decoder.count.units + ENCSCRIPT_HEADER_SIZE + length);
}

void enter_block(encscript_decoder& decoder, u32 length) {
  decoder.text_end = decoder.count.units + ENCSCRIPT_HEADER_SIZE + length;
  decoder.units_left = length;
  decoder.column_index = 0;
  decoder.state = length > 0 ? ENCSCRIPT_TEXT : ENCSCRIPT_TEXT_TAIL;
  ++decoder.blocks;
}

// Counts `bytes`, the object's bytes from `at` on, outside blocks. The count begins at the first
// header, and so stands at 0 there.
void count_outside_blocks(encscript_decoder& decoder, text_span bytes, i64 at) {
  const i64 first = decoder.trailers.first_header;
  if (first < 0 || first > at + bytes.len) return;
  if (first >= at) {
    decoder.count = {};
    bytes = bytes.from(first - at);
  }
  encscript_count_units(decoder.count, bytes);
}

// Copies bytes outside blocks up to the next block, or to a '#' near the end of the input, which
// may begin a header that the input cuts.
void copy_outside_blocks(encscript_decoder& decoder, const u8*& in, const u8* end, writer& out) {
  const text_span rest(reinterpret_cast<const char*>(in), end - in);
  const i64 limit = std::min<i64>(rest.len, out.room());
  i64 counted = 0;
  i64 stop = limit;
  std::optional<u32> block;
  for (position marker = encscript_find_marker(rest, 0, limit); marker;
       marker = encscript_find_marker(rest, marker + 1, limit)) {
    if (!rest.covers(marker, ENCSCRIPT_HEADER_SIZE)) {
      stop = *marker;
      break;
    }
    const std::optional<u32> length = encscript_header_length(rest.from(marker));
    if (!length) continue;
    count_outside_blocks(decoder, rest.slice(counted, marker), decoder.offset + counted);
    counted = *marker;
    if (begins_block(decoder, *length, decoder.offset + *marker)) {
      stop = *marker;
      block = length;
      break;
    }
  }
  count_outside_blocks(decoder, rest.slice(counted, stop), decoder.offset + counted);
  if (out.writes) {
    std::memcpy(out.out, in, stop);
    out.out += stop;
  }
  in += stop;
  decoder.offset += stop;
  if (block) {
    enter_block(decoder, *block);
    in += ENCSCRIPT_HEADER_SIZE;
    decoder.offset += ENCSCRIPT_HEADER_SIZE;
    return;
  }
  if (stop > 0 || stop == limit) return;

  // A '#' within a header's length of the input's end.
  const bool input_ends = decoder.offset + rest.len >= decoder.object_size;
  if (!input_ends && encscript_may_begin_header(rest)) {
    std::memcpy(decoder.cut.bytes.data(), rest.data, rest.len);
    decoder.cut.len = rest.len;
    decoder.state = ENCSCRIPT_HOLD;
    in = end;
    decoder.offset += rest.len;
    return;
  }
  out.put('#');
  count_outside_blocks(decoder, rest.first(1), decoder.offset);
  ++in;
  ++decoder.offset;
}

// Goes on with a header that the end of the last input cut.
void hold_header(encscript_decoder& decoder, const u8*& in, const u8* end) {
  text_span rest(reinterpret_cast<const char*>(in), end - in);
  const bool may_begin = encscript_continue_header(decoder.cut, rest);
  const i64 taken = (end - in) - rest.len;
  in += taken;
  decoder.offset += taken;
  const text_span held = decoder.cut.held();
  if (may_begin && held.len < ENCSCRIPT_HEADER_SIZE && decoder.offset < decoder.object_size) return;
  const std::optional<u32> length = may_begin ? encscript_header_length(held) : std::nullopt;
  if (length && begins_block(decoder, *length, decoder.offset - held.len)) {
    enter_block(decoder, *length);
    return;
  }
  decoder.flushed = 0;
  decoder.state = ENCSCRIPT_FLUSH;
}

// Writes out the bytes of a cut header that begins no block.
void flush_held(encscript_decoder& decoder, writer& out) {
  encscript_cut_header& cut = decoder.cut;
  const i64 count = std::min(cut.len - decoder.flushed, out.room());
  const text_span bytes = cut.held().sub(decoder.flushed, count);
  for (const u8 byte : bytes) out.put(byte);
  count_outside_blocks(decoder, bytes, decoder.offset - cut.len + decoder.flushed);
  decoder.flushed += count;
  if (decoder.flushed == cut.len) decoder.state = ENCSCRIPT_COPY;
}

void end_text(encscript_decoder& decoder) {
  decoder.units_left = 0;
  decoder.state = ENCSCRIPT_TEXT_TAIL;
}

// Decodes the block's text, and never writes more bytes than it reads. Only a decoder that writes
// reaches a text.
void decode_text(encscript_decoder& decoder, const u8*& in, const u8* end, writer& out) {
  const u8* const stop = in + std::min<i64>(end - in, out.room());
  u32 units_left = decoder.units_left;
  u32 column_index = decoder.column_index;
  while (in != stop) {
    // Eight ASCII bytes without an escape are eight units.
    if (stop - in >= WORD_SIZE && units_left >= WORD_SIZE) {
      const u64 word = load_word(in);
      if ((word & HIGH_BITS) == 0 && bytes_equal(word, '@') == 0) {
        for (i64 at = 0; at < WORD_SIZE; ++at) {
          out.out[at] = static_cast<char>(PLAIN_BYTE_AT[(column_index + at) % 64][in[at]]);
        }
        out.out += WORD_SIZE;
        in += WORD_SIZE;
        column_index += WORD_SIZE;
        units_left -= WORD_SIZE;
        if (units_left == 0) break;
        continue;
      }
    }
    const u8 byte = *in++;
    if (encscript_continues_character(byte)) {
      out.put(byte);
      continue;
    }
    if (byte == '@') {
      // An '@' that would open an escape with one unit left ends the text. The finder never takes
      // such a block, but a file that changed since may hold one.
      if (--units_left == 0) break;
      decoder.state = ENCSCRIPT_ESCAPE;
      break;
    }
    out.put(byte >= 0x80 ? byte : PLAIN_BYTE_AT[column_index++ % std::size(COLUMN_AT)][byte]);
    if (--units_left == 0) break;
  }
  decoder.units_left = units_left;
  decoder.column_index = column_index;
  if (units_left == 0) end_text(decoder);
}

void decode_escape(encscript_decoder& decoder, u8 byte, writer& out) {
  out.put(encscript_unescape(byte));
  ++decoder.column_index;
  decoder.state = ENCSCRIPT_TEXT;
  if (--decoder.units_left == 0) end_text(decoder);
}

// Passes over what the input holds of the trailer.
void pass_trailer(encscript_decoder& decoder, const u8*& in, const u8* end) {
  const i64 count = std::min<i64>(ENCSCRIPT_TRAILER_SIZE - decoder.trailer_read, end - in);
  in += count;
  decoder.trailer_read += count;
  if (decoder.trailer_read < ENCSCRIPT_TRAILER_SIZE) return;
  // The trailer's '@' leaves an escape open, as the finder counted it.
  decoder.count = {.units = decoder.text_end + ENCSCRIPT_TRAILER_SIZE, .in_escape = true};
  decoder.state = ENCSCRIPT_COPY;
}

}  // namespace

// ---- Headers

std::optional<u32> encscript_header_length(text_span bytes) {
  if (bytes.len < ENCSCRIPT_HEADER_SIZE) return std::nullopt;
  const u8* const header = bytes.begin();
  if (std::memcmp(header, ENCSCRIPT_MARKER.data, ENCSCRIPT_MARKER.len) != 0 ||
      header[LENGTH_END] != '=' || header[LENGTH_END + 1] != '=') {
    return std::nullopt;
  }
  u64 bits = 0;
  u8 outside_alphabet = 0;
  for (i64 index = LENGTH_START; index < LENGTH_END; ++index) {
    const u8 value = BASE64_VALUE[header[index]];
    outside_alphabet |= value;
    bits = bits << 6 | (value & 63);
  }
  if (outside_alphabet >= 64) return std::nullopt;
  // Six characters make 36 bits, of which the first 32 are a little-endian number.
  return __builtin_bswap32(static_cast<u32>(bits >> 4));
}

position encscript_find_marker(text_span bytes, position from, position before) {
  const u8* const begin = bytes.begin();
  const u8* const end = bytes.end();
  const u8* at = begin + std::clamp<i64>(*from, 0, bytes.len);
  const u8* const stop = begin + std::clamp<i64>(*before, 0, bytes.len);
  // A word and the byte after it.
  while (stop - at >= WORD_SIZE && end - at > WORD_SIZE) {
    const u64 found = bytes_equal(load_word(at), '#') & bytes_equal(load_word(at + 1), '@');
    if (found != 0) return at - begin + first_byte(found);
    at += WORD_SIZE;
  }
  for (; at < stop; ++at) {
    if (*at == '#' && (at + 1 == end || at[1] == '@')) return at - begin;
  }
  return {};
}

bool encscript_may_begin_header(text_span bytes) {
  const i64 count = std::min(bytes.len, ENCSCRIPT_HEADER_SIZE);
  for (i64 index = 0; index < count; ++index) {
    if (!fits_header(index, bytes.begin()[index])) return false;
  }
  return true;
}

bool encscript_continue_header(encscript_cut_header& header, text_span& piece) {
  i64 taken = 0;
  while (header.len < ENCSCRIPT_HEADER_SIZE && taken < piece.len) {
    const char byte = piece.data[taken];
    if (!fits_header(header.len, static_cast<u8>(byte))) {
      piece = piece.from(taken);
      return false;
    }
    header.bytes[header.len++] = byte;
    ++taken;
  }
  piece = piece.from(taken);
  return true;
}

// ---- Counting units

void encscript_count_units(encscript_count& count, text_span bytes) {
  i64 units = count.units;
  bool in_escape = count.in_escape;
  for (const u8* at = bytes.begin(); at != bytes.end();) {
    at = count_words(bytes, at, units, in_escape, nullptr);
    if (at == bytes.end()) break;
    count_byte(*at++, units, in_escape);
  }
  count = {units, in_escape};
}

i64 encscript_scan_trailers(encscript_trailer_scan& scan, text_span bytes,
                            encscript_closes_fn closes, void* context) {
  const u8* const begin = bytes.begin();
  const u8* const end = bytes.end();
  i64 units = scan.count.units;
  bool in_escape = scan.count.in_escape;
  const u8* at = begin;
  while (at != end) {
    at = count_words(bytes, at, units, in_escape, &scan);
    if (at == end) break;
    const bool opens = !in_escape && *at == '@';
    count_byte(*at++, units, in_escape);
    if (!opens) continue;
    const i64 index = at - 1 - begin;
    const bool ends_trailer = follows_trailer_start(scan, bytes, index);
    scan.last_opener = scan.bytes + index;
    if (ends_trailer && closes(context, units - ENCSCRIPT_TRAILER_SIZE)) break;
  }
  const i64 counted = at - begin;
  remember_recent(scan, bytes.first(counted));
  scan.bytes += counted;
  scan.count = {units, in_escape};
  return counted;
}

// ---- Finding the blocks

bool encscript_text_ends_at(const encscript_trailers& trailers, i64 unit) {
  const u64 word = static_cast<u64>(unit) / 64;
  return unit >= 0 && word < trailers.words.size() &&
         (trailers.words[word] >> (unit % 64) & 1) != 0;
}

status encscript_find(encscript_finder& finder, text_span piece) {
  if (finder.first_header < 0) {
    const i64 skipped = seek_first_header(finder, piece);
    finder.offset += skipped;
    if (finder.first_header < 0) return STATUS_OK;
    piece = piece.from(skipped);
    // Each unit takes a byte at least, so the units from the first header on are fewer than the
    // bytes.
    finder.trailer_bits =
        host_array<u64>(*finder.host, (finder.object_size - finder.first_header) / 64 + 1);
    if (!finder.trailer_bits) return STATUS_NO_MEMORY;
    // The header's own units, which leave no escape open. A trailer that began inside it would
    // close a text that no header can have.
    finder.scan.count = {.units = ENCSCRIPT_HEADER_SIZE};
  }
  u64* const bits = finder.trailer_bits.data();
  const u64 words = finder.trailer_bits.size();
  encscript_count_trailers(finder.scan, piece, [bits, words](i64 unit) {
    const u64 word = static_cast<u64>(unit) / 64;
    // A piece that goes beyond the object's size finds no room for its trailers.
    if (word < words) bits[word] |= u64{1} << (unit % 64);
    return false;
  });
  finder.offset += piece.len;
  return STATUS_OK;
}

encscript_trailers encscript_trailers_of(const encscript_finder& finder) {
  return {{finder.trailer_bits.begin(), finder.trailer_bits.end()}, finder.first_header};
}

// ---- Decoding them

void encscript_decode(encscript_decoder& decoder, text_span& input, std::span<char>& output) {
  const u8* in = input.begin();
  const u8* const end = input.end();
  writer out{output.data(), output.data() + output.size(), decoder.writes};
  while (!out.full() && (in != end || decoder.state == ENCSCRIPT_FLUSH)) {
    if (!decoder.writes && decoder.blocks > 0) break;
    const u8* const before = in;
    switch (decoder.state) {
      case ENCSCRIPT_COPY: copy_outside_blocks(decoder, in, end, out); continue;
      case ENCSCRIPT_HOLD: hold_header(decoder, in, end); continue;
      case ENCSCRIPT_FLUSH: flush_held(decoder, out); continue;
      case ENCSCRIPT_TEXT: decode_text(decoder, in, end, out); break;
      case ENCSCRIPT_ESCAPE: decode_escape(decoder, *in++, out); break;
      case ENCSCRIPT_TEXT_TAIL:
        if (encscript_continues_character(*in)) {
          out.put(*in++);
          break;
        }
        decoder.trailer_read = 0;
        decoder.state = ENCSCRIPT_TRAILER;
        [[fallthrough]];
      case ENCSCRIPT_TRAILER: pass_trailer(decoder, in, end); break;
    }
    decoder.offset += in - before;
  }
  input = input.from(in - input.begin());
  output = output.last(out.end - out.out);
}
