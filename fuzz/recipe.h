// A fuzzer's input is a recipe: a text in which two marks stand for long stretches. So a short
// input reaches the rules that want a long text, and mutations land on the bytes that matter.
//
//   {{300*%u9090}}   the piece, 300 times
//   {{5000=~}}       the piece over and over, until the whole text is 5000 bytes long
//
// Only the last mark of the second kind fills. Marks do not nest, and all else stands for itself.
#pragma once

#include <string>
#include <string_view>

#include "base.h"

// The marks make a text no longer than this. It lies beyond twice the usual read window.
constexpr i64 RECIPE_MAX_LENGTH = 400 * KIB;

std::string recipe_expand(std::string_view recipe);
// The length of that text, without making it.
i64 recipe_length(std::string_view recipe);
// Makes each mark stand for at most 1 KiB.
void recipe_shorten(std::string& recipe);

std::string recipe_repeat_mark(i64 times, std::string_view piece);
std::string recipe_fill_mark(i64 length, std::string_view piece);
