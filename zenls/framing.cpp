/*
 * Splits a byte stream into message bodies and puts the same header before outgoing ones. Next
 * reads header lines until a blank one, collecting the length and any problem, then either takes
 * the body, reads past it when it is too large, or reports the frame as skipped. After a bad
 * header no body is read, so the following call searches those bytes for the next header. Callers
 * go on calling Next until it returns End.
 */
#include "zenls/framing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace zentar::zenls {

namespace {

constexpr std::string_view kLengthHeader = "content-length";
// Matched exactly as written here when looking for a restart inside a line, while a header name at
// the start of a line is compared in lower case.
constexpr std::string_view kLengthHeaderAsSent = "Content-Length:";

bool IsTokenCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

FrameReader::FrameReader(std::istream& input, std::size_t largestBody)
    : input_(*input.rdbuf()), largestBody_(largestBody) {}

// Reads from the stream buffer directly, so the end of input shows in the return value and not in
// the istream's state. A last line without LF is reported as End.
FrameReader::LineRead FrameReader::ReadHeaderLine(std::string& line) {
  line.clear();
  bool tooLong = false;
  for (;;) {
    const int c = input_.sbumpc();
    if (c == std::char_traits<char>::eof()) return LineRead::End;
    if (c == '\n') break;
    if (line.size() < kLongestHeaderLine) {
      line.push_back(static_cast<char>(c));
    } else {
      // The rest of the line is still consumed, so that the next call starts at a new line, but no
      // more than the limit is held.
      tooLong = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return tooLong ? LineRead::TooLong : LineRead::Line;
}

Frame FrameReader::Next() {
  std::string line;
  std::string problem;
  bool lengthSeen = false;
  bool anyLine = false;
  std::size_t length = 0;
  for (;;) {
    const LineRead read = ReadHeaderLine(line);
    if (read == LineRead::End) {
      // Kind defaults to End. Without a problem text the input ended cleanly between frames.
      Frame end;
      if (anyLine) end.problem = "the input ended inside a header";
      return end;
    }
    if (read == LineRead::TooLong) {
      problem = "a header line longer than " + std::to_string(kLongestHeaderLine) + " bytes";
      anyLine = true;
      // The problem is remembered and reading goes on to the blank line, so one bad header is
      // reported once.
      continue;
    }
    if (line.empty()) {
      if (!anyLine) continue;  // blank lines between frames are harmless
      break;
    }
    anyLine = true;
    // What came before a header that was cut short by a wrong length of the frame before.
    const std::size_t restart = line.find(kLengthHeaderAsSent);
    // With a length that was too small, the rest of a body can run into the next header:
    // "}Content-Length: 20" is cut to "Content-Length: 20", and what was noted before it is
    // dropped. At offset 0 the line is an ordinary header, and earlier problems stand.
    if (restart != std::string::npos && restart > 0) {
      problem.clear();
      lengthSeen = false;
      line.erase(0, restart);
    }
    const std::size_t colon = line.find(':');
    // Without a colon this is the whole line; the test below refuses it.
    const std::string_view name = std::string_view(line).substr(0, colon);
    if (colon == std::string::npos || name.empty() ||
        !std::all_of(name.begin(), name.end(), IsTokenCharacter)) {
      problem = "a header line that is no 'Name: value'";
      continue;
    }
    if (Lower(name) != kLengthHeader) continue;  // Content-Type and the like
    const std::string_view value = TrimBlanks(std::string_view(line).substr(colon + 1));
    std::size_t parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The number must fill the whole value: "12x" stops early, "-5" does not parse, and a number
    // too large for size_t gives an error.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
      problem = "a Content-Length that is no number: '" + std::string(value) + "'";
      continue;
    }
    // A repeated header with the same number is accepted; with different numbers the end of the
    // body would be unknown.
    if (lengthSeen && parsed != length) problem = "two different Content-Length headers";
    length = parsed;
    lengthSeen = true;
  }

  Frame frame;
  if (problem.empty() && !lengthSeen) problem = "a header without Content-Length";
  if (!problem.empty()) {
    frame.kind = Frame::Kind::Skipped;
    frame.problem = problem;
    return frame;
  }
  // The length is known here, so reading past the body leaves the input exactly at the next
  // header.
  if (length > largestBody_) {
    // Read past the body in small pieces: it is never held.
    std::array<char, 65536> piece;
    std::size_t left = length;
    while (left > 0) {
      const auto want = static_cast<std::streamsize>(std::min(left, piece.size()));
      const std::streamsize got = input_.sgetn(piece.data(), want);
      if (got <= 0) return {Frame::Kind::End, {}, "the input ended inside a message"};
      left -= static_cast<std::size_t>(got);
    }
    frame.kind = Frame::Kind::Skipped;
    frame.problem = "a message of " + std::to_string(length) + " bytes, over the limit of " +
                    std::to_string(largestBody_);
    return frame;
  }
  // The test above bounds this allocation by largestBody_. A length of 0 skips the loop and gives
  // a message with an empty body.
  frame.body.resize(length);
  std::size_t got = 0;
  while (got < length) {
    const std::streamsize read =
        input_.sgetn(frame.body.data() + got, static_cast<std::streamsize>(length - got));
    // A body cut short is reported as End, and the bytes read so far are dropped.
    if (read <= 0) return {Frame::Kind::End, {}, "the input ended inside a message"};
    got += static_cast<std::size_t>(read);
  }
  frame.kind = Frame::Kind::Message;
  return frame;
}

namespace {

std::string FrameHeader(std::size_t bodyLength) {
  return "Content-Length: " + std::to_string(bodyLength) + "\r\n\r\n";
}

}  // namespace

std::string FrameMessage(std::string_view body) {
  std::string bytes = FrameHeader(body.size());
  bytes += body;
  return bytes;
}

// Sends the same bytes as FrameMessage. It does not flush the stream.
void WriteFrame(std::ostream& output, std::string_view body) {
  output << FrameHeader(body.size());
  output.write(body.data(), static_cast<std::streamsize>(body.size()));
}

}  // namespace zentar::zenls
