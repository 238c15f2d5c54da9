/*
 * Writes JSON text in two ways that must agree: by dumping a library value, and by appending
 * strings and ranges straight to a buffer. A directly written string takes one of three paths:
 * plain ASCII is copied whole, invalid UTF-8 is handed to the library, and the rest is escaped run
 * by run. The append functions only add to the end of the buffer, so a caller can build a larger
 * value around them.
 */
#include "zenls/json_text.h"

#include <algorithm>
#include <charconv>

namespace zentar::zenls {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The bounds for the second byte. They are narrowed below for the leads where the full range
    // 80 to BF would let in overlong forms, surrogates or values past the last code point.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Must come before the reads below: a sequence cut off by the end of the text, such as E2 82
    // alone, would otherwise be read past its end.
    if (i + length > text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    // Only the second byte has special bounds; later ones need just the continuation pattern.
    for (std::size_t k = 2; k < length; ++k)
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
    i += length;
  }
  return true;
}

void AppendNumber(std::string& out, long number) {
  // A 64-bit long needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not looked at.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// The library keeps object keys sorted, so "character" goes before "line" here, and "end" before
// "start" in a range. Another order would be valid JSON but differ from JsonText.
void AppendPosition(std::string& out, const Position& position) {
  out += "{\"character\":";
  AppendNumber(out, position.character);
  out += ",\"line\":";
  AppendNumber(out, position.line);
  out += '}';
}

}  // namespace

std::string JsonText(const json& value) {
  // An indent of -1 means compact, and false leaves non-ASCII characters unescaped.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AppendJsonString(std::string& out, std::string_view text) {
  // Most messages are printable ASCII: no escape and no UTF-8 to check.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // The library's own replacement of invalid UTF-8 is the one rule for such text.
  if (!IsValidUtf8(text)) {
    out += JsonText(json(std::string(text)));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of bytes that need no escape go in whole: most text is such a run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unescaped; the check above has already shown that they form
    // valid UTF-8.
    if (c != '"' && c != '\\' && byte >= 0x20) continue;
    // Flushes the run before the special byte, then starts the next one behind it. For ab"cd, "ab"
    // is copied, the quote is escaped, and the run restarts at index 3.
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
  }
  // The last run has no special byte after it to flush it.
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void AppendJsonRange(std::string& out, const Range& range) {
  out += "{\"end\":";
  AppendPosition(out, range.end);
  out += ",\"start\":";
  AppendPosition(out, range.start);
  out += '}';
}

}  // namespace zentar::zenls
