// Failures of files and memory: they leave the current step at once and reach the
// program's one failure handler, which reports them by number.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

namespace failure {
constexpr int kOutOfMemory = 7;
constexpr int kOutOfLimits = 9;
constexpr int kOutOfStringSpace = 14;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kAccessError = 75;
constexpr int kPathNotFound = 76;
}  // namespace failure

// The one exception type of the programs: a file or memory failure leaves the operation
// at once and reaches the program's one failure handler, in its driver. Only code that
// may pass a failure over (a missing work file during clean-up, say) catches it itself.
struct Failure {
  int number;
  std::string path = {};  // the file concerned, when one is
};

// Maps a platform error (errno) of an operation on `path` to a failure number.
// A missing file is 53, but a missing directory in the path is 76.
int FailureNumberFromErrno(int error, std::string_view path);

[[noreturn]] void ThrowFailureFromErrno(int error, std::string_view path);

}  // namespace zentar
