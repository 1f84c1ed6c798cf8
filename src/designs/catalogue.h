// Every antenna design in one table: its command name, its main-menu
// number, its title, what it asks for and the rules its prompts apply, its
// result lines and its notes. The menu, the command line and its listing
// and help are all driven by this table.
//
//   const DesignEntry* zepp = FindDesign("zepp");
//   const Sheet sheet = zepp->sheet({.freq = 14.2});
//   // sheet.Line("a"): " Dimensions: A = " 44.35 " ft  <" 13.52 " m>"
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/real.h"
#include "frame/frame.h"
#include "frame/results.h"

namespace tovek {

enum class DesignNeeds {
  kNothing,            // the short Yagi: fixed pages, no figures
  kFrequency,          // the design frequency
  kBand,               // the lowest and the highest design frequency
  kFrequencyAndAngle,  // the design frequency and the wave angle
};

// What a design is computed from; the fields its DesignNeeds names are set.
struct DesignInput {
  Real freq{};        // MHz; the lowest frequency of a band
  Real high{};        // MHz; the highest frequency of a band
  Real wave_angle{};  // degrees
};

struct DesignEntry {
  std::string_view name;   // the command-line name, "zepp"
  int menu;                // the main-menu selection
  std::string_view title;  // as the page writes it, with its leading blank
  DesignNeeds needs;
  void (*screen)();  // the interactive screen
  // Computes the design and returns the lines its pages print, in order
  // (frequency block, dimensions, further data). Faults as the screen does.
  Sheet (*sheet)(const DesignInput& input);
  // The text of its notes pages, without their titles; empty for the
  // designs that have none.
  std::vector<std::string_view> (*notes)();
};

// All fourteen, in menu order.
std::span<const DesignEntry> Designs();
// Null when no design has that name.
const DesignEntry* FindDesign(std::string_view name);

// The rules of the prompts besides the design frequency's
// (DesignFrequencyRules in frame/frame.h).
const EntryRules& WaveAngleRules();
const EntryRules& LowestFrequencyRules();
// The highest frequency must lie above the lowest and below 30.
EntryRules HighestFrequencyRules(Real low);

}  // namespace tovek
