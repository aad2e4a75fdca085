/*
 * Writes encoded script blocks and reads them back with a separate, simple model. A block is a
 * 12-byte header with the length, the encoded text, and a 12-byte trailer with a sum of the plain
 * bytes. Encoder and model share the substitution rows and COLUMN_AT, and must advance the column
 * at the same bytes, or all later text decodes wrongly. The model first finds the bounds of a
 * block, and decodes only once the whole block has proved well formed.
 */
#include "tests/support/script_encoder.h"

#include <array>
#include <cctype>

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
    // Each byte first maps to itself, then the rows overwrite their entries, so this order
    // matters.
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
  // The 32 bits, low byte first, and four zero bits make 36, which is six base64 digits. For 10
  // units, the swap gives 0x0A000000 and the field reads "CgAAAA".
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
      // Only the first byte of a UTF-8 character counts as a unit: C3 A9 adds one. Such bytes take
      // no column.
      units += (byte & 0xC0) != 0x80;
      continue;
    }
    // An escape uses up a column too, although its text does not depend on it.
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

// ---- The model

namespace {

bool is_base64(char byte) {
  return std::isalnum(static_cast<u8>(byte)) || byte == '+' || byte == '/';
}

// Callers check is_base64() first, since anything unknown would come out as 63.
u64 base64_of(char c) {
  return std::isupper(static_cast<u8>(c))   ? c - 'A'
         : std::islower(static_cast<u8>(c)) ? c - 'a' + 26
         : std::isdigit(static_cast<u8>(c)) ? c - '0' + 52
         : c == '+'                         ? 62
                                            : 63;
}

bool is_continuation(char byte) { return (static_cast<u8>(byte) & 0xC0) == 0x80; }

char unescape(char byte) {
  switch (byte) {
    case '#': return '\r';
    case '&': return '\n';
    case '!': return '<';
    case '*': return '>';
    case '$': return '@';
    default: return static_cast<u8>(byte) >= 0x80 ? byte : '?';
  }
}

char plain_of(char byte, int column) {
  for (const substitution& row : SUBSTITUTIONS) {
    if (row.encoded[column] == static_cast<u8>(byte)) return static_cast<char>(row.plain);
  }
  return byte;
}

}  // namespace

std::optional<encscript_model_block> encscript_model_block_at(std::string_view s, std::size_t at) {
  if (s.substr(at, 4) != "#@~^" || s.size() < at + 12) return std::nullopt;
  u64 bits = 0;
  for (std::size_t i = at + 4; i < at + 10; ++i) {
    if (!is_base64(s[i])) return std::nullopt;
    bits = bits << 6 | base64_of(s[i]);
  }
  if (s.substr(at + 10, 2) != "==") return std::nullopt;
  // Undoes encscript_length_field(): the shift drops the four spare bits, whatever they hold.
  const u64 length = __builtin_bswap32(static_cast<u32>(bits >> 4));

  std::size_t p = at + 12;
  // Stops right after the first byte of the last unit, so the continuation bytes of that character
  // are skipped separately below. With length 1 over C3 A9, p stops at A9.
  for (u64 units = 0; units < length; ++p) {
    if (p >= s.size()) return std::nullopt;
    if (s[p] == '@') {
      // A length that ends between '@' and the byte after it makes no block.
      if (++units == length) return std::nullopt;
      ++p;
      if (p >= s.size()) return std::nullopt;
      ++units;
    } else if (!is_continuation(s[p])) {
      ++units;
    }
  }
  while (p < s.size() && is_continuation(s[p])) ++p;
  if (s.size() < p + 12) return std::nullopt;
  // The sum needs only base64 digits here; its value is not compared with the text.
  for (std::size_t i = p; i < p + 6; ++i) {
    if (!is_base64(s[i])) return std::nullopt;
  }
  if (s.substr(p + 6, 6) != "==^#~@") return std::nullopt;
  return encscript_model_block{at + 12, p + 12};
}

std::string encscript_model_decode(std::string_view s) {
  std::string out;
  for (std::size_t at = 0; at < s.size();) {
    const auto block = encscript_model_block_at(s, at);
    if (!block) {
      // Without a block, one byte is copied and the search resumes at the next, so a broken marker
      // can still be followed by a good one.
      out += s[at++];
      continue;
    }
    std::size_t column_index = 0;
    const std::size_t text_end = block->end - 12;
    for (std::size_t p = block->text; p < text_end; ++p) {
      const u8 byte = static_cast<u8>(s[p]);
      if (byte == '@') {
        // The byte after '@' is within the text, because encscript_model_block_at() accepts no
        // block that ends inside a pair.
        out += unescape(s[++p]);
        ++column_index;
      } else if (byte >= 0x80) {
        out += s[p];
      } else {
        out += plain_of(s[p], COLUMN_AT[column_index++ % std::size(COLUMN_AT)]);
      }
    }
    at = block->end;
  }
  return out;
}
