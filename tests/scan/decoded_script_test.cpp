/*
 * Tests the decoder that copies an object to an output file with its encoded script blocks
 * replaced by plain text, and the search that tells the classifier whether a block begins in a
 * given part of an object. A table of small inputs runs through the decoder twice, with ordinary
 * reads and with one byte per read. Further cases lay blocks across buffer ends, nest them, and
 * swap the file's bytes between the decoder's passes. The search is compared with a simple model
 * on random texts, and its reads are measured, since it may go through the object behind the head
 * once at most.
 */
#include "scan/decoded_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/support/samples.h"
#include "tests/support/script_encoder.h"
#include "tests/support/test_host.h"
#include "tests/text/random_text.h"

namespace {

using namespace std::string_literals;

// These are 43 bytes, but "<", ">", "@" and the two bytes of the line end take two units each when
// encoded. That makes 48 units, and "MAAAAA" is base64 for the byte 0x30 followed by zeros.
const std::string PLAIN = "MsgBox \"if a<b and b>c then mail me@home\"\r\n";
const std::string ENCODED =
    "#@~^MAAAAA==\\ko$K6,Jk6Pm@!4,lUN,4@*^,Yt\x7FUPslk^~h+@$tK:nJ@#@&nA0AAA==^#~@";

// In the first three columns, "C(m" is "abc".
std::string block(const std::string& length, const std::string& text) {
  // The length counts encoded units. The checksum is "AAAAAA" whatever the text, and such blocks
  // are still expected to decode, so its value is not compared with the text.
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
  // Length fields are base64 of four bytes, lowest first: "AwAAAA" is 3, "BQAAAA" is 5 for the
  // units of "@x(@\xE9", and "/////w" is 0xFFFFFFFF. Where there is nothing to do the output stays
  // empty, even behind 100000 bytes of filler, so nothing may be written before a block has been
  // found.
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
      {"an empty script", block("AAAAAA", ""), ""},
      {"an empty script among text", "a" + block("AAAAAA", "") + "b", "ab"},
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
      // Beyond what the output buffer holds before it is written.
      {"a block far into the object", filler(100000) + abc + "z", filler(100000) + "abcz"},
      {"a header far into the object", filler(100000) + "#@~^AwAAAA==C(m", "",
       STATUS_NOTHING_TO_DO},
  };
}

void expect_decodings(void (*prepare)(test_host&)) {
  for (const decoding& expected : decodings()) {
    test_host host(expected.input);
    // Runs on a fresh host for each row and before decoding, so it can replace the host's
    // functions.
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
    // Must be fetched before the slot is overwritten, or the hook would call itself.
    real_read = reinterpret_cast<host_read_fn>(slot);
    // Asks for one byte whatever the caller wanted, so the decoder has to repeat its reads until
    // it has enough.
    const host_read_fn read_one = [](host_record* record, host_handle handle, host_handle file,
                                     void* buffer, uint64_t, uint64_t* done) {
      return real_read(record, handle, file, buffer, 1, done);
    };
    slot = reinterpret_cast<host_slot>(read_one);
  });
}

TEST(decoded_script, reads_the_length_in_little_endian_order) {
  // "AwIBAA" holds the bytes 3, 2, 1 and 0, which make 0x010203 with the lowest first. A "<"
  // encodes nothing and is copied, so the text is also its own result.
  test_host host(block("AwIBAA", filler(0x010203, '<')) + "z");
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_TRUE(host.output() == filler(0x010203, '<') + "z");
}

TEST(decoded_script, a_block_may_lie_across_the_end_of_either_buffer) {
  for (const i64 border : {32 * KIB, 64 * KIB}) {
    // The block starts two bytes after offset, behind half a marker. At the first offset it ends
    // exactly at the border and at the last it starts two bytes beyond it, so the border falls on
    // each position within the block.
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
  // The size passed in ends with the block, although the file goes on.
  EXPECT_EQ(encscript_write_decoded(host.file(), ENCODED.size(), host.output_file(), host),
            STATUS_OK);
  EXPECT_EQ(host.output(), PLAIN);
}

TEST(decoded_script, decodes_every_block_in_one_call) {
  const std::string lines[] = {"Dim a\r\n", "a = \"<b>\" & 1\r\n", "MsgBox a@home\r\n"};
  std::string whole, nine, three, plain;
  // The nine blocks repeat the three lines in turn, and plain collects the same text, so one long
  // block and nine short ones must give equal output.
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
  // Without the "x" the outer text would end in the "@" of the inner trailer, an escape without
  // its second unit, and the block would be refused. The 28 units give 26 bytes, as two escapes
  // take two units each.
  const std::string inner = block("AwAAAA", "C(m") + "x";
  // The outer text is the inner block's bytes, one unit each. Two escapes, the marker's "@~" and
  // the closing "@x", decode to a '?' each; the rest is deciphered column by column.
  const std::string outer = block(encscript_length_field(inner.size()), inner);
  const std::string text = "V?$wFBEBB:`*IcEBwBEB~~l),?";
  ASSERT_EQ(encscript_model_decode(outer), text);
  test_host host(outer + "#@~" + outer);
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_EQ(host.output(), text + "#@~" + text);
}

TEST(decoded_script, a_long_false_header_hides_no_block) {
  // The first headers claim more than the object holds, the last one much of it.
  const std::string headers =
      repeat("#@~^/////w==", 2000) + "#@~^" + encscript_length_field(1 << 20) + "==";
  // Both blocks lie within the text that the last header claims. No trailer stands at the end of
  // that text, so the header is copied as it is and the blocks are decoded.
  test_host host(headers + ENCODED + "\n" + ENCODED + filler(2 << 20));
  EXPECT_EQ(decode(host), STATUS_OK);
  EXPECT_TRUE(host.output() == headers + PLAIN + "\n" + PLAIN + filler(2 << 20));
}

}  // namespace

// The trailers that the first pass found may be gone by the second: a changed file is decoded as
// its new bytes say where they hold a header, and never read or written beyond the object.
TEST(decoded_script, a_file_that_changes_after_the_first_pass_is_safe) {
  // Static, because the hooks below become plain function pointers and cannot capture.
  static host_read_fn real_read;
  static host_seek_fn real_seek;
  static int seeks;
  static i64 at;
  static const std::string* changed;
  const std::string abc = block("AwAAAA", "C(m");
  const std::string far = "x" + ENCODED + filler(100000) + ENCODED;
  // In the fourth case the new length of 30 covers "C(m", a trailer of 12 bytes and the first 15
  // bytes of the second block, so the text ends just where the second trailer begins. In the last
  // case a trailer disappears and its text is still decoded, because the header and the text in
  // front of it are unchanged.
  const struct {
    const char* what;
    std::string first, then, output;
    status answer = STATUS_OK;
  } cases[] = {
      {"no header is left", far, std::string(far.size(), '@'), "", STATUS_NOTHING_TO_DO},
      {"no header is left where one was", abc, "#@~^/////w" + abc.substr(10), "",
       STATUS_NOTHING_TO_DO},
      {"an '@' with one unit left ends the text", abc + "z", block("AwAAAA", "C(@") + "z", "abz"},
      {"a length that reaches the next block's end", abc + abc,
       "#@~^" + encscript_length_field(30) + "==" + abc.substr(12) + abc,
       "abcwEBEBB:`lV,\r?cBFBwwE``*Ic"},
      {"a trailer that is gone", abc + abc, abc + abc.substr(0, 15) + "!!!!!!!!!!!!", "abcabc"},
  };
  for (const auto& each : cases) {
    // Equal sizes keep each position valid in both contents, which the copy in the read hook
    // relies on.
    ASSERT_EQ(each.first.size(), each.then.size()) << each.what;
    test_host host(each.first);
    seeks = 0;
    changed = &each.then;
    host_slot& read_slot = host.services().system_slots[HOST_SYSTEM_READ];
    host_slot& seek_slot = host.services().system_slots[HOST_SYSTEM_SEEK];
    real_read = reinterpret_cast<host_read_fn>(read_slot);
    real_seek = reinterpret_cast<host_seek_fn>(seek_slot);
    const host_seek_fn seek = [](host_record* record, host_handle handle, host_handle file,
                                 int64_t offset, int32_t whence) {
      ++seeks;
      // This is the file position as long as the decoder seeks from the start of the file.
      at = offset;
      return real_seek(record, handle, file, offset, whence);
    };
    // The first pass begins with the first seek.
    const host_read_fn read = [](host_record* record, host_handle handle, host_handle file,
                                 void* buffer, uint64_t size, uint64_t* done) {
      const auto answer = real_read(record, handle, file, buffer, size, done);
      // From the second seek on, the bytes just read are replaced by those of the changed content
      // at the same place. This must happen before the position moves on, and it touches no more
      // than the bytes that were read.
      if (seeks > 1) std::memcpy(buffer, changed->data() + at, *done);
      at += *done;
      return answer;
    };
    seek_slot = reinterpret_cast<host_slot>(seek);
    read_slot = reinterpret_cast<host_slot>(read);
    EXPECT_EQ(decode(host), each.answer) << each.what;
    EXPECT_EQ(host.output(), each.output) << each.what;
  }
}

// ---- The classifier's questions

namespace {

// Asks the model at each position in turn. A block counts when it begins in [from, to), wherever
// it ends.
bool model_begins_in(const std::string& text, i64 from, i64 to) {
  for (i64 at = std::max<i64>(from, 0); at < to; ++at) {
    if (encscript_model_block_at(text, at)) return true;
  }
  return false;
}

}  // namespace

// The head, the part after it and the tail, each cut anywhere, asked in the classifier's order:
// every marker that begins in a part is judged, and the object is read past the head once at most.
TEST(encoded_parts, answer_what_trying_each_marker_answers) {
  // The fixed seed makes a failing round come back in the next run.
  std::mt19937 random(7);
  const std::string real = encscript_encode("a<b\r\n");
  const std::string inner = real + "x";
  const std::string nested =
      "#@~^" + encscript_length_field(inner.size()) + "==" + inner + "AAAAAA==^#~@";
  for (int round = 0; round < 20000; ++round) {
    // clang-format off
    const std::string text = random_text(
        random, 30,
        {"#@~^", "#@~^AAAAAA==", "#@~^AQAAAA==", "#@~^BAAAAA==", "#@~^CAAAAA==", "#@~^/////w==",
         "AAAAAA==^#~@", "==^#~@#@~^", "@", "@&", "\x80", "C", "#", "=", "^", "\n", "  ", real,
         nested});
    // clang-format on
    const i64 size = std::ssize(text);
    // Both cuts may leave a part empty: head ranges from 0 to size, and after from 0 to what
    // remains.
    const i64 head = random() % (size + 1);
    const i64 after = random() % (size - head + 1);
    test_host host(text);
    encscript_part_search search;
    encscript_search_begin(search, host, host.file(), size, text_span(text).first(head), after);
    bool found = false;
    // The three questions are skipped at rhythms of 2, 3 and 5, so each combination of them turns
    // up and no answer may depend on an earlier question having been asked.
    if (round % 2 == 0) {
      ASSERT_EQ(encscript_search_first_byte(found, search), STATUS_OK);
      ASSERT_EQ(found, head > 0 && model_begins_in(text, 0, 1)) << head << ": " << text;
    }
    if (round % 3 != 0) {
      ASSERT_EQ(encscript_search_head(found, search), STATUS_OK);
      ASSERT_EQ(found, model_begins_in(text, 0, head)) << head << ": " << text;
    }
    if (round % 5 != 0) {
      ASSERT_EQ(encscript_search_after_head(found, search, text_span(text).sub(head, after)),
                STATUS_OK);
      ASSERT_EQ(found, model_begins_in(text, head, head + after))
          << head << " " << after << ": " << text;
    }
    ASSERT_LE(host.bytes_read(), size - head) << head << " " << after << ": " << text;
    // The tail is judged without the search. It reaches the end of the object, so a block that
    // begins in it also ends in it.
    const i64 tail = random() % (size + 1);
    ASSERT_EQ(encscript_begins_in_end(found, text_span(text).last(tail), host), STATUS_OK);
    ASSERT_EQ(found, model_begins_in(text, size - tail, size)) << tail << ": " << text;
  }
}

// A part settles what lies inside it: nothing is read for a block that ends in the head, nor for a
// header whose text cannot fit the object.
TEST(encoded_parts, read_only_for_what_the_parts_cannot_settle) {
  const std::string block = encscript_encode("MsgBox 1");
  const std::string long_header = "#@~^" + encscript_length_field(1000) + "==";
  // In the third case 990 bytes remain for a claimed text of 1000, so the length alone refutes the
  // header. In the fifth the head holds five of the header's 12 bytes and in the sixth just the
  // "#", which leaves both open without a read.
  const struct {
    const char* what;
    std::string text;
    i64 head;
    bool found;
    i64 reads;
  } cases[] = {
      {"a block in the head", block + filler(2000), 100, true, 0},
      {"a block behind a header in the head", long_header + block + filler(2000), 100, true, 0},
      {"a header whose text would pass the end", long_header + filler(990), 100, false, 0},
      {"a header that needs the object", long_header + filler(2000), 100, false, 1},
      {"a header that the head's end cuts", filler(95) + block + filler(2000), 100, true, 1},
      {"a '#' that the head's end cuts", filler(99) + "#" + filler(2000), 100, false, 1},
  };
  for (const auto& each : cases) {
    test_host host(each.text);
    encscript_part_search search;
    encscript_search_begin(search, host, host.file(), host.size(),
                           text_span(each.text).first(each.head), 0);
    bool found = false;
    ASSERT_EQ(encscript_search_head(found, search), STATUS_OK) << each.what;
    EXPECT_EQ(found, each.found) << each.what;
    EXPECT_EQ(host.count(operation::read), each.reads) << each.what;
  }
}

// Headers in a head of padding and in the part after it, which both claim most of the object, are
// judged by one pass of the object.
TEST(encoded_parts, a_pass_serves_the_head_and_the_part_after_it) {
  constexpr i64 HEAD = HOST_BUFFER_SIZE;
  const auto header = [](i64 units) { return "#@~^" + encscript_length_field(units) + "=="; };
  // The claimed texts end at about 6, 7.5 and 7 heads. The third header lies behind both parts, so
  // it must not change an answer.
  const std::string text = sample(8 * HEAD, ' ')
                               .put(100, header(6 * HEAD))
                               .put(HEAD + 100, header(6 * HEAD + HEAD / 2))
                               .put(3 * HEAD, header(4 * HEAD));
  test_host host(text);
  encscript_part_search search;
  encscript_search_begin(search, host, host.file(), host.size(), text_span(text).first(HEAD), HEAD);
  // Starts as true, so an answer that is never written would be noticed.
  bool found = true;
  ASSERT_EQ(encscript_search_head(found, search), STATUS_OK);
  EXPECT_FALSE(found);
  const i64 after_head = host.bytes_read();
  EXPECT_GE(after_head, 6 * HEAD);
  ASSERT_EQ(encscript_search_after_head(found, search, text_span(text).sub(HEAD, HEAD)), STATUS_OK);
  EXPECT_FALSE(found);
  // The second question needs more bytes than the first, yet the total stays within the seven
  // heads that lie behind the first. The pass was therefore continued; starting again would have
  // read about six heads twice.
  EXPECT_LE(host.bytes_read(), 7 * HEAD);
  EXPECT_GT(host.bytes_read(), after_head);
}

// A part after the head that is longer than one read of the pass: its headers are judged to its
// end, one that its end cuts among them.
TEST(encoded_parts, a_long_part_after_the_head_is_judged_to_its_end) {
  const std::string long_header = "#@~^" + encscript_length_field(200000) + "==";
  const std::string block = encscript_encode("MsgBox 1");
  constexpr i64 HEAD = 100;
  constexpr i64 AFTER = 100000;
  // At AFTER - 1000 the block lies well inside the part. At AFTER - 5 only five bytes of its
  // header do, and it still counts because it begins there.
  for (const i64 at : {AFTER - 1000, AFTER - 5}) {
    // The header at 10 claims a text that ends at 200022, far behind the end of the part at
    // 100100, and only blanks stand where its trailer should be.
    const std::string text = sample(400000, ' ').put(10, long_header).put(HEAD + at, block);
    test_host host(text);
    encscript_part_search search;
    encscript_search_begin(search, host, host.file(), host.size(), text_span(text).first(HEAD),
                           AFTER);
    bool found = true;
    ASSERT_EQ(encscript_search_head(found, search), STATUS_OK);
    EXPECT_FALSE(found) << at;
    ASSERT_EQ(encscript_search_after_head(found, search, text_span(text).sub(HEAD, AFTER)),
              STATUS_OK);
    EXPECT_TRUE(found) << at;
  }
}

TEST(encoded_parts, every_allocation_and_read_may_fail) {
  constexpr i64 HEAD = HOST_BUFFER_SIZE;
  // The head holds five bytes of a header, so the first question already needs the object. The
  // block behind the head makes the second answer true.
  const std::string text = sample(4 * HEAD, ' ')
                               .put(HEAD - 5, "#@~^" + encscript_length_field(2 * HEAD) + "==")
                               .put(HEAD + 100, encscript_encode("MsgBox 1"));
  test_host host(text);
  for (const operation kind : {operation::allocation, operation::seek, operation::read}) {
    host.fail_each(kind, [&] {
      // The search is made anew in each run, so nothing is carried over from one that failed.
      encscript_part_search search;
      encscript_search_begin(search, host, host.file(), host.size(), text_span(text).first(HEAD),
                             HEAD);
      // Both flags start as the opposite of what is expected below, so an unwritten answer cannot
      // pass.
      bool in_head = true;
      bool after = false;
      status answer = encscript_search_head(in_head, search);
      if (!failed(answer)) {
        answer = encscript_search_after_head(after, search, text_span(text).sub(HEAD, HEAD));
      }
      // A failure in the host must reach the caller as a failed status and not as an answer of "no
      // block". A run without one must give the full result.
      if (host.has_failed()) {
        EXPECT_TRUE(failed(answer));
      } else {
        EXPECT_EQ(answer, STATUS_OK);
        EXPECT_FALSE(in_head);
        EXPECT_TRUE(after);
      }
    });
  }
}
