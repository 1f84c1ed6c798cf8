// The models of the Sterba curtain, the ZL-Special and the two-element
// quad: their shapes and what their pages claim.
#include "designs/sterba_zl_quad.h"

#include <cmath>

#include "models/catalogue.h"

namespace tovek::nec {
namespace {

// A folded dipole of `length` along y at (x, z): the conductor at `x`
// (split at its centre, where feed or line join) and one at `x + offset`,
// closed at both ends. Returns the split conductor's tag.
int FoldedDipole(Geometry& g, double x, double offset, double length, double z) {
  const double half = length / 2;
  const int split = g.AddWire(At(x, -half, z), At(x, half, z));
  g.AddWire(At(x + offset, -half, z), At(x + offset, half, z));
  g.AddWire(At(x, -half, z), At(x + offset, -half, z));
  g.AddWire(At(x, half, z), At(x + offset, half, z));
  return split;
}

// The ZL-Special: two folded dipoles C apart joined by an open-wire line
// with a half-twist; the main lobe from B towards A (+x). The drawing puts
// the feed on B; the notes' phasing works out with it on A.
Shape ZLSpecial(ShapeInput& in) {
  const double a = in.Feet(zl_special::kA, "A");
  const double b = in.Feet(zl_special::kB, "B");
  const double c = in.Feet(zl_special::kC, "C");
  const double h = in.height();
  const double fold = in.LineSpacing();
  constexpr double kOpenWire = 600;
  Shape s;
  Geometry& g = s.geometry;
  const int element_b = FoldedDipole(g, 0, -fold, b, h);
  const int element_a = FoldedDipole(g, c, fold, a, h);
  g.LineBetweenCentres(element_b, element_a, kOpenWire, c, true);
  if (in.feed() == "a") {
    g.FeedAtCentre(element_a);
    s.feed_text = "centre of element A, where the phasing line meets it";
  } else {
    g.FeedAtCentre(element_b);
    s.feed_text = "centre of element B, as drawn";
  }
  s.directional = true;
  s.notes.push_back("Elements: folded dipoles of two bare wires " + Cm(fold) +
                    " apart (lambda/100); the twin lead's dielectric is not modelled");
  s.notes.push_back("Phasing line: C of 600 ohm open wire (TL card, lossless), half-twist");
  return s;
}

// One conductor of a phasing line from (y_top, z_top) down to z_bottom,
// changing sides at `z_cross` by a short dog-leg that passes the other
// conductor `side` x `gap` / 2 off the plane of the array.
void CrossingConductor(Geometry& g, double y_from, double y_to, double z_top, double z_cross, double z_bottom,
                       double gap, double side) {
  const double half = gap / 2;
  g.AddPath({At(0, y_from, z_top), At(0, y_from, z_cross + half), At(side * half, (y_from + y_to) / 2, z_cross),
             At(0, y_to, z_cross - half), At(0, y_to, z_bottom)});
}

// The Sterba curtain: a closed loop of two rows (A, B, B, A) C apart, the
// rows' outer ends joined by uprights, and at each junction a two-wire
// phasing line from row to row with its crossing three quarters down. Fed
// across the bottom of the middle line. The phasing lines are wires: as
// lines the end sections would carry no current.
Shape Sterba(ShapeInput& in) {
  const double a = in.Feet(sterba::kA, "A");
  const double b = in.Feet(sterba::kB, "B");
  const double c = in.Feet(sterba::kC, "C");
  const double gap = in.LineSpacing();
  const double bottom = in.height();
  const double top = bottom + c;
  const double cross = top - 0.75 * c;
  const double width = 2 * a + 2 * b + 3 * gap;
  const double left = -width / 2;
  const double junction[] = {left + a, left + a + gap + b, left + a + 2 * (gap + b)};
  Shape s;
  Geometry& g = s.geometry;
  for (double z : {top, bottom}) {
    g.AddWire(At(0, left, z), At(0, junction[0], z));
    g.AddWire(At(0, junction[0] + gap, z), At(0, junction[1], z));
    g.AddWire(At(0, junction[1] + gap, z), At(0, junction[2], z));
    g.AddWire(At(0, junction[2] + gap, z), At(0, -left, z));
  }
  g.AddWire(At(0, left, bottom), At(0, left, top));
  g.AddWire(At(0, -left, bottom), At(0, -left, top));
  for (double y : junction) {
    CrossingConductor(g, y, y + gap, top, cross, bottom, gap, 1);
    CrossingConductor(g, y + gap, y, top, cross, bottom, gap, -1);
  }
  const int feed = g.AddWire(At(0, junction[1], bottom), At(0, junction[1] + gap, bottom));
  g.FeedAtCentre(feed);
  s.feed_text = "across the foot of the middle phasing line, as drawn";
  s.notes.push_back("Phasing lines: two wires " + Cm(gap) +
                    " apart (lambda/100) from row to row, crossed three quarters of the way down");
  return s;
}

// A square loop of `side` in the plane x, centred at height z, fed (or
// closed) at the middle of its bottom side; returns the bottom side's tag.
int Loop(Geometry& g, double x, double side, double z) {
  const double h = side / 2;
  const int bottom = g.AddWire(At(x, -h, z - h), At(x, h, z - h));
  g.AddPath({At(x, h, z - h), At(x, h, z + h), At(x, -h, z + h), At(x, -h, z - h)});
  return bottom;
}

// The two-element quad: the fed loop of side A in front (+x) of the closed
// loop of side B, the spacing apart; the boom at the height.
Shape Quad(ShapeInput& in) {
  const double a = in.Feet(quad::kA, "A");
  const double b = in.Feet(quad::kB, "B");
  const double spacing = in.Spacing(quad::kSpacing, "spacing");
  Shape s;
  Geometry& g = s.geometry;
  Loop(g, 0, b, in.height());
  const int fed = Loop(g, spacing, a, in.height());
  g.FeedAtCentre(fed);
  s.feed_text = "middle of the bottom side of loop A, as drawn";
  s.notes.push_back("Loop B is closed; the beam fires from B towards A (+x)");
  s.directional = true;
  return s;
}

// What the pages claim, read from the solved models.

std::string LobeAndFrontToBack(const AtDesignFrequency& d) {
  return "free space: " + LobeText(d) + ", front-to-back " + Db(d.front_to_back.value());
}

Finding ZLSpecialFedAtB(const Solved& s) {
  const AtDesignFrequency& d = s.At();
  return {LobeAndFrontToBack(d), d.lobe.azimuth == 0 ? Verdict::kHolds : Verdict::kFails};
}

Finding ZLSpecialFedAtA(const Solved& s) {
  const AtDesignFrequency& d = s.At();
  const bool ok = d.lobe.azimuth == 0 && std::abs(d.lobe.gain_dbi - 5.5) <= 1;
  return {LobeAndFrontToBack(d), ok ? Verdict::kHolds : Verdict::kPartly};
}

Finding SterbaBroadside(const Solved& s) {
  const AtDesignFrequency& d = s.At();
  const bool ok = AlongX(d.lobe.azimuth) && TwoWay(d) && std::abs(d.lobe.gain_dbi - 8.4) <= 1.5;
  return {"free space: " + LobeText(d) + "; " + Dbi(d.back_dbi) + " the other way",
          ok ? Verdict::kHolds : Verdict::kPartly};
}

Finding QuadFrontToBack(const Solved& s) {
  const AtDesignFrequency& d = s.At();
  const double fb = d.front_to_back.value();
  return {LobeText(d) + ", front-to-back " + Db(fb) + "; feed " + Ohms(d.z),
          d.lobe.azimuth == 0 && fb >= 10 ? Verdict::kHolds : Verdict::kFails};
}

}  // namespace

std::vector<ModelEntry> SterbaZLQuadModels() {
  return {
      {.design = &kZLSpecialEntry,
       .feeds = {"b", "a"},
       .height_of = "the elements",
       .build = ZLSpecial,
       .claims = {{.what = "uni-directional, main lobe from B towards A, about 5.5 dBi (fed at B as drawn)",
                   .runs = {OnGround(GroundChoice::kFree)},
                   .read = ZLSpecialFedAtB,
                   .expected = Verdict::kFails,
                   .shortfall = "the beam fires towards B (azimuth 180°)",
                   .shortfall_shows = [](const Solved& s) { return s.At().lobe.azimuth == 180; },
                   .fix = "feed it at A (tovek nec zl-special MHZ --feed a): the beam then fires from B towards A"},
                  {.what = "the same, fed at A (where the notes' 135° phasing puts the feed)",
                   .runs = {{.ground = GroundChoice::kFree, .feed = "a"}},
                   .read = ZLSpecialFedAtA}},
       .tuning = NotTuned("a pair driven 135° apart through its phasing line: the phasing, not a resonance, "
                          "sets it, and the feed is matched with a tuner"),
       // By the beam's other name, from its title.
       .pictures_as = "zl-hb9cv"},
      {.design = &kSterbaCurtainEntry,
       .feeds = {"centre"},
       .height_of = "the lower row",
       .build = Sterba,
       .claims = {{.what = "a bi-directional broadside pattern, about 8.4 dBi",
                   .runs = {OnGround(GroundChoice::kFree)},
                   .read = SterbaBroadside}},
       .tuning = NotTuned("a curtain of many half waves fed through its phasing lines and a tuner")},
      {.design = &kTwoElementQuadEntry,
       .feeds = {"loop-a"},
       .height_of = "the boom",
       .build = Quad,
       .claims = {{.what = "a two-element beam from B towards A, front-to-back 10 dB or more",
                   .read = QuadFrontToBack}},
       .tuning = Resonant({quad::kA, quad::kB, quad::kSpacing},
                          {.key = quad::kA, .what = "loop A", .wire_per_figure = 4, .ends = 1,
                           .where = "out of the loop, at the feed"})},
  };
}

}  // namespace tovek::nec
