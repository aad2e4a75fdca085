// The third general rule file. It judges how obfuscated a script is, by the proportions of its
// bytes, by short patterns of quotes and brackets, and by its strings.

#include "rules/general/general_file3_walks.h"
#include "rules/general/general_files.h"
#include "rules/quoted_strings.h"
#include "rules/runner.h"
#include "text/patterns.h"

namespace {

// How many of these bytes there are for each hundred bytes of punctuation, or of the whole text.
position of_punctuation(const rule_view& s, std::string_view bytes) {
  // The base is the script's punctuation, not its length. A set of several bytes is counted as
  // one: 30 opening and 30 closing parentheses among 1000 punctuation bytes give 6 for "()".
  return per_hundred(s.hist(bytes), s.punctuation);
}
// The caller supplies the count, and the base is the original length, which is kept apart from the
// length of the scan text. Keep it distinct from pattern_density, which divides by the scan text,
// when a limit is moved from one to the other.
position of_original(const rule_view& s, i64 count) { return per_hundred(count, s.original_len); }

// How often the pattern occurs for each hundred bytes of the scan text.
position pattern_density(const rule_view& s, std::string_view pattern) {
  return per_hundred(text_count_pattern(s.text, pattern), s.len);
}

// Whether it occurs more than `count` times, and more than `density` times in a hundred bytes.
bool is_frequent(text_span text, std::string_view pattern, i64 count, i64 density) {
  // The two limits do different work. The count keeps a short text with a handful of hits from
  // passing, and the density keeps a long text from passing on its size alone. With limits 100 and
  // 3, 200 hits pass in 5000 bytes, where they make 4 in a hundred, but fail in 10000 bytes, where
  // they make 2.
  const i64 found = text_count_pattern(text, pattern);
  return found > count && per_hundred(found, text.len) > density;
}

// Without a range the whole scan text is counted. A caller that passes a range asks about the
// loops of one stretch, such as those between a string method and the array after it.
i64 count_loop_heads(const rule_view& s, position from = 0, position to = TO_END) {
  return s.count(774, from, to) + s.count(169, from, to) + s.count(1495, from, to) +
         s.count(185, from, to);
}

// One array of strings, one loop and one late eval, with few parentheses or brackets.
bool is_array_fed_to_eval(const rule_view& s) {
  // This is the shape that both the number array rule and the string array rule start from, so a
  // change here moves both. The words 1523 and 1007 are added up, so either kind of loop will do,
  // but not one of each. Word 672 occurs once and starts within the last 1023 bytes: in a script
  // of 40000 bytes, at 38977 or later.
  return s.page.node_count() <= 9 && s.len > 32768 && s.count(1525) == 1 && s.count(1075) == 1 &&
         s.count(1523) + s.count(1007) == 1 && s.count(672) == 1 && s.count(1651) <= 1 &&
         s.len - s.word(672, 0) <= 1023 && s.text[s.chain(4, 0, {1525, 1075}) + 6].is_quote() &&
         s.hist('(') <= 19 && s.hist('[') <= 19;
}

// A method is added to strings that replaces in `this`. Answers where its global pattern ends.
position end_of_replacing_method(const rule_view& s) {
  // Both rules that use this method test the answer before they search further, and then look for
  // their loops and their array from that position on.
  if (!(s.page.node_count() <= 19 && between(s.len, 16384, 65536))) return NOT_FOUND;
  const position method = s.chain(100, 0, {616, 92, 1328});
  const position end = s.next(1342, method);
  // Words 103 and 939 must both turn up between the start of the method and its pattern. If either
  // first occurs after the pattern, the pattern belongs to some other code and the answer is
  // NOT_FOUND.
  return s.next(103, method) <= end && s.next(939, method) <= end ? end : NOT_FOUND;
}

// A few huge declarations make up nearly all of a script that ends by using the script host.
verdict judge_huge_declarations(const rule_view& s) {
  // Declarations are dense at the front and then nearly stop: more than 100 in the first 4096
  // bytes, but at most 19 from there to the middle. The lower limit on the length keeps the middle
  // well beyond 4096, so the second range is never empty.
  if (!(between(s.len, 131073, 1048575) && s.has(1373) && s.count(276, 0, 4096) > 100 &&
        s.count(276, 4096, s.len / 2) <= 19 && between(s.count(1141), 1, 2) &&
        between(s.count(637), 11, 99))) {
    return NO_MATCH;
  }
  const position end = s.next(926, s.len - 1024);
  // The wide gaps between declarations must add up to all but 16384 bytes of the script. At 200000
  // bytes that is a sum above 183616, so ordinary code has room for little more than the start and
  // the end.
  if (!(end && s.chain(100, s.len - 2048, {1651, 276, 926}) &&
        sum_wide_declaration_gaps(s, end) > s.len - 16384)) {
    return NO_MATCH;
  }
  // The first form is made of numbers. At 300000 bytes it needs more than 150000 digits, more than
  // 75000 commas, and from 1001 to 2999 letters. The band for letters shuts out both a bare table
  // of numbers and a script with a normal share of code.
  if (s.len / 2 < s.digits && s.len / 4 < s.hist(',') && s.has_all({1706, 590, 660}) &&
      between(s.count(943), 1, 4) &&
      s.chain(50, s.chain(50, 0, {926, 1651}) - 1024, {1007, 1013}) && s.len / 300 < s.letters &&
      s.letters < s.len / 100 && s.len / 4 < s.punctuation) {
    return {20238, 27};
  }
  // The second form is reached when the numeric one fails. More than half is letters, and `a` is
  // more than twice as frequent as `e`, a proportion that English words and usual program text do
  // not have.
  if (s.len / 2 < s.letters && s.hist('e') * 2 < s.hist('a')) return {20239, 27};
  return NO_MATCH;
}

bool is_number_array_fed_to_eval(const rule_view& s) {
  // The shape is settled before any proportion is worked out. The proportions below say nothing
  // about where the array or the eval stands, so they are of use only together with this test.
  if (!is_array_fed_to_eval(s)) return false;
  const position commas = of_punctuation(s, ",");
  const position digits = of_original(s, s.digits);
  const position punctuation = of_original(s, s.punctuation);
  const position items = pattern_density(s, "d,");
  // Three mixes are accepted. In the first, commas are nearly all of the punctuation. In the
  // second, commas and slashes share it, at 46 or more each, so together they make at least 92.
  // The third allows fewer digits, from 41 instead of above 60, because spaces take up at least 21
  // of each hundred bytes.
  return (commas > 90 && digits > 60 && punctuation > 30 && items > 30) ||
         (commas >= 46 && of_punctuation(s, "/") >= 46 && digits >= 56 && punctuation >= 41 &&
          items >= 16) ||
         (commas >= 91 && digits >= 41 && punctuation >= 26 && of_original(s, s.hist(' ')) >= 21 &&
          items >= 21);
}

verdict judge_string_array_fed_to_eval(const rule_view& s) {
  // The same shape as for number arrays is asked for, and the bytes between the quotes then
  // decide. Several limits below differ by one between `>` and `>=`, so keep each operator with
  // its own number.
  if (!is_array_fed_to_eval(s)) return NO_MATCH;
  const position commas = of_punctuation(s, ",");
  const position double_quotes = of_punctuation(s, "\"");
  const position letters = of_original(s, s.letters);
  const position punctuation = of_original(s, s.punctuation);
  const position tight_items = pattern_density(s, "\",\"");
  const position spaced_items = pattern_density(s, "\", \"");
  // The items may be written with or without a space after the comma, and the two spellings are
  // measured separately, not added up. The second half is for strings that are also joined by plus
  // signs: it accepts a lower share of commas and letters, but wants punctuation at 66 or more.
  if ((commas > 25 && double_quotes > 60 && punctuation > 40 && letters > 35 &&
       (tight_items > 10 || spaced_items >= 11)) ||
      (of_punctuation(s, "+") >= 11 && commas >= 11 && double_quotes >= 61 && punctuation >= 66 &&
       letters >= 26 && (tight_items > 15 || spaced_items >= 16))) {
    return {60144, 31};
  }
  // The form with single quotes is tried after the one with double quotes has failed. Letters,
  // spaces and punctuation must fill 91 of each hundred bytes, which leaves at most 9 for digits
  // and all else. The limits of 9 brackets are tighter than the 19 that the shared shape allows.
  if (commas >= 31 && of_punctuation(s, "'") >= 61 && punctuation >= 41 && letters >= 31 &&
      of_original(s, s.hist(' ') + s.letters + s.punctuation) >= 91 &&
      pattern_density(s, "',") >= 11 && s.hist('(') <= 9 && s.hist('[') <= 9) {
    return {60147, 31};
  }
  return NO_MATCH;
}

// A decoder that is added to the string prototype, and a long stretch without declarations.
verdict judge_prototype_decoder(const rule_view& s) {
  // Several limits grow with the script. At 20000 bytes there must be 41 to 99 declarations and
  // more than 1666 digits. The verdicts further down add upper limits on the digits, so this lower
  // one holds for all of them.
  if (!(between(s.len, 16384, 40000) && s.page.node_count() <= 9 && s.has_all({92, 1141}) &&
        s.len / 500 < s.count(276) && s.count(276) < s.len / 200 && between(s.count(105), 2, 8) &&
        between(s.count(763), 1, 8) && s.chain(30, 0, {103, 939}) &&
        s.chain(80, 0, {616, 92, 1651}) && s.len / 12 < s.digits)) {
    return NO_MATCH;
  }
  // The handler is looked for after word 1300 first, and after word 234 if that chain does not
  // occur. The position found is used again below, where it may have to lie in the last 1024
  // bytes.
  const position handler = s.chain(30, 0, {1300, 1141}).or_else(s.chain(30, 0, {234, 1141}));
  if (!handler) return NO_MATCH;
  const position array = s.first(4);
  // The long stretch without declarations can show in two ways. Either the next declaration after
  // the array is a tenth to a quarter of the script away, or the handler is at the very end and a
  // gap is found between a fifth and a half of the script. At 20000 bytes the first way means 2000
  // to 5000 bytes.
  if (!(between(s.next(276, array) - array, s.len / 10, s.len / 4) ||
        (handler > s.len - 1024 && !s.first_gap(276, s.len / 5, s.len / 2).empty()))) {
    return NO_MATCH;
  }

  const position result = s.chain(100, 0, {234, 103, 103});
  // This is the most specific verdict and is therefore tried first. With the lower limit from
  // above, the digits must lie in a narrow band: at 24000 bytes, from 2001 to 3000.
  if (s.has_all({446, 672, 926, 664}) && result > s.len - 1024 && s.digits <= s.len / 8) {
    return {20312, 27};
  }
  // The three verdicts that are left share these two conditions. They allow twice the share of
  // digits that the verdict above does, a quarter instead of an eighth.
  if (!s.has(1473) || s.digits > s.len / 4) return NO_MATCH;
  // The order decides which verdict is given. A script with word 672 gets this one even if it also
  // has word 926. The last test asks for another chain and matters when `result` was not found.
  if (s.has(672)) return {20313, 27};
  if (s.has(926) && result) return {20314, 27};
  if (s.has(926) && s.chain(100, 0, {92, 234, 103})) return {20321, 27};
  return NO_MATCH;
}

// A block takes one of two forms. Most give a pair of numbers and a test that answers yes or no. A
// block with a lone function lets that function pick the pair itself, which is needed where one
// analysis can end in several verdicts. Helpers that keep the whole condition in one place, like
// is_number_array_fed_to_eval, are named directly instead of being wrapped in a lambda.
constexpr rule_block BLOCKS[] = {
    // Many small functions that only return, and a closing try block that calls them.
    {60113, 31,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 32768)) return false;
       // Functions are counted in the first half, and the returns in the same half may differ from
       // them by one at most: 50 functions go with 49 to 51 returns. The tolerance covers a
       // function that the middle of the script cuts in two.
       const i64 functions = s.count(637, 0, s.len / 2);
       if (!(functions > 40 && s.first(637) < 500)) return false;
       // The try block is looked for from the middle on, so one among the small functions is not
       // taken for the closing one. Its handler must start within the last 49 bytes and at most
       // 1023 bytes after the try.
       const position try_block = s.word(576, s.len / 2);
       const position handler = s.next(1141, try_block);
       return s.len - handler <= 49 && handler - try_block <= 1023 &&
              between(s.count(234, 0, s.len / 2), functions - 1, functions + 1) &&
              has_empty_calls_around(s.text, try_block, handler);
     }},
    // Code is appended piece by piece and then made into a function.
    {60114, 31,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 16384)) return false;
       // This declaration marks the end of the appended pieces. It must be in the last 1023 bytes
       // and come before the first loop, so the pieces are checked up to this position and the
       // code that assembles them is left out. At 3000 bytes the search starts at 1500, and the
       // declaration must be at 1977 or later.
       const position declaration = s.next(276, s.len / 2);
       return declaration > 1024 && s.len - declaration <= 1023 && declaration < s.first(1523) &&
              s.chain(10, 0, {1525, 1651}) && s.chain(10, 0, {1525, 1075}) &&
              s.chain(10, 0, {1525, 1196}) && between(s.count(276), 6, 14) &&
              between(s.count(1651), 3, 5) && has_appends_up_to(s.text, declaration) &&
              of_punctuation(s, "+") > 10 && of_punctuation(s, "=") > 10 &&
              of_punctuation(s, QUOTES) > 25 && per_hundred(s.digits, s.loaded.len) > 12;
     }},
    {judge_huge_declarations},
    {60116, 31,
     [](const rule_view& s) {
       // The share of punctuation is taken of the loaded text, and the joints are looked for there
       // too. That is why both texts have a minimum length of their own.
       return s.loaded.len > 20480 && s.len > 10240 && s.word(672, 0) && s.first(276) <= 1023 &&
              per_hundred(s.punctuation, s.loaded.len) > 25 && has_joints_throughout(s.loaded);
     }},
    // A timer that writes a link to a false jQuery, with the referrer and the page's meta data.
    {20243, 27,
     [](const rule_view& s) {
       if (!s.has(1595)) return false;
       // Two chains start at the same timer. One leads to the end of the code, 401 to 1023 bytes
       // on, and the other to the link. The words that follow the link must still come before that
       // end, which ties all of it to one timer and not to separate parts of the page.
       const position timer = s.chain(50, 0, {17, 1238, 762, 268});
       const position end = s.chain(80, timer, {992, 306, 1623});
       const position link = s.chain(100, timer, {522, 1623, 1595});
       return 400 < end - timer && end - timer <= 1023 && s.chain(50, link, {1238, 53, 1568}) < end;
     }},
    {20383, 27, has_script_written_before_link},
    {60117, 31,
     [](const rule_view& s) {
       // Words are searched in the scan text, but the concatenation is looked for in the loaded
       // text, so the length limits apply to the latter.
       return between(s.loaded.len, 16384, 131072) && s.word(672, 0) && s.first(276) <= 1023 &&
              has_long_concatenation(s.loaded);
     }},
    {20254, 27,
     [](const rule_view& s) {
       // At 24000 bytes this needs more than 8000 digits and more than 3000 backslashes. Word 926
       // must occur in the first 100 bytes and, by the test below, once more after the eval that
       // ends the script, so one occurrence is not enough.
       if (!(between(s.len, 16385, 32767) && s.len / 3 < s.digits && s.len / 8 < s.hist('\\') &&
             s.first(926) < 100)) {
         return false;
       }
       const position eval = s.next(672, s.len / 2);
       return eval > s.len - 100 && s.each_between({1651, 234}, 11, 49) &&
              s.has(926, eval, TO_END) && s.most_frequent() == '\\';
     }},
    // Most of the object is \x escapes, and eval ends it.
    {20255, 27,
     [](const rule_view& s) {
       // The scan text is less than half of the object. The counts below are compared with the
       // size of the object, and digits and backslashes alone must come to more than half of it,
       // so they cannot be counts of the scan text.
       if (!(s.len > 16384 && s.len < s.size / 2 && 65536 < s.size && s.size <= 131071 &&
             s.first(276) <= 99 && s.next(672, s.len - 1024) > s.len - 100)) {
         return false;
       }
       // Each \x escape has one backslash, one `x` and two hex digits, so the first two counts
       // should nearly agree. The margin of 1024 leaves room for other uses of either byte. For an
       // object of 90000 bytes the backslashes must number 18000 to 30000, and the escapes as a
       // whole must exceed 45000 bytes.
       const i64 backslashes = s.hist('\\');
       const i64 hex_digits = s.hist_range('a', 'f') + s.digits;
       return s.size / 3 < s.digits && between(backslashes, s.size / 5, s.size / 3) &&
              between(s.hist('x'), backslashes - 1024, backslashes + 1024) && s.hist("[]") <= 49 &&
              s.letters < s.digits && (s.most_frequent() == '\\' || s.most_frequent() == 'x') &&
              s.size / 3 < hex_digits && s.size / 2 < backslashes + s.hist('x') + hex_digits;
     }},
    {60121, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && between(s.first(105), 2048, 8192))) return false;
       // The decoder reaches from the first word 105 to the next function expression. The counts
       // are limited to that stretch, so loops and tests elsewhere in the script do not help it to
       // match.
       const position decoder = s.first(105);
       const position end = s.word(1651, decoder);
       return between(end - decoder, 1024, 4096) && s.count(670, decoder, end) > 2 &&
              s.count(1523, decoder, end) > 2 && s.count(105, decoder, end) > 3 &&
              s.text[s.next(1651, s.chain(20, 0, {1126, 601, 92})) - 1].is_quote() &&
              s.first(4) <= 4095 && has_number_array_and_late_strings(s.text, s.first(4)) &&
              per_hundred(s.letters, s.loaded.len) > 70;
     }},
    {60122, 31,
     [](const rule_view& s) {
       // Five words may each occur one to three times, so there is little code, while both
       // patterns must be frequent on their own. A script with many hits for one pattern and few
       // for the other does not match.
       return s.loaded.len > 16384 && s.each_between({637, 672, 846, 1525, 1075}, 1, 3) &&
              is_frequent(s.loaded, "q);", 100, 3) && is_frequent(s.loaded, "=?d", 100, 3);
     }},
    // A script is inserted into the page, and a long base64 string is decoded in loops.
    {20259, 27,
     [](const rule_view& s) {
       if (s.len <= 1024) return false;
       // Each step starts where the one before it ended: the script type, then the declaration,
       // then the one after that. The chains give the position of their last word, so
       // `declaration` is the start of a word 276.
       const position type = s.chain(150, 0, {1238, 1186, 313});
       const position declaration = s.chain(150, type, {53, 71, 1141, 637, 276});
       // The search starts four bytes on so that it does not find the same declaration again. The
       // distance to the next one must be over 1024 bytes, which is the room for the base64
       // string.
       const position next = s.next(276, declaration + 4);
       if (!(next - declaration > 1024)) return false;
       const position decoder = s.chain(40, next, {763, 1013});
       return decoder - next <= 99 && s.chain(40, next, {1007, 1508}) &&
              between(s.digits, s.len / 12, s.len / 6) &&
              s.next(234, s.next(1523, decoder)) - declaration > 2000 &&
              declares_base64_string(s.text, declaration, next);
     }},
    // An array is filled item by item, joined and evaluated.
    {60128, 31,
     [](const rule_view& s) {
       // The pattern is tried with and without spaces, and each spelling has to pass alone. A
       // script with 300 of one and 300 of the other fails both limits of 500.
       return s.loaded.len > 8192 && s.count(637) == 0 &&
              s.each_between({672, 846, 1525, 1075}, 1, 1) &&
              (is_frequent(s.loaded, "d] = '", 500, 1) || is_frequent(s.loaded, "d]='", 500, 1));
     }},
    {60131, 31,
     [](const rule_view& s) {
       // Two texts are measured here: the length limits and the patterns use the raw text, while
       // the share of digits is taken of the scan text. At most 29 closing braces go with over
       // 1024 plus signs, so the script is long but has hardly any blocks.
       return between(s.raw.len, 262144, 1048576) && s.has(1525) &&
              per_hundred(s.digits, s.len) > 10 && s.hist('+') > 1024 && s.hist('=') > 1024 &&
              s.hist('}') <= 29 && between(s.count(1651), 1, 10) &&
              s.each_between({1013, 1123}, 1, 2) && text_count_pattern(s.raw, "+=qh") > 1999 &&
              text_count_pattern(s.raw, "q+") > 4;
     }},
    {60134, 31,
     [](const rule_view& s) {
       // The words 751 and 1075 must both start in the first 99 bytes, so the array stands at the
       // very top. As in the rule for joined items, the two spellings of the assignment are not
       // added up.
       return between(s.len, 4096, 16384) && s.has(672) && s.first(751) <= 99 &&
              s.first(1075) <= 99 && s.count(637) <= 1 && per_hundred(s.digits, s.len) > 10 &&
              per_hundred(s.hist('$'), s.len) > 1 &&
              (is_frequent(s.text, "d] = q", 200, 1) || is_frequent(s.text, "d]=q", 200, 1));
     }},
    {20265, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384)) return false;
       // The try block is the first one in the script, and what counts is what lies between it and
       // its handler: at least 1025 bytes, 11 declarations, and exactly one occurrence of word 672
       // or of word 1651.
       const position try_block = s.first(576);
       const position handler = s.next(1141, try_block);
       if (!(handler - try_block >= 1025 && s.count(276, try_block, handler) >= 11 &&
             s.len / 100 < s.count(276) && s.count(276) <= 199 && s.has(1126, try_block, handler) &&
             (s.count(672, try_block, handler) == 1 || s.count(1651, try_block, handler) == 1) &&
             s.chain(100, 0, {926, 276}))) {
         return false;
       }
       // Functions are optional. Either there are none before the try block, or there are at least
       // 10 with nearly as many returns: 20 functions go with 15 to 20 returns. A script with a
       // few functions at the front matches neither case.
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       return (!s.has(637, 0, try_block) ||
               (functions >= 10 && returns >= 10 && between(returns, functions - 5, functions))) &&
              s.repeated_chain(s.len / 200, 30, 1, {276, 4});
     }},
    // One huge string is split and evaluated.
    {60140, 31,
     [](const rule_view& s) {
       // The loaded text may be at most 1023 bytes longer than the scan text. Word 283 occurs
       // exactly once, so its first position is its sole one, and the long string must end just
       // before it.
       return s.len > 60000 && s.loaded.len < s.len + 1024 && s.page.node_count() < 5 &&
              s.has(1674) && s.count(276) <= 14 && s.count(1651) <= 2 &&
              s.count(1523) + s.count(1007) == 1 && s.count(672) == 1 && s.count(283) == 1 &&
              has_long_string_just_before(s.text, s.first(283));
     }},
    {20269, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 39999) && s.len / 6 < s.hist("',") && s.hist("',") < s.len / 3 &&
             s.has(926) && between(s.count(276), 101, 299))) {
         return false;
       }
       // The try block is searched from the middle, but the handler from the beginning. As the
       // handler must lie more than a thirtieth of the script after the try, an earlier handler
       // anywhere makes the rule fail. At 30000 bytes the distance must be 1001 to 2999.
       const position try_block = s.word(576, s.len / 2);
       const position handler = s.first(1141);
       return s.len / 30 < handler - try_block && handler - try_block < s.len / 10 &&
              handler > s.len - 1024 && between(s.count(276, try_block, handler), 11, 29) &&
              s.chain(20, try_block, {1525, 1651}) < handler && between(s.count(1075), 11, 99) &&
              (s.has(672, try_block, try_block + 100) ||
               s.chain(100, try_block, {897, 897}) - try_block <= 199);
     }},
    {60143, 31, is_number_array_fed_to_eval},
    {judge_string_array_fed_to_eval},
    {20279, 27,
     [](const rule_view& s) {
       // Equals signs and semicolons must be within 100 of each other, which is what a long run of
       // plain assignments leaves behind. At 20000 bytes quotes and equals signs together must
       // exceed 2000, and semicolons must exceed 800.
       if (!(between(s.len, 8193, 49999) && s.digits < s.len / 2 && s.len / 10 < s.hist("='") &&
             s.len / 25 < s.hist(';') && s.hist(';') - 100 < s.hist('=') &&
             s.hist('=') < s.hist(';') + 100 && between(s.count(1007, s.len / 2, TO_END), 1, 4) &&
             s.count(637) <= 2)) {
         return false;
       }
       // Starting 1024 bytes before the end skips loops in the body of the script. The word found
       // must be 11 to 49 bytes from the end and be followed directly by a bracket, four bytes on.
       const position self = s.chain(100, s.len - 1024, {1007, 276, 103});
       return 10 < s.len - self && s.len - self <= 49 && s.text[self + 4] == '[' &&
              has_plain_loop_before(s, self);
     }},
    // An array of 256 numbers beside a replacing string method.
    {60145, 31,
     [](const rule_view& s) {
       // The first step gives the end of the string method, and the loops are counted from there
       // to the end of the script. The number table is found separately and may stand on either
       // side of the method.
       const position end = end_of_replacing_method(s);
       if (!end) return false;
       const position array = s.chain(4, 0, {1525, 1075});
       // A list of 256 numbers has 255 commas between them, and the last number has none after it.
       // The count must therefore be exactly 255 within 2047 bytes of the array, and a table of
       // any other size fails.
       return s.count(1523, end, TO_END) > 3 && s.has(445) && s.count(117) > 7 &&
              s.count(21) > 100 && text_count_pattern(s.text, "d,", array, array + 2047) == 255 &&
              between(of_original(s, s.punctuation), 5, 15) && of_punctuation(s, ",") > 15 &&
              of_punctuation(s, "\"") > 15;
     }},
    {60146, 31,
     [](const rule_view& s) {
       if (!(s.page.node_count() <= 9 && between(s.len, 4096, 16384) && s.first(276) <= 100)) {
         return false;
       }
       // The bytes three and two before this word must be "+=", with one byte left between the
       // sign and the word. A further occurrence must follow, hence the search from one byte
       // beyond it.
       const position self = s.chain(100, 0, {1007, 276, 103});
       return self > s.len - 1024 && s.text.has_at(self - 3, "+=") && s.next(103, self + 1) &&
              s.count(276, s.len - 1024, TO_END) > 20 && has_like_named_strings(s, s.first(276)) &&
              of_punctuation(s, "'") > 20 && of_original(s, s.punctuation) > 20;
     }},
    {60148, 31,
     [](const rule_view& s) {
       // The first function must start at 1 to 99 before the byte in front of it is read, so that
       // the index is 0 at the least. Keep these two tests in this order.
       return s.page.node_count() <= 19 && between(s.len, 16384, 65536) && s.hist('%') > 0 &&
              s.hist(QUOTES) <= 39 && of_original(s, s.digits) > 10 && s.chain(4, 0, {1525, 909}) &&
              s.chain(100, 0, {846, 283}) && between(s.first(1651), 1, 99) &&
              s.text[s.first(1651) - 1] == '(' && s.count(1651) <= 9 && s.count(276) <= 39 &&
              has_function_with_number_lists(s) && has_call_with_long_string(s);
     }},
    // A list of strings, a table to translate them, a loop and eval.
    {60149, 31,
     [](const rule_view& s) {
       // Either kind of quote may reach the limit of 20, but not both together: 12 of each in a
       // hundred bytes is not enough.
       if (!(s.page.node_count() <= 9 && s.len >= 32769 && of_original(s, s.hist(',')) >= 11 &&
             (of_original(s, s.hist('\'')) > 20 || of_original(s, s.hist('"')) > 20) &&
             s.hist('[') <= 19)) {
         return false;
       }
       // The loop must be in the last 1023 bytes, and the eval after it. Since the first eval in
       // the script is the one compared, an eval anywhere in the long list makes the rule fail.
       const position loop = s.word(1007, 0);
       return s.len - loop <= 1023 && loop < s.word(672, 0) && s.count(1651) <= 1 &&
              s.count(276) <= 19 && consists_of_string_list(s) && has_long_object_literal(s.text);
     }},
    // A program in hex digits is written to a file and run.
    {20293, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 262143) && s.len / 2 < s.digits)) return false;
       const position program = s.first(1190);
       const position run = s.next(586, program).or_else(s.next(318, program));
       return run - program > s.len / 2 && s.len - run <= 199 &&
              s.chain(40, run - 1024, {1393, 926, 1012}) &&
              s.has_all({1550, 280, 586}, run - 1024, run) &&
              text_leading_run(s.text.sub(program, 1024), CC_HEX).len == 1024;
     }},
    {60150, 31,
     [](const rule_view& s) {
       // Here the array must come after the string method, unlike in the rule with 256 numbers.
       // More than three loops must lie between the two, and the commas are counted in the 2048
       // bytes from the array on.
       const position end = end_of_replacing_method(s);
       if (!end) return false;
       const position array = s.chain(4, 0, {1525, 1075});
       return end < array && count_loop_heads(s, end, array) > 3 &&
              text_count_byte(s.text.sub(array, 2048), ',') > 50 &&
              of_original(s, s.letters) > 64 && of_original(s, s.punctuation) > 5 &&
              of_punctuation(s, ",") > 10 &&
              (of_punctuation(s, "\"") > 10 || of_punctuation(s, "'") > 10) &&
              of_punctuation(s, "()") > 10 && has_string_lists_and_one_object(s.text, array);
     }},
    {60151, 31,
     [](const rule_view& s) {
       // Tests, loops and calls are limited so that almost no code can surround the long string.
       // The first word 283 and the one word 1674 are handed over as the places where that string
       // should end.
       return s.len > 32768 && s.page.node_count() <= 9 && s.has(283) && s.count(1674) == 1 &&
              s.count(1007) + s.count(1523) == 1 && s.count(436) + s.count(384) <= 4 &&
              has_long_string_before_call(s.text, s.first(283), s.first(1674));
     }},
    {20294, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && s.has_all({171, 839}) && s.first(276) <= 9)) {
         return false;
       }
       // The declarations are tied to the length and also to the signs that go with them. At 12000
       // bytes there must be 301 to 599. With 400 of them, equals signs and semicolons must each
       // number 400 to 801, so one or two belong to each declaration.
       const i64 declarations = s.count(276);
       return s.len / 40 < declarations && declarations < s.len / 20 &&
              between(declarations, s.hist('=') / 2, s.hist('=')) &&
              between(declarations, s.hist(';') / 2, s.hist(';')) && s.digits / 2 < s.punctuation &&
              between(s.punctuation, s.len / 8, s.len / 4) &&
              has_eval_alias_used_at_end(s, s.first(276));
     }},
    {60152, 31,
     [](const rule_view& s) {
       // The whole script is small, and each limit on loops and tests is an upper one. What has to
       // be present are three to nine functions, as many returns, and strings that are passed as
       // first arguments.
       return between(s.len, 2048, 8192) && s.page.node_count() <= 9 && s.first(1651) <= 99 &&
              count_loop_heads(s) <= 4 && s.count(1161) + s.count(436) <= 4 &&
              s.each_between({1651, 234}, 3, 9) && of_original(s, s.punctuation) > 10 &&
              of_punctuation(s, "()") > 5 && of_punctuation(s, "+") > 5 &&
              of_punctuation(s, QUOTES) > 20 && has_strings_as_first_arguments(s.text);
     }},
    // An array of many function expressions that each return one value.
    {60153, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 262144, 1048576) && s.page.node_count() <= 9 && s.hist('[') <= 9 &&
             s.has(1674, s.len - 1024, TO_END))) {
         return false;
       }
       // The first function must start at 3 or later, which keeps the look two bytes back inside
       // the text. Those two bytes must open the array and a parenthesis.
       const position function = s.first(1651);
       const i64 functions = s.count(1651);
       // Functions and returns must be equal in number, and both grow with the script: for an
       // original of 300000 bytes, twice the number of functions must reach 9000, so 4500
       // functions are needed.
       return between(function, 3, 99) && s.text.has_at(function - 2, "[(") &&
              s.next(234, function) - function <= 49 && count_loop_heads(s) == 1 &&
              functions >= 101 && functions == s.count(234) && of_original(s, 2 * functions) >= 3 &&
              of_original(s, s.punctuation) >= 21 && of_punctuation(s, QUOTES) >= 11 &&
              of_punctuation(s, "()") >= 31 &&
              text_count_pattern(s.text, ":_q", s.len - 1024, s.len - 3) >= 41;
     }},
    {20301, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && between(s.hist('\''), s.hist('='), 2 * s.hist('=')) &&
             s.hist('+') < s.hist('=') && s.hist('=') < s.hist(';') && s.first(276) <= 49)) {
         return false;
       }
       // The code in question runs from the first declaration to the next eval. The chain from the
       // loop must end at that same eval, not at a later one, and the counts below are kept to
       // this stretch. One byte value alone must occur more often than half the length of the
       // script.
       const position start = s.first(276);
       const position eval = s.next(672, start);
       const i64 declarations = s.count(276, start, eval);
       return between(eval - start, 16384, 32768) && s.chain(80, start, {1007, 103, 672}) == eval &&
              declarations > 100 && between(declarations, s.len / 200, s.len / 80) &&
              between(s.count(586, start, eval), 6, 14) &&
              between(s.count(171, start, eval), 2, 14) &&
              between(s.count(132, start, eval), 9, 29) && s.digits <= 1023 &&
              s.hist_max() > s.len / 2;
     }},
    {20302, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && s.first(276) <= 99 && s.count(276) <= 2)) return false;
       // The chain is anchored at the first declaration, and the handler it ends in must be in the
       // second half. All functions and returns are then counted from there on, with more than two
       // returns for each function: 2 functions need at least 5.
       const position handler = s.chain(100, s.first(276), {1141, 672, 1141});
       const i64 functions = s.count(637, handler, TO_END);
       return handler > s.len / 2 && between(functions, 1, 3) &&
              2 * functions < s.count(234, handler, TO_END) && s.has(664) &&
              between(s.len - s.chain(80, handler, {1523, 939, 1193}), 1024, 3000);
     }},
    // One huge list, with a loop and eval at its edges.
    {20306, 27,
     [](const rule_view& s) {
       // An edge is the first 99 or the last 2047 bytes: at 40000 bytes, up to 99 or from 37953
       // on. The eval and the loop are tested apart, so one may stand at the start and the other
       // at the end. A loop of the second kind is considered if the first kind does not occur.
       const auto is_at_edge = [&s](position at) { return at <= 99 || s.len - at <= 2047; };
       return between(s.len, 32768, 131072) && between(s.count(276), 1, 9) && s.count(672) == 1 &&
              between(s.hist(','), s.len / 8, s.len / 2) && s.digits <= 1023 &&
              s.letters / 3 < s.hist(',') && s.hist('[') <= 4 && s.hist('[') == s.hist(']') &&
              is_at_edge(s.first(672)) && is_at_edge(s.first(1523).or_else(s.first(1007))) &&
              has_dominant_statement(s);
     }},
    // The shell is asked to execute a download command that is spelled with carets.
    {20310, 46,
     [](const rule_view& s) {
       if (!(s.len < 2048 && s.page.node_count() <= 9 && between(s.count(530), 1, 9))) return false;
       // The command is what lies between the call and the next word 280, and it must fill more
       // than half of the script. Carets and hyphens are counted together, 4 to 100 of them, and
       // must outnumber the opening parentheses, so that plain code with many calls is left out.
       const position call = s.chain(80, 0, {1012, 750, 1004});
       const position end = s.next(280, call);
       return s.first(1393) < call && end - call > s.len / 2 && s.hist('(') < s.hist("-^") &&
              between(s.hist("-^"), 4, 100) && hides_download_command(s, call, end);
     }},
    {judge_prototype_decoder},
    {20328, 27,
     [](const rule_view& s) {
       // No function, and an eval that starts in the last 100 bytes. The rest is a balance of
       // bytes: at 10000 bytes, 1000 to 2000 digits, 2001 to 3332 punctuation bytes, and more than
       // 1000 quotes and plus signs together.
       return between(s.len, 8192, 16384) && s.page.node_count() <= 9 && s.count(637) == 0 &&
              s.len / 100 < s.count(276) && s.count(276) < s.len / 10 &&
              between(s.digits, s.len / 10, s.len / 5) && s.next(672, s.len / 2) > s.len - 100 &&
              s.len / 5 < s.punctuation && s.punctuation < s.len / 3 &&
              s.len / 10 < s.hist("\"'+") && s.len / 50 < s.hist('+') && s.len / 50 < s.hist('=');
     }},
    {20335, 27,
     [](const rule_view& s) {
       if (!(s.len < 32768 && s.first(276) <= 99 && s.count(276) < s.len / 100)) return false;
       const position start = s.first(276);
       // The distance to this test must be more than a sixth of the script, and other words are
       // then required before it. The long first declaration is measured up to the next one, or to
       // the end of the script if there is no other. If it is 20000 bytes long, more than 10000
       // backslashes and `x` bytes are needed.
       const position test = s.chain(100, start, {436, 639, 306});
       return test - start > s.len / 6 && s.has_all({84, 1320}, 0, test) &&
              s.hist(';') < s.hist('"') && s.letters / 2 < s.digits &&
              !s.chain(16, 0, {1114, 1238}) &&
              (s.next(276, start + 4).or_else(s.len) - start) / 2 < s.hist("\\x") &&
              s.has_any({305, 352}, 0, test) && s.len / 2 < s.hist_range('a', 'f') + s.digits;
     }},
    // Eval of character codes that are mostly zeros and ones.
    {20336, 27,
     [](const rule_view& s) {
       // At 2000 bytes there must be over 1000 digits, more than half of them zeros and ones, and
       // with the commas these must pass 1000 bytes. All that is neither digit nor punctuation may
       // come to 1 to 99 bytes, which is just enough for the words around the list.
       return between(s.len, 1024, 4096) && s.first(672) <= 49 && s.len / 2 < s.digits &&
              s.chain(50, 0, {103, 672, 763}) <= 99 && s.digits / 2 < s.hist("01") &&
              s.len / 2 < s.hist("01,") && s.punctuation + s.digits < s.len &&
              s.len - s.punctuation - s.digits <= 99;
     }},
    // The words that make a hidden iframe are kept in \x escapes before the first function.
    {20337, 27,
     [](const rule_view& s) {
       // Both chains start at the first declaration. The one through the iframe words must end
       // before the one that reaches the first function and a declaration after it, so words that
       // are used later in the script do not count.
       if (!(between(s.len, 2048, 8192) && s.first(276) < 50)) return false;
       const position start = s.first(276);
       return between(s.count(1238), 21, 39) && between(s.count(306), 1, 4) &&
              s.len / 3 < s.digits && s.len / 3 < s.punctuation && s.most_frequent() == 'x' &&
              s.chain(150, start, {776, 1592, 67, 1268, 1215, 1558}) <
                  s.chain(50, start, {1651, 276});
     }},
    {20338, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && s.first(276) <= 49)) return false;
       const position start = s.first(276);
       // From the first declaration to the eval is all but 100 bytes of the script. The loop chain
       // must end within the 100 bytes before that eval, which puts the decoding step directly in
       // front of it.
       const position eval = s.next(672, start);
       return eval - start > s.len - 100 && between(s.count(276), 1, 4) && s.count(103) == 2 &&
              s.count(1013) == 1 && s.count(1007) == 1 &&
              between(s.chain(80, start, {1007, 616, 763, 590, 103, 572}), eval - 100, eval) &&
              s.digits < s.punctuation && s.hist('=') <= 99 && s.hist('"') <= 19;
     }},
    // A tiny script that evaluates the answer to a request, without any test or loop.
    {60155, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 1, 299) && s.page.node_count() <= 9 && s.hist(QUOTES) > 0 &&
             s.hist('{') == 0)) {
         return false;
       }
       // The word must be at 3 or later and have an equals sign two bytes before it, with one byte
       // between them. Testing the position first keeps the index inside the text.
       position word = s.word(507, 0);
       if (!(word > 2 && s.text[word - 2] == '=')) return false;
       // Each search starts at the word found before it, so the five must come in this order. The
       // same words in another order do not match.
       for (const keyword_id id : {909, 357, 238, 672, 1576}) word = s.word(id, word);
       return word && s.has_none({655, 597, 1469, 45, 1651, 436, 384, 1007, 1523});
     }},
    // A whole program is kept in one string.
    {60156, 31,
     [](const rule_view& s) {
       // The string with the program does not start at the first byte, and the three words of the
       // decoding step are searched in the last 500 bytes. The many declarations, tests and
       // functions that are required belong to the quoted program, as the rest is short.
       return s.len > 65536 && s.page.node_count() <= 4 && has_quoted_function_expression(s) &&
              s.word(1126, s.len - 500) && s.word(616, s.len - 500) && s.word(1444, s.len - 500) &&
              !s.text[0].is_quote() && of_original(s, s.punctuation) >= 41 &&
              of_punctuation(s, QUOTES) >= 11 && of_punctuation(s, "()") >= 6 &&
              of_punctuation(s, "[]") >= 6 && of_punctuation(s, "+") >= 3 &&
              of_punctuation(s, "\\") >= 31 && s.count(276) >= 101 &&
              between(s.count(384), 21, 49) && between(s.count(1651), 11, 29) &&
              has_long_string_ending_in_call(s.text);
     }},
    // A function expression that is little more than one huge string, mostly of digits.
    {60157, 31,
     [](const rule_view& s) {
       // The share of punctuation must be 0 although there is at least one such byte, which works
       // because the share is rounded down: in an original of 120000 bytes, 1 to 1199 pass. The
       // longest string must fill more than 97 of each hundred bytes.
       return s.len > 102400 && s.page.node_count() <= 4 && s.hist(')') <= 19 &&
              s.hist('=') <= 19 && s.hist(']') <= 9 && s.hist(QUOTES) <= 99 && s.has(1444) &&
              s.count(276) <= 9 && s.each_between({1523, 1007, 1651, 384, 436}, 0, 1) &&
              between(s.first(1651), 1, 9) && s.text[s.first(1651) - 1] == '(' &&
              text_contains(s.text.last(10), ")()") && !s.text[0].is_quote() &&
              s.punctuation >= 1 && of_original(s, s.punctuation) == 0 &&
              of_original(s, s.digits) >= 56 &&
              per_hundred(longest_quoted_string(s.text), s.len) > 97;
     }},
    // Code whose parentheses and quotes only appear once its \x escapes are decoded.
    {60158, 31,
     [](const rule_view& s) {
       // If each backslash opens a \x escape of four bytes, a share of 13 means that at least 52
       // of each hundred bytes are escapes. The low limits on brackets and quotes apply to the
       // text as written, before any escape is decoded.
       return between(s.len, 20480, 102400) && s.page.node_count() <= 4 && s.hist('(') <= 9 &&
              s.hist('[') <= 9 && s.hist('{') <= 9 && s.hist(QUOTES) <= 39 &&
              of_original(s, s.digits) > 24 && of_original(s, s.hist('x')) > 12 &&
              of_original(s, s.hist('\\')) > 12 && s.count(384) + s.count(436) <= 19 &&
              s.count(1651) <= 4 && s.has_all({1623, 306, 357}) &&
              text_find_pattern(s.text, "=_q(", 0, 19) && has_dense_code_with_closing_call(s.text);
     }},
    {60159, 31,
     [](const rule_view& s) {
       // Like the rule above for one huge string of digits, but the string ends before a comma, so
       // it is an argument among others. The decoding words must be in the last 1024 bytes, and
       // the script must end in a call of what it has built.
       return s.len > 65536 && s.page.node_count() <= 4 && s.hist(')') <= 29 && s.hist('}') <= 4 &&
              of_original(s, s.digits) > 70 && s.count(384) + s.count(436) <= 4 &&
              s.count(1651) <= 4 && s.word(1126, s.len - 1024) && s.word(616, s.len - 1024) &&
              s.word(1444, s.len - 1024) && text_contains(s.text.last(10), ")()") &&
              text_find_pattern(s.text, "=_qd", 0, 19) && !s.text[0].is_quote() &&
              has_long_string_before_comma(s.text);
     }},
    // Numbers between vertical bars are split, decoded and evaluated.
    {60163, 31,
     [](const rule_view& s) {
       // Each share builds on the one before. An original of 40000 bytes needs 24400 digits and
       // 8400 punctuation bytes, and at least 7644 of those must be vertical bars. This leaves
       // very few other signs for the code itself.
       return between(s.len, 32768, 102400) && s.page.node_count() <= 9 && s.hist('[') <= 24 &&
              s.each_between({1674, 283, 637, 234, 275}, 1, 3) &&
              s.each_between({590, 763, 616}, 1, 4) && between(s.count(276), 5, 9) &&
              between(s.count(1013), 1, 5) && between(s.count(1007), 2, 6) &&
              percent(s.digits, s.original_len) >= 61 &&
              percent(s.punctuation, s.original_len) >= 21 &&
              percent(s.hist('|'), s.punctuation) >= 91;
     }},
    {60164, 31,
     [](const rule_view& s) {
       // This is a profile made of counts and shares alone. It asks for no order and no place of
       // any word, so moving code around within the script does not change the answer.
       return between(s.len, 25000, 40000) && s.page.node_count() <= 9 && s.hist('[') <= 24 &&
              between(s.count(422), 1, 3) && between(s.count(1651), 150, 200) &&
              between(s.count(275), 1, 5) && between(s.count(276), 300, 400) &&
              between(s.count(234), 150, 200) && between(s.count(348), 130, 200) &&
              between(s.count(430), 10, 30) && s.word_starts() <= 4 && s.word_pair() <= 4 &&
              between(percent(s.punctuation, s.original_len), 11, 19) &&
              percent(s.digits, s.original_len) <= 2 && percent(s.hist(':'), s.punctuation) >= 6 &&
              percent(s.hist(','), s.punctuation) >= 6 && percent(s.hist('"'), s.punctuation) >= 16;
     }},
    {60165, 31,
     [](const rule_view& s) {
       // Many narrow counts are combined, and each is weak alone. The last test, which asks for a
       // string of over 6144 bytes, comes after all of them, so it is reached only by scripts that
       // fit the profile.
       return between(s.len, 16384, 32768) && s.page.node_count() <= 9 &&
              between(s.hist(','), 300, 500) && s.has_any({1473, 1477}) &&
              between(s.count(21), 10, 40) && s.each_between({248, 348, 1300, 616, 939}, 1, 10) &&
              between(s.count(430), 2, 10) && s.each_between({275, 1525}, 4, 12) &&
              between(s.count(837), 8, 20) && between(s.count(637), 12, 25) &&
              between(s.count(234), 15, 40) && between(s.count(276), 50, 80) &&
              between(s.count(590), 2, 8) && s.each_between({763, 1013, 1126}, 1, 4) &&
              s.each_between({283, 4, 1289}, 1, 3) && s.word_starts() <= 29 &&
              s.word_pair() <= 14 && between(percent(s.digits, s.original_len), 5, 15) &&
              between(percent(s.punctuation, s.original_len), 5, 15) &&
              longest_quoted_string(s.text) > 6144;
     }},
    {60166, 31,
     [](const rule_view& s) {
       // The limit on opening parentheses grows with the functions: 10 functions allow up to 89.
       // The string of more than 800 bytes is the sole part that looks at the content rather than
       // at counts.
       return between(s.len, 4096, 16384) && s.page.node_count() <= 9 && s.hist('[') <= 9 &&
              s.hist(QUOTES) > 100 && s.has_all({1140, 1300}) && between(s.count(1012), 1, 2) &&
              between(s.count(926), 2, 5) && s.each_between({1525, 114}, 1, 10) &&
              between(s.count(1126), 1, 16) && s.count(605) >= 2 && s.count(1289) >= 2 &&
              between(s.count(1651), 5, 50) && s.hist('(') < 9 * s.count(1651) &&
              s.count(234) >= 5 && between(s.count(276), 60, 300) && s.word_starts() <= 49 &&
              s.word_pair() == 1 && between(percent(s.punctuation, s.original_len), 10, 30) &&
              longest_quoted_string(s.text) > 800;
     }},
    {60168, 31,
     [](const rule_view& s) {
       // Much the same profile as the rule for one string above 6144 bytes, but it does not ask
       // for a long string. It wants more than 300 commas and words such as 672 and 445 in its
       // place.
       return between(s.len, 20000, 40000) && s.page.node_count() <= 9 && s.hist(',') > 300 &&
              s.each_between({672, 1126}, 1, 4) &&
              s.each_between({92, 348, 445, 660, 519, 939}, 1, 10) && between(s.count(616), 1, 8) &&
              between(s.count(4), 1, 3) && between(s.count(1473), 2, 10) &&
              s.each_between({763, 283, 430}, 1, 5) && between(s.count(275), 10, 20) &&
              between(s.count(637), 5, 20) && between(s.count(837), 10, 30) &&
              s.each_between({590, 1300}, 2, 6) && between(s.count(21), 20, 60) &&
              between(s.count(276), 50, 100) && s.word_starts() <= 29 && s.word_pair() <= 14 &&
              between(percent(s.digits, s.original_len), 5, 15) &&
              between(percent(s.punctuation, s.original_len), 5, 15);
     }},
    // A tiny script that names its own file, replaces and evaluates.
    {60169, 31,
     [](const rule_view& s) {
       return between(s.len, 100, 500) && s.page.node_count() <= 9 &&
              s.has_all({1679, 1533, 1443, 939, 1674});
     }},
    {60170, 31,
     [](const rule_view& s) {
       // Both ends are fixed: a function starts in the first 30 bytes and word 1080 is in the last
       // 10. With 4000 punctuation bytes, about 320 to 640 appends and 800 to 1200 single quotes
       // are expected, with far fewer double quotes.
       return between(s.len, 4096, 16384) && s.page.node_count() <= 9 && s.hist('[') <= 9 &&
              s.has(1080, s.len - 10, TO_END) && s.has(637, 0, 30) &&
              text_count_pattern(s.text, ";q") > 9 && text_count_pattern(s.text, "qq") > 50 &&
              between(percent(text_count(s.text, "+="), s.punctuation), 8, 16) &&
              between(percent(s.hist('"'), s.punctuation), 2, 8) &&
              between(percent(s.hist('\''), s.punctuation), 20, 30) &&
              between(percent(s.punctuation, s.original_len), 30, 50);
     }},
    {60172, 31,
     [](const rule_view& s) {
       // The final check reads the raw text, so that text has a minimum length of its own. Without
       // it, a short raw text could be judged on very few assignments.
       return between(s.len, 4096, 16384) && s.raw.len > 4096 && s.page.node_count() <= 9 &&
              s.page.script_count() <= 1 && s.hist('+') > 20 && !s.has(1651) &&
              between(s.count(276), 15, 30) && s.word_starts() <= 2 && s.word_pair() == 1 &&
              consists_of_assigned_strings(s.raw);
     }},
    {60173, 31,
     [](const rule_view& s) {
       // Strings are joined either by a plus sign or by appending, and one of the two styles must
       // reach 400 to 800 by itself. With 300 of each the rule does not match.
       return between(s.len, 8192, 20480) && s.page.node_count() <= 9 &&
              s.page.script_count() <= 1 && between(s.count(1651), 2, 3) &&
              between(s.count(276), 1, 25) && s.has(234, s.len - 50, TO_END) &&
              s.has(1080, s.len - 10, TO_END) &&
              (between(s.quotes(QS_PLUS_QUOTE), 400, 800) ||
               between(s.quotes(QS_APPEND_QUOTE), 400, 800)) &&
              s.quotes(QS_QUOTE_QUOTE) > 30 && s.quotes(QS_SEMICOLON_QUOTE) > 5 &&
              s.quotes(QS_RPAREN_QUOTE) > 5;
     }},
    // A downloader that calls its methods by quoted names.
    {60174, 31,
     [](const rule_view& s) {
       // All counts of words and of quoted forms have upper limits too, so a large script that
       // happens to contain the same words many times is left out.
       return between(s.len, 1024, 16384) && s.page.node_count() <= 9 &&
              s.page.script_count() <= 1 && between(s.count(1479), 1, 4) &&
              s.each_between({726, 502, 238, 1012}, 1, 3) && between(s.count(926), 1, 9) &&
              s.word_starts() <= 2 && s.word_pair() <= 4 &&
              between(s.quotes(QS_RBRACKET_LPAREN), 5, 20) &&
              between(s.quotes(QS_LBRACKET_QUOTE), 10, 30);
     }},
    {60175, 31,
     [](const rule_view& s) {
       // Nine kinds of quotes and brackets side by side must each occur at least once. The variety
       // is what counts here, not the number, so a single kind that is missing makes the rule
       // fail.
       return between(s.len, 15000, 25000) && s.page.node_count() <= 9 &&
              s.page.script_count() <= 1 && s.has_all({637, 763}) && between(s.count(926), 2, 4) &&
              between(s.count(1525), 4, 8) && s.word_pair() <= 4 &&
              has_assigned_and_numeric_strings(s.text) && s.quotes(QS_QUOTE_QUOTE) > 0 &&
              s.quotes(QS_RBRACKET_LPAREN) > 0 && s.quotes(QS_COMMA_QUOTE) > 0 &&
              s.quotes(QS_RPAREN_PLUS) > 0 && s.quotes(QS_RPAREN_RBRACKET) > 0 &&
              s.quotes(QS_RBRACKET_PLUS) > 0 && s.quotes(QS_RPAREN_RPAREN) > 0 &&
              s.quotes(QS_EMPTY_PARENS) > 0 && s.quotes(QS_LPAREN_QUOTE) > 0;
     }},
    // One long string, and a short decoder that returns a new function.
    {60176, 31,
     [](const rule_view& s) {
       // The longest string must fill at least 90 percent: at 10000 bytes that is 9000, which
       // leaves 1000 for the decoder and the call. One of the words 664 and 606 must occur exactly
       // once, and the other is then free.
       return between(s.len, 6000, 12000) && s.page.node_count() <= 9 &&
              s.chain(20, 0, {234, 1525, 1651}) && s.has(943) &&
              (s.count(664) == 1 || s.count(606) == 1) && between(s.count(1651), 3, 7) &&
              between(s.count(1525), 1, 4) && s.each_between({234, 276}, 3, 6) &&
              between(s.count(763), 1, 3) && between(s.word_pair(), 1, 2) &&
              text_contains(s.text.last(5), ");") &&
              percent(longest_quoted_string(s.text), s.len) > 89 &&
              between(s.quotes(QS_RPAREN_PLUS), 2, 6) && between(s.quotes(QS_EMPTY_PARENS), 6, 12);
     }},
    {60177, 31,
     [](const rule_view& s) {
       // The counts of quoted forms have lower limits and no upper ones, unlike the counts of
       // words. More joined strings never spoil a match, but more words may.
       return between(s.len, 16384, 32768) && s.page.node_count() <= 9 && s.has_any({1473, 1477}) &&
              s.has(283) && between(s.count(763), 2, 5) && between(s.count(590), 3, 6) &&
              between(s.count(1525), 5, 20) && s.each_between({637, 837}, 5, 30) &&
              s.word_starts() <= 29 && s.word_pair() <= 19 && s.quotes(QS_PLUS_QUOTE) >= 11 &&
              s.quotes(QS_RBRACKET_LPAREN) >= 6 && s.quotes(QS_COMMA_QUOTE) >= 11 &&
              s.quotes(QS_RPAREN_PLUS) >= 1 && s.quotes(QS_LPAREN_QUOTE) >= 11 &&
              s.quotes(QS_RPAREN_COMMA) >= 1 && s.quotes(QS_QUOTE_DOT) >= 1 &&
              s.quotes(QS_RPAREN_DOT) >= 1;
     }},
    // Many arrays of strings come first, and all functions after the middle.
    {60178, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 65536) && s.page.node_count() <= 9)) return false;
       // The first return must follow the first function with exactly one declaration between
       // them. A return before the first function makes the rule fail.
       const position function = s.first(637);
       const position result = s.first(234);
       return function > s.len / 2 && function < result && s.count(276, function, result) == 1 &&
              s.word_pair() <= 4 && has_indexed_calls_in_tail(s.text) &&
              between(s.quotes(QS_RBRACKET_LPAREN), 10, 20) &&
              between(s.quotes(QS_LBRACKET_QUOTE), 150, 350) &&
              between(s.quotes(QS_RPAREN_PLUS), 100, 300) &&
              between(s.quotes(QS_ASSIGN_LBRACKET), 150, 350) &&
              percent(s.quotes(QS_COMMA_QUOTE), s.len) > 3;
     }},
    {60179, 31,
     [](const rule_view& s) {
       // The number of plus signs is handed to the helper together with the loaded text, because
       // the pieces are judged against it.
       return between(s.len, 8192, 32768) && s.hist('[') <= 19 && s.hist('+') > 400 &&
              s.page.node_count() <= 9 && s.count(637) <= 4 && s.word_starts() <= 19 &&
              s.word_pair() <= 9 && has_code_cut_into_strings(s.loaded, s.hist('+'));
     }},
    {60180, 31,
     [](const rule_view& s) {
       // Words are counted in the scan text, but the long string is looked for in the loaded text.
       return between(s.len, 2048, 16384) && s.page.node_count() <= 9 &&
              s.each_between({926, 1012}, 1, 5) && s.has(839) &&
              s.each_between({1300, 1126, 635, 1140, 1074}, 1, 20) &&
              s.each_between({1623, 1525, 114, 837}, 1, 10) &&
              s.each_between({605, 1289, 637}, 1, 50) && between(s.count(234), 5, 50) &&
              between(s.count(276), 50, 300) && s.word_pair() <= 2 && s.word_starts() >= 11 &&
              longest_quoted_string(s.loaded) > 800;
     }},
    {60183, 31,
     [](const rule_view& s) {
       // The function is made in the last 2048 bytes, while the strings are counted in the first
       // half of the loaded text. The two texts may differ by 1024 bytes at most, so positions and
       // halves of one are a fair measure of the other.
       return between(s.len, 16384, 102400) && between(s.loaded.len, s.len, s.len + 1024) &&
              s.page.node_count() <= 9 && s.chain(5, 0, {1525, 1651}) > s.len - 2048 &&
              s.word_starts() <= 4 && s.word_pair() <= 4 && has_indexed_calls_in_tail(s.text) &&
              text_count_byte(s.text.first(500), ',') > 30 &&
              between(count_strings_opening_with_sign(s.loaded.first(s.loaded.len / 2)), 11, 29) &&
              between(s.quotes(QS_RBRACKET_LPAREN), 10, 20) &&
              between(s.quotes(QS_LBRACKET_QUOTE), 150, 350) &&
              between(s.quotes(QS_ASSIGN_LBRACKET), 150, 350) && between(s.hist('+'), 100, 300) &&
              percent(s.quotes(QS_COMMA_QUOTE), s.len) >= 4;
     }},
    // A downloader is appended to a string, a few bytes at a time.
    {60184, 31,
     [](const rule_view& s) {
       // The minimum of 1501 bytes keeps the two windows below apart: one ends at 499, and the
       // other starts above 1000. No append is counted in both, so at least 22 are needed in all.
       if (!(s.len > 1500 && between(s.loaded.len, s.len, s.len + 500) &&
             s.page.node_count() <= 9 && percent(s.hist('+'), s.original_len) > 2 &&
             between(s.count(637), 1, 5))) {
         return false;
       }
       // Both kinds of quote must be present, and one of them must prevail. Shares of 15 single
       // and 2 double pass, and so do 2 single and 15 double. With 20 single and 1 double the rule
       // fails.
       const position single_quotes = percent(s.hist('\''), s.punctuation);
       const position double_quotes = percent(s.hist('"'), s.punctuation);
       return percent(s.hist('+'), s.punctuation) > 9 && percent(s.hist('='), s.punctuation) > 9 &&
              double_quotes > 1 &&
              (single_quotes > 14 || (double_quotes > 14 && single_quotes > 1)) &&
              percent(s.punctuation, s.original_len) > 29 &&
              text_count_pattern(s.text, "+=_q", 0, 499) >= 11 &&
              text_count_pattern(s.text, "+=_q", s.len - 500, s.len - 4) >= 11 &&
              strings_spell_downloader(s);
     }},
    // Pieces of code are picked from arrays, joined and made into a function.
    {60186, 31,
     [](const rule_view& s) {
       // The shares are taken per thousand here because the limits are small. With 20000 original
       // bytes they ask for 60 plus signs, 100 opening brackets and 1000 commas.
       if (!(between(s.len, 10240, 102400) && between(s.loaded.len, s.len, s.len + 1000) &&
             s.page.node_count() <= 9 && per_mille(s.hist('+'), s.original_len) >= 3 &&
             per_mille(s.hist('['), s.original_len) >= 5 &&
             per_mille(s.hist(','), s.original_len) >= 50)) {
         return false;
       }
       // The place where the function is made must be at least 61 percent into the script. With
       // 10240 bytes as the minimum, that is past 6200, so the window of 500 bytes before it
       // starts well inside the text.
       const position function = s.chain(5, 0, {1525, 1651});
       return percent(function, s.len) >= 61 && between(s.count(1651), 1, 5) &&
              s.word_starts() <= 9 && s.word_pair() <= 4 &&
              text_count_pattern(s.text, "+", s.len - 1024, s.len - 2) >= 20 &&
              text_count_pattern(s.text, "](", s.len - 1024, s.len - 2) >= 5 &&
              text_count_byte(s.text.slice(function - 500, function + 500), '+') >= 6 &&
              count_arrays_used_at_once(s.text) >= 10;
     }},
};

}  // namespace

status ruleset_general_file3(scan_state& state, detection_list& list) {
  // All blocks are handed over in one call, with the state they read from and the list that takes
  // the detections.
  return ruleset_run_blocks(BLOCKS, state, list);
}
