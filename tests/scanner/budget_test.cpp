// How tessalin-scan shares its descriptors between jobs and folders.
#include "scanner/command/budget.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using scanner::DESCRIPTORS_PER_JOB;
using scanner::MOST_FOLDERS_KEPT;
using scanner::share_descriptors;

TEST(Budget, NeverTakesMoreDescriptorsThanAreFree) {
  for (size_t free = 0; free < 400; ++free) {
    for (unsigned wanted = 1; wanted <= 40; ++wanted) {
      const auto [jobs, folders] = share_descriptors(free, wanted);
      const std::string label = std::to_string(free) + " free, " + std::to_string(wanted);
      ASSERT_GE(jobs, 1u) << label;
      ASSERT_LE(jobs, wanted) << label;
      ASSERT_LE(folders, MOST_FOLDERS_KEPT) << label;
      // Below what one job needs, nothing is kept and that job may fail a file, never the run.
      if (free < DESCRIPTORS_PER_JOB) {
        ASSERT_EQ(folders, 0u) << label;
        continue;
      }
      // The walker opens what it needs within the share of the job that asks it for a file.
      ASSERT_LE(jobs * DESCRIPTORS_PER_JOB + folders, free) << label;
      // The top folder and one more are kept as soon as one job leaves room for them, else a deep
      // tree is climbed again from its top for each file; a second job is started only after that.
      if (jobs > 1 || free >= DESCRIPTORS_PER_JOB + 2) {
        ASSERT_GE(folders, 2u) << label;
      }
      const auto more = share_descriptors(free + 1, wanted);
      ASSERT_GE(more.jobs, jobs) << label;
    }
  }
}

TEST(Budget, GivesEveryJobWantedWhereThereIsRoom) {
  for (const auto& [free, wanted] :
       {std::pair{size_t{1021}, 1u}, {1021, 15}, {1021, 300}, {SIZE_MAX, 1024}}) {
    const auto [jobs, folders] = share_descriptors(free, wanted);
    EXPECT_EQ(jobs, wanted) << free;
    EXPECT_EQ(folders, MOST_FOLDERS_KEPT) << free << ", " << wanted;
  }
}

// Whatever the process was started with: as many as can be opened before the limit refuses one.
TEST(Budget, CountsTheDescriptorsThatCanStillBeOpened) {
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  for (const rlim_t limit : {16, 64}) {
    if (limit > saved.rlim_cur) continue;
    rlimit lower = saved;
    lower.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lower), 0);
    const size_t free = scanner::free_descriptors();
    std::vector<int> opened;
    for (int copy; (copy = dup(STDERR_FILENO)) >= 0;) opened.push_back(copy);
    for (const int copy : opened) close(copy);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(free, opened.size()) << limit;
    EXPECT_GT(free, 0u) << limit;
  }
}

}  // namespace
