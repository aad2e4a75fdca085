/*
 * Runs each input against one rig that lives as long as the process, and turns a broken claim into
 * an abort. The two settings are reset and the live blocks counted before `fuzz_one` runs, and the
 * memory claims are checked after it. The host's callbacks hold a reference to the rig, so they
 * see whatever `fuzz_one` sets later.
 */
#include "fuzz/harness.h"

#include <sanitizer/asan_interface.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr i64 MAX_HOST_MEMORY = 256 * MIB;

scanner::host make_host(fuzz_rig& rig) {
  scanner::host host;
  host.watch = &rig.watch;
  host.is_disabled = [&rig](u32) { return !rig.ids_enabled; };
  host.rules = [&rig](std::string_view) {
    return [&rig](const rule_callbacks& callbacks, rule_bridge* bridge) {
      if (rig.rules) rig.rules(callbacks, bridge);
      return false;
    };
  };
  return host;
}

}  // namespace

fuzz_rig::fuzz_rig() : host(make_host(*this)), engine(*module_get_api(), host) {}

void require(bool holds, const char* claim) {
  if (holds) return;
  std::fprintf(stderr, "It is not true that %s.\n", claim);
  std::abort();
}

void require_readable(text_span text) {
  require(text.len >= 0 && !__asan_region_is_poisoned(const_cast<char*>(text.data), text.len),
          "a text lies in live memory");
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
  // Built before the blocks are counted, so memory taken while the engine is constructed does not
  // look like a leak.
  static fuzz_rig rig;
  rig.ids_enabled = false;
  rig.rules = nullptr;

  const i64 blocks_before = rig.watch.live_blocks();
  fuzz_one(rig, {reinterpret_cast<const char*>(data), size});
  require(rig.watch.live_blocks() == blocks_before, "the host's memory is given back");
  require(rig.watch.peak_bytes() <= MAX_HOST_MEMORY, "an object needs at most 256 MiB");
  return 0;
}
