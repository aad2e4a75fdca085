// The rules for scripts of browser extensions, content type 7.

#include "rules/content_type/encoded_link.h"
#include "rules/rulesets.h"
#include "rules/runner.h"

namespace {

// Whether a member is taken of the name of `length` bytes at `name`.
bool is_used_as_object(const rule_view& s, position name, i64 length) {
  // The byte right after the name decides. For a name at 100 with length 6, byte 106 must be a dot
  // or an opening bracket, so a longer word that merely starts with the name does not count.
  return s.text[name + length].is_any_of(".[");
}

// Whether the keyword occurs min..max times, and never outside from..to.
bool occurs_only_in(const rule_view& s, keyword_id id, i64 min, i64 max, position from,
                    position to) {
  // Comparing the count inside the range with the count in the whole text rules out strays: with
  // three in all and two between from and to, the test fails although two is within the limits.
  return between(s.count(id), min, max) && s.count(id, from, to) == s.count(id);
}

constexpr rule_block BLOCKS[] = {
    {60030, 45,
     [](const rule_view& s) {
       return s.size == 311 && s.len == 302 && s.chain(15, 0, {1272, 1388, 1460}) &&
              s.has_fingerprint(60030, s.text);
     }},
    // An extension that carries an encoded link.
    {20146, 27,
     [](const rule_view& s) {
       // The lower limit on the length also keeps the later start at s.len - 1024 inside the text.
       if (!between(s.len, 20481, 32767) || s.count(669) < 2) return false;
       const position object = s.first(1272);
       const position tail = s.chain(10, s.len - 1024, {413, 669});
       const position anchor = s.first(462);
       return is_used_as_object(s, object, 6) && s.count(17, object, tail) >= 2 &&
              s.count(590, 0, object) > 5 && s.count(793, object, tail) > 20 &&
              anchor + 4096 < s.raw.len && has_encoded_link_near(s, anchor, "Azm9Cd");
     }},
    {20519, 27, is_script_with_encoded_link},
    {20612, 49,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && between(s.count(17), 2, 5) &&
             between(s.count(103), 20, 40) && between(s.count(1149), 1, 4) &&
             between(s.count(1272), 1, 5))) {
         return false;
       }
       const position key = s.chain(50, 0, {669, 413});
       const position object = s.next(1272, s.len - 1024);
       // The colon must be the fourth byte from the key, and one of the two keywords must stand
       // within ten bytes of it.
       return s.text[key + 3] == ':' && s.has_any({1149, 306}, key, key + 10) &&
              is_used_as_object(s, object, 6) && s.len - object <= 1023;
     }},
    {20790, 27,
     [](const rule_view& s) {
       if (!(between(s.len, 2048, 8192) && s.each_between({15, 1364, 637, 1327}, 2, 5) &&
             between(s.count(318), 1, 2))) {
         return false;
       }
       const position start = s.chain(50, 0, {1258, 637, 1138});
       const position end = s.next(1576, start);
       // The span has to fill between a fifth and a half of the text, so a text of 5000 bytes
       // needs 1000 to 2500.
       if (!between(end - start, s.len / 5, s.len / 2)) return false;
       const position middle = s.chain(200, start, {1483, 1033, 1483, 1033, 971, 1382, 1449});
       // The chain must arrive at the very 1576 that was found first after the start. A chain that
       // only reaches a later one gives another position and fails.
       return s.chain(100, middle, {1327, 992, 1651, 1576}) == end &&
              s.chain(80, end, {15, 425, 1623, 1657, 1071}) &&
              occurs_only_in(s, 324, 1, 2, start, end) && occurs_only_in(s, 90, 2, 4, start, end) &&
              s.count(1327, start, end) == 1;
     }},
};

}  // namespace

status ruleset_type7_file(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
