// A doubly linked list of payload pointers in the host's memory. It grows and shrinks at its tail;
// readers walk from `first`. A list that is given a destructor owns its payloads.
#pragma once

#include "host/context.h"

struct list_node {
  void* data = nullptr;
  list_node* next = nullptr;
  list_node* previous = nullptr;
};

// `host_free` is one.
using list_destructor = void (*)(void* payload, const host_context& host);

struct linked_list {
  explicit linked_list(const host_context& host_services,
                       list_destructor payload_destructor = nullptr)
      : host(host_services), destructor(payload_destructor) {}
  linked_list(const linked_list&) = delete;
  linked_list& operator=(const linked_list&) = delete;
  ~linked_list();

  const host_context& host;
  const list_destructor destructor;
  list_node* first = nullptr;
  list_node* last = nullptr;
  i64 count = 0;
};

// After a failure the payload still belongs to the caller.
[[nodiscard]] status list_append(linked_list& list, void* payload);

// Does nothing to an empty list.
void list_pop_last(linked_list& list);
