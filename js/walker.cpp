/*
 * Flattens a syntax tree and files its nodes into lists by kind, sorted by start offset, with one
 * more list for longer texts. js_walk_program lists the nodes bottom-up, then narrows each text
 * and looks it up, which fills the keyword hits and histograms, and last files the nodes. The
 * histograms count the narrowed texts, so the lookup has to come first. Filed entries point at
 * nodes in the parser's pool, so the context must not be used after that pool is gone.
 */
#include "js/walker.h"

#include <algorithm>
#include <numeric>

#include "js/children.h"

namespace {

constexpr i64 MIN_TEXT_SPAN = 3;
constexpr i64 LOWERCASE_LENGTH = 32;

using node_vector = host_vector<js_node*>;

// ---- The order of the walk

// Other nodes do without a child that is a reserved word.
bool needs_every_child(const js_node& node) {
  // A loop part that was left out or a missing function name is null, not NODE_NONE, so `for (;;)`
  // passes.
  return js_node_payload<js_for>(&node) || js_node_payload<js_for_in>(&node) ||
         js_node_payload<js_while>(&node) || js_node_payload<js_function>(&node);
}

// Lists the nodes in source order, each after its children. That is the reverse of the order in
// which a stack hands them out.
status list_bottom_up(js_node& root, node_vector& nodes, const host_context& host) {
  node_vector pending(host);
  if (!pending.push_back(&root)) return STATUS_NO_MEMORY;
  while (!pending.empty()) {
    js_node& node = *pending.back();
    pending.pop_back();
    if (!nodes.push_back(&node)) return STATUS_NO_MEMORY;

    status result = STATUS_OK;
    js_for_each_child(node, [&](js_node& child) {
      if (child.kind == NODE_NONE) {
        if (needs_every_child(node)) result = JS_RC_ANALYSIS_FAILED;
      } else if (!pending.push_back(&child)) {
        result = STATUS_NO_MEMORY;
      }
      return result == STATUS_OK;
    });
    if (result != STATUS_OK) return result;
  }
  std::reverse(nodes.begin(), nodes.end());
  return STATUS_OK;
}

// ---- Identifiers and literals

bool is_quoted(text_span text) { return text[0].is_quote() && text[0] == text.back(); }

// The loader leaves no upper case, so in a scan nothing is copied here.
[[nodiscard]] bool lowercase_head(text_span& text, memory_pool& pool) {
  const text_span head = text.first(LOWERCASE_LENGTH);
  if (std::none_of(head.begin(), head.end(), [](u8 byte) { return char_is(byte, CC_UPPER); })) {
    return true;
  }
  // The whole text is copied though only its head changes, since a span must be one run of bytes.
  char* copy = pool.array<char>(text.len);
  if (!copy) return false;
  char* rest = std::transform(head.begin(), head.end(), copy, char_to_lower);
  std::copy(head.end(), text.end(), rest);
  text.data = copy;
  return true;
}

// False when memory runs out.
[[nodiscard]] bool look_up_text(js_text_node& node, js_analysis_context& ctx, memory_pool& pool) {
  // An empty string keeps its two quotes, so no text shrinks to nothing. A quoted abc of five
  // bytes becomes the slice from 1 to 4.
  if (node.kind == NODE_LITERAL && node.text.len > 2 && is_quoted(node.text)) {
    node.text = node.text.slice(1, node.text.len - 1);
  }
  if (node.text.len < KEYWORD_SET_1_MIN_LENGTH) return true;
  if (!lowercase_head(node.text, pool)) return false;

  node.keyword_id = kwdict_lookup(ctx.dictionary, node.text);
  return node.keyword_id == 0 || ctx.hits.push_back({node.keyword_id, node.start});
}

// This measures the span, not the text. A literal ends on its last byte, so a quoted ab has a span
// of 3 and gets in, though its narrowed text has 2 bytes.
bool belongs_in_text_list(const js_node& node) {
  return js_node_payload<js_text_node>(&node) && node.end - node.start >= MIN_TEXT_SPAN;
}

void add_to_histogram(const js_text_node& node, js_analysis_context& ctx) {
  js_text_histogram& histogram =
      node.kind == NODE_IDENTIFIER ? ctx.identifier_histogram : ctx.literal_histogram;
  for (const u8 byte : node.text) ++histogram[byte % histogram.size()];
}

// ---- The lists

template <class Visitor>
void for_each_list_of(const js_node& node, Visitor visit) {
  visit(js_node_kind_index(node.kind));
  if (belongs_in_text_list(node)) visit(js_analysis_context::TEXT_LIST);
}

// Nodes with the same start stay in walk order, a child before its parent. Without that tie-break
// std::sort, which is not stable, could order them either way.
void sort_by_start(js_filed_node* begin, js_filed_node* end) {
  const auto precedes = [](const js_filed_node& a, const js_filed_node& b) {
    return a.start != b.start ? a.start < b.start : a.order < b.order;
  };
  // The longest lists, those of the leaves, are in order already.
  if (!std::is_sorted(begin, end, precedes)) std::sort(begin, end, precedes);
}

status file_nodes(const node_vector& nodes, js_analysis_context& ctx) {
  decltype(ctx.list_starts) cursors{};
  // Each count goes one slot up, so that the sums become start offsets: lists of 2, 0 and 3 nodes
  // give 0, 2, 2, 5.
  for (const js_node* node : nodes) for_each_list_of(*node, [&](i64 list) { ++cursors[list + 1]; });
  std::partial_sum(cursors.begin(), cursors.end(), cursors.begin());

  ctx.filed = host_array<js_filed_node>(ctx.host, cursors.back());
  if (!ctx.filed) return STATUS_NO_MEMORY;
  ctx.list_starts = cursors;

  i32 order = 0;
  for (const js_node* node : nodes) {
    const js_filed_node entry{node, node->start, order++};
    for_each_list_of(*node, [&](i64 list) { ctx.filed[cursors[list]++] = entry; });
  }
  // Filing has moved each cursor from the start of its list to its end, so the two arrays now
  // bound the list.
  for (i64 list = 0; list < js_analysis_context::LIST_COUNT; ++list) {
    sort_by_start(ctx.filed.begin() + ctx.list_starts[list], ctx.filed.begin() + cursors[list]);
  }
  return STATUS_OK;
}

}  // namespace

status js_walk_program(js_parser_state& parser, js_analysis_context& ctx) {
  if (!parser.program) return JS_RC_ANALYSIS_FAILED;
  node_vector nodes(ctx.host);
  // Compare with STATUS_OK here, since `failed` is false for JS_RC_ANALYSIS_FAILED.
  if (const status result = list_bottom_up(*parser.program, nodes, ctx.host); result != STATUS_OK) {
    return result;
  }

  for (js_node* node : nodes) {
    js_text_node* text = js_node_payload<js_text_node>(node);
    if (!text) continue;
    if (!look_up_text(*text, ctx, parser.pool)) return STATUS_NO_MEMORY;
    if (belongs_in_text_list(*text)) add_to_histogram(*text, ctx);
  }
  std::sort(ctx.hits.begin(), ctx.hits.end());
  return file_nodes(nodes, ctx);
}
