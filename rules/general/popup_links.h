// Links and buttons whose code opens a pop-up window, as the fifth and sixth general rule files
// look for them.
#pragma once

#include "rules/view.h"

// The code calls the pop-up function, and after that names a PHP script or keyword 1389.
inline bool calls_popup(const rule_view& s, text_span code) {
  return s.seek(code, {457}) && s.holds_any(code, {1327, 1389});
}

inline bool is_popup_button(const rule_view& s, page_node button) {
  const text_span handler = button.value(ATTR_ONCLICK);
  return button.is_start() && between(handler.len, 60, 100) && calls_popup(s, handler.first(30));
}
