// The rules for the scripts and actions of a PDF. The scan text of such an object is its loaded
// text, so `s.loaded.len` is its length before preprocessing.

#include "rules/rulesets.h"
#include "rules/runner.h"

namespace {

// ---- Histograms

bool each_digit_exceeds_twenty_e(const rule_view& s) {
  // With 5 of the letter e, each digit must occur more than 100 times. Without an e, each digit
  // must still occur at least once.
  for (u8 digit = '0'; digit <= '9'; ++digit) {
    if (s.hist(digit) <= 20 * s.hist('e')) return false;
  }
  return true;
}

// ---- Attachments that are exported and launched

// Whether the nLaunch at `option` has the value 2, which opens the file without asking for a path.
bool launches_directly(text_span text, position option) {
  // The word nLaunch has seven letters, so the slice begins one byte behind it, past a closing
  // quote or a colon. The value must show within the eight bytes taken.
  const text_span value = text.slice(option + 8, option + 16);
  return value[text_find_if(value, [](u8 byte) { return byte != ':' && byte != ' '; })] == '2';
}

// Whether a double quote and 2 to 14 digits stand directly before the file extension.
bool has_numeric_file_name(text_span text, position extension) {
  const i64 digits = text_trailing_run(text.first(extension), CC_DIGIT).len;
  // With 5 digits, the quote must stand 6 bytes before the extension.
  return between(digits, 2, 14) && text[extension - digits - 1] == '"';
}

// ---- Obfuscated scripts

// The text from `start` up to its last byte holds split, reverse and join once its backslashes are
// dropped. An escaped 'n' or control byte is dropped too.
bool has_escaped_string_reversal(const rule_view& s, i64 start) {
  char plain[400];
  i64 length = 0;
  for (i64 at = start; at < s.len - 1; ++at) {
    const bool escaped = s.text[at] == '\\';
    // The backslash is stepped over and the byte behind it is read in its place, so that s\pl\it
    // comes out as split.
    if (escaped) ++at;
    const int byte = s.text[at].value();
    if (escaped && (byte == 'n' || byte < ' ')) continue;
    // Text that does not fit makes the test fail instead of being cut. The caller passes up to 498
    // bytes, so the longest stretches fit only if enough of them is dropped.
    if (length == std::ssize(plain)) return false;
    plain[length++] = static_cast<char>(byte);
  }
  // Fewer than 200 bytes left after the dropping are too few, whatever words they hold.
  return length >= 200 && s.holds_all({plain, length}, {221, 1288, 283, 846});
}

// All uses of `this` but one at most name the same member and stand near a type and a text.
bool uses_of_this_agree(const rule_view& s) {
  i64 others = 0;
  position from = 0;
  for (i64 left = s.count(103); left > 0; --left) {
    const position use = s.next(103, from);
    // Adds one for a use that fails a test. The name is read from use + 5, behind the word this
    // and its dot, and must begin with the set-2 keyword. Without a use the answer would be true,
    // but the caller asks for at least three.
    others += !(s.each_once({1186, 1322}, use, use + 30) && use + 20 < s.len &&
                s.begins_with(s.text.sub(use + 5, 10), set2(103)));
    // Four bytes are the length of the word this, so the next search cannot find the same use
    // again.
    from = use + 4;
  }
  return others <= 1;
}

// The first 200 bytes of the first function that soon takes a single length; else empty.
text_span first_function_with_one_length(const rule_view& s) {
  // The covers test ends the walk near the end of the text, so an answer that is not empty has its
  // full 200 bytes. The length is counted in the first 150 of them alone.
  for (position at = s.first(637); s.text.covers(at, 200); at = s.next(637, at + 8)) {
    if (s.count(11, at, at + 150) == 1) return s.text.sub(at, 200);
  }
  return {};
}

// Taken in pairs, each else lies 8 to 16 KiB before its partner. An odd last one does not count.
bool has_long_else_branches(const rule_view& s) {
  position second = 0;
  for (i64 pairs = s.count(833) / 2; pairs > 0; --pairs) {
    const position first = s.next(833, second + 4);
    second = s.next(833, first + 4);
    // Only the distance inside a pair is tested, not the one from a pair to the next. With fewer
    // than two branches there is no pair and the answer is true, so the caller has to ask for a
    // number of them.
    if (!between(second - first, 8192, 16384)) return false;
  }
  return true;
}

// A chain answers where its last keyword starts. Its width limits how close its keywords lie, not
// how far they lie from the given start, so a chain looked for from 0 may stand late in the text.
// Where one chain must follow another, the second search begins one byte behind the first answer.
// A chain that must stand at the end is looked for from s.len less some bytes, and the length test
// before it keeps that start above zero.
constexpr rule_block BLOCKS[] = {
    {40016, 35,
     [](const rule_view& s) {
       return between(s.len, 250, 500) && s.chain(270, 0, {276, 249, 1571, 1522, 1119, 954});
     }},
    {40025, 35,
     [](const rule_view& s) {
       // The eval must start in the last 20 bytes. Over 100 starts of unescape in at most 15000
       // bytes mean one in less than 150 bytes on average.
       return between(s.len, 13000, 15000) && s.chain(40, 0, {1651, 276}) && s.count(572) > 100 &&
              s.count(90) > 4 && s.has(672, s.len - 20, TO_END);
     }},
    {40050, 35,
     [](const rule_view& s) {
       // The second chain needs eight starts of keyword 684 in a row, all in the last 550 bytes.
       return between(s.len, 5000, 7000) &&
              s.chain(220, 0, {1651, 572, 684, 684, 606, 606, 572, 572}) &&
              s.chain(550, s.len - 550,
                      {684, 684, 684, 684, 684, 684, 684, 684, 572, 541, 541, 541});
     }},
    {40078, 35,
     [](const rule_view& s) {
       // At the least length of 2990, the last 2000 bytes are about two thirds of the text, so
       // this tail chain may begin well before the middle.
       return between(s.len, 2990, 6000) && s.chain(100, 0, {276, 572, 276}) &&
              s.chain(2000, s.len - 2000, {276, 1523, 11, 541, 541, 1523, 11, 541, 276, 4, 1007});
     }},
    {40079, 35,
     [](const rule_view& s) {
       if (!between(s.len, 3000, 10000)) return false;
       const position opening = s.chain(1350, 0, {1651, 1457, 103, 601, 103, 103, 1333});
       // The three chains are linked: loops is looked for behind opening, and the last chain
       // behind loops. Their order in the text is therefore fixed, while the distance between them
       // is free.
       const position loops =
           s.chain(800, opening + 1, {276, 90, 1007, 4, 490, 1523, 11, 490, 490, 1523, 11});
       return s.chain(800, loops + 1, {538, 538, 1651, 541, 1651, 541, 1651, 4}).found();
     }},
    {40087, 35,
     [](const rule_view& s) {
       if (!between(s.len, 10000, 20000) || s.digits <= 5000) return false;
       const position opening = s.chain(150, 0, {1651, 276, 1333});
       return s
           .chain(520, opening + 1,
                  {1651, 276, 1007, 11, 11, 664, 541, 1007, 664, 541, 541, 664, 541, 541, 11, 1333})
           .found();
     }},
    {40139, 35,
     [](const rule_view& s) {
       // Both chains are looked for from 0, so the short one with the eval may stand before,
       // inside or behind the long one.
       return between(s.len, 7000, 10000) &&
              s.chain(800, 0,
                      {1651, 276, 606, 234, 1651, 276, 616, 616, 1007, 11, 234, 234, 276, 616}) &&
              s.chain(200, 0, {1007, 11, 672});
     }},
    {40152, 35,
     [](const rule_view& s) {
       return between(s.len, 6000, 10000) &&
              s.chain(400, 0, {1651, 1651, 572, 276, 11, 616, 1007, 105, 616, 670, 234, 276}) &&
              s.chain(500, s.len - 500,
                      {276, 1333, 353, 90, 4, 1023, 1023, 1023, 276, 1540, 1540, 1540, 1540, 103});
     }},
    {40154, 35,
     [](const rule_view& s) {
       return between(s.len, 5000, 10000) &&
              s.chain(320, s.len - 320,
                      {672, 672, 672, 1007, 276, 11, 590, 672, 616, 763, 672, 576, 672, 1141});
     }},
    {40216, 35,
     [](const rule_view& s) {
       // Over 15000 digits in at most 30000 bytes make up more than half of the text.
       return between(s.len, 25000, 30000) && s.digits > 15000 &&
              s.chain(350, 0, {1651, 1007, 11, 616, 234}) && s.count(1562) > 20 &&
              s.count(1007) > 20 && s.count(11) > 20;
     }},
    {40220, 35,
     [](const rule_view& s) {
       if (!between(s.len, 3000, 5000) || s.digits <= 800) return false;
       const position opening = s.chain(120, 0, {672, 276, 672, 276, 572, 276, 616, 276, 4});
       return s.chain(255, opening + 1, {276, 90, 276}).found();
     }},
    {40221, 35,
     [](const rule_view& s) {
       // The digits alone need more than 50000 bytes. At the greatest length of 70000 they still
       // make up over 71 percent.
       return between(s.len, 50000, 70000) && s.digits > 50000 &&
              s.chain(260, s.len - 260, {276, 152, 103, 276, 572, 616, 763});
     }},
    {40226, 35,
     [](const rule_view& s) {
       return s.digits > 5000 && between(s.len, 48000, 55000) &&
              s.chain(120, 0, {276, 1651, 1540}) && s.has(672, s.len - 20, TO_END);
     }},
    // An array, mostly digits, and a last loop that turns codes into text for eval.
    {40254, 35,
     [](const rule_view& s) {
       // Even at 35000 bytes, over 20000 digits make up more than 57 percent of the text. The
       // chain must fit in the last 285 bytes, with the eval as its last keyword.
       return between(s.len, 25000, 35000) && s.digits > 20000 && s.has(4) &&
              s.chain(285, s.len - 285, {276, 152, 943, 1007, 1013, 1540, 672});
     }},
    {40293, 35,
     [](const rule_view& s) {
       return s.digits > 5000 && between(s.len, 7000, 10000) &&
              s.chain(160, 0, {1651, 276, 1007, 1013, 1540, 664, 606, 672});
     }},
    {40307, 35,
     [](const rule_view& s) {
       // The tail chain is that of block 40254 without keywords 276 and 1013. The digits make up
       // more than 70 percent even at 85000 bytes.
       return between(s.len, 70000, 85000) && s.digits > 60000 && s.has(4) &&
              s.chain(280, s.len - 280, {152, 943, 1007, 1540, 672});
     }},
    // Five functions; one looks up four characters in an alphabet, as a base64 decoder does.
    {10044, 5,
     [](const rule_view& s) {
       // The order of the five functions is tested without a width, so they may be spread over the
       // whole text. The two lists below it have to keep within 800.
       return s.in_order({1651, 1651, 1651, 1651, 1651}) &&
              s.within(800, 0, {1651, 276, 1007, 1007, 1007, 105}) &&
              s.within(800, 0, {1651, 276, 526, 1023, 526, 1023, 526, 1023, 526, 1023, 1367});
     }},
    {10046, 33,
     [](const rule_view& s) {
       return s.within(350, 0, {1651, 672, 1651, 44, 1075, 1367, 276, 4}) &&
              s.within(100, 0, {276, 276, 672}) && s.has(1001);
     }},
    {10048, 33,
     [](const rule_view& s) {
       const position eval = s.chain(200, 0, {4, 672, 1651, 939, 234, 939, 672});
       // The chain ends in its second eval, so keyword 691 must come after that one; one before it
       // does not count.
       return s.has(691, eval + 1, TO_END);
     }},
    // Six variables, two functions, two loops and an eval.
    {10066, 33,
     [](const rule_view& s) {
       // The count is tested before the list of starts is indexed, since entry 5 exists only if
       // there are six.
       if (s.count(276) < 6) return false;
       const position sixth_variable = s.starts(276)[5];
       const position helper = s.chain(100, sixth_variable + 1, {1651, 234});
       const position decoder = s.chain(1000, helper + 1, {1651, 11, 1075, 977});
       const position loop = s.next(1007, decoder + 1);
       // This chain has a loop keyword of its own behind the one just found, so at least two loops
       // come before the eval.
       return s.chain(50, loop + 1, {1007, 672}).found();
     }},
    // Many variables and many calls of unescape, and an eval.
    {10070, 5,
     [](const rule_view& s) {
       if (s.len <= 10000) return false;
       const position opening = s.chain(100, 0, {1651, 276, 572});
       // The eval is looked for behind the opening, but the two counts cover the whole text, the
       // opening included.
       return s.has(672, opening + 1, TO_END) && s.count(572) > 50 && s.count(276) > 50;
     }},
    {10071, 33,
     [](const rule_view& s) {
       if (!between(s.len, 20001, 34999)) return false;
       // The group of three keywords must repeat five times before the helper is looked for. The
       // helper and the last function follow it in that order.
       const position loops = s.repeated_chain(5, 200, 0, {1007, 11, 42});
       const position helper = s.chain(100, loops + 1, {1651, 939, 103});
       return s.chain(400, helper + 1, {1651, 1007, 11, 103, 234}).found();
     }},
    {10073, 33,
     [](const rule_view& s) {
       return s.len > 800 && s.count(572) > 1 && s.count(11) > 1 && s.count(541) > 1 &&
              s.has(831) && s.has_any({1249, 1053});
     }},
    {10074, 5,
     [](const rule_view& s) {
       // The count of keyword 248 starts at byte 1, so one at the very start of the text does not
       // help to reach 52.
       return s.len > 1000 && s.count(4) > 5 && s.count(1651) > 5 && s.has_all({672, 1001, 44}) &&
              s.count(248, 1, TO_END) >= 52;
     }},
    {10172, 33,
     [](const rule_view& s) {
       return s.chain(200, 0, {1523, 1243, 105, 105, 446, 11}) && s.chain(120, 0, {1651, 105, 234});
     }},
    {10176, 33,
     [](const rule_view& s) {
       return s.chain(220, 0, {1007, 1540, 541, 11, 11, 105, 672}).found();
     }},
    {10177, 33,
     [](const rule_view& s) {
       return between(s.len, 601, 799) && s.chain(220, 0, {939, 1342, 793});
     }},
    {10181, 33,
     [](const rule_view& s) {
       return s.chain(400, 0, {1379, 1365, 173, 1306, 1119, 324, 1540, 840}).found();
     }},
    // Mostly one byte, with a decoder and three calls of eval.
    {10185, 33,
     [](const rule_view& s) {
       if (s.hist_max() <= s.len / 2) return false;
       const position decoder = s.chain(850, 0, {1651, 1007, 11, 1023, 833, 234});
       // The three calls of eval must follow the decoder and lie close to one another, but may
       // stand at any distance from it.
       return s.chain(700, decoder + 1, {1674, 1674, 1674}).found();
     }},
    {10209, 33,
     [](const rule_view& s) {
       return between(s.len, 100, 160) && s.chain(130, 0, {1333, 103, 572, 1050, 90, 672});
     }},
    // The unpacker of a packed script, and the split of its dictionary at the end.
    {10263, 33,
     [](const rule_view& s) {
       if (!between(s.len, 5000, 12000)) return false;
       const position opening = s.chain(50, 0, {1651, 672});
       const position encoder = s.chain(160, opening + 1, {1651, 1651, 234, 664, 670, 353});
       // The encoder's chain comes behind the opening, and this one behind the encoder's. The
       // split is tested apart from them and must start in the last 50 bytes.
       return s.chain(120, encoder + 1, {1651, 234, 1651, 234, 1523, 939, 1193}) &&
              s.has(324, s.len - 50, TO_END);
     }},
    // A packed script, unless it opens with a variable.
    {212, 32,
     [](const rule_view& s) {
       return s.has_any({420, 285}) && !s.has(276, 0, 50);
     }},
    // A decoder at the start, unless the script handles the fields of a form.
    {214, 32,
     [](const rule_view& s) {
       // The six keywords must all start within the first 2000 bytes, while one of the exempting
       // keywords counts wherever it stands.
       return s.has_all({672, 670, 1508, 939, 11, 4}, 0, 2000) &&
              s.has_none({1400, 38, 400, 842, 534});
     }},
    // A few calls of eval and a minimum, with the same kind of exemption.
    {215, 32,
     [](const rule_view& s) {
       // The count of evals is taken over the whole text, but only one of them has to stand close
       // before the minimum.
       return s.has(385) && between(s.count(1674), 3, 6) && s.chain(500, 0, {1674, 385}) &&
              s.has_none({38, 1594, 634, 1527, 987, 1681, 1650, 454, 715});
     }},
    // A base64 decoder, unless the script submits a form.
    {218, 32,
     [](const rule_view& s) {
       return between(s.len, 5001, 6499) && s.has_all({1672, 1023, 670, 526}) && !s.has(441);
     }},
    {219, 32,
     [](const rule_view& s) {
       // A width of 9500 is more than any text of this block can have, so the chain tests the
       // order alone. The single keyword 1355 must be the one in the first 100 bytes.
       return s.len <= 7999 && s.has(1355, 0, 100) && s.chain(9500, 0, {1651, 670, 672}) &&
              s.count(1355) == 1 && !s.has(842);
     }},
    {220, 32,
     [](const rule_view& s) {
       return s.len <= 7999 && s.has_all({939, 92, 670, 105, 324, 11, 672});
     }},
    {222, 32,
     [](const rule_view& s) {
       return s.has_any({1693, 1538});
     }},
    {223, 32,
     [](const rule_view& s) {
       return between(s.len, 3501, 4499) && s.chain(350, 0, {1007, 1007, 335, 105, 672, 670, 672});
     }},
    {224, 32,
     [](const rule_view& s) {
       return s.has_all({101, 672});
     }},
    {26, 32,
     [](const rule_view& s) {
       return s.has_all({11, 1184, 572, 77});
     }},
    {28, 32,
     [](const rule_view& s) {
       return s.len <= 7999 && s.has_all({11, 572}) && s.has_any({1480, 1318});
     }},
    {37, 32,
     [](const rule_view& s) {
       return s.has_all({11, 939, 672, 670, 105, 324}) && each_digit_exceeds_twenty_e(s);
     }},
    {38, 32,
     [](const rule_view& s) {
       return s.has_all({11, 572, 77});
     }},
    {39, 32,
     [](const rule_view& s) {
       // Keyword 526 must occur 4 to 6 times and keyword 670 at least 4 times, where the list
       // before them asks for one of each.
       return s.has_all({11, 1023, 105, 1367, 1355}) && between(s.count(526), 4, 6) &&
              s.count(670) > 3;
     }},
    {41, 32,
     [](const rule_view& s) {
       return s.len > 3000 && s.count(672) == 2 && stats_punct_exceeds_six_e(s.state.histogram);
     }},
    {43, 32,
     [](const rule_view& s) {
       // The list asks for one keyword 526 at least; the count at the end, which costs more to
       // pass, asks for 4 to 19. Exactly one eval is allowed.
       return s.len <= 32767 && s.has_all({526, 11, 1023, 670}) && s.count(672) == 1 &&
              stats_e_ten_spaces(s.state.histogram) && between(s.count(526), 4, 19);
     }},
    {49, 32,
     [](const rule_view& s) {
       // More than a quarter of s.size must be blanks: at 8000 bytes, over 2000.
       return s.size < 4 * s.hist(' ') && stats_digits_exceed_ten_e(s.state.histogram) &&
              s.has_all({939, 105, 572, 672, 11}) && s.has_none({400, 992});
     }},
    {50, 32,
     [](const rule_view& s) {
       // The list already needs one keyword 1519, so together with the last test it occurs one to
       // four times.
       return stats_e_ten_spaces(s.state.histogram) && s.has_all({205, 1519, 572}) &&
              s.count(1519) <= 4;
     }},
    {74, 32,
     [](const rule_view& s) {
       return s.has_any({291, 1210}) && stats_digits_exceed_ten_e(s.state.histogram) &&
              stats_some_digit_ten_e(s.state.histogram) && s.len > 500;
     }},
    // Preprocessing leaves a thousandth of the script.
    {30018, 34,
     [](const rule_view& s) {
       return between(s.state.scan_length, 101000, 150000) && between(s.len, 100, 150) &&
              s.in_order({1651, 1352, 1184, 526, 11, 526});
     }},
    {30020, 34,
     [](const rule_view& s) {
       if (!between(s.len, 15000, 30000)) return false;
       // The search begins at byte 15000, which the length test has shown to be no further than
       // the end of the text. What stands before it is not looked at.
       const position loop = s.chain(70, 15000, {1352, 1007, 11});
       // A width of 6 asks for the two keywords almost side by side, though the pair may stand
       // anywhere behind the loop.
       return s.chain(6, loop + 1, {616, 670}).found();
     }},
    {30022, 34,
     [](const rule_view& s) {
       return between(s.len, 230, 320) && s.chain(140, 0, {422, 1007, 11, 1023});
     }},
    // Two unescaped strings and a loop that cuts a string to size, as in a heap spray.
    {30041, 34,
     [](const rule_view& s) {
       if (!between(s.len, 4000, 6000)) return false;
       const position strings = s.chain(600, 0, {572, 572, 11});
       const position loop = s.chain(600, strings + 1, {1523, 490, 490});
       return s.chain(500, loop + 1, {1007, 1339}).found();
     }},
    {30042, 34,
     [](const rule_view& s) {
       if (!between(s.len, 4000, 6000)) return false;
       const position strings = s.chain(500, 0, {572, 572, 11});
       // The steps are those of block 30041, with the same loop in the middle. The difference lies
       // in the width for the strings, 500 instead of 600, and in the chain that must follow the
       // loop.
       const position loop = s.chain(600, strings + 1, {1523, 490, 490});
       return s.chain(550, loop + 1, {1075, 1007, 572}).found();
     }},
    {30044, 34,
     [](const rule_view& s) {
       if (!between(s.len, 20000, 40000)) return false;
       const position decoder = s.chain(80, 0, {1651, 616, 763});
       // The eval only has to come after the decoder; no width ties the two together.
       return s.next(1674, decoder + 1).found();
     }},
    {30050, 34,
     [](const rule_view& s) {
       return between(s.len, 2000, 3000) && s.chain(500, 0, {1651, 572, 572, 572, 572, 11});
     }},
    {30061, 34,
     [](const rule_view& s) {
       return between(s.len, 300, 900) && s.chain(400, 0, {1184, 11, 616, 324, 664, 664});
     }},
    {30064, 34,
     [](const rule_view& s) {
       return between(s.len, 300, 900) && s.chain(400, 0, {614, 11});
     }},
    {30085, 34,
     [](const rule_view& s) {
       return between(s.len, 2000, 10000) && s.chain(600, 0, {1651, 1333, 572, 118});
     }},
    {30089, 34,
     [](const rule_view& s) {
       return between(s.len, 300, 1000) && s.chain(800, 0, {793, 90, 90, 1007, 90, 793, 90});
     }},
    {30090, 34,
     [](const rule_view& s) {
       return between(s.len, 300, 1000) && s.chain(800, 0, {103, 90, 90, 1651, 616, 616, 324, 840});
     }},
    {30092, 34,
     [](const rule_view& s) {
       // Four tests on the layout come before the chain: a while in the second half, an eval in
       // the last 100 bytes and at most 29 apostrophes, all in a text of bounded length. The chain
       // is then looked for in the last 3600 bytes.
       return between(s.len, 10001, 19999) && s.has(1523, s.len / 2, TO_END) &&
              s.has(672, s.len - 100, TO_END) && s.hist('\'') <= 29 &&
              s.chain_n(3600, s.len - 3600, {1651, 670, 1523, 670, 1651, 670, 105});
     }},
    {30122, 34,
     [](const rule_view& s) {
       return between(s.len, 4000, 6000) &&
              s.chain(2000, 0, {1007, 572, 572, 11, 1523, 11, 490, 490, 1523, 1075, 1007});
     }},
    {30125, 34,
     [](const rule_view& s) {
       // The search begins 500 bytes before the end, but the keywords must keep within 300, so the
       // chain may stand anywhere in that tail.
       return between(s.len, 3000, 40000) &&
              s.chain(300, s.len - 500, {1651, 1007, 11, 490, 11, 105});
     }},
    {30159, 34,
     [](const rule_view& s) {
       if (!between(s.len, 10000, 16000)) return false;
       const position opening = s.chain(300, 0, {1333, 481, 1651});
       return s.chain(400, opening + 1, {1651, 11, 11, 664, 490, 664, 490}).found();
     }},
    {30240, 34,
     [](const rule_view& s) {
       return between(s.len, 500, 700) && s.chain(180, 0, {637, 847, 35, 664, 234});
     }},
    {30259, 34,
     [](const rule_view& s) {
       // At 17000 bytes, 7200 digits still make up over 42 percent of the text.
       return between(s.len, 13000, 17000) && s.chain(80, 0, {576, 1611, 1141, 103, 1075}) &&
              s.digits > 7199;
     }},
    {30273, 34,
     [](const rule_view& s) {
       return between(s.len, 7000, 10000) && s.chain(300, 0, {256, 1540, 1082, 1013}) &&
              s.chain(100, 0, {1007, 1013, 606});
     }},
    // The script ends by launching an attached document whose name is a number.
    {20437, 33,
     [](const rule_view& s) {
       // With at most 799 bytes against a parent value of at least 40001, the script comes to less
       // than 2 percent of it.
       if (!(between(s.len, 101, 799) && between(s.state.parent_value, 40001, 79999))) return false;
       const position extension = s.chain(70, 0, {103, 1282, 99, 1437});
       const position option = s.first(1655);
       // For a text of 300 bytes, the extension must start at 271 or later and the launch option
       // after it. The option and the extension are known to be there before the last two helpers
       // read the bytes around them.
       return s.first(637).or_else(s.first(1266)) <= 49 && extension > s.len / 2 &&
              s.len - extension <= 29 && option > extension && launches_directly(s.text, option) &&
              has_numeric_file_name(s.text, extension);
     }},
    // The script ends by launching an attached document or program.
    {20438, 33,
     [](const rule_view& s) {
       // At 300 bytes the parent value must be above 2700, since the script has to stay under 10
       // percent of it.
       if (!(s.len < 400 && percent(s.len, s.state.parent_value) < 10)) return false;
       const position name = s.chain(40, 0, {103, 1282, 99});
       const position option = s.first(1655);
       // In 300 bytes the name must start at 251 or later. The extension has to stand between the
       // name and the launch option. With a parent value above 102400, that same stretch must also
       // be free of set-2 keyword 51.
       return name > s.len / 3 && s.len - name <= 49 && option > name &&
              s.has_any({1437, 171}, name, option) && launches_directly(s.text, option) &&
              (s.state.parent_value <= 102400 || !s.holds(s.text.slice(name, option), set2(51)));
     }},
    // An eval at the start, and the only while loop, which decodes characters, at the end.
    {20450, 33,
     [](const rule_view& s) {
       // Exactly one while is required here, so that the first one found below is also the last.
       if (!between(s.len, 16385, 32767) || s.count(1523) != 1) return false;
       const position loop = s.first(1523);
       // The distance leaves less than 1024 bytes for what stands before the eval and behind the
       // loop together. In a text of 20000 with the eval at 500, the loop must start after 19476.
       // At least one return and more functions than returns mean two functions or more.
       return loop - s.first(672) > s.len - 1024 && s.chain(50, loop, {1540, 590}) &&
              between(s.count(939), 1, 2) && s.count(234) >= 1 && s.count(637) > s.count(234);
     }},
    // A longer script exports an attached document or program with a launch option.
    {20451, 33,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 8192) && percent(s.len, s.state.parent_value) < 20 &&
             s.has(1282))) {
         return false;
       }
       const position name = s.first(99);
       const position option = s.first(1655);
       // Unlike block 20438, this one does not ask where in the text the name stands or what value
       // the option has. The first name and the first option must lie at most 49 bytes apart, with
       // an extension between them.
       return name < option && option - name <= 49 && s.has_any({1437, 171}, name, option);
     }},
    {20452, 33,
     [](const rule_view& s) {
       // Both shares are taken of the length before preprocessing. Together the letters and digits
       // make up 82 to 98 percent of it, which leaves little for punctuation and blanks.
       if (!(between(s.len, 8192, 16384) && s.letters < s.digits &&
             between(percent(s.digits, s.loaded.len), 51, 59) &&
             between(percent(s.letters, s.loaded.len), 31, 39))) {
         return false;
       }
       const position handler = s.chain(50, 0, {306, 1255, 1141});
       // The sample of 4096 bytes begins 100 after the handler and must end before the middle of
       // the text, without a blank in it. In 10000 bytes this puts the handler before 804, a
       // tighter bound than the fifth of the text; in 16384 bytes the fifth is the tighter one.
       return handler < s.len / 5 && s.count(276, handler, TO_END) == 1 &&
              handler + 4196 < s.len / 2 && !text_find_byte(s.text.sub(handler + 100, 4096), ' ');
     }},
    // An array of quoted percent escapes, and an unescape at the end.
    {20453, 33,
     [](const rule_view& s) {
       if (!(between(s.len, 16384, 32768) && 10 * s.letters < s.digits &&
             between(percent(s.digits, s.loaded.len), 41, 49) &&
             percent(s.letters, s.loaded.len) <= 9)) {
         return false;
       }
       const position array = s.first(4);
       // Exactly one use of this stands before the array. The closing unescape is found by its
       // chain, whose last keyword must lie in the last 200 bytes. Percent signs and apostrophes
       // are measured against the length before preprocessing, like the digits above.
       return s.first(276) <= 9 && array <= 99 && s.count(103, 0, array) == 1 &&
              s.has(635, 0, array) && s.chain(20, 0, {572, 103}) > s.len - 200 &&
              percent(s.hist('%'), s.loaded.len) > 20 && percent(s.hist('\''), s.loaded.len) > 15;
     }},
    // Decoding its percent escapes halves the script, which ends in its only eval.
    {20531, 33,
     [](const rule_view& s) {
       // Keywords 633 and 672 must each occur once, so that the first starts taken below are the
       // only ones.
       if (!(s.letters < s.digits && between(s.loaded.len, 2048, 20480) &&
             between(percent(s.len, s.loaded.len), 41, 59) && s.each_once({633, 672}))) {
         return false;
       }
       const position eval = s.first(672);
       const position start = s.first(633);
       const position variable = s.next(276, start);
       // The stretch from start to the next variable must take over 80 percent of the text: in
       // 5000 bytes, more than 4000. That leaves the first 1023 bytes before it and a short end
       // with the eval in the last 49. One of keywords 939 and 324 must occur exactly once.
       return s.len - eval <= 49 && start <= 1023 && variable < eval &&
              percent(variable - start, s.len) > 80 &&
              between(percent(s.hist('%'), s.loaded.len), 11, 29) &&
              between(percent(s.digits, s.loaded.len), 36, 54) &&
              (s.count(939) == 1 || s.count(324) == 1);
     }},
    {20623, 33,
     [](const rule_view& s) {
       // Both chains open with the same five keywords and part after them, so one function may
       // begin both.
       return between(s.len, 65536, 262144) && s.has_all({96, 66, 425}) && s.count(637) <= 7 &&
              s.chain(300, 0, {637, 103, 1668, 589, 1431, 1431, 17}) &&
              s.chain(200, 0, {637, 103, 1668, 589, 1431, 258}) && 2 * s.letters < s.digits &&
              s.letters < s.len / 3;
     }},
    // A long list of numbers with one separator, which is then split.
    {20653, 33,
     [](const rule_view& s) {
       if (!between(s.len, 8192, 16384) || s.digits <= s.len / 2) return false;
       const position start = s.first(1525);
       const position split = s.next(283, start);
       // In 10000 bytes the list must run over more than 8000 from a start within the first 99.
       // The commonest byte of the text must come to over 90 percent of the punctuation count, as
       // one repeated separator does.
       return start <= 99 && split > s.len / 2 && percent(split - start, s.len) > 80 &&
              percent(s.letters, s.len) <= 4 && between(s.count(606, split, TO_END), 1, 3) &&
              percent(s.hist_max(), s.punctuation) > 90;
     }},
    // Such a list, and a decoder whose words are broken up by backslashes.
    {20695, 33,
     [](const rule_view& s) {
       if (!(between(s.len, 8192, 16384) && s.digits > s.len / 2 && s.punctuation > s.len / 4 &&
             between(s.count(606), 2, 4))) {
         return false;
       }
       const position start = s.first(606);
       // Keyword 846 marks the end where it is found behind start; otherwise keyword 1013 does.
       const position end = s.next(846, start).or_else(s.next(1013, start));
       // The distance of at most 300 means that the stretch from *end - 300 also covers start. In
       // 10000 bytes the end must lie at 9801 or later. The unescaping comes last, since it copies
       // the bytes one by one.
       return between(end - start, 100, 300) && end > s.len / 2 && s.len - end <= 199 &&
              percent(end, s.len) > 80 && percent(s.letters, s.len) <= 4 &&
              percent(s.hist_max(), s.punctuation) >= 81 &&
              has_escaped_string_reversal(s, *end - 300);
     }},
    {20708, 33,
     [](const rule_view& s) {
       if (!(between(s.len, 1024, 2048) && between(s.count(1154), 1, 3) &&
             s.each_once({317, 1508, 267}) && s.chain(100, 0, {637, 1508, 1651}))) {
         return false;
       }
       const position start = s.first(317);
       const i64 length = s.length_of(set2(144));
       // The name is read 7 bytes behind start. A blank before start and no letter after the name
       // show that both are whole: with a name of 12, the byte at start + 19 is tested. The
       // fingerprint is taken last, of exactly 200 bytes.
       return length > 8 && start + 2 * length < s.len &&
              s.begins_with(s.text.from(start + 7), set2(144)) && s.text[start - 1] == ' ' &&
              !s.text[start + 7 + length].is(CC_LETTER) && s.text.covers(start, 200) &&
              s.has_fingerprint(20708, s.text.sub(start, 200));
     }},
    {20709, 33,
     [](const rule_view& s) {
       if (!between(s.len, 100, 500)) return false;
       const position start = s.first(671);
       // The test start > 10 keeps start - 10 inside the text, and more than 50 bytes must follow
       // start.
       if (!(start > 10 && s.has(576, start - 10, start) && s.len - start > 50)) return false;
       // The text is cut at start + 20 and searched from start + 8, so the dot must lie 8 to 19
       // bytes behind start.
       const position dot = text_find_byte(s.text.first(start + 20), '.', start + 8);
       // All 20 bytes behind the dot must exist before they are compared.
       return dot + 21 < s.len && s.begins_with(s.text.sub(dot + 1, 20), set2(143));
     }},
    {20809, 33,
     [](const rule_view& s) {
       if (!(between(s.len, 2000, 6000) && s.has(560))) return false;
       const position type_test = s.first(1126);
       const i64 functions = s.count(637);
       // With 8 functions, 1 to 4 returns are allowed, so at least half of the functions do
       // without one. The test for uses of this relies on the count of 3 to 8 before it, as it
       // would also pass without any.
       return s.has(601, type_test, type_test + 30) && between(s.count(1333), 3, 6) &&
              between(s.count(103), 3, 8) && uses_of_this_agree(s) && between(functions, 6, 10) &&
              between(s.count(234), 1, functions / 2) &&
              s.holds(first_function_with_one_length(s), set2(233));
     }},
    // A large script of a few functions, whose long branches are full of sums.
    {20810, 33,
     [](const rule_view& s) {
       // The cheap sizes and counts come first, so that the walk over the branches runs only for
       // scripts above 100 KiB with 2 to 4 functions.
       if (!(s.len > 102400 && s.size > 262144 && s.state.parent_value > 524288 &&
             s.letters < s.punctuation && s.hist("+=") > s.len / 10 &&
             between(s.hist('+'), 8192, 16384) && s.feature(FEAT_PUNCTUATION_PERCENT) > 35 &&
             s.feature(FEAT_DIGIT_PERCENT) > 25 && between(s.count(637), 2, 4) &&
             between(s.count(276), 8, 32))) {
         return false;
       }
       const position function = s.first(637);
       // The first else must lie 8 to 16 KiB behind the first function. More than eight of them
       // give has_long_else_branches at least four pairs to test, as it would pass with none.
       return between(s.next(833, function) - function, 8192, 16384) && s.count(833) > 8 &&
              has_long_else_branches(s);
     }},
};

}  // namespace

status ruleset_pdfjs_file(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
