#include "terminal/output.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "terminal/tty.h"

namespace tovek {
Output::Output(int fd) : fd_(fd) {
  if (const int own = tty::Reopen(fd, O_WRONLY | O_NONBLOCK); own >= 0) {
    fd_ = own;
    own_ = true;
    return;
  }
  if (::isatty(fd) == 1) return;
  struct stat st {};
  pipe_ = ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

Output::~Output() {
  if (own_) ::close(fd_);
}

ssize_t Output::WriteSome(std::string_view bytes) {
  if (pipe_) {
    pollfd ready{fd_, POLLOUT, 0};
    if (::poll(&ready, 1, 0) == 0) {
      errno = EAGAIN;
      return -1;
    }
    bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), PIPE_BUF));
  }
  return ::write(fd_, bytes.data(), bytes.size());
}

}  // namespace tovek
