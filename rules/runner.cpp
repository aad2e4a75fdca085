/*
 * Drives tables of rule blocks and lists of rule files over one scan, and skips the remaining ones
 * after an error or a final detection.
 */
#include "rules/runner.h"

#include "html/document.h"

void rule_reporter::report(verdict found) {
  if (found.id == NO_MATCH.id || stopped_) return;
  // The document's status is asked before the find is added, so an answer built on a failed query
  // is not recorded.
  result_ = result();
  if (!failed(result_)) result_ = det_add(list_, found.id, found.name_class);
  stopped_ = failed(result_) || det_final(list_);
}

void rule_reporter::fail(status error) {
  result_ = error;
  stopped_ = true;
}

// A document query that ran out of memory gave its block an answer that cannot be trusted.
status rule_reporter::result() const {
  return failed(result_) ? result_ : html_doc_status(state_.document);
}

status ruleset_run_blocks(std::span<const rule_block> blocks, scan_state& state,
                          detection_list& list) {
  return ruleset_run_blocks(blocks, rule_view(state), list);
}

status ruleset_run_tables(std::initializer_list<std::span<const rule_block>> tables,
                          scan_state& state, detection_list& list) {
  const rule_view view(state);
  for (const std::span<const rule_block> blocks : tables) {
    if (const status result = ruleset_run_blocks(blocks, view, list); failed(result)) return result;
    // A table that stops at a final detection can still return success, so the list has to be
    // asked as well.
    if (det_final(list)) break;
  }
  return STATUS_OK;
}

status ruleset_run_files(std::initializer_list<rule_file_fn> files, scan_state& state,
                         detection_list& list) {
  for (const rule_file_fn file : files) {
    if (const status result = file(state, list); failed(result)) return result;
    if (det_final(list)) break;
  }
  return STATUS_OK;
}
