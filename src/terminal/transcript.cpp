#include "terminal/transcript.h"

#include <algorithm>

#include "console/page.h"

namespace tovek {

void OutputQueue::Grow(std::size_t more) {
  const std::size_t capacity = std::max(capacity_ * 2, size_ + more);
  std::unique_ptr<char[]> data(new char[capacity]);
  std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void Transcript::Add(std::string_view utf8) {
  if (utf8.empty()) return;
  // With the LF after it, a CR is one LF; at the end of a text it waits to
  // see what comes next.
  if (held_cr_) {
    held_cr_ = false;
    if (utf8.front() != '\n') out_.Append('\r');
  }
  if (utf8.back() == '\r') {
    held_cr_ = true;
    utf8.remove_suffix(1);
  }
  if (charset_.utf8()) {
    // Sent as written: copied a run at a time between the CRs.
    const char* cr;
    while ((cr = static_cast<const char*>(std::memchr(utf8.data(), '\r', utf8.size()))) != nullptr) {
      const auto at = static_cast<std::size_t>(cr - utf8.data());
      out_.Append(utf8.substr(0, at));
      if (at + 1 == utf8.size() || utf8[at + 1] != '\n') out_.Append('\r');
      utf8.remove_prefix(at + 1);
    }
    out_.Append(utf8);
  } else {
    const std::u32string text = DecodeUtf8(utf8);
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
      charset_.Append(bytes, text[i]);
    }
    out_.Append(bytes);
  }
}

void Transcript::AddLine(std::string_view utf8) {
  if (charset_.utf8() && utf8.find('\r') == std::string_view::npos) {
    // The common line: sent as it is, its CR LF as one LF. A CR held back
    // before it is a CR of its own unless the line begins with an LF.
    if (held_cr_) {
      held_cr_ = false;
      if (utf8.empty() || utf8.front() != '\n') out_.Append('\r');
    }
    out_.Append(utf8);
  } else {
    Add(utf8);
    SettleHeldCr();
  }
  out_.Append('\n');
}

}  // namespace tovek
