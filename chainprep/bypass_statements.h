// The header and trailer statements that put the other devices of the chain into bypass.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "chainprep/digit_fields.h"

namespace zentar::chainprep {

// Receives a statement piece by piece; a line end is not part of it.
using TextSink = std::function<void(std::string_view)>;

// "TDR 2 TDI(0) SMASK (3);" and the like; for 0 bits the short "TDR 0;", which every SVF
// player accepts (some refuse empty fields).
void WriteBypassStatement(const TextSink& out, std::string_view keyword, std::int64_t bits,
                          const DigitField& tdi, const DigitField& mask);

// The four statements of a chain, in file order: TDR and TIR for the devices before the
// FPGA, HDR and HIR for those after it. Each goes to `out` followed by a call to `lineEnd`.
void WriteBypassStatements(const TextSink& out, const std::function<void()>& lineEnd,
                           std::int64_t devicesBefore, std::int64_t irTotalBefore,
                           std::int64_t devicesAfter, std::int64_t irTotalAfter);

}  // namespace zentar::chainprep
