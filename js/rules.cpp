/*
 * Chooses which texts of an object are worth parsing and takes each one through the parser, the
 * walker and the rule table. js_rules_run asks the gate first, then hands over either the whole
 * scan text or the script elements one by one. Parser and analysis context are built anew for each
 * text, so no tree outlives its own script.
 */
#include "js/rules.h"

#include "html/document.h"
#include "js/gate.h"
#include "js/rule_table.h"
#include "js/walker.h"

namespace {

constexpr i64 MIN_TEXT_LENGTH = 10;

bool js_rules_text_is_candidate(text_span text) {
  return text.len >= MIN_TEXT_LENGTH && !text.starts_with("<?xml");
}

status js_rules_run_on_text(const scan_state& state, text_span text, detection_list& list) {
  if (!js_rules_text_is_candidate(text)) return STATUS_OK;

  // However the parse ends, what it built is judged.
  js_parser_state parser(state.host, text);
  js_parse_text(parser);

  js_analysis_context ctx(state.dictionary, state.host);
  const status walked = js_walk_program(parser, ctx);
  // A failed analysis only skips this text and lets the next script be judged, while any other
  // failure goes up and ends the pass.
  if (walked == JS_RC_ANALYSIS_FAILED) return STATUS_OK;
  if (failed(walked)) return walked;
  return js_rules_run_table({ctx, state.database, text}, list);
}

// Event handlers and "javascript:" URLs are script blocks too, but of other elements.
bool is_javascript_element(const html_script_block& block) {
  const script_language language = html_script_language(&block);
  return html_node_tag_id(html_script_element(&block)) == TAG_SCRIPT &&
         (language == SCRIPT_LANG_JAVASCRIPT || language == SCRIPT_LANG_UNKNOWN);
}

}  // namespace

status js_rules_run(scan_state& state, detection_list& list) {
  if (state.content_type == CT_ZIP_XML || !js_rules_gate(state)) return STATUS_OK;
  if (state.content_type == CT_JAVASCRIPT || state.content_type == CT_PDF_SCRIPT) {
    return js_rules_run_on_text(state, state.scan_text, list);
  }

  for (const html_script_block& block : html_doc_scripts(state.document)) {
    if (!is_javascript_element(block)) continue;
    const status result =
        js_rules_run_on_text(state, html_script_text(state.document, &block), list);
    // Once the list is final, the remaining scripts are not parsed.
    if (failed(result) || det_final(list)) return result;
  }
  return STATUS_OK;
}
