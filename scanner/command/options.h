// The command line of tessalin-scan.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "scanner/command/report.h"
#include "scanner/judge.h"

namespace scanner {

enum class action { scan, decode, list_names, show_version, show_help };

struct options {
  action task = action::scan;
  std::vector<std::string> paths;  // for `decode`, exactly one
  unsigned jobs = 1;
  listing style = listing::findings;
  scan_settings settings;
  std::set<uint32_t> disabled_ids;
  std::string help;
};

// Throws for a command line that makes no sense.
options parse_options(int argc, const char* const* argv);

}  // namespace scanner
