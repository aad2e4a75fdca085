// The features of a PowerShell command line that runs an encoded command.
#pragma once

#include "scan/scan_state.h"

// It finds the command line through the VBScript channel, so only VBScript objects get any.
void pagefeat_switch_features(scan_state& state);
