/*
 * Checks script detection rules by building JavaScript-like text around each limit and watching
 * whether the numbered rule fires. A test lays keywords, declarations and punctuation into filler
 * at chosen offsets, then hands the text to expect_edges with small edits that each take one
 * requirement away, or asks script_fires about a neighbouring value. The helpers near the top
 * write declarations and split words so that the edits can find them by exact spelling. Offsets,
 * lengths and repeat counts therefore belong together, and changing one can make an edit test a
 * different limit.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

using std::string;

// The value goes between single quotes unescaped, so a quote inside it would end the string early.
// There are no spaces around the equals sign, and edits such as "x='" depend on that.
string var(const string& name, const string& value) { return kw(276) + name + "='" + value + "';"; }

string path_between_objects() { return kws({909, 1373, 909, 1592}); }

// ---- Words that are spelled in pieces

string spelled_methods(std::initializer_list<keyword_id> methods) {
  // A word "abcdef" becomes x['ab','cdef']; on a line of its own. A keyword shorter than two
  // characters would make substr(2) throw.
  string lists;
  for (const keyword_id id : methods) {
    lists += "\nx['" + kw(id).substr(0, 2) + "','" + kw(id).substr(2) + "'];";
  }
  return sample(4000)
      .put(0, kws({276, 276, 276, 276, 103, 1525}) + ballast({{'"', 102}, {',', 30}}))
      .put(1200, "\nif (y)\n" + kw(276) + "x=" + kw(1525) + lists)
      .put(2500, "\n" + kw(576) + "{\nx[0]")
      .put(3500, "\n}" + kw(1141) + "(e)");
}

TEST(JsFile2, ThreeSpelledMethodsAreWeakAndFourAreFinal) {
  // Only rule 20189 is enabled, so a final detection by another rule cannot decide the answer.
  const auto is_final = [](const string& text) {
    scan_request request = as_javascript(text);
    request.enabled = {20189};
    return ends_in_final_detection(request);
  };
  expect_edges(as_javascript, 20189, spelled_methods({357, 45, 1469}),
               {{"\nif (", "\nif~("},
                {"x=" + kw(1525), "=x" + kw(1525)},
                {"\n" + kw(576), "~" + kw(576)},
                {"x[0]", "x[0~"},
                {"}" + kw(1141), "\"" + kw(1141)},
                {kw(1141) + "(", kw(1141) + "x"}});
  // Two methods do not fire at all, three fire without ending the request, and a fourth makes the
  // detection final.
  EXPECT_FALSE(script_fires(20189, spelled_methods({357, 45})));
  EXPECT_FALSE(is_final(spelled_methods({357, 45, 1469})));
  EXPECT_TRUE(is_final(spelled_methods({357, 45, 1469, 238})));
}

// Each word in two halves: the assignments of the halves to names, and the sums of those names.
struct split_words {
  // The first word "abcdef" gives qa_x="ab";qa_y="cdef"; and the next word uses qb, so each word
  // has its own pair of names.
  string definitions;
  // Holds one "(qa_x + qa_y);" per word, in the order of the definitions. It is kept apart so that
  // a test can place the sums far from the halves.
  string sums;

  split_words(std::initializer_list<keyword_id> words, i64 padding = 0) {
    char letter = 'a';
    for (const keyword_id id : words) {
      const string name = string("q") + letter++;
      // The padding follows the keyword, so it lands in the second half. It lengthens the
      // definitions but leaves the sums as they are.
      const string word = kw(id) + filler(padding);
      definitions +=
          name + "_x=\"" + word.substr(0, 2) + "\";" + name + "_y=\"" + word.substr(2) + "\";";
      sums += "(" + name + "_x + " + name + "_y);";
    }
  }
};

TEST(JsFile2, AddedNamesMustSpellSevenWords) {
  // Exactly seven words are split, so an edit that spoils a single sum leaves only six.
  const split_words words({926, 1012, 1393, 704, 1469, 1449, 507});
  const string text =
      sample(6000, 'k')
          .put(0, kws({637, 616, 92, 234, 103}) + padded("qa_xx;", 30) + words.definitions)
          .put(2500,
               words.sums + ballast({{')', 40}, {']', 10}, {'+', 40}, {'=', 60}, {'"', 100}}));
  // Each edit keeps the length of what it replaces. Nothing after it moves, and only the spelling
  // can change the result.
  expect_edges(as_javascript, 60049, text,
               {{"qa_xx;", "qa_x;;"}, {"qc_x + ", "qc_x+  "}, {"qb_y);", "qb_y,;"}});
}

TEST(JsFile2, JoinedOperandsMustSpellADownloader) {
  const split_words six({926, 1012, 1393, 704, 1469, 1449}, 10);
  const string declared = repeat(kw(276) + "z='';", 41) + six.definitions;
  // Writes `more` operands named u, so `more` must be at least 1. The return type is spelled out
  // because put does not yield a std::string, and auto would deduce the builder's type.
  const auto with_operands = [&](i64 more) -> string {
    return sample(4000)
        .put(0, declared)
        .put(2000,
             six.sums + "(u" + repeat("+u", more - 1) + ");" + ballast({{'"', 100}, {'+', 1}}));
  };
  expect_edges(as_javascript, 60050, with_operands(39), {{"qa_y=", "qa_z="}});
  // Six sums have 12 operands. With 39 more there are 51 and the rule fires; with 38 there are 50
  // and it does not.
  EXPECT_FALSE(script_fires(60050, with_operands(38)));

  const split_words two({909, 238});
  expect_edges(as_javascript, 60064,
               sample(3000)
                   .put(0, kw(939) + "('" + kw(926) + "');" + two.definitions +
                               ballast({{'+', 61}, {'=', 81}, {'"', 182}}))
                   .put(2000, ";" + two.sums + kws({572})),
               {{"('", "(~"}, {"qb_y=", "qb_z="}});

  // The 130 bytes of padding make every second half long, which gives the edit that cuts 60 bytes
  // before a closing quote something to shorten. The sums add 8 operands to the 13 named u.
  const split_words four({34, 171, 1012, 1469}, 130);
  expect_edges(as_javascript, 60078,
               sample(3000)
                   .put(0, kws({1651, 909}) + four.definitions + ballast({{'+', 41}, {'"', 82}}))
                   .put(1000, kws({103, 103, 103, 103}) + "#######")
                   .put(2000, kws({103}) + four.sums + "(u" + repeat("+u", 12) + ");"),
               {{"u+u", "u~u"}, {"####", kw(103)}, {filler(60) + "\"", "\""}, {"qd_y=", "qd_z="}});
}

TEST(JsFile2, AFunctionMayHideAtAnyStepThatFitsHalfTheText) {
  const auto spread = [](i64 step, i64 length) {
    string hidden;
    // Each byte of the keywords is padded to `step`, so the hidden word is read by taking every
    // step-th byte of the string.
    for (const char byte : kws({1651, 909, 926})) hidden += padded(string(1, byte), step);
    return string(sample(length).put(0, var("x", hidden)).put(1100, kws({1523, 103})));
  };
  EXPECT_TRUE(script_fires(20216, spread(2, 1200)));
  EXPECT_TRUE(script_fires(20216, spread(5, 2006)));
  // One byte of text decides at step 5: half of 2006 is 1003, while half of 2005 rounds down to
  // 1002.
  EXPECT_FALSE(script_fires(20216, spread(5, 2005)));
}

// ---- Long strings in base64

TEST(JsFile2, TheTextOfAnElementIsSetToAnEncodedString) {
  const string property = "e." + kw(1322) + " = ";
  // "name;" and 98 bytes of filler put the opening quote at offset 103. The first edit adds one
  // byte and moves it to 104.
  expect_edges(as_javascript, 60056,
               sample(40000)
                   .put(0, "name;" + filler(98) + "'dmfy" + path_between_objects() + kws({672}))
                   .put(1000, ballast({{'+', 1001}, {'"', 2000}, {'(', 1}}))
                   .put(30000, property + "name;"),
               {{"name;", "name;~"}, {"name;", "name'"}, {" = name", " ~ name"}});
  // The last edit changes no wording; it only pushes the property 9000 bytes further from the
  // start.
  expect_edges(as_javascript, 60058,
               sample(9000)
                   .put(0, kws({276}) + path_between_objects() + property + "'dmfy")
                   .put_at_end(kws({586})),
               {{"'dmfy", "~dmfy"}, {kw(909), filler(13)}, {"e.", filler(9000, '#') + "e."}});
  // The quote stands at offset 1023, and one more byte in front of it makes that 1024.
  expect_edges(as_javascript, 60074,
               sample(20000)
                   .put(0, kws({276, 672}) + "name;" + path_between_objects())
                   .put(1023, "'dmfy")
                   .put(19000, property + "name;"),
               {{"'dmfy", "~'dmfy"}, {"= name", "= na;e"}});
}

TEST(JsFile2, AnEncodedStringIsReturnedOrListed) {
  // The encoded text begins 26 bytes after the start of kw(234), which stands at 4500, half of the
  // 9000 bytes. One edit widens that distance to 27, the other moves the keyword to 4501.
  expect_edges(as_javascript, 60059,
               sample(9000)
                   .put(0, kws({637}) + repeat(kws({637, 234}), 41) +
                               ballast({{'\'', 102}, {'"', 22}, {'/', 31}}))
                   .put(4500, padded(kws({234}), 26) + "dmfy")
                   .put_at_end(kws({1007, 276, 103})),
               {{"dmfy", "~dmfy"}, {"~~" + kw(234), "~~~" + kw(234)}});
  // The string holds 4 + 16997 = 17001 characters. Moving its last ~ behind the bracket leaves
  // 17000 without changing the length of the text.
  const string list = kw(276) + "x=['dmfy" + filler(16997) + "'];";
  expect_edges(as_javascript, 60095,
               padded(list + path_between_objects() + kws({672, 1651, 939, 234}), 20000),
               {{"~']", "']~"}, {"x=[", "[=["}});
}

// ---- Strings and what they are assigned to

TEST(JsFile2, SevenLongStringsMustBeUnused) {
  string lines;
  // Runs from a to g, giving the seven names namea to nameg, each at the start of a line and
  // holding 30 bytes.
  for (char letter = 'a'; letter < 'h'; ++letter) {
    lines += string("name") + letter + "='" + filler(30) + "'\n";
  }
  // The edits use a name again, cut a string to 29 bytes, shorten a name, and take a declaration
  // off the start of its line.
  expect_edges(
      as_javascript, 60054,
      sample(5000)
          .put(0, lines + kws({324, 576, 1141, 1651, 1525}) +
                      ballast({{'[', 11}, {'.', 41}, {'+', 61}, {'(', 91}, {',', 101}, {'"', 402}}))
          .put_at_end(kws({1229}) + "last"),
      {{"last", "namec"}, {"~'\n", "'\n"}, {"nameg", "namg"}, {"\nnameb", ";nameb"}});
}

TEST(JsFile2, ALongStringMustNotBeUsedAfterItsDeclaration) {
  // The string holds 4098 characters, and turning # into a quote ends it at 4097. "last" has as
  // many letters as "name", so that edit adds a use of the name without moving anything.
  expect_edges(as_javascript, 60060,
               sample(60000)
                   .put(0, var("z", "z") + kw(276) + "name = '" + filler(4097) + "#'")
                   .put(40000, kws({276, 672}) + path_between_objects() +
                                   ballast({{'"', 4002}, {'(', 1}}) + "last"),
               {{"#", "'"}, {"last", "name"}, {"= '", "= ("}, {"last", filler(2100)}});
}

TEST(JsFile2, LongDeclaredStrings) {
  // The # marks the 1024th character, so an edit can remove exactly one and leave 1023.
  const string value = filler(1023) + "#";
  expect_edges(as_javascript, 60079,
               padded(repeat(var("x", value), 3) + kws({576, 926, 1393, 946, 1193, 1141}), 9000),
               {{"#", ""}, {kw(276), kws({276}) + kw(276)}});

  const string decoder = kws({943, 590, 140, 1013, 672, 763});
  // The declaration starts at offset 1023 and its string is 1025 long. Removing # leaves 1024
  // characters; doubling ~ adds a byte in front and pushes the start past 1023.
  expect_edges(as_javascript, 60081, padded(filler(1023) + var("x", value + "~") + decoder, 3000),
               {{"#", ""}, {"~", "~~"}});
  // Here the short array stands first and the keywords begin at 1023, so a doubled ~ between them
  // moves the keywords rather than the declaration.
  expect_edges(as_javascript, 60081,
               sample(3000).put(0, kw(276) + "x=['a'];").put(1023, kws({1449}) + decoder),
               {{"x=", "=="}, {"'a'", "~a~"}, {"~", "~~"}});

  // The call is given abcd while the declared name is abc, so a name that merely begins with the
  // declared one is accepted. One extra letter passes and 17 do not. The string itself is 4097
  // long, one above the failing edit.
  expect_edges(
      as_javascript, 60082,
      padded(var("abc", filler(4096) + "#") + kws({1573, 283, 1288, 846}) + kw(672) + "(abcd)",
             9000),
      {{"#", ""}, {"(abcd", "(abxd"}, {"(abcd", "(abc" + filler(17, 'd')}});

  // The longer strings need five letters: abcd is one short, and abcd1 has a digit in the fifth
  // place.
  expect_edges(as_javascript, 60086,
               sample(5000)
                   .put(0, repeat(var("x", "1"), 13) + repeat(var("x", "abcde"), 16))
                   .put_at_end(kws({909, 590, 490, 1013, 590, 763, 490, 318})),
               {{"abcde", "abcd"}, {"abcde", "abcd1"}, {"'1';", "'1';" + kws({276})}});

  // The value is padded to 257 bytes, so removing # gives 256, while turning it into a second
  // brace keeps the length. The last edit stretches the name from one letter to 15.
  expect_edges(
      as_javascript, 60093,
      sample(3000).put(0, var("x", padded("f(){#", 257))).put(2500, kws({1427, 283, 846, 909})),
      {{"#", ""}, {"#", "{"}, {"f(", "g("}, {"x=", filler(15, 'x') + "="}});
}

TEST(JsFile2, TinyStringsAndStringsThatBeginWithZero) {
  // Everything but the tiny strings stays the same here, so the three calls below differ only in
  // how those are written.
  const auto script = [](const string& strings) -> string {
    return sample(3000)
        .put(0, kws({1651, 1651, 1141}) + strings)
        .put(1100, repeat("'012345678';", 17) + repeat(kws({276}), 51) +
                       ballast({{'%', 1}, {'^', 1}, {'\\', 2}, {'0', 257}}));
  };
  // Seven plain one-character strings are enough. The longer strings begin with 0 and have nine
  // characters; the edit cuts them to eight.
  expect_edges(as_javascript, 60085, script(repeat("'a';", 7)),
               {{"'a'", "'aa'"}, {"'012345678'", "'01234567'"}});
  // Four added strings do the work of seven plain ones, and a space after the plus does not
  // matter. Turning the plus into a minus does.
  expect_edges(as_javascript, 60085, script(repeat("x+'a';x+ 'a';", 2)), {{"x+ ", "x- "}});
  // Three empty strings and two added ones also suffice. An added string may have three characters
  // but not four.
  expect_edges(as_javascript, 60085, script(repeat("'';", 3) + repeat("x+'abc';", 2)),
               {{"abc", "abcd"}});
}

TEST(JsFile2, ALongEscapedArgumentEndsAtTwoParenthesesAndASemicolon) {
  // The doubled backslash puts the four characters \x23 into the script, 16000 bytes in all. The
  // two bytes of filler let an edit find where the percent signs begin.
  const string text = padded(kws({276, 1651, 926, 1393, 909}), 1100) + kws({939, 572}) +
                      repeat("\\x23", 4000) + filler(2) + ballast({{'%', 300}, {'\\', 300}}) +
                      "\")) ;" + kws({586, 171, 1069, 586});
  expect_edges(as_javascript, 20205, text,
               {{")) ;", "));~"}, {filler(100, '%'), ""}, {"~~%", filler(100, '"') + "~%"}});
}

TEST(JsFile2, WordsThatStandInStrings) {
  string replaced;
  for (const keyword_id id : {926, 1393, 1373, 909, 704}) {
    // Padding each call to 80 bytes keeps the five words at equal distances. The edit that puts 32
    // bytes in place of an argument stretches the call itself.
    replaced += padded("x." + kw(939) + "(a,'" + kw(id) + "')", 80);
  }
  expect_edges(as_javascript, 60067, padded(replaced + ballast({{'"', 42}}), 1100),
               {{"x.", "x~"}, {"a,'", "a,~"}, {"(a,", "(" + filler(32)}});

  // Only the first assignment has no declaration and has spaces around its equals sign, so an edit
  // of "x = " cannot touch the other three.
  const string assigned =
      "x = '" + kw(507) + "';" + var("x", kw(34)) + var("x", kw(926)) + var("x", kw(704));
  expect_edges(as_javascript, 60073, padded(assigned, 17000), {{"x = ", "x + "}, {"x = ", "= "}});
  // The triple is repeated three times, so the second edit adds a fourth kw(846) just before the
  // closing keyword.
  expect_edges(as_javascript, 60077,
               kws({190}) + assigned + repeat(kws({283, 1288, 846}), 3) + kws({69}),
               {{"x='", "x+'"}, {kw(69), kws({846, 69})}});
}

TEST(JsFile2, StringsAppendedToAName) {
  // The two semicolons put the first of 40 appends at offset 2. One edit moves it to 1, another
  // moves it 155 bytes further on, and the last puts a stray byte before a string.
  expect_edges(
      as_javascript, 60087,
      padded(";;" + repeat("abc+='x';", 40) + ballast({{'=', 501}, {'+', 501}, {'"', 600}}), 9000),
      {{";;", ";"}, {";;", filler(157)}, {"';abc+='", "';abc+=~'"}});
  // The filling is a letter, so the name runs from offset 0 through the a at 99 and is 100 letters
  // long. Doubling the a makes it 101.
  expect_edges(as_javascript, 60101,
               sample(3000, 'k')
                   .put(99, "a+= 'x';" + repeat("a+='x';", 20))
                   .put_at_end(kws({276, 1525, 1651, 1523})),
               {{"a+= ", "aa+= "}, {"a+='", "a-='"}});
}

// ---- Names that come again

TEST(JsFile2, ANumberAssignedToAnUnderscore) {
  const string text = sample(1100)
                          .put(0, "; _ = 2045;")
                          .put(50, kws({1651, 909, 357, 238, 45}))
                          .put_at_end(kws({637, 234, 572}));
  // Three digits are too few and seven too many, and a letter straight after the digits spoils the
  // number.
  expect_edges(as_javascript, 20195, text,
               {{"2045", "204"}, {"2045", "2045a"}, {" 2045", "2045678"}, {" _", "~_"}});
  // Six digits still fire, even with no space after the equals sign and nothing in front of the
  // underscore.
  EXPECT_TRUE(script_fires(20195, edited(text, {"; _ = 2045", "_ =204567"})));
}

TEST(JsFile2, AnAliasOfEvalIsCalledAtTheEnd) {
  // The bare "ab;" just before the end mentions the alias without calling it, so the call has to
  // be found after it.
  const string text =
      kw(276) + ";ab=" + kw(672) + ";" + repeat(kw(446) + "(1,2);", 30) + "ab;ab(x)";
  expect_edges(as_javascript, 20202, text,
               {{"ab(", "ab["}, {";ab=", ";;b="}, {kw(672), kw(672) + "x"}});
  // The alias may stand for kw(525) as well as for kw(672).
  EXPECT_TRUE(script_fires(20202, edited(text, {kw(672), kw(525)})));
}

TEST(JsFile2, TheFirstDecoderMustBeCalledOften) {
  const string head = kws({909}) + repeat(kws({276}), 21) + ballast({{'"', 52}, {'+', 31}});
  // The function called far opens 2000 bytes earlier, so the name whose 30 calls count is that of
  // the function nearest to the decoding keywords.
  const string decoder = kw(637) + "name(){" + kws({590, 590, 490, 590, 763, 490});
  expect_edges(as_javascript, 60070,
               head + kw(637) + "far(){" + filler(2000) + decoder + repeat(";name()", 30),
               {{";name(", ";name["},
                {kws({590, 590}), kws({590})},
                {kw(637) + "name", kw(637) + "x;" + kw(637) + "name"}});
}

TEST(JsFile2, EvalIsGivenFunctionsOfTheScript) {
  const string calls = kw(672) + "(abc);" + kw(672) + "(ninebytes);";
  // Both names passed to kw(672) must be defined. One edit misspells the second definition, and
  // another puts four calls with the unknown name z in front of the real two.
  expect_edges(as_javascript, 60071,
               sample(4000)
                   .put(0, calls + kw(637) + "abc(;" + kw(637) + "ninebytes(;" +
                               repeat(kws({1651, 276, 276}), 21) +
                               ballast({{'7', 501}, {'+', 21}, {'-', 21}, {'"', 52}}))
                   .put(3000, repeat("'01';", 16)),
               {{"ninebytes(", "ninebytess("},
                {"'01", "'0x"},
                {calls, repeat(kw(672) + "(z);", 4) + calls}});
  // f(g is a nested call of two different names and is passed over in favour of ab(ab. Turning it
  // into f(f makes an earlier match for which no function exists. The function abc shows that ab
  // must match as a whole name.
  expect_edges(as_javascript, 60072,
               padded(kw(672) + "(f(g(x)));" + kw(672) + "(ab(ab(x)));" + kw(637) + "abc(){" +
                          kws({234}) + kw(637) + "ab(){" + kws({763, 660, 490, 1508, 234}),
                      1100),
               {{"ab(ab(", "ab(abc("}, {"f(g", "f(f"}, {"abc()", "ab()"}});
}

// ---- Functions and declarations

TEST(JsFile2, OneShortFunctionUnescapesAndFourLongerOnesDoNot) {
  // The length counts the leading line break and the closing brace, so functions joined together
  // start exactly `length` bytes apart.
  const auto function = [](const string& body, i64 length) {
    return padded("\n" + kw(637) + body, length - 1) + "}";
  };
  const string unescaping = function(kws({234, 572}), 60);
  const string plain = function(kws({234}), 150);
  // The four plain functions are 150 bytes long and one of 149 already fails. The unescaping
  // function has 60 bytes and must stay unique and short: a second one, or a length of 121, breaks
  // the match.
  expect_edges(as_javascript, 20196,
               padded(kws({672}) + function(kws({1007, 576, 1141}), 600) + unescaping +
                          repeat(plain, 4) + function(kws({833}), 600),
                      4200),
               {{plain, function(kws({234}), 149)},
                {plain, plain + function(kws({234, 572}), 150)},
                {plain, edited(plain, {"}", ")"})},
                {unescaping, function(kws({234, 572}), 121)}});
}

TEST(JsFile2, DeclarationsAtRegularDistances) {
  const auto declaration = [](i64 length) { return padded(kw(276), length, 'k'); };
  const string even = repeat(declaration(560), 3);
  // The second edit leaves the distances alone and puts another keyword inside a gap, so what
  // stands between the declarations matters too.
  expect_edges(as_javascript, 20198,
               even + declaration(440) + repeat(declaration(550), 8) + kws({1523, 1013}) +
                   "['e~~~~~~" + kws({103}),
               {{even, repeat(declaration(560), 2) + declaration(611)},
                {even, declaration(560) + padded(kws({276, 1651}), 560) + declaration(560)},
                {"'e", "'x"}});
  // Only one gap changes in the edit, from 319 to 320 bytes.
  expect_edges(as_javascript, 20194,
               padded(declaration(300) + repeat(declaration(100), 5) + declaration(319) +
                          repeat(declaration(50), 5),
                      4500) +
                   kws({926, 946, 1193, 1007, 1013, 103}),
               {{declaration(319), declaration(320)}});
}

TEST(JsFile2, ChainsAreFollowedPastStartsThatFail) {
  const string document = kw(306) + "[\"" + kw(1238);
  // Twenty pairs without the bracket and quote come first. The search has to go on past them to
  // the one start that is written out as `document`.
  expect_edges(
      as_javascript, 20201,
      sample(4000)
          .put(0, repeat(kws({306, 1238}), 20) + document + kws({1651, 276, 276, 276, 490}))
          .put(1000, kws({672, 672, 672, 672, 763}))
          .put_at_end(kws({846})),
      {{"[\"", "['"}, {kw(763), filler(40) + kw(763)}});

  const string method = kws({616, 92, 1651});
  // The same three keywords stand at 0 and at 3000, but only the second set is followed closely by
  // two of kw(616). The last edit draws kw(763) 200 bytes nearer.
  expect_edges(as_javascript, 20209,
               sample(6000)
                   .put(0, kws({276, 1706, 280, 672, 1651, 1007, 1013, 234, 846}) + method +
                               ballast({{'7', 100}, {'"', 200}, {',', 60}}))
                   .put(3000, method + filler(20) + kws({616, 616}))
                   .put(3600, kws({763, 234}))
                   .put(5000, kws({1651, 576, 1141})),
               {{kws({616, 616}), kws({616})}, {filler(200) + kw(763), kw(763)}});
}

TEST(JsFile2, ExactlyOneFunctionIsPassedInAString) {
  const string quoted = "(\"" + kw(1651) + "(";
  // The quoted opening may occur once only, and its parenthesis must follow the keyword directly.
  expect_edges(as_javascript, 60094,
               padded(kw(672) + "(" + kws({1651, 1007, 606, 1013, 606, 590, 1508}) + "=" +
                          kws({1651}) + quoted,
                      70000),
               {{quoted, quoted + quoted}, {quoted, "(\"" + kws({1651})}, {"=", "+"}});
}

TEST(JsFile2, TwoFunctionsOfLongDataCountFromTheLastLandmark) {
  // The long filler stands between two declarations, so removing some of it shortens the data
  // without touching a keyword.
  const string function = kws({637, 276}) + filler(4100) + kws({276, 1672, 234});
  const string body = kws({516, 797, 234}) + function + function;
  expect_edges(as_javascript, 60098, padded(kws({1373}) + body, 40000),
               {{kw(1373), ""}, {function, function + function}, {filler(10), ""}, {kw(1672), ""}});
  // With objects around the path, the search begins at the first declaration.
  EXPECT_FALSE(script_fires(60098, padded(path_between_objects() + body, 40000)));
  // The same objects around the path do no harm when they come after the functions and a
  // declaration comes before them.
  EXPECT_TRUE(script_fires(60098, padded(kws({276}) + body + path_between_objects(), 40000)));
  expect_edges(as_javascript, 60098, padded(kws({276, 276, 103, 103, 276}) + body, 50000),
               {{kw(103), "~~~~"}});
  // The landmark need not be near the start: here the whole body begins at 30000.
  expect_edges(as_javascript, 60098,
               sample(70000).put(30000, kws({276}) + body).put_at_end(kws({672})), {{kw(672), ""}});
}

// ---- Operators and comments

TEST(JsFile2, OperatorsNearKeywords) {
  const string code = kw(590);
  expect_edges(as_javascript, 60075,
               padded(kws({909, 1651, 1013, 664, 606, 763, 234, 1651}) + code + "(i%n);" +
                          kws({1013, 763}) + code + "^k;" + kws({234}),
                      2100),
               {{"(i%", "(^%"}, {"^k", filler(40) + "^k"}});
  expect_edges(
      as_javascript, 60080,
      padded(kws({103, 939, 1019, 283, 1473, 763}) + filler(40) + kw(763) + "(a&1|b<<2)", 2100),
      {{"<<", "<"}, {"a&", "&&"}});
  // Exactly 18 bytes separate the += from kw(763), and one more is too many.
  expect_edges(as_javascript, 60091,
               kws({1123, 897, 234, 664}) + "x+=" + filler(18) + kw(763) + "(a^b)" +
                   ballast({{'=', 51}, {'+', 51}}),
               {{"+=", "+=~"}, {"a^", filler(50) + "^"}});
}

TEST(JsFile2, TwentyOfThirtyLinesAreComments) {
  // Eleven plain lines and twenty comment lines come first. Adding a plain line, or taking one
  // slash from a comment, tips the share.
  expect_edges(as_javascript, 60083,
               padded(repeat("x\n", 11) + repeat("//x\n", 20) +
                          kws({926, 1393, 1344, 643, 946, 1002, 261, 926}) + ballast({{'/', 81}}),
                      70000),
               {{"x\n", "x\nx\n"}, {"//x", "/x"}});
}

}  // namespace
