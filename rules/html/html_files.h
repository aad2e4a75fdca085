// The rule files for the script of a page, which ruleset_html_run runs after its pre-rule.
#pragma once

#include "scan/scan_state.h"

status ruleset_html_file1(scan_state& state, detection_list& list);
status ruleset_html_file2(scan_state& state, detection_list& list);
