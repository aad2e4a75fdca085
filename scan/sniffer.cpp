#include "scan/sniffer.h"

#include <optional>

#include "scan/keyword_probe.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

// A content type that ends the sniff, CT_NONE among them; or nothing, and the next rule is asked.
using verdict = std::optional<u32>;
constexpr verdict UNDECIDED = std::nullopt;

// ---- The first bytes

// The text from its first byte that is no blank, unless the blanks are too many.
text_span without_indent(text_span text) {
  const i64 indent = text_leading_run(text.first(16), CC_BLANK).len;
  return indent < 16 ? text.from(indent) : text;
}

// Firmware in the S-record format.
bool is_hex_record(text_span text) { return text.starts_with("s0") && text.has_at(4, "0000"); }

bool opens_cdata_at(text_span text, i64 at) { return begins_set2(text.sub(at, 20), 355); }

// The header of a user script, or a CDATA section that a comment hides from the interpreter.
bool opens_with_script_comment(text_span text) {
  if (text[0] == text[1]) {
    return begins_set2(text.first(20), 113) || opens_cdata_at(text, 3) || opens_cdata_at(text, 4);
  }
  return text.starts_with("/*") && opens_cdata_at(text, text[2] == '<' ? 3 : 4);
}

bool opens_function_expression(text_span text) {
  if (text[0] != '(') return false;
  const i64 word = text[1].is(CC_LETTER) ? 1 : text[2].is(CC_LETTER) ? 2 : 3;
  return begins_set2(text.sub(word, 20), 200);
}

verdict sniff_first_statement(text_span text) {
  if (opens_with_script_comment(text) || opens_function_expression(text)) return CT_JAVASCRIPT;
  // Both languages begin with "function", but only one goes on with a brace.
  if (begins_set1(text.first(10), 1651)) {
    return text_find_byte(text.first(400), '{', 8) ? CT_JAVASCRIPT : CT_VBSCRIPT;
  }
  if (begins_set1(text, 1284)) return CT_VBSCRIPT;
  return UNDECIDED;
}

verdict sniff_first_tag(text_span text) {
  for (const keyword_id tag : {1399, 444, 920, 1054, 388, 585, 555, 1446, 12, 1125, 1283, 536}) {
    if (begins_set1(text, tag)) return CT_HTML;
  }
  if (begins_set2(text, 244) || begins_set2(text, 5)) return CT_VBSCRIPT;
  if (begins_set2(text.from(1), 355)) return CT_JAVASCRIPT;
  return UNDECIDED;
}

verdict sniff_interpreter_line(text_span text) {
  if (begins_set2(text, 96)) return CT_JAVASCRIPT;
  if (begins_set1(text, 1244) || begins_set1(text, 337)) return CT_VBSCRIPT;
  return UNDECIDED;
}

verdict sniff_first_bytes(text_span whole) {
  if (whole.len <= 12) return CT_NONE;
  if (whole.len <= 15) return UNDECIDED;
  if (is_hex_record(whole)) return CT_NOT_SCRIPT;

  const text_span text = without_indent(whole);
  if (text.len > 64) {
    if (const verdict type = sniff_first_statement(text)) return type;
  }
  if (text[0] == '<') return sniff_first_tag(text);
  if (text[0] == '#') return sniff_interpreter_line(text);
  if ((text[0] == 'e' && begins_set2(text, 320)) || text.starts_with("'''")) return CT_VBSCRIPT;
  return UNDECIDED;
}

// ---- The keywords

// A text and where its keywords lie.
struct sample : sniffed_keywords {
  text_span text;
  bool holds_encoded_block;
};

bool has_three_kinds_of_c_keyword(const sample& s) {
  i64 kinds = 0;
  for (const keyword_id id : {1260, 1486, 580, 356, 1078, 618, 678, 642, 1617, 619, 1458}) {
    kinds += s.has(id);
  }
  return kinds >= 3;
}

// C source, filter lists and JSON, all of which are full of words that scripts use too.
verdict sniff_other_languages(const sample& s) {
  const bool json_object = s.next(775) == 0;
  const bool json_array = s.next(1317) == 0;
  const bool opens_with_include = s.next(273) == 0 && s.next(350) == 0;
  if (opens_with_include && !json_object && !json_array && !has_three_kinds_of_c_keyword(s)) {
    return CT_NOT_SCRIPT;
  }
  if (s.has(1361, 0, 512)) return CT_NOT_SCRIPT;
  if ((json_object && !s.has(672)) || json_array || s.has_any({273, 350})) return CT_NONE;
  return UNDECIDED;
}

// PowerShell is started at once, or soon and through the system folder.
bool opens_with_powershell(const sample& s) {
  const position shell = s.next(1621);
  return shell <= 15 || (shell <= 199 && s.has(55, shell - 10, shell));
}

// One of the first two mentions of "chrome" is a member access, and no path or program name.
bool uses_extension_api(const sample& s) {
  position from = 0;
  for (int mention = 0; mention < 2; ++mention) {
    const position at = s.next(1272, from);
    const bool member = at >= 1 && at < s.text.len - 7 && s.text[at + 6].is_any_of(".[");
    const text_byte before = s.text[at - 1];
    const bool continues_name = before.is(CC_LETTER | CC_DIGIT) || before.is_any_of("-./\\");
    if (member && !continues_name && !s.has(171, at, at + 12)) return true;
    from = at + (member ? 7 : 6);
  }
  return false;
}

bool opens_with_basic_comments(const sample& s) { return s.text[0] == '\'' && s.has(1686, 0, 100); }

// ---- Script or page: whichever shows itself first

struct script_word {
  keyword_id id;
  word_edges edges;
};

constexpr script_word SCRIPT_WORDS[] = {
    {1151, WORD_START}, {276, WORD_START},  {793, WORD_START},  {1523, WHOLE_WORD},
    {1550, WORD_END},   {586, WORD_END},    {11, WORD_END},     {1184, WORD_END},
    {672, WHOLE_WORD},  {572, WHOLE_WORD},  {288, WHOLE_WORD},  {1651, WHOLE_WORD},
    {1088, WHOLE_WORD}, {590, WHOLE_WORD},  {425, WHOLE_WORD},  {1513, WHOLE_WORD},
    {4, WHOLE_WORD},    {268, WHOLE_WORD},  {1284, WHOLE_WORD}, {1004, WHOLE_WORD},
    {764, WHOLE_WORD},  {1135, WHOLE_WORD},
};

bool closes_markup_comment(text_span rest) {
  const text_span near = rest.first(10);
  return near.has_at(text_leading_run(near, CC_BLANK).len, "-->");
}

bool reads_as_code(text_span text, script_word word, position at) {
  const text_span rest = text.from(at + kwtab_length(KEYWORD_SET_1, word.id));
  if ((word.edges & WORD_START) && text[at - 1].is(CC_LOWER)) return false;
  if ((word.edges & WORD_END) && rest[0].is(CC_LOWER)) return false;
  return word.id != 1651 || !closes_markup_comment(rest);
}

// Each word has one chance, at its first occurrence.
position first_script_word(const sample& s) {
  position first;
  for (const script_word word : SCRIPT_WORDS) {
    const position at = s.next(word.id);
    if (at && (!first || at < first) && reads_as_code(s.text, word, at)) first = at;
  }
  return first;
}

// `tag` begins with '<'.
bool opens_markup(text_span tag) {
  if (tag[1].is(CC_LETTER)) {
    return begins_set2(tag.first(3), 231) || begins_set2(tag.first(3), 131) ||
           begins_set2(tag.first(7), 247) || begins_set2(tag.first(5), 16);
  }
  return (tag[1] == '!' && begins_set2(tag.sub(1, 7), 355)) ||
         (tag[1] == '%' && tag[2].is(CC_LOWER)) ||
         (tag[1] == '?' && begins_set2(tag.sub(2, 3), 12));
}

// Where script begins, unless markup came before it. The text's first byte is not looked at.
position script_start(const sample& s) {
  const position word = first_script_word(s);
  const text_span before = s.text.first(word + 1);
  for (position at = text_find_byte(before, '<', 1); at; at = text_find_byte(before, '<', at + 1)) {
    if (opens_markup(s.text.from(at))) return NOT_FOUND;
  }
  return word;
}

// Whether `at` lies past the first byte, and before the script if there is one.
bool precedes(position at, position script) { return at > 0 && (!script || at < script); }

// An iframe, or a script tag that is not the argument of a write call, ahead of any script.
position first_active_tag(const sample& s, position script) {
  const position iframe = s.next(1054);
  if (precedes(iframe, script)) return iframe;
  const position tag = s.next(920);
  const bool written = tag > 10 && s.has(1550, tag - 10, tag);
  return precedes(tag, script) && !written ? tag : NOT_FOUND;
}

// The kinds of tag that first occur ahead of any script, and not as the start of a literal.
i64 count_page_tags(const sample& s, position script) {
  i64 kinds = 0;
  for (const keyword_id id : {444, 1283, 555, 920, 1054, 388, 12, 585, 1086, 1125}) {
    const position at = s.next(id);
    kinds += precedes(at, script) && !s.text[at - 1].is_any_of("\"'/");
  }
  return kinds;
}

verdict sniff_page(const sample& s, position script) {
  if (first_active_tag(s, script)) return CT_HTML;
  if (s.has(1114, 0, 4096)) return CT_JAVASCRIPT;
  const i64 tags = count_page_tags(s, script);
  if (tags > 1) return CT_HTML;
  if (tags == 1 && !script && !s.has(1651, 0, 100)) {
    const bool calls_parent_frame = s.text[0] == 'p' && begins_set2(s.text.first(10), 155);
    return calls_parent_frame ? CT_JAVASCRIPT : CT_HTML;
  }
  return UNDECIDED;
}

// A tie goes to JavaScript.
u32 language_by_vote(const sample& s) {
  const i64 javascript = s.count_all({763, 1285, 268, 276, 4, 590, 61, 1495, 1141, 1184});
  const i64 vbscript =
      s.count_all({1051, 288, 1265, 1622, 944, 277, 564, 1284, 1004, 186, 764, 1151, 1135});
  return javascript < vbscript ? CT_VBSCRIPT : CT_JAVASCRIPT;
}

// ---- Weaker hints, for a text without script words

// The first two lines that are not empty both begin with an apostrophe.
bool opens_with_two_comment_lines(text_span whole) {
  const text_span text = whole.first(10240);
  const auto is_break = [](u8 byte) { return char_is(byte, CC_LINEBREAK); };
  const position first_line = text_skip_class(text.first(4), CC_LINEBREAK);
  if (text[first_line] != '\'') return false;
  const position line_end = text_find_if(text, is_break, first_line);
  return text[text_skip_class(text, CC_LINEBREAK, line_end)] == '\'';
}

bool hints_at_vbscript(const sample& s) {
  if (s.text.len > 100 && s.has(692)) return true;
  return s.text.len > 1024 && s.distinct() < 2 && opens_with_two_comment_lines(s.text);
}

bool hints_at_batch_file(const sample& s) {
  const position code_page = s.next(89);
  if (code_page == 0 || (code_page > 1 && !s.text[code_page - 1].is(CC_LETTER))) return true;
  return s.has(1051) || (s.text.len <= 1023 && s.has(749));
}

bool hints_at_page_script(const sample& s) {
  return s.text.len <= 0x3FFF && s.has(1238) && s.has(1651) && s.next(276) <= 29;
}

bool hints_at_page_fragment(const sample& s) {
  return s.count(1125) > 100 || begins_set2(s.text.first(7), 277);
}

// As many files are deleted as are made executable.
bool runs_and_removes_files(const sample& s) { return s.has(141) && s.count(141) == s.count(1552); }

// An internet shortcut, or a command line that echoes something.
bool is_short_launcher(const sample& s) {
  if (!between(s.text.len, 101, 511)) return false;
  const position shortcut = s.next(70);
  const position command = s.next(1498);
  return (shortcut > 1 && s.text[shortcut - 1] == '[') ||
         (command < 30 && s.has(1698, command, 40));
}

bool is_miner_configuration(const sample& s) {
  return s.text.len < 1024 && s.has(857) && s.has(968);
}

bool kills_and_deletes_programs(const sample& s) {
  return s.text.len > 4096 && s.has(1259, 0, 1024) && s.has(171, 0, 1024) && s.has(1116, 0, 1024) &&
         s.has(1698);
}

bool opens_with_base64_program(const sample& s) {
  return s.text.len > 0x4000 && s.has(978, 0, 100);
}

// A shell or Python text with an exec near one of its ends.
bool executes_own_payload(const sample& s) {
  const i64 len = s.text.len;
  const position exec = s.next(739);
  if (len <= 32 || !(exec < 100 || len - exec <= 49)) return false;
  const text_span opening = s.text.first(32);
  if (begins_set1(opening.first(8), 1698) || begins_set2(opening, 333) ||
      begins_set2(opening, 235)) {
    return true;
  }
  return exec + 100 < len && exec < len / 4 && begins_set2(s.text.sub(exec, 50), 287);
}

bool hints_at_shell_script(const sample& s) {
  return (s.text.len > 16 && begins_set2(s.text.first(16), 90)) || executes_own_payload(s);
}

bool hints_at_powershell(const sample& s) {
  if (s.text.len > 0x4000 && s.has(879, 0, 1024) && s.has(1090, 0, 1024)) return true;
  return s.text.len > 1024 && s.has(1621, 0, 1024);
}

u32 sniff_hints(const sample& s) {
  if (hints_at_vbscript(s) || hints_at_batch_file(s)) return CT_VBSCRIPT;
  if (hints_at_page_script(s)) return CT_JAVASCRIPT;
  if (hints_at_page_fragment(s)) return CT_HTML;
  if (runs_and_removes_files(s)) return CT_VBSCRIPT;
  if (s.has(848)) return CT_JAVASCRIPT;
  if (is_short_launcher(s) || is_miner_configuration(s)) return CT_VBSCRIPT;
  if (s.text.len > 500 && s.has(970)) return CT_JAVASCRIPT;
  if (kills_and_deletes_programs(s) || opens_with_base64_program(s) || hints_at_shell_script(s) ||
      hints_at_powershell(s)) {
    return CT_VBSCRIPT;
  }
  return CT_NONE;
}

u32 sniff_keywords(const sample& s) {
  if (const verdict type = sniff_other_languages(s)) return *type;
  if (opens_with_powershell(s)) return CT_VBSCRIPT;
  if (uses_extension_api(s)) return CT_TYPE7_SCRIPT;

  if (s.holds_encoded_block) return CT_ENCODED_SCRIPT;
  if (opens_with_basic_comments(s)) return CT_VBSCRIPT;

  const position script = script_start(s);
  if (const verdict type = sniff_page(s, script)) return *type;
  if (s.has_any({1285, 763, 1094})) return CT_JAVASCRIPT;
  if (script || s.has(572)) return language_by_vote(s);
  return sniff_hints(s);
}

}  // namespace

status classify_sniff_language(u32& type, text_span text, keyword_index& index,
                               bool holds_encoded_block) {
  if (const verdict early = sniff_first_bytes(text)) {
    type = *early;
    return STATUS_OK;
  }
  if (const status result = kwidx_build_channel(index, KWCHAN_CLASSIFY, text); failed(result)) {
    return result;
  }
  type = sniff_keywords({sniffed_keywords(index), text, holds_encoded_block});
  return STATUS_OK;
}
