// The road that an object travels: classify, load, parse, preprocess, index, judge, report.
#pragma once

#include "text/span.h"

// Answers STATUS_OK, DETECTED_FLAG or an error. An object outside the size limits leaves the result
// untouched; after an error it holds at most the content type.
[[nodiscard]] status scan_run(scan_context& context, scan_result& result);

// The road from parsing to judging, for an object that `context.classifier` describes. What the
// rules find is in `context.detections` afterwards. `loaded` is the normalised text, never null and
// followed by its end byte; preprocessing may rewrite it.
[[nodiscard]] status scan_judge(scan_context& context, text_buffer loaded);
