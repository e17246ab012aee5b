"""Sound recipes of what characters and props answer a tap with (read by make_effects.py).

Each is short (well under the reaction's 0.8 s cool-down) and unlike any sound of a
finished task, so a tap on a prop is never heard as a success.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def boing(s, out):
    """A spring: a wobbling rise, for a hop."""
    at.synth(out, 0.35, "sine", "220-660", "tremolo", 18, 70, "fade", "q", 0.005, 0.35, 0.2,
             "vol", 0.8)


def wobble(s, out):
    """A rubbery rock: a low tone bent up and down, for a wobble."""
    at.synth(out, 0.45, "triangle", "330-440", "tremolo", 9, 90, "fade", "q", 0.01, 0.45, 0.25)


def squish(s, out):
    """A soft squeeze: a falling, filtered tone."""
    at.synth(out, 0.3, "sine", "700-260", "lowpass", 1500, "fade", "q", 0.005, 0.3, 0.2)


def rattle(s, out):
    """A quick shiver of something hard: clicks rattled fast."""
    at.synth(out, 0.35, "square", 900, "tremolo", 30, 100, "lowpass", 3500, "vol", 0.4,
             "fade", "q", 0.005, 0.35, 0.15)


def buzz(s, out):
    """A bee's buzz, rising and falling."""
    at.synth(out, 0.5, "sawtooth", "180-240", "tremolo", 40, 50, "lowpass", 1800, "vol", 0.5,
             "fade", "q", 0.05, 0.5, 0.2)


def tweet(s, out):
    """A bird's two chirps."""
    one, two, gap = s.wav("chirp1"), s.wav("chirp2"), s.wav("chirpgap")
    at.synth(one, 0.09, "sine", "2600-3600", "fade", "q", 0.005, 0.09, 0.05)
    at.synth(gap, 0.06, "sine", 100, "vol", 0)
    at.synth(two, 0.12, "sine", "2800-4000", "fade", "q", 0.005, 0.12, 0.07)
    at.concat(out, [one, gap, two])


def whirr(s, out):
    """Rotor blades: a pulsing hum that speeds up."""
    at.synth(out, 0.6, "sawtooth", 110, "tremolo", 14, 90, "lowpass", 1200,
             "fade", "q", 0.05, 0.6, 0.25)


def creak(s, out):
    """A gate's hinge: a rough, wavering squeak."""
    at.synth(out, 0.5, "square", "520-610", "tremolo", 35, 60, "lowpass", 2500, "vol", 0.4,
             "fade", "q", 0.03, 0.5, 0.2)


def flutter(s, out):
    """Soft wings: quick breaths of noise."""
    at.synth(out, 0.4, "pinknoise", "highpass", 2000, "tremolo", 16, 100, "vol", 0.5,
             "fade", "q", 0.02, 0.4, 0.2)
