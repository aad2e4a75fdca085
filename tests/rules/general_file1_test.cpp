/*
 * Tests single detection rules by their ids, with texts made of numbered keywords and filler that
 * lie just inside and just outside each limit. script_fires and page_fires ask whether one rule
 * reports a text, reported_among tells which of several rules do, and expect_hit_and_misses takes
 * a text that must be reported together with replacements that must each prevent it. Many lengths
 * are computed from the keywords, so that a gap falls on its limit whatever their size.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

// ---- Byte loops

TEST(GeneralFile1, TheNumberInAnIframeQueryMustEndOrReachTenDigits) {
  const auto accepts = [](const std::string& number) {
    return script_fires(30286, kws({1054, 938, 28, 719, 730}) + kw(1331) + "i=" + number);
  };
  // The digits may stop at a closing bracket, even when there are none, at a double quote or at
  // the end of the text. After ten digits the next character no longer matters, so 1234567890x
  // counts while 123456789x does not.
  for (const char* number : {">", "12\"x", "123", "1234567890x"}) {
    EXPECT_TRUE(accepts(number)) << number;
  }
  for (const char* number : {"", "x>", "12'", "123456789x"}) {
    EXPECT_FALSE(accepts(number)) << number;
  }
}

TEST(GeneralFile1, AnEvalOfCharacterCodesMustCloseSoon) {
  // The distance runs from the end of keyword 672, which opens the text, to the two closing
  // brackets.
  const auto closed_at = [](i64 distance) -> std::string {
    const i64 call = std::ssize(kws({672}));
    return sample(2000).put(0, kws({672, 1540, 1637})).put(call + distance, "))");
  };
  EXPECT_TRUE(script_fires(208, closed_at(1099)));
  EXPECT_FALSE(script_fires(208, closed_at(1100)));
}

TEST(GeneralFile1, ALoadHandlerNeedsAnUnbrokenHexRun) {
  // The run has 3001 hex digits, twice 1500 and the final a. The first replacement leaves 3000,
  // which is one too few, and the second breaks the run with a g.
  const std::string page = "<body onload=\"x" + repeat("0f", 1500) + "a\">" +
                           script(kws({276, 672, 1651, 576, 1141, 1255, 1075, 1254, 748, 449}));
  expect_hit_and_misses(10039, page, {{"fa\"", "f\""}, {"fa\"", "fga\""}, {"onload", "onclick"}});
}

TEST(GeneralFile1, AHexRunMayBeShorterAtTheEndOfTheScript) {
  // Either run is enough by itself: more than 10,000 digits inside the text, or more than 1,000 at
  // its end. The padding keeps the rest at the same offset whatever the first length is.
  const auto text = [](i64 inside, i64 at_end) {
    return kw(276) + padded(filler(inside, 'a'), 10100) +
           kws({276, 4, 11, 670, 606, 590, 11, 672, 1367}) + filler(at_end, '7');
  };
  EXPECT_TRUE(script_fires(10063, text(10001, 0)));
  EXPECT_TRUE(script_fires(10063, text(0, 1001)));
  EXPECT_FALSE(script_fires(10063, text(10000, 1000)));
}

TEST(GeneralFile1, OnlyTheFirstRecurringStretchIsTestedForPairs) {
  // The offset at which keyword 901 begins, and from which the steps of 800 bytes are counted.
  const i64 start = std::ssize(kws({1589, 1674, 1672}));
  const auto text = [] { return sample(8000).put(0, kws({1589, 1674, 1672, 901})); };
  // The keyword itself keeps the first step from recurring.
  EXPECT_TRUE(script_fires(30307, text()));
  // The tested stretch begins at start + 800 and is 320 bytes long. A stray x at its offset 319
  // spoils it, and one at 320 lies just behind it.
  EXPECT_FALSE(script_fires(30307, text().put(start + 800 + 319, "x")));
  EXPECT_TRUE(script_fires(30307, text().put(start + 800 + 320, "x")));

  // Keywords 1674 and 1672 end at 6200 here, so the second step begins at 7000 and rest is the
  // number of bytes from there to the end of the text.
  const auto ending_after = [](i64 rest) -> std::string {
    return sample(7000 + rest)
        .put(0, kws({1589}))
        .put(6200 - std::ssize(kws({1674, 1672})), kws({1674, 1672, 901}));
  };
  EXPECT_TRUE(script_fires(30307, ending_after(1257)));
  EXPECT_FALSE(script_fires(30307, ending_after(1256)));
}

// ---- Written iframes

constexpr char FLAT[] = " src=a width=0 height=2";

std::string written_iframe(const std::string& attributes) {
  return kw(522) + "('" + kw(1054) + attributes + ">" + kw(1368) + kw(275) + "');";
}

TEST(GeneralFile1, WrittenIframesCountOnlyWhenFlatAndRelative) {
  const auto counts = [](const std::string& attributes) {
    // The two frames in front count already, so the third alone decides whether the rule fires.
    return script_fires(10006, repeat(written_iframe(FLAT), 2) + written_iframe(attributes));
  };
  // The frame may have 99 characters from its opening keyword through keyword 1368. The room for
  // the attributes is what the fixed parts leave of that.
  const i64 room = 99 - std::ssize(kw(1054) + ">" + kw(1368));
  const std::string titled = std::string(FLAT) + " title=";
  EXPECT_TRUE(counts(" src=a width=2 height=0"));
  EXPECT_TRUE(counts(padded(titled, room)));
  EXPECT_FALSE(counts(padded(titled, room + 1)));
  // The zero and the 2 may change places, but no other size passes. An absolute or empty address
  // and a further tag inside the frame also keep it from counting.
  for (const char* attributes :
       {" src=a width=0 height=1", " src=a width=0 height=0", " src=a height=2",
        " src=a width=0 height=2 id=b", " src=http://a.invalid width=0 height=2",
        " src=\"\" width=0 height=2", " src=a width=0 height=2><b"}) {
    EXPECT_FALSE(counts(attributes)) << attributes;
  }
}

TEST(GeneralFile1, AProperPageNeedsAFourthWrittenIframe) {
  EXPECT_TRUE(page_fires(10006, script(repeat(written_iframe(FLAT), 3))));
  EXPECT_FALSE(page_fires(10006, "<body>" + script(repeat(written_iframe(FLAT), 3))));
  EXPECT_TRUE(page_fires(10006, "<body>" + script(repeat(written_iframe(FLAT), 4))));
}

TEST(GeneralFile1, AWrittenLinkNeedsAnIframeAfterItButAllIframesCount) {
  const std::string frames = repeat(written_iframe(FLAT), 3);
  const std::string link = kws({1537, 232, 1449, 552});
  EXPECT_FALSE(script_fires(10006, frames + link));
  // The frame behind the link has no attributes and would not count as flat. It only has to be
  // there, while the three before the link still make up the number.
  EXPECT_TRUE(script_fires(10006, frames + link + written_iframe("")));
  EXPECT_TRUE(script_fires(10006, frames + kws({1537})));
}

// ---- Walks over the page

TEST(GeneralFile1, AListWriterCountsOnlyAtTheHeadOfAPage) {
  const std::string writer = kws({324, 276, 1185, 11, 1540, 522});
  EXPECT_TRUE(script_fires(83, writer));
  // The script must come first in the body or directly behind a closed head, or have nothing
  // before it. The cases below put it behind a bare html tag, behind another element or inside an
  // open head.
  for (const char* before : {"", "<html><body>", "<html><head></head>"}) {
    EXPECT_TRUE(page_fires(83, before + script(writer))) << before;
  }
  for (const char* before : {"<html>", "<html><body><p>", "<html><head>"}) {
    EXPECT_FALSE(page_fires(83, before + script(writer))) << before;
  }
}

TEST(GeneralFile1, AnyObjectMayHaveTheSuspectClass) {
  // The first object has a harmless class, so the rule has to look further. Only the second has
  // its class in double quotes, so the replacement changes that one alone.
  const std::string page = "<object classid=a></object><object classid=" + in_quotes(kw(1015)) +
                           "></object>" + script(kws({1641, 779}));
  expect_hit_and_misses(459, page, {{"classid=\"", "name=\""}});
}

std::string array_holder(const std::string& id) {
  return "<input id=" + id + " value=" + in_quotes(kw(1075)) + ">";
}

std::string array_decoder(const std::string& id) {
  return script(kws({1651, 522, 579, 672, 1094, 670, 1454, 111}) + id);
}

TEST(GeneralFile1, OnlyTheFirstArrayHolderAndTheFirstScriptNamingItCount) {
  const std::string page =
      "<input id=plain value=x>" + array_holder("kept") + script("other") + array_decoder("kept");
  // The first replacement makes a script without the decoder the first to name the id. The second
  // turns the plain input into the first holder, and no script names that one.
  expect_hit_and_misses(10017, page,
                        {{"other", "kept"}, {"value=x", "value=" + in_quotes(kw(1075))}});
}

TEST(GeneralFile1, ALongElementIdIsSoughtInLinearTime) {
  // The id is a million times k and then j. A simple search in the script of two million k would
  // compare about a million characters at each of a million places before failing at the j.
  const std::string id = filler(1'000'000, 'k') + "j";
  const std::string near_misses = repeat(script("k"), 20'000) + script(filler(2'000'000, 'k'));
  EXPECT_TRUE(page_fires(10017, array_holder(id) + near_misses + array_decoder(id)));
}

TEST(GeneralFile1, AnAppendedScriptMustDirectlyFollowThePage) {
  const std::string page = "<html>" + script("a") + "</html>" +
                           script(padded(kws({1674, 572, 1651, 1651, 1674, 90, 616, 90}), 1100));
  // One replacement puts a paragraph between the page and the script, and the other takes away the
  // end of the page.
  expect_hit_and_misses(30071, page, {{"</html>", "</html><p>"}, {"</html>", "<html>"}});
}

TEST(GeneralFile1, TheClosingParagraphChoosesTheId) {
  // earlier is the number of paragraphs opened before the one with the content, and rest is added
  // to the end of the script.
  const auto verdicts = [](int earlier, const std::string& content, const std::string& rest = "") {
    const std::string decoder = kws({1651, 4, 1007, 11, 590, 1540, 672}) + filler(300, 'x') + rest;
    return reported_among(
        {30344, 30345},
        as_page("<a></a>" + script(decoder) + repeat("<p>", earlier) + "<p>" + content + "</p>"));
  };
  // 30344 allows 40 characters in the paragraph, not 41. 30345 still comes with three earlier
  // paragraphs, but not with four or with none, nor when keywords 823 and 975 follow in the
  // script.
  EXPECT_EQ(verdicts(1, padded(kw(313), 40)), ids{30344});
  EXPECT_EQ(verdicts(1, padded(kw(313), 41)), ids{});
  EXPECT_EQ(verdicts(3, padded(kw(1360), 17)), ids{30345});
  EXPECT_EQ(verdicts(4, padded(kw(1360), 17)), ids{});
  EXPECT_EQ(verdicts(0, padded(kw(1360), 17)), ids{});
  EXPECT_EQ(verdicts(1, padded(kw(1360), 17), kws({823, 975})), ids{});
}

// ---- Keyword sequences and choices

TEST(GeneralFile1, AnAppendedIframeIsSoughtInTheLastThousandBytes) {
  // The gap runs from the end of the three opening keywords to keyword 1215, with keyword 1094
  // always 30 bytes before its end. It must be at least 200.
  const auto pixel_frame = [](i64 gap) {
    return kws({1513, 776, 927}) + padded(kws({481, 156, 1057, 1591}), gap - 30) +
           padded(kw(1094), 30) + kws({1215});
  };
  const std::string placed_frame = kws({276, 1513, 776, 1376, 481, 1094, 1215, 156, 1057, 1383});
  EXPECT_TRUE(script_fires(30276, placed_frame));
  // Padded to 1000, the sequence begins exactly at the start of the last thousand bytes. One byte
  // more pushes its first keyword out.
  EXPECT_TRUE(script_fires(30276, filler(50) + padded(placed_frame, 1000)));
  EXPECT_FALSE(script_fires(30276, filler(50) + padded(placed_frame, 1001)));
  EXPECT_TRUE(script_fires(30276, pixel_frame(200)));
  EXPECT_FALSE(script_fires(30276, pixel_frame(199)));
}

TEST(GeneralFile1, AListAfterACatchClauseIsNamedForWhatFollowsIt) {
  const auto verdicts = [](const std::string& rest) {
    return reported_among({30292, 30293, 30295},
                          as_javascript(kws({418, 418, 418, 418, 1141, 159, 1248}) + rest));
  };
  const std::string eval = kws({418, 42, 672});
  const std::string loop = kws({1007, 42, 672});
  // The list has 1200 bytes and keyword 324 follows it. With 600 bytes, or without that keyword,
  // the same ending gives 30293, and with 1400 more bytes behind it neither.
  EXPECT_EQ(verdicts(repeat("0,", 600) + kws({324}) + eval), ids{30292});
  EXPECT_EQ(verdicts(repeat("0,", 300) + kws({324}) + eval), ids{30293});
  EXPECT_EQ(verdicts(repeat("0,", 600) + eval), ids{30293});
  EXPECT_EQ(verdicts(repeat("0,", 600) + eval + filler(1400)), ids{});
  EXPECT_EQ(verdicts(filler(1200) + loop), ids{30295});
  // The loop alone gives 30295, but followed by the eval it gives none of the three.
  EXPECT_EQ(verdicts(filler(1200) + loop + eval), ids{});
}

TEST(GeneralFile1, ANumberArrayIsNamedForItsConcatenatingFunction) {
  const auto verdicts = [](const std::string& before, const std::string& after) {
    const std::string list = kws({1285, 668, 1141, 672, 4}) + repeat("0,", 5000) + kws({14});
    return reported_among({30335, 30336}, as_javascript(before + list + after));
  };
  EXPECT_EQ(verdicts("", kws({1651, 1562, 763, 1013})), ids{30335});
  EXPECT_EQ(verdicts("", ""), ids{30336});
  // The list itself ends with keyword 14, which does no harm there. The same keyword in front of
  // the list prevents both verdicts.
  EXPECT_EQ(verdicts(kws({14}), ""), ids{});
}

TEST(GeneralFile1, AnIframeOffScreenIsNamedForTheDistanceOfItsLoadHandler) {
  // The first group of keywords ends at offset 300 and the load handler ends handler bytes later,
  // so the distance is measured from end to end.
  const auto verdicts = [](const std::string& left, i64 handler) {
    const std::string text =
        sample(1000)
            .put(0, kws({310, 310, 310, 310, 1592, 776, 310, 156, 1057}) + kw(524) + left)
            .put(300 - std::ssize(kws({873, 1215})), kws({873, 1215, 310}))
            .put(300 + handler - std::ssize(kws({306, 1558})), kws({306, 1558, 1200}));
    return reported_among({30346, 30347}, as_javascript(text));
  };
  EXPECT_EQ(verdicts("='-99999em'", 99), ids{30346});
  EXPECT_EQ(verdicts("='-99999em'", 100), ids{30347});
  // Five digits are accepted as the position, six are not.
  EXPECT_EQ(verdicts("='-999999em'", 99), ids{});
}

TEST(GeneralFile1, TheDecoderOfAListEndsWithItsLoopOrWithTheText) {
  const auto accepts = [](const std::string& list, const std::string& decoder) {
    const std::string opening = filler(50) + kws({627, 1513, 1215}) + "-012/5" + kws({1535});
    return script_fires(30350, opening + list + decoder + filler(60));
  };
  const std::string words = kws({92, 306, 672, 763});
  const std::string loop = kws({1032, 1007}) + "-145+";
  const std::string end = kws({616, 321});
  // Both kinds of list are 400 bytes long. Behind filler the words are enough, with or without the
  // loop, but the loop must not be closed. Behind numbers a closed loop is accepted if the words
  // stand before its end. The loop also needs its number, as the third case shows.
  EXPECT_TRUE(accepts(filler(400), words));
  EXPECT_TRUE(accepts(filler(400), loop + words));
  EXPECT_FALSE(accepts(filler(400), kws({1032, 1007}) + words));
  EXPECT_TRUE(accepts(repeat("1,", 200), loop + words + end));
  EXPECT_FALSE(accepts(filler(400), loop + words + end));
  EXPECT_FALSE(accepts(repeat("1,", 200), loop + end + words));
}

TEST(GeneralFile1, AListOfDottedNumbersIsJudgedWithOrWithoutItsLoop) {
  const auto accepts = [](const std::string& rest) {
    return script_fires(30351, kws({341, 830, 1445, 817}) + rest);
  };
  const std::string loop = kws({1007, 11, 763, 1674});
  // Without the loop, keywords 460 and 92 must come before the 1500 bytes of filler and not behind
  // them.
  EXPECT_TRUE(accepts(kws({460, 92}) + filler(1500)));
  EXPECT_FALSE(accepts(filler(1500) + kws({460, 92})));
  // The dotted numbers take 2000 bytes and stand before the keywords. The same amount of filler
  // between the keywords and the loop is refused.
  EXPECT_TRUE(accepts(repeat("1.", 1000) + kws({460, 92, 283}) + loop));
  EXPECT_FALSE(accepts(kws({460, 92, 283}) + filler(2000) + loop));
}

}  // namespace
