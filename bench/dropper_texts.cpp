/*
 * Writes script texts line by line from a seeded random generator. For each text, dropper_texts
 * seeds a text_maker with the index, draws a size, and calls the line function of one language
 * until that size is reached. The line functions share no state but the text_maker they are
 * handed. Each draw moves its generator on, so adding, removing or reordering a draw changes the
 * rest of that text.
 */
#include "bench/dropper_texts.h"

#include <cmath>
#include <random>

namespace {

using std::string;

class text_maker {
 public:
  explicit text_maker(unsigned seed) : random_(seed) {}

  // Both ends are included, and low must not exceed high.
  int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  string word(int low = 2, int high = 9) {
    string text;
    // The length is drawn once, before the first letter.
    for (int length = number(low, high); length > 0; --length) text += char('a' + number(0, 25));
    return text;
  }

  string words(int count) {
    string text;
    for (int each = 0; each < count; ++each) {
      if (each > 0) text += ' ';
      text += word();
    }
    return text;
  }

  string hex_name() {
    // The array also holds a terminating zero at index 16, which the draw from 0 to 15 leaves out.
    static constexpr char HEX[] = "0123456789abcdef";
    string name = "_0x";
    for (int digit = 0; digit < 4; ++digit) name += HEX[number(0, 15)];
    return name;
  }

  // A text cut into quoted pieces joined by a '+' or, in VBScript, an '&'.
  string glued(const string& text, char quote, const char* joint) {
    string glued;
    for (std::size_t at = 0; at < text.size();) {
      // The last piece is cut to what is left: the 14 characters of "MSXML2.XMLHTTP" with draws of
      // 4, 4, 4 and 3 end in a piece of 2. An empty text gives no piece at all, not even quotes.
      const std::size_t piece = std::min<std::size_t>(number(1, 4), text.size() - at);
      if (at > 0) glued += joint;
      glued += quote + text.substr(at, piece) + quote;
      at += piece;
    }
    return glued;
  }

  string address() { return "http://" + word(4, 8) + ".invalid/" + word(3, 6) + ".txt"; }

 private:
  std::mt19937 random_;
};

// The separator goes between codes only: "ab" with ", " gives "97, 98".
string char_codes(const string& text, const char* separator) {
  string codes;
  for (const char byte : text) {
    if (!codes.empty()) codes += separator;
    codes += std::to_string(byte);
  }
  return codes;
}

string javascript_line(text_maker& make) {
  const string name = make.hex_name();
  switch (make.number(0, 9)) {
    case 0: return "// " + make.words(make.number(2, 12)) + "\n";
    case 1: return "/* " + make.words(make.number(4, 30)) + " */\n";
    case 2: {
      string table = "var " + name + " = [";
      for (int entry = make.number(4, 30); entry > 0; --entry) {
        // The number is decimal but its two digits also read as hexadecimal, so each escape is
        // well formed, from \x41 to \x79.
        table += "'\\x" + std::to_string(make.number(41, 79)) + make.word(1, 6) + "', ";
      }
      return table + "'" + make.word() + "'];\n";
    }
    case 3: return "var " + name + " = " + make.glued(make.address(), '"', " + ") + ";\n";
    case 4:
      return "var " + name + " = new ActiveXObject(" + make.glued("MSXML2.XMLHTTP", '\'', "+") +
             "); // " + make.words(3) + "\n";
    case 5:
      return "eval(String.fromCharCode(" +
             char_codes("var " + make.word() + " = '" + make.words(3) + "';", ", ") + "));\n";
    case 6:
      // The words are all lower case, so the replace finds the two fillers and nothing else.
      return "var " + name + " = '" + make.word() + "QzQ" + make.word() + "QzQ" + make.word() +
             "'.replace(/QzQ/g, '');\n";
    case 7:
      return "function " + name + "(a, b) { return a[b] + \"" + make.word() + "\" + (b * " +
             std::to_string(make.number(2, 999)) + "); }\n";
    // The slashes stand inside a string, where a reader that looks for comments must not start
    // one.
    case 8: return "if (" + name + " == \"" + make.word() + "\") { " + name + " += '//'; }\n";
    default: return "\n";
  }
}

string vbscript_line(text_maker& make) {
  const string name = make.word(3, 8);
  switch (make.number(0, 6)) {
    case 0: return "' " + make.words(make.number(2, 12)) + "\r\n";
    case 1: return name + " = " + make.glued(make.address(), '"', " & ") + "\r\n";
    // The separator closes one call and opens the next, so "ab" becomes Chr(97) & Chr(98).
    case 2: return name + " = Chr(" + char_codes(make.word(4, 12), ") & Chr(") + ")\r\n";
    case 3:
      return "Set " + name + " = CreateObject(" + make.glued("MSXML2.XMLHTTP", '"', " & ") +
             ")\r\n";
    case 4: return "Execute(\"" + name + " = " + std::to_string(make.number(0, 99)) + "\")\r\n";
    case 5:
      return name + " = Replace(\"" + make.word() + "%%" + make.word() + "\", \"%%\", \"\")\r\n";
    default: return "\r\n";
  }
}

}  // namespace

std::vector<dropper_text> dropper_texts(int count) {
  std::vector<dropper_text> texts;
  for (int index = 0; index < count; ++index) {
    // A generator for each text keeps it independent of the count: text 5 is the same in a run of
    // 6 as in a run of 100.
    text_maker make(index);
    const bool is_vbscript = index % 4 == 3;
    // The exponent runs from 0 to 1, which spreads sizes evenly by ratio: a draw of 0 gives 2000,
    // 50 about 12,650 and 100 gives 80,000.
    const auto size = static_cast<std::size_t>(2000 * std::pow(40.0, make.number(0, 100) / 100.0));
    dropper_text dropper{"dropper" + std::to_string(index) + (is_vbscript ? ".vbs" : ".js"), ""};
    // The size is checked between lines, so a text ends on a whole line and may run past it by
    // part of one.
    while (dropper.text.size() < size) {
      dropper.text += is_vbscript ? vbscript_line(make) : javascript_line(make);
    }
    texts.push_back(std::move(dropper));
  }
  return texts;
}
