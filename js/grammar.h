// The steps that the grammar rules share, and the rules that call each other across parser.cpp,
// expressions.cpp and statements.cpp. Everyone else includes js/parser.h.
//
// A rule answers its node, with the lookahead on the token after the construct. A rule or step that
// fails answers null or false and leaves the reason in `parser.result`; what it consumed stays
// consumed.
//
// A reserved word is never an error. It passes for whatever token was expected, and in the place of
// an operand or a name it gives a NODE_NONE node.
#pragma once

#include <cstddef>

#include "js/parser.h"

// ---- Failures

inline std::nullptr_t js_parse_fail(js_parser_state& parser, js_rc reason) {
  parser.result = reason;
  return nullptr;
}

// Records a syntax error at the end of the last consumed token.
inline std::nullptr_t js_parse_error(js_parser_state& parser, js_error_id id) {
  return js_parse_fail(parser, js_lex_record_error(parser.lexer, id, parser.lexer.offset));
}

// Records the token as unexpected, whatever it is.
std::nullptr_t js_parse_error_unexpected(js_parser_state& parser, const js_token& token);

// Whether a step of the lexer succeeded.
inline bool js_parse_check(js_parser_state& parser, js_rc result) {
  if (result != JS_RC_OK) parser.result = result;
  return result == JS_RC_OK;
}

// Counts one level of recursion for as long as it lives. It is false beyond the limit.
class js_depth_guard {
 public:
  explicit js_depth_guard(js_parser_state& parser) : depth_(++parser.depth) {}
  js_depth_guard(const js_depth_guard&) = delete;
  js_depth_guard& operator=(const js_depth_guard&) = delete;
  ~js_depth_guard() { --depth_; }

  explicit operator bool() const { return depth_ <= JS_DEPTH_LIMIT; }

 private:
  i32& depth_;
};

// ---- Tokens

inline const js_token& js_parse_ahead(const js_parser_state& parser) {
  return parser.lexer.lookahead;
}

inline bool js_parse_at(const js_parser_state& parser, js_symbol symbol) {
  return js_parse_ahead(parser).symbol == symbol;
}

inline text_span js_parse_text_ahead(const js_parser_state& parser) {
  return js_lex_token_text(parser.lexer, js_parse_ahead(parser));
}

// Whether any byte, if only a blank, follows the last consumed token.
inline bool js_parse_has_more(const js_parser_state& parser) {
  return parser.lexer.offset < parser.text.len;
}

inline bool js_parse_advance(js_parser_state& parser) {
  return js_parse_check(parser, js_lex_advance(parser.lexer));
}

inline bool js_parse_skip_blanks(js_parser_state& parser) {
  return js_parse_check(parser, js_lex_skip_blanks(parser.lexer));
}

// Consumes a token that the grammar has no use for here. Only a reserved word gives a node.
js_node* js_parse_unexpected(js_parser_state& parser);

// Consumes the lookahead, and fails if it was not the symbol.
inline bool js_parse_expect(js_parser_state& parser, js_symbol symbol) {
  return js_parse_at(parser, symbol) ? js_parse_advance(parser)
                                     : js_parse_unexpected(parser) != nullptr;
}

// Ends a statement at a ";", a line break, a "}" or the end of the text.
bool js_parse_semicolon(js_parser_state& parser);

// ---- Nodes

template <class Node>
Node* js_node_create(js_parser_state& parser, js_node_kind kind, i32 start) {
  Node* node = parser.pool.make<Node>();
  if (!node) return js_parse_fail(parser, JS_RC_NODE_NO_MEMORY);
  node->kind = kind;
  node->start = start;
  return node;
}

// A node that starts at the lookahead.
template <class Node>
Node* js_node_create(js_parser_state& parser, js_node_kind kind) {
  return js_node_create<Node>(parser, kind, js_parse_ahead(parser).start);
}

// Ends the node's span with the last consumed token.
inline js_node* js_parse_finish(const js_parser_state& parser, js_node* node) {
  node->end = parser.lexer.offset;
  return node;
}

// Runs a rule and keeps its node in a parent's field or list.
inline bool js_parse_into(js_node*& field, js_parser_state& parser,
                          js_node* (&rule)(js_parser_state&)) {
  field = rule(parser);
  return field != nullptr;
}

inline bool js_parse_into(js_node_list& list, js_parser_state& parser,
                          js_node* (&rule)(js_parser_state&)) {
  js_node* node = rule(parser);
  if (node) js_node_list_append(list, *node);
  return node != nullptr;
}

constexpr bool js_node_is_assign_target(const js_node& node) {
  return node.kind == NODE_IDENTIFIER || node.kind == NODE_MEMBER_EXPRESSION;
}

// ---- Rules

// The statements that begin with a string, up to the first that is more than a literal.
bool js_parse_prologue(js_parser_state& parser, js_node_list& statements);

js_node* js_parse_expression(js_parser_state& parser);
js_node* js_parse_assignment(js_parser_state& parser);
// An expression in parentheses, which belong to no node.
js_node* js_parse_group(js_parser_state& parser);
// The name of a function, parameter, variable or label.
js_node* js_parse_identifier(js_parser_state& parser);
js_node* js_parse_function_declaration(js_parser_state& parser);

// A statement or a `let` or `const` declaration.
js_node* js_parse_source_element(js_parser_state& parser);
// Source elements up to a "}" or the end of the text, neither of which is consumed.
bool js_parse_statements_until_brace(js_parser_state& parser, js_node_list& statements);
