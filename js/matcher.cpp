#include "js/matcher.h"

#include "js/children.h"

namespace {

// One attempt, from one start node.
struct js_match_state {
  const u32* expected;
  const u32* const path_end;
  const js_match_mode mode;
  i32 steps_left;
  const js_node* matched_node = nullptr;
};

// Moves past the word that the node has met, and tells whether that completes the path.
bool completes_path(const js_node& node, js_match_state& match) {
  if (++match.expected != match.path_end) return false;
  match.matched_node = &node;
  return true;
}

// Whether the attempt goes on after this node and its subtree.
bool js_match_node(const js_node& node, js_match_state& match) {
  if (match.steps_left-- < 0) return false;

  if (node.kind == *match.expected) {
    if (completes_path(node, match)) return false;
  } else if (match.mode == JS_MATCH_MODE_STRICT) {
    return false;
  }

  if (const js_text_node* text = js_node_payload<js_text_node>(&node)) {
    return text->keyword_id != *match.expected || !completes_path(node, match);
  }
  return js_for_each_child(node, [&match](const js_node& child) {
    return child.kind == NODE_NONE || js_match_node(child, match);
  });
}

}  // namespace

js_found_node js_tokq_match_path(const js_analysis_context& ctx, i64 window, position from,
                                 i16 step_limit, js_match_mode mode, js_path_program path) {
  const auto start_kind = static_cast<js_node_kind>(*path.begin());
  for (const js_filed_node& first : js_tokq_nodes_in_range(ctx, start_kind, from, TO_END)) {
    js_match_state match{path.begin(), path.end(), mode, step_limit};
    js_match_node(*first.node, match);
    const js_found_node found{match.matched_node};
    if (found.start() - first.start <= window) return found;
  }
  return {};
}
