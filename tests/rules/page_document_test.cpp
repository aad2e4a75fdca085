/*
 * Builds small HTML pages from element helpers and checks that a rule reports the page but none of
 * its near misses. In most tests expect_hit_and_misses applies one edit at a time to the original
 * page, so edits do not add up. An edit changes the first occurrence of its text, and that text
 * has to be present, since std::string::replace throws for a position past the end. Where a length
 * is given, filling comes after the edit: removing text keeps the page size and changes the
 * proportions instead.
 */
#include "tests/support/rule_cases.h"

namespace {

std::string typed_script(const std::string& link) {
  return "<script type=" + in_quotes(kw(1357)) + " src=" + in_quotes(link) + "></script>";
}

// The default text x matters to the link tests, where one edit removes it by looking for >x<.
std::string anchor(const std::string& link, const std::string& text = "x") {
  return "<a href=" + in_quotes(link) + ">" + text + "</a>";
}

std::string title(const std::string& text) { return "<title>" + text + "</title>"; }

std::string input(const std::string& name, const std::string& value) {
  return "<input name=" + in_quotes(name) + " value=" + in_quotes(value) + ">";
}

std::string option(const std::string& text) { return "<option>" + text + "</option>"; }

std::string refresh(const std::string& content) {
  return "<meta http-equiv=" + in_quotes(kw(906)) + " content=" + in_quotes(content) + "/>";
}

// Nodes that no rule looks at.
std::string nodes(i64 count) { return repeat("<i>", count); }

TEST(PageScriptRules, EachUntypedScriptReports) {
  const std::string untyped =
      "<script type='' src=" + in_quotes(kws({587, 695}) + "1234567") + "></script>";
  // Two copies give two reports, so the rule counts scripts and not pages. The edit fills in the
  // empty type.
  EXPECT_EQ(times_fired(30282, as_page(untyped + untyped)), 2);
  EXPECT_FALSE(fires(30282, as_page(edited(untyped, {"''", "x"}))));
}

TEST(PageScriptRules, TheSchemeOfAShortLinkChoosesTheId) {
  expect_hit_and_misses(30358, typed_script("http://abcdefgh.invalid/a/" + kw(479)),
                        {{"http", "https"}});
  expect_hit_and_misses(20679, typed_script("https://" + kw2(42) + ".invalid/a/bcd.js"),
                        {{"https", "http"}});
}

TEST(PageScriptRules, APhpScriptWithAnIdHasItsExemptions) {
  const std::string element =
      typed_script("http://www.a.invalid/abcdefgh.php?" + kw2(318) + "1234");
  // The edits in turn remove the element before the script, put a head after it, deepen the path,
  // lengthen the file name, change the host and set an attribute before src.
  expect_hit_and_misses(60022, "<p>" + element,
                        {{"<p>", ""},
                         {"</script>", "</script><head>"},
                         {"/abc", "/a/abc"},
                         {"abc", "abc" + kw(75)},
                         {"www", kw2(316)},
                         {" src", " charset=x src"}});
}

TEST(PageScriptRules, TheTagBeforeTheHexMarksChoosesTheId) {
  // The mark before the script has no slash, so the edits of /12ab34 reach the one behind it. They
  // show that both marks must agree and that the second must follow the script directly.
  const std::string marked =
      "12ab34" + typed_script(kw(239) + padded(kw(1155), 12)) + "/12ab34~~~<p>";
  const std::pair<const char*, u32> cases[] = {
      {"</div>", 20097}, {"</table>", 20098}, {"</p>", 20099}, {"</b>", 20100}, {"<head>", 20101}};
  for (const auto& [tag, id] : cases) {
    expect_hit_and_misses(id, filler(20) + tag + marked,
                          {{tag, "<div>"}, {"/12ab34", "/12ab35"}, {"/12ab34", "~~/12ab34"}});
  }
}

TEST(PageScriptRules, OnlyTheFirstTwentyScriptsMayHaveATinyName) {
  const std::string short_link = typed_script("http://" + kw(702) + "/a/b.js?" + kw(1577));
  // The short link is the twentieth script. Turning one of the 200 plain nodes into a script makes
  // it the twenty-first, while the number of nodes before it stays the same.
  expect_hit_and_misses(20367, nodes(200) + repeat("<script></script>", 19) + short_link,
                        {{"<i>", "<script></script>"}, {"/b.js", "/bcd.js"}});
}

TEST(PageScriptRules, AMinerIsSoughtInAWindowThatTheClosingTagChooses) {
  const std::string loader =
      kw(920) + " src=" + in_quotes(kws({1449, 724, 1406, 724, 1657})) + "><" + kw(1575);
  const std::string starter = "<script>" + kws({1560, 724, 1560, 749}) + "</script>";
  // The padding stops where the closing tag begins, so end is exactly window bytes long and the
  // loader starts on its first byte. Two reports mean that the loader and the starter were both
  // seen.
  const auto reports = [&](i64 window, const std::string& closing) {
    const std::string end = padded(loader + starter, window - closing.size()) + closing;
    return times_fired(20652, as_page(padded(kw(536) + "?>", 3000) + end));
  };
  // One byte further, the window has lost the loader.
  for (const auto& [closing, window] : {std::pair(112, 300), {220, 2048}, {248, 1024}}) {
    EXPECT_EQ(reports(window, kw2(closing)), 2) << window;
    EXPECT_EQ(reports(window + 1, kw2(closing)), 1) << window;
  }
  // Seven bytes behind the closing tag are enough to lose both reports, although the last part of
  // the page is still 300 bytes long.
  EXPECT_EQ(reports(300, kw2(112) + filler(7)), 0);
}

TEST(PageFrameRules, ExactlyFiveVideosPrecedeTheLookalike) {
  const auto frame = [](const std::string& link) {
    return "<iframe width=640 height=360 src=" + in_quotes(link) + "></iframe>";
  };
  const std::string video = frame("https://" + kw(459) + ".invalid/v");
  // Removing or doubling the first video leaves four or six before the lookalike. The last edit
  // keeps five before it but adds one after it, which also ends the match.
  expect_hit_and_misses(
      30310,
      title(padded(kw2(178), 20)) + repeat(video, 5) + frame("http://a.invalid/abcd.html") + "<p>",
      {{video, ""}, {video, video + video}, {"abcd", "abcde"}, {"<p>", video}});
}

TEST(PageFrameRules, APositionedDivFollowsOneOfTheFirstTwoStyles) {
  const std::string page =
      "<style></style><p><style>" + kws({156, 1057}) +
      "</style><div class=a><iframe src=" + in_quotes(padded("http://a.invalid/q.php?", 51)) + ">";
  // The style with the position is the second one here. Putting another in place of the paragraph
  // makes it the third, and the div no longer counts.
  expect_hit_and_misses(30309, page, {{"<p>", "<style></style>"}, {"/q.", "/r."}}, 30000);
}

TEST(PageBulkRules, EncodedTextsMustFillThePage) {
  const auto text = [](const std::string& id, i64 length) {
    return "<li id=" + id + ">" + padded(filler(61, '_'), length) + "</li>";
  };
  // The two texts hold 90000 of 95000 bytes, about 95 percent. Removing 5000 bytes of filler
  // leaves 85000, about 89 percent, because the page is filled up again outside them. The first
  // edit cuts an id from seven characters to six, and the second breaks the run of 61 underscores
  // to 60.
  expect_hit_and_misses(20149, text("abcdefghijkl", 20000) + text("bcdefgh", 70000),
                        {{"=bcdefgh>", "=bcdefg>"},
                         {"_", "~"},
                         {"</li>", "</li>" + repeat("<li>", 10)},
                         {filler(5000), ""}},
                        95000);
}

TEST(PageBulkRules, AProgramFollowsTheTagBeforeALongGap) {
  const std::string program = padded(kws({171, 1190}), 70000);
  // The program has 70000 of 110000 bytes, which leaves a gap of nearly 40000 behind it. The first
  // edit shortens the program to 65000, and the second separates it from its tag.
  expect_hit_and_misses(20416, "</html>" + program + "</script>",
                        {{filler(5000), ""}, {"</html>", "</html>" + filler(100)}}, 110000);
  // With 30000 bytes put in front, the program keeps its size and its tag, but the gap behind it
  // shrinks from about 40000 to about 10000.
  expect_hit_and_misses(20416, "<style></style>" + program,
                        {{"<style>", filler(30000) + "<style>"}}, 110000);
  // Two styles before the program are accepted. The edit adds two more, and four are not.
  expect_hit_and_misses(20416, "<style></style><style></style>" + program + "<script></script>",
                        {{"<style>", repeat("<style></style>", 2) + "<style>"}}, 110000);
}

TEST(PageBulkRules, TheLastLongSpanMayRunToTheEnd) {
  const std::string span = "<span id=a>" + filler(40000);
  // The last span has no text and no closing tag of its own: the markup takes 80180 bytes, and the
  // 44820 that fill the page to 125000 become its content. The edits show that the spans need
  // their ids.
  expect_hit_and_misses(20669,
                        nodes(40) + "<span></span>" + repeat(span + "</span>", 2) + "<span id=b>",
                        {{"id=b", ""}, {"id=a", ""}}, 125000);
}

TEST(PageBulkRules, TheFirstShellCommandInAParamDecides) {
  const auto param = [](const std::string& command) {
    return "<param value=" + in_quotes(padded(kws({1621, 171, 557}) + command, 150)) + ">";
  };
  const auto reported = [](const std::string& params) {
    scan_request request =
        as_page(padded("<script>x</script><object>" + params + "</object>", 1000));
    request.parents = {{"MSG"}};
    return fires(20541, request);
  };
  const std::string download = param(kws({1090, 1610, 1449}));
  // Both parameters are padded to 150 bytes, so the two pages differ in order alone.
  EXPECT_TRUE(reported(download + param("")));
  EXPECT_FALSE(reported(param("") + download));
}

TEST(PageFormRules, AMailFormFollowsTheOnlyFrame) {
  const std::string page = "<iframe src=" + in_quotes(kws({781, 1316})) +
                           " style=" + in_quotes(kws({258, 1057})) +
                           "></iframe><form action=" + in_quotes(kws({1449, 414, 1327})) + ">" +
                           repeat("<input>", 9) + input(kw(1459), kws({567, 123})) + "</form>";
  // The form has exactly ten inputs. The first edit makes eleven and the second nine, and both
  // miss. The third adds a second frame.
  expect_hit_and_misses(
      20229, page, {{"<input>", "<input><input>"}, {"<input>", "<p>"}, {"</form>", "<iframe>"}});
}

TEST(PageFormRules, ACopiedLoginFormHasTwoMarksInTenNamedInputs) {
  const std::string page = "<form id=" + in_quotes(kw(1466)) +
                           " action=" + in_quotes("a" + kw(1327)) + ">" + input(kw(1459), kw(567)) +
                           "<p>" + input(kw(465), kw(123)) + repeat(input("a", "b"), 8);
  // The first edit keeps ten inputs but leaves one without a name. Closing the form at the
  // paragraph cuts off all but the first input, and a further marked input makes eleven. The last
  // edit puts both marks into one name.
  expect_hit_and_misses(20230, page,
                        {{input("a", "b"), input("", "b")},
                         {"<p>", "</form>"},
                         {"<p>", input(kw(465), kw(123))},
                         {kw(1327), kw(1327) + "5"},
                         {in_quotes(kw(465)), in_quotes(kws({1459, 465}))}});
}

TEST(PageFormRules, AFormOnAStyledBodyOpensWithAFewDivs) {
  const std::string style = padded(kw2(97) + kw2(91), 50) + kw2(317) + kw2(332);
  const std::string page = title(padded(kw2(166), 20)) + "<link><body style=" + in_quotes(style) +
                           ">" + repeat("<div>", 5) + "<input><input><button></button>" +
                           filler(500) + "<form action=a" + kw2(156) + "><div><p><div>";
  // The paragraph lies inside the form, so the edits leave the five divs before it alone.
  // Replacing it with three divs gives the form five, which is too many, and 29 plain nodes push
  // the second div too far back.
  expect_hit_and_misses(
      20464, page, {{"<p>", "</body>"}, {"<p>", nodes(29)}, {"<p>", repeat("<div>", 3)}}, 1500);
}

// Three rules share this page. It has three scripts, and three of its five options come from the
// keyword table.
std::string provider_menu_page() {
  const std::string library = "http://a.invalid/" + kw(1114);
  return title(kw2(374)) + nodes(80) + typed_script(library + kw(124)) +
         typed_script(library + kw(1453) + kw(124)) + "<script></script><form action='#'><select>" +
         option(kw2(141)) + option("one") + option(kw2(278)) + option("two") + option(kw2(83)) +
         filler(400) + "</select><input><input><input></form>";
}

TEST(PageFormRules, AProviderMenuIsFinalOnlyWithABrand) {
  const std::string page = provider_menu_page();
  // The extra option lowers the keyword share from three of five to three of six. The next edits
  // thin out the menu, add a fourth script and take the title away.
  expect_hit_and_misses(20523, page,
                        {{option("one"), option("one") + option("more")},
                         {filler(400), ""},
                         {"</script>", "</script><script></script>"},
                         {kw2(374), "x"}},
                        20000);
  // The title that 20523 requires is gone here, and the page becomes a hit for 20402 instead. A
  // heading with kw2(211) then silences that one too.
  const std::string unbranded = edited(page, {kw2(374), "x"});
  expect_hit_and_misses(20402, unbranded, {{"<i>", "<h2>" + kw2(211) + "!</h2>"}}, 20000);
  expect_hit_and_misses(20542, page, {{kw(1453), ""}, {kw2(374), "x"}}, 20000);
}

TEST(PageFormRules, NearlyAllFormsAreNamedAfterProviders) {
  const auto form = [](const std::string& name) {
    return "<form id=" + filler(40, 'x') + " action=" + name + kw(1327) +
           "><input><input><input></form>";
  };
  const std::string page =
      title(kw2(374)) + repeat("<script></script>", 2) + repeat(form(kw(964)), 3) + form("plain");
  // Three of the four forms carry the name. Giving it to the fourth as well is a miss, and so is
  // taking it from one of the three, which leaves two.
  expect_hit_and_misses(20524, page, {{"plain", kw(964)}, {kw(964), "plain"}}, 50000);
}

TEST(PageFormRules, TheFirstLabelledSubmitButtonDecides) {
  const auto submit = [](const std::string& label) {
    return "<input type=" + kw2(216) + " value=" + in_quotes(label) + ">";
  };
  const std::string opening =
      title(kw2(182) + kw2(151)) + "<form action=a" + kw2(156) + "></form>" + submit("");
  // The button with an empty label is passed over. Once it reads go, it becomes the first labelled
  // one and decides, and the good label behind it is not reached.
  expect_hit_and_misses(20538, opening + submit(kw2(242)), {{submit(""), submit("go")}}, 3000);
  expect_hit_and_misses(20538, opening + submit(padded(kw2(283), 10) + kw2(37)),
                        {{kw2(37), "open"}}, 3000);
}

TEST(PageFormRules, ProviderImagesCountInsideTheFirstTable) {
  const std::string images = repeat("<img src=" + padded(kw2(278), 9, 'x') + ">", 3) +
                             "<img src=" + padded(kw2(83), 9, 'x') + ">";
  // The first edit moves the images unchanged behind the table. The second keeps them inside but
  // raises the table from 14 nodes to 50, so that four images no longer weigh enough.
  expect_hit_and_misses(
      20631, title(kw2(1)) + "<table>" + repeat("<td>", 10) + images + "</table>" + nodes(100),
      {{images + "</table>", "</table>" + images}, {"<td>", "<td>" + nodes(36)}}, 10000);
}

TEST(PageFormRules, ThreeProviderImagesAreLinks) {
  const std::string image = "<img alt=" + in_quotes(padded(kw2(374), 10)) + " src=" + kw2(35) + ">";
  const std::string page = title(kw2(1)) + repeat("<a>" + image, 3) + repeat("<img>", 4) +
                           repeat("<a><form>", 7) + "<select>" + repeat("<option>", 120);
  // The paragraph separates one image from its anchor, and the two that remain directly inside
  // theirs are too few.
  expect_hit_and_misses(20633, page, {{"<a><img", "<a><p><img"}}, 35000);
}

TEST(PageFormRules, AFormOpensWithFourToSixProviders) {
  const std::string page = title(kw2(374)) + repeat("<a>", 25) + repeat("<img>", 3) +
                           "<form action=a" + kw2(156) + "><select>" + repeat(option(kw2(278)), 3) +
                           option("g." + kw2(22)) + "</select></form>" +
                           repeat(option(kw2(278)), 40);
  // The form has four matching options. Changing g to h leaves three, and adding three gives
  // seven, just outside four to six at either end. The 40 options behind the form do not count
  // towards this.
  expect_hit_and_misses(20634, page,
                        {{">g.", ">h."},
                         {"<select>", "<p><select>"},
                         {"</select>", repeat(option(kw2(35)), 3) + "</select>"}},
                        11000);
}

TEST(PageFormRules, TheFirstPhpFormIsNamedAfterTheTitle) {
  const std::string name = padded(kw2(295) + kw2(71), 30);
  const std::string page = title(name) + "<form action=" + in_quotes(name + kw2(156)) +
                           "></form><img><span>" + repeat("<div>", 50) + repeat("<a><input>", 10);
  // Seven more characters between the name and the extension break the likeness to the title. In
  // the second edit another form with the extension comes first and is judged instead.
  expect_hit_and_misses(
      20635, page,
      {{kw2(156), "1234567" + kw2(156)}, {"<form", "<form action=a" + kw2(156) + "><form"}}, 11000);
}

TEST(PageLinkRules, AHelpCentreLinkEndsInALongCommandOrInNumbers) {
  const auto page = [](const std::string& rest) {
    return anchor("hcp://" + kws({1232, 55, 1389, 1623}) + rest);
  };
  // The command is 101 bytes here, and the second edit cuts it to 100 by dropping one fill byte.
  // The first edit reduces the 1000 bytes before it to 900.
  expect_hit_and_misses(20083, page(filler(1000) + kws({965, 616}) + padded(kw(763), 101)),
                        {{filler(100), ""}, {kw(763) + "~", kw(763)}}, 5000);
  // At 100 bytes the command alone is too short, so the hit comes from the 400 numbers behind it.
  // A letter in the first of them is enough to lose it.
  expect_hit_and_misses(20083, page(kws({839, 616}) + padded(kw(763), 100) + repeat("12,", 400)),
                        {{"12,", "1x,"}}, 5000);
}

TEST(PageLinkRules, DeadLinksAreMostlyButNotAllLabelled) {
  const std::string page = title(padded(kw2(295) + kw2(374), 20)) + "<form><select>" +
                           repeat("<option>", 60) + anchor("#", kw2(2)) + anchor("", kw2(374)) +
                           anchor("#", "plain");
  // Two of the three links have a telling label. Labelling the third as well makes it all of them
  // and misses, and so does dropping to one.
  expect_hit_and_misses(20632, page, {{"plain", kw2(65)}, {anchor("", kw2(374)), anchor("")}},
                        17000);
}

TEST(PageLinkRules, TheFirstLinkOfTheRightShapeDecides) {
  const std::string file = padded(kw2(331), 30);
  // A link to another host with the same file name comes first in the edited page and is taken for
  // judgement, so the good link behind it has no effect.
  expect_hit_and_misses(20640, anchor("http://" + kw2(374) + ".invalid/" + file),
                        {{"<a", anchor("http://other.invalid/" + file) + "<a"}, {">x<", "><"}},
                        400);
  // The short link is skipped because it has the wrong shape. Made 100 bytes long it is the one
  // that decides, and its host does not match. A second short link in front is also a miss.
  expect_hit_and_misses(
      20731, anchor("a") + anchor(padded("http://" + kw2(313) + ".invalid/", 100)),
      {{anchor("a"), anchor(padded("http://a.invalid/", 100))}, {"<a", anchor("b") + "<a"}}, 3000);
}

TEST(PageLinkRules, BaseCountsOnlyWhereTheLinksAreNotTwoToFour) {
  const std::string base = "<base href='http://" + kw2(145) + "." + kw2(145) + ".invalid/'/>";
  // The page has no anchors, and a single one in place of a plain node is enough to stop the base
  // from counting. The other edit breaks the host at its first dot.
  expect_hit_and_misses(20792, title(kw2(71) + kw2(215)) + nodes(40) + base,
                        {{"<i>", anchor("a")}, {kw2(145) + ".", kw2(145) + "-"}}, 4000);
  expect_hit_and_misses(20796, title(kw2(295) + kw2(71) + kw2(215)) + nodes(40) + base,
                        {{"'/>", "'>"}}, 17000);
}

TEST(PageLinkRules, TwoDifferentPhpChoicesAreOffered) {
  const std::string page = title("abcd" + kw2(339)) + nodes(30) + anchor(kw2(71) + kw2(156)) +
                           anchor(kw2(32) + kw2(156));
  // The first edit makes both links the same, which shows that two equal choices are not enough.
  // The second takes the extension from one of them.
  expect_hit_and_misses(20845, page, {{kw2(32), kw2(71)}, {kw2(156), ".htm"}}, 2000);
}

TEST(PageRefreshRules, AMailAddressIsPassedInTheQuery) {
  const std::string content = padded("0;url=http://a.invalid/?" + kw2(28) + "=a@b.invalid", 60);
  // Two of the edits replace one fill byte with a word that exempts the page. The last puts a
  // harmless refresh in front, and the first refresh is the one judged.
  expect_hit_and_misses(20817, refresh(content),
                        {{"@", "."},
                         {"0;url=", ""},
                         {"~", kw2(258)},
                         {"~", kw2(31)},
                         {"<meta", refresh(filler(50)) + "<meta"}},
                        300);
  // This content hits without any address, but kw2(31) exempts it as well.
  expect_hit_and_misses(20817, refresh(padded(kw2(304), 60)), {{"~", kw2(31)}}, 300);
}

TEST(PageRefreshRules, HiddenTextNeverCountsAtExactly600Bytes) {
  const auto reported = [](i64 hidden, i64 length) {
    const std::string page = "<meta>" + refresh(filler(60) + kw(693)) +
                             "<div style=" + in_quotes(kw(967)) + ">" + filler(hidden) + "</div>";
    return fires(20771, as_page(padded(page, length)));
  };
  // The limit is a share of the page: a third of 599 is 199.67, between 199 and 200, and half of
  // 601 is 300.5, between 300 and 301. At exactly 600 bytes even 400 hidden ones, two thirds, are
  // a miss.
  EXPECT_TRUE(reported(200, 599));
  EXPECT_FALSE(reported(199, 599));
  EXPECT_FALSE(reported(400, 600));
  EXPECT_TRUE(reported(301, 601));
  EXPECT_FALSE(reported(300, 601));
}

TEST(PageRefreshRules, TheLabelIsFollowedByADotAndMore) {
  // The dot alone is not enough, nor is another character in its place. The last edit shows that
  // the refresh tag must close itself.
  expect_hit_and_misses(
      20797, title(kw2(295) + " " + kw2(215)) + nodes(30) + refresh(filler(40) + kw2(110) + ".z"),
      {{".z", "."}, {".z", "-z"}, {"/>", ">"}}, 140000);
}

}  // namespace
