// One object from its bytes to a verdict, by way of decoding where it is an encoded script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scanner/api.h"

namespace scanner {

// How often an encoded script is decoded before the scanner gives up on it.
constexpr int MAX_DECODING_DEPTH = 8;

struct scan_settings {
  int32_t report_level = 0;
  int32_t profile = PROFILE_FULL;
  std::vector<container> containers;  // innermost first
};

enum class verdict {
  clean,
  detected,
  suspicious,  // a weak detection
  skipped,     // the object is outside the library's size limits
  error
};

struct judgement {
  verdict outcome = verdict::error;
  content_type_info content{};  // of the object itself, not of what it decodes to
  uint32_t detection_id = 0;
  std::string detection_name;
  std::string error;

  bool is_finding() const { return outcome == verdict::detected || outcome == verdict::suspicious; }
};

// Whatever fails gives the verdict `error`, with its cause.
judgement judge(const engine& library, source& content, const std::string& name,
                const scan_settings& settings);

// Takes one layer of encoding off a script. Throws when that fails or the object is not encoded.
void decode(const engine& library, source& content, const std::string& name,
            const scan_settings& settings, sink& output);

}  // namespace scanner
