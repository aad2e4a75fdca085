// The one runner of all rule files. A rule file is a table of blocks, which run in order until one
// of them leaves a final detection. A block has one of three forms:
//
//   {30052, 17, condition}   bool(view): reports id 30052 with name class 17 when it holds
//   {choice}                 verdict(view): answers the pair to report, or NO_MATCH
//   {walk}                   void(view, reporter): may report more than once, or fail
//
// An id that the host has switched off is not recorded, and the next block runs.
#pragma once

#include <span>

#include "rules/view.h"
#include "scan/detections.h"

struct verdict {
  u32 id = 0;
  u32 name_class = 0;
};

inline constexpr verdict NO_MATCH;

// Records what blocks find and applies the stop rule: nothing runs after an error or after a final
// detection.
class rule_reporter {
 public:
  rule_reporter(const scan_state& state, detection_list& list) : state_(state), list_(list) {}

  // Does nothing for NO_MATCH, or once the run has stopped.
  void report(verdict found);
  void fail(status error);

  bool stopped() const { return stopped_; }
  status result() const;

 private:
  const scan_state& state_;
  detection_list& list_;
  status result_ = STATUS_OK;
  bool stopped_ = false;
};

// A row of a rule file. Most files see a plain rule_view; one that judges each element of a kind,
// or keeps an answer for several of its blocks, derives a view of its own.
template <class View>
class rule_block_for {
 public:
  using condition_fn = bool (*)(const View&);
  using choice_fn = verdict (*)(const View&);
  using walk_fn = void (*)(const View&, rule_reporter&);

  constexpr rule_block_for(u32 id, u32 name_class, condition_fn condition)
      : form_(CONDITION), verdict_{id, name_class}, condition_(condition) {}
  constexpr rule_block_for(choice_fn choice) : form_(CHOICE), choice_(choice) {}
  constexpr rule_block_for(walk_fn walk) : form_(WALK), walk_(walk) {}

  void run(const View& view, rule_reporter& reporter) const {
    switch (form_) {
      case CONDITION:
        if (condition_(view)) reporter.report(verdict_);
        break;
      case CHOICE: reporter.report(choice_(view)); break;
      case WALK: walk_(view, reporter); break;
    }
  }

 private:
  enum { CONDITION, CHOICE, WALK } form_;
  verdict verdict_;
  union {
    condition_fn condition_;
    choice_fn choice_;
    walk_fn walk_;
  };
};

using rule_block = rule_block_for<rule_view>;

// Runs a table over a view of the caller's.
template <class View>
status ruleset_run_blocks(std::span<const rule_block_for<std::type_identity_t<View>>> blocks,
                          const View& view, detection_list& list) {
  rule_reporter reporter(view.state, list);
  for (const rule_block_for<View>& block : blocks) {
    block.run(view, reporter);
    if (reporter.stopped()) break;
  }
  return reporter.result();
}

// Runs a table over the scan.
status ruleset_run_blocks(std::span<const rule_block> blocks, scan_state& state,
                          detection_list& list);

// Runs several tables as one. A long file has two, because the formatter silently gives up on a
// table of more than about a hundred blocks.
status ruleset_run_tables(std::initializer_list<std::span<const rule_block>> tables,
                          scan_state& state, detection_list& list);

// Runs rule files by the same stop rule.
status ruleset_run_files(std::initializer_list<rule_file_fn> files, scan_state& state,
                         detection_list& list);
