// Bytes written to the terminal for a page, beside the UTF-8 size of the
// page's own text (what the plain transcript of the same lines would take).
#include "bench_common.h"

namespace tovek::bench {
namespace {

// The page's text as a plain stream would write it: each row up to the
// cursor row with a line end, then the cursor row up to the cursor.
std::size_t TextBytes(const PtySession& tty) {
  std::size_t bytes = 0;
  for (int row = 1; row < tty.CursorRow(); ++row) bytes += tty.Row(row).size() + 2;
  std::string last;
  for (int col = 1; col < tty.CursorCol(); ++col) last += tty.Cell(tty.CursorRow(), col).text;
  return bytes + last.size();
}

// Types `keys`, waits for `shown` on the screen and for the output to
// settle, and reports the bytes that came meanwhile.
void Measure(PtySession& tty, const char* name, std::string_view keys, std::string_view shown) {
  Require(tty.WaitQuiet(), "output did not settle", &tty);
  const std::uint64_t before = tty.BytesRead();
  tty.Type(keys);
  Require(tty.WaitForText(shown), name, &tty);
  Require(tty.WaitQuiet(), "output did not settle", &tty);
  const double written = static_cast<double>(tty.BytesRead() - before);
  const double text = static_cast<double>(TextBytes(tty));
  const std::string base = std::string("bytes.") + name;
  Figure((base + ".written").c_str(), written, "B");
  Figure((base + ".text").c_str(), text, "B");
  Figure((base + ".ratio").c_str(), written / text, "x", "written / text");
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  auto tty = Start(TovekPath(argc, argv));
  std::printf("# bytes written to an 80 x 25 terminal per page\n");
  Require(tty->WaitForText(kTitlePrompt), "title not shown", tty.get());
  Require(tty->WaitQuiet(), "output did not settle", tty.get());
  Figure("bytes.title.written", static_cast<double>(tty->BytesRead()), "B", "first frame");
  Measure(*tty, "menu_after_title", "\r", "Selection:");
  // A selection that names nothing: the same menu drawn again.
  Measure(*tty, "menu_redrawn", "20\r", "Selection:");
  Measure(*tty, "zepp_input_page", "0\r", "Enter design frequency <mhz>:");
  Measure(*tty, "zepp_design_page", "14.2\r", "<enter> for Main Menu...");
  Measure(*tty, "menu_after_design", "\r", "Selection:");
  return 0;
}
