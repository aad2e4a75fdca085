// Tests that the rules for JavaScript and for extension scripts share.
#pragma once

#include "rules/view.h"

// Whether a link in the shuffled base64 begins in the 100 raw bytes at `at`, though not at their
// first, and more than 1 KiB before the end. `opening` is how such a link begins, in its own case.
// `at` is an offset of the scan text, taken as it is for one of the raw text.
bool has_encoded_link_near(const rule_view& s, position at, keyword opening);
bool has_encoded_link_near(const rule_view& s, position at, text_span opening);

// The block that both rule files report as 20519.
bool is_script_with_encoded_link(const rule_view& s);
