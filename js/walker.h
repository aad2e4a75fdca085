// The walk that indexes a syntax tree. It uses no recursion, since a tree can be as deep as its
// text is long.
//
// It also brings the texts in the tree into the form that rules compare: a string loses its quotes,
// the first 32 bytes of a text are in lower case, and a text that is a keyword gets that id. Texts
// of one or two bytes stay as they are, and the script itself is never written to.
#pragma once

#include "js/context.h"
#include "js/parser.h"

// Fills an empty context. It answers JS_RC_ANALYSIS_FAILED when the parser built no program, or
// when a reserved word stands for a function's name or in the head of a loop.
[[nodiscard]] status js_walk_program(js_parser_state& parser, js_analysis_context& ctx);
