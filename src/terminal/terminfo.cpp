#include "terminal/terminfo.h"

#include <string_view>

#if TOVEK_TERMINFO
// Last: term.h defines a macro for every capability's name.
#include <term.h>
#endif

namespace tovek {

EraseCaps LookUpEraseCaps([[maybe_unused]] int fd) {
  EraseCaps caps;
#if TOVEK_TERMINFO
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) return caps;
  caps.back_colour_erase = tigetflag(const_cast<char*>("bce")) > 0;
  // The renderer sends ECMA-48's own ECH; an entry with another one is
  // taken as having none.
  const char* ech = tigetstr(const_cast<char*>("ech"));
  caps.erase_cells = ech != nullptr && ech != reinterpret_cast<char*>(-1) &&
                     std::string_view(ech) == "\x1b[%p1%dX";
  del_curterm(cur_term);
#endif
  return caps;
}

}  // namespace tovek
