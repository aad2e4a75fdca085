/*
 * Pins down the edges of searches over a parsed script: keyword counts and chains, node ranges and
 * windows, and paths through the tree. A test builds a walked_script from source text, then asks
 * through its view or hands its ctx to the js_tokq functions. Expected positions are byte offsets
 * into that text, so editing a script moves them. Pairs of calls whose window or step limit
 * differs by one fix where a bound lies.
 */
#include "tests/js/walked_script.h"

namespace {

constexpr keyword_id A = 672;
constexpr keyword_id B = 45;

// A at 0 and 50, B at 20 and 60.
std::string two_pairs() {
  return sample(80, ';').put(0, kw(A)).put(20, kw(B)).put(50, kw(A)).put(60, kw(B));
}

TEST(KeywordQueries, RangesIncludeBothEndsAndEndAtZeroMeansAll) {
  const walked_script script(two_pairs());
  const js_rule_view& s = script.view;
  EXPECT_EQ(s.count(B, 20, 60), 2);
  EXPECT_EQ(s.count(B, 21, 59), 0);
  // The start passes over B at 20, and the zero end still reaches B at 60.
  EXPECT_EQ(s.count(B, 21, 0), 1);
  EXPECT_EQ(s.first(B, 20, 20), 20);
  EXPECT_EQ(s.first(B, 21), 60);
  // Negative, reversed and NOT_FOUND bounds give an empty range instead of being clamped to the
  // text; 61 is just past the last B.
  for (const auto& [from, to] : std::initializer_list<std::pair<position, position>>{
           {-1, 0}, {0, -1}, {60, 20}, {61, 0}, {NOT_FOUND, 0}, {0, NOT_FOUND}}) {
    EXPECT_EQ(s.count(B, from, to), 0) << from << ".." << to;
    EXPECT_FALSE(s.has(B, from, to)) << from << ".." << to;
  }
}

TEST(KeywordQueries, ChainStartsAgainUntilItFitsTheWindow) {
  const walked_script script(two_pairs());
  const js_analysis_context& ctx = script.ctx;
  EXPECT_EQ(js_tokq_keyword_sequence(ctx, 20, 0, {A, B}), 20);
  // From A at 0 the next B is 20 away, too far for a window of 10, so the chain starts over with A
  // at 50 and returns the offset of its last keyword, 60.
  EXPECT_EQ(js_tokq_keyword_sequence(ctx, 10, 0, {A, B}), 60);
  EXPECT_FALSE(js_tokq_keyword_sequence(ctx, 9, 0, {A, B}));
  EXPECT_EQ(js_tokq_keyword_sequence(ctx, 50, 0, {A, A}), 50);
  EXPECT_FALSE(js_tokq_keyword_sequence(ctx, 99, -1, {A, B}));

  // Only the first two keywords take part, so the final B is not looked for. A count above the
  // length of the list, as on the next line, finds nothing.
  EXPECT_EQ(js_tokq_keyword_sequence_n(ctx, 10, 0, 2, {A, B, B}), 60);
  EXPECT_FALSE(js_tokq_keyword_sequence_n(ctx, 99, 0, 3, {A, B}));
  // The ten bytes from A at 50 to B at 60 need a window of 11 in this function, where the chain
  // above needed 10.
  EXPECT_TRUE(js_tokq_keywords_in_order(ctx, 11, {A, B}));
  EXPECT_FALSE(js_tokq_keywords_in_order(ctx, 10, {A, B}));
}

TEST(KeywordQueries, LoneKeywordFitsAnyChainWindow) {
  const walked_script script(two_pairs());
  const js_analysis_context& ctx = script.ctx;
  // A chain of one has no gap to measure, so even a window of -1 fits; the start at 1 rules out A
  // at 0.
  EXPECT_EQ(js_tokq_keyword_sequence(ctx, -1, 1, {A}), 50);
  EXPECT_EQ(js_tokq_keyword_sequence_n(ctx, -1, 1, 1, {A, B}), 50);
  EXPECT_FALSE(js_tokq_keyword_sequence_n(ctx, -1, 1, 2, {A, B}));
  // Here the window counts the keyword's first byte.
  EXPECT_TRUE(js_tokq_keywords_in_order(ctx, 1, {A}));
  EXPECT_FALSE(js_tokq_keywords_in_order(ctx, 0, {A}));
}

TEST(NodeQueries, RangeWithEqualEndsIsEmpty) {
  const walked_script script("a;b;c;");
  EXPECT_EQ(script.view.count_nodes(NODE_IDENTIFIER, 2, 4), 2);
  // The node b starts at 2 and is still left out, whereas a keyword range from 20 to 20 finds its
  // keyword.
  EXPECT_EQ(script.view.count_nodes(NODE_IDENTIFIER, 2, 2), 0);
  EXPECT_EQ(script.view.count_nodes(NODE_IDENTIFIER, 0, 0), 3);
  EXPECT_EQ(script.view.count_nodes(NODE_IDENTIFIER, -1, 4), 0);
}

TEST(NodeQueries, FindsTheFirstNodeWhoseSpanFits) {
  const walked_script script("abc;abcdef;'abcd';");
  const js_rule_view& s = script.view;
  EXPECT_EQ(s.node_spanning(NODE_IDENTIFIER, 0, 4, 6).start(), 4);
  EXPECT_FALSE(s.node_spanning(NODE_IDENTIFIER, 0, 4, 5));
  EXPECT_EQ(s.node_spanning(NODE_IDENTIFIER, 1, 0, 0).span(), 6);
  // Two zeros lift the length limits, but a zero maximum beside a minimum of 1 is a real limit
  // that no node meets.
  EXPECT_FALSE(s.node_spanning(NODE_IDENTIFIER, 0, 1, 0));
  EXPECT_FALSE(s.node_spanning(NODE_IDENTIFIER, 0, -1, 9));
  EXPECT_FALSE(s.node_spanning(NODE_IDENTIFIER, -1, 0, 9));
  // The quotes do not count: abcd measures 4, not 6. A negative start is accepted here, though
  // node_spanning refuses it.
  EXPECT_EQ(s.text_spanning(-1, 4, 5).text(), "abcd");
  EXPECT_EQ(js_tokq_count_texts_by_length(script.ctx, 1, 3, 6), 2);
}

TEST(NodeQueries, ValuesThatAreNoNodeKindHaveNoNodes) {
  const walked_script script("abc;'abcd';");
  const js_rule_view& s = script.view;
  // Proves that there is an identifier and a string to find, so the empty results below come from
  // the kind alone.
  ASSERT_EQ(js_tokq_count_texts_by_length(script.ctx, 0, 0, 0), 2);
  for (const u32 value : {u32{NODE_NONE}, u32{NODE_KIND_END}, NODE_KIND_END + 1u, 672u}) {
    const auto kind = static_cast<js_node_kind>(value);
    EXPECT_EQ(s.count_nodes(kind), 0) << value;
    EXPECT_EQ(s.count_nodes(kind, 0, TO_END), 0) << value;
    EXPECT_FALSE(s.node_spanning(kind, 0, 0, 0)) << value;
    EXPECT_FALSE(s.nodes_within(9, 0, {kind})) << value;
    EXPECT_FALSE(s.lenient_path(9, 0, 5, {value})) << value;
  }
}

TEST(NodeQueries, FurtherKindsMayComeInAnyOrderWithinTheWindow) {
  const walked_script script("a;;;;;;;;;b;[];1;");
  const js_rule_view& s = script.view;
  // The window runs from the node of the first kind: b at 10 reaches the literal at 15 with
  // exactly 5. The result is the node of the kind listed last, the array at 12.
  EXPECT_EQ(s.nodes_within(5, 0, {NODE_IDENTIFIER, NODE_LITERAL, NODE_ARRAY_EXPRESSION}).start(),
            12);
  EXPECT_FALSE(s.nodes_within(4, 0, {NODE_IDENTIFIER, NODE_LITERAL, NODE_ARRAY_EXPRESSION}));
  // A window of 0 at offset 0 ends at 0, which means the whole text.
  EXPECT_EQ(s.nodes_within(0, 0, {NODE_IDENTIFIER, NODE_LITERAL}).start(), 15);
  EXPECT_FALSE(s.nodes_within(0, 1, {NODE_IDENTIFIER, NODE_LITERAL}));
}

TEST(Queries, RetriesDoNotRescanTheirLists) {
  // All 200000 starts fail, as the only B lies more than 50 bytes after the last A. Nothing
  // measures time: a search that went back to the head of its list on each retry would need
  // billions of steps and show up as a very slow test.
  const walked_script script(repeat(kw(A) + ";", 200000) + filler(50, ';') + kw(B) + "(1)");
  EXPECT_FALSE(script.view.chain(10, 0, {A, B}));
  EXPECT_FALSE(script.view.nodes_within(1, 1, {NODE_IDENTIFIER, NODE_IDENTIFIER, NODE_LITERAL}));
}

TEST(Matcher, StrictPathAllowsNoOtherNodeBetween) {
  const walked_script script(script_of("$672(a,1);$672(2);"));
  // A keyword id after a kind narrows that kind, so the identifier has to be keyword A.
  const js_path_program path = {NODE_EXPRESSION_STATEMENT, NODE_CALL_EXPRESSION, NODE_IDENTIFIER, A,
                                NODE_LITERAL};
  // The lenient path steps over the argument a to reach 1; the strict one gives up the first call
  // because of it and matches in the second.
  EXPECT_EQ(script.view.lenient_path(20, 0, 9, path).text(), "1");
  EXPECT_EQ(script.view.strict_path(20, 0, 9, path).text(), "2");
}

TEST(Matcher, StepLimitAndWindowBoundAnAttempt) {
  const walked_script script(script_of("if(a&&class&&'ev'+'al');"));
  const js_path_program path = {NODE_IF_STATEMENT, NODE_IDENTIFIER, A};
  // Offset 13 is where 'ev'+'al' starts, so the joined string passes for an identifier with
  // keyword A.
  EXPECT_EQ(script.view.lenient_path(13, 0, 3, path).start(), 13);
  EXPECT_FALSE(script.view.lenient_path(12, 0, 3, path));
  EXPECT_FALSE(script.view.lenient_path(13, 0, 2, path));
  EXPECT_FALSE(script.view.lenient_path(13, 0, -1, {NODE_IF_STATEMENT}));
}

TEST(Matcher, WordThatIsNoKindOrKeywordLeavesTheExpectation) {
  // The 0 leaves a literal expected, so the path asks for two literals before the identifier; the
  // first call below has only one.
  const js_path_program path = {NODE_CALL_EXPRESSION, NODE_LITERAL, 0, NODE_IDENTIFIER};
  EXPECT_FALSE(walked_script("f('x',g)").view.lenient_path(20, 0, 9, path));
  EXPECT_EQ(walked_script("f('x','y',g)").view.lenient_path(20, 0, 9, path).start(), 10);
}

TEST(Matcher, MatchBeforeItsStartNodePassesTheWindow) {
  const walked_script script("abcdef.g");
  EXPECT_EQ(script.view.strict_path(0, 0, 5, {NODE_MEMBER_EXPRESSION, NODE_IDENTIFIER}).start(), 0);
}

TEST(Matcher, HighestStepLimitStillEndsAnAttempt) {
  const js_path_program path = {NODE_PROGRAM, NODE_IDENTIFIER};
  // The 32765 empty statements, the expression statement and its identifier make 32767 nodes below
  // the program, just the limit. The window of MIB is wider than the script, so only the steps can
  // end the attempt.
  EXPECT_TRUE(walked_script(filler(32765, ';') + "a").view.lenient_path(MIB, 0, 32767, path));
  EXPECT_FALSE(walked_script(filler(32766, ';') + "a").view.lenient_path(MIB, 0, 32767, path));
}

}  // namespace
