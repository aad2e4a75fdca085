// The grammar of expressions, object and array literals, and functions.

#include <cstring>
#include <utility>

#include "js/grammar.h"

namespace {

js_node* parse_unary(js_parser_state& parser);
// parse_primary and parse_new call each other, so one of them has to be declared ahead.
js_node* parse_new(js_parser_state& parser);

// ---- Names and literals

js_text_node* make_text_node(js_parser_state& parser, js_node_kind kind, const js_token& token) {
  auto* node = js_node_create<js_text_node>(parser, kind, token.start);
  if (!node) return nullptr;
  node->text = js_lex_token_text(parser.lexer, token);
  node->escaped = token.escaped;
  // A token's end is one past its last byte, but a node's end is the last byte itself: a token
  // from 4 to 7 gives a node that ends at 6.
  node->end = token.end - 1;
  return node;
}

// Consumes the lookahead as a node that ends on its last byte.
js_text_node* take_token(js_parser_state& parser, js_node_kind kind) {
  // The node is built before the parser advances, because advancing replaces the lookahead that it
  // is built from.
  js_text_node* node = make_text_node(parser, kind, js_parse_ahead(parser));
  return node && js_parse_advance(parser) ? node : nullptr;
}

// The caller chooses the start: js_parse_identifier passes the token's own start, while
// parse_primary and parse_property_name pass the lexer's offset.
js_node* take_identifier(js_parser_state& parser, i32 start) {
  js_text_node* node = take_token(parser, NODE_IDENTIFIER);
  if (!node) return nullptr;
  node->start = start;
  return js_parse_finish(parser, node);
}

js_node* parse_property_name(js_parser_state& parser) {
  if (!js_lex_token_is_name(js_parse_ahead(parser))) return js_parse_unexpected(parser);
  return take_identifier(parser, parser.lexer.offset);
}

// A slash where an operand must stand opens a regex and is no division. So the lexer scans the
// text anew, and the literal is built from the token which that scan fills in, not from the
// lookahead.
js_node* parse_regex(js_parser_state& parser) {
  js_token regex;
  if (!js_parse_check(parser, js_lex_scan_regex(parser.lexer, regex))) return nullptr;
  return make_text_node(parser, NODE_LITERAL, regex);
}

js_node* parse_this(js_parser_state& parser) {
  auto* node = js_node_create<js_node>(parser, NODE_THIS_EXPRESSION, parser.lexer.offset);
  return node && js_parse_advance(parser) ? js_parse_finish(parser, node) : nullptr;
}

// ---- Functions

// Arguments or parameters: items between parentheses, separated by commas.
bool parse_parenthesized(js_parser_state& parser, js_node_list& items,
                         js_node* (&parse_item)(js_parser_state&)) {
  // The empty list is dealt with before the loop, because inside it each round needs an item.
  // After a comma the next round demands one as well, so `f(a,)` fails, while an array may end in
  // a comma.
  if (!js_parse_expect(parser, SYM_OPEN_PAREN)) return false;
  if (js_parse_at(parser, SYM_CLOSE_PAREN)) return js_parse_advance(parser);
  while (js_parse_has_more(parser)) {
    if (!js_parse_into(items, parser, parse_item)) return false;
    if (js_parse_at(parser, SYM_CLOSE_PAREN)) break;
    if (!js_parse_expect(parser, SYM_COMMA)) return false;
  }
  return js_parse_expect(parser, SYM_CLOSE_PAREN);
}

js_node* parse_function_body(js_parser_state& parser) {
  const js_depth_guard depth(parser);
  if (!depth) return js_parse_fail(parser, JS_RC_SYNTAX);
  auto* body = js_node_create<js_collection>(parser, NODE_BLOCK_STATEMENT);
  if (!body || !js_parse_expect(parser, SYM_OPEN_BRACE) ||
      !js_parse_prologue(parser, body->items)) {
    return nullptr;
  }

  // A body starts with a label table of its own and with the other statement flags at their
  // defaults, so labels and loops around the function do not count inside it. The prologue above
  // is still parsed in the outer context.
  const js_statement_context outer = parser.context;
  name_table labels(parser.host);
  parser.context = {.labels = &labels, .in_function = true};
  if (!js_parse_statements_until_brace(parser, body->items)) {
    // The table is a local of this call, so the parser must not keep a pointer to it once the call
    // returns, even on failure.
    parser.context.labels = outer.labels;
    return nullptr;
  }
  parser.context = outer;
  return js_parse_expect(parser, SYM_CLOSE_BRACE) ? js_parse_finish(parser, body) : nullptr;
}

js_node* parse_function(js_parser_state& parser, js_node_kind kind) {
  auto* function = js_node_create<js_function>(parser, kind);
  if (!function || !js_parse_advance(parser)) return nullptr;
  // A declaration must have a name, so `function (` fails there in js_parse_identifier. An
  // expression has a name only when something other than the parenthesis follows.
  const bool has_name = kind == NODE_FUNCTION_DECLARATION || !js_parse_at(parser, SYM_OPEN_PAREN);
  if (has_name && !js_parse_into(function->id, parser, js_parse_identifier)) return nullptr;
  if (!parse_parenthesized(parser, function->params, js_parse_identifier) ||
      !js_parse_into(function->body, parser, parse_function_body)) {
    return nullptr;
  }
  return js_parse_finish(parser, function);
}

// ---- Arrays and objects

js_node* parse_array_literal(js_parser_state& parser) {
  auto* array = js_node_create<js_collection>(parser, NODE_ARRAY_EXPRESSION);
  if (!array || !js_parse_advance(parser)) return nullptr;
  while (!js_parse_at(parser, SYM_CLOSE_BRACKET)) {
    // A hole consumes its comma and adds no item. `[a,,b]` gives a list of two, so an item's place
    // in the list is not its index in the array. A comma before the closing bracket adds nothing
    // either.
    const bool is_hole = js_parse_at(parser, SYM_COMMA);
    if (!is_hole && !js_parse_into(array->items, parser, js_parse_assignment)) return nullptr;
    if (js_parse_at(parser, SYM_CLOSE_BRACKET)) break;
    if (!js_parse_expect(parser, SYM_COMMA)) return nullptr;
  }
  return js_parse_advance(parser) ? js_parse_finish(parser, array) : nullptr;
}

// Any token will do.
js_text_node* parse_property_key(js_parser_state& parser) {
  // The kind is copied first, since take_token moves the lookahead on. Reserved words become
  // identifiers here like plain names.
  const js_token_kind kind = js_parse_ahead(parser).kind;
  return take_token(parser,
                    kind == TOK_STRING || kind == TOK_NUMERIC ? NODE_LITERAL : NODE_IDENTIFIER);
}

bool parse_setter_parameter(js_parser_state& parser, js_node_list& params) {
  if (js_parse_ahead(parser).kind == TOK_IDENTIFIER) {
    return js_parse_into(params, parser, js_parse_identifier);
  }
  // The position is saved before the parenthesis is consumed, so that for `set x() {}` the error
  // points to where the parameter should stand. Any other token fails in js_parse_expect instead,
  // and the result is false either way.
  const i32 missing_at = js_parse_ahead(parser).start;
  if (js_parse_expect(parser, SYM_CLOSE_PAREN)) {
    js_parse_fail(parser, js_lex_record_error(parser.lexer, JS_ERR_UNEXPECTED_TOKEN, missing_at));
  }
  return false;
}

// Its span is that of its body.
js_node* parse_accessor_function(js_parser_state& parser, js_property_kind kind) {
  auto* function = js_node_create<js_function>(parser, NODE_FUNCTION_EXPRESSION);
  if (!function || !js_parse_expect(parser, SYM_OPEN_PAREN)) return nullptr;
  if (kind == JS_PROPERTY_SETTER && !parse_setter_parameter(parser, function->params)) {
    return nullptr;
  }
  if (!js_parse_expect(parser, SYM_CLOSE_PAREN) ||
      !js_parse_into(function->body, parser, parse_function_body)) {
    return nullptr;
  }
  function->start = function->body->start;
  return js_parse_finish(parser, function);
}

// Called once the first token is consumed, so the lookahead tells the cases apart: `get: 1` is
// data under the key `get`, and `get x() {}` is a getter. Strings still have their quotes at this
// stage, so a quoted `"get"` does not start an accessor.
js_property_kind property_kind_after(const js_parser_state& parser, text_span first_token) {
  if (js_parse_at(parser, SYM_COLON)) return JS_PROPERTY_DATA;
  if (first_token == "get") return JS_PROPERTY_GETTER;
  return first_token == "set" ? JS_PROPERTY_SETTER : JS_PROPERTY_DATA;
}

js_property* parse_object_property(js_parser_state& parser) {
  // The blanks go first because the property's start is taken from the lexer's offset below.
  if (!js_parse_skip_blanks(parser)) return nullptr;
  const js_token& ahead = js_parse_ahead(parser);
  if (ahead.kind == TOK_EOF || ahead.kind == TOK_PUNCTUATOR) {
    return js_parse_error_unexpected(parser, ahead);
  }

  auto* property = js_node_create<js_property>(parser, NODE_PROPERTY, parser.lexer.offset);
  if (!property) return nullptr;
  property->key = parse_property_key(parser);
  if (!property->key) return nullptr;
  property->property_kind = property_kind_after(parser, property->key->text);
  if (property->property_kind == JS_PROPERTY_DATA) {
    // When the colon is missing the value stays null, and the one test below catches this along
    // with a value or an accessor that failed to parse.
    if (js_parse_expect(parser, SYM_COLON)) property->value = js_parse_assignment(parser);
  } else {
    property->key = parse_property_key(parser);
    if (property->key) property->value = parse_accessor_function(parser, property->property_kind);
  }
  if (!property->value) return nullptr;
  js_parse_finish(parser, property);
  return property;
}

// Adds the property's kind to those that its key has had, unless they clash.
bool register_key(js_parser_state& parser, name_table& keys, const js_property& property) {
  // The kinds are bits, and the table holds the union of those seen for a key, with 0 for a new
  // key. A getter and then a setter give both bits and pass; data next to either is a clash, and a
  // second getter finds its own bit set. Data may repeat freely.
  const i32 kind = property.property_kind;
  const i32 earlier = nametab_lookup(keys, property.key->text).value_or(0);
  const i32 all = earlier | kind;
  if ((all & JS_PROPERTY_DATA) && all != JS_PROPERTY_DATA) {
    js_parse_error(parser, JS_ERR_DATA_ACCESSOR_CLASH);
  } else if ((earlier & kind) && kind != JS_PROPERTY_DATA) {
    js_parse_error(parser, JS_ERR_REPEATED_ACCESSOR);
  } else if (!nametab_insert(keys, property.key->text, all)) {
    js_parse_fail(parser, JS_RC_SET_NO_MEMORY);
  } else {
    return true;
  }
  return false;
}

// Only an accessor can cause a clash, and most objects have none. So the set of keys stays empty
// until the first one, and catches up then.
bool check_key(js_parser_state& parser, name_table& keys, const js_node_list& earlier,
               const js_property& property) {
  if (keys.count == 0) {
    if (property.property_kind == JS_PROPERTY_DATA) return true;
    for (const js_node& node : earlier) {
      // The items of an object are all js_property nodes, because parse_object_literal appends
      // nothing else, so the cast holds.
      if (!register_key(parser, keys, static_cast<const js_property&>(node))) return false;
    }
  }
  return register_key(parser, keys, property);
}

js_node* parse_object_literal(js_parser_state& parser) {
  auto* object = js_node_create<js_collection>(parser, NODE_OBJECT_EXPRESSION);
  if (!object || !js_parse_advance(parser)) return nullptr;
  name_table keys(parser.host);
  while (!js_parse_at(parser, SYM_CLOSE_BRACE)) {
    js_property* property = parse_object_property(parser);
    if (!property || !check_key(parser, keys, object->items, *property)) return nullptr;
    // The property joins the list only after the check. If it came first, the catch-up in
    // check_key would register it along with the earlier ones, and the first accessor of an object
    // would then be reported as repeated.
    js_node_list_append(object->items, *property);
    if (js_parse_at(parser, SYM_CLOSE_BRACE)) break;
    if (!js_parse_expect(parser, SYM_COMMA)) return nullptr;
  }
  return js_parse_advance(parser) ? js_parse_finish(parser, object) : nullptr;
}

// ---- Operands

js_node* parse_primary(js_parser_state& parser) {
  const js_token& ahead = js_parse_ahead(parser);
  switch (ahead.kind) {
    case TOK_IDENTIFIER: return take_identifier(parser, parser.lexer.offset);
    case TOK_STRING:
    case TOK_NUMERIC:
    case TOK_BOOLEAN:
    case TOK_NULL: return take_token(parser, NODE_LITERAL);
    default: break;
  }
  switch (ahead.symbol) {
    case SYM_OPEN_PAREN: return js_parse_group(parser);
    case SYM_OPEN_BRACKET: return parse_array_literal(parser);
    case SYM_OPEN_BRACE: return parse_object_literal(parser);
    case SYM_THIS: return parse_this(parser);
    case SYM_FUNCTION: return parse_function(parser, NODE_FUNCTION_EXPRESSION);
    case SYM_NEW: return parse_new(parser);
    case SYM_SLASH:
    case SYM_SLASH_ASSIGN: return parse_regex(parser);
    default: return js_parse_unexpected(parser);
  }
}

js_node* parse_call(js_parser_state& parser, js_node* callee) {
  // The callee is already consumed, so a call starts at the lexer's offset behind it and not where
  // the callee starts. parse_member does the same with its object.
  auto* call = js_node_create<js_call>(parser, NODE_CALL_EXPRESSION, parser.lexer.offset);
  if (!call || !parse_parenthesized(parser, call->arguments, js_parse_assignment)) return nullptr;
  call->callee = callee;
  return js_parse_finish(parser, call);
}

js_node* parse_member(js_parser_state& parser, js_node* object) {
  auto* member = js_node_create<js_member>(parser, NODE_MEMBER_EXPRESSION, parser.lexer.offset);
  if (!member) return nullptr;
  member->object = object;
  // This is noted before the parser moves past the dot or bracket, since it decides how the
  // property is read and whether a closing bracket must follow.
  member->computed = js_parse_at(parser, SYM_OPEN_BRACKET);
  if (!js_parse_advance(parser)) return nullptr;
  member->property = member->computed ? js_parse_expression(parser) : parse_property_name(parser);
  if (!member->property) return nullptr;
  if (member->computed && !js_parse_expect(parser, SYM_CLOSE_BRACKET)) return nullptr;
  return js_parse_finish(parser, member);
}

bool at_accessor(const js_parser_state& parser) {
  return js_parse_at(parser, SYM_DOT) || js_parse_at(parser, SYM_OPEN_BRACKET);
}

// The callee of `new` stops before a parenthesis: in `new a.b(c)` this returns `a.b` and leaves
// `(c)` to parse_new as the arguments.
js_node* parse_lhs_no_call(js_parser_state& parser) {
  js_node* node = parse_primary(parser);
  while (node && at_accessor(parser)) node = parse_member(parser, node);
  return node;
}

js_node* parse_call_member(js_parser_state& parser) {
  js_node* node = parse_primary(parser);
  // Each round wraps what has been read so far, so `a.b(c)[d]` becomes a member of a call of a
  // member, with the leftmost part deepest.
  while (node && (at_accessor(parser) || js_parse_at(parser, SYM_OPEN_PAREN))) {
    node = at_accessor(parser) ? parse_member(parser, node) : parse_call(parser, node);
  }
  return node;
}

js_node* parse_new(js_parser_state& parser) {
  // A row of `new new new` recurses through parse_primary without passing parse_unary, so it needs
  // its own guard.
  const js_depth_guard depth(parser);
  if (!depth) return js_parse_fail(parser, JS_RC_SYNTAX);
  auto* node = js_node_create<js_call>(parser, NODE_NEW_EXPRESSION);
  if (!node || !js_parse_advance(parser)) return nullptr;
  js_lex_retype_function_after_new(parser.lexer);
  if (!js_parse_into(node->callee, parser, parse_lhs_no_call)) return nullptr;
  // The arguments are optional, and the innermost `new` takes the first list: in `new new a(b)(c)`
  // the inner one gets `(b)` and the outer one `(c)`.
  if (js_parse_at(parser, SYM_OPEN_PAREN) &&
      !parse_parenthesized(parser, node->arguments, js_parse_assignment)) {
    return nullptr;
  }
  return js_parse_finish(parser, node);
}

// Consumes the operator as a node that has no argument yet.
js_unary* take_unary_operator(js_parser_state& parser) {
  const js_node_kind kind =
      js_parse_at(parser, SYM_UPDATE) ? NODE_UPDATE_EXPRESSION : NODE_UNARY_EXPRESSION;
  auto* node = js_node_create<js_unary>(parser, kind, parser.lexer.offset);
  if (!node) return nullptr;
  node->op = js_parse_text_ahead(parser);
  return js_parse_advance(parser) ? node : nullptr;
}

js_node* parse_postfix(js_parser_state& parser) {
  js_node* operand = parse_call_member(parser);
  // After a line break `++` belongs to what follows, so `a`, a new line and `++b` leave `a` alone
  // as the operand.
  if (!operand || !js_parse_at(parser, SYM_UPDATE) || js_parse_ahead(parser).after_line_break) {
    return operand;
  }
  if (!js_node_is_assign_target(*operand)) return js_parse_error(parser, JS_ERR_BAD_ASSIGN_TARGET);
  js_unary* update = take_unary_operator(parser);
  if (!update) return nullptr;
  update->prefix = false;
  update->argument = operand;
  return js_parse_finish(parser, update);
}

bool is_prefix_operator(js_symbol symbol) {
  return symbol == SYM_PLUS || symbol == SYM_MINUS || symbol == SYM_UNARY || symbol == SYM_UPDATE;
}

js_node* parse_unary(js_parser_state& parser) {
  const js_depth_guard depth(parser);
  if (!depth) return js_parse_fail(parser, JS_RC_SYNTAX);
  if (!is_prefix_operator(js_parse_ahead(parser).symbol)) return parse_postfix(parser);

  js_unary* node = take_unary_operator(parser);
  if (!node || !js_parse_into(node->argument, parser, parse_unary)) return nullptr;
  // Only the update operators need something to assign to: `-1` is fine, but `++1` is an error.
  if (node->kind == NODE_UPDATE_EXPRESSION && !js_node_is_assign_target(*node->argument)) {
    return js_parse_error(parser, JS_ERR_BAD_ASSIGN_TARGET);
  }
  return js_parse_finish(parser, node);
}

// ---- Folding of joined strings

// What stands between the quotes of a string operand. Empty for any other operand.
text_span string_content(const js_chain_element& element) {
  // A literal still has its quotes here, which sets strings apart from numbers, booleans and
  // regexes. An empty string yields empty content as well, so it never joins a run: `"a" + "" +
  // "b"` has none.
  if (element.operand->kind != NODE_LITERAL) return {};
  const text_span text = static_cast<const js_text_node*>(element.operand)->text;
  return text[0].is_quote() ? text.slice(1, text.len - 1) : text_span();
}

bool joins_next_string(const js_chain_element& element) {
  // The operator is tested first because it guards `next`: an element gets an operator only when
  // another one follows in a finished chain, so the last element has none and its null link is not
  // followed.
  return element.op == "+" && !string_content(element).empty() &&
         !string_content(*element.next).empty();
}

// The run that starts at the element; null for lack of memory.
js_folded_run* fold_string_run(memory_pool& pool, js_chain_element& first) {
  auto* run = pool.make<js_folded_run>();
  auto* literal = pool.make<js_text_node>();
  if (!run || !literal) return nullptr;
  *run = {.literal = literal, .first = &first, .last = &first, .count = 1};
  // The first pass finds the end of the run and its length, and the second copies. For `"ab" +
  // "cd" + "e"` the count is 3 and the length 5.
  i64 length = string_content(first).len;
  for (; joins_next_string(*run->last); ++run->count) {
    run->last = run->last->next;
    length += string_content(*run->last).len;
  }

  char* joined = pool.array<char>(length + 1);
  if (!joined) return nullptr;
  literal->kind = NODE_LITERAL;
  literal->start = first.operand->start;
  // The end follows from the joined length, not from where the last operand stands: with a start
  // of 10 and the content `abcd` it is 14, whatever lies between the parts.
  literal->end = literal->start + static_cast<i32>(length);
  // This must precede the loop, which moves `joined` on as it copies. Unlike a literal fresh from
  // the lexer, this text has no quotes.
  literal->text = {joined, length};
  for (const js_chain_element* part = &first; part != run->last->next; part = part->next) {
    const text_span content = string_content(*part);
    std::memcpy(joined, content.data, content.len);
    joined += content.len;
  }
  return run;
}

// Without memory the chain stays whole, but has no runs.
js_folded_run* fold_string_runs(memory_pool& pool, js_chain_element* element) {
  js_folded_run* runs = nullptr;
  for (js_folded_run** tail = &runs; element; element = element->next) {
    if (!joins_next_string(*element)) continue;
    js_folded_run* run = fold_string_run(pool, *element);
    if (!run) return nullptr;
    *tail = run;
    tail = &run->next;
    // The scan resumes behind the run. Its last element cannot start another, since the run ended
    // just because that element does not join the next, so runs never overlap. `"a" + "b" + x +
    // "c" + "d"` gives two runs of two.
    element = run->last;
  }
  return runs;
}

// ---- Operators

bool at_binary_operator(const js_parser_state& parser, bool allow_in) {
  switch (js_parse_ahead(parser).symbol) {
    case SYM_SLASH:
    case SYM_PLUS:
    case SYM_MINUS:
    case SYM_LOGICAL:
    case SYM_BINARY: return true;
    case SYM_IN: return allow_in;
    default: return false;
  }
}

// The elements of a chain whose first operand has been parsed.
bool parse_chain_elements(js_parser_state& parser, js_binary_chain& chain, js_node* operand,
                          bool allow_in) {
  // The chain is flat and keeps the order of the source, without precedence: `a + b * c` is three
  // elements. Each operator is stored with the operand to its left. An operand that fails to parse
  // ends the loop with null, and the chain fails.
  for (js_chain_element** tail = &chain.first; operand; operand = parse_unary(parser)) {
    auto* element = parser.pool.make<js_chain_element>();
    if (!element) return js_parse_check(parser, JS_RC_NO_MEMORY);
    element->operand = operand;
    *tail = element;
    tail = &element->next;
    if (!at_binary_operator(parser, allow_in)) return true;
    element->op = js_parse_text_ahead(parser);
    if (!js_parse_advance(parser)) break;
  }
  return false;
}

js_node* parse_binary_chain(js_parser_state& parser) {
  const i32 start = parser.lexer.offset;
  // A lone operand does not put it back, so `in` ends only the first operand of a for head.
  const bool allow_in = std::exchange(parser.allow_in, true);
  js_node* operand = parse_unary(parser);
  if (!operand || !at_binary_operator(parser, allow_in)) return operand;

  // The first operator alone decides the kind: `a && b + c` is a logical chain, and `a + b && c` a
  // binary one.
  const js_node_kind kind =
      js_parse_at(parser, SYM_LOGICAL) ? NODE_LOGICAL_CHAIN : NODE_BINARY_CHAIN;
  auto* chain = js_node_create<js_binary_chain>(parser, kind, start);
  if (!chain || !parse_chain_elements(parser, *chain, operand, allow_in)) return nullptr;
  parser.allow_in = allow_in;
  chain->runs = fold_string_runs(parser.pool, chain->first);
  return js_parse_finish(parser, chain);
}

js_node* parse_conditional(js_parser_state& parser) {
  const i32 start = parser.lexer.offset;
  js_node* test = parse_binary_chain(parser);
  if (!test || !js_parse_at(parser, SYM_QUESTION)) return test;

  auto* node = js_node_create<js_conditional>(parser, NODE_CONDITIONAL_EXPRESSION, start);
  if (!node || !js_parse_advance(parser)) return nullptr;
  node->test = test;
  // Between `?` and `:` an `in` is always an operator. The alternate gets back the setting that
  // the test left.
  const bool allow_in = std::exchange(parser.allow_in, true);
  if (!js_parse_into(node->consequent, parser, js_parse_assignment)) return nullptr;
  parser.allow_in = allow_in;
  if (!js_parse_expect(parser, SYM_COLON) ||
      !js_parse_into(node->alternate, parser, js_parse_assignment)) {
    return nullptr;
  }
  return js_parse_finish(parser, node);
}

bool is_assign_operator(js_symbol symbol) {
  return symbol == SYM_ASSIGN || symbol == SYM_SLASH_ASSIGN || symbol == SYM_COMPOUND_ASSIGN;
}

js_node* parse_assignment_to(js_parser_state& parser, js_node* target, i32 start) {
  if (!js_node_is_assign_target(*target)) return js_parse_error(parser, JS_ERR_BAD_ASSIGN_TARGET);
  auto* node = js_node_create<js_assignment>(parser, NODE_ASSIGNMENT_EXPRESSION, start);
  if (!node) return nullptr;
  node->left = target;
  node->op = js_parse_text_ahead(parser);
  // The right side is a whole assignment again, so `a = b = c` groups as `a = (b = c)`.
  if (!js_parse_advance(parser) || !js_parse_into(node->right, parser, js_parse_assignment)) {
    return nullptr;
  }
  return js_parse_finish(parser, node);
}

}  // namespace

js_node* js_parse_assignment(js_parser_state& parser) {
  if (++parser.nesting > JS_NESTING_LIMIT) return js_parse_fail(parser, JS_RC_SYNTAX);
  const i32 start = parser.lexer.offset;
  js_node* node = parse_conditional(parser);
  // In `a ? b : c = d` the alternate has already taken `c = d`, so no operator is left here for
  // the conditional.
  if (node && is_assign_operator(js_parse_ahead(parser).symbol)) {
    node = parse_assignment_to(parser, node, start);
  }
  // Failures add up, so a text that keeps failing deep inside expressions is given up sooner.
  if (node) --parser.nesting;
  return node;
}

js_node* js_parse_expression(js_parser_state& parser) {
  js_node* first = js_parse_assignment(parser);
  if (!first || !js_parse_at(parser, SYM_COMMA)) return first;

  // A sequence gets no start, and js_parse_finish is not called for it, so code that needs
  // positions must take them from its items.
  auto* sequence = js_node_create<js_collection>(parser, NODE_SEQUENCE_EXPRESSION, JS_NO_OFFSET);
  if (!sequence) return nullptr;
  js_node_list_append(sequence->items, *first);
  while (js_parse_at(parser, SYM_COMMA)) {
    if (!js_parse_advance(parser) || !js_parse_into(sequence->items, parser, js_parse_assignment)) {
      return nullptr;
    }
  }
  return sequence;
}

js_node* js_parse_group(js_parser_state& parser) {
  if (!js_parse_expect(parser, SYM_OPEN_PAREN)) return nullptr;
  js_node* inner = js_parse_expression(parser);
  // The parentheses leave no node behind. So `("a") + "b"` still folds, but in `("a" + "b") + "c"`
  // the first operand is a chain and not a literal, and does not join `"c"`.
  return inner && js_parse_expect(parser, SYM_CLOSE_PAREN) ? inner : nullptr;
}

js_node* js_parse_identifier(js_parser_state& parser) {
  if (js_parse_ahead(parser).kind != TOK_IDENTIFIER) return js_parse_unexpected(parser);
  return take_identifier(parser, js_parse_ahead(parser).start);
}

js_node* js_parse_function_declaration(js_parser_state& parser) {
  return parse_function(parser, NODE_FUNCTION_DECLARATION);
}
