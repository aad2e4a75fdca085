// The short words in which the classifier's rules ask about keywords.
#pragma once

#include <algorithm>

#include "keywords/index.h"
#include "keywords/tables.h"
#include "text/search.h"

// ---- In a span. Cutting the span also limits how long a keyword may be and still match.

inline bool begins_set1(text_span text, keyword_id id) {
  return kwtab_starts_with(text, KEYWORD_SET_1, id);
}

inline bool begins_set2(text_span text, keyword_id id) {
  return kwtab_starts_with(text, KEYWORD_SET_2, id);
}

// A search looks for as much of a keyword as fits into this many bytes beside a byte 0.
constexpr i64 PROBE_SEARCH_CAP = 32;

inline bool holds_set1(text_span text, keyword_id id) {
  return text_contains(text, kwtab_decipher(KEYWORD_SET_1, id, PROBE_SEARCH_CAP).span());
}

inline bool holds_set2(text_span text, keyword_id id) {
  return text_contains(text, kwtab_decipher(KEYWORD_SET_2, id, PROBE_SEARCH_CAP).span());
}

// ---- In the classifier's channel, as the last sniff that got as far as indexing left it

class sniffed_keywords {
 public:
  explicit sniffed_keywords(const keyword_index& index)
      : channel_(kwidx_channel(index, KWCHAN_CLASSIFY)) {}

  position next(keyword_id id, position from = 0) const { return kwidx_next(channel_, id, from); }
  bool has(keyword_id id) const { return count(id) > 0; }
  bool has(keyword_id id, position from, position to) const {
    return kwidx_occurs_in(channel_, id, from, to);
  }
  bool has_any(keyword_list ids) const {
    return std::any_of(ids.begin(), ids.end(), [this](keyword_id id) { return has(id); });
  }

  i64 count(keyword_id id) const { return std::ssize(kwidx_starts(channel_, id)); }
  i64 count(keyword_id id, position from, position to) const {
    return kwidx_count_in(channel_, id, from, to);
  }
  i64 count_all(keyword_list ids) const {
    i64 sum = 0;
    for (const keyword_id id : ids) sum += count(id);
    return sum;
  }
  i64 distinct() const { return kwidx_count_distinct(channel_); }
  i64 total() const { return kwidx_count_total(channel_); }

 private:
  const keyword_channel& channel_;
};
