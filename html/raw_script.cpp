#include "html/raw_script.h"

#include <optional>

#include "html/references.h"

namespace {

// An unclosed literal costs a read to the end of the page. Once these add up to this many times the
// page's length, literals no longer hide end tags.
constexpr i64 MAX_REWOUND_PAGES = 4;

constexpr html_byte_set CODE_STOPS = html_bytes("\"'/*<&\\");
constexpr html_byte_set BLOCK_COMMENT_STOPS = html_bytes("/&");
constexpr html_byte_set LINE_COMMENT_STOPS = html_bytes("\n>&");
constexpr html_byte_set KEPT_LINE_COMMENT_STOPS = html_bytes("\n>&/");

struct script_reader {
  html_lexer& lexer;
  const html_tag_id tag;
  const text_span name;
  const i64 start;

  bool has_code = false;
  bool ended = false;
  // "/*@" begins conditional compilation, which some browsers run, so it is kept as code. It ends
  // at its first "*/", and the '/' there begins no other comment.
  bool in_kept_comment = false;
  position kept_closer{};     // in the buffer, the '/' that ended the last one
  text_byte literal{};        // the delimiter of the open string or regular expression
  position escaped_offset{};  // in the buffer, after the last backslash that is not itself escaped
  // The last end tag inside a literal. It ends the content if nothing else does.
  std::optional<html_mark> fallback_end{};
};

// The byte that stands this far before the last one, if it belongs to the content.
text_byte look_back(const script_reader& script, i64 distance) {
  const text_span content = script.lexer.text_since(script.start);
  return content[content.len - 1 - distance];
}

// Copies a byte or a reference, and answers the last byte that this appended: none at the end of
// the input, or for a reference that vanishes.
text_byte take(script_reader& script) {
  html_lexer& lexer = script.lexer;
  if (lexer.at_end()) return {};
  if (lexer.peek() != '&' || script.literal.exists()) {
    lexer.copy(1);
  } else if (html_read_char_reference(lexer) == HTML_REFERENCE_VANISHED) {
    return {};
  }
  return look_back(script, 0);
}

// ---- Comments; both are entered after their two opening bytes, and stay if they never end

// Whether the byte before the last is a '/' that may begin a comment.
bool follows_opening_slash(const script_reader& script) {
  return look_back(script, 1) == '/' && !(script.kept_closer == script.lexer.length - 2);
}

// The "*/" that ends a kept comment stays, so that what follows it is code to every reader.
void end_kept_comment(script_reader& script) {
  script.in_kept_comment = false;
  script.kept_closer = script.lexer.length - 1;
}

// Removes a comment from `start` on that ended the kept comment it began in, and puts back that
// comment's "*/".
void remove_to_kept_end(script_reader& script, i64 start) {
  script.lexer.length = start;
  script.lexer.append('*');
  script.lexer.append('/');
  end_kept_comment(script);
}

// Inside a kept comment it ends that comment too. Its opener's star ends nothing, so "/*/" is
// open, but a kept comment ends at its first "*/", wherever that star comes from: "/*@ /*/ a"
// runs a.
void remove_block_comment(script_reader& script) {
  html_lexer& lexer = script.lexer;
  const i64 start = lexer.length - 2;
  while (!lexer.at_end()) {
    lexer.copy_until(BLOCK_COMMENT_STOPS);
    if (take(script) == '/' && look_back(script, 1) == '*' &&
        (lexer.length - start >= 4 || script.in_kept_comment)) {
      if (script.in_kept_comment) return remove_to_kept_end(script, start);
      lexer.length = start;
      return;
    }
  }
}

// It also ends with the "-->" or "]>" that hides a script from old browsers, and with the kept
// comment that it begins in.
void remove_line_comment(script_reader& script) {
  html_lexer& lexer = script.lexer;
  const i64 start = lexer.length - 2;
  const html_byte_set& stops =
      script.in_kept_comment ? KEPT_LINE_COMMENT_STOPS : LINE_COMMENT_STOPS;
  while (!lexer.at_end()) {
    lexer.copy_until(stops);
    const text_byte byte = take(script);
    const text_span comment = lexer.text_since(start);
    if (byte == '/' && script.in_kept_comment && comment.ends_with("*/")) {
      return remove_to_kept_end(script, start);
    }
    if (byte == '\n' || (byte == '>' && (comment.ends_with("]>") || comment.ends_with("-->")))) {
      lexer.length = start;
      if (byte == '\n') lexer.append('\n');
      return;
    }
  }
}

// ---- Tags; `opener` is the state before their '<'

void end_content(script_reader& script, html_mark opener) {
  script.lexer.rewind(opener);
  script.ended = true;
}

// Reads a name and the byte after it. Answers whether they make a tag like the script's own, and
// nothing when the input ends first.
std::optional<bool> read_name(script_reader& script, bool with_colons) {
  html_lexer& lexer = script.lexer;
  const i64 start = lexer.length;
  while (!lexer.at_end()) {
    const text_byte byte = take(script);
    if (!byte.exists() || byte.is(CC_LETTER) || (with_colons && byte == ':')) continue;
    const text_span text = lexer.text_since(start);
    return text.first(text.len - 1) == script.name && (byte.is(CC_BLANK) || byte.is_any_of("/>"));
  }
  return {};
}

void read_start_tag(script_reader& script, html_mark opener) {
  html_lexer& lexer = script.lexer;
  if (!script.has_code && script.tag == TAG_SCRIPT) {
    end_content(script, {opener.at, script.start});
    return;
  }
  const html_mark name = lexer.mark();
  const std::optional<bool> is_own = read_name(script, false);
  if (!is_own) return;
  if (*is_own) {
    end_content(script, opener);
  } else {
    lexer.rewind(name);
  }
}

// Reads from the '/'.
void read_end_tag(script_reader& script, html_mark opener) {
  html_lexer& lexer = script.lexer;
  const html_mark slash = lexer.mark();
  lexer.copy(1);
  if (!lexer.peek().is(CC_LETTER)) return;
  const std::optional<bool> is_own = read_name(script, true);
  if (!is_own) return;

  const bool may_rewind = lexer.rewound_bytes <= MAX_REWOUND_PAGES * lexer.input.len;
  if (*is_own && script.literal.exists() && may_rewind) {
    script.fallback_end = opener;
  } else if (*is_own || !script.has_code) {
    end_content(script, opener);
  } else {
    lexer.rewind(slash);
  }
}

void read_opener(script_reader& script) {
  html_lexer& lexer = script.lexer;
  const html_mark opener = lexer.mark();
  lexer.copy(1);
  if (lexer.peek().is(CC_LETTER)) {
    if (!script.literal.exists()) read_start_tag(script, opener);
    return;
  }
  if (lexer.peek() == '\\') {
    lexer.copy(1);
    script.escaped_offset = lexer.length;
  }
  if (lexer.peek() == '/') read_end_tag(script, opener);
}

// ---- Code

bool slash_opens_regex(const script_reader& script) {
  const text_byte before = look_back(script, 1);
  return before.is_any_of("=(") || (before.is(CC_BLANK) && look_back(script, 2) == '=');
}

// Judges the byte that was just appended.
void judge_byte(script_reader& script, text_byte byte) {
  html_lexer& lexer = script.lexer;
  if (script.in_kept_comment && byte == '/' && look_back(script, 1) == '*') {
    end_kept_comment(script);
  }
  if (script.escaped_offset == lexer.length - 1) {
    // It has no meaning of its own.
  } else if (byte == '\\') {
    script.escaped_offset = lexer.length;
  } else if (script.literal.exists()) {
    if (byte == script.literal) script.literal = {};
  } else if (byte.is_quote() || (byte == '/' && slash_opens_regex(script))) {
    script.literal = byte;
  } else if (byte == '/' && follows_opening_slash(script)) {
    return remove_line_comment(script);
  } else if (byte == '*' && follows_opening_slash(script) && !lexer.at_end()) {
    if (lexer.peek() != '@') return remove_block_comment(script);
    script.in_kept_comment = true;
  }
  // A '<' alone is not yet code, even when it was written as a reference.
  if (!byte.is(CC_BLANK) && byte != '<') script.has_code = true;
}

}  // namespace

html_span html_read_raw_script(html_lexer& lexer, html_tag_id tag, text_span name) {
  script_reader script{lexer, tag, name, lexer.length};
  while (!script.ended && !lexer.at_end()) {
    if (script.has_code) lexer.copy_until(CODE_STOPS);
    if (lexer.peek() == '<') {
      read_opener(script);
    } else if (const text_byte byte = take(script); byte.exists()) {
      judge_byte(script, byte);
    }
  }
  if (!script.ended && script.fallback_end) {
    lexer.rewound_bytes += lexer.at - script.fallback_end->at;
    lexer.rewind(*script.fallback_end);
  }
  return script.has_code ? lexer.span_since(script.start) : html_span{};
}
