/*
 * Walks a folder tree for input files; the order of such a walk is unspecified, so the paths are
 * sorted before they are returned.
 */
#include "bench/corpus.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

std::vector<fs::path> corpus_files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // is_regular_file looks through a link at its target, so links have to be ruled out
    // separately.
    if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
  }
  if (files.empty()) throw std::runtime_error("no files in " + folder.string());
  std::ranges::sort(files);
  return files;
}
