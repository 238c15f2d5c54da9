#include "zenls/features.h"

namespace zentar::zenls {

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

json DiagnosticOf(const Document& document, const assembler::Finding& finding) {
  json diagnostic;
  diagnostic["severity"] = finding.severity == assembler::Severity::Error ? kError : kWarning;
  diagnostic["source"] = "zentar";
  const Range range = document.RangeOf(finding.span);
  if (finding.span.file.empty()) {
    diagnostic["range"] = ToJson(range);
    diagnostic["message"] = finding.message;
  } else {
    // A finding in an included file stands at the top, naming its place.
    diagnostic["range"] = ToJson(Range{});
    diagnostic["message"] = finding.span.file + ":" + std::to_string(finding.span.line) + ":" +
                            std::to_string(finding.span.column) + ": " + finding.message;
  }
  return diagnostic;
}

}  // namespace

json PublishDiagnostics(const Document& document) {
  json diagnostics = json::array();
  if (!document.notChecked().empty()) {
    diagnostics.push_back({{"severity", kWarning},
                           {"source", "zenls"},
                           {"range", ToJson(Range{})},
                           {"message", document.notChecked()}});
  }
  for (const assembler::Finding& finding : document.analysis().findings)
    diagnostics.push_back(DiagnosticOf(document, finding));
  return {{"uri", document.uri()}, {"version", document.version()}, {"diagnostics", diagnostics}};
}

}  // namespace zentar::zenls
