#!/usr/bin/env python3
"""Writes the grown-ups' gate pictures (SVG) beside this file: the board, the
request line, the number words, the keypad's digit keys, the entry dots and the
close button. Run it, then tools/pictures.sh."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PLUM = "#2a1f3d"
WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def write(name, svg):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)


write("dim", f"""<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 96 64">
  <!-- Laid over the whole screen behind the gate (stretched ten times). -->
  <rect width="96" height="64" fill="#1a1230" opacity="0.68"/>
</svg>
""")

write("board", f"""<svg xmlns="http://www.w3.org/2000/svg" width="660" height="520" viewBox="0 0 660 520">
  <!-- The grown-ups' gate: a cream card with a plum outline and a stitched blue edge. -->
  <rect x="6" y="14" width="648" height="500" rx="34" fill="{PLUM}" opacity="0.25"/>
  <rect x="6" y="6" width="648" height="500" rx="34" fill="#fff6e0" stroke="{PLUM}" stroke-width="6"/>
  <rect x="22" y="22" width="616" height="468" rx="24" fill="none" stroke="#5aa9e6" stroke-width="6" stroke-dasharray="16 10"/>
</svg>
""")

write("ask", f"""<svg xmlns="http://www.w3.org/2000/svg" width="560" height="56" viewBox="0 0 560 56">
  <!-- What the gate asks, above the three number words. -->
  <text x="280" y="42" font-family="DejaVu Sans" font-weight="bold" font-size="31" text-anchor="middle"
        fill="{PLUM}">Grown-ups: tap the numbers</text>
</svg>
""")

for d, w in enumerate(WORDS):
    write(f"word{d}", f"""<svg xmlns="http://www.w3.org/2000/svg" width="170" height="64" viewBox="0 0 170 64">
  <!-- The number {d} written as a word, for the gate's request. -->
  <rect x="3" y="3" width="164" height="58" rx="18" fill="#ffffff" stroke="{PLUM}" stroke-width="4"/>
  <text x="85" y="44" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle"
        fill="#d9304f">{w}</text>
</svg>
""")
    write(f"key{d}", f"""<svg xmlns="http://www.w3.org/2000/svg" width="92" height="92" viewBox="0 0 100 100">
  <!-- Keypad key {d}: a round blue button with the digit in white. -->
  <defs><radialGradient id="face" cx="40%" cy="30%" r="75%"><stop offset="0" stop-color="#8fe3ff"/><stop offset="1" stop-color="#1f86d6"/></radialGradient></defs>
  <circle cx="50" cy="54" r="44" fill="{PLUM}" opacity="0.25"/>
  <circle cx="50" cy="50" r="44" fill="url(#face)" stroke="{PLUM}" stroke-width="5"/>
  <ellipse cx="35" cy="25" rx="15" ry="7" fill="#ffffff" opacity="0.45"/>
  <text x="50" y="69" font-family="DejaVu Sans" font-weight="bold" font-size="54" text-anchor="middle"
        fill="#ffffff" stroke="{PLUM}" stroke-width="3" paint-order="stroke">{d}</text>
</svg>
""")

write("dot", f"""<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">
  <!-- One digit still to come. -->
  <circle cx="15" cy="15" r="11" fill="#ffffff" stroke="{PLUM}" stroke-width="4"/>
</svg>
""")
write("dotFull", f"""<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">
  <!-- One digit entered. -->
  <circle cx="15" cy="15" r="11" fill="#ffd23f" stroke="{PLUM}" stroke-width="4"/>
</svg>
""")
write("close", f"""<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 100 100">
  <!-- Close the gate: a red button with a white cross. -->
  <defs><radialGradient id="face" cx="40%" cy="30%" r="75%"><stop offset="0" stop-color="#ff9a9a"/><stop offset="1" stop-color="#d9304f"/></radialGradient></defs>
  <circle cx="50" cy="54" r="44" fill="{PLUM}" opacity="0.25"/>
  <circle cx="50" cy="50" r="44" fill="url(#face)" stroke="{PLUM}" stroke-width="5"/>
  <ellipse cx="35" cy="25" rx="15" ry="7" fill="#ffffff" opacity="0.45"/>
  <path d="M32 32 L68 68 M68 32 L32 68" fill="none" stroke="{PLUM}" stroke-width="20" stroke-linecap="round"/>
  <path d="M32 32 L68 68 M68 32 L32 68" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>
</svg>
""")
