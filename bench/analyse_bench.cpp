// Analyse on one source in-process, timed in CPU time against a baseline that reads the
// same text line by line into strings (what any analysis must do at least). Prints the
// median of each and of their ratios.
//
// Analyse runs as the language server runs it, with freed memory kept for the next call;
// with --system-allocator, under the C library's own settings, which hand large blocks
// back to the system between calls.
//
// Usage: analyse_bench SOURCE [runs] [--system-allocator]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/analysis.h"
#include "common/freed_memory.h"

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Action>
double Timed(Action&& action) {
  const double start = CpuSeconds();
  action();
  return CpuSeconds() - start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Every line of the text in a string of its own.
std::size_t ReadLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return lines.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: analyse_bench SOURCE [runs] [--system-allocator]\n");
    return 2;
  }
  const bool systemAllocator = argc > 3 && std::string_view(argv[3]) == "--system-allocator";
  if (!systemAllocator) zentar::KeepFreedMemoryForReuse();
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  const std::string source = std::move(read).str();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 101;

  std::vector<double> analyse, baseline, ratios;
  std::size_t seen = 0;
  for (int run = 0; run < runs; ++run) {
    const double lines = Timed([&] { seen += ReadLines(source); });
    const double whole =
        Timed([&] { seen += zentar::assembler::Analyse(source).statements.size(); });
    baseline.push_back(lines);
    analyse.push_back(whole);
    ratios.push_back(whole / lines);
  }
  const zentar::assembler::Analysis analysis = zentar::assembler::Analyse(source);
  std::printf("%zu statements, %zu symbols, %zu findings (%zu)\n", analysis.statements.size(),
              analysis.symbols.size(), analysis.findings.size(), seen % 10);
  std::printf("Analyse: median %.3f ms CPU over %d runs%s\n", Median(analyse) * 1e3, runs,
              systemAllocator ? ", the C library's own allocator settings" : "");
  std::printf("reading the lines: median %.3f ms CPU\n", Median(baseline) * 1e3);
  std::printf("median ratio Analyse / reading the lines: %.1f\n", Median(ratios));
  return 0;
}
