/*
 * Splits lists of numbers, as scripts use them to store text, and checks whether the decoded
 * characters hide a web address. The splitter yields tokens and the radix that their digits
 * suggest; the search then tries the tokens as character codes moved by a constant or a rotating
 * shift. Helpers write a text as such a list, so a test can state the shift that must be found.
 */
#include "js/number_list.h"

#include "tests/js/walked_script.h"

namespace {

using namespace std::string_literals;

// Its codes hold every digit of the radixes that the tests use.
const std::string TEXT = "go http://example.invalid/0123456789:;<=>?jklmno";

struct split_list {
  explicit split_list(const std::string& source) {
    EXPECT_EQ(js_rules_split_number_list(list, span_of(source), std::ssize(source)), STATUS_OK);
  }
  std::string joined() const {
    std::string result;
    for (const text_span token : list.tokens) result += string_of(token) + " ";
    return result;
  }

  // The host is declared first because the list is built with it, and so it also outlives the
  // list.
  test_host host;
  js_number_list list{host};
};

bool hides_url(const std::string& source) {
  return js_rules_list_hides_url(split_list(source).list);
}

// Blanks are passed over, so they only bring a list to its least length.
std::string tokens_of(const std::string& source) {
  return split_list(source + filler(32, ' ')).joined();
}
u32 radix_of(const std::string& source) { return split_list(source + filler(32, ' ')).list.radix; }

// The first separator seen fixes the kind, and another kind ends the list. A token counts only
// once a separator follows it, so the 4 of the first case is lost. Inside a token, an opening
// parenthesis reads as 8 and a hash sign as 9.
TEST(NumberList, SplitsAtOneKindOfSeparator) {
  EXPECT_EQ(tokens_of(",1,,'2-a',\"3\",4"), "1 2a 3 ");
  EXPECT_EQ(tokens_of("1,2;3,"), "1 ");
  EXPECT_EQ(tokens_of("1,2]3,"), "1 ");
  EXPECT_EQ(tokens_of("1,2(,3#,4#5,"), "1 28 39 ");
  EXPECT_EQ(tokens_of("1(2("), "1 2 ");
  EXPECT_EQ(tokens_of("1\0002,3,"s), "1 2 3 ");
  EXPECT_EQ(tokens_of("1,2\0003,"s), "1 ");
  EXPECT_EQ(tokens_of("1," + filler(255, '2') + "," + filler(256, '3') + ",4,"),
            "1 " + filler(255, '2') + " ");
  // The list needs 32 characters; with 31 nothing is split.
  EXPECT_EQ(split_list(padded("1,", 32, ' ')).joined(), "1 ");
  EXPECT_EQ(split_list(padded("1,", 31, ' ')).joined(), "");
}

// Digits a, b and c alone do not raise it: 17,a,c stays at 8 and ab at 2, while fedcba beside a 9
// gives 16.
TEST(NumberList, RadixIsAsLargeAsTheDigitsSeen) {
  EXPECT_EQ(radix_of("0,0,"), 0u);
  EXPECT_EQ(radix_of("17,a,c,"), 8u);
  EXPECT_EQ(radix_of("9,fedcba,x,"), 16u);
  EXPECT_EQ(radix_of("ab,"), 2u);
  EXPECT_EQ(radix_of("9,abcdefghijklmnopqrstuvwxyz"), 36u);
}

TEST(NumberList, FindsAnAddressBehindAConstantShift) {
  for (const int radix : {8, 10, 16}) {
    for (const int shift : {-1, 3, 1000})
      EXPECT_TRUE(hides_url(codes_of(TEXT, radix, shift))) << radix << " " << shift;
    // Unshifted codes are not reported as hiding anything.
    EXPECT_FALSE(hides_url(codes_of(TEXT, radix, 0))) << radix;
  }
}

TEST(NumberList, FindsAnAddressBehindARotatingShift) {
  for (const int sign : {1, -1}) {
    const auto rotation = [sign](i64 index) { return sign * static_cast<int>(index % 3); };
    // Leads of zero, one and two characters start the address at each phase of the rotation.
    for (const char* lead : {"", "a", "ab"})
      EXPECT_TRUE(hides_url(codes_of(lead + TEXT, 10, rotation))) << sign << lead;
    // Without the three leading characters the address opens the text, and an address with nothing
    // before it is not found.
    EXPECT_FALSE(hides_url(codes_of(TEXT.substr(3), 10, rotation))) << sign;
  }
}

TEST(NumberList, JudgesTheDecodedText) {
  const auto hides = [](const std::string& text) {
    return hides_url(codes_of(text + "example.invalid/`", 10, 3));
  };
  for (const char* text : {" https://", " http%3a//", " https//"}) EXPECT_TRUE(hides(text)) << text;
  for (const char* text : {"http://", "< http://", " http:\\\\", " http:x//", " htto://"})
    EXPECT_FALSE(hides(text)) << text;
  // The length keeps the zero byte in the string; in the decoded text it stops the search before
  // the address.
  EXPECT_FALSE(hides(std::string("a\0 http://", 10)));
  // The search ends at a token that is too long for a code.
  EXPECT_TRUE(hides_url("9,1234567890," + codes_of(TEXT, 10, 3)));
  // Ten digits are still passed over, eleven are too many.
  EXPECT_FALSE(hides_url("9,12345678901," + codes_of(TEXT, 10, 3)));
}

}  // namespace
