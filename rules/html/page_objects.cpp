// The page rules that judge each object element, with the params that follow it.

#include "rules/html/page_rules.h"
#include "rules/runner.h"

namespace {

struct object_view : rule_view {
  using rule_view::rule_view;

  page_node object;

  // Answers that are the same for every object, kept from their first use.
  mutable std::optional<bool> first_div_is_undisplayed;
  // The outer optional tells whether the search has run; the position inside stays empty if it
  // found no such param, so a fruitless search is not repeated.
  mutable std::optional<position> last_run_param;
};

// Whether the first nodes of the page have these tags.
bool page_opens_with(const object_view& s, std::initializer_list<html_tag_id> tags) {
  // Start and end tags are not told apart, which is why the lists name TAG_HEAD twice: one head
  // element without content gives two nodes.
  page_node node = s.page.first_node();
  for (const html_tag_id tag : tags) {
    if (!node.is(tag)) return false;
    node = node.next();
  }
  return true;
}

bool first_div_is_undisplayed(const object_view& s) {
  if (!s.first_div_is_undisplayed) {
    s.first_div_is_undisplayed = s.holds(s.page.first(TAG_DIV).value(ATTR_STYLE), 967);
  }
  return *s.first_div_is_undisplayed;
}

// The last of the opening tags is the first div of the page.
bool is_control_after_hidden_div(const object_view& s, std::initializer_list<html_tag_id> opening) {
  // page_opens_with must come before first_div_is_undisplayed: only when the opening matches is
  // the page's first div known to be the one that ends the list.
  return s.object.has_all({ATTR_CLASSID, ATTR_ID, ATTR_TYPE, ATTR_CODEBASE}) &&
         s.page.has(TAG_SCRIPT) && page_opens_with(s, opening) && first_div_is_undisplayed(s) &&
         s.holds(s.object.value(ATTR_CLASSID), 520);
}

// The offset of the last param of the page that asks to run something.
position last_run_param(const object_view& s) {
  if (!s.last_run_param) {
    position last;
    for (const page_node param : s.page.nodes(TAG_PARAM)) {
      // Name and value must match in the same param. Params of the whole page are searched, and
      // later hits overwrite earlier ones.
      if (s.holds(param.value(ATTR_NAME), 266) && s.holds(param.value(ATTR_VALUE), 839)) {
        last = param.offset();
      }
    }
    s.last_run_param = last;
  }
  return *s.last_run_param;
}

// The first param must be one of the object's own; the second may stand anywhere after it.
bool has_long_param_before_run_param(const object_view& s) {
  for (page_node param = s.object.next(); param.is(TAG_PARAM); param = param.next()) {
    const text_span name = param.value(ATTR_NAME);
    // The first param with a long marked name decides, even if the answer is false. Comparing with
    // the last run param covers any later one: with this param at 300, run params at 120 and 500
    // give true, one at 120 alone gives false.
    if (name.len > 14 && s.holds(name, 1648)) return last_run_param(s) > param.offset();
  }
  return false;
}

verdict judge_link_at_end_of_second_param(const object_view& s) {
  const page_node param = s.object.next().next();
  const text_span name = param.value(ATTR_NAME);
  const text_span value = param.value(ATTR_VALUE);
  if (!(s.object.next().is(TAG_PARAM) && param.is(TAG_PARAM) && name.len > 6 &&
        s.holds(name, 798) && value.len > 500)) {
    return NO_MATCH;
  }
  // The longer chain of marks is tried first, so a value that satisfies both tests is reported as
  // 20069.
  if (s.rest_from(value, {136, 861, 171, 481}) < 50) return {20069, 27};
  if (s.rest_from(value, {171, 481, 1327}) < 50) return {20070, 27};
  return NO_MATCH;
}

// Id 395 has two entries because the page may open with its head before the body tag or after it.
constexpr rule_block_for<object_view> BLOCKS[] = {
    {395, 15,
     [](const object_view& s) {
       return is_control_after_hidden_div(s, {TAG_HTML, TAG_HEAD, TAG_HEAD, TAG_BODY, TAG_DIV});
     }},
    {395, 15,
     [](const object_view& s) {
       return is_control_after_hidden_div(s, {TAG_HTML, TAG_BODY, TAG_HEAD, TAG_HEAD, TAG_DIV});
     }},
    {423, 15,
     [](const object_view& s) {
       const text_span id = s.object.value(ATTR_ID);
       return s.object.has(ATTR_CLASSID) && s.page.has(TAG_SCRIPT) && id.len == 6 &&
              s.begins_with(id, 256) && !s.holds(s.object.url(ATTR_CODEBASE).full(), 226);
     }},
    {329, 37,
     [](const object_view& s) {
       return s.size < 80000 && s.object.has(ATTR_CLASSID) &&
              s.object.has_none({ATTR_ID, ATTR_STYLE, ATTR_CODEBASE}) &&
              s.object.prev().is_start(TAG_HTML) && !s.object.next().is(TAG_PARAM) &&
              s.holds(s.object.value(ATTR_TYPE), 729);
     }},
    {487, 6, [](const object_view& s) { return s.holds(s.object.value(ATTR_CLASSID), 561); }},
    {20058, 27,
     [](const object_view& s) {
       return s.object.has(ATTR_ID) && s.holds(s.object.value(ATTR_CLASSID), 287) &&
              has_long_param_before_run_param(s);
     }},
    {[](const object_view& s) {
      const text_span id = s.object.value(ATTR_ID);
      const text_span class_id = s.object.value(ATTR_CLASSID);
      // A class id in text form takes 36 characters, so a length above 36 requires something
      // around it, such as the prefix clsid:, which makes 42.
      if (!(s.size > 1024 && s.size < 4096 && id.len == 8 && s.holds(id, 706) &&
            class_id.len > 36 && s.holds(class_id, 1010))) {
        return NO_MATCH;
      }
      return judge_link_at_end_of_second_param(s);
    }},
};

}  // namespace

status ruleset_page_objects(scan_state& state, detection_list& list) {
  // The view is made anew for each call, so its kept answers belong to this document alone.
  object_view view(state);
  for (const page_node object : view.page.nodes(TAG_OBJECT)) {
    if (object.is_end()) continue;
    view.object = object;
    const status result = ruleset_run_blocks(BLOCKS, view, list);
    if (failed(result) || det_final(list)) return result;
  }
  return STATUS_OK;
}
