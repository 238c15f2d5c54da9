#include "common/text_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "common/failure.h"

namespace zentar {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

TextWriter::TextWriter(const std::string& path) : path_(path) {
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor_ < 0) ThrowFailureFromErrno(errno, path);
  buffer_.reserve(kFlushSize);
}

TextWriter::~TextWriter() {
  if (descriptor_ < 0) return;
  try {
    Flush();
  } catch (const Failure&) {
    // Already leaving through a failure or an error; what could be kept is kept.
  }
  ::close(descriptor_);
}

void TextWriter::WriteText(std::string_view text) {
  if (buffer_.size() + text.size() > kFlushSize) {
    Flush();
    // A very long line goes out directly instead of through the buffer.
    if (text.size() >= kFlushSize) {
      WriteAll(text.data(), text.size());
      return;
    }
  }
  buffer_.insert(buffer_.end(), text.begin(), text.end());
}

void TextWriter::WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}

void TextWriter::Flush() {
  try {
    WriteAll(buffer_.data(), buffer_.size());
  } catch (const Failure&) {
    buffer_.clear();  // so that the destructor does not try the same write again
    throw;
  }
  buffer_.clear();
}

void TextWriter::WriteAll(const char* data, std::size_t left) {
  while (left > 0) {
    const ssize_t written = ::write(descriptor_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowFailureFromErrno(errno, path_);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void TextWriter::Close() {
  if (descriptor_ < 0) return;
  Flush();
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  if (result != 0) ThrowFailureFromErrno(errno, path_);
}

}  // namespace zentar
