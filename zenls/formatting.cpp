/*
 * Answers a formatting request with one edit replacing the whole text, or with no edits when the
 * text was not checked, cannot be reformatted or would stay the same.
 */
#include "zenls/features.h"

namespace zentar::zenls {

json Formatting(const Document& document) {
  if (!document.notChecked().empty()) return json::array();
  const std::optional<std::vector<std::string>> lines = assembler::ReformatSource(document.text());
  if (!lines) return json::array();
  std::string text;
  for (const std::string& line : *lines) {
    text += line;
    text += document.LineEnd();
  }
  if (text == document.text()) return json::array();
  const long last = document.lines().LineCount() - 1;
  // Ends after the last line's final character, so no old text remains behind the new.
  const Range whole{{0, 0}, {last, Utf16Length(document.Line(last))}};
  return json::array({{{"range", ToJson(whole)}, {"newText", text}}});
}

}  // namespace zentar::zenls
