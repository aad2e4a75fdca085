#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/rule_cases.h"

namespace {

// The text with the first `old` in it replaced.
std::string with(const std::string& text, const std::string& old, const std::string& replacement) {
  return edited(text, {old, replacement});
}

// ---- Choices

TEST(GeneralFile2, AWrittenIframeIsReportedForItsFirstWayOfHidingOnly) {
  const auto ids = [](const std::string& attributes) {
    std::vector<u32> found = reported_ids(
        as_javascript(filler(40) + kws({522, 1054, 1478}) + attributes + kw(1368) + filler(20)));
    std::erase_if(found, [](u32 id) { return id < 30359 || id > 30365; });
    return found;
  };
  const std::string no_size = kw(730) + "=\"0\" " + kw(719) + "=\"0\"";
  EXPECT_EQ(ids(kws({262, 1520, 967}) + no_size), std::vector<u32>{30359});
  EXPECT_EQ(ids(kws({1520, 967}) + no_size), std::vector<u32>{30361});
  EXPECT_EQ(ids(no_size), std::vector<u32>{30365});
  EXPECT_EQ(ids(with(no_size, "=", " = ")), std::vector<u32>{});
}

TEST(GeneralFile2, ADecoderIsNamedForWhatItDoesWithTheResult) {
  const auto decoder = [](i64 declaration, const std::string& use) -> std::string {
    return sample(4000)
        .put(0, repeat(kws({1567}), 5))
        .put(declaration, kw(276))
        .put(2800, kw(1013))
        .put(2900, kw(276))
        .put(2950, kws({616, 763, 590}))
        .put(3000, kws({572}) + use);
  };
  EXPECT_TRUE(script_fires(20125, decoder(1999, kws({1238, 45}))));
  EXPECT_TRUE(script_fires(20126, decoder(1999, kws({1266}))));
  EXPECT_FALSE(script_fires(20125, decoder(2000, kws({1238, 45}))));
  EXPECT_FALSE(script_fires(20125, decoder(952, kws({1238, 45}))));
}

// ---- Walks over the script

TEST(GeneralFile2, DecoderNamesAreNumberedInOrder) {
  const auto decoder = [](const std::string& digits) {
    std::string text = repeat(kws({763}), 3) + repeat(kws({606}), 4) + kws({1238, 873, 672}) +
                       kws({1651, 988, 1523, 1013});
    for (const char digit : digits) text += digit == '|' ? kws({1540}) : kw(988) + digit + ";";
    return padded(text + filler(400) + kws({234}) + repeat(kws({988}), 6), 45000);
  };
  EXPECT_TRUE(script_fires(30387, decoder("12349|3|4")));
  EXPECT_FALSE(script_fires(30387, decoder("1243|3|4")));
  EXPECT_FALSE(script_fires(30387, decoder("1234|34")));
}

TEST(GeneralFile2, TwoCatchClausesAreTriedForTheFrequentByte) {
  const auto text = [](int idle_clauses, char byte) {
    return kws({283, 1238, 873, 1651, 1013, 616, 1301, 672, 1141, 1337}) +
           repeat(padded(kw(1141), 30), idle_clauses) + kw(1141) + "(e){a2=\"" + byte + "\"}" +
           repeat("7\xf1", 1100) + kw(731);
  };
  EXPECT_TRUE(script_fires(30393, text(1, '7')));
  EXPECT_FALSE(script_fires(30393, text(1, '8')));
  EXPECT_FALSE(script_fires(30393, text(2, '7')));
}

TEST(GeneralFile2, AFunctionNameMustRecurFiveTimesWithAByteBetween) {
  const auto text = [](const std::string& uses) -> std::string {
    return sample(1100)
        .put(0, kws({1651, 234, 664}) + padded(kw(1651), 9) + "qqqqqqqj" +
                    kws({1651, 234, 234, 1007, 1013}) + uses)
        .put(450, kw(522));
  };
  EXPECT_TRUE(script_fires(20007, text(repeat("qqqqqqqj;", 5))));
  EXPECT_FALSE(script_fires(20007, text(repeat("qqqqqqqj;", 4))));
  EXPECT_FALSE(script_fires(20007, text(repeat("qqqqqqqj", 8))));
}

TEST(GeneralFile2, APaddedHelpLinkMayCarryEitherScript) {
  const auto link = [](i64 escapes, const std::string& payload) {
    return kws({465, 57, 55, 1389}) + repeat("%~", escapes) + kws({1389}) + payload + kw(1575);
  };
  const std::string command = kws({1623, 839, 965}) + filler(100);
  EXPECT_TRUE(script_fires(20086, link(101, kws({1623, 672, 572}) + filler(100))));
  EXPECT_TRUE(script_fires(20086, link(101, kws({1623, 672, 572, 1575}) + command)));
  EXPECT_FALSE(script_fires(20086, link(90, command)));
  EXPECT_FALSE(script_fires(20086, link(101, kws({1623, 672, 572}))));
}

TEST(GeneralFile2, AnAssignedNameRecursInEveryOtherDeclaration) {
  const std::string name = "qqqqqqqqj";
  const auto text = [&](const std::string& first_value, const std::string& last_value) {
    const auto declare = [](const std::string& value) { return kw(276) + "q= " + value + ";"; };
    return padded(kws({1247, 1141, 234, 1508, 276, 897, 276}) + declare(name + "()") + declare("") +
                      declare(first_value) + declare("") +
                      repeat(declare(name) + declare("=="), 18) + declare(last_value) +
                      repeat(kws({276}), 20),
                  8500) +
           filler(15, '7') + kws({276, 1523, 1300});
  };
  EXPECT_TRUE(script_fires(20132, text(name + "," + name, name)));
  EXPECT_FALSE(script_fires(20132, text(name + name, name)));
  EXPECT_FALSE(script_fires(20132, text(name + "," + name, name + ",=")));
}

// A declaration of 60 bytes with three digits.
std::string declared_call(const std::string& callee) {
  return padded(kw(276) + "q=" + callee + "(777)", 60);
}

std::string declarations_before_loop(const std::string& declarations) {
  return padded(kws({234, 1651}) + declarations + kws({234}), 10000) + padded(kw(1523), 1000) +
         kw(1300);
}

TEST(GeneralFile2, DeclarationsThatBeginToCallOneFunctionMustKeepToIt) {
  const std::string call = declared_call("qqqqqqqqj");
  const auto straying_after = [&](int calls) {
    return declarations_before_loop(repeat(call, calls) + repeat(declared_call("j"), 70 - calls));
  };
  EXPECT_TRUE(script_fires(20139, straying_after(23)));
  EXPECT_FALSE(script_fires(20139, straying_after(22)));
  // Without a long name there is nothing to keep to.
  EXPECT_TRUE(script_fires(20139, straying_after(0)));
}

TEST(GeneralFile2, ACalleeSearchThatRunsOutOfDeclarationsGoesOnFromTheStart) {
  // No name recurs, and the fifth try ends at the very last declaration.
  const auto text = [](i64 lead) {
    const std::string group =
        repeat(declared_call("j"), 2) + declared_call("qqqqqqqqj") + padded(kw(276), 300);
    return declarations_before_loop(filler(lead) + repeat(group, 4) +
                                    repeat(padded(kw(276), 130), 45) + filler(300) +
                                    repeat(kws({276}), 3) + filler(50, '7'));
  };
  // The start of the text then counts as a declaration if it has the length of one.
  EXPECT_FALSE(script_fires(20139, text(50)));
  EXPECT_TRUE(script_fires(20139, text(150)));
}

TEST(GeneralFile2, ADownloaderNeedsAllThreeOfItsFunctions) {
  const auto function = [](const std::string& body, i64 length) {
    return padded(kw(637) + body, length) + kw(1622) + ";";
  };
  const auto text = [&](i64 decoder_length) {
    return padded(kws({1284, 1069}) + repeat(kws({530}), 11) + repeat(kws({926}), 5) +
                      repeat(kws({277}), 9) + function(kws({113, 1007}), decoder_length) +
                      function(kws({357, 45, 1469, 1393}), 401) +
                      function(kws({357, 238, 1309, 1393, 17}), 1501),
                  11000);
  };
  const auto in_letters = [](std::string bytes) {
    std::ranges::replace(bytes, FILLER, 'q');
    return bytes;
  };
  EXPECT_TRUE(script_fires(20177, in_letters(text(1025))));
  EXPECT_FALSE(script_fires(20177, in_letters(text(1024))));
}

TEST(GeneralFile2, AboutHalfOfTheSwitchesMustBeOnConstants) {
  const auto text = [](int constant, int variable) -> std::string {
    return sample(5000)
        .put(0, kws({909, 664}) + repeat(kws({276}), 51) + repeat(kws({1651, 234}), 5) +
                    repeat("q=12*34;", 5) + repeat(kw(114) + "(q);", variable) +
                    repeat(kw(114) + "(12);", constant))
        .put_at_end(kws({576, 1141}));
  };
  EXPECT_TRUE(script_fires(60065, text(3, 0)));
  EXPECT_FALSE(script_fires(60065, text(2, 1)));
  EXPECT_TRUE(script_fires(60065, text(4, 6)));
  EXPECT_FALSE(script_fires(60065, text(3, 7)));
}

TEST(GeneralFile2, OpeningPiecesAreSummedAsElementsOrAsCalls) {
  const auto text = [](const std::string& pieces, const std::string& sum) -> std::string {
    return sample(7000)
        .put(1, pieces)
        .put(5000, sum)
        .put(5500, kws({576, 1525, 1651}))
        .put(6800, kw(1141));
  };
  const std::string functions = repeat(kws({1651, 234}) + "'q';", 6);
  EXPECT_TRUE(script_fires(60100, text(repeat("'q',", 51), repeat("q]+q] +", 13))));
  EXPECT_FALSE(script_fires(60100, text(repeat("'q',", 50) + "''", repeat("q]+", 26))));
  EXPECT_TRUE(script_fires(60100, text(functions, repeat("q()+", 26))));
  EXPECT_FALSE(script_fires(60100, text(functions, repeat("q()+", 25))));
}

TEST(GeneralFile2, OneArrayOfStringsFillsTheTextAndEvalLiesOutsideIt) {
  const std::string head = kws({1573, 276}) + kw(276) + "q = [";
  const std::string half = repeat("'qq',", 4000);
  const std::string eval = kws({672});
  EXPECT_TRUE(script_fires(60108, head + half + half + eval));
  EXPECT_FALSE(script_fires(60108, head + half + half));
  EXPECT_FALSE(script_fires(60108, head + eval + half + half));
  EXPECT_FALSE(script_fires(60108, with(head, "[", "(") + half + half + eval));
  EXPECT_FALSE(script_fires(60108, head + half + filler(2000) + half + eval));
}

TEST(GeneralFile2, ASumOfShortStringsIsDenseInEveryWindowOfTheLoadedText) {
  const std::string sum = script(kws({1573, 276, 672}) + repeat("'qq'+", 10000) + "''");
  const auto with_hole = [&](i64 at) { return std::string(sum).replace(at, 2000, filler(2000)); };
  EXPECT_TRUE(page_fires(60109, sum));
  EXPECT_FALSE(page_fires(60109, with_hole(25000)));
  EXPECT_TRUE(page_fires(60110, with_hole(25000)));
  EXPECT_FALSE(page_fires(60110, with_hole(40000)));
}

TEST(GeneralFile2, ListsOfStringsSurroundALateTryBlock) {
  const auto text = [](int before, int inside) -> std::string {
    return sample(9000)
        .put(0, repeat(kws({637, 234}), 21) + repeat("['q','q','q'];", 16))
        .put(6500, repeat("\"q\",", before))
        .put(7000, kws({576}) + repeat("'q',", inside) + repeat("q]();", 6))
        .put_at_end(kws({1141}));
  };
  EXPECT_TRUE(script_fires(60112, text(41, 61)));
  EXPECT_FALSE(script_fires(60112, text(40, 61)));
  EXPECT_FALSE(script_fires(60112, text(41, 60)));
}

// ---- Shapes of a page

TEST(GeneralFile2, APageThatFetchesAControlKeepsItsBulkInADivOrASpan) {
  const std::string page = "<object classid=\"" + kw(1570) + "\" codebase=\"" +
                           padded("http://a.invalid/" + kw(1292), 76, 'q') + ".cab\"></object>" +
                           script(padded(kws({621}), 50));
  const std::string bulk = filler(61000, 'q');
  const std::string span = "<span id=q title=" + bulk + ">";
  EXPECT_TRUE(page_fires(30372, page + "<div style=\"display:none\">" + bulk + "</div>"));
  EXPECT_TRUE(page_fires(30373, page + "<div id=q title=" + bulk + ">"));
  EXPECT_FALSE(page_fires(30373, page + "<div id=q style=q title=" + bulk + ">"));
  EXPECT_TRUE(page_fires(30374, page + repeat("<span></span>", 2) + "<span>" + span));
  EXPECT_FALSE(page_fires(30374, page + repeat("<span></span>", 3) + span));
  EXPECT_FALSE(page_fires(30374, page + "<div>" + span));
}

std::string suspect_object(const std::string& id) {
  return "<object id=" + id + " classid=\"" + kw(880) + "\"></object>";
}

std::string vbscript(const std::string& text) {
  return "<script language=vbscript>" + text + "</script>";
}

TEST(GeneralFile2, ASuspectVbscriptMustNameTheObject) {
  const std::string objects = suspect_object("qa") + suspect_object("qb") + suspect_object("qc");
  const std::string suspect = kws({720, 851, 309});
  EXPECT_EQ(times_fired(20018, as_page(objects + script("q") + vbscript(suspect + "qb qc"))), 1);
  EXPECT_FALSE(page_fires(20018, objects + vbscript("qb") + vbscript(suspect)));
  EXPECT_FALSE(page_fires(20018, objects + script(suspect + "qb") + vbscript(suspect)));
}

TEST(GeneralFile2, ManyObjectsDoNotEachSearchAllScripts) {
  std::string page;
  for (int i = 0; i < 20000; ++i) page += suspect_object("qqqq" + std::to_string(i) + "j");
  page += repeat(vbscript(kws({720, 851, 309}) + filler(40, 'q')), 20000);
  EXPECT_TRUE(page_fires(50072, page + vbscript(kws({720, 851, 309}) + "qqqq19999j")));
}

TEST(GeneralFile2, ABodyWithTwoHandlersHoldsOnlyAPlainDiv) {
  const std::string page =
      script(filler(250)) + "<body onload=q() onselect=q()><div>q</div></body>";
  EXPECT_TRUE(page_fires(30403, page));
  EXPECT_FALSE(page_fires(30403, with(page, "onselect", "title")));
  EXPECT_FALSE(page_fires(30403, with(page, "</div>", "<p></div>")));
  EXPECT_FALSE(page_fires(30403, with(page, "</body>", "<p></body>")));
}

TEST(GeneralFile2, AVmlPageHasExactlyTwoBodies) {
  const std::string page = "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"><style>" +
                           kws({1262, 230, 60}) + "</style>" + script(filler(20)) +
                           "<body><v:rect style=\"width:1px\"></body><body></body><embed src=q" +
                           kw(935) + ">";
  EXPECT_TRUE(page_fires(10296, page));
  EXPECT_FALSE(page_fires(10296, page + "<body>"));
  EXPECT_FALSE(page_fires(10296, with(page, "width:", "height:")));
  EXPECT_FALSE(page_fires(10296, with(page, "src=", "src=a:")));
}

TEST(GeneralFile2, ScriptInACodeElementEndsWithIt) {
  const auto page = [](i64 rest) {
    return script(filler(20)) + "<code>" + filler(17000) + kws({572, 1098, 885, 246}) +
           kws({306, 17, 1558}) + padded(kw(1575), rest) + "</code>";
  };
  EXPECT_TRUE(page_fires(20066, page(19)));
  EXPECT_FALSE(page_fires(20066, page(20)));
}

TEST(GeneralFile2, ScriptInATextareaCountsOnlyWhileThatIsOpen) {
  const auto page = [](i64 write) {
    const std::string content =
        sample(5000).put(0, kws({101, 572, 1658})).put(write, kws({1238, 45, 19, 156, 1057, 1204}));
    return script(filler(20)) + "<textarea>" + content;
  };
  EXPECT_TRUE(page_fires(20067, page(1549)));
  EXPECT_FALSE(page_fires(20067, page(1548)));
  EXPECT_FALSE(page_fires(20067, page(1549) + "</textarea>"));
}

TEST(GeneralFile2, OnlyTheFirstLongTextFromAHiddenDivOnIsCounted) {
  const std::string hidden = script(kws({1238, 621, 1556})) + "<div style=" + kw(258) + ">";
  const std::string numbers = repeat("7f,", 4000);
  EXPECT_TRUE(page_fires(20096, hidden + numbers));
  EXPECT_TRUE(page_fires(20096, hidden + "q</div><div>" + numbers));
  EXPECT_FALSE(page_fires(20096, with(hidden, "style", "title") + numbers));
  EXPECT_FALSE(page_fires(20096, hidden + repeat("7f~~", 3000) + "</div><div>" + numbers));
}

TEST(GeneralFile2, EachTransparentContainerJustBeforeAnIframeIsReported) {
  const std::string follower =
      script(sample(1100)
                 .put(0, repeat(kws({1009}), 5) + kws({1238, 621, 1009, 1651, 683, 306, 54}) +
                             repeat(kws({67}), 4))
                 .put(400, kw(158)));
  const std::string div =
      "<div id=" + kw(1009) + " style=\"" + kws({860}) + kw(156) + ":" + kw(1057) + "\">";
  const std::string frame = "<iframe src=q></iframe>";
  EXPECT_EQ(times_fired(20102, as_page(follower + div + div + div + frame)), 2);
  EXPECT_FALSE(page_fires(20102, follower + with(div, ":", filler(15)) + frame));
  EXPECT_FALSE(page_fires(20102, follower + div + with(frame, "src", "id")));
}

TEST(GeneralFile2, ATinyObjectHoldsJustTwoParameters) {
  const std::string page = script(kws({1651, 1641, 803, 779, 1651, 357})) +
                           "<object id=x width=1 height=1 classid=" + kw(1015) +
                           "><param value=1 name=" + kw(603) + "><param value=1 name=" + kw(1031) +
                           "></object>";
  EXPECT_TRUE(page_fires(60026, page));
  EXPECT_FALSE(page_fires(60026, with(page, "value=1", "value=11")));
  EXPECT_FALSE(page_fires(60026, with(page, "</object>", "<param></object>")));
}

TEST(GeneralFile2, SettingsBeforeAnExternalScriptAreSoughtNearTheEndOnly) {
  const std::string pair = script(padded(kws({1171, 1313, 860, 193}), 100)) +
                           "<script language=" + kw(313) + " src=q" + kw(1657) + "></script>";
  EXPECT_TRUE(page_fires(20110, pair + repeat(script("q;"), 8)));
  EXPECT_FALSE(page_fires(20110, pair + repeat(script("q;"), 9)));
  EXPECT_FALSE(page_fires(20110, with(pair, kw(1657), kw(1657) + "q")));
}

TEST(GeneralFile2, AnEncryptedPageFollowsTwinDeclarationsAndItsLibrary) {
  const auto page = [](const std::string& second_name, i64 length) {
    return "<script src=qq" + kw(1657) + "></script>" +
           script(padded(kw(276) + "qqqa", 20) + kw(276) + second_name + "='" +
                  filler(length, 'q') + "';" + kws({276, 516, 229, 1238, 45}));
  };
  EXPECT_TRUE(page_fires(20170, page("qqqb", 100)));
  EXPECT_FALSE(page_fires(20170, page("qqqb", 99)));
  EXPECT_FALSE(page_fires(20170, page("qqjb", 100)));
  EXPECT_FALSE(page_fires(20170, with(page("qqqb", 100), "</script>", "</script><p>")));
}

}  // namespace
