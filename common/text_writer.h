// Buffered writing of text files whose lines end with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentar {

class TextWriter {
 public:
  // Creates `path` anew (an existing file is replaced); a refusal is a Failure.
  explicit TextWriter(const std::string& path);
  // Flushes what is buffered, so that a run that ends early keeps what was written.
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view text);
  void WriteText(std::string_view text);
  // Flushes and closes; write failures are reported here as a Failure.
  void Close();

 private:
  void Flush();
  void WriteAll(const char* data, std::size_t size);

  int descriptor_ = -1;
  std::string path_;
  std::vector<char> buffer_;
};

}  // namespace zentar
