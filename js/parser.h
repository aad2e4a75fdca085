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
#include "js/tree.h"
#include "text/span.h"

// One text and its tree. Making it allocates nothing, and the tree goes with it.
struct js_parser_state {
  // The script is not copied. It must outlive the state and be shorter than 2 GiB.
  js_parser_state(const host_context& host_services, text_span script);

  const host_context& host;
  const text_span text;
  memory_pool pool;
  js_collection* program = nullptr;  // null unless a statement was parsed
};

// STATUS_OK, also for a text without statements, or JS_RC_ANALYSIS_FAILED when no statement could
// be parsed or memory ran out. An empty text is STATUS_BAD_ARGUMENT. Call it once for each state.
status js_parse_text(js_parser_state& parser);
