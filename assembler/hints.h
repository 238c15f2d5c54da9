// The plain-words messages of the diagnostics where the console message points away
// from the cause: a near name, a register's new name, a constant's value against the
// range of its place, the operands an instruction takes.
#pragma once

#include <string>
#include <string_view>

#include "assembler/checks.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

struct AssemblerState;

// An instruction word that is not one: "'lod' is not an instruction or directive; did
// you mean 'LOAD'?". `firstOperand` tells a label without its colon ("loop LOAD s0, 01")
// and what ORG was meant to say.
std::string UnknownInstruction(std::string_view typed, std::string_view firstOperand);

// "; a comma goes between operands: NZ, start" for an operand "NZ start", which holds
// two; empty for an operand without a space.
std::string MissingCommaHint(std::string_view operand);

// Where an operand stands, which decides what it may be.
enum class OperandPlace {
  Register,           // the first operand of most instructions
  SecondOperand,      // LOAD to COMPARE: register, constant or value
  BracketedRegister,  // "(sY)" of INPUT to STORE
  PortAddress,        // INPUT, OUTPUT without brackets
  StoreAddress,       // FETCH, STORE without brackets
  JumpTarget,         // JUMP, CALL: label or address
};

// Why `operand`, as typed, is no operand of its place, naming the real cause where one
// is found: the new name of a renamed register, a name of the wrong kind, a decimal
// number, or a near name.
std::string OperandProblem(const AssemblerState& state, std::string_view operand,
                           OperandPlace place);

// A store address that is a valid value but above 3F: the constant (if one was used)
// and its value against the range.
std::string StoreAddressOutOfRange(std::string_view operand, std::string_view value);

// Why a label, a constant name or a new register name is refused; `role` is "label",
// "constant name" or "register name".
std::string NameProblem(std::string_view role, std::string_view name);

// A CONSTANT whose name an earlier one has: "constant 'max' is already defined on line 4".
std::string ConstantDefinedBefore(const AssemblerState& state, std::string_view name);

// A NAMEREG whose new name is a constant's, naming the line of that CONSTANT.
std::string RegisterNameIsConstant(const AssemblerState& state, std::string_view name);

// Why an ADDRESS operand is refused.
std::string AddressProblem(std::string_view operand);

// Why a CONSTANT value is refused.
std::string ConstantValueProblem(std::string_view operand);

}  // namespace zentar::assembler
