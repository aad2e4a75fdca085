// Where the set-1 keywords start in a text. A channel is built in one pass; after that, every
// query is a binary search in a sorted list of offsets and does not touch the text.
//
// Ranges include both ends, and a range that ends at 0 (TO_END) runs to the end of the text, also
// when that 0 was computed. A keyword that is absent, invalid or not in the channel, an unbuilt
// channel and an argument that is "not found" all give "not found", false or 0.
#pragma once

#include <span>

#include "host/memory.h"
#include "keywords/database.h"
#include "text/span.h"

constexpr i64 TO_END = 0;

// The channels of one scan. It holds no memory until one of them is built.
struct keyword_index {
  keyword_index(const keyword_database& keywords, const host_context& host_services)
      : database(keywords), host(host_services) {}

  const keyword_database& database;
  const host_context& host;
  keyword_channel channels[KWCHAN_COUNT];
};

// Replaces the channel. An empty text is a bad argument. After a failure it holds no keyword.
[[nodiscard]] status kwidx_build_channel(keyword_index& index, keyword_channel_id channel,
                                         text_span text);

inline const keyword_channel& kwidx_channel(const keyword_index& index,
                                            keyword_channel_id channel) {
  return index.channels[channel];
}

// ---- Positions

// All starts of a keyword, ascending.
std::span<const i32> kwidx_starts(const keyword_channel& channel, keyword_id id);
// The first start at or after `from`.
position kwidx_next(const keyword_channel& channel, keyword_id id, position from);
// How many starts precede that one.
position kwidx_ordinal_from(const keyword_channel& channel, keyword_id id, position from);
// The last start at or before `limit`.
position kwidx_last_before(const keyword_channel& channel, keyword_id id, position limit);

// ---- Presence and counts

bool kwidx_occurs_in(const keyword_channel& channel, keyword_id id, position from, position to);
i64 kwidx_count_in(const keyword_channel& channel, keyword_id id, position from, position to);
// That count when it lies in min..max, else 0.
i64 kwidx_count_in_if_between(const keyword_channel& channel, keyword_id id, position from,
                              position to, i64 min, i64 max);
i64 kwidx_count_distinct(const keyword_channel& channel);
i64 kwidx_count_total(const keyword_channel& channel);

// ---- Chains: each keyword at its first start after that of the one before

// The start of the last keyword of the first chain, at or after `from`, whose last and first starts
// lie at most `window` apart. A negative window or start finds nothing.
position kwidx_chain(const keyword_channel& channel, position window, position from,
                     keyword_list ids);
// The same, but a negative start acts as 0, and a single keyword fits even a negative window.
position kwidx_chain_n(const keyword_channel& channel, position window, position from,
                       keyword_list ids);
// Whether there is a chain whose starts lie less than `window` apart.
bool kwidx_chain_within(const keyword_channel& channel, position window, position from,
                        keyword_list ids);
// Whether there is a chain of any width.
bool kwidx_in_order(const keyword_channel& channel, keyword_list ids);

// ---- Whole words; `text` is the text that the channel was built over

enum word_edges : u8 {
  WORD_START = 1,  // no letter before the keyword
  WORD_END = 2,    // no letter after it
  WHOLE_WORD = 3,
};

position kwidx_next_word(const keyword_channel& channel, keyword_id id, position from,
                         text_span text, word_edges edges);
// The starts of all these keywords that have such edges.
i64 kwidx_count_words(const keyword_channel& channel, text_span text, keyword_list ids,
                      word_edges edges = WHOLE_WORD);
// How often keywords 1523 and 1007 stand as whole words.
i64 kwidx_count_word_pair(const keyword_channel& channel, text_span text);
// How often keywords 384 and 436 begin a word.
i64 kwidx_count_word_starts(const keyword_channel& channel, text_span text);
