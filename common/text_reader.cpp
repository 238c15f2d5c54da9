#include "common/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/failure.h"

namespace zentar {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kEndOfFileMark = 26;
}  // namespace

TextReader::TextReader(const std::string& path) : path_(path), buffer_(kBufferSize) {
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) ThrowFailureFromErrno(errno, path);
  struct stat info {};
  if (::fstat(descriptor_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    ThrowFailureFromErrno(EISDIR, path);
  }
}

TextReader::~TextReader() { Close(); }

void TextReader::Refill() {
  begin_ = 0;
  end_ = 0;
  if (endReached_) return;
  ssize_t count;
  do {
    count = ::read(descriptor_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) ThrowFailureFromErrno(errno, path_);
  if (count == 0) {
    endReached_ = true;
    return;
  }
  // memchr, not std::find: this search runs over every byte of large NRT dumps.
  const void* mark = std::memchr(buffer_.data(), kEndOfFileMark, static_cast<std::size_t>(count));
  end_ = mark == nullptr
             ? static_cast<std::size_t>(count)
             : static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
  if (end_ < static_cast<std::size_t>(count)) endReached_ = true;
}

std::string_view TextReader::Available() {
  while (begin_ == end_ && !endReached_) Refill();
  return {buffer_.data() + begin_, end_ - begin_};
}

bool TextReader::AtEnd() { return Available().empty(); }

void TextReader::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  begin_ = end_ = 0;
  endReached_ = true;
}

void TextReader::Consume(std::size_t count) { begin_ += std::min(count, end_ - begin_); }

std::string ReadTextLine(TextReader& file, TabHandling tabs, LineEnd* ended) {
  if (file.AtEnd()) throw Failure{failure::kInputPastEnd, file.Path()};
  if (ended != nullptr) *ended = LineEnd::EndOfFile;
  std::string line;
  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    const auto lineEnd = chunk.find_first_of("\r\n");
    const std::size_t taken = lineEnd == std::string_view::npos ? chunk.size() : lineEnd;
    const std::size_t start = line.size();
    line.append(chunk.substr(0, taken));
    if (tabs == TabHandling::TabsToSpaces)
      std::replace(line.begin() + start, line.end(), '\t', ' ');
    if (lineEnd != std::string_view::npos) {
      if (ended != nullptr)
        *ended = chunk[lineEnd] == '\r' ? LineEnd::CarriageReturn : LineEnd::LineFeed;
      file.Consume(taken + 1);
      break;
    }
    file.Consume(taken);
  }
  return line;
}

}  // namespace zentar
