#include "assembler/file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "assembler/analysis.h"

namespace zentar::assembler {

namespace {

TEST(FileName, NoneIsEmptyAndANameReadsAsWritten) {
  for (const FileName& none : {FileName(), FileName(""), FileName(std::string())}) {
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.str(), "");
  }
  const FileName name("inc/ports.zas");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.str(), "inc/ports.zas");
  EXPECT_TRUE(name == "inc/ports.zas");
  EXPECT_FALSE(name == "inc/ports.za");
}

// A span copied out of an analysis keeps naming its file after the analysis and every
// text the name was made from are gone.
TEST(FileName, OutlivesWhatItWasMadeFrom) {
  SourceSpan kept;
  {
    std::string made = "lib/" + std::string(60, 'x') + ".zas";
    Analysis analysis;
    analysis.findings.push_back({Severity::Warning, {made, 3, 1, 2}, "a warning"});
    kept = analysis.findings.front().span;
    made.assign(made.size(), '-');
  }
  EXPECT_EQ(kept.file.str(), "lib/" + std::string(60, 'x') + ".zas");
}

// Language servers may analyse on several threads: names made at once from many of them
// are all kept whole.
TEST(FileName, NamesMadeOnManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::vector<std::vector<FileName>> made(8);
  for (std::size_t thread = 0; thread < made.size(); ++thread)
    threads.emplace_back([&made, thread] {
      for (int index = 0; index < 200; ++index)
        made[thread].emplace_back("f" + std::to_string(index % 50) + ".zas");
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<FileName>& names : made)
    for (std::size_t index = 0; index < names.size(); ++index)
      EXPECT_EQ(names[index].str(), "f" + std::to_string(index % 50) + ".zas");
}

}  // namespace

}  // namespace zentar::assembler
