#include "html/markup.h"

#include "html/attributes.h"

namespace {

constexpr html_byte_set COMMENT_STOPS = html_bytes("->");
constexpr html_byte_set CLOSING_BRACKET = html_bytes(">");

// Copies up to the closing sequence, which is consumed.
html_node_kind read_block(html_lexer& lexer, text_span closing, html_node_kind type) {
  const position end = text_find(lexer.rest(), closing);
  lexer.copy(end.value_or(lexer.rest().len));
  if (!end) return HTML_NODE_NONE;
  lexer.at += closing.len;
  return type;
}

// Reads from a "--" in a comment, and answers whether that closes it.
bool read_dashes(html_lexer& lexer) {
  lexer.copy(2);
  while (lexer.peek().is_any_of("-!")) {
    if (lexer.read() == '-') lexer.append('-');
  }
  if (lexer.accept('>')) {
    lexer.length -= 2;
    return true;
  }
  lexer.buffer[lexer.length - 1] = '=';
  return false;
}

// The length of the "<name" or "</name" that the comment ends with, else 0.
i64 trailing_tag_length(text_span comment, text_span name) {
  if (name.empty() || !comment.ends_with(name)) return 0;
  const text_span before = comment.first(comment.len - name.len);
  if (before.ends_with("<")) return name.len + 1;
  return before.ends_with("</") ? name.len + 2 : 0;
}

// The attributes are read for what they leave in the buffer, whose last byte is dropped at the end.
html_node_kind read_xml_declaration(html_lexer& lexer) {
  for (bool closed = false; !closed;) {
    if (lexer.at_end()) return HTML_NODE_NONE;
    if (lexer.peek().is(CC_BLANK)) {
      lexer.copy(1);
    } else if (lexer.peek() == '?') {
      lexer.copy(1);
      closed = lexer.accept('>');
    } else {
      closed = !html_skip_attribute(lexer) || lexer.accept('>');
    }
  }
  --lexer.length;
  return HTML_NODE_XML_DECL;
}

}  // namespace

html_node_kind html_read_comment(html_lexer& lexer, text_span pending_name) {
  lexer.at += 4;
  const i64 start = lexer.length;
  for (lexer.copy_until(COMMENT_STOPS); !lexer.at_end(); lexer.copy_until(COMMENT_STOPS)) {
    if (lexer.rest().starts_with("--")) {
      if (read_dashes(lexer)) break;
      continue;
    }
    const i64 tag_length =
        lexer.peek() == '>' ? trailing_tag_length(lexer.text_since(start), pending_name) : 0;
    if (tag_length > 0) {
      // No known name holds a '-', so these bytes were copied one for one.
      lexer.rewind({lexer.at - tag_length, lexer.length - tag_length});
      break;
    }
    lexer.copy(1);
  }
  return HTML_NODE_COMMENT;
}

html_node_kind html_read_section(html_lexer& lexer) {
  constexpr text_span CDATA = "cdata[";
  lexer.skip_past('[');
  if (lexer.rest().starts_with(CDATA)) {
    lexer.at += CDATA.len;
    return read_block(lexer, "]]>", HTML_NODE_CDATA);
  }
  const i64 start = lexer.length;
  for (lexer.copy_until(CLOSING_BRACKET); lexer.accept('>'); lexer.copy_until(CLOSING_BRACKET)) {
    const text_span content = lexer.text_since(start);
    for (const text_span closing : {text_span("]"), text_span("--")}) {
      if (content.len > closing.len && content.ends_with(closing)) {
        lexer.length -= closing.len;
        return HTML_NODE_SECTION;
      }
    }
    lexer.append('>');
  }
  return HTML_NODE_NONE;
}

html_node_kind html_read_instruction(html_lexer& lexer) {
  lexer.at += 2;
  if (lexer.rest().starts_with("php")) return read_block(lexer, "?>", HTML_NODE_PHP);
  if (lexer.rest().starts_with("xml") && lexer.peek(3).is(CC_BLANK)) {
    lexer.copy(4);
    return read_xml_declaration(lexer);
  }
  const i64 start = lexer.length;
  lexer.copy_until(CLOSING_BRACKET);
  if (!lexer.accept('>')) return HTML_NODE_NONE;
  if (lexer.text_since(start).back() == '?') --lexer.length;
  return HTML_NODE_PI;
}

html_node_kind html_read_asp(html_lexer& lexer) {
  lexer.at += 2;
  return read_block(lexer, "%>", HTML_NODE_ASP);
}

html_node_kind html_read_jste(html_lexer& lexer) {
  lexer.at += 2;
  return read_block(lexer, "#>", HTML_NODE_JSTE);
}

void html_skip_doctype(html_lexer& lexer) {
  while (!lexer.at_end() && lexer.peek() != '>' && !lexer.peek().is(CC_BLANK)) ++lexer.at;
  lexer.skip_blanks();
  // The first byte of the name opens neither a quote nor the subset.
  if (lexer.at_end() || lexer.read() == '>') return;

  bool in_single = false;
  bool in_double = false;
  bool in_subset = false;
  for (u8 previous = 0; !lexer.at_end();) {
    const u8 byte = lexer.read();
    if (byte == '\'') in_single = !in_single;
    if (byte == '"') in_double = !in_double;
    if (byte == '[' || byte == ']') in_subset = byte == '[';
    const bool quoted = (in_single || in_double) && !char_is_quote(previous);
    if (byte == '>' && !in_subset && !quoted) return;
    previous = byte;
  }
}
