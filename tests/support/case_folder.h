// Reading the golden case folders of tests/cases/<program>/<case>/ (their format is at
// the top of tests/golden/golden_test.cpp), for the runner and for tests that reuse cases.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentar::test_support {

// The non-empty lines of a case file such as args, without CR; none if it is absent.
std::vector<std::string> ReadCaseLines(const std::filesystem::path& path);

// Copies the case's in/ files exactly and its in-crlf/ files with CR LF line ends into
// `work`, folders included.
void CopyCaseInputs(const std::filesystem::path& caseFolder, const std::filesystem::path& work);

}  // namespace zentar::test_support
