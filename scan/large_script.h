// Tests that pick out the large objects that are worth loading whole. They read the head, the tail
// and the classifier's keyword channel as the last sniff left it: unbuilt after a verdict from the
// first bytes, and built over the tail or the extra read after a second sniff.
#pragma once

#include "scan/classifier.h"

// Objects up to this size fit the usual read window, and none of them counts as large.
constexpr i64 LARGEST_ORDINARY_OBJECT = 128 * KIB;

// Whether an object whose head was sniffed as CT_NONE or CT_JAVASCRIPT is JavaScript that lies
// behind padding or behind a library.
bool classify_is_padded_script(const classifier_state& state, u32 sniffed_type);

// Whether a VBScript carries a program as text.
bool classify_carries_program(const classifier_state& state);

// Whether a JavaScript has the shape of a library, a bundle or a known generator's output.
bool classify_large_script_check(const classifier_state& state);
