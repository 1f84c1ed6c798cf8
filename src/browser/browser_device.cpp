#include "browser/browser_device.h"

namespace tovek {

void BrowserDevice::Show(const Page& page) {
  const std::string bytes = renderer_.Frame(page);
  if (!bytes.empty()) host_.Write(bytes);
}

Key BrowserDevice::NextKey(const Page& page) {
  for (;;) {
    if (auto key = decoder_.Take()) return *key;
    std::string bytes = host_.TakeInput();
    if (bytes.empty()) {
      // Nothing typed ahead: the page is brought up to date only now, so a
      // burst of keys costs one frame, not one per key.
      Show(page);
      const auto timeout = decoder_.Pending() ? decoder_.Remaining() : BrowserHost::kForever;
      bytes = host_.WaitForInput(timeout);
      if (bytes.empty()) {
        decoder_.Idle(timeout);
        continue;
      }
    }
    decoder_.Feed(bytes);
  }
}

void BrowserDevice::Tone(int hertz, std::chrono::milliseconds duration, const Page& page) {
  Show(page);
  host_.Tone(hertz, duration);
}

void BrowserDevice::DropTypeahead() {
  decoder_.Clear();
  while (!host_.TakeInput().empty()) {
  }
}

void BrowserDevice::Restore(const Page& page) {
  // The last page stays in view; only the colours go back to the
  // emulator's own, and anything drawn later starts from a clear.
  Show(page);
  host_.Write(ansi::kResetAttrs);
  renderer_.Invalidate();
}

}  // namespace tovek
