// The README's pictures: which screens, reached by which keys from
// start-up, and the SVG of each as the program draws it now.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tovek::gallery {

struct Picture {
  std::string_view file;   // in docs/screens/
  std::string_view title;  // the picture's accessible name
  std::string_view keys;   // typed from start-up; the run stops at a prompt
};

std::span<const Picture> Pictures();

// Runs the whole program on the picture's keys on the scripted console and
// draws the page it waits on. Throws std::runtime_error when the keys no
// longer end at a prompt (the program ended or the screen changed its
// questions), so a picture never shows the wrong screen.
std::string Draw(const Picture& picture);

}  // namespace tovek::gallery
