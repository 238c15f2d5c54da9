/*
 * Runs tables of names and paths through the identifier rule and the folder stripping. A failed
 * case prints its input and the loop goes on, so one run shows every wrong entry.
 */
#include "common/design_name.h"

#include <gtest/gtest.h>

namespace zentar {

namespace {

// A name has to pass both languages: "demo$" is refused although Verilog allows a dollar sign
// after the first character, because VHDL does not.
TEST(IsHdlIdentifier, AcceptsOnlyNamesBothLanguagesTake) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"demo", true},    {"Demo_7", true},  {"a", true},       {"a_b_c", true},
      {"7seg", false},   {"_demo", false},  {"demo_", false},  {"de__mo", false},
      {"de-mo", false},  {"de.mo", false},  {"de mo", false},  {"d\xc3\xa9mo", false},
      {"", false},       {"entity", false}, {"ENTITY", false},  // VHDL ignores case
      {"module", false}, {"Module", true},                      // Verilog does not
      {"wire", false},   {"signal", false}, {"demo$", false},
  };
  for (const auto& test : cases) EXPECT_EQ(IsHdlIdentifier(test.name), test.valid) << test.name;
}

// The name is what follows the last slash, so "out/" gives an empty one.
TEST(NameWithoutFolders, KeepsOnlyTheLastPart) {
  const struct {
    std::string_view path;
    std::string_view name;
  } cases[] = {
      {"demo", "demo"}, {"../src/demo", "demo"}, {"/abs/prog.bmm", "prog.bmm"},
      {"out/", ""},     {"a.b/c", "c"},          {"", ""},
  };
  for (const auto& test : cases) EXPECT_EQ(NameWithoutFolders(test.path), test.name) << test.path;
}

}  // namespace

}  // namespace zentar
