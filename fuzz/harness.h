// What the fuzzers share: one host, one engine instance, and the checks that hold for every input.
// Each fuzzer defines `fuzz_one`. When that returns, the library must have given back all memory
// that it took, and must never have held more than 256 MiB.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "module/engine.h"
#include "scanner/api.h"

using host_rules = std::function<void(const rule_callbacks&, rule_bridge*)>;

struct fuzz_rig {
  fuzz_rig();

  const engine_instance& instance() const { return *engine.get(); }

  // Both are reset for each input. With every id switched off, no block hides a later one.
  bool ids_enabled = false;
  host_rules rules;

  scanner::monitor watch;
  scanner::host host;
  scanner::engine engine;
};

void fuzz_one(fuzz_rig& rig, std::string_view input);

// Ends the process as a finding unless the claim holds.
void require(bool holds, const char* claim);

// Asks AddressSanitizer whether all of the text may be read.
void require_readable(text_span text);

// A copy without spare room behind it, so that AddressSanitizer sees a read past its end.
inline std::vector<char> exact_copy(text_span text) { return {text.begin(), text.end()}; }
