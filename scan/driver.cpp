/*
 * Takes one object from classification to a reported result. scan_run checks the size, classifies,
 * loads the text and calls scan_judge, which picks the text to scan, stores the first features and
 * runs the rule stages, then the host's rules if nothing final was found. The stages share one
 * scan_state and add to context.detections, and report copies the head of that list into the
 * result. Errors are passed up at once, except those of features and the document, which are
 * looked at after the stages.
 */
#include "scan/driver.h"

#include <cstring>

#include "html/script_elements.h"
#include "js/rules.h"
#include "module/context.h"
#include "module/name_tables.h"
#include "rules/rulesets.h"
#include "scan/features.h"
#include "scan/link_features.h"
#include "scan/script_stage.h"

namespace {

// The event of an encoded script tells the host the object's size modulo this.
constexpr u32 EVENT_SIZE_MODULUS = 39;

// The name of a name class is cut to this in the result; a detection's own name is not.
constexpr std::size_t MAX_CLASS_NAME_LENGTH = 30;

// ---- Parse: from the loaded text to the scan text

status reserve_script(scan_context& context, i64 length, text_buffer& script) {
  // The context owns this memory because the scan text that points into it outlives the call. The
  // buffer starts with length 0, and the caller fills it.
  context.script_memory = host_array<char>(context.host, length + 1);
  if (!context.script_memory) return STATUS_NO_MEMORY;
  script = {context.script_memory.data(), 0};
  return STATUS_OK;
}

status cut_script_elements(scan_context& context, text_span page, text_buffer& script) {
  // Room for the whole page is reserved up front, so no counting pass is needed as in
  // join_script_blocks.
  if (const status result = reserve_script(context, page.len, script); failed(result)) {
    return result;
  }
  html_copy_script_elements(page, script);
  return STATUS_OK;
}

status join_script_blocks(scan_context& context, text_span page, text_buffer& script) {
  html_document& document = context.document;
  if (const status result = html_doc_parse(document, page); failed(result)) return result;

  // The first pass adds up the lengths and the second copies, so both must visit the same blocks
  // or the copy would overrun. Blocks of 10 and 5 bytes reserve room for 15, and the second lands
  // at offset 10.
  i64 length = 0;
  for (const html_script_block& block : html_doc_scripts(document)) {
    length += html_script_text(document, &block).len;
  }
  // Nothing is reserved here, and the scan text stays the empty one that choose_scan_text set up.
  if (length == 0) return STATUS_OK;
  if (const status result = reserve_script(context, length, script); failed(result)) return result;

  for (const html_script_block& block : html_doc_scripts(document)) {
    const text_span content = html_script_text(document, &block);
    std::memcpy(script.data + script.len, content.data, content.len);
    script.len += content.len;
  }
  return STATUS_OK;
}

status choose_scan_text(scan_context& context, text_buffer loaded, text_buffer& scan_text) {
  // An empty scan text borrows the end byte of the loaded one.
  scan_text = {loaded.data + loaded.len, 0};
  switch (context.classifier.content_type) {
    case CT_HTML:
    case CT_PDF_FORM:
      // Extraction wins when both options are set. With neither, the scan text stays empty and the
      // page is seen only as loaded text.
      if (opts_extract_script_blocks(context.options)) {
        return cut_script_elements(context, loaded, scan_text);
      }
      if (opts_parse_html_scripts(context.options)) {
        return join_script_blocks(context, loaded, scan_text);
      }
      return STATUS_OK;
    case CT_PDF_URI: return STATUS_OK;
    // This shares the buffer and copies nothing, so whatever rewrites the scan text rewrites the
    // loaded text too.
    default: scan_text = loaded; return STATUS_OK;
  }
}

// ---- What the classifier found, as features

struct flag_row {
  u32 value;
  flag_feature flag;
};

constexpr flag_row CONTENT_TYPE_FLAGS[] = {
    {CT_HTML, FEAT_IS_HTML},
    {CT_JAVASCRIPT, FEAT_IS_JAVASCRIPT},
    {CT_VBSCRIPT, FEAT_IS_VBSCRIPT},
    {CT_PDF_FORM, FEAT_IS_PDF_FORM},
    {CT_PDF_SCRIPT, FEAT_IS_PDF_SCRIPT},
    {CT_TYPE7_SCRIPT, FEAT_IS_TYPE7_SCRIPT},
    {CT_ZIP_XML, FEAT_IS_ZIP_XML},
    {CT_PDF_URI, FEAT_IS_PDF_URI},
};

constexpr flag_row SUBTYPE_FLAGS[] = {
    {SUBTYPE_LARGE_SCRIPT, FEAT_LARGE_SCRIPT},
    {SUBTYPE_LARGE_KNOWN_SCRIPT, FEAT_LARGE_KNOWN_SCRIPT},
};

constexpr flag_row ORIGIN_FLAGS[] = {
    {ORIGIN_PDF, FEAT_ORIGIN_PDF}, {ORIGIN_MIME, FEAT_ORIGIN_MIME},   {ORIGIN_3, FEAT_ORIGIN_3},
    {ORIGIN_ZIP, FEAT_ORIGIN_ZIP}, {ORIGIN_IMAGE, FEAT_ORIGIN_IMAGE}, {ORIGIN_MSG, FEAT_ORIGIN_MSG},
};

// A value without a row sets no flag, and its features go on reading false.
void store_flag(feature_store& store, std::span<const flag_row> rows, u32 value) {
  for (const flag_row& row : rows) {
    if (row.value == value) feat_set_flag(store, row.flag);
  }
}

// Must come before run_stages, since the rules read these features. The script length is that of
// the scan text before any stage has touched it.
void store_object_features(const scan_state& state, origin_kind origin) {
  feature_store& store = state.features;
  feat_set_int(store, FEAT_OBJECT_SIZE, state.object_size);
  feat_set_int(store, FEAT_LOADED_LENGTH, state.loaded_text.len);
  feat_set_int(store, FEAT_SCRIPT_LENGTH, state.scan_length);
  feat_set_int(store, FEAT_PARENT_VALUE, state.parent_value);
  store_flag(store, CONTENT_TYPE_FLAGS, state.content_type);
  store_flag(store, SUBTYPE_FLAGS, state.subtype);
  store_flag(store, ORIGIN_FLAGS, origin);
}

// ---- Judge

bool is_judged(u32 content_type) {
  // scan_run turns the first two types away itself, but scan_judge can be called without it. An
  // object of type CT_NOT_SCRIPT does get this far, so its type is reported though no rule sees
  // it.
  return content_type != CT_NONE && content_type != CT_ENCODED_SCRIPT &&
         content_type != CT_NOT_SCRIPT;
}

// Rules that ran without a feature or an answer for lack of memory may have judged wrongly.
status unreported_failure(const scan_state& state) {
  return failed(state.features.failure) ? state.features.failure : html_doc_status(state.document);
}

// Runs the stages in table order, each on the same state, so a later one sees what an earlier one
// changed. VBScript gets only the last stage, JavaScript the ones before it, and HTML and ZIP_XML
// both groups.
status run_stages(scan_state& state, detection_list& list) {
  const u32 type = state.content_type;
  const bool is_vbscript = type == CT_VBSCRIPT;
  const struct {
    bool applies;
    rule_file_fn run;
  } stages[] = {
      {!is_vbscript, ruleset_page_run},
      {!is_vbscript, prep_run_script_stage},
      {!is_vbscript && opts_js_analysis(state.options), js_rules_run},
      {!is_vbscript, pagefeat_link},
      {is_vbscript || type == CT_HTML || type == CT_ZIP_XML, ruleset_vbs_run},
  };
  for (const auto& stage : stages) {
    if (det_final(list)) break;
    if (!stage.applies) continue;
    if (const status result = stage.run(state, list); failed(result)) return result;
  }
  // Reached after a final detection too, so a scan that ran out of memory on the way ends in an
  // error and not in a report.
  return unreported_failure(state);
}

// ---- Report

void raise_encoded_script_event(const scan_context& context) {
  event_record record{};
  // An object of 100 bytes gives 100 % 39 = 22.
  record.words[0] = static_cast<u32>(context.object_size) % EVENT_SIZE_MODULUS;
  scanctx_raise_event(context.event, record);
}

status report(const detection_list& list, const scan_options& options, scan_result& result) {
  // A veto silences even a final detection.
  if (list.vetoed || !det_nonempty(list)) return STATUS_OK;
  const detection_record& head = *list.head;
  // Final records stand in front, so a weak head means that there is no final one behind it.
  if (!head.final() && !opts_report_weak(options)) return STATUS_OK;

  result.kind = head.final() ? RESULT_FINAL : RESULT_WEAK;
  result.detection_id = head.detection_id;
  if (head.named()) {
    // Both arrays have the same size by declaration, so the whole of it is copied, end byte
    // included.
    std::memcpy(result.name, head.name, sizeof(result.name));
  } else {
    // The span is 31 bytes long: 30 for the name and one for its end.
    name_of_class(head.name_class, std::span(result.name).first<MAX_CLASS_NAME_LENGTH + 1>());
  }
  return DETECTED_FLAG;
}

}  // namespace

status scan_judge(scan_context& context, text_buffer loaded) {
  const classifier_state& found = context.classifier;
  if (!is_judged(found.content_type) || loaded.len == 0) return STATUS_OK;

  // A document is parsed only once, and a host may scan a context again.
  std::destroy_at(&context.document);
  // Must follow the destruction directly. A return between the two would leave the context with a
  // dead document, which its own destructor would then destroy again.
  std::construct_at(&context.document, context.engine.tables, context.host);

  text_buffer scan_text;
  if (const status result = choose_scan_text(context, loaded, scan_text); failed(result)) {
    return result;
  }

  // The store and the state last only for this call. What has to outlive it goes into
  // context.detections, whose records hold their own copy of a name.
  feature_store features(context.host);
  if (const status result = feat_create(features); failed(result)) return result;
  scan_state state{
      .host = context.host,
      .options = context.options,
      .event = context.event,
      .database = context.engine.database,
      .dictionary = context.engine.dictionary,
      .tables = context.engine.tables,
      .index = context.index,
      .document = context.document,
      .features = features,
      .object_size = found.object_size,
      .parent_value = static_cast<u32>(found.parent_value),
      .file_format = found.file_format,
      .content_type = found.content_type,
      .subtype = found.subtype,
      .raw_text = found.raw_text,
      .loaded_text = loaded,
      .scan_text = scan_text,
      .scan_length = scan_text.len,
  };
  store_object_features(state, found.origin);

  detection_list& list = context.detections;
  if (const status result = run_stages(state, list); failed(result)) return result;
  // A weak detection does not stop here: the host's rules still run, and may add to the list or
  // veto it.
  if (det_final(list)) return STATUS_OK;
  return hostrules_run(context.bridge, state, list);
}

status scan_run(scan_context& context, scan_result& result) {
  if (context.object_size < SCAN_MIN_OBJECT_SIZE || context.object_size > SCAN_MAX_OBJECT_SIZE) {
    return STATUS_OK;
  }
  // Cleared before anything can fail, so an error leaves no values from an earlier scan.
  result = {};

  classifier_state& classifier = context.classifier;
  if (const status error = classify_content(classifier, context.options); failed(error)) {
    return error;
  }
  if (classifier.content_type == CT_NONE) return STATUS_OK;
  // Written before loading and judging, so the host learns the type even when nothing is detected
  // or a later step fails.
  result.content_type = context.content_type = classifier.content_type;
  if (classifier.content_type == CT_ENCODED_SCRIPT) {
    raise_encoded_script_event(context);
    return STATUS_OK;
  }

  text_buffer loaded;
  if (const status error = classify_load_text(classifier, loaded, context.options); failed(error)) {
    return error;
  }
  if (const status error = scan_judge(context, loaded); failed(error)) return error;
  // Judging answers only whether it failed. Whether something was found is read from the list
  // here.
  return report(context.detections, context.options, result);
}
