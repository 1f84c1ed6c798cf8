// Writes the bash completion script; run by the build, so the installed
// completion always names the commands and designs this program has.
#include <iostream>

#include "cli/cli.h"

int main() {
  std::cout << tovek::BashCompletion();
  return std::cout.good() ? 0 : 1;
}
