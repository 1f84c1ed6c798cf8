// Runs the whole program in-process on the keys read from standard input
// and prints, as one JSON object, the page it then shows: each row's text,
// each cell's attribute byte, the cursor, and the exit status when the run
// ended. The browser tests hold the web page's terminal up against it.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "console/page.h"
#include "support/scripted.h"

namespace {

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main() {
  const std::string keys(std::istreambuf_iterator<char>(std::cin), {});
  const auto run = tovek::testing::RunWholeProgram(keys);
  const tovek::Page& page = run.page;
  std::string json = "{\"rows\":[";
  for (int row = 1; row <= tovek::Page::kRows; ++row) {
    if (row > 1) json += ',';
    json += JsonString(page.RowText(row));
  }
  json += "],\"attrs\":[";
  for (int row = 1; row <= tovek::Page::kRows; ++row) {
    json += row > 1 ? ",[" : "[";
    for (int col = 1; col <= tovek::Page::kCols; ++col) {
      if (col > 1) json += ',';
      json += std::to_string(page.At(col, row).attr);
    }
    json += ']';
  }
  json += "],\"cursor\":{\"col\":" + std::to_string(page.CursorCol()) +
          ",\"row\":" + std::to_string(page.CursorRow()) + "},\"status\":" +
          (run.stopped ? std::to_string(run.status) : "null") + "}\n";
  std::cout << json;
}
