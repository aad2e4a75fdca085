#include "scan/rule_query.h"

#include "keywords/tables.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

// The option words, in keyword set 2.
enum : keyword_id {
  OPTION_BEGIN = 175,
  OPTION_END = 123,
  OPTION_RANGE = 353,
  OPTION_KEY = 55,
  OPTION_SEQUENCE = 129,
};

constexpr i64 MAX_DIGITS = 8;
constexpr i64 MIN_LIST_LENGTH = 3;

// The `take_` functions move `rest` past what they recognise.

bool take_byte(text_span& rest, char byte) {
  if (rest[0] != byte) return false;
  rest = rest.from(1);
  return true;
}

bool take_word(text_span& rest, keyword_id word) {
  if (!kwtab_starts_with(rest, KEYWORD_SET_2, word)) return false;
  rest = rest.from(kwtab_length(KEYWORD_SET_2, word));
  return true;
}

// A decimal number and its comma.
position take_number(text_span& rest) {
  const text_span digits = text_leading_run(rest, CC_DIGIT);
  if (!between(digits.len, 1, MAX_DIGITS) || rest[digits.len] != ',') return NOT_FOUND;
  rest = rest.from(digits.len + 1);
  return text_parse_number(digits, 10);
}

bool take_option(text_span& rest, i64 scan_length, rule_query& query) {
  position number;
  if (take_word(rest, OPTION_BEGIN)) {
    const bool from_end = take_byte(rest, '-');
    number = take_number(rest);
    query.start = from_end ? std::max<i64>(scan_length - *number, 0) : *number;
  } else if (take_word(rest, OPTION_END)) {
    number = take_number(rest);
    query.end = *number;
  } else if (take_word(rest, OPTION_RANGE)) {
    number = query.gap = take_number(rest);
  }
  return number.found();
}

// What stands between a quote and its closing one, as far as it fits. Nothing when it is not
// closed.
std::optional<text_span> take_quoted(text_span& rest, std::span<char> room) {
  if (!take_byte(rest, '\'')) return std::nullopt;
  i64 length = 0;
  while (!take_byte(rest, '\'')) {
    if (rest.empty()) return std::nullopt;
    if (rest.starts_with("\\'")) rest = rest.from(1);
    if (length < std::ssize(room)) room[length++] = rest.data[0];
    rest = rest.from(1);
  }
  return text_span(room.data(), length);
}

void skip_blanks_and_controls(text_span& rest) {
  rest = rest.from(text_count_leading_blanks(rest));
}

// The list ends, without failing, at the first thing that is not a quoted name.
bool rulefn_parse_keyword_list(text_span list, const keyword_dictionary& dictionary,
                               rule_query& query) {
  if (list.len < MIN_LIST_LENGTH) return false;
  // A name that fills this is too long to be a keyword.
  char room[KEYWORD_MAX_LENGTH + 1];
  for (;;) {
    skip_blanks_and_controls(list);
    const std::optional<text_span> name = take_quoted(list, room);
    if (!name) return true;
    const keyword_id id = kwdict_lookup(dictionary, *name);
    if (id == 0 || query.id_count == query.ids.size()) return false;
    query.ids[query.id_count++] = id;
    skip_blanks_and_controls(list);
    take_byte(list, ',');
  }
}

// Reads the options and answers the text of the keyword list behind them, which is empty on
// failure.
text_span parse_options(text_span rest, i64 scan_length, rule_query& query) {
  do {
    while (rest[0].is_any_of("\t\n\r ")) rest = rest.from(1);
    if (take_word(rest, OPTION_KEY)) return rest;
    if (take_word(rest, OPTION_SEQUENCE)) {
      return rest[0] == '[' && rest.back() == ']' ? rest.slice(1, rest.len - 1) : text_span();
    }
  } while (take_option(rest, scan_length, query));
  return {};
}

}  // namespace

std::optional<rule_query> rulefn_parse_query(text_span argument, i64 scan_length,
                                             const keyword_dictionary& dictionary) {
  rule_query query{.end = scan_length};
  const text_span list = parse_options(argument, scan_length, query);
  if (!rulefn_parse_keyword_list(list, dictionary, query)) return std::nullopt;
  return query;
}
