// The index of one parsed script: its nodes by kind, its longer names and strings, and where these
// are set-1 keywords. The walker fills it once; the queries and the matcher only read it.
//
// A page can hold thousands of scripts, so an empty context is small and owns no memory.
#pragma once

#include <array>
#include <span>

#include "host/memory.h"
#include "js/tree.h"
#include "keywords/dictionary.h"

// A node in a list of the context. Lists are sorted by start, and then by the order of the walk.
struct js_filed_node {
  const js_node* node;
  i32 start;
  i32 order;
};

using js_filed_nodes = std::span<const js_filed_node>;

// An identifier or literal whose whole text is a keyword.
struct js_keyword_hit {
  keyword_id id;
  i32 start;

  friend constexpr auto operator<=>(js_keyword_hit, js_keyword_hit) = default;
};

// Counts by the low 7 bits of a byte. The counters wrap.
using js_text_histogram = std::array<u16, 128>;

struct js_analysis_context {
  // There is a list for each node kind, at the kind's index, and then the text list.
  static constexpr i64 TEXT_LIST = NODE_KIND_COUNT;
  static constexpr i64 LIST_COUNT = TEXT_LIST + 1;

  js_analysis_context(const keyword_dictionary& keywords, const host_context& host_services)
      : dictionary(keywords), host(host_services), hits(host_services) {}

  js_filed_nodes list(i64 index) const {
    return {filed.begin() + list_starts[index], filed.begin() + list_starts[index + 1]};
  }

  const keyword_dictionary& dictionary;
  const host_context& host;

  host_array<js_filed_node> filed;  // all lists, one after another
  std::array<i32, LIST_COUNT + 1> list_starts{};
  host_vector<js_keyword_hit> hits;  // sorted

  // The bytes of the texts in the text list.
  js_text_histogram identifier_histogram{};
  js_text_histogram literal_histogram{};
};

// Empty for NODE_NONE and for any value that is no node kind.
inline js_filed_nodes js_ctx_kind_list(const js_analysis_context& ctx, js_node_kind kind) {
  const i64 index = js_node_kind_index(kind);
  return index > 0 && index < js_analysis_context::TEXT_LIST ? ctx.list(index) : js_filed_nodes();
}

// The identifiers and literals that span 3 bytes or more.
inline js_filed_nodes js_ctx_text_list(const js_analysis_context& ctx) {
  return ctx.list(js_analysis_context::TEXT_LIST);
}

inline i64 js_ctx_total_nodes(const js_analysis_context& ctx) {
  return ctx.list_starts[js_analysis_context::TEXT_LIST];
}
