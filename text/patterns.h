// Counts of short byte patterns in a stretch of a text. In a pattern
//
//   q  is a quote of either kind     d  a digit          h  a hex digit
//   n  a byte of CC_NAME             ?  any byte         _  a space or none
//
// and every other byte stands for itself. A pattern matches when the text fits it with or without
// each space that it allows, up to 63 of them:
//
//   if (text_count_pattern(text, "+=_q", call - 1024, call) > 10) ...
//
// A count or a search tries only the starts whose byte the first element fits, so one that begins
// with a byte or a class passes quickly over a text that seldom holds it. For a pattern of plain
// bytes that lies wholly inside a span, text_count is quicker still.
#pragma once

#include <string_view>

#include "text/span.h"

// Whether the pattern begins at this offset and ends inside the text.
bool text_has_pattern_at(text_span text, std::string_view pattern, position at);

// The first of the offsets from `first` to `last`, both included, at which it begins.
position text_find_pattern(text_span text, std::string_view pattern, position first, position last);

inline position text_find_pattern(text_span text, std::string_view pattern) {
  return text_find_pattern(text, pattern, 0, text.len - 1);
}

// At how many of the offsets from `first` to `last`, both included, it begins.
i64 text_count_pattern(text_span text, std::string_view pattern, position first, position last);

inline i64 text_count_pattern(text_span text, std::string_view pattern) {
  return text_count_pattern(text, pattern, 0, text.len - 1);
}
