#include "scanload/chain_check.h"

#include <cstdint>
#include <string>

namespace zentar::scanload {

namespace {

// The hexadecimal text of a field of `bits` bits, given from the most significant bit on
// and handed on in pieces, so that a field of any length needs no more memory than a piece.
class HexField {
 public:
  HexField(std::int64_t bits, const TextSink& out)
      : out_(out), leftInDigit_(bits % 4 == 0 ? 4 : static_cast<int>(bits % 4)) {}
  ~HexField() { out_(digits_); }
  HexField(const HexField&) = delete;
  HexField& operator=(const HexField&) = delete;

  // `count` bits of the same value.
  void Put(bool bit, std::int64_t count = 1) {
    for (; count > 0; --count) {
      digit_ = digit_ * 2 + (bit ? 1 : 0);
      if (--leftInDigit_ > 0) continue;
      digits_ += "0123456789ABCDEF"[digit_];
      digit_ = 0;
      leftInDigit_ = 4;
      if (digits_.size() == kPiece) {
        out_(digits_);
        digits_.clear();
      }
    }
  }

 private:
  static constexpr std::size_t kPiece = 4096;

  const TextSink& out_;
  int leftInDigit_;
  int digit_ = 0;
  std::string digits_;
};

// One scan statement: its keyword and length, then TDI, TDO and MASK, each written by a
// function that puts the field's bits from the most significant on.
void WriteScan(const TextSink& out, std::string_view keyword, std::int64_t bits,
               const std::function<void(HexField&)>& tdi, const std::function<void(HexField&)>& tdo,
               const std::function<void(HexField&)>& mask) {
  out(keyword);
  out(" ");
  out(std::to_string(bits));
  for (const auto& [name, field] :
       {std::pair{" TDI(", &tdi}, std::pair{") TDO(", &tdo}, std::pair{") MASK(", &mask}}) {
    out(name);
    HexField digits(bits, out);
    (*field)(digits);
  }
  out(");\r\n");
}

}  // namespace

void WriteChainCheck(const chain::ChainDescription& chain, const TextSink& out) {
  std::int64_t instructionBits = 0;
  for (const std::int32_t length : chain.lengths) instructionBits += length;
  const std::int64_t devices = static_cast<std::int64_t>(chain.lengths.size());

  out("// A player stops at these two scans unless the board has the chain recorded above\r\n");
  // The device nearest TDI holds the most significant bits, the margin above them.
  WriteScan(
      out, "SIR", instructionBits + kMarginBits,
      [&](HexField& tdi) {
        tdi.Put(true, instructionBits + kMarginBits - 1);
        tdi.Put(false);
      },
      [&](HexField& tdo) {
        tdo.Put(true, kMarginBits - 1);
        tdo.Put(false);
        for (const std::int32_t length : chain.lengths) {
          tdo.Put(false, length - 1);
          tdo.Put(true);
        }
      },
      [&](HexField& mask) {
        mask.Put(true, kMarginBits);
        for (const std::int32_t length : chain.lengths) {
          mask.Put(false, length - 2);
          mask.Put(true, length < 2 ? 1 : 2);
        }
      });
  WriteScan(
      out, "SDR", devices + kMarginBits,
      [&](HexField& tdi) {
        tdi.Put(false, devices + kMarginBits - 1);
        tdi.Put(true);
      },
      [&](HexField& tdo) {
        tdo.Put(false, kMarginBits - 1);
        tdo.Put(true);
        tdo.Put(false, devices);
      },
      [&](HexField& mask) { mask.Put(true, devices + kMarginBits); });
  // OpenOCD queues scans and compares their TDO only when it runs the queue, which TRST
  // makes it do: without it, hundreds of loads would be played before the refusal. TRST
  // is off already, so the statement changes nothing on the board.
  out("// Players that queue their scans judge them here, before anything is loaded\r\n");
  out("TRST OFF;\r\n");
}

}  // namespace zentar::scanload
