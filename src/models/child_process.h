// Running another program as a child, bounded: a time, an address-space and
// an output bound, its own process group, ended and reaped on every way out,
// in a private folder that goes with the run. Nothing here names the
// platform: each system has an implementation of its own (paths are UTF-8
// on every one).
//
//   const EndingSignalsHeld held;  // before the folder, so it goes after it
//   const ScratchFolder folder("tovek-nec");
//   const ChildResult r = RunChild({"nec2c", "-i" + folder.path() + "/model.nec", ...},
//                                  folder.path(), {});
//   if (r.end == ChildEnd::kStopped) ...  // Ctrl-C or a kill: clean up, then end
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::nec {

struct ChildBounds {
  std::chrono::milliseconds time = std::chrono::seconds(300);
  std::uint64_t memory_bytes = std::uint64_t{1} << 30;  // its address space
  // What it writes on its standard output and error together, and the
  // size of any one file it writes.
  std::uint64_t output_bytes = std::uint64_t{64} << 20;
};

enum class ChildEnd {
  kExited,         // on its own; `code` is its exit status
  kSignalled,      // killed by signal `code`
  kCrashed,        // ended by an exception it did not handle; `code` is the system's code for it
  kTimedOut,       // still running at the time bound, and ended there
  kTooMuchOutput,  // over the output bound, and ended there
  kStopped,        // a signal that ends this program (`code`) came; the child was ended
  kNotStarted,     // `code` is the system's error number (ENOENT: no such program)
};

// What is kept of the child's standard output and error: their end, where
// a program says why it stopped.
inline constexpr std::size_t kKeptOutput = 64 << 10;

struct ChildResult {
  ChildEnd end = ChildEnd::kExited;
  int code = 0;
  std::string output;  // the last kKeptOutput bytes of its standard output and error
};

// Runs `argv` (argv[0] a path, or a name looked up on PATH) in `directory`,
// standard input empty. Every process of the child's group is ended before
// this returns, however the run ended.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& directory,
                     const ChildBounds& bounds);

// The program a name stands for on `path` (a PATH value: folders between
// the system's separators) as an absolute path, or none. An empty entry is
// skipped, not taken as the current folder: a program dropped there must
// not run in its place. Where programs are files ending in .exe, that is
// added to a name without an extension.
std::optional<std::string> FindOnPath(std::string_view name, std::string_view path);
// The same on this process's PATH (the system's default when unset).
std::optional<std::string> FindProgram(std::string_view name);

// The name of signal `code`, as the system says it ("Killed").
std::string SignalName(int code);

// Ends this process as the ending `signal` stands for would have, once a
// run has ended its child for it, so that the parent sees it: by the
// signal itself on POSIX (returning only if it did not end the process);
// on Windows with the status the system gives a console program ended by
// Ctrl+C, Ctrl+Break or its window closing (STATUS_CONTROL_C_EXIT).
void EndAsSignalled(int signal);

// The system a runner is built for, where what a user is told differs.
enum class HostSystem { kPosix, kWindows };
extern const HostSystem kHostSystem;

// While one lives, the signals that end this program (terminate, interrupt,
// hang-up, quit; not those it was started ignoring; on a console, its break
// keys and its closing) wait: a run notices one and ends its child, and one
// that comes between runs takes effect when the last of these goes, after
// whatever was made inside its lifetime has been cleaned up. They nest.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// A folder of this user's alone, under TMPDIR (or the system's temporary
// folder; on Windows the user's own), named `prefix` and six random characters; removed with all it
// holds when this goes. Throws std::system_error when it cannot be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The file at `path`, read a block at a time, never more than `bound`
// bytes: throws std::length_error as soon as it holds more, and
// std::system_error when it cannot be read.
std::string ReadBounded(const std::string& path, std::uint64_t bound);
// `text` as the whole of a new file at `path`, or of the file there;
// throws std::system_error when it cannot be written.
void WriteWhole(const std::string& path, std::string_view text);

}  // namespace tovek::nec
