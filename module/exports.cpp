// The three symbols that the library exports.
#include "module/api.h"
#include "module/version.h"

namespace {

// MODULE_INFO points at this table and carries no count of its rows.
constexpr required_module REQUIRED_MODULES[] = {
    {"BRODA", 8, 3, 4, {-1, -1}},   {"KELMIR", 8, 3, 9, {-1, -1}}, {"NOSTUV", 8, 2, 9, {-1, -1}},
    {"PIRGAL", 8, 1, 16, {-1, -1}}, {"WENDOK", 8, 1, 2, {-1, -1}}, {"", 0, 0, 0, {-1, -1}},
};

// The values go by position, so their order must follow the fields of `module_info`. Two
// neighbours of one type could be swapped without an error.
constexpr module_info MODULE_INFO{
    "TESSALIN",
    MODULE_VERSION,
    /*build_year=*/2020,
    /*build_month=*/2,
    /*build_day=*/12,
    /*build_hour=*/18,
    /*build_minute=*/46,
    /*build_second=*/23,
    /*reserved_byte=*/0,
    /*reserved=*/{-1, -1},
    REQUIRED_MODULES,
    "AntiVirus script detection module",
    /*zeros=*/{},
};

}  // namespace

// Default visibility keeps the symbol exported even in a build that hides symbols.
[[gnu::visibility("default")]] u32 module_get_abi_version() { return MODULE_ABI_VERSION; }

// The record is a constant of the library: the host must not free it.
[[gnu::visibility("default")]] const module_info* module_get_info() { return &MODULE_INFO; }

[[gnu::visibility("default")]] const api_table* module_get_api() { return &API_TABLE; }
