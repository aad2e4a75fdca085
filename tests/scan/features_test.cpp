/*
 * Exercises the feature store directly, without a scan: which ids it knows, how integers overflow,
 * and how strings are replaced or refused. Setters return a status, and the store also keeps a
 * failure of its own, so callers that ignore a status can still find out later.
 */
#include "scan/features.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

TEST(Features, OnlyTheThreeRangesOfIdsExist) {
  test_host host;
  const feature_store store(host);
  for (u32 id = 0; id < 40000; ++id) {
    // Numbers have two separate ranges and strings a third; the loop runs far past them to cover
    // the gaps too.
    ASSERT_EQ(feat_lookup_number(store, id).has_value(),
              between(id, 10002, 10041) || between(id, 15002, 15045))
        << id;
    ASSERT_EQ(feat_lookup_string(store, id).has_value(), between(id, 18002, 18015)) << id;
  }
}

TEST(Features, IntegersWrap) {
  test_host host;
  feature_store store(host);
  feat_set_int(store, FEAT_NODES, std::numeric_limits<i32>::max());
  feat_increment_int(store, FEAT_NODES);
  EXPECT_EQ(feat_lookup_number(store, FEAT_NODES), std::numeric_limits<i32>::min());
}

TEST(Features, AStringMayBeSetFromItselfButNotEmptied) {
  test_host host;
  feature_store store(host);
  ASSERT_EQ(feat_set_string(store, FEAT_TITLE, "sign in here"), STATUS_OK);
  // The new value points into the old one, so the store must not release or overwrite the old text
  // before it has copied the new.
  ASSERT_EQ(feat_set_string(store, FEAT_TITLE, feat_get_string(store, FEAT_TITLE).from(5)),
            STATUS_OK);
  EXPECT_EQ(feat_set_string(store, FEAT_TITLE, ""), STATUS_BAD_ARGUMENT);
  EXPECT_EQ(feat_set_string(store, FEAT_TITLE, text_span("abc", -1)), STATUS_BAD_ARGUMENT);
  EXPECT_EQ(feat_get_string(store, FEAT_TITLE), text_span("in here"));
  // A refused argument leaves both the old string and the failure field alone.
  EXPECT_EQ(store.failure, STATUS_OK);
}

TEST(Features, TheStoreRemembersWhatItCouldNotKeep) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    feature_store store(host);
    if (failed(feat_create(store))) return;
    // The statuses of these two calls are ignored on purpose: if either runs out of memory,
    // store.failure must still say so after a later call succeeds. When the last call fails, the
    // link reads as empty and does not fall back to "first".
    feat_set_string(store, FEAT_LINK, "first");
    feat_add_pattern(store, "segment");
    const status last = feat_set_string(store, FEAT_LINK, "second");
    EXPECT_EQ(string_of(feat_get_string(store, FEAT_LINK)), failed(last) ? "" : "second");
    EXPECT_EQ(store.failure, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
