#include "text/calls.h"

#include "text/scanners.h"
#include "text/search.h"

namespace {

constexpr keyword_id KEYWORD_TRUE = 1074;
constexpr keyword_id KEYWORD_FALSE = 635;

// The bytes up to the double quote that ends a string, or all of them.
text_span read_string_contents(text_span text) {
  i64 at = 0;
  while (at < text.len && text[at] != '"') {
    at += text[at] == '\\' && text[at + 1].is_any_of("\\\"") ? 2 : 1;
  }
  return text.first(at);
}

bool is_constant(text_span value, const keyword_database& database) {
  if (value.empty()) return false;
  return (value[0].is_quote() && value.back().is_quote()) || text_all_digits(value) ||
         (value.len == 4 && kwidx_find_in_text(database, value, KEYWORD_TRUE)) ||
         (value.len == 5 && kwidx_find_in_text(database, value, KEYWORD_FALSE));
}

}  // namespace

std::optional<call_args> text_split_call_arguments(text_span text) {
  const position opening = text_find_byte(text, '(');
  if (text.len <= 2 || !opening) return std::nullopt;

  call_args call;
  const auto add = [&call](text_span argument, call_arg_kind kind) {
    call.arg[call.count] = argument;
    call.kind[call.count++] = kind;
  };
  // The byte right after an argument, a string's closing quote or the byte that ends a name, ends
  // the call when it is ')' and is passed over otherwise: a quote right after a name opens nothing.
  for (i64 at = *opening + 1; at < text.len && text[at] != ')' && call.count < MAX_CALL_ARGS;) {
    if (text[at].is(CC_NAME)) {
      const text_span name = text_leading_run(text.from(at), CC_NAME);
      add(name, ARG_NAME);
      at += name.len;
      if (text[at] != ')') ++at;
    } else if (text[at] == '"') {
      const text_span contents = read_string_contents(text.from(at + 1));
      add(contents, ARG_STRING);
      at += contents.len + 2;
    } else {
      ++at;
    }
  }
  return call;
}

i64 text_count_short_calls(text_span text, std::span<const i32> starts,
                           const keyword_database& database) {
  i64 count = 0;
  position closing = 0;  // any number of calls may share one distant ')', so it is sought once
  for (const i32 start : starts) {
    if (text[start] != 's' || text[start + 5] != 'h') continue;
    const position opening = text_skip_class(text, CC_BLANK, start + 6);
    if (text[opening] != '(') continue;
    if (closing < opening) closing = text_find_byte(text, ')', opening);
    count += is_constant(text.slice(opening + 1, closing), database);
  }
  return count;
}
