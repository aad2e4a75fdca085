// The features of a PDF link object, whose text is a link in parentheses: its scheme, host, path
// segments and extension.
#pragma once

#include "scan/scan_state.h"

// A stage that detects nothing, and does nothing for other content types.
[[nodiscard]] status pagefeat_link(scan_state& state, detection_list& list);
