// The page rule for the captions of a very large PDF form.

#include "rules/html/page_rules.h"
#include "rules/runner.h"

namespace {

i64 count_captions_holding(const rule_view& s, keyword wanted) {
  i64 count = 0;
  for (const page_node caption : s.page.nodes(TAG_CAPTION)) {
    const page_node text = caption.next();
    // The && gives 0 or 1, so a caption adds at most one, however often the text right after it
    // holds the keyword.
    count += text.is_start(TAG_TEXT) && s.holds(text.child().text(), wanted);
  }
  return count;
}

constexpr rule_block BLOCKS[] = {
    {10295, 33,
     [](const rule_view& s) {
       // The size and the counts come first, so the walk over the captions is spared for a page
       // they rule out.
       return between(s.size, 260001, 319999) && between(s.page.node_count(), 951, 1299) &&
              s.page.has(TAG_FONT) && count_captions_holding(s, 870) >= 180;
     }},
};

}  // namespace

status ruleset_page_captions(scan_state& state, detection_list& list) {
  if (state.content_type != CT_PDF_FORM) return STATUS_OK;
  return ruleset_run_blocks(BLOCKS, state, list);
}
