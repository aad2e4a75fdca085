// The third rule file for JavaScript: mostly downloaders and droppers, known by the proportions of
// their disguise.

#include <algorithm>

#include "rules/content_type/js_file3_walks.h"
#include "rules/content_type/js_files.h"
#include "rules/content_type/word_list.h"
#include "rules/keyword_walks.h"
#include "rules/runner.h"
#include "text/carets.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

bool has_few_functions_near(const rule_view& s, position at) {
  // The window is lopsided, 400 bytes before `at` and 200 after it, and a stretch without a single
  // function fails as well.
  return between(s.count(637, at - 400, at + 200), 1, 5);
}

// An entry pairs two numbers with a test that answers yes or no, or holds a test that answers the
// pair itself and NO_MATCH otherwise, so that several results can share one set of conditions.
// Limits given as fractions of `s.len` use integer division and round down. Searches are chained
// through positions, so one that finds nothing has to make a later comparison fail.
constexpr rule_block BLOCKS[] = {
    // Eval of a variable that was declared far earlier, in a text that is mostly punctuation.
    {60103, 31,
     [](const rule_view& s) {
       if (s.len <= 16384) return false;
       const position eval = s.next(672, s.len / 2);
       // The eval is sought from the middle on but has to lie in the last 1023 bytes, and what it
       // is given must have been declared more than 8192 bytes before it. With 10000 bytes of
       // punctuation, letters and digits together may come to 4999 at most.
       return s.len - eval <= 1023 && s.count(276) <= 4 &&
              find_declaration_of(s, s.text.from(eval + 5)) + 8192 < eval &&
              s.has(846, eval, TO_END) && s.letters + s.digits < s.punctuation / 2;
     }},
    // One loop, and after it the same filling again and again.
    {20222, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 204800, 307200) && s.count(1523) == 1 &&
             s.count(276) > s.len / 4096)) {
         return false;
       }
       const position length = s.first(1013);
       // The first test keeps `length - 1024` from falling before the text; the only loop then has
       // to begin in those 1024 bytes. The repeated stretches are counted from the next
       // declaration on, and nine are the least that will do.
       return length > 1024 && s.next(1523, length - 1024) < length && s.hist('+') < s.hist('=') &&
              s.hist('_') > 1024 && count_repeating_stretches(s, s.next(276, length)) > 8;
     }},
    // A downloader at the end of a text that was mostly concatenations.
    {20223, 27,
     [](const rule_view& s) {
       if (!(s.size > 102400 && s.len < s.size / 2 && s.count(1604) > 500 &&
             s.chain(80, 0, {1007, 803, 1013}))) {
         return false;
       }
       const position object = s.chain(40, 0, {909, 926});
       // With a `len` of 60000, the object has to begin after 58976, and the counts have to exceed
       // 6000 digits, 30000 single quotes and 15000 '+'. Both chains that pass through the object
       // have to be complete.
       return object > s.len - 1024 && s.first(1141) - object <= 1023 && s.count(803) > 2 &&
              s.chain(200, object, {717, 357, 45, 1469, 839}) && s.digits > s.len / 10 &&
              s.hist('\'') > s.len / 2 && s.hist('+') > s.len / 4;
     }},
    // Conditional compilation, one huge array of short strings, and a closing eval.
    {60104, 31,
     [](const rule_view& s) {
       // Keyword 1573 is a gate: without it, neither the word search nor the array test is run.
       if (s.len <= 32768 || !s.has(1573)) return false;
       const position eval = s.word(672, s.len / 2);
       return s.len - eval <= 1023 && between(s.count(276), 1, 4) &&
              has_string_array_before(s, eval);
     }},
    // An array filled by statements of one length, joined and evaluated at the very end.
    {[](const rule_view& s) -> verdict {
      // Both results below share the tests up to the count of statements.
      if (!(between(s.len, 8193, 131071) && s.first(276) < 100)) return NO_MATCH;
      const position array = s.first(4);
      const position eval = s.first(672);
      // The array has to come by byte 499 and in the first quarter, the eval fewer than 50 bytes
      // before the end. The statements are counted last because `*array` may only be read once the
      // comparisons have shown that there is an array.
      if (!(array < s.len / 4 && eval > s.len - 50 && s.has(846, eval - 100, eval) &&
            s.hist('[') == s.hist(']') && s.hist(';') > s.len / 40 && s.punctuation > s.len / 4 &&
            array <= 499 && count_regular_statements(s.text, *array) >= 11)) {
        return NO_MATCH;
      }
      // This form leans on indexed assignments: at 20000 bytes it takes more than 200 '[' and more
      // than 1000 '=', with the semicolons within 100 of the '='.
      if (s.hist('[') > s.len / 100 && s.hist('=') > s.len / 20 &&
          between(s.hist(';'), s.hist('=') - 100, s.hist('=') + 100)) {
        return {20227, 27};
      }
      // This form leans on calls, with one to three single quotes for each '('. It is reached only
      // if the form above failed, so a script that fits both gets 20227.
      if (s.hist('(') > s.len / 25 && s.hist('\'') > 1024 && s.hist(',') > s.len / 30 &&
          between(s.hist('\''), s.hist('('), 3 * s.hist('('))) {
        return {20228, 27};
      }
      return NO_MATCH;
    }},
    // A string built by appending, then a shell object and a closing loop.
    {20231, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384)) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 4);
       // The first declaration has to fill more than half of the script: at 8000 bytes, the second
       // may not come until more than 4000 bytes after it.
       if (!(first < 100 && second - first > s.len / 2)) return false;
       const position loop = s.chain(40, first, {1495, 1013});
       // The shell keywords have to lie between the second declaration and the loop, which begins
       // fewer than 100 bytes before the end. The '+' and ';' may each differ from the '=' by up
       // to 20: with 300 '=', 280 to 320 are accepted. Either of the two chains at the end is
       // enough.
       return loop > s.len - 100 && s.next(926, second) < loop && s.next(1012, second) < loop &&
              between(s.hist('+'), s.hist('=') - 20, s.hist('=') + 20) &&
              between(s.hist(';'), s.hist('=') - 20, s.hist('=') + 20) &&
              s.hist('\'') > s.len / 10 && s.punctuation > s.len / 4 && s.digits < s.punctuation &&
              (s.chain(25, second, {1012, 750}) || s.chain(30, second, {909, 1012}));
     }},
    {20232, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.has(1134) && between(s.count(1473), 5, 9))) {
         return false;
       }
       const position attempt = s.word(576, 0);
       const position handler = s.word(1141, attempt);
       // The attempt takes a sixth to a third of the text, which is 2000 to 4000 bytes of 12000,
       // and its handler lies in the last 1023. Each keyword is counted only in its own stretch,
       // before the attempt, inside it or after the handler, so the same word elsewhere does not
       // help.
       return handler > s.len - 1024 && between(handler - attempt, s.len / 6, s.len / 3) &&
              s.has_all({1469, 280}, attempt, handler) && s.count(939, attempt, handler) >= 2 &&
              s.count(42, 0, attempt) >= 5 && s.has(1449, handler, TO_END) &&
              between(s.count(283, 0, attempt), 1, 4);
     }},
    // String primitives wrapped in functions, and calls that each take one long string.
    {60105, 31,
     [](const rule_view& s) {
       // Half the double quotes stands for the number of strings, and both '(' and '=' have to
       // outnumber it: 240 quotes ask for more than 120 of each. The cheap counts come first, and
       // the two helpers that look at the code itself come last.
       return between(s.len, 16384, 65536) && s.loaded.len >= s.len && s.hist('"') > 200 &&
              s.hist('"') / 2 < s.hist('(') && s.hist('"') / 2 < s.hist('=') &&
              per_hundred(s.letters, s.loaded.len) > 82 && has_three_string_helpers(s) &&
              has_long_string_arguments(s.text, s.next(1651, s.len / 3) + 1);
     }},
    // A dropper that saves an executable and writes a file line by line.
    {20233, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 131072)) return false;
       const position start = s.first(276);
       if (!(start < 100 && between(s.count(276), 11, 49))) return false;
       const position characters = s.chain(100, start, {276, 763, 276, 763});
       const position shell = s.chain(80, characters, {926, 1393, 1012});
       // The second chain has to end 100 to 300 bytes after the first, so code of another length
       // between the two fails.
       if (!(between(shell - characters, 100, 300) && s.chain(100, shell, {717, 1679}))) {
         return false;
       }
       const position attempt = s.chain(80, shell, {1007, 1013, 576});
       const position handler = s.chain(80, attempt, {280, 1141});
       // Keyword 132 is counted only from the handler on and has to come there at least 31 times.
       // The last chain starts at the attempt and has to end before the handler, which ties its
       // words to the attempt.
       return s.count(132, handler, TO_END) >= 31 && s.count(586, handler, TO_END) >= 1 &&
              between(s.count(1469, attempt, handler), 1, 7) &&
              s.count(171, attempt, handler) >= 1 && s.chain(80, attempt, {357, 45}) < handler;
     }},
    // A positioned iframe, added by code at either end of a script.
    {20235, 27,
     [](const rule_view& s) {
       if (s.len <= 1024) return false;
       const position end = s.chain(500, 0, {276, 1556, 503, 776, 1215, 873, 637});
       // Once the chain is found, the search steps back 500 bytes to find the declaration that
       // belongs to it; the function then has to follow 300 to 500 bytes after that declaration.
       const position start = s.next(276, end - 500);
       const position function = s.next(637, start);
       // Up to 2048 bytes, the place of the chain does not matter. In a longer script it has to
       // end in the first 1023 bytes or fewer than 2048 bytes before the end.
       return between(function - start, 300, 500) && s.count(776, start, function) >= 2 &&
              s.count(481, start, function) == 1 && s.has_all({503, 1057}, start, function) &&
              (s.len <= 2048 || end <= 1023 || end > s.len - 2048);
     }},
    {20236, 27,
     [](const rule_view& s) {
       const i64 attempts = s.count(576);
       const i64 functions = s.count(637);
       // The counts are tied to the length and to each other. At 30000 bytes, more than 200 and
       // fewer than 600 functions are needed and more than 30 attempts, while keywords 234 and 943
       // may each differ from the functions by no more than 10.
       return between(s.len, 16384, 65536) && between(s.digits, s.len / 10, s.len / 5) &&
              s.count(664) > 30 && s.has_all({606, 119}) && between(s.count(909), 1, 2) &&
              between(s.count(283), 1, 9) && attempts > s.len / 1000 &&
              s.count(1141) > attempts - 10 && s.has(763) &&
              strictly_between(functions, s.len / 150, s.len / 50) && s.count(234) > s.len / 150 &&
              s.count(943) > s.len / 150 &&
              s.each_between({234, 943}, functions - 10, functions + 10) &&
              s.count(276) > functions;
     }},
    // Lines of hex digits, then packed code that is written in \x escapes.
    {20237, 27,
     [](const rule_view& s) {
       // The text in view has to be a quarter to a third of the whole size: for a size of 40000,
       // that is 10000 to 13333 bytes.
       if (!between(s.len, s.size / 4, s.size / 3)) return false;
       const position first = s.first(276);
       if (!(between(first, 1, 499) && s.count(276, 0, 500) == 1 && s.count(276) <= 4)) {
         return false;
       }
       const position pattern = s.next(1193, s.chain(20, 0, {672, 1651}));
       const position second = s.next(276, first + 4);
       // The first declaration lies at byte 1 or later, so the lines of digits before it are not
       // empty. A second declaration may be absent, which has to be allowed for by name, as the
       // distance test alone needs both positions.
       return s.next(234, pattern) > s.len - 200 && s.hist('\\') < s.hist('x') &&
              s.hist("x\\") > s.size / 3 && s.hist("x\\") > s.len &&
              (!second || second - first > s.len / 2) && is_list_of_hex_lines(s.text.first(first));
     }},
    // One function of concatenations, and a short tail that runs the result.
    {60111, 31,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 262144)) return false;
       const position first = s.first(1651);
       const position second = s.next(1651, first + 1);
       // The second function begins in the last 1023 bytes, so the first one fills nearly all of
       // the text. Its concatenations are sampled at two places, the head and the middle, and then
       // held against the punctuation of the whole: '+' has to make up more than 65 in a hundred,
       // quotes more than 8.
       return first < 50 && second > s.len - 1024 && s.has_all({909, 586}, second) &&
              s.count(276, 0, s.len / 2) == 1 && text_count_pattern(s.text, "q", 0, 1023) > 150 &&
              text_count_byte(s.text.sub(s.len / 2, 1024), '+') > 250 &&
              per_hundred(s.punctuation, s.loaded.len) > 25 &&
              per_hundred(s.hist('+'), s.punctuation) > 65 &&
              per_hundred(s.hist(QUOTES), s.punctuation) > 8;
     }},
    // A downloader whose strings are each cleaned by a replace.
    {60115, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 6144, 10240) && s.first(1651) == 0)) return false;
       const position object = s.first(909);
       // Every one of the five evals has to be patched, and so do three of keyword 909. The length
       // is checked before the bytes are looked at: a double quote stands 14 bytes after the
       // object, and the 241 bytes after it have to be free of another, so one long string begins
       // there.
       return object < 200 && s.follow(object, {1373, 704, 1469}) && s.count(672) == 5 &&
              count_patched_strings(s, 672) == 5 && count_patched_strings(s, 909) == 3 &&
              object + 256 < s.len && s.text[object + 14] == '"' &&
              text_count_byte(s.text.slice(object + 15, object + 256), '"') == 0 &&
              per_hundred(s.punctuation, s.loaded.len) > 25;
     }},
    // Many small functions and a closing try block, in a script that knows no window or document.
    {[](const rule_view& s) -> verdict {
      const i64 functions = s.count(637);
      // Both results share these limits. The returns may fall short of the functions by four at
      // most, and the handler has to come in the last 100 bytes, no more than 4095 after the chain
      // that is sought from the middle.
      if (!(between(s.len, 10240, 20480) && s.has_none({306, 1238}) && between(functions, 41, 99) &&
            s.count(234) > functions - 5 && between(s.count(276), 81, 199) &&
            s.next(1141, s.len - 100) - s.chain(40, s.len / 2, {234, 576}) <= 4095 &&
            s.digits <= 4095)) {
        return NO_MATCH;
      }
      // This form has many strings and more '[' than '(', with fewer than one comma for each three
      // double quotes. Its chain has to be complete by byte 199.
      if (s.hist('"') > 1024 && s.hist('(') < s.hist('[') && s.hist(',') < s.hist('"') / 3 &&
          s.has(926) && s.count(1075) > 10 && s.chain(200, 0, {637, 276, 234}) <= 199) {
        return {20240, 27};
      }
      // This form is full of members. At 12000 bytes it takes more than 120 colons, 120 to 240
      // commas and 100 to 150 '(', and the colons number one to two times the commas.
      if (s.hist(':') > s.len / 100 && s.hist('[') < s.hist(':') && s.hist('(') < s.hist(';') &&
          between(s.hist(','), s.len / 100, s.len / 50) &&
          between(s.hist('('), s.len / 120, s.len / 80) &&
          between(s.hist(':'), s.hist(','), 2 * s.hist(',')) && s.first(276) <= 49) {
        return {20241, 27};
      }
      return NO_MATCH;
    }},
    // An array, a great many functions, one join and a late eval.
    {20242, 27,
     [](const rule_view& s) {
       if (!between(s.len, 32769, 131071)) return false;
       const position start = s.first(276);
       const position eval = s.first(672);
       if (!(start < 100 && between(s.first(4), start, start + 100) && eval > s.len / 2 &&
             s.count(846) == 1)) {
         return false;
       }
       // The limits are taken partly from `eval` and partly from the length. With the eval at
       // 40000 of 60000 bytes, more than 400 and fewer than 1200 functions have to come before it.
       return strictly_between(s.count(637, start, eval), eval / 100, s.len / 50) &&
              s.hist('(') == s.hist(')') && s.hist(';') > eval / 40 && s.punctuation > eval / 6 &&
              (eval > s.len - 100 ||
               (eval < s.len - 2048 &&
                s.next(586, s.chain(100, eval, {926, 1393, 1373})) < eval + 2048));
     }},
    // A script that opens with a string, uses a stream and ends in eval.
    {20250, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 131072) && s.text[0] == '\'')) return false;
       const position start = s.first(276);
       const position eval = s.next(672, start);
       const position rewind = s.follow(s.chain(30, start, {926, 1393, 726}), {357, 156});
       // The opening string has to push the first declaration past a tenth of the text. The rewind
       // comes fewer than 1024 bytes before the eval, which itself lies in the last 1023.
       return start > s.len / 10 && eval > s.len - 1024 && rewind < eval && eval - rewind < 1024;
     }},
    {20251, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 1048576) && s.hist('\'') < 10)) return false;
       // The span from the first declaration to the end of the closing chain serves as the measure
       // for the other counts, so text outside it does not shift them. At 40000, 4000 to 8000
       // digits and fewer than 39 spaces are allowed.
       const position distance = s.chain(80, s.len - 1024, {516, 229, 522}) - s.first(276);
       return distance >= 32769 && between(s.digits, distance / 10, distance / 5) &&
              s.hist(' ') < distance / 1024 && s.letters > s.len / 2;
     }},
    // A decoder of character codes, and a closing try block full of string arguments.
    {60118, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.count(4, 0, 4096) > 2)) return false;
       const position decoder = s.first(105);
       const position function = s.word(1651, decoder);
       // The stretch from the decoder to the next function is at most 4095 bytes long, and three
       // keywords are counted inside it. Keyword 92 has to come four times after it, so uses
       // inside the decoder do not count towards that.
       if (!(decoder > 2048 && function - decoder <= 4095 && s.count(670, decoder, function) >= 2 &&
             s.count(1523, decoder, function) >= 2 && s.count(105, decoder, function) >= 3 &&
             s.count(92, function, TO_END) >= 4)) {
         return false;
       }
       const position attempt = s.word(576, 0);
       const position handler = s.word(1141, attempt);
       // Counts a pattern inside the attempt only, stopping 11 bytes before the handler.
       const auto in_attempt = [&](std::string_view pattern) {
         return text_count_pattern(s.text, pattern, attempt, handler - 11);
       };
       // The attempt has to be 2048 to 6144 bytes long and leave at most 1023 after the handler.
       // Fifty strings after commas and ten after parentheses show long argument lists; the two
       // rarer patterns need to occur just once.
       return between(handler - attempt, 2048, 6144) && s.len - handler <= 1023 &&
              s.next(1126, attempt) && in_attempt(",\"") >= 50 && in_attempt("(\"") >= 10 &&
              in_attempt("\".n") >= 1 && in_attempt("\"+(\"") >= 1 &&
              per_hundred(s.letters, s.len) > 70;
     }},
    {20252, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(1651);
       const i64 returns = s.count(234);
       // One eval is allowed, fewer than 100 bytes before the end. More than half of the '{' have
       // to belong to functions, so 60 braces call for more than 30 of them, and the returns may
       // differ from the functions by ten.
       return between(s.len, 16384, 32768) && s.hist('\\') > s.len / 10 &&
              s.hist('+') > s.len / 80 && s.hist(QUOTES) > s.len / 30 &&
              s.first(672) > s.len - 100 && s.count(672) == 1 && s.has(926) &&
              s.digits < s.punctuation && between(s.count(597), 1, 3) && s.count(846) < 2 &&
              functions > s.len / 1000 && functions > s.hist('{') / 2 && returns > 20 &&
              between(functions, returns - 10, returns + 10);
     }},
    // A script in \x escapes that sleeps first and ends in eval.
    {20253, 27,
     [](const rule_view& s) {
       if (!(s.len >= 16384 && s.len <= s.size / 2 && between(s.size, 65536, 131072))) return false;
       const position host = s.first(926);
       const i64 backslashes = s.hist('\\');
       // Only lower case a to f is added to the digits; upper case hex does not count.
       const i64 hex_digits = s.hist_range('a', 'f') + s.digits;
       // One escape has one backslash and one 'x', so their counts may differ by 1024 at most. For
       // a size of 90000, 18000 to 30000 backslashes and more than 30000 digits are needed, and
       // the escapes with their hex digits have to make up more than 45000. The commonest byte has
       // to be one of the two signs of an escape.
       return host < 100 && s.next(672, s.len - 1024) > s.len - 100 &&
              s.chain(30, host, {926, 1069}) < host + 1024 && s.has(1012, host, TO_END) &&
              s.digits > s.size / 3 && between(backslashes, s.size / 5, s.size / 3) &&
              between(s.hist('x'), backslashes - 1024, backslashes + 1024) && s.hist("[]") <= 29 &&
              s.letters < s.digits && text_byte(s.most_frequent()).is_any_of("\\x") &&
              hex_digits > s.size / 3 && s.hist("\\x") + hex_digits > s.size / 2;
     }},
    // A list of strings, and a closing try block that adds up the results of calls.
    {60119, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 32768) && s.first(276) < 100 && s.has(1651) &&
             s.count(234) == s.count(1651))) {
         return false;
       }
       const position attempt = s.word(576, 0);
       const position handler = s.word(1141, attempt);
       // The handler ends the script but for 99 bytes. Calls that are added up are counted inside
       // the attempt, while the strings are counted from byte 1 to half the offset of the attempt:
       // with the attempt at 8000, only the first 4000 bytes are looked at.
       return between(handler - attempt, 1024, 4096) && s.len - handler <= 99 &&
              between(s.first(1525), attempt, handler) && between(s.first(445), attempt, handler) &&
              text_count_pattern(s.text, "() +", attempt, handler - 4) >= 11 &&
              count_strings_before_commas(s.text.slice(1, attempt / 2)) > 200;
     }},
    // A long first string, and a function made from a random member of an array of strings.
    {60120, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && s.has_all({606, 1123}) &&
             s.chain(15, 0, {234, 1525, 1651}))) {
         return false;
       }
       // All three searches set out from the array: the function and the random index each have to
       // lie within 511 bytes of it.
       const position array = s.chain(10, 0, {1525, 1075});
       const position function = s.chain(20, array, {1525, 1651});
       const position random = s.chain(10, array, {943, 849});
       // The patterns are anchored to the keywords just found, nine bytes for the two strings and
       // 19 for the closing index, so the same signs elsewhere do not count. Either kind of quote
       // may be the one that comes more than 60 times.
       if (!(random - array <= 511 && function - array <= 511 && s.hist('^') > 0 &&
             s.hist('+') > 40 && (s.hist('"') > 60 || s.hist('\'') > 60) &&
             text_find_pattern(s.text, "q", array, array + 9) &&
             text_find_pattern(s.text, "q", function, function + 9) &&
             text_find_pattern(s.text, ")]", random, random + 19) && ends_with_call(s.text))) {
         return false;
       }
       // Measured last, after the cheaper tests. Without any quoted string the length is 0 and
       // fails; at 9000 bytes of script it has to exceed 3000.
       const i64 string_length = text_find_quoted(s.text).value_or(text_span()).len;
       return string_length > 2048 && string_length > s.len / 3;
     }},
    // A hidden PowerShell that downloads and starts an executable.
    {60123, 31,
     [](const rule_view& s) {
       // All fifteen keywords have to fit into fewer than 1024 loaded bytes, in any order. The
       // small size is what makes so many words together telling.
       return s.loaded.len < 1024 && s.has_all({909, 750, 1004, 965, 1621, 456, 399, 499, 258, 1090,
                                                428, 171, 1279, 357, 276});
     }},
    // A shell command spelt with carets.
    {60124, 31,
     [](const rule_view& s) {
       if (!(s.loaded.len < 1024 && s.has_all({909, 750, 1004, 965, 276}))) return false;
       // Only carets between letters count, held against the letters of the script: for 500
       // letters, 60 carets give 12 in a hundred and pass, while 40 give 8 and fail.
       const i64 carets = count_carets_between_letters(s.loaded);
       return carets > 30 && carets < s.letters && per_hundred(carets, s.letters) > 10;
     }},
    {60125, 31,
     [](const rule_view& s) {
       // Keyword 637 has to occur, but less often than 1651, so 1651 occurs two to four times. The
       // fragments are sought in `raw`, byte for byte.
       return between(s.raw.len, 2048, 16384) &&
              s.has_all(
                  {276, 1525, 1075, 576, 1141, 943, 849, 140, 1523, 1013, 234, 1651, 637, 1123}) &&
              s.count(1525) >= 2 && s.count(943) >= 2 && s.count(1651) <= 4 &&
              s.count(637) < s.count(1651) && text_count(s.raw, "\"+\"") >= 50 &&
              text_contains(s.raw, "/\\w{") && text_contains(s.raw, ")^") &&
              text_contains(s.raw, "+=") && text_contains(s.raw, "',");
     }},
    {20257, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.text[0] == '\'')) return false;
       const position eval = s.next(672, s.len / 2);
       const position stream = s.chain(30, 0, {926, 1393, 726});
       const position rewind = s.chain(100, stream, {357, 156});
       // The stream is set up near the start and rewound more than half a script later, so what
       // fills the space between is the data. The eval has to follow the rewind within 1023 bytes.
       return eval > s.len - 1024 && rewind - stream > s.len / 2 && rewind < eval &&
              eval - rewind <= 1023;
     }},
    {20258, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 8192)) return false;
       const position start = s.first(276);
       const position handler = s.next(1141, start);
       // The handler lies past byte 1024, which keeps the start of the last count inside the text.
       // Of at most 14 declarations, 5 or more have to come from 1024 bytes before the handler on,
       // so most of the text before them is left to digits.
       return handler > 1024 && handler > s.len - 500 && handler - start > s.len / 2 &&
              s.chain(40, handler - 200, {943, 140, 849}) && s.chain(30, handler, {1523, 1013}) &&
              s.chain(40, handler, {637, 234}) && s.digits > s.len / 2 && s.count(276) <= 14 &&
              between(s.count(276, handler - 1024, TO_END), 5, 14);
     }},
    // Objects whose methods are called through an indexed table of names.
    {60127, 31,
     [](const rule_view& s) {
       // The keywords only show that objects are made. The table shows in the punctuation: more
       // than seven matches of one closing pattern, more than five of the other, one `]])` and at
       // least 25 of `](`.
       return between(s.raw.len, 4096, 8192) && s.count(909) >= 4 && s.count(926) >= 4 &&
              s.count(283) >= 2 && s.count(846) >= 2 && s.has_all({763, 1013, 637}) &&
              s.count(276) >= 25 && text_count_pattern(s.raw, "d]);") > 7 &&
              text_count_pattern(s.raw, "d];") > 5 && text_contains(s.raw, "]])") &&
              text_count(s.raw, "](") > 24;
     }},
    {60129, 31,
     [](const rule_view& s) {
       // The three counts are rates per thousand bytes, so they hold for short and long scripts
       // alike: at 10000 bytes, 50 of keyword 276 give 5 and pass, while 40 give 4 and fail.
       if (!(between(s.raw.len, 4096, 32768) && s.has_all({1075, 637, 1126, 576, 1141}) &&
             per_mille(s.count(276), s.len) > 4 && per_mille(s.count(1525), s.len) > 2 &&
             per_mille(s.count(1075), s.len) > 2)) {
         return false;
       }
       // The rate goes with a floor of 100 matches. At 5000 bytes, 75 matches give 15 in a
       // thousand and meet the rate, but miss the floor.
       const i64 listed_strings = text_count_pattern(s.raw, "q,");
       return per_mille(listed_strings, s.raw.len) > 14 && listed_strings > 99 &&
              text_count(s.raw, "()") > 9 && text_count(s.raw, ") +") > 9 &&
              text_contains(s.raw, "]](");
     }},
    {20261, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 4096)) return false;
       const position start = s.first(184);
       const position end = s.first(1549);
       if (!(end - start > s.len / 2 && s.has_all({1034, 1503}, start, end))) return false;
       // Each chain sets out from the end of the one before, so decoder, callback and loop have to
       // come in this order, and the loop has to end before `end`.
       const position decoder = s.chain(50, start, {637, 1672});
       const position callback = s.chain(200, decoder, {1123, 306, 1123});
       const position loop = s.chain(150, callback, {1034, 1523, 1503, 184});
       const position function = s.next(1123, loop);
       // The two last functions have to begin 300 to 1024 bytes apart; the search for the second
       // skips five bytes so as not to find the first again. At 3000 bytes, 200 to 375 '|' are
       // expected.
       return loop < end && between(s.next(1123, function + 5) - function, 300, 1024) &&
              between(s.hist('|'), s.len / 15, s.len / 8) && s.digits < s.len / 10;
     }},
    // A few small functions around a use of WScript, perhaps behind long comments.
    {20299, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       // Lengths from 8193 to 10239 belong to neither range and fail. The returns are bounded on
       // both sides by the functions: five functions take two to six returns.
       if (!((between(s.len, 2048, 8192) || between(s.len, 10240, 32768)) &&
             s.digits < s.size / 4 && !s.has(1074) && s.each_between({635, 1141}, 1, 4) &&
             s.count(576) >= s.count(1141) && s.count(276) <= 49 && between(functions, 1, 9) &&
             s.count(234) >= functions / 2 && s.count(234) < functions + 2 &&
             s.has_any({664, 606, 616}))) {
         return false;
       }
       const position code = find_start_of_code(s);
       const position host = s.chain(20, code, {234, 926});
       // Distances are taken from the first code, so that comments before it do not count. With
       // code from 4000 in a text of 12000, the host has to come before 8000.
       if (host - code < (s.len - code) / 2 && has_few_functions_near(s, host) &&
           (s.hist(QUOTES) > s.size / 150 || s.len < s.size / 4)) {
         return true;
       }
       // A second form with the two keywords in the other order. It is tried when the first one
       // fails and asks for more than 4096 bytes and 200 to 400 quotes.
       return s.len > 4096 && has_few_functions_near(s, s.chain(50, code, {926, 234})) &&
              between(s.count(1161), 1, 3) && between(s.hist(QUOTES), 200, 400);
     }},
    {20264, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 1048576) && s.hist('\'') > 1024 && s.hist('+') > 1024 &&
             between(s.hist('+'), s.hist('=') / 2, s.hist('=')) && s.first(276) < 10)) {
         return false;
       }
       const position result = s.chain(400, 0, {576, 897, 1141, 234});
       const position loop = s.chain(100, result, {1523, 1013});
       const position shell = s.chain(50, s.next(1123, result), {926, 1393, 1012, 750});
       const position date = s.chain(30, shell, {635, 1196});
       // The loop is sought straight from `result`, but the chain from the date has to end before
       // it. Shell and date thus have to fit into the 300 to 3000 bytes between the two. The
       // search for copies of the declaration comes last, once the layout is right.
       return between(loop - result, 300, 3000) &&
              s.chain(200, date, {616, 1075, 1196, 664}) < loop &&
              has_copies_of_declaration(s, loop);
     }},
    {20266, 27,
     [](const rule_view& s) {
       if (!between(s.len, 10240, 32768)) return false;
       const position start = s.first(637);
       const i64 functions = s.count(637);
       // The chain is sought from the middle but has to end near the close of the script, more
       // than `s.len - 4096` after the first function. At 20000 bytes, 66 to 200 functions are
       // allowed, with more than 333 and fewer than 500 of keyword 276.
       return start < 50 && s.chain(50, s.len / 2, {1074, 833, 234, 635}) - start > s.len - 4096 &&
              functions >= 51 && between(functions, s.len / 300, s.len / 100) &&
              functions < s.count(234) && s.count(672) > 30 && between(s.count(763), 21, 49) &&
              s.count(616) >= s.count(763) && s.chain(300, 0, {926, 1141, 926, 1126}) &&
              between(s.count(1141), 1, 3) &&
              strictly_between(s.count(276), s.len / 60, s.len / 40) &&
              has_functions_declaring_before_return(s);
     }},
    // Packed code whose word list holds a downloader's words backwards.
    {60137, 31,
     [](const rule_view& s) {
       if (!between(s.len, 20480, 32768)) return false;
       const position start = s.chain(5, 0, {672, 1651});
       const position end = s.next(1496, start);
       const position join = s.first(846);
       // The packed code has to begin in the first 10 bytes and end fewer than 20 before the
       // close. Five words are required between the two and one more of a pair, so the word list
       // may differ in that one. Keyword 1288 has to follow the join, which stands fewer than 100
       // bytes before the end.
       return start < 10 && end > s.len - 20 &&
              s.has_all({1422, 533, 1127, 1269, 1329}, start, end) &&
              s.has_any({498, 777}, start, end) && join > s.len - 100 && s.next(1288, join);
     }},
    {20267, 27,
     [](const rule_view& s) {
       // At 15000 bytes this takes more than 1500 single quotes, more than 1500 parentheses and
       // more than 5000 bytes of punctuation, and yet fewer ')' than commas, so calls and lists
       // have to carry many members. Both chains are sought from the start of the text.
       return between(s.len, 10240, 32768) && s.has_all({283, 660, 943, 140}) &&
              s.next(1141, s.len - 100) && s.count(576) >= s.count(1141) &&
              between(s.count(1523), 1, 5) && s.hist('\'') > s.len / 10 &&
              s.hist("()") > s.len / 10 && s.hist(')') < s.hist(',') && s.hist('~') <= 50 &&
              s.digits < s.len / 10 && s.chain(30, 0, {637, 616, 92}) &&
              s.chain(15, 0, {103, 283}) && s.punctuation > s.len / 3;
     }},
    {20268, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 32768) && s.hist(',') < s.hist(':') &&
             between(s.hist(';'), s.hist('('), 2 * s.hist('(')))) {
         return false;
       }
       const position attempt = s.word(576, s.len / 2);
       const position handler = s.next(1141, attempt);
       const i64 functions = s.count(637);
       // The attempt stands in the second half and is short, 100 to 1024 bytes up to its handler,
       // with no function and at most two declarations inside. The many functions therefore all
       // lie outside it, and their returns may differ from them by nine.
       return attempt > s.len / 2 && between(handler - attempt, 100, 1024) &&
              !s.has(637, attempt, handler) && between(functions, 51, 99) &&
              strictly_between(s.count(234), functions - 10, functions + 10) &&
              s.count(276, attempt, handler) < 3 && between(s.count(103), 1, 2) &&
              s.digits > s.len / 10 && s.hist("\",;:") > s.len / 10;
     }},
    // One function that saves a file, and another that takes a temporary name and ends in eval.
    {20270, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && between(s.count(637), 1, 3))) return false;
       const position first = s.first(637);
       const position second = s.next(637, first + 1);
       // Chains that start in the first function have to end before the second begins, so that
       // words of the second are not credited to the first.
       if (!(s.chain(80, first, {926, 1393, 1679}) < second &&
             s.chain(20, first, {507, 602}) < second && s.has_all({357, 1469}, first, second) &&
             s.digits < s.len / 10)) {
         return false;
       }
       const position eval = s.next(672, second);
       const position files = s.chain(50, second, {909, 1679});
       // The eval has to come more than half a script after the second function begins, with 11 to
       // 39 declarations on the way. The file chain starts in the second function too and has to
       // end before that eval.
       return eval - second > s.len / 2 && between(s.count(276, second, eval), 11, 39) &&
              s.chain(80, files, {1324, 1443}) < eval;
     }},
    // Little but one string, which is patched, unescaped and evaluated.
    {20271, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 2048)) return false;
       const position start = s.first(276);
       const position replace = s.first(939);
       // The replace comes more than `s.len - 100` after the first declaration, so the string
       // fills the script but for some 100 bytes. The limits of 29 quotes and 9 '=' leave little
       // room for other code. The eval may come shortly before or after the replace, up to 100
       // bytes past it.
       return start < 50 && replace - start > s.len - 100 && s.count(276, start, replace) < 4 &&
              s.chain(50, start, {672, 572}) < replace + 100 && s.count(276) <= 3 &&
              s.hist('"') <= 29 && s.hist('=') <= 9;
     }},
    {20273, 27,
     [](const rule_view& s) {
       if (!between(s.len, 6000, 10240)) return false;
       const position start = s.first(637);
       const position end = s.next(1180, start);
       if (!(start < 50 && end > s.len - 100 && end - start > s.len / 2 &&
             between(s.count(660, start, s.len / 2), 5, 20))) {
         return false;
       }
       // These searches form one path, each setting out from the end of the last, so the words
       // have to appear in this order and a break anywhere is carried on to `object`.
       const position environment = s.chain(80, 0, {637, 234, 1373});
       const position character = s.chain(20, environment, {616, 763});
       const position host = s.chain(100, character, {188, 1679, 660, 926});
       const position loop = s.chain(80, s.next(283, host), {1523, 1013});
       const position result = s.chain(50, loop, {234, 606, 1013});
       const position sleep = s.chain(50, result, {926, 1069});
       const position object = s.next(909, sleep);
       // The sleep has to end in the first half and the object to begin in the second, more than a
       // third of the script later. At 9000 bytes, that means before 4500 and more than 3000 bytes
       // apart.
       return environment <= 99 && sleep < s.len / 2 && object > s.len / 2 &&
              object - sleep > s.len / 3 && object < end;
     }},
    {20274, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.first(276) < 50)) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 4);
       const position end = s.chain(50, s.len / 2, {846, 1562, 103});
       // The first declaration takes more than half of the script, and the closing chain ends at
       // most 99 bytes before the close. All 6 to 15 declarations are counted up to that point, so
       // most of them are packed into the second half.
       return s.len - end <= 99 && between(s.count(276, first, end), 6, 15) &&
              second - first > s.len / 2 && s.chain(50, second, {1007, 276, 1007, 276}) &&
              s.chain(80, first, {1508, 1508}) < end;
     }},
    {20275, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 5000)) return false;
       const position start = s.first(276);
       const position self = s.next(103, start);
       // What follows `self` is 100 bytes to a tenth of the script, which is 400 bytes of 4000. No
       // function may occur at all, and the single split has to come before `self`.
       return start < 50 && between(s.len - self, 100, s.len / 10) && self - start > s.len - 1024 &&
              s.count(283, start, self) == 1 && !s.has(637) &&
              between(s.count(276, start, self), 11, 29) &&
              s.chain(50, s.len / 2, {283, 1007, 1013}) < self &&
              s.chain(30, 0, {1525, 1006, 276}) < self;
     }},
    {20277, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 3000, 6000) || between(s.len, 10240, 32768))) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 4);
       if (!(first < 50 && second - first > s.len / 2)) return false;
       const position handler = s.next(1141, second);
       const position loop = s.next(1523, handler);
       const i64 maths = s.count(943, second, loop);
       const position maker = s.chain(100, second, {637, 897});
       const position function = s.next(637, second);
       // The handler has to follow within 299 bytes of its attempt, and the loop 500 to 2048 bytes
       // after the second declaration. `function > second` is tested before the pattern because
       // the search ends at `function - 1`.
       return handler - s.next(576, second) < 300 && between(loop - second, 500, 2048) &&
              s.len - loop <= 1023 && between(maths, 1, 10) &&
              s.count(1075, second, loop) >= maths / 2 &&
              s.chain(150, maker, {637, 1075, 234, 943}) < loop && function > second &&
              text_find_pattern(s.text, "/g", second, function - 1);
     }},
    {20278, 27,
     [](const rule_view& s) {
       const i64 quotes = s.hist('"');
       // The counts hang together through the quotes. At 8400 bytes, 600 to 1050 of them are
       // allowed; with 600, both the '+' and the '=' have to lie between 200 and 600.
       if (!(between(s.len, 5000, 16384) && s.digits < s.len / 100 &&
             between(quotes, s.len / 14, s.len / 8) && between(s.hist('+'), quotes / 3, quotes) &&
             between(quotes, s.hist('='), 3 * s.hist('=')))) {
         return false;
       }
       const position host = s.first(926);
       const position attempt = s.chain(15, host, {635, 576});
       const position handler = s.next(1141, attempt);
       const position array = s.chain(15, attempt, {1525, 1075});
       // The head is bounded tightly: host by byte 299, handler by 1023 and at most 99 bytes after
       // its attempt. From the array on, only 6 to 19 declarations and four functions are allowed,
       // so the rest is mostly data.
       return host < 300 && s.count(926) < 3 && handler - attempt <= 99 && handler <= 1023 &&
              array < s.len / 4 && between(s.count(276, array, TO_END), 6, 19) &&
              !s.word(1074, array) && s.count(637, array, TO_END) <= 4;
     }},
    // Objects of string members, and a function made from text.
    {20280, 27,
     [](const rule_view& s) {
       if (!between(s.len, 10240, 32768)) return false;
       const position maker = s.first(897);
       const position handler = s.next(1141, maker);
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       // The handler has to lie in the second half and well after the maker. Quotes and commas are
       // measured by the colons: 200 colons take more than 400 and fewer than 1000 of them. The
       // look at the opening members comes last.
       return handler > s.len / 2 && handler - maker > s.len / 100 && between(s.count(897), 1, 4) &&
              between(s.count(276), 151, 249) && s.hist(':') > s.len / 100 &&
              strictly_between(s.hist("\"',"), 2 * s.hist(':'), 5 * s.hist(':')) &&
              functions > s.len / 1000 && functions <= 99 && returns > 5 &&
              between(returns, functions - 5, functions + 5) &&
              opens_with_string_members(s.text, 10);
     }},
    {20281, 27,
     [](const rule_view& s) {
       if (!between(s.len, 20000, 1048576)) return false;
       const position start = s.first(276);
       if (!(start < 10)) return false;
       const position loop = s.chain(100, s.next(1123, start), {1523, 1013, 1075});
       const position number = s.chain(50, loop, {616, 664});
       const i64 equals = s.hist('=');
       // Nearly every '=' has to belong to a declaration: 300 of them take 251 to 299 of keyword
       // 276 and 600 to 1324 single quotes. Because the quotes lie between `2 * equals` and
       // `equals + 1024`, no script with more than 1024 '=' can pass.
       return s.chain(50, number, {897, 276}) > s.len / 2 && equals > 100 && equals > s.len / 200 &&
              strictly_between(s.count(276), equals - 50, equals) &&
              between(s.hist('\''), 2 * equals, equals + 1024) &&
              has_run_of_early_declarations(s, 30);
     }},
    {20282, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2000, 5000) && s.first(672) < 20)) return false;
       const position eval = s.first(672);
       const position join = s.chain(50, eval, {234, 283, 846});
       const i64 lengths = s.count(1013, eval, join);
       const i64 pushes = s.count(660, eval, join);
       // The decoder is known by its counts, all taken between the eval and its join, which lie
       // 500 to 1024 bytes apart. At least as many codes have to be read as characters are pushed.
       if (!(join <= 1023 && join < s.len / 2 && between(join - eval, 500, 1024) &&
             between(lengths, 4, 6) && s.count(1007, eval, join) < lengths &&
             between(s.count(276, eval, join), 16, 29) && between(pushes, 3, 5) &&
             s.count(590, eval, join) >= pushes && s.count(605, join, TO_END) <= 4)) {
         return false;
       }
       // From the join on, four searches run one after the other. The handler has to come in the
       // first half and the folder in the second, and the last word 1024 to 3000 bytes after the
       // join, so the code after the decoder is bounded too.
       const position send = s.chain(40, join, {357, 635, 238});
       const position handler = s.follow(send, {576, 1315, 1141});
       const position folder = s.follow(handler, {41, 34});
       const position end = s.next(1497, folder);
       return handler < s.len / 2 && folder > s.len / 2 && s.len - end <= 99 &&
              between(end - join, 1024, 3000);
     }},
    // Many functions, and a long closing try block with an eval.
    {20283, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       // At 30000 bytes, 101 to 149 functions are needed, two to four '=' for each of them, and
       // 201 to 599 declarations.
       if (!(between(s.len, 10240, 32768) &&
             strictly_between(functions, s.len / 300, s.len / 200) &&
             between(s.hist('='), 2 * functions, 4 * functions) &&
             strictly_between(s.count(276), s.len / 150, s.len / 50))) {
         return false;
       }
       const position attempt = s.word(576, s.len / 2, WORD_END);
       const position handler = s.next(1141, attempt);
       const position width = handler - attempt;
       // The declarations inside the attempt are measured by its own width, not by the script: a
       // width of 8000 takes 81 to 159. The width itself has to be a fifth to a half of the text.
       return handler > s.len - 100 && between(s.count(672, attempt, handler), 1, 2) &&
              strictly_between(s.count(276, attempt, handler), width / 100, width / 50) &&
              between(width, s.len / 5, s.len / 2) && s.hist("\"'=") > s.len / 30;
     }},
    // Many functions, and a closing try block that makes a function from text.
    {20284, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       if (!(between(s.len, 10240, 32768) &&
             strictly_between(functions, s.len / 300, s.len / 200) && 2 * functions < s.hist('=') &&
             strictly_between(s.count(276), s.len / 200, s.len / 50))) {
         return false;
       }
       const position attempt = s.word(576, s.len / 2, WORD_END);
       const position handler = s.next(1141, attempt);
       // Unlike the block before, this one wants keyword 897 inside the attempt, a fixed number of
       // 11 to 19 declarations there, and a width of only a tenth to a fifth of the script. The
       // '=' have no upper limit here.
       return handler > s.len - 100 && between(s.count(897, attempt, handler), 1, 3) &&
              between(s.count(276, attempt, handler), 11, 19) &&
              between(handler - attempt, s.len / 10, s.len / 5) && s.hist("\"'=") > s.len / 30;
     }},
    // Declarations that are made through eval.
    {20284, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       // This answers the same pair of numbers as the block before, by other tests. At 24000 bytes
       // it takes more than 160 and fewer than 300 declarations and more than 800 each of '(', ';'
       // and '='. Parentheses have to balance, and the '+' number one to two times the '('.
       return between(s.len, 20000, 32768) &&
              strictly_between(s.count(276), s.len / 150, s.len / 80) &&
              between(functions, 6, 19) && functions < s.count(234) &&
              between(s.count(1540), 11, 29) && between(s.count(672), 21, 39) &&
              s.hist('(') > s.len / 30 && s.hist(';') > s.len / 30 && s.hist('=') > s.len / 30 &&
              s.hist('(') == s.hist(')') && between(s.hist('+'), s.hist('('), 2 * s.hist('(')) &&
              s.repeated_chain(20, 20, 1, {672, 276});
     }},
    {20286, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 32768) && s.first(276) < 10)) return false;
       const position eval = s.next(672, s.len - 100);
       // The path starts at the first declaration and has to reach the slice at most 1023 bytes
       // before the eval, which is itself sought only in the last 100 bytes.
       const position split = s.chain(30, s.first(276), {926, 283});
       const position slice = s.follow(split, {1013, 446});
       return slice < eval && eval - slice <= 1023;
     }},
    // A downloader spread over dozens of try blocks.
    {20287, 27,
     [](const rule_view& s) {
       const i64 handlers = s.count(1141);
       const i64 hosts = s.count(926);
       // The attempts have to outnumber the handlers but stay below twice their number: 30
       // handlers take 31 to 59. More than half of the hosts have to go with keyword 1393.
       if (!(between(s.len, 8192, 40000) && s.has_all({1469, 1550}) && between(handlers, 21, 49) &&
             strictly_between(s.count(576), handlers, 2 * handlers) && between(hosts, 11, 29) &&
             between(s.count(276), 51, 149) && s.count(1393) > hosts / 2)) {
         return false;
       }
       const position start = s.first(276);
       const position function = s.next(637, start);
       const position width = function - start;
       // The declarations before the first function are measured by the stretch that they fill: a
       // width of 1000 takes 11 to 49. The stretch begins by byte 9 and ends in the first tenth.
       return start <= 9 && function < s.len / 10 && between(width, 500, 2048) &&
              strictly_between(s.count(276, start, function), width / 100, width / 20);
     }},
    // A large packed script in a mail.
    {20288, 27,
     [](const rule_view& s) {
       if (!between(s.len, 20000, 65536)) return false;
       const position eval = s.first(672);
       if (!(eval < 10 && s.chain(70, eval, {1651, 1651, 234, 664}))) return false;
       const position result = s.chain(150, eval, {1651, 1523, 939, 1193, 234});
       const position split = s.next(324, s.len - 100);
       // The search for the next return starts ten bytes on so as not to find `result` again. The
       // split lies in the last 49 bytes and more than 20000 after the eval, so the packed text
       // fills the space between. The origin is asked for last.
       return result <= 1023 && between(s.next(234, result + 10), 1024, s.len / 4) &&
              split - eval > 20000 && s.len - split <= 49 && s.feature(FEAT_ORIGIN_MIME);
     }},
    {20295, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 13000, 32768) && !s.has(1238) && between(s.count(276), 101, 299) &&
             s.first(276) <= 199)) {
         return false;
       }
       const position eval = s.next(672, s.len / 2);
       const position handler = s.next(1141, eval);
       const i64 returns = s.count(234);
       // The eval found here begins the stretch that is counted, up to a handler fewer than 100
       // bytes before the end. One to three of either keyword 897 or 672 will do. At 20000 bytes,
       // 200 to 1000 '=' are allowed, and with the quotes they have to exceed 666.
       return between(s.count(384, eval, handler), 1, 3) && handler > s.len - 100 &&
              handler - eval <= 4095 && between(s.hist('='), s.len / 100, s.len / 20) &&
              s.hist("=\"'") > s.len / 30 && returns >= 31 &&
              between(s.count(637), returns - 5, returns + 5) &&
              (between(s.count(897, eval, handler), 1, 3) ||
               between(s.count(672, eval, handler), 1, 3));
     }},
    {20290, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 8192) && s.digits > s.len / 3 &&
             between(s.hist(QUOTES), s.hist('+'), 3 * s.hist('+')))) {
         return false;
       }
       const position start = s.first(276);
       const position function = s.next(637, start);
       const position handler = s.chain(100, function, {1523, 576, 1141});
       const position loop = s.chain(50, handler, {1523, 1013});
       const i64 functions = s.count(637);
       // The first declaration fills more than half of the script before a function comes. The
       // closing loop leaves 50 to 150 bytes after it. Of nine functions, at least five have to
       // have a return to go with them.
       return start < 50 && function > s.len / 2 && function - start > s.len / 2 &&
              between(s.len - loop, 50, 150) && between(functions, 4, 9) &&
              s.count(234) > functions / 2;
     }},
    // Eval of a small decoder, and a long stretch without declarations after it.
    {20291, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 32768)) return false;
       const position start = s.chain(15, 0, {672, 1651});
       const position join = s.follow(start, {234, 846});
       if (!(start <= 19 && join < 1024 && s.count(1523, start, join) == 1)) return false;
       const i64 pushes = s.count(660, start, join);
       // From the end of the decoder to the next declaration. This has to exceed both 8192 bytes
       // and a third of the script, so 30000 bytes need more than 10000.
       const position distance = s.next(276, join) - join;
       // The counts inside the decoder are compared with its pushes: keyword 1508 may fall short
       // by two, while 1013 has to exceed them.
       return between(pushes, 6, 9) && s.count(1508, start, join) >= pushes - 2 &&
              s.count(664, start, join) >= 1 && s.count(1013, start, join) > pushes &&
              distance > 8192 && distance > s.len / 3;
     }},
    {20292, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.count(276) > s.len / 100)) return false;
       const position start = s.first(276);
       const position function = s.next(637, start);
       // The first function comes in the second half, and 151 to 299 declarations stand before it.
       // As the script needs more than one for each 100 bytes, 20000 bytes ask for more than 200
       // in all.
       if (!(start < 10 && function - start > s.len / 2 &&
             between(s.count(276, start, function), 151, 299))) {
         return false;
       }
       const position array = s.chain(50, function, {637, 234, 1075});
       const position maker = s.chain(50, array, {637, 234, 897});
       // Both makers of functions come first, then the closing chain from the second of them. The
       // run of early declarations is looked for only after that.
       return s.chain(100, maker, {1523, 576, 1141}) && has_run_of_early_declarations(s, 16);
     }},
    // Objects of string members, and code that is run from text just before the closing handler.
    {20296, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 20000, 40000) && s.first(276) < 100)) return false;
       const position handler = s.next(1141, s.len / 2);
       // At 30000 bytes, 1500 to 3000 colons and 3000 to 5000 quotes are expected. The '=' have to
       // number at least as many as the '+' and at most 500. Either of the two keywords may stand
       // in the condition before the handler, and the opening members are read last.
       return s.len - handler <= 99 && between(s.hist(':'), s.len / 20, s.len / 10) &&
              between(s.hist(QUOTES), s.len / 10, s.len / 6) && between(s.hist('+'), 100, 300) &&
              between(s.hist('='), s.hist('+'), 500) && between(s.count(1141), 1, 3) &&
              (is_conditional_before(s, 672, handler) || is_conditional_before(s, 897, handler)) &&
              between(count_parenthesised_conditions(s), 1, 5) &&
              opens_with_string_members(s.text, 30);
     }},
    {20300, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10000, 20000) && s.first(276) < 50 && s.count(276, 0, s.len / 2) < 3)) {
         return false;
       }
       const position code = s.next(276, s.len / 2);
       const position handler = s.next(1141, code);
       const i64 functions = s.count(637, code, handler);
       // The code is taken to begin at the first declaration past the middle, since at most two
       // come before it. All further counts are limited to the 1024 to 2048 bytes up to the
       // handler. The returns may fall short of the functions by two.
       return between(handler - code, 1024, 2048) && between(s.count(276, code, handler), 11, 29) &&
              between(functions, 4, 9) && s.count(234, code, handler) >= functions - 2 &&
              between(s.count(1523, code, handler), 1, 2) &&
              between(s.count(243, code, handler), 1, 7) &&
              between(s.hist('"'), s.hist('+'), 3 * s.hist('+'));
     }},
    {20304, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 32768)) return false;
       const position start = s.first(1359);
       const position quit = s.next(1072, start);
       const i64 pushes = s.count(660);
       // At 15000 bytes the start has to lie between 1000 and 2500, and the closing word fewer
       // than 100 bytes before the end. Of the other keyword counted here, fewer than half as many
       // as pushes are allowed.
       if (!(between(start, s.len / 15, s.len / 6) && quit > s.len - 100 &&
             quit - start > s.len / 2 && between(pushes, 151, 249) && s.count(1019) < pushes / 2)) {
         return false;
       }
       const position link = s.chain(100, 0, {481, 1488, 224});
       // The link may not come in the first 1024 bytes, and the chain that follows it has to end
       // 100 to 300 bytes later.
       return link > 1024 && between(s.chain(80, link, {660, 227, 660, 247, 613}) - link, 100, 300);
     }},
    {20305, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       // The returns have to stay within two of the functions and also exceed half of them: five
       // functions take three to seven.
       if (!(between(s.len, 4096, 16384) && s.has(1123) && between(functions, 5, 9) &&
             returns > functions / 2 && between(returns, functions - 2, functions + 2) &&
             between(s.count(849), 1, 4))) {
         return false;
       }
       const position array = s.chain(40, 0, {637, 234, 4});
       const position handler = s.chain(80, array, {1523, 576, 1141});
       const position maker = s.chain(50, handler, {637, 234, 897});
       const position loop = s.chain(30, maker, {1523, 1013});
       // Array, handler, maker and loop are found in this order. The last step spans more than
       // half of the script, and the loop begins fewer than 100 bytes before the end.
       return loop - maker > s.len / 2 && loop > s.len - 100;
     }},
    // ShellExecute of a command that is written in character codes.
    {20307, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2048) && between(s.count(276), 5, 9))) return false;
       const position shell = s.chain(50, 0, {909, 1012, 750});
       const position codes = s.chain(80, shell, {276, 276, 763});
       // The codes have to fill the space between the last declaration and the closing words: at
       // 1200 bytes, more than 600 lie between them and more than 600 bytes are digits.
       return shell < 100 && s.chain(80, codes, {357, 1004}) - codes > s.len / 2 &&
              s.digits > s.len / 2;
     }},
    // ShellExecute of a PowerShell download, which may be spelt with carets.
    {20308, 46,
     [](const rule_view& s) {
       if (!(s.len < 2048 && between(s.count(276), 1, 9))) return false;
       const position call = s.next(1004, s.chain(50, 0, {909, 1012, 750}));
       const position verb = s.next(357, call);
       // The command runs from the call to the verb and has to take more than a third of the
       // script. Minus signs have to outnumber the '(', which shows options more than code.
       if (!(call <= 99 && verb - call > s.len / 3 && s.hist('(') < s.hist('-') &&
             between(s.hist("-^"), 4, 100))) {
         return false;
       }
       const text_span command = s.text.slice(call, verb);
       // The command is part of a script of fewer than 2048 bytes, so its copy fits here whole.
       // Carets are taken out before the keywords are sought, because they would break the words
       // apart; the words then have to come in the order given.
       char plain[2048];
       return text_count_bytes(command, "^-") > 3 &&
              s.holds_in_order(text_copy_without_carets(command, plain),
                               {1621, 456, 399, 1090, 428, 481, 171});
     }},
    {20311, 46,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       const i64 quotes = s.hist('"');
       if (!(between(s.len, 32768, 65536) && s.chain(50, 0, {576, 1141, 672}) > s.len / 2 &&
             functions >= 101 && functions < s.len / 2 && returns >= 101 &&
             between(returns, functions - 5, functions + 5) && s.count(276) >= 51 &&
             s.count(276) < functions && s.digits <= 1023 &&
             between(s.punctuation, s.len / 10, s.len / 4))) {
         return false;
       }
       const position declaration = s.chain(50, 0, {637, 276});
       // Each colon goes with about two quotes: with 5000 double quotes, 2400 to 2600 colons and
       // 1988 to 2550 commas are accepted. The first return has to come 100 to 500 bytes after the
       // first declaration in a function, which keeps that function short.
       return s.hist(':') > 1024 && between(s.hist('['), s.len / 300, s.len / 200) &&
              between(2 * s.hist(':'), quotes - 200, quotes + 200) &&
              between(2 * s.hist(','), quotes - 1024, quotes + 100) &&
              between(s.hist('('), s.len / 200, s.len / 100) &&
              between(s.next(234, declaration) - declaration, 100, 500);
     }},
    {20315, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(1651);
       const i64 returns = s.count(234);
       // The loop, the attempt and its handler may come in any of three arrangements, so the order
       // of those parts may vary from script to script while the counts do not.
       if (!(between(s.len, 4096, 16384) && between(s.hist('"'), s.hist('+'), 3 * s.hist('+')) &&
             s.has_all({897, 849}) && between(s.count(276), 1, 9) && between(functions, 3, 9) &&
             returns > functions / 2 && between(returns, functions - 2, functions + 2) &&
             (s.chain(80, 0, {1523, 576, 1141}) || s.chain(120, 0, {1007, 576, 1141}) ||
              s.chain(80, 0, {576, 1141, 1523})) &&
             s.chain(50, 0, {637, 234, 897}))) {
         return false;
       }
       // A gap may have no declaration after it; the end of the script then stands in for its end.
       // Beyond the half asked for here, the gap has to leave fewer than 2048 bytes of the script
       // outside.
       const declaration_gap gap = first_gap_longer_than(s, s.len / 2);
       return gap.end.or_else(s.len) - gap.start > s.len - 2048;
     }},
    // A dropper that first sleeps until the clock has moved on.
    {20316, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 8192)) return false;
       const position loop = s.chain(30, 0, {1196, 1523, 1074});
       const position sleep = s.chain(50, loop, {926, 1069, 276});
       const position object = s.chain(100, sleep, {926, 1393, 909});
       // The loop is complete by byte 99, and more than half of the script lies between the sleep
       // and the object. Two chains set out from the object independently, so their words may be
       // interleaved.
       return loop <= 99 && object - sleep > s.len / 2 && s.chain(80, object, {1550, 280, 586}) &&
              s.chain(80, object, {637, 234, 763}) && s.digits <= 499;
     }},
    // A short head of splits and joins, then eval of one huge string.
    {20318, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 65536, 262144) && s.count(276) > 10)) return false;
       const position eval = s.first(672);
       const i64 splits = s.count(283, 0, eval);
       // No declaration or function may come after the eval, so the more than ten that the script
       // needs all stand in its first 1023 bytes, up to 19 of them. There are as many joins as
       // splits. Just one double quote in the 4096 bytes from the eval on means that the string
       // opened there does not close within them.
       return eval <= 1023 && eval < s.len / 200 && between(splits, 1, 7) &&
              s.count(846, 0, eval) == splits && between(s.count(276, 0, eval), 1, 19) &&
              s.has_none({276, 1651}, eval) && s.hist('"') < 3 &&
              text_count_byte(s.text.sub(eval, 4096), '"') == 1;
     }},
    // A great many links, then a loop that downloads.
    {20319, 27,
     [](const rule_view& s) {
       if (!(between(s.size, 131072, 2097152) && between(s.len, s.size / 10, s.size - 131072))) {
         return false;
       }
       const position start = s.first(637);
       if (!(start < 50 && s.count(637) < 3)) return false;
       const position loop = s.chain(10, start, {1007, 276});
       // The loop is sought from the first function but has to come in about the last 8192 bytes.
       // At 60000 bytes, more than 60 and fewer than 2000 links have to stand before it. Of the
       // last two pairs of keywords, one each is enough.
       return loop - start > s.len - 8192 && !s.has(1406, 0, loop) &&
              strictly_between(s.count(1449, start, loop), s.len / 1000, s.len / 30) &&
              s.has_all({909, 758, 1141}, loop) && s.chain(50, loop, {909, 926}) &&
              s.has_any({238, 726}, loop) && s.has_any({45, 1469}, loop);
     }},
    // A function for each character, and a closing loop.
    {20320, 27,
     [](const rule_view& s) {
       // The loop has to be the only one of the last 1024 bytes, and keyword 1300, which comes
       // once or twice in all, has to be among the last 100.
       if (!(between(s.len, 16384, 65536) && between(s.count(1300), 1, 2) && s.count(664) == 1 &&
             s.count(1523, s.len - 1024, TO_END) == 1 && s.has(1300, s.len - 100, TO_END))) {
         return false;
       }
       const position handler = s.first(1141);
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       const i64 declarations = s.count(276);
       // The counts form a ladder: returns number the functions or up to 100 more, and
       // declarations the returns or up to 100 more. With 300 functions and 350 returns, 350 to
       // 450 declarations are accepted. The run of functions is checked last.
       return handler > s.len / 4 && between(s.count(672), 2, 39) && s.count(1141) <= 4 &&
              between(s.digits, s.len / 15, s.len / 5) &&
              between(returns, functions, functions + 100) &&
              between(declarations, returns, returns + 100) &&
              between(s.count(1540, 0, handler), declarations / 10, declarations) &&
              has_run_of_character_functions(s);
     }},
    // A PowerShell download, which may be spelt with carets, among small functions.
    {[](const rule_view& s) -> verdict {
      const i64 functions = s.count(637);
      // The script has to open with a function or a declaration within 20 bytes. Returns may
      // differ from the functions by three, and at 12000 bytes more than ten functions are needed.
      if (!(between(s.len, 2000, 20000) && s.has_any({637, 276}, 0, 20) &&
            between(functions, 3, 50) && functions > s.len / 1200 && s.has(234) &&
            between(s.count(234), functions - 3, functions + 3) &&
            s.first(833).or_else(s.first(114)) > s.len / 10)) {
        return NO_MATCH;
      }
      const position shell = s.first(965);
      // Without the shell word, the command is taken to begin at keyword 171 in the second half.
      // The last ten bytes of the script are left out either way.
      const text_span command = s.text.slice(shell.or_else(s.next(171, s.len / 2)), s.len - 10);
      // Only what fits these 501 bytes can be matched, so the words have to come early in the
      // command. They have to keep the order given.
      char plain[501];
      if (!s.holds_in_order(text_copy_without_carets(command, plain), {456, 399, 1090, 428, 171})) {
        return NO_MATCH;
      }
      // Both results rest on the same words; only the presence of the shell word sets them apart.
      return shell ? verdict{20322, 27} : verdict{20329, 27};
    }},
    // A downloader whose words all stand in its first declaration.
    {20326, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 10240) && s.digits > s.len / 3)) return false;
       const position first = s.first(276);
       const position second = s.next(276, first + 1);
       // Without keyword 1299, the call that runs the file is sought in the second half instead.
       const position run = s.first(1299).or_else(s.next(586, s.len / 2));
       // All five words have to stand between the first and the second declaration, and the
       // objects are counted only after the second. The run has to come more than `s.len - 512`
       // after the first declaration, which puts it at the end.
       return first < 50 && second - first > s.len / 10 &&
              s.has_all({926, 171, 625, 717, 45}, first, second) &&
              between(s.count(909, second, TO_END), 1, 9) && s.has_all({704, 1007, 943, 130}) &&
              run - first > s.len - 512;
     }},
    // One array that fills the text, then a loop with eval.
    {20327, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 262144) && s.digits <= 1023 && s.hist("[]") <= 9 &&
             between(s.hist(','), s.len / 8, s.len / 3) &&
             s.chain(100, s.len - 4096, {1523, 672}) && s.punctuation > s.len / 4)) {
         return false;
       }
       // Asks for a stretch without declarations that is longer than all but 8192 bytes of the
       // script: at 80000, more than 71808.
       const declaration_gap array = first_gap_longer_than(s, s.len - 8192);
       const u8 commonest = s.most_frequent();
       const text_span tail = s.text.sub(array.end - 1024, 1024);
       // The commonest byte has to be a comma or a quote and make up more than an eighth of the
       // script. One '[' in the first 1024 bytes of the gap and one ']' in its last 1024, counted
       // up to the first semicolon, show that a single array fills it.
       return array.start < s.len / 10 && array.end > s.len / 2 &&
              text_byte(commonest).is_any_of(",\"'") && s.hist(commonest) > s.len / 8 &&
              !s.has(1651, array.start, array.end) &&
              text_count_byte(s.text.sub(array.start, 1024), '[') == 1 &&
              text_count_byte(tail.first(text_index_of_byte(tail, ';')), ']') == 1;
     }},
    // Objects in many small functions, and a tail that does nearly all of the adding.
    {20330, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       // The returns and declarations each may differ from the functions by nine. At 20000 bytes,
       // 101 to 199 functions are allowed, and colons have to outnumber them.
       if (!(s.digits < 1024 && between(s.len, 20000, 80000) && functions >= 101 &&
             functions < s.len / 100 && functions < s.hist(':') &&
             strictly_between(s.count(234), functions - 10, functions + 10) &&
             strictly_between(s.count(276), functions - 10, functions + 10))) {
         return false;
       }
       const position choice = s.next(114, s.len / 2);
       const position tail = s.next(276, choice - 2048);
       // `tail` is the first declaration from 2048 bytes before the choice on. All but at most
       // nine of the '+' have to come after it. Its presence is tested here because it is
       // dereferenced both in this condition and further down.
       if (!(s.len - choice < s.len / 10 && s.has(897, choice - 2048, choice + 2048) &&
             s.count(276, choice, TO_END) <= 2 && s.count(637, choice, TO_END) <= 2 &&
             s.punctuation > s.len / 10 && tail &&
             text_count_byte(s.text.from(tail), '+') > s.hist('+') - 10)) {
         return false;
       }
       // Colons are counted from the later of the two offsets. Starting one byte past the choice
       // keeps those before it out of the count.
       const i64 late_colons = text_count_byte(s.text.from(std::max(*tail, *choice + 1)), ':');
       // Few colons may be left over: with 600 in the script at most four, with 300 at most two.
       // Members of objects thus have to stand before the tail.
       return late_colons < 5 && late_colons < s.hist(':') / 100 && s.hist('+') > 100 &&
              between(s.hist('+'), s.digits / 10, s.digits / 2) &&
              between(s.hist(':'), s.len / 50, s.len / 20);
     }},
    // In a mail, eval of a huge string from which one separator is taken out.
    {20332, 27,
     [](const rule_view& s) {
       if (!between(s.len, 131072, 1048576)) return false;
       const position eval = s.first(672);
       // The split and join come more than `s.len - 1024` after the eval, so the string between
       // them is nearly the whole script.
       if (!(eval < 200 && s.chain(80, eval, {283, 846}) - eval > s.len - 1024 &&
             s.punctuation > s.len / 15)) {
         return false;
       }
       const i64 separators = count_of_commonest_symbol(s);
       // At 200000 bytes, the commonest symbol has to occur more than 10000 times and be more than
       // half of all punctuation, as a single separator strewn through a string would be.
       return separators > s.len / 20 && separators > s.punctuation / 2 &&
              s.feature(FEAT_ORIGIN_MIME);
     }},
    // In a mail, eval of a decoder of character codes.
    {20333, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 1048576) && s.first(672) < 50)) return false;
       const position eval = s.first(672);
       const position loop = s.chain(200, eval, {1328, 1007, 1013});
       const position last_loop = s.chain(200, loop, {1007, 1013, 283, 1007, 1013});
       const position join = s.chain(50, last_loop, {234, 324, 1367});
       // The decoder, from the eval to its join, takes fewer than 1024 bytes, and all its loops,
       // pushes and codes are counted inside that stretch. The limits on digits and punctuation
       // are for the whole script, where the encoded text is.
       return join - eval < 1024 && between(s.count(590, eval, join), 1, 4) &&
              between(s.count(1007, eval, join), 3, 7) && between(s.count(660, eval, join), 1, 4) &&
              s.has(1562, eval, join) && s.digits > s.len / 20 &&
              between(s.punctuation, s.len / 6, s.len / 3) && s.feature(FEAT_ORIGIN_MIME);
     }},
    // In a mail, a dropper that saves and runs an executable from base64.
    {20334, 27,
     [](const rule_view& s) {
       const i64 functions = s.count(637);
       if (!(between(s.len, 262144, 1048576) && s.count(276) > 200 &&
             between(s.count(1288), 1, 4) && between(functions, 1, 99) &&
             functions < s.count(234))) {
         return false;
       }
       // The search starts 1024 bytes before the end, and each later chain sets out from the one
       // before, so the whole dropper has to stand in that tail. Everything ahead of it may be
       // data.
       const position shell = s.chain(100, s.len - 1024, {909, 717, 288});
       const position encoding = s.chain(80, shell, {171, 1229, 988, 1672});
       return s.chain(100, encoding, {1550, 186, 280, 586}) && s.hist(' ') <= 1023 &&
              s.feature(FEAT_ORIGIN_MIME);
     }},
    // Packed code with a downloader's words in its word list.
    {60160, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 16385, 65535) && s.first(672) <= 9 && s.has_any({1671, 640, 1272}))) {
         return false;
       }
       const position request = s.first(502);
       const position middle = s.next(733, request);
       // The request has to come in the second half, and two more words have to follow it at steps
       // of 300 to 500 bytes each. This spacing is tested before the longer list of fifteen words,
       // which has to be found after the bars that part a word list.
       return request > s.len / 2 && between(middle - request, 300, 500) &&
              between(s.next(362, middle) - middle, 300, 500) &&
              first_occur_after_bars(s, {507, 502, 455, 1661, 326, 217, 1507, 739, 1347, 733, 1469,
                                         362, 1621, 456, 160});
     }},
};

}  // namespace

// The table holds all of the logic and is constant, so a new rule takes a new entry there and no
// change here.
status ruleset_js_file3(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
