/*
 * Checks that the keyword tables give back the same texts as the plain rows, which are computed at
 * compile time, and that ids outside a set, short buffers and searches in text are handled
 * exactly. expect_rows compares one whole set row by row. The later tests take their texts from
 * set 2 through set2.
 */
#include "keywords/tables.h"

#include <gtest/gtest.h>

#include "keywords/plain_tables.h"
#include "tests/support/printers.h"

namespace {

constexpr auto SET_1_ROWS = kwtab_set1_rows();
constexpr auto SET_2_ROWS = kwtab_set2_rows();

// Ids begin at 1, so the row of id 5 is SET_2_ROWS[4]. An id of 0 would read outside the rows.
std::string set2(keyword_id id) { return std::string(SET_2_ROWS[id - 1].text); }

void expect_rows(keyword_set set, std::span<const keyword_row> rows) {
  for (const keyword_row& row : rows) {
    SCOPED_TRACE(row.id);
    std::string text(row.text);
    EXPECT_EQ(kwtab_length(set, row.id), std::ssize(text));
    EXPECT_EQ(string_of(kwtab_decipher(set, row.id).span()), text);
    EXPECT_TRUE(kwtab_starts_with(span_of(text), set, row.id));
    EXPECT_TRUE(kwtab_starts_with(span_of(text + "more"), set, row.id));
    EXPECT_FALSE(kwtab_starts_with(span_of(text).first(text.size() - 1), set, row.id));
    // This flips bit 0x20 of the last byte, which changes the case of a letter and alters any
    // other byte as well. A match must be exact up to its last byte.
    text.back() ^= 'a' ^ 'A';
    EXPECT_FALSE(kwtab_starts_with(span_of(text), set, row.id));
  }
}

TEST(KeywordTables, GiveBackEveryRowOfTheData) {
  expect_rows(KEYWORD_SET_1, SET_1_ROWS);
  expect_rows(KEYWORD_SET_2, SET_2_ROWS);
}

TEST(KeywordTables, AnIdOutsideItsSetIsEmptyAndNeverFound) {
  // The slot count is itself outside the set, so the highest id lies below it.
  for (const keyword_id id : {-1, 0, KEYWORD_SET_2_SLOTS}) {
    EXPECT_EQ(kwtab_length(KEYWORD_SET_2, id), 0);
    EXPECT_STREQ(kwtab_decipher(KEYWORD_SET_2, id).bytes, "");
    EXPECT_FALSE(kwtab_starts_with("text", KEYWORD_SET_2, id));
    EXPECT_FALSE(kwtab_set2_in_text(id, "text"));
  }
  EXPECT_EQ(kwtab_length(KEYWORD_SET_1, KEYWORD_SET_1_SLOTS), 0);
}

TEST(KeywordTables, TheCapCountsTheEndByte) {
  const std::string text = set2(5);
  // With a cap of 1 only the end byte fits and the result is 0. The whole text fits from its
  // length plus 1, and a larger cap changes nothing.
  for (i64 cap = 1; cap <= std::ssize(text) + 2; ++cap) {
    std::vector<char> buffer(cap, '?');
    const std::string expected = text.substr(0, cap - 1);
    EXPECT_EQ(kwtab_decipher(KEYWORD_SET_2, 5, buffer.data(), cap), std::ssize(expected));
    EXPECT_EQ(buffer.data(), expected);
    EXPECT_EQ(string_of(kwtab_decipher(KEYWORD_SET_2, 5, cap).span()), expected);
  }
  char untouched = '?';
  EXPECT_EQ(kwtab_decipher(KEYWORD_SET_2, 5, &untouched, 0), 0);
  EXPECT_EQ(untouched, '?');
}

TEST(KeywordTables, Set2SearchesUseTheFirst44Bytes) {
  for (const keyword_row& row : SET_2_ROWS) {
    // The two zero bytes in front must not end the search. A keyword shorter than 44 bytes is used
    // whole, and without its last byte the start no longer counts as found.
    std::string text = std::string(2, '\0') + set2(row.id).substr(0, 44);
    EXPECT_TRUE(kwtab_set2_in_text(row.id, span_of(text))) << row.id;
    text.pop_back();
    EXPECT_FALSE(kwtab_set2_in_text(row.id, span_of(text))) << row.id;
  }
}

TEST(KeywordTables, ACountMayStopAtTheFirstMissingKeyword) {
  const std::string text = set2(4) + set2(1) + set2(1);
  // Keywords are counted, not occurrences: 1 and 4 are present, which gives 2 although 1 stands
  // there twice. With the flag the count ends at the missing 2 and stays at 1.
  EXPECT_EQ(kwtab_set2_count_in_text(span_of(text), {1, 2, 4}), 2);
  EXPECT_EQ(kwtab_set2_count_in_text(span_of(text), {1, 2, 4}, true), 1);
}

}  // namespace
