/*
 * Answers where, how often and in what order keywords start in a text. Building a channel runs the
 * trie over the text once and leaves one ascending run of starts per keyword. Position, presence
 * and range queries cut that run with two helpers, one for each end of a range, and chains hop
 * from run to run. The whole-word queries also read the text, so they need the one that the
 * channel was built over.
 */
#include "keywords/index.h"

#include <limits>

namespace {

using start_list = std::span<const i32>;

// Starts are i32, so no two of them lie farther apart than this.
constexpr i64 ANY_WIDTH = std::numeric_limits<i32>::max();

start_list starts_from(start_list starts, position from) {
  if (starts.empty() || !from) return {};
  if (*from <= starts.front()) return starts;
  // A start equal to `from` stays in: of 4, 9, 15, a `from` of 9 leaves 9 and 15, and 16 leaves
  // nothing.
  return {std::lower_bound(starts.begin(), starts.end(), *from), starts.end()};
}

start_list starts_up_to(start_list starts, position limit) {
  if (starts.empty() || !limit) return {};
  if (*limit >= starts.back()) return starts;
  // The limit itself is included: of 4, 9, 15, a limit of 9 keeps 4 and 9.
  return {starts.begin(), std::upper_bound(starts.begin(), starts.end(), *limit)};
}

// Where the chain that begins at `first` ends, or where it first leaves the window.
position follow_chain(const keyword_channel& channel, i64 first, i64 window,
                      std::span<const keyword_id> followers) {
  position last = first;
  for (const keyword_id id : followers) {
    // The search resumes one byte on, so a repeated id needs a second occurrence, while different
    // keywords may overlap.
    last = kwidx_next(channel, id, last + 1);
    if (!last || last - first > window) break;
  }
  return last;
}

bool has_edges(text_span text, i64 start, i64 length, word_edges edges) {
  // A keyword at offset 0 asks for index -1, and one that ends the text for text.len, so the
  // span's indexing has to answer for both.
  if ((edges & WORD_START) && text[start - 1].is(CC_LETTER)) return false;
  return !((edges & WORD_END) && text[start + length].is(CC_LETTER));
}

}  // namespace

status kwidx_build_channel(keyword_index& index, keyword_channel_id channel, text_span text) {
  // The trie leaves the channel untouched when nothing matches, so without this reset the starts
  // of the previous text would survive even a successful build.
  index.channels[channel] = {};
  if (text.empty()) return STATUS_BAD_ARGUMENT;
  return trie_collect_positions(index.channels[channel], index.database.tries[channel], text,
                                index.host);
}

// ---- Positions

std::span<const i32> kwidx_starts(const keyword_channel& channel, keyword_id id) {
  if (!channel.bounds || id < 1 || id >= KEYWORD_SET_1_SLOTS) return {};
  const i32* starts = channel.starts.data();
  // The bounds have one entry more than there are slots, which gives the last id an end too.
  return {starts + channel.bounds[id], starts + channel.bounds[id + 1]};
}

position kwidx_next(const keyword_channel& channel, keyword_id id, position from) {
  const start_list rest = starts_from(kwidx_starts(channel, id), from);
  return rest.empty() ? NOT_FOUND : position(rest.front());
}

position kwidx_ordinal_from(const keyword_channel& channel, keyword_id id, position from) {
  const start_list starts = kwidx_starts(channel, id);
  const start_list rest = starts_from(starts, from);
  // The starts that were cut off are those before `from`: with 4, 9, 15 and a `from` of 10, 3 - 1
  // gives 2.
  return rest.empty() ? NOT_FOUND : position(starts.size() - rest.size());
}

position kwidx_last_before(const keyword_channel& channel, keyword_id id, position limit) {
  const start_list before = starts_up_to(kwidx_starts(channel, id), limit);
  return before.empty() ? NOT_FOUND : position(before.back());
}

// ---- Presence and counts

bool kwidx_occurs_in(const keyword_channel& channel, keyword_id id, position from, position to) {
  const position start = kwidx_next(channel, id, from);
  return start && (to == TO_END || start <= to);
}

i64 kwidx_count_in(const keyword_channel& channel, keyword_id id, position from, position to) {
  const start_list rest = starts_from(kwidx_starts(channel, id), from);
  // The upper cut is made in what the lower one left, so a range from 9 to 5 counts 0.
  return std::ssize(to == TO_END ? rest : starts_up_to(rest, to));
}

i64 kwidx_count_in_if_between(const keyword_channel& channel, keyword_id id, position from,
                              position to, i64 min, i64 max) {
  const i64 count = kwidx_count_in(channel, id, from, to);
  return between(count, min, max) ? count : 0;
}

i64 kwidx_count_distinct(const keyword_channel& channel) {
  if (!channel.bounds) return 0;
  i32 count = 0;
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    count += channel.bounds[id] != channel.bounds[id + 1];
  }
  return count;
}

i64 kwidx_count_total(const keyword_channel& channel) { return channel.starts.size(); }

// ---- Chains

position kwidx_chain(const keyword_channel& channel, position window, position from,
                     keyword_list ids) {
  return window >= 0 && from >= 0 ? kwidx_chain_n(channel, window, from, ids) : NOT_FOUND;
}

position kwidx_chain_n(const keyword_channel& channel, position window, position from,
                       keyword_list ids) {
  if (ids.empty() || !window) return NOT_FOUND;
  // A negative window becomes 0, which only a single keyword can fit, as each follower starts at
  // least one byte later.
  const i64 width = std::max<i64>(*window, 0);
  position first = kwidx_next(channel, ids.front(), from);
  while (first) {
    const position last = follow_chain(channel, *first, width, ids.subspan(1));
    // A follower that is missing here is missing for later beginnings too, so the search can end.
    if (!last || last - first <= width) return last;
    // A chain that begins later ends no earlier, so it has to begin within reach of this end.
    first = kwidx_next(channel, ids.front(), last - width);
  }
  return NOT_FOUND;
}

bool kwidx_chain_within(const keyword_channel& channel, position window, position from,
                        keyword_list ids) {
  // Less than `window` apart means at most one less; a window of 0 becomes -1 and finds nothing.
  return kwidx_chain(channel, window - 1, from, ids).found();
}

bool kwidx_in_order(const keyword_channel& channel, keyword_list ids) {
  return kwidx_chain_n(channel, ANY_WIDTH, 0, ids).found();
}

// ---- Whole words

position kwidx_next_word(const keyword_channel& channel, keyword_id id, position from,
                         text_span text, word_edges edges) {
  if (from >= text.len) return NOT_FOUND;
  const i64 length = kwtab_length(KEYWORD_SET_1, id);
  for (const i32 start : starts_from(kwidx_starts(channel, id), from)) {
    if (has_edges(text, start, length, edges)) return start;
  }
  return NOT_FOUND;
}

i64 kwidx_count_words(const keyword_channel& channel, text_span text, keyword_list ids,
                      word_edges edges) {
  i64 count = 0;
  for (const keyword_id id : ids) {
    const i64 length = kwtab_length(KEYWORD_SET_1, id);
    // For an empty text the limit is -1, which leaves no start. An id listed twice is counted
    // twice.
    for (const i32 start : starts_up_to(kwidx_starts(channel, id), text.len - 1)) {
      count += has_edges(text, start, length, edges);
    }
  }
  return count;
}

i64 kwidx_count_word_pair(const keyword_channel& channel, text_span text) {
  return kwidx_count_words(channel, text, {1523, 1007}, WHOLE_WORD);
}

i64 kwidx_count_word_starts(const keyword_channel& channel, text_span text) {
  return kwidx_count_words(channel, text, {384, 436}, WORD_START);
}
