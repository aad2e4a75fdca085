// The page stage itself, and its rules for iframes, objects and captions.

#include "scanner/api.h"
#include "tests/support/rule_cases.h"
#include "tests/support/test_host.h"

namespace {

// The attributes come before src, and the end tag follows at once. Tests edit these literal pieces
// ("width=1", "></", "</iframe>"), so a change of layout here changes what their edits hit.
std::string iframe(const std::string& attributes, const std::string& link) {
  return "<iframe " + attributes + " src=" + in_quotes(link) + "></iframe>";
}

std::string param(const std::string& name, const std::string& value) {
  return "<param name=" + in_quotes(name) + " value=" + in_quotes(value) + ">";
}

// Scans the page through the engine and returns how often the content event was raised. The lambda
// captures nothing, so the counter reaches it through the user pointer given at registration,
// which has to come before scan().
int events_raised_by(const std::string& page) {
  test_host host(page, "page.html");
  const api_table& api = *module_get_api();
  const scanner::engine engine(api, host.services());
  scanner::context context(engine, host.object());
  int events = 0;
  const auto note = [](u32, scan_context*, const event_record* record, void* count) -> u32 {
    // Every word of the record must be zero, so an event that carries data fails the test even
    // when the count is right.
    for (const u32 word : record->words) EXPECT_EQ(word, 0u);
    return ++*static_cast<int*>(count);
  };
  EXPECT_EQ(api.set_event_callback(context.get(), EVENT_CONTENT, note, &events), STATUS_OK);
  context.scan();
  return events;
}

// The same marked page raises the event at 99 bytes and not at 100. One more start tag behind the
// end of the document also suppresses it, although the marked heading is still there.
TEST(PageStage, AMarkedTinyPageRaisesTheEvent) {
  const std::string page = "<html><body><h1 id=" + in_quotes(kw2(105)) + ">x</h1></body></html>";
  EXPECT_EQ(events_raised_by(padded(page, 99)), 1);
  EXPECT_EQ(events_raised_by(padded(page, 100)), 0);
  EXPECT_EQ(events_raised_by(page + "<p>"), 0);
}

TEST(PageStage, StoresTheLinkOfTheFirstFrameWithALongHost) {
  // The host of the first frame, ".invalid", has 8 bytes and is passed over; "a.invalid" has 9 and
  // is stored. Both frames still count as nodes.
  const std::string page =
      "<frame src='http://.invalid/x.php'><frame src='http://a.invalid/b/cde.php?f=12'>";
  with_features(as_page(padded(page, 1024)), [](const feature_reader& features) {
    EXPECT_EQ(features[FEAT_NODES], 2);
    EXPECT_EQ(features[FEAT_FRAME_HOST], "a.invalid");
    EXPECT_EQ(features[FEAT_FRAME_PATH], "/b");
    // The link "/b/cde.php?f=12" is stored in parts: path "/b", file "cde" without its extension,
    // query "f=12" without the question mark.
    EXPECT_EQ(features[FEAT_FRAME_FILE], "cde");
    EXPECT_EQ(features[FEAT_FRAME_QUERY], "f=12");
    EXPECT_EQ(features[FEAT_FRAME_HOST_LENGTH], 9);
    EXPECT_EQ(features[FEAT_FRAME_PATH_LENGTH], 2);
    EXPECT_EQ(features[FEAT_FRAME_FILE_LENGTH], 3);
    EXPECT_EQ(features[FEAT_FRAME_QUERY_LENGTH], 4);
  });
  // With the same frames in a page of 8193 bytes the host feature stays empty.
  with_features(as_page(padded(page, 8193)),
                [](const feature_reader& features) { EXPECT_EQ(features[FEAT_FRAME_HOST], ""); });
}

// The object stands first in the page, yet 487 is reported last, because the frames are judged
// before the objects. Once 10213 is enabled its first report is final, so neither the second frame
// nor the object is reported.
TEST(PageStage, EachFrameReportsBeforeAnyObjectUntilADetectionIsFinal) {
  scan_request request = as_page("<object classid=" + in_quotes(kw(561)) + ">" +
                                 repeat(iframe("", "mhtml:http://a.invalid/"), 2));
  EXPECT_EQ(reported_ids(request), (std::vector<u32>{10213, 10213, 487}));
  request.enabled = {10213};
  EXPECT_EQ(reported_ids(request), std::vector<u32>{10213});
}

TEST(IframeRules, AOnePixelFrameMustBeBareAndForeignAndNoTracker) {
  // The hit is a one by one frame right behind the body tag. Each pair breaks one condition: the
  // size, an extra attribute, a tag in between, the host prefix, the file name, or a link
  // elsewhere in the page to another host under the same domain.
  expect_hit_and_misses(326,
                        "<body>" + iframe("width=1 height=1", "http://www.a.invalid/x") + "</body>",
                        {{"width=1", "width=2"},
                         {"width=1", "width=1 marginwidth=0"},
                         {"<body>", "<body><p>"},
                         {"www.", kw2(108) + "."},
                         {"/x", "/" + kw(1360)},
                         {"</body>", "<a href='http://other.a.invalid/'>"}});
  // The marker as the frame's content replaces the need to stand right behind the body tag: this
  // frame follows a "<p>" and still hits. A single byte between the marker and the end tag makes
  // it miss.
  const std::string marked =
      edited(iframe("width=1 height=1", "http://a.invalid/"), {"></", ">" + kw2(33) + "</"});
  expect_hit_and_misses(326, "<p>" + marked, {{"</iframe>", "x</iframe>"}});
}

TEST(IframeRules, AThinFrameInFrontOfThePageIsExemptByItsName) {
  // With 199 bytes between the frame and "<html>" the rule hits, and with 200 it misses. A 9-byte
  // name that starts with the marker exempts the frame.
  expect_hit_and_misses(
      30086, iframe("width=100 height=0", "http://a.invalid/x.htm") + filler(199) + "<html>",
      {{"<html>", "~<html>"},
       {"width=100", ""},
       {"width=100", "width=100 name=" + in_quotes(padded(kw2(225), 9))}});
}

TEST(IframeRules, TheQueryKeyDependsOnTheExtensionAndOnlyDigitsFollowIt) {
  const std::string attributes = "width=2 height=2 name=a scrolling=no";
  // Key and extension belong together: ".html" goes with marker 86 and five digits, ".php" with
  // marker 150 and seven. Swapping the extension alone misses, and so does an eighth digit or a
  // letter among the digits.
  expect_hit_and_misses(30286, iframe(attributes, "http://a.invalid/x.html?" + kw2(86) + "12345"),
                        {{"12345", "1234x"}, {"12345", "1234"}, {".html", ".php"}});
  expect_hit_and_misses(30286, iframe(attributes, "http://a.invalid/x.php?" + kw2(150) + "1234567"),
                        {{"567", "5678"}, {".php", ".html"}});
}

TEST(IframeRules, AnOpeningFrameIsExemptInAPageWithPrivateLinks) {
  // The border is compared as written, so "00" misses although it is zero as a number. Any tag
  // behind the frame also spoils the match, as does a longdesc that holds the exempting word.
  expect_hit_and_misses(10005, iframe("width=1 height=9 border=0", "http://192.0.2.1/"),
                        {{"border=0", "border=00"},
                         {"width=1", "width=2"},
                         {"</iframe>", "</iframe><p>"},
                         {"border=0", "longdesc=" + in_quotes(kw(714))}});
}

TEST(IframeRules, ThreeFlatRelativeFramesMustFollowEachOther) {
  // The first frame is flat by its width, the other two by their height. All three links must be
  // plain relative names: even "./a.htm" misses, and so does a tag between two frames.
  const std::string page = iframe("width=0 height=9", "a.htm") +
                           iframe("width=8 height=0", "b.htm") +
                           iframe("width=7 height=0", "c.htm") + "<script></script>";
  expect_hit_and_misses(10006, page,
                        {{"a.htm", "./a.htm"},
                         {"b.htm", "http://b.invalid/"},
                         {"width=7", "width=1"},
                         {"<iframe width=7", "<p><iframe width=7"}});
}

TEST(IframeRules, AMarkedLinkHasItsExemptions) {
  // The padding brings the link to 200 bytes, and a longer one misses. The edits below swap 30
  // bytes of padding for an exempting word or for the link's own host, which must not come again
  // in the link.
  const std::string link = padded("http://a.invalid/x.asp?" + kw(297) + kw(998), 200);
  expect_hit_and_misses(10009, "<body>" + iframe("width=1 height=1", link) + "<p>",
                        {{"<body>", "<div>"},
                         {"~", "~~"},
                         {filler(30), kw(1482)},
                         {filler(30), kw(1052)},
                         {filler(30), kw(1700)},
                         {filler(30), "a.invalid"},
                         {"width=1", "width=1 name=" + in_quotes(padded(kw(1384), 10))}});
}

TEST(IframeRules, EscapedStripsCountOnlyStartTagsThatFollow) {
  // A strip fires when at least four start tags of its kind follow it. Of six strips, the first
  // has five behind it and the second four, so two fire; of four strips, the first has three, so
  // none does.
  const std::string strip = iframe("width=100 height=0", "http://a%62.invalid/" + kw(794));
  const std::string empty_tag = edited(strip, {"></iframe>", "/>"});
  EXPECT_EQ(times_fired(30364, as_page(repeat(strip, 4))), 0);
  EXPECT_EQ(times_fired(30364, as_page(repeat(strip, 6))), 2);
  // An empty tag is judged like a strip, and here has four behind it. At the end of the page it
  // does not count as a follower, so the first strip below is left with three.
  EXPECT_EQ(times_fired(30364, as_page(empty_tag + repeat(strip, 4))), 1);
  EXPECT_EQ(times_fired(30364, as_page(repeat(strip, 4) + empty_tag)), 0);
  // Behind "</html>" a single strip is enough.
  EXPECT_EQ(times_fired(30364, as_page("</html>" + strip)), 1);
}

TEST(IframeRules, AHelpCentreLinkIsJudgedByWhatItCalls) {
  // The second keyword picks the variant of the link, and the call behind it decides. With 1232,
  // id 20074 needs keyword 763 in the call; with 177 it fires without it, and keyword 616 behind
  // 572 exempts the link.
  const auto page = [](keyword_id search, const std::string& call) {
    return iframe("", padded("hcp://" + kws({465, search, 55, 1389, 1623}) + call, 400));
  };
  expect_hit_and_misses(20074, page(1232, kws({672, 616, 763})), {{kw(763), ""}});
  // A search that fails half-way has still moved on.
  expect_hit_and_misses(20074, page(177, kws({672, 572})), {{kw(572), kws({572, 616})}});
  expect_hit_and_misses(20085, page(1232, kws({839, 965, 41, 672})), {{kw(965), ""}});
}

TEST(IframeRules, OnlyAFrameAtTheVeryStartIsFinal) {
  const std::string frame =
      iframe("width=1 height=1", padded("http://a.invalid/abc.php?x=" + kws({1449, 1502}), 70));
  // The frame must fire in both calls; what differs is whether rule 487 for the object behind it
  // still gets its turn. At offset 9 the detection ends the scan, at offset 10 it does not.
  const auto hides_later_rule = [&](const std::string& before) {
    scan_request request = as_page(before + frame + "<object classid=" + in_quotes(kw(561)) + ">");
    request.enabled = {20276};
    EXPECT_TRUE(fires(20276, request));
    return !fires(487, request);
  };
  EXPECT_TRUE(hides_later_rule(filler(9)));
  EXPECT_FALSE(hides_later_rule(filler(10)));
}

TEST(IframeRules, AFrameBehindAnImageIsJudgedByHowMuchSurroundsIt) {
  const auto behind_image = [](const std::string& page) {
    // The length has to be given to the string, because the literal begins with a NUL that would
    // otherwise end it. Pages are padded before these 42 bytes go in front, so 199 and 200 below
    // count only what stands behind the image.
    return as_page(padded(kw2(210) + "89a", 40) + std::string("\0;", 2) + page);
  };
  const std::string frame = iframe("height=2", "http://a.invalid/");
  const std::string page = frame + repeat("<p>", 4);
  EXPECT_EQ(reported_ids(behind_image(padded(frame, 300))), (std::vector<u32>{30081, 20473}));
  EXPECT_TRUE(fires(20473, behind_image(padded(page, 199))));
  EXPECT_EQ(reported_ids(behind_image(padded(page + kw(1227), 200))), std::vector<u32>{20517});
  EXPECT_FALSE(fires(20517, behind_image(padded(edited(page, {"//a", "//.a"}), 200))));
}

TEST(IframeRules, AFrameBehindAMovieMustBeInvisible) {
  expect_hit_and_misses(10270,
                        padded("FWS", 40) + iframe("width=10 height=10", "http://a.invalid/"),
                        {{"height=10", "height=9"}, {"FWS", "~~~"}, {"</iframe>", kw(161)}});
}

TEST(IframeRules, TheFingerprintIsDormantUntilItsValueIsStored) {
  scan_request request = as_page(padded("<iframe><iframe>", 51));
  EXPECT_FALSE(fires(30208, request));
  // The value is computed from the very bytes that are scanned, so the first check fails for want
  // of a stored value and not because the page is unsuitable. Both frames then report.
  request.fingerprints = {fingerprint_of(30208, request.bytes)};
  EXPECT_EQ(times_fired(30208, request), 2);
}

TEST(IframeRules, VeryManyFramesCostLinearTime) {
  // Counting the followers of each of 60,000 frames afresh would take some 1.8 billion steps. No
  // time is asserted, so such a slowdown shows only in how long the test runs. Nothing fires,
  // because empty tags do not count as followers.
  const std::string frame =
      "<iframe width=100 height=0 src='http://a%62.invalid/" + kw(794) + "'/>";
  const scan_request request = as_page("<html>" + repeat(frame, 60000));
  with_features(request,
                [](const feature_reader& features) { EXPECT_GT(features[FEAT_NODES], 40000); });
  EXPECT_FALSE(fires(30364, request));
}

std::string control(const std::string& class_id) {
  return "<object id=a type=b codebase=c classid=" + in_quotes(class_id) + ">";
}

TEST(ObjectRules, ThePageMayOpenInEitherOfTwoOrders) {
  // The head may be closed before the body opens or stand inside it. In both orders the styled div
  // must come next: a second div in between misses.
  const std::string rest =
      "<div style=" + in_quotes(kw(967)) + ">" + control(kw(520)) + "<script></script>";
  expect_hit_and_misses(395, "<html><head></head><body>" + rest, {{"</head>", ""}, {kw(967), "x"}});
  expect_hit_and_misses(395, "<html><body><head></head>" + rest, {{"<div", "<div><div"}});
}

TEST(ObjectRules, TheRunParamMayStandAnywhereAfterTheObjectsOwnParam) {
  // The object's own param must follow it directly, under a name padded to 15 bytes. The run param
  // may have other tags before it but must not come ahead of the own one.
  const std::string own = param(padded(kw(1648), 15), "");
  const std::string run = param(kw(266), kw(839));
  expect_hit_and_misses(20058, control(kw(287)) + own + "<p>" + run,
                        {{own, "<p>" + own}, {own + "<p>" + run, run + own}, {"~", ""}});
}

TEST(ObjectRules, TheSecondParamEndsInALink) {
  const auto page = [](const std::string& end) {
    return "<object id=" + in_quotes(padded(kw(706), 8)) +
           " classid=" + in_quotes(padded(kw(1010), 37)) + "><param>" +
           param(padded(kw(798), 20), filler(500) + end);
  };
  // The two ids split the links between them: keywords 136 and 861 in front of 171 belong to
  // 20069, and putting them into the link of 20070 makes that one miss.
  expect_hit_and_misses(20069, page(kws({136, 861, 171}) + padded(kw(481), 49)),
                        {{kw(481), kw(481) + "~"}, {"<param>", "<p>"}}, 2000);
  expect_hit_and_misses(20070, page(kws({171, 481, 1327})), {{kw(171), kws({136, 861, 171})}},
                        2000);
}

TEST(ObjectRules, VeryManyObjectsCostLinearTime) {
  // Each of the 20,000 objects must find the one run param at the very end. Reading the style of a
  // million bytes again for each object would cost 20 billion byte reads.
  const std::string opening =
      "<html><head></head><body><div style=" + in_quotes(filler(1000000)) + "><script></script>";
  const scan_request request =
      as_page(opening + repeat(control(kw(287)) + param(padded(kw(1648), 15), ""), 20000) +
              param(kw(266), kw(839)));
  EXPECT_EQ(times_fired(20058, request), 20000);
}

TEST(CaptionRules, AFormNeeds180MarkedCaptions) {
  // The 300 font tags and the padding stay the same for both counts, so one marked caption decides
  // between 180 and 179. The last check shows that the content type is needed as well.
  const auto form = [](int marked) {
    const std::string caption = "<caption><text>" + kw(870) + "</text></caption>";
    return padded(repeat(caption, marked) + repeat("<font/>", 300), 270000);
  };
  const auto as_form = [](const std::string& text) {
    scan_request request = as_page(text);
    request.content_type = CT_PDF_FORM;
    return request;
  };
  EXPECT_TRUE(fires(10295, as_form(form(180))));
  EXPECT_FALSE(fires(10295, as_form(form(179))));
  EXPECT_FALSE(fires(10295, as_page(form(180))));
}

}  // namespace
