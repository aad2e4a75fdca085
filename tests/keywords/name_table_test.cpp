/*
 * Checks the table that maps keys to numbers in three ways: against a std::map under random
 * changes, with a very large set of similar keys, and with a host that refuses allocations. Each
 * test builds its tables on a test_host and takes its keys from numbered_keys, where the key at
 * index i ends in the number i.
 */
#include "keywords/name_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

std::vector<std::string> numbered_keys(const std::string& prefix, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

TEST(NameTable, AgreesWithAMapUnderInsertsAndRemovals) {
  test_host host;
  // The fixed seed makes each run repeat the same changes, so a failure can be reproduced.
  std::mt19937 random(1);
  // Few keys keep the table small, so that runs often wrap around its end.
  for (const int key_count : {4, 12, 100}) {
    std::vector<std::string> keys = numbered_keys("k", key_count);
    // The map keeps these apart from the others, so the table must too: a zero byte is part of a
    // key, and "K1" is not "k1".
    keys.insert(keys.end(), {"", std::string(1, '\0'), "K1"});
    name_table table(host);
    std::map<std::string, i32> model;
    for (i32 value = 0; value < 2000; ++value) {
      const std::string& changed = keys[random() % keys.size()];
      if (random() % 2) {
        ASSERT_TRUE(nametab_insert(table, span_of(changed), value));
        model[changed] = value;
      } else {
        nametab_remove(table, span_of(changed));
        model.erase(changed);
      }
      ASSERT_EQ(table.count, std::ssize(model));
      // All keys are looked up after each change, since a removal can break the way to a key other
      // than the removed one.
      for (const std::string& key : keys) {
        ASSERT_EQ(nametab_lookup(table, span_of(key)),
                  model.contains(key) ? std::optional(model[key]) : std::nullopt);
      }
    }
  }
}

TEST(NameTable, KeysWithALongCommonStartDoNotPileUp) {
  test_host host;
  // A hash that took in only the first bytes would send all 300,000 keys to one place, and the
  // inserts would take quadratic time.
  const std::vector<std::string> keys = numbered_keys(std::string(40, 'x'), 300'000);
  name_table table(host);
  for (const std::string& key : keys) ASSERT_TRUE(nametab_insert(table, span_of(key), 1));
  EXPECT_EQ(table.count, std::ssize(keys));
}

TEST(NameTable, HoldsNoMemoryUntilAnInsertAndLosesNothingWhenOneFails) {
  test_host host;
  const std::vector<std::string> keys = numbered_keys("k", 40);
  host.fail_each(operation::allocation, [&] {
    name_table table(host);
    EXPECT_FALSE(nametab_contains(table, "k0"));
    nametab_remove(table, "k0");
    EXPECT_EQ(host.live_blocks(), 0);

    std::size_t stored = 0;
    while (stored < keys.size() && nametab_insert(table, span_of(keys[stored]), 1)) ++stored;
    // The loop stops at the first refused insert. If that is the one for k12, then k0 to k11 must
    // still be found and k12 to k39 must not.
    EXPECT_EQ(stored < keys.size(), host.has_failed());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(nametab_contains(table, span_of(keys[i])), i < stored);
    }
  });
}

}  // namespace
