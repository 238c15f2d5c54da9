/*
 * Evaluates operand expressions in signed 64-bit arithmetic and decides which operands need it.
 * The parser is a recursive descent with one method per precedence level, from "|" as the loosest
 * through "^", "&", shifts, sums and products to the prefix operators; each level reads its
 * operands through the next tighter one. All levels share one read position and one error text.
 * Once the error is set, the loops stop and the values still being returned are meaningless, so
 * only Run decides what the caller gets.
 */
#include "assembler/extended/expression.h"

#include <limits>

#include "common/hex.h"

namespace zentar::assembler::extended {

namespace {

// One of these characters is enough to send an operand to the parser; a plain name or number holds
// none of them and is left alone.
constexpr std::string_view kExtendedCharacters = "+-*/%&|^~<>()'#\"";

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text once from left to right; the first error stops the reading, and every
// later step returns at once.
class Parser {
 public:
  Parser(std::string_view text, const NameLookup& lookUp) : text_(text), lookUp_(lookUp) {}

  Evaluation Run() {
    const std::int64_t value = Or();
    SkipSpaces();
    // Text left over after a complete expression is an error too: in "1 2" the reading stops
    // before the 2.
    if (error_.empty() && at_ < text_.size())
      Fail("unexpected " + Quoted(text_.substr(at_, 1)) + " in " + Quoted(text_));
    if (!error_.empty()) return {std::nullopt, error_, unknownName_};
    return {value, {}, {}};
  }

 private:
  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  bool Failed() const { return !error_.empty(); }

  // Keeps the first message, which is the one nearest the cause. The 0 it returns only lets
  // callers write "return Fail(...)".
  std::int64_t Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return 0;
  }

  std::int64_t TooLarge() { return Fail(Quoted(text_) + " does not fit in 64 bits"); }

  // Takes `symbol` when it comes next; a single "<" or ">" is not an operator.
  bool Take(std::string_view symbol) {
    SkipSpaces();
    // The position never passes the end of the text, so substr cannot throw; at the end it yields
    // an empty piece, which matches no operator.
    if (text_.substr(at_, symbol.size()) != symbol) return false;
    at_ += symbol.size();
    return true;
  }

  std::int64_t Or() {
    std::int64_t value = Xor();
    while (!Failed() && Take("|")) value |= Xor();
    return value;
  }

  std::int64_t Xor() {
    std::int64_t value = And();
    while (!Failed() && Take("^")) value ^= And();
    return value;
  }

  std::int64_t And() {
    std::int64_t value = Shift();
    while (!Failed() && Take("&")) value &= Shift();
    return value;
  }

  std::int64_t Shift() {
    std::int64_t value = Sum();
    for (;;) {
      if (Failed()) return value;
      const bool left = Take("<<");
      if (!left && !Take(">>")) return value;
      // The count is a whole sum, because "+" binds tighter than a shift: 1 << 2+1 is 8.
      const std::int64_t count = Sum();
      if (Failed()) return value;
      // 62 is the largest count for which 1 << count still fits in a signed 64-bit number; the
      // left shift below multiplies by that power so that an overflow is noticed. A right shift
      // keeps the sign: -8 >> 1 is -4.
      if (count < 0 || count > 62)
        return Fail("shift by " + std::to_string(count) + " in " + Quoted(text_) +
                    ": the count must be 0 to 62");
      if (!left) {
        value >>= count;
      } else if (__builtin_mul_overflow(value, std::int64_t{1} << count, &value)) {
        return TooLarge();
      }
    }
  }

  std::int64_t Sum() {
    std::int64_t value = Product();
    for (;;) {
      if (Failed()) return value;
      const bool plus = Take("+");
      if (!plus && !Take("-")) return value;
      const std::int64_t right = Product();
      if (Failed()) return value;
      if (plus ? __builtin_add_overflow(value, right, &value)
               : __builtin_sub_overflow(value, right, &value))
        return TooLarge();
    }
  }

  std::int64_t Product() {
    std::int64_t value = Unary();
    for (;;) {
      if (Failed()) return value;
      SkipSpaces();
      if (at_ >= text_.size()) return value;
      // After a value "%" is the remainder, while in front of one Primary reads it as the binary
      // mark: 7 % %11 is 7 % 3 = 1, but 7 % 11 divides by hexadecimal 11 and gives 7.
      const char op = text_[at_];
      if (op != '*' && op != '/' && op != '%') return value;
      ++at_;
      const std::int64_t right = Unary();
      if (Failed()) return value;
      if (op == '*') {
        if (__builtin_mul_overflow(value, right, &value)) return TooLarge();
        continue;
      }
      if (right == 0) return Fail("division by zero in " + Quoted(text_));
      // The one quotient that does not fit; the remainder is undefined in C++ for the same pair,
      // so both operators are stopped here.
      if (value == std::numeric_limits<std::int64_t>::min() && right == -1) return TooLarge();
      value = op == '/' ? value / right : value % right;
    }
  }

  // The prefix operators are gathered first and applied from the innermost out, so that
  // a long run of them needs no deeper call.
  std::int64_t Unary() {
    std::string prefixes;
    for (;;) {
      SkipSpaces();
      if (at_ >= text_.size()) break;
      const char c = text_[at_];
      if (c != '-' && c != '+' && c != '~') break;
      prefixes += c;
      ++at_;
    }
    std::int64_t value = Primary();
    // The operator nearest the value comes first: -~5 turns 5 into -6 and then into 6. A "+"
    // changes nothing.
    for (auto op = prefixes.rbegin(); op != prefixes.rend() && !Failed(); ++op) {
      if (*op == '~') {
        value = ~value;
      } else if (*op == '-') {
        // The smallest number has no positive counterpart in 64 bits.
        if (value == std::numeric_limits<std::int64_t>::min()) return TooLarge();
        value = -value;
      }
    }
    return value;
  }

  std::int64_t Primary() {
    SkipSpaces();
    if (Failed()) return 0;
    if (at_ >= text_.size()) return Fail("a value is missing at the end of " + Quoted(text_));
    const char c = text_[at_];
    if (c == '(') return Bracketed();
    if (c == '\'') return Character();
    if (c == '#') return Digits(10, "decimal");
    if (c == '%') return Digits(2, "binary");
    if (IsWordCharacter(c)) return Word();
    return Fail("unexpected " + Quoted(text_.substr(at_, 1)) + " in " + Quoted(text_));
  }

  std::int64_t Bracketed() {
    // Each bracket runs through all the precedence levels again, so the limit bounds how deep the
    // call stack can grow.
    if (depth_ == kMaxBracketDepth)
      return Fail("brackets nested deeper than " + std::to_string(kMaxBracketDepth) + " in " +
                  "the expression");
    ++at_;
    ++depth_;
    const std::int64_t value = Or();
    --depth_;
    if (!Failed() && !Take(")")) return Fail("a ')' is missing in " + Quoted(text_));
    return value;
  }

  std::int64_t Character() {
    const std::size_t start = at_++;
    if (at_ >= text_.size())
      return Fail("the character literal " + Quoted(text_) + " is not closed");
    char c = text_[at_++];
    if (c == '\\') {
      if (at_ >= text_.size())
        return Fail("the character literal " + Quoted(text_) + " is not closed");
      const char escaped = text_[at_++];
      switch (escaped) {
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case '0':
          c = '\0';
          break;
        case '\\':
        case '\'':
        case '"':
          c = escaped;
          break;
        default:
          return Fail("unknown escape '\\" + std::string(1, escaped) +
                      "' (known: \\n \\r \\t \\0 \\\\ \\' \\\")");
      }
    }
    // The closing quote must follow at once; for 'AB' the message shows the text up to the next
    // quote.
    if (at_ >= text_.size() || text_[at_] != '\'')
      return Fail("a character literal holds one character: " +
                  std::string(text_.substr(start, FindClose(start) - start)));
    ++at_;
    // Without the cast, a byte above 127 would come out negative where char is signed.
    return static_cast<unsigned char>(c);
  }

  // Where a character literal that starts at `start` ends, for the message.
  std::size_t FindClose(std::size_t start) const {
    const std::size_t close = text_.find('\'', start + 1);
    return close == std::string_view::npos ? text_.size() : close + 1;
  }

  std::int64_t Digits(int base, std::string_view kind) {
    // Takes the whole run of word characters, not just the valid digits, so that "#12AB" is
    // refused as one piece instead of being read as 12 with a rest.
    const std::size_t start = at_++;
    while (at_ < text_.size() && IsWordCharacter(text_[at_])) ++at_;
    const std::string_view digits = text_.substr(start + 1, at_ - start - 1);
    if (digits.empty())
      return Fail(Quoted(text_.substr(start, 1)) + " is not followed by " + std::string(kind) +
                  " digits");
    std::int64_t value = 0;
    for (const char d : digits) {
      // A character that is no decimal digit gets the value of the base itself and so fails the
      // test below. %101 builds up as 1, 2, 5.
      const int digit = IsDecimalDigit(d) ? d - '0' : base;
      if (digit >= base)
        return Fail(Quoted(text_.substr(start, at_ - start)) + " is not a " + std::string(kind) +
                    " number");
      if (__builtin_mul_overflow(value, std::int64_t{base}, &value) ||
          __builtin_add_overflow(value, std::int64_t{digit}, &value))
        return TooLarge();
    }
    return value;
  }

  std::int64_t Hexadecimal(std::string_view word) {
    std::int64_t value = 0;
    for (const char d : word) {
      const int digit = HexDigitValue(d);
      if (digit < 0) return Fail(Quoted(word) + " is not a hexadecimal number");
      if (__builtin_mul_overflow(value, std::int64_t{16}, &value) ||
          __builtin_add_overflow(value, std::int64_t{digit}, &value))
        return TooLarge();
    }
    return value;
  }

  std::int64_t Word() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsWordCharacter(text_[at_])) ++at_;
    const std::string_view word = text_.substr(start, at_ - start);
    // Unmarked numbers are hexadecimal: 10 is 16. A word is a number when it starts with a digit
    // or is exactly two hex digits, so FF is 255 even if a constant has that name, while ABC is
    // looked up and 0ABC is a number.
    const bool twoHexDigits = word.size() == 2 && IsHexDigit(word[0]) && IsHexDigit(word[1]);
    if (IsDecimalDigit(word[0]) || twoHexDigits) return Hexadecimal(word);
    if (const auto value = lookUp_(word)) return *value;
    // Set only together with its own message, so a caller can tell an unknown name from other
    // errors.
    if (error_.empty()) unknownName_ = word;
    return Fail(Quoted(word) + " is not a constant or label");
  }

  // The text and the lookup are borrowed, not copied; both must outlive the parser, which Evaluate
  // ensures by using it within a single call.
  std::string_view text_;
  const NameLookup& lookUp_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::string error_;
  std::string unknownName_;
};

// Accepts one bare word in brackets, with spaces allowed inside them: "( s3 )" passes, "(a+1)" and
// "(s3)+1" do not. The word is not checked to be a register, so "(FF)" passes as well.
bool IsIndirectRegister(std::string_view operand) {
  if (operand.size() < 3 || operand.front() != '(' || operand.back() != ')') return false;
  std::string_view inner = operand.substr(1, operand.size() - 2);
  while (!inner.empty() && inner.front() == ' ') inner.remove_prefix(1);
  while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
  if (inner.empty()) return false;
  for (const char c : inner)
    if (!IsWordCharacter(c)) return false;
  return true;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

Evaluation Evaluate(std::string_view text, const NameLookup& lookUp) {
  return Parser(text, lookUp).Run();
}

bool NeedsEvaluation(std::string_view operand) {
  if (operand.find_first_of(kExtendedCharacters) == std::string_view::npos) return false;
  // Brackets alone would otherwise mark "(s3)" as an expression, and its name would be looked up
  // as a constant or label.
  return !IsIndirectRegister(operand);
}

}  // namespace zentar::assembler::extended
