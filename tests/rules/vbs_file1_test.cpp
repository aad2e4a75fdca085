/*
 * Checks rules for VBScript, and a few for XML parts, on texts built from keywords, padding and
 * short hand-written statements. The edge helper takes a text that must fire and two lists of
 * edits: with an edit of the first list the rule must miss, with one of the second it must still
 * fire. Paired edits that differ by one byte therefore mark both sides of a limit, and an edit
 * that changes several things at once would no longer show which of them decided. Tests that need
 * a stored fingerprint or an enabled id build their own request.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/rule_cases.h"

namespace {

// A line that adds to the size of the object but not to the prepared text.
std::string comment(i64 length) { return "'" + filler(length) + "\n"; }

// ---- Names that come again

TEST(VbsFile1, TheBoundOfALoopIsNamedAtTheStart) {
  const std::string text =
      "list=" + filler(50000) + kws({283, 1007}) + kw(1135) + "(list)" + kws({591, 286, 425});
  // The name in the parentheses is looked for near the start: at offset 36 it is still found, at
  // 37 no longer. The parenthesis must follow its keyword directly and must not be empty.
  expect_edges(as_vbscript, 60006, text,
               {{"list=", filler(37) + "list="}, {"(list)", "()"}, {"(list)", " (list)"}},
               {{"list=", filler(36) + "list="}});
  const std::string name = filler(19, 'q');
  // The 30 letters in front contain a name of 20 letters as well as one of 19. The longer name
  // therefore misses because of its length, not because it cannot be found.
  expect_edges(as_vbscript, 20422, filler(30, 'q') + edited(text, {"(list)", "(" + name + ")"}),
               {{name + ")", name + "q)"}});
}

TEST(VbsFile1, WhatIsExecutedWasAssignedFromAFunction) {
  // The assignment goes to the start and its use to offset 9000. Any filler an edit puts in front
  // moves both, so it is the distance of the assignment from the start that is tested.
  const auto script = [](const std::string& variable, const std::string& assignment) {
    return sample(13001)
        .put(0, assignment)
        .put(9000, kw(887) + kw(425) + "(" + variable + ")" + kw(1651) + " unpack(x)" +
                       kws({1622, 1622}));
  };
  expect_edges(as_vbscript, 60008, script("code", "code=unpack("),
               {{"code=unpack(", "code=unpack~"}, {"code=", filler(989) + "code="}},
               {{"code=", "code ="},
                {"code=", "code= "},
                {"code=", "code = "},
                {"code=", filler(988) + "code="}});
  // With no variable between the parentheses, an assignment without a name still satisfies the
  // rule.
  EXPECT_TRUE(fires(60008, as_vbscript(script("", "=unpack("))));
  // Of a long assignment, 47 bytes count.
  const std::string name = filler(39, 'q');
  // The 39 letters, " = " and "unpac" make exactly 47 bytes, so the "~" behind them is not seen.
  // With "unpa~~" a "~" becomes byte 47, and the rule misses.
  expect_edges(as_vbscript, 60008, script(name, name + " = unpac~"), {{"unpac~", "unpa~~"}});
}

TEST(VbsFile1, ASplitArrayHasASecondVerdictWhenTheFirstIsSwitchedOff) {
  const std::string text =
      "\"" + filler(20000) + "\":parts = " + kws({283}) + kw(1135) + "(art)" + kws({286, 425});
  // The name in the call only has to be part of the assigned variable: "art" is found in "parts",
  // "party" is not. Up to 7 bytes may stand behind the equals sign, and 143 letters may run ahead
  // of the name.
  expect_edges(as_vbscript, 60019, text,
               {{"(art)", "(party)"},
                {"parts = ", "parts: = "},
                {"parts = ", "parts=" + filler(8)},
                {":parts", ":" + filler(144, 'q') + "parts"}},
               {{"parts = ", "parts=" + filler(7)}, {":parts", ":" + filler(143, 'q') + "parts"}});
  // Two strings of 10,000 bytes do not replace one of 20,000. A short string in front of the long
  // text does no harm.
  expect_edges(as_vbscript, 60020, text, {{filler(20000), filler(10000) + "\"~\"" + filler(10000)}},
               {{"\"", "\"parts\""}});

  // Both ids match this text. With 60019 enabled its detection is final, so the second one is not
  // reached.
  scan_request request = as_vbscript(text);
  request.enabled = {60019};
  EXPECT_FALSE(fires(60020, request));
}

TEST(VbsFile1, MidAndLenTakeTheLeadingName) {
  // The name must be followed by something other than the closing parenthesis: a comma or a space
  // will do. It may stand up to 10 bytes from the start.
  expect_edges(as_vbscript, 20025,
               sample(11000)
                   .put(0, "coded=")
                   .put(5000, kws({1651, 1007}) + kws({1531}) + kw(113) + "(coded,i)" + kw(425)),
               {{"(coded,", "(code,"}, {"coded=", filler(11) + "coded="}, {"(coded,", "(coded)"}},
               {{"(coded,", "(coded "}, {"coded=", filler(10) + "coded="}});
  // Two calls must take the leading name. In the second, one byte is allowed between the
  // parenthesis and the name but not two, and the name may stand up to 50 bytes from the start.
  expect_edges(as_vbscript, 20029,
               sample(5000)
                   .put(0, "coded=")
                   .put(4000, kws({1007}) + kw(1254) + "(coded)" + kws({591}) + kw(113) +
                                  "(coded,i)" + kw(425)),
               {{"(coded)", "(code)"}, {"(coded,", "(~~coded,"}, {"coded=", filler(51) + "coded="}},
               {{"(coded,", "(~coded,"}, {"coded=", filler(50) + "coded="}});
}

TEST(VbsFile1, ANameIsJoinedToItself) {
  const std::string text =
      padded("x=ab&ab&ab~" + filler(300) + repeat("=&", 250) + "==", 21000) + kws({286, 425, 1622});
  // All three operands must be the same, so "ab&ab&ac" misses. Three equal operands that begin
  // with an underscore miss as well.
  expect_edges(as_vbscript, 20026, text, {{"&ab&ab~", "&ab&ac~"}, {"x=ab&ab&ab", "x=_b&_b&_b"}});
}

TEST(VbsFile1, TheSplitListAndItsPartsAreNamedEarlier) {
  const std::string text = "list=" + filler(33000, '*') + "parts=" + kw(283) + "(list,\"*\")" +
                           kws({1523}) + kw(1135) + "(parts)" + kw(425) + filler(100);
  // The window of the second call must lie in the text.
  expect_edges(as_vbscript, 20030, text,
               {{"\"*\"", "\"#\""}, {"parts=", "parts=" + filler(205)}, {filler(100), filler(85)}},
               {{"parts=", "parts=" + filler(204)}, {filler(100), filler(86)}});
}

TEST(VbsFile1, TheTextBeginsWithACallOfTheClosingFunction) {
  const std::string name = filler(16, 'q');
  const std::string text = "arg:arg=" + name + filler(33000, '=') + kws({425}) + kw(1651) + " " +
                           name + "(arg)" + kws({283, 1622});
  // The text opens by assigning to "arg" the name of the function declared near the end, which
  // takes the same "arg". A declared name one letter shorter no longer fits, and 19 bytes may come
  // ahead of the function's name, not 20.
  expect_edges(as_vbscript, 20031, text,
               {{"arg:arg=", "arg:agr="},
                {" " + name, " " + name.substr(1)},
                {"(arg)", "(ar)"},
                {"arg=", "arg=" + filler(20)}},
               {{"arg=", "arg=" + filler(19)}});
}

TEST(VbsFile1, AFunctionNameIsEchoedButForItsLastLetter) {
  const std::string text = kws({1686, 229, 425, 1686}) + kw(1651) + " unpack(x)unpac" +
                           filler(41000) + kws({1622, 229, 229, 1651, 1706, 1622, 1622, 1622});
  // The letters behind the parentheses must repeat the function's name up to its last letter. A
  // run of eleven equal letters hits too, although it holds no parentheses at all.
  expect_edges(as_vbscript, 20032, text, {{")unpac", ")unpa"}, {" unpack", " unpac"}},
               {{" unpack(x)unpac", " " + filler(11, 'q')}});
}

TEST(VbsFile1, ANameOfMegabytesIsComparedInLinearTime) {
  const std::string name = filler(1000000, 'q') + "z";
  // At each of the first 100 offsets the name agrees for a million bytes before it fails at the
  // "z". Comparing afresh from each offset would take about 100 million steps. One more letter in
  // front makes the rule miss.
  const std::string text = filler(100, 'q') + name + ";" + kws({425}) + kw(672) + "(\"f(" + name +
                           ")\")" + kws({1651, 1151, 1151, 1151, 1007, 1531, 113, 1254, 286, 1622});
  expect_edges(as_vbscript, 20037, text, {{"q", "qq"}});
}

TEST(VbsFile1, AsManyBytesOfAReplacedStringAreWeighedAsTheNameIsLong) {
  const std::string text = "ab=" + filler(132000, '#') + kw(939) + "(ab,\"@#!\",x)" +
                           repeat(kws({939}), 7) + filler(500) + kws({425, 1622});
  // The name "ab" has two bytes, so two bytes of the replaced string are weighed. In "@#!" these
  // include the "#" that fills the text; in "@!#" they are "@!", and the "#" comes too late.
  expect_edges(as_vbscript, 20044, text, {{"@#!", "@!#"}});
}

TEST(VbsFile1, AnEmptySeparatorHasNoCount) {
  const std::string text =
      "list=" + repeat("12,", 30000) + kw(283) + "(list,\",\")" + kws({1007, 591, 286, 425});
  // The list holds 30,000 commas. A semicolon finds none of them, and an empty separator must not
  // be taken as one that occurs everywhere.
  expect_edges(as_vbscript, 20046, text, {{"\",\"", "\"\""}, {"\",\"", "\";\""}});
}

TEST(VbsFile1, TheDecoderIsCalledAtTheStart) {
  // The comment adds 17,002 bytes to the object but is gone from the prepared text, so the first
  // "unpack" stands at its start.
  const std::string text = comment(17000) + "unpack" + filler(200) + kw(1651) + " unpack;" +
                           kw(1254) + "(ab)" + kw(113) + "(ab,i)" + kws({1622, 425, 591}) +
                           filler(100);
  // The name at the start must be that of the declared function, and both calls must take the same
  // first argument: "abc" in the second call is not "ab".
  expect_edges(as_vbscript, 20051, text,
               {{"(ab,i)", "(abc,i)"}, {"\nunpack", "\nunpick"}, {" unpack;", " unpa;"}});
}

TEST(VbsFile1, OneOfThreeLaterFunctionsIsNamedAtTheStart) {
  const auto function = [](const std::string& name) {
    return kw(1651) + " " + name + filler(20) + kws({1622}) + filler(5);
  };
  const std::string text = "coded=third" + filler(11000) + kw(425) + "(coded)" + function("qa") +
                           function("qb") + function("qc") + function("third");
  // Four functions follow the execute call. Naming the second or the fourth at the start hits,
  // while naming the first one misses.
  expect_edges(as_vbscript, 20053, text, {{"=third", "=qa"}}, {{"=third", "=qb"}});
}

TEST(VbsFile1, TheDecoderIsNamedMoreThanAHundredTimes) {
  const std::string text =
      padded(kws({1284}) + repeat(kws({1151}), 6) +
                 kws({926, 1393, 1378, 1469, 710, 1229, 1258, 406, 132, 586}) + kw(637) +
                 "other()" + kws({1622}) + filler(5) + kw(637) + "unpack(" +
                 kws({1007, 13, 1136, 113, 407, 1622}) + repeat("x=unpack(\"a\")", 101),
             13000);
  // A byte before the name makes the needle a byte longer.
  expect_edges(as_vbscript, 60051, text,
               {{"x=unpack(", "x=unpick("},
                {" unpack(", " unpac("},
                {" unpack(", " unpack ("},
                {" unpack(", " ~~~~~unpack("}},
               {{" unpack(", " ~unpack("}, {"x=unpack(", "x=unpack~"}});
}

TEST(VbsFile1, TheKeyFunctionIsCalledThirteenTimes) {
  const std::string text =
      padded(kws({1469, 1651, 113, 1622}) + filler(5) + kw(1651) + " undo(" +
                 kws({1007, 1254, 113, 113, 1630, 1622}) + repeat("=undo(\"a\",\"b\")", 12),
             5000);
  // The declaration and the 12 uses give "undo(" thirteen times. Here the parenthesis counts, so a
  // use without it leaves twelve. A third keyword 113 in a row inside the function also misses.
  expect_edges(as_vbscript, 60068, text,
               {{"=undo(", "=undo "}, {kws({113, 113}), kws({113, 113, 113})}});
}

// ---- Lists and strings

TEST(VbsFile1, TenLettersAreDeclaredBeforeAnyJoint) {
  // Each declaration takes 6 bytes, so the ten end at byte 60. Moved by 44 bytes they still count,
  // by 45 no longer.
  const std::string text = repeat("a=\"x\":", 10) + filler(100) + repeat("b=\"\",", 1000) +
                           filler(160000, '&') + kw(425);
  // A two-letter string breaks the series, and so does a joint sign among the declarations,
  // although thousands of such signs may follow later.
  expect_edges(as_vbscript, 20047, text,
               {{"\"x\"", "\"xy\""}, {":", "&"}, {"a=", filler(45) + "a="}},
               {{"a=", filler(44) + "a="}});
}

TEST(VbsFile1, TheHeadOfAListIsCountedForSeparatorsAndQuotes) {
  const std::string decimal = kw(1151) + "ab:ab=\"" + repeat("123*", 26000) + "\"" + kws({1007}) +
                              kw(283) + "(ab,\"*\")" + kws({591, 286, 425});
  // The head may lose 16 of its separators but not 17. The digits put in their place keep the
  // length the same, so the count alone decides. A quote in the head misses.
  expect_edges(as_vbscript, 60041, decimal,
               {{"123*", "12'*"}, {repeat("123*", 17), filler(68, '1')}},
               {{repeat("123*", 16), filler(64, '1')}});

  const std::string disguised = "ab=\"" + repeat("!!!!!!!*", 13000) + "\"" + kw(939) +
                                "(ab,\"!\",\"1\")" + kws({939}) + kw(283) + "(ab,\"*\")" +
                                kws({591, 286, 425, 1651, 1007, 1254, 113, 1254});
  // The text replaces "!" by "1" before it splits, and "0" would do as well, but not "2". Five
  // separators too many in the first group are tolerated, six are not. The name must be the very
  // first thing in the text.
  expect_edges(as_vbscript, 60042, disguised,
               {{"\"1\"", "\"2\""}, {"ab=", "~ab="}, {"!!!!!!!", "******!"}},
               {{"\"1\"", "\"0\""}, {"!!!!!!!", "*****!!"}});

  const std::string binary = kws({1651, 1007, 1254, 113, 1254, 286, 1622}) + "ab=\"" +
                             repeat("0101010*", 100) + repeat("010101*", 15000) + "\"" +
                             kws({1007}) + kw(283) + "(ab,\"*\")" + kws({591, 286, 425}) +
                             filler(10);
  // The assigned name must be the one that is split further on: "ba" misses.
  expect_edges(as_vbscript, 60043, binary, {{"ab=\"", "ab=~"}, {"ab=", "ba="}});
}

TEST(VbsFile1, AProgramInHexFollowsTheLastSeparator) {
  const std::string text = "ab=\"" + filler(25, ':') + "|x|" + kw(1190) + filler(19000, '0') +
                           "\"" +
                           padded(kw(283) + "(ab,\"|\")" + kws({1100, 288, 171, 425, 1069}), 300);
  // What counts is the separator nearest to the program. Breaking it, or setting another one among
  // the zeros, means that the program no longer stands directly behind the last separator.
  expect_edges(as_vbscript, 60044, text, {{"|x|", "|x~"}, {"000", "0|0"}, {"|x|", "|'|"}});

  const std::string saved =
      "ab=" + filler(25, ':') + kw(1190) + filler(17000, '0') +
      padded(kw(283) + "(ab,\"|\")" + kws({1393, 288, 1393, 717, 1469, 280, 200, 839}), 300);
  // The name must precede the first sign.
  expect_edges(as_vbscript, 20221, saved, {{"ab=", "=ab"}, {"ab=", "ab~"}});

  const std::string run = padded(kw(1190), 1023, '1') + "f!" + filler(16000, '0') +
                          kws({1550, 280, 1393, 926, 1012, 318});
  // The "f" is byte 1024 of the text and extends the run of hex digits to just before the sign. A
  // "g" is no hex digit, so the run ends one byte sooner and the rule misses.
  expect_edges(as_vbscript, 20293, run, {{"f!", "g!"}});
}

TEST(VbsFile1, TheProxySettingIsSpelledBackwardsWithinReach) {
  // The word is "autoconfigurl" written backwards, and the plain spelling misses. The keyword may
  // begin 160 bytes behind the start of the word: 13 for the word and 147 of filler.
  expect_edges(as_vbscript, 60035, filler(100) + "lrugifnocotua" + filler(147) + kw(948),
               {{"cotua", "cotua~"}, {"lrugifnocotua", "autoconfigurl"}});
  // At the very first byte the word is not counted; one byte in front is enough to change that.
  expect_edges(as_vbscript, 60035, "~lrugifnocotua" + kw(948), {{"~", ""}});
}

TEST(VbsFile1, TheCodePagesDifferInTheirFirstThreeDigits) {
  const std::string text =
      kw(89) + " 1251" + repeat(kws({530}), 4) + filler(200) + kw(89) + " 866" + filler(20);
  // 1251 and 1252 both begin with 125 and so count as the same page, while 866 and 65001 differ
  // from it. A page of two digits or of six misses.
  expect_edges(as_vbscript, 20204, text, {{" 866", " 1252"}, {" 866", " 86"}, {" 1251", " 125100"}},
               {{" 866", "65001"}});
}

TEST(VbsFile1, ADeclarationHoldsALongStringOrAList) {
  const std::string tail = filler(2048) + kws({943, 1508, 140, 849, 1651, 234, 1373, 283});
  // The string needs 1,025 bytes, since dropping one misses. The filler of 1,019 and 1,020 bytes
  // in place of the first variable tests how far from the start the declaration may begin.
  expect_edges(as_vbscript, 60084,
               kw(276) + "i;" + kw(276) + "ab = \"" + filler(1025) + "\"" + tail,
               {{"~\"", "\""}, {"i;", filler(1020)}}, {{"i;", filler(1019)}});
  // A list counts only when a quote follows a single bracket directly.
  expect_edges(as_vbscript, 60084, kw(276) + "ab=[\"" + kw(1449) + tail,
               {{"=[", "=[["}, {"[\"", "["}});
  // The 30 bytes that are counted must exist.
  expect_edges(as_vbscript, 60084, tail + padded(kw(276) + "ab=[\"" + kw(1449), 29) + "!",
               {{"!", ""}});
}

TEST(VbsFile1, ShortStringsAreJudgedInMarkupOnly) {
  const auto script = [](const std::string& pieces) {
    // The 17 strings of zeros fill the second part and must start with "0". The short strings
    // under test go into the first part, which is padded to a fixed length so that the number of
    // pieces does not shift the rest.
    return padded(kws({1651, 1651, 1141}) + pieces + "%^\\;\\;" + repeat(kw(276), 51), 1100) +
           padded(repeat("\"" + filler(16, '0') + "\",", 17), 1000);
  };
  const auto found = [&](const std::string& pieces) {
    return fires(60096, as_xml_part(script(pieces)));
  };
  // Seven separate one-letter strings are needed. Strings joined by a plus sign can do with fewer:
  // four reach it in one mixture and miss in another.
  EXPECT_TRUE(found(repeat("'a',", 7)));
  EXPECT_FALSE(found(repeat("'a',", 6)));
  EXPECT_TRUE(found(repeat("x+'a',", 2) + repeat("x+ 'a',", 2)));
  EXPECT_FALSE(found(repeat("x+'a',", 3) + "'a'"));
  EXPECT_TRUE(found(repeat("x+'abc',", 2) + repeat("'',", 3)));
  // Compared with the check above, only the length of the joined strings has changed, from three
  // letters to four.
  EXPECT_FALSE(found(repeat("x+'abcd',", 2) + repeat("'',", 3)));
  expect_edges(as_xml_part, 60096, script(repeat("'a',", 7)), {{"\"0", "\"1"}});
  // The same text that fires as an XML part does not fire as VBScript.
  EXPECT_FALSE(fires(60096, as_vbscript(script(repeat("'a',", 7)))));
}

TEST(VbsFile1, StringsMakeUpAShareOfTheText) {
  const std::string one = padded(kws({1340, 113, 407, 1515, 926, 1656}) + repeat("(\"a\")", 4) +
                                     "\"" + filler(3050, 'q') + "\"",
                                 5000);
  // The long string has 3,050 of the 5,000 bytes. The first edit moves its closing quote one
  // letter forward, which leaves 3,049 and misses without changing the length of the text.
  expect_edges(as_vbscript, 60132, one, {{"q\"", "\"q"}, {"a\")", "a\"~"}});

  const std::string sum =
      padded(kws({443, 672, 1651, 1515, 1630, 591, 407, 113, 926, 1007}) + filler(6, '+') + ";\"" +
                 filler(2049, 'q') + "\",\"" + filler(2049, 'z') + "\"",
             6000) +
      kw(425);
  // The two strings hold 4,098 bytes together, and 4,097 are too few. Keyword 760 right behind
  // 1007 exempts the text, but not when another byte stands between them.
  expect_edges(as_vbscript, 60224, sum, {{"z\"", "\"z"}, {kws({1007}), kws({1007, 760})}},
               {{kws({1007}), kws({1007}) + "x" + kws({760})}});
}

TEST(VbsFile1, TheTextOpensWithAnUnbrokenString) {
  const std::string text = "ab=\"" + filler(70000) + "\"" + kws({283, 1007, 591, 286, 425});
  // A space as byte 6,000 of the string breaks it, while one as byte 8,000 comes too late to
  // matter. Up to 30 bytes may stand in front of the opening quote, which may be a single one.
  expect_edges(as_vbscript, 20421, text,
               {{"ab=", filler(31, 'a')},
                {"ab=\"", "\""},
                {"ab=", kw(1151) + "ab="},
                {filler(6000), filler(5999) + " "},
                {filler(6000), filler(5999) + "'"}},
               {{"ab=", filler(30, 'a')}, {"ab=\"", "a b='"}, {filler(8000), filler(7999) + " "}});

  // In the raw text the keyword is found in lower case only.
  std::string capitalised = kw(406);
  capitalised[0] = std::toupper(capitalised[0]);
  const std::string raw =
      " '" + filler(33000) + "\n" + kws({1284, 425, 406, 926, 1443, 1229, 1550, 443, 443});
  // The keyword inside the comment exempts the text in lower case, and the capitalised form leaves
  // the hit as it is. The blank in front of the comment sign is required.
  expect_edges(as_vbscript, 20420, raw, {{" '", "'"}, {"'~", "'" + kw(406)}},
               {{"'~", "'" + capitalised}});
}

TEST(VbsFile1, APathInHexFollowsTheVariable) {
  const std::string text = padded(kw(749) + " \"a\" \"%" + kw(537) + "%\\z0123456789.z\"", 60);
  // The name behind the backslash must be hex up to its dot, so "z." in place of "9." misses.
  // Three more bytes behind the backslash are tolerated, five are not.
  expect_edges(as_vbscript, 20474, text,
               {{"9.", "z."}, {"\\z", "\\.....z"}, {"%\\", "~\\"}, {".z\"", ".z~~~"}},
               {{"\\z", "\\...z"}});
}

TEST(VbsFile1, TheFirstLineDeclaresAndAssigns) {
  const std::string text = kw(1151) + "a=\"" + filler(17000) +
                           kws({407, 113, 1099, 1254, 443, 407, 113, 1099, 425, 1151});
  // The first assignment must open a string directly, and the declaring keyword must not come
  // again inside that string.
  expect_edges(as_vbscript, 20378, text, {{"a=\"", "a=~"}, {"a=\"", "a===\"\""}, {"~~", kw(1151)}});
  // Little is left of a file that begins like UTF-16.
  const std::string rest = edited(text, {filler(17000), filler(300) + "\n" + comment(40000)});
  // The first byte decides here: 0xFF in front of the same remainder hits, 0xFE misses. The long
  // comment gives the object its size while adding nothing to the prepared text.
  expect_edges(as_vbscript, 20378, "\xFF" + rest, {{"\xFF", "\xFE"}});
}

// ---- Functions and repeated commands

TEST(VbsFile1, TheFirstExecuteAfterTheScriptsOwnNameEndsItsDecoder) {
  const std::string text = kws({1284, 1393}) + repeat(kws({443}), 26) + kws({406, 926, 1443}) +
                           "~gap~" + kws({939, 283, 443, 591}) + repeat(kws({443}), 51) +
                           kws({425, 1651}) + repeat(kws({443}), 16);
  const std::string script = text + filler(2500 - std::ssize(text)) + kw(1651);
  // An execute keyword in the gap comes before the intended one and cuts the decoder short. Filler
  // of the same size still hits, which shows that the keyword matters and not the shift.
  expect_edges(as_vbscript, 20127, comment(1200) + script, {{"~gap~", kws({425})}},
               {{"~gap~", filler(kws({425}).size())}});
}

TEST(VbsFile1, AWritingFunctionIsFollowedByASendingSub) {
  const std::string text = kws({637, 286, 286, 1622, 637, 1393, 1014, 1324, 1180, 1550}) +
                           filler(700, '!') + kws({1622}) + repeat(kws({740, 200}), 4) +
                           kws({740, 1393, 1393, 357, 1258}) + filler(700, '#') +
                           kws({200, 1393, 1393}) + filler(3000);
  // The edits double a keyword that may occur once, or cut the 700 bytes of the function in two by
  // ending it and starting another. The four pairs in the sub are needed as well.
  expect_edges(as_vbscript, 20158, text,
               {{kws({1550}), kws({1550, 1550})},
                {filler(700, '!'), filler(300, '!') + kws({1622, 637})},
                {kws({1258}), kws({1258, 1258})},
                {kws({740, 200}), ""}});
}

TEST(VbsFile1, ThreeKindsOfFunctionMayComeInAnyOrder) {
  const auto function = [](keyword_list ids, i64 length) {
    // The body is padded before the closing keyword is added, so the length given covers the body
    // alone.
    std::string body = kw(637);
    for (const keyword_id id : ids) body += kws({id});
    return padded(body, length) + kws({1622});
  };
  const std::string decoder = function({407}, 301);
  const std::string sender = function({1393, 1229, 1258}, 1025);
  const std::string text =
      padded(kws({1284, 1550}) + repeat(kws({1151}), 21) + repeat(kws({926}), 6) + sender +
                 function({1393, 1550, 1469}, 400) + decoder,
             9000) +
      kw(1069);
  // A decoder needs 301 bytes and a sender 1,025. A further function that fits none of the three
  // kinds misses, and so does a fourth sender, while three are accepted.
  expect_edges(as_vbscript, 20226, text,
               {{decoder, function({407}, 300)},
                {sender, function({1393, 1229, 1258}, 1024)},
                {decoder, function({}, 400) + decoder},
                {sender, repeat(sender, 4)}},
               {{sender, repeat(sender, 3)}});
}

TEST(VbsFile1, FilesAreWrittenCloseTogether) {
  const std::string write = kws({406, 132, 824, 280});
  const std::string text = padded(kws({1284, 238, 1136, 1229, 1550, 186, 1622, 1622, 1622}) +
                                      repeat(kws({926}), 9) + write + write + "!" + write,
                                  5000) +
                           repeat(kws({586}), 3);
  // From the start of the first write to the start of the third there are two whole writes and the
  // filler. The slack makes that distance 899 bytes; one more byte misses.
  const i64 slack = 899 - 2 * std::ssize(write);
  expect_edges(as_vbscript, 20325, text, {{"!" + write, ""}, {"!", filler(slack + 1)}},
               {{"!", filler(slack)}});
}

TEST(VbsFile1, AnEmbeddedProgramIsGivenAFileNameInOneOfFiveWays) {
  const std::string image = kw(978) + filler(5000, 'a') + ";";
  const std::string tail = kws({171, 1550, 839});
  // Here the name is recognised by an extension of three letters, so ".ab" misses. The keywords of
  // the tail must also follow each other without a stray byte.
  expect_edges(as_vbscript, 20390, image + kw(41) + ".abc" + tail,
               {{".abc", ".ab"}, {tail, kw(171) + "x" + kws({1550, 839})}});
  expect_edges(as_vbscript, 20390, image + kws({926, 1393, 288, 289}) + "!" + tail,
               {{"!", filler(50)}});
  // In this form the name parts stand on both sides: one keyword before the program and the rest
  // behind the tail.
  expect_edges(as_vbscript, 20390, kws({288}) + image + tail + kws({1373, 824, 289, 41}),
               {{kws({1373}), ""}});
  expect_edges(as_vbscript, 20390, image + kws({764, 288, 1393, 1679}) + "!" + tail,
               {{"!", filler(500)}});
  // The tail begins with keyword 171 itself, so together with the one in front there are two in a
  // row, and this form needs both.
  expect_edges(as_vbscript, 20390,
               kws({1393, 926, 1012, 978}) + image +
                   kws({717, 1229, 1229, 1550, 1550, 1469, 1469, 171}) + tail + kws({926, 1069}),
               {{kws({171, 171}), kws({171})}});
}

TEST(VbsFile1, FetchCommandsRepeatUpToTheEnd) {
  const std::string ftp =
      padded(kws({86, 1177, 1177}) + "1.2.3.4567890" + kws({141, 839}), 80) + kws({1552});
  const std::string ftp_text = repeat(filler(50) + ftp, 11);
  // Eleven commands repeat with 50 bytes between them. A gap of 100 bytes breaks the series, and
  // so does filler behind the last command, which must stand close to the end.
  expect_edges(as_vbscript, 20490, ftp_text + "!",
               {{ftp + filler(50), ftp + filler(100)}, {"!", filler(50)}});

  const std::string http =
      kws({127}) + kw(1449) + "1.2.3.4567890" + filler(20) + kws({1020, 839, 1552});
  const std::string http_text = repeat(filler(50) + http, 11);
  // Here a gap that is too short misses: 30 bytes in place of 50.
  expect_edges(as_vbscript, 20491, http_text + "!",
               {{http + filler(50), http + filler(30)}, {"!", filler(50)}});
}

// ---- Choices

TEST(VbsFile1, TheClassOfAnEmbeddedControlPicksTheId) {
  const std::string part = kws({536, 300, 1037, 402, 325});
  // The first keyword must stand at the very start, so a single byte in front of it misses.
  expect_edges(as_xml_part, 60046, part + kws({1707, 1548, 1707, 1062}),
               {{kw(536), "~" + kw(536)}});
  // The class keywords that complete 60046 exclude 60047, so the two ids divide the controls
  // between them.
  expect_edges(as_xml_part, 60047, part + kws({1707, 1548}) + "!", {{"!", kws({1707, 1062})}});
}

TEST(VbsFile1, AnEncodedCommandNeedsItsFingerprint) {
  const std::string text = padded(kws({1621, 258}) + padded(kw(988), 10) + "b", 6500, 'a');
  scan_request request = as_vbscript(text);
  EXPECT_FALSE(fires(20122, request));
  // The fingerprint covers 300 bytes and begins with the "b" directly behind the padded keyword.
  // The rest of the long run of letters does not enter into it.
  request.fingerprints = {fingerprint_of(20122, padded("b", 300, 'a'))};
  EXPECT_TRUE(fires(20122, request));
}

}  // namespace
