#include "text/preprocess.h"

#include <gtest/gtest.h>

#include <vector>

#include "keywords/tables.h"
#include "tests/support/printers.h"
#include "tests/text/random_text.h"

namespace {

// Also checks the end byte.
template <class Step>
std::string rewritten(Step step, const std::string& original) {
  std::vector<char> bytes(original.c_str(), original.c_str() + original.size() + 1);
  text_buffer text{bytes.data(), std::ssize(original)};
  step(text);
  EXPECT_EQ(bytes[text.len], 0);
  return string_of(text);
}

struct rewrite {
  std::string before;
  std::string after = before;
};

template <class Step>
void expect_rewrites(Step step, std::initializer_list<rewrite> cases) {
  for (const auto& [before, after] : cases) EXPECT_EQ(rewritten(step, before), after) << before;
}

TEST(StripComments, RemovesCommentsOutsideQuotes) {
  expect_rewrites(prep_strip_block_comments, {{""},
                                              {"a/**/b", "ab"},
                                              {"a/*'*/b/*\"*//*x*/c", "abc"},
                                              {"a/*x*/", "a"},
                                              {"a/* open", "a"},
                                              {"a/*/ x /*/ y */b", "a y */b"},
                                              {"/*a/*/b", "b"},
                                              {"/* see http://*/x=1;", "x=1;"},
                                              {"a/*/*/b/*x*/c", "abc"},
                                              {"a/*x"},
                                              {"x='/*y*/';"},
                                              {"\"'\"/*y*/;"},
                                              {"\\'/*y*/;", "\\';"},
                                              {"a//*y*/;"},
                                              {"a\\/*y*/;"},
                                              // None begins in a line comment.
                                              {"// see /*\nx=1;"},
                                              {"a; // b /* c */\nd/*e*/;", "a; // b /* c */\nd;"},
                                              {"x='//'/*y*/;", "x='//';"},
                                              {"/*a*//b/*c*/d", "/bd"},
                                              {"a\\//b/*c*/d", "a\\//bd"}});
}

// Each output is read off the rule by hand: a "//" outside quotes, not after a backslash and not in
// a removed comment, holds the rest of its line up to the line feed, and no comment begins there.
TEST(StripComments, NoneBeginsInALineComment) {
  expect_rewrites(prep_strip_block_comments,
                  {{"// see /*\nx=1;/*c*/y", "// see /*\nx=1;y"},
                   {"x = 1; // a /* b\nc */ d/*e*/f", "x = 1; // a /* b\nc */ df"},
                   {"// a /*\nb/*c*/d", "// a /*\nbd"},
                   {"// a\n/*b*/c", "// a\nc"},
                   // Only the line feed ends it.
                   {"x; // a /*\r\n/*b*/c\r\n", "x; // a /*\r\nc\r\n"},
                   {"// a\r/*b*/c"},
                   // Between quotes it is text, and so is a URL in a string.
                   {"x = '//'; /*c*/y", "x = '//'; y"},
                   {"x = \"a // b\"; /*c*/y", "x = \"a // b\"; y"},
                   {"u = \"http://a.invalid/\"; /*c*/go();", "u = \"http://a.invalid/\"; go();"},
                   {"u = http://a.invalid/ /*c*/go();"},
                   // The slash that ends a comment begins no line comment; one more does.
                   {"/*a*//b/*c*/d", "/bd"},
                   {"a/**///b /*c*/\nd/*e*/f", "a//b /*c*/\ndf"},
                   {"/*a*/ // b /*c*/\nd", " // b /*c*/\nd"},
                   {"a/*//*/b/*c*/d", "abd"},
                   {"/* x // y\n*/a/*b*/c", "ac"},
                   // Its quotes count, as everywhere else.
                   {"// it's\n/*b*/c"},
                   {"// 'a'\n/*b*/c", "// 'a'\nc"},
                   {"a = '/*'; // x\n/*y*/b", "a = '/*'; // x\nb"},
                   // After a backslash it is none.
                   {"r = /a\\//; /*c*/x", "r = /a\\//; x"}});
}

// Quotes are all it reads: a stray one keeps comments, or sends a string's "/*" off with code.
TEST(StripComments, ReadsQuotesNotTheLanguage) {
  expect_rewrites(prep_strip_block_comments,
                  {{"x = \"it's\"; /*c*/y"},
                   {"r = /'/; /*c*/y"},
                   {"s = `//`; /*c*/y"},
                   {"x = \"'\"; y = '/*'; run(); z = '*/'; w();", "x = \"'\"; y = ''; w();"}});
}

TEST(StripComments, KeepsDirectives) {
  for (const keyword_id id : {1573, 1167, 190, 738, 515, 69}) {
    const std::string comment =
        "/*" + string_of(kwtab_decipher(KEYWORD_SET_1, id).span()) + " x*/;";
    expect_rewrites(prep_strip_block_comments, {{comment + "/*y*/;", comment + ";"}});
    // A line comment inside one ends with it, or at its line feed.
    const std::string opener = "/*" + string_of(kwtab_decipher(KEYWORD_SET_1, id).span());
    expect_rewrites(prep_strip_block_comments,
                    {{opener + " // x*/ ev/**/al(y);", opener + " // x*/ eval(y);"},
                     {opener + " // x\n*/ ev/**/al(y);", opener + " // x\n*/ eval(y);"},
                     {opener + " x*/ // y /*z*/\nw", opener + " x*/ // y /*z*/\nw"},
                     // The slash that ends it begins nothing.
                     {opener + " x*/* 2; ev/**/al(y);", opener + " x*/* 2; eval(y);"},
                     {opener + " x*// 2; ev/**/al(y);", opener + " x*// 2; eval(y);"},
                     {opener + " x*/// y /*z*/\nw", opener + " x*/// y /*z*/\nw"},
                     {opener + " x*//* ' */ y = '/*'; z(); w = '*/';",
                      opener + " x*/ y = '/*'; z(); w = '*/';"},
                     // Nor does a "/*" that ends with it.
                     {opener + " /*/ ev/**/al(y); /**/", opener + " /*/ eval(y); "}});
  }
  expect_rewrites(prep_strip_block_comments,
                  {{"/*@other x*/;", ";"}, {"/*@if*/;", ";"}, {"/*@if */;"}});
}

std::string kept_opener() { return "/*" + string_of(kwtab_decipher(KEYWORD_SET_1, 1573).span()); }

std::string strip_bytewise(const std::string& text) {
  const std::string kept = kept_opener();
  std::string out;
  bool in_single = false, in_double = false, in_comment = false, in_line = false;
  std::size_t line_end = std::string::npos, kept_end = 0, removed_end = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char before = at > 0 ? text[at - 1] : 0;
    if (!in_comment && before != '\\') {
      in_single ^= text[at] == '\'';
      in_double ^= text[at] == '"';
    }
    const bool unquoted = !in_comment && !in_single && !in_double;
    const bool closes_kept = at + 1 == kept_end;
    if (text[at] == '\n' || at == line_end) in_line = false;
    if (unquoted && !in_line && !closes_kept && text.compare(at, 2, "//") == 0 && before != '\\') {
      in_line = true;
      line_end = at < kept_end ? kept_end : std::string::npos;
    }
    if (unquoted && !in_line && !closes_kept && text.compare(at, 2, "/*") == 0 &&
        at + 3 < text.size()) {
      const bool is_escaped =
          (before == '/' || before == '\\') && at > removed_end && at != kept_end;
      if (is_escaped || at + 3 == kept_end) {
        out += '/';
      } else if (text.compare(at, kept.size(), kept) == 0 && text.size() - at > 8) {
        const std::size_t close = text.find("*/", at + 2);
        kept_end = close == std::string::npos ? text.size() : close + 2;
        out += "/*";
        ++at;
      } else {
        in_comment = true;
        ++at;
      }
    } else if (!in_comment) {
      out += text[at];
    } else if (text.compare(at, 2, "*/") == 0 && at + 2 < text.size()) {
      in_comment = false;
      removed_end = ++at + 1;
    }
  }
  return out;
}

TEST(StripComments, AgreesWithABytewiseReading) {
  std::mt19937 random(1);
  for (int round = 0; round < 30000; ++round) {
    const std::string text = random_text(
        random, 14,
        {"/*", "*/", "/*", "*/", "/", "*", "'", "\"", "\\", "a", "bcdefgh", "//", "\n"});
    ASSERT_EQ(rewritten(prep_strip_block_comments, text), strip_bytewise(text)) << text;
  }
  // Kept comments, also inside and after each other, with line comments in them.
  const std::string kept = kept_opener();
  for (int round = 0; round < 30000; ++round) {
    const std::string text =
        random_text(random, 16, {kept, kept, "/*", "*/", "*/", "//", "//", "\n", "'", "a", "\\"});
    ASSERT_EQ(rewritten(prep_strip_block_comments, text), strip_bytewise(text)) << text;
  }
}

TEST(FoldConcatenations, JoinsStrings) {
  expect_rewrites(text_fold_concatenations, {{R"(x="ab" + "cd";)", R"(x="abcd";)"},
                                             {"'ab'\n &\n\"cd\"", "'abcd\""},
                                             {R"("a"+""+"b")", R"("ab")"},
                                             {R"("a"+"")", R"("a")"},
                                             {R"("a"+"'+'b")", R"("a'+'b")"},
                                             {R"("ab" "cd")"},
                                             {R"("ab"+x+"cd")"},
                                             {R"("ab"++"cd")"},
                                             {"'ab'\t+'cd'"},
                                             {R"("ab"+")"}});
}

TEST(DecodeEscapes, DecodesEveryFormToNormalisedText) {
  expect_rewrites(prep_decode_escapes, {{R"(%41-%u0042-\x43-\u0044-&#69;-&#x4a;)", "a-b-c-d-e-j"},
                                        {"%7E%7e%7f%0a%ff&#321;", "~~    "},
                                        {"&#4294967361;&#x100000041;", "aa"},
                                        {"%2541&#38;#98;", "ab"},
                                        {std::string("\0%41\xa5", 5), std::string("\0a\xa5", 3)}});
}

TEST(DecodeEscapes, LeavesBrokenEscapesAndTheByteThatBrokeThem) {
  for (const char* broken :
       {"%",       "%4",     "%4g",    "%u004",  "%u0141", "%U0041", "%x41", "\\41",
        "\\X41",   "&#;",    "&#x;",   "&#X41;", "&#6a;",  "&#65",   "%%41", "%4%41",
        "\\\\x41", "&&#65;", "&#6%41", "%u0%41", "\\x%41", "&#x%41"}) {
    expect_rewrites(prep_decode_escapes,
                    {{std::string("%41") + broken, std::string("a") + broken}});
  }
  expect_rewrites(prep_decode_escapes, {{"%%%41", "%%a"}});
}

TEST(DecodeEscapes, StopsAtTheDepthLimit) {
  const auto nested = [](std::size_t depth) { return "%" + repeated("25", depth - 1) + "41"; };
  EXPECT_EQ(rewritten(prep_decode_escapes, nested(64)), "a");
  EXPECT_EQ(rewritten(prep_decode_escapes, nested(65)), "%41");
  EXPECT_EQ(rewritten(prep_decode_escapes, nested(500'000)).size(), nested(500'000 - 64).size());
}

TEST(Preprocessing, EachPassLeavesTheBytesAfterItsEndByte) {
  std::string bytes = "'%2541'/**/+'b';";
  text_buffer text{bytes.data(), std::ssize(bytes)};
  EXPECT_TRUE(prep_strip_block_comments(text));
  EXPECT_FALSE(prep_strip_block_comments(text));
  EXPECT_EQ(text_fold_concatenations(text), 1);
  prep_decode_escapes(text);
  EXPECT_EQ(span_of(bytes), "'ab';\0;\0;\0';\0b';");
}

TEST(Preprocessing, FindsWorkAtEveryAlignment) {
  for (std::size_t gap = 0; gap < 20; ++gap) {
    const std::string fill = repeated("\xa7", gap);
    expect_rewrites(prep_decode_escapes, {{fill + "%41" + fill, fill + "a" + fill}});
    expect_rewrites(text_fold_concatenations, {{fill + "'+'b" + fill, fill + "b" + fill}});
  }
}

TEST(Preprocessing, ManyCutsAndManyNearMissesAreLinear) {
  constexpr std::size_t TIMES = 500'000;
  EXPECT_EQ(rewritten(prep_strip_block_comments, repeated("/**/a", TIMES)).size(), TIMES);
  EXPECT_EQ(rewritten(prep_strip_block_comments, "'" + repeated("/*", TIMES)).size(),
            2 * TIMES + 1);
  EXPECT_EQ(rewritten(text_fold_concatenations, repeated("'+'a", TIMES)).size(), TIMES);
}

TEST(ChrCodes, CollectsPrintableCodesInsideTheWindow) {
  const struct {
    text_span text;
    position from, to;
    text_span expected;
  } cases[] = {
      {"chr(65)&xchr(098)&chr(32)", 0, 0, "ab "},
      {"chr(9)chr(127)chr(1000)chr(0065)chr( 65)chr()chr(65", 0, 0, ""},
      {"cchr(6chr(66)", 0, 0, "b"},
      {"chr(65)chr(66)chr(67)chr(68)chr(69)", 0, 0, "abcd"},
      {"chr(65)chr(66)chr(67)", 1, 19, "b"},
      {"chr(65)chr(66)chr(67)", 7, 20, "bc"},
      {"chr(65)", 0, 7, ""},
      {"chr(65)", -1, 6, ""},
      {"chr(65)", 0, NOT_FOUND, ""},
  };
  for (const auto& [text, from, to, expected] : cases) {
    char out[4];
    EXPECT_EQ(prep_extract_chr_codes(text, from, to, out), expected) << text.view();
  }
}

}  // namespace
