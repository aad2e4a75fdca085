/*
 * Answers questions about the quoted strings of a text by scanning it anew on each call and
 * keeping just a count or a maximum.
 */
#include "rules/quoted_strings.h"

#include <algorithm>

#include "text/search.h"

i64 count_strings_led_by_zero(text_span text) {
  return count_quoted_strings(text,
                              [](text_span string) { return string.len > 8 && string[0] == '0'; });
}

i64 longest_quoted_string(text_span text) {
  i64 longest = 0;
  for (const text_span string : text_quoted_strings(text)) longest = std::max(longest, string.len);
  return longest;
}

bool declares_base64_string(text_span text, position declaration, position stop) {
  const text_span statement = text.slice(declaration, stop);
  // The search starts at 4 to pass the keyword and its blank; the + 1 steps over the opening
  // quote.
  const text_span rest = statement.from(text_find_byte(statement.first(102), '"', 4) + 1);
  const i64 digits =
      std::ranges::count_if(rest.first(text_index_of_byte(rest, '"')), char_is_base64);
  // With 1000 bytes up to `stop`, 950 digits are enough.
  return digits >= stop - declaration - 50;
}

i64 count_string_joints(text_span text, i64 start, i64 length) {
  i64 count = 0;
  for (i64 at = start; at < start + length && at + 2 < text.len; ++at) {
    count += text[at] == '+' && (text[at - 1].is_quote() || text[at - 2].is_quote()) &&
             (text[at + 1].is_quote() || text[at + 2].is_quote());
  }
  return count;
}
