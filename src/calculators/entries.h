// Each calculator file's entry for the catalogue (calculators/catalogue.cpp
// puts them in menu order).
#pragma once

#include "calculators/catalogue.h"

namespace tovek {

extern const CalculatorEntry kSunriseSunsetEntry;
extern const CalculatorEntry kQuarterWaveMatchEntry;
extern const CalculatorEntry kSolarFluxMenuEntry;
extern const CalculatorEntry kLCFMenuEntry;
extern const CalculatorEntry kTLineMenuEntry;

}  // namespace tovek
