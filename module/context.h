// A scan context: one object, the options for its scan, and all that the scan builds from it. It
// serves one scan on one thread. A second scan is safe, but sees the detections of the first.
#pragma once

#include "html/document.h"
#include "keywords/index.h"
#include "module/engine.h"
#include "module/event.h"
#include "module/options.h"
#include "scan/classifier.h"
#include "scan/detections.h"
#include "scan/rule_bridge.h"

struct scan_context {
  // The name may be null. It and the engine outlive the context.
  scan_context(const engine_instance& owner, const host_context& object_host, host_handle file,
               u64 size, const char* name);

  const engine_instance& engine;
  const host_context host;  // its handle is the object's
  const u64 object_size;
  scan_options options;
  event_callback event;
  u32 content_type = CT_NONE;  // the last one that a scan found

  keyword_index index;
  classifier_state classifier;
  html_document document;
  host_array<char> script_memory;  // the scripts of a page, joined
  detection_list detections;
  rule_bridge bridge;
};

// After a failure `out` is as it was.
[[nodiscard]] status scanctx_create(scan_context*& out, const engine_instance& engine,
                                    const host_context& host, host_handle file, u64 size,
                                    const char* name);
void scanctx_destroy(scan_context& context);

content_type_info scanctx_get_content_type(const scan_context& context);

// Writes nothing, and answers STATUS_OK, unless the scan found an encoded script.
[[nodiscard]] status scanctx_write_decoded_script(const scan_context& context, host_handle output);
