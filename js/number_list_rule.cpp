#include "js/number_list_rule.h"

#include <algorithm>

#include "js/number_list.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

constexpr js_rule_answer NO_ANSWER;
constexpr js_rule_answer OUT_OF_MEMORY{.result = STATUS_NO_MEMORY};

// ---- Where the encoded text is

// eval(function(p, ...) {...}(...)), the head of a packed script.
position js_rules_find_p_call(const js_rule_view& s) {
  const js_found_node parameter =
      s.strict_path(15, 0, 10,
                    {NODE_EXPRESSION_STATEMENT, NODE_CALL_EXPRESSION, NODE_IDENTIFIER, 672,
                     NODE_CALL_EXPRESSION, NODE_FUNCTION_EXPRESSION, NODE_IDENTIFIER});
  return parameter.text() == "p" ? parameter.start() : NOT_FOUND;
}

// The long strings of a packed script, which end at its split, are passed over.
js_found_node find_long_node(const js_rule_view& s) {
  const position from = s.first(283, js_rules_find_p_call(s)).or_else(0);
  const i64 min_span = s.len > 3000 ? 1000 : s.len / 3;
  for (const js_node_kind kind : {NODE_LITERAL, NODE_ARRAY_EXPRESSION, NODE_NEW_EXPRESSION}) {
    if (const js_found_node node = s.node_spanning(kind, from, min_span, s.len)) return node;
  }
  return {};
}

// A string that is merely unescaped and written, or a short one with no loop to decode it.
bool is_plain_string(const js_rule_view& s, js_found_node string) {
  if (s.chain(25, 0, {1238, 45, 572}) && s.len - string.end() <= 99) return true;
  return string.span() <= 2048 && s.count_nodes(NODE_WHILE_STATEMENT) == 0 &&
         s.count_nodes(NODE_FOR_STATEMENT) == 0;
}

// ---- The known encodings

u32 js_rules_dash_hex_check(const js_rule_view& s, js_found_node string) {
  const text_span text = string.text();
  if (string.start() > 30 || text.len != 3000) return 0;
  if (s.count(1376, 0, string.start()) == 1) return 20020;
  for (i64 group = 0; group < 7; ++group) {
    if (text[8 * group] != '-' || !text[8 * group + 1].is(CC_HEX)) return 0;
  }
  return 20023;
}

// Code that is spread thinly among "-~" and calls indexOf again and again.
bool js_rules_indexof_chain_check(js_found_node string) {
  const text_span text = string.text();
  if (string.start() > 100 || !between(text.len, 3000, 5000)) return false;
  char code[1023];
  i64 length = 0;
  i64 dashes = 0;
  for (const u8 byte : text) {
    if (byte == '~' || byte == '-') {
      ++dashes;
    } else {
      code[length++] = static_cast<char>(byte);
      if (length == std::ssize(code)) break;
    }
  }
  return dashes > 2000 && length < text.len / 4 &&
         text_count(text_span(code, length).first(length - 3), ".indexof") >= 4;
}

// The bytes at the start that stand there again after one pair; empty when there are none.
text_span separator_of_pairs(text_span text) {
  for (const i64 length : {10, 14, 5, 12, 13}) {
    if (text.has_at(length + 2, text.first(length))) return text.first(length);
  }
  return {};
}

// A heap spray, written as pairs of hexadecimal digits between copies of a separator.
js_rule_answer js_rules_hex_pair_check(text_span text, const host_context& host) {
  const text_span separator = separator_of_pairs(text);
  if (text.len <= 20479 || separator.empty()) return NO_ANSWER;
  const host_array<char> bytes(host, text.len / separator.len);
  if (!bytes) return OUT_OF_MEMORY;

  i64 length = 0;
  for (i64 at = 0; at < text.len && length < bytes.size();) {
    if (text.has_at(at, separator)) {
      at += separator.len;
    } else {
      bytes[length++] = static_cast<char>(char_to_lower(text_parse_number(text.sub(at, 2), 16)));
      at += 2;
    }
  }
  const text_span decoded(bytes.data(), length);
  if (length > 3000 && text_find(decoded, "0x2000", text_find(decoded, "9090"))) return {20057};
  return NO_ANSWER;
}

// Like the words that come of mashing the left half of a keyboard.
bool js_rules_is_short_alphabet_word(text_span word) {
  return between(word.len, 4, 9) && !word.has_at(1, "111") &&
         std::all_of(word.begin(), word.end(),
                     [](text_byte byte) { return byte.is_any_of("12adefgsvw"); });
}

// A try block that touches the document, and a catch clause with such a word as its parameter.
bool js_rules_short_alphabet_catch_check(const js_rule_view& s, position from) {
  const js_found_node document =
      s.lenient_path(30, from, 10, {NODE_TRY_STATEMENT, NODE_IDENTIFIER, 1238});
  const js_found_node parameter =
      s.lenient_path(20, document.start(), 5, {NODE_CATCH_CLAUSE, NODE_IDENTIFIER});
  return js_rules_is_short_alphabet_word(parameter.text());
}

js_rule_answer check_known_encodings(const js_rule_view& s, js_found_node string) {
  if (const u32 id = js_rules_dash_hex_check(s, string)) return {id};
  if (s.has(1206, string.end()) && js_rules_indexof_chain_check(string)) return {20021};
  if (s.len > 20480) {
    const js_rule_answer answer = js_rules_hex_pair_check(string.text(), s.ctx.host);
    if (answer.id || failed(answer.result)) return answer;
  }
  if (js_rules_short_alphabet_catch_check(s, std::max<i64>(*string.start() - 300, 0))) {
    return {20022};
  }
  return NO_ANSWER;
}

}  // namespace

js_rule_answer js_rules_check_number_list_url(const js_rule_view& s) {
  if (s.len < 400) return NO_ANSWER;
  const js_found_node node = find_long_node(s);
  if (!node) return NO_ANSWER;
  const bool is_string = node.node->kind == NODE_LITERAL;
  if (is_string && is_plain_string(s, node)) return NO_ANSWER;

  // The numbers of an array or `new` expression are read in the script, from its first literal on.
  const js_found_node literal = is_string ? node : s.first_node(NODE_LITERAL, node.start());
  if (!literal) return NO_ANSWER;
  const js_rule_answer known = check_known_encodings(s, literal);
  if (known.id || failed(known.result)) return known;

  js_number_list list(s.ctx.host);
  const i64 length = is_string ? literal.text().len : *node.span();
  if (failed(js_rules_split_number_list(list, s.onward(literal.text()), length))) {
    return OUT_OF_MEMORY;
  }
  return js_rules_list_hides_url(list) ? js_rule_answer{20020} : NO_ANSWER;
}
