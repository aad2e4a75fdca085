// bench-targets CORPUS: the command's cost beside that of md5sum, its gain from threads, its memory
// and the cost of an engine instance, each against its target.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/corpus.h"
#include "bench/measure.h"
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
constexpr std::size_t FILES_PER_MD5SUM = 2000;

// ---- Child processes

struct cost {
  double cpu_seconds = INFINITY;
  double wall_seconds = INFINITY;
  double resident_mib = 0;

  // The shortest times, but the most memory.
  void include(const cost& run) {
    cpu_seconds = std::min(cpu_seconds, run.cpu_seconds);
    wall_seconds = std::min(wall_seconds, run.wall_seconds);
    resident_mib = std::max(resident_mib, run.resident_mib);
  }
};

double seconds_of(timeval time) { return time.tv_sec + time.tv_usec / 1e6; }

// The body answers the child's exit status. One above `worst_status` is a failure.
cost run_child(const std::string& name, int worst_status, const std::function<int()>& body) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(body());

  int outcome = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &outcome, 0, &usage) != child || !WIFEXITED(outcome) ||
      WEXITSTATUS(outcome) > worst_status) {
    throw std::runtime_error(name + " failed");
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  return {seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime), wall.count(),
          usage.ru_maxrss / 1024.0};
}

cost run_silently(std::vector<std::string> command, int worst_status) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  return run_child(command.front(), worst_status, [&] {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execvp(arguments.front(), arguments.data());
    return 127;
  });
}

// ---- What is measured

double md5sum_seconds(const std::vector<std::filesystem::path>& files) {
  double seconds = 0;
  for (std::size_t first = 0; first < files.size(); first += FILES_PER_MD5SUM) {
    std::vector<std::string> command = {"md5sum", "--"};
    const std::size_t end = std::min(first + FILES_PER_MD5SUM, files.size());
    command.insert(command.end(), files.begin() + first, files.begin() + end);
    seconds += run_silently(std::move(command), 0).cpu_seconds;
  }
  return seconds;
}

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
