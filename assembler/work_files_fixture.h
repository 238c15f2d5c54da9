// Shared by the tests of PASS 4 to 6: a working directory of their own, a state for
// "demo.zas" as the earlier passes leave it, and hand-written statements to hand on.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

// The record with `values` in `fields`, in that order; every other field stays empty.
inline FieldRecord RecordOf(std::initializer_list<std::string FieldRecord::*> fields,
                            std::initializer_list<std::string> values) {
  FieldRecord record;
  auto value = values.begin();
  for (std::string FieldRecord::*field : fields) record.*field = *value++;
  return record;
}

// A statement as PASS 3 hands it on: with its address.
inline FieldRecord Statement(std::string address, std::string label, std::string instruction,
                             std::string operand1 = {}, std::string operand2 = {},
                             std::string comment = {}) {
  return RecordOf({&FieldRecord::address, &FieldRecord::label, &FieldRecord::instruction,
                   &FieldRecord::operand1, &FieldRecord::operand2, &FieldRecord::comment},
                  {address, label, instruction, operand1, operand2, comment});
}

// A statement as PASS 4 hands it on (and PASS 5 after it): the fields as operand
// resolution leaves them.
inline FieldRecord Resolved(std::string address, std::string label, std::string instruction,
                            std::string operand1, std::string op1Value, std::string operand2,
                            std::string op2Value, std::string comment) {
  return RecordOf({&FieldRecord::address, &FieldRecord::label, &FieldRecord::instruction,
                   &FieldRecord::operand1, &FieldRecord::op1Value, &FieldRecord::operand2,
                   &FieldRecord::op2Value, &FieldRecord::comment},
                  {address, label, instruction, operand1, op1Value, operand2, op2Value, comment});
}

class WorkFilesPassTest : public test_support::WorkingDirectoryTest {
 protected:
  void SetUp() override {
    WorkingDirectoryTest::SetUp();
    ResetNames();
  }

  // The names and the moment of a run on "demo.zas", in the stage of PASS 1 to 6.
  void ResetNames() {
    state_.sourceName = "demo.zas";
    state_.baseName = "demo";
    DeriveOutputNames(state_);
    state_.stage = Stage::Cleanup;
    state_.timestamp = "07Mar2024-14:03:59";
  }

  AssemblerState state_;
  Statements statements_;  // what the earlier passes hand on
};

}  // namespace zentar::assembler
