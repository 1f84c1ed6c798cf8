// Every modelled design's model entry, one row of data beside its shape in
// its group's models file (models/wire_antennas.cpp beside
// designs/wire_antennas.cpp, ...): its design, the feeds it may be fed at,
// how high it stands, its wire, its shape, the yardstick of its gain claim,
// its claims and its tuning rule. models/catalogue.cpp lists the groups.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "designs/catalogue.h"
#include "frame/results.h"
#include "models/claims.h"
#include "models/model.h"
#include "models/shapes.h"
#include "models/tuning.h"

namespace tovek::nec {

enum class HeightRule {
  kHalfWave,  // the lowest horizontal wire (or the boom) half a wavelength up
  kPrinted,   // the page gives the height, on its line `printed_height`
  kGround,    // fed against the ground
};

struct ModelEntry {
  const DesignEntry* design = nullptr;
  std::vector<std::string_view> feeds{};  // the first is the drawn one
  HeightRule height = HeightRule::kHalfWave;
  SheetKey printed_height{};   // with HeightRule::kPrinted
  int awg = 14;                // the page's wire, #14 unless it says otherwise
  std::string_view height_of{};  // what the height is measured to
  Shape (*build)(ShapeInput& in) = nullptr;
  std::optional<Yardstick> yardstick{};  // what the page's gain claim is measured against
  std::vector<Claim> claims{};
  // What the model tunes for a builder, and what a builder trims.
  Tuning tuning{};
  // The yardstick the others' gain claims are measured against, where
  // this design's model is one.
  std::optional<Yardstick> serves_as{};
  // The name the model check's pictures are filed under, where it is not
  // the command name.
  std::string_view pictures_as{};
};

// In the order of Designs().
std::span<const ModelEntry> ModelEntries();
// Null when the design has no model.
const ModelEntry* FindModelEntry(std::string_view design_name);

}  // namespace tovek::nec
