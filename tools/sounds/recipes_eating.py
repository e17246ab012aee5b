"""Sound recipes of the eating activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def crunch(s, out, bites=3):
    """Three crunchy bites of toast: short bursts of brittle noise, each with a low thud of
    the jaw, a little apart."""
    bite, thud, gap = s.wav("bite"), s.wav("thud"), s.wav("gap")
    at.synth(bite, 0.13, "pinknoise", "highpass", 1800, "tremolo", 60, 90,
             "fade", "q", 0.002, 0.13, 0.1)
    at.synth(thud, 0.06, "sine", "160-80", "fade", "q", 0.002, 0.06, 0.05, "vol", 0.6)
    at.synth(gap, 0.16, "sine", 100, "vol", 0)
    parts = []
    for _ in range(bites):
        parts += [thud, bite, gap]
    at.concat(out, parts, "norm", -3)
