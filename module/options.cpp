/*
 * Sets and reads the two options of a scan. The report level is a checked number, while a profile
 * id selects a preset that is copied whole into the options, where the `opts_` queries read it.
 */
#include "module/options.h"

namespace {

// The empty first row takes the member defaults and so is PROFILE_FULL. The others keep the
// default head size and switch off HTML parsing and script analysis.
constexpr scan_profile PROFILES[] = {
    {},
    // The one byte short of 128 KiB is what keeps the loader from widening its window.
    {.id = PROFILE_FAST,
     .read_size = 128 * KIB - 1,
     .stage_flags = STAGE_FLAG_EXTRACT_SCRIPTS,
     .prep_mask = PREP_FOLD_CONCATENATIONS},
    {.id = PROFILE_FASTER,
     .read_size = 64 * KIB,
     .stage_flags = STAGE_FLAG_EXTRACT_SCRIPTS,
     .prep_mask = 0},
    {.id = PROFILE_FASTEST,
     .read_size = HOST_BUFFER_SIZE,
     .stage_flags = STAGE_FLAG_EXTRACT_SCRIPTS,
     .prep_mask = 0},
};

status set_report_level(scan_options& options, i32 level) {
  // The sign is tested before the value goes into an unsigned field, where -1 would count as the
  // highest level.
  if (level < 0 || level > REPORT_LEVEL_WEAK) return STATUS_OUT_OF_RANGE;
  options.report_level = level;
  return STATUS_OK;
}

status set_profile(scan_options& options, i32 id) {
  for (const scan_profile& profile : PROFILES) {
    if (profile.id != id) continue;
    options.profile = profile;
    return STATUS_OK;
  }
  return STATUS_OUT_OF_RANGE;
}

}  // namespace

status opts_set(scan_options& options, u32 option, i32 value) {
  switch (option) {
    case OPT_REPORT_LEVEL: return set_report_level(options, value);
    case OPT_PROFILE: return set_profile(options, value);
    default: return STATUS_BAD_ARGUMENT;
  }
}

status opts_get(const scan_options& options, u32 option, u32& value) {
  switch (option) {
    case OPT_REPORT_LEVEL: value = options.report_level; return STATUS_OK;
    case OPT_PROFILE: value = options.profile.id; return STATUS_OK;
    default: return STATUS_BAD_ARGUMENT;
  }
}
