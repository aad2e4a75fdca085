#include "js/lexer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// ---- Bytes

enum : u8 {
  JS_CC_DIGIT = 0x01,
  JS_CC_OCTAL = 0x02,
  JS_CC_HEX = 0x04,
  JS_CC_LETTER = 0x08,  // also '$' and '_'
  JS_CC_BACKSLASH = 0x10,
  JS_CC_LINE_END = 0x20,
  JS_CC_QUOTE = 0x40,
  JS_CC_GAP = 0x80,  // can begin a blank, a comment or a markup marker

  JS_CC_NAME_START = JS_CC_LETTER | JS_CC_BACKSLASH,
};

constexpr std::array<u8, 256> BYTE_CLASSES = [] {
  std::array<u8, 256> table{};
  const auto mark = [&table](std::string_view bytes, u8 classes) {
    for (const u8 byte : bytes) table[byte] |= classes;
  };
  mark("0123456789", JS_CC_DIGIT | JS_CC_HEX);
  mark("01234567", JS_CC_OCTAL);
  mark("abcdefABCDEF", JS_CC_HEX);
  mark("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ$_", JS_CC_LETTER);
  mark("\\", JS_CC_BACKSLASH);
  mark("\n\r", JS_CC_LINE_END | JS_CC_GAP);
  mark("'\"", JS_CC_QUOTE);
  mark(" \t\v\f\xa0/<]-", JS_CC_GAP);
  return table;
}();

constexpr bool is(u8 byte, u8 classes) { return (BYTE_CLASSES[byte] & classes) != 0; }

bool at_end(const js_lexer& lexer) { return lexer.offset >= lexer.text.len; }

// Past the end it gives NUL, which belongs to no class and to no token.
u8 byte_ahead(const js_lexer& lexer, i32 distance = 0) {
  const i64 at = i64{lexer.offset} + distance;
  return at < lexer.text.len ? lexer.text.data[at] : 0;
}

template <class Predicate>
void skip_while(js_lexer& lexer, Predicate accept) {
  const u8* at = lexer.text.begin() + lexer.offset;
  while (at != lexer.text.end() && accept(*at)) ++at;
  lexer.offset = static_cast<i32>(at - lexer.text.begin());
}

// Whether there was at least one such byte.
bool skip_run(js_lexer& lexer, u8 classes) {
  const i32 start = lexer.offset;
  skip_while(lexer, [classes](u8 byte) { return is(byte, classes); });
  return lexer.offset > start;
}

void skip_until(js_lexer& lexer, u8 classes) {
  skip_while(lexer, [classes](u8 byte) { return !is(byte, classes); });
}

// Takes up to `limit` such bytes and answers how many.
i32 take_up_to(js_lexer& lexer, i32 limit, u8 classes) {
  i32 count = 0;
  while (count < limit && is(byte_ahead(lexer, count), classes)) ++count;
  lexer.offset += count;
  return count;
}

bool take_byte(js_lexer& lexer, u8 expected) {
  if (byte_ahead(lexer) != expected) return false;
  ++lexer.offset;
  return true;
}

bool take_text(js_lexer& lexer, text_span expected) {
  for (i32 i = 0; i < expected.len; ++i) {
    if (byte_ahead(lexer, i) != expected.begin()[i]) return false;
  }
  lexer.offset += static_cast<i32>(expected.len);
  return true;
}

js_rc fail_here(js_lexer& lexer, js_error_id id = JS_ERR_UNEXPECTED_TOKEN) {
  return js_lex_record_error(lexer, id, lexer.offset);
}

// ---- Blanks and comments

void take_line_end(js_lexer& lexer) {
  if (!take_text(lexer, "\r\n")) ++lexer.offset;
  ++lexer.line;
  lexer.line_start = lexer.offset;
}

void skip_line(js_lexer& lexer) {
  skip_until(lexer, JS_CC_LINE_END);
  if (!at_end(lexer)) take_line_end(lexer);
}

js_rc skip_block_comment(js_lexer& lexer) {
  for (;;) {
    skip_while(lexer, [](u8 byte) { return byte != '*' && !is(byte, JS_CC_LINE_END); });
    if (at_end(lexer)) return fail_here(lexer);
    if (!take_byte(lexer, '*')) {
      take_line_end(lexer);
    } else if (take_byte(lexer, '/')) {
      return JS_RC_OK;
    }
  }
}

// ---- Punctuators

// "=", "==" and "===", and the same with "!" for the first byte.
js_symbol scan_equality(js_lexer& lexer, js_symbol alone) {
  if (!take_byte(lexer, '=')) return alone;
  take_byte(lexer, '=');
  return SYM_BINARY;
}

js_symbol scan_arithmetic(js_lexer& lexer, js_symbol alone) {
  return take_byte(lexer, '=') ? SYM_COMPOUND_ASSIGN : alone;
}

js_symbol scan_comparison_or_shift(js_lexer& lexer, u8 angle) {
  if (!take_byte(lexer, angle)) {
    take_byte(lexer, '=');
    return SYM_BINARY;
  }
  if (angle == '>') take_byte(lexer, '>');
  return scan_arithmetic(lexer, SYM_BINARY);
}

// The rest of the punctuator whose first byte has been consumed; SYM_NONE if there is none such.
js_symbol scan_punctuator_after(js_lexer& lexer, u8 first) {
  switch (first) {
    case '(': return SYM_OPEN_PAREN;
    case ')': return SYM_CLOSE_PAREN;
    case '[': return SYM_OPEN_BRACKET;
    case ']': return SYM_CLOSE_BRACKET;
    case '{': return SYM_OPEN_BRACE;
    case '}': return SYM_CLOSE_BRACE;
    case ',': return SYM_COMMA;
    case '.': return SYM_DOT;
    case ':': return SYM_COLON;
    case ';': return SYM_SEMICOLON;
    case '?': return SYM_QUESTION;
    case '~': return SYM_UNARY;
    case '!': return scan_equality(lexer, SYM_UNARY);
    case '=': return scan_equality(lexer, SYM_ASSIGN);
    case '/': return take_byte(lexer, '=') ? SYM_SLASH_ASSIGN : SYM_SLASH;
    case '+': return take_byte(lexer, '+') ? SYM_UPDATE : scan_arithmetic(lexer, SYM_PLUS);
    case '-': return take_byte(lexer, '-') ? SYM_UPDATE : scan_arithmetic(lexer, SYM_MINUS);
    case '&':
    case '|': return take_byte(lexer, first) ? SYM_LOGICAL : scan_arithmetic(lexer, SYM_BINARY);
    case '%':
    case '*':
    case '^': return scan_arithmetic(lexer, SYM_BINARY);
    case '<':
    case '>': return scan_comparison_or_shift(lexer, first);
    default: return SYM_NONE;
  }
}

js_rc scan_punctuator(js_lexer& lexer, js_token& token) {
  const u8 first = byte_ahead(lexer);
  ++lexer.offset;
  token.kind = TOK_PUNCTUATOR;
  token.symbol = scan_punctuator_after(lexer, first);
  if (token.symbol != SYM_NONE) return JS_RC_OK;
  lexer.offset = token.start;
  return fail_here(lexer);
}

// ---- Numbers

// False when an exponent has no digit.
bool scan_decimal(js_lexer& lexer) {
  skip_run(lexer, JS_CC_DIGIT);
  if (take_byte(lexer, '.')) skip_run(lexer, JS_CC_DIGIT);
  if (!take_byte(lexer, 'e') && !take_byte(lexer, 'E')) return true;
  if (!take_byte(lexer, '+')) take_byte(lexer, '-');
  return skip_run(lexer, JS_CC_DIGIT);
}

js_rc scan_number(js_lexer& lexer, js_token& token) {
  token.kind = TOK_NUMERIC;
  if (take_text(lexer, "0x") || take_text(lexer, "0X")) {
    token.subkind = TOK_SUBKIND_HEX;
    if (!skip_run(lexer, JS_CC_HEX)) return fail_here(lexer);
  } else if (byte_ahead(lexer) == '0' && is(byte_ahead(lexer, 1), JS_CC_DIGIT)) {
    token.subkind = TOK_SUBKIND_OCTAL;
    skip_run(lexer, JS_CC_OCTAL);
  } else {
    token.subkind = TOK_SUBKIND_DECIMAL;
    if (!scan_decimal(lexer)) return fail_here(lexer);
  }
  return is(byte_ahead(lexer), JS_CC_NAME_START | JS_CC_DIGIT) ? fail_here(lexer) : JS_RC_OK;
}

// ---- Strings

// Whether the escape that `letter` began has all its digits.
bool take_escape_digits(js_lexer& lexer, u8 letter) {
  const i32 needed = letter == 'u' ? 4 : 2;
  return take_up_to(lexer, needed, JS_CC_HEX) == needed;
}

// What follows a backslash and the byte `escape`. An incomplete escape is no error.
void scan_escape_after(js_lexer& lexer, u8 escape, js_token& token) {
  if (escape == 'u' || escape == 'x') {
    if (take_escape_digits(lexer, escape)) token.escaped = true;
  } else if (is(escape, JS_CC_OCTAL)) {
    if (escape == '0' && !is(byte_ahead(lexer), JS_CC_OCTAL)) return;
    token.escaped = true;
    token.subkind = TOK_SUBKIND_OCTAL;
  } else if (is(escape, JS_CC_LINE_END)) {
    if (escape == '\r') take_byte(lexer, '\n');
    ++lexer.line;
  }
}

js_rc scan_string(js_lexer& lexer, js_token& token) {
  token.kind = TOK_STRING;
  const u8 quote = byte_ahead(lexer);
  ++lexer.offset;
  for (;;) {
    skip_until(lexer, JS_CC_QUOTE | JS_CC_BACKSLASH | JS_CC_LINE_END);
    if (at_end(lexer)) return fail_here(lexer);
    const u8 byte = byte_ahead(lexer);
    ++lexer.offset;
    if (byte == quote) return JS_RC_OK;
    if (is(byte, JS_CC_QUOTE)) continue;
    if (is(byte, JS_CC_LINE_END) || at_end(lexer)) return fail_here(lexer);

    const u8 escape = byte_ahead(lexer);
    ++lexer.offset;
    if (escape == quote && lexer.quote_escaped) {
      lexer.quote_escaped = false;
      return JS_RC_OK;
    }
    scan_escape_after(lexer, escape, token);
  }
}

// ---- Names

struct word {
  text_span text;
  js_symbol symbol = SYM_NONE;
  js_token_kind kind = TOK_KEYWORD;
};

constexpr word WORDS[] = {
    {"break", SYM_BREAK},
    {"case", SYM_CASE},
    {"catch", SYM_CATCH},
    {"class", SYM_RESERVED},
    {"const", SYM_CONST},
    {"continue", SYM_CONTINUE},
    {"debugger", SYM_DEBUGGER},
    {"default", SYM_DEFAULT},
    {"delete", SYM_UNARY},
    {"do", SYM_DO},
    {"else", SYM_ELSE},
    {"enum", SYM_RESERVED},
    {"export", SYM_RESERVED},
    {"extends", SYM_RESERVED},
    {"false", SYM_NONE, TOK_BOOLEAN},
    {"finally", SYM_FINALLY},
    {"for", SYM_FOR},
    {"function", SYM_FUNCTION},
    {"if", SYM_IF},
    {"import", SYM_RESERVED},
    {"in", SYM_IN},
    {"instanceof", SYM_BINARY},
    {"let", SYM_LET},
    {"new", SYM_NEW},
    {"null", SYM_NONE, TOK_NULL},
    {"return", SYM_RETURN},
    {"super", SYM_RESERVED},
    {"switch", SYM_SWITCH},
    {"this", SYM_THIS},
    {"throw", SYM_THROW},
    {"true", SYM_NONE, TOK_BOOLEAN},
    {"try", SYM_TRY},
    {"typeof", SYM_UNARY},
    {"var", SYM_VAR},
    {"void", SYM_UNARY},
    {"while", SYM_WHILE},
    {"with", SYM_WITH},
    {"yield", SYM_RESERVED},
};

constexpr i64 WORD_SLOTS = 128;
constexpr i64 SHORTEST_WORD = 2;

// The factors give each word a slot of its own, so a name is compared with one word at most.
constexpr i64 word_slot(text_span name) {
  return (name.data[0] + 13 * name.data[1] + 11 * name.len) & (WORD_SLOTS - 1);
}

constexpr std::array<word, WORD_SLOTS> WORDS_BY_SLOT = [] {
  std::array<word, WORD_SLOTS> table{};
  for (const word& entry : WORDS) table[word_slot(entry.text)] = entry;
  return table;
}();

static_assert(std::all_of(std::begin(WORDS), std::end(WORDS), [](const word& entry) {
  return WORDS_BY_SLOT[word_slot(entry.text)].text == entry.text;
}));

void classify_name(text_span name, js_token& token) {
  token.kind = TOK_IDENTIFIER;
  if (name.len < SHORTEST_WORD) return;
  const word& candidate = WORDS_BY_SLOT[word_slot(name)];
  if (candidate.text != name) return;
  token.kind = candidate.kind;
  token.symbol = candidate.symbol;
}

js_rc scan_name(js_lexer& lexer, js_token& token) {
  for (;;) {
    skip_run(lexer, JS_CC_LETTER | JS_CC_DIGIT);
    if (!take_byte(lexer, '\\')) break;
    if (!take_byte(lexer, 'u') || !take_escape_digits(lexer, 'u')) return fail_here(lexer);
    token.escaped = true;
  }
  classify_name({lexer.text.data + token.start, lexer.offset - token.start}, token);
  return JS_RC_OK;
}

// ---- Regular expressions

// From just past the opening slash to just past the closing one.
js_rc scan_regex_body(js_lexer& lexer) {
  bool in_class = false;
  bool escaped = false;
  while (!at_end(lexer)) {
    const u8 byte = byte_ahead(lexer);
    ++lexer.offset;
    if (is(byte, JS_CC_LINE_END) && (escaped || !in_class)) break;
    if (escaped) {
      escaped = false;
    } else if (byte == '\\') {
      escaped = true;
    } else if (byte == '[' || byte == ']') {
      in_class = byte == '[';
    } else if (byte == '/' && !in_class) {
      return JS_RC_OK;
    }
  }
  return fail_here(lexer, JS_ERR_UNTERMINATED_REGEX);
}

// ---- Tokens

js_rc scan_token(js_lexer& lexer, js_token& token) {
  if (byte_ahead(lexer) == '\\' && byte_ahead(lexer, 1) == '"') {
    ++lexer.offset;
    lexer.quote_escaped = true;
  }
  token.start = lexer.offset;
  const u8 first = byte_ahead(lexer);
  if (is(first, JS_CC_NAME_START)) return scan_name(lexer, token);
  if (is(first, JS_CC_QUOTE)) return scan_string(lexer, token);
  if (is(first == '.' ? byte_ahead(lexer, 1) : first, JS_CC_DIGIT)) {
    return scan_number(lexer, token);
  }
  if (first != 0) return scan_punctuator(lexer, token);
  token.kind = TOK_EOF;
  return JS_RC_OK;
}

}  // namespace

js_rc js_lex_skip_blanks(js_lexer& lexer) {
  for (u8 byte; is(byte = byte_ahead(lexer), JS_CC_GAP);) {
    switch (byte) {
      case '\n':
      case '\r': take_line_end(lexer); break;
      case '/':
        if (take_text(lexer, "//")) {
          skip_line(lexer);
        } else if (!take_text(lexer, "/*")) {
          return JS_RC_OK;
        } else if (const js_rc result = skip_block_comment(lexer)) {
          return result;
        }
        break;
      case '<':
        if (take_text(lexer, "<!--")) {
          skip_line(lexer);
        } else if (!take_text(lexer, "<![cdata[") && !take_text(lexer, "<!")) {
          return JS_RC_OK;
        }
        break;
      case ']':
      case '-':
        if (!take_text(lexer, "]]>") && !take_text(lexer, "-->")) return JS_RC_OK;
        break;
      default: ++lexer.offset;
    }
  }
  return JS_RC_OK;
}

js_rc js_lex_peek(js_lexer& lexer) {
  const i32 offset = lexer.offset;
  const i32 line = lexer.line;
  const i32 line_start = lexer.line_start;
  if (is(byte_ahead(lexer), JS_CC_GAP)) {
    if (const js_rc result = js_lex_skip_blanks(lexer)) return result;
  }

  js_token token;
  token.after_line_break = lexer.line != line;
  if (const js_rc result = scan_token(lexer, token)) return result;
  token.end = std::exchange(lexer.offset, offset);
  token.line = std::exchange(lexer.line, line);
  token.line_start = std::exchange(lexer.line_start, line_start);
  lexer.lookahead = token;
  return JS_RC_OK;
}

js_rc js_lex_advance(js_lexer& lexer) {
  lexer.offset = lexer.lookahead.end;
  lexer.line = lexer.lookahead.line;
  lexer.line_start = lexer.lookahead.line_start;
  return js_lex_peek(lexer);
}

js_rc js_lex_scan_regex(js_lexer& lexer, js_token& regex) {
  lexer.lookahead.kind = TOK_REGEX;
  lexer.lookahead.symbol = SYM_NONE;
  if (const js_rc result = js_lex_skip_blanks(lexer)) return result;
  regex = {.kind = TOK_REGEX, .start = lexer.offset};
  // After a failed scan the offset is no longer just before the lookahead.
  if (!take_byte(lexer, '/')) return JS_RC_NOT_THIS_TOKEN;
  if (const js_rc result = scan_regex_body(lexer)) return result;
  skip_run(lexer, JS_CC_NAME_START | JS_CC_DIGIT);
  regex.end = lexer.offset;
  return js_lex_peek(lexer);
}

void js_lex_retype_function_after_new(js_lexer& lexer) {
  if (lexer.lookahead.symbol != SYM_FUNCTION) return;
  lexer.lookahead.kind = TOK_IDENTIFIER;
  lexer.lookahead.symbol = SYM_NONE;
}

js_rc js_lex_record_error(js_lexer& lexer, js_error_id id, i32 offset) {
  lexer.error = {id, offset, offset + 1 - lexer.line_start};
  return JS_RC_SYNTAX;
}
