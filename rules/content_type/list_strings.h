// Puts together the words that a script spells out in pieces between square brackets, such as
// `x["sa" + "ve" + pick("no", "to") + "file"]`.
//
//   list_strings strings;
//   if (ruleset_js_collect_list_strings(text.slice(start, end), strings)) search(strings.text());
#pragma once

#include "text/span.h"

struct list_strings {
  static constexpr i64 CAPACITY = 1024;

  char bytes[CAPACITY];
  i64 len = 0;  // always below the capacity

  text_span text() const { return {bytes, len}; }
};

// Appends the short strings of each bracket list, and the last argument of each call in it that is
// given only strings; a space follows each list. What does not fit is left out.
//
// The search begins at a line that starts with a letter, but never at the first line, and does so
// again after each ']'. Answers whether it met a ']'.
bool ruleset_js_collect_list_strings(text_span text, list_strings& strings);
