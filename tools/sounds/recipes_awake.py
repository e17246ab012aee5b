"""Sound recipes of the wake-up activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def alarm_clock(s, out):
    """An alarm clock, looped while it waits: tick, tock, tick, tock, then a burst of
    the twin bells ringing (2 s, so the loop keeps a steady beat)."""
    tick, tock, gap, bell = s.wav("tick"), s.wav("tock"), s.wav("gap"), s.wav("bell")
    at.synth(tick, 0.04, "sine", 2600, "fade", "q", 0.002, 0.04, 0.035, "vol", 0.7)
    at.synth(tock, 0.04, "sine", 1900, "fade", "q", 0.002, 0.04, 0.035, "vol", 0.7)
    at.synth(gap, 0.21, "sine", 100, "vol", 0)
    # The bells: two high tones rattled on and off very fast by the hammer.
    at.synth(bell, 1.0, "square", 1320, "square", 1568, "remix", "-", "tremolo", 24, 100,
             "lowpass", 5000, "vol", 0.35, "fade", "q", 0.01, 1.0, 0.1, channels=2)
    parts = []
    for i in range(4):
        parts += [tick if i % 2 == 0 else tock, gap]
    parts.append(bell)
    at.concat(out, parts, "norm", -2)


def combing(s, out, strokes=3):
    """A comb drawn through hair: soft swishes with a fine ripple of teeth."""
    at.synth(out, strokes * 0.35, "pinknoise", "highpass", 2500, "lowpass", 7000,
             "tremolo", 60, 50, "tremolo", 1 / 0.35, 90, "norm", -5,
             "fade", 0.03, strokes * 0.35, 0.1)


def powder_puff(s, out):
    """A powder puff dabbed on the cheek: two soft puffs and a twinkle."""
    a, b, tw = s.wav("puff1"), s.wav("puff2"), s.wav("twinkle")
    at.synth(a, 0.18, "brownnoise", "lowpass", 900, "fade", "h", 0.02, 0.18, 0.12)
    at.synth(b, 0.18, "brownnoise", "lowpass", 1100, "fade", "h", 0.02, 0.18, 0.12)
    at.synth(tw, 0.35, "sine", 2637, "sine", 3520, "remix", "-", "fade", "q", 0.005, 0.35, 0.3,
             "vol", 0.4, channels=2)
    at.concat(out, [a, b, tw], "norm", -4)


def drop_in(s, out):
    """A thing dropped into its place: a short falling whistle and a soft wooden knock."""
    fall, knock = s.wav("fall"), s.wav("knock")
    at.synth(fall, 0.12, "sine", "1200-500", "fade", "q", 0.005, 0.12, 0.04, "vol", 0.5)
    at.synth(knock, 0.14, "sine", 180, "sine", 360, "remix", "-", "fade", "q", 0.002, 0.14, 0.12,
             channels=2)
    at.concat(out, [fall, knock], "norm", -2)
