/*
 * Answers the questions that a rule block puts to one scan. Index queries go to the keyword
 * channel picked at construction; `find` and what builds on it search a given span directly, and
 * the script queries go to the document. The view takes the span and length of the text when it is
 * built, so the scan text has to be prepared by then and must not change while the view is in use.
 * Quote statistics are cached in the scan state, the two word counts in the view itself.
 */
#include "rules/view.h"

#include <algorithm>

#include "html/script_search.h"
#include "keywords/fingerprints.h"

rule_view::rule_view(scan_state& scan)
    : rule_view(scan, scan.content_type == CT_VBSCRIPT ? KWCHAN_VBS : KWCHAN_SCRIPT) {}

// Members are initialised in the order of their declaration: `len` reads `text`, and the byte
// counts call feature(), which reads `state`. Those two must stay declared ahead of them.
rule_view::rule_view(scan_state& scan, keyword_channel_id channel_id)
    : state(scan),
      channel(kwidx_channel(scan.index, channel_id)),
      page(scan.document, scan.database),
      text(scan.scan_text),
      len(text.len),
      original_len(scan.histogram_length),
      loaded(scan.loaded_text),
      raw(scan.raw_text),
      size(scan.object_size),
      letters(feature(FEAT_LETTERS)),
      digits(feature(FEAT_DIGITS)),
      punctuation(feature(FEAT_PUNCTUATION)) {}

i64 rule_view::hist(std::string_view bytes) const {
  i64 sum = 0;
  for (const u8 byte : bytes) sum += hist(byte);
  return sum;
}

i64 rule_view::hist_range(u8 first, u8 last) const {
  return stats_hist_range_sum(state.histogram, first, last);
}

i64 rule_view::quotes(quote_counter counter) const {
  // The flag belongs to the scan, so a second view of it does not pass over the text again.
  if (!state.quotes_computed) {
    state.quotes = stats_compute_quote_stats(text);
    state.quotes_computed = true;
  }
  return state.quotes[counter];
}

bool rule_view::has_all(keyword_list ids, position from, position to) const {
  return std::ranges::all_of(ids, [&](keyword_id id) { return has(id, from, to); });
}

bool rule_view::has_any(keyword_list ids, position from, position to) const {
  return std::ranges::any_of(ids, [&](keyword_id id) { return has(id, from, to); });
}

bool rule_view::each_between(keyword_list ids, i64 min, i64 max) const {
  return std::ranges::all_of(ids, [&](keyword_id id) { return between(count(id), min, max); });
}

bool rule_view::each_once(keyword_list ids, position from, position to) const {
  return std::ranges::all_of(ids, [&](keyword_id id) { return count(id, from, to) == 1; });
}

text_span rule_view::first_gap(keyword_id id, i64 min, i64 max) const {
  const std::span<const i32> all = starts(id);
  // Pairs are tried in ascending order: starts 10, 14 and 90 with a range of 50..100 skip the gap
  // of 4 and give the 76 bytes from 14 up to 90.
  const auto pair = std::ranges::adjacent_find(
      all, [=](i64 start, i64 following) { return between(following - start, min, max); });
  return pair == all.end() ? text_span() : text.slice(pair[0], pair[1]);
}

position rule_view::repeated_chain(i64 times, i64 window, position from, keyword_list ids) const {
  // Starting one short lets the first chain begin at `from` itself. A chain whose last keyword
  // starts at 140 sends the next search to 141, and a missing chain ends the loop.
  position end = from - 1;
  for (i64 found = 0; found < times && end; ++found) end = chain(window, end + 1, ids);
  return end;
}

position rule_view::follow(position from, keyword_list ids) const {
  for (const keyword_id id : ids) from = next(id, from);
  return from;
}

i64 rule_view::word_pair() const {
  if (!word_pair_) word_pair_ = kwidx_count_word_pair(channel, text);
  return *word_pair_;
}

i64 rule_view::word_starts() const {
  if (!word_starts_) word_starts_ = kwidx_count_word_starts(channel, text);
  return *word_starts_;
}

position rule_view::find(text_span in, keyword wanted) const {
  if (wanted.set == KEYWORD_SET_1 && wanted.room == keyword::WHOLE) {
    return kwidx_find_in_text(state.database, in, wanted.id);
  }
  // A room of 8 searches for the first 7 bytes. The cap may shorten a long keyword further, so a
  // match can prove only its beginning.
  const i64 room = std::min<i64>(wanted.room, KEYWORD_SET_2_SEARCH_CAP);
  return text_find(in, kwtab_decipher(wanted.set, wanted.id, room).span());
}

bool rule_view::holds_all(text_span in, std::initializer_list<keyword> wanted) const {
  return std::ranges::all_of(wanted, [&](keyword one) { return holds(in, one); });
}

bool rule_view::holds_any(text_span in, std::initializer_list<keyword> wanted) const {
  return std::ranges::any_of(wanted, [&](keyword one) { return holds(in, one); });
}

bool rule_view::seek(text_span& in, std::initializer_list<keyword> wanted) const {
  for (const keyword one : wanted) {
    const position match = find(in, one);
    // The span will begin at the match, not behind it, so a keyword listed twice is satisfied by
    // one occurrence.
    if (!match) return false;
    in = in.from(match);
  }
  return true;
}

bool rule_view::begins_with(text_span in, keyword wanted) const {
  if (wanted.room == keyword::WHOLE) return kwtab_starts_with(in, wanted.set, wanted.id);
  return in.starts_with(kwtab_decipher(wanted.set, wanted.id, wanted.room).span());
}

bool rule_view::begins_with_any(text_span in, std::initializer_list<keyword> wanted) const {
  return std::ranges::any_of(wanted, [&](keyword one) { return begins_with(in, one); });
}

i64 rule_view::length_of(keyword wanted) const {
  // One byte of the room is the NUL's: a keyword of 12 bytes with a room of 8 counts as 7.
  return std::min<i64>(kwtab_length(wanted.set, wanted.id), wanted.room - 1);
}

bool rule_view::has_fingerprint(u32 detection_id, text_span window) const {
  return fingerprint_matches(state.database, detection_id, window, state.host);
}

bool rule_view::script_has_all(i64 min, i64 max, keyword_list ids) const {
  return kwidx_script_block_has_all(state.document, state.database, min, max, ids);
}

bool rule_view::script_has_sequence(i64 min, i64 max, keyword_list ids) const {
  return kwidx_script_block_has_sequence(state.document, state.database, min, max, ids);
}
