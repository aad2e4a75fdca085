/*
 * Nodes are linked and unlinked only at the tail, and destruction repeats the same pop, so the
 * newest payload goes first.
 */
#include "text/list.h"

#include "host/memory.h"

linked_list::~linked_list() {
  while (last) list_pop_last(*this);
}

status list_append(linked_list& list, void* payload) {
  list_node* node = host_new<list_node>(list.host, payload, nullptr, list.last).release();
  // Nothing is linked yet, so a failure leaves the list as it was.
  if (!node) return STATUS_NO_MEMORY;
  (list.last ? list.last->next : list.first) = node;
  list.last = node;
  ++list.count;
  return STATUS_OK;
}

void list_pop_last(linked_list& list) {
  list_node* node = list.last;
  if (!node) return;
  // For a sole node this becomes null, so the next line clears `first`.
  list.last = node->previous;
  (list.last ? list.last->next : list.first) = nullptr;
  --list.count;
  if (list.destructor) list.destructor(node->data, list.host);
  host_free(node, list.host);
}
