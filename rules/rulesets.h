// The rule stages as the scan calls them. Each stops at an error or at a final detection.
#pragma once

#include "scan/scan_state.h"

// Over the parsed document of a page or a PDF form, before its script is looked at.
status ruleset_page_run(scan_state& state, detection_list& list);

// Over the preprocessed and indexed scan text: one set per content type, then the general ones.
status ruleset_html_run(scan_state& state, detection_list& list);
status ruleset_js_run(scan_state& state, detection_list& list);
status ruleset_pdfform_file(scan_state& state, detection_list& list);
status ruleset_pdfjs_file(scan_state& state, detection_list& list);
status ruleset_type7_file(scan_state& state, detection_list& list);
status ruleset_general_run(scan_state& state, detection_list& list);

// Last, over VBScript, which it prepares first, and over pages and XML parts.
status ruleset_vbs_run(scan_state& state, detection_list& list);
