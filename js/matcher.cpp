#include "js/matcher.h"

#include "js/children.h"

namespace {

// A node kind or a set-1 keyword. Any other word of a path is passed over and leaves the
// expectation as it was.
bool is_path_word(u32 word) {
  return between(word, 1, KEYWORD_SET_1_SLOTS - 1) || (word > NODE_NONE && word < NODE_KIND_END);
}

// One attempt, from one start node.
struct js_match_state {
  const u32* next_word;
  const u32* const path_end;
  const js_match_mode mode;
  i32 steps_left;
  u32 expected;  // a node kind or a keyword
  const js_node* matched_node = nullptr;
};

// Reads the word after the one that the node has met, and tells whether there was none, so that
// the node completes the path.
bool completes_path(const js_node& node, js_match_state& match) {
  if (match.next_word == match.path_end) {
    match.matched_node = &node;
    return true;
  }
  const u32 word = *match.next_word++;
  if (is_path_word(word)) match.expected = word;
  return false;
}

// Whether the attempt goes on after this node and its subtree.
bool js_match_node(const js_node& node, js_match_state& match) {
  if (match.steps_left-- < 0) return false;

  if (node.kind == match.expected) {
    if (completes_path(node, match)) return false;
  } else if (match.mode == JS_MATCH_MODE_STRICT) {
    return false;
  }

  if (const js_text_node* text = js_node_payload<js_text_node>(&node)) {
    return text->keyword_id != match.expected || !completes_path(node, match);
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
    js_match_state match{path.begin() + 1, path.end(), mode, step_limit, start_kind};
    js_match_node(*first.node, match);
    const js_found_node found{match.matched_node};
    if (found.start() - first.start <= window) return found;
  }
  return {};
}
