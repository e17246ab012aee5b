#!/usr/bin/env python3
"""Writes the particle files (XML property lists, see docs/scene-format.md).

One entry per file below: the keys of the format, only those that differ from its
defaults. Textures are pictures made from tools/art/misc/particles/*.svg; they are white
so that the colours here tint them. Output: assets/misc/particles/<name>.plist, which the
game names "particles/<name>.plist" (found through the search path "misc").
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (1, 1, 1, 1)
GOLD = (1, 0.85, 0.25, 1)
PINK = (1, 0.45, 0.7, 1)


def fade(c, a=0):
    return (c[0], c[1], c[2], a)


SYSTEMS = {
    # The sound button's sparkle: a few music notes drifting up, endless.
    "tinySound": dict(
        texture="particles/note.png", maxParticles=10, emissionRate=6, duration=-1,
        life=1.4, lifeVariance=0.3, speed=28, speedVariance=8, angle=90, angleVariance=35,
        sourceVarianceX=12, sourceVarianceY=6, startSize=18, startSizeVariance=4, endSize=10,
        startSpin=-15, endSpin=15, startColor=(1, 0.95, 0.5, 1),
        startColorVariance=(0, 0.05, 0.4, 0), endColor=(1, 1, 1, 0),
        positionType="relative"),
    # Touch emitter of the first activities: twinkles spraying from under the finger.
    "tinyExp": dict(
        texture="particles/spark.png", maxParticles=40, emissionRate=45, duration=-1,
        life=0.5, lifeVariance=0.15, speed=70, speedVariance=30, angleVariance=180,
        startSize=24, startSizeVariance=6, endSize=4, startColor=(1, 0.95, 0.6, 1),
        startColorVariance=(0, 0.05, 0.4, 0), endColor=(1, 0.6, 0.9, 0),
        blendAdditive=True),
    # The finger trail of most activities: soft rainbow dots left behind the finger.
    "moveParticle": dict(
        texture="particles/dot.png", maxParticles=60, emissionRate=70, duration=-1,
        life=0.6, lifeVariance=0.2, speed=18, speedVariance=10, angleVariance=180,
        startSize=28, startSizeVariance=6, endSize=6, startColor=(0.7, 0.7, 0.9, 1),
        startColorVariance=(0.3, 0.3, 0.1, 0), endColor=(1, 1, 1, 0)),
    # A tap: a ring of little golden stars popping out of the touch point.
    "click": dict(
        texture="particles/star.png", maxParticles=16, emissionRate=160, duration=0.1,
        life=0.45, lifeVariance=0.1, speed=170, speedVariance=40, angleVariance=180,
        startSize=20, startSizeVariance=4, endSize=6, startSpin=0, endSpin=180,
        startColor=GOLD, startColorVariance=(0, 0.1, 0.2, 0), endColor=fade(WHITE)),
    # End of a task or a scene: a fountain of coloured stars that falls back down.
    "endScene1": dict(
        texture="particles/star.png", maxParticles=90, emissionRate=300, duration=0.3,
        life=1.6, lifeVariance=0.4, speed=340, speedVariance=120, angle=90, angleVariance=55,
        gravityY=-420, sourceVarianceX=30, startSize=30, startSizeVariance=10, endSize=14,
        startSpin=0, endSpin=360, startColor=(0.8, 0.6, 0.6, 1),
        startColorVariance=(0.2, 0.4, 0.4, 0), endColor=(1, 1, 1, 0)),
    # An item lands on its place: a quick white-gold flash of twinkles.
    "endScene": dict(
        texture="particles/spark.png", maxParticles=40, emissionRate=260, duration=0.15,
        life=0.8, lifeVariance=0.2, speed=200, speedVariance=60, angleVariance=180,
        startSize=34, startSizeVariance=8, endSize=6, startColor=(1, 1, 0.8, 1),
        startColorVariance=(0, 0, 0.2, 0), endColor=fade(GOLD), blendAdditive=True),
    # A small end burst: confetti thrown up and tumbling down.
    "sceneEndMini": dict(
        texture="particles/confetti.png", maxParticles=40, emissionRate=200, duration=0.2,
        life=1.3, lifeVariance=0.3, speed=260, speedVariance=80, angle=90, angleVariance=45,
        gravityY=-380, startSize=16, startSizeVariance=4, endSize=-1, startSpin=0,
        endSpin=540, startColor=(0.6, 0.6, 0.6, 1), startColorVariance=(0.4, 0.4, 0.4, 0),
        endColor=(1, 1, 1, 0.2)),
    # A small explosion of stars in every direction.
    "endMiniExplosion": dict(
        texture="particles/star.png", maxParticles=30, emissionRate=300, duration=0.1,
        life=0.7, lifeVariance=0.2, speed=260, speedVariance=80, angleVariance=180,
        startSize=26, startSizeVariance=8, endSize=8, startSpin=0, endSpin=270,
        startColor=(1, 0.7, 0.3, 1), startColorVariance=(0, 0.3, 0.3, 0),
        endColor=(1, 1, 0.6, 0)),
    # Hearts falling gently from the top of the screen for a few seconds.
    "heartFall": dict(
        texture="particles/heart.png", maxParticles=48, emissionRate=14, duration=3,
        life=3.5, lifeVariance=0.5, speed=70, speedVariance=20, angle=270, angleVariance=10,
        gravityY=-30, sourceVarianceX=480, startSize=28, startSizeVariance=8, endSize=22,
        startSpin=-20, endSpin=20, startColor=PINK, startColorVariance=(0, 0.2, 0.2, 0),
        endColor=fade(PINK)),
    # Something changes (a picture swaps): a swirl of bright twinkles.
    "change": dict(
        texture="particles/spark.png", maxParticles=50, emissionRate=200, duration=0.25,
        life=0.7, lifeVariance=0.2, speed=120, speedVariance=40, angleVariance=180,
        sourceVarianceX=40, sourceVarianceY=40, startSize=30, startSizeVariance=10,
        endSize=2, startSpin=0, endSpin=360, startColor=(0.7, 0.95, 1, 1),
        startColorVariance=(0.3, 0.05, 0, 0), endColor=(1, 1, 1, 0), blendAdditive=True),
    # The big extra burst: lots of confetti thrown high.
    "pizzaParticle": dict(
        texture="particles/confetti.png", maxParticles=120, emissionRate=400, duration=0.3,
        life=2.0, lifeVariance=0.4, speed=420, speedVariance=120, angle=90, angleVariance=65,
        gravityY=-480, sourceVarianceX=60, startSize=18, startSizeVariance=6, endSize=-1,
        startSpin=0, endSpin=720, startColor=(0.6, 0.6, 0.6, 1),
        startColorVariance=(0.4, 0.4, 0.4, 0), endColor=(1, 1, 1, 0.3)),
    # A finished step: golden stars bursting around the spot.
    "completionParticle": dict(
        texture="particles/star.png", maxParticles=40, emissionRate=220, duration=0.18,
        life=0.9, lifeVariance=0.2, speed=220, speedVariance=60, angleVariance=180,
        gravityY=-150, startSize=28, startSizeVariance=8, endSize=10, startSpin=0,
        endSpin=200, startColor=GOLD, startColorVariance=(0, 0.15, 0.3, 0),
        endColor=fade((1, 1, 0.7, 1))),
    # The studio logo: golden stars fountaining off the podium when the bee lands.
    "onPodium": dict(
        texture="particles/star.png", maxParticles=50, emissionRate=80, duration=0.6,
        life=1.4, lifeVariance=0.3, speed=260, speedVariance=70, angle=90, angleVariance=40,
        gravityY=-320, sourceVarianceX=110, sourceVarianceY=4, startSize=26,
        startSizeVariance=8, endSize=10, startSpin=0, endSpin=240, startColor=GOLD,
        startColorVariance=(0, 0.15, 0.4, 0), endColor=fade((1, 0.6, 0.8, 1))),
    # Sweets tossed up from the logo and tumbling down; the splash keeps it ready, stopped.
    "candy_0": dict(
        texture="particles/candy.png", maxParticles=40, emissionRate=100, duration=0.4,
        life=2.0, lifeVariance=0.4, speed=360, speedVariance=90, angle=90, angleVariance=50,
        gravityY=-520, sourceVarianceX=60, startSize=30, startSizeVariance=8, endSize=-1,
        startSpin=0, endSpin=540, startColor=(0.75, 0.55, 0.75, 1),
        startColorVariance=(0.25, 0.45, 0.25, 0), endColor=(1, 1, 1, 0.4)),
    # The main menu's finger trail: little hearts rising from under the finger.
    "playHeart": dict(
        texture="particles/heart.png", maxParticles=40, emissionRate=32, duration=-1,
        life=0.9, lifeVariance=0.2, speed=50, speedVariance=20, angle=90, angleVariance=60,
        gravityY=40, sourceVarianceX=8, sourceVarianceY=8, startSize=28, startSizeVariance=8,
        endSize=10, startSpin=-20, endSpin=20, startColor=PINK,
        startColorVariance=(0, 0.2, 0.3, 0), endColor=fade((1, 0.8, 0.9, 1))),
    # A tap on the selection map: a ring of soap bubbles popping out of the touch point.
    "click_1": dict(
        texture="particles/bubble.png", maxParticles=14, emissionRate=140, duration=0.1,
        life=0.5, lifeVariance=0.1, speed=150, speedVariance=40, angleVariance=180,
        startSize=24, startSizeVariance=6, endSize=8, startColor=(0.75, 0.92, 1, 1),
        startColorVariance=(0.2, 0.08, 0, 0), endColor=fade(WHITE)),
}


def number(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    return f"<real>{v:g}</real>"


def value(v):
    if isinstance(v, str):
        return f"<string>{v}</string>"
    if isinstance(v, tuple):
        return "<array>" + "".join(f"<real>{float(c):g}</real>" for c in v) + "</array>"
    return number(v)


def plist(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for k in sorted(keys):
        lines.append(f"  <key>{k}</key>{value(keys[k])}")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def all_systems():
    """SYSTEMS above plus the SYSTEMS of every systems_*.py beside this file, so each
    screen's artist can keep a table of their own; a name given twice is an error."""
    import importlib.util
    merged = dict(SYSTEMS)
    for fn in sorted(os.listdir(HERE)):
        if fn.startswith("systems_") and fn.endswith(".py"):
            spec = importlib.util.spec_from_file_location(fn[:-3], os.path.join(HERE, fn))
            mod = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(mod)
            for name, keys in mod.SYSTEMS.items():
                if name in merged:
                    sys.exit(f"{fn}: particle file '{name}' is already defined")
                merged[name] = keys
    return merged


def main(out_root):
    folder = os.path.join(out_root, "misc", "particles")
    os.makedirs(folder, exist_ok=True)
    for name, keys in sorted(all_systems().items()):
        with open(os.path.join(folder, name + ".plist"), "w", encoding="utf-8") as f:
            f.write(plist(keys))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
