// Keys from standard input, for either device: raw mode when it is a
// terminal, bytes decoded into keys, and one wait for keys and signals
// together.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string_view>

#include "console/keys.h"
#include "terminal/key_decoder.h"
#include "terminal/tty.h"

namespace tovek {

class Keyboard {
 public:
  // On a terminal: raw mode, the terminal's interrupt character as the
  // break key and a lone Esc told by its pause. Otherwise (a pipe or a
  // file) the bytes are keys as they come: no pause to wait for, and no
  // byte is the break key (SIGINT is).
  explicit Keyboard(int in_fd);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The descriptor read from, to poll for POLLIN.
  int fd() const { return read_fd_; }
  bool IsTerminal() const { return raw_.Available(); }
  tty::RawMode& raw() { return raw_; }
  // The break key's name, for a notice ("Ctrl-C").
  std::string BreakKeyName() const;

  // Reads what has come; false when nothing had (the input would block).
  bool Read();
  // Reads what has come only when that cannot block: true when bytes came
  // or the input ended. Keys typed ahead are taken this way without
  // waiting, so a page is drawn only once they run out.
  bool ReadWaiting();
  // Waits for input, a watched signal, or the end of a started sequence's
  // pause, whichever comes first; reads what came. Without `read_input`
  // only a signal ends the wait. A signal that came before the wait (and
  // is not taken yet) ends it at once.
  void Wait(tty::SignalWatch& signals, bool read_input = true);

  // What one wait for the output to take bytes ended with.
  enum class OutputWait {
    kWritable,
    kWoken,     // a signal or keys came: the caller looks at what they mean
    kTimedOut,  // `deadline` passed
    kGone,      // the output failed or hung up
  };
  // Waits for `out_fd` to take bytes, and meanwhile for signals and (when
  // `read_input`) keys, which are read as they come; `deadline`, when set,
  // bounds the wait. Both devices wait this way for a stalled reader.
  OutputWait WaitForOutput(int out_fd, tty::SignalWatch& signals, bool read_input,
                           std::optional<std::chrono::steady_clock::time_point> deadline);

  std::optional<Key> Take() { return decoder_.Take(); }
  // As many decoded keys as fit, in order.
  std::size_t TakeKeys(std::span<Key> keys) { return decoder_.TakeKeys(keys); }
  bool HasKey() const { return decoder_.HasKey(); }
  std::size_t Queued() const { return decoder_.Queued(); }
  // True while the break key waits among the keys typed ahead; where
  // those are not being acted on, it is acted on at once.
  bool BreakQueued() const { return decoder_.HasBreak(); }
  // The input has ended for good (end of file, or the terminal hung up).
  bool Ended() const { return ended_; }
  // Takes a sequence still started as it stands, once the input has ended.
  void Finish() { decoder_.Finish(); }
  // Forgets keys typed ahead, those the terminal still holds included.
  void DropTypeahead();

 private:
  int fd_;
  // A terminal is read through an open file of its own that never blocks:
  // should its modes change between poll and read (a shell had it while
  // the program was stopped), a blocking read could wait for a whole line.
  int read_fd_;
  tty::RawMode raw_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace tovek
