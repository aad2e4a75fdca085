#include "rules/vbscript/vbs_files.h"

#include <cstring>

#include "module/options.h"
#include "rules/rulesets.h"
#include "rules/runner.h"
#include "scan/stat_features.h"
#include "scan/switch_features.h"
#include "text/preprocess.h"

namespace {

// A text that is shorter before it is prepared is not judged.
constexpr i64 MIN_TEXT_LENGTH = 10;

// Drops empty lines, indentation and the lines that begin with an apostrophe; a comment after code
// stays. The text is normalised, so it has no other white space than blanks and line feeds.
void ruleset_vbs_strip_comment_lines(text_buffer& text) {
  const text_span source = text;
  i64 kept = 0;
  for (i64 at = 0; at < source.len;) {
    if (source[at].is_any_of(" \n")) {
      ++at;
      continue;
    }
    const i64 line_end = (text_find_byte(source, '\n', at) + 1).value_or(source.len);
    if (source[at] != '\'') {
      std::memmove(text.data + kept, text.data + at, line_end - at);
      kept += line_end - at;
    }
    at = line_end;
  }
  text.len = kept;
}

// Does for VBScript what the script stage has done for pages and XML parts.
status ruleset_vbs_prepare(scan_state& state) {
  text_buffer& text = state.scan_text;
  if (opts_strip_comments(state.options)) ruleset_vbs_strip_comment_lines(text);
  if (text.len == 0) return STATUS_OK;

  state.histogram = stats_build_histogram(text);
  state.histogram_length = text.len;
  stats_store_char_classes(state.features, text.len, state.histogram);

  if (opts_fold_concatenations(state.options)) text_fold_concatenations(text);
  if (opts_decode_escapes(state.options)) prep_decode_escapes(text);
  return kwidx_build_channel(state.index, KWCHAN_VBS, text);
}

}  // namespace

status ruleset_vbs_run(scan_state& state, detection_list& list) {
  if (state.scan_text.len < MIN_TEXT_LENGTH) return STATUS_OK;
  if (state.content_type == CT_VBSCRIPT) {
    if (const status result = ruleset_vbs_prepare(state); failed(result)) return result;
    // A script of nothing but comments is left to the host's rules.
    if (state.scan_text.len == 0) return STATUS_OK;
  }

  const status result = ruleset_run_files({ruleset_vbs_file1, ruleset_vbs_file2}, state, list);
  if (failed(result) || det_final(list)) return result;
  pagefeat_switch_features(state);
  return STATUS_OK;
}
