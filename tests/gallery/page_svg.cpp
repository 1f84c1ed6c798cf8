#include "gallery/page_svg.h"

#include <algorithm>
#include <array>
#include <vector>

#include "terminal/renderer.h"

namespace tovek::gallery {
namespace {

// Tenths of a pixel as an SVG length: "96", "105.6".
std::string Px(int tenths) {
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
  return out;
}

int CellX(int col) { return (col - 1) * kCellTenths; }
int CellTop(int row) { return (row - 1) * kCellHeight; }

// The page never holds one, but a control character would be shown as a
// blank, as the terminal renderer does.
bool Control(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }
bool Blank(char32_t ch) { return ch == U' ' || Control(ch); }

// A glyph as XML text; what XML cannot hold at all becomes the
// replacement character.
void AppendXml(std::string& out, char32_t ch) {
  switch (ch) {
    case U'&':
      out += "&amp;";
      return;
    case U'<':
      out += "&lt;";
      return;
    case U'>':
      out += "&gt;";
      return;
    default:
      break;
  }
  if (Control(ch)) ch = U' ';
  if ((ch >= 0xD800 && ch < 0xE000) || ch == 0xFFFE || ch == 0xFFFF || ch > 0x10FFFF) ch = 0xFFFD;
  AppendUtf8(out, ch);
}

// Cells of one row that share a foreground, from the first glyph to the
// last; the blanks between them belong to the run, whatever their colour.
struct TextRun {
  int row;
  int col;
  int cells;
  int fg;
  std::string xml;
};

std::vector<TextRun> TextRuns(const Page& page) {
  std::vector<TextRun> runs;
  for (int row = 1; row <= Page::kRows; ++row) {
    bool open = false;
    int blanks = 0;  // blanks after the open run's last glyph
    for (int col = 1; col <= Page::kCols; ++col) {
      const Cell& cell = page.At(col, row);
      if (Blank(cell.ch)) {
        ++blanks;
        continue;
      }
      const int fg = Foreground(cell.attr);
      if (open && runs.back().fg == fg) {
        runs.back().xml.append(static_cast<std::size_t>(blanks), ' ');
        runs.back().cells += blanks + 1;
      } else {
        runs.push_back(TextRun{row, col, 1, fg, {}});
        open = true;
      }
      AppendXml(runs.back().xml, cell.ch);
      blanks = 0;
    }
  }
  return runs;
}

// The background most cells have: the page is filled with it, and only
// cells of another background get a rectangle of their own.
int PageBackground(const Page& page) {
  std::array<int, 8> count{};
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols; ++col) ++count[Background(page.At(col, row).attr)];
  }
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

void AppendRect(std::string& out, int x_tenths, int y, int width_tenths, int height,
                std::string_view fill) {
  out += "<rect x=\"" + Px(x_tenths) + "\" y=\"" + std::to_string(y) + "\" width=\"" + Px(width_tenths) +
         "\" height=\"" + std::to_string(height) + "\" fill=\"" + std::string(fill) + "\"/>\n";
}

}  // namespace

std::string_view Shade(int pc_colour) {
  // VGA's text palette by ECMA-48 colour number: black, red, green, brown
  // (yellow when bright), blue, magenta, cyan, light grey.
  static constexpr std::array<std::string_view, 8> kNormal = {
      "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa"};
  static constexpr std::array<std::string_view, 8> kBright = {
      "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"};
  const auto ecma48 = static_cast<std::size_t>(Ecma48Colour(pc_colour));
  return (pc_colour & 0x08) != 0 ? kBright[ecma48] : kNormal[ecma48];
}

std::string PageSvg(const Page& page, std::string_view title) {
  const std::string width = Px(Page::kCols * kCellTenths);
  const std::string height = std::to_string(Page::kRows * kCellHeight);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height +
         "\" font-family=\"'DejaVu Sans Mono', Consolas, monospace\" font-size=\"" +
         std::to_string(kFontSize) + "\" xml:space=\"preserve\">\n";
  // Runs keep their inner blanks: xml:space for renderers of SVG 1.1, the
  // style for browsers, which take white-space from the text element only.
  out += "<style>text{white-space:pre}</style>\n";
  out += "<title>";
  for (char32_t ch : DecodeUtf8(title)) AppendXml(out, ch);
  out += "</title>\n";

  const int background = PageBackground(page);
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
         std::string(Shade(background)) + "\"/>\n";
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols;) {
      const int bg = Background(page.At(col, row).attr);
      int end = col + 1;
      while (end <= Page::kCols && Background(page.At(end, row).attr) == bg) ++end;
      if (bg != background) {
        AppendRect(out, CellX(col), CellTop(row), (end - col) * kCellTenths, kCellHeight, Shade(bg));
      }
      col = end;
    }
  }

  // One group per foreground colour, its runs top to bottom.
  const std::vector<TextRun> runs = TextRuns(page);
  for (int fg = 0; fg < 16; ++fg) {
    bool group_open = false;
    for (const TextRun& run : runs) {
      if (run.fg != fg) continue;
      if (!group_open) {
        out += "<g fill=\"" + std::string(Shade(fg)) + "\">\n";
        group_open = true;
      }
      out += "<text x=\"" + Px(CellX(run.col)) + "\" y=\"" +
             std::to_string(CellTop(run.row) + kBaseline) + "\" textLength=\"" +
             Px(run.cells * kCellTenths) + "\" lengthAdjust=\"spacingAndGlyphs\">" + run.xml +
             "</text>\n";
    }
    if (group_open) out += "</g>\n";
  }

  // The PC's underline cursor, two scan lines near the foot of the cell,
  // in the colour of the text there.
  const int col = std::clamp(page.CursorCol(), 1, Page::kCols);
  const int row = std::clamp(page.CursorRow(), 1, Page::kRows);
  AppendRect(out, CellX(col), CellTop(row) + kCellHeight - 3, kCellTenths, 2,
             Shade(Foreground(page.At(col, row).attr)));
  out += "</svg>\n";
  return out;
}

}  // namespace tovek::gallery
