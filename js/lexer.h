// Cuts a script into tokens, with one token of lookahead. It works on bytes and neither decodes
// nor allocates.
//
//   js_lexer lexer{script};
//   js_rc result = js_lex_peek(lexer);
//   while (result == JS_RC_OK && lexer.lookahead.kind != TOK_EOF) result = js_lex_advance(lexer);
//
// The tokens are those of ECMAScript 5, with allowances for scripts that were cut out of markup or
// out of another script's string:
//  - "<!--" with the rest of its line, "-->", "<![cdata[", "<!" and "]]>" count as blanks.
//  - A string may open with \" and then closes at the next \" too.
//  - A NUL byte where a token would start ends the input.
//
// A scan that fails answers JS_RC_SYNTAX, records the error, leaves the offset where it stopped and
// the lookahead as it was. Advancing again thus meets the same error.
#pragma once

#include "base.h"
#include "js/tree.h"
#include "text/span.h"

enum js_token_kind : u8 {
  TOK_REGEX = 0,  // only ever made on the parser's request
  TOK_BOOLEAN = 1,
  TOK_EOF = 2,
  TOK_IDENTIFIER = 3,
  TOK_KEYWORD = 4,
  TOK_NULL = 5,
  TOK_NUMERIC = 6,
  TOK_PUNCTUATOR = 7,
  TOK_STRING = 8,
};

enum js_token_subkind : u8 {
  TOK_SUBKIND_NONE = 0,
  TOK_SUBKIND_DECIMAL = 1,
  TOK_SUBKIND_OCTAL = 2,  // also a string with an octal escape
  TOK_SUBKIND_HEX = 3,
};

// What a punctuator or keyword means to the grammar. Those that it treats alike share a symbol.
enum js_symbol : u8 {
  SYM_NONE,

  SYM_OPEN_PAREN,
  SYM_CLOSE_PAREN,
  SYM_OPEN_BRACKET,
  SYM_CLOSE_BRACKET,
  SYM_OPEN_BRACE,
  SYM_CLOSE_BRACE,
  SYM_COMMA,
  SYM_DOT,
  SYM_COLON,
  SYM_SEMICOLON,
  SYM_QUESTION,

  SYM_ASSIGN,
  SYM_SLASH_ASSIGN,     // may also open a regular expression
  SYM_COMPOUND_ASSIGN,  // every other operator that assigns
  SYM_SLASH,            // may also open a regular expression
  SYM_PLUS,
  SYM_MINUS,
  SYM_LOGICAL,  // && ||
  SYM_BINARY,   // every other binary operator but `in`
  SYM_UNARY,    // ! ~ delete typeof void
  SYM_UPDATE,   // ++ --

  SYM_BREAK,
  SYM_CASE,
  SYM_CATCH,
  SYM_CONST,
  SYM_CONTINUE,
  SYM_DEBUGGER,
  SYM_DEFAULT,
  SYM_DO,
  SYM_ELSE,
  SYM_FINALLY,
  SYM_FOR,
  SYM_FUNCTION,
  SYM_IF,
  SYM_IN,
  SYM_LET,
  SYM_NEW,
  SYM_RETURN,
  SYM_SWITCH,
  SYM_THIS,
  SYM_THROW,
  SYM_TRY,
  SYM_VAR,
  SYM_WHILE,
  SYM_WITH,
  SYM_RESERVED,  // class enum export extends import super yield
};

struct js_token {
  js_token_kind kind = TOK_EOF;
  js_token_subkind subkind = TOK_SUBKIND_NONE;
  js_symbol symbol = SYM_NONE;
  bool escaped = false;  // it holds a complete \u or \x escape, or an octal one other than \0
  bool after_line_break = false;
  i32 start = 0;
  i32 end = 0;  // just past its last byte
  // Where the token ends.
  i32 line = 0;
  i32 line_start = 0;
};

enum js_error_id : u32 {
  JS_ERR_NONE = 0,
  JS_ERR_UNEXPECTED_TOKEN = 1,
  JS_ERR_UNEXPECTED_NUMBER = 2,
  JS_ERR_UNEXPECTED_STRING = 3,
  JS_ERR_UNEXPECTED_IDENTIFIER = 4,
  JS_ERR_UNEXPECTED_END = 6,
  JS_ERR_NEWLINE_AFTER_THROW = 7,
  JS_ERR_UNTERMINATED_REGEX = 9,
  JS_ERR_BAD_ASSIGN_TARGET = 10,
  JS_ERR_BAD_FOR_IN_TARGET = 11,
  JS_ERR_MULTIPLE_DEFAULTS = 12,
  JS_ERR_TRY_WITHOUT_HANDLER = 13,
  JS_ERR_UNKNOWN_LABEL = 14,
  JS_ERR_DUPLICATE_LABEL = 15,
  JS_ERR_ILLEGAL_CONTINUE = 16,
  JS_ERR_ILLEGAL_BREAK = 17,
  JS_ERR_ILLEGAL_RETURN = 18,
  JS_ERR_DATA_ACCESSOR_CLASH = 28,
  JS_ERR_REPEATED_ACCESSOR = 29,
};

struct js_error {
  js_error_id id = JS_ERR_NONE;
  i32 offset = 0;
  i32 column = 0;  // from 1
};

struct js_lexer {
  text_span text;  // shorter than 2 GiB
  // Between scans these three belong to the end of the last consumed token.
  i32 offset = 0;
  i32 line = 1;
  i32 line_start = 0;
  js_token lookahead{};
  // A string opened with \" and none has closed with an escaped quote since.
  bool quote_escaped = false;
  js_error error{};  // the latest one, of the lexer or the parser
};

// Moves the offset over blanks, comments and markup markers.
js_rc js_lex_skip_blanks(js_lexer& lexer);

// Scans the token at the offset into the lookahead, without moving.
js_rc js_lex_peek(js_lexer& lexer);

// Consumes the lookahead and scans the next one.
js_rc js_lex_advance(js_lexer& lexer);

// Consumes a regular expression in place of the lookahead, which is its "/" or "/=". After a
// failure that lookahead is no punctuator any more, so that a retry steps over it.
js_rc js_lex_scan_regex(js_lexer& lexer, js_token& regex);

// Makes a lookahead `function` an identifier. Texts are lower-cased, so after `new` it is far more
// likely the Function constructor than the keyword.
void js_lex_retype_function_after_new(js_lexer& lexer);

// Records the error and answers JS_RC_SYNTAX.
js_rc js_lex_record_error(js_lexer& lexer, js_error_id id, i32 offset);

inline text_span js_lex_token_text(const js_lexer& lexer, const js_token& token) {
  return {lexer.text.data + token.start, token.end - token.start};
}

// Whether it may stand after a dot.
constexpr bool js_lex_token_is_name(const js_token& token) {
  return token.kind == TOK_IDENTIFIER || token.kind == TOK_KEYWORD || token.kind == TOK_BOOLEAN ||
         token.kind == TOK_NULL;
}
