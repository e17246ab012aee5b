#!/usr/bin/env python3
"""Writes the nine frames of the kitchen window (misc/Animations/Window/0 ... 8.svg).

A white-framed window on a sunny morning: a cloud drifts across the sky, a leafy branch
sways in the breeze and a little bird flaps past. The game shows the frames one after
another, 0.25 s each, over and over, so frame 8 leads back smoothly into frame 0.
Run it after changing the drawing, then tools/pictures.sh.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "misc", "Animations", "Window")
N = 9


def frame(i):
    t = i / N                               # 0 ... 1 over the loop
    cloud = 40 + 90 * t                     # drifts right, wraps with the loop
    sway = 6 * math.sin(2 * math.pi * t)    # the branch, degrees
    bird_x = 30 + 140 * t
    wing = 8 if i % 2 == 0 else -6
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">
  <!-- The kitchen window, frame {i} of {N}: sky, sun, a drifting cloud, a swaying branch. -->
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7cc9f7"/><stop offset="1" stop-color="#d8f1ff"/>
    </linearGradient>
    <clipPath id="pane"><rect x="14" y="14" width="172" height="126" rx="6"/></clipPath>
  </defs>
  <rect x="4" y="4" width="192" height="146" rx="12" fill="#ffffff" stroke="#2a1f3d" stroke-width="5"/>
  <g clip-path="url(#pane)">
    <rect x="14" y="14" width="172" height="126" fill="url(#sky)"/>
    <circle cx="150" cy="46" r="20" fill="#ffd23f" stroke="#ff9f1c" stroke-width="4"/>
    <g transform="translate({cloud:.1f} 0)" stroke="#2a1f3d" stroke-width="3" fill="#ffffff">
      <path d="M0 66 Q-2 52 12 52 Q16 40 30 44 Q40 36 50 46 Q64 46 62 60 Q64 68 54 68 H8 Q0 68 0 66 Z"/>
    </g>
    <g transform="translate({cloud - 172:.1f} 0)" stroke="#2a1f3d" stroke-width="3" fill="#ffffff">
      <path d="M0 66 Q-2 52 12 52 Q16 40 30 44 Q40 36 50 46 Q64 46 62 60 Q64 68 54 68 H8 Q0 68 0 66 Z"/>
    </g>
    <path d="M{bird_x:.1f} 34 q6 {wing} 12 0 q6 {wing} 12 0" fill="none" stroke="#2a1f3d" stroke-width="3" stroke-linecap="round"/>
    <path d="M14 140 Q60 112 110 126 Q150 110 186 124 V140 Z" fill="#7fcf6a" stroke="#2a1f3d" stroke-width="3"/>
    <g transform="rotate({sway:.2f} 186 40)" stroke="#2a1f3d" stroke-width="3" stroke-linejoin="round">
      <path d="M190 40 Q150 52 118 82" fill="none" stroke="#8a5a28" stroke-width="6" stroke-linecap="round"/>
      <g fill="#4cb050">
        <ellipse cx="160" cy="44" rx="13" ry="8" transform="rotate(-20 160 44)"/>
        <ellipse cx="144" cy="66" rx="13" ry="8" transform="rotate(30 144 66)"/>
        <ellipse cx="128" cy="66" rx="12" ry="7" transform="rotate(-30 128 66)"/>
        <ellipse cx="118" cy="86" rx="12" ry="7" transform="rotate(40 118 86)"/>
      </g>
    </g>
  </g>
  <path d="M100 14 V140 M14 77 H186" stroke="#ffffff" stroke-width="7"/>
  <rect x="14" y="14" width="172" height="126" rx="6" fill="none" stroke="#2a1f3d" stroke-width="4"/>
  <rect x="-2" y="146" width="204" height="12" rx="5" fill="#ffffff" stroke="#2a1f3d" stroke-width="4"/>
</svg>
"""


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for i in range(N):
        with open(os.path.join(OUT, f"{i}.svg"), "w", encoding="utf-8") as f:
            f.write(frame(i))
