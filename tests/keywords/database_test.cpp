/*
 * Checks the search for keywords by id, the fingerprints and the dictionary that maps a text back
 * to an id. The fixture builds a fresh database for each of its tests, so a test may overwrite
 * texts or fingerprints without touching the others. The last test needs no fixture, because
 * building the database is itself what has to fail there.
 */
#include "keywords/database.h"

#include "host/services.h"
#include "keywords/dictionary.h"
#include "tests/keywords/fixture.h"

namespace {

using KeywordDatabase = keyword_fixture;

// Patterns over two or three letters repeat themselves, which is where a shift can be too long.
TEST_F(KeywordDatabase, BoyerMooreAgreesWithANaiveSearch) {
  for (int round = 0; round < 5000; ++round) {
    const int letters = pick(2, 3);
    // One round in 50, beginning with round 0, takes the longest pattern that is allowed; the
    // others stay at 12 bytes or fewer.
    std::string pattern(round % 50 ? pick(BM_MIN_LENGTH, 12) : BM_MAX_LENGTH, '\0');
    // The literal has three usable bytes: a, 0xff and the terminating zero. With three letters,
    // index 2 picks that zero.
    for (char& byte : pattern) byte = "a\xff"[pick(0, letters - 1)];
    const int length = static_cast<int>(pattern.size());
    std::string text;
    for (int piece = pick(0, 12); piece > 0; --piece) {
      // About half of the pieces begin at the start of the pattern and the rest at a random
      // offset, so the text is full of near matches. An offset equal to the length is valid for
      // substr and adds nothing.
      text += pattern.substr(pick(0, 1) * pick(0, length), pick(1, length + 1));
    }
    bm_table table;
    bm_build(table, span_of(pattern));
    ASSERT_EQ(*bm_find(table, span_of(text)), *naive_find(text, pattern)) << round;
  }
}

TEST_F(KeywordDatabase, FindsEveryKeywordUpToTheLastByte) {
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    ASSERT_EQ(kwidx_keyword(database, id), kwtab_decipher(KEYWORD_SET_1, id).span());
    const std::string text = std::string(id % 20, '\0') + keyword(id);
    EXPECT_EQ(kwidx_find_in_text(database, span_of(text), id), id % 20);
    EXPECT_FALSE(kwidx_find_in_text(database, span_of(text).first(text.size() - 1), id));
  }
  for (const keyword_id id : {-1, 0, KEYWORD_SET_1_SLOTS}) {
    EXPECT_TRUE(kwidx_keyword(database, id).empty());
    EXPECT_FALSE(kwidx_find_in_text(database, "text", id));
  }
}

TEST_F(KeywordDatabase, SeekingMovesTheSpanOnlyToAMatch) {
  const std::string tail = keyword(2) + "rest";
  const std::string text = keyword(1) + tail;
  text_span rest = span_of(text);
  EXPECT_TRUE(kwidx_seek_in_text(database, rest, 2));
  EXPECT_EQ(string_of(rest), tail);
  // Keyword 1 now lies before the span, so the seek fails and must leave the span where it was.
  EXPECT_FALSE(kwidx_seek_in_text(database, rest, 1));
  EXPECT_EQ(string_of(rest), tail);
}

TEST_F(KeywordDatabase, AFingerprintMatchesOnlyForItsOwner) {
  // The two rows of owner 10001 are not adjacent, so a lookup has to go on past the first row of
  // an owner.
  const fingerprint rows[] = {{10001, host_checksum("one", host)},
                              {10002, host_checksum("two", host)},
                              {10001, host_checksum("three", host)}};
  database.fingerprints = rows;
  EXPECT_TRUE(fingerprint_matches(database, 10001, "one", host));
  EXPECT_TRUE(fingerprint_matches(database, 10001, "three", host));
  EXPECT_FALSE(fingerprint_matches(database, 10001, "two", host));

  const host_checksum_fn must_not_run = [](u32, const void*, i32) -> u32 {
    ADD_FAILURE() << "a checksum was computed for an owner without a fingerprint";
    return 0;
  };
  // The swap comes after the matches above, which need real checksums.
  host.services().engine_slots[HOST_ENGINE_CHECKSUM] = reinterpret_cast<host_slot>(must_not_run);
  EXPECT_FALSE(fingerprint_matches(database, 10003, "one", host));
}

TEST_F(KeywordDatabase, TheDictionaryKnowsExactlyTheKeywords) {
  // Keyword 2 now shares the text of keyword 9, so looking it up has to give an id of 9 or more.
  // This must precede the build, which reads the texts.
  database.texts[9] = database.texts[2];
  keyword_dictionary dictionary(host);
  ASSERT_EQ(kwdict_build(dictionary, database), STATUS_OK);
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    const keyword_id found = kwdict_lookup(dictionary, kwidx_keyword(database, id));
    EXPECT_EQ(keyword(found), keyword(id));
    EXPECT_GE(found, id) << "a shared text belongs to its highest id";
  }
  EXPECT_EQ(kwdict_lookup(dictionary, "while"), 1523);
  for (const char* text : {"While", "whil", "whiles", ""}) {
    EXPECT_EQ(kwdict_lookup(dictionary, span_of(text)), 0) << text;
  }
}

TEST(KeywordSetUp, ReportsEveryFailedAllocation) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    keyword_database database;
    keyword_dictionary dictionary(host);
    status answer = kwidx_create_database(database, host);
    if (!failed(answer)) answer = kwdict_build(dictionary, database);
    EXPECT_EQ(answer, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
