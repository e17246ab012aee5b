#!/usr/bin/env python3
"""Draws a scene file to a PNG without the game, so an artist can look at a pose.

    preview.py SCENE.csb OUT.png [--frame N] [--ref NAME=FRAME ...] [--assets DIR]

The scene's own timeline is set to frame N (every track, as going to a frame does); each
`--ref boy=130` poses the file that the ref node "boy" embeds at frame 130 of its own
timeline (a character's "awake" pose, say), with the tracks that reach that frame. Pictures come from the asset folders through the same
search paths as the game. Particle nodes show as a small dashed ring with their name, so
one can see where they sit; colour tints are not drawn. The composite is an SVG handed to
rsvg-convert.
"""
import argparse
import base64
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SEARCH = ["", "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"]


def find(root, name):
    for folder in SEARCH:
        p = os.path.join(root, folder, name)
        if os.path.isfile(p):
            return p
    return None


_URIS = {}


def data_uri(path):
    # Embedded, since rsvg-convert will not read files beside a temporary SVG.
    if path not in _URIS:
        with open(path, "rb") as f:
            _URIS[path] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return _URIS[path]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w, h


def ease(name, t):
    # Enough eases to pose a frame; the rest are near enough as sine.
    if name == "step":
        return 0.0
    if name in (None, "linear"):
        return t
    return 0.5 - 0.5 * math.cos(math.pi * t)


def lerp(a, b, t):
    if isinstance(a, list):
        if not isinstance(b, list):
            b = [b] * len(a)
        return [x + (y - x) * t for x, y in zip(a, b)]
    if isinstance(b, list):
        return lerp([a] * len(b), b, t)
    if isinstance(a, bool) or isinstance(a, str) or isinstance(b, str):
        return a
    return a + (b - a) * t


def value_at(frames, f):
    if f <= frames[0]["frame"]:
        return frames[0]["value"]
    for k, nxt in zip(frames, frames[1:]):
        if k["frame"] <= f < nxt["frame"]:
            if k.get("ease") == "step" or isinstance(k["value"], (bool, str)):
                return k["value"]
            t = (f - k["frame"]) / (nxt["frame"] - k["frame"])
            return lerp(k["value"], nxt["value"], ease(k.get("ease"), t))
    return frames[-1]["value"]


def matches(path_names, node_chain):
    """A track's path (a/b/c) names the node and, from its end, some of its ancestors."""
    want = path_names[::-1]
    chain = node_chain[::-1]
    if chain[0] != want[0]:
        return False
    i = 1
    for name in chain[1:]:
        if i < len(want) and name == want[i]:
            i += 1
    return i == len(want)


def walk(n, chain=()):
    chain = chain + (n.get("name", ""),)
    yield n, chain
    for c in n.get("children", []):
        yield from walk(c, chain)


def apply_timeline(root, timeline, frame, within=None):
    """Sets every track at `frame`; with `within` (start, end), only the tracks whose key
    frames reach into that range, as while that animation plays."""
    for tr in timeline.get("tracks", []):
        if within and not (tr["frames"][0]["frame"] <= within[1] and
                           tr["frames"][-1]["frame"] >= within[0]):
            continue
        names = [p for p in tr["node"].split("/") if p]
        target = root if not names else None
        if names:
            for n, chain in walk(root):
                if matches(names, list(chain[1:]) or [""]):
                    target = n
                    break
        if target is None:
            continue
        target[tr["property"]] = value_at(tr["frames"], frame)


def expand(n, assets, ref_frames, depth=0):
    """Inlines ref nodes (their file's root, with the ref's own fields on top)."""
    if n.get("type") == "ref" and depth < 8:
        path = find(assets, n["file"])
        if path:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            inner = data["root"]
            if n.get("name") in ref_frames:
                # Only the tracks of the animation playing at that frame, as in the game.
                f = ref_frames[n["name"]]
                apply_timeline(inner, data.get("timeline", {}), f, within=(f, f))
            merged = dict(inner)
            for k, v in n.items():
                if k not in ("type", "file", "children"):
                    merged[k] = v
            merged["children"] = inner.get("children", []) + n.get("children", [])
            n = merged
    n["children"] = [expand(c, assets, ref_frames, depth + 1) for c in n.get("children", [])]
    return n


def pair(v, default):
    if v is None:
        return default
    if isinstance(v, (int, float)):
        return (v, v)
    return tuple(v)


def draw(n, assets, out):
    if not n.get("visible", True):
        return
    kind = n.get("type", "node")
    size = pair(n.get("size"), (0, 0))
    pic = None
    if kind == "sprite":
        pic = find(assets, n.get("file", ""))
        if pic:
            size = png_size(pic)
            if n.get("rect"):
                size = tuple(n["rect"][2:])
    anchor = pair(n.get("anchor"), (0.5, 0.5) if kind in ("sprite", "particle") else (0, 0))
    x, y = pair(n.get("position"), (0, 0))
    sx, sy = pair(n.get("scale"), (1, 1))
    rot = n.get("rotation", 0)
    op = n.get("opacity", 255) / 255.0
    out.append(f'<g transform="translate({x:.2f} {y:.2f}) rotate({-rot:.2f}) '
               f'scale({sx:.4f} {sy:.4f}) translate({-anchor[0] * size[0]:.2f} '
               f'{-anchor[1] * size[1]:.2f})" opacity="{op:.3f}">')
    kids = sorted(enumerate(n.get("children", [])), key=lambda c: (c[1].get("z", 0), c[0]))
    below = [c for _, c in kids if c.get("z", 0) < 0]
    above = [c for _, c in kids if c.get("z", 0) >= 0]
    for c in below:
        draw(c, assets, out)
    if pic:
        w, h = size
        fx = "scale(-1 1) translate(%d 0)" % -w if n.get("flipX") else ""
        out.append(f'<g transform="translate(0 {h}) scale(1 -1) {fx}">'
                   f'<image href="{data_uri(pic)}" width="{w}" height="{h}"/></g>')
    elif kind == "particle":
        out.append('<circle r="14" fill="none" stroke="#ff00aa" stroke-width="2" '
                   'stroke-dasharray="4 3"/>')
        out.append(f'<g transform="scale(1 -1)"><text x="16" y="4" font-size="11" '
                   f'fill="#ff00aa" font-family="DejaVu Sans">{n.get("name", "")}</text></g>')
    for c in above:
        draw(c, assets, out)
    out.append("</g>")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("out")
    ap.add_argument("--frame", type=float, default=None)
    ap.add_argument("--ref", action="append", default=[])
    ap.add_argument("--play", default=None,
                    help="a,b,c@N: play animations a and b to their ends, then c up to "
                         "its frame N (or its end), as the game would one after another")
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--size", default="960x640")
    a = ap.parse_args()
    assets = os.path.abspath(a.assets)
    path = a.scene if os.path.isfile(a.scene) else find(assets, a.scene)
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    root = data["root"]
    ref_frames = {k: float(v) for k, v in (r.split("=") for r in a.ref)}
    root = expand(root, assets, ref_frames)
    tl = data.get("timeline", {})
    if a.frame is not None:
        apply_timeline(root, tl, a.frame)
    if a.play:
        names, _, at = a.play.partition("@")
        ranges = {x["name"]: (x["start"], x["end"]) for x in tl.get("animations", [])}
        names = names.split(",")
        for i, name in enumerate(names):
            r = ranges[name]
            f = float(at) if (at and i == len(names) - 1) else r[1]
            apply_timeline(root, tl, f, within=r)
    w, h = (int(v) for v in a.size.split("x"))
    body = []
    draw(root, assets, body)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
           f'<rect width="{w}" height="{h}" fill="#556"/>'
           f'<g transform="matrix(1 0 0 -1 0 {h})">' + "".join(body) + "</g></svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "--format=png", "-o", a.out, f.name], check=True)
    finally:
        os.unlink(f.name)


if __name__ == "__main__":
    sys.exit(main())
