// The page rules that judge each iframe by its size, its neighbours and its link: tiny or hidden
// frames from a foreign domain, frames outside the body, and links of a known shape.

#include "rules/html/page_rules.h"
#include "rules/runner.h"
#include "scan/file_format.h"
#include "text/scanners.h"

namespace {

// One view serves the whole walk over a page. turn_to overwrites the fields that describe the
// current frame, while the kept answers and escaped_strips_ahead carry over from one frame to the
// next, so a view must not be reused for another document.
struct frame_view : rule_view {
  using rule_view::rule_view;

  page_node frame;
  page_node prev;
  page_node next;
  page_url link;
  // A size that is absent or no number is -1, and so passes a bare upper bound.
  i64 width = HTML_NO_SIZE;
  i64 height = HTML_NO_SIZE;
  // Escaped strips among the start tags that come after the current frame. ruleset_page_iframes
  // first counts them for the whole page, and turn_to takes each one off as the walk reaches it.
  i64 escaped_strips_ahead = 0;

  // Answers that are the same for every frame, kept from their first use.
  mutable std::optional<bool> has_known_text;
  mutable std::optional<bool> closes_body;
  mutable std::optional<bool> allows_full_screen;

  // Compares exactly, so an absent size, being -1, fails for the sizes of 0 and more that the
  // blocks ask for.
  bool measures(i64 its_width, i64 its_height) const {
    return width == its_width && height == its_height;
  }
  bool is_hidden() const { return page.is_hidden(frame); }
};

// The slot passed as answer belongs to one keyword. Passing the same slot with another keyword
// would return the first one's result, because the search is skipped once the slot is filled.
bool page_holds(const frame_view& s, keyword wanted, std::optional<bool>& answer) {
  if (!answer) answer = s.holds(s.loaded, wanted);
  return *answer;
}

// ---- Sizes

bool is_thin_or_hidden(const frame_view& s) {
  // Both sizes must be known here. 1 by 1, 0 by 5 and 300 by 1 pass, but 0 by 0 passes neither
  // half and counts only when is_hidden() says so.
  return (s.height >= 0 && s.width >= 0 &&
          ((s.width < 2 && s.height > 0) || (s.width > 0 && s.height < 2))) ||
         s.is_hidden();
}

bool is_tiny_flat_or_hidden(const frame_view& s) {
  // Looser than is_thin_or_hidden: 0 by 0 passes, and so does any square up to 10 by 10, while 10
  // by 9 does not. A known width of 1 or more with no height also passes, since -1 is at most 0.
  return (between(s.width, 0, 1) && between(s.height, 0, 1)) || (s.width >= 1 && s.height <= 0) ||
         (s.width == 0 && s.height >= 1) || (s.width == s.height && between(s.width, 0, 10)) ||
         s.is_hidden();
}

// Whether it lacks the attributes with which a page's own author fits a frame in.
bool is_bare(page_node frame) {
  return frame.has_none(
      {ATTR_TITLE, ATTR_MARGINHEIGHT, ATTR_MARGINWIDTH, ATTR_NAME, ATTR_ID, ATTR_FRAMEBORDER});
}

// ---- Neighbours

// Whether another iframe node, as a rule the frame's end tag, and then a body node follow.
bool stands_before_body_tag(const frame_view& s) {
  return s.next.is(TAG_IFRAME) && s.next.next().is(TAG_BODY);
}

// Whether it opens the page or its body, or follows the end of the page or of a table or its row.
bool follows_a_boundary(const frame_view& s) {
  return !s.prev || s.prev.is_start(TAG_BODY) || s.prev.is_end(TAG_TABLE) ||
         s.prev.is_end(TAG_TR) || s.prev.is_end(TAG_HTML);
}

// An empty frame element without width or without height, which loads a relative link.
bool is_flat_relative_frame(page_node frame) {
  // The sizes are read from the node and not from the view, because the second and third frame of
  // a run are tested while the view still stands on the first.
  const i64 width = frame.width();
  const i64 height = frame.height();
  // One side must be 0 and the other at least 2, so 0 by 2 passes while 0 by 1 and 0 by 0 do not.
  return height >= 0 && width >= 0 && ((width < 1 && height > 1) || (width > 1 && height < 1)) &&
         !frame.has(ATTR_ID) && frame.url(ATTR_SRC).is(URL_SCHEME_NONE) &&
         frame.next().is_end(TAG_IFRAME);
}

bool opens_three_flat_relative_frames(const frame_view& s) {
  // Two steps lead from one frame to the next because is_flat_relative_frame demands the end tag
  // directly behind each start. Only the first link is also tested for a leading dot.
  const page_node second = s.next.next();
  const page_node third = second.next().next();
  return is_flat_relative_frame(s.frame) && s.link.full()[0] != '.' &&
         second.is_start(TAG_IFRAME) && is_flat_relative_frame(second) &&
         third.is_start(TAG_IFRAME) && is_flat_relative_frame(third);
}

// A frame of 100 by 0 pixels whose host is disguised by escapes.
bool is_escaped_strip(const rule_view& s, page_node frame) {
  // The frame comes as an argument because the counting pass in ruleset_page_iframes calls this
  // before turn_to has set any frame in the view. Both the counting and the subtraction must use
  // this same test, or escaped_strips_ahead drifts.
  const page_url link = frame.url(ATTR_SRC);
  return frame.height() == 0 && frame.width() == 100 && link.has_escaped_host() &&
         s.holds(link.full(), 794);
}

// ---- Links

bool has_http_host(const frame_view& s) {
  return s.link.is(URL_SCHEME_HTTP) && s.link.host().len > 0;
}

// An http link that holds the mark and does not lead to the local machine.
bool has_remote_link_with(const frame_view& s, keyword mark) {
  const text_span link = s.link.full();
  return s.link.is(URL_SCHEME_HTTP) && link.len > 9 && !s.holds(link, 27) && s.holds(link, mark);
}

// Whether the query is the key, which has that length, and then nothing but digits.
bool query_is_key_and_number(const frame_view& s, keyword key, i64 key_length) {
  // The keyword's stored length is checked first, since key_length also decides where the digits
  // are taken to begin; a mismatch would cut the query in the wrong place.
  return s.length_of(key) == key_length && s.begins_with(s.link.query(), key) &&
         text_all_digits(s.link.query().from(key_length));
}

bool has_numbered_query(const frame_view& s) {
  // The bounds leave room for 5 to 7 digits in both cases: 7 to 9 bytes less a key of 2, or 9 to
  // 11 bytes less a key of 4.
  const i64 length = s.link.query().len;
  return (between(length, 7, 9) && s.link.is(URL_EXTENSION_HTML) &&
          query_is_key_and_number(s, set2(86, 8), 2)) ||
         (between(length, 9, 11) && s.link.is(URL_EXTENSION_PHP) &&
          query_is_key_and_number(s, set2(150, 8), 4));
}

bool leads_to_ads_or_tracking(const frame_view& s) {
  // The first two marks may stand anywhere in the link, the others only in the host, so that one
  // of those in a path or query does not exempt the frame from block 326.
  return s.holds_any(s.link.full(), {931, 1360}) ||
         s.holds_any(s.link.host(),
                     {set2(256), set2(7), set2(108), set2(149), set2(190), set2(179), set2(238),
                      set2(115), set2(289), set2(162), set2(47), set2(111)});
}

// Looks at the links of the whole page, not just the frame's. One hit therefore keeps block 10005
// from matching for any frame of the page.
bool page_links_to_private_address(const frame_view& s) {
  return s.page.any_url_holds(714) || s.page.any_url_holds(421) || s.page.any_url_holds(615) ||
         s.page.any_url_holds(1102);
}

// One matching line is enough to exempt the frame. Block 10009 calls this after has_http_host, so
// the host that is looked for in an asp query is not empty there.
bool is_exempt_from_link_marks(const frame_view& s) {
  const text_span link = s.link.full();
  const text_span host = s.link.host();
  const text_span name = s.frame.value(ATTR_NAME);
  return link.len > 200 ||
         s.holds_any(link, {1708, 756, 1470, 500, 421, 937, 237, 1414, 766, 752, 1614, 187, 213,
                            1026, 1429, 928, 1381, 773, 1052}) ||
         s.holds_all(link, {998, 1482}) ||
         s.holds_any(link, {372, 615, 1412, 1465, 182, 1103, 962, 1489, 1700}) ||
         (name.len == 10 && s.holds(name, 1384)) ||
         (s.link.is(URL_EXTENSION_ASP) && text_contains(s.link.query(), host)) ||
         (host.len > 10 && host.len <= 29 && s.holds_any(host, {set2(202), set2(192)}));
}

// A link into the help centre's search that carries script.
verdict judge_help_centre_link(const frame_view& s) {
  // Each seek moves rest forward, so the marks must follow one another in the link; a mark that
  // stands only before the previous one does not count.
  text_span rest = s.link.full();
  if (!(s.seek(rest, {465}) && (s.seek(rest, {1232}) || s.seek(rest, {177})) &&
        s.seek(rest, {55, 1389, 1623}))) {
    return NO_MATCH;
  }
  // The search for the call works on a copy. If it fails halfway, rest still stands where the
  // common marks ended, and the second verdict is judged from there.
  text_span call = rest;
  if (s.seek(call, {672}) && (s.seek(call, {616, 763}) || s.holds(call, 572))) return {20074, 27};
  return s.holds_in_order(rest, {839, 965, 41}) ? verdict{20085, 27} : NO_MATCH;
}

// Expects the caller to have limited the page to 99 nodes and the loaded text to 2047 bytes. The
// first test needs no link at all; only a page with more other content has its link examined.
verdict judge_frame_after_image(const frame_view& s) {
  const i64 nodes = s.page.node_count();
  const i64 frames = s.page.count(TAG_IFRAME);
  // True when iframe and script nodes outnumber half the nodes, rounded down: of 9 nodes, 9 / 2 is
  // 4, so 5 such nodes suffice and 4 do not.
  if (frames == nodes || nodes / 2 < frames + s.page.count(TAG_SCRIPT)) return {20473, 38};

  const text_span host = s.link.host();
  if (!((s.link.is(URL_SCHEME_HTTP) || s.link.is(URL_SCHEME_HTTPS)) && host.len > 0 &&
        host[0] != '.')) {
    return NO_MATCH;
  }
  // From 30 nodes or 200 bytes of loaded text on, the page gets an id of its own; a smaller one
  // shares the verdict of the frame-heavy page above.
  return nodes > 29 || s.loaded.len > 199 ? verdict{20517, 5} : verdict{20473, 38};
}

// An entry either names its verdict and supplies a condition, or supplies a function that picks
// the verdict itself or returns NO_MATCH. The conditions expect a view that turn_to has set, and a
// bare upper bound on a size admits a frame without that size.
constexpr rule_block_for<frame_view> BLOCKS[] = {
    {30208, 5,
     [](const frame_view& s) {
       // The length is compared first, so the fingerprint is taken only of a text of exactly 51
       // bytes, and then once for the page, however many frames it has.
       if (s.loaded.len != 51) return false;
       if (!s.has_known_text) s.has_known_text = s.has_fingerprint(30208, s.loaded);
       return *s.has_known_text;
     }},
    // A flat frame behind the data of a GIF image.
    {30081, 39,
     [](const frame_view& s) {
       // The lower bound of 0 shuts out a frame without height; its width does not matter. The
       // search of the loaded text comes last and its answer is kept for the next frame.
       return s.state.file_format == FORMAT_GIF && between(s.height, 0, 2) && has_http_host(s) &&
              s.loaded.len > 20 && s.page.node_count() <= 49 && !page_holds(s, 1227, s.closes_body);
     }},
    // A thin frame in front of the page.
    {30086, 39,
     [](const frame_view& s) {
       // One small side is enough, but both must be given: 4 by 600 passes, 5 by 5 does not, and
       // neither does a height of 3 without a width.
       if (!((s.height < 5 || s.width <= 4) && s.height >= 0 && s.width >= 0)) return false;
       const page_node html = s.next.next();
       const text_span name = s.frame.value(ATTR_NAME);
       // The html tag must follow the frame's end tag with at most 199 bytes between them. A name
       // of 7 to 9 bytes that holds the mark exempts the frame.
       return s.next.is_end(TAG_IFRAME) && html.is_start(TAG_HTML) &&
              html.offset() - s.next.end() <= 199 && has_http_host(s) && s.link.query().len == 0 &&
              s.link.is(URL_EXTENSION_HTM) &&
              !(between(name.len, 7, 9) && s.holds(name, set2(225))) && s.link.is_foreign();
     }},
    {30105, 39,
     [](const frame_view& s) {
       return between(s.height, 0, 4) && between(s.width, 0, 4) && s.next.next() && s.prev &&
              s.link.query().len > 0 && s.link.has_numeric_host() && has_remote_link_with(s, 942) &&
              s.link.is_foreign();
     }},
    {30140, 39,
     [](const frame_view& s) {
       return s.measures(1, 1) && s.prev.is(TAG_HEAD) && s.link.query().len > 0 &&
              s.link.host().len > 0 && has_remote_link_with(s, 552) && s.link.is_foreign();
     }},
    {30141, 39,
     [](const frame_view& s) {
       // With the end tag directly behind the frame, next.next() is the first node after it, so
       // the frame has to stand between two script nodes.
       return s.prev.is(TAG_SCRIPT) && s.next.next().is(TAG_SCRIPT) && s.link.full().len <= 100 &&
              s.link.host().len > 0 && has_remote_link_with(s, 552) && s.link.is_foreign();
     }},
    {30142, 39,
     [](const frame_view& s) {
       // The neighbours asked for keep out a frame at the edge of the page: something must stand
       // before it, and at least three nodes after it.
       return s.measures(0, 0) && s.prev && s.next.next().next() && s.link.host().len > 0 &&
              has_remote_link_with(s, 447) && s.link.is_foreign();
     }},
    {30143, 39,
     [](const frame_view& s) {
       return s.prev.is(TAG_DIV) && s.next.next().is(TAG_DIV) && s.link.host().len > 0 &&
              has_remote_link_with(s, 1440) && s.is_hidden() && s.link.is_foreign();
     }},
    {30151, 39,
     [](const frame_view& s) {
       return s.measures(0, 0) && !s.prev && has_remote_link_with(s, 1297);
     }},
    {30260, 39,
     [](const frame_view& s) { return s.measures(1, 1) && has_remote_link_with(s, 1440); }},
    {30158, 39,
     [](const frame_view& s) {
       return between(s.width, 0, 4) && s.prev.is(TAG_A) && s.next.next().is_end(TAG_BODY) &&
              has_remote_link_with(s, 129);
     }},
    {30286, 39,
     [](const frame_view& s) {
       return s.measures(2, 2) && s.frame.next_same() && s.next.is_end() &&
              s.frame.has_all({ATTR_NAME, ATTR_SCROLLING}) && s.link.is(URL_SCHEME_HTTP) &&
              s.link.file().len > 0 && has_numbered_query(s);
     }},
    // A hidden frame after the page that poses as a visitor counter.
    {30289, 39,
     [](const frame_view& s) {
       // The three host marks exempt only a host of up to 49 bytes; a longer one is judged even if
       // it holds one of them.
       return s.measures(10, 10) && s.prev.is_end(TAG_HTML) && s.link.is(URL_SCHEME_HTTP) &&
              s.link.full().len > 9 && s.link.is(URL_EXTENSION_PHP) && s.holds(s.link.file(), 75) &&
              s.is_hidden() &&
              (s.link.host().len > 49 ||
               !s.holds_any(s.link.host(), {set2(194), set2(73), set2(176)}));
     }},
    // A one-pixel frame from a numeric address that is not a private one.
    {324, 37,
     [](const frame_view& s) {
       // A frame that is the only node of the page fails here. The style attribute is required,
       // whereas block 326 demands its absence, so one frame cannot match both.
       return s.measures(1, 1) && (s.prev || s.next) && s.frame.has(ATTR_STYLE) &&
              is_bare(s.frame) && s.link.is(URL_SCHEME_HTTP) && s.link.has_numeric_host() &&
              !s.holds_any(s.link.full(), {1546, 584, 88, 862, 1684, 1276, 808, 1606, 1102, 1335});
     }},
    // A one-pixel frame from a foreign domain.
    {326, 37,
     [](const frame_view& s) {
       if (!(s.measures(1, 1) && !s.frame.has(ATTR_STYLE) && is_bare(s.frame) && has_http_host(s) &&
             s.link.full().len <= 199 && !leads_to_ads_or_tracking(s))) {
         return false;
       }
       const text_span content = s.frame.child().text();
       // Equal lengths of 4 together with begins_with amount to an exact comparison, so this
       // content must be the keyword itself and not merely start with it. It stands in for a place
       // next to a body or head tag.
       return (s.prev.is(TAG_BODY) || s.prev.is(TAG_HEAD) ||
               (content.len == 4 && s.length_of(set2(33, 8)) == 4 &&
                s.begins_with(content, set2(33, 8)))) &&
              s.link.is_foreign();
     }},
    {340, 37,
     [](const frame_view& s) {
       return s.measures(1, 1) && stands_before_body_tag(s) && !s.frame.has(ATTR_NAME) &&
              s.link.is(URL_SCHEME_HTTP) && s.holds(s.link.full(), 1625) &&
              (s.frame.has(ATTR_STYLE) ||
               (s.length_of(set2(337, 16)) == 4 && s.holds(s.link.file(), set2(337, 16))));
     }},
    {15, 37,
     [](const frame_view& s) {
       // Without width and height both sizes are -1 and tell nothing, so the decision rests on
       // is_hidden().
       return stands_before_body_tag(s) && s.frame.has_none({ATTR_NAME, ATTR_WIDTH, ATTR_HEIGHT}) &&
              s.link.is(URL_SCHEME_HTTP) && s.holds(s.link.full(), 1418) && s.is_hidden();
     }},
    // A tiny frame whose host is disguised by escapes.
    {137, 37,
     [](const frame_view& s) {
       // The attributes are required because an absent size is -1 and would pass these upper
       // bounds. A size that is present but no number still passes.
       return s.width <= 2 && s.height < 3 && stands_before_body_tag(s) &&
              s.frame.has_all({ATTR_WIDTH, ATTR_HEIGHT, ATTR_FRAMEBORDER}) &&
              s.frame.has_none({ATTR_STYLE, ATTR_NAME}) && s.link.is(URL_SCHEME_HTTP) &&
              s.link.has_escaped_host() && !s.holds_any(s.link.full(), {768, 368});
     }},
    // A tiny frame after the page.
    {138, 37,
     [](const frame_view& s) {
       // A frame with a style attribute counts only if it is hidden; one whose style leaves it
       // visible is passed over, small as it is.
       return s.prev.is_end(TAG_HTML) && s.frame.has_all({ATTR_WIDTH, ATTR_HEIGHT}) &&
              s.width <= 4 && s.height <= 4 && !s.frame.has(ATTR_NAME) &&
              (!s.frame.has(ATTR_STYLE) || s.is_hidden()) && s.link.is(URL_SCHEME_HTTP) &&
              (s.link.is(URL_SUFFIX_CN) || s.link.is(URL_SUFFIX_PL)) &&
              !s.holds_any(s.link.host(), {820, 609, 1263});
     }},
    {152, 37,
     [](const frame_view& s) {
       // A missing width or height satisfies this test whatever the other side measures, as -1
       // lies below both bounds.
       return (s.width < 5 || s.height <= 4) && s.next.is(TAG_IFRAME) &&
              s.next.next().is_end(TAG_BODY) && s.frame.has_all({ATTR_STYLE, ATTR_FRAMEBORDER}) &&
              !s.frame.has(ATTR_NAME) && s.frame.decode_count(ATTR_SRC) > 0 &&
              s.link.is(URL_SCHEME_HTTP) && s.link.is(URL_SUFFIX_PL) && s.link.is_foreign();
     }},
    // A flat frame in an html element of its own, in the middle of a page.
    {10002, 5,
     [](const frame_view& s) {
       const page_node closing = s.next.next();
       return between(s.height, 0, 1) && s.prev.is_start(TAG_HTML) && s.prev.prev() &&
              closing.is_end(TAG_HTML) && closing.next() &&
              s.frame.has_none({ATTR_NAME, ATTR_ID}) && s.link.is(URL_SCHEME_HTTP);
     }},
    // An invisible frame that opens the page.
    {10005, 5,
     [](const frame_view& s) {
       // Opening the page means being its first node or following an html tag that is. After its
       // end tag there must be either nothing or, somewhere later, another iframe node. The search
       // through the page's links stands last, so it runs only for a frame that passed the rest.
       return (!s.prev || (s.prev.is_start(TAG_HTML) && !s.prev.prev())) &&
              s.next.is_end(TAG_IFRAME) && (!s.next.next() || s.frame.next_same().next_same()) &&
              !s.frame.has(ATTR_NAME) && has_http_host(s) && is_thin_or_hidden(s) &&
              (!s.frame.has(ATTR_BORDER) || s.frame.value(ATTR_BORDER) == "0") &&
              (s.link.has_numeric_host() || s.holds_any(s.link.full(), {1478, 592, 429})) &&
              !page_links_to_private_address(s);
     }},
    {10006, 38,
     [](const frame_view& s) {
       // Matches at the frame that begins a run of three, so a run of five can match at its first,
       // second and third frame.
       return !s.page.has(TAG_TABLE) && s.size < 10000 && opens_three_flat_relative_frames(s) &&
              s.page.has(TAG_SCRIPT);
     }},
    // An invisible frame with a marked link, at a place where it is easy to insert.
    {10009, 38,
     [](const frame_view& s) {
       // next_same() goes to the next iframe node, which is the end tag even if other nodes stand
       // inside the frame; next() would stop at the first of those.
       return s.page.node_count() > 2 && s.frame.next_same() &&
              (follows_a_boundary(s) || s.prev.is_end(TAG_SCRIPT) ||
               s.frame.next_same().next().is_end(TAG_BODY) || !s.next.next()) &&
              has_http_host(s) && is_thin_or_hidden(s) &&
              s.holds_any(s.link.full(), {297, 52, 904, 109, 942, 1017, 359, 1440, 1652, 800}) &&
              !is_exempt_from_link_marks(s) && s.link.is_foreign();
     }},
    // An mhtml link that leads neither to a local file nor to a part of a mail.
    {10213, 38,
     [](const frame_view& s) {
       return s.link.is(URL_SCHEME_MHTML) && !s.holds_any(s.link.full(), {1112, 47, 236}) &&
              s.loaded[0] != '#';
     }},
    // A frame that sets its own link once it is loaded.
    {10111, 38,
     [](const frame_view& s) {
       return s.next && s.frame.has_none({ATTR_SRC, ATTR_HEIGHT, ATTR_WIDTH}) &&
              (s.next.next().is_end(TAG_BODY) || !s.next.next() || follows_a_boundary(s)) &&
              s.holds_in_order(s.frame.value(ATTR_ONLOAD), {1629, 562, 78});
     }},
    // An invisible frame behind a movie.
    {10270, 38,
     [](const frame_view& s) {
       const position length = s.frame.length();
       return (s.state.file_format == FORMAT_FLASH_COMPRESSED ||
               s.state.file_format == FORMAT_FLASH) &&
              !s.frame.has(ATTR_CLASS) && is_tiny_flat_or_hidden(s) &&
              (s.link.is(URL_SCHEME_HTTP) || s.link.is(URL_SCHEME_NONE)) && s.link.full().len > 5 &&
              length - (s.page.node_count() / 2) * (length + 30) - 100 < s.frame.offset() &&
              !page_holds(s, 161, s.allows_full_screen);
     }},
    {30364, 28,
     [](const frame_view& s) {
       // Either the strip is the last thing behind the page, or at least five remain counting this
       // one: 1 + 4 passes, 1 + 3 does not. On a page with exactly five, only the first can match
       // this way.
       return is_escaped_strip(s, s.frame) && s.frame.has_none({ATTR_CLASS, ATTR_ID}) &&
              ((s.prev.is_end(TAG_HTML) && !s.next.next()) || 1 + s.escaped_strips_ahead > 4) &&
              s.link.is_foreign();
     }},
    {30284, 28,
     [](const frame_view& s) {
       return s.frame.is_start() && s.measures(1, 1) && s.link.is(URL_SCHEME_HTTP) &&
              s.link.has_numeric_host() && s.holds_all(s.link.full(), {776, 409});
     }},
    {[](const frame_view& s) {
      if (!(s.frame.length() > 300 && s.frame.length() < 2048 && s.link.is(URL_SCHEME_HCP) &&
            s.link.full().len > 300 && s.link.full().len <= 2047)) {
        return NO_MATCH;
      }
      return judge_help_centre_link(s);
    }},
    {[](const frame_view& s) {
      // query.len > 10 has to precede query[1], which would otherwise be read from a query that
      // may be too short.
      if (!(s.frame.length() > 70 && s.frame.length() < 150 && s.measures(1, 1))) return NO_MATCH;
      const text_span query = s.link.query();
      if (!(s.link.path().len == 0 && s.link.is(URL_EXTENSION_PHP) && s.link.file().len == 3 &&
            s.holds(s.link.full(), 1502) && query.len > 10 && query[1] == '=' &&
            s.holds(query, 1449))) {
        return NO_MATCH;
      }
      // Both verdicts carry the same id; only a frame that starts within the first 10 bytes gets
      // the other second value.
      return s.frame.offset() < 10 ? verdict{20276, 38} : verdict{20276, 5};
    }},
    {20365, 38,
     [](const frame_view& s) {
       return s.frame.length() > 50 && s.frame.length() <= 99 && s.measures(0, 0) &&
              s.link.is(URL_EXTENSION_HTM) && s.holds(s.link.host(), 470) &&
              s.holds(s.link.file(), 895);
     }},
    {[](const frame_view& s) {
      if (!(s.loaded.len <= 2047 && s.feature(FEAT_ORIGIN_IMAGE) && s.page.node_count() <= 99)) {
        return NO_MATCH;
      }
      return judge_frame_after_image(s);
    }},
    {20514, 38,
     [](const frame_view& s) {
       // A path of 5 to 11 bytes always has four last bytes to compare, with at least one more
       // before them.
       return s.frame.length() > 40 && s.frame.length() <= 59 && s.measures(1, 1) &&
              s.link.is(URL_EXTENSION_NONE) && s.link.path().len > 4 && s.link.path().len <= 11 &&
              s.begins_with_any(s.link.path().last(4), {set2(198), set2(376)});
     }},
    {20518, 38,
     [](const frame_view& s) {
       // Only a width that is absent or no number is below 0, so a frame with a usable width
       // fails.
       return s.loaded.len <= 499 && s.frame.length() < 100 && s.width < 0 &&
              s.link.is(URL_EXTENSION_NONE) && s.begins_with(s.link.host(), set2(207));
     }},
    {20616, 38,
     [](const frame_view& s) {
       return s.frame.length() > 50 && s.frame.length() < 100 && s.measures(0, 0) &&
              (s.link.is(URL_EXTENSION_HTML) || s.link.is(URL_EXTENSION_HTM)) &&
              s.link.full().len > 30 && s.link.full().len <= 39 &&
              s.holds_longer_than(s.link.file(), set2(240, 16), 4) &&
              s.holds_longer_than(s.link.host(), set2(177, 16), 8);
     }},
    {20702, 38,
     [](const frame_view& s) {
       // Here the bare bound is met by a width of 0 or 1 and also by no width at all.
       return s.frame.length() > 50 && s.frame.length() <= 79 && s.width <= 1 &&
              s.link.is(URL_EXTENSION_NONE) && between(s.link.full().len, 16, 29) &&
              s.holds_any(s.link.full(), {set2(165), set2(214)});
     }},
    {20779, 38,
     [](const frame_view& s) {
       return between(s.frame.length(), 101, 199) && s.width <= 2 &&
              s.link.is(URL_EXTENSION_NONE) && s.link.is(URL_SCHEME_HTTP) &&
              s.link.full().len > 60 && s.holds(s.link.host(), set2(89));
     }},
};

// Must be called once for each start or empty tag, in page order, since it also moves the strip
// count on.
void turn_to(frame_view& view, page_node frame) {
  view.frame = frame;
  view.prev = frame.prev();
  view.next = frame.next();
  view.link = frame.url(ATTR_SRC);
  view.width = frame.width();
  view.height = frame.height();
  // Subtracting here makes the count exclude the current frame, which is why block 30364 adds 1
  // again. The condition is the one used for counting, so an empty tag changes the count in
  // neither place.
  view.escaped_strips_ahead -= frame.is_start() && is_escaped_strip(view, frame);
}

}  // namespace

status ruleset_page_iframes(scan_state& state, detection_list& list) {
  frame_view view(state);
  // The strips are counted in a pass of their own because block 30364 must know at the first frame
  // how many are still to come.
  for (const page_node frame : view.page.nodes(TAG_IFRAME)) {
    view.escaped_strips_ahead += frame.is_start() && is_escaped_strip(view, frame);
  }
  for (const page_node frame : view.page.nodes(TAG_IFRAME)) {
    if (frame.is_end()) continue;
    turn_to(view, frame);
    const status result = ruleset_run_blocks(BLOCKS, view, list);
    // A failure or a final list ends the walk at once, and the remaining frames are not judged.
    if (failed(result) || det_final(list)) return result;
  }
  return STATUS_OK;
}
