// The way to the host: its record, a handle and its three function tables. The engine instance,
// its rule bridge and each scan context keep a copy; everything else borrows one of those.
#pragma once

#include "base.h"

struct host_context {
  host_record* host = nullptr;
  host_handle handle = 0;  // the engine's, or in a scan context the scanned object's
  const host_slot* system = nullptr;
  const host_slot* objects = nullptr;
  const host_slot* engine = nullptr;
};

// Asks the host for its three tables.
[[nodiscard]] status host_ctx_create(host_context& out, host_record* host, host_handle handle);

// The host's object that carries the engine services of a handle, or null.
void* host_ctx_engine_object_for(host_handle handle, const host_context& context);

inline void* host_ctx_engine_object(const host_context& context) {
  return host_ctx_engine_object_for(context.handle, context);
}

// The function in a slot of a table, or null when the host does not offer it.
template <class Function>
Function host_function(const host_slot* table, int slot) {
  return table ? reinterpret_cast<Function>(table[slot]) : nullptr;
}
