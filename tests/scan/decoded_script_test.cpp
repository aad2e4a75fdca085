#include "scan/decoded_script.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/samples.h"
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
      {"a block before '>' and '<' is passed over", abc + "<>" + abc, "abc<>" + abc},
      {"half a marker at the end", abc + "><#@~", "abc><#@~"},
      {"UTF-8 counts by characters", block("BAAAAA", "C\xE2\x82\xAC(m"),
       "a\xE2\x82\xAC"
       "bc"},
      {"escapes count twice and move one column", block("BQAAAA", "@x(@\xE9"), "?b\xE9"},
      {"bytes that encode nothing", block("BAAAAA", "<>\n\0"s), "<>\n\0"s},
      {"damaged punctuation", "#@~^Aw!!!!..C(m!!!!!!......z", "abcz"},
      {"the input ends in a block of 4 GiB", "#@~^/////w==C(m", "abc"},
      {"no marker", filler(100000), "", STATUS_NOTHING_TO_DO},
      {"a marker in UTF-16", "#\0@\0~\0^\0"s, "", STATUS_NOTHING_TO_DO},
      {"the input ends in the length", "text#@~^AwAA", "", STATUS_NOTHING_TO_DO},
      {"an empty block", block("AAAAAA", ""), "", STATUS_NOTHING_TO_DO},
      {"a block ends in an escape", block("AgAAAA", "C@"), "", STATUS_NOTHING_TO_DO},
      {"a bad length",
       block("Aw\xFF"
             "AAA",
             "C(m"),
       "", STATUS_BAD_CHARACTER},
      {"a bad checksum", "#@~^AwAAAA==C(mAAAAA\x7F==^#~@", "", STATUS_BAD_CHARACTER},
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

}  // namespace
