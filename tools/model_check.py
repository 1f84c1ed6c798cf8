#!/usr/bin/env python3
"""Writes the model check: each design's claims beside what its NEC-2 model
says, from `tovek nec NAME ... --summary --json` solved by nec2c.

    tools/model_check.py build/app/tovek > docs/model-check.md
"""

import json
import subprocess
import sys

BANDS = [3.8, 7.1, 14.2]
# The log periodic is designed for a band; these are the bands' usual
# stretches, and the page's own wide example.
LPDA_BANDS = {3.8: (3.5, 3.8), 7.1: (7.0, 7.3), 14.2: (14.0, 14.35)}

HOLDS, PARTLY, FAILS = "holds", "partly", "does not hold"

tovek = sys.argv[1] if len(sys.argv) > 1 else "build/app/tovek"


def solve(name, *args):
    cmd = [tovek, "nec", name, *[str(a) for a in args], "--summary", "--json"]
    run = subprocess.run(cmd, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit("model check: " + " ".join(cmd) + ": " + run.stderr.strip())
    return json.loads(run.stdout)


def at(s, k=0):
    return s["design"][k]


def db(v):
    return f"{v:.1f} dB"


def dbi(v):
    return f"{v:.1f} dBi"


def ohms(d):
    sign = "+" if d["x"] >= 0 else "-"
    return f"{d['r']:.0f} {sign} j{abs(d['x']):.0f} Ω"


def lobe(d):
    return f"{dbi(d['gain_dbi'])} at {d['elevation_deg']:.0f}° up, azimuth {d['azimuth_deg']:.0f}°"


def along_x(d):
    return d["azimuth_deg"] % 180 == 0


def two_way(d):
    """As strong opposite the main lobe as in it."""
    return d["back_dbi"] is not None and d["gain_dbi"] - d["back_dbi"] <= 1


rows = []  # (design, band, claim, model, verdict)


def row(design, band, claim, model, verdict, why=""):
    rows.append((design, band, claim, model, verdict + (": " + why if why else "")))


def mhz(v):
    return f"{v:g} MHz"


for f in BANDS:
    band = mhz(f)

    s = solve("zepp", f)
    c = s["comparison"]
    gain = c["design_dbi"] - c["yardstick_dbi"]
    row("zepp", band, "an extended double Zepp: some 3 dB over a half-wave dipole broadside",
        f"{dbi(c['design_dbi'])} broadside, {gain:+.1f} dB over a 468/f dipole at the same height; "
        f"feed {ohms(at(s))}",
        HOLDS if gain >= 2.5 else FAILS)

    s = solve("collinear", f)
    c = s["comparison"]
    gain = c["design_dbi"] - c["yardstick_dbi"]
    row("collinear", band, "three half waves in phase: collinear gain over a dipole",
        f"{gain:+.1f} dB over a 468/f dipole broadside; feed {ohms(at(s))}",
        HOLDS if gain >= 2.0 else FAILS)

    s = solve("w8jk", f, "--ground", "free")
    d = at(s)
    row("w8jk", band, "fed in the centre: a bi-directional pattern",
        f"free space: {lobe(d)}; {dbi(d['back_dbi'])} the other way",
        HOLDS if along_x(d) and two_way(d) else FAILS)
    s = solve("w8jk", f, "--ground", "free", "--feed", "dipole")
    fb = at(s)["front_to_back_db"]
    row("w8jk", band, "fed at one dipole: directional, towards the other dipole",
        f"free space: front-to-back {db(fb)}",
        HOLDS if fb >= 10 else FAILS, "through the printed 1/8-wave line with its half-twist the "
        "two dipoles' currents stay nearly equal and 180° apart, so the pattern stays two-way")

    s = solve("zl-special", f, "--ground", "free")
    d = at(s)
    row("zl-special", band, "uni-directional, main lobe from B towards A, about 5.5 dBi (fed at B as drawn)",
        f"free space: {lobe(d)}, front-to-back {db(d['front_to_back_db'])}",
        HOLDS if d["azimuth_deg"] == 0 else FAILS,
        "the beam fires towards B (azimuth 180°)" if d["azimuth_deg"] != 0 else "")
    s = solve("zl-special", f, "--ground", "free", "--feed", "a")
    d = at(s)
    ok = d["azimuth_deg"] == 0 and abs(d["gain_dbi"] - 5.5) <= 1
    row("zl-special", band, "the same, fed at A (where the notes' 135° phasing puts the feed)",
        f"free space: {lobe(d)}, front-to-back {db(d['front_to_back_db'])}", HOLDS if ok else PARTLY)

    s = solve("bobtail", f)
    c = s["comparison"]
    gain = c["design_dbi"] - c["yardstick_dbi"]
    row("bobtail", band, "about 5 dB over a quarter-wave vertical monopole",
        f"perfect ground: {dbi(c['design_dbi'])} against the monopole's {dbi(c['yardstick_dbi'])}, "
        f"{gain:+.1f} dB", HOLDS if abs(gain - 5) <= 1 else PARTLY)
    d = at(s)
    z = abs(complex(d["r"], d["x"]))
    row("bobtail", band, "feed impedance of the order of 2000 to 3000 Ω",
        f"perfect ground: {ohms(d)} (magnitude {z:.0f} Ω)",
        HOLDS if 2000 <= z <= 3000 else PARTLY, "" if 2000 <= z <= 3000 else
        "high, as the notes say, but not resonant at the design frequency")
    s = solve("bobtail", f, "--ground", "average")
    d = at(s)
    ok = 25 <= d["elevation_deg"] <= 35
    row("bobtail", band, "take-off angle 25 to 35° over average ground",
        f"average ground: {lobe(d)}", HOLDS if ok else FAILS,
        "" if ok else "in this model: fed against Sommerfeld ground its return is a single ground "
        "rod with no radials, which NEC-2 cannot model buried; the notes say radials lower the angle")

    s = solve("bruce", f)
    d = at(s)
    null = d["broadside_vertical_dbi"] is None or d["broadside_vertical_dbi"] < d["gain_dbi"] - 30
    vertical = "none" if d["broadside_vertical_dbi"] is None else dbi(d["broadside_vertical_dbi"])
    row("bruce", band, "a bi-directional broadside pattern, vertically polarised",
        f"{lobe(d)}; broadside vertical polarisation at best {vertical}",
        FAILS if null else HOLDS, "fed in the lower run between the two tops as drawn, the verticals' "
        "currents cancel broadside: a null where the lobes should be" if null else "")

    s = solve("sterba", f, "--ground", "free")
    d = at(s)
    ok = along_x(d) and two_way(d) and abs(d["gain_dbi"] - 8.4) <= 1.5
    row("sterba", band, "a bi-directional broadside pattern, about 8.4 dBi",
        f"free space: {lobe(d)}; {dbi(d['back_dbi'])} the other way", HOLDS if ok else PARTLY)

    s = solve("curtain", f)
    d = at(s)
    row("curtain", band, "as drawn, a bi-directional broadside pattern",
        f"{lobe(d)}; {dbi(d['back_dbi'])} the other way", HOLDS if along_x(d) and two_way(d) else FAILS)

    s = solve("quad", f)
    d = at(s)
    fb = d["front_to_back_db"]
    row("quad", band, "a two-element beam from B towards A, front-to-back 10 dB or more",
        f"{lobe(d)}, front-to-back {db(fb)}; feed {ohms(d)}",
        HOLDS if d["azimuth_deg"] == 0 and fb >= 10 else FAILS)

    low, high = LPDA_BANDS[f]
    s = solve("lpda", low, high)
    worst = s["band_worst_swr"]
    row("lpda", f"{low:g} to {high:g} MHz", "a 208 Ω feed point across its band",
        f"SWR against 208 Ω at most {worst:.2f}; {ohms(at(s))} at {low:g} MHz",
        HOLDS if worst <= 2 else FAILS)
    free = solve("lpda", low, high, "--ground", "free")
    g = at(free)["gain_dbi"]
    row("lpda", f"{low:g} to {high:g} MHz", "6 to 8 dBi, mounted half a wave up",
        f"free space: {dbi(g)}, front-to-back {db(at(free)['front_to_back_db'])}; "
        f"half a wave over average ground: {dbi(at(s)['gain_dbi'])}",
        HOLDS if 6 <= g <= 8 else PARTLY,
        "" if 6 <= g <= 8 else "in free space the array gives less than 6 dBi; over ground the "
        "ground's reflection adds some 5 dB, so the figure there is passed, not met")

    s = solve("w2pv", f)
    d = at(s)
    res = s["resonance_mhz"]
    ok = d["front_to_back_db"] >= 15 and res is not None and abs(res - f) <= 0.03 * f
    row("w2pv", band, "a three-element Yagi: front-to-back 15 dB or more, resonant at the design frequency",
        f"{lobe(d)}, front-to-back {db(d['front_to_back_db'])}; X = 0 at "
        + (f"{res:.3f} MHz ({(res - f) / f * 100:+.1f} %)" if res else "no frequency in the sweep"),
        HOLDS if ok else FAILS)

    for angle in (20, 30):
        s = solve("rhombic", f, "--angle", angle)
        d = at(s)
        off = d["elevation_deg"] - angle
        ok = abs(off) <= 5 and d["azimuth_deg"] == 0
        row("rhombic", f"{band}, wave angle {angle}°", "main lobe at the wave angle, towards the termination",
            f"{lobe(d)} ({off:+.0f}°), front-to-back {db(d['front_to_back_db'])}",
            HOLDS if ok else PARTLY, "" if ok else f"over average ground the lobe comes in {abs(off):.0f}° "
            "below the wave angle the height and sides were worked out for")

    s = solve("vertical", f, "--sweep", 30)
    d = at(s)
    res = s["resonance_mhz"]
    ok = res is not None and abs(res - f) <= 0.05 * f
    row("vertical", band, "resonant at the design frequency, radiation resistance 32.87 Ω",
        f"perfect ground: {ohms(d)} at {f:g} MHz; X = 0 at "
        + (f"{res:.3f} MHz ({(res - f) / f * 100:+.0f} %)" if res else "no frequency within ±30 %"),
        HOLDS if ok else FAILS, "" if ok else "the printed wires resonate well above the design "
        "frequency, and the feed resistance is about a third of the notes' figure")

# The page's own wide example, 14 to 28 MHz.
s = solve("lpda", 14, 28)
edge = None  # the top of the matched stretch that starts at 14 MHz
for p in s["sweep"]:
    if p["mhz"] < 14:
        continue
    if p["swr"] is None or p["swr"] > 2:
        break
    edge = p["mhz"]
row("lpda", "14 to 28 MHz", "a 208 Ω feed point across a band as wide as 14 to 28 MHz "
    "(operating BW 2.11 on the page)",
    f"SWR against 208 Ω at most {s['band_worst_swr']:.1f}"
    + (f"; 2 or less from 14 MHz only up to about {edge:.1f} MHz (sweep points "
       f"{s['sweep'][1]['mhz'] - s['sweep'][0]['mhz']:.1f} MHz apart)" if edge else ""),
    HOLDS if s["band_worst_swr"] <= 2 else FAILS,
    "five elements at tau 0.9 span about 1.5 : 1 in frequency; beyond that no element is near "
    "resonance" if s["band_worst_swr"] > 2 else "")

nec2c = subprocess.run(["nec2c", "-v"], capture_output=True, text=True, check=False).stdout.strip()
version = subprocess.run([tovek, "--version"], capture_output=True, text=True, check=True).stdout.strip()

print("# Model check")
print()
print(f"Each design's claims — from its page and notes — beside what a NEC-2 model of it says. "
      f"Made by `./dev.sh model-check` with {version} and {nec2c}, from "
      "`tovek nec NAME MHZ --summary --json`; the decks are `tovek nec NAME MHZ`.")
print()
print("The models take the wires from the dimensions the page prints (feet × 0.3048) and "
      "these defaults, which every deck states in its comments:")
print()
print("- #14 copper wire (#12 for the log periodic, as its page says), with its loss;")
print("- horizontal designs half a wavelength (300 / f m ÷ 2) above average ground "
      "(Sommerfeld, εr 13, σ 0.005 S/m), the lowest row for stacked arrays, the rhombic at its "
      "printed height;")
print("- the ground-fed bobtail and linear-loaded vertical over perfect ground: over Sommerfeld "
      "ground NEC-2 returns their current through a single ground rod;")
print("- the feed where the drawing shows it; balanced lines that meet dipole centres as "
      "lossless `TL` cards, stubs and phasing lines that join collinear sections as wires;")
print("- an impedance sweep of ±5 % in 11 steps, the pattern in 2° by 5° steps.")
print()
print("Gains in dBi are in free space where a page's figure reads as one; elsewhere over the "
      "default ground. Azimuth 0° is the direction the drawing's beam fires (+x). "
      "The short Yagi has no dimensions and no model.")
print()
print("| Design | Band | Claim | Model | Verdict |")
print("|---|---|---|---|---|")
order = []
for r in rows:
    if r[0] not in order:
        order.append(r[0])
rows.sort(key=lambda r: order.index(r[0]))  # by design, bands in order: the sort is stable
for design, band, claim, model, verdict in rows:
    print(f"| {design} | {band} | {claim} | {model} | {verdict} |")
