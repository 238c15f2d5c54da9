#include "common/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

// Each platform error and the failure number the programs report for it.
TEST(FailureNumberFromErrno, MapsEachPlatformErrorToItsFailureNumber) {
  const struct {
    int error;
    int number;
  } cases[] = {
      {ENOTDIR, failure::kPathNotFound}, {EACCES, failure::kAccessError},
      {EPERM, failure::kAccessError},    {EROFS, failure::kAccessError},
      {EISDIR, failure::kAccessError},   {ETXTBSY, failure::kAccessError},
      {EBUSY, failure::kAccessError},    {ENAMETOOLONG, failure::kBadFileName},
      {EINVAL, failure::kBadFileName},   {EILSEQ, failure::kBadFileName},
      {ENOSPC, failure::kDiskFull},      {EDQUOT, failure::kDiskFull},
      {EFBIG, failure::kDiskFull},       {EMFILE, failure::kTooManyFiles},
      {ENFILE, failure::kTooManyFiles},  {ENOMEM, failure::kOutOfMemory},
      {EIO, failure::kDeviceIoError},    {EXDEV, failure::kDeviceIoError},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FailureNumberFromErrno(c.error, "name"), c.number) << "errno " << c.error;
}

// A missing file is 53 only when the folder it would stand in exists.
TEST(FailureNumberFromErrno, MissingFileOrMissingFolder) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "afile", "");
  const struct {
    std::string path;
    int number;
  } cases[] = {
      {"prog.zas", failure::kFileNotFound},  // the working folder
      {"/prog.zas", failure::kFileNotFound},
      {(dir / "prog.zas").string(), failure::kFileNotFound},
      {(dir / "nodir" / "prog.zas").string(), failure::kPathNotFound},
      {(dir / "afile" / "prog.zas").string(), failure::kPathNotFound},  // a file, no folder
  };
  for (const auto& c : cases) EXPECT_EQ(FailureNumberFromErrno(ENOENT, c.path), c.number) << c.path;
}

}  // namespace

}  // namespace zentar
