"""Sound recipes of the dish-washing activity (read by make_effects.py beside its own).
The running water and the towel are the wash-and-cut and spa recipes.

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def soap_squirt(s, out, drops=4):
    """Washing-up liquid squeezed out, looped while it pours: soft wet blips a beat apart."""
    blip, gap = s.wav("blip"), s.wav("gap")
    at.synth(blip, 0.12, "sine", "900-400", "fade", "q", 0.003, 0.12, 0.09, "vol", 0.8)
    at.synth(gap, 0.28, "sine", 100, "vol", 0)
    parts = []
    for _ in range(drops):
        parts += [blip, gap]
    at.concat(out, parts, "norm", -4)


def scrub(s, out, strokes=3):
    """A sponge scrubbing a plate: squishy strokes of filtered noise."""
    stroke, gap = s.wav("stroke"), s.wav("gap")
    at.synth(stroke, 0.22, "brownnoise", "bandpass", 900, 400, "tremolo", 30, 70,
             "fade", "q", 0.03, 0.22, 0.08)
    at.synth(gap, 0.06, "sine", 100, "vol", 0)
    parts = []
    for _ in range(strokes):
        parts += [stroke, gap]
    at.concat(out, parts, "norm", -4)
