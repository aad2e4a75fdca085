// `text_span` is the one way to reach the bytes of an object, all of which are hostile.
//
// Nothing here can leave the span: a read outside it gives a byte that matches nothing, and a
// sub-span is cut to fit. Offsets are positions, so "not found" reads no byte and cuts no text.
//
//   if (text[open + 1] == '"' && text.sub(open, 20).starts_with("(\"http")) ...
#pragma once

#include <algorithm>
#include <string_view>

#include "base.h"
#include "text/char_class.h"
#include "text/position.h"

// A byte read from a span, or the absence of one, which equals nothing: not even another absence.
class text_byte {
 public:
  constexpr text_byte() = default;
  constexpr text_byte(char byte) : value_(static_cast<u8>(byte)) {}
  constexpr text_byte(u8 byte) : value_(byte) {}
  constexpr text_byte(int byte) : value_(byte) {}

  constexpr bool exists() const { return value_ >= 0; }
  // 0..255, or -1 when there is no byte.
  constexpr int value() const { return value_; }

  // Whether it belongs to any of the CC_ classes.
  constexpr bool is(u8 classes) const { return exists() && char_is(value_, classes); }
  constexpr bool is_quote() const { return exists() && char_is_quote(value_); }
  constexpr bool is_any_of(std::string_view bytes) const {
    return std::any_of(bytes.begin(), bytes.end(), [this](char byte) { return *this == byte; });
  }

  friend constexpr bool operator==(text_byte a, text_byte b) {
    return a.exists() && a.value_ == b.value_;
  }

 private:
  int value_ = -1;
};

struct text_span {
  const char* data = "";  // never null
  i64 len = 0;            // never negative

  constexpr text_span() = default;
  constexpr text_span(const char* bytes, i64 length) : data(bytes), len(length) {}
  // A string literal, without its NUL.
  template <std::size_t N>
  consteval text_span(const char (&literal)[N]) : data(literal), len(N - 1) {}
  constexpr explicit text_span(std::string_view text)
      : text_span(text.empty() ? "" : text.data(), static_cast<i64>(text.size())) {}

  constexpr bool empty() const { return len == 0; }
  constexpr std::string_view view() const { return {data, static_cast<std::size_t>(len)}; }

  constexpr text_byte operator[](position at) const {
    return static_cast<u64>(*at) < static_cast<u64>(len) ? text_byte(data[*at]) : text_byte();
  }
  constexpr text_byte back() const { return (*this)[len - 1]; }

  // For `for (const u8 byte : span)` and the standard algorithms.
  const u8* begin() const { return reinterpret_cast<const u8*>(data); }
  const u8* end() const { return begin() + len; }

  // What exists of the bytes from `start` up to, but not including, `stop`.
  constexpr text_span slice(position start, position stop) const {
    if (!start || !stop) return {};
    const i64 low = std::clamp<i64>(*start, 0, len);
    return {data + low, std::clamp<i64>(*stop, low, len) - low};
  }
  // What exists of the `count` bytes at `start`.
  constexpr text_span sub(position start, position count) const {
    return slice(start, start + count);
  }
  constexpr text_span from(position start) const { return slice(start, len); }
  constexpr text_span first(position count) const { return slice(0, count); }
  constexpr text_span last(position count) const { return from(len - count); }

  // Whether all of the `count` bytes at `start` exist.
  constexpr bool covers(position start, position count) const {
    return start >= 0 && count >= 0 && start + count <= len;
  }
  // Where a part that was cut from this span begins in it.
  constexpr i64 offset_of(text_span part) const { return part.data - data; }

  constexpr bool starts_with(text_span prefix) const { return first(prefix.len) == prefix; }
  constexpr bool ends_with(text_span suffix) const { return last(suffix.len) == suffix; }
  // Whether the bytes at `start` are `expected`.
  constexpr bool has_at(position start, text_span expected) const {
    return start >= 0 && from(start).starts_with(expected);
  }

  friend constexpr bool operator==(text_span a, text_span b) { return a.view() == b.view(); }
};

// Text that may be rewritten in place, which only ever shortens it. The memory belongs to someone
// else and has room for one byte after the text, the end byte 0.
struct text_buffer {
  char* data = nullptr;
  i64 len = 0;

  constexpr operator text_span() const { return data ? text_span(data, len) : text_span(); }
};
