// The rule files that ruleset_page_run runs, in this order. They judge the parsed document before
// the keyword index is built, so they search its attribute values and texts directly.
#pragma once

#include "scan/scan_state.h"

// Judges PDF forms only.
status ruleset_page_captions(scan_state& state, detection_list& list);

// These run all their blocks for each start or empty tag, so an id may be reported for each.
status ruleset_page_iframes(scan_state& state, detection_list& list);
status ruleset_page_objects(scan_state& state, detection_list& list);

status ruleset_page_document(scan_state& state, detection_list& list);
