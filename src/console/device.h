// What a console needs from the outside world: keys in, the page shown,
// a tone, the break flag, and giving the terminal back. Backends implement
// it for a real terminal, a plain byte stream, and scripted tests.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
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
  // Keys typed ahead that NextKey would hand over at once, as many as fit,
  // taken without a wait, a drawing or a look at the break flag; none
  // while anything else comes first (an ending, a break key among them, a
  // page that cannot be seen). The console acts on them in turn.
  virtual std::size_t TakeTypedAhead(std::span<Key> /*keys*/) { return 0; }
  // Makes everything written so far visible (before a tone or at exit).
  virtual void Show(const Page& page) = 0;
  // Each text the console writes, as written, in UTF-8 (for stream
  // transcripts).
  virtual void Wrote(std::string_view /*utf8*/) {}
  // A text and the line end after it (CR LF).
  virtual void WroteLine(std::string_view utf8) {
    Wrote(utf8);
    Wrote("\r\n");
  }
  // The same for a text of glyphs alone, no control character among them
  // (the page has looked at every byte), with or without the line end.
  virtual void WroteGlyphs(std::string_view utf8, bool line_end) {
    if (line_end) {
      WroteLine(utf8);
    } else {
      Wrote(utf8);
    }
  }
  // The echo of one typed character (printable ASCII).
  virtual void Typed(char c) { Wrote(std::string_view(&c, 1)); }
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

  // False for a device that shows the page alone: the console then does
  // not hand it the texts (Wrote, WroteLine, WroteGlyphs, Typed).
  bool TakesText() const { return takes_text_; }

 protected:
  Device() = default;
  explicit Device(bool takes_text) : takes_text_(takes_text) {}

 private:
  bool takes_text_ = true;
};

}  // namespace tovek
