#!/usr/bin/env python3
"""Writes the rooster sprites, portraits, critical panels, remains and the small fight
sprites as plain SVG into assets/sprites.

Only what the game's SVG rasteriser (nanosvg) understands is used: paths, basic shapes,
groups with transforms and simple two-stop gradients. No text, filters, masks, clips,
<use> or CSS, so every file draws the same in the game as in any viewer. Radial gradient
geometry is given in percent: nanosvg reads bare fractions such as r="0.5" as user units.

usage: python3 tools/art/roosters.py [out_dir]
"""

import math
import os
import random
import sys

INK = "#2a1608"  # the warm dark outline shared by all of the game's art

# ---------------------------------------------------------------------------------------
# Palettes. Each kind: body base/shade/highlight, hackle, tail, wing, comb, legs, beak,
# eye, accent (aura and panels) and the look switches the drawing reads.
# ---------------------------------------------------------------------------------------
KINDS = {
    "black": dict(
        body=("#2a2d33", "#15161a", "#3f8f66"),
        hackle=("#23262b", "#111214", "#4fbf7f"),
        tail=("#1b2420", "#0e1210", "#3fae74"),
        wing=("#22262a", "#121316", "#3a8f62"),
        comb=("#dc2a2c", "#a0161c", "#ff6a5e"),
        legs=("#e6ad2a", "#a9760f"),
        beak=("#e8c35a", "#a8842c"),
        eye="#ffb020",
        accent="#44e08a",
        tail_style="sickle",
        comb_style="single",
        stance="upright",
    ),
    "white": dict(
        body=("#f7f7f3", "#b9c2d0", "#ffffff"),
        hackle=("#fbfbf8", "#c4ccd8", "#ffffff"),
        tail=("#f2f3f0", "#aeb8c8", "#ffffff"),
        wing=("#eef0ee", "#aab4c4", "#ffffff"),
        comb=("#e0262a", "#a3161c", "#ff7166"),
        legs=("#f4d23c", "#b8951a"),
        beak=("#f2d66e", "#b8982e"),
        eye="#ff9a1a",
        accent="#fff4a8",
        tail_style="fan",
        comb_style="big",
        stance="plump",
    ),
    "peklat": dict(
        body=("#d4521c", "#8e2c10", "#f78a3a"),
        hackle=("#f29a2e", "#c2601a", "#ffd07a"),
        tail=("#3a1a12", "#1e0c08", "#c24a1e"),
        wing=("#b8401a", "#7a240e", "#f0802e"),
        comb=("#d8242a", "#9a141a", "#ff6a5e"),
        legs=("#d9b24c", "#9c7a24"),
        beak=("#e0b860", "#9c7c30"),
        eye="#ffd23a",
        accent="#ff8a1a",
        tail_style="ragged",
        comb_style="dubbed",
        stance="brawler",
    ),
    "ginaw": dict(
        body=("#cfe6f5", "#88b2d4", "#f4fbff"),
        hackle=("#e4f3fc", "#9cc4e2", "#ffffff"),
        tail=("#8fc2e6", "#5a8fbf", "#e9f9ff"),
        wing=("#bcdcf0", "#7ba6cc", "#f4fbff"),
        comb=("#e2455e", "#a8243c", "#ff8a9a"),
        legs=("#8fa9c0", "#5f7a94"),
        beak=("#e2ebf0", "#9fb0bc"),
        eye="#27d3ff",
        accent="#27d3ff",
        tail_style="icicle",
        comb_style="single",
        stance="slim",
    ),
    "yare": dict(
        body=("#4b1f7e", "#2c104e", "#7c46bc"),
        hackle=("#6a2a9a", "#3e1462", "#c45ad8"),
        tail=("#3e1670", "#220a40", "#e040d0"),
        wing=("#43196f", "#260b44", "#9a54d0"),
        comb=("#e0283c", "#a01428", "#ff6a7e"),
        legs=("#f2c230", "#b08414"),
        beak=("#f2c648", "#b08a1e"),
        eye="#ffd23a",
        accent="#ff3fd2",
        gold=("#f6c832", "#b8860e", "#fff0a0"),
        tail_style="long",
        comb_style="crown",
        stance="regal",
    ),
}
ORDER = ["black", "white", "peklat", "ginaw", "yare"]


# ---------------------------------------------------------------------------------------
# Small geometry and SVG helpers.
# ---------------------------------------------------------------------------------------
def n(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pt(p):
    return f"{n(p[0])},{n(p[1])}"


def bez(p, t):
    """Point on a cubic Bezier given as four points."""
    u = 1 - t
    return (
        u * u * u * p[0][0] + 3 * u * u * t * p[1][0] + 3 * u * t * t * p[2][0] + t * t * t * p[3][0],
        u * u * u * p[0][1] + 3 * u * u * t * p[1][1] + 3 * u * t * t * p[2][1] + t * t * t * p[3][1],
    )


def bez_d(p, t):
    u = 1 - t
    return (
        3 * u * u * (p[1][0] - p[0][0]) + 6 * u * t * (p[2][0] - p[1][0]) + 3 * t * t * (p[3][0] - p[2][0]),
        3 * u * u * (p[1][1] - p[0][1]) + 6 * u * t * (p[2][1] - p[1][1]) + 3 * t * t * (p[3][1] - p[2][1]),
    )


def quad(a, c, b):
    """A quadratic curve a-c-b raised to the cubic form used by taper()."""
    return [a, (a[0] + 2 / 3 * (c[0] - a[0]), a[1] + 2 / 3 * (c[1] - a[1])),
            (b[0] + 2 / 3 * (c[0] - b[0]), b[1] + 2 / 3 * (c[1] - b[1])), b]


def taper_pts(curve, w0, w1=0.0, steps=10, bulge=0.0, shift=0.0):
    """Outline of a feather-like ribbon along a cubic curve: width w0 at the start, w1 at the
    end, optionally fattest part way along (bulge) and pushed to one side (shift in -1..1)."""
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        x, y = bez(curve, t)
        dx, dy = bez_d(curve, t)
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * t) * 0.5 + bulge * math.sin(math.pi * t)
        a = w * (1 + shift)
        b = w * (1 - shift)
        left.append((x + nx * a, y + ny * a))
        right.append((x - nx * b, y - ny * b))
    return left + right[::-1]


def poly_d(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + ("Z" if closed else "")


def smooth_d(points, closed=True, k=0.2):
    """A smooth closed path through the points (Catmull-Rom converted to cubic Beziers)."""
    m = len(points)
    d = "M" + pt(points[0])
    last = m if closed else m - 1
    for i in range(last):
        p0 = points[(i - 1) % m] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        p3 = points[(i + 2) % m] if closed or i + 2 < m else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += f" C{pt(c1)} {pt(c2)} {pt(p2)}"
    return d + ("Z" if closed else "")


def rot(p, ang, c):
    a = math.radians(ang)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def path(d, fill="none", stroke=None, sw=None, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + (" " + extra if extra else "") + "/>"


def g(content, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = " " + extra if extra else ""
    return f"<g{t}{e}>" + "".join(content) + "</g>"


def svg(w, h, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">')
    if defs:
        head += "<defs>" + defs + "</defs>"
    return head + "".join(body) + "</svg>\n"


def shaded(d, base, shade, sw, lit_scale=0.84, anchor=None, outline=True, hl=None):
    """A part filled with its shade colour, a lit copy shrunk towards `anchor` (a point on the
    lit edge) so the shade is left as a crescent on the far side, then the ink outline."""
    out = [path(d, shade)]
    if anchor is not None:
        ax, ay = anchor
        s = lit_scale
        out.append(g([path(d, base)], f"translate({n(ax * (1 - s))},{n(ay * (1 - s))}) scale({s})"))
    if hl:
        out.append(hl)
    if outline:
        out.append(path(d, "none", INK, sw))
    return out


def feather(curve, w0, base, shade, sw, w1=0.0, bulge=0.0, vein=None, steps=10, vw=None):
    """One outlined feather: a ribbon, a shade half and an optional lighter vein."""
    outline = taper_pts(curve, w0, w1, steps, bulge)
    half = taper_pts(curve, w0 * 0.5, w1 * 0.5, steps, bulge * 0.5, shift=-0.9)
    out = [path(poly_d(outline), base), path(poly_d(half), shade)]
    if vein:
        pts = [bez(curve, t / 8) for t in range(0, 7)]
        out.append(path(poly_d(pts, False), "none", vein, vw or max(1.0, sw * 0.4)))
    out.append(path(poly_d(outline), "none", INK, sw * 0.7))
    return out


# ---------------------------------------------------------------------------------------
# Rooster parts, in sprite coordinates (256 box, facing right, feet at the bottom centre).
# ---------------------------------------------------------------------------------------
class Rooster:
    def __init__(self, kind):
        self.kind = kind
        self.k = KINDS[kind]
        self.sw = 4.0
        st = self.k["stance"]
        # Head centre and body proportions per stance; these carry most of the silhouette.
        if st == "upright":
            self.head = (180, 58)
            self.body_pts = [(182, 104), (198, 140), (176, 184), (130, 198), (88, 184), (66, 146),
                             (92, 126), (140, 112)]
        elif st == "plump":
            self.head = (178, 66)
            self.body_pts = [(184, 110), (204, 150), (180, 192), (128, 204), (80, 190), (58, 150),
                             (86, 122), (140, 114)]
        elif st == "brawler":
            self.head = (190, 78)
            self.body_pts = [(188, 114), (208, 148), (182, 186), (134, 198), (86, 184), (68, 152),
                             (96, 128), (150, 112)]
        elif st == "slim":
            self.head = (176, 52)
            self.body_pts = [(178, 104), (194, 140), (172, 184), (128, 196), (90, 182), (72, 146),
                             (96, 126), (140, 110)]
        else:  # regal
            self.head = (178, 54)
            self.body_pts = [(180, 104), (198, 142), (176, 184), (130, 196), (90, 182), (72, 146),
                             (96, 124), (142, 110)]

    # -- tail ---------------------------------------------------------------------------
    def tail(self):
        base, shade, hl = self.k["tail"]
        sw = self.sw
        st = self.k["tail_style"]
        out = []
        if st == "sickle":
            # Tall glossy sickles arching up and over, falling behind: the black's crest line.
            plumes = [
                ([(86, 140), (70, 60), (30, 40), (22, 120)], 18),
                ([(88, 138), (84, 40), (40, 8), (36, 96)], 20),
                ([(90, 140), (100, 60), (66, 22), (54, 70)], 16),
                ([(80, 150), (56, 120), (34, 130), (30, 160)], 16),
                ([(84, 150), (60, 108), (44, 100), (40, 132)], 14),
            ]
            for curve, w in plumes:
                out += feather(curve, w, base, shade, sw, vein=hl, bulge=4)
        elif st == "fan":
            # A bushy, rounded plume: two broad curled sickles over a puff of soft coverts.
            for curve, w in (([(90, 140), (84, 46), (26, 36), (34, 112)], 22),
                             ([(88, 146), (56, 84), (16, 96), (28, 156)], 20)):
                out += feather(curve, w, base, shade, sw, w1=0, bulge=8)
            for a in (196, 214, 232, 250, 266):
                ang = math.radians(a)
                tip = (94 + 56 * math.cos(ang), 150 + 52 * math.sin(ang))
                ctl = (94 + 30 * math.cos(ang + 0.3), 150 + 30 * math.sin(ang + 0.3))
                out += feather(quad((96, 150), ctl, tip), 18, base, shade, sw, w1=12, bulge=6)
        elif st == "ragged":
            # Short, spiky, battered fighting tail held almost level.
            plumes = [
                ([(90, 140), (72, 110), (50, 92), (30, 88)], 14),
                ([(88, 144), (66, 124), (46, 118), (22, 116)], 14),
                ([(90, 148), (70, 140), (50, 144), (34, 150)], 12),
                ([(92, 136), (82, 108), (72, 88), (60, 72)], 12),
                ([(92, 150), (76, 156), (60, 164), (44, 176)], 10),
            ]
            for curve, w in plumes:
                out += feather(curve, w, base, shade, sw, vein=hl, bulge=1)
        elif st == "icicle":
            # Straight, sharp feathers fanned up and back like ice shards, frost at the tips.
            frost = "#ffffff"
            cyan = self.k["accent"]
            for i, (a, r) in enumerate([(-78, 96), (-62, 104), (-46, 96), (-30, 84), (-14, 70), (2, 58)]):
                ang = math.radians(180 + a)
                b = (92, 140)
                tip = (b[0] + r * math.cos(ang), b[1] + r * math.sin(ang))
                mid = (b[0] + r * 0.5 * math.cos(ang), b[1] + r * 0.5 * math.sin(ang))
                curve = [b, mid, mid, tip]
                outline = taper_pts(curve, 16, 0, 6)
                out.append(path(poly_d(outline), base))
                out.append(path(poly_d(taper_pts(curve, 8, 0, 6, shift=-0.9)), shade))
                # frosted last third of each shard
                fc = [bez(curve, 0.62), bez(curve, 0.75), bez(curve, 0.88), tip]
                w_at = 16 * (1 - 0.62)
                out.append(path(poly_d(taper_pts(fc, w_at + 1, 0, 4)), frost))
                out.append(path(poly_d([bez(curve, 0.62), bez(curve, 0.97)], False), "none", cyan, 2))
                out.append(path(poly_d(outline), "none", INK, sw * 0.7))
        elif st == "long":
            # The rare one: a long cascading train sweeping back and down to the ground,
            # each feather crossed by a gold band.
            gold = self.k["gold"]
            plumes = [
                ([(92, 132), (92, 50), (50, 26), (34, 60)], 14),
                ([(90, 136), (70, 50), (14, 50), (6, 130)], 17),
                ([(88, 142), (40, 100), (0, 150), (8, 226)], 18),
                ([(86, 148), (40, 150), (16, 196), (30, 248)], 17),
                ([(88, 154), (70, 190), (60, 214), (82, 250)], 14),
            ]
            for curve, w in plumes:
                out += feather(curve, w, base, shade, sw, vein=hl, bulge=6, steps=14)
                c2 = [bez(curve, 0.58), bez(curve, 0.6), bez(curve, 0.62), bez(curve, 0.64)]
                wb = w * 0.41 + 2 * 6 * math.sin(math.pi * 0.61)
                out.append(path(poly_d(taper_pts(c2, wb, wb - 1, 3)), gold[0], INK, 1.5))
            # sparkles: the rare one glitters
            for c, r in (((30, 30), 7), ((14, 100), 5), ((52, 200), 5)):
                out.append(star_path(c, r, r * 0.3, 4, "#fff6c0", INK, 1.2))
        return out

    # -- body and wing --------------------------------------------------------------------
    def body(self):
        base, shade, hl = self.k["body"]
        d = smooth_d(self.body_pts)
        top = self.body_pts[7]
        return shaded(d, base, shade, self.sw, 0.8, anchor=(top[0] - 10, top[1] + 4))

    def wing(self, raise_deg=0.0):
        base, shade, hl = self.k["wing"]
        sw = self.sw
        bx, by = self.body_pts[7]
        sh = (bx + 14, by + 14)  # shoulder
        pts = [sh, (sh[0] + 22, sh[1] + 20), (sh[0] + 8, sh[1] + 56), (sh[0] - 36, sh[1] + 64),
               (sh[0] - 72, sh[1] + 58), (sh[0] - 40, sh[1] + 34), (sh[0] - 16, sh[1] + 6)]
        d = smooth_d(pts, k=0.18)
        out = shaded(d, base, shade, sw, 0.78, anchor=(sh[0] - 4, sh[1] + 6))
        # covert bar and flight feather lines
        out.insert(-1, path(f"M{pt((sh[0] + 14, sh[1] + 30))} Q{pt((sh[0] - 10, sh[1] + 44))} "
                            f"{pt((sh[0] - 44, sh[1] + 42))}", "none", hl, 3))
        for i in range(3):
            y = sh[1] + 46 + i * 6
            out.insert(-1, path(f"M{pt((sh[0] + 4 - i * 6, y))} Q{pt((sh[0] - 24, y + 8))} "
                                f"{pt((sh[0] - 56 + i * 4, y + 6 - i))}", "none", shade if i else INK,
                                2))
        if raise_deg:
            return [g(out, f"rotate({n(raise_deg)} {pt(sh)})")]
        return out

    # -- neck cape ----------------------------------------------------------------------
    def hackles(self, flare=1.0):
        """The neck cape: one shape with a pointed, feathered lower edge draped over the
        shoulders, strand lines inside; `flare` spreads it (the ruff raised to fight)."""
        base, shade, hl = self.k["hackle"]
        sw = self.sw
        hx, hy = self.head
        bx, by = self.body_pts[7]
        fx, fy = self.body_pts[0]
        regal = self.k["stance"] == "regal"
        drop = 1.25 if regal else 1.0
        # tips run from the middle of the back round to the breast
        back = (bx - 46 * flare, by + 22 * drop)
        front = (fx + 4 * flare, fy + 22 * drop)
        mid = ((back[0] + front[0]) / 2 - 6, max(back[1], front[1]) + 24 * drop * flare)
        edge = quad(back, mid, front)
        ntip = 7
        nape = quad((hx - 14, hy - 12), (hx - 34 - 10 * flare, hy + 10), back)
        pts = [bez(nape, t / 5) for t in range(5)]
        for i in range(ntip + 1):
            t = i / ntip
            p = bez(edge, t)
            pts.append(p)  # tip
            if i < ntip:
                q = bez(edge, t + 0.5 / ntip)
                pts.append((q[0] + 3, q[1] - 11 * drop))  # notch between tips
        pts += [(fx + 2, fy - 4), (hx + 16, hy + 18)]
        d = poly_d(pts)
        out = [path(d, shade)]
        s = 0.8
        ax, ay = hx - 12, hy - 4
        out.append(g([path(d, base)], f"translate({n(ax * (1 - s))},{n(ay * (1 - s))}) scale({s})"))
        # strand lines from the nape to every other tip
        for i in range(1, ntip, 1):
            tip = bez(edge, i / ntip)
            root = (hx - 14 + i * 3, hy + 4 + i * 2)
            ctl = ((root[0] + tip[0]) / 2 - 6, (root[1] + tip[1]) / 2)
            col = hl if i % 2 else shade
            out.append(path(f"M{pt(root)} Q{pt(ctl)} {pt((tip[0] + 1, tip[1] - 6))}", "none", col, 2.2))
        out.append(path(d, "none", INK, sw))
        if self.kind == "ginaw":
            # frost on the hackle tips
            for i in range(0, ntip + 1):
                p = bez(edge, i / ntip)
                out.append(path(poly_d([(p[0] - 2, p[1] - 7), (p[0], p[1] - 1), (p[0] + 3, p[1] - 6)]), "#ffffff"))
        if regal:
            gold = self.k["gold"]
            # the gold collar band round the neck
            c = [(hx - 26, hy + 24), (hx - 10, hy + 36), (hx + 6, hy + 36), (hx + 16, hy + 28)]
            out.append(path(poly_d(taper_pts(c, 8, 8, 8)), gold[0], INK, 2.5))
            out.append(path(poly_d([bez(c, t / 6) for t in range(7)], False), "none", gold[2], 1.8))
            for t in (0.2, 0.5, 0.8):
                q = bez(c, t)
                out.append(f'<circle cx="{n(q[0])}" cy="{n(q[1])}" r="2.6" fill="{self.k["accent"]}" '
                           f'stroke="{INK}" stroke-width="1.2"/>')
        return out

    # -- head ----------------------------------------------------------------------------
    def comb(self):
        base, shade, hl = self.k["comb"]
        hx, hy = self.head
        st = self.k["comb_style"]
        if st == "dubbed":  # a cut-down fighter's comb: low bumps
            pts = [(hx - 14, hy - 10), (hx - 14, hy - 24), (hx - 4, hy - 22), (hx + 2, hy - 30),
                   (hx + 10, hy - 22), (hx + 18, hy - 24), (hx + 16, hy - 10)]
        elif st == "big":
            pts = [(hx - 16, hy - 8), (hx - 22, hy - 24), (hx - 12, hy - 22), (hx - 10, hy - 40),
                   (hx - 2, hy - 26), (hx + 4, hy - 44), (hx + 8, hy - 26), (hx + 16, hy - 40),
                   (hx + 16, hy - 22), (hx + 26, hy - 30), (hx + 18, hy - 10)]
        elif st == "crown":  # tall, even points like a crown
            pts = [(hx - 14, hy - 10), (hx - 20, hy - 30), (hx - 8, hy - 22), (hx - 4, hy - 44),
                   (hx + 4, hy - 24), (hx + 12, hy - 44), (hx + 14, hy - 22), (hx + 26, hy - 32),
                   (hx + 16, hy - 8)]
        else:
            pts = [(hx - 14, hy - 8), (hx - 20, hy - 22), (hx - 10, hy - 20), (hx - 6, hy - 34),
                   (hx + 2, hy - 22), (hx + 8, hy - 36), (hx + 12, hy - 20), (hx + 22, hy - 28),
                   (hx + 16, hy - 8)]
        d = smooth_d(pts, k=0.12)
        return shaded(d, base, shade, self.sw, 0.8, anchor=(hx, hy - 30))

    def beak(self, open_=0.0):
        base, shade = self.k["beak"]
        hx, hy = self.head
        sw = self.sw
        L = sw / 4  # fine lines follow the outline weight
        hinge = (hx + 15, hy + 3)
        up = f"M{pt((hx + 15, hy - 7))} C{pt((hx + 24, hy - 8))} {pt((hx + 34, hy - 2))} {pt((hx + 37, hy + 6))} " \
             f"C{pt((hx + 29, hy + 3))} {pt((hx + 21, hy + 3))} {pt((hx + 15, hy + 4))}Z"
        lo = f"M{pt((hx + 15, hy + 4))} L{pt((hx + 32, hy + 6))} C{pt((hx + 27, hy + 10))} {pt((hx + 20, hy + 11))} " \
             f"{pt((hx + 15, hy + 10))}Z"
        out = []
        if open_:
            out.append(path(f"M{pt((hx + 15, hy - 1))} L{pt((hx + 34, hy - 6))} L{pt((hx + 30, hy + 18))}Z", "#7a1a16",
                            INK, 2 * L))
        out.append(g([path(lo, shade, INK, sw * 0.8)], f"rotate({n(open_ * 34)} {pt(hinge)})"))
        out.append(g([path(up, base, INK, sw * 0.8),
                      path(f"M{pt((hx + 14, hy - 3))} Q{pt((hx + 24, hy - 4))} {pt((hx + 30, hy + 1))}", "none",
                           "#ffffff", 1.6 * L, 'stroke-opacity="0.6"')],
                     f"rotate({n(-open_ * 18)} {pt(hinge)})"))
        return out

    def head_parts(self, eyes="open", open_=0.0):
        hx, hy = self.head
        sw = self.sw
        L = sw / 4  # fine lines follow the outline weight
        cbase, cshade, chl = self.k["comb"]
        hbase, hshade, hhl = self.k["hackle"]
        out = []
        out += self.comb()
        # wattles hang below the beak
        wd = f"M{pt((hx + 6, hy + 6))} C{pt((hx + 22, hy + 10))} {pt((hx + 22, hy + 32))} {pt((hx + 12, hy + 34))} " \
             f"C{pt((hx + 2, hy + 34))} {pt((hx - 2, hy + 18))} {pt((hx + 6, hy + 6))}Z"
        out += shaded(wd, cbase, cshade, sw, 0.75, anchor=(hx + 14, hy + 10))
        # head and red face
        out.append(f'<circle cx="{n(hx)}" cy="{n(hy)}" r="19" fill="{hshade}"/>')
        out.append(f'<circle cx="{n(hx + 1.5)}" cy="{n(hy - 2.5)}" r="16" fill="{hbase}"/>')
        out.append(f'<ellipse cx="{n(hx + 6)}" cy="{n(hy + 1)}" rx="10" ry="9" fill="{cbase}"/>')
        out.append(f'<ellipse cx="{n(hx - 6)}" cy="{n(hy + 7)}" rx="4" ry="5" fill="{cshade}"/>')
        out.append(f'<circle cx="{n(hx)}" cy="{n(hy)}" r="19" fill="none" stroke="{INK}" stroke-width="{n(sw)}"/>')
        out += self.beak(open_)
        ex, ey = hx + 7, hy - 2
        if eyes == "open":
            out.append(f'<circle cx="{n(ex)}" cy="{n(ey)}" r="5" fill="{self.k["eye"]}" stroke="{INK}" '
                       f'stroke-width="{n(2 * L)}"/>')
            out.append(f'<circle cx="{n(ex + 1.2)}" cy="{n(ey)}" r="2.4" fill="#120804"/>')
            out.append(f'<circle cx="{n(ex - 1.4)}" cy="{n(ey - 1.8)}" r="1.2" fill="#ffffff"/>')
            # a hard brow gives the fighting scowl
            out.append(path(poly_d([(ex - 11, ey - 11), (ex + 9, ey - 6), (ex + 8, ey - 3), (ex - 10, ey - 6.5)]),
                            INK))
        elif eyes == "x":
            for a, b in (((-4, -4), (4, 4)), ((-4, 4), (4, -4))):
                out.append(path(f"M{pt((ex + a[0], ey + a[1]))} L{pt((ex + b[0], ey + b[1]))}", "none", INK, 3 * L))
        else:  # squeezed shut in effort
            out.append(path(f"M{pt((ex - 5, ey - 1))} Q{pt((ex, ey + 3))} {pt((ex + 5, ey - 1))}", "none", INK, 3 * L))
            out.append(path(poly_d([(ex - 11, ey - 10), (ex + 9, ey - 5), (ex + 8, ey - 2), (ex - 10, ey - 5.5)]),
                            INK))
        if self.kind == "peklat":
            # the scar: a pale seam cut straight across the eye, with stitches
            a, b = (ex - 10, ey - 12), (ex + 8, ey + 12)
            S = 0.5 + 0.5 * L
            out.append(path(f"M{pt(a)} L{pt(b)}", "none", INK, 5.5 * S))
            out.append(path(f"M{pt(a)} L{pt(b)}", "none", "#f6cfae", 2.8 * S))
            for t in (0.25, 0.5, 0.75):
                q = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                out.append(path(f"M{pt((q[0] - 3.5, q[1] + 2.5))} L{pt((q[0] + 3.5, q[1] - 2.5))}", "none", INK, 1.6 * S))
        return out

    # -- legs ----------------------------------------------------------------------------
    def leg(self, hock, ankle, near=True, step=0):
        lb, ls = self.k["legs"]
        col = lb if near else ls
        sw = self.sw
        thick = 9 if self.kind == "peklat" else 7
        ax, ay = ankle
        out = []
        toes = [(ax + 20, ay + 8), (ax + 14, ay + 10), (ax - 12, ay + 8)]
        lines = [f"M{pt(hock)} L{pt(ankle)}"] + [f"M{pt(ankle)} L{pt(t)}" for t in toes]
        spur = (hock[0] + (ax - hock[0]) * 0.62, hock[1] + (ay - hock[1]) * 0.62)
        lines.append(f"M{pt(spur)} L{pt((spur[0] - 9, spur[1] + 2))}")
        for w, c in ((thick + sw * 1.6, INK), (thick, col)):
            for i, l in enumerate(lines):
                ww = w if i == 0 else w - 2.5
                if i == len(lines) - 1:
                    ww = w - 3
                out.append(path(l, "none", c, ww))
        if near:
            out.append(path(f"M{pt((hock[0] + 1.5, hock[1] + 4))} L{pt((ax + 1.5, ay - 4))}", "none", "#ffffff", 1.6,
                            'stroke-opacity="0.45"'))
        for t in toes[:2]:
            out.append(f'<circle cx="{n(t[0] + 2)}" cy="{n(t[1] + 0.5)}" r="1.8" fill="{INK}"/>')
        return out

    # -- whole poses -----------------------------------------------------------------------
    HIP = (128, 190)

    def figure(self, tilt=0.0, shift=(0, 0), wing_raise=0.0, eyes="open", beak_open=0.0,
               feet=((118, 238), (138, 238)), hock_drop=0.0, flare=1.0, bend=0.0, reach=(0, 0)):
        """Assembles the rooster. The upper body turns by `tilt` about the hip and moves by
        `shift`; the legs are re-drawn to meet it, so the feet stay planted."""
        hip = self.HIP
        tf = f"translate({n(shift[0])},{n(shift[1])}) rotate({n(tilt)} {pt(hip)})"

        def moved(p):
            q = rot(p, tilt, hip)
            return (q[0] + shift[0], q[1] + shift[1])

        far_h, near_h = moved((118, 196 + hock_drop)), moved((134, 198 + hock_drop))
        out = []
        for h, a, near in ((far_h, feet[0], False), (near_h, feet[1], True)):
            if bend:
                # crouch: the shank folds back at the hock, the knee sits behind the foot
                knee = (a[0] - bend, (h[1] + a[1]) / 2)
                out += self.leg(knee, a, near)
                lb, ls = self.k["legs"]
                out.append(path(f"M{pt(h)} L{pt(knee)}", "none", INK, 9 + self.sw * 1.6))
                out.append(path(f"M{pt(h)} L{pt(knee)}", "none", lb if near else ls, 9))
            else:
                out += self.leg(h, a, near)
        home = self.head
        self.head = (home[0] + reach[0], home[1] + reach[1])  # neck stretched for a peck
        upper = []
        upper += self.tail()
        upper += self.body()
        upper += self.hackles(flare)
        upper += self.wing(wing_raise)
        upper += self.head_parts(eyes, beak_open)
        self.head = home
        out.append(g(upper, tf))
        return out


def rooster_svg(kind, pose="idle"):
    r = Rooster(kind)
    k = KINDS[kind]
    body = []
    defs = ""
    if pose == "idle":
        body = r.figure()
    elif pose == "attack":
        body = r.figure(tilt=16, shift=(-16, 6), wing_raise=70, beak_open=1.0, reach=(10, 8), feet=((108, 238), (150, 238)),
                        flare=1.25)
        # speed streaks behind the lunge
        for i, y in enumerate((90, 122, 154)):
            body.insert(0, path(f"M{n(30 - i * 6)},{y} L{n(78 - i * 8)},{y + 6}", "none", "#ffffff", 4,
                                'stroke-opacity="0.55"'))
    elif pose == "hit":
        body = r.figure(tilt=-16, shift=(-10, 2), wing_raise=30, eyes="x", beak_open=0.6,
                        feet=((116, 238), (136, 238)))
        body += loose_feathers(r, seed=len(kind), count=5, box=(200, 8, 248, 150))
        # impact star where the blow landed
        body.append(star_path((214, 92), 18, 8, 9, "#fff3b0", INK, 2.5))
    elif pose == "charge":
        acc = k["accent"]
        defs = (f'<radialGradient id="aura" cx="50%" cy="50%" r="50%">'
                f'<stop offset="0" stop-color="{acc}" stop-opacity="0.75"/>'
                f'<stop offset="1" stop-color="{acc}" stop-opacity="0"/></radialGradient>')
        body.append('<ellipse cx="128" cy="150" rx="126" ry="104" fill="url(#aura)"/>')
        # flickering tongues of the aura rising round the body
        rnd = random.Random(7 + len(kind))
        for i in range(8):
            x = 24 + i * 30 + rnd.uniform(-6, 6)
            top = 30 + abs(i - 3.5) * 16 + rnd.uniform(-8, 8)
            curve = [(x, 244), (x - 22, (top + 244) / 2 + 20), (x + 14, (top + 244) / 2 - 10), (x - 2, top)]
            body.append(path(poly_d(taper_pts(curve, 22, 0, 8, bulge=4)), acc, None, None,
                             'fill-opacity="0.35"'))
            body.append(path(poly_d(taper_pts(curve, 8, 0, 8)), "#ffffff", None, None, 'fill-opacity="0.35"'))
        body += r.figure(tilt=10, shift=(4, 26), wing_raise=14, eyes="open", bend=14, flare=1.15)
        for i in range(7):
            a = rnd.uniform(0, math.tau)
            rr = rnd.uniform(80, 118)
            c = (128 + rr * math.cos(a), 150 + rr * 0.85 * math.sin(a))
            body.append(star_path(c, 6, 2, 4, "#ffffff", acc, 1.5, 'opacity="0.9"'))
    return svg(256, 256, body, defs)


def snowflake(c, r, col, sw):
    d = "".join(f"M{pt(c)} L{pt((c[0] + r * math.cos(a * math.pi / 3), c[1] + r * math.sin(a * math.pi / 3)))}"
                for a in range(6))
    return path(d, "none", col, sw)


PORTRAIT_HEAD = (292, 196)
PORTRAIT_SCALE = 4.4


def portrait_parts(kind, eyes="open"):
    """The close-up: the sprite's head drawn large over a cape of long neck feathers. The
    outline weight is set so it lands near 6 px at 512."""
    r = Rooster(kind)
    k = r.k
    base, shade, hl = k["hackle"]
    px, py = PORTRAIT_HEAD
    sw = 6.5
    out = []
    # neck mass under the strands
    neck = [(px - 70, py - 30), (px + 40, py + 70), (px + 110, py + 200), (px + 160, 525), (-40, 525),
            (px - 200, py + 170), (px - 110, py + 40)]
    out.append(path(smooth_d(neck), shade, INK, sw))
    rnd = random.Random(len(kind) * 31)
    strands = 9
    for i in range(strands):
        t = i / (strands - 1)
        a = math.radians(215 - 135 * t)  # from behind the head round to under the throat
        root = (px + 62 * math.cos(a), py + 62 * math.sin(a))
        tip = (30 + 380 * t + rnd.uniform(-12, 12), 505 + rnd.uniform(-10, 14) + 10 * math.sin(math.pi * t))
        ctl = ((root[0] + tip[0]) / 2 - 40, (root[1] + tip[1]) / 2 - 10)
        curve = quad(root, ctl, tip)
        w = 80 - 16 * abs(t - 0.5)
        vein = hl if (i % 2 or kind == "black") else None
        out += feather(curve, w, base, shade, sw, bulge=12, vein=vein, steps=12, vw=5)
        if kind == "ginaw":
            fc = [bez(curve, 0.7), bez(curve, 0.8), bez(curve, 0.9), tip]
            out.append(path(poly_d(taper_pts(fc, 22, 0, 5)), "#ffffff", None, None, 'fill-opacity="0.9"'))
            out.append(path(poly_d([bez(curve, 0.72), bez(curve, 0.95)], False), "none", k["accent"], 4))
    if kind == "yare":
        gold = k["gold"]
        c = [(px - 150, py + 150), (px - 60, py + 210), (px + 50, py + 215), (px + 120, py + 170)]
        out.append(path(poly_d(taper_pts(c, 40, 40, 14)), gold[0], INK, sw))
        out.append(path(poly_d(taper_pts(c, 16, 16, 14, shift=0.0)), gold[1]))
        out.append(path(poly_d([bez(c, j / 12) for j in range(13)], False), "none", gold[2], 4,
                        'transform="translate(0,-11)"'))
        for j, tt in enumerate((0.12, 0.35, 0.6, 0.85)):
            q = bez(c, tt)
            rr = 13 if j % 2 else 10
            out.append(path(poly_d([(q[0], q[1] - rr), (q[0] + rr * 0.8, q[1]), (q[0], q[1] + rr),
                                    (q[0] - rr * 0.8, q[1])]), k["accent"], INK, 3))
            out.append(f'<circle cx="{n(q[0] - 2)}" cy="{n(q[1] - 4)}" r="2.5" fill="#ffffff"/>')
    if kind == "peklat":
        # an old gash across the neck feathers too
        out.append(path("M150,330 L240,400", "none", INK, 12))
        out.append(path("M150,330 L240,400", "none", "#f6cfae", 6))
    r.sw = sw / PORTRAIT_SCALE
    r.head = (0, 0)
    out.append(g(r.head_parts(eyes), f"translate({px},{py}) scale({PORTRAIT_SCALE})"))
    # a shine across the crown
    out.append(path(f"M{px - 52},{py - 40} Q{px - 30},{py - 66} {px + 4},{py - 70}", "none", "#ffffff", 7,
                    'stroke-opacity="0.35"'))
    if kind == "yare":
        for c, rr in (((70, 90), 22), ((460, 330), 16), ((120, 250), 12), ((430, 60), 14)):
            out.append(star_path(c, rr, rr * 0.28, 4, "#fff6c0", INK, 2.5))
    if kind == "ginaw":
        for c, rr in (((80, 110), 26), ((450, 360), 20), ((150, 40), 16)):
            out.append(snowflake(c, rr, INK, 9))
            out.append(snowflake(c, rr, "#e9fbff", 4.5))
    return out


def portrait_svg(kind):
    return svg(512, 512, portrait_parts(kind))


def star_path(c, ro, ri, pts_, fill, stroke=None, sw=2, extra=""):
    p = []
    for i in range(pts_ * 2):
        a = math.pi * i / pts_ - math.pi / 2
        r = ro if i % 2 == 0 else ri
        p.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return path(poly_d(p), fill, stroke, sw, extra)


def loose_feathers(r, seed, count, box, scale=1.0):
    rnd = random.Random(seed)
    cols = [r.k["body"], r.k["hackle"], r.k["tail"]]
    out = []
    for i in range(count):
        x = rnd.uniform(box[0], box[2])
        y = rnd.uniform(box[1], box[3])
        a = rnd.uniform(0, 360)
        ln = rnd.uniform(16, 24) * scale
        c = cols[i % 3]
        curve = quad((0, 0), (ln * 0.5, -ln * 0.18), (ln, 0))
        out.append(g(feather(curve, 7 * scale, c[0], c[1], 3 * scale, bulge=1.5 * scale),
                     f"translate({n(x)},{n(y)}) rotate({n(a)})"))
    return out


def critpanel_svg(kind):
    """The slash banner behind a critical strike. The burst and the face sit inside the
    central 1280 px, since narrow screens crop the sides."""
    k = KINDS[kind]
    acc = k["accent"]
    dark = k["body"][1]
    W, H = 1680, 360
    out = []
    band = [(0, 78), (W, 6), (W, 282), (0, 354)]
    out.append(path(poly_d([(0, 60), (W, -12), (W, 300), (0, 372)]), dark))
    out.append(path(poly_d(band), acc, INK, 6))
    # lighter top half of the band: one shade, one highlight
    out.append(path(poly_d([(0, 84), (W, 12), (W, 110), (0, 182)]), "#ffffff", None, None, 'fill-opacity="0.22"'))
    out.append(path(poly_d([(0, 300), (W, 228), (W, 276), (0, 348)]), INK, None, None, 'fill-opacity="0.25"'))
    rnd = random.Random(len(kind) * 7)
    # speed lines running along the slash
    for i in range(16):
        y = rnd.uniform(60, 330)
        x = rnd.uniform(0, W - 300)
        ln = rnd.uniform(160, 420)
        sl = -72 / W
        out.append(path(f"M{n(x)},{n(y + x * sl)} L{n(x + ln)},{n(y + (x + ln) * sl)}", "none", "#ffffff",
                        rnd.uniform(3, 8), 'stroke-opacity="0.55"'))
    # burst behind the head
    cx, cy = 880, 170
    pts = []
    for i in range(32):
        a = math.pi * i / 16
        r = (250 + rnd.uniform(-30, 40)) if i % 2 == 0 else 120
        pts.append((cx + r * math.cos(a) * 1.5, cy + r * math.sin(a)))
    out.append(path(poly_d(pts), "#fff6c8", INK, 5))
    pts = []
    for i in range(24):
        a = math.pi * i / 12 + 0.1
        r = 170 if i % 2 == 0 else 96
        pts.append((cx + r * math.cos(a) * 1.4, cy + r * math.sin(a)))
    out.append(path(poly_d(pts), acc, None, None, 'fill-opacity="0.55"'))
    # three claw slashes on the right of the face
    for i in range(3):
        x = 1130 + i * 46
        out.append(path(poly_d(taper_pts(quad((x, 40), (x + 40, 170), (x - 30, 320)), 4, 0, 8, bulge=12)), "#ffffff",
                        INK, 4))
    s = 0.72
    out.append(g(portrait_parts(kind), f"translate(650,8) scale({s})"))
    return svg(W, H, out)


def remains_svg(kind):
    """What is left in the ring: a heap of the kind's feathers over a soft shadow."""
    r = Rooster(kind)
    k = r.k
    defs = ('<radialGradient id="sh" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#000000" '
            'stop-opacity="0.45"/><stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>')
    out = ['<ellipse cx="128" cy="108" rx="118" ry="18" fill="url(#sh)"/>']
    rnd = random.Random(len(kind) * 13 + 5)
    cols = [k["tail"], k["wing"], k["body"], k["hackle"]]
    # a couple of long tail feathers laid out behind the heap tell the kind apart
    for i, (x0, y0, x1, y1) in enumerate(((22, 104, 140, 70), (40, 114, 170, 86))):
        tb, ts, th = k["tail"]
        curve = quad((x1, y1), ((x0 + x1) / 2, y1 - 30 + i * 10), (x0, y0))
        out += feather(curve, 16, tb, ts, 3.5, bulge=3, vein=th)
        if kind == "yare":
            gold = k["gold"]
            c2 = [bez(curve, 0.55), bez(curve, 0.58), bez(curve, 0.61), bez(curve, 0.64)]
            out.append(path(poly_d(taper_pts(c2, 9, 8, 3)), gold[0], INK, 1.5))
        if kind == "ginaw":
            fc = [bez(curve, 0.7), bez(curve, 0.8), bez(curve, 0.9), bez(curve, 1)]
            out.append(path(poly_d(taper_pts(fc, 6, 0, 4)), "#ffffff"))
    for i in range(20):
        t = i / 19
        x = 128 + rnd.uniform(-74, 74) * (1 - 0.55 * t)
        y = 106 - t * 50 + rnd.uniform(-4, 4)
        a = rnd.uniform(-35, 35) + (180 if rnd.random() < 0.5 else 0)
        ln = rnd.uniform(32, 46)
        c = cols[rnd.randrange(len(cols))] if i < 14 else k["hackle"]
        curve = quad((0, 0), (ln * 0.5, -ln * 0.25), (ln, 0))
        out.append(g(feather(curve, 3, c[0], c[1], 3.5, bulge=6.5, vein=c[2], steps=7),
                     f"translate({n(x - ln / 2)},{n(y)}) rotate({n(a)} {n(ln / 2)} 0)"))
    if kind == "yare":
        for c, rr in (((70, 40), 7), ((190, 30), 9), ((150, 14), 5)):
            out.append(star_path(c, rr, rr * 0.3, 4, "#fff6c0", INK, 1.2))
    if kind == "ginaw":
        for c in ((60, 50), (200, 46)):
            out.append(snowflake(c, 8, INK, 4))
            out.append(snowflake(c, 8, "#e9fbff", 2))
    return svg(256, 128, out, defs)


def badge_svg(side):
    """Side badge: a shield whose chevron and numeral point to its side, so colour is not
    the only cue."""
    col, lite = ("#1f5fd6", "#5c8ff0") if side == "blue" else ("#d62b1f", "#f06a52")
    shield = "M64,8 L114,22 L110,70 C104,98 86,112 64,122 C42,112 24,98 18,70 L14,22Z"
    out = [path(shield, col),
           path("M64,14 L108,26 L105,62 C80,60 50,50 20,62 L18,26Z", lite),
           path(shield, "none", INK, 6)]
    if side == "blue":
        chev = "M56,40 L32,64 L56,88"
        num = "M76,46 L88,38 L88,90"
    else:
        chev = "M72,40 L96,64 L72,88"
        num = "M34,48 C34,34 58,34 58,50 C58,62 38,72 34,90 L60,90"
    for d in (chev, num):
        out.append(path(d, "none", INK, 17))
        out.append(path(d, "none", "#ffffff", 10))
    return svg(128, 128, out)


def dmg_burst_svg():
    out = [star_path((64, 64), 62, 36, 12, "#ffd23a", INK, 5),
           star_path((64, 64), 42, 26, 12, "#fff8d8"),
           '<circle cx="64" cy="64" r="20" fill="#ffffff"/>']
    return svg(128, 128, out)


def shadow_svg():
    defs = ('<radialGradient id="s" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#1a0c04" '
            'stop-opacity="0.55"/><stop offset="1" stop-color="#1a0c04" stop-opacity="0"/></radialGradient>')
    return svg(256, 64, ['<ellipse cx="128" cy="32" rx="126" ry="30" fill="url(#s)"/>'], defs)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                                  "assets", "sprites")
    os.makedirs(out_dir, exist_ok=True)
    files = {}
    for kind in ORDER:
        files[f"rooster_{kind}.svg"] = rooster_svg(kind, "idle")
        files[f"rooster_{kind}_attack.svg"] = rooster_svg(kind, "attack")
        files[f"rooster_{kind}_hit.svg"] = rooster_svg(kind, "hit")
        files[f"rooster_{kind}_charge.svg"] = rooster_svg(kind, "charge")
        files[f"portrait_{kind}.svg"] = portrait_svg(kind)
        files[f"critpanel_{kind}.svg"] = critpanel_svg(kind)
        files[f"remains_{kind}.svg"] = remains_svg(kind)
    files["badge_blue.svg"] = badge_svg("blue")
    files["badge_red.svg"] = badge_svg("red")
    files["dmg_burst.svg"] = dmg_burst_svg()
    files["shadow.svg"] = shadow_svg()
    for name, text in files.items():
        with open(os.path.join(out_dir, name), "w") as f:
            f.write(text)
    print(f"wrote {len(files)} files to {os.path.normpath(out_dir)}")


if __name__ == "__main__":
    main()
