// `position` is an offset into a text, a number computed from offsets, or "not found".
//
// "Not found" is contagious and never passes a test: arithmetic with it gives "not found", and
// every comparison with it is false, != included. So `end - start < 300` holds only when both were
// found, and a search that starts at "not found" finds nothing. Only a negated test needs care:
// `!(p < 10)` holds for a missing p, where `p >= 10` does not.
//
// A negative number is an ordinary value (`len - 1000` in a short text), never "not found".
#pragma once

#include <concepts>
#include <limits>

#include "base.h"

class position {
 public:
  constexpr position() = default;

  template <std::integral T>
  requires(!std::same_as<T, bool>) constexpr position(T offset)
      : value_(static_cast<i64>(offset)) {}

  constexpr bool found() const { return value_ != MISSING; }
  constexpr explicit operator bool() const { return found(); }

  constexpr i64 value_or(i64 fallback) const { return found() ? value_ : fallback; }
  // The number itself, for a position that is known to be found.
  constexpr i64 operator*() const { return value_or(-1); }
  // This position if it was found, else the other.
  constexpr position or_else(position other) const { return found() ? *this : other; }

  friend constexpr position operator+(position a, position b) {
    return a && b ? position(a.value_ + b.value_) : position();
  }
  friend constexpr position operator-(position a, position b) {
    return a && b ? position(a.value_ - b.value_) : position();
  }
  friend constexpr position operator*(position a, position b) {
    return a && b ? position(a.value_ * b.value_) : position();
  }
  // Rounds toward zero. Dividing by 0 gives "not found".
  friend constexpr position operator/(position a, position b) {
    return a && b != 0 ? position(a.value_ / b.value_) : position();
  }
  friend constexpr position abs(position a) { return a < 0 ? 0 - a : a; }

  constexpr position& operator+=(position step) { return *this = *this + step; }
  constexpr position& operator-=(position step) { return *this = *this - step; }

  friend constexpr bool operator==(position a, position b) { return a && a.value_ == b.value_; }
  friend constexpr bool operator!=(position a, position b) {
    return a && b && a.value_ != b.value_;
  }
  friend constexpr bool operator<(position a, position b) { return a && b && a.value_ < b.value_; }
  friend constexpr bool operator<=(position a, position b) {
    return a && b && a.value_ <= b.value_;
  }
  friend constexpr bool operator>(position a, position b) { return b < a; }
  friend constexpr bool operator>=(position a, position b) { return b <= a; }

 private:
  static constexpr i64 MISSING = std::numeric_limits<i64>::min();
  i64 value_ = MISSING;
};

inline constexpr position NOT_FOUND;

// Whether low <= value <= high.
constexpr bool between(position value, position low, position high) {
  return low <= value && value <= high;
}

constexpr bool strictly_between(position value, position low, position high) {
  return low < value && value < high;
}
