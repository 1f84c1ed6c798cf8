#include "models/pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tovek::nec {
namespace {

double Wrap(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

bool Same(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool SameAzimuth(double a, double b) { return Same(Wrap(a), Wrap(b)) || Same(std::fabs(Wrap(a) - Wrap(b)), 360); }

// The lines of `text`, without their ends.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The numbers a table row begins with, up to `most`; nec2c writes "NAN"
// where a solution broke down, which is read as a number that is none.
std::vector<double> LeadingNumbers(std::string_view row, std::size_t most) {
  std::vector<double> values;
  std::size_t at = 0;
  while (values.size() < most) {
    at = row.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = row.find(' ', at);
    if (end == std::string_view::npos) end = row.size();
    const std::string_view field = row.substr(at, end - at);
    double v = 0;
    const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (error != std::errc() || stop != field.data() + field.size()) break;
    values.push_back(v);
    at = end;
  }
  return values;
}

// The rows of the table whose heading holds `heading`, each of at least
// `fields` numbers, one list per table.
std::vector<std::vector<std::vector<double>>> Tables(std::string_view output, std::string_view heading,
                                                     std::size_t fields) {
  std::vector<std::vector<std::vector<double>>> tables;
  const std::vector<std::string_view> lines = Lines(output);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(heading) == std::string_view::npos) continue;
    std::size_t j = i + 1;
    while (j < lines.size() && LeadingNumbers(lines[j], 1).empty()) ++j;
    auto& rows = tables.emplace_back();
    for (; j < lines.size() && !LeadingNumbers(lines[j], 1).empty(); ++j) {
      std::vector<double> v = LeadingNumbers(lines[j], fields);
      bool sound = v.size() == fields;
      for (double x : v) sound = sound && std::isfinite(x);
      if (!sound || lines[j].find("NAN") != std::string_view::npos) {
        throw EngineError("nec2c printed a row that cannot be read: " + std::string(lines[j]));
      }
      rows.push_back(std::move(v));
    }
    i = j - 1;
  }
  return tables;
}

}  // namespace

std::vector<std::vector<PatternPoint>> PatternTables(std::string_view output) {
  std::vector<std::vector<PatternPoint>> tables;
  // theta phi vertical horizontal total ...
  for (const auto& rows : Tables(output, "RADIATION PATTERNS", 5)) {
    auto& table = tables.emplace_back();
    for (const std::vector<double>& v : rows) table.push_back({v[0], v[1], v[2], v[3], v[4]});
  }
  return tables;
}

std::vector<std::vector<SegmentCurrent>> CurrentTables(std::string_view output) {
  std::vector<std::vector<SegmentCurrent>> tables;
  // segment tag x y z length real imaginary magnitude phase
  for (const auto& rows : Tables(output, "CURRENTS AND LOCATION", 10)) {
    auto& table = tables.emplace_back();
    for (const std::vector<double>& v : rows) {
      table.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), {v[6], v[7]}});
    }
  }
  return tables;
}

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

namespace {

double GainOf(const PatternPoint& p, Polarisation part) {
  return part == Polarisation::kVertical ? p.vertical_db : part == Polarisation::kHorizontal ? p.horizontal_db : p.total_db;
}

// How far an azimuth is from the front, 0 to 180 degrees.
double OffFront(double azimuth) {
  const double a = Wrap(azimuth);
  return a > 180 ? 360 - a : a;
}

// The spread of the gains, in dB; none where a gain is no field at all.
bool WithinOneDb(const std::vector<double>& gains) {
  if (gains.size() < 2) return false;
  double low = gains.front(), high = gains.front();
  for (double g : gains) {
    if (!HasField(g)) return false;
    low = std::min(low, g);
    high = std::max(high, g);
  }
  return high - low <= 1;
}

}  // namespace

Lobe MainLobe(const std::vector<PatternPoint>& pattern, Polarisation part, std::optional<double> plane) {
  auto in_plane = [&plane](const PatternPoint& p) {
    return !plane || SameAzimuth(p.phi, *plane) || SameAzimuth(p.phi, *plane + 180);
  };
  double best = -std::numeric_limits<double>::infinity();
  for (const PatternPoint& p : pattern) {
    if (in_plane(p)) best = std::max(best, GainOf(p, part));
  }
  // The tied points: the azimuth nearest the front among them, then in
  // the vertical plane through it their middle (a lobe tied over a few
  // grid steps peaks there), or where they spread over more than 10
  // degrees (a cut without a lobe) the one nearest the horizon.
  std::vector<const PatternPoint*> tied;
  for (const PatternPoint& p : pattern) {
    if (in_plane(p) && GainOf(p, part) >= best - 1e-9) tied.push_back(&p);
  }
  if (tied.empty()) return {best, 0, 0};
  double azimuth = Wrap(tied.front()->phi);
  for (const PatternPoint* p : tied) {
    if (OffFront(p->phi) < OffFront(azimuth)) azimuth = Wrap(p->phi);
  }
  // Angle along the plane from the zenith, towards `azimuth` positive.
  std::vector<std::pair<double, const PatternPoint*>> along;
  for (const PatternPoint* p : tied) {
    if (SameAzimuth(p->phi, azimuth)) along.emplace_back(p->theta, p);
    if (SameAzimuth(p->phi, azimuth + 180)) along.emplace_back(-p->theta, p);
  }
  double low = INFINITY, high = -INFINITY;
  for (const auto& [psi, p] : along) {
    low = std::min(low, psi);
    high = std::max(high, psi);
  }
  const bool flat = high - low > 10;
  const double middle = (low + high) / 2;
  const PatternPoint* pick = along.front().second;
  double pick_psi = along.front().first;
  for (const auto& [psi, p] : along) {
    const double elevation = 90 - p->theta, picked = 90 - pick->theta;
    const bool nearer = flat ? std::fabs(elevation) < std::fabs(picked) - 1e-9
                             : std::fabs(psi - middle) < std::fabs(pick_psi - middle) - 1e-9 ||
                                   (std::fabs(std::fabs(psi - middle) - std::fabs(pick_psi - middle)) <= 1e-9 &&
                                    std::fabs(elevation) < std::fabs(picked) - 1e-9);
    if (nearer) {
      pick = p;
      pick_psi = psi;
    }
  }
  return {best, 90 - pick->theta, Wrap(pick->phi)};
}

bool RoundInAzimuth(const std::vector<PatternPoint>& pattern, double elevation) {
  std::vector<double> gains;
  for (const PatternPoint& p : pattern) {
    if (Same(90 - p.theta, elevation)) gains.push_back(p.total_db);
  }
  return WithinOneDb(gains);
}

bool RoundInElevation(const std::vector<PatternPoint>& pattern, double azimuth) {
  std::vector<double> gains;
  for (const PatternPoint& p : pattern) {
    const bool in_plane = SameAzimuth(p.phi, azimuth) || SameAzimuth(p.phi, azimuth + 180);
    // The elevations of the upper half; in free space the lower half mirrors them.
    if (in_plane && p.theta <= 90 + 1e-9) gains.push_back(p.total_db);
  }
  return WithinOneDb(gains);
}

double WorstRear(const std::vector<PatternPoint>& pattern, const Lobe& front) {
  double worst = -std::numeric_limits<double>::infinity();
  for (const PatternPoint& p : pattern) {
    if (OffFront(p.phi - front.azimuth) > 90 + 1e-9) worst = std::max(worst, p.total_db);
  }
  return worst;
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
    best = std::max(best, GainOf(p, part));
  }
  return best;
}

}  // namespace tovek::nec
