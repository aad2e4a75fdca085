// The fourth rule file for JavaScript: mostly padded and obfuscated downloaders, known by their
// proportions. Every detection here is final.

#include "rules/content_type/js_file4_walks.h"
#include "rules/content_type/js_files.h"
#include "rules/content_type/word_list.h"
#include "rules/runner.h"
#include "text/scanners.h"

namespace {

// Whether the value is at most `margin` away from `centre`.
constexpr bool is_near(i64 value, i64 centre, i64 margin) {
  // Both ends count as near: with centre 7 and margin 3 the values 4 to 10 pass. The lower bound
  // may fall below zero for a small centre, which does no harm to the counts compared here, since
  // i64 is signed.
  return between(value, centre - margin, centre + margin);
}

// Whether a case label of one of these values is found from `from` on.
bool has_case_of(const rule_view& s, i64 window, position from, keyword_list values) {
  // The values are alternatives, not a sequence. A separate chain is tried for each one, so one
  // hit is enough and an empty list gives false. found() turns the position into the plain bool
  // that the predicate has to return.
  return std::ranges::any_of(values, [&](keyword_id value) {
    return s.chain(window, from, {1140, value}).found();
  });
}

// Declarations, and the punctuation of their values, make up the text before the branch.
bool has_declarations_before_branch(const rule_view& s, position branch) {
  // Counting stops at the branch, so declarations inside or after it do not weigh on the ratios
  // below. Both forms reuse this number.
  const i64 before = s.count(276, 0, branch);
  // The form with many digits. For 24000 characters it wants more than 3000 punctuation marks and
  // more than 3000 digits, and 300 opening brackets allow 100 to 300 declarations. The division
  // makes ten plus signs the least that can pass: with nine, the limit for minus signs is 0 and no
  // count lies below it.
  if (s.punctuation > s.len / 8 && before < s.hist(',') &&
      between(before, s.hist('[') / 3, s.hist('[')) && s.digits > s.len / 8 &&
      s.hist('-') < s.hist('+') / 10 && s.has_all({92, 103}, 0, branch)) {
    return true;
  }
  // The form with few digits. It cannot overlap the one above, which needs more than an eighth of
  // digits where this one needs less than a tenth. Keyword 103 has to stand before the branch in
  // both.
  if (!(s.punctuation > s.len / 3 && s.digits < s.len / 10 && s.hist(',') < s.hist('\'') &&
        s.has(103, 0, branch))) {
    return false;
  }
  // With 200 equal signs, 100 to 200 declarations lead to the first alternative and 20 to 100 to
  // the second. The second needs its own test for more than zero, because with fewer than ten
  // equal signs the lower bound is 0 and a text without declarations would pass. Starting at
  // branch + 1 leaves the branch itself out of the search for further ones.
  return (between(before, s.hist('=') / 2, s.hist('=')) && s.has(92, 0, branch) &&
          between(branch, s.len / 4, s.len - 1024)) ||
         (between(before, s.hist('=') / 10, s.hist('=') / 2) && s.count(92, 0, branch) <= 3 &&
          s.has_none({1161, 276}, branch + 1, TO_END) && before > 0);
}

// Tells two families apart by how many of the colons belong to case labels.
verdict judge_case_colons(const rule_view& s) {
  // Reached once the caller has established the common shape, so only the ratios are left to
  // decide. A single switch with a single case needs some colons, but at least three fewer than
  // there are branches: 3 colons need 6 branches. With 2 to 6 switches, 40 colons need 20 to 40
  // cases.
  const i64 switches = s.count(114);
  const i64 cases = s.count(1140);
  const i64 colons = s.hist(':');
  if ((switches == 1 && cases == 1 && colons > 0 && colons + 2 < s.count(1161)) ||
      (between(switches, 2, 6) && between(cases, colons / 2, colons))) {
    return {20346, 27};
  }
  // The order of the two tests matters. A text with 2 to 6 switches that gets this far has fewer
  // cases than half its colons, as the test above has taken the rest; 7 or 8 switches arrive here
  // with any ratio below one.
  if (!(between(switches, 2, 8) && cases < colons)) return NO_MATCH;
  // The same ratio is measured again from the loop on, which leaves out colons that stand earlier,
  // such as those in data. With 30 colons after the loop, 15 to 30 case labels are needed there.
  const position loop = s.first(1523);
  const i64 late_colons = text_count_byte(s.text.from(loop), ':');
  if (between(s.count(1140, loop, TO_END), late_colons / 2, late_colons)) return {20347, 27};
  return NO_MATCH;
}

// A switch near the branch has a case for undefined or null; after declarations it may be missing.
bool has_constant_switch_at_branch(const rule_view& s, position branch) {
  // The form with declarations before the branch: they must outnumber those after it, and keyword
  // 637 must occur 1 to 29 times before it. Texts that miss this are still given the second form
  // below.
  const i64 before = s.count(276, 0, branch);
  if (before > 0 && s.count(276, branch, TO_END) < before &&
      between(s.count(637, 0, branch), 1, 29)) {
    // The switch is looked for from 100 before the branch, so that one standing just ahead of it
    // counts too. Without a switch there the answer is yes. With one, a case for either constant
    // must follow, and failing that ends the function without trying the second form.
    return !s.has(114, branch - 100, TO_END) || has_case_of(s, 40, branch, {1289, 605});
  }
  // Here the switch is required, and it may not stand more than 100 before the branch. Keyword
  // 1289 must occur on both sides and more often after the branch, so the smallest counts that
  // pass are one before and two after.
  return !s.has(114, 0, branch - 100) && s.has(114, branch, TO_END) &&
         strictly_between(s.count(1289, 0, branch), 0, s.count(1289, branch, TO_END)) &&
         s.chain(40, branch, {1140, 1289});
}

// The declarations before the branch hold strings, negative numbers or lists of numbers.
bool has_data_before_branch(const rule_view& s, position branch) {
  const i64 before = s.count(276, 0, branch);
  const i64 after = s.count(276, branch, TO_END);
  const i64 quotes = s.hist(QUOTES);
  // The string form. For 50000 characters it needs more than 5000 quotes and more than 200
  // declarations before the branch, with no more than 19 after it. Equal signs bound the
  // declarations from both sides, so 400 of them allow 200 to 400.
  if (quotes > s.len / 10 && quotes > s.hist('[') && after < before && before > s.len / 250 &&
      after <= 19 && between(before, s.hist('=') / 2, s.hist('='))) {
    return true;
  }
  // The number forms. Searching from branch + 10 skips the branch itself, so exactly one further
  // branch must follow it. After that either minus signs and commas each exceed a tenth of the
  // text, or the brackets show lists of about 15 to 30 entries: 3000 commas allow 100 to 200
  // opening brackets.
  return 2 * after < before && s.count(1161, branch + 10, TO_END) == 1 &&
         ((s.hist('-') > s.len / 10 && s.hist(',') > s.len / 10 && s.hist('[') < s.hist('-') &&
           s.digits > s.len / 4) ||
          (between(s.hist('['), s.hist(',') / 30, s.hist(',') / 15) && 4 * s.letters < s.digits &&
           between(s.digits, s.punctuation, 2 * s.punctuation)));
}

// Random numbers are drawn and rounded down.
bool has_rounded_randomness(const rule_view& s) {
  // Three ways lead to a yes, from the tightest pattern to the loosest. The first needs keyword
  // 140 enclosed by two uses of 943 and looks at nothing else.
  if (s.chain(30, 0, {943, 140, 943})) return true;
  const position math = s.first(943);
  const position handler = s.next(1141, math);
  // The second way accepts the two keywords further apart, as long as the handler follows within
  // 100 and the stretch between holds no more than four uses of 943.
  if (handler - math < 100 && s.has(140, math, handler) && s.count(943, math, handler) <= 4) {
    return true;
  }
  const i64 declarations = s.count(276);
  // The last way goes by counts over the whole text. Functions must lie strictly between half the
  // declarations and all of them: ten declarations allow 6 to 9 functions. The smallest text that
  // passes has three declarations and two functions, as one or two declarations leave no whole
  // number in between.
  return s.count(943) <= 4 && s.count(140) == 1 && s.count(849) == 1 &&
         between(declarations, 1, 19) &&
         strictly_between(s.count(637), declarations / 2, declarations);
}

// Cases or conditions from the branch on test for true, null or undefined.
bool has_tests_of_constants(const rule_view& s, position branch) {
  const i64 branches = s.count(1161);
  // Case labels are held to a window of 10, so the constant must stand right beside its label,
  // while conditions get 30 or 40 because a compared expression may come first. The last
  // alternative replaces 1074 by 605 and in return limits the branches: a text of 40000 characters
  // may have at most 39.
  return has_case_of(s, 10, branch, {1074, 1289, 605}) ||
         (s.chain(30, branch, {1161, 1074}) && s.chain(40, branch, {1161, 1289})) ||
         (branches >= 1 && branches < s.len / 1000 && s.count(833) < branches &&
          s.chain(30, branch, {1161, 605}) && s.chain(40, branch, {1161, 1289}));
}

// Tells five families of scripts that open with many functions apart by their punctuation.
verdict judge_function_padding(const rule_view& s, position branch, i64 functions) {
  // These returns are counted up to the branch, as the caller counted the functions, so the two
  // can be compared. The punctuation counts cover the whole text.
  const i64 returns = s.count(234, 0, branch);
  const i64 parentheses = s.hist('(');
  const i64 brackets = s.hist('[');
  const i64 braces = s.hist('{');
  const i64 assignments = s.hist('=');
  const i64 semicolons = s.hist(';');
  // Padding functions tend to hold one return each, and this flag allows five either way. For 40
  // functions it accepts 35 to 45 returns.
  const bool each_returns = is_near(returns, functions, 5);
  // A rough measure of argument lists: 600 opening parentheses allow 300 to 1800 commas.
  const bool has_arguments = between(s.hist(','), parentheses / 2, 3 * parentheses);

  // The tests below return at the first fit, and their ranges can overlap, so their order is part
  // of the result. This one comes ahead of the last, similar one, which accepts fewer parentheses,
  // and therefore keeps the texts that would fit both.
  if (s.has_all({909, 926}) && functions > 5 && each_returns && has_arguments &&
      between(braces, functions, functions + 80) && parentheses > s.len / 80) {
    return {20406, 27};
  }
  // Either one or about two returns per function will do. The halving rounds down, so for 40
  // functions the second choice means 70 to 91 returns. Keyword 672 must stand in the second half
  // of the text before the branch.
  if (s.has(672, branch / 2, branch) && (is_near(returns / 2, functions, 5) || each_returns) &&
      between(semicolons, parentheses / 4, parentheses / 2) &&
      between(assignments, braces, braces + 50) && between(parentheses, brackets, 3 * brackets)) {
    return {20407, 27};
  }
  // Equal signs are compared with braces by factor here, not by a fixed surplus. With 40 braces
  // and 85 equal signs both this range (80 to 160) and the one above (40 to 90) fit, so the
  // semicolons or the order decide.
  if (s.has(672, branch / 2, branch) && each_returns &&
      between(assignments, 2 * braces, 4 * braces) &&
      between(semicolons, assignments, 2 * assignments) &&
      between(parentheses, brackets, 3 * brackets)) {
    return {20408, 27};
  }
  // Keyword 672 may stand anywhere before the branch in this family. In exchange the returns must
  // come within 3 of the functions, and semicolons must be two to four times the equal signs.
  if (s.has(672, 0, branch) && is_near(returns, functions, 3) &&
      between(assignments, braces, 2 * braces) &&
      between(semicolons, 2 * assignments, 4 * assignments) &&
      between(parentheses, brackets / 2, 2 * brackets)) {
    return {20409, 27};
  }
  // The branch must lie in the last quarter. In 40000 characters that is beyond 30000, with more
  // than 400 opening parentheses where the first test would ask for more than 500.
  if (s.chain(20, 0, {926, 1012}) && branch > s.len - s.len / 4 && functions > 5 && each_returns &&
      has_arguments && between(braces, functions, functions + 50) && parentheses > s.len / 100) {
    return {20410, 27};
  }
  return NO_MATCH;
}

// A string is rebuilt: by one replace and a loop, by split and join, or by a regular expression.
bool has_string_rebuilding(const rule_view& s) {
  // The single replace and the single loop are only required in texts above 16384 characters, and
  // keyword 11 must follow the loop within 100. A miss here goes on to the other two ways.
  const position loop = s.first(169);
  if (s.len > 16384 && s.count(939) == 1 && s.count(169) == 1 && s.has(11, loop, loop + 100)) {
    return true;
  }
  // Equal counts mean that no split is left without its join. Once this fits, the answer is
  // settled here and the regular expression below is no longer tried. Texts with functions need
  // one with a return after the first quarter, others need keyword 4 exactly once.
  if (between(s.count(283), 1, 3) && s.count(846) == s.count(283) && s.chain(80, 0, {283, 846})) {
    return s.has(637) ? s.chain(150, s.len / 4, {637, 234}).found() : s.count(4) == 1;
  }
  // The regular expression alone is not enough. It must come with a function that returns, or with
  // a declaration or branch followed by eval near the end. The caller admits no text below 5000
  // characters, so both starting points counted from the end stay positive.
  return between(s.count(939), 1, 2) && s.chain(80, 0, {939, 1193}) &&
         (s.chain(150, 0, {637, 234}) || s.chain(50, s.len - 100, {276, 672}) ||
          s.chain(500, s.len - 1024, {1161, 672}));
}

// An array of some length before a function, or a split string whose parts a loop parses.
bool has_array_of_codes(const rule_view& s) {
  // If keyword 4 occurs at all, it alone decides, and the split below is not looked at. The
  // distance to the next function stands for the size of the array: at 16000 characters it may be
  // 300 to 2000.
  if (const position array = s.first(4)) {
    return s.count(4) <= 2 && between(s.next(1651, array) - array, 300, s.len / 8);
  }
  // A close sequence in the first fifth settles the matter. The looser test below applies when the
  // three keywords are further apart or come later.
  if (s.chain(200, 0, {283, 1007, 664}) < s.len / 5) return true;
  const position split = s.first(283);
  const position parse = s.next(664, split);
  // There may be no more parses than splits, and exactly one loop between the first split and the
  // parse after it. That ties the parse to the split's parts and not to some unrelated loop.
  return between(s.count(283), 1, 4) && between(s.count(664), 1, s.count(283)) &&
         parse - split <= 1023 && s.count(1007, split, parse) == 1;
}

// A replace or split with a regular expression, or a split and join, well into the text.
position find_late_substitution(const rule_view& s) {
  // A pattern that comes too early does not end the search but leads on to the split. The caller
  // uses the result as a starting point for further searches, so the order here also decides which
  // of several substitutions it builds on.
  if (between(s.count(939), 1, 3)) {
    const position pattern = s.chain(15, 0, {939, 1193});
    if (pattern > s.len / 5) return pattern;
  }
  if (!between(s.count(283), 1, 3)) return NOT_FOUND;
  const position pattern = s.chain(15, 0, {283, 1193});
  if (pattern > s.len / 5) return pattern;
  // Without a regular expression the pair is weaker evidence and must come later: beyond a third
  // of the text, where a pattern needs only a fifth. In 60000 characters that is 20000 against
  // 12000.
  const position join = s.chain(30, 0, {283, 846});
  return join > s.len / 3 ? join : NOT_FOUND;
}

constexpr rule_block BLOCKS[] = {
    {60161, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && s.first(672) <= 9)) return false;
       // Each search starts at the previous hit, so the keywords must follow one another in this
       // order, and the distances can be compared as differences. To add a step, it must be
       // threaded through the next search as well.
       const position head = s.next(1373, s.first(188));
       const position first = s.next(455, head);
       const position second = s.next(1661, first);
       const position file = s.next(1657, second);
       const position shell = s.next(1621, file);
       const position exec = s.next(739, shell);
       const position text = s.next(1322, exec);
       const position end = s.next(1347, text);
       // The head belongs to the first 2048 characters and the rest to the second half. Most steps
       // have an upper limit, but the gap between exec and text has a lower one: more than 200
       // must lie between them.
       return head < 2048 && first > s.len / 2 && second - first <= 99 && file - second <= 199 &&
              shell - file <= 199 && exec - shell <= 199 && text - exec > 200 && end - text <= 99 &&
              s.next(733, end) && s.has_any({357, 238}, s.len / 2, TO_END);
     }},
    // A packed script whose word list holds words spelt backwards.
    {60162, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 65535) && s.first(672) <= 9 && s.has_any({941, 1305, 1690}))) {
         return false;
       }
       // The three keywords must follow in this order, each within 1023 of the one before. The
       // walk over the word list comes last, after the tests on positions.
       const position first = s.first(1329);
       const position second = s.next(1269, first);
       return first < s.len / 2 && second - first <= 1023 && s.next(410, second) - second <= 1023 &&
              first_occur_after_bars(s, {607, 410, 189, 1168, 498, 575, 390, 151, 1643, 1269, 1127,
                                         1329, 533, 151, 307});
     }},
    // A main function, called last, downloads and runs a file in a loop.
    {20339, 27,
     [](const rule_view& s) {
       // With at most two mentions of 758, one of them in the last 10 characters, there is room
       // for the definition and the closing call and no more. The definition itself is tested at
       // the end of the block, by a function keyword with 758 close behind it.
       if (!(between(s.count(758), 1, 2) && between(s.count(637), 1, 4) &&
             s.has(758, s.len - 10, TO_END))) {
         return false;
       }
       const position loop = s.chain(80, 0, {1007, 276, 909});
       const position end = s.next(1300, loop);
       const position handler = s.chain(100, loop, {576, 839, 1141});
       // The end of the loop serves as a common bound: requests, handler and the second download
       // must all start before it. Without those comparisons the same keywords further down the
       // script would count as well.
       return end - loop <= 1023 && between(s.count(909, loop, end), 2, 4) &&
              s.chain(150, loop, {357, 45, 1469}) < end && handler < end &&
              s.chain(100, handler, {357, 238}) < end && s.chain(15, 0, {637, 758});
     }},
    // A shell command writes a VBScript downloader line by line.
    {20340, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 2048)) return false;
       const position call = s.first(1004);
       // The command has to run nearly to the end of the script: in 1500 characters the closing
       // pair must lie between 1400 and 1490.
       const position end = s.chain(30, call, {1002, 171});
       if (!between(end, s.len - 100, s.len - 10)) return false;
       const i64 objects = s.count(1393, call, end);
       const i64 programs = s.count(171, call, end);
       // As many uses of 530 as of 1393 are needed, and at least one. The many '>' with at most
       // four '<' fit lines that are appended to a file, where markup would bring both. Keyword
       // 340 is counted only if 171 does not occur in the command.
       return between(s.count(1622, call, end), 1, 2) && objects > 0 &&
              objects == s.count(530, call, end) && s.count(41, call, end) > 10 &&
              s.has_all({1550, 1469, 1449}, call, end) && s.hist('>') > 10 && s.hist('<') <= 4 &&
              between(programs != 0 ? programs : s.count(340, call, end), 1, 3);
     }},
    // An unpacker in a text of mostly backslashes and digits.
    {20341, 27,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 524288)) return false;
       const position eval = s.first(672);
       // The unpacker must start after a thirtieth of the text and before a tenth: between 3000
       // and 9000 in 90000 characters. Its six keywords must follow at once, within 199 of eval.
       if (!(between(eval, s.len / 30, s.len / 10) &&
             s.chain(150, eval, {1651, 234, 664, 763, 939, 1523}) - eval <= 199 &&
             s.digits > s.len / 10 && s.hist(' ') <= 1023 && s.most_frequent() == '\\')) {
         return false;
       }
       const i64 backslashes = s.hist('\\');
       // Being the most frequent character is not enough. In 80000 characters there must be more
       // than 20000 backslashes, more than two for each letter and more than half of the
       // punctuation, and digits must outnumber letters.
       return backslashes > s.punctuation / 2 && backslashes > s.len / 4 &&
              backslashes > 2 * s.letters && s.letters < s.digits;
     }},
    {20343, 27,
     [](const rule_view& s) {
       // The two chains with 357 differ only by keyword 45 in the second, so a text with the
       // longer sequence in a close enough form serves both. The counts keep the helper functions
       // to between 5 and 9, with fewer returns than functions.
       if (!(between(s.len, 4096, 32768) && between(s.count(660), 1, 9) &&
             between(s.count(846), 1, 2) && between(s.count(637), 5, 9) &&
             s.count(234) < s.count(637) && between(s.count(926), 1, 9) &&
             s.chain(50, 0, {909, 1679}) && s.chain(300, 0, {357, 1469, 280}) &&
             s.chain(300, 0, {357, 45, 1469, 280}))) {
         return false;
       }
       const position array = s.chain(150, 0, {637, 276, 1075});
       return array <= 1023 && s.chain(150, array, {637, 276, 1075}) - array > s.len / 4 &&
              between(s.hist('['), 200, 500) && s.hist('[') < s.hist('=') &&
              s.punctuation > s.len / 14;
     }},
    {20344, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 131072) && between(s.count(1161), 1, 2))) return false;
       // A branch in the first tenth is passed over, but the next one must then lie beyond a
       // quarter. In 40000 characters the search starts at 4000, and a hit at 8000 fails the
       // block.
       const position branch = s.next(1161, s.len / 10);
       return branch > s.len / 4 && !s.has(1238) && has_declarations_before_branch(s, branch) &&
              has_tested_name_before_new_function(s, branch);
     }},
    {20345, 27,
     [](const rule_view& s) {
       if (!(s.len > 2048 && between(s.count(1161), 1, 2))) return false;
       // Looking from the middle on ignores an early branch. The one that counts must stand in the
       // last 1024 characters, so the text ahead of it is data and helpers.
       const position branch = s.next(1161, s.len / 2);
       if (!(branch > s.len - 1024 && between(s.hist(QUOTES), s.hist(',') / 2, 4 * s.hist(',')))) {
         return false;
       }
       const position opening = s.chain(80, 0, {926, 276});
       const position label = s.chain(100, opening, {114, 1140, 1074});
       // The declarations are measured by density: between an opening at 200 and a label at 5200
       // there must be more than 50, one for each 100 characters. The walk for element calls then
       // starts at the label.
       return s.count(276, 0, label) > (label - opening) / 100 && !s.has(1238) &&
              s.count(276, 0, branch) < s.hist('[') && s.punctuation > s.len / 4 &&
              s.digits < s.punctuation && has_run_of_element_calls(s, label);
     }},
    {[](const rule_view& s) {
      if (!(between(s.len, 4096, 65536) && between(s.count(1523), 1, 2))) return NO_MATCH;
      const i64 functions = s.count(637);
      // Both bounds are exclusive, so the returns may differ from the functions by one at most: 20
      // functions allow 19, 20 or 21.
      if (!(between(functions, 5, 49) &&
            strictly_between(s.count(234), functions - 2, functions + 2) &&
            s.count(276) > 2 * functions && s.has(1289) &&
            s.chain(200, 0, {1523, 1013, 114, 1140, 1074}) && s.hist(QUOTES) > s.len / 20 &&
            s.hist(QUOTES) > s.hist('='))) {
        return NO_MATCH;
      }
      // Two variants of the decoder call are covered, and keyword 897 tells them apart. The same
      // question is asked again in the next line to choose what must stand in the 100 before the
      // call, so the two conditions have to change together.
      const position call = s.has(897) ? s.chain(100, 0, {897, 1013}) : s.chain(100, 0, {639, 939});
      return s.has(s.has(897) ? 234 : 1074, call - 100, call) ? judge_case_colons(s) : NO_MATCH;
    }},
    {20349, 27,
     [](const rule_view& s) {
       if (!between(s.len, 32768, 524288)) return false;
       const position first = s.first(276);
       // The search starts a little past the first declaration, so that it does not return the
       // same one again.
       const position second = s.next(276, first + 4);
       const i64 assignments = s.hist('=');
       // The test for more than 300 equal signs keeps the lower bound for semicolons above zero.
       // With 1000 equal signs there must be 500 to 1000 declarations and 700 to 1100 semicolons.
       // A long first declaration with its helpers, or a return close to a loop, must then be
       // confirmed by repeated text.
       return first <= 9 && second && between(s.count(1523), 1, 3) && s.count(276) > s.len / 150 &&
              between(s.count(276), assignments / 2, assignments) && assignments > 300 &&
              between(s.hist(';'), assignments - 300, assignments + 100) &&
              ((second - first > s.len / 100 && s.chain(50, 0, {897, 276}) &&
                s.chain(100, 0, {1523, 1013, 4}) && s.next(1123, first)) ||
               s.chain(80, 0, {234, 897, 1523})) &&
              has_repeated_declaration_text(s);
     }},
    {20350, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && s.count(1141) == 1 && between(s.count(637), 5, 9) &&
             between(s.count(1161), 3, 7) && s.chain(100, 0, {637, 664, 234}) &&
             s.chain(100, 0, {576, 1141}))) {
         return false;
       }
       const position loop = s.chain(15, 0, {1007, 276});
       // Keyword 926 is consulted only if 909 does not occur at all. An early 926 is thus ignored
       // in a script that has both.
       const position object = s.first(909).or_else(s.first(926));
       const position branch = s.chain(200, 0, {637, 1161, 1161});
       // The last condition fails only if both keywords follow the branch. A further branch or a
       // further function alone is still accepted.
       return between(s.chain(50, loop, {616, 234}) - loop, 100, 300) && s.digits < s.len / 4 &&
              s.punctuation < s.len / 4 && s.has(234, object, object + 50) && branch &&
              !s.has_all({1161, 637}, branch + 1, TO_END);
     }},
    // A short decoder that writes a file, and then a long list of numbers.
    {20351, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.digits > s.len / 3)) return false;
       // The decoder is followed step by step, each search starting from the one before, and the
       // whole of it must fit in the first 1023 characters.
       const position files = s.chain(50, 0, {909, 1679});
       const position method = s.chain(50, files, {616, 92, 637});
       const position join = s.chain(50, method, {672, 763, 846});
       // What comes after the decoder must be plain data: no 897 after 1024, and neither loop nor
       // declaration after the join. Digits and commas together must make up more than half of the
       // text.
       return join <= 1023 && s.has_all({1550, 280}, files, join) &&
              between(s.count(897, 0, 1024), 1, 4) && between(s.count(1007, 0, 1024), 1, 2) &&
              s.digits + s.hist(',') > s.len / 2 && !s.has(897, 1024, TO_END) &&
              s.has_none({1007, 276}, join, TO_END);
     }},
    {20352, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 131072) && s.count(672) > 10)) return false;
       const position join = s.chain(80, 0, {283, 846});
       // The split and join may stand at either end of the text but not in the middle. More than a
       // third of punctuation and more than ten evals are needed before the walk compares their
       // openings.
       return (join < 500 || join > s.len - 500) && between(s.count(637), 1, 4) &&
              s.punctuation > s.len / 3 && has_evals_with_same_opening(s);
     }},
    // A PowerShell download whose command line is broken up by carets.
    {20353, 27,
     [](const rule_view& s) {
       // The least number of functions grows with the length, from 1 at 2000 characters to 10 at
       // 16384. More would be needed than the upper limit of 19 only far beyond the lengths
       // admitted here.
       if (!(between(s.len, 2000, 16384) && between(s.count(637), s.len / 1500, 19) &&
             s.count(276) > s.hist('{'))) {
         return false;
       }
       const position call = s.first(1004);
       const position verb = s.next(357, call);
       // The upper limit on the distance also bounds the slice that is handed to the walk, so both
       // belong together. Tests on keywords come first, and the text of the command is read only
       // if they hold.
       return between(verb - call, 100, MAX_MASKED_COMMAND) && s.count(965, call, verb) == 1 &&
              s.count(357, call, verb) == 1 && !s.chain(15, 0, {1140, 747}) &&
              is_caret_masked_download(s, s.text.slice(call, verb));
     }},
    {20354, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 1000) && s.first(276) <= 9)) return false;
       const position opening = s.first(276);
       const position pattern = s.chain(20, opening, {939, 1193});
       const position shell = s.chain(40, opening, {909, 926, 1012});
       // The replace must lie in the last 100 characters, and both object sequences within the
       // first 149. Keyword 897 must fall between them, after the shell and before the replace.
       return pattern > s.len - 100 && s.chain(40, opening, {909, 750}) <= 149 && shell <= 149 &&
              s.next(897, shell) < pattern && s.digits <= 99;
     }},
    {20356, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 131072) && s.has_all({171, 763, 1373}))) return false;
       const position eval = s.first(672);
       // Two searches in a row place the result behind keyword 606, so a return that comes earlier
       // is passed over. The next declaration and its return are then looked for behind that
       // result.
       const position result = s.next(234, s.next(606, eval));
       const position declaration = s.next(276, result);
       const position next_result = s.next(234, declaration);
       // The exact counts apply only to the stretch from eval to the first result, where no 637
       // may stand. The parentheses of the whole text must not balance, which rules out texts with
       // equal numbers of both kinds.
       return eval <= 49 && result <= 1023 && !s.has(637, eval, result) &&
              s.count(1651, eval, result) == 2 && s.count(1007, eval, result) == 2 &&
              between(s.count(1508, eval, result), 3, 4) && s.hist('`') > s.len / 100 &&
              s.hist('(') != s.hist(')') && next_result - declaration <= 99 &&
              s.has(1651, declaration, next_result) &&
              between(s.count(672, result, TO_END), 1, 2) &&
              between(s.punctuation, s.len / 5, s.len / 3) && s.digits < s.punctuation;
     }},
    {20357, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 65536)) return false;
       const position branch = s.first(1161);
       if (!(branch > s.len / 4 && s.chain(60, 0, {637, 234}) < branch &&
             s.count(909, branch, TO_END) == 1 && s.hist('[') == s.hist(']') &&
             between(s.hist('+'), s.len / 100, s.len / 10) &&
             s.has_none({637, 747}, branch, TO_END) && !s.has(1238) &&
             has_constant_switch_at_branch(s, branch))) {
         return false;
       }
       const position run = s.next(839, branch);
       // Keyword 1300 is used only if no declaration follows the run. A declaration that follows
       // closely makes the gap short and leaves the decision to the list walk, even if 1300 lies
       // far away.
       return s.next(276, run).or_else(s.next(1300, run)) - run > s.len / 10 ||
              has_long_list_in_branch(s, branch);
     }},
    {20358, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && s.digits < 1024 && s.has(897))) return false;
       const i64 functions = s.count(637);
       // At 40000 characters there must be 201 to 399 declarations and as many functions, one for
       // each 100 to 200 characters. Returns and keyword 103 may each differ from the functions by
       // 9 at most, so nearly all functions share one shape.
       return strictly_between(s.count(276), s.len / 200, s.len / 100) &&
              strictly_between(functions, s.len / 200, s.len / 100) &&
              strictly_between(s.count(234), functions - 10, functions + 10) &&
              strictly_between(s.count(103), functions - 10, functions + 10) &&
              count_calls_after_returns(s) > 45;
     }},
    // A small downloader that calls its methods by index.
    {60212, 31,
     [](const rule_view& s) {
       // The keywords name what the script does, and the pair "](" shows how: a call directly on a
       // subscript. It is counted in the text itself, and six are needed, so a single indexed call
       // in ordinary code does not suffice.
       return between(s.len, 800, 1600) &&
              s.has_all({839, 965, 660, 357, 238, 846, 861, 283, 726, 1012, 344, 926, 268, 590,
                         1469, 1576, 763, 909, 1533}) &&
              between(s.count(276), 3, 7) && between(s.count(1651), 2, 6) &&
              text_count(s.text, "](") >= 6;
     }},
    {20361, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 65536) && between(s.count(1161), 1, 2))) return false;
       const position branch = s.first(1161);
       // The declarations are set against the branch position, not the length: a branch at 10000
       // needs 41 to 999. The range 33 to 47 for the most frequent character is the ASCII
       // punctuation from '!' to '/', so a text ruled by spaces or digits does not fit.
       return branch > s.len / 10 && s.has(897, branch, branch + 300) &&
              strictly_between(s.count(276), branch / 250, branch / 10) &&
              has_data_before_branch(s, branch) &&
              (s.has_any({909, 926}, branch - 2048, branch) ||
               (s.has(926, 0, branch) && s.hist(',') > s.len / 8) ||
               (between(s.most_frequent(), 33, 47) && s.punctuation > s.len / 2 &&
                s.hist_max() > s.len / 5));
     }},
    {20363, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 20000) && between(s.count(637), 1, 9) &&
             s.chain(60, 0, {943, 140}) && s.chain(80, 0, {1523, 1074, 1141}))) {
         return false;
       }
       const position call = s.chain(60, 0, {637, 234, 897});
       // The call splits the declarations in two groups. Fewer than ten in total pass as they are.
       // Otherwise more than ten must follow for each one before: 3 before need at least 31 after.
       const i64 before = s.count(276, 0, call);
       const i64 after = s.count(276, call, TO_END);
       return between(s.next(672, s.next(1523, call)) - call, 100, 300) &&
              (before + after < 10 || 10 * before < after);
     }},
    {20369, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 262144) && between(s.count(1161), 1, 2))) return false;
       const position branch = s.first(1161);
       const i64 assignments = s.hist('=');
       const i64 declarations = s.count(276);
       // Declarations, equal signs and single quotes are tied together. With 300 equal signs there
       // must be 290 to 310 declarations and 300 to 600 quotes, so most declarations assign one
       // string. For 300 declarations, 11 to 29 functions fit.
       return branch > s.len / 4 && s.chain(50, 0, {909, 507}) < branch &&
              s.has_all({717, 1679}, 0, branch) && s.chain(40, branch, {926, 1012, 839}) &&
              assignments > s.len / 300 && between(s.hist('\''), assignments, 2 * assignments) &&
              is_near(declarations, assignments, 10) &&
              strictly_between(s.count(637), declarations / 30, declarations / 10);
     }},
    // One function makes two requests, saves a file and runs it.
    {20370, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && between(s.count(436), 1, 4) && s.first(1651) <= 49)) {
         return false;
       }
       const position function = s.first(1651);
       const position end = s.chain(50, 0, {1469, 586, 280});
       // The minimum distance of 1024 is tested first and also keeps end - 200 inside the
       // function. The pair of requests, and keyword 436 after the first quarter, must both come
       // before the save.
       return between(end - function, 1024, 4096) && s.has(1550, end - 200, end) &&
              s.count(909, function, end) > 2 && s.has(1373, function, end) &&
              s.chain(100, 0, {357, 238, 357, 238}) < end &&
              strictly_between(s.first(436), s.len / 4, end);
     }},
    // A PowerShell download inside late switches.
    {20371, 27,
     [](const rule_view& s) {
       if (!between(s.len, 6000, 32768)) return false;
       const position branch = s.first(1161);
       // The branch divides the script into two kinds of text: more than ten functions and at most
       // three cases before it, at most three functions and more than eight cases after it. The
       // download keywords must come well behind the branch, by more than an eighth of the text.
       return branch > s.len / 10 && s.has(1621, 0, branch) && s.count(637, 0, branch) > 10 &&
              s.count(637, branch, TO_END) <= 3 && s.count(1140, 0, branch) <= 3 &&
              s.count(1140, branch, TO_END) > 8 && s.count(1300, 0, branch) <= 3 &&
              s.count(1300, branch, TO_END) > 8 && s.count(114, branch, TO_END) > 1 &&
              !s.has(747) && branch > 100 && s.chain(50, 0, {114, 1140, 1289}) > branch - 100 &&
              s.chain(300, branch, {965, 456, 399, 258, 1449}) - branch > s.len / 8;
     }},
    {20373, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 4096) && s.count(637) <= 2)) return false;
       const position attempt = s.chain(100, 0, {637, 576, 926});
       if (!attempt) return false;
       // The handler is looked for from the middle on, so an earlier one inside a helper is
       // skipped. The stretch from the attempt to the handler must still stay below a third of the
       // text.
       const position handler = s.next(1141, s.len / 2);
       const i64 declarations = s.count(276);
       // Two ways of hiding strings are accepted: split and join in the first half, or many names
       // that match keyword 1461. For the latter, 2000 characters need 51 to 199 in all, 11 to 29
       // of them between attempt and handler.
       return handler > attempt && handler - attempt < s.len / 3 &&
              s.has_all({672, 943}, attempt, handler) && declarations > 1 &&
              between(declarations, s.hist('=') / 2, s.hist('=')) &&
              ((between(declarations, s.hist('[') / 4, s.hist('[')) &&
                s.has_all({283, 846}, 0, s.len / 2)) ||
               (strictly_between(s.count(1461), s.len / 40, s.len / 10) &&
                between(s.count(1461, attempt, handler), 11, 29)));
     }},
    // An endless loop tries random keys until the decoded text runs.
    {20374, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 102400) && between(s.count(637), 1, 14) && s.count(1523) <= 3)) {
         return false;
       }
       const position attempt = s.chain(30, 0, {1523, 1074, 576});
       const position length = s.next(1141, attempt) - attempt;
       // The loop body has two limits. Below 2800 characters the quarter is the tighter one, such
       // as 511 at 2048 characters; above that 699 holds. The two walks for decoding and random
       // keys are left for last.
       return length <= 699 && length < s.len / 4 && s.count(943) <= 4 && s.has(897) &&
              has_decoding_after_new_function(s) && has_rounded_randomness(s);
     }},
    {20375, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384)) return false;
       const position opening = s.first(276);
       const position object = s.first(909);
       // The stretch between the first declaration and the object is what the walk examines, so
       // the order of the two is tested before it is called.
       return opening <= 99 && object > opening && s.chain(120, object, {1007, 1013, 276}) &&
              is_filled_by_letter_declarations(s, opening, object);
     }},
    // An array of strings opens the text, and eval closes it.
    {20384, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 262144) && s.first(751) <= 9)) return false;
       const position opening = s.first(751);
       const position eval = s.word(672, 0);
       const position array = s.next(1075, opening);
       // The short circuit matters: the character at the array is read only after array < eval has
       // held. The list must then run for more than 400 characters without a closing parenthesis,
       // while the whole text has no more than 19 opening ones.
       return eval > s.len - 100 && eval - opening > s.len - 100 && s.hist('.') < s.hist('\'') &&
              s.hist(';') < s.hist('.') && s.hist('(') <= 19 &&
              s.chain(300, opening, {1651, 1007, 234}) <= 1023 && array < eval &&
              s.text[array] != ')' && text_find_byte(s.text.sub(array, 1024), ')') > 400;
     }},
    {20387, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 102400)) return false;
       const position choice = s.first(114);
       // The choice lies beyond the middle, so the window of 1024 around it starts well inside the
       // text. The case label for a constant must follow it closely, with a window of 10.
       if (!(choice > s.len / 2 && s.has(1161, choice - 1024, choice + 1024) && s.count(637) <= 9 &&
             s.chain(50, choice, {909, 926, 1012}) &&
             has_case_of(s, 10, choice, {1074, 1289, 605}) && s.hist('\'') > s.len / 10)) {
         return false;
       }
       const i64 before = s.count(276, 0, choice);
       const i64 after = s.count(276, choice, TO_END);
       // Two limits hold for the late declarations: 500 before the switch would allow 99 after it
       // by ratio, but 49 is the cap. Equal signs and opening brackets must each come to between
       // one and two per early declaration.
       return 5 * after < before && after <= 49 && s.count(1140, choice, TO_END) <= after &&
              between(s.hist('='), before, 2 * before) && between(s.hist('['), before, 2 * before);
     }},
    {20389, 27,
     [](const rule_view& s) {
       return between(s.len, 16384, 131072) && between(s.count(276, 0, 1024), 4, 14) &&
              s.has_all({909, 926, 1012, 586}) &&
              s.chain(50, s.chain(100, s.len / 2, {909, 1679, 406}), {1550, 280}) &&
              has_medium_declaration_gaps(s);
     }},
    {20392, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 131072)) return false;
       const position object = s.first(909);
       const position run = s.first(586);
       // Object and run lie close together, and then no declaration may follow for more than a
       // fortieth of the text: over 1000 characters in 40000.
       if (!(run > object && run - object <= 499 && s.next(276, run) - run > s.len / 40 &&
             s.has(1141, run, run + 1024) && s.has(1469) && between(s.count(1540), 1, 2) &&
             between(s.count(541), 1, 3) && between(s.count(105), 1, 5))) {
         return false;
       }
       const position loop = s.chain(80, 0, {1523, 1013});
       return s.next(1072, loop) - loop > s.len / 100 && s.chain(100, 0, {926, 1069, 234}) &&
              s.chain(100, 0, {926, 1072, 234}) &&
              between(s.count(637), s.count(234), 2 * s.count(234));
     }},
    {20393, 27,
     [](const rule_view& s) {
       // The limits overlap on purpose for the reader of the counts: functions stay below a
       // hundredth of the length and declarations above it, so a match has more declarations than
       // functions, and more returns than functions too.
       return between(s.len, 8192, 65536) && s.has(926) && between(s.count(1523), 1, 2) &&
              s.count(276) > s.len / 100 && between(s.count(943), 1, 3) &&
              between(s.count(672), 3, 9) &&
              strictly_between(s.count(637), s.len / 1000, s.len / 100) &&
              s.count(637) < s.count(234) && s.count(909) == 1 &&
              s.chain(150, 0, {672, 943, 234, 833, 234}) && s.chain(100, 0, {909, 637}) &&
              s.chain(150, 0, {726, 1525, 234, 637});
     }},
    {20396, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 102400)) return false;
       const position branch = s.first(1161);
       // Colons and braces are kept scarce, at most 39 colons and 79 braces in 40000 characters,
       // which leaves little room for object literals and real blocks. The tests of constants and
       // the run of list declarations are alternatives.
       if (!(branch > s.len / 2 && s.count(637) <= 19 && s.has_any({909, 926}) &&
             s.punctuation > s.len / 10 && s.hist(':') < s.hist('=') &&
             s.hist(':') < s.len / 1000 && s.hist('{') < s.len / 500 &&
             (has_tests_of_constants(s, branch) || has_run_of_list_declarations(s)))) {
         return false;
       }
       const i64 before = s.count(276, 0, branch);
       const i64 after = s.count(276, branch, TO_END);
       // At least a third more declarations must come before the branch than after it: 90 after
       // need 120 before. Each of the early ones needs at least one equal sign and the text needs
       // still more opening brackets.
       return before >= after + after / 3 && after < s.len / 200 &&
              s.count(1140, branch, TO_END) <= after && between(s.hist('='), before, 3 * before) &&
              before < s.hist('[');
     }},
    {20399, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 65536)) return false;
       const position branch = s.first(1161);
       const i64 functions = s.count(637);
       // The function range is strict: 32000 characters allow 81 to 319. The one object is named
       // after the branch, so the text before it consists of helpers.
       if (!(branch > s.len / 2 &&
             strictly_between(s.count(1161, branch, TO_END), 0, s.len / 1000) &&
             !s.has(1651, branch, TO_END) &&
             strictly_between(functions, s.len / 400, s.len / 100) &&
             s.count(234) > functions / 2 && is_near(s.count(234), functions, 5) &&
             s.count(909, branch, TO_END) == 1 && s.count(926) == 1 &&
             s.chain(15, 0, {926, 1012}) && s.punctuation > s.len / 6)) {
         return false;
       }
       // This shortcut accepts a text in which keywords 1525 and 616 come in nearly equal and
       // large numbers. A miss is no refusal and goes on to the punctuation.
       if (strictly_between(s.count(1525), s.len / 50, s.len / 5) && s.count(616) > s.len / 50 &&
           is_near(s.count(616), s.count(1525), 15)) {
         return true;
       }
       const i64 late_undefined = s.count(1289, branch, TO_END);
       const i64 before = s.count(276, 0, branch);
       const i64 after = s.count(276, branch, TO_END);
       // Either keyword 1289 gathers at or after the branch, at least as often as before it, or
       // the declarations do, one to three times as many. Ten declarations before need 10 to 30
       // after.
       return between(s.hist('\''), s.hist('('), 2 * s.hist('(')) && s.hist(',') < s.hist('(') &&
              s.hist('[') < s.hist(',') / 2 &&
              ((late_undefined > 0 && late_undefined >= s.count(1289, 0, branch)) ||
               (before > 0 && after > 0 && between(after, before, 3 * before)));
     }},
    {20403, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 65536)) return false;
       const position branch = s.first(1161);
       const i64 functions = s.count(637);
       // More than 4096 characters must follow the branch, so the later search for '}' sees a full
       // 4096. There may be no closing brace in that stretch and no plus sign in the first 1024,
       // though plus signs may occur elsewhere.
       return branch > s.len / 10 && s.len - branch > 4096 && s.has(672, 0, branch) &&
              !s.has(1651, branch, TO_END) && between(s.count(103, branch, TO_END), 1, 3) &&
              s.count(276) <= 2 && s.count(1525) <= 2 &&
              strictly_between(functions, s.len / 400, s.len / 100) &&
              between(s.hist(';'), functions, functions + 100) && s.count(234) > functions / 2 &&
              is_near(s.count(234), functions, 5) && s.digits < s.len / 10 &&
              (s.hist('+') < s.hist('[') || s.hist('+') < s.hist('(')) &&
              between(s.punctuation, s.len / 15, s.len / 4) &&
              !text_find_byte(s.text.first(1024), '+') &&
              !text_find_byte(s.text.sub(branch, 4096), '}') &&
              ends_with_statement_and_brace(s.text);
     }},
    {20404, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 65536)) return false;
       const position branch = s.first(1161);
       const i64 functions = s.count(637);
       // Each function must account for one return and about two equal signs: 200 functions need
       // 400 to 601 of them, with the semicolons within 10 of that number. The branch lies in the
       // last 2047 characters, behind the helpers.
       return branch > s.len / 2 && s.len - branch <= 2047 &&
              strictly_between(functions, s.len / 200, s.len / 50) && s.count(234) == functions &&
              s.count(276) > functions && s.has(926, branch - 1024, branch + 1024) &&
              is_near(s.hist(';'), s.hist('='), 10) &&
              between(s.hist('=') / 2, functions, functions + 100) &&
              between(s.punctuation, s.len / 5, s.len / 2) &&
              between(s.digits, s.len / 100, s.len / 10) && ends_with_statement_and_brace(s.text) &&
              has_run_of_function_declarations(s);
     }},
    {[](const rule_view& s) {
      if (!between(s.len, 2000, 131072)) return NO_MATCH;
      const position branch = s.first(1161);
      const i64 branches = s.count(1161);
      if (!(branch > s.len / 10 && between(branches, 1, 49) && branches < s.len / 100 &&
            s.hist(':') <= 19)) {
        return NO_MATCH;
      }
      const i64 functions = s.count(637, 0, branch);
      // Fewer than a tenth of the early functions may follow the branch. Because the division
      // rounds down, at least ten are needed before it even if none follows. Texts of 7000
      // characters or less must also show two further keywords after the branch.
      if (!(s.count(637, branch, TO_END) < functions / 10 &&
            between(functions, branch / 160, branch / 10) && s.punctuation > s.len / 20 &&
            s.letters > s.len / 3 && (s.len > 7000 || s.has_all({965, 839}, branch, TO_END)))) {
        return NO_MATCH;
      }
      // Three or more branches must show a constant in a case label or in a later condition;
      // branch + 1 keeps the first one out of that search. One or two branches are judged by the
      // missing else block instead. The families are told apart only after this.
      const bool has_decoy_branches = branches >= 3
                                          ? has_case_of(s, 15, s.first(114), {1289, 605, 635}) ||
                                                s.chain(30, branch + 1, {1161, 605}) ||
                                                s.chain(30, branch + 1, {1161, 1074}) ||
                                                s.chain(30, branch + 1, {1161, 1289})
                                          : has_no_else_block(s, branch);
      return has_decoy_branches ? judge_function_padding(s, branch, functions) : NO_MATCH;
    }},
    // Numbers separated by tildes, and a late string reversal.
    {20418, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 262144) && s.has_all({502, 1583}))) return false;
       const position reversal = s.first(1136);
       // The shares describe data: over 70 percent digits, more than ten digits for each letter,
       // and a tilde for every 8 to 15 characters. In 120000 characters that is 8000 to 15000
       // tildes. The reversal must begin after 80 percent of the text.
       return reversal > s.len / 2 && s.count(1136) <= 2 && percent(reversal, s.len) > 80 &&
              percent(s.digits, s.len) > 70 && 3 * s.punctuation < s.digits &&
              10 * s.letters < s.digits && between(s.hist('~'), s.len / 15, s.len / 8) &&
              s.distinct_keywords() <= 19 && char_is(s.most_frequent(), CC_DIGIT);
     }},
    {20419, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 40000, 102400) && s.count(1161) <= 2 && s.count(169) <= 2)) {
         return false;
       }
       const position branch = s.first(436);
       // The last return must lie within 99 of the end. Keywords 635 and 1074 have to balance
       // within 49, and as 1074 occurs more than 100 times, 635 occurs at least 52 times.
       return branch > s.len / 2 && s.first(774) > branch && s.len - s.next(234, branch) <= 99 &&
              strictly_between(s.count(664), s.len / 400, s.len / 200) &&
              s.count(1013) > s.len / 1000 && s.count(803) > s.len / 1000 && s.count(1074) > 100 &&
              is_near(s.count(635), s.count(1074), 49);
     }},
    {20425, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 4096) && s.first(1161) <= 99)) return false;
       const position branch = s.first(1161);
       const position eval = s.first(672);
       const position loop = s.chain(100, 0, {1007, 590});
       // Branch and eval enclose nearly the whole script, as the one lies in the first 99
       // characters and the other in the last 100. The downloader in between is then checked by
       // requiring its parts to come before eval.
       return eval > s.len - 100 && between(s.count(909, branch, eval), 1, 3) &&
              s.has(750, branch, eval) && s.chain(15, branch, {926, 1012}) < eval && loop < eval &&
              s.has(763, loop, eval);
     }},
    {20426, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.first(637) <= 9)) return false;
       const i64 functions = s.count(637);
       // Functions are limited on both sides, and returns and declarations must each exceed them.
       // At 20000 characters this means 101 to 199 functions, of which 50 to 166 must be counted
       // as early short ones by the walk.
       return strictly_between(functions, s.len / 200, s.len / 100) && functions < s.count(234) &&
              functions < s.count(276) && s.count(1523) == 1 && s.each_between({672, 926}, 1, 4) &&
              s.chain(200, 0, {672, 943, 943, 234, 637}) < s.len / 2 &&
              between(s.punctuation, s.len / 8, s.len / 3) && s.digits < s.punctuation &&
              s.hist('"') < s.hist('+') && s.hist('+') > s.len / 30 &&
              between(count_early_short_functions(s), s.len / 400, s.len / 120);
     }},
    // A long run of hex digits and the code that cuts it up.
    {20428, 27,
     [](const rule_view& s) {
       return between(s.len, 102400, 262144) && s.count(283) == 1 &&
              s.each_between({1232, 446}, 1, 2) && between(s.count(606), 1, 9) &&
              between(s.count(90), 1, 5) && s.count(276) > 10 &&
              between(s.count(276), s.hist('=') / 4, s.hist('=')) && s.hist('"') < s.hist('=') &&
              s.digits > s.len / 2 &&
              text_leading_run(s.text.sub(s.len / 10, 4096), CC_HEX).len == 4096;
     }},
    {20429, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1000, 4096)) return false;
       const position branch = s.first(1161);
       // An eval in the first half does not count, and the one found must lie more than 1024
       // behind the branch. The three chains are alternatives for how the decoded text reaches it.
       const position eval = s.next(672, s.len / 2);
       return branch < s.len / 4 && s.count(1161) <= 2 && eval - branch > 1024 &&
              between(s.count(909), 1, 3) && strictly_between(s.count(276), 0, s.len / 100) &&
              s.has(926, 0, eval) && s.chain(50, 0, {909, 1679}) &&
              (s.chain(30, eval, {939, 1193}) || s.chain(50, eval, {939, 1007}) ||
               s.chain(50, eval, {276, 672}));
     }},
    {20430, 27,
     [](const rule_view& s) {
       // Strings joined from pieces show in the last condition: 20 semicolons need 20 to 60 plus
       // signs, one to three per statement.
       return between(s.len, 700, 2048) && s.first(276) <= 49 && between(s.count(909), 1, 3) &&
              s.count(276) <= 9 && s.count(1651) < s.count(276) && between(s.count(939), 1, 4) &&
              s.has(750, 0, s.len / 2) && s.chain(15, 0, {926, 1012}) &&
              between(s.hist('+'), s.hist(';'), 3 * s.hist(';'));
     }},
    // A very short script that downloads, saves and executes a file.
    {20431, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 1024) && s.count(276) <= 2)) return false;
       const position handler = s.first(1141);
       const position self = s.first(103);
       // The download, the save and the run must all be named before keyword 103, which itself
       // stands after the first quarter and before the handler. The handler lies in the second
       // half, so it closes the script.
       return handler > s.len / 2 && between(s.count(909, 0, handler), 1, 4) &&
              strictly_between(self, s.len / 4, handler) &&
              s.has_all({45, 1469, 672, 238, 739, 1449}, 0, self) &&
              s.chain(50, 0, {909, 926, 1012}) < self && s.chain(50, 0, {909, 717}) < self;
     }},
    {20432, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.count(637) == 1 && s.count(1508) == 2 &&
             s.count(909) == 1 && strictly_between(s.count(276), s.len / 100, s.len / 50) &&
             s.first(276) <= 99)) {
         return false;
       }
       const position function = s.first(637);
       // The layout is object first, then one function in the second half that holds the loop.
       // Testing the first of the two uses of 1508 is enough to place both behind the function.
       return function > s.len / 2 && s.first(1007) > function && s.first(1508) > function &&
              s.first(909) < function && percent(s.letters, s.len) > 70 &&
              percent(s.digits, s.len) <= 14;
     }},
    {20433, 27,
     [](const rule_view& s) {
       // Calls and dots nearly match: 500 dots allow 500 to 510 opening parentheses. A first
       // declaration at more than 50 is accepted only if a double quote stands in the first 10
       // characters.
       return between(s.len, 32768, 131072) && s.first(276) < 200 && s.first(11) > s.len / 8 &&
              s.count(276) > s.len / 100 && s.count(1074) > s.len / 1000 &&
              s.count(635) > s.len / 1000 && s.each_between({169, 11}, 1, 2) &&
              between(s.hist('('), s.hist('.'), s.hist('.') + 10) &&
              percent(s.letters, s.len) >= 51 && percent(s.digits, s.len) >= 11 &&
              (s.first(276) <= 50 || text_find_byte(s.text.first(10), '"')) &&
              has_calls_on_literals(s);
     }},
    {20434, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 262144) && s.len < s.size / 2 && s.feature(FEAT_ORIGIN_ZIP) &&
             between(s.count(1523), 1, 4) && s.has(1141) &&
             between(s.count(576), s.count(1141), s.count(1141) + 1) && s.count(1161) <= 4 &&
             s.first(1161) > s.len / 2)) {
         return false;
       }
       const position letters = percent(s.letters, s.len);
       const position digits = percent(s.digits, s.len);
       const i64 functions = s.count(1651);
       // Two mixtures are accepted, fewer letters with many digits or more letters with few, and
       // exactly 50 percent letters fits neither. The sum is bounded as well: 45 and 15 percent
       // pass, 55 and 5 pass, 55 and 12 do not.
       return ((letters <= 49 && digits > 10) || (letters > 50 && digits <= 9)) &&
              between(letters + digits, 50, 65) && s.count(234) > s.len / 500 &&
              between(functions, s.len / 150, s.len / 80) && is_near(functions, s.count(234), 5) &&
              between(s.count(606), functions / 100, functions) && s.count(637) < functions / 10;
     }},
    {20436, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 8192)) return false;
       const position loop = s.first(169);
       // At least six declarations but fewer than one per 200 characters are wanted, so in effect
       // the text needs 1400 characters: at 1399 the limit is 6 and six declarations are already
       // too many.
       return loop > s.len / 2 && s.each_between({1161, 672}, 1, 4) && s.count(276) >= 6 &&
              s.count(276) < s.len / 200 && s.count(1651) < s.count(276) && s.has(846, 0, loop) &&
              s.chain(20, 0, {616, 763}) && s.has(590) && s.count(283) == 1 && s.count(846) == 1 &&
              between(s.hist('='), s.hist('.'), 3 * s.hist('.')) && s.letters > s.len / 2;
     }},
    {20439, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 8192)) return false;
       const position eval = s.next(672, s.len / 2);
       // Close to the block above, but here eval after 80 percent of the text takes the place of
       // the loop, and functions and returns must be equal in number.
       return percent(eval, s.len) > 80 && s.each_between({1161, 672}, 1, 4) && s.count(276) >= 6 &&
              s.count(276) < s.len / 200 && s.has(846, 0, eval) && s.count(283) == 1 &&
              s.count(846) == 1 && between(s.hist('='), s.hist('.'), 3 * s.hist('.')) &&
              s.letters > s.len / 2 && s.count(1651) < s.count(276) &&
              s.count(1651) == s.count(234);
     }},
    // A long string table, names that begin with _0x, and an ActiveX object at the end.
    {20440, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 131072) && s.loaded.len > 65536 && s.letters < s.digits &&
             s.has(909))) {
         return false;
       }
       const position table = s.first(276);
       // Starting one past the first declaration finds the second, and the distance between the
       // two is the size of the table: 15000 to 30000 in a text of 60000. Names are counted only
       // from there on, so the table does not add to them.
       const position code = s.next(276, table + 1);
       const i64 names = s.count(1461, code, TO_END);
       return between(code - table, s.len / 4, s.len / 2) &&
              strictly_between(names, s.len / 50, s.len / 20) && s.count(276) < names &&
              s.chain(50, 0, {616, 763, 1461}) && s.chain(40, 0, {616, 1461, 939}) &&
              s.count(1706) == 1 && s.len - s.first(909) <= 1023;
     }},
    {20441, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 262144) && s.len < s.size / 2 && s.digits < s.letters &&
             s.letters > s.len / 2)) {
         return false;
       }
       const position opening = s.first(276);
       const i64 functions = s.count(637);
       // The gap between the first two declarations again stands for one large table, here an
       // eighth to a third of the text. The walk is given the name read just behind the first
       // declaration and looks for functions that test it.
       return opening <= 49 && between(s.next(276, opening + 1) - opening, s.len / 8, s.len / 3) &&
              between(s.hist('\''), s.len / 30, s.len / 10) && s.hist('=') > 500 &&
              is_near(s.hist('='), s.hist(';'), 500) &&
              has_hundred_functions_testing(s, text_read_name(s.text.sub(opening + 4, 20))) &&
              functions > 500 && between(functions, s.len / 200, s.len / 100) &&
              is_near(s.count(436), functions, 100) && is_near(s.count(276), functions, 100);
     }},
    {20442, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 8192) && 3 * s.digits < s.letters && s.has(672))) return false;
       const i64 functions = s.count(637);
       // Each opening brace should belong to a function or a branch, with up to four to spare. Six
       // functions and eight branches allow 14 to 18 braces.
       const i64 blocks = s.count(1161) + functions;
       return between(s.count(1007), 1, 4) && s.count(276) == s.count(1007) && s.first(637) <= 49 &&
              between(s.hist('.'), 1, 3) && between(s.hist('^'), 1, 3) &&
              between(functions, 4, 20) && s.count(234) == functions && s.hist('{') > 10 &&
              between(s.hist('{'), blocks, blocks + 4);
     }},
    {20443, 27,
     [](const rule_view& s) {
       // Many counts follow the length: at 120000 characters, 201 to 599 uses of keyword 169 and
       // 1201 to 2399 declarations. They narrow the choice before the walk looks for unused
       // strings.
       return between(s.len, 65536, 184320) && 4 * s.digits < s.letters &&
              between(s.count(939), 21, 49) &&
              strictly_between(s.count(169), s.len / 600, s.len / 200) &&
              s.count(169) < s.count(637) &&
              strictly_between(s.count(276), s.len / 100, s.len / 50) &&
              between(percent(s.digits, s.len), 8, 14) &&
              between(percent(s.letters, s.len), 51, 69) && has_unused_string_variables(s);
     }},
    // An endless loop fetches text for eval.
    {20444, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 800, 4096) && s.has(357) && s.each_between({283, 846, 672}, 1, 2) &&
             s.count(1258) == 1 && percent(s.digits, s.len) <= 14 &&
             between(percent(s.letters, s.len), 51, 74))) {
         return false;
       }
       const position handler = s.first(1141);
       // The handler comes after the endless loop and in the last quarter, so the loop's body is
       // nearly the whole script. One or two uses of 1576 must lie before it.
       return handler > s.chain(15, 0, {1523, 1074}) && s.len - handler < s.len / 4 &&
              between(s.count(1576, 0, handler), 1, 2) && between(s.count(276), 1, 49) &&
              s.count(637) < s.count(276) && (s.has_all({926, 1393}) || s.has(909));
     }},
    {20493, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 5000, 65536) && !s.has(1238) &&
             percent(s.word(672, s.len / 2), s.len) > 60 && s.each_between({1161, 672}, 1, 4) &&
             s.count(276) <= 19 && s.count(637) <= 2 && s.count(234) <= 2 &&
             between(s.hist('='), s.hist('.') / 2, 3 * s.hist('.')) && s.letters > s.len / 2 &&
             s.hist('{') <= 19 && has_string_rebuilding(s))) {
         return false;
       }
       // A text whose first two characters are equal is taken to open with padding, and the start
       // of the code is moved accordingly. Otherwise the code starts at 0. Both characters exist,
       // as the length was tested above.
       const i64 code = s.text[0] == s.text[1] ? text_skip_line_break(s.text.first(1024)) : 0;
       // The code should open within 50 characters with a declaration or a function. A text that
       // does not is still accepted if it is more than 80 percent letters and has few digits and
       // declarations.
       return s.next(276, code) < code + 50 || s.next(637, code) < code + 50 ||
              (s.count(276) <= 4 && percent(s.letters, s.len) > 80 &&
               percent(s.digits, s.len) <= 4);
     }},
    {20447, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 16384) && between(s.count(637), 6, 14))) return false;
       const i64 ohs = s.hist('o');
       const i64 zeros = s.hist('0');
       // Neither character may be twice as frequent as the other: 100 and 60 pass, 100 and 50 do
       // not. If one of them is absent the test fails, since no count lies below zero.
       return s.count(1523) <= 3 && s.count(943) <= 4 && between(ohs, s.len / 30, s.len / 10) &&
              std::max(ohs, zeros) < 2 * std::min(ohs, zeros) && s.count(897) >= 3 &&
              s.count(897) < s.count(637) && is_near(s.count(1141), s.count(897), 2) &&
              has_only_zero_names(s);
     }},
    // A script that reads its own file, of which much is comment.
    {20448, 27,
     [](const rule_view& s) {
       // Less than 60 percent of the loaded text is left in the view, and the feature for comment
       // bytes must account for 3000 to 8000. The two limits together separate heavy comment from
       // text that shrank for other reasons.
       return between(s.len, 1024, 16384) && percent(s.len, s.loaded.len) < 60 && s.has(764) &&
              between(s.count(672), 1, 7) && s.chain(50, 0, {909, 1679}) &&
              s.chain(150, 0, {406, 1443, 280}) && s.chain(40, 0, {283, 846}) &&
              (s.chain(100, 0, {672, 939, 280, 234}) || s.chain(200, 0, {1350, 672, 672}) ||
               s.chain(80, 0, {1350, 130})) &&
              between(s.feature(FEAT_COMMENT_BYTES), 3000, 8000);
     }},
    {20449, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 204800, 262144) && percent(s.digits, s.len) > 70 && s.count(672) == 1 &&
             s.first(276) > 8192)) {
         return false;
       }
       const position loop = s.first(1523);
       // Keywords 763 and 590 each occur once, so the one decoder is meant, and the loop must
       // follow 500 to 4096 behind it. The object sequence has to come before the loop.
       return loop > s.len / 12 && between(loop - s.first(763), 500, 4096) && s.count(763) == 1 &&
              s.count(590) == 1 && s.chain(50, 0, {909, 1679}) < loop &&
              s.feature(FEAT_LARGE_SCRIPT);
     }},
    {20455, 38,
     [](const rule_view& s) {
       if (!between(s.len, 25000, 40000)) return false;
       const position decoder = s.chain(150, 0, {616, 763, 590, 234});
       const position function = s.next(637, decoder);
       // The decoder lies at the front and the function at the end, with the data between them. In
       // 30000 characters, a decoder at 1000 needs the function beyond 26904. The nested chains
       // then follow the loop in that function, up to the last 100 characters.
       return decoder < s.len / 10 && between(s.count(268, 0, decoder), 1, 4) &&
              s.count(1523, 0, decoder) == 1 && function > s.len - 4096 &&
              function - decoder > s.len - 4096 &&
              s.chain(100, s.chain(100, function, {1007, 1013, 849, 606, 234}), {1651, 522, 361}) >
                  s.len - 100;
     }},
    // Many short functions, and a closing `new Function`.
    {20462, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 131072)) return false;
       const position opening = s.first(276);
       const i64 functions = s.count(1651);
       // From the first declaration to `new Function` only 99 characters of the text may be left
       // over, front and back together. The other ratios describe the short functions: 500 of them
       // need 1000 to 1500 parentheses and as many braces.
       return opening <= 49 && s.next(897, opening) - opening > s.len - 100 &&
              s.letters > s.len / 2 && between(s.punctuation, s.len / 6, s.len / 3) &&
              between(functions, s.len / 120, s.len / 80) && is_near(s.count(234), functions, 50) &&
              between(s.hist('('), 2 * functions, 3 * functions) &&
              between(s.hist('{'), 2 * functions, 3 * functions) &&
              between(s.hist('='), functions, 3 * functions) &&
              between(s.hist('+'), functions, 3 * functions) &&
              has_chain_repeatedly(s, functions / 10, 80, {1651, 234});
     }},
    {20463, 27,
     [](const rule_view& s) {
       // This range applies to s.size and not to s.len, unlike in most blocks, so a text that is
       // short in the view can still be tested.
       if (!(between(s.size, 16384, 3145728) &&
             s.has_all({965, 1610, 1679, 1373, 1443, 909, 132, 425, 130, 1469}) &&
             between(s.count(171), 5, 19) && between(s.count(640), 11, 99))) {
         return false;
       }
       const position sleep = s.chain(20, 0, {926, 1069});
       // Keyword 382 in the first 1024 characters may replace the sequence before the sleep. The
       // three chains at the end are variants of the same repeated step, and one is enough.
       return sleep <= 8191 && s.letters > s.len / 2 &&
              (s.first(382) < 1024 || s.chain(50, 0, {1071, 1525, 1196}) < sleep) &&
              (s.chain(100, 0, {1259, 1272, 247, 1272, 1272}) ||
               s.chain(100, 0, {1259, 640, 247, 640, 640}) ||
               s.chain(150, 0, {1012, 839, 965, 637, 247, 317, 234, 1012, 839, 965}));
     }},
    // A string table of the words that reverse a text and write it into the document.
    {20471, 27,
     [](const rule_view& s) {
       if (s.count(1461) <= 5) return false;
       const position table = s.chain(35, 0, {1461, 846, 1288, 283});
       const position use = s.chain(50, table, {45, 1238, 1461, 1461, 1461});
       // The search starts 40 before the table to catch the declaration that holds it. No second
       // declaration may come before the use, so table and use belong to one statement, 80 to 120
       // apart.
       const position declaration = s.next(276, table - 40);
       return between(use - table, 80, 120) && declaration && !s.has(276, declaration + 1, use);
     }},
    {20472, 27,
     [](const rule_view& s) {
       return between(s.len, 4096, 102400) && s.has_all({672, 909}) &&
              between(s.count(1141), 4, 7) && s.chain(100, 0, {672, 909}) &&
              s.chain(150, 0, {1229, 1550, 1469}) && s.chain(100, 0, {672, 909, 288, 839}) &&
              s.digits < s.len / 10 && s.letters > s.len / 2;
     }},
    {20476, 27,
     [](const rule_view& s) {
       return between(s.len, 65536, 102400) && s.has(672) &&
              s.each_between({283, 846, 169}, 1, 2) && between(s.count(276), 1, 4) &&
              s.first(283) > s.len / 4 &&
              s.next(672, s.chain(100, s.len - 1024, {1007, 276, 1013})) &&
              percent(s.letters, s.len) > 90 && percent(s.digits, s.len) <= 4;
     }},
    {20479, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 20480) && s.has_all({1469, 764, 909, 926}) &&
             between(s.count(357), 1, 3) && between(s.count(672), 3, 14))) {
         return false;
       }
       const position close = s.chain(150, 0, {909, 1469, 280});
       // The test for more than 200 comes first and keeps the window before the close from
       // starting below zero. The last walk asks for as many split and join pairs as there are
       // splits.
       return close > 200 && s.has(726, close - 200, close) && s.chain(100, 0, {357, 1550, 156}) &&
              between(s.count(283), 1, 9) && has_chain_repeatedly(s, s.count(283), 50, {283, 846});
     }},
    {20480, 27,
     [](const rule_view& s) {
       return between(s.len, 10240, 32768) && s.letters > s.len / 2 &&
              s.has_all({1540, 105, 1473, 579}) && s.each_between({1141, 1247}, 1, 3) &&
              between(s.count(1674), 1, 5) && between(s.count(637), 11, 19) &&
              s.chain(50, 0, {1141, 234, 635}) &&
              (s.count(1229) == 1 || between(count_open_words(s), 1, 2)) && has_array_of_codes(s);
     }},
    // A long string of letters, a substitution in it, and eval in a branch.
    {20483, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 102400) && percent(s.letters, s.len) > 80 &&
             s.hist(' ') < s.len / 100 && s.hist("\r\n") <= 49 &&
             percent(s.punctuation, s.len) <= 12 && s.count(276) <= 19 &&
             between(s.count(672), 1, 4) &&
             (between(s.count(1193), 1, 2) || between(s.count(283), 1, 2)))) {
         return false;
       }
       const position substitution = find_late_substitution(s);
       // The number of uses of 1525 selects the route to eval: 2 to 6 lead through a pair of them,
       // none or one lead through a branch behind the substitution. Seven or more match neither.
       return substitution &&
              ((between(s.count(1525), 2, 6) &&
                s.word(672, s.next(384, s.chain(100, 0, {1525, 1525}))) > s.len / 3) ||
               (s.count(1525) <= 1 && s.next(672, s.next(1161, substitution)) > s.len / 3)) &&
              s.next(1161, s.len / 8) - text_find_byte(s.text.first(4096), '=') > s.len / 3;
     }},
    // A decoder in the middle of a text of digits.
    {20486, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 131072, 524288) && s.feature(FEAT_LARGE_SCRIPT) &&
             percent(s.digits, s.len) > 80)) {
         return false;
       }
       const position first = s.first(637);
       const position second = s.next(1651, first + 1);
       // Both functions must stand near the middle, between 41 and 59 percent, with 5000 to 20000
       // characters between them in a text of 200000. The decoding sequence is then looked for
       // from 1024 before the second and must begin ahead of it.
       return between(percent(first, s.len), 41, 59) && between(percent(second, s.len), 41, 59) &&
              between(second - first, s.len / 40, s.len / 10) && s.count(1651) <= 2 &&
              second > 10240 && s.chain(100, second - 1024, {1013, 763, 664, 606}) < second;
     }},
    // A hidden iframe that is added when the mouse moves.
    {20487, 27,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 524288)) return false;
       const position opening = s.first(1084);
       const position end = s.next(234, opening);
       // The end of the function serves as a fence: frame, append and listener are each searched
       // from the step before, and the final comparisons reject hits that lie behind the return.
       if (!between(end - opening, 1024, 2048)) return false;
       const position frame = s.chain(100, opening, {54, 202, 1592, 776});
       const position append = s.chain(1024, frame, {1313, 1327, 1480, 258, 156, 1057, 1215});
       const position listener = s.chain(200, append, {17, 817, 202, 202, 635});
       return append < end && s.chain(25, listener, {637, 202}) < end;
     }},
    {20489, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 131072) && s.count(909) <= 9)) return false;
       const position stream = s.chain(40, 0, {909, 717});
       if (!stream) return false;
       const position save = s.chain(150, 0, {1229, 45, 1469});
       const position loop = s.first(185);
       // Stream, save and loop must come in this order. The requests and objects are counted only
       // between the stream and the loop, so those elsewhere in the script do not count.
       return save > stream && loop > save && between(s.count(909, stream, loop), 1, 9) &&
              between(s.count(238, stream, loop), 1, 2) && s.chain(40, stream, {909, 502}) < loop &&
              s.chain(50, stream, {909, 926, 1012}) < loop &&
              has_apostrophes_at_line_starts(s.text);
     }},
    {20494, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && s.has(637, 0, 100) && s.count(606) == 1 &&
             s.count(764) == 1 && between(s.count(704), 1, 2) && between(s.count(672), 4, 5) &&
             strictly_between(s.count(1540), 30, s.len / 100) && s.chain(80, 0, {704, 45, 156}) &&
             s.chain(80, 0, {664, 672}) && between(s.count(s.has(288) ? 288 : 726), 1, 2))) {
         return false;
       }
       const i64 functions = s.count(1651);
       const i64 returns = s.count(234);
       // Functions and returns must both come to one per 30 to 80 characters and differ by 29 at
       // most. In 40000 characters that is 500 to 1333 of each. Declarations may be fewer, down to
       // a tenth of the functions, but not absent.
       return between(functions, s.len / 80, s.len / 30) &&
              between(returns, s.len / 80, s.len / 30) && is_near(returns, functions, 29) &&
              between(functions, s.count(276), 10 * s.count(276));
     }},
    {20381, 38,
     [](const rule_view& s) {
       // Taking the absolute value makes the order of the two sequences irrelevant. Only their
       // distance counts, from 51 to 149. No length is tested, so texts of any size get this far.
       return s.has(1307) && s.count(170) == s.count(1307) &&
              between(abs(s.chain(80, 0, {1307, 1016, 1530}) - s.chain(80, 0, {170, 1016, 1530})),
                      51, 149);
     }},
    {20496, 27,
     [](const rule_view& s) {
       return between(s.len, 20480, 32768) && s.hist(',') > s.len / 100 &&
              between(percent(s.letters, s.len), 76, 84) && percent(s.digits, s.len) <= 9 &&
              s.has_all({1469, 1229}) && s.count(926) <= 2 && s.count(1069) <= 2 &&
              s.each_between({939, 283}, 1, 4) && between(s.count(763), 3, 5) &&
              strictly_between(s.count(616), s.count(763), 3 * s.count(763)) &&
              s.count(276) > s.len / 1000 && s.chain(15, 0, {926, 1069}) &&
              s.chain(35, 0, {616, 92, 1651}) &&
              between(s.count(1651), s.count(234), 3 * s.count(234)) &&
              has_long_blank_free_declaration(s);
     }},
};

}  // namespace

status ruleset_js_file4(scan_state& state, detection_list& list) {
  // The rules hold no state of their own. State and list are passed on with the table, and the
  // status of the run is handed back unchanged.
  return ruleset_run_blocks(BLOCKS, state, list);
}
