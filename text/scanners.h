// Small readers of numbers, names, lines, strings and assignments, for rules that need more than
// the position of a keyword. They allocate nothing, and the spans they answer are cut from the text
// they were given, so `text.offset_of(part)` tells where one lies.
//
//   const text_span name = text_read_name(text.sub(var + 4, 20));
//
// A blank is a byte of CC_BLANK, line breaks included, unless a comment says otherwise.
#pragma once

#include <iterator>
#include <optional>
#include <span>

#include "text/span.h"

// ---- Numbers and runs

// The value of the leading digits of base 10 or 16, without sign or prefix. It wraps at 32 bits.
u32 text_parse_number(text_span text, int base);

// The value of the leading digits of a radix from 2 to 36, which in radix 16 may follow a "0x".
// Letters must be in lower case. The value stops growing at 0x7FFFFFFF.
i32 text_parse_saturating(text_span text, u32 radix);

// True for an empty text.
bool text_all_digits(text_span text);

// The offset of the first such byte, or the text's length.
i64 text_index_of_byte(text_span text, u8 byte);

// The number of spaces and control bytes at the start.
i64 text_count_leading_blanks(text_span text);

// Where the next line starts: after the first run of CR and LF, or else at the text's length.
i64 text_skip_line_break(text_span text);

// The first byte at or after `from` that belongs to none of the CC_ classes.
position text_skip_class(text_span text, u8 classes, position from = 0);

// The first byte at or after `from` that is no space.
position text_skip_spaces(text_span text, position from = 0);

// The last byte before `stop` that belongs to none of the CC_ classes.
position text_skip_class_back(text_span text, u8 classes, position stop);

// The run of CC_NAME bytes after any leading spaces; empty when there is none.
text_span text_read_name(text_span text);

// The same for letters, digits and '_'.
text_span text_read_identifier(text_span text);

// The text from its last byte backwards, as much as fits `out`.
text_span text_reverse_copy(text_span text, std::span<char> out);

// How many of * + - / stand between two numbers, of which the first is no part of a name and starts
// at offset 2 or later.
i64 text_count_numeric_ops(text_span text);

// ---- Strings

// The contents of the string that the first quote opens, up to the next equal quote that is not
// escaped by a backslash. There is none when that string is not closed.
std::optional<text_span> text_find_quoted(text_span text);

// Those strings one after another: `for (const text_span string : text_quoted_strings(text))`.
class text_quoted_strings {
 public:
  explicit text_quoted_strings(text_span text) : text_(text), string_(text_find_quoted(text)) {}

  text_quoted_strings begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }

  text_span operator*() const { return *string_; }
  void operator++() {
    string_ = text_find_quoted(text_.from(text_.offset_of(*string_) + string_->len + 1));
  }
  bool operator==(std::default_sentinel_t) const { return !string_; }

 private:
  text_span text_;
  std::optional<text_span> string_;
};

// Whether '=', any blanks and a quote stand directly before `content`, and all after `begin`.
bool text_is_assigned_string(text_span text, position content, position begin);

struct string_assignment {
  text_span name;
  text_span value;  // without its quotes; never empty
};

// Reads name = "value" at the start of the text. A quote after a backslash never ends the value.
std::optional<string_assignment> text_parse_assignment(text_span text);
