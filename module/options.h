// The two options of a scan context. A profile is a preset of how much is read and of which
// optional stages and preprocessing steps run; the scan asks through the `opts_` queries.
#pragma once

#include "base.h"

// Bits of `scan_profile::stage_flags`.
enum : u32 {
  STAGE_FLAG_PARSE_HTML = 0x1,
  STAGE_FLAG_JS_ANALYSIS = 0x2,
  STAGE_FLAG_EXTRACT_SCRIPTS = 0x4,  // wins over STAGE_FLAG_PARSE_HTML
};

// Bits of `scan_profile::prep_mask`.
enum : u32 {
  PREP_STRIP_COMMENTS = 0x01,
  PREP_FOLD_CONCATENATIONS = 0x02,
  PREP_DECODE_ESCAPES = 0x04,
  PREP_LARGE_SCRIPT_CHECKS = 0x10,
  PREP_RESNIFF_TAIL = 0x20,
};

// It starts as PROFILE_FULL.
struct scan_profile {
  i32 id = PROFILE_FULL;
  i64 head_size = HOST_BUFFER_SIZE;
  i64 read_size = 128 * KIB;
  u32 stage_flags = STAGE_FLAG_PARSE_HTML | STAGE_FLAG_JS_ANALYSIS;
  u32 prep_mask = PREP_STRIP_COMMENTS | PREP_FOLD_CONCATENATIONS | PREP_DECODE_ESCAPES |
                  PREP_LARGE_SCRIPT_CHECKS | PREP_RESNIFF_TAIL;
};

struct scan_options {
  u32 report_level = 0;
  scan_profile profile;
};

// `option` is OPT_REPORT_LEVEL or OPT_PROFILE. After a failure nothing has changed.
status opts_set(scan_options& options, u32 option, i32 value);
[[nodiscard]] status opts_get(const scan_options& options, u32 option, u32& value);

inline bool opts_report_weak(const scan_options& options) {
  return options.report_level >= REPORT_LEVEL_WEAK;
}

// ---- Reading and classifying

inline i64 opts_head_size(const scan_options& options) { return options.profile.head_size; }
inline i64 opts_read_size(const scan_options& options) { return options.profile.read_size; }
inline bool opts_large_script_checks(const scan_options& options) {
  return options.profile.prep_mask & PREP_LARGE_SCRIPT_CHECKS;
}
inline bool opts_resniff_tail(const scan_options& options) {
  return options.profile.prep_mask & PREP_RESNIFF_TAIL;
}

// ---- Preprocessing

inline bool opts_strip_comments(const scan_options& options) {
  return options.profile.prep_mask & PREP_STRIP_COMMENTS;
}
inline bool opts_fold_concatenations(const scan_options& options) {
  return options.profile.prep_mask & PREP_FOLD_CONCATENATIONS;
}
inline bool opts_decode_escapes(const scan_options& options) {
  return options.profile.prep_mask & PREP_DECODE_ESCAPES;
}

// ---- Stages

inline bool opts_parse_html_scripts(const scan_options& options) {
  return options.profile.stage_flags & STAGE_FLAG_PARSE_HTML;
}
inline bool opts_js_analysis(const scan_options& options) {
  return options.profile.stage_flags & STAGE_FLAG_JS_ANALYSIS;
}
inline bool opts_extract_script_blocks(const scan_options& options) {
  return options.profile.stage_flags & STAGE_FLAG_EXTRACT_SCRIPTS;
}
