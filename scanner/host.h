// A host for the library: every service of its three function tables.
//
//   scanner::host host;
//   host.rules = scanner::lua_compile;
//   scanner::memory_file bytes("<html>...");
//   scanner::object page(host, bytes, "page.html", {{"ZIP"}, {"MIME"}});
//
// Each object has a host record of its own, and handles count within that record. No table of
// handles is shared, so threads use one host without a lock; an object stays on one thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/files.h"
#include "scanner/monitor.h"
#include "tessalin.h"

namespace scanner {

// Judges one object through the callbacks and answers whether it vetoes the report. It is called
// on every thread that scans. What it throws becomes the object's failure.
using compiled_rules = std::function<bool(const rule_callbacks&, rule_bridge*)>;
// Compiles the library's rule block, or throws to refuse it.
using rule_engine = std::function<compiled_rules(std::string_view block)>;

// What all objects share. It is not changed while scans run.
struct host {
  host();

  rule_engine rules;                          // without one, any block is accepted and never run
  std::function<bool(uint32_t)> is_disabled;  // asked with a detection id; may be empty
  monitor* watch = nullptr;

  std::array<host_slot, HOST_SYSTEM_SLOTS> system_slots{};
  std::array<host_slot, HOST_OBJECT_SLOTS> object_slots{};
  std::array<host_slot, HOST_ENGINE_SLOTS> engine_slots{};
};

// Something that an object was unpacked from.
struct container {
  std::string format;  // "PDF", "ZIP", "MIME", "MBOX", "MSG" or any other name
  int64_t size = 1;    // the library wants a PDF's size above 0, known or not
};

// What the library sees of one thing to scan: its bytes, its name and its parents.
class object {
 public:
  // The handle of the object itself. Its parent's is one higher, and so on up to the root.
  static constexpr host_handle HANDLE = 1;
  static constexpr host_handle INPUT_FILE = 1;
  static constexpr host_handle OUTPUT_FILE = 2;

  // The containers are listed innermost first. A root of format "FILE" is put above them.
  object(const host& services, source& content, std::string name,
         std::vector<container> containers = {});
  object(const object&) = delete;
  object& operator=(const object&) = delete;

  host_record* record() { return &record_; }
  const std::string& name() const { return name_; }
  uint64_t size() const { return content_.size(); }

  // Where OUTPUT_FILE leads. Without a sink every write fails.
  void set_output(sink* output) { output_ = output; }

  // Why a service first failed, or empty. The library cannot pass a cause on, and never learns of
  // some failures, such as that of a rule: an object that has one has not been judged.
  const std::string& failure() const { return failure_; }

 private:
  friend struct object_services;

  // What a handle stands for, and its "engine object".
  struct level {
    object* owner;
    container about;
  };

  const host& services_;
  source& content_;
  std::string name_;
  host_record record_;
  host_object_record name_record_;
  std::vector<level> levels_;  // the object itself, its containers, the root
  std::unique_ptr<char[]> head_, tail_;
  uint64_t position_ = 0;
  sink* output_ = nullptr;
  std::string failure_;
};

}  // namespace scanner
