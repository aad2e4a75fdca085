// Runs tessalin-scan as a user would: from a shell, in a folder that starts as a copy of examples/.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tessalin.h"
#include "tests/support/script_encoder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;
using namespace std::string_literals;

// The rest of the output line for backwards.js, newline included, so that a test can put a path in
// front and compare whole lines.
const std::string DISGUISED = ": Script.Disguised.A (id 90018)\n";

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro above, Clang answers through __has_feature, and a compiler with neither
// counts as not sanitized. One test below skips itself by this value.
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif

// The objects of --json, one a line.
json json_lines(const std::string& lines) {
  json objects = json::array();
  std::istringstream stream(lines);
  // A line that is not JSON makes parse throw, which fails the test that asked for it.
  for (std::string line; std::getline(stream, line);) objects.push_back(json::parse(line));
  return objects;
}

// Each test works in a temporary folder of its own, so it may add and change files freely. The
// helpers build on one another: scan and scan_limited put together a line for shell, and scan_one
// goes through scan. Paths in arguments and in expected output are relative to that folder.
class Command : public testing::Test {
 protected:
  struct outcome {
    int status;
    std::string out, err;
  };

  void SetUp() override {
    std::string pattern = testing::TempDir() + "tessalin-test-XXXXXX";
    // mkdtemp replaces the X's within the string, so the pattern holds the real name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy(EXAMPLES_FOLDER, folder_, fs::copy_options::recursive);
  }
  // A tree deeper than the longest path is more than the library of paths can remove.
  void TearDown() override { std::system(("rm -rf '" + folder_.string() + "'").c_str()); }

  // A file that is missing reads as an empty string, just like one that is empty.
  std::string read(const std::string& name) const {
    return (std::ostringstream() << std::ifstream(folder_ / name).rdbuf()).str();
  }
  // Folders on the way are created as needed. The stream is a temporary that closes at the end of
  // its statement, so the bytes are in the file before a command runs.
  void write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name) << bytes;
  }

  // A sanitizer's report would otherwise exit with 1, like a detection.
  outcome shell(const std::string& line) const {
    // The braces send the output of the whole line to the two files, not just that of its last
    // command. They are opened after the cd, so they lie in the test's folder and each call
    // overwrites those of the call before.
    const std::string script = "export ASAN_OPTIONS=exitcode=99 UBSAN_OPTIONS=exitcode=99; cd '" +
                               folder_.string() + "' && { " + line + "; } >.out 2>.err";
    const int status = std::system(script.c_str());
    return {WEXITSTATUS(status), read(".out"), read(".err")};
  }
  outcome scan(const std::string& arguments) const {
    // A command that hangs is ended after 60 seconds with status 124, which no test expects. The
    // arguments reach the shell as they are, so a test can add a redirection but must quote an
    // unusual name itself.
    return shell("timeout 60 '" SCAN_COMMAND "' " + arguments);
  }
  // Under a limit on descriptors. A runner of the tests may pass on a descriptor of its own, which
  // is closed first.
  outcome scan_limited(const std::string& limit, const std::string& arguments) const {
    // A limit of 12 allows the descriptors 0 to 11. The standard streams take three, which leaves
    // at most nine for the library, the folders and the files.
    return shell("exec 3<&- && ulimit -n " + limit + " && '" SCAN_COMMAND "' " + arguments);
  }
  json scan_one(const std::string& arguments) const {
    // The arguments must lead to exactly one file, since parse throws on a second line as well as
    // on no output at all.
    return json::parse(scan("--json " + arguments).out);
  }

  fs::path folder_;
};

TEST_F(Command, NamesTheExamples) {
  // Three files in clean and four in detected make the 7 of the summary. Without --all the clean
  // ones print no line, and one detection is enough for status 1.
  const outcome run = scan("clean detected");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "detected/backwards.js: Script.Disguised.A (id 90018)\n"
            "detected/encoded.vbe: Command.Hidden.A (id 90026)\n"
            "detected/heap_spray.html: Script.Exploit.A (id 90014)\n"
            "detected/hidden_download.bat: Command.Hidden.A (id 90026)\n");
  EXPECT_THAT(run.err,
              ContainsRegex("^7 files, [0-9]+ bytes, [0-9.]+ s, 4 detections, 0 errors\n$"));
}

TEST_F(Command, ListsEveryFileOnRequest) {
  write("clean/tiny", "too small");
  // The slash at the end of the argument must not appear twice in the printed paths. A skipped
  // file is listed but does not change the status.
  const outcome run = scan("--all clean/");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "clean/greeting.vbs: clean\nclean/page.html: clean\nclean/tiny: skipped\n"
            "clean/word_count.js: clean\n");
}

TEST_F(Command, JsonHasTheSameKeysForEveryVerdict) {
  // What does not apply is null and not left out. Objects compare equal here whatever the order of
  // their keys; another test checks the order in the raw text.
  EXPECT_EQ(scan_one("detected/backwards.js"), json::parse(R"({
    "path": "detected/backwards.js", "verdict": "detected", "content_type": 2,
    "content_type_name": "JavaScript", "id": 90018, "name": "Script.Disguised.A", "error": null})"));
  EXPECT_EQ(scan_one("absent"), json::parse(R"({
    "path": "absent", "verdict": "error", "content_type": 0, "content_type_name": "",
    "id": null, "name": null, "error": "cannot open: No such file or directory"})"));
}

TEST_F(Command, SkipsWhatLiesOutsideTheSizeLimits) {
  // Both limits belong to the permitted range, so a file is skipped only one byte beyond them. The
  // last size would look like 100 bytes if it were cut to 32 bits somewhere.
  const std::pair<uint64_t, const char*> CASES[] = {{0, "skipped"},
                                                    {SCAN_MIN_OBJECT_SIZE - 1, "skipped"},
                                                    {SCAN_MIN_OBJECT_SIZE, "clean"},
                                                    {SCAN_MAX_OBJECT_SIZE, "clean"},
                                                    {SCAN_MAX_OBJECT_SIZE + 1, "skipped"},
                                                    {(uint64_t{1} << 32) + 100, "skipped"}};
  write("sparse", "");
  for (const auto& [size, verdict] : CASES) {
    // Growing a file this way fills it with zeros, and on a file system with sparse files takes
    // hardly any room even for more than 4 GiB.
    fs::resize_file(folder_ / "sparse", size);
    EXPECT_EQ(scan_one("sparse")["verdict"], verdict) << size;
  }
}

TEST_F(Command, AnEncodedScriptIsSkippedOnlyForItsOwnSize) {
  // 27 bytes that decode to two, which is too short for the library to judge: nothing was found.
  write("short.vbe", "#@~^AwAAAA==a@&ggAAAA==^#~@");
  const json verdict = scan_one("short.vbe");
  // The size limits apply to the 27 bytes of the file and not to the two that come out of it, so
  // the verdict is not "skipped".
  EXPECT_EQ(verdict["verdict"], "clean");
  EXPECT_EQ(verdict["content_type"], CT_ENCODED_SCRIPT);
}

TEST_F(Command, AnErrorDoesNotStopTheRunAndAFindingOutranksIt) {
  // The absent path counts as a file: with the three in clean that makes four. An error alone
  // gives status 2, but together with a detection the status is 1.
  const outcome run = scan("absent clean");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, StartsWith("tessalin-scan: absent: cannot open: No such file"));
  EXPECT_THAT(run.err, ContainsRegex("4 files, .* 0 detections, 1 error\n"));
  EXPECT_EQ(scan("absent detected").status, 1);
}

TEST_F(Command, OpensOnlyRegularFilesAndFollowsOnlyTheLinksItIsGiven) {
  // The folder holds one pipe and four links and no regular file, so a walk through it must count
  // none. The link named loop would lead a walk that follows links round in circles.
  ASSERT_EQ(shell("mkdir odd && cd odd && mkfifo pipe && ln -s ../detected/backwards.js file && "
                  "ln -s ../detected folder && ln -s . loop && ln -s absent broken")
                .status,
            0);
  EXPECT_THAT(scan("odd").err, StartsWith("0 files"));
  EXPECT_EQ(scan("odd/file").out, "odd/file" + DISGUISED);
  EXPECT_THAT(scan("odd/folder").err, StartsWith("4 files"));
  // Opening a pipe that has no writer can block for good, and /dev/zero never ends, so both must
  // be refused before anything is read.
  for (const char* arguments : {"odd/pipe", "/dev/zero", "--decode odd/pipe"}) {
    const outcome run = scan(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_THAT(run.err, HasSubstr("not a regular file"));
  }
}

// JSON carries only UTF-8, so a name that is not shows its bytes besides.
TEST_F(Command, JsonGivesTheBytesOfANameThatIsNotUtf8) {
  // The second and the third name are the plain cases of the rule: fe ff is no UTF-8, c3 a9 is.
  // The last one has the form of UTF-8 but encodes a surrogate.
  for (const char* name :
       {"bad\xff\xfe.js", "bad\xfe\xff.js", "bad\xc3\xa9.js", "bad\xed\xa0\x80.js"}) {
    write("names/"s + name, read("detected/backwards.js"));
  }
  const std::string out = scan("--json names").out;
  const json lines = json_lines(out);
  ASSERT_EQ(lines.size(), 4);
  // The lines come in the order of the raw bytes: c3, ed, fe, ff. Each invalid byte turns into one
  // U+FFFD, three of them for the surrogate. The last two paths therefore read the same, and only
  // path_bytes tells the files apart.
  const std::pair<std::string, json> expected[] = {
      {"names/bad\xc3\xa9.js", nullptr},
      // A surrogate, which UTF-8 has no room for.
      {"names/bad\uFFFD\uFFFD\uFFFD.js", "bmFtZXMvYmFk7aCALmpz"},
      {"names/bad\uFFFD\uFFFD.js", "bmFtZXMvYmFk/v8uanM="},
      {"names/bad\uFFFD\uFFFD.js", "bmFtZXMvYmFk//4uanM="},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(lines[i]["path"], expected[i].first) << i;
    // A missing key yields null here, which is what the valid name expects.
    EXPECT_EQ(lines[i].value("path_bytes", json()), expected[i].second) << i;
    EXPECT_EQ(lines[i]["verdict"], "detected") << i;
  }
  // The bytes follow the path, and the other keys keep their order.
  EXPECT_THAT(out,
              HasSubstr("\n{\"path\":\"names/bad\uFFFD\uFFFD.js\",\"path_bytes\":"
                        "\"bmFtZXMvYmFk/v8uanM=\",\"verdict\":\"detected\",\"content_type\":2,"));
}

TEST_F(Command, AHostileNameForgesNothing) {
  // Printed as it is, the newline would begin a line that could pass for another verdict, and the
  // escape sequence would clear a terminal.
  write("odd/a\n\x1b[2J\\\xff.js", read("detected/backwards.js"));
  // Control bytes become \x and two digits, and a backslash is doubled so that a name which really
  // contains \x0a stays distinct. The byte ff is neither and goes out unchanged. JSON has its own
  // escapes, so parsing gives the name back except for that byte.
  EXPECT_EQ(scan("odd").out, "odd/a\\x0a\\x1b[2J\\\\\xff.js" + DISGUISED);
  EXPECT_EQ(scan_one("odd")["path"], "odd/a\n\x1b[2J\\\uFFFD.js");
  EXPECT_THAT(scan("'absent\n'").err, HasSubstr("absent\\x0a: cannot open"));

  // A C1 control, whether in UTF-8 or as a byte of an 8-bit character set; other letters stay.
  write("c1/\xc2\x9b[2J\x9b[2J\xc3\xa9.js", read("detected/backwards.js"));
  EXPECT_EQ(scan("c1").out, "c1/\\xc2\\x9b[2J\\x9b[2J\xc3\xa9.js" + DISGUISED);
}

TEST_F(Command, ScansATreeDeeperThanTheLongestPath) {
  // Beside each folder a file that comes after it, so that every folder on the way down is needed
  // again on the way back up: more of them than the descriptors the command may have.
  const std::string name(20, 'd');
  // Each level adds 21 bytes, so the bottom lies 6300 bytes down, beyond the 4096 that Linux takes
  // in one path. That is why the tree is built relative to an open folder and not by full paths.
  const int levels = 300;
  fs::create_directory(folder_ / "deep");
  int level = open((folder_ / "deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const auto put = [&](const char* file, const std::string& bytes) {
    const int written = openat(level, file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::write(written, bytes.data(), bytes.size()), std::ssize(bytes));
    close(written);
  };
  std::string bottom = "deep/";
  for (int i = 0; i < levels; ++i) {
    ASSERT_EQ(mkdirat(level, name.c_str(), 0755), 0);
    put("zz.js", read("clean/word_count.js"));
    const int below = openat(level, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Closed as soon as the next one is open, so that building the tree holds two folders at most.
    close(level);
    level = below;
    bottom += name + '/';
  }
  put("bottom.js", read("detected/backwards.js"));
  close(level);

  const std::string found = bottom + "bottom.js" + DISGUISED;
  // Far fewer descriptors than the folders on the way down suffice.
  for (const std::string limit : {"40", "12"}) {
    const outcome run = scan_limited(limit, "--jobs 2 deep");
    EXPECT_EQ(run.status, 1) << limit << '\n' << run.err;
    EXPECT_EQ(run.out, found) << limit;
    // One zz.js on each of the 300 levels and bottom.js make 301 files.
    EXPECT_THAT(run.err, ContainsRegex("^301 files, .* 1 detection, 0 errors\n$")) << limit;
  }
}

// Trees of the shapes that a low limit on descriptors once turned partly into errors, under that
// limit and with the jobs that the processors call for: a file is judged, however few are left.
TEST_F(Command, JudgesEveryFileUnderALowLimitOnDescriptors) {
  // The limit is text because it goes both to ulimit and into the name of the tree. The second
  // tree is the largest: 40 folders of 40 files are 1600 lines, 800 of them detections.
  const struct {
    const char* limit;
    int folders, detected, clean;  // in each folder
  } trees[] = {{"11", 1, 100, 100}, {"10", 40, 20, 20}, {"16", 60, 1, 2}};
  const std::string detected = read("detected/backwards.js");
  for (const auto& tree : trees) {
    const std::string top = "tree"s + tree.limit + "/";
    for (int folder = 0; folder < tree.folders; ++folder) {
      const std::string inside = top + std::to_string(folder) + "/";
      for (int i = 0; i < tree.detected; ++i) write(inside + "d" + std::to_string(i), detected);
      for (int i = 0; i < tree.clean; ++i)
        write(inside + "c" + std::to_string(i), "some harmless text");
    }
    const outcome run = scan_limited(tree.limit, "--json " + top);
    const json lines = json_lines(run.out);
    // A file that got lost would not show among the misjudged ones, so the lines are counted
    // first.
    EXPECT_EQ(lines.size(), size_t(tree.folders * (tree.detected + tree.clean)))
        << tree.limit << run.err;
    // The first letter of a name tells the verdict it should get. Wrong lines are gathered and
    // printed together, which keeps a failure readable with so many files.
    std::vector<std::string> misjudged;
    for (const json& line : lines) {
      const std::string name = fs::path(line["path"]).filename();
      if (line["verdict"] != (name[0] == 'd' ? "detected" : "clean")) {
        misjudged.push_back(line.dump());
      }
    }
    EXPECT_THAT(misjudged, testing::IsEmpty()) << tree.limit;
    EXPECT_EQ(run.status, 1) << tree.limit;
    EXPECT_THAT(run.err, ContainsRegex(" " + std::to_string(tree.folders * tree.detected) +
                                       " detections, 0 errors\n$"))
        << tree.limit;
  }
}

// With the library loaded, one descriptor is left: a folder can be listed, and then nothing in it
// opened. Each file is an error, and the run fails.
TEST_F(Command, NamesEveryFileWhenNothingCanBeOpened) {
  // The sanitizer checks each dynamic type it meets through descriptors of its own, and with none
  // left it takes the command's first one for a fault.
  if (SANITIZED) GTEST_SKIP() << "the sanitizer cannot run without a free descriptor";
  write("few/clean.txt", "some harmless text");
  write("few/detected.js", read("detected/backwards.js"));
  write("few/within/clean.txt", "some harmless text");
  // A limit of 4 allows the descriptors 0 to 3, and the standard streams hold three of them.
  const outcome run = scan_limited("4", "few");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The text is cut at the last message, the one about few/within, and the two before it must
  // match exactly. That folder counts as one of the 3 files and one of the 3 errors; the file in
  // it is never reached.
  EXPECT_EQ(run.err.substr(0, run.err.rfind("tessalin-scan:")),
            "tessalin-scan: few/clean.txt: cannot open: Too many open files\n"
            "tessalin-scan: few/detected.js: cannot open: Too many open files\n");
  EXPECT_THAT(run.err, HasSubstr("few/within: cannot list the folder: Too many open files\n"));
  EXPECT_THAT(run.err, ContainsRegex("\n3 files, 0 bytes, .* 0 detections, 3 errors\n$"));
}

TEST_F(Command, ManyJobsPrintWhatOneJobPrints) {
  fs::create_directory(folder_ / "many");
  for (int i = 0; i < 40; ++i) {
    fs::copy(EXAMPLES_FOLDER, folder_ / "many" / std::to_string(i), fs::copy_options::recursive);
  }
  // The output of a single job is the measure. Eight jobs finish in varying order, so equal text
  // means that they still print in the order of the walk.
  const outcome alone = scan("--json --jobs 1 many");
  // A copy of the examples holds 7 files, and with --json each has a line whatever its verdict.
  EXPECT_EQ(std::ranges::count(alone.out, '\n'), 40 * 7);
  EXPECT_EQ(scan("--json --jobs 8 many").out, alone.out);
}

TEST_F(Command, DisablesIds) {
  // The encoded script and the batch file share the id 90026, so two options silence three of the
  // four examples.
  const outcome run = scan("--disable 90014 --disable 90026 detected");
  EXPECT_EQ(run.out, "detected/backwards.js" + DISGUISED);
}

TEST_F(Command, ReportsAWeakDetectionOnlyOnRequest) {
  const std::string decoder = "function f(){}function g(){}for(;parseInt(length););";
  write("weak.js",
        decoder + "String.fromCharCode(substr);eval(f);s='" + std::string(2250, 'e') + "';");
  // The same file is judged at two report levels. Once it is reported, "suspicious" gives status 1
  // just as "detected" does.
  EXPECT_EQ(scan_one("weak.js")["verdict"], "clean");
  EXPECT_EQ(scan_one("--report-level 2 weak.js")["verdict"], "suspicious");
  EXPECT_EQ(scan("--report-level 2 weak.js").status, 1);
}

TEST_F(Command, AFastProfileReadsLess) {
  // The 30,000 semicolons push the script that counts far back in the file: profile -2 still gets
  // to it, profile -3 does not.
  write("late.js", "var first = 1;\n" + std::string(30000, ';') + read("detected/backwards.js"));
  EXPECT_EQ(scan("--profile -2 late.js").out, "late.js" + DISGUISED);
  EXPECT_EQ(scan("--profile -3 late.js").status, 0);
}

TEST_F(Command, GivesObjectsTheirParents) {
  write("pdf_js_1", R"(var slide = unescape("%u0c0c%u0c0c"); while (false) slide += slide;)");
  EXPECT_EQ(scan_one("--inside PDF ./pdf_js_1")["name"], "Document.Exploit.A");

  // The parents decide only about a text that is too short to be typed by its content.
  write("part.xml", "<?xml" + std::string(20, ' ') + "?>");
  // Only the order of the two options differs between these calls, and with it the type, so the
  // parents must be passed on in the order given.
  EXPECT_EQ(scan_one("--inside ZIP --inside MIME part.xml")["content_type"], CT_ZIP_XML);
  EXPECT_NE(scan_one("--inside MIME --inside ZIP part.xml")["content_type"], CT_ZIP_XML);
}

TEST_F(Command, DecodesEightLayersAndNoMore) {
  std::string script = read("detected/encoded.vbe");
  // Blocks side by side are one layer.
  std::string side_by_side;
  // Eight empty blocks and the one of the example stand in a row. If each were taken for a layer,
  // they would be nine and exceed the limit.
  for (int blocks = 1; blocks < 9; ++blocks) side_by_side += "#@~^AAAAAA==AAAAAA==^#~@";
  write("side_by_side.vbe", side_by_side + script);
  // The example is encoded once already, so seven more rounds make eight layers. The file nine.vbe
  // gets one more and must end in an error, not in a verdict on text that is still encoded.
  for (int layers = 1; layers < 8; ++layers) script = encscript_encode(script);
  write("eight.vbe", script);
  write("nine.vbe", encscript_encode(script));

  for (const char* name : {"side_by_side.vbe", "eight.vbe"}) {
    const json judged = scan_one(name);
    EXPECT_EQ(judged["id"], 90026) << name;
    EXPECT_EQ(judged["content_type"], CT_ENCODED_SCRIPT) << name;
  }
  EXPECT_EQ(scan_one("nine.vbe")["error"],
            "the script is still encoded after 8 rounds of decoding");
}

// A marker that begins no encoded block is text like any other, wherever it stands.
TEST_F(Command, AMarkerAloneHidesNoScript) {
  const struct {
    const char* name;
    std::string comment;  // a line of the file's own language
    std::string string;
  } examples[] = {
      {"backwards.js", "// #@~^ note\n", "var note = \"#@~^\";\n"},
      {"heap_spray.html", "<!-- #@~^ note -->\n", "<p title=\"#@~^\">#@~^</p>\n"},
      {"hidden_download.bat", "rem #@~^ note\r\n", "echo \"#@~^\"\r\n"},
      {"encoded.vbe", "' #@~^ note\r\n", "\r\nnote = \"#@~^\"\r\n"},
  };
  // Each begins like a block and breaks off at another point, without the ^#~@ that closes a whole
  // one. They are put at the end of a file, where nothing follows that could complete them.
  const std::pair<const char*, std::string> cut_blocks[] = {
      {"cut", "#@~^AAAB"}, {"header", "#@~^AwAAAA=="}, {"long", "#@~^AwAAAA==C(mAAAA"}};
  for (const auto& example : examples) {
    const std::string text = read("detected/"s + example.name);
    const std::string folder = "variants/"s + example.name + "/";
    // The comment puts the marker before the script and the string puts it after, so neither place
    // may hide what the example contains.
    write(folder + "comment_" + example.name, example.comment + text);
    write(folder + "string_" + example.name, text + example.string);
    for (const auto& [what, block] : cut_blocks) {
      write(folder + what + "_" + example.name, text + block);
    }
  }
  const json originals = json_lines(scan("--json detected").out);
  const json variants = json_lines(scan("--json variants").out);
  // Each of the four examples has five variants, a comment, a string and three cut blocks, which
  // makes 20 lines.
  ASSERT_EQ(variants.size(), 5 * std::size(examples));
  for (const json& variant : variants) {
    const std::string path = variant["path"];
    // The folder of a variant bears the name of its example, which leads back to the original
    // verdict.
    const std::string name = fs::path(path).parent_path().filename();
    const auto original = std::find_if(originals.begin(), originals.end(), [&](const json& each) {
      return each["path"] == "detected/" + name;
    });
    // This has to end the test, since the lines below read through the iterator.
    ASSERT_NE(original, originals.end()) << path;
    EXPECT_EQ(variant["verdict"], "detected") << path;
    EXPECT_EQ(variant["id"], (*original)["id"]) << path;
    EXPECT_EQ(variant["content_type"], (*original)["content_type"]) << path;
  }
}

TEST_F(Command, AnEmptyEncodedScriptIsClean) {
  write("empty.vbe", "#@~^AAAAAA==AAAAAA==^#~@");
  const json judged = scan_one("empty.vbe");
  EXPECT_EQ(judged["verdict"], "clean");
  EXPECT_EQ(judged["content_type"], CT_ENCODED_SCRIPT);
  const outcome decoded = scan("--decode empty.vbe");
  // Empty output alone could also come from a failure, so the status has to show that decoding
  // succeeded.
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, "");
}

// A small decoded text stays in memory; a large one needs room on disk.
TEST_F(Command, AScriptThatCannotBeDecodedIsAnError) {
  std::string lines;
  // Each line has 10 bytes, so the decoded text comes to 200,000.
  for (int line = 0; line < 20000; ++line) lines += "MsgBox 1\r\n";
  write("large.vbe", encscript_encode(lines));
  for (const char* name : {"detected/encoded.vbe", "large.vbe"}) {
    // Under this limit no regular file can grow, the one that catches the output included, so only
    // the exit status is compared. The small script is still found, while the large one ends as an
    // error.
    const outcome no_room =
        shell(std::string("ulimit -f 0; '" SCAN_COMMAND "' ") + name + " 2>/dev/null");
    EXPECT_EQ(no_room.status, name[0] == 'd' ? 1 : 2) << name;
  }
}

TEST_F(Command, WritesTheDecodedText) {
  // The same file gives status 1 when it is scanned. Here its text is only written out, so the
  // status is 0.
  const outcome run = scan("--decode detected/encoded.vbe");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, ContainsRegex("^' Inert.*\r\nMsgBox words\r\n$"));

  // A file that is not encoded is refused and not copied through, so a caller cannot take its text
  // for decoded text.
  const outcome plain = scan("--decode clean/page.html");
  EXPECT_EQ(plain.status, 2);
  EXPECT_EQ(plain.err, "tessalin-scan: clean/page.html: not an encoded script\n");
}

TEST_F(Command, AFullDiskIsAnError) {
  for (const std::string arguments :
       {"--all clean", "--decode detected/encoded.vbe", "--list-names", "--version", "--help"}) {
    // This redirection stands within the braces of shell and wins over theirs for the output;
    // messages still arrive. The device refuses every write, but short output such as a version
    // may wait in a buffer, so the failure can surface as late as the final flush.
    const outcome run = scan(arguments + " >/dev/full");
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_THAT(run.err, HasSubstr("No space left on device"));
  }
}

TEST_F(Command, RefusesACommandLineThatMakesNoSense) {
  // The empty string stands for a call without a path. The numbers fall outside what their options
  // take, and --decode accepts a single file, so a second path is refused.
  for (const char* arguments :
       {"", "--jobs 0 clean", "--profile 1 clean", "--report-level 3 clean", "--disable -1 clean",
        "--disable x clean", "--unknown clean", "--decode detected/encoded.vbe clean"}) {
    const outcome run = scan(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_THAT(run.err, HasSubstr("see --help"));
  }
}

TEST_F(Command, ListsTheNames) {
  // One line for each name, so the number has to follow when a name is added or removed.
  EXPECT_EQ(std::ranges::count(scan("--list-names").out, '\n'), 51);
}

TEST_F(Command, FindsItsLibraryWhereverItIsInstalled) {
  // The installed tree is moved and then called through a link, so the library can be found
  // neither by the install prefix nor beside the link, only from where the program really lies.
  // The messages of the installation go to the error stream, which leaves the version alone in the
  // output.
  const outcome run = shell(INSTALL_COMMAND
                            " --prefix installed >&2 && mv installed moved && "
                            "ln -s moved/bin/tessalin-scan link && ./link --version");
  EXPECT_EQ(run.out, "TESSALIN 8.3.7.230\n") << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "moved/include/tessalin.h"));

  // cp follows the link, so this is the program itself in a folder without its library. It must
  // say so and exit with 2, not with a status that could pass for a verdict.
  const outcome alone = shell("cp link alone && ./alone clean");
  EXPECT_EQ(alone.status, 2);
  EXPECT_THAT(alone.err, HasSubstr("cannot load the library"));
}

}  // namespace
