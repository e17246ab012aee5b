"""Sound recipes of the spa and make-up activity (read by make_effects.py beside its own).

Each takes the scratch folder and the output WAV, like the recipes in make_effects.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402


def soap_rub(s, out):
    """Soap rubbed on wet skin: a squishy swish with little bubbles popping."""
    swish, pops = s.wav("swish"), s.wav("pops")
    at.synth(swish, 0.9, "pinknoise", "band", 1400, 900, "tremolo", 3.3, 90, "vol", 0.6,
             "fade", "h", 0.05, 0.9, 0.2)
    at.synth(pops, 0.9, "sine", "900-1500", "tremolo", 11, 100, "vol", 0.25,
             "fade", "q", 0.02, 0.9, 0.3)
    at.mix(out, [swish, pops], "norm", -4)


def shower_spray(s, out):
    """A shower running (2 s, looped while it runs): steady spray with a soft patter."""
    at.synth(out, 2.0, "pinknoise", "highpass", 600, "lowpass", 6500, "tremolo", 17, 25,
             "norm", -5)


def towel_rub(s, out, strokes=3):
    """A towel patting and rubbing: soft, low swishes of cloth."""
    at.synth(out, strokes * 0.32, "brownnoise", "band", 800, 700, "tremolo", 1 / 0.32, 95,
             "norm", -4, "fade", 0.03, strokes * 0.32, 0.1)


def towel_flap(s, out):
    """The towel shaken out and folded: a cloth whoosh and a soft thump."""
    whoosh, thump = s.wav("whoosh"), s.wav("thump")
    at.synth(whoosh, 0.35, "pinknoise", "band", 1200, 1000, "fade", "h", 0.08, 0.35, 0.2)
    at.synth(thump, 0.2, "sine", 110, "fade", "q", 0.005, 0.2, 0.18, "vol", 0.8)
    at.concat(out, [whoosh, thump], "norm", -3)


def laser_zap(s, out):
    """The germ laser: a quick bright sweep down with a buzz."""
    at.synth(out, 0.32, "square", "2400-700", "lowpass", 4000, "tremolo", 40, 60,
             "fade", "q", 0.005, 0.32, 0.1, "norm", -6)


def soft_rub(s, out):
    """A cotton pad stroked over skin: a gentle breathy sweep."""
    at.synth(out, 0.8, "pinknoise", "highpass", 1800, "lowpass", 5000, "tremolo", 2.5, 90,
             "fade", "h", 0.1, 0.8, 0.3, "norm", -8)


def steam_hiss(s, out):
    """The hair steamer (2 s, looped while it runs): a warm hiss with a low hum."""
    hiss, hum = s.wav("hiss"), s.wav("hum")
    at.synth(hiss, 2.0, "whitenoise", "highpass", 3000, "tremolo", 5, 20, "vol", 0.35)
    at.synth(hum, 2.0, "sine", 120, "sine", 240, "remix", "-", "vol", 0.25)
    at.mix(out, [hiss, hum], "norm", -5)
