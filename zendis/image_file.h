// Reading a memory image: a .hex file (five-digit words, one per line, as zentar writes
// it) or a .mem file (the line @00000000, then the words).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::zendis {

struct ImageError {
  std::int64_t line = 0;  // counted from 1; 0 when the file itself cannot be read
  std::string message;
};

struct Image {
  std::vector<std::uint32_t> words;  // from address 000 on, at most 1024
  std::optional<ImageError> error;   // set: the image is refused as a whole
};

// Lines end with LF or CR LF; the last one may lack its line end, and the file may end
// with a code 26. The kind is told by the first line, not by the file name. Everything
// else is refused at the first line that shows it.
Image ParseImage(std::string_view bytes);

// Reads and parses the file at `path`.
Image ReadImageFile(const std::string& path);

// `text` as a message shows it: in quotes, control characters as \xHH, cut when long.
std::string QuotedText(std::string_view text);

}  // namespace zentar::zendis
