// The fifth general rule file: downloaders, packers, coin miners and faked login pages.

#include <algorithm>

#include "rules/general/general_file5_walks.h"
#include "rules/general/general_files.h"
#include "rules/login_pages.h"
#include "rules/runner.h"
#include "scan/page_features.h"

namespace {

// Text with no tags at all passes too, since it has zero nodes. The blocks numbered 60259 to 60281
// that call this ask for bare scripts, so that their counts of bytes and quote patterns are not
// swollen by the markup of a full page.
bool has_few_tags_and_no_html(const rule_view& s) {
  return !s.page.has(TAG_HTML) && s.page.node_count() <= 9;
}

// One hit per listed pattern is enough, so this is the loose form of the exact counts that 60259
// and 60260 spell out. Adding a pattern to a caller's list narrows that rule, and an empty list
// would pass, as all_of does on an empty range.
bool has_each_pattern(const rule_view& s, std::initializer_list<quote_counter> counters) {
  return std::ranges::all_of(counters, [&](quote_counter one) { return s.quotes(one) > 0; });
}

// Where the later of split and eval starts, when they stand close together in either order.
position find_split_beside_eval(const rule_view& s, position from) {
  // A chain yields the start of its last keyword, which is why either order gives the later of the
  // two. With split at 400 and eval at 460 the result is 460, and with the two swapped it is 460
  // again. The reversed order is tried as a fallback, so a split before an eval wins even where a
  // reversed pair stands earlier in the text.
  return s.chain(100, from, {283, 672}).or_else(s.chain(100, from, {672, 283}));
}

// What a downloader loops over: an array, a split string, or nothing in an endless loop.
position find_download_list(const rule_view& s) {
  // The array counts as the list when 909 occurs exactly once. Otherwise the search moves on to
  // the splits, even though an array is present.
  if (s.has(4) && s.count(909) == 1) return s.first(4);
  // Exactly two splits settle the matter at once, which changes what the tests below can still
  // see.
  const i64 splits = s.count(283);
  if (splits == 2) return s.first(283);
  // Two splits have already returned, so the second alternative comes down to exactly one split
  // and exactly one join. The first alternative takes any number of splits, provided that a join
  // follows one within the gap of 80 and lies in the later half of the text.
  const bool rejoins = s.chain(80, 0, {283, 846}) > s.len / 2 ||
                       (between(splits, 1, 2) && between(s.count(846), 1, splits));
  // The endless loop is the last resort and needs both the eval and the rejoined split. Block
  // 20391 has already insisted on one eval by the time it calls this, so for that caller the
  // outcome hangs on the join.
  return s.has(672) && rejoins ? s.chain(15, 0, {1523, 1074}) : NOT_FOUND;
}

// Whether a downloader splits what it has fetched and hands it to eval, in one of six layouts.
bool evaluates_split_response(const rule_view& s, position declaration, position object,
                              position handler) {
  // The first layout follows the object that sends the request: from there to the request, then to
  // a split and an eval side by side, the later of them before the handler. The reversed order
  // gets a gap of 30 instead of 50.
  const position request = s.chain(80, object, {357, 238});
  if (s.chain(50, request, {283, 672}).or_else(s.chain(30, request, {672, 283})) < handler) {
    return true;
  }

  // In the second layout the pieces are joined again. The first request and the join both lie
  // between the declaration and the handler, while the eval may stand after the declaration or in
  // the first tenth of the text, which is the first 150 bytes of 1500.
  if (between(s.first(238), declaration, handler) &&
      between(s.chain(50, 0, {283, 846}), declaration, handler) &&
      (s.has(672, declaration, TO_END) || s.has(672, 0, s.len / 10))) {
    return true;
  }

  // The third layout starts from the first request in the text, whichever object it belongs to.
  // The pair may stand before the handler or in the last 50 bytes, so in a text of 1500 bytes it
  // counts past 1450, but not between the handler and that point.
  const position after_request = find_split_beside_eval(s, s.chain(100, 0, {357, 238}));
  if (after_request < handler || after_request > s.len - 50) return true;

  // The fourth layout drops the request altogether and widens the end zone to 100 bytes. As it
  // searches from the start of the text, it can find an earlier pair than the one above.
  const position anywhere = find_split_beside_eval(s, 0);
  if (anywhere < handler || anywhere > s.len - 100) return true;

  // The two layouts that remain are judged by how the functions are spread, so a text with no
  // function, or with more than four, stops here.
  const i64 functions = s.count(637);
  if (!between(functions, 1, 4)) return false;
  // The counts agree when no function stands before the handler. The pair of split and eval must
  // then come after the handler too.
  if (s.count(637, handler, TO_END) == functions && anywhere > handler) return true;

  // The last layout allows few returns for its functions: one for a single function, two for two
  // or three, and three for four, because the halving rounds down. An eval and a join must each
  // follow a function closely, though not necessarily the same function.
  return s.count(234) <= functions / 2 + 1 && s.chain(50, 0, {637, 672}) &&
         s.chain(50, 0, {637, 846});
}

// An entry either puts the two numbers of its verdict before a yes-or-no test, or is a single
// function that picks the verdict itself. The lambdas capture nothing and reach the scan through a
// const view, so a block can't pass anything on to another. Within a block the cheap counts come
// first and the walks from other files last, since a walk relies on what the tests before it have
// established.
constexpr rule_block BLOCKS[] = {
    // A login form with a drop-down list of mail providers.
    {[](const rule_view& s) -> verdict {
      // These ranges include both ends, as they do throughout the table: a form count of 1 or of 4
      // passes. Tags are counted singly, opening and closing, so four form tags make two forms.
      if (!(between(s.loaded.len, 16384, 65536) && between(s.page.script_count(), 1, 9) &&
            between(s.page.node_count(), 81, 799) && between(s.page.count(TAG_FORM), 1, 4) &&
            between(s.page.count(TAG_SELECT), 1, 4))) {
        return NO_MATCH;
      }
      const position plugin = s.first(1453);
      // Eight keywords must follow in this order, each soon after the one before. The result is
      // the start of the eighth, so the distance from the plugin tested below spans the whole run,
      // and the declarations are counted over that same stretch.
      const position arrays = s.chain(200, plugin, {1341, 1525, 1670, 1341, 854, 1525, 1670, 854});
      const page_node form = s.page.first(TAG_FORM);
      const bool offers_providers = s.chain(50, plugin, {1343, 1651}) - plugin < 100 &&
                                    between(arrays - plugin, 200, 400) &&
                                    between(s.count(276, plugin, arrays), 1, 3) &&
                                    form.length() <= 99 && form.next_same().is_end() &&
                                    has_provider_menu(s, form, 400, 1024) && loads_menu_plugin(s);
      if (!offers_providers) return NO_MATCH;
      // One set of tests serves two rules. The service named in the heading decides which verdict
      // is returned, so a change to the tests above alters both 20401 and 20402.
      return names_service_in_heading(s) ? verdict{20401, 38} : verdict{20402, 5};
    }},
    // A small downloader that sends requests in a loop and evaluates the answer.
    {20391, 27,
     [](const rule_view& s) {
       // With the text held to 2047 bytes and one eval, the searches below stay short and the eval
       // they find is the same one each time.
       if (s.len > 2047 || s.page.node_count() > 9 || s.page.script_count() > 1 ||
           s.count(672) != 1 || s.count(1013) > 2) {
         return false;
       }
       // The second loop keyword is looked up when the first is missing from the whole text, not
       // when it merely comes later.
       const position loop = s.first(169).or_else(s.first(1523));
       const position handler = s.first(1141);
       const position declaration = s.first(276);
       const position object = s.first(507).or_else(s.chain(25, 0, {926, 1393}));
       // Four of these five must occur one to three times, so one may be missing or too frequent.
       // As 238, 283 and 846 have to be present for the match anyway, the test limits how often
       // they occur, while 507 and 75 may be the one that is absent.
       constexpr keyword_id RARE[] = {507, 238, 283, 846, 75};
       const auto is_rare = [&](keyword_id id) { return between(s.count(id), 1, 3); };
       // The loop has to run for more than a third of the text before the handler. In 1500 bytes
       // that is over 500, and the object must lie less than 1000 bytes from what is looped over,
       // counted in either direction. The six layouts are tried last, because they repeat several
       // searches and need the order of loop and handler settled.
       return loop < handler && handler - loop > s.len / 3 && s.has(238, loop, handler) &&
              s.has_all({283, 846}, loop, TO_END) && s.count(276, loop, handler) <= 19 &&
              s.count(1576, loop, handler) <= 2 && s.count(238, s.first(576), TO_END) == 1 &&
              declaration <= 99 && std::ranges::count_if(RARE, is_rare) >= 4 &&
              abs(object - find_download_list(s)) < s.len - s.len / 3 &&
              evaluates_split_response(s, declaration, object, handler);
     }},
    {60259, 31,
     [](const rule_view& s) {
       // The loaded bytes may exceed the text by 100 at most, so little besides the script fits
       // in. The bounds work as a profile: at least 7 assignments of a quoted string must fit
       // within at most 19 equals signs. Several limits are written as "more than" and others as
       // "at least", so 3 and 4 for the two patterns of plus and quote mean the same minimum of
       // four.
       return between(s.len, 600, 1300) && between(s.loaded.len, s.len, s.len + 100) &&
              has_few_tags_and_no_html(s) && s.hist('=') <= 19 && s.hist('(') > 5 &&
              s.hist('.') >= 11 && s.hist('+') >= 16 && s.hist(QUOTES) > 20 &&
              s.has_all({846, 283, 1013}) && s.has_any({1258, 502, 1576}) &&
              s.has_any({926, 1393}) && s.has_any({672, 268}) && between(s.word_starts(), 1, 2) &&
              between(s.word_pair(), 1, 2) && s.quotes(QS_PLUS_QUOTE) > 3 &&
              s.quotes(QS_LPAREN_QUOTE) >= 2 && s.quotes(QS_QUOTE_DOT) >= 1 &&
              s.quotes(QS_ASSIGN_QUOTE) > 6 && s.quotes(QS_QUOTE_PLUS) >= 4 &&
              s.quotes(QS_DIGIT_OPERATOR) >= 2 && s.quotes(QS_OPERATOR_DIGIT) > 1;
     }},
    {60260, 31,
     [](const rule_view& s) {
       // The upper limits on parentheses, equals signs, dots and brackets are what keep longer
       // ordinary scripts out, while commas and plus signs have lower limits. At least nine digits
       // followed by a comma are wanted beside more than ten commas, so number lists have to
       // supply a good part of them.
       return between(s.len, 4000, 6000) && between(s.loaded.len, s.len, s.len + 200) &&
              has_few_tags_and_no_html(s) && s.hist('(') <= 34 && s.hist('=') <= 19 &&
              s.hist('.') <= 14 && s.hist('[') <= 4 && s.hist(',') > 10 && s.hist('+') > 20 &&
              s.has_all({943, 1123}) && s.has_any({849, 763}) && s.has_any({1074, 1075}) &&
              between(s.count(1013), 1, 5) && between(s.count(234), 3, 7) &&
              between(s.count(1651), 4, 8) && between(s.word_starts(), 1, 2) &&
              between(s.word_pair(), 1, 2) && s.quotes(QS_RPAREN_PLUS) >= 2 &&
              s.quotes(QS_RPAREN_RPAREN) >= 1 && s.quotes(QS_EMPTY_PARENS) >= 5 &&
              s.quotes(QS_RPAREN_COMMA) >= 1 && s.quotes(QS_ASSIGN_DIGIT) >= 3 &&
              s.quotes(QS_BIT_OPERATOR) >= 1 && s.quotes(QS_DIGIT_COMMA) >= 9 &&
              s.quotes(QS_RPAREN_LPAREN) >= 1 && s.quotes(QS_LPAREN_NEW) >= 1 &&
              s.quotes(QS_RBRACKET_COMMA) >= 1;
     }},
    // The text ends by writing an iframe.
    {20411, 38,
     [](const rule_view& s) {
       // The length test keeps the start of the search below inside the text, as it looks at the
       // last 200 bytes alone.
       if (s.len <= 200) return false;
       const position document = s.next(1238, s.len - 200);
       const position end = s.next(1368, document);
       // In a text of 5000 bytes the search starts at 4800. A document word at 4850 and an end at
       // 4985 pass, being 135 bytes apart with the end no earlier than 4981. The last test reads
       // from the document word on, so an address earlier in the text doesn't count.
       return end - document > 50 && end >= s.len - 19 &&
              s.has_all({730, 719, 1449}, document, end) &&
              s.holds(s.text.from(document), set2(291, 16));
     }},
    // A packed script whose word list is that of a written iframe.
    {20412, 38,
     [](const rule_view& s) {
       // The opening, the payload and the split are found one from the other, so a stray split
       // ahead of the packed part can't be taken for its end.
       if (s.len <= 200 || !s.has(672)) return false;
       const position opening = s.chain(70, 0, {672, 1651, 1651, 234, 664});
       const position payload = s.chain(100, opening, {1651, 1523, 939, 1193, 234});
       const position split = s.next(283, payload);
       // Four words must lie in the word list proper, between payload and split. The other two may
       // lie anywhere from the opening on, which is the wider stretch.
       return between(split - payload, 100, 300) &&
              s.has_all({1238, 45, 776, 730}, payload, split) &&
              s.has_all({719, 1449}, opening, split) &&
              s.holds(s.text.from(payload), set2(291, 16));
     }},
    {20413, 38,
     [](const rule_view& s) {
       // This shares its beginning with 20412, but accepts the opening without its fifth keyword
       // and sets a length range, as its word list is far longer.
       if (!(between(s.len, 4096, 262144) && s.has(672) &&
             s.chain(70, 0, {672, 1651, 1651, 234}))) {
         return false;
       }
       const position unpacker = s.chain(40, 0, {939, 616, 1523});
       const position payload = s.chain(120, unpacker, {1651, 1523, 939, 1193, 234});
       const position split = s.next(283, payload);
       const position words = s.chain(30, payload, {1238, 234});
       // Two measures fix the shape. With the payload at 1000, the words at 4000 and the split at
       // 7000, the packed part is 6000 bytes and its tail 3000, and both are in range. The seven
       // words must then occur exactly once each in that tail, so a repeated word fails as surely
       // as a missing one.
       return between(split - payload, 4096, 8192) && between(split - words, 2048, 4096) &&
              s.chain(40, words, {1364, 1272}) < split &&
              s.each_once({1646, 833, 268, 1651, 1556, 1123, 375}, words, split);
     }},
    {20417, 38,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 262144) && s.has(672))) return false;
       const position call = s.chain(35, 0, {672, 672, 616, 763});
       // The searches work backwards: from the call 300 bytes back to the loop, and from the loop
       // 3000 bytes back to the opening. The test that the call lies past 300 below keeps the
       // first of these starts inside the text.
       const position loop = s.chain(100, call - 300, {1007, 1013, 664});
       const position opening = s.chain_n(35, loop - 3000, {1328, 276, 276});
       // More than 100 bytes must follow the opening, so the sample of 50 bytes taken there is
       // complete.
       return call > 300 && loop < call && s.has(606, loop, call) && opening < loop &&
              s.len - opening > 100 && s.holds(s.text.sub(opening, 50), set2(271, 32));
     }},
    {20415, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 524288) && s.has(1376))) return false;
       // The counts are tied to one another: three timers need exactly three of 883 and at least
       // four of 1556.
       const i64 timers = s.count(1364);
       if (!between(timers, 1, 9) || s.count(883) != timers || s.count(1556) <= timers) {
         return false;
       }
       const position first_timer = s.chain(300, 0, {1000, 1651, 883, 1556, 1556, 1364, 664});
       // The first chain ends on the start of its last keyword, so starting one byte later keeps
       // that same keyword from being found again. A second timer function must therefore follow
       // the first.
       if (!s.chain(300, first_timer + 1, {637, 883, 1556, 1556, 1364, 664})) return false;
       const i64 nodes = s.page.node_count();
       const position field = s.chain(50, 0, {1094, 5});
       const position date = s.chain_n(150, field - 4096, {1196, 1417, 621});
       // The counts from here on cover the stretch from date to field, not the whole text as
       // above.
       const auto count = [&](keyword_id id) { return s.count(id, date, field); };
       const i64 near_timers = count(1364);
       // A bare script with no nodes passes, and so does a page of more than 100 nodes that
       // averages more than ten bytes for each. With 20000 bytes loaded that is 101 to 1999 nodes,
       // while 1 to 100 nodes are refused. Two timers near the field allow 3 to 9 of 1556, and 20
       // functions allow at most 9 returns.
       return (nodes == 0 || (nodes > 100 && nodes < s.loaded.len / 10)) &&
              between(field - date, 1000, 3000) && between(near_timers, 1, 3) &&
              count(883) == near_timers && count(664) == near_timers && count(1556) > near_timers &&
              count(1556) < 5 * near_timers && between(count(637), 9, 39) &&
              count(234) < count(637) / 2;
     }},
    {20427, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 65536) || s.page.node_count() > 9 || s.page.script_count() > 2) {
         return false;
       }
       const i64 returns = s.count(234);
       // The limits grow with the text. At 20000 bytes, 943 must occur more than 100 times, 1562
       // and 939 from 11 to 24 times each, and there must be more than 20 returns. Below 16000
       // bytes the fixed minimum of more than 15 returns is the stricter one. Twenty returns also
       // call for at least 6 functions and more than 30 of 1651.
       return s.count(436) <= 3 && s.count(909) == 1 && s.count(318) == 1 &&
              s.chain(150, 0, {436, 909, 318, 1443, 1123}) && s.count(943) > s.len / 200 &&
              s.count(1562) > s.len / 2000 && s.count(1562) < s.len / 800 &&
              s.count(939) > s.len / 2000 && s.count(939) < s.len / 800 && returns > s.len / 1000 &&
              returns > 15 && s.count(637) > returns - 15 && s.count(1651) > returns + returns / 2;
     }},
    {20435, 27,
     [](const rule_view& s) {
       if (!between(s.len, 32768, 65536) || s.page.node_count() > 9 || s.page.script_count() > 1) {
         return false;
       }
       const i64 declarations = s.count(276);
       // At 40000 bytes the chain must end past 10000, with 267 to 499 declarations, and with 200
       // to 400 each of functions and returns. Returns must also be fewer than functions, so equal
       // counts fail although both are in range.
       return s.count(909) == 1 && s.count(318) == 1 && s.count(774) <= 2 &&
              s.chain(100, 0, {909, 318, 1443, 1123}) > s.len / 4 && declarations > s.len / 150 &&
              declarations < s.len / 80 && s.count(943) > declarations / 3 &&
              s.count(606) > s.len / 1000 && s.count(1562) > s.len / 1000 &&
              s.count(1232) > s.len / 1000 && s.count(268) > s.len / 1000 &&
              s.letters > s.len / 2 && s.count(234) < s.count(637) &&
              s.each_between({637, 234}, s.len / 200, s.len / 100);
     }},
    {20446, 27,
     [](const rule_view& s) {
       // The four chains are sought from the start of the text independently, so they may overlap
       // or come in any order. The walk at the end compares links with PHP names and is left until
       // the cheap shares and counts have passed.
       return between(s.len, 3000, 8192) && s.page.node_count() <= 99 &&
              percent(s.len, s.loaded.len) > 70 && s.has(17) && between(s.count(660), 1, 9) &&
              s.count(276) <= 99 &&
              s.chain(300, 0, {1007, 1013, 1494, 1077, 339, 1232, 1572, 660}) &&
              s.chain(50, 0, {543, 1327}) && s.chain(50, 0, {17, 484}) &&
              s.chain(80, 0, {637, 110, 306, 1312, 1266}) && has_marked_link_for_each_php(s);
     }},
    {60261, 31,
     [](const rule_view& s) {
       // The length range comes first for a second reason: the divisions further on need a length
       // that isn't zero. Word counts pass at either extreme, at most 3 of both kinds or a density
       // above 4 in 1000. For 30000 bytes that means 150 or more together, so a middling number
       // fails. One of the three quote patterns in bulk is enough.
       return between(s.len, 20480, 65536) && between(s.loaded.len, s.len, s.len + 500) &&
              has_few_tags_and_no_html(s) && s.each_between({926, 909, 739}, 1, 3) &&
              between(s.count(1525), 1, 5) &&
              ((s.word_starts() <= 3 && s.word_pair() <= 3) ||
               (s.word_starts() + s.word_pair()) * 1000 / s.len > 4) &&
              (s.quotes(QS_APPEND_QUOTE) > 150 || s.quotes(QS_QUOTE_DOT) > 150 ||
               s.quotes(QS_QUOTE_COLON) > 150) &&
              between(s.quotes(QS_RPAREN_QUOTE), 1, 3) &&
              between(s.quotes(QS_LPAREN_QUOTE), 1, 3) &&
              s.quotes(QS_RPAREN_LBRACE) * 1000 / s.len > 9;
     }},
    // A decoder of character codes, and at the end an element that is added to the page.
    {20454, 38,
     [](const rule_view& s) {
       // A single 53 in the text means that the append found below is the one place where it can
       // happen.
       if (!between(s.len, 1024, 2048) || s.page.node_count() > 19 || !s.has(664) ||
           s.count(53) != 1 || !between(s.count(590), 1, 3)) {
         return false;
       }
       const position append = s.chain(100, 0, {1238, 53, 1215});
       const position decoder = s.chain(100, 0, {616, 763, 606, 234});
       const position second_decoder = s.chain(60, decoder, {616, 763, 590});
       // In 1600 bytes the decoder must end its chain before 400 and the append must come after
       // 1500. The step in between starts from the second decoder and must finish before the
       // append, which fixes the order of decoding, building and adding.
       return append > s.len - 100 && decoder < s.len / 4 &&
              s.chain(60, second_decoder, {1238, 1592, 927}) < append;
     }},
    {20457, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 131072)) return false;
       // The closing chain is searched from the opening, so the slice runs forward from the
       // opening to the last keyword of the closing run.
       const position opening = s.chain(80, 0, {742, 792, 276, 742});
       const text_span payload =
           s.text.slice(opening, s.chain(80, opening, {516, 229, 742, 742, 522}));
       // The share of letters is counted anew over the payload, as the tallies kept in the view
       // are not limited to this slice. The walk then looks at the words of the same slice.
       return percent(stats_count_letters(payload), payload.len) > 70 &&
              has_apostrophe_in_middle_word(payload);
     }},
    // Key handlers that swallow keys, beside alerts.
    {20458, 38,
     [](const rule_view& s) {
       if (s.len <= 1024 || !s.has_all({1266, 411, 1011}) || !between(s.count(1018), 4, 19)) {
         return false;
       }
       const position handler = s.chain(80, 0, {306, 617, 1651, 411});
       const position result = s.next(234, handler);
       const position second_handler = s.chain(80, 0, {306, 299, 1651, 411});
       const position second_result = s.next(234, second_handler);
       // The first handler needs its return within reach and a value straight after it. Beyond
       // that there are two ways to pass: a short second handler of 30 to 80 bytes that leads on
       // to an alert, or a text of 4096 to 16384 bytes with an alert close behind 1364. The outer
       // parentheses keep the length limit with the second way alone.
       return s.has(635, result, result + 10) && between(result - handler, 100, 300) &&
              s.chain(150, 0, {375, 1662, 1651, 411, 1011, 635}) &&
              ((between(second_result - second_handler, 30, 80) &&
                (s.chain(50, second_result, {306, 142, 1266}) ||
                 s.chain(100, second_result, {1266, 1169}))) ||
               (between(s.len, 4096, 16384) && s.chain(50, 0, {1364, 1651, 1266})));
     }},
    {20459, 38,
     [](const rule_view& s) {
       // The long chain of eight keywords is tested here to turn most texts away before the
       // handler is measured. The value at its end may stand anywhere, not necessarily in the
       // handler found below.
       if (s.len <= 1024 || !s.has_all({1266, 411, 1011}) || !between(s.count(1018), 3, 29) ||
           !s.chain(20, 0, {1556, 1217}) ||
           !s.chain(180, 0, {142, 1651, 375, 1662, 1651, 411, 1011, 635})) {
         return false;
       }
       const position handler = s.chain(40, 0, {306, 142, 1651});
       // The end is picked by keyword, not by nearness. If 522 stands 3000 bytes after the handler
       // and a declaration stands 1000 bytes after it, the end is at 3000. The others are used
       // when 522 doesn't follow at all.
       const position end =
           s.next(522, handler).or_else(s.next(276, handler)).or_else(s.next(776, handler));
       // The number of key events sets the scale for the rest: with two of them, 375 may occur 2
       // to 9 times, 621 at least twice and 1011 at least three times.
       const i64 key_events = s.count(1662, handler, end);
       return between(end - handler, 400, 5000) && between(s.count(1651, handler, end), 4, 14) &&
              between(key_events, 1, 4) && between(s.count(375, handler, end), key_events, 9) &&
              s.count(621, handler, end) >= key_events &&
              s.count(1011, handler, end) > key_events &&
              (s.chain(150, 0, {1266, 1169}) || s.chain(150, 0, {1266, 276, 1217}));
     }},
    {20460, 38,
     [](const rule_view& s) {
       if (!s.has_all({590, 763})) return false;
       const position write = s.chain(200, 0, {590, 590, 763, 590, 522});
       // The declaration is the first one within the 300 bytes before the write, and the length is
       // the first after that declaration.
       const position declaration = s.next(276, write - 300);
       const position length = s.next(1013, declaration);
       // One length alone may occur in those 300 bytes, so the one found is the loop's own. The
       // order of declaration, length and write has to hold before the slice is cut, because the
       // walk reads from the declaration up to the length.
       return s.count(1013, write - 300, write) == 1 && declaration < length && length < write &&
              repeats_bytes_after_quote_and_equals(s.text.slice(declaration, length));
     }},
    // Numbers between '#' signs, which a later loop turns into characters and writes.
    {20461, 38,
     [](const rule_view& s) {
       if (!s.has_all({1508, 763})) return false;
       const position loop = s.chain(200, 0, {1523, 1013, 1523, 1508, 1508, 763, 522});
       // The chain ends on the write, and more than 2048 bytes must precede it to leave room for
       // the list of numbers. The walk is given that position so that it knows where the list has
       // to stop.
       return loop > 2048 && has_hash_separated_numbers(s, loop);
     }},
    {20467, 38,
     [](const rule_view& s) {
       // The searched text is under a quarter of the page, so the page is mostly markup. The word
       // 1672 is therefore sought in the loaded bytes, where a search of the text alone could miss
       // it. Four to ten form tags stand for about two to five forms.
       return between(s.page.node_count(), 151, 299) && s.len < s.loaded.len / 4 &&
              between(s.page.count(TAG_FORM), 4, 10) && between(s.page.count(TAG_LINK), 1, 3) &&
              has_long_link_target(s) && s.holds(s.loaded, 1672) && has_only_like_php_forms(s);
     }},
    // A long downloader that sends its request at the very end.
    {20468, 27,
     [](const rule_view& s) {
       if (!between(s.len, 7000, 16384) || s.page.node_count() > 9 ||
           !s.each_between({909, 1576, 1258, 672}, 1, 1)) {
         return false;
       }
       // The inner chain finds the eval and replacement, and the outer one goes on from there to
       // the request, so a request that stands earlier doesn't count.
       const position request = s.chain(50, s.chain(30, 0, {672, 939}), {357, 635});
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       const i64 branches = s.count(436);
       // With 8000 bytes both loaded and searched, semicolons and equals signs must each number
       // 200 to 400, and digits 666 to 1000. The semicolon range mixes the two lengths: it closes
       // once the loaded bytes pass about twice the text, which keeps out scripts buried in a
       // large page. Ten functions allow 10 to 20 returns.
       return request > s.len - 1024 && s.has(238, request, TO_END) &&
              between(s.hist(';'), s.loaded.len / 40, s.len / 20) &&
              between(s.hist('='), s.loaded.len / 40, s.loaded.len / 20) &&
              s.letters > s.loaded.len / 2 &&
              between(s.digits, s.loaded.len / 12, s.loaded.len / 8) && between(functions, 2, 20) &&
              between(returns, functions, 2 * functions) && branches <= 19 &&
              between(functions + branches + returns, 5, 50);
     }},
    {20469, 27,
     [](const rule_view& s) {
       if (!between(s.len, 7000, 50000) || s.page.node_count() > 9 || s.count(909) != 1 ||
           s.count(1576) != 1 || !between(s.count(1258), 1, 2) || !between(s.count(939), 1, 4)) {
         return false;
       }
       const position request = s.chain(50, 0, {357, 635});
       // The three ways of reaching the replacement are tried in order of preference, and a later
       // one is used when those before it are absent.
       const position replace = s.chain(50, 0, {1576, 939})
                                    .or_else(s.chain(25, 0, {234, 939}))
                                    .or_else(s.chain(40, 0, {897, 939}));
       const i64 functions = s.count(637);
       const i64 returns = s.count(234);
       const i64 branches = s.count(436);
       // Compared with 20468 the counts scale with the length: 20000 bytes allow fewer than 50
       // functions, and 20 to 133 functions, returns and branches together. The separate test for
       // a return is needed because half of one function rounds down to zero, and a text with no
       // return would then be within range.
       return request > s.len - 2048 && s.has(238, request, TO_END) &&
              between(s.hist(';'), s.loaded.len / 40, s.len / 20) &&
              between(s.hist('='), s.loaded.len / 40, s.loaded.len / 15) &&
              s.letters > s.loaded.len / 2 && s.digits > s.loaded.len / 20 &&
              (percent(replace, s.len) > 70 || s.next(90, s.len / 2)) && functions < s.len / 400 &&
              returns > 0 && between(returns, functions / 2, 2 * functions) &&
              branches < s.len / 400 &&
              between(functions + returns + branches, s.len / 1000, s.len / 150);
     }},
    // Two functions in a row that decode character codes.
    {20470, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 4096) || s.page.node_count() > 14 || !s.has_all({606, 763, 664})) {
         return false;
       }
       // The chain ends on the start of a function keyword, so this is where the second function
       // begins, right behind the return of the first.
       const position second = s.chain(100, 0, {763, 234, 637});
       const position end = s.next(234, second + 10);
       // Searching from 400 bytes back takes the earliest function in that window. If the second
       // starts at 1000, the first must start between 600 and 850, and the return that ends the
       // second between 1700 and 2024.
       const position first = s.next(637, second - 400);
       // Occurrences of 11 and 105 must be equal in number within the second function, and the
       // test for more than zero stops two absences from passing as equal.
       const i64 lengths = s.count(11, second, end);
       return between(end - second, 700, 1024) && s.each_once({637, 763, 276}, second, end) &&
              between(s.count(1007, second, end), 2, 4) && lengths > 0 &&
              s.count(105, second, end) == lengths && between(second - first, 150, 400) &&
              s.each_once({11, 763, 664}, first, second) &&
              between(s.count(606, first, second), 1, 2);
     }},
    // A dropper that writes an executable to the temporary folder and runs it.
    {20477, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192) || s.page.node_count() > 9 ||
           !s.has_all({586, 1258, 1550, 171}) || !s.each_between({1014, 1180, 1679}, 1, 1) ||
           !s.each_between({1469, 288}, 1, 2)) {
         return false;
       }
       const position folder = s.first(1014);
       const position end = s.next(1622, folder);
       const position file = s.chain(300, 0, {1324, 1180, 1135});
       // For a text of 6000 bytes the folder and the end must lie 400 to 750 bytes apart. The file
       // is created before that end, and the chain that writes, saves and closes it goes on from
       // the file and must finish before the end as well.
       return between(end - folder, s.len / 15, s.len / 8) && file < end &&
              s.chain(300, file, {1550, 591, 1515, 280}) < end && percent(s.digits, s.len) <= 7;
     }},
    {20478, 27,
     [](const rule_view& s) {
       if (!between(s.len, 100, 1024) || s.page.node_count() > 9 ||
           !s.each_between({739, 288, 1393}, 1, 1)) {
         return false;
       }
       const position exec = s.first(739);
       const position close = s.next(280, exec);
       // More than half of the text has to lie between the start of the run and its close, so the
       // script does little else. The seven keywords must all be reached before the close, each
       // within the gap of the last.
       return close - exec > s.len / 2 &&
              s.chain(200, exec, {1132, 313, 212, 1237, 522, 1623, 1449}) < close;
     }},
    {20481, 27,
     [](const rule_view& s) {
       if (!between(s.len, 100, 1024) || s.page.node_count() > 9) return false;
       const position declaration = s.first(276);
       const position location = s.first(1255);
       // The result is the start of the fifth keyword, so the distance to the location below is
       // measured from the end of the link.
       const position link = s.chain(50, 0, {414, 1327, 1107, 1074, 805});
       // In 600 bytes the location must come at least 81 percent of the text after the
       // declaration, and the link 200 to 550 bytes before the location. The declaration itself
       // must start within the first ten bytes.
       return declaration <= 9 && percent(location - declaration, s.len) >= 81 &&
              between(link, declaration, location) &&
              between(location - link, s.len / 3, s.len - 50);
     }},
    {20484, 27,
     [](const rule_view& s) {
       if (!between(s.len, 10240, 32768) || s.letters <= s.len / 2 ||
           !s.has_all({1540, 105, 1473})) {
         return false;
       }
       const position array = s.first(4);
       // The array is measured to the next declaration, which has to follow it by 200 to 500
       // bytes. That distance stands for the length of the list, so an array of a few items fails.
       return s.each_between({1229, 280, 909}, 1, 1) && between(s.count(629), 1, 2) &&
              between(s.count(660), 1, 3) && between(s.count(1075), 5, 14) &&
              between(s.count(637), 11, 19) && s.chain(40, 0, {1141, 234}) &&
              between(s.next(276, array) - array, 200, 500);
     }},
    // A script that redirects to the same long address as a meta tag.
    {20485, 27,
     [](const rule_view& s) {
       if (!between(s.len, 100, 10240) || s.page.node_count() > 19 ||
           !between(s.page.script_count(), 1, 2) || !between(s.page.count(TAG_META), 1, 6)) {
         return false;
       }
       const position redirect = s.chain(50, 0, {1255, 939, 306, 1255});
       // The chain ends on the second 1255, where the address follows. The test for a found
       // position comes first because the walk starts from it.
       return redirect && repeats_meta_content(s, redirect);
     }},
    {20488, 27,
     [](const rule_view& s) {
       if (!between(s.len, 262144, 524288) || percent(s.letters, s.len) <= 70 ||
           s.count(1679) > 4 || s.count(744) > 2) {
         return false;
       }
       const position file = s.chain(100, 0, {1425, 1180, 744});
       const position tail = s.next(90, file);
       // From here on the counts run over the tail alone, after the bulk of the text.
       const i64 lookups = s.count(268, tail, TO_END);
       // In 300000 bytes the file object stands in the first hundred and the tail comes more than
       // 270000 bytes later. The eval is counted twice, in the whole text and in the tail, so that
       // the one eval must be the one after the bulk.
       return file <= 99 && percent(tail - file, s.len) > 90 && between(lookups, 4, 6) &&
              s.count(1508, tail, TO_END) == lookups && s.count(763, tail, TO_END) < lookups &&
              s.count(672) == 1 && s.count(672, tail, TO_END) == 1 &&
              s.chain(60, tail, {1523, 1013, 672}) && s.chain(400, tail, {909, 675, 288, 586, 280});
     }},
    {20492, 27,
     [](const rule_view& s) {
       // The punctuation limits scale with the length. For 20000 bytes they are 2000 to 5000
       // spaces, 800 to 2000 equals signs, 666 to 1333 plus signs and 100 to 200 dots, with commas
       // in the range of the equals signs but fewer than them. Declarations must number 81 to 132.
       return between(s.len, 16384, 32768) && s.page.node_count() <= 9 &&
              s.page.script_count() == 1 && between(percent(s.letters, s.len), 16, 29) &&
              between(percent(s.digits, s.len), 21, 34) && s.first(276) <= 9 &&
              between(s.hist(' '), s.len / 10, s.len / 4) &&
              between(s.hist('='), s.len / 25, s.len / 10) &&
              between(s.hist('+'), s.len / 30, s.len / 15) &&
              between(s.hist(','), s.len / 25, s.len / 10) &&
              between(s.hist('.'), s.len / 200, s.len / 100) && s.hist(',') < s.hist('=') &&
              s.count(276) > s.len / 250 && s.count(276) < s.len / 150 && s.count(1229) <= 3 &&
              s.count(1258) <= 1;
     }},
    // A small page whose only script checks a form that posts to a PHP script.
    {20495, 38,
     [](const rule_view& s) {
       // Two tags of a kind mean one element with its opening and closing tag, so the page has a
       // single title, script and form. Inputs have no closing tag in HTML and are counted one for
       // one.
       if (!between(s.loaded.len, 2000, 5000) || !between(s.len, 200, 500) ||
           !between(s.page.node_count(), 100, 300) || s.page.count(TAG_TITLE) != 2 ||
           s.page.count(TAG_SCRIPT) != 2 || s.page.count(TAG_FORM) != 2 ||
           !between(s.page.count(TAG_INPUT), 2, 5) || !between(s.count(234), 1, 3)) {
         return false;
       }
       const position function = s.first(637);
       const position end = s.chain(15, function, {234, 1074});
       const page_node form = s.page.first(TAG_FORM);
       // The function must be 200 to 400 bytes long and also more than 85 percent of the text. The
       // upper limit therefore bites sooner than the length range suggests: 400 bytes of a
       // 500-byte text are just 80 percent. The last two tests read the form's own attributes, so
       // a PHP name elsewhere on the page doesn't help.
       return between(end - function, 200, 400) && percent(end - function, s.len) > 85 &&
              s.has(1266, function, end) && s.holds(form.value(ATTR_ACTION), 1327) &&
              s.holds(form.value(ATTR_ONSUBMIT), 234);
     }},
    // Each script writes an escaped piece of a page with a form.
    {20504, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4000, 6000) || percent(s.len, s.loaded.len) > 49 ||
           !between(s.page.node_count(), 21, 49)) {
         return false;
       }
       // Halving the tags gives the number of script elements. Zero has to be refused outright,
       // since a page with no script and no writes would otherwise show three equal counts.
       const i64 scripts = s.page.count(TAG_SCRIPT) / 2;
       if (scripts == 0 || s.count(572) != scripts || s.count(522) != scripts) return false;
       const position write = s.chain(25, 0, {522, 572});
       // The function must follow the first write and end before the second one starts. The search
       // for that second write begins one byte further on so that it doesn't find the first again.
       return s.chain(150, write, {637, 414, 677, 621, 67, 1433}) <
                  s.chain(25, write + 1, {522, 572}) &&
              s.chain(40, 0, {245, 1382, 1327}) &&
              between(percent(s.hist('%'), s.loaded.len), 31, 39);
     }},
    {20505, 38,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 16384) || !between(s.count(1364), 1, 4) ||
           !s.each_between({1556, 17}, 1, 2) || s.count(1238) > 9) {
         return false;
       }
       // The mouse handler and the alert are each measured to the next 1518, and the alert is
       // sought after the handler has ended so that the two stretches can't overlap. In 10000
       // bytes they must take up 2000 to 5000 and 1000 to 2500 bytes.
       const position mouse = s.chain(30, 0, {1238, 202, 1651, 54});
       const position mouse_end = s.next(1518, mouse);
       const position alert = s.chain(50, mouse_end, {1238, 1545, 1651, 1266});
       return between(mouse_end - mouse, s.len / 5, s.len / 2) &&
              between(s.next(1518, alert) - alert, s.len / 10, s.len / 4) &&
              s.chain(200, 0, {1536, 17, 1518, 1389, 1536, 605}) &&
              s.chain(80, 0, {1518, 1389, 848, 1389});
     }},
    {60262, 31,
     [](const rule_view& s) {
       // Word starts and word pairs have ranges that overlap between 5 and 7, so the two counts
       // may be equal, but neither may be zero. The seven patterns at the end need one occurrence
       // each, where the counts before them have upper limits too.
       return between(s.len, 2048, 8192) && between(s.loaded.len, s.len, s.len + 128) &&
              has_few_tags_and_no_html(s) && s.has_all({763, 664, 1281}) &&
              between(s.count(1651), 2, 6) && s.each_between({103, 283}, 1, 5) &&
              between(s.count(1013), 2, 6) && between(s.word_starts(), 5, 11) &&
              between(s.word_pair(), 3, 7) &&
              has_each_pattern(
                  s, {QS_RBRACKET_LPAREN, QS_LBRACKET_QUOTE, QS_RPAREN_PLUS, QS_RPAREN_RBRACKET,
                      QS_LPAREN_QUOTE, QS_QUOTE_DOT, QS_BIT_OPERATOR});
     }},
    {60263, 31,
     [](const rule_view& s) {
       // Seven keywords must all be present, and this carries more weight than the two patterns,
       // which ask for a single hit each. Word starts and pairs are kept to 4 or fewer.
       return between(s.len, 2048, 6144) && between(s.loaded.len, s.len, s.len + 128) &&
              has_few_tags_and_no_html(s) && s.has_all({1449, 672, 1012, 1508, 939, 1044, 1576}) &&
              s.each_between({1651, 926}, 1, 6) && between(s.word_starts(), 1, 4) &&
              between(s.word_pair(), 1, 4) && has_each_pattern(s, {QS_BIT_OPERATOR, QS_LPAREN_NEW});
     }},
    // A downloader that also writes to the registry.
    {60264, 31,
     [](const rule_view& s) {
       // The text must be strictly shorter than the loaded bytes, so a script with nothing at all
       // around it doesn't match. Each group of alternatives stands for one step that can be done
       // with either keyword, while the nine before them are indispensable.
       return between(s.len, 4096, 16384) && s.len < s.loaded.len && has_few_tags_and_no_html(s) &&
              s.has_all({1469, 948, 1479, 502, 325, 926, 507, 726, 1012}) &&
              s.has_any({1576, 704}) && s.has_any({606, 490}) && s.has_any({739, 586});
     }},
    {60265, 31,
     [](const rule_view& s) {
       // Nothing ties the loaded length to the text here, unlike in several neighbouring blocks,
       // so the limit on tags alone restrains the page. Thirty to 80 functions and eleven
       // different patterns make up for it.
       return between(s.len, 8192, 32768) && has_few_tags_and_no_html(s) &&
              s.has_all({672, 1449, 726, 1126, 763}) && between(s.word_pair(), 1, 4) &&
              between(s.count(637), 30, 80) &&
              has_each_pattern(
                  s, {QS_APPEND_QUOTE, QS_RBRACKET_LPAREN, QS_LBRACKET_QUOTE, QS_RPAREN_PLUS,
                      QS_RPAREN_RBRACKET, QS_RBRACKET_PLUS, QS_QUOTE_DOT, QS_RBRACKET_LBRACKET,
                      QS_EQUALS_DIGIT, QS_QUOTE_DIGIT, QS_LONG_NUMBER});
     }},
    {60266, 31,
     [](const rule_view& s) {
       // At most 15 declarations in at least 102400 bytes is fewer than one for every 6800, which
       // leaves the bulk of the text to data. A minimum of five keeps out a text that is a single
       // block of data.
       return between(s.len, 102400, 204800) && s.len < s.loaded.len &&
              has_few_tags_and_no_html(s) && s.has_all({1012, 726, 1508, 325, 763}) &&
              s.has_any({490, 606}) && s.each_between({103, 1322, 926, 1651}, 1, 5) &&
              between(s.count(1525), 1, 10) && between(s.count(276), 5, 15) &&
              s.word_starts() <= 1 && s.quotes(QS_RBRACKET_LPAREN) > 0;
     }},
    // Downloaders that save the answer in a special folder and run it.
    {60270, 31,
     [](const rule_view& s) {
       // Many word starts together with at most one word pair set this apart: 6 to 14 of the first
       // and 0 or 1 of the second.
       return between(s.len, 1024, 4096) && between(s.loaded.len, s.len, s.len + 128) &&
              has_few_tags_and_no_html(s) &&
              s.has_all({586, 283, 606, 325, 1288, 1469, 704, 764}) &&
              between(s.word_starts(), 6, 14) && s.word_pair() <= 1;
     }},
    {60273, 31,
     [](const rule_view& s) {
       // The absence of 693 and 1238 matters as much as the twelve required words, as it shuts out
       // scripts that work on a page. Word starts are left free here, whereas 60270 limits them.
       return between(s.len, 1024, 4096) && s.len < s.loaded.len && has_few_tags_and_no_html(s) &&
              s.has_none({693, 1238}) &&
              s.has_all({586, 726, 1012, 507, 606, 849, 325, 502, 926, 1469, 704, 764}) &&
              s.word_pair() <= 1 && has_each_pattern(s, {QS_RBRACKET_LPAREN, QS_LBRACKET_QUOTE});
     }},
    // A long list of character codes that is handed to eval.
    {20508, 27,
     [](const rule_view& s) {
       // The list is recognised by its mix: in 4000 bytes, 500 to 1000 commas, with digits above
       // half and letters below a third. The first declaration must come 1024 to 2048 bytes after
       // the first 1540, and the branch that leads to the eval lies in the later half.
       return between(s.len, 2048, 5000) && s.page.node_count() <= 29 &&
              s.page.count(TAG_SCRIPT) <= 7 && between(s.hist(','), s.len / 8, s.len / 4) &&
              between(s.count(672), 1, 5) && between(s.count(1540), 1, 3) && s.count(436) == 1 &&
              percent(s.digits, s.len) > 50 && percent(s.letters, s.len) <= 29 &&
              between(s.first(276) - s.first(1540), 1024, 2048) &&
              s.chain(100, 0, {436, 672}) > s.len / 2;
     }},
    // A coin miner's library, and the call that starts it.
    {20512, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 102400, 1048576) && s.has_all({1113, 754, 724}))) return false;
       const position miner = s.chain(60, 0, {1560, 1651, 199, 199, 103});
       // The search skips 102400 bytes past the miner, so that the start found is the one behind
       // the library and not a mention inside it. The test below then caps the distance at 150000.
       const position start = s.chain(200, miner + 102400, {724, 749});
       // The position is carried through three chains and into a fourth because the permitted gap
       // changes along the way, from 40 to 80 and then to 60. Each part begins where the one
       // before ended, so the order of the keywords holds across the whole run.
       position step = s.chain_n(40, miner - 100, {92, 749, 1651});
       step = s.chain(80, step, {502, 375, 1675, 1651});
       step = s.chain(80, step, {1207, 1687, 1576});
       return between(s.count(1177, miner, start), 1, 3) &&
              between(start - miner, 102400, 150000) &&
              between(s.count(754, miner - 100, start), 1, 3) &&
              s.next(1113, miner - 100) < start && s.chain(60, step, {314, 357, 1070}) < start &&
              percent(s.digits, s.len) <= 4 && 3 * s.digits < s.punctuation;
     }},
    {60274, 31,
     [](const rule_view& s) {
       // One to four square brackets and 6 to 14 braces in 32768 bytes or more show a script with
       // hardly any structure around its data.
       return between(s.len, 32768, 131072) && between(s.loaded.len, s.len, s.len + 128) &&
              has_few_tags_and_no_html(s) && between(s.hist('['), 1, 4) &&
              between(s.hist('{'), 6, 14) && s.has_none({693, 1238}) && s.has(1674) &&
              s.each_between({1254, 939, 926, 1069, 1193}, 1, 3) && between(s.count(276), 1, 10) &&
              between(s.word_pair(), 1, 3) && between(s.word_starts(), 1, 5);
     }},
    {60275, 31,
     [](const rule_view& s) {
       // At least four word pairs are required with at most one word start, the opposite leaning
       // to 60270. One to three assignments of a quoted string point to the data being held in few
       // pieces.
       return between(s.len, 32768, 524288) && has_few_tags_and_no_html(s) &&
              s.has_none({693, 1238}) && s.has_all({325, 490, 1469, 763, 764}) &&
              s.each_between({45, 726, 1012, 926, 1651}, 1, 3) && between(s.count(276), 5, 15) &&
              s.word_starts() <= 1 && s.word_pair() >= 4 &&
              between(s.quotes(QS_ASSIGN_QUOTE), 1, 3);
     }},
    // A packed script near the end whose word list is that of an inserted script element.
    {20515, 27,
     [](const rule_view& s) {
       if (!between(s.len, 800, 524288) || s.page.node_count() > 7) return false;
       // Longer texts are searched in their last 4096 bytes, and shorter ones from byte 1 because
       // the subtraction would go below zero.
       const position packer = s.next(420, s.len > 4096 ? s.len - 4096 : 1);
       const position split = s.next(324, packer);
       // The word list is taken to be the 300 bytes before the split. As the split must lie at
       // least 400 bytes after the packer, that window begins at least 100 bytes behind it, and
       // the test that the split is past 300 keeps it inside the text.
       const position words = split - 300;
       return between(split - packer, 400, 2048) && split > 300 &&
              s.each_once({1623, 1592, 573, 53, 71}, words, split) &&
              s.count(763, words, split) <= 1 &&
              s.count(664, words, split) == s.count(763, words, split) &&
              s.holds_any(s.text.slice(words, split), {set2(45, 8), set2(41, 8)});
     }},
    {20520, 27,
     [](const rule_view& s) {
       const i64 contents = s.count(1556);
       // The other counts follow from the number of 1556: with 9 of them the text needs at least 9
       // of 1029 and 4 functions. The walk over the run of functions comes last, since the text
       // may be a megabyte long.
       return between(s.len, 600, 1048576) && contents > 6 && s.count(1029) >= contents &&
              s.count(637) >= contents / 2 && s.chain(80, 0, {1029, 1238, 621, 1029}) &&
              has_run_of_display_functions(s);
     }},
    {20522, 38,
     [](const rule_view& s) {
       // Passing the same count as both limits demands that the four words occur exactly as often
       // as 781, so if 781 occurs twice, each of them must too. One long form tag that names a PHP
       // script is enough here.
       return between(s.loaded.len, 4096, 32768) && between(s.len, 100, 300) &&
              between(s.page.node_count(), 100, 200) && between(s.page.count(TAG_FORM), 1, 4) &&
              s.page.count(TAG_IMG) <= 29 && s.page.count(TAG_INPUT) <= 7 &&
              between(s.count(781), 1, 3) &&
              s.each_between({964, 517, 855, 1642}, s.count(781), s.count(781)) &&
              count_long_php_form_tags(s) > 0;
     }},
    {20525, 38,
     [](const rule_view& s) {
       // This counts form tags, so eight of them are four forms. Inputs must then number 16 to 32,
       // and the long PHP form tags exactly four, one for each form, where 20522 is content with a
       // single one.
       const i64 forms = s.page.count(TAG_FORM);
       return between(s.loaded.len, 4096, 32768) && between(s.len, 100, s.loaded.len / 8) &&
              between(s.page.node_count(), 100, 400) && between(forms, 4, 12) &&
              s.page.count(TAG_IMG) <= 29 &&
              between(s.page.count(TAG_INPUT), 2 * forms, 4 * forms) &&
              between(s.count(781), 1, 3) &&
              s.each_between({964, 517, 855, 1642}, s.count(781), s.count(781)) &&
              count_long_php_form_tags(s) == forms / 2;
     }},
    {20533, 38,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 16384, 32768) || s.len >= 2048 || s.page.count(TAG_FORM) != 2) {
         return false;
       }
       const i64 inputs = s.page.count(TAG_INPUT);
       const i64 scripts = s.page.script_count();
       const text_span action = s.page.first(TAG_FORM).value(ATTR_ACTION);
       // Labels are counted by tags and inputs singly, so 12 inputs go with 22 to 26 label tags,
       // about one label each. The fingerprint is looked up under this block's own number, so the
       // two have to be changed together.
       return between(inputs, 11, 19) &&
              between(s.page.count(TAG_LABEL), 2 * inputs - 2, 2 * inputs + 2) &&
              between(s.count(276), 1, 3) && scripts > 4 &&
              between(s.page.count(TAG_SCRIPT), 4 * scripts, 6 * scripts) &&
              between(action.len, 5, 15) && s.holds(action, 1327) &&
              s.has_fingerprint(20533, s.text);
     }},
    // A page of links that each open a pop-up window.
    {20534, 38,
     [](const rule_view& s) {
       // One script element, hence two script tags, has to go with a script count above 2. The
       // script count must therefore take in more than script elements, and the two tests can't
       // replace each other.
       if (!between(s.loaded.len, 2000, 8000) || s.len >= 2048 || s.page.node_count() > 99 ||
           s.page.count(TAG_FORM) > 2 || s.page.count(TAG_SCRIPT) != 2 ||
           s.page.script_count() <= 2 || !between(s.count(637), 1, 3) ||
           !between(s.count(457), 4, 10)) {
         return false;
       }
       const position popup = s.chain(20, 0, {637, 457});
       const position open = s.next(357, popup);
       const text_span title = s.page.title();
       // The pop-up function runs 200 to 300 bytes to its opening call. A title has to be longer
       // than the word that it holds, under a limit passed with each set, and one of the three
       // sets is enough. The links are walked last.
       return between(open - popup, 200, 300) && s.count(103, popup, open) == 1 &&
              (s.holds_longer_than(title, set2(339), 4) ||
               s.holds_longer_than(title, set2(374), 4) ||
               s.holds_longer_than(title, set2(1), 4)) &&
              has_mostly_popup_links(s);
     }},
    // Each script writes an escaped piece of a page with a form and a timer.
    {20535, 38,
     [](const rule_view& s) {
       const i64 scripts = s.page.script_count();
       if (!between(s.loaded.len, 10240, 16384) || !between(s.len, 3000, 6000) ||
           s.page.node_count() >= 50 || !between(scripts, 3, 5) || s.count(522) != scripts ||
           s.count(572) != scripts) {
         return false;
       }
       const position function = s.first(637);
       const position timer = s.next(17, function);
       // The counts inside the timer's function must agree: with three of 1556 there have to be
       // three splits and three of 621, so that each unit shown is worked out in the same way.
       const i64 contents = s.count(1556, function, timer);
       // Both shares are taken of the loaded bytes, and together they need at least 72 percent.
       // With 12000 bytes loaded that is about 3720 percent signs and 4920 digits or more.
       // Dividing by the length of the text, which is far shorter, would make this a different
       // rule.
       return between(timer - function, 300, 500) && between(contents, 2, 3) &&
              s.count(283, function, timer) == contents &&
              s.count(621, function, timer) == contents &&
              between(percent(s.hist('%'), s.loaded.len), 31, 39) &&
              between(percent(s.digits, s.loaded.len), 41, 59) && s.count(1327) == 1 &&
              s.count(245) == 2;
     }},
    // A password form that offers a document, on a page whose links mostly lead to one place.
    {20537, 38,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 10240, 16384) || s.len >= 1024 || s.page.count(TAG_FORM) != 2 ||
           s.page.count(TAG_INPUT) != 4 || s.page.count(TAG_STYLE) != 2 ||
           !between(s.page.count(TAG_A), 10, 20)) {
         return false;
       }
       const text_span title = s.page.title();
       // The style sheet alone must exceed half of the loaded bytes. The last test works on link
       // tags: twelve of them are six links, and more than four repeated targets are then needed.
       return (s.chain(80, 0, {1238, 347, 5, 384}) || s.chain(80, 0, {1238, 347, 5, 436})) &&
              s.page.text_of(TAG_STYLE).len > s.loaded.len / 2 &&
              (s.holds_longer_than(title, set2(371, 32), 8) ||
               s.holds_longer_than(title, set2(166, 32), 8)) &&
              has_marked_span_in_form(s) && has_view_document_submit(s) &&
              count_repeated_short_targets(s) > s.page.count(TAG_A) / 3;
     }},
    // A large sign-in page that posts to a PHP script.
    {20539, 38,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 102400, 524288) || s.len <= s.loaded.len / 2 ||
           s.page.node_count() > 199 || !between(s.page.script_count(), 3, 8) ||
           s.page.count(TAG_FORM) != 2 || s.page.count(TAG_BUTTON) != 2) {
         return false;
       }
       const text_span action = s.page.first(TAG_FORM).value(ATTR_ACTION);
       const text_span title = s.page.title();
       // Taking the last four bytes and asking what they begin with tests how the address ends,
       // and the minimum length of 4 ensures that those bytes exist. The title may hold one word
       // that settles it or two that must appear together.
       return between(action.len, 4, 16) && between(s.page.count(TAG_INPUT), 2, 20) &&
              s.begins_with(action.last(4), set2(156)) && between(title.len, 12, 30) &&
              s.holds(title, set2(364)) &&
              (s.holds(title, set2(195)) || s.holds_all(title, {set2(125), set2(22)})) &&
              has_sign_in_lure_button(s);
     }},
    // A page in a mail whose head holds an object, and whose script ends with a click.
    {20540, 38,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 4096, 8192) || !between(s.len, 100, 300) ||
           s.page.node_count() > 99 || !between(s.page.script_count(), 1, 3) ||
           s.page.count(TAG_OBJECT) != 2 || !between(s.page.count(TAG_PARAM), 20, 30)) {
         return false;
       }
       const page_node head = s.page.first(TAG_HEAD);
       // The last 1360 must start within the final 19 bytes of the script. The head runs from its
       // opening tag to the next tag of the same name, and must cover more than 80 percent of the
       // page, over 4000 of 5000 bytes. Its offset has to be above zero, so a head at the very
       // first byte doesn't count.
       return s.count(1360) == 1 && between(s.count(276), 2, 4) && s.len - s.first(1360) <= 19 &&
              head.offset() > 0 &&
              percent(head.next_same().offset() - head.offset(), s.loaded.len) > 80 &&
              s.feature(FEAT_ORIGIN_MSG) && has_padded_link_parameter(s);
     }},
    // A small sign-in page that offers a file.
    {20543, 38,
     [](const rule_view& s) {
       if (s.len >= 1024 || s.page.count(TAG_FORM) != 2 || s.page.count(TAG_INPUT) != 4 ||
           s.page.node_count() > 99) {
         return false;
       }
       const text_span title = s.page.title();
       const text_span action = s.page.first(TAG_FORM).value(ATTR_ACTION);
       // The form may post to the bare "#", which is handled by script, or to an address longer
       // than four bytes that names a PHP script. Both title words are needed together.
       return between(title.len, 10, 40) && s.holds_all(title, {set2(295, 32), set2(148, 32)}) &&
              (action == "#" || (action.len > 4 && s.holds(action, 1327))) &&
              has_view_file_input(s);
     }},
    // On a checkout page it gathers what is typed into the fields and posts it to a PHP script.
    {20544, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 8192) || s.page.node_count() > 99) return false;
       // The search starts from the test for the checkout page, and everything below is found from
       // it in turn. Without it there is nothing to start from, hence the early return.
       const position checkout = s.chain(100, 0, {1193, 895, 1255, 238});
       if (!checkout) return false;
       const position query = s.next(1423, checkout);
       const position function = s.next(1651, query);
       // One position is threaded through four chains, with gaps of 100, 180, 180 and 50, because
       // the stretches between the stages differ in length. Collecting the fields, encoding them
       // and sending them must therefore follow in this order.
       position step = s.chain(100, function, {1651, 238, 1312, 313, 589});
       step = s.chain(180, step, {1186, 1322, 1186, 1186, 1058, 1186, 347, 375, 1360});
       step = s.chain(180, step, {1423, 245, 375, 1544});
       step = s.chain(50, step, {502, 1229, 971, 1604});
       // The five words that choose the fields are looked for between the query and the function.
       // The request must end before the point where the timer sets the sending off.
       return s.has_all({1410, 1581, 345, 1007, 1013}, query, function) &&
              s.chain(150, step, {1327, 1330, 1258}) < s.chain(30, checkout, {17, 238});
     }},
    // The same with its strings moved into a table.
    {20545, 27,
     [](const rule_view& s) {
       // A text of 3000 bytes needs 101 to 299 of 1461, which is the density that a table of
       // strings gives.
       if (!between(s.len, 2048, 4096) || s.page.node_count() > 99 || s.count(1461) <= s.len / 30 ||
           s.count(1461) >= s.len / 10) {
         return false;
       }
       const position table = s.first(276);
       // The search starts four bytes on to step over the first declaration, so the table reaches
       // to the second one and must end within the first 1024 bytes.
       const position end = s.next(276, table + 4);
       // The words that 20544 finds spread through its code must here lie in the table, ahead of
       // its end. The timer must start in the last 49 bytes, and the double quotes outnumber the
       // semicolons.
       return table <= 99 && end <= 1023 && s.len - s.first(17) <= 49 &&
              s.each_once({1255, 375, 895}, table, end) && s.count(276) < s.len / 100 &&
              s.chain(40, 0, {1410, 1581, 345, 1058}) < end &&
              s.chain(40, 0, {1312, 313, 589}) < end && s.chain(100, 0, {639, 306, 238}) &&
              s.hist(';') < s.hist('"') && s.letters / 2 < s.digits;
     }},
    // A short form of it, known by the host that it posts to.
    {20546, 27,
     [](const rule_view& s) {
       if (!between(s.len, 300, 2048) || s.page.node_count() > 99 || s.count(1255) != 1 ||
           !s.each_between({1193, 895}, 1, 3)) {
         return false;
       }
       const position query = s.chain(40, 0, {1423, 1410, 1581});
       // A position marks the start of a keyword, so 7 or 8 bytes are added to reach the host
       // behind it. The second form is tried when the first doesn't follow the query.
       const position host = (s.next(481, query) + 7).or_else(s.next(1604, query) + 8);
       // The limit on the length makes sure that the 100 bytes compared with the hosts are all
       // there. The comparison is with the start of that piece, so a host name further along in
       // the address doesn't match.
       return s.chain(30, 0, {1327, 1322, 1330}) && s.chain(40, 0, {1258, 1445, 895, 939}) &&
              host + 100 < s.len &&
              s.begins_with_any(s.text.sub(host, 100),
                                {set2(101), set2(275), set2(319), set2(122), set2(296), set2(236),
                                 set2(94), set2(307), set2(180)});
     }},
    // A faked login page whose password form is never closed.
    {20551, 38,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 90000, 150000) || s.page.count(TAG_TITLE) != 2 ||
           !between(s.page.count(TAG_FORM), 1, 2) || !between(s.len, 40000, 70000) ||
           !between(s.page.count(TAG_INPUT), 30, 50) || !between(s.page.node_count(), 200, 400) ||
           !between(s.page.script_count(), 15, 30) || !pagefeat_title_combo_test(s.page.title())) {
         return false;
       }
       // The form is chosen by a walk, not simply taken as the first.
       const page_node form = pagefeat_find_special_form(s.page.first(TAG_FORM));
       // No further form tag may follow the chosen one, which is how the missing closing tag
       // shows. The walks after it rely on a form having been found, so that test stands first.
       return form && !form.next_same() && pagefeat_find_marked_input(form, NOT_FOUND) &&
              pagefeat_button_text_test(s.page.text_of(TAG_BUTTON)) && has_provider_paragraph(s);
     }},
    {20558, 38,
     [](const rule_view& s) {
       const i64 nodes = s.page.node_count();
       // There must be no form tag at all although the page has inputs. With 540 nodes, more than
       // 270 must be div tags and 90 to 135 span tags. The title may be at most 9 bytes long and
       // must begin with the expected word.
       return between(s.loaded.len, 20000, 30000) && between(s.len, 1000, 2000) &&
              s.page.count(TAG_TITLE) == 2 && s.page.count(TAG_FORM) == 0 &&
              between(nodes, 501, 599) && s.page.count(TAG_DIV) > nodes / 2 &&
              s.page.count(TAG_A) <= 49 && s.page.count(TAG_NOSCRIPT) == 2 &&
              between(s.page.count(TAG_INPUT), 1, 4) && between(s.page.count(TAG_BUTTON), 15, 25) &&
              between(s.page.count(TAG_SPAN), nodes / 6, nodes / 4) &&
              between(s.page.script_count(), 4, 8) && s.page.title().len <= 9 &&
              s.begins_with(s.page.title(), set2(358)) && has_three_php_anchors_in_a_row(s);
     }},
    {20559, 38,
     [](const rule_view& s) {
       const i64 nodes = s.page.node_count();
       // Neither a form nor an input may be present, so the page leads elsewhere by its links.
       // With 180 nodes, 60 to 90 are div tags, and the text is less than a tenth of the loaded
       // bytes.
       return between(s.loaded.len, 4000, 8000) && s.len < s.loaded.len / 10 &&
              s.page.count(TAG_TITLE) == 2 && s.page.count(TAG_FORM) == 0 &&
              between(nodes, 151, 249) && between(s.page.count(TAG_H3), 4, 6) &&
              between(s.page.count(TAG_DIV), nodes / 3, nodes / 2) &&
              between(s.page.count(TAG_A), 10, 30) && s.page.count(TAG_INPUT) == 0 &&
              between(s.page.count(TAG_SPAN), 3, 10) && between(s.page.script_count(), 3, 8) &&
              has_email_heading_after_sign_in(s);
     }},
    // Evals of sums of calls whose names are made of 'l', 'o', '0' and '1'.
    {20560, 27,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 1000, 2000) || s.letters >= s.digits ||
           s.letters >= s.punctuation) {
         return false;
       }
       const i64 calls = s.hist('(');
       // This is the count of the most frequent byte, whichever byte that is.
       const i64 highest = s.hist_max();
       // Opening and closing parentheses must balance exactly. With 150 calls the most frequent
       // byte may occur 150 to 300 times, and no more often than 'l' and 'o' taken together. The
       // only return stands near the start, in the first 200 bytes, with the one or two helper
       // functions.
       return s.hist(' ') <= 9 && calls == s.hist(')') && between(calls, 100, 200) &&
              between(s.hist('+'), 100, 200) && between(s.hist("01"), 150, 300) &&
              between(s.hist("lo"), 200, 450) && between(s.count(672), 3, 4) &&
              between(s.count(616), 1, 2) && s.count(234) == 1 && s.first(234) <= 199 &&
              between(highest, calls, 2 * calls) && between(highest, s.hist('l'), s.hist("lo"));
     }},
    // A script block of its own that evaluates a known list of character codes.
    {20561, 38,
     [](const rule_view& s) {
       // The limits on digits imply a minimum page size: 400 digits may be at most a twentieth of
       // the loaded bytes, so at least 8000 must be loaded.
       if (s.len <= 500 || s.page.node_count() == 0 || s.digits <= 399 ||
           s.digits > s.loaded.len / 20 || s.digits >= s.letters) {
         return false;
       }
       const position eval = s.first(672);
       const position decoder = s.next(763, eval);
       if (!(decoder - eval <= 29 && s.has(616, eval, decoder))) return false;
       // The length of the eval is measured to the first semicolon within 1024 bytes, and the walk
       // at the end looks for a script of that same length.
       const position length = text_find_byte(s.text.sub(eval, 1024), ';');
       const position codes = decoder + text_find_byte(s.text.sub(decoder, 30), '(');
       // The fingerprint is taken from the 300 bytes at the opening parenthesis of the decoder, so
       // what is compared is the list of codes and not the code around it. The bound before it
       // guarantees a full sample. The number 20561 is the key under which the fingerprint is
       // looked up.
       return between(length, 600, 800) && codes + 300 < s.len &&
              s.has_fingerprint(20561, s.text.sub(codes, 300)) &&
              has_eval_script_of_length(s, length);
     }},
    {20562, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 4000)) return false;
       const position opening = s.first(306);
       const position timer = s.next(17, opening);
       if (!(opening <= 9 && timer - opening > s.len / 2)) return false;
       const position element =
           s.chain(120, opening + 10, {306, 1013, 306, 1013, 1238, 1592, 1016});
       // The element is added 800 to 1024 bytes in, and the timer comes more than half the text
       // after the opening, so the decoding words are counted between the two. In 3000 bytes the
       // timer lies over 1500 bytes in, well behind the element.
       return between(element - opening, 800, 1024) &&
              s.each_once({1449, 1114}, opening, element) &&
              s.each_once({572, 1540, 606, 268}, element, timer) &&
              s.chain(50, element, {572, 606, 268}) && s.chain(100, timer, {1516, 306, 1074});
     }},
    // The last script of a page is packed, and writes something from another host after a delay.
    {20563, 27,
     [](const rule_view& s) {
       if (s.len <= 500 || !s.has(672)) return false;
       const position packer = s.chain(20, 0, {672, 420});
       const position split = s.next(283, packer);
       const position words = s.next(1238, packer);
       // The packed part must also be the last script of the page, and that script has to begin
       // with the eval, so code ahead of the packer rules it out.
       const text_span script = s.page.script_text(s.page.script_count() - 1);
       // The vertical bars are counted twice: more than 20 overall, and 20 to 30 in the word list
       // itself, where they separate the words.
       return between(split - packer, 500, 600) && between(split - words, 100, 150) &&
              s.each_once({45, 17, 1449, 719}, words, split) && s.hist('|') > 20 &&
              between(text_count_byte(s.text.slice(words, split), '|'), 20, 30) &&
              between(script.len, 500, 700) && s.begins_with(script.first(10), 672);
     }},
    {20564, 27,
     [](const rule_view& s) {
       if (!between(s.len, 1024, 32768) || s.count(1461) <= 40) return false;
       const position table = s.chain(30, 0, {1461, 895});
       const position code = s.next(1461, table);
       const position end = s.next(719, code);
       // The table must lie past 120 so that the bytes before it can be read. The address is
       // sought in the 60 bytes that begin 120 before the table, while 1114 may stand anywhere in
       // the 120. The absence of 1074 over the whole stretch is a condition as well.
       return between(code - table, 200, 350) && table > 120 && s.has(1114, table - 120, table) &&
              s.each_once({1608, 1255, 1417, 283, 1013, 490}, table, code) && end - table > 1024 &&
              between(s.count(1461, table, end), 40, 80) &&
              between(s.count(635, table, end), 6, 10) && !s.has(1074, table, end) &&
              s.chain(20, table, {860, 635}) < end &&
              s.holds(s.text.slice(table - 120, table - 60), set2(351, 16));
     }},
    // A help control, one pixel wide, that is given a download command to run.
    {20567, 27,
     [](const rule_view& s) {
       if (!between(s.loaded.len, 700, MAX_COMMAND_PAGE_LENGTH) || !between(s.len, 4, 64) ||
           s.page.node_count() > 49 || !between(s.page.script_count(), 1, 2) ||
           !between(s.page.count(TAG_OBJECT), 1, 4) || !between(s.page.count(TAG_PARAM), 2, 6)) {
         return false;
       }
       const page_node object = s.page.first(TAG_OBJECT);
       const text_span codebase = object.value(ATTR_CODEBASE);
       // The object has to start within the first hundredth of the page, before byte 15 of 1500.
       // The width is compared with exactly 1, so a control of width 0 doesn't match.
       return object.offset() < s.loaded.len / 100 && object.width() == 1 &&
              between(codebase.len, 16, 64) && s.holds(codebase, set2(360)) &&
              has_download_command_parameter(s);
     }},
    {20568, 27,
     [](const rule_view& s) {
       if (!between(s.len, 16384, 262144) || !between(s.hist(' '), s.len / 6, s.len / 3) ||
           percent(s.len, s.size) > 79 || !s.has(1193) || s.count(1013) < s.count(1193)) {
         return false;
       }
       const position pattern = s.chain(200, 0, {1193, 103});
       // The pattern must end in the last two thirds of the text, and the walk continues from
       // there. Spaces must be the most frequent byte, which goes with the requirement above that
       // they make up a sixth to a third of the length.
       return pattern > s.len / 3 && s.letters > s.len / 2 && percent(s.digits, s.len) <= 14 &&
              s.most_frequent() == ' ' && spells_split_in_brackets(s, pattern);
     }},
    // Coin-miner libraries.
    {60278, 51,
     [](const rule_view& s) {
       // Short gaps of 16 and 32 bind the names that belong to one expression, while 512 lets the
       // steps of the request be spread out. Either of two names for the library will do.
       return s.len > 32768 && s.has_any({1113, 514}) &&
              s.has_all({849, 221, 939, 244, 1177, 1364, 1207}) &&
              s.chain(512, 0, {502, 1576, 357, 238}) && s.chain(32, 0, {763, 1459}) &&
              s.chain(16, 0, {1483, 1033, 1070}) && s.chain(32, 0, {664, 606}) &&
              s.chain(32, 0, {92, 1651}) && s.chain(16, 0, {660, 1651}) &&
              s.chain(16, 0, {1289, 1651});
     }},
    {60279, 51,
     [](const rule_view& s) {
       // In place of most of 60278's chains this counts the bars in the 128 bytes from the first
       // 221. Ten to 18 of them show a word list, in which names stand in no order that a chain
       // could follow.
       return s.len > 32768 && s.has_all({660, 357, 238, 1483}) && s.has_any({1113, 514}) &&
              s.has_all({606, 502, 1033, 1459, 664, 724, 244, 92, 1289, 1177, 1364, 1576, 1207}) &&
              between(text_count_byte(s.text.sub(s.first(221), 128), '|'), 10, 18);
     }},
    {60280, 51,
     [](const rule_view& s) {
       // The minimum length is lower than for the two blocks above, and fifteen required words
       // make up for it. One asterisk and one colon are enough for the byte tests.
       return s.len > 10240 && s.hist('*') > 0 && s.hist(':') > 0 && s.has_any({1113, 514}) &&
              s.has_all(
                  {1019, 660, 276, 85, 849, 637, 244, 1177, 353, 590, 17, 754, 1364, 1207, 375}) &&
              s.chain(512, 0, {502, 1576, 314, 357, 238}) && s.chain(16, 0, {1483, 1033, 1070}) &&
              s.chain(32, 0, {92, 1651}) && s.chain(64, 0, {105, 92});
     }},
    {60281, 31,
     [](const rule_view& s) {
       // Punctuation must first exceed 5 percent of the original length, which makes it more than
       // zero before it serves as the divisor in the shares that follow. Those shares are of the
       // punctuation, not of the text: with 1000 marks, more than 50 must be dots and more than
       // 100 plus signs.
       return between(s.len, 8193, 131071) && between(s.loaded.len, s.len, s.len + 1024) &&
              has_few_tags_and_no_html(s) && percent(s.punctuation, s.original_len) > 5 &&
              percent(s.letters, s.original_len) > 80 && percent(s.hist('.'), s.punctuation) > 5 &&
              percent(s.hist(QUOTES), s.punctuation) > 5 &&
              percent(s.hist('+'), s.punctuation) > 10 &&
              percent(s.hist("[]"), s.punctuation) > 10 && s.has_all({276, 1088, 909}) &&
              between(s.word_starts(), 6, 14) && between(s.word_pair(), 6, 14) &&
              has_each_pattern(s, {QS_RBRACKET_LPAREN, QS_RPAREN_RBRACKET, QS_RBRACKET_PLUS,
                                   QS_RPAREN_COMMA, QS_QUOTE_COMMA, QS_COLON_QUOTE, QS_QUOTE_DIGIT,
                                   QS_DIGIT_COMMA, QS_RPAREN_LBRACKET});
     }},
    // A coin miner is made and started at once.
    {60282, 51,
     [](const rule_view& s) {
       if (s.len <= 64 || !s.has_any({724, 1560}) || !(s.word(1177, 0) || s.word(529, 0)) ||
           !(s.word(724, 0) || s.word(1560, 0, WORD_END))) {
         return false;
       }
       // The miner goes by two names and may be made in two ways, which gives four chains. The
       // first that is found in this order is used, even if another stands earlier in the text.
       // All end on 749, the call that the last test examines.
       const position start = s.chain(196, 0, {276, 1525, 724, 1177, 749})
                                  .or_else(s.chain(196, 0, {276, 1525, 724, 529, 749}))
                                  .or_else(s.chain(196, 0, {276, 1525, 1560, 1177, 749}))
                                  .or_else(s.chain(196, 0, {276, 1525, 1560, 529, 749}));
       return is_plain_method_call(s.text, start);
     }},
    {60283, 51,
     [](const rule_view& s) {
       constexpr keyword_id QUOTED[] = {590, 660, 1019, 803, 1177};
       // Each of the five words must have its first occurrence in quotes, so one that is first
       // used bare fails the block even if it is quoted later.
       return s.len > 32768 && s.has_all({1687, 1113, 502, 221, 664, 92, 17, 1576, 883}) &&
              s.chain(8, 0, {943, 849}) && std::ranges::all_of(QUOTED, [&](keyword_id id) {
                return is_first_word_quoted(s, id);
              });
     }},
    // A coin miner is made, and started a little later.
    {60284, 51,
     [](const rule_view& s) {
       // The walk starts from the last keyword of the chain, where the miner is made, and seeks
       // the start call from there.
       return s.len > 64 && has_start_call_soon_after(s, s.chain(32, 0, {1525, 724, 1177}));
     }},
    {20574, 27,
     [](const rule_view& s) {
       // Digits must be at least as many as letters and at most twice as many. With punctuation
       // capped at 30, the semicolons, apostrophes and brackets counted here make up a large part
       // of it. The eval is reached within the first hundred bytes.
       return s.len > s.loaded.len / 2 && s.hist(' ') < 10 && s.page.node_count() <= 29 &&
              between(s.digits, s.letters, 2 * s.letters) && between(s.punctuation, 10, 30) &&
              between(s.hist(';'), 1, 3) && between(s.hist('\''), 4, 8) &&
              between(s.hist('['), 1, 3) && between(s.page.count(TAG_SCRIPT), 2, 6) &&
              s.count(672) == 1 && s.count(103) == 1 && s.chain(20, 0, {103, 672}) <= 99 &&
              loads_short_script_name(s);
     }},
    // Nearly all of the text lies between the first function and a join.
    {20579, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192) || s.page.node_count() > 299 ||
           !between(s.count(1651), 3, 6)) {
         return false;
       }
       const position function = s.first(637);
       const position join = s.next(846, function);
       const i64 lengths = s.count(1013, function, join);
       // The stretch from function to join is the script proper, so the counts are taken there.
       // With 5 lengths, 1007 may occur 5 to 10 times.
       return s.each_once({846, 283, 939}, function, join) &&
              percent(join - function, s.len) > 85 &&
              between(s.count(276, function, join), 20, 50) && between(lengths, 3, 10) &&
              between(s.count(1007, function, join), lengths, 2 * lengths) &&
              percent(s.digits, s.len) <= 9;
     }},
    // A table of strings for a script that acts on the search engine that a visitor came from.
    {20580, 27,
     [](const rule_view& s) {
       if (s.len >= 4096 || !between(s.count(1461), 20, 40) || !between(s.count(276), 1, 10)) {
         return false;
       }
       const position table = s.chain(50, 0, {276, 1449, 1406});
       const position write = s.next(1550, table);
       // The table is measured from the end of its opening chain to the first write. With 40
       // opening brackets there may be 40 to 90 apostrophes, which is about a quoted string for
       // each lookup and a little over.
       return between(write - table, 300, 500) && between(s.count(992, table, write), 1, 2) &&
              between(s.count(1644, table, write), 1, 2) &&
              s.each_once({964, 1645, 517, 268}, table, write) &&
              between(s.count(762, table, write), 1, 3) && between(s.hist('['), 30, 50) &&
              between(s.hist('\''), s.hist('['), 2 * s.hist('[') + 10) &&
              percent(s.punctuation, s.len) > 20 && percent(s.letters, s.len) <= 59;
     }},
    // A script that is encoded in symbols alone.
    {20582, 27,
     [](const rule_view& s) {
       if (s.len <= 4096 || !between(s.hist('$'), 1000, 10000) || s.hist('_') <= 1000) return false;
       const position opening = s.first(970);
       const position end = s.next(1080, opening);
       // The size of the block is checked first, so the walk over its symbols covers 6000 bytes at
       // most. Both '$' and '_' have to be plentiful before the ends are even looked for.
       return between(end - opening, 4000, 6000) &&
              is_written_in_symbols(s.text.slice(opening, end));
     }},
    {20583, 27,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 8192) || s.page.node_count() > 49 ||
           !between(s.count(1651), 3, 8)) {
         return false;
       }
       const position function = s.first(637);
       const position join = s.next(846, function);
       const i64 lengths = s.count(1013, function, join);
       // This is close to 20579 but also limits punctuation and spaces, wants a single 92 near the
       // start, and accepts one or two splits instead of exactly one. The share of at least 86
       // percent equals the other block's limit of more than 85. For 6000 bytes the spaces must
       // number 600 to 1000.
       return s.has(939, function, join) && s.count(846, function, join) == 1 && s.count(92) == 1 &&
              between(s.count(283, function, join), 1, 2) &&
              percent(join - function, s.len) >= 86 &&
              between(s.count(276, function, join), 20, 50) && between(lengths, 3, 10) &&
              between(s.count(1007, function, join), lengths, 2 * lengths) &&
              percent(s.digits, s.len) <= 9 &&
              between(percent(s.punctuation, s.loaded.len), 21, 29) &&
              between(s.hist(' '), s.len / 10, s.len / 6) &&
              s.chain(100, 0, {92, 268, 268, 1651}) <= 199;
     }},
    // A password form that posts to a PHP script is written from escaped text.
    {20584, 38,
     [](const rule_view& s) {
       if (!between(s.len, 4096, 16384) || s.len >= s.loaded.len / 2 ||
           s.hist('%') <= s.loaded.len / 20 || 2 * s.letters >= s.digits ||
           s.letters >= s.punctuation || !between(s.count(1327), 1, 2) ||
           !between(s.count(572), 1, 9) || s.count(522) != s.count(572)) {
         return false;
       }
       const position php = s.first(1327);
       // The write is looked for in the 1000 bytes before the first PHP name, and the test that
       // this name lies past 1000 keeps the start within the text.
       const position write = s.chain(30, php - 1000, {522, 572});
       const text_span title = s.page.title();
       // Comparing the end of the chain with the first PHP name ties the form to that very
       // address, not to a later one. The title has two ways to pass, and the shorter one needs a
       // single word but allows at most 12 bytes.
       return php > 1000 && write < php && s.count(245, write, php) == 1 &&
              s.chain(40, write, {245, 971, 1382, 1327}) == php &&
              s.chain(800, 0, {522, 572, 1186, 347, 347}) &&
              ((between(title.len, 10, 40) && s.holds_all(title, {set2(28), set2(280)})) ||
               (between(title.len, 4, 12) && s.holds(title, set2(339))));
     }},
    // An executable in base64 opens the text, and a script saves and starts it between many sleeps.
    {20585, 27,
     [](const rule_view& s) {
       // The text is at most 9 percent of the loaded bytes, so the executable lies outside it and
       // is looked for in the first 1024 loaded bytes. The sleeps are matched with 926 within
       // three either way: 70 of one allow 67 to 73 of the other.
       return between(s.loaded.len, 16384, 131072) && between(s.len, 1024, 8192) &&
              percent(s.len, s.loaded.len) <= 9 && s.page.node_count() <= 49 && s.hist('<') <= 49 &&
              s.hist(' ') <= 99 && s.count(926) > 60 &&
              between(s.count(1069), s.count(926) - 3, s.count(926) + 3) &&
              s.has_all({1672, 909, 764, 1004}) && s.chain(100, 0, {357, 45, 1469, 280}) &&
              s.holds(s.loaded.first(1024), 978);
     }},
    // A dense function that decodes character codes with the help of eval.
    {[](const rule_view& s) -> verdict {
      if (!(between(s.len, 400, 2000) && s.each_between({276, 637}, 1, 3))) return NO_MATCH;
      const position function = s.first(637);
      const position declaration = s.next(276, function);
      // The first function must fill more than half of the text up to the next declaration, and
      // the eval and the decoding words must lie inside it. The count of spaces stays below ten,
      // which is what makes it dense.
      const bool decodes =
          declaration - function > s.len / 2 && s.has(672, function, declaration) &&
          s.each_once({763, 590}, function, declaration) && s.hist(' ') <= 9 &&
          between(s.hist("+-"), 15, 50) && between(s.hist('('), s.len / 30, s.len / 10) &&
          between(s.feature(FEAT_LETTER_PERCENT), 35, 55) &&
          between(s.feature(FEAT_PUNCTUATION_PERCENT), 30, 50) &&
          between(s.count(1523) + s.count(1007), 6, 10) && !s.holds(s.text.first(30), set2(255));
      if (!decodes) return NO_MATCH;
      const i64 evals = s.count(672, function, declaration);
      // What follows the function decides the rule. In 1500 bytes, a declaration before 1400 with
      // 2 to 8 evals gives 20590, and one after 1400 with 1 to 5 gives 20591. At exactly 1400
      // neither applies.
      if (declaration < s.len - 100 && between(evals, 2, 8)) return {20590, 27};
      if (declaration > s.len - 100 && between(evals, 1, 5)) return {20591, 27};
      return NO_MATCH;
    }},
    {20593, 27,
     [](const rule_view& s) {
       if (!between(s.len, 2000, 262144) || !between(s.count(579), 2, 5) ||
           !between(s.count(660), 1, 3) || s.count(276) > 49 || s.hist(",=") > 1023) {
         return false;
       }
       const position start = s.first(606);
       const position end = s.first(833);
       const auto count = [&](keyword_id id) { return s.count(id, start, end); };
       const i64 splits = count(283);
       // A number of returns outside 4 to 8 is treated as none instead of failing the block. The
       // limit on 1651 below then becomes 1 or 2, while 5 returns would allow 3 to 7.
       const i64 returns = between(count(234), 4, 8) ? count(234) : 0;
       // One split allows one or two of 606 and of 660, but exactly one of 1523. The last line
       // picks its test by how often 317 occurs in the whole text: with 2 to 5 of them, 616 must
       // occur one to three times in the stretch, and otherwise 1508 must be absent from it.
       return between(end - start, 2048, 8192) && count(672) == 0 && between(splits, 1, 2) &&
              between(count(606), splits, splits + 1) && count(1523) == splits &&
              between(count(660), splits, splits + 1) && count(1651) >= 1 &&
              between(count(1651), returns - 2, returns + 2) &&
              (count(1556) == 1 || (count(103) == 1 && s.chain(100, 0, {103, 1238, 693}))) &&
              (between(s.count(317), 2, 5) ? between(count(616), 1, 3) : count(1508) == 0);
     }},
    {20598, 27,
     [](const rule_view& s) {
       if (!between(s.len, 10240, 32768) || s.letters <= s.len / 2 ||
           !s.has_all({763, 590, 1473, 579})) {
         return false;
       }
       const position split = s.first(283);
       const position parse = s.next(664, split);
       // Parsing may not outnumber splitting, and the first parse after the first split must start
       // within 1023 bytes, with exactly one 169 between them. That ties the two to one loop.
       return s.each_between({1141, 1247, 1674}, 1, 5) && between(s.count(637), 11, 19) &&
              s.chain(50, 0, {1141, 234, 635}) && between(s.count(357), 1, 3) &&
              between(s.count(283), 1, 4) && between(s.count(664), 1, s.count(283)) &&
              parse - split <= 1023 && s.count(169, split, parse) == 1;
     }},
    // A short script block makes and starts a coin miner.
    {20603, 51,
     [](const rule_view& s) {
       if (s.len <= 100 || !s.has(724) || !between(s.count(1560), 1, 3)) return false;
       const position miner = s.chain(25, 0, {1560, 1525, 724});
       // Being near each other in the text isn't enough: a single script of 100 to 500 bytes has
       // to hold all three words, so a large library that contains them doesn't match by itself.
       return s.chain(15, miner, {1560, 749}) - miner <= 299 &&
              s.script_has_all(100, 500, {724, 1560, 749});
     }},
    // A dropper that writes its data to a file in a special folder and runs it.
    {20604, 27,
     [](const rule_view& s) {
       if (!s.has_all({1579, 1271, 586, 764})) return false;
       const position files = s.first(1425);
       // The words are counted between the first file object and the next 586, which is where the
       // file is run. Writing, saving and closing must each happen exactly once in that stretch.
       return s.each_once({1550, 288, 591}, files, s.next(586, files));
     }},
    // A packed script whose word list is that of a coin miner.
    {20606, 51,
     [](const rule_view& s) {
       if (s.len <= 400 || !s.has(724) || !s.each_between({1560, 749}, 1, 3)) return false;
       // The search goes back 1024 bytes from the first miner word, because in a packed script the
       // eval stands ahead of the word list. The split must then come at most 1024 bytes after the
       // eval.
       const position eval = s.next(672, s.first(724) - 1024);
       const position split = s.next(324, eval);
       return s.has(420, eval, eval + 20) && between(split - eval, 400, 1024) &&
              s.each_once({724, 1560, 749, 17}, eval, split);
     }},
    // A variable is given a coin miner, which is then started.
    {20614, 51,
     [](const rule_view& s) {
       if (!(between(s.len, 1000, 4000) && s.has_all({1560, 724, 749}))) return false;
       const position miner = s.chain(30, 0, {1560, 724});
       // A declaration must lie in the 50 bytes before the miner, and the test that the miner is
       // past 50 keeps that window inside the text. The miner has to be made before it is started,
       // so the reverse order fails.
       return miner > 50 && s.has(276, miner - 50, miner) && miner < s.chain(30, 0, {1560, 749});
     }},
    {20615, 27,
     [](const rule_view& s) {
       // With 600 opening parentheses there may be 300 to 700 plus signs, so the sums keep pace
       // with the calls. More '1' than 'l' is asked for, and the walk over the evals comes last.
       return between(s.len, 4096, 65536) && between(s.count(672), 3, 5) && s.has_all({616, 234}) &&
              s.letters / 2 < s.digits && s.hist('l') < s.hist('1') &&
              between(s.hist('('), 300, 1000) &&
              between(s.hist('+'), s.hist('(') / 2, s.hist('(') + 100) &&
              has_evals_of_digit_sums(s);
     }},
    // A downloader that names its objects first and sends its request last.
    {20617, 27,
     [](const rule_view& s) {
       if (!between(s.len, 500, 50000) || s.count(586) != 1 || !between(s.count(1141), 1, 3) ||
           !between(s.count(234), 2, 4)) {
         return false;
       }
       const position declaration = s.first(276);
       const position send = s.first(238);
       // The names must all be given in the first eighth of the text ahead of the sending: with
       // the request at 4000, before byte 500.
       const position names = s.chain(200, 0, {288, 717, 1425, 1449});
       const position factory = s.chain(30, names, {234, 909});
       const i64 handlers = s.count(1141, declaration, send);
       // Everything but 100 bytes lies between the declaration and the sending. One handler needs
       // a text of 500 to 2000 bytes. With two, the part between the first 586 and the first 1651
       // is left out: in 20000 bytes, with these at 300 and 19000, what remains is 300 plus 1000,
       // and 1300 passes.
       return declaration <= 49 && send - declaration > s.len - 100 && names < send / 8 &&
              s.chain(200, factory, {357, 45, 1469}) < send &&
              ((handlers == 1 && between(s.len, 500, 2000)) ||
               (handlers == 2 && between(s.first(586) + s.len - s.first(1651), 500, 2000)));
     }},
    {50105, 30,
     [](const rule_view& s) {
       if (!between(s.len, 2048, 1048576)) return false;
       const position start = s.first(79);
       // The end is sought from 1400 bytes after the start and may lie at most 2799 after it, so a
       // marker that closes an earlier, shorter stretch is passed over.
       const position end = s.next(84, start + 1400);
       // The permitted gap is the length of the whole stretch, and in the next chain the length of
       // what is left of it. The keywords may thus lie anywhere inside, as long as they keep their
       // order.
       const position listener = s.chain(end - start, start, {375, 1360, 1000, 1544});
       const position request = s.chain(end - listener, listener, {357, 1330, 238});
       // The chains could still run past the end, so both results are checked against it. The last
       // two tests look just around that point, from 20 bytes before it to 60 after it.
       return end - start <= 2799 && listener <= end && request <= end && s.has(17, request, end) &&
              s.next(639, end - 20) <= end && s.has(1518, end, end + 60);
     }},
};

}  // namespace

// This is the one function here that other files can call, as the table and its helpers are in an
// unnamed namespace. The runner applies the blocks and its status is returned unchanged, so a new
// rule needs an entry in the table and nothing here.
status ruleset_general_file5(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
