/*
 * Builds synthetic scripts and pages byte by byte and checks whether one numbered rule reports
 * them. In most tests a lambda makes the input from one or two parameters, so that a passing and a
 * failing text differ in a single offset, length or count. The keyword words come from the `kw`
 * and `kws` helpers by number, and `put` lays pieces at fixed offsets of a sized sample. Moving a
 * piece by one byte can therefore flip an expectation. The numbers in the expectations are the
 * limits of the rules, and have to change together with them.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

std::string times(keyword_id id, i64 count) { return repeat(kws({id}), count); }
// The length is that of the contents, so the literal takes two bytes more: `string_of(350)` puts
// 352 bytes into the text. Offsets around such a string must allow for the opening quote.
std::string string_of(i64 length, char byte = FILLER) { return '"' + filler(length, byte) + '"'; }

// The two words are joined with an empty separator and closed by a semicolon, so a test can work
// out where the second word begins from the size of the first.
std::string new_function() { return kws({1525, 1651}, "") + ";"; }

// ---- Byte patterns

TEST(GeneralFile4, PatternsCountOnlyInsideTheirWindows) {
  // Each parameter moves one piece over the edge of its window while the other two stay at passing
  // values. The array at 1023 counts and at 1024 does not, the plus sign counts from 3500 on, and
  // the calls count from 4976 on.
  const auto text = [](i64 last_array, i64 first_plus, i64 first_call) {
    return sample(6000)
        .put(0, repeat("=['~'].", 10) + repeat("['~'].", 25) + repeat("[]", 40))
        .put(last_array, "= [")
        .put(1100, times(276, 100) + times(1525, 3) + filler(20, '+'))
        .put(4000 - kw(1525).size(), new_function())
        .put(first_plus, "+")
        .put(4485, filler(15, '+'))
        .put(first_call, repeat("](", 6));
  };
  EXPECT_TRUE(script_fires(60199, text(1023, 3500, 4976)));
  EXPECT_FALSE(script_fires(60199, text(1024, 3500, 4976)));
  EXPECT_FALSE(script_fires(60199, text(1023, 3499, 4976)));
  EXPECT_FALSE(script_fires(60199, text(1023, 3500, 4975)));
}

TEST(GeneralFile4, LateSumsMustBeginBeforeTheLastTwoBytes) {
  // Both endings hold the same three bytes, so counts and length stay equal and just the place of
  // the sum changes. In `)+;` it begins three bytes before the end, at 14997, and in `;)+` two
  // bytes before it, at 14998, which is too late.
  const auto text = [](const std::string& end) {
    return sample(15000)
        .put(0, repeat("= ['~'];", 11) + new_function() + times(276, 20))
        .put(3000, repeat(",''", 900) + repeat("[())+(())](", 120))
        .put(14000, repeat("].", 11) + repeat("](", 3) + repeat(") +", 10))
        .put_at_end(end);
  };
  EXPECT_TRUE(script_fires(60204, text(")+;")));
  EXPECT_FALSE(script_fires(60204, text(";)+")));
}

TEST(GeneralFile4, CallsThroughAStringTable) {
  // The lookups `[1]` are the one thing that varies. Padding to 600 bytes keeps the length equal,
  // so the step from 20 to 21 cannot be owed to a longer text.
  const auto text = [](i64 lookups) {
    return padded(kws({926, 1012, 763, 45, 704, 1469, 238}) + repeat("'~' ,", 11) + "%~%~" +
                      repeat("[1]", lookups) + repeat("](", 6),
                  600);
  };
  EXPECT_TRUE(script_fires(60229, text(21)));
  EXPECT_FALSE(script_fires(60229, text(20)));
}

TEST(GeneralFile4, OneBlankSpoilsTheStretchAfterTheConstructor) {
  // The blank is put last, over whatever stood there. With the word at offset 1000 the stretch
  // runs from 2024 to 3047, which is 1024 bytes beginning 1024 after that word. The four checks
  // put the blank on its first and last byte and just outside either end.
  const auto text = [](i64 blank) {
    return sample(18000, 'k')
        .put(0, kw(4))
        .put(400, kws({276, 446}) + times(1523, 4) + times(939, 3))
        .put(1000, kw(897))
        .put(4000, filler(1200) + filler(1800, '7'))
        .put(8000, kw(897))
        .put(17000, kw(1141))
        .put(blank, " ");
  };
  EXPECT_TRUE(script_fires(20355, text(2023)));
  EXPECT_FALSE(script_fires(20355, text(2024)));
  EXPECT_FALSE(script_fires(20355, text(3047)));
  EXPECT_TRUE(script_fires(20355, text(3048)));
}

TEST(GeneralFile4, AQuotedLetterAStandsBetweenSelectorAndClick) {
  // The failing page also holds the quoted letter, but behind the last keyword. It shows that the
  // order of the three pieces matters and not merely the presence of the letter.
  const auto page = [](const std::string& between, const std::string& after) {
    const std::string body =
        kws({1114, 167, 1007}) + kws({659, 496, 1423}, "") + between + kw(1360) + after;
    return "<html><p id=x>" + script(padded(body, 1100)) + script("k;");
  };
  EXPECT_TRUE(page_fires(60233, page("(\"a\")", "")));
  EXPECT_FALSE(page_fires(60233, page("(\"b\")", "(\"a\")")));
}

// ---- Quoted strings

TEST(GeneralFile4, AStringOfTheWrongLengthIsPassedOver) {
  // The string of 9000 bytes stands first in both texts. It neither satisfies the rule, since the
  // second text fails, nor ends the search, since the first text fires on the string of 7001 bytes
  // behind it.
  const auto text = [](i64 length) {
    return padded(kw(234) + " " + new_function() + kws({664, 849, 763, 234, 1651, 1651}) +
                      repeat("()+'',", 2) + repeat("(),'',", 4) + string_of(9000) + ";" +
                      string_of(length),
                  20000);
  };
  EXPECT_TRUE(script_fires(60202, text(7001)));
  EXPECT_FALSE(script_fires(60202, text(7000)));
}

TEST(GeneralFile4, AStringArgumentAtTheVeryStartDoesNotCount) {
  const std::string call = "(\";" + repeat("\\\"", 31) + filler(9500) + ";\"));" + new_function() +
                           kws({672, 283, 846, 276, 234});
  EXPECT_TRUE(script_fires(60205, padded("k" + call, 10000)));
  // Without the leading `k` the opening parenthesis is the very first byte. Both texts are padded
  // to 10000 bytes, so the shift by one byte is what makes the difference.
  EXPECT_FALSE(script_fires(60205, padded(call, 10000)));
}

TEST(GeneralFile4, AQuarterOfTheEarlyStringsIsSymbols) {
  // The contents stay at 200 bytes and only the mix changes, with 52 symbols against 51. The many
  // empty strings further on add literals without adding any contents.
  const auto text = [](i64 symbols) {
    return sample(10000)
        .put(0, '"' + filler(symbols) + filler(200 - symbols, 'k') + '"')
        .put(2000, repeat("='';", 200) + kws({325, 926, 1012, 1126, 1289, 605, 1525}))
        .put(4000, kw(839) + filler(26, '+') + repeat(kws({234, 1651}), 5))
        .put_at_end(times(276, 16));
  };
  EXPECT_TRUE(script_fires(60208, text(52)));
  EXPECT_FALSE(script_fires(60208, text(51)));
}

TEST(GeneralFile4, ALongStringBeginsBeforeTheMiddle) {
  // The opening quote is put one byte earlier, so `contents` is the offset of the first byte
  // inside the string. Contents that begin from 400 to 1639 count, while 399 and 1640 lie just
  // outside. The length is tested separately, with 350 as one byte too few.
  const auto text = [](i64 contents, i64 length) {
    return sample(4000)
        .put(0, kws({926, 1289, 1126, 909, 939, 1012, 1525}) + repeat(kws({1651, 234}), 3) + "](")
        .put(contents - 1, string_of(length))
        .put_at_end(times(276, 6));
  };
  EXPECT_TRUE(script_fires(60211, text(400, 351)));
  EXPECT_FALSE(script_fires(60211, text(400, 350)));
  EXPECT_FALSE(script_fires(60211, text(399, 351)));
  EXPECT_TRUE(script_fires(60211, text(1639, 351)));
  EXPECT_FALSE(script_fires(60211, text(1640, 351)));
}

TEST(GeneralFile4, TheLoadedTextKeepsItsOldLengthAfterPreprocessing) {
  // Four bytes of the comment are its delimiters, so the whole text is 10000 plus `comment` bytes
  // long. The string of 9050 exceeds nine tenths of 10055, which is 9049.5, but not of 10056,
  // which is 9050.4. Measured against the 10000 bytes that are left without the comment, both
  // texts would fire.
  const auto text = [](i64 comment) {
    const std::string head = kws({926, 1651, 672, 1007}) + times(276, 10) + repeat("](", 3) +
                             repeat("='';:'';", 6) + string_of(9050);
    return padded(head, 10000) + "/*" + filler(comment - 4) + "*/";
  };
  EXPECT_TRUE(script_fires(60196, text(55)));
  EXPECT_FALSE(script_fires(60196, text(56)));
}

TEST(GeneralFile4, ABase64StringFillsItsDeclaration) {
  // The declaration runs from offset 60 to the next one at 3060, which is 3000 bytes.
  // `other_bytes` is the part of it outside the string contents, so 50 leaves 2950 digits and 51
  // leaves 2949.
  const auto text = [](i64 other_bytes) {
    const i64 digits = 3000 - other_bytes;
    return sample(4000)
        .put(0, kws({306, 1274, 946, 637}))
        .put(60, kw(276))
        .put(70, '"' + filler(400, '7') + "+/" + filler(digits - 402, 'k') + '"')
        .put(3060, kws({276, 763, 1013, 1007, 1508, 1523, 234}));
  };
  EXPECT_TRUE(script_fires(20364, text(50)));
  EXPECT_FALSE(script_fires(20364, text(51)));
}

// ---- Names and codes

TEST(GeneralFile4, EveryEvalIsGivenTheSameName) {
  // Padding each call to 40 bytes spaces them evenly, whatever the length of the name. The test of
  // two calls close together leaves this helper out for its first call for that reason.
  const auto call = [](const std::string& name) { return padded(kw(672) + "(" + name + ")", 40); };
  const auto text = [](const std::string& calls) {
    return padded(kws({283, 846, 1651, 234}) + calls, 9000);
  };
  const std::string same = call("kq");
  EXPECT_TRUE(script_fires(20359, text(repeat(same, 12))));
  // The different name is the eleventh of twelve here and spoils the result. In the next check it
  // is the twelfth of thirteen and no longer matters.
  EXPECT_FALSE(script_fires(20359, text(repeat(same, 10) + call("kk") + same)));
  EXPECT_TRUE(script_fires(20359, text(repeat(same, 11) + call("kk") + same)));
  // The name is sought three times, and one of a single byte is none.
  EXPECT_TRUE(script_fires(20359, text(call("k") + call("") + repeat(same, 12))));
  // Three names of one byte use up all three attempts, so the twelve good calls behind them are
  // not reached.
  EXPECT_FALSE(script_fires(20359, text(repeat(call("k"), 3) + repeat(same, 12))));
  // Of two that are close together, the second counts.
  EXPECT_TRUE(script_fires(20359, text(repeat(kw(672) + "(kk);" + same, 12))));
}

TEST(GeneralFile4, CharacterCodesAreDecodedUntilOneIsNotPrintable) {
  // `std::to_string` takes the character as an integer, so `k` becomes `107,` and not the letter
  // itself.
  const auto codes = [](const std::string& plain) {
    std::string list;
    for (const char byte : plain) list += std::to_string(byte) + ",";
    return list;
  };
  // The word that comes after `middle` is what a stopped decoder misses. 32 and 126 are the
  // outermost printable codes and let it through, while 31 or 127 ends the decoding before that
  // word is complete.
  const auto text = [&](const std::string& middle) {
    return kw(672) + "(" + kw(763) + "(" + codes(kws({672, 1651}, "")) + middle + codes(kw(276)) +
           repeat("107,", 17000);
  };
  EXPECT_TRUE(script_fires(60221, text("32,126,")));
  EXPECT_FALSE(script_fires(60221, text("31,")));
  EXPECT_FALSE(script_fires(60221, text("127,")));
  // A number with a leading zero, with one digit or with four digits does not end the decoding, so
  // the word behind these three is still found.
  EXPECT_TRUE(script_fires(60221, text("07,7,1270,")));
  // Only 32 bytes are kept.
  const i64 room = 32 - std::ssize(kws({672, 1651, 276}, ""));
  EXPECT_TRUE(script_fires(60221, text(repeat("59,", room))));
  EXPECT_FALSE(script_fires(60221, text(repeat("59,", room + 1))));
}

// ---- Declarations

TEST(GeneralFile4, TheFirstLongDeclarationDecides) {
  // `gap` is the length of the declaration at 1000, and `symbols` is how much of it is not plain
  // filling. The optional decoder words raise the limit, so that 37 symbols pass with them and
  // fail without.
  const auto text = [](i64 gap, i64 symbols, const std::string& decoder = "") {
    return sample(18000, '7')
        .put(0, kws({4, 616, 92}) + times(637, 10) + kws({1300, 1141, 590, 590, 763}) + decoder)
        .put(500, times(276, 40))
        .put(1000, kw(276) + filler(symbols))
        .put(1000 + gap, kw(276))
        .put(9000, kw(276));
  };
  EXPECT_TRUE(script_fires(20360, text(3001, 36)));
  EXPECT_FALSE(script_fires(20360, text(3001, 37)));
  EXPECT_TRUE(script_fires(20360, text(3001, 37, kws({660, 943, 672}))));
  // A declaration of exactly 3000 bytes does not fire, even without symbols, and the search does
  // not go on to the next one either. At 2999 it is passed over, and the plain declaration from
  // 3999 to 9000 decides, in spite of the 99 symbols in the first.
  EXPECT_FALSE(script_fires(20360, text(3000, 0)));
  EXPECT_TRUE(script_fires(20360, text(2999, 99)));
}

TEST(GeneralFile4, AHexStringIsClosedJustBeforeTheNextDeclaration) {
  const auto text = [](const std::string& end) {
    return sample(2000)
        .put(100, kw(276))
        .put(200, kw(276) + "k='" + filler(500, 'c') + end + kw(276))
        .put(900, kws({1508, 1013, 283, 763, 664, 1007}))
        .put(1020, kw(672))
        .put(1200, kw(1651));
  };
  // The quote may be the ninth byte before the next declaration but not the tenth. In the third
  // text the quote is near enough, but the `k` before it is not a hex digit, and the fourth text
  // has no closing quote at all.
  EXPECT_TRUE(script_fires(20385, text("'" + filler(8))));
  EXPECT_FALSE(script_fires(20385, text("'" + filler(9))));
  EXPECT_FALSE(script_fires(20385, text("k';")));
  EXPECT_FALSE(script_fires(20385, text("")));
}

TEST(GeneralFile4, EachOfTheFirstDeclarationsFollowsASemicolon) {
  const auto page = [](const std::string& declarations) {
    const std::string body =
        sample(9000).put(0, declarations + "=;=;=;").put_at_end(kws({637, 234, 897}));
    return "<html><body><p>" + script(body);
  };
  const std::string closed = kw(276) + "k=1;";
  // The comma matters for the declaration that follows this one, since that one then has no
  // semicolon before it. With 19 closed ones in front, the offender is the 21st declaration and
  // counts. With 20 it is the 22nd and does not.
  const std::string open = kw(276) + "k=1,";
  EXPECT_TRUE(page_fires(20398, page(open)));
  // A page without any declaration must not pass merely because none of them breaks the rule.
  EXPECT_FALSE(page_fires(20398, page("")));
  EXPECT_FALSE(page_fires(20398, page(repeat(closed, 19) + open + closed)));
  EXPECT_TRUE(page_fires(20398, page(repeat(closed, 20) + open + closed)));
  EXPECT_FALSE(page_fires(20398, page(filler(9) + padded(closed, 1023) + ";" + closed)));
}

TEST(GeneralFile4, AtMostFourDeclarationsAreOutOfStep) {
  // The short declarations are 39 bytes long and the regular ones 40, so being off by a single
  // byte already counts as out of step.
  const auto text = [](i64 short_ones) {
    const std::string declaration = kw(276) + "k=[k,k];";
    return sample(5000, 'k')
        .put(0, repeat(padded(declaration, 39, 'k'), short_ones) +
                    repeat(padded(declaration, 40, 'k'), 25))
        .put_at_end(kws({1161, 926}) + "{}");
  };
  EXPECT_TRUE(script_fires(20400, text(4)));
  EXPECT_FALSE(script_fires(20400, text(5)));
}

TEST(GeneralFile4, AnEvalFollowsTheLoopOfALookupDecoder) {
  const auto text = [](i64 distance, const std::string& among_letters) {
    return sample(7000, 'k')
        .put(0, kws({1706, 268, 1508, 1523, 234, 234, 763, 763, 763}))
        .put(600, kw(672))
        .put(3000, among_letters)
        .put(5000, kws({637, 268, 1508, 268, 1508, 268, 763, 763, 234, 637, 1007, 1013, 1508}))
        .put(5200, kw(234))
        .put(5200 + distance - 1, ";" + kws({672}));
  };
  EXPECT_TRUE(script_fires(20394, text(19, "")));
  EXPECT_FALSE(script_fires(20394, text(20, "")));
  EXPECT_FALSE(script_fires(20394, text(19, kw(276))));
  EXPECT_FALSE(script_fires(20394, text(19, filler(1000))));
}

// ---- A script that ends in one long `if`

// The `if` is at offset 1000.
sample script_with_condition(i64 brace) {
  return sample(9000, 'k')
      .put(0, kws({926, 1651}))
      .put(1000, kw(1161))
      .put(1000 + brace, "{")
      .put(8991, "}");
}

TEST(GeneralFile4, TheConditionOrTheBodyOfTheIfIsBulky) {
  // Each pair of checks takes a different way to fire. The first needs the opening brace 1024
  // bytes behind the `if`, and the second needs the parentheses to begin 31 bytes behind it. The
  // third has a second `if` 700 bytes after the brace at 1201, and the fourth depends on the
  // filling after the word in the body.
  EXPECT_TRUE(script_fires(20380, script_with_condition(1024)));
  EXPECT_FALSE(script_fires(20380, script_with_condition(1023)));
  EXPECT_TRUE(script_fires(20380, script_with_condition(150).put(1031, ")k)")));
  EXPECT_FALSE(script_fires(20380, script_with_condition(150).put(1030, ")k)")));
  EXPECT_TRUE(script_fires(20380, script_with_condition(201).put(1901, kw(1161))));
  EXPECT_FALSE(script_fires(20380, script_with_condition(201).put(1900, kw(1161))));
  const std::string self = ";" + kw(103);
  EXPECT_TRUE(script_fires(20380, script_with_condition(99).put(1200, self + filler(97))));
  EXPECT_FALSE(script_fires(20380, script_with_condition(99).put(1200, self + filler(98))));
}

TEST(GeneralFile4, AnEarlierClosingBraceNeedsAFunctionAtTheIf) {
  // The two bytes overwrite the old closing brace at 8991, so the last brace is now at 8990. One
  // byte is enough to make the extra keyword necessary.
  sample text = script_with_condition(1024).put(8990, "}k");
  EXPECT_FALSE(script_fires(20380, text));
  EXPECT_TRUE(script_fires(20380, text.put(1100, kw(1651))));
}

// ---- Script and link elements

TEST(GeneralFile4, TheFirstShortScriptThatNamesTheWindowIsHexEscaped) {
  const std::string write = kw(306) + "[" + kws({1238, 45, 1623, 1449, 1623});
  // The backslash is doubled, so the script holds the four characters of each escape as text, 240
  // bytes in all.
  const std::string escaped = script(write + repeat("\\x6b", 60));
  const std::string before = "<html><body>" + repeat("<p>", 10);
  const std::string external = script_from("k");
  EXPECT_TRUE(page_fires(20368, before + repeat(external, 14) + escaped));
  EXPECT_FALSE(page_fires(20368, before + repeat(external, 15) + escaped));
  // At 200 bytes the plain script is the one that gets judged, and it has no escapes. At 199 it is
  // passed over and the escaped script behind it decides.
  EXPECT_FALSE(page_fires(20368, before + script(padded(write, 200)) + escaped));
  EXPECT_TRUE(page_fires(20368, before + script(padded(write, 199)) + escaped));
}

TEST(GeneralFile4, AQuarterOfAPhpLinkFollowsItsMarker) {
  // The link is 80 bytes long for any `tail`, and its marker begins `tail` bytes before the end.
  // With 21 bytes that part is over a quarter of the link, while 20 is exactly a quarter and not
  // enough.
  const auto page = [](i64 tail, i64 scripts_before) {
    const std::string link =
        padded("http://a.invalid/k.php?", 80 - tail, 'k') + padded(kw(1035), tail, 'k');
    return "<html>" + script(padded(kws({1238, 45, 1623, 363, 1327}), 180) + kw(1255)) +
           repeat(script("k;"), scripts_before) + script_from(link);
  };
  EXPECT_TRUE(page_fires(20379, page(21, 3)));
  EXPECT_FALSE(page_fires(20379, page(20, 3)));
  // End tags count towards the ten nodes.
  EXPECT_FALSE(page_fires(20379, page(21, 4)));
}

TEST(GeneralFile4, AStoreLinkStandsJustBeforeTheLibraryAndItsCompanion) {
  const std::string link = "<link rel=\"" + kws({1272, 504}, "-") + "\" href=\"" +
                           kws({1449, 1272, 567, 504}, "/") + "\"";
  const std::string library = script_from(kws({1114, 124}, ""));
  const std::string companion = script_from(kws({1114, 1011, 1657}, ""));
  const std::string other = script_from("k");
  const auto page = [](const std::string& head) {
    const std::string body = kws({911, 306, 54, 114, 815, 1140, 1272, 504, 269}) +
                             kws({1300, 1140, 1565, 1300, 1140, 1565, 1300, 637}) +
                             kws({17, 1651, 693, 873, 1651, 1565}) + times(17, 3);
    return "<html>" + head + script(padded(body, 4200)) + repeat(script("k;"), 3);
  };
  // One foreign script between the library and its companion is tolerated, but two are not. The
  // remaining checks break one thing each: the plain end of the link tag, the order of link and
  // library, and their closeness.
  EXPECT_TRUE(page_fires(20397, page(link + ">" + library + other + companion)));
  EXPECT_FALSE(page_fires(20397, page(link + ">" + library + other + other + companion)));
  EXPECT_FALSE(page_fires(20397, page(link + "/>" + library + companion)));
  EXPECT_FALSE(page_fires(20397, page(library + link + ">" + companion)));
  EXPECT_FALSE(page_fires(20397, page(link + ">" + filler(200) + library + companion)));
}

// ---- Choices made at run time

TEST(GeneralFile4, ATextRichInQuotesIsJudgedByTheFirstArrayProfileAlone) {
  // The same text is put to both rules. With the marker word 60222 stays silent even where 60219
  // fails, at 600 strings, so a failed first choice does not fall back on the second. Without the
  // marker 60222 accepts those 600.
  const auto text = [](i64 strings, const std::string& marker) {
    return padded(kws({926, 1651, 384}) + marker + repeat("](", 8) + repeat("=['']+[k][k]+", 70) +
                      repeat(",''", strings) + filler(1250, ','),
                  10000);
  };
  const std::string activex = kws({325});
  EXPECT_TRUE(script_fires(60219, text(950, activex)));
  EXPECT_FALSE(script_fires(60222, text(950, activex)));
  EXPECT_FALSE(script_fires(60219, text(600, activex)));
  EXPECT_FALSE(script_fires(60222, text(600, activex)));
  EXPECT_TRUE(script_fires(60222, text(600, "")));
}

TEST(GeneralFile4, ALongerTextNeedsMoreAssignedLiterals) {
  const auto text = [](i64 length, i64 literals) {
    return sample(length)
        .put(0, kws({1289, 605, 909}) + times(637, 5) + kws({234}) + times(384, 11) + "](" +
                    repeat("='';", 51) + repeat("=12345.6;", literals) + repeat(")===k;", 70))
        .put_at_end(times(276, 90));
  };
  // One byte more than 8192 raises the number of literals needed, so that 40 are no longer enough
  // where 11 were before.
  EXPECT_TRUE(script_fires(60248, text(8192, 11)));
  EXPECT_FALSE(script_fires(60248, text(8193, 40)));
  EXPECT_TRUE(script_fires(60248, text(8193, 41)));
}

}  // namespace
