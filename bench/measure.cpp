/*
 * Times actions on the thread's CPU clock, compares figures with targets, and turns a benchmark's
 * answer or exception into an exit status.
 */
#include "bench/measure.h"

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <exception>

namespace {

double thread_clock() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

double cpu_seconds(const std::function<void()>& action) {
  const double start = thread_clock();
  action();
  // Work that the action hands to other threads or processes is not counted.
  return thread_clock() - start;
}

void keep_freed_memory() {
  // Without mappings, large blocks come from the heap too, where the trim threshold below keeps
  // them after a free.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

bool print_figure(const char* name, double figure, bound kind, double target) {
  const bool is_upper = kind == bound::at_most;
  // A figure equal to its target meets it; one that is not a number misses either kind.
  const bool met = is_upper ? figure <= target : figure >= target;
  std::printf("%-48s %8.2f   %-8s %5.4g   %s\n", name, figure, is_upper ? "at most" : "at least",
              target, met ? "met" : "MISSED");
  return met;
}

bench_status bench_main(const std::function<bool()>& body) {
  // Line buffering shows each figure as it is reached, even through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    return body() ? BENCH_MET : BENCH_MISSED;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return BENCH_ERROR;
  }
}
