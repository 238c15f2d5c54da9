// The base protocol's framing: each message is a header block ("Content-Length: N",
// other headers, an empty line) followed by N bytes of JSON.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace zentar::zenls {

// The largest message body read; a longer one is read past without being kept, so a
// client cannot make the server hold more than this for one message.
inline constexpr std::size_t kLargestBody = 64U << 20;
// A header line longer than this is no header: it is read past and the frame refused.
inline constexpr std::size_t kLongestHeaderLine = 4096;

struct Frame {
  enum class Kind {
    Message,  // `body` holds the message's bytes
    Skipped,  // a frame that could not be taken; `problem` says why
    End,      // the input ended (`problem` says so when it ended inside a frame)
  };
  Kind kind = Kind::End;
  std::string body;
  std::string problem;
};

// Reads frames one after the other. After a broken header it looks for the next
// "Content-Length:" so that one bad frame does not lose the ones after it.
class FrameReader {
 public:
  explicit FrameReader(std::istream& input, std::size_t largestBody = kLargestBody);
  Frame Next();

 private:
  enum class LineRead { Line, TooLong, End };
  LineRead ReadHeaderLine(std::string& line);

  std::streambuf& input_;
  std::size_t largestBody_;
};

// The bytes that send `body` as one message.
std::string FrameMessage(std::string_view body);
// Writes `body` as one message, without a copy of it.
void WriteFrame(std::ostream& output, std::string_view body);

}  // namespace zentar::zenls
