// A tolerant parser for ECMAScript 5. A top-level statement that does not parse is dropped and
// parsing goes on behind it, so that a damaged script still gives a tree.
//
//   js_parser_state parser(host, script);
//   if (js_parse_text(parser) != STATUS_OK || !parser.program) return;
//   for (const js_node& statement : parser.program->items) ...
//
// Time and memory are linear in the text, and the depth of recursion is bounded.
#pragma once

#include "base.h"
#include "host/memory.h"
#include "js/lexer.h"
#include "js/tree.h"
#include "keywords/name_table.h"
#include "text/span.h"

// How deep block statements and assignment expressions may lie inside each other.
inline constexpr i32 JS_NESTING_LIMIT = 48;
// The same for statements, function bodies, operands and `new`. It bounds the stack.
inline constexpr i32 JS_DEPTH_LIMIT = 200;
// How many top-level statements may fail before the rest of the text is given up.
inline constexpr i32 JS_TOLERATED_ERRORS = 20;

// What encloses the current statement, up to the nearest function body.
struct js_statement_context {
  name_table* labels = nullptr;
  bool in_function = false;
  bool in_iteration = false;
  bool in_switch = false;
};

// One text and its tree. Making it allocates nothing, and the tree goes with it.
struct js_parser_state {
  // The script is not copied. It must outlive the state and be shorter than 2 GiB.
  js_parser_state(const host_context& host_services, text_span script);

  const host_context& host;
  const text_span text;
  memory_pool pool;
  js_collection* program = nullptr;  // null unless a statement was parsed
  js_rc result = JS_RC_OK;           // of the last top-level statement that was tried

  // The rest is the grammar's. A rule that fails restores only `depth` and `context.labels`, so
  // the statements after a damaged one are parsed in the context of the damage.
  js_lexer lexer;
  name_table top_level_labels;
  js_statement_context context;
  bool allow_in = true;  // whether `in` is a binary operator
  i32 nesting = 0;
  i32 depth = 0;
  js_node none;  // every NODE_NONE node of the tree
};

// STATUS_OK, also for a text without statements, or JS_RC_ANALYSIS_FAILED when no statement could
// be parsed or memory ran out. An empty text is STATUS_BAD_ARGUMENT. Call it once for each state.
status js_parse_text(js_parser_state& parser);
