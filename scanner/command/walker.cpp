#include "scanner/command/walker.h"

#include <algorithm>
#include <utility>

namespace scanner {

namespace fs = std::filesystem;

walker::walker(const std::vector<std::string>& paths) {
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
    pending_.push_back({*path, links::follow});
  }
}

std::optional<found_file> walker::next() {
  const std::lock_guard lock(mutex_);
  while (!pending_.empty()) {
    auto [path, policy, type] = std::move(pending_.back());
    pending_.pop_back();

    std::error_code failure;
    if (type == fs::file_type::none) type = fs::status(path, failure).type();
    std::string error;
    if (failure) {
      error = "cannot open: " + failure.message();
    } else if (type == fs::file_type::directory) {
      failure = push_entries_of(path);
      if (!failure) continue;
      error = "cannot list the folder: " + failure.message();
    } else if (type != fs::file_type::regular) {
      error = "not a regular file";
    }
    return found_file{found_++, std::move(path), policy, std::move(error)};
  }
  return std::nullopt;
}

// What was listed before a failure is still scanned.
std::error_code walker::push_entries_of(const std::string& folder) {
  const auto first = std::ssize(pending_);
  std::error_code failure;
  for (fs::directory_iterator item(folder, failure), end; item != end; item.increment(failure)) {
    // The listing itself usually tells the type. An entry whose type cannot be learnt is taken
    // for a file, so that opening it reports the cause.
    std::error_code unknown;
    if (item->is_symlink(unknown)) continue;
    if (item->is_directory(unknown)) {
      pending_.push_back({item->path(), links::refuse, fs::file_type::directory});
    } else if (item->is_regular_file(unknown) || unknown) {
      pending_.push_back({item->path(), links::refuse, fs::file_type::regular});
    }
  }
  std::sort(pending_.begin() + first, pending_.end(),
            [](const entry& a, const entry& b) { return a.path > b.path; });
  return failure;
}

}  // namespace scanner
