/*
 * Counts how often each byte value occurs in a text and answers questions about its make-up from
 * those counts. The histogram builder reads the text once; the sums and comparisons that take a
 * histogram then look only at its 256 counters and never go back to the text. The three counts at
 * the end take a span instead and read it afresh at each call.
 */
#include "text/stats.h"

#include <algorithm>

#include "text/search.h"

namespace {

// Below this length, clearing and adding up further tables costs more than they save.
constexpr i64 INTERLEAVED_MIN_LENGTH = 1024;
// The loop below writes out one line for each lane, so a change here must be made there too.
constexpr int LANES = 4;

// Neighbouring bytes go to different tables, so that a run of one value does not wait for its own
// counter. Answers the few bytes that are left over.
text_span count_interleaved(text_span text, byte_histogram& histogram) {
  u32 lanes[LANES][256] = {};
  // Cutting off the remainder leaves a multiple of four, so the loop meets `rest.begin()` exactly
  // and needs no other bound. For 1027 bytes the rest is 3 bytes and the loop takes 256 rounds.
  const text_span rest = text.last(text.len % LANES);
  for (const u8* at = text.begin(); at != rest.begin(); at += LANES) {
    ++lanes[0][at[0]];
    ++lanes[1][at[1]];
    ++lanes[2][at[2]];
    ++lanes[3][at[3]];
  }
  for (const auto& lane : lanes) {
    for (int byte = 0; byte < 256; ++byte) histogram.counts[byte] += lane[byte];
  }
  return rest;
}

constexpr text_span CODE_SIGNS = "+=;'\"()";

bool some_byte_ten_e(const byte_histogram& histogram, text_span bytes) {
  // Without any 'e' the bound is 0, which even a count of 0 reaches.
  return std::ranges::any_of(bytes,
                             [&](u8 byte) { return histogram[byte] >= 10 * histogram['e']; });
}

}  // namespace

byte_histogram stats_build_histogram(text_span text) {
  byte_histogram histogram;
  // From here on `text` is only the rest of up to three bytes, so the loop below counts nothing
  // twice.
  if (text.len >= INTERLEAVED_MIN_LENGTH) text = count_interleaved(text, histogram);
  for (const u8 byte : text) ++histogram.counts[byte];
  return histogram;
}

i64 stats_hist_range_sum(const byte_histogram& histogram, u8 low, u8 high) {
  i64 sum = 0;
  // The index is an int because a u8 could never pass a `high` of 255.
  for (int byte = low; byte <= high; ++byte) sum += histogram.counts[byte];
  return sum;
}

i64 stats_hist_control_count(const byte_histogram& histogram) {
  return stats_hist_range_sum(histogram, 0, ' ' - 1);
}

i64 stats_hist_digit_count(const byte_histogram& histogram) {
  return stats_hist_range_sum(histogram, '0', '9');
}

i64 stats_hist_letter_count(const byte_histogram& histogram) {
  return stats_hist_range_sum(histogram, 'A', 'Z') + stats_hist_range_sum(histogram, 'a', 'z');
}

i64 stats_hist_punct_count(const byte_histogram& histogram) {
  return stats_hist_range_sum(histogram, '!', '/') + stats_hist_range_sum(histogram, ':', '@') +
         stats_hist_range_sum(histogram, '[', '`') + stats_hist_range_sum(histogram, '{', '~');
}

i64 stats_hist_weight_of_bytes(const byte_histogram& histogram, text_span bytes) {
  bool seen[256] = {};
  i64 weight = 0;
  for (const u8 byte : bytes) {
    if (!seen[byte]) weight += histogram[byte];
    seen[byte] = true;
  }
  return weight;
}

u8 stats_hist_most_frequent(const byte_histogram& histogram) {
  return std::ranges::max_element(histogram.counts) - histogram.counts.begin();
}

i64 stats_hist_max_count(const byte_histogram& histogram) {
  return std::ranges::max(histogram.counts);
}

bool stats_digits_exceed_ten_e(const byte_histogram& histogram) {
  return stats_hist_digit_count(histogram) > 10 * histogram['e'];
}

bool stats_some_digit_ten_e(const byte_histogram& histogram) {
  return some_byte_ten_e(histogram, "0123456789");
}

bool stats_e_ten_spaces(const byte_histogram& histogram) {
  return histogram['e'] >= 10 * histogram[' '];
}

bool stats_punct_exceeds_six_e(const byte_histogram& histogram) {
  return stats_hist_weight_of_bytes(histogram, CODE_SIGNS) > 6 * histogram['e'];
}

bool stats_some_punct_ten_e(const byte_histogram& histogram) {
  return some_byte_ten_e(histogram, CODE_SIGNS);
}

i64 stats_count_digits(text_span text) { return text_count_class(text, CC_DIGIT); }

i64 stats_count_letters(text_span text) { return text_count_class(text, CC_LETTER); }

// Both classes go into one mask, so each byte is tested once and subtracted at most once.
i64 stats_count_others(text_span text) {
  return text.len - text_count_class(text, CC_DIGIT | CC_LETTER);
}
