"""Sound recipes of the juice, tea and biscuits activity (read by make_effects.py).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
The looped ones (chopping, the blender, the sugar, the stove) loop evenly: they start
and end on silence or on a steady sound.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def chopping(s, out):
    """A knife on a wooden board: three quick chops with a crunch, then a breath (1 s)."""
    chop, crunch, gap = s.wav("chop"), s.wav("crunch"), s.wav("gap")
    at.synth(chop, 0.09, "sine", 210, "sine", 420, "remix", "-", "fade", "q", 0.002, 0.09, 0.08,
             channels=2)
    at.synth(crunch, 0.08, "whitenoise", "highpass", 1500, "lowpass", 6000, "fade", "q", 0.002,
             0.08, 0.07, "vol", 0.5)
    at.synth(gap, 0.16, "sine", 100, "vol", 0)
    hit = s.wav("hit")
    at.mix(hit, [chop, crunch])
    at.concat(out, [hit, gap, hit, gap, hit, gap, gap], "norm", -2)


def sugar_sprinkle(s, out):
    """Sugar poured from a spoon: a fine grainy hiss, trickling on and off (1 s)."""
    at.synth(out, 1.0, "whitenoise", "highpass", 4000, "tremolo", 17, 70, "tremolo", 2, 60,
             "norm", -8, "fade", "h", 0.05, 1.0, 0.1)


def plop(s, out, start=900, end=260):
    """Something dropped into a jug of liquid: a round gulp and a little splash."""
    gulp, splash = s.wav("gulp"), s.wav("splash")
    at.synth(gulp, 0.16, "sine", f"{start}-{end}", "fade", "q", 0.004, 0.16, 0.1)
    at.synth(splash, 0.22, "pinknoise", "highpass", 1800, "fade", "h", 0.01, 0.22, 0.2, "vol", 0.4,
             "pad", 0.06, 0)
    at.mix(out, [gulp, splash], "norm", -2)


def plop_high(s, out):
    """The same, a little higher, so two landings in a row differ."""
    plop(s, out, start=1300, end=420)


def blender(s, out):
    """A blender running: a buzzing motor under a swirl of whooshing liquid (2 s loop)."""
    motor, swirl = s.wav("motor"), s.wav("swirl")
    at.synth(motor, 2.0, "sawtooth", 118, "sawtooth", 236, "remix", "-", "lowpass", 1400,
             "tremolo", 30, 20, "vol", 0.5, channels=2)
    at.synth(swirl, 2.0, "brownnoise", "highpass", 300, "lowpass", 2500, "tremolo", 4, 50,
             "vol", 0.6)
    at.mix(out, [motor, swirl], "norm", -4)


def gas_flame(s, out):
    """A gas ring lit: the igniter's clicks, a soft whoomph, then the flame's roar (2.5 s)."""
    click, gap, whoomph, roar = s.wav("click"), s.wav("gap"), s.wav("whoomph"), s.wav("roar")
    at.synth(click, 0.03, "whitenoise", "highpass", 3000, "fade", "q", 0.001, 0.03, 0.025)
    at.synth(gap, 0.09, "sine", 100, "vol", 0)
    at.synth(whoomph, 0.3, "brownnoise", "lowpass", 500, "fade", "q", 0.05, 0.3, 0.2)
    at.synth(roar, 1.9, "brownnoise", "highpass", 150, "lowpass", 900, "tremolo", 9, 25, "vol", 0.6,
             "fade", "h", 0.2, 1.9, 0.3)
    at.concat(out, [click, gap, click, gap, whoomph, roar], "norm", -3)
