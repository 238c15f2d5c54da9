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
  // A copy indexes its own names; a move keeps the entries where they are.
  NamedTable(const NamedTable& other) : entries_(other.entries_) { Reindex(); }
  NamedTable& operator=(const NamedTable& other) {
    entries_ = other.entries_;
    Reindex();
    return *this;
  }
  NamedTable(NamedTable&&) noexcept = default;
  NamedTable& operator=(NamedTable&&) noexcept = default;
  ~NamedTable() = default;

  // Keeps every entry, also one whose name stands earlier; returns false for that one.
  bool push_back(Entry entry) {
    const bool moves = entries_.size() == entries_.capacity();
    entries_.push_back(std::move(entry));
    if (moves) return Reindex();
    return firstIndex_.try_emplace(entries_.back().*kName, entries_.size() - 1).second;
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
    Reindex();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // The index holds views of the entries' own names, so a long name is stored once; when
  // the entries move to new storage, the views are made again. True when the last entry's
  // name is the first of its kind.
  bool Reindex() {
    firstIndex_.clear();
    bool lastIsFirst = true;
    for (std::size_t index = 0; index < entries_.size(); ++index)
      lastIsFirst = firstIndex_.try_emplace(entries_[index].*kName, index).second;
    return lastIsFirst;
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, std::size_t> firstIndex_;
};

}  // namespace zentar::assembler
