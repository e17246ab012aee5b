"""Sound recipes of the wash-and-cut activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def running_water(s, out, seconds=2.0):
    """Water running from the tap into the sink, looped while it runs: a steady rush with
    a gurgling wobble; it starts and ends at the same level so the loop has no seam."""
    at.synth(out, seconds, "pinknoise", "highpass", 300, "lowpass", 3500,
             "tremolo", 7, 30, "tremolo", 2, 20, "norm", -6)


def sponge_squish(s, out):
    """A wet sponge squeezed and rubbed: two soft squelches."""
    a, b = s.wav("squish1"), s.wav("squish2")
    at.synth(a, 0.22, "brownnoise", "bandpass", 700, 400, "tremolo", 30, 60,
             "fade", "h", 0.03, 0.22, 0.12)
    at.synth(b, 0.26, "brownnoise", "bandpass", 550, 400, "tremolo", 24, 60,
             "fade", "h", 0.03, 0.26, 0.14)
    at.concat(out, [a, b], "norm", -3)


def chopping(s, out, chops=4):
    """A knife chopping on a wooden board, looped while it cuts: a crisp cut and a knock
    every 0.35 s."""
    knock, gap = s.wav("knock"), s.wav("gap")
    at.synth(knock, 0.09, "sine", 240, "sine", 520, "remix", "-", "fade", "q", 0.002, 0.09, 0.08,
             channels=2)
    crack = s.wav("crack")
    at.synth(crack, 0.04, "whitenoise", "highpass", 2500, "fade", "q", 0.001, 0.04, 0.035, "vol", 0.6)
    hit = s.wav("hit")
    at.mix(hit, [crack, knock])
    at.synth(gap, 0.35 - 0.09, "sine", 100, "vol", 0)
    parts = []
    for _ in range(chops):
        parts += [hit, gap]
    at.concat(out, parts, "norm", -2)
