// The fourth general rule file. Most of its blocks are profiles of machine-made downloaders: a
// length, keyword counts, and the proportions of brackets, quotes and operators.

#include <algorithm>

#include "rules/general/general_file4_walks.h"
#include "rules/general/general_files.h"
#include "rules/quoted_strings.h"
#include "rules/runner.h"
#include "text/patterns.h"

namespace {

// ---- Words of the profiles

// The loaded text is at most `extra` bytes longer than the scan text, and has few tags.
bool is_nearly_all_script(const rule_view& s, i64 extra) {
  // `extra` is a number of bytes, not a share. With a scan text of 5000 bytes and 100 extra, the
  // loaded text may have 5000 to 5100. Callers that pass s.len allow it to be twice as long as the
  // scan text.
  return between(s.loaded.len, s.len, s.len + extra) && s.page.node_count() <= 9;
}

// The same, and none of the tags is <html>.
bool is_bare_script(const rule_view& s, i64 extra) {
  return is_nearly_all_script(s, extra) && !s.page.has(TAG_HTML);
}

// The shares of these bytes in the text before preprocessing.
position byte_percent(const rule_view& s, std::string_view bytes) {
  // Divides by the length before preprocessing, unlike quote_percent, which divides by that of the
  // scan text. 500 commas in an original of 10000 bytes are 5 percent here, even if the scan text
  // has shrunk to 8000. A limit can't be moved from one kind of share to the other unchanged.
  return percent(s.hist(bytes), s.original_len);
}

position byte_per_mille(const rule_view& s, std::string_view bytes) {
  return per_mille(s.hist(bytes), s.original_len);
}

// The shares of a quote counter in the scan text.
position quote_percent(const rule_view& s, quote_counter counter) {
  // The quote counters belong to the scan text, so its length is the divisor: 400 hits in 8000
  // bytes are 5 percent.
  return percent(s.quotes(counter), s.len);
}

position quote_per_mille(const rule_view& s, quote_counter counter) {
  return per_mille(s.quotes(counter), s.len);
}

bool has_words(const rule_view& s, keyword_list ids) {
  // Asks found() and not the value of the position, so that a word at offset 0 counts as present.
  return std::ranges::all_of(ids, [&](keyword_id id) { return s.word(id, 0).found(); });
}

// ---- Profiles that several verdicts share

// Words that are put together from the elements of arrays. A text that is rich in quotes is judged
// by the first profile alone.
verdict judge_array_pieces(const rule_view& s) {
  if (!(s.len > 1024 && s.loaded.len < s.len + 500 && s.page.node_count() <= 19 &&
        !s.page.has(TAG_HTML) && s.has(926))) {
    return NO_MATCH;
  }
  // This condition also chooses the path. The two length ranges overlap from 10000 to 12000: a
  // text of 11000 bytes with 12 percent quotes that meets the rest of this condition is judged
  // here, and if it then fails it is not tried against the second profile.
  if (between(s.len, 6000, 12000) && s.word_pair() <= 2 && between(s.word_starts(), 1, 5) &&
      byte_percent(s, QUOTES) > 10 && s.has(325) && between(s.count(1651), 1, 5)) {
    const bool fits =
        between(s.quotes(QS_RBRACKET_LPAREN), 6, 12) && quote_per_mille(s, QS_LBRACKET_QUOTE) > 5 &&
        quote_per_mille(s, QS_RBRACKET_PLUS) > 3 && quote_per_mille(s, QS_PLUS_LBRACKET) > 3 &&
        quote_percent(s, QS_COMMA_QUOTE) > 8 && quote_percent(s, QS_QUOTE_COMMA) > 8;
    return fits ? verdict{60219, 31} : NO_MATCH;
  }
  // Few dots and closing parentheses stand against many brackets and commas. In an original of
  // 12000 bytes, 3 percent brackets are 360, while there may be 29 closing parentheses at most.
  const bool fits =
      between(s.len, 10000, 16000) && s.word_pair() <= 2 && between(s.word_starts(), 1, 5) &&
      s.hist('.') <= 19 && s.hist(')') <= 29 && byte_percent(s, "[]") > 2 &&
      byte_percent(s, ",") > 10 && !s.has(601) && between(s.count(1651), 1, 3) &&
      between(s.quotes(QS_RBRACKET_LPAREN), 8, 16) && quote_per_mille(s, QS_COMMA_QUOTE) > 5 &&
      quote_per_mille(s, QS_RBRACKET_PLUS) > 5 && quote_per_mille(s, QS_ASSIGN_LBRACKET) > 2 &&
      quote_per_mille(s, QS_QUOTE_COMMA) > 5 && quote_per_mille(s, QS_PLUS_LBRACKET) > 2 &&
      quote_per_mille(s, QS_RBRACKET_LBRACKET) > 3;
  return fits ? verdict{60222, 31} : NO_MATCH;
}

// A short script that saves a response to a file and runs something.
bool is_short_downloader(const rule_view& s) {
  // Two blocks below build on this test and differ in the punctuation they ask for, so a change
  // here moves both. Passing s.len as the extra lets the loaded text be up to twice as long as the
  // scan text.
  return between(s.len, 2048, 10240) && is_bare_script(s, s.len) && s.hist(':') > 0 &&
         s.has_all({1469, 45, 704}) && s.has_any({586, 318}) && s.word_starts() <= 4 &&
         between(s.word_pair(), 1, 4);
}

// The longer the text, the more of them it takes.
bool has_many_assigned_literals(const rule_view& s) {
  // A text of exactly 8192 bytes still gets the lower limits. With 45 strings assigned, one of
  // 8000 bytes passes the first comparison and one of 9000 fails it.
  if (s.len <= 8192) {
    return s.quotes(QS_ASSIGN_QUOTE) > 35 && s.quotes(QS_ASSIGN_DIGIT) > 10 &&
           s.quotes(QS_RPAREN_EQUALS) > 2 && s.quotes(QS_DECIMAL_POINT) > 2 &&
           s.quotes(QS_LONG_NUMBER) > 5;
  }
  return s.quotes(QS_ASSIGN_QUOTE) > 50 && s.quotes(QS_ASSIGN_DIGIT) > 40 &&
         s.quotes(QS_RPAREN_EQUALS) > 5 && s.quotes(QS_DECIMAL_POINT) > 15 &&
         s.quotes(QS_LONG_NUMBER) > 10;
}

// An entry is either two numbers and a test without captures, or a function that chooses its own
// verdict. Many tests compare the length first, because && then skips the keyword counts for a
// text that is out of range. The walks over the text tend to stand last for the same reason.
constexpr rule_block BLOCKS[] = {
    {60187, 31,
     [](const rule_view& s) {
       // The counts are bounded on both sides, so a script with too many hits fails just like one
       // with too few. The last comparison keeps out text that is thick with signs: 4200 of them
       // in an original of 35000 bytes are 12 percent, which is too much.
       return between(s.len, 30000, 40000) && is_nearly_all_script(s, 500) &&
              s.has_any({1258, 1229}) && s.has_all({926, 586}) && between(s.count(763), 1, 2) &&
              between(s.count(490), 1, 3) && between(s.count(1525), 1, 5) &&
              between(s.count(590), 2, 4) && between(s.count(605), 5, 15) &&
              between(s.count(234), 10, 30) && between(s.count(637), 15, 40) &&
              between(s.count(276), 50, 150) && s.word_pair() <= 4 &&
              percent(s.punctuation, s.original_len) <= 9;
     }},
    {60188, 31,
     [](const rule_view& s) {
       // The windows fix where things stand: keywords 637 and 234 at least sixteen times each in
       // the first KiB, and 276 eleven times in the last. Shares and plain counts are mixed. In
       // 20000 bytes, 300 hits of QS_RPAREN_PLUS are 15 per mille and pass, whereas QS_QUOTE_COMMA
       // needs eleven hits at any length.
       return between(s.len, 15000, 25000) && is_nearly_all_script(s, 500) &&
              percent(s.digits, s.original_len) > 10 && byte_percent(s, "(") > 3 &&
              byte_percent(s, "+") > 2 && s.has(763) && s.count(637, 0, 1024) >= 16 &&
              s.count(234, 0, 1024) >= 16 && s.count(276, s.len - 1024, TO_END) >= 11 &&
              between(s.count(1525), 6, 9) && s.count(926) == 2 && s.word_pair() == 2 &&
              s.quotes(QS_QUOTE_QUOTE) >= 21 && s.quotes(QS_RBRACKET_LPAREN) >= 16 &&
              quote_per_mille(s, QS_RPAREN_PLUS) > 14 && s.quotes(QS_RPAREN_RBRACKET) > 10 &&
              s.quotes(QS_RBRACKET_PLUS) > 10 && quote_per_mille(s, QS_EMPTY_PARENS) > 9 &&
              s.quotes(QS_LPAREN_QUOTE) > 20 && quote_per_mille(s, QS_ASSIGN_QUOTE) > 1 &&
              s.quotes(QS_QUOTE_COMMA) > 10;
     }},
    {60189, 31,
     [](const rule_view& s) {
       // Keyword 276 must be dense: 150 to 300 hits in 10000 to 16000 bytes are one in every 33 to
       // 107 bytes.
       return between(s.len, 10000, 16000) && is_nearly_all_script(s, 500) &&
              s.has_all({1289, 926, 1012, 114, 605}) && s.has_any({1126, 92}) &&
              s.has_any({939, 1193}) && between(s.count(1525), 1, 5) &&
              s.each_between({637, 234}, 10, 30) && between(s.count(276), 150, 300);
     }},
    {20342, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 4096) || s.count(637) != 1 || !between(s.count(306), 1, 3) ||
           !between(s.count(1523), 3, 5) || s.count(1300) >= s.count(1523)) {
         return false;
       }
       // Both chains start from the same hit, so their order is not given by the search and is
       // compared below. In a text of 3000 bytes the first chain must lie more than 1500 bytes
       // after `function`, and the second behind the first and past offset 2600. At most two more
       // hits of 276 may follow it.
       const position function = s.first(637);
       const position loop_end = s.chain(200, function, {1007, 1013, 234, 276});
       const position declarations = s.chain(150, function, {306, 276, 276, 276});
       return function <= 99 && loop_end - function > s.len / 2 && declarations > loop_end &&
              declarations > s.len - 400 && s.count(276, declarations + 1, TO_END) <= 2 &&
              s.digits < s.punctuation && s.digits < s.len / 8;
     }},
    {60193, 31,
     [](const rule_view& s) {
       // All sixteen keywords of the list are needed; the counts below matter only when none is
       // missing. In a text of 4000 bytes, that leaves 250 bytes for each of them.
       return between(s.len, 4000, 6000) && is_nearly_all_script(s, 100) &&
              s.has_all({926, 318, 357, 45, 507, 704, 1193, 726, 909, 1508, 238, 1469, 1012, 1070,
                         1393, 502}) &&
              s.each_between({939, 362, 572}, 1, 3) && between(s.count(234), 1, 5) &&
              between(s.count(1525), 2, 10) && between(s.count(1651), 1, 5) &&
              between(s.count(276), 10, 30);
     }},
    {60194, 31,
     [](const rule_view& s) {
       // Nineteen keywords in 2000 to 4000 bytes are one in every 105 to 210 bytes. With so many
       // demanded, two count ranges are enough to finish the profile.
       return between(s.len, 2000, 4000) && is_nearly_all_script(s, 100) &&
              s.has_all({926, 357, 1004, 1180, 45, 362, 704, 1679, 1136, 188, 238, 1373, 1469, 1012,
                         1070, 1393, 406, 502, 334}) &&
              between(s.count(1651), 1, 5) && between(s.count(443), 50, 150);
     }},
    {60195, 31,
     [](const rule_view& s) {
       // Fifteen of these eighteen keywords are in the list of the block above as well, and the
       // length ranges meet at 2000. A change to one list is worth comparing with the other.
       return between(s.len, 1000, 2000) && is_nearly_all_script(s, 100) &&
              s.has_all({926, 318, 357, 1004, 1180, 45, 1378, 1533, 704, 1679, 1136, 238, 1373,
                         1469, 1070, 1393, 406, 502});
     }},
    // A script that is one long string and an eval.
    {60196, 31,
     [](const rule_view& s) {
       // The longest string is looked for in the loaded text and measured against its length, not
       // against the scan text. 13800 bytes of 15000 are 92 percent and pass. The search goes
       // through the whole text, so it stands last.
       return between(s.len, 10000, 20000) && is_nearly_all_script(s, 100) &&
              s.each_between({926, 1651, 672}, 1, 3) && between(s.count(276), 10, 30) &&
              s.word_starts() <= 4 && s.word_pair() >= 1 && s.quotes(QS_RBRACKET_LPAREN) >= 3 &&
              s.quotes(QS_ASSIGN_QUOTE) >= 6 && s.quotes(QS_COLON_QUOTE) >= 6 &&
              percent(longest_quoted_string(s.loaded), s.loaded.len) > 89;
     }},
    {60197, 31,
     [](const rule_view& s) {
       // The keyword counts have upper limits, the quote counters have not: ten hits of
       // QS_RPAREN_PLUS will do, and so will a hundred.
       return between(s.len, 2000, 4000) && is_nearly_all_script(s, 100) &&
              s.has_all({839, 238, 1469, 704, 909, 1373}) && between(s.count(1525), 3, 7) &&
              between(s.count(234), 1, 5) && between(s.count(1651), 2, 6) &&
              between(s.count(763), 1, 3) && s.quotes(QS_RPAREN_PLUS) >= 10 &&
              s.quotes(QS_RPAREN_RPAREN) >= 10 && s.quotes(QS_LPAREN_QUOTE) >= 7 &&
              s.quotes(QS_LPAREN_FUNCTION) >= 1;
     }},
    {60198, 31,
     [](const rule_view& s) {
       // Each of the first six pairs asks for one of two keywords, so a script may use either and
       // still fit. Dropping a pair loosens the profile, while merging two of them would let one
       // keyword stand for both.
       return between(s.len, 10000, 20000) && is_nearly_all_script(s, 200) &&
              s.has_any({283, 846}) && s.has_any({590, 763}) && s.has_any({704, 1469}) &&
              s.has_any({1679, 188}) && s.has_any({34, 1373}) && s.has_any({325, 1012}) &&
              between(s.count(103), 1, 10) && between(s.count(234), 2, 10) &&
              between(s.count(1651), 5, 10) && between(s.count(1525), 5, 20) &&
              between(s.count(276), 25, 50) && s.has(926) && s.quotes(QS_RBRACKET_LPAREN) > 10 &&
              s.quotes(QS_LBRACKET_QUOTE) > 10 && s.quotes(QS_EMPTY_PARENS) >= 11 &&
              s.quotes(QS_LPAREN_QUOTE) >= 11 && s.quotes(QS_QUOTE_DOT) >= 3;
     }},
    {60199, 31,
     [](const rule_view& s) {
       // The shares of '[' and '+' are tested before the search for keywords, so that most work is
       // saved on a text without them.
       if (!(between(s.len, 4096, 10240) && is_nearly_all_script(s, 100) &&
             byte_per_mille(s, "[") >= 11 && byte_per_mille(s, "+") > 5)) {
         return false;
       }
       // The chain is searched from offset 100, so one that lies wholly in the first 100 bytes is
       // passed over. The hit must be in the second half of the text, and it is handed on to the
       // last walk as its starting point.
       const position constructor = s.chain(5, 100, {1525, 1651});
       return constructor > s.len / 2 && between(s.count(1651), 1, 4) &&
              between(s.count(1525), 4, 8) && between(s.count(276), 100, 200) &&
              s.word_starts() <= 4 && s.word_pair() <= 2 &&
              has_lookups_sums_and_calls(s, constructor);
     }},
    {60200, 31,
     [](const rule_view& s) {
       // The bounds 1 and 1 mean that each of the seven keywords occurs exactly once; a second hit
       // fails as much as none. The wider ranges that follow leave room for keywords that repeat
       // with the length of the text.
       return between(s.len, 6000, 20000) && is_nearly_all_script(s, 100) &&
              s.each_between({846, 1012, 1193, 325, 188, 1393, 1679}, 1, 1) && s.count(939) == 2 &&
              s.count(926) == 2 && between(s.count(1525), 1, 5) &&
              s.each_between({114, 1126}, 1, 10) && between(s.count(1074), 1, 15) &&
              between(s.count(1300), 1, 25) && between(s.count(635), 2, 15) &&
              between(s.count(1289), 2, 50) && between(s.count(605), 2, 100) &&
              s.each_between({1651, 234}, 5, 50) && between(s.count(276), 25, 250) &&
              s.word_pair() == 1;
     }},
    {60201, 31,
     [](const rule_view& s) {
       // This profile rests on counts of keywords alone. The ranges rise in steps, from 1 to 3 for
       // the first three keywords up to 50 to 100 for 276, so the proportions between them are
       // fixed as well.
       return between(s.len, 20000, 28000) && is_nearly_all_script(s, 200) &&
              s.each_between({92, 1126, 1012}, 1, 3) &&
              s.each_between({1289, 1075, 325, 763, 939, 283, 672, 849, 1562}, 1, 5) &&
              between(s.count(590), 2, 6) && s.each_between({1300, 1473}, 2, 8) &&
              s.each_between({1525, 635}, 5, 20) && s.each_between({234, 1019}, 10, 25) &&
              between(s.count(1651), 25, 50) && between(s.count(276), 50, 100);
     }},
    {60202, 31,
     [](const rule_view& s) {
       // The string is measured in bytes and not as a share of the text. At 10000 bytes it is 70
       // to 90 percent of the script, at 60000 no more than 15. The upper limits on the quote
       // counters then keep out scripts with many other strings beside it.
       return between(s.len, 10000, 60000) && is_nearly_all_script(s, 500) &&
              s.chain(20, 0, {234, 1525, 1651}) && s.each_between({664, 849, 763}, 1, 1) &&
              between(s.count(1525), 1, 4) && between(s.count(234), 2, 6) &&
              between(s.count(1651), 3, 7) &&
              has_quoted_string(s.text,
                                [](text_span string) { return between(string.len, 7001, 8999); }) &&
              between(s.quotes(QS_PLUS_QUOTE), 2, 7) && between(s.quotes(QS_COMMA_QUOTE), 4, 8) &&
              between(s.quotes(QS_RPAREN_PLUS), 2, 6) &&
              between(s.quotes(QS_EMPTY_PARENS), 6, 10) && between(s.quotes(QS_QUOTE_COMMA), 4, 10);
     }},
    {60203, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 1500) && is_nearly_all_script(s, 50) &&
             s.chain(10, 0, {1075, 1449}))) {
         return false;
       }
       // The six keywords must follow one another in this order. The two exact counts allow
       // neither zero nor two.
       return s.follow(0, {325, 502, 672, 1315, 283, 846}) && s.word_starts() == 1 &&
              s.word_pair() == 1;
     }},
    {60204, 31,
     [](const rule_view& s) {
       // Both kinds of brackets must be frequent in their own right, each over 15 per mille: in an
       // original of 18000 bytes, 360 are 20 per mille and pass.
       return between(s.len, 15000, 20000) && is_nearly_all_script(s, 100) &&
              byte_per_mille(s, "[]") > 15 && byte_per_mille(s, "()") > 15 &&
              s.chain(5, 0, {1525, 1651}) && s.each_between({1525, 1651}, 1, 5) &&
              between(s.count(276), 20, 60) && s.word_starts() <= 4 && s.word_pair() <= 4 &&
              has_early_arrays_and_late_sums(s) && s.quotes(QS_RBRACKET_LPAREN) > 5 &&
              s.quotes(QS_RPAREN_RBRACKET) >= 11 && s.quotes(QS_RPAREN_RPAREN) >= 6 &&
              quote_percent(s, QS_COMMA_QUOTE) >= 6 && quote_per_mille(s, QS_RPAREN_PLUS) >= 3 &&
              quote_per_mille(s, QS_EMPTY_PARENS) >= 3;
     }},
    // A loop that requests each address of an array and evaluates the answer.
    {20348, 27,
     [](const rule_view& s) {
       if (!between(s.len, 400, 2048) || s.page.node_count() > 9 || s.page.script_count() > 1) {
         return false;
       }
       const position array = s.first(1075);
       const position handler = s.first(1141);
       // The two keywords must enclose nearly the whole text. In 1000 bytes, 10 and 965 are 955
       // apart, which is more than 950.
       if (!(handler - array > s.len - 50)) return false;
       // This search starts at the hit of the chain and not at the top, which places `attempt`
       // after it. The stretch from `array` to `attempt` must then hold one to three hits of
       // keyword 1007.
       const position attempt = s.next(576, s.chain(10, array, {1007, 276}));
       return between(s.count(1007, array, attempt), 1, 3) && s.has(1449, array, handler) &&
              s.count(909, array, handler) == 1 && s.count(502, array, handler) == 1 &&
              s.chain(150, attempt, {238, 672, 283, 846}) < handler;
     }},
    {20355, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 32768)) return false;
       const position array = s.first(4);
       // All hits of keyword 1523 must lie in the first quarter, and the single one of 1141 in the
       // second half is counted separately. In a text of 20000 bytes, `array` is before 2000 and
       // nothing of 1523 comes from 5000 on.
       if (!(array < s.len / 10 && between(s.next(276, array) - array, 300, 700) &&
             between(s.count(1523), 4, 7) && !s.has(1523, s.len / 4, TO_END) &&
             between(s.count(939), 3, 5) && s.count(1141, s.len / 2, TO_END) == 1 &&
             s.count(446) == 1)) {
         return false;
       }
       const position constructor = s.next(897, array);
       // The search for the second hit of 897 goes on 10 bytes later, so that it can't return the
       // first one again. In 20000 bytes the two must be 6666 to 10000 apart. The check against
       // s.len comes before the slice, so that the KiB in which no blank may stand is a full one.
       return between(s.next(897, constructor + 10) - constructor, s.len / 3, s.len / 2) &&
              between(s.punctuation, s.len / 18, s.len / 10) &&
              between(s.digits, s.len / 12, s.len / 8) && constructor + 2048 < s.len &&
              !text_find_class(s.text.sub(constructor + 1024, 1024), CC_BLANK);
     }},
    // Nearly all of the text is strings that are passed to calls.
    {60205, 31,
     [](const rule_view& s) {
       // String arguments must fill the scan text: of 20000 bytes, at least about 18200. The extra
       // of 1500 bytes is larger than in many other blocks, so more markup may surround the
       // script.
       return between(s.len, 10000, 40000) && is_nearly_all_script(s, 1500) &&
              s.page.script_count() <= 1 && s.has_all({672, 283, 846}) &&
              s.chain(5, 0, {1525, 1651}) && between(s.count(1651), 1, 10) &&
              between(s.count(276), 1, 50) && s.each_between({234, 1525}, 1, 10) &&
              s.word_starts() <= 4 && s.word_pair() <= 1 &&
              percent(length_of_string_arguments(s.text), s.len) >= 91 &&
              s.quotes(QS_SEMICOLON_QUOTE) >= 1 && s.quotes(QS_RPAREN_RPAREN) >= 1 &&
              s.quotes(QS_LPAREN_QUOTE) >= 1 && s.quotes(QS_BACKSLASH_QUOTE) >= 31;
     }},
    {60206, 31,
     [](const rule_view& s) {
       // The first 2 KiB are counted three times over: more than 20 hits each of 1651 and 234, and
       // at least 21 strings that are not empty. That is one string in every 97 bytes or so. Empty
       // strings are left out by the predicate and can't make up the number.
       return between(s.len, 8192, 16384) && is_nearly_all_script(s, 100) &&
              percent(s.hist("()"), s.len) > 2 && percent(s.hist(QUOTES), s.len) >= 1 &&
              s.count(1651, 0, 2048) > 20 && s.count(234, 0, 2048) >= 21 &&
              between(s.count(1525), 1, 5) && s.word_starts() <= 4 && s.word_pair() <= 1 &&
              count_late_bracket_calls(s, 500) > 5 &&
              count_quoted_strings(s.text.first(2048),
                                   [](text_span string) { return !string.empty(); }) >= 21 &&
              s.quotes(QS_RBRACKET_LPAREN) >= 1 && s.quotes(QS_LBRACKET_QUOTE) >= 1 &&
              s.quotes(QS_COMMA_QUOTE) >= 1 && s.quotes(QS_RPAREN_RBRACKET) >= 1 &&
              s.quotes(QS_RPAREN_RPAREN) >= 1 && s.quotes(QS_RPAREN_COMMA) >= 1 &&
              s.quotes(QS_ASSIGN_LBRACKET) >= 1 && s.quotes(QS_QUOTE_COMMA) >= 1 &&
              s.quotes(QS_RPAREN_PLUS) >= 21 && quote_per_mille(s, QS_RPAREN_PLUS) >= 6;
     }},
    {60207, 31,
     [](const rule_view& s) {
       // first() gives the earliest hit, so these two tests also say what is absent: no 590 in the
       // first KiB, and no 586 before the last one.
       return between(s.len, 5000, 25000) && is_nearly_all_script(s, 100) &&
              percent(s.hist("()"), s.len) > 2 && between(s.first(590), 1024, 3072) &&
              s.first(586) > s.len - 1024 &&
              s.has_all({926, 325, 490, 1562, 357, 238, 1469, 704}) &&
              between(s.count(234), 1, 5) && s.each_between({590, 1651}, 1, 10) &&
              s.each_between({763, 1525}, 5, 10) && between(s.count(276), 20, 100) &&
              s.quotes(QS_PLUS_QUOTE) > 10 && s.quotes(QS_RPAREN_PLUS) > 20 &&
              s.quotes(QS_RPAREN_RPAREN) >= 21 && s.quotes(QS_RPAREN_COMMA) >= 11 &&
              s.quotes(QS_ASSIGN_QUOTE) >= 21;
     }},
    {60208, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 10000, 30000) && is_nearly_all_script(s, 100) &&
             byte_percent(s, "=") >= 2 && byte_percent(s, QUOTES) > 2)) {
         return false;
       }
       // The position is kept because it is used twice: the word must exist, and the 500 bytes
       // from it on must hold more than 25 plus signs, about one in every 20 bytes. The walk over
       // the early strings comes last.
       const position run = s.word(839, 0);
       return run && s.has_all({325, 926, 1012, 1126, 1289, 605}) &&
              s.count(276, s.len - 1024, TO_END) >= 16 && between(s.count(1525), 1, 10) &&
              s.each_between({234, 1651}, 5, 25) &&
              text_count_byte(s.text.sub(run, 500), '+') > 25 &&
              has_early_strings_of_symbols(s.text);
     }},
    // A short downloader that names a VBScript file.
    {60209, 31,
     [](const rule_view& s) {
       // Three chains that start with the same keyword are alternatives, and any one will do. The
       // keyword must also be found before offset 30. The file name endings are compared as plain
       // bytes, and either of the two is enough.
       return between(s.len, 801, 1199) && between(s.loaded.len, s.len, s.len + 200) &&
              s.first(601) < 30 &&
              (s.chain(100, 0, {601, 1004, 965}) || s.chain(100, 0, {601, 1004, 1348}) ||
               s.chain(100, 0, {601, 763, 1004})) &&
              s.chain(80, 0, {113, 591, 407}) && s.has_all({1651, 704, 1469}) &&
              s.has_any({626, 340}, s.len - 30, TO_END) &&
              (text_contains(s.text, ".vbe") || text_contains(s.text, ".vbs"));
     }},
    {60210, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 5000, 30000) && is_nearly_all_script(s, 100) &&
             s.has_all({926, 1289, 1126}))) {
         return false;
       }
       // Positions are judged as shares of the length, so the same layout fits a short and a long
       // script. In 10000 bytes, 1193 may be first seen at 3500, 926 at 4500 and the word at 7500.
       // As the first hits are taken, an earlier one of any of them spoils the match.
       const position regexp = s.first(1193);
       const position wscript = s.first(926);
       return s.first(637) <= 299 && percent(regexp, s.len) > 30 && percent(wscript, s.len) > 40 &&
              regexp < wscript && percent(s.word(839, 0), s.len) > 70 && s.count(939) == 1 &&
              s.each_between({926, 1012}, 1, 2) && between(s.count(1525), 1, 10) &&
              s.count(276, s.len - 500, TO_END) > 5 && s.word_pair() <= 1 &&
              s.quotes(QS_ASSIGN_LBRACKET) > 20 &&
              s.quotes(QS_ASSIGN_LBRACKET) < s.quotes(QS_LBRACKET_QUOTE) &&
              quote_percent(s, QS_COMMA_QUOTE) > 1 && quote_percent(s, QS_QUOTE_COMMA) > 1;
     }},
    {60211, 31,
     [](const rule_view& s) {
       // The two counts joined by || ask for exactly one hit of either keyword. Keywords 234 and
       // 1651 must occur equally often and more than twice: four of one need four of the other.
       return between(s.len, 2000, 40000) && is_nearly_all_script(s, 100) &&
              s.has_all({926, 1289, 1126}) && (s.count(1393) == 1 || s.count(909) == 1) &&
              s.count(939) == 1 && s.count(1012) == 1 && s.count(1651) > 2 &&
              s.count(234) == s.count(1651) && s.count(276, s.len - 500, TO_END) > 5 &&
              s.each_between({926, 1525}, 1, 3) && s.word_pair() <= 1 &&
              s.quotes(QS_RBRACKET_LPAREN) > 0 && has_long_string_before_middle(s.text);
     }},
    // An escaped decoder is evaluated, and then what it writes.
    {60213, 31,
     [](const rule_view& s) {
       // A percent escape takes three bytes, so in an original of 1000 bytes 120 signs, 12
       // percent, stand for about 360 bytes of escapes.
       if (!(between(s.len, 400, 1300) && s.loaded.len < 2048 && s.page.node_count() <= 14 &&
             byte_percent(s, "%") > 10)) {
         return false;
       }
       // Each search begins at the result of the one before, so the four steps must come in this
       // order: the split, the decoder, the write, and one more hit of 572 after it. Starting any
       // of them at 0 would give up that order.
       const position split = s.next(283, s.chain(20, 0, {672, 572, 1651}));
       const position decoder = s.chain(60, split, {763, 664, 1508, 590});
       const position write = s.chain(30, decoder, {672, 572, 1238, 45});
       return s.next(572, write) && s.word_pair() == 1;
     }},
    {60214, 31,
     [](const rule_view& s) {
       // The last predicate accepts each string, the empty ones too, because here their number
       // matters and not their content. In 3000 bytes it takes about 120 of them to reach 4
       // percent.
       return between(s.len, 2048, 4096) && is_nearly_all_script(s, 1024) &&
              byte_percent(s, "+") > 2 && byte_percent(s, "[]") > 5 &&
              byte_percent(s, QUOTES) > 10 && s.has_any({926, 325}) &&
              between(s.count(1651), 1, 5) && between(s.count(1525), 5, 10) &&
              between(s.count(276), 10, 20) && s.word_starts() <= 7 && s.word_pair() == 0 &&
              count_late_bracket_calls(s, 500) > 2 && s.quotes(QS_PLUS_QUOTE) > 20 &&
              s.quotes(QS_LBRACKET_QUOTE) > 60 && s.quotes(QS_QUOTE_COMMA) > 30 &&
              percent(count_quoted_strings(s.text, [](text_span) { return true; }), s.len) >= 4;
     }},
    {20359, 27,
     [](const rule_view& s) {
       // Punctuation must be more than a third of the scan text: over 4000 signs in 12000 bytes.
       // The walk over the evals is run only after that.
       return between(s.len, 8192, 32768) && s.page.node_count() <= 9 && s.count(672) > 10 &&
              s.chain(40, 0, {283, 846}) && s.each_between({1651, 234}, 1, 4) &&
              s.punctuation > s.len / 3 && has_evals_of_one_name(s) && s.hist_max() > s.len / 4;
     }},
    {20360, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 40000) || s.page.node_count() > 13 ||
           !between(s.count(4), 1, 2) || !between(s.count(637), 10, 20)) {
         return false;
       }
       // Keyword 276 is held between two densities, more than one in 600 bytes and fewer than one
       // in 200: 41 to 119 hits in a text of 24000 bytes. The three chains that end in 1141 are
       // alternatives with different first keywords. The two walks over the text stand at the end.
       const position array = s.first(4);
       return array <= 399 && between(s.next(276, array) - array, 200, 1024) && s.has(1141) &&
              s.count(276) > s.len / 600 && s.count(276) < s.len / 200 &&
              between(s.count(590), 2, 8) && between(s.count(763), 1, 8) &&
              (s.chain(30, 0, {1300, 1141}) || s.chain(100, 0, {234, 1141}) ||
               s.chain(100, 0, {1459, 1141})) &&
              s.digits > s.len / 30 && extends_string_or_replaces(s) &&
              has_declaration_of_payload(s);
     }},
    // Writes a script tag for a false jquery.min.php, to which it passes the referrer and the host.
    {60215, 31,
     [](const rule_view& s) {
       const position file = s.first(1595);
       // The lower limit on `file` keeps the start of the next search, file - 200, inside the
       // text.
       if (!(between(s.len, 501, 1048575) && file > 200)) return false;
       // The tag is looked for in the 200 bytes before the file name and must be found ahead of
       // it. The other keywords must come within 1023 bytes after the name, so the parts of the
       // link are tied to this tag and not to some other place in the page.
       const position tag = s.chain(30, file - 200, {1238, 45, 1623});
       return tag < file && s.chain(20, tag, {313, 1122, 1449}) < file &&
              s.next(1362, file) - file <= 1023 && s.next(1255, file) - file <= 1023 &&
              s.chain(40, file, {992, 762}) - file <= 1023;
     }},
    {60216, 31,
     [](const rule_view& s) {
       // Late calls through brackets are counted in the last KiB here, where other blocks look at
       // 500 bytes. Apart from one plain count, the quote counters are shares, so the numbers
       // wanted grow with the text: 2 percent of 10000 bytes are 200.
       return between(s.len, 6000, 12000) && is_nearly_all_script(s, 100) &&
              byte_percent(s, "[]") > 4 && byte_percent(s, QUOTES) > 9 && s.first(276) <= 9 &&
              between(s.count(1651), 1, 3) && s.each_between({103, 1525, 601}, 1, 5) &&
              s.word_starts() <= 9 && s.word_pair() <= 4 && count_late_bracket_calls(s, 1024) > 3 &&
              s.quotes(QS_RBRACKET_LPAREN) >= 6 && quote_percent(s, QS_LBRACKET_QUOTE) >= 1 &&
              quote_percent(s, QS_COMMA_QUOTE) >= 2 && quote_percent(s, QS_ASSIGN_QUOTE) >= 1 &&
              quote_percent(s, QS_QUOTE_COMMA) >= 2 && quote_percent(s, QS_PLUS_LBRACKET) >= 1;
     }},
    // A small XOR decoder that feeds eval.
    {60217, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 900) && between(s.loaded.len, s.len, s.len + 300) &&
             s.hist('^') > 0 && s.hist('[') > 5)) {
         return false;
       }
       // Every position is searched from the one before, so the differences below can't mix up the
       // order. With hits at 5, 60, 120, 340 and 360, the distances are 55, 60, 220 and 20, and
       // all of them fit.
       const position declaration = s.first(276);
       const position function = s.next(1651, declaration);
       const position to_code = s.next(590, function);
       const position from_code = s.next(763, to_code);
       return declaration < 10 && function - declaration < 100 && to_code - function <= 79 &&
              from_code - to_code >= 201 && s.next(672, from_code) - from_code <= 29 &&
              s.word_pair() >= 5 && longest_quoted_string(s.text) > 45 &&
              !s.holds(s.text.first(30), set2(255));
     }},
    {60218, 31,
     [](const rule_view& s) {
       // The script is tied down at both ends: one of two keywords in the first ten bytes, and
       // keyword 1300 in the last 50. In between, just the presence of the others is asked for,
       // not their order.
       return between(s.len, 450, 650) && between(s.loaded.len, s.len, s.len + 100) &&
              s.hist('[') > 0 && s.hist('+') > 2 && s.has_any({276, 1651}, 0, 10) &&
              s.has(1300, s.len - 50, TO_END) &&
              s.has_all({1449, 1070, 655, 672, 1322, 283, 846, 1525}) && s.word_pair() >= 1 &&
              s.word_starts() <= 4;
     }},
    {judge_array_pieces},
    {20362, 27,
     [](const rule_view& s) {
       // The numbers of two signs are compared with each other, not with the length. With 600
       // opening brackets there must be 50 to 150 equals signs, and fewer than 600 hits of keyword
       // 276.
       if (!(between(s.len, 2048, 32768) && s.page.node_count() <= 9 && s.has_all({276, 909}) &&
             s.count(276) < s.hist('[') && s.count(897) <= 4 && s.count(1651) <= 4 &&
             between(s.hist('='), s.hist('[') / 12, s.hist('[') / 4))) {
         return false;
       }
       // The next hit of 1161 must come more than half the text later, so the stretch between the
       // two holds most of the script. Digits have a fixed limit at any length, punctuation a
       // share of a quarter.
       const position constructor = s.chain(30, 0, {1161, 897});
       return s.next(1161, constructor) - constructor > s.len / 2 && s.digits <= 1023 &&
              s.punctuation > s.len / 4;
     }},
    {60220, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2000) && is_nearly_all_script(s, 100) && s.hist('%') >= 1 &&
             s.has_all({238, 1469}))) {
         return false;
       }
       // The last condition exempts short scripts. Up to 799 bytes nothing more is needed; a
       // longer one must have both keywords of the pair, or else at least 51 slashes.
       return s.follow(0, {926, 763, 597, 726, 704}) && has_words(s, {1070, 626, 839, 45, 1012}) &&
              between(s.count(1651), 2, 9) && s.word_starts() <= 9 && s.word_pair() <= 4 &&
              (s.len <= 799 || s.has_all({362, 769}) || s.hist('/') >= 51);
     }},
    // One long list of character codes, which spell another eval.
    {60221, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 65536, 131072) && is_nearly_all_script(s, 100))) return false;
       // Comparing twice the commas with the digits means more than two digits per number on
       // average, as in a list of character codes: 97,98,100, has three commas and seven digits.
       // With 25 percent commas and 70 percent digits, 50 is less than 70 and the list passes.
       const position commas = byte_percent(s, ",");
       return commas > 20 && 2 * commas < percent(s.digits, s.original_len) && s.count(763) == 1 &&
              s.count(672) == 1 && s.word_starts() == 0 && s.first(763) <= 29 &&
              has_encoded_eval_of_function(s, s.first(763));
     }},
    // A base64 string of more than half the text, and its decoder.
    {20364, 27,
     [](const rule_view& s) {
       if (s.len <= 1024) return false;
       // The inner chain gives the place from which the outer one starts, so the two groups of
       // keywords must come in this order.
       const position payload = s.chain(100, s.chain(30, 0, {306, 1274}), {946, 637, 276});
       // The search goes on four bytes after `payload`, past the hit itself; the distance to the
       // next hit is then taken as the length of the string.
       const position after = s.next(276, payload + 4);
       if (!(after - payload > s.len / 2)) return false;
       const position decoder = s.chain(40, after, {763, 1013});
       const position result = s.next(234, s.next(1523, decoder));
       // Ten of the 64 signs of base64 are digits, so about 15 percent of a long encoded string
       // are. The range from a twelfth to a sixth, 8 to 17 percent, allows for the code around it.
       // The check of the string itself comes last, as it needs both ends.
       return decoder - after <= 99 && s.chain(40, after, {1007, 1508}) &&
              between(s.digits, s.len / 12, s.len / 6) && result - payload > 2000 &&
              declares_base64_string(s.text, payload, after);
     }},
    // A packed script, put before the page, that looks at the referrer.
    {20366, 38,
     [](const rule_view& s) {
       // The opposite of the tests for a bare script: a real page with more than ten nodes is
       // wanted, and its very first node must be the script.
       if (s.page.node_count() <= 10 || !s.page.first_node().is(TAG_SCRIPT)) return false;
       const position eval = s.first(672);
       const position split = s.next(283, eval);
       if (!(eval <= 49 && between(split - eval, 400, 800))) return false;
       const position regexp =
           s.next(1193, s.chain(200, 0, {672, 1651, 1651, 234, 664, 763, 1523}));
       // All five keywords must lie between `regexp` and `split`, which ties them to the packed
       // string and not to the rest of the page. The size of the first script is limited as well,
       // to between 401 and 799 bytes.
       return regexp < split && s.has_all({268, 762, 1238, 306, 1255}, regexp, split) &&
              between(s.page.script_text(0).len, 401, 799);
     }},
    // window["document"]["write"] of a script tag, all in hex escapes.
    {20368, 38,
     [](const rule_view& s) {
       if (s.page.node_count() <= 10 || s.count(45) > 9 || !between(s.count(1623), 2, 8)) {
         return false;
       }
       const position tag = s.chain(40, 0, {306, 1238, 45, 1623});
       // The search for 306 is made again from 50 bytes before the tag, because the chain has
       // given no more than the place of the tag. A hit that is not before the tag is refused
       // below.
       const position window = s.next(306, tag - 50);
       // The index + 6 is the byte right after the six letters of the word, where a bracket must
       // stand. The decoding of the escapes is left to the last test.
       return s.chain(80, tag, {1449, 1623}) - tag <= 99 && window < tag &&
              s.text[window + 6] == '[' && has_hex_escaped_script(s);
     }},
    {20372, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 2048) && s.has_all({625, 1075}))) return false;
       const position function = s.first(637);
       const position handler = s.chain(150, 0, {909, 357, 238, 1141});
       const i64 functions = s.count(637, function, handler);
       // Functions are counted between the first of them and the handler, which must be in the
       // last 100 bytes. With nine functions, keyword 234 must occur at least five times there, as
       // 9 / 2 is 4.
       return handler > s.len - 100 && handler - function > s.len / 2 &&
              s.has(1007, function, handler) && functions >= 5 && functions < 15 &&
              s.count(234, function, handler) > functions / 2 &&
              s.chain(50, function, {283, 846, 672, 637}) < handler;
     }},
    {60225, 31,
     [](const rule_view& s) {
       // Both kinds of quotes must be frequent, each over 10 per mille: in an original of 10000
       // bytes 150 of one and 20 of the other would not do. The end of the text may show itself in
       // either of two ways, by 276 in the last 500 bytes or by 1300 in the last 100.
       return between(s.len, 8192, 32768) && is_nearly_all_script(s, 100) &&
              byte_per_mille(s, "\"") > 10 && byte_per_mille(s, "'") > 10 &&
              byte_per_mille(s, "+") > 10 && s.has_all({909, 1289, 1126, 605}) &&
              s.chain(120, 0, {637, 234}) <= 499 &&
              (s.count(276, s.len - 500, TO_END) > 4 || s.count(1300, s.len - 100, TO_END) > 1) &&
              s.word_pair() == 0 && s.quotes(QS_SEMICOLON_QUOTE) > 0 &&
              s.quotes(QS_RPAREN_QUOTE) > 0 && s.quotes(QS_RBRACKET_LPAREN) > 0 &&
              s.quotes(QS_RPAREN_PLUS) > 25 && quote_per_mille(s, QS_EMPTY_PARENS) > 3 &&
              quote_per_mille(s, QS_ASSIGN_QUOTE) > 10;
     }},
    // Runs VBScript through the script control.
    {60226, 31,
     [](const rule_view& s) {
       if (!between(s.len, 501, 32767) || s.page.node_count() > 9 || s.page.has(TAG_HTML) ||
           !s.has_all({926, 362})) {
         return false;
       }
       const position exec = s.word(739, 0);
       if (!(exec > 0)) return false;
       // Stops at 0 when the call comes early: for a hit at 800 the stretch is 0 to 800, for one
       // at 5000 it is 3800 to 5000. All the keyword tests that follow are limited to this
       // stretch, so hits elsewhere in the script do not help.
       const position from = std::max<i64>(*exec - 1200, 0);
       return s.has_any({637, 740}, from, exec) &&
              s.has_all({926, 1012, 362, 1344, 946, 425}, from, exec) &&
              s.chain(35, from, {1308, 839}) < exec;
     }},
    {60228, 31,
     [](const rule_view& s) {
       // Keywords 234 and 637 must occur equally often and at least once, so a script without
       // either does not pass on 0 == 0. The last two counts both look at the last 500 bytes.
       return between(s.len, 4096, 16384) && is_nearly_all_script(s, 100) &&
              byte_percent(s, "\"") > 3 && byte_percent(s, "=") >= 2 && byte_percent(s, "+") >= 1 &&
              byte_percent(s, "()") >= 1 && s.has_any({926, 325}) && s.count(637) >= 1 &&
              s.count(234) == s.count(637) && s.word_starts() <= 4 && s.word_pair() == 0 &&
              count_late_bracket_calls(s, 500) > 4 && text_count(s.text.last(500), ")]") > 4;
     }},
    {60229, 31,
     [](const rule_view& s) {
       // The loaded text may be twice as long as the scan text here. The seven keywords are tested
       // ahead of the walk over the string table, which has to go through the text itself.
       return between(s.len, 500, 2500) && is_nearly_all_script(s, s.len) &&
              s.has_all({926, 1012, 763, 45, 704, 1469, 238}) &&
              has_calls_through_string_table(s.text);
     }},
    {60230, 31,
     [](const rule_view& s) {
       // The shares are narrow bands: in an original of 50000 bytes, 15 per mille are 750 quotes,
       // and 1500 would be too many. They describe long plain code with few brackets, so the usual
       // low limits alone would not do.
       return between(s.len, 32768, 98304) && is_nearly_all_script(s, 200) && s.hist('[') <= 9 &&
              between(byte_per_mille(s, QUOTES), 11, 19) &&
              between(byte_per_mille(s, "()"), 11, 19) && between(byte_per_mille(s, ","), 11, 29) &&
              between(byte_per_mille(s, "+"), 2, 5) && s.has_all({926, 704}) &&
              s.each_between({586, 1525, 325, 132, 1469, 763, 406, 1533}, 1, 3) &&
              s.each_between({490, 590}, 1, 5) && between(s.word_pair(), 1, 4);
     }},
    {60231, 31,
     [](const rule_view& s) {
       // The quote counters have no upper limits and are the same at 4096 and at 8192 bytes, so a
       // longer script reaches them more easily. The six keywords must be there in any order.
       return between(s.len, 4096, 8192) && is_nearly_all_script(s, 100) &&
              s.has_all({1469, 1004, 1479, 45, 704, 132}) && s.word_pair() <= 1 &&
              s.quotes(QS_PLUS_QUOTE) > 5 && s.quotes(QS_COMMA_QUOTE) > 5 &&
              s.quotes(QS_LPAREN_QUOTE) > 5 && s.quotes(QS_ASSIGN_QUOTE) >= 6 &&
              s.quotes(QS_BACKSLASH_BACKSLASH) >= 6 && s.quotes(QS_RPAREN_ASSIGN) >= 3;
     }},
    {60232, 31,
     [](const rule_view& s) {
       return is_short_downloader(s) && s.quotes(QS_RBRACKET_LPAREN) > 4 &&
              s.quotes(QS_RBRACKET_PLUS) > 4 && s.quotes(QS_RPAREN_COMMA) > 1 &&
              s.quotes(QS_QUOTE_COMMA) > 9;
     }},
    {60235, 31,
     [](const rule_view& s) {
       // The shared test is content with a single colon, this block asks for 256 or more. The
       // pairs joined by || let a '+' stand on either side of a quote.
       return is_short_downloader(s) && s.hist(':') > 255 &&
              (s.quotes(QS_PLUS_QUOTE) > 2 || s.quotes(QS_QUOTE_PLUS) > 2) &&
              (s.quotes(QS_RPAREN_PLUS) > 0 || s.quotes(QS_RPAREN_COMMA) > 0) &&
              s.quotes(QS_ASSIGN_QUOTE) > 5 && s.quotes(QS_BACKSLASH_BACKSLASH) > 0;
     }},
    // Selects the links of the page and clicks.
    {60233, 42,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 4096) || !s.page.has(TAG_HTML) || s.page.script_count() < 2) {
         return false;
       }
       // Only the first paragraph of the page is looked at; if it has no id, later ones are not
       // tried.
       const page_node paragraph = s.page.first(TAG_P);
       if (!(paragraph.is_start() && paragraph.has(ATTR_ID) && s.has_all({1114, 167}))) {
         return false;
       }
       const position select = s.next(1423, s.chain(15, 0, {659, 496}));
       const position click = s.next(1360, select);
       // The click must come within 29 bytes of the selection, so that the two belong to one
       // expression. The pattern is then searched in just this short stretch.
       return click - select <= 29 && s.word_starts() <= 4 && s.word_pair() >= 1 &&
              text_count_pattern(s.text, "qaq", select, click - 1) > 0;
     }},
    {60234, 31,
     [](const rule_view& s) {
       // Here nearly every counter has a lower and an upper limit. The signs must occur, but
       // seldom, although the text may have 64 KiB: one to nine dots and one to nine opening
       // brackets in all. Many small numbers together make the profile narrow.
       return between(s.len, 4096, 65536) && is_bare_script(s, 100) && s.hist('^') > 0 &&
              between(s.hist('['), 1, 9) && between(s.hist('.'), 1, 9) && s.has_all({276, 1123}) &&
              s.chain(5, 0, {1525, 1651}) && s.chain(30, 0, {234, 943}) &&
              s.each_between({1651, 234, 1525}, 1, 5) && s.word_starts() <= 1 &&
              between(s.word_pair(), 1, 4) && between(s.quotes(QS_PLUS_QUOTE), 1, 19) &&
              between(s.quotes(QS_COMMA_QUOTE), 1, 19) && between(s.quotes(QS_RPAREN_PLUS), 1, 9) &&
              between(s.quotes(QS_RPAREN_RPAREN), 1, 4) &&
              between(s.quotes(QS_EMPTY_PARENS), 6, 19) &&
              between(s.quotes(QS_LPAREN_QUOTE), 1, 9) &&
              between(s.quotes(QS_QUOTE_COMMA), 1, 19) && between(s.quotes(QS_QUOTE_PLUS), 1, 19) &&
              between(s.quotes(QS_BIT_OPERATOR), 1, 9) && s.quotes(QS_RPAREN_LPAREN) == 1;
     }},
    {60237, 31,
     [](const rule_view& s) {
       // The word counts must be higher than in many other blocks, where no more than a handful is
       // allowed: at least two word starts and six word pairs.
       return between(s.len, 4096, 8192) && is_bare_script(s, s.len) &&
              s.has_all({909, 763, 590}) && between(s.word_starts(), 2, 9) &&
              between(s.word_pair(), 6, 14) && s.quotes(QS_RBRACKET_LPAREN) >= 11 &&
              s.quotes(QS_LBRACKET_QUOTE) >= 11 && s.quotes(QS_COMMA_QUOTE) >= 1 &&
              s.quotes(QS_RPAREN_RBRACKET) >= 6 && s.quotes(QS_LPAREN_QUOTE) >= 11 &&
              s.quotes(QS_RPAREN_COMMA) >= 1 && s.quotes(QS_QUOTE_COMMA) >= 1 &&
              s.quotes(QS_LPAREN_FUNCTION) >= 1 && s.quotes(QS_QUOTE_PLUS) >= 1 &&
              s.quotes(QS_EQUALS_QUOTE) >= 6 && s.quotes(QS_QUOTE_DIGIT) >= 11;
     }},
    {60238, 31,
     [](const rule_view& s) {
       // More than 15 percent commas in a text with at most four assigned strings and nine
       // assigned numbers point to long lists and not to many small statements.
       return between(s.len, 65536, 262144) && is_bare_script(s, 100) &&
              byte_percent(s, ",") > 15 && s.has_all({1044, 606, 1322}) &&
              between(s.count(637), 1, 10) && s.each_between({1525, 926, 909}, 1, 5) &&
              s.word_starts() <= 4 && s.word_pair() <= 4 &&
              between(s.quotes(QS_EMPTY_PARENS), 6, 19) && s.quotes(QS_ASSIGN_QUOTE) <= 4 &&
              s.quotes(QS_ASSIGN_DIGIT) <= 9;
     }},
    {60239, 31,
     [](const rule_view& s) {
       // Fourteen keywords are looked up with has_all and two more as words. The word test goes
       // through s.word, so a keyword hit for one of these two numbers does not replace it.
       return between(s.len, 2048, 8192) && is_bare_script(s, 100) &&
              s.has_all(
                  {1322, 1012, 726, 45, 507, 325, 502, 926, 1651, 490, 590, 1469, 763, 704}) &&
              has_words(s, {626, 839}) && s.word_pair() >= 1;
     }},
    // Evaluates the text of each response that it gets.
    {60242, 31,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 4096) && is_bare_script(s, 200) && s.hist('[') < 5 &&
             s.has_all({283, 507, 502, 1576}) && has_words(s, {1070, 357, 846, 672}))) {
         return false;
       }
       // One count serves as the measure for three others: with three hits of 909 there must be
       // exactly three each of 1525, 1258 and 672. That describes a fixed block of code that is
       // repeated, up to ten times.
       const i64 objects = s.count(909);
       return between(objects, 1, 10) && s.count(1525) == objects && s.count(1258) == objects &&
              s.count(672) == objects && s.word_pair() <= 1;
     }},
    {60243, 31,
     [](const rule_view& s) {
       // The digits beside operators are judged by shares: in 20000 bytes, 300 hits of
       // QS_DIGIT_OPERATOR are 15 per mille and 500 of QS_OPERATOR_DIGIT are 25, and both pass.
       // The plain counts before them are lower limits that hold at any length.
       return between(s.len, 8192, 32768) && is_bare_script(s, 200) && byte_percent(s, "=") >= 1 &&
              s.has_all({926, 909}) && between(s.word_pair(), 1, 3) &&
              (s.quotes(QS_COMMA_QUOTE) > 10 || s.quotes(QS_QUOTE_COMMA) > 10) &&
              s.quotes(QS_RBRACKET_LPAREN) >= 16 && s.quotes(QS_RPAREN_RBRACKET) >= 11 &&
              s.quotes(QS_LPAREN_QUOTE) >= 16 && s.quotes(QS_ASSIGN_DIGIT) >= 21 &&
              s.quotes(QS_QUOTE_DIGIT) >= 16 && quote_per_mille(s, QS_RPAREN_PLUS) > 10 &&
              quote_per_mille(s, QS_DIGIT_OPERATOR) > 10 &&
              quote_per_mille(s, QS_OPERATOR_DIGIT) > 20;
     }},
    {60244, 31,
     [](const rule_view& s) {
       // With at least 81 percent letters, little room is left for signs, so their shares are
       // given in per mille. The two counters around commas are added up before the division: 60
       // and 60 in 20000 bytes are 6 per mille together.
       return between(s.len, 16384, 65536) && is_bare_script(s, 100) && s.hist('.') <= 19 &&
              s.hist('(') < 40 && percent(s.letters, s.original_len) >= 81 &&
              byte_percent(s, "[]") >= 1 && s.chain(5, 0, {1525, 1651}) && s.word_starts() <= 4 &&
              s.word_pair() <= 1 && s.quotes(QS_RBRACKET_LPAREN) >= 6 &&
              s.quotes(QS_RPAREN_PLUS) >= 1 &&
              between(per_mille(s.quotes(QS_COMMA_QUOTE) + s.quotes(QS_QUOTE_COMMA), s.len), 3,
                      9) &&
              between(quote_per_mille(s, QS_RBRACKET_PLUS), 3, 9) &&
              between(quote_per_mille(s, QS_ASSIGN_LBRACKET), 3, 9) &&
              between(quote_per_mille(s, QS_DIGIT_COMMA), 2, 4);
     }},
    {60245, 31,
     [](const rule_view& s) {
       // QS_RBRACKET_PLUS and QS_PLUS_LBRACKET share the range from 21 to 59, as a sum of lookups
       // such as a[1]+b[2] raises them side by side.
       return between(s.len, 2000, 4000) && is_bare_script(s, s.len) && s.has(103) &&
              between(s.count(1651), 1, 5) && s.word_starts() <= 5 && s.word_pair() <= 5 &&
              between(s.quotes(QS_LBRACKET_QUOTE), 31, 59) &&
              between(s.quotes(QS_RBRACKET_PLUS), 21, 59) &&
              between(s.quotes(QS_LPAREN_QUOTE), 1, 9) &&
              between(s.quotes(QS_RPAREN_COMMA), 6, 19) &&
              between(s.quotes(QS_ASSIGN_QUOTE), 6, 14) &&
              between(s.quotes(QS_PLUS_LBRACKET), 21, 59) &&
              between(s.quotes(QS_RBRACKET_LBRACKET), 21, 59) &&
              between(s.quotes(QS_QUOTE_DIGIT), 1, 14) &&
              between(s.quotes(QS_BIT_OPERATOR), 11, 59) &&
              between(quote_percent(s, QS_QUOTE_COMMA), 3, 5);
     }},
    {60246, 31,
     [](const rule_view& s) {
       // Brackets must outnumber parentheses by far: in an original of 20000 bytes, 12 per mille
       // are 240 opening brackets, against 34 opening parentheses at most. Few strings or numbers
       // are assigned on their own.
       return between(s.len, 8192, 65536) && is_bare_script(s, 100) && byte_per_mille(s, "+") > 0 &&
              byte_per_mille(s, "=") > 1 && byte_per_mille(s, QUOTES) > 3 &&
              byte_per_mille(s, "[") > 9 && between(s.hist('.'), 6, 19) &&
              between(s.hist('('), 11, 34) && between(s.count(1651), 1, 5) &&
              between(s.count(1525), 1, 10) && s.word_starts() <= 4 && s.word_pair() <= 1 &&
              s.quotes(QS_RPAREN_LPAREN) > 0 && s.quotes(QS_ASSIGN_QUOTE) <= 4 &&
              s.quotes(QS_ASSIGN_DIGIT) <= 4 && between(s.quotes(QS_RBRACKET_LPAREN), 6, 19) &&
              per_mille(s.quotes(QS_COMMA_QUOTE) + s.quotes(QS_QUOTE_COMMA), s.len) > 1 &&
              quote_per_mille(s, QS_ASSIGN_LBRACKET) > 1 &&
              quote_per_mille(s, QS_RBRACKET_LBRACKET) > 0;
     }},
    {60247, 31,
     [](const rule_view& s) {
       // The loaded text is two to six times as long as the scan text, so is_bare_script can't be
       // used, and its two page tests are written out here. Keyword 1651 must be absent, and the
       // late call is sought in the last 20 bytes.
       return between(s.len, 10000, 15000) && between(s.loaded.len, 30000, 60000) &&
              !s.page.has(TAG_HTML) && s.page.node_count() <= 9 && between(s.hist('('), 1, 14) &&
              between(s.hist('.'), 1, 9) && between(s.hist('['), 1, 4) &&
              percent(s.digits, s.original_len) >= 31 && !s.has(1651) &&
              s.each_between({103, 1013, 590, 763}, 1, 5) && between(s.count(276), 1, 10) &&
              s.word_starts() <= 9 && s.word_pair() <= 2 && count_late_bracket_calls(s, 20) >= 1 &&
              s.quotes(QS_ASSIGN_QUOTE) <= 14 && quote_per_mille(s, QS_BIT_OPERATOR) >= 6;
     }},
    {60248, 31,
     [](const rule_view& s) {
       // The number of literals wanted depends on the length, which has_many_assigned_literals
       // looks up by itself. At the end, either a single hit of QS_RBRACKET_LPAREN or the word
       // will do; several hits without the word fail.
       return between(s.len, 2048, 32768) && is_bare_script(s, 100) && byte_percent(s, "=") > 2 &&
              s.has_all({1289, 605}) && s.count(637, 0, 2048) >= 5 &&
              s.count(276, s.len - 1024, TO_END) >= 5 &&
              (s.count(1393) == 1 || s.count(909) == 1 || s.count(926) == 1) &&
              s.chain(100, 0, {1651, 234}) && s.word_starts() >= 11 && s.word_pair() <= 1 &&
              per_mille(s.count(276), s.len) > 9 && has_many_assigned_literals(s) &&
              s.quotes(QS_STRICT_EQUALS) > 1 &&
              (s.quotes(QS_RBRACKET_LPAREN) == 1 || s.word(839, 0));
     }},
    // From start to end, pieces are appended to a string for eval.
    {60249, 31,
     [](const rule_view& s) {
       // Appends must be seen in the first 49 bytes, in the last 50, and all along the way: 5
       // percent of 4000 bytes are 200 appended strings, one in every 20 bytes.
       return between(s.len, 1024, 8192) && is_bare_script(s, 100) && byte_percent(s, QUOTES) > 9 &&
              s.word(672, 0) && text_count_pattern(s.text, "+=", 0, 49) >= 1 &&
              text_contains(s.text.last(50), "+=") && quote_percent(s, QS_APPEND_QUOTE) >= 5;
     }},
    {60250, 31,
     [](const rule_view& s) {
       // Five keywords must be missing altogether. They are as much a part of the profile as the
       // seven that must be there, so removing one from the list widens it.
       return between(s.len, 1024, 4096) && is_bare_script(s, 100) &&
              s.has_all({909, 704, 1469, 637, 939, 234, 45}) &&
              s.has_none({1238, 344, 502, 926, 726}) && between(s.count(1651), 1, 3) &&
              s.word(839, 0);
     }},
    {60251, 31,
     [](const rule_view& s) {
       // One of two endings must lie in the last 200 bytes, while a string of at least 41 percent
       // fills much of what comes before: 900 bytes of 2000 are 45 percent.
       return between(s.len, 512, 4096) && is_bare_script(s, s.len) && s.has(276) &&
              s.each_between({939, 909}, 1, 5) && s.word_starts() <= 1 && s.word_pair() <= 1 &&
              (s.chain(5, 0, {1525, 1651}) > s.len - 200 || s.word(672, 0) > s.len - 200) &&
              percent(longest_quoted_string(s.text), s.len) >= 41 &&
              between(s.quotes(QS_EMPTY_PARENS), 1, 5) &&
              between(s.quotes(QS_ASSIGN_QUOTE), 1, 5) && s.quotes(QS_BACKSLASH_QUOTE) >= 1 &&
              s.quotes(QS_BACKSLASH_BACKSLASH) >= 1 &&
              (s.quotes(QS_RPAREN_LPAREN) == 1 || s.quotes(QS_RPAREN_RPAREN) == 1);
     }},
    {60252, 31,
     [](const rule_view& s) {
       // The two counters of pairs that end in '[' may differ by ten at most: for 300 of one, 290
       // to 310 of the other. The last share divides by QS_RBRACKET_SEMICOLON, which has been
       // shown to be at least 51 by then, so the divisor is not zero. Keep that order.
       return between(s.len, 16384, 65536) && is_bare_script(s, 16384) && s.hist('&') <= 9 &&
              s.hist('.') <= 19 && s.hist('[') == s.hist(']') && byte_percent(s, "[]") >= 1 &&
              s.has(276) && between(s.count(1525), 2, 6) && s.count(637, 0, 2048) >= 6 &&
              s.count(234, 0, 2048) >= 6 && between(s.word_starts(), 1, 4) && s.word_pair() <= 4 &&
              text_count_byte(s.text.last(1024), '[') >= 11 &&
              between(s.quotes(QS_RBRACKET_LPAREN), 6, 19) && s.quotes(QS_ASSIGN_DIGIT) <= 9 &&
              s.quotes(QS_EMPTY_PARENS) >= 51 && s.quotes(QS_QUOTE_COMMA) >= 51 &&
              s.quotes(QS_DIGIT_COMMA) >= 51 && s.quotes(QS_RPAREN_LBRACKET) >= 51 &&
              between(s.quotes(QS_RBRACKET_LBRACKET) - s.quotes(QS_RPAREN_LBRACKET), -10, 10) &&
              s.quotes(QS_RBRACKET_SEMICOLON) >= 51 &&
              percent(s.quotes(QS_RBRACKET_PLUS), s.quotes(QS_RBRACKET_SEMICOLON)) >= 71;
     }},
    {60253, 31,
     [](const rule_view& s) {
       // As QS_RBRACKET_LBRACKET has passed its limit of 51, it can serve as a divisor. With 200
       // hits of it, QS_RBRACKET_PLUS must have about 70 to 90. In the last KiB, a call through
       // brackets or a "])" is enough, as the two counts are added.
       return between(s.len, 16384, 102400) && is_bare_script(s, 100) &&
              s.hist('[') == s.hist(']') && byte_percent(s, "[]") >= 1 &&
              byte_percent(s, QUOTES) >= 6 && s.has(276) && s.chain(5, 0, {1525, 1651}) &&
              s.word(103, 0) && between(s.word_starts(), 1, 4) && s.word_pair() <= 4 &&
              count_late_bracket_calls(s, 1024) + text_count(s.text.last(1024), "])") >= 1 &&
              between(s.quotes(QS_RBRACKET_LPAREN), 6, 19) && s.quotes(QS_ASSIGN_QUOTE) <= 9 &&
              s.quotes(QS_RBRACKET_COMMA) >= 51 && s.quotes(QS_RBRACKET_LBRACKET) >= 51 &&
              between(percent(s.quotes(QS_RBRACKET_PLUS), s.quotes(QS_RBRACKET_LBRACKET)), 35,
                      45) &&
              percent(s.quotes(QS_COMMA_QUOTE) + s.quotes(QS_QUOTE_COMMA), s.len) >= 3;
     }},
    {60254, 31,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 524288) || !is_bare_script(s, 1024) || s.hist('[') > 9) {
         return false;
       }
       // The three keywords must stand between the first 1651 and the next 103 after it, so they
       // have to belong to this part of the script; hits elsewhere do not count.
       const position function = s.first(1651);
       return s.has_all({909, 704, 1469}, function, s.next(103, function)) &&
              between(s.count(1525), 1, 5) && between(s.count(637), 1, 10) &&
              between(s.word_starts(), 1, 4) && s.word_pair() <= 4 &&
              between(s.quotes(QS_APPEND_QUOTE), 1, 5) &&
              between(s.quotes(QS_RBRACKET_LPAREN), 1, 5) &&
              between(s.quotes(QS_EMPTY_PARENS), 1, 10) &&
              between(s.quotes(QS_ASSIGN_QUOTE), 5, 15) &&
              between(s.quotes(QS_QUOTE_PLUS), 1, 10) && between(s.quotes(QS_PLUS_LPAREN), 1, 5) &&
              s.quotes(QS_LPAREN_FUNCTION) == 1 && s.quotes(QS_RPAREN_LPAREN) == 1 &&
              s.quotes(QS_LONG_NUMBER) >= 1;
     }},
    {60255, 31,
     [](const rule_view& s) {
       // The difference at the end is allowed in one direction: with 30 hits of QS_QUOTE_COMMA
       // there must be 30 to 40 of QS_LPAREN_QUOTE, and 29 are too few.
       return between(s.len, 2048, 8192) && is_bare_script(s, 100) && s.hist('^') >= 1 &&
              byte_percent(s, "()") >= 3 && s.has_all({276, 846, 283, 325}) &&
              s.count(637, 0, 1024) >= 5 && s.count(234, 0, 1024) >= 3 &&
              between(s.word_pair(), 1, 4) && count_late_bracket_calls(s, 1024) >= 6 &&
              between(s.quotes(QS_PLUS_QUOTE), 1, 9) &&
              between(s.quotes(QS_RPAREN_RBRACKET), 6, 19) &&
              between(s.quotes(QS_DIGIT_OPERATOR), 6, 14) &&
              between(s.quotes(QS_OPERATOR_DIGIT), 6, 14) && s.quotes(QS_QUOTE_DIGIT) >= 1 &&
              s.quotes(QS_QUOTE_COMMA) >= 21 &&
              between(s.quotes(QS_LPAREN_QUOTE) - s.quotes(QS_QUOTE_COMMA), 0, 10);
     }},
    {60256, 31,
     [](const rule_view& s) {
       // A long script with hardly any brackets or calls: at most nine ']' and 19 ')' in 8 to 32
       // KiB, but 5 percent quotes or more. Of the two counters for `new`, one must be exactly 1,
       // and the other is then not looked at.
       return between(s.len, 8192, 32768) && is_bare_script(s, 100) && between(s.hist(']'), 1, 9) &&
              between(s.hist(')'), 6, 19) && byte_percent(s, "+") >= 3 &&
              byte_percent(s, QUOTES) >= 5 && s.first(276) <= 9 && between(s.count(1651), 1, 3) &&
              between(s.word_starts(), 1, 4) && s.word_pair() <= 1 &&
              between(s.quotes(QS_RBRACKET_LPAREN), 1, 4) &&
              between(s.quotes(QS_EMPTY_PARENS), 1, 2) &&
              between(s.quotes(QS_RPAREN_LPAREN), 1, 2) &&
              (s.quotes(QS_LPAREN_NEW) == 1 || s.quotes(QS_NEW_LBRACKET) == 1) &&
              quote_percent(s, QS_ASSIGN_QUOTE) >= 3;
     }},
    {60257, 31,
     [](const rule_view& s) {
       // Pairs of counters must nearly balance: 234 and 637 may differ by five, QS_RBRACKET_PLUS
       // and QS_ASSIGN_LBRACKET by ten. For 400 of the second, 390 to 410 of the first fit.
       return between(s.len, 32768, 65536) && is_bare_script(s, 100) &&
              byte_percent(s, "[]") >= 2 && byte_percent(s, QUOTES) >= 5 &&
              s.count(276, s.len - 1024, TO_END) >= 6 && s.count(637) >= 11 &&
              between(s.count(234) - s.count(637), -5, 5) && s.quotes(QS_RBRACKET_LPAREN) == 1 &&
              s.quotes(QS_QUOTE_DIGIT) >= 1 && s.quotes(QS_RPAREN_EQUALS) >= 1 &&
              s.quotes(QS_DECIMAL_POINT) >= 1 && s.quotes(QS_LONG_NUMBER) >= 1 &&
              quote_per_mille(s, QS_QUOTE_COMMA) >= 6 &&
              quote_per_mille(s, QS_ASSIGN_LBRACKET) >= 6 &&
              between(s.quotes(QS_RBRACKET_PLUS) - s.quotes(QS_ASSIGN_LBRACKET), -10, 10);
     }},
    {60258, 31,
     [](const rule_view& s) {
       // Ten hits each of 234 and 637 in the first 512 bytes mean one of each in about 51 bytes,
       // so the script must open with a row of very short functions.
       return between(s.len, 8192, 65536) && is_bare_script(s, 100) &&
              between(s.hist('='), 11, 29) && between(s.hist('['), 11, 29) &&
              byte_per_mille(s, "()") > 5 && byte_per_mille(s, QUOTES) > 2 && s.has(276) &&
              s.count(234, 0, 512) >= 10 && s.count(637, 0, 512) >= 10 &&
              between(s.word_starts(), 1, 4) && s.word_pair() <= 1 &&
              between(s.quotes(QS_RBRACKET_LPAREN), 11, 29) &&
              between(s.quotes(QS_RPAREN_RBRACKET), 11, 29) &&
              between(s.quotes(QS_RPAREN_LPAREN), 1, 2) &&
              between(s.quotes(QS_NEW_LBRACKET), 1, 2) &&
              percent(s.quotes(QS_RPAREN_PLUS), s.quotes(QS_EMPTY_PARENS)) >= 41;
     }},
    // The page both writes and holds a script tag that loads a PHP file.
    {20379, 38,
     [](const rule_view& s) {
       // Gives up at once on a page without this keyword, which the chain below needs as its last
       // link.
       if (!s.has(1327)) return false;
       const position source = s.chain(80, 0, {1238, 45, 1623, 363, 1327});
       return between(s.next(1255, source) - source, 100, 200) && has_script_from_long_php_link(s);
     }},
    {20381, 38,
     [](const rule_view& s) {
       // The two chains differ in their first keyword alone. The absolute value lets either of
       // them come first, as long as they are 51 to 149 bytes apart.
       return s.count(1307) >= 1 && s.count(170) == s.count(1307) &&
              between(abs(s.chain(80, 0, {1307, 1016, 1530}) - s.chain(80, 0, {170, 1016, 1530})),
                      51, 149);
     }},
    // A timer that writes a script tag for a false jquery.min.php.
    {20382, 27,
     [](const rule_view& s) {
       const position file = s.first(1595);
       if (!file) return false;
       // Stops at 0 for a name that comes before offset 300. A name at 1000 gives 700, and the tag
       // must then be found from 1101 to 1723.
       const position from = std::max<i64>(*file - 300, 0);
       const position tag = s.chain(50, file, {1238, 45, 1623, 313});
       // Counting exactly one 1595 from there to the tag means that the first name is not repeated
       // in between.
       return between(tag - from, 401, 1023) && s.count(17, from, tag) == 1 &&
              s.count(1595, from, tag) == 1 && s.has_all({992, 1238}, from, tag);
     }},
    // A string of hex digits, its decoder, and an eval.
    {20385, 27,
     [](const rule_view& s) {
       const position decoder = s.chain(150, 0, {1508, 1013, 283, 763, 664});
       const position function = s.next(1651, decoder);
       // Both distances are measured from the decoder: the eval comes 50 to 150 bytes after it and
       // the function 200 to 500, so the eval is always the nearer of the two.
       return between(s.next(672, decoder) - decoder, 50, 150) &&
              between(function - decoder, 200, 500) && s.has(1007, decoder, function) &&
              has_hex_string_before(s, decoder);
     }},
    // A function that decodes a list of numbers, and a timer.
    {20386, 27,
     [](const rule_view& s) {
       if (s.len > 1023) return false;
       const position function = s.first(637);
       const position timer = s.next(17, function);
       // Commas between a quarter and a half of the digits mean numbers of two to four digits:
       // with 400 digits, 100 to 200 commas. The digits must also be more than a quarter of the
       // text and more than all punctuation.
       return s.chain(200, function, {1007, 1013, 763, 234}) < timer &&
              between(timer - function, 300, 700) && s.punctuation < s.digits &&
              s.len / 4 < s.digits && s.hist('[') <= 2 &&
              between(s.hist(','), s.digits / 4, s.digits / 2);
     }},
    // Hundreds of declarations, and a function that is made at the very end.
    {20388, 27,
     [](const rule_view& s) {
       if (!between(s.len, 32768, 131072) || s.page.node_count() > 19 ||
           s.page.script_count() > 2) {
         return false;
       }
       const i64 declarations = s.count(276);
       // The equals signs and quotes are measured by the declarations. With 400 declarations there
       // may be 400 to 410 equals signs, about one for each, and 400 to 800 double quotes. The
       // first hit of 897 must be in the last 49 bytes, so it is not used before.
       return s.first(276) <= 49 && s.len - s.first(897) <= 49 && declarations > s.len / 1000 &&
              declarations < s.len / 100 && between(s.hist('='), declarations, declarations + 10) &&
              between(s.hist('"'), declarations, 2 * declarations);
     }},
    {20394, 38,
     [](const rule_view& s) {
       if (!(between(s.len, 3000, 1048576) && s.has_all({672, 268, 1508, 1706}))) return false;
       const position lookup = s.chain(200, 0, {1706, 268, 1508});
       const position eval = s.next(672, lookup);
       // The counts between the two positions are exact, one, two and three, because the stretch
       // is a fixed decoder of 400 to 1024 bytes. The walk at the end is given the whole view and
       // not these positions.
       return between(eval - lookup, 400, 1024) && s.count(1523, lookup, eval) == 1 &&
              s.count(234, lookup, eval) == 2 && s.count(763, lookup, eval) == 3 &&
              has_eval_after_lookup_decoder(s);
     }},
    // Appends an iframe that loads a PHP file.
    {20395, 38,
     [](const rule_view& s) {
       const position opening = s.chain(100, 0, {1171, 1313, 860, 193});
       if (!opening) return false;
       // This chain is searched from the top and not from `opening`; the distance below is what
       // puts it 1024 to 4096 bytes later.
       const position listener = s.chain(100, 0, {17, 53, 873, 817, 375});
       const position frame = s.chain(100, opening, {53, 1016, 1054});
       const position frame_end = s.next(1368, frame);
       // The two chains must be reached before the next landmark: one ahead of `frame_end`, the
       // other ahead of `listener`. This keeps each step of the building of the frame in its own
       // stretch.
       return between(listener - opening, 1024, 4096) && between(frame_end - frame, 200, 600) &&
              s.chain(50, frame, {1313, 1327}) < frame_end &&
              s.chain(50, frame_end, {53, 1215}) < listener;
     }},
    // A page that urges the installation of a browser extension.
    {20397, 38,
     [](const rule_view& s) {
       // The size is that of the loaded text, since the page itself is judged here and not just
       // its script. Some keywords come several times in the second chain, and each mention takes
       // a hit of its own, so the texts have to be repeated in this rhythm.
       return between(s.loaded.len, 4096, 32768) && s.page.node_count() <= 99 &&
              between(s.page.script_count(), 4, 19) && s.has(911) && between(s.count(17), 4, 7) &&
              s.chain(150, 0, {911, 306, 54, 114, 815, 1140, 1272, 504, 269}) &&
              s.chain(300, 0, {114, 815, 1140, 1300, 1140, 1565, 1300, 1140, 1565, 1300, 637}) &&
              s.chain(100, 0, {17, 1651, 693, 873, 1651, 1565}) && has_store_link_before_library(s);
     }},
    {20398, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 102400) || !between(s.page.node_count(), 5, 19) ||
           s.page.script_count() != 1) {
         return false;
       }
       const position function = s.first(1651);
       // Counts the declarations before the function, which must start in the second half. They
       // must be fewer than the equals signs and fewer than the semicolons, as each one is
       // expected to bring both. The last walk then checks the semicolons one by one.
       const i64 declarations = s.count(276, 0, function);
       return s.len / 2 < function && s.count(1161) <= 2 && s.count(637) >= 1 &&
              s.count(234) == s.count(637) && declarations < s.hist('=') &&
              declarations < s.hist(';') && s.len - s.next(897, function) <= 499 &&
              percent(s.len, s.size) > 80 && has_semicolon_before_each_declaration(s);
     }},
    {20380, 27,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 131072)) return false;
       const position condition = s.first(1161);
       // In a text of 40000 bytes the condition must lie from 2000 to 37951, so there is code
       // before it and at least 2 KiB after it. The signs are compared by counts that are at hand;
       // the four walks come after them.
       return between(condition, s.len / 20, s.len - 2049) && s.has_any({926, 909}, 0, condition) &&
              between(s.count(1161), 1, 2) && s.hist('{') == s.hist('}') && s.len / 2 < s.letters &&
              !s.has(522) && ends_with_closing_brace(s) && is_lone_script(s) &&
              has_bulky_condition_or_body(s, condition) &&
              has_functions_then_one_block(s, condition);
     }},
    {20400, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 131072)) return false;
       const position condition = s.first(1161);
       if (!(s.first(276) <= 9 && s.count(1161) <= 2 && s.hist('{') == s.hist('}') &&
             s.len / 3 < s.letters && s.punctuation < s.letters && s.hist('{') < s.len / 1000 &&
             percent(condition, s.len) > 80 && percent(condition, s.size) > 80)) {
         return false;
       }
       const i64 before = s.count(276, 0, condition);
       const i64 after = s.count(276, condition, TO_END);
       // The number of declarations after the condition is limited twice: nine at most, and less
       // than a twentieth of those before it. Five after it need more than 100 before it. The
       // other signs are measured by the declarations before the condition: 200 of them allow 200
       // to 600 equals signs and as many commas.
       return after <= 9 && 20 * after < before && between(s.hist('='), before, 3 * before) &&
              between(s.hist(','), before, 3 * before) &&
              between(s.hist('['), s.hist('=') / 2, 2 * s.hist('=')) && s.has(926) &&
              !s.has(637, condition, TO_END) && ends_with_closing_brace(s) && is_lone_script(s) &&
              has_closely_spaced_declarations(s);
     }},
};

}  // namespace

// Hands the table to the runner and returns its status unchanged, so the caller sees what the
// runner reports.
status ruleset_general_file4(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
