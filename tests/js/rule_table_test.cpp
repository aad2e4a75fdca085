// Each rule on an inert script that has just what it asks for, and on that script's near misses.
#include "tests/js/walked_script.h"
#include "tests/support/scanning.h"

namespace {

// One change to a pattern; an empty second string takes the piece out.
struct edit {
  std::string from;
  std::string to;
};

// A script that a rule accepts, with its variations. The pattern at the given length must yield
// the id. Each miss is applied alone and must yield no detection, and so must the unchanged
// pattern at each missing length; hits are changes that the rule has to tolerate. In a pattern, $n
// stands for keyword n, and @ marks where filler brings the script to its length, so an edit
// alters the contents but leaves the total as it was.
struct rule_case {
  const char* name;
  u32 id;
  i64 length;
  std::string pattern;
  std::vector<edit> misses{};
  std::vector<i64> missing_lengths{};
  std::vector<edit> hits{};
};

// The length counts the bytes between the quotes; the literal takes up two more in the script.
std::string text(i64 length) { return "'" + filler(length) + "'"; }

// Changes only the first occurrence, so an edit to a repeated piece lowers its count by one. If
// the piece is not in the pattern, the expectation fails and replace then throws out_of_range, so
// an edit that no longer fits its pattern cannot pass unnoticed.
std::string edited(std::string pattern, const edit& change) {
  const std::size_t at = pattern.find(change.from);
  EXPECT_NE(at, std::string::npos) << change.from;
  return pattern.replace(at, change.from.size(), change.to);
}

std::vector<rule_case> number_list_cases() {
  // The numbers are character codes raised by 3: the t of http, 116, becomes the 119 that one of
  // the edits splits over two joined strings.
  const std::string url = codes_of("go http://example.invalid/`" + filler(100, 'x'), 10, 3);
  const std::string packed = "$672(function(p){}(" + text(600) + ".$283));";
  // Six groups of eight bytes put the seventh dash at offset 48 of the string. The edits to -b
  // show that this group too needs both its dash and a hex digit.
  const std::string dashes = repeat("-a~~~~~~", 6) + "-b" + filler(2950);
  const std::string mark = "ghijklmnop";
  // Puts the mark before every two digits, so 3930 becomes ghijklmnop39ghijklmnop30. The digits
  // must be even in number, or the last group would hold just one.
  const auto pairs = [&mark](const std::string& digits) {
    std::string result;
    for (std::size_t at = 0; at < digits.size(); at += 2) result += mark + digits.substr(at, 2);
    return result;
  };
  const std::string nops = pairs("39303930");
  const std::string size = pairs("305832303030");

  // The first four cases share the id 20020, so a match tells that one of the rule's forms held,
  // not which. In HexPairs, 4 + 6 + 2991 pairs make 3001, at 12 bytes each; taking one out leaves
  // 3000, which misses. Turning the first g into x gives the first pair a mark unlike the others.
  // In DashedHexGroups, ss= moves the string from offset 30 to 31, and that alone makes it a miss.
  return {
      {"UrlInString",
       20020,
       700,
       "@s='" + url + "';for(;;);",
       {{"for(;;)", ""}, {"for", "$1238.$45($572);for"}},
       {1600},
       {{"for(;;)", "while(a)"}, {"119,", "11'+'9,"}}},
      {"UrlInArray",
       20020,
       700,
       "s=[" + url + "0];@",
       {{"[", "['a'+'b',"}},
       {},
       {{"[" + url + "0]", "new a(" + url + "0)"}}},
      {"UrlAfterPackedScript", 20020, 1300, packed + "s='" + url + "';for(;;);@", {{"(p)", "(q)"}}},
      {"StringAfterAttribute",
       20020,
       3100,
       "$1376(" + text(3000) + ");@",
       {{"$1376", "$1376;$1376"}, {"~", ""}}},
      {"DashedHexGroups",
       20023,
       3100,
       filler(28, ';') + "s='" + dashes + "';@",
       {{"s=", "ss="}, {"-b", "-g"}, {"-b", "~b"}}},
      {"CodeAmongDashes",
       20021,
       3200,
       "s='" + repeat("a.index-~of", 4) + "(b)" + repeat("-~", 1500) + "';$1206;@",
       {{"a.index", "a.xndex"}, {"(b)", "()"}, {"$1206", ""}, {"s=", filler(99, ';') + "s="}}},
      {"HexPairs",
       20057,
       37000,
       "s='" + nops + size + repeat(mark + "20", 2991) + "';@",
       {{mark + "20", ""}, {nops + size, size + nops}, {"g", "x"}}},
      {"MashedCatchParameter",
       20022,
       2500,
       "try{$1238}catch(sdfg){}s=" + text(2100) + ";@",
       {{"sdfg", "sdf"}, {"sdfg", "s111a"}, {"sdfg", "sdfh"}, {"s=", filler(300, ';') + "s="}}},
  };
}

std::vector<rule_case> unpacker_cases() {
  // An array takes 3 + 898 + 2 = 903 bytes, so the twenty in LongArrays put the code after them at
  // 18060. With one taken out that code starts at 17157 and the rule misses; with 1000 semicolons
  // in its place it starts at 18157 and the rule fires. What counts is therefore the offset, not
  // the twentieth array.
  const std::string array = "a=[" + repeat("1,", 449) + "];";
  const std::string decoder = "function f(){}function g(){}$664($1013);$616.$763($606);";
  // Measured with the keywords filled in, because $n and the word it stands for differ in length.
  // SmallDecoder fires at 2350 bytes above this and misses at 2351.
  const i64 decoder_length = std::ssize(script_of(decoder));
  const std::string vbscript = kw(138) + " " + kw(1213);
  // X has code 88, so an edit to "88," changes a padding number and leaves the codes of the two
  // keywords alone.
  const auto codes = [&vbscript](i64 before, i64 after) {
    return codes_of(filler(before, 'X') + vbscript + filler(after, 'X'));
  };
  // Brings the list to exactly 41 numbers, so dropping a single 88 leaves 40, which misses. The
  // signed size keeps the subtraction in signed arithmetic.
  const i64 spare = 41 - std::ssize(vbscript);

  // Repeat counts and string lengths sit right at a rule's limit. MarkedPairs has a string of 9 *
  // 8 + 8 + 1969 = 2049 bytes, and 2048 misses; Alphabet has 8 + 53 = 61, and 60 misses.
  // SplitCodes takes names of 4 to 9 letters. In HexEscapes a sixth $23 is one too many. In
  // CodesInString the keywords must end by the 99th number and have at least one number after
  // them: 99 and one more fires, 100 and one more misses, and so does a list that ends with the
  // keywords.
  return {
      {"GeneratedNames",
       30343,
       40000,
       "(function(abcd1,abcd2){try{" + repeat("abcd3;", 9) + "}catch(e){}});a=" + text(16000) +
           ";b=" + text(14718) + ";@",
       {{"abcd3", "abce3"},
        {"function", "function f"},
        {",abcd2){", "){abcd2;"},
        {"~", ""},
        {"(", "(function(p,q){});("},
        {"(", repeat("(function(){});", 5) + "("}},
       {39999},
       {{"(", repeat("(function f(p,q){});", 4) + "("}}},
      {"PaddedString",
       20019,
       12000,
       "function f(x){return x.$283('#!').$846('')}$672(f(" + text(10001) + "));@",
       {{"#!", "#a"}, {"#!", "#!%"}, {"~", ""}, {"(f(", "(f(a,"}, {"$846", "a"}},
       {11999}},
      {"MarkedPairs",
       30267,
       2200,
       "a='" + repeat("koko11ab", 9) + "koko11cd" + filler(1969) + "';@",
       {{"koko11cd", "koko12cd"}, {"~", ""}}},
      {"Alphabet",
       50097,
       5000,
       "k='abcdefgh" + filler(53) + "';" + repeat("$268;", 4) + repeat("$763;", 3) +
           "s=" + text(3000) + ";@$672(s);",
       {{"$268;", ""}, {"$763;", ""}, {"gh", "gx"}, {"~", ""}, {"(s);", filler(50, ';')}}},
      {"Arithmetic",
       30352,
       8000,
       filler(40, ';') + "15232;$574;$943.$140;s=" + text(4000) + ";$616.$763($943);@",
       {{"15232", "15233"}, {"~", ""}},
       {7999},
       {{filler(40, ';') + "15232;", ""}}},
      {"HexEscapes",
       30272,
       21000,
       "function $922(){}" + repeat("$23;", 5) + "s='\\x41" + filler(20477) + "';@",
       {{"~", ""}, {"$23;", "$23;$23;"}, {"\\x", "xx"}, {"$922()", "f($922)"}}},
      {"MarkedEnd",
       84,
       700,
       "a.$939($572);$672(a);s='" + filler(450) + "$395" + filler(50) + "';@",
       {{"$395~", "$395"}, {"$672", filler(50, ';') + "$672"}}},
      {"LookupTable",
       483,
       2047,
       "$672;$1013;$590;$943.$487;f$977" + text(120) + ");@",
       {{"$977", "(" + text(50) + ",g$977 0),"}},
       {800, 2048, 20000}},
      {"XorStrings",
       301,
       8001,
       repeat("$1290;", 5) + "$663='$1706';$590;$1508;$763;$1013;" + filler(50, ';') +
           "$1238.$45($1515($572($1290)));@",
       {{"$1290;", ""},
        {"$1290;", filler(11, ';') + "$1290;"},
        {"'$1706", "'" + filler(90) + "$1706"}},
       {8000}},
      {"EscapedWriter",
       30096,
       3001,
       "$672($572(" + text(2500) + "));@$572;$45;$572;$45;'$572 $672" + filler(40) + "';",
       {{"'$572 $672", "'$672 $572"}, {filler(40) + "';", "';"}},
       {3000, 3502}},
      {"LongArrays",
       20005,
       20480,
       repeat(array, 20) + "f=function(){};g=function(){return};" +
           repeat("for(;a.$1013;)a.$1562;", 20) + "for(;a.$1013;);@",
       {{array, ""}, {"a.$1562", ""}, {"return", ""}},
       {20479, 36004},
       {{array, filler(1000, ';')}}},
      {"SmallDecoder",
       318,
       decoder_length + 2251 + 99,
       decoder + "$672(f);s=" + text(2250) + ";@",
       {{"$664($1013)", "$1013($664)"}, {"function g(){}", filler(14, ';')}},
       {decoder_length + 2251 + 100}},
      {"MarkedFunctions",
       30370,
       16000,
       "$1370;$145;$1603;$1370;s=" + text(5500) + ";" + repeat("function f(){}", 5) +
           repeat("x=function(){};", 15) + repeat("var a;", 200) + "@",
       {{"var a;", ""}, {"s=", "function g(){}s="}},
       {11000}},
      {"SplitCodes",
       30368,
       400,
       "function f(){$1238.$45($616.$763($664(a)))}var abcd=" + text(110) +
           ".$283.$1013;$1238.$45;$45;@",
       {{"abcd", "abc"}, {"abcd", "abcdefghij"}, {";$45;", ";"}},
       {399},
       {{"abcd", "abcdefghi"}}},
      {"CodesInString",
       20062,
       11000,
       "s='" + filler(10200) + codes(0, spare) + "';@$672($1238.$45);",
       {{"88,", ""},
        {"88,", "31,"},
        {"88,';", "88';"},
        {codes(0, spare), codes(spare, 0)},
        {codes(0, spare), codes(100 - std::ssize(vbscript), 1)}},
       {},
       {{"88,", "300,"}, {"~~", "~'+'~"}, {codes(0, spare), codes(99 - std::ssize(vbscript), 1)}}},
      {"CodesInCall",
       20062,
       20850,
       "$1238.$45($616.$763(" + repeat("1,", 10300) + "10," + codes(0, spare) + "1));@",
       {{"88,", ""}, {"$1238", filler(30, ';') + "$1238"}},
       {21000}},
  };
}

std::vector<rule_case> page_changer_cases() {
  // Shared by two cases with the same id but different lengths, 500 and 1500. The longer one adds
  // eight more $1188, and in either case removing one makes the rule miss.
  const std::string loop =
      repeat("$1188;", 3) + "function f(){while(a){return}}$1472.$803.$1013($572.$606);";
  // Named so that an edit can find it after the filler and move it in front, which keeps the
  // keywords and their order but changes their distance from the end.
  const std::string append = "'$1623';$943.$490('$1657').$1215;";
  // WrittenObjects holds two of these and two of the next; a single one of either is too few, and
  // swapping the two keywords inside the string misses as well.
  const std::string object = "$1238.$45('$601 $214" + filler(120) + "');";
  const std::string parameter = "$1238.$45('$320 $199" + filler(2100) + "');";

  // Missing lengths mostly lie one byte beyond the limit: HiddenFrame fires at 301 but not at 300,
  // TinyLoader at 500 but not at 501. AppendThenWrite and ScriptOnMouseMove have edits that move @
  // instead, so that the last keywords fall on the other side of the filler. In Download, turning
  // one of five catch blocks into finally leaves four, which is too few. ManyWindows misses when
  // another $168 is added.
  return {
      {"FrameOnMouseMove",
       50071,
       1200,
       "$1084;$54;$202;$1592('$776');a='b$1313" + filler(40) + "';$375;$202;@",
       {{"'b", "'" + filler(39)}, {"a=", filler(50, ';') + "a="}},
       {1199}},
      {"HiddenFrame",
       10140,
       301,
       "$939;$1238.$1592('$776').$67.$1433.$939;'$49';$1238.$873.$1215;@",
       {{"'$49';$1238.$873.$1215;", "$1238.$873.$1215;'$49';"}},
       {300, 700}},
      {"Lookups",
       50049,
       1025,
       "$53;$1238.$621;$1238.$853.$853.$1578.$1187;$1238.$1452.$1452.$1452;"
       "$660;$1238.$1592.$1556='$149';@",
       {{".$1452", ""}},
       {1024}},
      {"Base64Content",
       50056,
       301,
       "$1238.$621;$1238.$1592.$1215;$1238.$1592('$589',$32);$1556;$1215;$1238.$1592.$873;$194;@",
       {{"$1556", "a"}, {"$1556;", "$1556" + filler(60, ';')}},
       {300, 1024, 5000},
       {{"$1556", "$246"}}},
      {"Click",
       10272,
       10239,
       "$572;$1238.$1592.$1360.$1404.$453($194).$1360;@",
       {{"$572", "a"}},
       {10240},
       {{"$572", "$660"}}},
      {"ClickInString",
       10272,
       12000,
       "function f(){}s='" + filler(3000) + "$1592 $1360 $1404 $453 $194';$572(s).$45;@",
       {{"$1404 $453", "$453 $1404"}, {"(s)", "(1)"}, {"$194", "$194" + filler(400)}}},
      {"DecodingLoop",
       20015,
       500,
       loop + "$194;$53.$358.$1215;@",
       {{"while", "if"}, {"$1188;", ""}, {"$194", ""}}},
      {"DecodingLoopWithWrites",
       20015,
       1500,
       loop + repeat("$1188;", 8) + repeat("$1238.$45;", 21) +
           "$10;$10;$458.$490.$1013;$1592.$1215.$1215.$873;@",
       {{"$1188;", ""}, {".$45", ""}}},
      {"AppendThenWrite",
       20009,
       200,
       "$1238.$1592.$885.$1215;$632;$1238.$45;@$370;",
       {{"@$370;", "$370;@"}, {"@", "$632;@"}}},
      {"TinyLoader",
       30390,
       500,
       "function $295(){$1592('$1623');$621;$45('a$1327');$621.$1215($295)}@",
       {{"$621;", ""}, {"$1327", ""}, {"$295()", "f($295)"}},
       {501}},
      {"ScriptOnMouseMove",
       30353,
       600,
       "var a;$306.$957==$1289;$306.$957;$1238.$158=$306.$957;$1238.$1592;$53;$597;$957;$957;@" +
           append,
       {{"$957;$957;", "$957;"}, {"$597", ""}, {"var a", ""}, {"@" + append, append + "@"}}},
      {"WrittenObjects",
       20065,
       20480,
       "$1238.$1592('$776');$1238.$873.$1215($693);p=" + text(10300) +
           ";$509.$1238.$357;$509.$45($1672.$901($693));" + repeat(object, 2) +
           repeat(parameter, 2) + "@",
       {{object, ""}, {parameter, ""}, {"$601 $214", "$214 $601"}, {"$320 $199", "$199 $320"}},
       {20479}},
      {"Download",
       10297,
       2000,
       "$909('$1147').$357('$1070').$238;$909('$717').$822.$1186.$357.$45($704).$1469;" +
           repeat("try{}catch(e){}", 5) + "@",
       {{"catch(e)", "finally"}},
       {2001}},
      {"OldJava",
       30264,
       3001,
       "$405.$144('1.6.0');$895.$1556=$1620;'$179';@",
       {{"1.6.0", "1.7.0"},
        {"'$179", "'" + filler(90) + "$179"},
        {"$895", filler(990, ';') + "$895"}}},
      {"ManyWindows",
       441,
       239,
       repeat("$306.$357($168);", 2) + "'$982';@",
       {{"@", "$168;@"}, {"$982", ""}},
       {240}},
      {"CookieRedirect",
       30391,
       501,
       "$1238.$1138.$1198;@$938=$1205('$565');if($938){'$565';var $413;$306.$1255.$939($413)}",
       {{"('$565')", "()"}, {"{'$565';", "{"}, {"if($938)", "if(a)"}},
       {500}},
  };
}

class TreeRule : public testing::TestWithParam<rule_case> {};

TEST_P(TreeRule, HoldsBesideItsNearMisses) {
  const rule_case& rule = GetParam();
  // Parses a new script on each call, so no variation sees anything left by another. The result is
  // 0 when no rule matches.
  const auto detection = [](const std::string& pattern, i64 length) {
    return walked_script(script_of(pattern, length)).detection();
  };
  EXPECT_EQ(detection(rule.pattern, rule.length), rule.id);
  for (const edit& change : rule.hits)
    EXPECT_EQ(detection(edited(rule.pattern, change), rule.length), rule.id) << change.to;
  for (const edit& change : rule.misses)
    EXPECT_EQ(detection(edited(rule.pattern, change), rule.length), 0u)
        << change.from << " -> " << change.to;
  for (const i64 length : rule.missing_lengths)
    EXPECT_EQ(detection(rule.pattern, length), 0u) << length;
}

TEST_P(TreeRule, FiresInAScanOfAPage) {
  // The keyword that opens the gate gets an element of its own, so the rule's script keeps its
  // exact length and offsets.
  const std::string opens_gate = "<script>" + kw(155) + "</script>";
  const std::string script = script_of(GetParam().pattern, GetParam().length);
  EXPECT_TRUE(fires(GetParam().id, as_page(opens_gate + "<script>" + script + "</script>")));
}

TEST_P(TreeRule, ReportsEveryFailedAllocation) {
  // Built before any failure is set up, so the parse succeeds and only the allocations made inside
  // the callback are put to the test.
  walked_script script(script_of(GetParam().pattern, GetParam().length));
  script.host.fail_each(operation::allocation, [&] {
    // New for each run, so that detections from a run that broke off do not carry over. A run with
    // a failed allocation must report it even if a rule has already matched.
    detection_list list(script.host);
    const status result = js_rules_run_table(script.view, list);
    EXPECT_EQ(result, script.host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

// GoogleTest finds this through the namespace of rule_case, so it has to stay beside that type.
// PrintToStringParamName turns its output into the test's name, which must be unique within a
// suite and made of letters, digits and underscores.
void PrintTo(const rule_case& rule, std::ostream* out) { *out << rule.name; }

// ValuesIn copies the cases, so the returned vector may be a temporary.
INSTANTIATE_TEST_SUITE_P(NumberList, TreeRule, testing::ValuesIn(number_list_cases()),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Unpackers, TreeRule, testing::ValuesIn(unpacker_cases()),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(PageChangers, TreeRule, testing::ValuesIn(page_changer_cases()),
                         testing::PrintToStringParamName());

}  // namespace
