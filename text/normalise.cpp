#include "text/normalise.h"

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr u8 DROPPED = 0;

constexpr std::array<u8, 256> NORMAL_BYTE = [] {
  std::array<u8, 256> table{};
  for (int byte = ' '; byte < 256; ++byte) table[byte] = byte < 0x7F ? char_to_lower(byte) : ' ';
  table['\t'] = ' ';
  table['\n'] = table['\r'] = '\n';
  return table;
}();

struct normaliser {
  const u8* in;
  const u8* in_end;
  char* out;
  u8 previous = DROPPED;  // what the byte before became, whether or not it was kept
};

// Every byte is stored and only a kept one moves the output on, so there is no branch to miss.
void normalise_bytes(normaliser& at) {
  for (; at.in != at.in_end; ++at.in) {
    const u8 byte = NORMAL_BYTE[*at.in];
    const bool after_line_feed = at.previous == '\n';
    const bool after_space = after_line_feed | (at.previous == ' ');
    const bool folded = ((byte == ' ') & after_space) | ((byte == '\n') & after_line_feed);
    *at.out = static_cast<char>(byte);
    at.out += (byte != DROPPED) & !folded;
    at.previous = byte;
  }
}

#ifdef __SSE2__

constexpr int BLOCK_SIZE = sizeof(__m128i);

__m128i lanes_equal(__m128i bytes, char value) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(value));
}

// The comparisons are signed, so bytes from 0x80 up are below every bound.
__m128i lanes_below(__m128i bytes, char bound) {
  return _mm_cmplt_epi8(bytes, _mm_set1_epi8(bound));
}

__m128i fill_lanes(__m128i lanes, char value) { return lanes & _mm_set1_epi8(value); }

// NORMAL_BYTE for a whole block.
__m128i normal_bytes(__m128i bytes) {
  const __m128i capital = lanes_below(bytes, 'Z' + 1) & ~lanes_below(bytes, 'A');
  const __m128i printable = lanes_below(bytes, 0x7F) & ~lanes_below(bytes, ' ');
  const __m128i blank = lanes_below(bytes, 0) | lanes_equal(bytes, 0x7F) | lanes_equal(bytes, '\t');
  const __m128i line_feed = lanes_equal(bytes, '\n') | lanes_equal(bytes, '\r');
  return (bytes & printable) | fill_lanes(capital, 'a' - 'A') | fill_lanes(blank, ' ') |
         fill_lanes(line_feed, '\n');
}

// One bit for each normal byte that vanishes; `before` holds the byte before each.
u32 vanishing_bytes(__m128i bytes, __m128i before) {
  const __m128i after_line_feed = lanes_equal(before, '\n');
  const __m128i after_space = after_line_feed | lanes_equal(before, ' ');
  return _mm_movemask_epi8(lanes_equal(bytes, DROPPED) | (lanes_equal(bytes, ' ') & after_space) |
                           (lanes_equal(bytes, '\n') & after_line_feed));
}

// Most blocks of real text lose no byte and are stored whole.
void normalise_blocks(normaliser& at) {
  __m128i previous = _mm_setzero_si128();
  for (; at.in_end - at.in >= BLOCK_SIZE; at.in += BLOCK_SIZE) {
    const __m128i bytes = normal_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at.in)));
    const u32 vanishing = vanishing_bytes(bytes, _mm_slli_si128(bytes, 1) | previous);
    previous = _mm_srli_si128(bytes, BLOCK_SIZE - 1);
    if (vanishing == 0) {
      std::memcpy(at.out, &bytes, BLOCK_SIZE);
      at.out += BLOCK_SIZE;
      continue;
    }
    char block[BLOCK_SIZE];
    std::memcpy(block, &bytes, BLOCK_SIZE);
#pragma GCC unroll 16
    for (int i = 0; i < BLOCK_SIZE; ++i) {
      *at.out = block[i];
      at.out += ~vanishing >> i & 1;
    }
  }
  at.previous = static_cast<u8>(_mm_cvtsi128_si32(previous));
}

#else

void normalise_blocks(normaliser&) {}

#endif

}  // namespace

text_buffer text_normalise(text_span text, char* out) {
  normaliser at{text.begin(), text.end(), out};
  normalise_blocks(at);
  normalise_bytes(at);
  *at.out = '\0';
  return {out, at.out - out};
}
