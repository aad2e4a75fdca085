/*
 * Scans built-up scripts and checks which numbered rules report them, mostly by setting a hit
 * beside a miss that differs in one length, offset or repeat. A lambda at the head of a test lays
 * the needed words over a plain background and leaves open the values under test. The text then
 * goes to script_fires or fires when a single rule is asked about, and to chosen when several ids
 * compete for it. Many numbers sit right at a limit, so resizing a block or moving an offset can
 * flip a verdict.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

// A text that repeats the pattern, for blocks that measure the mix of bytes.
sample woven(i64 length, std::string_view pattern) {
  return sample(length).put(0, cycled(pattern, length));
}

TEST(JsFile5, AReflectiveLoaderIsNamedByWhatItCarries) {
  const auto loader = [](i64 length) {
    return sample(length, 'q')
        .put(0, kws({626, 1071}) + repeat(kws({879}), 60))
        .put(66000, kws({82, 376, 879, 1354, 635, 82}));
  };
  const auto verdicts = [](std::string text) { return chosen({20498, 20581, 20500}, text); };
  const std::string image = "'" + kw(978);
  const std::string download = kws({1090, 601, 1090, 1610});
  const std::string calls = repeat(kws({879, 1071, 1623, 82}), 2);
  const std::string long_calls = repeat(kws({879, 1071, 1623, 82, 51, 191}), 2);

  // The quotes at 69999 and 73048 enclose 3048 bytes and give 20498. With the second at 73047 they
  // enclose 3047, and the same text falls to 20581.
  EXPECT_EQ(verdicts(loader(140000).put(69999, image).put(73048, "'").put_at_end(download)),
            ids{20498});
  EXPECT_EQ(verdicts(loader(140000).put(69999, image).put(73047, "'").put_at_end(download)),
            ids{20581});
  EXPECT_EQ(verdicts(loader(140000).put(100000, download).put_at_end(calls)), ids{});
  // Without the quoted image, the longer calls at the end give 20581 at 150000 bytes. A copy of
  // the shorter calls at 5000 turns that into 20500, and one more byte of length leaves no
  // verdict.
  EXPECT_EQ(verdicts(loader(150000).put_at_end(long_calls)), ids{20581});
  EXPECT_EQ(verdicts(loader(150000).put(5000, calls).put_at_end(long_calls)), ids{20500});
  EXPECT_EQ(verdicts(loader(150001).put_at_end(long_calls)), ids{});
}

TEST(JsFile5, AHexRunIsSoughtAtTenPlaces) {
  // The background has a q in each fourth byte, so by itself it holds no hex run above three. The
  // run of 2047 at 92160 ends just before such a q, which keeps the background from lengthening it
  // to 2048.
  const auto with_run = [](i64 start, i64 length) {
    return woven(600000, "111q")
        .put(200000, repeat(kw(276) + "q=\"1\";", 700) + repeat(kws({90}), 20) +
                         repeat(kws({637}), 11) + kws({234}) + filler(2000))
        .put(start, filler(length, 'f'));
  };
  EXPECT_TRUE(script_fires(20516, with_run(92160, 2048)));
  EXPECT_FALSE(script_fires(20516, with_run(92160, 2047)));
  // The places fit steps of 10240 from 0: 92160 is nine steps and so the tenth place, while 102400
  // is ten steps and past the last. The next case covers bytes 5000 to 8999 and touches no
  // multiple of 10240, so its 4000 bytes go unseen.
  EXPECT_FALSE(script_fires(20516, with_run(102400, 2048)));
  EXPECT_FALSE(script_fires(20516, with_run(5000, 4000)));
}

TEST(JsFile5, AnEncodedLinkIsReadFromTheRawText) {
  const auto verdicts = [](const std::string& token, const char* after_object) {
    return chosen({20519, 20672},
                  sample(40000)
                      .put(0, repeat(kws({17, 103, 103}), 10) + repeat(kws({590}), 4))
                      .put(9000, kws({413, 462}) + token)
                      .put_at_end(repeat(kw(1424) + after_object, 3)));
  };
  const std::string link = kw2(154) + "OVl2eUAw52ywXPhc8=";  // "http://a.invalid/"
  // The extra parentheses keep the preprocessor from splitting the braces at their comma into two
  // macro arguments.
  EXPECT_EQ(verdicts(link, "["), (ids{20519, 20672}));
  EXPECT_EQ(verdicts(link, ";"), ids{});
  // Twelve characters of the token are too few for either rule, although the calls at the end are
  // unchanged.
  EXPECT_EQ(verdicts(link.substr(0, 12), "["), ids{});
}

TEST(JsFile5, ControlBytesOfTheRawHeadExcludeBlanks) {
  const auto with_head = [](const std::string& head) {
    return script_fires(
        20529,
        head + std::string(sample(110000, 'q')
                               .put(4000, repeat(kws({724, 724, 1560, 749, 1560, 238, 1449}), 2))
                               .put(9000, kw(276))));
  };
  // Both heads are 4999 bytes long, so the words behind them keep their places. The two texts
  // differ in one byte, a tab instead of the last vertical tab.
  EXPECT_TRUE(with_head("q" + filler(4998, '\v')));
  EXPECT_FALSE(with_head("q" + filler(4997, '\v') + "\t"));
}

TEST(JsFile5, AListOfCodesIsComparedFromItsMark) {
  const auto with_codes = [](i64 codes) {
    // The codes are placed from the end of the first word, not from the start of the text, so the
    // offset of 1024 holds whatever length that word has.
    const i64 list = std::ssize(kws({672}));
    const std::string text = sample(4000)
                                 .put(0, kws({672, 763}))
                                 .put(list + 1024, repeat("1,", 50).substr(0, codes))
                                 .put(2500, kw2(60));
    scan_request request = as_javascript(text);
    // The fingerprint is taken from the scanned text itself, from the 256 bytes at 2500 where
    // kw2(60) was put. A change to those bytes therefore keeps the request and its fingerprint in
    // step.
    request.fingerprints = {fingerprint_of(20532, text.substr(2500, 256))};
    return fires(20532, request);
  };
  // Cut to 91 bytes the list ends in a digit and has 46 codes; cut to 90 it ends in a comma and
  // has 45.
  EXPECT_TRUE(with_codes(91));
  EXPECT_FALSE(with_codes(90));
}

TEST(JsFile5, ALateWriteNeedsNoPositionOfAnEarlierBlock) {
  EXPECT_TRUE(script_fires(20573, woven(30000, "1qqqqq")
                                      .put(20000, repeat(kws({276}), 5) + kws({637, 234, 846, 939}))
                                      .put_at_end(kws({45, 276, 1238}))));
}

TEST(JsFile5, AJoinedStringMustCloseAndFillTheText) {
  // The text is 5000 bytes long, so an end of 5000 means that no closing parenthesis is written at
  // all.
  const auto command = [](const std::string& opening, const std::string& joint, i64 end) {
    return script_fires(20596, sample(5000, 'q')
                                   .put(0, kws({1621, 1621, 5, 616}) + opening)
                                   .put(2000, joint)
                                   .put(end, end < 5000 ? ")" : ""));
  };
  // The parenthesis at 4900 leaves 100 bytes behind the string and hits. At 4000 it leaves 1000,
  // and the string no longer fills enough of the text. The joint also needs its plus sign.
  EXPECT_TRUE(command("'", "';+;'", 4900));
  EXPECT_FALSE(command("'", "';;;'", 4900));
  EXPECT_FALSE(command("'", "';+;'", 4000));
  EXPECT_FALSE(command("'", "';+;'", 5000));
  // These references are not decoded, so they are still there.
  EXPECT_TRUE(command("&#qqqq;", "&#qqq;+&#qqq;", 4900));
  // An opening reference is matched by a joint of references with three or four characters, but
  // not by one of plain quotes, as the next case shows.
  EXPECT_TRUE(command("&#qqqq;", "&#qqqq;+&#qqqq;", 4900));
  EXPECT_FALSE(command("&#qqqq;", "';+;'", 4900));
}

TEST(JsFile5, ARowOfCallsHasTwoShapesByItsShareOfFunctions) {
  // The three calls used below are 13 bytes each, and 1200 divides evenly by 20, 6 and 3. A row
  // therefore has 1200 calls of the same total size, and what varies is the shape of the call and
  // the number of functions: 60, 200 or 400.
  const auto row = [](const std::string& call, i64 calls_per_function) {
    return script_fires(
        20609, kws({637, 276, 4}) +
                   repeat(repeat(call, calls_per_function) + kw(637), 1200 / calls_per_function) +
                   kws({672, 846}));
  };
  EXPECT_TRUE(row("qqqq('1234');", 20));
  EXPECT_FALSE(row("qqqq('1234');", 6));
  EXPECT_FALSE(row("qqq('12345');", 20));
  // This call leaves its quote open. It hits with 400 functions and misses with 200, whereas the
  // closed call above hits with 60 and misses with 200.
  EXPECT_TRUE(row("qqqqq('1234);", 3));
  EXPECT_FALSE(row("qqqqq('1234);", 6));
}

TEST(JsFile5, ARepeatedHeadMustBeWholeAndFarFromTheLastCopy) {
  // The head is 300 bytes and ends in a mark of its own, so a copy cut to 299 lacks exactly that
  // byte.
  const std::string head = padded(kws({1, 698}), 299) + "!";
  const auto with_copy = [&](i64 start, const std::string& copy) {
    const std::string text = sample(4000).put(0, head).put(start, copy);
    return script_fires(20630, text + filler(400, '\1'));
  };
  EXPECT_TRUE(with_copy(1001, head));
  EXPECT_FALSE(with_copy(1000, head));
  EXPECT_FALSE(with_copy(1001, head.substr(0, 299)));
  // With the 400 bytes added behind it the text is 4400 long. A copy at 3599 starts 801 bytes
  // before the end and counts, one at 3600 starts 800 before it and does not.
  EXPECT_TRUE(with_copy(3599, head));
  EXPECT_FALSE(with_copy(3600, head));
}

TEST(JsFile5, TheFirstLongArgumentAmongFiveCallsDecides) {
  const auto call = [](const std::string& argument) { return kw(1287) + "'" + argument + ")"; };
  const auto with_calls = [](const std::string& calls) {
    return script_fires(
        20643,
        sample(40000)
            .put(0, calls)
            .put(3000, kws({522, 572, 920, 643, 1651, 1287, 572, 606, 1013, 763, 606, 522, 572}))
            .put(3280, kw(1575)));
  };
  const std::string encoded = call(filler(299, '1'));
  EXPECT_TRUE(with_calls(encoded));
  EXPECT_FALSE(with_calls(call(filler(298, '1'))));
  // One blank among 300 bytes spoils the argument, but the next case shows that one among 500 is
  // tolerated: the share of digits is measured, not their purity.
  EXPECT_FALSE(with_calls(call(filler(299, '1') + " ")));
  EXPECT_TRUE(with_calls(call(filler(499, '1') + " ")));
  // Four short calls are passed over and the fifth is still looked at; with five in front, the
  // encoded one is the sixth and out of reach.
  EXPECT_TRUE(with_calls(repeat(call("1"), 4) + encoded));
  EXPECT_FALSE(with_calls(repeat(call("1"), 5) + encoded));
  // The first argument is long enough to be chosen but holds no digits, and the good one behind it
  // gets no turn.
  EXPECT_FALSE(with_calls(call(filler(400)) + encoded));
}

TEST(JsFile5, APackedWordListBeginsAtItsEarliestKeyword) {
  const auto with_mark_at = [](i64 mark) {
    return script_fires(20659, sample(150000)
                                   .put(1000, kws({420, 664, 763, 776}))
                                   .put(3500, kws({1431}))
                                   .put(4500, kws({1592, 1268, 1215, 1141, 1238}) + kw2(38))
                                   .put(mark, kw2(226))
                                   .put(5000, kw(324)));
  };
  // At 3600 the mark follows the word at 3500 yet precedes those at 4500, so a hit shows that the
  // list starts from the earlier word. At 3400 the mark precedes both.
  EXPECT_TRUE(with_mark_at(3600));
  EXPECT_FALSE(with_mark_at(3400));
}

TEST(JsFile5, AFrameIsMovedByAQuotedValueOfFiveBytes) {
  const auto moved_by = [](const std::string& value) {
    return script_fires(20688,
                        sample(1500)
                            .put(0, kws({1592, 776, 1449, 1057, 1327, 719, 730, 522, 621, 67}))
                            .put(200, kw(524) + "=" + value)
                            .put(350, kw(1215)));
  };
  // Five bytes between the quotes are enough and four are not. Thirty are too many, though no case
  // here fixes the exact upper limit.
  EXPECT_TRUE(moved_by("'12345'"));
  EXPECT_FALSE(moved_by("'1234'"));
  EXPECT_FALSE(moved_by("'" + filler(30, '1') + "'"));
}

TEST(JsFile5, ASkimmerIsSoughtFromItsMarkOrElseFromOnload) {
  // A new sample is built on each call, so what one case puts in cannot show up in the next.
  const auto skimmer = [] {
    return sample(2000).put(500, kws({639, 639, 895, 1518, 1423, 1423, 375, 1360, 1000, 1423, 1544,
                                      357, 1330, 238, 17}));
  };
  EXPECT_TRUE(script_fires(50106, skimmer().put(100, kw(361))));
  EXPECT_FALSE(script_fires(50106, skimmer().put(1500, kw(361))));
  // With kw(361) behind the skimmer, kw(84) at 90 serves as the starting point, while at 89 it
  // does not. The last case shows that kw(84) alone, without kw(361) anywhere, is no substitute.
  EXPECT_TRUE(script_fires(50106, skimmer().put(1500, kw(361)).put(90, kw(84))));
  EXPECT_FALSE(script_fires(50106, skimmer().put(1500, kw(361)).put(89, kw(84))));
  EXPECT_FALSE(script_fires(50106, skimmer().put(90, kw(84))));
}

TEST(JsFile5, DecodingLoopsEndAtAWhileOrAtTheNextVariable) {
  const auto script = [](i64 second_var, i64 second_loop, i64 last_var) {
    return script_fires(20697,
                        woven(10000, "qq~")
                            .put(0, kws({276}) + repeat(kws({637}), 20))
                            .put(second_var, repeat(kws({276}), 10) + kws({672, 1523, 660, 1473}))
                            .put(second_loop, kw(1523))
                            .put(last_var, kw(276)));
  };
  EXPECT_TRUE(script(3000, 6100, 7000));
  EXPECT_FALSE(script(3000, 6000, 8100));
  // Against the miss above only second_var moves, from 3000 to 2400, which widens its gap to
  // second_loop from 3000 to 3600 bytes.
  EXPECT_TRUE(script(2400, 6000, 8100));
  EXPECT_FALSE(script(2000, 6100, 8000));
}

TEST(JsFile5, TheLastFunctionIsNotSearchedForAnOpen) {
  // The plain functions add up to 29 in each case, so the padded one is the thirtieth. With 28
  // before it one still follows; with 29 before it, it is the last and its words go unread.
  const auto script = [](i64 functions_before, i64 reach) {
    const std::string function = kws({637, 276, 276, 234}) + "{==";
    return script_fires(
        20704, woven(5000, "qqq~")
                   .put(0, kws({909, 909, 616, 664, 502}) + repeat(function, functions_before))
                   .put(1500, padded(kws({637, 276, 276, 357, 1013, 659}) + "{==", reach) +
                                  kws({234}) + repeat(function, 29 - functions_before)));
  };
  EXPECT_TRUE(script(28, 250));
  EXPECT_FALSE(script(28, 249));
  EXPECT_FALSE(script(29, 250));
}

TEST(JsFile5, AClosingFunctionMustMatchTheHelperBeforeIt) {
  const auto verdicts = [](const std::string& functions) {
    // The pattern has 60 characters, a third of them digits and a third letters, without vowels or
    // y. No word with a vowel can thus arise in the background by chance.
    return chosen({20752, 20753},
                  woven(20000, "01234567890123456789bcdfghjklmnpqrstvwxz!#$()*-:;<=>?@[]^_{}")
                      .put(0, kws({1532, 1532, 1532, 943}))
                      .put(2000, kws({943, 276}))
                      .put(18000, functions));
  };
  const std::string with_exec =
      padded(kw(637) + kw2(133) + repeat(kws({234, 11}), 3) + kws({318, 1532}), 300);
  const std::string with_replace =
      padded(kw(637) + "q" + kw2(107) + kws({234, 234, 939, 1362, 1362, 1362}), 300);
  const std::string switches =
      padded(kw(637) + kw2(4) + kws({114, 747, 1300}) + repeat(kws({1140, 733, 1362, 1362}), 2),
             600) +
      kws({234});
  const std::string tests =
      padded(kw(637) + kw2(4) + kws({268, 1604, 268, 1449, 733}) + repeat(kws({63, 1362}), 6),
             1100) +
      kws({234, 733, 234, 733});

  EXPECT_EQ(verdicts(with_exec + switches), ids{20752});
  EXPECT_EQ(verdicts(with_replace + tests), ids{20753});
  EXPECT_EQ(verdicts(with_exec + tests), ids{});
  EXPECT_EQ(verdicts(with_replace + switches), ids{});
  // Order matters: a helper behind the closing function does not count. In the next case two
  // helpers precede it, and the nearer one decides.
  EXPECT_EQ(verdicts(switches + with_exec + kws({637})), ids{});
  EXPECT_EQ(verdicts(with_exec + with_replace + tests), ids{20753});
}

TEST(JsFile5, AnEmbeddedExecutableIsNamedByWhatFollowsIt) {
  const auto verdicts = [](const std::string& tail) {
    return chosen(
        {20757, 20758},
        sample(140000, 'a').put(0, kws({637, 156, 156, 1610, 1090, 45, 978})).put_at_end(tail));
  };
  // The word may begin at most 1024 bytes before the end. With 1025 it is out of reach.
  EXPECT_EQ(verdicts(padded(kw2(378), 1024)), ids{20758});
  EXPECT_EQ(verdicts(padded(kw2(378), 1025)), ids{});
  EXPECT_EQ(verdicts(kws({234}) + kw2(378)), ids{});
  EXPECT_EQ(verdicts(kws({234, 637, 637, 1509, 1004, 171}) + kw2(378)), ids{20757});
}

TEST(JsFile5, AHugeCommentIsSoughtInFiveLines) {
  const auto after = [](const std::string& lines) {
    return script_fires(
        20768, woven(70000, "abcdefghijklmnopqrstuvwxyz01234567")
                   .put(0, kws({1393, 425, 939, 1348, 425, 672}) + filler(700, '-') + lines));
  };
  // Four line breaks put the quote at the start of the fifth line, and five put it on the sixth.
  // In the last case it is near enough but does not open its line.
  EXPECT_TRUE(after("\nq\nq\nq\n'"));
  EXPECT_FALSE(after("\nq\nq\nq\nq\n'"));
  EXPECT_FALSE(after("\nq'"));
}

TEST(JsFile5, ALateDecoderIsSoughtThreeTimesAndFollowsNoBlank) {
  const auto script = [](i64 decoys, i64 blank) {
    const std::string decoder = kws({1706, 1523, 637}) + repeat(kws({1540}), 3) +
                                repeat(kws({268}), 4) + repeat(kws({1508}), 5);
    return script_fires(20821, sample(70000)
                                   .put(0, repeat(kws({1706, 672, 1540, 1540, 1540}), decoys))
                                   .put(30000, padded(decoder, 600) + kw(672))
                                   .put(blank, " "));
  };
  // Two decoys leave the third search for the real decoder, and three use the searches up. A blank
  // 12288 bytes ahead of the decoder is accepted, one byte further ahead is not.
  EXPECT_TRUE(script(2, 30000 - 12288));
  EXPECT_FALSE(script(2, 30000 - 12289));
  EXPECT_FALSE(script(3, 30000 - 12288));
}

TEST(JsFile5, AMarkedDeclarationIsSoughtAmongThreeNames) {
  const auto script = [](i64 names_before) {
    return script_fires(
        20823, sample(800)
                   .put(10, repeat(kws({1461}), names_before) + kw(276) + kw(1461) + kw2(135))
                   .put(200, repeat(kw(1461) + "[0", 10))
                   .put(500, kws({17, 1651, 1114}) + repeat(kw(1461) + "[", 10) + kws({413, 809})));
  };
  // With two plain names in front the declared one is the third, with three it is the fourth. The
  // many later uses of the name do not help.
  EXPECT_TRUE(script(2));
  EXPECT_FALSE(script(3));
}

TEST(JsFile5, OneVariableMustTakeUpNearlyAllBeforeEval) {
  const auto script = [](i64 last_early_var) {
    return script_fires(20825,
                        sample(41000, 'q')
                            .put(0, repeat(kws({276}), 30))
                            .put(last_early_var, kw(276))
                            .put(39000, kws({276, 1523, 660, 1473, 660, 943, 1444, 637, 763}) +
                                            repeat(kws({1651}), 20))
                            .put(39950, kw(234))
                            .put(40000, kw(1674)));
  };
  // From 2600 to the block at 39000 is 36400 bytes, which is 91 percent of the 40000 before
  // kw(1674). One byte less is a miss.
  EXPECT_TRUE(script(2600));
  EXPECT_FALSE(script(2601));
}

TEST(JsFile5, CipherOptionsEndAtTheirKeywordOrElseAtAParenthesis) {
  const auto script = [](const std::string& end, const std::string& later) {
    const std::string command = kws({672, 1024, 988, 1672}) + kw2(311) + kw2(348);
    return script_fires(
        20651, padded(kws({1244}) + padded(command, 100) + end + filler(100) + later, 400));
  };
  EXPECT_TRUE(script(")", ""));
  EXPECT_TRUE(script(kw(1688), ")"));
  // The keyword ends the options wherever it stands, even behind an earlier parenthesis, so here
  // they take in 100 bytes of filler and miss. Without the keyword the parenthesis ends them, and
  // with neither there is no hit.
  EXPECT_FALSE(script(")", kw(1688)));
  EXPECT_FALSE(script("", ""));
}

}  // namespace
