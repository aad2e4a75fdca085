/*
 * Answers range questions by binary search in lists that are already sorted: keyword hits by id
 * and then by start, filed nodes by start. `hits_from` and `nodes_in_range` do the searching, and
 * the public functions count, take the first or chain further searches on the result. Missing
 * positions are turned away in the range checks, so a caller can pass on the result of one query
 * as the start of the next without testing it.
 */
#include "js/queries.h"

#include <algorithm>

namespace {

// Beyond the end of any text that the loader reads.
constexpr i64 JS_TOKQ_TO_END = 0x500000;

position range_end(position to) { return to == TO_END ? position(JS_TOKQ_TO_END) : to; }

// The result begins at the first hit of `id` at or after `from`, but runs on through the hits of
// all higher ids, so callers must check the id. With hits (45 at 10), (45 at 90) and (572 at 5),
// asking for 45 from 11 gives the last two.
std::span<const js_keyword_hit> hits_from(const js_analysis_context& ctx, keyword_id id,
                                          position from) {
  // Put as a negation so that a start that is "not found" is turned away along with a negative
  // one.
  if (!(from >= 0)) return {};
  const auto precedes = [id, start = *from](js_keyword_hit hit) {
    return hit.id != id ? hit.id < id : hit.start < start;
  };
  return {std::partition_point(ctx.hits.begin(), ctx.hits.end(), precedes), ctx.hits.end()};
}

js_filed_nodes nodes_in_range(js_filed_nodes list, position from, position to) {
  // Must precede the comparison below, where an end of 0 would otherwise make the range empty.
  to = range_end(to);
  if (!(from >= 0 && from < to)) return {};
  const auto begin = std::partition_point(
      list.begin(), list.end(), [low = *from](js_filed_node filed) { return filed.start < low; });
  // Uses `<=` so that a node starting exactly at the end counts. With starts 10, 20, 20 and 30,
  // the range 20 to 30 holds the last three.
  const auto end = std::partition_point(
      begin, list.end(), [high = *to](js_filed_node filed) { return filed.start <= high; });
  return {begin, end};
}

bool span_fits(const js_node& node, position min, position max) {
  if (min == 0 && max == 0) return true;
  // The test of `min` is needed because a range of -1 to 50 would otherwise accept short nodes. A
  // min of 5 with a max of 0 matches nothing.
  return min >= 0 && between(node.end - node.start, min, max);
}

js_found_node find_by_length(js_filed_nodes list, position from, position min, position max) {
  // Binary search finds the start, but from there the nodes are tried one by one, since the list
  // is not ordered by length. The earliest fitting node wins, not the longest.
  for (const js_filed_node& filed : nodes_in_range(list, from, TO_END)) {
    if (span_fits(*filed.node, min, max)) return {filed.node};
  }
  return {};
}

}  // namespace

i64 js_tokq_keyword_count(const js_analysis_context& ctx, keyword_id id, position from,
                          position to) {
  const std::span<const js_keyword_hit> hits = hits_from(ctx, id, from);
  const auto in_range = [id, last = range_end(to)](js_keyword_hit hit) {
    return hit.id == id && hit.start <= last;
  };
  // The hits that satisfy `in_range` stand together at the front, so the distance to the first
  // that does not is the count.
  return std::partition_point(hits.begin(), hits.end(), in_range) - hits.begin();
}

position js_tokq_keyword_first(const js_analysis_context& ctx, keyword_id id, position from,
                               position to) {
  const std::span<const js_keyword_hit> hits = hits_from(ctx, id, from);
  // The first hit may belong to a higher id or lie behind the range, so both are checked, after
  // the test for emptiness that makes `hits[0]` valid.
  const bool found = !hits.empty() && hits[0].id == id && hits[0].start <= range_end(to);
  return found ? position(hits[0].start) : NOT_FOUND;
}

bool js_tokq_keyword_present(const js_analysis_context& ctx, keyword_id id, position from,
                             position to) {
  return js_tokq_keyword_first(ctx, id, from, to).found();
}

position js_tokq_keyword_sequence(const js_analysis_context& ctx, i64 window, position from,
                                  keyword_list ids) {
  if (ids.empty()) return NOT_FOUND;
  // Take A at 0 and 50, B at 60 and a window of 20. From the first A, B is 60 away and does not
  // fit; the search resumes at 1, finds the A at 50, and B is now 10 away, so 60 is the answer.
  while (const position first = js_tokq_keyword_first(ctx, ids[0], from, TO_END)) {
    // A lone keyword fits any window, also a negative one.
    position last = first;
    bool fits = true;
    for (const keyword_id id : ids.subspan(1)) {
      // Searching from `last + 1` means that a keyword listed twice needs two separate hits.
      last = js_tokq_keyword_first(ctx, id, last + 1, TO_END);
      if (!last) return NOT_FOUND;  // a later start cannot help
      // Tested after each keyword, because `last` can only grow and a chain that is too wide stays
      // so.
      if (last - first > window) {
        fits = false;
        break;
      }
    }
    if (fits) return last;
    from = first + 1;
  }
  return NOT_FOUND;
}

position js_tokq_keyword_sequence_n(const js_analysis_context& ctx, i64 window, position from,
                                    i64 count, keyword_list ids) {
  // Besides refusing 0 and negative counts, this keeps the shortened list within `ids` and the
  // cast below free of sign trouble.
  if (!between(count, 1, ids.size())) return NOT_FOUND;
  return js_tokq_keyword_sequence(ctx, window, from,
                                  keyword_list(ids.data(), static_cast<std::size_t>(count)));
}

// "Less than `window`" is passed on as "at most `window - 1`": a window of 10 allows hits 9 bytes
// apart.
bool js_tokq_keywords_in_order(const js_analysis_context& ctx, i64 window, keyword_list ids) {
  // The window holds the last keyword's first byte, so even a lone keyword needs one byte.
  return window >= 1 && js_tokq_keyword_sequence(ctx, window - 1, 0, ids).found();
}

js_filed_nodes js_tokq_nodes_in_range(const js_analysis_context& ctx, js_node_kind kind,
                                      position from, position to) {
  return nodes_in_range(js_ctx_kind_list(ctx, kind), from, to);
}

js_found_node js_tokq_find_node_in_range(const js_analysis_context& ctx, js_node_kind kind,
                                         position from, position to) {
  const js_filed_nodes nodes = js_tokq_nodes_in_range(ctx, kind, from, to);
  return {nodes.empty() ? nullptr : nodes.front().node};
}

i64 js_tokq_count_nodes_in_range(const js_analysis_context& ctx, js_node_kind kind, position from,
                                 position to) {
  return std::ssize(js_tokq_nodes_in_range(ctx, kind, from, to));
}

i64 js_tokq_count_nodes(const js_analysis_context& ctx, js_node_kind kind) {
  return std::ssize(js_ctx_kind_list(ctx, kind));
}

js_found_node js_tokq_node_sequence(const js_analysis_context& ctx, position from, position window,
                                    std::initializer_list<js_node_kind> kinds) {
  for (const js_filed_node& first : js_tokq_nodes_in_range(ctx, *kinds.begin(), from, TO_END)) {
    js_found_node found{first.node};
    for (const js_node_kind* kind = kinds.begin() + 1; found && kind != kinds.end(); ++kind) {
      // Each search starts again at the first node, not at the one found last, which is why the
      // kinds may come in any order and a repeated kind can be met by the same node. With a window
      // of 0 the ends are equal and nothing is found, except for a first node at 0, where the
      // computed end means the end of the text.
      found = js_tokq_find_node_in_range(ctx, *kind, first.start, first.start + window);
    }
    if (found) return found;
  }
  return {};
}

js_found_node js_tokq_find_node_by_length(const js_analysis_context& ctx, js_node_kind kind,
                                          position from, position min, position max) {
  return find_by_length(js_ctx_kind_list(ctx, kind), from, min, max);
}

js_found_node js_tokq_find_text_by_length(const js_analysis_context& ctx, position from,
                                          position min, position max) {
  // A `from` that is "not found" is not raised to 0 and still finds nothing.
  return find_by_length(js_ctx_text_list(ctx), from < 0 ? position(0) : from, min, max);
}

i64 js_tokq_count_texts_by_length(const js_analysis_context& ctx, position from, position min,
                                  position max) {
  // Here a negative `from` is passed on as it is, so the count is 0 where the search above would
  // begin at 0.
  const js_filed_nodes texts = nodes_in_range(js_ctx_text_list(ctx), from, TO_END);
  return std::count_if(texts.begin(), texts.end(),
                       [&](js_filed_node filed) { return span_fits(*filed.node, min, max); });
}
