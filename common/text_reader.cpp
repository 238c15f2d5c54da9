#include "common/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/failure.h"
#include "common/files.h"
#include "common/text.h"

namespace zentar {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kEndOfFileMark = 26;
// Some editors begin a UTF-8 file with this byte-order mark; it is not part of the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

TextReader::TextReader(const std::string& path) : path_(path), buffer_(new char[kBufferSize]) {
  if (IsNamedFifo(path)) SayWaitingOnFifo(path, FifoEnd::kReading);
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) ThrowFailureFromErrno(errno, path);
  struct stat info {};
  if (::fstat(descriptor_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    ThrowFailureFromErrno(EISDIR, path);
  }
  if (S_ISREG(info.st_mode)) sizeWhenOpened_ = static_cast<std::size_t>(info.st_size);
}

TextReader::~TextReader() { Close(); }

ssize_t TextReader::ReadSome(std::size_t at) {
  ssize_t count;
  do {
    count = ::read(descriptor_, buffer_.get() + at, kBufferSize - at);
  } while (count < 0 && errno == EINTR);
  if (count < 0) ThrowFailureFromErrno(errno, path_);
  return count;
}

void TextReader::Refill() {
  begin_ = 0;
  end_ = 0;
  if (endReached_) return;
  ssize_t count = ReadSome(0);
  // A pipe may hand over the start in pieces: read on until a byte-order mark there is
  // whole or can no longer be one, so that it is skipped however it arrives.
  while (!started_ && count > 0 && static_cast<std::size_t>(count) < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(
             std::string_view(buffer_.get(), static_cast<std::size_t>(count)))) {
    const ssize_t more = ReadSome(static_cast<std::size_t>(count));
    if (more == 0) break;
    count += more;
  }
  bufferStart_ = readTo_;
  readTo_ += count;
  if (count == 0) {
    endReached_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    if (std::string_view(buffer_.get(), static_cast<std::size_t>(count))
            .starts_with(kByteOrderMark))
      begin_ = kByteOrderMark.size();
  }
  // memchr, not std::find: this search runs over every byte of large NRT dumps.
  const void* mark =
      std::memchr(buffer_.get() + begin_, kEndOfFileMark, static_cast<std::size_t>(count) - begin_);
  end_ = mark == nullptr ? static_cast<std::size_t>(count)
                         : static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.get());
  if (end_ < static_cast<std::size_t>(count)) endReached_ = true;
}

bool TextReader::ReadMore() {
  if (endReached_ || !started_) return false;
  const std::size_t kept = end_ - begin_;
  if (kept == kBufferSize) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    bufferStart_ += static_cast<std::int64_t>(begin_);
    begin_ = 0;
    end_ = kept;
  }
  const ssize_t count = ReadSome(kept);
  readTo_ += count;
  if (count == 0) {
    endReached_ = true;
    return false;
  }
  const void* mark =
      std::memchr(buffer_.get() + kept, kEndOfFileMark, static_cast<std::size_t>(count));
  end_ = mark == nullptr ? kept + static_cast<std::size_t>(count)
                         : static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.get());
  if (mark != nullptr) endReached_ = true;
  return end_ > kept;
}

void TextReader::RefillWhileEmpty() {
  while (begin_ == end_ && !endReached_) Refill();
}

void TextReader::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  begin_ = end_ = 0;
  endReached_ = true;
}

bool TextReader::CanGoBack() const {
  return descriptor_ >= 0 && ::lseek(descriptor_, 0, SEEK_CUR) >= 0;
}

std::int64_t TextReader::Position() const {
  return bufferStart_ + static_cast<std::int64_t>(begin_);
}

void TextReader::GoBackTo(std::int64_t position) {
  if (::lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0)
    ThrowFailureFromErrno(errno, path_);
  readTo_ = position;
  begin_ = end_ = 0;
  endReached_ = false;
}

std::size_t TextReader::MeasureUpTo(std::string_view ends) {
  const std::string_view chunk = Available();
  const std::size_t inChunk = FindAnyOf(chunk, ends);
  if (inChunk < chunk.size()) return inChunk;
  // Past the end mark nothing is read; a file that cannot go back (a pipe) is not measured.
  if (endReached_ || !CanGoBack()) return chunk.size();
  const std::int64_t textStart = Position();
  std::size_t length = chunk.size();
  for (;;) {
    Refill();
    const std::string_view more(buffer_.get(), end_);
    const std::size_t at = FindAnyOf(more, ends);
    length += at;
    if (at < more.size() || endReached_) break;
  }
  GoBackTo(textStart);
  return length;
}

std::string ReadUpTo(TextReader& file, std::string_view ends, char* endedBy) {
  if (endedBy != nullptr) *endedBy = '\0';
  const auto take = [&](std::string_view chunk, std::size_t end) {
    if (endedBy != nullptr) *endedBy = chunk[end];
    file.Consume(end + 1);
  };
  // A text cut by the buffer's end is read on behind what the buffer holds while it has room.
  do {
    const std::string_view buffered = file.Available();
    if (const std::size_t end = FindAnyOf(buffered, ends); end < buffered.size()) {
      std::string text(buffered.substr(0, end));
      take(buffered, end);
      return text;
    }
  } while (file.ReadMore());
  // A text that runs past the buffer is measured first.
  std::string text;
  text.reserve(file.MeasureUpTo(ends));
  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    const std::size_t end = FindAnyOf(chunk, ends);
    if (end < chunk.size()) {
      text.append(chunk.substr(0, end));
      take(chunk, end);
      break;
    }
    text.append(chunk);
    file.Consume(chunk.size());
  }
  return text;
}

namespace {

void TabsToSpaces(std::string& text) {
  // Most lines hold no TAB: memchr finds that out faster than a replace that looks at each.
  if (const auto tab = text.find('\t'); tab != text.npos)
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(tab), text.end(), '\t', ' ');
}

}  // namespace

std::string ReadCharacters(TextReader& file, std::size_t count, TabHandling tabs) {
  std::string text;
  text.reserve(count);
  for (std::string_view chunk = file.Available(); text.size() < count && !chunk.empty();
       chunk = file.Available()) {
    const std::size_t taken = std::min(chunk.size(), count - text.size());
    text.append(chunk.substr(0, taken));
    file.Consume(taken);
  }
  if (tabs == TabHandling::TabsToSpaces) TabsToSpaces(text);
  return text;
}

std::optional<BufferedLine> FindBufferedLine(TextReader& file) {
  const std::string_view buffered = file.Available();
  // A tab before the line's end leaves the line to ReadTextLine, as does an end not yet
  // in the buffer; the line feed is looked for first, as most lines end with one.
  const std::size_t end = FindAnyOf(buffered, "\n\r\t");
  if (end == buffered.size() || buffered[end] == '\t') return std::nullopt;
  const std::string_view text = buffered.substr(0, end);
  return BufferedLine{text, buffered[end] == '\r' ? LineEnd::CarriageReturn : LineEnd::LineFeed,
                      end + 1};
}

std::string ReadTextLine(TextReader& file, TabHandling tabs, LineEnd* ended) {
  if (file.AtEnd()) throw Failure{failure::kInputPastEnd, file.Path()};
  char endedBy = '\0';
  std::string line = ReadUpTo(file, "\r\n", &endedBy);
  if (tabs == TabHandling::TabsToSpaces) TabsToSpaces(line);
  if (ended != nullptr)
    *ended = endedBy == '\r'   ? LineEnd::CarriageReturn
             : endedBy == '\n' ? LineEnd::LineFeed
                               : LineEnd::EndOfFile;
  return line;
}

}  // namespace zentar
