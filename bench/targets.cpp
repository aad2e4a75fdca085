// bench-targets CORPUS: the command's cost beside that of md5sum, its gain from threads, its memory
// and the cost of an engine instance, each against its target.
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/corpus.h"
#include "bench/measure.h"
#include "bench/processes.h"
#include "scanner/api.h"
#include "scanner/lua_rules.h"

namespace {

constexpr double MAX_CPU_RATIO = 4;
constexpr double MIN_SPEEDUP = 5;
constexpr double MAX_RESIDENT_MIB = 64;
// An engine instance may cost as much as md5sum takes for so many bytes.
constexpr double ENGINE_BYTES = 5e6;

constexpr int JOBS = 8;
constexpr int ROUNDS = 7;

// ---- What is measured

cost scan(const std::string& corpus, int jobs) {
  constexpr int SOMETHING_FOUND = 1;
  return run_silently({SCAN_COMMAND, "--jobs", std::to_string(jobs), corpus}, SOMETHING_FOUND);
}

// In a process of its own, so that it pays for fresh pages as a host's first instance does.
double engine_seconds() {
  void* const page =
      mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) throw std::bad_alloc();
  double& shared_seconds = *static_cast<double*>(page);

  run_child("creating an engine instance", BENCH_MET, [&] {
    return bench_main([&] {
      scanner::host services;
      services.rules = scanner::lua_compile;
      std::optional<scanner::engine> engine;
      shared_seconds = cpu_seconds([&] { engine.emplace(*module_get_api(), services); });
      return true;
    });
  });
  const double seconds = shared_seconds;
  munmap(page, sizeof(double));
  return seconds;
}

// ---- The table

bool measure(const std::string& corpus) {
  const std::vector<std::filesystem::path> files = corpus_files(corpus);
  double bytes = 0;
  for (const std::filesystem::path& file : files) bytes += file_size(file);

  md5sum_seconds(files);  // warms the cache
  double md5sum = INFINITY, engine = INFINITY;
  cost one_job, all_jobs;
  for (int round = 0; round < ROUNDS; ++round) {
    md5sum = std::min(md5sum, md5sum_seconds(files));
    one_job.include(scan(corpus, 1));
    all_jobs.include(scan(corpus, JOBS));
    engine = std::min(engine, engine_seconds());
  }

  std::printf("%zu files, %.0f MB, %u processors, best of %d runs\n", files.size(), bytes / 1e6,
              std::thread::hardware_concurrency(), ROUNDS);
  std::printf("CPU time: md5sum %.3f s, 1 job %.3f s, %d jobs %.3f s\n", md5sum,
              one_job.cpu_seconds, JOBS, all_jobs.cpu_seconds);
  std::printf("Throughput: 1 job %.0f MB/s, %d jobs %.0f MB/s\n\n",
              bytes / 1e6 / one_job.wall_seconds, JOBS, bytes / 1e6 / all_jobs.wall_seconds);

  bool met = print_figure("CPU time with 1 job over that of md5sum", one_job.cpu_seconds / md5sum,
                          bound::at_most, MAX_CPU_RATIO);
  met &= print_figure("throughput with 8 jobs over that with 1",
                      one_job.wall_seconds / all_jobs.wall_seconds, bound::at_least, MIN_SPEEDUP);
  met &= print_figure("peak resident memory with 1 job, MiB", one_job.resident_mib, bound::at_most,
                      MAX_RESIDENT_MIB);
  met &= print_figure("engine instance, ms (target: md5sum on 5 MB)", 1e3 * engine, bound::at_most,
                      1e3 * md5sum * ENGINE_BYTES / bytes);
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_main([&] {
    if (argc != 2) throw std::runtime_error("usage: bench-targets CORPUS");
    return measure(argv[1]);
  });
}
