#!/usr/bin/env python3
"""Draws the Orthix panel's tab icon as PNG files beside this script: a squared outline with its four anchors over
the slanted shape it came from, 20 x 20 and 40 x 40 (100 % and 200 %), for the light interface (16700, 16701) and the
dark one (16704, 16705). The picture is written as SVG and rendered by rsvg-convert (librsvg's Cairo renderer).
Run it again after changing a colour or a shape and commit the files it writes.
"""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

LIGHT = {"shape": "#303030", "ghost": "#909090", "anchor": "#1e6fd0"}
DARK = {"shape": "#e6e6e6", "ghost": "#8a8a8a", "anchor": "#5aa0f0"}


def svg(colours):
    # Drawn on a 20-unit grid; the 40-pixel icon is the same drawing at twice the scale.
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
  <path d="M2.5 5 L15 2.5 L17.5 15 L5 17.5 Z" fill="none" stroke="{colours['ghost']}" stroke-width="1"/>
  <rect x="4.5" y="4.5" width="11" height="11" fill="none" stroke="{colours['shape']}" stroke-width="1.5"/>
  <g fill="{colours['anchor']}">
    <rect x="3" y="3" width="3" height="3"/><rect x="14" y="3" width="3" height="3"/>
    <rect x="14" y="14" width="3" height="3"/><rect x="3" y="14" width="3" height="3"/>
  </g>
</svg>
"""


def main():
    for ident, name, colours, size in ((16700, "panel-light", LIGHT, 20), (16701, "panel-light-200", LIGHT, 40),
                                       (16704, "panel-dark", DARK, 20), (16705, "panel-dark-200", DARK, 40)):
        out = os.path.join(HERE, f"{ident}-{name}.png")
        subprocess.run(["rsvg-convert", "--format=png", f"--width={size}", f"--height={size}", f"--output={out}"],
                       input=svg(colours).encode(), check=True)


if __name__ == "__main__":
    main()
