// The features that the host's rules call with a text: keyword counts, positions and chains, byte
// counts, the page's title and images, and the path segments of a link.
#pragma once

#include <optional>

#include "scan/scan_state.h"

// The answer to a bad argument, and the position of what is absent.
constexpr i32 RULEFN_NONE = -1;

// Nothing when `id` is no `function_feature`. The argument comes from the host and may be null.
std::optional<i32> rulefn_call(const scan_state& state, u32 id, const char* argument);
