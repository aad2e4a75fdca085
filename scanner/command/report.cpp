#include "scanner/command/report.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

namespace scanner {
namespace {

using namespace std::chrono_literals;

constexpr auto PROGRESS_DELAY = 1s;
constexpr auto PROGRESS_INTERVAL = 100ms;
constexpr const char* ERASE_LINE = "\r\x1b[K";

// A file's name is the attacker's, and must not forge a line or steer the terminal.
std::string escaped(std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : text) {
    if (byte < 0x20 || byte == 0x7f) {
      out += {'\\', 'x', HEX[byte >> 4], HEX[byte & 15]};
    } else {
      out.append(byte == '\\' ? 2 : 1, static_cast<char>(byte));
    }
  }
  return out;
}

const char* word_for(verdict outcome) {
  switch (outcome) {
    case verdict::clean: return "clean";
    case verdict::detected: return "detected";
    case verdict::suspicious: return "suspicious";
    case verdict::skipped: return "skipped";
    case verdict::error: break;
  }
  return "error";
}

std::string text_line(const std::string& path, const judgement& result) {
  const std::string said = result.is_finding() ? result.detection_name + " (id " +
                                                     std::to_string(result.detection_id) + ")"
                                               : word_for(result.outcome);
  return escaped(path + ": " + said) + '\n';
}

std::string json_line(const std::string& path, const judgement& result) {
  using json = nlohmann::ordered_json;
  json line;
  line["path"] = path;
  line["verdict"] = word_for(result.outcome);
  line["content_type"] = result.content.content_type;
  line["content_type_name"] = result.content.name;
  line["id"] = result.is_finding() ? json(result.detection_id) : json();
  line["name"] = result.is_finding() ? json(result.detection_name) : json();
  line["error"] = result.outcome == verdict::error ? json(result.error) : json();
  return line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
}

std::string counted(uint64_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace

void print_error(std::string_view message) {
  std::fprintf(stderr, "tessalin-scan: %s\n", escaped(message).c_str());
}

report::report(listing style)
    : style_(style), on_terminal_(isatty(STDERR_FILENO)), next_progress_(start_ + PROGRESS_DELAY) {}

bool report::add(const found_file& file, uint64_t size, const judgement& result) {
  lines of_file;
  if (style_ == listing::json) {
    of_file.output = json_line(file.path, result);
  } else if (style_ == listing::all || result.is_finding()) {
    of_file.output = text_line(file.path, result);
  }
  if (result.outcome == verdict::error) of_file.error = file.path + ": " + result.error;

  const std::lock_guard lock(mutex_);
  files_ += 1;
  bytes_ += size;
  findings_ += result.is_finding();
  errors_ += result.outcome == verdict::error;
  waiting_.emplace(file.number, std::move(of_file));
  for (; !waiting_.empty() && waiting_.begin()->first == printed_; ++printed_) {
    print(waiting_.extract(waiting_.begin()).mapped());
  }
  if (on_terminal_) show_progress();
  return !output_failed_;
}

exit_status report::finish() {
  hide_progress();
  std::fprintf(stderr, "%s\n", totals().c_str());
  return findings_ > 0 ? EXIT_FOUND : errors_ > 0 ? EXIT_ERROR : EXIT_NOTHING_FOUND;
}

// Unbuffered, so that a reader sees each verdict at once and an interrupted run loses none.
void report::print(const lines& of_file) {
  if (of_file.output.empty() && of_file.error.empty()) return;
  hide_progress();
  if (!of_file.error.empty()) print_error(of_file.error);
  if (output_failed_) return;
  try {
    descriptor_sink(STDOUT_FILENO).write(of_file.output);
  } catch (const std::exception& error) {
    print_error(std::string("standard output: ") + error.what());
    output_failed_ = true;
    errors_ += 1;
  }
}

std::string report::totals() const {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f s",
                std::chrono::duration<double>(clock::now() - start_).count());
  return counted(files_, "file") + ", " + counted(bytes_, "byte") + ", " + time + ", " +
         counted(findings_, "detection") + ", " + counted(errors_, "error");
}

void report::show_progress() {
  const clock::time_point now = clock::now();
  if (now < next_progress_) return;
  next_progress_ = now + PROGRESS_INTERVAL;
  std::fprintf(stderr, "%s%s", ERASE_LINE, totals().c_str());
  progress_shown_ = true;
}

void report::hide_progress() {
  if (std::exchange(progress_shown_, false)) std::fputs(ERASE_LINE, stderr);
}

}  // namespace scanner
