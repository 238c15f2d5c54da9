// A name that one of the assembler's tables keeps (a label, a constant, a register's name):
// a text of its own, or one lent by the statement that defines it. The passes lend a long
// name, as the statements they hand on live for the whole run and never change a name once
// a table holds it: a name most of a very long line is then stored once.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace zentar::assembler {

class TableName {
 public:
  TableName() = default;
  TableName(std::string&& text) : own_(std::move(text)) {}  // NOLINT: a name is a text
  TableName(const std::string& text) : own_(text) {}        // NOLINT: copied once
  TableName(const char* text) : own_(text) {}               // NOLINT: as are literals
  // A view of `text`, which must stay as it is for as long as the name is used.
  static TableName Lent(std::string_view text) {
    TableName name;
    name.lent_ = text;
    name.isLent_ = true;
    return name;
  }

  std::string_view View() const { return isLent_ ? lent_ : std::string_view(own_); }
  operator std::string_view() const { return View(); }  // NOLINT: read as a text
  // A copy, for the consumers that keep names of their own (the analysis).
  operator std::string() const { return std::string(View()); }  // NOLINT
  std::size_t size() const { return View().size(); }
  bool empty() const { return View().empty(); }

  friend bool operator==(const TableName& name, std::string_view text) {
    return name.View() == text;
  }
  friend std::ostream& operator<<(std::ostream& out, const TableName& name) {
    return out << name.View();
  }

 private:
  std::string own_;
  std::string_view lent_;
  bool isLent_ = false;
};

}  // namespace zentar::assembler
