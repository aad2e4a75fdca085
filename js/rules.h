// The JavaScript rule pass: the stage that parses an object's scripts and judges their trees.
//
// Parsing is costly, so the pass runs only when the keyword gate opens. It judges the scan text of
// a JavaScript or PDF script object, and otherwise each script element of the parsed document. A
// text adds at most one detection, and a text that does not parse is passed over.
#pragma once

#include "scan/scan_state.h"

[[nodiscard]] status js_rules_run(scan_state& state, detection_list& list);
