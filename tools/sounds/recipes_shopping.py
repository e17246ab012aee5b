"""Sound recipes of the shopping activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def bubble_up(s, out):
    """A speech bubble blown up: two quick rising blips and a soft pop."""
    a, b, p = s.wav("blip1"), s.wav("blip2"), s.wav("pop")
    at.synth(a, 0.09, "sine", "500-900", "fade", "q", 0.005, 0.09, 0.03, "vol", 0.6)
    at.synth(b, 0.11, "sine", "700-1300", "fade", "q", 0.005, 0.11, 0.04, "vol", 0.7)
    at.synth(p, 0.08, "sine", "1600-400", "fade", "q", 0.002, 0.08, 0.05)
    at.concat(out, [a, b, p], "norm", -3)


def pick_up(s, out):
    """A good lifted off the shelf: a light upward swish with a little rustle."""
    swish, rustle = s.wav("swish"), s.wav("rustle")
    at.synth(swish, 0.22, "sine", "300-1100", "fade", "q", 0.01, 0.22, 0.08, "vol", 0.6)
    at.synth(rustle, 0.12, "pinknoise", "highpass", 3000, "fade", "h", 0.01, 0.12, 0.08,
             "vol", 0.3)
    at.concat(out, [swish, rustle], "norm", -4)
