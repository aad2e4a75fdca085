// The first rule stage: it stores the features of a parsed document and judges its elements.

#include "module/event.h"
#include "module/options.h"
#include "rules/html/page_rules.h"
#include "rules/rulesets.h"
#include "rules/runner.h"
#include "scan/markup_features.h"
#include "scan/page_features.h"

namespace {

// The host is told of such a page; it is no detection.
bool is_marked_tiny_page(const rule_view& s) {
  if (!(s.size < 100 && s.page.node_count() == 6 && s.page.script_count() == 0)) return false;
  const page_node heading = s.page.first(TAG_H1);
  return heading.is_start() && s.holds(heading.value(ATTR_ID), set2(105));
}

}  // namespace

status ruleset_page_run(scan_state& state, detection_list& list) {
  if (pagefeat_type_has_no_page(state.content_type) || !opts_parse_html_scripts(state.options)) {
    return STATUS_OK;
  }
  const rule_view s(state);
  pagefeat_document_features(state.features, s.page);
  pagefeat_markup_block_features(state.database, state.features, s.loaded, s.page);
  if (is_marked_tiny_page(s)) scanctx_raise_event(state.event, event_record{});

  return ruleset_run_files(
      {ruleset_page_captions, ruleset_page_iframes, ruleset_page_objects, ruleset_page_document},
      state, list);
}
