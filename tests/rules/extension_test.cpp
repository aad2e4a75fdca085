#include <gtest/gtest.h>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

namespace {

// "http://a.invalid/" in the shuffled base64.
constexpr char ENCODED_LINK[] = "Azm9CdOVl2eUAw52ywXPhc8=";

// All that 20146 asks for, with a token at this distance behind its anchor.
std::string extension_with_token(i64 distance, const std::string& token) {
  return sample(25000)
      .put(0, repeat(kws({590}), 6) + kw(1272) + "." + kws({17, 17, 669}) + repeat(kws({793}), 21))
      .put(5000, kw(462))
      .put(5000 + distance, token)
      .put_at_end(kw(413) + kw(669));
}

TEST(ExtensionRules, AnEncodedLinkMustBeginInsideTheWindowAndDecode) {
  EXPECT_TRUE(fires(20146, as_extension_script(extension_with_token(94, ENCODED_LINK))));
  EXPECT_FALSE(fires(20146, as_extension_script(extension_with_token(95, ENCODED_LINK))));
  // Only nine bytes decode.
  EXPECT_FALSE(fires(20146, as_extension_script(extension_with_token(50, "Azm9CdOVl2eU"))));
  // The raw text keeps its case.
  EXPECT_FALSE(
      fires(20146, as_extension_script(extension_with_token(50, "azm9cdovl2euaw52ywxphc8="))));
}

TEST(ExtensionRules, ALinkAtTheAnchorsOwnOffsetHidesALaterOne) {
  std::string text = extension_with_token(50, ENCODED_LINK);
  text.replace(5000 - 24, 24, ENCODED_LINK);
  // Loading drops the control bytes, so the first link moves to the anchor's offset in the raw
  // text, or one byte behind it.
  EXPECT_FALSE(fires(20146, as_extension_script(std::string(24, '\x01') + text)));
  EXPECT_TRUE(fires(20146, as_extension_script(std::string(25, '\x01') + text)));
}

TEST(ExtensionRules, AFingerprintBlockIsDormantUntilItsValueIsStored) {
  const std::string text = padded(kw(1272) + kw(1388) + kw(1460), 302);
  scan_request request = as_extension_script(text + std::string(9, '\0'));
  EXPECT_FALSE(fires(60030, request));
  request.fingerprints = {fingerprint_of(60030, text)};
  EXPECT_TRUE(fires(60030, request));
}

}  // namespace
