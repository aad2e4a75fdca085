/*
 * Turns judgements into lines and counts. `add` formats a file's lines before it takes the lock,
 * then stores them under the file's number and prints as far as the numbers run without a gap. On
 * a terminal a progress line is redrawn in place, and it is erased before anything else is
 * printed. Paths and messages are escaped on their way to a text line or an error, while JSON
 * relies on its own escaping.
 */
#include "scanner/command/report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

namespace scanner {
namespace {

using namespace std::chrono_literals;

// A run that ends within this time never shows progress.
constexpr auto PROGRESS_DELAY = 1s;
constexpr auto PROGRESS_INTERVAL = 100ms;
// Back to the first column, then the terminal sequence that clears to the end of the line.
constexpr const char* ERASE_LINE = "\r\x1b[K";

// The length of the well-formed UTF-8 character that begins the text, or 0.
size_t utf8_length(std::string_view text) {
  // Plain char may be signed, so the comparisons need the cast. The text must not be empty, as its
  // first byte is read unchecked.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  // 0xc0 and 0xc1 could only begin overlong forms, and 0x80 to 0xbf only continue a character, so
  // these leads end in the 0 below.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong form
    if (lead == 0xed) high = 0x9f;  // no surrogate
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The size is tested first because the other tests read the second byte.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  return length;
}

// Whether the character steers a terminal: C0, DEL and C1, the last as U+0080..U+009F, or as a
// byte 0x80..0x9F outside UTF-8, which is what a terminal of an 8-bit character set reads.
bool is_control(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  // U+0085 is c2 85 and counts as a control; U+00A0, c2 a0, is the first that does not.
  if (character.size() == 2) return lead == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;
  return character.size() == 1 && (lead < 0x20 || lead == 0x7f || (lead >= 0x80 && lead < 0xa0));
}

// A file's name is the attacker's, and must not forge a line or steer the terminal.
std::string escaped(std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string out;
  while (!text.empty()) {
    // A byte that begins no well-formed character is taken alone, so each round shortens the text
    // and the loop ends.
    const std::string_view character = text.substr(0, std::max<size_t>(utf8_length(text), 1));
    text.remove_prefix(character.size());
    if (is_control(character)) {
      // A newline becomes \x0a, and U+0085 becomes \xc2\x85, one escape for each byte.
      for (const unsigned char byte : character) out += {'\\', 'x', HEX[byte >> 4], HEX[byte & 15]};
    } else {
      // Doubling the backslash keeps a name that really contains the four characters \x0a distinct
      // from one with a newline.
      out += character == "\\" ? "\\\\" : character;
    }
  }
  return out;
}

bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    const size_t length = utf8_length(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string base64(std::string_view bytes) {
  constexpr std::string_view DIGITS =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t taken = std::min<size_t>(bytes.size() - at, 3);
    uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0);
    }
    // Missing bytes were filled with zeros, and only `taken` + 1 digits carry data. The single
    // byte "M", 0x4d, makes the group 0x4d0000, whose first two digits are 19 and 16: "TQ==".
    for (size_t i = 0; i < 4; ++i) out += i <= taken ? DIGITS[group >> (18 - 6 * i) & 63] : '=';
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
  // The detection name is escaped along with the path. The newline is added afterwards, or it
  // would be escaped too.
  return escaped(path + ": " + said) + '\n';
}

std::string json_line(const std::string& path, const judgement& result) {
  using json = nlohmann::ordered_json;
  // The ordered kind prints the keys in the order they are set here.
  json line;
  line["path"] = path;
  // JSON holds only UTF-8, so such a name would print as another, or as the same as another.
  if (!is_utf8(path)) line["path_bytes"] = base64(path);
  line["verdict"] = word_for(result.outcome);
  line["content_type"] = result.content.content_type;
  line["content_type_name"] = result.content.name;
  // A default json is null, so the key is present even when there is no finding.
  line["id"] = result.is_finding() ? json(result.detection_id) : json();
  line["name"] = result.is_finding() ? json(result.detection_name) : json();
  line["error"] = result.outcome == verdict::error ? json(result.error) : json();
  // The indent of -1 keeps the object on one line. Bytes that are not UTF-8 become the replacement
  // character, where the default handler would throw.
  return line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
}

std::string counted(uint64_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace

void print_error(std::string_view message) {
  // The message is an argument and not the format, so a percent sign in it prints as it is.
  // Escaping also turns a zero byte into text, which would otherwise cut the message short at
  // c_str.
  std::fprintf(stderr, "tessalin-scan: %s\n", escaped(message).c_str());
}

report::report(listing style)
    : style_(style), on_terminal_(isatty(STDERR_FILENO)), next_progress_(start_ + PROGRESS_DELAY) {}

bool report::add(const found_file& file, uint64_t size, const judgement& result) {
  // Formatted before the lock is taken, so that threads wait for each other only to count and
  // print.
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
  // `printed_` is the next number due. If file 2 is done before file 1, its lines wait, and the
  // arrival of 1 prints both. A file with nothing to say is stored as well, since its number must
  // still be passed.
  for (; !waiting_.empty() && waiting_.begin()->first == printed_; ++printed_) {
    print(waiting_.extract(waiting_.begin()).mapped());
  }
  if (on_terminal_) show_progress();
  return !output_failed_;
}

// Takes no lock, so every thread that adds must have ended.
exit_status report::finish() {
  hide_progress();
  std::fprintf(stderr, "%s\n", totals().c_str());
  // A finding outranks errors: one detection and three errors give EXIT_FOUND.
  return findings_ > 0 ? EXIT_FOUND : errors_ > 0 ? EXIT_ERROR : EXIT_NOTHING_FOUND;
}

// Unbuffered, so that a reader sees each verdict at once and an interrupted run loses none.
void report::print(const lines& of_file) {
  if (of_file.output.empty() && of_file.error.empty()) return;
  // Otherwise the new line would be appended to the progress text. A file without lines returns
  // earlier and leaves that text standing.
  hide_progress();
  if (!of_file.error.empty()) print_error(of_file.error);
  // Once standard output has failed, only errors are still printed.
  if (output_failed_) return;
  try {
    descriptor_sink(STDOUT_FILENO).write(of_file.output);
  } catch (const std::exception& error) {
    print_error(std::string("standard output: ") + error.what());
    output_failed_ = true;
    // Counted so that, without a finding, a run whose output was lost ends in EXIT_ERROR.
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
  // No newline follows, so the cursor stays on this line and the next erasure hits it.
  std::fprintf(stderr, "%s%s", ERASE_LINE, totals().c_str());
  progress_shown_ = true;
}

void report::hide_progress() {
  // Erases only if a progress line stands, and clears the flag in the same step. Off a terminal
  // the flag is never set, so no control sequence gets into a redirected log.
  if (std::exchange(progress_shown_, false)) std::fputs(ERASE_LINE, stderr);
}

}  // namespace scanner
