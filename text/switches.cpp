/*
 * Walks a command line from dash to dash and gathers what its switches ask for until it meets the
 * one that carries the command. Each round classifies the text at the dash, steps past that word
 * and the blanks after it, and lets the switch take its value from the front of what remains. An
 * unknown switch or value ends the scan without an answer.
 */
#include "text/switches.h"

#include "keywords/tables.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

enum switch_kind {
  SWITCH_UNKNOWN,
  SWITCH_WINDOW,
  SWITCH_POLICY,
  SWITCH_NO_PROFILE,
  SWITCH_NON_INTERACTIVE,
  SWITCH_COMMAND,
};

// The text at the dash need only begin with the prefix, so longer words match too.
struct known_switch {
  keyword_id prefix;
  switch_kind kind;
};

// The first match decides.
constexpr known_switch KNOWN_SWITCHES[] = {
    {327, SWITCH_WINDOW},  {201, SWITCH_WINDOW},          {370, SWITCH_POLICY},
    {161, SWITCH_POLICY},  {294, SWITCH_NO_PROFILE},      {172, SWITCH_COMMAND},
    {167, SWITCH_COMMAND}, {232, SWITCH_NON_INTERACTIVE},
};

constexpr keyword_id ONE_LETTER_COMMAND = 314;
constexpr keyword_id VALUE_HIDDEN = 266;
constexpr keyword_id VALUE_BYPASS = 259;
constexpr keyword_id VALUE_UNRESTRICTED = 153;

bool starts_with(text_span text, keyword_id id) {
  return kwtab_starts_with(text, KEYWORD_SET_2, id);
}

switch_kind classify_switch(text_span text) {
  for (const known_switch& known : KNOWN_SWITCHES) {
    if (starts_with(text, known.prefix)) return known.kind;
  }
  // The length runs from the dash to the end of the whole text, not of the word: at least 11 bytes
  // must remain.
  const bool is_command =
      starts_with(text, ONE_LETTER_COMMAND) && text.len > 10 && text[2].is(CC_BLANK);
  return is_command ? SWITCH_COMMAND : SWITCH_UNKNOWN;
}

// Up to a blank: a line break ends a word too.
text_span first_word(text_span text) {
  return text.first(text_find_class(text, CC_BLANK).value_or(text.len));
}

text_span after_first_word(text_span text) {
  const text_span rest = text.from(first_word(text).len);
  return rest.from(text_count_leading_blanks(rest));
}

// Moves past the keyword if the text starts with it.
bool take_value(text_span& text, keyword_id id) {
  // A failed try leaves the text as it was, so the caller can test another value at the same
  // place.
  if (!starts_with(text, id)) return false;
  text = text.from(kwtab_length(KEYWORD_SET_2, id));
  return true;
}

}  // namespace

std::optional<switch_scan> text_scan_switches(text_span text) {
  switch_scan scan;
  while (const position dash = text_find_byte(text, '-')) {
    const switch_kind kind = classify_switch(text.from(dash));
    // The word includes the dash, so every round shortens the text, and further dashes inside the
    // word start no switch of their own.
    text = after_first_word(text.from(dash));
    ++scan.count;
    switch (kind) {
      case SWITCH_WINDOW:
        if (!take_value(text, VALUE_HIDDEN)) return std::nullopt;
        scan.hidden_window = true;
        break;
      case SWITCH_POLICY:
        if (take_value(text, VALUE_BYPASS)) {
          scan.policy = POLICY_BYPASS;
        } else if (take_value(text, VALUE_UNRESTRICTED)) {
          scan.policy = POLICY_UNRESTRICTED;
        } else {
          return std::nullopt;
        }
        break;
      case SWITCH_NO_PROFILE: scan.no_profile = true; break;
      case SWITCH_NON_INTERACTIVE: scan.non_interactive = true; break;
      // The switch itself is already counted, and nothing after its argument is read.
      case SWITCH_COMMAND: scan.arg = first_word(text); return scan;
      case SWITCH_UNKNOWN: return std::nullopt;
    }
  }
  return std::nullopt;
}
