// The fifth rule file for JavaScript. Most of its blocks profile one family of generated scripts by
// its length, its keyword counts, the distances between keywords and the make-up of its bytes.

#include "rules/content_type/encoded_link.h"
#include "rules/content_type/js_file5_walks.h"
#include "rules/content_type/js_files.h"
#include "rules/keyword_walks.h"
#include "rules/runner.h"
#include "text/scanners.h"

namespace {

// ---- Words that many blocks use

// The chain that follows the first one of the same keywords.
position second_chain(const rule_view& s, i64 window, keyword_list ids) {
  // The result of the first chain is the start of the second search. The window holds inside a
  // chain and doesn't limit how far the second lies from the first: a block below uses a window of
  // 50 and still asks for 2048 bytes or more between two chains.
  return s.chain(window, s.chain(window, 0, ids), ids);
}

// A loop that rotates an array: while, then push and shift.
bool has_array_rotation(const rule_view& s) {
  // A chain gives the position of its last keyword, so `shift` is where 1473 stands. The test
  // against 50 comes first because the look back starts at shift - 50; a rotation at the very
  // start of the text is not accepted.
  const position shift = s.chain(50, 0, {660, 1473});
  return shift > 50 && s.has(1523, shift - 50, shift);
}

// Two to four variables for each function, and one or two '=' for each variable.
bool has_few_variables_per_function(const rule_view& s) {
  // With 30 functions the text needs 60 to 120 variables, and with 80 variables it needs 80 to 160
  // '='. The callers have tested that there are 20 functions or more, so the bounds don't shrink
  // to zero here. Bytes are counted, not operators, so a "==" counts twice.
  const i64 functions = s.count(637);
  const i64 vars = s.count(276);
  return between(vars, 2 * functions, 4 * functions) && between(s.hist('='), vars, 2 * vars);
}

// One or two returns, and as many braces, for each function.
bool has_short_functions(const rule_view& s) {
  // With 30 functions this asks for 30 to 60 returns and 30 to 60 '{'. Blocks of loops and
  // conditions use up braces as well, so code with much branching goes over the upper bound even
  // if its functions are short.
  const i64 functions = s.count(637);
  return between(s.count(234), functions, 2 * functions) &&
         between(s.hist('{'), functions, 2 * functions);
}

// ---- Alternative shapes of one family

bool has_evaluating_decoder(const rule_view& s) {
  // The upper bound for '(' grows with the number of evals: with 100 commas and two evals, 100 to
  // 300 parentheses pass, and with five evals up to 600. The range for `evals` is tested first, so
  // the factor lies between 2 and 6.
  const i64 evals = s.count(672);
  return between(evals, 1, 5) && between(s.hist('('), s.hist(','), (evals + 1) * s.hist(',')) &&
         s.each_between({283, 1540}, 1, 3) && between(percent(s.digits, s.len), 31, 59) &&
         s.chain(200, 0, {1094, 379, 283, 763});
}

bool has_unescaping_decoder(const rule_view& s) {
  // The decoder is measured from the first split to the next return after it. That stretch must be
  // 50 to 200 bytes long, and keywords 763 and 1013 must each stand in it exactly once, so a
  // second decode before the return rules the text out.
  const position split = s.first(283);
  const position end = s.next(234, split);
  return between(s.count(572), 10, 20) && s.chain(50, 0, {1592, 1016}) &&
         between(end - split, 50, 200) && s.each_once({763, 1013}, split, end) &&
         between(percent(s.digits, s.len), 31, 49);
}

bool has_byte_mix_of_packed_miner(const rule_view& s) {
  // Text with at least as many digits as punctuation is decided here for good: the branches below
  // see only text in which punctuation outnumbers the digits. A quarter to half of such a text
  // must be commas, as in a long list of numbers.
  if (s.digits >= s.punctuation) {
    return s.digits <= 2 * s.punctuation && between(s.feature(FEAT_DIGIT_PERCENT), 40, 65) &&
           between(s.hist(','), s.len / 4, s.len / 2) && s.most_frequent() == ',';
  }
  // In this range of punctuation the '|' count alone decides. A text of 300000 bytes needs 10000
  // to 20000 of them, about one for every 15 to 30 bytes, which fits a list of short words with
  // separators.
  if (between(s.feature(FEAT_PUNCTUATION_PERCENT), 40, 50)) {
    return between(s.hist('|'), s.len / 30, s.len / 15);
  }
  if (!between(s.feature(FEAT_PUNCTUATION_PERCENT), 20, 30)) return false;
  // An arrow function has a '>' without a '<', so code that is rich in them has more '>' than '<'.
  // With 1000 '<' the count of '>' must be 2000 to 4000. Failing this test is not final, because
  // the layout below may still match.
  if (s.feature(FEAT_DIGIT_PERCENT) <= 9 &&
      between(s.hist('>'), 2 * s.hist('<'), 4 * s.hist('<'))) {
    return true;
  }
  // The three searches follow each other: 375 is looked for after the first 1592 that comes after
  // the first 175. The caller has tested that 175 is in the text, so there is a start to measure
  // the 7000 to 10000 bytes from.
  const position start = s.first(175);
  const position listener = s.next(375, s.next(1592, start));
  return s.feature(FEAT_DIGIT_PERCENT) <= 4 && s.hist('>') <= 29 && s.hist('<') <= 29 &&
         between(listener - start, 7000, 10000);
}

// The caller tries two sets of distances. `eval_window` and `open_window` are the windows of the
// first and last chain, and `reach` is how far back from the end 659 is looked for. `end > reach`
// must stay before that look back, since its start is end - reach.
bool opens_after_two_evals(const rule_view& s, i64 eval_window, i64 open_window, i64 reach) {
  // The first eval chain is the starting point of the second, and that one the starting point of
  // the open chain below, so the three must follow each other in the text.
  const position second = s.chain(50, s.chain(eval_window, 0, {672, 637}), {672, 234, 637});
  const position end = s.chain(open_window, second, {357, 234});
  return end > reach && s.has(659, end - reach, end) && s.has(637, end, end + 50) &&
         between(percent(s.punctuation, s.len), 20, 35);
}

// The shape for text with a single eval. The hundred bytes before `var` are searched for 659, so
// var > 100 is tested first. 357 may come twice and 659 three times, but the punctuation must stay
// between 20 and 40 percent.
bool opens_after_one_eval(const rule_view& s) {
  const position var = s.chain(50, 0, {357, 276});
  return s.chain(50, 0, {672, 637}) && between(s.count(357), 1, 2) && between(s.count(659), 1, 3) &&
         s.next(637, var) && var > 100 && s.has(659, var - 100, var) &&
         between(percent(s.punctuation, s.len), 20, 40);
}

// The return has to stand between the variable and the next function after it, which puts it in
// the same function as the open. The two blocks that call this differ in how many functions and
// variables they allow, not in this shape.
bool returns_after_open(const rule_view& s) {
  const position var = s.chain(100, 0, {659, 357, 276});
  return s.chain(50, 0, {672, 637}) && between(s.count(659), 1, 3) &&
         between(percent(s.punctuation, s.len), 20, 40) && var > 100 &&
         s.has(234, var, s.next(637, var));
}

// Whether code that runs an .exe follows the encoded executable that begins at `image`.
bool runs_embedded_executable(const rule_view& s, position image) {
  // The next return after the image ends the encoded data. The data must take more than 90 percent
  // of the text, so the counts that follow look at a short tail: two to six functions, one to
  // three of keyword 171, and both 1509 and 1004.
  const position end = s.next(234, image);
  return percent(end - image, s.len) > 90 && between(s.count(637, end, TO_END), 2, 6) &&
         s.has_all({1509, 1004}, end) && between(s.count(171, end, TO_END), 1, 3);
}

// An entry has one of two forms. Most give a rule number, a second number and a test that answers
// yes or no. Where one set of tests can end in several rules, the entry is a single function that
// returns the verdict itself, or NO_MATCH.
constexpr rule_block EARLY_BLOCKS[] = {
    // A large script that ends in reflective calls, and may carry an executable in base64.
    {[](const rule_view& s) -> verdict {
      // These counts and shares come first because the searches below walk through a text of more
      // than 64 KiB. The single word search stands last in the condition, so it runs only when the
      // cheaper tests have passed.
      if (!(s.len > 65536 && s.has_all({1354, 1071}) && between(s.count(879), 51, 199) &&
            percent(s.letters, s.len) > 70 && percent(s.digits, s.len) <= 9 &&
            s.word(626, 0, WORD_START))) {
        return NO_MATCH;
      }
      // The chain starts 100 bytes before the anchor because three of its keywords come before
      // 1354 and two after it. Its end may lie at most 99 bytes past the anchor, so the chain is
      // tied to this occurrence and not to a later one.
      const position anchor = s.word(1354, 0, WORD_START);
      const position call = s.chain(150, anchor - 100, {82, 376, 879, 1354, 635, 82});
      if (!(anchor > 65536 && call - anchor <= 99)) return NO_MATCH;

      const position image = s.first(978);
      // The image must start beyond 64 KiB and have more than 64 KiB behind it, so this verdict
      // needs a text of more than 131072 bytes. `string_runs_on` is asked last, when those bytes
      // are known to be there.
      if (s.size > 100000 && image > 65536 && image + 65536 < s.len && string_runs_on(s, image)) {
        return {20498, 46};
      }
      // Text with keyword 1090 is settled inside this branch, by rule 20581 or by no match. The
      // tests below are for text without it, so a download that stands too early doesn't get a
      // second chance there.
      if (s.has(1090)) {
        const position download = s.chain(100, 0, {1090, 601, 1090, 1610});
        return download > 65536 && percent(download, s.len) > 90 ? verdict{20581, 46} : NO_MATCH;
      }
      if (s.len > 150000) return NO_MATCH;
      // The shorter chain is tried first, and a text in which it ends beyond 90 percent gets
      // 20581. The longer one starts with the same four keywords and adds two, so swapping the two
      // steps would give 20500 to texts that now get 20581.
      if (percent(second_chain(s, 150, {879, 1071, 1623, 82}), s.len) > 90) return {20581, 46};
      const position end = second_chain(s, 150, {879, 1071, 1623, 82, 51, 191});
      return percent(end, s.len) >= 91 ? verdict{20500, 46} : NO_MATCH;
    }},
    // Downloads and saves an .exe, and sleeps in a loop at the very end.
    {20502, 27,
     [](const rule_view& s) {
       // Counts are read before positions are searched. The ranges with a lower bound of 1 also
       // prove that keywords 1258 and 1229 are present, while 926 may be missing here and is asked
       // for by the chain at the end.
       if (!(between(s.len, 10240, 32768) && s.has_all({909, 171}) && s.count(926) <= 4 &&
             between(s.count(1258), 1, 3) && between(s.count(1229), 1, 4))) {
         return false;
       }
       // The save must come 200 to 600 bytes after the first 1550, and 280 within the next 500
       // bytes. This ties the download and the file writing together before the loop at the end is
       // looked at.
       const position save = s.first(186);
       if (!(between(save - s.first(1550), 200, 600) && s.has(280, save, save + 500))) return false;
       // The loop must begin in the last tenth of the text, with 926 and 1069 close behind it. In
       // a text of 20000 bytes that is beyond byte 18000. More returns than functions are asked
       // for as well.
       const position loop = s.word(1523, 0, WORD_START);
       return percent(loop, s.len) > 90 && s.chain(15, loop, {926, 1069}) &&
              s.count(637) < s.count(234);
     }},
    {20503, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && between(s.count(283), 3, 5))) return false;
       const position split = s.first(283);
       // The search goes on one byte past the first split; from `split` itself it would find the
       // same one again and the distance would be zero.
       const position next_split = s.next(283, split + 1);
       const position first = s.chain(50, 0, {90, 1193, 1184});
       const position second = s.chain(50, first, {90, 1193, 1184});
       // The ranges come first for a reason: once `split` is known to lie at least a fifth into a
       // text of 32768 bytes or more, the index split - 2 is inside the text. In a text of 40000
       // bytes both distances must be 8000 to 10000, and the bytes two places before the two
       // splits must be equal.
       return between(next_split - split, s.len / 5, s.len / 4) &&
              between(split, s.len / 5, s.len / 4) && s.text[split - 2] == s.text[next_split - 2] &&
              s.has(672, first, first + 200) && s.has(672, second, second + 200) &&
              between(second - first, 2048, 8192) &&
              percent(s.chain(200, second, {763, 1508, 1007}), s.len) > 80 &&
              percent(s.digits, s.len) < 15;
     }},
    {20506, 27,
     [](const rule_view& s) {
       // With 3000 blanks in a text of 25000 bytes there must be 6000 to 9000 letters. Few letters
       // for so many blanks is what sets this text apart from ordinary code with spaces.
       if (!(s.len > 20000 && s.hist(' ') > s.len / 10 &&
             between(s.letters, 2 * s.hist(' '), 3 * s.hist(' ')))) {
         return false;
       }
       const i64 replaces = s.count(939);
       // The bound grows slowly: a text of 25000 bytes may have one replace and one of 45000 at
       // most three. Equal lower and upper bounds below ask for exactly as many of 1193, 1013 and
       // 103 as there are replaces.
       if (!(replaces > 0 && replaces < s.len / 10000 &&
             s.each_between({1193, 1013, 103}, replaces, replaces))) {
         return false;
       }
       const position pattern = s.chain(20, 0, {939, 1193});
       // The lower bound of 16384 for `pattern` comes first and leaves room for the look back of
       // 500 bytes. The counts around it are exact, so one more loop or call near the pattern
       // makes the test fail.
       return between(pattern, 16384, 32768) && s.count(1013, pattern - 500, pattern) == 1 &&
              s.count(1007, pattern - 500, pattern) == 2 &&
              s.count(1126, pattern - 500, pattern) == 1 &&
              s.count(103, pattern, pattern + 200) == 1;
     }},
    // Splits and joins a string late in the text, evaluates it and sleeps.
    {20509, 27,
     [](const rule_view& s) {
       // There must be as many joins as splits. Since the count of splits lies between 1 and 3,
       // this also proves that there is a join to find.
       if (!(between(s.len, 2048, 8192) && between(s.count(283), 1, 3) &&
             s.count(846) == s.count(283) && between(s.count(672), 1, 3))) {
         return false;
       }
       const position split = s.first(283);
       // The counts are taken from `split` to the end, so an eval earlier in the text is allowed
       // as long as the total stays within three. Few digits are accepted: fewer than 80 in a text
       // of 4000 bytes.
       return percent(split, s.len) > 60 && between(s.count(926, split, TO_END), 1, 3) &&
              s.count(672, split, TO_END) == 1 && s.chain(30, split, {283, 846}) &&
              s.chain(50, split, {283, 1193, 846}) && s.chain(15, split, {926, 1069}) &&
              s.digits < s.len / 50;
     }},
    {20510, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 262144) && between(s.count(754), 1, 3))) return false;
       // Each chain starts where the one before ended, so the keywords from `start` to `get` have
       // a fixed order. The search begins 1024 bytes before the anchor, and the return below asks
       // for an anchor beyond that many bytes.
       const position anchor = s.first(1113);
       const position start = s.chain(40, anchor - 1024, {92, 749, 1651});
       const position request = s.chain(80, start, {502, 375, 1675, 1651});
       const position response = s.chain(80, request, {1207, 1687, 1576});
       const position get = s.chain(60, response, {314, 357, 1070});
       // The two distances hold the sequence at both ends: its start lies 500 to 800 bytes before
       // the anchor and its last keyword 10 to 40 bytes before it. Without them the chains could
       // belong to other code nearby.
       return anchor > 1024 && s.has(1560, anchor - 10, anchor) &&
              between(anchor - start, 500, 800) && between(anchor - get, 10, 40) &&
              percent(s.digits, s.len) <= 9 && between(s.punctuation, 3 * s.digits, 10 * s.digits);
     }},
    {20511, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 60000, 524288) && s.has_all({1113, 754}))) return false;
       const position miner = s.chain(30, 0, {754, 1560, 1651});
       const position start = s.chain(20, miner, {1560, 92, 749});
       // A full 60000 bytes after the miner are examined, so the length that remains is tested
       // just before the call that scans them. The 40 to 70 occurrences of 1560 are counted to the
       // end of the text, not only in that stretch.
       return between(start - miner, 800, 2048) && between(s.count(1560, miner, start), 1, 2) &&
              between(s.count(1560, miner, TO_END), 40, 70) && s.len - miner > 60000 &&
              has_few_digits_among_punctuation(s.text.sub(miner, 60000));
     }},
    // Hundreds of variables that hold hexadecimal strings.
    {20516, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 2097152) && between(s.count(90), 20, 40))) return false;
       const i64 vars = s.count(276);
       const i64 returns = s.count(234);
       // The number of variables is held against the size of the file: 800 variables fit a file of
       // about 640000 to 1600000 bytes, which is one for every 800 to 2000 bytes. The scan for a
       // long run of hexadecimal digits reads the text byte by byte and so stands last.
       return between(vars, 700, 1000) && between(returns, 1, 10) && 10 * returns < s.count(637) &&
              s.letters < s.digits && between(s.punctuation, 4096, 10240) && s.hist('\r') <= 1 &&
              s.hist('\'') <= 9 && between(vars, s.size / 2000, s.size / 800) &&
              between(s.hist('='), vars, 2 * vars) && between(s.hist('"'), vars, 2 * vars) &&
              s.punctuation < s.size / 100 && has_long_hex_run(s.text);
     }},
    {20519, 27, is_script_with_encoded_link},
    {20527, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.count(861) == 1 && between(s.count(1256), 1, 3))) {
         return false;
       }
       const i64 functions = s.count(637);
       // The inner chain gives the starting point of the outer one, so a second 1256 is needed
       // after the first pair. `file` must be over 99 because the 100 bytes before it are
       // compared, and it must lie in the first quarter of the text.
       const position file = s.chain(20, s.chain(20, 0, {1256, 1272}), {1256, 712, 1657});
       return between(functions, 2, 3) && between(s.count(276), 3 * functions, 5 * functions) &&
              file > 99 && file <= s.len / 4 && s.holds(s.text.slice(file - 100, file), set2(321));
     }},
    {20528, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 4096) && between(s.count(1256), 4, 6))) return false;
       const i64 functions = s.count(637);
       // The other counts are tied to the number of functions: with six functions, 238 and 1161
       // must each come 6 to 18 times. The last test asks for a pair of 238 and 472 that ends
       // within 199 bytes of the end of the text.
       return s.first(1256) <= 99 && s.count(712) == 1 && s.count(1195) == 1 &&
              between(functions, 5, 10) && s.each_between({238, 1161}, functions, 3 * functions) &&
              s.len - s.chain(20, 5, {238, 472}) <= 199;
     }},
    // A miner whose file begins with mostly control bytes.
    {20529, 27,
     [](const rule_view& s) {
       if (!between(s.len, 102400, 262144)) return false;
       const position var = s.first(276);
       // The first variable comes after more than 4096 bytes, and the three chains must end before
       // it. So the calls that this block looks for stand ahead of the first declaration.
       return var > 4096 && s.each_between({1560, 724}, 4, 10) && percent(s.digits, s.len) <= 4 &&
              percent(s.letters, s.len) > 70 && s.chain(80, 0, {724, 724, 1449}) < var &&
              s.chain(10, 0, {1560, 749}) < var && s.chain(10, 0, {1560, 238}) < var &&
              s.raw.len > 8192 &&
              between(percent(count_control_bytes(s.raw.first(8192)), 8192), 61, 69);
     }},
    {20530, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 200, 131072) && s.count(763) <= 3)) return false;
       const position write = s.chain(40, 0, {763, 522});
       // The fingerprint covers exactly the 200 bytes before `write`, which is why write > 200 is
       // asked for first. Changing the length of the slice would change what is compared under
       // number 20530.
       return write > 200 && s.has_all({672, 616}, write - 50, write) &&
              s.has_fingerprint(20530, s.text.slice(write - 200, write));
     }},
    // Evaluates a long list of character codes, a known stretch of which is compared.
    {20532, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 65536) && s.count(672) <= 2 && s.count(763) <= 2)) return false;
       const position codes = s.chain(15, 0, {672, 763});
       // A sample of 100 bytes, taken 1024 bytes after the start of the codes, must be digits and
       // commas but for nine bytes at most. The first comparison guarantees that the sample and
       // the search below it lie within the text.
       if (!(codes + 3000 < s.len &&
             text_count_bytes(s.text.sub(codes + 1024, 100), "0123456789,") > 90)) {
         return false;
       }
       // The search runs in a slice and answers with an offset in that slice, so the start of the
       // slice is added back. With codes at 100 the slice covers bytes 2148 to 3099, and a hit at
       // offset 40 gives mark 2188.
       const position mark =
           codes + 2048 + s.find(s.text.slice(codes + 2048, codes + 3000), set2(60));
       // The fingerprint starts at the mark and not at a fixed distance from the start, so the
       // list may be shifted a little. It needs 256 bytes, which the comparison before it makes
       // sure of.
       return mark + 256 < s.len && s.has_fingerprint(20532, s.text.sub(mark, 256));
     }},
    // Redirects visitors whose referrer is a search engine.
    {20536, 27,
     [](const rule_view& s) {
       if (s.len <= 200) return false;
       const position test = s.chain(30, 0, {1238, 762, 268});
       const position location = s.next(1255, test);
       // The stretch between the referrer test and the location is 80 to 150 bytes long. It must
       // hold three to five of 268 and exactly one each of the three other keywords, so a longer
       // list of conditions does not match.
       return between(location - test, 80, 150) && s.each_once({1645, 964, 517}, test, location) &&
              between(s.count(268, test, location), 3, 5);
     }},
    {20566, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.first(1651) <= 99)) return false;
       // This block takes 1651 as its function count, where most others take 637. The other bounds
       // follow from it: 40 functions ask for 40 to 80 of 664, 80 to 160 of 943, 20 to 80 of 268
       // and 20 to 40 of 234.
       const i64 functions = s.count(1651);
       return between(functions, 30, 60) && between(s.count(664), functions, 2 * functions) &&
              between(s.count(943), 2 * functions, 4 * functions) &&
              between(s.count(268), functions / 2, 2 * functions) &&
              between(s.count(234), functions / 2, functions) && between(s.count(909), 1, 2) &&
              s.each_between({283, 606}, 1, 3) && s.count(276) > s.len / 100 && s.has(616) &&
              s.count(590) == s.count(616) && s.chain(50, 0, {763, 590, 590}) &&
              between(s.letters, s.len / 3, s.len / 2) && percent(s.punctuation, s.len) > 20 &&
              percent(s.digits, s.len) > 15;
     }},
    // Spells ActiveXObject backwards.
    {20570, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 32768) && between(s.count(697), 1, 5) &&
             between(s.count(1658), 1, 3) && between(s.count(65), 1, 4) &&
             s.count(1529) == s.count(65) && s.chain(50, 0, {1523, 1013, 697}))) {
         return false;
       }
       // The reversed name must stand in the second half of the text with more than 200 bytes
       // behind it, because 200 bytes from there are handed to the pattern search. The counts
       // above ask for as many of 1529 as of 65.
       const position reversed = s.chain(20, 0, {65, 1529});
       return reversed > s.len / 2 && s.len - reversed > 200 &&
              s.holds(s.text.sub(reversed, 200), set2(24, 10));
     }},
    {20571, 27,
     [](const rule_view& s) {
       // An escape of the form %uXXXX has one 'u' for each '%'. With 500 '%' the text must have
       // 500 to 1000 'u', which leaves room for the letter in ordinary code but rules out text
       // with plain %XX escapes.
       if (!(between(s.hist('u'), s.hist('%'), 2 * s.hist('%')) && s.has_all({697, 118}) &&
             between(s.count(1523), 1, 5) && s.chain(50, 0, {1523, 1013, 697}) &&
             between(s.len, 3000, 10000) && between(s.count(572), 10, 20) &&
             between(s.count(606), 2, 6) && between(s.count(637), 1, 5))) {
         return false;
       }
       const position unescape = s.chain(100, 0, {637, 572});
       const position end = s.next(234, unescape);
       // The function that unescapes is measured from that call to the next return. It must be 500
       // to 1000 bytes long and contain 697, which is longer than a bare decoder.
       return between(end - unescape, 500, 1000) && s.has(697, unescape, end);
     }},
    {20573, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 20480, 65536) && between(s.count(276), 5, 20) &&
             s.each_between({1238, 45}, 1, 3) && between(s.count(637), 1, 4) &&
             s.count(234) >= s.count(637))) {
         return false;
       }
       const position document = s.first(1238);
       // The first use of the document must lie in the last 100 bytes. The look back of 300 bytes
       // from there may show at most four variables, and the chain that starts there must run
       // through 45 and 276 to 1238.
       return document > s.len - 100 && s.count(276, document - 300, TO_END) <= 4 &&
              between(percent(s.digits, s.len), 10, 20) && s.hist(' ') <= 199 &&
              s.each_between({846, 939}, 1, 2) && s.chain(200, document - 300, {45, 276, 1238});
     }},
    // A miner with _0x names, whose first variable takes up over half of the text.
    {20575, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 524288) && s.has(1560) && between(s.count(1461), 1000, 2000) &&
             percent(s.letters, s.len) > 70 && percent(s.digits, s.len) <= 19 &&
             s.hist(' ') <= 999 && between(s.count(276), 100, 200) &&
             between(s.count(1364), 4, 12))) {
         return false;
       }
       const position table = s.first(276);
       // Starting one byte further finds the second variable. The distance between the two is the
       // length of the first declaration, which serves as the table of strings; everything asked
       // for from `code` on belongs to the code after it.
       const position code = s.next(276, table + 1);
       // The table must hold at most nine _0x names and no function, though the text as a whole
       // has at least a thousand of the names and a hundred functions. So nearly all of them must
       // stand in the other half.
       return code - table > s.len / 2 && s.count(1461, table, code) <= 9 &&
              between(s.count(637), 100, 200) && s.count(637, table, code) == 0 &&
              s.has_all({660, 1473, 1706}, code) && between(s.count(1001, code, TO_END), 1, 5) &&
              s.chain(200, code, {763, 268, 1672, 901});
     }},
    // The same layout, written in hexadecimal escapes.
    {20576, 27,
     [](const rule_view& s) {
       // The histogram is counted before escapes are decoded and s.len after it, or '\\' and 'x'
       // could not both come to over 80 percent. An escape of the form \xNN takes four bytes for
       // one: a file of 480000 bytes gives a text of 120000, with up to 120000 of each byte.
       if (!(between(s.len, 102400, 262144) && between(s.len, s.size / 4, s.size / 2) &&
             between(s.count(1461), 500, 2000) && s.letters < s.digits && s.hist(' ') <= 999 &&
             percent(s.hist('x'), s.len) > 80 && percent(s.hist('\\'), s.len) > 80 &&
             between(s.count(276), 50, 100) && between(s.count(1364), 2, 6))) {
         return false;
       }
       const position table = s.first(276);
       const position code = s.next(276, table + 1);
       // Other than in the block before, the text must have no function keyword at all, so the
       // tests of the code rest on the rotation keywords and the chain.
       return code - table > s.len / 2 && s.count(1461, table, code) <= 9 && s.count(637) == 0 &&
              s.has_all({660, 1473, 1706}, code) && between(s.count(1001, code, TO_END), 1, 5) &&
              s.chain(200, code, {763, 268, 1672, 901});
     }},
    {20577, 27,
     [](const rule_view& s) {
       return between(s.len, 4096, 65536) && s.has_all({316, 180, 1154, 17}) &&
              s.count(1238) <= 9 && between(s.digits, s.letters / 2, 3 * s.letters) &&
              s.punctuation > s.len / 10 && s.chain(200, 0, {316, 180, 1154}) &&
              s.hist(' ') < s.len / 100 && (has_evaluating_decoder(s) || has_unescaping_decoder(s));
     }},
    // Reads the fields of a form and sends something, under _0x names.
    {20578, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 1048576) && between(s.count(1461), 100, 200))) return false;
       const position start = s.chain(200, 0, {1461, 84, 305});
       const position var = s.next(276, start);
       const position timer = s.next(17, start);
       // The stretch from start to timer is 1500 to 3000 bytes long, and the first variable must
       // fall in its first half. In a stretch of 2000 bytes that is less than 1000 bytes from the
       // start, and the three kinds of form keywords are counted before that variable.
       return var < timer && between(timer - start, 1500, 3000) &&
              var - start < (timer - start) / 2 && between(s.count(1410, start, var), 1, 3) &&
              between(s.count(1544, start, var), 1, 5) &&
              between(s.count(1581, start, var), 1, 3) &&
              between(s.count(1461, start, timer), 100, 200) &&
              between(s.count(238, start, timer), 1, 5) &&
              between(s.count(637, start, timer), 2, 5) &&
              between(s.count(1193, start, timer), 2, 4) && s.count(375, start, timer) == 1;
     }},
    {20587, 51,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 1048576)) return false;
       const position start = s.first(897);
       const position atob = s.next(338, start);
       // start + 65536 < s.len comes before the counts so that they cover a full 64 KiB. Two to
       // five variables in so long a stretch mean that it is mostly data.
       return between(atob - start, 200, 400) && start + 65536 < s.len &&
              between(s.count(276, start, start + 65536), 2, 5) &&
              between(s.count(1651, start, start + 65536), 1, 3) &&
              s.each_once({846, 283, 1508}, start, atob) && s.feature(FEAT_LETTER_PERCENT) > 65 &&
              s.holds(s.text.sub(atob, 32), set2(8));
     }},
    // A PowerShell command that is nearly all one string.
    {20596, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 10000) && between(s.count(1621), 1, 3))) return false;
       const position shell = s.first(1621);
       // The chain starts one byte past the first 1621 and begins with 1621 again, so it needs a
       // second one. It may end at most 299 bytes after the first and within the first tenth of
       // the text, which leaves the remaining nine tenths for the string.
       const position value = s.chain(50, shell + 1, {1621, 5, 616});
       return value - shell <= 299 && value < s.len / 10 &&
              s.feature(FEAT_PUNCTUATION_PERCENT) <= 2 && s.feature(FEAT_LETTER_PERCENT) > 90 &&
              has_long_joined_string(s.text, value);
     }},
    // Gets a file over HTTP, saves it as an .exe and runs it.
    {20599, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.count(586) == 1)) return false;
       const position start = s.first(926);
       const position end = s.first(1141);
       const i64 objects = s.count(1393, start, end);
       // The upper and lower bounds for 926 depend on the objects that are created in the same
       // stretch: with three objects, three to five are accepted. The chains must all end before
       // the catch, so a match further on does not count.
       return between(end - start, s.len / 4, s.len / 2) && between(objects, 2, 4) &&
              between(s.count(926, start, end), objects, objects + 2) && s.has(717, start, end) &&
              s.count(763, start, end) == 1 && s.chain(30, start, {586, 171}) < end &&
              s.chain(30, start, {1469, 171}) < end && s.chain(30, start, {357, 1070, 1449}) < end;
     }},
    {20600, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 32768) && s.has(672) && s.each_between({616, 1523}, 1, 2))) {
         return false;
       }
       const i64 functions = s.count(637);
       const i64 vars = s.count(276);
       const position char_at = s.first(1508);
       // In a text of 20000 bytes this asks for 200 to 500 variables, and with 300 of them for 300
       // to 600 '=' and 600 to 1200 blanks. So nearly all blanks belong to declarations and little
       // is left for layout.
       return between(functions, 100, 200) && between(s.count(234), functions, functions + 30) &&
              between(vars, s.len / 100, s.len / 40) && between(s.hist('='), vars, 2 * vars) &&
              between(s.hist(' '), 2 * vars, 4 * vars) &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 16, 29) &&
              between(s.feature(FEAT_LETTER_PERCENT), 36, 59) && char_at > 50 &&
              s.has_all({637, 234}, char_at - 50, char_at) && s.has(637, char_at, char_at + 20);
     }},
    {20602, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && s.has(462) && between(s.count(664), 1, 3))) {
         return false;
       }
       // The three positions are found one after another: anchor, then the next 1033, then the
       // next 664. The patterns are compared in the stretch between the last two, so its length is
       // limited to 1024 bytes before they are looked for.
       const position anchor = s.chain(300, 0, {664, 1033, 462});
       const position start = s.next(1033, anchor);
       const position end = s.next(664, start);
       return between(start - anchor, 2048, 4096) && s.hist("()") > s.len / 30 &&
              between(s.hist('\''), s.hist(':'), 2 * s.hist(':')) && s.digits < s.punctuation &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 31, 39) &&
              between(end - start, 100, 1024) &&
              s.holds_all(s.text.slice(start, end),
                          {set2(30), set2(163), set2(299), set2(377), set2(309)});
     }},
    {20605, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.has(909) && between(s.count(1461), 200, 500) &&
             s.each_between({268, 1001, 1444}, 1, 3) && between(s.count(763), 1, 4) &&
             between(s.count(276), 30, 50))) {
         return false;
       }
       const i64 functions = s.count(637);
       const position table = s.first(276);
       const position code = s.next(276, table + 1);
       // With 20 functions, 15 to 25 returns pass. 'x' must be the most frequent byte and two to
       // four times as frequent as '0', so prefixes of the form 0x can't account for it alone;
       // escapes of the form \xNN add 'x' without a '0'.
       return between(functions, 15, 30) && between(s.count(234), functions - 5, functions + 5) &&
              s.most_frequent() == 'x' && s.hist('x') > 2 * s.hist('0') &&
              s.hist('x') < 4 * s.hist('0') && s.feature(FEAT_LETTER_PERCENT) <= 39 &&
              between(code - table, s.len / 10, s.len / 5) && s.count(1461, table, code) <= 2;
     }},
    {20608, 27,
     [](const rule_view& s) {
       if (!between(s.len, 102400, 1048576)) return false;
       const position var = s.first(276);
       const position eval = s.next(672, var);
       // The first variable and the first eval after it enclose at least 102400 bytes with two to
       // eight variables. The three keywords that must come once each are counted in that stretch
       // only, so they may come again after the eval.
       if (!(var <= 49 && between(eval - var, 102400, 262144) &&
             s.each_once({1523, 1562, 1013}, var, eval) && between(s.count(276, var, eval), 2, 8) &&
             s.digits < s.punctuation)) {
         return false;
       }
       const i64 calls = s.hist('(');
       // Two mixes are accepted. In the first there are one to three '"' for each '(' and hardly
       // any digits. In the second the calls come to 40 to 60 percent of the commas: 5000
       // parentheses and 10000 commas give 50 percent and pass.
       return (between(s.hist('"'), calls, 3 * calls) && s.digits < s.punctuation / 8) ||
              (s.digits < s.punctuation / 2 && calls < s.hist(',') &&
               between(percent(calls, s.hist(',')), 40, 60));
     }},
    // Fills an array in many short calls, joins it and evaluates the result.
    {20609, 27,
     [](const rule_view& s) {
       if (!between(s.len, 10240, 102400)) return false;
       const position start = s.first(637);
       const position eval = s.next(672, start);
       // The join may stand up to 19 bytes before or after the eval, so the distance is taken
       // without its sign. `is_row_of_short_calls` gets the number of functions in the same
       // stretch, and it runs last because it reads all of it.
       return start <= 99 && eval - start > 10240 && s.has_all({276, 4}, 0, 100) &&
              abs(s.next(846, start) - eval) <= 19 && between(s.count(276, start, eval), 1, 20) &&
              is_row_of_short_calls(s.text.slice(start, eval), s.count(637, start, eval));
     }},
    {20610, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 102400)) return false;
       const position start = s.first(276);
       const position end = s.next(909, start);
       // Start and end enclose 16 to 32 KiB, and the six keywords at the end of the condition must
       // each come exactly once between them. A second copy of the same code in that stretch
       // therefore makes the block fail.
       if (!(between(end - start, 16384, 32768) && between(s.count(590, start, end), 2, 5) &&
             between(s.count(490, start, end), 2, 5) &&
             between(s.count(276, start, end), 80, 150) &&
             between(s.count(1141, start, end), 15, 35) &&
             s.each_once({406, 1469, 1533, 1069, 1072, 763}, start, end))) {
         return false;
       }
       const i64 objects = s.count(1393, start, end);
       const i64 returns = s.count(234, start, end);
       const position timer = s.next(17, start);
       const position send = s.next(1258, timer);
       // With 12 objects there must be 12 to 20 of 926. The fixed upper bound of 20 means that the
       // allowed surplus shrinks as the objects increase, down to none at 20.
       return between(objects, 10, 20) && between(s.count(926, start, end), objects, 20) &&
              returns > 10 && between(s.count(637, start, end), returns, 2 * returns) &&
              s.chain(300, start, {406, 132, 280}) < end &&
              s.chain(50, start, {1523, 1013}) < end && between(send - timer, 400, 800) &&
              timer > end / 4 && s.each_once({926, 1393}, timer - 100, timer) &&
              s.count(357, timer, send) == 1 && s.count(1309, timer, send) > 1 &&
              s.has(576, timer, send);
     }},
    {20613, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.count(375) == 1 && s.count(637) == 3 &&
             between(s.count(1415), 10, 20) && between(s.count(268), 3, 6))) {
         return false;
       }
       // The listener is searched from the start and must be within the last 100 bytes. The search
       // for the referrer starts 200 bytes before it, so the two belong to the same closing piece
       // of code.
       const position listener = s.chain(30, 0, {375, 1516});
       const position referrer = s.chain(60, listener - 200, {1415, 1238, 762});
       const position opening = s.chain(60, 0, {1000, 1415});
       // The loop chain starts where the opening ended, and the chain in the return starts at the
       // loop and must end before the referrer. This gives the order opening, loop, referrer,
       // listener.
       const position loop = s.chain(300, opening, {1000, 1415, 510, 616, 71, 1523});
       return listener > s.len - 100 && s.count(1415, listener, TO_END) == 1 &&
              s.chain(100, loop, {1000, 616, 268}) < referrer;
     }},
    {20619, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 524288) && s.has_all({1560, 514, 175}) &&
             s.hist("\r\n") <= 1023)) {
         return false;
       }
       const position start = s.first(175);
       // 20 to 40 occurrences of 175 in one KiB are one for every 25 to 50 bytes. The comparison
       // with s.len makes sure that the whole KiB exists, and the byte mix, which has four
       // alternatives, is asked last.
       return start + 1024 < s.len && between(s.count(175, start, start + 1024), 20, 40) &&
              s.chain(15, 0, {514, 124}) && has_byte_mix_of_packed_miner(s);
     }},
    // A miner with thousands of _0x names.
    {20620, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 1048576) && s.has_all({724, 1560, 857}))) return false;
       const i64 names = s.count(1461);
       // The names must fall in one of two ranges and also exceed a hundredth of the length. From
       // 1000000 bytes on that means more than 10000 names, so the range from 6000 to 10000 can
       // only match shorter texts.
       return between(s.hist('>'), 2 * s.hist('<'), 4 * s.hist('<')) &&
              between(s.hist('\''), s.len / 30, s.len / 10) && s.hist("\r\n") < s.len / 100 &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 31, 39) && names > s.len / 100 &&
              (between(names, 15000, 25000) || between(names, 6000, 10000));
     }},
    {20622, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10000, 20000) && s.count(763) == 1 && between(s.count(637), 2, 4) &&
             s.count(234) == s.count(637))) {
         return false;
       }
       const position var = s.first(276);
       const position decoder = s.chain(50, 0, {637, 234, 943});
       // The first variable starts within 50 bytes and runs over 80 percent of the text up to the
       // decoder. Most of the four to six variables after it can thus be told from the data, and
       // the digits must come to 61 to 79 percent of the text.
       return var <= 49 && percent(decoder - var, s.len) > 80 &&
              s.each_once({763, 664}, decoder, TO_END) &&
              between(s.count(276, decoder, TO_END), 4, 6) &&
              s.chain(100, decoder, {763, 664, 606, 234, 1523}) &&
              between(s.feature(FEAT_DIGIT_PERCENT), 61, 79);
     }},
    {20626, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.has(926) && between(s.count(909), 2, 6))) {
         return false;
       }
       const i64 functions = s.count(637);
       // With 40 functions, 35 to 45 returns and 30 to 40 variables pass. The punctuation is then
       // tied together in pairs: with 400 apostrophes, 200 to 400 '+' are accepted, and with 300
       // '=' there may be 300 to 900 ';'.
       return between(functions, 30, 50) && between(s.count(234), functions - 5, functions + 5) &&
              between(s.count(276), functions - 10, functions) && s.count(1523) == 1 &&
              s.first(1523) > s.len / 2 && between(s.hist('+'), s.len / 100, s.len / 40) &&
              between(s.hist('+'), s.hist('\'') / 2, s.hist('\'')) &&
              between(s.hist(':'), s.hist(',') / 2, s.hist(',')) &&
              between(s.hist(','), s.hist('['), 2 * s.hist('[')) &&
              between(s.hist(';'), s.hist('='), 3 * s.hist('=')) && s.digits < s.punctuation &&
              s.feature(FEAT_LETTER_PERCENT) > 70;
     }},
    {20627, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 16384)) return false;
       const position var = s.first(276);
       const position eval = s.next(672, var);
       // Backslashes and 'x' must each exceed a tenth of the stretch from the first variable to
       // the eval. For 3000 bytes that is more than 300 of each, which fits a string written in
       // \xNN escapes.
       return var <= 49 && s.hist('\\') > (eval - var) / 10 && s.hist('x') > (eval - var) / 10 &&
              between(s.count(276, var, eval), 1, 5) && between(eval - var, 2000, 5000) &&
              s.each_once({763, 1007}, var, eval) && between(s.count(590, var, eval), 1, 3) &&
              s.punctuation > s.letters / 3 && between(s.feature(FEAT_LETTER_PERCENT), 41, 59);
     }},
    {20628, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 16384)) return false;
       const position start = s.first(637);
       const position end = s.next(234, start);
       // The first function is measured up to the next return, and 2000 to 4000 bytes is long for
       // a stretch without one. A try must follow within 100 bytes and a catch must stand in the
       // last 100 bytes of the text.
       return start <= 49 && between(end - start, 2000, 4000) && end + 100 < s.len &&
              s.has(576, end, end + 100) && between(s.count(276, start, end), 2, 6) &&
              between(s.count(1508, start, end), 2, 4) && s.each_once({763, 1523}, start, end) &&
              s.has(1141, s.len - 100, TO_END) && between(s.feature(FEAT_LETTER_PERCENT), 71, 79);
     }},
    {20629, 27,
     [](const rule_view& s) {
       if (!(s.len > 2000 && between(s.count(1674), 1, 9) && s.count(572) == s.count(1674))) {
         return false;
       }
       const i64 catches = s.count(1141);
       // With three catches there must be six to nine '{', which is two or three for each: one for
       // the try, one for the catch and at most one more.
       if (!(between(catches, 2, 6) && between(s.hist('{'), 2 * catches, 3 * catches))) {
         return false;
       }
       const position attempt = s.word(576, 0);
       const position eval = s.first(672);
       const position unescape = s.chain(150, eval, {572, 1013, 1508, 672, 572});
       // `attempt` serves as the length of one piece of a script that is made of equal pieces.
       // With attempt at 1500 and three catches the text must be 4500 to 7500 bytes long, and
       // attempt must also be a quarter to half of the length.
       if (!(between(attempt, s.len / 4, s.len / 2) &&
             between(s.len, catches * attempt, (catches + 2) * attempt) && unescape - eval <= 199 &&
             between(unescape, 1000, 2000) && !s.has(276, 0, eval) &&
             s.has(1141, s.len - 100, TO_END) && between(s.hist(';'), catches, 4 * catches))) {
         return false;
       }
       // Two sizes are known, each with its own share of letters and its own limit for blanks. A
       // text of 8192 to 16384 bytes fits neither and is refused whatever its other numbers are.
       return (s.len <= 8191 && between(s.feature(FEAT_LETTER_PERCENT), 45, 55) &&
               s.hist(' ') <= s.len / 300) ||
              (s.len >= 16385 && between(s.feature(FEAT_LETTER_PERCENT), 65, 85) &&
               s.hist(' ') <= s.len / 500);
     }},
    // A script that stands in its file more than once.
    {20630, 2,
     [](const rule_view& s) {
       // The text may be 21 to 98 percent of the file: with two full copies it is about half.
       // `repeats_its_head` compares the bytes themselves, so it is left until the counts agree.
       const i64 copies = s.count(1);
       return s.len > 2000 && between(copies, 1, 5) && between(percent(s.len, s.size), 21, 98) &&
              between(s.count(698), copies, copies + 2) && repeats_its_head(s);
     }},
    // Writes an escaped decoder into the page and hands it a long string.
    {20643, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && s.has(1287))) return false;
       // The positions build on each other, from the write to the end of the escaped piece and
       // then to the decoder inside it. The second write must come before `end`, so that it
       // belongs to the escaped decoder and not to code after it.
       const position start = s.chain(50, 0, {522, 572, 920, 643});
       const position end = s.next(1575, start);
       const position decoder = s.chain(100, start, {572, 606, 1013, 763});
       return between(end - start, 200, 300) && s.has(1287, start, end) &&
              s.count(1651, start, end) == 1 && s.count(572, start, end) == 2 &&
              s.count(606, start, end) == 2 && s.chain(30, decoder, {522, 572}) < end &&
              has_long_encoded_argument(s, *end);
     }},
    // Lists of hexadecimal numbers, and a PowerShell command at the end.
    {20647, 46,
     [](const rule_view& s) {
       // In a list of numbers of the form 0xNN each number brings one 'x', at least one '0' and
       // about one comma. With 5000 commas, 5000 to 10000 'x' pass, and with 5000 'x', 5000 to
       // 10000 '0'.
       if (!(between(s.len, 16384, 65536) && s.has_all({637, 879}, 0, 100) &&
             between(s.count(101), 4, 10) && between(s.hist('x'), s.hist(','), 2 * s.hist(',')) &&
             between(s.hist('0'), s.hist('x'), 2 * s.hist('x')) &&
             between(s.hist('$'), s.len / 60, s.len / 30))) {
         return false;
       }
       // The command is searched from 1024 bytes before the end, so an earlier one is not seen.
       // The chain starts 100 bytes before the command, because 965 and 171 come before 1621.
       const position shell = s.next(1621, s.len - 1024);
       const position command = s.chain(150, shell - 100, {965, 171, 1621});
       const bool bypasses = shell + 100 < s.len && s.has_all({399, 739}, command, command + 100);
       // Either of two kinds of command is enough. Each has its own length test in front, because
       // one looks at 100 bytes after the command and the other at up to 150.
       const bool downloads = shell + 200 < s.len &&
                              s.has_all({428, 1449, 1279}, shell, shell + 150) &&
                              s.has(171, shell + 50, shell + 100);
       return (bypasses || downloads) && between(s.feature(FEAT_ENTROPY), 47500, 49000);
     }},
    {20649, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.digits > s.len / 2 && s.punctuation > s.len / 5 &&
             between(s.hist(','), s.len / 5, s.len / 3) && between(s.count(672), 1, 3))) {
         return false;
       }
       const position handler = s.chain(100, 0, {672, 763, 522, 306, 1558, 1651});
       // The handler chain must end in the second half of the text, and the first half may hold
       // neither a variable nor a function. Together with digits for over half of the text, this
       // leaves the first half to the list of numbers.
       return handler > s.len / 2 && s.count(1592, handler, TO_END) == 1 &&
              s.has_none({276, 637}, 0, s.len / 2);
     }},
    {20654, 27,
     [](const rule_view& s) {
       // The two limits for the _0x names also limit the length. There must be more than one for
       // every 50 bytes and at most 999, so a text of 49950 bytes or more can't match, although
       // the range at the top goes up to 65536.
       if (!(between(s.len, 16384, 65536) && s.hist('x') > s.len / 50 &&
             s.count(1461) > s.len / 50 && s.count(1461) <= 999)) {
         return false;
       }
       const position table = s.first(276);
       const position code = s.next(276, table + 1);
       // The second variable ends the table, which takes a tenth to a quarter of the text and
       // holds exactly one function. What is counted from `code` on must all come in small
       // numbers, since the names in the table are strings by then.
       return table <= 9 && between(code - table, s.len / 10, s.len / 4) &&
              s.count(637, table, code) == 1 && between(s.count(1523, code, code + 100), 1, 2) &&
              between(s.count(672, code, TO_END), 1, 3) &&
              between(s.count(1247, code, TO_END), 1, 3) &&
              between(s.count(1444, code, TO_END), 1, 3) &&
              between(s.count(1007, code, TO_END), 1, 8) &&
              between(s.feature(FEAT_ENTROPY), 51000, 53000);
     }},
    {20656, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 25000, 50000) && s.count(572) == 1 && s.count(939) == 1 &&
             between(s.count(276), 1, 2))) {
         return false;
       }
       const position var = s.first(276);
       const position opening = s.chain(100, 0, {249, 103, 637, 234});
       const position replace = s.first(939);
       // The order var, opening, replace is fixed, and the stretch from the first to the last
       // takes over 90 percent of the text. The two keywords asked for after the replace must each
       // come once in the short rest.
       return var < opening && opening <= 499 && percent(replace - var, s.len) > 90 &&
              s.each_once({572, 1508}, replace, TO_END) && s.letters > s.len / 2 &&
              s.digits > s.len / 4;
     }},
    // Listens for a click and opens a window.
    {20657, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 4096) && s.count(1000) == 1 && s.count(1449) == 1 &&
             between(s.count(375), 2, 3))) {
         return false;
       }
       const i64 opens = s.count(357);
       // opens > 0 comes first, because the bounds after it depend on it. With two opens there
       // must be exactly two of 1602 and four to ten of 306.
       return opens > 0 && s.count(1602) == opens && between(s.count(306), 2 * opens, 5 * opens) &&
              s.chain(30, 0, {1518, 1312}) <= 99 &&
              s.chain(150, 0, {375, 1238, 1000, 635, 833, 1238, 375, 1360}) &&
              s.chain(150, 0, {1229, 306, 1602, 306, 357, 1449});
     }},
    // Packed code, inside a large script, whose word list builds a hidden iframe.
    {20659, 27,
     [](const rule_view& s) {
       if (!between(s.len, 150000, 300000)) return false;
       // The packed code runs from its head to the split that ends its word list. Its length of
       // 3000 to 5000 bytes is small beside a script of at least 150000, so the counts are
       // confined to this stretch.
       const position packer = s.first(420);
       const position split = s.next(324, packer);
       if (!(between(split - packer, 3000, 5000) && s.each_once({664, 763}, packer, split) &&
             between(s.count(776, packer, split), 1, 3))) {
         return false;
       }
       // The word list has no keyword of its own to mark its start. The earliest of six words that
       // must each come once in the packed code is taken instead, and it must lie 1000 to 2000
       // bytes before the split.
       const position words =
           earliest_of_each_once(s, {1592, 1268, 1215, 1141, 1238, 1431}, packer, split);
       return words > 0 && between(split - words, 1000, 2000) &&
              s.holds_all(s.text.slice(words, split), {set2(226), set2(38)});
     }},
    {20670, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 40000, 80000) && s.has_all({947, 1141}))) return false;
       const i64 unescapes = s.count(572);
       const position opening = s.chain(50, 0, {637, 234, 939});
       const position decoder = s.chain(150, opening, {572, 803, 672, 572, 637, 234});
       // With two unescapes there must be two to four functions. Two to four '"' in the whole text
       // mean one or two quoted strings, so the 8 to 16 KiB between the opening and the decoder
       // can't be many small strings.
       return between(unescapes, 2, 3) && between(s.count(637), unescapes, 2 * unescapes) &&
              s.count(234) >= unescapes && opening <= 99 &&
              between(decoder - opening, 8192, 16384) && between(s.hist('"'), 2, 4) &&
              s.hist(' ') <= 199 && percent(s.letters, s.len) > 60 &&
              percent(decoder, s.len) <= 19 && s.feature(FEAT_ENTROPY) > 49000;
     }},
    // A script that carries an encoded link.
    {20672, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 32769, 65535) && between(s.count(17), 10, 20) &&
             between(s.count(590), 2, 8) && between(s.count(103), 10, 30))) {
         return false;
       }
       // The anchor and the object are independent of each other. The object is searched in the
       // last 1024 bytes, where the code is expected, and the anchor may be anywhere beyond byte
       // 8192.
       const position anchor = s.first(462);
       const position object = s.chain(300, s.len - 1024, {1424, 1424});
       // The byte seven places after the last 1424 must be '.' or '[', which are the two ways to
       // reach a member. The link is looked for around the anchor, and the room after it is
       // measured against the raw bytes.
       return anchor > 8192 && s.has(413, anchor - 500, anchor) && anchor + 4096 < s.raw.len &&
              between(s.count(1424), 3, 8) && s.text[object + 7].is_any_of(".[") &&
              s.len - object <= 1023 && has_encoded_link_near(s, anchor, set2(154, 8));
     }},
    {20674, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 10240) && s.each_between({586, 17}, 2, 3))) return false;
       const position start = s.first(1114);
       const position end = s.chain(200, start, {17, 586, 1651, 1424, 375, 306, 375, 1675});
       const position list = s.chain(200, start, {586, 306, 1238, 1449});
       const position var = s.next(276, list);
       const i64 links = s.count(1449, list, var);
       // The links must be dense: with five of them the list has to be 250 to 500 bytes long, so
       // each takes 50 to 100 bytes. links > 3 is tested before these bounds, which would be zero
       // without links.
       return start <= 499 && s.len - end <= 99 && between(end - start, 4096, 10240) && links > 3 &&
              between(var - list, 50 * links, 100 * links) &&
              s.holds_any(s.text.sub(list, (var - list) / 2), {set2(335), set2(76), set2(46)});
     }},
    {20675, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && between(s.count(909), 4, 8) &&
             between(s.count(1141), 1, 3))) {
         return false;
       }
       const i64 functions = s.count(637);
       const position start = s.first(637);
       const position end = s.first(1141);
       // With 50 functions there must be 50 to 100 '{' and 46 to 54 returns. A text of 8000 bytes
       // needs 200 to 400 '+' and 400 to 800 '"', which is what strings in many small pieces look
       // like.
       return between(functions, 40, 60) && between(s.hist('{'), functions, 2 * functions) &&
              between(s.hist('+'), s.len / 40, s.len / 20) &&
              between(s.hist('"'), s.len / 20, s.len / 10) &&
              between(s.count(234), functions - 4, functions + 4) && start <= 9 &&
              end - start > s.len / 2 && between(s.count(276, 0, end), 1, functions) &&
              s.first(276) > end / 3 && s.first(1007) > end / 3 && s.first(1523) > s.len / 2 &&
              s.hist(' ') <= 299 && s.feature(FEAT_ENTROPY) > 52000 &&
              between(s.feature(FEAT_LETTER_PERCENT), 55, 70);
     }},
    // Starts a miner.
    {20676, 51,
     [](const rule_view& s) {
       // The upper bound is three for each 749, so a text without 749 has an upper bound of 0
       // below the lower bound of 1 and is refused. This way the line also proves that there is a
       // start to look for.
       if (!(between(s.len, 1024, 1048576) && between(s.count(1560), 1, 3 * s.count(749)))) {
         return false;
       }
       const position miner = s.word(1560, 0);
       const position start = s.next(749, miner);
       if (!between(start - miner, 60, 200)) return false;
       // The look back is 300 bytes, or 100 when the miner stands too close to the start for that.
       // With the miner at 250 the first half fails and the second searches bytes 150 to 250; at
       // 100 or less both fail.
       const bool follows_file = (miner > 300 && s.has(1657, miner - 300, miner)) ||
                                 (miner > 100 && s.has(1657, miner - 100, miner));
       // Two kinds of call are accepted: one with the file of the miner named before it, or one
       // that names 724 and a second 1560 before the start. The search for the second begins at
       // miner + 1 so as not to find the first.
       return (follows_file && s.has(306, miner, start)) ||
              (s.has(724, miner, start) && s.has(1560, miner + 1, start));
     }},
    // Writes an iframe with a known address.
    {20677, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 131072) && s.has(1054) && s.count(522) <= 4 &&
             s.count(1054) <= 4)) {
         return false;
       }
       const position link = s.chain(40, 0, {522, 1054, 1449});
       // The next 1368 after the link must be 80 to 200 bytes away, which is the room for the rest
       // of one element. The address is compared in the first 20 bytes from the link, so it has to
       // begin there.
       return between(s.next(1368, link) - link, 80, 200) &&
              s.holds(s.text.sub(link, 20), set2(241));
     }},
    {20680, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2000) && between(s.count(672), 2, 8) &&
             between(s.count(276), 1, 3) && s.each_once({763, 590, 637}) && s.has(637, 0, 200))) {
         return false;
       }
       const position start = s.first(637);
       const position end = s.next(763, start);
       // The function before the decode must take over a third of the text. One of two keyword
       // counts is enough: three or four of 1523, or three to five of 774.
       return end - start > s.len / 3 && s.hist('\\') < s.hist('x') &&
              s.feature(FEAT_ENTROPY) > 46000 &&
              (between(s.count(1523, start, end), 3, 4) || between(s.count(774, start, end), 3, 5));
     }},
    // A huge string of hexadecimal escapes, a short decoder and eval.
    {20683, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 200000, 524288) && s.hist('x') > 32768 && s.hist('\\') > 32768)) {
         return false;
       }
       const position var = s.first(276);
       const position eval = s.next(672, var);
       // The eval must follow 100000 to 200000 bytes after the first variable, and the decoder is
       // looked for in just the 200 bytes before it. Each of its five keywords must come there
       // exactly once.
       return between(eval - var, 100000, 200000) && eval > 102400 &&
              s.each_once({763, 637, 1013, 590, 234}, eval - 200, eval);
     }},
    // Creates an iframe for a .php page and places it far to one side.
    {20688, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1000, 2000)) return false;
       const i64 elements = s.count(1592);
       // Equal bounds ask for exactly as many of 776 and 1057 as there are elements. The range for
       // `elements` stands first, so zero of each is not taken for a match.
       if (!(between(elements, 1, 2) && s.each_between({776, 1057}, elements, elements) &&
             s.has(67))) {
         return false;
       }
       const position link = s.chain(50, 0, {1592, 776, 1449});
       const position append = s.next(1215, link);
       const position left = s.next(524, link);
       // The value after 524 is read from the first pair of apostrophes within 30 bytes and must
       // be at least five bytes long: '-1000px' has seven and passes, '0px' has three and doesn't.
       // The room for 30 bytes must end before the append.
       return between(append - link, 250, 400) &&
              s.each_once({1057, 1327, 719, 730}, link, append) &&
              s.has_all({522, 621}, link, append) && left + 30 < append &&
              text_enclosed(s.text.sub(left, 30), '\'', '\'').len >= 5;
     }},
    {20691, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 524288) && between(s.count(523), 2, 6) && s.has(884))) {
         return false;
       }
       const position link = s.chain(30, 0, {523, 1449});
       // The search goes on ten bytes further so that it finds the next link and not the same one.
       // Two links 200 to 400 bytes apart are asked for, and the pattern is compared at the
       // second.
       const position next_link = s.next(1449, link + 10);
       return between(next_link - link, 200, 400) && next_link + 100 < s.len &&
              s.holds(s.text.sub(next_link, 100), set2(85));
     }},
    {20694, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 131072) && s.each_between({1494, 672, 621}, 1, 3) &&
             between(s.count(53), 1, 10) && s.has_all({861, 1030}))) {
         return false;
       }
       const position anchor = s.first(1494);
       // The length that is left is tested first, so the pattern search gets a full 100 bytes from
       // the first 1494 on.
       return s.len - anchor > 100 && s.holds(s.text.sub(anchor, 100), set2(290));
     }},
};

// The second half of the blocks, in the same two forms as the first. Both tables are handed to one
// call at the end of the file, so a new block works from either. Blocks here use the helpers for
// functions, variables and array rotation from the top of the file.
constexpr rule_block LATE_BLOCKS[] = {
    // Tests for a checkout page, listens for clicks and submits, and sends a request.
    {50106, 30,
     [](const rule_view& s) {
       // s.has_all and the counts reject most texts before any position is searched, which matters
       // here because the text may be as long as 2 MiB.
       if (!(between(s.len, 1024, 2097152) && s.count(1423) > 2 && s.has_all({1330, 361}) &&
             s.count(639) > 1)) {
         return false;
       }
       // The first of three keywords that is found fixes the start, 90 bytes before it. If none is
       // found, or it stands in the first 90 bytes, the first 361 is used, which the test above
       // has shown to be there.
       const position mark = s.first(352).or_else(s.first(305)).or_else(s.first(84));
       const position start = mark > 89 ? mark - 90 : s.first(361);
       const position timer = s.next(17, start);
       // The windows are not constants but what is left up to the timer: as each chain ends
       // further on, the next window gets smaller. So the checks, the listeners and the request
       // are held to the stretch in front of the timer.
       const position test = s.chain(timer - start, start, {639, 895, 1518});
       const position submit =
           s.chain(timer - test, test, {1423, 1423, 375, 1360, 1000, 1423, 1544});
       return s.chain(timer - submit, submit, {357, 1330, 238}).found();
     }},
    {20697, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && between(s.count(672), 1, 3) &&
             between(s.count(637), 20, 40) && between(s.count(1523), 2, 10) &&
             between(percent(s.letters, s.len), 50, 80))) {
         return false;
       }
       const position table = s.first(276);
       const position code = s.next(276, table + 1);
       // The variables are counted between the end of the table and the end of the decoding loops,
       // not in the whole text. Ten to twenty are accepted there; the rotation of the table is
       // checked last.
       return between(s.count(276, code, end_of_decoding_loops(s, table, code)), 10, 20) &&
              between(s.count(660), 1, 3) && has_array_rotation(s);
     }},
    // A short script around an ActiveX object that opens a link and sends.
    {20698, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 2000)) return false;
       const position start = s.first(909);
       const position end = s.next(1141, start);
       // The object begins in the first 100 bytes, and the catch after it must be more than the
       // length minus 100 bytes away. In a text of 1500 bytes that is over 1400, so the try block
       // is nearly the whole script.
       return start < 100 && end - start > s.len - 100 && between(s.count(637, start, end), 1, 3) &&
              between(s.count(276, start, end), 2, 5) &&
              s.chain(50, s.chain(200, start, {357, 238, 655, 234}), {357, 1449}) > s.len / 2;
     }},
    {20699, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 262144, 1048576) &&
             between(s.hist('x'), s.hist('_'), 2 * s.hist('_')) &&
             between(s.hist('\''), s.hist('_'), 2 * s.hist('_')) && s.hist(',') > 65535 &&
             s.hist(',') <= s.len / 3)) {
         return false;
       }
       // The bounds depend on the marks: with 50 of them, 50 to 150 of 724 are accepted. More than
       // 50 of these must come before the chain with the miner ends, 200000 to 400000 bytes after
       // the first one.
       const i64 marks = s.count(175);
       const position start = s.first(724);
       const position miner = s.chain(200, start, {1560, 724, 1560});
       return between(marks, 30, 100) && between(s.count(724), marks, 3 * marks) &&
              between(s.count(1560), 1, 10) && between(miner - start, 200000, 400000) &&
              s.count(724, start, miner) > 50;
     }},
    {20700, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.count(1461) > 100 &&
             between(s.count(1461), s.len / 50, s.len / 20) && between(s.count(1141), 2, 5) &&
             s.count(276) < 100 && between(s.count(660), 1, 3))) {
         return false;
       }
       const position start = s.first(276);
       // The search for the catch starts in the middle of the text, so one in the first half is
       // passed over. From the first variable to there must be over 90 percent of the text, which
       // leaves less than a tenth for both ends.
       const position end = s.next(1141, s.len / 2);
       return percent(end - start, s.len) > 90 && between(s.count(672, start, end), 1, 3) &&
              between(s.count(763, start, end), 1, 3) && between(s.count(1523, start, end), 1, 3) &&
              between(percent(s.letters, s.len), 50, 70) &&
              between(percent(s.punctuation, s.len), 30, 50) && has_array_rotation(s);
     }},
    // Numbers between dashes, turned into characters and executed.
    {50109, 30,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 6144) && percent(s.digits, s.len) > 49 &&
             percent(s.hist('-'), s.len) > 14)) {
         return false;
       }
       // The first window is the whole length, so here the chain asks for the order of the four
       // keywords and not for their distance.
       const position opening = s.chain(s.len, 0, {926, 1393, 1425, 1348});
       const position replace = s.next(939, opening);
       // In a text of 4800 bytes the opening must end before byte 600 and the replace must come
       // after byte 4200. The numbers fill the three quarters between them, and the two last
       // searches are confined to the tail around the replace.
       return opening < s.len / 8 && replace > (s.len / 8) * 7 &&
              s.within(s.len - replace, replace, {1348, 425}) && s.has(672, replace - 10, TO_END);
     }},
    {20701, 27,
     [](const rule_view& s) {
       // The order matters for the helpers: the count of functions is tested before
       // `has_short_functions` and `has_few_variables_per_function` derive their bounds from it.
       // In a text of 6000 bytes 21 to 59 functions pass.
       return between(s.len, 4096, 8192) && s.count(764) == 1 && s.count(1533) == 1 &&
              s.each_between({664, 502, 357}, 1, 3) && between(s.count(672), 1, 5) && s.has(763) &&
              s.count(637) > 20 && s.count(637) < s.len / 100 && has_short_functions(s) &&
              second_chain(s, 50, {672, 234, 637}) && s.chain(100, 0, {357, 659, 85}) &&
              between(percent(s.punctuation, s.len), 20, 35) && has_few_variables_per_function(s);
     }},
    {20704, 27,
     [](const rule_view& s) {
       // A relative of the block above, without the second eval chain. Here the opening function
       // is looked for by `has_function_that_opens`, and in a text of 6000 bytes 30 to 60
       // functions are accepted.
       return between(s.len, 4096, 8192) && between(s.count(616), 1, 3) &&
              between(s.count(909), 2, 5) && s.each_between({664, 502, 357}, 1, 3) &&
              s.chain(50, 0, {909, 637}) && s.chain(80, 0, {616, 637}) &&
              s.chain(150, 0, {357, 1013}) && between(percent(s.punctuation, s.len), 20, 40) &&
              between(s.count(637), s.len / 200, s.len / 100) && has_short_functions(s) &&
              has_function_that_opens(s) && has_few_variables_per_function(s);
     }},
    {20705, 46,
     [](const rule_view& s) {
       if (!(between(s.size, 524288, 2097152) && between(s.len, 102400, 1048576) &&
             s.letters < s.digits && s.hist(",0x") > s.len / 2 && s.has_all({442, 861}) &&
             between(s.count(209), 1, 3) && between(s.count(535), 1, s.count(209)) &&
             between(s.count(1375), 2, 4) && s.chain(50, 0, {1375, 1117}) &&
             s.chain(50, 0, {1375, 1654}))) {
         return false;
       }
       const position start = s.first(535);
       // The line that starts at 535 is cut out by looking for its end in the next 1024 bytes.
       // `holds_all` then needs three patterns on that one line, so the same words spread over
       // several lines don't match.
       const text_span line = s.text.sub(start, text_skip_line_break(s.text.sub(start, 1024)));
       const position test = s.next(209, start);
       // The search answers with an offset from `test`, which is added back to get a position in
       // the text. Ten bytes are compared there, and the token may lie at most 50 bytes after the
       // test.
       const position token = test + s.find(s.text.sub(test, 50), set2(300, 8));
       return start < s.len / 4 && line.len <= 1023 && start + line.len < s.len &&
              s.holds_all(line, {set2(159), set2(253), set2(367)}) && test < s.len / 4 &&
              token + 20 <= s.len && s.holds(s.text.sub(token, 10), set2(126, 8));
     }},
    {20707, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 32768) && between(s.count(1141), 2, 5) && s.count(276) <= 99 &&
             between(s.count(660), 1, 3))) {
         return false;
       }
       const position start = s.first(276);
       const position end = s.next(1141, s.len / 2);
       // This has the layout of rule 20700 with other limits: over 80 percent instead of over 90,
       // letters above 70 percent, and 616 in place of 763 between the first variable and the
       // catch.
       return percent(end - start, s.len) > 80 && between(s.count(672, start, end), 1, 3) &&
              between(s.count(616, start, end), 1, 3) && between(s.count(1523, start, end), 1, 3) &&
              percent(s.letters, s.len) > 70 && between(percent(s.punctuation, s.len), 35, 55) &&
              has_array_rotation(s);
     }},
    {20714, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 8192) && s.count(926) == 1 && s.each_between({664, 502}, 1, 3) &&
             between(s.count(357), 1, 2) && between(s.count(672), 1, 3) && s.count(637) > 20 &&
             s.count(637) < s.len / 100 && has_short_functions(s) &&
             s.has_any({763, 590, 1508, 616}) && has_few_variables_per_function(s))) {
         return false;
       }
       // The number of evals picks the shape. One eval has a shape of its own; with two or three,
       // first the narrow distances are tried and then the wide ones, which look up to 300 bytes
       // back.
       if (s.count(672) == 1) return opens_after_one_eval(s);
       return opens_after_two_evals(s, 50, 100, 200) || opens_after_two_evals(s, 100, 300, 300);
     }},
    // Packed code whose word list holds _0x names.
    {20715, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 7000, 16384) && between(s.count(672), 1, 3))) return false;
       const position packer = s.chain(50, 0, {672, 1651, 1651, 234});
       const position split = s.next(324, packer);
       const position name = s.next(1461, packer);
       // The packed code must take over 80 percent of the text. The first _0x name after its head
       // marks the word list, which is 1024 to 4096 bytes long and ends at the split.
       return packer <= 49 && percent(split - packer, s.len) > 80 &&
              between(s.hist('|'), 150, 500) && between(split - name, 1024, 4096) &&
              s.each_once({17, 672}, name, split) && between(s.count(1651, name, split), 1, 2) &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 36, 59) && s.count(276) > 4 &&
              s.count(276, split, TO_END) == s.count(276) && s.hist(' ') <= 199;
     }},
    {20724, 27,
     [](const rule_view& s) {
       // The text is at most 32768 bytes long and the file at least 131072, so the file is four or
       // more times as long as the text that the rule looks at.
       if (!(between(s.len, 10240, 32768) && between(s.size, 131072, 1048576) &&
             between(s.count(1651), 1, 3) && s.count(276) <= 9)) {
         return false;
       }
       const position opening = s.chain(100, 0, {1651, 276, 926});
       const position data = s.next(803, opening);
       const position decoder = s.chain(100, data, {1523, 1013, 763, 664});
       // The data begins within 100 bytes and is 10 to 20 KiB long. Over half of the text must be
       // digits, with less than half as many letters: 12000 digits allow at most 5999 letters.
       return opening <= 99 && between(data - opening, 10240, 20480) &&
              between(s.count(590, decoder, TO_END), 1, 4) && s.digits > s.len / 2 &&
              2 * s.letters < s.digits;
     }},
    // Packed code that is largely backslashes.
    {20725, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 30000, 40000) && between(s.count(672), 1, 3) &&
             between(s.count(324), 1, 2) && between(s.count(1461), s.len / 400, s.len / 200) &&
             !s.has(1238))) {
         return false;
       }
       const position packer = s.chain(30, 0, {672, 420});
       const position split = s.next(324, packer);
       // No variable may stand before the split and at least ten must follow it. Backslashes are
       // the most frequent byte: in a text of 36000 bytes there must be 9000 to 18000 of them.
       return packer <= 49 && between(split - packer, 25000, 40000) &&
              s.count(276, 0, split) == 0 && s.count(276, split, TO_END) >= 10 &&
              s.count(672, packer, split) == 1 && s.most_frequent() == '\\' &&
              between(s.hist('\\'), s.len / 4, s.len / 2) && s.letters < s.punctuation &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 51, 59);
     }},
    {20727, 27,
     [](const rule_view& s) {
       // The file is 80000 to 100000 bytes long and the text at most 40000, so it has shrunk to
       // half or less. In a text of 30000 bytes, 150 to 300 _0x names are accepted.
       if (!(between(s.len, 20000, 40000) && between(s.size, 80000, 100000) &&
             between(s.count(1461), s.len / 200, s.len / 100) && between(s.count(672), 1, 3) &&
             between(s.count(283), 1, 2) && between(s.count(1651), 4, 8) &&
             between(s.count(276), 10, 50))) {
         return false;
       }
       const position table = s.first(276);
       const position code = s.chain(20, table, {672, 1651});
       // The first declaration runs for more than 20000 bytes up to the eval. The bytes must rank
       // digits, letters, punctuation, with the most digits, and all variables but one or two must
       // come after the table.
       return table <= 49 && code - table > 20000 && s.hist('\\') > 20000 &&
              between(s.count(276, 0, code), 1, 2) && between(s.count(672, table, code), 1, 2) &&
              s.count(276, code, TO_END) > 9 && s.punctuation < s.letters && s.letters < s.digits &&
              between(s.feature(FEAT_DIGIT_PERCENT), 36, 44) && !s.has(1238);
     }},
    {20729, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && between(s.count(276), 15, 25) &&
             between(s.count(1651), 2, 3) && s.each_once({846, 606, 1013}) && s.first(276) <= 9)) {
         return false;
       }
       const position decoder = s.chain(100, s.chain(300, 0, {1651, 1651, 1013, 1508}), {846, 606});
       // The decoder ends within the first KiB and the stretch without a return after it takes
       // over 90 percent of the text. A '.' for every ten bytes or fewer is unusual for code and
       // belongs to the data in that stretch.
       return decoder <= 1023 && percent(s.next(234, decoder) - decoder, s.len) > 90 &&
              s.hist(' ') <= 1023 && s.hist('.') > s.len / 10 &&
              between(s.feature(FEAT_ENTROPY), 49000, 50000) &&
              s.feature(FEAT_LETTER_PERCENT) > 60 && s.feature(FEAT_DIGIT_PERCENT) <= 9;
     }},
    {20733, 27,
     [](const rule_view& s) {
       if (!(s.len > 4096 && s.size > 10240 && s.count(1461) > 300)) return false;
       const position table = s.first(1461);
       // Four bytes are skipped to get past the name that was just found. The four bytes before
       // the first name must hold the var, so the table is declared right at that place.
       const position code = s.next(1461, table + 4);
       const position end = s.next(1238, code);
       if (!(table > 3 && s.has(276, table - 4, table) && between(code - table, 1000, 3000) &&
             between(end - table, 5000, 8000) &&
             s.each_once({1444, 338, 939, 763, 1706}, table, code) &&
             between(s.count(1461, table, end), 300, 400) &&
             between(s.count(276, table, end), 20, 30) &&
             between(s.count(1651, table, end), 8, 12) && !s.has(637, table, end) &&
             s.count(1523, table, end) == 1)) {
         return false;
       }
       const position loop = s.chain(30, s.chain(30, code, {306, 234}), {338, 1007});
       // Both sides are positions of the same keyword: the loop must lead straight to the first
       // 1238 after the table. If another one came in between, `end` would point to that one and
       // the comparison would fail.
       return s.chain(50, loop, {1651, 1238}) == end;
     }},
    {20734, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 3000) && between(s.count(242), 1, 2) && s.count(1621) == 1)) {
         return false;
       }
       // The start and the end are searched separately, each from the beginning of the text. They
       // are tied together by the distance of 1000 to 2500 bytes and by the chain from the client,
       // which must arrive at exactly the same end.
       const position start = s.chain(20, 0, {242, 55});
       const position end = s.chain(20, 0, {1013, 846});
       const position shell = s.chain(20, start, {1621, 1623});
       const position client = s.chain(30, shell, {55, 1090});
       return between(end - start, 1000, 2500) &&
              (between(s.count(1449, start, end), 1, 2) ||
               between(s.count(1672, start, end), 1, 2)) &&
              between(s.count(1610, start, end), 1, 2) &&
              s.begins_with(s.text.from(start), set2(249)) &&
              s.begins_with(s.text.from(shell), set2(99)) &&
              s.chain(200, client, {1138, 1610, 1013, 846}) == end &&
              s.holds_all(s.text.sub(start, 200), {set2(199), set2(119)}) &&
              s.holds_all(s.text.sub(next_marked_script(s, start, end), 200),
                          {set2(109), set2(273)});
     }},
    // Evaluates an escaped decoder and writes what that decodes, inside a large script.
    {20735, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 524288) && between(s.hist('%'), 1500, 2500) &&
             s.count(1674) <= 9 && s.each_between({522, 572}, 1, 10))) {
         return false;
       }
       const position decoder = s.chain(20, 0, {1674, 572, 637});
       const position eval = s.next(1674, decoder);
       // Two distances identify the pieces: the escaped decoder is 250 to 300 bytes long, and the
       // next unescape after the write comes 1700 to 1800 bytes after the eval. That search starts
       // 30 bytes on, behind the write itself.
       return between(eval - decoder, 250, 300) &&
              s.each_once({283, 763, 664, 1508}, decoder, eval) &&
              between(s.count(572, decoder, eval), 2, 3) && s.has(522, eval, eval + 30) &&
              between(s.next(572, eval + 30) - eval, 1700, 1800);
     }},
    // Declares an anonymous miner and starts it.
    {20736, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 2097152) && s.has(1560) && s.count(1177) <= 4)) return false;
       const position start = s.chain(100, 0, {1177, 1560, 749});
       // The miner is looked for from 150 bytes before the start and must be 50 to 100 bytes away
       // from it. The ten bytes before it must hold the var, so the name stands in the declaration
       // and not in a later use.
       const position miner = s.word(1560, start - 150);
       return between(start - miner, 50, 100) && s.count(276, miner - 10, miner) == 1 &&
              s.count(749, miner - 10, start) == 1 &&
              between(s.count(1560, miner - 10, start), 2, 3);
     }},
    {20737, 27,
     [](const rule_view& s) {
       // Like rule 20714, with a lower limit for the length and with `returns_after_open` in place
       // of the shapes that depend on the number of evals.
       return between(s.len, 3000, 8192) && s.count(926) == 1 && s.each_between({664, 502}, 1, 3) &&
              between(s.count(357), 1, 2) && between(s.count(672), 1, 3) && s.count(637) > 20 &&
              s.count(637) < s.len / 100 && has_short_functions(s) &&
              s.has_any({763, 590, 1508, 616}) && returns_after_open(s) &&
              has_few_variables_per_function(s);
     }},
    {20738, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4000, 16384) && between(s.count(926), 1, 2) &&
             s.each_between({664, 502}, 1, 3) && between(s.count(357), 1, 2) &&
             between(s.count(672), 1, 3))) {
         return false;
       }
       const i64 functions = s.count(637);
       const i64 vars = s.count(276);
       // There are more functions and fewer variables than in the block above: with 80 functions,
       // 20 to 80 variables are accepted, where two to four for each function would ask for 160 to
       // 320. That is why the shared helper for variables isn't used here.
       return functions > 50 && between(functions, s.len / 100, s.len / 50) &&
              has_short_functions(s) && s.has(616) && returns_after_open(s) &&
              between(vars, functions / 4, functions) && between(s.hist('='), vars, 2 * vars);
     }},
    // Code with _0x names that sets the location.
    {20739, 27,
     [](const rule_view& s) {
       if (!(s.len > 8192 && s.count(1461) > 300)) return false;
       const position start = s.first(1461);
       const position link = s.next(1449, start);
       const position end = s.next(1238, link);
       if (!(between(link - start, 1000, 2000) && between(end - start, 6000, 8000) &&
             s.has(338, start, end) && s.each_once({939, 1706, 660}, start, end) &&
             between(s.count(1444, start, end), 1, 3) && between(s.count(763, start, end), 1, 3) &&
             between(s.count(1461, start, end), 300, 500) &&
             between(s.count(276, start, end), 30, 50) &&
             between(s.count(1651, start, end), 15, 25) &&
             between(s.count(637, start, end), 1, 5))) {
         return false;
       }
       const position loop = s.chain(30, link, {338, 1007});
       // The chain for the location may end at `end` or up to 1024 bytes after it. It starts from
       // the loop behind the link, so the loop, the first 1238 and the setting of the location
       // come in that order.
       return between(s.chain(100, loop, {1238, 1255, 306, 1238, 1255}), end, end + 1024);
     }},
    {20741, 27,
     [](const rule_view& s) {
       // Two ranges of length are accepted, and the text must be less than half as long as what
       // was loaded. A text of 3000 bytes thus needs more than 6000 loaded ones, which is the case
       // when most of it was written in escapes.
       if (!((between(s.len, 2000, 4000) || between(s.len, 10000, 14000)) &&
             s.len < s.loaded.len / 2 && s.count(1461) > 30 && between(s.count(672), 1, 5))) {
         return false;
       }
       const position table = s.first(1461);
       const position code = s.next(763, table);
       const position end = s.next(1193, code);
       // The table starts in the first ten bytes and takes over half of the text, with at most
       // four names in it. `end` is tested by itself because the ranges before and after it count
       // up to that position.
       if (!(table <= 9 && code - table > s.len / 2 && between(s.count(283, table, code), 1, 2) &&
             s.count(1461, table, code) <= 4 && end && s.count(276, table, end) <= 1 &&
             between(s.count(672, table, end), 1, 3) && s.count(664, code, end) == 1 &&
             between(s.count(1461, code, end), 40, 70) && between(s.count(1651, code, end), 3, 6) &&
             between(s.feature(FEAT_DIGIT_PERCENT), 31, 44) &&
             between(s.feature(FEAT_PUNCTUATION_PERCENT), 21, 29))) {
         return false;
       }
       // Counted anew, because escapes hid some of them from the histogram.
       const i64 parentheses = text_count_byte(s.text, '(');
       const i64 braces = text_count_byte(s.text, '{');
       const i64 vars = s.count(276);
       // Either there are few brackets and all but two of the variables come after the end, or the
       // text is short and goes to 268 and 1238 soon after the table. With 12 variables, at least
       // 10 must come after the end.
       return (parentheses + braces < 100 && vars > 10 && s.count(276, end, TO_END) >= vars - 2) ||
              (between(s.len, 2000, 4000) && braces <= 49 && parentheses < 100 &&
               s.chain(20, table, {268, 1238}) < end);
     }},
    // Saves a download into the temporary folder and runs it.
    {20748, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && between(s.hist(','), s.len / 100, s.len / 40) &&
             between(s.hist('('), s.len / 50, s.len / 30) && between(s.count(186), 1, 3) &&
             between(s.count(1373), 1, 2))) {
         return false;
       }
       const position var = s.first(276);
       const position write = s.chain(200, 0, {717, 909, 717, 909, 750, 1229, 1550});
       const position save = s.chain(100, write, {186, 280, 637});
       const position shell = s.chain(300, 0, {1373, 34, 926, 939, 909, 288});
       // The chains for saving and for running are searched independently. The second one fixes
       // the extent: from the first variable to its end must be over 90 percent of the text.
       return var < 50 && s.chain(100, save, {1258, 586, 171}) &&
              percent(s.chain(100, shell, {1540, 1243}) - var, s.len) > 90 &&
              between(s.feature(FEAT_LETTER_PERCENT), 51, 59);
     }},
    // One push on each line, then a join and eval.
    {20750, 27,
     [](const rule_view& s) {
       // One semicolon, one dot and one line break belong to each statement, so the counts must
       // nearly agree. With 300 semicolons, 290 to 310 dots, 270 to 330 line breaks and as many
       // pushes pass, at 20 to 50 bytes for each statement.
       const i64 statements = s.hist(';');
       if (!(between(s.len, 8192, 65536) && statements > 200 &&
             between(statements, s.hist('.') - 10, s.hist('.') + 10) &&
             between(statements, s.len / 50, s.len / 20) &&
             between(statements, s.hist('\n') - 30, s.hist('\n') + 30) &&
             between(s.count(660), statements - 30, statements + 30) &&
             between(s.count(276), 2, 10) && s.has(4, 0, 100))) {
         return false;
       }
       const position join = s.first(846);
       return join > s.len - 300 && s.chain(200, join, {283, 1013, 672});
     }},
    {20751, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 2097152) && between(s.count(1177), 1, 5))) return false;
       // Two ways to declare and start are tried in turn; the second counts only if the first
       // isn't found. Both give an end, and the 150 bytes before it must hold one variable, one
       // 749 and the pattern.
       const position end =
           s.chain(200, 0, {1177, 749}).or_else(s.chain(200, 0, {1177, 1461, 724}));
       return s.each_once({276, 749}, end - 150, end) &&
              s.holds(s.text.slice(end - 150, end), set2(121));
     }},
    {[](const rule_view& s) -> verdict {
      if (!(between(s.len, 16384, 32768) && between(s.count(1532), 3, 6) &&
            between(s.count(943), 2, 3) && between(s.hist('"'), s.hist(','), 3 * s.hist(',')))) {
        return NO_MATCH;
      }
      const position start = s.first(1532);
      const position code = s.first(637);
      const position var = s.chain(20, start, {943, 276});
      // The data runs from an early variable to the first function. The function must be in the
      // last 2048 bytes and the variable past byte 1023 but within the first quarter of the way,
      // and the two must enclose over half of the text.
      if (!(start <= 99 && start < code && code > s.len - 2048 && var > 1023 && var <= code / 4 &&
            code - var > s.len / 2 && between(s.feature(FEAT_DIGIT_PERCENT), 26, 44) &&
            s.feature(FEAT_ENTROPY) > 49000 && between(s.count(637, code, TO_END), 2, 4))) {
        return NO_MATCH;
      }
      // Up to here the tests describe the family. The two to four functions at the end decide
      // which rule it is, so the helper gives the verdict, and it may also find no match.
      return judge_closing_functions(s, code);
    }},
    // Little but calls of push, and a decoder with eval at the end.
    {20755, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 32768) && s.count(276) < s.len / 1000)) return false;
       const i64 pushes = s.count(660);
       // pushes > 100 comes first, because the other counts are held against it. With 300 pushes,
       // 300 to 400 '(' and ';' and 300 to 350 dots are accepted, so hardly any other call fits
       // in.
       if (!(pushes > 100 && between(s.hist('('), pushes, pushes + 100) &&
             between(s.hist(';'), pushes, pushes + 100) &&
             between(s.hist('.'), pushes, pushes + 50))) {
         return false;
       }
       const position push = s.first(660);
       const position decoder = s.chain(30, 0, {283, 1651});
       return push <= 99 && percent(decoder - push, s.len) > 90 &&
              (s.count(939, decoder, TO_END) == 1 || s.count(846, decoder, TO_END) == 1) &&
              s.count(672, decoder, TO_END) == 1 && between(percent(5 * pushes, s.len), 9, 19);
     }},
    // An executable in base64, close to the start.
    {[](const rule_view& s) -> verdict {
      // Two limits hold for 'a'. Up to 409600 bytes the fixed one of 10240 is the stricter; in
      // longer texts the share of one in 40 takes over. Padding with zero bytes shows up as runs
      // of 'A' in base64.
      if (!(s.len > 131072 && s.hist('a') > s.len / 40 && s.hist('a') > 10240 &&
            s.feature(FEAT_LETTER_PERCENT) > 50 && s.feature(FEAT_PUNCTUATION_PERCENT) <= 19)) {
        return NO_MATCH;
      }
      const position image = s.first(978);
      if (!(image <= 1023 && between(s.count(637), 1, 10) &&
            between(s.count(637, 0, image), 1, 3) && between(s.count(156, 0, image), 2, 5) &&
            between(s.count(1610, 0, image), 1, 3) && s.each_once({1090, 45}, 0, image) &&
            s.hist_max() > s.len / 30)) {
        return NO_MATCH;
      }
      // A text without a return after the image has no code there that could be examined, so a
      // pattern in its last 1024 bytes decides on 20758. With a return, the code after the image
      // is checked and the verdict is 20757.
      if (!s.next(234, image)) {
        return s.holds(s.text.last(1024), set2(378)) ? verdict{20758, 46} : NO_MATCH;
      }
      return runs_embedded_executable(s, image) ? verdict{20757, 46} : NO_MATCH;
    }},
    {20760, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 2048) && between(s.count(1592), 1, 2) &&
             s.chain(80, 0, {1592, 650, 650, 1322}) && between(s.count(260), 1, 3) &&
             s.count(697) == s.count(260) && s.has(730) && s.count(719) == s.count(730))) {
         return false;
       }
       const position loop = s.first(1007);
       const position setter = s.next(260, loop);
       // There must be over 100 bytes between the loop and the first setter, and the pattern must
       // lie there. A second setter is needed too; its search starts at setter + 1 so that the
       // first isn't found again.
       return setter - loop > 100 && s.holds(s.text.slice(loop, setter), set2(324)) &&
              s.has_any({730, 719}, setter, setter + 50) && s.next(260, setter + 1) &&
              s.has(697, setter, setter + 50);
     }},
    // A short decoder, and its payload in one huge comment line of VBScript.
    {20768, 27,
     [](const rule_view& s) {
       if (!(s.len > 65536 && between(s.count(1393), 1, 3) && between(s.count(425), 2, 4) &&
             s.count(672) == 1 && s.count(939) == 1 && s.hist(' ') <= 49 && s.hist('\n') <= 9)) {
         return false;
       }
       // The same four keywords are accepted in two orders, with 425 first or only at the end. The
       // decoder must come in the first fifth of the text, and the long comment line is looked for
       // after that.
       const position decoder =
           s.chain(300, 0, {425, 939, 1348, 425}).or_else(s.chain(300, 0, {939, 1348, 672, 425}));
       return decoder < s.len / 5 && between(s.hist('-'), 700, 2000) &&
              s.feature(FEAT_LETTER_PERCENT) > 70 && s.feature(FEAT_DIGIT_PERCENT) > 20 &&
              s.feature(FEAT_ENTROPY) > 49500 && has_huge_apostrophe_line(s.text);
     }},
    // An executable in base64 that is written out and run.
    {20772, 46,
     [](const rule_view& s) {
       if (!(s.len > 524288 && s.hist('a') > s.len / 5 && s.feature(FEAT_LETTER_PERCENT) > 70 &&
             s.feature(FEAT_DIGIT_PERCENT) <= 9)) {
         return false;
       }
       const position image = s.first(978);
       // Two ends are measured from the same image: the next 45 must be over 80 percent of the
       // text away, and the next return, which the helper looks for, over 90 percent. The 200
       // bytes before the image must hold a function.
       return image > 200 && s.has(637, image - 200, image) &&
              percent(s.next(45, image) - image, s.len) > 80 &&
              between(s.count(1610, 0, image), 1, 3) && s.each_once({1090, 45}, 0, image) &&
              s.hist_max() > s.len / 30 && runs_embedded_executable(s, image);
     }},
    {20775, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && between(s.count(1238), 1, 3) &&
             between(s.count(276), 10, 20))) {
         return false;
       }
       const position var = s.first(276);
       const position document = s.first(1238);
       return var <= 9 && document > s.len / 2 && percent(document - var, s.len) > 80 &&
              between(s.count(939), 2, 5) && s.count(939, document, TO_END) == s.count(939) &&
              s.count(306, document, TO_END) == 1 && s.count(276, document, TO_END) == 0 &&
              s.count(1327, var, document) == 1 && s.feature(FEAT_LETTER_PERCENT) > 75;
     }},
    {20778, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && between(s.count(926), 1, 3) && s.count(764) == 1)) {
         return false;
       }
       const i64 functions = s.count(637);
       const position host = s.first(926);
       return between(functions, 10, 30) && between(s.count(276), functions, 3 * functions) &&
              between(s.count(357), 1, 3) && s.has(717) && between(s.last(637), 3000, 6000) &&
              s.feature(FEAT_ENTROPY) > 52000 && s.feature(FEAT_PUNCTUATION_PERCENT) > 20 &&
              s.feature(FEAT_LETTER_PERCENT) > 35 &&
              between(s.hist('+'), 2 * s.hist('='), 4 * s.hist('=')) && host > 30 &&
              s.has(637, host - 100, host) &&
              (s.chain(150, 0, {357, 45, 637}) || s.chain(300, 0, {357, 637, 926}) ||
               s.chain(100, 0, {357, 238, 234}));
     }},
    {20780, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 32768) && between(s.count(591), 40, 60) &&
             between(s.count(1030), 30, 50) && between(s.count(751), 1, 2) && s.has(751, 0, 10) &&
             between(s.hist('"'), s.len / 30, s.len / 10))) {
         return false;
       }
       const i64 dollars = s.hist('$');
       const position first = s.chain(80, 0, {1278, 637, 1030});
       // The counts are chained to the dollars: with 600 of them, 150 to 300 '=', 200 to 600 ';'
       // and 600 to 1800 '(' are accepted. The text as a whole must be between 6000 and 30000
       // bytes long for that number.
       return between(dollars, s.len / 50, s.len / 10) &&
              between(dollars, 2 * s.hist('='), 4 * s.hist('=')) &&
              between(dollars, s.hist(';'), 3 * s.hist(';')) &&
              between(s.hist('('), dollars, 3 * dollars) && between(s.count(774), 1, 2) &&
              between(s.count(1278), 2, 4) && first && !s.has(591, first, TO_END) &&
              s.chain(80, first, {1278, 637, 1030}) > s.len / 2 &&
              s.feature(FEAT_ENTROPY) > 54000 && s.feature(FEAT_PUNCTUATION_PERCENT) > 30;
     }},
    // Writes a text file under a random name and runs PowerShell.
    {20785, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && between(s.count(280), 1, 3) &&
             s.each_between({1180, 1622}, 1, 2))) {
         return false;
       }
       const position shell = s.chain(200, 0, {1622, 1393, 1425, 926, 288});
       const position run = s.chain(400, shell, {1180, 1550, 280, 586});
       const i64 randoms = s.count(849, shell, run);
       // The stretch from the shell to the run is 500 to 800 bytes long, and each random number in
       // it is matched by one 616. The helper that looks at each of them gets their number and
       // runs when that number is known to be 2 to 6.
       if (!(shell > 200 && between(run - shell, 500, 800) && between(randoms, 2, 6) &&
             s.count(616, shell, run) == randoms && are_randoms_marked(s, shell, randoms))) {
         return false;
       }
       // From here the function that makes the random name is examined. It is looked for from 500
       // bytes before the shell: first a function, then the first 849 in it, then the body that
       // starts at 1151.
       const position random = s.next(849, s.next(637, shell - 500));
       const position body = s.next(1151, random);
       const i64 mids = s.count(113, body, shell);
       return s.begins_with(s.text.sub(random, 16), set2(95)) && body > 500 && run < s.len / 3 &&
              between(shell - body, 300, 500) && between(mids, 1, 2) &&
              s.count(1007, body, shell) == mids && s.count(286, body, shell) == mids &&
              s.has_all({1621, 399}, run, run + 100);
     }},
    {20786, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 1024) && between(s.count(1621), 1, 3))) return false;
       const position shell = s.first(1621);
       const position invoke = s.next(879, shell);
       const i64 dollars = s.hist('$');
       const i64 marks = s.count(1388, shell, invoke);
       // The command must begin in the first 100 bytes and the invocation stand in the last 99, so
       // in a text of 800 bytes at least 602 lie between them. Blanks and dollars may differ by
       // three at most.
       return shell <= 99 && s.len - invoke <= 99 && dollars > 20 && between(s.hist('['), 2, 4) &&
              between(s.hist(' '), dollars - 3, dollars + 3) && s.count(787, shell, invoke) == 1 &&
              s.has_all({1013, 490}, shell, invoke) && between(marks, 1, 3) &&
              s.count(465, shell, invoke) == marks && s.has(891, invoke, TO_END);
     }},
    // A downloader that puts the names of its members together from pieces.
    {60285, 31,
     [](const rule_view& s) {
       // The text is shorter than what was loaded, by 1 to 1023 bytes, so a little was taken away
       // or decoded. Names in pieces leave traces in the quote and bracket pairs, and each pair
       // that is counted has its own minimum; missing one of them is enough to fail.
       return between(s.len, 4096, 20480) && s.len < s.loaded.len && s.loaded.len <= s.len + 1023 &&
              s.has_all({763, 764, 1533, 188}) && s.each_between({325, 704}, 1, 3) &&
              s.each_between({726, 1012, 926}, 1, 4) && between(s.word_starts(), 1, 9) &&
              s.word_pair() <= 2 && s.quotes(QS_PLUS_QUOTE) >= 7 &&
              s.quotes(QS_RBRACKET_LPAREN) >= 11 && s.quotes(QS_RPAREN_RPAREN) >= 1 &&
              s.quotes(QS_RPAREN_COMMA) >= 1 && s.quotes(QS_RBRACKET_LBRACKET) >= 1 &&
              s.quotes(QS_QUOTE_PLUS) >= 7 && s.quotes(QS_LONG_NUMBER) >= 1 &&
              s.quotes(QS_RPAREN_LBRACKET) >= 1;
     }},
    // Mostly blanks, with a decoder and eval at the end.
    {20787, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 8192) && s.hist(' ') > s.len / 2 &&
             s.each_between({672, 590, 763}, 1, 2) && between(s.count(283), 2, 3))) {
         return false;
       }
       const position var = s.first(276);
       const position eval = s.next(672, var);
       // More than half of the text is blanks, and one byte that common keeps the entropy low,
       // which is why this block has an upper bound for it where others have a lower one. The
       // decoder must follow within the last 15 percent.
       return percent(eval - var, s.len) > 85 && s.chain(200, eval, {672, 1141, 637, 283}) &&
              s.feature(FEAT_ENTROPY) <= 19999 && between(s.feature(FEAT_LETTER_PERCENT), 11, 29) &&
              percent(s.len, s.size) <= 59;
     }},
    {20788, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 131072, 262144) && s.feature(FEAT_LETTER_PERCENT) > 80 &&
             s.feature(FEAT_PUNCTUATION_PERCENT) <= 2 && s.hist(' ') <= 99 &&
             between(s.count(1075), 6, 15) && s.each_between({717, 1229, 999}, 1, 2) &&
             s.count(1550) == s.count(1229))) {
         return false;
       }
       const position data = s.chain(100, 0, {999, 1075, 1322});
       const position replace = s.next(939, data);
       // The stream is looked for after the first 1393 behind the replace, so the search can't
       // stop in the data. That data must take over 95 percent of the text, and the stream is
       // followed by a catch and an eval.
       const position stream = s.chain(200, s.next(1393, replace), {717, 1229, 1550, 156});
       return percent(replace - data, s.len) > 95 && s.chain(150, stream, {1141, 672, 1308});
     }},
    // Writes a whole page that was escaped several times over.
    {20793, 27,
     [](const rule_view& s) {
       // The '%' are counted in what was loaded and not in the decoded text, whose whole length is
       // less than a tenth of it. Of 100000 loaded bytes more than 25000 must be '%', and fewer
       // than 10000 bytes may be left after decoding.
       if (!(between(s.len, 4096, 32768) && s.len < s.loaded.len / 10 &&
             s.hist('%') > s.loaded.len / 4 && s.letters <= 299 &&
             s.feature(FEAT_DIGIT_PERCENT) > 55 && s.feature(FEAT_PUNCTUATION_PERCENT) > 25 &&
             between(s.count(522), 2, 5) && s.count(572) == s.count(522))) {
         return false;
       }
       const position page = s.first(444);
       const position title = s.first(585);
       // The page must begin at byte 100 to 500, with the write and the unescape in the 50 bytes
       // before it. Either of two closing keywords may end the page, each with its own share of
       // the text: over 90 or over 80 percent.
       return between(page, 100, 500) && s.has_all({522, 572}, page - 50, page) &&
              (percent(s.next(1368, page) - page, s.len) > 90 ||
               percent(s.next(1556, page) - page, s.len) > 80) &&
              page < title && title <= 923 && s.holds(s.text.sub(title, 100), set2(120));
     }},
    // Writes an escaped iframe with a known address.
    {20795, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 1048576) && s.each_between({522, 572}, 1, 10) &&
             s.hist('%') > 50)) {
         return false;
       }
       const position link = s.chain(40, 0, {522, 572, 1054, 1449});
       // The search for the next 776 starts one byte after the link. It must come 50 to 100 bytes
       // later, so the attributes of one element fit between, and 719 must be among them exactly
       // once.
       const position end = s.next(776, link + 1);
       return between(end - link, 50, 100) && s.count(719, link, end) == 1 &&
              s.holds(s.text.sub(link, 30), set2(336));
     }},
    {20798, 27,
     [](const rule_view& s) {
       // The first 1106 must lie beyond byte 200 because the search for the decode starts 200
       // bytes before it. Starting at the top of the text could find another decode that has
       // nothing to do with this code.
       if (!(between(s.len, 1024, 1048576) && s.count(1106) > 100 && s.first(1106) > 200)) {
         return false;
       }
       const position start = s.next(763, s.first(1106) - 200);
       const position end = s.next(1285, start);
       return between(end - start, 1024, 2048) && s.each_once({763, 672, 1592, 306}, start, end) &&
              between(s.count(276, start, end), 4, 8) &&
              between(s.count(1106, start, end), 150, 300) &&
              between(s.count(1623, start, end), 1, 2);
     }},
    // An iframe with a known address, kept under a _0x name.
    {20800, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 1048576) && between(s.count(1461), 3, 10))) return false;
       const position frame = s.chain(30, 0, {1461, 1054});
       const position end = s.next(1368, frame);
       const position link = s.next(1449, frame);
       // After the closing keyword, 1238 must follow within 30 bytes and exactly two _0x names
       // within 60, so the frame is put to use at once. link + 30 < end keeps the compared bytes
       // inside the frame.
       return between(end - frame, 80, 100) && s.count(1238, end, end + 30) == 1 &&
              s.count(1461, end, end + 60) == 2 && s.count(1449, frame, end) == 1 &&
              link + 30 < end && s.holds(s.text.sub(link, 30), set2(349));
     }},
    {20802, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 300, 2048) && between(s.count(1518), 1, 2))) return false;
       const position link = s.chain(30, 0, {1518, 1449});
       // The four other keywords must each come once in the 100 bytes after the link, so the
       // length of the text is checked against that first. The address itself is compared in the
       // first 30 bytes.
       return link + 100 < s.len && s.each_once({592, 992, 431, 1644}, link, link + 100) &&
              s.holds(s.text.sub(link, 30), set2(362));
     }},
    {20811, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 16384)) return false;
       const i64 loops = s.count(1007);
       // The range for `loops` must stay in front, since the length is divided by it next. A text
       // of 12000 bytes passes with three loops, as 4000 times 2 is 8000, but not with two, which
       // gives 12000.
       if (!(between(loops, 2, 4) && (s.len / loops) * 2 <= 8191 && s.count(846) == loops &&
             s.each_between({1013, 664, 306, 1651}, 1, loops) && s.hist('.') > 10 &&
             between(s.count(103), 2, s.hist('.')) && between(s.count(606), 3, 5 * loops) &&
             s.feature(FEAT_ENTROPY) > 49000)) {
         return false;
       }
       const position loop = s.chain(50, s.chain(60, 0, {1007, 1184, 846}), {1007, 1013});
       const position join = s.next(846, loop);
       const i64 vars = s.count(276, loop, join);
       const i64 strings = s.count(616, loop, join);
       // The statements are estimated from three separators or keywords and the variables between
       // the loop and the join. This sum serves as the measure for the length of the decoder
       // below.
       const i64 statements =
           s.count(103, loop, join) + s.count(635, loop, join) + s.count(1141, loop, join) + vars;
       return s.each_once({606, 664}, loop, join) && vars > 0 &&
              (strings == 1 || between(s.count(1525, loop, join) - strings, -3, 3)) &&
              between(statements, 10, 40) &&
              (between(join - loop, 350, 1100) ||
               between(join - loop, 40 * statements, 50 * statements));
     }},
    // Fills an array element by element, decodes it and writes the result.
    {20818, 51,
     [](const rule_view& s) {
       if (!between(s.len, 3000, 524288)) return false;
       const position array = s.first(4);
       const position write = s.next(522, array);
       if (!between(write - array, 3000, 5000)) return false;
       const i64 decodes = s.count(763, array, write);
       // The 1013 must come in the second half of the stretch, after the elements are filled in.
       // With four decodes, 8 to 12 of 140 are accepted, and the scan of the assignments comes
       // last.
       return s.next(1013, array) > (write - array) / 2 && between(decodes, 3, 5) &&
              between(s.count(140, array, write), 2 * decodes, 3 * decodes) &&
              between(s.count(276, array, write), 1, 3) &&
              is_row_of_element_assignments(s.text.slice(array, write));
     }},
    // Packed code that is largely backslashes, inside a script of hexadecimal escapes.
    {20820, 27,
     [](const rule_view& s) {
       // Over 65536 bytes must have gone in decoding. With \xNN escapes, which lose three bytes
       // each, that is about 21846 escapes or more.
       if (!(between(s.len, 65536, 524288) && s.loaded.len - s.len > 65536)) return false;
       const position packer = s.first(420);
       const position split = s.next(324, packer);
       return between(split - packer, 16384, 32768) && s.has(672, split, split + 50) &&
              packer > 10 && s.has(672, packer - 10, packer) &&
              between(s.count(1461, packer, split), 30, 70) && s.digits > 16384 &&
              s.hist('\\') > 20000 && s.hist('\\') < s.hist('x') &&
              s.hist('x') <= s.hist('\\') + 999 &&
              is_packed_with_backslashes(s.text.slice(packer, split));
     }},
    // A decoder that follows a long stretch without blanks.
    {20821, 27,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 2097152)) return false;
       const i64 anchors = s.count(1706);
       // With two anchors there must be 6 to 12 of 1540. The test for one or more anchors stands
       // first, as both bounds are zero without any.
       if (!(between(anchors, 1, 10) && between(s.count(1540), 3 * anchors, 6 * anchors))) {
         return false;
       }
       const position decoder = find_late_decoder(s);
       // `decoder` is tested before it is used. The 4096 bytes that must be free of blanks begin
       // 16384 bytes before it, so they lie well inside the data and not next to the decoder.
       return decoder && !text_contains(s.text.sub(decoder - 16384, 4096), " ");
     }},
    {20823, 27,
     [](const rule_view& s) {
       // A name of the form _0x has one '_' and at least one '0', so the '_' may not exceed the
       // '0' and must reach a third of them. With 300 '[' there must be 300 to 900 '_'.
       if (!(between(s.len, 400, 262144) && between(s.hist('_'), s.hist('0') / 3, s.hist('0')) &&
             between(s.hist('_'), s.hist('['), 3 * s.hist('[')) &&
             between(s.count(1461), s.len / 50, s.len / 10) && has_marked_declaration(s))) {
         return false;
       }
       const position request = s.chain(200, 0, {17, 1651, 1114, 413, 809});
       // The request is found first by its whole chain and the start is then looked for in the 300
       // bytes before it. In that short stretch there must be 8 to 30 of the _0x names.
       const position start = s.next(1114, request - 300);
       return between(s.count(17), 1, 5) && request > 300 && start < request &&
              between(s.count(1461, start, request), 8, 30);
     }},
    {20824, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 300, 1000) && between(s.count(17), 1, 2) &&
             between(s.count(1114), 3, 6))) {
         return false;
       }
       const position start = s.chain(80, 0, {305, 1651});
       const position request = s.chain(200, start, {17, 1651, 1114, 413, 1449, 1327, 809});
       // The pattern is searched only in the first half of the stretch between start and request.
       // With a request 300 bytes after the start that is the first 150 bytes.
       return between(request - start, 200, 400) &&
              s.holds(s.text.sub(start, (request - start) / 2), set2(135));
     }},
    {20825, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 1048576) && s.count(1674) == 1)) return false;
       const position eval = s.first(1674);
       // The single eval ends the range for the other counts, which all run from the start of the
       // text up to it. eval > 32768 stands first and so also covers the look back of 100 bytes
       // for the return.
       if (!(eval > 32768 && s.has(234, eval - 100, eval) && between(s.count(660, 0, eval), 2, 5) &&
             between(s.count(1444, 0, eval), 1, 3) && between(s.count(637, 0, eval), 1, 3) &&
             between(s.count(763, 0, eval), 1, 4) && between(s.count(276, 0, eval), 30, 60) &&
             between(s.count(1651, 0, eval), 20, 40) && s.feature(FEAT_LETTER_PERCENT) > 65)) {
         return false;
       }
       const position shift = s.chain(20, 0, {660, 1473});
       // The test keyword 1523 may come once before the shift, so the rotation belongs to the
       // first loop. The scan for a variable that dominates the text up to the eval is left for
       // the end.
       return shift < eval && s.count(1523, 0, shift) == 1 && s.chain(20, 0, {660, 943}) < eval &&
              has_dominant_variable(s, eval);
     }},
    // A miner whose names stand in the word list of packed code.
    {20826, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 1048576) && s.has_all({724, 1560, 749, 1177}) &&
             s.feature(FEAT_ENTROPY) > 50000 &&
             between(s.hist('\\'), s.hist('x'), 2 * s.hist('x')) && s.count(1461) > 30)) {
         return false;
       }
       const position miner = s.word(1560, 0, WORD_START);
       const position service = s.word(724, 0, WORD_START);
       // Both names must stand as words after a '|', which separates the words in the list of
       // packed code. The positions are tested first, so the index one byte before them is valid.
       return miner > 16384 && s.text[miner - 1] == '|' && service > 16384 &&
              s.text[service - 1] == '|';
     }},
    {20834, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 1048576) && between(s.count(1672), 2, 4))) return false;
       const position version = s.next(451, s.chain(30, 0, {739, 1672, 901}));
       // version + 100 < s.len covers both reads that follow: the comparison begins 8 bytes after
       // the version, and the fingerprint takes bytes 20 to 83 after it.
       return version + 100 < s.len && s.begins_with(s.text.sub(version + 8, 16), 1467) &&
              s.feature(FEAT_LETTER_PERCENT) > 70 &&
              s.has_fingerprint(20834, s.text.sub(version + 20, 64));
     }},
    // A shell script that evaluates what it deciphers with a password.
    {20651, 48,
     [](const rule_view& s) {
       if (!between(s.len, 300, 800)) return false;
       const position eval = s.next(672, s.first(1244));
       const position options = s.chain(30, eval, {672, 1024, 988, 1672});
       // If 1688 doesn't follow the options, the next ')' ends them instead. `end > options` is
       // then needed so that the slice for the two patterns isn't empty.
       const position end = s.next(1688, options).or_else(text_find_byte(s.text, ')', options));
       return end > options && between(end - eval, 70, 120) &&
              s.holds_all(s.text.slice(options, end), {set2(311), set2(348)});
     }},
    {20839, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 4096) && s.each_between({1069, 1523}, 1, 2))) return false;
       const position sleep = s.chain(20, s.first(1300), {193, 1069});
       const position exec = s.first(739);
       // The first 1523 after the sleep must come before the exec, and the exec must lie in the
       // last fifth of the text. The pattern has to begin exactly at the exec.
       return s.next(1523, sleep) < exec && percent(exec, s.len) > 80 &&
              s.begins_with(s.text.from(exec), set2(274));
     }},
    // Two executables in base64, over 1 MiB apart, and code that writes bytes to a file.
    {20848, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 1048576, 4194304) && s.has(844) &&
             s.feature(FEAT_LETTER_PERCENT) > 80 && between(s.count(978), 1, 3) &&
             s.count(1672) == s.count(978) && s.most_frequent() == 'a' && s.hist('a') > 262144)) {
         return false;
       }
       const position image = s.first(978);
       // The second image is searched from one byte after the first and must be over 1 MiB away.
       // Only the first 102400 bytes of the first image are checked for blanks, which is enough to
       // tell encoded data from code and keeps the scan short.
       return s.next(978, image + 1) - image > 1048576 &&
              !text_contains(s.text.sub(image, 102400), " ");
     }},
    {20849, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 800, 2048) && between(s.hist(','), 40, 100))) return false;
       const i64 functions = s.count(637);
       const position decode = s.first(763);
       const position timer = s.first(17);
       // With nine functions, three to seven returns are accepted, so at least two functions don't
       // return anything. The three keywords after that must come exactly once in the whole text,
       // which makes the first positions above the only ones.
       return between(functions, 6, 12) && between(s.count(234), functions / 3, functions - 2) &&
              s.each_once({763, 17, 11}) && decode > 20 &&
              s.has_all({234, 616}, decode - 20, decode) &&
              (s.len - timer <= 50 || s.has(637, timer, timer + 50)) &&
              s.holds(s.text.sub(timer, 50), set2(75));
     }},
};

}  // namespace

// The one function of this file that other code can call. It passes the two tables on in the order
// early, late, together with the state of the scan and the list for the results, and gives back
// the status of that run unchanged.
status ruleset_js_file5(scan_state& state, detection_list& list) {
  return ruleset_run_tables({EARLY_BLOCKS, LATE_BLOCKS}, state, list);
}
