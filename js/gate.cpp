/*
 * Decides from cheap signs whether a script passes the gate. Each sign in the table pairs a band
 * of lengths with a test on one shared rule view, which asks for keywords, their counts, chains of
 * them within a distance, or counts of bytes. js_rules_gate tries the signs in turn and answers
 * true at the first one that is in its band and shows, or false when none does.
 */
#include "js/gate.h"

#include <algorithm>

#include "rules/view.h"

namespace {

// No longer script is parsed. The signs that set no upper bound end here.
constexpr i32 MAX_LENGTH = 256 * KIB;

// A sign counts when the length of the scan text before preprocessing lies in its band. That is the
// scan length that the scan state recorded when it was built, and the signs that compare with that
// length read it there too. Only the sign that looks at the end of the text finds that end by the
// text's length after preprocessing.
struct gate_sign {
  i32 min_length;
  i32 max_length;
  // A plain function pointer, so a test can capture nothing and must return exactly bool. That is
  // why a chain returned on its own needs found(), while inside `&&` or `||` it converts by
  // itself.
  bool (*shows)(const rule_view& s);
};

// clang-format off
constexpr gate_sign SIGNS[] = {
    {32769, 65535, [](const rule_view& s) {
       // The limit on 283 applies to the chain only; 478 is enough alone.
       return (s.count(283) <= 2 && s.chain(50, 0, {1141, 660})) || s.has(478);
     }},
    {2049, 8191, [](const rule_view& s) { return s.has(1144); }},
    {10241, 40959, [](const rule_view& s) { return s.has(1529) && s.count(1075) > 10; }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(100, 0, {1141, 306, 576}).found(); }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.has_any({155, 108, 1639}); }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(60, 0, {1007, 1013, 763}).found(); }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(100, 0, {576, 1141, 576, 672}).found();
     }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(50, 0, {672, 94}).found(); }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(10, 0, {94, 616}).found(); }},
    {4097, MAX_LENGTH, [](const rule_view& s) {
       return s.hist(':') > 1300 && s.chain(30, 0, {616, 763, 672});
     }},
    {3073, MAX_LENGTH, [](const rule_view& s) {
       return s.size > 4095 && s.chain(30, s.first(1423), {283, 672});
     }},
    {3073, MAX_LENGTH, [](const rule_view& s) {
       return s.size > 4095 && s.chain(70, 0, {1423, 306, 605});
     }},
    {2049, MAX_LENGTH, [](const rule_view& s) { return s.has(1124); }},
    {2049, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(80, 0, {576, 1651, 306, 873, 1651}).found();
     }},
    {65537, 262143, [](const rule_view& s) {
       const i64 letters = stats_hist_letter_count(s.state.histogram);
       // The range from `!` to `@` includes the digits. With more than 32768 of those, the last
       // comparison already allows at least as many letters, and other signs in the range raise
       // that limit.
       return letters > 100 && s.hist("{}") <= 99 && s.hist_range('0', '9') > 32768 &&
              letters < s.hist_range('!', '@');
     }},
    {0, 4095, [](const rule_view& s) { return s.has(1588); }},
    {65537, 131071, [](const rule_view& s) {
       return s.count(1376) > 20 && s.chain(60, 0, {1238, 1592, 1376});
     }},
    {4097, 65536, [](const rule_view& s) {
       // The whole-number division makes the limit grow with the length: at 4097 it is 0, at 10000
       // it is 2, so three are needed, and at 65536 it is 13. The sign above takes longer texts
       // with a fixed limit of 20.
       return s.chain(60, 0, {1238, 1592, 1376}) && s.count(1376) > s.state.scan_length / 5000;
     }},
    {8193, MAX_LENGTH, [](const rule_view& s) {
       // The size is another measure than the length that the band tests. A size of 70000 passes
       // with a recorded length from the band's minimum up to 34999.
       return s.size > 65536 && s.state.scan_length < s.size / 2 &&
              s.chain(50, 0, {576, 1141, 943});
     }},
    {0, 8191, [](const rule_view& s) { return s.chain(50, s.first(1206), {809, 569}).found(); }},
    {501, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(80, s.chain(15, 0, {234, 664}), {606, 234, 1238, 45}).found();
     }},
    {0, 4095, [](const rule_view& s) {
       // The result of each chain is where the next one starts, so the three pairs are sought one
       // after another, each with its own distance: 15, 20 and 80.
       const position number = s.chain(15, 0, {234, 664});
       const position letter = s.chain(20, number, {616, 763});
       return s.chain(80, letter, {606, 672}).found();
     }},
    {1025, 2047, [](const rule_view& s) {
       return s.chain(30, s.chain(10, 0, {276, 976}), {976, 616, 763}).found();
     }},
    {20481, 65535, [](const rule_view& s) { return s.hist_range('0', '9') > 10240; }},
    {2049, 131071, [](const rule_view& s) { return s.count(1445) <= 4 && s.word(1445, 0); }},
    {101, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(50, 0, {1013, 1523, 1013, 1523, 1508}).found();
     }},
    {2049, 40959, [](const rule_view& s) { return s.chain(200, 0, {1101, 806}).found(); }},
    {4097, 20479, [](const rule_view& s) {
       const position mark = s.first(1706);
       // Only what follows the first 1706 is counted, and that mark must lie within the first 4096
       // positions.
       return mark <= 4095 && s.count(268, mark, TO_END) > 3;
     }},
    {1025, 32767, [](const rule_view& s) { return s.chain(50, 0, {1238, 1084, 202}).found(); }},
    {2049, 10239, [](const rule_view& s) {
       return s.chain(1000, 0, {405, 144, 895, 1620, 179}).found();
     }},
    {20481, 51199, [](const rule_view& s) { return s.count(23) == 5; }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.has_any({699, 1115, 328, 1403, 395}); }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(60, 0, {276, 572, 939, 1674}).found();
     }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(60, 0, {939, 916, 703}).found(); }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.has(662); }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return between(s.size, 21701, 22699) && s.has_all({977, 672, 11, 105, 385});
     }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.has_any({595, 168}); }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(30, 0, {672, 572, 1651}).found(); }},
    {0, 699, [](const rule_view& s) { return s.has(49); }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(40, 0, {1238, 45, 1515, 572, 1290}).found();
     }},
    {1025, 20479, [](const rule_view& s) { return s.has_all({53, 1578}); }},
    {0, 1023, [](const rule_view& s) { return s.chain(100, 0, {1215, 32, 1556}).found(); }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(500, 0, {1513, 1360, 1404, 453, 194, 1360}).found();
     }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       // The test on the length also keeps the start in range: a text of 1501 is searched from
       // 1301.
       return s.len > 1500 && s.chain(200, s.len - 200, {572, 45, 572, 45, 572, 1674, 45});
     }},
    {0, 20479, [](const rule_view& s) { return s.chain(200, 0, {1215, 1513, 780, 873}).found(); }},
    {501, 4095, [](const rule_view& s) { return s.count(1188) > 2; }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(50, 0, {632, 1651, 522}) && s.has(370);
     }},
    {0, 499, [](const rule_view& s) {
       return s.count(295) >= 2 && s.chain(60, 0, {1651, 295, 1592, 1623}) &&
              s.chain(50, 0, {621, 1215, 295});
     }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(30, 0, {276, 938, 1138, 565}).found();
     }},
    {0, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(70, 0, {145, 276, 1603, 1370}).found();
     }},
    {501, MAX_LENGTH, [](const rule_view& s) {
       return s.chain(60, 0, {1651, 522, 1540, 664}) && s.chain(30, 0, {522, 1575});
     }},
    {0, MAX_LENGTH, [](const rule_view& s) { return s.chain(30, 0, {1126, 957, 1289}).found(); }},
    {14001, 16383, [](const rule_view& s) {
       const i64 length = s.state.scan_length;
       // The band keeps both windows inside the recorded length: at its minimum of 14001 the last
       // 100 start at 13901, well past the first 5000.
       return s.has(672, length - 100, length) && s.count(276, 0, 5000) > 70 &&
              s.chain(500, 0, {1007, 616, 670});
     }},
    {20481, 32767, [](const rule_view& s) { return s.chain(50, 0, {1238, 45, 763}).found(); }},
    {10241, 20479, [](const rule_view& s) { return s.chain(80, 0, {672, 763, 45}).found(); }},
    {20481, 40959, [](const rule_view& s) {
       return s.chain(80, 0, {1238, 1592, 776, 730}).found();
     }},
};
// clang-format on

}  // namespace

bool js_rules_gate(scan_state& state) {
  const rule_view view(state, KWCHAN_SCRIPT);
  const i64 length = state.scan_length;
  return std::any_of(std::begin(SIGNS), std::end(SIGNS), [&view, length](const gate_sign& sign) {
    // The band comes first, both to spare the test and because some tests count on it for their
    // offsets. The order of the signs affects only the work done, not the answer.
    return between(length, sign.min_length, sign.max_length) && sign.shows(view);
  });
}
