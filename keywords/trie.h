// Finds every start of a group of set-1 keywords in one pass over a text.
//
// The trie is laid out flat. A hash of a keyword's first three bytes stands for its three upper
// levels and leads to a short run of leaves. In front of it stands a filter on four bytes, small
// enough to stay in the first-level cache, which turns most offsets away without a branch.
#pragma once

#include <span>

#include "host/memory.h"
#include "keywords/tables.h"

struct trie_leaf {
  u64 head;       // the keyword's first eight bytes, filled up with zeros
  u64 head_mask;  // the bits of `head` that belong to the keyword
  const char* text;
  i32 len;
  keyword_id id;
};

constexpr int TRIE_FILTER_BITS = 13;
constexpr int TRIE_BRANCH_BITS = 12;

struct keyword_trie {
  // By hash: a bit for the low half of each fourth byte that can follow.
  u16 filter[1 << TRIE_FILTER_BITS] = {};
  // By hash: the leaves from branches[h] up to branches[h + 1].
  u16 branches[(1 << TRIE_BRANCH_BITS) + 1] = {};
  host_array<trie_leaf> leaves;
};

// The positions of one text: the starts of a keyword, ascending, run from starts[bounds[id]] up to
// starts[bounds[id + 1]]. When no keyword occurs, neither array holds memory.
struct keyword_channel {
  host_array<u32> bounds;
  host_array<i32> starts;
};

// Fills an empty trie with the members. It borrows their texts, which are given by id.
[[nodiscard]] status trie_build(keyword_trie& trie, keyword_list members,
                                std::span<const text_span, KEYWORD_SET_1_SLOTS> texts,
                                const host_context& host);

// Fills an empty channel, overlapping occurrences included. After a failure it is still empty.
[[nodiscard]] status trie_collect_positions(keyword_channel& out, const keyword_trie& trie,
                                            text_span text, const host_context& host);
