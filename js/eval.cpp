/*
 * Evaluates an expression from the bottom up and keeps each value in the node that produced it.
 * js_eval_checked limits the depth and enters js_eval_string_expr, which hands a node without a
 * value to eval_by_kind; members, calls and built-in functions come back to js_eval_string_expr
 * for their operands. Joined and decoded strings are built in the parser's pool, while names and
 * literals lend their own text. A failure passes straight up.
 */
#include "js/eval.h"

#include <algorithm>

#include "text/scanners.h"

namespace {

// It bounds the recursion, and how often a chain of members copies its prefix.
constexpr i32 MAX_DEPTH = 200;
constexpr u32 ASCII_END = 128;

// On success the node's `aux` is its value.
status js_eval_string_expr(memory_pool& pool, i32 depth, js_node& node);

status set_string(js_eval_result& result, text_span string) {
  result.type = JS_EVAL_STRING;
  result.string = string;
  return STATUS_OK;
}

// ---- The built-in functions

// What unescape writes for a decoded value.
char js_eval_char_map(u32 value) {
  // The order matters: a tab must become a space before the other control characters turn into
  // NUL. `%41` decodes to 65 and comes out as `a`, and `%u0141` decodes to 321 and comes out as a
  // space.
  if (value == '\t' || value >= ASCII_END - 1) return ' ';
  if (value == '\n' || value == '\r') return '\n';
  return value < ' ' ? '\0' : static_cast<char>(char_to_lower(value));
}

// The digits of the escape that the text starts with; empty when it starts with none.
text_span escape_digits(text_span text) {
  if (text[0] != '%') return {};
  if (text[1] == 'u') return text.covers(2, 4) ? text.sub(2, 4) : text_span();
  return text.covers(1, 2) ? text.sub(1, 2) : text_span();
}

status js_eval_unescape(memory_pool& pool, i32 depth, const js_node_list& arguments,
                        js_eval_result& result) {
  // Any other number of arguments leaves the type at JS_EVAL_NOTHING and still succeeds, so the
  // node keeps that as its value.
  if (arguments.count != 1) return STATUS_OK;
  // The call took one level and this takes the second. With a depth of 1 at the call, an argument
  // without a value is tried at -1 and is too deep; with 2 it is tried at 0.
  if (const status error = js_eval_string_expr(pool, depth - 1, *arguments.first); failed(error)) {
    return error;
  }
  const text_span text = arguments.first->aux->string;
  if (text.empty()) return STATUS_OK;

  // Each round consumes at least one byte and writes exactly one, so the input's length is enough.
  char* bytes = pool.array<char>(text.len);
  if (!bytes) return STATUS_NO_MEMORY;
  i64 length = 0;
  for (i64 at = 0; at < text.len;) {
    const text_span digits = escape_digits(text.from(at));
    if (digits.empty()) {
      bytes[length++] = text.data[at++];
    } else {
      bytes[length++] = js_eval_char_map(text_parse_number(digits, 16));
      // The digits are a view into the text, so their offset gives the next position: in `%41b`
      // they start at 1 and the scan goes on at 3.
      at = text.offset_of(digits) + digits.len;
    }
  }
  return set_string(result, {bytes, length});
}

status js_eval_fromcharcode(memory_pool& pool, i32 depth, const js_node_list& arguments,
                            js_eval_result& result) {
  if (arguments.count == 0) return STATUS_NOTHING_TO_DO;
  char* bytes = pool.array<char>(arguments.count);
  if (!bytes) return STATUS_NO_MEMORY;
  i64 length = 0;
  for (js_node& argument : arguments) {
    if (const status error = js_eval_string_expr(pool, depth - 1, argument); failed(error)) {
      return error;
    }
    const u32 code = text_parse_number(argument.aux->string, 10);
    // Every argument yields one byte: 72 and 300 give `H` and a space. Letters keep their case
    // here, unlike in unescape.
    const bool is_ascii = argument.aux->type == JS_EVAL_STRING && code < ASCII_END;
    bytes[length++] = is_ascii ? static_cast<char>(code) : ' ';
  }
  return set_string(result, {bytes, length});
}

struct js_builtin_row {
  text_span name;
  status (*handler)(memory_pool& pool, i32 depth, const js_node_list& arguments,
                    js_eval_result& result);
};

constexpr js_builtin_row BUILTINS[] = {
    {"string.fromcharcode", js_eval_fromcharcode},
    {"unescape", js_eval_unescape},
};

// ---- Expressions

status eval_call(memory_pool& pool, i32 depth, const js_call& call, js_eval_result& result) {
  if (const status error = js_eval_string_expr(pool, depth, *call.callee); failed(error)) {
    return error;
  }
  for (const js_builtin_row& builtin : BUILTINS) {
    if (builtin.name != call.callee->aux->string) continue;
    // A callee whose value was known already has not tested the depth.
    return depth < 0 ? JS_EVAL_TOO_DEEP : builtin.handler(pool, depth, call.arguments, result);
  }
  return JS_EVAL_UNSUPPORTED;
}

status eval_member(memory_pool& pool, i32 depth, const js_member& member, js_eval_result& result) {
  for (js_node* operand : {member.object, member.property}) {
    if (const status error = js_eval_string_expr(pool, depth, *operand); failed(error)) {
      return error;
    }
    if (operand->aux->type != JS_EVAL_STRING) return JS_EVAL_UNSUPPORTED;
  }
  const text_span object = member.object->aux->string;
  const text_span property = member.property->aux->string;
  const i64 length = object.len + 1 + property.len;
  char* bytes = pool.array<char>(length);
  if (!bytes) return STATUS_NO_MEMORY;
  char* dot = std::copy_n(object.data, object.len, bytes);
  *dot = '.';
  std::copy_n(property.data, property.len, dot + 1);
  return set_string(result, {bytes, length});
}

// `depth` is what is left for the node's operands.
status eval_by_kind(memory_pool& pool, i32 depth, const js_node& node, js_eval_result& result) {
  if (const auto* text = js_node_payload<js_text_node>(&node)) {
    return set_string(result, text->text);
  }
  if (const auto* member = js_node_payload<js_member>(&node)) {
    return eval_member(pool, depth, *member, result);
  }
  // A `new` expression has a js_call payload too, so the kind itself is tested.
  if (node.kind == NODE_CALL_EXPRESSION) {
    return eval_call(pool, depth, *js_node_payload<js_call>(&node), result);
  }
  return JS_EVAL_UNSUPPORTED;
}

status js_eval_string_expr(memory_pool& pool, i32 depth, js_node& node) {
  if (node.aux) return STATUS_OK;
  if (depth < 0) return JS_EVAL_TOO_DEEP;
  js_eval_result result{.node = &node};
  // A failure leaves `aux` null, so a later call with more depth can try the node again.
  if (const status error = eval_by_kind(pool, depth - 1, node, result); failed(error)) return error;
  node.aux = pool.make<js_eval_result>(result);
  return node.aux ? STATUS_OK : STATUS_NO_MEMORY;
}

}  // namespace

status js_eval_checked(js_parser_state& parser, i32 depth, js_node& node,
                       const js_eval_result*& out) {
  if (depth <= 0) return STATUS_BAD_ARGUMENT;
  const status result = js_eval_string_expr(parser.pool, std::min(depth, MAX_DEPTH), node);
  if (result == STATUS_OK) out = node.aux;
  return result;
}
