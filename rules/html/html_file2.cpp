// The second rule file for the script of a page. Most of its blocks know a script by a chain of
// keywords and by its place among the tags; the last ones count the bytes of the data it decodes.

#include "rules/html/html_files.h"
#include "rules/runner.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

// ---- Scripts that are loaded from elsewhere

bool is_http_without_query(page_url url) { return url.is(URL_SCHEME_HTTP) && url.query().empty(); }

// Whether the element stands directly behind that end tag, and its own end tag is the next node.
bool is_script_after(page_node script, html_tag_id closed) {
  return script.prev().is_end(closed) && script.next().is_end(TAG_SCRIPT);
}

// The nodes must come in this order: the end of the head, the script, its end tag, the start of
// the body. Two conditions look at the link, and the last one at the text inside the script
// element.
bool loads_php_between_head_and_body(const rule_view& s) {
  return s.page.nodes(TAG_SCRIPT).any([&](page_node script) {
    const page_url url = script.url(ATTR_SRC);
    return is_script_after(script, TAG_HEAD) && script.next().next().is_start(TAG_BODY) &&
           is_http_without_query(url) && !s.holds(url.full(), 27) && s.holds(url.full(), 1327) &&
           !s.holds(script.text(), 313);
  });
}

bool loads_short_path_after_page(const rule_view& s) {
  return s.page.nodes(TAG_SCRIPT).any([&](page_node script) {
    const page_url url = script.url(ATTR_SRC);
    // A path of nine bytes is the longest that passes. The element has to stand directly behind
    // the end tag of the page, so a script inside the page is passed over, whatever its link is.
    return is_script_after(script, TAG_HTML) && is_http_without_query(url) && url.path().len < 10 &&
           s.holds(url.full(), 783) && !s.holds_any(url.full(), {27, 1618, 1369});
  });
}

// The local host is exempt, unless nearly all of the link is escaped.
bool loads_escaped_link_after_page(const rule_view& s) {
  return s.page.nodes(TAG_SCRIPT).any([&](page_node script) {
    if (!is_script_after(script, TAG_HTML)) return false;
    const page_url url = script.url(ATTR_SRC);
    const text_span link = url.full();
    const i64 escapes = script.decode_count(ATTR_SRC);
    // The node behind the script's end tag. Either there is none, so that the script closes the
    // file, or it has to be another script tag.
    const page_node after = script.next().next();
    // From the start of the script tag to the start of its end tag there may be at most 299 bytes.
    // If 27 is in a link of 30 bytes, at least 21 escapes are needed; without it one is enough.
    // For a link of ten bytes or fewer the stricter limit adds nothing, as one escape is already
    // more than length minus ten.
    return script.next().offset() - script.offset() < 300 && is_http_without_query(url) &&
           strictly_between(link.len, 3, 60) && escapes > 0 &&
           (!s.holds(link, 27) || escapes > link.len - 10) && !s.holds(link, 856) &&
           (!after || after.is(TAG_SCRIPT));
  });
}

bool loads_php_before_page(const rule_view& s) {
  // The first script node alone is looked at. It must be directly followed by its end tag and then
  // by the start of the page; if the first script stands elsewhere, a later one in the right place
  // does not help.
  const page_node script = s.page.first(TAG_SCRIPT);
  const page_url url = script.url(ATTR_SRC);
  return script.next().is_end(TAG_SCRIPT) && script.next().next().is_start(TAG_HTML) &&
         !script.has(ATTR_LANGUAGE) && is_http_without_query(url) && s.holds(url.full(), 1327) &&
         !s.holds(url.file(), 48) && !s.holds_any(url.full(), {1027, 1448});
}

// ---- Scripts that stand behind the end of the page

bool script_follows_page(const page_view& page) {
  // In a page with one pair of html tags the second node of that kind is the end tag. The is_end
  // test turns down a page whose second html tag opens again.
  const page_node end = page.second(TAG_HTML);
  return end.is_end() && end.next().is(TAG_SCRIPT);
}

// Where a last script of `length` bytes starts in the scan text, if each '%' of that text began one
// of its escapes and so made it two bytes shorter. The estimate may be negative.
i64 start_of_unescaped_script(const rule_view& s, i64 length) {
  const i64 percents = s.hist('%');
  const i64 saved = 2 * percents;
  // With 20 percent signs or fewer, or when the correction would use up the whole script or the
  // whole scan text, the plain difference is used instead, and zero if that is negative.
  if (percents <= 20 || length <= saved || s.len <= saved) return std::max<i64>(s.len - length, 0);
  // With a scan text of 5000 bytes, a script of 3000 and 500 percent signs, saved is 1000 and
  // start is 3000. The result is 2990, as ten bytes of slack let the search begin a little early.
  // An estimate of ten or less is passed on as it is.
  const i64 start = s.len - length + saved;
  return start > 10 ? start - 10 : start;
}

bool last_script_unescapes_after_page(const rule_view& s) {
  // Must come before back(), which needs a list with at least one entry.
  if (s.page.scripts().empty()) return false;
  const page_node element = s.page.owner_of(s.page.scripts().back());
  // From the end of the start tag to the beginning of the next script node, which for a closed
  // script is its end tag: the length of the code in the page, before any escapes are undone.
  const position length = element.next_same().offset() - element.end();
  if (!(element.prev().is_end(TAG_HTML) && length < 14000)) return false;
  // Gives up early unless there is some sign of escaped data: over 20 percent signs, the keyword
  // 1706, or more than ten hits of 123.
  if (s.hist('%') <= 20 && !s.has(1706) && s.count(123) <= 10) return false;
  // The uncorrected start serves twice: as the second choice for the chain below, and as the lower
  // end of the last keyword search, which thus covers the whole script even if the estimate was
  // too far on.
  const i64 start = std::max<i64>(s.len - *length, 0);
  const position unescape = s.chain(50, start_of_unescaped_script(s, *length), {522, 572})
                                .or_else(s.chain(50, start, {522, 572}));
  // There are three ways to pass: one of three keywords behind the hit, more than five hits of 572
  // from there on, or a hit in the last 50 bytes together with one of five keywords anywhere in
  // the script's stretch.
  return s.has_any({763, 776, 320}, unescape, TO_END) || s.count(572, unescape, TO_END) > 5 ||
         (s.len - unescape < 50 && s.has_any({672, 1508, 763, 920, 4}, start, TO_END));
}

bool ends_in_write_without_link_after_page(const rule_view& s) {
  // The last node is expected to be the script's end tag, so the node before it should be the
  // start tag, and that is tested below. The keyword 522 has to begin in the first 20 bytes of the
  // code, so little can stand in front of it.
  const page_node script = s.page.last_node().prev();
  const text_span code = script.child().text();
  return script.prev().is_end(TAG_HTML) && script.is_start(TAG_SCRIPT) && s.find(code, 522) < 20 &&
         !s.holds(code, 1449);
}

// One of the last five nodes is a script tag, and an earlier script opens right behind the page.
bool has_trailing_scripts_after_page(const page_view& page) {
  page_node last = page.last_node();
  for (int steps = 0; steps < 4 && !last.is(TAG_SCRIPT); ++steps) last = last.prev();
  if (!last.is(TAG_SCRIPT)) return false;
  // Starts at the script node before the one just found. If that one is an end tag, this first
  // stop can be its own start tag, so a single script directly behind the page is enough to pass.
  for (page_node script = last.prev_same(); script; script = script.prev_same()) {
    if (script.is_start() && script.prev().is_end(TAG_HTML)) return true;
  }
  return false;
}

// ---- Scripts in the body

bool first_script_is_between_body_tags(const page_view& page) {
  const page_node script = page.first(TAG_SCRIPT);
  return script.prev().is(TAG_BODY) && script.next().next().is(TAG_BODY);
}

// The last script of the page opens the body, and little else follows it.
bool body_is_little_but_last_script(const page_view& page) {
  const page_node body = page.first(TAG_BODY);
  const page_node script = body.next();
  const page_node script_end = script.next_same();
  const page_node body_end = body.next_same();
  // The node two places before the body, normally the start tag of an element that was closed in
  // front of it. It must exist and must not be a script.
  const page_node before = body.prev().prev();
  // Counts the body's end tag itself: if </body> follows the script's end tag at once, the rest is
  // 7. It is negative if the body ends before the script does, which the last condition refuses
  // for pages of more than ten nodes.
  const position rest = body_end.end() - script_end.end();
  return script.is(TAG_SCRIPT) && script.child() && before && !before.is(TAG_SCRIPT) &&
         body_end.is_end() && script_end && !script_end.next_same() &&
         (body_end.prev().is(TAG_SCRIPT) || rest <= 99) && body_end.next().is(TAG_HTML) &&
         (page.node_count() <= 10 || rest > 5);
}

// A bare </body> behind the script makes the rest 7, which fails, so at least four more bytes must
// lie between the two end tags. The html tag behind the body must end within 99 bytes, of which a
// plain </html> takes seven.
bool first_script_opens_short_body(const page_view& page) {
  const page_node script = page.first(TAG_SCRIPT);
  const page_node script_end = script.next_same();
  // The node before the script should be the body's start tag, and the next node of its kind is
  // then the end tag. That the first one is a body node at all is tested in the return.
  const page_node body_end = script.prev().next_same();
  const page_node page_end = body_end.next();
  const position rest = body_end.end() - script_end.end();
  return !script.has(ATTR_LANGUAGE) && script.prev().is(TAG_BODY) && script_end.is_end() &&
         strictly_between(rest, 10, 2100) && page_end.is(TAG_HTML) &&
         page_end.end() - body_end.end() <= 99;
}

// Walks backwards from the second body node, so the script must be an opened and closed pair with
// no other tag between it and the end of the body. At most nine bytes may separate the body's end
// tag from that of the page.
bool body_and_page_end_with_script(const page_view& page) {
  const page_node end = page.second(TAG_BODY);
  return end.is_end() && end.prev().is_end(TAG_SCRIPT) && end.prev().prev().is_start(TAG_SCRIPT) &&
         end.next().is_end(TAG_HTML) && end.next().offset() - end.end() <= 9;
}

// ---- Data that is kept in the document

bool has_div_of_digits_and_c(const page_view& page) {
  return page.nodes(TAG_DIV).any([](page_node div) {
    const text_span data = div.child().text();
    if (!div.is_start() || data.len <= 2048) return false;
    // At most 99 bytes may be something other than a digit or a small c: a text of 5000 bytes
    // needs 4901 of them. The lower limit of 2048 also holds for the sum, so a text just over that
    // length must be made of them almost entirely.
    const i64 code_bytes = stats_count_digits(data) + text_count_byte(data, 'c');
    return code_bytes > 2048 && code_bytes > data.len - 100;
  });
}

bool has_applet_with_remote_archive(const rule_view& s) {
  // A copy that may be changed, as seek moves it on to what it has found. That is why the length
  // is tested a second time, before the fourth byte is read.
  text_span archive = s.page.first(TAG_APPLET).value(ATTR_ARCHIVE);
  return archive.len > 10 && s.seek(archive, {1449, 1371}) && archive.len > 4 && archive[3] == '/';
}

// The walk stops after 2000 nodes, and each of them has to be one of the three tags. A page that
// ends sooner gives a smaller count and fails.
bool first_div_opens_run_of_text_tags(const page_view& page) {
  constexpr i64 RUN = 2000;
  return page.first(TAG_DIV).next().onwards(RUN).count([](page_node node) {
    return node.is(TAG_DIV) || node.is(TAG_P) || node.is(TAG_SPAN);
  }) == RUN;
}

// Over half of the first 10240 bytes must be digits, but fewer than four fifths, so a text of
// digits alone fails as well. The length test stands in front, so the sample is complete when it
// is counted.
bool first_div_hides_digits(const rule_view& s) {
  const page_node div = s.page.first(TAG_DIV);
  const text_span data = div.child().text();
  return s.holds_in_order(div.value(ATTR_STYLE), {1480, 258}) && data.len > 131072 &&
         between(stats_count_digits(data.first(10240)), 5121, 8191);
}

// The second div node has a text only if it opens inside the first.
bool inner_div_holds_hex_digits(const rule_view& s) {
  const page_node div = s.page.first(TAG_DIV);
  const text_span id = div.value(ATTR_ID);
  const text_span data = div.next_same().child().text();
  // Half the file size, but at most 8192 bytes: 5000 for a file of 10000 bytes, 8192 from 16384
  // on. As the data has to be longer than 8192, the sample is not cut short. A single byte in it
  // that is no hex digit makes the leading run shorter than the sample, and the test fails.
  const text_span head = data.first(std::min<i64>(s.size / 2, 8192));
  return id.len > 2 && s.holds(id, 1445) && data.len > 8192 &&
         text_leading_run(head, CC_HEX).len == head.len;
}

// The keyword 1407 has to stand within the last nine bytes of the archive value, and the code
// value has 11 to 39 bytes. Width and height must both be exactly one.
bool has_one_pixel_applet(const rule_view& s) {
  const page_node applet = s.page.first(TAG_APPLET);
  const text_span archive = applet.value(ATTR_ARCHIVE);
  const text_span code = applet.value(ATTR_CODE);
  return archive.len > 10 && s.rest_from(archive, {1407}) <= 9 && code.len > 10 && code.len <= 39 &&
         applet.width() == 1 && applet.height() == 1 && s.holds(code, 1601);
}

// An id of one to four bytes, and a style of 16 to 19 bytes that leaves little room beside its two
// keywords.
bool has_invisible_div_with_short_id(const rule_view& s) {
  const page_node div = s.page.first(TAG_DIV);
  const text_span id = div.value(ATTR_ID);
  const text_span style = div.value(ATTR_STYLE);
  return !id.empty() && id.len < 5 && strictly_between(style.len, 15, 20) &&
         s.holds_in_order(style, {1433, 258});
}

// ---- Data that is kept in the script

// A script fetches or makes an element, has two catch clauses, and then uses innerHTML for the
// second time. Its data is counted from the second catch, which is the answer.
position find_data_after_two_catches(const rule_view& s) {
  const position element = s.chain(30, 0, {1238, 621}).or_else(s.chain(30, 0, {1238, 1592}));
  const position first_catch = s.chain(30, element, {895, 1445, 947, 1141});
  const position second_catch = s.chain(30, first_catch, {895, 1445, 947, 1141});
  // The chain begins with 1556. The count below then checks that this use is the second one in the
  // text, so a page that uses it earlier more than once is turned down.
  const position reader = s.chain(70, second_catch, {1556, 306, 616});
  return s.count(1556, 0, reader) == 2 ? second_catch : NOT_FOUND;
}

i64 count_digits_and_separators(text_span text) {
  return stats_count_digits(text) + text_count_bytes(text, "+,.w");
}

// Where the first [(' or [((' stands, with either quote.
position find_list_of_quoted_groups(text_span text) {
  // A hit without a quote behind it does not end the search, which goes on one byte later: in
  // [(a), [('b' the hit at 0 is refused and 6 is returned.
  for (position at = text_find(text, "[("); at; at = text_find(text, "[(", at + 1)) {
    if (text_has_pattern_at(text, "q", at + 2) || text_has_pattern_at(text, "(q", at + 2)) {
      return at;
    }
  }
  return NOT_FOUND;
}

// The strings of one character in the first quarter of the text spell split, reverse and join.
bool spells_string_reversal(const rule_view& s) {
  const text_span quarter = s.text.first(s.len / 4);
  const position list = find_list_of_quoted_groups(quarter);
  char spelled[48];
  i64 length = 0;
  // Strings that are empty or longer than one character are skipped, not treated as an end, so the
  // letters may be mixed with other strings.
  for (const text_span string : text_quoted_strings(quarter.from(list + 1))) {
    if (string.len == 1) spelled[length++] = string.data[0];
    // Tested after each string, so the buffer is left as soon as it is full and no letter is
    // written past its 48 bytes.
    if (length == std::ssize(spelled)) break;
  }
  // Sixteen is the number of letters in the three words together, 5 + 7 + 4; with fewer letters
  // they cannot all be there, and the search is spared.
  return length >= 16 && s.holds_in_order({spelled, length}, {283, 1288, 846});
}

// Where the name characters behind an opening quote end; not found if the text ends first. A joint
// such as ' + ' does not end them, and takes the byte after it along unseen.
position find_end_of_joined_run(text_span text, position quote) {
  // For 'abc' + 'def' with the quote at 0, the first run ends at 4, on the closing quote. The byte
  // at 6 is a plus, so the walk goes on at 10, past the d at 9, and ends at 12. The length test in
  // the loop covers the byte at end + 2 and keeps the new start from going beyond the end of the
  // text.
  position end = text_skip_class(text, CC_NAME, quote + 1);
  while (end + 5 < text.len && text[end + 2] == '+') end = text_skip_class(text, CC_NAME, end + 6);
  return end;
}

// Each block joins two numbers to a test that gets the view and answers yes or no. The tests
// capture nothing and keep nothing, so a block can be read and changed on its own. Comparing sizes
// is cheap and searching keywords is not; keep that order when adding a block, since && and the
// early returns save the later work.
constexpr rule_block BLOCKS[] = {
    {30239, 28,
     [](const rule_view& s) {
       return s.loaded.len < 55000 && s.page.second(TAG_BODY).prev().is_end(TAG_APPLET) &&
              s.chain(400, 0, {576, 90, 90, 90, 90, 324}) && s.hist('k') >= 10801;
     }},
    {30013, 10,
     [](const rule_view& s) {
       if (!(s.size < 100000 && strictly_between(s.len, 400, 600))) return false;
       const position first_try = s.chain(30, 0, {576, 1141, 1238});
       // Both chains begin with the same two keywords. The second search starts one past the first
       // hit, so it goes on from there instead of beginning again at the front.
       const position second_try = s.chain(30, first_try + 1, {576, 1141, 1651});
       // A bare position is returned through found(); inside a condition or next to && it serves
       // as a yes or no directly.
       return s.chain(100, second_try + 1, {939, 1007, 11, 1184}).found();
     }},
    {30053, 17,
     [](const rule_view& s) {
       if (!(s.size < 60000 && strictly_between(s.len, 4000, 60000))) return false;
       const position opening = s.chain(100, 0, {1651, 234, 90, 90});
       return s.chain(200, opening + 1, {572, 616, 670, 1674, 572}).found();
     }},
    // A function that returns decoded characters, then script tags written piece by piece.
    {30056, 17,
     [](const rule_view& s) {
       if (!(s.size < 10000 && strictly_between(s.len, 1000, 10000))) return false;
       const position decoder = s.chain(100, 0, {1651, 234, 616, 670});
       return s.chain(150, decoder + 1, {1238, 1550, 1623, 1550, 1238, 1550, 1623}).found();
     }},
    {30405, 17,
     [](const rule_view& s) {
       // The chains below need one 947 and two separate 1651, so in the end one or two of the
       // former and two to nine of the latter can pass.
       if (!(s.size < 60000 && strictly_between(s.len, 4000, 60000) && s.count(947) < 3 &&
             s.count(1651) < 10)) {
         return false;
       }
       const position opening = s.chain(100, 0, {1651, 234, 90, 90});
       return s.chain(300, opening + 1, {947, 572, 672, 572, 1651, 234}).found();
     }},
    {30059, 17,
     [](const rule_view& s) {
       return s.size < 100000 && strictly_between(s.len, 900, 100000) &&
              loads_php_between_head_and_body(s);
     }},
    {30068, 17,
     [](const rule_view& s) {
       if (!(s.size < 10000 && strictly_between(s.len, 1000, 2000))) return false;
       // Three chains in a row fix the order of twelve keywords, while each stretch has a distance
       // of its own.
       const position opening = s.chain(60, 0, {306, 1006, 1651, 234});
       const position movie = s.chain(150, opening + 1, {306, 1238, 481, 935, 389});
       return s.chain(100, movie + 1, {1054, 363, 1436}).found();
     }},
    {30077, 17,
     [](const rule_view& s) { return s.size < 100000 && loads_short_path_after_page(s); }},
    {30078, 17,
     [](const rule_view& s) { return s.size < 100000 && loads_escaped_link_after_page(s); }},
    {30079, 17,
     [](const rule_view& s) {
       return s.size < 100000 && strictly_between(s.len, 200, 100000) && loads_php_before_page(s);
     }},
    // A function that unescapes pieces of a string, in a page whose first button is hidden.
    {30088, 17,
     [](const rule_view& s) {
       if (!between(s.len, 201, 99999)) return false;
       const position opening = s.chain(50, 0, {1651, 572});
       // The second chain starts at 0 and would match without the opening, so the opening has to
       // be tested by itself.
       return opening &&
              (s.chain(350, opening + 1, {1075, 11, 572, 606}) ||
               s.chain(390, 0, {1075, 11, 572, 541})) &&
              s.page.is_hidden(s.page.first(TAG_BUTTON));
     }},
    {30093, 17,
     [](const rule_view& s) { return s.size < 100000 && last_script_unescapes_after_page(s); }},
    {30094, 17,
     [](const rule_view& s) {
       return between(s.len, 201, 99999) &&
              s.chain(1000, 0, {1651, 324, 1367, 1651, 1007, 105, 1540, 672});
     }},
    // The page ends in a script, and an unescaped iframe is written.
    {30095, 17,
     [](const rule_view& s) {
       if (!(between(s.len, 101, 1999) && s.page.last_node().is(TAG_SCRIPT))) return false;
       const position frame = s.chain(40, 0, {522, 572, 1054});
       // Two of the three choices do not depend on frame, so it must be tested in front of them.
       return frame &&
              (s.chain(7, frame + 1, {730, 3}) || s.chain(7, 0, {730, 1165}) || s.has(1420));
     }},
    {30098, 17,
     [](const rule_view& s) {
       if (!between(s.len, 101, 24999)) return false;
       const position opening = s.chain(80, 0, {522, 572, 1623, 1651, 576});
       return s.chain(300, opening + 1, {324, 1007, 606, 763, 522}).found();
     }},
    {30099, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 1999) &&
              s.chain(700, 0, {909, 288, 1022, 490, 576, 1092, 1022, 965});
     }},
    {30101, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 5999) && s.chain(300, 0, {388, 829, 392, 481, 171, 31});
     }},
    // A decoder that writes its result, and a script in front of the page.
    {30102, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 97999) && s.chain(500, 0, {1651, 11, 1075, 105, 1540, 522}) &&
              s.page.first(TAG_HTML).prev().is(TAG_SCRIPT);
     }},
    // An applet with the name of a program, then an object, both unescaped and written.
    {30110, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 2999) &&
              s.chain(400, 0, {522, 572, 1086, 171, 1623, 576, 522, 572, 388, 809});
     }},
    {30111, 17,
     [](const rule_view& s) {
       // The second chain looks at the last 80 bytes. The range of the length comes first and
       // keeps its start above zero, at 21 or more.
       return between(s.len, 101, 49999) &&
              s.chain(550, 0, {1651, 90, 526, 1023, 526, 1023, 1540, 1540}) &&
              s.chain(80, s.len - 80, {1674, 1540});
     }},
    {30112, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 22999) &&
              s.chain(1000, 0, {1023, 1651, 90, 572, 1651, 1550, 90, 234});
     }},
    // An iframe is written by a script behind the end of the page.
    {30113, 17,
     [](const rule_view& s) {
       if (!between(s.len, 101, 1999) || s.size >= 100000) return false;
       // Two endings are accepted, and the first is preferred when both are there.
       const position mark =
           s.chain(200, 0, {522, 1054, 1420}).or_else(s.chain(200, 0, {522, 1054, 389}));
       // The byte before the hit must not be a small letter, so the keyword cannot be the tail of
       // a longer word in small letters; a space, a quote or a < passes. Testing mark first keeps
       // the index from being built on a missing hit.
       return mark && s.text[mark - 1].value() < 'a' && ends_in_write_without_link_after_page(s);
     }},
    // An element is created with a link and a style that hides it.
    {30117, 17,
     [](const rule_view& s) {
       return between(s.len, 101, 42999) && s.chain(400, 0, {1513, 784, 260, 730, 967, 481, 888});
     }},
    {30119, 17,
     [](const rule_view& s) {
       // As the scan text has at least 301 bytes, the second chain starts at 81 or later.
       return s.loaded.len > 300 && strictly_between(s.len, 300, 5000) &&
              s.chain(50, 0, {522, 572, 1623, 576}) &&
              s.chain(200, s.len - 220, {324, 11, 1184, 1540, 522});
     }},
    {30120, 17,
     [](const rule_view& s) {
       return s.loaded.len > 300 && strictly_between(s.len, 300, 10000) &&
              s.chain(650, 0, {388, 287, 481, 266, 148});
     }},
    {30157, 17,
     [](const rule_view& s) {
       // The loaded text and the scan text get a range each, because they can differ in length:
       // undoing escapes makes the latter shorter. With at least 301 bytes of scan text, the chain
       // over the last 300 starts at 1 or later.
       return between(s.loaded.len, 301, 74999) && strictly_between(s.len, 300, 50000) &&
              s.chain(300, 0, {576, 616, 672}) && s.chain(300, s.len - 300, {283, 11, 763, 672}) &&
              script_follows_page(s.page);
     }},
    {30160, 17,
     [](const rule_view& s) {
       return between(s.len, 7001, 16599) &&
              s.chain(200, s.len - 200, {1007, 11, 1540, 590, 522}) && script_follows_page(s.page);
     }},
    {30161, 17,
     [](const rule_view& s) {
       return between(s.len, 10001, 99999) && s.chain(300, 0, {572, 672, 1508, 526, 1508, 522});
     }},
    {30163, 17,
     [](const rule_view& s) {
       if (!between(s.len, 50001, 99999)) return false;
       const position opening = s.chain(100, 0, {1550, 1651, 234, 1651, 234});
       return s.chain(200, opening + 1, {572, 1674}).found();
     }},
    // A large first script, directly behind the title, that calls eval.
    {30164, 17,
     [](const rule_view& s) {
       if (!between(s.len, 10001, 99999)) return false;
       const position first_return = s.chain(50, 0, {1651, 234});
       const position second_return = s.chain(50, first_return + 1, {1651, 234});
       // The chain over the scan text may match in any script, so the same two keywords are asked
       // again of the first script alone, which must itself have 50001 to 89999 bytes.
       const text_span script = s.page.script_text(0);
       return s.chain(100, second_return + 1, {903, 1674}) &&
              s.page.first(TAG_SCRIPT).prev().is(TAG_TITLE) && between(script.len, 50001, 89999) &&
              s.holds_in_order(script, {903, 1674});
     }},
    {30165, 17,
     [](const rule_view& s) {
       if (!between(s.len, 10001, 99999) || s.page.node_count() >= 11) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       return s.chain(300, 0, {672, 572, 1651, 11, 1508, 526, 1023, 522}) &&
              script.prev().is(TAG_BODY) && script.next_same().next().is(TAG_BODY);
     }},
    {30167, 17,
     [](const rule_view& s) {
       if (!between(s.len, 1001, 4999)) return false;
       // The stretch from the script tag to its end tag must be over 90 in a hundred of the scan
       // text: 1900 bytes of 2000 give 95 and pass, 1800 give 90 and fail.
       const page_node script = s.page.first(TAG_SCRIPT);
       return s.chain(120, 0, {939, 672, 572}) && first_script_is_between_body_tags(s.page) &&
              per_hundred(script.next().offset() - script.offset(), s.len) > 90;
     }},
    {30169, 17,
     [](const rule_view& s) {
       return between(s.loaded.len, 1001, 4999) && strictly_between(s.len, 1000, 5000) &&
              s.chain(300, 0, {672, 572, 1651, 522}) && first_script_is_between_body_tags(s.page);
     }},
    // Eval and unescape side by side, in a body that opens and ends with a script.
    {30170, 17,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 1001, 4999) && strictly_between(s.len, 1000, 5000))) {
         return false;
       }
       const position opening = s.first(939).or_else(s.chain(100, 0, {1508, 526, 522}));
       // As the second of the two chains starts at 0 and does not use opening, opening is tested
       // first.
       return opening && (s.chain(80, opening + 1, {1674, 572}) || s.chain(20, 0, {572, 1674})) &&
              !s.page.has(TAG_META) && s.page.first(TAG_BODY).next().is(TAG_SCRIPT) &&
              s.page.second(TAG_BODY).prev().is(TAG_SCRIPT);
     }},
    {30175, 17,
     [](const rule_view& s) {
       return between(s.loaded.len, 3001, 4999) && strictly_between(s.len, 2000, 5000) &&
              s.page.node_count() < 30 && s.has_all({1508, 526, 522, 11, 572, 672}) &&
              body_is_little_but_last_script(s.page);
     }},
    {30176, 17,
     [](const rule_view& s) {
       // The keyword 1651 is required here and must stay below ten hits, which leaves one to nine.
       return between(s.loaded.len, 5001, 84999) && s.len > 5000 && s.len <= 84999 &&
              s.page.node_count() < 26 && s.has_all({1508, 1651, 522, 572, 672}) &&
              first_script_opens_short_body(s.page) && s.count(1651) < 10;
     }},
    // A script ends just in front of the page, and one unescapes and writes.
    {30180, 17,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 2001, 34999) && strictly_between(s.len, 1000, 6400))) {
         return false;
       }
       // The node directly before the page. If it is a script's end tag, the node before that is
       // normally the start tag, whose text must be longer than 100 bytes. The script that holds
       // both 522 and 572 may be a different one.
       const page_node end = s.page.first(TAG_HTML).prev();
       return s.has_all({522, 572, 606, 763, 105}) && end.is_end(TAG_SCRIPT) &&
              end.prev().child().text().len > 100 && s.script_has_all(500, 1500, {522, 572});
     }},
    // A short decoder is the last thing in the body.
    {30181, 17,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 10001, 79999) && strictly_between(s.len, 1000, 7000))) {
         return false;
       }
       const text_span script = s.page.script_text(s.page.script_count() - 1);
       // Three of the keywords are asked twice, first of the whole text and then of the last
       // script, so that an earlier script cannot supply them; 670 is asked of the last script
       // alone.
       return s.has_all({1651, 11, 1075, 763, 105, 572, 522}) &&
              body_and_page_end_with_script(s.page) && strictly_between(script.len, 400, 800) &&
              s.holds_all(script, {1651, 522, 670, 572});
     }},
    // A script stands before the html tag, and much of the text lies in front of that tag.
    {30199, 17,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 14001, 127999)) return false;
       // The part before the html tag is measured from the first node: 50000 bytes of a loaded
       // text of 100000 give 50 and pass, 40000 give 40 and fail. Two steps back from the tag lead
       // over the script's end tag to its start.
       const page_node html = s.page.first(TAG_HTML);
       return s.chain(600, 0, {672, 11, 1523, 234, 105, 672, 90, 572}) &&
              s.page.second(TAG_BODY).prev().is(TAG_TABLE) && html.prev().prev().is(TAG_SCRIPT) &&
              per_hundred(html.offset() - s.page.first_node().offset(), s.loaded.len) > 40;
     }},
    {30213, 17,
     [](const rule_view& s) {
       // Five of the seven keywords must meet in one script; 1007 and 11 may stand anywhere in the
       // text.
       return between(s.loaded.len, 1501, 125999) && s.len < 9000 &&
              s.has_all({1007, 11, 572, 446, 1540, 590, 522}) &&
              s.script_has_all(300, 600, {522, 590, 1540, 446, 572});
     }},
    {30219, 17,
     [](const rule_view& s) {
       // The sizes together make the single script most of the page: at least some 560 bytes of at
       // most 909, which is over six tenths.
       return between(s.loaded.len, 601, 909) && s.page.script_count() == 1 &&
              s.has_all({572, 1184, 1540, 522, 1007}) &&
              s.script_has_all(560, 750, {572, 522, 1184});
     }},
    {30229, 17,
     [](const rule_view& s) {
       return between(s.loaded.len, 1601, 45999) && s.chain(45, 0, {306, 1238, 576, 1141}) &&
              s.chain(100, 0, {324, 306, 1007, 763}) &&
              s.script_has_all(1700, 1900, {1238, 576, 283, 763});
     }},
    {30261, 17,
     [](const rule_view& s) {
       return s.page.script_count() > 0 && strictly_between(s.len, 100, 500) &&
              s.loaded.len < 700 && s.has_all({4, 1189, 1513, 1321});
     }},
    {30262, 17,
     [](const rule_view& s) {
       return s.page.script_count() > 0 && strictly_between(s.len, 6000, 7000) &&
              s.has_all({1694, 1402}) && s.count(464) > 1;
     }},
    {30263, 17,
     [](const rule_view& s) {
       // Beside the two fixed keywords one hit is needed from each of two groups: three keywords
       // or a chain in the first, three chains in the second.
       return s.count(1651) >= 2 && s.loaded.len > 250 && strictly_between(s.len, 130, 800) &&
              s.loaded.len < 1000 && s.has_all({292, 1626}) &&
              (s.has_any({1143, 505, 438}) || s.chain(600, 0, {1181, 1311})) &&
              (s.chain(600, 0, {1564, 1150}) || s.chain(600, 0, {1471, 1692}) ||
               s.chain(600, 0, {1178, 1139}));
     }},
    {30266, 17, [](const rule_view& s) { return between(s.len, 501, 999) && s.has(1585); }},
    {30266, 17,
     [](const rule_view& s) {
       // Shares its number with the block above but takes a longer text, 2001 to 2999 bytes
       // against 501 to 999, so the two cannot match the same page.
       return between(s.len, 2001, 2999) && s.has_all({1491, 1392});
     }},
    {30268, 17,
     [](const rule_view& s) {
       return between(s.len, 110001, 129999) && s.chain(1000, 0, {240, 802}) &&
              s.chain(100, 0, {1032, 1555, 1203});
     }},
    {30274, 17,
     [](const rule_view& s) {
       // The three chains start at 0 one and all, so they may come in any order and may overlap.
       return between(s.size, 30001, 39999) && s.has(521) && s.chain(100, 0, {283, 886, 1367}) &&
              s.chain(100, 0, {807, 1556, 1036}) && s.chain(100, 0, {17, 1241});
     }},
    {30290, 17,
     [](const rule_view& s) {
       if (!between(s.size, 10001, 19999)) return false;
       const position opening = s.chain(150, 0, {306, 877, 522, 1125, 67, 967, 1328});
       // At least three hits must follow the opening before the longer chains are tried.
       if (s.count(1574, opening, TO_END) <= 2) return false;
       const position first_link = s.chain(200, opening, {1574, 481, 250, 431, 90, 1041});
       const position second_link =
           s.chain(300, first_link, {1574, 481, 250, 1198, 431, 1126, 1289, 1041});
       // The last keywords are searched from here to the end, so a hit among the links further up
       // does not count.
       const position source =
           s.chain(200, second_link, {363, 1198, 730, 1133, 1198, 1255, 606, 1041});
       return s.has_all({271, 894, 1087}, source, TO_END) &&
              has_trailing_scripts_after_page(s.page);
     }},
    // A short packed script, known by the words in its dictionary.
    {30317, 17,
     [](const rule_view& s) {
       if (s.len <= 700) return false;
       const position packer = s.chain(20, 0, {672, 420});
       const position split = s.next(1496, packer);
       // For a packer at 100 the split must lie between 601 and 1099. The next line uses that
       // measured distance as the reach of its chain.
       if (!strictly_between(split, packer + 500, packer + 1000)) return false;
       const position unpacker = s.chain(split - packer, packer, {939, 1193});
       // The words are looked for between the unpacker and the split, so the same words elsewhere
       // in the page do not count.
       return s.has_all({559, 1467, 1264, 658, 943, 572, 1238}, unpacker, split);
     }},
    {30339, 28,
     [](const rule_view& s) {
       if (!(between(s.size, 60001, 79999) && s.has(1711))) return false;
       const position tag = s.chain(40, 0, {522, 920, 643, 313});
       const position source = s.chain(50, tag, {363, 239, 1711, 75, 1073});
       return s.chain(20, source, {458, 951, 75}) < tag + 150;
     }},
    // Eval of an unescaped text that writes a hidden iframe.
    {30363, 28,
     [](const rule_view& s) {
       // Less than a quarter of the loaded text may be left as scan text: of 6000 bytes, fewer
       // than 1500.
       if (s.size >= 8000 || s.len >= s.loaded.len / 4) return false;
       const position start = s.chain(25, 0, {672, 572, 1553});
       const position end = s.chain(10, start, {1553, 1074});
       return strictly_between(end, start + 150, start + 300) &&
              s.has_all({776, 522, 1041, 1433, 258}, start, end);
     }},
    {50069, 30,
     [](const rule_view& s) {
       return between(s.size, 3200, 36000) && s.page.script_count() <= 3 &&
              strictly_between(s.page.node_count(), 49, 61) &&
              s.chain(80, 0, {672, 576, 1141, 576, 1238, 873, 1141});
     }},
    // An object with many parameters, one of which is a link, and the name of a program.
    {20059, 27,
     [](const rule_view& s) {
       if (s.len <= 500) return false;
       const position object = s.first(601);
       const position class_id = s.chain(50, object, {1707, 287});
       const position link = s.chain(50, class_id, {199, 938, 1648, 1449});
       // At least six hits of 199 must lie between the object and the link, which are less than
       // 1024 bytes apart.
       if (!(s.count(199, object, link) > 5 && link - object < 1024)) return false;
       // Either 171 follows the link within 80 bytes, or the sixth byte of the link is no slash
       // and the keywords stand in order in the loaded text, which is searched here in place of
       // the scan text.
       return s.next(171, link) - link < 80 ||
              (s.text[link + 5] != '/' && s.holds_in_order(s.loaded, {1648, 171, 266}));
     }},
    // A VBScript that resizes arrays again and again.
    {20061, 27,
     [](const rule_view& s) {
       if (!s.has(107)) return false;
       const position opening = s.chain(100, 0, {1151, 1151, 1651, 1284});
       // At least seven hits of 1213 are needed, and more hits of 138 than that, so eight or more.
       return s.chain(350, opening, {138, 1213, 138, 138, 710}) &&
              strictly_between(s.count(1213), 6, s.count(138));
     }},
    {20064, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1025, 4095) && s.has(572))) return false;
       const position opening = s.chain(100, 0, {276, 1651, 234, 803});
       const position movie = s.chain(600, opening, {1238, 45, 816, 935});
       return movie - opening > 800 && s.each_once({1215, 358, 194}, opening, movie);
     }},
    {20068, 27,
     [](const rule_view& s) {
       if (!between(s.len, 501, 8191)) return false;
       const position style = s.chain(80, 0, {1238, 45, 19, 1057, 1204});
       return s.has(228, style, style + 10);
     }},
    {20075, 27,
     [](const rule_view& s) {
       // The div must hold over 2048 bytes while the scan text has fewer than 1024, so the data is
       // read through the page's nodes and cannot lie whole in the scan text.
       return between(s.size, 2049, 65535) && strictly_between(s.len, 500, 1024) &&
              strictly_between(s.page.node_count(), 7, 15) && has_div_of_digits_and_c(s.page);
     }},
    {20077, 27,
     [](const rule_view& s) {
       // With fewer than 4000 nodes in the page, the run of 2000 text tags behind the first div is
       // more than half of them.
       return between(s.size, 102401, 204799) && strictly_between(s.len, 1500, 4096) &&
              s.has_all({1556, 1508, 306}) && s.chain(50, 0, {1523, 1013}) &&
              strictly_between(s.page.node_count(), 2000, 4000) &&
              has_applet_with_remote_archive(s) && first_div_opens_run_of_text_tags(s.page);
     }},
    {20079, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 102401, 262143) && strictly_between(s.len, 1024, 2048) &&
             s.has(672))) {
         return false;
       }
       const position style = s.chain(40, 0, {1238, 1592, 67});
       const position append = s.chain(60, style, {1238, 53, 1239, 1215});
       return s.chain(60, append, {1238, 53, 1556}) &&
              strictly_between(s.page.node_count(), 7, 15) && first_div_hides_digits(s);
     }},
    {20081, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 8193, 131071) && strictly_between(s.len, 300, 1024))) return false;
       const position opening = s.chain(70, 0, {53, 1683, 1215, 830});
       return s.has(1562, opening, TO_END) && s.chain(60, opening, {1007, 1013, 606}) &&
              between(s.page.node_count(), 8, 15) && inner_div_holds_hex_digits(s);
     }},
    {20082, 27,
     [](const rule_view& s) {
       if (!between(s.len, 65537, 204799)) return false;
       const position data = find_data_after_two_catches(s);
       // The data starts within the first 1024 bytes, and the whole sample must fit in the text
       // before it is taken. In it at most 999 of 10240 bytes may be something other than a digit
       // or one of the four separators.
       return data <= 1023 && data + 10240 < s.len &&
              (has_one_pixel_applet(s) || has_invisible_div_with_short_id(s)) &&
              count_digits_and_separators(s.text.sub(data, 10240)) > 9240;
     }},
    {20088, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 10239)) return false;
       const position data = find_data_after_two_catches(s);
       // The limit follows the whole text and not the sample: with 9000 bytes of scan text, more
       // than 3000 of the 4096 sampled bytes must be digits.
       return data <= 1023 && data + 4096 < s.len && between(s.page.node_count(), 6, 14) &&
              stats_count_digits(s.text.sub(data, 4096)) > s.len / 3;
     }},
    // A text full of spaces lies between two uses of innerHTML, and an eval just before the second.
    {20095, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 4095) && strictly_between(s.size, 10240, 12000))) return false;
       const position first_use = s.first(1556);
       const position second_use = s.next(1556, first_use + 10);
       // This is the first 1651 behind the first use, so none may stand in the long gap of spaces.
       // With the second use at 3500 it has to be at 3401 or later, and the chain from it must
       // still end before 3500.
       const position function = s.next(1651, first_use + 10);
       return first_use <= 19 && second_use - first_use > 3000 && function > second_use - 100 &&
              s.chain(20, function, {672, 939}) < second_use && s.hist(' ') > s.len / 3;
     }},
    {20103, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1025, 2047)) return false;
       const position packer =
           s.chain(250, 0, {592, 452, 303, 992, 431, 1644, 992, 1238, 413, 747, 1644, 672, 420});
       const position length = s.next(283, packer) - packer;
       return strictly_between(length, 1000, 1500);
     }},
    // The body is made editable and, soon after, no longer so.
    {60028, 42,
     [](const rule_view& s) {
       // This chain and the last one of the block differ in their final keyword alone, 1074 here
       // and 635 there.
       if (s.len >= 1024 || !s.chain(40, 0, {1238, 873, 641, 1074})) return false;
       const position start = s.first(583);
       const position middle = s.chain(40, start, {32, 980});
       return middle - start < 50 && s.chain(40, middle, {1238, 873, 641, 635}) - middle < 45;
     }},
    // A packed script whose dictionary names search engines, the referrer and the location.
    {20121, 27,
     [](const rule_view& s) {
       if (s.len >= 4096) return false;
       const position eval = s.first(672);
       const position split = s.next(283, eval);
       // The range begins at the eval's function and ends at the split, so the eight words have to
       // be in the packed part and not around it.
       return between(split - eval, 400, 700) &&
              s.each_once({964, 1645, 517, 268, 762, 1238, 1449, 1255},
                          s.chain(60, eval, {672, 1651, 234}), split);
     }},
    // A script tag for a PHP file with a library's name, then code that reads the page's keywords.
    {60089, 42,
     [](const rule_view& s) {
       const position loader = s.chain(512, 0, {431, 522, 1623, 1449, 1595, 992});
       const position reader = s.chain(256, loader, {1651, 53, 1568, 1644, 770, 234});
       // The limits are relative to the hit before: with the loader at 100, the reader must come
       // before 484 and the last chain less than 256 bytes after the reader.
       return reader - loader < 384 &&
              s.chain(256, reader, {1518, 1232, 1123, 1238, 458, 1518, 1362}) - reader < 256;
     }},
    {60090, 31,
     [](const rule_view& s) {
       // The byte counts and single keywords go first, as the reversal test has to walk through
       // the quoted strings of a quarter of the text.
       return between(s.len, 2049, 65535) && between(s.hist('%'), 2, 6) && s.hist(',') > 200 &&
              s.has_all({926, 1012, 576, 1141}) && s.chain(5, 0, {1525, 103}) &&
              spells_string_reversal(s);
     }},
    // A PowerShell command with an encoded argument that is most of the script.
    {20595, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && between(s.count(1621), 1, 3))) return false;
       const position create = s.first(909);
       const position close = s.first(280);
       const position distance = close - create;
       const position shell = s.first(1621);
       // As shell is the first hit of 1621 in the whole text, its place between create and close
       // also means that none stands before create.
       if (!(between(distance, 4096, 16384) && between(s.count(1621, create, close), 1, 3) &&
             s.feature(FEAT_PUNCTUATION_PERCENT) <= 2 && s.feature(FEAT_LETTER_PERCENT) > 90 &&
             between(shell, create, close))) {
         return false;
       }
       const position command = s.chain(40, shell + 1, {1621, 5, 616});
       // The search takes a single quote; a command in double quotes alone gives no run to
       // measure.
       const position quote = text_find_byte(s.text, '\'', command);
       const position end = find_end_of_joined_run(s.text, quote);
       // Both command and end are counted from the start of the text and not from create. With
       // 10000 bytes of text and a distance of 8800, the command must come before 1100, the run
       // must end behind 2200, and it must be over 80 in a hundred of the text, about 8000 bytes.
       return command < distance / 8 && end > distance / 4 && percent(end - quote, s.len) > 80;
     }},
};

}  // namespace

// Hands the whole table on and returns the runner's status unchanged.
status ruleset_html_file2(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
