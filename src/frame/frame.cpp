#include "frame/frame.h"

#include <chrono>

namespace tovek {

Real Freq;
Real Lambda;
Real DimA;
Real DimB;
Real DimC;
std::int16_t Selection = 0;

void ResetSharedValues() {
  Freq = Lambda = DimA = DimB = DimC = Real();
  Selection = 0;
}

namespace {
constexpr int kBlue = 1;
}  // namespace

void ClearPage() {
  SetBackground(kBlue);
  ClearScreen();
}

void Beep() { PlayTone(800, std::chrono::milliseconds(50)); }

void ShowBanner() {
  WriteLine();
  WriteLine(" Tovek v1.6");
  WriteLine();
}

void AskDesignFrequency() {
  AskReal(Freq, " Enter design frequency <mhz>: ",
          {{[](Real f) { return f >= 30; }, " Entry error!  Must be < 30"},
           {[](Real f) { return f <= 0; }, " Entry error!  Must be > 0"}});
}

void WriteFreqLambdaLines() {
  WriteLine(" freq  : " + FormatFixed(Freq, 3, 3) + " mhz");
  WriteLine(" lambda: " + FormatFixed(Lambda, 3, 3) + " meters");
}

void ShowFreqLambda() {
  WriteLine();
  WriteFreqLambdaLines();
  WriteLine();
}

void PauseForMore() {
  WriteLine();
  WriteText(" <enter> for more data...");
  SkipLine();
}

void PauseForMainMenu() {
  WriteLine();
  WriteText(" <enter> for Main Menu...");
  SkipLine();
}

void WriteLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) WriteLine(line);
}

void PairLine(std::string_view label, Real feet, Real metres, const DimensionStyle& style) {
  std::string line(label);
  line += FormatFixed(feet, style.width, style.decimals);
  line += style.feet_text;
  line += FormatFixed(metres, style.width, style.decimals);
  line += style.tail;
  WriteLine(line);
}

void DimensionLine(std::string_view label, Real feet, const DimensionStyle& style) {
  PairLine(label, feet, feet / kFeetPerMetre, style);
}

void EntryError(std::string_view message, ErrorSpacing spacing) {
  Beep();
  if (spacing == ErrorSpacing::kBeforeAndAfter) WriteLine();
  WriteLine(message);
  if (spacing != ErrorSpacing::kNone) WriteLine();
}

bool AskReal(Real& value, std::string_view prompt, std::initializer_list<EntryRule> rules,
             const std::function<bool(Real)>& leave) {
  for (;;) {
    WriteText(prompt);
    value = ReadReal();
    if (leave && leave(value)) return false;
    const EntryRule* failed = nullptr;
    for (const EntryRule& rule : rules) {
      if (rule.rejects(value)) {
        failed = &rule;
        break;
      }
    }
    if (failed == nullptr) return true;
    EntryError(failed->message, failed->spacing);
  }
}

std::int16_t AskSelection(std::string_view prompt) {
  WriteText(prompt);
  Selection = ReadInt();
  return Selection;
}

void ShowPageHead(std::string_view title) {
  ClearPage();
  ShowBanner();
  WriteLine(title);
  WriteLine();
}

void AskDesign(std::string_view title) {
  ShowPageHead(title);
  AskDesignFrequency();
}

void ShowDesignHead(std::string_view title) {
  ClearPage();
  ShowBanner();
  WriteLine(title);
  ShowFreqLambda();
}

}  // namespace tovek
