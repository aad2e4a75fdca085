// The entropy of a text's bytes, in integer arithmetic. Rules are tuned to the way it rounds.
#pragma once

#include "text/stats.h"

// About 1000 * log10(n / 1000), rounded toward zero; -8000 for 0.
i64 entropy_log10_permille(u32 n);

// In ten-thousandths of a bit per byte, for the histogram of `total` bytes. Each byte's share is
// rounded down to whole thousandths, so rare bytes add nothing.
i64 entropy_of_histogram(const byte_histogram& histogram, i64 total);

i64 entropy_of_bytes(text_span text);
