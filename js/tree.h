// The syntax tree of one script. All of it lives in the parser's pool and goes with it.
//
// A node is a `js_node` followed by the payload of its kind. `js_node_payload` gives the payload,
// or null for a node of another kind:
//
//   if (const js_call* call = js_node_payload<js_call>(node))
//     for (const js_node& argument : call->arguments) ...
//
// A child is null only where its comment says so. Any expression or name may be a node of kind
// NODE_NONE, which is what a reserved word in its place leaves behind; lists never hold one.
//
// Member and call chains and `else if` chains are as deep as the text is long, so code that
// descends the tree needs an explicit stack or a limit of its own.
#pragma once

#include "base.h"
#include "text/span.h"

// What the lexer, the parser and the walker answer. These never leave the JavaScript analysis.
enum js_rc : u32 {
  JS_RC_OK = 0,
  JS_RC_FAILED = 0x10000000,
  JS_RC_SYNTAX = 0x10000001,
  JS_RC_NO_MEMORY = 0x10000002,
  JS_RC_NOT_THIS_TOKEN = 0x10000003,
  JS_RC_LIST_NO_MEMORY = 0x10000005,
  JS_RC_NODE_NO_MEMORY = 0x10000006,
  JS_RC_SET_NO_MEMORY = 0x10000007,
};

// A text that gave no tree, or whose tree could not be walked. It is no error: `failed` is false.
inline constexpr status JS_RC_ANALYSIS_FAILED = 0x1000000;

// The values lie apart from the keyword ids, so that one path program can hold both.
enum js_node_kind : u32 {
  NODE_NONE = 0x10000000,
  NODE_ASSIGNMENT_EXPRESSION,
  NODE_ARRAY_EXPRESSION,
  NODE_BLOCK_STATEMENT,
  NODE_BINARY_EXPRESSION,  // never built: binary operators form chains
  NODE_BREAK_STATEMENT,
  NODE_CALL_EXPRESSION,
  NODE_CATCH_CLAUSE,
  NODE_CONDITIONAL_EXPRESSION,
  NODE_CONTINUE_STATEMENT,
  NODE_DO_WHILE_STATEMENT,
  NODE_DEBUGGER_STATEMENT,  // no payload
  NODE_EMPTY_STATEMENT,     // no payload
  NODE_EXPRESSION_STATEMENT,
  NODE_FOR_STATEMENT,
  NODE_FOR_IN_STATEMENT,
  NODE_FUNCTION_DECLARATION,
  NODE_FUNCTION_EXPRESSION,
  NODE_IDENTIFIER,
  NODE_IF_STATEMENT,
  NODE_LITERAL,
  NODE_LABELED_STATEMENT,
  NODE_LOGICAL_CHAIN,
  NODE_MEMBER_EXPRESSION,
  NODE_NEW_EXPRESSION,
  NODE_OBJECT_EXPRESSION,
  NODE_PROGRAM,
  NODE_PROPERTY,
  NODE_RETURN_STATEMENT,
  NODE_SEQUENCE_EXPRESSION,
  NODE_SWITCH_STATEMENT,
  NODE_SWITCH_CASE,
  NODE_THIS_EXPRESSION,  // no payload
  NODE_THROW_STATEMENT,
  NODE_TRY_STATEMENT,
  NODE_UNARY_EXPRESSION,
  NODE_UPDATE_EXPRESSION,
  NODE_VARIABLE_DECLARATION,
  NODE_VARIABLE_DECLARATOR,
  NODE_WHILE_STATEMENT,
  NODE_WITH_STATEMENT,
  NODE_CHAIN_OPERANDS,  // reserved
  NODE_BINARY_CHAIN,
  NODE_KIND_END,
};
static_assert(NODE_KIND_END == 0x1000002b);

// For tables that have an entry for each kind.
inline constexpr i64 NODE_KIND_COUNT = NODE_KIND_END - NODE_NONE;
constexpr i64 js_node_kind_index(js_node_kind kind) { return kind - NODE_NONE; }

struct js_eval_result;

inline constexpr i32 JS_NO_OFFSET = -1;

// The thresholds of the rules depend on the spans, which are not those of a standard parser:
//  - A statement, clause, declarator, property, function, array, object or `new` expression runs
//    from its first token to just past its last one.
//  - A literal or property key ends on its last byte, not past it.
//  - Other expressions start where the token before them ended, so they include leading blanks.
//  - A call, member or postfix expression covers only its arguments, accessor or operator.
//  - A sequence and a NODE_NONE node have no span: both offsets are JS_NO_OFFSET.
struct js_node {
  js_node* next = nullptr;        // in the list that holds the node
  js_eval_result* aux = nullptr;  // the value that the evaluator found for it
  js_node_kind kind = NODE_NONE;
  i32 start = JS_NO_OFFSET;
  i32 end = JS_NO_OFFSET;
};

constexpr bool js_node_is_set(const js_node* node) { return node && node->kind != NODE_NONE; }

// Nodes in source order, linked through `js_node::next`.
struct js_node_list {
  js_node* first = nullptr;
  js_node* last = nullptr;
  i64 count = 0;

  struct iterator {
    js_node* node;

    js_node& operator*() const { return *node; }
    void operator++() { node = node->next; }
    bool operator==(const iterator&) const = default;
  };
  iterator begin() const { return {first}; }
  iterator end() const { return {nullptr}; }
};

// A NODE_NONE node is dropped.
inline void js_node_list_append(js_node_list& list, js_node& node) {
  if (node.kind == NODE_NONE) return;
  (list.last ? list.last->next : list.first) = &node;
  list.last = &node;
  ++list.count;
}

// ---- Payloads

// The base of a payload record names the kinds that carry it.
template <js_node_kind... KINDS>
struct js_node_of : js_node {
  static constexpr bool is_payload_of(js_node_kind other) { return ((other == KINDS) || ...); }
};

template <class Payload>
Payload* js_node_payload(js_node* node) {
  return node && Payload::is_payload_of(node->kind) ? static_cast<Payload*>(node) : nullptr;
}

template <class Payload>
const Payload* js_node_payload(const js_node* node) {
  return node && Payload::is_payload_of(node->kind) ? static_cast<const Payload*>(node) : nullptr;
}

struct js_text_node : js_node_of<NODE_IDENTIFIER, NODE_LITERAL> {
  u16 keyword_id = 0;    // set by the walker
  bool escaped = false;  // whether the text holds a numeric escape
  // The token's bytes in the script, quotes and escapes included, until the walker narrows them.
  // The text of a folded run lies in the pool and has no quotes.
  text_span text{};
};

// The statements of a program or block, the elements of an array (without its holes), the
// properties of an object, or the expressions of a sequence.
struct js_collection : js_node_of<NODE_PROGRAM, NODE_BLOCK_STATEMENT, NODE_ARRAY_EXPRESSION,
                                  NODE_OBJECT_EXPRESSION, NODE_SEQUENCE_EXPRESSION> {
  js_node_list items{};
};

struct js_assignment : js_node_of<NODE_ASSIGNMENT_EXPRESSION, NODE_BINARY_EXPRESSION> {
  js_node* left = nullptr;
  text_span op{};
  js_node* right = nullptr;
};

struct js_unary : js_node_of<NODE_UNARY_EXPRESSION, NODE_UPDATE_EXPRESSION> {
  bool prefix = true;
  text_span op{};
  js_node* argument = nullptr;
};

struct js_call : js_node_of<NODE_CALL_EXPRESSION, NODE_NEW_EXPRESSION> {
  js_node* callee = nullptr;
  js_node_list arguments{};
};

struct js_member : js_node_of<NODE_MEMBER_EXPRESSION> {
  bool computed = false;  // a[b] and not a.b
  js_node* object = nullptr;
  js_node* property = nullptr;
};

struct js_conditional : js_node_of<NODE_CONDITIONAL_EXPRESSION, NODE_IF_STATEMENT> {
  js_node* test = nullptr;
  js_node* consequent = nullptr;
  js_node* alternate = nullptr;  // NODE_NONE without an `else`
};

struct js_chain_element {
  js_node* operand = nullptr;
  text_span op{};  // the one after the operand; empty on the last element
  js_chain_element* next = nullptr;
};

// Two or more strings joined by "+". The literal stands for the elements `first` to `last`. It
// starts where the first one starts, and its span is as long as its text.
struct js_folded_run {
  js_text_node* literal = nullptr;
  js_folded_run* next = nullptr;
  js_chain_element* first = nullptr;
  js_chain_element* last = nullptr;
  i64 count = 0;
};

// Operands with the binary operators between them, flat and without precedence. The chain is a
// logical one when its first operator is "&&" or "||".
struct js_binary_chain : js_node_of<NODE_BINARY_CHAIN, NODE_LOGICAL_CHAIN> {
  js_chain_element* first = nullptr;
  js_folded_run* runs = nullptr;  // null when nothing was folded
};

enum js_property_kind : u8 { JS_PROPERTY_DATA = 1, JS_PROPERTY_GETTER = 4, JS_PROPERTY_SETTER = 8 };

struct js_property : js_node_of<NODE_PROPERTY> {
  js_property_kind property_kind = JS_PROPERTY_DATA;
  js_text_node* key = nullptr;
  js_node* value = nullptr;
};

struct js_function : js_node_of<NODE_FUNCTION_DECLARATION, NODE_FUNCTION_EXPRESSION> {
  js_node* id = nullptr;  // null without a name
  js_node_list params{};
  js_node* body = nullptr;
};

struct js_expression_statement : js_node_of<NODE_EXPRESSION_STATEMENT> {
  js_node* expression = nullptr;
};

struct js_exit : js_node_of<NODE_RETURN_STATEMENT, NODE_THROW_STATEMENT> {
  js_node* argument = nullptr;  // null for a bare `return`
};

struct js_jump : js_node_of<NODE_BREAK_STATEMENT, NODE_CONTINUE_STATEMENT> {
  js_node* label = nullptr;  // null without one
};

struct js_labeled : js_node_of<NODE_LABELED_STATEMENT> {
  js_node* label = nullptr;
  js_node* body = nullptr;
};

struct js_declaration : js_node_of<NODE_VARIABLE_DECLARATION> {
  js_node_list declarations{};
  text_span keyword{};  // "var", "let" or "const"
};

struct js_declarator : js_node_of<NODE_VARIABLE_DECLARATOR> {
  js_node* id = nullptr;
  js_node* init = nullptr;  // null without one
};

struct js_while : js_node_of<NODE_WHILE_STATEMENT, NODE_DO_WHILE_STATEMENT> {
  js_node* test = nullptr;
  js_node* body = nullptr;
};

// Each part of the head is null when it was left out.
struct js_for : js_node_of<NODE_FOR_STATEMENT> {
  js_node* init = nullptr;
  js_node* test = nullptr;
  js_node* update = nullptr;
  js_node* body = nullptr;
};

struct js_for_in : js_node_of<NODE_FOR_IN_STATEMENT> {
  js_node* left = nullptr;
  js_node* right = nullptr;
  js_node* body = nullptr;
};

struct js_with : js_node_of<NODE_WITH_STATEMENT> {
  js_node* object = nullptr;
  js_node* body = nullptr;
};

struct js_switch : js_node_of<NODE_SWITCH_STATEMENT> {
  js_node* discriminant = nullptr;
  js_node_list cases{};
};

struct js_switch_case : js_node_of<NODE_SWITCH_CASE> {
  js_node* test = nullptr;  // null for `default`
  js_node_list consequent{};
};

// At most one of handler and finalizer is null.
struct js_try : js_node_of<NODE_TRY_STATEMENT> {
  js_node* block = nullptr;
  js_node* handler = nullptr;
  js_node* finalizer = nullptr;
};

struct js_catch : js_node_of<NODE_CATCH_CLAUSE> {
  js_node* param = nullptr;
  js_node* body = nullptr;
};
