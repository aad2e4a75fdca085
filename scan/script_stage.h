// The stage that turns the scan text into what the keyword rules see, and then runs them: it counts
// the bytes, undoes comments, split strings and escapes, indexes the keywords, and calls the rule
// set of the content type and after it the general ones.
#pragma once

#include "scan/scan_state.h"

[[nodiscard]] status prep_run_script_stage(scan_state& state, detection_list& list);
