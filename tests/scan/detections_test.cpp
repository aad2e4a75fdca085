/*
 * Feeds detections to a list and reads back ids, names and status, to pin down the order of
 * entries and what becomes of bad input. The test host decides which ids are disabled and when
 * memory runs out.
 */
#include "scan/detections.h"

#include <gmock/gmock.h>

#include "tests/support/test_host.h"

namespace {

std::vector<u32> ids_of(const detection_list& list) {
  std::vector<u32> ids;
  for (const detection_record* record = list.head; record; record = record->next) {
    ids.push_back(record->detection_id);
  }
  return ids;
}

// Classes 1, 2 and 5 append; class 6 and a named addition are final and go to the head, so 400,
// the newest final one, precedes 200.
TEST(Detections, FinalOnesGoInFrontAndWeakOnesBehind) {
  test_host host;
  detection_list list(host);
  ASSERT_EQ(det_add(list, 100, 5), STATUS_OK);
  EXPECT_FALSE(det_final(list));
  ASSERT_EQ(det_add(list, 200, 6), STATUS_OK);
  EXPECT_TRUE(det_final(list));
  ASSERT_EQ(det_add(list, 300, 1), STATUS_OK);
  ASSERT_EQ(det_add_named(list, 400, std::string(200, 'n').c_str()), STATUS_OK);
  EXPECT_TRUE(det_final(list));
  EXPECT_EQ(list.head->name, std::string(63, 'n'));
  ASSERT_EQ(det_add(list, 500, 2), STATUS_OK);
  EXPECT_THAT(ids_of(list), testing::ElementsAre(400, 200, 100, 300, 500));
}

// Dropped input still answers STATUS_OK; the failed allocation is what the caller gets to see.
TEST(Detections, SuppressedMalformedAndFailedAdditionsLeaveNoTrace) {
  test_host host;
  host.disabled = {100};
  detection_list list(host);
  EXPECT_EQ(det_add(list, 100, 7), STATUS_OK);
  EXPECT_EQ(det_add(list, 0, 7), STATUS_OK);
  EXPECT_EQ(det_add(list, 200, 0), STATUS_OK);
  EXPECT_EQ(det_add_named(list, 100, "Name"), STATUS_OK);
  EXPECT_EQ(det_add_named(list, 200, nullptr), STATUS_OK);
  host.fail(operation::allocation, 1);
  EXPECT_EQ(det_add(list, 200, 7), STATUS_NO_MEMORY);
  EXPECT_FALSE(det_nonempty(list));
}

// A walk to the end on each add would cost about 45 billion steps for 300,000 entries.
TEST(Detections, AppendingDoesNotWalkTheList) {
  test_host host;
  detection_list list(host);
  for (u32 id = 1; id <= 300'000; ++id) ASSERT_EQ(det_add(list, id, 1), STATUS_OK);
  EXPECT_EQ(list.tail->detection_id, 300'000u);
}

}  // namespace
