// The rule files for VBScript, pages and XML parts, which ruleset_vbs_run runs in this order.
#pragma once

#include "scan/scan_state.h"

status ruleset_vbs_file1(scan_state& state, detection_list& list);
status ruleset_vbs_file2(scan_state& state, detection_list& list);
