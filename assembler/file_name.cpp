#include "assembler/file_name.h"

#include <mutex>
#include <set>

namespace zentar::assembler {

namespace {

// Every name ever made, never freed: a span may outlive the analysis that made it. A
// program names few files, and a language server reads the same ones again and again.
class InternedNames {
 public:
  const std::string* Of(std::string_view name) {
    const std::lock_guard lock(guard_);
    auto found = names_.find(name);
    if (found == names_.end()) found = names_.emplace(name).first;
    return &*found;
  }

 private:
  std::mutex guard_;
  std::set<std::string, std::less<>> names_;  // a set's entries stay where they are
};

InternedNames& Names() {
  static auto* const names = new InternedNames;  // NOLINT: outlives every static span
  return *names;
}

}  // namespace

FileName::FileName(std::string_view name) : name_(name.empty() ? nullptr : Names().Of(name)) {}

const std::string& FileName::None() {
  static const std::string none;
  return none;
}

}  // namespace zentar::assembler
