#pragma once

#include <string>

namespace zentar::assembler {

struct AssemblerState;
struct FieldRecord;

// One statement line of the log up to its comment: address, word, label column,
// LOGFORMAT; the comment follows it on the same line.
std::string LogLineBeforeComment(const AssemblerState& state, const FieldRecord& record,
                                 const std::string& word);

// Encodes every statement of pass5.dat into the MemoryImage and writes the log.
void RunPass6(AssemblerState& state);

}  // namespace zentar::assembler
