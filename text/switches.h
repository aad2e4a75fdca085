// Reads the switches of a shell command line that runs an encoded command:
//
//   -nop -w hidden -ep bypass -enc AAAA
#pragma once

#include <optional>

#include "text/span.h"

enum execution_policy : u8 {
  POLICY_UNSET = 0,
  POLICY_BYPASS = 2,        // set-2 keyword 259
  POLICY_UNRESTRICTED = 3,  // set-2 keyword 153
};

struct switch_scan {
  bool hidden_window = false;              // a window switch with set-2 keyword 266
  execution_policy policy = POLICY_UNSET;  // the last one given
  bool no_profile = false;                 // set-2 keyword 294
  bool non_interactive = false;            // set-2 keyword 232
  text_span arg;                           // the encoded command; may be empty
  i64 count = 0;                           // of switches, that of the command included
};

// The switches up to the encoded command. There is no answer without that command, or when an
// unknown switch or value comes before it.
std::optional<switch_scan> text_scan_switches(text_span text);
