/*
 * Expands small extended programs held in strings and compares the resulting plain lines, their
 * origins and the error messages. ExpandText passes the source to Expand under the name prog.zas,
 * with a reader that serves INCLUDEs from a map in memory, so no test touches the disk. Messages
 * turns the errors into "file:line: message" strings, which lets a whole list be compared at once.
 * Expected addresses and values are worked out by hand from the sources, so adding or removing a
 * line in a source can shift labels, origins and line numbers in the expectations.
 */
#include "assembler/extended/front_end.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zentar::assembler::extended {

namespace {

using Files = std::map<std::string, std::string>;

// Included files from memory; every path read is noted.
struct FakeFiles {
  Files files;
  // Paths are noted before the lookup, so a failed read counts too.
  std::vector<std::string> read;
  // The returned function keeps a pointer to this object, which must therefore outlive it and stay
  // in place.
  FileReader Reader() {
    return [this](const std::string& path) -> std::optional<std::string> {
      read.push_back(path);
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second;
    };
  }
};

// The source name has no directory part, so a path in one of its INCLUDEs is looked up in the map
// without a prefix.
Expansion ExpandText(const std::string& text, FakeFiles& files) {
  return Expand(text, "prog.zas", files.Reader());
}

std::vector<std::string> Messages(const Expansion& expansion) {
  std::vector<std::string> messages;
  for (const FrontEndError& error : expansion.errors)
    messages.push_back(error.origin.file + ":" + std::to_string(error.origin.line) + ": " +
                       error.message);
  return messages;
}

const std::string kHeader =
    "; The expanded plain form of prog.zas: INCLUDEs in place, values as plain literals.";

TEST(FrontEnd, WritesEachValueAsThePlainLiteralOfItsPlace) {
  FakeFiles files;
  // The first six instructions fill 000 to 005. "start" is 0, so ADDRESS start+#16 moves on to
  // 010, where "loop" stands; "done" follows at 014 and "done-1" becomes 013. That works although
  // "done" comes later, since instructions are evaluated after every label has its address. For
  // INST, 2<<#12 is 2000 and count is 3C, which gives 0203C in five digits. "4bad" looks like a
  // hexadecimal number of the wrong length, but stays because a CONSTANT defines it.
  const Expansion expansion = ExpandText(
      ";@zentar extended\n"
      "CONSTANT count, #60\n"
      "CONSTANT port, 10\n"
      "start: LOAD s0, 'A'  ; a letter\n"
      "  LOAD s1, count*3\n"
      "\tOUTPUT s0, port+1\n"
      "STORE s0, #63\n"
      "FETCH s0, (s1)\n"
      "INPUT s2, (port)\n"
      "ADDRESS start+#16\n"
      "loop: SUB s0, %1\n"
      "JUMP NZ, done-1\n"
      "JUMP done\n"
      "INST 2<<#12|count\n"
      "done: LOAD s0, -1\n"
      "LOAD s0 , done\n"
      "LOAD s3, ';'\n"
      "CONSTANT one, 1\n"
      "JUMP 0100\n"
      "CONSTANT 4bad, 0E\n"
      "LOAD s0, 4bad\n",
      files);
  // The streamed part runs only on failure, when there is at least one error, so front() has an
  // element to return.
  EXPECT_TRUE(expansion.errors.empty()) << Messages(expansion).front();
  const std::vector<std::string> expected = {
      kHeader,
      "CONSTANT count, 3C",
      "CONSTANT port, 10",
      "start: LOAD s0, 41 ; a letter",
      "LOAD s1, B4",
      "OUTPUT s0, 11",
      "STORE s0, 3F",
      "FETCH s0, (s1)",
      "INPUT s2, (port)",
      "ADDRESS 010",
      "loop: SUB s0, 01",
      "JUMP NZ, 013",
      "JUMP done",
      "INST 0203C",
      "done: LOAD s0, -01",
      "LOAD s0 , done",  // nothing to rewrite: kept as written
      "LOAD s3, 3B",
      "CONSTANT one, 01",
      "JUMP 100",
      "CONSTANT 4bad, 0E",
      "LOAD s0, 4bad",
  };
  EXPECT_EQ(expansion.lines, expected);
  // Stops the test here on a mismatch, before the indexing below could run past the end.
  ASSERT_EQ(expansion.origins.size(), expected.size());
  EXPECT_EQ(expansion.origins[4].line, 5);
  EXPECT_EQ(expansion.origins[4].text, "LOAD s1, count*3");
  EXPECT_EQ(expansion.origins[5].text, "OUTPUT s0, port+1");
}

// A value too large for its place keeps all its digits, so that the plain check refuses
// it and its message names the value.
TEST(FrontEnd, AValueThatDoesNotFitKeepsItsDigits) {
  FakeFiles files;
  // count*3 is 60 * 3 = 120 in hexadecimal, three digits in a place for two. 400 and 40 fill their
  // places exactly, so the digit count alone does not show whether they are in range. None of
  // these is an error of the front end.
  const Expansion expansion = ExpandText(
      ";@zentar extended\nCONSTANT count, 60\nLOAD s0, count*3\nJUMP #1024\nSTORE s0, #64\n"
      "CONSTANT big, count+count*2\n",
      files);
  EXPECT_TRUE(expansion.errors.empty());
  EXPECT_EQ(expansion.lines[2], "LOAD s0, 120");
  EXPECT_EQ(expansion.lines[3], "JUMP 400");
  EXPECT_EQ(expansion.lines[4], "STORE s0, 40");
  EXPECT_EQ(expansion.lines[5], "CONSTANT big, 120");
}

// Labels take the addresses the plain reading gives them: statements that take a word
// count, directives, comments and lone labels do not, ADDRESS moves on.
TEST(FrontEnd, LabelsAreTheirAddresses) {
  FakeFiles files;
  // "first" is 000, as its line holds only a comment. LOAD and ENABLE take 000 and 001, so
  // "second" is 002. "here" gets the target of its own ADDRESS, 3FE, not the address before it.
  // RETURN fills 3FE, which puts "last" at 3FF.
  const Expansion expansion = ExpandText(
      ";@zentar extended\n"
      "first: ;a comment\n"
      "CONSTANT k, 01\n"
      "NAMEREG s0, acc\n"
      "LOAD acc, k\n"
      "ENABLE INTERRUPT\n"
      "second:\n"
      "here: ADDRESS 3FE\n"
      "RETURN\n"
      "last: RETURNI ENABLE\n"
      "JUMP first+second+here+last\n",
      files);
  EXPECT_TRUE(expansion.errors.empty());
  // 000 + 002 + 3FE + 3FF
  EXPECT_EQ(expansion.lines.back(), "JUMP 7FF");
}

TEST(FrontEnd, ErrorsAtTheirLines) {
  FakeFiles files;
  const Expansion expansion = ExpandText(
      ";@zentar extended\n"
      "CONSTANT size, end-start\n"
      "ADDRESS base+0\n"
      "CONSTANT base, 10\n"
      "start: LOAD s0, 1/(base-base)\n"
      "LOAD s0, nowhere\n"
      "LOAD s0, nowhere+1\n"
      "end: JUMP ''\n"
      "CONSTANT wide, 100\n"
      "LOAD s0, wide+1\n",
      files);
  const std::vector<std::string> expected = {
      "prog.zas:2: 'end' is defined only later, at prog.zas:8, and its value is needed here",
      "prog.zas:3: 'base' is defined only later, at prog.zas:4, and its value is needed here",
      "prog.zas:5: division by zero in '1/(base-base)'",
      "prog.zas:7: 'nowhere' is not a constant or label",
      "prog.zas:8: a character literal holds one character: ''",
      "prog.zas:10: 'wide' has no value: its CONSTANT at prog.zas:9 is refused",
  };
  EXPECT_EQ(Messages(expansion), expected);
  // What could not be worked out stays as written, for the plain checks to judge.
  EXPECT_EQ(expansion.lines[1], "CONSTANT size, end-start");
  EXPECT_EQ(expansion.lines[5], "LOAD s0, nowhere");
}

TEST(FrontEnd, IncludedLinesKeepTheirOrigins) {
  FakeFiles files;
  files.files["lib/uart.zsi"] =
      "; uart routines\r\n\r\nsend: OUTPUT s0, tx_port\r\n"
      "INCLUDE \"delay.zsi\"\r\nRETURN\r\n";
  files.files["lib/delay.zsi"] = "delay: LOAD s1, #10\n";
  // JUMP takes 000 and the INCLUDE line no word, so "send" is 001 and "delay" 002, which is the
  // value of "delay+0".
  const Expansion expansion = ExpandText(
      ";@zentar extended\n"
      "CONSTANT tx_port, 01\n"
      "JUMP main\n"
      "routines: INCLUDE \"lib/uart.zsi\" ; the UART\n"
      "main: CALL send\n"
      "CALL delay+0\n",
      files);
  EXPECT_TRUE(expansion.errors.empty()) << Messages(expansion).front();
  const std::vector<std::string> expected = {
      kHeader,
      "CONSTANT tx_port, 01",
      "JUMP main",
      "routines: ;INCLUDE \"lib/uart.zsi\" ; the UART",
      "; uart routines",
      "send: OUTPUT s0, tx_port",
      ";INCLUDE \"delay.zsi\"",
      "delay: LOAD s1, 0A",
      "RETURN",
      "main: CALL send",
      "CALL 002",
  };
  EXPECT_EQ(expansion.lines, expected);
  const std::vector<std::pair<std::string, long>> origins = {
      {"prog.zas", 1},     {"prog.zas", 2},     {"prog.zas", 3},     {"prog.zas", 4},
      {"lib/uart.zsi", 1}, {"lib/uart.zsi", 3}, {"lib/uart.zsi", 4}, {"lib/delay.zsi", 1},
      {"lib/uart.zsi", 5}, {"prog.zas", 5},     {"prog.zas", 6}};
  ASSERT_EQ(expansion.origins.size(), origins.size());
  for (std::size_t i = 0; i < origins.size(); ++i) {
    EXPECT_EQ(expansion.origins[i].file, origins[i].first) << i;
    EXPECT_EQ(expansion.origins[i].line, origins[i].second) << i;
  }
}

TEST(FrontEnd, BadIncludesAreErrorsAtTheirLines) {
  FakeFiles files;
  // "./self.zsi" and, from sub, "../a.zsi" are normalized before they are compared with the open
  // files. Without that, the different spellings would hide the cycles.
  files.files["self.zsi"] = "INCLUDE \"./self.zsi\"\n";
  files.files["a.zsi"] = "INCLUDE \"sub/b.zsi\"\n";
  files.files["sub/b.zsi"] = "INCLUDE \"../a.zsi\"\n";
  // A refused INCLUDE does not end the expansion, so the five bad chains give five errors. A cycle
  // is reported at the line that closes it, inside the included file.
  const Expansion expansion = ExpandText(
      ";@zentar extended\n"
      "INCLUDE \"missing.zsi\"\n"
      "INCLUDE missing.zsi\n"
      "INCLUDE \"a.zsi\", \"b.zsi\"\n"
      "INCLUDE \"self.zsi\"\n"
      "INCLUDE \"a.zsi\"\n",
      files);
  const std::vector<std::string> expected = {
      "prog.zas:2: cannot read the included file 'missing.zsi'",
      "prog.zas:3: INCLUDE takes one file name in double quotes, as INCLUDE \"uart.zsi\"",
      "prog.zas:4: INCLUDE takes one file name in double quotes, as INCLUDE \"uart.zsi\"",
      "self.zsi:1: INCLUDE cycle: prog.zas includes self.zsi includes self.zsi",
      "sub/b.zsi:1: INCLUDE cycle: prog.zas includes a.zsi includes sub/b.zsi includes a.zsi",
  };
  EXPECT_EQ(Messages(expansion), expected);
}

TEST(FrontEnd, IncludeLimits) {
  FakeFiles deep;
  const auto name = [](int i) { return std::string("d").append(std::to_string(i)).append(".zsi"); };
  // The source is at depth 0 and d0 at depth 1, so d15 is at 16 and its INCLUDE is one too deep.
  // The loop also creates d16, so the refusal cannot come from a missing file.
  for (int i = 0; i <= kMaxIncludeDepth; ++i)
    deep.files[name(i)] = std::string("INCLUDE \"").append(name(i + 1)).append("\"\n");
  const Expansion tooDeep = ExpandText(";@zentar extended\nINCLUDE \"d0.zsi\"\n", deep);
  EXPECT_EQ(Messages(tooDeep),
            std::vector<std::string>{"d15.zsi:1: INCLUDEs nested deeper than 16 files"});

  FakeFiles wide;
  wide.files["w.zsi"] = "RETURN\n";
  std::string source = ";@zentar extended\n";
  for (int i = 0; i <= kMaxIncludedFiles; ++i) source += "INCLUDE \"w.zsi\"\n";
  const Expansion tooMany = ExpandText(source, wide);
  EXPECT_EQ(Messages(tooMany),
            std::vector<std::string>{"prog.zas:102: more than 100 INCLUDEs in one program"});
  // The limit is checked before the reader is called, so the refused INCLUDE adds no read.
  EXPECT_EQ(wide.read.size(), 100U);
}

}  // namespace

}  // namespace zentar::assembler::extended
