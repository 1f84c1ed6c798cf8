#include "models/pattern.h"

#include <cmath>
#include <limits>

namespace tovek::nec {
namespace {

double Wrap(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

bool Same(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool SameAzimuth(double a, double b) { return Same(Wrap(a), Wrap(b)) || Same(std::fabs(Wrap(a) - Wrap(b)), 360); }

}  // namespace

double Swr(std::complex<double> z, double z0) {
  const double gamma = std::abs((z - z0) / (z + z0));
  if (gamma >= 1) return std::numeric_limits<double>::infinity();
  return (1 + gamma) / (1 - gamma);
}

std::optional<double> Resonance(const std::vector<ImpedanceAt>& sweep, double mhz) {
  std::optional<double> best;
  for (std::size_t i = 1; i < sweep.size(); ++i) {
    const double x0 = sweep[i - 1].z.imag();
    const double x1 = sweep[i].z.imag();
    double at;
    if (x0 == 0) {
      at = sweep[i - 1].mhz;
    } else if ((x0 < 0) != (x1 < 0) || x1 == 0) {
      at = sweep[i - 1].mhz + (sweep[i].mhz - sweep[i - 1].mhz) * (-x0) / (x1 - x0);
    } else {
      continue;
    }
    if (!best || std::fabs(at - mhz) < std::fabs(*best - mhz)) best = at;
  }
  return best;
}

Lobe MainLobe(const std::vector<PatternPoint>& pattern) {
  Lobe lobe{-std::numeric_limits<double>::infinity(), 0, 0};
  for (const PatternPoint& p : pattern) {
    if (p.total_db > lobe.gain_dbi) lobe = {p.total_db, 90 - p.theta, Wrap(p.phi)};
  }
  return lobe;
}

std::optional<double> GainAt(const std::vector<PatternPoint>& pattern, double elevation, double azimuth) {
  for (const PatternPoint& p : pattern) {
    if (Same(90 - p.theta, elevation) && SameAzimuth(p.phi, azimuth)) return p.total_db;
  }
  return std::nullopt;
}

double FrontToBack(const std::vector<PatternPoint>& pattern) {
  const Lobe front = MainLobe(pattern);
  const std::optional<double> back = GainAt(pattern, front.elevation, front.azimuth + 180);
  return back ? front.gain_dbi - *back : 0;
}

double BestInPlane(const std::vector<PatternPoint>& pattern, double azimuth, Polarisation part) {
  double best = -std::numeric_limits<double>::infinity();
  for (const PatternPoint& p : pattern) {
    if (!SameAzimuth(p.phi, azimuth) && !SameAzimuth(p.phi, azimuth + 180)) continue;
    const double gain = part == Polarisation::kVertical     ? p.vertical_db
                        : part == Polarisation::kHorizontal ? p.horizontal_db
                                                            : p.total_db;
    best = std::max(best, gain);
  }
  return best;
}

}  // namespace tovek::nec
