/*
 * Looks for PowerShell switches from the first mention of that keyword in the VBS channel, which
 * must be built beforehand, and stores them as features.
 */
#include "scan/switch_features.h"

#include "keywords/index.h"
#include "scan/features.h"
#include "text/switches.h"

void pagefeat_switch_features(scan_state& state) {
  constexpr keyword_id POWERSHELL = 1621;
  const text_span text = state.scan_text;
  if (text.len < 32) return;
  const position command = kwidx_next(kwidx_channel(state.index, KWCHAN_VBS), POWERSHELL, 0);
  const std::optional<switch_scan> switches = text_scan_switches(text.from(command));
  // Leaving here stores nothing, not even false flags.
  if (!switches) return;

  feature_store& store = state.features;
  feat_set_flag(store, FEAT_SWITCH_NO_PROFILE, switches->no_profile);
  feat_set_flag(store, FEAT_SWITCH_NON_INTERACTIVE, switches->non_interactive);
  feat_set_flag(store, FEAT_SWITCH_ENCODED_COMMAND, !switches->arg.empty());
  feat_set_int(store, FEAT_ENCODED_COMMAND_LENGTH, switches->arg.len);
  // The share is of the whole text, not of the part after the command: 300 of 1000 bytes give 30
  // wherever the command begins.
  feat_set_int(store, FEAT_ENCODED_COMMAND_PERCENT, stats_percent_of(switches->arg.len, text.len));
  feat_set_flag(store, FEAT_SWITCH_POLICY_BYPASS, switches->policy == POLICY_BYPASS);
  feat_set_flag(store, FEAT_SWITCH_POLICY_UNRESTRICTED, switches->policy == POLICY_UNRESTRICTED);
}
