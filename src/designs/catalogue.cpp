#include "designs/catalogue.h"

#include "designs/entries.h"

namespace tovek {

std::span<const DesignEntry> Designs() {
  static const DesignEntry table[] = {
      kExtendedDoubleZeppEntry, kThreeHalfWavesEntry,       kW8JKArrayEntry,     kZLSpecialEntry,
      kBobtailCurtainEntry,     kBruceArrayEntry,           kSterbaCurtainEntry, kDipoleCurtain2x2Entry,
      kTwoElementQuadEntry,     kLogPeriodicYagi5Entry,     kW2PVYagiEntry,      kShortYagi3Entry,
      kHorizontalRhombicEntry,  kLinearLoadedVerticalEntry,
  };
  return table;
}

const DesignEntry* FindDesign(std::string_view name) {
  for (const DesignEntry& entry : Designs()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<std::string_view> NoNotes() { return {}; }

std::vector<std::string_view> JoinLines(std::initializer_list<std::span<const std::string_view>> blocks) {
  std::vector<std::string_view> lines;
  for (const auto block : blocks) lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

}  // namespace tovek
