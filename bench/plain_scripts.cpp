/*
 * Makes one script from its number alone. The number picks one of four kinds and seeds a
 * script_writer, which holds the random generator and a pool of 30 names. plain_hostile_script
 * then adds lines of that kind until a drawn size is reached and closes with a call. The names
 * come from the one pool, so lines refer to each other's variables, and each draw affects all that
 * follow it.
 */
#include "bench/plain_scripts.h"

#include <cmath>
#include <random>
#include <string_view>

namespace {

using std::string;

// Pieces that string tables are cut from.
constexpr std::string_view PIECES[] = {
    "Act", "ive", "XOb",  "ject", "WScr", "ipt", "She", "ll",   "Run",    "Sav", "eTo", "File",
    "Str", "eam", "Open", "Send", "GET",  "res", "pon", "Body", "Temp",   "exe", "spl", "it",
    "jo",  "in",  "rev",  "erse", "char", "At",  "fro", "mCh",  "arCode", "ev",  "al",  "Func"};

class script_writer {
 public:
  // The pool is filled before any line is written. The leading underscore keeps a name from
  // starting with a digit, which noise may do; a name has 4 to 11 characters in all.
  explicit script_writer(unsigned seed) : random_(seed) {
    for (string& name : names_) name.append("_").append(noise(3 + below(8)));
  }

  // Gives 0 to bound - 1. The bound must not be 0, as it is a divisor.
  std::size_t below(std::size_t bound) { return random_() % bound; }

  string noise(std::size_t length) {
    constexpr std::string_view ALPHABET =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    string text;
    while (text.size() < length) text += ALPHABET[below(ALPHABET.size())];
    return text;
  }

  const string& name() { return names_[below(std::size(names_))]; }
  // A fixed choice, so that the array's declaration, its items and the closing call agree on one
  // name. It takes no draw.
  const string& first_name() const { return names_[0]; }
  string quote() { return below(2) ? "'" : "\""; }
  static string enclosed(std::string_view quote, const string& text) {
    return string(quote).append(text).append(quote);
  }
  string piece() { return string(PIECES[below(std::size(PIECES))]); }
  string host() { return "http://" + noise(4 + below(9)) + ".invalid/" + noise(6); }

  // `each` gives one item; there are `least` to `most` of them.
  template <class Item>
  string list(std::size_t least, std::size_t most, const string& between, Item each) {
    string text;
    // The number of items is drawn once: 2 to 8 means 2 plus a draw below 7. A `least` above
    // `most` would wrap round, as the counts are unsigned.
    for (std::size_t left = least + below(most - least + 1); left > 0; --left) {
      text += each();
      if (left > 1) text += between;
    }
    return text;
  }

 private:
  std::minstd_rand random_;
  string names_[30];
};

// A dropper's usual mixture: string tables, joined pieces, loops over character codes.
string mixed_line(script_writer& w) {
  // These are drawn whichever case follows, and a and b may turn out to be the same name. One
  // quote is kept for the line so that its strings close with what opened them.
  const string a = w.name(), b = w.name(), q = w.quote();
  switch (w.below(16)) {
    case 0: return "// " + w.list(2, 12, " ", [&] { return w.noise(2 + w.below(8)); });
    case 1: return "/* " + w.noise(10 + w.below(70)) + " */ var " + a + " = '" + w.noise(8) + "';";
    case 2:
      return "var " + a + " = " + w.list(2, 8, " + ", [&] { return q + w.piece() + q; }) + ";";
    case 3: return a + " += " + q + w.noise(1 + w.below(6)) + q + ";";
    case 4:
      return "var " + a + " = [" +
             w.list(5, 40, ", ", [&] { return w.enclosed("'", w.noise(3 + w.below(12))); }) + "];";
    case 5:
      return "var " + a + " = [" +
             w.list(10, 80, ",", [&] { return std::to_string(w.below(256)); }) + "];";
    case 6: return "var " + a + " = \"" + w.host() + "\"; // " + w.noise(10);
    // The line holds "//" twice, first within the string and then as a real comment.
    case 7:
      return "function " + a + "(" + b + ") { /* " + w.noise(20) + " */ return " + b + "[" +
             std::to_string(w.below(40)) + "] + " + b + ".charAt(" + std::to_string(w.below(10)) +
             "); }";
    case 8: return "try { " + a + "(" + b + ")(); } catch (e) { " + b + " = e; }";
    case 9: return a + " = " + b + ".split('').reverse().join(''); /* " + w.noise(15) + " */";
    case 10:
      return "var " + a + " = new Array(" +
             w.list(3, 25, ", ", [&] { return w.enclosed("\"", w.noise(2 + w.below(8))); }) + ");";
    case 11: return a + " = " + b + ".join(\"\"); eval(" + a + ");";
    case 12: return "var " + a + " = new ActiveXObject(" + b + " + \"." + w.noise(6) + "\");";
    case 13:
      // The operand of the exclusive or is 1 to 9; a 0 would leave the characters as they were.
      return "while (" + a + " < " + b + ".length) { " + a + " += String.fromCharCode(" + b +
             ".charCodeAt(" + a + ") ^ " + std::to_string(1 + w.below(9)) + "); " + a + "++; }";
    case 14:
      return "var " + a + " = { " +
             w.list(2, 12, ", ", [&] { return w.noise(4) + ": '" + w.noise(6) + "'"; }) + " };";
    default:
      return "if (" + a + " == " + b + ") { " + a + " = (" + b + " + '" + w.noise(4) + "') + (" +
             a + ")(); }";
  }
}

// Code cut into strings and joined again, between comments.
string joined_line(script_writer& w) {
  const string a = w.name(), b = w.name(), q = w.quote();
  switch (w.below(6)) {
    case 0: return "// " + w.noise(5 + w.below(36));
    case 1: return "/* " + w.noise(5 + w.below(56)) + " */";
    case 2:
      return a + " += " + q + w.noise(1 + w.below(5)) + q + " + " + b + " + " + q + w.noise(3) + q +
             ";";
    case 3:
      return "var " + a + " = " + w.list(2, 9, " + ", [&] { return q + w.piece() + q; }) + ";";
    case 4: return a + " = " + b + "(" + q + w.noise(5) + q + ", " + q + w.host() + q + ");";
    default:
      return a + " = (" + b + " + " + q + w.noise(2) + q + ") + " + q + w.noise(2) + q + "; // " +
             w.noise(8);
  }
}

// An array filled item by item, to be joined at the end.
string filling_line(script_writer& w, std::size_t index) {
  // Two draws in five give a comment and the other three an item.
  switch (w.below(5)) {
    case 0: return "// " + w.noise(5 + w.below(36));
    case 1: return "/* " + w.noise(5 + w.below(56)) + " */";
    default: {
      const string q = w.below(10) < 7 ? "'" : "\"";
      // The index counts lines, comments included, so the array has gaps. JavaScript's join treats
      // a gap as an empty string, so the closing line still works on it.
      return w.first_name() + "[" + std::to_string(index) + "] = " + q + w.noise(2 + w.below(11)) +
             q + ";";
    }
  }
}

string vbscript_line(script_writer& w) {
  const string a = w.name(), b = w.name();
  switch (w.below(9)) {
    case 0: return "' " + w.list(2, 10, " ", [&] { return w.noise(2 + w.below(8)); });
    case 1:
      // The separator closes one string and opens the next, giving "Act" & "ive" from two pieces.
      return "Dim " + a + ": " + a + " = \"" + w.list(2, 7, "\" & \"", [&] { return w.piece(); }) +
             "\"";
    case 2:
      // The codes run from 65 to 122, that is from 'A' to 'z'.
      return a + " = " +
             w.list(4, 30, " & ", [&] { return "Chr(" + std::to_string(65 + w.below(58)) + ")"; });
    case 3: return a + " = \"" + w.host() + "\"";
    case 4: return "rem " + w.noise(30);
    case 5:
      // Noise holds no comma, so the split gives back just the items that were listed.
      return a + " = Split(\"" + w.list(5, 40, ",", [&] { return w.noise(2 + w.below(7)); }) +
             "\", \",\")";
    case 6:
      // Colons put the whole loop on one line, so each draw of this case adds a complete block.
      return "For i = 0 To " + std::to_string(3 + w.below(88)) + ": " + a + " = " + a + " & Mid(" +
             b + ", i + 1, 1): Next";
    case 7: return "If " + a + " = " + b + " Then " + a + " = " + b + " & \"" + w.noise(5) + "\"";
    default:
      return "Function " + a + "(" + b + "): " + a + " = StrReverse(" + b + "): End Function";
  }
}

}  // namespace

// The size is 5000 times a power of 20 with an exponent from 0 to just below 1: a draw of 500
// gives about 22,360 bytes.
plain_script plain_hostile_script(std::size_t number) {
  // The 1 is added because this generator treats a seed of 0 as 1, which would give numbers 0 and
  // 1 the same draws.
  script_writer w(static_cast<unsigned>(number) + 1);
  const std::size_t kind = number % 4;
  const bool is_vbscript = kind == 3;
  // Spread evenly over the logarithm of the size.
  const std::size_t size = static_cast<std::size_t>(5000 * std::pow(20.0, w.below(1000) / 1000.0));
  // Drawn once for the script, so that its line ends do not mix.
  const string line_end = w.below(10) < 3 ? "\r\n" : "\n";

  string text =
      (is_vbscript ? "' " : "// ") + string("made up for timing; it does nothing") + line_end;
  // The array has to be declared before the first line that fills it.
  if (kind == 2) text += "var " + w.first_name() + " = new Array();" + line_end;
  // The size is tested before each line, so the last one may run past it, and the closing call
  // comes on top.
  for (std::size_t index = 0; text.size() < size; ++index) {
    switch (kind) {
      case 0: text += mixed_line(w); break;
      case 1: text += joined_line(w); break;
      case 2: text += filling_line(w, index); break;
      default: text += vbscript_line(w);
    }
    text += line_end;
  }
  if (is_vbscript) {
    // A VBScript statement calls a procedure without parentheses round its argument.
    text += "NoSuchSub" + w.noise(6) + " " + w.first_name() + line_end;
  } else if (kind == 2) {
    // Joins the items that the lines above stored, which gives the array a use at the end.
    text += "eval(" + w.first_name() + ".join('') + 'x');" + line_end;
  } else {
    text += "no_such_function_" + w.noise(6) + "(" + w.first_name() + ");" + line_end;
  }
  return {"plain" + std::to_string(number) + (is_vbscript ? ".vbs" : ".js"), text};
}
