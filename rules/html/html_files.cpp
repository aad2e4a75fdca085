/*
 * Hands one scan state and one detection list to three rule stages in turn; the first is a
 * one-block table kept here, whose predicate asks a script for a single sequence of keywords.
 */
#include "rules/html/html_files.h"

#include "rules/rulesets.h"
#include "rules/runner.h"

namespace {

bool ruleset_html_pre_script_chain(const rule_view& s) {
  return s.script_has_sequence(350, 500,
                               {1651, 276, 4, 11, 1495, 1007, 11, 1023, 11, 670, 664, 522});
}

constexpr rule_block PRE_RULES[] = {{60002, 43, ruleset_html_pre_script_chain}};

status ruleset_html_pre_rules(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(PRE_RULES, state, list);
}

}  // namespace

status ruleset_html_run(scan_state& state, detection_list& list) {
  return ruleset_run_files({ruleset_html_pre_rules, ruleset_html_file1, ruleset_html_file2}, state,
                           list);
}
