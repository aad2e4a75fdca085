// The rules for the script of a PDF form.

#include "rules/rulesets.h"
#include "rules/runner.h"

namespace {

constexpr rule_block BLOCKS[] = {
    {40135, 35,
     [](const rule_view& s) {
       return between(s.len, 40000, 60000) &&
              s.chain(200, 0, {1196, 1196, 1417, 1267, 1472, 576, 1141, 525}) && s.digits > 6000;
     }},
    {40251, 35,
     [](const rule_view& s) {
       if (!between(s.len, 10000, 20000)) return false;
       // A chain answers where its last keyword starts, so the search from opening + 1 looks for
       // the second chain behind the whole first one.
       const position opening = s.chain(500, 0,
                                        {1651, 276, 1007, 276, 11, 11, 664, 541, 1007, 276, 664,
                                         541, 541, 664, 541, 541, 11, 1333});
       return s.chain(185, opening + 1, {276, 1007, 276, 103, 103, 90}) && s.digits > 7000;
     }},
    {40261, 35,
     [](const rule_view& s) {
       // Over 10000 digits in at most 20000 bytes make up more than half of the text. The first
       // chain must lie behind the first keyword 276, and the second within the last 160 bytes.
       return between(s.len, 17000, 20000) && s.digits > 10000 &&
              s.chain(400, s.first(276) + 1,
                      {1007, 276, 11, 1023, 324, 1007, 11, 664, 353, 1540, 664, 664, 1333, 353}) &&
              s.chain(160, s.len - 160, {324, 103, 1023, 1540, 943, 1184, 1023});
     }},
    {40304, 35,
     [](const rule_view& s) {
       if (!between(s.len, 140000, 160000)) return false;
       const position opening = s.chain(170, 0, {1651, 276, 1007, 276, 1540, 234});
       return s.chain(65, opening + 1, {1651, 4}) &&
              s.chain(480, s.len - 480, {276, 1007, 276, 1013, 1508, 268, 1540, 1013}) &&
              s.digits > 8000;
     }},
    {40333, 35,
     [](const rule_view& s) {
       if (!between(s.len, 5000, 10000)) return false;
       const position opening =
           s.chain(320, 0, {353, 276, 1007, 1013, 664, 490, 1007, 664, 490, 664, 490});
       // The position stands alone in this return, so found() turns it into a bool; in the other
       // blocks the && does that.
       return s.chain(100, opening + 1, {490, 1013, 1333}).found();
     }},
    {40339, 35,
     [](const rule_view& s) {
       return between(s.len, 60000, 75000) && s.chain(95, 0, {576, 1141, 1267, 525}) &&
              s.digits > 5000;
     }},
    {10284, 33,
     [](const rule_view& s) {
       // These bounds together make the text 900 to 1700 bytes shorter than s.size.
       return between(s.size, 1500, 1900) && between(s.len, 200, 600) &&
              s.chain(400, 0, {301, 256, 1333, 611, 606, 900, 283, 606, 664, 1333});
     }},
    {10286, 33,
     [](const rule_view& s) {
       // Differs from the block before in its chain alone: 915 stands in place of 611, and 900
       // drops out.
       return between(s.size, 1500, 1900) && between(s.len, 200, 600) &&
              s.chain(400, 0, {301, 256, 1333, 915, 606, 283, 606, 664, 1333});
     }},
    {10292, 33,
     [](const rule_view& s) {
       return between(s.len, 6000, 10000) && s.chain(50, 0, {1651, 664}) &&
              s.chain(400, 0, {249, 90, 90, 1013, 42});
     }},
    {10294, 33,
     [](const rule_view& s) {
       return between(s.len, 18000, 25000) && s.has(664) &&
              s.chain(150, 0, {939, 1013, 660, 606, 763}) && s.has(256);
     }},
    {10271, 33,
     [](const rule_view& s) {
       return between(s.size, 1500, 1999) && between(s.len, 200, 700) &&
              s.chain(450, 0, {301, 525, 731, 1333, 722, 526, 1366, 664, 1013, 616, 197});
     }},
    {30030, 34,
     [](const rule_view& s) {
       // The three chains all run from keyword 1651 to keyword 234 and are all looked for from 0,
       // so they may overlap and come in any order.
       return between(s.len, 7000, 14000) && s.chain(400, 0, {1651, 90, 234}) &&
              s.chain(800, 0, {1651, 1523, 234}) && s.chain(2800, 0, {1651, 664, 616, 234}) &&
              s.hist('=') > 300;
     }},
    {30031, 34,
     [](const rule_view& s) {
       // Shares two chains with the block before, one of them in a width of 850 instead of 2800,
       // and asks for keyword 572 in place of 90.
       return between(s.len, 7000, 14000) && s.chain(850, 0, {1651, 664, 616, 234}) &&
              s.chain(800, 0, {1651, 1523, 234}) && s.chain(200, 0, {1651, 572, 234});
     }},
    {30243, 34,
     [](const rule_view& s) {
       return between(s.len, 50000, 61000) &&
              s.chain(300, 0, {1196, 1196, 1417, 1267, 576, 629, 943, 943, 672});
     }},
    {30288, 34,
     [](const rule_view& s) {
       if (!between(s.len, 45056, 49152)) return false;
       const position opening = s.chain(50, 0, {1293, 734, 103});
       // The test of opening comes first because the count starts from it. The chain already holds
       // one keyword 734, so a second must stand elsewhere. For 48000 bytes, keyword 1277 must
       // occur at least 3000 times.
       return opening && s.count(734) >= 2 && s.count(1277, opening, TO_END) >= s.len / 16;
     }},
    {30397, 34,
     [](const rule_view& s) {
       // Over 4000 starts in at most 100000 bytes mean one in less than 25 bytes on average.
       return between(s.len, 80000, 100000) && s.chain(100, 0, {1293, 1445, 1293, 635}) &&
              s.count(293) > 4000;
     }},
};

}  // namespace

status ruleset_pdfform_file(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
