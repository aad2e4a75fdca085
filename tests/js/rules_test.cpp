// The pass as a whole, through real scans: its gate, the texts that it picks, and hostile scripts.
#include <pthread.h>

#include "tests/js/walked_script.h"
#include "tests/support/scanning.h"

namespace {

// The longest script for which the gate opens: the cases below have it open at 262144 bytes and
// shut at 262145.
constexpr i64 MAX_LENGTH = 256 * KIB;

// A script that does not open the gate, and that the rule with this id accepts at any length.
constexpr u32 WITNESS_ID = 30353;
// Comes back with its keywords and filler already in place, so a pattern appended to it can bring
// its own @ and starts at offset 400.
std::string witness() {
  return script_of(
      "var a;$306.$957==$1289;$306.$957;$1238.$158=$306.$957;$1238.$1592;$53;$597;$957;$957;"
      "@'$1623';$943.$490('$1657').$1215;",
      400);
}

std::string opener() { return kw(155) + ";"; }

std::string element(const std::string& script, const std::string& attributes = "") {
  return "<script" + attributes + ">" + script + "</script>";
}

// Whether the gate opened is seen only through the witness behind it, which fires if the rules ran
// and stays silent if they did not.
TEST(Gate, OpensOnlyForASignWithinItsBand) {
  struct gate_case {
    std::string pattern;
    i64 length;
    bool opens;
  };
  const std::string attribute = "$1238.$1592.$1376;";
  const std::string writes = "'$572 $45 $572 $45 $572 $1674 $45';";
  const std::string variables = repeat("$276a;", 71) + "'$1007 $616 $670';";
  const std::string digits = "'" + filler(32769, '1') + "';";
  // Pairs of lengths mark the ends of a band: $1144 opens from 2049 to 8191 bytes, and not at 2048
  // or 8192. Other pairs keep the length and change the order, a count or the side of the filler
  // on which the sign stands.
  const gate_case cases[] = {
      {"@", 5000, false},
      {"$155;@", MAX_LENGTH, true},
      {"$155;@", MAX_LENGTH + 1, false},
      {"$1144;@", 2048, false},
      {"$1144;@", 2049, true},
      {"$1144;@", 8191, true},
      {"$1144;@", 8192, false},
      // The band goes by the length before comments are stripped.
      {"$1144;/*" + filler(2000) + "*/@", 3000, true},
      {"'$1141 $660';$283;$283;@", 40000, true},
      {"'$1141 $660';$283;$283;$283;@", 40000, false},
      {"$1423;$283.$672;@", 4096, true},
      {"$1423;$283.$672;@", 4095, false},
      {"$283.$672;$1423;@", 4096, false},
      {digits + "@", 70000, true},
      {digits + repeat("{}", 50) + "@", 70000, false},
      {attribute + "$1376;@", 9999, true},
      {attribute + "$1376;@", 10000, false},
      {"$1445;@", 3000, true},
      {"a$1445;@", 3000, false},
      {"$1706;" + repeat("$268;", 4) + "@", 5000, true},
      {"$268;$1706;" + repeat("$268;", 3) + "@", 5000, false},
      {"/*" + filler(500) + "*/@" + writes, 3000, true},
      {writes + "@", 3000, false},
      {variables + "@$672;", 15000, true},
      {variables + "/*" + filler(500) + "*/@$672;", 15000, false},
  };
  for (const auto& [pattern, length, opens] : cases) {
    const std::string script = script_of(witness() + pattern, length);
    EXPECT_EQ(fires(WITNESS_ID, as_javascript(script)), opens)
        << pattern.substr(0, 60) << " at " << length;
  }
}

TEST(Pass, JudgesWholeScriptObjectsButNoOtherText) {
  const std::string script = opener() + witness();
  EXPECT_TRUE(fires(WITNESS_ID, as_pdf_script(script)));
  // One letter short of <?xml, the text still counts as a script; with the whole word at its start
  // it does not.
  EXPECT_TRUE(fires(WITNESS_ID, as_javascript("<?xm;" + script)));
  EXPECT_FALSE(fires(WITNESS_ID, as_javascript("<?xml;" + script)));
  EXPECT_FALSE(fires(WITNESS_ID, as_extension_script(script)));
  EXPECT_FALSE(fires(WITNESS_ID, as_xml_part(element(script))));
}

TEST(Pass, JudgesOnlyTheJavaScriptElementsOfAPage) {
  // The gate is opened by an element of its own, so a negative result means that the markup was
  // not judged, not that the gate stayed shut.
  const auto judged = [](const std::string& markup) {
    return fires(WITNESS_ID, as_page(element(opener()) + markup));
  };
  EXPECT_TRUE(judged(element(witness(), " language=javascript")));
  EXPECT_TRUE(judged(element(witness(), " language=other")));
  EXPECT_FALSE(judged(element(witness(), " language=vbscript")));
  EXPECT_FALSE(judged("<body onload=\"" + witness() + "\">"));
}

TEST(Pass, GoesOnAfterScriptsThatDoNotParse) {
  const std::string broken =
      element("/* only a comment */") + element("while(class);") + element(")))))))))))");
  EXPECT_TRUE(fires(WITNESS_ID, as_page(element(opener()) + broken + element(witness()))));
  // Without the witness nothing fires, so the detection above cannot come from the broken
  // elements.
  EXPECT_FALSE(fires(WITNESS_ID, as_page(element(opener()) + broken)));
}

TEST(Pass, FirstRuleEndsTheTableAndOnlyAFinalOneThePage) {
  const std::string decoder =
      script_of("function f(){}function g(){}$664($1013);$616.$763($606);$672(f);s='") +
      filler(2250) + "';";
  // The 260 pairs of eight bytes make a string of 2080, above the 2049 with which the MarkedPairs
  // case fires.
  const std::string marked_pairs = "a='" + repeat("koko11ab", 260) + "';";

  // The id of the earlier rule is switched off here.
  const scan_request both = as_javascript(opener() + marked_pairs + witness());
  EXPECT_TRUE(fires(30267, both));
  // The earlier match ends the table for this script even though its id is not enabled, so the
  // witness further down is not reported.
  EXPECT_FALSE(fires(WITNESS_ID, both));

  // With one script per element, the match of 318 ends only its own table and the next element is
  // still judged. The match of 30267 is final for the page, so the witness after it is not
  // reached.
  scan_request page =
      as_page(element(opener()) + element(decoder) + element(marked_pairs) + element(witness()));
  page.enabled = {318, 30267};
  EXPECT_TRUE(fires(318, page));
  EXPECT_TRUE(fires(30267, page));
  EXPECT_FALSE(fires(WITNESS_ID, page));
}

TEST(Pass, JudgesTheLastOfThousandsOfScriptElements) {
  const std::string page = element(opener()) + repeat(element("eval(a.b);"), 4500);
  EXPECT_TRUE(fires(WITNESS_ID, as_page(page + element(witness()))));
}

TEST(Pass, SmallScriptCostsLittleMemory) {
  const walked_script script("eval(a.b);");
  // Working memory has to follow the size of the script: these ten bytes must not cost a large
  // fixed buffer.
  EXPECT_LT(script.host.peak_bytes(), 8 * KIB);
}

// Runs the action on a thread with a stack of 256 KiB and waits for it. The join keeps the action,
// and whatever it captured by reference, alive for as long as the thread uses them.
void run_on_small_stack(std::function<void()> action) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * KIB), 0);
  // Captures nothing, so that it converts to the plain function pointer that pthread_create takes.
  const auto run = [](void* function) -> void* {
    (*static_cast<std::function<void()>*>(function))();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &action), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// The witness in front shows that the pass ran to its end.
TEST(Pass, DeepScriptsFitASmallStack) {
  // The a gives pieces such as .a and () something to attach to, while the line break lets those
  // that start a statement, such as if or try, follow without a semicolon.
  const std::string head = opener() + witness() + "a\n";
  for (const std::string piece :
       {"(", "[", "!", "new ", ".a", "()", "if(a)", "if(a);else ", "function f(){", "try{"}) {
    // The division rounds down and one byte is kept for the closing semicolon, so the script never
    // exceeds MAX_LENGTH, which would shut the gate and hide the witness.
    const i64 times = (MAX_LENGTH - std::ssize(head) - 1) / std::ssize(piece);
    // Built on the normal stack, so that only the scan itself has to fit the small one.
    const scan_request request = as_javascript(head + repeat(piece, times) + ";");
    run_on_small_stack([&] { EXPECT_TRUE(fires(WITNESS_ID, request)) << piece; });
  }
}

}  // namespace
