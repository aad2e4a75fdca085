/*
 * Drives the parse of a whole script and holds a few helpers for errors and semicolons. The
 * prologue comes first, then one source element after another. What parses is gathered in a list,
 * which becomes the program node once the text is done or given up. The outcome travels in the
 * state's `result`, which is reset before each statement after the prologue, and `js_parse_text`
 * weighs it against the presence of a program to choose the status.
 */
#include "js/parser.h"

#include <algorithm>

#include "js/grammar.h"

namespace {

// A page can hold thousands of tiny scripts, so the pool's blocks are sized by the text.
u32 pool_block_size(text_span script) {
  constexpr i64 TREE_BYTES_PER_TEXT_BYTE = 8;
  // A script of 10 bytes asks for 80 and gets 256. The clamp comes before the cast, so a long text
  // cannot overflow the u32.
  return static_cast<u32>(std::clamp<i64>(TREE_BYTES_PER_TEXT_BYTE * script.len, 256, 64 * KIB));
}

bool is_reserved_word(const js_token& token) {
  return token.symbol == SYM_RESERVED || token.symbol == SYM_LET;
}

js_error_id unexpected_error_id(const js_token& token) {
  switch (token.kind) {
    case TOK_EOF: return JS_ERR_UNEXPECTED_END;
    case TOK_IDENTIFIER: return JS_ERR_UNEXPECTED_IDENTIFIER;
    case TOK_NUMERIC: return JS_ERR_UNEXPECTED_NUMBER;
    case TOK_STRING: return JS_ERR_UNEXPECTED_STRING;
    default: return JS_ERR_UNEXPECTED_TOKEN;
  }
}

// Nothing is rewound after a failure: the next attempt starts at the lookahead that it left.
void parse_top_level(js_parser_state& parser, js_node_list& statements) {
  // A failure in the prologue ends the parse at once; the tolerated errors count from the loop
  // below.
  if (!js_parse_prologue(parser, statements)) return;
  i32 failures = 0;
  while (js_parse_has_more(parser)) {
    // Without this reset an earlier, tolerated failure would still be the result after later
    // statements had parsed.
    parser.result = JS_RC_OK;
    if (js_parse_ahead(parser).kind == TOK_EOF) return;
    if (js_parse_into(statements, parser, js_parse_source_element)) continue;
    // The 21st failure gives up. So does one at the nesting limit, because a failing rule does not
    // restore `nesting` and the statements behind it would start at the limit.
    if (++failures > JS_TOLERATED_ERRORS || parser.nesting >= JS_NESTING_LIMIT) return;
  }
}

void parse_program(js_parser_state& parser) {
  if (!js_parse_skip_blanks(parser) || !js_parse_check(parser, js_lex_peek(parser.lexer))) return;
  const i32 start = parser.lexer.offset;
  js_node_list statements;
  parse_top_level(parser, statements);
  // `program` stays null here, and that is how `js_parse_text` tells a syntax error that lost
  // everything from one that lost a part.
  if (statements.count == 0) return;

  parser.program = js_node_create<js_collection>(parser, NODE_PROGRAM, start);
  if (!parser.program) return;
  parser.program->items = statements;
  js_parse_finish(parser, parser.program);
}

}  // namespace

// `context` points at the label table inside this same object, so a member-wise copy would go on
// using the table of the original.
js_parser_state::js_parser_state(const host_context& host_services, text_span script)
    : host(host_services),
      text(script),
      pool(host, pool_block_size(script), pool_block_size(script), host_pool_alloc_alt),
      lexer{script},
      top_level_labels(host),
      context{&top_level_labels} {}

status js_parse_text(js_parser_state& parser) {
  if (parser.text.empty()) return STATUS_BAD_ARGUMENT;
  parse_program(parser);
  if (parser.result == JS_RC_OK) return STATUS_OK;
  // The last statement failed but an earlier one is in the tree. Any other failure is reported
  // even when there is a program.
  if (parser.result == JS_RC_SYNTAX && parser.program) return STATUS_OK;
  return JS_RC_ANALYSIS_FAILED;
}

// Returns a null pointer constant, so that a rule of any pointer type can return the call itself.
std::nullptr_t js_parse_error_unexpected(js_parser_state& parser, const js_token& token) {
  return js_parse_fail(parser,
                       js_lex_record_error(parser.lexer, unexpected_error_id(token), token.start));
}

js_node* js_parse_unexpected(js_parser_state& parser) {
  // Taken as a copy, since the advance moves the lookahead on and the error must name the token
  // that was passed.
  const js_token token = js_parse_ahead(parser);
  if (!js_parse_advance(parser)) return nullptr;
  // A reserved word yields the shared empty node instead of a failure, so the caller carries on
  // behind it.
  return is_reserved_word(token) ? &parser.none : js_parse_error_unexpected(parser, token);
}

bool js_parse_semicolon(js_parser_state& parser) {
  const js_token& ahead = js_parse_ahead(parser);
  // Asked before the semicolon: in "a", line break, ";" the semicolon stays unread and is left to
  // the next statement.
  if (ahead.after_line_break) return true;
  if (ahead.symbol == SYM_SEMICOLON) return js_parse_advance(parser);
  // Going beyond ECMAScript's semicolon insertion, a reserved word on the same line also ends the
  // statement.
  if (ahead.symbol == SYM_CLOSE_BRACE || ahead.kind == TOK_EOF || is_reserved_word(ahead)) {
    return true;
  }
  js_parse_error_unexpected(parser, ahead);
  return false;
}

bool js_parse_prologue(js_parser_state& parser, js_node_list& statements) {
  while (js_parse_ahead(parser).kind == TOK_STRING) {
    if (!js_parse_into(statements, parser, js_parse_source_element)) return false;
    // A statement such as "a" + b starts with a string but is no directive. It is already in the
    // list, so leaving the loop loses nothing.
    const auto* statement = js_node_payload<js_expression_statement>(statements.last);
    if (statement && statement->expression->kind != NODE_LITERAL) break;
  }
  return true;
}
