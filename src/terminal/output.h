// Where the program's bytes go, written without ever blocking in write():
// a run waiting for a stalled terminal or a full pipe still sees its
// signals and keys. On a terminal the device is opened once more, for an
// open file of its own that is non-blocking without touching the mode of
// the one the shell shares; a pipe takes at most PIPE_BUF bytes once poll
// says it has room, which never blocks.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace tovek {

class Output {
 public:
  explicit Output(int fd);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // The descriptor written to, to poll for POLLOUT (and for a crash's
  // last bytes, which must not block either).
  int fd() const { return fd_; }
  // Writes what the descriptor takes now: the count written, or -1 with
  // errno (EAGAIN when it takes nothing now).
  ssize_t WriteSome(std::string_view bytes);

 private:
  int fd_;
  bool own_ = false;   // fd_ is the terminal's own non-blocking open
  bool pipe_ = false;  // ask poll first, then at most PIPE_BUF bytes
};

}  // namespace tovek
