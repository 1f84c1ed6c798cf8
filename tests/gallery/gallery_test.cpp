#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/page.h"
#include "gallery/page_svg.h"
#include "gallery/pictures.h"

namespace tovek::gallery {
namespace {

const std::filesystem::path kSource = TOVEK_SOURCE_DIR;
const std::filesystem::path kScreens = kSource / "docs" / "screens";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One <text> or <rect> of a picture: its attributes, its text, and for a
// text the fill of the group around it. The writer puts one element on a
// line.
struct Element {
  std::map<std::string, std::string> attr;
  std::string text;
  std::string fill;
};

std::vector<Element> Elements(const std::string& svg, std::string_view tag) {
  static const std::regex kAttr(R"re(([A-Za-z:]+)="([^"]*)")re");
  static const std::regex kGroup(R"re(<g fill="([^"]*)">)re");
  std::vector<Element> found;
  std::string fill;
  for (const std::string& line : Lines(svg)) {
    std::smatch group;
    if (std::regex_match(line, group, kGroup)) fill = group[1];
    if (line.rfind("<" + std::string(tag) + " ", 0) != 0) continue;
    Element element;
    const std::size_t open_end = line.find('>');
    const std::string open = line.substr(0, open_end);
    for (auto it = std::sregex_iterator(open.begin(), open.end(), kAttr); it != std::sregex_iterator();
         ++it) {
      element.attr[(*it)[1]] = (*it)[2];
    }
    const std::size_t close = line.rfind("</");
    if (close != std::string::npos) element.text = line.substr(open_end + 1, close - open_end - 1);
    element.fill = tag == "text" ? fill : element.attr["fill"];
    found.push_back(element);
  }
  return found;
}

Page BluePage() {
  Page page;
  page.SetBackground(1);
  page.ClearScreen();
  return page;
}

TEST(PageSvg, RunIsOneTextOnTheGrid) {
  Page page = BluePage();
  page.Write("\r\n   ║ x  y ║");
  const std::string svg = PageSvg(page, "t");
  // Without these a browser shows "x  y" as "x y", stretched to the cells.
  EXPECT_NE(svg.find(" xml:space=\"preserve\""), std::string::npos);
  EXPECT_NE(svg.find("<style>text{white-space:pre}</style>"), std::string::npos);
  const auto texts = Elements(svg, "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "║ x  y ║");  // inner blanks kept, outer ones dropped
  EXPECT_EQ(texts[0].fill, "#aaaaaa");
  EXPECT_EQ(texts[0].attr.at("x"), "28.8");  // column 4
  EXPECT_EQ(texts[0].attr.at("y"), "34");    // baseline of row 2
  EXPECT_EQ(texts[0].attr.at("textLength"), "76.8");  // 8 cells
  EXPECT_EQ(texts[0].attr.at("lengthAdjust"), "spacingAndGlyphs");
}

TEST(PageSvg, ColoursSplitTheRuns) {
  Page page = BluePage();
  page.Write("ab");
  page.SetTextAttr(0x1E);  // yellow on blue
  page.Write(" ");         // a blank of another colour does not split a run
  page.SetTextAttr(0x17);
  page.Write("c");
  page.SetTextAttr(0x1E);
  page.Write("dd");
  page.SetTextAttr(0x4F);  // white on red
  page.Write("!!");
  page.SetTextAttr(0x17);
  page.Write("\r\n\r\n");
  const std::string svg = PageSvg(page, "t");

  const auto texts = Elements(svg, "text");
  ASSERT_EQ(texts.size(), 3u);
  // Grouped by foreground colour, lowest first.
  EXPECT_EQ(texts[0].text, "ab c");
  EXPECT_EQ(texts[0].fill, "#aaaaaa");
  EXPECT_EQ(texts[0].attr.at("x"), "0");
  EXPECT_EQ(texts[0].attr.at("textLength"), "38.4");
  EXPECT_EQ(texts[1].text, "dd");
  EXPECT_EQ(texts[1].fill, "#ffff55");
  EXPECT_EQ(texts[1].attr.at("x"), "38.4");
  EXPECT_EQ(texts[2].text, "!!");
  EXPECT_EQ(texts[2].fill, "#ffffff");
  EXPECT_EQ(texts[2].attr.at("x"), "57.6");

  const auto rects = Elements(svg, "rect");
  ASSERT_EQ(rects.size(), 3u);  // the page, the red cells, the cursor
  EXPECT_EQ(rects[0].fill, "#0000aa");
  EXPECT_EQ(rects[0].attr.at("width"), "768");
  EXPECT_EQ(rects[0].attr.at("height"), "475");
  EXPECT_EQ(rects[1].fill, "#aa0000");
  EXPECT_EQ(rects[1].attr.at("x"), "57.6");
  EXPECT_EQ(rects[1].attr.at("y"), "0");
  EXPECT_EQ(rects[1].attr.at("width"), "19.2");
  EXPECT_EQ(rects[1].attr.at("height"), "19");
}

TEST(PageSvg, CursorUnderlinesItsCell) {
  Page page;  // light grey on black, as at start-up
  page.ClearScreen();
  page.Write("\r\n\r\n");
  page.SetTextAttr(0x0E);
  page.Write("xy");
  page.Put(U'\b');  // back on the yellow y
  const auto rects = Elements(PageSvg(page, "t"), "rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].fill, "#000000");  // the commonest background fills the page
  EXPECT_EQ(rects[1].fill, "#ffff55");
  EXPECT_EQ(rects[1].attr.at("x"), "9.6");
  EXPECT_EQ(rects[1].attr.at("y"), "54");  // the foot of row 3
  EXPECT_EQ(rects[1].attr.at("width"), "9.6");
  EXPECT_EQ(rects[1].attr.at("height"), "2");
}

TEST(PageSvg, TextIsSafeXml) {
  struct Case {
    std::u32string cells;
    std::string xml;
  };
  const Case cases[] = {
      {U"<enter>", "&lt;enter&gt;"},
      {U"a&b", "a&amp;b"},
      {U"1\t2\x7f" U"3", "1 2 3"},  // control characters show as blanks
      {U"a\uFFFEb", "a\uFFFDb"},      // not a character XML can hold
      {U"25\u00B0 \u03A9", "25\u00B0 \u03A9"},
  };
  for (const Case& c : cases) {
    Page page = BluePage();
    page.Write(EncodeUtf8(c.cells));
    const auto texts = Elements(PageSvg(page, "t"), "text");
    ASSERT_EQ(texts.size(), 1u) << texts.size();
    EXPECT_EQ(texts[0].text, c.xml);
  }
  const std::string svg = PageSvg(BluePage(), "R&D <1>");
  EXPECT_NE(svg.find("<title>R&amp;D &lt;1&gt;</title>"), std::string::npos);
}

TEST(PageSvg, PcColoursTakeTheirVgaShades) {
  constexpr std::array<std::string_view, 16> kVga = {
      "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
      "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(Shade(colour), kVga[colour]) << colour;
}

// The committed pictures are what the program draws now.
class Gallery : public ::testing::TestWithParam<Picture> {};

TEST_P(Gallery, IsCurrent) {
  const Picture& picture = GetParam();
  const std::filesystem::path path = kScreens / picture.file;
  ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; ./dev.sh gallery makes it";
  const std::vector<std::string> committed = Lines(ReadFile(path));
  const std::vector<std::string> drawn = Lines(Draw(picture));
  if (committed == drawn) return;
  std::size_t line = 0;
  while (line < committed.size() && line < drawn.size() && committed[line] == drawn[line]) ++line;
  ADD_FAILURE() << path << " is not what the program draws now; ./dev.sh gallery rewrites it.\n"
                << "First difference, line " << line + 1 << ":\n"
                << "  committed: " << (line < committed.size() ? committed[line] : "(end)") << "\n"
                << "  drawn:     " << (line < drawn.size() ? drawn[line] : "(end)");
}

INSTANTIATE_TEST_SUITE_P(Screens, Gallery, ::testing::ValuesIn(Pictures().begin(), Pictures().end()),
                         [](const auto& info) {
                           std::string name(info.param.file.substr(0, info.param.file.find('.')));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(Gallery, HoldsOnlyItsPictures) {
  for (const auto& entry : std::filesystem::directory_iterator(kScreens)) {
    const std::string name = entry.path().filename().string();
    const bool made = std::any_of(Pictures().begin(), Pictures().end(),
                                  [&](const Picture& p) { return p.file == name; });
    EXPECT_TRUE(made) << entry.path() << " is not a picture the gallery makes";
  }
}

}  // namespace
}  // namespace tovek::gallery
