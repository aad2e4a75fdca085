// Texts glued together from telling fragments, for comparing a fast function with a plain one.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

inline std::string random_text(std::mt19937& random, std::size_t max_fragments,
                               std::initializer_list<std::string_view> fragments) {
  std::string text;
  for (std::size_t left = random() % (max_fragments + 1); left > 0; --left) {
    text += fragments.begin()[random() % fragments.size()];
  }
  return text;
}

inline std::string repeated(std::string_view fragment, std::size_t times) {
  std::string text;
  for (; times > 0; --times) text += fragment;
  return text;
}
