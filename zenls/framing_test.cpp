/*
 * Feeds byte strings to a FrameReader and checks the sequence of frames it hands back, well-formed
 * input and broken input alike. Each table row pairs raw bytes with the expected results, and a
 * single parameterized test drains the reader until it reports the end. The broken rows mostly put
 * a good frame after the damage, so they show that reading resumes and not merely that the bad
 * frame is dropped. A separate test covers the opposite direction, from body to framed text.
 */
#include "zenls/framing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zentar::zenls {
namespace {

struct FramingCase {
  const char* name;
  std::string bytes;
  // What each Next() gives, in order, up to the end: the body of a message, or "skip"
  // for a skipped frame.
  std::vector<std::string> frames;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name on a
// failure, not the raw bytes with their control characters.
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class FramingTest : public testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, ReadsFramesAndRecoversFromBrokenOnes) {
  std::istringstream input(GetParam().bytes);
  // The limit of 16 keeps the oversized row small: its Content-Length of 17 is just one past what
  // the reader accepts, so that body comes back as "skip".
  FrameReader reader(input, 16);
  std::vector<std::string> got;
  // End is never recorded, so a row whose input stops inside a header or body expects an empty
  // list. A partial frame therefore counts neither as a message nor as a skip.
  for (Frame frame = reader.Next(); frame.kind != Frame::Kind::End; frame = reader.Next())
    got.push_back(frame.kind == Frame::Kind::Message ? frame.body : "skip");
  EXPECT_EQ(got, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramingTest,
    testing::Values(
        FramingCase{"two_messages",
                    "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]",
                    {"{}", "[1]"}},
        FramingCase{"header_name_in_any_case_and_other_headers",
                    "content-length:2\r\nContent-Type: application/vscode-jsonrpc; "
                    "charset=utf-8\r\n\r\n{}",
                    {"{}"}},
        FramingCase{"lf_alone_ends_header_lines", "Content-Length: 2\n\n{}", {"{}"}},
        FramingCase{
            "no_length", "Content-Type: x\r\n\r\nContent-Length: 2\r\n\r\n{}", {"skip", "{}"}},
        FramingCase{"length_no_number",
                    "Content-Length: 2x\r\n\r\nContent-Length: 2\r\n\r\n{}",
                    {"skip", "{}"}},
        FramingCase{"negative_length",
                    "Content-Length: -2\r\n\r\nContent-Length: 2\r\n\r\n{}",
                    {"skip", "{}"}},
        FramingCase{
            "garbage_line", "hello world\r\n\r\nContent-Length: 2\r\n\r\n{}", {"skip", "{}"}},
        // A length one short leaves "}" before the next header; the reader finds it.
        FramingCase{"length_too_small",
                    "Content-Length: 2\r\n\r\n{1}Content-Length: 2\r\n\r\n{}",
                    {"{1", "{}"}},
        FramingCase{"body_over_the_limit_is_read_past",
                    "Content-Length: 17\r\n\r\n{\"a\":\"0123456789\"}Content-Length: 2\r\n\r\n{}",
                    {"skip", "{}"}},
        FramingCase{"two_lengths_that_differ",
                    "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}Content-Length: 2\r\n\r\n{}",
                    {"skip", "{}"}},
        FramingCase{"header_line_too_long",
                    "X-Long: " + std::string(kLongestHeaderLine + 10, 'x') +
                        "\r\nContent-Length: 2\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
                    {"skip", "[]"}},
        FramingCase{"input_ends_inside_a_body", "Content-Length: 10\r\n\r\n{}", {}},
        FramingCase{"input_ends_inside_a_header", "Content-Len", {}},
        FramingCase{"blank_lines_between_frames", "\r\n\r\nContent-Length: 2\r\n\r\n{}", {"{}"}}),
    [](const testing::TestParamInfo<FramingCase>& param) { return std::string(param.param.name); });

TEST(FrameMessage, CountsBytesNotCharacters) {
  // The accented letter is one character but two bytes in UTF-8. With the two quotes that makes 4,
  // where a count of characters would give 3 and cut the body short.
  EXPECT_EQ(FrameMessage("\"\xC3\xA9\""), "Content-Length: 4\r\n\r\n\"\xC3\xA9\"");
}

}  // namespace
}  // namespace zentar::zenls
