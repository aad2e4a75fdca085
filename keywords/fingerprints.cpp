/*
 * Hands out the built-in rows and checks a text window against the rows of one owner. The check
 * reads the rows that the database holds, not the built-in list, so rows placed in a database
 * count as well.
 */
#include "keywords/fingerprints.h"

#include <initializer_list>

#include "host/services.h"
#include "keywords/database.h"

namespace {

// Unlike an array, this may be empty.
constexpr std::initializer_list<fingerprint> FINGERPRINTS = {
#include "data/fingerprints.inc"
};

static_assert(std::none_of(FINGERPRINTS.begin(), FINGERPRINTS.end(),
                           [](fingerprint row) { return row.value == 0; }),
              "0 is what a host without checksums answers for every window");

}  // namespace

std::span<const fingerprint> fingerprint_table() {
  return {FINGERPRINTS.begin(), FINGERPRINTS.size()};
}

bool fingerprint_matches(const keyword_database& database, u32 owner, text_span window,
                         const host_context& host) {
  const std::span<const fingerprint> rows = database.fingerprints;
  const auto is_owned = [owner](fingerprint row) { return row.owner == owner; };
  // This pass comes first because the checksum costs a call to the host.
  if (std::none_of(rows.begin(), rows.end(), is_owned)) return false;
  const u32 checksum = host_checksum(window, host);
  // An equal value under another owner is no match.
  return std::any_of(rows.begin(), rows.end(),
                     [&](fingerprint row) { return is_owned(row) && row.value == checksum; });
}
