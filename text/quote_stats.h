// Counts of short patterns of quotes, operators, brackets and digits. Machine-made scripts hold
// them in proportions that people never write.
//
//   const quote_stats quotes = stats_compute_quote_stats(text);
//   if (quotes[QS_PLUS_QUOTE] > 100 && quotes[QS_EMPTY_PARENS] < 3) ...
#pragma once

#include <array>

#include "text/span.h"

// In the patterns, q is a quote of either kind, d a digit, op one of % * + - / and _ a space that
// may be absent. Each is counted wherever it lies wholly inside the text, overlapping or not.
enum quote_counter : u8 {
  QS_PLUS_QUOTE = 0,            // +_q
  QS_QUOTE_QUOTE = 1,           // qq
  QS_SEMICOLON_QUOTE = 2,       // ;q
  QS_RPAREN_QUOTE = 3,          // )q
  QS_APPEND_QUOTE = 4,          // +=_q
  QS_RBRACKET_LPAREN = 5,       // ](
  QS_LBRACKET_QUOTE = 6,        // [q
  QS_COMMA_QUOTE = 7,           // ,_q
  QS_RPAREN_PLUS = 8,           // )_+
  QS_RPAREN_RBRACKET = 9,       // )]
  QS_RBRACKET_PLUS = 10,        // ]_+
  QS_RPAREN_RPAREN = 11,        // ))
  QS_EMPTY_PARENS = 12,         // ()
  QS_LPAREN_QUOTE = 13,         // (q
  QS_RPAREN_COMMA = 14,         // )_,
  QS_QUOTE_DOT = 15,            // q.
  QS_RPAREN_DOT = 16,           // ).
  QS_ASSIGN_LBRACKET = 17,      // =_[
  QS_ASSIGN_QUOTE = 18,         // =_q
  QS_QUOTE_COMMA = 19,          // q_,
  QS_AMPERSAND_QUOTE = 20,      // &_q
  QS_QUOTE_AMPERSAND = 21,      // q_&
  QS_RPAREN_AMPERSAND = 22,     // )_&
  QS_QUOTE_COLON = 23,          // q_:
  QS_COLON_QUOTE = 24,          // :_q
  QS_LPAREN_FUNCTION = 25,      // "(function"
  QS_BACKSLASH_QUOTE = 26,      // a backslash and q
  QS_PLUS_LBRACKET = 27,        // +_[
  QS_RBRACKET_LBRACKET = 28,    // ][
  QS_BACKSLASH_BACKSLASH = 29,  // two backslashes
  QS_RPAREN_ASSIGN = 30,        // )_=
  QS_QUOTE_PLUS = 31,           // q_+
  QS_EQUALS_QUOTE = 32,         // ==_q
  QS_ASSIGN_DIGIT = 33,         // =_d after a byte other than =
  QS_EQUALS_DIGIT = 34,         // ==_d
  QS_QUOTE_DIGIT = 35,          // qd
  QS_DIGIT_DOT = 36,            // d.
  QS_RPAREN_EQUALS = 37,        // )_==
  QS_DIGIT_OPERATOR = 38,       // d_op
  QS_OPERATOR_DIGIT = 39,       // op_d
  QS_BIT_OPERATOR = 40,         // ^ ~ << >>, and a single & or | between two other bytes
  QS_DIGIT_COMMA = 41,          // d,
  QS_RPAREN_LPAREN = 42,        // )(
  QS_DECIMAL_POINT = 43,        // d.d
  QS_LONG_NUMBER = 44,          // ddddd after a byte other than a digit
  QS_STRICT_EQUALS = 45,        // ===
  QS_RPAREN_LBRACKET = 46,      // )[
  QS_LPAREN_NEW = 47,           // "(new "
  QS_RBRACKET_COMMA = 48,       // ]_,
  QS_PLUS_LPAREN = 49,          // +_(
  QS_RBRACKET_SEMICOLON = 50,   // ];
  QS_NEW_LBRACKET = 51,         // new_[
  QS_RPAREN_LBRACE = 52,        // )_{
};

constexpr int QUOTE_COUNTER_COUNT = QS_RPAREN_LBRACE + 1;

struct quote_stats {
  std::array<u32, QUOTE_COUNTER_COUNT> counts{};

  constexpr i64 operator[](quote_counter counter) const { return counts[counter]; }
};

quote_stats stats_compute_quote_stats(text_span text);
