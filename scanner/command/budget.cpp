#include "scanner/command/budget.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace scanner {
namespace {

// Without a list of its descriptors, the process asks after each one up to here.
constexpr rlim_t MOST_PROBED = 1 << 16;

// The descriptors below `limit` that are open, however they came to be: those the process was
// started with count as well as its own.
rlim_t descriptors_open(rlim_t limit) {
  rlim_t open = 0;
  DIR* listing = opendir("/proc/self/fd");
  if (!listing) {
    for (int number = 0; std::cmp_less(number, std::min(limit, MOST_PROBED)); ++number) {
      open += fcntl(number, F_GETFD) != -1;
    }
    return open;
  }
  const int own = dirfd(listing);
  while (const dirent* item = readdir(listing)) {
    const char* end = item->d_name + std::strlen(item->d_name);
    rlim_t number = 0;
    const auto [stop, failure] = std::from_chars(item->d_name, end, number);
    if (failure == std::errc() && stop == end && std::cmp_not_equal(number, own) &&
        number < limit) {
      open += 1;
    }
  }
  closedir(listing);
  return open;
}

}  // namespace

descriptor_share share_descriptors(size_t free, unsigned jobs_wanted) {
  // The folders get an eighth, the top one and at least one more, so that a tree is seldom
  // climbed again from its top.
  const size_t folders_wanted = std::clamp<size_t>(free / 8, 1, MOST_FOLDERS_KEPT - 1) + 1;
  const size_t room = free > folders_wanted ? (free - folders_wanted) / DESCRIPTORS_PER_JOB : 0;
  const auto jobs = static_cast<unsigned>(std::clamp<size_t>(room, 1, std::max(jobs_wanted, 1u)));
  const size_t taken = jobs * DESCRIPTORS_PER_JOB;
  return {jobs, std::min(free > taken ? free - taken : 0, MOST_FOLDERS_KEPT)};
}

size_t free_descriptors() {
  rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  const rlim_t open = descriptors_open(limit.rlim_cur);
  return open < limit.rlim_cur ? std::min<rlim_t>(limit.rlim_cur - open, SIZE_MAX) : 0;
}

}  // namespace scanner
