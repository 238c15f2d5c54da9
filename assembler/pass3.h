// PASS 3: gives every statement its address and collects the line labels.
#pragma once

#include "assembler/fault.h"
#include "assembler/workfiles.h"

namespace zentar::isa {
struct Instruction;
}

namespace zentar::assembler {

struct AssemblerState;

// The next free address while statements are placed; past 3FF once the memory is full.
struct AddressCounter {
  int next = 0;
};

struct Placement {
  Faults faults;
  bool kept = true;  // false when the memory was full: the statement has no place
};

// Gives a statement that PASS 2 accepted its address and records its label.
Placement PlaceStatement(AssemblerState& state, FieldRecord& statement, AddressCounter& counter);
// The same for a caller that has the entry of the statement's instruction at hand (nullptr
// for none or an unknown word).
Placement PlaceStatement(AssemblerState& state, FieldRecord& statement, AddressCounter& counter,
                         const isa::Instruction* entry);

void RunPass3(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
