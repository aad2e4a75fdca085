// The vocabulary that rule blocks are written in: one scan, as a block sees it.
//
//   if (!between(s.len, 1025, 4095) || s.count(672) != 1) return false;
//   const position call = s.chain(30, 0, {672, 1238, 45});
//   return call > s.len - 20 && s.text[call - 1] == '.' && s.hist("()") > 100;
//
// A bare number is a set-1 keyword; set2(n) is one of set 2. Ranges of the keyword index include
// both ends, and one that ends at 0 (TO_END) runs to the end of the text, also when the 0 was
// computed.
//
// A position that was not found fails every comparison and every query that it enters, so a block
// need not test it first. It must where failing means passing: under a `!`, in `has_none`, and
// where a count over a range that it bounds may be 0.
#pragma once

#include <optional>
#include <string_view>

#include "html/page_view.h"
#include "keywords/index.h"
#include "keywords/tables.h"
#include "scan/features.h"
#include "scan/scan_state.h"
#include "text/search.h"
#include "text/stats.h"

// A keyword of either set, for the searches that do without the index.
struct keyword {
  static constexpr i32 WHOLE = 256;

  constexpr keyword(keyword_id set1_id) : id(set1_id) {}
  constexpr keyword(keyword_set in_set, keyword_id its_id, i32 its_room)
      : set(in_set), id(its_id), room(its_room) {}

  keyword_set set = KEYWORD_SET_1;
  keyword_id id;
  i32 room = WHOLE;  // only the first room - 1 bytes count
};

// A keyword, or as much of it as fits into `room` bytes beside a NUL.
constexpr keyword set1(keyword_id id, i32 room) { return {KEYWORD_SET_1, id, room}; }
constexpr keyword set2(keyword_id id, i32 room = keyword::WHOLE) {
  return {KEYWORD_SET_2, id, room};
}

inline constexpr std::string_view QUOTES = "\"'";

// 100 * part / whole; 0 unless 0 < part <= whole. Of a position that was not found, not found.
constexpr position percent(position part, position whole) {
  return part && whole ? position(stats_percent_of(part, whole)) : NOT_FOUND;
}

// 100 * part / whole, also when that exceeds 100. Not found, and so failing, for a whole of 0.
constexpr position per_hundred(position part, position whole) { return part * 100 / whole; }
constexpr position per_mille(position part, position whole) { return part * 1000 / whole; }

class rule_view {
 public:
  // It queries the script channel, but for VBScript the channel that was built for that.
  explicit rule_view(scan_state& scan);
  rule_view(scan_state& scan, keyword_channel_id channel_id);

  scan_state& state;
  const keyword_channel& channel;
  const page_view page;

  // ---- Texts and sizes

  const text_span text;    // the scan text, preprocessed
  const i64 len;           // its length
  const i64 original_len;  // its length before preprocessing
  const text_span loaded;
  const text_span raw;
  const i64 size;  // of the object

  // ---- Byte counts of the scan text *before* preprocessing: they may exceed `len`

  const i64 letters;
  const i64 digits;
  const i64 punctuation;

  i64 hist(u8 byte) const { return state.histogram[byte]; }
  // The sum over these bytes; one that is listed twice counts twice.
  i64 hist(std::string_view bytes) const;
  i64 hist_range(u8 first, u8 last) const;
  u8 most_frequent() const { return stats_hist_most_frequent(state.histogram); }
  // How often that byte occurs.
  i64 hist_max() const { return stats_hist_max_count(state.histogram); }

  // ---- Features and quote statistics

  // Shares such as FEAT_LETTER_PERCENT are of `original_len`, unlike percent(letters, len).
  bool feature(flag_feature id) const { return feat_get_flag(state.features, id); }
  i64 feature(int_feature id) const { return feat_get_int(state.features, id); }
  text_span feature(string_feature id) const { return feat_get_string(state.features, id); }

  // The first use in a scan costs a pass over the text, so test this last.
  i64 quotes(quote_counter counter) const;

  // ---- The keyword index

  bool has(keyword_id id) const { return count(id) > 0; }
  bool has(keyword_id id, position from, position to) const {
    return kwidx_occurs_in(channel, id, from, to);
  }
  bool has_all(keyword_list ids, position from = 0, position to = TO_END) const;
  bool has_any(keyword_list ids, position from = 0, position to = TO_END) const;
  bool has_none(keyword_list ids, position from = 0, position to = TO_END) const {
    return !has_any(ids, from, to);
  }

  i64 count(keyword_id id) const { return std::ssize(starts(id)); }
  i64 count(keyword_id id, position from, position to) const {
    return kwidx_count_in(channel, id, from, to);
  }
  // Whether each of the keywords occurs min..max times.
  bool each_between(keyword_list ids, i64 min, i64 max) const;
  // Whether each of the keywords starts exactly once in the range.
  bool each_once(keyword_list ids, position from = 0, position to = TO_END) const;
  // How many different keywords occur, and how many starts they have together.
  i64 distinct_keywords() const { return kwidx_count_distinct(channel); }
  i64 total_keywords() const { return kwidx_count_total(channel); }

  position first(keyword_id id) const { return next(id, 0); }
  // The first start at or after `from`.
  position next(keyword_id id, position from) const { return kwidx_next(channel, id, from); }
  position last(keyword_id id) const { return kwidx_last_before(channel, id, len); }
  // All starts, ascending.
  std::span<const i32> starts(keyword_id id) const { return kwidx_starts(channel, id); }
  // The first stretch from one start to the next that is min..max bytes long; else empty.
  text_span first_gap(keyword_id id, i64 min, i64 max) const;

  // Where the last keyword starts in the first chain, at or after `from`, that fits the window.
  // A negative start finds nothing in `chain` and acts as 0 in `chain_n`.
  position chain(position window, position from, keyword_list ids) const {
    return kwidx_chain(channel, window, from, ids);
  }
  position chain_n(position window, position from, keyword_list ids) const {
    return kwidx_chain_n(channel, window, from, ids);
  }
  // Where the last of `times` chains ends, each sought behind the end of the one before.
  position repeated_chain(i64 times, i64 window, position from, keyword_list ids) const;
  // Like `chain` with a window one byte narrower.
  bool within(position window, position from, keyword_list ids) const {
    return kwidx_chain_within(channel, window, from, ids);
  }
  bool in_order(keyword_list ids) const { return kwidx_in_order(channel, ids); }
  // Where the last keyword starts when each is sought from the start of the one before. Unlike in a
  // chain, two of them may start at the same place.
  position follow(position from, keyword_list ids) const;

  // The next start that no letter precedes, follows, or either.
  position word(keyword_id id, position from, word_edges edges = WHOLE_WORD) const {
    return kwidx_next_word(channel, id, from, text, edges);
  }
  i64 count_words(keyword_list ids, word_edges edges = WHOLE_WORD) const {
    return kwidx_count_words(channel, text, ids, edges);
  }
  // kwidx_count_word_pair and kwidx_count_word_starts, each computed once.
  i64 word_pair() const;
  i64 word_starts() const;

  // ---- Keywords in any span, without the index

  position find(text_span in, keyword wanted) const;
  bool holds(text_span in, keyword wanted) const { return find(in, wanted).found(); }
  bool holds_all(text_span in, std::initializer_list<keyword> wanted) const;
  bool holds_any(text_span in, std::initializer_list<keyword> wanted) const;
  // Whether the keyword occurs, and is itself longer than `min_length`.
  bool holds_longer_than(text_span in, keyword wanted, i64 min_length) const {
    return length_of(wanted) > min_length && holds(in, wanted);
  }
  // Whether each keyword occurs at or after the start of the one before.
  bool holds_in_order(text_span in, std::initializer_list<keyword> wanted) const {
    return seek(in, wanted);
  }
  // The same, and the span then begins at the last match that was found.
  bool seek(text_span& in, std::initializer_list<keyword> wanted) const;
  // How many bytes are left from the start of the last match; not found unless all of them occur.
  position rest_from(text_span in, std::initializer_list<keyword> wanted) const {
    return seek(in, wanted) ? position(in.len) : NOT_FOUND;
  }

  bool begins_with(text_span in, keyword wanted) const;
  bool begins_with_any(text_span in, std::initializer_list<keyword> wanted) const;

  i64 length_of(keyword wanted) const;

  // Whether the checksum of the window is a fingerprint stored for this detection id.
  bool has_fingerprint(u32 detection_id, text_span window) const;

  // Whether one script block of min..max bytes holds all the keywords, or holds them in order.
  bool script_has_all(i64 min, i64 max, keyword_list ids) const;
  bool script_has_sequence(i64 min, i64 max, keyword_list ids) const;

 private:
  mutable std::optional<i64> word_pair_;
  mutable std::optional<i64> word_starts_;
};
