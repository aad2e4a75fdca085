/*
 * Builds sample pages and scripts from strings and checks which rule ids a scan reports for them.
 * The text helpers return plain strings, so they nest and join freely. The verdict helpers wrap a
 * text in a scan_request and end in reported_ids() or fires(), so each check runs a scan of its
 * own.
 */
#include "tests/support/rule_cases.h"

#include <algorithm>

std::string in_quotes(const std::string& value) { return '"' + value + '"'; }

std::string element(const std::string& tag, const std::string& content,
                    const std::string& attributes) {
  return "<" + tag + " " + attributes + ">" + content + "</" + tag + ">";
}

// The length counts the code alone: with 100, the result has 117 bytes, since the two tags add 8
// and 9.
std::string script(const std::string& code, i64 length) {
  return "<script>" + (length ? padded(code, length) : code) + "</script>";
}

std::string script_from(const std::string& link) {
  return "<script src=" + in_quotes(link) + "></script>";
}

// Makes one copy more than the division gives, then cuts: "abc" to 7 takes 7 / 3 + 1 = 3 copies
// and keeps "abcabca". The unit must not be empty, because its size is the divisor.
std::string cycled(std::string_view unit, i64 length) {
  return repeat(unit, length / std::ssize(unit) + 1).substr(0, length);
}

std::string ballast(std::initializer_list<std::pair<char, i64>> runs) {
  std::string text;
  for (const auto& [byte, count] : runs) text += filler(count, byte) + filler(2);
  return text;
}

std::string edited(std::string text, const edit& change) {
  const std::size_t at = text.find(change.from);
  EXPECT_NE(at, std::string::npos) << change.from;
  // EXPECT_NE does not stop the test, so a missing piece must not reach replace(), which would
  // throw.
  return at == std::string::npos ? text : text.replace(at, change.from.size(), change.to);
}

bool script_fires(u32 id, const std::string& text) { return fires(id, as_javascript(text)); }
bool page_fires(u32 id, const std::string& page) { return fires(id, as_page(page)); }

ids reported_among(const ids& choices, const scan_request& request) {
  ids found = reported_ids(request);
  std::erase_if(found, [&](u32 id) { return std::ranges::count(choices, id) == 0; });
  return found;
}

ids chosen(const ids& choices, const std::string& script_text) {
  return reported_among(choices, as_javascript(script_text));
}

void expect_edges(const std::function<scan_request(std::string)>& as, u32 id,
                  const std::string& text, const std::vector<edit>& misses,
                  const std::vector<edit>& hits) {
  const auto expect = [&](bool reported, const edit& change) {
    EXPECT_EQ(fires(id, as(edited(text, change))), reported)
        << id << " with " << change.to.substr(0, 80) << " for " << change.from.substr(0, 80);
  };
  EXPECT_TRUE(fires(id, as(text))) << id;
  // Every edit starts from the original text, so edits never add up.
  for (const edit& miss : misses) expect(false, miss);
  for (const edit& hit : hits) expect(true, hit);
}

void expect_hit_and_misses(u32 id, const std::string& page, const std::vector<edit>& misses,
                           i64 length) {
  const auto as_filled_page = [length](const std::string& text) {
    // Padding comes after the edit, so a longer replacement still gives the same total length;
    // padded() throws if the text outgrows it.
    return as_page(length ? padded(text, length) : text);
  };
  expect_edges(as_filled_page, id, page, misses);
}
