/*
 * Answers a rule's question by mapping its feature id to a function and handing that function the
 * host's text. rulefn_call checks the id and the pointer, function_of picks the function, and ids
 * that share one are told apart inside it. The functions read what the scan state already holds,
 * such as the histogram and the keyword index, so those must be filled first.
 */
#include "scan/rule_functions.h"

#include "html/page_view.h"
#include "keywords/tables.h"
#include "scan/features.h"
#include "scan/rule_query.h"
#include "text/search.h"

namespace {

constexpr i64 MAX_TITLE_LENGTH = 127;
constexpr int MAX_IMG_TAGS = 10;
constexpr keyword_id WORD_IMG = 292;  // in keyword set 2

// Every function answers "not found" for a bad argument.
using rule_function = position (*)(const scan_state& state, u32 id, text_span argument);

position rulefn_link_segment(const scan_state& state, u32, text_span argument) {
  // The argument is the host's own string, so it still ends in NUL.
  return pattern_match(state.features.link_segments, argument.data);
}

position rulefn_keyword_stat(const scan_state& state, u32 id, text_span argument) {
  const keyword_id keyword = kwdict_lookup(state.dictionary, argument);
  if (keyword == 0) return NOT_FOUND;
  const keyword_channel& channel =
      kwidx_channel(state.index, state.content_type == CT_VBSCRIPT ? KWCHAN_VBS : KWCHAN_SCRIPT);
  switch (id) {
    case FEAT_FN_KEYWORD_COUNT: return kwidx_count_in(channel, keyword, 0, TO_END);
    case FEAT_FN_KEYWORD_FIRST: return kwidx_next(channel, keyword, 0);
    // FEAT_FN_KEYWORD_LAST lands here; a new id routed to this function without its own case would
    // get the last position too.
    default: return kwidx_last_before(channel, keyword, state.object_size);
  }
}

// The histogram predates preprocessing, so bytes of stripped comments count too. An empty argument
// asks for byte 0, which a NUL-ended string cannot hold.
position rulefn_byte_count(const scan_state& state, u32, text_span argument) {
  return state.histogram[argument.empty() ? 0 : argument[0].value()];
}

// It reads the script channel even for VBScript, where that is empty.
position rulefn_keyword_range(const scan_state& state, u32 id, text_span argument) {
  const std::optional<rule_query> query =
      rulefn_parse_query(argument, state.scan_text.len, state.dictionary);
  if (!query) return NOT_FOUND;
  const keyword_channel& channel = kwidx_channel(state.index, KWCHAN_SCRIPT);
  const keyword_list keywords = query->keywords();
  // With 1000 bytes of text, a start of -200 has become 800 here. The chain ignores the query's
  // end; the count uses the first keyword alone, and a list without names gives 0.
  if (id == FEAT_FN_KEYWORD_CHAIN) return kwidx_chain(channel, query->gap, query->start, keywords);
  return keywords.empty() ? 0 : kwidx_count_in(channel, keywords[0], query->start, query->end);
}

position rulefn_title_contains(const scan_state& state, u32, text_span argument) {
  const text_span title = feat_get_string(state.features, FEAT_TITLE);
  // A title of 128 bytes gives 0 even when it contains the argument.
  return title.len <= MAX_TITLE_LENGTH && text_contains(title, argument) ? 1 : 0;
}

position rulefn_img_spans(const scan_state& state, u32, text_span argument) {
  if (argument != kwtab_decipher(KEYWORD_SET_2, WORD_IMG).span()) return 0;
  i64 total = 0;
  const page_view page(state.document, state.database);
  for (const page_node image : page.nodes(TAG_IMG, MAX_IMG_TAGS)) total += *image.length();
  return total;
}

rule_function function_of(u32 id) {
  switch (id) {
    case FEAT_FN_LINK_SEGMENT: return rulefn_link_segment;
    case FEAT_FN_KEYWORD_COUNT:
    case FEAT_FN_KEYWORD_FIRST:
    case FEAT_FN_KEYWORD_LAST: return rulefn_keyword_stat;
    case FEAT_FN_BYTE_COUNT: return rulefn_byte_count;
    case FEAT_FN_KEYWORD_COUNT_IN:
    case FEAT_FN_KEYWORD_CHAIN: return rulefn_keyword_range;
    case FEAT_FN_TITLE_CONTAINS: return rulefn_title_contains;
    case FEAT_FN_IMG_SPANS: return rulefn_img_spans;
    default: return nullptr;
  }
}

}  // namespace

std::optional<i32> rulefn_call(const scan_state& state, u32 id, const char* argument) {
  const rule_function function = function_of(id);
  if (!function) return std::nullopt;
  // The id is checked first, so an unknown one gives nothing even with a null argument.
  if (!argument) return RULEFN_NONE;
  const std::string_view text = argument;
  return function(state, id, text_span(text)).value_or(RULEFN_NONE);
}
