#!/usr/bin/env python3
"""Makes every sound effect of effects.tsv with sox and encodes it with lame.

Each recipe below is a few sox synth calls. Randomness (where notes of a sparkle fall)
comes from a seeded generator and sox runs with -R, so the output is the same every run.
Each effect is levelled by its loudest 400 ms (tools/lib/loudness.py), whatever the recipe's
own level. Recipes not used by effects.tsv yet (brush, sizzle, pop) are here for the screens to come.
"""
import csv
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402
import loudness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def tap(s, out):
    """A round, bright 'bloop' for buttons."""
    at.synth(out, 0.12, "sine", "500-1300", "fade", "q", 0.004, 0.12, 0.07, "vol", 0.8)


def pop(s, out):
    """A bubble pop: a fast downward sine sweep."""
    at.synth(out, 0.09, "sine", "1400-250", "fade", "q", 0.002, 0.09, 0.06)


def _arpeggio(out, notes, step, length):
    words = []
    for n in notes:
        words += ["pluck", n]
    delays = [round(i * step, 3) for i in range(len(notes))]
    at.synth(out, length, *words, "delay", *delays, "remix", "-", "reverb", 30,
             "norm", -2, "fade", 0, length + delays[-1], 0.3, channels=len(notes))


def chime(s, out):
    """A rising major arpeggio: the 'well done' of every finished task."""
    _arpeggio(out, ["C5", "E5", "G5", "C6"], 0.08, 1.0)


def chime_low(s, out):
    """A softer, lower variant for items landing on a character."""
    _arpeggio(out, ["G4", "C5", "E5"], 0.07, 0.8)


def studio_jingle(s, out):
    """The studio's signature at the splash, unlike any sound of the game: two soft marimba
    knocks falling a fourth, a bouncy upward 'boing' and a warm held chord under it."""
    knock1, knock2, boing, chord = s.wav("knock1"), s.wav("knock2"), s.wav("boing"), s.wav("chord")
    at.synth(knock1, 0.25, "sine", "F5", "sine", "F6", "remix", "-", "fade", "q", 0.003, 0.25,
             0.22, channels=2)
    at.synth(knock2, 0.25, "sine", "C5", "sine", "C6", "remix", "-", "fade", "q", 0.003, 0.25,
             0.22, "pad", 0.22, 0, channels=2)
    at.synth(boing, 0.35, "sine", "300-900", "tremolo", 14, 60, "fade", "q", 0.01, 0.35, 0.15,
             "vol", 0.6, "pad", 0.5, 0)
    at.synth(chord, 1.2, "triangle", "F4", "triangle", "A4", "triangle", "C5", "remix", "-",
             "fade", "h", 0.15, 1.2, 0.7, "vol", 0.5, "pad", 0.8, 0, channels=3)
    at.mix(out, [knock1, knock2, boing, chord], "reverb", 25, "norm", -2)


def sparkle(s, out, seconds=1.2, count=14, seed=7):
    """Twinkling high pings scattered over about a second."""
    rng = random.Random(seed)
    pings = []
    for _ in range(count):
        start = round(rng.uniform(0, seconds - 0.25), 3)
        freq = rng.choice([1760, 2093, 2349, 2637, 3136, 3520])
        p = s.wav("ping")
        at.synth(p, 0.25, "sine", freq, "sine", freq * 2, "remix", "-", "fade", "q", 0.003,
                 0.25, 0.22, "pad", start, 0, channels=2)
        pings.append(p)
    at.mix(out, pings, "trim", 0, seconds, "reverb", 40, "norm", -3, "fade", 0, seconds, 0.2)


def shutter(s, out):
    """A camera: the shutter's click, a short whirr, the second click."""
    a, b, c = s.wav("click1"), s.wav("whirr"), s.wav("click2")
    at.synth(a, 0.03, "whitenoise", "band", 3000, 1500, "fade", 0, 0.03, 0.025)
    at.synth(b, 0.09, "square", "180-140", "lowpass", 900, "vol", 0.35, "fade", 0.01, 0.09, 0.02)
    at.synth(c, 0.05, "whitenoise", "band", 2200, 1200, "fade", 0, 0.05, 0.045)
    at.concat(out, [a, b, c], "norm", -2, "pad", 0, 0.05)


def popup(s, out):
    """Something springing up: a slide whistle upward ending in a pop."""
    up, p = s.wav("slide"), s.wav("pop")
    at.synth(up, 0.22, "sine", "350-1100", "tremolo", 30, 30, "fade", "h", 0.02, 0.22, 0.03)
    pop(s, p)
    at.concat(out, [up, p], "norm", -2)


def magic(s, out):
    """A magic wand: an upward glide under a burst of sparkle."""
    glide, tw = s.wav("glide"), s.wav("twinkle")
    at.synth(glide, 0.6, "sine", "600-2400", "fade", "h", 0.05, 0.6, 0.3, "vol", 0.6)
    sparkle(s, tw, seconds=0.8, count=8, seed=11)
    at.mix(out, [glide, tw], "norm", -2)


def pour(s, out, seconds=1.6, wobble=7):
    """Liquid poured into a bowl: filtered noise with a gurgling wobble."""
    at.synth(out, seconds, "brownnoise", "highpass", 250, "lowpass", 1800,
             "tremolo", wobble, 60, "norm", -3, "fade", "h", 0.15, seconds, 0.35)


def pour_milk(s, out):
    """Milk: thicker and slower than water."""
    pour(s, out, seconds=1.3, wobble=4.5)


def brush(s, out, strokes=4):
    """Brushing: strokes of bright noise swelling in and out."""
    at.synth(out, strokes * 0.3, "pinknoise", "band", 4500, 2500, "tremolo", 1 / 0.3, 95,
             "norm", -4, "fade", 0.02, strokes * 0.3, 0.08)


def sizzle(s, out, seconds=2.0):
    """Frying: hiss with crackles."""
    hiss, crackle = s.wav("hiss"), s.wav("crackle")
    at.synth(hiss, seconds, "whitenoise", "highpass", 2500, "vol", 0.4)
    at.synth(crackle, seconds, "whitenoise", "highpass", 1200, "tremolo", 23, 100, "vol", 0.5)
    at.mix(out, [hiss, crackle], "norm", -4, "fade", 0.1, seconds, 0.3)


def read_table(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in f if r.strip() and not r.startswith("#")]
    return list(csv.DictReader(rows, delimiter="\t"))


def extra_recipes():
    """Recipes from every recipes_*.py beside this file (a screen's own sounds)."""
    import importlib.util
    found = {}
    for fn in sorted(os.listdir(HERE)):
        if fn.startswith("recipes_") and fn.endswith(".py"):
            spec = importlib.util.spec_from_file_location(fn[:-3], os.path.join(HERE, fn))
            mod = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(mod)
            found.update({k: v for k, v in vars(mod).items() if callable(v)
                          and not k.startswith("_") and getattr(v, "__module__", "") == mod.__name__})
    return found


def main(out_root):
    at.need("sox", "ffmpeg", "ffprobe", "lame", packages="sox ffmpeg lame")
    recipes = {k: v for k, v in globals().items() if callable(v) and not k.startswith("_")
               and k not in ("read_table", "main", "extra_recipes")}
    recipes.update(extra_recipes())
    # effects.tsv and any effects-<screen>.tsv beside it.
    rows = []
    for fn in sorted(os.listdir(HERE)):
        if fn == "effects.tsv" or (fn.startswith("effects-") and fn.endswith(".tsv")):
            rows += read_table(os.path.join(HERE, fn))
    with at.Scratch() as s:
        for row in rows:
            recipe = recipes.get(row["recipe"].strip())
            if recipe is None:
                sys.exit(f"effects.tsv: unknown recipe '{row['recipe']}' for {row['file']}")
            wav = s.wav("effect")
            recipe(s, wav)
            # Levelled by its loudest moment, so a short tap sits with the voices.
            loudness.encode_levelled(wav, os.path.join(out_root, row["file"]),
                                     loudness.EFFECT_MOMENTARY_LUFS, key="momentary_max")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
