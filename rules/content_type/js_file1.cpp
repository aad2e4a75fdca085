// The first of the five rule files for JavaScript objects.

#include <algorithm>

#include "rules/content_type/declarations.h"
#include "rules/content_type/js_file1_walks.h"
#include "rules/content_type/js_files.h"
#include "rules/runner.h"

namespace {

// Only totals are compared, not order or nesting, so a text with ")(" passes as well. The counts
// cover the whole text, strings included.
bool has_paired_parentheses_and_brackets(const rule_view& s) {
  return s.hist('(') == s.hist(')') && s.hist('[') == s.hist(']');
}

// Where the opening ends that two blocks ask of a text that begins with '#'.
position end_of_hash_opening(const rule_view& s) {
  // Both conditions guard the chain: the text must begin with '#', and the first 1253 must lie
  // near the front, but not in the first few bytes. Otherwise NOT_FOUND goes back, and the callers
  // meet it in their own test against 399.
  if (!(s.text[0] == '#' && between(s.first(1253), 11, 299))) return NOT_FOUND;
  return s.chain(80, 0, {1256, 1253, 1295, 282, 82});
}

// An entry takes one of two shapes. Most give an id, a second number and a test that answers yes
// or no. Where one shared test can lead to several results, the entry is a single function that
// returns the id and number itself, or NO_MATCH.
constexpr rule_block BLOCKS[] = {
    {50011, 18,
     [](const rule_view& s) {
       // The length limit comes first so that s.len - 1000 is a valid start. One chain ties the
       // rule to the opening, the other to the last 1000 bytes, and nothing is asked of what lies
       // between.
       return s.len > 10000 && s.chain(300, 0, {1651, 1075, 92, 748, 846}) &&
              s.chain(800, s.len - 1000, {672, 637, 637, 637, 637, 637, 763, 637, 1044});
     }},
    {10050, 38,
     [](const rule_view& s) {
       // Keyword 545 vetoes every variant. The chains differ in what follows 1328, which is 1396,
       // 276 or neither, and in the order of 672, 572 and 939. A chain fixes its order, so each
       // accepted order needs a chain of its own.
       return !s.has(545) && (s.chain(800, 0, {336, 1328, 1396, 672, 572, 939, 332}) ||
                              s.chain(800, 0, {336, 1328, 1396, 572, 939, 672, 332}) ||
                              s.chain(800, 0, {336, 1328, 1396, 939, 672, 572, 332}) ||
                              s.chain(800, 0, {336, 1328, 276, 672, 572, 939, 332}) ||
                              s.chain(800, 0, {336, 1328, 276, 939, 672, 572, 332}) ||
                              s.chain(800, 0, {336, 1328, 276, 939, 572, 672, 332}) ||
                              s.chain(800, 0, {336, 1328, 672, 572, 939, 332}) ||
                              s.chain(820, 0, {336, 1328, 276, 572, 939, 672, 332}) ||
                              s.chain(820, 0, {336, 1328, 276, 939, 572, 672, 332}));
     }},
    // A try block and, soon after it, a replace that feeds eval.
    {10151, 38,
     [](const rule_view& s) {
       if (s.len <= 500) return false;
       const position opening = s.chain(600, 0, {576, 361, 1651, 939});
       // The second chain starts one byte past the end of the first, so that it moves forward from
       // the opening. The last test then limits the whole way from the opening to the call, not
       // just the single steps.
       const position call = s.chain(200, opening + 1, {1513, 927, 939, 260, 672});
       return call - opening < 300;
     }},
    {10153, 38,
     [](const rule_view& s) {
       // The three chains all start at the front and do not depend on each other, so their
       // keywords may be interleaved. The long list only asks for presence, in any order, and 1619
       // rules the text out.
       return between(s.len, 501, 3999) && s.chain(20, 0, {306, 1238}) &&
              s.chain(10, 0, {1558, 1651}) && s.chain(350, 0, {927, 939}) &&
              s.has_all({1409, 888, 553, 260, 576, 1141, 716, 836, 128, 1398, 416, 1298}) &&
              !s.has(1619);
     }},
    // A load handler, set in a try block, that creates an element.
    {10164, 38,
     [](const rule_view& s) {
       return s.len > 500 && s.has_all({361, 1513, 1280, 260, 939}) &&
              s.chain(80, 0, {576, 361, 1651, 1513}) && !s.has(1310);
     }},
    {10278, 16,
     [](const rule_view& s) {
       // The search starts at offset 10000, so the same sequence nearer the front does not count.
       // Keyword 763 may then stand at any distance after the end of the chain.
       return s.has(763, s.chain(400, 10000, {576, 1513, 888, 1141, 92, 606, 606}), TO_END);
     }},
    // A script tag for a remote page is written at the very end.
    {30051, 17,
     [](const rule_view& s) {
       // The lower limit of 201 keeps s.len - 200 above zero. The excluded keywords are looked for
       // in the same last 200 bytes, so they may occur earlier without harm to the match.
       return s.size < 25000 && between(s.len, 201, 24999) &&
              s.chain_n(200, s.len - 200, {522, 1623, 558, 481, 1327, 1623}) &&
              s.has_none({643, 313, 27, 1003, 963}, s.len - 200);
     }},
    {30052, 17,
     [](const rule_view& s) {
       return between(s.len, 501, 2499) && s.chain_n(200, 0, {1238, 708, 1054, 363, 481, 389});
     }},
    {30115, 17,
     [](const rule_view& s) {
       // More than 1000 commas are required besides the fixed opening and ending, which asks for a
       // long list in the middle without a look at its items.
       return between(s.len, 1001, 39999) && s.hist(',') > 1000 && s.chain(200, 0, {276, 90}) &&
              s.chain(300, s.len - 500, {1651, 1007, 11, 541, 105}) && s.has_none({1079, 629});
     }},
    // Packed code near the end that is rich in Unicode escapes.
    {30234, 17,
     [](const rule_view& s) {
       const position packer = s.first(420);
       // The first 420 must lie beyond four fifths of the text. With 10000 bytes it has to stand
       // after about offset 8000.
       if (!(percent(packer, s.len) > 80)) return false;
       const position split = s.next(324, packer);
       // The chain must end at the first 324 after the packer. This ties the words to the stretch
       // before the split, which is the same stretch that is then checked for escapes.
       return s.has_all({1076, 925, 1587}, packer) &&
              s.chain(600, packer, {420, 1076, 925, 1587, 324}) == split &&
              has_zeros_of_unicode_escapes(s.text.slice(packer, split));
     }},
    // A remote frame is written at the very end.
    {30291, 28,
     [](const rule_view& s) {
       if (s.len <= 200) return false;
       const position width = s.chain(100, s.next(232, s.len - 200), {938, 28, 719, 730});
       // Both chains start from the same place and differ only in the middle keyword, 1003 or
       // 1331. Either is enough.
       return s.chain(50, width, {481, 1003, 776}) || s.chain(50, width, {481, 1331, 776});
     }},
    {30313, 28,
     [](const rule_view& s) {
       if (!(between(s.len, 45001, 49999) && s.count(923) > 200)) return false;
       const position opening = s.chain(50, 0, {1651, 923, 923});
       // The four chains all start at the same opening, so each is a separate demand on the text
       // after it. Their order among themselves is free.
       return s.chain(100, opening, {576, 923, 1141, 923}) &&
              s.chain(100, opening, {1007, 923, 1013}) &&
              s.chain(100, opening, {1651, 234, 923, 283}) && s.chain(50, opening, {943, 923});
     }},
    // A hidden frame is written near the end.
    {10009, 38,
     [](const rule_view& s) {
       // The length is tested first so that the start of the last 1024 bytes is not negative. Both
       // the single keyword and the chain begin from there.
       if (!(s.len > 1024 && s.has(1054, s.len - 1024, TO_END))) return false;
       const position source = s.chain(100, s.len - 1024, {522, 1054, 363});
       return s.chain(100, source, {1449, 1064, 592, 1433, 258}).found();
     }},
    // A remote frame is written into an absolutely positioned block.
    {30309, 17,
     [](const rule_view& s) {
       return between(s.len, 251, 74999) &&
              s.chain(250, 0, {522, 67, 156, 1057, 67, 1125, 1054, 363, 481, 1242});
     }},
    {30385, 28,
     [](const rule_view& s) {
       if (!(s.len < 600 && s.count(1174) > 2)) return false;
       const position start = s.chain(100, 0, {522, 1125, 1238, 158});
       // The end is sought from the start, and the keywords below are then counted between the
       // two. Hits elsewhere in this short text neither help nor hurt, apart from 1174, which is
       // counted over the whole text.
       const position end = s.chain(50, start, {621, 1556});
       return s.has_all({1054, 481, 1057}, start, end) && s.count(503, start, end) == 2;
     }},
    // A remote script tag is written at the very end.
    {50089, 18,
     [](const rule_view& s) {
       if (!(s.len > 155 && s.size > 1099 && s.count(522) < 20)) return false;
       const position end = s.chain(155, s.len - 155, {522, 920, 1357, 1122, 1449, 1155, 1575});
       // The chain has to finish within the last 30 bytes, and 1300 may not follow it. For a text
       // of 2000 bytes the end must be at 1970 or later.
       return end >= s.len - 30 && !s.has(1300, end, TO_END) &&
              s.has_none({391, 1680}, s.len - 155);
     }},
    {50098, 18,
     [](const rule_view& s) {
       return between(s.size, 10000, 14000) && s.hist('%') > 1200 &&
              s.chain(150, 0, {245, 599, 939, 301, 1492, 1333});
     }},
    {20004, 38,
     [](const rule_view& s) {
       // Digits must make up more than a quarter of the text, and quotes and commas together more
       // than 3000 bytes. The text may also be at most 5000 bytes shorter than s.size.
       if (!(s.len > 25000 && s.len > s.size - 5000 && s.hist("',") > 3000 &&
             s.has_all({44, 1001}) && s.len / 4 < s.digits)) {
         return false;
       }
       const position opening = s.chain(100, 0, {1651, 44, 1075, 1367});
       const i64 functions = s.count(1651);
       // Keywords 234 and 1075 must each occur about as often as 1651, within nine. With 120
       // functions both counts have to lie between 111 and 129.
       return s.chain(100, opening, {1651, 4}) && between(functions, 101, 149) &&
              s.each_between({234, 1075}, functions - 9, functions + 9);
     }},
    {20014, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2501, 3999) && s.has_all({147, 1175}))) return false;
       const position start = s.chain(80, 0, {1651, 147, 1007, 1175, 1013});
       const position end = s.next(590, start);
       // The inner chain gives the place from which the outer one goes on, which allows a new run
       // of keywords to be tied to the end of the first. The other counts are bound to the span
       // from start to end, except 4, which is counted from the beginning of the text.
       return s.count(276, start, end) >= 6 && between(end - start, 401, 799) &&
              s.count(4, 0, end) > 0 && between(s.count(1651, start, end), 3, 4) &&
              s.chain(50, s.chain(50, start, {1651, 672, 1651}), {572, 672, 616});
     }},
    {20028, 44,
     [](const rule_view& s) {
       // The bytes '&' and 'k' together must fill more than half of the text, and 'a' alone more
       // than one byte in 32.
       if (!(s.len > 92160 && s.len / 2 < s.hist("&k") && s.len / 32 < s.hist('a') &&
             s.text.starts_with("a=0"))) {
         return false;
       }
       const position execute = s.next(425, s.first(591));
       // The first 425 after the first 591 must stand in the last 50 bytes. Counting starts ten
       // bytes before it, and exactly two must be found from there to the end, so a third one
       // later on spoils the match.
       return execute > s.len - 50 && s.count(425, execute - 10, TO_END) == 2;
     }},
    // A loop decodes a string by characters, and the result is executed.
    {20029, 44, [](const rule_view& s) { return s.len > 8192 && has_loop_over_early_name(s); }},
    // A long run of digits, and after it the loop that decodes and executes them.
    {20034, 44,
     [](const rule_view& s) {
       if (!(between(s.len, 92161, 131071) && s.digits > 81920)) return false;
       const position loop = s.first(1007);
       // Since the first loop must come after offset 92160, no other loop may stand among the
       // digits. The inner chain follows the loop, and the outer one must then end within the last
       // 20 bytes.
       return loop > 92160 &&
              s.chain(20, s.chain(50, loop, {1254, 591, 113}), {425, 939}) > s.len - 20;
     }},
    // Nearly all of the text is character codes, joined and executed.
    {20024, 44,
     [](const rule_view& s) {
       if (!(s.len > 4096 && s.size > 10240 && s.first(425) <= 99 && s.count(425) <= 2)) {
         return false;
       }
       const i64 codes = s.count(591);
       // Each code keyword is counted as three bytes and added to the digits and the joining
       // signs. All but 300 bytes of the text must be covered by that sum. In a text of 6000 bytes
       // there must also be more than 300 such keywords.
       return s.len / 20 < codes && s.len - 300 < s.hist("&)( /-+") + s.digits + 3 * codes;
     }},
    {20035, 44,
     [](const rule_view& s) {
       if (s.len <= 30720) return false;
       const position execute = s.first(425);
       const i64 pieces = s.count(1136, 0, execute);
       // The signs are measured against the number of pieces. With 300 pieces there must be more
       // than 300 '&', more than 900 double quotes and 301 to 599 '='. The first execute keyword
       // has to come in the last 100 bytes, so the pieces fill the text before it.
       return pieces > 299 && pieces < s.hist('&') && 3 * pieces < s.hist('"') &&
              pieces < s.hist('=') && s.hist('=') < 2 * pieces && execute > s.len - 100;
     }},
    {20054, 44,
     [](const rule_view& s) {
       if (s.len <= 81920) return false;
       const position start = s.next(934, s.first(425));
       return start <= 99 && s.len / 30 < s.count(934, start, TO_END) &&
              s.len / 2 < s.hist(" &)(") + s.digits + 4 * start;
     }},
    {50049, 27,
     [](const rule_view& s) {
       const position opening = end_of_hash_opening(s);
       // The limit of 399 on the opening is the only check made on the result of the helper. The
       // chain then continues from that place with steps of up to 1000.
       return opening <= 399 && between(s.len, 1101, 18999) &&
              s.chain(1000, opening, {1428, 1094, 570, 570, 1578, 1187, 570, 1452, 1452, 1452});
     }},
    {10272, 27,
     [](const rule_view& s) {
       return end_of_hash_opening(s) <= 399 && s.has(4) && s.has_any({572, 660}) &&
              s.chain(500, 0, {1513, 1360, 1404, 453, 194, 1360});
     }},
    // An object whose parameters name an executable.
    {20059, 27,
     [](const rule_view& s) {
       if (s.len <= 700) return false;
       const position object = s.chain(80, 0, {1707, 287});
       const position parameter = s.chain(100, object, {199, 938, 1648});
       // Besides the 199 that the chain met, at least three must lie between the object and the
       // parameter. The last two tests bound the distances: at most 699 bytes to the parameter,
       // and at most 99 from there to the next 171.
       return s.chain(100, parameter, {266, 839}) && s.count(199, object, parameter) > 2 &&
              parameter - object <= 699 && s.next(171, parameter) - parameter <= 99;
     }},
    // Packed code whose word list names an object and its parameter.
    {20060, 27,
     [](const rule_view& s) {
       const position packer = s.chain(15, 0, {672, 1651});
       const position split = s.next(1496, packer);
       // The packer and the split must be less than 2048 bytes apart, which bounds the word list
       // that is searched below.
       if (!(split - packer < 2048)) return false;
       const position parameter = s.next(199, packer);
       // Exactly one 199 and one 1648 may stand in the list from the parameter on, and the chain
       // must end before the split. Words after the split do not count.
       return s.count(199, parameter, split) == 1 && s.count(1648, parameter, split) == 1 &&
              s.chain(20, parameter, {1707, 1286}) < split;
     }},
    {20062, 27,
     [](const rule_view& s) {
       if (!s.has(107)) return false;
       const position opening = s.chain(100, 0, {1151, 1151, 1651, 1284, 138});
       // The chain has to go on from the end of the opening. The counts over the whole text must
       // rise from at least seven of 1213 to a larger number of 138.
       return s.chain(200, opening, {138, 1213, 138, 138, 1291}) && 6 < s.count(1213) &&
              s.count(1213) < s.count(138);
     }},
    {20063, 27,
     [](const rule_view& s) {
       // The counts are compared in pairs: 1213 occurs at least seven times but less often than
       // 138, and 1060 at least three times but less often than 1291.
       if (!(between(s.len, 3001, 4999) && s.has(107) && 7 <= s.count(1213) &&
             s.count(1213) < s.count(138) && 3 <= s.count(1060) && s.count(1060) < s.count(1291))) {
         return false;
       }
       const position decode = s.chain(100, 0, {425, 572});
       const position shell = s.chain(80, decode, {1012, 926, 1012, 965, 357});
       // The three chains form one path, each starting where the one before ended. The pair 425
       // and 572 is thus needed twice, before and after the shell part, and found() is enough as
       // the last position itself is not used.
       return s.chain(100, shell, {425, 572}).found();
     }},
    {20068, 27,
     [](const rule_view& s) {
       return between(s.len, 501, 8191) && s.chain(80, 0, {1238, 45, 19, 1057, 1204, 228});
     }},
    {20095, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 4095) && between(s.size, 10241, 11999))) return false;
       const position start = s.first(1556);
       // The search resumes ten bytes further on, so that the keyword just found is not found
       // again. The function below is sought from the same place.
       const position end = s.next(1556, start + 10);
       const position function = s.next(1651, start + 10);
       // The next function may not come earlier than 100 bytes before the end keyword, so the 3001
       // bytes or more in front of it hold none. Spaces must make up over a third of the text.
       return start < 20 && end - start >= 3001 && function > end - 100 &&
              s.chain(20, function, {672, 939}) < end && s.len / 3 < s.hist(' ');
     }},
    // Strings of like length, of which the first hides code in every second byte.
    {20113, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1025, 4095)) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 4);
       const position third = s.next(276, second + 4);
       const position gap = second - first;
       // Like length is judged by the distance between declarations. With declarations at 5, 205
       // and 415 the gaps are 200 and 210, which differ by 10 and pass; a third one at 425 would
       // give a difference of 20 and fail.
       return gap >= 101 && abs(third - second - gap) < 20 &&
              s.next(103, s.chain(80, second, {276, 926})) > s.len - 200 && first <= 15 &&
              has_interleaved_function(s, first);
     }},
    // Hundreds of tiny functions that each return something.
    {20114, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 16383)) return false;
       const position start = s.chain(100, 0, {383, 1651});
       const position end = s.next(103, start);
       // The stretch must cover all but 1024 bytes of the text. Both 1651 and 234 must occur 201
       // to 399 times within it, so that functions and returns keep the same order of size.
       return end - start > s.len - 1024 && between(s.count(1651, start, end), 201, 399) &&
              between(s.count(234, start, end), 201, 399) && s.len / 8 < s.hist(' ') &&
              between(s.hist("(){};'"), 1025, 4095);
     }},
    // A script element is made and appended to the head.
    {20115, 27,
     [](const rule_view& s) {
       if (!between(s.len, 401, 699)) return false;
       const position start = s.chain(100, 0, {1651, 234});
       const position append = s.chain(25, start, {1239, 1215, 1623});
       // The overall frame is tested before the details: it starts in the first 100 bytes and ends
       // at the append 401 to 599 bytes later. The chains below then walk through the inside of
       // this frame.
       if (!(start < 100 && between(append - start, 401, 599))) return false;
       const position element = s.chain(25, start, {1592, 1623});
       const position head = s.chain(30, element, {53, 1239});
       const position attribute = s.chain(30, head, {1376, 1666});
       const position type = s.chain(40, attribute, {1376, 1186, 313});
       const position flag = s.chain(15, type, {485, 1074});
       // The walk from element to flag must end before the append and within 100 bytes of it. The
       // chains themselves have no upper end, so this test is what keeps them inside the frame.
       return s.count(1657, attribute, append) > 0 && flag < append && append - flag < 100;
     }},
    // A list of numbers, and a loop that turns them into characters for eval.
    {20116, 27,
     [](const rule_view& s) {
       // Digits, commas and double quotes must fill over half of the text, and letters must be
       // fewer than a quarter of the digits. In 2000 bytes with 1000 digits, fewer than 250
       // letters are allowed.
       if (!(between(s.len, 901, 4095) && s.count(276) <= 4 && s.letters < s.digits / 4 &&
             s.len / 2 < s.hist("\",") + s.digits)) {
         return false;
       }
       const position start = s.first(276);
       const position loop = s.chain(50, start, {1007, 1013});
       const position eval = s.next(672, loop);
       // The list between the first declaration and the loop must fill all but 300 bytes of the
       // text, and be at least 501 bytes long. The second limit matters in short texts: at 780
       // bytes the first alone would ask for only 481.
       return start < 10 && loop - start >= 501 && loop - start > s.len - 300 &&
              s.next(763, loop) && eval > loop && s.len - eval <= 19;
     }},
    // Little but a list of numbers, and two evals at the end.
    {20117, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1025, 8191) && s.count(672) >= 2)) return false;
       const position eval = s.chain(10, 0, {672, 672});
       // The position of the second eval equals the number of bytes before it, so this asks that
       // all but about 100 of them be covered by digits and commas. At most 99 letters are left
       // for the code.
       return eval > s.len - 50 && eval - 100 < s.digits + s.hist(',') && s.letters <= 99;
     }},
    {20118, 27,
     [](const rule_view& s) {
       // Fewer than 800 bytes may be something other than digits. A text of 3000 bytes therefore
       // needs at least 2201 digits.
       if (!(between(s.len, 1025, 4095) && s.count(672) == 1 && s.len - 800 < s.digits)) {
         return false;
       }
       const position write = s.chain(30, 0, {672, 1238, 45});
       // The write ends within the last 20 bytes. The second chain starts 200 bytes before it and
       // must end before it, which places the loop right in front of the write.
       return write > s.len - 20 && s.chain(80, write - 200, {276, 1013, 1508}) < write &&
              between(s.letters, 101, 199);
     }},
    {20120, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 39999) && between(s.count(481), 1, 3) &&
             between(s.count(306), 1, 2) && between(s.count(672), 1, 5) &&
             between(s.count(1651), 51, 79) && between(s.count(234), 31, 59) &&
             s.count(234) < s.count(1651))) {
         return false;
       }
       const position url = s.follow(0, {666, 1141, 413});
       const position tail = s.next(1424, s.len - 4096);
       // The end is the first 306 after the tail keyword; only where there is none does 1141 take
       // its place.
       const position end = s.next(306, tail).or_else(s.next(1141, tail));
       const position window = s.word(306, 0);
       // The word 306 may stand only near the front or in the last 4096 bytes, and a second search
       // from one byte further on must find no other. The next function must come 3001 to 4999
       // bytes after the url.
       return between(s.next(1651, url) - url, 3001, 4999) && s.len - end <= 1023 &&
              s.count(1424, tail, end) == 2 && (window < 1024 || window > s.len - 4096) &&
              !s.word(306, window + 1);
     }},
    // A long row of small functions that are much alike.
    {20123, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 32767)) return false;
       const position start = s.first(276);
       const position function = s.next(637, start);
       const i64 functions = s.count(637, start, TO_END);
       return start < 10 && start + 10 < function && function < start + 250 &&
              between(functions, 101, 299) &&
              s.len / 3 < 8 * functions + s.hist(FUNCTION_SYNTAX_BYTES) &&
              has_run_of_like_functions(s, start);
     }},
    {20124, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 8191)) return false;
       const position start = s.first(1651);
       // The helper binds all counts to the stretch from the first function to the end of the
       // text, so that text in front of it does not disturb the exact numbers below.
       const auto count = [&](keyword_id id) { return s.count(id, start, TO_END); };
       return start <= 14 && between(count(909), 3, 4) && between(count(1013), 31, 49) &&
              between(count(939), 16, 24) && between(count(590), 21, 29) && count(1651) == 3 &&
              count(635) == 1 && count(637) == 2 && count(1141) == 1 &&
              s.chain(200, s.len - 300, {1013, 939, 590});
     }},
    // A dropper that decodes base64 into a stream and runs the file.
    {20128, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4097, 16383)) return false;
       const position start = s.first(1651);
       const position factory = s.chain(30, start, {234, 909});
       // The factory must come within 400 bytes of the first function. It is tested here because
       // the rest of the walk is built upon it.
       if (!(factory - start < 400)) return false;
       const position function = s.next(1651, factory);
       const position element = s.chain(400, function, {717, 926, 1679, 602, 1592});
       const position shell = s.chain(15, element, {926, 1012});
       const position payload = s.next(1041, shell);
       // The second chain starts at the element too, but must end before the shell. The stretch
       // from the payload to the next 839 has to be long enough to leave no more than 2048 bytes
       // for everything else.
       return element - function <= 599 && s.chain(400, element, {926, 1672, 357, 45}) < shell &&
              s.next(839, payload) - payload > s.len - 2048;
     }},
    // A downloader that saves a file, waits and runs it.
    {20129, 27,
     [](const rule_view& s) {
       if (!between(s.len, 501, 2047)) return false;
       const position factory = s.chain(50, 0, {234, 909});
       const position function = s.first(1651);
       // The first function has to stand before the factory, which separates this layout from one
       // where the factory is made first.
       if (!(function < factory)) return false;
       const position run = s.chain(120, function, {1523, 926, 1069, 839});
       // The steps of the request are followed from the factory and must all be done before the
       // run keyword. A 626 has to come after the run.
       return s.follow(factory, {926, 625, 357, 1469, 357, 238}) < run && s.next(626, run);
     }},
    // A dropper that carries an executable in base64.
    {[](const rule_view& s) -> verdict {
      // Besides the narrow range of lengths, more than a tenth of the text must be the letter 'a'.
      if (!(between(s.len, 160001, 179999) && s.len / 10 < s.hist('a'))) return NO_MATCH;
      const position payload = s.first(978);
      const position save = s.next(1469, payload);
      // The payload must be over 131072 bytes long, measured from its start to the save, and the
      // save must lie in the last 2048 bytes. The first 626 has to come before the payload, and
      // the keywords that run the file are looked for around and after the save.
      if (!(s.len - payload > 4096 && s.has(839) && has_repeating_stretch(s.text, payload) &&
            s.first(626) < payload && save - payload > 131072 && save > s.len - 2048 &&
            s.has_all({1069, 839, 926}, save - 2048))) {
        return NO_MATCH;
      }
      // The two ids differ only in where 1679 stands: around or after the save gives 20130, before
      // the payload gives 20131. The first test wins if both hold, and a text with neither gets no
      // verdict.
      if (s.next(1679, save - 2048)) return {20130, 27};
      if (s.first(1679) < payload) return {20131, 27};
      return NO_MATCH;
    }},
    // A listener that looks at the page's address and adds a script to it.
    {[](const rule_view& s) -> verdict {
      if (!between(s.len, 513, 4095)) return NO_MATCH;
      const position address = s.chain(46, 0, {1238, 1255, 1312, 234});
      const position scheme = s.chain(78, address, {268, 481, 1604, 234});
      const position element = s.chain(15, scheme, {1592, 1623});
      const position append = s.chain(32, element, {1238, 873, 1239, 1215});
      // Two layouts are accepted. Either 1272 stands in the first 100 bytes and 15 does not, or
      // both 68 and 15 stand in the second half. The append must be found in both cases, because
      // the width below is measured to it.
      if (!(append &&
            ((s.has(1272, 0, 100) && !s.has(15, 0, 100)) || s.has_all({68, 15}, s.len / 2)) &&
            has_head_function_at_listener(s))) {
        return NO_MATCH;
      }
      // The width of the stretch serves as the step limit of the chains below. No step inside the
      // stretch can be longer than that, so only the order of the keywords counts there.
      const position width = append - element;
      if (s.chain(width, element, {1651, 416, 1657, 1215, 939}) < append &&
          s.has(1623, element, append)) {
        return {60037, 47};
      }
      const position function = s.chain(width, element, {1651, 1651, 1651});
      const position replace = s.next(939, function);
      // Eleven commas within 32 bytes of the function stand for twelve short items, such as a list
      // of parameters. The replace must come more than 32 bytes after the function and before the
      // append, so these 32 bytes lie inside the stretch.
      if (between(width, 1025, 3071) && stats_count_digits(s.text.sub(element, width)) >= 301 &&
          s.hist('\\') >= 201 && replace < append && replace > function + 32 &&
          text_count_byte(s.text.sub(function, 32), ',') == 11) {
        return {60038, 47};
      }
      return NO_MATCH;
    }},
    {20133, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8193, 32767) && s.size - s.len < 4096 && s.count(276) < 20)) {
         return false;
       }
       const position function = s.first(637);
       const i64 functions = s.count(637);
       // The search for the second function starts ten bytes on, to step over the first. The
       // distance of 21 to 149 bytes is counted from the start of the first function.
       return between(s.next(637, function + 10) - function, 21, 149) &&
              between(functions, 201, 299) && s.hist('{') == s.hist('}') &&
              has_each_syntax_byte(s, functions) &&
              s.len / 3 < 8 * functions + s.hist(FUNCTION_SYNTAX_BYTES);
     }},
    // Hundreds of short declarations in the first half.
    {20135, 27,
     [](const rule_view& s) {
       // More than 200 declarations must stand in the first 4096 bytes and fewer than 50 after the
       // middle. In texts shorter than 8192 bytes the two ranges overlap, and a declaration there
       // counts for both.
       return between(s.len, 4097, 16383) && s.count(276, 0, 4096) > 200 &&
              s.count(276, s.len / 2, TO_END) < 50 && s.digits > 1024 && s.hist(";=") > 1024 &&
              s.len / 3 < s.hist("+' ;=") && count_close_declaration_pairs(s) > 40;
     }},
    // Character codes, written as sums, that feed eval.
    {20136, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 16383) && s.count(672) == 1 && between(s.count(234), 1, 3) &&
             between(s.count(637), 1, 3) && s.count(616) > 0 && s.count(637) + s.count(616) < 5 &&
             s.count(616) == s.count(763))) {
         return false;
       }
       // An opening parenthesis is counted twice to stand for its partner too, which is sound
       // because the test below demands equal numbers of both. With 500 commas and 40 opening
       // parentheses the sum is 580.
       const i64 lists = s.hist(',') + 2 * s.hist('(');
       const i64 operators = lists + s.hist("[]+-");
       return s.len / 3 < s.digits + s.hist(',') && s.hist('(') == s.hist(')') &&
              s.len / 10 < lists && s.len / 3 < operators &&
              between(count_frequent_letters(s), 1, 4) &&
              s.letters < s.digits / 10 + s.digits / 2 && s.len - 3000 < operators + s.digits;
     }},
    // A downloader in plain text.
    {20138, 27,
     [](const rule_view& s) {
       // The single 1469 and the presence of 171 are asked of the whole text, while the counts
       // below cover only the stretch up to the first 1141 after the start.
       if (!(between(s.len, 501, 4095) && s.count(171) >= 1 && s.count(1469) == 1)) return false;
       const position start = s.first(926);
       const position end = s.next(1141, start);
       const auto count = [&](keyword_id id) { return s.count(id, start, end); };
       // Every count is taken between start and end. Keywords 1393 and 926 must occur equally
       // often, so each member use is matched in number by an object, and that stretch must be
       // longer than half of the text.
       return end - start > s.len / 2 && count(926) > 0 && count(1393) == count(926) &&
              count(238) == 1 && count(839) == 1 && count(1449) > 0;
     }},
    // An array that is filled by more than a thousand pushes.
    {20140, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 19999) && s.len / 10 < s.hist('"') && s.hist('(') > 1000 &&
             s.hist('.') < s.hist('('))) {
         return false;
       }
       const position first = s.chain(150, 0, {637, 803, 234});
       const position second = s.chain(150, first, {637, 234, 1500, 331});
       const position start = s.chain(80, second, {637, 234, 283});
       const position end = s.next(637, start);
       // The pushes have to lie in one stretch without a further 637, since the end is the next
       // one after the start. This stretch must fill all but 4096 bytes of the text.
       return end - start > s.len - 4096 && s.count(660, start, end) > 1000 &&
              s.len / 3 < s.punctuation;
     }},
    {60039, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32769, 65535) && 2048 < s.hist('"') && s.hist('"') < s.hist('\''))) {
         return false;
       }
       const position function = s.first(637);
       // The search for the tail starts 1024 bytes after the function, exactly where the window of
       // required keywords below ends. The two parts therefore do not share their starting points.
       const position tail = s.chain(75, function + 1024, {276, 1651});
       const position end = s.chain(50, tail, {276, 276});
       // The first named function comes only after a quarter of the text, so what precedes it is
       // data. The digits must outnumber the letters more than two to one, as must the
       // punctuation.
       return function > s.len / 4 && s.count(670, 0, function) >= 1 &&
              s.has_all({1243, 353, 672, 1500, 331, 664, 102, 943, 11}, function,
                        function + 1024) &&
              end - tail <= 199 && s.len - end <= 74 && 2 * s.letters < s.digits &&
              2 * s.letters < s.punctuation && s.len / 3 < s.digits;
     }},
    // The words of a downloader, gathered around a late eval.
    {60040, 31,
     [](const rule_view& s) {
       // The declaration must be the very first thing in the text, for it is sought from 0 to 1
       // only. At most one pair of braces is allowed.
       if (!(between(s.len, 8193, 16383) && s.hist('{') < 2 && s.hist('{') == s.hist('}') &&
             s.has(276, 0, 1))) {
         return false;
       }
       // The eval is sought in the last tenth, and the window opens 1024 bytes before it. With
       // 10000 bytes and an eval at 9500, the words are gathered from 8476 to the end.
       const position tail = s.next(672, s.len - s.len / 10) - 1024;
       return s.count(909, tail, TO_END) == 3 &&
              s.has_all({288, 34, 507, 602, 717, 999, 1322, 1100, 839, 1373, 357, 45, 1469, 280},
                        tail);
     }},
    {[](const rule_view& s) -> verdict {
      // The masks drop the lowest five bits, so the bracket counts are compared in groups of 32:
      // 64 and 95 are equal here, while 95 and 96 are not. It is enough that either the square or
      // the round brackets agree.
      if (!(s.len > 4096 && between(s.count(1500), 1, 2) && s.count(331) == s.count(1500) &&
            between(s.count(672), 1, 3) && s.count(102) >= 1 && between(s.count(637), 5, 14) &&
            4 <= s.count(234) && s.count(234) < s.count(637) &&
            ((s.hist('[') & 0xffe0) == (s.hist(']') & 0xffe0) ||
             (s.hist('(') & 0xffe0) == (s.hist(')') & 0xffe0)))) {
        return NO_MATCH;
      }
      position start = s.chain(200, 0, {1651, 672, 1651});
      // When the opening is found only in the second half and far into a long text, a declaration
      // with 1075 near the front serves as the start instead. That one must lie within the first
      // 101 bytes.
      if (start > s.len / 2 && start >= 16385) {
        start = s.chain(20, 0, {276, 1075});
        if (!(start < 101)) return NO_MATCH;
      }
      const position function = s.chain(80, start, {276, 276, 1651});
      const position end = function.or_else(s.chain(25, start, {939, 1193}));
      // The limit on the rest of the text depends on which ending was found. After a function up
      // to 1499 bytes may follow, after the other ending only 299.
      if (!(s.len - end < (function ? 1500 : 300) && s.len / 2 < end - start &&
            s.digits < s.punctuation && s.letters < s.punctuation && s.len / 3 < s.punctuation &&
            (s.hist('[') > 1024 || s.hist('(') > 1024 || s.hist('"') > 1024))) {
        return NO_MATCH;
      }
      // The digits decide first: over a quarter of a text longer than 8192 bytes gives 20141. Only
      // a text that fails this can reach 20142, which asks for many double quotes, few parentheses
      // and no more than 16383 bytes.
      if (s.len / 4 < s.digits && s.len > 8192) return {20141, 27};
      if (s.len / 2 < s.punctuation && s.len / 4 < s.hist('"') && s.hist("()") <= 99 &&
          2 * s.letters < s.punctuation && s.len <= 16383) {
        return {20142, 27};
      }
      return NO_MATCH;
    }},
    {20144, 38,
     [](const rule_view& s) {
       if (s.len >= 1024) return false;
       const position start = s.chain(60, 0, {1651, 1364, 961});
       const position end = s.next(1518, start);
       // The inner chain finds the second function, and the outer one looks for the timer after
       // it. The next function after the timer must still come before the end.
       const position timer = s.chain(100, s.chain(30, start, {1651, 961}), {1397, 864, 17});
       return 150 < end - start && end - start < 300 && s.next(1651, timer) < end;
     }},
    // Dozens of strings that are split, reversed and joined.
    {20147, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 8191) && s.len / 6 < s.hist('\'') && s.hist('(') > 100)) {
         return false;
       }
       const i64 splits = s.count(283);
       const position function = s.first(637);
       // The numbers of splits, 1288 and 846 must be the same, so that each split string has its
       // partners. Only totals are compared here; the helper then looks at the text after the
       // function name.
       return between(splits, 21, 49) && s.count(1288) == splits && s.count(846) == splits &&
              s.has_all({616, 748}) && function <= 21 &&
              has_reversals_after_function_name(s, function);
     }},
    {20151, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2049, 4095)) return false;
       const position start = s.chain(80, 0, {1651, 268, 606, 268, 1007});
       const position end = s.chain(60, start, {1196, 490, 1013});
       const position eval = s.next(672, start);
       // Of the two limits on the distance from eval to the end, the larger one rules. At 2500
       // bytes half is 1250, so 1500 decides; at 3600 bytes half is 1800 and decides instead.
       return end > s.len - 100 && end - start > 2048 && s.count(1706, start, end) == 1 &&
              s.count(763, start, end) == 1 && eval < s.len / 2 && end - eval > s.len / 2 &&
              end - eval > 1500;
     }},
    // Long strings of like length, and a loop at the end that reads them.
    {20152, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1501, 5499)) return false;
       const position marker = s.chain(22, 0, {188, 1427});
       // The marker must exist, since the last test turns a late marker into a start at 0 and
       // would not notice a lack of one.
       if (!marker) return false;
       // The loop is looked for in two forms. The pair 1523 and 1508 in the last 200 bytes is
       // preferred, and only without it is the other pair sought in the last 300.
       const position loop =
           s.chain(60, s.len - 200, {1523, 1508}).or_else(s.chain(50, s.len - 300, {1007, 1013}));
       const position end = s.next(103, loop);
       const position object = s.first(909);
       // A marker in the first 101 bytes is the place from which the declaration gaps are
       // examined. A later one is ignored for this purpose, and the walk starts at the front of
       // the text.
       return marker < end && object < end && between(s.count(909, object, TO_END), 1, 3) &&
              s.count(276, 0, object) > 4 &&
              has_repeated_declaration_gap(s, marker < 101 ? marker : 0, 200, 20, s.len);
     }},
    // One function among hundreds of joined strings.
    {[](const rule_view& s) -> verdict {
      if (!(between(s.size, 2001, 4999) && has_paired_parentheses_and_brackets(s) &&
            s.hist("<>") == 0 && between(s.hist('.'), 5, 9) && between(s.hist('['), 11, 19))) {
        return NO_MATCH;
      }
      const position self = s.first(103);
      // Just one function may stand after the self keyword, and none with a name. Letters must lie
      // between a quarter and half of the text, and stay below punctuation and digits taken
      // together.
      if (!(self <= 19 && s.count(1651, self, TO_END) == 1 && s.count(637, self, TO_END) == 0 &&
            s.digits <= 499 && s.len / 4 < s.letters && s.letters < s.len / 2 &&
            s.letters < s.punctuation + s.digits)) {
        return NO_MATCH;
      }
      const i64 calls = s.hist('(');
      const i64 joints = s.hist('+');
      // The joints must keep close to the calls: with 150 calls there must be 131 to 169 plus
      // signs.
      if (between(s.hist('\''), 701, 899) && between(calls, 141, 179) && calls - 20 < joints &&
          joints < calls + 20 && between(s.digits, 201, 399)) {
        return {20153, 2};
      }
      // The range of calls ends below that of the test above, so a text cannot fit both. Here the
      // joints outnumber the calls: with 80 calls, 101 to 159 plus signs are accepted.
      if (between(s.hist('\''), 601, 799) && between(calls, 71, 99) && 101 <= joints &&
          joints < 2 * calls && between(s.digits, 121, 249)) {
        return {20157, 2};
      }
      return NO_MATCH;
    }},
    {20154, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1501, 2999)) return false;
       const position start = s.first(276);
       const position end = s.next(103, start);
       // At most 19 bytes may stand before the start and after the end, so the two mark nearly the
       // whole text. In 2400 bytes there must be 201 to 299 plus signs and 301 to 599 single
       // quotes.
       return start <= 19 && end - start >= 1501 && s.len - end <= 19 &&
              s.count(672, start, end) == 1 && s.len / 12 < s.hist('+') &&
              s.hist('+') < s.len / 8 && s.len / 8 < s.hist('\'') && s.hist('\'') < s.len / 4 &&
              s.digits < s.punctuation && s.letters < s.punctuation && s.len / 3 < s.punctuation;
     }},
    {20155, 27,
     [](const rule_view& s) {
       if (!between(s.len, 6001, 10239)) return false;
       const position start = s.chain(80, 0, {1651, 637, 276, 276});
       const position end = s.next(478, start);
       const position decode = s.chain(100, end, {1013, 763, 664, 606});
       // The digits fill over half of the text, and the stretch in front of the decoder leaves
       // less than 1024 bytes for the rest. Exactly one declaration may follow once the decoder
       // has been passed.
       return start < 100 && end - start >= 6001 && end - start > s.len - 1024 &&
              s.count(276, s.chain(40, decode, {803, 1444}), TO_END) == 1 && s.len / 2 < s.digits;
     }},
    {20156, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 6001, 8191) && s.len / 2 < s.chain(18, 0, {946, 1193}))) return false;
       const position end = s.chain(100, s.len - 100, {1007, 1013, 276, 103});
       const position object = s.first(909);
       // Counting starts 100 bytes before the first object, which is itself included. The number
       // has to equal that of 1141 after the object.
       const i64 objects = s.count(909, object - 100, TO_END);
       const position marker = s.chain(22, 0, {946, 1193});
       return s.len / 2 < object && between(objects, 1, 3) &&
              s.count(1141, object, TO_END) == objects && s.count(276, 0, object) > 10 && marker &&
              has_repeated_declaration_gap(s, marker < 101 ? marker : 0, 400, 50, end);
     }},
    // Many joined strings, and eval under another name.
    {[](const rule_view& s) -> verdict {
      const position start = s.first(276);
      // Declarations must be either few or dense. In a text of 2500 bytes fewer than 17 pass, and
      // so do more than 100, but 50 do not. The other limits grow with the length too: 104 to 312
      // plus signs and 250 to 625 single quotes.
      if (!(start <= 9 && (s.count(276) < 17 || s.len / 25 < s.count(276)) &&
            between(s.hist('+'), s.len / 24, s.len / 8) &&
            between(s.hist('\''), s.len / 10, s.len / 4) && s.len / 21 < s.hist('=') &&
            2 * s.digits - 300 < s.punctuation && s.len / 4 < s.punctuation)) {
        return NO_MATCH;
      }
      // The counts above only admit the text. Which verdict it gets, if any, is left to the walk
      // that starts at the first declaration.
      return judge_eval_alias(s, start);
    }},
    {20160, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192)) return false;
       const position self = s.first(103);
       const position attempt = s.next(576, self);
       const position handler = s.next(1141, self);
       // The last try block begins in the second half and takes a sixth to a third of the text up
       // to its handler. Tries and handlers must be equal in number, one to three of each.
       return attempt > s.len / 2 && handler - self > 4096 && attempt < handler &&
              between(handler - attempt, s.len / 6, s.len / 3) &&
              has_paired_parentheses_and_brackets(s) && s.hist('\'') > 400 &&
              between(s.hist('\''), s.len / 6, s.len / 4) && between(s.hist('['), 10, 20) &&
              s.hist("<>") <= 5 && between(s.count(1141), 1, 3) && s.count(576) == s.count(1141) &&
              between(s.digits, 300, s.len / 8) && s.len / 3 < s.punctuation &&
              s.letters >= s.len / 4 && s.punctuation >= s.letters && between(self, 10, 50) &&
              has_prefixed_aliases(s, self, handler);
     }},
    {20162, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192)) return false;
       const position function = s.first(637);
       const position handler = s.first(1141);
       const i64 splits = s.count(283, handler, TO_END);
       // Two functions but only one with a name means that the other is anonymous, since 637 is
       // counted among 1651. The splits after the handler must be matched in number by 846.
       return s.count(1651, function, TO_END) == 2 && s.count(637, function, TO_END) == 1 &&
              s.count(1141, function, handler) == 1 && splits > 10 &&
              s.count(846, handler, TO_END) == splits && s.count(103, function, handler) == 3 &&
              has_paired_parentheses_and_brackets(s) && s.hist("<>") == 0 &&
              between(s.hist('.'), 80, 200) && between(s.hist(']'), 10, 30) &&
              between(s.digits, 200, 400) && between(s.hist('\''), 1024, 2048) &&
              s.len / 3 < s.punctuation;
     }},
    // One long string, and a loop that recodes its characters for eval.
    {20163, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 5120)) return false;
       const position start = s.chain(40, 0, {276, 276});
       const position eval = s.first(672);
       const position loop = s.first(1007);
       // The loop has to begin within the 500 bytes before the eval, and more than 1024 bytes must
       // lie between the second declaration and the eval. That leaves room for one long string in
       // front of the loop.
       if (!(start < 50 && eval - start > 1024 && between(loop, eval - 500, eval))) return false;
       const position decode = s.chain(100, loop, {1013, 763, 590});
       // After the decoding step another 1013 must follow in the last 100 bytes before the eval.
       // The helper is asked last and checks the string itself.
       return decode < eval && between(s.next(1013, decode), eval - 100, eval) &&
              has_raw_string_up_to_tail(s, start);
     }},
    // A downloader that loops over a list.
    {20164, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 2000)) return false;
       const position loop = s.chain(40, 0, {1007, 1013});
       const i64 objects = s.count(1393, 0, loop);
       const position save = s.next(1469, loop);
       // The loop divides the text: declarations and objects are counted in front of it, the calls
       // that fetch and save behind it. Objects must number at least three and stay below the
       // count of 926.
       return between(s.count(276, 0, loop), 11, 19) && between(s.count(171, 0, loop), 1, 4) &&
              objects >= 3 && objects < s.count(926, 0, loop) && s.count(239, 0, loop) >= 1 &&
              s.count(357, loop, save) >= 1 && s.count(238, loop, save) == 1 &&
              s.count(45, loop, save) == 1;
     }},
    {20165, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192)) return false;
       const position function = s.first(637);
       const position handler = s.first(1141);
       const i64 functions = s.count(637, function, TO_END);
       const position eval = s.first(672);
       // The handler lies in the last 1024 bytes and more than half the text away from the first
       // named function. Only one handler may stand in that stretch.
       return handler - function > s.len / 2 && handler > s.len - 1024 &&
              between(functions, 1, 3) && s.count(1651, function, TO_END) >= functions &&
              s.count(1141, function, handler) == 1 &&
              between(s.count(103, function, handler), 1, 4) &&
              has_paired_parentheses_and_brackets(s) && s.hist("<>") <= 10 &&
              between(s.hist('.'), 80, 200) && between(s.hist(']'), 10, 30) && s.digits > 199 &&
              s.digits <= s.len / 10 && between(s.hist('\''), s.len / 10, s.len / 6) &&
              s.len / 4 < s.punctuation && s.count(672, 0, handler) <= 2 &&
              between(s.chain(100, eval, {1651, 616, 92, 234, 1508}) - eval, s.len / 14, s.len / 8);
     }},
    // A downloader whose words all stand in its first declaration.
    {20166, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 4096)) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 4);
       // The first declaration must be 300 to 500 bytes long, measured to the next one. This is
       // checked before the words are looked up inside it.
       if (!between(second - first, 300, 500)) return false;
       const position loop = s.next(1007, first);
       const i64 hosts = s.count(926, second, loop);
       // Each of the five words must occur once inside the first declaration, while 626 must occur
       // at least three times there. Between that declaration and the loop, 926 and 1393 must be
       // equally frequent.
       return s.each_once({1013, 357, 238, 45, 1469}, first, second) &&
              s.count(626, first, second) > 2 && loop > second &&
              between(s.count(276, second, loop), 11, 19) && between(hosts, 1, 4) &&
              s.count(1393, second, loop) == hosts;
     }},
    {[](const rule_view& s) -> verdict {
      if (!(s.size > 6000 && s.size - 1024 <= s.len && s.len < 10241)) return NO_MATCH;
      const position handler = s.first(1141);
      const i64 named_functions = s.count(637);
      if (!(handler > s.len - 200 && has_paired_parentheses_and_brackets(s) && s.hist("<>") <= 10 &&
            between(s.hist('.'), 80, 200) && between(s.hist('['), 10, 30) &&
            between(s.digits, 200, s.len / 10) && between(s.hist('\''), s.len / 10, s.len / 6) &&
            s.len / 4 < s.punctuation && between(s.count(103, 0, handler), 1, 4) &&
            between(named_functions, 1, 5) && s.count(1651) >= named_functions)) {
        return NO_MATCH;
      }
      // The order of these returns matters. Without the method chain the result is 20167 with 2.
      // With it, extra functions beyond the named ones give 20167 with 27, and equal numbers give
      // 20176; fewer cannot occur, as that was ruled out above.
      if (!s.chain(80, 0, {1651, 616, 92, 234, 1508})) return {20167, 2};
      if (named_functions < s.count(1651)) return {20167, 27};
      return {20176, 27};
    }},
    // A downloader in plain text.
    {20172, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 3000)) return false;
       const position start = s.first(276);
       const position end = s.next(1141, start);
       // The stretch from the first declaration to the handler must leave less than 300 bytes of
       // the text outside it, so the keywords counted in it describe almost the whole script.
       return start < 50 && end - start > s.len - 300 && s.count(909, start, end) == 1 &&
              s.count(288, start, end) == 1 && s.has_all({171, 839, 238}, start, end) &&
              has_open_write_save(s, start, end);
     }},
    // A downloader behind a row of small functions.
    {20188, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2000, 6000) && s.has_all({909, 1393}))) return false;
       // The later of the two first positions is taken, so that both keywords have been met by
       // then. Reading the positions directly relies on the has_all test above, which makes sure
       // that both exist.
       const i64 object = std::max(*s.first(909), *s.first(1393));
       const i64 functions = s.count(637, 0, object);
       const i64 objects = s.count(1393, 0, object);
       // The limits follow the number of functions. With ten of them before the object there must
       // be 16 to 39 declarations and 6 to 19 returns in the text.
       return object > s.len / 8 && between(functions, 9, 29) && 2 * functions - 5 < s.count(276) &&
              s.count(276) < 4 * functions && functions / 2 < s.count(234) &&
              s.count(234) < functions + 10 && s.count(283, 0, object) > 0 && objects >= 1 &&
              s.count(926, 0, object) >= objects && s.has_any({45, 181}) &&
              s.has_any({1469, 1186}) && s.has_all({357, 238});
     }},
    {20179, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 3000)) return false;
       const position start = s.first(1651);
       const position eval = s.chain(15, start, {234, 672});
       // The helper counts only between the first function and the eval, a stretch of 300 to 400
       // bytes. More than 1024 bytes must follow the eval, and they take no part in these counts.
       const auto count = [&](keyword_id id) { return s.count(id, start, eval); };
       return between(eval - start, 300, 400) && s.len - eval > 1024 && count(1651) == 2 &&
              count(1013) == 1 && count(1508) == 1 && between(count(1007), 2, 4) &&
              count(846) >= 1 && count(283) == count(846);
     }},
    // A downloader that ends by adding a method to all strings.
    {20180, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 4096)) return false;
       const position run = s.first(839);
       const position end = s.chain(80, 0, {637, 616, 92, 234});
       const i64 selves = s.count(103, run, end);
       // The method has to end in the last 100 bytes, while the run keyword stands at least half
       // the text earlier. The request steps are followed from the run and must be complete before
       // the method.
       return end > s.len - 100 && between(end - run, s.len / 2, s.len - 10) &&
              s.count(625, run, end) == 1 && selves > 0 && selves < s.count(926, run, end) &&
              s.follow(run, {576, 357, 45, 1469, 280, 1141}) < end;
     }},
    // One method is added to all strings, in a text that is mostly punctuation or escapes.
    {[](const rule_view& s) -> verdict {
      // The length may fall well below s.size, down to a quarter of it. For a size of 8000 the
      // text must have 2000 to 6048 bytes, still within the fixed limits.
      if (!(between(s.len, 1024, 4096) && between(s.len, s.size / 4, s.size / 2 + 2048) &&
            s.len / 4 < s.punctuation && s.each_between({92, 637, 234}, 1, 2) &&
            s.count(276) <= 2)) {
        return NO_MATCH;
      }
      const position handler = s.first(1141);
      // Named functions are counted among all functions, so the difference is the number without a
      // name. A negative value is refused below.
      const i64 anonymous = s.count(1651) - s.count(637);
      const position method = s.chain(80, 0, {1651, 616, 92, 234});
      if (!(handler > s.len - 200 && has_paired_parentheses_and_brackets(s) && s.hist("<>") <= 10 &&
            s.hist('\'') <= 10 && between(s.count(103, 0, handler), 1, 7) && anonymous >= 0 &&
            method && !s.chain(80, method, {1651, 616, 92, 234}))) {
        return NO_MATCH;
      }
      if (between(s.len, s.size / 3, s.size) && between(s.digits, s.size / 5, s.size / 2) &&
          between(s.hist('0'), s.hist('u'), 2 * s.hist('u') + 100) &&
          between(s.hist('u'), s.hist('\\') - 50, s.hist('\\') + 50) && s.len / 3 < s.punctuation &&
          anonymous <= 2 && between(s.hist('['), 25, 200)) {
        return {20182, 27};
      }
      // The other form is hardly shorter than s.size and rich in plus signs, parentheses and
      // double quotes. A text that passed the shared test but fits neither form still gets the
      // last verdict, 20182 with 2.
      if (s.size - 100 < s.len && between(s.digits, s.hist('+') - 10, 2 * s.hist('(')) &&
          anonymous <= 4 && between(s.hist('['), 25, 150) && between(s.hist('('), 70, 200) &&
          between(s.hist('('), s.hist('['), s.hist('"') + 20)) {
        return {20184, 27};
      }
      return {20182, 2};
    }},
    // A long string of hex digits, and a loop that decodes it for eval.
    {20183, 27,
     [](const rule_view& s) {
       if (s.len <= 2048) return false;
       const position eval = s.next(672, s.len - 100);
       const position loop = s.next(1007, s.len - 1024);
       return s.chain(40, eval, {672, 616, 763}) && s.len - eval <= 99 &&
              between(eval - loop, 100, 300) && s.count(1013, loop, eval) >= 1 &&
              s.count(664, loop, eval) == 1 && s.count(606, loop, eval) >= 1 &&
              has_hex_string_before_loop(s, loop, eval);
     }},
    // A downloader whose request stands in a closing try block.
    {20185, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 4096)) return false;
       const position run = s.first(839);
       const position handler = s.next(1141, s.len - 500);
       // The handler is sought in the last 500 bytes but accepted only in the last 200, so an
       // earlier one in that window fails the rule. The request must be complete before the
       // handler.
       if (!(handler > s.len - 200 && handler - run > s.len / 2 && s.count(103, run, handler) > 0 &&
             s.follow(run, {576, 357, 238}) < handler)) {
         return false;
       }
       const i64 lines = count_declarations_at_line_start(s, handler);
       // Fewer declarations stand at the start of a line than there are in all, so at least one
       // must follow other code on its line.
       return between(lines, 4, 8) && lines < s.count(276, 0, handler) &&
              has_try_that_sends_and_closes(s, handler);
     }},
    // A downloader inside a function expression.
    {[](const rule_view& s) -> verdict {
      if (!between(s.len, 3000, 8192)) return NO_MATCH;
      const position handler = s.chain(80, s.len - 300, {826, 280, 1141});
      const i64 functions = s.count(1651, 0, handler);
      const i64 returns = s.count(234, 0, handler);
      // The test that the handler lies beyond 2048 comes before the chain that starts 2048 bytes
      // in front of it, which keeps that start inside the text. Returns may exceed the functions
      // by four at most.
      if (!(handler > 2048 && functions > 1 && 0 < returns && returns < functions + 5 &&
            handler > s.len - 200 && s.count(943, handler, TO_END) > 0 &&
            s.count(926, 0, handler) > 0 && s.chain(30, handler - 2048, {276, 119}))) {
        return NO_MATCH;
      }
      return judge_requesting_function(s, handler);
    }},
    // A method is added to all strings and called in a late try block.
    {60045, 31,
     [](const rule_view& s) {
       // One kind of quote is enough: half the number of either the double or the single quotes
       // must be below the number of '='. With 100 '=' one kind must stay at 201 or fewer.
       if (!(between(s.len, 4096, 7168) && s.hist('+') > 50 && s.hist('=') > 80 &&
             (s.hist('"') / 2 < s.hist('=') || s.hist('\'') / 2 < s.hist('=')) &&
             s.hist('(') > 100 && s.hist('[') > 20 && has_paired_parentheses_and_brackets(s))) {
         return false;
       }
       const position method = s.chain(20, 0, {637, 616, 92});
       const position result = s.next(234, method);
       // The method must stand in the first half, with its return no more than 49 bytes on. The
       // late call is sought by the helper from these two positions, and letters must still fill
       // more than half of the text.
       return 0 < method && method < s.len / 2 && result - method <= 49 &&
              s.count(1523, result, TO_END) > 0 && s.has(1141, s.len / 100, TO_END) &&
              has_late_call_of_method(s, method, result) && s.len / 2 < s.letters &&
              s.len / 6 < s.punctuation;
     }},
};

}  // namespace

status ruleset_js_file1(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
