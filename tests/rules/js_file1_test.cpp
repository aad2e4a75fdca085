/*
 * Tests script rules at the exact counts, distances and orders on which they turn. Each test has a
 * lambda that builds a script from a few parameters and pads the rest, so that a changed argument
 * leaves the other marks in place. script_fires asks for one rule; chosen is given several related
 * ids and shows which of them a script gets, an empty ids meaning none; is_final asks whether a
 * rule ends the scan with a final detection. small_function, row_of_functions and
 * declarations_apart supply repeated code whose spacing is known to the byte.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/rule_cases.h"

namespace {

// Only the one rule is enabled, so a final detection by another rule cannot pass for its own.
bool is_final(u32 id, const std::string& text) {
  scan_request request = as_javascript(text);
  request.enabled = {id};
  return ends_in_final_detection(request);
}

TEST(JsFile1, PackedCodeNeedsTwoToThreeZerosForEachU) {
  // The arguments are totals for the head and the ballast together: what the head already holds of
  // each character is taken off, so neither argument may be smaller than that.
  const auto packed = [](i64 zeros, i64 escapes) {
    const std::string head = kws({420, 1076, 925, 1587});
    return filler(2000) + head +
           ballast({{'0', zeros - std::ranges::count(head, '0')},
                    {'u', escapes - std::ranges::count(head, 'u')}}) +
           kw(324);
  };
  EXPECT_TRUE(script_fires(30234, packed(40, 20)));
  EXPECT_FALSE(script_fires(30234, packed(40, 21)));
  EXPECT_TRUE(script_fires(30234, packed(39, 13)));
  EXPECT_FALSE(script_fires(30234, packed(40, 13)));
  // A ratio of 30 to 13 is about 2.3 and lies between the limits, and 13 escapes were enough
  // above, so here it is the low number of zeros that loses the hit.
  EXPECT_FALSE(script_fires(30234, packed(30, 13)));
}

TEST(JsFile1, ALoopMustReadTheNameThatWasSetEarly) {
  const auto script = [](i64 named_at, const std::string& read) -> std::string {
    return sample(9000)
        .put(named_at, "qqqq")
        .put(1000, kws({1007}) + kw(1254) + "(qqqq)" + kws({591}) + kw(113) + read)
        .put(7001, kw(425));
  };
  // At 350 the name still counts as early, at 351 it does not. The last case shows that the name
  // must follow the first parenthesis directly, since a second one in between is enough to miss
  // it.
  EXPECT_TRUE(script_fires(20029, script(350, "(qqqq")));
  EXPECT_FALSE(script_fires(20029, script(351, "(qqqq")));
  EXPECT_FALSE(script_fires(20029, script(350, "((qqqq")));
}

TEST(JsFile1, CodeIsReadFromEverySecondByteOfAString) {
  const auto script = [](i64 quote_at, const std::string& hidden) -> std::string {
    std::string string = "'";
    // Each hidden byte is followed by a filler byte, so 81 of them take up 162 bytes between the
    // quotes and the code appears only when every other byte is skipped.
    for (const char byte : hidden) string += {byte, FILLER};
    return sample(3000)
        .put(0, kw(276))
        .put(quote_at, string + "'")
        .put(1200, kws({276, 926}))
        .put(2400, kw(276))
        .put_at_end(kw(103));
  };
  const std::string code = kws({1651, 909, 926, 1012});
  EXPECT_TRUE(script_fires(20113, script(19, padded(code, 81))));
  EXPECT_FALSE(script_fires(20113, script(20, padded(code, 81))));
  EXPECT_FALSE(script_fires(20113, script(19, padded(code, 80))));
  EXPECT_FALSE(script_fires(20113, script(19, padded(code + "  ", 81))));
  EXPECT_FALSE(script_fires(20113, script(19, padded(kws({1651, 926, 909, 1012}), 81))));
}

// The default body keeps two braces in a string with an escaped quote between them. A reader that
// ignored strings or escapes would take one of them for the end of the function.
std::string small_function(const std::string& after, const std::string& body = "x=('}\\'}');") {
  return kw(637) + "f(){" + body + "y=(x)+(_);}" + after;
}

// The first function sets the measure; the next 48 are judged.
std::string row_of_functions(const std::string& odd_ones) {
  return padded(kw(276), 20) + small_function(";") + odd_ones + repeat(small_function(";"), 150);
}

TEST(JsFile1, MoreThanFortyFunctionsMustBeAlike) {
  // Seven odd functions among the 48 leave 41 alike, and eight leave 40, which is one too few.
  EXPECT_TRUE(script_fires(20123, row_of_functions(repeat(small_function(","), 7))));
  EXPECT_FALSE(script_fires(20123, row_of_functions(repeat(small_function(","), 8))));
  EXPECT_TRUE(script_fires(20123, row_of_functions(repeat(small_function("*/ "), 8))));
  // The default body has 11 bytes. One of 50 makes the function 39 bytes longer and still alike;
  // one of 51 makes it 40 bytes longer and odd.
  EXPECT_TRUE(script_fires(20123, row_of_functions(repeat(small_function(";", filler(50)), 8))));
  EXPECT_FALSE(script_fires(20123, row_of_functions(repeat(small_function(";", filler(51)), 8))));
}

TEST(JsFile1, OnlyExactlyTenFlawsEndTheRowOfFunctions) {
  const std::string distant = small_function(filler(200) + ";");
  const std::string distant_and_unended = small_function(filler(200));
  EXPECT_TRUE(script_fires(20123, row_of_functions(repeat(distant, 9))));
  EXPECT_FALSE(script_fires(20123, row_of_functions(repeat(distant, 10))));
  // The tenth function has two flaws at once, its distance and its missing semicolon, so the count
  // goes from 9 to 11 without ever being 10, and the row is read on.
  EXPECT_TRUE(script_fires(20123, row_of_functions(repeat(distant, 9) + distant_and_unended)));
}

TEST(JsFile1, EverySyntaxByteMustBeAsFrequentAsTheFunctions) {
  const auto script = [](i64 underscores) {
    // Each function brings its own parentheses, braces, quotes, equals sign, plus sign and
    // semicolon, but no underscore. The underscores at the end are thus the only ones, and they
    // must match the 210 functions.
    return repeat(padded(kw(637) + "f(){x=''+y;}", 40), 210) + filler(underscores, '_');
  };
  EXPECT_TRUE(script_fires(20133, script(210)));
  EXPECT_FALSE(script_fires(20133, script(209)));
}

TEST(JsFile1, AnEmbeddedExecutableMustRepeatItself) {
  const auto choice = [](const std::string& pattern, const std::string& head,
                         const std::string& tail) {
    // Dividing by the pattern's length keeps the bulk near 170000 bytes: the pattern of seven is
    // repeated 24285 times and gives 169995.
    return chosen({20130, 20131}, head + kws({626, 978}) +
                                      repeat(pattern, 170000 / pattern.size()) +
                                      kws({1469, 1069, 839, 926}) + tail);
  };
  EXPECT_EQ(choice("a", kw(1679), kw(1679)), ids{20130});
  EXPECT_EQ(choice("a", kw(1679), ""), ids{20131});
  EXPECT_EQ(choice("a", "", ""), ids{});
  EXPECT_EQ(choice("aaaaaaq", "", kw(1679)), ids{});
}

TEST(JsFile1, AListenerMustNameTheOpeningFunction) {
  const auto choice = [](const std::string& middle, i64 gap, const std::string& argument) {
    return chosen({60037, 60038},
                  kw(637) + "qq()" + kws({1272, 1238, 1255, 1312, 234, 268, 481, 1604, 234}) +
                      kws({1592, 1623}) + padded(middle, 1100) + kws({1238, 873, 1239, 1215}) +
                      "qq" + filler(gap) + kw(375) + argument);
  };
  const std::string plain = kws({1651, 416, 1657, 1215, 939});
  EXPECT_EQ(choice(plain, 30, "(qq)"), ids{60037});
  EXPECT_EQ(choice(plain, 31, "(qq)"), ids{});
  EXPECT_EQ(choice(plain, 30, "(q)"), ids{});

  const auto encoded = [](i64 commas) {
    return kws({1651, 1651, 1651}) + ballast({{',', commas}, {'1', 301}, {'\\', 201}}) + kw(939);
  };
  // The encoded middle changes the id to 60038, and only while the commas are few: 11 pass, 12 do
  // not.
  EXPECT_EQ(choice(encoded(11), 30, "(qq)"), ids{60038});
  EXPECT_EQ(choice(encoded(12), 30, "(qq)"), ids{});
}

TEST(JsFile1, MoreThanFortyPairsOfDeclarationsMustBeClose) {
  const auto script = [](i64 wide_pairs) {
    const std::string close = padded(kw(276), 11, '1');
    return padded(
        filler(204) + repeat(padded(kw(276), 20) + close, wide_pairs) + repeat(close, 250), 9000,
        ';');
  };
  EXPECT_TRUE(script_fires(20135, script(9)));
  EXPECT_FALSE(script_fires(20135, script(10)));
}

TEST(JsFile1, TheClosingChainDecidesHowNearTheEndItMustBe) {
  const auto choice = [](const std::string& bulk, const std::string& ending, i64 distance) {
    return chosen({20141, 20142}, padded(kws({1651, 672, 1500, 331, 102}) + repeat(kws({637}), 5) +
                                             repeat(kws({234}), 4) + bulk,
                                         8000) +
                                      ending + filler(distance));
  };
  const std::string numbers = ballast({{'(', 1025}, {'1', 3000}});
  const std::string function = kws({276, 276}) + kw(1651);
  const std::string pattern = kws({939}) + kw(1193);
  // The distance runs from the first byte of the ending's last keyword, so that keyword's length
  // is taken off. Up to 1499 bytes may lie from there to the end when the chain closes with 1651,
  // but only 299 when it closes with 1193.
  EXPECT_EQ(choice(numbers, function, 1499 - kw(1651).size()), ids{20141});
  EXPECT_EQ(choice(numbers, function, 1500 - kw(1651).size()), ids{});
  EXPECT_EQ(choice(numbers, pattern, 299 - kw(1193).size()), ids{20141});
  EXPECT_EQ(choice(numbers, pattern, 300 - kw(1193).size()), ids{});
  EXPECT_EQ(choice(ballast({{'"', 3000}}), function, 500), ids{20142});
}

TEST(JsFile1, EightReversalsMustFollowTheFunctionsName) {
  const auto script = [](const std::string& name, i64 after) {
    const std::string reversal = kws({283, 1288, 846}) + filler(10);
    // There are 21 reversals whatever the arguments are. With 8 behind the second name 13 stand
    // before it, so only their place decides and not their number.
    return padded(kw(637) + name + "(" + kws({616, 748}) + repeat(reversal, 21 - after) +
                      ballast({{'\'', 1000}, {'(', 100}}),
                  4500) +
           padded(name, 10) + repeat(reversal, after);
  };
  EXPECT_TRUE(script_fires(20147, script("qqqqq", 8)));
  EXPECT_FALSE(script_fires(20147, script("qqqqq", 7)));
  EXPECT_FALSE(script_fires(20147, script("qqqq", 8)));
}

std::string declarations_apart(std::initializer_list<i64> gaps) {
  std::string text;
  // Each gap adds two declarations, the second of which begins gap bytes after the first and is 10
  // bytes long itself. The gaps 201 and 10 thus put declarations at 0, 201, 211 and 221.
  for (const i64 gap : gaps) text += padded(kw(276), gap) + padded(kw(276), 10);
  return text;
}

TEST(JsFile1, OneOfThreeLaterGapsMustBeLikeTheFirst) {
  const auto script = [](std::initializer_list<i64> gaps) {
    return padded(kws({188, 1427}) + declarations_apart(gaps) + kw(909), 2000) +
           kws({1523, 1508, 103});
  };
  EXPECT_TRUE(script_fires(20152, script({201, 10, 10, 220})));
  // A later gap may differ from the first by 19 but not by 20. In the next case the equal gap is
  // the fourth behind the first and is not looked at, and in the last the first gap of 200 is too
  // small to start with.
  EXPECT_FALSE(script_fires(20152, script({201, 10, 10, 221})));
  EXPECT_FALSE(script_fires(20152, script({201, 10, 10, 10, 201})));
  EXPECT_FALSE(script_fires(20152, script({200, 10, 10, 200})));

  const auto wider = [](std::initializer_list<i64> gaps) {
    return padded(declarations_apart(gaps), 7000) +
           kws({946, 1193, 909, 1141, 1007, 1013, 276, 103});
  };
  // In this rule the difference may be 49, from 401 to 352, but not 50.
  EXPECT_TRUE(script_fires(20156, wider({401, 352, 10, 10, 10, 10})));
  EXPECT_FALSE(script_fires(20156, wider({401, 351, 10, 10, 10, 10})));
}

TEST(JsFile1, JoinedStringsAreToldApartByTheirCounts) {
  const auto choice = [](i64 quotes, i64 calls, i64 joints) {
    return chosen({20153, 20157}, padded(kws({103, 1651}) + ballast({{'\'', quotes},
                                                                     {'(', calls},
                                                                     {')', calls},
                                                                     {'+', joints},
                                                                     {'[', 12},
                                                                     {']', 12},
                                                                     {'.', 5},
                                                                     {'1', 220},
                                                                     {'q', 900}}),
                                         3000));
  };
  EXPECT_EQ(choice(750, 150, 169), ids{20153});
  EXPECT_EQ(choice(750, 150, 170), ids{});
  // With 80 calls instead of 150 the other id takes over, and its limit for plus signs is lower:
  // 160 lose the hit, against 170 above.
  EXPECT_EQ(choice(750, 80, 159), ids{20157});
  EXPECT_EQ(choice(750, 80, 160), ids{});
}

TEST(JsFile1, AnAliasOfEvalIsJudgedByItsUse) {
  const auto choice = [](i64 length, const std::string& assignment, const std::string& middle,
                         const std::string& tail) {
    // The ballast grows with the length so that the share of each sign stays the same: 100 plus
    // signs, 250 quotes and 100 equals signs for 2000 bytes, and 250, 625 and 250 for 5000.
    return chosen(
        {20159, 20178, 20207},
        sample(length)
            .put(0, kw(276) +
                        ballast({{'+', length / 20}, {'\'', length / 8}, {'=', length / 20}}) +
                        assignment + ";" + middle)
            .put_at_end(tail));
  };
  const std::string alias = "qq=" + kw(672);
  EXPECT_EQ(choice(2000, alias, "", "qq(x)"), ids{20159});
  EXPECT_EQ(choice(5000, alias, "", "qq(x)"), ids{20207});
  EXPECT_EQ(choice(5000, alias, "x[qq]", "qq(x)"), ids{20178});
  // The first use behind the assignment counts: a plain qq ahead of the index gives the same id as
  // a script without an index.
  EXPECT_EQ(choice(5000, alias, "qq;x[qq]", "qq(x)"), ids{20207});
  EXPECT_EQ(choice(5000, alias, "qq;", "x[qq];"), ids{20178});
  // The only change is the semicolon. The index is found at the very end only when a byte still
  // follows it.
  EXPECT_EQ(choice(5000, alias, "qq;", "x[qq]"), ids{});
  EXPECT_EQ(choice(2000, "qq=" + kw(525) + ";x" + kw(672), "", "qq"), ids{20159});
  EXPECT_EQ(choice(2000, "qqqqq=(((" + kw(525), "", "qqqqq"), ids{});
  EXPECT_EQ(choice(2000, "qqqqq=((" + kw(525), "", "qqqqq"), ids{20159});
  EXPECT_EQ(choice(2000, "q=" + kw(672), "", "q"), ids{});
}

TEST(JsFile1, PrefixedNamesMustBeUsedAgainAndAgain) {
  const auto script = [](const std::string& third_created, const std::string& fifth_use) {
    const std::string creation = padded(kw(1525) + "aqqqqqqqq", 30);
    return std::string(
        sample(8000)
            .put(0, "x;aqqqqqqqq=" + kw(103) +
                        ballast({{'\'', 1400}, {'[', 6}, {']', 11}, {'1', 300}, {'q', 2000}}))
            .put(4000, creation + creation + kw(1525) + third_created + ";" +
                           repeat(padded("axxxxxxxx['", 18), 4) + fifth_use)
            .put(4500, kw(576))
            .put(6000, kw(1141)));
  };
  EXPECT_TRUE(script_fires(20160, script("aqqqqqqqq", "axxxxxxxx[")));
  EXPECT_FALSE(script_fires(20160, script("aqqqqqqqx", "axxxxxxxx[")));
  // The fifth use is taken as it comes. Without its bracket the hit is lost, although a good use
  // follows directly.
  EXPECT_FALSE(script_fires(20160, script("aqqqqqqqq", "axxxxxxxx;axxxxxxxx[")));
}

TEST(JsFile1, TheLongStringIsMeasuredInTheRawText) {
  const std::string text =
      padded(kws({276, 276}) + "'", 1500) + "'" + kws({1007, 1013, 763, 590, 1013, 672});
  // Loading drops the NULs.
  EXPECT_TRUE(script_fires(20163, padded(text, 1999, '\0')));
  // Both scripts have the same text once loaded, so only the raw length, 2000 against 1999, can
  // make the difference.
  EXPECT_FALSE(script_fires(20163, padded(text, 2000, '\0')));
}

TEST(JsFile1, TheStringMethodChoosesIdAndClass) {
  const auto script = [](const std::string& functions) {
    return padded(kws({103}) + functions +
                      ballast({{'.', 80}, {'[', 10}, {']', 10}, {'1', 200}, {'\'', 800}}),
                  7000) +
           kw(1141);
  };
  const std::string method = kws({637, 616, 92, 234, 1508});
  EXPECT_EQ(chosen({20167, 20176}, script(method)), ids{20176});
  EXPECT_EQ(chosen({20167, 20176}, script(kws({637}))), ids{20167});
  // Keyword 1651 behind the method brings back id 20167, now as a final detection. The plain
  // function gets the same id, but it does not end the scan.
  EXPECT_TRUE(is_final(20167, script(method + kws({1651}))));
  EXPECT_FALSE(is_final(20167, script(kws({637}))));
}

TEST(JsFile1, OneOfTheFirstThreeOpensMustLeadToASave) {
  const auto script = [](i64 false_starts, const std::string& write) {
    return padded(kws({276, 909, 288, 171, 839, 238}) + repeat("x" + kws({357}), false_starts) +
                      padded(kws({357}) + write, 80) + kw(1469),
                  600) +
           kw(1141);
  };
  // The false starts are opens without a save. Two of them leave the good open in third place, and
  // three push it to the fourth, which is no longer tried.
  EXPECT_TRUE(script_fires(20172, script(2, kw(45))));
  EXPECT_FALSE(script_fires(20172, script(3, kw(45))));
  EXPECT_FALSE(script_fires(20172, script(0, "x" + kw(45))));
}

TEST(JsFile1, ASingleStringMethodIsJudgedByTheBytesAroundIt) {
  const auto script = [](const std::string& bulk) {
    return padded(kws({103, 637, 616, 92, 234}) + ballast({{'[', 30}, {']', 30}}) + bulk, 3000) +
           kw(1141);
  };
  const auto escapes = [](i64 backslashes) {
    return ballast({{'0', 400}, {'1', 400}, {'u', 200}, {'\\', backslashes}});
  };
  const auto calls = [](i64 quotes) { return ballast({{'(', 80}, {')', 80}, {'"', quotes}}); };
  EXPECT_TRUE(is_final(20182, script(escapes(200))));
  EXPECT_FALSE(is_final(20182, script(escapes(100))));
  // One quote decides between the two ids, 60 against 59. A second run of 616, 92 and 234 means
  // that the method is no longer single, and then neither fires.
  EXPECT_EQ(chosen({20182, 20184}, script(calls(60))), ids{20184});
  EXPECT_EQ(chosen({20182, 20184}, script(calls(59))), ids{20182});
  EXPECT_EQ(chosen({20182, 20184}, script(calls(60) + kws({1651, 616, 92, 234}))), ids{});
}

TEST(JsFile1, AStringOfHexDigitsMustEndAtTheLoop) {
  const auto script = [](const std::string& last_digit, i64 gap) {
    return kws({837, 276, 276}) + '"' + repeat("4a", 1100) + last_digit + '"' + filler(gap) +
           padded(kws({1007, 1013, 664, 606}), 150) + kws({672, 616, 763});
  };
  // The string has 2201 digits, and at most four bytes may lie between its closing quote and the
  // loop. With a g as the last character the digits no longer reach the quote.
  EXPECT_TRUE(script_fires(20183, script("f", 4)));
  EXPECT_FALSE(script_fires(20183, script("f", 5)));
  EXPECT_FALSE(script_fires(20183, script("g", 4)));
}

TEST(JsFile1, TheClosingTryMustSendAndCloseOnce) {
  const auto script = [](i64 lines, const std::string& inside) {
    return padded(kws({839, 103, 276}) + repeat("\n" + kws({276}), lines), 2000) +
           padded(kws({576, 626}), 100) + padded(kws({576, 357, 238}) + inside, 200) + kw(1141);
  };
  // The try before the closing one holds keyword 626 as well and does no harm; it is a second one
  // inside the closing try that loses the hit.
  EXPECT_TRUE(script_fires(20185, script(4, kw(626))));
  EXPECT_FALSE(script_fires(20185, script(3, kw(626))));
  EXPECT_FALSE(script_fires(20185, script(4, kws({626, 626}))));
  // The walk over the declarations takes in one behind the handler.
  EXPECT_TRUE(script_fires(20185, script(3, kw(626) + kws({276})) + repeat("\n" + kws({276}), 6)));
}

TEST(JsFile1, AFunctionExpressionIsJudgedByItsDeclarations) {
  const auto choice = [](const std::string& parameters, const std::string& extra,
                         const std::string& request) {
    const std::string function =
        kw(1651) + parameters + repeat(kw(276) + "x=f();", 12) + "=" + extra;
    return chosen({20186, 20187, 20174},
                  padded(kws({1651, 234, 926}), 2000) + "(" + padded(function, 600) +
                      padded(kws({1007, 1013, 576, 276, 119}, ",") + request, 600) +
                      kws({826, 280, 1141, 943}));
  };
  const std::string request = "." + kw(357) + "." + kw(238);
  const std::string few_digits = filler(20, '1');
  EXPECT_EQ(choice(" ()", few_digits, request), ids{20186});
  // The digits choose the id: 200 give 20187, 20 give 20186 and 19 give 20174. A single bracket
  // beside 20 digits has the same effect as the missing digit.
  EXPECT_EQ(choice("()", filler(200, '1'), request), ids{20187});
  EXPECT_EQ(choice("()", filler(19, '1'), request), ids{20174});
  EXPECT_EQ(choice("()", few_digits + "[", request), ids{20174});
  EXPECT_EQ(choice(" ab", few_digits, request), ids{20186});
  EXPECT_EQ(choice("(x)", few_digits, request), ids{});
  EXPECT_EQ(choice("{|", few_digits, request), ids{});
  EXPECT_EQ(choice("()", few_digits, repeat(kws({357}), 2) + request), ids{20186});
  // The request holds keyword 357 once itself. Two more before it are accepted, a third is not.
  EXPECT_EQ(choice("()", few_digits, repeat(kws({357}), 3) + request), ids{});
}

TEST(JsFile1, ALateTryMustCallTheMethodThatWasDefined) {
  const auto script = [](const std::string& use_of_head, const std::string& statement) {
    return std::string(sample(5000)
                           .put(0, "head;" + kws({637, 616}) + kw(92) + ".m(){" + kws({234, 1523}) +
                                       use_of_head +
                                       ballast({{'+', 51},
                                                {'=', 81},
                                                {'(', 101},
                                                {')', 102},
                                                {'[', 21},
                                                {']', 21},
                                                {'q', 2600}}))
                           .put(4500, statement + kw(92) + ".m(;" + kw(1141)));
  };
  const std::string call = kw(576) + "{x[y]()}";
  const std::string use = "head~~+~~~";
  // The plus sign is the third byte behind the name in the good case. In the last case it is the
  // fourth, and that use of the name no longer counts.
  EXPECT_TRUE(script_fires(60045, script(use, ";" + call)));
  // With a dot in place of the semicolon keyword 576 reads as a member's name and does not open a
  // statement.
  EXPECT_FALSE(script_fires(60045, script(use, "." + call)));
  EXPECT_FALSE(script_fires(60045, script(use, ";" + kw(576) + "{x.y()}")));
  EXPECT_FALSE(script_fires(60045, script("head~~~+~~", ";" + call)));
}

}  // namespace
