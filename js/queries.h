// Questions about a walked script: where its keywords are, and which nodes start where. Each finds
// its starting point by binary search.
//
// Unlike the keyword index, these see a keyword only where it is a whole name or string.
//
// Ranges include both ends, and one that ends at 0 (TO_END) runs to the end of the text, also when
// that 0 was computed. A range whose start is negative or whose either end is "not found" holds
// nothing. Nor does a range of nodes whose ends are equal, though one of keywords does.
#pragma once

#include <initializer_list>

#include "js/context.h"
#include "keywords/index.h"
#include "text/position.h"

// The text of an identifier or literal; empty for any other node and for none.
inline text_span js_tokq_node_text(const js_node* node) {
  const js_text_node* text = js_node_payload<js_text_node>(node);
  return text ? text->text : text_span();
}

// The node that a query found, or none, whose offsets are "not found" and whose text is empty.
struct js_found_node {
  const js_node* node = nullptr;

  explicit operator bool() const { return node != nullptr; }
  position start() const { return node ? position(node->start) : NOT_FOUND; }
  position end() const { return node ? position(node->end) : NOT_FOUND; }
  position span() const { return end() - start(); }
  text_span text() const { return js_tokq_node_text(node); }
};

// ---- Keywords

i64 js_tokq_keyword_count(const js_analysis_context& ctx, keyword_id id, position from,
                          position to);
position js_tokq_keyword_first(const js_analysis_context& ctx, keyword_id id, position from,
                               position to);
bool js_tokq_keyword_present(const js_analysis_context& ctx, keyword_id id, position from,
                             position to);

// The last hit of the first chain, at or after `from`, whose last and first hits lie at most
// `window` apart. In a chain each keyword is at its first hit after that of the one before. A lone
// keyword fits any window.
position js_tokq_keyword_sequence(const js_analysis_context& ctx, i64 window, position from,
                                  keyword_list ids);
// The same for the first `count` of the keywords; not found when there are fewer.
position js_tokq_keyword_sequence_n(const js_analysis_context& ctx, i64 window, position from,
                                    i64 count, keyword_list ids);
// Whether there is a chain whose hits lie less than `window` apart.
bool js_tokq_keywords_in_order(const js_analysis_context& ctx, i64 window, keyword_list ids);

// ---- Nodes

js_filed_nodes js_tokq_nodes_in_range(const js_analysis_context& ctx, js_node_kind kind,
                                      position from, position to);
js_found_node js_tokq_find_node_in_range(const js_analysis_context& ctx, js_node_kind kind,
                                         position from, position to);
i64 js_tokq_count_nodes_in_range(const js_analysis_context& ctx, js_node_kind kind, position from,
                                 position to);
i64 js_tokq_count_nodes(const js_analysis_context& ctx, js_node_kind kind);

// Takes the first node of the first kind, at or after `from`, that has a node of each further kind
// starting within `window` bytes after its own start, in any order. Answers the one of the last
// kind. There must be a first kind.
js_found_node js_tokq_node_sequence(const js_analysis_context& ctx, position from, position window,
                                    std::initializer_list<js_node_kind> kinds);

// ---- Nodes at or after `from` whose span is min..max bytes long
//
// A negative min matches nothing. A max of 0 means no upper bound, but only beside a min of 0.

js_found_node js_tokq_find_node_by_length(const js_analysis_context& ctx, js_node_kind kind,
                                          position from, position min, position max);
// Here alone a negative `from` acts as 0.
js_found_node js_tokq_find_text_by_length(const js_analysis_context& ctx, position from,
                                          position min, position max);
i64 js_tokq_count_texts_by_length(const js_analysis_context& ctx, position from, position min,
                                  position max);
