// What tessalin-scan prints: verdicts on standard output; errors, progress and the summary on
// standard error. Threads share one report, and its lines come in the walker's order whichever
// thread finishes first.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "scanner/command/walker.h"
#include "scanner/judge.h"

namespace scanner {

enum class listing { findings, all, json };

enum exit_status { EXIT_NOTHING_FOUND = 0, EXIT_FOUND = 1, EXIT_ERROR = 2 };

// One line on standard error, under the program's name.
void print_error(std::string_view message);

class report {
 public:
  explicit report(listing style);

  // False once standard output has failed, which makes further scanning pointless.
  bool add(const found_file& file, uint64_t size, const judgement& result);
  // Prints the summary.
  exit_status finish();

 private:
  using clock = std::chrono::steady_clock;

  struct lines {
    std::string output, error;
  };

  void print(const lines& of_file);
  std::string totals() const;
  void show_progress();
  void hide_progress();

  const listing style_;
  const bool on_terminal_;
  const clock::time_point start_ = clock::now();

  std::mutex mutex_;
  std::map<uint64_t, lines> waiting_;  // by the file's number
  uint64_t printed_ = 0;
  bool output_failed_ = false;
  clock::time_point next_progress_;
  bool progress_shown_ = false;
  uint64_t files_ = 0, bytes_ = 0, findings_ = 0, errors_ = 0;
};

}  // namespace scanner
