// One object with an engine instance and a scan context of its own, driven through the API table.
//
//   api_scan scan("var a = eval(b);", "a.js");
//   scan.run_with_rules([](const rule_probe& rules) { EXPECT_EQ(rules.number(10003), 1); });
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "feature_ids.h"
#include "module/context.h"
#include "tests/support/test_host.h"

// The scan as the host's rules see it.
struct rule_probe {
  const rule_callbacks& callbacks;
  rule_bridge* bridge;

  i32 number(u32 id) const { return callbacks.get_number(bridge, id, nullptr); }
  i32 call(u32 id, const std::string& argument) const {
    return callbacks.call_function(bridge, id, argument.c_str(), 0, nullptr);
  }
  i32 report(u32 id, const char* name) const { return callbacks.report(bridge, id, name); }
};

struct api_scan {
  explicit api_scan(std::string bytes = "var total = 1; function f() { return total; }",
                    std::string name = "object.js", std::vector<scanner::container> parents = {})
      : host(std::move(bytes), std::move(name), std::move(parents)) {
    EXPECT_EQ(api.create_instance(&engine, host.record(), host.handle()), STATUS_OK);
    EXPECT_EQ(open(host.size()), STATUS_OK);
  }
  ~api_scan() {
    close();
    api.destroy_instance(engine);
  }

  // Replaces the context by a new one, which believes the object to have this size.
  status open(u64 size) {
    close();
    return api.create_context(engine, host.record(), host.handle(), host.file(), size, size >> 32,
                              host.name(), &context);
  }
  void close() { api.destroy_context(std::exchange(context, nullptr)); }

  status run() { return api.scan(context, &result); }

  // Fails the test unless the scan gets as far as the host's rules.
  status run_with_rules(const std::function<void(const rule_probe&)>& rules) {
    int runs = 0;
    host.rules = [&](const rule_callbacks& callbacks, rule_bridge* bridge) {
      ++runs;
      rules({callbacks, bridge});
    };
    const status answer = run();
    host.rules = nullptr;
    EXPECT_EQ(runs, 1);
    return answer;
  }

  const api_table& api = *module_get_api();
  test_host host;
  engine_instance* engine = nullptr;
  scan_context* context = nullptr;
  scan_result result{};
};
