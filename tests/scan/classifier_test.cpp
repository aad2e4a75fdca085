/*
 * Tests how an object's bytes, name, containers and scan profile lead to a content type, an origin
 * and a subtype, and how much of its text is then loaded. A subject holds a test host, a keyword
 * index built over it, the options and the classifier's state; loading through it always
 * classifies first. The host offers buffers with the head and the tail of the object and counts
 * the reads of the file, so the tests can also pin down how often it is read. Many cases come in
 * pairs one byte apart, on the two sides of a size limit.
 */
#include "scan/classifier.h"

#include <gtest/gtest.h>

#include "host/services.h"
#include "keywords/index.h"
#include "module/options.h"
#include "tests/keywords/fixture.h"
#include "tests/support/samples.h"
#include "tests/support/script_encoder.h"

namespace {

using namespace std::string_literals;

constexpr i64 HEAD = HOST_BUFFER_SIZE;
constexpr i64 WINDOW = 128 * KIB;

const std::string SCRIPT = kw(276) + "a = 1; b = 2; c = 3;";
const std::string PAGE = kw(444) + "> some words of a page ";
const std::string GIF = kw2(210) + "89a" + filler(30);
// The segment length 4 counts its own two bytes and the two dots, so the next byte must be \xFF to
// begin a marker. One case of the format test has a dot there instead, and its format stays
// unknown.
const std::string JPEG = "\xFF\xD8\xFF\xE0\0\x04..\xFF"s + filler(30);
const std::string PNG = "\x89PNG\r\n\x1A\n" + filler(30);
const std::string PNG_END = "\0\0\0\0IEND\xAE\x42\x60\x82"s;
// Four kinds of keyword, so that no filler behind them is taken for padding.
const std::string RICH_SCRIPT = filler(30) + kws({672, 268, 590, 1141});

// An object with all that the classifier borrows.
struct subject {
  subject(const keyword_database& database, std::string bytes, std::string name = "object",
          std::vector<scanner::container> parents = {})
      : host(std::move(bytes), std::move(name), std::move(parents)), index(database, host) {}

  status try_classify() { return classify_content(state, options); }

  // A failure is recorded but does not end the test. The result refers into the subject, so that
  // of a temporary subject must be used within the same expression.
  const classifier_state& classify() {
    EXPECT_EQ(try_classify(), STATUS_OK);
    return state;
  }

  // Checks also that a zero stands at data[len], behind the text and not counted in its length.
  std::string load() {
    classify();
    text_buffer text;
    EXPECT_EQ(classify_load_text(state, text, options), STATUS_OK);
    EXPECT_EQ(text.data[text.len], '\0');
    return string_of(text);
  }

  // Returns the subject itself for chaining. The profile has to be set before the call that
  // classifies.
  subject& with_profile(i32 profile) {
    EXPECT_EQ(opts_set(options, OPT_PROFILE, profile), STATUS_OK);
    return *this;
  }

  // The order of these members matters: the index is built over the host, and the state is
  // initialised from both.
  test_host host;
  keyword_index index;
  scan_options options;
  classifier_state state{host, index, host.file(), host.name(), host.size()};
};

class classifier : public keyword_fixture {
 protected:
  // The subject is built in place in the caller's variable and not moved, so what its state
  // borrows from host and index stays where it was.
  subject object(std::string bytes, std::string name = "object",
                 std::vector<scanner::container> parents = {}) {
    return {database, std::move(bytes), std::move(name), std::move(parents)};
  }
  u32 type_of(std::string bytes, std::string name = "object",
              std::vector<scanner::container> parents = {}) {
    return object(std::move(bytes), std::move(name), std::move(parents)).classify().content_type;
  }
};

std::string with_ends(const std::string& start, i64 size, const std::string& end = "") {
  return sample(size).put(0, start).put_at_end(end);
}

// ---- Formats

TEST_F(classifier, knows_formats_by_their_first_bytes) {
  // Each start is followed by a blank and SCRIPT, so CT_NONE means that the format kept the script
  // from being typed. Near misses show the difference: "PK\x03\x04" is an archive, while
  // "PK\x03\x05" is unknown and gets the type of the script behind it.
  const struct {
    std::string start;
    file_format_code format;
    u32 type = CT_NONE;
  } cases[] = {
      {"L\x01", FORMAT_NO_TEXT},
      {"\xCA\xFE\xBA\xBE", FORMAT_JAVA_CLASS},
      {kw2(372) + "1.4\n" + kw2(247), FORMAT_PDF},
      {kw2(372) + "1.4 " + kw2(247), FORMAT_UNKNOWN, CT_HTML},
      {"PK\x03\x04", FORMAT_ZIP},
      {"PK\x03\x05", FORMAT_UNKNOWN, CT_JAVASCRIPT},
      {kw2(237), FORMAT_RAR},
      {kw2(369), FORMAT_COMPILED_HELP},
      {"x\x9C", FORMAT_ZLIB},
      {padded(kw2(106), 16) + padded(kw2(346), 4096), FORMAT_COMPRESSED_JSON},
      {encscript_encode("MsgBox 1"), FORMAT_ENCODED_SCRIPT, CT_ENCODED_SCRIPT},
      {kw2(87), FORMAT_UNKNOWN, CT_JAVASCRIPT},
      {"\0"s + kw2(279), FORMAT_WEBASSEMBLY, CT_VBSCRIPT},
      {"\x05\0\0\x03\x10\0"s, FORMAT_RPC_REQUEST, CT_VBSCRIPT},
      {kw2(312), FORMAT_FLASH_COMPRESSED, CT_HTML},
      {"\xFF\xD8\xFF\xE0\0\x04..."s, FORMAT_UNKNOWN, CT_JAVASCRIPT},
      // An image without an end is sniffed like any text.
      {GIF, FORMAT_GIF, CT_JAVASCRIPT},
      {JPEG, FORMAT_JPEG, CT_JAVASCRIPT},
      {PNG, FORMAT_PNG, CT_JAVASCRIPT},
      {kw2(251) + "\xFF\xFF\xFF\xFF", FORMAT_BMP, CT_JAVASCRIPT},
  };
  for (const auto& each : cases) {
    subject file = object(each.start + " " + SCRIPT);
    EXPECT_EQ(file.classify().file_format, each.format) << each.start;
    EXPECT_EQ(file.state.content_type, each.type) << each.start;
  }
  // Cut to 17 bytes the script gets no type; one byte more is enough.
  EXPECT_EQ(type_of(SCRIPT.substr(0, 17)), CT_NONE);
  EXPECT_EQ(type_of(SCRIPT.substr(0, 18)), CT_JAVASCRIPT);
}

TEST_F(classifier, judges_an_image_by_the_text_after_its_end) {
  // The first two images hold their end marker twice with a page in between, and only what follows
  // the last marker is loaded. The bitmap's text still begins with "bm ", so its first bytes are
  // not cut away. The image decides the origin, although the parent is MIME.
  const std::string bitmap = kw2(251) + "\x06\0\0\0 "s;
  const std::pair<std::string, std::string> cases[] = {
      {GIF + "\0;"s + PAGE + "\0;"s, SCRIPT},
      {JPEG + "\xFF\xD9" + PAGE + "\xFF\xD9", SCRIPT},
      {PNG + filler(2 * WINDOW) + PNG_END, SCRIPT},
      {bitmap, "bm " + SCRIPT},
  };
  for (const auto& [image, text] : cases) {
    subject file = object(image + SCRIPT, "object", {{"MIME"}});
    EXPECT_EQ(file.load(), text);
    EXPECT_EQ(file.state.content_type, CT_JAVASCRIPT);
    EXPECT_EQ(file.state.origin, ORIGIN_IMAGE);
    EXPECT_TRUE(file.state.raw_text.empty());
  }
  // Filler tells the sniffer nothing, so the type comes from the extension, provided that at least
  // 10 bytes follow the image's end.
  EXPECT_EQ(type_of(PNG + PNG_END + filler(9), "a.js"), CT_NONE);
  EXPECT_EQ(type_of(PNG + PNG_END + filler(10), "a.js"), CT_JAVASCRIPT);
}

TEST_F(classifier, judges_a_movie_by_an_iframe_near_its_end) {
  // The keyword also stands near the movie's start, where the filler keeps it too far from the end
  // to count. Placed 1199 bytes before the end, it begins the loaded text. At 1200 the whole
  // object is loaded, and at 1201 there is no type.
  const std::string movie = kw2(276) + kw(1054) + filler(5000);
  EXPECT_EQ(object(movie + padded(kw(1054), 1199)).load(), padded(kw(1054), 1199));
  EXPECT_EQ(object(movie + padded(kw(1054), 1200)).load().size(), movie.size() + 1200);
  EXPECT_EQ(type_of(movie + padded(kw(1054), 1201)), CT_NONE);
  EXPECT_EQ(type_of(movie + padded(kw(1054), 9)), CT_NONE);
}

// ---- Names and containers

TEST_F(classifier, types_the_objects_of_a_pdf_by_name) {
  // The content is the same script each time, so the name alone decides. It overrules both
  // sniffing and the extension: "other.js" gets no type inside a PDF.
  const std::pair<std::string, u32> cases[] = {
      {"pdf_js_1", CT_PDF_SCRIPT}, {"pdf_action_1", CT_PDF_SCRIPT}, {"pdf_form_1", CT_PDF_FORM},
      {"PDF_URI_1", CT_PDF_URI},   {"pdf_file_1", CT_NONE},         {"other.js", CT_NONE},
  };
  for (const auto& [name, type] : cases) {
    subject part = object(SCRIPT, name, {{"PDF", 4711}});
    EXPECT_EQ(part.classify().content_type, type) << name;
    EXPECT_EQ(part.state.origin, type == CT_NONE ? ORIGIN_NONE : ORIGIN_PDF) << name;
    EXPECT_EQ(part.state.parent_value, 4711);
  }
  // The content of a pdf_file object gives a type here only at sizes between 400 and 2048, both
  // excluded.
  for (const i64 size : {400, 401, 2047, 2048}) {
    EXPECT_EQ(type_of(padded(kw(536), size), "pdf_file_1", {{"PDF"}}),
              size == 401 || size == 2047 ? CT_HTML : CT_NONE);
  }
  // A PDF parent whose value is 0 makes the classification fail, even though the name would give a
  // type.
  EXPECT_EQ(object(SCRIPT, "pdf_js_1", {{"PDF", 0}}).try_classify(), STATUS_HOST_MISSING);
}

TEST_F(classifier, takes_the_origin_from_the_parent) {
  // "MIME-part" shows that the start of the container's format is enough, and "zip" that its case
  // matters.
  const std::pair<std::string, origin_kind> cases[] = {
      {"MIME-part", ORIGIN_MIME}, {"ZIP", ORIGIN_ZIP}, {"MSG", ORIGIN_MSG}, {"zip", ORIGIN_NONE}};
  for (const auto& [format, origin] : cases) {
    EXPECT_EQ(object(SCRIPT, "object", {{format}}).classify().origin, origin) << format;
  }
  // The host must offer the parent slot even for an object without containers.
  subject orphan = object(SCRIPT);
  orphan.host.services().object_slots[HOST_OBJECT_PARENT] = nullptr;
  EXPECT_EQ(orphan.try_classify(), STATUS_HOST_MISSING);
}

TEST_F(classifier, the_extension_types_only_what_sniffing_cannot) {
  // These types come from the name alone. Case is ignored, something must stand before the dot,
  // and the extension must match as a whole, so "a.json" is not taken for "js".
  const std::pair<std::string, u32> cases[] = {
      {"a.JS", CT_JAVASCRIPT}, {"a.vbs", CT_VBSCRIPT}, {"a.htm", CT_HTML},
      {"a.html", CT_HTML},     {".js", CT_NONE},       {"a.json", CT_NONE},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(type_of(filler(100), name), type) << name;
  // When content and extension disagree, the content wins.
  EXPECT_EQ(type_of(SCRIPT, "a.vbs"), CT_JAVASCRIPT);

  subject nameless = object(filler(100));
  nameless.state.object_name = nullptr;
  EXPECT_EQ(nameless.classify().content_type, CT_NONE);
}

TEST_F(classifier, an_xml_part_lies_in_an_archive_in_a_mail) {
  // With more than 15 bytes of text, the sniffer would call it a page.
  const std::string xml = padded(kw(536), 40, ' ');
  // The first container is the nearest. The part must lie directly in the ZIP and the mail further
  // out, so a RAR around the part gives no type.
  EXPECT_EQ(type_of(xml, "a.xml", {{"ZIP"}, {"MIME"}}), CT_ZIP_XML);
  EXPECT_EQ(type_of(xml, "a.xml", {{"ZIP"}}), CT_NONE);
  EXPECT_EQ(type_of(xml, "a.xml", {{"RAR"}, {"ZIP"}, {"MIME"}}), CT_NONE);
  EXPECT_EQ(type_of(xml, "a.txt", {{"ZIP"}, {"MIME"}}), CT_NONE);
  // With 64 containers the mailbox is the last one that is looked at; one more ZIP puts it out of
  // reach.
  for (const int depth : {64, 65}) {
    std::vector<scanner::container> parents(depth, {"ZIP"});
    parents.back() = {"MBOX"};
    EXPECT_EQ(type_of(xml, "a.xml", parents), depth == 64 ? CT_ZIP_XML : CT_NONE);
  }
}

TEST_F(classifier, a_page_is_script_when_html_is_not_processed) {
  EXPECT_EQ(object(PAGE).with_profile(PROFILE_FAST).classify().content_type, CT_HTML);
  subject page = object(PAGE);
  // JavaScript analysis is left as the one enabled stage.
  page.options.profile.stage_flags = STAGE_FLAG_JS_ANALYSIS;
  EXPECT_EQ(page.classify().content_type, CT_JAVASCRIPT);
}

// ---- Encoded scripts

TEST_F(classifier, an_encoded_script_holds_a_whole_block) {
  const std::string block = encscript_encode(repeat("MsgBox \"a line\"\r\n", 3000));
  // The block must be longer than head and tail together, or the buffers alone could settle the
  // cases that are meant to need a read.
  ASSERT_GT(block.size(), 2 * HEAD);
  const std::string comment = "' a comment\r\n";
  const struct {
    std::string bytes;
    u32 type;
    file_format_code format = FORMAT_UNKNOWN;
  } cases[] = {
      {block, CT_ENCODED_SCRIPT, FORMAT_ENCODED_SCRIPT},
      {comment + block, CT_ENCODED_SCRIPT},
      // A header without a text at the first byte, and a block behind it.
      {"#@~^AwAAAA==" + comment + block, CT_ENCODED_SCRIPT},
      // The head cannot tell, and the object is read again, to the block's end.
      {comment + block.substr(0, block.size() - 1), CT_NONE},
      {block.substr(0, block.size() - 1), CT_NONE},
      // The tail holds the whole of a block behind a head of blanks.
      {filler(3 * HEAD, ' ') + encscript_encode("MsgBox 1"), CT_ENCODED_SCRIPT},
  };
  for (const auto& [bytes, type, format] : cases) {
    subject file = object(bytes);
    EXPECT_EQ(file.classify().content_type, type) << bytes.substr(0, 30);
    EXPECT_EQ(file.state.file_format, format) << bytes.substr(0, 30);
  }
  // A block at the first byte settles it, whatever the blocks behind it need.
  subject file = object(encscript_encode("MsgBox 1") + comment + block);
  EXPECT_EQ(file.classify().content_type, CT_ENCODED_SCRIPT);
  // The small block lies whole in the head, so nothing has to be read.
  EXPECT_EQ(file.host.count(operation::read), 0);
}

TEST_F(classifier, reads_an_object_again_only_for_a_header_that_its_head_cannot_settle) {
  // A header has 12 bytes: the marker, six for the length and "==". At HEAD - 12 it just fits into
  // the head, and at HEAD - 11 its last byte is cut off. Both cost one read, as the claimed text
  // runs past the head.
  const std::string header = "#@~^" + encscript_length_field(3 * HEAD) + "==";
  const std::string shorter = "#@~^" + encscript_length_field(2 * HEAD) + "==";
  const struct {
    std::string bytes;
    i64 reads;
  } cases[] = {
      {with_ends(SCRIPT, 2 * HEAD), 0},
      {with_ends(SCRIPT + "#@~^", 2 * HEAD), 0},
      // A header that the head's end cuts is read whole.
      {sample(2 * HEAD).put(0, SCRIPT).put(HEAD - 1, "#"), 1},
      {sample(4 * HEAD).put(0, SCRIPT).put(HEAD - 11, shorter), 1},
      {sample(4 * HEAD).put(0, SCRIPT).put(HEAD - 12, shorter), 1},
      {with_ends(SCRIPT + header, 2 * HEAD), 0},  // its block would end past the object's end
      {with_ends(SCRIPT + header, 4 * HEAD), 1},
      // Once for the test of the first byte and the head's sniff together.
      {with_ends(header + SCRIPT, 4 * HEAD), 1},
      {with_ends(header + SCRIPT + shorter, 4 * HEAD), 1},
  };
  for (const auto& [bytes, reads] : cases) {
    subject file = object(bytes);
    EXPECT_EQ(file.classify().content_type, CT_JAVASCRIPT);
    EXPECT_EQ(file.host.count(operation::read), reads) << bytes.size();
  }
}

// Wherever the head's end cuts the header, the block is the head's.
TEST_F(classifier, a_block_that_the_head_begins_is_found) {
  const std::string block = encscript_encode(repeat("MsgBox \"a line\"\r\n", 3000));
  // Runs from two bytes before the last place where the header still fits to the first byte behind
  // the head. A block that begins at HEAD is no longer the head's, and the script in front gives
  // the type.
  for (i64 at = HEAD - ENCSCRIPT_HEADER_SIZE - 2; at <= HEAD; ++at) {
    EXPECT_EQ(type_of(std::string(sample(at).put(0, SCRIPT)) + block),
              at < HEAD ? CT_ENCODED_SCRIPT : CT_JAVASCRIPT)
        << at;
  }
}

// Beyond its own reads, the classifier reads the object once at most, however many of the parts it
// sniffs hold a header that claims most of it.
TEST_F(classifier, reads_the_object_once_for_all_its_parts) {
  const auto header = [](i64 units) { return "#@~^" + encscript_length_field(units) + "=="; };
  // The head of blanks sends the classifier on to the part after it. Both claimed texts would end
  // inside the object, the second at about 7.5 heads, so neither header can be dismissed by its
  // length alone.
  const std::string headers =
      sample(8 * HEAD, ' ').put(100, header(6 * HEAD)).put(HEAD + 100, header(6 * HEAD + HEAD / 2));
  const std::string blocks = sample(8 * HEAD, ' ')
                                 .put(100, header(6 * HEAD))
                                 .put(HEAD + 100, encscript_encode("MsgBox 1"));
  for (const auto& [bytes, type] : {std::pair{headers, CT_NONE}, {blocks, CT_ENCODED_SCRIPT}}) {
    subject file = object(bytes);
    EXPECT_EQ(file.classify().content_type, type);
    // The part after the head is read for its own sniff.
    EXPECT_LE(file.host.bytes_read(), (std::ssize(bytes) - HEAD) + HEAD);
    // More than six heads were read, so the limit above is not met by leaving the headers
    // unjudged.
    EXPECT_GT(file.host.bytes_read(), 6 * HEAD);
  }
}

// ---- Second chances

TEST_F(classifier, sniffs_the_tail_when_the_head_tells_nothing) {
  const std::string late_script = with_ends("", 2 * HEAD, SCRIPT);
  EXPECT_EQ(type_of(late_script), CT_JAVASCRIPT);
  // The fast profile does not sniff the tail.
  EXPECT_EQ(object(late_script).with_profile(PROFILE_FAST).classify().content_type, CT_NONE);
  // This keyword in the head settles the matter, so neither the script in the tail nor the
  // extension gives a type. Found in the tail, the same keyword gives CT_NOT_SCRIPT.
  EXPECT_EQ(type_of(with_ends(kw(1361), 2 * HEAD, SCRIPT), "a.js"), CT_NONE);
  EXPECT_EQ(type_of(sample(2 * HEAD).put(HEAD, kw(1361))), CT_NOT_SCRIPT);
}

TEST_F(classifier, sniffs_what_follows_a_head_of_blanks) {
  const auto script_at = [](i64 offset, i64 size) { return sample(size, ' ').put(offset, SCRIPT); };
  // In an object of four heads the second head is sniffed as well. A script 100 bytes before its
  // end is found; one that begins right behind it lies neither in that part nor in the tail.
  EXPECT_EQ(type_of(script_at(2 * HEAD - 100, 4 * HEAD)), CT_JAVASCRIPT);
  EXPECT_EQ(type_of(script_at(2 * HEAD, 4 * HEAD)), CT_NONE);
  // Of an object below three heads, only as much is read as it lacks of three.
  EXPECT_EQ(type_of(script_at(HEAD + 900, 3 * HEAD - 1000)), CT_JAVASCRIPT);
  // The object lacks 1000 bytes of three heads, so the part ends at HEAD + 1000. A script at HEAD
  // + 900 begins inside it, this one just behind it.
  EXPECT_EQ(type_of(script_at(HEAD + 1000, 3 * HEAD - 1000)), CT_NONE);
  // With filler in place of blanks the part after the head is not sniffed.
  EXPECT_EQ(type_of(sample(4 * HEAD).put(HEAD, SCRIPT)), CT_NONE);
}

TEST_F(classifier, a_comment_of_filler_letters_is_the_last_chance) {
  // Two slashes and 63 pairs make 128 bytes. Putting "q" over the last of them, at 127, breaks the
  // pattern and the type is lost. It is also lost when the object is not larger than 32768 bytes.
  const std::string comment = "//" + repeat("qj", 63);
  EXPECT_EQ(type_of(padded(comment, 32769)), CT_VBSCRIPT);
  EXPECT_EQ(type_of(padded(comment, 32768)), CT_NONE);
  EXPECT_EQ(type_of(sample(32769).put(0, comment).put(127, "q")), CT_NONE);
}

// ---- Large scripts

// An object that gets a subtype at one size and none at another.
struct large_case {
  std::string start;
  // The two sizes are one byte apart. If the fitting one is larger, the case tests a lower limit,
  // as WINDOW + 1 against WINDOW; otherwise it tests an upper one.
  i64 fitting_size;
  i64 other_size;
  std::string end{};
};

class large_scripts : public classifier {
 protected:
  // Start and end are the same at both sizes, so the size alone makes the difference.
  void expect_subtype(script_subtype subtype, const std::vector<large_case>& cases) {
    for (const large_case& each : cases) {
      SCOPED_TRACE(each.start.substr(0, 100));
      EXPECT_EQ(subtype_of(with_ends(each.start, each.fitting_size, each.end)), subtype);
      EXPECT_EQ(subtype_of(with_ends(each.start, each.other_size, each.end)), SUBTYPE_NONE);
    }
  }
  script_subtype subtype_of(std::string bytes) {
    return object(std::move(bytes)).classify().subtype;
  }
};

TEST_F(large_scripts, padding_is_recognised_within_its_sizes) {
  expect_subtype(SUBTYPE_LARGE_SCRIPT, {
                                           {SCRIPT, WINDOW + 1, WINDOW},
                                           {repeat(kw(276), 21), 2 * MIB - 1, 2 * MIB},
                                           {"//", 256 * KIB - 1, 256 * KIB},
                                           {"\"" + repeat("a1", 512), 512 * KIB - 1, 512 * KIB},
                                           {padded("/*", HEAD, ' '), MIB - 1, MIB},
                                           {"", 2 * MIB - 1, 2 * MIB, padded("/*", HEAD)},
                                           {"//" + RICH_SCRIPT, 256 * KIB - 1, 256 * KIB},
                                           {RICH_SCRIPT, MIB - 1, MIB, padded(kw(1560), 300)},
                                           {filler(20) + kws({1051, 1190}), 4 * MIB - 1, 4 * MIB},
                                       });
  EXPECT_EQ(type_of(padded("//", WINDOW + 1)), CT_JAVASCRIPT);
  // Just too little repetition, at sizes below the upper limits in the list: 20 keywords where 21
  // are enough, and 511 pairs where 512 are.
  EXPECT_EQ(subtype_of(padded(repeat(kw(276), 20), WINDOW + 1)), SUBTYPE_NONE);
  EXPECT_EQ(subtype_of(padded("\"" + repeat("a1", 511), WINDOW + 1)), SUBTYPE_NONE);
  EXPECT_EQ(object(padded(SCRIPT, WINDOW + 1)).with_profile(PROFILE_FAST).classify().subtype,
            SUBTYPE_NONE);
}

TEST_F(large_scripts, libraries_are_recognised_within_their_sizes) {
  // The varied keywords keep these objects from counting as padding, so the subtype must come from
  // what is added to them.
  const std::string rest = RICH_SCRIPT;
  expect_subtype(SUBTYPE_LARGE_KNOWN_SCRIPT,
                 {
                     {rest + kw(1450), WINDOW + 1, WINDOW},
                     {rest + kws({314, 417}), 3 * MIB - 1, 3 * MIB},
                     {rest + kws({87, 1664}), 3 * MIB - 1, 3 * MIB},
                     {rest + kw(1158), 3 * MIB - 1, 3 * MIB},
                     {kws({881, 1651, 608}) + rest, 512 * KIB - 1, 512 * KIB},
                     {rest, 400001, 400000, kw(857)},
                     {rest, 599999, 600000, kw(1307)},
                     {"/*" + kw2(157) + rest, 256 * KIB + 1, 256 * KIB},
                     {kw2(218) + rest, 2 * MIB - 1, 2 * MIB},
                     {kw2(67) + rest, 512 * KIB + 1, 512 * KIB},
                     {kw(276) + "a;" + kw(276) + kw(931) + rest, 3 * MIB - 1, 3 * MIB},
                     {"a =" + kw(1651) + rest, 2 * MIB - 1, 2 * MIB},
                     {rest + kw(1461), MIB - 1, MIB},
                 });
  // A licence without a copyright line rules the loaders out.
  EXPECT_EQ(subtype_of(padded(rest + kws({1664, 1158}), MIB)), SUBTYPE_NONE);
}

TEST_F(large_scripts, a_stored_fingerprint_marks_a_known_script) {
  const std::string start = "/" + RICH_SCRIPT;
  const fingerprint known[] = {
      {FINGERPRINT_LARGE_SCRIPT, host_checksum(span_of(start).first(16), host)}};
  // This has to come before the fingerprint is stored: it shows that the script is not recognised
  // on other grounds at a size above the limit of 256 KiB.
  EXPECT_EQ(subtype_of(padded(start, MIB)), SUBTYPE_NONE);
  database.fingerprints = known;
  expect_subtype(SUBTYPE_LARGE_KNOWN_SCRIPT, {{start, 256 * KIB + 1, 256 * KIB}});
}

// ---- Loading

TEST_F(classifier, loads_the_whole_of_an_ordinary_object) {
  // Up to two heads, the buffers cover the object and nothing is read; beyond that, one read is
  // made. The random letters would reveal a gap or an overlap between pieces, and their case tells
  // the raw bytes from the normalised text.
  for (const i64 size : {i64{100}, HEAD, HEAD + 1, 2 * HEAD, 2 * HEAD + 1, WINDOW}) {
    std::string bytes = PAGE, expected = PAGE;
    while (std::ssize(bytes) < size) {
      const int letter = pick(0, 25);
      bytes += static_cast<char>('A' + letter);
      expected += static_cast<char>('a' + letter);
    }
    subject page = object(bytes);
    EXPECT_TRUE(page.load() == expected) << size;
    EXPECT_TRUE(string_of(page.state.raw_text) == bytes) << size;
    EXPECT_EQ(page.host.count(operation::read), size > 2 * HEAD ? 1 : 0) << size;
  }
}

TEST_F(classifier, normalises_each_piece_alone) {
  // A run of blanks shrinks to one, but not across the seam. The first piece ends in PAGE's own
  // blank, and the 50 blanks of the second piece leave another one before "end".
  EXPECT_EQ(object(padded(PAGE, HEAD + 50, ' ') + "END").load(), PAGE + " end");
}

TEST_F(classifier, chooses_the_read_window) {
  const std::string batch = filler(20) + kw(1051);
  // These samples do not shrink when normalised, so the text is as long as the window.
  // Neighbouring rows mark the limits: a page from a mail is loaded whole at 5 MiB - 1 but only to
  // its head at 5 MiB, and kw2(250) widens the window 600 bytes before the end but not 601.
  const struct {
    std::string bytes;
    i64 window;
    i32 profile = PROFILE_FULL;
    std::string parent = "DIRECTORY";
  } cases[] = {
      {with_ends(PAGE, MIB), WINDOW},
      {with_ends(PAGE, MIB, kw2(234)), WINDOW - 1, PROFILE_FAST},
      {with_ends(PAGE, MIB), HEAD, PROFILE_FASTEST},
      {with_ends(PAGE, 2 * HEAD), HEAD, PROFILE_FASTEST},
      {with_ends(PAGE, 5 * MIB - 1), 5 * MIB - 1, PROFILE_FULL, "MIME"},
      {with_ends(PAGE, 5 * MIB), HEAD, PROFILE_FULL, "MIME"},
      {with_ends(SCRIPT, MIB), MIB},
      {with_ends(PAGE + kw2(82), 4 * MIB), MIB},
      {with_ends(kw(536), 4 * MIB, kw2(220)), MIB},
      {with_ends(PAGE, 1228799, padded(kw2(250), 600)), 1228799},
      {with_ends(PAGE, 1228799, padded(kw2(250), 601)), WINDOW},
      {with_ends(PAGE, 1228800, kw2(250)), WINDOW},
      {with_ends(batch, 3071999), 2 * MIB},
      {with_ends(batch, 3072000), WINDOW},
      {with_ends(PAGE, 2 * MIB + 1, kw2(139)), 2 * MIB},
      {with_ends(PAGE, MIB, kw2(209)), WINDOW},
      {with_ends(PAGE, MIB, kw2(209) + kw2(368)), MIB},
  };
  for (const auto& each : cases) {
    subject file = object(each.bytes, "object", {{each.parent}});
    // The difference is the row's index, which requires each to be a reference into the array.
    EXPECT_EQ(std::ssize(file.with_profile(each.profile).load()), each.window) << &each - cases;
    EXPECT_EQ(file.state.raw_text.len, each.window) << &each - cases;
  }
}

TEST_F(classifier, reads_past_the_window_of_a_page_of_blanks) {
  // The window shrinks to PAGE and one blank, so the bytes behind it are loaded too, while
  // raw_text keeps the length of the window.
  const std::string blanks = padded(PAGE, WINDOW, ' ');
  subject page = object(blanks + "END");
  EXPECT_EQ(page.load(), PAGE + " end");
  EXPECT_EQ(page.state.raw_text.len, WINDOW);
  // The added text is cut so that the total is WINDOW. One byte more in the object, and nothing
  // behind the window is loaded.
  EXPECT_EQ(std::ssize(object(padded(blanks, 2 * WINDOW - 1)).load()), WINDOW);
  EXPECT_EQ(object(padded(blanks, 2 * WINDOW)).load(), PAGE + " ");
}

// ---- A host that misbehaves

TEST_F(classifier, copes_with_buffers_of_any_length) {
  // Static, because a lambda that becomes a plain function pointer cannot capture.
  static const std::string bytes = with_ends(PAGE, HEAD + 1000, "end");
  static i64 head_length, tail_length;
  const host_buffer_fn buffer = [](void*, uint32_t which, uint64_t* length) -> const void* {
    *length = which == HOST_BUFFER_HEAD ? head_length : tail_length;
    return which == HOST_BUFFER_HEAD ? bytes.data() : bytes.data() + bytes.size() - tail_length;
  };
  subject page = object(bytes);
  page.host.services().engine_slots[HOST_ENGINE_BUFFER] = reinterpret_cast<host_slot>(buffer);

  // The first pair has a head buffer longer than HEAD. The other two pairs leave a gap between the
  // buffers, 990 bytes with HEAD and 10 and 900 bytes with 100 and HEAD, which has to come from
  // the file.
  const std::pair<i64, i64> lengths[] = {{HEAD + 1000, HEAD + 1000}, {HEAD, 10}, {100, HEAD}};
  for (const auto& each : lengths) {
    std::tie(head_length, tail_length) = each;
    EXPECT_TRUE(page.load() == bytes) << head_length;
    EXPECT_EQ(page.with_profile(PROFILE_FASTEST).load().size(), HEAD);
    // The same page serves the next pair, so the profile is put back.
    page.with_profile(PROFILE_FULL);
  }
  // An empty tail buffer for an object that has bytes is reported as an error.
  tail_length = 0;
  EXPECT_EQ(page.try_classify(), STATUS_READ_ERROR);
}

}  // namespace
