#include "common/text_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

#include "common/failure.h"
#include "common/file_replacement.h"
#include "common/files.h"
#include "common/temporary_files.h"

namespace zentar {

namespace {

// Writing in place would have refused these names when opening; a rename would not, or
// only at the end, so they are refused first, with the same errors.
void CheckWritable(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) ThrowFailureFromErrno(errno, path);  // a name too long, say
    return;
  }
  if (S_ISLNK(info.st_mode)) return;
  if (S_ISDIR(info.st_mode)) ThrowFailureFromErrno(EISDIR, path);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    ThrowFailureFromErrno(errno, path);
}

bool IsDeviceOrPipe(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

TextWriter::TextWriter(const std::string& path, Unfinished unfinished)
    : path_(path), unfinished_(unfinished) {
  // Before the file exists: memory that runs out here must leave nothing to remove.
  buffer_.reset(new char[kFlushSize]);
  CheckWritable(path);
  if (IsDeviceOrPipe(path)) {
    OpenInPlace();
  } else {
    try {
      CreatedTemporary created = CreateTemporary(path);
      descriptor_ = created.descriptor;
      temporary_ = std::move(created.name);
      slot_ = created.slot;
    } catch (const Failure& failed) {
      if (failed.number != failure::kAccessError || !WriteInPlaceInstead(path)) throw;
      OpenInPlace();
    }
    if (!temporary_.empty()) KeepEarlierMode(descriptor_, path);
  }
}

void TextWriter::OpenInPlace() {
  // A FIFO that nobody reads yet would hold the open without a word: it is tried without
  // waiting first, and the wait is said.
  if (IsNamedFifo(path_)) {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ >= 0) {
      ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
      return;
    }
    if (errno == ENXIO) SayWaitingOnFifo(path_, FifoEnd::kWriting);
  }
  descriptor_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (descriptor_ < 0) ThrowFailureFromErrno(errno, path_);
}

TextWriter::~TextWriter() {
  if (descriptor_ >= 0 && unfinished_ == Unfinished::KeptIfEmpty && !written_) {
    try {
      Close();
    } catch (const Failure&) {
      // Already leaving through a failure; this one cannot be reported as well.
    }
  }
  Discard();
}

void TextWriter::Discard() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  ForgetTemporary(slot_);
}

void TextWriter::WriteThroughFlush(std::string_view text) {
  written_ = true;
  Flush();
  // A very long line goes out directly instead of through the buffer.
  if (text.size() >= kFlushSize) {
    WriteAll(text.data(), text.size());
    return;
  }
  std::memcpy(buffer_.get(), text.data(), text.size());
  used_ = text.size();
}

void TextWriter::Flush() {
  WriteAll(buffer_.get(), used_);
  used_ = 0;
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

// No fsync: the files must be whole against failures and interrupts of the run, which a
// rename after close gives; waiting for the disk on each of a run's many files would
// make every run much slower for the case of a machine that loses power.
void TextWriter::Close() {
  if (descriptor_ < 0) return;
  try {
    Flush();
  } catch (const Failure&) {
    Discard();
    throw;
  }
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  const int error = closed != 0 ? errno : 0;
  if (!temporary_.empty()) {
    // The temporary goes whatever happens; an interrupt from here on has nothing to remove.
    const std::string temporary = std::move(temporary_);
    temporary_.clear();
    ForgetTemporary(slot_);
    if (error != 0) {
      ::unlink(temporary.c_str());
    } else {
      PutInPlace(temporary, path_);
    }
  }
  if (error != 0) ThrowFailureFromErrno(error, path_);
}

}  // namespace zentar
