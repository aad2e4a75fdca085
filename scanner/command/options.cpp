/*
 * Describes the command line to CLI11, which stores the values it parses straight into the options
 * or into local variables. After a successful parse the locals are turned into the listing style,
 * the sets and the task. Nothing is printed here: help and version come back as tasks for the
 * caller, and a mistake leaves as an exception.
 */
#include "scanner/command/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <stdexcept>
#include <thread>
#include <utility>

namespace scanner {
namespace {

constexpr unsigned MAX_JOBS = 1024;

[[noreturn]] void refuse(const std::string& cause) {
  throw std::runtime_error(cause + " (see --help)");
}

}  // namespace

options parse_options(int argc, const char* const* argv) {
  options chosen;
  // hardware_concurrency may answer 0 when it cannot tell, and the clamp makes that one job.
  chosen.jobs = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_JOBS);
  // CLI11 keeps references to these, so they must live until the parse is over.
  std::vector<uint32_t> disabled_ids;
  std::vector<std::string> formats;
  std::string encoded_path;
  bool all = false, json = false, list_names = false, version = false;

  CLI::App app("Looks for malicious scripts in files and folders.", "tessalin-scan");
  app.footer("Exit status: 0 nothing found, 1 something found, 2 an error and nothing found.");
  app.get_formatter()->column_width(28);
  auto* paths = app.add_option("PATH", chosen.paths,
                               "Files, and folders to search without following their links")
                    ->option_text("...");
  app.add_option("-j,--jobs", chosen.jobs,
                 "Threads that scan (default: one for each processor);\n"
                 "fewer, down to one, where the limit on open files is too low")
      ->check(CLI::Range(1u, MAX_JOBS))
      ->option_text("N");
  app.add_flag("--all", all, "List every file, not only the detections");
  app.add_flag("--json", json, "Print one JSON object per line for every file");
  app.add_option("--report-level", chosen.settings.report_level,
                 "0 (default) or 1: final detections only; 2: weak ones too")
      ->check(CLI::Range(0, int{REPORT_LEVEL_WEAK}))
      ->option_text("LEVEL");
  app.add_option("--profile", chosen.settings.profile,
                 "0 (default): thorough; -1, -2, -3: each reads less and is faster")
      ->check(CLI::Range(int{PROFILE_FASTEST}, int{PROFILE_FULL}))
      ->option_text("PROFILE");
  // Each use takes one value. Otherwise the option would go on collecting, and in `--disable 5
  // page.html` the path would be read as an id.
  app.add_option("--disable", disabled_ids, "Switch a detection id off (repeatable)")
      ->allow_extra_args(false)
      ->option_text("ID");
  app.add_option("--inside", formats,
                 "What the files were unpacked from: PDF, ZIP, MIME, MBOX, MSG, ...\n"
                 "(repeatable, innermost first)")
      ->allow_extra_args(false)
      ->option_text("FORMAT");
  // Given together with a PATH, this is a parse error, so the two never compete for
  // `chosen.paths`.
  auto* decode = app.add_option("--decode", encoded_path,
                                "Write an encoded script, decoded once, to standard output")
                     ->option_text("FILE")
                     ->excludes(paths);
  app.add_flag("--list-names", list_names, "List the library's name classes and their names");
  app.add_flag("--version", version, "Print the library's version");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError and has to be caught first, or asking for help would be
    // refused as a mistake. The text is made now because `app` ends with this function.
    chosen.task = action::show_help;
    chosen.help = app.help();
    return chosen;
  } catch (const CLI::ParseError& error) {
    refuse(error.what());
  }

  if (all) chosen.style = listing::all;
  // Comes second, so that JSON wins when both flags are given.
  if (json) chosen.style = listing::json;
  chosen.disabled_ids.insert(disabled_ids.begin(), disabled_ids.end());
  for (std::string& format : formats) chosen.settings.containers.push_back({std::move(format)});

  // The first match wins, so `--version` beats `--list-names`, and that beats `--decode`. A
  // missing path matters only when none of them is given.
  if (version) {
    chosen.task = action::show_version;
  } else if (list_names) {
    chosen.task = action::list_names;
  } else if (*decode) {
    chosen.task = action::decode;
    chosen.paths = {encoded_path};
  } else if (chosen.paths.empty()) {
    refuse("no file or folder to scan");
  }
  return chosen;
}

}  // namespace scanner
