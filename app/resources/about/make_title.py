#!/usr/bin/env python3
"""Draws the About box's title image as a PNG file beside this script: 300 x 104, an opaque band with "Orthix" large
and "Quazel" small (identifier 16500). The picture is written as SVG and rendered by rsvg-convert (librsvg's Cairo
renderer) with the DejaVu fonts. Run it again after changing a colour or a shape and commit the file it writes.
"""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 300, 104

SVG = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <linearGradient id="band" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#1d3f6e"/>
      <stop offset="1" stop-color="#2f7a8c"/>
    </linearGradient>
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#band)"/>
  <rect y="{HEIGHT - 4}" width="{WIDTH}" height="4" fill="#f0a030"/>
  <!-- the panel's mark, large: a squared outline with its anchors -->
  <g transform="translate(222 22)">
    <path d="M4 14 L52 6 L58 50 L10 56 Z" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"
          stroke-dasharray="4 3"/>
    <rect x="8" y="8" width="48" height="48" fill="none" stroke="#ffffff" stroke-width="3"/>
    <g fill="#f0a030">
      <rect x="4" y="4" width="8" height="8"/><rect x="52" y="4" width="8" height="8"/>
      <rect x="52" y="52" width="8" height="8"/><rect x="4" y="52" width="8" height="8"/>
    </g>
  </g>
  <text x="20" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="46" fill="#ffffff">Orthix</text>
  <text x="22" y="85" font-family="DejaVu Sans" font-size="15" fill="#d8e6f0" letter-spacing="1.5">Quazel</text>
</svg>
"""


def main():
    out = os.path.join(HERE, "16500-about-title.png")
    subprocess.run(["rsvg-convert", "--format=png", f"--width={WIDTH}", f"--height={HEIGHT}", f"--output={out}"],
                   input=SVG.encode(), check=True)


if __name__ == "__main__":
    main()
