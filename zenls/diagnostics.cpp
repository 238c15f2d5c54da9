#include "zenls/features.h"
#include "zenls/json_text.h"

namespace zentar::zenls {

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

// One diagnostic, its keys in the order the JSON library sorts them.
void AppendDiagnostic(std::string& out, std::string_view message, const Range& range, int severity,
                      std::string_view source) {
  out += "{\"message\":";
  AppendJsonString(out, message);
  out += ",\"range\":";
  AppendJsonRange(out, range);
  out += ",\"severity\":";
  out += std::to_string(severity);
  out += ",\"source\":";
  AppendJsonString(out, source);
  out += '}';
}

void AppendFinding(std::string& out, const Document& document, const assembler::Finding& finding) {
  const int severity = finding.severity == assembler::Severity::Error ? kError : kWarning;
  if (finding.span.file.empty()) {
    AppendDiagnostic(out, finding.message, document.RangeOf(finding.span), severity, "zentar");
  } else {
    // A finding in an included file stands at the top, naming its place.
    AppendDiagnostic(out,
                     finding.span.file.str() + ":" + std::to_string(finding.span.line) + ":" +
                         std::to_string(finding.span.column) + ": " + finding.message,
                     Range{}, severity, "zentar");
  }
}

}  // namespace

std::string PublishDiagnostics(const Document& document) {
  std::string out =
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[)";
  // About 200 bytes a diagnostic: one growth of the text instead of a dozen.
  out.reserve(out.size() + 256 * (document.analysis().findings.size() + 1) + document.uri().size());
  bool first = true;
  if (!document.notChecked().empty()) {
    AppendDiagnostic(out, document.notChecked(), Range{}, kWarning, "zenls");
    first = false;
  }
  for (const assembler::Finding& finding : document.analysis().findings) {
    if (!first) out += ',';
    first = false;
    AppendFinding(out, document, finding);
  }
  out += "],\"uri\":";
  AppendJsonString(out, document.uri());
  out += ",\"version\":";
  out += std::to_string(document.version());
  out += "}}";
  return out;
}

}  // namespace zentar::zenls
