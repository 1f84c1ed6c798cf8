// The 80 x 25 page model as an SVG picture: the cells in their colours on
// a fixed grid, the cursor as the PC's underline, text in a monospace font
// that has the box-drawing glyphs. The pictures in the README are made
// with it, so they show exactly what the program puts on the page.
#pragma once

#include <string>
#include <string_view>

#include "console/page.h"

namespace tovek::gallery {

// One cell: 9.6 x 19 pixels. At 16 px, DejaVu Sans Mono's box-drawing
// glyphs reach exactly 19 px from top to bottom, so vertical lines join
// from row to row; its advance (9.63 px) is a hair wider than the cell, so
// horizontal lines overlap. Every text run is also stretched to its cells
// (textLength), which keeps the grid with a font of another width.
inline constexpr int kCellTenths = 96;  // cell width in tenths of a pixel
inline constexpr int kCellHeight = 19;
inline constexpr int kBaseline = 15;  // from the top of the cell
inline constexpr int kFontSize = 16;

// The VGA shade ("#rrggbb") of a PC palette colour 0-15, found the way the
// terminal renderer maps it: through its ECMA-48 colour number, bright for
// 8-15.
std::string_view Shade(int pc_colour);

// The whole page as an SVG document; `title` is its accessible name.
std::string PageSvg(const Page& page, std::string_view title);

}  // namespace tovek::gallery
