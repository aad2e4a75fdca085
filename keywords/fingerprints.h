// A fingerprint is the host's checksum of a known window of text. The rows are in
// data/fingerprints.inc, and each belongs to the code that compares it:
//
//   if (fingerprint_matches(database, 60030, text.sub(start, 200), host)) ...
#pragma once

#include <span>

#include "host/context.h"
#include "text/span.h"

struct keyword_database;  // holds the rows, and so includes this header

// Owns the fingerprints of the first bytes of large scripts, which the classifier compares.
constexpr u32 FINGERPRINT_LARGE_SCRIPT = 0;

struct fingerprint {
  u32 owner;  // the detection id of a rule block, or FINGERPRINT_LARGE_SCRIPT
  u32 value;
};

// The rows that the library carries. A new database starts with them.
std::span<const fingerprint> fingerprint_table();

// Whether the window has one of the owner's fingerprints. If it has none, the host is not asked.
bool fingerprint_matches(const keyword_database& database, u32 owner, text_span window,
                         const host_context& host);
