// The thirty rules that judge the syntax tree of one script.
#pragma once

#include "js/rule_view.h"
#include "scan/detections.h"

// Adds the detection of the first rule that holds. No later rule runs, even when that detection is
// a weak one or the host has switched its id off.
[[nodiscard]] status js_rules_run_table(const js_rule_view& script, detection_list& list);
