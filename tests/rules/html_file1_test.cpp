/*
 * Pins down the limits of rules that judge HTML pages by their scripts, tags, attributes and text.
 * A typical test builds a page that fires and hands it to expect_hit_and_misses with edits, each
 * of which takes away a mark or moves a count past its limit. Where a position is the point, a
 * lambda or late_decoder places keywords at fixed offsets in a sample, and page_fires gives the
 * answer. Many lengths and repeat counts are chosen to the byte, so changing one can move a page
 * off its limit.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

TEST(HtmlFile1, TheFingerprintIsOfTheWholeScriptAndDormantWithoutAValue) {
  scan_request request = as_page(script(filler(68)));
  EXPECT_FALSE(fires(30207, request));
  request.fingerprints = {fingerprint_of(30207, filler(68))};
  EXPECT_TRUE(fires(30207, request));
  request.bytes = script(filler(69));
  EXPECT_FALSE(fires(30207, request));
}

TEST(HtmlFile1, NoFunctionMayStartBetweenAnOpeningAndItsBranch) {
  const auto page = [](i64 branch, const std::string& inside) {
    return script(sample(1500)
                      .put(0, kws({1651, 276, 11}))
                      .put(100, kws({1451, 1075}))
                      .put(200, inside)
                      .put(350, kws({223, 385}))
                      .put(branch, kw(833))
                      .put(450, kw(590)));
  };
  // Moving the branch from 401 to 400 is enough to lose the hit. The last case keeps the good
  // offset and adds keyword 1651 at 200, so that word alone makes the difference.
  EXPECT_TRUE(page_fires(10014, page(401, "")));
  EXPECT_FALSE(page_fires(10014, page(400, "")));
  EXPECT_FALSE(page_fires(10014, page(401, kw(1651))));
}

// The defaults sit on both limits: the test below loses the hit with a start of 800 as well as
// with a distance of 140.
std::string late_decoder(i64 start = 801, i64 distance = 139) {
  return script(sample(1100).put(start, kws({1023, 939, 90, 572})).put(start + distance, kw(522)));
}

TEST(HtmlFile1, TheFirstLateDecoderIsJudgedByItsPlace) {
  EXPECT_TRUE(page_fires(10026, late_decoder()));
  EXPECT_FALSE(page_fires(10026, late_decoder(800)));
  EXPECT_FALSE(page_fires(10026, late_decoder(801, 140)));
  EXPECT_TRUE(page_fires(10026, "<head></head>" + late_decoder()));
  EXPECT_TRUE(page_fires(10026, "<html></html>" + late_decoder()));
  EXPECT_TRUE(page_fires(10026, "<body>" + late_decoder(800) + "<p>" + late_decoder()));
  // The second one follows a script, but is never asked.
  EXPECT_FALSE(page_fires(10026, "<body>" + late_decoder() + late_decoder()));
}

TEST(HtmlFile1, QuotesAndPlusSignsAreCountedBetweenDecoderAndWrite) {
  // The sum holds 101 quotes, 50 single and 51 double, and 101 plus signs, so the first two edits
  // below leave 100 of one kind. The plus sign and the quote behind the write must not make up for
  // the loss.
  const std::string sum = repeat("'~", 50) + repeat("\"~", 50) + "\"a" + repeat("+~", 100) + "+b";
  for (const std::string& decoder :
       {kws({1651, 1651, 234, 234, 1651, 670, 1007, 11, 606, 234}),
        kws({1651, 234, 664, 1651, 1651, 234, 670, 1007, 11, 1184, 234}),
        kws({1651, 1651, 234, 234, 672, 1651, 1651, 234, 1007, 11, 1184, 234})}) {
    const std::string page = script(decoder + padded(sum, 1200) + kw(1550) + "+~'");
    expect_hit_and_misses(10060, page, {{"\"a", "~a"}, {"+b", "~b"}, {filler(300), ""}});
    expect_hit_and_misses(10059, "<iframe></iframe>" + page, {{"<iframe></iframe>", ""}});
  }
}

TEST(HtmlFile1, TheLastByteOfAScriptIsNoPartOfALowerCaseRun) {
  const std::string code = padded(kws({11, 1007, 670, 105, 105, 1550}), 200);
  // Without the semicolon the last of the 401 letters ends the script and only 400 count. The
  // digit goes in after the second letter and leaves a run of 399.
  expect_hit_and_misses(10061, script(code + filler(401, 'q') + ";"),
                        {{"q;", "q"}, {"qqqq", "qq1qq"}});
}

TEST(HtmlFile1, StringPiecesMustEndInEvalAndHoldNoFunction) {
  const std::string pieces = repeat(kw(276) + "a=b+c\"d;", 101);
  expect_hit_and_misses(10065, script(padded(pieces, 6000) + padded(kw(1674), 50)),
                        {{"~<", "~~<"}, {"=", "~"}, {"+", "~"}, {"\"", "~"}, {"~", kw(1651)}});
}

TEST(HtmlFile1, AHexEscapeThatEndsTheScriptIsNotCounted) {
  // Escapes without digits, which no decoding removes.
  const std::string code = padded(kws({546, 1025, 945, 146, 1238, 651, 789}), 200);
  // All 100 escapes are needed. The mark at the end keeps the last one from ending the script, and
  // the second edit leaves the first with no bytes of its own before the next begins.
  expect_hit_and_misses(10076, script(code + repeat("\\x~~", 100) + "!"),
                        {{"!<", "<"}, {"\\x~~\\x", "\\x\\x~~"}, {"~~~~", kw(672)}});
}

TEST(HtmlFile1, PercentSignsCountOnlyAtTheStartOfALongScript) {
  const auto page = [](i64 start) {
    return script(
        sample(8000)
            .put(start, filler(1001, '%'))
            .put(5000, repeat(kw(276) + ";", 51) + kws({939, 939, 939, 4, 7, 1223, 789})));
  };
  // From 2999 the 1001 percent signs end at offset 3999; from 3000 the last one falls on 4000,
  // outside the part that counts, and 1000 are too few.
  EXPECT_TRUE(page_fires(10096, page(2999)));
  EXPECT_FALSE(page_fires(10096, page(3000)));
}

TEST(HtmlFile1, RepeatedChainsNeedKeywordsOfTheirOwn) {
  const std::string lookup = kws({526, 1023});
  const std::string code = kws({105, 11});
  expect_hit_and_misses(
      10106,
      script(kws({1651, 1706}) + repeat(lookup, 4) + kws({1651, 522, 761, 1540}) + code + code),
      {{lookup, ""}, {code, ""}, {kws({522, 761}), kws({761, 522})}}, 3000);
  expect_hit_and_misses(10099,
                        script(kws({336, 672, 1706, 105, 670, 541, 939, 1342}) + repeat(lookup, 4) +
                                   filler(4001, '7'),
                               7000),
                        {{lookup, ""}, {kws({336, 672}), kws({672, 336})}});
}

TEST(HtmlFile1, AMarkedScriptMustItselfBeShortVbscript) {
  const std::string page = "<html><body><script language=vbscript>" + padded(kw(302), 601) +
                           "</script>" + script(kws({302, 1425, 764, 1393, 1004}), 700);
  // The second script holds keyword 302 too, but the last edit shows that it cannot stand in for
  // the first. Dropping a filler byte leaves the first with 600 bytes instead of 601.
  expect_hit_and_misses(10120, page, {{"vbscript", "javascript"}, {"~", ""}, {kw(302), kw(90)}});
}

TEST(HtmlFile1, AllMarksOfADecoderMustLieInOneScript) {
  expect_hit_and_misses(
      10139, script(kws({324, 1238, 939, 664, 670, 1651, 1007, 11, 1231, 463, 61}), 1600),
      {{kw(1231), ""}, {kw(463), ""}, {kw(61), ""}, {kw(670), kw(670) + "</script><script>"}});
  expect_hit_and_misses(
      10170, script(kws({1651, 11, 1523, 11, 1523, 1023, 1023, 670, 1550, 386, 522, 1131}), 600),
      {{kw(1131), ""}, {kw(386), kw(386) + "</script><script>"}});
}

TEST(HtmlFile1, AnAnchorAtTheVeryStartOfTheScriptFails) {
  const std::string page =
      "<button style=a>" + script("~" + kws({306, 672, 420, 616, 939, 616, 939, 1193, 672, 324}));
  expect_hit_and_misses(10277, page, {{"~", ""}});
}

TEST(HtmlFile1, TextsBehindIdsMustBeMostOfThePage) {
  const std::string page = script(kws({4, 1094, 1021, 1540, 324, 526, 1023, 522})) +
                           repeat("<p id=a>" + filler(500), 4) + repeat("<p>", 9);
  expect_hit_and_misses(10112, page, {{"<p>", "<p><p>"}, {"<p>", "<p>" + filler(2000)}});
}

TEST(HtmlFile1, TheFirstMetaHeaderDecides) {
  // The first meta has no http-equiv and is passed over. Once the edit gives it one, the good
  // header behind it is no longer asked.
  const std::string page = "<meta content=a><meta http-equiv=" + in_quotes(kw(906)) +
                           " content=" + in_quotes("0;" + kw(532) + "b") + ">" +
                           script("e" + filler(9000, '7'));
  expect_hit_and_misses(10116, page, {{"content=a", "content=a http-equiv=b"}, {kw(532), ""}});
}

TEST(HtmlFile1, ManyStyledElementsOfFewKinds) {
  const std::string page = script(kws({1007, 11, 1094, 1021, 1540, 664, 1184})) +
                           "<a><body><i><html><span><form><img>" +
                           repeat("<p id=a style=b>~~~~~~~~", 51);
  expect_hit_and_misses(10162, page, {{" style=b", ""}, {"<a>", "<a><div>"}});
}

TEST(HtmlFile1, AHexPairTakesTheNextByteForItsSeparator) {
  // The keywords hold fewer than 10 pairs of their own.
  const std::string page =
      "<html><body><script src=a.js></script>" + script(kws({606, 276}) + repeat("7f,", 901), 6000);
  // Without their commas the 30 pairs are 60 bytes, read three at a time: 7f with 7 as its
  // separator, then f7 with f. That makes 20 pairs instead of 30, and the keywords cannot make up
  // for the 10 that are lost.
  expect_hit_and_misses(10163, page,
                        {{repeat("7f,", 30), repeat("7f", 30)},
                         {"a.js", "http://a.invalid/a.js"},
                         {"<body>", "<body></body>"}});
}

TEST(HtmlFile1, AnyOtherByteEndsARunOfHexPairs) {
  const std::string write = script(kws({522}));
  const std::string page = "<script src=a.js type=text/javascript></script>" + write + write +
                           script(kws({522}) + filler(402, '7'), 1200);
  // The 402 digits make 201 pairs. One digit less leaves 200 whole pairs, and a filler byte after
  // the first pair keeps all the digits but leaves a longest run of 200 pairs.
  expect_hit_and_misses(10141, page, {{"77", "7"}, {"7777", "77~77"}});
}

TEST(HtmlFile1, DigitsAndCommasMustBeOverFourFifthsOfTheScript) {
  // The 4000 digits with commas and the last digit are 8001 of 10000 bytes; with one comma gone
  // the share is exactly four fifths, which is not enough.
  const std::string page = script(kws({1651, 11, 541, 105, 939}) + repeat("7,", 4000) + "7", 10000);
  expect_hit_and_misses(10097, page, {{"7,", "7~"}});
}

TEST(HtmlFile1, DigitsInOneDivOrInMany) {
  const std::string code = script(filler(600));
  expect_hit_and_misses(10239, "<div>a</div><div>" + filler(30001, '7') + "</div>" + code,
                        {{"77", "7a"}, {"77", "7</div><div>7"}});

  // Cutting one of the 101 divs to 20 digits still leaves 30020 digits in all, but only 100 divs
  // with a long text.
  const std::string div = "<div>" + filler(300, '7') + "</div>";
  expect_hit_and_misses(10241, repeat(div, 101) + repeat("<p>", 12) + code,
                        {{"<p>", "<p><p>"}, {filler(300, '7'), filler(20, '7')}});
  // Without end tags there are too few nodes.
  EXPECT_FALSE(page_fires(10241, repeat("<div>" + filler(300, '7'), 101) + code));
}

TEST(HtmlFile1, AHugeIdIsFoundBehindShortOnes) {
  const std::string page = "<p id=a><p id=" + in_quotes(filler(2001, 'q')) + ">" +
                           script(kws({1223, 672, 1223, 572, 789, 1235}), 400);
  expect_hit_and_misses(10243, page, {{"qq", "q"}}, 310000);
}

TEST(HtmlFile1, TheDigitsMustBeInTheFirstScriptBlockAndThatInAScriptElement) {
  // The onload handler becomes the first script block of the page, and as an attribute it does not
  // lie in a script element, although the 10001 digits are untouched.
  const std::string page = "<body>" + script(kws({616, 1651, 672, 1238, 664}) + filler(10001, '7'));
  expect_hit_and_misses(30148, page, {{"77", "7"}, {"<body>", "<body onload=a()>"}}, 60000);
}

TEST(HtmlFile1, AScriptAfterAnAppletMustEndThePage) {
  const std::string page =
      "<applet></applet>" + script(filler(8000, '7') + kws({616, 576, 306, 672, 1523}));
  expect_hit_and_misses(30156, page, {{"</script>", "</script><p>"}, {"</applet>", "<p>"}}, 80000);
}

TEST(HtmlFile1, NothingMayLieBetweenTheEndsOfBodyAndPage) {
  const std::string end = "</body></html>";
  expect_hit_and_misses(
      30189, "<html><body><applet></applet>" + script(kws({1238, 616, 11, 763, 672}), 60000) + end,
      {{end, "</body>a</html>"}, {end, "<p>" + end}, {"<body>", "<body><p>"}});
  expect_hit_and_misses(
      30195, "<html><body>" + filler(400) + script(kws({11, 1044, 283, 1238, 672}), 300) + end,
      {{end, "</body>a</html>"}, {filler(200), ""}}, 7000);
}

TEST(HtmlFile1, EitherOpeningMayStandBeforeTheLongData) {
  for (const std::string& opening : {kws({306, 606, 606}), kws({846, 606, 1472, 606})}) {
    const std::string page =
        script(opening + filler(61000, '7') + kws({283, 1044, 1651, 306, 672}));
    expect_hit_and_misses(30196, page, {{"77", kw(606)}, {"77", kw(283)}});
  }
}

}  // namespace
