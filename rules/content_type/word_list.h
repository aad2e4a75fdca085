// A packed script keeps its words in one string, with a '|' between them.
#pragma once

#include <algorithm>

#include "rules/view.h"

// Each keyword is absent or first occurs after a '|'.
inline bool first_occur_after_bars(const rule_view& s, keyword_list ids) {
  return std::ranges::all_of(
      ids, [&s](keyword_id id) { return !s.has(id) || s.text[s.first(id) - 1] == '|'; });
}
