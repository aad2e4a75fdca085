/*
 * Judges whether a form's menu is mainly a choice of mail providers: menus inside the form are
 * tried in page order, and the first of fitting length with a provider among its sampled labels
 * settles the answer either way.
 */
#include "rules/login_pages.h"

namespace {

struct option_counts {
  i64 options = 0;
  i64 providers = 0;
};

// Of the first five options with a text.
option_counts count_provider_options(const rule_view& s, page_node select, position form_end) {
  option_counts counts;
  for (const page_node option : select.next().onwards_same()) {
    if (option.offset() >= form_end || counts.options == 5) break;
    const text_span label = option.child().text();
    if (!option.is_start(TAG_OPTION) || label.empty()) continue;
    ++counts.options;
    counts.providers += s.begins_with_any(
        label, {set2(141), set2(278), set2(83), set2(71), set2(35), set2(72), set2(269)});
  }
  return counts;
}

}  // namespace

bool has_provider_menu(const rule_view& s, page_node form, i64 min_length, i64 max_length) {
  const position form_end = form.next_same().offset();
  for (const page_node select : s.page.nodes(TAG_SELECT, 4)) {
    const position start = select.offset();
    const position end = select.next_same().offset();
    const bool fits = select.is_start() && start > form.offset() && end < form_end &&
                      between(end - start, min_length, max_length);
    if (!fits) continue;
    const auto [options, providers] = count_provider_options(s, select, form_end);
    // With five sampled labels, three providers pass, as 5 - 3 = 2 others are allowed; a menu of
    // two providers alone fails.
    if (providers > 0) return providers > 2 && options - providers <= 2;
  }
  return false;
}
