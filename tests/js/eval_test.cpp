/*
 * Parses a one-line script, takes its first expression and folds it to a constant string, within a
 * depth that the caller sets. The tests cover what is folded, what is refused and with which
 * status, and that a finished value is kept on the parsed script while a failure for lack of depth
 * is not.
 */
#include "js/eval.h"

#include "tests/js/walked_script.h"

namespace {

using namespace std::string_literals;

// Valid only after a successful parse whose first statement is an expression; for another kind the
// payload is null.
js_node& first_expression(const js_parser_state& parser) {
  return *js_node_payload<js_expression_statement>(parser.program->items.first)->expression;
}

struct expression : walked_script {
  using walked_script::walked_script;

  status evaluate(i32 depth) {
    return js_eval_checked(parser, depth, first_expression(parser), value);
  }
  const js_eval_result* value = nullptr;
};

TEST(Evaluator, FoldsStringExpressions) {
  const std::pair<std::string, std::string> cases[] = {
      {"a[b].c", "a.b.c"},
      {"String['fromCharCode'](104,73)", "hI"},
      {"String.fromCharCode(0x41,x,128,2147483648,unescape(1,2))", "\0\0   "s},
      {"unescape('%41%42%u0043x')", "abcx"},
      {"unescape('%u00e9%7f%09%0d%01%zz')", "   \n\0\0"s},
      {"unescape('%u123')", "%u123"},
      {"unescape('a%4')", "a%4"},
      {"unescape(String.fromCharCode(37,52,49))", "a"},
  };
  for (const auto& [source, expected] : cases) {
    expression subject(source);
    ASSERT_EQ(subject.evaluate(10), STATUS_OK) << source;
    EXPECT_EQ(subject.value->type, JS_EVAL_STRING) << source;
    EXPECT_EQ(string_of(subject.value->string), expected) << source;
  }
}

TEST(Evaluator, RefusesWhatItCannotFold) {
  for (const char* source : {"a+b", "f(1)", "new unescape('a')", "unescape(-1)", "unescape().a"})
    EXPECT_EQ(expression(source).evaluate(10), JS_EVAL_UNSUPPORTED) << source;
  EXPECT_EQ(expression("String.fromCharCode()").evaluate(10), STATUS_NOTHING_TO_DO);
  EXPECT_EQ(expression("a").evaluate(0), STATUS_BAD_ARGUMENT);

  expression two_arguments("unescape('a','b')");
  // The status alone does not promise a string: two arguments give STATUS_OK with a value of type
  // JS_EVAL_NOTHING.
  ASSERT_EQ(two_arguments.evaluate(10), STATUS_OK);
  EXPECT_EQ(two_arguments.value->type, JS_EVAL_NOTHING);
}

TEST(Evaluator, KeepsValuesButNotALackOfDepth) {
  expression subject("unescape('%41')");
  // The call takes one level and its argument another, so 2 is the least depth that works.
  // Afterwards depth 1 is enough, because the kept value is returned, as the equal pointers show.
  EXPECT_EQ(subject.evaluate(1), JS_EVAL_TOO_DEEP);
  ASSERT_EQ(subject.evaluate(2), STATUS_OK);
  const js_eval_result* first = subject.value;
  EXPECT_EQ(first->string, "a");
  EXPECT_EQ(subject.evaluate(1), STATUS_OK);
  EXPECT_EQ(subject.value, first);
}

TEST(Evaluator, CapsTheCallersDepth) {
  EXPECT_EQ(expression("a" + repeat(".a", 200)).evaluate(INT32_MAX), STATUS_OK);
  EXPECT_EQ(expression("a" + repeat(".a", 201)).evaluate(INT32_MAX), JS_EVAL_TOO_DEEP);
}

TEST(Evaluator, ReportsEveryFailedAllocation) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    js_parser_state parser(host, "unescape(string.fromcharcode(97))");
    // After a failed allocation the tree may lack the links that first_expression follows.
    if (js_parse_text(parser) != STATUS_OK || host.has_failed()) return;
    const js_eval_result* value = nullptr;
    const status result = js_eval_checked(parser, 10, first_expression(parser), value);
    EXPECT_EQ(result, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
