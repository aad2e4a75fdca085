/*
 * Runs one pass over the scan text, which preprocessing rewrites in place, so the order of the
 * steps decides which version each one sees. The histogram describes the text as it came, while
 * the index and the rule sets work on the shortened text. A failure or a final detection ends the
 * stage early.
 */
#include "scan/script_stage.h"

#include "keywords/index.h"
#include "module/options.h"
#include "rules/rulesets.h"
#include "scan/classifier.h"
#include "scan/detections.h"
#include "scan/stat_features.h"
#include "text/preprocess.h"

namespace {

// A shorter text is neither indexed nor judged.
constexpr i64 MIN_CODE_LENGTH = 13;

bool strips_comments(const scan_state& state) {
  return opts_strip_comments(state.options) && state.subtype != SUBTYPE_LARGE_KNOWN_SCRIPT &&
         state.content_type != CT_HTML && state.content_type != CT_PDF_FORM;
}

void preprocess(scan_state& state) {
  text_buffer& text = state.scan_text;
  if (strips_comments(state)) {
    // The strip changes text.len itself, so the old length is saved first: 1000 bytes cut to 940
    // are stored as 60.
    const i64 before = text.len;
    prep_strip_block_comments(text);
    stats_store_comments_removed(state.features, before, text.len);
  }
  if (opts_fold_concatenations(state.options)) text_fold_concatenations(text);
  if (opts_decode_escapes(state.options)) {
    const i64 before = text.len;
    prep_decode_escapes(text);
    stats_store_escape_removed(state.features, before, text.len);
  }
}

status run_content_type_rules(scan_state& state, detection_list& list) {
  switch (state.content_type) {
    case CT_HTML: return ruleset_html_run(state, list);
    case CT_JAVASCRIPT: return ruleset_js_run(state, list);
    case CT_PDF_FORM: return ruleset_pdfform_file(state, list);
    case CT_PDF_SCRIPT: return ruleset_pdfjs_file(state, list);
    case CT_TYPE7_SCRIPT: return ruleset_type7_file(state, list);
    // Types without a set of their own, such as CT_VBSCRIPT, go straight on to the general rules.
    default: return STATUS_OK;
  }
}

}  // namespace

status prep_run_script_stage(scan_state& state, detection_list& list) {
  if (state.scan_text.len == 0) return STATUS_OK;
  state.histogram = stats_build_histogram(state.scan_text);
  state.histogram_length = state.scan_text.len;

  preprocess(state);
  if (state.scan_text.len < MIN_CODE_LENGTH) return STATUS_OK;

  // Indexing waits for preprocessing so that keyword positions fit the shortened text; the totals
  // below read this channel.
  if (const status result = kwidx_build_channel(state.index, KWCHAN_SCRIPT, state.scan_text);
      failed(result)) {
    return result;
  }
  stats_store_text_length(state.features, state.scan_text.len);
  // The length must be the histogram's own. If 1000 bytes with 300 letters shrink to 600, the
  // current length would give 50 percent instead of 30.
  stats_store_char_classes(state.features, state.histogram_length, state.histogram);
  stats_store_keyword_totals(state.features, state.index);

  if (state.content_type == CT_ZIP_XML) return STATUS_OK;
  const status result = run_content_type_rules(state, list);
  if (failed(result) || det_final(list)) return result;
  return ruleset_general_run(state, list);
}
