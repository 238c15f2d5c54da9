/*
 * Streams the four bypass statements to a sink in small pieces, so that a field of millions of
 * digits is never held as one string. DigitField describes each TDI and SMASK field,
 * WriteBypassStatement frames a pair of them, and WriteField expands them. Both fields of a
 * statement come from the same bit count, which keeps their digit counts equal.
 */
#include "chainprep/bypass_statements.h"

#include <algorithm>
#include <string>

#include "chainprep/digit_fields.h"

namespace zentar::chainprep {

namespace {

void WriteField(const TextSink& out, const DigitField& field) {
  out(field.lead);
  constexpr std::int64_t kChunk = 4096;
  const std::string chunk(kChunk, field.repeated);
  // A run of 10,000 digits goes out as 4096, 4096 and 1808; a count of 0 writes nothing.
  for (std::int64_t left = field.repeatCount; left > 0; left -= kChunk)
    out(std::string_view(chunk).substr(0, static_cast<std::size_t>(std::min(left, kChunk))));
}

// "TDR 2 TDI(0) SMASK (3);" and the like, or "TDR 0;".
void WriteBypassStatement(const TextSink& out, std::string_view keyword, std::int64_t bits,
                          const DigitField& tdi, const DigitField& mask) {
  out(keyword);
  out(" ");
  out(std::to_string(bits));
  if (bits == 0) {
    out(";");
    return;
  }
  out(" TDI(");
  WriteField(out, tdi);
  out(") SMASK (");
  WriteField(out, mask);
  out(");");
}

}  // namespace

void WriteBypassStatements(const TextSink& out, const std::function<void()>& lineEnd,
                           std::int64_t devicesBefore, std::int64_t irTotalBefore,
                           std::int64_t devicesAfter, std::int64_t irTotalAfter) {
  WriteBypassStatement(out, "TDR", devicesBefore, zeroDigits(devicesBefore),
                       maskDigits(devicesBefore));
  lineEnd();
  // Ones in the instruction registers select BYPASS, so TDI equals the mask here. The data
  // statements shift zeros instead, one bit for each bypassed device.
  WriteBypassStatement(out, "TIR", irTotalBefore, maskDigits(irTotalBefore),
                       maskDigits(irTotalBefore));
  lineEnd();
  WriteBypassStatement(out, "HDR", devicesAfter, zeroDigits(devicesAfter),
                       maskDigits(devicesAfter));
  lineEnd();
  WriteBypassStatement(out, "HIR", irTotalAfter, maskDigits(irTotalAfter),
                       maskDigits(irTotalAfter));
  lineEnd();
}

}  // namespace zentar::chainprep
