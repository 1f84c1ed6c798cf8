// The one way the program ends early: an exception that unwinds to main,
// carrying the exit status. Nothing below main calls exit().
#pragma once

namespace tovek {

// Exit statuses of the program.
inline constexpr int kStatusNormal = 0;
inline constexpr int kErrorBadEntry = 106;
inline constexpr int kErrorDivisionByZero = 200;
inline constexpr int kErrorOverflow = 205;
inline constexpr int kErrorInvalidOperation = 207;
inline constexpr int kStatusBreak = 255;
// Output (the transcript, a command's result) could not be written: EX_IOERR
// of sysexits.h.
inline constexpr int kStatusWriteError = 74;

struct ProgramStop {
  int status = kStatusNormal;
  // A run-time error writes its report line before the console is given back.
  bool report = false;
};

// Ends the run with a run-time error report and `code` as exit status.
[[noreturn]] inline void StopWithError(int code) { throw ProgramStop{code, true}; }

// Ends the run quietly with `status`.
[[noreturn]] inline void StopProgram(int status) { throw ProgramStop{status, false}; }

}  // namespace tovek
