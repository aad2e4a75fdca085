/*
 * Checks which content type classify_sniff_language settles on for a text, given its bytes, a
 * keyword index and a flag for encoded blocks. Each test is a table of texts and expected types,
 * which expect_types runs one after another, so a wrong row does not hide the rows after it. The
 * texts are mostly put together from numbered keywords and padded to an exact length, because both
 * the place of a keyword and the size of the text decide the outcome. A text that goes through
 * opening starts at the first byte, and one that goes through inside starts behind 20 bytes of
 * filler.
 */
#include "scan/sniffer.h"

#include <gtest/gtest.h>

#include "keywords/index.h"
#include "tests/keywords/fixture.h"
#include "tests/support/samples.h"

namespace {

// The tables fill these by position, so the order of the members matters. A row that leaves out
// the flag gets false.
struct sniffing {
  std::string text;
  u32 type;
  bool holds_encoded_block = false;  // as the raw bytes would tell
};

class sniffer : public keyword_fixture {
 protected:
  void expect_types(const std::vector<sniffing>& cases) {
    for (const auto& [text, expected, encoded] : cases) {
      // A new index for each row, so that keywords found in one text cannot count for the next.
      keyword_index index(database, host);
      // Set beforehand, so that a call that reports success without writing a type shows up as 99.
      u32 type = 99;
      EXPECT_EQ(classify_sniff_language(type, span_of(text), index, encoded), STATUS_OK);
      // Some texts exceed 16,000 bytes, so only their start is printed. The size tells apart rows
      // that differ in nothing but padding.
      EXPECT_EQ(type, expected) << text.size() << " bytes: " << text.substr(0, 120);
    }
  }
};

// Long enough for all rules on first bytes.
std::string opening(const std::string& start) { return padded(start, 90); }
// Out of the way of those rules.
std::string inside(const std::string& text) { return padded(filler(20) + text, 90); }

// These are built during static initialization, before a fixture exists, so kw has to work without
// one.
const std::string FUNCTION = kw(1651), VAR = kw(276), EVAL = kw(672), DIM = kw(1151);
const std::string SCRIPT_TAG = kw(920), IFRAME = kw(1054), DIV = kw(1125), MARKER = kw(1093);

// Many rows are pairs on either side of a limit. VAR is undecided in 12 bytes and JavaScript in
// 13; kw(536) still makes a page after 15 newlines but not after 16; a brace at offset 399 leaves
// FUNCTION JavaScript, and one at 400 does not.
TEST_F(sniffer, goes_by_the_first_bytes) {
  expect_types({
      {padded(VAR, 12), CT_NONE},
      {padded(VAR, 13), CT_JAVASCRIPT},
      {padded(kw(536), 15), CT_NONE},
      {padded(kw(536), 16), CT_HTML},
      {opening("s00f0000" + VAR), CT_NOT_SCRIPT},
      {opening(filler(15, '\n') + kw(536)), CT_HTML},
      {opening(filler(16, '\n') + kw(536)), CT_NONE},
      {padded(kw2(113), 65), CT_JAVASCRIPT},
      {padded(kw2(113), 64), CT_NONE},
      {opening("//<" + kw2(355)), CT_JAVASCRIPT},
      {opening("// <" + kw2(355)), CT_JAVASCRIPT},
      {opening("/*<" + kw2(355)), CT_JAVASCRIPT},
      {opening("/* <" + kw2(355)), CT_JAVASCRIPT},
      {opening("( " + kw2(200) + " " + DIM), CT_JAVASCRIPT},
      {sample(500).put(0, FUNCTION).put(399, "{"), CT_JAVASCRIPT},
      {sample(500).put(0, FUNCTION).put(400, "{"), CT_VBSCRIPT},
      {opening(kw(1284) + repeat(VAR, 3)), CT_VBSCRIPT},
      {padded(kw2(244), 16), CT_VBSCRIPT},
      {padded("<" + kw2(355), 16), CT_JAVASCRIPT},
      {padded(kw2(96), 30), CT_JAVASCRIPT},
      {padded(kw(337), 16), CT_VBSCRIPT},
      {padded(kw2(320), 16), CT_VBSCRIPT},
      {padded("'''", 16), CT_VBSCRIPT},
  });
}

// The same sign can weigh differently by place and by neighbour. In 600 bytes that start with VAR,
// kw(1361) at offset 512 rules script out, and at 513 it changes nothing. After kw(775), VAR is
// undecided while EVAL is still JavaScript.
TEST_F(sniffer, tells_other_languages_from_script) {
  expect_types({
      {opening(kw(350) + VAR), CT_NOT_SCRIPT},
      {opening(kw(350) + kws({1260, 356, 618}) + VAR), CT_NONE},
      {inside(kw(273) + VAR), CT_NONE},
      {sample(600).put(0, VAR).put(512, kw(1361)), CT_NOT_SCRIPT},
      {sample(600).put(0, VAR).put(513, kw(1361)), CT_JAVASCRIPT},
      {opening(kw(775) + VAR), CT_NONE},
      {opening(kw(775) + EVAL), CT_JAVASCRIPT},
      {opening(kw(1317) + EVAL), CT_NONE},
  });
}

// The last value of a row stands for what the raw bytes would tell. VAR with two markers is
// therefore listed twice: an encoded script with the flag, plain JavaScript without it.
TEST_F(sniffer, knows_powershell_extensions_and_encoded_blocks) {
  const std::string chrome = kw(1272);
  expect_types({
      {sample(90).put(15, kw(1621)), CT_VBSCRIPT},
      {sample(90).put(16, kw(1621)), CT_NONE},
      {sample(300).put(189, kw(55)).put(199, kw(1621)), CT_VBSCRIPT},
      {sample(300).put(190, kw(55)).put(200, kw(1621)), CT_NONE},
      {inside(chrome + ".tabs"), CT_TYPE7_SCRIPT},
      {inside("/" + chrome + ". " + chrome + "["), CT_TYPE7_SCRIPT},
      {inside(chrome + " " + chrome + " " + chrome + "."), CT_NONE},
      {inside(chrome + kw(171)), CT_NONE},
      {opening(chrome + "."), CT_NONE},
      {opening("'" + kw(1686) + VAR), CT_VBSCRIPT},
      {inside(SCRIPT_TAG + MARKER), CT_ENCODED_SCRIPT, true},
      {inside(SCRIPT_TAG + MARKER + MARKER), CT_ENCODED_SCRIPT, true},
      {inside(VAR + MARKER + MARKER), CT_ENCODED_SCRIPT, true},
      // A marker that begins no block is text like any other.
      {inside(SCRIPT_TAG + MARKER), CT_HTML},
      {inside(MARKER + IFRAME + MARKER), CT_HTML},
      {opening("'" + kw(1686) + MARKER + VAR), CT_VBSCRIPT},
      {inside(VAR + MARKER + MARKER), CT_JAVASCRIPT},
  });
}

// Order decides only between signs that count. VAR before IFRAME is JavaScript, but with an x
// directly before it VAR no longer counts and the page wins. Number matters too: one DIM does not
// outweigh VAR, two do.
TEST_F(sniffer, script_or_page_is_whichever_comes_first) {
  expect_types({
      {inside(IFRAME + " " + VAR), CT_HTML},
      {inside(VAR + IFRAME), CT_JAVASCRIPT},
      {inside("x" + VAR + IFRAME), CT_HTML},
      {inside(EVAL + "x" + IFRAME), CT_HTML},
      {inside("x" + kw(1184) + "(" + IFRAME), CT_JAVASCRIPT},
      {inside(FUNCTION + " -->" + IFRAME), CT_HTML},
      {inside(kw2(131) + VAR + IFRAME), CT_HTML},
      {inside("<%a " + VAR + IFRAME), CT_HTML},
      {inside("<?" + kw2(12) + " " + VAR + IFRAME), CT_HTML},
      {inside(kw(1550) + "('" + SCRIPT_TAG), CT_JAVASCRIPT},
      {inside(DIV + kw(555) + " " + VAR), CT_HTML},
      {inside(DIV + "'" + kw(555) + " " + VAR), CT_JAVASCRIPT},
      {inside(DIV + kw(555) + kw(1114)), CT_JAVASCRIPT},
      {inside(DIV), CT_HTML},
      {opening(kw2(155) + DIV), CT_JAVASCRIPT},
      {inside(VAR + DIM), CT_JAVASCRIPT},
      {inside(VAR + DIM + DIM), CT_VBSCRIPT},
      {inside(DIM + DIM + kw(763)), CT_JAVASCRIPT},
  });
}

// Each hint runs at two lengths that differ by one byte, and only the first lets it count. The
// limits go both ways: some hints need more than 100 bytes, others fewer than 1024.
TEST_F(sniffer, weak_hints_count_only_at_certain_lengths) {
  struct hint {
    std::string text;
    i64 fitting_length;
    i64 other_length;
    // Two of the hints point to JavaScript and override this.
    u32 type = CT_VBSCRIPT;
  };
  const hint hints[] = {
      {kw(692), 101, 100},
      {"\n'one\n\n'two", 1025, 1024},
      {kw(749), 1023, 1024},
      {"x" + VAR + kw(1238) + FUNCTION, 0x3FFF, 0x4000, CT_JAVASCRIPT},
      {"~[" + kw(70), 511, 512},
      {kws({1498, 1698}), 101, 100},
      {kws({857, 968}), 1023, 1024},
      {kw(970), 501, 500, CT_JAVASCRIPT},
      {kws({1259, 171, 1116, 1698}), 4097, 4096},
      {kw(978), 0x4001, 0x4000},
      {kw2(235) + ";" + kw(739), 33, 32},
      {filler(30) + kw2(287), 131, 130},
      {kws({879, 1090}), 0x4001, 0x4000},
      {filler(20) + kw(1621), 1025, 1024},
  };
  for (const hint& each : hints) {
    expect_types({{padded(each.text, each.fitting_length), each.type},
                  {padded(each.text, each.other_length), CT_NONE}});
  }
  // Cases that are not about one byte of padding. In the first, a line without a quote stands
  // between the quoted ones, so even 1025 bytes do not help. The repeated DIV turns on its number,
  // 101 against 100.
  expect_types({
      {padded("'one\ntwo\n'three", 1025), CT_NONE},
      {opening(kw(89)), CT_VBSCRIPT},
      {opening("@" + kw(89)), CT_NONE},
      {inside(kw(1051)), CT_VBSCRIPT},
      {repeat("'" + DIV, 101), CT_HTML},
      {repeat("'" + DIV, 100), CT_NONE},
      {inside(kws({141, 1552})), CT_VBSCRIPT},
      {inside(kws({141, 1552, 141})), CT_NONE},
      {inside(kw(848)), CT_JAVASCRIPT},
  });
}

}  // namespace
