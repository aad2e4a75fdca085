// What one scan knows about its object. The driver builds it, and every stage, rule set and
// feature extractor receives it.
#pragma once

#include "host/context.h"
#include "html/document.h"
#include "keywords/dictionary.h"
#include "keywords/index.h"
#include "module/event.h"
#include "module/options.h"
#include "scan/detections.h"
#include "scan/features.h"
#include "text/quote_stats.h"
#include "text/span.h"
#include "text/stats.h"

struct scan_state {
  // Lent by the engine instance and the scan context.
  const host_context& host;
  const scan_options& options;
  const event_callback& event;
  const keyword_database& database;
  const keyword_dictionary& dictionary;
  const html_tables& tables;
  keyword_index& index;
  html_document& document;  // without nodes unless the page was parsed
  feature_store& features;

  // What the classifier found.
  i64 object_size = 0;
  i64 parent_value = 0;  // its low word, never negative; 0 outside a PDF
  i32 file_format = 0;
  u32 content_type = CT_NONE;
  u32 subtype = 0;

  // The bytes as they were read, from the object's first byte on.
  text_span raw_text{};
  // The normalised text. Where the scan text shares its buffer, preprocessing rewrites its bytes
  // and leaves its length: it then shows the new text, a byte 0 and the stale rest.
  text_span loaded_text{};
  // What the rule sets judge: the object's script. Preprocessing shortens it in place.
  text_buffer scan_text{};
  i64 scan_length = 0;  // of the scan text before preprocessing

  // The bytes of the scan text before preprocessing, and how many they were.
  byte_histogram histogram{};
  i64 histogram_length = 0;

  // Counted over the preprocessed scan text when a rule first asks.
  quote_stats quotes{};
  bool quotes_computed = false;
};

// A stage, a rule set or a rule file. What it finds goes into the list.
using rule_file_fn = status (*)(scan_state& state, detection_list& list);
