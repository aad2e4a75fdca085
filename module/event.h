// The host's callback for EVENT_CONTENT, the one event that a scan can raise.
#pragma once

#include "base.h"

struct event_callback {
  scan_context* owner = nullptr;
  event_callback_fn function = nullptr;  // null while the host has set none
  void* user_data = nullptr;
};

inline void scanctx_raise_event(const event_callback& event, const event_record& record) {
  if (event.function) event.function(EVENT_CONTENT, event.owner, &record, event.user_data);
}
