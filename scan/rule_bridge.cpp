/*
 * Hands the built-in rules and a table of callbacks to the host, and later runs the compiled rules
 * over one scan. hostrules_compile must have stored a handle before hostrules_run does any work.
 * The run then binds the scan's state and list into the bridge, executes the rules through the
 * host's entry points, and unbinds them again. Reports go straight into the list, while a failure
 * to add one waits in the bridge until the run returns it.
 */
#include "scan/rule_bridge.h"

#include "scan/builtin_rules.h"
#include "scan/features.h"
#include "scan/rule_functions.h"

namespace {

// A host that refuses the block is asked once more.
constexpr int COMPILE_ATTEMPTS = 2;

bool is_bound(const rule_bridge* bridge) { return bridge && bridge->state && bridge->list; }

// A missing value is answered as 0 or an empty text, so `missing`, which may be null, is what
// tells it from a real 0.
template <class Value>
Value answer(std::optional<Value> value, i32* missing) {
  if (missing) *missing = !value;
  return value.value_or(Value());
}

i32 hostrules_cb_get_number(rule_bridge* bridge, u32 id, i32* missing) {
  return answer(is_bound(bridge) ? feat_lookup_number(bridge->state->features, id) : std::nullopt,
                missing);
}

const char* hostrules_cb_get_string(rule_bridge* bridge, u32 id, i32* length, i32* missing) {
  const text_span text = answer(
      is_bound(bridge) ? feat_lookup_string(bridge->state->features, id) : std::nullopt, missing);
  if (length) *length = static_cast<i32>(text.len);
  return text.empty() ? nullptr : text.data;
}

i32 hostrules_cb_call_function(rule_bridge* bridge, u32 id, const char* argument, u32,
                               i32* missing) {
  return answer(is_bound(bridge) ? rulefn_call(*bridge->state, id, argument) : std::nullopt,
                missing);
}

i32 hostrules_cb_report(rule_bridge* bridge, u32 detection_id, const char* name) {
  if (!is_bound(bridge)) return 0;
  const status result = det_add_named(*bridge->list, detection_id, name);
  // The host gets only 0 or 1, so the status is kept for run_bound to return. The 0 is sent after
  // a failure and once the list is final.
  if (failed(result)) bridge->failure = result;
  return !failed(result) && !det_final(*bridge->list);
}

constexpr rule_callbacks CALLBACKS{
    .version = 1,
    .get_number = hostrules_cb_get_number,
    .get_string = hostrules_cb_get_string,
    .call_function = hostrules_cb_call_function,
    .report = hostrules_cb_report,
};

status run_bound(rule_bridge& bridge, const host_context& host, detection_list& list) {
  const auto create = host_function<host_run_create_fn>(host.engine, HOST_ENGINE_RUN_CREATE);
  const auto execute = host_function<host_run_execute_fn>(host.engine, HOST_ENGINE_RUN_EXECUTE);
  const auto vetoes = host_function<host_run_vetoes_fn>(host.engine, HOST_ENGINE_RUN_VETOES);
  const auto release = host_function<host_run_release_fn>(host.engine, HOST_ENGINE_RUN_RELEASE);
  // All four are required before the run is created, so no run is left that could not be released.
  if (!create || !execute || !vetoes || !release) return STATUS_HOST_MISSING;

  void* run = create(host.host, host.handle, bridge.rules.handle, &bridge);
  if (!run) return STATUS_HOST_MISSING;
  execute(run);
  // The veto has to be asked for while the run still exists, and only a list with detections needs
  // one.
  if (det_nonempty(list) && vetoes(run) != 0) list.vetoed = true;
  release(run);
  return bridge.failure;
}

}  // namespace

compiled_rules::~compiled_rules() {
  const auto release = host_function<host_rules_release_fn>(host.engine, HOST_ENGINE_RULES_RELEASE);
  if (handle && release) release(host.host, host.handle, handle);
}

status hostrules_compile(compiled_rules& rules) {
  if (const status result = pattern_create(rules.patterns); failed(result)) return result;

  const host_context& host = rules.host;
  const auto compile = host_function<host_rules_compile_fn>(host.engine, HOST_ENGINE_RULES_COMPILE);
  const std::span<const u8> block = hostrules_get_builtin_block();
  for (int attempt = 0; compile && attempt < COMPILE_ATTEMPTS; ++attempt) {
    // Copied into the rules only on success, so after a refusal the destructor has nothing to
    // release.
    void* handle = nullptr;
    if (compile(host.host, host.handle, &CALLBACKS, block.data(), block.size(), &handle) == 0) {
      rules.handle = handle;
      return STATUS_OK;
    }
  }
  return STATUS_HOST_MISSING;
}

status hostrules_run(rule_bridge& bridge, const scan_state& state, detection_list& list) {
  if (!bridge.rules.handle) return STATUS_OK;
  bridge.state = &state;
  bridge.list = &list;
  // Clears the failure of an earlier run, which would otherwise be returned again.
  bridge.failure = STATUS_OK;
  const status result = run_bound(bridge, state.host, list);
  // Unbound after a failed run too, so that a later callback finds no pointers to this scan.
  bridge.state = nullptr;
  bridge.list = nullptr;
  return result;
}
