// Undoes the cheap ways of hiding a word in a script, so that the keyword index sees it.
//
// The rewriting functions work in place and only shorten the text. They put the end byte after the
// new text and leave the bytes beyond it as they were.
#pragma once

#include <span>

#include "text/span.h"

// Removes /* comments */ outside quotes, except conditional-compilation directives such as
// /*@cc_on. Comments do not nest: each ends at its first */, and none begins inside a // comment.
// Answers whether it removed any.
//
// It reads quotes, not the language, and the rules are tuned to that reading. Single and double
// quotes pair without regard to each other, in line comments too, and one after a backslash pairs
// with nothing; regular expressions and template literals are plain text to it. So a quote inside a
// string of the other kind, a regular expression or a template literal can make it take the code
// after it for a string and the next string for code: comments in that code are kept, and a "/*"
// in that string opens a comment that removes code up to the next "*/".
//
// Line comments stay in place. A "//" begins one when it lies outside quotes, follows no backslash
// and is no part of a removed comment, and the comment runs to the next line feed, or to the end of
// the kept comment that it lies in. It must know
// that much, since a remark such as "// see /*" is common, and taking its "/*" for an opener would
// remove the code below it up to the next "*/". The backslash keeps a regular expression such as
// /a\// from hiding the rest of its line, and in "/*a*//b" the first slash ends a comment and
// begins nothing, also when the comment is kept. A "/*" whose star is the first of the "*/" that
// ends a kept comment, as in "/*@cc_on /*/", opens nothing either.
bool prep_strip_block_comments(text_buffer& text);

// Turns "ab" + "cd" into "abcd", also with '&' and mixed quotes. Answers the number of joints.
i64 text_fold_concatenations(text_buffer& text);

// Replaces each of %41, %u0041, \x41, \u0041, &#65; and &#x41; by its byte in lower case, or by a
// space when that is not printable ASCII. Answers whether there was any.
bool prep_decode_escapes_once(text_buffer& text);

// Also decodes escapes that decode to escapes, down to MAX_ESCAPE_DEPTH levels.
void prep_decode_escapes(text_buffer& text);

// Each level costs a pass, and "%252525..." has a level for every two bytes.
constexpr int MAX_ESCAPE_DEPTH = 64;

// The printable characters, in lower case, that are written as chr(65) in the bytes `from` to `to`,
// as many as fit `out`. Both ends are included and must lie in the text; a `to` of 0 is its last
// byte.
text_span prep_extract_chr_codes(text_span text, position from, position to, std::span<char> out);
