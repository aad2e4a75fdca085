// The sixth general rule file: packed and obfuscated scripts, coin miners and shell launchers.

#include "rules/general/general_file6_walks.h"
#include "rules/general/general_files.h"
#include "rules/keyword_walks.h"
#include "rules/runner.h"
#include "text/switches.h"

namespace {

// The caller asks this when the quote is the most frequent byte. Quotes are weighed against the
// other punctuation: with 400 quotes among 1500 marks, 1100 / 3 gives 366, which is below 400 and
// passes.
bool is_unpacker_rich_in_quotes(const rule_view& s) {
  const i64 quotes = s.hist('"');
  return s.feature(FEAT_LETTER_PERCENT) <= 55 &&
         (stats_hist_punct_count(s.state.histogram) - quotes) / 3 < quotes && s.digits < quotes &&
         between(s.feature(FEAT_ENTROPY), 49001, 51999) &&
         between(percent(s.punctuation, s.len), 40, 50) && s.first(1651) <= 49 &&
         between(s.count(276), 10, 20) && between(s.count(103), 2, 6) &&
         s.each_once({939, 1592, 1215}) && !s.has(306);
}

// The counterpart for texts in which the space is the most frequent byte. With 700 spaces and 2000
// punctuation marks, 2000 / 3 gives 666 and passes.
bool is_unpacker_rich_in_spaces(const rule_view& s) {
  const i64 spaces = s.hist(' ');
  // This count selects the layout: 1 to 3 leads to the first alternative below and 6 to 10 to the
  // other two. A text with 4 or 5 fits none of them.
  const i64 windows = s.count(306);
  return stats_hist_punct_count(s.state.histogram) / 3 < spaces && s.digits < spaces &&
         s.feature(FEAT_ENTROPY) >= 50001 && between(percent(s.punctuation, s.len), 15, 25) &&
         between(s.count(276), 20, 60) && s.first(276) <= 49 &&
         ((between(windows, 1, 3) && between(s.count(1651), 6, 12) &&
           between(s.count(1523), 1, 2)) ||
          (between(windows, 6, 10) && s.each_once({1266, 1215})) ||
          (between(windows, 6, 10) && between(s.count(1651), 8, 12) && s.each_once({1523, 1556})));
}

// Whether a script takes its payload from an element of the page, in one of four layouts.
bool unpacks_element_text(const rule_view& s) {
  // The inner chain's end is where the outer one starts, so the eight steps keep their order. A
  // chain answers the position of its last keyword, which here must lie within the first 1023
  // bytes.
  if (s.chain(100, s.chain(100, 0, {1266, 637, 306}), {621, 606, 268}) <= 1023) return true;

  // The next two layouts share their beginning, both starting at the first 1266. They differ in
  // how the chain goes on and in how far after it keyword 672 may come, 200 bytes here and 100
  // below.
  const position search = s.chain(100, s.first(1266), {621, 1556, 606, 268});
  if (between(s.count(672, search, search + 200), 1, 2)) return true;

  const position replace = s.chain(100, s.first(1266), {621, 1556, 939});
  if (between(s.count(672, replace, replace + 100), 1, 2)) return true;

  // The last layout needs two chains in a row, the second starting where the first ends. Keywords
  // 1238 and 1623 must be unique in the whole text, while 606 is counted from the second chain's
  // end on.
  const position cleaned = s.chain(200, 0, {1238, 606, 579, 939});
  const position append = s.chain(100, cleaned, {1623, 1592, 1322, 1215});
  return s.each_once({1238, 1623}) && between(s.count(606, append, TO_END), 5, 8);
}

// Entries come in two forms. One gives two numbers and a test that answers yes or no. The other is
// a test alone that builds its own verdict, for blocks with more than one outcome or with a helper
// that judges the last step. In both, limits on length and counts stand before the chains and the
// page walks.
constexpr rule_block BLOCKS[] = {
    // A tiny script that looks at the user agent, fills in a form and submits it.
    {20636, 38,
     [](const rule_view& s) {
       // The loaded text may be less than three times as long as the scan text: for 300 bytes,
       // fewer than 900. Two form tags make one form, its start and its end.
       if (!(between(s.len, 200, 400) && s.loaded.len < 3 * s.len && s.page.node_count() <= 29 &&
             s.len / 2 < s.letters && between(s.page.count(TAG_META), 1, 2) &&
             s.page.count(TAG_FORM) == 2 && s.page.script_count() == 1)) {
         return false;
       }
       const position function = s.first(1651);
       const position submit = s.next(1544, function);
       const position agent = s.chain(100, function, {234, 244, 1608, 268});
       // The chain has to end at the very occurrence of 1544 found above, the first after the
       // function. If the chain reaches a later one instead, the positions differ and the text is
       // rejected.
       return function < 10 && s.len - submit <= 49 &&
              s.chain(150, agent, {1423, 1410, 938, 5, 1094, 1544}) == submit &&
              s.holds(s.feature(FEAT_TITLE), set2(52));
     }},
    // An escaped script that defines a decoder, and a call of that decoder.
    {[](const rule_view& s) -> verdict {
      if (s.len <= 500 || !s.has(1287)) return NO_MATCH;
      // The chain stops at keyword 643, and the first 1575 after it closes the stretch. The counts
      // below are confined to these 200 to 300 bytes, so code elsewhere in the text cannot supply
      // a missing part.
      const position opening = s.chain(50, 0, {522, 572, 920, 643});
      const position closing = s.next(1575, opening);
      const position decode = s.chain(100, opening, {572, 606, 1013, 763});
      // Both 572 and 606 must come exactly twice here. The last chain starts where the decode
      // chain ended and must finish before the closing, so the steps are also in order. What is
      // passed to the decoder is judged separately, from the closing on.
      const bool defines_decoder =
          between(closing - opening, 200, 300) && s.has(1287, opening, closing) &&
          s.count(1651, opening, closing) == 1 && s.count(572, opening, closing) == 2 &&
          s.count(606, opening, closing) == 2 && s.chain(30, decode, {522, 572}) < closing;
      return defines_decoder ? judge_decoder_argument(s, closing) : NO_MATCH;
    }},
    // An escaped iframe that document.write puts into the page.
    {[](const rule_view& s) -> verdict {
      // The count of percent signs is a cheap test for an escaped text, and it spares the chains
      // on others.
      if (s.len <= 100 || s.hist('%') < 81) return NO_MATCH;
      const position opening = s.chain(40, 0, {522, 572, 776});
      const position closing = s.next(776, s.next(730, opening));
      // The opening is the 776 at the end of the chain, so the 572 before it lies outside the
      // stretch. Counting from 20 bytes earlier takes it in, and the limit of 21 below keeps that
      // start inside the text.
      const i64 unescapes = s.count(572, opening - 20, closing);
      const bool writes_iframe = between(closing - opening, 50, 200) && opening >= 21 &&
                                 unescapes >= 1 && s.count(776) >= 2 * unescapes &&
                                 between(s.count(719, opening, closing), 1, 2) &&
                                 between(s.count(730, opening, closing), 1, 2);
      return writes_iframe ? judge_written_iframes(s) : NO_MATCH;
    }},
    // A string that is split, reversed and joined, among hexadecimal names.
    {20639, 27,
     [](const rule_view& s) {
       if (s.len <= 150 || !between(s.count(1461), 4, 20)) return false;
       // The chain ends on 846. The declaration is then sought from 30 bytes before that, so it
       // may stand shortly before the join, and the length of the statement is checked from both
       // positions.
       const position join = s.chain(50, 0, {1461, 846});
       const position end = s.next(1238, join);
       const position start = s.next(276, join - 30);
       return between(end - join, 50, 200) && between(end - start, 50, 150) &&
              s.each_once({846, 1288, 283, 1461}, start, end) &&
              between(s.count(1461, end, end + 100), 4, 10);
     }},
    // A small XML file whose script runs a shell command.
    {20641, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 50, 300) && between(s.loaded.len, 200, 500))) return false;
       // Keyword 909 stands in only where 1393 does not occur at all.
       const position create = s.first(1393).or_else(s.first(909));
       const position run = s.next(586, create);
       // The window reaches 40 bytes to either side, so its middle is kept at 40 or more. With
       // create at 25 the window is 0 to 80, and with create at 90 it is 50 to 130.
       const position middle = create > 40 ? create : position(40);
       return run - create < s.len / 2 && s.has(1012, 0, run) && s.begins_with(s.loaded, 536) &&
              s.has(926, middle - 40, middle + 40) &&
              s.holds_all(s.loaded.first(200), {set2(132), set2(68)});
     }},
    // A long run of letters, and after it the loop that decodes them.
    {20648, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.hist(' ') < 100 && between(s.count(276), 4, 12) &&
             between(s.count(637), 2, 6))) {
         return false;
       }
       const position function = s.first(637);
       // Skipping 100 bytes passes over declarations at the head of the function. The next one
       // must lie so far on that the distance fills more than 80 percent of the text.
       const position decoder = s.next(276, function + 100);
       return percent(decoder - function, s.len) > 80 && s.feature(FEAT_LETTER_PERCENT) > 80 &&
              s.has(763, decoder, TO_END) && s.count(1523) == 1 &&
              s.count(1523, decoder, TO_END) == 1;
     }},
    {20644, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 32768) || s.count(1048) >= 3) return false;
       const i64 calls = s.count(828);
       const i64 unescapes = s.count(572);
       // The counts are tied to one another and not to fixed numbers, so the rule fits texts with
       // more or fewer calls. With 3 calls, 12 to 15 of keyword 572 are needed, and with 12 of
       // these, 24 to 48 of 1151 and 6 to 12 of 616.
       return between(calls, 2, 6) && between(unescapes, 4 * calls, 5 * calls) &&
              between(s.count(1151), 2 * unescapes, 4 * unescapes) &&
              between(s.count(616), unescapes / 2, unescapes) && s.chain(80, 0, {616, 1254}) &&
              has_marked_call_after_unescape(s);
     }},
    // Long texts of words, each with a small loop that replaces by a regular expression.
    {20663, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 20000, 200000) && s.hist(' ') > s.len / 10 && s.letters > s.len / 2 &&
             s.page.node_count() < 50)) {
         return false;
       }
       const i64 patterns = s.count(1193);
       // The limits grow with the number of patterns. Two patterns need 30000 to 100000 bytes, 40
       // to 80 quotes and exactly two of each of the three keywords.
       if (!(between(patterns, 1, 4) && between(s.len, 15000 * patterns, 50000 * patterns) &&
             s.each_between({939, 103, 11}, patterns, patterns) &&
             between(s.hist('"'), 20 * patterns, 40 * patterns))) {
         return false;
       }
       // Only the first loop is measured. It must take 400 to 600 bytes and hold each of its three
       // keywords once.
       const position loop = s.first(774);
       const position end = s.next(103, loop);
       return between(end - loop, 400, 600) && s.each_once({939, 1193, 1013}, loop, end);
     }},
    // A small unpacker for a payload that lies in an element of the page.
    {[](const rule_view& s) -> verdict {
      // One of the three counts at the end is enough here. The profiles below are stricter, so
      // this merely keeps unsuitable texts away from them.
      if (!(between(s.len, 1000, 8000) && s.len < s.loaded.len && s.feature(FEAT_ENTROPY) > 49000 &&
            between(s.feature(FEAT_LETTER_PERCENT), 46, 64) &&
            (s.count(1266) == 1 || between(s.count(1215), 1, 2) || between(s.count(1556), 1, 2)))) {
        return NO_MATCH;
      }
      // The commonest byte chooses the profile, and a text with any other commonest byte leaves
      // the block here.
      const u8 commonest = s.most_frequent();
      if (!(commonest == '"' && is_unpacker_rich_in_quotes(s)) &&
          !(commonest == ' ' && is_unpacker_rich_in_spaces(s))) {
        return NO_MATCH;
      }

      // Pages with fewer than 3 nodes can end in 20664 and pages with 11 to 299 in 20665. Those
      // with 3 to 10 nodes match neither.
      if (s.page.node_count() < 3) {
        const bool unpacks = between(s.len, 3000, 6000) && between(s.loaded.len - s.len, 50, 500) &&
                             unpacks_element_text(s);
        return unpacks ? verdict{20664, 27} : NO_MATCH;
      }
      // The script must be small beside the page: a scan text of 3000 bytes needs more than 30000
      // loaded bytes. That leaves room for the payload summed below.
      if (!(between(s.loaded.len, 16384, 262144) && 10 * s.len < s.loaded.len &&
            between(s.page.node_count(), 11, 299))) {
        return NO_MATCH;
      }
      const i64 payload = sum_long_text_elements(s);
      // Either size is enough. A payload of 32769 bytes passes on a page of any permitted length,
      // and a smaller one passes if it fills more than 80 percent of the page.
      return payload >= 32769 || percent(payload, s.loaded.len) > 80 ? verdict{20665, 27}
                                                                     : NO_MATCH;
    }},
    // A script that reads the content of an element, cleans it and cuts it into pieces.
    {20666, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 131072) || s.page.node_count() >= 2) return false;
       const i64 entropy = s.feature(FEAT_ENTROPY);
       const i64 letter_share = s.feature(FEAT_LETTER_PERCENT);
       // Each entropy range goes with its own range of letters. The low entropy of one with the
       // letter share of the other does not pass.
       if (!(((between(entropy, 38000, 40000) && between(letter_share, 31, 40)) ||
              (between(entropy, 48000, 54000) && between(letter_share, 45, 65))) &&
             s.count(1266) == 1 && between(s.count(1556), 1, 3))) {
         return false;
       }
       const position replace = s.chain(100, 0, {1556, 939});
       const i64 cuts = s.count(606, replace, TO_END);
       // The limit of 300 keeps the window before replace inside the text. The chain starts there
       // but could run past replace, so its end is compared too.
       return replace > 300 && s.chain(200, replace - 300, {1266, 1238, 621}) < replace &&
              ((between(s.count(846, replace, TO_END), 4, 6) && between(cuts, 4, 6)) ||
               between(cuts, 6, 8)) &&
              s.next(606, replace) == s.word(606, replace);
     }},
    {20667, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 15000, 25000) && between(s.size, 30000, 50000) &&
             s.page.node_count() == 0 && between(s.feature(FEAT_ENTROPY), 49001, 52999) &&
             between(s.feature(FEAT_LETTER_PERCENT), 46, 64) && s.count(1266) == 1)) {
         return false;
       }
       const position eval = s.chain(500, 0, {1266, 672});
       // The count of 606 sets the range for 846: six cuts need six to eight of the other keyword,
       // counted over the same rest of the text.
       const i64 cuts = s.count(606, eval, TO_END);
       return between(cuts, 5, 7) && between(s.count(846, eval, TO_END), cuts, cuts + 2);
     }},
    {20668, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 6000, 10000) && s.page.node_count() == 0 &&
             between(s.feature(FEAT_ENTROPY), 50001, 52999) &&
             between(s.feature(FEAT_LETTER_PERCENT), 56, 64) && s.count(1266) == 1)) {
         return false;
       }
       const position replace = s.chain(300, 0, {1266, 939});
       // These counts run from the end of the chain to the end of the text. Occurrences in front
       // of it, as in a long string, neither help nor harm.
       return between(s.count(606, replace, TO_END), 4, 6) &&
              between(s.count(11, replace, TO_END), 4, 8) &&
              between(s.count(939, replace, TO_END), 1, 3) &&
              between(s.count(1651, replace, TO_END), 5, 7) && s.each_once({283, 4}) &&
              s.most_frequent() == ' ' && between(percent(s.hist(' '), s.len), 9, 13);
     }},
    // A decoder added to a prototype, and a long text of words after it.
    {20671, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 25000, 50000) && s.count(92) == 1 &&
             s.each_between({939, 103}, 2, 4))) {
         return false;
       }
       const position replace = s.chain(150, 0, {92, 1651, 103, 939});
       const position end = s.next(234, replace);
       // The decoder must begin early and be short, since its end is at most 1023 bytes after
       // replace. Searching 103 from 10 bytes further on finds the next loop, which has to lie in
       // the last 1023 bytes and leaves the middle for the long text.
       return replace < 150 && end - replace <= 1023 && s.each_once({763, 234, 606}, 0, end) &&
              s.len - s.next(103, replace + 10) <= 1023 && percent(s.letters, s.len) >= 71 &&
              between(s.hist(' '), s.len / 8, s.len / 6) && s.most_frequent() == ' ' &&
              s.page.node_count() <= 49;
     }},
    // A script that is spelt in symbols.
    {[](const rule_view& s) -> verdict {
      if (!between(s.len, 1024, 524288) || s.hist('$') <= 250) return NO_MATCH;
      const position start = s.first(970);
      const position end = s.next(1080, start);
      // On a page with 100 nodes or more the script has to start in the first quarter of the text.
      // Smaller pages may have it anywhere.
      if (!between(end - start, 500, 32768) || (s.page.node_count() >= 100 && start >= s.len / 4)) {
        return NO_MATCH;
      }
      // The judge sees nothing but the stretch between the two keywords, so text around it does
      // not change its shares of bytes.
      return judge_symbol_script(s.text.slice(start, end));
    }},
    // A shell is started with an encoded command, bypassing its execution policy.
    {20685, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && s.each_between({1393, 1004, 572}, 1, 3) &&
             between(s.count(1419), 2, 5) && s.has(1621))) {
         return false;
       }
       const position shell = s.chain(100, 0, {1393, 1004, 1621});
       // The shell must be found in the second half of the text. Both tests stand before the
       // switches are scanned.
       if (!(s.len - shell < s.len / 2 && has_marked_launch(s))) return false;
       const std::optional<switch_scan> switches = text_scan_switches(s.text.from(shell));
       // The scan may give no result, so it is tested before its fields are read. The bypass alone
       // is not enough: there must be a second switch and an argument of more than 200 bytes.
       return switches && switches->policy == POLICY_BYPASS && switches->count > 1 &&
              switches->arg.len > 200;
     }},
    // An eval of a long list of decimal character codes.
    {20684, 27,
     [](const rule_view& s) {
       // A text whose first byte is a digit is left out, whether that holds for the scan text or
       // the loaded text. The length test comes first, so the scan text has a first byte to read.
       if (s.len <= 2048 || s.text[0].is(CC_DIGIT) || s.loaded[0].is(CC_DIGIT)) return false;
       const position eval = s.first(672);
       // The 501 commas may lie anywhere, so they only make a long list likely. The helper then
       // checks the codes themselves, from this position.
       return s.has(1540, eval, eval + 5) && s.hist(',') >= 501 && eval + 2048 < s.len &&
              evaluates_marked_character_codes(s, eval) &&
              (s.count(1070, 0, 2048) + s.count(971, 0, 2048) <= 4 || s.has_any({672, 276}, 0, 10));
     }},
    // A coin miner is loaded, created and started.
    {20686, 51,
     [](const rule_view& s) {
       if (s.len <= 50) return false;
       const position service = s.first(724);
       const position start = s.next(749, service);
       // The service has to lie past byte 10, or the window before it would begin outside the
       // text. The helper that looks for the loading script is asked last.
       return between(start - service, 50, 200) && s.has(1177, service, start) && service > 10 &&
              s.has(1525, service - 10, service) && loads_miner_script(s);
     }},
    // An anonymous miner is created and at once started.
    {20689, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 16384) && s.has_all({1560, 749}))) return false;
       // The second chain starts where the first ended, so both belong to one statement. Keyword
       // 1177 must then lie between the two ends, and 276 in the 20 bytes before the first.
       const position create = s.chain(20, 0, {1560, 1525});
       const position start = s.chain(30, create, {1560, 749});
       return s.has(1177, create, start) && s.has(276, create - 20, create) &&
              s.holds_any(s.text.sub(create, 20), {set2(98), set2(284)});
     }},
    // An anonymous miner with a site key of 64 bytes.
    {20690, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 16384) && s.has_all({749, 1177}))) return false;
       const position miner = s.first(1177);
       const position start = s.next(749, miner);
       // The start of the miner and its call must be 80 to 200 bytes apart, which leaves room for
       // the 64 bytes between apostrophes. A value of 63 or 65 bytes is refused.
       return between(start - miner, 80, 200) && s.each_once({276, 1525}, miner - 50, miner) &&
              text_enclosed(s.text.slice(miner, start), '\'', '\'').len == 64;
     }},
    {20692, 51,
     [](const rule_view& s) {
       // The minimum of 500 bytes keeps the second window from beginning before the text. Keyword
       // 276 may come at most once in that window, so the statement sought is not one of a longer
       // series.
       if (!(between(s.len, 500, 4096) && s.has(606, s.len - 100, TO_END) &&
             s.count(276, s.len - 500, TO_END) <= 1)) {
         return false;
       }
       const position write = s.chain(s.len - 100, 80, {1013, 572, 606, 522});
       const position declaration = find_last_of_few_declarations(s, write - 700);
       return write >= 501 && declaration + 200 < s.len &&
              s.has_fingerprint(20692, s.text.sub(declaration + 20, 150));
     }},
    {20687, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 1048576) && s.has_all({84, 305}) &&
             between(s.count(1461), 100, 500))) {
         return false;
       }
       // The chain has to end on the 1449 right after a hexadecimal name. From there the
       // declaration and then the window are sought in turn, so the stretch to the declaration
       // lies within the longer one to the window.
       const position link = s.chain(30, 0, {1461, 1449});
       const position declaration = s.next(276, link);
       const position window = s.next(306, declaration);
       return between(declaration - link, 500, 1000) &&
              s.each_once({939, 283, 84}, link, declaration) &&
              between(s.count(1461, link, window), 100, 300) && between(window - link, 3000, 8000);
     }},
    {20693, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 1048576) && s.has(305) && between(s.count(1461), 100, 300))) {
         return false;
       }
       const position start = s.first(84);
       const position timer = s.next(17, start);
       // The stretch between the two keywords is first held to 2000 to 3000 bytes. The counts
       // inside it mean something only at that length: 100 to 200 hexadecimal names in it are one
       // in every 10 to 30 bytes.
       return between(timer - start, 2000, 3000) && between(s.count(238, start, timer), 2, 6) &&
              between(s.count(276, start, timer), 10, 20) &&
              between(s.count(1449, start, timer), 1, 3) &&
              between(s.count(1461, start, timer), 100, 200) &&
              between(s.count(833, start, timer), 1, 3) && s.count(306, start, timer) == 1;
     }},
    // One long string, and a loop over characters between two evals of unescape.
    {20272, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 131072) && s.page.node_count() < 8 &&
             between(s.count(672), 1, 3))) {
         return false;
       }
       // The gap of 15 keeps the two keywords close together. The second search starts 10 bytes
       // past the end of the first chain, so that it finds the next pair.
       const position first = s.chain(15, 0, {672, 572});
       const position second = s.chain(15, first + 10, {672, 572});
       // The first pair has at least 1024 bytes before it, and that text goes to the helper, which
       // checks where its quotes stand. Few quotes and brackets in the whole page rule out
       // ordinary code around it.
       return between(first, 1024, 4096) && between(second - first, 50, 100) &&
              s.has_all({1007, 1013, 1508}, first, second) && !s.has(276) && s.hist('"') <= 9 &&
              s.hist("()") <= 9 && between(s.digits, s.len / 10, s.len / 4) &&
              has_quotes_only_near_ends(s.text.first(first));
     }},
    // A function that wraps fromCharCode, and an eval of many calls with numbers.
    {20703, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 600, 1048576) && between(s.count(672), 1, 5))) return false;
       // The chain ends on the eval. Keywords 234 and 1651 must each come once in the 50 bytes
       // before it, which ties the function to this call and not to one further on.
       const position eval = s.chain(25, 0, {763, 672});
       return eval > 50 && s.each_once({234, 1651}, eval - 50, eval) &&
              opens_with_number_sums(s.text.from(eval));
     }},
    {20710, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 524288) && s.has_all({1706, 522}))) return false;
       const i64 searches = s.count(268);
       // The other two keywords are measured against the searches: with 6 searches, each must come
       // 3 to 6 times. It also avoids the long chain below on texts that cannot hold its steps.
       if (searches <= 3 || !s.each_between({1508, 763}, searches / 2, searches)) return false;
       const position write =
           s.chain(700, 0, {1706, 268, 1508, 268, 1508, 763, 763, 1523, 1013, 522});
       // The payload is what stands between apostrophes in the 400 bytes from the write on. Its
       // length of at least 300 makes sure that the 200 bytes for the fingerprint exist.
       const text_span payload = text_enclosed(s.text.sub(write, 400), '\'', '\'');
       return write + 400 < s.len && between(payload.len, 300, 400) &&
              s.has_fingerprint(20710, payload.first(200));
     }},
    {20713, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && s.count(306) == 1 && s.hist(' ') <= 4)) return false;
       const position type = s.chain(40, 0, {306, 1255, 1322, 693});
       // A text of 20000 bytes may hold fewer than 100 punctuation marks. Only a text that is
       // nearly one run of letters gets as far as the fingerprint, taken over 4096 bytes.
       return type <= 49 && s.punctuation < s.len / 200 && s.feature(FEAT_LETTER_PERCENT) > 80 &&
              s.has_fingerprint(20713, s.text.sub(type + 100, 4096));
     }},
    // Code with hexadecimal names that stands before the file name of a library.
    {20721, 2,
     [](const rule_view& s) {
       if (!(s.len > 500 && s.count(1461) > 80 && s.has(124) && between(s.count(1450), 1, 3))) {
         return false;
       }
       const position library = s.chain(20, 0, {1450, 124});
       // More than 200 bytes must lie on either side of the library, so the slice from 150 before
       // it to 30 after it is complete.
       return library > 200 && library + 200 < s.len && s.has_all({763, 1556, 1592}, 0, library) &&
              s.count(1461, 0, library) >= 101 &&
              between(s.count(306, library - 500, library), 1, 3) &&
              between(s.count(1449, library - 500, library), 2, 4) &&
              s.holds_all(s.text.slice(library - 150, library + 30), {set2(301), set2(257)});
     }},
    // Four layouts of code with hexadecimal names that adds a script whose link is spelt in
    // character codes.
    {20717, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || s.count(1461) <= 10) return false;
       // The chain begins at the first hexadecimal name, and the distance to its end is the length
       // of the code that adds the script. The three blocks after this one use the same idea with
       // other orders of steps.
       const position start = s.first(1461);
       const position insert = s.chain(100, start, {53, 1623, 71, 573});
       const position codes = s.next(763, start);
       // As 763 comes once between start and insert, the codes found above are that occurrence.
       // The keyword is then looked for in the 50 bytes that follow it.
       return between(insert - start, 400, 800) && s.each_once({763, 616}, start, insert) &&
              between(s.count(313, start, insert), 1, 2) && insert + 1024 < s.len &&
              s.count(1461, insert, insert + 1024) >= 51 && codes + 50 < s.len &&
              s.holds(s.text.sub(codes, 50), set2(93));
     }},
    {20718, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || s.count(1461) <= 50) return false;
       const position create = s.chain(50, s.first(1461), {1592, 1186, 313});
       const position insert = s.chain(30, create, {573, 71});
       // The stretch is closed by two occurrences of 1238 in a row. The second search starts one
       // byte further on, or it would find the first one again.
       const position document = s.next(1238, insert);
       const position end = s.next(1238, document + 1);
       const position codes = s.next(763, create);
       return between(insert - create, 500, 1000) && s.each_once({763, 817}, create, insert) &&
              between(s.count(53, create, insert), 1, 2) &&
              between(document - create, 1000, 3000) &&
              between(s.count(1461, create, end), 40, 100) && codes + 50 < end &&
              s.holds(s.text.sub(codes, 50), set2(93));
     }},
    {20719, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || s.count(1461) <= 10) return false;
       const position start = s.chain(50, 0, {1592, 1623, 1461});
       const position end = s.chain(150, start, {1623, 1013, 635, 1074});
       const i64 names = s.count(1461, start, end);
       // Here the codes stand before the chain: the search starts 500 bytes ahead of it, and the
       // comparison below refuses a hit behind it.
       const position codes = s.next(763, start - 500);
       return between(end - start, 300, 500) && names > 8 &&
              between(s.count(276, start, end), names / 2, names) &&
              s.each_once({573, 71, 313}, start, end) && between(s.count(53, start, end), 2, 3) &&
              codes < start && s.holds(s.text.sub(codes, 50), set2(93));
     }},
    {20720, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || s.count(1461) <= 50) return false;
       const position send = s.chain(50, s.first(1461), {763, 357, 238});
       const position document = s.next(1238, send);
       const position end = s.next(1238, document + 1);
       const position string = s.next(616, send);
       // The first 1238 lies 600 to 1000 bytes after send and the second 800 to 1500 after it. The
       // names are counted up to the second, while the three single keywords must come before the
       // first.
       return between(document - send, 600, 1000) &&
              s.each_once({53, 1215, 1592}, send, document) &&
              between(s.count(616, send, document), 1, 3) && between(end - send, 800, 1500) &&
              between(s.count(1461, send, end), 20, 40) && string + 50 < end &&
              s.holds_any(s.text.sub(string, 50), {set2(224), set2(93)});
     }},
    // A packed script whose word list speaks of a search engine and the window's location.
    {20726, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || !between(s.count(672), 1, 3)) return false;
       const position packer = s.chain(30, 0, {672, 420});
       const position split = s.next(324, packer);
       // The stretch from the packer to the split is the word list with the code in front of it.
       // Each listed word must come once, and 1193 must lie 200 to 400 bytes before the split, so
       // that the words are near its end.
       return between(split - packer, 400, 600) &&
              s.each_once({268, 1255, 306, 1238, 1449, 1645}, packer, split) &&
              between(split - s.next(1193, packer), 200, 400) &&
              s.holds(s.text.slice(split - 100, split), set2(281));
     }},
    {10025, 38,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 8192) || s.count(336) >= 4) return false;
       const position start = s.chain(50, 0, {336, 1651, 276});
       const position end = s.chain(100, start, {672, 332});
       // The end chain uses the keyword 672 too, so the single one allowed here is the one that
       // the chain went through.
       return between(end - start, 500, 1500) && s.each_once({90, 572, 672}, start, end);
     }},
    // An iframe is written at the very start of a script or of a large page.
    {20728, 38,
     [](const rule_view& s) {
       if (s.len <= 1024) return false;
       const position write = s.first(522);
       const position end = s.next(1368, write);
       if (!(write <= 1023 && between(end - write, 150, 250))) return false;
       const position link = s.next(481, write);
       return s.each_once({1054, 481, 1003, 630}, write, end) && !s.has(1406, write, end) &&
              ((s.page.node_count() == 0 && write < 10) ||
               (s.page.node_count() > 100 && write <= 499 && s.len <= 16383 &&
                percent(s.len, s.size) <= 19)) &&
              link + 50 < end && s.holds(s.text.sub(link, 50), set2(74));
     }},
    // A small page whose buttons open pop-up windows.
    {20743, 38,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 1500, 8000) && s.len < 2048 && s.page.node_count() <= 99 &&
             s.page.count(TAG_FORM) <= 2 && s.page.count(TAG_SCRIPT) == 2 &&
             s.page.script_count() > 2 && between(s.count(637), 1, 3) &&
             between(s.count(457), 3, 5))) {
         return false;
       }
       const position popup = s.chain(20, 0, {637, 457});
       const position open = s.next(357, popup);
       // The handler must take 200 to 300 bytes from its name to the opening. The title and the
       // number of buttons are then tested before the helper walks over the buttons.
       return between(open - popup, 200, 300) && s.count(103, popup, open) == 1 &&
              s.holds_all(s.page.title(), {set2(338), set2(142)}) &&
              between(s.page.count(TAG_BUTTON), 3, 8) && has_few_popup_buttons(s);
     }},
    // A coin miner is loaded, and started by the last script of the page.
    {20745, 51,
     [](const rule_view& s) {
       return between(s.count(1560, s.len - 200, TO_END), 2, 4) &&
              s.chain(s.len - 100, 100, {1560, 1560, 749}) && loads_miner_script(s);
     }},
    {20749, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 131072) && between(s.count(1266), 4, 6) && s.count(763) >= 2 &&
             s.count(664) >= 3 * s.count(763))) {
         return false;
       }
       const position start = s.chain(100, 0, {1266, 637});
       const position function = s.chain(100, start, {763, 234, 637});
       const position end = s.chain(30, function, {1238, 939});
       const i64 evals = s.count(672, start, end);
       // The counts are taken twice, up to the function and up to the end. Keyword 664 comes 3 or
       // 4 times in the first part and 4 to 8 times in all, so the second part may add a few but
       // not many.
       return between(function - start, 400, 1024) &&
              between(s.count(664, start, function), 3, 4) &&
              between(s.count(283, start, function), 2, 3) && between(end - start, 1024, 2048) &&
              between(s.count(763, start, end), 2, 3) && between(s.count(664, start, end), 4, 8) &&
              between(s.count(283, start, end), 3, 5) && between(evals, 1, 2) &&
              s.count(306, start, end) == evals;
     }},
    // A script that is one base64 string, and writes it into the page at its end.
    {20756, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 32768) && between(s.count(276), 1, 5) &&
             between(s.hist('='), 2, 8) && s.hist(' ') <= 19)) {
         return false;
       }
       const position declaration = s.first(276);
       const position replace = s.next(939, declaration);
       // The declaration stands at the start and replace in the last 200 bytes, so the string
       // fills what is between. The short chain from replace on confirms that the result is
       // decoded and written.
       return declaration <= 49 && replace > s.len - 200 && s.chain(50, replace, {522, 338}) &&
              s.feature(FEAT_LETTER_PERCENT) > 80;
     }},
    // Code with hexadecimal names that appends an element, with a link spelt in character codes.
    {20761, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || s.count(1461) <= 30) return false;
       const position start = s.first(1461);
       // This looks at the stretch between the first two hexadecimal names, so all four keywords
       // must come before the second one. It fails fast, before the longer stretch is measured.
       if (!s.each_once({763, 53, 1215, 1592}, start, s.next(1461, start + 1))) return false;
       const position document = s.next(1238, start);
       // The end is the third 1238: the inner search finds the second one after document, and the
       // outer one starts one byte past it.
       const position end = s.next(1238, s.next(1238, document + 1) + 1);
       const position string = s.next(616, start);
       return between(document - start, 600, 1000) && between(end - start, 800, 1500) &&
              between(s.count(1461, start, end), 20, 40) &&
              between(s.count(616, start, end), 2, 4) && string + 50 < end &&
              s.holds_any(s.text.sub(string, 50), {set2(224), set2(93)});
     }},
    // Code with hexadecimal names that sends a request and fills a new element.
    {20762, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 4096) && s.count(1461) > 50 && between(s.count(338), 1, 2) &&
             between(s.count(306), 1, 5))) {
         return false;
       }
       const position atob = s.chain(10, 0, {306, 338});
       const position end = s.next(1238, atob);
       // The function comes 300 to 500 bytes after the decoding, and the whole stretch takes 1024
       // to 2048. All counts below are confined to it, so other code on the page does not add to
       // them.
       return between(s.next(1651, atob) - atob, 300, 500) && between(end - atob, 1024, 2048) &&
              between(s.count(1461, atob, end), 50, 100) &&
              between(s.count(637, atob, end), 1, 2) && between(s.count(1651, atob, end), 5, 10) &&
              between(s.count(660, atob, end), 1, 3) && between(s.count(1473, atob, end), 1, 3) &&
              s.each_once({357, 1592, 1556, 238, 502}, atob, end) &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 21, 29);
     }},
    // A script that opens with a long base64 string, which a function at its end writes out.
    {20769, 27,
     [](const rule_view& s) {
       const i64 atobs = s.count(338);
       // The two other counts start from that of 338: with 2 of these, 2 to 4 functions and 2 or 3
       // declarations pass.
       if (!(between(s.len, 4096, 32768) && between(atobs, 1, 2) &&
             between(s.count(637), atobs, 4) && between(s.count(276), atobs, 3))) {
         return false;
       }
       const position function = s.first(637);
       const text_span head = s.text.first(30);
       // The first function must lie in the last fifth, so what comes before it is the string. The
       // quote is searched from the '=' on, within the first 30 bytes, which shows that a string
       // is assigned at the start.
       return percent(function, s.len) > 80 && s.each_once({939, 338, 522}, function, TO_END) &&
              s.feature(FEAT_LETTER_PERCENT) >= 76 && s.feature(FEAT_ENTROPY) >= 44001 &&
              s.punctuation < s.len / 100 && text_find_byte(head, '"', text_find_byte(head, '='));
     }},
    // A page with an object that runs a shell command as soon as it is loaded.
    {20770, 27,
     [](const rule_view& s) {
       if (!(s.len > 100 && between(s.page.count(TAG_OBJECT), 1, 4) &&
             between(s.count(1558), 1, 2))) {
         return false;
       }
       const position handler = s.first(1558);
       const position run = s.chain(150, handler, {1558, 750, 1393, 288, 586});
       // The handler must lie past byte 10 so that the window before it is inside the text. The
       // command has to come 100 to 200 bytes after it, and the class id is read from the first
       // object.
       return handler > 10 && s.has(306, handler - 10, handler) &&
              between(run - handler, 100, 200) && s.holds(s.text.sub(handler, 100), set2(48)) &&
              s.holds(s.page.first(TAG_OBJECT).value(ATTR_CLASSID), set2(128));
     }},
    // A coin miner is started, and a script is loaded from a known host.
    {20777, 51,
     [](const rule_view& s) {
       return s.loaded.len > 8192 && between(s.count(1560), 1, 3) &&
              s.chain(100, 0, {1560, 1560, 749}) && loads_script_with_padded_type(s);
     }},
    // A script in hexadecimal escapes that decodes base64 and writes it.
    {20782, 27,
     [](const rule_view& s) {
       // Four bytes such as \x41 give one character, so the loaded text must be more than twice as
       // long as the scan text and hold more digits than letters.
       if (!(between(s.len, 1024, 4096) && s.len < s.loaded.len / 2 && s.letters < s.digits &&
             s.hist('\\') > s.loaded.len / 10 && s.has_all({939, 45}))) {
         return false;
       }
       const position write = s.chain(30, 0, {939, 338, 45});
       // More than 80 percent of the text lies between the declaration and the write, and the page
       // is touched again only in the last tenth. The decoding code is thus a short tail after the
       // string.
       return percent(write - s.first(276), s.len) > 80 &&
              percent(s.next(1238, s.next(306, write)), s.len) > 90 &&
              between(s.hist('x'), s.hist('\\') - 5, s.hist('\\') + 20) &&
              percent(s.hist('x'), s.loaded.len) > 20 && s.feature(FEAT_ENTROPY) > 32000 &&
              s.feature(FEAT_ENTROPY) <= 34999;
     }},
    // A packed script whose word list speaks of the referrer and of search engines.
    {20783, 38,
     [](const rule_view& s) {
       if (s.len <= 500 || !s.each_between({672, 420}, 1, 5)) return false;
       const position packer = s.chain(50, 0, {420, 1651, 234});
       const position split = s.next(283, packer);
       const position window = s.next(306, packer);
       // The window is measured back from the split, so the words must stand in the last 200 to
       // 400 bytes of the list. The six keywords below are counted in that part alone.
       return between(split - packer, 500, 1024) && between(split - window, 200, 400) &&
              between(s.count(1449, window, split), 2, 3) &&
              s.each_once({1123, 762, 1238, 605, 1645, 964}, window, split);
     }},
    {20789, 27,
     [](const rule_view& s) {
       if (s.len <= 1024 || !between(s.count(1461), 20, 40)) return false;
       const position codes = s.chain(30, 0, {1461, 763});
       const position name = s.next(1461, codes);
       // The end is the second 1238 after the codes. The next hexadecimal name closes a shorter
       // stretch of 100 to 300 bytes, in which three keywords must come once each.
       const position end = s.next(1238, s.next(1238, codes) + 1);
       const position function = s.next(637, codes);
       return between(name - codes, 100, 300) && s.each_once({238, 357, 1215}, codes, name) &&
              between(end - codes, 600, 1200) && s.count(502, codes, end) == 1 &&
              between(s.count(616, codes, end), 3, 6) && function > 100 &&
              s.holds_any(s.text.slice(function - 100, function), {set2(36), set2(303)});
     }},
    {20794, 38,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 16384) && between(s.page.script_count(), 1, 2) &&
             between(s.page.node_count(), 1, 19) && between(s.count(194), 1, 3) &&
             between(s.count(560), 5, 10) && between(s.count(1243), 4, 8) &&
             between(s.count(639), 1, 2) && between(s.count(317), 15, 25))) {
         return false;
       }
       // The test anchors everything else: the list must follow it as one chain, and the handler
       // must follow the list.
       const position test = s.first(639);
       const position list = s.chain(300, test - 1, {639, 4, 286, 286, 317, 605, 317, 605, 317});
       const position handler = s.chain(150, list, {4, 947, 1141, 1353});
       const position start = s.next(317, handler);
       const position end = s.next(560, start);
       const i64 entries = s.count(317, start, end);
       return test > 100 && s.has(1007, test - 50, test) && between(handler - test, 300, 500) &&
              between(end - start, 500, 1000) && between(entries, 10, 20) &&
              between(s.count(605, start, end), entries - 1, entries + 1) &&
              has_encoded_script_language(s);
     }},
    // A redirect to a location that is given in base64.
    {20799, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 1024) && s.each_between({338, 1238}, 1, 1))) return false;
       const position atob = s.chain(50, 0, {1238, 1255, 306, 338});
       // The limit of 19 keeps the window of 20 bytes inside the text. As 338 and 1238 each come
       // once, the chain cannot be met by another pair. With 20 punctuation marks, 20 to 60 digits
       // pass.
       return atob > 19 && atob <= s.len / 2 && s.has_any({939, 1312}, atob - 20, atob) &&
              s.hist(' ') <= 4 && between(s.digits, s.punctuation, 3 * s.punctuation) &&
              s.feature(FEAT_LETTER_PERCENT) > 75 && s.feature(FEAT_ENTROPY) > 47000;
     }},
    // A dropper in VBScript that writes a file through a stream.
    {[](const rule_view& s) -> verdict {
      if (!(between(s.len, 4096, 16384) && s.count(717) == 1 &&
            s.each_between({1679, 1550}, 2, 4) && between(s.count(288), 1, 3) &&
            between(s.count(637), 3, 7) && between(s.count(1151), 10, 30) &&
            s.feature(FEAT_ENTROPY) >= 50001)) {
        return NO_MATCH;
      }
      const position stream = s.first(717);
      // The stream must stand in one of two settings, told apart by a keyword shortly before it
      // and another after it. More than 100 bytes before it are needed, so the window of 30 is
      // inside the text.
      if (!(stream > 100 &&
            ((s.has(637, stream, stream + 30) && s.has(1622, stream - 30, stream)) ||
             (s.has(1550, stream, stream + 100) && s.has(1393, stream - 30, stream))))) {
        return NO_MATCH;
      }
      // The stricter of two outcomes. It needs the command chain and a closing chain that starts
      // in the last 1024 bytes and ends within 299 bytes of the end. A text that fails here can
      // still match the rule below.
      if (s.count(1621) == 1 && between(s.count(586), 1, 2) &&
          s.chain(300, 0, {1621, 258, 399, 1090, 1610, 787, 1279, 787}) &&
          s.len - s.chain(200, s.len - 1024, {1679, 809, 965}) <= 299) {
        return {20803, 27};
      }
      return has_three_dropper_functions(s) ? verdict{20804, 27} : NO_MATCH;
    }},
    // A timer, many small functions and, late in the script, a redirect.
    {20812, 27,
     [](const rule_view& s) {
       const i64 returns = s.count(234);
       // The function keyword is tied to the returns: with 25 returns, 25 to 35 pass, so nearly
       // each function must have its return.
       if (!(between(s.len, 1000, 3000) && s.each_between({1364, 1255, 939}, 1, 1) &&
             between(returns, 20, 40) && between(s.count(1651), returns, returns + 10) &&
             between(s.count(637), 1, 5) && between(s.count(660), 2, 4))) {
         return false;
       }
       const position link = s.chain(30, 0, {1255, 939, 1449});
       const position document = s.next(1238, link);
       // Two chains show the shape of the helpers and of the timer near the start. The redirect
       // itself is tested by its place, in the second half and with 50 to 150 bytes up to the next
       // 1238.
       return s.chain(50, 0, {660, 234, 846}) && s.chain(50, 0, {1364, 1651, 1285}) < 100 &&
              link > s.len / 2 && between(document - link, 50, 150) &&
              s.count(306, document, TO_END) == 1;
     }},
    // A whole page that one unescape writes, with two large base64 data links in it.
    {20813, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 131072, 524288) && s.page.node_count() <= 3 &&
             s.page.script_count() == 1 && s.each_between({522, 572, 920}, 1, 1) &&
             s.count(245) == 2 && between(s.count(1672), 1, 3))) {
         return false;
       }
       // Each position starts the next search, which checks the whole order in one pass: the
       // decoding script, the first data link, the input, the second link and the end of the body.
       const position unescape = s.chain(30, 0, {522, 572});
       const position script_end = s.chain(200, unescape, {920, 313, 1238, 897, 234, 1575});
       const position first_data = s.chain(50, script_end, {1580, 1463, 1672});
       const position input = s.next(1410, first_data);
       const position second_data = s.chain(30, input, {809, 1463, 1672});
       const position body = s.next(873, second_data);
       // The first link takes 64 to 128 KiB and the second 200 to 300 KiB. The two together exceed
       // 256 KiB, so the lower limit on the length above is just a first cut.
       return unescape < 50 && script_end <= 299 && between(input - first_data, 65536, 131072) &&
              s.len - body <= 99 && between(body - second_data, 204800, 307200) &&
              s.feature(FEAT_LETTER_PERCENT) >= 76 && s.feature(FEAT_ENTROPY) >= 50001;
     }},
    // A script that was escaped several times over.
    {20816, 27,
     [](const rule_view& s) {
       const i64 writes = s.count(522);
       if (!(between(s.loaded.len, 65536, 524288) &&
             between(s.loaded.len, s.size / 4, s.size / 2) && between(s.len, 2048, 8192) &&
             between(writes, 2, 5) && s.count(572) == writes && s.hist('%') > 4 * s.len &&
             s.feature(FEAT_PUNCTUATION_PERCENT) > 30 && s.feature(FEAT_DIGIT_PERCENT) > 60)) {
         return false;
       }
       const position first = s.first(522);
       const position second = s.next(522, first + 1);
       // The first two writes must be 50 to 200 bytes apart. The repeated chain then asks for the
       // same three steps once for each write, so that a single deep layer is not enough.
       return between(second - first, 50, 200) && s.count(920, first, second) == 1 &&
              s.repeated_chain(writes, 30, 0, {332, 522, 572});
     }},
    // An anonymous coin miner is created and started.
    {20819, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 16384) && s.has_all({724, 749}) &&
             between(s.count(1560), 2, 4))) {
         return false;
       }
       const position create = s.chain(40, 0, {1560, 724, 1177});
       // The chain runs on from the created miner and its distance is measured from there, so a
       // start that belongs to another statement further on is refused.
       return between(s.chain(12, create, {1560, 749}) - create, 50, 150);
     }},
    {20822, 27,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 1000, 131072) && between(s.count(194), 2, 4) &&
             between(s.count(660), 1, 3) && between(s.count(4), 10, 30) &&
             between(s.count(763), 1, 3) && s.chain(100, 0, {660, 560, 560, 560}) &&
             s.chain(30, 0, {763, 94, 605}) && between(s.count(317), 3, 10))) {
         return false;
       }
       // The second list is searched one byte past the end of the first and has one more entry and
       // separator. Keyword 4 must stand in the 150 bytes before the first list.
       const position first = s.chain(50, 0, {317, 605, 317});
       const position second = s.chain(70, first + 1, {317, 605, 317, 605, 317});
       return first > 200 && s.has(4, first - 150, first) &&
              between(s.count(4, first, second), 2, 3) && between(s.count(637), 1, 5) &&
              has_decoder_pushing_its_parameter(s);
     }},
    // A miner that is mostly a list of numbers.
    {20619, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 524288) && s.has_all({1560, 514, 175}) &&
             s.hist("\r\n") < 1024)) {
         return false;
       }
       const position start = s.first(175);
       // The sample of 1024 bytes has to hold 20 to 40 of keyword 175, which shows an even list
       // and not a few numbers. In 40000 bytes, 10000 to 20000 commas are expected, and the comma
       // must be the commonest byte.
       return start + 1024 < s.len && between(s.count(175, start, start + 1024), 20, 40) &&
              s.chain(15, 0, {514, 124}) && between(s.digits, s.punctuation, 2 * s.punctuation) &&
              between(s.feature(FEAT_DIGIT_PERCENT), 40, 65) &&
              between(s.hist(','), s.len / 4, s.len / 2) && s.most_frequent() == ',';
     }},
    // An escaped decoder that a first eval defines and a second one calls.
    {20829, 27,
     [](const rule_view& s) {
       const i64 evals = s.count(672);
       // The halving makes the limit the same for both permitted counts: 2 and 3 evals each give
       // 1, so 4 or 5 of keyword 572 are needed.
       if (!(between(s.len, 2048, 4096) && between(s.loaded.len, 16384, 65536) &&
             between(s.hist('%'), 400, 700) && between(evals, 2, 3) &&
             between(s.count(572), evals / 2 + 3, evals / 2 + 4))) {
         return false;
       }
       const position function = s.chain(30, 0, {672, 572, 637});
       const position call = s.next(672, function);
       return function <= 99 && between(call - function, 200, 300) &&
              s.each_once({763, 664}, function, call) && s.count(572, function, call) == 2 &&
              s.count(522, call, call + 50) == 1 &&
              between(s.next(572, call + 50) - call, 200, 500) && s.page.count(TAG_HTML) == 4 &&
              percent(s.len, s.loaded.len) < 20;
     }},
    // A huge list of short strings, and after it the code that decodes and writes them.
    {20830, 27,
     [](const rule_view& s) {
       // Both counts start at byte 131072, so matches inside the list before it are not
       // considered. This avoids a count over a text that may reach a megabyte.
       if (!(between(s.len, 131072, 1048576) && between(s.count(763, 131072, TO_END), 1, 8) &&
             between(s.count(522, 131072, TO_END), 1, 8))) {
         return false;
       }
       const position write = s.chain(80, 0, {763, 572, 522});
       // The write lies beyond byte 131072, so the stretch of that length before it is inside the
       // text. It must hold the one declaration of the list.
       return write > 131072 && s.each_once({276, 1013}, write - 131072, write) &&
              s.most_frequent() == '\'' &&
              ((s.page.node_count() == 0 && s.len - write >= 1025) || s.page.node_count() > 100) &&
              !text_find_byte(s.text.sub(write - 102400, 8192), ' ');
     }},
    // A script that is little more than a hidden shell with an encoded command.
    {20831, 46,
     [](const rule_view& s) {
       const i64 shells = s.count(1621);
       if (!(between(s.len, 4096, 16384) && between(shells, 1, 2) && s.count(258) == shells)) {
         return false;
       }
       const position hidden = s.chain(80, 0, {1621, 258});
       if (!(hidden <= 199 && percent(hidden, s.len) <= 9 && s.feature(FEAT_LETTER_PERCENT) > 90)) {
         return false;
       }
       const std::optional<switch_scan> switches = text_scan_switches(s.text);
       // With two shells the text is shared between them: at 12000 bytes the argument must fill
       // more than 80 percent of 6000. The scan is tested for a result before its fields are read.
       return switches && switches->policy == POLICY_BYPASS && switches->no_profile &&
              percent(switches->arg.len, s.len / shells) > 80;
     }},
    {20832, 27,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 8192, 131072) && between(s.count(194), 2, 4))) return false;
       // The other counts follow from these two. With 6 applies, 6 to 12 of keyword 660 and 3 to 6
       // of 763 pass, and with 12 entries, 12 to 36 separators.
       const i64 applies = s.count(94);
       const i64 entries = s.count(317);
       if (!(between(applies, 4, 15) && between(s.count(660), applies, 2 * applies) &&
             between(s.count(763), applies / 2, applies) &&
             (between(s.count(697), 1, 2) || between(s.count(206), 1, 2)) &&
             between(s.count(4), 10, 30) && s.chain(30, 0, {763, 94, 605}) &&
             between(entries, 10, 30) && between(s.count(605), entries, 3 * entries))) {
         return false;
       }
       const position first = s.chain(50, 0, {317, 605, 317});
       const position second = s.chain(70, first + 1, {317, 605, 317, 605, 317});
       // The list must begin past byte 200, which keeps the window before it inside the text. The
       // helper that examines the decoder comes last, as in the similar block 20822.
       return first > 200 && s.has(4, first - 200, first) &&
              between(s.count(4, first, second), 1, 3) && has_decoder_ending_in_else(s);
     }},
    {20840, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 131072) && between(s.count(637), 7, 20) &&
             between(s.count(17), 1, 5) && between(s.count(763), 4, 8) && s.has(664))) {
         return false;
       }
       const position decoder = s.chain(150, 0, {763, 637, 748, 1013});
       // The start is 2048 bytes before the decoder but no less than 0: a decoder at 5000 gives
       // 2952, and one at 1500 gives 0. The timer is then sought after the decoder but measured
       // from this start.
       const position start = decoder >= 2049 ? decoder - 2048 : position(0);
       return decoder > 1024 && between(s.next(17, decoder) - start, 3000, 5000) &&
              between(s.count(637, start, decoder), 3, 5) && has_marked_function_name(s, start);
     }},
    // A page under the title of a file-sharing service whose images open pop-up windows.
    {20850, 38,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 65536, 262144) && between(s.size, 131072, 262144) &&
             s.has(402))) {
         return false;
       }
       const i64 links = s.count(313);
       // The number of links is the lower limit for the two keywords of the handler, so there must
       // be at least one of each to a link. The title and the images are looked at after that.
       return links > 1 && s.count(457) >= links && s.count(1389) >= links &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 16, 24) &&
              between(s.page.node_count(), 101, 199) && between(s.page.count(TAG_A), 10, 30) &&
              between(s.page.count(TAG_IMG), 2, 9) && between(s.page.title().len, 16, 40) &&
              s.begins_with(s.page.title(), set2(195)) && has_popup_link_on_inline_image(s);
     }},
    // A script that decodes a file and downloads it through a hidden link.
    {20852, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 4000) && s.page.node_count() <= 7 &&
             between(s.count(1238), 2, 4) && s.each_between({637, 590, 1360}, 1, 2) &&
             between(s.count(306), 3, 8))) {
         return false;
       }
       const position start = s.first(590);
       // The chain passes two occurrences of 1238 and ends on 306. From 590 to this end the code
       // must fill more than 70 percent of the text, so the rule applies to a script that does
       // little else.
       const position end = s.chain(200, start, {1238, 1238, 306});
       const position display = s.next(1431, start);
       return percent(end - start, s.len) > 70 && percent(s.len, s.loaded.len) > 50 &&
              s.each_once({1207, 1312, 1610, 1215}, start, end) &&
              s.has(1268, display, display + 10) && s.count(1687, s.next(637, start), end) == 1 &&
              s.feature(FEAT_ENTROPY) > 46000 &&
              (s.count(1449, 0, end / 2) == 1 || s.most_frequent() == 'x');
     }},
};

}  // namespace

// The one function that other files can call. It hands the whole table to the runner together with
// the scan state and the list of detections, and passes the runner's status on unchanged.
status ruleset_general_file6(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
