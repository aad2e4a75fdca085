// Turns the paths of the command line into the files to scan: in the order given, and each folder
// by name, depth first. Inside a folder, links and all that is not a regular file are passed over.
// Threads share one walker.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "scanner/files.h"

namespace scanner {

struct found_file {
  uint64_t number;  // counts from 0, without gaps
  std::string path;
  links policy;
  std::string error;  // why this path gives nothing to scan; else empty
};

class walker {
 public:
  explicit walker(const std::vector<std::string>& paths);

  std::optional<found_file> next();

 private:
  struct entry {
    std::string path;
    links policy;
    std::filesystem::file_type type = std::filesystem::file_type::none;  // none: yet to be asked
  };

  std::error_code push_entries_of(const std::string& folder);

  std::mutex mutex_;
  std::vector<entry> pending_;  // the next one is last
  uint64_t found_ = 0;
};

}  // namespace scanner
