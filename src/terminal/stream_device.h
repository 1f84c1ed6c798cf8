// The device for output that is not a terminal: the plain character stream
// the program writes (text, line ends, editor echo, a form feed per clear),
// with keys taken from standard input as bytes.
#pragma once

#include <csignal>
#include <cstdio>

#include "console/device.h"

namespace tovek {

class StreamDevice : public Device {
 public:
  // Catches SIGINT (unless it was ignored) so that the break key ends the
  // run the same way as on a terminal: ^C and status 255.
  StreamDevice(int in_fd, std::FILE* out);
  ~StreamDevice() override;
  StreamDevice(const StreamDevice&) = delete;
  StreamDevice& operator=(const StreamDevice&) = delete;

  Key NextKey(const Page& page) override;
  void Show(const Page& page) override;
  void Wrote(std::u32string_view text) override;
  void Cleared() override;
  void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) override;
  void Restore(const Page& page) override;
  bool TakeBreak() override;

 private:
  int in_fd_;
  std::FILE* out_;
  bool after_cr_ = false;
  bool watching_interrupt_ = false;
  struct sigaction previous_interrupt_ {};
};

}  // namespace tovek
