/*
 * Reads a page in one forward pass, one token per call. html_next_token alternates between copying
 * text and judging each '<': a stray one joins the text, while real markup ends it. If text was
 * collected, it is returned first and the markup stays unread, so the next call judges the same
 * '<' again. Spans are offsets into the lexer's buffer, so whatever is appended between a token's
 * start and its end becomes part of it.
 */
#include "html/tokenizer.h"

#include "html/markup.h"
#include "html/references.h"

namespace {

constexpr html_byte_set NAME_STOPS = html_bytes_outside(CC_NAME);
constexpr html_byte_set RAW_TEXT_STOPS = html_bytes("<");

// What a '<' begins.
enum class opener {
  stray,  // text
  // The page ends before the kind is known.
  cut_off,
  start_tag,
  end_tag,
  comment,
  doctype,
  // Skipped without ending the text around it, so "a<!x>b" gives the single text "ab".
  unknown_declaration,
  section,
  instruction,
  asp,
  jste,
};

opener classify_declaration(text_span text) {
  // Tested first, because "<!--[" also begins with "<!--" and would otherwise pass for a comment.
  if (text.starts_with("<![") || text.starts_with("<!--[")) return opener::section;
  if (text.starts_with("<!--")) return opener::comment;
  return text[2].is_any_of("dD") ? opener::doctype : opener::unknown_declaration;
}

opener classify_opener(text_span text, html_text_mode mode) {
  const text_byte second = text[1];
  if (!second.exists()) return opener::cut_off;
  if (second == '/') {
    if (!text[2].exists()) return opener::cut_off;
    return text[2].is(CC_LETTER) ? opener::end_tag : opener::stray;
  }
  // Stands after the test for end tags, so that a style sheet can still be closed.
  if (mode == HTML_MODE_RAW) return opener::stray;
  if (second.is(CC_LETTER)) return opener::start_tag;
  switch (second.value()) {
    case '!': return classify_declaration(text);
    case '?': return opener::instruction;
    case '#': return opener::jste;
    case '%': return text[2].is_any_of(" #$:=@-") ? opener::asp : opener::stray;
    default: return opener::stray;
  }
}

// ---- Text

struct text_run {
  i64 start;
  html_text_mode mode;
  bool has_words = false;  // more than blanks and stray openers
  bool after_blank = false;
};

// Copies up to a '<' or '&', and turns each run of blanks into one space. Most of a page goes
// through this loop, which does not branch on the blanks.
void copy_words(html_lexer& lexer, text_run& run) {
  const text_span from = lexer.rest();
  const u8* in = from.begin();
  char* out = lexer.buffer + lexer.length;
  bool after_blank = run.after_blank;
  bool only_blanks = true;
  for (; in != from.end() && *in != '<' && *in != '&'; ++in) {
    const u8 byte = *in;
    const bool blank = char_is(byte, CC_BLANK);
    *out = static_cast<char>(blank ? ' ' : byte);
    // Every byte is written, but a repeated blank does not advance `out`, so the next byte
    // overwrites it: "a", two blanks and "b" come out as "a b". `out` can't overtake `in`, so the
    // write stays in the buffer.
    out += !(blank & after_blank);
    after_blank = blank;
    only_blanks &= blank;
  }
  run.after_blank = after_blank;
  run.has_words |= !only_blanks;
  lexer.at += in - from.begin();
  lexer.length = out - lexer.buffer;
}

// Stops at a '<' or the end of the input.
void read_text(html_lexer& lexer, text_run& run) {
  if (run.mode == HTML_MODE_RAW) {
    lexer.copy_until(RAW_TEXT_STOPS);
    return;
  }
  // Blanks at the beginning of a text are dropped, not folded into a space.
  if (!run.has_words && lexer.length == run.start) lexer.skip_blanks();
  for (copy_words(lexer, run); lexer.peek() == '&'; copy_words(lexer, run)) {
    html_read_char_reference(lexer);
    // A reference counts as a word whatever it decodes to, and a blank right after it is kept.
    run.has_words = true;
    run.after_blank = false;
  }
}

// The bytes that were looked at to rule out markup are text too, and stay as written.
void read_stray_opener(html_lexer& lexer, text_run& run) {
  if (lexer.rest().starts_with("</<")) {
    lexer.copy(2);
    return;
  }
  // classify_opener has already found these bytes to exist, so the copy stays within the input.
  lexer.copy(lexer.peek(1) == '/' ? 3 : run.mode == HTML_MODE_RAW ? 2 : 1);
  run.after_blank = false;
}

html_token finish_text(html_lexer& lexer, const text_run& run, bool trim) {
  if (trim && lexer.text_since(run.start).back() == ' ') --lexer.length;
  return {HTML_NODE_TEXT, TAG_UNKNOWN, lexer.span_since(run.start)};
}

// ---- Tags

html_token read_tag_name(html_lexer& lexer, html_node_kind type) {
  const i64 start = lexer.length;
  lexer.copy_until(NAME_STOPS);
  return {type, html_tag_lookup(lexer.tables, lexer.text_since(start)), lexer.span_since(start)};
}

html_token read_end_tag(html_lexer& lexer) {
  lexer.at += 2;
  const html_token tag = read_tag_name(lexer, HTML_NODE_END_TAG);
  // An end tag that is never closed by '>' gives the empty token, which the caller takes for the
  // end of the page.
  return lexer.accept('>') || lexer.skip_past('>') ? tag : html_token{};
}

html_token read_start_tag(html_lexer& lexer) {
  html_token tag;
  // Of "<a<b" only the last name counts, though all stay in the buffer.
  do {
    ++lexer.at;
    tag = read_tag_name(lexer, HTML_NODE_START_TAG);
  } while (lexer.peek() == '<' && lexer.peek(1).is(CC_LETTER));

  // Whatever separates the name from the attributes is dropped.
  lexer.accept('<');
  // A '>' or '/' is left for html_read_attribute, as it belongs to the end of the tag.
  if (!lexer.at_end() && lexer.peek() != '>' && lexer.peek() != '/') ++lexer.at;
  return tag;
}

html_token read_markup(html_lexer& lexer, opener kind, text_span pending_name) {
  switch (kind) {
    case opener::start_tag: return read_start_tag(lexer);
    case opener::end_tag: return read_end_tag(lexer);
    case opener::comment: return {html_read_comment(lexer, pending_name)};
    case opener::section: return {html_read_section(lexer)};
    case opener::instruction: return {html_read_instruction(lexer)};
    case opener::asp: return {html_read_asp(lexer)};
    default: return {html_read_jste(lexer)};
  }
}

}  // namespace

html_token html_next_token(html_lexer& lexer, html_text_mode mode, text_span pending_name) {
  text_run run{lexer.length, mode};
  for (;;) {
    if (lexer.peek() != '<') read_text(lexer, run);
    const bool has_text = lexer.length > run.start;
    if (lexer.at_end()) return has_text ? finish_text(lexer, run, true) : html_token{};

    const opener kind = classify_opener(lexer.rest(), mode);
    if (kind == opener::cut_off) {
      // The text before it makes no token either.
      lexer.copy(lexer.rest().len);
      return {};
    }
    if (kind == opener::stray) {
      read_stray_opener(lexer, run);
    } else if (kind == opener::unknown_declaration) {
      lexer.skip_past('>');
    } else if (has_text) {
      // Before an end tag, a final space goes only if the text has no words: "< " becomes "<", but
      // "a " keeps its space. At the end of the page it goes in any case.
      const bool trim = kind == opener::end_tag && mode == HTML_MODE_NORMAL && !run.has_words;
      return finish_text(lexer, run, trim);
    } else if (kind == opener::doctype) {
      html_skip_doctype(lexer);
    } else {
      return read_markup(lexer, kind, pending_name);
    }
  }
}

void html_finish_start_tag(html_lexer& lexer, html_token& tag) {
  // The offset is still that of the name, so the span now runs from there to the last byte
  // appended, which is why the attributes must be read first.
  tag.span = lexer.span_since(tag.span.offset);
  if (lexer.peek() != '\n' && lexer.peek() != '\f') return;
  // One line break right after the tag is dropped if content can follow. Void and empty tags keep
  // it, except TAG_HR.
  const bool expects_content = tag.type == HTML_NODE_START_TAG && !html_tag_is_void(tag.tag);
  if (expects_content || tag.tag == TAG_HR) ++lexer.at;
}
