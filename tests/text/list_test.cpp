#include "text/list.h"

#include <gtest/gtest.h>

#include "tests/support/test_host.h"

namespace {

void count_release(void* payload, const host_context&) { ++*static_cast<int*>(payload); }

TEST(LinkedList, GrowsAndShrinksAtItsTailAndReleasesEachPayloadOnce) {
  test_host host;
  std::array<int, 4> releases{};
  {
    linked_list list(host, count_release);
    list_pop_last(list);
    for (int at = 0; at < 3; ++at) ASSERT_EQ(list_append(list, &releases[at]), STATUS_OK);
    host.fail(operation::allocation, 1);
    EXPECT_EQ(list_append(list, &releases[3]), STATUS_NO_MEMORY);
    list_pop_last(list);

    EXPECT_EQ(releases, (std::array{0, 0, 1, 0}));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.first->data, &releases[0]);
    EXPECT_EQ(list.first->next, list.last);
    EXPECT_EQ(list.last->next, nullptr);

    list_pop_last(list);
    list_pop_last(list);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list_append(list, &releases[0]), STATUS_OK);
  }
  EXPECT_EQ(releases, (std::array{2, 1, 1, 0}));
}

}  // namespace
