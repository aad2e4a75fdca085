// The JavaScript parser, the walker, the tree rules and the evaluator, with no gate before them.
// The recipe's text is not normalised: decoded escapes can put any byte into a script.

#include <algorithm>

#include "fuzz/harness.h"
#include "fuzz/recipe.h"
#include "js/eval.h"
#include "js/rule_table.h"
#include "js/walker.h"

namespace {

constexpr i32 EVAL_DEPTH = 20;
constexpr std::size_t MAX_EVALUATED_CALLS = 8;

void check_index(const js_analysis_context& ctx) {
  require(std::is_sorted(ctx.hits.begin(), ctx.hits.end()), "the keyword hits are sorted");
  for (i64 index = 0; index < NODE_KIND_COUNT; ++index) {
    const js_filed_nodes list = ctx.list(index);
    require(std::ranges::is_sorted(list, {}, &js_filed_node::start), "a list is sorted by start");
    for (const js_filed_node& filed : list) {
      require(js_node_kind_index(filed.node->kind) == index, "a node is filed under its kind");
      // The payload is null for a node that carries no text, so only text nodes are read here.
      if (auto* word = js_node_payload<js_text_node>(filed.node)) require_readable(word->text);
    }
  }
}

// Takes the calls in the order of their start, which `check_index` has established, and stops
// after the first eight. A call that cannot be evaluated is no finding; `value` is read only after
// STATUS_OK.
void evaluate_calls(js_parser_state& parser, const js_analysis_context& ctx) {
  const js_filed_nodes calls = js_ctx_kind_list(ctx, NODE_CALL_EXPRESSION);
  for (const js_filed_node& call : calls.first(std::min(calls.size(), MAX_EVALUATED_CALLS))) {
    const js_eval_result* value = nullptr;
    if (js_eval_checked(parser, EVAL_DEPTH, const_cast<js_node&>(*call.node), value) == STATUS_OK) {
      require_readable(value->string);
    }
  }
}

void analyse(const engine_instance& engine, text_span script) {
  js_parser_state parser(engine.host, script);
  require(!failed(js_parse_text(parser)), "bad syntax is no error");

  js_analysis_context ctx(engine.dictionary, engine.host);
  const status walked = js_walk_program(parser, ctx);
  // A walk may give up in this way. The index is then not checked, and neither the rules nor the
  // evaluator run on it.
  if (walked == JS_RC_ANALYSIS_FAILED) return;
  require(walked == STATUS_OK, "the walk succeeds");
  check_index(ctx);

  detection_list list(engine.host);
  require(!failed(js_rules_run_table({ctx, engine.database, script}, list)), "the rules succeed");
  // Head and tail are equal both in an empty list and in a list of one, so this rules out only a
  // second detection.
  require(list.head == list.tail, "a script adds at most one detection");
  // The evaluator gets the nodes without their const, so it runs last: the checks and the rules
  // have then seen the tree as the walk left it.
  evaluate_calls(parser, ctx);
}

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  rig.ids_enabled = true;
  const std::string text = recipe_expand(input);
  // A read just past the end of `text` would meet the string's own zero byte and go unnoticed.
  // `text` also stays behind as the original for the comparison below.
  const std::vector<char> script = exact_copy(text_span(text));
  if (script.empty()) return;
  analyse(rig.instance(), {script.data(), std::ssize(script)});
  require(std::string_view(script.data(), script.size()) == text, "the script is not written to");
}
