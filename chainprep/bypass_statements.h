// The header and trailer statements that put the other devices of the chain into bypass.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zentar::chainprep {

// Receives a statement piece by piece; a line end is not part of it.
using TextSink = std::function<void(std::string_view)>;

// The four statements of a chain, in file order: TDR and TIR for the devices before the
// FPGA, HDR and HIR for those after it. Each goes to `out` followed by a call to `lineEnd`.
// A count of 0 bits gives the short "TDR 0;", which every SVF player accepts (some refuse
// empty fields).
void WriteBypassStatements(const TextSink& out, const std::function<void()>& lineEnd,
                           std::int64_t devicesBefore, std::int64_t irTotalBefore,
                           std::int64_t devicesAfter, std::int64_t irTotalAfter);

}  // namespace zentar::chainprep
