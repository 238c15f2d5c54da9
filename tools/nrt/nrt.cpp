// Stand-in for the FPGA maker's NRT utility: the "placed design" is already a text dump.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kCopyBufferSize = 1 << 20;

void Say(const std::string& text) {
  const std::string line = "nrt stand-in: " + text + "\r\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

bool WriteAll(int descriptor, const char* data, std::size_t left) {
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CopyWithBuffer(int from, int to) {
  std::vector<char> buffer(kCopyBufferSize);
  for (;;) {
    const ssize_t count = ::read(from, buffer.data(), buffer.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) return true;
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(count))) return false;
  }
}

// The kernel copies without passing the bytes through this process; where it cannot
// (another file system, an old kernel) the plain buffered copy takes over.
bool CopyFile(int from, int to) {
  bool anyCopied = false;
  for (;;) {
    const ssize_t count = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (count > 0) {
      anyCopied = true;
      continue;
    }
    if (count == 0) return true;
    if (errno == EINTR) continue;
    if (!anyCopied && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                       errno == EOPNOTSUPP || errno == EBADF))
      return CopyWithBuffer(from, to);
    return false;
  }
}

int Dump(const std::string& design, const std::string& output) {
  const int from = ::open(design.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (from < 0 || ::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool missing = from < 0 && errno == ENOENT;
    if (from >= 0) ::close(from);
    Say(std::string(missing ? "design file '" : "cannot read design file '") + design +
        (missing ? "' not found." : "'."));
    return 1;
  }
  // Emptied only after the check, so a dump named as its own output is not lost.
  const int to = ::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat target {};
  const bool same = to >= 0 && ::fstat(to, &target) == 0 && target.st_dev == info.st_dev &&
                    target.st_ino == info.st_ino;
  // A new file is not truncated: on ext4 a truncation makes the close wait for the data.
  if (to < 0 || same || (target.st_size != 0 && ::ftruncate(to, 0) != 0)) {
    ::close(from);
    if (to >= 0) ::close(to);
    Say(same ? "the output '" + output + "' is the design file itself."
             : "cannot create '" + output + "'.");
    return 1;
  }
  const bool copied = CopyFile(from, to);
  ::close(from);
  const bool closed = ::close(to) == 0;
  if (!copied || !closed) {
    ::unlink(output.c_str());  // a part of a dump would look like a whole one
    Say("could not write '" + output + "'.");
    return 1;
  }
  Say("design '" + design + "' dumped to '" + output + "'.");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.size() != 4 || arguments[0] != "-ncd2nrt" || arguments[1] != "-nopips") {
    Say("usage: nrt -ncd2nrt -nopips <design.ncd> <output.nrt>");
    return 2;
  }
  return Dump(std::string(arguments[2]), std::string(arguments[3]));
}
