#include "text/entropy.h"

namespace {

constexpr u32 LOG_TABLE_SIZE = 10000;
constexpr i16 LOG_OF_ZERO = -8000;
constexpr double THOUSANDTH_ROOT_OF_TEN = 1.0023052380778996719;
constexpr i64 LOG10_OF_TWO = 3010;  // in ten-thousandths

// Counts the powers of the thousandth root of ten that n has passed. Each power of ten starts the
// count afresh and exactly; no other n lies near enough to a power for rounding to matter.
constexpr std::array<i16, LOG_TABLE_SIZE> LOG_TABLE = [] {
  std::array<i16, LOG_TABLE_SIZE> table{LOG_OF_ZERO};
  i16 decade_log = -3000;
  for (u32 decade = 1; decade < LOG_TABLE_SIZE; decade *= 10, decade_log += 1000) {
    table[decade] = decade_log;
    i16 floor = decade_log;
    double next_power = decade * THOUSANDTH_ROOT_OF_TEN;
    for (u32 n = decade + 1; n < 10 * decade; ++n) {
      for (; next_power < n; next_power *= THOUSANDTH_ROOT_OF_TEN) ++floor;
      table[n] = static_cast<i16>(floor < 0 ? floor + 1 : floor);
    }
  }
  return table;
}();

}  // namespace

i64 entropy_log10_permille(u32 n) {
  i64 decades = 0;
  for (; n >= LOG_TABLE_SIZE; n /= 10) ++decades;
  return 1000 * decades + LOG_TABLE[n];
}

i64 entropy_of_histogram(const byte_histogram& histogram, i64 total) {
  if (total <= 0) return 0;
  i64 entropy = 0;
  for (const i64 count : histogram.counts) {
    if (count * 1000 < total) continue;
    const i64 share = count * 1000 / total;
    const i64 log2_of_share = entropy_log10_permille(share) * 10000 / LOG10_OF_TWO;
    entropy += -share * log2_of_share / 100;
  }
  return entropy;
}

i64 entropy_of_bytes(text_span text) {
  return entropy_of_histogram(stats_build_histogram(text), text.len);
}
