/*
 * Checks the decoder against known texts, over varying input lengths and output room, and at bytes
 * that end decoding early.
 */
#include "text/base64_variant.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

namespace {

std::string decoded(text_span text, std::size_t room = 20) {
  std::string out(room, '#');
  // Copies the result while `out` still exists.
  return string_of(text_decode_base64_variant(text, out));
}

TEST(Base64Variant, DecodesWholeGroupsUpToTheRoomGiven) {
  constexpr text_span URL = "Azm9CdOVl2eUAw52ywXPha==";
  EXPECT_EQ(decoded(URL), "http://a.invalid");
  // Seven characters hold one whole group; the other three yield nothing.
  EXPECT_EQ(decoded(URL.first(7)), "htt");
  EXPECT_EQ(decoded(URL.first(3)), "");
  for (std::size_t room = 0; room < 5; ++room) {
    // Takes the first `room` characters: 2 expects "ht".
    EXPECT_EQ(decoded(URL, room), std::string("http", room));
  }
}

TEST(Base64Variant, EndsAtPaddingForeignBytesAndBinaryOutput) {
  const std::pair<const char*, const char*> cases[] = {
      {"Azq=Azm9", "ht"}, {"Azm9!zm9", "htt"}, {"Azm9A\xffm9", "htt"}, {"Az 9Azm9", "h"},
      {"Azm!Azm9", "ht"}, {"Aab9Azm9", "h"},   {"AzsaAzm9", "ht"},     {"/3m9", "\xfftt"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(decoded(span_of(text)), expected) << text;
}

}  // namespace
