#include "text/encoded_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/script_encoder.h"
#include "tests/support/test_host.h"
#include "tests/text/random_text.h"

namespace {

// ---- A plain model: every marker is tried on its own, from the start.

bool is_base64(char byte) {
  return std::isalnum(static_cast<u8>(byte)) || byte == '+' || byte == '/';
}
bool is_continuation(char byte) { return (static_cast<u8>(byte) & 0xC0) == 0x80; }

struct model_block {
  std::size_t text;  // where its encoded text begins
  std::size_t end;   // after its trailer
};

std::optional<model_block> block_at(const std::string& s, std::size_t at) {
  if (s.compare(at, 4, "#@~^") != 0 || s.size() < at + 12) return std::nullopt;
  u64 bits = 0;
  for (std::size_t i = at + 4; i < at + 10; ++i) {
    if (!is_base64(s[i])) return std::nullopt;
    const char c = s[i];
    const u64 value = std::isupper(c)   ? c - 'A'
                      : std::islower(c) ? c - 'a' + 26
                      : std::isdigit(c) ? c - '0' + 52
                      : c == '+'        ? 62
                                        : 63;
    bits = bits << 6 | value;
  }
  if (s.compare(at + 10, 2, "==") != 0) return std::nullopt;
  const u64 length = __builtin_bswap32(static_cast<u32>(bits >> 4));

  std::size_t p = at + 12;
  for (u64 units = 0; units < length; ++p) {
    if (p >= s.size()) return std::nullopt;
    if (s[p] == '@') {
      if (++units == length) return std::nullopt;
      ++p;
      if (p >= s.size()) return std::nullopt;
      ++units;
    } else if (!is_continuation(s[p])) {
      ++units;
    }
  }
  while (p < s.size() && is_continuation(s[p])) ++p;
  if (s.size() < p + 12) return std::nullopt;
  for (std::size_t i = p; i < p + 6; ++i) {
    if (!is_base64(s[i])) return std::nullopt;
  }
  if (s.compare(p + 6, 6, "==^#~@") != 0) return std::nullopt;
  return model_block{at + 12, p + 12};
}

std::vector<u32> blocks_of(const std::string& s) {
  std::vector<u32> blocks;
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (block_at(s, at)) blocks.push_back(at);
  }
  return blocks;
}

// The library's decoder, handed the model's blocks, gives the plain text of a block; the model says
// which of them lie outside every other.
std::string decode_pieces(std::span<const u32> blocks, const std::string& s, i64 piece_size,
                          i64 room_size) {
  encscript_decoder decoder{blocks};
  std::vector<char> room_buffer(room_size);
  std::string out;
  for (text_span rest(s); !rest.empty();) {
    text_span piece = rest.first(piece_size);
    const i64 before = piece.len;
    std::span<char> room = room_buffer;
    encscript_decode(decoder, piece, room);
    out.append(room_buffer.data(), room.data());
    rest = rest.from(before - piece.len);
  }
  return out;
}

std::vector<u32> outermost(const std::string& s) {
  std::vector<u32> chosen;
  for (std::size_t at = 0; at < s.size();) {
    if (const auto block = block_at(s, at)) {
      chosen.push_back(at);
      at = block->end;
    } else {
      ++at;
    }
  }
  return chosen;
}

TEST(encoded_script, finds_what_trying_each_marker_finds) {
  test_host host;
  std::mt19937 random(12);
  const std::string real = encscript_encode("a<b\r\n\xC3\xA9");
  // Lengths that only an object of more than 32 bits could hold.
  const std::string too_long = "#@~^" + encscript_length_field(0xFFFFFFF8) + "==";
  for (int round = 0; round < 20000; ++round) {
    // Among them texts that end together, lengths near 2^32, and trailers that a continuation byte
    // cuts or a header follows.
    // clang-format off
    const std::string text = random_text(
        random, 24,
        {"#@~^", "#@~^AAAAAA==", "#@~^AQAAAA==", "#@~^AgAAAA==", "#@~^BAAAAA==", "#@~^CAAAAA==",
         "#@~^DAAAAA==", "#@~^/////w==", too_long, "AAAAAA==^#~@", "==^#~@", "==^#~@#@~^", "^#~@",
         "AAA\x80", "@", "@&", "\x80", "\xBF", "\xC3", "C", "=", "#", "~", "^", "\n", real});
    // clang-format on
    const i64 size = std::ssize(text);
    const i64 piece_size = 1 + random() % 17;
    // The text may lie anywhere in the object, up to its largest size; an object larger than the
    // text keeps the long texts waiting for their ends.
    const i64 start = round % 3 == 0   ? 0
                      : round % 3 == 1 ? i64(random() % 100)
                                       : ENCSCRIPT_MAX_OBJECT_SIZE - size - i64(random() % 100);
    const i64 object_size = round % 4 == 0 ? ENCSCRIPT_MAX_OBJECT_SIZE : start + size;
    // Only the markers before a cut may be judged.
    const i64 cut = round % 5 == 0 ? i64(random() % (size + 1)) : size;
    std::vector<u32> blocks;
    for (const u32 block : blocks_of(text)) {
      if (block < cut) blocks.push_back(start + block);
    }

    for (const bool wants_all : {true, false}) {
      encscript_finder finder(
          host, {.object_size = object_size, .markers_end = start + cut, .wants_all = wants_all});
      finder.offset = start;
      for (text_span rest(text); !rest.empty() && !encscript_search_is_over(finder);
           rest = rest.from(piece_size)) {
        ASSERT_EQ(encscript_find(finder, rest.first(piece_size)), STATUS_OK);
      }
      encscript_end_search(finder);
      const std::vector<u32> found(finder.blocks.begin(), finder.blocks.end());
      ASSERT_EQ(found, wants_all ? blocks : std::vector<u32>{}) << start << ": " << text;
      ASSERT_EQ(finder.found, !blocks.empty()) << start << ": " << text;
    }
    if (start != 0 || cut != size) continue;

    // Decoding the blocks that stand outside every other is the same as decoding all found.
    const std::vector<u32> chosen = outermost(text);
    ASSERT_EQ(decode_pieces(blocks, text, piece_size, 1 + random() % 7),
              decode_pieces(chosen, text, size, size + 1))
        << text;
  }
}

TEST(encoded_script, stops_at_the_first_block_or_the_end_of_its_markers) {
  test_host host;
  const std::string block = encscript_encode("x = 1");
  const std::string text =
      "#@~^" + encscript_length_field(1000) + "==" + block + std::string(2000, ' ');
  encscript_finder first(host, {.object_size = std::ssize(text), .markers_end = 1});
  ASSERT_EQ(encscript_find(first, text_span(text).first(100)), STATUS_OK);
  EXPECT_FALSE(encscript_search_is_over(first));  // the long header waits for its end
  ASSERT_EQ(encscript_find(first, text_span(text).from(100)), STATUS_OK);
  EXPECT_TRUE(encscript_search_is_over(first));
  EXPECT_FALSE(first.found);

  encscript_finder any(host, {.object_size = std::ssize(text), .markers_end = std::ssize(text)});
  ASSERT_EQ(encscript_find(any, text_span(text)), STATUS_OK);
  EXPECT_TRUE(any.found);
  EXPECT_TRUE(encscript_search_is_over(any));
}

TEST(encoded_script, asks_memory_only_for_headers) {
  test_host host;
  const std::string text =
      repeated("#@~^" + encscript_length_field(40) + "==", 100) + std::string(1000, 'x');
  host.fail_each(operation::allocation, [&] {
    encscript_finder finder(
        host,
        {.object_size = std::ssize(text), .markers_end = std::ssize(text), .wants_all = true});
    const status answer = encscript_find(finder, text_span(text));
    EXPECT_EQ(answer, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
