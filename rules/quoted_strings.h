// Questions about the quoted strings of a text that several rule files ask. The strings are those
// of text_quoted_strings, without their quotes.
//
//   return has_quoted_string(s.text, [](text_span string) { return string.len > 7000; });
#pragma once

#include "text/scanners.h"

// The first string for which `accept(text_span)` holds.
template <class Predicate>
std::optional<text_span> find_quoted_string(text_span text, Predicate accept) {
  for (const text_span string : text_quoted_strings(text)) {
    if (accept(string)) return string;
  }
  return std::nullopt;
}

template <class Predicate>
bool has_quoted_string(text_span text, Predicate accept) {
  return find_quoted_string(text, accept).has_value();
}

// For how many of them it holds.
template <class Predicate>
i64 count_quoted_strings(text_span text, Predicate accept) {
  i64 count = 0;
  for (const text_span string : text_quoted_strings(text)) count += accept(string);
  return count;
}

// How many strings of more than 8 bytes begin with '0'.
i64 count_strings_led_by_zero(text_span text);

// 0 when there is no string.
i64 longest_quoted_string(text_span text);

// Whether a double-quoted string opens within 101 bytes of the `var` at `declaration`, and its
// base64 digits make up all but at most 50 of the bytes from there to `stop`.
bool declares_base64_string(text_span text, position declaration, position stop);

// How many of the `length` bytes at `start` are a '+' with a quote within two bytes on either side.
i64 count_string_joints(text_span text, i64 start, i64 length);
