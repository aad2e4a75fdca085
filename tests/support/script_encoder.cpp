#include "tests/support/script_encoder.h"

#include <array>

namespace {

constexpr int COLUMNS = 3;

struct substitution {
  u8 plain;
  u8 encoded[COLUMNS];
};

#include "data/script-encoder.inc"

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The encoded byte of each plain one, by column. A byte that the format has no row for stands for
// itself.
constexpr auto ENCODED_BYTE = [] {
  std::array<std::array<u8, 128>, COLUMNS> tables{};
  for (int column = 0; column < COLUMNS; ++column) {
    for (u8 byte = 0; byte < 128; ++byte) tables[column][byte] = byte;
    for (const substitution& row : SUBSTITUTIONS) tables[column][row.plain] = row.encoded[column];
  }
  return tables;
}();

char escape_of(u8 byte) {
  switch (byte) {
    case '\r': return '#';
    case '\n': return '&';
    case '<': return '!';
    case '>': return '*';
    case '@': return '$';
    default: return 0;
  }
}

}  // namespace

std::string encscript_length_field(u32 units) {
  const u64 bits = u64{__builtin_bswap32(units)} << 4;
  std::string field;
  for (int shift = 30; shift >= 0; shift -= 6) field += BASE64[(bits >> shift) & 63];
  return field;
}

std::string encscript_encode(std::string_view plain) {
  std::string text;
  u32 units = 0;
  u32 column_index = 0;
  u32 sum = 0;
  for (const char character : plain) {
    const u8 byte = static_cast<u8>(character);
    sum += byte;
    if (byte >= 0x80) {
      text += character;
      units += (byte & 0xC0) != 0x80;
      continue;
    }
    const int column = COLUMN_AT[column_index++ % std::size(COLUMN_AT)];
    if (const char escape = escape_of(byte)) {
      text += {'@', escape};
      units += 2;
      continue;
    }
    text += static_cast<char>(ENCODED_BYTE[column][byte]);
    ++units;
  }
  return "#@~^" + encscript_length_field(units) + "==" + text + encscript_length_field(sum) +
         "==^#~@";
}
