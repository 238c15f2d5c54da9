// Every field of the analysis of each source named, and its reformatted lines, as text:
// two builds that print the same for the same sources analyse alike. With a count of
// variants, each source is also analysed in that many mistyped forms (a character
// dropped, doubled or changed, a line doubled or dropped), the same for every build.
//
// Usage: analysis_dump [--variants N] SOURCE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/analysis.h"

namespace {

using namespace zentar::assembler;

// An empty result means the file could not be opened, which callers can tell from an empty file.
// Binary mode keeps CR LF as it stands.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream read;
  read << file.rdbuf();
  return std::move(read).str();
}

void Print(const SourceSpan& span) {
  std::printf("%s:%ld:%ld-%ld", span.file.str().c_str(), span.line, span.column, span.endColumn);
}

void Dump(std::string_view name, const std::string& source, const AnalysisOptions& options) {
  const Analysis analysis = Analyse(source, options);
  // The precision bounds the print, since a string_view need not end with a NUL.
  std::printf("== %.*s\n", static_cast<int>(name.size()), name.data());
  for (const Finding& finding : analysis.findings) {
    std::printf("finding %s ", finding.severity == Severity::Error ? "error" : "warning");
    Print(finding.span);
    std::printf(" %s\n", finding.message.c_str());
  }
  for (const StatementFacts& statement : analysis.statements) {
    std::printf("statement %ld label '%s' ", statement.line, statement.label.c_str());
    Print(statement.labelSpan);
    std::printf(" mnemonic '%s' ", statement.mnemonic.c_str());
    Print(statement.mnemonicSpan);
    // Address and word are printed only when present, so a missing one differs from 0 in the text.
    if (statement.address) std::printf(" address %u", *statement.address);
    if (statement.word) std::printf(" word %05X", *statement.word);
    std::printf("\n");
    for (const OperandFacts& operand : statement.operands) {
      std::printf("  operand '%s' ", operand.text.c_str());
      Print(operand.span);
      std::printf(" value '%s'\n", operand.value.c_str());
    }
  }
  for (const Symbol& symbol : analysis.symbols) {
    // The kind is printed as its number, so reordering the enumerators changes the dump even when
    // the analysis is the same.
    std::printf("symbol %d '%s' ", static_cast<int>(symbol.kind), symbol.name.c_str());
    Print(symbol.definition);
    std::printf(" value '%s' uses", symbol.value.c_str());
    for (const SourceSpan& use : symbol.uses) {
      std::printf(" ");
      Print(use);
    }
    std::printf("\n");
  }
  if (const auto lines = ReformatSource(source)) {
    for (const std::string& line : *lines) std::printf("reformatted %s\n", line.c_str());
  } else {
    std::printf("not reformatted\n");
  }
}

// A small generator of its own, so that every build makes the same variants.
class Steps {
 public:
  explicit Steps(std::uint64_t seed) : state_(seed * 2654435761U + 1) {}
  // Gives a number from 0 to limit - 1, or 0 when limit is 0; the state advances either way. The
  // shift drops the low bits, which repeat after short periods in a generator modulo a power of
  // two.
  std::size_t Below(std::size_t limit) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return limit == 0 ? 0 : static_cast<std::size_t>((state_ >> 33) % limit);
  }

 private:
  std::uint64_t state_;
};

// Applies one edit drawn from `steps`. The order and number of draws are part of the result: one
// draw more or less changes every later variant of that source.
std::string Variant(const std::string& source, Steps& steps) {
  std::string text = source;
  if (text.empty()) return "x";
  constexpr std::string_view kTyped = "abcsSxX0123Ff:,;() \t\r\n'_-";
  const std::size_t at = steps.Below(text.size());
  // 3 and 4 both reach the default, so two draws in five edit a line.
  switch (steps.Below(5)) {
    case 0:
      text.erase(at, 1);
      break;
    case 1:
      text.insert(at, 1, text[at]);
      break;
    case 2:
      text[at] = kTyped[steps.Below(kTyped.size())];
      break;
    default: {
      const std::size_t start =
          text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
      // In "ab\ncd\n" with at = 4, start is 3 and end is 5, so the line is "cd\n" with its line
      // end. On a last line without one, end is the text's size and the counts below are clipped
      // there.
      const std::size_t end = std::min(text.find('\n', at), text.size());
      const std::string line = text.substr(start, end - start + 1);
      if (steps.Below(2) == 0)
        text.insert(start, line);
      else
        text.erase(start, end - start + 1);
    }
  }
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  int first = 1;
  long variants = 0;
  if (argc > 2 && std::string_view(argv[1]) == "--variants") {
    variants = std::atol(argv[2]);
    first = 3;
  }
  for (int index = first; index < argc; ++index) {
    const std::filesystem::path path = argv[index];
    const std::optional<std::string> source = ReadWhole(path);
    if (!source) {
      std::fprintf(stderr, "cannot read %s\n", argv[index]);
      return 2;
    }
    AnalysisOptions options;
    options.fileName = path.filename().string();
    const std::filesystem::path folder = path.parent_path();
    // The folder is captured by value, so the reader keeps its own copy. Names are resolved
    // against the source's folder, not the working directory.
    options.readInclude = [folder](const std::string& name) { return ReadWhole(folder / name); };
    Dump(argv[index], *source, options);
    // The seed is the argument's position, so builds compare only when given the same arguments in
    // the same order. After "--variants N" the first source has seed 3.
    Steps steps(static_cast<std::uint64_t>(index));
    std::string text = *source;
    // Variant 0 carries one edit, variant 7 eight, and variant 8 starts from the source again,
    // while `steps` runs on and so draws new edits.
    for (long variant = 0; variant < variants; ++variant) {
      // Mistakes pile up, and start afresh now and then.
      text = Variant(variant % 8 == 0 ? *source : text, steps);
      Dump(std::string(argv[index]) + " variant " + std::to_string(variant), text, options);
    }
  }
  return 0;
}
