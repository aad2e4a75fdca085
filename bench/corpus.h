// The real files that the benchmarks run on.
#pragma once

#include <filesystem>
#include <vector>

// Every regular file under the folder, sorted. Like the command, it follows no link. Throws when
// there is none.
std::vector<std::filesystem::path> corpus_files(const std::filesystem::path& folder);
