// A real host for one unit test. It converts to the `host_context` that the library's functions
// take, and fails the test if anything is still allocated at its end, so declare it first.
//
//   test_host host;                                             // memory and searches only
//   test_host host("<html>...", "a.xml", {{"ZIP"}, {"MIME"}});  // innermost parent first
//
//   host.fail_each(operation::allocation, [&] {
//     const status answer = something(host);
//     EXPECT_EQ(answer, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
//   });
//
// For the whole API, give `host.record()`, `host.handle()` and `host.file()` to its slots, or
// `host.services()` and `host.object()` to the wrappers of scanner/api.h.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/context.h"
#include "scanner/host.h"

using scanner::operation;

// As a monitor it has `fail`, `has_failed`, `count`, `bytes_read`, `live_blocks` and `peak_bytes`.
class test_host : public scanner::monitor {
 public:
  explicit test_host(std::string bytes = {}, std::string name = "object",
                     std::vector<scanner::container> parents = {});
  ~test_host();

  const host_context& context() const { return context_; }
  operator const host_context&() const { return context_; }

  host_record* record() { return object_.record(); }
  host_handle handle() const { return scanner::object::HANDLE; }
  host_handle file() const { return scanner::object::INPUT_FILE; }
  host_handle output_file() const { return scanner::object::OUTPUT_FILE; }
  i64 size() const { return content_.size(); }
  const char* name() const { return object_.name().c_str(); }
  // Everything that was written to `output_file()`.
  const std::string& output() const { return output_.bytes(); }

  // Its slot tables may be changed, to play a host that lacks a service or misbehaves.
  scanner::host& services() { return services_; }
  scanner::object& object() { return object_; }

  // Runs the action with its first such request failing, then its second, and so on, and last with
  // none failing. Each run starts with an empty output and must give back all that it allocates.
  void fail_each(operation kind, const std::function<void()>& action);

  // The scripted rule engine: any block compiles, and a run calls `rules` if that is set.
  std::function<void(const rule_callbacks&, rule_bridge*)> rules;
  bool vetoes = false;
  // The detection ids that the host has switched off.
  std::set<u32> disabled;

 private:
  scanner::host services_;
  scanner::memory_file content_;
  scanner::memory_file output_;
  scanner::object object_;
  host_context context_;
};
