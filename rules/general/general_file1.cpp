// The first file of general rules: sets of keywords that must be present or absent, keyword chains
// and their distances, and iframes that a script writes or builds.

#include <algorithm>

#include "rules/general/general_files.h"
#include "rules/runner.h"
#include "scan/file_format.h"

namespace {

// ---- Byte loops

// Whether the text begins with digits, or none, up to a '>', a double quote or its own end. Ten
// digits need no end.
bool begins_with_closed_number(text_span text) {
  const i64 digits = text_leading_run(text.first(10), CC_DIGIT).len;
  return digits == 10 || digits == text.len || text[digits].is_any_of(">\"");
}

bool is_lower_hex(u8 byte) { return char_is(byte, CC_HEX) && !char_is(byte, CC_UPPER); }

bool has_lower_hex_run(text_span text, i64 length) {
  return text_longest_run(text, is_lower_hex) >= length;
}

// Whether, at the first step of 800 bytes whose beginning recurs at the next, five stretches of 32
// bytes each stand twice in a row.
bool has_repeating_stretches(text_span text, position from) {
  const i64 limit = text.len - 1000;
  const auto recurs = [text](position at, i64 distance) {
    return text.sub(at, 32) == text.sub(at + distance, 32);
  };
  position step = from;
  while (step < limit && !recurs(step, 800)) step += 800;
  for (const i64 pair : {0, 64, 128, 192, 256}) {
    if (!(step + pair < limit && recurs(step + pair, 32))) return false;
  }
  return true;
}

// ---- Markup that the script writes

constexpr i64 MAX_SNIPPET_LENGTH = 99;

// Whether it is just an iframe with a relative source, no id, and one side of 0.
bool is_lone_flat_iframe(const page_view& snippet) {
  const page_node frame = snippet.first(TAG_IFRAME);
  const i64 width = frame.width();
  const i64 height = frame.height();
  const page_url source = frame.url(ATTR_SRC);
  return snippet.node_count() == 2 &&
         ((width == 0 && height >= 2) || (width >= 2 && height == 0)) && !frame.has(ATTR_ID) &&
         source.is(URL_SCHEME_NONE) && !source.full().empty();
}

// A NUL hides the rest of the snippet.
status parse_snippet(html_document& document, text_span snippet) {
  char copy[MAX_SNIPPET_LENGTH + 1] = {};
  std::copy_n(snippet.data, text_find_byte(snippet, '\0').value_or(snippet.len), copy);
  return html_doc_parse(document, text_span(copy, snippet.len));
}

// The link in the first short write of an address, in a script that holds keyword 1537.
position written_link(const rule_view& s) {
  return s.has(1537) ? s.chain(200, 0, {232, 1449, 552}) : NOT_FOUND;
}

// Reports a script that writes four flat iframes, or three outside a proper page.
void report_written_flat_iframes(const rule_view& s, verdict found, rule_reporter& reporter) {
  const auto next_written_iframe = [&s](position from) { return s.chain(24, from, {522, 1054}); };
  if (!(s.len < 5000 && next_written_iframe(written_link(s).value_or(0)))) return;

  i64 flat = 0;
  for (position end = 0; end;) {
    const position start = next_written_iframe(end);
    end = s.next(275, start);
    if (!between(end - start, 11, MAX_SNIPPET_LENGTH)) continue;
    html_document snippet(s.state.tables, s.state.host);
    if (const status result = parse_snippet(snippet, s.text.slice(start, end)); failed(result)) {
      reporter.fail(result);
      return;
    }
    flat += is_lone_flat_iframe(page_view(snippet, s.state.database));
  }
  if (flat > 3 || (flat == 3 && s.page.has_none({TAG_HTML, TAG_BODY, TAG_TABLE}))) {
    reporter.report(found);
  }
}

// ---- Walks over the page

// Whether the script stands alone, opens the page or its body, or directly follows the head.
bool script_comes_first(const rule_view& s) {
  return s.state.content_type == CT_JAVASCRIPT || s.page.first(TAG_BODY).next().is(TAG_SCRIPT) ||
         s.page.first(TAG_HEAD).next_same().next().is(TAG_SCRIPT) ||
         s.page.first_node().is(TAG_SCRIPT);
}

bool has_object_of_class(const rule_view& s, keyword class_id) {
  return s.page.nodes(TAG_OBJECT).any([&](page_node object) {
    return s.holds(object.value(ATTR_CLASSID), class_id);
  });
}

// The first script block that names the first element with an id and an array in its value. Later
// elements get no turn, which keeps the search linear.
text_span script_naming_array_holder(const rule_view& s) {
  const page_node holder = s.page.first_node().onwards().find(
      [&s](page_node node) { return node.has(ATTR_ID) && s.holds(node.value(ATTR_VALUE), 1075); });
  const text_span id = holder.value(ATTR_ID);
  for (const html_script_block& block : s.page.scripts()) {
    if (text_contains(s.page.text_of(block), id)) return s.page.text_of(block);
  }
  return {};
}

bool has_script_after_page_end(const rule_view& s) {
  return s.page.nodes(TAG_SCRIPT).any([](page_node script) {
    return script.prev().is_end(TAG_HTML) && script.next().is_end(TAG_SCRIPT);
  });
}

// An early paragraph that ends the page, judged by the length and the words of its content.
verdict judge_closing_paragraph(const rule_view& s) {
  for (const page_node paragraph : s.page.nodes(TAG_P, 4)) {
    if (!(paragraph.is_start() && paragraph.prev_same() && paragraph.end() > s.loaded.len - 115)) {
      continue;
    }
    const position length = paragraph.next_same().offset() - paragraph.end();
    const text_span content = paragraph.child().text();
    if (s.has(1651, 0, 10) && length == 40 && s.holds(content, 313)) return {30344, 28};
    if (s.has(1651, 0, 30) && s.page.has(TAG_A) && length == 17 && s.holds(content, 1360) &&
        !s.chain(15, s.len - 30, {823, 975})) {
      return {30345, 28};
    }
  }
  return NO_MATCH;
}

// ---- Keyword sequences

// Where the last `length` bytes of the text begin.
i64 start_of_tail(const rule_view& s, i64 length) { return std::max<i64>(s.len - length, 0); }

// Whether an iframe is created, placed absolutely with a size of one pixel, and then appended.
bool appends_pixel_iframe(const rule_view& s, position from) {
  const position source = s.chain(100, from, {1513, 776, 927, 481});
  const position append = s.chain(100, source, {1094, 1215});
  return between(append - source, 200, 500) && s.chain(200, source, {156, 1057, 1591}) < append;
}

// The same steps for an iframe in a variable, in any order.
bool appends_placed_iframe(const rule_view& s, position from) {
  const position frame = s.chain(1000, from, {276, 1513, 776});
  return frame && (s.has(927, from, TO_END) || s.has(1376, frame, TO_END)) &&
         s.has(481, from, TO_END) && s.chain(1000, from, {156, 1057, 1383}) &&
         s.chain(1000, from, {1094, 1215});
}

// Whether a catch clause near the end begins such a chain, in a script with keywords 1588 and 661.
bool has_late_catch(const rule_view& s, i64 window, keyword_id second, keyword_id third) {
  return s.has_all({1588, 661}) && s.chain(window, start_of_tail(s, 22000), {1141, second, third});
}

// Whether a long list follows the keyword, and then a decoder that applies fromCharCode to it.
bool applies_decoder_to_list(const rule_view& s, keyword_id opening) {
  if (!(s.len > 4000 && s.has(94))) return false;
  const position list = s.first(opening);
  const position apply = s.chain(50, list, {1238, 672, 763, 94});
  return list < apply && apply > 300 && s.has_all({283, 664}, apply - 300, apply) &&
         (apply - list) / 4 < s.hist(',');
}

// A list of numbers between a catch clause and an eval, or a loop that evaluates.
verdict judge_list_after_catch(const rule_view& s) {
  if (s.count(418) <= 3) return NO_MATCH;
  const position list = s.chain(100, 0, {418, 1141, 159, 1248});
  const position eval = s.chain(100, list, {418, 42, 672});
  if (!eval) return s.chain(100, list, {1007, 42, 672}) ? verdict{30295, 17} : NO_MATCH;

  if (!((eval - list) / 2 < s.hist(",0x\""))) return NO_MATCH;
  if (s.len > 1000 && s.has(324, list, eval)) return {30292, 17};
  return s.len / 2 < eval - list ? verdict{30293, 17} : NO_MATCH;
}

// An iframe placed off to the left, by whether a load handler of the window follows at once.
verdict judge_iframe_off_screen(const rule_view& s) {
  if (!(s.count(310) > 5 && s.has(1200))) return NO_MATCH;
  const position frame = s.chain(40, 0, {310, 1592, 776});
  const position append = s.chain(30, frame, {873, 1215, 310});
  const position placed = s.chain(30, frame, {310, 156, 1057});
  const position left = s.next(524, placed);
  const text_span distance = s.text.sub(left + 4, 10);
  if (!(frame < append && append - frame <= 999 && placed < append && left + 14 < s.len &&
        text_contains(distance, "'-") && text_contains(distance, "em"))) {
    return NO_MATCH;
  }
  return {s.chain(30, left, {306, 1558, 1200}) < append + 100 ? 30346u : 30347u, 28};
}

// Where the decoder ends that follows a list of numbers: at the end of the text when that cannot be
// told, and nowhere when its loop or the list has another shape.
position end_of_list_decoder(const rule_view& s, position list) {
  const position loop = s.chain(100, list, {1032, 1007});
  if (!loop) return s.len;
  if (!(loop + 50 < s.len && text_contains(s.text.sub(loop, 30), "-145+"))) return NOT_FOUND;
  const position end = s.chain(100, loop, {616, 321});
  if (!end) return s.len;
  return (end - list) / 2 < s.digits + s.hist(',') ? end : NOT_FOUND;
}

constexpr rule_block EARLY_BLOCKS[] = {
    {50031, 41,
     [](const rule_view& s) {
       return s.script_has_all(140, 300, {232, 592, 1224, 719, 730});
     }},
    // A short script behind a GIF image that writes something with a height and a width.
    {30081, 39,
     [](const rule_view& s) {
       return s.state.file_format == FORMAT_GIF && !s.holds(s.loaded, 1227) &&
              s.script_has_all(140, 300, {232, 592, 719, 730});
     }},
    // A written iframe whose link does not lead to the local machine.
    {30141, 39,
     [](const rule_view& s) {
       const position link = written_link(s);
       const position end = s.next(1368, link);
       return link + 20 < end && !s.has(27, link, end) &&
              s.holds(s.text.sub(link + 5, 10), set2(357));
     }},
    // An iframe that loads a page with a number for its query.
    {30286, 39,
     [](const rule_view& s) {
       const position page = s.chain(200, 0, {1054, 938, 28, 719, 730, 1331});
       return page + 8 < s.len && s.text.has_at(page + 6, "i=") &&
              begins_with_closed_number(s.text.from(page + 8));
     }},
    // A hidden iframe that loads a PHP page.
    {30289, 39,
     [](const rule_view& s) {
       return s.chain(200, 0, {776, 75, 1327, 67, 1433, 258, 156, 1057, 730, 719}).found();
     }},
    {[](const rule_view& s, rule_reporter& reporter) {
      report_written_flat_iframes(s, {10006, 38}, reporter);
    }},
    // An eval of String.fromCharCode with a list of codes.
    {208, 10,
     [](const rule_view& s) {
       if (s.loaded.len <= 1000) return false;
       const position call = s.chain(30, 0, {672, 1540});
       const position marker = s.next(1637, call);
       return marker - call <= 499 && text_contains(s.text.slice(marker, call + 1101), "))") &&
              s.has_none(
                  {1209, 1612, 294, 578, 913, 476, 461, 1104, 1045, 690, 1230, 705, 1114, 1042}) &&
              !s.has(143, call, call + 400) && s.loaded[0] != '[';
     }},
    {289, 10,
     [](const rule_view& s) {
       return s.len < 10240 && s.has_any({1372, 1172, 483});
     }},
    {298, 10,
     [](const rule_view& s) {
       return s.state.file_format != FORMAT_PDF && (s.has(711) || s.has_all({497, 6})) &&
              s.within(300, 0, {664, 1651, 276, 1007, 11, 1540, 1184}) &&
              s.has_all({522, 1184, 1540, 664}) &&
              s.has_none({845, 1338, 330, 201, 1162, 1607, 673, 647, 489, 1441});
     }},
    {313, 10,
     [](const rule_view& s) {
       return between(s.size, 9751, 9849) && s.page.has(TAG_SCRIPT) &&
              s.page.has_none({TAG_HTML, TAG_BODY, TAG_APPLET, TAG_HEAD, TAG_TITLE}) &&
              s.has_all({1355, 11, 526, 1184, 670, 522, 1519});
     }},
    {55, 10,
     [](const rule_view& s) {
       return s.in_order({1519, 670, 939,  939, 939, 939,  939,  1519, 670, 1519,
                          670,  939, 939,  939, 939, 1519, 670,  1519, 670, 1519,
                          670,  939, 1519, 670, 939, 670,  1519, 672}) &&
              s.has_none({451, 420, 1427, 1400, 1289, 629});
     }},
    {209, 5,
     [](const rule_view& s) {
       return s.has_any({672, 522}) && s.has_all({1540, 387}) &&
              s.has_none({1045, 767, 665, 207, 255, 1281});
     }},
    {377, 21,
     [](const rule_view& s) {
       return between(s.size, 901, 949) &&
              s.page.has_none({TAG_A, TAG_TABLE, TAG_FRAME, TAG_DIV, TAG_LINK, TAG_IMG}) &&
              s.page.has_all({TAG_HTML, TAG_HEAD, TAG_META, TAG_SCRIPT}) &&
              !s.page.has(TAG_TITLE) && s.has_all({11, 670, 105}) && s.has_none({606, 1697});
     }},
    {468, 23,
     [](const rule_view& s) {
       return between(s.size, 2501, 7499) &&
              s.page.has_none(
                  {TAG_A, TAG_TABLE, TAG_FRAME, TAG_DIV, TAG_LINK, TAG_IMG, TAG_META, TAG_HEAD}) &&
              s.page.has_all({TAG_HTML, TAG_BODY, TAG_SCRIPT}) &&
              s.has_all({541, 1519, 1265, 522, 425, 1141, 591, 524, 1254});
     }},
    {406, 23,
     [](const rule_view& s) {
       return s.has_all({446, 522, 670, 896});
     }},
    {430, 15,
     [](const rule_view& s) {
       if (!(s.len > 2048 && s.size <= 65535)) return false;
       const position end = s.chain(500, 0, {1651, 1296, 1296, 833, 1296});
       return end > 500 && !s.text[end - 1].is(CC_LETTER) && s.has(325) &&
              (s.has(171) || s.chain(100, end - 500, {1255, 1312, 1449}));
     }},
    {432, 15,
     [](const rule_view& s) {
       return s.size <= 2199 && s.has(566) && s.has_any({171, 1234}) && s.has_none({588, 1173, 7});
     }},
    {515, 5,
     [](const rule_view& s) {
       return s.has_all({1416, 644, 582, 1059, 97, 1608, 244, 522});
     }},
    // Three short packed scripts, told by the words that they pack.
    {398, 15,
     [](const rule_view& s) { return s.len <= 9999 && between(s.count(420), 1, 9) && s.has(907); }},
    {399, 10,
     [](const rule_view& s) {
       return s.len <= 9999 && between(s.count(420), 1, 9) && s.hist('|') <= 149 && s.has(448) &&
              !s.has(795);
     }},
    {400, 10,
     [](const rule_view& s) {
       return s.len <= 9999 && between(s.count(420), 1, 9) && s.has(1319) &&
              s.has_any({909, 1393}) && s.has_none({929, 480, 220}) && s.hist('|') <= 199;
     }},
    {203, 8,
     [](const rule_view& s) {
       return s.has(1605) && s.has_none({1338, 371});
     }},
    {236, 8,
     [](const rule_view& s) {
       return s.has_all({679, 554}) && !s.has(785);
     }},
    {237, 8,
     [](const rule_view& s) {
       return s.has_any({1380, 315, 1225, 172});
     }},
    {238, 8, [](const rule_view& s) { return s.has(620); }},
    {63, 8,
     [](const rule_view& s) {
       return s.has_all({1191, 24}) &&
              (s.size <= 100000 || s.count(1569) <= 30 || s.count(544) <= 30);
     }},
    {80, 10,
     [](const rule_view& s) {
       return s.in_order({916, 939, 222, 703});
     }},
    // A leading script that splits a list of codes and writes their characters.
    {83, 10,
     [](const rule_view& s) {
       return script_comes_first(s) && s.within(260, 0, {324, 276, 1185, 11, 1540, 522}) &&
              !s.within(260, 0, {324, 276, 1185, 616, 1075, 11}) &&
              !s.within(260, 0, {324, 1288, 276, 1185, 1075, 11});
     }},
    {84, 10,
     [](const rule_view& s) {
       return s.has_all({395, 672, 572, 703, 939});
     }},
    // A replace that feeds eval and unescape, with no declaration shortly before.
    {87, 10,
     [](const rule_view& s) {
       if (s.count(939) > 9) return false;
       const position call = s.chain(50, 0, {939, 672, 572});
       return call > 300 && s.within(40, 0, {1651, 276, 276}) &&
              s.count(276, call - 300, call) == 0 && !s.within(70, 0, {939, 916, 1506}) &&
              !s.has(799) && !s.has_all({284, 1526, 1705}) && !s.has(73);
     }},
    // A function that writes the characters of numbers, and a loop over a split list.
    {88, 10,
     [](const rule_view& s) {
       return s.within(90, 0, {1651, 522, 1540, 664, 276}) && s.within(60, 0, {276, 324, 1007, 11});
     }},
    {90, 10,
     [](const rule_view& s) {
       return s.within(45, 0, {1651, 572}) && s.within(60, 0, {939, 1674, 703});
     }},
    // A loop that decodes four characters at a time, and an eval.
    {93, 10,
     [](const rule_view& s) {
       return s.within(
           300, 0,
           {276, 276, 1007, 276, 11, 526, 1023, 526, 1023, 526, 1023, 526, 1023, 1540, 672});
     }},
    {94, 10,
     [](const rule_view& s) {
       return s.within(130, 0, {1651, 1007, 11, 1023, 833, 1023, 572, 1674}) &&
              !s.within(20, 0, {1463, 1505}) && !s.has(868) && s.count(952) <= 4 && !s.has(622);
     }},
    {96, 10,
     [](const rule_view& s) {
       return s.within(100, 0, {1651, 522, 1540, 664}) &&
              s.within(70, 0, {276, 324, 276, 1523, 11});
     }},
    {98, 10,
     [](const rule_view& s) {
       return s.within(200, 0, {572, 1023, 1023, 576, 1141, 576, 1674, 1141, 1255, 576, 1674});
     }},
    // The content of an element is unescaped and written.
    {103, 10,
     [](const rule_view& s) {
       return s.within(110, 0, {232, 572, 1094, 1021, 939, 1342});
     }},
    // A substitution of characters whose result is written, and is no mail address.
    {110, 10,
     [](const rule_view& s) {
       return s.within(145, 0, {268, 1023, 1023, 1023, 541, 1023, 522}) && !s.has(1598) &&
              (s.len < 1500 || s.len > 2500 || s.page.has(TAG_NOSCRIPT));
     }},
    // A script that is mostly digits, which a loop turns into characters for eval.
    {111, 10,
     [](const rule_view& s) {
       return s.len / 2 < s.digits && s.within(40, 0, {276, 276, 4}) &&
              s.within(150, 0, {1007, 11, 1540, 672}) &&
              !s.within(150, 0, {1007, 11, 324, 1540, 672}) &&
              s.has_none({367, 964, 667, 1463, 1196, 1431, 1490, 576, 1580, 1672, 1645});
     }},
    {107, 15,
     [](const rule_view& s) {
       return s.within(300, 0, {939, 1342, 1651, 1540, 105, 324, 939, 1342, 276, 939, 1342});
     }},
    {435, 15,
     [](const rule_view& s) {
       return between(s.size, 8001, 8499) &&
              s.page.has_none({TAG_HTML, TAG_A, TAG_IMG, TAG_TABLE}) &&
              s.has_all({916, 11, 105, 1519, 670, 939, 1651});
     }},
    {407, 15,
     [](const rule_view& s) {
       return s.has_all({1682, 522}) &&
              s.has_none({1142, 771, 1551, 878, 1712, 394, 1631, 914, 1561});
     }},
    {12, 5,
     [](const rule_view& s) {
       return s.has_all({397, 916, 939});
     }},
    {439, 15,
     [](const rule_view& s) {
       return s.has_all({1349, 1094, 1021, 939, 670, 105, 324, 11}) && s.size <= 1009;
     }},
    {497, 5,
     [](const rule_view& s) {
       return s.has_all({1649, 672, 1007, 11}) && !s.has(1173);
     }},
    {440, 15,
     [](const rule_view& s) {
       return s.has(233) && s.has_none({680, 1510}) && s.count(902) <= 199 && !s.has(835);
     }},
    // A packed script that is full of backslashes.
    {23, 15,
     [](const rule_view& s) {
       return s.size <= 19999 && s.has(420) && 70 * s.hist('e') < s.hist('\\') &&
              s.has_none({821, 1627});
     }},
    // An ActiveX control that is created as an element with a class id.
    {409, 10,
     [](const rule_view& s) {
       return s.has_all({1707, 1393, 260, 1513}) && s.chain(300, 0, {1513, 260, 1707, 909}) &&
              s.has_none({37,  475, 876,  1421, 969, 64,  354, 1505, 131, 1599,
                          964, 932, 1476, 1463, 646, 825, 986, 433,  972, 1336}) &&
              s.has(1147);
     }},
    // A script that creates a file in a special folder and starts a program.
    {411, 10,
     [](const rule_view& s) {
       return s.has_all({1180, 1393, 572, 1229, 764}) && s.has_none({891, 92, 969, 608, 135}) &&
              (s.has_any({586, 1004}) || s.chain(100, 0, {1350, 130}));
     }},
    {442, 15,
     [](const rule_view& s) {
       return s.has(718) && s.has_any({282, 1214, 11}) && s.has_none({1173, 827}) &&
              s.count(1266) <= 100;
     }},
    {412, 10, [](const rule_view& s) { return s.has(1405); }},
    {503, 5, [](const rule_view& s) { return s.has(595); }},
    {480, 20,
     [](const rule_view& s) {
       return s.page.node_count() > 2 && s.has_all({717, 270}) && s.has_none({466, 1111}) &&
              s.has_any({1068, 867}) &&
              s.has_none({329,  571,  910, 401,  1709, 435,  955,  9,   427,  1066, 874,
                          25,   1145, 732, 1221, 139,  1660, 859,  727, 1463, 628,  600,
                          1499, 58,   969, 85,   512,  1427, 1610, 166, 953,  231,  355}) &&
              s.count(1635) <= 4 && s.count(865) <= 4 &&
              s.has_none({1586, 1413, 811, 1703, 924, 568, 648});
     }},
    {463, 12,
     [](const rule_view& s) {
       return s.has_any({137, 1261, 1475, 858, 1624}) && s.has_none({1314, 993, 1240, 1447}) &&
              (s.chain(25, 0, {486, 990}) || s.chain(200, 0, {601, 990}));
     }},
    {476, 7,
     [](const rule_view& s) {
       if (s.len > 65535) return false;
       const position marker = s.first(346);
       return marker > 20 && !s.has(827) && s.has(572, marker - 20, marker + 1024);
     }},
    {472, 9,
     [](const rule_view& s) {
       return s.has_any({737, 398}) && !s.has(1566);
     }},
    {447, 12, [](const rule_view& s) { return s.has(1302); }},
    {133, 11, [](const rule_view& s) { return s.has(979) && !s.has(827); }},
    {418, 10, [](const rule_view& s) { return s.has(165); }},
    {481, 11, [](const rule_view& s) { return s.has(723); }},
    {455, 15, [](const rule_view& s) { return s.has(76) && !s.has(210); }},
    {478, 11,
     [](const rule_view& s) {
       return s.has_all({1521, 576, 1141, 717});
     }},
    // A tiny script that writes an iframe into a div that is not displayed.
    {130, 37,
     [](const rule_view& s) {
       return s.loaded.len < 500 && s.has(1462) &&
              (s.within(150, 0, {522, 1125, 67, 1431, 1268, 522, 1054, 312}) ||
               s.within(150, 0, {522, 1125, 67, 1431, 1268, 522, 1054, 902}));
     }},
};

constexpr rule_block LATE_BLOCKS[] = {
    {458, 15,
     [](const rule_view& s) {
       if (!(between(s.size, 19000, 21000) && s.hist(';') <= 99 && s.hist('=') < 100)) return false;
       const position write = s.chain(50, 0, {234, 846, 1238, 45});
       if (!(write < 2048)) return false;
       const i64 functions = s.count(1651, 0, write);
       const i64 lookups = s.count(268, 0, write);
       return functions < 5 && s.count(637, 0, write) < functions && lookups <= 4 &&
              s.count(1508, 0, write) == lookups && s.count(1706) == 1;
     }},
    {465, 10,
     [](const rule_view& s) {
       return between(s.size, 1201, 5699) && s.page.has_none({TAG_HTML, TAG_A, TAG_BODY}) &&
              s.has_all({761, 939, 1007, 11, 105, 670, 522});
     }},
    {467, 11,
     [](const rule_view& s) {
       return s.chain(60, 0, {241, 208}) && !s.has(257) && s.count(1266) <= 100;
     }},
    {467, 11,
     [](const rule_view& s) {
       return s.chain(60, s.first(241), {208, 4, 4}) && !s.has(257);
     }},
    {122, 5,
     [](const rule_view& s) {
       return s.has_any({672, 888}) && s.has_any({1270, 80, 819, 1038, 1638, 933, 689, 112, 265}) &&
              s.has_none({1091, 85, 365, 1040, 600}) && s.size <= 999999 &&
              s.has_none({203, 755, 528, 1081});
     }},
    // An object of a certain class, in a short script or in the page.
    {459, 6,
     [](const rule_view& s) {
       return s.has_all({1641, 779}) && s.has_none({414, 1039}) &&
              (s.script_has_all(200, 300, {388, 1707, 1015}) || has_object_of_class(s, 1015));
     }},
    // A decoder for an array that is kept in the value of an element.
    {10017, 38,
     [](const rule_view& s) {
       if (!s.in_order({1651, 522, 579, 672, 1094, 670})) return false;
       const text_span script = script_naming_array_holder(s);
       return s.holds_all(script, {1454, 670}) &&
              s.holds_any(script, {111, 1456, 93, 1257, 393, 364});
     }},
    // A long hexadecimal text in the load handler of the body.
    {10039, 16,
     [](const rule_view& s) {
       return s.size > 1000 && s.page.has(TAG_BODY) &&
              s.has_all({276, 672, 1651, 576, 1141, 1255, 1075, 1254, 748, 449}) &&
              has_lower_hex_run(s.page.first(TAG_BODY).value(ATTR_ONLOAD), 3001);
     }},
    // A decoder for an array that is kept in the value of the first input.
    {10049, 16,
     [](const rule_view& s) {
       return s.page.node_count() <= 9 && s.page.first(TAG_INPUT).has(ATTR_VALUE) &&
              s.chain(300, 0, {1651, 522, 579, 672, 1094, 1540}) &&
              s.holds(s.page.first(TAG_INPUT).value(ATTR_VALUE), 1075);
     }},
    // A long first variable, its decoder, and a hexadecimal text that is very long or ends the
    // script.
    {10063, 5,
     [](const rule_view& s) {
       const position data = s.first(276);
       const position decoder = s.next(276, data + 1);
       return decoder - data > 10000 && s.follow(decoder, {4, 11, 670, 606, 590, 11, 672, 1367}) &&
              (has_lower_hex_run(s.text.last(1001), 1001) || has_lower_hex_run(s.text, 10001));
     }},
    {10108, 5,
     [](const rule_view& s) {
       if (!between(s.size, 2001, 9999)) return false;
       const i64 uses = s.count(790);
       return ((s.size <= 2999 && uses > 7) || (s.size <= 5999 && uses > 12) || uses > 20) &&
              s.has_all({171, 1275, 983, 804, 1640});
     }},
    {10273, 16,
     [](const rule_view& s) {
       return s.has_all({672, 664, 763, 939}) &&
              s.has(324, s.chain(3000, 0, {572, 1075, 194, 1238, 1360, 660, 1404, 453}), TO_END);
     }},
    {10274, 16,
     [](const rule_view& s) {
       return s.has_all({672, 664, 763, 939}) &&
              s.has(324, s.chain(3000, 0, {572, 1075, 1672, 1238, 1360, 660, 1404, 453}), TO_END);
     }},
    {10275, 16,
     [](const rule_view& s) {
       return s.has(4) && s.has_any({572, 660}) && s.has_all({1672, 901}) &&
              s.chain(500, 0, {1513, 1360, 1404, 453, 672, 1360});
     }},
    {10280, 16,
     [](const rule_view& s) {
       const position end =
           s.chain(400, 1000, {1651, 616, 1075, 92, 446, 178, 1367, 606, 606, 576, 947});
       return s.has_all({306, 1238}, end, TO_END) && s.chain(400, end, {664, 576, 92});
     }},
    {10289, 16,
     [](const rule_view& s) {
       return s.chain(60, 0, {1105, 1351}) &&
              s.chain(400, 0, {1094, 572, 1523, 1013, 606, 1513, 1374, 1524});
     }},
    {10290, 16,
     [](const rule_view& s) {
       const position pattern = s.chain(3000, 0, {672, 616, 939, 616, 939, 1193});
       return s.chain(400, s.next(324, pattern), {1094, 572, 1523, 1013, 606, 1513, 1374, 1194})
           .found();
     }},
    {10291, 16,
     [](const rule_view& s) {
       return s.loaded.len <= 499 && s.len < 250 && s.page.script_count() < 3 &&
              s.holds(s.loaded, 1351) && !(s.first(1524) == 0);
     }},
    // A lone script that names fromCharCode and eval at its start and splits a list at its end.
    {30190, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 2001, 4999) && s.page.script_count() == 1 &&
              s.has_all({1238, 763, 616, 672}, 0, 300) && s.has_all({11, 283}, s.len - 70, TO_END);
     }},
    // A script that evaluates an unescaped function and was appended to a finished page.
    {30071, 17,
     [](const rule_view& s) {
       if (!(s.size <= 399999 && s.len > 1000 && s.len < 10000)) return false;
       const position function = s.chain(100, 0, {1674, 572, 1651, 1651});
       return s.chain(150, function + 1, {1674, 90, 616, 90}) && has_script_after_page_end(s);
     }},
    {30265, 17,
     [](const rule_view& s) {
       return between(s.len, 401, 6999) && s.has_all({420, 96, 225}) &&
              s.chain(200, 0, {101, 1215});
     }},
    {30269, 17,
     [](const rule_view& s) {
       return between(s.len, 501, 1999) && s.chain(30, 0, {522, 215}) &&
              s.chain(50, 0, {1094, 215, 1556}) && s.chain(10, 0, {939, 1442});
     }},
    {30270, 17,
     [](const rule_view& s) {
       return between(s.len, 801, 1199) && s.count(90) > 5 && s.count(276) > 15 && s.has(426);
     }},
    {30271, 17,
     [](const rule_view& s) {
       return between(s.len, 20001, 23999) && s.count(276) > 40 && s.has(892) &&
              s.chain(300, 0, {553, 741});
     }},
    {30275, 17,
     [](const rule_view& s) {
       return s.chain(300, 0, {159, 631, 810, 531}) && s.chain(100, 0, {1540, 1678}) &&
              (s.chain(100, 0, {268, 1223, 672}) || s.chain(50, 0, {1184, 1210}));
     }},
    {30276, 17,
     [](const rule_view& s) {
       const i64 tail = start_of_tail(s, 1000);
       return s.has_any({1591, 1383}) &&
              (appends_pixel_iframe(s, tail) || appends_placed_iframe(s, tail));
     }},
    {30277, 17, [](const rule_view& s) { return has_late_catch(s, 300, 108, 4); }},
    {30278, 17, [](const rule_view& s) { return has_late_catch(s, 300, 216, 4); }},
    {30302, 17, [](const rule_view& s) { return has_late_catch(s, 100, 216, 1223); }},
    {30279, 17, [](const rule_view& s) { return has_late_catch(s, 300, 253, 4); }},
    {30283, 17,
     [](const rule_view& s) {
       return s.size <= 39999 && s.chain(30, 0, {695, 1543});
     }},
    {30285, 17,
     [](const rule_view& s) {
       return s.count(1053) > 2 && s.chain(50, 0, {1007, 206, 547}) &&
              s.chain(30, 0, {103, 1696, 1484});
     }},
    {judge_list_after_catch},
    {30296, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has_all({763, 108}) && s.count(380) > 2)) return false;
       const position handler = s.chain(100, 0, {1285, 1166, 155, 1141, 108});
       return s.chain(60, handler, {1032, 745}).found();
     }},
    {30298, 17,
     [](const rule_view& s) {
       if (!s.has_all({875, 763})) return false;
       const position handler = s.chain(60, 0, {1285, 1141, 108});
       return s.has(4, handler, TO_END) && s.chain(70, handler, {1588, 1159});
     }},
    {30299, 17,
     [](const rule_view& s) {
       const position handler = s.chain(100, 0, {576, 1141, 281});
       return s.has(943, handler, TO_END) && s.chain(50, handler, {1266, 268, 672}) &&
              s.chain(100, handler, {1032, 616, 763}) && s.chain(50, handler, {576, 59, 1141});
     }},
    {30300, 17,
     [](const rule_view& s) {
       if (s.len <= 500) return false;
       const position handler = s.chain(60, 0, {1285, 1141, 218});
       const position end = s.next(875, handler);
       return s.has(283, handler, end) && s.chain(100, handler, {1588, 196, 1032}) &&
              ((s.len <= 999 && s.hist(',') > 100) ||
               (s.len > 1000 && (end - handler) / 4 < s.hist(',')));
     }},
    {30301, 17,
     [](const rule_view& s) {
       if (!(s.len > 1500 && s.hist(',') > 400 && s.has_all({875, 763}))) return false;
       const position handler = s.chain(60, 0, {1285, 1141, 134});
       return s.chain(100, handler, {1588, 196, 1032}).found();
     }},
    {30304, 17,
     [](const rule_view& s) {
       if (!(s.len > 1000 && s.hist('!') > 400 && s.has(1124))) return false;
       const position start = s.chain(100, 0, {672, 1141, 1285, 1199});
       const position end = s.first(1124);
       return start < end && s.has_all({11, 1540, 324}, start, end);
     }},
    {30305, 17,
     [](const rule_view& s) {
       if (s.len <= 300) return false;
       const position handler = s.chain(60, 0, {1285, 1141, 108});
       const position end = s.next(875, handler);
       return s.has(763, 0, end) && s.chain(70, handler, {1588, 1159}) && end - handler <= 1999;
     }},
    // An iframe of one pixel each way that is created and appended to an element.
    {30306, 17,
     [](const rule_view& s) {
       const position source = s.chain(100, 0, {1513, 776, 927, 481});
       const position append = s.chain(100, source, {1094, 1215});
       return source < append && append - source < 1000 &&
              s.chain(1000, source, {156, 1057, 1591}) && s.count(1591, source, append) > 1;
     }},
    // An eval of decoded base64, and data that repeats itself.
    {30307, 17,
     [](const rule_view& s) {
       return between(s.len, 7001, 29999) && s.has(1589) && s.count(672) < 5 &&
              s.count(1589) <= 9 && s.count(1651) <= 49 &&
              has_repeating_stretches(s.text, s.chain(50, 0, {1674, 1672, 901}));
     }},
    {30308, 17,
     [](const rule_view& s) {
       if (!(s.len <= 999 && s.count(95) > 1 && s.count(1174) > 2)) return false;
       const position write = s.chain(50, 0, {1174, 522});
       const position content = s.chain(50, 0, {116, 95, 1556});
       return s.has(1054, write, content) && s.chain(50, write, {67, 156, 1057});
     }},
    // A style and an iframe with a link, written in the first quarter of the object.
    {30309, 17,
     [](const rule_view& s) {
       const position style = s.chain(50, 0, {522, 67});
       const position frame = s.chain(50, style, {841, 776});
       return frame - style <= 499 && frame < s.size / 4 && s.has_all({1054, 481}, style, frame);
     }},
    {30311, 17,
     [](const rule_view& s) {
       if (!(between(s.len, 1501, 39999) && s.has(194))) return false;
       const position start = s.chain(100, 0, {572, 1007, 518, 572});
       const position decode = s.chain(100, start, {1215, 553, 1556, 194});
       if (!(s.count(572, start, decode) > 3 && s.count(553, start, decode) > 5 &&
             s.count(1215, start, decode) > 5)) {
         return false;
       }
       const position editable = s.chain(100, start, {1285, 641, 1074});
       return s.chain(100, editable, {1386, 605, 1556}) && s.chain(100, decode, {194, 116, 786, 5});
     }},
    {30312, 17,
     [](const rule_view& s) {
       if (!(s.len < 1000 && s.has(194))) return false;
       const position decode = s.chain(100, 0, {1215, 553, 1556, 194});
       const position editable = s.chain(100, 0, {1285, 641, 1074});
       return s.count(553, 0, decode) > 2 && s.count(1215, 0, decode) > 2 &&
              s.chain(100, editable, {1386, 605, 1556});
     }},
    // A cookie test, and then a written iframe that is placed absolutely.
    {30315, 17,
     [](const rule_view& s) {
       if (s.size <= 1500) return false;
       const position frame = s.chain(100, 0, {1138, 1289, 522, 1054});
       const position end = s.chain(50, frame, {1046, 1368});
       if (!(end <= 1499 && frame < end && s.count(503, frame, end) == 2)) return false;
       const position left = s.chain(end - frame, frame, {524, 503});
       return s.chain(end - frame, frame, {1054, 156, 1057}) &&
              s.chain(end - left, left, {363, 481, 250, 1046});
     }},
    // This block and the next eight look for a dense list between two keyword chains.
    {30318, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has(108))) return false;
       const position start = s.chain(100, 0, {1238, 1592, 108});
       const position end = s.chain(80, start, {763, 664, 1248});
       const i64 separators = s.hist("\",");
       return start < end && s.has_all({159, 1248}, start, end) && separators > 400 &&
              (end - start) / 3 < separators;
     }},
    {30319, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has_all({108, 763}))) return false;
       const position start = s.chain(100, 0, {1285, 1141, 108, 155});
       const position end = s.chain(60, start, {1032, 593});
       return start < end && s.count(155, 0, end) > 1 && s.hist(',') > 100 &&
              (end - start) / 6 < s.hist(',');
     }},
    {30320, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has(108))) return false;
       const position start = s.chain(100, 0, {763, 593});
       const position end = s.chain(100, start, {939, 108, 1141, 380});
       return start < end && s.hist('!') > 300 && (end - start) / 4 < s.hist('!');
     }},
    {30321, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has(1639))) return false;
       const position start = s.chain(150, 0, {836, 670, 1238, 1639});
       const position end = s.chain(100, start, {1588, 196});
       return start < end && (end - start) / 4 < s.hist(',');
     }},
    {30322, 17,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.has(1639))) return false;
       const position start = s.chain(150, 0, {283, 670, 1238, 1639});
       const position end = s.chain(100, start, {1216, 196});
       return start < end && (end - start) / 4 < s.hist(',');
     }},
    {30323, 17,
     [](const rule_view& s) {
       if (!(s.len > 1500 && s.has(1124))) return false;
       const position start = s.chain(100, 0, {672, 1238, 1337});
       const position end = s.chain(150, start, {283, 763, 1124});
       return start < end && (end - start) / 4 < s.hist("!_");
     }},
    {30324, 17,
     [](const rule_view& s) {
       if (!(between(s.len, 1501, 3999) && s.has(33))) return false;
       const position start = s.chain(50, 0, {1141, 33, 672});
       const position end = s.chain(150, start, {616, 670, 196, 1096});
       return start < end && (end - start) / 4 < s.hist(',');
     }},
    {30327, 17, [](const rule_view& s) { return applies_decoder_to_list(s, 753); }},
    {30329, 17, [](const rule_view& s) { return applies_decoder_to_list(s, 1028); }},
    // A script that is mostly an array of numbers, with or without a function that concatenates.
    {[](const rule_view& s) -> verdict {
      if (!(s.len > 10000 && s.has(14) && s.chain(60, 0, {1285, 668, 1141, 672, 4}) < s.first(14) &&
            s.len / 6 < s.hist(',') && s.len / 3 < s.hist(",0"))) {
        return NO_MATCH;
      }
      return {s.chain(100, 0, {1651, 1562, 763, 1013}) ? 30335u : 30336u, 28};
    }},
    // Many digits, and then a program and a script are written to a special folder.
    {30340, 28,
     [](const rule_view& s) {
       if (s.len <= 20000) return false;
       const position start = s.first(1284);
       const position end = s.next(302, start);
       if (!(start + 20000 < end && s.digits > 20000)) return false;
       const position folder = s.chain(50, end, {1393, 288, 764});
       const position program = s.chain(40, folder, {1180, 442, 171, 1550});
       const position script = s.chain(40, program, {1180, 442, 41, 1550});
       return s.chain(30, script, {357, 442, 41}).found();
     }},
    {30342, 28,
     [](const rule_view& s) {
       if (!between(s.size, 5001, 5999)) return false;
       const position start = s.first(1164).or_else(s.first(403));
       const position link = s.chain(15, start, {778, 1327, 956});
       return s.count(850, start, TO_END) > 3 && link < start + 30 &&
              s.chain(70, link, {522, 850, 1312});
     }},
    // A small page whose script decodes an array of escapes for eval.
    {[](const rule_view& s) {
      if (!(between(s.len, 301, 699) && s.page.node_count() < 20)) return NO_MATCH;
      const position array = s.chain(50, 0, {1651, 4});
      const position loop = s.chain(70, array, {1007, 11, 590});
      const bool decodes = (loop - array) / 4 < s.hist("\\x") && s.chain(70, array, {1540, 672});
      return decodes ? judge_closing_paragraph(s) : NO_MATCH;
    }},
    {judge_iframe_off_screen},
    // An iframe that is placed absolutely and, after a look at the user agent, appended.
    {30349, 28,
     [](const rule_view& s) {
       if (!s.has_all({539, 1665})) return false;
       const position frame = s.chain(40, 0, {1513, 776});
       const position append = s.chain(40, frame, {116, 1665, 1215});
       const position placed = s.chain(25, frame, {67, 156, 1057});
       return frame + 300 < append && s.chain(35, placed, {244, 1608, 268, 539}) < append;
     }},
    {30350, 28,
     [](const rule_view& s) {
       if (!s.has_all({1535, 627})) return false;
       const position list = s.chain(100, 0, {1513, 1215, 1535});
       return list > 50 && text_contains(s.text.sub(list - 15, 15), "-012/5") &&
              s.has_all({92, 306, 672, 763}, list, end_of_list_decoder(s, list));
     }},
    {30351, 28,
     [](const rule_view& s) {
       if (!(s.len > 1500 && s.has_all({1445, 341, 830}))) return false;
       const position start = s.chain(20, 0, {1445, 817});
       const position eval = s.chain(60, start, {1007, 11, 763, 1674});
       if (!eval) return start + 1500 < s.len && s.has_all({460, 92}, start, start + 300);
       return start + 2000 < eval && (eval - start) / 2 < s.hist(".v") + s.digits &&
              s.has_all({460, 92, 283}, start, eval);
     }},
};

}  // namespace

status ruleset_general_file1(scan_state& state, detection_list& list) {
  return ruleset_run_tables({EARLY_BLOCKS, LATE_BLOCKS}, state, list);
}
