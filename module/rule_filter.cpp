/*
 * Sorts detection ids into per-group flags, starting from an empty filter at each call.
 */
#include "module/rule_filter.h"

status engine_filter_set(rule_filter& filter, std::span<const u32> ids) {
  filter = {};
  for (const u32 id : ids) {
    const u32 group = id / RULE_GROUP_WIDTH;
    const u32 place = id % RULE_GROUP_WIDTH;
    if (id <= 1 || group >= RULE_GROUP_SIZES.size()) return STATUS_NOTHING_TO_DO;
    // Id 10297 sets place 297 of group 1; 10298 lies past its 298 places.
    if (place != 0 && place < RULE_GROUP_SIZES[group]) filter.maps[group][place] = true;
  }
  return STATUS_OK;
}
