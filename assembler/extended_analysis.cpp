#include "assembler/extended_analysis.h"

#include <algorithm>
#include <utility>

#include "assembler/extended/source_lines.h"

namespace zentar::assembler {

namespace {

// Characters as an editor counts them: UTF-8 continuation bytes do not start one.
long EditorColumns(std::string_view text) {
  // The top two bits of a continuation byte are 10. The two bytes of 'é' thus count as one column,
  // and "start: LOAD s0, 'é'" has 19.
  return static_cast<long>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The file of `origin` as a span names it: none for the analysed text itself.
FileName FileOf(const extended::Origin& origin, const std::string& ownName) {
  return origin.file == ownName ? FileName() : FileName(origin.file);
}

SourceSpan WholeLine(const extended::Origin& origin, FileName file) {
  return {file, origin.line, 1, EditorColumns(origin.text) + 1};
}

}  // namespace

std::string OwnFileName(const AnalysisOptions& options) {
  return options.fileName.empty() ? "prog.zas" : options.fileName;
}

std::optional<PlainProgram> PlainProgramOf(std::string_view sourceText,
                                           const AnalysisOptions& options) {
  if (!extended::OptsIn(sourceText)) return std::nullopt;
  const std::string ownName = OwnFileName(options);
  const extended::FileReader noFiles = [](const std::string&) { return std::nullopt; };
  extended::Expansion expansion =
      extended::Expand(sourceText, ownName, options.readInclude ? options.readInclude : noFiles);
  PlainProgram program;
  for (const std::string& line : expansion.lines) program.text.append(line).append("\n");
  program.origins = std::move(expansion.origins);
  for (const extended::FrontEndError& error : expansion.errors)
    program.errors.push_back(
        {static_cast<long>(error.line) + 1,
         {Severity::Error, WholeLine(error.origin, FileOf(error.origin, ownName)), error.message}});
  return program;
}

void CarryToOrigins(Analysis& analysis, PlainProgram program, const AnalysisOptions& options) {
  const std::string ownName = OwnFileName(options);
  std::vector<std::string> lines;
  for (std::string_view rest = program.text; !rest.empty();) {
    const auto end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  const auto carry = [&](SourceSpan& span) {
    if (span.line < 1 || static_cast<std::size_t>(span.line) > program.origins.size()) return;
    const auto index = static_cast<std::size_t>(span.line) - 1;
    const extended::Origin& origin = program.origins[index];
    if (lines[index] != origin.text) {
      span = WholeLine(origin, FileOf(origin, ownName));
      return;
    }
    span.file = FileOf(origin, ownName);
    span.line = origin.line;
  };
  // The front end's errors stand before the plain checks' in their line: the plain checks
  // judged what the front end could make of it.
  std::vector<std::pair<long, Finding>> ordered = std::move(program.errors);
  const std::size_t frontEndErrors = ordered.size();
  const auto hasFrontEndError = [&](long plainLine) {
    for (std::size_t index = 0; index < frontEndErrors; ++index)
      if (ordered[index].first == plainLine) return true;
    return false;
  };
  for (Finding& finding : analysis.findings) {
    const long plainLine = finding.span.line;
    // What the plain checks say of a line the front end could not read follows from that.
    if (finding.severity == Severity::Error && hasFrontEndError(plainLine)) continue;
    if (plainLine >= 1 && static_cast<std::size_t>(plainLine) <= lines.size() &&
        lines[static_cast<std::size_t>(plainLine) - 1] !=
            program.origins[static_cast<std::size_t>(plainLine) - 1].text) {
      // A value the front end wrote is hexadecimal already: advice for a number typed in
      // decimal does not apply to it.
      finding.message =
          finding.message.substr(0, finding.message.find("; every number is hexadecimal"));
    }
    carry(finding.span);
    ordered.emplace_back(plainLine, std::move(finding));
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  analysis.findings.clear();
  for (auto& [line, finding] : ordered) analysis.findings.push_back(std::move(finding));
  for (StatementFacts& statement : analysis.statements) {
    const long plainLine = statement.line;
    carry(statement.labelSpan);
    carry(statement.mnemonicSpan);
    for (OperandFacts& operand : statement.operands) carry(operand.span);
    if (plainLine >= 1 && static_cast<std::size_t>(plainLine) <= program.origins.size())
      statement.line = program.origins[static_cast<std::size_t>(plainLine) - 1].line;
  }
  for (Symbol& symbol : analysis.symbols) {
    carry(symbol.definition);
    for (SourceSpan& use : symbol.uses) carry(use);
  }
}

}  // namespace zentar::assembler
