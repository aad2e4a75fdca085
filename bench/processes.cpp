/*
 * Runs work in child processes and reads their cost from the kernel. run_silently puts a command
 * in a body for run_child, and md5sum_seconds adds up such runs.
 */
#include "bench/processes.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

constexpr std::size_t FILES_PER_MD5SUM = 2000;

double seconds_of(timeval time) { return time.tv_sec + time.tv_usec / 1e6; }

}  // namespace

cost run_child(const std::string& name, int worst_status, const std::function<int()>& body) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  // _exit skips the exit handlers and the flushing of output buffers copied from the parent, which
  // would otherwise be written twice.
  if (child == 0) _exit(body());

  int outcome = 0;
  rusage usage{};
  // The failed fork is tested first, because wait4 with -1 would wait for any child.
  if (child < 0 || wait4(child, &outcome, 0, &usage) != child || !WIFEXITED(outcome) ||
      WEXITSTATUS(outcome) > worst_status) {
    throw std::runtime_error(name + " failed");
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  // Linux gives the peak in KiB.
  return {seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime), wall.count(),
          usage.ru_maxrss / 1024.0};
}

cost run_silently(std::vector<std::string> command, int worst_status) {
  std::vector<char*> arguments;
  // The pointers lead into the words of `command`, which must stay unchanged until the child has
  // started.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  return run_child(command.front(), worst_status, [&] {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execvp(arguments.front(), arguments.data());
    // Reached only if execvp fails.
    return 127;
  });
}

double md5sum_seconds(const std::vector<std::filesystem::path>& files) {
  double seconds = 0;
  // 4500 files take runs of 2000, 2000 and 500; an empty list takes none and costs 0.
  for (std::size_t first = 0; first < files.size(); first += FILES_PER_MD5SUM) {
    std::vector<std::string> command = {"md5sum", "--"};
    const std::size_t end = std::min(first + FILES_PER_MD5SUM, files.size());
    command.insert(command.end(), files.begin() + first, files.begin() + end);
    seconds += run_silently(std::move(command), 0).cpu_seconds;
  }
  return seconds;
}
