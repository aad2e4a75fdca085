// The arguments of the rule functions. The recipe's first line goes to every function, as the
// host's rules would pass it, during a scan of the other lines.

#include "feature_ids.h"
#include "fuzz/harness.h"
#include "fuzz/recipe.h"
#include "scan/rule_functions.h"

namespace {

constexpr function_feature FUNCTIONS[] = {
    FEAT_FN_LINK_SEGMENT,  FEAT_FN_KEYWORD_COUNT,  FEAT_FN_KEYWORD_FIRST,
    FEAT_FN_KEYWORD_LAST,  FEAT_FN_BYTE_COUNT,     FEAT_FN_KEYWORD_COUNT_IN,
    FEAT_FN_KEYWORD_CHAIN, FEAT_FN_TITLE_CONTAINS, FEAT_FN_IMG_SPANS};

void call_functions(const rule_callbacks& callbacks, rule_bridge* bridge, const char* argument) {
  const auto call = [&](function_feature id) {
    i32 missing = 0;
    const i32 answer = callbacks.call_function(bridge, id, argument, 0, &missing);
    require(!missing && answer >= RULEFN_NONE, "a function answers a number or none");
    return answer;
  };
  for (const function_feature id : FUNCTIONS) call(id);

  const i32 count = call(FEAT_FN_KEYWORD_COUNT);
  const i32 first = call(FEAT_FN_KEYWORD_FIRST);
  require((count > 0) == (first != RULEFN_NONE), "a keyword is counted exactly if it is found");
  const i32 last = call(FEAT_FN_KEYWORD_LAST);
  require(last == RULEFN_NONE || between(first, 0, last), "the first hit is not behind the last");
}

void scan(fuzz_rig& rig, std::string_view text, const char* name,
          std::vector<scanner::container> parents) {
  scanner::memory_file content{std::string(text)};
  scanner::object object(rig.host, content, name, std::move(parents));
  scanner::context(rig.engine, object).scan();
}

// Long objects are the scan fuzzer's business, and would leave little time for the arguments.
constexpr i64 MAX_OBJECT_SIZE = 1 * KIB;

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  const std::string text = recipe_expand(input);
  const std::size_t line_end = text.find('\n');
  if (line_end == text.npos) return;
  std::vector<char> argument = exact_copy({text.data(), static_cast<i64>(line_end + 1)});
  argument.back() = 0;
  rig.rules = [&](const rule_callbacks& callbacks, rule_bridge* bridge) {
    call_functions(callbacks, bridge, argument.data());
  };

  const std::string object = text.substr(line_end + 1, MAX_OBJECT_SIZE);
  if (object.starts_with("http")) {
    scan(rig, object, "pdf_uri_1", {{"PDF"}});
  } else {
    scan(rig, object, "a.js", {});
  }
}
