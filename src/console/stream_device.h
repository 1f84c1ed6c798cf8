// The device for output that is not a terminal: the plain character stream
// the program writes (text, line ends, editor echo, a form feed per clear),
// with keys taken from standard input as bytes.
#pragma once

#include <cstdio>

#include "console/device.h"

namespace tovek {

class StreamDevice : public Device {
 public:
  StreamDevice(int in_fd, std::FILE* out) : in_fd_(in_fd), out_(out) {}

  Key NextKey(const Page& page) override;
  void Show(const Page& page) override;
  void Wrote(std::u32string_view text) override;
  void Cleared() override;
  void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) override;
  void Restore(const Page& page) override;

 private:
  int in_fd_;
  std::FILE* out_;
  bool after_cr_ = false;
};

}  // namespace tovek
