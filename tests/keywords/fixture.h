// A host with a keyword database, and the texts of keywords by id.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "keywords/database.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

class keyword_fixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kwidx_create_database(database, host), STATUS_OK); }

  std::string keyword(keyword_id id) const { return string_of(kwidx_keyword(database, id)); }
  // Both ends are included, so pick(0, 1) gives 0 or 1; low must not exceed high.
  int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

  test_host host;
  keyword_database database;
  // The seed is fixed, so a test draws the same numbers in each run and a failing round can be
  // repeated.
  std::mt19937 random{1};
};

inline position naive_find(std::string_view text, std::string_view needle) {
  const std::size_t match = text.find(needle);
  return match == text.npos ? NOT_FOUND : position(match);
}
