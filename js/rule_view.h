// The vocabulary that the tree rules are written in: one parsed and walked script.
//
//   const position call = s.chain(30, 0, {672, 572});
//   const js_found_node string = s.node_spanning(NODE_LITERAL, call, s.len - 1000, s.len);
//   return s.holds(string.text().last(400), 1592);
//
// A bare number is a set-1 keyword. js/queries.h and js/matcher.h say exactly what each query
// answers. What was not found fails every comparison and every query that it enters, so a rule need
// not test it first, except where a count over a range that it bounds may be 0.
#pragma once

#include <cstdint>

#include "js/matcher.h"
#include "js/queries.h"
#include "keywords/database.h"

struct js_rule_view {
  const js_analysis_context& ctx;
  const keyword_database& database;
  const text_span text;
  const i64 len = text.len;

  // ---- Keywords that are a whole name or string

  bool has(keyword_id id, position from = 0, position to = TO_END) const {
    return js_tokq_keyword_present(ctx, id, from, to);
  }
  bool has_all(keyword_list ids, position from = 0, position to = TO_END) const {
    return std::all_of(ids.begin(), ids.end(), [&](keyword_id id) { return has(id, from, to); });
  }
  i64 count(keyword_id id, position from = 0, position to = TO_END) const {
    return js_tokq_keyword_count(ctx, id, from, to);
  }
  position first(keyword_id id, position from = 0, position to = TO_END) const {
    return js_tokq_keyword_first(ctx, id, from, to);
  }
  position chain(i64 window, position from, keyword_list ids) const {
    return js_tokq_keyword_sequence(ctx, window, from, ids);
  }

  // ---- Nodes

  js_filed_nodes nodes(js_node_kind kind, position from, position to = TO_END) const {
    return js_tokq_nodes_in_range(ctx, kind, from, to);
  }
  i64 count_nodes(js_node_kind kind) const { return js_tokq_count_nodes(ctx, kind); }
  i64 count_nodes(js_node_kind kind, position from, position to = TO_END) const {
    return js_tokq_count_nodes_in_range(ctx, kind, from, to);
  }
  js_found_node first_node(js_node_kind kind, position from) const {
    return js_tokq_find_node_in_range(ctx, kind, from, TO_END);
  }
  js_found_node node_spanning(js_node_kind kind, position from, position min, position max) const {
    return js_tokq_find_node_by_length(ctx, kind, from, min, max);
  }
  // The same for a node that is an identifier or a literal.
  js_found_node text_spanning(position from, position min, position max) const {
    return js_tokq_find_text_by_length(ctx, from, min, max);
  }
  js_found_node nodes_within(position window, position from,
                             std::initializer_list<js_node_kind> kinds) const {
    return js_tokq_node_sequence(ctx, from, window, kinds);
  }
  js_found_node strict_path(i64 window, position from, i16 steps, js_path_program path) const {
    return js_tokq_match_path(ctx, window, from, steps, JS_MATCH_MODE_STRICT, path);
  }
  js_found_node lenient_path(i64 window, position from, i16 steps, js_path_program path) const {
    return js_tokq_match_path(ctx, window, from, steps, JS_MATCH_MODE_LENIENT, path);
  }

  // ---- Keywords anywhere in a span, also as a part of a word

  position find(text_span in, keyword_id id) const { return kwidx_find_in_text(database, in, id); }
  bool holds(text_span in, keyword_id id) const { return find(in, id).found(); }
  // Whether each keyword occurs at or after the start of the one before.
  bool holds_in_order(text_span in, keyword_list ids) const {
    return std::all_of(ids.begin(), ids.end(),
                       [&](keyword_id id) { return kwidx_seek_in_text(database, in, id); });
  }

  // A node's text, or a part of it, with the rest of the script behind it. The text of a folded run
  // is not in the script, and nothing follows it.
  text_span onward(text_span part) const {
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(part.data) - reinterpret_cast<std::uintptr_t>(text.data);
    return offset < static_cast<std::uintptr_t>(len) ? text.from(offset) : part;
  }
};
