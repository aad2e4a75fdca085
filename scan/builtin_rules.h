// The rule block that the host's rule engine compiles for every engine instance: a header, the
// names that the rules report and the enciphered text of data/builtin_rules.lua. The compiler puts
// it together, and the library hands it over without reading it.
#pragma once

#include <span>

#include "base.h"

std::span<const u8> hostrules_get_builtin_block();
