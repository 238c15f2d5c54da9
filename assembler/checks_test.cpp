/*
 * Holds the checks of names, registers, flags, addresses and constants to exact results, and the
 * blocks for refused input to their exact wording. The functions near the top spell out the
 * expected blocks, and Texts turns the real ones into plain lines for the comparison. Checks run
 * inside Printed, which captures the console, to show that they write nothing themselves. The
 * look-up tests build their own AssemblerState, so none depends on another. The last test ties
 * CheckStoreAddress to the field limits in the instruction set.
 */
#include "assembler/checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assembler/state.h"
#include "common/hex.h"
#include "isa/instruction_set.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

using Lines = std::vector<std::string>;

// Runs `check` and returns what it printed.
std::string Printed(const std::function<void()>& check) {
  // Only the console text comes back from here, so callers bring the check's own result out
  // through a variable captured by reference.
  return test_support::CaptureConsole(check);
}

// The wording is written out again and not shared with the code, so a changed message fails the
// test. The empty first line is part of each block: the block functions do not write it themselves
// but get it from Block.
Lines InvalidName(const std::string& name) {
  return {"", "ERROR - Invalid label or name: " + name, "        Valid characters are ",
          "        'a' to 'z', 'A' to 'Z', '0' to '9', and underscore.",
          "        Labels are case sensitive and must not contain spaces."};
}
// This and the next two blocks share their first line and differ in the reason, one for each form
// a name can be confused with.
Lines TwoDigitHex(const std::string& name) {
  return {"", "ERROR - Inappropriate label: " + name,
          "        Label supplied can be confused with a 2-digit",
          "        hexadecimal constant value."};
}
Lines RegisterLike(const std::string& name) {
  return {"", "ERROR - Inappropriate label: " + name,
          "        Label supplied can be confused with the",
          "        specification of a register."};
}
Lines ThreeDigitAddress(const std::string& name) {
  return {"", "ERROR - Inappropriate label: " + name,
          "        Label supplied can be confused with a 3-digit",
          "        hexadecimal address specification."};
}
Lines BadFlag(const std::string& operand) {
  return {"", "ERROR - Invalid flag condition operand: " + operand,
          "        Valid flag conditions are 'Z', 'NZ', 'C' and 'NC."};
}
// The range is spelled out here, while the code builds it from isa::kAddressRange, so a change of
// that range shows up as a failure.
Lines BadAddress(const std::string& operand) {
  return {"", "ERROR - Address is not valid: " + operand,
          "        An address should be 3 hexadecimal digits in the", "        range 000 to 3FF."};
}
// A wrong length is answered with this single line, without the advice on the range that
// BadAddress carries.
Lines AddressLength(const std::string& operand) {
  return {"", "ERROR - Address is not 3-digits: " + operand};
}
// As with addresses, the limits 00 and 3F are fixed here while the code takes them from
// isa::kStoreAddressRange.
Lines BadStore(const std::string& operand) {
  return {"", "ERROR - Store address value '" + operand + "' is not valid.",
          "        A memory store address should be in the range 00 to 3F."};
}
Lines StoreLength(const std::string& operand) {
  return {"", "ERROR - Store address value '" + operand + "' is not 2-digits."};
}
// The three lines in the middle are those of RegisterNameAdvice; the last one is added by
// InvalidRegisterBlock itself.
Lines BadRegister(const std::string& operand) {
  return {"",
          "ERROR - Invalid register name: " + operand,
          "        Default register names are in the range 's0' to 'sF'.",
          "        Note that NAMEREG directive replaces the default name,",
          "        so check that user defined register names are consistant.",
          "        User defined register names are case sensitive."};
}

// An empty `result` means that the input is refused, and `printed` then holds the block expected
// for it. Rows for accepted input leave `printed` empty.
struct TextCheckCase {
  const char* function;
  std::function<std::string(std::string_view)> check;
  std::function<Lines(std::string_view)> block;
  std::string input;
  std::string result;
  Lines printed;
};

TEST(TextChecks, ResultAndMessageBlockForEachInput) {
  // The lambdas give the four checks, and their blocks below, one common shape, so that a single
  // table and loop can serve them all.
  const auto flag = [](std::string_view text) { return CheckFlagCondition(text); };
  const auto address = [](std::string_view text) { return CheckAddress(text); };
  const auto value = [](std::string_view text) { return CheckConstantValue(text); };
  const auto store = [](std::string_view text) { return CheckStoreAddress(text); };
  const auto flagBlock = [](std::string_view text) { return Texts(InvalidConditionBlock(text)); };
  const auto addressBlock = [](std::string_view text) { return Texts(InvalidAddressBlock(text)); };
  // Its callers say what a constant value should have been.
  const auto noBlock = [](std::string_view) { return Lines{}; };
  const auto storeBlock = [](std::string_view text) {
    return Texts(InvalidStoreAddressBlock(text));
  };
  // The rows sit on both sides of each limit: 3ff and 400 for addresses, 3F and 40 for store
  // addresses, and texts a digit too long or too short. "N" begins a condition without being one.
  const std::vector<TextCheckCase> cases = {
      {"CheckFlagCondition", flag, flagBlock, "nz", "NZ", {}},
      {"CheckFlagCondition", flag, flagBlock, "c", "C", {}},
      {"CheckFlagCondition", flag, flagBlock, "Nc", "NC", {}},
      {"CheckFlagCondition", flag, flagBlock, "Z", "Z", {}},
      {"CheckFlagCondition", flag, flagBlock, "N", "", BadFlag("N")},
      {"CheckFlagCondition", flag, flagBlock, "C Z", "", BadFlag("C Z")},
      {"CheckFlagCondition", flag, flagBlock, "ncz", "", BadFlag("ncz")},
      {"CheckFlagCondition", flag, flagBlock, "", "", BadFlag("")},
      {"CheckAddress", address, addressBlock, "3ff", "3FF", {}},
      {"CheckAddress", address, addressBlock, "000", "000", {}},
      {"CheckAddress", address, addressBlock, "1aB", "1AB", {}},
      {"CheckAddress", address, addressBlock, "400", "", BadAddress("400")},
      {"CheckAddress", address, addressBlock, "0g0", "", BadAddress("0g0")},
      {"CheckAddress", address, addressBlock, "FF", "", AddressLength("FF")},
      {"CheckAddress", address, addressBlock, "3ff0", "", AddressLength("3ff0")},
      {"CheckAddress", address, addressBlock, "", "", AddressLength("")},
      {"CheckConstantValue", value, noBlock, "0a", "0A", {}},
      {"CheckConstantValue", value, noBlock, "fF", "FF", {}},
      {"CheckConstantValue", value, noBlock, "100", "", {}},
      {"CheckConstantValue", value, noBlock, "G1", "", {}},
      {"CheckConstantValue", value, noBlock, "1", "", {}},
      {"CheckStoreAddress", store, storeBlock, "3F", "3F", {}},
      {"CheckStoreAddress", store, storeBlock, "00", "00", {}},
      {"CheckStoreAddress", store, storeBlock, "2a", "2A", {}},
      {"CheckStoreAddress", store, storeBlock, "40", "", BadStore("40")},
      {"CheckStoreAddress", store, storeBlock, "3g", "", BadStore("3g")},
      {"CheckStoreAddress", store, storeBlock, "040", "", StoreLength("040")},
      {"CheckStoreAddress", store, storeBlock, "1", "", StoreLength("1")},
  };
  for (const TextCheckCase& test : cases) {
    std::string result;
    EXPECT_EQ(Printed([&] { result = test.check(test.input); }), "") << "a check prints nothing";
    EXPECT_EQ(result, test.result) << test.function << "(" << test.input << ")";
    // The block of a refused input; an accepted one needs none.
    if (result.empty()) {
      // The branch goes by what the check returned and not by what was expected. If "3ff" were
      // refused by mistake, it would fail here as well, because its row lists no lines.
      EXPECT_EQ(test.block(test.input), test.printed) << test.function << "(" << test.input << ")";
    }
  }
}

TEST(CheckLabelName, AcceptsNamesAndRejectsEachConfusableForm) {
  const struct {
    std::string name;
    bool accepted;
    Lines printed;
  } cases[] = {
      {"", true, {}},
      {"loop", true, {}},
      {"_start", true, {}},
      {"delay50", true, {}},
      {"s_1", true, {}},
      {"sG", true, {}},
      {"4AB", true, {}},
      {"S10", true, {}},
      {"a", true, {}},
      {"Zz_09", true, {}},
      {"my label", false, InvalidName("my label")},
      {"a-b", false, InvalidName("a-b")},
      {"ab:", false, InvalidName("ab:")},
      // The character test comes first, so a hexadecimal-looking bad name gets only it.
      {"a.", false, InvalidName("a.")},
      {"ab", false, TwoDigitHex("ab")},
      {"FF", false, TwoDigitHex("FF")},
      {"10", false, TwoDigitHex("10")},
      {"s0", false, RegisterLike("s0")},
      {"SA", false, RegisterLike("SA")},
      {"sf", false, RegisterLike("sf")},
      {"3ff", false, ThreeDigitAddress("3ff")},
      {"1ab", false, ThreeDigitAddress("1ab")},
      {"000", false, ThreeDigitAddress("000")},
  };
  for (const auto& test : cases) {
    bool accepted = false;
    EXPECT_EQ(Printed([&] { accepted = CheckLabelName(test.name); }), "") << test.name;
    EXPECT_EQ(accepted, test.accepted) << test.name;
    // The block is asked for accepted names as well and must then be empty.
    EXPECT_EQ(Texts(InvalidNameBlock(test.name)), test.printed) << test.name;
  }
}

TEST(LookUpConstant, FirstMatchAmongTheFirstCountEntries) {
  AssemblerState state;
  // The name max stands at indexes 1 and 4 with different values, so the answer shows which one
  // was taken. Max differs only in case and has to stay a separate name.
  state.constantTable = {{"one", "01"}, {"max", "3F"}, {"Max", "40"}, {"two", "02"}, {"max", "7F"}};
  std::string found;
  EXPECT_EQ(Printed([&] { found = LookUpConstant(state, "max", 5); }), "");
  EXPECT_EQ(found, "3F");
  EXPECT_EQ(LookUpConstant(state, "Max", 5), "40");
  EXPECT_EQ(LookUpConstant(state, "MAX", 5), "");
  EXPECT_EQ(LookUpConstant(state, "two", 3), "") << "entry 4 lies beyond the count";
  // The name two has index 3, so a count of 4 is the smallest that reaches it.
  EXPECT_EQ(LookUpConstant(state, "two", 4), "02");
  EXPECT_EQ(LookUpConstant(state, "one", 0), "");
  // If the count were compared as an unsigned number, -1 would be larger than any index and "one"
  // would be found.
  EXPECT_EQ(LookUpConstant(state, "one", -1), "");
  EXPECT_EQ(LookUpConstant(state, "two", 1000), "02") << "a count past the table is safe";
}

TEST(RegisterNames, ExactNameOrTheLowerUpperTwoCharacterForm) {
  AssemblerState state;
  // A new state holds the default names, written with a small s and a capital digit.
  // RegisterNumber compares exactly, so sf and S5 name nothing here; the retry belongs to
  // ResolveRegisterName.
  EXPECT_EQ(RegisterNumber(state, "s0"), 0);
  EXPECT_EQ(RegisterNumber(state, "sF"), 15);
  EXPECT_EQ(RegisterNumber(state, "sf"), -1);
  EXPECT_EQ(RegisterNumber(state, "S5"), -1);

  // The result is the spelling in the table. "s5" and "sB" match at once, while the others are
  // found on the second try, as "SA" and "sa" both become "sA".
  const struct {
    std::string operand;
    std::string result;
  } resolved[] = {{"s5", "s5"}, {"S5", "s5"}, {"sa", "sA"}, {"SA", "sA"},
                  {"SF", "sF"}, {"sf", "sF"}, {"sB", "sB"}};
  for (const auto& test : resolved) {
    std::string result;
    EXPECT_EQ(Printed([&] { result = ResolveRegisterName(state, test.operand); }), "")
        << test.operand;
    EXPECT_EQ(result, test.result) << test.operand;
  }
  // "S10" and "s10" are too long for the retry, and "s" and the empty text too short. "x5" has the
  // right length but is already spelled lower-upper, so there is nothing else to try.
  for (const std::string operand : {"S10", "s10", "x5", "s", ""}) {
    // Starts with a text that is not expected from the call, so an empty result proves that the
    // call wrote it.
    std::string result = "unset";
    EXPECT_EQ(Printed([&] { result = ResolveRegisterName(state, operand); }), "") << operand;
    EXPECT_EQ(result, "") << operand;
    EXPECT_EQ(Texts(InvalidRegisterBlock(operand)), BadRegister(operand)) << operand;
  }
}

TEST(RegisterNames, RenamedRegisterIsFoundOnlyByItsNewName) {
  AssemblerState state;
  // A new name replaces the old one in the same place: register 3 is still number 3, but s3 no
  // longer finds it.
  state.registerNameTable.Rename(3, "count");
  state.registerNameTable.Rename(4, "xY");
  EXPECT_EQ(RegisterNumber(state, "count"), 3);
  EXPECT_EQ(RegisterNumber(state, "s3"), -1);
  EXPECT_EQ(RegisterNumber(state, "COUNT"), -1);
  EXPECT_EQ(ResolveRegisterName(state, "count"), "count");
  // "Count" has five characters, so there is no retry and its capital letter makes it a different
  // name.
  EXPECT_EQ(ResolveRegisterName(state, "Count"), "");
  // The two-character retry also serves user names: lower first, upper second.
  EXPECT_EQ(ResolveRegisterName(state, "XY"), "xY");
  EXPECT_EQ(ResolveRegisterName(state, "xy"), "xY");
  // Register 4 is now xY. The retry of "s4" is "s4" again, so the lost default name is not found
  // that way either.
  EXPECT_EQ(ResolveRegisterName(state, "s4"), "");
}

TEST(HexNumbers, HexToIntAndIntToHex3) {
  EXPECT_EQ(HexToInt("3FF"), 1023);
  EXPECT_EQ(HexToInt("01A"), 26);
  EXPECT_EQ(HexToInt("00"), 0);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("FFF"), 4095);
  EXPECT_EQ(HexToInt("G"), -1) << "a character outside the digits counts as -1";
  // The steps are 1, then 1 * 16 - 1 = 15: a bad character lowers the number and does not stop the
  // conversion.
  EXPECT_EQ(HexToInt("1G"), 15);
  EXPECT_EQ(HexToInt("FFFF"), -1) << "the value is a 16-bit integer";
  // Each step multiplies by 16 and keeps 16 bits, so only the last four digits remain. CDEF is
  // 52719, which as a signed 16-bit number is -12817.
  EXPECT_EQ(HexToInt("123456789ABCDEF"), static_cast<short>(0xCDEF)) << "long texts wrap";

  EXPECT_EQ(IntToHex3(0), "000");
  EXPECT_EQ(IntToHex3(26), "01A");
  EXPECT_EQ(IntToHex3(1023), "3FF");
  EXPECT_EQ(IntToHex3(1024), "400");
  EXPECT_EQ(IntToHex3(0xFFF), "FFF");
  // The first value that needs a fourth digit; 0xFFF above is the last that fits in three.
  EXPECT_EQ(IntToHex3(0x1000), "1000");
  EXPECT_EQ(IntToHex3(0xABCD), "ABCD") << "longer results are not cut";
  EXPECT_EQ(IntToHex3(-1), "FFFF") << "taken as an unsigned 16-bit number";
}

// A word read back must be one that operand resolution lets through, so the limit of
// the store-address field is the one CheckStoreAddress applies.
TEST(InstructionSet, StoreAddressesStopWhereTheCheckStops) {
  for (std::string_view mnemonic : {"FETCH", "STORE"}) {
    const isa::Instruction* entry = isa::FindInstruction(mnemonic);
    // Stops the test before the pointer is used below.
    ASSERT_NE(entry, nullptr);
    // The last layout is taken to be the one with the store address written as a number, in its
    // second field. A layout placed after it would change what this test looks at.
    const isa::WordLayout& direct = isa::WordLayouts(entry->form).back();
    ASSERT_EQ(direct.fields.size(), 2U);
    // Values from 00 to FF are tried in turn. The check accepts up to 3F and refuses from 40 on,
    // so the comparison holds throughout only if the field's limit is exactly 3F.
    for (std::uint32_t value = 0; value <= 0xFF; ++value) {
      // HexText is asked for two digits, so that 5 becomes "05" and a refusal comes from the range
      // and not from the length.
      const std::string accepted = CheckStoreAddress(HexText(value, 2));
      EXPECT_EQ(!accepted.empty(), value <= direct.fields[1].largest) << mnemonic << " " << value;
    }
  }
  const isa::Instruction* input = isa::FindInstruction("INPUT");
  // The contrast to the store address: this limit is the largest unsigned number, so a two-digit
  // port up to FF is not held back.
  EXPECT_EQ(isa::WordLayouts(input->form).back().fields[1].largest, ~0U);  // every port
}

}  // namespace

}  // namespace zentar::assembler
