#include "plots/build_sheet.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "designs/shown_page.h"
#include "models/catalogue.h"
#include "models/nec_deck.h"
#include "models/text.h"
#include "plots/antenna_plots.h"
#include "plots/page_svg.h"
#include "plots/svg.h"

namespace tovek::plots {
namespace {

using nec::BuildResult;
using nec::Units;

using nec::Text;

std::string Html(std::string_view text) { return XmlText(text); }

// An SVG document as an element of the page: the XML declaration goes.
std::string Inline(const std::string& svg) {
  if (svg.rfind("<?xml", 0) != 0) return svg;
  const std::size_t end = svg.find("?>");
  std::size_t start = end + 2;
  while (start < svg.size() && svg[start] == '\n') ++start;
  return svg.substr(start);
}

// A length as `tovek build` writes it, each unit kept whole on a line.
std::string Length(double metres, Units units) {
  const std::string feet = "<span>" + Html(nec::FeetInches(metres)) + "</span>";
  const std::string si = "<span>" + nec::MetresText(metres) + "</span>";
  switch (units) {
    case Units::kImperial:
      return feet;
    case Units::kMetric:
      return si;
    case Units::kBoth:
      break;
  }
  return feet + " " + si;
}

std::string Short(double metres, Units units) {
  switch (units) {
    case Units::kImperial:
      return nec::InchesText(metres);
    case Units::kMetric:
      return nec::Centimetres(metres);
    case Units::kBoth:
      break;
  }
  return nec::Centimetres(metres) + " (" + nec::InchesText(metres) + ")";
}

std::string Ohms(std::complex<double> z) {
  return Text("%.1f", z.real()) + (z.imag() < 0 ? " &minus; j" : " + j") + Text("%.1f", std::fabs(z.imag())) +
         " &Omega;";
}

std::string Swr(double swr) { return std::isfinite(swr) ? Text("%.2f", swr) : "infinite"; }

// The design's title without the blank the page writes it with.
std::string Title(const nec::BuildBlock& b) {
  std::string_view title = b.request.design->title;
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  return std::string(title);
}

// One row of a definition list.
std::string Item(std::string_view term, const std::string& html) {
  return "<dt>" + Html(term) + "</dt><dd>" + html + "</dd>\n";
}

std::string Settings(const nec::BuildBlock& b, Units units) {
  const nec::Model& m = b.result.model;
  const nec::ModelEntry* entry = nec::FindModelEntry(b.request.design->name);
  std::string height = "fed against the ground";
  if (!m.ground_fed) {
    height = Length(m.height_m, units);
    if (entry != nullptr && !entry->height_of.empty()) height += ", to " + Html(entry->height_of);
  }
  std::string out = "<dl class=\"settings\">\n";
  out += Item("Height", height);
  out += Item("Ground", Html(nec::GroundFor(m.ground).text));
  out += Item("Wire", Html(m.wire_text) + (m.insulation_text.empty() ? ", bare" : ", " + Html(m.insulation_text)));
  return out + "</dl>\n";
}

std::string CutList(const nec::BuildBlock& b, Units units) {
  const BuildResult& r = b.result;
  const bool tuned = r.tuning->Tuned();
  const std::string allowance = Text("%.10g", b.request.allowance_pct);
  std::string out = "<section class=\"cut\">\n<h2>Cut list</h2>\n";
  out += tuned ? "<p>Tuned: " + Html(nec::TunedLengths(r)) + " times " + Text("%.4f", r.scale) +
                     ", every ratio the page gives kept, for X = 0 at the feed at " +
                     Text("%.10g", r.summary.design.front().mhz) + " MHz.</p>\n"
               : "<p>Not tuned: " + Html(r.tuning->not_tuned) + ".</p>\n";
  out += "<table>\n<thead><tr><th>Dimension</th><th>As printed</th>";
  if (tuned) out += "<th>Tuned</th>";
  out += "<th>To cut (+" + allowance + " %)</th></tr></thead>\n<tbody>\n";
  for (const nec::Dimension& d : r.dimensions) {
    out += "<tr data-key=\"" + XmlEscaped(d.key.name()) + "\"><th>" + Html(d.letter) + "</th><td class=\"printed\">" +
           Length(d.printed_m, units) + "</td>";
    if (tuned) out += "<td class=\"tuned\">" + Length(d.tuned_m, units) + "</td>";
    out += "<td class=\"cut\">" + Length(d.cut_m, units);
    if (d.spacing) out += " <small>a spacing: set, not cut long</small>";
    out += "</td></tr>\n";
  }
  out += "</tbody>\n</table>\n";
  if (r.trim) {
    const nec::TrimTable& t = *r.trim;
    const double f = r.summary.design.front().mhz;
    out += "<p class=\"trim\">Trim the " + Html(t.rule.what) + ", " + Html(t.rule.where) +
           ", to raise the resonance: <span class=\"per-10khz\">" + Short(t.PerEnd(0.01), units) +
           " per 10 kHz</span>, <span class=\"per-pct\">" + Short(t.PerEnd(f / 100), units) + " per 1 % (" +
           Text("%.0f", f * 10) + " kHz)</span>. Measure the resonance as cut, then <code>tovek trim " +
           Html(b.request.design->name) + " " + Text("%.10g", f) + " --measured MHZ</code> says how much.</p>\n";
  } else {
    out += "<p class=\"trim\">No trim table: the design is not tuned.</p>\n";
  }
  return out + "</section>\n";
}

std::string Feed(const nec::BuildBlock& b) {
  const BuildResult& r = b.result;
  const nec::AtDesignFrequency& d = r.summary.design.front();
  std::string out = "<section class=\"feed\">\n<h2>Feed</h2>\n<dl>\n";
  out += Item("Feed point", Html(r.model.feed_text));
  out += Item("Feed line", Text("%.6g", r.z0) + " &Omega;, " + Html(r.z0_text));
  std::string z = "<span class=\"z\">" + Ohms(d.z) + "</span> at " + Text("%.3f", d.mhz) + " MHz, |X| " +
                  Text("%.1f", std::fabs(r.x_ohms)) + " &Omega;" + (r.resonant ? " (resonant)" : " (not resonant)");
  z += r.summary.resonance_mhz
           ? "; X = 0 at <span class=\"resonance\">" + Text("%.3f", *r.summary.resonance_mhz) + "</span> MHz"
           : "; X = 0 nowhere within 5 %";
  out += Item("Impedance", z);
  out += Item("SWR", "<span class=\"swr\">" + Swr(d.swr) + "</span> against " + Text("%.6g", r.z0) + " &Omega;");
  std::string gain = Html(nec::kNoFieldText);
  if (nec::HasField(d.lobe.gain_dbi)) {
    gain = "<span class=\"gain\">" + Text("%.1f", d.lobe.gain_dbi) + "</span> dBi at " +
           Text("%.0f", d.lobe.elevation) + "&deg; up, azimuth " + Text("%.0f", d.lobe.azimuth) + "&deg;";
    if (d.round_in_azimuth) gain += " (the same all round)";
    if (d.front_to_rear) {
      gain += "; worst rear lobe " + Text("%.1f", *d.front_to_rear) + " dB down, front-to-back " +
              Text("%.1f", d.front_to_back.value()) + " dB";
    }
  }
  out += Item("Gain", gain);
  out += Item("Model", std::to_string(r.summary.segments) + " segments (" + std::to_string(r.segments_per_wavelength) +
                           " a wavelength, " + Html(nec::ConvergenceText(r.convergence)) + "), " +
                           std::to_string(r.runs) + " nec2c runs");
  out += "</dl>\n";
  for (const std::string& n : r.notices) out += "<p class=\"notice\">" + Html(n) + "</p>\n";
  return out + "</section>\n";
}

std::string_view VerdictClass(nec::Verdict v) {
  switch (v) {
    case nec::Verdict::kHolds:
      return "holds";
    case nec::Verdict::kPartly:
      return "partly";
    case nec::Verdict::kFails:
      break;
  }
  return "fails";
}

std::string Claims(const SheetBlock& s) {
  std::string out = "<section class=\"claims\">\n<h2>The page's claims</h2>\n";
  if (s.claims.empty()) return out + "<p>The page makes no claim the model can check here.</p>\n</section>\n";
  out += "<p class=\"note\">Each read from the design as printed, at these inputs, on the ground (or in the free "
         "space) the claim is judged on.</p>\n";
  for (const ClaimReading& c : s.claims) {
    out += "<div class=\"claim " + std::string(VerdictClass(c.verdict)) + "\">\n<p class=\"what\">" + Html(c.what) +
           "</p>\n<p class=\"reading\">" + Html(c.model) + "</p>\n<p class=\"verdict\">" + Html(c.verdict_line) +
           "</p>\n";
    if (!c.fix.empty()) out += "<p class=\"fix\">The fix: " + Html(c.fix) + "</p>\n";
    out += "</div>\n";
  }
  return out + "</section>\n";
}

std::string Figure(std::string_view kind, const std::string& svg, const std::string& caption) {
  return "<figure class=\"" + std::string(kind) + "\">\n" + Inline(svg) + "<figcaption>" + Html(caption) +
         "</figcaption>\n</figure>\n";
}

std::string Block(const SheetBlock& s, Units units, const std::string& made_by) {
  const nec::BuildBlock& b = s.build;
  const std::string title = Title(b);
  const std::string at = std::string(b.request.design->name) + " at " + b.inputs;
  std::string out = "<section class=\"sheet\">\n<div class=\"sheet-page build\">\n<header>\n<h1>" + Html(title) +
                    "</h1>\n<p class=\"inputs\">Build sheet: " + Html(at) + "</p>\n<p class=\"note\">Made by " +
                    Html(made_by) + " from the solutions of nec2c.</p>\n</header>\n";
  out += Settings(b, units);
  const std::optional<int> menu = b.request.design->menu;
  out += Figure("page", PageSvg(s.page, title + " as Tovek shows it", PaperPalette()),
                "The page as Tovek shows it for " + b.inputs +
                    (menu ? " (main menu " + std::to_string(*menu) + ")" : std::string()));
  out += CutList(b, units);
  out += Feed(b);
  out += "</div>\n<div class=\"sheet-page model\">\n<header>\n<h2>What the model says: " + Html(at) +
         "</h2>\n</header>\n<div class=\"plots\">\n";
  if (!s.plots.at.empty()) {
    const nec::PlotsAt& first = s.plots.at.front();
    const std::string mhz = Text("%.6g", first.mhz) + " MHz";
    out += Figure("azimuth", AzimuthSvg(s.plots, first), "Azimuth pattern at " + mhz);
    out += Figure("elevation", ElevationSvg(s.plots, first), "Elevation pattern at " + mhz);
  }
  out += Figure("swr", SwrSvg(s.plots), "SWR and feed impedance over the sweep");
  out += Claims(s);
  return out + "</div>\n</div>\n</section>\n";
}

// Light on screen and on paper; two columns of plots where there is room
// and one on a phone; each sheet page a printed page, the model's page
// after the build's.
constexpr std::string_view kStyle = R"css(
*{box-sizing:border-box}
html{color-scheme:light}
body{margin:0;background:#fff;color:#111;font:15px/1.4 "DejaVu Sans","Liberation Sans",Arial,sans-serif}
.sheet-page{max-width:54rem;margin:0 auto;padding:1rem}
.sheet+.sheet,.sheet-page.model{border-top:2px solid #999}
h1{font-size:1.4rem;margin:0}
h2{font-size:1.1rem;margin:.8rem 0 .3rem}
header h2{margin-top:0}
.inputs{margin:.1rem 0 .4rem;color:#333}
p{margin:.3rem 0}
dl{display:grid;grid-template-columns:max-content 1fr;gap:.1rem .8rem;margin:.3rem 0}
dt{font-weight:bold}
dd{margin:0}
figure{margin:.4rem 0}
figcaption{font-size:.85em;color:#444}
svg{display:block;width:100%;height:auto}
figure.page{overflow-x:auto}
figure.page svg{min-width:36rem;border:1px solid #999}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;vertical-align:top;padding:.15rem .4rem;border-bottom:1px solid #bbb}
thead th{border-bottom:2px solid #666}
td span{white-space:nowrap}
small{color:#444}
code{font-family:"DejaVu Sans Mono","Liberation Mono",monospace;font-size:.9em}
.notice{border-left:4px solid #b36b00;padding-left:.5rem}
.plots{display:grid;grid-template-columns:1fr 1fr;gap:.4rem 1rem;align-items:start}
.claim{border-left:4px solid #1e8449;padding-left:.5rem;margin:.4rem 0}
.claim.partly{border-left-color:#b36b00}
.claim.fails{border-left-color:#c0392b}
.claim p{margin:.1rem 0}
.claim .what{font-weight:bold}
.verdict{font-style:italic}
.note{font-size:.85em;color:#444}
@media (max-width:40rem){
body{font-size:14px}
.sheet-page{padding:.6rem}
.plots{grid-template-columns:1fr}
}
@page{margin:10mm}
@media print{
body{font-size:8.5pt;line-height:1.3}
.sheet-page{max-width:none;margin:0;padding:0}
.sheet+.sheet,.sheet-page.model{border-top:none;break-before:page}
figure.page svg{min-width:0;width:140mm}
.cut,figure,.claim,.feed dl{break-inside:avoid}
h1{font-size:13pt}
h2{font-size:10pt;margin:.4rem 0 .2rem}
}
)css";

}  // namespace

SheetBlock GatherSheet(nec::BuildBlock build, const nec::EngineOptions& engine,
                       const std::function<void(const std::string& step)>& on_step) {
  SheetBlock sheet{std::move(build), {}, {}, {}};
  const nec::BuildBlock& b = sheet.build;
  const DesignEntry& design = *b.request.design;
  const auto step = [&on_step](const std::string& what) {
    if (on_step) on_step(what);
  };
  sheet.page = ShownPage(design, b.request.input);
  step("the patterns at 1 degree");
  sheet.plots = nec::GatherPlotData(b.result.model, b.result.summary, design.title, engine);

  // Claims that read the same run share its solution.
  std::map<std::string, nec::Summary> solved;
  const nec::Solver solve = [&solved, &engine](const nec::Model& model) {
    const std::string deck = nec::WriteDeck(model.deck);
    auto found = solved.find(deck);
    if (found == solved.end()) found = solved.emplace(deck, nec::Solve(model, engine)).first;
    return found->second;
  };
  const nec::ModelEntry* entry = nec::FindModelEntry(design.name);
  for (std::size_t i = 0; entry != nullptr && i < entry->claims.size(); ++i) {
    const nec::Claim& claim = entry->claims[i];
    if (claim.once) continue;
    // A claim the check reads at several inputs of its own is one claim here.
    bool read = false;
    for (const ClaimReading& c : sheet.claims) read = read || c.what == claim.what;
    if (read) continue;
    step("checking the notes' claim " + std::to_string(i + 1) + " of " + std::to_string(entry->claims.size()));
    const nec::ClaimCase c{&design, &claim, i, std::nullopt, b.request.input, b.inputs};
    const nec::Finding f = nec::Check(c, solve);
    sheet.claims.push_back({std::string(claim.what), f.model, f.verdict, nec::VerdictLine(c, f),
                            f.verdict == nec::Verdict::kHolds ? std::string() : std::string(claim.fix)});
  }
  return sheet;
}

std::string SheetHtml(const std::vector<SheetBlock>& blocks, Units units, const std::string& made_by) {
  std::string title = "Build sheet";
  if (!blocks.empty()) {
    title += ": " + Title(blocks.front().build);
    for (std::size_t i = 0; i < blocks.size(); ++i) title += (i == 0 ? ", " : "; ") + blocks[i].build.inputs;
  }
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                    Html(title) + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  for (const SheetBlock& block : blocks) out += Block(block, units, made_by);
  return out + "</body>\n</html>\n";
}

}  // namespace tovek::plots
