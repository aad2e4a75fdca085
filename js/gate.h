// The gate of the JavaScript rule pass. It tells from the keyword index and the byte histogram
// alone whether an object's scripts are worth parsing.
#pragma once

#include "scan/scan_state.h"

// Any one of its signs opens the gate for all rules, and no rule runs without one.
bool js_rules_gate(scan_state& state);
