// The entry point of the web page build: the program on the browser device,
// run again each time the page is asked to start a new run. Everything
// that touches the page goes through the `page` object the page's script
// hands to the module (web/page.js); with Asyncify the waits below suspend
// the program while the browser goes on handling events.
#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>

#include "browser/browser_device.h"
#include "console/console.h"
#include "app/program.h"

// clang-format off
EM_JS(void, TovekPageWrite, (const char* bytes, int length), {
  Module.page.write(HEAPU8.slice(bytes, bytes + length));
});

EM_JS(int, TovekPageTakeInput, (char* buffer, int capacity), {
  return Module.page.takeInput(HEAPU8.subarray(buffer, buffer + capacity));
});

EM_ASYNC_JS(int, TovekPageWaitForInput, (char* buffer, int capacity, int timeout_ms), {
  await Module.page.waitForInput(timeout_ms);
  return Module.page.takeInput(HEAPU8.subarray(buffer, buffer + capacity));
});

EM_ASYNC_JS(void, TovekPageTone, (int hertz, int duration_ms), {
  await Module.page.tone(hertz, duration_ms);
});

EM_ASYNC_JS(void, TovekPageEnded, (int status), {
  await Module.page.ended(status);
});
// clang-format on

namespace tovek {
namespace {

class PageHost : public BrowserHost {
 public:
  void Write(std::string_view bytes) override { TovekPageWrite(bytes.data(), static_cast<int>(bytes.size())); }

  std::string TakeInput() override {
    return Bytes(TovekPageTakeInput(buffer_.data(), static_cast<int>(buffer_.size())));
  }

  std::string WaitForInput(std::chrono::milliseconds timeout) override {
    return Bytes(TovekPageWaitForInput(buffer_.data(), static_cast<int>(buffer_.size()),
                                       static_cast<int>(timeout.count())));
  }

  void Tone(int hertz, std::chrono::milliseconds duration) override {
    TovekPageTone(hertz, static_cast<int>(duration.count()));
  }

 private:
  std::string Bytes(int length) const { return std::string(buffer_.data(), static_cast<std::size_t>(length)); }

  // Keys typed at once beyond this come with the next call.
  std::array<char, 4096> buffer_{};
};

}  // namespace
}  // namespace tovek

int main() {
  tovek::PageHost host;
  for (;;) {
    // A new device and console each time: a restart is a fresh run.
    tovek::BrowserDevice device(host);
    tovek::Console console(device);
    const int status = tovek::RunProgram(console);
    // The last page stays; the page waits for Enter to start again.
    TovekPageEnded(status);
  }
}
