"""The shared vocabulary for writing scene files (docs/scene-format.md) from Python.

A scene generator builds a tree with node(), sprite(), particle() and ref(), characters
with character(), and a Timeline of named animations with key-framed tracks. Properties
are given in Python form: position=(x, y), scale=1.2 or (sx, sy), visible=False, ...
"""
import json
import os
import re

_PROPS = ("tag", "position", "anchor", "size", "scale", "rotation", "visible", "opacity",
          "color", "z", "globalZ", "cascadeOpacity", "cascadeColor", "rect", "flipX",
          "flipY", "blend")


def _node(kind, name, children, props, **extra):
    unknown = set(props) - set(_PROPS)
    if unknown:
        raise ValueError(f"{name}: unknown properties {sorted(unknown)}")
    n = {"type": kind, "name": name}
    n.update(extra)
    for key in _PROPS:
        if key in props:
            v = props[key]
            n[key] = list(v) if isinstance(v, tuple) else v
    if children:
        n["children"] = list(children)
    return n


def node(name, *children, **props):
    """A plain node: a group or a bone."""
    return _node("node", name, children, props)


# Where a room's backdrop drawn wider and taller than the design area (1440 x 720,
# for the keep-shapes view of wide phones and tablets) puts its bottom-left corner.
WIDE_BG = (-240, -40)
# The scale of the 100 x 100 black.png that dims the widest view (1460 x 740, centred).
WIDE_DIM = (14.6, 7.4)


def sprite(name, file, *children, **props):
    """A picture; `file` is its asset name (e.g. "home.png")."""
    return _node("sprite", name, children, props, file=file)


def particle(name, file, **props):
    """A particle system from a particle file (e.g. "particles/click.plist")."""
    return _node("particle", name, (), props, file=file)


def ref(name, file, **props):
    """Embeds another scene file's tree (e.g. a character file) under this name."""
    return _node("ref", name, (), props, file=file)


def character(name, pictures, position=(0, 0), scale=1, **props):
    """A character built from parts under bones, so timelines can move each one.

    mainBone (at the feet) > bodyBone > body, leftArmBone > leftArm, rightArmBone > rightArm,
    headBone > head, hairBone > hair, faceBone > eyes, mouth. `pictures` maps part names
    ("body", "head", "hair", "eyes", "mouth", "leftArm", "rightArm") to picture names;
    parts not given are left out. Offsets below suit parts drawn for a 200-point-tall child;
    pass `offsets` in pictures["offsets"] to move a part's bone.
    """
    off = {"bodyBone": (0, 60), "headBone": (0, 150), "hairBone": (0, 22),
           "faceBone": (0, -4), "leftArmBone": (-34, 100), "rightArmBone": (34, 100)}
    off.update(pictures.get("offsets", {}))

    def part(bone, *names):
        kids = [sprite(n, pictures[n]) for n in names if n in pictures]
        return node(bone, *kids, position=off[bone])

    head = node("headBone",
                *[sprite("head", pictures["head"])] if "head" in pictures else [],
                part("faceBone", "eyes", "mouth"),
                part("hairBone", "hair"),
                position=off["headBone"])
    main = node("mainBone",
                part("leftArmBone", "leftArm"),
                part("bodyBone", "body"),
                part("rightArmBone", "rightArm"),
                head)
    return node(name, main, position=position, scale=scale, **props)


class Timeline:
    """Named animations (frame ranges) and key-framed tracks on nodes found by name."""

    def __init__(self, fps=60):
        self.fps = fps
        self.animations = []
        self.tracks = []

    def anim(self, name, start, end):
        self.animations.append({"name": name, "start": start, "end": end})
        return self

    def track(self, node_path, prop, *frames):
        """frames: (frame, value) or (frame, value, ease)."""
        keys = []
        for f in frames:
            k = {"frame": f[0], "value": list(f[1]) if isinstance(f[1], tuple) else f[1]}
            if len(f) > 2:
                k["ease"] = f[2]
            keys.append(k)
        self.tracks.append({"node": node_path, "property": prop, "frames": keys})
        return self

    # Canned motions for characters.
    def breathing(self, who, start, end):
        """The chest rises and falls once over the range (loop it for idle)."""
        mid = (start + end) // 2
        return self.track(f"{who}/bodyBone", "scale", (start, 1.0, "sineInOut"),
                          (mid, (1.03, 1.04), "sineInOut"), (end, 1.0))

    def nod(self, who, start, end, degrees=8):
        mid = (start + end) // 2
        return self.track(f"{who}/headBone", "rotation", (start, 0, "sineInOut"),
                          (mid, degrees, "sineInOut"), (end, 0))

    def blink(self, who, frame, length=6):
        return self.track(f"{who}/faceBone/eyes", "scale", (frame, 1.0, "step"),
                          (frame + 1, (1, 0.1), "step"), (frame + length, 1.0))

    def to_json(self):
        duration = max([a["end"] for a in self.animations] +
                       [k["frame"] for t in self.tracks for k in t["frames"]] + [0])
        return {"fps": self.fps, "duration": duration, "animations": self.animations,
                "tracks": self.tracks}


def scene(root, timeline=None):
    return {"version": 1, "root": root, "timeline": (timeline or Timeline()).to_json()}


def write(path, data):
    """Writes one scene file; the same input always gives the same bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False)
    # Keep short arrays of numbers ([x, y], colours) on one line so files read easily.
    text = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(m.group(1).replace(",", " ").split()) + "]", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
