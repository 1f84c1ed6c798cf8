#include <unistd.h>

#include <cstdio>

#include "console/console.h"
#include "console/stream_device.h"
#include "shell/program.h"

int main() {
  tovek::StreamDevice device(STDIN_FILENO, stdout);
  tovek::Console console(device);
  return tovek::RunProgram(console);
}
