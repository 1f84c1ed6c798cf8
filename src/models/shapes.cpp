#include "models/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tovek::nec {
namespace {

std::string Text(double v, const char* format = "%.10g") {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

std::string Cm(double metres) { return Text(metres * 100, "%.1f cm"); }

Point At(double x, double y, double z) { return {x, y, z}; }

// A straight horizontal wire along y, centred on (x, 0, z).
int Element(Geometry& g, double x, double length, double z) {
  return g.AddWire(At(x, -length / 2, z), At(x, length / 2, z));
}

// A short wire along x that carries nothing but a feed or a line junction,
// placed where it couples least: square to the elements.
int Port(Geometry& g, const ShapeInput& in, double y, double z) {
  const double half = in.PortLength() / 2;
  return g.AddWire(At(-half, y, z), At(half, y, z));
}

// The extended double Zepp: one centre-fed wire of two A halves.
Shape Zepp(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  Shape s;
  const int wire = Element(s.geometry, 0, 2 * a, in.height());
  s.geometry.FeedAtCentre(wire);
  s.feed_text = "centre of the wire, as drawn";
  return s;
}

// Three half waves in phase: the middle element, and an outer element
// beyond each of its ends joined through a quarter-wave stub shorted at
// the bottom. The stubs are wires: joined as lines they would not carry
// the currents that keep the outer elements in phase.
Shape Collinear(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double c = in.Feet("c", "C");
  const double h = in.height();
  const double gap = in.LineSpacing();
  Shape s;
  Geometry& g = s.geometry;
  const int middle = g.AddWire(At(0, -b, h), At(0, b, h));
  g.FeedAtCentre(middle);
  for (double side : {-1.0, 1.0}) {
    const double inner = side * b;
    const double outer = side * (b + gap);
    g.AddPath({At(0, inner, h), At(0, inner, h - c), At(0, outer, h - c), At(0, outer, h)});
    g.AddWire(At(0, outer, h), At(0, side * (b + gap + a), h));
  }
  s.feed_text = "centre of the middle element, as drawn";
  s.notes.push_back("Phasing lines: each C long, two wires " + Cm(gap) +
                    " apart (lambda/100) hanging below the element ends, shorted at the bottom");
  return s;
}

// The W8JK: two dipoles side by side B apart at one height, joined centre
// to centre by a 300 ohm twin line with a half-twist. Fed halfway along the
// line as drawn, or (as the notes offer) at one dipole to make it a beam.
Shape W8JK(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double h = in.height();
  constexpr double kTwinLead = 300;
  Shape s;
  Geometry& g = s.geometry;
  const int rear = Element(g, -b / 2, 2 * a, h);
  const int front = Element(g, b / 2, 2 * a, h);
  if (in.feed() == "dipole") {
    g.FeedAtCentre(rear);
    g.LineBetweenCentres(rear, front, kTwinLead, b, true);
    s.feed_text = "centre of the rear dipole, as the notes offer: a beam towards the other (+x)";
    s.directional = true;
  } else {
    const int feed = Port(g, in, 0, h);
    g.FeedAtCentre(feed);
    g.LineBetweenCentres(feed, rear, kTwinLead, b / 2, false);
    g.LineBetweenCentres(feed, front, kTwinLead, b / 2, true);
    s.feed_text = "halfway along the phasing line, as drawn (a short port wire between the dipoles)";
  }
  s.notes.push_back("Phasing line: B of 300 ohm twin lead (TL cards, lossless, velocity factor 1), "
                    "half-twist between the dipoles");
  return s;
}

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
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double c = in.Feet("c", "C");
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

// A vertical's foot clears the ground by this much; the fed foot reaches
// the ground through a lead of the same length that carries the source.
double FootClearance(const ShapeInput& in) { return in.lambda() / 100; }

// The Bobtail curtain: three verticals B tall under a top wire of two A
// sections; the middle one fed at its foot against ground, the outer ones
// ending just above it.
Shape Bobtail(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double foot = FootClearance(in);
  const double top = foot + b;
  Shape s;
  Geometry& g = s.geometry;
  g.AddPath({At(0, -a, top), At(0, 0, top), At(0, a, top)});
  for (double y : {-a, 0.0, a}) g.AddWire(At(0, y, foot), At(0, y, top));
  const int lead = g.AddWire(At(0, 0, 0), At(0, 0, foot));
  g.FeedAtCentre(lead);
  s.feed_text = "foot of the middle vertical, against ground";
  s.notes.push_back("Verticals stand " + Cm(foot) + " (lambda/100) clear of the ground; the middle one "
                    "reaches it through a lead of that length carrying the source");
  s.reference_ohms = 2500;
  s.reference_text = "the middle of the 2000 to 3000 ohms the notes give";
  return s;
}

// The Bruce array: one wire in a square wave, up B, across A, down B,
// across the fed lower run, up B, across A, down B; every section a
// quarter wave. The lower run is taken as long as A, as drawn.
Shape Bruce(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double h = in.height();
  Shape s;
  Geometry& g = s.geometry;
  g.AddPath({At(0, -1.5 * a, h), At(0, -1.5 * a, h + b), At(0, -0.5 * a, h + b), At(0, -0.5 * a, h)});
  const int run = g.AddWire(At(0, -0.5 * a, h), At(0, 0.5 * a, h));
  g.AddPath({At(0, 0.5 * a, h), At(0, 0.5 * a, h + b), At(0, 1.5 * a, h + b), At(0, 1.5 * a, h)});
  g.FeedAtCentre(run);
  s.feed_text = "middle of the lower run between the two top sections, as drawn";
  s.notes.push_back("Lower run between the top sections: as long as A");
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
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double c = in.Feet("c", "C");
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

// The 2 x 2 curtain: two rows of two dipoles end to end 2.5 in apart, the
// rows the vertical spacing apart; a 450 ohm line from each upper dipole's
// centre to the one below, the two lines joined at their middles by a line
// fed at its own middle, all in phase as drawn.
Shape Curtain(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double rows = in.Feet("vertical_spacing", "vertical spacing");
  const double h = in.height();
  const double end_gap = 2.5 * kMetresPerInch;
  const double centre = a + end_gap / 2;
  const double middle = h + rows / 2;
  constexpr double kLine = 450;
  Shape s;
  Geometry& g = s.geometry;
  const int feed = Port(g, in, 0, middle);
  g.FeedAtCentre(feed);
  for (double side : {-1.0, 1.0}) {
    const double y = side * centre;
    const int upper = g.AddWire(At(0, y - a, h + rows), At(0, y + a, h + rows));
    const int lower = g.AddWire(At(0, y - a, h), At(0, y + a, h));
    const int joint = Port(g, in, y, middle);
    g.LineBetweenCentres(feed, joint, kLine, centre, false);
    g.LineBetweenCentres(joint, upper, kLine, rows / 2, false);
    g.LineBetweenCentres(joint, lower, kLine, rows / 2, false);
  }
  s.feed_text = "middle of the line between the two phasing lines, as drawn";
  s.notes.push_back("Dipoles of a row: 2.5 in apart end to end");
  s.notes.push_back("Phasing lines: 450 ohm (TL cards, lossless, velocity factor 1), joined through "
                    "short port wires; every line in phase, as drawn");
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
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double spacing = in.Feet("spacing", "spacing");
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

// The log-periodic Yagi: five dipoles, E at the rear to A at the front
// (+x), the printed spacings apart; the phasing line of the printed Z0
// crossed between each pair; fed at A.
Shape LogPeriodic(ShapeInput& in) {
  const double half[] = {in.Feet("e", "E"), in.Feet("d", "D"), in.Feet("c", "C"), in.Feet("b", "B"),
                         in.Feet("a", "A")};
  const double gap[] = {in.Feet("s4", "S4"), in.Feet("s3", "S3"), in.Feet("s2", "S2"), in.Feet("s1", "S1")};
  const double z0 = in.Figure("array_z0", "array ZO", "ohms");
  Shape s;
  Geometry& g = s.geometry;
  int tags[5];
  double x = 0;
  for (int i = 0; i < 5; ++i) {
    tags[i] = Element(g, x, 2 * half[i], in.height());
    if (i < 4) x += gap[i];
  }
  for (int i = 0; i < 4; ++i) g.LineBetweenCentres(tags[i + 1], tags[i], z0, gap[i], true);
  g.FeedAtCentre(tags[4]);
  s.feed_text = "centre of element A, the shortest, as drawn";
  s.notes.push_back("Elements: twice the printed half-lengths; phasing line: the printed Z0, "
                    "crossed between elements (TL cards, lossless), open behind E");
  s.directional = true;
  s.reference_ohms = 208;
  s.reference_text = "the page's feed-point impedance";
  return s;
}

// The W2PV Yagi: reflector, driven element and director the spacing apart,
// firing towards the director (+x).
Shape W2PV(ShapeInput& in) {
  const double reflector = in.Feet("reflector", "reflector");
  const double driven = in.Feet("driven_element", "driven element");
  const double director = in.Feet("director", "director");
  const double spacing = in.Feet("spacing", "spacing");
  Shape s;
  Geometry& g = s.geometry;
  Element(g, 0, reflector, in.height());
  const int fed = Element(g, spacing, driven, in.height());
  Element(g, 2 * spacing, director, in.height());
  g.FeedAtCentre(fed);
  s.feed_text = "centre of the driven element";
  s.directional = true;
  return s;
}

// The rhombic: four sides in a horizontal plane at the printed height, the
// corner angle b at the feed (x = 0) and at the 800 ohm termination; the
// two sides at each end corner meet across a short wire that carries the
// source or the resistor.
Shape Rhombic(ShapeInput& in) {
  const double side = in.Feet("side_length", "length per side");
  const double b = in.Figure("angle_b", "angle b", "degrees");
  const double r = in.Figure("term_resistor", "term resistor R", "ohms");
  const double half_angle = b / 2 * M_PI / 180;
  const double h = in.height();
  const double gap = in.BridgeLength();
  const double along = side * std::cos(half_angle);
  const double across = side * std::sin(half_angle);
  Shape s;
  Geometry& g = s.geometry;
  const int feed = g.AddWire(At(0, -gap / 2, h), At(0, gap / 2, h));
  g.AddPath({At(0, gap / 2, h), At(along, gap / 2 + across, h), At(2 * along, gap / 2, h)});
  const int end = g.AddWire(At(2 * along, gap / 2, h), At(2 * along, -gap / 2, h));
  g.AddPath({At(2 * along, -gap / 2, h), At(along, -gap / 2 - across, h), At(0, -gap / 2, h)});
  g.FeedAtCentre(feed);
  g.LoadAtCentre(end, r);
  s.feed_text = "the feed corner (x = 0); the termination corner fires the beam towards +x";
  s.notes.push_back("Corners: the sides meet across wires of " + Cm(gap) +
                    " (lambda/50) carrying the source and the resistor");
  s.directional = true;
  return s;
}

// The linear-loaded vertical: radiator C, then the loading section of B
// and A joined at the top, the three side by side at the printed spacing;
// fed at the foot of A against ground. B's foot joins C's foot just above
// the ground.
Shape LoadedVertical(ShapeInput& in) {
  const double a = in.Feet("a", "A");
  const double b = in.Feet("b", "B");
  const double c = in.Feet("c", "C");
  // Below about 4 MHz the printed 3.0 in is shorter than the shortest
  // segment NEC-2 takes; the spacing then widens just enough, and says so.
  const double printed_spacing = 3.0 * kMetresPerInch;
  const double spacing = std::max(printed_spacing, in.shortest_segment());
  const double foot = spacing;
  Shape s;
  Geometry& g = s.geometry;
  const int lead = g.AddWire(At(0, 2 * spacing, 0), At(0, 2 * spacing, foot));
  g.AddPath({At(0, 2 * spacing, foot), At(0, 2 * spacing, foot + a), At(0, spacing, foot + b),
             At(0, spacing, foot), At(0, 0, foot), At(0, 0, foot + c)});
  g.FeedAtCentre(lead);
  s.feed_text = "foot of A, against ground";
  if (spacing > printed_spacing) {
    s.notes.push_back("Spacing: widened from the printed 3.0 in to " + Cm(spacing) +
                      ", the shortest segment at the lowest frequency (lambda/1000)");
  } else {
    s.notes.push_back("Spacing: 3.0 in between C, B and A, as printed");
  }
  s.notes.push_back("Feet of C, B and A " + Cm(foot) +
                    " above the ground; A reaches it through a lead carrying the source");
  s.reference_ohms = 32.87;
  s.reference_text = "the radiation resistance the notes give";
  return s;
}

}  // namespace

double ShapeInput::Feet(std::string_view key, std::string_view letter) {
  const double feet = printed_(key, 0);
  used_.push_back(std::string(letter) + " = " + Text(feet) + " ft");
  return feet * kMetresPerFoot;
}

double ShapeInput::Figure(std::string_view key, std::string_view what, std::string_view unit) {
  const double v = printed_(key, 0);
  used_.push_back(std::string(what) + " = " + Text(v) + " " + std::string(unit));
  return v;
}

const std::vector<ShapeEntry>& Shapes() {
  static const std::vector<ShapeEntry> shapes = {
      {"zepp", {"centre"}, HeightRule::kHalfWave, 14, "the wire", Zepp},
      {"collinear", {"centre"}, HeightRule::kHalfWave, 14, "the elements", Collinear},
      {"w8jk", {"centre", "dipole"}, HeightRule::kHalfWave, 14, "the dipoles", W8JK},
      {"zl-special", {"b", "a"}, HeightRule::kHalfWave, 14, "the elements", ZLSpecial},
      {"bobtail", {"base"}, HeightRule::kGround, 14, "", Bobtail},
      {"bruce", {"centre"}, HeightRule::kHalfWave, 14, "the lower runs", Bruce},
      {"sterba", {"centre"}, HeightRule::kHalfWave, 14, "the lower row", Sterba},
      {"curtain", {"centre"}, HeightRule::kHalfWave, 14, "the lower row", Curtain},
      {"quad", {"loop-a"}, HeightRule::kHalfWave, 14, "the boom", Quad},
      {"lpda", {"a"}, HeightRule::kHalfWave, 12, "the elements", LogPeriodic},
      {"w2pv", {"driven"}, HeightRule::kHalfWave, 14, "the elements", W2PV},
      {"rhombic", {"corner"}, HeightRule::kPrinted, 14, "the wires", Rhombic},
      {"vertical", {"base"}, HeightRule::kGround, 14, "", LoadedVertical},
  };
  return shapes;
}

const ShapeEntry* FindShape(std::string_view name) {
  for (const ShapeEntry& e : Shapes()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace tovek::nec
