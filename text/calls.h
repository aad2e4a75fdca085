// Reads the arguments of a call without parsing the script around it.
//
//   const std::optional<call_args> call = text_split_call_arguments(text.sub(execute, 50));
//   if (call && call->count == 1 && call->kind[0] == ARG_STRING) ...
#pragma once

#include <array>
#include <optional>
#include <span>

#include "keywords/database.h"
#include "text/span.h"

enum call_arg_kind : u8 {
  ARG_NONE = 0,
  ARG_NAME = 1,    // a run of CC_NAME bytes, so a number too
  ARG_STRING = 2,  // the contents of a double-quoted string
};

constexpr int MAX_CALL_ARGS = 3;

// Entries from `count` on are empty and ARG_NONE.
struct call_args {
  std::array<text_span, MAX_CALL_ARGS> arg{};
  std::array<call_arg_kind, MAX_CALL_ARGS> kind{};
  i64 count = 0;
};

// The first names and strings between the first '(' and a ')' or the end of the text. There is no
// call in a text without '(' or of fewer than three bytes.
std::optional<call_args> text_split_call_arguments(text_span text);

// At how many of the ascending `starts` a switch on a constant begins: on a string, a number, true
// or false in parentheses. Of the word "switch" only the first and last letters are looked at.
i64 text_count_short_calls(text_span text, std::span<const i32> starts,
                           const keyword_database& database);
