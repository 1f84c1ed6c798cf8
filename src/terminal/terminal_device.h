// The device for a real terminal: the page drawn in the terminal's top-left
// 80 x 25 cells, keys decoded from raw input, the bell for the tone, and the
// terminal given back as found on every way out.
#pragma once

#include <string>

#include "console/device.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/tty.h"

namespace tovek {

class TerminalDevice : public Device {
 public:
  // `out_fd` must be a terminal. `in_fd` is put in raw mode when it is one
  // too; otherwise its bytes are read as they come, modes untouched.
  TerminalDevice(int in_fd, int out_fd);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  Key NextKey(const Page& page) override;
  void Show(const Page& page) override;
  void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) override;
  bool TakeBreak() override;
  void DropTypeahead() override;
  void Restore(const Page& page) override;

  // SIGTERM or SIGHUP when one of them ended the run, else 0.
  int EndingSignal() const { return ending_signal_; }

 private:
  void Render(const Page& page);
  void Flush();
  // Acts on the signals that came: ends the run, stops, redraws.
  void ActOnSignals(const Page& page);
  void Suspend(const Page& page);
  // Plain colours, the cursor shown and out of the page's way, modes back.
  void GiveBack();
  void WaitForInput();
  void MeasureWindow();
  bool WindowTooSmall() const;

  int in_fd_;
  int out_fd_;
  // Constructed in this order, undone in the reverse one.
  tty::SignalWatch signals_;
  tty::RawMode raw_;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::string out_;
  int cols_ = Page::kCols;
  int rows_ = Page::kRows;
  bool notice_shown_ = false;
  bool input_ended_ = false;
  bool restored_ = false;
  int ending_signal_ = 0;
};

}  // namespace tovek
