/*
 * Tests the host functions on contents given to a test_host, then the pools and file types used
 * directly. The test_host takes the bytes, a name and the parents, and the host_ functions are
 * called on it as on the plain host_context that one test sets up itself. Generated contents carry
 * their own offsets, so that a read from the wrong place shows up as a different text.
 */
#include "scanner/host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/services.h"
#include "scanner/pool.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

std::string numbered_bytes(size_t size) {
  // Each number is the offset at which it stands: "0 2 4 6 8 10 13 16 ". The loop may run past
  // `size`, so the last number can be cut short.
  std::string bytes;
  while (bytes.size() < size) bytes += std::to_string(bytes.size()) + ' ';
  bytes.resize(size);
  return bytes;
}

std::string buffer_of(const host_context& host, u32 which) {
  text_span bytes;
  EXPECT_EQ(host_get_buffer(bytes, which, host), STATUS_OK);
  return string_of(bytes);
}

TEST(Host, ShowsTheFirstAndLastBytes) {
  // A braced list in a range-for needs elements of one type; the plus makes the constant an int
  // like 16. The sizes lie below, at, just above and far above the limit.
  for (const size_t size : {16, +HOST_BUFFER_SIZE, HOST_BUFFER_SIZE + 1, 100000}) {
    const std::string bytes = numbered_bytes(size);
    const size_t shown = std::min<size_t>(size, HOST_BUFFER_SIZE);
    test_host host(bytes);
    EXPECT_EQ(buffer_of(host, HOST_BUFFER_TAIL), bytes.substr(size - shown));
    EXPECT_EQ(buffer_of(host, HOST_BUFFER_HEAD), bytes.substr(0, shown));
  }
}

TEST(Host, ReadsFromTheLastSeekUpToTheEnd) {
  test_host host("0123456789");
  char bytes[8];
  ASSERT_TRUE(host_file_seek(host.file(), 3, host));
  EXPECT_EQ(host_file_read(bytes, 1, 4, host.file(), host), 4);
  // The first read ended at offset 7, so three of the four bytes asked for are left.
  EXPECT_EQ(host_file_read(bytes + 4, 1, 4, host.file(), host), 3);
  EXPECT_EQ(std::string(bytes, 7), "3456789");
  // Seeking beyond the ten bytes still succeeds; it is the next read that reports nothing.
  ASSERT_TRUE(host_file_seek(host.file(), 11, host));
  EXPECT_EQ(host_file_read(bytes, 1, 4, host.file(), host), 0);
}

TEST(Host, ListsParentsFromTheInnermostUpToARoot) {
  test_host host("", "pdf_js_1", {{"PDF", 5000}, {"MIME"}});
  std::vector<std::pair<std::string, int>> parents;
  host_parent_info parent{.handle = host.handle()};
  // Each call writes the parent it finds over `parent`, whose handle then starts the next step.
  // The walk ends with the first status that is not OK, after FILE, a root that the list given
  // above does not name.
  while (host_get_parent_info(parent, parent.handle, host) == STATUS_OK) {
    parents.emplace_back(parent.format_name, parent.type_id);
  }
  EXPECT_EQ(parents, (decltype(parents){{"PDF", HOST_TYPE_PDF}, {"MIME", 0}, {"FILE", 0}}));
  i64 value = 0;
  EXPECT_EQ(host_get_parent_value(value, host), STATUS_OK);
  EXPECT_EQ(value, 5000);
}

TEST(Host, ChecksumIsTheSameOnEveryTarget) {
  test_host host;
  EXPECT_EQ(host_checksum(span_of("123456789"), host), 0xd202d277u);
}

TEST(Host, KeepsTheCauseOfAFailedRead) {
  struct broken_disk : scanner::source {
    uint64_t size() const override { return 100; }
    void read(uint64_t, std::span<char>) override { throw std::runtime_error("bad sector"); }
  } disk;
  const scanner::host services;
  scanner::object file(services, disk, "a.js");
  host_context host;
  ASSERT_EQ(host_ctx_create(host, file.record(), scanner::object::HANDLE), STATUS_OK);
  // The exception must not leave the host function: buffer_of expects STATUS_OK and gets an empty
  // span, and only failure() tells this from an empty file.
  EXPECT_EQ(buffer_of(host, HOST_BUFFER_HEAD), "");
  EXPECT_EQ(file.failure(), "bad sector");
}

TEST(Monitor, FailsEachKindOfAllocationInTurn) {
  test_host host;
  std::vector<std::string> runs;
  // Each run fails one allocation later than the run before, and the last fails none. The array
  // takes the first; the next two both leave the pool without memory, hence "block -" twice.
  host.fail_each(operation::allocation, [&] {
    const host_array<char> block(host, 10);
    memory_pool pool(host, 64, 64);
    const bool pooled = pool.array<char>(10);
    runs.push_back(std::string(block ? "block" : "-") + (pooled ? " pool" : " -"));
  });
  EXPECT_EQ(runs, (std::vector<std::string>{"- pool", "block -", "block -", "block pool"}));
}

TEST(Monitor, FollowsLiveBlocksAndPeakBytes) {
  test_host host;
  {
    const host_array<char> block(host, 100000);
    memory_pool pool(host, 64, 64);
    ASSERT_TRUE(pool.array<char>(200000));
    EXPECT_EQ(host.live_blocks(), 2);
  }
  EXPECT_EQ(host.live_bytes(), 0);
  // Both blocks live at the same time, so the peak is near 100000 + 200000; the margin is for what
  // the pool adds.
  EXPECT_NEAR(host.peak_bytes(), 300000, 5000);
}

TEST(Pool, BlocksAreZeroedAlignedAndApart) {
  // The second pool gets the memory that the first has written to.
  for (int round = 0; round < 2; ++round) {
    scanner::pool pool;
    // Steps of one byte below 50, then of about two percent. Size 0 must give a block as well.
    for (size_t size = 0; size < 20000; size += 1 + size / 50) {
      auto* block = static_cast<char*>(pool.allocate(size));
      ASSERT_NE(block, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);
      ASSERT_EQ(std::string(block, size), std::string(size, '\0'));
      // Filled only after the check for zeros, so that a later block which overlaps this one, or
      // reuses its memory in the second round, is found to be dirty.
      std::memset(block, 0xff, size);
    }
  }
}

TEST(DiskFile, ReadsBackWhatWasWrittenAtAnySize) {
  const std::string bytes = numbered_bytes(300000);
  scanner::disk_file file;
  for (const size_t size : {100, 200, 300000}) {
    // `size` is the total to reach, so only the missing part is appended: 100 bytes, 100 more,
    // then 299800.
    file.write(std::string_view(bytes).substr(file.size(), size - file.size()));
    std::string last(50, '\0');
    file.read(size - 50, last);
    EXPECT_EQ(last, bytes.substr(size - 50, 50));
  }
}

TEST(ScratchFile, ReadsBackWhatWasWrittenAsItGrowsOntoTheDisk) {
  const std::string bytes = numbered_bytes(300000);
  scanner::scratch_file file;
  for (const size_t size : {100, 200, 131072, 131073, 300000}) {
    file.write(std::string_view(bytes).substr(file.size(), size - file.size()));
    ASSERT_EQ(file.size(), size);
    // At 131073 these 50 bytes are 49 from the earlier writes and one from the newest, so the read
    // spans both.
    std::string last(50, '\0');
    file.read(size - 50, last);
    EXPECT_EQ(last, bytes.substr(size - 50, 50));
  }
  std::string whole(bytes.size(), '\0');
  file.read(0, whole);
  EXPECT_EQ(whole, bytes);
}

TEST(DiskFile, AFileThatShrinksIsAnError) {
  const std::string path = testing::TempDir() + "shrinking-" + std::to_string(getpid());
  std::ofstream(path) << numbered_bytes(100);
  scanner::disk_file file(path, scanner::links::follow);
  // The file was opened at 100 bytes and now has 10. Removing its name does not close it, so the
  // read below meets the short file, not a missing one.
  std::filesystem::resize_file(path, 10);
  std::filesystem::remove(path);
  char bytes[100];
  EXPECT_THROW(file.read(0, bytes), std::runtime_error);
}

}  // namespace
