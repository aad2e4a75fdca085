// The second rule file for VBScript, pages and XML parts. Besides VBScript it knows batch files,
// PowerShell command lines and shell scripts.

#include <algorithm>

#include "rules/keyword_walks.h"
#include "rules/runner.h"
#include "rules/vbscript/vbs_file2_walks.h"
#include "rules/vbscript/vbs_files.h"
#include "text/scanners.h"
#include "text/switches.h"

namespace {

// Looks for the space byte alone, so tabs and line breaks pass and a slice that crosses several
// lines can still be accepted. The rules use it on a slice behind a known position, to tell one
// long unbroken run from ordinary code.
bool has_no_space(text_span text) { return !text_find_byte(text, ' '); }

// Whether the text holds all the keywords, and each is longer than four bytes.
bool holds_all_long(const rule_view& s, text_span text, std::initializer_list<keyword> wanted) {
  // The first keyword that fails ends the search, and an empty list passes, because all_of holds
  // for no elements. The lambda borrows s and text, which is fine as it does not outlive this
  // call.
  return std::ranges::all_of(wanted,
                             [&](keyword one) { return s.holds_longer_than(text, one, 4); });
}

// An entry takes one of two forms: a pair of numbers with a test that answers yes or no, or a
// single function that returns the verdict itself. The second form lets one test choose between
// two results. The lambdas capture nothing, so what a rule knows comes from the view it is handed
// and from the fixed numbers in its body.
constexpr rule_block BLOCKS[] = {
    // A downloader that saves what it fetches in the temporary folder and runs it.
    {20497, 27,
     [](const rule_view& s) {
       // The size and the counts come first, and && stops at the first that fails, so the ordered
       // searches below run just for texts that pass them. A digit share under 5 percent means
       // fewer than about 400 digits in a text of 8,000 bytes.
       if (!(between(s.len, 7000, 12000) && percent(s.digits, s.len) < 5 && s.count(1425) == 1 &&
             s.count(502) == 1 && between(s.count(283), 1, 3) && between(s.count(1550), 3, 7) &&
             between(s.count(637), 11, 19) && s.count(1180) == 1)) {
         return false;
       }
       // chain looks for the keywords in the listed order under a distance limit, here 200, and
       // yields the place of the last one. next searches on from there, so request is a 502 behind
       // that trio, and program is the first 171 from request on.
       const position request = s.next(502, s.chain(200, 0, {1425, 1014, 1324}));
       const position program = s.next(171, request);
       // With request at 3,000, program has to lie from 3,100 to 3,300. The five keywords of
       // has_all must stand between the two, while the search for 1449 runs 20 bytes further. The
       // last test puts the first 1284 in the second half, so a text with one in its first half
       // fails.
       return between(program - request, 100, 300) &&
              s.has_all({288, 357, 45, 1469, 750}, request, program) &&
              s.has(1449, request, program + 20) && s.chain(50, 0, {1550, 1348, 1515}) &&
              s.chain(30, 0, {1258, 1622}) && s.chain(100, 0, {586, 1622}) &&
              s.first(1284) > s.len / 2;
     }},
    {20501, 27,
     [](const rule_view& s) {
       // These are the same limits as in 20497, so a text can pass the guards of both rules and
       // the tests below decide. The numbers are written out twice: a change to one guard does not
       // reach the other.
       if (!(between(s.len, 7000, 12000) && percent(s.digits, s.len) < 5 && s.count(1425) == 1 &&
             s.count(1180) == 1 && s.count(502) == 1 && between(s.count(283), 1, 3) &&
             between(s.count(1550), 3, 7) && between(s.count(637), 11, 19))) {
         return false;
       }
       // The count of 357 serves as a yardstick for 1550. With opens at 2, keyword 1550 may occur
       // 2 to 6 times, and the guard above already asks for at least 3, which leaves 3 to 6.
       const i64 opens = s.count(357);
       const position request = s.next(502, s.chain(200, 0, {1425, 1014, 1324}));
       const position function = s.next(1651, request);
       // Unlike 20497, the rule measures from request to a 1651 instead of a 171. The closing pair
       // are alternatives: a single 186 is enough, and so are one to three of 1469.
       return between(opens, 1, 4) && between(s.count(1550), opens, 3 * opens) &&
              between(function - request, 100, 300) && s.has_all({750, 288}, request, function) &&
              s.chain(50, 0, {1550, 1348, 1515}) && s.chain(30, 0, {1258, 1622}) &&
              s.chain(100, 0, {586, 1622}) && s.first(1284) > s.len / 2 &&
              (s.count(186) == 1 || between(s.count(1469), 1, 3));
     }},
    // A downloader with many variables and a few loops over arrays.
    {20513, 27,
     [](const rule_view& s) {
       // The limit for 1151 grows with the text: 7,000 bytes allow 11 to 69 of them. The number of
       // 637 is tied to that of 1622, so five of the latter allow five to nine of the former.
       // has(1622) keeps that range from starting at zero. The loops are counted last, after all
       // the plain counts have passed.
       return between(s.len, 7000, 20000) && percent(s.digits, s.len) < 5 && s.count(186) == 1 &&
              s.count(586) == 1 && s.count(502) == 1 && between(s.count(283), 1, 3) &&
              s.each_between({1258, 1229}, 1, 5) && s.each_between({1550, 288}, 1, 2) &&
              s.count(1151) > 10 && s.count(1151) < s.len / 100 && s.has(1622) &&
              between(s.count(637), s.count(1622), s.count(1622) + 4) &&
              between(s.count(704), 1, 4) && between(count_loops_to_upper_bound(s), 1, 3);
     }},
    // A program in hex digits, and the means to write it out and run it.
    {60267, 31,
     [](const rule_view& s) {
       // The lower limit of 1 refuses an empty text. has_all is given no range here, so the
       // keywords may stand anywhere and in any order; the 1651 count is what has an upper limit.
       return between(s.len, 1, 1048575) &&
              s.has_all({1190, 739, 726, 1012, 45, 507, 939, 1469, 1180, 1679, 764}) &&
              between(s.count(1651), 1, 5);
     }},
    {60268, 31,
     [](const rule_view& s) {
       // Only opening brackets are counted, so the rule does not depend on whether they are
       // closed. The ranges in each_between hold for one keyword at a time: four of 276 and four
       // of 384 pass together.
       return between(s.len, 32768, 131072) && between(s.hist('['), 1, 4) &&
              between(s.hist('{'), 6, 14) && s.has(1674) &&
              s.each_between({1254, 939, 926, 1069}, 1, 3) && s.each_between({276, 384}, 1, 5);
     }},
    {60269, 31,
     [](const rule_view& s) {
       // The limit of 5 applies to each of the seven listed keywords and not to their sum. The
       // three in has_all must be present but have no upper limit.
       return between(s.len, 4096, 16384) && s.has_all({1151, 530, 586}) &&
              between(s.count(1180), 1, 3) &&
              s.each_between({1469, 939, 283, 726, 502, 926, 1012}, 1, 5);
     }},
    {60271, 31,
     [](const rule_view& s) {
       // The comparisons put four bytes in a strict order of frequency: '&' before '(' before ','
       // before '='. Counts of 400, 300, 200 and 100 pass, while a tie between two neighbours
       // fails.
       return between(s.len, 32768, 65536) && s.hist('*') > 0 && s.hist('/') > 0 &&
              s.hist(':') > 0 && s.hist('\\') > 0 && s.hist('(') < s.hist('&') &&
              s.hist(',') < s.hist('(') && s.hist('=') < s.hist(',') &&
              between(s.hist('.'), 6, 14) &&
              s.has_all({113, 591, 443, 1151, 530, 425, 1088, 1378}) &&
              s.each_between({384, 1651}, 2, 6);
     }},
    {60276, 31,
     [](const rule_view& s) {
       // The last condition wants a text that is nearly all punctuation or nearly all digits. Half
       // of each fails, since one share alone has to exceed 90 percent. Both shares are taken of
       // original_len and not of s.len, which the size test uses.
       return between(s.len, 32768, 262144) && s.count(425) == 1 && s.count(1135) == 1 &&
              s.count(283) == 1 && s.count(1007) == 1 && s.each_between({1651, 1151}, 1, 5) &&
              between(s.count(384), 1, 8) && between(s.count(443), 15, 25) &&
              (percent(stats_hist_punct_count(s.state.histogram), s.original_len) > 90 ||
               percent(s.digits, s.original_len) > 90);
     }},
    {60277, 31,
     [](const rule_view& s) {
       // Three grades of strictness apply: the first eight keywords need to be present, the next
       // six may occur at most three times, and the last two at most five times.
       return between(s.len, 4096, 16384) &&
              s.has_all({1151, 1012, 1340, 1075, 1135, 1469, 750, 704}) &&
              s.each_between({586, 1258, 283, 1550, 939, 502}, 1, 3) &&
              s.each_between({726, 926}, 1, 5);
     }},
    // A large script that names a file to drop and the data to write into it.
    {20521, 27,
     [](const rule_view& s) {
       // The size test has to come first, because the search below starts 1,024 bytes before the
       // end and would otherwise begin at a negative offset in a short text.
       if (!between(s.len, 65536, 2097152)) return false;
       // The position is tested before use, since data serves below as the start and the end of a
       // range.
       const position data = s.chain(30, 0, {1579, 1271});
       if (!data) return false;
       // files is looked for in the last 1,024 bytes, and run behind it, so these two describe the
       // tail of the script while data may lie anywhere.
       const position files = s.next(1425, s.len - 1024);
       const position run = s.next(586, files);
       // Either half is enough. A 1226 within 20 bytes of data settles the matter without the
       // tail; otherwise the three keywords must each occur once between files and run.
       return s.has(1226, data, data + 20) || s.each_once({1550, 288, 591}, files, run);
     }},
    // A long run of letters that is split, joined and evaluated.
    {20526, 27,
     [](const rule_view& s) {
       // Carriage returns and line feeds are counted together, so a line that ends in both uses up
       // two of the fewer than 50. In 40,000 bytes fewer than 400 spaces are allowed. The pair 283
       // and 846 has to come behind the first third, which leaves room for the long run of letters
       // before it.
       if (!(between(s.len, 32768, 65536) && percent(s.letters, s.len) >= 86 &&
             s.hist(' ') < s.len / 100 && s.hist("\r\n") < 50 &&
             percent(s.punctuation, s.len) <= 12 && s.count(276) <= 19 &&
             between(s.count(672), 1, 4) && between(s.count(283), 1, 2) &&
             s.chain(30, 0, {283, 846}) > s.len / 3 && between(s.count(1525), 2, 6))) {
         return false;
       }
       // Keyword 1525 is listed twice, so the chain needs two of them close together, and
       // condition is the first 384 from the second one on.
       const position condition = s.next(384, s.chain(100, 0, {1525, 1525}));
       // The search for '=' is confined to the first 4,096 bytes, so an assignment further down is
       // not taken for the opening one.
       const position assignment = text_find_byte(s.text.first(4096), '=');
       // With 48,000 bytes, the first 384 at or behind offset 6,000 must lie more than 16,000
       // bytes past the '='. That gap is where the long string fits.
       return s.word(672, condition) > s.len / 3 && s.next(384, s.len / 8) - assignment > s.len / 3;
     }},
    {20547, 27,
     [](const rule_view& s) {
       // Much of this repeats 20513 for smaller texts, without the count of loops. At 2,000 bytes
       // keyword 1151 may occur 11 to 19 times, at 5,000 bytes 11 to 49 times. As there, has(1622)
       // keeps the range for 637 from starting at zero.
       return between(s.len, 2000, 5000) && percent(s.digits, s.len) < 8 && s.count(186) == 1 &&
              s.count(1135) <= 3 && s.each_between({283, 1136}, 1, 3) &&
              between(s.count(1258), 1, 2) && between(s.count(1229), 1, 3) &&
              s.each_between({1550, 926}, 1, 2) && s.count(1151) > 10 &&
              s.count(1151) < s.len / 100 && s.has(1622) &&
              between(s.count(637), s.count(1622), s.count(1622) + 4) &&
              between(s.count(704), 1, 4);
     }},
    // PowerShell with an encoded command that fills the text.
    {[](const rule_view& s) -> verdict {
      // This entry returns its verdict itself, because the same evidence leads to one of two ids,
      // depending on how the text ends.
      if (!between(s.len, 1000, 5000)) return NO_MATCH;
      const position shell = s.first(1621);
      // The test of shell + 1024 against the length stands before the search for spaces, so the
      // slice up to shell + 600 lies within the text. With shell at 40, the bytes from 140 to 640
      // must hold no space. The limit of 50 covers spaces and both line break bytes taken
      // together.
      if (!(shell < 100 && percent(s.letters, s.len) > 80 && s.hist(" \r\n") < 50 &&
            s.holds_all(s.text.slice(shell + 10, shell + 50),
                        {set2(294, 8), set2(260, 8), set2(167, 8)}) &&
            shell + 1024 < s.len && has_no_space(s.text.slice(shell + 100, shell + 600)))) {
        return NO_MATCH;
      }
      // The three keywords are tried by preference and not by distance: a 749 behind shell is
      // taken even when a 586 stands nearer. The later ones matter just when the earlier ones are
      // absent.
      const position launch =
          s.next(749, shell).or_else(s.next(1278, shell)).or_else(s.next(586, shell));
      // In 4,000 bytes launch has to lie past 3,800, and with shell at 40 the stretch between them
      // is then at least 94 percent of the text. This result is tried first, so a text that would
      // also suit 20549 is reported as 20548.
      if (launch > s.len - 200 && percent(launch - shell, s.len) > 90) return {20548, 46};
      // The subtraction gives the length of the slice tested next, which runs from shell + 100 to
      // ten bytes before the end. Those last ten bytes are left out, so a space near the end does
      // not spoil the match.
      if (s.len - (shell + 110) > 300 && has_no_space(s.text.slice(shell + 100, s.len - 10))) {
        return {20549, 46};
      }
      return NO_MATCH;
    }},
    // Reversed strings around a hidden PowerShell that lifts the execution policy.
    {[](const rule_view& s) -> verdict {
      if (!between(s.len, 1024, 20000)) return NO_MATCH;
      // The distance from shell to run is the stretch that holds the command line. It is used for
      // the size tests here and bounds the slice for the switches below.
      const position shell = s.first(1621);
      const position run = s.next(586, shell);
      const position length = run - shell;
      const i64 reversals = s.count(1136);
      // The counts of brackets and ampersands scale with the number of reversals: 20 reversals
      // allow 20 to 100 of '(' and 20 to 160 of '&'. The length has to pass an eighth of the text,
      // so more than 1,000 bytes of 8,000. Letters may drop to just over 50 percent if punctuation
      // brings the sum above 70.
      if (!(length > 200 && percent(length, s.len) > 10 && length > s.len / 8 &&
            between(reversals, 11, 59) && between(s.hist('('), reversals, 5 * reversals) &&
            between(s.hist('&'), reversals, 8 * reversals) &&
            percent(s.hist(')'), s.hist('&')) > 60 && s.has(1373, run, TO_END) &&
            (percent(s.letters, s.len) > 70 ||
             (percent(s.letters, s.len) > 50 && percent(s.punctuation + s.letters, s.len) > 70)) &&
            s.len > shell + 100)) {
        return NO_MATCH;
      }
      // The slice stops at run, so switches behind it are not counted. The result may be empty and
      // is tested before its fields are read.
      const auto switches = text_scan_switches(s.text.slice(shell, run));
      if (!(switches && switches->count > 2 && switches->arg.len > 80 && switches->no_profile &&
            switches->hidden_window)) {
        return NO_MATCH;
      }
      // The policy alone tells the two ids apart. A command line with any other policy gives no
      // match, even though all the earlier tests passed.
      if (switches->policy == POLICY_BYPASS) return {20555, 46};
      if (switches->policy == POLICY_UNRESTRICTED) return {20556, 46};
      return NO_MATCH;
    }},
    // A script that runs a hidden PowerShell with an encoded command.
    {20557, 46,
     [](const rule_view& s) {
       if (!between(s.len, 500, 2048)) return false;
       const position shell = s.first(1621);
       const position run = s.next(586, shell);
       // The pair with 288 is preferred, and the one with 717 is tried when the first is absent.
       // Whichever is found has to end before shell. Keyword 1373 is looked for from run to the
       // end of the text.
       if (!(s.has(1373, run, TO_END) &&
             s.chain(50, 0, {1393, 288}).or_else(s.chain(50, 0, {1393, 717})) < shell &&
             s.len > shell + 100)) {
         return false;
       }
       // An argument of more than 300 bytes is a large part of a text that has at most 2,048. A
       // command line with two switches or with six fails, as 3 to 5 are expected.
       const auto switches = text_scan_switches(s.text.slice(shell, run));
       return switches && between(switches->count, 3, 5) && switches->hidden_window &&
              switches->arg.len > 300;
     }},
    {20569, 27,
     [](const rule_view& s) {
       // Keywords 171 and 1393 occur exactly once, so the two chains below cannot settle on
       // different copies of them.
       if (!(between(s.len, 100, 200) && s.count(171) == 1 && s.count(1393) == 1 &&
             s.count(530) <= 3)) {
         return false;
       }
       // Both chains start at the beginning of the text, so nothing in them fixes their order. The
       // comparison of shell with program below does that.
       const position shell = s.chain(50, 0, {530, 1393, 288});
       const position program = s.chain(30, 0, {586, 171});
       // The stretch from shell to program has to be 80 to 120 bytes in a text of at most 200, so
       // these two positions span much of it. Keyword 912 within the ten bytes before program
       // rules the match out.
       return shell <= 49 && shell < program && !s.has(912, program - 10, program) &&
              s.each_once({251, 164, 787}, shell, program) && between(program - shell, 80, 120);
     }},
    // One command that starts the script host on a .js file.
    {20586, 27,
     [](const rule_view& s) {
       // The least length of 20 keeps the start of the last search, five bytes before the end,
       // inside the text. The chain has to be complete within the first 20 bytes, so little can
       // stand in front of the command.
       return between(s.len, 20, 80) && between(s.hist('"'), 2, 4) && s.count(926) == 1 &&
              s.first(749) <= 4 && s.chain(20, 0, {749, 926, 1085}) < 20 &&
              s.has(1657, s.len - 5, TO_END);
     }},
    // An internet shortcut to a script behind a file: link.
    {20588, 27,
     [](const rule_view& s) {
       // With a single 70 in the text, the chain below can begin at one place alone.
       if (!(between(s.len, 100, 300) && between(s.hist('['), 2, 4) && s.count(70) == 1)) {
         return false;
       }
       // link is the place of the last keyword in the chain. The line break is searched from
       // there, which gives the end of the line that holds the link, and the three possible
       // endings are looked for in its last ten bytes.
       const position link = s.chain(40, 0, {70, 413, 486});
       const position line_end = text_find_class(s.text, CC_LINEBREAK, link);
       // A link at 50 or later lies behind the 50 bytes that are searched for set2(315, 8), so the
       // heading and the link are tested in separate places. The upper limit keeps the link in the
       // first half.
       return link >= 50 && link <= s.len / 2 && s.holds(s.text.first(50), set2(315, 8)) &&
              s.has_any({1657, 1633, 41}, line_end - 10, line_end);
     }},
    // A PowerShell download that is spelled with carets.
    {20589, 46,
     [](const rule_view& s) {
       // The caret has to be the most frequent byte of all, letters included. In 300 bytes more
       // than 100 must be punctuation. spells_out runs last, after the counts have shown that the
       // text has enough carets to be worth the walk.
       return between(s.len, 200, 512) && s.has_all({1498, 1698}, 0, 50) &&
              s.punctuation > s.len / 3 && between(s.hist('^'), 100, 200) &&
              s.most_frequent() == '^' &&
              spells_out(s, {set1(1621, 32), set2(343, 32), set2(350, 32), set2(230, 32)});
     }},
    // PowerShell with one quoted word that is nearly all of the text.
    {20592, 46,
     [](const rule_view& s) {
       // Integer division makes the limit for spaces 20 at 4,096 bytes, so 19 pass. The count of
       // 1621 looks at the first 500 bytes alone, and copies further down do not matter.
       if (!(between(s.len, 4096, 10000) && s.hist('=') < 5 && s.hist(' ') < s.len / 200 &&
             between(s.count(1621, 0, 500), 1, 3))) {
         return false;
       }
       // Three steps measure the quoted word: the chain finds where it is announced, the first
       // apostrophe from there opens it, and the run of CC_NAME bytes behind that gives its end.
       // The skip starts at quote + 1 because the apostrophe itself would stop it at once.
       const position type = s.chain(40, 0, {1621, 5, 616});
       const position quote = text_find_byte(s.text, '\'', type);
       const position end = text_skip_class(s.text, CC_NAME, quote + 1);
       // In 5,000 bytes a word from 100 to 4,900 is 4,800 bytes long, which is 96 percent and just
       // enough. Any byte outside CC_NAME ends the word early and makes the share too small.
       return type < s.len / 10 && s.feature(FEAT_PUNCTUATION_PERCENT) <= 2 &&
              s.feature(FEAT_LETTER_PERCENT) >= 91 && end > s.len / 2 &&
              percent(end - quote, s.len) >= 96;
     }},
    // Commands that write a downloader into a .vbs file, line by line.
    {20601, 27,
     [](const rule_view& s) {
       // has_all sets the lower limit for 965 and the count the upper one, so one to nine of them
       // pass.
       if (!(between(s.len, 1024, 4096) && s.has_all({41, 965}) && s.count(965) <= 9)) return false;
       const position command = s.first(965);
       // The search starts one byte behind the first 965. From command itself the chain could
       // begin with that same keyword, and launch would then not be a later command.
       const position launch = s.chain(10, command + 1, {965, 171});
       // The .vbs names are counted between the first command and the launch, so a name behind the
       // launch does not count as a line that is written.
       const i64 scripts = s.count(41, command, launch);
       const position body = s.chain(30, command, {1550, 704});
       const position saved = s.chain(50, body, {1469, 171});
       // A single '>' adds one to the byte count and the appending '>>' adds two, hence the range
       // from half to all of them: 20 such bytes allow 10 to 20 scripts. body, saved and the last
       // chain must come before launch, because they belong to the text that is written and not to
       // the command that starts it.
       return launch > s.len / 2 && scripts >= 1 &&
              between(scripts, s.hist('>') / 2, s.hist('>')) &&
              between(s.count(502, command, launch), 1, 2) && body < launch && saved < launch &&
              s.chain(50, saved, {1012, 586, 171}) < launch;
     }},
    // A batch file that pieces its command together from substrings of variables.
    {20607, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && between(s.count(1698), 2, 4))) return false;
       // The second search starts at echo + 1 to step over the first hit. Without it both names
       // would stand for the same place and their distance would be zero.
       const position echo = s.first(1698);
       const position second = s.next(1698, echo + 1);
       const i64 tildes = s.hist('~');
       // A substring in a batch file is written %name:~start,length%, with one colon, one tilde,
       // one comma and two percent signs. The counts follow from that: 210 tildes allow 206 to 214
       // colons and as many commas, and 420 to 630 percent signs. In 6,000 bytes more than 200
       // tildes are needed.
       return echo <= 99 && percent(second, s.len) >= 76 && second - echo > s.len / 2 &&
              between(s.count(530, 0, 500), 8, 30) && s.has(1498, echo, echo + 50) &&
              s.count(1498) == 1 && s.hist('|') == 1 && tildes > s.len / 30 &&
              between(s.hist(':'), tildes - 4, tildes + 4) &&
              between(s.hist(','), tildes - 4, tildes + 4) &&
              between(s.hist('%'), 2 * tildes, 3 * tildes) &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 26, 44) &&
              s.feature(FEAT_LETTER_PERCENT) <= 60;
     }},
    {20611, 27,
     [](const rule_view& s) {
       // The first 288 is tested here and fetched again below, so a text in which it comes later
       // than offset 99 leaves early.
       if (!(between(s.len, 2048, 4096) && s.first(288) < 100)) return false;
       const position shell = s.first(288);
       const position run = s.next(586, shell);
       const i64 variables = s.count(1151, shell, run);
       // With 12 variables, 12 to 16 equals signs and 24 to 28 double quotes pass, about one
       // assignment and one pair of quotes for each variable. No 1151 may stand between run / 2
       // and run, so the variables come first, and the link with its program fills the second
       // part.
       return between(s.count(171, shell, run), 1, 4) && between(variables, 10, 20) &&
              between(s.hist('='), variables, variables + 4) &&
              between(s.hist('"'), 2 * variables, 2 * variables + 4) &&
              s.count(1151, run / 2, run) == 0 && s.count(34, shell, run) == 1 &&
              between(s.chain(50, 0, {1449, 171}), run / 2, run);
     }},
    // A PowerShell function that downloads a program and starts it.
    {20618, 27,
     [](const rule_view& s) {
       if (!between(s.len, 100, 500)) return false;
       // handler is the first 1141 from shell on. It closes the range in which the program names,
       // the function and the 616 are counted.
       const position shell = s.first(1621);
       const position handler = s.next(1141, shell);
       // The last chain has to end exactly at handler. This ties the two searches together: the
       // 1141 that follows the link and the program name must be the first one behind shell, and
       // not a later one.
       return shell < 20 && between(s.count(171, shell, handler), 2, 4) &&
              s.count(1651, shell, handler) == 1 && s.count(616, shell, handler) == 1 &&
              s.chain(100, 0, {1090, 428, 34, 171, 749}) &&
              s.chain(50, 0, {1449, 171, 1141}) == handler;
     }},
    // An iframe with one link, at the end of a short text.
    {20621, 38,
     [](const rule_view& s) {
       if (!between(s.len, 200, 1024)) return false;
       // The least length of 200 keeps this start from being negative. The second search begins at
       // opening + 1, so that it finds the next 776 and not the same one again.
       const position opening = s.next(776, s.len - 200);
       const position closing = s.next(776, opening + 1);
       // The distance of 50 to 80 bytes is short enough for a single link, and the count confirms
       // that there is exactly one. The three keywords must then all be found between the two
       // tags, each in a form longer than four bytes.
       return between(closing - opening, 50, 80) && s.count(1449, opening, closing) == 1 &&
              holds_all_long(s, s.text.slice(opening, closing),
                             {set2(177, 32), set2(240, 32), set1(389, 32)});
     }},
    // The command line of a coin miner.
    {20624, 51,
     [](const rule_view& s) {
       if (!between(s.len, 50, 500)) return false;
       const position algorithm = s.first(857);
       // The 968 has to follow the algorithm at a distance of 10 to 50 bytes. One that comes first
       // gives a negative difference and fails.
       if (!between(s.first(968) - algorithm, 10, 50)) return false;
       // The three leads are tried in this order, and the first that stands before the algorithm
       // decides the result. If its distance does not fit, the rule fails and the remaining leads
       // are not tried.
       for (const keyword_id id : {1615, 34, 1646}) {
         const position lead = s.first(id);
         if (lead < algorithm) {
           // Only 1646 needs a 171 between itself and the algorithm; the other two are enough
           // alone. In a text of 200 bytes the lead has to stand 20 to 100 bytes before the
           // algorithm.
           return (id != 1646 || s.has(171, lead, algorithm)) &&
                  between(algorithm - lead, s.len / 10, s.len / 2);
         }
       }
       return false;
     }},
    // A large script that runs a coin miner.
    {20625, 51,
     [](const rule_view& s) {
       if (!between(s.len, 131072, 524288)) return false;
       const position algorithm = s.first(857);
       const position pool = s.next(968, algorithm);
       // Two limits protect the windows used here: algorithm > 100 for the 100 bytes in front of
       // it, and the length test for the 200 bytes from pool on. sub takes a start and a length,
       // where slice takes a start and an end.
       return between(pool - algorithm, 10, 50) && algorithm > 100 &&
              s.has(839, algorithm - 100, algorithm) && s.len > pool + 200 &&
              s.holds(s.text.sub(pool, 200), set2(373, 32));
     }},
    {20642, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 4096)) return false;
       // The first 1259 serves as an anchor: it has to come early, and what surrounds it is tested
       // in a window around it.
       const position kill = s.first(1259);
       const i64 keys = s.count(1156);
       // Since kill is at least 30, the window of 30 bytes on either side starts within the text.
       // Six keys need exactly six of 994 and allow 6 to 12 of 1517.
       return kill >= 30 && kill <= s.len / 5 && s.has(204, kill - 30, kill + 30) &&
              s.count(749, 0, kill) == 1 && between(keys, 1, 19) && s.count(994) == keys &&
              between(s.count(1517), keys, 2 * keys);
     }},
    {20644, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 32768) && s.count(1048) <= 2)) return false;
       // The counts form a ladder in which each range depends on an earlier number. Four uses
       // allow 16 to 20 unescapes; 18 of those allow 36 to 72 of 1151 and 9 to 18 of 616. A change
       // to one ratio shifts the later ranges as well.
       const i64 uses = s.count(828);
       const i64 unescapes = s.count(572);
       return between(uses, 3, 8) && between(unescapes, 4 * uses, 5 * uses) &&
              between(s.count(1151), 2 * unescapes, 4 * unescapes) &&
              between(s.count(616), unescapes / 2, unescapes) && s.chain(80, 0, {616, 1254}) &&
              has_marked_call_after_unescape(s);
     }},
    {20644, 27,
     [](const rule_view& s) {
       // A second form of 20644: it reports the same id on different evidence, so a detection
       // under this id can come from either entry.
       if (!(between(s.len, 500, 102400) && between(s.count(1514), 3, 4) &&
             between(s.count(339), 2, 3))) {
         return false;
       }
       // opening is the 339 that belongs to the first tag, and closing the next 1514 behind it.
       // The code between the two is what the tests below examine.
       const position opening = s.chain(40, 0, {1514, 339});
       const position closing = s.next(1514, opening);
       // After closing there must be more than 200 bytes, and the pair 413 and 283 has to end
       // within 200 bytes of it. This checks what follows the first block before its content is
       // looked at.
       if (!(s.len - closing > 200 && s.chain(15, closing, {413, 283}) - closing < 200)) {
         return false;
       }
       // One of these three keywords inside the block is enough, and the rule then matches without
       // the tests below.
       if (s.has_any({1621, 1132, 577}, opening, closing)) return true;
       const position command = s.chain(15, opening, {965, 171});
       // The presence of command chooses the test. If it is found, it must lie inside the block.
       // If it is absent, the rule accepts a block that ends at 4,096 or later in a text with more
       // than 80 percent letters.
       return command ? command < closing : closing >= 4096 && percent(s.letters, s.len) > 80;
     }},
    // A settings shortcut whose last link leads to a document or a program.
    {20646, 27,
     [](const rule_view& s) {
       // The length is tested before the first byte is read, so indexing the text is valid here.
       if (!(between(s.len, 800, 2048) && s.text[0] == '<' &&
             s.begins_with(s.text.first(16), set2(5)) && between(s.count(256), 6, 10))) {
         return false;
       }
       // The search starts 200 bytes before the end, so that earlier links of the shortcut are
       // passed over and the last part is examined.
       const position link = s.chain(200, s.len - 200, {256, 1449});
       // Going back four bytes lets the span include a quote that opens just before the link. The
       // quoted text may be missing, and it has to be longer than eight bytes before its last five
       // are compared with the two endings.
       const auto quoted = text_find_quoted(s.text.from(link - 4));
       return link > s.len / 2 && quoted && quoted->len > 8 &&
              s.holds_any(quoted->last(5), {set1(1437, 6), set1(171, 6)});
     }},
    // A long batch file that starts the script host at its end.
    {20650, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 131072) && s.has(41) && s.each_between({1051, 530}, 2, 6) &&
             between(s.count(749), 2, 4))) {
         return false;
       }
       // launch is searched from the first echo on, and the two keywords have to stand close
       // together, so a lone 749 earlier in the file does not count as the start of the script
       // host.
       const position echo = s.first(1698);
       const position launch = s.chain(15, echo, {749, 926});
       // In 20,000 bytes launch has to lie more than about 18,000 bytes behind echo. set2(184) is
       // looked for from launch to the end, so the same words in the long body before it have no
       // effect.
       return echo < 10 && percent(launch - echo, s.len) > 90 &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 26, 39) &&
              s.holds(s.text.from(launch), set2(184));
     }},
    // A short shell script that evaluates what openssl deciphers.
    {20651, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 500) && s.has(1244, 0, 15))) return false;
       const position eval = s.first(672);
       const position encoding = s.chain(30, eval, {672, 1024, 988, 1672});
       // The end of the command is the first 1688 from encoding on, or a closing bracket when
       // there is none. The bracket is a fallback and is not used when both are present.
       const position end = s.next(1688, encoding).or_else(text_find_byte(s.text, ')', encoding));
       // end > encoding makes sure that the slice is not empty. The 60 to 120 bytes are measured
       // from eval, which takes in the whole command and not just its tail.
       return end > encoding && between(end - eval, 60, 120) &&
              s.holds_all(s.text.slice(encoding, end), {set2(311), set2(348)});
     }},
    // A batch file that builds two variables from substrings and pipes them on at its end.
    {20655, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 4096)) return false;
       const position opening = s.first(1051);
       // The start at opening + 4 moves past the first command of the file before the echo is
       // looked for.
       const position echo = s.next(1698, opening + 4);
       // The substring notation puts a colon and a comma into each piece. In 3,000 bytes 150 to
       // 300 of both are expected, while the percent signs have a fixed range. The walk over the
       // set variables comes last and is given echo as its limit.
       return percent(echo - opening, s.len) > 90 && s.count(1698) == 2 && s.count(530) == 3 &&
              s.hist('|') == 1 && s.hist(' ') <= 19 && between(s.hist('%'), 350, 400) &&
              between(s.hist(':'), s.len / 20, s.len / 10) &&
              between(s.hist(','), s.len / 20, s.len / 10) &&
              between(s.feature(FEAT_PUNCTUATION_PERCENT), 25, 40) && set_variables_recur(s, echo);
     }},
    // A loop that fetches commands and executes them.
    {20658, 27,
     [](const rule_view& s) {
       if (!between(s.len, 900, 2048)) return false;
       // The number of sleeps sets the scale for the rest. Two sleeps need two of 1393, and allow
       // two to eight of 1151 and three to six of 1075.
       const i64 sleeps = s.count(1069);
       const i64 functions = s.count(1622);
       // The lower limit of one sleep keeps the ranges from shrinking to zero. The number of 1284
       // must equal the number of functions, and the same count is handed to the walk, together
       // with the place of the first 637.
       return between(sleeps, 1, 3) && s.count(1393) == sleeps &&
              between(s.count(1151), sleeps, 4 * sleeps) &&
              between(s.count(1075), sleeps + 1, 2 * (sleeps + 1)) && s.first(637) < 150 &&
              s.count(425) == 1 && s.count(1284) == functions && between(functions, 3, 8) &&
              three_functions_fetch_and_wait(s, functions, s.first(637));
     }},
    // A shell script that fetches one program after another with wget.
    {20660, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 800, 5000) && s.begins_with(s.text.first(16), 1244))) return false;
       // modes stands for the number of programs that are fetched. Ten of them allow 10 to 20 line
       // feeds, 1,000 to 2,500 bytes and 10 to 30 of 481, so the length of a typical line is part
       // of the test.
       const i64 modes = s.count(1020);
       // The least count of 7 comes before the ranges built on it. The walk over the lines
       // confirms what the totals merely suggest, since the counts alone do not show that the
       // keywords share a line.
       return between(modes, 7, 29) && between(s.hist('\n'), modes, 2 * modes) &&
              between(s.len, 100 * modes, 250 * modes) && s.count(127) >= modes &&
              s.count(839) >= modes && between(s.count(481), modes, 3 * modes) &&
              lines_wget_and_run(s);
     }},
    // A script that executes something and keeps its data in comment lines.
    {20661, 27,
     [](const rule_view& s) {
       // s.len and s.size are both tested because the rule depends on their ratio: the text that
       // is left for the keywords can be much shorter than the whole.
       if (!(s.len > 1000 && between(s.size, 65536, 131072) && s.has(425) &&
             between(s.count(1151), 2, 4))) {
         return false;
       }
       const position execute = s.first(425);
       // The length of the text chooses one of two shapes. Below 4,096 bytes it has to be under a
       // tenth of the size, with the execute behind offset 200, which also keeps execute - 200
       // from going negative. Otherwise more than 32,768 bytes are required, so lengths from 4,096
       // to 32,768 match neither shape.
       const bool decodes = s.len < 4096
                                ? s.len < s.size / 10 && execute > 200 &&
                                      s.has_all({1425, 824}, 0, execute) &&
                                      s.chain(200, execute - 200, {926, 926, 591, 286})
                                : s.len > 32768 && s.len > s.size / 4 && s.has(425, 0, 1024) &&
                                      between(s.count(591), s.len / 60, s.len / 30);
       // The comments are read from s.raw and not from s.text, on which the keyword tests above
       // work.
       return decodes && opens_with_comma_comments(s.raw);
     }},
    {20662, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 3000, 5000) && between(s.count(1393), 3, 6) &&
             between(s.count(1622), 2, 5) && between(s.count(425), 4, 8) &&
             between(s.count(1151), 20, 40) && between(s.count(277), 2, 8) &&
             percent(s.letters, s.len) >= 61)) {
         return false;
       }
       // Each of these chains starts where the one before it ended, so shell, folder and send have
       // to come in that order. The last chain starts at send and has to end behind the first
       // third of the text.
       const position shell = s.chain(80, 0, {288, 1229, 1622});
       const position folder = s.chain(100, shell, {1425, 764, 1622});
       const position send = s.chain(100, folder, {1550, 704, 1258});
       return shell < 500 && s.chain(100, send, {283, 502, 717, 1136}) > s.len / 3 &&
              between(s.feature(FEAT_ENTROPY), 46000, 49000);
     }},
    {20678, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 131072, 262144) && s.each_between({425, 616}, 1, 2) && s.has(939))) {
         return false;
       }
       // With 120 variables 116 to 124 of 277 pass. When ends is 1, the range for 637 starts at
       // zero, which is why has(637) is asked for as well.
       const i64 variables = s.count(1151);
       const i64 ends = s.count(1622);
       // The pair 425 and 1151 has to end within the last 1,024 bytes, so the code that executes
       // the data stands at the close. The low limits for spaces and line breaks leave the bulk as
       // long unbroken lines.
       return between(variables, 101, 199) && between(s.count(277), variables - 4, variables + 4) &&
              ends >= 1 && s.has(637) && between(s.count(637), ends - 1, ends + 1) &&
              s.chain(150, 0, {616, 591, 113, 591, 113}) && s.hist(' ') < s.len / 300 &&
              s.hist("\r\n") < s.len / 100 && s.letters > s.len / 2 &&
              s.len - s.chain(30, 0, {425, 1151}) < 1024;
     }},
    // A known WebAssembly coin miner.
    {20682, 51,
     [](const rule_view& s) {
       // A WebAssembly module starts with a zero byte, which slice(1, 4) leaves out, so three
       // bytes are compared. The test for 8,192 raw bytes comes before the fingerprint, which is
       // therefore taken over the full stretch. The id of the rule is repeated in that call.
       return between(s.size, 50000, 80000) &&
              (s.has(857, 0, 1024) || s.has(857, s.len - 1024, TO_END)) && s.has(1169) &&
              s.raw.len >= 8192 && s.begins_with(s.raw.slice(1, 4), set2(279)) &&
              s.has_fingerprint(20682, s.raw.first(8192));
     }},
    // A script that hands an encoded command to PowerShell and bypasses the execution policy.
    {20685, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && s.each_between({1393, 1004, 572}, 1, 3) &&
             between(s.count(1419), 2, 5) && s.has(1621))) {
         return false;
       }
       // The chain repeats two of the counted keywords and adds 1621, so it is not enough that
       // they occur; they have to stand close together and in this order.
       const position shell = s.chain(100, 0, {1393, 1004, 1621});
       // The first condition is met when shell lies in the second half of the text. Both tests run
       // before the switches are scanned from shell to the end.
       if (!(s.len - shell < s.len / 2 && has_marked_launch(s))) return false;
       const auto switches = text_scan_switches(s.text.from(shell));
       return switches && switches->policy == POLICY_BYPASS && switches->count >= 2 &&
              switches->arg.len > 200;
     }},
    {20706, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 32768, 65536) && between(s.count(1100), 1, 2))) return false;
       // Most of the later numbers hang on three counts: one or two writes, which several keywords
       // must equal exactly, the number of characters and the number of functions.
       const i64 writes = s.count(1550);
       const i64 characters = s.count(1348);
       const i64 functions = s.count(637);
       // Since there are at least 70 characters, characters - 30 stays above zero; 100 of them
       // allow 70 to 100 ampersands. Eight functions need eight of 1622 and allow 8 to 10 of 1284
       // and 4 to 8 of 1169.
       return between(writes, 1, 2) && s.count(1229) == writes && s.count(283) == writes &&
              (s.count(586) == writes || s.count(425) == writes) && between(s.count(1393), 3, 5) &&
              between(characters, 70, 200) && between(s.hist('&'), characters - 30, characters) &&
              between(functions, 4, 20) && s.count(1622) == functions &&
              between(s.count(1284), functions, functions + 2) &&
              between(s.count(1169), functions / 2, functions) && between(s.count(939), 1, 4) &&
              s.feature(FEAT_LETTER_PERCENT) >= 86;
     }},
    {20722, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 80, 150) && s.count(926) == 2 && s.count(1393) == 1 &&
             s.count(1284) == 1)) {
         return false;
       }
       // The chain uses one of the two 926, and run lies behind it. The search that starts at run
       // can therefore find just the second one, which makes host the start of the command that is
       // run.
       const position run = s.chain(100, 0, {1393, 926, 1012, 586});
       const position host = s.next(926, run);
       // The slice between run and host is 20 to 40 bytes long, and both keywords have to fit into
       // it.
       return between(host - run, 20, 40) &&
              s.holds_all(s.text.slice(run, host), {set2(329), set2(100)});
     }},
    // A known batch file that kills programs and adds itself to the Run key.
    {20723, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 20480) && between(s.count(1259), 10, 20) &&
             s.count(1148) >= 51 && s.count(171) > s.len / 200 &&
             s.chain(100, 0, {104, 839, 749, 1449}))) {
         return false;
       }
       // This resembles the chain in the guard but starts with 1156, so key marks the entry that
       // adds the program to the Run key. The deletion is then searched from there on.
       const position key = s.chain(100, 0, {1156, 104, 839, 749});
       const position deletion = s.chain(100, key, {1116, 1308});
       // The first test leaves 1,024 bytes behind deletion for the fingerprint. The search for the
       // last 1116 starts 50 bytes before the end, so the file has to close with a deletion too.
       // The comparison of known bytes comes last, after the general signs have passed.
       return deletion + 1024 < s.len && s.count(1116) + s.count(1259) < s.count(171) &&
              s.holds(s.text.from(s.next(1116, s.len - 50)), set2(100)) &&
              s.has_fingerprint(20723, s.text.sub(deletion, 1024));
     }},
    {20730, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 10240, 20480) && s.count(1284) == 1 && s.count(586) == 1 &&
             between(s.count(717), 2, 4) && between(s.count(926), 5, 15) &&
             between(s.count(277), 10, 20) && between(s.count(1622), 15, 25) &&
             between(s.count(1373), 3, 6))) {
         return false;
       }
       // save, sleep and the last chain are linked: each search begins at the result of the one
       // before it, which fixes the order of the three steps in the script.
       const position save = s.chain(200, 0, {717, 1229, 1258, 1229, 186});
       const position sleep = s.chain(150, save, {1679, 130, 824, 926, 1069});
       // In 12,000 bytes the final chain has to end behind offset 6,000.
       return s.chain(150, sleep, {1679, 1135, 657}) > s.len / 2 && s.letters > s.len / 2;
     }},
    {20732, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 3000, 5000) && s.has_all({1259, 586, 1378, 787}) &&
             between(s.count(1069), 2, 3) && between(s.count(926), 6, 12) &&
             between(s.count(1393), 2, 4) && s.count(288) == s.count(1393))) {
         return false;
       }
       // Like save and sleep in the rule above, kill and command are linked, and the closing pair
       // 586 and 926 is searched from command on.
       const position kill = s.chain(100, 0, {965, 1259, 586});
       const position command = s.chain(150, kill, {965, 1646, 171, 251, 787, 1308});
       // At most 49 bytes may follow the closing pair. The limit for spaces is an absolute number,
       // so it is stricter for a text of 5,000 bytes than for one of 3,000.
       return s.len - s.chain(50, command, {586, 926}) <= 49 && s.hist(' ') <= 199 &&
              s.feature(FEAT_LETTER_PERCENT) > 80 && s.feature(FEAT_DIGIT_PERCENT) <= 4;
     }},
    {20740, 27,
     [](const rule_view& s) {
       // The counts of 200 and 1284 have to equal that of 1622, so four of one need four of the
       // others. The last condition concerns how much of the loaded text is left: 3,300 of 4,000
       // bytes are about 82 percent and pass, 3,600 are 90 percent and fail.
       return between(s.len, 2000, 4000) && s.each_between({1151, 1075}, 6, 12) &&
              s.count(1425) == 1 && s.count(1308) == 1 && s.count(686) == 1 &&
              between(s.count(1622), 3, 5) && s.count(200) == s.count(1622) &&
              s.count(1284) == s.count(1622) && s.chain(100, 0, {1284, 1393, 1425}) &&
              s.chain(100, 0, {502, 1622}) && s.chain(100, 0, {1449, 200}) &&
              (s.loaded.len <= 2999 || percent(s.len, s.loaded.len) <= 84);
     }},
    {20742, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 5000, 10000) && s.each_between({1350, 926}, 1, 2))) return false;
       const position files = s.chain(60, 0, {926, 1425});
       const position execute = s.chain(80, files, {1350, 425});
       // kept is the share of the loaded text that is left in s.text, in percent. A low value
       // means that most of the file was not part of the text the keywords are counted in.
       const position kept = percent(s.len, s.loaded.len);
       // The larger the loaded text, the smaller the share that may be left. For a text of 9,000
       // bytes, 200,000 loaded bytes give about 4 percent against a limit of 10, and 50,000 give
       // 18 against a limit of 30. Neighbouring ranges share their border, so at 102,400 bytes
       // either limit may be met.
       return files < 100 && percent(execute - files, s.len) > 80 && kept <= 49 &&
              s.each_between({1515, 277, 200}, 1, 2) && between(s.count(939), 2, 6) &&
              between(s.count(1348), 3, 10) && s.most_frequent() == ' ' &&
              between(s.feature(FEAT_LETTER_PERCENT), 41, 59) && s.feature(FEAT_ENTROPY) > 44000 &&
              s.feature(FEAT_ENTROPY) < 50000 &&
              ((between(s.loaded.len, 102400, 524288) && kept < 10) ||
               (between(s.loaded.len, 65536, 102400) && kept < 20) ||
               (between(s.loaded.len, 32768, 65536) && kept < 30) ||
               (between(s.loaded.len, 10240, 32768) && kept < 50));
     }},
    // A shell script that fetches one program after another with curl.
    {20744, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 3000) && s.begins_with(s.text.first(16), 1244))) return false;
       // As in the wget rule, one count stands for the number of programs. Twelve of them need
       // twelve of 1507, and allow 12 to 16 of 869 and 12 to 22 line feeds. The walk over the
       // lines then checks that the parts belong together.
       const i64 modes = s.count(1020);
       return between(modes, 10, 20) && s.count(1507) == modes &&
              between(s.count(869), modes, modes + 4) && between(s.hist('\n'), modes, modes + 10) &&
              s.count(839) >= modes && lines_curl_and_run(s);
     }},
    // A shell loop that fetches files and makes them executable.
    {20746, 27,
     [](const rule_view& s) {
       // The dots have two ranges, one that grows with the text and one that is fixed. In 400
       // bytes the first allows 10 to 26, and the second adds 4 to 8. Keywords 1007, 127 and 141
       // occur once, so the chain can use them in one place alone.
       if (!(between(s.len, 100, 500) && s.begins_with(s.text.first(16), 337) &&
             (between(s.hist('.'), s.len / 40, s.len / 15) || between(s.hist('.'), 4, 8)) &&
             between(s.count(1492), 3, 4) && between(s.count(1449), 1, 2) && s.count(141) == 1 &&
             s.count(1007) == 1 && s.count(127) == 1 &&
             s.chain(200, 0, {1007, 127, 1449, 1492, 141, 1492}))) {
         return false;
       }
       const position loop = s.first(1007);
       // set2(117) has to appear twice: right behind the loop keyword, four bytes from its start,
       // and somewhere before it. The loop thus names something that the script has mentioned
       // already. The text before the loop is searched up to loop and no further, so the copy
       // behind it cannot count for both.
       return s.begins_with(s.text.from(loop + 4), set2(117)) &&
              s.holds(s.text.first(loop), set2(117)) && every_target_has_prefix(s);
     }},
    // A batch file that echoes a downloader line by line and starts it.
    {20747, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && s.hist(' ') < 300 &&
             between(s.count(1698), 100, 200))) {
         return false;
       }
       // The positions from object to write describe the downloader that is echoed, and launch is
       // the command that starts it.
       const position echo = s.first(1698);
       const position launch = s.next(749, echo);
       const position object = s.first(909);
       const position name = s.chain(150, object, {1425, 1014, 1324, 1657});
       const position write = s.chain(150, name, {1443, 717, 1229, 1550, 1657});
       // The distance from echo to launch must be over 95 percent of the text. object lies at most
       // 1,023 bytes before launch, so the readable part of the downloader sits at the end, and
       // its last chain has to finish before launch.
       return echo < 10 && percent(launch - echo, s.len) > 95 && launch - object <= 1023 &&
              s.chain(100, write, {1497, 186, 750, 1657}) < launch;
     }},
    // One huge string, and a replace and an execute at the end.
    {20754, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 2097152) && between(s.hist('='), 10, 40) &&
             between(s.hist('"'), 10, 40) && between(s.count(1622), 3, 5) && s.count(425) == 1 &&
             between(s.count(1393), 1, 2) && s.feature(FEAT_LETTER_PERCENT) >= 81 &&
             s.feature(FEAT_ENTROPY) > 47000)) {
         return false;
       }
       // This is the first 939 in the text, so the demand that it lies at 91 percent or later also
       // excludes any earlier one.
       const position replace = s.first(939);
       // Two chains start with 1393, which occurs at most twice. The walk that looks for an
       // assignment of half the text comes last.
       return replace > s.len / 2 && percent(replace, s.len) >= 91 &&
              s.has(1622, replace, TO_END) && s.chain(30, 0, {1393, 717}) &&
              s.chain(30, 0, {1393, 1308}) && assigns_half_the_text(s.text);
     }},
    {20759, 27,
     [](const rule_view& s) {
       // The number of 103 is tied to that of 122: twelve of the latter allow 60 to 120 of the
       // former. The walk over the members is made after all the counts have passed.
       return between(s.len, 4096, 16384) && s.punctuation > s.len / 10 &&
              s.feature(FEAT_LETTER_PERCENT) > 60 && between(s.count(122), 10, 20) &&
              between(s.count(103), 5 * s.count(122), 10 * s.count(122)) && s.has(171) &&
              s.each_between({486, 1360, 17, 192, 560}, 1, 2) && uses_four_members(s);
     }},
    // A shell script that pipes several values through openssl and ends by making a file
    // executable.
    {20763, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2048) && s.first(1244) <= 9)) return false;
       const position opening = s.first(1244);
       // mode is the first 1020 behind the opening, and the counts below stop there. As it has to
       // lie in the last 100 bytes, they cover nearly the whole script.
       const position mode = s.next(1020, opening);
       const i64 calls = s.count(1024, opening, mode);
       // Each openssl call is expected to have its own echo, so five calls need five of 1698. The
       // walk gets the number of calls and the place of mode, so that it can compare the lines.
       return mode > s.len - 100 && s.has(1552, opening, mode) &&
              between(s.count(1449, opening, mode), 1, 2) && between(calls, 4, 8) &&
              s.count(1698, opening, mode) == calls &&
              between(s.feature(FEAT_LETTER_PERCENT), 51, 69) && s.feature(FEAT_ENTROPY) > 50000 &&
              openssl_lines_are_alike(s, calls, mode);
     }},
    {20764, 27,
     [](const rule_view& s) {
       // The pluses set the scale for two other bytes. In 80,000 bytes more than 2,000 are needed;
       // with 2,100 of them, the equals signs and the opening brackets must number 2,080 to 2,120.
       const i64 pluses = s.hist('+');
       if (!(between(s.len, 65536, 131072) && s.digits < s.punctuation && pluses > s.len / 40 &&
             between(s.hist('='), pluses - 20, pluses + 20) &&
             between(s.hist('('), pluses - 20, pluses + 20) && s.hist(' ') > s.len / 10 &&
             between(s.count(637), 2, 4) && s.count(1622) == s.count(637) &&
             between(s.count(1393), 1, 2))) {
         return false;
       }
       // function_end closes the first function near the start, and run is the chain that comes
       // after the long body.
       const position function_end = s.first(1622);
       const position run = s.chain(40, function_end, {1393, 288, 586});
       // In 100,000 bytes more than about 90,000 have to lie between the end of the first function
       // and the run.
       return function_end < 200 && percent(run - function_end, s.len) > 90 &&
              between(s.feature(FEAT_LETTER_PERCENT), 41, 59);
     }},
    // A batch file of hidden PowerShell commands in base64.
    {20766, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 4096) && s.has(1051, 0, 10))) return false;
       const i64 commands = s.count(1672);
       const position shell = s.first(1621);
       // The range for commands is tested first, which keeps the division by commands from
       // dividing by zero. With two commands in 3,000 bytes, the first 988 has to lie 1,000 to
       // 1,500 bytes behind shell, about the length of one command.
       return between(commands, 1, 3) && s.count(258) == commands &&
              s.each_between({1621, 171}, commands, commands + 1) && shell < 100 &&
              between(s.next(988, shell) - shell, s.len / (commands + 1), s.len / commands) &&
              s.feature(FEAT_LETTER_PERCENT) > 70 && s.feature(FEAT_PUNCTUATION_PERCENT) < 10 &&
              s.feature(FEAT_ENTROPY) > 51000;
     }},
    {20767, 27,
     [](const rule_view& s) {
       // The number of objects is taken before the guard because the guard and the tests below
       // both use it.
       const i64 objects = s.count(1393);
       if (!(between(s.len, 4096, 32768) && s.len < s.size / 2 && between(objects, 30, 70) &&
             s.count(1229) == objects)) {
         return false;
       }
       const position opening = s.first(1393);
       const position loop = s.next(1523, opening);
       const position send = s.first(1258);
       // At most two of the objects, and two of 1229, may lie outside the stretch from opening to
       // loop: of 40 at least 38 must be inside. send lies in the second half before send - 100 is
       // used as a start, so the start is not negative.
       return loop - opening > s.len / 2 && s.count(1393, opening, loop) > objects - 3 &&
              s.count(1229, opening, loop) > objects - 3 && between(s.count(1284), 2, 6) &&
              s.chain(150, 0, {425, 1622, 1284}) && send > s.len / 2 &&
              percent(s.chain(200, send - 100, {1229, 1258, 1576, 200}), s.len) > 90 &&
              s.feature(FEAT_LETTER_PERCENT) >= 71 && s.feature(FEAT_DIGIT_PERCENT) <= 4;
     }},
    // A program in base64 on one line, and the code to unpack it behind.
    {20774, 27,
     [](const rule_view& s) {
       if (!(s.len > 131072 && between(s.count(1393), 1, 3) && between(s.count(425), 2, 4) &&
             s.count(672) == 1 && s.count(939) == 1)) {
         return false;
       }
       const position program = s.first(978);
       // The distance limit is wide, 300, because the chain covers the whole piece of code that
       // unpacks the program and executes it twice.
       const position execute = s.chain(300, 0, {1393, 1679, 425, 939, 1348, 425});
       // The letter 'a' is counted against the place of execute: at 180,000 it has to occur 18,000
       // to 30,000 times. Fewer than ten line feeds and 50 spaces fit a program that is kept on
       // one line, which opens_with_dominant_line then checks.
       return program <= 1023 && program < execute && execute > s.len / 2 &&
              percent(execute - program, s.len) > 80 && s.hist(' ') < 50 && s.hist('\n') < 10 &&
              between(s.hist('a'), execute / 10, execute / 6) &&
              s.feature(FEAT_LETTER_PERCENT) >= 76 && s.feature(FEAT_DIGIT_PERCENT) > 5 &&
              s.feature(FEAT_ENTROPY) > 48000 && opens_with_dominant_line(s.text);
     }},
    // A hidden PowerShell without a profile, most of whose command line is encoded.
    {20776, 46,
     [](const rule_view& s) {
       const i64 shells = s.count(1621);
       if (!(between(s.len, 500, 2048) && between(shells, 1, 3) && s.count(839) == shells &&
             s.count(357) == shells && s.count(399) == shells && s.feature(FEAT_ENTROPY) > 46000 &&
             s.feature(FEAT_LETTER_PERCENT) > 70)) {
         return false;
       }
       const position shell = s.first(1621);
       // The command line ends at the next 1646, so the share of the argument is taken of this one
       // command and not of all the text behind it.
       const text_span command = s.text.slice(shell, s.next(1646, shell));
       if (command.len <= 200) return false;
       const auto switches = text_scan_switches(command);
       // The argument must be longer than 100 bytes and also more than half the command: of 600
       // bytes more than 300. The second limit is the stricter one here, as the command has over
       // 200 bytes.
       return switches && switches->count >= 2 && switches->no_profile && switches->hidden_window &&
              switches->arg.len > 100 && switches->arg.len > command.len / 2;
     }},
    // A script with many links to PHP pages that writes as many files.
    {20781, 46,
     [](const rule_view& s) {
       const i64 opens = s.count(357);
       // Fifteen of 357 need fifteen of 1449 and allow 15 to 25 of 1327. The two counts of 637 are
       // equal when all the functions stand in the first 1,024 bytes. The apostrophes are tied to
       // the '#' bytes: 120 of those allow 120 to 240.
       return between(s.len, 4096, 10240) && between(s.count(1523), 1, 2) &&
              between(s.count(637), 2, 4) && s.count(637, 0, 1024) == s.count(637) &&
              between(s.count(939), 2, 5) && between(s.hist('$'), s.len / 40, s.len / 20) &&
              between(s.hist('#'), 100, 200) &&
              between(s.hist('\''), s.hist('#'), 2 * s.hist('#')) && between(opens, 10, 30) &&
              s.count(1449) == opens && between(s.count(1327), opens, opens + 10) &&
              s.feature(FEAT_ENTROPY) > 50000 && s.feature(FEAT_PUNCTUATION_PERCENT) > 30 &&
              s.feature(FEAT_DIGIT_PERCENT) < 5 && writes_many_files(s);
     }},
    // A script that makes up random strings, writes a text file and runs it.
    {20784, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2048) && between(s.count(280), 1, 3) &&
             s.each_between({1180, 1622, 113}, 1, 2) && s.count(1007) == s.count(113) &&
             s.count(286) == s.count(113))) {
         return false;
       }
       // shell and run enclose the part that writes the file and starts it, and the random strings
       // are counted between them.
       const position shell = s.chain(200, 0, {1622, 1393, 1425, 926, 288});
       const position run = s.chain(400, shell, {1180, 1550, 280, 586});
       const i64 randoms = s.count(849, shell, run);
       // The conditional keeps the start from going below zero when shell lies near the beginning.
       // From there the nearest 637 is found, and then the 849 behind it, which gives the place
       // where the random string is defined.
       const position definition = s.next(849, s.next(637, shell > 500 ? shell - 500 : 0));
       const position variable = s.next(1151, definition);
       // variable has to come before offset 100 and 300 to 400 bytes before shell, so shell lies
       // between 300 and 499. At most 99 bytes may follow run, which makes it the last act of the
       // script.
       return shell > 200 && between(run - shell, 500, 800) && between(randoms, 2, 6) &&
              s.count(616, shell, run) == randoms && are_randoms_marked(s, shell, randoms) &&
              s.begins_with(s.text.sub(definition, 16), set2(95)) &&
              between(shell - variable, 300, 400) && variable < 100 && s.len - run <= 99;
     }},
    {60286, 31,
     [](const rule_view& s) {
       // Equal lengths mean that the text is as long as what was loaded. The byte counts are
       // narrow ranges, so they fit a small family of scripts, and the letters make up more than
       // 90 percent.
       return between(s.len, 4096, 8192) && s.loaded.len == s.len &&
              between(s.hist('\''), 10, 15) && between(s.hist('('), 10, 15) &&
              between(s.hist('.'), 15, 25) && between(s.hist(','), 2, 6) && s.has(1284) &&
              between(s.count(425), 3, 4) && between(s.count(939), 2, 3) &&
              between(s.count(926), 1, 3) && between(s.count(1136), 1, 2) &&
              s.feature(FEAT_LETTER_PERCENT) > 90;
     }},
    {60287, 31,
     [](const rule_view& s) {
       // The text may be up to 1,023 bytes shorter than what was loaded, where the rule above
       // wants equal lengths. The brackets have to agree in number; their nesting is not looked
       // at.
       return between(s.len, 4096, 8192) && s.loaded.len < s.len + 1024 && s.hist('\'') > 40 &&
              s.hist('"') > 90 && s.hist('=') > 50 && s.hist('+') > 50 && s.hist('(') > 50 &&
              s.hist('(') == s.hist(')') &&
              s.has_all({591, 530, 1151, 425, 926, 188, 1315, 130, 1350, 1393}) &&
              s.each_between({791, 1258, 1550, 502, 507}, 1, 3) &&
              s.feature(FEAT_DIGIT_PERCENT) > 5 && s.feature(FEAT_PUNCTUATION_PERCENT) >= 11;
     }},
    // A page that runs an encoded PowerShell command when it loads, and closes its window.
    {60288, 31,
     [](const rule_view& s) {
       // All the chains start at the beginning of the text, so they are independent: each fixes
       // the order of its own keywords, and the groups themselves may come in any order.
       return between(s.len, 500, 10240) && s.hist('\\') > 0 && s.hist('/') > 0 &&
              s.hist('-') > 0 && s.hist('%') > 0 && s.has_all({1151, 530}) &&
              s.each_between({1534, 1373}, 1, 3) && s.chain(32, 0, {306, 280}) &&
              s.chain(32, 0, {740, 306, 1558}) && s.chain(64, 0, {1070, 749}) &&
              s.chain(64, 0, {1393, 926, 1012}) && s.chain(128, 0, {839, 1621, 988}) &&
              s.chain(256, 0, {965, 171});
     }},
    // A script that runs a PowerShell file and bypasses the execution policy.
    {60289, 31,
     [](const rule_view& s) {
       // The option may be found as keyword 456 or as the plain text "-ep", and either is enough.
       // The extension .ps1 is searched as plain text as well.
       return between(s.len, 500, 2048) &&
              s.has_all({1151, 530, 586, 251, 399, 926, 787, 1621, 1393}) &&
              (s.has(456) || text_contains(s.text, "-ep")) && text_contains(s.text, ".ps1");
     }},
    // A batch file with a download that is spelled with carets.
    {20791, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 200, 1024) && between(s.hist('.'), 4, 8) &&
             between(s.hist('^'), 100, 200))) {
         return false;
       }
       // opening has to be within the first ten bytes. The echo is looked for ten bytes behind it,
       // so that the opening command is left out.
       const position opening = s.first(1051);
       const position echo = s.next(1698, opening + 10);
       // The echo must come after the first quarter, with 10 to 30 of 530 before it. The rest
       // follows 20589, but spells_out is given three keywords here and not 1621.
       return opening <= 9 && s.has(1498, opening, opening + 20) && echo > s.len / 4 &&
              between(s.count(530, opening, echo), 10, 30) && s.punctuation > s.len / 3 &&
              s.most_frequent() == '^' &&
              spells_out(s, {set2(343, 32), set2(350, 32), set2(230, 32)});
     }},
    // A shell script that decodes one huge string with openssl and makes it executable.
    {20801, 48,
     [](const rule_view& s) {
       // The chain has to end in the last 100 bytes. Punctuation has both a lower and an upper
       // limit that grow with the text: 65,536 bytes allow 504 to 728 of it. The least length of
       // 32,768 also makes the window of 8,192 bytes below fit.
       if (!(between(s.len, 32768, 131072) && s.begins_with(s.text.first(16), set2(90)) &&
             s.hist(' ') < 20 && between(s.hist('"'), 10, 20) && between(s.hist('|'), 1, 2) &&
             s.count(1024) == 1 && s.count(1020) == 1 &&
             s.len - s.chain(50, 0, {1024, 1672, 1020}) < 100 &&
             s.feature(FEAT_LETTER_PERCENT) >= 91 &&
             between(s.punctuation, s.len / 130, s.len / 90))) {
         return false;
       }
       // The search for the quote starts at offset 1 and stays within the first 8,192 bytes.
       const position quote = text_find_byte(s.text.first(8192), '"', 1);
       const text_span string = s.text.slice(quote + 1, 8192);
       // The string is cut off at 8,192 and must hold neither a second quote nor a space. It is
       // thus still open at the end of the window, which shows its size without a search for its
       // real end.
       return between(quote, 1, 40) && !text_find_byte(string, '"') && has_no_space(string);
     }},
    {20805, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 3000, 5000) && s.begins_with(s.text.first(16), set2(90)))) return false;
       // The length of the opening keyword is measured because its words are not all equally long.
       // One byte is skipped behind it before the next line is compared.
       const i64 first_line = s.length_of(set2(90));
       const position function = s.first(1651);
       // The chain of 357 and two of 1071 has to end in the last 500 bytes. With 100 digits, 400
       // to 800 punctuation bytes are allowed. set2(263) is searched before the function, and two
       // more keywords within the 150 bytes from its start, so the order of the script counts and
       // not just its words.
       return first_line >= 5 && s.begins_with(s.text.sub(first_line + 1, 8), set2(17)) &&
              s.count(1449) == 1 && between(s.count(357), 2, 3) && between(s.count(1071), 20, 40) &&
              between(s.count(229), 10, 20) && between(s.count(234), 4, 8) &&
              between(s.hist(':'), 10, 20) && s.len - s.chain(80, 0, {357, 1071, 1071}) < 500 &&
              between(s.punctuation, 4 * s.digits, 8 * s.digits) &&
              between(s.feature(FEAT_LETTER_PERCENT), 71, 79) && s.feature(FEAT_ENTROPY) > 47000 &&
              function < 500 && function + 200 < s.len / 4 &&
              s.holds(s.text.first(function), set2(263)) &&
              s.holds_all(s.text.sub(function, 150), {set2(146), set2(92)});
     }},
    // A known shell command that pipes a script in base64 to Python.
    {20806, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 2000) && s.hist(' ') < 10 && s.hist('=') < 3 &&
             s.count(1698, 0, 20) == 1 && s.count(958) == 1 && between(s.count(1672), 1, 3) &&
             s.count(739) == 1)) {
         return false;
       }
       // decode marks the end of the command's fixed opening part, just before the long argument.
       // It is also where the fingerprint starts.
       const position decode = s.chain(100, 0, {1698, 1672, 739, 1672, 901});
       // In 1,500 bytes more than about 1,350 must lie between decode and the next 958, so the
       // encoded script fills the line. The fingerprint covers 100 bytes from decode.
       return percent(s.next(958, decode) - decode, s.len) > 90 &&
              s.feature(FEAT_ENTROPY) > 48000 &&
              s.begins_with_any(s.text.first(16), {1244, 1698}) &&
              s.has_fingerprint(20806, s.text.sub(decode, 100));
     }},
    // A line of Python that executes base64 under either version of the language.
    {20807, 2,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 16384) && s.hist(' ') < 10 && s.hist('=') < 3 &&
             s.hist('{') == 1 && between(s.hist('\''), 2, 4) && s.count(739) == 1)) {
         return false;
       }
       const position exec = s.first(739);
       // This length is right just when set2(287) really begins at exec. The tests below therefore
       // check that first, and then look at the 50 bytes behind call_end.
       const position call_end = exec + s.length_of(set2(287));
       // Both 1672 and 901 are counted up to 30 bytes behind exec, so that copies inside the long
       // string do not count. Two of 1672 and one of 901 are wanted there.
       return exec < s.len / 4 && s.count(1672, 0, exec + 30) == 2 &&
              s.count(901, 0, exec + 30) == 1 && s.chain(50, exec, {739, 1672, 901}) &&
              s.feature(FEAT_LETTER_PERCENT) >= 76 && call_end + 50 < s.len / 2 &&
              s.begins_with(s.text.from(exec), set2(287)) &&
              s.holds(s.text.sub(call_end, 50), set2(136));
     }},
    // One or two hidden PowerShell commands that are nearly all encoded.
    {20808, 46,
     [](const rule_view& s) {
       const i64 shells = s.count(1621);
       if (!(between(s.len, 4096, 16384) && between(shells, 1, 2) && s.count(258) == shells &&
             s.chain(80, 0, {1621, 258}) <= 99 && s.feature(FEAT_LETTER_PERCENT) >= 91)) {
         return false;
       }
       const auto switches = text_scan_switches(s.text);
       // The guard has already made sure that shells is at least one, so the division is valid.
       // With two commands in 10,000 bytes, the argument that was scanned has to be longer than
       // about 4,000 bytes, which is 80 percent of one command's share.
       return switches && switches->policy == POLICY_BYPASS && switches->no_profile &&
              percent(switches->arg.len, s.len / shells) > 80;
     }},
    // PowerShell that downloads one program and writes out another from base64.
    {20815, 46,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 1048576) && s.has(844))) return false;
       // client and download belong to the first program, and write, searched from download on, to
       // the second.
       const position client = s.first(1090);
       const position download = s.first(428);
       const position write = s.next(844, download);
       // The upper limit for write is the smaller of 2,048 and a tenth of the text: at 16,384
       // bytes it has to lie below 1,638. The next 171 must come more than 90 percent of the text
       // later, so the second program fills the space between.
       return between(download - client, 200, 400) && s.count(171, client, download) == 1 &&
              s.count(283, client, download) == 1 && s.has(1449, client, download) &&
              s.next(1672, write) - write < 100 && between(write, 100, 2048) &&
              write < s.len / 10 && percent(s.next(171, write) - write, s.len) > 90 &&
              s.feature(FEAT_LETTER_PERCENT) > 95 && s.hist(' ') <= 199;
     }},
    // A shell script that decodes its bulk into a file and makes that executable.
    {20833, 50,
     [](const rule_view& s) {
       if (!(between(s.len, 65536, 131072) && s.begins_with(s.text.first(32), set2(90)))) {
         return false;
       }
       // The first 1020 has to stand within the last 99 bytes. As the script makes its file
       // executable there, the 100 bytes before it are where the decoding is looked for.
       const position mode = s.first(1020);
       const i64 braces = s.hist('{');
       // Four braces allow 8 to 16 double quotes. The slice from 1,024 to 9,216 lies inside the
       // bulk, as the text has at least 65,536 bytes, and it must hold no space.
       if (!(s.len - mode <= 99 && between(s.hist('"'), 8, 20) && between(s.hist('$'), 3, 8) &&
             between(braces, 3, 6) && between(s.hist('"'), 2 * braces, 4 * braces) &&
             s.hist(' ') <= 19 && has_no_space(s.text.slice(1024, 9216)))) {
         return false;
       }
       const i64 calls = s.count(1024, mode - 100, mode);
       // Two ways of packing are accepted. Plain decoding needs two or three of 1672 and at least
       // 91 percent letters. Deciphering needs a 988 for each openssl call and gets by with 71
       // percent letters, but wants 11 percent digits.
       const bool decodes =
           between(s.count(1672, mode - 100, mode), 2, 3) && s.feature(FEAT_LETTER_PERCENT) >= 91;
       const bool deciphers = between(calls, 1, 2) && s.count(988, mode - 100, mode) == calls &&
                              s.feature(FEAT_LETTER_PERCENT) >= 71 &&
                              s.feature(FEAT_DIGIT_PERCENT) >= 11;
       // Either way of packing will do, and the walk is made from eight bytes behind the start of
       // mode, where the name of the file is expected.
       return (decodes || deciphers) && line_names_opening_variable(s, mode + 8);
     }},
    // A known Python script in base64.
    {20834, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 4096, 1048576) && between(s.count(1672), 2, 4))) return false;
       // version is the first 451 behind the call that decodes, so it lies in the encoded data
       // itself.
       const position version = s.next(451, s.chain(30, 0, {739, 1672, 901}));
       // The first test leaves 100 bytes behind version, enough for the slices that end at 24 and
       // at 84. The fingerprint is taken over 64 bytes, from version + 20 to version + 84.
       return version + 100 < s.len &&
              s.begins_with(s.text.slice(version + 8, version + 24), 1467) &&
              s.feature(FEAT_LETTER_PERCENT) > 70 &&
              s.has_fingerprint(20834, s.text.slice(version + 20, version + 84));
     }},
    {20835, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 100, 500) && s.has(1244, 0, 15) && between(s.count(1430), 1, 2) &&
             between(s.count(1593), 1, 3))) {
         return false;
       }
       const position opening = s.first(1430);
       // The command is searched from opening on, and the test that it lies behind offset 50 comes
       // before the 50 bytes in front of it are read.
       const position command = s.next(1593, opening);
       if (!(opening + 30 < s.len / 2 && s.holds(s.text.sub(opening, 30), set2(171)) &&
             command > 50 && s.holds(s.text.slice(command - 50, command), set2(328)))) {
         return false;
       }
       // The start at command + 1 steps over the first 1593 to find a second one.
       const position again = s.next(1593, command + 1);
       // A second command 40 to 100 bytes later decides the rule here: the result of the ordered
       // search is returned, and the test below is not tried. The slice runs eight bytes past the
       // start of again, so that the last keyword in the list can lie within it.
       if (again + 8 < s.len && between(again - command, 40, 100)) {
         return s.holds_in_order(s.text.slice(command, again + 8), {1069, 833, 1675, 1593});
       }
       // Without such a second command, the rest of the text is tested as a whole. It must be
       // shorter than 200 bytes and hold all three keywords.
       const text_span rest = s.text.from(command);
       return rest.len < 200 && s.holds_all(rest, {set2(50), set2(375), set2(170)}) &&
              s.rest_from(rest, {1362, 1431, 1268}) < 30;
     }},
    {20836, 48,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 2000) && s.has(1244, 0, 15) && between(s.count(1430), 1, 2) &&
             between(s.count(1593), 4, 10))) {
         return false;
       }
       const position function = s.first(637);
       const position opening = s.first(1430);
       const position command = s.next(1593, opening);
       // Keyword 749 has to stand right behind the function keyword and again in the last 20
       // bytes, so what is defined at the start is also used at the end. The length test before
       // the last search leaves the full 200 bytes behind command.
       return function < 30 && s.holds(s.text.slice(function + 8, function + 18), 749) &&
              s.holds(s.text.last(20), 749) && opening + 30 < s.len / 2 &&
              s.holds(s.text.sub(opening, 30), set2(171)) && command >= 51 &&
              s.holds(s.text.slice(command - 50, command), set2(328)) && command + 200 < s.len &&
              s.holds_in_order(s.text.sub(command, 200), {1069, 833, 1675, 1593});
     }},
    // A shell script that deciphers a variable with openssl and evaluates the result.
    {20837, 48,
     [](const rule_view& s) {
       // Two separate ranges of length are accepted, and a text of 2,000 bytes falls between them.
       if (!((between(s.len, 4000, 7000) || between(s.len, 700, 1400)) &&
             s.begins_with(s.text.first(16), 1244) && between(s.hist('-'), 8, 16) &&
             s.count(672) == 1 && s.count(1024) == 1)) {
         return false;
       }
       const position call = s.first(1024);
       const position eval = s.next(672, call);
       // The line break is searched between call and eval, and the result counts from call, so it
       // can serve directly as the length of the line.
       const text_span command = s.text.sub(call, text_skip_line_break(s.text.slice(call, eval)));
       // call lies in the last 200 bytes and eval in the last 99, so the long variable fills the
       // part before them. The walk then takes the quoted name from the command and looks for its
       // assignment near the start.
       return call > s.len - 200 && s.len - eval <= 99 && command.len > 50 &&
              s.holds_all(command, {set2(130), set2(348), set2(359)}) &&
              quoted_variable_is_assigned_early(s, command);
     }},
    // A script that clicks its way through the search settings of browsers.
    {20838, 50,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 65536) && between(s.count(17), 2, 5))) return false;
       // The limit of 600 is wide, since the three keywords belong to different parts of one
       // search.
       const position search = s.chain(600, 0, {17, 1523, 1232});
       // search >= 4 protects the slice that starts four bytes before it. There must be more than
       // 30 of 1272 and still more of 259, so at least 32 of the latter.
       return search >= 4 && s.begins_with(s.text.slice(search - 4, search + 12), set2(246)) &&
              between(s.count(637), 30, 50) && s.count(1272) > 30 && s.count(259) > s.count(1272) &&
              between(s.count(1449), 1, 3) && s.chain(50, 0, {1272, 1360, 1272, 1360}) &&
              has_browser_function_with_loop(s);
     }},
    // A short script that fetches a command and hands it to the shell.
    {20841, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 200, 500) && s.count(1299) == 1 && s.count(965) == 1 &&
             between(s.count(1393), 2, 3))) {
         return false;
       }
       // request and send are linked, and the last part is searched from send on, so the script
       // has to ask first and use the answer afterwards.
       const position request = s.chain(40, 0, {1393, 344});
       const position send = s.chain(100, request, {1229, 1449, 1258});
       // The three keywords must each occur once behind send. The last chain has to end more than
       // 200 bytes behind request, which in a text of at most 500 bytes is a large part of it.
       return s.each_once({926, 965, 1299}, send, TO_END) &&
              s.chain(150, send, {1393, 1299, 1576}) - request > 200;
     }},
    {20842, 50,
     [](const rule_view& s) {
       // Keyword 1327 may occur 1, 2, 5 or 6 times; 3 and 4 do not pass. The long chain of seven
       // keywords has to end in the first quarter, so before offset 2,000 in 8,000 bytes. One link
       // that meets the walk's demands is enough.
       return between(s.len, 2048, 16384) && s.count(1069) >= 2 &&
              (between(s.count(1327), 1, 2) || between(s.count(1327), 5, 6)) &&
              between(s.count(1523), 1, 2) && between(s.count(1552), 1, 5) &&
              between(s.count(384), 10, 30) &&
              s.chain(200, 0, {1523, 605, 384, 234, 1278, 234, 1069}) < s.len / 4 &&
              between(s.count(1449), 3, 20) && count_links_to(s, 4, {set2(116), set2(84)}) >= 1;
     }},
    {20843, 50,
     [](const rule_view& s) {
       // The walk is given half the number of links, so 6 when there are 12, where the rule above
       // passes a fixed 4. At least four must be found.
       return between(s.len, 4096, 16384) && between(s.count(1593), 2, 8) &&
              between(s.count(1327), 4, 8) && between(s.count(1552), 2, 6) &&
              between(s.count(1020), 1, 2) && between(s.count(1360), 10, 30) &&
              between(s.count(750), 3, 8) && between(s.count(1507, 0, 500), 3, 5) &&
              s.count(259) >= 9 && s.count(1272) >= 9 && s.count(1232) >= 11 &&
              s.chain(80, 0, {750, 1272, 1593}) && s.chain(80, 0, {750, 259, 1593}) &&
              between(s.count(1449), 8, 20) &&
              count_links_to(s, s.count(1449) / 2, {set2(114)}) >= 4;
     }},
    // A shell script that pipes a variable into openssl and evaluates the result.
    {20844, 50,
     [](const rule_view& s) {
       if (!(between(s.len, 600, 1800) && s.count(1024) == 1 && s.count(672) == 1 &&
             between(s.count(1672), 1, 3) && s.begins_with(s.text.first(16), 1244))) {
         return false;
       }
       const position call = s.first(1024);
       const position encoding = s.chain(50, call, {988, 1672});
       // The variable that is piped into the call is taken from the text just before it, and the
       // tests below look for the same name elsewhere.
       const text_span variable = variable_before(s.text, call);
       // call >= 401 comes before the byte at call - 2 is read, and that byte has to be the pipe.
       // The name must then appear between the call and the eval, and also in the first half of
       // the text, where its value is set.
       return call >= 401 && between(s.hist('|'), 3, 6) && s.text[call - 2] == '|' &&
              encoding - call > 20 && s.holds(s.text.slice(call, encoding), set2(311)) &&
              text_contains(s.text.slice(call, s.next(672, call)), variable) &&
              text_contains(s.text.first(s.len / 2), variable) &&
              s.holds(s.text.first(s.len / 2), set2(189));
     }},
    // Python that joins characters and executes them.
    {20846, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 500, 2000) && s.count(739) == 1)) return false;
       const position exec = s.first(739);
       // exec lies in the last 50 bytes of a text that has at least 500, so exec - 50 cannot be
       // negative. A 1348 must stand in those 50 bytes, close to the call that executes the joined
       // characters.
       return s.len - exec < 50 && s.count(846) == 1 && s.count(269) == 1 && s.count(1007) == 2 &&
              s.has(1348, exec - 50, exec) && between(s.count(357), 3, 5) &&
              between(s.count(413), 6, 10) && s.begins_with(s.text.from(exec), set2(221));
     }},
    // A shell script that opens by evaluating a long line that openssl deciphers.
    {20847, 48,
     [](const rule_view& s) {
       // The count in the first 100 bytes and the count in the whole text must both be one, so the
       // single openssl call is the one at the start.
       if (!(s.len >= 4097 && s.count(1024, 0, 100) == 1 && s.count(1024) == 1 &&
             s.count(672, 0, 100) == 1 && s.begins_with(s.text.first(16), 1244))) {
         return false;
       }
       const position encoding = s.chain(50, 0, {672, 1024, 1672});
       // The window of 10,240 bytes bounds the search for the line break. The result counts from
       // encoding and not from the start of the text.
       const i64 line = text_skip_line_break(s.text.sub(encoding, 10240));
       // encoding lies below 50 and the text has at least 4,097 bytes, so the slice up to encoding
       // + 2048 fits. The length of the line is checked before it is used as an index, and
       // encoding is added to it to reach the closing bracket near the end of that line.
       return encoding < 50 && s.len > encoding + 100 &&
              s.holds_all(s.text.sub(encoding, 100), {set2(311), set2(348)}) &&
              has_no_space(s.text.slice(encoding + 1024, encoding + 2048)) &&
              between(line, 6000, 9000) && s.text[encoding + line - 3] == ')';
     }},
    // A script that sleeps, and then runs links in a loop.
    {20851, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 400, 1024) && between(s.count(926), 1, 3) &&
             between(s.count(586), 3, 6) && between(s.count(1449), 1, s.count(586)) &&
             s.count(1069) == 1 && s.count(1523) == 1)) {
         return false;
       }
       // link and loop are both searched from sleep on, in separate chains, so their order is not
       // fixed until the comparison below.
       const position sleep = s.chain(15, 0, {926, 1069});
       const position link = s.chain(150, sleep, {586, 1449});
       const position loop = s.chain(100, sleep, {1393, 288, 1523});
       // link has to lie more than 100 bytes behind loop. The 100 bytes that are searched for
       // set2(63) therefore end before the link and within the text.
       return link - sleep > s.len / 2 && link > loop + 100 &&
              s.holds(s.text.sub(loop, 100), set2(63));
     }},
};

}  // namespace

// The rules live in the table alone, so a new one is added there and needs no change here. The
// status of the run is handed back as it is, and detections go into the caller's list.
status ruleset_vbs_file2(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
