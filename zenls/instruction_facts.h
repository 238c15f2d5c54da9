// What zenls tells about instructions, read from the instruction-set table: the
// mnemonics and directives, the operands each takes, its keywords and the flag
// conditions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "isa/instruction_set.h"

namespace zentar::zenls {

struct MnemonicFacts {
  std::string_view mnemonic;
  isa::OperandForm form;
  std::string operands;  // what it takes, in words
  bool directive = false;
};

// Every mnemonic and directive, in the table's order.
const std::vector<MnemonicFacts>& Mnemonics();
// The facts of an upper-case mnemonic, or nullptr.
const MnemonicFacts* FindMnemonic(std::string_view upper);
// The keywords an operand of `form` may be (ENABLE and DISABLE of RETURNI, say).
std::vector<std::string_view> Keywords(isa::OperandForm form);
// The flag conditions of JUMP, CALL and RETURN.
std::vector<std::string_view> FlagConditions();

}  // namespace zentar::zenls
