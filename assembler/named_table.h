// A table of named entries in source order, with a hashed index of where each name
// first stands: a look-up finds the same entry as a search from the start would.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentar::assembler {

template <typename Entry, std::string Entry::*kName>
class NamedTable {
 public:
  NamedTable() = default;
  NamedTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) push_back(entry);
  }

  // Keeps every entry, also one whose name stands earlier; returns false for that one.
  bool push_back(Entry entry) {
    const bool first = firstIndex_.try_emplace(entry.*kName, entries_.size()).second;
    entries_.push_back(std::move(entry));
    return first;
  }

  // The index of the first entry named `name`, or nothing.
  std::optional<std::size_t> FirstIndexOf(std::string_view name) const {
    const auto found = firstIndex_.find(name);
    if (found == firstIndex_.end()) return std::nullopt;
    return found->second;
  }

  void clear() {
    entries_.clear();
    firstIndex_.clear();
  }
  void reserve(std::size_t count) {
    entries_.reserve(count);
    firstIndex_.reserve(count);
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // Lets a string_view find a std::string key without building one.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> firstIndex_;
};

}  // namespace zentar::assembler
