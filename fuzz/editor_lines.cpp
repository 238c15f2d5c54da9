// The editor line numbers PASS 1 gives its statements, on a text read as PASS 1 reads a
// source. The text comes through a pipe in chunks whose sizes the input's first byte
// chooses, each one read of the reader, so line ends (a CR LF pair above all) fall on the
// reader's buffer edges as they do at the 64 KiB edges of a large file. Each line must
// stand where a plain count says: CR LF, a lone CR and a lone LF each end one line.
#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/editor_lines.h"
#include "common/text_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace zentar::fuzz;

using Numbered = std::vector<std::pair<std::string, long>>;

// Past this many chunks the rest comes at once, so that long inputs stay fast.
constexpr std::size_t kMaxChunks = 32;
// The reader looks for a byte-order mark in its first read; a file gives it whole.
constexpr std::size_t kFirstChunk = 3;

// Every line of the text with the line it stands on, worked out byte by byte.
Numbered ReferenceLines(std::string_view text) {
  text = BeforeEndMark(text);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Numbered lines;
  long line = 1;
  std::string current;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (c != '\r' && c != '\n') {
      current += c == '\t' ? ' ' : c;
      continue;
    }
    lines.emplace_back(std::move(current), line++);
    current.clear();
    if (c == '\r' && index + 1 < text.size() && text[index + 1] == '\n') ++index;
  }
  if (!current.empty()) lines.emplace_back(std::move(current), line);
  return lines;
}

std::vector<std::string_view> Chunks(std::string_view text, std::uint8_t choice) {
  std::vector<std::string_view> chunks;
  const std::size_t longest = 1 + choice % 32;
  std::uint32_t random = choice;
  while (!text.empty()) {
    random = random * 1103515245u + 12345u;
    std::size_t length = 1 + (random >> 16) % longest;
    if (chunks.empty()) length = std::max(length, kFirstChunk);
    if (chunks.size() + 1 == kMaxChunks) length = text.size();
    length = std::min(length, text.size());
    chunks.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return chunks;
}

// Writes each chunk only once the reader has taken everything before it, then ends the
// pipe. The reader stops early at a code 26; `readerDone` then ends the writing.
void WriteChunks(int readEnd, int writeEnd, const std::vector<std::string_view>& chunks,
                 const std::atomic<bool>& readerDone) {
  for (std::string_view chunk : chunks) {
    int waiting = 0;
    while (!readerDone && ::ioctl(readEnd, FIONREAD, &waiting) == 0 && waiting > 0) ::sched_yield();
    while (!readerDone && !chunk.empty()) {
      const ssize_t written = ::write(writeEnd, chunk.data(), chunk.size());
      if (written < 0 && errno == EAGAIN) ::sched_yield();
      FUZZ_CHECK(written > 0 || errno == EAGAIN);
      if (written > 0) chunk.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  ::close(writeEnd);
}

// The lines as PASS 1 reads and numbers them; the second half of a CR LF pair is no line.
Numbered CountedLines(zentar::TextReader& reader) {
  Numbered lines;
  zentar::EditorLineCounter counter;
  while (!reader.AtEnd()) {
    zentar::LineEnd ended;
    std::string line = ReadTextLine(reader, zentar::TabHandling::TabsToSpaces, &ended);
    const long number = counter.Count(line.empty(), ended);
    if (number != 0) lines.emplace_back(std::move(line), number);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = AsText(data + 1, size - 1);
  int ends[2];
  FUZZ_CHECK(::pipe2(ends, O_CLOEXEC) == 0 && ::fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0);
  Numbered counted;
  {
    // Opened before the writer can close its end, which would make the open wait.
    zentar::TextReader reader("/proc/self/fd/" + std::to_string(ends[0]));
    std::atomic<bool> readerDone = false;
    std::thread writer(WriteChunks, ends[0], ends[1], Chunks(text, data[0]), std::cref(readerDone));
    counted = CountedLines(reader);
    readerDone = true;
    writer.join();
  }
  ::close(ends[0]);
  FUZZ_CHECK(counted == ReferenceLines(text));
  return 0;
}
