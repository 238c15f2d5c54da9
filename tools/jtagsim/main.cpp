// jtagsim: a simulated JTAG chain with the ZENTAR program loader behind the FPGA, served to
// OpenOCD's remote_bitbang adapter over loopback TCP. When the player quits or hangs up, the
// report (final instructions, release, loader memory) goes to the --report file.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/jtagsim/bitbang_session.h"
#include "tools/jtagsim/jtag_chain.h"

namespace {

using zentar::jtagsim::BitbangSession;
using zentar::jtagsim::JtagChain;

// 16 MiB: a full load is about 0.6 MB of protocol bytes.
constexpr int kReceiveRoom = 16 << 20;

constexpr const char* kUsage =
    "usage: jtagsim --fpga CHOICE [--before LENGTHS] [--after LENGTHS] --report FILE\n"
    "               [--wait SECONDS]\n"
    "Serves a JTAG chain to OpenOCD's remote_bitbang adapter on a loopback TCP port,\n"
    "named on standard output once it listens:\n"
    "the devices before the FPGA, the FPGA of menu choice 1 to 4 with the program loader\n"
    "behind USER1, the devices after it. LENGTHS are instruction-register lengths in\n"
    "chain order from TDI, separated by commas. SECONDS (default 60) bounds every wait\n"
    "for the player. When the player quits, the report is written to FILE.\n";

struct Options {
  int fpgaChoice = 0;
  std::vector<int> before;
  std::vector<int> after;
  std::string report;
  int waitSeconds = 60;
};

std::vector<int> Lengths(const std::string& text) {
  std::vector<int> lengths;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) lengths.push_back(std::stoi(item));
  return lengths;
}

// None when an option is unknown, lacks its value or a number does not read as one.
std::optional<Options> ParseOptions(int argc, char** argv) try {
  Options options;
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::string name = argv[index], value = argv[index + 1];
    if (name == "--fpga")
      options.fpgaChoice = std::stoi(value);
    else if (name == "--before")
      options.before = Lengths(value);
    else if (name == "--after")
      options.after = Lengths(value);
    else if (name == "--report")
      options.report = value;
    else if (name == "--wait")
      options.waitSeconds = std::stoi(value);
    else
      return std::nullopt;
  }
  if (argc % 2 == 0 || options.report.empty()) return std::nullopt;
  return options;
} catch (const std::logic_error&) {
  return std::nullopt;
}

[[noreturn]] void Fail(const std::string& text) {
  std::cerr << "jtagsim: " << text << '\n';
  std::exit(1);
}

// Waits until `descriptor` can be read, or fails after `seconds`.
void AwaitInput(int descriptor, int seconds, const char* what) {
  pollfd watch{descriptor, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&watch, 1, seconds * 1000);
    if (ready > 0) return;
    if (ready == 0) Fail(std::string("no ") + what + " within " + std::to_string(seconds) + " s");
    if (errno != EINTR) Fail(std::string("poll: ") + std::strerror(errno));
  }
}

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A loopback TCP listener on a port the system picks. Not a Unix socket: OpenOCD's adapter
// gives up at the first write that would block, and a Unix socket holds only about 85 KB of its
// small writes, a fraction of one load; a TCP receive buffer grows, and may be made large.
int Listen(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) Fail(std::string("socket: ") + std::strerror(errno));
  // Room for a whole load even while the simulator is not scheduled (the forced size needs
  // root; elsewhere the buffer grows as it is read).
  const int room = kReceiveRoom;
  ::setsockopt(listener, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    Fail(std::string("bind: ") + std::strerror(errno));
  if (::listen(listener, 1) != 0) Fail(std::string("listen: ") + std::strerror(errno));
  socklen_t length = sizeof address;
  if (::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    Fail(std::string("getsockname: ") + std::strerror(errno));
  port = ntohs(address.sin_port);
  return listener;
}

// Everything the player sends, read as fast as it comes. OpenOCD's adapter writes to a
// non-blocking socket and gives up when it is full, so a separate thread drains the socket
// while the chain is clocked.
class Inbox {
 public:
  Inbox(int connection, int waitSeconds) : connection_(connection), waitSeconds_(waitSeconds) {
    reader_ = std::thread([this] { Drain(); });
  }
  ~Inbox() {
    ::shutdown(connection_, SHUT_RD);
    reader_.join();
  }
  Inbox(const Inbox&) = delete;
  Inbox& operator=(const Inbox&) = delete;

  // The next bytes; empty once the player has hung up.
  std::string Take() {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(waitSeconds_),
                           [this] { return !queue_.empty() || ended_; }))
      Fail("no byte from the player within " + std::to_string(waitSeconds_) + " s");
    if (!error_.empty()) Fail(error_);
    std::string bytes;
    bytes.swap(queue_);
    return bytes;
  }

 private:
  void Drain() {
    std::vector<char> buffer(1 << 16);
    for (;;) {
      const ssize_t count = ::read(connection_, buffer.data(), buffer.size());
      if (count < 0 && errno == EINTR) continue;
      std::lock_guard lock(mutex_);
      if (count <= 0) {
        if (count < 0) error_ = std::string("read: ") + std::strerror(errno);
        ended_ = true;
        arrived_.notify_one();
        return;
      }
      queue_.append(buffer.data(), static_cast<std::size_t>(count));
      arrived_.notify_one();
    }
  }

  int connection_;
  int waitSeconds_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string queue_;
  bool ended_ = false;
  std::string error_;
  std::thread reader_;
};

// Plays the session until the player quits or hangs up.
void Serve(int connection, BitbangSession& session, int waitSeconds) {
  Inbox inbox(connection, waitSeconds);
  std::string answers;
  for (;;) {
    const std::string bytes = inbox.Take();
    if (bytes.empty()) return;
    answers.clear();
    const bool going = session.Feed(bytes, answers);
    if (!WriteAll(connection, answers) || !going) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const auto fpga = zentar::jtagsim::FpgaForChoice(options->fpgaChoice);
  if (!fpga) Fail("--fpga takes a menu choice 1 to 4");
  ::signal(SIGPIPE, SIG_IGN);
  try {
    JtagChain chain(options->before, *fpga, options->after);
    BitbangSession session(chain);
    int port = 0;
    const int listener = Listen(port);
    std::cout << "jtagsim: listening on 127.0.0.1 port " << port << std::endl;
    AwaitInput(listener, options->waitSeconds, "connection");
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection < 0) Fail(std::string("accept: ") + std::strerror(errno));
    // Answers to reads go out at once: the player waits for them.
    const int noDelay = 1;
    ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Serve(connection, session, options->waitSeconds);
    ::close(connection);
    ::close(listener);

    std::ofstream report(options->report, std::ios::binary | std::ios::trunc);
    WriteReport(chain, report);
    report.close();
    if (!report) Fail("cannot write " + options->report);
    std::cout << "jtagsim: " << session.risingEdges() << " clocks, " << chain.loader().updates()
              << " loader updates" << std::endl;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  return 0;
}
