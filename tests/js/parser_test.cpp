/*
 * Parses scripts and compares the printed syntax tree, the spans of its nodes, the recorded error
 * and the overall answer. The parser is forgiving: a statement that fails is dropped and parsing
 * goes on where it failed, so a broken script can still give a tree. Later tests probe the bounds:
 * nesting up to the limit and one beyond it, texts of the largest size on a small stack, peak
 * memory, and failing allocations. The fixture's host supplies the memory and records its peak.
 */
#include "js/parser.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/js/tree_printer.h"
#include "tests/support/test_host.h"

namespace {

using namespace std::string_view_literals;

// At this size the repeated openers below go far beyond the nesting limits, so a recursion without
// a bound would show itself.
constexpr i64 LARGEST_SCRIPT = 256 * KIB;

// The text lies in a block of exactly its size, so that a sanitizer sees any read past its end.
struct parsed {
  parsed(const host_context& host, std::string_view source)
      : bytes(source.begin(), source.end()),
        parser(host, text_span(std::string_view(bytes.data(), bytes.size()))),
        answer(js_parse_text(parser)) {}

  // The program can be null, and an empty string then stands for no tree.
  std::string tree(spans mode = spans::hidden) const {
    return parser.program ? print_statements(*parser.program, mode) : "";
  }
  // Whether the whole text became one statement.
  bool is_one_statement() const {
    // A text that lost a part can also leave one statement, so the count is not enough: the span
    // has to run from 0 to the last byte.
    return answer == STATUS_OK && parser.program && parser.program->items.count == 1 &&
           parser.program->items.first->start == 0 &&
           parser.program->items.first->end == parser.text.len;
  }

  // Declared in the order of use: the parser looks into bytes, and answer comes last because its
  // initialiser does the parsing.
  std::vector<char> bytes;
  js_parser_state parser;
  status answer;
};

std::string repeat(std::string_view piece, i64 count) {
  std::string out;
  while (count-- > 0) out += piece;
  return out;
}

// Holds whole pieces only, since the division rounds down: one of 11 characters fits 23,831 times
// and fills 262,141 of the 262,144 bytes.
std::string fill(std::string_view piece) { return repeat(piece, LARGEST_SCRIPT / piece.size()); }

class JsParser : public testing::Test {
 protected:
  using table = std::initializer_list<std::pair<std::string_view, std::string_view>>;

  // For texts without an error.
  void expect_trees(table cases, spans mode = spans::hidden) {
    for (const auto& [source, tree] : cases) {
      const parsed script(host, source);
      EXPECT_EQ(script.tree(mode), tree) << source;
      EXPECT_EQ(script.parser.lexer.error.id, JS_ERR_NONE) << source;
      EXPECT_EQ(script.answer, STATUS_OK) << source;
    }
  }

  void expect_survivors(table cases) {
    // Error and answer are left unchecked, as these texts are meant to fail somewhere.
    for (const auto& [source, tree] : cases) EXPECT_EQ(parsed(host, source).tree(), tree) << source;
  }

  test_host host;
};

// What came before decides how a slash is read: after an operand it divides or assigns, after an
// operator it opens a regular expression. Holes and trailing commas of an array leave no element.
// Reserved words are plain names behind a dot or as a key, and so is get in front of a colon.
TEST_F(JsParser, BuildsExpressions) {
  expect_trees({
      {"a = b += c", "(; (= a (+= b c)))"},
      {"a /= /=/g / 2", "(; (/= a (binary /=/g / 2)))"},
      {"a ? b : c ? d : e = 1", "(; (?: a b (?: c d (= e 1))))"},
      {"f(a, (b, c)), d", "(; (sequence (call f a (sequence b c)) d))"},
      {"a.if[1](null).true", "(; (. (call ([] (. a if) 1) null) true))"},
      {"new new a.b(1)().c; new d", "(; (. (new (new (. a b) 1)) c)) (; (new d))"},
      {"typeof -~!a++, --this.b",
       "(; (sequence (typeof (- (~ (! (post++ a))))) (pre-- (. (this) b))))"},
      {"[1,,2,], [,]", "(; (sequence (array 1 2) (array)))"},
      {"(function(a, a){}, function f(){'b'; c})",
       "(; (sequence (lambda _ a a (block)) (lambda f (block (; 'b') (; c)))))"},
      {"({a: 1, a: 2, 3: 4, if: 5, get: 6,})",
       "(; (object (: a 1) (: a 2) (: 3 4) (: if 5) (: get 6)))"},
      {"({'a': 1, get a(){}, set a(v){}})",
       "(; (object (: 'a' 1) (get a (lambda _ (block))) (set a (lambda _ v (block)))))"},
  });
}

// Precedence is not resolved: operands and operators stand side by side in source order.
// Neighbouring strings joined by plus are folded as well, shown as text and count: b, c and d give
// bcd/3, then the minus breaks the run and e and f give ef/2. A single string between other
// operands makes no run.
TEST_F(JsParser, BinaryOperatorsFormOneFlatChainWithItsStringsFolded) {
  expect_trees({
      {"a + b * c && d in e instanceof f", "(; (binary a + b * c && d in e instanceof f))"},
      {"a || b + (c & d)", "(; (logical a || b + (binary c & d)))"},
      {"a * 'b' + \"c\" + ('d') - 'e' + 'f'",
       "(; (binary a * 'b' + \"c\" + 'd' - 'e' + 'f' <bcd/3> <ef/2>))"},
      {"'' + 'a' + 'b' + 123 + 'c' + /d/", "(; (binary '' + 'a' + 'b' + 123 + 'c' + /d/ <ab/2>))"},
  });
}

// An else goes with the nearest if, so the outer one prints a question mark in its place. In a for
// header, in makes a loop over keys only after a target or a declaration; after an assignment it
// is an operator. A function starts with no labels, so the inner a does not clash with the outer
// one.
TEST_F(JsParser, BuildsStatements) {
  expect_trees({
      {";debugger;{throw a}", "(empty) (debugger) (block (throw a))"},
      {"var a, b = 1; let c; const d = 2",
       "(var (def a _) (def b 1)) (let (def c _)) (const (def d 2))"},
      {"var a,", "(var (def a _))"},
      {"if (a) if (b) c; else d", "(if a (if b (; c) (; d)) ?)"},
      {"if (a) b; else if (c) d; else e", "(if a (; b) (if c (; d) (; e)))"},
      {"do continue; while (a) b", "(do (continue _) a) (; b)"},
      {"with (a) function f(){return}", "(with a (function f (block (return _))))"},
      {"for (;;) break", "(for _ _ _ (break _))"},
      {"for (let a, b; c; d);", "(for (let (def a _) (def b _)) c d (empty))"},
      {"for (a.b in c); for (var d = 0 in e);",
       "(for-in (. a b) c (empty)) (for-in (var (def d 0)) e (empty))"},
      {"for (a = b in c;;);", "(for (= a (binary b in c)) _ _ (empty))"},
      {"switch (a) {case 1: case 2: b; break; default: c} switch (d) {}",
       "(switch a (case 1) (case 2 (; b) (break _)) (case _ (; c))) (switch d)"},
      {"try {} catch (e) {} try {} finally {}",
       "(try (block) (catch e (block)) _) (try (block) _ (block))"},
      {"a: {continue a} a: function f(){a:;}",
       "(label a (block (continue a))) (label a (function f (block (label a (empty)))))"},
  });
}

// A break ends a statement only if the next token cannot continue it: the parenthesis in the
// second case makes a call. Before an increment, and after break or return, it ends the statement
// at once. A break inside a comment counts, whereas an escaped one inside a string does not.
TEST_F(JsParser, ALineBreakEndsAStatement) {
  expect_trees({
      {"a = 1\nb = 2", "(; (= a 1)) (; (= b 2))"},
      {"a\n(b)\n+c", "(; (binary (call a b) + c))"},
      {"a/*\n*/++b", "(; a) (; (pre++ b))"},
      {"a\n;", "(; a) (empty)"},
      {"while (a) break\nb", "(while a (break _)) (; b)"},
      {"function f(){return\na}", "(function f (block (return _) (; a)))"},
      {"function f(){return '\\\n'}", "(function f (block (return '\\\n')))"},
      {"a;\0b"sv, "(; a)"},
  });
}

// A reserved word is accepted where another token was due, without an error. As an operand it
// prints as a question mark, among arguments it is left out, and in the second case it takes the
// place of the closing parenthesis.
TEST_F(JsParser, AReservedWordPassesForAnyToken) {
  expect_trees({
      {"x = class;", "(; (= x ?))"},
      {"x = (b class;", "(; (= x b))"},
      {"f(enum, a, super)", "(; (call f a))"},
      {"function yield(import){}", "(function ? (block))"},
      {"if (a) let;", "(if a (; ?) ?)"},
      {"a export", "(; a) (; ?)"},
  });
}

// Spans do not always match the tokens. In the first case y has 3-5, with the blank before it; a
// number has no length, as 2-2 in the call; the string at 5-8 leaves out its closing quote; and a
// call starts at its parenthesis, not at the name. Code that cuts text by these spans depends on
// such offsets.
TEST_F(JsParser, SpansAreThoseThatTheRulesAreTunedTo) {
  expect_trees(
      {
          {"x = y;", "(;@0-6 (=@0-5 x@0-1 y@3-5))"},
          {" x = 'ab' \n", "(;@1-9 (=@1-9 x@1-2 'ab'@5-8))"},
          {"f(1) . b [ c]", "(;@0-13 ([]@8-13 (.@4-8 (call@1-4 f@0-1 1@2-2) b@6-8) c@10-12))"},
          {"( - a ++, /b/ )", "(;@0-15 (sequence (-@1-8 (post++@5-8 a@3-5)) /b/@10-12))"},
          {"a, 'b' + 'cd'",
           "(;@0-13 (sequence a@0-1 (binary@2-13 'b'@3-5 + 'cd'@9-12 <bcd@3-6/2>)))"},
          {"( this ? [ ] : new a )",
           "(;@0-22 (?:@1-20 (this@1-6) (array@9-12) (new@15-20 a@18-20)))"},
          {"( { ab : 1, get c() { } })",
           "(;@0-26 (object@2-25 (:@4-10 ab@4-5 1@9-9) (get@12-23 c@16-16 (lambda@20-23 _ "
           "(block@20-23)))))"},
          {" function f( a ) { }", "(function@1-20 f@10-11 a@13-14 (block@17-20))"},
          {"for ( var a in b) ;",
           "(for-in@0-19 (var@5-11 (def@10-11 a@10-11 _)) b@14-16 (empty@18-19))"},
          {"if(a); else if(b); else;",
           "(if@0-24 a@3-4 (empty@5-6) (if@12-24 b@15-16 (empty@17-18) (empty@23-24)))"},
          {"switch(a){ default: b }", "(switch@0-23 a@7-8 (case@11-21 _ (;@20-21 b@20-21)))"},
          {"try {} catch ( e ) {}", "(try@0-21 (block@4-6) (catch@7-21 e@15-16 (block@19-21)) _)"},
          {R"( \"a\")", R"((;@1-6 "a\"@2-5))"},
      },
      spans::shown);

  const parsed script(host, " a; b \n");
  // The blanks around the statements are left out: a is at 1 and b ends at 5.
  EXPECT_EQ(script.parser.program->start, 1);
  EXPECT_EQ(script.parser.program->end, 5);
}

TEST_F(JsParser, APayloadOfAnotherKindIsNone) {
  const parsed script(host, "a");
  const js_node* statement = script.parser.program->items.first;
  EXPECT_NE(js_node_payload<js_expression_statement>(statement), nullptr);
  EXPECT_EQ(js_node_payload<js_call>(statement), nullptr);
  // The only statement has no successor, so this asks for the payload of a null node.
  EXPECT_EQ(js_node_payload<js_call>(statement->next), nullptr);
}

// An unexpected token is placed at its start, so the semicolon of the first case is at 4. A
// construct that is well formed but not allowed is placed behind what was read: the second default
// ends at 29, and the stray break ends with its semicolon at 17.
TEST_F(JsParser, RecordsWhatIsWrongAndWhere) {
  const struct {
    const char* source;
    js_error_id id;
    i32 offset;
  } cases[] = {
      {"a = ;", JS_ERR_UNEXPECTED_TOKEN, 4},
      {"a 1", JS_ERR_UNEXPECTED_NUMBER, 2},
      {"a.'b'", JS_ERR_UNEXPECTED_STRING, 2},
      {"function f(a b", JS_ERR_UNEXPECTED_IDENTIFIER, 13},
      {"var a, ", JS_ERR_UNEXPECTED_END, 7},
      {"({get", JS_ERR_UNEXPECTED_END, 5},
      {"const a;", JS_ERR_UNEXPECTED_TOKEN, 7},
      {"({set a()", JS_ERR_UNEXPECTED_TOKEN, 8},
      {"for (var a, b in", JS_ERR_UNEXPECTED_TOKEN, 14},
      {"try {} catch ()", JS_ERR_UNEXPECTED_TOKEN, 14},
      {"throw\na", JS_ERR_NEWLINE_AFTER_THROW, 5},
      {"a = /b", JS_ERR_UNTERMINATED_REGEX, 6},
      {"++1", JS_ERR_BAD_ASSIGN_TARGET, 3},
      {"f()++a", JS_ERR_BAD_ASSIGN_TARGET, 3},
      {"1 /= 2/", JS_ERR_BAD_ASSIGN_TARGET, 1},
      {"switch (a) {default: default:", JS_ERR_MULTIPLE_DEFAULTS, 29},
      {"try {}", JS_ERR_TRY_WITHOUT_HANDLER, 6},
      {"a: function f(){break a", JS_ERR_UNKNOWN_LABEL, 23},
      {"a: a: ;", JS_ERR_DUPLICATE_LABEL, 5},
      {"switch (a) {default: continue", JS_ERR_ILLEGAL_CONTINUE, 29},
      {"while (a); break;", JS_ERR_ILLEGAL_BREAK, 17},
      {"while (a) function f(){break", JS_ERR_ILLEGAL_BREAK, 28},
      {"function f(){} return", JS_ERR_ILLEGAL_RETURN, 21},
      {"({a: 1, b: 2, get a(){}", JS_ERR_DATA_ACCESSOR_CLASH, 23},
      {"({get a(){}, a: 1", JS_ERR_DATA_ACCESSOR_CLASH, 17},
      {"({get a(){}, set a(v){}, get a(){}", JS_ERR_REPEATED_ACCESSOR, 34},
      // A failure in the leading strings is not retried, so no later error replaces this one.
      {"'', function(){for (f() in a);}", JS_ERR_BAD_FOR_IN_TARGET, 23},
  };
  for (const auto& [source, id, offset] : cases) {
    // Copied, because the parsed script is gone at the end of this statement.
    const js_error error = parsed(host, source).parser.lexer.error;
    EXPECT_EQ(error.id, id) << source;
    EXPECT_EQ(error.offset, offset) << source;
  }
}

// Parsing resumes at the failing token, not at the next statement: in the first case a is dropped
// and b starts afresh. When the failure lies inside a function, the whole function is lost and the
// rest of its body is read as top-level code.
TEST_F(JsParser, DropsAFailedStatementAndGoesOnWhereItFailed) {
  expect_survivors({
      {"a b", "(; b)"},
      {"a = 1 } b", "(; (= a 1)) (; b)"},
      {"function f(){a; ) b; }", "(; b)"},
      {"(a): b", "(; b)"},
      {"a = new function(){b}", "(block (; b))"},
      {"a = /b\nc", "(; b) (; c)"},
      // Neither an error among the leading strings nor a lexical one is got past.
      {"'a'; 'b' c; d", "(; 'a')"},
      {"'a' + 1; 'b' c; d", "(; (binary 'a' + 1)) (; c) (; d)"},
      {"a; b = #; c", "(; a)"},
      // The context of the failure stays.
      {"function f(){) return", "(return _)"},
      {"while (a) ) break", "(break _)"},
      {"a: ) break a", "(break a)"},
      {"function f(){a: ) break a", ""},
  });
}

// Each closing parenthesis fails on its own, so the number of pieces is the number of failures.
TEST_F(JsParser, GivesUpAfterTooManyFailures) {
  EXPECT_EQ(parsed(host, repeat(");", JS_TOLERATED_ERRORS) + "a").parser.result, JS_RC_OK);
  EXPECT_EQ(parsed(host, repeat(");", JS_TOLERATED_ERRORS + 1) + "a").parser.result, JS_RC_SYNTAX);
  // Each failure also leaves its nesting behind.
  EXPECT_EQ(parsed(host, repeat(repeat("(", 22) + ";", 2) + "a").tree(), "(; a)");
  // Two groups of 22 leave 44 levels, which still lets a parse; two of 23 leave 46 and do not,
  // though one group alone is well within the 47 that a single expression may nest.
  EXPECT_EQ(parsed(host, repeat(repeat("(", 23) + ";", 2) + "a").tree(), "");
}

TEST_F(JsParser, FailsOnlyWhenNoStatementSurvives) {
  const std::pair<const char*, status> cases[] = {
      {"", STATUS_BAD_ARGUMENT},       {" // a", STATUS_OK},
      {"a; b = ;", STATUS_OK},         {"b = ;", JS_RC_ANALYSIS_FAILED},
      {"/* a", JS_RC_ANALYSIS_FAILED}, {"#", JS_RC_ANALYSIS_FAILED},
  };
  for (const auto& [source, answer] : cases)
    EXPECT_EQ(parsed(host, source).answer, answer) << source;
  // Callers that test with failed() therefore do not see a script without surviving statements as
  // a failure.
  EXPECT_FALSE(failed(JS_RC_ANALYSIS_FAILED));
}

// Constructs use up different shares of the limit, hence 47 parentheses but 198 unary operators.
// Each is tried at its deepest and one level deeper.
TEST_F(JsParser, NestsExactlyToItsLimits) {
  const struct {
    const char* open;
    const char* core;
    const char* close;
    i64 deepest;
  } cases[] = {
      {"(", "a", ")", 47},    {"{", "", "}", 48},         {"!", "a", "", 198},
      {"new ", "a", "", 198}, {"while(a)", ";", "", 199}, {"function f(){", "", "}", 200},
  };
  for (const auto& [open, core, close, deepest] : cases) {
    for (const i64 depth : {deepest, deepest + 1}) {
      const parsed script(host, repeat(open, depth) + core + repeat(close, depth));
      EXPECT_EQ(script.is_one_statement(), depth == deepest) << open << depth;
      // The counter has to return to zero after a refused nesting too, not only after an accepted
      // one.
      EXPECT_EQ(script.parser.depth, 0);
    }
  }
}

void run_on_small_stack(std::function<void()> action) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * KIB), 0);
  // Captures nothing, so that it converts to the plain function pointer that pthread_create takes;
  // the action travels through the argument.
  const auto run = [](void* argument) -> void* {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &action), 0);
  // The thread works on action by address, so this function must not return before it has ended.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(JsParser, NoScriptOverflowsASmallStack) {
  run_on_small_stack([&] {
    // Repeated to the largest size, none of these forms a complete text. The parser has to answer
    // with a syntax error instead of using up the 256 KiB of stack.
    for (const char* piece : {"(",
                              "[",
                              "{",
                              "!",
                              "new ",
                              "a.",
                              "a=",
                              "a?",
                              "a(",
                              "a[",
                              "if(a)",
                              "for(;;)",
                              "for(a in b)",
                              "do ",
                              "try{",
                              "try{}catch(e){",
                              "switch(a){default:",
                              "function f(){",
                              "(function(){",
                              "({get a(){",
                              "a+new {a:",
                              "a+new {get a(){function f(){function f(){"}) {
      const parsed script(host, fill(piece));
      EXPECT_EQ(script.parser.result, JS_RC_SYNTAX) << piece;
    }
  });
}

TEST_F(JsParser, LongFlatTextsParseWholeInLinearTimeAndMemory) {
  // The 5,000 names share their first 32 characters and differ only in the number. Comparing each
  // with its predecessors would take about 12.5 million comparisons, each running through the
  // common start.
  std::string accessors;
  for (int i = 0; i < 5000; ++i)
    accessors += "get " + repeat("k", 32) + std::to_string(i) + "(){},";
  // These are long but must not count as deep: the else branches alone chain 23,831 statements,
  // far above the nesting limits, and still have to form a single one.
  const std::string sources[] = {
      fill("a.") + "a",
      "a" + fill("()"),
      fill("a+") + "a",
      fill("'a'+") + "a",
      fill("if(a);else ") + ";",
      "[" + fill("{},") + "]",
      "[" + fill("function(){},") + "]",
      "({" + accessors + "})",
  };
  run_on_small_stack([&] {
    for (const std::string& source : sources)
      EXPECT_TRUE(parsed(host, source).is_one_statement()) << source.substr(0, 20);
  });
  // That is 16 MiB for the largest script, or 64 bytes for each byte of source, taken as the peak
  // over these sources.
  EXPECT_LT(host.peak_bytes(), 64 * LARGEST_SCRIPT);
}

TEST_F(JsParser, ASmallScriptTakesLittleMemory) {
  EXPECT_TRUE(parsed(host, "f({a: function(){}})").is_one_statement());
  // Rules out a large fixed block being taken up front for a script of some twenty characters.
  EXPECT_LT(host.peak_bytes(), 2 * KIB);
}

TEST_F(JsParser, SurvivesEveryFailedAllocation) {
  // One labelled statement that uses many kinds of nodes, so failures strike in many places and
  // is_one_statement still tells whether the tree is whole.
  constexpr std::string_view SOURCE =
      "a: for (var i = 0; i < 'b' + 'c'; i++) try { if (!this) break a; else if (x) debugger; "
      "switch (/d/) { case 1: throw new e(f, g) } } catch (h) { do ; while (i, j) "
      "for (k in {l: [m ? n.o : p()], get q() { while (r) with (s) return t = function(u){} }}); }";
  host.fail_each(operation::allocation, [&] {
    const parsed script(host, SOURCE);
    // Running out of memory may cost statements, but the answer is still not a failure.
    EXPECT_FALSE(failed(script.answer));
    // Printing follows every link of what is left.
    const bool is_whole = script.is_one_statement() && script.tree().find("<bc/2>") != SOURCE.npos;
    // The folded text of b and c is required as well, since the statement can be complete without
    // it. Something may be missing only if an allocation did fail.
    EXPECT_TRUE(is_whole || host.has_failed());
    EXPECT_EQ(script.tree().find("does not build"), SOURCE.npos);
  });
}

}  // namespace
