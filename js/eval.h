// Folds a string expression of a syntax tree into its value without running anything. A name or
// literal stands for its own text, `a.b` and `a[b]` for the text "a.b", and a call of
// String.fromCharCode or unescape for the string that it would build. No stage of a scan uses it.
//
// Walk the tree first: only then are names in lower case and strings without their quotes.
//
//   const js_eval_result* value = nullptr;
//   if (js_eval_checked(parser, 20, node, value) == STATUS_OK) use(value->string);
#pragma once

#include "js/parser.h"

inline constexpr status JS_EVAL_UNSUPPORTED = 30;
inline constexpr status JS_EVAL_TOO_DEEP = 31;

enum js_eval_type : u32 {
  JS_EVAL_NOTHING = 0,  // a built-in function made nothing of its arguments
  JS_EVAL_STRING = 2,
};

// It lives in the parser's pool, and its node keeps it for later calls.
struct js_eval_result {
  js_eval_type type = JS_EVAL_NOTHING;
  text_span string{};
  const js_node* node = nullptr;
};

// `depth` is how many levels of operands may lie below the node, where the arguments of a call
// count as two. It must be positive, and more than 200 acts as 200. Only success sets `out`.
[[nodiscard]] status js_eval_checked(js_parser_state& parser, i32 depth, js_node& node,
                                     const js_eval_result*& out);
