// The device for output that cannot show a page (a file, a pipe, or a
// terminal that cannot place its cursor): the plain character stream the
// program writes (text, LF line ends, editor echo, a form feed per clear)
// in the output's codeset, written in blocks and before any wait for
// input, with keys from standard input. When standard input is a terminal
// it is put in raw mode as on the terminal path, and given back on every
// way out.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/device.h"
#include "console/stop.h"
#include "terminal/charset.h"
#include "terminal/keyboard.h"
#include "terminal/output.h"
#include "terminal/transcript.h"
#include "terminal/tty.h"

namespace tovek {

class StreamDevice : public Device {
 public:
  // The interrupt (SIGINT, unless it was ignored) is the break key, as on
  // a terminal: ^C and status 255.
  StreamDevice(int in_fd, int out_fd, Charset charset = {});
  ~StreamDevice() override;
  StreamDevice(const StreamDevice&) = delete;
  StreamDevice& operator=(const StreamDevice&) = delete;

  Key NextKey(const Page& page) override;
  void Show(const Page& page) override;
  std::size_t TakeTypedAhead(std::span<Key> keys) override;
  void Wrote(std::string_view utf8) override;
  void WroteLine(std::string_view utf8) override;
  void WroteGlyphs(std::string_view utf8, bool line_end) override;
  void Typed(char c) override;
  void Cleared() override;
  void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) override;
  void Restore(const Page& page) override;
  bool TakeBreak() override;
  void DropTypeahead() override;

  // SIGTERM or SIGHUP when one of them ended the run, else 0.
  int EndingSignal() const { return ending_signal_; }
  // The error of the write that failed, or 0. A failed write ends the run
  // at once with kStatusWriteError: a transcript that was not written is
  // never reported as a run that went well.
  int WriteError() const { return write_error_; }

  // How long the last bytes of a run that is ending wait for a reader
  // that takes nothing.
  static constexpr std::chrono::milliseconds kEndingGrace{500};

 private:
  // Writes what is queued; a failure ends the run unless it is ending.
  void Flush();
  // A CR held back goes out as a CR: what follows is not its LF.
  void SettleHeldCr();
  // Waits until the output takes bytes again; false when it should not be
  // waited for any longer.
  bool WaitToWrite();
  void ActOnSignals();
  void BeginEnding();

  tty::SignalWatch signals_;
  Keyboard keyboard_;
  Output output_;
  Transcript transcript_;
  bool restored_ = false;
  bool stopping_ = false;
  int ending_signal_ = 0;
  int write_error_ = 0;
  std::optional<std::chrono::steady_clock::time_point> ending_deadline_;
};

}  // namespace tovek
