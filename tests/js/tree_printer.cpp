/*
 * Turns a syntax tree into one line of nested parentheses. print picks a case by the kind of the
 * node, and most kinds go on to form, which writes a name, the span and then the children through
 * the part overload that fits the type of the field. Those overloads call print again, so the text
 * grows by recursion down the tree. The mode is the only state. print_statements starts at the
 * list of statements, not at a node.
 */
#include "tests/js/tree_printer.h"

namespace {

struct printer {
  spans mode;

  // The span is left out only if both offsets are JS_NO_OFFSET; with one of them set, both numbers
  // are printed.
  std::string span_of(const js_node& node) const {
    if (mode == spans::hidden || (node.start == JS_NO_OFFSET && node.end == JS_NO_OFFSET))
      return "";
    return "@" + std::to_string(node.start) + "-" + std::to_string(node.end);
  }

  // Each part of a form comes with a blank before it.
  std::string part(const js_node* node) const { return " " + print(node); }

  // An empty list adds nothing, so a block without items prints as (block), while a null child in
  // a field of its own still takes a place.
  std::string part(const js_node_list& list) const {
    std::string out;
    for (const js_node& node : list) out += part(&node);
    return out;
  }

  // The operator in an element follows its operand, so an element a with + and a next element b
  // with an empty operator give " a + b".
  std::string part(const js_chain_element* element) const {
    std::string out;
    for (; element; element = element->next) {
      out += part(element->operand);
      if (!element->op.empty()) out += " " + std::string(element->op.view());
    }
    return out;
  }

  std::string part(const js_folded_run* run) const {
    std::string out;
    for (; run; run = run->next)
      out += " <" + print(run->literal) + "/" + std::to_string(run->count) + ">";
    return out;
  }

  // Node is deduced from the member pointers, so a case must name fields of the payload that its
  // kind carries. The fold over + needs at least one field, so a kind without children cannot come
  // through here.
  template <class Node, class... Fields>
  std::string form(const js_node* node, std::string_view name, Fields Node::*... fields) const {
    const Node* payload = js_node_payload<Node>(node);
    return "(" + std::string(name) + span_of(*node) + (part(payload->*fields) + ...) + ")";
  }

  std::string print(const js_node* node) const {
    if (!node) return "_";
    switch (node->kind) {
      case NODE_NONE: return "?" + span_of(*node);
      case NODE_THIS_EXPRESSION: return "(this" + span_of(*node) + ")";
      case NODE_EMPTY_STATEMENT: return "(empty" + span_of(*node) + ")";
      case NODE_DEBUGGER_STATEMENT: return "(debugger" + span_of(*node) + ")";
      // Only the text is written, so a name and a literal with the same text look alike.
      case NODE_IDENTIFIER:
      case NODE_LITERAL:
        return std::string(js_node_payload<js_text_node>(node)->text.view()) + span_of(*node);

      case NODE_BLOCK_STATEMENT: return form(node, "block", &js_collection::items);
      case NODE_ARRAY_EXPRESSION: return form(node, "array", &js_collection::items);
      case NODE_OBJECT_EXPRESSION: return form(node, "object", &js_collection::items);
      case NODE_SEQUENCE_EXPRESSION: return form(node, "sequence", &js_collection::items);
      case NODE_PROPERTY: {
        const js_property_kind kind = js_node_payload<js_property>(node)->property_kind;
        const char* accessor = kind == JS_PROPERTY_GETTER ? "get" : "set";
        return form(node, kind == JS_PROPERTY_DATA ? ":" : accessor, &js_property::key,
                    &js_property::value);
      }
      case NODE_ASSIGNMENT_EXPRESSION:
        return form(node, js_node_payload<js_assignment>(node)->op.view(), &js_assignment::left,
                    &js_assignment::right);
      case NODE_UNARY_EXPRESSION:
        return form(node, js_node_payload<js_unary>(node)->op.view(), &js_unary::argument);
      case NODE_UPDATE_EXPRESSION: {
        const js_unary& update = *js_node_payload<js_unary>(node);
        // ++a gives (pre++ a) and a++ gives (post++ a). The joined string lives until the return
        // statement is done, so the view that form takes of it stays valid.
        return form(node, (update.prefix ? "pre" : "post") + std::string(update.op.view()),
                    &js_unary::argument);
      }
      case NODE_CALL_EXPRESSION: return form(node, "call", &js_call::callee, &js_call::arguments);
      case NODE_NEW_EXPRESSION: return form(node, "new", &js_call::callee, &js_call::arguments);
      case NODE_MEMBER_EXPRESSION:
        return form(node, js_node_payload<js_member>(node)->computed ? "[]" : ".",
                    &js_member::object, &js_member::property);
      case NODE_BINARY_CHAIN:
        return form(node, "binary", &js_binary_chain::first, &js_binary_chain::runs);
      case NODE_LOGICAL_CHAIN:
        return form(node, "logical", &js_binary_chain::first, &js_binary_chain::runs);
      case NODE_CONDITIONAL_EXPRESSION:
      case NODE_IF_STATEMENT:
        return form(node, node->kind == NODE_IF_STATEMENT ? "if" : "?:", &js_conditional::test,
                    &js_conditional::consequent, &js_conditional::alternate);
      case NODE_FUNCTION_DECLARATION:
      case NODE_FUNCTION_EXPRESSION:
        return form(node, node->kind == NODE_FUNCTION_DECLARATION ? "function" : "lambda",
                    &js_function::id, &js_function::params, &js_function::body);

      case NODE_EXPRESSION_STATEMENT: return form(node, ";", &js_expression_statement::expression);
      case NODE_RETURN_STATEMENT: return form(node, "return", &js_exit::argument);
      case NODE_THROW_STATEMENT: return form(node, "throw", &js_exit::argument);
      case NODE_BREAK_STATEMENT: return form(node, "break", &js_jump::label);
      case NODE_CONTINUE_STATEMENT: return form(node, "continue", &js_jump::label);
      case NODE_LABELED_STATEMENT:
        return form(node, "label", &js_labeled::label, &js_labeled::body);
      case NODE_VARIABLE_DECLARATION:
        return form(node, js_node_payload<js_declaration>(node)->keyword.view(),
                    &js_declaration::declarations);
      case NODE_VARIABLE_DECLARATOR:
        return form(node, "def", &js_declarator::id, &js_declarator::init);
      case NODE_WHILE_STATEMENT: return form(node, "while", &js_while::test, &js_while::body);
      // The children follow the order of the source, so the body comes before the test although
      // the payload type is that of while.
      case NODE_DO_WHILE_STATEMENT: return form(node, "do", &js_while::body, &js_while::test);
      case NODE_FOR_STATEMENT:
        return form(node, "for", &js_for::init, &js_for::test, &js_for::update, &js_for::body);
      case NODE_FOR_IN_STATEMENT:
        return form(node, "for-in", &js_for_in::left, &js_for_in::right, &js_for_in::body);
      case NODE_WITH_STATEMENT: return form(node, "with", &js_with::object, &js_with::body);
      case NODE_SWITCH_STATEMENT:
        return form(node, "switch", &js_switch::discriminant, &js_switch::cases);
      case NODE_SWITCH_CASE:
        return form(node, "case", &js_switch_case::test, &js_switch_case::consequent);
      case NODE_TRY_STATEMENT:
        return form(node, "try", &js_try::block, &js_try::handler, &js_try::finalizer);
      case NODE_CATCH_CLAUSE: return form(node, "catch", &js_catch::param, &js_catch::body);
      // A kind without a case gives this text with no span and no children, so a new kind needs
      // its own case before a table can check its shape.
      default: return "(a kind that the parser does not build)";
    }
  }
};

}  // namespace

// part puts a blank before the first statement too, and erase removes it. Without statements the
// string is empty, and erasing at position 0 is still allowed.
std::string print_statements(const js_collection& program, spans mode) {
  return printer{mode}.part(program.items).erase(0, 1);
}
