// The device for a terminal emulator in a web page: the page drawn through
// the terminal renderer, keys decoded from the bytes the emulator reports
// for each key press, and a tone the page sounds. The page itself sits
// behind BrowserHost, so this device is plain C++ and is tested natively.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/device.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"

namespace tovek {

// What the web page offers the program. Bytes are the same in both
// directions as on a terminal: ECMA-48 out, the emulator's key bytes in.
class BrowserHost {
 public:
  static constexpr std::chrono::milliseconds kForever{-1};

  virtual ~BrowserHost() = default;
  // Hands bytes to the emulator.
  virtual void Write(std::string_view bytes) = 0;
  // The key bytes that came since last asked; empty when none did. Never
  // waits, so keys typed ahead are taken without going back to the page.
  virtual std::string TakeInput() = 0;
  // Waits until key bytes come or `timeout` has passed (kForever: no
  // limit); returns them, or nothing on time-out.
  virtual std::string WaitForInput(std::chrono::milliseconds timeout) = 0;
  // Sounds the tone and returns once its time has passed.
  virtual void Tone(int hertz, std::chrono::milliseconds duration) = 0;
};

class BrowserDevice : public Device {
 public:
  explicit BrowserDevice(BrowserHost& host) : host_(host) {}

  Key NextKey(const Page& page) override;
  void Show(const Page& page) override;
  void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) override;
  void DropTypeahead() override;
  void Restore(const Page& page) override;

 private:
  BrowserHost& host_;
  // The emulator's interrupt key is Ctrl-C; it comes in order with the
  // other keys, as from a terminal in raw mode.
  KeyDecoder decoder_;
  // Without erase capabilities: xterm.js erases in the current background
  // but leaves erased cells in its own foreground, not the page's, so
  // blanks are written.
  Renderer renderer_;
};

}  // namespace tovek
