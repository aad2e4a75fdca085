// The rules for every kind of script but VBScript, which ruleset_general_run runs in this order.
#pragma once

#include "scan/scan_state.h"

status ruleset_general_pre_rules(scan_state& state, detection_list& list);
status ruleset_general_file1(scan_state& state, detection_list& list);
status ruleset_general_file2(scan_state& state, detection_list& list);
status ruleset_general_file3(scan_state& state, detection_list& list);
status ruleset_general_file4(scan_state& state, detection_list& list);
status ruleset_general_file5(scan_state& state, detection_list& list);
status ruleset_general_file6(scan_state& state, detection_list& list);
