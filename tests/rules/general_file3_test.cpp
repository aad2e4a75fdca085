#include <gtest/gtest.h>

#include "rules/general/general_file3_walks.h"
#include "tests/support/printers.h"
#include "tests/support/rule_cases.h"

namespace {

using std::string;

// Only in a page does the loaded text keep the joints that preprocessing folds.
bool hits_in_page(u32 id, const string& code) { return page_fires(id, script(code)); }

string quoted(i64 length, char byte = 'z') { return "'" + filler(length, byte) + "'"; }
string new_array() { return kw(1525) + kw(1075); }

TEST(GeneralFile3, EmptyCallsAreCountedInAndBeforeTheTryBlock) {
  const auto script = [](i64 length, i64 colons, i64 calls_at, i64 indexed) -> string {
    return sample(length)
        .put(0, repeat(kws({637, 234}, "77"), 41) + filler(colons, ':'))
        .put(calls_at, repeat("()", 41))
        .put(8000, kw(576) + repeat("()]", indexed) + repeat("()", 6))
        .put_at_end(kw(1141));
  };
  EXPECT_TRUE(script_fires(60113, script(8192, 21, 6976, 6)));
  EXPECT_FALSE(script_fires(60113, script(8191, 21, 6976, 6)));
  EXPECT_FALSE(script_fires(60113, script(8192, 20, 6976, 6)));
  EXPECT_FALSE(script_fires(60113, script(8192, 21, 6975, 6)));
  EXPECT_FALSE(script_fires(60113, script(8192, 21, 6976, 5)));
}

TEST(GeneralFile3, LongerScriptsNeedMoreAppends) {
  const auto script = [](i64 length, i64 early, i64 late) -> string {
    return sample(length, '7')
        .put(0, new_array() + kw(1525) + kw(1196) + repeat(kw(1525) + kw(1651), 3) +
                    repeat(kw(276), 5) + repeat("+='z';", early))
        .put(length - 1200, repeat("+= 'z';", late))
        .put(length - 500, kws({276, 1523}));
  };
  for (const auto& [length, wanted] : {std::pair{4095, 21}, {4096, 31}, {6143, 31}, {6144, 61}}) {
    EXPECT_TRUE(script_fires(60114, script(length, wanted, wanted))) << length;
    EXPECT_FALSE(script_fires(60114, script(length, wanted - 1, wanted))) << length;
    EXPECT_FALSE(script_fires(60114, script(length, wanted, wanted - 1))) << length;
  }
}

TEST(GeneralFile3, HugeDeclarationsAreJudgedByWhatTheyHold) {
  const auto script = [](const string& data, i64 late_gap) {
    return kws({1373, 1141, 1706, 590, 660, 943}) + repeat(kw(637), 11) + repeat(kw(276), 101) +
           filler(500, 'z') + repeat(data, 60000) + repeat(padded(kw(276), late_gap), 5) +
           kws({276, 1007, 1013, 926, 1651, 276, 926});
  };
  EXPECT_EQ(chosen({20238, 20239}, script("77,", 4097)), ids{20238});
  EXPECT_EQ(chosen({20238, 20239}, script("aa,", 4097)), ids{20239});
  EXPECT_EQ(chosen({20238, 20239}, script("ae,", 4097)), ids{});
  EXPECT_EQ(chosen({20238, 20239}, script("77,", 4096)), ids{});
}

TEST(GeneralFile3, JointsMustReachTheLastFifth) {
  const auto script = [](i64 last_joints) {
    sample text(30000);
    text.put(0, kws({276, 672}));
    for (const i64 at : {1100, 6100, 12100, 18100}) text.put(at, repeat("'z' +", 62));
    return text.put(24100, repeat("'z'+ ", last_joints) + "'z'");
  };
  EXPECT_TRUE(hits_in_page(60116, script(61)));
  EXPECT_FALSE(hits_in_page(60116, script(60)));
}

TEST(GeneralFile3, AConcatenationEndsAtItsFirstOddLink) {
  const auto script = [](const string& odd, i64 after) {
    return padded(kws({276, 672}) + repeat(quoted(5) + ",,", 8) + quoted(5) +
                      repeat("+" + quoted(5), 200) + odd + repeat(" +\n" + quoted(5), after),
                  17000);
  };
  EXPECT_TRUE(hits_in_page(60117, script("+" + quoted(1021), 49)));
  EXPECT_FALSE(hits_in_page(60117, script("+" + quoted(1021), 48)));
  for (const string& odd :
       {"+" + quoted(1022), "+" + quoted(4), "++" + quoted(5), " " + quoted(5), "+z" + quoted(5)}) {
    EXPECT_FALSE(hits_in_page(60117, script(odd, 300))) << odd;
  }
}

TEST(GeneralFile3, FiveLinksAreTriedForAWrittenScript) {
  const auto script = [](i64 start, i64 decoys) {
    const string link = kws({1595, 306, 1255, 1362, 992, 1644, 53});
    return filler(start) + repeat(padded(link, 500), decoys) + kws({1238, 45, 920, 1449}) + link;
  };
  EXPECT_TRUE(script_fires(20383, script(400, 4)));
  EXPECT_FALSE(script_fires(20383, script(400, 5)));
  EXPECT_FALSE(script_fires(20383, script(0, 1)));
}

TEST(GeneralFile3, ArraysMustBeDeclaredInProportionToTheLength) {
  const auto script = [](const string& head, i64 arrays) {
    return padded(head + kws({576, 1126, 672}) + repeat(kws({276, 4}), arrays) +
                      repeat(kw(276), 30) + filler(1000) + kws({1141, 926, 276}),
                  5000);
  };
  EXPECT_TRUE(script_fires(20265, script("~", 25)));
  EXPECT_FALSE(script_fires(20265, script("~", 24)));
  EXPECT_FALSE(script_fires(20265, script(kw(637), 25)));
}

TEST(GeneralFile3, AHugeStringMustEndAtTheSplit) {
  const auto script = [](const string& head, const string& inside, const string& gap) {
    return head + "='" + inside + filler(61000, 'z') + "'" + gap + kws({283, 1007});
  };
  const ids both{60140, 60151};
  EXPECT_EQ(chosen(both, script(kw(1674), "", ".")), both);
  EXPECT_EQ(chosen(both, script(kw(1674), "", "~~~.")), ids{60151});
  EXPECT_EQ(chosen(both, script(kw(1674), "", "~~~~.")), ids{});
  EXPECT_EQ(chosen(both, script("z", kw(1674), ".")), ids{60140});
}

TEST(GeneralFile3, AnArrayThatFeedsEvalIsNamedByItsItems) {
  const std::pair<string, ids> cases[] = {
      {"77,", {60143}},
      {"777,77/", {}},
      {"77,7/", {}},
      {"77,7/7,7/77,7/", {60143}},
      {"7,77, 77, 7, ", {60143}},
      {"\"zz\",", {60144}},
      {"\"zzz\", ", {60144}},
      {"\"zzzzz\",", {}},
      {"'zzz',", {60147}},
      {"'z',", {}},
  };
  for (const auto& [item, expected] : cases) {
    const string text = new_array() + "('z'," + repeat(item, 12000) + ");" + kws({1007, 672});
    EXPECT_EQ(chosen({60143, 60144, 60147}, text), expected) << item;
  }
}

TEST(GeneralFile3, TheFirstPlainLoopHeadDecides) {
  const auto script = [](const string& earlier, const string& head) {
    return repeat("z='zz';", 1200) + padded(earlier, 200) + kw(1007) + head + kw(276) + kw(103) +
           "[" + filler(40);
  };
  EXPECT_TRUE(script_fires(20279, script("", "(;;)")));
  EXPECT_FALSE(script_fires(20279, script("", "(;)")));
  EXPECT_FALSE(script_fires(20279, script("", "(;;;)")));
  EXPECT_FALSE(script_fires(20279, script("", "(';;)")));
  EXPECT_TRUE(script_fires(20279, script(kw(1007) + "(z)", "(;;)")));
  EXPECT_FALSE(script_fires(20279, script(kw(1007) + "(;;)", "(;;)")));
}

TEST(GeneralFile3, TheNumberTableHasExactly256Items) {
  const auto script = [](i64 commas) {
    return padded(kws({616, 92, 1328, 103, 939, 1342, 445}) + repeat(kw(1523), 4) +
                      repeat(kw(117), 8) + repeat(kw(21), 101) + new_array() +
                      repeat("7,", commas) + repeat("\"z", 400) + filler(300),
                  17000, 'z');
  };
  EXPECT_TRUE(script_fires(60145, script(255)));
  EXPECT_FALSE(script_fires(60145, script(254)));
  EXPECT_FALSE(script_fires(60145, script(256)));
}

TEST(GeneralFile3, DeclaredNamesMustBeginAlike) {
  const auto script = [](i64 alike) {
    return repeat(kw(276) + "q= 'z';", alike + 1) + repeat(kw(276) + "w= 'z';", 400) +
           kws({1007, 276}) + "+= " + kws({103, 103});
  };
  EXPECT_TRUE(script_fires(60146, script(51)));
  EXPECT_FALSE(script_fires(60146, script(50)));
}

TEST(GeneralFile3, TheFirstCalledExpressionMustTakeMostOfTheText) {
  const auto script = [](i64 lists, const string& earlier, i64 length) {
    return padded("(" + kw(1651) + repeat("7],", lists) + "%;" + kw(1525) + kws({909, 846, 283}) +
                      padded(kw(276) + earlier, 50) + kw(276) + ")(" + quoted(length, '7'),
                  20000);
  };
  EXPECT_TRUE(script_fires(60148, script(21, "", 15000)));
  EXPECT_FALSE(script_fires(60148, script(20, "", 15000)));
  EXPECT_FALSE(script_fires(60148, script(21, "", 14999)));
  EXPECT_FALSE(script_fires(60148, script(21, "", 18200)));
  EXPECT_FALSE(script_fires(60148, script(21, ")('z'", 15000)));
}

TEST(GeneralFile3, AStringListIsSoughtInAConstructorAndThenInBrackets) {
  const auto script = [](const string& opening, const string& closing, i64 table) {
    return opening + repeat("'zz',", 7000) + closing + padded("z= {'", table) + "};" +
           kws({1007, 672});
  };
  EXPECT_TRUE(script_fires(60149, script(kw(1075) + " (", ");", 602)));
  EXPECT_FALSE(script_fires(60149, script(kw(1075) + " (", ");", 601)));
  EXPECT_TRUE(script_fires(60149, script(kw(1075) + "('z');z=[", "];", 602)));
  EXPECT_FALSE(script_fires(60149, script(kw(1075) + "('z');" + kw(1075) + "(", ");", 602)));
  EXPECT_FALSE(script_fires(60149, script("z=[\"z\",", "];", 602)));
  EXPECT_FALSE(script_fires(60149, script("z=[", "]", 602)));
}

TEST(GeneralFile3, AnAliasOfEvalMustBeUsedAtTheEnd) {
  const auto script = [](const string& early, const string& late, const string& use) {
    return kw(276) + early + ";" + repeat(kw(276) + filler(19, 'z') + "=~~;", 350) +
           kws({171, 839}) + late + ";" + filler(20) + use;
  };
  const string eval = kw(672);
  EXPECT_TRUE(script_fires(20294, script("", " qq = " + eval, "qq(")));
  EXPECT_TRUE(script_fires(20294, script("qq=" + eval, "", "[qq]")));
  EXPECT_TRUE(script_fires(20294, script("z" + eval, " qq='" + kw(525) + "'", "qq(")));
  EXPECT_FALSE(script_fires(20294, script(eval, " qq=" + eval, "qq(")));
  EXPECT_FALSE(script_fires(20294, script("", "qq=" + eval, "qq(")));
  EXPECT_FALSE(script_fires(20294, script("", " q=" + eval, "q(")));
  EXPECT_FALSE(script_fires(20294, script("", " qq=" + eval, "qq")));
  EXPECT_TRUE(script_fires(20294, script("", " qq=" + filler(15) + eval, "qq(")));
  EXPECT_FALSE(script_fires(20294, script("", " qq=" + filler(16) + eval, "qq(")));
}

TEST(GeneralFile3, OneStatementMustSpanThreeQuarters) {
  const auto script = [](i64 second_at, const string& end) {
    return sample(40000)
        .put(0, kw(276) + "[" + filler(6000, ','))
        .put(second_at, kw(276))
        .put(39000, end + kws({1007, 672}));
  };
  EXPECT_TRUE(script_fires(20306, script(30001, "]~")));
  EXPECT_FALSE(script_fires(20306, script(30000, "];")));
  EXPECT_TRUE(script_fires(20306, script(8999, "];")));
  EXPECT_FALSE(script_fires(20306, script(9000, "];")));
  EXPECT_FALSE(script_fires(20306, script(8999, "]~")));
}

TEST(GeneralFile3, ADownloadCommandIsReadThroughItsCarets) {
  const auto script = [](i64 carets, const string& rest) {
    return kws({530, 1393, 1012, 750, 1004}) + kw(1621).insert(1, filler(carets, '^')) + rest +
           filler(200) + kw(280);
  };
  EXPECT_TRUE(script_fires(20310, script(9, kws({1090, 428, 481, 171}))));
  EXPECT_FALSE(script_fires(20310, script(8, kws({1090, 428, 481, 171}))));
  EXPECT_FALSE(script_fires(20310, script(9, kws({428, 1090, 481, 171}))));
}

TEST(GeneralFile3, APrototypeDecoderIsNamedByItsWords) {
  const auto judged = [](const string& tail, i64 digits = 2000, i64 gap = 4000) {
    return chosen({20312, 20313, 20314, 20321},
                  sample(20000)
                      .put(0, kws({616, 92, 1651, 103, 939, 105, 105, 763}))
                      .put(1000, repeat(kw(276), 50))
                      .put(1196 + gap, kw(276) + filler(digits, '7'))
                      .put(19100, kws({1300, 1141}))
                      .put_at_end(tail));
  };
  EXPECT_EQ(judged(kws({446, 672, 926, 664, 1473, 234, 103, 103})), ids{20312});
  EXPECT_EQ(judged(kws({446, 672, 926, 664, 1473, 234, 103, 103}), 2600), ids{20313});
  EXPECT_EQ(judged(kws({1473, 926, 92, 234, 103, 103})), ids{20314});
  EXPECT_EQ(judged(kws({1473, 926, 92, 234, 103})), ids{20321});
  EXPECT_EQ(judged(kws({1473, 926, 234, 103})), ids{});
  EXPECT_EQ(judged(kws({1473, 672}), 5100), ids{});
  EXPECT_EQ(judged(kws({1473, 672}), 2000, 3999), ids{});
}

TEST(GeneralFile3, AQuotedProgramMayOpenEarlyOrLate) {
  const auto script = [](const string& early, const string& late, const string& end) {
    return "zzzz" + early + repeat(kw(276), 101) + repeat(kw(384), 21) + repeat(kws({1651}), 11) +
           repeat("\\\\\\\\\\\"\"()[]+", 6000) + filler(1100) + late + end + "';" +
           kws({1126, 616, 1444});
  };
  const string function = kw(1651);
  EXPECT_TRUE(script_fires(60156, script("='(" + function, "", ")();")));
  EXPECT_TRUE(script_fires(60156, script("= '(" + function, "", ")();")));
  EXPECT_TRUE(script_fires(60156, script(",'(" + function, "=\"(" + function, ")();")));
  EXPECT_FALSE(script_fires(60156, script(",'(" + function, "", ")();")));
  EXPECT_FALSE(script_fires(60156, script("='(" + function, "", ")()")));
}

TEST(GeneralFile3, ADownloaderIsFoundInTheJoinedStrings) {
  const auto script = [](const string& hidden) {
    string text = kw(637) + repeat("z+=\"~\";", 20);
    for (const char byte : hidden) text += string("z+='") + byte + "';";
    return text + repeat("z+='';", 250);
  };
  EXPECT_TRUE(script_fires(60184, script(kws({839, 502, 1469, 926, 1012}))));
  EXPECT_FALSE(script_fires(60184, script(kws({502, 1469, 926, 1012}))));
}

TEST(GeneralFile3, ArraysAreCountedUpToTheFirstShortOne) {
  const string array = "z= [,,,,,'z'][0];";
  const auto script = [](i64 start, const string& arrays) -> string {
    return sample(11000)
        .put(start, arrays)
        .put(3000, filler(600, ',') + filler(60, '['))
        .put(10000, kw(1525) + kw(1651) + repeat("+](", 40));
  };
  EXPECT_TRUE(script_fires(60186, script(0, repeat(array, 9) + "z=[,,,,,'z'].z")));
  EXPECT_FALSE(
      script_fires(60186, script(0, repeat(array, 9) + "z=[,,,,'z'].z" + repeat(array, 10))));
  EXPECT_FALSE(script_fires(60186, script(0, repeat(array, 11).substr(1))));
  EXPECT_TRUE(script_fires(60186, script(1883, repeat(array, 10))));
  EXPECT_FALSE(script_fires(60186, script(1884, repeat(array, 10))));
}

// The tests below call a walk by itself: its block fixes so many proportions that no small change
// to a sample would reach the walk.

TEST(GeneralFile3Walks, LateStringsAreCountedBeforeTheLastKib) {
  const auto holds = [](i64 numbers, i64 start) {
    const string strings = repeat(",\"", 30) + repeat("(\".z", 4) + "\"+(\"";
    const string text = sample(8192).put(0, repeat("7,", numbers)).put(start, strings);
    return has_number_array_and_late_strings(span_of(text), 0);
  };
  EXPECT_TRUE(holds(6, 4096));
  EXPECT_FALSE(holds(5, 4096));
  EXPECT_FALSE(holds(6, 4095));
  EXPECT_FALSE(holds(6, 7090));
}

TEST(GeneralFile3Walks, StringListsGoWithExactlyOneObject) {
  const string lists = repeat("' +(", 5) + repeat("' , \"~", 100) + "()](" + repeat("'.", 10);
  EXPECT_TRUE(has_string_lists_and_one_object(span_of("={'" + lists + "= {'~~"), 1));
  EXPECT_FALSE(has_string_lists_and_one_object(span_of("={'" + lists + "= {'~~"), 0));
  EXPECT_FALSE(has_string_lists_and_one_object(span_of("={'" + lists + "= {'~"), 1));
}

TEST(GeneralFile3Walks, StringsOpenAndContinueArgumentsAlike) {
  const auto holds = [](const string& extra) {
    return has_strings_as_first_arguments(
        span_of(repeat("('z',", 11) + repeat(")](", 3) + repeat("= 'z';", 51) + extra + "();"));
  };
  EXPECT_TRUE(holds("',"));
  EXPECT_FALSE(holds("',',"));
  EXPECT_FALSE(holds("();"));
  EXPECT_FALSE(holds(repeat("')", 5)));
}

TEST(GeneralFile3Walks, DenseCodeEndsInACall) {
  const auto holds = [](i64 calls, const string& end) {
    return has_dense_code_with_closing_call(
        span_of(repeat("('z',['z']).", calls) + filler(300) + end));
  };
  EXPECT_TRUE(holds(400, "})();"));
  EXPECT_TRUE(holds(400, "()};"));
  EXPECT_FALSE(holds(400, "();"));
  EXPECT_FALSE(holds(398, "})();"));
}

TEST(GeneralFile3Walks, AssignedStringsMatchThePlusSigns) {
  const string text = repeat("= 'z+'';')', '('.", 100);
  EXPECT_TRUE(has_code_cut_into_strings(span_of(text), 150));
  EXPECT_FALSE(has_code_cut_into_strings(span_of(text), 151));
  EXPECT_FALSE(has_code_cut_into_strings(span_of(text), 49));
}

TEST(GeneralFile3Walks, StringsAreJudgedByWhatSurroundsThem) {
  const string long_one = "z=" + quoted(101) + ";";
  EXPECT_TRUE(consists_of_assigned_strings(span_of(repeat(long_one, 4))));
  EXPECT_FALSE(consists_of_assigned_strings(span_of(repeat(long_one, 4).substr(1))));
  EXPECT_FALSE(consists_of_assigned_strings(span_of(repeat(long_one, 4) + filler(50))));

  const string nearly = repeat("z('7',", 25) + repeat("z='z';", 50);
  EXPECT_TRUE(has_assigned_and_numeric_strings(span_of(nearly + "('7z',='7';")));
  EXPECT_FALSE(has_assigned_and_numeric_strings(span_of(nearly + "('z7',='7';")));
  EXPECT_FALSE(has_assigned_and_numeric_strings(span_of(nearly + "('7z',='';")));

  EXPECT_TRUE(has_long_string_before_comma(span_of(padded("z" + quoted(2000) + ",", 3023))));
  EXPECT_FALSE(has_long_string_before_comma(span_of(padded("z" + quoted(2000) + ",", 3024))));
  EXPECT_FALSE(has_long_string_before_comma(span_of("z" + quoted(2000) + ";")));

  EXPECT_EQ(count_strings_opening_with_sign("'-z' '-' 'z-' '7-' \" z\" '-z"), 2);
}

}  // namespace
