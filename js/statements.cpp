// The grammar of statements and declarations.

#include <utility>

#include "js/grammar.h"

namespace {

// Declared ahead because loops, branches, labels and switch clauses contain statements, while the
// dispatcher that parses them stands at the end and calls all of these.
js_node* parse_statement(js_parser_state& parser);

// Consumes the token that introduces a construct, as the start of its node.
template <class Node>
Node* open_node(js_parser_state& parser, js_node_kind kind) {
  // A null answer covers both a node that could not be made and a token that could not be
  // consumed, so callers test one pointer.
  Node* node = js_node_create<Node>(parser, kind);
  return node && js_parse_advance(parser) ? node : nullptr;
}

// The semicolon is taken before the node is finished, so that the statement's span can include it.
js_node* finish_with_semicolon(js_parser_state& parser, js_node* statement) {
  return js_parse_semicolon(parser) ? js_parse_finish(parser, statement) : nullptr;
}

// ---- Blocks

js_node* parse_block(js_parser_state& parser) {
  // Used directly for the bodies of try, catch and finally, where braces are required and a single
  // statement will not do.
  auto* block = js_node_create<js_collection>(parser, NODE_BLOCK_STATEMENT);
  if (!block || !js_parse_expect(parser, SYM_OPEN_BRACE) ||
      !js_parse_statements_until_brace(parser, block->items) ||
      !js_parse_expect(parser, SYM_CLOSE_BRACE)) {
    return nullptr;
  }
  return js_parse_finish(parser, block);
}

js_node* parse_block_statement(js_parser_state& parser) {
  // Counts blocks that stand as statements. The bodies of try, catch and finally call parse_block
  // directly and do not add to this count. Going over the limit is reported as a syntax failure,
  // like the depth limit in parse_statement.
  if (++parser.nesting > JS_NESTING_LIMIT) return js_parse_fail(parser, JS_RC_SYNTAX);
  js_node* block = parse_block(parser);
  --parser.nesting;
  return block;
}

// ---- Declarations

js_node* parse_declarator(js_parser_state& parser, bool needs_value) {
  auto* declarator = js_node_create<js_declarator>(parser, NODE_VARIABLE_DECLARATOR);
  if (!declarator || !js_parse_into(declarator->id, parser, js_parse_identifier)) return nullptr;
  // With needs_value, a missing "=" is an error: "const a;" fails here, while "var a;" passes and
  // leaves init unset. The value is parsed as an assignment and not as a full expression, so in
  // "var a = 1, b = 2" the comma starts a second declarator.
  if (needs_value || js_parse_at(parser, SYM_ASSIGN)) {
    if (!js_parse_expect(parser, SYM_ASSIGN) ||
        !js_parse_into(declarator->init, parser, js_parse_assignment)) {
      return nullptr;
    }
  }
  return js_parse_finish(parser, declarator);
}

// The keyword and its declarators. The span is left open.
js_declaration* parse_declarator_list(js_parser_state& parser) {
  // The text and the kind of the keyword are read first, because open_node consumes that token.
  const text_span keyword = js_parse_text_ahead(parser);
  const bool is_const = js_parse_at(parser, SYM_CONST);
  auto* declaration = open_node<js_declaration>(parser, NODE_VARIABLE_DECLARATION);
  if (!declaration) return nullptr;
  declaration->keyword = keyword;
  do {
    js_node* declarator = parse_declarator(parser, is_const);
    if (!declarator) return nullptr;
    js_node_list_append(declaration->declarations, *declarator);
    if (!js_parse_at(parser, SYM_COMMA)) break;
    if (!js_parse_advance(parser)) return nullptr;
  } while (js_parse_has_more(parser));
  return declaration;
}

js_node* parse_declaration(js_parser_state& parser) {
  js_node* declaration = parse_declarator_list(parser);
  return declaration ? finish_with_semicolon(parser, declaration) : nullptr;
}

// ---- Simple statements

js_node* parse_empty_statement(js_parser_state& parser) {
  auto* statement = open_node<js_node>(parser, NODE_EMPTY_STATEMENT);
  return statement ? js_parse_finish(parser, statement) : nullptr;
}

js_node* parse_debugger(js_parser_state& parser) {
  auto* statement = open_node<js_node>(parser, NODE_DEBUGGER_STATEMENT);
  return statement ? finish_with_semicolon(parser, statement) : nullptr;
}

js_node* parse_throw(js_parser_state& parser) {
  auto* statement = open_node<js_exit>(parser, NODE_THROW_STATEMENT);
  if (!statement) return nullptr;
  // An argument is required here, so a line break cannot end the statement as it does after
  // "return".
  if (js_parse_ahead(parser).after_line_break) {
    return js_parse_error(parser, JS_ERR_NEWLINE_AFTER_THROW);
  }
  if (!js_parse_into(statement->argument, parser, js_parse_expression)) return nullptr;
  return finish_with_semicolon(parser, statement);
}

js_node* parse_return(js_parser_state& parser) {
  auto* statement = open_node<js_exit>(parser, NODE_RETURN_STATEMENT);
  if (!statement) return nullptr;
  if (!parser.context.in_function) return js_parse_error(parser, JS_ERR_ILLEGAL_RETURN);
  const js_token& ahead = js_parse_ahead(parser);
  // A line break ends the statement, so "return" followed by "x" on the next line is a bare return
  // and then a separate expression. This is worked out before the argument is parsed, since
  // parsing it moves the lookahead on. A bare return leaves the argument unset.
  const bool is_bare = ahead.after_line_break || ahead.symbol == SYM_SEMICOLON ||
                       ahead.symbol == SYM_CLOSE_BRACE || ahead.kind == TOK_EOF;
  if (!is_bare && !js_parse_into(statement->argument, parser, js_parse_expression)) return nullptr;
  return finish_with_semicolon(parser, statement);
}

// A `break` or a `continue`.
js_node* parse_jump(js_parser_state& parser, js_node_kind kind) {
  auto* jump = open_node<js_jump>(parser, kind);
  if (!jump) return nullptr;
  const js_token& ahead = js_parse_ahead(parser);
  // A name on the next line is not a label but the start of the next statement.
  if (ahead.kind == TOK_IDENTIFIER && !ahead.after_line_break) {
    // The text is copied out before the identifier is consumed, because the lookup below needs it.
    const text_span label = js_parse_text_ahead(parser);
    if (!js_parse_into(jump->label, parser, js_parse_identifier)) return nullptr;
    // The table holds the labels of the statements around this one, since parse_labeled takes each
    // out again after its body.
    if (!nametab_contains(*parser.context.labels, label)) {
      return js_parse_error(parser, JS_ERR_UNKNOWN_LABEL);
    }
  }
  if (!finish_with_semicolon(parser, jump)) return nullptr;

  // A known label is enough outside any loop, as in "a: { break a; }". Without a label, a loop
  // allows both kinds of jump, and a switch outside a loop allows only "break".
  if (jump->label || parser.context.in_iteration) return jump;
  if (kind == NODE_CONTINUE_STATEMENT) return js_parse_error(parser, JS_ERR_ILLEGAL_CONTINUE);
  return parser.context.in_switch ? jump : js_parse_error(parser, JS_ERR_ILLEGAL_BREAK);
}

// The label has already been parsed as an expression, and the colon is the next token, which the
// advance below consumes. The start is passed in so that the node covers the label too.
js_node* parse_labeled(js_parser_state& parser, js_text_node& label, i32 start) {
  auto* statement = js_node_create<js_labeled>(parser, NODE_LABELED_STATEMENT, start);
  if (!statement || !js_parse_advance(parser)) return nullptr;
  statement->label = &label;
  name_table& labels = *parser.context.labels;
  if (nametab_contains(labels, label.text)) return js_parse_error(parser, JS_ERR_DUPLICATE_LABEL);
  // The label is in the table only while its body is parsed. "a: a: x;" is therefore a duplicate,
  // while "a: x; a: y;" is not.
  if (!nametab_insert(labels, label.text, 1)) return js_parse_fail(parser, JS_RC_NO_MEMORY);
  if (!js_parse_into(statement->body, parser, parse_statement)) return nullptr;
  nametab_remove(labels, label.text);
  return js_parse_finish(parser, statement);
}

js_node* parse_expression_or_labeled(js_parser_state& parser) {
  const i32 start = parser.lexer.offset;
  // Noted before the expression is parsed, because "(a)" can also come back as an identifier, and
  // "(a): x" must not be taken for a label.
  const bool may_be_label = !js_parse_at(parser, SYM_OPEN_PAREN);
  js_node* expression = js_parse_expression(parser);
  if (!expression) return nullptr;
  if (may_be_label && expression->kind == NODE_IDENTIFIER && js_parse_at(parser, SYM_COLON)) {
    return parse_labeled(parser, static_cast<js_text_node&>(*expression), start);
  }

  auto* statement =
      js_node_create<js_expression_statement>(parser, NODE_EXPRESSION_STATEMENT, start);
  if (!statement) return nullptr;
  statement->expression = expression;
  return finish_with_semicolon(parser, statement);
}

// ---- Branches

// An `else if` chain is parsed in a loop, since real scripts have chains of any length.
js_node* parse_if(js_parser_state& parser) {
  js_node* outermost = nullptr;
  // The slot is where the next "if" goes. For "if (a) x; else if (b) y;" it first points at
  // outermost and then at the alternate of the first statement, so the chain grows without
  // recursion.
  for (js_node** slot = &outermost;;) {
    auto* statement = open_node<js_conditional>(parser, NODE_IF_STATEMENT);
    if (!statement || !js_parse_into(statement->test, parser, js_parse_group) ||
        !js_parse_into(statement->consequent, parser, parse_statement)) {
      return nullptr;
    }
    *slot = statement;
    // The alternate starts as the parser's shared empty node and not as null, so the loop at the
    // end can read its kind without a test. An "else" overwrites it.
    statement->alternate = &parser.none;
    if (!js_parse_at(parser, SYM_ELSE)) break;
    if (!js_parse_advance(parser)) return nullptr;
    slot = &statement->alternate;
    if (js_parse_at(parser, SYM_IF)) continue;
    if (!js_parse_into(*slot, parser, parse_statement)) return nullptr;
    break;
  }
  // The links are finished only after the whole chain has been read, so each of them ends where
  // the chain ends. The walk stops at the shared empty node or at the final "else" body, which are
  // not "if" statements.
  for (js_node* link = outermost; link->kind == NODE_IF_STATEMENT;
       link = static_cast<js_conditional*>(link)->alternate) {
    js_parse_finish(parser, link);
  }
  return outermost;
}

// The statements of a clause have no braces of their own, so they run until the next "case" or
// "default", the brace that closes the switch, or the end of the input.
bool at_end_of_clause(const js_parser_state& parser) {
  return !js_parse_has_more(parser) || js_parse_at(parser, SYM_CLOSE_BRACE) ||
         js_parse_at(parser, SYM_CASE) || js_parse_at(parser, SYM_DEFAULT);
}

js_switch_case* parse_switch_case(js_parser_state& parser) {
  auto* clause = js_node_create<js_switch_case>(parser, NODE_SWITCH_CASE);
  if (!clause) return nullptr;
  // A "default" clause leaves its test unset, and parse_switch recognises it by that.
  const bool is_default = js_parse_at(parser, SYM_DEFAULT);
  if (!js_parse_expect(parser, is_default ? SYM_DEFAULT : SYM_CASE)) return nullptr;
  if (!is_default && !js_parse_into(clause->test, parser, js_parse_expression)) return nullptr;
  if (!js_parse_expect(parser, SYM_COLON)) return nullptr;
  while (!at_end_of_clause(parser)) {
    if (!js_parse_into(clause->consequent, parser, parse_statement)) return nullptr;
  }
  js_parse_finish(parser, clause);
  return clause;
}

js_node* parse_switch(js_parser_state& parser) {
  auto* statement = open_node<js_switch>(parser, NODE_SWITCH_STATEMENT);
  if (!statement || !js_parse_into(statement->discriminant, parser, js_parse_group) ||
      !js_parse_expect(parser, SYM_OPEN_BRACE)) {
    return nullptr;
  }

  // Allows an unlabelled "break" in the clauses. The old value is put back and not simply cleared,
  // because the switch may stand inside another one. A failure returns without restoring it, since
  // null ends the parse in the callers as well.
  const bool was_in_switch = std::exchange(parser.context.in_switch, true);
  bool has_default = false;
  while (js_parse_has_more(parser) && !js_parse_at(parser, SYM_CLOSE_BRACE)) {
    js_switch_case* clause = parse_switch_case(parser);
    if (!clause) return nullptr;
    // The flag is set after this test, so the first "default" passes and the second is the error.
    // Where it stands among the cases does not matter.
    if (!clause->test && has_default) return js_parse_error(parser, JS_ERR_MULTIPLE_DEFAULTS);
    if (!clause->test) has_default = true;
    js_node_list_append(statement->cases, *clause);
  }
  parser.context.in_switch = was_in_switch;
  return js_parse_expect(parser, SYM_CLOSE_BRACE) ? js_parse_finish(parser, statement) : nullptr;
}

js_node* parse_with(js_parser_state& parser) {
  auto* statement = open_node<js_with>(parser, NODE_WITH_STATEMENT);
  if (!statement || !js_parse_into(statement->object, parser, js_parse_group) ||
      !js_parse_into(statement->body, parser, parse_statement)) {
    return nullptr;
  }
  return js_parse_finish(parser, statement);
}

js_node* parse_catch(js_parser_state& parser) {
  auto* clause = open_node<js_catch>(parser, NODE_CATCH_CLAUSE);
  if (!clause || !js_parse_expect(parser, SYM_OPEN_PAREN)) return nullptr;
  // Tested separately so that "catch ()" is reported as an unexpected token at the parenthesis.
  if (js_parse_at(parser, SYM_CLOSE_PAREN)) {
    return js_parse_error_unexpected(parser, js_parse_ahead(parser));
  }
  if (!js_parse_into(clause->param, parser, js_parse_identifier) ||
      !js_parse_expect(parser, SYM_CLOSE_PAREN) ||
      !js_parse_into(clause->body, parser, parse_block)) {
    return nullptr;
  }
  return js_parse_finish(parser, clause);
}

js_node* parse_try(js_parser_state& parser) {
  auto* statement = open_node<js_try>(parser, NODE_TRY_STATEMENT);
  if (!statement || !js_parse_into(statement->block, parser, parse_block)) return nullptr;
  if (js_parse_at(parser, SYM_CATCH) && !js_parse_into(statement->handler, parser, parse_catch)) {
    return nullptr;
  }
  if (js_parse_at(parser, SYM_FINALLY)) {
    if (!js_parse_advance(parser) || !js_parse_into(statement->finalizer, parser, parse_block)) {
      return nullptr;
    }
  }
  // Both parts are optional on their own, and an unset pointer means that the part was left out. A
  // "try" with neither is an error.
  if (!statement->handler && !statement->finalizer) {
    return js_parse_error(parser, JS_ERR_TRY_WITHOUT_HANDLER);
  }
  return js_parse_finish(parser, statement);
}

// ---- Loops

js_node* parse_loop_body(js_parser_state& parser) {
  // Allows "break" and "continue" without a label inside the body, then puts the old value back so
  // that an outer loop keeps its permission and code after an outermost loop loses it.
  const bool was_in_iteration = std::exchange(parser.context.in_iteration, true);
  js_node* body = parse_statement(parser);
  if (body) parser.context.in_iteration = was_in_iteration;
  return body;
}

js_node* parse_while(js_parser_state& parser) {
  auto* loop = open_node<js_while>(parser, NODE_WHILE_STATEMENT);
  if (!loop || !js_parse_into(loop->test, parser, js_parse_group) ||
      !js_parse_into(loop->body, parser, parse_loop_body)) {
    return nullptr;
  }
  return js_parse_finish(parser, loop);
}

js_node* parse_do_while(js_parser_state& parser) {
  auto* loop = open_node<js_while>(parser, NODE_DO_WHILE_STATEMENT);
  if (!loop || !js_parse_into(loop->body, parser, parse_loop_body) ||
      !js_parse_expect(parser, SYM_WHILE) || !js_parse_into(loop->test, parser, js_parse_group)) {
    return nullptr;
  }
  // The semicolon is taken if it is there but never demanded, so "do x(); while (y) z();" parses
  // as two statements.
  if (js_parse_at(parser, SYM_SEMICOLON) && !js_parse_advance(parser)) return nullptr;
  return js_parse_finish(parser, loop);
}

// Takes no semicolon, because parse_for still has to see whether "in" or ";" follows the
// declaration.
js_node* parse_for_declaration(js_parser_state& parser) {
  const i32 start = parser.lexer.offset;
  js_node* declaration = parse_declarator_list(parser);
  if (!declaration) return nullptr;
  declaration->start = start;
  return js_parse_finish(parser, declaration);
}

js_node* parse_for_init(js_parser_state& parser) {
  // Keeps "in" from being read as an operator. In "for (k in o)" the expression must stop after
  // "k", so that parse_for finds "in" as the next token.
  parser.allow_in = false;
  js_node* init = js_parse_at(parser, SYM_VAR) || js_parse_at(parser, SYM_LET)
                      ? parse_for_declaration(parser)
                      : js_parse_expression(parser);
  if (init) parser.allow_in = true;
  return init;
}

js_node* parse_for_in_after(js_parser_state& parser, js_node* left, i32 start) {
  // A declaration is accepted as it stands, and anything else must be something that can be
  // assigned to: "for (a.b in o)" passes and "for (1 in o)" does not.
  if (left->kind != NODE_VARIABLE_DECLARATION && !js_node_is_assign_target(*left)) {
    return js_parse_error(parser, JS_ERR_BAD_FOR_IN_TARGET);
  }
  auto* loop = js_node_create<js_for_in>(parser, NODE_FOR_IN_STATEMENT, start);
  if (!loop || !js_parse_advance(parser) ||
      !js_parse_into(loop->right, parser, js_parse_expression) ||
      !js_parse_expect(parser, SYM_CLOSE_PAREN) ||
      !js_parse_into(loop->body, parser, parse_loop_body)) {
    return nullptr;
  }
  loop->left = left;
  return js_parse_finish(parser, loop);
}

// An expression that may be left out, and the punctuator after it.
bool parse_for_part(js_parser_state& parser, js_node*& part, js_symbol closer) {
  // The expression is skipped when the closer is already next, and the part then stays unset. In
  // "for (;;)" this happens for both the test and the update.
  return (js_parse_at(parser, closer) || js_parse_into(part, parser, js_parse_expression)) &&
         js_parse_expect(parser, closer);
}

// The first semicolon is still ahead on entry, whether or not there was an init. A null init means
// that none was written.
js_node* parse_plain_for_after(js_parser_state& parser, js_node* init, i32 start) {
  auto* loop = js_node_create<js_for>(parser, NODE_FOR_STATEMENT, start);
  if (!loop || !js_parse_expect(parser, SYM_SEMICOLON) ||
      !parse_for_part(parser, loop->test, SYM_SEMICOLON) ||
      !parse_for_part(parser, loop->update, SYM_CLOSE_PAREN) ||
      !js_parse_into(loop->body, parser, parse_loop_body)) {
    return nullptr;
  }
  loop->init = init;
  return js_parse_finish(parser, loop);
}

js_node* parse_for(js_parser_state& parser) {
  // Taken before "for" is consumed, because the kind of node is known only after the init has been
  // parsed and the node is made after that.
  const i32 start = js_parse_ahead(parser).start;
  if (!js_parse_advance(parser) || !js_parse_expect(parser, SYM_OPEN_PAREN)) return nullptr;
  if (js_parse_at(parser, SYM_SEMICOLON)) return parse_plain_for_after(parser, nullptr, start);

  js_node* init = parse_for_init(parser);
  if (!init) return nullptr;
  const auto* declaration = js_node_payload<js_declaration>(init);
  // With several declarators, as in "for (var a, b in o)", the plain form is chosen, and it fails
  // because it expects a semicolon where "in" stands.
  const bool declares_several = declaration && declaration->declarations.count > 1;
  return js_parse_at(parser, SYM_IN) && !declares_several
             ? parse_for_in_after(parser, init, start)
             : parse_plain_for_after(parser, init, start);
}

// ---- Dispatch

js_node* parse_statement(js_parser_state& parser) {
  // Limits the recursion, since nested bodies come back through this function. An "else if" chain
  // does not add a level for each link, because parse_if reads it in a loop.
  const js_depth_guard depth(parser);
  if (!depth) return js_parse_fail(parser, JS_RC_SYNTAX);
  const js_token& ahead = js_parse_ahead(parser);
  // A caller that gets here needs a statement, so input that ends after "while (x)" is an error
  // and not an empty body.
  if (ahead.kind == TOK_EOF) return js_parse_error_unexpected(parser, ahead);
  if (!js_parse_skip_blanks(parser)) return nullptr;

  // "const" and "let" have no case here. They are declarations only where js_parse_source_element
  // is the entry, so in the body of an "if" without braces they go to the default branch.
  switch (ahead.symbol) {
    case SYM_SEMICOLON: return parse_empty_statement(parser);
    case SYM_OPEN_BRACE: return parse_block_statement(parser);
    case SYM_BREAK: return parse_jump(parser, NODE_BREAK_STATEMENT);
    case SYM_CONTINUE: return parse_jump(parser, NODE_CONTINUE_STATEMENT);
    case SYM_DEBUGGER: return parse_debugger(parser);
    case SYM_DO: return parse_do_while(parser);
    case SYM_FOR: return parse_for(parser);
    case SYM_FUNCTION: return js_parse_function_declaration(parser);
    case SYM_IF: return parse_if(parser);
    case SYM_RETURN: return parse_return(parser);
    case SYM_SWITCH: return parse_switch(parser);
    case SYM_THROW: return parse_throw(parser);
    case SYM_TRY: return parse_try(parser);
    case SYM_VAR: return parse_declaration(parser);
    case SYM_WHILE: return parse_while(parser);
    case SYM_WITH: return parse_with(parser);
    default: return parse_expression_or_labeled(parser);
  }
}

}  // namespace

js_node* js_parse_source_element(js_parser_state& parser) {
  switch (js_parse_ahead(parser).symbol) {
    case SYM_CONST:
    case SYM_LET: return parse_declaration(parser);
    case SYM_FUNCTION: return js_parse_function_declaration(parser);
    default: return parse_statement(parser);
  }
}

// Stops in front of the closing brace without consuming it. The end of the input also counts as
// success here, so the caller has to expect the brace itself, as parse_block does, to notice that
// it is missing.
bool js_parse_statements_until_brace(js_parser_state& parser, js_node_list& statements) {
  while (js_parse_ahead(parser).kind != TOK_EOF && !js_parse_at(parser, SYM_CLOSE_BRACE)) {
    if (!js_parse_into(statements, parser, js_parse_source_element)) return false;
  }
  return true;
}
