#!/usr/bin/env python3
"""Writes the scene, gacha and UI pictures under assets/sprites/ as plain SVG.

Only the SVG subset the game's rasteriser draws is used: path, rect, circle, ellipse, line, polygon,
groups with transforms, and two-stop gradients. No text, filters, masks, clip paths or <use>, so every
repeated shape is written out in full. Layouts use a fixed random seed so the files only change when
this script does.

usage: python3 tools/art/scenes.py [output-dir]
"""

import math
import os
import random
import sys

OUT = "#2a1608"  # the warm outline every picture shares

# ----------------------------------------------------------------------------------------------
# small writers


def n(v):
    """Numbers with at most one decimal keep the files small."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    if fill is not None:
        a.append(f'fill="{fill}"')
    if stroke is not None:
        a.append(f'stroke="{stroke}"')
    if sw is not None:
        a.append(f'stroke-width="{n(sw)}"')
        a.append('stroke-linejoin="round" stroke-linecap="round"')
    if op is not None:
        a.append(f'opacity="{op}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill="none", stroke=None, sw=None, op=None, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, sw, op, extra)}/>'


def opath(d, fill, sw=4, op=None):
    """A filled shape with the house outline."""
    return path(d, fill, OUT, sw, op)


def circle(cx, cy, r, fill="none", stroke=None, sw=None, op=None):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" {attrs(fill, stroke, sw, op)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, op=None):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" {attrs(fill, stroke, sw, op)}/>'


def rect(x, y, w, h, fill="none", stroke=None, sw=None, rx=0, op=None):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r} {attrs(fill, stroke, sw, op)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=4, op=None):
    return f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" {attrs(None, stroke, sw, op)}/>'


def poly(pts, fill="none", stroke=None, sw=None, op=None):
    p = " ".join(f"{n(x)},{n(y)}" for x, y in pts)
    return f'<polygon points="{p}" {attrs(fill, stroke, sw, op)}/>'


def group(body, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{op}"' if op is not None else ""
    return f"<g{t}{o}>{''.join(body) if isinstance(body, list) else body}</g>"


def lingrad(gid, c1, c2, x1=0, y1=0, x2=0, y2=1, o1=1, o2=1):
    # the rasteriser reads bare numbers as user units even in bounding-box space, so use percentages
    return (
        f'<linearGradient id="{gid}" x1="{x1 * 100}%" y1="{y1 * 100}%" x2="{x2 * 100}%" y2="{y2 * 100}%">'
        f'<stop offset="0" stop-color="{c1}" stop-opacity="{o1}"/>'
        f'<stop offset="1" stop-color="{c2}" stop-opacity="{o2}"/></linearGradient>'
    )


def radgrad(gid, c1, c2, o1=1, o2=0):
    return (
        f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
        f'<stop offset="0" stop-color="{c1}" stop-opacity="{o1}"/>'
        f'<stop offset="1" stop-color="{c2}" stop-opacity="{o2}"/></radialGradient>'
    )


def svg(w, h, body, defs=(), vw=None, vh=None):
    vw = vw or w
    vh = vh or h
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">'
        f"{d}{''.join(body)}</svg>\n"
    )


def pts_d(pts, close=True):
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def circ_d(cx, cy, r):
    """A circle as a sub-path, so many of them can share one path element."""
    return f"M{n(cx - r)},{n(cy)} a{n(r)},{n(r)} 0 1,0 {n(2 * r)},0 a{n(r)},{n(r)} 0 1,0 {n(-2 * r)},0 Z"


def arc_pts(cx, cy, rx, ry, a0, a1, steps):
    """Points along an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def star_pts(cx, cy, r1, r2, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / k)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ----------------------------------------------------------------------------------------------
# the rooster, drawn facing right in a 400 x 400 box with its feet near y = 380


ROOSTERS = {
    # body, shade, highlight, hackle, tail, tail tip, comb, legs, accent
    "peklat": dict(body="#d9531e", shade="#a3361a", hi="#f58a3e", hackle="#f2a23a", tail="#6e1d12",
                   tip="#f07a22", comb="#d62b1f", legs="#e8b84a", accent="#ff8a1f"),
    "ginaw": dict(body="#cfe6f5", shade="#8fb8d8", hi="#ffffff", hackle="#e8f6ff", tail="#7fb0d6",
                  tip="#7ff3ff", comb="#e0485a", legs="#f0d26a", accent="#27d3e6"),
    "yare": dict(body="#4a1f7a", shade="#2c0f4e", hi="#7d4bc0", hackle="#6a34a8", tail="#2a0c48",
                 tip="#e02bd0", comb="#c8182e", legs="#e8b22a", accent="#e02bd0"),
    "black": dict(body="#1c1c22", shade="#0c0c10", hi="#2f8a5a", hackle="#24302a", tail="#121418",
                  tip="#2f8a5a", comb="#d62b1f", legs="#e8b22a", accent="#2f8a5a"),
}


def rooster(c, sw=4, long_tail=False, scar=False, band=False, crowing=False):
    """Parts back to front: far leg, tail, body, wing, neck, head."""
    b = []
    # legs first so the body hides their tops
    for (hx, hy, fx, fy) in ((198, 305, 192, 372), (236, 305, 244, 370)):
        legd = f"M{hx},{hy} L{fx},{fy} M{fx},{fy} L{fx + 30},{fy + 6} M{fx},{fy} L{fx - 22},{fy + 8} M{fx},{fy} L{fx + 14},{fy + 12}"
        b.append(path(legd, stroke=OUT, sw=sw + 8))
        b.append(path(legd, stroke=c["legs"], sw=8))
        # the spur
        b.append(path(f"M{fx - 2},{fy - 18} L{fx - 16},{fy - 24}", stroke=OUT, sw=sw + 5))
        b.append(path(f"M{fx - 2},{fy - 18} L{fx - 16},{fy - 24}", stroke=c["legs"], sw=5))
    # tail: sickle feathers that rise behind the rump and fall away
    if long_tail:
        feathers = [
            (118, 212, 60, 40, -30, 110, 4, 300),
            (114, 226, 40, 70, -38, 160, 0, 360),
            (112, 240, 30, 110, -30, 210, 10, 392),
            (110, 254, 40, 160, -10, 250, 30, 396),
        ]
    else:
        feathers = [
            (118, 212, 80, 70, 30, 90, 20, 190),
            (114, 226, 62, 92, 14, 120, 8, 232),
            (112, 240, 56, 130, 16, 170, 26, 272),
            (112, 252, 70, 180, 40, 210, 56, 290),
        ]
    for i, (bx, by, c1x, c1y, c2x, c2y, tx, ty) in enumerate(feathers):
        # outer curve to the tip, inner curve back to the base
        d = (f"M{bx},{by} C{c1x},{c1y - 60} {c2x},{c2y - 40} {tx},{ty} "
             f"C{c2x + 34},{c2y} {c1x + 30},{c1y + 10} {bx + 4},{by + 26} Z")
        b.append(opath(d, c["tail"] if i % 2 == 0 else c["shade"], sw))
        # a coloured tip on each feather
        tipd = (f"M{tx},{ty} C{tx + 4},{ty - 22} {tx + 8},{ty - 34} {tx + 14},{ty - 44} "
                f"C{tx + 22},{ty - 28} {tx + 20},{ty - 14} {tx},{ty} Z")
        b.append(opath(tipd, c["tip"], sw * 0.6))
    # body
    b.append(opath("M105,215 C140,190 200,185 240,190 C275,195 302,225 302,262 C302,302 265,326 215,326 "
                   "C165,326 124,306 110,276 C100,256 98,232 105,215 Z", c["body"], sw))
    b.append(path("M116,278 C140,310 180,324 215,324 C265,324 300,300 300,262 C285,296 250,306 215,306 "
                  "C172,306 136,296 116,278 Z", c["shade"]))
    b.append(path("M128,206 C168,190 220,188 250,196 C222,199 176,203 138,216 Z", c["hi"]))
    # wing
    b.append(opath("M160,226 C198,204 252,214 268,246 C254,278 210,292 156,282 C174,266 176,246 160,226 Z",
                   c["shade"], sw))
    b.append(path("M180,250 C210,246 236,250 252,258 M176,266 C204,266 228,268 244,272", stroke=OUT, sw=sw * 0.6))
    # neck with its hackle fringe over the shoulder
    if crowing:
        neck = ("M210,206 C206,160 244,120 280,92 L318,100 C326,140 318,190 302,238 L288,226 L280,242 "
                "L268,226 L258,240 L246,222 L234,232 L226,212 Z")
    else:
        neck = ("M210,206 C206,166 234,132 262,104 L306,110 C322,140 318,192 302,238 L288,226 L280,242 "
                "L268,226 L258,240 L246,222 L234,232 L226,212 Z")
    b.append(opath(neck, c["hackle"], sw))
    if band:
        b.append(opath("M226,196 C250,206 280,210 302,206 L302,222 C280,228 248,224 222,212 Z", "#e8b22a", sw * 0.8))
        b.append(path("M232,203 C254,211 278,214 298,212", stroke="#fff2a8", sw=2.5))
    # head (tilted up when crowing)
    head = []
    head.append(opath("M262,84 C256,64 268,56 276,70 C278,50 296,48 295,68 C302,52 318,58 309,76 "
                      "C320,72 326,86 308,90 Z", c["comb"], sw))
    head.append(opath("M298,112 C294,136 312,144 317,127 C320,116 311,110 302,110 Z", c["comb"], sw))
    if crowing:
        head.append(opath("M304,92 L338,88 L310,100 Z", c["legs"], sw * 0.8))
        head.append(opath("M306,106 L336,112 L304,114 Z", c["legs"], sw * 0.8))
    else:
        head.append(opath("M305,93 L337,104 L304,114 Z", c["legs"], sw))
    head.append(circle(283, 100, 26, c["hackle"], OUT, sw))
    head.append(circle(290, 96, 5.5, OUT))
    head.append(circle(291.5, 94.5, 1.8, "#ffffff"))
    if scar:
        # a pale, stitched scar slashing over the eye
        head.append(path("M276,78 L300,116", stroke="#5a1a0e", sw=8))
        head.append(path("M276,78 L300,116", stroke="#ffd2b0", sw=4))
        head.append(path("M280,92 L290,88 M287,103 L297,99", stroke="#ffd2b0", sw=2.5))
    if crowing:
        b.append(group(head, "rotate(-14 283 100)"))
    else:
        b.extend(head)
    return "".join(b)


def write(outdir, name, text):
    with open(os.path.join(outdir, name), "w") as f:
        f.write(text)


# ----------------------------------------------------------------------------------------------
# shared scenery


def bamboo_pole(x1, y1, x2, y2, w, fill="#c9a24a", shade="#9a7430", joints=4, sw=3):
    """A bamboo pole as a thick outlined stroke with darker joint rings."""
    b = [line(x1, y1, x2, y2, OUT, w + sw * 2), line(x1, y1, x2, y2, fill, w)]
    # a thin highlight along one side
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy) or 1
    px, py = -dy / ln * w * 0.25, dx / ln * w * 0.25
    b.append(line(x1 + px, y1 + py, x2 + px, y2 + py, "#e8cc80", w * 0.2))
    for i in range(1, joints + 1):
        t = i / (joints + 1)
        cx, cy = x1 + dx * t, y1 + dy * t
        nx, ny = -dy / ln * w * 0.55, dx / ln * w * 0.55
        b.append(line(cx - nx, cy - ny, cx + nx, cy + ny, shade, max(2, w * 0.22)))
    return "".join(b)


def ring(cx=840, cy=600, rx=830, ry=185):
    """The sand ring: a wide ellipse whose back edge sits behind the fighters' feet."""
    b = [ellipse(cx, cy, rx + 10, ry + 10, "#6b3f1c", OUT, 5)]
    b.append(ellipse(cx, cy, rx, ry, "url(#sand)", OUT, 4))
    # a darker trampled band near the wall and a pale centre where the fight happens
    b.append(ellipse(cx, cy + 30, rx * 0.62, ry * 0.5, "#e8c37a", op="0.55"))
    b.append(ellipse(cx, cy + 40, rx * 0.3, ry * 0.22, "#f2d594", op="0.5"))
    rnd = random.Random(7)
    specks = []
    for _ in range(90):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0.05, 0.92))
        x, y = cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r
        if y < cy - ry + 20:
            continue
        w = rnd.uniform(4, 10)
        specks.append(f"M{n(x)},{n(y)} h{n(w)}")
    b.append(path(" ".join(specks), stroke="#a9793a", sw=3, op="0.6"))
    return "".join(b)


def ring_wall(cx=840, cy=600, rx=830, ry=185, posts=True):
    """Back half of the bamboo rail that rings the sand, with posts and two rails."""
    b = []
    # the low board wall at the foot of the rail
    top = arc_pts(cx, cy - 30, rx + 10, ry + 10, 180, 360, 40)
    base = arc_pts(cx, cy, rx + 10, ry + 10, 360, 180, 40)
    b.append(opath(pts_d(top + base), "#7a4a22", 4))
    b.append(path(pts_d(arc_pts(cx, cy - 26, rx + 10, ry + 10, 180, 360, 40), close=False), stroke="#9a6232", sw=5))
    # posts stand on the wall
    if posts:
        for i in range(0, 13):
            a = 180 + i * 15
            x, y = cx + (rx + 10) * math.cos(math.radians(a)), cy - 30 + (ry + 10) * math.sin(math.radians(a))
            b.append(bamboo_pole(x, y, x, y - 110, 16, joints=2))
    # two horizontal rails following the curve
    for lift, w in ((60, 12), (104, 14)):
        pts = arc_pts(cx, cy - 30 - lift, rx + 10, ry + 10, 180, 360, 48)
        d = pts_d(pts, close=False)
        b.append(path(d, stroke=OUT, sw=w + 6))
        b.append(path(d, stroke="#c9a24a", sw=w))
        b.append(path(pts_d([(x, y - w * 0.25) for x, y in pts], close=False), stroke="#e8cc80", sw=w * 0.25))
        # joint marks along the rail
        marks = []
        for x, y in pts[2:-2:3]:
            marks.append(f"M{n(x)},{n(y - w / 2)} v{n(w)}")
        b.append(path(" ".join(marks), stroke="#9a7430", sw=3))
    return "".join(b)


def front_rail(y=690):
    """The near rail along the bottom edge, low enough to leave the fighters' feet clear."""
    b = [rect(-10, y + 8, 1700, 40, "#6b3f1c", OUT, 4)]
    for x in range(40, 1700, 160):
        b.append(bamboo_pole(x, y - 10, x, 740, 18, joints=1))
    b.append(bamboo_pole(-20, y + 4, 1700, y + 4, 14, joints=10))
    return "".join(b)


def dusk_sky_defs():
    return [
        lingrad("sky", "#2b1a4e", "#f28a3c", 0, 0, 0, 1),
        lingrad("sand", "#d6a45a", "#b9823f", 0, 0, 0, 1),
    ]


def palm(x, y, h, lean=0.0, fill="#24131f", scale=1.0):
    """A coconut palm silhouette: a curved trunk and a crown of drooping fronds."""
    tx, ty = x + lean * h, y - h
    b = [path(f"M{n(x - 9 * scale)},{n(y)} Q{n(x + lean * h * 0.2)},{n(y - h * 0.5)} {n(tx - 4 * scale)},{n(ty)} "
              f"L{n(tx + 4 * scale)},{n(ty)} Q{n(x + lean * h * 0.2 + 12 * scale)},{n(y - h * 0.5)} {n(x + 9 * scale)},{n(y)} Z",
              fill)]
    fronds = []
    for ang, ln in ((-170, 1.0), (-140, 0.9), (-110, 0.7), (-70, 0.7), (-40, 0.9), (-10, 1.0), (150, 0.6), (30, 0.6)):
        a = math.radians(ang)
        L = 95 * scale * ln
        ex, ey = tx + math.cos(a) * L, ty + math.sin(a) * L * 0.6 + 40 * scale * ln
        mx, my = tx + math.cos(a) * L * 0.5, ty + math.sin(a) * L * 0.5 - 14 * scale
        fronds.append(f"M{n(tx)},{n(ty)} Q{n(mx)},{n(my - 8 * scale)} {n(ex)},{n(ey)} Q{n(mx)},{n(my + 10 * scale)} {n(tx)},{n(ty + 6 * scale)} Z")
    b.append(path(" ".join(fronds), fill))
    b.append(circle(tx, ty + 6 * scale, 9 * scale, fill))
    return "".join(b)


def nipa_hut(x, y, w, h, wall="#b07a3a", roof="#8a5a2a", shade="#6e4420", dark="#3a2212", sw=4, lit=False):
    """A nipa hut on stilts: a thatched hip roof over a woven wall, a window and a ladder."""
    b = []
    floor = y - h * 0.35
    # stilts
    for sx in (x + w * 0.1, x + w * 0.5, x + w * 0.9):
        b.append(rect(sx - 6, floor, 12, y - floor, shade, OUT, sw))
    # floor beam and wall
    b.append(rect(x - 6, floor - 10, w + 12, 14, shade, OUT, sw))
    wall_top = y - h * 0.72
    b.append(rect(x, wall_top, w, floor - 10 - wall_top, wall, OUT, sw))
    # woven wall pattern
    weave = []
    for i in range(1, 6):
        yy = wall_top + (floor - 10 - wall_top) * i / 6
        weave.append(f"M{n(x + 4)},{n(yy)} H{n(x + w - 4)}")
    b.append(path(" ".join(weave), stroke=shade, sw=2.5, op="0.7"))
    # window (lit from inside at dusk)
    wx, wy, ww, wh = x + w * 0.58, wall_top + 12, w * 0.26, (floor - wall_top) * 0.45
    b.append(rect(wx, wy, ww, wh, "#ffcf6a" if lit else dark, OUT, sw * 0.8))
    b.append(line(wx + ww / 2, wy, wx + ww / 2, wy + wh, OUT, sw * 0.6))
    # door
    dx = x + w * 0.14
    b.append(rect(dx, wall_top + 14, w * 0.22, floor - 10 - wall_top - 14, dark if not lit else "#e8a040", OUT, sw * 0.8))
    # thatched roof
    ry = y - h
    b.append(opath(f"M{n(x - w * 0.18)},{n(wall_top + 8)} L{n(x + w * 0.2)},{n(ry)} L{n(x + w * 0.8)},{n(ry)} "
                   f"L{n(x + w * 1.18)},{n(wall_top + 8)} Z", roof, sw))
    b.append(path(f"M{n(x - w * 0.1)},{n(wall_top + 2)} L{n(x + w * 0.24)},{n(ry + 8)} L{n(x + w * 0.5)},{n(ry + 8)} "
                  f"L{n(x + w * 0.3)},{n(wall_top + 2)} Z", shade, op="0.6"))
    thatch = []
    for i in range(0, 13):
        tx = x - w * 0.14 + (w * 1.28) * i / 12
        thatch.append(f"M{n(tx)},{n(wall_top + 6)} l{n(-3)},{n(12)}")
    b.append(path(" ".join(thatch), stroke=OUT, sw=3))
    # ladder
    lx = dx + w * 0.02
    b.append(path(f"M{n(lx)},{n(floor)} L{n(lx - 18)},{n(y + 4)} M{n(lx + w * 0.18)},{n(floor)} L{n(lx + w * 0.18 - 18)},{n(y + 4)}",
                  stroke=OUT, sw=sw + 1))
    rungs = []
    for i in range(1, 4):
        t = i / 4
        yy = floor + (y - floor) * t
        rungs.append(f"M{n(lx - 18 * t)},{n(yy)} h{n(w * 0.18)}")
    b.append(path(" ".join(rungs), stroke=OUT, sw=sw))
    return "".join(b)


def crowd_row(y, x0, x1, spacing, size, fill, rnd, raise_chance=0.2):
    """Heads and shoulders in silhouette, some with an arm up, as one path."""
    d = []
    x = x0
    while x < x1:
        s = size * rnd.uniform(0.85, 1.15)
        hx = x + rnd.uniform(-4, 4)
        hy = y - s * 1.6 + rnd.uniform(-6, 6)
        d.append(circ_d(hx, hy, s * 0.55))
        # shoulders: a rounded block that runs down off the row
        d.append(f"M{n(hx - s)},{n(y + 40)} L{n(hx - s)},{n(hy + s * 1.1)} Q{n(hx - s)},{n(hy + s * 0.55)} {n(hx - s * 0.4)},{n(hy + s * 0.55)} "
                 f"L{n(hx + s * 0.4)},{n(hy + s * 0.55)} Q{n(hx + s)},{n(hy + s * 0.55)} {n(hx + s)},{n(hy + s * 1.1)} L{n(hx + s)},{n(y + 40)} Z")
        if rnd.random() < raise_chance:
            side = rnd.choice((-1, 1))
            ax = hx + side * s * 0.8
            d.append(f"M{n(ax - 4)},{n(hy + s)} L{n(ax + side * s * 0.4 - 4)},{n(hy - s * 1.5)} "
                     f"L{n(ax + side * s * 0.4 + 6)},{n(hy - s * 1.5)} L{n(ax + 6)},{n(hy + s)} Z")
            d.append(circ_d(ax + side * s * 0.4 + 1, hy - s * 1.6, s * 0.25))
        if rnd.random() < 0.15:
            # a salakot or cap on some heads
            d.append(f"M{n(hx - s * 0.9)},{n(hy - s * 0.2)} L{n(hx)},{n(hy - s * 0.95)} L{n(hx + s * 0.9)},{n(hy - s * 0.2)} Z")
        x += spacing * rnd.uniform(0.8, 1.2)
    return path(" ".join(d), fill)


def lamp(x, y, wire_top, glow=True, size=1.0):
    """A hanging kerosene lamp on a wire; with glow it sits in a soft warm halo."""
    b = []
    if glow:
        b.append(circle(x, y + 20 * size, 150 * size, "url(#glow)"))
    b.append(line(x, wire_top, x, y - 14 * size, OUT, 3))
    b.append(opath(f"M{n(x - 14 * size)},{n(y - 6 * size)} L{n(x + 14 * size)},{n(y - 6 * size)} L{n(x + 6 * size)},{n(y - 16 * size)} L{n(x - 6 * size)},{n(y - 16 * size)} Z", "#4a3020", 3))
    b.append(ellipse(x, y + 14 * size, 15 * size, 20 * size, "#ffd36a" if glow else "#c89a4a", OUT, 3))
    b.append(ellipse(x - 4 * size, y + 8 * size, 4 * size, 8 * size, "#fff6c8" if glow else "#e0c080"))
    b.append(opath(f"M{n(x - 16 * size)},{n(y + 32 * size)} L{n(x + 16 * size)},{n(y + 32 * size)} L{n(x + 12 * size)},{n(y + 40 * size)} L{n(x - 12 * size)},{n(y + 40 * size)} Z", "#4a3020", 3))
    return "".join(b)


def bunting(x0, y0, x1, y1, sag, count, colours, size=34, sw=3):
    """A string of triangle flags hanging in a shallow curve."""
    b = []
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    b.append(path(f"M{n(x0)},{n(y0)} Q{n(mx)},{n(my + sag)} {n(x1)},{n(y1)}", stroke=OUT, sw=sw))
    for i in range(count):
        t0 = (i + 0.15) / count
        t1 = (i + 0.85) / count
        tm = (t0 + t1) / 2

        def q(t):
            cx, cy = mx, my + sag
            return ((1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1,
                    (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1)

        a, bb, m = q(t0), q(t1), q(tm)
        b.append(poly([a, bb, (m[0], m[1] + size)], colours[i % len(colours)], OUT, sw))
    return "".join(b)


# ----------------------------------------------------------------------------------------------
# backgrounds


def arena(high):
    rnd = random.Random(3)
    defs = dusk_sky_defs()
    b = [rect(0, 0, 1680, 720, "url(#sky)")]
    if high:
        defs.append(radgrad("glow", "#ffd070", "#ffa040", 0.8, 0))
        defs.append(radgrad("sun", "#ffe08a", "#ff9a40", 1, 0))
        # low sun behind the stands, a few first stars
        b.append(circle(1180, 300, 260, "url(#sun)", op="0.7"))
        stars = [circ_d(rnd.uniform(0, 1680), rnd.uniform(10, 150), rnd.uniform(1.5, 3)) for _ in range(30)]
        b.append(path(" ".join(stars), "#fff2d0", op="0.8"))
        # far palms on the horizon
        for px in (120, 330, 560, 1420, 1600):
            b.append(palm(px, 330, rnd.uniform(150, 200), rnd.uniform(-0.2, 0.2), "#3a1f3a", 0.9))
        # the stands: three tiers of benches, each packed with a darker crowd
        tiers = [(250, "#5a2f44", "#4a263a", 15), (320, "#46223a", "#3a1c30", 18), (390, "#34182a", "#2a1222", 21)]
        for ty, bench, crowdc, size in tiers:
            b.append(crowd_row(ty, -20, 1700, size * 2.1, size, crowdc, rnd, 0.25))
            b.append(rect(-10, ty, 1700, 14, bench, OUT, 3))
        # roof: dark eaves with a thatched fringe, carried on bamboo posts
        fringe = [(1700, -10), (-10, -10)]
        x = -10
        while x < 1700:
            fringe.append((x, 70 + rnd.uniform(-6, 6)))
            fringe.append((x + 20, 84 + rnd.uniform(-6, 8)))
            x += 40
        fringe.append((1700, 76))
        b.append(opath(pts_d(fringe), "#3a2214", 4))
        b.append(rect(-10, -10, 1700, 50, "#2a180c"))
        b.append(path("M-10,40 H1700", stroke="#5a3a1e", sw=6))
        for px in (190, 1490):
            b.append(bamboo_pole(px, 40, px, 470, 26, joints=5))
        # lamps strung along a wire under the eaves
        b.append(path("M0,80 Q420,150 840,90 Q1260,150 1680,80", stroke=OUT, sw=3))
        for lx, top in ((330, 118), (620, 110), (1060, 110), (1350, 118)):
            b.append(lamp(lx, top + 70, top, glow=True))
        b.append(lamp(840, 170, 92, glow=True, size=1.2))
    else:
        # a plain sky with a distant treeline
        b.append(path("M-10,420 L-10,330 Q120,300 260,325 Q420,290 560,318 Q720,296 880,322 Q1040,292 1200,320 "
                      "Q1360,296 1520,326 Q1620,310 1690,330 L1690,420 Z", "#4a2848"))
    b.append(ring_wall())
    b.append(ring())
    b.append(front_rail())
    return svg(1680, 720, b, defs)


SILHOUETTE = dict(body=OUT, shade=OUT, hi=OUT, hackle=OUT, tail=OUT, tip=OUT, comb=OUT, legs=OUT, accent=OUT)


def weathervane(x, y, scale=1.0, fill=OUT):
    """A rooster weathervane: a pole, a cross of arms with arrow ends, and the rooster on top."""
    c = dict((k, fill) for k in SILHOUETTE)
    b = [line(x, y, x, y - 190 * scale, fill, 6 * scale)]
    ay = y - 110 * scale
    b.append(line(x - 80 * scale, ay, x + 80 * scale, ay, fill, 5 * scale))
    b.append(poly([(x + 96 * scale, ay), (x + 74 * scale, ay - 12 * scale), (x + 74 * scale, ay + 12 * scale)], fill))
    b.append(poly([(x - 70 * scale, ay), (x - 92 * scale, ay - 14 * scale), (x - 84 * scale, ay), (x - 92 * scale, ay + 14 * scale)], fill))
    b.append(circle(x, ay, 9 * scale, fill))
    # the bird is drawn in its 400 box; its feet land on the pole top
    s = 0.36 * scale
    b.append(group(rooster(c, sw=4), f"translate({n(x - 215 * s)},{n(y - 190 * scale - 372 * s)}) scale({s:.3f})"))
    return "".join(b)


def hills(y, amp, fill, seed, step=140):
    rnd = random.Random(seed)
    d = [f"M-20,730 L-20,{n(y)}"]
    x = -20
    while x < 1700:
        nx = x + step
        d.append(f"Q{n(x + step / 2)},{n(y - rnd.uniform(0.3, 1) * amp)} {n(nx)},{n(y + rnd.uniform(-amp / 4, amp / 4))}")
        x = nx
    d.append("L1700,730 Z")
    return path(" ".join(d), fill)


def clouds(rnd, count, y0, y1, fill, op):
    d = []
    for _ in range(count):
        x, y = rnd.uniform(0, 1680), rnd.uniform(y0, y1)
        w = rnd.uniform(140, 320)
        h = w * 0.12
        d.append(f"M{n(x)},{n(y)} Q{n(x + w * 0.25)},{n(y - h * 2)} {n(x + w * 0.5)},{n(y - h * 0.6)} "
                 f"Q{n(x + w * 0.7)},{n(y - h * 1.8)} {n(x + w)},{n(y)} Z")
    return path(" ".join(d), fill, op=op)


def grass_tufts(rnd, y, count, fill, x0=-20, x1=1700, h=30):
    d = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        hh = rnd.uniform(0.6, 1.2) * h
        d.append(f"M{n(x - 14)},{n(y)} L{n(x - 10)},{n(y - hh * 0.7)} L{n(x - 4)},{n(y - 4)} L{n(x)},{n(y - hh)} "
                 f"L{n(x + 4)},{n(y - 4)} L{n(x + 11)},{n(y - hh * 0.6)} L{n(x + 14)},{n(y)} Z")
    return path(" ".join(d), fill)


def fence(x0, x1, y, h, step=60, fill="#7a4a26", sw=4):
    """A village bamboo fence: posts and two split-bamboo rails."""
    b = []
    for x in range(int(x0), int(x1), step):
        b.append(rect(x - 7, y - h, 14, h + 6, fill, OUT, sw))
    for yy in (y - h * 0.75, y - h * 0.35):
        b.append(rect(x0 - 10, yy - 5, x1 - x0 + 20, 10, fill, OUT, sw))
    return "".join(b)


def menu_bg(high):
    rnd = random.Random(11)
    defs = [lingrad("sky", "#2a1a50", "#f49a48", 0, 0, 0, 1), lingrad("field", "#4a2a2a", "#2a1418", 0, 0, 0, 1)]
    b = [rect(0, 0, 1680, 720, "url(#sky)")]
    if high:
        defs.append(radgrad("sun", "#ffe49a", "#ff9a40", 0.9, 0))
        stars = [circ_d(rnd.uniform(0, 1680), rnd.uniform(10, 200), rnd.uniform(1.2, 2.8)) for _ in range(50)]
        b.append(path(" ".join(stars), "#fff2d0", op="0.8"))
        b.append(clouds(rnd, 7, 120, 300, "#c0608a", "0.45"))
    # the setting sun, right of centre so the title side stays quiet
    if high:
        b.append(circle(1000, 470, 300, "url(#sun)"))
    b.append(circle(1000, 470, 90, "#ffcf70", OUT if not high else None, 0 if high else None))
    if high:
        b.append(clouds(rnd, 4, 380, 460, "#f0a860", "0.6"))
        b.append(hills(470, 60, "#7a3e5a", 21, 180))
    b.append(hills(520, 50, "#55284a", 22, 220))
    # the village ground
    b.append(rect(-10, 560, 1700, 170, "url(#field)"))
    b.append(path("M-10,560 Q420,540 840,556 Q1260,572 1690,552", "#3a1e24", OUT, 4))
    b.append(rect(-10, 562, 1700, 170, "url(#field)"))
    if high:
        # a few distant huts and palms on the far left edge, small and dark
        b.append(group(nipa_hut(0, 0, 90, 90, "#5a3040", "#4a2436", "#3a1a2a", "#24131f", 3, lit=True), "translate(230,560)"))
        for px, ph, ln in ((120, 230, 0.15), (380, 190, -0.1), (860, 260, 0.1), (1480, 300, -0.15), (1600, 240, 0.1)):
            b.append(palm(px, 566, ph, ln, "#24131f", 1.0))
        b.append(fence(680, 1500, 600, 46, 56, "#5a3020", 3))
    else:
        b.append(palm(1480, 566, 280, -0.15, "#24131f", 1.0))
    # the main hut with the weathervane on its ridge
    hut = nipa_hut(0, 0, 260, 250, "#a86a38", "#7a4a26", "#5a3418", "#2a1608", 4, lit=True)
    b.append(group(hut, "translate(1120,600)"))
    b.append(weathervane(1250, 352, 1.0))
    if high:
        b.append(grass_tufts(rnd, 724, 40, "#1e0f14", h=44))
        # fireflies near the hut
        flies = [circ_d(rnd.uniform(900, 1560), rnd.uniform(420, 640), rnd.uniform(2, 4)) for _ in range(18)]
        b.append(path(" ".join(flies), "#ffe680", op="0.85"))
    return svg(1680, 720, b, defs)


# ----------------------------------------------------------------------------------------------
# gacha prizes, titles and the cage


def rooster_head(fill, comb="#d62b1f", beak="#e8b22a", sw=4, eye="#2a1608", shade=None):
    """A rooster head and neck in profile facing right, in a 200 x 200 box."""
    b = []
    b.append(opath("M78,62 C70,40 86,30 94,46 C96,24 116,22 116,42 C124,24 144,30 134,52 C146,50 150,62 138,66 Z", comb, sw))
    b.append(opath("M140,100 C136,128 152,138 158,118 C160,108 152,100 144,100 Z", comb, sw))
    b.append(opath("M148,70 L188,88 L148,102 Z", beak, sw))
    b.append(opath("M62,196 C54,150 58,108 76,80 C92,54 128,48 148,68 C154,82 154,98 148,104 "
                   "C144,130 148,160 160,196 L146,184 L138,198 L126,182 L114,198 L102,182 L90,198 L78,184 Z", fill, sw))
    if shade:
        b.append(path("M70,170 C64,140 66,110 78,90 C74,120 78,150 90,182 Z", shade))
    b.append(circle(126, 78, 8, eye))
    b.append(circle(128.5, 75.5, 2.5, "#ffffff"))
    return "".join(b)


FRAMES = {
    "common": ("#f6f2ea", "#c9bfae", 1),
    "rare": ("#e02bd0", "#8e1482", 2),
    "ultra": ("#f5c531", "#b07d0e", 3),
}


def clip_rect(pts, x0, y0, x1, y1):
    """Cuts a polygon to a rectangle by hand, since the rasteriser has no clip paths."""
    def cut(poly_, inside, cross):
        out = []
        for i, p in enumerate(poly_):
            q = poly_[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        pts = cut(pts, inside, cross)
        if not pts:
            break
    return pts


def burst(cx, cy, r, count, fill, op, rot=0, box=None):
    d = []
    for i in range(count):
        a0 = math.radians(rot + i * 360 / count)
        a1 = math.radians(rot + (i + 0.5) * 360 / count)
        tri = [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]
        if box:
            tri = clip_rect(tri, *box)
        if len(tri) >= 3:
            d.append(pts_d(tri))
    return path(" ".join(d), fill, op=op)


def card(tier, bg1, bg2, content, w=512, h=512, x=56, y=16, cw=400, ch=480):
    """A prize card: a rounded frame in the tier's colour, a glowing panel, and rarity stars."""
    frame, fshade, stars = FRAMES[tier]
    defs = [radgrad("panel", bg1, bg2, 1, 1)]
    b = [rect(x + 6, y + 10, cw, ch, "#000000", rx=36, op="0.25")]
    b.append(rect(x, y, cw, ch, frame, OUT, 5, rx=36))
    b.append(rect(x + 8, y + ch * 0.5, cw - 16, ch * 0.5 - 8, fshade, rx=30, op="0.5"))
    b.append(rect(x + 22, y + 22, cw - 44, ch - 44, "url(#panel)", OUT, 4, rx=20))
    b.append(burst(x + cw / 2, y + ch * 0.44, cw, 16, "#ffffff", "0.16", rot=8,
                   box=(x + 30, y + 30, x + cw - 30, y + ch - 30)))
    b.append(content)
    # the rarity plaque along the bottom
    py = y + ch - 80
    b.append(rect(x + cw / 2 - 110, py, 220, 50, "#3a2212", OUT, 4, rx=24))
    for i in range(stars):
        sx = x + cw / 2 + (i - (stars - 1) / 2) * 56
        b.append(poly(star_pts(sx, py + 25, 20, 8.5), frame if tier != "common" else "#f5c531", OUT, 3))
    if tier == "ultra":
        # jewels set into the gold corners
        for cx, cy in ((x + 24, y + 24), (x + cw - 24, y + 24), (x + 24, y + ch - 24), (x + cw - 24, y + ch - 24)):
            b.append(poly([(cx, cy - 14), (cx + 12, cy), (cx, cy + 14), (cx - 12, cy)], "#e02bd0", OUT, 3))
            b.append(poly([(cx, cy - 8), (cx + 5, cy), (cx, cy - 2)], "#ffb0f4"))
    return svg(w, h, b, defs)


def rooster_card(kind, tier, bg1, bg2, **kw):
    c = ROOSTERS[kind]
    shift = 36 if kw.get("long_tail") else 0
    body = group(rooster(c, sw=5, **kw), f"translate({n(86 + shift)},{n(44)}) scale(0.86)")
    sparkle = []
    rnd = random.Random(len(kind))
    for _ in range(7):
        sx, sy = rnd.uniform(100, 410), rnd.uniform(60, 360)
        sparkle.append(poly(star_pts(sx, sy, rnd.uniform(8, 14), 3, 4), c["accent"], OUT, 2))
    glow = ellipse(256, 372, 150, 24, "#000000", op="0.25")
    return card(tier, bg1, bg2, glow + body + "".join(sparkle))


def gold_coin(cx, cy, r, sw=5):
    """A thick gold coin seen face-on, with a rooster head struck into it."""
    b = [circle(cx + r * 0.06, cy + r * 0.08, r, "#9a6a10", OUT, sw)]
    b.append(circle(cx, cy, r, "#f2c230", OUT, sw))
    b.append(circle(cx, cy, r * 0.8, "#e0a820", OUT, sw * 0.7))
    # notched rim
    d = []
    for i in range(36):
        a = math.radians(i * 10)
        d.append(f"M{n(cx + r * 0.86 * math.cos(a))},{n(cy + r * 0.86 * math.sin(a))} L{n(cx + r * 0.95 * math.cos(a))},{n(cy + r * 0.95 * math.sin(a))}")
    b.append(path(" ".join(d), stroke="#b8860b", sw=max(2, r * 0.03)))
    s = r * 0.0068
    b.append(group(rooster_head("#c99318", "#b07d0e", "#b07d0e", sw=4, eye="#7a5208", shade="#a87510"),
                   f"translate({n(cx - 118 * s)},{n(cy - 112 * s)}) scale({s:.4f})"))
    # a highlight sweeping over the upper left of the face
    b.append(path(f"M{n(cx - r * 0.7)},{n(cy - r * 0.2)} A{n(r * 0.75)},{n(r * 0.75)} 0 0,1 {n(cx + r * 0.1)},{n(cy - r * 0.74)}",
                  stroke="#fff2a8", sw=r * 0.07))
    return "".join(b)


def gold_coin_card():
    body = gold_coin(256, 226, 150)
    sparkle = "".join(poly(star_pts(x, y, sz, sz * 0.25, 4), "#ffffff", OUT, 2) for x, y, sz in ((128, 96, 18), (392, 120, 14), (384, 330, 20), (120, 340, 12)))
    return card("common", "#fff4c8", "#f0b848", body + sparkle)


def title_banner(main, shade, light, trim=None):
    """A ribbon plaque with folded tails; the game writes the prize's name over the middle."""
    b = []
    # tails behind the band, notched at the ends
    b.append(opath("M150,52 L20,58 L58,98 L18,142 L170,138 Z", shade, 5))
    b.append(opath("M650,52 L780,58 L742,98 L782,142 L630,138 Z", shade, 5))
    b.append(opath("M120,118 L170,138 L170,118 Z", OUT, 3))
    b.append(opath("M680,118 L630,138 L630,118 Z", OUT, 3))
    # the band
    b.append(opath("M110,22 Q400,6 690,22 L690,120 Q400,104 110,120 Z", main, 5))
    b.append(path("M124,34 Q400,20 676,34 L676,46 Q400,32 124,46 Z", light, op="0.8"))
    b.append(path("M124,104 Q400,90 676,104 L676,110 Q400,96 124,110 Z", shade, op="0.7"))
    edge = trim or light
    b.append(path("M132,30 Q400,15 668,30 M132,112 Q400,97 668,112", stroke=edge, sw=3, op="0.9"))
    for x in (138, 662):
        b.append(poly(star_pts(x, 71, 14, 6), edge, OUT, 3))
    return svg(800, 160, b)


def cage(open_):
    """The bamboo rooster cage (hawla): a bell of split-bamboo slats on a round base."""
    cx, R, top, shoulder, base = 256, 168, 70, 210, 448
    defs = [lingrad("inside", "#3a2212", "#1e0e06", 0, 0, 0, 1)]

    def width(y):
        if y >= shoulder:
            return R
        t = (shoulder - y) / (shoulder - top)
        return R * math.sqrt(max(0.0, 1 - t * t))

    def slat(f, y0=top, y1=base, steps=14):
        pts = []
        for i in range(steps + 1):
            y = y0 + (y1 - y0) * i / steps
            pts.append((cx + f * width(y), y))
        return pts_d(pts, close=False)

    ys = [top + (base - top) * i / 40 for i in range(41)]
    outline = [(cx - width(y), y) for y in ys] + [(cx + width(y), y) for y in reversed(ys)]
    b = [ellipse(cx, base + 20, R + 40, 30, "#000000", op="0.3")]
    b.append(opath(pts_d(outline), "url(#inside)", 5))
    # slats at the back, seen between the front ones
    back = " ".join(slat(f) for f in (-0.8, -0.45, -0.12, 0.2, 0.52, 0.84))
    b.append(path(back, stroke="#6e4a22", sw=7))
    b.append(ellipse(cx, base, R, 30, "#5a3a1a", OUT, 4))
    door_x0, door_x1, door_y0, door_y1 = cx - 70, cx + 70, 250, 430
    front = []
    for f in (-0.96, -0.82, -0.64, -0.44, -0.22, 0.0, 0.22, 0.44, 0.64, 0.82, 0.96):
        x = cx + f * R
        if door_x0 < x < door_x1:
            # these slats stop at the door frame
            front.append(slat(f, top, door_y0, 10))
            front.append(f"M{n(x)},{n(door_y1)} L{n(x)},{n(base)}")
        else:
            front.append(slat(f))
    fd = " ".join(front)
    b.append(path(fd, stroke=OUT, sw=14))
    b.append(path(fd, stroke="#d8b060", sw=8))
    b.append(path(" ".join(f"M{n(cx + f * R - 1.5)},{n(shoulder + 10)} L{n(cx + f * R - 1.5)},{n(base - 10)}"
                           for f in (-0.64, -0.44, 0.44, 0.64)), stroke="#f2d898", sw=2))
    # woven rings around the bell
    for y in (150, shoulder, 330, base):
        w = width(y)
        d = f"M{n(cx - w)},{n(y)} Q{n(cx)},{n(y + 34)} {n(cx + w)},{n(y)}"
        b.append(path(d, stroke=OUT, sw=16))
        b.append(path(d, stroke="#b8863a", sw=10))
        b.append(path(d, stroke="#e0b870", sw=3))
    # the carrying loop on top
    b.append(path(f"M{cx - 30},{top + 8} C{cx - 34},{top - 50} {cx + 34},{top - 50} {cx + 30},{top + 8}", stroke=OUT, sw=16))
    b.append(path(f"M{cx - 30},{top + 8} C{cx - 34},{top - 50} {cx + 34},{top - 50} {cx + 30},{top + 8}", stroke="#b8863a", sw=9))
    b.append(ellipse(cx, top + 6, 40, 12, "#8a5a26", OUT, 4))

    def door(pts, slats):
        out = [opath(pts_d(pts), "none", 0)]
        ds = " ".join(pts_d(s, close=False) for s in slats)
        out.append(path(ds, stroke=OUT, sw=12))
        out.append(path(ds, stroke="#d8b060", sw=7))
        frame_d = pts_d(pts)
        out.append(path(frame_d, stroke=OUT, sw=16))
        out.append(path(frame_d, stroke="#b8863a", sw=10))
        return "".join(out)

    if not open_:
        pts = [(door_x0, door_y0), (door_x1, door_y0), (door_x1, door_y1), (door_x0, door_y1)]
        slats = [[(x, door_y0), (x, door_y1)] for x in (cx - 35, cx, cx + 35)]
        b.append(door(pts, slats))
        # the latch: a peg through a rattan loop
        b.append(circle(door_x1 + 4, 340, 12, "none", OUT, 9))
        b.append(circle(door_x1 + 4, 340, 12, "none", "#8a5a26", 4))
        b.append(line(door_x1 - 16, 340, door_x1 + 28, 340, OUT, 10))
        b.append(line(door_x1 - 16, 340, door_x1 + 28, 340, "#e0b870", 5))
    else:
        # the opening shows the dark inside; the door hangs open on its right-hand hinge
        defs.append(radgrad("spill", "#ffe48a", "#ffb040", 0.75, 0))
        b.append(rect(door_x0, door_y0, door_x1 - door_x0, door_y1 - door_y0, "#1a0c04", OUT, 4))
        b.append(ellipse(cx, 360, 90, 110, "url(#spill)"))
        b.append(path(f"M{door_x0 + 8},{door_y1 - 6} L{door_x1 - 8},{door_y1 - 6}", stroke="#ffdf7a", sw=4, op="0.6"))
        hx = door_x1
        pts = [(hx, door_y0), (hx + 120, door_y0 + 34), (hx + 120, door_y1 + 34), (hx, door_y1)]
        slats = []
        for t in (0.25, 0.5, 0.75):
            slats.append([(hx + 120 * t, door_y0 + 34 * t), (hx + 120 * t, door_y1 + 34 * t)])
        b.append(door(pts, slats))
    return svg(512, 512, b, defs)


# ----------------------------------------------------------------------------------------------
# icons (128 x 128) and the emblem

CREAM, CREAM_SHADE, GOLD, GOLD_SHADE = "#f6e7c8", "#d9b98a", "#f2c230", "#b8860b"


def icon(body):
    return svg(128, 128, body)


def icon_coin():
    return icon([gold_coin(62, 62, 52, sw=4)])


def icon_ad():
    b = [line(48, 30, 34, 10, OUT, 8), line(80, 30, 94, 10, OUT, 8), line(48, 30, 34, 10, CREAM_SHADE, 3), line(80, 30, 94, 10, CREAM_SHADE, 3)]
    b.append(rect(10, 28, 108, 78, CREAM, OUT, 5, rx=14))
    b.append(rect(10, 84, 108, 22, CREAM_SHADE, rx=10, op="0.6"))
    b.append(rect(22, 38, 84, 56, "#2a3a6a", OUT, 4, rx=8))
    b.append(poly([(52, 50), (52, 82), (78, 66)], "#ffffff", OUT, 4))
    b.append(gold_coin(100, 98, 22, sw=3.5))
    return icon(b)


def icon_lock():
    b = [path("M40,60 L40,42 C40,14 88,14 88,42 L88,60", stroke=OUT, sw=16),
         path("M40,60 L40,42 C40,14 88,14 88,42 L88,60", stroke="#c9c2b4", sw=8)]
    b.append(rect(22, 56, 84, 62, GOLD, OUT, 5, rx=12))
    b.append(rect(22, 96, 84, 22, GOLD_SHADE, rx=10, op="0.7"))
    b.append(circle(64, 80, 9, OUT))
    b.append(rect(60, 82, 8, 20, OUT, rx=3))
    return icon(b)


def icon_back():
    d = "M14,64 L58,22 L58,46 L110,46 C114,46 116,48 116,52 L116,76 C116,80 114,82 110,82 L58,82 L58,106 Z"
    return icon([path("M20,72 L58,36 L58,54 L110,54 L110,82 L58,82 L58,100 Z", CREAM_SHADE), opath(d, CREAM, 6),
                 path("M58,82 L110,82 C114,82 116,80 116,76 L116,70 L58,70 Z", CREAM_SHADE, op="0.8"), opath(d, "none", 6)])


def icon_settings():
    pts = []
    for i in range(16):
        r = 54 if i % 2 == 0 else 40
        a = math.radians(i * 22.5)
        pts.append((64 + r * math.cos(a - 0.14), 64 + r * math.sin(a - 0.14)))
        pts.append((64 + r * math.cos(a + 0.14), 64 + r * math.sin(a + 0.14)))
    b = [opath(pts_d(pts), CREAM, 5)]
    b.append(circle(64, 64, 30, CREAM_SHADE))
    b.append(circle(64, 64, 17, "#5a3a1e", OUT, 5))
    b.append(path("M40,48 A28,28 0 0,1 60,36", stroke="#ffffff", sw=5, op="0.7"))
    return icon(b)


def icon_info():
    b = [circle(64, 64, 54, "#3a7ad6", OUT, 5)]
    b.append(path("M22,78 A46,46 0 0,0 106,78 A54,54 0 0,1 22,78 Z", "#2a5aa6"))
    b.append(circle(64, 36, 10, CREAM, OUT, 4))
    b.append(opath("M52,52 L72,52 L72,90 L78,90 L78,100 L50,100 L50,90 L56,90 L56,62 L52,62 Z", CREAM, 4))
    return icon(b)


def icon_exit():
    b = [rect(22, 12, 64, 104, "#5a3a1e", OUT, 5, rx=4)]
    b.append(rect(30, 20, 48, 92, "#1e0e06"))
    # the door swung open toward the viewer
    b.append(opath("M30,20 L62,30 L62,120 L30,112 Z", "#b8763a", 5))
    b.append(path("M36,30 L56,36 L56,62 L36,57 Z M36,68 L56,73 L56,108 L36,103 Z", "#8a5226"))
    b.append(circle(55, 74, 4.5, GOLD, OUT, 2.5))
    b.append(opath("M70,52 L96,52 L96,38 L122,64 L96,90 L96,76 L70,76 Z", "#f2a23a", 5))
    return icon(b)


def icon_trash():
    b = [opath("M26,38 L102,38 L94,116 C93,120 90,122 86,122 L42,122 C38,122 35,120 34,116 Z", CREAM, 5)]
    b.append(path("M80,40 L100,40 L92,118 L80,118 Z", CREAM_SHADE, op="0.8"))
    b.append(path("M48,52 L51,108 M64,52 L64,108 M80,52 L77,108", stroke=OUT, sw=5))
    b.append(opath("M48,22 C48,12 80,12 80,22 L80,28 L72,28 L72,22 C72,18 56,18 56,22 L56,28 L48,28 Z", CREAM_SHADE, 4))
    b.append(rect(16, 26, 96, 14, CREAM, OUT, 5, rx=6))
    return icon(b)


def icon_access():
    # a person with open arms in a round badge: the settings that make the game easier to see and hear
    b = [circle(64, 64, 54, "#2f8f5a", OUT, 5)]
    b.append(path("M22,78 A46,46 0 0,0 106,78 A54,54 0 0,1 22,78 Z", "#22704a"))
    b.append(circle(64, 32, 10, CREAM, OUT, 4))
    b.append(opath("M28,48 L100,48 L100,58 L74,62 L74,78 L84,106 L74,110 L64,84 L54,110 L44,106 L54,78 L54,62 L28,58 Z",
                   CREAM, 4))
    return icon(b)


def icon_sound():
    b = [opath("M12,48 L36,48 L66,20 L66,108 L36,80 L12,80 Z", CREAM, 5)]
    b.append(path("M36,80 L66,108 L66,90 L36,68 Z", CREAM_SHADE, op="0.8"))
    b.append(opath("M12,48 L36,48 L66,20 L66,108 L36,80 L12,80 Z", "none", 5))
    for r in (20, 36, 52):
        d = f"M{n(64 + r * math.cos(math.radians(-45)))},{n(64 + r * math.sin(math.radians(-45)))} A{r},{r} 0 0,1 {n(64 + r * math.cos(math.radians(45)))},{n(64 + r * math.sin(math.radians(45)))}"
        if r == 20:
            continue
        b.append(path(d, stroke=OUT, sw=13))
        b.append(path(d, stroke=CREAM, sw=6))
    return icon(b)


def spur_blade(transform):
    """The slasher spur (tari): a cord-bound grip and a curved steel blade, drawn along +x."""
    b = [opath("M0,-12 L70,-12 L70,12 L0,12 C-8,12 -12,6 -12,0 C-12,-6 -8,-12 0,-12 Z", "#c8282a", 4)]
    b.append(path("M14,-12 L6,12 M30,-12 L22,12 M46,-12 L38,12 M62,-12 L54,12", stroke="#7a1010", sw=4))
    b.append(opath("M70,-22 L84,-22 L84,22 L70,22 Z", GOLD, 4))
    b.append(opath("M84,-10 C160,-14 230,-34 290,-74 C250,-20 180,12 84,12 Z", "#d8dde6", 4))
    b.append(path("M90,-4 C160,-8 220,-26 270,-58", stroke="#ffffff", sw=4))
    b.append(path("M84,12 C180,12 250,-20 290,-74 C240,-8 170,6 90,8 Z", "#9aa4b4"))
    return group(b, transform)


def logo():
    defs = [radgrad("badge", "#7a3a1a", "#3a1a0a", 1, 1)]
    b = [spur_blade("translate(70,196) rotate(-6) scale(1.3)"),
         spur_blade("translate(570,196) scale(-1,1) rotate(-6) scale(1.3)")]
    b.append(circle(320, 120, 106, GOLD, OUT, 6))
    b.append(circle(320, 120, 92, "url(#badge)", OUT, 4))
    b.append(burst(320, 120, 90, 12, "#ffffff", "0.08", rot=0))
    b.append(group(rooster_head("#d9531e", "#d62b1f", GOLD, sw=5, shade="#a3361a"), "translate(212,18) scale(0.98)"))
    b.append(path("M248,198 Q320,222 392,198", stroke=GOLD, sw=5))
    for x, y in ((150, 44), (490, 44), (84, 96), (556, 96)):
        b.append(poly(star_pts(x, y, 16, 6.5), GOLD, OUT, 3))
    return svg(640, 240, b, defs)


def house_ad():
    """The simulated advert service's banner: our own house advert (the arcade ladder), 640x80. The
    renderer writes its words and the test-advert mark over the plain right-hand part."""
    defs = [lingrad("sky", "#3b6fd0", "#8fc4f0", 0, 0, 0, 1)]
    b = [rect(0, 0, 640, 80, "url(#sky)")]
    b.append(circle(70, 80, 58, "#ffd35a", op="0.9"))
    b.append(path("M0,64 Q80,48 160,62 L160,80 L0,80 Z", "#4f9a3a"))
    b.append(group(rooster_head("#d9531e", "#d62b1f", GOLD, sw=6, shade="#a3361a"),
                   "translate(20,-2) scale(0.36)"))
    for i, x in enumerate((128, 142, 156)):
        b.append(gold_coin(x, 62 - i * 10, 12, sw=2.5))
    b.append(rect(176, 8, 456, 64, "#fff7e6", OUT, 3, rx=12, op="0.92"))
    b.append(rect(1.5, 1.5, 637, 77, "none", OUT, 3, rx=6))
    return svg(640, 80, b, defs)


# ----------------------------------------------------------------------------------------------
# loading pictures, the tutorial yard, the gacha stall and the rest


def corn_kernels(cx, cy, rx, ry, count, seed, sw=2.5, size=9):
    """A heap of corn: kernels scattered over an upper half-ellipse, drawn back to front."""
    rnd = random.Random(seed)
    ks = []
    for _ in range(count):
        a = rnd.uniform(math.pi, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0, 1))
        ks.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r))
    ks.sort(key=lambda k: k[1])
    d1, d2 = [], []
    for x, y in ks:
        rot = rnd.uniform(-40, 40)
        d1.append(ellipse(x, y, size, size * 0.8, "#f5c531", OUT, sw).replace("/>", f' transform="rotate({n(rot)} {n(x)} {n(y)})"/>'))
        d2.append(circ_d(x - size * 0.3, y - size * 0.25, size * 0.25))
    return "".join(d1) + path(" ".join(d2), "#fff2a0")


def feed_bowl_art(cx, cy, s=1.0, seed=1):
    """A wooden feed bowl heaped with corn, centred on the rim at (cx, cy), 200 px wide at s = 1."""
    b = [ellipse(cx, cy + 90 * s, 110 * s, 16 * s, "#000000", op="0.25")]
    b.append(opath(f"M{n(cx - 100 * s)},{n(cy)} C{n(cx - 96 * s)},{n(cy + 70 * s)} {n(cx - 60 * s)},{n(cy + 92 * s)} {n(cx)},{n(cy + 92 * s)} "
                   f"C{n(cx + 60 * s)},{n(cy + 92 * s)} {n(cx + 96 * s)},{n(cy + 70 * s)} {n(cx + 100 * s)},{n(cy)} Z", "#a8662e", 4 * s))
    b.append(path(f"M{n(cx + 20 * s)},{n(cy + 88 * s)} C{n(cx + 70 * s)},{n(cy + 84 * s)} {n(cx + 94 * s)},{n(cy + 60 * s)} {n(cx + 98 * s)},{n(cy + 8 * s)} "
                  f"L{n(cx + 80 * s)},{n(cy + 10 * s)} C{n(cx + 76 * s)},{n(cy + 54 * s)} {n(cx + 56 * s)},{n(cy + 76 * s)} {n(cx + 20 * s)},{n(cy + 88 * s)} Z", "#7a4620"))
    b.append(path(f"M{n(cx - 84 * s)},{n(cy + 24 * s)} C{n(cx - 78 * s)},{n(cy + 50 * s)} {n(cx - 60 * s)},{n(cy + 64 * s)} {n(cx - 40 * s)},{n(cy + 72 * s)}", stroke="#d89a5a", sw=6 * s))
    b.append(path(f"M{n(cx - 96 * s)},{n(cy + 30 * s)} Q{n(cx)},{n(cy + 48 * s)} {n(cx + 96 * s)},{n(cy + 30 * s)}", stroke="#6a3a18", sw=5 * s))
    b.append(ellipse(cx, cy, 100 * s, 22 * s, "#c8843e", OUT, 4 * s))
    b.append(ellipse(cx, cy + 2 * s, 88 * s, 16 * s, "#5a3418"))
    b.append(opath(f"M{n(cx - 88 * s)},{n(cy + 2 * s)} C{n(cx - 80 * s)},{n(cy - 56 * s)} {n(cx + 80 * s)},{n(cy - 56 * s)} {n(cx + 88 * s)},{n(cy + 2 * s)} Z", "#e0a820", 3 * s))
    b.append(corn_kernels(cx, cy + 4 * s, 82 * s, 46 * s, 44, seed, 2.2 * s, 9 * s))
    return "".join(b)


def feed_bowl():
    b = [feed_bowl_art(128, 128, 1.1)]
    b.append(corn_kernels(40, 232, 10, 4, 1, 9, 2.5, 9) + corn_kernels(210, 236, 10, 4, 1, 4, 2.5, 9))
    return svg(256, 256, b)


def loading_sunrise():
    """The rooster crowing at the sun going down: the dusk of every other screen."""
    rnd = random.Random(21)
    defs = [lingrad("sky", "#2a1a50", "#f49a48", 0, 0, 0, 1), radgrad("sun", "#fff0a0", "#ffb050", 0.9, 0),
            lingrad("ground", "#4a2a2a", "#2a1418", 0, 0, 0, 1)]
    b = [rect(0, 0, 1280, 720, "url(#sky)")]
    b.append(burst(640, 520, 900, 20, "#fff4c0", "0.22", rot=-3))
    b.append(circle(640, 520, 320, "url(#sun)"))
    b.append(circle(640, 520, 150, "#ffe07a", OUT, 4))
    b.append(clouds(rnd, 5, 120, 300, "#c0608a", "0.45"))
    b.append(hills(540, 60, "#6a3a6a", 31, 200))
    b.append(hills(580, 40, "#4a2a3a", 32, 240))
    b.append(rect(-10, 600, 1300, 130, "url(#ground)"))
    b.append(path("M-10,600 Q640,590 1290,604", stroke=OUT, sw=4))
    b.append(grass_tufts(rnd, 724, 30, "#2a1418", x1=1290, h=40))
    b.append(fence(-40, 1320, 640, 120, 150, "#8a5a2e", 4))
    # the crowing rooster on the fence post, just right of the sun
    b.append(rect(820, 480, 44, 200, "#8a5a2e", OUT, 5))
    b.append(rect(814, 470, 56, 18, "#6e4420", OUT, 5, rx=4))
    b.append(group(rooster(ROOSTERS["peklat"], sw=5, crowing=True), "translate(660,130) scale(0.9)"))
    for r in (40, 66, 92):
        b.append(path(f"M{n(985 + r * 0.6)},{n(165 - r * 0.8)} A{r},{r} 0 0,1 {n(985 + r)},{n(165 - r * 0.1)}", stroke="#ffffff", sw=8))
    return svg(1280, 720, b, defs)


def loading_feed():
    rnd = random.Random(22)
    defs = [lingrad("wall", "#6a3a2a", "#3a1e16", 0, 0, 0, 1), lingrad("ground", "#6a4a3a", "#3a2418", 0, 0, 0, 1)]
    b = [rect(0, 0, 1280, 720, "url(#wall)")]
    # a plank wall in the yard, with the last of the evening light across it
    for x in range(0, 1300, 110):
        b.append(rect(x, -10, 110, 520, "none", OUT, 4))
        b.append(path(f"M{x + 30},{rnd.randint(60, 200)} q8,14 0,28 M{x + 70},{rnd.randint(260, 420)} q8,14 0,28", stroke="#6a3a18", sw=3))
    b.append(path("M0,0 L420,0 L980,510 L560,510 Z", "#ffa060", op="0.16"))
    b.append(rect(-10, 500, 1300, 230, "url(#ground)", OUT, 4))
    # straw and spilled corn on the ground
    straws = []
    for _ in range(60):
        x, y = rnd.uniform(0, 1280), rnd.uniform(530, 710)
        a = rnd.uniform(-0.5, 0.5)
        straws.append(f"M{n(x)},{n(y)} l{n(40 * math.cos(a))},{n(40 * math.sin(a))}")
    b.append(path(" ".join(straws), stroke="#e8c878", sw=4))
    b.append(feed_bowl_art(640, 470, 2.4, seed=7))
    for x, y in ((300, 650), (360, 620), (900, 660), (980, 630), (1020, 690), (240, 690)):
        b.append(corn_kernels(x, y + 8, 1, 1, 1, x, 3, 13))
    return svg(1280, 720, b, defs)


def loading_gate():
    rnd = random.Random(23)
    defs = [lingrad("sky", "#3a2058", "#f0904a", 0, 0, 0, 1), radgrad("glow", "#ffd070", "#ffa040", 0.8, 0)]
    b = [rect(0, 0, 1280, 720, "url(#sky)")]
    b.append(hills(520, 40, "#4a2848", 41, 200))
    for px in (90, 1180):
        b.append(palm(px, 560, 260, 0.1 if px < 600 else -0.1, "#24131f"))
    # through the gate: the stands and the crowd
    b.append(rect(380, 300, 520, 250, "#3a1e30"))
    b.append(crowd_row(470, 380, 900, 34, 16, "#24131f", rnd, 0.35))
    b.append(crowd_row(540, 380, 900, 40, 19, "#1a0c16", rnd, 0.3))
    b.append(rect(-10, 550, 1300, 180, "#6a4028"))
    b.append(path("M-10,550 H1290", stroke=OUT, sw=4))
    b.append(path("M520,722 L590,550 L690,550 L760,722 Z", "#c89a5a", OUT, 4))
    # the gate: two thick bamboo posts and a thatched lintel
    for x in (370, 910):
        b.append(bamboo_pole(x, 200, x, 620, 44, joints=5))
    b.append(bamboo_pole(330, 290, 950, 290, 30, joints=7))
    b.append(opath("M300,230 L640,120 L980,230 L940,250 L640,160 L340,250 Z", "#8a5a2a", 5))
    b.append(opath("M340,250 L640,160 L940,250 L940,276 L340,276 Z", "#b07a3a", 5))
    b.append(path(" ".join(f"M{x},{252 - abs(x - 640) * 0} l-4,26" for x in range(350, 940, 24)), stroke=OUT, sw=3))
    # a blank plaque on the lintel (the name is painted by the game, if at all)
    b.append(rect(540, 190, 200, 56, "#f2e6c8", OUT, 5, rx=8))
    b.append(group(rooster_head("#d9531e", "#d62b1f", GOLD, sw=6), "translate(612,190) scale(0.27)"))
    for x in (370, 910):
        b.append(lamp(x, 372, 330, glow=True, size=1.1))
    cols = ["#d62b1f", "#f5c531", "#1f5fd6", "#ffffff", "#2fa84a"]
    b.append(bunting(370, 320, 910, 320, 40, 14, cols, 36))
    b.append(bunting(-10, 160, 370, 230, 30, 9, cols, 34))
    b.append(bunting(910, 230, 1290, 160, 30, 9, cols, 34))
    return svg(1280, 720, b, defs)


def tutorial_bg():
    rnd = random.Random(31)
    defs = [lingrad("sky", "#7ec4f0", "#e0f4ff", 0, 0, 0, 1), lingrad("grass", "#8ac24a", "#5a9a30", 0, 0, 0, 1)]
    b = [rect(0, 0, 1680, 720, "url(#sky)")]
    b.append(circle(1420, 110, 60, "#fff2a0", OUT, 4))
    b.append(clouds(rnd, 8, 60, 260, "#ffffff", "0.9"))
    b.append(hills(420, 70, "#8ab87a", 51, 240))
    b.append(hills(450, 40, "#6aa04a", 52, 200))
    b.append(rect(-10, 440, 1700, 290, "url(#grass)"))
    b.append(path("M-10,440 Q840,430 1690,444", stroke=OUT, sw=4))
    # a nipa hut and banana plants off to the sides of the yard
    b.append(group(nipa_hut(0, 0, 230, 220, "#c8904a", "#9a6a34", "#7a4a22", "#3a2212", 4), "translate(150,450)"))
    for bx in (470, 1300, 1520):
        b.append(path(f"M{bx - 8},450 L{bx - 4},330 L{bx + 4},330 L{bx + 8},450 Z", "#6a8a3a", OUT, 4))
        leaves = []
        for ang in (-160, -120, -60, -20, 200):
            a = math.radians(ang)
            ex, ey = bx + math.cos(a) * 110, 330 + math.sin(a) * 70
            leaves.append(opath(f"M{bx},{330} Q{n((bx + ex) / 2 + 10)},{n((330 + ey) / 2 - 40)} {n(ex)},{n(ey)} "
                                f"Q{n((bx + ex) / 2 - 10)},{n((330 + ey) / 2 + 20)} {bx},{336} Z", "#4a9a3a", 4))
        b.append("".join(leaves))
    # the training pen: a bamboo fence behind a round patch of earth
    b.append(fence(-20, 1720, 500, 70, 70, "#c89a4a", 4))
    b.append(ellipse(840, 600, 700, 130, "#c8a062", OUT, 4))
    b.append(ellipse(840, 610, 520, 90, "#d8b478", op="0.7"))
    specks = " ".join(f"M{n(rnd.uniform(200, 1480))},{n(rnd.uniform(520, 690))} h{n(rnd.uniform(4, 10))}" for _ in range(60))
    b.append(path(specks, stroke="#a07a40", sw=3, op="0.6"))
    b.append(grass_tufts(rnd, 506, 30, "#5a9a30", h=24))
    # a water dish and a feed bowl at the edge of the pen
    b.append(ellipse(1340, 660, 60, 16, "#8a9aa8", OUT, 4))
    b.append(ellipse(1340, 656, 48, 10, "#7ac8f0"))
    b.append(feed_bowl_art(300, 640, 0.55, seed=3))
    return svg(1680, 720, b, defs)


def parol(cx, cy, r, colour, glow=True):
    """A Christmas star lantern (parol) with tassels, hanging from a string."""
    b = []
    if glow:
        b.append(circle(cx, cy, r * 2.2, "url(#glow)"))
    b.append(line(cx, -10, cx, cy - r, OUT, 3))
    for t in (-0.5, 0, 0.5):
        b.append(path(f"M{n(cx + t * r * 0.6)},{n(cy + r * 0.5)} q{n(t * 10)},{n(r * 0.9)} {n(t * 20)},{n(r * 1.4)}", stroke=colour, sw=5))
    b.append(poly(star_pts(cx, cy, r, r * 0.45), colour, OUT, 4))
    b.append(poly(star_pts(cx, cy, r * 0.55, r * 0.25), "#fff6c8", OUT, 2))
    b.append(circle(cx, cy, r * 0.18, "#ffe07a", OUT, 2))
    return "".join(b)


def gacha_bg():
    rnd = random.Random(41)
    defs = [lingrad("wall", "#5a1a3a", "#2a0c20", 0, 0, 0, 1), radgrad("glow", "#ffd070", "#ffa040", 0.6, 0),
            radgrad("spot", "#ffe6a0", "#ff9a40", 0.45, 0), lingrad("counter", "#a8662e", "#6a3a18", 0, 0, 0, 1)]
    b = [rect(0, 0, 1680, 720, "url(#wall)")]
    # plank back wall and a warm spot where the cage stands
    b.append(path(" ".join(f"M{x},0 V720" for x in range(60, 1680, 120)), stroke="#1e0816", sw=4, op="0.6"))
    b.append(ellipse(840, 380, 520, 320, "url(#spot)"))
    # parols and lights
    for x, y, r, c in ((330, 260, 60, "#e02bd0"), (1350, 260, 60, "#27d3e6"), (560, 200, 36, "#f5c531"), (1120, 200, 36, "#f07a22")):
        b.append(parol(x, y, r, c))
    # striped awning with scalloped edge
    stripes = []
    for i, x in enumerate(range(-20, 1700, 80)):
        col = "#d62b1f" if i % 2 == 0 else "#f6f0e0"
        stripes.append(f'<path d="M{x},-10 L{x + 80},-10 L{x + 80},110 Q{x + 40},150 {x},110 Z" fill="{col}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
    b.append("".join(stripes))
    b.append(rect(-10, -10, 1700, 40, "#8a1a14", OUT, 4))
    # string lights under the awning
    for sag, y in ((40, 150), (100, 170)):
        b.append(path(f"M-10,{y - 30} Q840,{y + sag * 2} 1690,{y - 30}", stroke=OUT, sw=3))
        bulbs_g, bulbs = [], []
        for i in range(1, 28):
            t = i / 28
            x = (1 - t) ** 2 * -10 + 2 * (1 - t) * t * 840 + t * t * 1690
            yy = (1 - t) ** 2 * (y - 30) + 2 * (1 - t) * t * (y + sag * 2) + t * t * (y - 30)
            col = ["#ffe07a", "#ff7ad8", "#7af0ff", "#ffffff"][i % 4]
            bulbs_g.append(circ_d(x, yy + 12, 22))
            bulbs.append(circle(x, yy + 10, 8, col, OUT, 3))
        b.append(path(" ".join(bulbs_g), "#ffe6a0", op="0.15"))
        b.append("".join(bulbs))
    cols = ["#e02bd0", "#f5c531", "#27d3e6", "#ffffff", "#f07a22"]
    b.append(bunting(-10, 250, 400, 330, 30, 9, cols, 34))
    b.append(bunting(1280, 330, 1690, 250, 30, 9, cols, 34))
    # bamboo posts at the stall's corners and the counter in front
    for x in (150, 1530):
        b.append(bamboo_pole(x, 100, x, 740, 34, joints=6))
    b.append(rect(-10, 600, 1700, 140, "url(#counter)", OUT, 5))
    b.append(rect(-10, 588, 1700, 24, "#c8843e", OUT, 5))
    b.append(path(" ".join(f"M{x},612 V720" for x in range(100, 1680, 200)), stroke="#4a2410", sw=4))
    stars = " ".join(pts_d(star_pts(rnd.uniform(200, 1480), rnd.uniform(300, 560), 6, 2, 4)) for _ in range(24))
    b.append(path(stars, "#fff2c0", op="0.6"))
    return svg(1680, 720, b, defs)


def yare_card():
    c = ROOSTERS["yare"]
    body = group(rooster(c, sw=6, long_tail=True, band=True), "translate(50,76) scale(0.72)")
    sparkle = "".join(poly(star_pts(x, y, sz, sz * 0.25, 4), "#f5c531", OUT, 2)
                      for x, y, sz in ((70, 80, 14), (300, 70, 18), (290, 330, 12), (60, 300, 10)))
    glow = ellipse(180, 352, 120, 20, "#000000", op="0.3")
    return card("ultra", "#f6a6ff", "#3a0e6a", glow + body + sparkle, w=360, h=512, x=14, y=12, cw=332, ch=484)


def guide():
    skin, skin_shade, hat, hat_shade = "#c98a5a", "#a0623a", "#dcb46a", "#a87a3a"
    shirt, shirt_shade = "#f2ead8", "#c9bfae"
    b = []
    # shoulders and the white camisa, with a checked towel over the far shoulder
    b.append(opath("M70,512 C70,420 120,372 200,356 L320,356 C400,372 446,420 446,512 Z", shirt, 5))
    b.append(path("M330,360 C400,378 440,420 444,512 L380,512 C376,440 360,396 330,360 Z", shirt_shade))
    b.append(opath("M206,356 L256,430 L300,356 Z", skin, 4))
    b.append(path("M226,386 L250,430 M282,386 L260,430", stroke=shirt_shade, sw=4))
    b.append(opath("M300,356 C340,362 372,376 392,400 L370,512 L318,512 L330,420 C326,396 314,372 300,356 Z", "#d62b1f", 4))
    b.append(path("M316,380 L372,404 M322,420 L380,440 M318,460 L376,478 M340,368 L326,512 M364,392 L350,512",
                  stroke="#8a1010", sw=5, op="0.8"))
    # neck and head, turned to the left
    b.append(opath("M214,300 L300,300 L306,362 C280,378 232,378 208,362 Z", skin_shade, 4))
    b.append(opath("M196,214 C190,160 230,130 272,134 C320,138 346,176 344,226 C342,290 314,336 262,340 "
                   "C226,342 196,320 186,292 L176,272 C172,262 178,256 186,254 L178,240 C174,230 182,222 192,222 Z", skin, 5))
    b.append(path("M300,150 C336,170 346,210 340,250 C334,296 310,330 270,338 C300,318 320,280 322,240 C324,200 318,172 300,150 Z", skin_shade))
    # ear and grey hair at the temple
    b.append(opath("M322,228 C340,216 356,232 348,256 C342,272 326,276 318,266 Z", skin, 4))
    b.append(path("M330,242 C338,240 342,250 336,258", stroke=skin_shade, sw=3))
    b.append(opath("M296,170 C330,170 346,196 344,226 L332,222 L334,200 L318,206 L316,186 L300,190 Z", "#d8d4cc", 4))
    # the happy squint, bushy white brow, nose, moustache and smile
    b.append(path("M214,222 Q228,210 242,222", stroke=OUT, sw=5))
    b.append(opath("M204,200 C214,186 240,184 254,196 C244,194 232,196 226,204 C218,200 210,202 204,200 Z", "#eeeae2", 3))
    b.append(path("M214,236 q8,6 18,2 M246,232 q4,10 -2,18", stroke=skin_shade, sw=3))
    b.append(opath("M196,222 C184,234 176,252 178,262 C184,270 198,270 206,262", skin, 4))
    b.append(opath("M180,276 C196,262 222,262 238,270 C252,264 262,270 262,280 C248,290 232,292 220,284 C206,292 188,290 180,276 Z", "#eeeae2", 4))
    b.append(path("M200,298 Q218,312 240,300", stroke=OUT, sw=4))
    b.append(path("M268,262 q14,8 30,2 M282,296 q10,4 20,-2", stroke=skin_shade, sw=3))
    # rosy cheek
    b.append(ellipse(262, 250, 16, 10, "#e0706a", op="0.35"))
    # the salakot: a wide, shallow woven cone with a knob on top and a chin cord
    b.append(path("M212,186 C206,210 196,234 192,250 M320,186 C336,214 344,240 346,262", stroke="#6a4a20", sw=3))
    b.append(opath("M40,186 C90,150 180,80 262,60 C344,80 430,150 480,186 C420,210 100,210 40,186 Z", hat, 5))
    b.append(path("M262,60 C344,80 430,150 480,186 C450,198 400,204 360,206 C360,160 320,100 262,60 Z", hat_shade))
    weave = []
    for i in range(1, 12):
        t = i / 12
        x = 40 + 440 * t
        y = 186 + math.sin(t * math.pi) * 18
        weave.append(f"M262,62 L{n(x)},{n(y)}")
    b.append(path(" ".join(weave), stroke="#8a5a26", sw=2.5, op="0.7"))
    b.append(path("M70,176 Q262,100 454,176 M120,156 Q262,104 404,156", stroke="#8a5a26", sw=2.5, op="0.6"))
    b.append(path("M40,186 C100,210 420,210 480,186", stroke=OUT, sw=6))
    b.append(opath("M248,62 C248,40 276,40 276,62 Z", "#8a5a26", 4))
    return svg(512, 512, b)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
    os.makedirs(outdir, exist_ok=True)
    files = {
        "arena_high.svg": arena(True),
        "arena_low.svg": arena(False),
        "menu_bg_high.svg": menu_bg(True),
        "menu_bg_low.svg": menu_bg(False),
        "GoldCoin.svg": gold_coin_card(),
        "PeklatAttack.svg": rooster_card("peklat", "rare", "#ffd9a0", "#e0641e", scar=True),
        "GinawAttack.svg": rooster_card("ginaw", "rare", "#f0ffff", "#3aa8d0"),
        "JotaroAttack.svg": rooster_card("yare", "ultra", "#f6a6ff", "#3a0e6a", long_tail=True, band=True),
        "title_gold.svg": title_banner("#f2c230", "#b07d0e", "#fff0a0"),
        "title_peklat.svg": title_banner("#f07a22", "#a8401a", "#ffc080"),
        "title_ginaw.svg": title_banner("#3cc7e0", "#1a7a9a", "#c8f8ff"),
        "title_yare.svg": title_banner("#7a2ab0", "#3a0e6a", "#e02bd0", trim="#f5c531"),
        "cage_closed.svg": cage(False),
        "cage_open.svg": cage(True),
        "icon_coin.svg": icon_coin(),
        "icon_ad.svg": icon_ad(),
        "icon_back.svg": icon_back(),
        "icon_lock.svg": icon_lock(),
        "icon_settings.svg": icon_settings(),
        "icon_info.svg": icon_info(),
        "icon_exit.svg": icon_exit(),
        "icon_trash.svg": icon_trash(),
        "icon_sound.svg": icon_sound(),
        "icon_access.svg": icon_access(),
        "logo.svg": logo(),
        "loading_1.svg": loading_sunrise(),
        "loading_2.svg": loading_feed(),
        "loading_3.svg": loading_gate(),
        "tutorial_bg.svg": tutorial_bg(),
        "gacha_bg.svg": gacha_bg(),
        "YareCard.svg": yare_card(),
        "guide.svg": guide(),
        "feed_bowl.svg": feed_bowl(),
        "house_ad.svg": house_ad(),
    }
    for name, text in files.items():
        write(outdir, name, text)
    print(f"wrote {len(files)} files to {outdir}")


if __name__ == "__main__":
    main()
