#include "chainprep/digit_fields.h"

namespace zentar::chainprep {

DigitField ZeroField(std::int64_t bits) {
  if (bits <= 0) return {};
  return {"", '0', (bits + 3) / 4};
}

DigitField MaskField(std::int64_t bits) {
  if (bits <= 0) return {};
  static constexpr std::string_view kLeads[] = {"", "1", "3", "7"};
  return {kLeads[bits % 4], 'F', bits / 4};
}

std::string FieldText(const DigitField& field) {
  std::string text(field.lead);
  text.append(static_cast<std::size_t>(field.repeatCount), field.repeated);
  return text;
}

std::string zeroDigits(std::int64_t bits) { return FieldText(ZeroField(bits)); }

std::string maskDigits(std::int64_t bits) { return FieldText(MaskField(bits)); }

}  // namespace zentar::chainprep
