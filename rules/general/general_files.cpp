/*
 * Runs the seven general rule files on one scan state and one detection list, with the pre-rules
 * in front.
 */
#include "rules/general/general_files.h"

#include "rules/rulesets.h"
#include "rules/runner.h"

status ruleset_general_run(scan_state& state, detection_list& list) {
  return ruleset_run_files(
      {ruleset_general_pre_rules, ruleset_general_file1, ruleset_general_file2,
       ruleset_general_file3, ruleset_general_file4, ruleset_general_file5, ruleset_general_file6},
      state, list);
}
