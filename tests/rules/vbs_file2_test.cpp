/*
 * Pins the limits of numbered script rules by building synthetic texts in which a rule's
 * conditions hold and then changing a length, an offset, a count or a few bytes. Keywords are
 * fetched by number, with kw and kws for one set and kw2 for the other, and are joined with filler
 * or placed at fixed offsets. PowerShell, batch and shell texts also go through as_vbscript, after
 * which fires or reported_ids gives the verdict. Accepted and rejected cases share one builder, so
 * a rejection can be traced to the changed argument. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

using std::string;

// Builds a new request on each call, so no fingerprint or profile carries over from one
// expectation to the next.
bool vbscript_fires(u32 id, const string& text) { return fires(id, as_vbscript(text)); }

// The cycle is 9 + 2 * 25 + 10 = 69 bytes of lower-case letters and digits. It holds no quote,
// space or line break, so it cannot end the string or line around it.
string base64_noise(i64 length) {
  return cycled("aaaaaaaaa" + repeat("bcdefghijklmnopqrstuvwxyz", 2) + "0123456789", length);
}

// The command is a single run of command_length letters. The space behind it keeps text that a
// caller appends from lengthening that run.
string hidden_powershell(keyword_id policy, i64 command_length) {
  return kw(1621) + " " + kw2(294) + " " + kw2(327) + " " + kw2(266) + " " + kw2(370) + " " +
         kw2(policy) + " " + kw2(167) + " " + filler(command_length, 'a') + " ";
}

// ---- VBScript

TEST(VbsFile2, CountsOnlyLoopsThatBeginAWord) {
  // Padding to 8000 bytes keeps the size equal while the number of loops changes. Four loops are
  // too many, and three glued to an "x" fail as well because they no longer begin a word.
  const auto script = [](const string& before, i64 loops) {
    return padded(kws({186, 586, 502, 283, 1258, 1229, 1550, 288, 1622, 637, 704}) +
                      repeat(kws({1151}), 11) +
                      repeat(before + kws({1007, 1135, 616}) + filler(60), loops),
                  8000);
  };
  EXPECT_TRUE(vbscript_fires(20513, script(";", 3)));
  EXPECT_FALSE(vbscript_fires(20513, script(";", 4)));
  EXPECT_FALSE(vbscript_fires(20513, script("x", 3)));
}

TEST(VbsFile2, LooksAtThreeUsesAfterADeclarationAndAtNoneWhenTheFirstComesEarly) {
  // With the first use at 100, the three uses looked at are 100, 400 and 600. A mark at 600 is
  // therefore found and one at 800 is not. Moving the first use to 99 rejects the text although
  // the mark stays at 600.
  const auto script = [](i64 first, i64 marked) -> string {
    sample text(5000);
    for (const i64 use : {first, i64{400}, i64{600}, i64{800}}) {
      text.put(use - 35, kws({1151, 616})).put(use - 15, kw(572)).put(use, kw(828));
    }
    // The mark goes 50 bytes before the chosen use. The repeated keywords start at 1000, behind
    // the last use at 800, so they add to the counts without coming between the uses.
    return text.put(marked - 50, kw2(124))
        .put(1000, repeat(kws({572}), 12) + repeat(kws({1151}), 30) + repeat(kws({616, 1254}), 4));
  };
  EXPECT_TRUE(vbscript_fires(20644, script(100, 600)));
  EXPECT_FALSE(vbscript_fires(20644, script(100, 800)));
  EXPECT_FALSE(vbscript_fires(20644, script(99, 600)));
}

TEST(VbsFile2, ACommandBehindTheClosingMarkRulesOutTheLongBodyOfLetters) {
  // The body passes on length alone with 4200 letters but not with 4000. A command inside makes
  // even 500 letters enough, while the same command behind the closing mark rejects the 4200 that
  // passed before.
  const auto script = [](const string& inside, i64 letters, const string& behind) {
    return kws({1514, 339}) + inside + filler(letters, 'a') + kws({1514, 413, 1514, 339, 283}) +
           kws({413, 283}) + behind + filler(300, 'a');
  };
  EXPECT_TRUE(vbscript_fires(20644, script("", 4200, "")));
  EXPECT_FALSE(vbscript_fires(20644, script("", 4000, "")));
  EXPECT_TRUE(vbscript_fires(20644, script(kws({965, 171}), 500, "")));
  EXPECT_FALSE(vbscript_fires(20644, script("", 4200, kws({965, 171}))));
}

TEST(VbsFile2, ThreeFunctionsMustEachHaveTheLengthOfTheirKind) {
  // The length covers keyword 637 and the padded body but not the closing keywords, which are
  // appended after the padding.
  const auto function = [](const string& body, i64 length) {
    return padded(kw(637) + body, length) + kws({1622, 1284, 1151, 1075});
  };
  const auto script = [&](i64 runs, i64 fetches, i64 waits) {
    return filler(10) + function(kws({1393, 502, 357, 1258, 425}), runs) +
           function(kws({1393, 502, 357, 238, 1069, 1258, 1576}), fetches) +
           function(kws({1523, 926, 1069}), waits);
  };
  // These lengths sit exactly on the limits: at most 400 and 350 for the first two functions and
  // at least 151 for the third. The rejected cases below each move one of them by a single byte.
  EXPECT_TRUE(vbscript_fires(20658, script(400, 350, 151)));
  EXPECT_TRUE(vbscript_fires(20658, script(250, 350, 300)));
  EXPECT_FALSE(vbscript_fires(20658, script(401, 350, 151)));
  EXPECT_FALSE(vbscript_fires(20658, script(400, 351, 151)));
  EXPECT_FALSE(vbscript_fires(20658, script(400, 350, 150)));
}

// Each line is 3 + 61 = 64 bytes long, so 256 of them fill exactly 16384 bytes.
string comma_comments(i64 lines) { return repeat("\n'," + filler(61), lines); }

// The comments come first, so their length sets the offset of the first comma line. The 1100 lines
// behind them take 70400 bytes and reach far past the window, which keeps the code at the end out
// of it.
string script_behind(const string& comments) {
  return comments + comma_comments(1100) + "\n" +
         padded(kws({1425, 824, 1151, 1151}) + filler(200) + kws({926, 926, 591, 286, 425}), 1500);
}

TEST(VbsFile2, CommentLinesAreWalkedToTheVeryEndOfTheirWindow) {
  // The last line break that counts falls on the last three offsets of the window.
  for (const i64 first_break : {61, 62, 63}) {
    // Line breaks recur every 64 bytes. A first break at 61 puts the 256th at 61 + 255 * 64 =
    // 16381, and 62 and 63 put it at 16382 and 16383, the last offset of a 16384-byte window.
    EXPECT_TRUE(vbscript_fires(20661, script_behind(filler(first_break)))) << first_break;
  }
}

TEST(VbsFile2, EveryCommentLineInTheWindowMustBeginWithAComma) {
  // After 255 lines the odd comment starts at 255 * 64 = 16320, inside the window. After 256 it
  // starts at 16384, the first offset outside, and no longer matters.
  EXPECT_FALSE(vbscript_fires(20661, script_behind(comma_comments(255) + "\n'x")));
  EXPECT_TRUE(vbscript_fires(20661, script_behind(comma_comments(256) + "\n'x")));
  // Two bytes repeated 8192 times fill the whole window with form feeds and apostrophes, so no
  // newline falls inside it.
  EXPECT_FALSE(vbscript_fires(20661, script_behind(repeat("\f'", 8192))));
  EXPECT_FALSE(vbscript_fires(20661, script_behind(filler(700))));
}

TEST(VbsFile2, TheHugeStringOpensTwoBytesAfterItsEqualsSign) {
  // The ten short strings in front have the same opening form, so the rule has to get past them to
  // the huge one. A line break in the middle leaves two runs of 9000, and neither is enough alone.
  const auto script = [](const string& opening, const string& middle) {
    return repeat("y= \"b\"\n", 10) + "\n;\n" + opening + base64_noise(9000) + middle +
           base64_noise(9000) + "\"\n" + kws({939, 1622, 1622, 1622, 425, 1393, 717, 1308});
  };
  EXPECT_TRUE(vbscript_fires(20754, script("x= \"", "")));
  EXPECT_FALSE(vbscript_fires(20754, script("x=\"", "")));
  EXPECT_FALSE(vbscript_fires(20754, script("x= \"", "\n")));
}

TEST(VbsFile2, TheProgramStandsOnOneOfTheFirstFiveLines) {
  // Four lines in front put the program on the fifth line, and five put it on the sixth.
  const auto script = [](i64 lines_before) {
    return repeat("x\n", lines_before) + kw(978) + base64_noise(140000) + "\n" +
           kws({672, 1393, 1679, 425, 939, 1348, 425});
  };
  EXPECT_TRUE(vbscript_fires(20774, script(4)));
  EXPECT_FALSE(vbscript_fires(20774, script(5)));
}

TEST(VbsFile2, AllButOneOfTheWrittenFilesMustBeMarked) {
  // The rule wants exactly one file without the mark: ten marked files pass with one unmarked, but
  // not with two or with none. The last case keeps the total at eleven with all of them marked and
  // another letter in front.
  const auto script = [](i64 marked, i64 unmarked, const string& before = "f") {
    const auto file = [&](const string& mark) {
      return before + kws({357, 1449, 1327}) + filler(10) + mark + kws({45, 280});
    };
    return kws({637, 637, 1523, 939, 939}) + repeat(file(kw2(282)), marked) +
           repeat(file(""), unmarked) +
           cycled("abcdefghijklmnopqrstuvwxyz$$'#~!@*<>{}[]|^?;:,=", 5500);
  };
  EXPECT_TRUE(vbscript_fires(20781, script(10, 1)));
  EXPECT_FALSE(vbscript_fires(20781, script(10, 2)));
  EXPECT_FALSE(vbscript_fires(20781, script(10, 0)));
  EXPECT_FALSE(vbscript_fires(20781, script(11, 0, "g")));
}

TEST(VbsFile2, ASettingsShortcutIsJudgedByTheEndOfItsQuotedLink) {
  // put_at_end makes the ending the last bytes of the sample, so the closing quote is its final
  // byte. One more letter before that quote is too much, and a link without the quote is not
  // accepted. The .invalid domain is reserved and names no real host.
  const auto shortcut = [](const string& ending) -> string {
    return sample(1000)
        .put(0, kw2(5) + repeat(kws({256}), 5))
        .put_at_end(kw(256) + "\"" + kw(481) + "a.invalid/a" + ending);
  };
  EXPECT_TRUE(vbscript_fires(20646, shortcut(kw(1437) + "x\"")));
  EXPECT_FALSE(vbscript_fires(20646, shortcut(kw(1437) + "xx\"")));
  EXPECT_FALSE(vbscript_fires(20646, shortcut(kw(1437))));
}

// ---- PowerShell and batch files

TEST(VbsFile2, ALaunchAtTheEndChoosesTheIdOfAnEncodedCommand) {
  // Comparing the whole list also shows that no second id is reported beside the expected one.
  const auto ids = [](const string& text) { return reported_ids(as_vbscript(text)); };
  const auto command = [] {
    return sample(2000, 'a').put(0, kw(1621) + " " + kw2(294) + " " + kw2(260) + " " + kw2(167));
  };
  EXPECT_EQ(ids(command().put(1900, kw(586))), std::vector<u32>{20548});
  EXPECT_EQ(ids(command()), std::vector<u32>{20549});
  // The first kind of launch that occurs decides, wherever it stands.
  EXPECT_EQ(ids(command().put(1000, kw(749)).put(1900, kw(586))), std::vector<u32>{20549});
  // A space at 1989 cuts the last ten of the 2000 bytes off the run of letters, and then neither
  // id is reported.
  EXPECT_EQ(ids(command().put(1989, " ")), std::vector<u32>{});
}

TEST(VbsFile2, ThePolicyChoosesTheIdOfAHiddenCommand) {
  // Only the policy keyword differs between the cases. Keyword 266 is already among the fixed
  // switches of hidden_powershell, so passing it adds nothing new and no id is reported.
  const auto ids = [](keyword_id policy) {
    return reported_ids(as_vbscript(hidden_powershell(policy, 1000) + kws({586, 1373}) +
                                    repeat(kw(1136) + "(&)", 11)));
  };
  EXPECT_EQ(ids(259), std::vector<u32>{20555});
  EXPECT_EQ(ids(153), std::vector<u32>{20556});
  EXPECT_EQ(ids(266), std::vector<u32>{});
}

TEST(VbsFile2, AnEncodedCommandCountsOnlyWithAMarkedLaunch) {
  // The mark's own size is subtracted so that distance runs from the start of keyword 1419 to the
  // end of the mark. With 30 the mark ends at offset 230, the furthest that still counts.
  const auto script = [](i64 distance) -> string {
    return sample(4000)
        .put(100, kws({572, 1419}))
        .put(200, kw(1419))
        .put(200 + distance - kw2(168).size(), kw2(168))
        .put(3000, kws({1393, 1004}) + hidden_powershell(259, 201));
  };
  EXPECT_TRUE(vbscript_fires(20685, script(30)));
  EXPECT_FALSE(vbscript_fires(20685, script(31)));
}

TEST(VbsFile2, WordsAreReadThroughCaretsButNotThroughSpaces) {
  // The 120 letters become 240 bytes, each letter followed by a caret, which the Windows command
  // shell drops as its escape character. A digit inserted at offset 20 does no harm but a space
  // does, so it is the kind of byte that matters and not the shift.
  const auto command = [](const string& inside) {
    string text = kw(1498) + " " + kw(1698) + " ";
    for (const char letter : padded(kw(1621) + kw2(343) + kw2(350) + kw2(230), 120, 'q')) {
      text += {letter, '^'};
    }
    return text.insert(20, inside);
  };
  EXPECT_TRUE(vbscript_fires(20589, command("1")));
  EXPECT_FALSE(vbscript_fires(20589, command(" ")));
}

TEST(VbsFile2, TheQuotedWordNeedsAnApostropheAndAnEnd) {
  // Without a closing mark the filler runs to the end of the text, so the quoted word never ends.
  // Parentheses do close it but are not accepted as quotes.
  const auto command = [](const string& opening, const string& closing) {
    return kws({1621, 5, 616}) + opening + filler(5000, 'a') + closing;
  };
  EXPECT_TRUE(vbscript_fires(20592, command("'", "'")));
  EXPECT_FALSE(vbscript_fires(20592, command("(", ")")));
  EXPECT_FALSE(vbscript_fires(20592, command("'", "")));
}

TEST(VbsFile2, BothLongVariablesOfABatchFileMustRecurAtItsEnd) {
  // Each name is looked for at the end without its first two letters, so "xxghijkl" must recur as
  // "ghijkl". Losing the "m" of the other name breaks the match. A name one letter shorter fails
  // although "ghijkl" still stands at the end.
  const auto batch = [](const string& second, const string& third, const string& used) {
    return kws({1051, 530}) + kw(530) + second + "=" + kw(530) + third + "=" +
           repeat("%qqqq:~q,q%qqqq", 180) + kw(1698) + "|" + used;
  };
  EXPECT_TRUE(vbscript_fires(20655, batch("xxghijkl", "xxmnopqr", "ghijkl;mnopqr")));
  EXPECT_FALSE(vbscript_fires(20655, batch("xxghijkl", "xxmnopqr", "ghijkl;nopqr")));
  EXPECT_FALSE(vbscript_fires(20655, batch("xghijkl", "xxmnopqr", "ghijkl;mnopqr")));
}

TEST(VbsFile2, TheFirstLeadBeforeAMinersAlgorithmDecides) {
  // Keyword 1615 does no harm at 150, behind both fixed keywords, but at 81 it stands between the
  // lead at 50 and keyword 857 at 100 and rejects the text. Keyword 1646 serves as a lead only
  // with 171 behind it.
  const auto miner = [] { return sample(200).put(100, kw(857)).put(120, kw(968)); };
  EXPECT_TRUE(vbscript_fires(20624, miner().put(50, kw(34)).put(150, kw(1615))));
  EXPECT_FALSE(vbscript_fires(20624, miner().put(50, kw(34)).put(81, kw(1615))));
  EXPECT_FALSE(vbscript_fires(20624, miner().put(50, kw(1646))));
  EXPECT_TRUE(vbscript_fires(20624, miner().put(50, kws({1646, 171}))));
}

TEST(VbsFile2, APowerShellFileMayEndTheText) {
  // The ending takes the last bytes of the 2048, so nothing follows the file extension and the
  // match has to succeed at the very end of the text.
  const auto script = [](const string& ending) -> string {
    return sample(2048)
        .put(0, kws({1151, 530, 586, 251, 399, 926, 787, 1621, 1393}))
        .put_at_end(ending);
  };
  EXPECT_TRUE(vbscript_fires(60289, script("-ep.ps1")));
  EXPECT_TRUE(vbscript_fires(60289, script(kw(456) + ".ps1")));
  EXPECT_FALSE(vbscript_fires(60289, script("-e.ps1")));
  EXPECT_FALSE(vbscript_fires(60289, script("-ep.ps")));
}

TEST(VbsFile2, AKnownMinerIsDormantUntilItsFingerprintIsStored) {
  const string text = padded("~" + kw2(279) + kws({857, 1169}), 60000);
  // The same request is scanned twice, and only the stored fingerprint differs. It is taken over
  // the first 8192 bytes of the 60000 and is tied to this rule's id.
  scan_request request = as_vbscript(text);
  EXPECT_FALSE(fires(20682, request));
  request.fingerprints = {fingerprint_of(20682, text.substr(0, 8192))};
  EXPECT_TRUE(fires(20682, request));
}

// ---- Shell scripts

string shell_script(const string& body) { return kw(1244) + "\n" + body; }

// A line that fetches with this tool, whose last 20 bytes begin with the change of mode.
string fetch_line(keyword_id tool, i64 length = 120, i64 tail = 20) {
  // With the default values the fetch part is padded to 100 bytes and the change of mode to 19,
  // and the newline completes the 120. Padding both parts keeps the length equal whichever tool
  // keyword is used.
  return padded(padded(kw2(164), 55) + kws({tool, 481}), length - tail) +
         padded(kw(1020) + kw2(245), tail - 1) + "\n";
}

TEST(VbsFile2, TwoFetchLinesMayBeAmissOnlyAmongElevenOrMore) {
  for (const auto& [id, tool] : {std::pair<u32, keyword_id>{20660, 127}, {20744, 869}}) {
    // An amiss line has 130 bytes and changes the mode 51 bytes before its end, at offset 79
    // instead of 100. The init-capture gives the lambda its own copy of the structured binding.
    const auto script = [tool = tool](i64 good, i64 amiss) {
      return shell_script(repeat(fetch_line(tool, 130, 51), amiss) +
                          repeat(fetch_line(tool), good));
    };
    // Ten lines must all be good, so 10 + 0 passes and 9 + 1 fails. Eleven lines tolerate two
    // amiss, so 9 + 2 passes, but 8 + 3 does not.
    EXPECT_TRUE(vbscript_fires(id, script(10, 0))) << id;
    EXPECT_FALSE(vbscript_fires(id, script(9, 1))) << id;
    EXPECT_TRUE(vbscript_fires(id, script(9, 2))) << id;
    EXPECT_FALSE(vbscript_fires(id, script(8, 3))) << id;
  }
}

TEST(VbsFile2, AForeignLineEndsTheFetchLinesOnlyIfItHasTheirLength) {
  // The length includes the newline. A foreign line of 80 to 250 bytes ends the run and leaves
  // only five fetch lines. One of 79 or 251 bytes is passed over, and the lines on both sides add
  // up to ten.
  const auto script = [](i64 foreign) {
    const string lines = repeat(fetch_line(127), 5);
    return shell_script(lines + filler(foreign - 1) + "\n" + lines);
  };
  EXPECT_TRUE(vbscript_fires(20660, script(79)));
  EXPECT_FALSE(vbscript_fires(20660, script(80)));
  EXPECT_FALSE(vbscript_fires(20660, script(250)));
  EXPECT_TRUE(vbscript_fires(20660, script(251)));
}

TEST(VbsFile2, WhereMostFetchLinesCleanUpAllOfThemMust) {
  // There are ten lines in every case. With nine cleaning up, the tenth is an exception and
  // rejects the text. With eight, cleaning up is not yet demanded of the rest.
  const auto script = [](i64 cleaning) {
    const string line = fetch_line(127);
    return shell_script(repeat(line.substr(0, 119) + kw(1552) + " ~~\n", cleaning) +
                        repeat(line, 10 - cleaning));
  };
  EXPECT_TRUE(vbscript_fires(20660, script(10)));
  EXPECT_FALSE(vbscript_fires(20660, script(9)));
  EXPECT_TRUE(vbscript_fires(20660, script(8)));
}

TEST(VbsFile2, EveryOpensslLineMustCarryTheMark) {
  // The rejected text still holds four marks, but the last one stands on the line after its call.
  // A plain count of marks would not tell the two cases apart.
  const auto script = [](const string& last_mark) {
    const string call = kws({1698, 1024});
    return shell_script(kws({1552, 1449}) + repeat(call + kw2(15) + "\n", 3) + call + last_mark +
                        "\n" + cycled("abcdefghijklmnopqrstuvwxyz0123456789~!@*<>", 1200) +
                        kw(1020));
  };
  EXPECT_TRUE(vbscript_fires(20763, script(kw2(15))));
  EXPECT_FALSE(vbscript_fires(20763, script(filler(10) + "\n" + kw2(15))));
}

TEST(VbsFile2, AnEvaluatedCommandEndsAtItsKeywordOrElseAtAParenthesis) {
  // A parenthesis at 100 is far enough away, but one at 60 ends the command too early. Keyword
  // 1688 at 100 takes precedence over that early parenthesis. With neither of them the command has
  // no end.
  const auto script = [](const string& at_60, const string& at_100) -> string {
    return sample(200)
        .put(0, kw(1244))
        .put(12, kws({672, 1024, 988, 1672}) + kw2(311) + kw2(348))
        .put(60, at_60)
        .put(100, at_100);
  };
  EXPECT_TRUE(vbscript_fires(20651, script("", ")")));
  EXPECT_TRUE(vbscript_fires(20651, script(")", kw(1688))));
  EXPECT_FALSE(vbscript_fires(20651, script(")", ")")));
  EXPECT_FALSE(vbscript_fires(20651, script("", "")));
}

TEST(VbsFile2, TheOpeningStringMustRunUnbrokenThrough8KiB) {
  // The opening quote may stand at offset 40 at the latest. A space at 8192 is the first byte
  // behind the 8 KiB and does no harm, while one at 8191 breaks the run.
  const auto script = [](i64 quote, i64 space) -> string {
    return sample(40000, 'a')
        .put(0, kw2(90))
        .put(quote, "\"")
        .put(space, " ")
        .put(20000, repeat("\"a", 9) + "|" + filler(350))
        .put_at_end(kws({1024, 1672, 1020}));
  };
  EXPECT_TRUE(vbscript_fires(20801, script(40, 8192)));
  EXPECT_FALSE(vbscript_fires(20801, script(41, 8192)));
  EXPECT_FALSE(vbscript_fires(20801, script(40, 8191)));
}

TEST(VbsFile2, TheFileMadeExecutableIsNamedAtTheStartAndUsedAfterwards) {
  // "pat" is a prefix of "path", so both rejected cases show that whole names are compared, in the
  // declaration as well as in the later uses.
  const auto script = [](const string& declared, const string& used) {
    return kw2(90) + "\n" + declared + "=\"" + filler(70000, 'a') + "\"\n" + kws({1672, 1672}) +
           kw(1020) + " \"${path}\"\n" + repeat("\"${" + used + "}\";", 2);
  };
  EXPECT_TRUE(vbscript_fires(20833, script("path", "path")));
  EXPECT_FALSE(vbscript_fires(20833, script("pat", "path")));
  EXPECT_FALSE(vbscript_fires(20833, script("path", "pat")));
}

TEST(VbsFile2, ASecondCommandCloseByChoosesWhatMustFollowTheFirst) {
  // Each call returns a new sample, because the cases place their marks and the second keyword
  // differently.
  const auto script = [] {
    return sample(260).put(0, kws({1244, 1430}) + kw2(171)).put(80, kw2(328)).put(100, kw(1593));
  };
  const string marks = kw2(50) + kw2(375) + kw2(170) + kws({1362, 1431, 1268});
  // The marks are accepted at the end of the 260 bytes but not at 120. A second keyword 1593 at
  // 140, 40 bytes behind the first, rejects the marks at the end, while one at 139 leaves them
  // accepted.
  EXPECT_TRUE(vbscript_fires(20835, script().put_at_end(marks)));
  EXPECT_FALSE(vbscript_fires(20835, script().put(120, marks)));
  EXPECT_FALSE(vbscript_fires(20835, script().put_at_end(marks).put(140, kw(1593))));
  EXPECT_TRUE(vbscript_fires(20835, script().put_at_end(marks).put(139, kw(1593))));
}

TEST(VbsFile2, ThePasswordVariableIsAssignedSoonAfterTheSwitchLine) {
  // The last lines use "$word", so the opening must assign exactly that name. One line may stand
  // between the switch line and the assignment, but not two. An assignment to "words" or one
  // before the switch line does not count.
  const auto script = [](const string& opening) -> string {
    return sample(1000)
        .put(0, shell_script(opening))
        .put(500, filler(8, '-'))
        .put_at_end(padded(kw(1024) + kw2(130) + kw2(348) + kw2(359) + "\"$word\"", 60) + "\n" +
                    kw(672));
  };
  const string switch_line = kw2(314) + "\n";
  EXPECT_TRUE(vbscript_fires(20837, script(switch_line + "x\nword=")));
  EXPECT_FALSE(vbscript_fires(20837, script(switch_line + "x\nx\nword=")));
  EXPECT_FALSE(vbscript_fires(20837, script(switch_line + "words=")));
  EXPECT_FALSE(vbscript_fires(20837, script("word=\n" + switch_line)));
}

TEST(VbsFile2, TheFirstVariableBeforeThePipeMustRecur) {
  // "$1" is not taken as the first variable, so "$word" behind it decides and recurs after the
  // pipe. "$other" does come first and never recurs. A name without the dollar sign is no
  // variable.
  const auto script = [](const string& piped) -> string {
    return sample(1000)
        .put(0, shell_script("word=||" + kw2(189)))
        .put(780, piped)
        .put(798, "| " + kw(1024) + kw2(311) + kws({988, 1672}) + "$word;" + kw(672));
  };
  EXPECT_TRUE(vbscript_fires(20844, script("$1$word")));
  EXPECT_FALSE(vbscript_fires(20844, script("$other$word")));
  EXPECT_FALSE(vbscript_fires(20844, script("word")));
}

TEST(VbsFile2, TheLongEvaluatedLineEndsInAParenthesis) {
  // The ending is three bytes long, so padding to length - 3 makes the span from keyword 1672
  // through the newline exactly length bytes. The parenthesis must come before the quote, and the
  // final "x" keeps the line from being the end of the text.
  const auto script = [](i64 length, const string& ending) {
    return shell_script(kws({672, 1024}) + padded(kw(1672) + kw2(311) + kw2(348), length - 3) +
                        ending + "x");
  };
  EXPECT_TRUE(vbscript_fires(20847, script(9000, ")\"\n")));
  EXPECT_FALSE(vbscript_fires(20847, script(9001, ")\"\n")));
  EXPECT_FALSE(vbscript_fires(20847, script(9000, "\")\n")));
}

// ---- Scripts that steer a browser

TEST(VbsFile2, ThreeMembersAreUsedOnceAndTheFourthTwoOrThreeTimes) {
  // Each use is padded to 40 bytes, which keeps neighbouring uses apart, and the first six name no
  // member. Three uses of the fourth member pass and four do not. A comma in place of the dot
  // means that the first member is not used at all.
  const auto script = [](i64 fourth, const string& dot) {
    const auto use = [](const string& member) { return padded(kw(122) + member, 40, 'a'); };
    return kws({171, 486, 1360, 17, 192, 560}) + repeat(kws({103}), 70) + repeat(use(""), 6) +
           use(dot + kw2(208)) + use("." + kw2(206)) + use("." + kw2(252)) +
           repeat(use("." + kw2(325)), fourth) + cycled("aaaa~", 4000);
  };
  EXPECT_TRUE(vbscript_fires(20759, script(3, ".")));
  EXPECT_FALSE(vbscript_fires(20759, script(4, ".")));
  EXPECT_FALSE(vbscript_fires(20759, script(3, ",")));
}

TEST(VbsFile2, AHostCountsAmongTheFirstFourLinksUnlessAStrayHttpComesBefore) {
  // One more keyword 481 before the host is enough to reject the text, and so is 1449 in place of
  // the earlier 1604. The total stays at 3000 bytes.
  const auto script = [](const string& before) {
    return padded(kws({1523, 605, 384, 234, 1278, 234, 1069, 1069, 1327, 1552}) +
                      repeat(kws({384}), 10) + before + kw(1604) + kw2(84),
                  3000);
  };
  EXPECT_TRUE(vbscript_fires(20842, script(kws({481, 1604, 481}))));
  EXPECT_FALSE(vbscript_fires(20842, script(kws({481, 1604, 481, 481}))));
  EXPECT_FALSE(vbscript_fires(20842, script(kws({481, 1449, 481}))));
}

TEST(VbsFile2, FourLinksToTheHostMustLieInTheFirstHalfOfAllLinks) {
  // One link comes before the four to the host, which makes them links two to five. With five
  // others behind there are ten, and the first half just reaches the fifth. With four there are
  // nine, and it does not.
  const auto script = [](i64 others_behind) {
    return padded(repeat(kws({1507}), 3) + repeat(kws({750, 1272, 259, 1593, 1327, 1552}), 4) +
                      repeat(kws({1360, 259, 1272, 1232}), 11) + kws({1020, 481}) +
                      repeat(kw(481) + kw2(114), 4) + repeat(kws({481}), others_behind),
                  5000);
  };
  EXPECT_TRUE(vbscript_fires(20843, script(5)));
  EXPECT_FALSE(vbscript_fires(20843, script(4)));
}

}  // namespace
