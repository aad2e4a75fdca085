/*
 * Tests rules for JavaScript text at their exact numeric limits. Most tests define a small
 * function that builds a script from one or two numbers or fragments, then call script_fires with
 * the last value that fires and the first that does not. Where two rules compete for similar text,
 * chosen returns the ids that were picked, and the test compares that set. Pieces are laid into
 * filler at fixed offsets, so a piece that grows must still end before the next one starts.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

TEST(JsFile3, TheEvaluatedNameMustBeDeclaredFarEarlier) {
  // The name is used at 19905, straight after kw(672) at 19900, so only the place and spelling of
  // the declaration vary.
  const auto script = [](i64 declared_at, const std::string& name) -> std::string {
    return sample(20000)
        .put(declared_at, kw(276) + name + "=")
        .put(19900, kw(672))
        .put(19905, "q_1." + kw(846));
  };
  EXPECT_TRUE(script_fires(60103, script(1, "q_1")));
  // Offset 0 fails where offset 1 fires, so a declaration at the very first byte does not count.
  EXPECT_FALSE(script_fires(60103, script(0, "q_1")));
  // q_12 begins with q_1 but is a different name, so the comparison has to cover the whole name.
  EXPECT_FALSE(script_fires(60103, script(1, "q_12")));
  // 19900 - 11707 is 8193 bytes and fires; one byte nearer is 8192 and does not.
  EXPECT_TRUE(script_fires(60103, script(11707, "q_1")));
  EXPECT_FALSE(script_fires(60103, script(11708, "q_1")));
}

TEST(JsFile3, NineOfTenStretchesMustRepeatInTheirFirstHalf) {
  const auto script = [](i64 odd_stretch, i64 odd_byte) -> std::string {
    // The space at 2999 puts the first keyword at 3000, and the others follow every 400 bytes. The
    // single q goes in last because it has to overwrite a byte of a finished stretch.
    return sample(210000)
        .put(0, ballast({{'_', 1025}, {'=', 1}}))
        .put(2000, kws({1523, 1013}))
        .put(2999, repeat(padded(" " + kw(276), 400), 60))
        .put(3000 + 400 * odd_stretch + odd_byte, "q");
  };
  EXPECT_TRUE(script_fires(20222, script(0, 199)));
  // The odd byte is at 3000 + 400 + 199 = 3599, the last byte of that stretch's first half. At
  // 3600 it is in the second half and is ignored.
  EXPECT_FALSE(script_fires(20222, script(1, 199)));
  EXPECT_TRUE(script_fires(20222, script(1, 200)));
}

TEST(JsFile3, AnArrayOfShortStringsMustFillTheTextBeforeEval) {
  // The middle is repeated to fill about 36000 bytes whatever its length: 9000 times for four
  // bytes, 3272 times for eleven. It must not be empty, since its size is the divisor.
  const auto script = [](const std::string& declaration, const std::string& middle) {
    const std::string strings = repeat("'q',", 600);
    return kws({1573, 276}) + declaration + strings + repeat(middle, 36000 / middle.size()) +
           strings + "];" + kw(672) + "(q)";
  };
  EXPECT_TRUE(script_fires(60104, script(padded(kw(276), 19) + "=[", "'q',")));
  // The equals sign may stand 19 bytes after the start of the declaration but not 20.
  EXPECT_FALSE(script_fires(60104, script(padded(kw(276), 20) + "=[", "'q',")));
  EXPECT_TRUE(script_fires(60104, script(kw(276) + "q= [", "'qqqqqqqq',")));
  // Strings of eight letters in the middle still count as short, and strings of ten do not.
  EXPECT_FALSE(script_fires(60104, script(kw(276) + "q= [", "'qqqqqqqqqq',")));
  // A space before the bracket is accepted, a parenthesis is not.
  EXPECT_FALSE(script_fires(60104, script(kw(276) + "q=([", "'q',")));
}

// Each semicolon is padded to `gap` bytes, so neighbours are exactly that far apart. The last gap
// needs another semicolon after it, which filled_array adds.
std::string semicolons(i64 gaps, i64 gap) { return repeat(padded(";", gap), gaps); }

std::string filled_array(const std::string& statements, const std::string& rest) {
  // The statements must end before offset 600, where the semicolons of the ballast begin.
  return sample(9000)
      .put(0, kws({276, 4}, "~") + statements + ";")
      .put(600, ballast({{';', 500}}) + rest)
      .put_at_end(kws({846, 672}));
}

TEST(JsFile3, ElevenStatementsMustBeAboutAsLongAsTheFirst) {
  const auto fills = [](const std::string& statements) {
    return script_fires(20227,
                        filled_array(statements, ballast({{'[', 100}, {']', 100}, {'=', 500}})));
  };
  // Eleven gaps include the first one, which sets the measure for the other ten.
  EXPECT_TRUE(fills(semicolons(11, 8)));
  EXPECT_FALSE(fills(semicolons(10, 8)));
  // With a first gap of 15, gaps of 10 and 35 are still close enough. The next two lines show that
  // 9 and 36 are not.
  EXPECT_TRUE(fills(semicolons(1, 15) + semicolons(5, 10) + semicolons(5, 35)));
  EXPECT_FALSE(fills(semicolons(1, 15) + semicolons(5, 9) + semicolons(5, 35)));
  EXPECT_FALSE(fills(semicolons(1, 15) + semicolons(5, 10) + semicolons(5, 36)));
  // The statement after a long one is not measured.
  EXPECT_FALSE(fills(semicolons(1, 41) + semicolons(11, 8)));
  // The gap of 41 costs the one after it, so twelve gaps of 8 leave the eleven that are needed,
  // while eleven would leave ten.
  EXPECT_TRUE(fills(semicolons(1, 41) + semicolons(12, 8)));
}

TEST(JsFile3, PunctuationTellsIndexedFromPushedArrays) {
  const auto kind = [](const std::string& rest) {
    return chosen({20227, 20228}, filled_array(semicolons(11, 8), rest));
  };
  const std::string pushes = ballast({{'(', 400}, {'\'', 1100}, {',', 400}});
  // This text has the punctuation of both kinds, yet only 20227 is returned. Without the brackets
  // and equals signs, the same text goes to 20228.
  EXPECT_EQ(kind(pushes + ballast({{'[', 100}, {']', 100}, {'=', 500}})), ids{20227});
  EXPECT_EQ(kind(pushes), ids{20228});
  EXPECT_EQ(kind(""), ids{});
}

TEST(JsFile3, ThreeStringHelpersAndManyLongArguments) {
  // The calls all pass one string of `length` letters. `end` is what follows its closing quote, so
  // a comma there means that the string is not the last argument.
  const auto script = [](const std::string& helpers, i64 calls, i64 length,
                         const std::string& end = ")") -> std::string {
    return sample(20000, 'q')
        .put(0, helpers + repeat("(\"\"=(=", 110))
        .put(10000, kw(1651) + repeat("q(\"" + filler(length, 'q') + "\"" + end, calls));
  };
  const std::string helpers = kws({1651, 590, 234, 1651, 763, 234, 1651, 490, 234});
  EXPECT_TRUE(script_fires(60105, script(helpers, 10, 25)));
  EXPECT_FALSE(script_fires(60105, script(helpers, 9, 25)));
  // There are two ways to qualify: 10 strings of 25 letters or 12 of 20. Eleven of 24 meet
  // neither, although their 264 letters are more than the 250 that fire above.
  EXPECT_FALSE(script_fires(60105, script(helpers, 11, 24)));
  EXPECT_TRUE(script_fires(60105, script(helpers, 12, 20)));
  EXPECT_FALSE(script_fires(60105, script(helpers, 12, 19)));
  EXPECT_FALSE(script_fires(60105, script(helpers, 12, 25, ",")));
  // Here kw(590) and kw(763) share one function, so only two helpers remain.
  EXPECT_FALSE(script_fires(60105, script(kws({1651, 590, 763, 234, 1651, 490, 234}), 10, 25)));
}

TEST(JsFile3, FiveToTenLinesOfHexDigitsOpenEscapedCode) {
  const auto script = [](const std::string& head) {
    return head + kws({276, 672, 1651}) + "x" + repeat("\\x7e", 3000) + kws({1193, 234});
  };
  const std::string digits = filler(32, 'c') + "\n";
  const std::string line = "// " + digits;
  // Four lines are too few and eleven too many; five and ten both pass.
  EXPECT_FALSE(script_fires(20237, script(repeat(line, 4))));
  EXPECT_TRUE(script_fires(20237, script(repeat(line, 5))));
  EXPECT_TRUE(script_fires(20237, script(repeat(line, 10))));
  EXPECT_FALSE(script_fires(20237, script(repeat(line, 11))));
  // Seven slashes in front of the digits are still a good line, while the loop below shows that
  // eight are not.
  EXPECT_TRUE(script_fires(20237, script(repeat(line, 5) + filler(7, '/') + digits)));
  // Each odd line follows five good ones, so the failure comes from that line alone. The explicit
  // std::string is needed because the elements of a braced list in a range-based for must all have
  // the same type.
  for (const std::string& odd : {filler(8, '/') + digits, "c" + digits, digits.substr(1),
                                 "c/" + digits.substr(1), std::string("//\n")}) {
    EXPECT_FALSE(script_fires(20237, script(repeat(line, 5) + odd))) << odd;
  }
}

TEST(JsFile3, EveryEvalAndThreeObjectsTakeAPatchedString) {
  const std::string patch = "\"." + kw(939) + "(/";
  // Each object has its opening quote 14 bytes after the keyword and its patch at 256. Four of the
  // five uses of kw(672) are always patched, and the last one is left to the caller.
  const auto script = [&](i64 objects, const std::string& last_patch) -> std::string {
    return sample(7000)
        .put(0, kws({1651}))
        .put(100, repeat(padded(padded(kw(909), 14) + "\"", 256) + patch, objects))
        .put(2000, repeat(kw(672) + patch, 4) + kw(672) + last_patch + kws({1373, 704, 1469}));
  };
  EXPECT_TRUE(script_fires(60115, script(3, patch)));
  EXPECT_FALSE(script_fires(60115, script(2, patch)));
  // Three objects is an exact count: two fail and so do four.
  EXPECT_FALSE(script_fires(60115, script(4, patch)));
  // The fifth use must close with a double quote and open its argument with a slash. One that does
  // not spoils the other four.
  EXPECT_FALSE(script_fires(60115, script(3, "'." + kw(939) + "(/")));
  EXPECT_FALSE(script_fires(60115, script(3, "\"." + kw(939) + "(q")));
}

TEST(JsFile3, PunctuationTellsArraysFromObjectsAmongSmallFunctions) {
  const auto kind = [](const std::string& rest) {
    return chosen({20240, 20241}, sample(12000)
                                      .put(0, repeat(kws({637, 276, 276, 234}), 45) + kws({926}) +
                                                  repeat(kws({1075}), 11) +
                                                  ballast({{'(', 120}, {',', 150}}) + rest)
                                      .put_at_end(kws({234, 576, 1141})));
  };
  EXPECT_EQ(kind(ballast({{':', 200}, {'[', 121}, {'"', 1025}})), ids{20240});
  // A single quotation mark decides: 1025 choose 20240 and 1024 choose 20241. The colons are
  // limited as well, since 301 of them choose neither.
  EXPECT_EQ(kind(ballast({{':', 200}, {'[', 121}, {'"', 1024}})), ids{20241});
  EXPECT_EQ(kind(ballast({{':', 301}, {'[', 121}, {'"', 1024}})), ids{});
}

TEST(JsFile3, ListedStringsCountOnlyWellBeforeTheTryBlock) {
  const auto script = [](i64 last_comma_at, i64 sums) -> std::string {
    // The extra string starts three bytes early so that its comma falls exactly on last_comma_at.
    // The 200 strings at the start are one short without it.
    return sample(12000)
        .put(0, kws({276, 1651, 234}) + repeat("'q',", 200))
        .put(last_comma_at - 3, "'q',")
        .put(10000, kws({576, 1525, 445}) + repeat("q() +", sums))
        .put_at_end(kws({1141}));
  };
  EXPECT_TRUE(script_fires(60119, script(4999, 11)));
  // The keywords of the block start at 10000. A comma at 4999 lies before half of that, and one at
  // 5000 no longer does.
  EXPECT_FALSE(script_fires(60119, script(5000, 11)));
  // Eleven sums are needed besides the strings.
  EXPECT_FALSE(script_fires(60119, script(4999, 10)));
}

TEST(JsFile3, ARandomlyMadeFunctionNeedsALongStringAndAClosingCall) {
  const auto script = [](i64 string_length, const std::string& end) -> std::string {
    return sample(5000)
        .put(0, "'" + filler(string_length) + "'" + ballast({{'^', 1}, {'+', 41}, {'"', 62}}))
        .put(3000, kws({606, 1123}) + kw(1525) + kw(1075) + "'")
        .put(3050, kw(1525) + kw(1651) + "'")
        .put(3100, kws({234, 1525, 1651, 943, 849}) + ")]")
        .put_at_end(end);
  };
  // The call may be followed by eight %20 groups, which is 24 bytes of text; a ninth is too much.
  // The string needs 2049 bytes, and the call must end with a semicolon.
  EXPECT_TRUE(script_fires(60120, script(2049, ");" + repeat("%20", 8))));
  EXPECT_FALSE(script_fires(60120, script(2049, ");" + repeat("%20", 9))));
  EXPECT_FALSE(script_fires(60120, script(2048, ");")));
  EXPECT_FALSE(script_fires(60120, script(2049, ")")));
}

TEST(JsFile3, CaretsCountOnlyBetweenLetters) {
  const auto script = [](const std::string& end) {
    return kws({909, 750, 1004, 965, 276}) + repeat("q^", 31) + end;
  };
  // The last caret has a letter on its left in all three cases, and `end` supplies the right side.
  // With q all 31 count; with a digit or nothing only 30 do.
  EXPECT_TRUE(script_fires(60124, script("q")));
  EXPECT_FALSE(script_fires(60124, script("1")));
  EXPECT_FALSE(script_fires(60124, script("")));
}

// The length includes the line break, so a line of 101 has 100 characters before it.
std::string comment_line(i64 length) { return padded("//", length - 1) + "\n"; }

TEST(JsFile3, CodeMayStandBehindLongLineComments) {
  const auto script = [](const std::string& head) {
    return padded(head + kws({637, 234, 926, 635, 576, 1141, 664}) + filler(40, '"'), 4000);
  };
  // Without comments, at most nine bytes may stand before the code.
  EXPECT_TRUE(script_fires(20299, script(filler(9))));
  EXPECT_FALSE(script_fires(20299, script(filler(10))));
  // Five lines of 101 bytes pass, but lines one byte shorter do not count as long, and three lines
  // are not enough.
  EXPECT_TRUE(script_fires(20299, script(repeat(comment_line(101), 5))));
  EXPECT_FALSE(script_fires(20299, script(repeat(comment_line(100), 5))));
  EXPECT_FALSE(script_fires(20299, script(repeat(comment_line(101), 3))));
  // After a line of 300 bytes, the code may begin up to 299 bytes later. At 300 it is as far away
  // as the comment is long.
  EXPECT_TRUE(script_fires(20299, script(comment_line(300) + filler(299))));
  EXPECT_FALSE(script_fires(20299, script(comment_line(300) + filler(300))));
  // A declaration that is no start leaves the function its turn.
  EXPECT_TRUE(script_fires(20299, script(filler(9)).replace(3000, kw(276).size(), kw(276))));
}

TEST(JsFile3, WScriptMayAlsoComeBeforeTheReturn) {
  const auto script = [](i64 quotes) {
    // Here kw(926) comes before kw(234) instead of after it, and kw(1161) closes the list. This
    // order needs 200 quotation marks, where 40 were enough in the test above.
    return padded(kws({637, 926, 234, 635, 576, 1141, 664, 1161}) + filler(quotes, '"'), 5000);
  };
  EXPECT_TRUE(script_fires(20299, script(200)));
  EXPECT_FALSE(script_fires(20299, script(199)));
}

TEST(JsFile3, TwentyDeclarationsMustCopyTheFirstThatRepeats) {
  const auto script = [](const std::string& declarations) -> std::string {
    return sample(40000)
        .put(0, declarations)
        .put(2000, kws({576, 897, 1141, 234, 1123, 926, 1393, 1012, 750, 635, 1196, 616, 1075, 1196,
                        664}))
        .put(3000, kws({1523, 1013}))
        .put(5000, ballast({{'\'', 1026}, {'+', 1025}, {'=', 1025}}));
  };
  // The q stands at byte `at` of a declaration that is 30 bytes long in total, so a marked one
  // differs from a plain one in a single place.
  const auto marked = [](i64 at) { return padded(padded(kw(276), at) + "q", 30); };
  const std::string plain = padded(kw(276), 30);
  // The marked declaration never comes again, so the first plain one becomes the pattern and 20
  // copies follow it. With 20 plain ones only 19 copies would be left.
  EXPECT_TRUE(script_fires(20264, script(marked(19) + repeat(plain, 21))));
  EXPECT_FALSE(script_fires(20264, script(marked(19) + repeat(plain, 20))));
  // A difference at byte 20 does not matter, but one at byte 19 does, so the first 20 bytes are
  // compared. Here 19 plain copies and the marked one make 20.
  EXPECT_TRUE(script_fires(20264, script(repeat(plain, 20) + marked(20))));
  EXPECT_FALSE(script_fires(20264, script(repeat(plain, 20) + marked(19))));
  // Thirty identical declarations still fail when they are only 29 bytes apart.
  EXPECT_FALSE(script_fires(20264, script(repeat(padded(kw(276), 29), 30))));
}

TEST(JsFile3, TenFunctionsMustDeclareJustBeforeTheyReturn) {
  const auto script = [](i64 count, i64 length, i64 declared_before) -> std::string {
    // `length` is the distance from kw(637) to kw(234), and the declaration starts
    // `declared_before` bytes before kw(234).
    const std::string function =
        padded(padded(kw(637), length - declared_before) + kw(276), length) + kw(234);
    return sample(18000)
        .put(0, repeat(kws({637, 234}), 60) + repeat(function, count))
        .put(6000, repeat(kws({276}), 350) + repeat(kws({672, 763, 616}), 31) +
                       kws({926, 1141, 926, 1126}))
        .put_at_end(kws({1074, 833, 234, 635}));
  };
  EXPECT_TRUE(script_fires(20266, script(10, 100, 50)));
  EXPECT_TRUE(script_fires(20266, script(10, 300, 50)));
  EXPECT_FALSE(script_fires(20266, script(9, 100, 50)));
  // The distance from the function to its return may be 100 to 300 bytes, both included, and the
  // declaration may start at most 50 bytes before the return.
  EXPECT_FALSE(script_fires(20266, script(10, 99, 50)));
  EXPECT_FALSE(script_fires(20266, script(10, 301, 50)));
  EXPECT_FALSE(script_fires(20266, script(10, 100, 51)));
}

TEST(JsFile3, AThirdOfTheFirstColonsMustLeadToStrings) {
  const auto script = [](const std::string& members) -> std::string {
    return sample(12000)
        .put(0, members)
        .put(1100, ballast({{':', 150}, {',', 400}}) + kws({897}) +
                       repeat(kws({637, 234}) + repeat(kws({276}), 10), 16))
        .put_at_end(kw(1141));
  };
  // Nine colons, three of which lead to strings. The tenth decides between 3 and 4 of 10, and a
  // third of ten lies between those.
  const std::string plain = repeat(":q", 6) + repeat(":''", 3);
  EXPECT_TRUE(script_fires(20280, script(plain + ":%20%20%20''")));
  // Twelve bytes between the colon and the quotes are too many, where nine are accepted.
  EXPECT_FALSE(script_fires(20280, script(plain + ":%20%20%20%20''")));
  // Every colon at the head leads to a string, but there are only nine.
  EXPECT_FALSE(script_fires(20280, script(repeat(":''", 9))));
}

TEST(JsFile3, TwentyDeclarationsMustFollowAnEarlyPair) {
  const auto script = [](i64 close_pairs, i64 gap, i64 followers) -> std::string {
    // Declarations are read in pairs, so 2 * close_pairs of them keep the pairing even, and the
    // pair that is `gap` bytes apart comes next. The extra 1 completes that pair, and the
    // followers come after it.
    return sample(16400)
        .put(1, repeat(kws({276}), 2 * close_pairs) + padded(kw(276), gap) +
                    repeat(kws({276}), 1 + followers))
        .put(8200, repeat(kws({276}), 160))
        .put(12000, kws({637, 234, 1075, 637, 234, 897, 1523, 576, 1141}));
  };
  EXPECT_TRUE(script_fires(20292, script(4, 16, 20)));
  EXPECT_TRUE(script_fires(20292, script(0, 500, 20)));
  // Four close pairs make the wide one the fifth, which is still early enough; with five it is the
  // sixth.
  EXPECT_FALSE(script_fires(20292, script(5, 16, 20)));
  // The two declarations of the pair must be 16 to 500 bytes apart, and 19 followers are one too
  // few.
  EXPECT_FALSE(script_fires(20292, script(4, 15, 20)));
  EXPECT_FALSE(script_fires(20292, script(0, 501, 20)));
  EXPECT_FALSE(script_fires(20292, script(4, 16, 19)));
}

TEST(JsFile3, TwentyEvalsMustHoldADeclaration) {
  const auto script = [](i64 start) -> std::string {
    return sample(21000)
        .put(start, repeat(padded(kw(672), 20) + kw(276), 20))
        .put(1000, repeat(kws({276}), 150) + repeat(kws({637, 234, 234, 1540}), 11) + kws({672}) +
                       ballast({{'(', 800}, {')', 800}, {';', 800}, {'=', 800}, {'+', 800}}));
  };
  EXPECT_TRUE(script_fires(20284, script(1)));
  // The same twenty pairs fail when they begin at offset 0, so the keyword at the first byte is
  // lost and 19 remain.
  EXPECT_FALSE(script_fires(20284, script(0)));
}

TEST(JsFile3, EvalOrAMadeFunctionStandsShortlyBeforeTheClosingHandler) {
  const auto script = [](i64 eval_at, const std::string& tail, i64 conditions) -> std::string {
    return sample(20000)
        .put(0, kw(276) + repeat(":''", 30))
        .put(1024, ballast({{':', 1000}, {'"', 2000}, {'+', 100}, {'=', 100}}) +
                       repeat(padded(kw(384), 3) + "(", conditions))
        .put(eval_at, kw(672))
        .put(19800, tail + kws({384}))
        .put(19950, kw(1141));
  };
  // The closing keyword stands at 19950. From 17903 the distance is 2047 bytes and the rule fires;
  // from 17902 it is 2048 and it does not.
  EXPECT_TRUE(script_fires(20296, script(17903, "", 5)));
  EXPECT_FALSE(script_fires(20296, script(17902, "", 5)));
  // kw(897) at 19800 takes the place of the nearer kw(672), so the distance that failed above no
  // longer matters.
  EXPECT_TRUE(script_fires(20296, script(17902, kws({897}), 1)));
  // At least one condition must be present, and six are too many.
  EXPECT_FALSE(script_fires(20296, script(17903, "", 0)));
  EXPECT_FALSE(script_fires(20296, script(17903, "", 6)));
}

// Puts the caret after the first character, so a plain search for the word cannot find it. An
// empty keyword would make insert throw.
std::string with_caret(keyword_id id) { return kw(id).insert(1, "^") + ";"; }

TEST(JsFile3, AShellCommandIsReadWithoutItsCaretsUpToTheVerb) {
  const auto script = [](const std::string& before_verb, const std::string& after_verb) {
    return kws({276, 909, 1012, 750, 1004}) + "-" + with_caret(1621) + with_caret(456) +
           with_caret(399) + kws({1090, 428, 481}) + before_verb + kws({357}) + after_verb;
  };
  // kw(171) counts even after 1800 bytes of filler, as long as it comes before kw(357). Behind
  // that verb it is not read.
  EXPECT_TRUE(script_fires(20308, script(filler(1800) + kw(171), "")));
  EXPECT_FALSE(script_fires(20308, script("", kw(171))));
}

TEST(JsFile3, ADownloadCommandIsSoughtIn501BytesAfterTheShellOrAnExecutable) {
  const auto kind = [](keyword_id opener, i64 length, i64 bytes_after) {
    const std::string words = kws({opener}) + with_caret(456) + kws({399, 1090, 428});
    // The command is length + 1 bytes long, so the last byte of kw(171) lies exactly `length`
    // bytes after the first byte of the opener.
    const std::string command = padded(words, length + 1 - kw(171).size()) + kw(171);
    return chosen({20322, 20329}, sample(3000)
                                      .put(0, repeat(kws({637, 234}), 3))
                                      .put(1000, kw(114))
                                      .put_at_end(command + filler(bytes_after)));
  };
  EXPECT_EQ(kind(965, 501, 10), ids{20322});
  // The opener alone decides the rule here: the distances are the same, and only 965 is replaced
  // by 171.
  EXPECT_EQ(kind(171, 501, 10), ids{20329});
  EXPECT_EQ(kind(965, 502, 10), ids{});
  // Ten bytes must follow the command, and nine are too few.
  EXPECT_EQ(kind(965, 501, 9), ids{});
}

TEST(JsFile3, TheLongGapMayEndAtADeclarationOrWithTheText) {
  const auto script = [](i64 last_declaration_at) -> std::string {
    return sample(8000)
        .put(0, kws({276, 849, 1523, 576, 1141, 637, 234, 897, 1651, 234, 234}))
        .put(last_declaration_at, kw(276));
  };
  // From 2047 to the end of the 8000 bytes is 5953, and one byte less is too short.
  EXPECT_TRUE(script_fires(20315, script(2047)));
  EXPECT_FALSE(script_fires(20315, script(2048)));
  EXPECT_FALSE(script_fires(20315, script(5952)));
  // Now the gap runs from the declaration at 0 to the one at 5953, which is the same 5953 bytes.
  EXPECT_TRUE(script_fires(20315, script(5953)));
}

TEST(JsFile3, ThirtyOfFortyCharacterCallsMustBeReturnedAtOnce) {
  const auto script = [](i64 strays, i64 start) -> std::string {
    // Strays are calls without a function and a return in front of them. They come first, so they
    // use up places among the first calls that are counted.
    return sample(20000)
        .put(start, repeat(padded(kw(1540), 60), strays) +
                        repeat(padded(kw(637) + kw(234) + kw(1540), 100), 30))
        .put(15000, repeat(kws({276}), 50) + kws({664, 1141, 672, 672}) + filler(2000, '7'))
        .put_at_end(kws({1523, 1300}));
  };
  // The thirtieth function starts at 29 * 100 = 2900, and its call follows the two keywords.
  const i64 last_call = 2900 + kw(637).size() + kw(234).size();
  EXPECT_TRUE(script_fires(20320, script(10, 100)));
  // With ten strays the first forty calls hold all thirty returned ones; an eleventh pushes one of
  // them out.
  EXPECT_FALSE(script_fires(20320, script(11, 100)));
  // The last call falls on 9999, in the first half of the 20000 bytes. One byte later it falls on
  // 10000 and is not counted.
  EXPECT_TRUE(script_fires(20320, script(0, 9999 - last_call)));
  EXPECT_FALSE(script_fires(20320, script(0, 10000 - last_call)));
}

TEST(JsFile3, TheHugeArrayOpensAndClosesOnce) {
  const auto script = [](const std::string& opening, const std::string& closing) {
    // The middle is 6000 * 7 = 42000 bytes and has no brackets, so only the opening and the
    // closing decide.
    return kw(276) + opening + repeat("q,j,k~!", 6000) + closing + kws({276, 1523, 672});
  };
  // A stray bracket after the closing "];" does no harm. A doubled bracket at either end does, and
  // so does a semicolon before the bracket.
  EXPECT_TRUE(script_fires(20327, script("[", "];]")));
  EXPECT_FALSE(script_fires(20327, script("[", "]];")));
  EXPECT_FALSE(script_fires(20327, script("[", ";]")));
  EXPECT_FALSE(script_fires(20327, script("[[", "];")));
}

TEST(JsFile3, OneSeparatorMustMakeUpMostOfThePunctuation) {
  const auto script = [](const std::string& separators) -> std::string {
    // The filling is a letter because a sign such as ~ would itself be the most common
    // punctuation.
    return sample(140000, 'q').put(0, kws({672}) + separators).put_at_end(kws({283, 846}));
  };
  EXPECT_TRUE(script_fires(20332, script(ballast({{'!', 7001}, {'#', 3000}}))));
  // 7000 is exactly one twentieth of 140000 bytes, and more than that is needed.
  EXPECT_FALSE(script_fires(20332, script(ballast({{'!', 7000}, {'#', 3000}}))));
  // Both signs are frequent enough, but neither makes up most of the punctuation.
  EXPECT_FALSE(script_fires(20332, script(ballast({{'!', 7001}, {'#', 7001}}))));
}

TEST(JsFile3, TellingWordsMayFirstOccurOnlyInTheWordList) {
  const auto script = [](const std::string& head, const std::string& more) -> std::string {
    return sample(20000)
        .put(0, head + kws({672, 1272}))
        .put(15000, "|" + kw(502))
        .put(15400, "|" + kw(733))
        .put(15800, "|" + kw(362) + more);
  };
  EXPECT_TRUE(script_fires(60160, script("", "|" + kws({1507, 1507}))));
  // Only the first occurrence matters. Here kw(1507) first follows a semicolon and only then a
  // bar, while above it follows the bar first and may come again freely.
  EXPECT_FALSE(script_fires(60160, script("", ";" + kws({1507, 1507}, "|"))));
  EXPECT_FALSE(script_fires(60160, script(kws({1507}), "")));
}

}  // namespace
