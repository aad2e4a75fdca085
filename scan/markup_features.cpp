/*
 * Checks that the loaded text opens with an XML declaration and then offers it to two extractors
 * in turn. store_task takes the command from the parsed page but cuts the arguments out of the raw
 * text behind it. store_shortcut uses only the node count of the page and scans the start of the
 * text itself, handing a deep link on to be searched for tool names. Text whose size or structure
 * does not fit an extractor gets no features from it.
 */
#include "scan/markup_features.h"

#include "keywords/tables.h"
#include "text/carets.h"
#include "text/search.h"

namespace {

constexpr keyword_id XML_DECLARATION = 536;  // set 1
constexpr keyword_id ARGUMENTS_TAG = 748;    // set 1
constexpr keyword_id SETTINGS_TAG = 203;     // set 2, like all below
constexpr keyword_id DEEP_LINK_TAG = 186;
constexpr keyword_id HOST_ID_TAG = 334;

// How much of a shortcut is searched for its elements.
constexpr i64 SHORTCUT_WINDOW = 2048;

struct command_tool {
  char initial;
  keyword_id name;
  flag_feature feature;
};

constexpr command_tool COMMAND_TOOLS[] = {
    {'b', 293, FEAT_DEEP_LINK_BITSADMIN}, {'c', 169, FEAT_DEEP_LINK_CMD},
    {'c', 323, FEAT_DEEP_LINK_CERTUTIL},  {'m', 49, FEAT_DEEP_LINK_MSHTA},
    {'p', 80, FEAT_DEEP_LINK_POWERSHELL}, {'w', 6, FEAT_DEEP_LINK_WSCRIPT},
};

// What lies between the first '>' and the end tag with that set-2 name; empty without either.
text_span text_find_element_content(text_span text, keyword_id name) {
  const position start = text_find_byte(text, '>') + 1;
  // End tags with other names are passed over, so "x>ab</i>cd</x>" searched for "x" gives
  // "ab</i>cd".
  for (position end = text_find(text, "</", start); end; end = text_find(text, "</", end + 1)) {
    if (kwtab_starts_with(text.from(end + 2), KEYWORD_SET_2, name)) return text.slice(start, end);
  }
  return {};
}

void store_task(const keyword_database& database, feature_store& store, text_span text,
                const page_view& page) {
  if (!between(text.len, 1025, 4095) || page.node_count() >= 10 || page.count(TAG_COMMAND) != 2) {
    return;
  }
  const text_span command = page.text_of(TAG_COMMAND);
  const position command_end = page.first(TAG_COMMAND).end();
  if (command.empty() || command_end <= text.len / 2) return;

  text_span element = text.from(command_end);
  // The '>' must follow the nine-byte name at once, so a tag with attributes is refused, and the
  // content starts at byte 10.
  if (!kwidx_seek_in_text(database, element, ARGUMENTS_TAG) || element[9] != '>') return;
  const text_span content = element.from(10);
  const position end = text_find(content, "</");
  // With ten bytes already cut off, this bound leaves at least 21 bytes from the "</" on, which
  // covers the nine compared at end + 2. The first "</" must already be the right one, so
  // arguments that contain another end tag are refused.
  if (!between(end, 1, element.len - 31) ||
      !kwtab_starts_with(content.sub(end + 2, 9), KEYWORD_SET_1, ARGUMENTS_TAG)) {
    return;
  }
  feat_set_int(store, FEAT_XML_COMMAND_LENGTH, command.len);
  feat_set_int(store, FEAT_XML_ARGUMENTS_LENGTH, *end);
  feat_set_string(store, FEAT_XML_COMMAND, command);
  feat_set_string(store, FEAT_XML_ARGUMENTS, content.first(end));
}

void store_tool_named_by(feature_store& store, text_span word) {
  for (const command_tool& tool : COMMAND_TOOLS) {
    if (word[0] == tool.initial && kwtab_starts_with(word, KEYWORD_SET_2, tool.name)) {
      feat_set_flag(store, tool.feature);
      return;
    }
  }
}

void store_deep_link(feature_store& store, text_span content) {
  // The content is cut from a window of this size, so the copy without its carets fits.
  char buffer[SHORTCUT_WINDOW];
  const text_span link = text_copy_without_carets(content, buffer);
  if (link.len <= 4) return;
  feat_set_int(store, FEAT_DEEP_LINK_LENGTH, link.len);
  feat_set_string(store, FEAT_DEEP_LINK, link);
  // Each start leaves at least 11 bytes, so a link of 20 is tried at 0 to 9. A name straight after
  // a letter is skipped, since it is then part of a longer word.
  for (i64 at = 0; at <= link.len - 11; ++at) {
    if (!link[at - 1].is(CC_LETTER)) store_tool_named_by(store, link.from(at));
  }
}

void store_shortcut(feature_store& store, text_span text, const page_view& page) {
  if (!between(text.len, 501, 65535) || page.node_count() > 1 ||
      !kwtab_set2_in_text(SETTINGS_TAG, text.first(60))) {
    return;
  }
  const text_span window = text.first(SHORTCUT_WINDOW);
  for (i64 at = 60; at < window.len - 10; ++at) {
    if (window[at] != '<' || !(window[at - 1] == '>' || window[at - 1].is(CC_BLANK))) continue;
    const text_span element = window.from(at + 1);
    if (element[0] == 'd' && kwtab_starts_with(element, KEYWORD_SET_2, DEEP_LINK_TAG)) {
      const text_span content = text_find_element_content(element, DEEP_LINK_TAG);
      store_deep_link(store, content);
      at += content.len;
    } else if (element[0] == 'h' && kwtab_starts_with(element, KEYWORD_SET_2, HOST_ID_TAG)) {
      feat_set_string(store, FEAT_XML_HOST_ID, text_find_element_content(element, HOST_ID_TAG));
      // The host id ends the scan, so a deep link is found only when it stands before it.
      return;
    }
  }
}

}  // namespace

void pagefeat_markup_block_features(const keyword_database& database, feature_store& store,
                                    text_span text, const page_view& page) {
  // A byte-order mark has become one blank.
  const bool is_xml = kwtab_starts_with(text.sub(0, 10), KEYWORD_SET_1, XML_DECLARATION) ||
                      kwtab_starts_with(text.sub(1, 10), KEYWORD_SET_1, XML_DECLARATION);
  if (text.len < 10 || !is_xml) return;
  feat_set_flag(store, FEAT_BEGINS_WITH_XML);
  store_task(database, store, text, page);
  store_shortcut(store, text, page);
}
