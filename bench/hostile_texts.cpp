/*
 * Builds a table of named stress texts, each with the kind of scan it is for and a function that
 * makes it at a requested size. Small combinators return those functions: flood repeats a unit,
 * nest wraps a core, distinct numbers its units, and halves joins two makers. Further makers draw
 * on the keyword table. The keyword lists are prepared when hostile_texts is called, while the
 * large texts are made only when a maker is called with a size.
 */
#include "bench/hostile_texts.h"

#include <algorithm>
#include <random>

#include "keywords/tables.h"
#include "tests/support/script_encoder.h"

namespace {

using std::string;

// ---- Ways to fill a size

string times(std::size_t count, const string& unit) {
  string text;
  while (count-- > 0) text += unit;
  return text;
}

// The size is spent on whole units alone, with head and tail on top; a size below one unit leaves
// just those two. The unit must not be empty, since its length is a divisor. The strings are
// captured by copy because the maker outlives this call.
text_maker flood(string head, string unit, string tail = "") {
  return [=](std::size_t size) { return head + times(size / unit.size(), unit) + tail; };
}

text_maker flood(string unit) { return flood("", std::move(unit)); }

// As many openers as closers around the core.
text_maker nest(string opener, string core, string closer) {
  // Depth counts pairs: "([" and "])" take 4 bytes together, so a size of 1000 gives 250 repeats
  // on either side of the core.
  return [=](std::size_t size) {
    const std::size_t depth = size / (opener.size() + closer.size());
    return times(depth, opener) + core + times(depth, closer);
  };
}

// A flood in which each '#' becomes a name that no other unit has.
text_maker distinct(string head, string unit, string tail = "") {
  return [=](std::size_t size) {
    // Unlike in flood, the head counts towards the size here, and the text may pass it by part of
    // a unit and the tail.
    string text = head;
    for (std::size_t number = 0; text.size() < size; ++number) {
      string name;
      // Writes the number in base 26 with the lowest digit first, always five letters: 0 is
      // "aaaaa", 1 is "baaaa" and 26 is "abaaa". Names begin to repeat after 26 to the fifth,
      // 11,881,376 units.
      for (std::size_t rest = number; name.size() < 5; rest /= 26) name += 'a' + rest % 26;
      // Every '#' of one unit gets the same name, so a unit can declare a name and use it again.
      for (const char byte : unit) byte == '#' ? text += name : text += byte;
    }
    return text + tail;
  };
}

// One half of the size each, for work that is the product of two counts.
text_maker halves(text_maker first, text_maker second) {
  // With n items in each half, work that pairs them grows as n times n, which a text of only one
  // sort would not show.
  return [=](std::size_t size) { return first(size / 2) + second(size / 2); };
}

// ---- Keywords

using word_list = std::vector<string>;

string keyword(keyword_id id) { return kwtab_decipher(KEYWORD_SET_1, id).bytes; }

// None may cut the script short: tags and comment openers are left out, and a line ends after each
// slash.
word_list keywords_up_to(std::size_t length) {
  word_list words;
  // Slot 0 is passed over; the ids in use start at 1.
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    const string word = keyword(id);
    const auto holds = [&](const char* part) { return word.find(part) != word.npos; };
    // The length is tested before a line end is added, so a returned word may be one byte longer
    // than the limit.
    if (word.size() > length || holds("<") || holds("/*")) continue;
    words.push_back(holds("/") ? word + '\n' : word);
  }
  return words;
}

// Few enough that each comes round often, and so common in chains that most chains begin again
// every time.
word_list chain_keywords() {
  word_list words;
  // The numbers are slots of KEYWORD_SET_1, so renumbering that table would silently pick other
  // words. They do not pass through the filter of keywords_up_to.
  for (const keyword_id id : {45,  276, 283,  306,  522,  572,  576,  606,  616,  664,  672,
                              763, 939, 1007, 1013, 1141, 1215, 1238, 1513, 1523, 1592, 1651}) {
    words.push_back(keyword(id));
  }
  return words;
}

// The last word is followed by after_each too, so that flood can repeat the result without two
// words running together.
string joined(const word_list& words, const string& after_each) {
  string text;
  for (const string& word : words) text += word + after_each;
  return text;
}

text_maker shuffled(word_list words, string after_each) {
  return [=](std::size_t size) {
    // Made anew with its default seed inside the maker, so each call gives the same sequence. The
    // word list must not be empty, as its size is the divisor below.
    std::minstd_rand random;
    string text;
    while (text.size() < size) text += words[random() % words.size()] + after_each;
    return text;
  };
}

// All starts of one keyword before any of the next, so that no chain fits its window.
text_maker in_runs(word_list words) {
  return [=](std::size_t size) {
    string text;
    // Each word gets an equal share, rounded down: at a size of 1000 the 22 chain keywords get 45
    // bytes each, so one of 6 letters comes 7 times. A word longer than its share is left out.
    for (const string& word : words) text += flood(word)(size / words.size());
    return text;
  };
}

// Each keyword begins inside the one before, as early as any does.
string overlapping_keywords() {
  // Joins the words greedily, taking each out of the list once it is placed, so every one is used
  // exactly once.
  word_list rest = keywords_up_to(KEYWORD_MAX_LENGTH);
  string text;
  while (!rest.empty()) {
    // Tries the longest overlap first, from 8 bytes down. No end condition is needed: at 0 the end
    // is empty, any remaining word starts with it, and the search succeeds.
    for (std::size_t shared = std::min<std::size_t>(text.size(), 8);; --shared) {
      const std::string_view end = std::string_view(text).substr(text.size() - shared);
      const auto next =
          std::ranges::find_if(rest, [&](const string& word) { return word.starts_with(end); });
      if (next == rest.end()) continue;
      // Only the part beyond the overlap is added: after a text ending in "at", a word "atob"
      // shares 2 bytes and adds "ob". The view of the text's end must not be used from here on,
      // because appending may move the text.
      text += next->substr(shared);
      rest.erase(next);
      break;
    }
  }
  return text;
}

// ---- Encoded scripts

// Headers whose blocks would end half the text further on, so that none is settled before then.
text_maker long_headers() {
  // The claim depends on the size, so the unit is built inside the maker: in a text of 1,000,000
  // bytes each header claims 500,000. Half the size has to fit in 32 bits.
  return [](std::size_t size) {
    return flood("#@~^" + encscript_length_field(static_cast<u32>(size / 2)) + "==")(size);
  };
}

}  // namespace

// The line end lets a script follow directly. Slot 672 is also among the chain keywords.
string gate_opener() { return keyword(672) + "." + keyword(94) + "(0);\n"; }

// A flood of three strings repeats only the middle one, and one of two strings repeats the second.
// The makers hold copies of the lists below, so they stay usable after this returns.
std::vector<hostile_text> hostile_texts() {
  using enum text_kind;
  const word_list all = keywords_up_to(KEYWORD_MAX_LENGTH);
  const word_list chained = chain_keywords();
  // Each round of decoding turns the leading "%25" into "%" and so removes one "25". Followed by
  // "41", this takes 70 rounds to reach "%41" and one more to reach "A".
  const string deep_escape = string("%") + times(70, "25");
  const string frame = "<body><iframe src=http://#.invalid/ width=1 height=1></iframe>";
  // The entry that nests to the limit makes its statement once, from a size of 120: "f(" and ")"
  // take 3 bytes, which gives 40 levels, and the flood then repeats that statement.
  return {
      {"escapes: one, nested throughout", any_code, flood("%", "25", "41")},
      {"escapes: many, nested 70 deep", any_code, flood(deep_escape + "41")},
      {"escapes: nested among broken ones", any_code, flood(deep_escape, "%&\\")},
      {"escapes: of every form", any_code, flood("x='", "%u0025\\x5cx41&#38;#x41;%u9090", "';")},

      {"keywords: overlapping", any_code, flood(overlapping_keywords())},
      {"keywords: all, shuffled", any_code, shuffled(all, " ")},
      {"keywords: all, in runs", any_code, in_runs(all)},
      {"keywords: short ones, packed", any_code, shuffled(keywords_up_to(4), "")},
      {"keywords: of chains, shuffled", any_code, shuffled(chained, ";")},
      {"keywords: of chains, in a cycle", any_code, flood(joined(chained, "(1);"))},
      {"keywords: of chains, in runs", any_code, in_runs(chained)},
      {"keywords: all, then one letter", any_code, flood(joined(all, " "), "a")},

      {"quotes: unclosed", any_code, flood("x=\"", "a\\\"")},
      {"quotes: nothing else", any_code, flood("\"'")},
      {"quotes: joined strings", any_code, flood("x=", "'a'+\"b\"&", "'';")},
      {"comments: unclosed", any_code, flood("/* ")},
      {"comments: many", any_code, flood("/**/a/*@if*/'/*'//\n")},
      {"comments: unclosed directives", any_code, flood("/*" + keyword(1573) + " ")},
      {"encoded: headers claiming half", any_code, long_headers()},
      {"numbers: one list", any_code, flood("x=[", "104,116,", "0];")},
      {"numbers: one string", any_code, flood("x='", "104,116,", "';for(;;);")},

      {"nesting: brackets", syntax, nest("([", "1", "])")},
      {"nesting: functions", syntax, nest("function f(){", "", "}")},
      {"nesting: to the limit, often", syntax, flood(nest("f(", "1", ")")(120) + ";")},
      {"syntax: one sum", syntax, flood("x=a", "+a", ";")},
      {"syntax: one chain of calls", syntax, flood("a", ".b()", ";")},
      {"syntax: tiny statements", syntax, flood("a;")},
      {"syntax: distinct names", syntax, distinct("", "var #='#';#:for(;;)break #;")},
      {"syntax: functions that catch", syntax, flood("x=function(a,b){try{a}catch(e){}};")},
      {"syntax: unclosed expressions", syntax, flood("a=/[")},

      {"vbscript: character codes", vbscript, flood("execute ", "chr(65)&chrw(66+1)&")},
      {"vbscript: declarations", vbscript, distinct("", "dim #\n#=\"#\"\n")},
      {"vbscript: comment lines", vbscript, flood("'\nrem\na\n")},
      {"vbscript: nested blocks", vbscript,
       nest("if a then\nfor b=1 to 2\n", "", "next\nend if\n")},

      {"tags: nested", markup, nest("<div>", "", "</div>")},
      {"tags: tiny", markup, flood("<a>b")},
      {"tags: unclosed", markup, flood("<a ")},
      {"tags: unclosed quotes", markup, flood("<a href=\"'")},
      {"tags: unclosed comments", markup, flood("<!--<![cdata[<?<%")},
      {"scripts: unclosed", markup, flood("<script>'</scrip<!--")},
      {"scripts: tiny", markup, flood("<script>a.b(c,'d');</script>")},
      {"scripts: external", markup, distinct("", "<script src=//#.invalid/#.js></script>")},
      {"scripts: in attributes", markup, flood("<a onload=a href=javascript:b>")},
      {"frames: hidden, distinct hosts", markup, distinct("<html>", frame)},
      {"frames: after the page's end", markup, distinct("<html><body></body></html>", frame)},
      {"frames: after many links", markup,
       halves(distinct("", "<a href=http://www.#.invalid/>"), distinct("", frame))},
      {"frames: long distinct domains", markup,
       distinct("",
                "<body><iframe width=1 height=1 src=http://########################.invalid/>")},
      {"frames: in one long style", markup,
       halves(flood("<div style='", "top:1px;", "'>"), flood("<iframe src=//a.invalid>"))},
      {"objects: with parameters", markup,
       distinct("", "<object classid=clsid:# width=1><param name=# value=#><embed src=#.swf>")},
      {"objects: applets", markup,
       halves(flood("<applet archive=a.jar code=a.class>"), flood("<param name=a value=b>"))},
      {"links: tiny", markup, flood("<a href=a>")},
      {"links: distinct hosts", markup, distinct("", "<a href=http://www.#.invalid/#>#</a>")},
      {"links: one long host", markup, flood("<a href=http://", "a.", "invalid/>")},
      {"links: forms and redirects", markup,
       distinct("",
                "<meta http-equiv=refresh content=0;url=//#.invalid><form action=//#.invalid>"
                "<input type=password name=#>")},
      {"attributes: one tag", markup, flood("<a ", "src=a ", ">")},
      {"attributes: empty URLs", markup, flood("<a src href>")},
      {"attributes: distinct", markup, distinct("<a ", "#=# ", ">")},
      {"attributes: references", markup, flood("<a href='", "&#37;25&amp;&#x", "'>")},
  };
}
