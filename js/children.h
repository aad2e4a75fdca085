// The children of a node in source order: the order in which the walker and the matcher descend.
//
//   js_for_each_child(node, [&](js_node& child) { ...; return go_on; });
#pragma once

#include "js/tree.h"

// A folded run counts as its joined literal, and the strings in it do not count.
template <class Visitor>
bool js_for_each_operand(const js_binary_chain& chain, Visitor visit) {
  const js_folded_run* run = chain.runs;
  for (const js_chain_element* element = chain.first; element; element = element->next) {
    js_node* operand = element->operand;
    if (run && element == run->first) {
      operand = run->literal;
      element = run->last;
      run = run->next;
    }
    if (!visit(*operand)) return false;
  }
  return true;
}

// Calls `visit(js_node&)` until it answers false, and tells whether it never did. Absent children
// are left out, those of kind NODE_NONE are not.
template <class Visitor>
bool js_for_each_child(const js_node& node, Visitor visit) {
  const auto each = [&visit](auto*... children) {
    return ((!children || visit(*children)) && ...);
  };
  const auto all = [&visit](const js_node_list& list) {
    for (js_node& child : list) {
      if (!visit(child)) return false;
    }
    return true;
  };

  if (js_node_payload<js_text_node>(&node)) return true;  // the commonest kinds, so they go first
  if (auto* n = js_node_payload<js_member>(&node)) return each(n->object, n->property);
  if (auto* n = js_node_payload<js_call>(&node)) return each(n->callee) && all(n->arguments);
  if (auto* n = js_node_payload<js_binary_chain>(&node)) return js_for_each_operand(*n, visit);
  if (auto* n = js_node_payload<js_assignment>(&node)) return each(n->left, n->right);
  if (auto* n = js_node_payload<js_unary>(&node)) return each(n->argument);
  if (auto* n = js_node_payload<js_collection>(&node)) return all(n->items);
  if (auto* n = js_node_payload<js_property>(&node)) return each(n->key, n->value);
  if (auto* n = js_node_payload<js_conditional>(&node)) {
    return each(n->test, n->consequent, n->alternate);
  }
  if (auto* n = js_node_payload<js_function>(&node)) {
    return each(n->id) && all(n->params) && each(n->body);
  }

  if (auto* n = js_node_payload<js_expression_statement>(&node)) return each(n->expression);
  if (auto* n = js_node_payload<js_declaration>(&node)) return all(n->declarations);
  if (auto* n = js_node_payload<js_declarator>(&node)) return each(n->id, n->init);
  if (auto* n = js_node_payload<js_exit>(&node)) return each(n->argument);
  if (auto* n = js_node_payload<js_jump>(&node)) return each(n->label);
  if (auto* n = js_node_payload<js_labeled>(&node)) return each(n->label, n->body);
  if (auto* n = js_node_payload<js_while>(&node)) {
    return node.kind == NODE_WHILE_STATEMENT ? each(n->test, n->body) : each(n->body, n->test);
  }
  if (auto* n = js_node_payload<js_for>(&node)) return each(n->init, n->test, n->update, n->body);
  if (auto* n = js_node_payload<js_for_in>(&node)) return each(n->left, n->right, n->body);
  if (auto* n = js_node_payload<js_with>(&node)) return each(n->object, n->body);
  if (auto* n = js_node_payload<js_switch>(&node)) return each(n->discriminant) && all(n->cases);
  if (auto* n = js_node_payload<js_switch_case>(&node)) return each(n->test) && all(n->consequent);
  if (auto* n = js_node_payload<js_try>(&node)) return each(n->block, n->handler, n->finalizer);
  if (auto* n = js_node_payload<js_catch>(&node)) return each(n->param, n->body);
  return true;
}
