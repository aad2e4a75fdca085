/*
 * Checks scan rules at the exact points where they start or stop reporting. Each test builds a
 * script or a page out of numbered keywords, filler bytes and noise, scans it, and compares either
 * one rule's verdict or the id that a group of rival rules settles on. Cases mostly come in pairs
 * that differ by one byte, one repeat or one word, so a failure points at a single condition. That
 * works only while the rest of the text still satisfies the rule, so a change to shared
 * scaffolding can make an EXPECT_FALSE pass for the wrong reason. No state is kept between tests.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

using std::string;

// The request carries the fingerprint of the window for this one id, replacing whatever list it
// had. Calling script_fires on the same text shows what happens without it, so the two together
// prove that the fingerprint is what decides.
bool fires_with_fingerprint(u32 id, const string& text, const string& window) {
  scan_request request = as_javascript(text);
  request.fingerprints = {fingerprint_of(id, window)};
  return fires(id, request);
}

// Which of the ids a scan reports first, or 0.
u32 choice_among(const ids& choices, const scan_request& request) {
  const ids found = reported_among(choices, request);
  // An empty result has no front element, so it maps to 0, which the tests read as no detection.
  return found.empty() ? 0 : found.front();
}

// No keyword, but letters, digits, spaces and punctuation in the shares of ordinary code.
string noise(i64 length) {
  // The text repeats from a fixed start, so a shorter noise is a prefix of a longer one. Tests
  // that take a fingerprint of noise(200) and scan a longer noise depend on this.
  return cycled(
      "zy0 xw!v u1#t sr$q p2*o nm,l k3:j ih;g f4?e dc@b a5[z yx]w v6^u ts_r q7{p on|m l8}k ji~h "
      "g9=f ed-c ba.",
      length);
}

// ---- Bytes of the scan text

TEST(GeneralFile6, TheDecoderArgumentChoosesTheId) {
  // The decoder part is the same in each case; only the calls appended to it change.
  const string decoder =
      padded(kws({522, 572, 920, 643, 1651, 1287, 572, 606, 1013, 763, 606, 522, 572}), 260) +
      kw(1575);
  const auto judge = [&](const string& calls) {
    return choice_among({20565, 20637}, as_javascript(decoder + calls + filler(400)));
  };
  const auto call = [](const string& argument) { return kw(1287) + "'" + argument + "')"; };
  // Length alone moves the choice: 298 sevens give one id, 297 and 799 the other, and 4998 the
  // first again. With its two quotes, 298 makes 300 bytes and 4998 makes 5000.
  EXPECT_EQ(judge(call(filler(298, '7'))), 20565u);
  EXPECT_EQ(judge(call(filler(297, '7'))), 20637u);
  EXPECT_EQ(judge(call(filler(799, '7'))), 20637u);
  EXPECT_EQ(judge(call(filler(4998, '7'))), 20565u);
  // Spaces matter as well: one leaves the first id, four switch to the second, and five leave
  // nothing to report.
  EXPECT_EQ(judge(call(padded("7 ", 400, '7'))), 20565u);
  EXPECT_EQ(judge(call(padded("7 7 7 7 ", 400, '7'))), 20637u);
  EXPECT_EQ(judge(call(padded("7 7 7 7 7 ", 400, '7'))), 0u);
  // With its quotes this argument takes 400 bytes. 81 sevens are just over a fifth of that and
  // pass, while the 80 in the next case are exactly a fifth and fail.
  EXPECT_EQ(judge(call(padded(filler(81, '7'), 398))), 20565u);
  // Only the first quoted argument counts, and only among five calls.
  EXPECT_EQ(judge(call(padded(filler(80, '7'), 398)) + call(filler(400, '7'))), 0u);
  // Four bare calls leave the quoted one fifth among those appended, which still counts. A fifth
  // bare call makes it the sixth, and it is no longer reached.
  EXPECT_EQ(judge(repeat(kws({1287}), 4) + call(filler(400, '7'))), 20565u);
  EXPECT_EQ(judge(repeat(kws({1287}), 5) + call(filler(400, '7'))), 0u);
}

TEST(GeneralFile6, SymbolScriptsAreToldApartByTheirShareOfPunctuation) {
  const auto judge = [](const string& unit) {
    return choice_among({20681, 20696}, as_javascript(kw(970) + repeat(unit, 200) + kw(1080)));
  };
  // The extra plus in the second unit lifts the pluses from 3 of 19 characters to 4 of 20. In the
  // third unit a single letter in place of a tilde is enough to lose the detection.
  EXPECT_EQ(judge("$$$$$$$$+++...__~~~"), 0u);
  EXPECT_EQ(judge("$$$$$$$$++++...__~~~"), 20681u);
  EXPECT_EQ(judge("$$$$$$$$++++...__~~q"), 0u);
  // Here 16 marks stand against 14 letters, just over half the unit. Turning two tildes into
  // letters makes it 14 against 16, and the second id is lost too.
  EXPECT_EQ(judge("$$$$$+++..~~~~~~qqqqqqqqqqqqqq"), 20696u);
  EXPECT_EQ(judge("$$$$$+++..~~~~qqqqqqqqqqqqqqqq"), 0u);
}

string character_codes(const string& text) {
  string list;
  // Reading the bytes as u8 keeps values above 127 positive. Each number is followed by a comma,
  // the last one included, so lists can be joined directly: "A" gives "65,".
  for (const u8 byte : text) list += std::to_string(byte) + ",";
  return list;
}

TEST(GeneralFile6, DecimalCodesAreDecodedByTheirLowByte) {
  const auto evaluates = [](const string& codes, const string& head = "") {
    return script_fires(20684,
                        head + kw(672) + "(" + kw(1540) + "(" + codes + "))" + filler(2100, ','));
  };
  const string markers = kw2(272) + kw2(298) + kw2(20) + kw2(13);
  const auto spelling = [&](i64 length) { return character_codes(padded(markers, length)); };
  // Both ends of the range of code counts are inclusive: 400 and 800 pass, 399 and 801 fail. The
  // leading 0 two cases on shows that the markers need not come first in the decoded text.
  EXPECT_TRUE(evaluates(spelling(400)));
  EXPECT_FALSE(evaluates(spelling(399)));
  EXPECT_TRUE(evaluates(spelling(800)));
  EXPECT_FALSE(evaluates(spelling(801)));
  EXPECT_TRUE(evaluates("0," + spelling(400)));
  // Text ahead of the call can spoil the match, even a short statement such as this one.
  EXPECT_FALSE(evaluates(spelling(400), "1;"));

  // The first marker byte is left out here and supplied by first_plus as a separate code, so the
  // markers are complete only if that one number decodes to the right byte.
  const string rest = character_codes(padded(markers.substr(1), 400));
  const auto first_plus = [&](i64 extra) { return std::to_string(markers[0] + extra) + ","; };
  // Adding a multiple of 256 keeps the low byte: 65 becomes 321, which is 0x141 and still ends in
  // 0x41. The next case does the same close to the top of the signed 32-bit range.
  EXPECT_TRUE(evaluates(first_plus(256) + rest));
  EXPECT_TRUE(evaluates(first_plus(0x7fffff00) + rest));
  // A larger number saturates, and does not wrap around.
  EXPECT_FALSE(evaluates(first_plus(0x100000000) + rest));
  // A number of a hundred digits must neither overflow nor stop the decoding of the codes after
  // it.
  EXPECT_TRUE(evaluates(filler(100, '9') + "," + spelling(400)));

  const string requests = repeat(kws({1070}), 5);
  // The five repeated keywords block the rule when they open the script, but not when kw(276)
  // stands before them.
  EXPECT_FALSE(evaluates(spelling(400), requests));
  EXPECT_TRUE(evaluates(spelling(400), kw(276) + requests));
}

TEST(GeneralFile6, ASiteKeyHasExactly64Bytes) {
  const auto with_key = [](const string& key) {
    return script_fires(20690, kws({276, 1525, 1177}) + padded(key, 100) + kw(749));
  };
  EXPECT_TRUE(with_key("'" + filler(64) + "'"));
  EXPECT_FALSE(with_key("'" + filler(63) + "'"));
  EXPECT_FALSE(with_key("'" + filler(65) + "'"));
  // A lone quote after 35 bytes leaves 64 bytes up to the end of the 100-byte field. The count is
  // right, but without a second quote it is not a key.
  EXPECT_FALSE(with_key(filler(35) + "'"));
}

TEST(GeneralFile6, TheQuotesOfALongStringLieNearItsEnds) {
  const auto with_quotes = [](std::initializer_list<i64> offsets) {
    sample text(12000);
    // Subtracting the keyword's size makes it end at offset 2000 whatever its length, so the quote
    // offsets below can be read against a stretch of 2000 bytes.
    text.put(2000 - kw(672).size(), kw(672) + kws({572, 1007, 1013, 1508}))
        .put(2070, kws({672, 572}))
        .put(5000, filler(2000, '7'));
    for (const i64 offset : offsets) text.put(offset, "\"");
    return script_fires(20272, text);
  };
  // The quotes may lie at most 100 bytes from either end, so 100 and 1900 are the innermost places
  // allowed. There must be exactly two: a third fails even though the outer pair is well placed.
  EXPECT_TRUE(with_quotes({100, 1900}));
  EXPECT_FALSE(with_quotes({101, 1900}));
  EXPECT_FALSE(with_quotes({100, 1899}));
  EXPECT_FALSE(with_quotes({100}));
  EXPECT_FALSE(with_quotes({50, 100, 1900}));
}

TEST(GeneralFile6, NumberSumsAreMeasuredUpToTheFirstSemicolon) {
  // The length runs from the start of kw(672) to just before the semicolon, so the keyword's own
  // size is taken off the sum. The accepted range is 500 to 1023, both included.
  const auto with_statement = [](const string& unit, i64 length) {
    return script_fires(20703, filler(100) + kws({1651, 234, 763}) + kw(672) +
                                   cycled(unit, length - kw(672).size()) + ";");
  };
  EXPECT_TRUE(with_statement("q(104)+q(97)+", 500));
  EXPECT_FALSE(with_statement("q(104)+q(97)+", 499));
  EXPECT_TRUE(with_statement("q(104)+q(97)+", 1023));
  EXPECT_FALSE(with_statement("q(104)+q(97)+", 1024));
  // A four-digit number or square brackets instead of parentheses break the pattern, though the
  // length of 600 is well within range.
  EXPECT_FALSE(with_statement("q(1040)+", 600));
  EXPECT_FALSE(with_statement("q[104]+q[97]+", 600));
}

TEST(GeneralFile6, ABase64ScriptOpensWithAnAssignedString) {
  const auto with_head = [](const string& head) {
    return script_fires(20769, kw(276) + head + repeat("zyxwvutsrqponmlkjihgfedcba0", 200) +
                                   kws({637, 939, 338, 522}));
  };
  EXPECT_TRUE(with_head("q=\""));
  // The quote has to follow the equals sign; the same three characters in another order are no
  // assignment.
  EXPECT_FALSE(with_head("\"q="));
  // Taking off the keyword's size puts the quote at offset 29 from the start of the script, the
  // last place accepted. At 30 it comes too late.
  EXPECT_TRUE(with_head(padded("q=", 29 - kw(276).size()) + "\""));
  EXPECT_FALSE(with_head(padded("q=", 30 - kw(276).size()) + "\""));
}

TEST(GeneralFile6, AHugeListHasNoSpaceInItsProbedStretch) {
  const auto with_space_at = [](i64 offset) {
    return script_fires(20830, sample(150000, '\'')
                                   .put(20000, kws({276, 1013}))
                                   .put(140000 - 30, kws({763, 572}))
                                   .put(140000, kw(522))
                                   .put(140000 - 102400 + offset, " "));
  };
  // The probed stretch starts 102400 bytes before the keyword at 140000, at offset 37600, and runs
  // for 8192 bytes to 45791. Spaces at its first and last byte are caught, and those just outside
  // it are ignored.
  EXPECT_TRUE(with_space_at(-1));
  EXPECT_FALSE(with_space_at(0));
  EXPECT_FALSE(with_space_at(8191));
  EXPECT_TRUE(with_space_at(8192));
}

// ---- Fingerprints

TEST(GeneralFile6, TheFingerprintFollowsTheLastOfAtMostThreeDeclarations) {
  const auto with_declarations = [](std::initializer_list<i64> offsets) -> string {
    sample text(2000);
    text.put(1000, noise(800)).put(1920, kws({1013, 572, 606, 522}));
    for (const i64 offset : offsets) text.put(offset, kw(276) + "q");
    return text;
  };
  // The window is cut from the text without declarations and starts 20 bytes after offset 1400. A
  // declaration written at 1400 must therefore fit in those 20 bytes, or it would change the bytes
  // being fingerprinted.
  const string window = with_declarations({}).substr(1420, 150);
  EXPECT_FALSE(script_fires(20692, with_declarations({1400})));
  EXPECT_TRUE(fires_with_fingerprint(20692, with_declarations({1400}), window));
  // The declaration at 100 lies too far ahead to be counted, so 1400 is still the third. In the
  // next case 1280 does count, the third is then 1350, and the fingerprint is taken from the wrong
  // place.
  EXPECT_TRUE(fires_with_fingerprint(20692, with_declarations({100, 1300, 1350, 1400}), window));
  EXPECT_FALSE(fires_with_fingerprint(20692, with_declarations({1280, 1300, 1350, 1400}), window));
  EXPECT_FALSE(fires_with_fingerprint(20692, with_declarations({}), window));
}

TEST(GeneralFile6, TheFingerprintOfAWrittenStringCoversItsFirst200Bytes) {
  const auto with_string = [](i64 length) {
    return padded(kws({1706, 268, 1508, 268, 1508, 763, 763, 1523, 1013, 268, 268, 522}) + "'" +
                      noise(length) + "'",
                  1100);
  };
  // The three strings share their first 200 bytes, so the fingerprint matches each of them. 299
  // and 390 fail on the length of the string alone.
  EXPECT_TRUE(fires_with_fingerprint(20710, with_string(300), noise(200)));
  EXPECT_FALSE(fires_with_fingerprint(20710, with_string(299), noise(200)));
  EXPECT_FALSE(fires_with_fingerprint(20710, with_string(390), noise(200)));
  EXPECT_FALSE(script_fires(20710, with_string(300)));
}

// ---- Keywords

TEST(GeneralFile6, TheFirstOfThreeWrittenIframesThatQualifiesChoosesTheId) {
  const auto frame = [](const string& content, i64 length = 100) {
    return kws({522, 572}) + padded(kws({776, 719, 730}) + content, length) + kws({776});
  };
  const auto code = [](const string& frames) { return filler(90, '%') + frames; };
  const ids choices{20638, 20711, 20712};
  // Both marks, one mark and no mark lead to three different ids. An unmarked frame of 70 bytes
  // already settles the choice in a plain script, so the marked frame behind it has no say; at 69
  // bytes a frame is too short.
  EXPECT_EQ(choice_among(choices, as_javascript(code(frame(kw2(286) + kw2(302))))), 20638u);
  EXPECT_EQ(choice_among(choices, as_javascript(code(frame(kw2(286))))), 20711u);
  EXPECT_EQ(choice_among(choices, as_javascript(code(frame("", 70) + frame(kw2(302))))), 20712u);
  EXPECT_EQ(choice_among(choices, as_javascript(code(frame("", 69)))), 0u);
  // Inside a page, unmarked frames are passed over instead. After two of them the marked frame is
  // third and is found; after three it is out of reach.
  EXPECT_EQ(choice_among(choices, as_page(script(code(repeat(frame(""), 2) + frame(kw2(302)))))),
            20638u);
  EXPECT_EQ(choice_among(choices, as_page(script(code(repeat(frame(""), 3) + frame(kw2(302)))))),
            0u);

  scan_request request = as_javascript(code(frame("")));
  // With this rule alone enabled, its detection does not end the scan as a final one.
  request.enabled = {20712};
  EXPECT_FALSE(ends_in_final_detection(request));
}

TEST(GeneralFile6, AMarkedCallIsSoughtAmongTheFirstThreeUnlessOneComesEarly) {
  const auto with_calls = [](std::initializer_list<i64> offsets) {
    // The marked text at 1000 holds a kw(828) of its own, hence the one added to the offsets. It
    // also holds one kw(616), so 4 * calls - 1 repeats bring that keyword to four per call: 12 for
    // three calls. The ratio stays equal and only the positions decide.
    const i64 calls = std::ssize(offsets) + 1;
    sample text(5000);
    text.put(1000, kws({1151, 616}) + kw2(124) + kws({572, 828}))
        .put(2000, repeat(kws({572, 616, 1254, 1151, 1151, 1151}), 4 * calls - 1));
    for (const i64 offset : offsets) text.put(offset, kw(828));
    return script_fires(20644, text);
  };
  // The marked call is third here and fourth in the next case, which is too late. In the last case
  // it is second, but a call at 99 comes too early, while one at 100 is allowed.
  EXPECT_TRUE(with_calls({100, 200}));
  EXPECT_FALSE(with_calls({100, 200, 300}));
  EXPECT_FALSE(with_calls({99}));
}

TEST(GeneralFile6, AShellLaunchNeedsAMarkInsideTheTextAndALongCommand) {
  const auto launches = [](i64 mark_at, i64 command_length) {
    const string switches = " " + kw2(161) + " " + kw2(259) + " " + kw2(167) + " ";
    return script_fires(
        20685, sample(3000)
                   .put(mark_at, kw(1419) + kw2(168))
                   .put(500, kws({1419, 572}))
                   .put(2000, kws({1393, 1004, 1621}) + switches + filler(command_length) + " "));
  };
  // The command needs more than 200 bytes before the space that ends it. The mark may start
  // anywhere from offset 1 to 2970, so neither at the very first byte nor within the last 29 of
  // the 3000.
  EXPECT_TRUE(launches(1, 201));
  EXPECT_FALSE(launches(1, 200));
  EXPECT_FALSE(launches(0, 201));
  EXPECT_TRUE(launches(2970, 201));
  EXPECT_FALSE(launches(2971, 201));
}

TEST(GeneralFile6, AnEncodedCommandFillsItsShareOfTheScript) {
  const string launcher = kws({1621, 258}) + " " + kw2(161) + " " + kw2(259) + " " + kw2(294) +
                          " " + kw2(167) + " " + filler(3000, 'q') + " ";
  // Both texts hold 6000 bytes of q, but in the second only half of them belong to a command. That
  // leaves its share just under one half, which is not enough.
  EXPECT_TRUE(script_fires(20831, launcher + launcher));
  EXPECT_FALSE(script_fires(20831, launcher + filler(3000, 'q')));
}

TEST(GeneralFile6, ADropperHasEachOfItsThreeFunctionsOnceAmongTheFirstFive) {
  const auto function = [](const string& head, i64 length) {
    const string opening = kw(637) + head;
    // The opening and the noise together take length + 8 bytes, so the closing keyword starts at
    // the same offset whatever the size of the head. The head must not be longer than that.
    return opening + noise(length + 8 - opening.size()) + kws({1622});
  };
  const string creates = kws({1393, 507, 1592});
  const string first = function(kw2(213) + kws({1151}) + creates, 400);
  const string second = function(kw2(66) + kws({1229, 1550, 791, 791}), 800);
  const string third = function(kw2(79) + creates, 500);
  const string other = function("q", 100);
  const auto judge = [](const string& functions, const string& end = "") {
    return choice_among({20803, 20804}, as_javascript(noise(2000) + repeat(kws({1151}), 10) +
                                                      kws({1393, 717, 1550, 1679, 1679, 288}) +
                                                      noise(1000) + functions + end));
  };
  EXPECT_EQ(judge(first + second + third), 20804u);
  // The repeated first function is sixth here and goes unseen. With three fillers in the next case
  // it is the only one that is sixth, so one of the three required functions is missing.
  EXPECT_EQ(judge(third + other + other + second + first + first), 20804u);
  EXPECT_EQ(judge(third + other + other + other + second + first), 0u);
  // All three lie within the first five, yet nothing is reported: the script's first function must
  // itself be one of them.
  EXPECT_EQ(judge(other + first + second + third), 0u);
  // A duplicate within the first five spoils the match, unlike the one in sixth place above.
  EXPECT_EQ(judge(first + second + third + first), 0u);
  EXPECT_EQ(judge(first + second + function(kw2(79) + creates, 499)), 0u);

  const string download = kws({1621, 258, 399, 1090, 1610, 787, 1279, 787, 586, 1679, 809, 965});
  // The download text selects the other id only near the end of the script; 300 bytes of noise
  // after it bring back the plain one.
  EXPECT_EQ(judge(first + second + third, download), 20803u);
  EXPECT_EQ(judge(first + second + third, download + noise(300)), 20804u);
}

TEST(GeneralFile6, EveryWriteOfARepeatedlyEscapedScriptFollowsAComment) {
  const auto with_last = [](const string& write) {
    const string code = padded(kws({332, 522, 572, 920}), 100) + kws({332, 522, 572}) + write;
    // Each group decodes to one byte; the control bytes count for the object's size alone.
    return script_fires(
        20816, code + repeat("%25%32%35%25%33%37%25%33%37", 3000) + filler(100000, '\x01'));
  };
  EXPECT_TRUE(with_last(kws({332, 522, 572})));
  EXPECT_FALSE(with_last(kws({522, 572})));
}

// Tables of numbers with gaps, and the call that turns them into characters.
string tables_and_decoder(const string& functions) {
  return filler(1000) + kws({4, 317, 605, 317, 4, 4, 317, 605, 317, 605, 317}) +
         repeat(kws({4}), 8) + kws({763, 94, 605, 660, 560, 560, 560}) + functions;
}

TEST(GeneralFile6, ADecoderPushesItsOwnFirstParameter) {
  const auto with_call = [](const string& call, const string& before = "") {
    return script_fires(20822, tables_and_decoder(before + kw(637) + "qq(zz,y){" + kws({194, 194}) +
                                                  filler(300) + call + ";" + kw(234)));
  };
  // The argument must be the whole name of the first parameter: zy and zzz both fail against zz.
  // The 49 bytes in place of the dot cut the link between the function's name and the call.
  EXPECT_TRUE(with_call("qq." + kw(660) + "(zz)"));
  // Four functions ahead make the decoder the fifth, and it is still examined.
  EXPECT_TRUE(with_call("qq." + kw(660) + "(zz)", repeat(kws({637, 234}), 4)));
  EXPECT_FALSE(with_call("qq." + kw(660) + "(zy)"));
  EXPECT_FALSE(with_call("qq." + kw(660) + "(zzz)"));
  EXPECT_FALSE(with_call("qq" + filler(49) + kw(660) + "(zz)"));
}

TEST(GeneralFile6, ADecoderEndsInAnElseWithinTheFirstFiveFunctions) {
  const auto with_gap = [](i64 gap, i64 functions_before) {
    const string counts =
        repeat(kws({94, 660, 763}), 3) + repeat(kws({317, 605}), 6) + kws({697, 605});
    return script_fires(20832,
                        tables_and_decoder(counts + repeat(kws({637, 234}), functions_before) +
                                           kws({637, 194, 194}) + filler(300) + kw(833) +
                                           padded(kw(432), gap) + kw(234) + filler(8000)));
  };
  // The gap is measured from the start of kw(432) to kw(234), and 49 bytes is the most allowed.
  // Five functions ahead make the decoder the sixth, which is past the limit.
  EXPECT_TRUE(with_gap(49, 4));
  EXPECT_FALSE(with_gap(50, 4));
  EXPECT_FALSE(with_gap(49, 5));
}

TEST(GeneralFile6, AMarkedNameIsSoughtInFourFunctionsBeforeTheDecoder) {
  const auto with_names = [](i64 before, const string& name) {
    return script_fires(20840, sample(8000)
                                   .put(0, repeat(kws({637, 763}), 5) + kw(664))
                                   .put(2500, repeat(kws({637}), before) + kw(637) + name)
                                   .put(4000, kws({763, 637, 748, 1013}))
                                   .put(6000, kw(17)));
  };
  // Three bare functions make the named one fourth in its run and the last before the text at
  // 4000. The mark must begin the name, so a single letter ahead of it hides it.
  EXPECT_FALSE(with_names(3, "q" + kw2(305)));
  EXPECT_TRUE(with_names(3, kw2(305)));
}

// ---- Elements

TEST(GeneralFile6, AnUnpackerAloneNeedsOneOfFourLayouts) {
  const auto unpacks = [](const string& layout) {
    const string code =
        repeat(kws({276}), 20) + repeat(kws({1651}), 6) + kws({1523}) + layout + noise(4000);
    return page_fires(20664, filler(100) + script(code));
  };
  EXPECT_TRUE(unpacks(kws({1266, 637, 306, 621, 606, 268})));
  // The same layout no longer counts when 1000 bytes of noise push it deeper into the script.
  EXPECT_FALSE(unpacks(noise(1000) + kws({1266, 637, 306, 621, 606, 268})));
  // This layout tolerates noise before kw(672), while the variant with kw(939) needs the two
  // keywords side by side.
  EXPECT_TRUE(unpacks(kws({306, 1266, 621, 1556, 606, 268}) + noise(150) + kw(672)));
  EXPECT_TRUE(unpacks(kws({306, 1266, 621, 1556, 939, 672})));
  EXPECT_FALSE(unpacks(kws({306, 1266, 621, 1556, 939}) + noise(150) + kw(672)));
  const string append = kws({306, 1238, 606, 579, 939, 1623, 1592, 1322, 1215});
  // The layout already holds one kw(606), so five more make six, and five in all are too few.
  EXPECT_TRUE(unpacks(append + repeat(kws({606}), 5)));
  EXPECT_FALSE(unpacks(append + repeat(kws({606}), 4)));
}

TEST(GeneralFile6, OnlyTheFirstTagWithLongElementsIsSummed) {
  const string spaced =
      repeat(kws({276}), 20) + repeat(kws({1651}), 6) + kws({1523, 306, 1266}) + noise(1500);
  const auto holds_payload = [](const string& code, const string& body) {
    return page_fires(20665, script(code) + repeat("<td>", 9) + body);
  };
  const string half = element("div", filler(17000));
  const string small = element("div", filler(100));
  // Two elements hold 34000 bytes and outweigh the 30000 loose ones. A single one of 17000 does
  // not, though it suffices when only 1000 loose bytes follow.
  EXPECT_TRUE(holds_payload(spaced, half + half + filler(30000)));
  EXPECT_FALSE(holds_payload(spaced, half + filler(30000)));
  EXPECT_TRUE(holds_payload(spaced, half + filler(1000)));
  // A span of 900 bytes is too short to count as long, so the div elements are summed. At 1100 it
  // becomes the first tag with a long element, and its own small sum is judged instead.
  EXPECT_TRUE(holds_payload(spaced, element("span", filler(900)) + half + half));
  EXPECT_FALSE(holds_payload(spaced, element("span", filler(1100)) + half + half));
  // The large element is seventh of its tag and still counted; one more small element makes it
  // eighth, and it is missed.
  EXPECT_TRUE(holds_payload(spaced, repeat(small, 6) + element("div", filler(40000))));
  EXPECT_FALSE(holds_payload(spaced, repeat(small, 7) + element("div", filler(40000))));

  const string quoted = kws({1651, 103, 103, 939, 1592, 1215}) + repeat(kws({276}), 10) +
                        repeat("\"zy!xw\"#vu$ts\"*rq,po\":nm;lk\"?ji@hg\"[fe]dc\"^ba_\"7|\"", 40);
  EXPECT_TRUE(holds_payload(quoted, half + half));
  // One kw(306) rules out the script heavy with quotes, although the spaced script contains that
  // keyword and fires.
  EXPECT_FALSE(holds_payload(quoted + kw(306), half + half));
}

TEST(GeneralFile6, AMinerIsLoadedFromAScriptFileOfItsName) {
  const string start =
      script(filler(120) + kws({1525, 724, 1177}) + filler(50) + kws({1560, 1560, 749}));
  const auto loading = [&](const string& file) {
    return script("q") + element("script", "", "src=\"http://a.invalid/" + file + "\"") + start;
  };
  for (const u32 id : {20686, 20745}) {
    // More characters may follow the name in the file, but it must come right after the slash and
    // the extension must be .js.
    EXPECT_TRUE(page_fires(id, loading(kw(724) + "2.js")));
    EXPECT_FALSE(page_fires(id, loading("q" + kw(724) + ".js")));
    EXPECT_FALSE(page_fires(id, loading(kw(724) + ".php")));
  }
}

TEST(GeneralFile6, APaddedTypeEndsInJavascript) {
  const auto loads = [](const string& type, const string& host) {
    const string attributes = "type=\"" + type + "\" src=\"http://" + host + ".invalid/a.js\"";
    return page_fires(
        20777, element("script", "", attributes) + script(kws({1560, 1560, 749})) + filler(8200));
  };
  // At least 21 bytes must stand before the keyword and nothing after it. The host must also begin
  // with its mark, so a letter in front of it is enough to fail.
  EXPECT_TRUE(loads(filler(21) + kw(313), kw2(34)));
  EXPECT_FALSE(loads(filler(20) + kw(313), kw2(34)));
  EXPECT_FALSE(loads(filler(21) + kw(313) + "~", kw2(34)));
  EXPECT_FALSE(loads(filler(21) + kw(313), "q" + kw2(34)));
}

TEST(GeneralFile6, AListOfEntriesGoesWithAnEncodedScriptLanguage) {
  const string code = sample(5000)
                          .put(200, kws({1007, 639, 4, 286, 286, 317, 605, 317, 605, 317}))
                          .put(550, kws({4, 947, 1141, 1353}) + repeat(kws({317, 605}), 12))
                          .put(1300, repeat(kws({560, 1243}), 5) + kw(194));
  const auto with_language = [&](const string& language) {
    return page_fires(20794, script(code) + element("script", "", "language=\"" + language + "\""));
  };
  // The script with the list is the same in both cases; only the language value of the second,
  // empty script element differs, and the mark must open that value.
  EXPECT_TRUE(with_language(kw2(254)));
  EXPECT_FALSE(with_language("q" + kw2(254)));
}

TEST(GeneralFile6, TwoButtonsMustOpenAPopUpEarlyInTheirHandlers) {
  const auto button = [](const string& handler) {
    return element("button", "q", "onclick=\"" + padded(handler, 60) + "\"");
  };
  const auto with_buttons = [](const string& buttons) {
    return page_fires(20743, element("title", kw2(338) + kw2(142)) +
                                 script(kws({637, 457, 103}) + filler(220) + kw(357)) + buttons +
                                 filler(1500));
  };
  const string popup = button(kws({457, 1327}));
  // Either keyword may follow kw(457), but the order matters and both buttons must qualify. In the
  // last case the second keyword begins only at byte 27 of the handler, which is too late.
  EXPECT_TRUE(with_buttons(popup + button(kws({457, 1389}))));
  EXPECT_FALSE(with_buttons(popup + button(kws({1327, 457}))));
  EXPECT_FALSE(with_buttons(popup + button(padded(kw(457), 27) + kw(1327))));
}

TEST(GeneralFile6, OnlyTheFirstScriptLinkAroundAnImageIsJudged) {
  const auto link = [](const string& code, i64 source_length) {
    return element("a", "<img src=\"" + filler(source_length, 'q') + "\">",
                   "href=\"" + padded(kw(313) + ":" + code, 60) + "\"");
  };
  const auto with_links = [](const string& links) {
    const string code = repeat(kws({313, 457, 1389, 1389, 402}), 3) + noise(2000);
    return page_fires(20850, element("title", padded(kw2(195), 20)) + script(code) + links +
                                 repeat(element("a", "q"), 5) + repeat("<td>", 100) + "<img>" +
                                 filler(140000));
  };
  const string popup = kws({457, 402});
  // The image source must be longer than 4096 bytes, so 4097 is the shortest that passes.
  EXPECT_TRUE(with_links(link(popup, 4097)));
  EXPECT_FALSE(with_links(link(popup, 4096)));
  // The first link has its keywords in the wrong order, and the valid one behind it cannot make up
  // for that.
  EXPECT_FALSE(with_links(link(kws({402, 457}), 4097) + link(popup, 4097)));
}

}  // namespace
