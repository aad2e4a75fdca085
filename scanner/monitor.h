// Watches what the library asks of a host and makes chosen requests fail. Tests, fuzzers and
// benchmarks attach one to their host; the command runs without. Threads may share it.
//
//   watch.fail(operation::allocation, 3);  // the third allocation from now answers null
//   ...
//   assert(watch.has_failed() && watch.live_blocks() == 0);
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace scanner {

// An allocation is a block, a pool, a block of a pool, a pattern set or a pattern.
enum class operation { allocation, read, seek, write };

class monitor {
 public:
  // Makes the nth such request from now fail, and only that one. 1 is the next; 0 is none.
  void fail(operation kind, int64_t nth) {
    tally& requests = tally_of(kind);
    requests.failing = nth > 0 ? requests.count + nth : 0;
    has_failed_ = false;
  }
  // Whether a request was refused since the last call of `fail`.
  bool has_failed() const { return has_failed_; }

  // The requests so far, refused ones included.
  int64_t count(operation kind) const { return tallies_[static_cast<int>(kind)].count; }
  int64_t bytes_read() const { return bytes_read_; }
  // Everything that the library has yet to give back: blocks, pools, sets, rules and runs.
  int64_t live_blocks() const { return live_blocks_; }
  // A pool counts with the blocks that were asked of it, so all builds give about the same figure.
  int64_t live_bytes() const { return live_bytes_; }
  int64_t peak_bytes() const { return peak_bytes_; }

  // ---- Called by the host

  bool permits(operation kind) {
    tally& requests = tally_of(kind);
    if (++requests.count != requests.failing) return true;
    has_failed_ = true;
    return false;
  }

  void count_read(int64_t bytes) { bytes_read_ += bytes; }

  // Both are negative for what is given back.
  void account(int64_t blocks, int64_t bytes) {
    live_blocks_ += blocks;
    const int64_t live = live_bytes_ += bytes;
    int64_t peak = peak_bytes_;
    while (peak < live && !peak_bytes_.compare_exchange_weak(peak, live)) continue;
  }

 private:
  struct tally {
    std::atomic<int64_t> count = 0;
    std::atomic<int64_t> failing = 0;
  };

  tally& tally_of(operation kind) { return tallies_[static_cast<int>(kind)]; }

  std::array<tally, 4> tallies_;
  std::atomic<bool> has_failed_ = false;
  std::atomic<int64_t> bytes_read_ = 0;
  std::atomic<int64_t> live_blocks_ = 0;
  std::atomic<int64_t> live_bytes_ = 0;
  std::atomic<int64_t> peak_bytes_ = 0;
};

}  // namespace scanner
