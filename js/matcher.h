// The path matcher finds a shape in the syntax tree. A path is a list of node kinds and set-1
// keywords, which must turn up in that order while a node and its subtree are visited, parents
// first. A keyword is met by a name or string that holds it, also by the one that has just met the
// word before it. So this finds a statement that calls eval with a string:
//
//   js_tokq_match_path(ctx, 20, 0, 5, JS_MATCH_MODE_STRICT,
//       {NODE_EXPRESSION_STATEMENT, NODE_CALL_EXPRESSION, NODE_IDENTIFIER, 672, NODE_LITERAL});
#pragma once

#include <initializer_list>

#include "js/queries.h"

enum js_match_mode : u8 {
  JS_MATCH_MODE_LENIENT,  // nodes that are not on the path may lie between those that are
  JS_MATCH_MODE_STRICT,
};

// It begins with a node kind. A later word that is neither a node kind nor a set-1 keyword is
// passed over and changes nothing.
using js_path_program = std::initializer_list<u32>;

// Tries the path from each node of its first kind, at or after `from`, and answers the node where
// it ends, which must start at most `window` bytes after that one. An attempt visits at most
// `step_limit` nodes beside the first, and recurses no deeper than that.
js_found_node js_tokq_match_path(const js_analysis_context& ctx, i64 window, position from,
                                 i16 step_limit, js_match_mode mode, js_path_program path);
