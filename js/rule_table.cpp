/*
 * Tries the conditions in RULES from top to bottom against one parsed script and records the id of
 * the first that holds. A condition gets a const view and keeps no state between calls, so the
 * order of the rows matters only for which id wins. The usual path is a size check, then a
 * landmark found as a keyword chain or a node, then queries that start from that landmark. A
 * landmark that is not found fails the later queries and comparisons by itself. Negated
 * comparisons and counts need more care, since a count over a missing range may be 0.
 */
#include "js/rule_table.h"

#include <algorithm>

#include "js/number_list_rule.h"
#include "text/scanners.h"
#include "text/search.h"

// A rule is named for what it recognises, or where that is not known, for the shape it looks for.

namespace {

// ---- Long strings and the code that unpacks them

// Whether ten later names of 5 to 11 bytes begin like the first name in the function.
bool names_share_prefix(const js_rule_view& s, const js_node& function) {
  // The range has no end, so names after the function's closing brace count as well.
  const js_filed_nodes names = s.nodes(NODE_IDENTIFIER, function.start);
  if (names.empty() || names.front().start > function.start + 100) return false;
  // The prefix is the first four bytes. With "abcd1" as the first name, "abcd22" is alike, while
  // "abce1" and the four-byte "abcd" are not.
  const text_span first = js_tokq_node_text(names.front().node);
  if (!between(first.len, 5, 11)) return false;
  const auto is_alike = [prefix = first.first(4)](js_filed_node filed) {
    const text_span name = js_tokq_node_text(filed.node);
    return between(name.len, 5, 11) && name.starts_with(prefix);
  };
  // The first name is left out of the count, so at least eleven identifier nodes must share the
  // prefix. Nodes are counted and not distinct names, so one name used twice counts twice.
  return std::count_if(names.begin() + 1, names.end(), is_alike) >= 10;
}

// Adds up the texts of 10000 bytes or more, starting with the one given. In a script of 80000
// bytes, two texts of 16000 bytes pass the fixed limit with 32000 but fail the last test, which
// asks for 40000.
bool is_mostly_long_texts(const js_rule_view& s, js_found_node text) {
  i64 count = 0;
  i64 total = 0;
  // The search resumes one byte past the end of the last text, so no text is added twice.
  for (; text; text = s.text_spanning(text.end() + 1, 10000, s.len)) {
    ++count;
    total += *text.span();
  }
  return count >= 2 && total > 30719 && total >= s.len / 2;
}

bool has_long_strings_after_generated_names(const js_rule_view& s) {
  if (s.len < 40000) return false;
  const js_found_node text = s.text_spanning(0, 10000, s.len);
  // The start of the first long text serves as the window here, which ties the three nested kinds
  // to the code in front of that text.
  if (!s.nodes_within(text.start(), 0,
                      {NODE_FUNCTION_EXPRESSION, NODE_TRY_STATEMENT, NODE_CATCH_CLAUSE}) ||
      !is_mostly_long_texts(s, text)) {
    return false;
  }

  const js_filed_nodes functions = s.nodes(NODE_FUNCTION_EXPRESSION, 0, text.start());
  if (functions.size() > 10) return false;
  // At most five function expressions are looked at, in source order. The first one without a name
  // and with two or more parameters decides the answer, and later ones are not tried even when its
  // names are not alike.
  for (const js_filed_node& filed : functions.first(std::min<std::size_t>(functions.size(), 5))) {
    if (filed.start > text.start()) return false;
    const js_function& function = *js_node_payload<js_function>(filed.node);
    if (!function.id && function.params.count >= 2) return names_share_prefix(s, function);
  }
  return false;
}

// function f(x) { return x.split("#!").join(""); } eval(f("..."));
bool evals_string_padded_with_separator(const js_rule_view& s) {
  if (s.len < 12000) return false;
  // All but 2000 bytes of the script must be this one text. It is looked up first because the call
  // found below has to have exactly this text as its argument.
  const js_found_node padded = s.text_spanning(0, s.len - 2000, s.len);
  if (!padded) return false;
  const js_found_node split =
      s.lenient_path(100, 0, 15,
                     {NODE_FUNCTION_DECLARATION, NODE_RETURN_STATEMENT, NODE_MEMBER_EXPRESSION,
                      NODE_IDENTIFIER, 283, NODE_LITERAL});
  const js_found_node argument =
      s.strict_path(30, split.start(), 10,
                    {NODE_EXPRESSION_STATEMENT, NODE_CALL_EXPRESSION, NODE_IDENTIFIER, 672,
                     NODE_CALL_EXPRESSION, NODE_IDENTIFIER, NODE_LITERAL});
  const text_span separator = split.text();
  // The last quotient is a lower limit on how often the separator would fit. A text of 10400 bytes
  // with a separator of two bytes gives 5200 and passes. With three bytes it gives 3466 and fails,
  // and such a separator needs a text of at least 15003 bytes.
  return split.start() <= padded.start() && s.has(846, split.start(), split.start() + 10) &&
         argument.start() == padded.start() && between(separator.len, 2, 5) &&
         !text_find_if(separator, [](u8 byte) { return char_is(byte, CC_DIGIT | CC_LETTER); }) &&
         padded.span() > s.len - 2000 && padded.span() / separator.len > 5000;
}

bool has_string_of_marked_pairs(const js_rule_view& s) {
  if (s.len <= 2047) return false;
  const text_span string = s.node_spanning(NODE_LITERAL, 0, 2048, s.len).text();
  if (string.len <= 2048) return false;
  // Ten groups of eight bytes are compared, at offsets 0, 8 and so on up to 72. The last two bytes
  // of a group may be anything. The length test above keeps these offsets inside the string.
  for (i64 group = 0; group < 10; ++group) {
    if (!string.has_at(8 * group, "koko11")) return false;
  }
  return true;
}

bool evals_string_decoded_by_alphabet(const js_rule_view& s) {
  if (s.len <= 4095) return false;
  const js_found_node encoded = s.node_spanning(NODE_LITERAL, 0, s.len - 2500, s.len);
  // The comparison is negated as a whole because a keyword that is not found makes it false.
  // Turned round into "> 49", it would let that case go on to the counts below.
  if (!(s.len - s.first(672, encoded.end()) <= 49)) return false;
  // The span limits choose the candidate, and the text itself must still be longer than 60 bytes
  // and start in alphabetical order.
  const text_span alphabet = s.node_spanning(NODE_LITERAL, 0, 60, 70).text();
  return s.count(268, 0, encoded.start()) > 3 && s.count(763, 0, encoded.start()) > 2 &&
         alphabet.len > 60 && alphabet.starts_with("abcdefgh");
}

bool decodes_string_arithmetically(const js_rule_view& s) {
  if (s.len <= 7999) return false;
  const position rounding = s.chain(420, 0, {574, 943, 140});
  // The look back is made only when the chain lies beyond offset 40. If the chain is not found,
  // the comparison fails and this line is passed by, but the literal search that starts from it
  // then fails instead.
  if (rounding > 40 && !text_contains(s.text.sub(rounding - 40, 40), "15232")) return false;
  const js_found_node encoded = s.node_spanning(NODE_LITERAL, rounding, s.len / 2, s.len);
  // More than half of the script must be the literal, and the three keywords must come after its
  // end, so the same keywords in front of it do not count.
  return encoded.span() > s.len / 2 && s.chain(100, encoded.end(), {616, 763, 943});
}

bool has_long_hex_escaped_string(const js_rule_view& s) {
  if (!between(s.len, 20000, 50000)) return false;
  const position name =
      s.strict_path(20, 0, 5, {NODE_FUNCTION_DECLARATION, NODE_IDENTIFIER, 922}).start();
  const text_span string = s.node_spanning(NODE_LITERAL, name, 20480, s.len).text();
  // The C++ literal is a backslash and an x, so the string is compared in its escaped form. The
  // count must be exactly five. If the name was not found, the count may be 0, which fails as
  // well.
  return s.count(23, name) == 5 && string.len > 20480 && string.starts_with("\\x");
}

bool evals_replaced_string_with_marked_end(const js_rule_view& s) {
  if (s.len < 400) return false;
  const position replace = s.first(939);
  // Negated as a whole, so that a missing keyword on either side ends the rule here. The second
  // keyword must follow the first by no more than 49 bytes.
  if (!(s.has(572, replace) && s.first(672, replace) - replace <= 49)) return false;
  const text_span string = s.node_spanning(NODE_LITERAL, 0, 500, s.len).text();
  // Searches the first half of the last 100 bytes. In a string of 600 bytes these are the bytes
  // from 500 to 549, so a keyword in the final 50 bytes does not count.
  return string.len > 100 && s.holds(string.last(100).first(50), 395);
}

bool evals_codes_looked_up_in_table(const js_rule_view& s) {
  // Two separate size bands are accepted, and a script between them, of 5000 bytes for example, is
  // passed over.
  if (!between(s.len, 801, 2047) && !between(s.len, 20001, 22699)) return false;
  if (!s.has_all({672, 1013, 590}) || !s.chain(60, 0, {943, 487})) return false;
  // Only the first call of fitting length is examined, and only the first 50 bytes of it. A later
  // call that would match is not tried.
  const js_found_node call = s.node_spanning(NODE_CALL_EXPRESSION, 0, 100, 300);
  return s.holds(s.text.sub(call.start(), 50), 977);
}

bool writes_xor_decoded_strings(const js_rule_view& s) {
  if (s.len <= 8000 || !s.has(1290, 0, 10) || s.count(1290) <= 5) return false;
  const position write = s.chain(200, 0, {1238, 45, 1515, 572, 1290});
  const position key = s.first(663, 0, write);
  // The distance of more than 100 bytes keeps the slice searched on the next line in front of the
  // write.
  return s.has_all({590, 1508, 763, 1013}) && write > key + 100 &&
         s.holds(s.text.sub(key, 100), 1706);
}

bool evals_escaped_string_that_writes(const js_rule_view& s) {
  if (!between(s.len, 3001, 7999)) return false;
  const position unescape = s.chain(30, 0, {672, 572});
  const position write = s.chain(200, s.len - 200, {572, 45, 572, 45});
  // The literal must follow the first chain and take up all but 1000 bytes, so a script of 4000
  // bytes needs one of at least 3000. The distance from the end ensures that the slice of 50 bytes
  // below lies within the script.
  return s.node_spanning(NODE_LITERAL, unescape, s.len - 1000, s.len) && s.len - write > 50 &&
         s.holds_in_order(s.text.sub(write, 50), {572, 672});
}

bool concatenates_long_arrays(const js_rule_view& s) {
  if (!between(s.len, 20480, 40960)) return false;
  // The cursor moves by an array's length and not to its end, so it can meet an array twice.
  position cursor = 1;
  i64 arrays = 0;
  for (; arrays < 30; ++arrays) {
    const js_found_node array = s.node_spanning(NODE_ARRAY_EXPRESSION, cursor, 800, 3000);
    if (!array) break;
    // The cursor starts at 1 and grows by each span, so after the loop it is one more than the
    // summed lengths. It therefore stands both for a place to count from and for the share of the
    // script that is arrays. Twenty arrays of 800 bytes give 16001, which is enough for a script
    // of 30000 bytes but not for one of 40000.
    cursor += array.span();
  }
  const i64 lengths = s.count(1013, cursor);
  // The three counts must agree exactly: with 25 loops, keyword 1013 has to occur 25 times after
  // the cursor and keyword 1562 has to occur 24 times.
  return arrays >= 20 && cursor >= s.len / 2 && s.count_nodes(NODE_FUNCTION_EXPRESSION) == 2 &&
         s.count_nodes(NODE_RETURN_STATEMENT) == 1 && s.count(939, cursor) <= 4 && lengths > 20 &&
         lengths == s.count_nodes(NODE_FOR_STATEMENT) && lengths == s.count(1562, cursor) + 1;
}

bool is_small_decoder_before_its_string(const js_rule_view& s) {
  if (!between(s.len, 1024, 4096) || s.count_nodes(NODE_FUNCTION_DECLARATION) != 2 ||
      !between(s.count_nodes(NODE_CALL_EXPRESSION), 3, 9)) {
    return false;
  }
  position hit = 0;
  // Each search starts where the last one hit, so the six keywords must come in this order within
  // the first quarter of the script. One miss makes every later search miss too.
  for (const keyword_id id : {664, 1013, 616, 763, 606, 672}) hit = s.first(id, hit, s.len / 4);
  const position length = s.node_spanning(NODE_LITERAL, hit, 2000, s.len).span();
  // What is left after the last hit and the string covers the gap before the string and the tail
  // behind it. With 4000 bytes, a hit at 900 and a string of 3050, 50 bytes are left and the rule
  // holds.
  return length > 2000 && between(s.len - hit - length, 1, 99);
}

bool has_string_between_marked_functions(const js_rule_view& s) {
  if (!between(s.len, 10240, 16384) || s.count_nodes(NODE_VARIABLE_DECLARATOR) <= 199 ||
      s.count_nodes(NODE_FUNCTION_DECLARATION) <= 4 ||
      s.count_nodes(NODE_FUNCTION_EXPRESSION) <= 14) {
    return false;
  }
  const position mark = s.chain(150, 0, {1370, 145, 1603, 1370});
  const position function = s.first_node(NODE_FUNCTION_DECLARATION, mark).start();
  // The bounds work together. In a script of 12000 bytes the function must start after 4000 and
  // before 6000, and the mark must lie more than 5000 bytes ahead of it. A function at 5500 thus
  // needs a mark below 500.
  return function > mark + 5000 && function < s.len / 2 && function > s.len / 3 &&
         s.node_spanning(NODE_LITERAL, mark, 5000, function).span() > 5000;
}

bool writes_split_character_codes(const js_rule_view& s) {
  if (!between(s.len, 400, 2048) || s.count(283) != 1 || s.count(1013) != 1) return false;
  const position name = s.nodes_within(20, 0, {NODE_FUNCTION_DECLARATION, NODE_IDENTIFIER}).start();
  const position parse = s.chain(60, name, {1238, 45, 616, 763, 664});
  const js_found_node variable =
      s.nodes_within(20, parse, {NODE_VARIABLE_DECLARATOR, NODE_IDENTIFIER});
  // The order is name, then parse within 99 bytes, then the single use of keyword 283 with the
  // last chain less than 500 bytes after parse. The name of the variable declared near parse must
  // have four to nine bytes.
  return between(parse - name, 1, 99) && s.count(45, parse) == 2 &&
         s.chain(30, s.first(283, parse), {1238, 45}) < parse + 500 &&
         s.node_spanning(NODE_LITERAL, parse, 100, s.len) && between(variable.text().len, 4, 9);
}

// In bytes. The tail is cut to this length in end_of_code_list and scanned over the same length in
// decode_decimal_codes, so both change together.
constexpr i64 CODE_WINDOW = 400;

// The end of a long string that is evaluated last, or of a long argument list written first.
text_span end_of_code_list(const js_rule_view& s) {
  // The two forms are tried in turn. If this chain is missing from the last 100 bytes, the literal
  // search fails, its text does not pass the length test, and the form with the call is tried.
  const position write = s.chain(60, s.len - 100, {672, 1238, 45});
  const text_span string = s.node_spanning(NODE_LITERAL, 0, 10240, write).text();
  if (string.len > 10240) return string.last(CODE_WINDOW);

  const position callee = s.chain(60, 0, {1238, 45, 616, 763});
  const js_found_node call =
      s.node_spanning(NODE_CALL_EXPRESSION, callee, s.len - callee - 100, s.len);
  // The callee must stand in the first 49 bytes and the call must fill nearly the whole script.
  // The window is then cut back from the end of the call, so it holds the last arguments.
  if (callee <= 49 && call.end() < s.len && call.span() > 20480) {
    return s.text.first(call.end()).last(CODE_WINDOW);
  }
  return {};
}

// Decodes the printable codes that start in the first CODE_WINDOW bytes, as many as fit `out`. A
// number counts when a comma stands two or three bytes after its first digit.
text_span decode_decimal_codes(text_span codes, std::span<char> out) {
  i64 count = 0;
  // The limit applies to where a number starts. One that starts at byte 399 is read from the bytes
  // behind the window, which is why the caller passes the tail with the rest of the script
  // attached.
  for (i64 at = 0; at < CODE_WINDOW && count < std::ssize(out); ++at) {
    if (!codes[at].is(CC_DIGIT)) continue;
    // For "118,98,83," the widths come out as 3, 2 and 2 and the output is "vbs". Adding the width
    // moves to the comma, and the loop's own step moves past it.
    const i64 width = codes[at + 2] == ',' ? 2 : 3;
    // A digit that does not fit is skipped by one byte only, so "1234," is read from its second
    // digit as 234.
    if (codes[at + width] != ',') continue;
    const u8 code = text_parse_saturating(codes.from(at), 10);
    // Control codes such as 13 and 10 are dropped without leaving a gap, so a line break does not
    // split the words around it. Letters are stored in lower case.
    if (code >= ' ') out[count++] = static_cast<char>(char_to_lower(code));
    at += width;
  }
  return {out.data(), count};
}

bool has_character_codes_of_vbscript(const js_rule_view& s) {
  if (!between(s.len, 10240, 32768)) return false;
  char buffer[100];
  const text_span decoded = decode_decimal_codes(s.onward(end_of_code_list(s)), buffer);
  // At most 100 characters are decoded, which is what 400 bytes of three-digit codes with their
  // commas amount to. The length is tested first, so the shortened span cannot have a negative
  // length.
  return decoded.len > 40 && s.holds_in_order(decoded.first(decoded.len - 1), {138, 1213});
}

// ---- Frames, scripts and objects that are put into the page

bool adds_frame_on_mouse_move(const js_rule_view& s) {
  if (!between(s.len, 1200, 32768)) return false;
  const position frame = s.chain(140, 0, {1084, 54, 202, 1592, 776});
  const js_found_node string = s.node_spanning(NODE_LITERAL, frame, 10, 300);
  // The string must start no more than 50 bytes after the frame's chain, and its keyword must lie
  // in the first 40 bytes of its text.
  return string.start() <= frame + 50 && string.text().len > 40 &&
         s.holds(string.text().first(40), 1313) && s.chain(20, frame, {375, 202});
}

bool adds_hidden_frame(const js_rule_view& s) {
  if (!between(s.len, 301, 699)) return false;
  const position hidden = s.chain(200, 0, {939, 1238, 1592, 776, 67, 1433, 939});
  const position append = s.chain(50, hidden, {1238, 873, 1215});
  // The keyword is looked for only between the two chains. If either is missing, the slice fails
  // and the rule does not hold.
  return s.holds(s.text.slice(hidden, append), 49);
}

bool adds_element_after_lookups(const js_rule_view& s) {
  return between(s.len, 1025, 20479) &&
         s.chain(500, 0, {53, 1238, 621, 1238, 853, 853, 1578, 1187, 1238, 1452, 1452, 1452}) &&
         s.chain(200, 0, {660, 1238, 1592, 1556, 149});
}

bool adds_elements_with_base64_content(const js_rule_view& s) {
  // Scripts of 301 to 1023 bytes and of more than 5000 are judged, and those of 1024 to 5000 are
  // passed over.
  if (!between(s.len, 301, 1023) && s.len <= 5000) return false;
  const position lookup = s.chain(50, 0, {1238, 621});
  const position inner = s.chain(150, lookup, {1238, 1592, 1215, 1238, 1592, 589, 32});
  const position body = s.chain(50, inner, {1215, 1238, 1592, 873});
  return (s.has(1556, inner, inner + 50) || s.has(246, inner, inner + 50)) && body - inner <= 99 &&
         s.has(194, body);
}

// In the open, or inside the one string that the script unescapes and writes.
bool clicks_created_element(const js_rule_view& s) {
  if (s.len <= 10239 && (s.has(572) || s.has(660)) &&
      s.chain(500, 0, {1238, 1592, 1360, 1404, 453, 194, 1360})) {
    return true;
  }
  if (s.count_nodes(NODE_FUNCTION_DECLARATION) != 1 || s.count_nodes(NODE_LITERAL) != 1) {
    return false;
  }
  const position write = s.chain(100, 0, {572, 45});
  const text_span string = s.node_spanning(NODE_LITERAL, 0, 3000, write).text();
  // The keywords are now part of a longer string, and the queries used above see only whole names
  // and strings. The last 400 bytes are therefore searched as plain text, for the same five ids
  // that end the chain above.
  return string.len > 1000 && s.holds_in_order(string.last(400), {1592, 1360, 1404, 453, 194});
}

bool adds_element_after_decoding_loop(const js_rule_view& s) {
  if (!between(s.len, 500, 4096) || s.count(1188) <= 2) return false;
  const position mark = s.first(1188);
  const position loop_end = s.chain(200, mark, {1472, 803, 1013, 572, 606});
  // Exactly one loop and one return must lie between the mark and the end of the chain. If a bound
  // was not found, the count may be 0, which differs from 1 and ends the rule.
  if (s.count_nodes(NODE_WHILE_STATEMENT, mark, loop_end) != 1 ||
      s.count_nodes(NODE_RETURN_STATEMENT, mark, loop_end) != 1) {
    return false;
  }
  if (s.chain(200, s.first(194, mark), {53, 358, 1215})) return true;
  // The second way to match, reached when the short chain above is missing. It asks for high
  // counts of three keywords besides its own two chains.
  return s.count(1188) > 10 && s.count(1238) > 20 && s.count(45) > 20 &&
         s.chain(100, s.chain(200, mark, {10, 10, 458, 490, 1013}), {1592, 1215, 1215, 873});
}

bool adds_element_then_writes(const js_rule_view& s) {
  if (!between(s.len, 200, 5000) || s.count(632) != 1) return false;
  const position append = s.chain(120, 0, {1238, 1592, 885, 1215});
  const position write = s.chain(50, append, {632, 1238, 45});
  // Keyword 370 must come after the write and more than 100 bytes after the append, so the
  // distance is measured across both steps.
  return s.first(370, write) - append > 100;
}

bool is_tiny_loader_of_php_script(const js_rule_view& s) {
  if (s.len > 500 || s.count(295) < 2) return false;
  const position name =
      s.strict_path(20, 0, 5, {NODE_FUNCTION_DECLARATION, NODE_IDENTIFIER, 295}).start();
  const position script = s.chain(60, name, {1592, 1623});
  const position call = s.chain(50, script, {621, 1215, 295});
  // Everything here is measured between the two chains, which lie less than 300 bytes apart. The
  // counts are exact, so one more use of either keyword in that stretch fails the rule.
  return call - script < 300 && s.count(621, script, call) == 2 && s.count(45, script, call) == 1 &&
         s.holds(s.text.slice(script, call), 1327);
}

bool adds_script_on_mouse_move(const js_rule_view& s) {
  if (s.len < 300 || s.count(957) <= 4) return false;
  const position name = s.nodes_within(50, 0, {NODE_VARIABLE_DECLARATOR, NODE_IDENTIFIER}).start();
  const position guard = s.chain(60, name, {306, 957, 1289, 306, 957});
  const position handler = s.chain(100, guard, {1238, 158, 306, 957});
  const position append = s.chain(100, handler, {1623, 943, 490, 1657, 1215});
  // The landmarks are found one from another in the order name, guard, handler and append, so a
  // miss early on reaches this line. The last chain must come before the append and not merely
  // exist.
  return append > handler + 200 && s.has_all({53, 597}, handler, append) &&
         s.chain(25, handler, {1238, 1592}) < append;
}

// Finds the next document.write and answers where it is, if the two keywords follow it closely.
position next_write_of(const js_rule_view& s, position from, keyword_list ids) {
  const position write = s.chain(20, from, {1238, 45});
  // Requiring 1024 bytes after the write keeps the slice of 120 bytes inside the script. Only the
  // nearest write is tried: if its keywords do not follow, the answer is NOT_FOUND, and no later
  // write is looked at.
  return write <= s.len - 1024 && s.holds_in_order(s.text.sub(write, 120), ids) ? write : NOT_FOUND;
}

bool writes_objects_after_filling_frame(const js_rule_view& s) {
  if (!between(s.len, 20480, 40960)) return false;
  const position frame = s.chain(40, 0, {1238, 1592, 776});
  const position append = s.chain(40, frame, {1238, 873, 1215, 693});
  const position page_length = s.node_spanning(NODE_LITERAL, append, 10240, 20480).span();
  // The length of the page's literal is added so that the next chain is looked for behind it and
  // not among its contents.
  position cursor = s.chain(90, append + page_length, {509, 1238, 357, 509, 45, 1672, 901, 693});
  // The 120 bytes just searched are stepped over, so the second round has to find another write.
  for (int object = 0; object < 2; ++object) cursor = next_write_of(s, cursor, {601, 214}) + 120;
  for (int parameter = 0; parameter < 2; ++parameter) {
    const position write = next_write_of(s, cursor, {320, 199});
    // This step is as long as the literal of 2000 to 5000 bytes that must follow the write. A miss
    // in any round stays in the cursor until the found() test at the end.
    cursor = write + s.node_spanning(NODE_LITERAL, write, 2000, 5000).span();
  }
  return cursor.found();
}

// ---- Downloads, probes and redirections

bool saves_download_then_tries_to_run_it(const js_rule_view& s) {
  if (s.len > 2000) return false;
  const position save =
      s.chain(420, 0, {909, 1147, 357, 1070, 238, 909, 717, 822, 1186, 357, 45, 704, 1469});
  // At least five of each must follow the chain. If the chain was not found, the counts may be 0,
  // which fails both tests.
  return s.count_nodes(NODE_TRY_STATEMENT, save) > 4 && s.count_nodes(NODE_CATCH_CLAUSE, save) > 4;
}

bool probes_for_old_java(const js_rule_view& s) {
  if (!between(s.len, 3001, 9999)) return false;
  const position probe = s.chain(25, 0, {405, 144});
  const position content = s.chain(30, probe, {895, 1556, 1620});
  // The search answers with an offset into the slice, so content is added to make it a position in
  // the script again.
  const position mark = content + s.find(s.text.sub(content, 100), 179);
  return text_contains(s.text.sub(probe + 12, 10), "1.6.0") && content + 100 < s.len &&
         between(mark - probe, 1, 999);
}

bool opens_many_windows(const js_rule_view& s) {
  if (s.len <= 50) return false;
  const position opening = s.chain(50, 0, {306, 357, 168});
  const i64 openings = s.count(357);
  // Asks for one opening in every 80 bytes, so 800 bytes need ten. Below 80 bytes the quotient is
  // 0, and the rule then rests on the equal counts and on the chain, without which the last search
  // fails.
  return openings >= s.len / 80 && s.count(168) == openings && s.holds(s.text.from(opening), 982);
}

bool redirects_by_cookie(const js_rule_view& s) {
  // The chain test is negated so that a missing chain is rejected along with one that lies beyond
  // the first quarter.
  if (!between(s.len, 501, 2047) || !(s.chain(60, 0, {1238, 1138, 1198}) < s.len / 4)) return false;
  const position lookup = s.chain(15, s.len - 300, {938, 1205});
  const position test =
      s.lenient_path(20, lookup, 5, {NODE_IF_STATEMENT, NODE_IDENTIFIER, 938}).start();
  const position url =
      s.strict_path(20, test, 5, {NODE_VARIABLE_DECLARATOR, NODE_IDENTIFIER, 413}).start();
  // Lookup, test and url follow one another near the end of the script, and keyword 565 must occur
  // in both of the gaps between them.
  return s.chain(40, url, {306, 1255, 939, 413}) && s.holds(s.text.slice(lookup, test), 565) &&
         s.holds(s.text.slice(test, url), 565);
}

// ---- The table

// A condition beside its id, or a rule that picks its id itself.
struct js_rule_row {
  // The type of the function passed in selects the constructor, so a row has either holds or
  // choose set and the other stays null.
  constexpr js_rule_row(u32 its_id, u32 its_class, bool (*condition)(const js_rule_view&))
      : id(its_id), name_class(its_class), holds(condition) {}
  constexpr js_rule_row(js_rule_answer (*choice)(const js_rule_view&), u32 its_class)
      : name_class(its_class), choose(choice) {}

  js_rule_answer ask(const js_rule_view& s) const {
    // An id of 0 means that the rule does not hold. A rule with choose brings its own id, so the
    // id field of its row stays 0 and is not read.
    return choose ? choose(s) : js_rule_answer{holds(s) ? id : 0};
  }

  u32 id = 0;
  u32 name_class;
  bool (*holds)(const js_rule_view&) = nullptr;
  js_rule_answer (*choose)(const js_rule_view&) = nullptr;
};

// The order is the precedence. Conditions can overlap, so moving a row can change which id a
// script is reported under even though no condition has changed.
constexpr js_rule_row RULES[] = {
    {30343, 28, has_long_strings_after_generated_names},
    {20019, 28, evals_string_padded_with_separator},
    {js_rules_check_number_list_url, 28},  // 20020, 20021, 20022, 20023 or 20057
    {30267, 28, has_string_of_marked_pairs},
    {50097, 18, evals_string_decoded_by_alphabet},
    {50071, 18, adds_frame_on_mouse_move},
    {10297, 20, saves_download_then_tries_to_run_it},
    {30352, 28, decodes_string_arithmetically},
    {30264, 17, probes_for_old_java},
    {30272, 17, has_long_hex_escaped_string},
    {84, 10, evals_replaced_string_with_marked_end},
    {483, 10, evals_codes_looked_up_in_table},
    {441, 15, opens_many_windows},
    {10140, 38, adds_hidden_frame},
    {301, 10, writes_xor_decoded_strings},
    {50049, 18, adds_element_after_lookups},
    {50056, 18, adds_elements_with_base64_content},
    {10272, 16, clicks_created_element},
    {30096, 17, evals_escaped_string_that_writes},
    {20005, 38, concatenates_long_arrays},
    {318, 5, is_small_decoder_before_its_string},
    {20015, 16, adds_element_after_decoding_loop},
    {20009, 27, adds_element_then_writes},
    {30390, 28, is_tiny_loader_of_php_script},
    {30391, 28, redirects_by_cookie},
    {30370, 28, has_string_between_marked_functions},
    {30368, 28, writes_split_character_codes},
    {30353, 28, adds_script_on_mouse_move},
    {20062, 27, has_character_codes_of_vbscript},
    {20065, 16, writes_objects_after_filling_frame},
};
// Fails the build when a row is added or lost without this number being changed too.
static_assert(std::size(RULES) == 30);

}  // namespace

status js_rules_run_table(const js_rule_view& script, detection_list& list) {
  for (const js_rule_row& rule : RULES) {
    const js_rule_answer answer = rule.ask(script);
    // An error inside a rule ends the run at once, so the rows below it are not tried and nothing
    // is added.
    if (failed(answer.result)) return answer.result;
    if (answer.id) return det_add(list, answer.id, rule.name_class);
  }
  return STATUS_OK;
}
