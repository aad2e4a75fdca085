// The five rule files for JavaScript objects, which ruleset_js_run runs in this order.
#pragma once

#include "scan/scan_state.h"

status ruleset_js_file1(scan_state& state, detection_list& list);
status ruleset_js_file2(scan_state& state, detection_list& list);
status ruleset_js_file3(scan_state& state, detection_list& list);
status ruleset_js_file4(scan_state& state, detection_list& list);
status ruleset_js_file5(scan_state& state, detection_list& list);
