/*
 * Wires a scanner host to one in-memory object and lets tests script its answers. The callbacks
 * read `rules`, `vetoes` and `disabled` at each call, so a test may change them after
 * construction.
 */
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <utility>

test_host::test_host(std::string bytes, std::string name, std::vector<scanner::container> parents)
    : content_(std::move(bytes)),
      object_(services_, content_, std::move(name), std::move(parents)) {
  services_.watch = this;
  services_.is_disabled = [this](u32 id) { return disabled.contains(id); };
  services_.rules = [this](std::string_view) {
    return [this](const rule_callbacks& callbacks, rule_bridge* bridge) {
      if (rules) rules(callbacks, bridge);
      return vetoes;
    };
  };
  object_.set_output(&output_);
  EXPECT_EQ(host_ctx_create(context_, record(), handle()), STATUS_OK);
}

test_host::~test_host() { EXPECT_EQ(live_blocks(), 0) << "the host's memory was not given back"; }

void test_host::fail_each(operation kind, const std::function<void()>& action) {
  const i64 live_before = live_blocks();
  i64 nth = 0;
  // Ends when a run makes fewer than nth requests, so that none fails: an action with three
  // allocations runs four times. A failed expectation ends it early.
  do {
    SCOPED_TRACE("with request " + std::to_string(++nth) + " failing");
    output_ = scanner::memory_file();
    fail(kind, nth);
    action();
    EXPECT_EQ(live_blocks(), live_before) << "the host's memory was not given back";
  } while (has_failed() && !testing::Test::HasFailure());
  // Disarms the failure, so later requests of this kind succeed.
  fail(kind, 0);
}
