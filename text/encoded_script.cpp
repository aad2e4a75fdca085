#include "text/encoded_script.h"

#include <algorithm>
#include <optional>

namespace {

// ---- Tables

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

constexpr i64 LENGTH_PADDING_SIZE = 2;
constexpr i64 TRAILER_SIZE = 6;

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

// A character outside the alphabet counts as 0.
u32 base64_value(u8 character) {
  if (char_is(character, CC_UPPER)) return character - 'A';
  if (char_is(character, CC_LOWER)) return character - 'a' + 26;
  if (char_is(character, CC_DIGIT)) return character - '0' + 52;
  return character == '+' ? 62 : character == '/' ? 63 : 0;
}

// The field's first 32 bits are a little-endian number.
std::optional<u32> encscript_base64_word(const std::array<u8, 6>& field) {
  u64 bits = 0;
  for (const u8 character : field) {
    if (character > 126) return std::nullopt;
    bits = bits << 6 | base64_value(character);
  }
  return __builtin_bswap32(static_cast<u32>(bits >> 4));
}

// ---- The machine. A step reads at most one byte and writes at most one.

struct byte_stream {
  const u8* in;
  char* out;

  u8 peek() const { return *in; }
  u8 read() { return *in++; }
  void write(u8 byte) { *out++ = static_cast<char>(byte); }
};

void enter(encscript_decoder& decoder, encscript_state state) {
  decoder.state = state;
  decoder.progress = 0;
}

void seek_marker(encscript_decoder& decoder, byte_stream& stream) {
  if (ENCSCRIPT_MARKER[decoder.marker_length] == stream.peek()) {
    stream.read();
    if (++decoder.marker_length < ENCSCRIPT_MARKER.len) return;
    decoder.marker_length = 0;
    enter(decoder, ENCSCRIPT_LENGTH);
  } else if (decoder.marker_length == 0) {
    stream.write(stream.read());
  } else {
    enter(decoder, ENCSCRIPT_RELEASE_MARKER);
  }
}

void release_marker(encscript_decoder& decoder, byte_stream& stream) {
  stream.write(ENCSCRIPT_MARKER.data[decoder.progress]);
  if (++decoder.progress < decoder.marker_length) return;
  decoder.marker_length = 0;
  enter(decoder, ENCSCRIPT_SEEK_MARKER);
}

status read_field(encscript_decoder& decoder, byte_stream& stream) {
  decoder.field[decoder.progress] = stream.read();
  if (++decoder.progress < std::ssize(decoder.field)) return STATUS_OK;
  const std::optional<u32> value = encscript_base64_word(decoder.field);
  if (!value) return STATUS_BAD_CHARACTER;

  if (decoder.state == ENCSCRIPT_CHECKSUM) {
    enter(decoder, ENCSCRIPT_TRAILER);
  } else {
    decoder.units_left = *value;
    decoder.column_index = 0;
    enter(decoder, ENCSCRIPT_LENGTH_PADDING);
  }
  return STATUS_OK;
}

void skip(encscript_decoder& decoder, byte_stream& stream, i64 count, encscript_state next) {
  stream.read();
  if (++decoder.progress < count) return;
  if (next == ENCSCRIPT_TEXT) decoder.entered_block = true;
  enter(decoder, next);
}

// Text outside ASCII is not encoded. The length counts its characters, so a UTF-8 continuation byte
// is free.
void decode_text(encscript_decoder& decoder, byte_stream& stream) {
  if (decoder.units_left == 0) return enter(decoder, ENCSCRIPT_CHECKSUM);
  const u8 byte = stream.read();
  if (byte < 0x80 || byte >= 0xC0) --decoder.units_left;

  if (byte == '@') {
    enter(decoder, ENCSCRIPT_ESCAPE);
  } else if (byte >= 0x80) {
    stream.write(byte);
  } else {
    stream.write(PLAIN_BYTE[COLUMN_AT[decoder.column_index++ % std::size(COLUMN_AT)]][byte]);
  }
}

status decode_escape(encscript_decoder& decoder, byte_stream& stream) {
  if (decoder.units_left == 0) return STATUS_NOTHING_TO_DO;
  stream.write(encscript_unescape(stream.read()));
  --decoder.units_left;
  ++decoder.column_index;
  enter(decoder, ENCSCRIPT_TEXT);
  return STATUS_OK;
}

void copy_through(encscript_decoder& decoder, byte_stream& stream, u8 last, encscript_state next) {
  const u8 byte = stream.read();
  stream.write(byte);
  if (byte == last) enter(decoder, next);
}

status encscript_step(encscript_decoder& decoder, byte_stream& stream) {
  switch (decoder.state) {
    case ENCSCRIPT_SEEK_MARKER: seek_marker(decoder, stream); break;
    case ENCSCRIPT_RELEASE_MARKER: release_marker(decoder, stream); break;
    case ENCSCRIPT_LENGTH:
    case ENCSCRIPT_CHECKSUM: return read_field(decoder, stream);
    case ENCSCRIPT_LENGTH_PADDING:
      skip(decoder, stream, LENGTH_PADDING_SIZE, ENCSCRIPT_TEXT);
      break;
    case ENCSCRIPT_TEXT: decode_text(decoder, stream); break;
    case ENCSCRIPT_ESCAPE: return decode_escape(decoder, stream);
    case ENCSCRIPT_TRAILER: skip(decoder, stream, TRAILER_SIZE, ENCSCRIPT_SEEK_TAG_END); break;
    case ENCSCRIPT_SEEK_TAG_END:
      copy_through(decoder, stream, '>', ENCSCRIPT_SEEK_TAG_START);
      break;
    case ENCSCRIPT_SEEK_TAG_START: copy_through(decoder, stream, '<', ENCSCRIPT_SEEK_MARKER); break;
  }
  return STATUS_OK;
}

}  // namespace

status encscript_decode(encscript_decoder& decoder, text_span& input, std::span<char>& output) {
  byte_stream stream{input.begin(), output.data()};
  const char* const output_end = output.data() + output.size();
  status result = STATUS_OK;
  while (!failed(result) && stream.in != input.end() && stream.out != output_end) {
    result = encscript_step(decoder, stream);
  }
  input = input.from(stream.in - input.begin());
  output = output.last(output_end - stream.out);
  return result;
}

text_span encscript_held_back(const encscript_decoder& decoder) {
  return ENCSCRIPT_MARKER.first(decoder.marker_length);
}
