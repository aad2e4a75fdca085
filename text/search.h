// Searches and counts in a span. All take linear time and go by length, so a NUL is just a byte.
// Offsets count from the start of the span that was passed, whatever `from` is.
#pragma once

#include <algorithm>
#include <string_view>

#include "text/span.h"

// The first occurrence of the needle at or after `from`. An empty needle is never found.
position text_find(text_span text, text_span needle, position from = 0);

inline bool text_contains(text_span text, text_span needle) {
  return text_find(text, needle).found();
}

// The first such byte at or after `from`.
position text_find_byte(text_span text, u8 byte, position from = 0);

// The last such byte.
position text_find_last_byte(text_span text, u8 byte);

// The first byte at or after `from` for which `accept(u8)` holds.
template <class Predicate>
position text_find_if(text_span text, Predicate accept, position from = 0) {
  const text_span rest = text.from(from);
  const u8* match = std::find_if(rest.begin(), rest.end(), accept);
  return match == rest.end() ? NOT_FOUND : position(match - text.begin());
}

// The first byte at or after `from` that belongs to any of the CC_ classes.
position text_find_class(text_span text, u8 classes, position from = 0);

// The bytes between the first `opening` and the next `closing` after it; empty without them.
text_span text_enclosed(text_span text, u8 opening, u8 closing);

// The length of the longest run of bytes for which `accept(u8)` holds.
template <class Predicate>
i64 text_longest_run(text_span text, Predicate accept) {
  i64 longest = 0;
  i64 run = 0;
  for (const u8 byte : text) {
    run = accept(byte) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The bytes at the start of the text that belong to any of the CC_ classes.
text_span text_leading_run(text_span text, u8 classes);

// The bytes at the end of the text that belong to any of the CC_ classes.
text_span text_trailing_run(text_span text, u8 classes);

i64 text_count_byte(text_span text, u8 byte);
// The sum of that over a few different bytes.
i64 text_count_bytes(text_span text, std::string_view bytes);
// The number of bytes that belong to any of the CC_ classes.
i64 text_count_class(text_span text, u8 classes);

// The number of places where the needle starts, overlapping ones included. For short needles.
i64 text_count(text_span text, text_span needle);

// Compares without regard to the case of ASCII letters.
bool text_equals_nocase(text_span a, text_span b);
