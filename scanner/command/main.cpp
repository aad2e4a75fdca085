// tessalin-scan: loads the library, serves it as a host and prints its verdicts.
#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "scanner/command/budget.h"
#include "scanner/command/library.h"
#include "scanner/command/options.h"
#include "scanner/command/report.h"
#include "scanner/command/walker.h"
#include "scanner/judge.h"
#include "scanner/lua_rules.h"

namespace scanner {
namespace {

// By default the allocator gives the large buffers of each scan back to the kernel, and the next
// scan pays for their pages again.
void keep_freed_memory() {
  // 16 MiB. Requests below it come from the heap and not from a mapping of their own, and the
  // heap's free top is returned only once it exceeds the same size.
  constexpr int KEPT_BYTES = 16 << 20;
  mallopt(M_MMAP_THRESHOLD, KEPT_BYTES);
  mallopt(M_TRIM_THRESHOLD, KEPT_BYTES);
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string last_component(const std::string& path) { return path.substr(path.rfind('/') + 1); }

exit_status print(const std::string& text) {
  descriptor_sink(STDOUT_FILENO).write(text);
  return EXIT_NOTHING_FOUND;
}

std::string version_text(const loaded_library& library) {
  module_version version{};
  library.api().get_version(&version);
  using std::to_string;
  return std::string(library.info().name) + ' ' + to_string(version.major) + '.' +
         to_string(version.minor) + '.' + to_string(version.build) + '.' +
         to_string(version.revision) + '\n';
}

std::string names_text(const engine& library) {
  std::string text;
  for (const auto& [name_class, name] : library.detection_names()) {
    text += std::to_string(name_class) + '\t' + name + '\n';
  }
  return text;
}

exit_status decode_file(const engine& library, const std::string& path,
                        const scan_settings& settings) {
  // Caught here and not in main, so that the message can name the path.
  try {
    disk_file content(path, links::follow);
    descriptor_sink output(STDOUT_FILENO);
    decode(library, content, last_component(path), settings, output);
    return EXIT_NOTHING_FOUND;
  } catch (const std::exception& error) {
    print_error(path + ": " + error.what());
    return EXIT_ERROR;
  }
}

// Answers whether the run goes on.
bool scan_file(const engine& library, found_file& file, const scan_settings& settings,
               report& results) {
  uint64_t size = 0;
  judgement result;
  try {
    // What the walker could not open takes the same way as a failure to open or judge here.
    if (!file.error.empty()) throw std::runtime_error(file.error);
    disk_file content(file.folder_descriptor(), file.name, file.policy);
    file.folder.reset();  // a job's share of descriptors holds a folder only until then
    // Set before judging, so that a file whose scan throws still counts with its bytes; one that
    // never opened counts with 0.
    size = content.size();
    result = judge(library, content, last_component(file.path), settings);
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  // A failed file is added too: the report prints by consecutive numbers, and a number that never
  // came would hold back all later ones.
  return results.add(file, size, result);
}

exit_status scan_paths(const engine& library, const options& chosen) {
  const descriptor_share share = share_descriptors(free_descriptors(), chosen.jobs);
  walker files(chosen.paths, share.folders);
  report results(chosen.style);
  // Each job takes files until the walker has none left or `add` reports that the output failed.
  // The other jobs learn of that failure from their own next `add`.
  const auto work = [&] {
    while (auto file = files.next()) {
      if (!scan_file(library, *file, chosen.settings, results)) break;
    }
  };
  // Declared after the walker and the report, so it is destroyed before them. Should `work` throw
  // on this thread, the futures' destructors wait for threads that still use both.
  std::vector<std::future<void>> other_jobs;
  // Counts from 1 because this thread is a job as well: a share of 4 starts 3 threads.
  for (unsigned i = 1; i < share.jobs; ++i) {
    other_jobs.push_back(std::async(std::launch::async, work));
  }
  work();
  // Waits for the job and rethrows what it threw. All must be done before `finish`, which reads
  // the totals without a lock.
  for (std::future<void>& job : other_jobs) job.get();
  return results.finish();
}

exit_status run(const options& chosen) {
  if (chosen.task == action::show_help) return print(chosen.help);
  const loaded_library loaded;
  if (chosen.task == action::show_version) return print(version_text(loaded));

  // The services are filled in before the engine is built on them. Both they and the library are
  // declared earlier than the engine, and so outlive it; `is_disabled` refers to `chosen`, which
  // the caller keeps.
  host services;
  services.rules = lua_compile;
  services.is_disabled = [&](uint32_t id) { return chosen.disabled_ids.contains(id); };
  const engine library(loaded.api(), services);
  if (chosen.task == action::list_names) return print(names_text(library));
  if (chosen.task == action::decode) {
    return decode_file(library, chosen.paths.front(), chosen.settings);
  }
  return scan_paths(library, chosen);
}

}  // namespace
}  // namespace scanner

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a limit on file sizes then fails one write, not the whole run
  scanner::keep_freed_memory();
  try {
    return scanner::run(scanner::parse_options(argc, argv));
  } catch (const std::exception& error) {
    scanner::print_error(error.what());
    return scanner::EXIT_ERROR;
  }
}
