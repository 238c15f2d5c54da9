#include "tools/jtagsim/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zentar::jtagsim {

namespace {

// 16 MiB: a full load is about 0.6 MB of protocol bytes.
constexpr int kReceiveRoom = 16 << 20;

[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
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

// Everything the player sends, read as fast as it comes: OpenOCD writes to a non-blocking
// socket and gives up when it is full, so a thread of its own drains the socket while the
// chain is clocked.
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
      throw std::runtime_error("no byte from the player within " + std::to_string(waitSeconds_) +
                               " s");
    std::string bytes;
    bytes.swap(queue_);
    if (bytes.empty() && !error_.empty()) throw std::runtime_error(error_);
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

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() { ::close(descriptor_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

LoopbackServer::LoopbackServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) ThrowSystemError("socket");
  // Room for a whole load even while the simulator is not scheduled (the forced size needs
  // root; elsewhere the buffer grows as it is read).
  const int room = kReceiveRoom;
  ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 1) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int error = errno;
    ::close(listener_);
    errno = error;
    ThrowSystemError("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() { ::close(listener_); }

void LoopbackServer::Serve(BitbangSession& session, int waitSeconds) {
  pollfd watch{listener_, POLLIN, 0};
  for (int ready; (ready = ::poll(&watch, 1, waitSeconds * 1000)) <= 0;) {
    if (ready == 0)
      throw std::runtime_error("no player connected within " + std::to_string(waitSeconds) + " s");
    if (errno != EINTR) ThrowSystemError("poll");
  }
  const Descriptor connection(::accept(listener_, nullptr, nullptr));
  if (connection.get() < 0) ThrowSystemError("accept");
  // Answers to reads go out at once: the player waits for them.
  const int noDelay = 1;
  ::setsockopt(connection.get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);

  Inbox inbox(connection.get(), waitSeconds);
  std::string answers;
  for (;;) {
    const std::string bytes = inbox.Take();
    if (bytes.empty()) return;
    answers.clear();
    const bool going = session.Feed(bytes, answers);
    if (!WriteAll(connection.get(), answers) || !going) return;  // a failed write: it has gone
  }
}

}  // namespace zentar::jtagsim
