// The way between a scan and the host's rule engine. The engine instance has the built-in rules
// compiled once. Each scan then has them run over its features, and while they run the host calls
// back through the scan context's bridge to read features and to report detections.
#pragma once

#include "host/pattern_set.h"
#include "scan/detections.h"
#include "scan/scan_state.h"

// The engine instance's part.
struct compiled_rules {
  explicit compiled_rules(const host_context& host_services)
      : host(host_services), patterns(host_services) {}
  ~compiled_rules();

  const host_context& host;
  pattern_set patterns;    // hosts expect one for every instance; it stays empty
  void* handle = nullptr;  // the host's
};

// The scan context's part, and the first argument of every callback.
struct rule_bridge {
  const compiled_rules& rules;
  // Bound only while the rules run. At other times every feature is missing.
  const scan_state* state = nullptr;
  detection_list* list = nullptr;
  status failure = STATUS_OK;  // why a report of this run could not be added
};

// STATUS_HOST_MISSING when the host refuses the rules.
[[nodiscard]] status hostrules_compile(compiled_rules& rules);

// Runs the rules once. They may add final detections to the list, and may veto its report.
[[nodiscard]] status hostrules_run(rule_bridge& bridge, const scan_state& state,
                                   detection_list& list);
