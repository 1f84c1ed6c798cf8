#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "terminal/stream_device.h"
#include "terminal/terminal_device.h"
#include "app/cli.h"
#include "app/program.h"

int main(int argc, char** argv) {
  if (argc > 1) return tovek::RunCommandLine(argc, argv);
  if (::isatty(STDOUT_FILENO) != 1) {
    // Output to a file or pipe: the plain character stream, no escape
    // sequences.
    tovek::StreamDevice device(STDIN_FILENO, stdout);
    tovek::Console console(device);
    return tovek::RunProgram(console);
  }
  int status = 0;
  int ending_signal = 0;
  {
    tovek::TerminalDevice device(STDIN_FILENO, STDOUT_FILENO);
    tovek::Console console(device);
    status = tovek::RunProgram(console);
    ending_signal = device.EndingSignal();
  }
  if (ending_signal != 0) {
    // The terminal is back as it was; now end the way the signal would
    // have ended the run, so the parent sees it. The status is the fallback.
    std::signal(ending_signal, SIG_DFL);
    std::raise(ending_signal);
  }
  return status;
}
