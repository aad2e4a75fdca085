#include "text/encoded_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/script_encoder.h"
#include "tests/support/test_host.h"
#include "tests/text/random_text.h"

namespace {

// The finder's trailers, from pieces of the text.
struct found_trailers {
  found_trailers(const host_context& host, const std::string& text, i64 piece_size)
      : finder(host, std::ssize(text)) {
    for (text_span rest(text); !rest.empty(); rest = rest.from(piece_size)) {
      EXPECT_EQ(encscript_find(finder, rest.first(piece_size)), STATUS_OK);
    }
  }
  encscript_trailers trailers() const { return encscript_trailers_of(finder); }

  encscript_finder finder;
};

// Which markers the trailers make blocks of, each judged at the count that stands before it.
std::vector<bool> blocks_by_count(const encscript_trailers& trailers, const std::string& text) {
  std::vector<bool> blocks(text.size());
  encscript_count count;
  for (i64 at = std::max<i64>(trailers.first_header, 0); at < std::ssize(text); ++at) {
    const std::optional<u32> length = encscript_header_length(text_span(text).from(at));
    blocks[at] = trailers.first_header >= 0 && length &&
                 encscript_text_ends_at(trailers, count.units + ENCSCRIPT_HEADER_SIZE + *length);
    encscript_count_units(count, text_span(text).sub(at, 1));
  }
  return blocks;
}

// Decodes as the host's call does, through pieces and a small room: none when there is no block.
std::optional<std::string> decode_in_pieces(const host_context& host, const std::string& text,
                                            i64 piece_size, i64 room_size) {
  const found_trailers found(host, text, piece_size);
  if (found.finder.first_header < 0) return std::nullopt;
  encscript_decoder probe(found.trailers(), std::ssize(text));
  probe.writes = false;
  for (text_span rest(text); !rest.empty() && probe.blocks == 0;) {
    text_span piece = rest.first(piece_size);
    std::span<char> room;
    encscript_decode(probe, piece, room);
    rest = rest.from(rest.offset_of(piece));
  }
  if (probe.blocks == 0) return std::nullopt;

  encscript_decoder decoder(found.trailers(), std::ssize(text));
  std::vector<char> room_buffer(room_size);
  std::string out;
  text_span rest(text);
  for (bool full = true; !rest.empty() || full;) {
    text_span piece = rest.first(piece_size);
    std::span<char> room = room_buffer;
    encscript_decode(decoder, piece, room);
    out.append(room_buffer.data(), room.data());
    full = room.empty();
    rest = rest.from(rest.offset_of(piece));
  }
  return out;
}

std::optional<std::string> decode_by_model(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (encscript_model_block_at(text, at)) return encscript_model_decode(text);
  }
  return std::nullopt;
}

TEST(encoded_script, finds_and_decodes_what_trying_each_marker_finds) {
  test_host host;
  std::mt19937 random(12);
  const std::string real = encscript_encode("a<b\r\n\xC3\xA9");
  // Long enough for words of text without escapes, with characters of several bytes among them.
  const std::string lines = encscript_encode(
      "var greeting = \"a line of text\";\r\nif (a < b) { call(\"\xC3\xA9t\xC3\xA9\"); }\r\n");
  // Texts whose last unit ends a word, or lies just before or after its end.
  const std::string words[] = {encscript_encode("one word"), encscript_encode("two words, end"),
                               encscript_encode("two words, ends"),
                               encscript_encode("two words, ended")};
  // A block whose text is another block's bytes, each a unit, and an '@' escape at its end.
  const std::string inner = encscript_encode("a<b\r\n") + "x";
  const std::string nested =
      "#@~^" + encscript_length_field(inner.size()) + "==" + inner + "AAAAAA==^#~@";
  // Lengths that only an object of more than 32 bits could hold.
  const std::string too_long = "#@~^" + encscript_length_field(0xFFFFFFF8) + "==";
  for (int round = 0; round < 20000; ++round) {
    // Among them texts that end together, lengths near 2^32, blocks inside blocks and back to
    // back, an '@' as the last unit, and trailers that a continuation byte cuts or a header
    // follows.
    // clang-format off
    const std::string text = random_text(
        random, 24,
        {"#@~^", "#@~^AAAAAA==", "#@~^AQAAAA==", "#@~^AgAAAA==", "#@~^BAAAAA==", "#@~^CAAAAA==",
         "#@~^DAAAAA==", "#@~^/////w==", too_long, "AAAAAA==^#~@", "==^#~@", "==^#~@#@~^", "^#~@",
         "AAA\x80", "@", "@&", "\x80", "\xBF", "\xC3", "C", "=", "#", "~", "^", "\n", real, nested,
         lines, words[0], words[1], words[2], words[3]});
    // clang-format on
    const i64 piece_size = 1 + random() % 40;

    const found_trailers found(host, text, piece_size);
    const std::vector<bool> blocks = blocks_by_count(found.trailers(), text);
    for (std::size_t at = 0; at < text.size(); ++at) {
      ASSERT_EQ(blocks[at], encscript_model_block_at(text, at).has_value()) << at << ": " << text;
    }
    const i64 room_size = round % 2 == 0 ? 1 + random() % 7 : 8 + random() % 100;
    ASSERT_EQ(decode_in_pieces(host, text, piece_size, room_size), decode_by_model(text)) << text;
  }
}

// The claim that finding rests on, on the example of the header comment: the marker's '#' is the
// byte that the escape before it takes.
TEST(encoded_script, counts_from_the_first_header_whatever_escape_stands_before_it) {
  test_host host;
  const std::string text = "a@#@~^BQAAAA==@&C(mAAAAAA==^#~@";
  const found_trailers found(host, text, std::ssize(text));
  const encscript_trailers trailers = found.trailers();
  EXPECT_EQ(trailers.first_header, 2);
  // Counted from the header's '#', its text ends at unit 12 + 5.
  for (i64 unit = 0; unit < 64; ++unit) {
    EXPECT_EQ(encscript_text_ends_at(trailers, unit), unit == 17) << unit;
  }
  // The escape moves the columns on by one: "C(m" is "abc" only at the text's start.
  EXPECT_EQ(decode_in_pieces(host, text, 1, 1), "a@\n*X_");
  EXPECT_EQ(decode_by_model(text), "a@\n*X_");
}

TEST(encoded_script, asks_memory_only_once_a_header_is_found) {
  test_host host;
  const std::string plain = std::string(1000, 'x') + "#@~^" + std::string(1000, '#');
  encscript_finder without(host, std::ssize(plain));
  EXPECT_EQ(encscript_find(without, text_span(plain)), STATUS_OK);
  EXPECT_EQ(host.count(operation::allocation), 0);

  const std::string text =
      repeated("#@~^" + encscript_length_field(40) + "==", 100) + std::string(1000, 'x');
  host.fail_each(operation::allocation, [&] {
    encscript_finder finder(host, std::ssize(text));
    const status answer = encscript_find(finder, text_span(text));
    EXPECT_EQ(answer, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
