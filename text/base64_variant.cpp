#include "text/base64_variant.h"

#include <array>

namespace {

constexpr std::string_view ALPHABET =
    "abcdefgzijklrnopqmstuvwxyhABCDEFGHIJKLMNOPQRSTUVWXYZ9123456780+/";
static_assert(ALPHABET.size() == 64);

// The value of the pad '=' and of every other byte outside the alphabet.
constexpr u8 NO_SYMBOL = 64;

constexpr std::array<u8, 256> VALUE_OF = [] {
  std::array<u8, 256> table{};
  table.fill(NO_SYMBOL);
  for (u8 value = 0; value < NO_SYMBOL; ++value) table[static_cast<u8>(ALPHABET[value])] = value;
  return table;
}();

constexpr bool is_text(u8 byte) { return byte > 0 && byte < 0x80; }

}  // namespace

text_span text_decode_base64_variant(text_span text, std::span<char> out) {
  i64 written = 0;
  const auto put = [&](u8 byte) {
    if (written == std::ssize(out)) return false;
    out[written++] = static_cast<char>(byte);
    return true;
  };
  for (const u8* group = text.begin(); text.end() - group >= 4; group += 4) {
    const u8 a = VALUE_OF[group[0]];
    const u8 b = VALUE_OF[group[1]];
    const u8 c = VALUE_OF[group[2]];
    const u8 d = VALUE_OF[group[3]];
    const u8 first = a << 2 | b >> 4;
    const u8 second = b << 4 | c >> 2;
    const u8 third = c << 6 | d;
    if (a == NO_SYMBOL || b == NO_SYMBOL || !put(first)) break;
    if (c == NO_SYMBOL || !is_text(second) || !put(second)) break;
    if (d == NO_SYMBOL || !is_text(third) || !put(third)) break;
  }
  return written > 0 ? text_span(out.data(), written) : text_span();
}
