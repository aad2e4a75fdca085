/*
 * Checks how the host context and the memory helpers answer when the host is incomplete, a size is
 * impossible or an allocation is refused. The test host counts and refuses requests, so the tests
 * can compare a helper's answer with what reached the host.
 */
#include "host/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tests/support/test_host.h"

namespace {

TEST(HostContext, NeedsARecordAHandleAndAllThreeTables) {
  test_host host;
  host_context out;
  EXPECT_EQ(host_ctx_create(out, nullptr, 1), STATUS_BAD_ARGUMENT);
  EXPECT_EQ(host_ctx_create(out, host.record(), 0), STATUS_BAD_ARGUMENT);

  for (u32 missing : {HOST_INTERFACE_OBJECTS, HOST_INTERFACE_SYSTEM, HOST_INTERFACE_ENGINE}) {
    host_record record{&missing, nullptr, nullptr};
    EXPECT_EQ(host_ctx_create(out, &record, 1), STATUS_HOST_MISSING);
    // The lambda has no captures, so it learns through `user_data` which table to withhold; the
    // other two interfaces share one empty table.
    record.get_interface = [](host_record* self, host_handle, u32 id) -> const host_slot* {
      static const host_slot TABLE[HOST_ENGINE_SLOTS] = {};
      return id == *static_cast<u32*>(self->user_data) ? nullptr : TABLE;
    };
    EXPECT_EQ(host_ctx_create(out, &record, 1), STATUS_HOST_MISSING);
    EXPECT_EQ(out.host, nullptr);
  }
}

TEST(HostMemory, ImpossibleSizesNeverReachTheHost) {
  test_host host;
  EXPECT_EQ(host_alloc(-1, host), nullptr);
  EXPECT_EQ(host_alloc(i64{1} << 32, host), nullptr);
  // The product, 0x100010000, no longer fits in 32 bits, though both factors do.
  EXPECT_EQ(host_calloc(0x10001, 0x10000, host), nullptr);
  EXPECT_EQ(host_calloc(std::numeric_limits<i64>::max(), 2, host), nullptr);
  EXPECT_EQ(host_calloc(4, 0, host), nullptr);
  EXPECT_EQ(host.count(operation::allocation), 0);
}

TEST(HostMemory, GrowingCopiesWhatFitsAndAFailureKeepsTheOldBlock) {
  test_host host;
  void* block = host_alloc(8, host);
  std::memcpy(block, "abcdefgh", 8);

  host.fail(operation::allocation, 1);
  EXPECT_EQ(host_grow_buffer(block, 16, 8, host), nullptr);
  block = host_grow_buffer(block, 3, 8, host);
  // Only the three bytes named as the old size are carried over; the two new ones are zero.
  block = host_grow_buffer(block, 5, 3, host);
  EXPECT_EQ(std::memcmp(block, "abc\0\0", 5), 0);
  host_free(block, host);
}

TEST(HostMemory, AVectorKeepsItsItemsWhenItCannotGrow) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    host_vector<i64> numbers(host);
    while (numbers.size() < 100 && numbers.push_back(numbers.size())) continue;
    // The vector stops short of 100 items exactly when a request was refused.
    EXPECT_EQ(numbers.size() < 100, host.has_failed());
    for (i64 at = 0; at < numbers.size(); ++at) EXPECT_EQ(numbers[at], at);
  });
}

}  // namespace
