/*
 * Builds scripts from keywords and padding and checks which rule ids fire when they are scanned as
 * scripts taken from a PDF. Most tests hold a script just inside a limit and then move one count,
 * offset or length past it, so the numbers here pin the limits of the rules. Rules that compare
 * the script with its PDF get the size of the parent through a request built by the first helper;
 * the others use the plain wrapper.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

// The PDF exists only as a parent entry with a type and a size. The scanned bytes are still the
// script alone, so a test can pick any ratio of the two.
scan_request in_pdf_of(i64 pdf_size, const std::string& text) {
  scan_request request = as_pdf_script(text);
  request.parents = {{"PDF", pdf_size}};
  return request;
}

bool pdf_script_fires(u32 id, const std::string& text) { return fires(id, as_pdf_script(text)); }

TEST(PdfScriptRules, SixVariablesMustPrecedeTheDecoder) {
  // The last check has six variables again, but the sixth stands behind the decoder and does not
  // count.
  const std::string decoder =
      kws({1651, 234, 1651, 11, 1075, 977}) + filler(200) + kws({1007, 1007, 672});
  EXPECT_TRUE(pdf_script_fires(10066, repeat(kws({276}), 6) + decoder));
  EXPECT_FALSE(pdf_script_fires(10066, repeat(kws({276}), 5) + decoder));
  EXPECT_FALSE(pdf_script_fires(10066, repeat(kws({276}), 5) + decoder + kws({276})));
}

TEST(PdfScriptRules, FiveLoopsMustPrecedeTheDecoder) {
  // The decoder holds keywords 1007 and 11 too, but 103 follows them instead of 42, so it adds no
  // loop to the number asked for.
  const auto text = [](i64 loops) {
    return padded(
        repeat(kws({1007, 11, 42}), loops) + kws({1651, 939, 103, 1651, 1007, 11, 103, 234}),
        25000);
  };
  EXPECT_TRUE(pdf_script_fires(10071, text(5)));
  EXPECT_FALSE(pdf_script_fires(10071, text(4)));
}

TEST(PdfScriptRules, AMatchAtTheFirstByteIsNotAmongTheFiftyTwo) {
  const std::string text =
      padded(repeat(kws({248}), 52) + repeat(kws({4, 1651}), 6) + kws({672, 1001, 44}), 2000);
  // The extra byte moves the first of the 52 keywords off offset 0. Without it that one is not
  // counted, and 51 are too few.
  EXPECT_TRUE(pdf_script_fires(10074, "~" + text));
  EXPECT_FALSE(pdf_script_fires(10074, text));
}

TEST(PdfScriptRules, EveryDigitMustOutnumberTheLetterETwentyTimes) {
  const std::string code = kws({11, 939, 672, 670, 105, 324});
  // If the code has n letters "e", this gives 20n of each digit, which is not yet enough. Ten more
  // digits bring each to 20n + 1; the misses leave first the 9 and then the 0 at 20n.
  const std::string text = code + repeat("0123456789", 20 * std::ranges::count(code, 'e'));
  EXPECT_TRUE(pdf_script_fires(37, text + "0123456789"));
  EXPECT_FALSE(pdf_script_fires(37, text + "012345678"));
  EXPECT_FALSE(pdf_script_fires(37, text + "123456789"));
}

TEST(PdfScriptRules, TheLengthBeforePreprocessingCounts) {
  const auto text = [](i64 length) {
    // The parts add up to the requested length: 120 bytes of code, a comment padded to length -
    // 122, and two bytes that close it. For 101000 the comment is nearly the whole script, so the
    // code left without it could not reach the limit.
    return padded(kws({1651, 1352, 1184, 526, 11, 526}), 120) + padded("/*", length - 122) + "*/";
  };
  EXPECT_TRUE(pdf_script_fires(30018, text(101000)));
  EXPECT_FALSE(pdf_script_fires(30018, text(100999)));
}

std::string launcher(const std::string& name, const std::string& value) {
  // Only the quote that ends the name is written here. A test that wants an opening quote passes
  // it as part of the name.
  return padded(kw(637), 150) + kws({103, 1282, 99}) + name + "\"," + kw(1655) + value;
}

TEST(PdfScriptRules, ALaunchedDocumentHasANumberForAName) {
  const auto is_reported = [](const std::string& stem, const std::string& value = ":2") {
    return fires(20437, in_pdf_of(50000, launcher(stem + kw(1437), value)));
  };
  // Two to fourteen digits are accepted between the quote and the extension; one digit, fifteen
  // digits or a leading letter miss.
  EXPECT_TRUE(is_reported("\"12"));
  EXPECT_TRUE(is_reported("\"" + filler(14, '1')));
  EXPECT_FALSE(is_reported("\"" + filler(15, '1')));
  EXPECT_FALSE(is_reported("\"1"));
  EXPECT_FALSE(is_reported("\"a12"));
  // The value is sought from the second byte behind the option's name, for eight bytes.
  EXPECT_TRUE(is_reported("\"12", "~: ::: :2"));
  // Counted from 0 behind the option's name, the "2" is at index 9, one past the last byte that is
  // looked at. In the value above it is at index 8.
  EXPECT_FALSE(is_reported("\"12", "~: ::: ::2"));
  // Another digit ahead of the "2" makes the value miss.
  EXPECT_FALSE(is_reported("\"12", ":12"));
  EXPECT_FALSE(is_reported("\"12", ":"));
}

TEST(PdfScriptRules, OneKindOfAttachmentIsExemptInALargePdf) {
  // The exemption for marker 51 starts above 102400 bytes, which is 100 KiB. At the same larger
  // size the other name is still reported.
  EXPECT_TRUE(fires(20438, in_pdf_of(102400, launcher(kw2(51), ":2"))));
  EXPECT_FALSE(fires(20438, in_pdf_of(102401, launcher(kw2(51), ":2"))));
  EXPECT_TRUE(fires(20438, in_pdf_of(102401, launcher(kw(171), ":2"))));
  // The script must be a small share of its PDF, but a PDF smaller than the script passes too.
  EXPECT_FALSE(fires(20438, in_pdf_of(1000, launcher(kw(171), ":2"))));
  // The launcher is at least 150 bytes long by its padding, so it is larger than this PDF.
  EXPECT_TRUE(fires(20438, in_pdf_of(100, launcher(kw(171), ":2"))));
}

TEST(PdfScriptRules, NoSpaceMayLieInFourKiBBehindTheHandler) {
  // The space is put last because it overwrites one of the bytes laid down before it. Offsets 140
  // to 4235, both included, are the 4096 bytes that must hold none; 139 and 4236 lie just outside.
  const auto text = [](i64 space) -> std::string {
    return sample(10000)
        .put(0, kws({306, 1255}))
        .put(40, kws({1141, 276}))
        .put(100, filler(5500, '7') + filler(3500, 'q'))
        .put(space, " ");
  };
  EXPECT_TRUE(pdf_script_fires(20452, text(139)));
  EXPECT_FALSE(pdf_script_fires(20452, text(140)));
  EXPECT_FALSE(pdf_script_fires(20452, text(4235)));
  EXPECT_TRUE(pdf_script_fires(20452, text(4236)));
}

TEST(PdfScriptRules, BackslashesAreDroppedFromTheTail) {
  const auto text = [](const std::string& joint, i64 rest, const std::string& noise = "") {
    // The joint goes in behind the second byte of the keyword, so the keyword is found only when
    // the whole joint is dropped. That happens to a backslash alone, with an "n" or with a real
    // line break, but not to one with a "t" or to a double one.
    const std::string word = kw(1288).insert(2, joint);
    return repeat("12~", 3000) + noise + padded(kws({606, 606, 221, 283}) + word, 120) +
           padded(kw(846), rest);
  };
  EXPECT_TRUE(pdf_script_fires(20695, text("\\", 50)));
  EXPECT_TRUE(pdf_script_fires(20695, text("\\n", 50)));
  EXPECT_TRUE(pdf_script_fires(20695, text("\\\n", 50)));
  EXPECT_FALSE(pdf_script_fires(20695, text("\\t", 50)));
  EXPECT_FALSE(pdf_script_fires(20695, text("\\\\", 50)));
  // What is left must be 200 to 400 bytes long.
  EXPECT_TRUE(pdf_script_fires(20695, text("", 101)));
  EXPECT_FALSE(pdf_script_fires(20695, text("", 102)));
  // The noise is 60 pairs, 120 bytes in the raw text, that vanish before the length is taken. With
  // it in the tail, 21 bytes of rest are just enough and 20 are too few.
  EXPECT_TRUE(pdf_script_fires(20695, text("", 21, repeat("\\n", 60))));
  EXPECT_FALSE(pdf_script_fires(20695, text("", 20, repeat("\\n", 60))));
}

TEST(PdfScriptRules, AFingerprintNeedsItsWholeWindow) {
  const std::string window = padded(padded(kw(317), 7) + kw2(144), 200);
  const auto is_reported = [](const std::string& before, const std::string& tail) {
    scan_request request =
        as_pdf_script(padded(kws({1154, 267, 637, 1508, 1651}), 1000) + before + tail);
    // The value is always computed from the tail that is scanned. The short and the altered tail
    // therefore miss because the rule rejects them, not because the stored value belongs to other
    // bytes.
    request.fingerprints = {fingerprint_of(20708, tail)};
    return fires(20708, request);
  };
  EXPECT_TRUE(is_reported(" ", window));
  EXPECT_FALSE(is_reported("~", window));
  EXPECT_FALSE(is_reported(" ", window.substr(0, 199)));
  EXPECT_FALSE(is_reported(" ", edited(window, {kw2(144) + "~", kw2(144) + "q"})));
}

TEST(PdfScriptRules, TheFirstDotInTwelveBytesOpensTheMember) {
  const auto text = [](i64 dot, const std::string& member) -> std::string {
    return sample(200).put(15, kw(576)).put(20, kw(671)).put(dot, member);
  };
  // Offset 39 is the last one where the dot is still found. With two dots the first opens the
  // member, and a second dot in place of the name makes it miss.
  EXPECT_TRUE(pdf_script_fires(20709, text(39, "." + kw2(143))));
  EXPECT_FALSE(pdf_script_fires(20709, text(40, "." + kw2(143))));
  EXPECT_FALSE(pdf_script_fires(20709, text(35, ".." + kw2(143))));
}

TEST(PdfScriptRules, OneUseOfThisMayDifferAndTheFirstFunctionWithALengthDecides) {
  const auto text = [](i64 odd_uses, const std::string& functions) {
    // A regular use is 50 bytes with the whole chain in it; an odd one has the keyword alone.
    // Three regular uses tolerate one odd use but not two.
    const std::string use = padded(padded(kw(103), 5) + kw2(103) + kws({1186, 1322}), 50);
    return padded(kws({560, 1126, 601, 1333, 1333, 1333, 234}) + repeat(use, 3) +
                      repeat(padded(kw(103), 50), odd_uses) + repeat(padded(kw(637), 200), 5) +
                      functions,
                  3000);
  };
  const std::string marked = kws({637, 11}) + kw2(233);
  EXPECT_TRUE(pdf_script_fires(20809, text(1, marked)));
  EXPECT_FALSE(pdf_script_fires(20809, text(2, marked)));
  // A function with two lengths is passed over, so the marked one behind it decides. In the next
  // check the earlier function has a single length, is taken as the first candidate and lacks the
  // marker.
  EXPECT_TRUE(pdf_script_fires(20809, text(0, padded(kws({637, 11, 11}), 200) + marked)));
  EXPECT_FALSE(pdf_script_fires(20809, text(0, padded(kws({637, 11}), 200) + marked)));
}

TEST(PdfScriptRules, ElseBranchesAreMeasuredInPairs) {
  const auto is_reported = [](i64 last_pair, i64 rest) {
    sample text(270000);
    text.put(0, kws({637, 637}) + repeat(kws({276}), 8));
    // Pairs start at 10000, 30000, 50000 and 70000, and their halves lie 8192 bytes apart except
    // in the last pair. That one is tried at 16384 and 8191 to 16385: a gap of 8192 to 16384 is
    // accepted. A tenth keyword at 100000 misses even with good gaps.
    for (i64 pair = 1; pair <= 4; ++pair) {
      text.put(pair * 20000 - 10000, kw(833))
          .put(pair * 20000 - 10000 + (pair == 4 ? last_pair : 8192), kw(833));
    }
    text.put(100000, repeat(kws({833}), rest));
    // The last word earns the object a read window that holds all of it.
    text.put_at_end(repeat("+==7777777", 12000) + kw2(10));
    return fires(20810, in_pdf_of(600000, text));
  };
  EXPECT_TRUE(is_reported(16384, 1));
  EXPECT_FALSE(is_reported(16385, 1));
  EXPECT_FALSE(is_reported(8191, 1));
  EXPECT_FALSE(is_reported(8192, 2));
}

}  // namespace
