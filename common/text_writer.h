// Buffered writing of text files whose lines end with CR LF. A file appears under its
// name only whole: it is written under a temporary name beside it and renamed into
// place by Close.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/piece_copy.h"

namespace zentar {

// What becomes of a file left without Close, because a failure ended its step.
enum class Unfinished {
  Removed,      // no file appears; an earlier one of the name stays as it was
  KeptIfEmpty,  // one that nothing was written to yet appears empty, as it was begun
};

class TextWriter {
 public:
  // Starts `path` anew. A name that could not be written (a folder, a read-only file, a
  // missing folder) is a Failure here, as creating it would be. A device or a pipe at
  // the name (also through a symlink) is written directly: it has no contents to lose.
  // So is a writable file in a folder where no temporary can be made (said on stderr).
  // A file that replaces an earlier one keeps its permissions.
  explicit TextWriter(const std::string& path, Unfinished unfinished = Unfinished::Removed);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Inline: the work files hand every field through these, so the usual case is a copy.
  void WriteLine(std::string_view text) { WriteLine(text, {}); }
  // A line of two pieces, `start` then `rest`, with one check for room.
  void WriteLine(std::string_view start, std::string_view rest) {
    const std::size_t size = start.size() + rest.size() + 2;
    if (size > kFlushSize - used_) {
      WriteText(start);
      WriteText(rest);
      return WriteText("\r\n");
    }
    char* to = buffer_.get() + used_;
    CopyPiece(CopyPiece(to, start.data(), start.size()), rest.data(), rest.size());
    to[size - 2] = '\r';
    to[size - 1] = '\n';
    used_ += size;
    written_ = true;
  }
  // The same for a start of a fixed size (a work file's tag), copied as a whole.
  template <std::size_t N>
  void WriteLine(const char (&start)[N], std::string_view rest) {
    constexpr std::size_t kStart = N - 1;  // without the closing NUL
    const std::size_t size = kStart + rest.size() + 2;
    if (size > kFlushSize - used_) return WriteLine(std::string_view(start, kStart), rest);
    char* to = buffer_.get() + used_;
    std::memcpy(to, start, kStart);
    CopyPiece(to + kStart, rest.data(), rest.size());
    to[size - 2] = '\r';
    to[size - 1] = '\n';
    used_ += size;
    written_ = true;
  }
  // For text made in place: where up to `size` characters go when the buffer has room for
  // them, null otherwise. The caller fills some and hands the place after them to Filled.
  char* Room(std::size_t size) {
    return size > kFlushSize - used_ ? nullptr : buffer_.get() + used_;
  }
  void Filled(const char* end) {
    // Text past the buffer has overwritten other memory: nothing written can be trusted.
    if (end > buffer_.get() + kFlushSize) std::abort();
    const auto size = static_cast<std::size_t>(end - (buffer_.get() + used_));
    used_ += size;
    if (size > 0) written_ = true;
  }
  // Writes a text of at most `most` characters that `make` hands, piece by piece, to the
  // callable it is given: straight into the buffer when it has room for `most`, through
  // WriteText otherwise.
  template <typename Make>
  void WriteMade(std::size_t most, Make&& make) {
    if (char* to = Room(most)) {
      make([&](std::string_view piece) { to = CopyPiece(to, piece.data(), piece.size()); });
      Filled(to);
      return;
    }
    make([&](std::string_view piece) { WriteText(piece); });
  }
  void WriteText(std::string_view text) {
    if (text.size() > kFlushSize - used_) return WriteThroughFlush(text);
    if (text.empty()) return;
    CopyPiece(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    written_ = true;
  }
  // Flushes, closes and puts the file in place (a symlink there is replaced, not
  // followed; a file mounted on its own is written into); write failures are reported
  // here as a Failure, and no temporary is left.
  void Close();

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;

  void OpenInPlace();
  void WriteThroughFlush(std::string_view text);
  void Flush();
  void WriteAll(const char* data, std::size_t size);
  void Discard();

  int descriptor_ = -1;
  std::string path_;
  std::string temporary_;  // empty when writing directly
  int slot_ = -1;
  Unfinished unfinished_;
  bool written_ = false;            // any text handed over, flushed or not
  std::unique_ptr<char[]> buffer_;  // kFlushSize characters, the first used_ of them written
  std::size_t used_ = 0;
};

}  // namespace zentar
