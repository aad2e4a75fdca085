// bench-worst-cases [--untimed] [PART OF A NAME]: scans each hostile text at a size and at half of
// it, and prints how the time grows and the most memory that the host had to give.
//
// With --untimed it only checks that each scan runs to its end within the memory target.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/hostile_texts.h"
#include "bench/measure.h"
#include "js/gate.h"
#include "module/context.h"
#include "scan/decoded_script.h"
#include "scan/driver.h"
#include "scanner/api.h"
#include "scanner/lua_rules.h"

namespace {

constexpr double MAX_TIME_RATIO = 2.5;
constexpr double MAX_MEMORY_MIB = 256;

// The longest script that the JavaScript pass takes, and the longest object that is read whole.
constexpr i64 PARSED_SIZE = 256 * KIB;
constexpr i64 WHOLE_SIZE = 5 * MIB - 1;
// Room for what a text has besides its filling.
constexpr i64 MARGIN = KIB;

// A scan is repeated at least so often, and a quick one until so much time is spent.
constexpr int MIN_ROUNDS = 5;
constexpr double MIN_SECONDS = 0.15;

struct worst_case {
  hostile_text text;
  u32 content_type;

  std::string name() const {
    if (content_type == CT_HTML) return text.name + " (page)";
    return text.name + (content_type == CT_JAVASCRIPT ? " (js)" : " (vbs)");
  }

  bool has_javascript() const {
    return text.kind != text_kind::markup && content_type != CT_VBSCRIPT;
  }

  std::string bytes(i64 size) const {
    std::string filling = text.make(size - MARGIN);
    filling.resize(std::min<std::size_t>(filling.size(), size - MARGIN / 8));
    if (content_type == CT_VBSCRIPT) return filling;
    if (content_type == CT_JAVASCRIPT) return gate_opener() + filling;
    const bool is_markup = text.kind == text_kind::markup;
    return "<script>" + gate_opener() + (is_markup ? "</script>" + filling : filling + "</script>");
  }
};

std::vector<worst_case> worst_cases(const std::string& part_of_name) {
  std::vector<worst_case> cases;
  for (const hostile_text& text : hostile_texts()) {
    using enum text_kind;
    if (text.kind != vbscript) cases.push_back({text, CT_HTML});
    if (text.kind == syntax || text.kind == any_code) cases.push_back({text, CT_JAVASCRIPT});
    if (text.kind == vbscript || text.kind == any_code) cases.push_back({text, CT_VBSCRIPT});
  }
  std::erase_if(cases, [&](const worst_case& each) {
    return each.name().find(part_of_name) == std::string::npos;
  });
  if (cases.empty()) throw std::runtime_error("no case is named like " + part_of_name);
  return cases;
}

// ---- Scanning

// Leaves a scan no short cut: the object lies in a mail, so it is read whole, and every id is
// switched off, so no detection ends it. A scan that stops short all the same is an error.
class thorough_scanner {
 public:
  explicit thorough_scanner(scanner::monitor* watch = nullptr) : services_(make_host(watch)) {}

  void scan(const worst_case& subject, scanner::memory_file& content) {
    scanner::object object(services_, content, "hostile", {{"MIME"}});
    const scanner::context context(engine_, object);
    reached_host_rules_ = false;
    const status result = scan_as(subject.content_type, *context.get());

    const auto require = [&](bool condition, const char* otherwise) {
      if (!condition) throw std::runtime_error(subject.name() + ": " + otherwise);
    };
    const i64 size = content.size();
    require(!failed(result) && object.failure().empty(), "the scan failed");
    require(context.get()->classifier.raw_text.len == size, "it was not read whole");
    require(reached_host_rules_, "the scan ended early");
    require(gate_was_open_ || !subject.has_javascript() || size > PARSED_SIZE, "the gate was shut");
  }

 private:
  // The driver's road, with the classifier's answer replaced: an attacker can have any type.
  static status scan_as(u32 content_type, scan_context& context) {
    classifier_state& classifier = context.classifier;
    status result = classify_content(classifier, context.options);
    if (failed(result)) return result;
    classifier.content_type = content_type;
    text_buffer loaded;
    result = classify_load_text(classifier, loaded, context.options);
    return failed(result) ? result : scan_judge(context, loaded);
  }

  scanner::host make_host(scanner::monitor* watch) {
    scanner::host services;
    services.watch = watch;
    services.is_disabled = [](u32) { return true; };
    services.rules = [this](std::string_view block) {
      return [this, lua = scanner::lua_compile(block)](const rule_callbacks& callbacks,
                                                       rule_bridge* bridge) {
        scan_state state = *bridge->state;
        reached_host_rules_ = true;
        gate_was_open_ = state.scan_length <= PARSED_SIZE && js_rules_gate(state);
        return lua(callbacks, bridge);
      };
    };
    return services;
  }

  const scanner::host services_;
  const scanner::engine engine_{*module_get_api(), services_};
  bool reached_host_rules_ = false;
  bool gate_was_open_ = false;
};

// ---- Decoding

// What the host's call after the scan does with an encoded script: its blocks are found in one pass
// and decoded in another, however many of its markers begin none.
class encoded_script_decoder {
 public:
  explicit encoded_script_decoder(scanner::monitor* watch = nullptr) { services_.watch = watch; }

  void decode(scanner::memory_file& content) {
    scanner::memory_file output;
    scanner::object object(services_, content, "hostile.vbe");
    object.set_output(&output);
    host_context host;
    status result = host_ctx_create(host, object.record(), object.HANDLE);
    if (!failed(result)) {
      result = encscript_write_decoded(object.INPUT_FILE, content.size(), object.OUTPUT_FILE, host);
    }
    if (failed(result) && result != STATUS_NOTHING_TO_DO) {
      throw std::runtime_error("decoding failed");
    }
  }

 private:
  scanner::host services_;
};

bool is_encoded(const hostile_text& text) { return text.name.starts_with("encoded:"); }

// ---- Measuring

// One way to take a hostile text: given a watch for the host's memory, something that takes the
// text's bytes.
struct subject_run {
  std::string name;
  std::function<std::string(i64 size)> bytes;
  std::function<std::function<void(scanner::memory_file&)>(scanner::monitor*)> taker;
};

subject_run scanned(const worst_case& subject) {
  return {subject.name(), [subject](i64 size) { return subject.bytes(size); },
          [subject](scanner::monitor* watch) {
            return [subject, library = std::make_shared<thorough_scanner>(watch)](
                       scanner::memory_file& content) { library->scan(subject, content); };
          }};
}

subject_run decoded(const hostile_text& text) {
  return {text.name + " (decoded)", [text](i64 size) { return text.make(size); },
          [](scanner::monitor* watch) {
            return [decoder = std::make_shared<encoded_script_decoder>(watch)](
                       scanner::memory_file& content) { decoder->decode(content); };
          }};
}

std::vector<subject_run> subject_runs(const std::string& part_of_name) {
  std::vector<subject_run> runs;
  for (const worst_case& subject : worst_cases(part_of_name)) runs.push_back(scanned(subject));
  for (const hostile_text& text : hostile_texts()) {
    if (is_encoded(text) && text.name.find(part_of_name) != std::string::npos) {
      runs.push_back(decoded(text));
    }
  }
  return runs;
}

// The engine instance is counted in.
double peak_mib(const subject_run& subject) {
  scanner::monitor watch;
  const auto take = subject.taker(&watch);
  for (const i64 size : {PARSED_SIZE, WHOLE_SIZE}) {
    scanner::memory_file content(subject.bytes(size));
    take(content);
  }
  return static_cast<double>(watch.peak_bytes()) / MIB;
}

struct growth {
  double seconds;  // at the full size
  double ratio;    // of that to the time at half the size
};

growth measure_growth(const subject_run& subject, i64 size) {
  const auto take = subject.taker(nullptr);
  scanner::memory_file half(subject.bytes(size / 2)), full(subject.bytes(size));
  double best_half = INFINITY, best_full = INFINITY;
  for (int round = 0; round < MIN_ROUNDS || round * best_full < MIN_SECONDS; ++round) {
    best_half = std::min(best_half, cpu_seconds([&] { take(half); }));
    best_full = std::min(best_full, cpu_seconds([&] { take(full); }));
  }
  return {best_full, best_full / best_half};
}

const char* mark(bool met) { return met ? "met" : "MISSED"; }

bool check_memory(const std::vector<subject_run>& cases) {
  bool met = true;
  for (const subject_run& subject : cases) {
    const double memory = peak_mib(subject);
    std::printf("%-42s %6.1f MiB  %s\n", subject.name.c_str(), memory,
                mark(memory <= MAX_MEMORY_MIB));
    met &= memory <= MAX_MEMORY_MIB;
  }
  return met;
}

bool measure(const std::vector<subject_run>& cases) {
  std::printf("%-42s %15s %15s %9s\n", "", "256 KiB", "5 MiB", "peak");
  std::printf("%-42s %9s %5s %9s %5s %9s\n", "", "ms", "ratio", "ms", "ratio", "MiB");
  double worst_ratio = 0, worst_memory = 0, worst_seconds = 0;
  for (const subject_run& subject : cases) {
    const double memory = peak_mib(subject);
    const growth parsed = measure_growth(subject, PARSED_SIZE);
    const growth whole = measure_growth(subject, WHOLE_SIZE);
    const double ratio = std::max(parsed.ratio, whole.ratio);
    std::printf("%-42s %9.1f %5.2f %9.1f %5.2f %9.1f  %s\n", subject.name.c_str(),
                1e3 * parsed.seconds, parsed.ratio, 1e3 * whole.seconds, whole.ratio, memory,
                mark(ratio <= MAX_TIME_RATIO && memory <= MAX_MEMORY_MIB));
    worst_ratio = std::max(worst_ratio, ratio);
    worst_memory = std::max(worst_memory, memory);
    worst_seconds = std::max({worst_seconds, parsed.seconds, whole.seconds});
  }

  std::printf("\nThe worst of %zu cases, whose slowest scan took %.0f ms:\n", cases.size(),
              1e3 * worst_seconds);
  bool met = print_figure("time for twice the input, over that for once", worst_ratio,
                          bound::at_most, MAX_TIME_RATIO);
  met &= print_figure("peak host memory, MiB", worst_memory, bound::at_most, MAX_MEMORY_MIB);
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  keep_freed_memory();
  return bench_main([&] {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool untimed = std::erase(arguments, "--untimed") > 0;
    if (arguments.size() > 1) {
      throw std::runtime_error("usage: bench-worst-cases [--untimed] [PART OF A NAME]");
    }
    const std::vector<subject_run> cases = subject_runs(arguments.empty() ? "" : arguments.front());
    return untimed ? check_memory(cases) : measure(cases);
  });
}
