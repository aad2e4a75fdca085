/*
 * Walks short scripts and checks what ends up in the analysis context: nodes by kind, collected
 * texts, letter counts and keyword hits. All tests but the last make a walked_script, which parses
 * and walks in its constructor, and then read its result, ctx or view. The last one runs the steps
 * by hand to make allocations fail.
 */
#include <gmock/gmock.h>

#include "tests/js/walked_script.h"

namespace {

using testing::ElementsAre;

std::vector<i32> starts(js_filed_nodes list) {
  std::vector<i32> result;
  for (const js_filed_node& filed : list) result.push_back(filed.node->start);
  return result;
}

std::vector<std::string> texts(js_filed_nodes list) {
  std::vector<std::string> result;
  for (const js_filed_node& filed : list)
    result.push_back(string_of(js_tokq_node_text(filed.node)));
  return result;
}

TEST(Walker, ReachesTheChildrenOfEveryConstruct) {
  const walked_script script(
      "function a(b){var c=d,e;f:for(g;h;i)continue f;for(j in k)l;while(m)n;do o;while(p);"
      "with(q)r;switch(s){case t:u;default:v}try{w}catch(x){y}finally{z}if(a)b;else c;"
      "d=e?f:g;h(i,new j(k))[l].m;[n,{o:p,get q(){r}}],!s,t++,u+v,w&&x;throw y;return z}");
  ASSERT_EQ(script.result, STATUS_OK);
  std::string names;
  for (const std::string& name : texts(js_ctx_kind_list(script.ctx, NODE_IDENTIFIER)))
    names += name;
  EXPECT_EQ(names, "abcdefghifjklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
}

TEST(Walker, FilesEachNodeOnceAndInStartOrder) {
  EXPECT_EQ(js_ctx_total_nodes(walked_script(";").ctx), 2);
  // The enclosing call is visited after the one in its arguments.
  const walked_script script("f(a)(g(b))");
  // A call starts at its opening parenthesis: f(a) at 1, the enclosing call at 4 and g(b) at 6.
  EXPECT_THAT(starts(js_ctx_kind_list(script.ctx, NODE_CALL_EXPRESSION)), ElementsAre(1, 4, 6));
  // Three calls, four names and the expression statement make eight; the ninth is the node that
  // the lone ";" above also has beside its empty statement.
  EXPECT_EQ(js_ctx_total_nodes(script.ctx), 9);
}

TEST(Walker, SeesAFoldedRunAsOneLiteral) {
  const walked_script script("a+'x'+'y'+b+'z'+'w';'\"ab'+'c\"'");
  // In the last run neither part is quoted by itself. Only the joined text has a double quote at
  // both ends, and these are dropped.
  EXPECT_THAT(texts(js_ctx_kind_list(script.ctx, NODE_LITERAL)), ElementsAre("xy", "zw", "abc"));
}

TEST(Walker, NarrowsAndLowersTextsWithoutWritingToTheScript) {
  const std::string source = "f('','A','AB','ABC', AB," + repeat("A", 34) + ")";
  const walked_script script(source);
  EXPECT_THAT(texts(js_ctx_kind_list(script.ctx, NODE_LITERAL)),
              ElementsAre("''", "A", "AB", "abc"));
  // The blank before the short name counts towards its span.
  EXPECT_THAT(texts(js_ctx_text_list(script.ctx)),
              ElementsAre("AB", "abc", "AB", repeat("a", 32) + "AA"));
  EXPECT_EQ(script.source, source);
  // These come from the long name, of which only the first 32 letters are lowered; the A of the
  // short name keeps its case.
  EXPECT_EQ(script.ctx.identifier_histogram['a'], 32);
  EXPECT_EQ(script.ctx.literal_histogram['A'], 1);
}

TEST(Walker, RecordsOnlyWholeNamesAndStringsAsHits) {
  const walked_script script("eval;'EVAL';'ev'+'al';evals;'eval ';/eval/");
  EXPECT_EQ(script.view.count(672), 3);
}

TEST(Walker, CountsMoreHitsThanFitSixteenBits) {
  const walked_script script(repeat(script_of("$413;"), 65536));
  // One more than a 16-bit counter can hold, which would wrap to 0 here.
  EXPECT_EQ(script.view.count(413), 65536);
}

TEST(Walker, FailsOnlyWhereAReservedWordCannotBeDoneWithout) {
  for (const char* source : {"/* nothing */", "for(class;;);", "for(a in class);", "while(class);",
                             "do;while(class)", "x=function class(){}"})
    EXPECT_EQ(walked_script(source).result, JS_RC_ANALYSIS_FAILED) << source;
  for (const char* source : {"if(class);", "x=class+class;", "var class;", "try{}catch(class){}"})
    EXPECT_EQ(walked_script(source).result, STATUS_OK) << source;
}

TEST(Walker, ReportsEveryFailedAllocation) {
  const std::string source = repeat("eval(a.b);", 20);
  test_host host;
  js_parser_state parser(host, span_of(source));
  ASSERT_EQ(js_parse_text(parser), STATUS_OK);
  // The script is parsed before this, so the failures fall on the context and the walk. The
  // context is made anew in each run, so nothing is left over from a failed walk.
  host.fail_each(operation::allocation, [&] {
    js_analysis_context ctx(built_keywords::get().dictionary, host);
    const status result = js_walk_program(parser, ctx);
    EXPECT_EQ(result, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

}  // namespace
