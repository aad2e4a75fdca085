// The parts of faked login pages that both the page rules and the general rules look for.
#pragma once

#include "rules/view.h"

inline bool ends_in_php(const rule_view& s, text_span link) {
  return s.begins_with(link.last(4), set2(156));
}

// Whether the first menu of the form that is min..max bytes long and offers any mail provider
// offers little else.
bool has_provider_menu(const rule_view& s, page_node form, i64 min_length, i64 max_length);

// Whether the script right after the first minified script library is its drop-down menu plug-in.
// `is_script_file(page_url)` must hold for both.
template <class Predicate>
bool loads_menu_plugin(const rule_view& s, Predicate is_script_file) {
  bool follows_library = false;
  for (const page_node script : s.page.start_tags(TAG_SCRIPT, 20)) {
    const page_url link = script.url(ATTR_SRC);
    const bool is_of_library = script.has(ATTR_TYPE) && link.file().len <= 29 &&
                               s.holds(link.file(), 1114) && is_script_file(link);
    if (follows_library) return is_of_library && s.holds_in_order(link.full(), {1453, 124});
    follows_library = is_of_library && s.holds(link.full(), 124);
  }
  return false;
}

inline bool loads_menu_plugin(const rule_view& s) {
  return loads_menu_plugin(s, [](page_url link) { return link.is(URL_EXTENSION_JS); });
}
