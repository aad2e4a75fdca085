/*
 * Runs the JavaScript rule sets as one, over the same scan state and list.
 */
#include "rules/content_type/js_files.h"

#include "rules/rulesets.h"
#include "rules/runner.h"

status ruleset_js_run(scan_state& state, detection_list& list) {
  return ruleset_run_files(
      {ruleset_js_file1, ruleset_js_file2, ruleset_js_file3, ruleset_js_file4, ruleset_js_file5},
      state, list);
}
