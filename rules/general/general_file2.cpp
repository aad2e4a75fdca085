// The second file of general rules: keyword chains and their distances, the shapes of exploit
// pages, and scripts that piece their strings together.

#include "rules/general/general_file2_pages.h"
#include "rules/general/general_file2_walks.h"
#include "rules/general/general_files.h"
#include "rules/quoted_strings.h"
#include "rules/runner.h"
#include "text/calls.h"
#include "text/scanners.h"

namespace {

// The first occurrence of the literal that lies wholly within first..last of the scan text.
position find_within(const rule_view& s, text_span literal, position first, position last) {
  // Cutting the text after byte `last` makes that the last byte the literal may occupy, not the
  // last byte it may start at. For a three-byte literal and the range width + 5 to width + 9, the
  // possible starts are width + 5, width + 6 and width + 7.
  return text_find(s.text.first(last + 1), literal, first);
}

// A short iframe that the script writes, judged by how it is hidden.
verdict judge_written_iframe(const rule_view& s) {
  // A cheap rejection. The chain below needs both of these ids as well, so nothing that it would
  // accept is lost here.
  if (!s.has_all({1478, 1054})) return NO_MATCH;
  const position tag = s.chain(70, 0, {522, 1054, 1478});
  const position end = s.next(1368, tag);
  // The upper limit keeps the frame short, and tag > 30 keeps the start computed below above zero.
  if (!(end < tag + 150 && tag > 30)) return NO_MATCH;

  // The window reaches 30 bytes back to take in what stands just ahead of the tag. With end at
  // most tag + 149 it spans no more than 179 bytes.
  const position start = tag - 30;
  // The tests run from here down and the first that holds gives the verdict, so a frame that
  // satisfies several of them is reported under the earliest. Reordering them changes which number
  // is reported.
  if (s.has_all({262, 967}, start, end)) return {30359, 28};
  if (s.has_all({1590, 1431, 1268, 1433, 258}, start, end)) return {30360, 28};
  if (s.has_all({1520, 967}, start, end)) return {30361, 28};
  const position width = s.next(730, start);
  // The search for the height starts at the width, so this test expects the two in that order.
  // Rule 30367 looks for both from the frame and accepts either order.
  const position height = s.next(719, width);
  // Both windows are five bytes wide, which leaves room for the quoted zero and up to two bytes
  // around it. The check on end comes last and keeps the height inside the same frame; the width
  // lies before it.
  if (find_within(s, "\"0\"", width + 5, width + 9) &&
      find_within(s, "\"0\"", height + 5, height + 9) && height < end) {
    return {30365, 28};
  }
  const position left = s.next(524, start);
  if (s.has_all({1433, 258, 156, 1057}, start, end) &&
      find_within(s, "aa29b51", start + 5, start + 54) &&
      find_within(s, "-1", left + 4, left + 8)) {
    return {30382, 28};
  }
  return NO_MATCH;
}

// Whether the digit 1, 2, 3 and 4 follows one name after another, and then 3 and 4 again, each
// after a String.fromCharCode: the variables of a base64 decoder.
bool has_numbered_decoder_names(const rule_view& s, position from, position end) {
  // Left empty so that the first pass searches from `from` itself. Later passes step three bytes
  // past the name just found, or they would find the same one again.
  position name;
  for (const char digit : {'1', '2', '3', '4'}) {
    name = s.next(988, name ? name + 3 : from);
    // The digit must stand exactly three bytes after the match, and the first wrong digit ends the
    // test with no second try. Names that end in 1, 2, 3, 4 pass this loop, while 1, 3 fails on
    // the second pass.
    if (s.text[name + 3] != digit) return false;
  }
  for (const char digit : {'3', '4'}) {
    // The search first moves on to the next 1540 and then to the name after it, so names in
    // between are passed over. That move also makes the + 3 step of the first loop needless here.
    name = s.next(988, s.next(1540, name));
    if (s.text[name + 3] != digit) return false;
  }
  // Comparing the last name is enough, because each search moves forward and the earlier names
  // therefore lie before it.
  return name < end;
}

// Whether one of the next two catch clauses assigns a single byte that fills the text after it.
bool has_catch_naming_frequent_byte(const rule_view& s, position after) {
  position clause = after;
  for (int tries = 0; tries < 2; ++tries) {
    // Starting one byte further on keeps the second pass from finding the same clause again. It
    // also means that a clause right at `after` is not considered.
    clause = s.next(1141, clause + 1);
    const position assignment = find_within(s, "a2=\"", clause + 6, clause + 15);
    // With the literal at p, its four bytes are p to p + 3, the assigned byte is p + 4, and a
    // quote at p + 5 proves that the string holds one byte only. The length test comes first
    // because the assignment ends within 20 bytes of the clause.
    if (clause + 20 < s.len && s.text[assignment + 5] == '"') {
      const position distance = s.next(731, clause) - clause;
      // The first clause of the right form settles the answer, even when the count fails. For a
      // distance of 2000 the byte must occur more than 500 times. The count takes no range, so it
      // isn't tied to the stretch being measured.
      return s.hist(s.text[assignment + 4].value()) > distance / 4 && distance > 1000;
    }
  }
  return false;
}

// Where the short opening of a script that is mostly digits splits and joins a string.
position find_early_split_and_join(const rule_view& s) {
  // The cheap tests on size and digits come before the chains. A script of 10000 bytes needs more
  // than 2500 digits to get further.
  if (!(between(s.len, 8193, 153599) && s.len / 4 < s.digits && s.first(1196) < 50)) {
    return NOT_FOUND;
  }
  // The inner chain supplies the starting point of the outer one, which lets the two parts use
  // different gaps, 30 and 40.
  const position replace = s.chain(40, s.chain(30, 0, {506, 1358}), {342, 98, 939, 506});
  const position join = s.chain(35, s.next(770, replace), {283, 506, 846});
  // The position returned is that of the join, from which one of the 20094 rules measures the
  // data. The other uses the result only as a yes or no.
  return replace < 200 && join < 400 ? join : NOT_FOUND;
}

// An entry either pairs a fixed verdict with a predicate, or leaves the verdict out and has its
// function return one or report through the reporter. The second form serves rules that choose
// between several numbers or hand the reporting to a helper.
constexpr rule_block EARLY_BLOCKS[] = {
    {30351, 28,
     [](const rule_view& s) {
       if (!(s.len > 1500 && s.has_all({1445, 341, 830}))) return false;
       const position opening = s.chain(20, 0, {1445, 817});
       // This make needs the chain to the evaluation to be absent, while the next entry measures
       // up to that same chain. The two share a number but describe different scripts, so a change
       // to the chain has to be made in both.
       return opening && !s.chain(60, opening, {1007, 11, 763, 1674}) && opening + 1500 < s.len &&
              s.has_all({460, 92}, opening, opening + 300);
     }},
    {30351, 28,
     [](const rule_view& s) {
       if (!(s.len > 1500 && s.has_all({1445, 341, 830}))) return false;
       const position opening = s.chain(20, 0, {1445, 817});
       const position eval = s.chain(60, opening, {1007, 11, 763, 1674});
       // The stretch must be mostly data: for 3000 bytes between opening and evaluation, the dots,
       // letters v and digits together must exceed 1500.
       return eval > opening + 2000 && (eval - opening) / 2 < s.hist(".v") + s.digits &&
              s.has_all({460, 92, 283}, opening, eval);
     }},
    // A written iframe that is placed left of the screen.
    {30357, 28,
     [](const rule_view& s) {
       if (!s.has_any({20, 1120, 1487})) return false;
       // The three chains differ only in their last id and are tried in this order, the first one
       // found being used. The test above makes sure that at least one of those last ids occurs at
       // all.
       const position mark = s.chain(150, 0, {522, 776, 20})
                                 .or_else(s.chain(150, 0, {522, 776, 1120}))
                                 .or_else(s.chain(150, 0, {522, 776, 1487}));
       const position end = s.next(1368, mark);
       // The search goes back 150 bytes and looks for the first two ids alone, which gives the
       // frame a position of its own, separate from the mark. That position is the start for the
       // offsets below.
       const position frame = s.chain_n(30, mark - 150, {522, 776});
       const position left = s.next(524, frame);
       const position minus = find_within(s, ":-", left + 4, left + 8);
       // The two-byte literal starts no later than left + 7, so the window for the unit ends no
       // later than left + 18. The test of left + 20 against the length keeps that window inside
       // the text.
       return end < mark + 200 && s.has_any({1057, 351}, frame, end) && left + 20 < s.len &&
              find_within(s, "px", minus + 2, minus + 11);
     }},
    {judge_written_iframe},
    {30362, 28,
     [](const rule_view& s) {
       if (!s.has_all({1550, 1238, 606})) return false;
       const position data = s.next(304, s.chain(90, 0, {1651, 664}));
       const position write = s.next(1550, data);
       // Between 1001 and 1999 bytes of data are accepted. The density test below relies on this,
       // as it takes 300 from the same distance.
       if (!(write < data + 2000 && write > data + 1000)) return false;
       const position digits = find_within(s, "969612", data + 10, data + 39);
       // Up to about 300 bytes of the stretch may be something other than quotes, plus signs and
       // digits: a distance of 1500 needs more than 1200 of those. The second literal is sought
       // from digits + 6, just past the six bytes of the first.
       return write - data - 300 < s.hist("+'") + s.digits &&
              find_within(s, "b646f6", digits + 6, digits + 35);
     }},
    {30364, 28,
     [](const rule_view& s) {
       // The lower bound keeps s.len - 100 at one or more, so the search below can start 100 bytes
       // before the end. Only that tail is examined.
       if (!between(s.len, 101, 9999)) return false;
       const position width = s.chain(100, s.len - 100, {1054, 794, 730});
       return width && find_within(s, "=100", width + 5, width + 9);
     }},
    // A written iframe of one pixel.
    {30367, 28,
     [](const rule_view& s) {
       if (!(s.len > 3000 && s.has_all({917, 434}))) return false;
       const position frame = s.chain(100, 0, {917, 434, 522, 1054});
       const position end = s.next(1368, frame);
       // Width and height are both sought from the frame, so their order doesn't matter here.
       const position width = s.next(730, frame);
       const position height = s.next(719, frame);
       return end < frame + 300 && s.has_all({938, 28}, frame, end) && width + 20 < s.len &&
              find_within(s, "1px", width + 5, width + 14) && height + 15 < s.len &&
              find_within(s, "1px", height + 5, height + 14);
     }},
    {30369, 28,
     [](const rule_view& s) {
       if (!(s.len > 1000 && s.count(276) > 40)) return false;
       const position opening = s.chain(50, 0, {1193, 276, 572});
       const position end = s.next(1280, opening);
       return s.has(1327, opening, opening + 100) && opening + 1000 < end && end < opening + 2000 &&
              s.count(572, opening, end) == 2 && s.count(276, opening, end) > 30 &&
              s.has_all({152, 4, 1513}, opening, end) &&
              s.chain(40, opening, {616, s.count(606, opening, end) < 4 ? 1558 : 606, 1651});
     }},
    {30371, 28,
     [](const rule_view& s) {
       // The counts over the whole text are a quick filter. The real conditions are the counts
       // between code and end below, which need the three marks to be found first.
       if (!(s.len > 6000 && s.count(276) > 80 && s.count(1651) > 10 && s.has(1356))) return false;
       const position opening = s.chain(50, 0, {1651, 26, 1356});
       const position code = s.chain(50, opening, {103, 1651});
       const position end = s.chain(100, code, {103, 635, 939, 234, 276});
       // Two stretches are judged in turn. The first, from opening to code, must be long and dense
       // in digits: 4000 bytes need more than 2000. The second, from code to end, must be long and
       // full of the listed ids.
       return code > opening + 2000 && (code - opening) / 2 < s.digits && end > code + 3000 &&
              s.count(276, code, end) > 70 && s.count(1356, code, end) > 25 &&
              s.count(939, code, end) > 10;
     }},
    // A page that fetches a control and keeps its bulk in a hidden div, in a tag, or in numbers.
    {30372, 28,
     [](const rule_view& s) {
       // The script itself is short and the weight lies in the markup. This rule and the next two
       // split the cases by the first div: here it has a style, in 30373 it has none but carries
       // an id, and in 30374 the page has no div at all, so at most one of the three can match.
       if (!(s.len < 500 && fetches_control(s))) return false;
       const page_node div = s.page.first(TAG_DIV);
       return div.has(ATTR_STYLE) && s.page.is_hidden(div) &&
              div.next_same().offset() - div.end() > 50000;
     }},
    {30373, 28,
     [](const rule_view& s) {
       if (!(s.len < 500 && fetches_control(s))) return false;
       const page_node div = s.page.first(TAG_DIV);
       return div.is_start() && !div.has(ATTR_STYLE) && s.has(621) && div.has(ATTR_ID) &&
              div.length() > 50000;
     }},
    {30374, 28,
     [](const rule_view& s) {
       return s.len < 500 && fetches_control(s) && !s.page.has(TAG_DIV) &&
              has_long_span_tag(s, 6, 50000);
     }},
    {30375, 28,
     [](const rule_view& s) {
       // The shift by one is a halving: a text of 60000 bytes needs more than 30000 digits. The
       // two large makes, this one and 30376, are told apart from the three before them by their
       // length.
       return s.len > 50000 && fetches_control(s) && s.count(1233) > 1 && s.has(672) &&
              s.chain(60, 0, {1651, 1233, 1013, 763}) && s.len >> 1 < s.digits;
     }},
    {30376, 28,
     [](const rule_view& s) {
       if (!(s.len > 50000 && fetches_control(s))) return false;
       const position apply = s.chain(30, 0, {1540, 94});
       // Besides the digits filling more than half the text, the call has to stand past the
       // middle, so the data comes first and the code that uses it after.
       return s.chain(30, apply, {1032, 672}) && s.len >> 1 < apply && s.len >> 1 < s.digits;
     }},
    {30377, 28,
     [](const rule_view& s) {
       if (!(s.size > 80000 && s.len > 80000 && s.count(440) > 1)) return false;
       const position opening = s.chain(150, 0, {1651, 1013, 1032, 440});
       // Starting 30 bytes further on steps over the occurrence that ended the chain, so this
       // finds a later one. The count of more than one in the first test is the cheap form of that
       // need. Rules 30378, 30379's neighbour 30380 and others use the same step.
       const position end = s.next(440, opening + 30);
       return s.len >> 1 < s.digits && s.has_any({1562, 283}, opening, end) &&
              s.has_all({1193, 672}, opening, end);
     }},
    {30378, 28,
     [](const rule_view& s) {
       if (!(s.count(1144) > 1 && s.has(701))) return false;
       const position opening = s.chain(30, 0, {1651, 1144});
       const position end = s.next(1144, opening + 30);
       return end < opening + 1000 && s.has_all({1013, 283, 763, 53, 606}, opening, end);
     }},
    {[](const rule_view& s) -> verdict {
      if (!(s.size > 60000 && s.has(1439))) return NO_MATCH;
      const position opening = s.chain(40, 0, {1238, 873, 1439});
      // These ids are common to both verdicts below, so failing here rules out the two at once.
      if (!s.has_all({53, 1556, 283, 1013, 672}, opening)) return NO_MATCH;
      if (s.has_all({606, 664}, opening)) return {30379, 28};
      // This second choice is reached only when the pair for 30379 is absent. The shift by four
      // divides by 16: for 64000 loaded bytes the script must be under 4000, and it must also end
      // within 1000 bytes of the opening.
      if (s.len < opening + 1000 && s.len < s.loaded.len >> 4 &&
          s.has_all({100, 1592, 94, 1215}, opening)) {
        return {30384, 28};
      }
      return NO_MATCH;
    }},
    {30380, 28,
     [](const rule_view& s) {
       if (!(s.size > 80000 && s.count(100) > 1)) return false;
       const position opening = s.chain(50, 0, {616, 100, 1562, 763});
       return s.has_all({53, 283, 1013}, opening, s.next(100, opening + 30));
     }},
    // A short script that evaluates what a huge span tag carries.
    {30383, 28,
     [](const rule_view& s) {
       // Three sizes are compared on purpose: a large loaded text, a bounded total and a script
       // under 1000 bytes. Together they say that nearly everything lies outside the script, which
       // the span tag then has to account for.
       return s.loaded.len > 90000 && s.size < 110000 && s.len < 1000 &&
              s.has_all({1562, 621, 672}) && has_long_span_tag(s, 4, 90000);
     }},
    {30386, 28,
     [](const rule_view& s) {
       if (!(s.len > 2000 && s.has_all({1445, 672}))) return false;
       const position opening = s.chain(50, 0, {283, 1445, 873});
       const position apply = s.chain(40, opening, {616, 763, 94});
       // The search starts 500 bytes before the call, and the test that loop is less than apply
       // then places the loop inside those last 500 bytes.
       const position loop = s.next(1238, apply - 500);
       // The 500 bytes subtracted are an allowance for the decoder. A distance of 4000 therefore
       // needs more than 3500 digits and commas.
       return 2000 < apply - opening && apply - opening < 8000 && loop < apply &&
              s.has_all({1013, 664}, loop, apply) && apply - opening - 500 < s.digits + s.hist(',');
     }},
    {30387, 28,
     [](const rule_view& s) {
       if (!(between(s.len, 40001, 49999) && between(s.count(672), 1, 3) &&
             s.count(1523) == s.count(672) && (s.count(1508) >= 4 || s.count(606) >= 4) &&
             s.count(763) > 2 && s.count(988) > 11)) {
         return false;
       }
       // The tighter forms come first. Only if both fail does the short chain below serve as the
       // opening, and it then needs one more id after it as support.
       position opening =
           s.chain(60, 0, {1238, 873, 279, 682}).or_else(s.chain(50, 0, {1238, 873, 672}));
       if (!opening) {
         opening = s.chain(40, 0, {1238, 1651});
         if (!s.has(1288, opening, TO_END)) return false;
       }
       const position loop = s.chain(180, opening, {1651, 988, 1523, 1013});
       const position end = s.next(234, loop);
       // The names are looked for from the loop onwards, and the last of them must still come
       // before end, so the whole decoder has to fit in a stretch of more than 400 bytes.
       return end - loop > 400 && has_numbered_decoder_names(s, loop, end);
     }},
    {30388, 28,
     [](const rule_view& s) {
       if (!(s.len > 5000 && s.len > s.loaded.len >> 1)) return false;
       const position opening = s.chain(50, 0, {672, 1651, 873});
       const position apply = s.chain(40, opening, {616, 763, 94});
       // The same scheme as 30386, with the window before the call cut to 300 bytes and the data
       // held to between 4001 and 5999 bytes. At 5000 bytes the digits and commas must exceed
       // 4500.
       const position split = s.next(283, apply - 300);
       return 4000 < apply - opening && apply - opening < 6000 &&
              s.has_all({1238, 11, 664}, split, apply) &&
              apply - split - 500 < s.digits + s.hist(',');
     }},
    {30389, 28,
     [](const rule_view& s) {
       if (!(s.len > 3000 && s.has(1639))) return false;
       const position opening = s.chain(100, 0, {283, 306, 1238, 1639});
       const position eval = s.chain(100, opening, {1216, 763, 1674});
       // The length test covers the literal's window, which ends at eval + 13. The data before the
       // evaluation must exceed 3000 bytes, with digits and colons numbering more than half of it.
       return eval + 20 < s.len && s.has(672, eval + 4, eval + 30) &&
              find_within(s, "+w[1", eval + 4, eval + 13) && eval - opening > 3000 &&
              (eval - opening) / 2 < s.digits + s.hist(':');
     }},
    {30392, 28,
     [](const rule_view& s) {
       if (s.len <= 12000) return false;
       const position opening = s.chain(50, 0, {672, 1141, 672});
       const position end = s.chain(40, opening, {327, 1623, 635});
       // The range starts at the first 283 in the last 200 bytes before end, so the decoder's ids
       // must all stand close to the end and not somewhere in the data.
       return end - opening > 1000 && s.digits + s.hist('.') > 10000 &&
              s.has_all({283, 763, 321, 629}, s.next(283, end - 200), end);
     }},
    {30393, 28,
     [](const rule_view& s) {
       if (!(s.len > 2000 && s.digits > 1000)) return false;
       const position decoder = s.chain(80, s.chain(70, 0, {1238, 873}), {1651, 1013, 616, 1301});
       const position handler = s.chain(70, decoder, {672, 1141, 1337});
       // The chains only place the catch clause. The decisive evidence is in the helper, which
       // checks that the byte assigned there really fills the text that follows.
       return s.has(283, 0, handler) && has_catch_naming_frequent_byte(s, handler);
     }},
    {30398, 28,
     [](const rule_view& s) {
       // The counts of percent signs and of the letter u, each above 1000, point to a text made of
       // %u escapes. They are plain histogram lookups and so are tested before the chain.
       if (!(s.len > 10000 && s.size >> 1 < s.len && s.has_all({194, 4, 1013}) &&
             s.count(572) > 1 && s.hist('%') > 1000 && s.hist('u') > 1000 &&
             s.chain(80, 0, {572, 163}))) {
         return false;
       }
       const position attribute = s.chain(30, s.chain(80, 0, {660, 1592, 1683}), {1376, 458});
       return s.chain(200, attribute, {918, 268, 133, 1608, 838}).found();
     }},
    {30399, 28,
     [](const rule_view& s) {
       // The shift by five divides by 32: a page of 9600 bytes may hold a script of at most 299.
       // All the offsets below are therefore small.
       if (!(between(s.size, 8001, 14999) && s.len < s.size >> 5)) return false;
       const position opening = s.chain(50, 0, {1651, 1070, 1114, 4});
       const position join = s.chain(60, opening, {660, 763, 234, 846});
       const position loop = s.chain(15, opening, {1523, 1508});
       const position math = s.chain(80, loop, {1007, 1508, 943});
       // The literal sought in the first window is a backslash followed by the letter n, two bytes
       // of source text, and not a line break. The loop, the maths and the join must follow in
       // that order.
       return loop + 30 < join && find_within(s, "\\n", loop + 6, loop + 25) && math + 20 < join &&
              find_within(s, "pow", math + 4, math + 11) && s.chain(20, join, {1651, 1070, 1114});
     }},
    {634, 20,
     [](const rule_view& s) {
       position written = s.chain(100, 0, {522, 903, 522, 903});
       // A text under 4000 bytes gets a second chance with a single pair instead of two, and in
       // return the gap shrinks from 100 to 25.
       if (!written && s.len < 4000) written = s.chain(25, 0, {522, 903});
       return s.has_all({813, 645}, s.next(946, written)) && s.count(1232) < 50;
     }},
    {50065, 18,
     [](const rule_view& s) {
       return between(s.size, 44001, 45999) && 44000 < s.len && s.len < 46000 &&
              between(s.page.node_count(), 3, 5) && s.page.script_count() == 1 &&
              s.chain(110, 0, {1238, 576, 1238, 1141, 576, 1285, 1141, 672, 268}) &&
              s.chain(160, 0, {1523, 1508, 1508, 1508, 1508}) &&
              s.chain(140, 0, {1540, 1540, 1540});
     }},
    {[](const rule_view& s, rule_reporter& reporter) {
      // The size test comes first, so s.len - 700 is well above zero when it is used. The function
      // returns nothing because the helper does the reporting under the verdict passed to it.
      if (s.size > 90000 && s.len > 90000 && s.page.node_count() > 9 &&
          s.has(720, s.len - 700, TO_END) && s.page.has(TAG_OBJECT) && s.page.script_count() > 0) {
        report_object_used_by_vbscript(s, {50072, 18}, reporter);
      }
    }},
    {50074, 18,
     [](const rule_view& s) {
       if (!s.has(170)) return false;
       // After the first id, the group 477, 1651, 170 is repeated five times. The chain below
       // repeats its own group of three five times as well, and the last test asks for an id
       // between the ends of the two runs.
       const position opening = s.chain(
           550, 0,
           {1651, 477, 1651, 170, 477, 1651, 170, 477, 1651, 170, 477, 1651, 170, 477, 1651, 170});
       const position end = s.chain(550, 0,
                                    {1651, 1516, 1651, 1307, 1516, 1651, 1307, 1516, 1651, 1307,
                                     1516, 1651, 1307, 1516, 1651, 1307});
       return s.has(1114, opening, end);
     }},
    {50075, 18,
     [](const rule_view& s) {
       return between(s.size, 1750, 87000) && between(s.len, 1300, 87000) &&
              s.page.node_count() <= 1300 &&
              s.chain(1300, 0,
                      {1651, 276, 48, 276, 1513, 776, 156, 1057, 1394, 730, 524, 1094, 522, 1094,
                       1215});
     }},
    {50087, 18,
     [](const rule_view& s) {
       // This rule and 50088 share the chain that starts with 276 and 1247, with a wider gap in
       // the other. They are split by length at 2500, a value that both length tests accept; the
       // second chain here is the further proof that the longer text has to give.
       return s.len >= 2500 && s.has(1247) &&
              s.chain(150, 0, {276, 1247, 1308, 1074, 1611, 1006, 1006}) &&
              s.chain(350, 0, {1651, 276, 1472, 353, 1523, 11, 234, 572, 1184, 1184});
     }},
    {50088, 18,
     [](const rule_view& s) {
       return s.len <= 2500 && s.has(1095) &&
              s.chain(250, 0, {276, 1247, 1308, 1074, 1611, 1006, 1006});
     }},
    {50090, 15,
     [](const rule_view& s) {
       return s.len > 4700 && s.chain(400, 0, {1138, 1289, 1138, 1074, 232}) &&
              s.chain(100, 0, {1651, 1070, 1138, 938, 276, 1537, 639});
     }},
    {50092, 15,
     [](const rule_view& s) {
       return s.size > 35000 && s.len > 1700 &&
              s.chain(300, 0, {635, 637, 1176, 276, 1410, 882, 5, 11, 5, 1023, 1266}) &&
              s.chain(400, 0, {677, 1032, 1409, 605, 1018, 366, 882, 784, 1185, 11, 1523, 11, 817});
     }},
    {50070, 30,
     [](const rule_view& s) {
       return s.len > 3500 && s.size >= 4200 && s.has(1423) &&
              (s.chain(125, 0, {576, 1651, 1423, 306, 605, 1141, 1651}) ||
               s.chain(260, 0, {672, 1651, 873, 1238, 1013, 664, 576, 1141, 616, 763, 94}));
     }},
    {50077, 30,
     [](const rule_view& s) {
       return s.len > 4300 && s.hist('z') > 1300 &&
              s.chain(125, 0, {283, 306, 576, 873, 1141, 635}) && s.chain(60, 0, {763, 672, 672});
     }},
    {50078, 30,
     [](const rule_view& s) {
       // More than 1200 quotes with more than 620 commas is close to two quotes for each comma,
       // the pattern of a long list of short quoted strings.
       return between(s.len, 4000, 40000) && s.hist('"') > 1200 && s.hist(',') > 620 &&
              s.has(672) &&
              (s.chain(60, 0, {576, 306, 873, 1141, 306}) ||
               s.chain(80, 0, {306, 1238, 306, 1238, 873, 1141, 306}) ||
               s.chain(90, 0, {576, 1238, 873, 1141, 306, 576, 1141})) &&
              (s.chain(50, 0, {664, 672}) || s.chain(40, 0, {763, 664}));
     }},
    {50080, 30,
     [](const rule_view& s) {
       return s.len > 1400 && s.has(385) && s.hist('z') > 200 &&
              s.chain(300, 0, {670, 1674, 1210, 385});
     }},
    {50082, 30,
     [](const rule_view& s) {
       return s.len < 360 && s.has(551) &&
              s.chain(200, 0, {1513, 888, 1141, 576, 92, 1141, 616, 1184, 422, 551});
     }},
    {50083, 30,
     [](const rule_view& s) {
       return s.len > 2000 && s.hist(',') > 550 && s.has(494) &&
              s.chain(200, 0, {324, 21, 672, 1184, 637, 128, 1409, 716, 494});
     }},
    {50084, 30,
     [](const rule_view& s) {
       // A near relative of 50083. The order of ids differs slightly, and the demands on length
       // and commas are more than twice as high, so a text can satisfy the counts of the other
       // rule and fail here.
       return s.len > 4500 && s.hist(',') > 1400 && s.has(494) &&
              s.chain(200, 0, {324, 21, 1210, 637, 128, 1409, 716, 494, 664});
     }},
    // A form that posts to verify.php, in a text of percent escapes.
    {30400, 39,
     [](const rule_view& s) {
       // All the limits scale with the size. For 40000 bytes the text must exceed 20000, the
       // percent signs 5000 and the digits 10000.
       if (!(between(s.size, 25001, 74999) && s.size >> 1 < s.len && s.size >> 3 < s.hist('%') &&
             s.size >> 2 < s.digits && s.has(790, 0, 100))) {
         return false;
       }
       const position action = s.chain(100, 0, {245, 938, 1382});
       const position method = find_within(s, "method", action, action + 199);
       // The path has to end before the method begins, since method - 1 is the last byte that it
       // may use. That ties it to the action and not to a later part of the form.
       return s.len - action > 200 && find_within(s, "/verify.php", action, method - 1);
     }},
    {30401, 17,
     [](const rule_view& s) {
       // The test that there is at least one script must stay ahead of the call to front(), which
       // needs a list that isn't empty.
       return between(s.loaded.len, 201, 1599) && 100 < s.len && s.len < 1100 &&
              between(s.page.script_count(), 1, 4) && between(s.page.node_count(), 2, 12) &&
              body_handles_load_and_select(s) &&
              s.page.scripts().front().language == SCRIPT_LANG_UNKNOWN &&
              (s.chain(300, 0, {61, 1181, 1311}) || s.chain(300, 0, {1311, 1238, 1181}));
     }},
    {30402, 17,
     [](const rule_view& s) {
       return s.has_all({1674, 1540}) && body_handles_load_and_select(s) &&
              ((s.hist(',') > 0 && s.len / s.hist(',') < 5) ||
               (s.hist('|') > 0 && s.len / s.hist('|') < 20));
     }},
    {30403, 17,
     [](const rule_view& s) {
       return end_of_opening_div(s).next().is_end(TAG_BODY) && body_handles_load_and_select(s);
     }},
    {30404, 17,
     [](const rule_view& s) {
       return 250 < s.loaded.len && s.loaded.len < 1000 && 130 < s.len && s.len < 800 &&
              s.count(1651) > 1 && s.has_all({292, 1626}) && body_handles_load_and_select(s) &&
              end_of_opening_div(s) &&
              (s.has_any({1143, 505, 438}) || s.chain(600, 0, {1181, 1311}));
     }},
    {10296, 38,
     [](const rule_view& s) {
       return s.size < 3000 && s.page.node_count() < 100 && s.page.has(TAG_SCRIPT) &&
              has_vml_shape_and_flash(s);
     }},
    {50093, 15,
     [](const rule_view& s) {
       return s.len > 4000 && s.size > 84000 && s.count(591) > 150 &&
              s.chain(400, 0, {948, 948, 522, 630});
     }},
    {50094, 15,
     [](const rule_view& s) {
       return s.hist(',') > 1200 && s.chain(200, 0, {1409, 1141, 836, 576, 1683, 1223, 527, 836});
     }},
    // Something that is placed left of the screen, in a script that writes an iframe.
    {30356, 28,
     [](const rule_view& s) {
       if (!s.has_all({776, 522})) return false;
       const position opening = s.chain(40, 0, {1325, 1246});
       // The length test keeps the 150 bytes that are searched inside the text. The offset found
       // below must also lie less than 200 bytes from the same opening.
       if (!(opening + 150 < s.len && s.has(1057, opening, opening + 150))) return false;
       const position left = s.next(524, opening);
       const position colon = find_within(s, ":", left + 4, left + 6);
       // The two windows are linked: the colon must come right after the name, and the minus sign
       // within four bytes of the colon, which leaves room for a space or a quote between them.
       return left < opening + 200 && find_within(s, "-", colon, colon + 4);
     }},
    {50099, 18,
     [](const rule_view& s) {
       return s.page.script_count() > 5 && 59000 < s.len && s.len < 67000 &&
              s.chain(50, 0, {576, 635, 576, 1074, 234}) &&
              s.chain(400, 0, {276, 1223, 664, 616, 234}) &&
              s.chain(200, 0, {263, 263, 1070, 451, 234, 451}) &&
              s.chain(150, 0, {1376, 730, 260, 719, 888, 1280});
     }},
    {50100, 18,
     [](const rule_view& s) {
       return s.loaded.len < 5001 && 50 < s.hist('|') && s.hist('|') < 120 &&
              s.has_all({420, 1308, 1370, 1611, 194});
     }},
    {20003, 38,
     [](const rule_view& s) {
       if (s.len <= 3000) return false;
       const position eval = s.chain(60, 0, {943, 1238, 830, 672});
       // Digits, commas and the letter l are counted together as data. At 8000 bytes their sum
       // must exceed 4000; below 6000 bytes the fixed limit of 3000 is the stricter one.
       const i64 data_bytes = s.digits + s.hist(",l");
       return s.chain(50, eval, {306, 341, 763}) < eval + 50 && data_bytes > 3000 &&
              s.len >> 1 < data_bytes;
     }},
    {20007, 38,
     [](const rule_view& s) {
       if (s.len <= 1000) return false;
       const position opening = s.chain(100, 0, {1651, 234, 664});
       const position write = s.next(522, opening);
       return between(write - opening, 351, 499) && write < s.len - 200 &&
              s.count(1651, opening, write) == 2 && s.count(234, opening, write) == 2 &&
              s.count(1007, opening, write) == 1 && s.count(1013, opening, write) == 1 &&
              function_name_recurs(s, *s.next(1651, opening), *write);
     }},
};

constexpr rule_block LATE_BLOCKS[] = {
    {20008, 27,
     [](const rule_view& s) {
       if (!(s.len > 1000 && s.count(632) >= 1 && s.count(192) > 1 &&
             s.has_all({885, 1376, 1098, 370, 317, 1658, 1215}))) {
         return false;
       }
       const position packer = s.first(420);
       const position packed = s.next(283, packer) - packer;
       // Either the packed part is almost everything, leaving fewer than 500 bytes outside it, or
       // the unpacker has to be recognised by its chain. One of the two is enough.
       return (packed > 3000 && packed > s.len - 500) ||
              s.chain(100, s.chain(50, 0, {632, 1651, 522}), {1007, 1592, 1376});
     }},
    {20011, 27,
     [](const rule_view& s) {
       return s.len > 3000 && s.has_all({936, 1435, 709}) && s.count(493) > 5 &&
              s.count(605) > 20 && s.count(572) > 10 && s.chain(50, 0, {1651, 234, 936}) &&
              s.chain(100, 0, {1651, 560, 560}) &&
              s.chain(120, 0, {1007, 1238, 1592, 1435, 1215}) &&
              s.chain(100, 0, {1238, 621, 1007, 709});
     }},
    {20012, 38,
     [](const rule_view& s) {
       if (!(s.len > 2000 && s.len < s.loaded.len / 2 && s.page.node_count() > 50 &&
             s.count(672) > 1 && s.count(572) > 4)) {
         return false;
       }
       const position split = s.chain(80, 0, {672, 572, 1651, 283});
       const position end = s.next(234, split);
       const position write = s.chain(50, end, {672, 572, 522});
       const position unescape = s.next(572, write);
       // Four distances pin down the layout: 151 to 249 bytes for the first function, a write
       // within 50 bytes of its end, and the next unescape 1001 to 2499 bytes later. Each position
       // is the start of the search for the next, so the order is fixed too.
       return 150 < end - split && end - split < 250 && s.count(572, split, end) == 2 &&
              s.chain(100, split, {1007, 1013, 763, 664}) < end && write < end + 50 &&
              write + 1000 < unescape && unescape < write + 2500;
     }},
    {20017, 16,
     [](const rule_view& s) {
       const position opening = s.first(1188);
       const position atob = s.next(194, opening);
       return s.chain(200, atob, {53, 358, 1215}) && s.has_all({1628, 1584}, opening, atob);
     }},
    {[](const rule_view& s, rule_reporter& reporter) {
      // The distance to the end is measured against original_len here, while 50072 looks at the
      // last 700 bytes by s.len. This rule also asks for at least two scripts instead of one.
      if (s.page.node_count() > 9 && s.original_len - s.first(720) < 1000 &&
          s.page.has(TAG_OBJECT) && s.page.script_count() > 1) {
        report_object_used_by_vbscript(s, {20018, 16}, reporter);
      }
    }},
    {20066, 27, [](const rule_view& s) { return s.loaded.len > 16384 && has_script_in_code(s); }},
    {20067, 27, has_script_in_textarea},
    {20071, 27,
     [](const rule_view& s) {
       if (s.len <= 800) return false;
       const position opening = s.chain(40, 0, {54, 72, 538});
       const position decoder = s.chain(150, opening, {4, 1007, 1013, 616, 763, 939});
       const position element = s.chain(150, decoder, {1651, 4, 1592});
       const position timer =
           s.chain(150, element, {1651, 54, 72, 581, 621, 1208, 1556, 306, 1364});
       const position end = s.chain(22, s.chain(22, timer, {54, 72, 1252}), {1608, 268});
       // Each landmark is sought from the one before it, so this distance covers the whole
       // sequence, from 1025 to 3071 bytes.
       return 1024 < end - opening && end - opening < 3072;
     }},
    {20073, 27,
     [](const rule_view& s) {
       if (s.len <= 8192) return false;
       const position array = s.next(4, s.chain(80, 0, {1238, 53, 693, 803, 606}));
       const position decoder = s.next(616, array);
       return decoder - array > 8192 && s.next(672, s.next(1013, decoder));
     }},
    {20076, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 5001, 102399) && s.len / 2 < s.digits)) return false;
       const position opening = s.chain(100, 0, {306, 1238, 283});
       // The chain ends with the same id that is sought here, and the ten bytes step over it. The
       // distance between the two occurrences is the data, which must fill more than half the
       // text.
       const position split = s.next(283, opening + 10);
       return s.len / 2 < split - opening && s.has_all({616, 672, 664}, split);
     }},
    {20078, 27,
     [](const rule_view& s) {
       if (!between(s.len, 102401, 131071)) return false;
       const position opening = s.chain(40, 0, {1238, 1055, 606});
       const position decoder = s.next(616, opening);
       return decoder - opening > 102400 && s.next(672, s.next(306, s.next(1013, decoder)));
     }},
    {20080, 27,
     [](const rule_view& s) {
       if (!between(s.len, 65537, 102399)) return false;
       const position data = s.chain(40, s.chain(50, 0, {576, 1141, 803}), {939, 1651});
       const position replace = s.next(939, data);
       // The distance test comes first and shows that at least 65536 bytes follow data, so the
       // sample of 4096 lies wholly inside it. More than half of the sample has to be digits,
       // which saves counting the entire stretch.
       return replace - data > 65536 && s.chain(80, replace, {1007, 1013, 606, 1651}) &&
              stats_count_digits(s.text.sub(data, 4096)) > 2048;
     }},
    {20084, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 102399) && s.len / 4 < s.digits && 2 * s.letters < s.digits)) {
         return false;
       }
       const position opening = s.chain(60, 0, {1651, 660, 606});
       const position eval = s.chain(40, opening, {306, 672});
       const position loop = s.chain(60, eval, {1007, 1013, 616});
       // The data sits between the evaluation at the front and the loop at the back: the first
       // must come within 100 bytes of the opening, the second within the last 100 bytes of the
       // text.
       return eval - opening < 100 && loop - opening > 4096 && s.len - 100 < loop &&
              (loop - opening) / 4 < s.digits;
     }},
    // A link to the help centre that is padded with escapes and carries a script.
    {20086, 27,
     [](const rule_view& s) {
       if (!s.has(57)) return false;
       const position link = s.chain(40, s.first(465), {57, 55, 1389});
       const position topic = s.next(1389, link + 4);
       // Written as a negation so that anything short of a proven distance leaves the rule before
       // the slice is taken.
       if (!(topic - link > 100)) return false;
       const text_span padding = s.text.slice(link, topic);
       const i64 escapes = text_count_bytes(padding, "%f");
       const position eval = s.chain(40, topic, {1623, 672, 572});
       const position command = s.chain(40, topic, {1623, 839, 965});
       // More than 100 percent signs and letters f are needed, and more than a quarter of the
       // padding: for 600 bytes, at least 151. After that, either an evaluation or a command must
       // run on for more than 100 bytes.
       return escapes > 100 && padding.len / 4 < escapes &&
              (s.next(1575, eval) - eval > 100 || s.next(1575, command) - command > 100);
     }},
    {20087, 27,
     [](const rule_view& s) {
       // A copy, because the search moves its span forward. The difference between the loaded
       // length and what remains is then the number of bytes consumed, which has to be 201 to 499.
       // It is meaningful only after seek has run, hence the order of the tests.
       text_span rest = s.loaded;
       return s.len / 2 < s.digits && s.chain(40, 0, {672, 839, 616, 763}) < 50 &&
              s.seek(rest, {57, 465, 57, 55, 1389, 672}) && 200 < s.loaded.len - rest.len &&
              s.loaded.len - rest.len < 500;
     }},
    {20089, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 10239) && s.len / 2 < s.digits)) return false;
       const position opening = s.chain(40, s.first(306), {221, 283, 1019});
       const position split = s.next(283, opening + 10);
       return s.len / 2 < split - opening && s.has_all({616, 672, 664}, split);
     }},
    {20090, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 10239)) return false;
       const position opening = s.chain(35, 0, {283, 1288, 1019});
       const position eval = s.next(672, opening);
       // The last test places the loop within the final 100 bytes of the text, so the data, which
       // fills more than half of it, lies between opening and evaluation.
       return s.len / 2 < eval - opening && (eval - opening) / 2 < s.digits &&
              s.len < s.chain(40, eval, {1007, 1013, 616}) + 100;
     }},
    // A decoder of a fixed make beside a hidden link to a PHP page.
    {20091, 27,
     [](const rule_view& s) {
       // Equal lower and upper limits ask for an exact count: two of each id in the first list and
       // four of each in the second. The counts are a fingerprint of one particular decoder, so
       // loosening any of them widens the rule.
       if (!(between(s.len, 8193, 16383) && between(s.size, 8193, 13999) &&
             100 < s.loaded.len - s.len && s.loaded.len - s.len < 200 &&
             (s.count(152) == 2 || s.count(152) == 4) && (s.count(616) == 4 || s.count(616) == 6) &&
             s.each_between({664, 1013, 306, 1651, 234, 605}, 2, 2) &&
             s.each_between({1007, 846}, 4, 4) && s.chain(60, 0, {1007, 606, 846}) &&
             s.chain(80, 0, {152, 606, 606}))) {
         return false;
       }
       const page_node link = s.page.first(TAG_A);
       const text_span style = link.value(ATTR_STYLE);
       return between(s.page.node_count(), 8, 12) && link.url(ATTR_HREF).is(URL_EXTENSION_PHP) &&
              style.len >= 12 && s.holds(style, 967);
     }},
    {20092, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8193, 10239)) return false;
       const position opening = s.chain(20, 0, {306, 1238});
       const position split = s.next(283, opening);
       const position data_length = split - opening;
       // The data must leave fewer than 1024 bytes for everything else, exceed 8192 bytes and have
       // digits for more than a fifth of it: 9000 bytes need more than 1800.
       if (!(data_length > s.len - 1024 && data_length > 8192 && data_length / 5 < s.digits)) {
         return false;
       }
       const position loop = s.chain(70, s.chain(25, split, {616, 306, 672}), {1523, 763});
       return s.has(664, loop - 100, loop + 100) &&
              s.chain(40, loop, {839, 626, 1651, 839}) < 10240;
     }},
    {20093, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 81921, 102399) && s.count(672) == 1)) return false;
       const position opening =
           s.chain(70, 0, {1651, 1238, 1192, 283}).or_else(s.chain(40, 0, {306, 1238, 817}));
       const position loop = s.next(1007, opening);
       return opening < 100 && loop - opening > 65536 && s.len / 2 < loop - opening &&
              s.len / 2 < s.digits && s.chain(50, loop, {1013, 616, 763}) - loop < 100;
     }},
    {20094, 27,
     [](const rule_view& s) {
       const position join = find_early_split_and_join(s);
       // The marker is sought in the last 100 bytes, and its distance from the join must be all
       // but 1023 bytes of the text. What comes before the data and after it therefore shares that
       // small allowance.
       return join && s.len - 1024 < s.next(770, s.len - 100) - join && between(s.count(770), 2, 4);
     }},
    {20094, 27,
     [](const rule_view& s) {
       // The same opening with a different proof, the make-up of the text. At 20000 bytes, the
       // digits and the four listed bytes must number at least 18976.
       return find_early_split_and_join(s) && s.len - 1024 <= s.hist(".,*f") + s.digits;
     }},
    // A short script that reads the hexadecimal text of a hidden div.
    {20096, 27,
     [](const rule_view& s) {
       return s.size > 10240 && s.len < 2048 && s.page.node_count() < 15 &&
              s.page.script_count() == 1 && s.page.has(TAG_DIV) &&
              (s.chain(70, 0, {1238, 53, 1556}) || s.chain(70, 0, {1238, 621, 1556})) &&
              hides_hex_in_div(s);
     }},
    {60024, 42,
     [](const rule_view& s) {
       if (s.digits <= 350) return false;
       const position function = s.first(637);
       const position decode = s.first(1540);
       const position window = decode - function;
       // The distance, 531 to 609 bytes, is not only a test: it also serves as the gap of the two
       // chains below, so it has to be settled before they run.
       if (!(530 < window && window < 610)) return false;
       const position unescape =
           s.chain(window, function, {1438, 743, 1007, 1508, 572})
               .or_else(s.chain(window, function, {1438, 736, 1007, 1508, 572}));
       return s.count(572, unescape, decode) == 4 && s.next(522, unescape);
     }},
    {60025, 42,
     [](const rule_view& s) {
       return s.chain(700, 0, {4, 871, 1508, 1540, 664, 522}).found();
     }},
    // Click hijacking: a transparent iframe that follows the mouse.
    {[](const rule_view& s, rule_reporter& reporter) {
      if (s.len < 1025) return;
      const position container = s.first(1009);
      const position handler = s.next(158, container);
      // The distance and the exact counts describe one script closely, and the chain must end
      // before the handler as well. Only then is the helper called to examine the containers and
      // report.
      if (between(handler - container, 301, 1023) && s.count(1009, container, handler) >= 6 &&
          s.count(1651, container, handler) == 1 && s.count(67, container, handler) == 4 &&
          s.chain(50, s.chain(40, container, {1238, 621, 1009}), {1651, 683, 306, 54}) < handler) {
        report_transparent_iframe_containers(s, {20102, 38}, reporter);
      }
    }},
    {20104, 27,
     [](const rule_view& s) {
       if (!(s.len >= 401 && s.count(672) >= 2 && s.count(572) >= 3)) return false;
       const position decoder = s.chain(35, 0, {672, 572, 1651, 1201});
       const position call = s.chain(45, 0, {672, 572, 1238, 45, 1201});
       // After the lengths, each listed id must occur exactly once between decoder and call, so a
       // longer script that merely contains the same words does not fit.
       return between(call - decoder, 201, 299) && s.count(672, decoder, call) == 1 &&
              s.count(61, decoder, call) == 1 && s.count(45, decoder, call) == 1 &&
              s.count(283, decoder, call) == 1 && s.count(664, decoder, call) == 1 &&
              between(s.next(572, call) - call, 101, 149);
     }},
    {20105, 27,
     [](const rule_view& s) {
       if (!(s.len >= 1025 && s.has_all({1676, 202}))) return false;
       const position frame = s.chain(80, 0, {1676, 776, 776});
       const position end = s.next(776, frame + 5);
       return between(end - frame, 301, 499) && s.chain(300, frame, {1313, 156, 1057, 860}) < end;
     }},
    {60026, 42,
     [](const rule_view& s) {
       return s.page.script_count() >= 1 && s.chain(100, 0, {1651, 1641, 803, 779}) &&
              s.chain(50, 0, {1651, 357}) && has_tiny_object_with_two_params(s);
     }},
    // A dropper that writes a file of a fixed size and runs it.
    {60027, 42,
     [](const rule_view& s) {
       const position data = s.chain(30, 0, {1579, 1271, 1226});
       // The narrow range of 112001 to 112999 bytes is what ties the rule to one embedded file.
       // The chain then checks the code that handles it.
       return between(s.next(1393, data) - data, 112001, 112999) &&
              s.chain(400, 0, {1425, 764, 1180, 45, 1271, 288, 839});
     }},
    {20106, 38,
     [](const rule_view& s) {
       const position opening = s.chain(70, 0, {306, 624, 1238, 45, 1016, 67, 1431, 1268});
       const position data = s.chain(15, opening, {1463, 927});
       const position test = s.chain(70, data, {1198, 1238, 1126, 1289});
       return s.chain(50, opening, {45, 1238, 45, 1238, 45, 1651}) - opening < 60 &&
              test - data < 100 && s.chain(60, test, {1238, 621, 1556, 776});
     }},
    // Three more makes of the iframe that follows the mouse.
    {20107, 38,
     [](const rule_view& s) {
       if (!(s.len >= 1025 && s.has_all({1676, 202}))) return false;
       const position frame = s.chain(40, 0, {1676, 776, 776});
       const position written = s.chain(50, frame, {940, 1238, 45, 1676});
       return between(written - frame, 201, 999) &&
              s.chain(250, written, {17, 53, 873, 817, 375, 202, 158});
     }},
    {20108, 38,
     [](const rule_view& s) {
       if (!(s.len >= 1025 && s.has_all({1397, 1364}))) return false;
       const position opening = s.chain(50, 0, {1238, 1397, 776});
       const position frame = s.chain(60, 0, {776, 125, 621, 776, 125});
       const position body = s.chain(90, frame, {1238, 471, 1238, 1377, 1238, 873});
       const position follower = s.chain(150, body, {683, 306, 54, 67, 624, 67, 524});
       return s.chain(60, opening, {1651, 1364, 1397}) - opening < 200 &&
              between(s.chain(40, follower, {1238, 158, 1651}) - frame, 401, 799);
     }},
    {20109, 38,
     [](const rule_view& s) {
       if (!(s.len >= 1025 && s.has(1009))) return false;
       const position container = s.chain(50, 0, {1009, 621, 1009});
       const position body = s.chain(80, container, {1238, 471, 1377, 1238, 873});
       const position follower = s.chain(80, body, {1651, 683, 306, 54});
       const position move = s.chain(100, follower, {1009, 67, 624, 1009, 67, 524});
       // The same ids are sought again from the end of the first match, so the script has to
       // contain the pair of movements twice.
       const position other_move = s.chain(100, move, {1009, 67, 624, 1009, 67, 524});
       return body - container < 200 &&
              between(s.chain(70, other_move, {1238, 158, 1651, 683}) - follower, 301, 599);
     }},
    {20110, 38,
     [](const rule_view& s) {
       return s.chain(100, 0, {1171, 1313, 860, 193}) && has_settings_before_external_script(s);
     }},
    {20111, 38,
     [](const rule_view& s) {
       if (!(s.len <= 1023 && s.has(22))) return false;
       const position write = s.chain(16, 0, {1238, 45});
       const position next_write = s.chain(16, write, {1238, 45});
       // All three chains start from the same write and must end before the next one, which places
       // everything they find inside a single call.
       return s.chain(60, write, {776, 730, 719, 776}) < next_write &&
              s.chain(80, write, {601, 1707, 1049}) < next_write &&
              s.chain(200, write, {199, 1333, 22, 1385}) < next_write;
     }},
    {[](const rule_view& s) -> verdict {
      if (s.count(1567) < 5) return NO_MATCH;
      const position decode = s.chain(80, 0, {616, 763, 590, 572});
      const position length = s.next(1013, decode - 800);
      const position variable = s.next(276, length - 500);
      // The test that decode is at least 801 makes the offset decode - 800 a real one, and it
      // stands before the dereference of decode further down. The results of the lookups above
      // count only once it has passed.
      if (!(decode >= 801 && s.count(1013, length, decode) == 1 &&
            s.count(276, variable, decode) == 1 && between(decode - variable, 61, 149) &&
            between(decode - back_two_declarations(s, *decode), 1001, 2047))) {
        return NO_MATCH;
      }
      // The shape is the same for both verdicts, and what follows the decoded call decides between
      // them. The first chain has precedence.
      if (s.chain(30, decode, {572, 1238, 45})) return {20125, 27};
      if (s.chain(20, decode, {572, 1266})) return {20126, 27};
      return NO_MATCH;
    }},
    {20132, 27,
     [](const rule_view& s) {
       if (s.len < 8193) return false;
       const position opening = s.chain(80, 0, {1247, 1141});
       const position loop = s.chain(200, opening, {276, 1523, 1300});
       return s.chain(40, s.chain(40, opening, {234, 1508}), {276, 897}) < loop &&
              loop - opening >= 8193 && s.count(276, opening, loop) >= 61 &&
              declarations_repeat_name(s, opening) &&
              between(stats_count_digits(s.text.slice(opening + 4096, loop)), 11, 19);
     }},
    {20139, 27,
     [](const rule_view& s) {
       if (s.len < 8193) return false;
       const position opening = s.chain(20, 0, {234, 1651});
       const position loop = s.next(1523, opening);
       return loop - opening >= 8193 && between(s.count(276, opening, loop), 61, 99) &&
              between(s.count(234, opening, loop), 1, 2) &&
              between(s.next(1300, loop) - loop, 901, 1199) &&
              declarations_keep_to_one_callee(s, *opening) && loop >= 1025 &&
              stats_count_digits(s.text.slice(loop - 1024, loop)) == 0;
     }},
    // A downloader: fetch, save and execute.
    {20143, 27,
     [](const rule_view& s) {
       if (s.len > 2047) return false;
       const position request = s.chain(40, 0, {926, 1393, 625});
       const position exec = s.next(318, request);
       if (!between(exec - request, 501, 1023)) return false;
       const position link = s.chain(20, request, {357, 1070, 1449});
       const position send = s.chain(40, link, {635, 238});
       const position response = s.chain(180, send, {1393, 717, 357, 45, 704});
       // The three steps are nested so that each begins where the one before was found, which
       // enforces their order after the response. The execution must then come later still, by the
       // last test.
       const position save = s.next(1469, s.next(764, s.next(1425, response)));
       return send - link < 100 && s.next(288, save) < exec;
     }},
    // A timer that writes a script tag for a fake jquery.min.php.
    {20148, 27,
     [](const rule_view& s) {
       const position timer = s.first(17);
       const position tag = s.chain(50, timer, {1238, 45, 1623, 313});
       const position end = s.next(1575, tag);
       // The tag must come 401 to 1023 bytes after the timer and the end 401 to 2047 bytes after
       // it, so the pieces of the tag are assembled inside the timer's code.
       return between(tag - timer, 401, 1023) && between(end - timer, 401, 2047) &&
              s.count(1595, timer, end) == 1 && s.has_all({992, 1238, 306}, timer, end);
     }},
    // A page that is decrypted and written, with the help of the script loaded just before.
    {20170, 38,
     [](const rule_view& s) {
       const position write = s.chain(80, 0, {276, 516, 229, 1238, 45});
       return write >= 1 && twin_declarations_hold_base64(s, write) &&
              has_decryption_after_external_script(s);
     }},
    {20177, 27,
     [](const rule_view& s) {
       return between(s.len, 10241, 20479) && s.count(1284) == 1 && between(s.count(637), 1, 7) &&
              s.has(1007) && between(s.count(530), 11, 19) && between(s.count(926), 5, 11) &&
              s.has(1069) && s.count(277) >= 9 && s.digits < 300 && s.len / 2 < s.letters &&
              s.len - 3000 < s.letters && s.digits < s.punctuation && s.punctuation < 1024 &&
              functions_fetch_save_and_decode(s);
     }},
    {20193, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 501, 4095) && s.digits <= 29)) return false;
       const position function = s.first(637);
       const position end = s.next(1141, function);
       if (!(function <= 1023 && s.has_all({238, 45, 1469, 637, 276}, function, end) &&
             s.count(926, function, end) == 1)) {
         return false;
       }
       const position factory = s.chain(30, 0, {234, 909}).or_else(s.chain(50, 0, {909, 234}));
       return factory > function || factory > end;
     }},
    {20199, 27,
     [](const rule_view& s) {
       if (!((between(s.len, 16385, 32767) || between(s.len, 65537, 102399)) &&
             s.len / 10 < s.digits && s.len / 4 < s.punctuation && s.hist(' ') < 100 &&
             between(s.count(616), 1, 3) && between(s.count(1651), 1, 9) &&
             s.count(333) <= s.count(1651))) {
         return false;
       }
       const position string = s.word(616, 0);
       const position end = s.next(1141, string);
       // The byte six places after the string must be an opening bracket, and the stretch up to
       // the catch clause must exceed three quarters of the text: more than 15000 of 20000 bytes.
       return string < s.len / 10 && s.text[string + 6] == '[' &&
              s.len - s.len / 4 < end - string && s.chain(30, string, {1651, 234, 103}) < end;
     }},
    // Many small functions that are little more than switches.
    {20197, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 32767) && s.len / 10 < s.digits && s.digits < s.len / 2)) {
         return false;
       }
       const position opening = s.first(637);
       if (!(opening < 50 && s.has(664))) return false;
       // Counting starts at the first function, so that nothing ahead of it distorts the ratios
       // below.
       const auto count = [&](keyword_id id) { return s.count(id, opening, TO_END); };
       const i64 functions = count(637);
       const i64 switches = count(114);
       const i64 cases = count(1140);
       // The limits follow the counts themselves. With 12 functions, 4 to 41 switches are allowed;
       // with 10 switches, 21 to 49 cases; and with 30 cases, 30 to 40 of id 1300.
       return between(functions, 5, 39) && between(count(234), functions / 3, functions) &&
              between(switches, functions / 3, 3 * functions + 5) && 2 * switches < cases &&
              cases < 5 * switches && between(count(1300), cases, cases + 10) &&
              between(count(1013), 1, 4) && between(count(1141), 1, 3) &&
              s.len / 100 < count(276) && count(276) <= s.len / 40 &&
              (s.has_any({1508, 197}) || s.chain(25, 0, {276, 731}) || s.chain(50, 0, {276, 664}));
     }},
    // Switches on constants and sums of constants, as padding.
    {60065, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 32767) && s.has_all({909, 664}) && s.count(920) <= 1 &&
             s.count(276) >= 51 && s.chain(1024, s.len - 1024, {576, 1141}))) {
         return false;
       }
       // When the id is absent, counting begins at the start of the text.
       const position script = s.first(920).or_else(0);
       const i64 functions = s.count(1651, script, TO_END);
       const i64 switches = s.count(114, script, TO_END);
       if (!(functions >= 5 && switches >= 2 && switches >= functions / 3 &&
             s.count(234, script, TO_END) >= functions / 3)) {
         return false;
       }
       // Only the last switches in the list are passed on, as many as lie after the script's
       // start, so that the helper judges the same part of the text that was counted above.
       const i64 constant = text_count_short_calls(
           s.text, s.starts(114).last(s.count(114, script + 1, TO_END)), s.state.database);
       // With fewer than four switches every one has to be constant. With more, 10 need at least
       // 4; at 4 or 5 the formula alone would ask for just 1, so the floor of two applies.
       return (switches < 4 ? constant == switches
                            : constant > switches / 2 - 2 && constant >= 2) &&
              text_count_numeric_ops(s.text.from(script)) >= 5;
     }},
    {20210, 27,
     [](const rule_view& s) {
       // For 20000 bytes this allows 133 to 400 apostrophes, 1024 to 2048 bars and 5000 to 12048
       // digits.
       if (!(between(s.len, 16384, 32768) && between(s.hist('\''), s.len / 150, s.len / 50) &&
             between(s.hist('|'), 1024, 2048) && between(s.digits, s.len / 4, s.len / 2 + 2048))) {
         return false;
       }
       const position eval = s.first(672);
       // The forms run from strict to loose. The last drops one id of the second and widens the
       // gap from 100 to 150, so it serves only when the closer forms are missing.
       const position unpacker = s.chain(70, eval, {1651, 1651, 234, 664})
                                     .or_else(s.chain(100, eval, {1651, 1523, 939, 1193, 234}))
                                     .or_else(s.chain(150, eval, {1651, 1523, 939, 234}));
       const position length = s.next(1013, unpacker);
       const position split = s.next(283, s.len - 1024);
       return eval < 10 && s.len / 2 < length && s.len - 100 < split &&
              between(split - length, s.len / 4, s.len / 2) &&
              s.count(943, length - 150, length) == 1 && s.count(664, length - 150, length) == 1 &&
              s.count(1651, length - 100, length + 100) == 1 &&
              s.count(234, length - 100, length + 100) == 1 &&
              s.count(1007, length, length + 300) == 1;
     }},
    {20214, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 5999) && s.chain(100, s.len / 2, {1449, 1673, 1633, 839}))) {
         return false;
       }
       const position objects = s.chain(200, 0, {926, 1393, 1030, 717, 288, 1679});
       const position decoder = s.chain(150, objects, {1007, 1013, 763, 590});
       const position write = s.chain(100, decoder, {1186, 357, 45});
       const position save = s.chain(150, write, {1186, 45, 156, 1469});
       // Each position feeds the next search, so this last one stands for the whole sequence in
       // order. It must end at offset 1025 or later.
       return s.chain(200, save, {357, 635, 238, 704}) >= 1025;
     }},
    // Pieces at the start, a long sum of them, and a late try block that runs it.
    {60100, 31,
     [](const rule_view& s) {
       if (!between(s.len, 6144, 32768)) return false;
       const position attempt = s.word(576, 0);
       if (!(s.len / 2 < attempt)) return false;
       const position handler = s.word(1141, attempt);
       // The try block starts past the middle, runs for at least 1025 bytes and has its handler in
       // the last 1023 bytes of the text. The helper, which has to follow the pieces of the sum,
       // is called only when this cheap layout fits.
       return s.len - handler < 1024 && handler - attempt >= 1025 &&
              s.chain(10, attempt, {1525, 1651}) < handler && sums_opening_pieces(s, attempt);
     }},
    {20234, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       if (!(between(s.len, 16385, 32767) && between(functions, 101, 199) &&
             s.count(276) > functions && s.count(234) >= functions &&
             (s.len - 4096) / 2 < s.digits)) {
         return false;
       }
       const position object = s.chain(50, 0, {576, 909});
       const position handler = s.first(1141);
       return s.len / 2 < object && s.len - 100 < handler && handler - object < 8192 &&
              s.hist('(') == s.hist(')') && s.hist(',') >= 1025 && s.hist(':') <= 2 &&
              s.digits < 3 * s.letters && 2 * s.letters < s.digits + 2048;
     }},
    {60108, 31,
     [](const rule_view& s) {
       return s.len >= 32769 && s.has(1573) && between(s.count(276), 1, 4) &&
              is_one_array_of_strings(s, s.word(672, 0));
     }},
    // Two makes of a script that is one long sum of short strings.
    {60109, 31,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       if (!(total >= 32769 && s.len >= 8193 && s.has(1573) && between(s.count(276), 1, 4))) {
         return false;
       }
       const position eval = s.word(672, 0);
       // A hundred joints in 1024 bytes is about one in every ten bytes, so the strings between
       // them have to be very short.
       const auto is_dense = [&](i64 start) {
         return count_string_joints(s.loaded, start, 1024) >= 100;
       };
       // The evaluation must be in the first or the last 1024 bytes. The samples avoid the very
       // start: for 48000 bytes they begin at 1024, 24000 and 32000. With at least 32769 bytes,
       // the last sample still ends inside the text.
       return (eval <= 1023 || eval > s.len - 1024) && is_dense(1024) && is_dense(total / 2) &&
              is_dense(2 * total / 3) && s.punctuation >= 1 && s.punctuation * 100 / total >= 46 &&
              s.hist('+') * 100 / s.punctuation >= 21 && s.hist(QUOTES) * 100 / s.punctuation >= 41;
     }},
    {60110, 31,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       if (!(total >= 20481 && s.len >= 10241 && s.count(234) <= 4 && s.count(1651) <= 4 &&
             s.count(276) <= 9 && s.punctuation >= 1 && s.word(672, 0))) {
         return false;
       }
       for (i64 fifth = 1; fifth <= 4; ++fifth) {
         // The samples start at one to four fifths of the text. For 20481 bytes a fifth is 4096,
         // so the last runs from 16384 to 18432 and stays inside. The density asked for is about
         // half that of 60109.
         if (count_string_joints(s.loaded, fifth * (total / 5), 2048) < 101) return false;
       }
       const i64 punctuation = s.punctuation * 100 / total;
       const auto share = [&](u8 byte) { return s.hist(byte) * 100 / s.punctuation; };
       // Two profiles are accepted. The first has more punctuation and either kind of quote; the
       // second has less, but needs apostrophes together with backslashes, as in strings full of
       // escapes. The gate above has already made sure that the divisor isn't zero.
       return (punctuation >= 41 && share('+') >= 16 && (share('\'') >= 31 || share('"') >= 31)) ||
              (punctuation >= 36 && share('+') >= 13 && share('\'') >= 24 && share('\\') >= 11);
     }},
    {60112, 31,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 32768)) return false;
       // Functions and returns are both counted in the first half only, since the second half is
       // where the try block is sought.
       const i64 functions = s.count(637, 0, s.len / 2);
       if (!(functions >= 21 && s.first(637) <= 499)) return false;
       const position attempt = s.word(576, s.len / 2);
       const position handler = s.next(1141, attempt);
       return s.len - handler <= 49 && between(handler - attempt, 1024, 4096) &&
              between(s.count(234, 0, s.len / 2), functions - 1, functions + 1) &&
              calls_through_string_lists(s, attempt, handler);
     }},
};

}  // namespace

status ruleset_general_file2(scan_state& state, detection_list& list) {
  // The early table is passed ahead of the late one. Both use the same scan state and add to the
  // same list, and the runner's status goes back to the caller unchanged.
  return ruleset_run_tables({EARLY_BLOCKS, LATE_BLOCKS}, state, list);
}
