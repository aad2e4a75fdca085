/*
 * Tests rules that depend on where a script, link, applet or div stands in the page and on how
 * many bytes of a kind it holds. Most pages are put together in a lambda whose parameters are the
 * values under test, so two calls that differ by one show a limit from both sides. The other marks
 * are varied through the edits of expect_hit_and_misses. script_with_data is shared by two tests
 * and lays out a script whose data must end at a given offset, which is why its callers state a
 * window and not a start.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

TEST(HtmlFile2, ALinkedScriptBetweenHeadAndBodyIsFoundBehindOtherScripts) {
  const std::string page = "<head>" + script("", 901) + "</head>" +
                           script_from("http://a.invalid/b" + kw(1327)) + "<body>";
  expect_hit_and_misses(30059, page,
                        {{"http:", "https:"},
                         {kw(1327), kw(1327) + "?a"},
                         {kw(1327), ".js"},
                         {"a.invalid", kw(27)},
                         {" src", " type=" + kw(313) + " src"},
                         {"</head>", "</head><p>"},
                         {"<body>", "</body>"}});
}

TEST(HtmlFile2, ALinkedScriptBehindThePageNeedsAShortPath) {
  const std::string page =
      "<html>" + script("", 20) + "</html>" + script_from("http://" + kw(783) + ".invalid/b/c");
  expect_hit_and_misses(
      30077, page,
      {{"/b/", "/bbbbbbbbbb/"}, {"/c", "/c?d"}, {"/c", "/" + kw(1618)}, {"</html>", ""}});
}

TEST(HtmlFile2, AnEscapedLinkToTheLocalHostIsExemptUnlessNearlyAllOfItIsEscaped) {
  const auto page = [](const std::string& link, i64 plain_bytes) {
    std::string value = link.substr(0, plain_bytes);
    for (const char byte : link.substr(plain_bytes)) value += "&#" + std::to_string(byte) + ";";
    return "<html>" + script("", 20) + "</html>" + script_from(value);
  };
  // The link is 18 bytes long, so with 17 left plain only the b is escaped, as &#98;, and turning
  // that back leaves no escape at all.
  expect_hit_and_misses(30078, page("http://a.invalid/b", 17),
                        {{"&#98;", "b"},
                         {"\"></script>", "\"></script><p>"},
                         {"a.inv", kw(856) + "inv"},
                         {"\"></script>", "\">" + filler(300) + "</script>"}});
  EXPECT_TRUE(page_fires(30078, page("http://a.invalid/b", 17) + script("a")));
  // Nine plain bytes are the seven of the scheme with its slashes and two of the host. With a
  // third one plain, too little of the link is escaped and the exemption for this host holds.
  EXPECT_TRUE(page_fires(30078, page("http://" + kw(27) + "/b", 9)));
  EXPECT_FALSE(page_fires(30078, page("http://" + kw(27) + "/b", 10)));
}

TEST(HtmlFile2, ALinkedScriptBeforeThePageMayNameNoLanguage) {
  expect_hit_and_misses(
      30079, script_from("http://a.invalid/b" + kw(1327)) + "<html>" + script("", 201),
      {{" src", " language=a src"}, {"/b", "/" + kw(48)}, {"<html>", "<p><html>"}});
}

TEST(HtmlFile2, TheUnescapeMustLieInTheLastScriptOfThePage) {
  const std::string write = kws({522, 572, 776});
  const auto page = [](const std::string& early, const std::string& last) {
    return "<html>" + script(padded("", 500) + early) + "</html>" + script(last);
  };
  expect_hit_and_misses(
      30093, page(kw(1706), write + filler(100)),
      {{kw(1706), ""}, {kw(776), ""}, {"</html>", ""}, {write, write + filler(14000)}});
  EXPECT_FALSE(page_fires(30093, page(kw(1706) + write, filler(100))));
  // Each escape shortens the scan text, so the script starts later than its length suggests.
  const std::string escapes = repeat("%7e", 21);
  // The page lacks keyword 1706 here, and 21 escapes take its place where 20 do not.
  EXPECT_TRUE(page_fires(30093, page("", write + escapes)));
  EXPECT_FALSE(page_fires(30093, page("", write + repeat("%7e", 20))));
  // Decoding takes two bytes off each escape, 42 in all. That is also the filler behind the
  // keywords here, which must still count as part of the first script and not of the last.
  EXPECT_FALSE(page_fires(30093, page(write + filler(42), escapes)));
  // An unescape in the last bytes makes do with weaker company, which may precede it.
  const std::string weak = kws({672, 522, 572});
  EXPECT_TRUE(page_fires(30093, page(kw(1706), weak)));
  EXPECT_FALSE(page_fires(30093, page(kw(1706), weak + filler(50))));
}

TEST(HtmlFile2, AnIframeIsWrittenAtTheStartOfTheScriptThatEndsThePage) {
  // Keyword 522 stands at offset 19, and the first edit moves it to 20, which is too late. The
  // semicolon that the second edit replaces is the separator kws puts behind keyword 1054; with a
  // letter there, 389 is only the tail of a longer word.
  const std::string page =
      "<html></html>" + script(filler(19) + kws({522, 1054}) + kw(389) + ";", 200);
  expect_hit_and_misses(30113, page,
                        {{kw(522), "~" + kw(522)},
                         {";" + kw(389), "a" + kw(389)},
                         {kw(389), kw(389) + kw(1449)},
                         {"</script>", "</script><p>"},
                         {"</html>", ""}});
}

TEST(HtmlFile2, TheLastScriptMustFillMostOfTheBody) {
  const std::string page = "<html><head></head><body>" +
                           script(kws({1508, 526, 522, 11, 572, 672}), 3100) + "</body></html>";
  expect_hit_and_misses(30175, page,
                        {{"<html><head>", ""},
                         {"<head>", script("a")},
                         {"</html>", "</html>" + script("a")},
                         {"</body>", "<p>" + filler(95) + "</body>"},
                         {"<html>", "<html><p><p><p>"}});
  EXPECT_TRUE(page_fires(30175, edited(page, {"</body>", "<p>" + filler(94) + "</body>"})));
  EXPECT_TRUE(page_fires(30175, edited(page, {"</body>", filler(200) + "</body>"})));
}

TEST(HtmlFile2, AShortTextMustFollowTheScriptThatOpensTheBody) {
  const std::string page =
      "<html><body>" + script(kws({1508, 1651, 522, 572, 672}), 5100) + "1234567</body></html>";
  expect_hit_and_misses(30176, page,
                        {{"1234567", "123456"},
                         {"1234567", filler(2096)},
                         {"<script>", "<script language=a>"},
                         {"</html>", filler(96) + "</html>"}});
}

TEST(HtmlFile2, AScriptTagMustBeAmongTheLastFiveNodes) {
  // Outside a string, the slashes of a link would open a comment.
  const std::string code =
      kws({306, 877, 522, 1125, 67, 967, 1328}) +
      in_quotes(kws({1574, 481, 250, 431, 90, 1041, 1574, 481, 250, 1198, 431, 1126, 1289, 1041}) +
                kws({363, 1198, 730, 1133, 1198, 1255, 606, 1041, 1574, 271, 894, 1087}));
  // The last five nodes are the second script, three p and one b. Another b pushes that script
  // back to the sixth place.
  expect_hit_and_misses(30290, "<html></html>" + script(code, 11000) + script("a") + "<p><p><p><b>",
                        {{"<b>", "<b><b>"}, {"</html>", "</html><p>"}});
}

TEST(HtmlFile2, AProgramNameIsSoughtNearTheLinkAndThenInTheWholePage) {
  const std::string link = kws({199, 199, 199, 199, 199, 199, 938, 1648}, "") + kw(1449);
  const auto page = [&](const std::string& rest) {
    return script(kws({601, 1707, 287}, "") + link + rest, 600);
  };
  // The distance counts from the start of keyword 1449, which closes the link, so its own length
  // is taken off: with near bytes of filler the program name begins 79 bytes from there, and one
  // more is out of reach.
  const i64 near = 79 - std::ssize(kw(1449));
  EXPECT_TRUE(page_fires(20059, page(filler(near) + kw(171))));
  EXPECT_FALSE(page_fires(20059, page(filler(near + 1) + kw(171))));
  EXPECT_TRUE(page_fires(20059, page("") + kws({171, 266})));
  EXPECT_FALSE(page_fires(20059, page("") + kws({266, 171})));
  EXPECT_FALSE(page_fires(20059, page("://") + kws({171, 266})));
  // The byte that may not be a slash lies past the end.
  EXPECT_TRUE(
      page_fires(20059, script(filler(500) + kws({601, 1707, 287}, "") + link) + kws({171, 266})));
}

TEST(HtmlFile2, ADivMayHoldFewerThanAHundredBytesBesideDigitsAndC) {
  // The div holds 2049 digits and letters c beside 99 other bytes. One more filler byte makes 100,
  // and without the 7 only 2048 are left.
  const std::string page = "<p><p><div>a</div><div>" + repeat("1c", 1024) + "7" + filler(99) +
                           "</div>" + script("", 600);
  expect_hit_and_misses(20075, page, {{"7", "7~"}, {"7~", "~"}});
}

TEST(HtmlFile2, TwoThousandTextTagsMustFollowTheFirstDiv) {
  const std::string page = script(kws({1556, 1508, 306, 1523, 1013}), 2000) + filler(100000) +
                           "<applet archive=" + in_quotes(kw(1449) + "://a" + kw(1371) + "/b") +
                           "><div>" + repeat("<p><span></span></div>", 500);
  expect_hit_and_misses(20077, page,
                        {{"<p>", ""}, {"<p>", "<b><p>"}, {"/b\"", "~b\""}, {"/b\"", "/\""}});
  // The 500 groups of four tags make exactly 2000. A b among them loses the hit in the list above,
  // but behind the last of them it no longer matters.
  EXPECT_TRUE(page_fires(20077, page + "<b>"));
}

TEST(HtmlFile2, DigitsAreCountedInTheHeadOfAHiddenDiv) {
  const auto page = [](i64 digits) {
    return repeat("<p>", 4) +
           script(kws({672, 1238, 1592, 67, 1238, 53, 1239, 1215, 1238, 53, 1556}), 1500) +
           "<div style=" + in_quotes(kws({1480, 258})) + ">" + padded(filler(digits, '7'), 10240) +
           filler(121000, '7') + "</div>";
  };
  // More than half of the first 10240 bytes must be digits, so 5121 pass and 5120 do not, while
  // 8192 are too many again. The 121000 digits behind that head must not count, or the first case
  // would pass.
  EXPECT_FALSE(page_fires(20079, page(5120)));
  EXPECT_TRUE(page_fires(20079, page(5121)));
  EXPECT_TRUE(page_fires(20079, page(8191)));
  EXPECT_FALSE(page_fires(20079, page(8192)));
}

TEST(HtmlFile2, AnInnerDivMustOpenWithHexDigitsForHalfTheObjectOrEightKiB) {
  const auto page = [](i64 hex_digits, i64 size) {
    return padded("<p><p>" + script(kws({53, 1683, 1215, 830, 1562, 1007, 1013, 606}), 400) +
                      "<div id=" + kw(1445) + "><div>" + padded(filler(hex_digits, 'f'), 9000) +
                      "</div></div>",
                  size);
  };
  // Here 5000 hex digits are half of the 10000 bytes. At 20000 bytes half would be 10000, yet 8192
  // are enough by themselves and 8191 are not. The inner text is padded to 9000 so that its length
  // does not change with the digits.
  EXPECT_TRUE(page_fires(20081, page(5000, 10000)));
  EXPECT_FALSE(page_fires(20081, page(4999, 10000)));
  EXPECT_FALSE(page_fires(20081, page(8191, 20000)));
  expect_hit_and_misses(20081, page(8192, 20000), {{"<div>", "</div><div>"}});
}

// Its count of data bytes starts at offset 100.
std::string script_with_data(keyword_id getter, const std::string& data, i64 window_end,
                             i64 length) {
  // Two offsets are reckoned backwards: the opening ends at 100, where the count begins, and the
  // data ends just before window_end. The opening must therefore fit into 100 bytes, and a caller
  // can move the last data byte by changing window_end alone.
  const std::string handler = kws({895, 1445, 947}, "");
  const std::string opening = kws({1238, getter}) + handler + kw(1141) + handler;
  return script(sample(length)
                    .put(0, kw(1556))
                    .put(100 - opening.size(), opening)
                    .put(100, kws({1141, 1556, 306, 616}))
                    .put(window_end - data.size(), data));
}

TEST(HtmlFile2, DataBehindTwoCatchesNeedsATinyAppletOrAnInvisibleDiv) {
  // The w of "window" counts twice.
  const std::string data = repeat("1+,.w", 1847) + "2345";
  // The window is the 10240 bytes from 100 to 10340 and the last data byte stands at 10339, so the
  // filler byte put before the 5 pushes that digit out.
  const std::string code = script_with_data(621, data, 10340, 70000);
  const std::string applet =
      "<applet archive=abcdefg" + kw(1407) + " code=abcdefg" + kw(1601) + " width=1 height=1>";
  expect_hit_and_misses(20082, applet + code,
                        {{"2345", "234~5"},
                         {"height=1", "height=2"},
                         {kw(1407), kw(1407) + filler(9)},
                         {kw(1601), ".other"}});
  const std::string div = "<div id=abcd style=" + kw(1433) + ":" + kw(258) + ">";
  expect_hit_and_misses(20082, "<applet>" + div + code,
                        {{"id=abcd", "id=abcde"}, {"id=abcd", ""}, {":", ":~~~"}});
}

TEST(HtmlFile2, DigitsBehindTwoCatchesAreCountedInFourKiB) {
  const auto page = [](i64 window_end) {
    // From 100 the window reaches to 4196. With an end of 4197 the last of the 2001 digits lies
    // outside, and 2000 are too few.
    return repeat("<p>", 4) + script_with_data(1592, filler(2001, '7'), window_end, 6000);
  };
  expect_hit_and_misses(20088, page(4196), {{kw(1556), "~"}, {"7777", "~777"}});
  EXPECT_FALSE(page_fires(20088, page(4197)));
}

TEST(HtmlFile2, SingleCharactersInTheFirstQuarterSpellAReversal) {
  const auto page = [](const std::string& opening, const std::string& letters) {
    std::string list = opening;
    // Each letter stands alone in its quotes and is followed by a string of two, which must be
    // skipped for the letters to spell the words.
    for (const char letter : letters) list += std::string("'") + letter + "','xx',";
    return script(padded(list, 1000) + kws({926, 1012, 576, 1141}) + kw(1525) + kw(103) + "%~%~" +
                      filler(201, ','),
                  4000);
  };
  const std::string words = kws({283, 1288, 846}, "");
  EXPECT_TRUE(page_fires(60090, page("[(", words)));
  EXPECT_TRUE(page_fires(60090, page("[(a[((", words)));
  EXPECT_FALSE(page_fires(60090, page("[(((", words)));
  EXPECT_FALSE(page_fires(60090, page("[(", kws({1288, 283, 846}, ""))));
  // The script grows to 5200 bytes, so its first quarter ends at 1300. That leaves 100 bytes
  // behind the filler, at nine bytes for each letter of the list.
  EXPECT_FALSE(page_fires(60090, edited(page("[(", words), {"[(", filler(1200) + "[("})));
  // The buffer is full at 48 characters.
  EXPECT_TRUE(page_fires(60090, page("[(", filler(48 - words.size()) + words + "~")));
  EXPECT_FALSE(page_fires(60090, page("[(", filler(49 - words.size()) + words)));
}

TEST(HtmlFile2, AnEncodedArgumentRunsOnOverItsJoints) {
  const std::string page = script(kws({909, 1621, 1621, 5, 616}) + "'" + filler(3000, 'q') +
                                  "' + '" + filler(3000, 'q') + "';" + kw(280));
  EXPECT_TRUE(page_fires(20595, page));
  // The page with parentheses in place of the quotes has to hit as well, so the joint needs its
  // plus sign, but not the quotes around it.
  expect_hit_and_misses(20595, edited(page, {"' + '", "( + )"}),
                        {{"( + )", "( - )"}, {"';", ""}, {"'", "~"}});
}

}  // namespace
