#pragma once

#include <string>

namespace zentar::assembler {

struct AssemblerState;
struct FieldRecord;

// One statement line of the log: address, word, label column, LOGFORMAT, comment.
std::string LogLine(const AssemblerState& state, const FieldRecord& record,
                    const std::string& word);

// Encodes every statement of pass5.dat into the MemoryImage and writes the log.
void RunPass6(AssemblerState& state);

}  // namespace zentar::assembler
