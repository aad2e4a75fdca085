/*
 * Checks numbered rules against generated scripts and whole HTML pages, mostly in pairs of inputs
 * that differ in one detail. The script tests lay keywords at chosen offsets, and the page tests
 * assemble elements whose order, number and nesting decide the result. Much of the bulk, such as
 * runs of start tags and padding to a fixed size, is there to satisfy the other conditions of a
 * rule. Removing it can make a positive check fail, or a negative one pass for the wrong reason.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

using std::string;

// The link text is a fixed `x`, so anchors differ in their target alone.
string anchor(const string& target) { return element("a", "x", "href=\"" + target + "\""); }
string start_tags(i64 count) { return repeat("<div>", count); }

// ---- Bytes and keywords

TEST(GeneralFile5, ASmallDownloaderNeedsAListAndOneLayoutOfSplitAndEval) {
  // Returning a plain string instead of a sample lets one check below call `replace` on the
  // result. The word at 400 is the join and the one at 600 the handler, and both stay in place
  // while split and eval move around them.
  const auto downloader = [](const string& list, i64 split_at, i64 eval_at) -> string {
    return sample(1000)
        .put(0, kws({276, 507}) + list)
        .put(100, kws({169, 576, 238}))
        .put(400, kw(846))
        .put(600, kw(1141))
        .put(split_at, kw(283))
        .put(eval_at, kw(672));
  };
  const string array = kws({4, 909});
  // A distance of 100 bytes between split and eval is allowed and 101 is not, and either of the
  // two may come first.
  EXPECT_TRUE(script_fires(20391, downloader(array, 200, 300)));
  EXPECT_FALSE(script_fires(20391, downloader(array, 200, 301)));
  EXPECT_TRUE(script_fires(20391, downloader(array, 300, 200)));
  // A split shortly before the join goes with an eval anywhere.
  EXPECT_TRUE(script_fires(20391, downloader(array, 350, 800)));
  // The join is at 400, so a split at 350 is 50 bytes before it and one at 349 is a byte too far.
  EXPECT_FALSE(script_fires(20391, downloader(array, 349, 800)));
  // Behind the handler the two must end the text, unless all functions lie there too.
  EXPECT_TRUE(script_fires(20391, downloader(array, 850, 901)));
  // The text has 1000 bytes, so an eval at 900 begins 100 bytes before the end and one at 901
  // begins 99 before it.
  EXPECT_FALSE(script_fires(20391, downloader(array, 850, 900)));
  EXPECT_TRUE(
      script_fires(20391, downloader(array, 850, 900).replace(700, kw(637).size(), kw(637))));
  EXPECT_TRUE(script_fires(20391, downloader(kws({1523, 1074}), 200, 300)));
  EXPECT_FALSE(script_fires(20391, downloader("", 200, 300)));
}

TEST(GeneralFile5, EveryPhpNameMustBelongToAMarkedLink) {
  const string link = kws({1449, 543, 1327});
  const auto with_links = [](const string& links) -> string {
    return sample(4000)
        .put(100, kws({1007, 1013, 1494, 1077, 339, 1232, 1572, 660, 17, 484}))
        .put(500, kws({637, 110, 306, 1312, 1266}))
        .put(1000, links);
  };
  EXPECT_TRUE(script_fires(20446, with_links(link + link)));
  // The first link is complete in each of these failing texts, so one good link does not make up
  // for a bare name or for a link that lacks its first word.
  EXPECT_FALSE(script_fires(20446, with_links(link + kws({1327}))));
  EXPECT_FALSE(script_fires(20446, with_links(link + kws({543, 1327}))));
  // Taking off the size of the link makes the second one begin exactly 2900 bytes after the first,
  // at offset 3900. The pair is complete, yet no longer fires.
  EXPECT_FALSE(script_fires(20446, with_links(link + filler(2900 - link.size()) + link)));
}

TEST(GeneralFile5, TheMiddleWordOfAPayloadMustReachAnApostrophe) {
  const auto with_payload = [](const string& payload) {
    return kws({742, 792, 276, 742}) + payload + kws({516, 229, 742, 742, 522});
  };
  const string letters = filler(600, 'q');
  // The letters are the same 600 in all three payloads. What counts is that the run goes on up to
  // the apostrophe: a blank in between breaks it, and an apostrophe in front does not help.
  EXPECT_TRUE(script_fires(20457, with_payload(" " + letters + "'")));
  EXPECT_FALSE(script_fires(20457, with_payload(letters + " '")));
  EXPECT_FALSE(script_fires(20457, with_payload("'" + letters)));
}

TEST(GeneralFile5, OnlyTheFirstQuoteAndEqualsIsFollowedUp) {
  const auto with_string = [](const string& value) {
    return kw(276) + value + kws({1013, 590, 590, 763, 590, 522});
  };
  EXPECT_TRUE(script_fires(20460, with_string("\"=qwerty~~qwerty~~~~~")));
  EXPECT_FALSE(script_fires(20460, with_string("\"=qwerty~~qwerty~~~~")));
  // This value is as long as the one that fires, 19 bytes after the equals sign. It fails because
  // of the single symbol between the words, and not because it is too short.
  EXPECT_FALSE(script_fires(20460, with_string("\"=qwerty~qwerty~~~~~~")));
  // The good value is there, but the first quote and equals sign lead to `uuuuuu`, and the second
  // pair is not tried.
  EXPECT_FALSE(script_fires(20460, with_string("\"=uuuuuu\"=qwerty~~qwerty~~~~~")));
}

TEST(GeneralFile5, HashSeparatedNumbersFollowTheNearestDeclaringFunction) {
  const string function = kws({637, 276}) + kw(276);
  const auto with_numbers = [&](const string& numbers) {
    return sample(9000)
        .put(1000, function)
        .put(1000 + function.size() - kw(276).size() + 50, numbers)
        .put(6000, kws({1523, 1013, 1523, 1508, 1508, 763, 522}));
  };
  // 256 groups of four bytes make 1024. Cutting off just the final `#` leaves 1023 and is already
  // too short, while groups of five digits fail although they come to 1200 bytes.
  const string numbers = repeat("123#", 256);
  EXPECT_TRUE(script_fires(20461, with_numbers(numbers)));
  EXPECT_FALSE(script_fires(20461, with_numbers(numbers.substr(0, 1023))));
  EXPECT_FALSE(script_fires(20461, with_numbers(repeat("12345#", 200))));
  // The function at 3000 is nearer to the loop at 6000 and has no numbers behind it, so it hides
  // the good one at 1000. The shorter word list in the next check declares too little to take its
  // place, and a full function at 5000 is too near the loop to be considered.
  EXPECT_FALSE(script_fires(20461, with_numbers(numbers).put(3000, function)));
  EXPECT_TRUE(script_fires(20461, with_numbers(numbers).put(3000, kws({637, 276}))));
  EXPECT_TRUE(script_fires(20461, with_numbers(numbers).put(5000, function)));
}

TEST(GeneralFile5, TheSearchForADeclaringFunctionIsNotRepeatedAtEachOffset) {
  const string loop = kws({1523, 1013, 1523, 1508, 1508, 763, 522});
  // This holds the beginning of a declaring function but not its last keyword, so each copy
  // invites a search that fails.
  const string near_miss = padded(kws({637, 276}), 90);
  // The result alone proves little here. With 50000 copies of 90 bytes the text is 4.5 million
  // bytes long, and a search begun anew at each offset would show as a test that takes far too
  // long.
  EXPECT_FALSE(script_fires(20461, filler(9000, 'f') + loop + repeat(near_miss, 50000)));
}

TEST(GeneralFile5, DisplayFunctionsAreCheckedUpToTheTenth) {
  const auto function = [](i64 displays) {
    return padded(kws({637, 1029, 1238, 621, 1029, 621, 1556}) + repeat(kws({1431}), displays),
                  240) +
           kws({1556, 415});
  };
  EXPECT_TRUE(script_fires(20520, repeat(function(4), 4)));
  EXPECT_FALSE(script_fires(20520, repeat(function(4), 3) + kws({1556, 1029})));
  // The function with too few displays is the tenth and is still checked. With ten good ones
  // before it, it becomes the eleventh and is ignored.
  EXPECT_FALSE(script_fires(20520, repeat(function(4), 9) + function(3)));
  EXPECT_TRUE(script_fires(20520, repeat(function(4), 10) + function(3)));
}

TEST(GeneralFile5, SplitMayBeSpeltInSeveralStrings) {
  const string split = kw(283);
  const auto with_index = [](const string& index, i64 tail) {
    // The blank runs fold, which makes the text shorter than the object.
    return repeat("quz     jkw     ", 2500) + index + kws({1193, 103, 1013}) + filler(tail);
  };
  // The word is cut after two letters, with another element between the parts and a digit in front
  // of the second. The check after this shows that the whole word in one string, with a letter
  // before it, is not accepted instead.
  const string pieces = "[\"" + split.substr(0, 2) + "\",q,\"1" + split.substr(2) + "\"]";
  // The tail is chosen so that the index, the words after it and the tail make 64 bytes together.
  // That length fails, while one byte less passes.
  const i64 to_64 = 64 - std::ssize(pieces + kws({1193, 103, 1013}));
  EXPECT_TRUE(script_fires(20568, with_index(pieces, 100)));
  EXPECT_FALSE(script_fires(20568, with_index("[\"q" + split + "\"]", 100)));
  EXPECT_FALSE(script_fires(20568, with_index(pieces, to_64)));
  EXPECT_TRUE(script_fires(20568, with_index(pieces, to_64 - 1)));
}

TEST(GeneralFile5, AMinerMustBeStartedByAPlainMethodCall) {
  const auto miner = [](const string& rest) {
    return filler(70) + kws({276, 1525, 724, 1177}) + rest;
  };
  const string start = "." + kw(749) + "()";
  EXPECT_TRUE(script_fires(60282, miner(start)));
  EXPECT_FALSE(script_fires(60282, miner("." + kw(749) + "(")));
  // The extra word before the call stops 60282 but not 60284, which accepts the same text in the
  // next check.
  EXPECT_FALSE(script_fires(60282, miner(kws({749}) + start)));
  EXPECT_TRUE(script_fires(60284, miner(kws({749}) + start)));
  // The size of the last keyword and the dot is taken off, so the called method begins 1023 bytes
  // after the start of that keyword. One more byte puts it out of reach.
  const i64 gap = 1023 - std::ssize(kws({1177}) + ".");
  EXPECT_TRUE(script_fires(60284, miner(filler(gap) + start)));
  EXPECT_FALSE(script_fires(60284, miner(filler(gap + 1) + start)));
}

TEST(GeneralFile5, TheFirstOccurrenceOfEachLibraryWordMustBeQuoted) {
  const string library =
      padded(kws({1687, 1113, 502, 221, 664, 92, 17, 1576, 883, 943, 849}), 33000) + "'" +
      kws({590, 660, 1019, 803}, "',\"") + kw(1177);
  EXPECT_TRUE(script_fires(60283, library + "'"));
  // Without the final apostrophe the last word is left open, and this one word is enough to stop
  // the rule.
  EXPECT_FALSE(script_fires(60283, library));
  // The unquoted copy in front becomes the first occurrence of its word, so the quoted one further
  // on no longer helps.
  EXPECT_FALSE(script_fires(60283, kws({660}) + library + "'"));
}

TEST(GeneralFile5, SplitAndReplaceAreCountedBetweenTheFunctionAndItsJoin) {
  const sample text = sample(5000)
                          .put(100, kws({637, 1651, 1651, 283}) + repeat(kws({276}), 20) +
                                        repeat(kws({1007, 1013}), 3))
                          .put(4800, kw(846));
  // The sample is copied before each change, so the two checks start from the same text. The words
  // at 4900 lie behind the join at 4800 and do not disturb the count.
  EXPECT_TRUE(script_fires(20579, sample(text).put(1000, kw(939)).put(4900, kws({846, 283, 939}))));
  // The needed word now stands before the function at 100 and so lies outside the counted part.
  EXPECT_FALSE(script_fires(20579, sample(text).put(0, kw(939))));
}

TEST(GeneralFile5, ASymbolScriptHasNoLetterInItsFirst2048Bytes) {
  const sample text = sample(5000).put(0, kw(970) + repeat("$_;", 1500)).put(4800, kw(1080));
  // Offset 2048 is the first byte after the letterless part and 2047 its last. Letters behind it
  // are not free either, since a run of 450 there stops the rule.
  EXPECT_TRUE(script_fires(20582, sample(text).put(2048, "q")));
  EXPECT_FALSE(script_fires(20582, sample(text).put(2047, "q")));
  EXPECT_FALSE(script_fires(20582, sample(text).put(2048, filler(450, 'q'))));
}

TEST(GeneralFile5, TheDistanceOfTheDeclarationFromTheEndPicksTheId) {
  const auto either = [](i64 offset) {
    const string body = kws({637, 672, 672, 763, 590}) + repeat(kws({1007}), 6) +
                        repeat("(q-q", 40) + repeat("qq~~5", 120);
    // Other rules may report the same text, so just the two ids in question are kept. Comparing
    // the whole list also proves that the two are not reported together.
    std::vector<u32> ids =
        reported_ids(as_javascript(sample(1000, '5').put(0, body).put(offset, kw(276))));
    std::erase_if(ids, [](u32 id) { return id != 20590 && id != 20591; });
    return ids;
  };
  EXPECT_EQ(either(899), std::vector<u32>{20590});
  // In a text of 1000 bytes, offset 899 is 101 bytes from the end and 901 is 99. At exactly 100
  // neither id is given.
  EXPECT_EQ(either(900), std::vector<u32>{});
  EXPECT_EQ(either(901), std::vector<u32>{20591});
}

TEST(GeneralFile5, OnlyTheFirstPairOfEvalsIsJudged) {
  const string pair = filler(200) + kws({616, 234, 672, 672});
  const string sums = repeat("(11235555)+q10~", 320);
  EXPECT_TRUE(script_fires(20615, kw(672) + pair + sums));
  // Twenty semicolons after the sums are enough to stop the rule, so what follows the sums matters
  // as well as the sums themselves.
  EXPECT_FALSE(script_fires(20615, kw(672) + pair + sums + filler(20, ';')));
  // The second pair with its sums would fit, but the first pair is followed by filling, and that
  // decides.
  EXPECT_FALSE(script_fires(20615, pair + filler(3000) + pair + sums));
}

// ---- Pages

struct provider_page {
  std::vector<string> options = {kw2(141), "-", kw2(278), "-", kw2(83)};
  string between_scripts{};
  string heading{};

  string html() const {
    const auto load = [](const string& file) {
      return element("script", "", "type=\"t\" src=\"http://a.invalid/" + file + kw(124) + "\"");
    };
    string list;
    for (const string& option : options) list += element("option", option);
    const string code = padded(kws({1453, 1343, 1651, 276}), 200) +
                        kws({1341, 1525, 1670, 1341, 854, 1525, 1670, 854});
    return padded(heading + load(kw(1114)) + between_scripts + load(kw(1114) + "." + kw(1453)) +
                      script(code) + element("form", element("select", list + filler(400))) +
                      start_tags(80),
                  17000);
  }
};

TEST(GeneralFile5, AProviderListIsFinalOnlyUnderAServiceName) {
  const auto verdict_of = [](const provider_page& page) {
    // 20401 is asked first, so a page that both rules report would count as 20401.
    if (page_fires(20401, page.html())) return 20401;
    return page_fires(20402, page.html()) ? 20402 : 0;
  };
  EXPECT_EQ(verdict_of({}), 20402);
  EXPECT_EQ(verdict_of({.heading = element("title", kw2(374))}), 20401);
  // The exclamation mark is part of what makes this heading count, since the same words without it
  // leave the verdict at 20402.
  EXPECT_EQ(verdict_of({.heading = element("h2", kw2(211) + "!")}), 20401);
  EXPECT_EQ(verdict_of({.heading = element("h2", kw2(211))}), 20402);
  EXPECT_EQ(verdict_of({.between_scripts = script("q")}), 0);
  provider_page late_provider;
  // One more option in front moves the three named ones from places 0, 2 and 4 to 1, 3 and 5. The
  // names are all still there, but their places are wrong.
  late_provider.options.insert(late_provider.options.begin(), "-");
  EXPECT_EQ(verdict_of(late_provider), 0);
}

TEST(GeneralFile5, AllFormsMustBeOfMuchTheSameSize) {
  const auto form = [](const string& content) {
    return element("form", content, "action=\"q" + kw(1327) + "\" onsubmit=\"" + filler(20) + "\"");
  };
  const auto with_last = [&](const string& last) {
    return "<link href=\"" + padded(kw(1672), 1100) + "\">" + repeat(form(start_tags(4)), 3) +
           last + start_tags(150);
  };
  // The first three forms have four `div` tags each. The last passes with six, and its `<p>` and
  // the self-closed `<div/>` do not raise the count, but seven or three are too far off. The last
  // check has the right count but lacks the attributes.
  EXPECT_TRUE(page_fires(20467, with_last(form(start_tags(6) + "<p><div/>"))));
  EXPECT_FALSE(page_fires(20467, with_last(form(start_tags(7)))));
  EXPECT_FALSE(page_fires(20467, with_last(form(start_tags(3)))));
  EXPECT_FALSE(page_fires(20467, with_last(element("form", start_tags(4)))));
}

TEST(GeneralFile5, ALaterMetaReplacesTheAddressThatTheScriptMustRepeat) {
  const string address = filler(100, 'q');
  const auto with_metas = [&](const string& metas) {
    return metas + script(address + ";" + kws({1255, 939, 306, 1255}));
  };
  const auto meta = [](const string& content) { return "<meta content=\"" + content + "\">"; };
  // A meta without content leaves the address as it was, whereas an empty content, three checks
  // further on, replaces it.
  EXPECT_TRUE(page_fires(20485, with_metas(meta("u=" + address) + "<meta name=q>")));
  EXPECT_FALSE(page_fires(20485, with_metas(meta("u=" + address + "q"))));
  EXPECT_FALSE(page_fires(20485, with_metas(meta(address))));
  EXPECT_FALSE(page_fires(20485, with_metas(meta("u=" + address) + meta(""))));
  // The first meta must have the `u=` form, but its address may be wrong. Once it has been seen,
  // the later one is taken without a prefix, though the same meta alone fails above.
  EXPECT_TRUE(page_fires(20485, with_metas(meta("u=" + filler(99)) + meta(address))));
}

TEST(GeneralFile5, OneLongFormTagOrAllOfThem) {
  const auto form = [](i64 padding) {
    return element("form", repeat("<input>", 4),
                   "action=\"q" + kw(1327) + "\" id=\"" + filler(padding) + "\"");
  };
  const auto with_forms = [](const string& forms) {
    return padded(script(padded(kws({781, 964, 517, 855, 1642}), 150)) + forms + start_tags(100),
                  5000);
  };
  // The two rules differ in how they treat several forms. 20522 is checked with a single form,
  // where 400 bytes of padding are enough and 300 are not, while 20525 accepts two equal tags and
  // refuses a pair in which one is 100 bytes longer.
  EXPECT_TRUE(page_fires(20522, with_forms(form(400))));
  EXPECT_FALSE(page_fires(20522, with_forms(form(300))));
  EXPECT_TRUE(page_fires(20525, with_forms(form(400) + form(400))));
  EXPECT_FALSE(page_fires(20525, with_forms(form(400) + form(500))));
}

TEST(GeneralFile5, HalfOfTheAnchorsOrElseOfTheButtonsOpenAPopup) {
  const auto with_links = [](const string& links) {
    const string code = padded(kws({637, 457, 103, 457, 457, 457}), 250) + kw(357);
    return padded(element("title", kw2(374)) + script(code) + repeat("<div onclick=q>", 2) + links,
                  3000);
  };
  const string call = kws({457, 1327});
  const string popup = anchor(padded(kw(313) + ":" + call, 70));
  const string button = element("button", "x", "onclick=\"" + padded(call, 70) + "\"");
  // The half is rounded down, so of five anchors two are enough, while six anchors need three.
  EXPECT_TRUE(page_fires(20534, with_links(repeat(popup, 2) + repeat(anchor("q"), 3))));
  EXPECT_FALSE(page_fires(20534, with_links(repeat(popup, 2) + repeat(anchor("q"), 4))));
  EXPECT_TRUE(page_fires(20534, with_links(repeat(button, 3))));
  // The three buttons were enough without anchors. With anchors on the page those are judged
  // instead, and none of these opens a popup.
  EXPECT_FALSE(page_fires(20534, with_links(repeat(button, 3) + repeat(anchor("q"), 3))));
}

TEST(GeneralFile5, TheMarkedSpanComesBeforeAnyClosedDiv) {
  // The number of anchors stays at six for any `same_targets`, so the last check changes their
  // targets and not their count.
  const auto page = [](const string& before_span, i64 same_targets) {
    const string inputs =
        repeat("<input>", 3) + "<input type=" + kw2(216) + " value=\"" + kw2(61) + "\">";
    return padded(element("title", kw2(371)) + element("style", filler(7000)) +
                      script(kws({1238, 347, 5, 436})) +
                      element("form", before_span + element("span", kw2(270)) + inputs) +
                      repeat(anchor("#"), same_targets) + repeat(anchor("q"), 6 - same_targets),
                  12000);
  };
  EXPECT_TRUE(page_fires(20537, page("<div>", 6)));
  EXPECT_FALSE(page_fires(20537, page("<div></div>", 6)));
  EXPECT_FALSE(page_fires(20537, page("<div>", 5)));
}

TEST(GeneralFile5, ALoginFormCountsOnlyWhileItIsNeverClosed) {
  const string page = element("title", kw2(371)) + repeat(script(filler(2500)), 20) +
                      start_tags(150) + element("p", kw2(285) + "," + kw2(11) + "," + kw2(278)) +
                      element("button", kw2(61)) + "<form action=#><input type=" + kw2(306) + ">" +
                      repeat("<input>", 30);
  EXPECT_TRUE(page_fires(20551, padded(page, 95000)));
  // The end tag is added before the padding, so both pages have 95000 bytes and differ in nothing
  // but whether the form is closed.
  EXPECT_FALSE(page_fires(20551, padded(page + "</form>", 95000)));
}

TEST(GeneralFile5, ThreePhpAnchorsMustFollowOneAnother) {
  const auto with_anchors = [](const string& anchors) {
    return padded(element("title", kw2(358)) + repeat(script(filler(300)), 4) +
                      element("noscript", "") + "<input>" + repeat("<button>", 15) +
                      repeat("<span>", 110) + repeat("<div>", 380) + anchors,
                  25000);
  };
  const string php = anchor("qq" + kw2(156));
  const string other = anchor("q");
  EXPECT_TRUE(page_fires(20558, with_anchors(php + php + php)));
  // Three matching anchors in a row do occur here, but only after the first run was broken off by
  // another one.
  EXPECT_FALSE(page_fires(20558, with_anchors(php + php + other + php + php + php)));
  EXPECT_FALSE(page_fires(20558, with_anchors(other + php + php + php)));
  // A different anchor in front is accepted here, because the first of the three has another word
  // before the common ending. With the plain target in that place, the check above fails.
  EXPECT_TRUE(page_fires(20558, with_anchors(other + anchor(kw2(32) + kw2(156)) + php + php)));
}

TEST(GeneralFile5, TheEmailHeadingIsALaterOneThanThatWithTheSignInLink) {
  const auto with_headings = [](const string& headings) {
    return padded(element("title", "q") + repeat(script(filler(20)), 3) + repeat("<div>", 70) +
                      repeat("<span>", 3) + repeat(anchor("q"), 5) + repeat("<p>", 70) + headings,
                  5000);
  };
  const string link = anchor(padded(kw2(364), 10));
  const string words = padded(kw2(44) + kw2(28) + kw2(26), 30);
  EXPECT_TRUE(page_fires(20559, with_headings(element("h3", link) + element("h3", words))));
  EXPECT_FALSE(page_fires(20559, with_headings(element("h3", words) + element("h3", link))));
  // One heading with both the words and the link does not count as two, even with a second heading
  // behind it.
  EXPECT_FALSE(page_fires(20559, with_headings(element("h3", words + link) + element("h3", "q"))));
}

TEST(GeneralFile5, AKnownListOfCodesMustFillItsScriptBlock) {
  const string codes = "(" + repeat("101,", 160);
  const auto request = [&](i64 tail) {
    const string code = kw(672) + "(" + kw(616) + "." + kw(763) + codes + "));" + filler(tail);
    return as_page(padded(script(code) + script(filler(600, 'q')), 12000));
  };
  // The page is taken by value, so adding the fingerprint leaves the request that was passed in
  // unchanged. The fingerprint covers the first 300 bytes of the list, its opening parenthesis
  // included.
  const auto known = [&](scan_request page) {
    page.fingerprints = {fingerprint_of(20561, codes.substr(0, 300))};
    return page;
  };
  EXPECT_FALSE(fires(20561, request(0)));
  // After the list come `));` and the tail, so 12 bytes are left over with a tail of nine, and 13
  // with ten is too many.
  EXPECT_TRUE(fires(20561, known(request(9))));
  EXPECT_FALSE(fires(20561, known(request(10))));
}

TEST(GeneralFile5, ADownloadCommandIsReadAcrossTheBytesThatBreakItUp) {
  const auto with_words = [](std::initializer_list<keyword_id> words, i64 letters) {
    string command;
    for (const keyword_id word : words) {
      // A caret follows each byte, so no word stands in the text in one piece and a plain search
      // would find none of them.
      for (const char byte : kw2(word)) command += {byte, '^'};
    }
    return element("object",
                   "<param><param value=\"" + padded(command + filler(letters, 'q'), 800) + "\">",
                   "width=1 codebase=\"" + padded(kw2(360), 20) + "\"") +
           script(filler(20));
  };
  EXPECT_TRUE(page_fires(20567, with_words({169, 343, 350, 230, 127, 156, 294}, 200)));
  // Leaving out one word, or giving 100 letters instead of 200, is enough to fail. The value is
  // padded to 800 bytes in each case, so its length plays no part.
  EXPECT_FALSE(page_fires(20567, with_words({169, 343, 350, 230, 127, 156}, 200)));
  EXPECT_FALSE(page_fires(20567, with_words({169, 343, 350, 230, 127, 156, 294}, 100)));
}

}  // namespace
