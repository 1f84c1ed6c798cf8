// Each design file's entry for the catalogue (designs/catalogue.cpp puts
// them in menu order).
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "designs/catalogue.h"

namespace tovek {

extern const DesignEntry kExtendedDoubleZeppEntry;
extern const DesignEntry kThreeHalfWavesEntry;
extern const DesignEntry kW8JKArrayEntry;
extern const DesignEntry kZLSpecialEntry;
extern const DesignEntry kBobtailCurtainEntry;
extern const DesignEntry kBruceArrayEntry;
extern const DesignEntry kSterbaCurtainEntry;
extern const DesignEntry kDipoleCurtain2x2Entry;
extern const DesignEntry kTwoElementQuadEntry;
extern const DesignEntry kLogPeriodicYagi5Entry;
extern const DesignEntry kW2PVYagiEntry;
extern const DesignEntry kShortYagi3Entry;
extern const DesignEntry kHorizontalRhombicEntry;
extern const DesignEntry kLinearLoadedVerticalEntry;

inline constexpr std::string_view kBlankLine[] = {""};

// The notes of a design that has no notes page.
std::vector<std::string_view> NoNotes();
// Notes made of several blocks of lines, as one list.
std::vector<std::string_view> JoinLines(std::initializer_list<std::span<const std::string_view>> blocks);

}  // namespace tovek
