// bench-stages CORPUS [Google Benchmark's options]: each stage of a scan alone, in bytes per second
// of the texts that reach that stage when the corpus is scanned.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/measure.h"
#include "js/walker.h"
#include "module/context.h"
#include "rules/rulesets.h"
#include "scanner/judge.h"
#include "scanner/lua_rules.h"
#include "text/normalise.h"

namespace {

using text_list = std::vector<std::string>;

void check(status result) {
  if (failed(result)) throw std::runtime_error("a stage failed: status " + std::to_string(result));
}

// Scans the corpus with every id switched off, and lets a visitor look at each scan just before the
// host's rules run, when all of its stages have left their results.
class corpus_scanner {
 public:
  using visitor = std::function<void(scan_state&, const std::function<void()>& host_rules)>;

  explicit corpus_scanner(const char* folder) : files_(corpus_files(folder)) {}

  const engine_instance& engine() const { return *engine_.get(); }

  void scan(visitor visit) {
    visit_ = std::move(visit);
    for (const std::filesystem::path& path : files_) {
      scanner::disk_file content(path, scanner::links::refuse);
      const scanner::judgement result = judge(engine_, content, path.filename(), {});
      if (result.outcome == scanner::verdict::error) throw std::runtime_error(result.error);
    }
  }

 private:
  scanner::host make_host() {
    scanner::host services;
    services.is_disabled = [](u32) { return true; };
    services.rules = [this](std::string_view block) {
      return [this, lua = scanner::lua_compile(block)](const rule_callbacks& callbacks,
                                                       rule_bridge* bridge) {
        scan_state state = *bridge->state;
        visit_(state, [&] { lua(callbacks, bridge); });
        return false;
      };
    };
    return services;
  }

  const std::vector<std::filesystem::path> files_;
  visitor visit_;
  const scanner::host services_ = make_host();
  const scanner::engine engine_{*module_get_api(), services_};
};

// ---- Stages that need only a text

struct stage_inputs {
  text_list raw;
  text_list pages;       // normalised
  text_list scan_texts;  // preprocessed
  text_list javascript;  // those of them that are whole script files
};

stage_inputs collect_inputs(corpus_scanner& corpus) {
  stage_inputs inputs;
  const auto keep = [](text_list& list, text_span text) {
    if (!text.empty()) list.emplace_back(text.data, text.len);
  };
  corpus.scan([&](scan_state& scan, const auto&) {
    keep(inputs.raw, scan.raw_text);
    keep(inputs.scan_texts, scan.scan_text);
    if (scan.content_type == CT_HTML) keep(inputs.pages, scan.loaded_text);
    if (scan.content_type == CT_JAVASCRIPT) keep(inputs.javascript, scan.scan_text);
  });
  return inputs;
}

void normalise(const engine_instance& engine, text_span text) {
  const auto out = host_array<char>::for_overwrite(engine.host, text.len + 1);
  check(out ? STATUS_OK : STATUS_NO_MEMORY);
  text_normalise(text, out.data());
}

void index_keywords(const engine_instance& engine, text_span text) {
  keyword_index index(engine.database, engine.host);
  check(kwidx_build_channel(index, KWCHAN_SCRIPT, text));
}

void parse_page(const engine_instance& engine, text_span text) {
  html_document document(engine.tables, engine.host);
  check(html_doc_parse(document, text));
}

// A scan parses only the few scripts that pass the gate. Here all are parsed and walked.
void parse_script(const engine_instance& engine, text_span text) {
  js_parser_state parser(engine.host, text);
  js_parse_text(parser);
  js_analysis_context context(engine.dictionary, engine.host);
  const status walked = js_walk_program(parser, context);
  if (walked != JS_RC_ANALYSIS_FAILED) check(walked);
}

void add_text_stage(const char* name, void (*stage)(const engine_instance&, text_span),
                    const engine_instance& engine, const text_list& texts) {
  benchmark::RegisterBenchmark(name, [stage, &engine, &texts](benchmark::State& state) {
    i64 bytes = 0;
    for (auto _ : state) {
      for (const std::string& text : texts) {
        stage(engine, text_span(std::string_view(text)));
        bytes += std::ssize(text);
      }
    }
    state.SetBytesProcessed(bytes);
  })->Unit(benchmark::kMillisecond);
}

// ---- Rules, which need all that a scan has built

// The rule sets of pages and script files, a second time. The page remembers a few answers.
void run_rule_sets(scan_state& scan) {
  const bool is_page = scan.content_type == CT_HTML;
  const bool is_vbscript = scan.content_type == CT_VBSCRIPT;
  detection_list list(scan.host);
  scan.quotes_computed = false;
  if (!is_vbscript) check(ruleset_page_run(scan, list));
  if (!is_vbscript && scan.scan_text.len > 0) {
    check(is_page ? ruleset_html_run(scan, list) : ruleset_js_run(scan, list));
    check(ruleset_general_run(scan, list));
  }
  if (is_page || is_vbscript) check(ruleset_vbs_run(scan, list));
}

void time_rules(benchmark::State& state, corpus_scanner& corpus) {
  i64 bytes = 0;
  for (auto _ : state) {
    double seconds = 0;
    corpus.scan([&](scan_state& scan, const std::function<void()>& host_rules) {
      seconds += cpu_seconds([&] {
        run_rule_sets(scan);
        host_rules();
      });
      bytes += scan.loaded_text.len;
    });
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(bytes);
}

void run_benchmarks(const char* folder) {
  corpus_scanner corpus(folder);
  const stage_inputs inputs = collect_inputs(corpus);
  add_text_stage("normalising", normalise, corpus.engine(), inputs.raw);
  add_text_stage("indexing", index_keywords, corpus.engine(), inputs.scan_texts);
  add_text_stage("HTML", parse_page, corpus.engine(), inputs.pages);
  add_text_stage("JavaScript", parse_script, corpus.engine(), inputs.javascript);
  benchmark::RegisterBenchmark("rules", [&](benchmark::State& state) { time_rules(state, corpus); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  keep_freed_memory();
  return bench_main([&] {
    if (argc != 2) throw std::runtime_error("usage: bench-stages CORPUS [--benchmark_...]");
    run_benchmarks(argv[1]);
    return true;
  });
}
