// A table of named entries in source order, with a hashed index of where each name
// first stands: a look-up finds the same entry as a search from the start would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"

namespace zentar::assembler {

// `kName` is the member that names an entry, a text that a string_view can show.
template <typename Entry, auto kName>
class NamedTable {
 public:
  NamedTable() = default;
  NamedTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) push_back(entry);
  }

  // Keeps every entry, also one whose name stands earlier; returns false for that one.
  bool push_back(Entry entry) { return emplace_back(std::move(entry)); }
  // The same for an entry made in place from its members.
  template <typename... Members>
  bool emplace_back(Members&&... members) {
    if (2 * (indexed_ + 1) > slots_.size()) Grow();
#if defined(__cpp_aggregate_paren_init)
    entries_.emplace_back(std::forward<Members>(members)...);
#else
    // A compiler that cannot make an aggregate from parentheses makes it from braces and
    // moves it in.
    entries_.push_back(Entry{std::forward<Members>(members)...});
#endif
    return Index(entries_.size() - 1);
  }

  // The index of the first entry named `name`, or nothing.
  std::optional<std::size_t> FirstIndexOf(std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t slot = Hash(name) & Mask(); slots_[slot] != kEmpty; slot = (slot + 1) & Mask())
      if (SameText(NameAt(slots_[slot]), name)) return slots_[slot];
    return std::nullopt;
  }

  void clear() {
    entries_.clear();
    slots_.assign(slots_.size(), kEmpty);
    indexed_ = 0;
  }
  void reserve(std::size_t count) {
    entries_.reserve(count);
    // The index is made once at its final size, not grown through every size before it.
    std::size_t size = slots_.empty() ? 16 : slots_.size();
    while (2 * count > size) size *= 2;
    if (size > slots_.size()) Rebuild(size);
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // The index is a table of entry numbers, open addressed: it holds no name of its own,
  // so a long name is stored once and entries may move freely. Only the first entry of a
  // name is in it.
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

  // Eight characters a step, for the short names of a program a fraction of the library's
  // hash; the mix at the end carries every character into the low bits the slot is taken
  // from, as the names of a program mostly differ in their last ones ("l_0041").
  static std::size_t Hash(std::string_view name) {
    constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;
    const char* const text = name.data();
    const std::size_t size = name.size();
    std::uint64_t hash = size;
    if (size >= 8) {
      std::size_t at = 0;
      for (; at + 8 <= size; at += 8) hash = (hash ^ Load<std::uint64_t>(text + at)) * kStep;
      // The last block overlaps the one before: its characters are all in the text.
      if (at < size) hash = (hash ^ Load<std::uint64_t>(text + size - 8)) * kStep;
    } else if (size >= 4) {
      const std::uint64_t last = Load<std::uint32_t>(text + size - 4);
      hash ^= (Load<std::uint32_t>(text) | last << 32) * kStep;
    } else {
      for (std::size_t at = 0; at < size; ++at)
        hash ^= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at + 8);
    }
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(hash ^ (hash >> 33));
  }
  template <typename Block>
  static Block Load(const char* from) {
    Block block;
    std::memcpy(&block, from, sizeof block);
    return block;
  }
  std::size_t Mask() const { return slots_.size() - 1; }
  std::string_view NameAt(std::size_t index) const {
    return std::string_view(entries_[index].*kName);
  }

  // Adds the entry at `index` to the index unless its name is there already; true if added.
  bool Index(std::size_t index) {
    const std::string_view name = NameAt(index);
    std::size_t slot = Hash(name) & Mask();
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & Mask())
      if (SameText(NameAt(slots_[slot]), name)) return false;
    slots_[slot] = index;
    ++indexed_;
    return true;
  }

  void Grow() { Rebuild(slots_.empty() ? 16 : 2 * slots_.size()); }
  void Rebuild(std::size_t size) {
    slots_.assign(size, kEmpty);
    indexed_ = 0;
    for (std::size_t index = 0; index < entries_.size(); ++index) Index(index);
  }

  std::vector<Entry> entries_;
  std::vector<std::size_t> slots_;  // a power of two in size, at most half of them taken
  std::size_t indexed_ = 0;
};

}  // namespace zentar::assembler
