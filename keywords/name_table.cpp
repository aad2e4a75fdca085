#include "keywords/name_table.h"

// Open addressing: a key lies at the slot that its hash names, or in the unbroken run after it.

namespace {

using entry_array = host_array<name_table_entry>;

constexpr i64 FIRST_SIZE = 16;

constexpr u64 FNV_PRIME = 0x100000001B3;
constexpr u64 MIXING_FACTOR = 0x9E3779B97F4A7C15;

// FNV-1a over the whole key. It is seeded with the address of the entries, which the author of a
// script cannot know, so that no list of names can be made to collide.
u32 hash_of(text_span key, const entry_array& entries) {
  u64 hash = reinterpret_cast<std::uintptr_t>(entries.data()) * MIXING_FACTOR;
  for (const u8 byte : key) hash = (hash ^ byte) * FNV_PRIME;
  return static_cast<u32>((hash ^ (hash >> 32)) * MIXING_FACTOR >> 32);
}

text_span key_of(const name_table_entry& entry) { return {entry.key, entry.key_length}; }

// The slot of the key, or the vacant one where it belongs.
i64 find_slot(const entry_array& entries, text_span key, u32 hash) {
  const i64 mask = entries.size() - 1;
  i64 slot = hash & mask;
  while (entries[slot].key && (entries[slot].hash != hash || key_of(entries[slot]) != key)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

name_table_entry* find_entry(const name_table& table, text_span key) {
  if (table.count == 0) return nullptr;
  name_table_entry& entry =
      table.entries[find_slot(table.entries, key, hash_of(key, table.entries))];
  return entry.key ? &entry : nullptr;
}

// Answers whether the key is new.
bool store(const entry_array& entries, text_span key, i32 value) {
  const u32 hash = hash_of(key, entries);
  name_table_entry& entry = entries[find_slot(entries, key, hash)];
  const bool is_new = !entry.key;
  entry = {key.data, key.len, hash, value};
  return is_new;
}

bool grow(name_table& table) {
  entry_array grown(table.host, std::max(FIRST_SIZE, 2 * table.entries.size()));
  if (!grown) return false;
  for (const name_table_entry& entry : table.entries) {
    if (entry.key) store(grown, key_of(entry), entry.value);
  }
  table.entries = std::move(grown);
  return true;
}

}  // namespace

bool nametab_insert(name_table& table, text_span key, i32 value) {
  if (2 * table.count >= table.entries.size() && !grow(table)) return false;
  if (store(table.entries, key, value)) ++table.count;
  return true;
}

std::optional<i32> nametab_lookup(const name_table& table, text_span key) {
  const name_table_entry* entry = find_entry(table, key);
  return entry ? std::optional(entry->value) : std::nullopt;
}

void nametab_remove(name_table& table, text_span key) {
  const name_table_entry* removed = find_entry(table, key);
  if (!removed) return;

  // The gap would cut later entries off from their own slots, so they move up into it.
  const entry_array& entries = table.entries;
  const i64 mask = entries.size() - 1;
  i64 gap = removed - entries.data();
  for (i64 slot = (gap + 1) & mask; entries[slot].key; slot = (slot + 1) & mask) {
    const i64 displacement = (slot - entries[slot].hash) & mask;
    if (displacement < ((slot - gap) & mask)) continue;
    entries[gap] = entries[slot];
    gap = slot;
  }
  entries[gap] = {};
  --table.count;
}
