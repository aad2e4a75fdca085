#include "scan/decoded_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/samples.h"
#include "tests/support/script_encoder.h"
#include "tests/support/test_host.h"

namespace {

using namespace std::string_literals;

const std::string PLAIN = "MsgBox \"if a<b and b>c then mail me@home\"\r\n";
const std::string ENCODED =
    "#@~^MAAAAA==\\ko$K6,Jk6Pm@!4,lUN,4@*^,Yt\x7FUPslk^~h+@$tK:nJ@#@&nA0AAA==^#~@";

// In the first three columns, "C(m" is "abc".
std::string block(const std::string& length, const std::string& text) {
  return "#@~^" + length + "==" + text + "AAAAAA==^#~@";
}

status decode(test_host& host) {
  return encscript_write_decoded(host.file(), host.size(), host.output_file(), host);
}

struct decoding {
  const char* what;
  std::string input;
  std::string output;
  status answer = STATUS_OK;
};

std::vector<decoding> decodings() {
  const std::string abc = block("AwAAAA", "C(m");
  return {
      {"the worked example", ENCODED, PLAIN},
      {"other bytes are copied", "a\0#@b##@~"s + abc + "\0z"s, "a\0#@b##@~abc\0z"s},
      {"each block starts in the first column", abc + "> <" + abc, "abc> <abc"},
      {"blocks back to back", abc + abc + "<>" + abc, "abcabc<>abc"},
      {"half a marker at the end", abc + "><#@~", "abc><#@~"},
      {"UTF-8 counts by characters", block("BAAAAA", "C\xE2\x82\xAC(m"),
       "a\xE2\x82\xAC"
       "bc"},
      {"a character that ends the text", block("BAAAAA", "C(m\xC3\xA9"), "abc\xC3\xA9"},
      {"escapes count twice and move one column", block("BQAAAA", "@x(@\xE9"), "?b\xE9"},
      {"bytes that encode nothing", block("BAAAAA", "<>\n\0"s), "<>\n\0"s},
      {"an empty block", block("AAAAAA", ""), "", STATUS_NOTHING_TO_DO},
      {"no marker", filler(100000), "", STATUS_NOTHING_TO_DO},
      {"a marker in UTF-16", "#\0@\0~\0^\0"s, "", STATUS_NOTHING_TO_DO},
      // Markers that begin no block are copied as they stand.
      {"a marker in a comment", "' #@~^ note\n" + abc, "' #@~^ note\nabc"},
      {"a header without a text", "#@~^AwAAAA==" + abc, "#@~^AwAAAA==abc"},
      {"a length beyond the end", "#@~^/////w==" + abc, "#@~^/////w==abc"},
      {"a block cut off", abc + "#@~^AwAAAA==C(mAAA", "abc#@~^AwAAAA==C(mAAA"},
      {"damaged punctuation", "#@~^Aw!!!!..C(m!!!!!!......z", "", STATUS_NOTHING_TO_DO},
      {"the text ends in an escape", block("AgAAAA", "C@"), "", STATUS_NOTHING_TO_DO},
      {"a length outside the alphabet",
       block("Aw\x7F"
             "AAA",
             "C(m"),
       "", STATUS_NOTHING_TO_DO},
      {"a checksum outside the alphabet", "#@~^AwAAAA==C(mAAAAA\x7F==^#~@", "",
       STATUS_NOTHING_TO_DO},
      {"a text too long for its trailer", "#@~^AgAAAA==C(mAAAAAA==^#~@", "", STATUS_NOTHING_TO_DO},
  };
}

void expect_decodings(void (*prepare)(test_host&)) {
  for (const decoding& expected : decodings()) {
    test_host host(expected.input);
    prepare(host);
    EXPECT_EQ(decode(host), expected.answer) << expected.what;
    EXPECT_EQ(host.output(), expected.output) << expected.what;
  }
}

TEST(decoded_script, replaces_blocks_and_copies_the_rest) {
  expect_decodings([](test_host&) {});
}

TEST(decoded_script, goes_on_after_short_reads) {
  static host_read_fn real_read;
  expect_decodings([](test_host& host) {
    host_slot& slot = host.services().system_slots[HOST_SYSTEM_READ];
    real_read = reinterpret_cast<host_read_fn>(slot);
    const host_read_fn read_one = [](host_record* record, host_handle handle, host_handle file,
                                     void* buffer, uint64_t, uint64_t* done) {
      return real_read(record, handle, file, buffer, 1, done);
    };
    slot = reinterpret_cast<host_slot>(read_one);
  });
}

TEST(decoded_script, reads_the_length_in_little_endian_order) {
  test_host host(block("AwIBAA", filler(0x010203, '<')) + "z");
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_TRUE(host.output() == filler(0x010203, '<') + "z");
}

TEST(decoded_script, a_block_may_lie_across_the_end_of_either_buffer) {
  for (const i64 border : {32 * KIB, 64 * KIB}) {
    for (i64 offset = border - std::ssize(ENCODED) - 2; offset <= border; ++offset) {
      const std::string before = filler(offset) + "#@";
      test_host host(before + ENCODED);
      ASSERT_EQ(decode(host), STATUS_OK) << offset;
      ASSERT_TRUE(host.output() == before + PLAIN) << offset;
    }
  }
}

TEST(decoded_script, reads_no_more_than_the_object) {
  test_host host(ENCODED + "beyond");
  EXPECT_EQ(encscript_write_decoded(host.file(), ENCODED.size(), host.output_file(), host),
            STATUS_OK);
  EXPECT_EQ(host.output(), PLAIN);
}

TEST(decoded_script, decodes_every_block_in_one_call) {
  const std::string lines[] = {"Dim a\r\n", "a = \"<b>\" & 1\r\n", "MsgBox a@home\r\n"};
  std::string whole, nine, three, plain;
  for (int block = 0; block < 9; ++block) {
    nine += encscript_encode(lines[block % 3]);
    plain += lines[block % 3];
  }
  for (const std::string& line : lines) three += "<%" + encscript_encode(line) + "%>\n";
  const std::pair<std::string, std::string> cases[] = {
      {encscript_encode(plain), plain},
      {nine, plain},
      {three, "<%" + lines[0] + "%>\n<%" + lines[1] + "%>\n<%" + lines[2] + "%>\n"},
  };
  for (const auto& [encoded, decoded] : cases) {
    test_host host(encoded);
    EXPECT_EQ(decode(host), STATUS_OK) << encoded;
    EXPECT_EQ(host.output(), decoded);
  }
}

// Only a block that stands outside every other is decoded.
TEST(decoded_script, a_block_inside_another_is_its_text) {
  const std::string inner = block("AwAAAA", "C(m") + "x";
  // The outer text is the inner block's bytes, one unit each. Two escapes, the marker's "@~" and
  // the closing "@x", decode to a byte each.
  const std::string outer = block(encscript_length_field(inner.size()), inner);
  test_host host(outer);
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_EQ(host.output().size(), inner.size() - 2);
}

TEST(decoded_script, a_long_false_header_hides_no_block) {
  // The first headers claim more than the object holds, the last one much of it.
  const std::string headers =
      repeat("#@~^/////w==", 2000) + "#@~^" + encscript_length_field(1 << 20) + "==";
  test_host host(headers + ENCODED + "\n" + ENCODED + filler(2 << 20));
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_TRUE(host.output() == headers + PLAIN + "\n" + PLAIN + filler(2 << 20));
}

}  // namespace

// The blocks that the first pass found may be gone by the second: a changed file is decoded as its
// new bytes say, and never read or written beyond the object.
TEST(decoded_script, a_file_that_changes_between_the_passes_is_safe) {
  static host_read_fn real_read;
  static i64 first_pass;  // the bytes that the first pass has still to read
  static char replacement;
  for (const char byte : {'@', '\x80', 'A'}) {
    const std::string encoded = "x" + ENCODED + filler(100000) + ENCODED;
    test_host host(encoded);
    first_pass = host.size();
    replacement = byte;
    host_slot& slot = host.services().system_slots[HOST_SYSTEM_READ];
    real_read = reinterpret_cast<host_read_fn>(slot);
    const host_read_fn changing = [](host_record* record, host_handle handle, host_handle file,
                                     void* buffer, uint64_t size, uint64_t* done) {
      const bool changed = first_pass <= 0;
      const auto answer = real_read(record, handle, file, buffer, size, done);
      first_pass -= *done;
      if (changed) std::memset(buffer, replacement, *done);
      return answer;
    };
    slot = reinterpret_cast<host_slot>(changing);
    EXPECT_EQ(decode(host), STATUS_OK) << byte;
    EXPECT_LT(host.output().size(), encoded.size()) << byte;
  }
}
