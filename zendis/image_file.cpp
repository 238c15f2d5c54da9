/*
 * Turns the bytes of an image file into memory words or into a single refusal. ReadImageFile
 * collects at most 64 KiB and hands them to ParseImage, which walks the lines once and returns at
 * the first one that breaks the form. Both report failure through the image's error field, filled
 * by Refused, and QuotedText makes the offending line printable for the message.
 */
#include "zendis/image_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/word.h"

namespace zentar::zendis {

namespace {

constexpr char kEndOfFileMark = 26;
constexpr std::string_view kMemStartLine = "@00000000";
constexpr std::size_t kShownLength = 40;
// Longer than any image (1025 lines of 7 bytes), so that a prefix of this size of a
// larger file always shows the fault that makes it too large.
constexpr std::size_t kReadLimit = 64 * 1024;

// Starts from a fresh Image, so words read before the fault are dropped: a caller never gets half
// an image together with an error.
Image Refused(std::int64_t line, std::string message) {
  Image image;
  image.error = ImageError{line, std::move(message)};
  return image;
}

}  // namespace

std::string QuotedText(std::string_view text) {
  std::string shown;
  for (std::size_t index = 0; index < text.size() && index < kShownLength; ++index) {
    // Where char is signed, a byte such as 0xE9 would be negative without this cast and be
    // formatted as FFFFFFE9.
    const auto c = static_cast<unsigned char>(text[index]);
    if (c < 32 || c >= 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  // The limit counts bytes of the input, not characters shown: 40 NUL bytes come out as 160
  // characters without dots.
  if (text.size() > kShownLength) shown += "...";
  return Quoted(shown);
}

Image ParseImage(std::string_view bytes) {
  const std::size_t mark = bytes.find(kEndOfFileMark);
  // Without a mark, find gives npos and substr takes all the bytes.
  const std::string_view data = bytes.substr(0, mark);

  Image image;
  std::int64_t line = 0;
  for (std::size_t start = 0; start < data.size();) {
    ++line;
    const std::size_t lineEnd = std::min(data.find('\n', start), data.size());
    std::string_view text = data.substr(start, lineEnd - start);
    // After a final LF this equals data.size(), so the loop ends and no empty last line is
    // reported.
    start = lineEnd + 1;
    // A CR is dropped only when an LF follows it. "2A000\r" at the very end keeps its CR and is
    // refused as a word.
    if (lineEnd < data.size() && text.ends_with('\r')) text.remove_suffix(1);

    if (text.empty()) return Refused(line, "empty line");
    if (line == 1 && text.starts_with('@')) {
      if (text != kMemStartLine)
        return Refused(line, QuotedText(text) + " is not the start line " +
                                 std::string(kMemStartLine) + " of a .mem file");
      continue;
    }
    const auto word = isa::ReadWord(text);
    if (!word)
      return Refused(line, QuotedText(text) +
                               " is not an instruction word (five hexadecimal digits, 00000 "
                               "to 3FFFF)");
    if (image.words.size() == isa::kMemoryWords) return Refused(line, "more than 1024 words");
    image.words.push_back(*word);
  }
  // Checked after the loop so that a fault in an earlier line is reported first. The line is one
  // more than the LFs before the mark.
  if (mark != std::string_view::npos && mark + 1 < bytes.size())
    return Refused(1 + std::count(data.begin(), data.end(), '\n'),
                   "text after the end-of-file mark (code 26)");
  return image;
}

Image ReadImageFile(const std::string& path) {
  // Opening a FIFO for reading blocks until a writer opens it, so the notice has to come before
  // open.
  if (IsNamedFifo(path)) SayWaitingOnFifo(path, FifoEnd::kReading);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Refused(0, std::string("cannot read: ") + std::strerror(errno));
  std::string bytes(kReadLimit, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    // A pipe may deliver less than was asked for, so reading goes on until end of file or a full
    // buffer.
    const ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Saved first because close may change errno.
      const int error = errno;
      ::close(descriptor);
      return Refused(0, std::string("cannot read: ") + std::strerror(error));
    }
    if (count == 0) break;
    size += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
  // Cuts the unused NUL bytes, which ParseImage would otherwise take as text.
  bytes.resize(size);
  return ParseImage(bytes);
}

}  // namespace zentar::zendis
