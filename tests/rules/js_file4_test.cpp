/*
 * Pins down the limits of numbered script rules by building synthetic texts and checking which
 * rules fire on them. A text is assembled from numbered keywords, punctuation and filler, often at
 * exact offsets, and goes to script_fires for a yes or no on one rule, or to chosen for the ids
 * that match out of a list. Typically a lambda holds the scaffolding a rule needs and takes as
 * parameters just the quantities under test, so neighbouring calls sit on either side of one
 * limit. The scaffolding matters: if a keyword, length or offset in it changes, a negative case
 * can still pass, but for the wrong reason. The tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/rule_cases.h"

namespace {

using byte_counts = std::vector<std::pair<char, i64>>;

// Keywords, kept apart by a byte that no block here counts on its own.
std::string words(std::initializer_list<keyword_id> keywords) { return kws(keywords, "~"); }

// The text, with runs appended that bring each of the bytes up to its count.
std::string topped_up(std::string text, const byte_counts& counts) {
  for (const auto& [byte, count] : counts) {
    // Bytes already in the text, keywords included, are subtracted first, so a count is a total
    // and must not be below what the text holds. The FILLER after each run separates it from the
    // next. It also means that FILLER, if listed, belongs last and ends one above its count, since
    // one more is appended after the run.
    text += filler(count - std::ranges::count(text, byte), byte) + FILLER;
  }
  return text;
}

TEST(JsFile4, ListedWordsMustFirstOccurAfterABar) {
  const auto packed = [](const std::string& more) {
    return padded(kws({672, 941, 1329, 1269, 410}, "|") + more, 20000);
  };
  EXPECT_TRUE(script_fires(60162, packed("")));
  // The second 307 follows a ~ here and the rule still fires. The next case turns this round: the
  // first 307 follows a ~ and the second a bar, and the rule stays silent, so a later bar cannot
  // make up for the first occurrence.
  EXPECT_TRUE(script_fires(60162, packed(words({307, 307}))));
  EXPECT_FALSE(script_fires(60162, packed("~" + kws({307, 307}, "|"))));
  // Nothing stands before the first byte, so a listed word there has no bar.
  const std::string opening = kws({410, 672, 941, 1329, 1269, 410}, "|");
  EXPECT_TRUE(script_fires(60162, padded("|" + opening, 20000)));
  EXPECT_FALSE(script_fires(60162, padded(opening, 20000)));
}

TEST(JsFile4, ATestedNameStandsShortlyBeforeNewFunction) {
  const auto script = [](const std::string& name, i64 named_at, i64 earlier) -> std::string {
    return sample(8000)
        .put(0, kw(276) + "q='';" + words({92, 103}) + repeat(words({897}), earlier))
        .put(3000, kw(1161) + name + ")")
        .put(named_at, name)
        .put(5000, kw(897));
  };
  // The name stands 300 bytes before the 897 at offset 5000, the farthest that still fires; at
  // 4699 it is one byte too far. A fifth early 897 also silences the rule. The last two cases
  // bound the name's length: two letters are too few and sixteen too many.
  EXPECT_TRUE(script_fires(20344, script("qzq", 4700, 4)));
  EXPECT_FALSE(script_fires(20344, script("qzq", 4699, 4)));
  EXPECT_FALSE(script_fires(20344, script("qzq", 4700, 5)));
  EXPECT_FALSE(script_fires(20344, script("qz", 4700, 4)));
  EXPECT_FALSE(script_fires(20344, script(filler(16, 'q'), 4700, 4)));
}

TEST(JsFile4, MostDeclarationsCallTheRememberedMethod) {
  const auto script = [](const std::string& method, i64 calls, const std::string& other) {
    const std::string call = kw(276) + "q=z[1]." + method + "();";
    // Each further letter in the method name adds at most 42 bytes to the calls, one per call,
    // while the padded length grows by 80, so a longer name does not use up the padding.
    return padded(words({926}) + repeat(call, 31 + calls) + repeat(kw(276) + other, 30) +
                      words({114, 1140, 1074}) + "[",
                  3000 + 80 * std::ssize(method)) +
           kw(1161);
  };
  // With 11 the method is called 42 times beside 30 other declarations; with 10 it is called 41
  // times and falls short.
  EXPECT_TRUE(script_fires(20345, script("qzqz", 11, "q=z[1].zzzz();")));
  EXPECT_FALSE(script_fires(20345, script("qzqz", 10, "q=z[1].zzzz();")));
  // With 41 sure calls, the result hangs on whether the 30 other declarations count as calls of
  // the method. The name as the assigned variable does not count, nor does a call with parentheses
  // inside its own, but a call whose result is called again does.
  EXPECT_FALSE(script_fires(20345, script("qzqz", 10, "qzqz=z[1].z();")));
  EXPECT_FALSE(script_fires(20345, script("qzqz", 10, "q=z[1].qzqz(());")));
  EXPECT_TRUE(script_fires(20345, script("qzqz", 10, "q=z[1].qzqz()();")));
  EXPECT_FALSE(script_fires(20345, script("qzq", 11, "q=z[1].zzzz();")));
}

TEST(JsFile4, ColonsOfCaseLabelsChooseTheId) {
  const auto script = [](i64 early_colons, i64 late_colons) {
    return padded(filler(early_colons, ':') + words({1523, 1013, 114, 1140, 1074, 114, 1289}) +
                      repeat(words({637, 234, 276, 276, 276}), 5) + words({897, 1013}) +
                      filler(260, '\'') + filler(late_colons, ':'),
                  5000);
  };
  EXPECT_EQ(chosen({20346, 20347}, script(0, 3)), ids{20346});
  // One early and three late colons choose 20347, while four late ones in the next case choose
  // nothing. Both texts gain the same four colons, so their position decides and not their number.
  EXPECT_EQ(chosen({20346, 20347}, script(1, 3)), ids{20347});
  EXPECT_EQ(chosen({20346, 20347}, script(0, 4)), ids{});
}

TEST(JsFile4, MoreThanFortyDeclarationsRepeatTheFirst) {
  const auto script = [](i64 misses) {
    const auto declaration = [](const std::string& name) {
      return padded(kw(276) + name + "=;", 100);
    };
    return padded(repeat(declaration("q"), 2) + repeat(declaration("z"), misses) +
                      repeat(declaration("q"), 308 - misses) + words({234, 897, 1523}),
                  33000);
  };
  // There are 310 declarations in both cases. With 59 misses, the first hundred hold 2 + 39 = 41
  // that carry the first name; with 60 misses they hold 40. The matches after that number over two
  // hundred either way and do not rescue the second case.
  EXPECT_TRUE(script_fires(20349, script(59)));
  EXPECT_FALSE(script_fires(20349, script(60)));
}

TEST(JsFile4, TenEvalsOpenAlike) {
  const auto script = [](const std::string& opening, i64 alike) {
    return padded(words({283, 846, 637}) + repeat(padded(kw(672) + opening + "\"\")", 50), alike) +
                      repeat(padded(kw(672) + "(zz\"\")", 50), 5),
                  9000);
  };
  EXPECT_TRUE(script_fires(20352, script("(qz", 10)));
  EXPECT_FALSE(script_fires(20352, script("(qz", 9)));
  // Ten calls are enough only if they share the longer opening; a single letter after the
  // parenthesis does not do, however often it recurs here.
  EXPECT_FALSE(script_fires(20352, script("(q", 10)));
}

TEST(JsFile4, ACommandIsReadWithoutItsCarets) {
  const auto script = [](std::initializer_list<keyword_id> command, i64 carets) {
    std::string masked;
    for (const char byte : words(command)) {
      masked += byte;
      // The counter drops with every byte, so a caret follows each of the first bytes until it
      // runs out, and the rest of the command stays plain.
      if (carets-- > 0) masked += '^';
    }
    return padded(words({637, 276, 1004, 965}) + masked + kw(357), 2500);
  };
  EXPECT_TRUE(script_fires(20353, script({171, 1621, 456, 399, 1353, 481, 1559, 1279, 171}, 40)));
  EXPECT_FALSE(script_fires(20353, script({171, 1621, 456, 399, 1353, 481, 1559, 1279, 171}, 5)));
  // Swapping 399 and 456 keeps the same words and the same number of carets, so this case shows
  // that the order of the command's words matters.
  EXPECT_FALSE(script_fires(20353, script({171, 1621, 399, 456, 1353, 481, 1559, 1279, 171}, 40)));
}

TEST(JsFile4, TheFirstBranchWithABracketDecidesOnTheLongList) {
  const auto script = [](i64 bracket, i64 end, const std::string& early = "") -> std::string {
    return sample(9000)
        .put(0, words({276, 276, 276, 637, 234}) + filler(100, '+'))
        .put(3000, words({1161, 909}) + early)
        .put(4000, kw(833))
        .put(bracket, "[]")
        .put(4600, "q" + kw(276))
        .put(end, kw(1300));
  };
  // Two distances are at their limits here: the bracket lies 499 bytes after the 833 at offset
  // 4000, and the 1300 lies 900 bytes after the bracket. The second case shortens the latter to
  // 899. The third keeps it at 900 but moves the bracket to 500, so only the first distance can
  // fail.
  EXPECT_TRUE(script_fires(20357, script(4499, 5399)));
  EXPECT_FALSE(script_fires(20357, script(4499, 5398)));
  EXPECT_FALSE(script_fires(20357, script(4500, 5400)));
  // An early 1140 with no bracket near it is passed over and the later branch still decides. Once
  // it has a bracket of its own, as in the next case, it settles the result, although the later
  // branch is unchanged.
  EXPECT_TRUE(script_fires(20357, script(4499, 5399, kw(1140))));
  EXPECT_FALSE(script_fires(20357, script(4499, 5399, kw(1140) + "[]" + kw(276))));
}

TEST(JsFile4, CallsAfterReturnsMayFollowClosingBraces) {
  const auto script = [](const std::string& last) {
    // The 45 fixed calls fall just short on their own, so the one built from last tips the result.
    return padded(repeat(padded(kw(234) + ";}}.qzqz(", 40), 45) + padded(kw(234) + last, 40) +
                      repeat(words({234}), 204) + repeat(words({276, 637, 103}), 250) + kw(897),
                  40000);
  };
  for (const char* call : {" q; } }.qzqz(", ";}.qzq(", ";qzqz("}) {
    EXPECT_TRUE(script_fires(20358, script(call))) << call;
  }
  // These are near misses of the accepted forms. A three-letter name passes after one brace but
  // not after two, and a blank before the parenthesis, a third brace or a missing semicolon each
  // spoil the match.
  for (const char* other : {";};qzqz(", ";}}.qzq(", ";}}.qzqz (", ";}}}qzqz(", " qzqz("}) {
    EXPECT_FALSE(script_fires(20358, script(other))) << other;
  }
}

TEST(JsFile4, DecodingFollowsNewFunction) {
  const auto script = [](const std::string& body) {
    return padded(words({637, 1523, 1074, 576, 1141, 943, 140, 943}) + body, 4000);
  };
  const auto decoder = [](i64 length) { return padded(words({897, 606}), length) + words({1141}); };
  const std::string parser = words({897, 664, 1141});
  const std::string idle = words({897, 1141});
  EXPECT_TRUE(script_fires(20374, script(decoder(100))));
  EXPECT_FALSE(script_fires(20374, script(decoder(99))));
  EXPECT_TRUE(script_fires(20374, script(repeat(parser, 3) + idle)));
  // Four 897 as in the case before, but one parser fewer. The two cases after this show that
  // parsers alone do not fire either, whether three or ten, so the idle one is needed too.
  EXPECT_FALSE(script_fires(20374, script(repeat(parser, 2) + idle + idle)));
  EXPECT_FALSE(script_fires(20374, script(repeat(parser, 3))));
  EXPECT_FALSE(script_fires(20374, script(repeat(parser, 10))));
  // The same two parsers and two idle ones failed above when packed together. Here two 234 and a
  // stretch of 2000 bytes come before the last idle one, and the rule fires.
  EXPECT_TRUE(script_fires(
      20374, script(repeat(parser, 2) + idle + padded(words({234, 234}), 2000) + idle)));
}

TEST(JsFile4, LetterDeclarationsFillTheText) {
  const auto script = [](i64 length, const std::string& inside) {
    return padded(padded(kw(276) + inside, length, 'q') + words({276, 909, 1007, 1013, 276}), 5000);
  };
  // The length counts from the first 276 to the next one. At 3977 bytes up to 396 digits, roughly
  // a tenth, may stand among the letters; one byte less fails even with no digits at all. A 1651
  // inside rules the declaration out whatever its length.
  EXPECT_TRUE(script_fires(20375, script(3977, filler(396, '7'))));
  EXPECT_FALSE(script_fires(20375, script(3977, filler(397, '7'))));
  EXPECT_FALSE(script_fires(20375, script(3976, "")));
  EXPECT_FALSE(script_fires(20375, script(3977, kw(1651))));
}

TEST(JsFile4, AtMostFourDeclarationsAreShort) {
  const auto script = [](i64 medium, i64 narrow) -> std::string {
    return sample(20000)
        .put(0, repeat(kw(276), 4) + words({926, 1012, 586}))
        .put(1100, repeat(padded(kw(276), 100), medium) + repeat(padded(kw(276), 99), narrow))
        .put(15000, words({909, 1679, 406, 1550, 280}));
  };
  // Ten declarations of 99 bytes are tolerated beside sixteen of 100, but not beside fifteen. The
  // four packed at the start are present in each case, and the last case shows that they do no
  // harm alone.
  EXPECT_TRUE(script_fires(20389, script(16, 10)));
  EXPECT_FALSE(script_fires(20389, script(15, 10)));
  EXPECT_TRUE(script_fires(20389, script(0, 0)));
}

TEST(JsFile4, ListDeclarationsStandInForConstantCases) {
  const auto script = [](const std::string& end, i64 odd, const std::string& tail = "") {
    const std::string open = padded(kw(276) + "q=[", 40);
    return padded(
        padded(words({926}) + "[" + repeat(open + end, odd) + repeat(open + "];", 20), 12000) +
            kw(1161) + tail,
        20000);
  };
  // The opening is padded to 40 bytes, so this ending makes 45 and the rule still fires with ten
  // of them. At 46 bytes ten are too many beside the twenty short ones, while nine pass. The last
  // case keeps the ten but adds the words that the lists otherwise stand in for.
  EXPECT_TRUE(script_fires(20396, script("];~~~", 10)));
  EXPECT_FALSE(script_fires(20396, script("];~~~~", 10)));
  EXPECT_TRUE(script_fires(20396, script("];~~~~", 9)));
  EXPECT_TRUE(script_fires(20396, script("];~~~~", 10, words({1140, 605, 276}))));
}

TEST(JsFile4, TheLastStatementIsClosedAtTheVeryEnd) {
  const auto script = [](const std::string& end) -> std::string {
    return sample(20000, 'q')
        .put(0, repeat(kws({637, 234}), 60) + kw(672) + filler(2000))
        .put(5000, words({1161, 103}))
        .put_at_end(end);
  };
  EXPECT_TRUE(script_fires(20403, script(";}qqq")));
  EXPECT_FALSE(script_fires(20403, script(";}qqqq")));
  // This text does end in a closed statement, but an earlier one stands five bytes before the end,
  // and that is enough to reject it.
  EXPECT_FALSE(script_fires(20403, script(";}qqq;}")));
  EXPECT_FALSE(script_fires(20403, script("}")));
}

TEST(JsFile4, FortyEightOfFiftyDeclarationsHoldAShortFunction) {
  const auto script = [](i64 overlong) -> std::string {
    const std::string function = kw(276) + "q=" + kw(637) + "=;" + kw(234) + ";";
    return sample(20000, 'q')
        .put(0, repeat(padded(function, 151), overlong) +
                    repeat(padded(function, 70), 110 - overlong) + kw(276) + filler(300, '7'))
        .put(19000, words({1161, 926}))
        .put_at_end(";}");
  };
  EXPECT_TRUE(script_fires(20404, script(2)));
  EXPECT_FALSE(script_fires(20404, script(3)));
}

// Lays out a text for the tests of the punctuation counts: forty function pairs with the counted
// bytes at the front, the head at 6000, a 1161 at 6400 and the tail at the very end. The counts
// cover only the front part, so punctuation in the head or tail comes on top, and the front part
// has to stay under 6000 bytes or it would run into the head.
std::string function_padding(const std::string& head, const byte_counts& counts,
                             const std::string& tail = "") {
  return sample(8000, 'q')
      .put(0, topped_up(repeat(words({637, 234}), 40) + filler(400), counts))
      .put(6000, head)
      .put(6400, kw(1161))
      .put_at_end(tail);
}

TEST(JsFile4, PunctuationChoosesAmongFamiliesPaddedWithFunctions) {
  const struct {
    ids expected;
    std::string head;
    byte_counts counts;
  } cases[] = {
      {{20406}, words({909, 926, 1012}), {{'(', 100}, {',', 60}, {'{', 40}}},
      {{20410}, words({909, 926, 1012}), {{'(', 99}, {',', 60}, {'{', 40}}},
      {{}, words({909, 926, 1012}), {{'(', 79}, {',', 60}, {'{', 40}}},
      {{20407}, kw(672), {{'(', 39}, {'[', 20}, {'{', 10}, {'=', 20}, {';', 20}}},
      {{20408}, kw(672), {{'(', 39}, {'[', 20}, {'{', 10}, {'=', 20}, {';', 40}}},
      {{20409}, kw(672), {{'(', 39}, {'[', 20}, {'{', 10}, {'=', 20}, {';', 41}}},
      {{}, kw(672), {{'(', 39}, {'[', 20}, {'{', 10}, {'=', 20}, {';', 81}}},
  };
  // All five ids are asked about each time, so a case also proves that the neighbouring rules stay
  // silent. One parenthesis fewer moves the choice from 20406 to 20410, and one semicolon more
  // from 20408 to 20409.
  for (const auto& [expected, head, counts] : cases) {
    EXPECT_EQ(chosen({20406, 20407, 20408, 20409, 20410}, function_padding(head, counts)),
              expected);
  }
}

TEST(JsFile4, AnElseBlockClearsAScriptWithFewBranches) {
  const auto script = [](const std::string& tail) {
    // The ~ keeps the tail's first keyword from running into the letters that fill the sample.
    return function_padding(words({909, 926}), {{'(', 100}, {',', 60}, {'{', 40}}, "~" + tail);
  };
  EXPECT_TRUE(script_fires(20406, script(kw(833) + " q")));
  EXPECT_FALSE(script_fires(20406, script(kw(833) + " {")));
  // The text ends right after the blank, so nothing shows whether a block would follow, and the
  // rule stays silent.
  EXPECT_FALSE(script_fires(20406, script(kw(833) + " ")));
  EXPECT_FALSE(script_fires(20406, script(words({1161, 1161}))));
  EXPECT_TRUE(script_fires(20406, script(words({1161, 1161, 605, 833}) + "{")));
}

TEST(JsFile4, ShortFunctionsAreCountedFromTheFirstQuarter) {
  const auto script = [](i64 early) -> std::string {
    const std::string function = words({637, 234, 276});
    return sample(10000, 'q')
        .put(0, repeat(function, early))
        .put(4000, words({672, 943, 943, 234, 637}))
        .put(5000, repeat(function, 60 - early) + words({234, 276, 276, 1523, 926}) +
                       filler(400, '+') + filler(1000));
  };
  // The functions moved out of the early part are put back at 5000, which keeps their total at
  // sixty. Only the early share changes, from 24 of 60, two fifths, to 23.
  EXPECT_TRUE(script_fires(20426, script(24)));
  EXPECT_FALSE(script_fires(20426, script(23)));
}

TEST(JsFile4, MethodsAreCalledOnFourLiterals) {
  const auto script = [](i64 closed, i64 open) -> std::string {
    const std::string call = kw(276) + "\"q\".q(";
    return sample(40000, 'q')
        .put(0, kw(276))
        .put(200, repeat(padded(call + ");", 100), closed) + repeat(padded(call + ")", 100), open))
        .put(6000, words({169, 11}) + repeat(kw(276), 400) + repeat(words({1074, 635}), 41) +
                       filler(4400, '7'));
  };
  // Exactly four calls fire; three and five do not. The fourth has no semicolon after its
  // parenthesis and counts all the same.
  EXPECT_TRUE(script_fires(20433, script(3, 1)));
  EXPECT_FALSE(script_fires(20433, script(3, 0)));
  EXPECT_FALSE(script_fires(20433, script(3, 2)));
}

TEST(JsFile4, AHundredFunctionsTestTheFirstName) {
  const auto script = [](i64 testing) {
    const std::string function = kw(637) + kw(276) + "z=" + kw(436);
    const std::string code = sample(110000, 'q')
                                 .put(0, kw(276) + "qzzq" + filler(4000, '\''))
                                 .put(14000, repeat(function + "qzzq;", testing) +
                                                 repeat(function + "z;", 600 - testing));
    return code + filler(120000, ' ');
  };
  // The number of functions stays at 600, so the cases differ only in whether the hundredth one
  // tests the name declared at the start.
  EXPECT_TRUE(script_fires(20441, script(100)));
  EXPECT_FALSE(script_fires(20441, script(99)));
}

TEST(JsFile4, UnusedVariablesHoldStringsOrReplacements) {
  const auto script = [](int replacements, int different_names) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
      // Counting from 100 gives each name four characters, so no name is the beginning of another,
      // as q1 would be of q10, and a search for one cannot hit another.
      text += padded(kw(276) + "q" + std::to_string(100 + i % different_names) + "=" +
                         (i < replacements ? kw(939) : "\"q\""),
                     60);
    }
    return padded(text + repeat(kw(276), 610) + repeat(words({169, 637}), 120) + kw(637) +
                      repeat(words({939}), 20) + filler(7000, '7') + filler(35000, 'q'),
                  70000);
  };
  EXPECT_FALSE(script_fires(20443, script(7, 100)));
  EXPECT_TRUE(script_fires(20443, script(8, 100)));
  EXPECT_TRUE(script_fires(20443, script(9, 100)));
  EXPECT_FALSE(script_fires(20443, script(10, 100)));
  // With ten names for a hundred declarations each name occurs ten times, so none of them is
  // unused, although eight replacements are enough above.
  EXPECT_FALSE(script_fires(20443, script(8, 10)));
}

TEST(JsFile4, EachWayToRebuildAStringHasItsOwnSigns) {
  const auto script = [](i64 length, const std::string& code) -> std::string {
    return sample(length, 'q').put(0, kw(276)).put_at_end(code + words({1161, 672}));
  };
  // The first set of signs needs more than 16384 bytes of text, while the next three fire at 6000.
  // In the last case two sets that fire apart from each other, or nearly so, are joined and no
  // longer do.
  EXPECT_TRUE(script_fires(20493, script(16385, words({939, 169, 11}) + "=")));
  EXPECT_FALSE(script_fires(20493, script(16384, words({939, 169, 11}) + "=")));
  EXPECT_TRUE(script_fires(20493, script(6000, words({283, 846, 4}))));
  EXPECT_TRUE(script_fires(20493, script(6000, words({283, 846, 637, 234}))));
  EXPECT_TRUE(script_fires(20493, script(6000, words({939, 1193}))));
  EXPECT_FALSE(script_fires(20493, script(6000, words({939, 1193, 283, 846}))));
}

TEST(JsFile4, EveryFunctionNameIsMadeOfZeros) {
  const auto script = [](const std::string& last) -> std::string {
    return sample(3000)
        .put(0, topped_up(repeat(kw(637) + "o0o0(", 5) + words({897, 897, 897, 1141}),
                          {{'o', 150}, {'0', 150}}))
        .put_at_end(kw(637) + last);
  };
  // A foreign letter is accepted as the fourth character of the last name but not as the third. In
  // the last two cases the text ends before a fourth character, and the rule does not fire.
  EXPECT_TRUE(script_fires(20447, script("0o0q")));
  EXPECT_FALSE(script_fires(20447, script("0oq0")));
  EXPECT_FALSE(script_fires(20447, script("0o0")));
  EXPECT_FALSE(script_fires(20447, script("")));
}

TEST(JsFile4, ATenthOfTheFunctionsReturnAtOnce) {
  const auto script = [](i64 returning) -> std::string {
    return sample(20000, 'q')
        .put(0,
             topped_up(kw(276) + repeat(words({234}), 200) + repeat(words({1651, 234}), returning) +
                           repeat(words({1651}), 199 - returning),
                       {{'(', 400}, {'{', 400}, {'=', 200}, {'+', 200}, {FILLER, 3000}}))
        .put_at_end(kw(897));
  };
  EXPECT_TRUE(script_fires(20462, script(20)));
  EXPECT_FALSE(script_fires(20462, script(19)));
}

TEST(JsFile4, OpenCountsOnlyAsAWholeWord) {
  const auto script = [](const std::string& code) {
    return padded(words({1540, 105, 1473, 579, 1247, 1674, 1141, 234, 635, 283, 1007, 664}) +
                      repeat(kw(637), 11) + code,
                  12000, 'q');
  };
  // All three 357 are present here and in the next case. The last one has no ~ after it here and
  // runs straight into the q padding, so it is not a whole word.
  EXPECT_TRUE(script_fires(20480, script(words({357, 357}) + kw(357))));
  EXPECT_FALSE(script_fires(20480, script(words({357, 357, 357}))));
  EXPECT_FALSE(script_fires(20480, script(kw(357))));
}

TEST(JsFile4, ASubstitutionLiesLateInATextOfLetters) {
  const auto script = [](i64 at, std::initializer_list<keyword_id> substitution) -> std::string {
    return sample(9000, 'q').put(5, "=").put(at, words(substitution)).put(8000, words({1161, 672}));
  };
  // In 9000 bytes, 1800 is a fifth and 3000 a third. A substitution that ends in 1193 is accepted
  // from the earlier place on, while the pair 283 and 846 has to lie further back.
  EXPECT_TRUE(script_fires(20483, script(1800, {939, 1193})));
  EXPECT_FALSE(script_fires(20483, script(1700, {939, 1193})));
  EXPECT_TRUE(script_fires(20483, script(1800, {283, 1193})));
  EXPECT_TRUE(script_fires(20483, script(3000, {283, 846})));
  EXPECT_FALSE(script_fires(20483, script(2900, {283, 846})));
}

TEST(JsFile4, EverySecondApostropheBeginsALine) {
  const auto script = [](i64 lines, i64 inline_strings) -> std::string {
    return sample(9000)
        .put(0, repeat("\n'q'", lines) + repeat("~'q'", inline_strings))
        .put(4095, repeat("'q'~", 50) +
                       words({909, 717, 909, 502, 909, 926, 1012, 238, 1229, 45, 1469, 185}));
  };
  EXPECT_TRUE(script_fires(20489, script(8, 2)));
  EXPECT_FALSE(script_fires(20489, script(8, 3)));
  EXPECT_FALSE(script_fires(20489, script(9, 0)));
}

TEST(JsFile4, ALongDeclarationOpensWithoutBlanks) {
  const auto script = [](i64 earlier, i64 blank_at) -> std::string {
    const i64 start = 100;
    return sample(24000, 'q')
        .put(10, repeat(kw(276), earlier))
        .put(start, kw(276))
        .put(start + blank_at, " ")
        .put(8000, repeat(kw(276), 25) + words({1469, 1229, 926, 1069, 939, 283, 234}) +
                       repeat(words({616, 763}), 3) + words({616, 92, 1651}) + filler(4500, ','));
  };
  // A blank is harmless up to 99 bytes after the start of the declaration and again from 1024 on;
  // between those it rejects the text. With four earlier declarations the long one is the fifth
  // and no longer counts.
  EXPECT_TRUE(script_fires(20496, script(3, 99)));
  EXPECT_FALSE(script_fires(20496, script(3, 100)));
  EXPECT_FALSE(script_fires(20496, script(3, 1023)));
  EXPECT_TRUE(script_fires(20496, script(3, 1024)));
  EXPECT_FALSE(script_fires(20496, script(4, 99)));
}

}  // namespace
