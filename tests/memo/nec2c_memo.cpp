// nec2c for the test suite, remembered: the suite solves the same decks
// again and again (several tests a design, and the sanitizer run after the
// plain one), and nec2c is nearly all of its time. Called as the program
// calls nec2c (`nec2c -iDECK -oOUT`), it gives the output the real nec2c
// wrote for the very same deck, compared whole, under the same nec2c
// (its path, size and time); anything else runs the real one. Only a run
// that ended well is kept.
//   nec2c_memo REAL-NEC2C MEMO-FOLDER   (built as `nec2c`, the two baked in)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kRealEngine = TOVEK_REAL_NEC2C;
constexpr const char* kMemoFolder = TOVEK_NEC2C_MEMO;

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written under a name of its own first, so that a reader never sees half.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string part = path + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      std::remove(part.c_str());
      return false;
    }
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

// FNV-1a: only a name for the memo's files; a hit is the deck compared whole.
std::uint64_t Fnv(std::string_view text, std::uint64_t h = 14695981039346656037ULL) {
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

std::string EngineIdentity() {
  struct stat st {};
  if (::stat(kRealEngine, &st) != 0) return {};
  std::ostringstream id;
  id << kRealEngine << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
  return id.str();
}

int RunReal(char** argv) {
  const pid_t child = ::fork();
  if (child < 0) return 126;
  if (child == 0) {
    argv[0] = const_cast<char*>(kRealEngine);
    ::execv(kRealEngine, argv);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) {
    // Ended as it was: the caller reports a signal as such.
    ::signal(WTERMSIG(status), SIG_DFL);
    ::kill(::getpid(), WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("-i")) in = arg.substr(2);
    if (arg.starts_with("-o")) out = arg.substr(2);
  }
  const std::string engine = EngineIdentity();
  const std::optional<std::string> deck = in.empty() || out.empty() || argc != 3 ? std::nullopt : ReadWhole(in);
  if (!deck || engine.empty()) {
    argv[0] = const_cast<char*>(kRealEngine);
    ::execv(kRealEngine, argv);
    return 127;
  }
  const std::string key = engine + '\n' + *deck;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv(key)));
  const std::string base = std::string(kMemoFolder) + "/" + name;
  if (const auto kept = ReadWhole(base + ".key"); kept && *kept == key) {
    if (const auto output = ReadWhole(base + ".out")) return WriteWhole(out, *output) ? 0 : 1;
  }
  const int status = RunReal(argv);
  if (status == 0) {
    if (const auto output = ReadWhole(out)) {
      ::mkdir(kMemoFolder, 0755);
      // The output first: a key found always has its output beside it.
      if (WriteWhole(base + ".out", *output)) WriteWhole(base + ".key", key);
    }
  }
  return status;
}
