// Plain file-system operations on names in the working directory.
#pragma once

#include <string>

namespace zentar {

bool FileExists(const std::string& path);

// Removes `path`; returns false when there was nothing to remove.
// Any other refusal is a Failure with its number.
bool RemoveFileIfPresent(const std::string& path);

}  // namespace zentar
