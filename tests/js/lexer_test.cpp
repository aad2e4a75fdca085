/*
 * Runs the lexer over short texts and compares the tokens, or the offset at which it gives up. The
 * lexer always holds one token of lookahead: peeking fills it and advancing replaces it. A regular
 * expression is the exception, since a slash may also divide; it is scanned only when asked for,
 * starting from the lookahead.
 */
#include "js/lexer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

// The text lies in a block of exactly its size, so that a sanitizer sees any read past its end.
struct lexed {
  explicit lexed(std::string_view source)
      : bytes(source.begin(), source.end()),
        lexer{text_span(std::string_view(bytes.data(), bytes.size()))},
        result(js_lex_peek(lexer)) {}

  // These three are initialised in this order: the lexer looks into bytes, and result comes from
  // peeking with the lexer.
  std::vector<char> bytes;
  js_lexer lexer;
  js_rc result;
};

js_token first_token(std::string_view source) {
  const lexed script(source);
  EXPECT_EQ(script.result, JS_RC_OK) << source;
  // The token has to reach the end of the source, so a source that falls into several tokens fails
  // here. The returned token holds offsets only for a text that is gone by then.
  EXPECT_EQ(script.lexer.lookahead.end, static_cast<i32>(source.size())) << source;
  return script.lexer.lookahead;
}

// The tokens with a blank after each, and then the offset of the error, if there is one.
std::string tokens_of(std::string_view source) {
  lexed script(source);
  js_lexer& lexer = script.lexer;
  std::string out;
  while (script.result == JS_RC_OK && lexer.lookahead.kind != TOK_EOF) {
    out += std::string(js_lex_token_text(lexer, lexer.lookahead).view()) + " ";
    script.result = js_lex_advance(lexer);
  }
  if (script.result == JS_RC_OK) return out;
  // An unclosed string or comment is reported in the same way as a stray character; only the
  // offset tells them apart.
  EXPECT_EQ(script.result, JS_RC_SYNTAX);
  EXPECT_EQ(lexer.error.id, JS_ERR_UNEXPECTED_TOKEN);
  return out + "error@" + std::to_string(lexer.error.offset);
}

void expect_tokens(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
  for (const auto& [source, tokens] : cases) EXPECT_EQ(tokens_of(source), tokens) << source;
}

// The markers vanish but what they enclose is lexed, so the z inside the cdata section is a token.
// An opening comment marker takes the rest of its line with it. With a blank inside, a marker is
// read as plain punctuators. A zero byte ends the text.
TEST(JsLexer, SkipsCommentsAndMarkupMarkersAnywhere) {
  expect_tokens({
      {"", ""},
      {"a \t\v\f\xa0z", "a z "},
      {"a//b\nc/*d**/e/ f//", "a c e / f "},
      {"a-->b x<!y <![cdata[z]]>", "a b x y z "},
      {"a<!-- b\nc", "a c "},
      {"a-- >b[c[0]] >d", "a -- > b [ c [ 0 ] ] > d "},
      {"<!-", "- "},
      {"a/*/", "a error@4"},
      {"a\0b"sv, "a "},
  });
}

TEST(JsLexer, TakesTheLongestPunctuator) {
  constexpr std::string_view ALL =
      "{ } ( ) [ ] . ; , < > <= >= == != === !== + - * % ++ -- << >> >>> & | ^ ! ~ && || ? : = += "
      "-= *= %= <<= >>= >>>= &= |= ^= / /= ";
  // The list ends in a blank, as the output does, so it can be its own expectation. In the mixed
  // case four greater-than signs and an equals sign split into three signs and a greater-or-equal,
  // because the longest match is taken from the left each time.
  expect_tokens({
      {ALL, ALL},
      {"=>**====<<<>>>>=&&=+++", "= > * *= === << < >>> >= && = ++ + "},
      {"a #", "a error@2"},
      {"\x80", "error@0"},
  });
}

// The error lies at the first character that does not fit: 3 in 0179, whose 9 is no octal digit,
// and 1 in 3in, since no name may touch a number. 07.5 is two tokens, as an octal number takes no
// fraction.
TEST(JsLexer, ScansNumbers) {
  expect_tokens({
      {"1. .5 1.e3 1E+5 2e-1 0.5 0 1..a 07.5", "1. .5 1.e3 1E+5 2e-1 0.5 0 1. . a 07 .5 "},
      {"1e", "error@2"},
      {"1e+ ", "error@3"},
      {"1e+-1", "error@3"},
      {"3in", "error@1"},
      {"08", "error@1"},
      {"0179", "error@3"},
      {"0x", "error@2"},
      {"0x1g", "error@3"},
  });
  EXPECT_EQ(first_token("0.5").subkind, TOK_SUBKIND_DECIMAL);
  EXPECT_EQ(first_token("00").subkind, TOK_SUBKIND_OCTAL);
  EXPECT_EQ(first_token("0X1f").subkind, TOK_SUBKIND_HEX);
}

TEST(JsLexer, ScansStrings) {
  // A backslash covers a following line break, and CR LF counts as one. A bare line feed is an
  // error placed behind it, at 3, and a missing quote is one at the end of the text.
  expect_tokens({
      {R"('a\'"'"\\"b)", R"('a\'"' "\\" b )"},
      {"'a\\\r\nb'", "'a\\\r\nb' "},
      {"'a\0b'"sv, "'a\0b' "sv},
      {"'a\nb'", "error@3"},
      {"'a", "error@2"},
      {"'a\\", "error@3"},
  });
}

// The first string's text starts at the quote, without its backslash, and ends with the escaped
// quote. That switches the mode off, so the next string again takes an escaped quote as content.
TEST(JsLexer, AStringOpenedByAnEscapedQuoteClosesAtTheNextOne) {
  expect_tokens({
      {R"(\"abc\" "d\"e")", R"("abc\" "d\"e" )"},
      // A plain quote closes it too, and leaves the mode on for the next string.
      {R"(\"a" 'b\' 'c\'d')", R"("a" 'b\' 'c\'d' )"},
  });
}

TEST(JsLexer, MarksCompleteNumericEscapes) {
  for (const char* source : {R"('\x41')", R"('\u0041')", R"('\01')", R"('\7')", R"(a\u0062c)"})
    EXPECT_TRUE(first_token(source).escaped) << source;
  // An escape cut short, a lone zero, an 8, and an x behind an escaped backslash do not count.
  for (const char* source : {R"('\x4')", R"('\u004g')", R"('\0a')", R"('\n\8')", R"('\\x41')"})
    EXPECT_FALSE(first_token(source).escaped) << source;
  EXPECT_EQ(first_token(R"('\7')").subkind, TOK_SUBKIND_OCTAL);
  EXPECT_EQ(first_token(R"('\x41\0')").subkind, TOK_SUBKIND_NONE);
  expect_tokens({{R"(\x41)", "error@1"}, {R"(a\u00g)", "error@5"}, {"a\\", "error@2"}});
}

TEST(JsLexer, ClassifiesWordsByTheirRawBytes) {
  std::istringstream keywords(
      "if in do var for new try let this else case void with enum while break catch throw const "
      "yield class super return typeof delete switch export import default finally extends "
      "function continue debugger instanceof");
  for (std::string word; keywords >> word;) EXPECT_EQ(first_token(word).kind, TOK_KEYWORD) << word;
  // The escaped spelling of if stays a name, because words are compared before their escapes are
  // decoded.
  for (const char* name : {"i", "$_1", "If", "static", "whale", "functions", R"(\u0069f)"})
    EXPECT_EQ(first_token(name).kind, TOK_IDENTIFIER) << name;
  EXPECT_EQ(first_token("true").kind, TOK_BOOLEAN);
  EXPECT_EQ(first_token("false").kind, TOK_BOOLEAN);
  EXPECT_EQ(first_token("null").kind, TOK_NULL);
}

TEST(JsLexer, CountsLines) {
  const struct {
    const char* source;
    i32 line;
    i32 line_start;
    bool after_line_break;
  } cases[] = {
      {"/* */ a", 1, 0, false},  {"\r\n\n\r a", 4, 4, true}, {"/*\r\n*/a", 2, 4, true},
      {"<!-- b\na", 2, 7, true}, {"'\\\n'", 2, 0, false},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.source);
    const js_token token = first_token(expected.source);
    EXPECT_EQ(token.line, expected.line);
    EXPECT_EQ(token.line_start, expected.line_start);
    EXPECT_EQ(token.after_line_break, expected.after_line_break);
  }
  // Columns count from 1: the sign is at offset 4 and its line starts at 2, so 4 - 2 + 1 = 3.
  EXPECT_EQ(lexed("\n\n  #").lexer.error.column, 3);
}

TEST(JsLexer, ScansARegularExpressionOnRequest) {
  // A slash inside brackets does not end the expression, nor does an escaped bracket close the
  // class. A line feed is accepted inside a class, but not outside it or after a backslash.
  const std::pair<const char*, const char*> cases[] = {
      {" /[/]/g+1", "/[/]/g"}, {"/=\\//;", "/=\\//"},   {"/[\n\\]/]]/", "/[\n\\]/]]/"},
      {"/a\nb/", "error@3"},   {"/[\\\n]/", "error@4"}, {"/a\\", "error@3"},
  };
  for (const auto& [source, expected] : cases) {
    lexed script(source);
    js_token regex;
    if (js_lex_scan_regex(script.lexer, regex) == JS_RC_OK) {
      EXPECT_EQ(js_lex_token_text(script.lexer, regex).view(), expected);
    } else {
      EXPECT_EQ("error@" + std::to_string(script.lexer.error.offset), expected);
      EXPECT_EQ(script.lexer.error.id, JS_ERR_UNTERMINATED_REGEX);
    }
  }
}

}  // namespace
