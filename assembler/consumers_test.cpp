// The memory files in the tools that consume them: GHDL and Icarus Verilog simulate
// the generated ROMs word by word against the .hex file, Yosys synthesises the
// Verilog, and GNU Octave runs the .m function against the .dec file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "assembler/memory_files_fixture.h"
#include "assembler/pass10.h"
#include "assembler/pass11.h"
#include "assembler/pass8.h"
#include "assembler/pass9.h"

namespace zentar::assembler {

namespace {

namespace fs = std::filesystem;
using test_support::Run;
using test_support::RunResult;

// Reads every address through the clocked read port and compares the word with
// the line of the .hex file, parsed here by hand so that no reader of the tool
// hides a fault in the file.
std::string VhdlTestBench(const std::string& name) {
  return R"(library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;
use std.textio.all;

entity rom_check is
end entity rom_check;

architecture test of rom_check is
  signal clock        : std_logic := '0';
  signal read_address : std_logic_vector(9 downto 0) := (others => '0');
  signal read_data    : std_logic_vector(17 downto 0);
begin
  memory : entity work.)" +
         name + R"(
    port map (clock => clock, read_address => read_address, read_data => read_data);

  check : process
    file hex_file       : text open read_mode is ")" +
         name + R"(.hex";
    variable hex_line   : line;
    variable c          : character;
    variable digit      : natural;
    variable expected   : natural;
    variable mismatches : natural := 0;
  begin
    for address in 0 to 1023 loop
      readline(hex_file, hex_line);
      expected := 0;
      for position in 1 to 5 loop
        read(hex_line, c);
        if c >= '0' and c <= '9' then
          digit := character'pos(c) - character'pos('0');
        else
          digit := character'pos(c) - character'pos('A') + 10;
        end if;
        expected := expected * 16 + digit;
      end loop;
      read_address <= std_logic_vector(to_unsigned(address, 10));
      wait for 5 ns;
      clock <= '1';
      wait for 5 ns;
      clock <= '0';
      if to_integer(unsigned(read_data)) /= expected then
        report "address " & integer'image(address) & " holds " &
          integer'image(to_integer(unsigned(read_data))) & ", expected " &
          integer'image(expected);
        mismatches := mismatches + 1;
      end if;
    end loop;
    if not endfile(hex_file) then
      report "more than 1024 lines in the hex file";
      mismatches := mismatches + 1;
    end if;
    report "checked 1024 words, mismatches " & integer'image(mismatches);
    wait;
  end process check;
end architecture test;
)";
}

std::string VerilogTestBench(const std::string& name) {
  return R"(`timescale 1ns / 1ps
module rom_check;
  reg clock = 0;
  reg [9:0] read_address = 0;
  wire [17:0] read_data;
  reg [17:0] expected [0:1023];
  integer address, mismatches;

  )" + name +
         R"( memory (.clock(clock), .read_address(read_address), .read_data(read_data));

  initial begin
    $readmemh(")" +
         name + R"(.hex", expected);
    mismatches = 0;
    for (address = 0; address < 1024; address = address + 1) begin
      read_address = address;
      #5 clock = 1;
      #5 clock = 0;
      if (read_data !== expected[address]) begin
        $display("address %0d holds %h, expected %h", address, read_data, expected[address]);
        mismatches = mismatches + 1;
      end
    end
    $display("checked 1024 words, mismatches %0d", mismatches);
    $finish;
  end
endmodule
)";
}

RunResult Shell(const fs::path& dir, const std::string& command) {
  return Run("/bin/sh", {"-c", command + " 2>&1"}, dir, {}, {}, 300);
}

void ExpectClean(const RunResult& result, const std::string& what) {
  EXPECT_FALSE(result.timedOut) << what;
  EXPECT_EQ(result.exitStatus, 0) << what << ":\n" << result.output;
}

void CheckVhdl(const fs::path& dir, const std::string& name) {
  test_support::WriteFile(dir / "rom_check.vhd", VhdlTestBench(name));
  const RunResult analysed = Shell(dir, "ghdl -a " + name + ".vhd rom_check.vhd");
  ExpectClean(analysed, "ghdl analysis");
  ExpectClean(Shell(dir, "ghdl -a --std=08 " + name + ".vhd"), "ghdl analysis as VHDL-2008");
  ExpectClean(Shell(dir, "ghdl -e rom_check"), "ghdl elaboration");
  const RunResult run = Shell(dir, "ghdl -r rom_check");
  ExpectClean(run, "ghdl run");
  EXPECT_NE(run.output.find("checked 1024 words, mismatches 0"), std::string::npos) << run.output;
}

void CheckVerilog(const fs::path& dir, const std::string& name) {
  test_support::WriteFile(dir / "rom_check.v", VerilogTestBench(name));
  const RunResult compiled =
      Shell(dir, "iverilog -Wall -o rom_check.vvp " + name + ".v rom_check.v");
  ExpectClean(compiled, "iverilog");
  EXPECT_EQ(compiled.output, "") << "iverilog warnings";
  const RunResult run = Shell(dir, "vvp -n rom_check.vvp");
  ExpectClean(run, "vvp");
  EXPECT_NE(run.output.find("checked 1024 words, mismatches 0"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("WARNING"), std::string::npos) << run.output;
}

void CheckOctave(const fs::path& dir, const std::string& name) {
  // Called by its file name, as a function file is. The "..." at the end of each
  // row continues the same matrix row, so the words come as one row of 1024.
  const std::string script = "bits = " + name + "(); dec = load('" + name +
                             ".dec'); "
                             "ok = isequal(size(bits), [1 1024]) && isequal(size(dec), [1024 1]) "
                             "&& isequal(bits, dec'); "
                             "printf('matrix matches: %d\\n', ok); exit(!ok);";
  const RunResult run =
      Shell(dir, "octave --no-gui --norc --no-window-system --quiet --eval \"" + script + "\"");
  ExpectClean(run, "octave");
  EXPECT_NE(run.output.find("matrix matches: 1"), std::string::npos) << run.output;
}

void CheckYosys(const fs::path& dir, const std::string& name) {
  // The ROM must be inferred as one initialised 1024 x 18 memory with one clocked
  // read port and no write port, which is what block RAM mappers take; then the
  // generic synthesis must go through.
  const RunResult inferred =
      Shell(dir, "yosys -q -p 'read_verilog " + name + ".v; hierarchy -check -top " + name +
                     "; proc; opt; memory -nomap; opt_clean; tee -q -o memory.txt dump t:$mem_v2'");
  ExpectClean(inferred, "yosys memory inference");
  const std::string memory = test_support::ReadFile(dir / "memory.txt");
  for (const char* parameter :
       {"parameter \\SIZE 1024\n", "parameter \\WIDTH 18\n", "parameter \\ABITS 10\n",
        "parameter \\RD_PORTS 1\n", "parameter \\WR_PORTS 0\n", "parameter \\RD_CLK_ENABLE 1'1\n"})
    EXPECT_NE(memory.find(parameter), std::string::npos) << parameter << memory.substr(0, 2000);
  const RunResult synthesised =
      Shell(dir, "yosys -q -p 'read_verilog " + name + ".v; synth -top " + name + "'");
  ExpectClean(synthesised, "yosys synth");
  EXPECT_EQ(synthesised.output, "") << "yosys warnings";
}

void CopyTemplates(const fs::path& dir) {
  for (const char* name : {"ROM_form.vhd", "ROM_form.v", "ROM_form.coe"})
    fs::copy_file(test_support::SourceRoot() / "examples" / name, dir / name,
                  fs::copy_options::overwrite_existing);
}

class ConsumersTest : public MemoryFilesTest {
 protected:
  // Writes the .vhd, .v, .m, .hex and .dec files of the filled MemoryImage.
  void WriteMemoryFiles() {
    CopyTemplates(dir_.path());
    test_support::CaptureConsole([&] {
      RunPass8(state_);
      RunPass9(state_);
      RunPass10(state_);
      RunPass11(state_);
    });
  }

  // Every word differs, and its top bits run through all four values in an
  // order unrelated to the address, so any misplaced bit or word shows.
  void FillEveryWord() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::uint32_t seed = 12345;
    for (std::size_t address = 0; address < kMemoryWords; ++address) {
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t word = ((seed >> 8) & 0x3FFFFu) ^ static_cast<std::uint32_t>(address);
      std::string text(5, '0');
      for (int digit = 0; digit < 5; ++digit) text[4 - digit] = kHex[(word >> (4 * digit)) & 15];
      Put(address, text);
    }
  }

  // Writes the memory files of each awkward fill in turn and runs `check` on them.
  void ForEachFill(const std::function<void()>& check) {
    for (const auto& fill : std::vector<std::function<void()>>{[this] { FillEveryWord(); },
                                                               [this] { FillBoundaries(); }}) {
      state_.memoryImage.fill("00000");
      fill();
      WriteMemoryFiles();
      check();
    }
  }

  // Words only at 000, 3FF and on both sides of every INIT and INITP boundary.
  void FillBoundaries() {
    Put(0x000, "3FFFF");
    Put(0x3FF, "3FFFF");
    for (std::size_t block = 1; block < 64; ++block) {
      Put(16 * block - 1, block % 2 ? "2A5A5" : "15A5A");
      Put(16 * block, block % 2 ? "1C3C3" : "33C3C");
    }
    for (std::size_t block = 1; block < 8; ++block) {
      Put(128 * block - 1, "30000");
      Put(128 * block, "20001");
    }
  }
};

TEST_F(ConsumersTest, GhdlSimulatesTheVhdlRom) {
  REQUIRE_TOOL("ghdl");
  ForEachFill([this] { CheckVhdl(dir_.path(), "prog"); });
}

TEST_F(ConsumersTest, IcarusSimulatesTheVerilogRom) {
  REQUIRE_TOOL("iverilog");
  REQUIRE_TOOL("vvp");
  ForEachFill([this] { CheckVerilog(dir_.path(), "prog"); });
}

TEST_F(ConsumersTest, YosysInfersOneMemoryAndSynthesises) {
  REQUIRE_TOOL("yosys");
  FillEveryWord();
  WriteMemoryFiles();
  CheckYosys(dir_.path(), "prog");
}

TEST_F(ConsumersTest, OctaveFunctionEqualsTheDecFile) {
  REQUIRE_TOOL("octave");
  ForEachFill([this] { CheckOctave(dir_.path(), "prog"); });
}

// The example program: it assembles without an error, uses every instruction and
// directive, and its memory files pass the same consumers.
class ExampleProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    CopyTemplates(dir_.path());
    fs::copy_file(test_support::SourceRoot() / "examples" / "demo.zas", dir_ / "demo.zas");
    assembled_ = test_support::Run(test_support::ProgramPath("zentar"), {"demo"}, dir_.path());
  }

  test_support::TempDir dir_;
  RunResult assembled_;
};

TEST_F(ExampleProgramTest, AssemblesUsingEveryInstructionAndDirective) {
  EXPECT_EQ(assembled_.exitStatus, 0);
  EXPECT_NE(assembled_.output.find("\r\nZENTAR successful.\r\n"), std::string::npos)
      << assembled_.output;
  std::set<std::string> used;
  std::istringstream pass2(test_support::ReadFile(dir_ / "pass2.dat"));
  for (std::string line; std::getline(pass2, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("INSTRUCTION-") && line.size() > 12) used.insert(line.substr(12));
  }
  const std::set<std::string> every = {
      "JUMP",  "CALL",  "RETURN", "RETURNI", "ENABLE",   "DISABLE", "LOAD",    "AND",   "OR",
      "XOR",   "TEST",  "ADD",    "ADDCY",   "SUB",      "SUBCY",   "COMPARE", "INPUT", "OUTPUT",
      "FETCH", "STORE", "SR0",    "SR1",     "SRX",      "SRA",     "RR",      "SL0",   "SL1",
      "SLX",   "SLA",   "RL",     "ADDRESS", "CONSTANT", "NAMEREG", "INST"};
  EXPECT_EQ(used, every);
  for (const char* output : {"demo.log", "demo.fmt", "demo.coe", "demo.vhd", "demo.v", "demo.m",
                             "demo.hex", "demo.dec", "demo.mem"})
    EXPECT_TRUE(fs::exists(dir_ / output)) << output;
}

TEST_F(ExampleProgramTest, MemoryFilesPassEveryConsumer) {
  ASSERT_EQ(assembled_.exitStatus, 0) << assembled_.output;
  REQUIRE_TOOL("ghdl");
  REQUIRE_TOOL("iverilog");
  REQUIRE_TOOL("yosys");
  REQUIRE_TOOL("octave");
  CheckVhdl(dir_.path(), "demo");
  CheckVerilog(dir_.path(), "demo");
  CheckYosys(dir_.path(), "demo");
  CheckOctave(dir_.path(), "demo");
}

}  // namespace

}  // namespace zentar::assembler
