// Five-element log-periodic Yagi.
#include <string>
#include <string_view>

#include "designs/designs.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kTitle = " Five Element Log Periodic Yagi Design";
constexpr std::string_view kNotesTitle = " 5-Element Log Periodic Yagi cont.";

// The design page alternates a labelled line (an element or a spacing,
// followed by its figures) with the plain drawing lines between them.
constexpr std::string_view kFeed = "                            feed";
constexpr std::string_view kElementA =
    "           ───────<A>────────┤├───────<A>───────        A = ";
constexpr std::string_view kAboveS1 = "        /                    ││                 ";
constexpr std::string_view kSpacingS1 =
    "      S1                     └┐                        S1 = ";
constexpr std::string_view kBelowS1 = "        \\                    ││                 ";
constexpr std::string_view kElementB =
    "          ────────<B>────────┤├───────<B>────────       B = ";
constexpr std::string_view kAboveS2 = "       /                     ││                  ";
constexpr std::string_view kSpacingS2 =
    "     S2                      └┐                        S2 = ";
constexpr std::string_view kBelowS2 = "       \\                     ││                  ";
constexpr std::string_view kElementC =
    "         ─────────<C>────────┤├───────<C>─────────      C = ";
constexpr std::string_view kAboveS3 = "      /                      ││                   ";
constexpr std::string_view kSpacingS3 =
    "    S3                       └┐                        S3 = ";
constexpr std::string_view kBelowS3 = "      \\                      ││                   ";
constexpr std::string_view kElementD =
    "        ──────────<D>────────┤├───────<D>──────────     D = ";
constexpr std::string_view kAboveS4 = "     /                       ││                    ";
constexpr std::string_view kSpacingS4 =
    "   S4                        └┐                        S4 = ";
constexpr std::string_view kBelowS4 = "     \\                       ││                    ";
constexpr std::string_view kElementE =
    "       ───────────<E>────────┘└───────<E>───────────    E = ";

constexpr std::string_view kWireNotes[] = {
    " The array is designed for #12 gauge copper-weld wire throughout, and for a",
    " feed-point impedance of 208 Ohms; with a 4:1 balun this gives a near",
    " perfect match to 52 Ohm coaxial cable.",
};
constexpr std::string_view kGainNotes[] = {
    " Built as shown and mounted at least 1/2 wavelength above ground at the",
    " lowest design frequency, the array should give a gain of the order of",
    " 6 to 8 dBi. Analysis with an antenna-modelling program gave an average",
    " gain of 7.1 dBi for various three- and four-band arrays.",
};

// Both frequencies are this design's own: the shared Freq stays as it was.
struct Band {
  Real low;
  Real high;
};

Band AskBand() {
  Band band;
  AskReal(band.low, " Enter lowest design frequency <mhz>: ",
          {{[](Real f) { return f >= 30; }, " Entry error!  Must be < 30"},
           {[](Real f) { return f <= 0; }, " Entry error!  Must be > 0"}});
  const Real low = band.low;
  AskReal(band.high, " Enter highest design frequency <mhz>: ",
          {{[](Real f) { return f >= 30; }, " Entry error!  Must be < 30"},
           {[low](Real f) { return f <= low; },
            " Entry error!  Must be > " + FormatFixed(low, 3, 2), ErrorSpacing::kBeforeAndAfter}});
  return band;
}

}  // namespace

void LogPeriodicYagi5() {
  ShowPageHead(kTitle);
  const auto [fL, fH] = AskBand();

  const Real f1 = fL - fL * 0.05;
  const Real Bop = fH / f1;
  const Real Bs = Bop * 1.254;
  const Real LE = 492 / f1;
  const Real LD = 0.9 * LE;
  const Real LC = 0.9 * LD;
  const Real LB = 0.9 * LC;
  const Real LA = 0.9 * LB;
  // 0.2 / 0.1 is 4 sigma over (1 - tau).
  const Real S4 = (LE - LD) * 0.5 * 0.2 / 0.1;
  const Real S3 = 0.9 * S4;
  const Real S2 = 0.9 * S3;
  const Real S1 = 0.9 * S2;
  const Real L = S4 + S3 + S2 + S1;
  // The full length of A in feet over the wire radius figure, as they stand.
  const Real Za = (Ln(LA / 0.0808) - 2.25) * 120;
  const Real sigma_mean = 0.05 / Sqrt(0.9);
  const Real k = 8 * sigma_mean * Za;
  // 208 ohms at the feed point; 43264 is its square.
  const Real Z0 = 208 * Sqrt(Sqr(208 / k) + 1) + 43264 / k;
  const Real d = Exp(Z0 / 118.68) * 0.0404;  // inches

  // The element figures are half-lengths, one side of the phasing line.
  ShowPageHead(kTitle);
  WriteLine(kFeed);
  DimensionLine(kElementA, LA / 2);
  WriteLine(kAboveS1);
  DimensionLine(kSpacingS1, S1);
  WriteLine(kBelowS1);
  DimensionLine(kElementB, LB / 2);
  WriteLine(kAboveS2);
  DimensionLine(kSpacingS2, S2);
  WriteLine(kBelowS2);
  DimensionLine(kElementC, LC / 2);
  WriteLine(kAboveS3);
  DimensionLine(kSpacingS3, S3);
  WriteLine(kBelowS3);
  DimensionLine(kElementD, LD / 2);
  WriteLine(kAboveS4);
  DimensionLine(kSpacingS4, S4);
  WriteLine(kBelowS4);
  DimensionLine(kElementE, LE / 2);
  PauseForMore();

  ShowNotesHead(kNotesTitle);
  WriteLine(" Additional data: tau            " + FormatFixed(0.9, 3, 2));
  WriteLine("                  sigma          " + FormatFixed(0.05, 3, 2));
  WriteLine("                  operating BW   " + FormatFixed(Bop, 3, 2));
  WriteLine("                  structure BW   " + FormatFixed(Bs, 3, 2));
  WriteLine("                  array BW       " + FormatFixed(1.254, 3, 2));
  DimensionLine("                  array length   ", L);
  WriteLine("                  array ZO       " + FormatFixed(Z0, 3, 2) +
            " Ohms   <phasing line>");
  WriteLine("                  spacing        " + FormatFixed(d, 1, 2) + " in  <" +
            FormatFixed(d * 2.54, 3, 2) + " cm>   <phasing line>");
  WriteLine();
  WriteLines(kWireNotes);
  WriteLine();
  WriteLines(kGainNotes);
  PauseForMainMenu();
}

}  // namespace tovek
