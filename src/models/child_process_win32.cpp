// The Windows child: CreateProcessW, suspended, into a job object that
// bounds its memory, ends every process in it at once and goes with this
// program however it ends; standard output and error through one pipe read
// as it comes, standard input from NUL, and no console, so that the break
// keys reach this program alone. The parent waits on the process, the pipe,
// the ending event and the time bound together, and looks at the size of
// the files in the run's folder as it waits.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "models/child_process.h"
#include "models/child_process_win32.h"
#include "models/windows_child.h"

namespace tovek::nec {
namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

// The error number a system error stands for, as the interface reports
// them (and as messages word them on every system).
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:  // the folder to run in is not there
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
      return ENOEXEC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    default:
      return EIO;
  }
}

[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::system_error(ErrnoOf(GetLastError()), std::generic_category(), what);
}

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  void Reset(HANDLE handle = nullptr) {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
  }
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

class Locked {
 public:
  explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~Locked() { ReleaseSRWLockExclusive(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SRWLOCK& lock_;
};

// The held state, one for the process. The console handler runs on a
// thread of its own, so all of it is shared under the lock.
struct Held {
  SRWLOCK lock = SRWLOCK_INIT;
  int depth = 0;
  int noted = 0;              // the signal an ending that came stands for, or 0
  bool taken = false;         // a run ended its child for it and said so
  HANDLE ending = nullptr;    // set when one comes: it wakes a run
  HANDLE released = nullptr;  // set when the last hold goes
};
Held held;

// How long a handler keeps the system waiting for the holds to go. A
// closing window is ended by the system after its own few seconds anyway.
constexpr DWORD kReleaseWait = 30000;

int SignalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:  // the window closes, log-off, shut-down
      return SIGTERM;
  }
}

BOOL WINAPI ConsoleHandler(DWORD event) { return win32::OnConsoleEnding(event) != 0 ? TRUE : FALSE; }

// The ending that came, as taken by a run: it ends its child for it.
int TakeEnding() {
  const Locked locked(held.lock);
  if (held.noted != 0) held.taken = true;
  return held.noted;
}

// The program's file ends in .exe: a batch file would run under cmd.exe,
// which reads a command line by rules of its own.
bool IsExe(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".exe";
}

bool IsProgramFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FullPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return Utf8(full);
}

// The child's standard output and error: a named pipe, so that this end is
// read overlapped and waited on with the process; its one instance is
// connected at once by the child's end, so nothing else can connect.
struct OutputPipe {
  Handle read_end;
  Handle write_end;  // inheritable
  Handle event;
};

bool MakePipe(OutputPipe& pipe) {
  static LONG made = 0;
  const std::wstring name = L"\\\\.\\pipe\\tovek-child-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(InterlockedIncrement(&made)) + L"-" + std::to_wstring(GetTickCount64());
  pipe.read_end.Reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                       0, 1 << 16, 0, nullptr));
  if (!pipe.read_end) return false;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  pipe.write_end.Reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr));
  pipe.event.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  return pipe.write_end && pipe.event;
}

// The pipe from the child, read as far as it has been written. All of it
// counts against `bound`; only its last `keep` bytes are kept.
class PipeReader {
 public:
  PipeReader(HANDLE pipe, HANDLE event, std::uint64_t most, std::size_t last)
      : pipe_(pipe), bound_(most), keep_(last) {
    overlapped_.hEvent = event;
  }
  ~PipeReader() {
    if (pending_) {
      // The buffer and the OVERLAPPED must outlive the read.
      CancelIoEx(pipe_, &overlapped_);
      DWORD ignored = 0;
      GetOverlappedResult(pipe_, &overlapped_, &ignored, TRUE);
    }
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  bool open() const { return open_; }
  HANDLE event() const { return overlapped_.hEvent; }
  std::string& kept() { return kept_; }

  // Takes what has come, leaving a read waiting; false once more than the
  // bound has come.
  bool Read() {
    while (open_) {
      DWORD n = 0;
      if (!pending_) {
        if (!ReadFile(pipe_, buffer_, sizeof buffer_, nullptr, &overlapped_) && GetLastError() != ERROR_IO_PENDING) {
          open_ = false;  // every writer has gone
          break;
        }
        pending_ = true;
      }
      if (!GetOverlappedResult(pipe_, &overlapped_, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) return true;
        pending_ = false;
        open_ = false;
        break;
      }
      pending_ = false;
      total_ += n;
      kept_.append(buffer_, n);
      if (kept_.size() > keep_) kept_.erase(0, kept_.size() - keep_);
      if (total_ > bound_) return false;
    }
    return true;
  }

 private:
  HANDLE pipe_;
  OVERLAPPED overlapped_{};
  char buffer_[1 << 16];
  bool pending_ = false;
  bool open_ = true;
  std::uint64_t bound_;
  std::size_t keep_;
  std::uint64_t total_ = 0;
  std::string kept_;
};

// True when a file in `folder` has grown past `bound`. There is no limit a
// process can be given on the files it writes, so the run looks.
bool FileOverBound(const std::wstring& folder, std::uint64_t bound) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                         nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool over = false;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    // The folder's own record of the size lags behind a file being
    // written; the file's does not.
    const Handle file(CreateFileW((folder + L"\\" + found.cFileName).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
    LARGE_INTEGER size{};
    over = file && GetFileSizeEx(file.get(), &size) && static_cast<std::uint64_t>(size.QuadPart) > bound;
  } while (!over && FindNextFileW(search, &found));
  FindClose(search);
  return over;
}

// Ends every process in the job and waits until they have gone, so that
// none holds the pipe or a file of the folder.
void EndJob(HANDLE job, HANDLE process) {
  TerminateJobObject(job, 1);
  WaitForSingleObject(process, INFINITE);
  for (int i = 0; i < 2000; ++i) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                   nullptr) ||
        accounting.ActiveProcesses == 0) {
      return;
    }
    Sleep(5);
  }
}

// How often a run looks at the size of its folder's files: a file can
// outgrow the bound by what is written in this time.
constexpr std::chrono::milliseconds kFileCheck{50};

}  // namespace

const HostSystem kHostSystem = HostSystem::kWindows;

int win32::OnConsoleEnding(unsigned long event) {
  {
    const Locked locked(held.lock);
    if (held.depth == 0) return FALSE;
    if (held.noted == 0) held.noted = SignalOf(event);
    SetEvent(held.ending);
  }
  // The system goes on with the ending (after a closing, it ends this
  // program) once this returns: not before the folder has gone.
  WaitForSingleObject(held.released, kReleaseWait);
  const Locked locked(held.lock);
  return held.taken ? TRUE : FALSE;
}

EndingSignalsHeld::EndingSignalsHeld() {
  {
    const Locked locked(held.lock);
    if (held.depth++ > 0) return;
    if (held.ending == nullptr) held.ending = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (held.released == nullptr) held.released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    held.noted = 0;
    held.taken = false;
    ResetEvent(held.ending);
    ResetEvent(held.released);
  }
  // Called before the handlers set earlier (the console device's), which
  // a break key this does not take still reaches.
  SetConsoleCtrlHandler(ConsoleHandler, TRUE);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  {
    const Locked locked(held.lock);
    if (--held.depth > 0) return;
    // Before the handler is taken away: the system calls handlers under a
    // lock of its own, which taking one away waits for.
    SetEvent(held.released);
  }
  SetConsoleCtrlHandler(ConsoleHandler, FALSE);
}

std::optional<std::string> FindOnPath(std::string_view name, std::string_view path) {
  const auto found = win32::FindOnPath(name, path, IsProgramFile);
  if (!found) return std::nullopt;
  return FullPath(*found);
}

std::optional<std::string> FindProgram(std::string_view name) {
  const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size > 0) {
    std::wstring path(size, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    return FindOnPath(name, Utf8(path));
  }
  wchar_t system[MAX_PATH], windows[MAX_PATH];
  const UINT system_length = GetSystemDirectoryW(system, MAX_PATH);
  const UINT windows_length = GetWindowsDirectoryW(windows, MAX_PATH);
  return FindOnPath(name, Utf8(std::wstring_view(system, system_length)) + ";" +
                              Utf8(std::wstring_view(windows, windows_length)));
}

std::string SignalName(int code) {
  switch (code) {
    case SIGINT:
      return "Interrupt";
    case SIGBREAK:
      return "Break";
    case SIGTERM:
      return "Terminated";
    case SIGABRT:
      return "Aborted";
    default:
      return "signal " + std::to_string(code);
  }
}

void EndAsSignalled(int) { ExitProcess(STATUS_CONTROL_C_EXIT); }

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& directory,
                     const ChildBounds& bounds) {
  ChildResult result;
  auto not_started = [&result](int error) {
    result.end = ChildEnd::kNotStarted;
    result.code = error;
    return result;
  };
  if (argv.empty()) return not_started(EINVAL);
  const auto program = win32::IsPath(argv.front()) ? std::optional(argv.front()) : FindProgram(argv.front());
  if (!program) return not_started(ENOENT);
  if (!IsExe(*program)) return not_started(IsProgramFile(*program) ? ENOEXEC : ENOENT);

  const EndingSignalsHeld signals_held;
  if (const int ending = TakeEnding()) {
    result.end = ChildEnd::kStopped;
    result.code = ending;
    return result;
  }

  std::vector<std::string> args = argv;
  args.front() = *program;
  std::wstring command = Wide(win32::CommandLine(args));
  if (command.size() > win32::kLongestCommandLine) return not_started(E2BIG);

  const Handle job(CreateJobObjectW(nullptr, nullptr));
  if (!job) return not_started(ErrnoOf(GetLastError()));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // An exception it does not handle ends it there, with no dialog
  // waiting for someone to close it.
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.ProcessMemoryLimit = static_cast<SIZE_T>(
      std::min<std::uint64_t>(bounds.memory_bytes, static_cast<std::uint64_t>(static_cast<SIZE_T>(-1))));
  if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    return not_started(ErrnoOf(GetLastError()));
  }

  OutputPipe pipe;
  if (!MakePipe(pipe)) return not_started(ErrnoOf(GetLastError()));
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  Handle nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                         nullptr));
  if (!nul) return not_started(ErrnoOf(GetLastError()));

  // The child inherits these two handles and no other.
  HANDLE inherit[] = {pipe.write_end.get(), nul.get()};
  SIZE_T list_size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &list_size);
  std::vector<unsigned char> list_memory(list_size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_memory.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &list_size)) return not_started(ErrnoOf(GetLastError()));
  struct ListGuard {
    LPPROC_THREAD_ATTRIBUTE_LIST list;
    ~ListGuard() { DeleteProcThreadAttributeList(list); }
  } list_guard{list};
  if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherit, sizeof inherit, nullptr,
                                 nullptr)) {
    return not_started(ErrnoOf(GetLastError()));
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = nul.get();
  startup.StartupInfo.hStdOutput = pipe.write_end.get();
  startup.StartupInfo.hStdError = pipe.write_end.get();
  startup.lpAttributeList = list;

  // The error mode is inherited: a missing DLL or a crash then ends the
  // child rather than opening a dialog box.
  const UINT error_mode = GetErrorMode();
  SetErrorMode(error_mode | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  PROCESS_INFORMATION info{};
  // Suspended until it is in the job, so that nothing it starts is
  // outside it; detached from the console, whose break keys are this
  // program's to handle.
  const BOOL created = CreateProcessW(
      Wide(*program).c_str(), command.data(), nullptr, nullptr, TRUE,
      CREATE_SUSPENDED | DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT, nullptr,
      Wide(directory).c_str(), &startup.StartupInfo, &info);
  const DWORD create_error = GetLastError();
  SetErrorMode(error_mode);
  if (!created) return not_started(ErrnoOf(create_error));
  const Handle process(info.hProcess);
  Handle thread(info.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    const DWORD error = GetLastError();
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
    return not_started(ErrnoOf(error));
  }
  ResumeThread(thread.get());
  thread.Reset();
  pipe.write_end.Reset();
  nul.Reset();

  PipeReader output(pipe.read_end.get(), pipe.event.get(), bounds.output_bytes, kKeptOutput);
  const std::wstring folder = Wide(directory);
  const auto deadline = std::chrono::steady_clock::now() + bounds.time;
  auto ended = [&](ChildEnd end, int code) {
    EndJob(job.get(), process.get());
    result.end = end;
    result.code = code;
    result.output = std::move(output.kept());
    return result;
  };
  auto files_checked = std::chrono::steady_clock::now();
  for (;;) {
    if (!output.Read()) return ended(ChildEnd::kTooMuchOutput, 0);
    if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) break;
    if (const int ending = TakeEnding()) return ended(ChildEnd::kStopped, ending);
    const auto now = std::chrono::steady_clock::now();
    if (now - files_checked >= kFileCheck) {
      if (FileOverBound(folder, bounds.output_bytes)) return ended(ChildEnd::kTooMuchOutput, 0);
      files_checked = now;
    }
    const auto left = deadline - now;
    if (left <= std::chrono::nanoseconds::zero()) return ended(ChildEnd::kTimedOut, 0);
    const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(left), kFileCheck);
    const HANDLE waits[] = {process.get(), held.ending, output.event()};
    WaitForMultipleObjects(output.open() ? 3 : 2, waits, FALSE, static_cast<DWORD>(wait.count()));
  }

  // It has ended: whatever it left running goes too, and what it wrote
  // last is read.
  EndJob(job.get(), process.get());
  DWORD status = 0;
  GetExitCodeProcess(process.get(), &status);
  bool within = true;
  while (within && output.open()) {
    within = output.Read();
    // Every writer has gone, so the pipe ends soon after its last bytes.
    if (within && output.open() && WaitForSingleObject(output.event(), 10000) != WAIT_OBJECT_0) break;
  }
  result.output = std::move(output.kept());
  if (!within || FileOverBound(folder, bounds.output_bytes)) {
    result.end = ChildEnd::kTooMuchOutput;
    return result;
  }
  result.end = win32::IsCrash(status) ? ChildEnd::kCrashed : ChildEnd::kExited;
  result.code = static_cast<int>(status);
  return result;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  // The user's own temporary folder, which others cannot read.
  std::wstring base(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(static_cast<DWORD>(base.size()), base.data());
  if (length == 0 || length > base.size()) ThrowSystemError("cannot find the temporary folder");
  base.resize(length);
  if (base.back() != L'\\') base += L'\\';
  // Nothing here needs the name to be unforeseeable (the folder above is
  // the user's alone), only unused: a taken one is tried again.
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  std::uint64_t seed = static_cast<std::uint64_t>(counter.QuadPart) ^ (std::uint64_t{GetCurrentProcessId()} << 32);
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    name += '-';
    for (int i = 0; i < 6; ++i) {
      // A splitmix64 step: each draw a different letter sequence.
      seed += 0x9E3779B97F4A7C15u;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      name += kLetters[(z ^ (z >> 31)) % (sizeof kLetters - 1)];
    }
    const std::wstring path = base + Wide(name);
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      path_ = FullPath(Utf8(path));
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) ThrowSystemError("cannot make a temporary folder " + Utf8(path));
  }
  throw std::system_error(EEXIST, std::generic_category(), "cannot make a temporary folder in " + Utf8(base));
}

ScratchFolder::~ScratchFolder() {
  const std::filesystem::path folder(Wide(path_));
  // A file just closed can still be held for a moment by another program
  // (a virus scanner): the folder is tried again a little later.
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!std::filesystem::exists(folder, ignored)) return;
    Sleep(25);
  }
}

std::string ReadBounded(const std::string& path, std::uint64_t bound) {
  const Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) ThrowSystemError("cannot read " + path);
  std::string text;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && static_cast<std::uint64_t>(size.QuadPart) <= bound) {
    text.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) ThrowSystemError("cannot read " + path);
    if (n == 0) return text;
    if (text.size() + n > bound) {
      throw std::length_error(path + " holds more than " + std::to_string(bound) + " bytes");
    }
    text.append(buffer, n);
  }
}

void WriteWhole(const std::string& path, std::string_view text) {
  const Handle file(
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) ThrowSystemError("cannot write " + path);
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
    if (!WriteFile(file.get(), text.data(), chunk, &written, nullptr)) ThrowSystemError("cannot write " + path);
    text.remove_prefix(written);
  }
}

}  // namespace tovek::nec
