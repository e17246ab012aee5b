"""Sound recipes of the sandwich-making activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def stove_on(s, out):
    """A gas stove switched on: the knob's click, the igniter's ticks, then the soft
    whoosh of the flame catching."""
    click, tick, gap, whoosh = s.wav("click"), s.wav("tick"), s.wav("gap"), s.wav("whoosh")
    at.synth(click, 0.05, "square", 900, "fade", "q", 0.001, 0.05, 0.04, "vol", 0.6)
    at.synth(tick, 0.03, "whitenoise", "highpass", 3000, "fade", "q", 0.001, 0.03, 0.025)
    at.synth(gap, 0.09, "sine", 100, "vol", 0)
    at.synth(whoosh, 0.9, "brownnoise", "lowpass", 1400, "fade", "q", 0.25, 0.9, 0.45, "vol", 0.9)
    at.concat(out, [click, gap, tick, gap, tick, gap, tick, whoosh], "norm", -3)


def salt_shaker(s, out, shakes=5):
    """A salt shaker shaken over the pot: quick rattling shakes of fine grains."""
    grain, gap = s.wav("grain"), s.wav("gap")
    at.synth(grain, 0.11, "whitenoise", "highpass", 4000, "tremolo", 90, 80,
             "fade", "q", 0.005, 0.11, 0.08)
    at.synth(gap, 0.07, "sine", 100, "vol", 0)
    parts = []
    for _ in range(shakes):
        parts += [grain, gap]
    at.concat(out, parts, "norm", -4)


def toaster_pop(s, out):
    """A toaster: the lever pushed down, a low hum while the bread toasts, then the pop
    and a little bell."""
    lever, hum, pop, ding = s.wav("lever"), s.wav("hum"), s.wav("pop"), s.wav("ding")
    at.synth(lever, 0.12, "square", "300-120", "fade", "q", 0.002, 0.12, 0.08, "vol", 0.5)
    at.synth(hum, 1.1, "sine", 110, "sine", 220, "remix", "-", "tremolo", 6, 30,
             "fade", "q", 0.1, 1.1, 0.2, "vol", 0.35, channels=2)
    at.synth(pop, 0.12, "sine", "200-900", "fade", "q", 0.002, 0.12, 0.09)
    at.synth(ding, 0.7, "sine", 1760, "sine", 2637, "remix", "-", "fade", "q", 0.005, 0.7, 0.6,
             "vol", 0.5, channels=2)
    at.concat(out, [lever, hum, pop, ding], "norm", -2)


def oil_drip(s, out, drops=4):
    """Oil dripping from the bottle, looped while it pours: round plops, one every half
    second, so the loop keeps its beat."""
    plop, gap = s.wav("plop"), s.wav("gap")
    at.synth(plop, 0.14, "sine", "700-250", "fade", "q", 0.003, 0.14, 0.1)
    at.synth(gap, 0.36, "sine", 100, "vol", 0)
    parts = []
    for _ in range(drops):
        parts += [plop, gap]
    at.concat(out, parts, "norm", -3)


def egg_crack(s, out):
    """An egg knocked twice on the pan's rim, cracked, and dropped into hot oil."""
    knock, gap, crack, hiss = s.wav("knock"), s.wav("gap"), s.wav("crack"), s.wav("hiss")
    at.synth(knock, 0.06, "sine", 520, "sine", 900, "remix", "-", "fade", "q", 0.001, 0.06, 0.05,
             channels=2)
    at.synth(gap, 0.12, "sine", 100, "vol", 0)
    at.synth(crack, 0.09, "whitenoise", "bandpass", 2500, 1500, "fade", "q", 0.001, 0.09, 0.07)
    at.synth(hiss, 1.0, "whitenoise", "highpass", 2500, "tremolo", 19, 70,
             "fade", "q", 0.05, 1.0, 0.4, "vol", 0.5)
    at.concat(out, [knock, gap, knock, gap, crack, hiss], "norm", -3)
