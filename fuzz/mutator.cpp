// The mutator of all fuzzers. A rule block first tests the text's length and a handful of keywords,
// and changing single bytes would never get past that. Half of the mutations are libFuzzer's own.

#include <random>

#include "fuzz/recipe.h"
#include "keywords/tables.h"

extern "C" std::size_t LLVMFuzzerMutate(u8* data, std::size_t size, std::size_t max_size);

namespace {

#include "rule_hints.inc"

constexpr i64 CHEAP_LENGTH = 4 * KIB;

constexpr std::string_view SEPARATORS[] = {"",  " ", ";", "\n",  "(",  ")",    ".",
                                           "=", ",", "+", "(\"", "\"", "\");", "='"};
constexpr std::string_view FILLERS[] = {
    "~",     "a",      "7",    " ",     "\n",  "a ",   "x=1;",    "4f",    "12,",     "%41",
    "\\x41", "%u4141", "'a'+", "&#65;", "<p>", "a[1]", "f(a,b);", "/*a*/", "aB3+/Zq9"};

class dice {
 public:
  explicit dice(unsigned seed) : engine_(seed) {}

  i64 roll(i64 low, i64 high) { return std::uniform_int_distribution(low, high)(engine_); }
  bool one_in(i64 cases) { return roll(1, cases) == 1; }
  // From 1 to 2^bits, with small numbers far more likely than large ones.
  i64 skewed(int bits) { return roll(1, i64{1} << roll(0, bits)); }

  template <class Item, std::size_t N>
  Item pick(const Item (&items)[N]) {
    return items[roll(0, N - 1)];
  }

 private:
  std::mt19937 engine_;
};

std::string keyword(keyword_set set, keyword_id id) {
  return std::string(kwtab_decipher(set, id).span().view());
}

std::string any_keyword(dice& random) {
  return random.one_in(4) ? keyword(KEYWORD_SET_2, random.roll(1, KEYWORD_SET_2_SLOTS - 1))
                          : keyword(KEYWORD_SET_1, random.roll(1, KEYWORD_SET_1_SLOTS - 1));
}

// Keywords that stand together in the code of the rules.
std::string keyword_run(dice& random) {
  const i64 count = random.roll(2, 16);
  const i64 first = random.roll(0, std::ssize(RULE_KEYWORDS) - count);
  const std::string_view separator = random.pick(SEPARATORS);
  std::string run;
  for (const keyword_id id : std::span(RULE_KEYWORDS).subspan(first, count)) {
    run.append(keyword(KEYWORD_SET_1, id)).append(separator);
  }
  return run;
}

// Something to repeat: a filler, a keyword or a part of the recipe itself.
std::string any_piece(dice& random, const std::string& recipe) {
  if (recipe.empty() || random.one_in(3)) return std::string(random.pick(FILLERS));
  if (random.one_in(3)) return any_keyword(random).append(random.pick(SEPARATORS));
  return recipe.substr(random.roll(0, recipe.size() - 1), random.skewed(7));
}

// A length at the edge of a rule's window.
i64 any_length(dice& random) { return random.pick(RULE_LENGTHS) + random.roll(-1, 1); }

std::string any_insertion(dice& random, const std::string& recipe) {
  switch (random.roll(0, 4)) {
    case 0: return any_keyword(random);
    case 1:
    case 2: return keyword_run(random);
    case 3: {
      const std::string piece = any_piece(random, recipe);
      return recipe_repeat_mark(random.skewed(12), piece);
    }
    default: {
      const std::string piece = any_piece(random, recipe);
      return recipe_fill_mark(any_length(random), piece);
    }
  }
}

void insert_something(dice& random, std::string& recipe) {
  // Many rules look at the end of a text.
  const std::size_t offset = random.one_in(4) ? recipe.size() : random.roll(0, recipe.size());
  recipe.insert(offset, any_insertion(random, recipe));
}

// A text is spared the less often the longer it is, or the long ones would take all the time.
void ration_length(dice& random, std::string& recipe) {
  const i64 length = recipe_length(recipe);
  if (length > CHEAP_LENGTH && !random.one_in(length / CHEAP_LENGTH)) recipe_shorten(recipe);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(u8* data, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
  dice random(seed);
  const bool inserts = random.one_in(2);
  std::string recipe(data, data + (inserts ? size : LLVMFuzzerMutate(data, size, max_size)));
  if (inserts) insert_something(random, recipe);
  ration_length(random, recipe);
  return recipe.copy(reinterpret_cast<char*>(data), max_size);
}
