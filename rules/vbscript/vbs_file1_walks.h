// The byte loops and keyword walks of the first VBScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from positions that the block has found.
//
// In this file a window that passes the end of the text is not cut to fit: it holds nothing.
#pragma once

#include "rules/runner.h"
#include "text/calls.h"

// ---- Windows and calls

// Whether the needle, which may not be empty, lies in the `count` bytes at `start`.
bool window_holds(const rule_view& s, position start, position count, text_span needle);

// The same for the first `count` bytes.
bool head_holds(const rule_view& s, position count, text_span needle);

// The arguments of the call in the `count` bytes at `start`; none when there is no call.
call_args call_in_window(const rule_view& s, position start, position count);

// The argument of a call whose only argument is a name; empty for any other call.
text_span sole_name_argument(const call_args& call);

// Whether the arguments are a name and a string, and the string is not empty.
bool splits_name_at_string(const call_args& call);

// What stands between the '(' behind this `ubound` and a ')' in the next 20 bytes.
text_span ubound_argument(const rule_view& s, position ubound);

// ---- Counts

// How often "if " begins a word, and how many loop keywords stand as whole words.
i64 ruleset_vbs_count_word_start(const rule_view& s);
i64 ruleset_vbs_count_whole_words(const rule_view& s);

// The run of 3 to 5 digits that follows any blanks at the start; empty when there is none.
text_span ruleset_vbs_digit_run(text_span text);

// How often a list's separator occurs in a text, and how many of the other bytes are quotes.
struct separator_census {
  i64 separators = 0;
  i64 quotes = 0;
};
separator_census take_separator_census(text_span text, u8 separator);

// ---- Names that come again

// What the script executes was assigned, near its start, the result of a later function.
bool executes_result_of_function(const rule_view& s, position function_end);

// A loop runs up to the bound of the array that `split` fills; and, as a second verdict, more than
// half of the text is one string.
void judge_loop_over_split_array(const rule_view& s, position execute, rule_reporter& reporter);

// The first argument of this `mid` is named at the start of the text and in the loop's head.
bool has_mid_of_leading_name(const rule_view& s, position loop, position mid);

// An assignment near the start joins one name to itself again and again.
bool has_self_joined_name(const rule_view& s);

// The argument of this `len` is named at the start of the text and in the `mid` that follows.
bool has_len_and_mid_of_leading_name(const rule_view& s, position length, position mid,
                                     position execute);

// The text begins with two mentions of this function's parameter and then its long name.
bool has_leading_call_of_function(const rule_view& s, position function);

// The name of this function comes again at once.
bool has_echoed_function_name(const rule_view& s, position function);

// Whether `len` and `mid` of this function take the same name, and it is called near the start.
bool has_decoder_called_at_start(const rule_view& s, position function);

// One of the three functions that follow the first after `from` is named at the start of the text.
bool has_later_function_named_at_start(const rule_view& s, position from);

// The first function that turns characters into codes is named more than 100 times after its end.
bool has_much_used_decoder(const rule_view& s);

// The first function that applies a repeating key is called at least 13 times.
bool has_much_called_key_function(const rule_view& s);

// ---- Strings

// Ten names are given a string of one byte in the first 100 bytes, before any '&'.
bool has_leading_alphabet(const rule_view& s);

// This declaration opens a list of strings.
bool has_declared_string_list(const rule_view& s, position declaration);

// The head of the text, behind this function, is put together from very short strings.
bool has_short_string_pieces(const rule_view& s, position function);

// The lengths of the strings of more than `min_length` bytes, added up.
i64 sum_of_strings_longer_than(text_span text, i64 min_length);

// One of the `quotes` at the start opens a stretch without blanks or apostrophes that fills the
// first tenth of the text, and the keyword, which must have a text, does not occur in that tenth.
bool opens_with_unbroken_string(const rule_view& s, text_span text, std::string_view quotes,
                                keyword absent);

// Behind the variable, up to the closing quote, stands a short path of mostly hex digits.
bool has_hex_path_after_variable(const rule_view& s, position variable);

// The registry value that sets a proxy script is spelled backwards in the 160 bytes before `write`.
bool has_reversed_proxy_setting(const rule_view& s, position write);

// ---- Functions and repeated commands

// A long function writes a temporary file, and a long subroutine opens and sends requests.
bool has_writing_function_and_sending_sub(const rule_view& s);

// Among the first five functions, all of them long, one decodes, one sends and one saves.
bool has_decoding_sending_and_saving_functions(const rule_view& s);

// The chain occurs more than twice, less than `max_gap` bytes apart on average.
bool has_close_run_of_chains(const rule_view& s, i64 window, keyword_list ids, i64 max_gap);

// This many lines of much the same length fetch a file and make it executable, up to the end of the
// text. `addresses` is the number of addresses in each.
bool has_run_of_ftp_fetches(const rule_view& s, i64 lines);
bool has_run_of_http_fetches(const rule_view& s, i64 lines, i64 addresses);
