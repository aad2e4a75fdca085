// The second rule file for JavaScript objects: mostly downloaders that spell their words in pieces,
// and scripts that are one long string and its decoder.

#include <algorithm>

#include "rules/content_type/declarations.h"
#include "rules/content_type/js_file2_walks.h"
#include "rules/content_type/js_files.h"
#include "rules/keyword_walks.h"
#include "rules/runner.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

// Counts the ids that pass, not their occurrences: a word found ten times still adds one. The
// limits in the rules below are therefore numbers of different words.
template <class Predicate>
i64 count_keywords(keyword_list ids, Predicate accept) {
  return std::ranges::count_if(ids, accept);
}

// Where a function's head leads to the prototype of String or of Object.
position find_prototype_in_function(const rule_view& s) {
  // The second chain is a fallback for texts in which the first finds nothing.
  return s.chain(20, 0, {637, 616, 92}).or_else(s.chain(20, 0, {637, 601, 92}));
}

// An object is made, a path expanded, another object made and an element created, in this order.
bool has_path_between_objects(const rule_view& s) {
  const position path = s.first(1373);
  // The first object must stand before the first path, and the search for the second object and
  // the element goes on from that path. No distance is given, so they may lie far apart.
  return s.first(909) < path && s.follow(path, {909, 1592});
}

bool evaluates_escaped_pieces(const rule_view& s) {
  // Over 70 percent signs and the chain are needed in any case. Beyond that one of three will do:
  // at least four each of 672 and 572, or eight of 672 with one 572 and eight of 1651, or a 92
  // anywhere.
  return s.hist('%') > 70 && s.chain(50, 0, {637, 672}) &&
         ((s.count(672) > 3 && s.count(572) > 3) ||
          (s.count(672) > 7 && s.count(572) > 0 && s.count(1651) > 7) || s.has(92));
}

bool indexes_with_joined_strings(const rule_view& s) {
  // Many '[' beside at most nine dots: members are reached by strings in brackets rather than by
  // name.
  return s.hist('+') > 100 && s.hist('"') > 200 && s.hist('[') > 15 && s.hist('.') <= 9 &&
         s.count(276) > 15 && between(s.count(637), 1, 5);
}

bool opens_with_many_declarations(const rule_view& s) {
  // 41 declarations in 1024 bytes leave less than 25 bytes for each.
  return s.first(276) == 0 && s.count(276, 0, 1024) > 40;
}

// Where 60098 begins its search: at the last position that 60095, 20218 and 60097 have looked at,
// each for the lengths that it judges.
position find_last_landmark(const rule_view& s) {
  // These cases repeat the tests of 60097, 20218 and 60095, so a change to the lengths or searches
  // there has to be made here as well. A length of exactly 65536 fits both ranges: it is taken
  // here if the first 672 is late enough, and by the second case if not.
  if (between(s.len, 65536, 262144) && s.first(672) > s.len - 50) return s.next(276, s.len / 3);
  const position declaration = s.first(276);
  if (between(s.len, 50000, 65536)) {
    return declaration <= 49 ? s.chain(60, declaration + 4, {276, 103, 103, 276}) : declaration;
  }
  // 60095 asks for the path first and looks at the declaration once that has passed. Hence the
  // declaration if the objects are there, and the path if they are not.
  return has_path_between_objects(s) ? declaration : s.first(1373);
}

// An entry either has two numbers and a yes or no, or returns its verdict itself, as the first one
// does. Within a test the length and the byte counts come before the keyword searches, and the
// helpers that read strings come last, so most texts are dropped before the costly steps.
constexpr rule_block BLOCKS[] = {
    // The methods of a stream, spelled in pieces between square brackets.
    {[](const rule_view& s) -> verdict {
      // With 40 commas the quotes may number 101 to 200: the upper limit comes from the commas,
      // the lower one from the fixed 100.
      if (!(between(s.len, 2048, 8192) && s.hist('"') > 100 &&
            between(s.hist('"'), s.hist(','), 5 * s.hist(',')))) {
        return NO_MATCH;
      }
      // The counts below end at this handler, so what follows it has no influence on them.
      const position end = s.next(1141, s.len - 1024);
      if (!(between(s.count(276, 0, end), 5, 19) && between(s.count(1525, 0, end), 2, 19) &&
            between(s.count(103, 0, end), 1, 9) && between(s.count(576, 0, end), 1, 9))) {
        return NO_MATCH;
      }
      const i64 methods = count_methods_spelled_in_lists(s);
      // The same rule number with two different second values: three methods give 2, four or more
      // give 27, and fewer give no match.
      if (methods == 3) return {20189, 2};
      return methods >= 4 ? verdict{20189, 27} : NO_MATCH;
    }},
    // The words of a downloader, added up from variables.
    {60049, 31,
     [](const rule_view& s) {
       // Each byte has a ceiling as well as a floor, so a text with far more brackets or quotes
       // than expected is dropped too.
       if (!(between(s.len, 3072, 8192) && s.digits < 500 && between(s.hist(')'), 40, 300) &&
             between(s.hist(']'), 10, 200) && between(s.hist('+'), 40, 300) &&
             between(s.hist('='), 60, 250) && between(s.hist(';'), 20, 200) &&
             between(s.hist('"'), 100, 400))) {
         return false;
       }
       const position prototype = find_prototype_in_function(s);
       char room[1024];
       // 234 and 103 must both follow within 1024 bytes of the prototype, which ties them to the
       // same function.
       return s.has_all({234, 103}, prototype, prototype + 1024) &&
              2 * s.digits + 2 * s.punctuation < s.letters &&
              count_held(s, join_strings_of_added_names(s.text, room),
                         {926, 1012, 1393, 704, 1469, 1449, 507, 717, 839, 1373}) > 6;
     }},
    // The same, from variables and literals.
    {60050, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 10240) && (s.hist('"') > 100 || s.hist('\'') > 100) &&
             s.hist('=') > 40 && s.hist('+') > 25 &&
             (evaluates_escaped_pieces(s) || indexes_with_joined_strings(s) ||
              (s.hist('(') > 35 && find_prototype_in_function(s)) ||
              opens_with_many_declarations(s)) &&
             text_count_bytes(s.text.first(256), "\"'=") >= 16)) {
         return false;
       }
       char room[1024];
       const joined_operands joined =
           join_operands(s.text.from(s.len / 3), 128, s.text.first(s.len - s.len / 3), room);
       // Six of the eleven words must be held, and they count only if more than 50 operands were
       // joined into at least 101 bytes.
       return joined.count > 50 && joined.text.len >= 101 &&
              count_held(s, joined.text,
                         {926, 1012, 1393, 704, 1469, 1449, 507, 717, 839, 1373, 34}) > 5;
     }},
    // Lines of strings that are never used.
    {60054, 31,
     [](const rule_view& s) {
       return between(s.len, 4096, 12288) &&
              !(s.hist('{') == s.hist('}') && s.hist('(') == s.hist(')') && s.hist('"') % 2 == 0) &&
              s.hist('[') > 10 && s.hist('.') > 40 && s.hist('+') > 60 && s.hist('(') > 90 &&
              s.hist(',') > 100 && s.hist('"') > 400 && s.has_any({1134, 324}) &&
              s.has_any({1229, 280, 597, 186, 791}, s.len / 3, TO_END) &&
              s.has_all({576, 1141, 1651, 1525}) && count_unused_string_names(s.text) >= 7;
     }},
    {20190, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 14336)) return false;
       const position self = s.first(103);
       const position handler = s.next(1141, s.len - 200);
       // The counts run from the first 103 to the handler, and that 103 must be the one occurrence
       // before the handler.
       return between(s.count(276, self, handler), 1, 4) &&
              between(s.count(1525, self, handler), 2, 4) &&
              s.each_once({576, 1141}, self, handler) && s.count(103, 0, handler) == 1 &&
              between(s.hist('"'), s.len / 5, s.len / 2) &&
              between(s.hist('+'), s.hist('"') / 3, s.hist('"') / 2) &&
              s.hist('[') == s.hist(']') && s.hist('(') == s.hist(')') &&
              2 * s.hist(']') < s.hist('(') && s.hist('{') == s.hist('}') && s.hist('{') <= 9 &&
              s.digits < 200 && s.len / 4 < s.punctuation && s.punctuation < s.len / 2 + 1024;
     }},
    // Many small functions, then a loop around a try block.
    {20191, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 20480)) return false;
       const position declaration = s.first(276);
       const position function = s.first(637);
       // An opening declaration excuses a later function, and a function at 19 or before excuses a
       // later declaration. In either case the function must lie in the first tenth.
       if (!(declaration && (declaration < 10 || function <= 19) && function < s.len / 10 &&
             s.hist('[') == s.hist(']') && s.hist('{') == s.hist('}') &&
             s.hist('"') >= s.hist("=+") && 3 * s.hist("+=") >= s.hist('"'))) {
         return false;
       }
       const position attempt = s.chain(20, 0, {1523, 576}).or_else(s.chain(20, 0, {1007, 576}));
       const position handler = s.next(1141, attempt);
       const i64 functions = s.count(637);
       // In 6000 bytes there must be 9 to 99 functions and more than 100 '='. The floor of nine
       // means that a text of 600 bytes or less could not pass this step.
       return attempt > s.len / 2 && between(handler - attempt, 100, 1024) &&
              between(s.count(926, attempt, handler), 1, 3) && functions > 8 &&
              functions < s.len / 60 && s.len / 60 < s.hist('=') && s.digits < s.len / 4 &&
              (s.count(1523) == 1 ||
               (between(s.count(1523), 2, 4) && s.count(1523, attempt + 5, handler) == 1)) &&
              between(s.count(234), functions - 3, functions + 3) &&
              between(s.count(276), functions / 2, 4 * functions);
     }},
    // More than a hundred declarations before the first function.
    {20192, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 10240)) return false;
       const position start = s.first(276);
       const position function = s.next(637, start);
       const i64 declarations = s.count(276, start, function);
       // The first two declarations set the pace at 10 to 40 bytes. The first function must then
       // follow a quarter to a half of the text later, which in 8000 bytes is 2000 to 4000.
       return between(s.next(276, start + 4) - start, 10, 40) &&
              between(function - start, s.len / 4, s.len / 2) && between(s.count(926), 5, 9) &&
              declarations >= 101 && s.hist('[') == s.hist(']') && s.hist('{') == s.hist('}') &&
              between(s.digits, s.len / 35, s.len / 20) && s.count(234) >= 1 &&
              between(s.count(637), s.count(234), s.count(234) + 5) &&
              between(s.count(276), declarations, declarations + 20);
     }},
    // A script in base64, decoded through the text of an element.
    {60056, 31,
     [](const rule_view& s) {
       return between(s.len, 35000, 65000) &&
              ((s.hist('.') < 130 && s.hist('/') > 60 && s.hist('+') > 100 && s.hist('(') > 100 &&
                s.hist(',') > 200 && s.hist('"') > 800) ||
               (s.hist('+') > 1000 &&
                (2 * s.hist('+') < s.hist('\'') + 200 || 2 * s.hist('+') < s.hist('"') + 200))) &&
              (s.hist('(') != s.hist(')') || s.hist('{') != s.hist('}')) && s.count(1651) < 2 &&
              s.has_any({672, 586}) && has_path_between_objects(s) && sets_text_to_encoded_name(s);
     }},
    {20194, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192)) return false;
       const position marker = s.chain(22, 0, {946, 1193});
       const position loop = s.chain(50, s.len - 300, {1007, 1013});
       // The marker lies in the second half, behind more than ten declarations, and the 103 that
       // follows the closing loop must come after it.
       return s.next(103, loop) > marker && s.count(276, 0, marker) > 10 && marker > s.len / 2 &&
              s.count(926, marker - 50, marker) == 1 &&
              has_repeated_declaration_gap(s, 0, 200, 20, s.len);
     }},
    // A downloader whose last function returns what it unescapes.
    {20195, 27,
     [](const rule_view& s) {
       // 572 may occur once in the whole text, so the chain below cannot settle on one of several.
       if (!(between(s.len, 1024, 5000) && s.count(276, 0, s.len / 2) < 11 && s.count(1141) < 6 &&
             s.count(637) > 0 && s.count(234) > 0 && s.count(572) == 1)) {
         return false;
       }
       const position unescape = s.chain(80, 0, {637, 234, 572});
       const position code = s.first(1141) < s.first(1651) ? s.first(1141) : s.first(1651);
       // No function may begin after the unescaping, which makes the function that holds it the
       // last one.
       return unescape > s.len - 100 && !s.has(637, unescape, TO_END) &&
              s.has_all({909, 357, 238, 45}, 0, unescape) && between(code, 11, s.len - s.len / 3) &&
              assigns_number_to_underscore(s.text, code);
     }},
    {20196, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 8192) && s.first(672) <= 99)) return false;
       const position function = s.next(637, s.first(672));
       const position loop = s.chain(40, function, {637, 1007});
       // Without a closing 833 the stretch runs to the end of the text.
       const position end = s.next(833, loop).or_else(s.len);
       // More than five functions from here on, one of which returns what 572 yields.
       return function < s.len - s.len / 3 && s.count(637, function, TO_END) > 5 &&
              s.chain(80, function, {637, 234, 572}) &&
              between(end - loop, 400, s.len - s.len / 3) && s.count(1141, loop, end) > 0 &&
              s.count(576, loop, end) == 1 && has_one_unescaping_function(s);
     }},
    {60057, 31,
     [](const rule_view& s) {
       return between(s.len, 3500, 5500) && s.hist('+') > 80 &&
              2 * s.hist('+') < s.hist('(') + 50 && s.hist('=') > 100 &&
              2 * s.hist('=') < s.hist('"') + 50 && s.count(276) > 100 &&
              between(s.count(1525), 2, 4) && between(s.count(1651), 3, 7) &&
              (s.count(1523) == 1 || (s.count(1523) == 0 && s.count(1007) == 1)) &&
              between(count_keywords({926, 1012, 1393, 704, 1469, 1449, 507, 717, 1373},
                                     [&](keyword_id id) { return s.has(id); }),
                      1, 4);
     }},
    // Long declarations of letters, all of one size, and a closing loop.
    {20198, 27,
     [](const rule_view& s) {
       const position start = s.first(276);
       if (!(between(s.len, 6000, 10240) && start < 10)) return false;
       // The other kind of loop is looked for if the last 400 bytes hold none of the first.
       const position loop = s.next(1523, s.len - 400).or_else(s.next(1007, s.len - 400));
       const position self = s.next(103, loop);
       const i64 declarations = s.count(276, start, loop);
       const position second = s.next(276, start + 4);
       const position gap = second - start;
       // The first gap must be larger than the average: with 8000 bytes and 15 declarations it has
       // to exceed 533. This keeps out texts whose bulk lies elsewhere.
       return s.next(1013, loop) - loop < 40 && self && between(declarations, 9, 29) &&
              gap >= 401 && s.len / declarations < gap &&
              stats_count_letters(s.text.sub(start, gap)) > gap - gap / 10 &&
              has_evenly_spaced_declarations(s, second, *gap, declarations / 4 - 1, self) &&
              (s.has(525, s.len - 300, self) ||
               text_find_pattern(s.text, "qe", s.len - 300, self - 5));
     }},
    // A downloader that ends in an exec call, in an object much larger than its code.
    {20200, 27,
     [](const rule_view& s) {
       // `size` and `len` are two different measures: the first must exceed 8192 while the second
       // stays at 5000 or less.
       if (!(s.size > 8192 && between(s.len, 2000, 5000))) return false;
       const position start = s.first(276);
       const position exec = s.next(318, start);
       const position function = s.next(637, start);
       // The script starts with a declaration and the first exec call after it comes in the last
       // 100 bytes, so no earlier exec call can stand between them.
       return start <= 9 && exec - start > s.len - 100 && s.count(276, start, function) > 15 &&
              between(s.count(909, function, exec), 4, 7) &&
              between(s.count(357, function, exec), 1, 2) && s.count(238, function, exec) == 1 &&
              s.count(45, function, exec) >= 1 && s.count(1469, function, exec) == 1;
     }},
    {20201, 27,
     [](const rule_view& s) {
       if (s.len <= 2048) return false;
       const position join = s.next(846, s.len - 200);
       // Short texts start at 0, because len - 4096 would be negative. A text of 5000 bytes starts
       // at 904.
       const i64 start = s.len < 4097 ? 0 : s.len - 4096;
       return join > s.len - 100 && between(s.count(672, start, join), 4, 6) &&
              has_quoted_document_before_evals(s, start, join);
     }},
    // A script in base64, decoded through the text of an element and run.
    {60058, 31,
     [](const rule_view& s) {
       // Braces must balance and number at most one pair, so there is hardly a block in the
       // script.
       return between(s.len, 8193, 16383) && s.hist('{') == s.hist('}') && s.hist('{') < 2 &&
              s.first(276) == 0 && s.has(586, s.len - 100, TO_END) && has_path_between_objects(s) &&
              sets_text_to_encoded_string(s);
     }},
    // A script in base64, returned in pieces by dozens of functions.
    {60059, 31,
     [](const rule_view& s) {
       return between(s.len, 8192, 16384) &&
              ((s.hist('\'') > 100 && s.hist('"') > 20) ||
               (s.hist('\'') <= 100 && s.hist('"') > 100 && s.hist('\'') > 20)) &&
              s.hist('/') > 30 && s.count(637) > 40 && s.count(234) > 40 &&
              between(s.count(637), s.count(234), s.count(234) + 5) &&
              s.chain(100, s.len - 1024, {1007, 276, 103}) && returns_encoded_string(s);
     }},
    // Code cut out of strings and given to eval under another name.
    {20202, 27,
     [](const rule_view& s) {
       return s.first(276) < 10 && between(s.count(276), 1, 19) &&
              (s.count(606) > s.len / 50 || s.count(446) > s.len / 50) &&
              s.digits / 2 < s.punctuation && s.punctuation >= s.len / 4 &&
              3 * s.digits >= s.punctuation && calls_eval_alias_at_end(s);
     }},
    // A downloader that sleeps twice at its end.
    {20203, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 32768)) return false;
       const position start = s.first(276);
       const position function = s.next(637, start);
       // This is the first 1069 after the first function. As it must lie in the last 2048 bytes, a
       // script that also sleeps earlier does not pass.
       const position sleep = s.next(1069, function);
       const position end = s.next(1069, sleep + 5);
       const i64 sends = s.count(238, function, end);
       return start <= 19 && function - start <= 2047 && sleep > s.len - 2048 && end > s.len - 50 &&
              s.count(276, function, end) >= 11 && s.count(1141, function, end) >= 11 &&
              s.count(926, function, end) > 10 && sends >= 1 && s.count(1469, function, end) >= 1 &&
              s.count(357, function, end) > sends && s.has(763, function, end) &&
              s.chain(50, function, {1523, 1013}) < s.len / 10 &&
              between(s.digits, s.len / 100, s.len / 80);
     }},
    // A dropper that was written in hex escapes and unescapes its file.
    {20205, 27,
     [](const rule_view& s) {
       // An escape such as \x41 spends a backslash and an 'x' on each byte it writes, so both
       // counts rise together with the digits.
       if (!(s.len < s.size / 2 && between(s.len, 4096, 8192) && s.hist('\\') > s.len / 3 &&
             s.hist('x') > s.len / 3 && s.digits > s.len - 1024)) {
         return false;
       }
       const position start = s.first(276);
       const position unescape = s.chain(80, start, {939, 572});
       const position run = s.next(586, unescape);
       return start < 300 && start < s.first(1651) && between(s.count(276, start, TO_END), 1, 14) &&
              s.has_all({926, 1393, 909}, start, unescape) && run > s.len - 500 &&
              between(run - unescape, s.len / 2, s.len - 1024) &&
              s.has_all({171, 1069}, run, TO_END) && s.count(586, start, run - 3) == 0 &&
              s.count(586, run, TO_END) == 2 && has_long_escaped_argument(s, unescape, run);
     }},
    {60060, 31,
     [](const rule_view& s) {
       return between(s.len, 50001, 69999) && (s.hist('"') > 4000 || s.hist('\'') > 4000) &&
              (s.hist('(') != s.hist(')') || s.hist('{') != s.hist('}')) && s.has(672) &&
              !s.has(1651) && s.count(276) <= 9 && s.follow(0, {909, 1373, 909, 1592}) &&
              has_unused_long_string(s);
     }},
    // A packed script whose word list begins amid the words of a switch.
    {20206, 27,
     [](const rule_view& s) {
       const position eval = s.first(672);
       if (!(between(s.len, 8192, 32768) && eval < 10)) return false;
       // Three shapes of the head, each with its own distance, tried in this order until one is
       // found.
       const position unpacker = s.chain(70, eval, {1651, 1651, 234, 664})
                                     .or_else(s.chain(100, eval, {1651, 1523, 939, 1193, 234}))
                                     .or_else(s.chain(150, eval, {1651, 1523, 939, 234}));
       const position words = s.next(114, unpacker);
       const position split = s.next(283, words);
       // The word list starts in the second half and its split ends the script, with a quarter to
       // a half of the text between them.
       return words > s.len / 2 && split > s.len - 100 &&
              between(split - words, s.len / 4, s.len / 2) && s.hist('\'') <= 49 &&
              s.hist('\\') < s.hist('\'') && s.each_once({1140, 1300}, words - 100, words) &&
              s.count(1651, words - 100, words + 100) == 1 &&
              s.count(234, words - 100, words + 150) == 1 && s.count(1523, words, TO_END) == 1 &&
              (between(s.digits, s.len / 4, s.len / 3 + 2048) ||
               between(s.digits, s.len / 3, s.len / 2 + 2048));
     }},
    {20208, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 6000)) return false;
       const position start = s.first(276);
       const position object = s.next(909, start);
       // Up to 5120 bytes the fixed 4097 is the stricter limit, and above that the distance from
       // the end. Either way the first object is made late in the script.
       if (!(object - start >= 4097 && object - start > s.len - 1024)) return false;
       const position loop = s.chain(50, start, {1523, 1013, 1300});
       return between(loop, s.len / 5, s.len / 2) && s.count(672, start, loop) == 1 &&
              between(s.count(276, start, loop), 11, 29) && s.count(939, start, loop) > 4 &&
              s.count(939, loop, object) == 0 && s.count(637, start, loop) == 0 &&
              between(s.count(637, loop, object), 11, 29) &&
              between(s.chain(80, 0, {1373, 234, 637}), loop, object) &&
              between(s.chain(80, 0, {276, 357, 637}), loop, object) &&
              between(s.chain(80, 0, {181, 1141, 637}), loop, object) && s.digits <= 1023 &&
              2 * s.digits < s.punctuation;
     }},
    {60061, 31,
     [](const rule_view& s) {
       // Ranges this narrow describe one particular script rather than a family of shapes, and a
       // small edit to it can miss them.
       return between(s.len, 30000, 35000) && between(s.hist('+'), 40, 80) &&
              between(s.hist(','), 120, 220) && between(s.hist('"'), 150, 250) &&
              between(s.hist('['), 300, 350) && between(s.hist('_'), 400, 600) &&
              per_hundred(s.digits, s.size) > 38 && s.has_all({217, 1507, 318, 625}) &&
              s.has_any({455, 1661}) && s.has_all({948, 769, 1259}) &&
              s.has_any({1671, 640, 1272}) && s.has_all({1347, 733, 1469, 130, 586, 1621});
     }},
    // The words of a downloader, added up in the last third.
    {60064, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 16383) && s.hist('+') > 60 && s.hist('=') > 80 &&
             (s.hist('"') > 180 || s.hist('\'') > 180) && s.has(572, s.len / 4, TO_END))) {
         return false;
       }
       const position word = s.chain(40, 0, {939, 926}).or_else(s.chain(40, 0, {939, 34}));
       // The word has to begin a string: the byte before it must be a quote.
       if (!s.text[word - 1].is_quote()) return false;
       // In 9000 bytes the operands are read from 6000 on, and the first 6000 bytes are handed
       // over as the second text.
       const i64 tail = s.len - s.len / 3;
       char room[2048];
       return count_held(s, join_operands(s.text.from(tail), 256, s.text.first(tail), room).text,
                         {909, 1373, 1651, 156, 939, 1012, 238, 357, 1632}) >= 2;
     }},
    // The words of a downloader as arguments of replace.
    {60067, 31,
     [](const rule_view& s) {
       return between(s.len, 1025, 4095) && s.hist('"') > 40 && s.has_any({1393, 926, 909}) &&
              count_keywords({926, 1393, 1373, 909, 717, 625, 704, 1469},
                             [&](keyword_id id) { return is_put_in_by_replace(s, id); }) > 4;
     }},
    // Three strings reversed under conditional compilation.
    {60069, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 1025, 16383) && s.has_all({926, 1012, 507}))) return false;
       const position start = s.first(190);
       const position end = s.next(69, start);
       // Exactly three each of 283, 1288 and 846 between the two marks, which makes three complete
       // reversals. The words tested above may stand anywhere.
       return s.count(283, start, end) == 3 && s.count(1288, start, end) == 3 &&
              s.count(846, start, end) == 3 && s.chain(40, 1, {1651, 234}) &&
              text_count_numeric_ops(s.text) > 3;
     }},
    {60070, 31,
     [](const rule_view& s) {
       return between(s.len, 2049, 8191) && s.has_any({909, 1469, 1180}) &&
              s.count(276, 0, 2048) > 20 && s.hist('"') > 50 && s.hist('+') > 30 &&
              has_often_called_decoder(s);
     }},
    {60071, 31,
     [](const rule_view& s) {
       return between(s.len, 1025, 16383) && s.digits > 500 && s.hist('+') > 20 &&
              s.hist('-') > 20 && (s.hist('"') > 50 || s.hist('\'') > 50) && s.count(672) >= 2 &&
              s.count(276) > 40 && s.count(1651) >= 21 && evaluates_own_functions(s) &&
              text_count_pattern(s.text, "q0d", s.len / 2, s.len - 4) > 15;
     }},
    {60072, 31,
     [](const rule_view& s) {
       return between(s.len, 1024, 8192) && s.has_all({672, 1651, 234}) &&
              evaluates_twice_decoded(s);
     }},
    // A long script that opens by assigning the words of a downloader.
    {60073, 31,
     [](const rule_view& s) {
       const auto is_assigned_early = [&](keyword_id id) {
         // Judges the first occurrence of each word. If that one is outside bytes 3 to 1023, a
         // later assignment of the same word does not count.
         return between(s.first(id), 3, 1023) && text_is_assigned_string(s.text, s.first(id), 0);
       };
       return s.len > 16384 && count_keywords({507, 34, 926, 717, 1373, 763, 1469, 597, 704, 171},
                                              is_assigned_early) > 3;
     }},
    {20209, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 20480) && s.has(1706))) return false;
       const position start = s.first(276);
       const position handler = s.next(1141, start);
       const i64 prototypes = s.count(92, start, handler);
       // Digits have a floor of 100 and a ceiling that grows with the text, 600 in 9000 bytes, and
       // they must also be fewer than the double quotes.
       if (!(start <= 99 && handler - start > s.len / 2 && s.digits < s.hist('"') &&
             s.hist('[') == s.hist(']') && s.hist('(') == s.hist(')') &&
             between(s.digits, 100, s.len / 15) &&
             between(s.hist(','), s.hist('"') / 4, s.hist('"') / 2) && prototypes > 0 &&
             s.count(616, start, handler) > prototypes && s.has_all({280, 672}, start, handler) &&
             s.chain(150, start, {1651, 1007, 1013, 234, 846}))) {
         return false;
       }
       // The search starts halfway to the handler, so a function with a try block in the first
       // half is not considered.
       const position attempt = s.chain(80, handler / 2, {1651, 576});
       return attempt < handler && handler - attempt < handler / 2 &&
              has_decoding_string_method(s, handler);
     }},
    // A script in base64 at the start, decoded through the text of an element at the end.
    {60074, 31,
     [](const rule_view& s) {
       return s.len > 16384 && s.has(276) && s.has_any({672, 586}) && has_path_between_objects(s) &&
              sets_late_text_to_early_name(s);
     }},
    // One function reads hex digits, and another XORs them with a repeating key.
    {60075, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 2049, 8191) && s.has(909))) return false;
       const position reader = s.chain(2048, 0, {1651, 1013, 664, 606, 763, 234});
       const position cipher = s.chain(2048, 0, {1651, 590, 1013, 763, 590, 234});
       // Both chains begin with 1651, so the comparison makes sure that they have not ended at the
       // same place. The last test goes on from the later of the two.
       return reader != cipher && has_modulo_and_xor_of_codes(s, std::max(*reader, *cipher));
     }},
    // Reversed strings beside the words of a downloader, under conditional compilation.
    {60077, 31,
     [](const rule_view& s) {
       const position start = s.first(190);
       const position end = s.next(69, start);
       const i64 splits = s.count(283, start, end);
       const auto is_assigned = [&](keyword_id id) {
         const position word = s.next(id, start);
         return word < end && text_is_assigned_string(s.text, word, start);
       };
       // Each split needs its reversal and its join: with five splits, both other counts must be
       // five.
       return splits > 2 && s.count(1288, start, end) == splits &&
              s.count(846, start, end) == splits &&
              count_keywords({34, 926, 1393, 726}, is_assigned) > 1;
     }},
    {60078, 31,
     [](const rule_view& s) {
       return between(s.len, 2049, 8191) && s.hist('+') > 40 && s.hist('"') > 80 &&
              between(s.count(1651), 1, 9) && s.has_any({909, 926}) &&
              has_download_spelled_after_this(s);
     }},
    {60079, 31,
     [](const rule_view& s) {
       if (!between(s.len, 8193, 32767)) return false;
       const position handler = s.chain(1024, 0, {576, 926, 1393, 946, 1193, 1141});
       return handler && opens_with_three_long_strings(s, handler);
     }},
    {60080, 31,
     [](const rule_view& s) {
       return between(s.len, 2048, 16384) && between(s.count(1019), 1, 4) && s.count(283) < 5 &&
              (s.chain(60, 0, {103, 283, 846}) || s.chain(6, 0, {103, 939})) &&
              s.chain(50, 0, {1019, 283}) && s.has(1473) && has_character_from_shifted_bits(s);
     }},
    {60081, 31,
     [](const rule_view& s) {
       return between(s.len, 2049, 131071) && s.has_all({276, 943}) && s.has_any({1508, 590}) &&
              ((s.chain(50, 0, {1508, 140, 849}) && s.chain(100, 0, {1651, 234, 1373}) &&
                s.has(283)) ||
               (s.chain(50, 0, {590, 140, 1013}) && s.has_all({672, 763}))) &&
              (declares_long_string_early(s) || declares_list_with_link(s, s.first(276)));
     }},
    // A long string that is reversed under conditional compilation and evaluated.
    {60082, 31,
     [](const rule_view& s) {
       return s.len > 8192 && s.has_all({672, 1573, 276}) &&
              (s.chain(100, 0, {283, 1288, 846}) || s.chain(50, 0, {660, 1508, 846})) &&
              evaluates_first_long_string(s);
     }},
    // Comment lines, and a script control that is set to run VBScript.
    {60083, 31,
     [](const rule_view& s) {
       if (!(s.len > 65536 && s.hist('/') > 80)) return false;
       // The three searches follow one another, each starting from the last find, so the control,
       // its language and the code must come in this order.
       const position control = s.chain(80, 0, {926, 1393, 1344});
       const position language = s.chain(30, control, {643, 946});
       return s.chain(30, s.next(1002, language), {261, 926}) &&
              count_opening_comment_lines(s.text) > 19;
     }},
    {60085, 31,
     [](const rule_view& s) {
       return between(s.len, 2049, 8191) && between(s.hist('%'), 1, 3) &&
              between(s.hist('^'), 1, 3) && between(s.hist('\\'), 2, 10) &&
              between(s.hist('0'), 257, 1023) && s.count(1651) >= 2 && s.count(276) > 50 &&
              s.has(1141) && s.first(1651) <= 49 &&
              has_tiny_strings_and_zero_strings(s.text, s.first(1651));
     }},
    {60086, 31,
     [](const rule_view& s) {
       return s.len > 4096 && s.has(909) &&
              s.next(318, s.chain(1024, 0, {590, 490, 1013, 590, 763, 490})) > s.len - 1024 &&
              count_declared_words(s) >= 16;
     }},
    {60087, 31,
     [](const rule_view& s) {
       return between(s.len, 8192, 131072) && s.hist('=') > 500 && s.hist('+') > 500 &&
              (s.hist('=') < s.hist('\'') || s.hist('=') < s.hist('"')) && !s.has(1651) &&
              appends_strings_to_one_name(s.text);
     }},
    {20211, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384)) return false;
       const position start = s.first(276);
       const position eval = s.next(672, start);
       const i64 markers = s.count(579, start, eval);
       return start < 50 && s.count(672) <= 2 && between(eval, s.len / 2, s.len - 1024) &&
              s.count(276, s.len / 2, TO_END) == 0 && markers > 4 &&
              2 * markers < s.count(943, start, eval) &&
              between(s.count(1651, start, eval), 4, 10) && between(s.count(276), 4, 7) &&
              s.word(672, start) == eval;
     }},
    // Each object and method comes from a function of its own.
    {60088, 31,
     [](const rule_view& s) {
       return between(s.len, 8192, 16384) && s.has_all({660, 846, 283, 490}) &&
              between(s.count(1651), 11, 19) && s.chain(20, 0, {939, 1193}) &&
              s.chain(10, 0, {234, 926}) && s.chain(20, 0, {234, 909}) &&
              s.chain(40, 0, {234, 268}) && s.chain(40, 0, {234, 1508}) &&
              s.chain(20, 0, {234, 763}) && s.chain(40, 0, {234, 1373});
     }},
    // XORed characters are appended to the code of a new function.
    {60091, 31,
     [](const rule_view& s) {
       const position call = s.first(763);
       // One "+=" adds one to both counts, so they must stay within 20 of each other.
       return s.hist('=') > 50 && between(s.hist('+'), s.hist('=') - 20, s.hist('=') + 20) &&
              s.has_all({1123, 897}) && s.chain(10, 0, {234, 664}) &&
              text_find_byte(s.text.sub(call, 60), '^') &&
              text_contains(s.text.slice(call - 20, call + 1), "+=");
     }},
    {60093, 31,
     [](const rule_view& s) {
       return between(s.len, 2048, 8192) && s.has(1427) && s.chain(30, 0, {283, 846}) &&
              s.first(276) == 0 && s.first(909) >= 2049 && opens_with_function_in_string(s.text);
     }},
    {60094, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 65536, 524288) && s.count(672) < 5)) return false;
       const position loop = s.chain(30, 0, {672, 1651, 1007});
       // The loop belongs at either end of the text, in the first 1024 bytes or in the last; one
       // in the middle fails.
       return (loop <= 1023 || loop > s.len - 1024) && s.chain(40, 0, {606, 1013, 606}) &&
              s.has_all({590, 1508}) && has_one_function_in_string(s);
     }},
    // A script in base64 as the first member of a list.
    {60095, 31,
     [](const rule_view& s) {
       // find_last_landmark relies on the path being tested before the declaration. If the two
       // change places, its last case has to follow.
       return s.len > 16384 && has_path_between_objects(s) && s.first(276) == 0 &&
              s.chain(10, 0, {672, 1651}) && s.chain(40, 0, {939, 234}) &&
              opens_with_encoded_list(s);
     }},
    {20215, 31,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384)) return false;
       const position function = s.first(1651);
       const position creation = s.chain(10, function, {1525, 103});
       // Starts at the first pair of 1525 and 103, so a second pair must come before the handler.
       return s.chain(10, creation, {1525, 103}) < s.next(1141, function) && s.count(576) >= 1 &&
              s.count(635) == 1 && s.hist('(') >= 101 && s.hist('(') == s.hist(')') &&
              s.hist('\'') > s.len / 5 && s.hist("+,") > s.len / 10;
     }},
    // A downloader spread over every n-th byte of a string.
    {20216, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 5120)) return false;
       const position start = s.first(276);
       const position self = s.first(103);
       // The loop must begin in the 500 bytes before the first 103, which itself lies more than
       // 1024 bytes past the first declaration.
       const position loop = s.first(1523).or_else(s.first(1007));
       return start < 50 && self - start > 1024 && between(loop, self - 500, self) &&
              has_function_at_fixed_step(s, start);
     }},
    // Digits appended piece by piece, and a closing loop that makes characters.
    {20217, 31,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 6000)) return false;
       const position start = s.first(276);
       const position second = s.next(276, start + 10);
       // The first declaration takes up almost the whole script, as the second comes less than
       // 1024 bytes from the end.
       return start < 50 && second - start > s.len - 1024 && s.has(1123, second, TO_END) &&
              s.chain(100, s.len - 500, {1007, 1013, 763}) &&
              between(s.hist('='), s.hist('+'), s.hist('+') + 20) &&
              between(s.hist('\''), 2 * s.hist('+'), 2 * s.hist('+') + 20) && s.digits >= 1025 &&
              s.letters < 2 * s.digits;
     }},
    {20218, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 50000, 65536) && s.first(276) <= 49)) return false;
       // find_last_landmark runs this same chain for these lengths, so the two have to stay alike.
       const position opening = s.chain(60, s.first(276) + 4, {276, 103, 103, 276});
       const position handler = s.next(1141, s.len - 100);
       return between(s.count(1141, opening, handler), 1, 3) &&
              s.has_all({1651, 34}, opening, handler) && s.hist('\'') > s.len / 10 &&
              s.hist('"') == 0 && s.hist('>') == 0 && s.digits > s.len / 10 &&
              2 * s.digits < s.punctuation;
     }},
    // Half a megabyte of letters, decrypted and evaluated at the end.
    {20219, 27,
     [](const rule_view& s) {
       if (!between(s.len, 512000, 1048576)) return false;
       const position eval = s.first(672);
       const position declaration = s.next(276, s.len / 2);
       // The first declaration past the middle must lie within 1024 bytes of the first eval, so
       // the half before it holds data. At most 65535 bytes of the text may be something other
       // than letters.
       return eval > s.len - 100 && s.has(234, eval, TO_END) && eval - declaration < 1024 &&
              s.chain(50, declaration, {276, 516, 229}) && s.letters > s.len - 65536;
     }},
    {20220, 27,
     [](const rule_view& s) {
       return between(s.len, 10240, 16384) && s.count(276) <= 2 && s.count(1141) <= 2 &&
              s.count(637) < 3 && s.first(1141) > s.len - 2048 &&
              s.each_between({1508, 1523, 234, 140}, 1, 2) && s.chain(50, 0, {1651, 616, 92}) &&
              s.hist('(') == s.hist(')') && s.hist('\'') > s.len / 10 &&
              between(s.digits, s.len / 12, s.len / 6) &&
              between(s.hist(','), s.hist('\'') / 4, s.hist('\'') / 2) &&
              3 * s.digits < s.punctuation && 3 * s.digits < s.letters &&
              s.letters < s.punctuation && s.punctuation > s.len / 3 &&
              between(s.most_frequent(), 0x27, 0x2f);
     }},
    // Letters and digits, decrypted and evaluated at the end.
    {60097, 31,
     [](const rule_view& s) {
       if (!between(s.len, 65536, 262144)) return false;
       const position eval = s.first(672);
       const position declaration = s.next(276, s.len / 3);
       // The search for the declaration starts at a third of the text. As the eval follows within
       // 1023 bytes of it, no declaration can stand between that third and the closing code.
       return eval > s.len - 50 && eval - declaration <= 1023 &&
              s.chain(50, declaration, {276, 516, 229}) && per_hundred(s.digits, s.len) > 10 &&
              per_hundred(s.letters, s.len) > 70;
     }},
    {60098, 31,
     [](const rule_view& s) {
       if (!between(s.len, 32768, 131072)) return false;
       // Starting from the landmark, and not from 0, decides which 516 is found first, and with it
       // the result for texts that hold several.
       const position marker = s.chain(10, find_last_landmark(s), {516, 797});
       return s.next(234, marker) - marker <= 99 && count_functions_of_long_data(s) == 2;
     }},
    // Code appended piece by piece and made into a function.
    {60101, 31,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 16384)) return false;
       const position tail = s.next(276, s.len / 2);
       // The first declaration in the second half must already belong to the last 1023 bytes, with
       // the loop and the new function after it.
       return s.len - tail <= 1023 && s.next(1523, tail) && s.chain(10, tail, {1525, 1651}) &&
              opens_with_appended_strings(s.text) && per_hundred(s.hist('+'), s.punctuation) > 10 &&
              per_hundred(s.hist('='), s.punctuation) > 10 &&
              per_hundred(s.hist(QUOTES), s.punctuation) > 25;
     }},
};

}  // namespace

status ruleset_js_file2(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
