// The first rule file for VBScript, pages and XML parts. Batch files, shell scripts and PowerShell
// count as VBScript, and have their blocks here too.

#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "rules/runner.h"
#include "rules/vbscript/vbs_file1_walks.h"
#include "rules/vbscript/vbs_files.h"

namespace {

// How many bytes of the text are among those of the string.
i64 weight_of(const rule_view& s, text_span string) {
  // Bytes are weighed by how often they occur in the whole text, not in the string: in a text with
  // 9000 commas, the string "," weighs 9000. The blocks use this to see how much of a text one
  // separator or filler accounts for.
  return stats_hist_weight_of_bytes(s.state.histogram, string);
}

// The first byte of the string that a call splits its first argument at.
u8 separator_of(const call_args& split) { return split.arg[1][0].value(); }

// A short script with few branches and loops, much of it chr() calls that are joined together.
bool is_spelled_with_chr_calls(const rule_view& s) {
  // VBScript joins strings with '+' as well as with '&', so either sign may carry the script and
  // one of them in the right share is enough. In a text of 5000 bytes, 200 joining signs are 4
  // percent and fit; keyword 1348 must have a share in the same range.
  return between(s.len, 2049, 16383) && s.has_all({926, 1651, 1469}) &&
         s.chain(15, 0, {1393, 1348}) &&
         (between(percent(s.hist('+'), s.len), 3, 9) ||
          between(percent(s.hist('&'), s.len), 3, 9)) &&
         between(percent(s.count(1348), s.len), 3, 9) &&
         between(ruleset_vbs_count_whole_words(s), 1, 3) && ruleset_vbs_count_word_start(s) <= 9;
}

// The five ways in which a script names the file that its embedded program is written to. `image`
// is where that program begins in base64, and `extension` the first ".exe".
bool names_file_for_image(const rule_view& s, position image, position extension) {
  // The dot is expected four bytes before `extension`. With `extension` at 500 it must stand at
  // 496, and keyword 41 must start between 490 and 496, right in front of it. The test for more
  // than 10 keeps the start of that window inside the text.
  if (extension > 10 && s.text[extension - 4] == '.' && s.has(41, extension - 10, extension - 4)) {
    return true;
  }

  // The command stands just before the name, and the next keyword 288 after `image` is more than
  // half the text away, which leaves room for the base64 between them. With `image` at 300 in
  // 20000 bytes, that keyword must start after 10300.
  const position shell = s.chain(200, 0, {926, 1393, 288, 289});
  if (shell < extension && extension - shell < 50 && s.next(288, image) - image > s.len / 2) {
    return true;
  }

  // Here the name comes at the very end: in 20000 bytes the chain must close after offset 18000,
  // and keyword 1373 must follow the first 288 by more than 10000 bytes.
  const position first_shell = s.first(288);
  if (s.chain(100, 0, {824, 289, 41}) > s.len - s.len / 10 &&
      s.next(1373, first_shell) - first_shell > s.len / 2) {
    return true;
  }

  // The embedded program stands before the name. Since `extension` is beyond 1024, the window that
  // opens 500 bytes ahead of it starts inside the text, and both the chain and the two keywords
  // must fall within 500 bytes on either side of the name.
  if (image < extension && extension - image > s.len / 2 && extension > 1024 &&
      s.chain(50, extension - 500, {1393, 1679}) < extension + 500 &&
      s.has_all({764, 288}, extension - 500, extension + 500)) {
    return true;
  }

  // This way needs two separate places: a short chain in the first 1023 bytes, and from the middle
  // on the stretch that begins at `stream`. The last count runs from `stream` to the end of the
  // chain {926, 1069} after it and asks for more than one keyword 171 there.
  const position stream = s.first(717);
  return extension > s.len / 2 && s.count(978) > 1 && s.chain(50, 0, {1393, 926, 1012}) <= 1023 &&
         stream > s.len / 2 && s.chain(200, stream, {1229, 1229, 1550, 1550, 1469, 1469}) &&
         s.count(171, stream, s.chain(20, stream, {926, 1069})) > 1;
}

// Whether the gap between the first two declarations is a large part of the text, or the script is
// a tiny rest of a file that begins like UTF-16.
bool has_telling_declaration_gap(const rule_view& s, position gap) {
  // The first two cases compare the prepared text with the file. A file of 40000 bytes must leave
  // fewer than 500 bytes for the first, and more than 10000 for the second, whose gap must also
  // exceed half the text. The third needs no mark at the start: a text of 8000 bytes passes with a
  // gap of more than 1000.
  const bool is_wide = s.raw[0] == 0xFF;
  return (s.len < s.size / 80 && s.len <= 1023 && is_wide && gap < 1024) ||
         (s.size / 4 < s.len && is_wide && gap > s.len / 2) ||
         (between(s.len, 2049, 65535) && gap > s.len / 8);
}

// The order of the rows is their precedence: the first final detection ends the run, so moving a
// row can change which id a text gets when it meets two of them. The lambdas must stay without
// captures, because a row stores them as plain function pointers, and their return type selects
// the form of the row.
constexpr rule_block EARLY_BLOCKS[] = {
    {271, 10,
     [](const rule_view& s) {
       // This row and the next begin with the same four keywords. A text that has 425, 423 and
       // 1695 besides meets both, and then this one reports first.
       return s.has_all({1135, 283, 591, 672, 425, 423});
     }},
    {275, 10,
     [](const rule_view& s) {
       return s.has_all({1135, 283, 591, 672, 1695});
     }},
    {277, 10,
     [](const rule_view& s) {
       return s.has_all({425, 1254, 591, 1265, 369, 524, 113, 412});
     }},
    {195, 10,
     [](const rule_view& s) {
       // At most 69 keywords in a file of more than 15000 bytes mean that data rather than code
       // fills it.
       return s.size > 15000 && s.has_all({721, 1136, 120, 1218}) && s.count(721) > 4 &&
              s.total_keywords() <= 69;
     }},
    {299, 10,
     [](const rule_view& s) {
       // The length is tested before any chain is walked. The chain must close within the first
       // thirtieth of the text, so before offset 1000 in 30000 bytes: the code that decodes stands
       // ahead of what it decodes.
       if (!between(s.len, 8192, 65536)) return false;
       const position opening = s.first(638);
       return opening < 100 &&
              s.chain(200, opening, {283, 113, 1254, 1135, 1515, 286, 425}) < s.len / 30 &&
              s.has_none({373, 1251, 686, 1481});
     }},
    {120, 15,
     [](const rule_view& s) {
       return s.has_all({1226, 1083});
     }},
    {30054, 17,
     [](const rule_view& s) {
       if (!between(s.len, 9001, 299999)) return false;
       // Four chains are linked, and each starts one byte past the end of the one before. So the
       // four steps must come in this order, and one occurrence of a keyword cannot both close a
       // step and open the next.
       const position opening = s.chain(20, 0, {969, 508});
       const position file = s.chain(80, opening + 1, {1180, 814});
       const position registry = s.chain(200, file + 1, {1393, 288, 948, 735});
       // The call of found() makes the lambda return a bool. With a bare position as its return
       // type it would not convert to the function pointer that a condition row stores.
       return s.chain(100, registry + 1, {1393, 288, 586, 912}).found();
     }},
    {30316, 17,
     [](const rule_view& s) {
       // Exact counts tell this small file apart: three of keyword 1012 and four of 1657 from
       // `opening` on, so one statement more or less no longer fits. The four chains all start at
       // `opening` and may overlap.
       if (!between(s.size, 2501, 4999)) return false;
       const position opening = s.first(1613);
       return s.count(1012, opening, TO_END) == 3 && s.count(1657, opening, TO_END) == 4 &&
              s.chain(40, opening, {1012, 357, 1071, 1657}) && s.chain(30, opening, {1004, 1657}) &&
              s.chain(40, opening, {1012, 973, 1657}) && s.chain(30, opening, {357, 1657});
     }},
    {470, 20,
     [](const rule_view& s) {
       return s.has_all({813, 645}) && s.count(1232) <= 49;
     }},
    {530, 5,
     [](const rule_view& s) {
       return between(s.size, 11000, 12000) && s.has_all({1007, 1254, 113, 286, 425, 343});
     }},
    {488, 20, [](const rule_view& s) { return s.has(696); }},
    {114, 8,
     [](const rule_view& s) {
       return s.within(20, 0, {984, 1137}) && s.has(1284) &&
              s.has_none({1492, 1407, 563, 890, 1040, 865}) && s.count(544) <= 4;
     }},
    {30058, 17,
     [](const rule_view& s) {
       // The second chain starts one byte past the end of the inner one, which fixes their order.
       // The last test rejects a text only when it has both 51 or more percent signs and keyword
       // 1327; either of them alone does no harm.
       return s.size <= 19999 && between(s.len, 201, 19999) && s.chain(200, 0, {481, 171}) &&
              s.chain(220, s.chain(200, 0, {686, 1070}) + 1, {717, 1550, 186, 171}) &&
              (s.hist('%') < 51 || !s.has(1327));
     }},
    {437, 15,
     [](const rule_view& s) {
       return s.has_all({728, 1284, 1004, 288}) &&
              s.has_none({1387, 513, 1492, 272, 1244, 1394, 162, 1303, 676, 365, 274});
     }},
    {493, 5,
     [](const rule_view& s) {
       return s.chain(300, 0, {288, 939, 939, 150}) && s.has_none({713, 1163});
     }},
    {30033, 17,
     [](const rule_view& s) {
       return between(s.len, 401, 20999) &&
              s.chain(100, s.chain(300, 0, {1613, 1004, 1061}) + 1, {357, 1071, 1061});
     }},
    {411, 10,
     [](const rule_view& s) {
       // The last part is an alternative: one of the keywords 586 and 1004 anywhere, or else the
       // pair 1350 and 130 close together. A text with neither fails even if the five wanted
       // keywords are all there.
       return s.has_all({1180, 1393, 572, 1229, 764}) &&
              s.has_none({891, 92, 969, 608, 135, 782}) &&
              (s.has_any({586, 1004}) || s.chain(100, 0, {1350, 130}));
     }},
    {50102, 18,
     [](const rule_view& s) {
       // Fourteen keywords with gaps of up to 250 bytes describe one compact decoder. The second
       // chain starts from 0 again, so it may lie before, inside or after the first.
       return s.len > 29000 &&
              s.chain(
                  250, 0,
                  {1007, 809, 591, 1254, 1410, 591, 1674, 591, 113, 809, 1410, 1515, 5, 1630}) &&
              s.chain(30, 0, {1651, 425, 229, 591});
     }},
    // An array of character codes, and a loop that executes them.
    {10018, 38,
     [](const rule_view& s) {
       return s.len < 4000 && stats_digits_exceed_ten_e(s.state.histogram) && s.punctuation > 250 &&
              s.has(1075) && s.chain(100, 0, {1007, 1135, 591, 286, 425});
     }},
    // One declaration, a long payload, and a decoding loop at the very end.
    {60004, 44,
     [](const rule_view& s) {
       // The only declaration and `execute` have to enclose nearly the whole text. In 100000
       // bytes, `execute` must start after 99700 and more than 95000 bytes past the declaration,
       // so the long string lies between them.
       if (s.len <= 80000 || s.count(1151) != 1) return false;
       const position execute =
           s.chain(500, 0, {1007, 1254, 1630, 113, 591, 591, 277, 591, 277, 277, 286, 425});
       return execute > s.len - 300 && execute - s.first(1151) > s.len - 5000;
     }},
    // A closing loop over a list that the first line names.
    {60006, 44,
     [](const rule_view& s) {
       // A chain that is searched from 0 may begin anywhere; the 250 bytes limit the gaps between
       // its keywords. So it can be found at the far end, where `ubound` must lie in the last 500
       // bytes, while the name it is applied to must stand in the first 40.
       if (s.len <= 50000) return false;
       const position ubound = s.chain(250, 0, {283, 1007, 1135});
       return s.chain(250, ubound + 1, {591, 286, 425}) && ubound > s.len - 500 &&
              head_holds(s, 40, ubound_argument(s, ubound));
     }},
    {60008, 44,
     [](const rule_view& s) {
       // Keyword 1706 stands in for 887 only when the text has no 887. From `opening` to the next
       // 1622 there may be at most 1999 bytes, and from the first 425 on the text must hold two to
       // four of 1622.
       if (s.len <= 13000) return false;
       const position opening = s.first(887).or_else(s.first(1706));
       const position end = s.next(1622, opening);
       return end - opening <= 1999 && between(s.count(1622, s.first(425), TO_END), 2, 4) &&
              executes_result_of_function(s, end);
     }},
    // Reports 60019 and, where the host has switched that off, 60020.
    {[](const rule_view& s, rule_reporter& reporter) {
      // In 30000 bytes, `execute` must lie after 27000. One to 14 quotes are accepted as they are;
      // with 15 to 32, keyword 717 must also follow `execute`. No quote at all, or more than 32,
      // ends the block without a report.
      if (s.len <= 20000) return;
      const position execute = s.chain(1000, 0, {283, 1135, 286, 425});
      const i64 quotes = s.hist('"');
      if (execute > s.len - s.len / 10 &&
          (between(quotes, 1, 14) || (between(quotes, 15, 32) && s.has(717, execute, TO_END)))) {
        judge_loop_over_split_array(s, execute, reporter);
      }
    }},
    // A script that talks to a server and names the registry key of the folder icon.
    {60012, 44,
     [](const rule_view& s) {
       // The path is searched last, after the tests on keywords have thinned out the texts. The
       // raw literal keeps its backslashes, even the last one, which in an ordinary literal would
       // escape the closing quote.
       return between(s.len, 5001, 49999) &&
              s.chain(1000, 0, {926, 1393, 288, 1393, 1425, 1393, 625}) &&
              s.chain(100, 0, {1393, 717}) && s.has_all({1135, 283, 939, 672, 425, 948}) &&
              s.count(926) > 10 &&
              text_contains(s.text, R"(hkey_local_machine\software\classes\folder\defaulticon\)");
     }},
    {60014, 44,
     [](const rule_view& s) {
       // Two keywords are wanted at a rate rather than a fixed number: a text of 20000 bytes needs
       // more than 200 of 1531 and more than 100 of 1340.
       return s.len > 10000 && s.has(1284, 0, 200) && s.has(926, 0, 500) &&
              s.has_all({425, 1136}) && s.count(1531) > s.len / 100 && s.count(1340) > s.len / 200;
     }},
    {60021, 42,
     [](const rule_view& s) {
       // The counts are measured against each other: three of keyword 1060 call for at least four
       // of 1291, and three of 1689 for at least five of 138. The row for 20061 further down is
       // looser, as it also takes equal counts of 1060 and 1291, and two of each.
       return s.has(1284, 0, 200) && s.chain(500, 0, {1689, 1060, 1291}) && s.count(1060) > 2 &&
              s.count(1291) > 2 && s.count(1060) < s.count(1291) && s.count(138) > 4 &&
              s.count(1689) > 2 && s.count(1689) < s.count(138);
     }},
    // This block and the next: a script that writes two Run keys to the registry.
    {50103, 44,
     [](const rule_view& s) {
       return s.len > 3700 && s.chain(100, 0, {926, 1393, 288, 1393, 1425}) && s.has(1284, 0, 30) &&
              s.has(926, 0, 100) && s.has_all({425, 939, 1135}) &&
              s.chain(175, 0, {948, 104, 839, 948, 104, 839});
     }},
    {50104, 44,
     [](const rule_view& s) {
       // Compared with the row above, this one lets keywords 1284 and 926 start later, up to 1000
       // and 500 instead of 30 and 100, widens the gap in the last chain from 175 to 280, and does
       // without 425. In return the length has an upper bound.
       return between(s.len, 4401, 9499) && s.chain(100, 0, {926, 1393, 288, 1393, 1425}) &&
              s.has(1284, 0, 1000) && s.has_all({939, 1135}) && s.has(926, 0, 500) &&
              s.chain(280, 0, {948, 104, 839, 948, 104, 839});
     }},
    // This block and the next two: what is executed is spelled out in chr() calls.
    {20024, 44,
     [](const rule_view& s) {
       // A call such as chr(65)& has three letters, two digits and three signs, which is why 3 is
       // added per call to the digits and the signs. Fewer than 1000 bytes before `execute` may be
       // left unexplained by that sum. With `execute` at 96000 there must be more than 6000 calls.
       if (s.len <= 81920) return false;
       const position execute = s.first(425);
       const i64 chrs = s.count(591);
       return s.count(425) == 1 && execute > 81920 && chrs > execute / 16 &&
              execute - 1000 < s.hist(" &()/-+") + s.digits + 3 * chrs;
     }},
    {20024, 44,
     [](const rule_view& s) {
       // Here `execute` opens the text and the calls follow it. A text of 5000 bytes needs more
       // than 500 calls, and fewer than 300 of its bytes may be anything but calls, digits and
       // joining signs.
       return s.len > 4096 && s.size > 10240 && s.first(425) <= 99 && s.count(425) <= 2 &&
              s.count(591) > s.len / 10 &&
              s.len - 300 < s.hist("&)(") + s.digits + 3 * s.count(591);
     }},
    {20024, 44,
     [](const rule_view& s) {
       // The distance between the first two calls shows how long one call is. With `second` at 60,
       // a text of 180000 bytes needs more than 3000 calls. A `second` that is found is at least
       // 1, as its search starts one past `first`, so the division has no zero to fear.
       if (s.len <= 163840) return false;
       const position first = s.next(591, s.first(425));
       const position second = s.next(591, first + 1);
       const i64 chrs = s.count(591);
       return second <= 99 && second - first <= 29 && s.count(425) <= 2 && chrs > s.len / second &&
              s.len / 2 < s.hist("&)(") + s.digits + 3 * chrs;
     }},
    {20025, 44,
     [](const rule_view& s) {
       // Both searches open shortly before `execute`, 200 and 100 bytes ahead of it, so they find
       // the loop that belongs to it and not an earlier one. The name that `mid` reads is then
       // compared with the one at the start of the text.
       if (!between(s.size, 10241, 16383) || s.len <= 4096) return false;
       const position execute = s.first(425);
       const position loop = s.chain(30, execute - 200, {1651, 1007});
       const position mid = s.chain(30, execute - 100, {1531, 113});
       return execute > 3000 && loop && mid + 30 < s.len && has_mid_of_leading_name(s, loop, mid);
     }},
    {20026, 44,
     [](const rule_view& s) {
       // With 1000 '&' there must be more than 1000 but fewer than 2010 '='. That is the ratio of
       // lines such as a = a & "x", where a name is extended by itself and each line has one sign
       // of either kind.
       const i64 joints = s.hist('&');
       if (s.size <= 20480 || s.len <= s.size / 4 || joints <= 200) return false;
       const position execute = s.first(425);
       return joints < s.hist('=') && s.hist('=') < 2 * joints + 10 && execute > s.len / 2 &&
              s.next(1622, s.next(286, execute - 200)) && has_self_joined_name(s);
     }},
    {20027, 44,
     [](const rule_view& s) {
       // A third of what precedes `execute` must be explained by a few common bytes and by 7 more
       // for each call. Reversals count only in bulk: 5000 of them add nothing, while 6000 add
       // 60000 to the sum.
       if (s.len <= 204800) return false;
       const position execute = s.first(425);
       const i64 calls = s.count(229, 0, execute);
       const i64 reversals = s.count(1136);
       return calls > 5000 && s.hist('&') > 5000 && s.hist('"') > 10000 && s.hist('#') > 5000 &&
              execute / 3 <
                  s.hist("&\"#k!ra,()") + 7 * calls + (reversals > 5000 ? 10 * reversals : 0);
     }},
    {20029, 44,
     [](const rule_view& s) {
       // The three finds must belong to one loop: `mid` follows `length` by less than 150 bytes
       // and stands before `execute`. Since `execute` must lie beyond 4000, a text whose decoder
       // is its first part does not fit.
       if (s.len <= 4096) return false;
       const position length = s.chain(40, 0, {1007, 1254});
       const position mid = s.chain(20, length, {591, 113});
       const position execute = s.next(425, length);
       return mid < execute && execute > 4000 && mid < length + 150 &&
              has_len_and_mid_of_leading_name(s, length, mid, execute);
     }},
    // A long list at the start is split at a very common separator, and a loop runs over the parts.
    {20030, 44,
     [](const rule_view& s) {
       if (s.len <= 32768) return false;
       const position split = s.first(283);
       // The cheap test on the first ubound, at most 499 bytes behind the split, runs before the
       // two chains below. The split itself must lie beyond 32768, which leaves that much room for
       // the list.
       const position first_ubound = s.next(1135, split);
       if (!(s.next(425, first_ubound) && split > 32768 && first_ubound < split + 500)) {
         return false;
       }
       // The loop may open with keyword 1007 or with 1523. The second chain is the fallback for a
       // text in which the first is not found.
       const position ubound =
           s.chain(300, split, {1007, 1135}).or_else(s.chain(300, split, {1523, 1135}));
       if (!(ubound > split && split + 60 < s.len)) return false;
       // The 5 and 6 bytes that are skipped are the lengths of the words split and ubound, so each
       // window opens at the parenthesis of its call.
       const call_args call = call_in_window(s, split + 5, ubound - split);
       const call_args bound = call_in_window(s, ubound + 6, 100);
       const text_span list = call.arg[0];
       const text_span parts = bound.arg[0];
       // The name of the parts is expected just before the split, where the result is assigned. A
       // name of 10 bytes gives a reach of 220 bytes, and a list name of 10 bytes is looked for in
       // the first 120 bytes of the text.
       const i64 reach = 2 * parts.len + 200;
       return call.count > 1 && bound.count == 1 && call.kind[1] == ARG_STRING &&
              weight_of(s, call.arg[1]) > 10000 && list.len > 2 && parts.len > 2 &&
              head_holds(s, 2 * list.len + 100, list) &&
              window_holds(s, split - reach, reach, parts);
     }},
    {20031, 44,
     [](const rule_view& s) {
       // One split between the closing function and its end does the decoding, and `execute`
       // stands just before that function. With 300 '=' there may be at most 599 '&' and 599
       // quotes, since each halved count must stay below the number of '='.
       if (s.len <= 32768) return false;
       const position function = s.chain(40, 0, {425, 1651});
       const i64 signs = s.hist('=');
       return s.count(283, function, s.next(1622, function)) == 1 && signs > 100 &&
              s.hist('&') / 2 < signs && s.hist('"') / 2 < signs && function > s.len - 500 &&
              has_leading_call_of_function(s, function);
     }},
    {20032, 44,
     [](const rule_view& s) {
       // The first function holds the data: it starts within 149 bytes, and its end lies beyond a
       // quarter of the file, so after 12500 in a file of 50000. Keyword 1686 occurs twice in the
       // first 200 bytes but not inside that function, and more than three ends follow it.
       if (s.size <= 40960 || s.len <= 10000 || s.len <= s.size / 4) return false;
       const position opening = s.chain(50, 0, {1686, 229, 425, 1686});
       const position function = s.next(1651, opening);
       const position end = s.next(1622, opening);
       return opening <= 99 && function <= 149 && end > s.size / 4 && s.count(1686, 0, 200) == 2 &&
              s.count(1686, function, end) == 0 && s.count(1622, end, TO_END) > 3 &&
              s.chain(100, s.chain(30, end, {1651, 229, 229}), {1651, 1706}) &&
              has_echoed_function_name(s, function);
     }},
    {20033, 44,
     [](const rule_view& s) {
       // The pair 1686 and 616 must come twice in a row at the start. The count of 1651 stops ten
       // bytes before `function`, so that `function` itself is not counted and the long stretch
       // before it proves to be free of others.
       if (s.len <= 81920) return false;
       const position opening = s.chain(20, s.chain(20, 0, {1686, 616}), {1686, 616});
       const position function = s.next(1651, opening);
       return opening <= 49 && function > 81920 && s.count(1651, opening, function - 10) == 0 &&
              s.count(425, 0, function) == 0 && s.count(425, function, TO_END) == 2 &&
              s.chain(100, function, {1651, 1706}) &&
              s.chain(60, 0, {1686, 616, 1686, 425, 1686, 1651});
     }},
    // Nearly all of the text is one list of numbers, which is split and fed to chr().
    {20036, 44,
     [](const rule_view& s) {
       // The list comes first, so `split` lies beyond 32768, and `execute` follows it by less than
       // 2000 bytes. More than 50 bytes must remain after `split`, which is the length of the
       // window that is read as a call below.
       if (s.len <= 32768) return false;
       const position split = s.first(283);
       const position execute = s.next(425, split);
       if (!(split > 32768 && execute - 2000 < split &&
             s.count(591, split, execute) > (execute - split) / 10 && s.len - split > 50)) {
         return false;
       }
       const call_args call = call_in_window(s, split, 50);
       // Digits and separators are added up and must reach nearly the whole text: 50000 bytes may
       // hold at most 1999 that are neither. The name of the list must then appear at the start,
       // within its own length and ten bytes.
       const i64 weight = weight_of(s, call.arg[1]) + s.digits;
       return call.count == 2 && call.kind[1] == ARG_STRING && weight > 32768 &&
              weight > s.len - 2000 && call.arg[0].len > 3 &&
              head_holds(s, call.arg[0].len + 10, call.arg[0]);
     }},
    // What is executed is the value of a string, and that string is a call of the closing function.
    {20037, 44,
     [](const rule_view& s) {
       // The order here is data, then `eval`, then the function that decodes. The function must
       // close in the last 100 bytes, and inside it one loop and more than two declarations are
       // expected.
       if (s.len <= 32768) return false;
       const position eval = s.chain(20, 0, {425, 672});
       const position function = s.next(1651, eval);
       const position end = s.next(1622, function);
       if (!(eval > 32768 && end > s.len - 100 && s.count(1007, function, end) == 1 &&
             s.count(1151, function, end) > 2 && s.count(286, function, end) == 1 &&
             s.has_all({1531, 113, 1254}, function, end))) {
         return false;
       }
       // Two layers are taken off. For eval("f(x)") the outer call has the string f(x) as its
       // argument; that string is then read as a call at its own place in the text, which yields
       // the name x. This x must be declared near the start.
       const call_args outer = call_in_window(s, eval, function - eval);
       if (outer.count != 1 || outer.kind[0] != ARG_STRING) return false;
       const text_span name =
           sole_name_argument(call_in_window(s, s.text.offset_of(outer.arg[0]), outer.arg[0].len));
       return head_holds(s, name.len + 100, name);
     }},
    {20038, 44,
     [](const rule_view& s) {
       // The search for `execute` starts in the middle and so passes over earlier ones. From there
       // to the end of the function at most 199 bytes may lie. In a text of 5000 bytes the search
       // starts at 2500, but a find still counts only beyond 4096.
       if (s.size <= 8192 || s.len <= 4096) return false;
       const position execute = s.next(425, s.len / 2);
       const position function = s.next(1651, execute);
       const position end = s.next(1622, function);
       const position chr = s.chain(70, function, {1007, 1254, 113, 591});
       if (!(execute > 4096 && end - execute <= 199 && chr < end)) return false;
       const text_span name = sole_name_argument(call_in_window(s, execute, chr - execute));
       return head_holds(s, name.len + 10, name);
     }},
    {20039, 44,
     [](const rule_view& s) {
       // The preparation comes first: more than 30 of keyword 443 and a single 1088 stand before a
       // loop that starts 501 to 2999 bytes in. The next declaration follows only after 32768, and
       // keyword 1622 must then come in the last 50 bytes.
       if (s.len <= 32768) return false;
       const position loop = s.first(1007);
       const position declaration = s.next(1151, loop);
       return between(loop, 501, 2999) && s.count(443, 0, loop) > 30 &&
              s.count(1088, 0, loop) == 1 && declaration > 32768 && s.next(286, declaration) &&
              s.next(1622, declaration) > s.len - 50;
     }},
    // Digits and a few separators make up all but the closing decoder.
    {20040, 44,
     [](const rule_view& s) {
       // Each search starts from the last find, so split, ubound, chr and function have to come in
       // this order behind the data.
       if (s.len <= 40960) return false;
       const position split = s.first(283);
       const position end = s.next(1622, split);
       const position chr = s.next(591, s.next(1135, split));
       const position function = s.chain(80, chr, {286, 425, 1651});
       // Only the largest of the four sums counts, so separators of different sets cannot add up
       // to a match. With 45000 digits and a best sum of 15000, `end` must lie below 62000.
       return split > 40960 && s.chain(150, function, {1007, 113}) < end &&
              end - 2000 <
                  s.digits + std::max({s.hist("_|%\""), s.hist("*&"), s.hist("$_"), s.hist("$~")});
     }},
    {20041, 44,
     [](const rule_view& s) {
       // A call with one string as its argument has one parenthesis and two quotes, so the quotes
       // must outnumber the parentheses. There must be more than 10000 such parentheses before the
       // short function at the end.
       if (s.len <= 32768) return false;
       const position function = s.first(1651);
       const position execute = s.first(425);
       if (!(function > 32768 && function > s.len - 1000 && s.count(939, function, execute) == 1 &&
             s.count(1622, function, execute) == 1 && s.hist('(') < s.hist('"') &&
             s.hist('(') > 10000 && s.hist("\"()") > 32768)) {
         return false;
       }
       // The window shrinks near the end of the text: if `execute` stands 12 bytes before it, 12
       // bytes are read instead of 20. The name must have at least four bytes, so that a short one
       // does not match by chance.
       const text_span name =
           sole_name_argument(call_in_window(s, execute, std::min<i64>(s.len - *execute, 20)));
       return name.len > 3 && head_holds(s, 2 * name.len, name);
     }},
    {20042, 44,
     [](const rule_view& s) {
       // The calls are expected between `start`, which comes within 299 bytes, and the next
       // keyword 926. Fewer than 1000 bytes of that stretch may be left over once the signs, the
       // digits and three letters per call are counted.
       if (s.len <= 102400) return false;
       const position start = s.chain(40, s.chain(100, 0, {1651, 425, 1622}), {425, 1348});
       const position end = s.next(926, start);
       const i64 chrs = s.count(591, start, end);
       return start <= 299 && chrs > 10000 && end > 102400 &&
              end - start - 1000 < s.hist(" &()-+") + s.digits + 3 * chrs;
     }},
    {20043, 44,
     [](const rule_view& s) {
       // The loop is looked for in the last 2048 bytes only, and the text may hold no keyword 1651
       // at all. The call that is read begins at `length` and ends before `execute`; its argument
       // is the name that must stand in the first 100 bytes.
       if (s.len <= 163840 || s.has(1651)) return false;
       const position length = s.chain(20, s.len - 2048, {1007, 1254});
       const position execute = s.chain(50, length, {286, 1007, 1254, 425});
       return length > 163840 &&
              head_holds(s, 100, sole_name_argument(call_in_window(s, length, execute - length)));
     }},
    // A long run of replacements, of which the first takes out much of the text.
    {20044, 44,
     [](const rule_view& s) {
       // The data lies in front of the replacements, which start beyond 131072 and must number
       // more than seven before the next 1622, with a single 425 among them.
       if (s.len <= 131072) return false;
       const position replace = s.first(939);
       const position end = s.next(1622, replace);
       if (!(replace > 131072 && end - replace > 500 && s.count(939, replace, end) > 7 &&
             s.count(425, replace, end) == 1 && s.len - replace > 30)) {
         return false;
       }
       // The test above left more than 30 bytes after `replace`, so this window lies inside the
       // text. The string that is taken out must have at least 3 bytes. With `end` at 140000, the
       // bytes weighed must occur more than 70000 times.
       const call_args call = call_in_window(s, replace, 30);
       // As many bytes of the string are weighed as the name is long.
       return call.count == 3 && call.kind[0] == ARG_NAME && call.kind[1] == ARG_STRING &&
              call.arg[1].len >= 3 && head_holds(s, 200, call.arg[0]) &&
              weight_of(s, s.text.sub(s.text.offset_of(call.arg[1]), call.arg[0].len)) > end / 2;
     }},
    // A small decoding loop is all that is left of a large file.
    {20045, 44,
     [](const rule_view& s) {
       // More than 65536 bytes of file leave at most 1023 of text. `execute` must stand in the
       // last 29 bytes, and at 101 or later, which means that the search 100 bytes ahead of it
       // began inside the text.
       if (s.size <= 65536 || !between(s.len, 51, 1023) || s.has(1651)) return false;
       const position execute = s.first(425);
       const position length = s.chain(20, execute - 100, {1007, 1254});
       return execute >= 101 && s.len - execute <= 29 &&
              s.each_once({591, 113, 286}, length, execute) && length + 10 < s.len &&
              head_holds(s, 50, sole_name_argument(call_in_window(s, length, 10)));
     }},
    {20046, 44,
     [](const rule_view& s) {
       if (s.len <= 81920 || s.len / 2 >= s.digits) return false;
       const position execute = s.first(425);
       const position split = s.next(283, execute - 100);
       if (!(s.len - 2 * execute <= 49 && s.each_once({1007, 591, 286}, split, execute) &&
             split + 20 < s.len)) {
         return false;
       }
       const call_args call = call_in_window(s, split, 20);
       // The form of the call is tested first, because separator_of reads the first byte of its
       // second argument. With `split` at 90000, the separator must occur more than 9000 times, or
       // once in ten bytes.
       return splits_name_at_string(call) && split / 10 < s.hist(separator_of(call)) &&
              head_holds(s, 50, call.arg[0]);
     }},
    // Each character has a variable of its own, and the script is these joined together.
    {20047, 44,
     [](const rule_view& s) {
       // In a & b & c each name of one letter brings a sign and two blanks, so three bytes in four
       // are signs or blanks. More than half of the text is asked for here. The many '=' come from
       // giving each character its variable.
       if (s.len <= 163840) return false;
       const position execute = s.next(425, s.len - 100);
       return execute && s.has_none({1651, 1151}, 0, execute) && s.hist('"') > 100 &&
              s.hist('=') > 1000 && s.len / 2 < s.hist("& ") && has_leading_alphabet(s);
     }},
    {20048, 44,
     [](const rule_view& s) {
       // Apart from digits and '*', fewer than 2000 bytes may be left over before `execute`.
       // Keyword 1136 has to come between `mid` and `execute`, which ties the reversal to this
       // decoder.
       if (s.len <= 16384) return false;
       const position split = s.first(283);
       const position execute = s.next(425, split);
       const position chr = s.next(591, s.next(1135, split));
       const position mid = s.chain(70, s.chain(40, chr, {286, 1651, 229}), {1007, 591, 113});
       return split > 4096 && s.next(1136, mid) < execute &&
              execute - 2000 < s.digits + s.hist('*');
     }},
    {20049, 44,
     [](const rule_view& s) {
       // More than 200 chr calls must stand between `execute` and an end in the last 100 bytes,
       // while no function comes before `execute`. The name that `execute` is given is looked for
       // in the first 20 bytes of the text.
       if (s.len <= 131072) return false;
       const position execute = s.first(425);
       const position end = s.next(1622, s.len - 100);
       return execute > 131072 && s.count(1706, execute, end) == 1 &&
              s.count(1651, 0, execute) == 0 && s.count(591, execute, end) > 200 &&
              execute + 20 < s.len &&
              head_holds(s, 20, sole_name_argument(call_in_window(s, execute, 20)));
     }},
    {20050, 44,
     [](const rule_view& s) {
       // The call comes first and the function it uses after it, both in the last 4096 bytes. No
       // keyword 1651 may precede the call, so what stands before it is not a function. Its only
       // argument must be named in the first 20 bytes.
       if (s.len <= 10240) return false;
       const position call = s.chain(50, s.len - 4096, {1686, 229});
       const position function = s.chain(50, call, {425, 1686, 1651, 229});
       return call > 10240 && s.count(1651, 0, call) == 0 && s.count(1706, function, TO_END) == 1 &&
              call + 20 < s.len &&
              head_holds(s, 20, sole_name_argument(call_in_window(s, call, 20)));
     }},
    {20051, 44,
     [](const rule_view& s) {
       // Less than half of the file is left as text. The function in the last 4096 bytes must hold
       // exactly one each of three keywords up to `execute`, and just one chr may follow.
       if (s.size <= 16384 || s.len >= s.size / 2) return false;
       const position function = s.next(1651, s.len - 4096);
       const position execute = s.next(425, function);
       return function + 100 < s.len && s.each_once({1254, 113, 1622}, function, execute) &&
              s.count(591, execute, TO_END) == 1 && has_decoder_called_at_start(s, function);
     }},
    {20052, 44,
     [](const rule_view& s) {
       // Digits alone must be more than a third of the text, and digits with dots more than half.
       // A text of 60000 bytes and 25000 digits therefore passes only with more than 5000 dots.
       if (s.len <= 51200 || s.len / 3 >= s.digits || s.len / 2 >= s.digits + s.hist('.')) {
         return false;
       }
       // The order is the reverse of most rows here: `split` stands in the first 1023 bytes, with
       // the list after it, and `execute` follows more than 51200 bytes later. One 286 closes the
       // loop just before it.
       const position split = s.first(283);
       const position execute = s.next(425, split);
       return split <= 1023 && execute - split > 51200 &&
              s.count(286, s.chain(50, execute - 100, {1007, 1135}), execute) == 1;
     }},
    {20053, 44,
     [](const rule_view& s) {
       // The word that opens a function stands again in its end line, so two are expected per
       // function, with a few to spare. With three ends, `execute` may be followed by at most nine
       // of them.
       if (!between(s.len, 10241, 32767)) return false;
       const position execute = s.next(425, s.len / 2);
       const i64 ends = s.count(1622, execute, TO_END);
       if (!(s.len - execute > 50 && s.count(1651, 0, execute) == 0 && between(ends, 3, 4) &&
             s.count(1651, execute, TO_END) < 2 * ends + 4)) {
         return false;
       }
       const call_args call = call_in_window(s, execute, 50);
       return call.count == 1 && call.arg[0].len > 4 && head_holds(s, 50, call.arg[0]) &&
              has_later_function_named_at_start(s, execute);
     }},
    {20055, 44,
     [](const rule_view& s) {
       // The reversal opens the data, and `execute` follows more than 102400 bytes later. Beyond
       // its first 100 bytes no other 425 may come, although more than ten of 1651 do.
       if (s.size <= 204800 || s.len <= 102400) return false;
       const position reversal = s.chain(30, 0, {229, 1136});
       const position execute = s.next(425, reversal);
       return execute - reversal > 102400 && s.count(1651, execute, TO_END) > 10 &&
              s.count(425, execute + 100, TO_END) == 0 && execute + 50 < s.len &&
              head_holds(s, 50, sole_name_argument(call_in_window(s, execute, 50)));
     }},
    // An object element whose parameters name a program. VBScript has no script channel, so this
    // is for markup alone.
    {20059, 27,
     [](const rule_view& s) {
       // Only `object` is taken from the script channel; the parameters behind it are looked up
       // through `s` again, starting at that offset.
       const position object =
           kwidx_chain(kwidx_channel(s.state.index, KWCHAN_SCRIPT), 30, 0, {601, 1610});
       if (!object) return false;
       // From the object to the last of its parameters there may be at most 699 bytes, with more
       // than two of keyword 199 on the way. Keyword 171 must follow within 79 bytes.
       const position parameter = s.chain(100, s.chain(80, object, {1707, 287}), {199, 938, 1648});
       return s.chain(100, parameter, {266, 839}) && s.count(199, object, parameter) > 2 &&
              parameter - object <= 699 && s.next(171, parameter) - parameter <= 79;
     }},
    {20061, 27,
     [](const rule_view& s) {
       return s.chain(500, s.chain(100, 0, {1151, 1151, 1651, 1284}), {1689, 1060, 1291}) &&
              s.count(1060) > 1 && s.count(1291) > 1 && s.count(1291) >= s.count(1060) &&
              s.count(138) > 4 && s.count(1689) > 2 && s.count(1689) < s.count(138);
     }},
    {20072, 27,
     [](const rule_view& s) {
       if (!between(s.len, 501, 2047)) return false;
       // Each chain starts where the last one ended, and `end` carries the walk forward. The gaps
       // are wide in the middle and only 22 at the close, and the whole walk must span 501 to 1023
       // bytes.
       const position opening = s.chain(20, 0, {276, 54, 72});
       position end = s.chain(100, opening, {469, 572, 572, 1013});
       end = s.chain(150, end, {1651, 4, 54, 72, 605, 1007, 1592});
       end = s.chain(150, end, {1651, 54, 72, 581, 621, 1208, 1556, 306, 1364});
       end = s.chain(22, end, {54, 72, 1252});
       end = s.chain(22, end, {1608, 268});
       return between(end - opening, 501, 1023);
     }},
    {60029, 42,
     [](const rule_view& s) {
       // Two short distances hold this together: at most 59 bytes from `opening` to `shell`, and
       // at most 49 from there to keyword 318. In a text under 1024 bytes that leaves a single
       // command.
       if (s.len >= 1024) return false;
       const position opening = s.chain(60, 0, {1479, 1646, 1073, 1160});
       const position shell = s.chain(40, opening, {926, 1393, 288});
       return shell - opening <= 59 && s.next(318, shell) - shell <= 49;
     }},
    // A hidden PowerShell with a known encoded command.
    {20122, 46,
     [](const rule_view& s) {
       // An encoded command is base64 of UTF-16 text, whose zero bytes show up as the letter A,
       // counted here in lower case. In 6300 bytes more than 2100 of them are expected.
       if (!between(s.len, 6001, 6999) || s.hist('a') <= s.len / 3) return false;
       const position encoded = s.next(988, s.chain(30, 0, {1621, 258}));
       // The fingerprint covers 300 bytes from ten bytes past `encoded`. More than 1024 bytes must
       // follow `encoded`, so that stretch is complete.
       return encoded <= 49 && s.len - encoded > 1024 &&
              s.has_fingerprint(20122, s.text.sub(encoded + 10, 300));
     }},
};

// A text reaches these rows only if no row of EARLY_BLOCKS ended the run, so a row that is moved
// from one table to the other changes its precedence. A row added at the end yields to all the
// others.
constexpr rule_block LATE_BLOCKS[] = {
    {20127, 27,
     [](const rule_view& s) {
       // Preparation must have taken away more than 800 bytes but less than half of the file: 3500
       // bytes may leave 1751 to 2699.
       if (!(between(s.size, 3073, 4095) && s.size / 2 < s.len && s.len < s.size - 800 &&
             between(s.count(443), 91, 119) && s.first(1284) <= 9)) {
         return false;
       }
       const position object = s.next(1393, s.first(1284));
       const position own_name = s.chain(50, object, {406, 926, 1443});
       const position chr = s.chain(80, own_name, {939, 283, 443, 591});
       const position execute = s.next(425, own_name);
       const position function = s.next(1651, execute);
       // Eight bytes take the search past the word `function` itself, so the next hit is the one
       // in its end line. That one must begin in the last nine bytes, which makes the function the
       // close of the script.
       const position end = s.next(1651, function + 8);
       return s.count(443, object, own_name) == 26 && s.count(443, chr, execute) > 50 &&
              s.count(443, function, end) > 15 && end > s.len - 10;
     }},
    // A downloader that reverses its strings, and ends by starting what it has saved.
    {60031, 42,
     [](const rule_view& s) {
       if (s.size > 8191 || !between(s.len, 3073, 6143) || s.count(1151, 0, 200) <= 10) {
         return false;
       }
       // The steps are followed in the order in which the script takes them: reversal, then open,
       // send and save from the middle on. At most 159 bytes may lie between open and send.
       const position reversal = s.chain(300, s.first(939), {1136, 1007, 113, 286, 1136});
       const position open = s.next(1229, s.len / 2);
       const position send = s.next(1258, open);
       const position save = s.chain(80, send, {1229, 1550, 186});
       return s.next(1547, reversal) && send - open <= 159 &&
              (s.len - s.chain(50, save, {288, 586, 1509}) < 100 ||
               s.len - s.chain(50, s.chain(50, save, {181, 1350}), {1350, 586}) <= 79);
     }},
    {60032, 42,
     [](const rule_view& s) {
       if (!(s.size <= 16383 && between(s.len, 8193, 12287) && s.hist('&') > 150 &&
             s.count(1151, 0, 100) > 5 && s.chain(300, 0, {1136, 1007, 113, 286, 1136}))) {
         return false;
       }
       // The walk starts in the middle, so the declarations and the decoder at the top do not
       // disturb it. Between `write` and `get` exactly four of 586 are expected, and `send`
       // follows `get` by 301 to 349 bytes, with keyword 757 on the way.
       const position write = s.chain(40, s.chain(80, s.len / 2, {1229, 1550, 186}), {132, 824});
       const position get = s.chain(40, write, {1229, 1070});
       const position send = s.next(1258, get);
       return get - write <= 2047 && s.count(586, write, get) == 4 &&
              between(send - get, 301, 349) && s.has(757, get, send);
     }},
    {60033, 44,
     [](const rule_view& s) {
       // Both lengths are held to narrow ranges. As `split` must lie beyond 120832 and the text
       // has at most 123903 bytes, about 3000 bytes are left for the code after the list.
       if (!(between(s.size, 159745, 168959) && between(s.len, 120833, 123903))) return false;
       const position split = s.first(283);
       const call_args call = call_in_window(s, split, 25);
       // With `split` at 121800 there must be more than 87000 digits, and the separator must fill
       // over a quarter of the text. The text has to begin with the very name that is split.
       return split > 120832 && 5 * split / 7 < s.digits &&
              s.len - s.chain(120, split, {286, 425, 1651, 591, 1622}) <= 19 &&
              split + 25 < s.len && splits_name_at_string(call) && call.arg[1].len == 1 &&
              s.hist(separator_of(call)) > s.len / 4 && s.text.starts_with(call.arg[0]);
     }},
    {60034, 42,
     [](const rule_view& s) {
       return s.size <= 2047 && between(s.len, 513, 1023) && s.first(481) <= 29 &&
              s.has_all({171, 288, 1615, 1180}) && s.next(1299, s.chain(20, 0, {1012, 750})) &&
              s.chain(15, 0, {591, 899, 801});
     }},
    {60035, 42,
     [](const rule_view& s) {
       if (s.len >= 1024) return false;
       const position write = s.first(948);
       return write >= 14 && has_reversed_proxy_setting(s, write);
     }},
    {60036, 42,
     [](const rule_view& s) {
       // More than a fifth of the text must be digits, so over 900 in 4500 bytes, and most of the
       // rest of the block is about one function of more than 2048 bytes.
       if (s.size > 5119 || s.len <= 4096 || s.len / 5 >= s.digits || !s.has(425)) return false;
       const position function = s.chain(16, 0, {1375, 1651});
       const position end = s.first(1622);
       return end - function > 2048 &&
              s.chain(end - function, function, {1007, 1254, 672, 113, 1630, 1515, 286}) &&
              s.count(443, function, end) == 10 && s.next(1597, s.next(996, end));
     }},
    // Numbers between blanks, and all the code in the last 500 bytes.
    {20134, 27,
     [](const rule_view& s) {
       // In 70000 bytes, more than 35000 digits and more than 32768 blanks leave about 2200 bytes
       // for everything else, of which at most 1023 are letters.
       if (!(between(s.len, 65537, 131071) && s.size - s.len > 16384 && s.len / 2 < s.digits &&
             s.hist(' ') > 32768 && s.letters <= 1023)) {
         return false;
       }
       const position execute = s.first(425);
       const i64 ends = s.count(1622, execute, TO_END);
       // Each function holds its keyword twice, at its start and in its end line. Two ends call
       // for exactly four of 1651, so a block of another kind that adds an end upsets the balance.
       return s.len - execute <= 499 && s.len - s.first(1651) < 500 && ends >= 2 &&
              s.count(1651, execute, TO_END) == 2 * ends;
     }},
    // A script that reads its own file, most of which is gone from the prepared text.
    {20137, 27,
     [](const rule_view& s) {
       // Preparation must have taken away more than two thirds: a file of 6000 bytes may leave
       // 1025 to 1999.
       if (!(between(s.size, 4097, 10239) && s.len > 1024 && s.len < s.size / 3 &&
             between(s.count(443), 11, 149) && s.first(1284) < 10)) {
         return false;
       }
       const position own_name = s.chain(50, s.next(1393, s.first(1284)), {406, 926, 1443});
       const position split = s.chain(50, own_name, {939, 283});
       const position execute = s.next(425, own_name);
       // The function is the one after `execute`, and the 8 bytes skip its own keyword so that
       // `end` is the next one. Between the two exactly one each of 357 and 1550 is expected.
       const position function = s.next(1651, execute);
       const position end = s.next(1651, function + 8);
       return s.count(443, split, execute) >= 6 && s.count(357, function, end) == 1 &&
              s.count(1550, function, end) == 1;
     }},
    {60041, 31,
     [](const rule_view& s) {
       // Keyword 1151 has to start at offset 0 or 1. More than half of the text must be digits,
       // which is cheap to ask and rules out ordinary scripts of this length.
       if (!between(s.len, 100001, 399999) || s.len / 2 >= s.digits || !s.has(1151, 0, 1)) {
         return false;
       }
       const position split = s.chain(30, 0, {1007, 283});
       const call_args call = call_in_window(s, split, 20);
       if (!(s.len - split <= 199 && s.chain(s.len - split, split, {591, 286, 425}) &&
             splits_name_at_string(call) && head_holds(s, 20, call.arg[0]))) {
         return false;
       }
       // More than 30 separators in 200 bytes mean fewer than seven bytes for a number and its
       // separator on average. Exactly one quote shows that the string has been opened but not
       // closed within these bytes, so the list goes on.
       const separator_census head = take_separator_census(s.text.first(200), separator_of(call));
       return head.separators > 30 && head.quotes == 1 && s.len - 1024 < s.punctuation + s.digits &&
              s.letters <= 149;
     }},
    {20158, 27,
     [](const rule_view& s) {
       // As many of 637 as of 1622 are wanted, so each function that opens also closes, and at
       // least that many of 286. The closer look at what the functions do comes last.
       if (!between(s.len, 4097, 10239)) return false;
       const i64 functions = s.count(637);
       return between(functions, 2, 7) && s.count(1622) == functions && s.count(286) >= functions &&
              s.count(1393) > 4 && s.count(1180) == 1 && s.count(926) <= 3 && s.count(1258) >= 1 &&
              has_writing_function_and_sending_sub(s);
     }},
    // A list of binary numbers whose digits are disguised as punctuation.
    {60042, 31,
     [](const rule_view& s) {
       // Fewer than 30 digits are allowed although the list holds numbers, because their digits
       // appear as other signs until the replacements have run.
       if (!between(s.len, 102401, 1048575) || s.digits >= 30) return false;
       const position replace = s.first(939);
       // The search for the second replacement starts one byte past the first, so two different
       // ones are needed before the split. The gap is the rest of the text, which leaves only the
       // order to count.
       const position split = s.chain(s.len - replace, replace + 1, {939, 283});
       if (!(s.len - replace <= 1023 &&
             s.chain(s.len - split, split, {591, 286, 425, 1651, 1007, 1254, 113, 1254}) &&
             replace + 50 < s.len && split + 50 < s.len)) {
         return false;
       }
       // The first replacement must put in a 0 or a 1, its third argument; this is what turns a
       // sign back into a binary digit. The text must also begin with the name that is split, of
       // at most 29 bytes.
       const call_args swap = call_in_window(s, replace, 50);
       const call_args call = call_in_window(s, split, 50);
       if (!(swap.count == 3 && swap.kind[2] == ARG_STRING &&
             (swap.arg[2] == "0" || swap.arg[2] == "1") && splits_name_at_string(call) &&
             call.arg[0].len <= 29 && s.text.starts_with(call.arg[0]))) {
         return false;
       }
       // With 21 to 29 separators in 200 bytes, a number and its separator take about 7 to 9
       // bytes, which suits binary numbers of seven or eight digits.
       const separator_census head = take_separator_census(s.text.first(200), separator_of(call));
       return between(head.separators, 21, 29) && head.quotes == 1 && s.len - s.punctuation < 1024;
     }},
    // A list of binary numbers behind the function that reads them.
    {60043, 31,
     [](const rule_view& s) {
       // The second comparison allows fewer than 50 digits other than 0 and 1 in the whole text.
       // In 120000 bytes there must be more than 100000 digits.
       if (!between(s.len, 102401, 2097151) || 5 * s.len / 6 >= s.digits ||
           s.digits - 50 >= s.hist("01")) {
         return false;
       }
       const position end = s.chain(250, 0, {1651, 1007, 1254, 113, 1254, 286, 1622});
       const position split = s.chain(40, end, {1007, 283});
       const call_args call = call_in_window(s, split, 30);
       // The function must end before offset 300, and the name that is split must follow within 50
       // bytes of that end. The split itself stands in the last 149 bytes, so the list fills the
       // space between.
       if (!(end < 300 && s.len - split <= 149 && s.chain(s.len - split, split, {591, 286, 425}) &&
             split + 30 < s.len && splits_name_at_string(call) &&
             window_holds(s, end, 50, call.arg[0]))) {
         return false;
       }
       // The census starts at `end` and not at 0, because the list follows the function here. With
       // 700000 digits there must be more than 100000 signs of punctuation, about one for seven
       // digits.
       const separator_census head =
           take_separator_census(s.text.sub(end, 200), separator_of(call));
       return between(head.separators, 21, 29) && head.quotes == 1 && s.digits / 7 < s.punctuation;
     }},
    // A program in hex is the last part of the string that opens the text.
    {60044, 31,
     [](const rule_view& s) {
       // The many zeros are typical of a program in hex: with 70000 digits, more than 10000 of
       // them must be '0'. The quotes are few, as one string holds most of the text.
       if (!(between(s.len, 18433, 1048575) && between(s.hist(':'), 21, 29) &&
             s.hist(QUOTES) <= 34 && s.digits / 7 < s.hist('0') && s.len / 2 < s.digits)) {
         return false;
       }
       const position split = s.first(283);
       const call_args call = call_in_window(s, split, 25);
       if (!(between(s.len - split, 257, 1023) &&
             s.chain(s.len - split, split, {1100, 288, 171, 425, 1069}) &&
             splits_name_at_string(call) && call.arg[0].len <= 9 && call.arg[1].len == 1 &&
             s.text.starts_with(call.arg[0]))) {
         return false;
       }
       const text_span head = s.text.first(512);
       // The program is the last part, so it starts right after the last separator of the first
       // 512 bytes. Both bounds of the final test are the same offset, which means that keyword
       // 1190 must begin exactly there.
       const position last = text_find_last_byte(head, separator_of(call));
       return take_separator_census(head, separator_of(call)).quotes == 1 && last > 0 &&
              s.has(1190, last + 1, last + 1);
     }},
    // A small XML part that embeds an ActiveX control of one of two classes.
    {[](const rule_view& s) -> verdict {
      // The explicit return type is needed, since a braced pair gives the compiler no type to
      // deduce. The two classes share the first keyword of their chain and differ in the second;
      // if both are present, the first one is reported.
      if (!(s.len < 1024 && s.first(536) == 0 && s.has(300) && s.chain(45, 0, {1037, 402, 325}))) {
        return NO_MATCH;
      }
      if (s.chain(15, 0, {1707, 1062})) return {60046, 3};
      if (s.chain(15, 0, {1707, 1548})) return {60047, 3};
      return NO_MATCH;
    }},
    {60051, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 12289, 18431) && s.hist('"') > 100 && s.hist('(') > 100 &&
             s.hist('=') > 100)) {
         return false;
       }
       const position declaration = s.chain(25, 0, {1284, 1151});
       // More than five of keyword 1151 in the 256 bytes after `declaration` show a block of
       // declarations at the top. The ten keywords and the decoder are looked for only after that.
       return declaration <= 99 && s.count(1151, declaration, declaration + 256) > 5 &&
              s.has_all({926, 1393, 1378, 1469, 710, 1229, 1258, 406, 132, 586}) &&
              has_much_used_decoder(s);
     }},
    // A batch file that switches to one code page and, much later, to another.
    {20204, 27,
     [](const rule_view& s) {
       if (!between(s.len, 201, 799) || (s.count(530) <= 3 && s.count(1169) <= 3)) return false;
       // Searching from four bytes past `first` finds another switch and not the same one again.
       // The two must be more than half the text apart, so over 300 bytes in 600.
       const position first = s.first(89);
       const position second = s.next(89, first + 4);
       if (!(second - first > s.len / 2 && s.count(530, first, TO_END) > 0 && second + 20 < s.len &&
             !s.has(171))) {
         return false;
       }
       // The four bytes of the command itself are skipped. Only the first three digits are
       // compared: 437 and 65001 differ as 437 and 650, while 1250 and 1251 count as the same code
       // page here.
       const text_span before = ruleset_vbs_digit_run(s.text.slice(first + 4, first + 20));
       const text_span after = ruleset_vbs_digit_run(s.text.slice(second + 4, second + 18));
       return !before.empty() && !after.empty() && before.first(3) != after.first(3);
     }},
    {60068, 31,
     [](const rule_view& s) {
       return between(s.len, 4097, 10239) && s.hist('"') > 40 && s.has_any({1469, 1330}) &&
              has_much_called_key_function(s);
     }},
    {60076, 31,
     [](const rule_view& s) {
       return between(s.len, 2049, 10239) && s.digits > 400 &&
              s.chain(2048, 0, {1069, 1393, 288, 318, 1069}) && s.chain(80, 0, {407, 113, 1630}) &&
              s.chain(80, 0, {407, 113, 1515});
     }},
    // JScript that picks characters by arithmetic, and has a long string or a list of addresses.
    {60084, 31,
     [](const rule_view& s) {
       // Two questions are joined. The first is which of two forms of arithmetic the script uses,
       // each with its own chains. The second is what it carries: a long string in its opening
       // part, or a list of strings with keyword 1449 within 1023 bytes of the declaration.
       if (s.len <= 2048 || !s.has_all({276, 943}) || !s.has_any({1508, 590})) return false;
       const position declaration = s.first(276);
       return ((s.chain(50, 0, {1508, 140, 849}) && s.chain(100, 0, {1651, 234, 1373}) &&
                s.has(283)) ||
               (s.chain(50, 0, {590, 140, 1013}) && s.has_all({672, 763}))) &&
              (declares_long_string_early(s) || (has_declared_string_list(s, declaration) &&
                                                 s.next(1449, declaration) - declaration <= 1023));
     }},
    {20212, 48,
     [](const rule_view& s) {
       if (!between(s.len, 301, 799) || s.count(1244, 0, 30) != 1 || s.count(1202, 0, 100) != 2) {
         return false;
       }
       // Two fixed sequences follow one another, the second from where the first ended. Together
       // they must cover more than half of the text and stop at most 49 bytes before its end, so
       // little else fits into the script.
       const position opening = s.first(1202);
       const position middle = s.chain(150, opening, {1395, 357, 1710, 989, 1347, 465, 63});
       const position end =
           s.chain(200, middle, {818, 450, 319, 450, 319, 605, 549, 818, 549, 549});
       return s.len - end <= 49 && end - opening > s.len / 2;
     }},
    // A shell script that ends the browsers before it installs something.
    {20213, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 16383) && s.count(337, 0, 30) == 1 && s.has_all({1659, 1653}) &&
             s.chain(50, 0, {863, 1272, 1069}))) {
         return false;
       }
       // The three chains hand on their last position, so the repeated 259 and 1069 have to be met
       // in the order of the script and not merely somewhere in it.
       const position sleep = s.chain(80, 0, {357, 30, 259, 1069, 863, 259, 1069});
       return s.chain(80, s.chain(80, sleep, {893, 259, 259}), {259, 269, 1659}).found();
     }},
    // It asks the script channel, which VBScript does not have.
    {60096, 31,
     [](const rule_view& s) {
       // The signs are bounded from both sides, so a text without any '%' or '^' is turned away
       // just as one with many. The high number of zeros comes from the strings that are counted
       // at the end.
       if (!(between(s.len, 2049, 8191) && between(s.hist('%'), 1, 3) &&
             between(s.hist('^'), 1, 3) && between(s.hist('\\'), 2, 10) &&
             between(s.hist('0'), 257, 1023))) {
         return false;
       }
       const rule_view script(s.state, KWCHAN_SCRIPT);
       const position function = script.first(1651);
       return script.count(1651) > 1 && script.count(276) > 50 && script.has(1141) &&
              function <= 49 && has_short_string_pieces(s, function) &&
              count_strings_led_by_zero(s.text.from(1)) > 16;
     }},
    // A program in hex at the start, and at the end the code that splits it off and saves it.
    {20221, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 3145727) && between(s.hist(':'), 21, 149) &&
             s.has(1190, 0, 1024))) {
         return false;
       }
       const position split = s.first(283);
       // Keyword 839 is taken as `run` only when the text has no 425. The distance from `split` to
       // `run` may be at most 1023 bytes, and exactly one of keyword 200 may lie between.
       const position run = s.first(425).or_else(s.first(839));
       const call_args call = call_in_window(s, split, 32);
       // The name is looked for only in front of the first '=' of the text, where the long string
       // is assigned. The same bytes inside the string would not count.
       return split > s.len / 2 && between(s.len - split, 200, 1024) && run - split <= 1023 &&
              s.chain(20, split, {1393, 288}) &&
              s.chain(120, split, {1393, 717, 1469, 280}) < run && s.count(200, split, run) == 1 &&
              splits_name_at_string(call) && call.arg[0].len <= 29 && call.arg[1].len == 1 &&
              head_holds(s, text_find_byte(s.text.first(256), '='), call.arg[0]);
     }},
    {20224, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2049, 4095)) return false;
       // The decoder starts in the first 29 bytes and the start of the program in the last 100. In
       // 3000 bytes `exec` must therefore lie after 2900, and the chain that begins at the first
       // 1258 must close before it.
       const position decoder = s.chain(30, 0, {637, 1672});
       const position exec = s.chain(80, s.len - 200, {926, 1393, 318});
       return decoder <= 29 && exec > s.len - 100 && exec - decoder > s.len / 2 &&
              s.chain(200, s.first(1258), {1393, 357, 1469}) < exec;
     }},
    {20225, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 8191) && s.first(1284) <= 49 && s.count(1151) > 30)) return false;
       // The three finds divide the script: the decoder ends after 1024, `expand` comes in the
       // second half, and `save` follows it.
       const position end = s.chain(100, s.first(1284), {637, 939, 1622});
       const position expand = s.chain(80, end, {926, 1393, 1373});
       const position save = s.chain(150, expand, {1393, 1229, 1550, 1469});
       // Digits and punctuation are tied to each other: with 50 digits there must be 201 to 499
       // signs.
       return end > 1024 && expand > s.len / 2 && s.chain(150, save, {132, 280, 586}) &&
              s.digits <= 99 && 4 * s.digits < s.punctuation && s.punctuation < 10 * s.digits;
     }},
    {20226, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8193, 11999) || s.count(1151) <= 20) return false;
       // Keyword 1284 opens the script and 1069 comes near its end. In 10000 bytes, the two must
       // be more than 8976 bytes apart.
       const position opening = s.first(1284);
       return opening <= 49 && s.next(1069, s.len / 2) - opening > s.len - 1024 &&
              s.count(1469) == 1 && s.count(1550) > 1 && s.count(926) > 5 &&
              has_decoding_sending_and_saving_functions(s);
     }},
    {20260, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4097, 8191) && s.first(1284) <= 49)) return false;
       const position program = s.chain(100, s.first(1284), {926, 1393, 926, 1012, 1497, 171});
       const position expand = s.next(1373, program);
       // Five chains hand `end` on from one to the next, each with a gap that suits its own piece
       // of the script. At the close `end` must lie beyond a third of the text.
       position end = s.chain(300, expand, {1393, 1136, 1393, 1136, 1425});
       end = s.chain(100, end, {1180, 1550, 280});
       end = s.chain(200, end, {637, 926, 1136});
       end = s.chain(200, end, {1378, 926, 277, 1004});
       end = s.chain(250, end, {637, 1672, 1706, 939, 939});
       return expand - program <= 2047 && between(s.count(591, program, expand), 31, 99) &&
              end > s.len / 3;
     }},
    // One string is most of the text, and there is an xor loop.
    {60132, 31,
     [](const rule_view& s) {
       // In 10000 bytes the longest string must exceed 6000. The first byte is left out of that
       // search. The cheaper tests for the keywords of the loop come before it.
       return between(s.len, 4097, 16383) && s.has_all({1340, 113, 407, 1515, 926, 1656}) &&
              text_count(s.text, "\")") > 3 &&
              percent(longest_quoted_string(s.text.from(1)), s.len) > 60;
     }},
    // A tiny script that fetches a program, writes it to a file and runs it.
    {60133, 31,
     [](const rule_view& s) {
       return between(s.len, 1, 1023) &&
              s.has_all({1393, 344, 1180, 171, 357, 238, 45, 704, 926, 1012, 586});
     }},
    {20262, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1025, 4095) && s.first(1151) <= 99 && s.count(1151) <= 19)) {
         return false;
       }
       // From `shell` the block follows two paths: to a reversal 151 to 299 bytes later, with
       // keywords 171 and 1497 on the way, and to a function whose loop lies more than 300 bytes
       // before its end. What sends and saves must come after that end.
       const position shell = s.chain(100, s.first(1151), {530, 926, 1393, 1012});
       const position reversal = s.chain(50, shell, {1373, 1136});
       const position loop = s.chain(50, s.chain(50, shell, {1393, 686}), {637, 1007});
       const position end = s.next(1622, loop);
       return between(reversal - shell, 151, 299) && s.has_all({171, 1497}, shell, reversal) &&
              end - loop > 300 && s.count(1004, loop, end) > 1 &&
              s.chain(200, end + 1, {637, 1229, 1258, 1229, 1469});
     }},
    // A program in hex, which the last lines write out and start.
    {20293, 2,
     [](const rule_view& s) {
       if (!between(s.len, 16385, 262143) || s.len / 2 >= s.digits) return false;
       // The stretch from `image` to `run` is more than half of the text, so at least 8193 bytes.
       // Keyword 318 serves as `run` only if no 586 follows the image.
       const position image = s.first(1190);
       const position run = s.next(586, image).or_else(s.next(318, image));
       return run - image > s.len / 2 && s.len - run <= 199 &&
              s.chain(40, run - 1024, {1393, 926, 1012}) &&
              s.has_all({1550, 280}, run - 1024, run) &&
              text_leading_run(s.text.sub(image, 1024), CC_HEX).len == 1024;
     }},
    // A script that writes a downloader line by line into a .vbs file.
    {20297, 27,
     [](const rule_view& s) {
       if (!between(s.len, 501, 1499)) return false;
       const position start = s.first(276);
       const position end = s.next(1622, s.len / 2);
       if (!(start <= 9 && s.len - end <= 99 && s.chain(50, start, {1012, 750, 1299}))) {
         return false;
       }
       // The lines of the inner script are judged by their balance: as many of 530 as objects, and
       // more than ten '>', which a batch file needs to send each line to the file.
       const i64 objects = s.count(1393, start, end);
       const i64 programs = s.count(171, start, end);
       return objects > 0 && s.count(530, start, end) == objects && s.count(41, start, end) > 10 &&
              s.has_all({1550, 1469, 1449}, start, end) && s.hist('>') > 10 && s.hist('<') <= 4 &&
              between(programs > 0 ? programs : s.count(340, start, end), 1, 3);
     }},
    {20298, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1025, 4095) && s.has_all({1284, 1373, 1258, 1180}))) return false;
       // The function fills 1025 to 2047 bytes before `file`, and the code that uses it comes
       // after. Keyword 277 must follow `file` at a distance of 101 to 199 bytes.
       const position function = s.first(1651);
       const position file = s.next(1180, function);
       return between(file - function, 1025, 2047) && s.has_all({1229, 1550}, function, file) &&
              between(s.count(1622, function, file), 1, 3) &&
              between(s.count(277, file, TO_END), 1, 3) &&
              between(s.next(277, file) - file, 101, 199) &&
              s.chain(400, function, {1258, 1229, 1550, 1180, 1007, 1550, 286});
     }},
    // A batch file that has PowerShell download a program.
    {20303, 46,
     [](const rule_view& s) {
       if (!between(s.len, 8193, 16383)) return false;
       // From `echo` to the end of the long chain there must be more than a fifth of the text, so
       // over 2000 bytes in 10000. The next chains start from `download` and must close in the
       // second half.
       const position echo = s.first(1051);
       const position download = s.chain(200, echo, {1621, 171, 456, 399, 1090, 428, 481, 171});
       return echo > 500 && download - echo > s.len / 5 &&
              s.chain(80, s.chain(40, download, {1646, 577, 171}), {481, 171, 171, 1493}) >
                  s.len / 2 &&
              s.count(171) > 8 && s.count(1493) > 4 && s.digits <= 49;
     }},
    {20309, 46,
     [](const rule_view& s) {
       if (!between(s.len, 1025, 4095)) return false;
       // Two layouts are accepted: keyword 672 and 572 at the top with the replacement in the last
       // 50 bytes, or both at the end with the replacement at most 49 bytes ahead.
       const position unescape = s.chain(20, 0, {672, 572});
       const position replace = s.next(939, s.len - 50);
       // Punctuation is held between bounds from length and digits. In 2000 bytes with 600 digits,
       // 401 to 699 signs fit.
       return s.len / 5 < s.punctuation && s.punctuation < s.len / 2 &&
              s.digits / 2 < s.punctuation && s.punctuation < s.digits + 100 &&
              ((unescape <= 49 && unescape < replace && replace - unescape > s.len / 2) ||
               (unescape > s.len - 100 && replace < unescape && unescape - replace <= 49));
     }},
    {20317, 27,
     [](const rule_view& s) {
       // Nearly all counts have an upper bound too, so a larger script of the same kind does not
       // fit. The last test starts where its chain ends: keyword 318 must come after the file has
       // been saved.
       return between(s.len, 4097, 8191) && s.first(1284) <= 49 && between(s.count(1622), 4, 10) &&
              between(s.count(1136), 11, 30) && between(s.count(443, 0, s.len / 2), 21, 49) &&
              between(s.count(1393), 5, 11) && s.chain(50, 0, {530, 1393, 1136}) &&
              s.chain(80, 0, {530, 1425}) &&
              s.has(318, s.chain(300, 0, {181, 1258, 1229, 1550, 186}), TO_END);
     }},
    {20323, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 3001, 4999) && between(s.count(200), 1, 9) &&
             s.count(740) == s.count(200) && between(s.count(1622), 1, 9) &&
             s.count(637) == s.count(1622) && s.has_all({1393, 1014, 1324, 1550}, 0, s.len / 2))) {
         return false;
       }
       // Saving comes in the first half of the text and the code behind it in the second. As each
       // chain starts from the last find, a script that has the same parts in another order does
       // not pass.
       const position save = s.chain(200, 0, {1229, 1550, 186});
       return save < s.len / 2 &&
              s.chain(200, s.chain(150, save, {1393, 586, 1622}), {1393, 1229, 1258}) > s.len / 2;
     }},
    // This block and the next: a downloader that writes several text files in a row.
    {20324, 27,
     [](const rule_view& s) {
       return between(s.len, 8193, 16383) && s.first(1284) <= 49 && s.digits <= 149 &&
              between(s.count(586, s.len - 4096, TO_END), 5, 9) && s.count(1378) == 1 &&
              between(s.count(926), 6, 9) && between(s.count(238), 1, 3) &&
              between(s.count(1284), 11, 19) && between(s.count(1622), 4, 10) &&
              between(s.count(1136), 1, 4) && s.chain(200, 0, {1229, 1550, 186}) &&
              s.chain(250, 0, {406, 132, 824, 280}) &&
              has_close_run_of_chains(s, 300, {406, 132, 824}, 300);
     }},
    {20325, 27,
     [](const rule_view& s) {
       // Texts of 8193 to 10239 bytes fit the length of both rows, and then the one above is asked
       // first. This one counts 586 in the second half instead of the last 4096 bytes, and wants
       // more of 926, 9 to 19 instead of 6 to 9.
       return between(s.len, 4097, 10239) && s.first(1284) <= 49 && s.digits <= 149 &&
              between(s.count(586, s.len / 2, TO_END), 3, 7) && between(s.count(926), 9, 19) &&
              between(s.count(238), 1, 3) && between(s.count(1622), 3, 8) &&
              between(s.count(1136), 1, 3) && s.chain(200, 0, {1229, 1550, 186}) &&
              s.chain(250, 0, {406, 132, 824, 280}) &&
              has_close_run_of_chains(s, 250, {406, 132, 824, 280}, 300);
     }},
    // A command is put together from many strings, and run in the last line.
    {20331, 46,
     [](const rule_view& s) {
       if (!between(s.len, 2001, 4999)) return false;
       // The first 926 stands in the last 100 bytes, so what comes before it only builds the
       // command. The counts must fall in the order quotes, '=', '+', and 4000 bytes may hold
       // fewer than 40 digits.
       const position host = s.first(926);
       const i64 signs = s.hist('=');
       return host > s.len - 100 && s.chain(100, host, {926, 1393, 1012, 586}) > s.len - 100 &&
              signs < s.hist('"') && s.hist('+') < signs && between(signs, 101, 119) &&
              between(s.hist('+'), 51, 99) && s.digits < s.len / 100;
     }},
    // What eval receives is one long string, out of which split and join take a filler.
    {20332, 27,
     [](const rule_view& s) {
       if (!between(s.len, 131073, 299999)) return false;
       const position eval = s.first(672);
       // The call opens within 50 bytes, and its split and join close in the last 200 or so, so
       // its argument spans the text.
       if (!(eval < 50 && s.chain(80, eval, {283, 846}) - eval > s.len - 200 &&
             s.punctuation > s.len / 10)) {
         return false;
       }
       // A filler that is strewn through the string becomes the most frequent byte. It must be
       // neither letter nor digit, and in 150000 bytes it must occur more than 10000 times.
       const u8 commonest = s.most_frequent();
       return !char_is(commonest, CC_LETTER | CC_DIGIT) && s.hist(commonest) > s.len / 15;
     }},
    // A plain downloader with few branches and loops.
    {60167, 31,
     [](const rule_view& s) {
       // Two ranges of length are accepted, and a text of 4096 to 8192 bytes falls between them.
       // Most counts have both a lower and an upper bound, since each of these keywords is common
       // and only the mixture tells.
       return (between(s.len, 2049, 4095) || between(s.len, 8193, 16383)) &&
              s.state.content_type == CT_VBSCRIPT && s.hist('"') > 0 && s.hist('&') > 0 &&
              between(s.count(1151), 10, 30) && s.each_between({1479, 726}, 1, 4) &&
              s.each_between({1469, 502}, 1, 3) && between(s.count(704), 1, 16) &&
              between(s.count(1229), 1, 10) && between(s.count(1258), 1, 5) &&
              s.each_between({1550, 926, 1012}, 1, 10) && ruleset_vbs_count_word_start(s) <= 19 &&
              ruleset_vbs_count_whole_words(s) <= 9 && s.has_any({586, 318});
     }},
    // This block and the next: long strings are decoded with xor and executed in the last lines.
    {60223, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 4095) && between(s.hist('"'), 1, 9) && s.hist('+') > 5 &&
             s.hist('[') == 0 && s.has(1135) && s.word(1630, 0) && s.word(283, 0))) {
         return false;
       }
       // The two keywords after `cipher` must follow almost at once, at most 9 bytes on, so that
       // they are operands of the same expression. The first 425 must lie in the last 49 bytes.
       const position cipher = s.first(1515);
       return s.chain(5, cipher, {407, 113}) - cipher <= 9 && s.len - s.first(425) <= 49 &&
              s.each_between({1348, 1651}, 1, 4) && s.count(926) == 0 &&
              ruleset_vbs_count_word_start(s) == 0 && ruleset_vbs_count_whole_words(s) > 4 &&
              percent(longest_quoted_string(s.text), s.len) > 10;
     }},
    {60224, 31,
     [](const rule_view& s) {
       return between(s.len, 4097, 262143) && between(s.hist('+'), 6, 19) && s.hist('[') == 0 &&
              s.has_all({443, 672, 1651}) && s.word(1515, 0) && s.word(1630, 0) &&
              s.word(591, 0, WORD_START) && s.chain(5, 0, {407, 113}) &&
              s.len - s.first(425) <= 499 && s.count(926) == 1 &&
              ruleset_vbs_count_word_start(s) <= 4 && ruleset_vbs_count_whole_words(s) == 1 &&
              percent(sum_of_strings_longer_than(s.text, 2048), s.len) > 65;
     }},
    {60227, 31,
     [](const rule_view& s) {
       return between(s.len, 601, 1199) && s.word(739, 0) && s.has_any({637, 740}) &&
              s.has_all({926, 1012, 362, 1344, 946, 425}) && s.chain(35, 0, {1308, 839});
     }},
    {20376, 44,
     [](const rule_view& s) {
       if (!between(s.len, 16385, 131071)) return false;
       const position execute = s.first(425);
       // Nearly every parenthesis must belong to a call with one string. With 1000 '(' there may
       // be 991 to 999 strings, where two quotes make a string.
       const i64 calls = s.hist('(');
       const i64 strings = s.hist('"') / 2;
       return execute > s.len - 500 &&
              s.len - s.chain(150, execute, {637, 1007, 1254, 286, 1622}) <= 99 &&
              s.len / 2 < s.digits && s.hist('=') > s.len / 400 && s.hist('&') < calls &&
              strings < calls && calls - 10 < strings;
     }},
    {20377, 44,
     [](const rule_view& s) {
       if (!between(s.len, 16385, 131071)) return false;
       // The code that runs starts in the last tenth of the text. No 425 may come before it and at
       // least one must come after, while keyword 637 is matched by as many of 1622, and 1434 by
       // as many of 113.
       const position sleep = s.chain(15, 0, {926, 1069});
       return sleep > s.len - s.len / 10 && !s.has(425, 0, sleep) && s.has(425, sleep, TO_END) &&
              between(s.count(1151), 1, 2) && s.count(637) > 0 && s.count(1622) == s.count(637) &&
              s.count(1434) > 0 && s.count(113) == s.count(1434) && s.has(672);
     }},
    // The first line declares a variable and gives it a string, which later loops decode.
    {20378, 44,
     [](const rule_view& s) {
       if (s.len <= 200 || !between(s.size, 16385, 1048575)) return false;
       const position declaration = s.first(1151);
       if (!(declaration <= 9)) return false;
       // The decoder is looked for from the middle on, and no declaration may stand between it and
       // `execute`.
       const position code = s.next(407, s.len / 2);
       const position execute = s.next(425, code);
       const text_span head = s.text.slice(declaration, 20);
       return s.chain(200, code, {113, 1099, 1254, 443, 407, 113, 1099}) < execute &&
              !s.has(1151, code, execute) && between(s.count(1151), 1, 9) &&
              has_telling_declaration_gap(s, s.next(1151, declaration + 4) - declaration) &&
              between(text_count_bytes(head, "\"="), 2, 4);
     }},
    {60240, 31,
     [](const rule_view& s) {
       return s.has_all({362, 1088, 1378, 132, 406, 704}) && is_spelled_with_chr_calls(s);
     }},
    {60241, 31,
     [](const rule_view& s) {
       return s.has_any({764, 1373}) && is_spelled_with_chr_calls(s) && s.chain(5, 0, {1674, 1348});
     }},
    // A program in base64, which is written to a file and run.
    {20390, 27,
     [](const rule_view& s) {
       // The letter a must fill more than a twentieth of the text, so over 500 of 10000 bytes, as
       // it does in the base64 of a program with many zero bytes.
       if (s.len <= 4096 || s.hist('a') <= s.len / 20 || !s.has(839)) return false;
       const position image = s.first(978).or_else(s.first(1332));
       // More than 4096 bytes must follow the start of the base64. Keyword 1332 is the second
       // choice for that start, when 978 is absent.
       if (!(s.len - image > 4096)) return false;
       const position extension = s.word(171, 0, WORD_END);
       return s.has_any({186, 1550}, extension, TO_END) &&
              names_file_for_image(s, image, extension);
     }},
    // A script that reads its own file, which begins with one huge comment line.
    {20420, 27,
     [](const rule_view& s) {
       // The comment is looked for in s.raw, because the prepared text is less than a tenth of the
       // file and no longer holds it. Over 100 of keyword 443 are needed for 10000 bytes of text.
       return s.size > 32768 && s.len < s.size / 10 && s.has(425) && s.first(1284) <= 9 &&
              s.chain(50, 0, {406, 926, 1443}) && s.chain(50, 0, {1229, 1550}) &&
              s.count(443) > s.len / 100 &&
              opens_with_unbroken_string(s, s.raw, "'", set1(406, 32));
     }},
    // One huge string, and a closing loop over its parts.
    {20421, 27,
     [](const rule_view& s) {
       if (s.len <= 65536) return false;
       // The split is found together with its loop and must lie in the last 500 bytes. At most
       // nine '=' and nine quotes in more than 65536 bytes leave room for just a few assignments.
       const position loop = s.chain(30, 0, {283, 1007});
       return loop > s.len - 500 && s.chain(80, loop, {591, 286, 425}) && s.hist('=') <= 9 &&
              s.hist(QUOTES) <= 9 && opens_with_unbroken_string(s, s.text, "\"'", set1(1151, 32));
     }},
    {20422, 27,
     [](const rule_view& s) {
       // With a single split and a single ubound in the text, the chain below cannot take a wrong
       // pair. `ubound` must lie past 80 percent, while `execute` may be up to 4095 bytes from the
       // end.
       if (s.len <= 32768 || s.count(283) != 1 || s.count(1135) != 1) return false;
       const position ubound = s.chain(100, 0, {283, 1007, 1135});
       const position execute = s.next(425, s.next(286, s.next(591, ubound)));
       return percent(ubound, s.len) > 80 && execute > s.len / 2 && s.len - execute <= 4095 &&
              head_holds(s, 8192, ubound_argument(s, ubound));
     }},
    // Nearly all of the text lies between a declaration and the next, or the closing execute.
    {20423, 27,
     [](const rule_view& s) {
       if (s.size <= 8192) return false;
       const position execute = s.first(425);
       const position declaration = s.first(1151);
       // The sample is 2048 bytes from the middle, and covers() is asked first so that it is
       // complete. A single blank in it ends the block, as code would have one.
       return percent(execute, s.len) > 90 && s.has_all({1007, 286}, execute - 1024, execute) &&
              s.count(1151) <= 4 && s.hist('"') < 3 * s.hist('=') && s.hist('=') <= 49 &&
              s.hist('"') <= 99 && s.text.covers(s.len / 2, 2048) &&
              !text_find_byte(s.text.sub(s.len / 2, 2048), ' ') &&
              s.len - 1024 < s.next(1151, declaration + 100).or_else(execute) - declaration;
     }},
    {20424, 27,
     [](const rule_view& s) {
       if (s.size <= 131072) return false;
       // The chr calls are in the first half, more than 100 of them, with at most nine in the
       // second. A text of 150000 bytes needs more than 5000 '(' and more than 7500 quotes.
       const position execute = s.first(425);
       const position function = s.next(637, execute - 500);
       return s.first(1151) > s.len - 1024 && execute > s.len - 1024 && s.count(1151) <= 4 &&
              s.count(591, s.len / 2, TO_END) <= 9 && s.count(591, 0, s.len / 2) > 100 &&
              s.next(1622, function + 1) - function <= 299 && s.hist('=') <= 49 &&
              s.hist('(') > s.len / 30 && s.hist('"') > s.len / 20;
     }},
    {20456, 48,
     [](const rule_view& s) {
       if (!between(s.len, 600, 1024) || !s.has(1244, 0, 15) || s.count(283) != 1) return false;
       // The test stands in the first half and the sleep is the first one after the middle.
       // Counting 481 between them and 424 after them keeps the order of the steps.
       const position test = s.chain(35, 0, {384, 834, 919});
       const position sleep = s.next(1069, s.len / 2);
       return test < s.len / 2 && sleep > s.len / 2 && between(s.count(481, test, sleep), 1, 3) &&
              between(s.count(424, sleep, TO_END), 1, 5);
     }},
    // A batch file that starts a file with a name in hex below %appdata%.
    {20474, 27,
     [](const rule_view& s) {
       // Four to six quotes are two or three strings. A '/' or a '=' rejects the text, so neither
       // an address with slashes nor an assignment may occur.
       if (!between(s.len, 50, 1024) || !between(s.hist('"'), 4, 6) || s.hist('/') != 0 ||
           s.hist('=') != 0) {
         return false;
       }
       const position variable = s.chain(50, 0, {749, 537});
       // The sign '%' must touch the name of the variable, as it does where a batch file expands
       // one. Only then is the path behind it examined.
       return s.text[variable - 1] == '%' && has_hex_path_after_variable(s, variable);
     }},
    {20475, 27,
     [](const rule_view& s) {
       // The text must be less than a quarter of s.loaded, so a text of 3000 bytes needs more than
       // 12000 loaded ones.
       return between(s.len, 2048, 8192) && s.len < s.loaded.len / 4 && s.has_all({672, 909}) &&
              between(s.count(1141), 4, 7) && s.chain(100, 0, {672, 909}) &&
              s.chain(150, 0, {1229, 1550, 1469}) && s.chain(100, 0, {672, 909, 288, 839});
     }},
    // A downloader that is nearly all letters.
    {20482, 27,
     [](const rule_view& s) {
       return between(s.len, 3000, 16384) && s.has_all({586, 1258, 1550, 1330}) &&
              s.each_between({717, 1229, 1469, 288}, 1, 3) && between(s.count(616), 4, 15) &&
              between(s.count(283), 1, 10) && 2 * s.count(283) < s.count(1151) &&
              (s.count(657) == 1 || s.count(171) == 1) && between(s.count(1550), 1, 3) &&
              percent(s.letters, s.len) >= 71 && percent(s.digits, s.len) <= 4 &&
              between(s.len, 400 * s.count(1622), 1000 * s.count(1622));
     }},
    // This block and the next: a shell script that fetches, runs and removes a dozen programs.
    {20490, 27,
     [](const rule_view& s) {
       // A text of 2000 bytes must have 142 to 250 digits, which are mostly those of the
       // addresses.
       if (!(between(s.len, 1500, 2500) && between(s.digits, s.len / 14, s.len / 8))) return false;
       const i64 lines = s.count(141);
       // An address in numbers has three dots, so 12 lines call for 36 to 60. Passing `lines` as
       // both bounds asks for exactly one of each keyword per line.
       return between(lines, 11, 19) && between(s.hist('.'), 3 * lines, 5 * lines) &&
              s.each_between({86, 1552, 839}, lines, lines) && s.count(1177) == 2 * lines &&
              has_run_of_ftp_fetches(s, lines);
     }},
    {20491, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1000, 3000)) return false;
       const i64 lines = s.count(1020);
       if (!(between(lines, 11, 14) && s.each_between({1552, 839}, lines, lines) &&
             lines <= s.count(127) && s.count(127) < lines + 10 &&
             (s.count(1449) == lines || s.count(1449) == 2 * lines))) {
         return false;
       }
       // The test above left 11 to 14 lines, so the division is never by zero, and the result is 1
       // or 2. With 12 lines and two addresses in each, 180 to 360 digits and 72 to 120 dots fit.
       const i64 addresses = s.count(1449) / lines;
       return between(s.digits, 90 * addresses, 180 * addresses) &&
              between(s.hist('.'), 3 * lines * addresses, 5 * lines * addresses) &&
              has_run_of_http_fetches(s, lines, addresses);
     }},
};

}  // namespace

status ruleset_vbs_file1(scan_state& state, detection_list& list) {
  // The tables are passed in one call so that they share a view, and a final detection in the
  // first keeps the second from running.
  return ruleset_run_tables({EARLY_BLOCKS, LATE_BLOCKS}, state, list);
}
