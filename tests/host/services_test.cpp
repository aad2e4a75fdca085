/*
 * Exercises the wrappers around the host's services: files, buffers, parents, pattern search and
 * detection ids. Some tests replace slots in the tables of a finished test host, with functions
 * that misreport or with null, and expect a bounded result or a plain refusal. The others use the
 * host's own functions, and the last one makes its allocations fail.
 */
#include "host/services.h"

#include <gtest/gtest.h>

#include <limits>

#include "host/memory.h"
#include "host/pattern_set.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

// The caller names the exact pointer type, so that a captureless lambda converts to it before the
// cast to the type shared by all slots.
template <class Function>
host_slot as_slot(Function function) {
  return reinterpret_cast<host_slot>(function);
}

TEST(HostFiles, CountWholeElements) {
  test_host host("0123456789");
  char buffer[16] = {};
  ASSERT_TRUE(host_file_seek(host.file(), 3, host));
  // Seven bytes remain from offset 3, which makes three whole elements of two; the odd byte still
  // lands in the buffer.
  EXPECT_EQ(host_file_read(buffer, 2, 8, host.file(), host), 3);
  EXPECT_STREQ(buffer, "3456789");
  EXPECT_EQ(host_file_write(buffer, 2, 2, host.output_file(), host), 2);
  EXPECT_EQ(host.output(), "3456");

  EXPECT_EQ(host_file_read(buffer, 0, 8, host.file(), host), 0);
  // Twice the largest i64 overflows, so nothing is written.
  EXPECT_EQ(host_file_write(buffer, 2, std::numeric_limits<i64>::max(), host.output_file(), host),
            0);
}

TEST(HostServices, DistrustWhatTheHostReports) {
  test_host host("0123456789");
  host.services().system_slots[HOST_SYSTEM_READ] =
      as_slot<host_read_fn>([](host_record*, host_handle, host_handle, void*, u64, u64* done) {
        *done = ~u64{0};
        // Reports success with a count far above the request; the read below must still answer 4,
        // the number asked for.
        return 0;
      });
  host.services().system_slots[HOST_SYSTEM_SEEK] =
      as_slot<host_seek_fn>([](host_record*, host_handle, host_handle, i64, i32) { return 1; });
  host.services().engine_slots[HOST_ENGINE_BUFFER] =
      as_slot<host_buffer_fn>([](void*, u32 which, u64* length) -> const void* {
        *length = 0x180000000;
        return which == HOST_BUFFER_HEAD ? "" : nullptr;
      });
  host.services().object_slots[HOST_OBJECT_RECORD] = as_slot<host_object_record_fn>(
      [](host_record*, host_handle) -> const host_object_record* { return nullptr; });

  char buffer[4];
  EXPECT_EQ(host_file_read(buffer, 1, 4, host.file(), host), 4);
  EXPECT_FALSE(host_file_seek(host.file(), 0, host));

  text_span bytes;
  EXPECT_EQ(host_get_buffer(bytes, HOST_BUFFER_HEAD, host), STATUS_OK);
  // The reported 0x180000000 is capped at the largest i32; plain truncation would give 0x80000000,
  // a negative length.
  EXPECT_EQ(bytes.len, std::numeric_limits<i32>::max());
  EXPECT_EQ(host_get_buffer(bytes, HOST_BUFFER_TAIL, host), STATUS_OK);
  // A null buffer has no bytes, whatever length came with it.
  EXPECT_EQ(bytes.len, 0);

  const char* name = "stale";
  EXPECT_EQ(host_get_object_name(name, host), STATUS_OK);
  EXPECT_EQ(name, nullptr);
}

TEST(HostServices, WalkUpToTheRoot) {
  test_host host("bytes", "a.xml", {{"PDF", 777}});
  host_parent_info parent;
  ASSERT_EQ(host_get_parent_info(parent, host.handle(), host), STATUS_OK);
  EXPECT_EQ(parent.type_id, HOST_TYPE_PDF);
  ASSERT_EQ(host_get_parent_info(parent, parent.handle, host), STATUS_OK);
  EXPECT_STREQ(parent.format_name, "FILE");
  // The root has no parent, which ends the walk.
  EXPECT_EQ(host_get_parent_info(parent, parent.handle, host), STATUS_HOST_MISSING);

  i64 value = 0;
  EXPECT_EQ(host_get_parent_value(value, host), STATUS_OK);
  EXPECT_EQ(value, 777);
  // A parent value of 0 counts as none.
  EXPECT_EQ(host_get_parent_value(value, test_host("bytes", "a", {{"PDF", 0}})),
            STATUS_HOST_MISSING);
}

TEST(HostServices, SearchSumAndAskAboutIds) {
  test_host host;
  EXPECT_EQ(host_find_pattern("abcabc", "ca", host), 2);
  EXPECT_FALSE(host_find_pattern("abcabc", "cb", host));
  EXPECT_EQ(host_checksum("123456789", host), 0xD202D277u);

  host.disabled = {0, 1, 2};
  // Ids 0 and 1 are on the host's list and still count as enabled. Id 2 shows the list at work,
  // and 3 is not on it.
  EXPECT_FALSE(host_detection_disabled(0, host));
  EXPECT_FALSE(host_detection_disabled(1, host));
  EXPECT_TRUE(host_detection_disabled(2, host));
  EXPECT_FALSE(host_detection_disabled(3, host));
}

TEST(HostServices, NullSlotsAnswerLikeRefusals) {
  test_host host("0123456789");
  // With null tables each wrapper falls back to its own failure value: null, zero elements, a
  // status, or, for a detection, the answer that it is not disabled.
  host.services().system_slots = {};
  host.services().object_slots = {};
  host.services().engine_slots = {};

  char buffer[4] = {};
  text_span bytes;
  const char* name = nullptr;
  host_parent_info parent;
  i64 value = 0;
  pattern_set set(host);
  EXPECT_EQ(host_alloc(1, host), nullptr);
  EXPECT_EQ(memory_pool(host, 1, 1).make<int>(), nullptr);
  EXPECT_EQ(host_file_read(buffer, 1, 4, host.file(), host), 0);
  EXPECT_EQ(host_file_write(buffer, 1, 4, host.output_file(), host), 0);
  EXPECT_FALSE(host_file_seek(host.file(), 0, host));
  EXPECT_EQ(host_get_buffer(bytes, HOST_BUFFER_HEAD, host), STATUS_BAD_ARGUMENT);
  EXPECT_EQ(host_get_object_name(name, host), STATUS_BAD_ARGUMENT);
  EXPECT_EQ(host_get_parent_info(parent, host.handle(), host), STATUS_HOST_MISSING);
  EXPECT_EQ(host_get_parent_value(value, host), STATUS_HOST_MISSING);
  EXPECT_EQ(host_checksum("abc", host), 0u);
  EXPECT_FALSE(host_detection_disabled(2, host));
  EXPECT_FALSE(host_find_pattern("abc", "b", host));
  EXPECT_EQ(pattern_create(set), STATUS_HOST_MISSING);
  EXPECT_EQ(pattern_add(set, "a"), STATUS_HOST_MISSING);
  EXPECT_EQ(pattern_match(set, "a"), 0);
}

TEST(PatternSet, HoldsACopyOfEachPatternOrNothingOfIt) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    pattern_set set(host);
    if (failed(pattern_create(set))) return;
    // The temporary string dies with this statement, so the later matches depend on the set's own
    // copy. The five bytes are followed by more text, not by a terminator, so the length alone
    // ends the pattern.
    const status result = pattern_add(set, span_of(std::string("login/page")).first(5));
    EXPECT_EQ(result, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
    EXPECT_EQ(set.copies.count, host.has_failed() ? 0 : 1);
    EXPECT_EQ(pattern_match(set, "login"), host.has_failed() ? 0 : 1);
    EXPECT_EQ(pattern_match(set, "login/page"), 0);
  });
}

}  // namespace
