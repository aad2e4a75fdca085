// Inert objects of every content type, for the tests that drive whole scans. Between them they
// take every path on which a scan allocates, seeks or reads.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base.h"
#include "scanner/host.h"

struct specimen {
  const char* title;
  u32 content_type;
  // Of the library's own rules. With 0 the scan goes on to the host's rules.
  u32 detection_id;
  std::string bytes;
  std::string name = "object";
  std::vector<scanner::container> parents{};  // innermost first
  i32 profile = PROFILE_FULL;
  // Whether the detection rests on work that gives up quietly for want of memory: a JavaScript
  // parse, or the copy that 20310 and 60184 each search.
  bool may_be_missed = false;
};

inline void PrintTo(const specimen& object, std::ostream* out) { *out << object.title; }

std::vector<specimen> specimens();

// The one of type CT_ENCODED_SCRIPT. Reading it and writing its text both take several requests.
specimen encoded_specimen();
