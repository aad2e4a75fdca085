/*
 * Checks the index that records where keywords start in a text, and the queries over those starts.
 * A test usually calls build, which copies the bytes, points text at the copy and fills one
 * channel; it then queries script, a reference to the script channel. Random texts are compared
 * with plain searches, while edges such as bounds, windows and word limits use small texts whose
 * positions are known. A new build replaces both the text and the starts that the earlier one left
 * in its channel.
 */
#include "keywords/index.h"

#include <numeric>

#include "tests/keywords/fixture.h"

namespace {

#include "data/keyword-channels.inc"

// Three placeholders, none of which overlaps itself or another.
constexpr keyword_id A = 1, B = 2, C = 3;

// The search resumes one byte after a match, not behind it, so overlapping starts count: "aaa" in
// "aaaa" gives 0 and 1.
std::vector<i32> naive_starts(std::string_view text, std::string_view needle) {
  std::vector<i32> starts;
  for (auto at = text.find(needle); at != text.npos; at = text.find(needle, at + 1)) {
    starts.push_back(static_cast<i32>(at));
  }
  return starts;
}

std::string repeated(const std::string& piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

class KeywordIndex : public keyword_fixture {
 protected:
  // The copy has no spare byte, so the sanitizer sees a read past the text.
  void build(const std::string& bytes, keyword_channel_id channel = KWCHAN_SCRIPT) {
    storage = std::vector(bytes.begin(), bytes.end());
    // text points into storage, so a copy of it must not be used after the next build.
    text = {storage.data(), std::ssize(storage)};
    ASSERT_EQ(kwidx_build_channel(index, channel, text), STATUS_OK);
  }

  void build_placed(std::initializer_list<std::pair<keyword_id, int>> places) {
    std::string bytes;
    for (const auto& [id, start] : places) {
      // The places must be in ascending order and must not overlap: a start before the current end
      // would make resize cut off the keyword already written.
      bytes.resize(start, '\0');
      bytes += keyword(id);
    }
    build(bytes);
  }

  // Whole, cut and damaged keywords, some of them overlapping, between bytes of any value.
  std::string random_text(int pieces) {
    // At least one byte is needed in front, since case 2 below writes to the last byte.
    std::string bytes(pick(1, 2), '\0');
    while (pieces-- > 0) {
      std::string piece = keyword(pick(1, KEYWORD_SET_1_SLOTS - 1));
      const int place = pick(0, static_cast<int>(piece.size()) - 1);
      // Three of the six values have no case, so about half of the pieces stay whole.
      switch (pick(0, 5)) {
        case 0: piece.resize(place); break;
        case 1: piece[place] = static_cast<char>(pick(0, 255)); break;
        // The last byte of the text becomes the first byte of the new keyword. If the two are
        // equal, both keywords survive and overlap, as while and eval do in "whileval"; otherwise
        // the byte before is damaged.
        case 2: bytes.back() = piece[0], piece.erase(0, 1); break;
      }
      bytes += piece;
    }
    return bytes;
  }

  void expect_naive_starts(keyword_channel_id channel_id, keyword_list members) {
    const keyword_channel& channel = kwidx_channel(index, channel_id);
    i64 distinct = 0, total = 0;
    for (const keyword_id id : members) {
      const std::vector<i32> expected = naive_starts(text.view(), keyword(id));
      const std::span<const i32> starts = kwidx_starts(channel, id);
      ASSERT_EQ(std::vector(starts.begin(), starts.end()), expected) << "keyword " << id;
      // An id counts once here however often it occurs, while total adds up all of its starts.
      distinct += !expected.empty();
      total += std::ssize(expected);
    }
    EXPECT_EQ(kwidx_count_distinct(channel), distinct);
    EXPECT_EQ(kwidx_count_total(channel), total);
  }

  // Tries every start of the first keyword in turn.
  position naive_chain(i64 window, i64 from, const std::vector<keyword_id>& ids) {
    // For a given first start, the nearest next start of each later keyword is enough: a farther
    // one would only widen the window and push the rest back. The result is the start of the last
    // keyword, not of the first.
    for (const i32 first : kwidx_starts(script, ids[0])) {
      position last = first;
      for (std::size_t i = 1; i < ids.size(); ++i) last = kwidx_next(script, ids[i], last + 1);
      if (first >= from && last - first <= window) return last;
    }
    return NOT_FOUND;
  }

  keyword_index index{database, host};
  // The reference is taken once and read after later builds, so a build has to refill the channel
  // in place. It must be declared after index, from which it is taken.
  const keyword_channel& script = kwidx_channel(index, KWCHAN_SCRIPT);
  std::vector<char> storage;
  text_span text;
};

TEST_F(KeywordIndex, EachChannelAgreesWithANaiveSearchForItsMembers) {
  std::vector<keyword_id> all(KEYWORD_SET_1_SLOTS - 1);
  std::iota(all.begin(), all.end(), 1);
  // The array is indexed by the channel id, so its order must match the values of KWCHAN_SCRIPT,
  // KWCHAN_CLASSIFY and KWCHAN_VBS.
  const keyword_list members[] = {all, CLASSIFY_CHANNEL_MEMBERS, VBS_CHANNEL_MEMBERS};
  // The largest text goes first, so the later builds reuse channels that have held far more
  // starts. With 0 pieces the text is still one or two zero bytes, as an empty one would be
  // refused.
  for (const int pieces : {10'000, 0, 1, 2, 5, 140, 150, 160, 1000}) {
    const std::string bytes = random_text(pieces);
    for (const keyword_channel_id channel : {KWCHAN_SCRIPT, KWCHAN_CLASSIFY, KWCHAN_VBS}) {
      build(bytes, channel);
      expect_naive_starts(channel, members[channel]);
    }
  }
}

TEST_F(KeywordIndex, FindsEveryKeywordUpToTheLastByte) {
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    // The product is taken from left to right: id 5 gets 2 * 5 = 10 bytes in front, id 6 gets
    // none.
    build(std::string(id % 3 * id, '\0') + keyword(id));
    EXPECT_EQ(kwidx_next(script, id, 0), id % 3 * id);
    ASSERT_EQ(kwidx_build_channel(index, KWCHAN_SCRIPT, text.first(text.len - 1)), STATUS_OK);
    EXPECT_FALSE(kwidx_next(script, id, 0)) << id;
  }
}

TEST_F(KeywordIndex, OverlappingStartsAndSharedTextsAreAllRecorded) {
  database.texts[A] = database.texts[B] = "aaaa";
  database.texts[C] = "aaaaaaaaaa";
  keyword_trie trie;
  keyword_channel channel;
  ASSERT_EQ(trie_build(trie, {C, A, B}, database.texts, host), STATUS_OK);
  ASSERT_EQ(trie_collect_positions(channel, trie, span_of(std::string(3000, 'a')), host),
            STATUS_OK);
  // A text of n bytes has n - k + 1 overlapping starts of a keyword of k equal bytes: 3000 - 4 + 1
  // = 2997 for A and B, and 3000 - 10 + 1 = 2991 for C.
  EXPECT_EQ(kwidx_count_in(channel, A, 0, TO_END), 2997);
  EXPECT_EQ(kwidx_count_in(channel, B, 0, TO_END), 2997);
  EXPECT_EQ(kwidx_count_in(channel, C, 0, TO_END), 2991);
}

TEST_F(KeywordIndex, AFailedBuildLeavesNoKeyword) {
  const std::string dense = repeated(keyword(A), 20'000);
  host.fail_each(operation::allocation, [&] {
    keyword_index own(database, host);
    // This first build succeeds with one start unless an allocation fails in it. If the second
    // build fails, the count has to be 0 and not 1, so the old starts must be gone as well.
    status answer = kwidx_build_channel(own, KWCHAN_SCRIPT, kwidx_keyword(database, A));
    if (!failed(answer)) answer = kwidx_build_channel(own, KWCHAN_SCRIPT, span_of(dense));
    EXPECT_EQ(answer, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
    EXPECT_EQ(kwidx_count_in(kwidx_channel(own, KWCHAN_SCRIPT), A, 0, TO_END),
              host.has_failed() ? 0 : 20'000);
  });
  build(dense);
  // A refused text also empties the channel, which held 20,000 starts until here.
  EXPECT_EQ(kwidx_build_channel(index, KWCHAN_SCRIPT, ""), STATUS_BAD_ARGUMENT);
  EXPECT_FALSE(kwidx_next(script, A, 0));
}

TEST_F(KeywordIndex, PositionQueriesIncludeTheirBound) {
  build_placed({{A, 10}, {A, 100}, {A, 200}});
  // In the results, -1 means that nothing was found. The row for 1 << 32 catches a position cut to
  // 32 bits, which would become 0 and find the start at 10.
  const struct {
    position at;
    i64 next, ordinal, last_before;
  } cases[] = {
      {-5, 10, 0, -1},         {9, 10, 0, -1},     {10, 10, 0, 10},    {11, 100, 1, 10},
      {100, 100, 1, 100},      {200, 200, 2, 200}, {201, -1, -1, 200}, {i64{1} << 32, -1, -1, 200},
      {NOT_FOUND, -1, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(*kwidx_next(script, A, c.at), c.next) << c.at;
    EXPECT_EQ(*kwidx_ordinal_from(script, A, c.at), c.ordinal) << c.at;
    EXPECT_EQ(*kwidx_last_before(script, A, c.at), c.last_before) << c.at;
  }
  // B is a valid id that does not occur in the text; the others lie outside the range of ids.
  for (const keyword_id id : {B, -1, 0, KEYWORD_SET_1_SLOTS}) {
    EXPECT_FALSE(kwidx_next(script, id, 0)) << id;
  }
}

TEST_F(KeywordIndex, RangesIncludeBothEndsAndZeroMeansTheEnd) {
  build_placed({{A, 0}, {A, 100}, {A, 200}});
  // The starts are 0, 100 and 200, so 100 to 200 counts two and 100 to 100 counts one. A negative
  // from acts as the beginning, while a reversed range or NOT_FOUND at either end gives 0.
  const struct {
    position from, to;
    i64 count;
  } cases[] = {
      {0, TO_END, 3}, {1, TO_END, 2},         {201, TO_END, 0},  {100, 100, 1},
      {1, 99, 0},     {-9, 199, 2},           {100, 200, 2},     {200, 100, 0},
      {-9, -1, 0},    {NOT_FOUND, TO_END, 0}, {0, NOT_FOUND, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kwidx_count_in(script, A, c.from, c.to), c.count) << c.from << ".." << c.to;
    EXPECT_EQ(kwidx_occurs_in(script, A, c.from, c.to), c.count > 0) << c.from << ".." << c.to;
    // The count is returned only if it lies between the two limits, so three starts give 0 here
    // just as one does.
    EXPECT_EQ(kwidx_count_in_if_between(script, A, c.from, c.to, 2, 2), c.count == 2 ? 2 : 0);
  }
}

TEST_F(KeywordIndex, TheChainQueriesDifferAtTheirEdges) {
  build_placed({{A, 0}, {A, 500}, {B, 600}});
  // The window is measured between the first and the last start. A at 0 is 600 away from B, but A
  // at 500 is exactly 100 away, which kwidx_chain accepts and kwidx_chain_within does not.
  EXPECT_EQ(kwidx_chain(script, 100, 0, {A, B}), 600);
  EXPECT_FALSE(kwidx_chain(script, 99, 0, {A, B}));
  EXPECT_TRUE(kwidx_chain_within(script, 101, 0, {A, B}));
  EXPECT_FALSE(kwidx_chain_within(script, 100, 0, {A, B}));

  EXPECT_FALSE(kwidx_chain(script, 100, -1, {A, B}));
  EXPECT_FALSE(kwidx_chain_within(script, 101, -1, {A, B}));
  // Unlike the two queries above, this one accepts a negative from.
  EXPECT_EQ(kwidx_chain_n(script, 100, -1, {A, B}), 600);

  EXPECT_EQ(kwidx_chain(script, 0, 1, {A}), 500);
  EXPECT_FALSE(kwidx_chain(script, -1, 1, {A}));
  EXPECT_FALSE(kwidx_chain_within(script, 0, 1, {A}));
  // With a single keyword kwidx_chain_n does not apply the window, so even -1 finds the start at
  // 500; with two keywords it does.
  EXPECT_EQ(kwidx_chain_n(script, -1, 1, {A}), 500);
  EXPECT_FALSE(kwidx_chain_n(script, -1, 0, {A, A}));

  EXPECT_FALSE(kwidx_chain_n(script, NOT_FOUND, 0, {A}));
  EXPECT_FALSE(kwidx_chain_n(script, 100, NOT_FOUND, {A}));
  EXPECT_FALSE(kwidx_chain_n(script, 100, 0, keyword_list()));

  EXPECT_TRUE(kwidx_in_order(script, {A, A, B}));
  EXPECT_FALSE(kwidx_in_order(script, {A, A, A}));
  EXPECT_FALSE(kwidx_in_order(script, {B, A}));
}

TEST_F(KeywordIndex, ChainsAgreeWithTryingEveryStart) {
  for (int round = 0; round < 100; ++round) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += keyword(pick(A, C)) + std::string(pick(0, 9), '\0');
    build(bytes);
    for (int query = 0; query < 100; ++query) {
      std::vector<keyword_id> ids(pick(1, 5));
      for (keyword_id& id : ids) id = pick(A, C);
      // Both values stay at 0 or above, because kwidx_chain finds nothing for a negative from,
      // whereas naive_chain would search from the beginning.
      const int window = pick(0, 80), from = pick(0, 200);
      ASSERT_EQ(*kwidx_chain(script, window, from, ids), *naive_chain(window, from, ids));
    }
  }
}

TEST_F(KeywordIndex, AChainIsFoundBehindAMillionFalseStarts) {
  build(repeated(keyword(C), 1'000'000) + keyword(B));
  // Only starts of C within 100 bytes of B can open the chain, so nearly all of the million have
  // to be passed over. The answer is the start of B, which ends the text.
  EXPECT_EQ(kwidx_chain(script, 100, 0, {C, C, B}), text.len - keyword(B).size());
}

TEST_F(KeywordIndex, OnlyAsciiLettersJoinAKeywordToAWord) {
  const struct {
    std::string before, after;
    // The byte before the keyword decides starts_word and the byte after it decides ends_word; the
    // edge of the text counts as no letter.
    bool starts_word, ends_word;
  } cases[] = {
      {"", "", true, true},   {"1", "_", true, true},  {"\xe9", "\xe9", true, true},
      {"Z", "", false, true}, {" ", "a", true, false}, {"a", "Z", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + "|" + c.after);
    build(c.before + keyword(A) + c.after);
    EXPECT_EQ(kwidx_next_word(script, A, 0, text, WORD_START).found(), c.starts_word);
    EXPECT_EQ(kwidx_next_word(script, A, 0, text, WORD_END).found(), c.ends_word);
    EXPECT_EQ(kwidx_count_words(script, text, {A}), c.starts_word && c.ends_word);
  }
}

TEST_F(KeywordIndex, WordQueriesPassOverRejectedStarts) {
  build("forms for(;;) awhile while(1) elif(x) if(x) if y before");
  // Keyword 1007 is also found at 0 in "forms", where a letter follows, and inside "before", where
  // letters stand on both sides. Only the one at 6 is whole, so a search from 7 finds nothing.
  EXPECT_EQ(kwidx_next_word(script, 1007, 0, text, WHOLE_WORD), 6);
  EXPECT_FALSE(kwidx_next_word(script, 1007, 7, text, WHOLE_WORD));
  EXPECT_EQ(kwidx_count_word_pair(script, text), 2);
  EXPECT_EQ(kwidx_count_word_starts(script, text), 2);
}

}  // namespace
