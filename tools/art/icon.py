#!/usr/bin/env python3
"""Writes the application icon, packaging/roost.svg: the Black rooster's portrait (the same drawing as
the game's portrait_black.svg) over the dusk sky and the setting sun of the cockpit, in a square frame.

The portrait's neck feathers run past the picture's edges on purpose; the square frame hides where they
are cut. The build rasterises this file with the game's own SVG loader at the usual icon sizes.

usage: python3 tools/art/icon.py [out.svg]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import roosters as r  # noqa: E402


def icon_svg():
    defs = ('<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#2b1a4e"/><stop offset="1" stop-color="#f28a3c"/></linearGradient>'
            '<radialGradient id="sun" cx="50%" cy="50%" r="50%">'
            '<stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#ffb050"/></radialGradient>')
    out = ['<rect x="0" y="0" width="512" height="512" fill="url(#sky)"/>',
           '<circle cx="330" cy="210" r="150" fill="url(#sun)" fill-opacity="0.9"/>']
    # The portrait a little smaller and lower, so the comb clears the frame.
    out.append(r.g(r.portrait_parts("black"), "translate(40,58) scale(0.9)"))
    # The frame: a warm wooden rim in the game's outline colour.
    out.append(r.path("M12,12 L500,12 L500,500 L12,500Z", "none", r.INK, 24))
    out.append(r.path("M24,24 L488,24 L488,488 L24,488Z", "none", "#c8873a", 8))
    return r.svg(512, 512, out, defs)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                               "packaging", "roost.svg")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w") as f:
        f.write(icon_svg())
    print(f"wrote {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
