// Every short line made of a few characters, for tests that check a rule on all of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::test_support {

// Calls `check` with every line of `shortest` to `longest` characters of `alphabet`,
// counting through each length as a number in base alphabet.size().
template <typename Check>
void ForEveryLine(std::string_view alphabet, std::size_t shortest, std::size_t longest,
                  Check&& check) {
  std::string line;
  for (std::size_t length = shortest; length <= longest; ++length) {
    std::vector<std::size_t> digits(length, 0);
    for (;;) {
      line.clear();
      for (const std::size_t digit : digits) line += alphabet[digit];
      check(std::string_view(line));
      std::size_t index = 0;
      while (index < length && ++digits[index] == alphabet.size()) digits[index++] = 0;
      if (index == length) break;
    }
  }
}

}  // namespace zentar::test_support
