// What a console needs from the outside world: keys in, the page shown,
// a tone, the break flag, and giving the terminal back. Backends implement
// it for a real terminal, a plain byte stream, and scripted tests.
#pragma once

#include <chrono>
#include <string_view>

#include "console/keys.h"
#include "console/page.h"

namespace tovek {

// Thrown by Device::NextKey when the input has ended for good.
struct EndOfInput {};

class Device {
 public:
  virtual ~Device() = default;

  // Blocks for the next key. The page is shown in full before waiting.
  // Throws EndOfInput when no key can ever come.
  virtual Key NextKey(const Page& page) = 0;
  // Makes everything written so far visible (before a tone or at exit).
  virtual void Show(const Page& page) = 0;
  // Each text the console writes, as written, in UTF-8 (for stream
  // transcripts).
  virtual void Wrote(std::string_view /*utf8*/) {}
  // The page was cleared.
  virtual void Cleared() {}
  // Sounds a tone for the full duration; returns when it has ended.
  virtual void Tone(int hertz, std::chrono::milliseconds duration, const Page& page) = 0;
  // True once when the break key was pressed or SIGINT arrived.
  virtual bool TakeBreak() { return false; }
  // Drops keys typed ahead (when acting on the break key).
  virtual void DropTypeahead() {}
  // Gives the terminal back as it was found; safe to call more than once.
  virtual void Restore(const Page& /*page*/) {}
};

}  // namespace tovek
