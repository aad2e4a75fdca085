// The detection ids that the host has listed, as one byte map per group of ten thousand ids. The
// filter is only kept: whether an id is switched off is asked of the host at every detection.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "base.h"

constexpr u32 RULE_GROUP_WIDTH = 10000;
constexpr std::array<u32, 6> RULE_GROUP_SIZES = {636, 298, 853, 406, 340, 110};

struct rule_filter {
  // Indexed by id / RULE_GROUP_WIDTH, then by the remainder.
  std::array<std::array<bool, std::ranges::max(RULE_GROUP_SIZES)>, RULE_GROUP_SIZES.size()> maps{};
};

// Replaces the list. An id below 2 or beyond the last group answers STATUS_NOTHING_TO_DO, with the
// ids before it recorded. An id for which its group has no place is passed over.
status engine_filter_set(rule_filter& filter, std::span<const u32> ids);
