// An engine instance: the tables and compiled rules that are built once and that any number of
// scans, on any threads, then only read.
#pragma once

#include "host/memory.h"
#include "html/tables.h"
#include "keywords/database.h"
#include "keywords/dictionary.h"
#include "module/rule_filter.h"
#include "scan/rule_bridge.h"

struct engine_instance {
  const host_context host;
  rule_filter filter{};
  keyword_database database{};
  keyword_dictionary dictionary{host};
  html_tables tables{};
  compiled_rules rules{host};
};

// After a failure nothing is left allocated and `out` is as it was.
[[nodiscard]] status engine_create(engine_instance*& out, const host_context& host);
// The instance's scan contexts go first, since they borrow its tables.
void engine_destroy(engine_instance& engine);

// A new list of every name class with its name. After a failure `out` is as it was.
[[nodiscard]] status engine_get_detection_names(const engine_instance& engine,
                                                detection_name*& out);
void engine_free_detection_names(const engine_instance& engine, detection_name* list);
