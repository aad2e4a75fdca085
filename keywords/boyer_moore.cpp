/*
 * Finds a pattern by comparing each window from its last byte backwards and skipping ahead by two
 * precomputed shifts. bm_build must fill the table before bm_find reads it, and the pattern's
 * bytes must outlive the table, which only borrows them.
 */
#include "keywords/boyer_moore.h"

#include <limits>

static_assert(BM_MAX_LENGTH <= std::numeric_limits<u8>::max(), "a shift must fit a byte");

namespace {

// The length of the longest suffix of the pattern that also ends at offset `end`.
i64 suffix_length_at(text_span pattern, i64 end) {
  i64 length = 0;
  while (pattern[end - length] == pattern[pattern.len - 1 - length]) ++length;
  return length;
}

void fill_good_suffix(bm_table& table) {
  const i64 last = table.pattern.len - 1;
  std::fill_n(table.good_suffix, table.pattern.len, static_cast<u8>(table.pattern.len));
  // The shifts come in falling order, so the smallest one that fits a mismatch stays.
  for (i64 end = 0; end < last; ++end) {
    const auto shift = static_cast<u8>(last - end);
    const i64 matched = suffix_length_at(table.pattern, end);
    // The whole prefix up to `end` is also a suffix. In "abcxabc" the prefix "abc" gives shift 4
    // for mismatches at offsets 0 to 3, where at least "abc" has matched.
    if (matched == end + 1) {
      std::fill_n(table.good_suffix, shift, shift);
    } else {
      table.good_suffix[last - matched] = shift;
    }
  }
}

void fill_bad_char(bm_table& table) {
  const i64 last = table.pattern.len - 1;
  std::fill_n(table.bad_char, sizeof table.bad_char, static_cast<u8>(table.pattern.len));
  // The last byte is left out, or its shift could be 0 and bm_find would stand still. In "needle",
  // "e" gets 3 from offset 2.
  for (i64 i = 0; i < last; ++i) {
    table.bad_char[table.pattern.begin()[i]] = static_cast<u8>(last - i);
  }
}

}  // namespace

void bm_build(bm_table& table, text_span pattern) {
  table.pattern = pattern;
  fill_good_suffix(table);
  fill_bad_char(table);
}

position bm_find(const bm_table& table, text_span text) {
  const u8* pattern = table.pattern.begin();
  const i64 last = table.pattern.len - 1;
  for (i64 start = 0; start + last < text.len;) {
    const u8* window = text.begin() + start;
    if (window[last] != pattern[last]) {
      start += table.bad_char[window[last]];
      continue;
    }
    i64 i = last - 1;
    while (i >= 0 && window[i] == pattern[i]) --i;
    if (i < 0) return start;
    // The second term can be negative: in "needle", an "l" found in place of "d" gives 1 - 2. The
    // good suffix shift is at least 1, so the window still advances.
    start += std::max<i64>(table.good_suffix[i], table.bad_char[window[i]] - (last - i));
  }
  return NOT_FOUND;
}
