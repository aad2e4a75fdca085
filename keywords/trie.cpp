#include "keywords/trie.h"

#include <array>
#include <bit>
#include <cstring>
#include <numeric>

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
static_assert(KEYWORD_SET_1_MIN_LENGTH >= 3, "the hash takes three bytes of every keyword");

namespace {

// ---- The first bytes of a keyword or of the text at an offset, as one word

constexpr i64 HEAD_SIZE = sizeof(u64);
constexpr i64 HASHED_BYTES = 3;

// The filter's bit for each fourth byte. Looking it up is quicker than shifting by a variable.
constexpr std::array<u16, 256> FOURTH_BYTE_BIT = [] {
  std::array<u16, 256> bits{};
  for (std::size_t byte = 0; byte < bits.size(); ++byte) bits[byte] = 1 << (byte % 16);
  return bits;
}();
constexpr u16 ANY_FOURTH_BYTE = 0xFFFF;

// Zeros stand in for the bytes past the end. No keyword holds one, so they match nothing.
u64 head_at(text_span text, i64 offset) {
  u64 head = 0;
  if (text.len - offset >= HEAD_SIZE) [[likely]] {
    std::memcpy(&head, text.data + offset, HEAD_SIZE);
  } else {
    std::memcpy(&head, text.data + offset, text.len - offset);
  }
  return head;
}

// The factor ends in eight zero bits, which pushes the fourth byte out of the product.
u32 hash_of(u64 head) { return static_cast<u32>(head) * 0x9E377900u; }
u32 filter_slot(u64 head) { return hash_of(head) >> (32 - TRIE_FILTER_BITS); }
u32 branch_of(u64 head) { return hash_of(head) >> (32 - TRIE_BRANCH_BITS); }

trie_leaf make_leaf(keyword_id id, text_span text) {
  const u64 mask = ~u64{0} >> 8 * (HEAD_SIZE - std::min(text.len, HEAD_SIZE));
  return {head_at(text, 0), mask, text.data, static_cast<i32>(text.len), id};
}

// ---- The hits of one pass

struct keyword_hit {
  i32 start;
  keyword_id id;
};

// Hits are kept in blocks, so that millions of them need no copying and no spare room.
struct hit_block {
  static constexpr i32 CAPACITY = 2048;

  const hit_block* previous = nullptr;
  i32 count = 0;
  keyword_hit hits[CAPACITY];
};

class hit_log {
 public:
  explicit hit_log(const host_context& host) : pool_(host, POOL_STEP, POOL_STEP) {}

  [[nodiscard]] bool add(keyword_hit hit) {
    if (last_->count == hit_block::CAPACITY && !add_block()) return false;
    last_->hits[last_->count++] = hit;
    return true;
  }

  bool empty() const { return first_.count == 0; }

  template <class Visit>
  void for_each_backwards(Visit visit) const {
    for (const hit_block* block = last_; block; block = block->previous) {
      for (i32 i = block->count; i-- > 0;) visit(block->hits[i]);
    }
  }

 private:
  static constexpr u32 POOL_STEP = 4 * sizeof(hit_block);

  bool add_block() {
    hit_block* block = pool_.array<hit_block>(1);
    if (!block) return false;
    block->previous = last_;
    last_ = block;
    return true;
  }

  memory_pool pool_;
  hit_block first_;  // enough for most texts
  hit_block* last_ = &first_;
};

// ---- The pass

// So many offsets are filtered at a time, before those that passed are looked at.
constexpr i64 BATCH_SIZE = 1024;

// Lists those of the first `count` offsets that pass, and answers their number. Each offset is
// written down and then kept or not, since a branch here would be mispredicted all the time.
i64 filter_offsets(const keyword_trie& trie, const u8* bytes, i64 count, u16* passed) {
  std::size_t kept = 0;
#pragma GCC unroll 4
  for (i64 offset = 0; offset < count; ++offset) {
    u32 head;
    std::memcpy(&head, bytes + offset, sizeof head);
    passed[kept] = static_cast<u16>(offset);
    kept += (trie.filter[filter_slot(head)] & FOURTH_BYTE_BIT[bytes[offset + HASHED_BYTES]]) != 0;
  }
  return static_cast<i64>(kept);
}

bool rest_matches(const trie_leaf& leaf, text_span text, i64 start) {
  if (leaf.len <= HEAD_SIZE) return true;
  return leaf.len <= text.len - start &&
         std::memcmp(text.data + start + HEAD_SIZE, leaf.text + HEAD_SIZE, leaf.len - HEAD_SIZE) ==
             0;
}

[[nodiscard]] bool log_hits_at(hit_log& log, const keyword_trie& trie, text_span text, i64 start) {
  const u64 head = head_at(text, start);
  const u32 branch = branch_of(head);
  const trie_leaf* end = trie.leaves.data() + trie.branches[branch + 1];
  for (const trie_leaf* leaf = trie.leaves.data() + trie.branches[branch]; leaf != end; ++leaf) {
    if ((head & leaf->head_mask) != leaf->head || !rest_matches(*leaf, text, start)) continue;
    if (!log.add({static_cast<i32>(start), leaf->id})) return false;
  }
  return true;
}

[[nodiscard]] bool log_hits(hit_log& log, const keyword_trie& trie, text_span text) {
  const i64 last_start = text.len - HASHED_BYTES;
  for (i64 base = 0; base < last_start; base += BATCH_SIZE) {
    u16 passed[BATCH_SIZE];
    const i64 count =
        filter_offsets(trie, text.begin() + base, std::min(BATCH_SIZE, last_start - base), passed);
    for (i64 i = 0; i < count; ++i) {
      if (!log_hits_at(log, trie, text, base + passed[i])) return false;
    }
  }
  // The last start has no fourth byte to filter by.
  return last_start < 0 || log_hits_at(log, trie, text, last_start);
}

// A counting sort by id. Each bound begins at the end of its run and moves down as the run fills.
status sort_hits(keyword_channel& out, const hit_log& log, const host_context& host) {
  host_array<u32> bounds(host, KEYWORD_SET_1_SLOTS + 1);
  if (!bounds) return STATUS_NO_MEMORY;
  log.for_each_backwards([&](keyword_hit hit) { ++bounds[hit.id]; });
  std::partial_sum(bounds.begin(), bounds.end(), bounds.begin());

  host_array<i32> starts(host, bounds[KEYWORD_SET_1_SLOTS]);
  if (!starts) return STATUS_NO_MEMORY;
  log.for_each_backwards([&](keyword_hit hit) { starts[--bounds[hit.id]] = hit.start; });
  out = {std::move(bounds), std::move(starts)};
  return STATUS_OK;
}

}  // namespace

status trie_build(keyword_trie& trie, keyword_list members,
                  std::span<const text_span, KEYWORD_SET_1_SLOTS> texts, const host_context& host) {
  trie.leaves = host_array<trie_leaf>(host, std::ssize(members));
  if (!trie.leaves) return STATUS_NO_MEMORY;

  for (const keyword_id id : members) ++trie.branches[branch_of(head_at(texts[id], 0))];
  std::partial_sum(std::begin(trie.branches), std::end(trie.branches), trie.branches);
  for (const keyword_id id : members) {
    const trie_leaf leaf = make_leaf(id, texts[id]);
    trie.leaves[--trie.branches[branch_of(leaf.head)]] = leaf;
    trie.filter[filter_slot(leaf.head)] |= leaf.len == HASHED_BYTES
                                               ? ANY_FOURTH_BYTE
                                               : FOURTH_BYTE_BIT[texts[id].begin()[HASHED_BYTES]];
  }
  return STATUS_OK;
}

status trie_collect_positions(keyword_channel& out, const keyword_trie& trie, text_span text,
                              const host_context& host) {
  hit_log log(host);
  if (!log_hits(log, trie, text)) return STATUS_NO_MEMORY;
  if (log.empty()) return STATUS_OK;
  return sort_hits(out, log, host);
}
