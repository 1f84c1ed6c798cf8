// The wires of each design, laid out as its drawing shows them. Internal to
// the models: model.cpp picks a shape by name and builds the deck around it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/geometry.h"
#include "models/model.h"

namespace tovek::nec {

// What a shape is built from.
class ShapeInput {
 public:
  ShapeInput(const PrintedFigures& printed, double lambda, double height, std::string_view feed,
             double shortest_segment)
      : printed_(printed), lambda_(lambda), height_(height), feed_(feed), shortest_(shortest_segment) {}

  // A printed length in feet, in metres; the deck's comments list each one.
  double Feet(std::string_view key, std::string_view letter);
  // A printed figure as it stands (ohms, degrees).
  double Figure(std::string_view key, std::string_view what, std::string_view unit);

  double lambda() const { return lambda_; }  // 300 / f, the page's wavelength
  double height() const { return height_; }  // metres
  std::string_view feed() const { return feed_; }
  // Parallel wires of a stub, phasing line or folded element stand this
  // far apart: close against a wavelength, yet wide enough that segments
  // as short as the gap stay few.
  double LineSpacing() const { return lambda_ / 100; }
  // A short wire that only carries a feed or a line junction.
  double PortLength() const { return lambda_ / 200; }
  // A short wire that joins two others at a corner: long enough beside
  // their segments that the currents through the corner stay sound.
  double BridgeLength() const { return lambda_ / 50; }
  // The shortest segment the rules allow: no wire may be shorter.
  double shortest_segment() const { return shortest_; }

  const std::vector<std::string>& printed_lines() const { return used_; }

 private:
  const PrintedFigures& printed_;
  double lambda_;
  double height_;
  std::string_view feed_;
  double shortest_;
  std::vector<std::string> used_;
};

struct Shape {
  Geometry geometry;
  std::vector<std::string> notes;  // the modelling choices, for the deck's comments
  std::string feed_text;           // where the source is
  bool directional = false;        // a beam firing towards +x
  double reference_ohms = 50;
  std::string reference_text;
};

enum class HeightRule {
  kHalfWave,  // the lowest horizontal wire (or the boom) half a wavelength up
  kPrinted,   // the page gives the height
  kGround,    // fed against the ground
};

struct ShapeEntry {
  std::string_view name;
  std::vector<std::string_view> feeds;  // the first is the drawn one
  HeightRule height;
  int awg;                    // the page's wire, #14 unless it says otherwise
  std::string_view height_of;  // what the height is measured to
  Shape (*build)(ShapeInput& in);
};

const std::vector<ShapeEntry>& Shapes();
const ShapeEntry* FindShape(std::string_view name);

}  // namespace tovek::nec
