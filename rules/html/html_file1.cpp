// The first rule file for the script of a page. Its blocks combine the keywords of the script with
// the sizes of the page and the shape of its document.

#include "rules/html/html_file1_walks.h"
#include "rules/html/html_files.h"
#include "rules/runner.h"

namespace {

// Each entry holds an id, a second number and a test that reads the view and changes nothing, so
// no test relies on the outcome of another. Many tests compare sizes and counts first, and '&&' or
// an early return then spares the keyword searches. In these tests size is the length of the page
// and len that of its script text, and the bounds of between are both included.
constexpr rule_block EARLY_BLOCKS[] = {
    {30207, 17, [](const rule_view& s) { return s.len == 68 && s.has_fingerprint(30207, s.text); }},
    {452, 15,
     [](const rule_view& s) {
       // One of the seven keywords is enough, but keyword 1173 anywhere in the text overrules
       // them.
       return s.has_any({1063, 198, 1128, 866, 656, 652, 725}) && !s.has(1173);
     }},
    // A loop that turns character codes into text and writes it.
    {50012, 18,
     [](const rule_view& s) {
       // The order of the six keywords matters here, as does their distance, which may be up to
       // 300 bytes from one to the next.
       return s.len > 200 && s.page.script_count() == 2 && s.page.has(TAG_DIV) &&
              s.chain(300, 0, {1485, 1007, 11, 1540, 590, 522});
     }},
    {50013, 18,
     [](const rule_view& s) {
       // The chain fixes the order and needs keyword 1141 twice. The script test then wants the
       // same keywords together in one script of 1700 to 2200 bytes, along with 324, which the
       // chain does not ask for.
       return between(s.loaded.len, 2001, 49999) &&
              s.chain(2000, 0, {576, 92, 1141, 306, 1238, 553, 888, 1141}) &&
              s.script_has_all(1700, 2200, {576, 92, 1141, 306, 1238, 553, 888, 324, 1141}) &&
              s.has_none({167, 360});
     }},
    // A VBScript that reverses a string, and a JavaScript that ends in eval of unescape.
    {50014, 18,
     [](const rule_view& s) {
       // The count of two comes before the list of scripts is indexed with 0 and 1. The VBScript
       // has to be the first of them, and the last chain starts 100 bytes before the end of the
       // text.
       return between(s.loaded.len, 80001, 85999) && s.page.script_count() == 2 &&
              s.page.scripts()[0].language == SCRIPT_LANG_VBS &&
              s.page.scripts()[1].language == SCRIPT_LANG_JAVASCRIPT &&
              s.chain(60, 0, {806, 939, 1136}) && s.script_has_all(600, 750, {806, 939, 1136}) &&
              s.chain(10, s.len - 100, {1674, 572});
     }},
    {50037, 18,
     [](const rule_view& s) {
       // These wide limits drop short texts before the page is looked at.
       if (!(between(s.loaded.len, 40001, 849999) && between(s.len, 41001, 829999))) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       // Keyword 939 must occur once or twice in any case, so the four alternatives in the middle
       // decide where a marker has to sit: in the last 500 bytes, in the first 70, or as the close
       // pair 256 and 38.
       return s.page.script_count() == 1 && between(s.page.node_count(), 2, 3) &&
              s.page.scripts()[0].language == SCRIPT_LANG_UNKNOWN &&
              script.height() == HTML_NO_SIZE && script.is_start() && script.next_same().is_end() &&
              s.chain(25, 0, {1651, 234}) &&
              (s.has(939, s.len - 500, TO_END) || s.has(939, 0, 70) ||
               s.has(572, s.len - 500, TO_END) || s.chain(6, 0, {256, 38})) &&
              between(s.count(1651), 1, 9) && between(s.count(939), 1, 2);
     }},
    {50000, 30,
     [](const rule_view& s) {
       // With at most 1000 bytes of script in at least 10000 bytes of page, the script is no more
       // than a tenth of the page.
       if (!(between(s.size, 10000, 20000) && between(s.len, 500, 1000) &&
             between(s.page.node_count(), 4, 26) && s.chain(30, 50, {1651, 4}))) {
         return false;
       }
       // Three chains in a row describe the stages of the script. Adding 1 starts the next search
       // behind the place where the previous chain ended, so the stages must follow one another.
       const position loop = s.chain(110, 0, {1007, 11, 1021, 939, 1184});
       const position replaces = s.chain(110, loop + 1, {939, 1184, 939, 939});
       return s.chain(150, replaces + 1, {1007, 551, 105}).found();
     }},
    {50001, 30,
     [](const rule_view& s) {
       // The script length is checked before it divides the page size, so the divisor is at least
       // 300. A script of 500 bytes fits pages of 35000 to 55499 bytes, for which the quotient is
       // 70 to 110.
       if (!between(s.size, 30000, 60000) || !between(s.len, 300, 700) ||
           !between(s.page.node_count(), 6, 40) || s.page.script_count() != 2 ||
           !between(s.size / s.len, 70, 110) || !s.script_has_all(26, 50, {1651})) {
         return false;
       }
       const position loop = s.chain(220, 0, {836, 716, 50, 1007, 1013, 1556});
       // The step to keyword 324 has no limit of distance, unlike the chains before and behind it.
       const position split = s.next(324, loop + 1);
       return s.chain(100, split + 1, {1007, 1013, 42}).found();
     }},
    {50002, 30,
     [](const rule_view& s) {
       // At most 700 bytes of the page may lie outside the script, so markup is a small remainder.
       // Block 50003 sets the same limits and differs in its keywords.
       if (!between(s.size, 40000, 65000) || !between(s.len, 40000, 65000) ||
           !between(s.page.node_count(), 6, 9) || s.page.script_count() != 1 ||
           s.size - s.len > 700) {
         return false;
       }
       // The second chain starts where the first one ended and allows larger gaps, 250 bytes
       // instead of 60.
       const position handler = s.chain(60, 0, {1513, 888, 1141});
       return s.chain(250, handler, {11, 576, 1141, 1238, 670}).found();
     }},
    {50003, 30,
     [](const rule_view& s) {
       if (!between(s.size, 40000, 65000) || !between(s.len, 40000, 65000) ||
           !between(s.page.node_count(), 6, 9) || s.page.script_count() != 1 ||
           s.size - s.len > 700) {
         return false;
       }
       // The second chain starts 300 bytes behind the end of the first. Its keywords do not count
       // if they occur in the stretch between.
       const position opening = s.chain(90, 0, {306, 576, 92, 1141, 1210});
       return s.chain(150, opening + 300, {90, 324, 1184, 1007, 11, 90}).found();
     }},
    {50005, 30,
     [](const rule_view& s) {
       // The list without order finds whether the six keywords exist at all. The chain then wants
       // two of them, 1018 and 672, close behind 1651 and 234.
       return between(s.size, 35001, 39999) && s.len < 600 && s.page.script_count() == 1 &&
              between(s.page.node_count(), 10, 15) && s.page.has(TAG_APPLET) &&
              s.has_all({672, 1018, 1021, 90, 526, 11}) && s.chain(30, 0, {1651, 234, 1018, 672});
     }},
    {50006, 30,
     [](const rule_view& s) {
       // More than 10000 hyphens in a page of at most 39999 bytes make up over a quarter of it.
       // The keyword chains are those of block 50003, but the page sizes do not overlap, so one
       // page cannot match both.
       if (!between(s.size, 35001, 39999) || s.len <= 35000 || s.len >= 40000 ||
           !between(s.page.node_count(), 6, 9) || s.page.script_count() != 1 ||
           s.size - s.len > 600 || s.hist('-') <= 10000 || !s.has(672)) {
         return false;
       }
       // The stretch that is skipped is 150 bytes here, against 300 in block 50003.
       const position opening = s.chain(90, 0, {306, 576, 92, 1141, 1210});
       return s.chain(150, opening + 150, {90, 324, 1184, 1007, 11, 90}).found();
     }},
    {50007, 30,
     [](const rule_view& s) {
       // The conditions are turned round, so any one that holds rejects the page. What remains has
       // 300 to 400 nodes and 701 to 1199 bytes of script.
       if (!between(s.size, 18001, 27999) || s.len <= 700 || s.len > 1199 ||
           !between(s.page.node_count(), 300, 400) || s.page.script_count() != 1) {
         return false;
       }
       // The skipped stretches add up: the last chain starts at least 250 bytes behind the end of
       // the first, 100 for one step and 150 for the other.
       const position handler = s.chain(70, 0, {1651, 576, 1141});
       const position document = s.chain(9, handler + 100, {306, 1238});
       return s.chain(150, document + 150, {1193, 1193, 1044}).found();
     }},
    {50008, 30,
     [](const rule_view& s) {
       // The limits of size are those of block 50007, but two scripts and at least 500 nodes are
       // needed, so a page cannot match both blocks.
       if (!between(s.size, 18001, 27999) || s.page.script_count() != 2 || s.len <= 700 ||
           s.len > 1199 || !between(s.page.node_count(), 500, 1000) || !s.page.has(TAG_APPLET)) {
         return false;
       }
       const position opening = s.chain(70, 0, {306, 576, 1141, 1238});
       return s.chain(500, opening + 150, {606, 1193, 1193, 1044}).found();
     }},
    {50009, 30,
     [](const rule_view& s) {
       // The 520 to 540 nodes lie within the range of block 50008, which also needs two scripts
       // and an applet, so one page may match both. The three chains start from 0 independently,
       // and their order among each other is free.
       return between(s.size, 17001, 27999) && s.len > 700 && s.len <= 1199 &&
              s.page.script_count() == 2 && between(s.page.node_count(), 520, 540) &&
              s.page.has(TAG_APPLET) && s.chain(80, 0, {576, 1141, 1238, 553}) &&
              s.chain(100, 0, {576, 1141, 306}) && s.chain(400, 0, {1193, 1044, 1523, 606});
     }},
    {40110, 40,
     [](const rule_view& s) {
       // The long chain wants seventeen keywords in order, with repeats. The length test in front
       // keeps the start of the second chain, 100 bytes before the end, inside the text, and the
       // last test wants four keywords in order within one script.
       return s.len > 3400 && s.page.script_count() >= 1 &&
              s.chain(300, 0,
                      {616, 92, 1007, 576, 672, 1141, 7, 1196, 1196, 460, 601, 92, 576, 1007, 526,
                       947, 1141}) &&
              s.chain(100, s.len - 100, {1007, 11, 672, 672}) &&
              s.script_has_sequence(3401, 3999, {576, 1141, 1007, 672});
     }},
    {40116, 40,
     [](const rule_view& s) {
       // At least 70001 digits in at most 169999 bytes mean that over two fifths of the text is
       // digits.
       return between(s.size, 140001, 169999) && s.len > 140000 && s.len <= 169999 &&
              between(s.page.node_count(), 6, 15) && s.page.script_count() == 1 &&
              s.digits > 70000 && s.digits <= 99999 &&
              s.chain(300, 0, {1651, 616, 576, 1238, 659, 1141, 1523, 672});
     }},
    {40148, 40,
     [](const rule_view& s) {
       // Size, length and digits have three ranges each, and each is tested by itself. The code
       // does not check that the three values come from matching ranges, only that each falls into
       // one of its own.
       return (between(s.size, 7001, 12999) || between(s.size, 59001, 60999) ||
               between(s.size, 85001, 99999)) &&
              (between(s.len, 6001, 12999) || between(s.len, 59001, 59999) ||
               between(s.len, 85001, 99999)) &&
              between(s.page.node_count(), 6, 25) && s.page.script_count() == 1 &&
              (between(s.digits, 4001, 7999) || between(s.digits, 35001, 39999) ||
               between(s.digits, 55001, 64999)) &&
              s.chain(350, s.len - 350, {672, 1238, 664, 1523});
     }},
    {40115, 40,
     [](const rule_view& s) {
       // The chain allows gaps of 520 bytes and may run across several scripts. The sequence at
       // the end must lie in a single script of 501 to 999 bytes.
       return s.size > 20000 && s.page.script_count() >= 1 &&
              s.chain(520, 0,
                      {1651, 1238, 11, 4, 1007, 11, 1007, 1184, 616, 670, 664, 1238, 1623, 1238}) &&
              s.script_has_sequence(501, 999, {11, 1184, 670, 664});
     }},
    {294, 10,
     [](const rule_view& s) {
       // Any of the first five keywords will do, while any of the seven others rejects the text.
       return s.has_any({1363, 1219, 653, 604, 598}) &&
              s.has_none({1346, 1501, 960, 959, 1236, 8, 39});
     }},
    {81, 10,
     [](const rule_view& s) {
       // The first test would also accept keywords scattered over several scripts. The second
       // repeats the list for one script of 490 to 650 bytes, and keyword 74 rules the match out.
       return s.has_all({420, 1076, 925, 1587, 324, 1067}) &&
              s.script_has_all(490, 650, {420, 1076, 925, 1587, 324, 1067}) && !s.has(74);
     }},
    // The text of an element goes through replace to eval, beside a decoder of character codes.
    {123, 15,
     [](const rule_view& s) {
       return s.within(100, 0, {1094, 1021, 939, 1342, 672}) &&
              s.within(100, 0, {1651, 670, 105, 324}) && !s.has(969);
     }},
    {456, 15,
     [](const rule_view& s) {
       // Five groups of keywords must agree. Two of them are exclusions, 7 and 17 keywords long,
       // and a single one of these 24 is enough to reject the text.
       return s.has_any({974, 1579, 298, 62, 408, 1170, 1474, 1609, 1109, 36, 930, 1043, 1401, 219,
                         707, 654, 254, 1275, 296}) &&
              s.has_none({765, 396, 1197, 1245, 1323, 439, 1211}) &&
              s.has_any({586, 1299, 1284, 288}) && s.has_all({1393, 1513}) &&
              s.has_none({474, 1232, 542, 898, 467, 812, 759, 588, 1304, 732, 600, 1464, 1056, 195,
                          106, 377, 1534}) &&
              s.count(1360) <= 4;
     }},
    // A short script that ends in eval, and a tag whose attributes are far longer.
    {30137, 28,
     [](const rule_view& s) {
       // The script has at most 999 bytes, while the first image or option tag alone has more than
       // 3000.
       return s.loaded.len > 300 && s.len > 200 && s.len <= 999 &&
              (s.page.first(TAG_IMG).length() > 3000 || s.page.first(TAG_OPTION).length() > 3000) &&
              s.chain(600, 0, {1238, 283, 116, 672});
     }},
    // The same with the data in the first div.
    {30138, 28,
     [](const rule_view& s) {
       if (s.loaded.len <= 300 || s.len <= 200 || s.len > 999) return false;
       const page_node div = s.page.first(TAG_DIV);
       // The div's end tag must be the very next node, so the div holds no other element. The
       // distance is measured from the start of the div tag and thus includes that tag.
       return div.next().is_end(TAG_DIV) && div.next().offset() - div.offset() > 3000 &&
              s.chain(600, 0, {576, 616, 1651, 763, 283, 11, 672});
     }},
    {30145, 17,
     [](const rule_view& s) {
       // Both lengths must exceed 5000, so neither a short text in a long load nor a short load
       // passes.
       return s.loaded.len > 5000 && s.len > 5000 && s.chain(50, 0, {1579, 1271, 1226});
     }},
    {10014, 38,
     [](const rule_view& s) {
       // The test of order is a first sieve over the whole text. The positions below then measure
       // how far apart the parts stand.
       if (s.len >= 32768 || !s.in_order({1651, 11, 1451, 1075, 223, 385, 590})) return false;
       const position opening = s.chain(150, 0, {1651, 276, 1013, 1451});
       const position branch = s.next(833, opening);
       const position array = s.next(1075, opening);
       const position rounding = s.chain(11, array, {943, 487});
       const position code = s.next(590, rounding);
       // Positions such as opening 100, array 180, rounding 450, code 550 and branch 600 pass: the
       // distances are 500 to the branch, 80 to the array, 270 on to the rounding and 100 on to
       // the code. No second keyword 1651 may lie between opening and branch.
       return branch - opening > 300 && branch - opening <= 1023 &&
              s.count(1651, opening, branch) == 0 && array - opening <= 149 &&
              rounding - array > 200 && rounding - array <= 399 &&
              s.count(223, array, rounding) > 0 && code - rounding > 50 && code - rounding <= 299;
     }},
    {10020, 38,
     [](const rule_view& s) {
       // A script with no more than nine spaces is packed tightly. The page may have no node
       // besides its two, and the keywords may lie any distance apart as long as their order
       // holds.
       return s.page.node_count() == 2 && s.page.script_count() == 1 && s.hist(' ') <= 9 &&
              s.count(1013) <= 4 && s.in_order({1651, 11, 1075, 223, 1007, 385, 105, 833});
     }},
    // A function that uses eval, unescape and replace, in several orders.
    {10025, 38,
     [](const rule_view& s) {
       // The nine chains share the start 336, 1651 and the end 332. They differ in what stands
       // between, and one match is enough. The keywords must then also fit into one script of 500
       // to 900 bytes.
       return (s.chain(800, 0, {336, 1651, 1396, 672, 572, 939, 332}) ||
               s.chain(800, 0, {336, 1651, 1396, 572, 939, 672, 332}) ||
               s.chain(800, 0, {336, 1651, 1396, 939, 672, 572, 332}) ||
               s.chain(800, 0, {336, 1651, 276, 672, 572, 939, 332}) ||
               s.chain(800, 0, {336, 1651, 276, 939, 672, 572, 332}) ||
               s.chain(800, 0, {336, 1651, 276, 939, 572, 672, 332}) ||
               s.chain(800, 0, {336, 1651, 672, 572, 939, 332}) ||
               s.chain(820, 0, {336, 1651, 276, 572, 939, 672, 332}) ||
               s.chain(820, 0, {336, 1651, 276, 939, 572, 672, 332})) &&
              s.script_has_all(500, 900, {1651, 1542, 90, 572, 672});
     }},
    {10026, 38,
     [](const rule_view& s) {
       // The test of order comes first, so the decoder search is skipped for a text that lacks
       // these keywords in this order.
       return s.in_order({1023, 939, 572, 522}) && has_injected_late_decoder(s);
     }},
    // A function that writes decoded numbers, and a replace near the end.
    {10029, 38,
     [](const rule_view& s) {
       if (s.len <= 1000 || s.page.script_count() != 1 || !between(s.page.node_count(), 1, 9) ||
           !s.has(276)) {
         return false;
       }
       const position write = s.chain(250, 0, {1651, 276, 1007, 11, 670, 664, 1184, 522});
       // The first keyword 939 behind the write counts. In a text of 2000 bytes it must stand at
       // 1951 or later, and an earlier one fails the test even if another stands near the end.
       return s.len - s.next(939, write) <= 49;
     }},
    {10032, 38,
     [](const rule_view& s) {
       if (!between(s.len, 8001, 69999)) return false;
       // The gaps allowed grow from stage to stage, 90, 110 and 250 bytes, and each chain starts
       // behind the end of the one before.
       const position opening = s.chain(90, 0, {1651, 761, 939});
       const position loop = s.chain(110, opening + 1, {1007, 105});
       return s.chain(250, loop + 1, {1523, 1023, 1023, 664, 1540, 105}).found();
     }},
    {10037, 16,
     [](const rule_view& s) {
       return s.page.node_count() < 20 && s.page.script_count() <= 3 &&
              s.has_all({1651, 943, 1257, 576, 1141, 572, 1007, 153, 1667, 1220, 843});
     }},
    {10052, 5,
     [](const rule_view& s) {
       // Keyword 1706 is a quick test that spares most texts the two long chains.
       if (s.page.script_count() < 1 || !s.has(1706)) return false;
       const position decoder =
           s.chain(600, 0, {1651, 4, 1007, 276, 1007, 105, 1007, 11, 670, 105});
       // The second chain goes on from the end of the decoder and wants sixteen keywords, with
       // gaps of up to 1500 bytes.
       return s
           .chain(1500, decoder,
                  {1651, 939, 1651, 276, 572, 526, 1023, 526, 1023, 526, 1023, 1540, 1540, 1540,
                   234, 522})
           .found();
     }},
    // What is written is a sum of many String.fromCharCode calls.
    {10053, 5,
     [](const rule_view& s) {
       if (s.page.script_count() != 1) return false;
       // Both counts start at the first write, and the marks even later, at the first call behind
       // it. Whatever stands ahead of the write does not count.
       const position write = s.first(522);
       const i64 calls = s.count(1540, write, TO_END);
       const i64 marks = s.count(903, s.next(1540, write), TO_END);
       // The pluses must outnumber calls and marks together: 20 calls and 30 marks need at least
       // 51.
       return calls > 10 && marks > 10 && calls + marks < s.hist('+');
     }},
    {10059, 38,
     [](const rule_view& s) {
       return s.page.has(TAG_IFRAME) && s.page.script_count() >= 1 &&
              has_string_sum_before_write(s);
     }},
    {10060, 5,
     [](const rule_view& s) {
       // This is the test of block 10059 without the iframe, so a page that matches 10059 matches
       // here as well.
       return s.page.script_count() >= 1 && has_string_sum_before_write(s);
     }},
    {10061, 38,
     [](const rule_view& s) {
       // The chain names keyword 105 twice, so two occurrences are needed between 670 and 1550.
       return s.page.script_count() >= 1 && s.chain(300, 0, {11, 1007, 670, 105, 105, 1550}) &&
              has_decoder_of_lower_case_run(s);
     }},
    // A function whose decoding loop lies far behind its first variable.
    {10064, 5,
     [](const rule_view& s) {
       if (s.page.script_count() < 1) return false;
       const position opening = s.chain(50, 0, {1651, 276});
       // The chain starts at the end of the opening without adding 1, so the variable that ended
       // the first chain can also open this one.
       const position end =
           s.chain(200, opening, {276, 1007, 761, 11, 11, 1023, 1023, 672, 522, 572});
       return end - opening > 500;
     }},
    {10065, 38,
     [](const rule_view& s) {
       // More than 50 of keyword 276 against at most 44 of keyword 939 means that declarations are
       // the more frequent of the two.
       return s.page.script_count() >= 1 && s.count(276) > 50 && s.count(939) <= 44 && s.has(672) &&
              has_string_pieces_ending_in_eval(s);
     }},
    {10076, 38,
     [](const rule_view& s) {
       // The plain keyword tests stand in front of the search for a script of hex escapes, which
       // then runs for few texts.
       return s.len > 400 && s.page.script_count() >= 1 && s.has_all({546, 1025, 945, 146, 1238}) &&
              has_script_of_hex_escapes(s);
     }},
    // The script ends in eval, unescape and replace.
    {10094, 5,
     [](const rule_view& s) {
       // The chain must end within the last 99 bytes of the text. In a text of 5000 bytes that is
       // at 4901 or later.
       return between(s.len, 1394, 15323) && s.page.script_count() == 1 && s.has(572) &&
              s.len - s.chain(50, 0, {672, 572, 939}) <= 99 && s.has(278);
     }},
    {10098, 5,
     [](const rule_view& s) {
       // The limits of length lie above those of block 10094, so the two blocks exclude each
       // other. Here the same chain need not end the text, since keywords 1651 and 234 must follow
       // it.
       if (!between(s.len, 21394, 48323) || s.page.script_count() != 1 || !s.has(572)) return false;
       const position call = s.chain(50, 0, {672, 572, 939});
       return s.chain(50, call + 1, {1651, 234}) && s.has(278);
     }},
    {10096, 38,
     [](const rule_view& s) {
       // More than 50 declarations are asked for, but keyword 939 needs just three places. The
       // check of how a script opens comes last.
       return between(s.len, 7001, 524287) && s.page.script_count() >= 1 &&
              s.has_all({276, 939, 4}) && s.count(276) > 50 && s.count(939) > 2 &&
              s.has_all({7, 1223, 789}) && has_script_opening_with_percent_escapes(s);
     }},
    // A file is written from many chr calls and then run.
    {10102, 5,
     [](const rule_view& s) {
       // At least 51 of keyword 1550 are needed, and keyword 591 must occur more than 15 times as
       // often: 51 ask for at least 766.
       return s.len > 20000 && s.page.script_count() == 1 && s.has_all({288, 1425, 1180}) &&
              s.count(1550) > 50 && 15 * s.count(1550) < s.count(591) &&
              between(s.count(586), 1, 2);
     }},
    {10104, 5,
     [](const rule_view& s) {
       // The limits apply to the whole page. The script itself may have any length, as long as
       // seven keywords follow in order with gaps of up to 330 bytes.
       return between(s.size, 10001, 34999) &&
              s.chain(330, 0, {1651, 576, 276, 1247, 176, 234, 1141});
     }},
    {10105, 5,
     [](const rule_view& s) {
       // Keyword 1153 stands twice in the list and has to occur twice in a row before 234.
       return between(s.size, 9001, 13999) &&
              s.chain(270, 0, {1651, 1153, 1153, 234, 833, 746, 1255, 2, 171});
     }},
    {10106, 5,
     [](const rule_view& s) {
       return between(s.size, 2001, 9999) && has_base64_decoder_and_another(s);
     }},
    // A page that finds a system folder and starts a program.
    {10120, 5,
     [](const rule_view& s) {
       // The page needs more than two nodes and both an html and a body tag, so a bare script does
       // not match. Keyword 302 is then asked for again, inside a short VBScript.
       return s.size > 800 && s.page.node_count() > 2 && s.page.has(TAG_HTML) &&
              s.page.has(TAG_BODY) && s.has_all({302, 1425, 764, 1393, 1004}) &&
              has_short_vbscript_with(s, 302);
     }},
    {10139, 38,
     [](const rule_view& s) {
       return s.page.script_count() >= 1 && s.has_all({324, 1238}) && s.has_any({1550, 939}) &&
              s.has_all({664, 670, 1651, 1007, 11}) && has_script_decoding_numbers(s);
     }},
    {10146, 38,
     [](const rule_view& s) {
       // The keywords of the first list may be spread over the text, but those of the second must
       // lie in one script of 500 to 1500 bytes.
       return s.len > 500 && s.chain(30, 0, {576, 361, 1651}) &&
              s.has_all({1238, 553, 260, 672, 927}) &&
              s.script_has_all(500, 1500, {576, 361, 1651, 553, 260, 90, 1141});
     }},
    {10147, 38,
     [](const rule_view& s) {
       return s.len > 500 && s.page.script_count() >= 1 &&
              s.has_all({361, 1651, 522, 1094, 1021, 939}) &&
              s.chain(50, 0, {576, 361, 837, 522}) &&
              s.script_has_all(500, 1500, {576, 361, 1651, 1550, 116, 1021, 90, 1141});
     }},
    {10150, 38,
     [](const rule_view& s) {
       // The two lists differ in one keyword: the text needs 939 where the single script needs 90.
       return s.len > 500 && s.has_all({576, 361, 1651, 1513, 260, 939, 1285, 1141}) &&
              s.chain(50, 0, {576, 361, 837}) &&
              s.script_has_all(500, 1500, {576, 361, 1651, 1513, 260, 90, 1285, 1141});
     }},
    {10152, 38,
     [](const rule_view& s) {
       // Keywords 553, 888, 576 and 1141 are in both lists. The other four of the first list may
       // stand outside the script that holds the second.
       return s.len > 500 && s.page.script_count() >= 1 &&
              s.has_all({1238, 306, 1558, 553, 939, 888, 576, 1141}) &&
              s.script_has_all(500, 1500, {576, 1141, 716, 836, 128, 260, 553, 888, 1398});
     }},
    {10170, 38,
     [](const rule_view& s) {
       return s.len > 400 && s.page.script_count() >= 1 && s.has(1651) &&
              s.chain(150, 0, {11, 1523, 11, 1523, 1023, 1023, 670, 1550}) &&
              has_script_writing_decoded_characters(s);
     }},
    {10171, 38,
     [](const rule_view& s) {
       // With gaps of up to 2100 bytes the chain mainly checks order, and keyword 1651 has to come
       // up four times in it. The script test adds the limit of size.
       return s.len > 1900 && s.page.script_count() >= 1 &&
              s.chain(2100, 0, {1651, 939, 152, 1651, 234, 306, 1651, 1238, 1280, 1651, 260}) &&
              s.script_has_all(1800, 2500, {1280, 260, 128, 1651, 252, 1193, 836, 789});
     }},
    {10189, 38,
     [](const rule_view& s) {
       return s.len > 1589 && s.page.script_count() >= 1 &&
              s.has_all({639, 152, 306, 572, 939, 1238, 888}) &&
              s.script_has_all(1600, 2500, {1512, 716, 836, 1651, 90, 1184, 741});
     }},
    {10190, 38,
     [](const rule_view& s) {
       // Compared with block 10189 the text needs keyword 349 as well, while the script does
       // without 1184. A page that has both can match the two blocks.
       return s.len > 1599 && s.page.script_count() >= 1 &&
              s.has_all({639, 152, 306, 572, 939, 1238, 888, 349}) &&
              s.script_has_all(1600, 2500, {1512, 716, 836, 1651, 90, 741});
     }},
    {10191, 38,
     [](const rule_view& s) {
       return s.len > 1599 && s.has_all({1651, 92, 306, 939, 1238, 1589, 541}) &&
              s.script_has_all(1600, 2500, {716, 836, 1651, 1281, 90, 1589, 541});
     }},
    {10192, 38,
     [](const rule_view& s) {
       // Eight of keyword 939 must follow one another with gaps of at most 1500 bytes. Block 10193
       // is content with seven, but wants keyword 306 in place of 1223 in the text.
       return s.len > 999 && s.has_all({576, 1141, 1223, 789, 939, 1651}) &&
              s.chain(1500, 0, {939, 939, 939, 939, 939, 939, 939, 939}) &&
              s.script_has_all(1000, 1500, {576, 1223, 1651, 90, 789});
     }},
    {10193, 38,
     [](const rule_view& s) {
       return s.len > 799 && s.has_all({576, 1141, 306, 789, 939, 1651}) &&
              s.chain(1500, 0, {939, 939, 939, 939, 939, 939, 939}) &&
              s.script_has_all(1050, 1750, {576, 836, 1651, 90, 789});
     }},
    // An unescaped script tag, and a function that decodes pairs of characters.
    {10265, 16,
     [](const rule_view& s) {
       // The two chains start from 0 independently, so the function may stand before or behind the
       // unescaped tag.
       return between(s.size, 15001, 29999) && s.chain(60, 0, {1238, 572, 920}) &&
              s.chain(300, 0, {1651, 522, 1523, 1523, 1023, 1023, 763, 664});
     }},
    {10194, 38,
     [](const rule_view& s) {
       // A text below 200 bytes cannot hold the script of 200 to 300 bytes that the second test
       // looks for.
       return s.len > 199 && s.script_has_all(200, 300, {1518, 992, 431, 297});
     }},
    {10269, 38,
     [](const rule_view& s) {
       if (s.len <= 1499) return false;
       const position handler = s.chain(60, 0, {576, 1141});
       // The chain finds the handler's keywords in order and fairly close together. The script
       // test then makes sure that they belong to one script and not to neighbouring ones.
       return s.chain(500, handler + 1, {324, 1663, 306, 616, 763}) &&
              s.script_has_all(1500, 3000, {576, 1141, 324, 306, 616});
     }},
    // A function that runs a command, one that opens a file, and very many lines to write.
    {10266, 16,
     [](const rule_view& s) {
       // The count of keyword 132 is taken before the chains. A page in this range of size needs
       // more than 200 of them.
       if (!between(s.size, 20001, 39999) || s.count(132) <= 200) return false;
       const position run = s.chain(180, 0, {1651, 56, 636, 1118, 586});
       return s.chain(200, run + 1, {1651, 1284, 1393, 1425, 1229}).found();
     }},
    {10276, 16,
     [](const rule_view& s) {
       return s.page.first(TAG_BUTTON).has(ATTR_STYLE) && s.has_any({572, 490}) &&
              s.chain(500, 0, {1513, 1636, 888, 260, 306, 1141, 306, 116, 1000});
     }},
};

// The second table is built like the first and is run after it. Many of its tests weigh a small
// script against a large page, or look at which tag stands next to which.
constexpr rule_block LATE_BLOCKS[] = {
    // A packed script on a page with a styled button, here and in the next block.
    {10277, 16,
     [](const rule_view& s) {
       // The count of script tags includes end tags, so fewer than seven leaves room for three
       // closed scripts.
       if (s.page.node_count() > 99 || s.page.count(TAG_SCRIPT) >= 7 ||
           !s.page.first(TAG_BUTTON).has(ATTR_STYLE)) {
         return false;
       }
       const position window = s.first(306);
       const position packer = s.chain(300, window, {672, 420, 616, 939, 616, 939, 1193});
       // A text that begins with keyword 306 itself fails, because its position is then 0.
       return window > 0 && s.chain(20, packer, {672, 324});
     }},
    {10281, 16,
     [](const rule_view& s) {
       if (!s.page.first(TAG_BUTTON).has(ATTR_STYLE)) return false;
       const position unescape = s.first(572);
       // The seven keywords of the packer are those of block 10277, but the search starts from
       // keyword 572 instead of 306.
       const position packer = s.chain(300, unescape, {672, 420, 616, 939, 616, 939, 1193});
       return unescape > 0 && s.chain(150, packer, {306, 1376, 1636, 1215, 157, 324});
     }},
    // A stream is saved to a file, beside a frame and a control with a code base.
    {10287, 20,
     [](const rule_view& s) {
       if (!(s.page.has(TAG_IFRAME) &&
             s.page.first(TAG_OBJECT).has_all({ATTR_CLASSID, ATTR_CODEBASE}) && s.has(16))) {
         return false;
       }
       const position saving = s.chain(420, 0, {909, 1147, 909, 717, 186, 1088, 17});
       // Saving and running are separate stages. The second chain starts at the end of the first
       // and has its own, smaller limit of 200 bytes.
       return s.chain(200, saving, {606, 522, 601}).found();
     }},
    {10288, 16,
     [](const rule_view& s) {
       const page_node object = s.page.first(TAG_OBJECT);
       // The class id is looked into last, after the keyword chain has matched. The object must
       // also carry an id.
       return object.has_all({ATTR_CLASSID, ATTR_ID}) &&
              s.chain(400, 0, {1094, 572, 1523, 1013, 606, 1513, 1374, 1524}) &&
              s.holds(object.value(ATTR_CLASSID), 1351);
     }},
    {10067, 27,
     [](const rule_view& s) {
       if (s.page.script_count() != 1) return false;
       const position variable = s.first(276);
       // The first declaration is not counted, so the stretch of about 500 bytes holds six to ten
       // with it.
       if (!between(s.count(276, variable + 1, variable + 500), 5, 9)) return false;
       const position helper = s.chain(100, variable + 1, {1651, 234});
       const position table = s.chain(1000, helper + 1, {1651, 11, 1075, 977});
       const position loop = s.next(1007, table + 1);
       // The chain starts behind the first loop and begins with keyword 1007 again, so a second
       // loop has to follow before keyword 672.
       return s.chain(50, loop + 1, {1007, 672}).found();
     }},
    {10089, 27,
     [](const rule_view& s) {
       return s.len > 1000 && s.page.script_count() == 1 && s.count(276) > 5 &&
              s.has_all({1651, 672, 11, 4, 833, 234, 1007, 977, 243, 7, 1243});
     }},
    // The texts of many elements are fetched by id, decoded and written.
    {10112, 27,
     [](const rule_view& s) {
       if (!between(s.size, 2001, 19999)) return false;
       const position array = s.first(4);
       const position write = s.next(522, array);
       // The counts cover the stretch from the first array to the next write. A second use of one
       // of these keywords elsewhere in the text does no harm.
       const auto count = [&](keyword_id id) { return s.count(id, array, write); };
       return count(1094) == 1 && count(1021) == 1 && count(1540) == 1 && count(324) == 1 &&
              count(526) == 1 && count(1023) > 0 && is_mostly_texts_with_ids(s);
     }},
    {10113, 27,
     [](const rule_view& s) {
       // More than 500 of keyword 572 in one script are the main sign here, and the other tests
       // merely narrow down the page.
       return s.size > 10000 && s.page.script_count() == 1 && s.has(790) && s.count(572) > 500;
     }},
    // A script of digits on a page that redirects.
    {10116, 27,
     [](const rule_view& s) {
       return s.size > 8500 && s.page.script_count() > 0 &&
              stats_digits_exceed_ten_e(s.state.histogram) && opens_with_refresh_header(s);
     }},
    // One loop collects the texts of many like elements, another decodes numbers.
    {10162, 27,
     [](const rule_view& s) {
       return between(s.size, 1001, 99999) && s.page.script_count() <= 3 &&
              s.chain(120, 0, {1007, 11, 1094, 1021}) &&
              s.chain(120, 0, {1007, 11, 1540, 664, 1184}) &&
              count_styled_nodes_with_id(s.page) > 50 && count_distinct_tags(s.page) <= 9;
     }},
    // A list of hex bytes beside a local script file, on a page without a head that is never
    // closed.
    {10163, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 5001, 19999) && between(s.page.node_count(), 6, 14))) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       return between(s.page.script_count(), 1, 3) && !s.page.has(TAG_HEAD) &&
              s.page.count(TAG_HTML) == 1 && s.page.count(TAG_BODY) == 1 && s.has(606) &&
              script.next_same() && script.url(ATTR_SRC).is(URL_SCHEME_NONE) &&
              between(s.count(276), 1, 19) && s.hist('[') < 3 * s.count(276) &&
              count_separated_hex_pairs(s.text) >= 901;
     }},
    {10079, 27,
     [](const rule_view& s) {
       // At most 499 bytes of script in more than 10000 bytes of page are less than a twentieth of
       // it.
       return s.len <= 499 && s.size > 10000 && s.page.has(TAG_TITLE) && s.page.has(TAG_STYLE) &&
              s.has_all({1558, 1651, 672, 1021, 1540, 541, 11, 590});
     }},
    {10091, 27,
     [](const rule_view& s) {
       return between(s.len, 5001, 49999) && between(s.page.node_count(), 6, 19) &&
              s.has_all({324, 939}) && s.chain(300, 0, {1651, 11, 541, 11, 11, 105}) &&
              s.punctuation > 2000 && s.has(501);
     }},
    // The only script is mostly a list of numbers.
    {10097, 27,
     [](const rule_view& s) {
       // The count of one script stands before the use of script text 0 below.
       if (!between(s.len, 5001, 39999) || s.page.script_count() != 1 || s.punctuation <= 2000 ||
           !s.has_all({1651, 11, 541, 105, 939})) {
         return false;
       }
       const text_span script = s.page.script_text(0);
       // Digits and commas of the script must exceed 80 percent of the text. With 10000 bytes that
       // means at least 8001, and whole numbers on both sides avoid rounding.
       return 8 * s.len < 10 * (stats_count_digits(script) + text_count_byte(script, ','));
     }},
    // A short script splits the text of an element of a large, bare page, here and in the next
    // block.
    {10121, 27,
     [](const rule_view& s) {
       return s.len <= 799 && s.size > 10000 && s.page.script_count() == 1 &&
              s.page.node_count() <= 19 && s.has_all({1094, 1021, 283, 939, 11, 1651}) &&
              !s.has(672) && s.has(1223);
     }},
    {10122, 27,
     [](const rule_view& s) {
       return s.len <= 799 && s.size > 10000 && s.page.script_count() == 1 &&
              s.page.node_count() <= 19 && s.has_all({1094, 1021, 283, 11, 1651, 672});
     }},
    // Two loops and a decoder that feeds eval, and all that once more.
    {10075, 27,
     [](const rule_view& s) {
       if (!s.page.has(TAG_OBJECT)) return false;
       // Each stage starts behind the end of the one before, so the second pair of loops and the
       // second decoder cannot be the first ones found again.
       const position loops = s.repeated_chain(2, 4, 0, {1007, 276});
       const position decoder = s.chain(100, loops + 1, {1023, 664, 1023, 672, 572});
       const position later_loops = s.repeated_chain(2, 4, decoder + 1, {1007, 276});
       return s.chain(100, later_loops + 1, {1023, 664, 1023, 672, 572}).found();
     }},
    {10099, 27,
     [](const rule_view& s) {
       if (!between(s.len, 6001, 59999) || s.digits <= 4000 || s.page.script_count() > 2) {
         return false;
       }
       // Everything below is looked for behind the first keyword 336, and what stands ahead of it
       // does not count.
       const position rest = s.first(336) + 1;
       return s.has_all({672, 1706, 105, 670, 541}, rest) && s.chain(30, rest, {939, 1342}) &&
              s.repeated_chain(4, 20, rest, {526, 1023});
     }},
    {10161, 27,
     [](const rule_view& s) {
       return s.page.node_count() <= 39 && s.size <= 9999 &&
              s.chain(150, 0, {837, 1540, 105, 234}) && s.chain(50, 0, {837, 234, 939}) &&
              s.chain(220, 0, {837, 1007, 105, 353, 234}) &&
              s.has_all({244, 909, 44, 1513, 888, 1428});
     }},
    {10137, 27,
     [](const rule_view& s) {
       return between(s.size, 10001, 39999) && s.len > 400 && s.len <= 1999 &&
              s.page.node_count() < 20 && s.page.first_node() && s.page.script_count() > 0 &&
              s.chain(100, 0, {1651, 324, 234}) && s.chain(60, 0, {1651, 672, 234}) &&
              s.chain(50, 0, {1094, 1021}) && s.has(7);
     }},
    {10155, 27,
     [](const rule_view& s) {
       // Block 10137 is close to this one but also asks for a count of scripts and for keyword
       // 672. Here keywords 1223, 789 and 1411 take their place.
       return between(s.size, 1001, 99999) && s.len > 400 && s.len < 2000 &&
              s.page.node_count() < 20 && s.page.first_node() &&
              s.chain(100, 0, {1651, 324, 234}) && s.chain(50, 0, {1094, 1021}) &&
              s.has_all({7, 1223, 789, 1411});
     }},
    // A local script file, and scripts that only write and hold a long hex string.
    {10141, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1001, 9999) || s.page.node_count() > 16) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       // The source must be a URL without a scheme, and the absence of keywords 1651 and 276 rules
       // out scripts that define functions or variables of their own.
       return script.url(ATTR_SRC).is(URL_SCHEME_NONE) && script.has(ATTR_TYPE) &&
              between(s.page.script_count(), 3, 6) && s.has_none({1651, 276}) &&
              between(s.count(522), 3, 6) && longest_run_of_hex_pairs(s.text) > 200;
     }},
    {10156, 27,
     [](const rule_view& s) {
       // More than 1000 bytes of the page must lie outside the script, next to a body tag that has
       // a load handler.
       return between(s.len, 1001, 2999) && s.size - s.len > 1000 && s.page.node_count() < 21 &&
              s.page.first(TAG_BODY).has(ATTR_ONLOAD) &&
              s.has_all({1651, 1540, 1094, 4, 748, 449, 105, 664, 629, 606, 1352, 306}) &&
              s.chain(500, 0, {1523, 11, 1184, 664, 629, 1540}) &&
              s.chain(500, 0, {1651, 4, 1540, 1094});
     }},
    {10157, 27,
     [](const rule_view& s) {
       // The frame is that of block 10156, with the same limits and load handler. The keywords
       // differ, so a page may match one block, both or neither.
       return between(s.len, 1001, 2999) && s.size - s.len > 1000 && s.page.node_count() < 21 &&
              s.page.first(TAG_BODY).has(ATTR_ONLOAD) &&
              s.has_all({1651, 1094, 4, 748, 105, 664, 629, 606, 46}) &&
              s.chain(100, 0, {1523, 11, 105}) && s.chain(600, 0, {1651, 1094, 1021});
     }},
    {10169, 27,
     [](const rule_view& s) {
       // The load handler and the id of the first input are tested before the keywords. This block
       // needs exactly two scripts and sets no lower limit on the bytes around them.
       return between(s.len, 1001, 2999) && s.page.node_count() < 21 &&
              s.page.script_count() == 2 && s.page.first(TAG_BODY).has(ATTR_ONLOAD) &&
              s.page.first(TAG_INPUT).has(ATTR_ID) &&
              s.has_all({1540, 943, 789, 11, 1651, 606, 664}) &&
              s.chain(150, 0, {1523, 11, 1184, 664});
     }},
    {10166, 27,
     [](const rule_view& s) {
       return between(s.len, 10001, 29999) && s.page.node_count() <= 15 &&
              s.page.script_count() <= 3 && !s.page.has(TAG_HTML) && s.page.has(TAG_BODY) &&
              s.has(4) && s.repeated_chain(2, 70, 0, {664, 1428, 1021}) &&
              s.chain(100, 0, {1243, 105, 105}) && s.has_all({888, 105});
     }},
    {10205, 27,
     [](const rule_view& s) {
       // The script has at most 399 bytes and the page at least 2001, so the script stays below a
       // fifth of the page.
       return between(s.size, 2001, 3999) && s.len > 200 && s.len < 400 && s.page.has(TAG_BODY) &&
              s.page.has(TAG_APPLET) && s.page.has(TAG_TEXTAREA) && s.page.node_count() < 25 &&
              s.chain(200, 0, {522, 1428, 1021, 116, 672, 116, 1428});
     }},
    {10223, 27,
     [](const rule_view& s) {
       // Less than one percent of the page is script: at most 499 bytes out of at least 80001.
       return between(s.size, 80001, 109999) && s.len > 300 && s.len < 500 &&
              between(s.page.node_count(), 6, 15) && s.page.script_count() == 1 &&
              s.page.has(TAG_DIV) &&
              s.chain(500, 0, {576, 950, 353, 939, 1651, 1428, 1021, 1007, 11, 606, 1651});
     }},
    {10239, 27,
     [](const rule_view& s) {
       // The script is short, and no keyword is asked for. The match rests on the sizes and on a
       // div full of digits.
       return between(s.size, 30001, 49999) && s.len > 500 && s.len < 820 &&
              between(s.page.node_count(), 6, 15) && has_div_full_of_digits(s.page);
     }},
    {10241, 27,
     [](const rule_view& s) {
       // The limits nearly equal those of block 10239, but here the page as a whole has to consist
       // of digit divs.
       return between(s.size, 30001, 49999) && s.len > 500 && s.len < 800 &&
              is_made_of_digit_divs(s.page);
     }},
    // A page that is one huge script, not packed, with eval right before String and fromCharCode.
    {10245, 27,
     [](const rule_view& s) {
       return between(s.size, 100001, 149999) && s.len > 100000 && s.len < 150000 &&
              between(s.page.node_count(), 4, 10) && s.page.script_count() == 1 &&
              s.chain(100, 0, {672, 616, 763}) && !s.has(420);
     }},
    {10250, 27,
     [](const rule_view& s) {
       // At least 50001 digits in at most 119999 bytes make up over two fifths of the script.
       return between(s.size, 80001, 119999) && s.len > 80000 && s.len < 120000 &&
              between(s.page.node_count(), 6, 18) && s.page.script_count() == 1 &&
              s.page.has(TAG_APPLET) && s.page.has(TAG_PARAM) && s.digits > 50000 &&
              s.digits <= 79999 && s.chain(350, 0, {152, 594, 1210});
     }},
    {10256, 27,
     [](const rule_view& s) {
       // Sizes and digits are limited as in block 10250. The applet is not needed here and the
       // range of nodes is lower, so a page with 6 to 12 nodes may match both.
       if (!between(s.size, 80001, 119999) || s.len <= 80000 || s.len > 119999 ||
           !between(s.page.node_count(), 4, 12) || s.page.script_count() != 1 ||
           s.digits <= 50000 || s.digits > 79999) {
         return false;
       }
       const position helper = s.chain(80, 0, {1651, 234, 1540});
       return s.chain(120, helper + 1, {1326, 939, 672}).found();
     }},
    {10257, 27,
     [](const rule_view& s) {
       return between(s.size, 130001, 159999) && s.len > 130000 && s.len < 160000 &&
              between(s.page.node_count(), 4, 12) && s.page.script_count() == 1 &&
              s.chain(120, 0, {1007, 553, 1563, 672}) && between(s.count(550), 25001, 49999);
     }},
    {10261, 27,
     [](const rule_view& s) {
       // More than 90 percent of the page must be script: a page of 100000 bytes needs more than
       // 90000. Multiplying both sides keeps the comparison in whole numbers.
       if (!between(s.size, 80001, 129999) || 10 * s.len <= 9 * s.size ||
           !between(s.page.node_count(), 4, 12) || s.page.script_count() != 1 ||
           s.digits <= 50000 || s.digits > 79999) {
         return false;
       }
       const position array = s.chain(150, 0, {1328, 1223, 1238, 606, 4});
       return s.chain(150, array + 1, {1523, 11, 1223, 672}).found();
     }},
    {10268, 27,
     [](const rule_view& s) {
       // Many small scripts are expected, 11 to 49 of them, with an applet or an object and a
       // first param tag that has a value.
       if (!between(s.size, 10001, 29999) || !between(s.page.script_count(), 11, 49) ||
           !between(s.page.node_count(), 23, 199) || s.len <= 1000 ||
           (!s.page.has(TAG_APPLET) && !s.page.has(TAG_OBJECT)) ||
           !s.page.first(TAG_PARAM).has(ATTR_VALUE)) {
         return false;
       }
       const position loop = s.chain(150, 0, {1007, 1184, 1184, 11});
       // Three tests with keyword 639 must follow the loop, and the closing chain starts behind
       // the last of them.
       const position tests = s.chain(150, loop + 1, {639, 639, 639});
       return s.chain(50, tests + 1, {576, 947, 1141}).found();
     }},
    // A decoder between two writes of unescaped text.
    {10262, 27,
     [](const rule_view& s) {
       if (!between(s.size, 10001, 19999) || s.len <= 9000 || s.len > 13999 ||
           !between(s.page.node_count(), 2, 6) || s.page.script_count() != 1) {
         return false;
       }
       // The first write has to end before the decoder begins, and the second starts behind the
       // decoder, so a text with a single write fails.
       const position write = s.chain(40, 0, {522, 572});
       const position decoder =
           s.chain(150, write + 1, {1651, 572, 606, 1007, 1013, 763, 105, 1184});
       return s.chain(40, decoder + 1, {522, 572}).found();
     }},
    {10224, 27,
     [](const rule_view& s) {
       // Thousands of nodes stand around 2001 to 2999 bytes of script. The node range drops
       // ordinary small pages before the five stages below are searched.
       if (!between(s.size, 100001, 149999) || s.len <= 2000 || s.len >= 3000 ||
           !between(s.page.node_count(), 2000, 4000) || s.page.script_count() != 1) {
         return false;
       }
       const position opening = s.chain(200, 0, {1651, 234, 445, 445});
       const position loop = s.chain(500, opening + 1, {1651, 1238, 4, 1523, 11, 1023, 234});
       const position helper = s.chain(100, loop + 1, {1651, 234, 606});
       const position call = s.chain(100, helper + 1, {672, 306});
       // The last stage wants its three keywords twice in a row, behind the call.
       return s.repeated_chain(2, 100, call + 1, {1651, 234, 445}).found();
     }},
    {10243, 27,
     [](const rule_view& s) {
       if (!between(s.size, 300001, 499999) || s.len <= 300 || s.len >= 500 ||
           !between(s.page.node_count(), 4, 20) || s.page.script_count() != 1) {
         return false;
       }
       // The three chains allow gaps of 15 bytes, so the keywords of a stage stand almost side by
       // side. The search for a huge id comes last.
       const position eval = s.chain(15, 0, {1223, 672});
       const position unescape = s.chain(15, eval + 1, {1223, 572});
       return s.chain(15, unescape + 1, {789, 1235}) && has_huge_id(s.page);
     }},
    {10282, 27,
     [](const rule_view& s) {
       // Five further keywords may stand anywhere in the text. The order matters just for the six
       // in the chain.
       return between(s.size, 30000, 40000) && s.page.has(TAG_APPLET) &&
              s.chain(250, 0, {576, 1032, 1409, 1032, 1141, 623}) &&
              s.has_all({1193, 625, 1391, 263, 488});
     }},
    {10283, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 60000, 100000) && s.page.has(TAG_APPLET) && s.page.has(TAG_I))) {
         return false;
       }
       const position opening = s.chain(100, 0, {763, 546});
       // The second chain starts at the end of the first and may stretch much further, with gaps
       // of 500 bytes instead of 100.
       return s.chain(500, opening, {1428, 67, 1431, 46, 664, 1562, 606}).found();
     }},
    // A short decoder, and thousands of digits in the first input field.
    {30147, 28,
     [](const rule_view& s) {
       if (s.loaded.len <= 5000 || s.len <= 100 || s.len >= 600 || s.page.node_count() <= 5 ||
           s.page.node_count() > 27) {
         return false;
       }
       const page_node input = s.page.first(TAG_INPUT);
       // Five orders of keywords stand for variants of the decoder, and one is enough. The digits
       // of the input's value are counted after that, so a page without a matching decoder skips
       // the count.
       return input.has(ATTR_VALUE) &&
              (s.chain(400, 0, {576, 50, 283, 11, 763, 672}) ||
               s.chain(400, 0, {616, 116, 11, 616, 763, 672}) ||
               s.chain(400, 0, {616, 11, 1146, 116, 672}) ||
               s.chain(300, 0, {1238, 324, 616, 763, 672}) ||
               s.chain(450, 0, {1651, 1146, 763, 116, 283, 522})) &&
              stats_count_digits(input.value(ATTR_VALUE)) > 3000;
     }},
    // The first script of the page is full of digits.
    {30148, 28,
     [](const rule_view& s) {
       if (s.loaded.len <= 50000 || s.len <= 3000 || s.len >= 70000) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       // The 3000 bytes may lie in the script tag itself or between it and its end tag. The owner
       // test makes sure that script text 0, whose digits are counted last, belongs to this tag.
       return script.next().is_end(TAG_SCRIPT) &&
              (script.length() > 3000 || script.next().offset() - script.end() > 3000) &&
              s.page.script_count() >= 1 && s.page.owner_of(s.page.scripts()[0]) == script &&
              s.chain(300, 0, {616, 1651, 672, 1238, 664}) &&
              stats_count_digits(s.page.script_text(0)) > 10000;
     }},
    {30149, 28,
     [](const rule_view& s) {
       // Three to 17 nodes and more than 2500 digits are left when none of these conditions holds.
       if (s.loaded.len <= 4000 || s.len <= 3000 || s.len >= 70000 || s.page.node_count() <= 2 ||
           s.page.node_count() > 17 || s.digits <= 2500) {
         return false;
       }
       const position opening = s.chain(300, 0, {576, 1238, 1021, 616});
       return s.chain(100, opening + 1, {1238, 50, 888}).found();
     }},
    {30153, 28,
     [](const rule_view& s) {
       // The chain looks at the last 200 bytes, and the lower limit of 7000 keeps that start
       // inside the text.
       return s.loaded.len > 70000 && s.len > 7000 && s.len < 100000 && s.page.node_count() > 2 &&
              s.page.node_count() <= 17 && s.digits > 2500 && first_script_fills_body(s.page) &&
              s.chain(200, s.len - 200, {616, 763, 672});
     }},
    {30154, 28,
     [](const rule_view& s) {
       // This is block 30153 with a longer tail of 350 bytes, scripts of up to 149999 bytes, and
       // keyword 830 in place of 763.
       return s.loaded.len > 70000 && s.len > 7000 && s.len < 150000 && s.page.node_count() > 2 &&
              s.page.node_count() <= 17 && s.digits > 2500 && first_script_fills_body(s.page) &&
              s.chain(350, s.len - 350, {616, 830, 672});
     }},
    // The page ends in an applet and a script of digits.
    {30156, 28,
     [](const rule_view& s) {
       if (s.loaded.len <= 70000 || s.len <= 7000 || s.len >= 166000) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       return s.page.node_count() > 2 && s.page.node_count() <= 17 && s.digits > 2500 &&
              script.prev().is_end(TAG_APPLET) && script.next() == s.page.last_node() &&
              s.chain(350, s.len - 350, {616, 576, 306, 672, 1523});
     }},
    // The body opens with an applet and ends in a script.
    {30189, 28,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 50001, 169999) || s.len <= 50000 || s.len >= 170000) return false;
       const page_node end = s.page.second(TAG_BODY);
       return s.page.first(TAG_SCRIPT).next() && s.has_all({1238, 763, 616, 672, 11}) &&
              s.page.node_count() < 30 && s.chain(200, 0, {763, 672}) &&
              s.page.first(TAG_BODY).next().is(TAG_APPLET) && end.is_end() &&
              end.prev().is(TAG_SCRIPT) && end.next().is(TAG_HTML) &&
              end.next().offset() == end.end();
     }},
    {30195, 28,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 6001, 99999) || s.len <= 200 || s.len >= 500) return false;
       const page_node script = s.page.first(TAG_SCRIPT);
       // Two steps from the script tag lead past its end tag to the body tag, and the test below
       // checks that both are what is expected.
       const page_node body = script.next().next();
       // The keywords must stand in the first 380 bytes of a script that has fewer than 500.
       return s.has_any({606, 11}, 0, 380) && s.has_all({1044, 283, 1238, 672}, 0, 380) &&
              per_hundred(script.offset() - s.page.first_node().offset(), s.len) > 90 &&
              script.next().is(TAG_SCRIPT) && body.is(TAG_BODY) && body.next().is(TAG_HTML) &&
              body.end() == body.next().offset();
     }},
    // A long stretch rich in digits, and only behind it the first split.
    {30196, 28,
     [](const rule_view& s) {
       if (!between(s.len, 60001, 99999)) return false;
       const position opening =
           s.chain(100, 0, {306, 606}).or_else(s.chain(50, 0, {846, 606, 1472}));
       const position split = s.next(283, opening);
       // More than 60000 bytes must lie between the opening and the first keyword 283 behind it,
       // so one split inside the stretch is enough to fail. What uses the data has to follow
       // within 300 bytes.
       return split - opening > 60000 && s.count(606, 0, opening + 100) == 2 &&
              s.has(1044, split, split + 300) && s.chain(15, 0, {306, 672}) &&
              s.has(1651, split, split + 300) && s.digits > s.len / 4;
     }},
    {30210, 28,
     [](const rule_view& s) {
       // Besides a body that ends in a script, the tag after the second body tag must be an html
       // tag.
       return between(s.loaded.len, 40001, 49999) && s.len > 500 && s.len < 1000 &&
              s.has_all({672, 50, 1651, 1562, 1238, 1523, 601}) && body_ends_in_script(s.page) &&
              s.page.second(TAG_BODY).next().is(TAG_HTML);
     }},
    {30218, 28,
     [](const rule_view& s) {
       // The script has fewer than 1000 bytes of at least 10001 loaded, so it makes up less than a
       // tenth.
       return between(s.loaded.len, 10001, 19999) && s.len > 500 && s.len < 1000 &&
              s.page.script_count() == 1 && s.has_all({306, 1651, 90, 50, 11, 1021, 1044}) &&
              body_ends_in_script(s.page);
     }},
    {30221, 28,
     [](const rule_view& s) {
       // Both lengths lie between 4001 and 4999, so the load is nearly all script. Keywords 1556
       // and 601 may stand anywhere, while 1007 has to end the chain.
       return between(s.loaded.len, 4001, 4999) && s.len > 4000 && s.len < 5000 &&
              s.page.script_count() == 1 && s.has_all({616, 1651, 672, 1238, 1556, 664, 601}) &&
              body_ends_in_script(s.page) && s.chain(355, 0, {616, 1651, 672, 1238, 664, 1007});
     }},
    {30222, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 40001, 44999) && s.len > 800 && s.len < 1000 &&
              s.page.script_count() == 1 && s.has_all({1651, 42, 1238, 1556, 681, 601}) &&
              s.page.first(TAG_SCRIPT).prev().is(TAG_SPAN) &&
              s.chain(350, 0, {1556, 601, 42, 1651, 50, 1651});
     }},
    {30223, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 18001, 19999) && s.len > 650 && s.len < 800 && s.has(939) &&
              s.has_any({1196, 42}) && s.has_any({197, 672}) &&
              s.has_all({1238, 1556, 1184, 1044}) && body_ends_in_script(s.page) &&
              s.chain(330, 0, {576, 1238, 11, 1556, 90});
     }},
    {30224, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 3251, 3999) && s.len > 600 && s.len < 900 &&
              s.page.script_count() == 1 && s.has_all({306, 1651, 616, 939, 681, 1021, 1044}) &&
              body_ends_in_script(s.page) &&
              s.chain(500, 0, {306, 1651, 939, 50, 11, 1021, 90, 1044});
     }},
    {30225, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 14501, 24999) && s.len > 600 && s.len < 900 &&
              s.has_any({1196, 943}) && s.has(939) && s.has_any({1556, 672}) && s.has(1044) &&
              s.page.has(TAG_APPLET) && body_ends_in_script(s.page) &&
              (s.chain(700, 0, {672, 1556, 1044}) || s.chain(700, 0, {681, 1013, 1556}) ||
               s.chain(700, 0, {672, 1013, 90}));
     }},
    {30226, 28,
     [](const rule_view& s) {
       // The load has the same range as in block 30225, but the script must be longer than 13500
       // bytes instead of shorter than 900, so one page cannot match both.
       return between(s.loaded.len, 14501, 24999) && s.len > 13500 && s.len < 19000 &&
              s.has(1238) && s.has_any({522, 42}) && s.has(939) && s.has_any({1556, 681}) &&
              s.has(1044) && s.page.has(TAG_OBJECT) && body_ends_in_script(s.page) &&
              s.chain(200, 0, {576, 1044, 606});
     }},
    {30227, 28,
     [](const rule_view& s) {
       return between(s.loaded.len, 81001, 84999) && s.len > 350 && s.len < 500 &&
              s.page.second(TAG_SCRIPT).next().is_end(TAG_BODY) &&
              s.chain(500, 0, {1193, 1184, 1021, 90, 670});
     }},
    {30228, 28,
     [](const rule_view& s) {
       // The loaded length has no lower limit here. The script must have between 351 and 749
       // bytes.
       return s.loaded.len <= 84999 && s.len > 350 && s.len < 750 &&
              body_ends_in_closed_script(s.page) && s.chain(50, 0, {1651, 4}) &&
              s.chain(500, 0, {576, 672, 1021, 90, 105});
     }},
    {30230, 28,
     [](const rule_view& s) {
       // The frame is the same as in block 30231, with the same sizes, applet and closing script.
       // The two blocks differ in their keywords alone.
       return s.loaded.len <= 24999 && s.len > 600 && s.len < 1000 && s.page.has(TAG_APPLET) &&
              body_ends_in_closed_script(s.page) && s.has_all({939, 1013, 1556, 1184, 1044}) &&
              s.script_has_all(500, 1000, {1651, 939, 1184, 576, 1007, 1523, 103});
     }},
    {30231, 28,
     [](const rule_view& s) {
       return s.loaded.len <= 24999 && s.len > 600 && s.len < 1000 && s.page.has(TAG_APPLET) &&
              body_ends_in_closed_script(s.page) && s.has_all({939, 1013, 50, 1184, 42}) &&
              s.script_has_all(500, 1000, {50, 939, 1184, 576, 1007, 42, 1013});
     }},
    {30232, 28,
     [](const rule_view& s) {
       // At least 13001 bytes of script in a load of at most 14999 leave little room for markup.
       return s.loaded.len <= 14999 && between(s.len, 13001, 14499) && s.page.has(TAG_APPLET) &&
              body_ends_in_closed_script(s.page) &&
              s.chain(300, 0, {576, 1141, 306, 672, 1238, 763, 1523});
     }},
    {30235, 28,
     [](const rule_view& s) {
       // The chain fixes the order of eight keywords, and the script test wants most of them again
       // in one script of 900 to 1200 bytes.
       return s.loaded.len <= 21999 && s.len > 800 && s.len < 1500 && s.page.has(TAG_APPLET) &&
              s.chain(700, 0, {1651, 1513, 672, 103, 606, 1556, 1540, 1523}) &&
              s.script_has_all(900, 1200, {1651, 1513, 576, 888, 1523, 1540});
     }},
    {30236, 28,
     [](const rule_view& s) {
       // Without an applet the script must have at least 1000 bytes. Block 30237 asks for the
       // applet and accepts scripts from 800 bytes on. Start and end tags both count as divs, so
       // 28 closed ones are enough.
       return s.loaded.len <= 21999 && s.len > 800 && s.len < 1500 &&
              s.chain(1000, 0, {1651, 576, 1193, 763, 1523}) &&
              s.script_has_all(1000, 1500, {1651, 576, 1193, 1523}) && s.page.count(TAG_DIV) > 55;
     }},
    {30237, 28,
     [](const rule_view& s) {
       return s.loaded.len <= 21999 && s.len > 800 && s.len < 1500 && s.page.has(TAG_APPLET) &&
              s.chain(1000, 0, {1651, 576, 1193, 763, 1523}) &&
              s.script_has_all(800, 1500, {1651, 576, 1193, 1523}) && s.page.count(TAG_DIV) > 55;
     }},
    {30238, 28,
     [](const rule_view& s) {
       // More than 800 percent signs are needed. The chain wants keyword 1540 twice in a row, and
       // 90 four times.
       return s.loaded.len <= 9999 && s.page.has(TAG_APPLET) &&
              s.chain(300, 0, {1540, 1540, 1651, 234, 90, 90, 90, 90}) && s.hist('%') > 800;
     }},
};

}  // namespace

// Hands both tables to the runner in one call, the early one first, with the same state and
// detection list.
status ruleset_html_file1(scan_state& state, detection_list& list) {
  return ruleset_run_tables({EARLY_BLOCKS, LATE_BLOCKS}, state, list);
}
