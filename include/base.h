// The number types and the status that every file of the library uses.
//
// Lengths, offsets and counts are i64 wherever they are computed with, so that no sum or product
// of them can overflow. Tables may store them in fewer bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessalin.h"

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

// STATUS_OK or one of the errors of tessalin.h. Callers pass a failure up unchanged.
using status = u32;

[[nodiscard]] constexpr bool failed(status result) { return (result & STATUS_ERROR_MASK) != 0; }

constexpr i64 KIB = 1024;
constexpr i64 MIB = 1024 * KIB;
