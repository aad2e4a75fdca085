// The character classes that every scanner shares. Bytes from 0x80 up belong to none.
#pragma once

#include <array>

#include "base.h"

enum : u8 {
  CC_DIGIT = 0x01,
  CC_LETTER = 0x02,
  CC_NAME = 0x04,       // letters, digits, '-', '.', ':' and '_'
  CC_BLANK = 0x08,      // TAB, LF, FF, CR and space
  CC_LINEBREAK = 0x10,  // LF, FF and CR
  CC_LOWER = 0x20,
  CC_UPPER = 0x40,
  CC_HEX = 0x80,
};

// It has an entry for every byte, so that no lookup needs a range test.
inline constexpr std::array<u8, 256> char_class = [] {
  std::array<u8, 256> table{};
  const auto mark = [&table](u8 first, u8 last, u8 classes) {
    for (u8 byte = first; byte <= last; ++byte) table[byte] |= classes;
  };
  mark('0', '9', CC_DIGIT | CC_NAME | CC_HEX);
  mark('a', 'z', CC_LETTER | CC_NAME | CC_LOWER);
  mark('A', 'Z', CC_LETTER | CC_NAME | CC_UPPER);
  mark('a', 'f', CC_HEX);
  mark('A', 'F', CC_HEX);
  for (const u8 byte : {'-', '.', ':', '_'}) table[byte] |= CC_NAME;
  for (const u8 byte : {'\t', ' '}) table[byte] |= CC_BLANK;
  for (const u8 byte : {'\n', '\f', '\r'}) table[byte] |= CC_BLANK | CC_LINEBREAK;
  return table;
}();

// Whether the byte belongs to any of the classes.
constexpr bool char_is(u8 byte, u8 classes) { return (char_class[byte] & classes) != 0; }

constexpr bool char_is_quote(u8 byte) { return byte == '"' || byte == '\''; }

constexpr bool char_is_base64(u8 byte) {
  return char_is(byte, CC_LETTER | CC_DIGIT) || byte == '+' || byte == '/';
}

constexpr u8 char_to_lower(u8 byte) { return char_is(byte, CC_UPPER) ? byte | 0x20 : byte; }

// The value of a decimal or hexadecimal digit.
constexpr u32 char_digit_value(u8 digit) {
  return char_is(digit, CC_DIGIT) ? digit - '0' : char_to_lower(digit) - 'a' + 10;
}
