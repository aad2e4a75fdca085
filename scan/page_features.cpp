/*
 * Fills in the features of a parsed page and holds the tests they rest on.
 * pagefeat_document_features writes the counts and the title, then settles on one form, whose
 * extent bounds the search for mail provider options and the first search for a password input.
 * The tag searches go through find_tag, which looks at a limited run of nodes and returns an empty
 * node when nothing fits. Callers carry on with that empty node, so the form features are written
 * even for a page without a form.
 */
#include "scan/page_features.h"

#include <algorithm>

#include "keywords/tables.h"

namespace {

bool starts_with(text_span text, keyword_id id) {
  return kwtab_starts_with(text, KEYWORD_SET_2, id);
}
bool contains(text_span text, keyword_id id) { return kwtab_set2_in_text(id, text); }

bool ends_in_php(text_span action) { return starts_with(action.last(4), 156); }

// Each keyword has its own range of lengths: a value of 9 bytes can pass only by the second test,
// one of 16 by the first or the third.
bool is_submit_lure(text_span value) {
  return (between(value.len, 12, 20) && starts_with(value, 61)) ||
         (between(value.len, 8, 10) && starts_with(value, 227)) ||
         (between(value.len, 15, 30) && starts_with(value, 295) &&
          (contains(value, 242) || contains(value, 43)));
}

// The first tag of the walk that is not an end tag and that `accept` takes, up to the limit.
template <class Predicate>
page_node find_tag(page_walk nodes, position limit, Predicate accept) {
  // End tags are passed over, but they use up the walk's allowance too. A node at the limit itself
  // is still looked at, and NOT_FOUND means no limit.
  for (const page_node node : nodes) {
    if (node.offset() > limit) break;
    if (node.is_start_or_empty() && accept(node)) return node;
  }
  return {};
}

void store_counts(feature_store& store, const page_view& page) {
  struct tag_count {
    int_feature feature;
    html_tag_id tag;
  };
  static constexpr tag_count TAG_COUNTS[] = {
      {FEAT_TITLE_NODES, TAG_TITLE},   {FEAT_FORM_NODES, TAG_FORM},
      {FEAT_INPUT_NODES, TAG_INPUT},   {FEAT_BUTTON_NODES, TAG_BUTTON},
      {FEAT_SCRIPT_NODES, TAG_SCRIPT}, {FEAT_DIV_NODES, TAG_DIV},
      {FEAT_STYLE_NODES, TAG_STYLE},   {FEAT_IMG_NODES, TAG_IMG},
      {FEAT_OPTION_NODES, TAG_OPTION},
  };
  feat_set_int(store, FEAT_NODES, page.node_count());
  feat_set_int(store, FEAT_SCRIPT_BLOCKS, page.script_count());
  for (const auto [feature, tag] : TAG_COUNTS) feat_set_int(store, feature, page.count(tag));
}

void store_title(feature_store& store, text_span title) {
  feat_set_string(store, FEAT_TITLE, title);
  feat_set_int(store, FEAT_TITLE_LENGTH, title.len);
  if (!pagefeat_title_starts_with_keyword(title)) return;
  feat_set_flag(store, FEAT_TITLE_NAMES_SERVICE);
  feat_set_flag(store, FEAT_TITLE_IS_LOGIN, pagefeat_title_combo_test(title));
}

void store_form(feature_store& store, page_node form) {
  const text_span action = form.value(ATTR_ACTION);
  feat_set_int(store, FEAT_FORM_TAG_LENGTH, form.length().value_or(0));
  // Runs to the next form node: a form at 100 with the next one at 900 has length 800, and without
  // a next one it is 0.
  feat_set_int(store, FEAT_FORM_LENGTH, (form.next_same().offset() - form.offset()).value_or(0));
  feat_set_int(store, FEAT_ACTION_LENGTH, action.len);
  feat_set_string(store, FEAT_ACTION, action);
  feat_set_flag(store, FEAT_ACTION_IS_PHP, action.len > 4 && ends_in_php(action));
}

// Counts among the first options of the page, if its first select lies inside the form.
i64 count_mail_provider_options(const page_view& page, page_node form) {
  const page_node select = page.first(TAG_SELECT);
  const position select_end = select.next_same().offset();
  if (!(select.offset() > form.offset() && select_end < form.next_same().offset())) return 0;
  i64 count = 0;
  // The 13 nodes include end tags, so where each option is closed they reach seven options.
  for (const page_node option : page.nodes(TAG_OPTION, 13)) {
    if (option.offset() >= select_end) break;
    count += option.is_start() && pagefeat_short_text_has_keyword(option.child().text());
  }
  return count;
}

bool store_password_input(feature_store& store, page_node start, position limit) {
  const page_node password = pagefeat_find_marked_input(start, limit);
  if (!password) return false;
  feat_set_flag(store, FEAT_PASSWORD_INPUT);
  feat_set_flag(store, FEAT_LURE_ON_SUBMIT, pagefeat_input_value_test(password, limit));
  return true;
}

}  // namespace

void pagefeat_document_features(feature_store& store, const page_view& page) {
  store_counts(store, page);
  store_title(store, page.title());

  page_node form = page.first(TAG_FORM);
  // One form and its end tag make two nodes, so the search is for pages with more than that. When
  // nothing fits, the empty node replaces the first form.
  if (page.count(TAG_FORM) > 2) form = pagefeat_find_special_form(form);
  store_form(store, form);
  feat_set_int(store, FEAT_MAIL_PROVIDER_OPTIONS, count_mail_provider_options(page, form));
  // If the form has no password input within its bounds, the search is repeated from the first
  // input of the page, without a limit.
  if (!store_password_input(store, form, form.next_same().offset())) {
    store_password_input(store, page.first(TAG_INPUT), NOT_FOUND);
  }
  feat_set_flag(store, FEAT_LURE_ON_BUTTON, pagefeat_button_text_test(page.text_of(TAG_BUTTON)));
}

bool pagefeat_title_starts_with_keyword(text_span title) {
  static constexpr keyword_id SERVICES[] = {195, 374, 278, 182, 364};
  return title.len > 3 &&
         std::ranges::any_of(SERVICES, [&](keyword_id id) { return starts_with(title, id); });
}

bool pagefeat_title_combo_test(text_span title) {
  if (title.len > 64) return false;
  // This branch and the one for 195 settle the answer, so a title that begins so is not tried on
  // the tests below them.
  if (starts_with(title, 364)) return contains(title, 295) && contains(title, 195);
  if (starts_with(title, 308)) return true;
  if (starts_with(title, 195)) {
    return starts_with(title, 371) || (contains(title, 193) && contains(title, 191));
  }
  return starts_with(title, 182) && contains(title, 151);
}

bool pagefeat_button_text_test(text_span text) {
  return text.len > 3 && (kwtab_set2_count_in_text(text, {61, 295, 160}) > 0 ||
                          starts_with(text, 3) || (starts_with(text, 37) && contains(text, 140)));
}

bool pagefeat_short_text_has_keyword(text_span text) {
  return between(text.len, 3, 8) && kwtab_set2_count_in_text(text, {141, 278, 83, 35, 269}) > 0;
}

page_node pagefeat_find_special_form(page_node form) {
  return find_tag(form.onwards_same(10), NOT_FOUND, [](page_node node) {
    const text_span action = node.value(ATTR_ACTION);
    return node.is_start() &&
           (action == "#" || (between(action.len, 4, 16) && ends_in_php(action)));
  });
}

// Works in two steps: an input must be among ten nodes of any kind, and from it on up to 50 input
// nodes are checked for their type. The password input itself can thus lie well beyond the first
// ten nodes.
page_node pagefeat_find_marked_input(page_node start, position limit) {
  const page_node first =
      find_tag(start.onwards(10), limit, [](page_node node) { return node.is(TAG_INPUT); });
  return find_tag(first.onwards_same(50), limit, [](page_node input) {
    const text_span type = input.value(ATTR_TYPE);
    return type.len > 7 && starts_with(type, 306);
  });
}

// The walk starts at the given input, so a submit button that stands before it does not count. The
// type and the value must both fit on the same input.
bool pagefeat_input_value_test(page_node input, position limit) {
  const page_node button = find_tag(input.onwards_same(10), limit, [](page_node node) {
    const text_span type = node.value(ATTR_TYPE);
    return between(type.len, 6, 8) && starts_with(type, 216) &&
           is_submit_lure(node.value(ATTR_VALUE));
  });
  return static_cast<bool>(button);
}
