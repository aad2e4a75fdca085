// The version that the module reports and that its rule block carries.
#pragma once

#include "base.h"

constexpr module_version MODULE_VERSION{.major = 8, .minor = 3, .build = 7, .revision = 230};
