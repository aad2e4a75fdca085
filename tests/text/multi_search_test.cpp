#include "text/multi_search.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

TEST(multi_pattern_search, agrees_with_searching_for_each_pattern) {
  test_host host;
  std::mt19937 random(1);
  const auto random_texts = [&random](std::size_t max_count, std::size_t max_length) {
    std::vector<std::string> texts(random() % max_count);
    for (std::string& text : texts) {
      text.resize(random() % max_length);
      for (char& byte : text) byte = "a\0\xff"[random() % 3];
    }
    return texts;
  };
  for (int round = 0; round < 500; ++round) {
    const std::vector<std::string> patterns = random_texts(20, 7);
    const std::vector<std::string> texts = random_texts(4, 30);
    std::vector<text_span> spans;
    for (const std::string& pattern : patterns) spans.push_back(span_of(pattern));

    multi_search search(host);
    ASSERT_EQ(multi_search_build(search, spans), STATUS_OK);
    for (const std::string& text : texts) multi_search_scan(search, span_of(text));
    for (std::size_t index = 0; index < patterns.size(); ++index) {
      const std::string& pattern = patterns[index];
      const bool occurs = std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(pattern) != std::string::npos;
      });
      EXPECT_EQ(multi_search_found(search, index), occurs && !pattern.empty());
    }
  }
}

TEST(multi_pattern_search, stays_linear_on_a_long_repetitive_pattern) {
  test_host host;
  const std::string run(500'000, 'a');
  const std::string absent = run + "b";
  const text_span patterns[] = {span_of(run), span_of(absent)};
  multi_search search(host);
  ASSERT_EQ(multi_search_build(search, patterns), STATUS_OK);
  multi_search_scan(search, span_of(run + run));
  EXPECT_TRUE(multi_search_found(search, 0));
  EXPECT_FALSE(multi_search_found(search, 1));
}

}  // namespace
