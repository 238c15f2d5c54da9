// The name of the file a place in a source lies in, as the analysis's spans name it.
#pragma once

#include <string>
#include <string_view>

namespace zentar::assembler {

// An included file's name, or none for the analysed text itself. Names are interned: a
// span is made and copied for nearly every part of a statement and most name no file, so
// a name is one pointer, copied as freely as a number and valid for as long as the
// program runs, whatever analysis it came from.
class FileName {
 public:
  FileName() = default;
  FileName(std::string_view name);  // NOLINT(google-explicit-constructor): a name is a text
  FileName(const std::string& name) : FileName(std::string_view(name)) {}  // NOLINT: as above
  FileName(const char* name) : FileName(std::string_view(name)) {}         // NOLINT: as above

  bool empty() const { return name_ == nullptr; }
  // The name; empty for none.
  const std::string& str() const { return name_ != nullptr ? *name_ : None(); }
  friend bool operator==(FileName file, std::string_view name) { return file.str() == name; }

 private:
  static const std::string& None();

  const std::string* name_ = nullptr;
};

}  // namespace zentar::assembler
