// Where each of many keys stands in a list, found in constant time however
// long the list: open addressing by a 32-bit hash of the key, over a table
// kept at most half full. The list and the way keys compare are the
// caller's; the index holds positions and hashes only, so growing it never
// hashes a key again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ltc::batch {

class KeyIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Forgets every position; the room is kept, and nothing is cleared until
  // the next add.
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }

  // The first position added under `hash` for which `same(position)` holds;
  // npos when there is none.
  template <typename Same>
  std::size_t find(std::uint32_t hash, Same same) const {
    if (size_ == 0) return npos;
    for (std::size_t s = slot_of(hash);; s = (s + 1) & mask_) {
      const Slot& slot = slots_[s];
      if (slot.position == 0) return npos;
      if (slot.hash == hash && same(slot.position - 1)) return slot.position - 1;
    }
  }

  // Adds `position` (below 2^32 - 1) under `hash`.
  void add(std::size_t position, std::uint32_t hash) {
    if (size_ == 0) {
      // Empty again: the room of an earlier list is cleared only now, and
      // only as far as it is needed.
      if (slots_.size() < kFirstSize) slots_.resize(kFirstSize);
      std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(kFirstSize), Slot{});
      table_size_ = kFirstSize;
      mask_ = table_size_ - 1;
    } else if (2 * (size_ + 1) > table_size_) {
      grow();
    }
    put(static_cast<std::uint32_t>(position + 1), hash);
    ++size_;
  }

 private:
  struct Slot {
    std::uint32_t position = 0;  // plus one; 0 for a free slot
    std::uint32_t hash = 0;
  };
  static constexpr std::size_t kFirstSize = 64;

  // The hash's own low bits may be weak: a multiplication spreads them.
  std::size_t slot_of(std::uint32_t hash) const {
    return static_cast<std::size_t>((std::uint64_t{hash} * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
  }
  void put(std::uint32_t position, std::uint32_t hash) {
    std::size_t s = slot_of(hash);
    while (slots_[s].position != 0) s = (s + 1) & mask_;
    slots_[s] = Slot{position, hash};
  }
  void grow() {
    std::vector<Slot> old(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(table_size_));
    table_size_ *= 2;
    mask_ = table_size_ - 1;
    if (slots_.size() < table_size_) slots_.resize(table_size_);
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(table_size_), Slot{});
    for (const Slot& slot : old) {
      if (slot.position != 0) put(slot.position, slot.hash);
    }
  }

  std::vector<Slot> slots_;  // the table is the first table_size_ of them
  std::size_t table_size_ = 0;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace ltc::batch
