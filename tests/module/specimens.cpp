/*
 * Builds the texts of the specimens from numbered keywords, filler and short pieces of markup or
 * script. The builders return plain strings, and specimens joins each to the content type and
 * detection id that a scan must give, with a name, parent containers or a profile where the path
 * through the scan depends on them. The expected ids hold only for these texts: a changed keyword
 * number, length or offset can lead to another detection.
 */
#include "tests/module/specimens.h"

#include "tests/js/walked_script.h"
#include "tests/support/script_encoder.h"

namespace {

const std::vector<scanner::container> IN_PDF = {{"PDF"}};

// Sets the last field by name, so an entry need not spell out the defaults of the fields before
// it.
specimen missable(specimen object) {
  object.may_be_missed = true;
  return object;
}

// ---- Pages

std::string login_page() {
  // Two entries share this page and differ only in their profile. It has a title, a form with
  // inputs, an image, a frame whose address has a query, and two scripts, so that many features
  // are set.
  return "<html><head><title>" + kw2(308) + "</title><meta name=a content=b>" +
         "<script>var a = 'x' + 'y';</script></head><body onload='start()'><form action=post" +
         kw2(156) + "><select><option>" + kw2(141) + "</select><input type=" + kw2(306) +
         "><input type=" + kw2(216) + " value='" + kw2(61) + "'></form><img src=a.png>" +
         "<iframe src='http://a.invalid/b?c=d'></iframe><script>var b;</script></body></html>";
}

std::string page_with_foreign_frame() {
  // The frame measures one pixel and points to one site, while all forty links point to another.
  return "<html><body><iframe width=1 height=1 src='http://www.a.invalid/x'></iframe>" +
         repeat("<a href='http://www.b.invalid/y'>b</a>", 40) + "</body></html>";
}

std::string page_whose_vbscript_names_an_object() {
  std::string page = "<html>";
  // The three objects have the same class and differ only in their id. The script at the end names
  // just the middle one, qb.
  for (const char* id : {"qa", "qb", "qc"}) {
    page += "<object id=" + std::string(id) + " classid=\"" + kw(880) + "\"></object>";
  }
  return page + "<script>q</script><script language=vbscript>" + kws({720, 851, 309}) +
         "qb</script>";
}

// Its head tells nothing, and its blanks leave room for more than the first window.
std::string padded_page() {
  // The first text begins 50 bytes beyond one host buffer, and the other stands at the very end,
  // so neither is seen by reading the first buffer alone.
  return sample(128 * KIB + 100, ' ')
      .put(HOST_BUFFER_SIZE + 50, kw(1054) + " src=a>" + filler(50))
      .put_at_end("<object classid='" + kw(561) + "'>");
}

std::string scheduled_task() {
  return kw(536) + "?><task>" + filler(900) + "<command>tool</command><" + kw(748) + ">/x y</" +
         kw(748) + ">" + filler(200);
}

std::string settings_shortcut() {
  // The inner padding brings the opening to 70 characters, so the part behind it begins at a fixed
  // offset. The outer one brings the whole to 600.
  return padded(padded(kw(536) + "?><" + kw2(203) + ">", 70) + " <" + kw2(186) + ">" + kw2(169) +
                    " /c " + kw2(323) + " and so on</" + kw2(186) + "><" + kw2(334) + ">{1}</" +
                    kw2(334) + ">",
                600);
}

// ---- Scripts

std::string script_that_writes_frames() {
  // Rule 10006 needs three such frames in a script, so one copy fewer would lose the detection.
  return "var a;" +
         repeat(kw(522) + "('" + kw(1054) + " src=a width=0 height=2>" + kw(1368) + kw(275) + "');",
                3);
}

std::string script_that_changes_the_page() {
  // Used both inside a page and as a PDF script, with 30353 expected each time.
  return script_of(
      "$155;var a;$306.$957==$1289;$306.$957;$1238.$158=$306.$957;$1238.$1592;$53;$597;$957;$957;"
      "@'$1623';$943.$490('$1657').$1215;",
      400);
}

// Keyword 595 is a weak detection, and has the script parsed.
std::string script_with_an_address_in_codes() {
  const std::string codes = codes_of("go http://example.invalid/`" + filler(100, 'x'), 10, 3);
  return script_of("@s='" + codes + "';out:for(;;)a=[1,{b:2}];'$595';", 700);
}

std::string command_with_carets() {
  // Nine carets stand behind the first character of keyword 1621, so the raw text does not hold it
  // unbroken. The detection rests on a copy of the text, which makes this specimen missable.
  return kws({530, 1393, 1012, 750, 1004}) + kw(1621).insert(1, filler(9, '^')) +
         kws({1090, 428, 481, 171}) + filler(200) + kw(280);
}

std::string appended_downloader() {
  std::string text = "var z;" + kw(637) + repeat("z+=\"~\";", 20);
  // Each byte gets its own statement: "ab" becomes z+='a';z+='b';. The keywords are whole only
  // once the pieces are joined.
  for (const char byte : kws({839, 502, 1469, 926, 1012}))
    text += std::string("z+='") + byte + "';";
  // The empty pieces make the script longer and add nothing to the joined text.
  return text + repeat("z+='';", 250);
}

std::string extension_script() {
  // The encoded link begins 50 bytes behind the start of keyword 462 at 5000. Rule 20146 accepts a
  // distance of up to 94.
  return sample(25000)
      .put(0, repeat(kws({590}), 6) + kw(1272) + "." + kws({17, 17, 669}) + repeat(kws({793}), 21))
      .put(5000, kw(462))
      .put(5050, "Azm9CdOVl2eUAw52ywXPhc8=")
      .put_at_end(kw(413) + kw(669));
}

}  // namespace

specimen encoded_specimen() {
  // Two equal blocks lie 140,000 bytes apart, so the second is found only by reading on through
  // the filler.
  return {"EncodedScript", CT_ENCODED_SCRIPT, 0,
          "#@~^AwAAAA==C(mAAAAAA==^#~@" + filler(140000) + "#@~^AwAAAA==C(mAAAAAA==^#~@"};
}

// The titles become the names of the parameterized tests through PrintTo, so they must be unique
// and consist of letters, digits or underscores. A detection id of 0 means that no rule of the
// library itself may fire.
std::vector<specimen> specimens() {
  return {
      {"PlainText", CT_NONE, 0, filler(3 * HOST_BUFFER_SIZE)},
      {"LoginPage", CT_HTML, 0, login_page()},
      {"PageWithoutDocument", CT_HTML, 0, login_page(), "object", {}, PROFILE_FAST},
      {"ForeignFrame", CT_HTML, 326, page_with_foreign_frame()},
      {"ObjectNamedByVbscript", CT_HTML, 20018, page_whose_vbscript_names_an_object()},
      {"PaddedPage", CT_HTML, 487, padded_page()},
      {"ScheduledTask", CT_HTML, 0, scheduled_task()},
      {"SettingsShortcut", CT_HTML, 0, settings_shortcut()},
      missable({"ParsedElement", CT_HTML, 30353,
                "<html><script>" + script_that_changes_the_page() + "</script>"}),
      {"WrittenFrames", CT_JAVASCRIPT, 10006, script_that_writes_frames(), "a.js"},
      {"LargeMailedScript",
       CT_JAVASCRIPT,
       238,
       "var a;" + filler(200 * KIB) + kws({620}),
       "a.js",
       {{"MIME"}}},
      {"ScriptAfterAnImage", CT_JAVASCRIPT, 238,
       "\xff\xd8\xff\xe0" + filler(100) + "\xff\xd9var a = function() {};" + kws({620})},
      missable({"AddressInCodes", CT_JAVASCRIPT, 20020, script_with_an_address_in_codes(), "a.js"}),
      missable({"CommandWithCarets", CT_JAVASCRIPT, 20310, "var a;" + command_with_carets()}),
      missable({"AppendedDownloader", CT_JAVASCRIPT, 60184, appended_downloader(), "a.js"}),
      {"Vbscript", CT_VBSCRIPT, 488, "' note\ndim a\nend if\n" + kws({696}), "a.vbs"},
      {"CommandLine", CT_VBSCRIPT, 0, kw(1621) + " -w hidden -enc " + repeat("QQBC", 60)},
      {"PdfForm", CT_PDF_FORM, 40135,
       "<script>" +
           padded(kws({1196, 1196, 1417, 1267, 1472, 576, 1141, 525}) + filler(6001, '1'), 41000) +
           "</script>",
       "pdf_form_1", IN_PDF},
      missable(
          {"PdfScript", CT_PDF_SCRIPT, 30353, script_that_changes_the_page(), "pdf_js_1", IN_PDF}),
      {"PdfLink", CT_PDF_URI, 0, "(http://a.invalid/one/two/file.exe?b=c)", "pdf_uri_1", IN_PDF},
      encoded_specimen(),
      // Its block begins in the head and ends beyond it, so the classifier reads on to its end.
      {"EncodedAfterAComment", CT_ENCODED_SCRIPT, 0,
       "' a note\r\n" + encscript_encode(repeat("MsgBox 1\r\n", 3000))},
      // A head of blanks with a header that claims most of the object, and a block in the part
      // after it: the one pass that the head needs also judges that part.
      {"EncodedBehindBlanks", CT_ENCODED_SCRIPT, 0,
       sample(8 * HOST_BUFFER_SIZE, ' ')
           .put(100, "#@~^" + encscript_length_field(6 * HOST_BUFFER_SIZE) + "==")
           .put(HOST_BUFFER_SIZE + 100, encscript_encode("MsgBox 1"))},
      {"ExtensionScript", CT_TYPE7_SCRIPT, 20146, extension_script()},
      {"XmlPart",
       CT_ZIP_XML,
       0,
       padded(kw(536) + "?><a></a>", 40, ' '),
       "a.xml",
       {{"ZIP"}, {"MIME"}}},
  };
}
