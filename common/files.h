// Plain file-system operations on names in the working directory.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

bool FileExists(const std::string& path);

// The folder that holds `path`: "." for a bare name, "/" for a name just under the root.
std::string FolderOf(const std::string& path);

// Whether the entry `name` (itself, not what a symlink there points to) is the file
// `other` names: the same name, or another name of the same file.
bool IsSameFile(const std::string& name, const std::string& other);

// Removes `path`; returns false when there was nothing to remove.
// Any other refusal is a Failure with its number.
bool RemoveFileIfPresent(const std::string& path);

// Which end of a FIFO a program is about to open.
enum class FifoEnd { kReading, kWriting };

// Whether `path` itself (not a link there) is a FIFO in the file system.
bool IsNamedFifo(const std::string& path);

// Opening a FIFO waits until another program opens its other end: said on standard error
// first, so that a run that seems to hang tells why.
void SayWaitingOnFifo(const std::string& path, FifoEnd end);

}  // namespace zentar
