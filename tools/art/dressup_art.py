#!/usr/bin/env python3
"""Writes the dress-up pictures as SVG under tools/art/misc/dressUp/ (then pictures.sh
renders them). There are too many clothes to draw one by one (nine trays of six items,
each in two or three parts, and a thumbnail each), so each kind of garment is drawn once
here and every item is that drawing in its own colours and pattern.

Sizes are the sizes the parts show at when a child stands at scale 1 in the room (the
scene files scale them): a child is about 280 points tall, feet at the bottom.
The parts and where they sit on the child are in tools/scenes/screens/dress_up.py.

Usage: dressup_art.py [OUT_DIR]   (default tools/art/misc/dressUp)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PLUM = "#2a1f3d"
SKIN = "#ffd7b5"

# ---------------------------------------------------------------- files


def svg(w, h, body, comment, defs=""):
    d = f"  <defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{d}{body}\n</svg>\n')


OUT = {}


def put(path, text):
    OUT[path] = text


def g(*parts, sw=4):
    return (f'  <g stroke="{PLUM}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round">\n    ' + "\n    ".join(parts) + "\n  </g>")


# ---------------------------------------------------------------- patterns
# A pattern is drawn over a garment's shape, clipped to it: id is unique in its file.


def pattern_defs(kind, ink, pid, clip_shape):
    """defs for a pattern `kind` in colour `ink` clipped to `clip_shape` (an SVG path d)."""
    tiles = {
        "dots": (16, f'<circle cx="8" cy="8" r="3.4" fill="{ink}"/>'),
        "stripes": (14, f'<rect x="0" y="0" width="14" height="5" fill="{ink}"/>'),
        "hearts": (20, f'<path d="M10 15 L4 9 Q1 5 5 3.5 Q8 3 10 6 Q12 3 15 3.5 Q19 5 16 9 Z" '
                       f'fill="{ink}"/>'),
        "stars": (20, f'<path d="M10 2 L12.4 7.6 L18 8 L13.6 11.6 L15 17.4 L10 14 L5 17.4 '
                      f'L6.4 11.6 L2 8 L7.6 7.6 Z" fill="{ink}"/>'),
        "flowers": (22, f'<g fill="{ink}"><circle cx="11" cy="6" r="3.4"/><circle cx="16" cy="11" r="3.4"/>'
                        f'<circle cx="11" cy="16" r="3.4"/><circle cx="6" cy="11" r="3.4"/></g>'
                        f'<circle cx="11" cy="11" r="2.6" fill="#ffd23f"/>'),
        "checks": (16, f'<rect x="0" y="0" width="8" height="8" fill="{ink}" opacity="0.7"/>'
                       f'<rect x="8" y="8" width="8" height="8" fill="{ink}" opacity="0.7"/>'),
        "plain": None,
    }
    t = tiles[kind]
    if t is None:
        return "", ""
    size, tile = t
    defs = (f'<pattern id="{pid}" width="{size}" height="{size}" patternUnits="userSpaceOnUse">'
            f'{tile}</pattern><clipPath id="{pid}c"><path d="{clip_shape}"/></clipPath>')
    fill = f'<path d="{clip_shape}" fill="url(#{pid})" clip-path="url(#{pid}c)"/>'
    return defs, fill


def shine(d):
    return f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.45"/>'


# ---------------------------------------------------------------- garments
# Each returns (width, height, defs, body) for one part, in the part's own box.

BODICE = "M14 8 Q40 16 66 8 L74 30 L66 34 L68 72 Q40 78 12 72 L14 34 L6 30 Z"
SKIRT = "M30 6 Q58 12 86 6 L110 56 Q58 66 6 56 Z"
SHIRT = "M18 8 Q42 18 66 8 L78 30 L70 36 L72 80 Q42 86 12 80 L14 36 L6 30 Z"
SLEEVE = "M6 30 Q2 8 16 4 Q30 2 30 16 L30 32 Q18 36 6 30 Z"
BAG_BACK = "M14 18 Q14 6 30 6 H74 Q90 6 90 18 V96 Q90 104 80 104 H24 Q14 104 14 96 Z"
HANDBAG = "M6 26 H52 L48 62 Q29 68 10 62 Z"


def bodice(main, ink, kind, pid):
    defs, pat = pattern_defs(kind, ink, pid, BODICE)
    body = g(f'<path d="{BODICE}" fill="{main}"/>',
             pat.replace("<path", '<path stroke="none"'),
             f'<path d="{BODICE}" fill="none"/>',
             f'<path d="M28 12 Q40 22 52 12" fill="none" stroke-width="3"/>',
             shine("M20 40 Q18 52 20 64"))
    return 80, 80, defs, body


def skirt(main, ink, kind, pid, trim):
    defs, pat = pattern_defs(kind, ink, pid, SKIRT)
    body = g(f'<path d="{SKIRT}" fill="{main}"/>',
             pat.replace("<path", '<path stroke="none"'),
             f'<path d="{SKIRT}" fill="none"/>',
             f'<path d="M9 52 Q58 62 107 52" fill="none" stroke="{trim}" stroke-width="5"/>',
             f'<path d="M28 8 Q58 14 88 8 L90 14 Q58 20 26 14 Z" fill="{trim}" stroke-width="3"/>',
             shine("M22 30 L14 48"))
    return 116, 66, defs, body


def shirt(main, ink, kind, pid, trim, badge):
    defs, pat = pattern_defs(kind, ink, pid, SHIRT)
    parts = [f'<path d="{SHIRT}" fill="{main}"/>', pat.replace("<path", '<path stroke="none"'),
             f'<path d="{SHIRT}" fill="none"/>',
             f'<path d="M28 11 Q42 24 56 11" fill="none" stroke="{trim}" stroke-width="5"/>',
             f'<path d="M13 74 Q42 80 71 74" fill="none" stroke="{trim}" stroke-width="4"/>']
    if badge:
        parts.append(badge_shape(badge, 42, 46, "#ffffff"))
    parts.append(shine("M20 40 Q18 56 20 68"))
    return 84, 88, defs, g(*parts)


def sleeve(main, trim, flip):
    t = ' transform="translate(34 0) scale(-1 1)"' if flip else ""
    body = (f'  <g{t}>\n' + g(f'<path d="{SLEEVE}" fill="{main}"/>',
                              f'<path d="M7 28 Q18 33 30 29" fill="none" stroke="{trim}" stroke-width="4"/>')
            + "\n  </g>")
    return 34, 38, "", body


def badge_shape(kind, cx, cy, fill):
    """A small emblem centred at (cx, cy)."""
    if kind == "star":
        pts = []
        import math
        for i in range(10):
            r = 11 if i % 2 == 0 else 5
            a = -math.pi / 2 + i * math.pi / 5
            pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
        return f'<path d="M{" L".join(pts)} Z" fill="{fill}" stroke-width="3"/>'
    if kind == "heart":
        return (f'<path d="M{cx} {cy + 9} L{cx - 10} {cy - 1} Q{cx - 13} {cy - 9} {cx - 6} {cy - 10} '
                f'Q{cx - 1} {cy - 10} {cx} {cy - 5} Q{cx + 1} {cy - 10} {cx + 6} {cy - 10} '
                f'Q{cx + 13} {cy - 9} {cx + 10} {cy - 1} Z" fill="{fill}" stroke-width="3"/>')
    if kind == "bolt":
        return (f'<path d="M{cx + 3} {cy - 12} L{cx - 7} {cy + 2} H{cx} L{cx - 3} {cy + 12} '
                f'L{cx + 7} {cy - 2} H{cx} Z" fill="{fill}" stroke-width="3"/>')
    if kind == "flower":
        return (f'<g fill="{fill}" stroke-width="2.5"><circle cx="{cx}" cy="{cy - 6}" r="5"/>'
                f'<circle cx="{cx + 6}" cy="{cy}" r="5"/><circle cx="{cx}" cy="{cy + 6}" r="5"/>'
                f'<circle cx="{cx - 6}" cy="{cy}" r="5"/></g>'
                f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="#ffd23f" stroke-width="2"/>')
    if kind == "moon":
        return (f'<path d="M{cx + 4} {cy - 11} A11 11 0 1 0 {cx + 6} {cy + 10} A8 8 0 1 1 {cx + 4} {cy - 11} Z" '
                f'fill="{fill}" stroke-width="3"/>')
    if kind == "smile":
        return (f'<circle cx="{cx}" cy="{cy}" r="10" fill="{fill}" stroke-width="3"/>'
                f'<path d="M{cx - 5} {cy + 2} Q{cx} {cy + 7} {cx + 5} {cy + 2}" fill="none" stroke-width="2.5"/>'
                f'<circle cx="{cx - 4}" cy="{cy - 3}" r="1.5" fill="{PLUM}" stroke="none"/>'
                f'<circle cx="{cx + 4}" cy="{cy - 3}" r="1.5" fill="{PLUM}" stroke="none"/>')
    if kind == "seven":
        return (f'<path d="M{cx - 8} {cy - 10} H{cx + 9} L{cx - 1} {cy + 12}" fill="none" '
                f'stroke="{fill}" stroke-width="6"/>')
    if kind == "anchor":
        return (f'<g fill="none" stroke="{fill}" stroke-width="4"><path d="M{cx} {cy - 9} V{cy + 10}"/>'
                f'<path d="M{cx - 9} {cy + 2} Q{cx - 8} {cy + 11} {cx} {cy + 11} Q{cx + 8} {cy + 11} {cx + 9} {cy + 2}"/>'
                f'<circle cx="{cx}" cy="{cy - 11}" r="3"/></g>')
    raise ValueError(kind)


def bag_back(main, trim, badge):
    """A backpack seen from the front, as it sits behind the child's back."""
    body = g(f'<path d="M36 8 Q52 -4 68 8" fill="none" stroke-width="6"/>',
             f'<path d="{BAG_BACK}" fill="{main}"/>',
             f'<path d="M24 52 H80 V88 Q80 96 72 96 H32 Q24 96 24 88 Z" fill="{trim}"/>',
             f'<path d="M24 60 H80" stroke-width="3"/>',
             badge_shape(badge, 52, 76, "#ffffff"),
             shine("M22 22 Q22 14 30 12"))
    return 104, 108, "", body


def bag_front(main, trim):
    """The two shoulder straps and the chest clip, worn over the clothes."""
    body = g(f'<path d="M10 4 Q18 2 22 10 L24 70 Q16 74 12 68 Z" fill="{main}"/>',
             f'<path d="M62 4 Q54 2 50 10 L48 70 Q56 74 60 68 Z" fill="{main}"/>',
             f'<rect x="18" y="40" width="36" height="9" rx="4" fill="{trim}"/>',
             f'<rect x="30" y="37" width="12" height="15" rx="3" fill="#ffffff"/>', sw=3.5)
    return 72, 80, "", body


def handbag(main, trim, badge):
    body = g(f'<path d="M14 28 Q14 4 29 4 Q44 4 44 28" fill="none" stroke="{trim}" stroke-width="7"/>',
             f'<path d="M14 28 Q14 4 29 4 Q44 4 44 28" fill="none" stroke-width="2"/>',
             f'<path d="{HANDBAG}" fill="{main}"/>',
             f'<path d="M6 26 H52 L51 36 Q29 42 7 36 Z" fill="{trim}"/>',
             badge_shape(badge, 29, 50, "#ffffff"),
             shine("M12 40 L14 56"))
    return 58, 70, "", body


def glasses(shape, frame, lens):
    """Glasses as they sit on the face: the eyes are 36 points apart."""
    w, h = 88, 38
    lx, rx, cy = 26, 62, 19
    if shape == "round":
        lenses = [f'<circle cx="{x}" cy="{cy}" r="13" fill="{lens}" fill-opacity="0.45"/>' for x in (lx, rx)]
    elif shape == "square":
        lenses = [f'<rect x="{x - 14}" y="{cy - 11}" width="28" height="22" rx="5" fill="{lens}" '
                  f'fill-opacity="0.45"/>' for x in (lx, rx)]
    elif shape == "heart":
        lenses = [f'<path d="M{x} {cy + 13} L{x - 13} {cy} Q{x - 16} {cy - 10} {x - 8} {cy - 12} '
                  f'Q{x - 2} {cy - 13} {x} {cy - 6} Q{x + 2} {cy - 13} {x + 8} {cy - 12} '
                  f'Q{x + 16} {cy - 10} {x + 13} {cy} Z" fill="{lens}" fill-opacity="0.5"/>'
                  for x in (lx, rx)]
    elif shape == "star":
        import math
        lenses = []
        for x in (lx, rx):
            pts = []
            for i in range(10):
                r = 16 if i % 2 == 0 else 8
                a = -math.pi / 2 + i * math.pi / 5
                pts.append(f"{x + r * math.cos(a):.1f} {cy + 1 + r * math.sin(a):.1f}")
            lenses.append(f'<path d="M{" L".join(pts)} Z" fill="{lens}" fill-opacity="0.5"/>')
    elif shape == "cat":
        lenses = [f'<path d="M{lx - 15} {cy - 9} Q{lx} {cy - 8} {lx + 13} {cy - 6} Q{lx + 13} {cy + 12} '
                  f'{lx} {cy + 12} Q{lx - 13} {cy + 12} {lx - 15} {cy - 9} Z" fill="{lens}" fill-opacity="0.45"/>',
                  f'<path d="M{rx + 15} {cy - 9} Q{rx} {cy - 8} {rx - 13} {cy - 6} Q{rx - 13} {cy + 12} '
                  f'{rx} {cy + 12} Q{rx + 13} {cy + 12} {rx + 15} {cy - 9} Z" fill="{lens}" fill-opacity="0.45"/>']
    elif shape == "sun":
        lenses = [f'<path d="M{x - 15} {cy - 9} H{x + 15} Q{x + 15} {cy + 13} {x} {cy + 13} '
                  f'Q{x - 15} {cy + 13} {x - 15} {cy - 9} Z" fill="{lens}" fill-opacity="0.92"/>'
                  for x in (lx, rx)]
    else:
        raise ValueError(shape)
    parts = [f'<path d="M{lx - 14} {cy - 3} L2 {cy - 7} M{rx + 14} {cy - 3} L{w - 2} {cy - 7}" '
             f'stroke="{frame}" stroke-width="5"/>',
             f'<path d="M{lx + 12} {cy - 2} Q44 {cy - 9} {rx - 12} {cy - 2}" fill="none" '
             f'stroke="{frame}" stroke-width="5"/>']
    parts += [l.replace("/>", f' stroke="{frame}" stroke-width="4.5"/>') for l in lenses]
    parts.append(f'<path d="M{lx - 8} {cy - 4} L{lx - 3} {cy - 8}" stroke="#ffffff" stroke-width="3" opacity="0.8"/>')
    return w, h, "", g(*parts, sw=1.5)


# ---------------------------------------------------------------- the items
# category: (kind, items). Each item is a tuple of colours and a pattern or emblem.

GIRL1_DRESSES = [("#ff6fa8", "#ffffff", "dots", "#ffd23f"), ("#ffd23f", "#ff8c42", "flowers", "#ff6fa8"),
                 ("#6ec6ff", "#ffffff", "stripes", "#3d8bf0"), ("#a875e8", "#ffe066", "stars", "#ffffff"),
                 ("#ff5a5a", "#ffffff", "hearts", "#ffd7e4"), ("#5fd3a5", "#ffffff", "checks", "#2f9e74")]
GIRL2_DRESSES = [("#ff9a3c", "#ffffff", "dots", "#7b4fc9"), ("#c7a2ff", "#ff6fa8", "hearts", "#ffffff"),
                 ("#2ec4b6", "#ffe066", "stars", "#ffffff"), ("#ff7f8e", "#ffffff", "stripes", "#d94a6a"),
                 ("#b5e34d", "#ff6fa8", "flowers", "#5a9e1c"), ("#3b5bdb", "#ffffff", "dots", "#ffd23f")]
BACKPACKS_GIRL = [("#ff6fa8", "#ffd23f", "heart"), ("#7b4fc9", "#ff9ad5", "star"), ("#2ec4b6", "#ffffff", "flower"),
                  ("#ffd23f", "#ff8c42", "smile"), ("#ff5a5a", "#ffffff", "moon"), ("#6ec6ff", "#ff6fa8", "bolt")]
BACKPACKS_BOY = [("#3d8bf0", "#ffd23f", "bolt"), ("#4cb050", "#ffffff", "star"), ("#e8553d", "#2a3a8a", "smile"),
                 ("#2a3a8a", "#6ec6ff", "moon"), ("#ff9a3c", "#ffffff", "anchor"), ("#8a5a3c", "#ffd23f", "seven")]
HANDBAGS = [("#ff6fa8", "#ffffff", "heart"), ("#ffd23f", "#ff8c42", "flower"), ("#7b4fc9", "#ffd23f", "star"),
            ("#2ec4b6", "#ffffff", "moon"), ("#ff5a5a", "#ffd7e4", "smile"), ("#6ec6ff", "#3d8bf0", "bolt")]
GLASSES = {
    2: [("round", "#ff6fa8", "#bfe9ff"), ("heart", "#e8303d", "#ff9ab0"), ("star", "#f5b800", "#fff3a0"),
        ("cat", "#7b4fc9", "#e0d0ff"), ("sun", "#2a1f3d", "#3a2a4a"), ("square", "#2ec4b6", "#c8fff4")],
    5: [("heart", "#ff6fa8", "#ffc0d8"), ("round", "#7b4fc9", "#d8c8ff"), ("cat", "#ff9a3c", "#ffe4c0"),
        ("star", "#2ec4b6", "#c8fff4"), ("square", "#e8303d", "#ffd0d0"), ("sun", "#6a2fa0", "#3a2a4a")],
    8: [("square", "#2a3a8a", "#bfe9ff"), ("round", "#e8553d", "#ffe0c0"), ("sun", "#2a1f3d", "#24324a"),
        ("star", "#f5b800", "#fff3a0"), ("square", "#4cb050", "#d4ffd0"), ("round", "#3d8bf0", "#d0ecff")],
}
SHIRTS = [("#e8553d", "#ffffff", "plain", "#ffd23f", "star"), ("#4cb050", "#ffffff", "stripes", "#2a7a30", None),
          ("#ffd23f", "#3d8bf0", "plain", "#3d8bf0", "bolt"), ("#ff9a3c", "#ffffff", "checks", "#c8501c", None),
          ("#2a3a8a", "#ffffff", "plain", "#6ec6ff", "anchor"), ("#a875e8", "#ffffff", "dots", "#ffd23f", "seven")]


def picture(path, part, comment):
    w, h, defs, body = part
    put(path, svg(w, h, body, comment, defs))


def thumb(path, layers, comment):
    """A tray card: a round-cornered pastel card with the item drawn on it. `layers` are
    (part, dx, dy, scale) placed in a 96 x 96 card."""
    defs_all = ""
    inner = []
    for i, (part, dx, dy, s) in enumerate(layers):
        w, h, defs, body = part
        # Pattern ids must be unique within one file.
        defs = defs.replace('id="p', f'id="t{i}p').replace("url(#p", f"url(#t{i}p")
        body = body.replace("url(#p", f"url(#t{i}p")
        defs_all += defs
        inner.append(f'  <g transform="translate({dx} {dy}) scale({s})">\n{body}\n  </g>')
    card = (f'  <rect x="4" y="6" width="88" height="88" rx="18" fill="{PLUM}" opacity="0.25"/>\n'
            f'  <rect x="4" y="3" width="88" height="88" rx="18" fill="url(#card)" stroke="{PLUM}" stroke-width="4"/>\n')
    grad = ('<radialGradient id="card" cx="40%" cy="30%" r="80%"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#ffe7f3"/></radialGradient>')
    put(path, svg(96, 96, card + "\n".join(inner), comment, grad + defs_all))


def items():
    for c, dresses, upper_name in ((0, GIRL1_DRESSES, "dress"), (3, GIRL2_DRESSES, "dress")):
        for n, (main, ink, kind, trim) in enumerate(dresses):
            up = bodice(main, ink, kind, "p0")
            lo = skirt(main, ink, kind, "p1", trim)
            base = f"item_{c}/{n}/"
            picture(base + "0.svg", up, f"Dress {n}: the top, {kind} on {main}.")
            picture(base + "1.svg", lo, f"Dress {n}: the skirt, {kind} on {main}.")
            thumb(f"item_{c}/small/{n}.svg", [(lo, 20, 44, 0.5), (up, 28, 10, 0.5)],
                  f"Tray card: dress {n}.")
    for c, packs in ((1, BACKPACKS_GIRL), (7, BACKPACKS_BOY)):
        for n, (main, trim, badge) in enumerate(packs):
            front, back = bag_front(main, trim), bag_back(main, trim, badge)
            base = f"item_{c}/{n}/"
            picture(base + "0.svg", front, f"Backpack {n}: the straps, worn in front.")
            picture(base + "1.svg", back, f"Backpack {n}: the bag, behind the child's back.")
            thumb(f"item_{c}/small/{n}.svg", [(back, 16, 12, 0.62)], f"Tray card: backpack {n}.")
    for n, (main, trim, badge) in enumerate(HANDBAGS):
        bag = handbag(main, trim, badge)
        picture(f"item_4/{n}.svg", bag, f"Handbag {n}.")
        thumb(f"item_4/small/{n}.svg", [(bag, 19, 8, 1.0)], f"Tray card: handbag {n}.")
    for c, specs in GLASSES.items():
        for n, (shape, frame, lens) in enumerate(specs):
            gl = glasses(shape, frame, lens)
            picture(f"item_{c}/{n}.svg", gl, f"Glasses {n}: {shape}.")
            thumb(f"item_{c}/small/{n}.svg", [(gl, 8, 30, 0.9)], f"Tray card: glasses {n}.")
    for n, (main, ink, kind, trim, badge) in enumerate(SHIRTS):
        sh = shirt(main, ink, kind, "p0", trim, badge)
        right, left = sleeve(main, trim, False), sleeve(main, trim, True)
        base = f"item_6/{n}/"
        picture(base + "0.svg", sh, f"Shirt {n}.")
        picture(base + "1.svg", right, f"Shirt {n}: the right sleeve.")
        picture(base + "2.svg", left, f"Shirt {n}: the left sleeve.")
        thumb(f"item_6/small/{n}.svg", [(left, 6, 16, 0.7), (right, 66, 16, 0.7), (sh, 18, 12, 0.72)],
              f"Tray card: shirt {n}.")


# ---------------------------------------------------------------- the children


def legs(sock, shoe, tights_stripe=None):
    parts = [f'<rect x="14" y="2" width="12" height="66" fill="{SKIN}"/>',
             f'<rect x="34" y="2" width="12" height="66" fill="{SKIN}"/>']
    if sock:
        parts += [f'<rect x="14" y="44" width="12" height="24" fill="{sock}"/>',
                  f'<rect x="34" y="44" width="12" height="24" fill="{sock}"/>']
    if tights_stripe:
        parts.append(f'<path d="M14 54 H26 M34 54 H46 M14 62 H26 M34 62 H46" stroke="{tights_stripe}" stroke-width="3"/>')
    parts += [f'<path d="M4 82 Q4 66 20 68 Q28 70 27 82 Z" fill="{shoe}"/>',
              f'<path d="M56 82 Q56 66 40 68 Q32 70 33 82 Z" fill="{shoe}"/>']
    return 60, 84, "", g(*parts)


def arm():
    return 24, 78, "", g('<rect x="5" y="3" width="14" height="62" rx="7" fill="#ffd7b5"/>',
                         '<circle cx="12" cy="65" r="10" fill="#ffd7b5"/>')


def shorts(main):
    return 80, 46, "", g(f'<path d="M8 4 H72 L76 40 H46 L40 26 L34 40 H4 Z" fill="{main}"/>',
                         '<path d="M40 6 V24" stroke-width="3"/>')


def children():
    picture("girl1/legs.svg", legs("#ffffff", "#e0457b"), "The elder girl's legs: white socks, pink shoes.")
    picture("girl2/legs.svg", legs("#ffd23f", "#7b4fc9", PLUM), "The younger girl's legs: striped tights, purple shoes.")
    picture("boy/legs.svg", legs("#ffffff", "#e8553d"), "The boy's legs: white socks, red sneakers.")
    picture("arm.svg", arm(), "A bare arm hanging from the shoulder (top), ending in a round hand.")
    picture("boy/shorts.svg", shorts("#4cb050"), "The boy's green shorts.")
    # Plain clothes to start from: a soft nightdress for each girl, a white vest for the boy.
    picture("girl1/dressUpper.svg", bodice("#fff3e6", "#ffd7e4", "dots", "p0"), "The elder girl's plain top.")
    picture("girl1/dressLower.svg", skirt("#fff3e6", "#ffd7e4", "dots", "p1", "#ffc0d8"),
            "The elder girl's plain skirt.")
    picture("girl2/upperDress.svg", bodice("#eef7ff", "#cfe6ff", "dots", "p0"), "The younger girl's plain top.")
    picture("girl2/lowerDress.svg", skirt("#eef7ff", "#cfe6ff", "dots", "p1", "#bcd8ff"),
            "The younger girl's plain skirt.")
    picture("boy/shirt.svg", shirt("#ffffff", "#e6e6e6", "plain", "p0", "#cfd8e6", None), "The boy's plain vest.")
    picture("boy/rightShoulder.svg", sleeve("#ffffff", "#cfd8e6", False), "The vest's right sleeve.")
    picture("boy/leftShoulder.svg", sleeve("#ffffff", "#cfd8e6", True), "The vest's left sleeve.")
    put("blank.svg", svg(4, 4, "", "Nothing: a part that shows nothing until an item is put on."))


# ---------------------------------------------------------------- the room and its controls


def button(path, colour_in, colour_out, icon, comment):
    grad = (f'<radialGradient id="face" cx="40%" cy="30%" r="75%"><stop offset="0" stop-color="{colour_in}"/>'
            f'<stop offset="1" stop-color="{colour_out}"/></radialGradient>')
    # 84 across, so the top spot at the left edge (x 43.49) keeps the whole button on screen.
    body = (f'  <g transform="translate(-2 -2)">\n'
            f'  <circle cx="44" cy="47" r="37" fill="{PLUM}" opacity="0.25"/>\n'
            f'  <circle cx="44" cy="44" r="37" fill="url(#face)" stroke="{PLUM}" stroke-width="5"/>\n'
            f'  <ellipse cx="31" cy="23" rx="13" ry="6" fill="#ffffff" opacity="0.45"/>\n' + icon + '\n  </g>')
    put(path, svg(84, 84, body, comment, grad))


ICON_DRESS = g('<path d="M36 20 Q44 25 52 20 L56 36 L52 38 L66 66 Q44 72 22 66 L36 38 L32 36 Z" fill="#ffffff"/>')
ICON_SHIRT = g('<path d="M34 22 Q44 28 54 22 L68 32 L62 42 L58 39 L58 66 H30 L30 39 L26 42 L20 32 Z" fill="#ffffff"/>')
ICON_BACKPACK = g('<path d="M38 24 Q44 16 50 24" fill="none"/>',
                  '<path d="M28 32 Q28 24 36 24 H52 Q60 24 60 32 V64 Q60 68 56 68 H32 Q28 68 28 64 Z" fill="#ffffff"/>',
                  '<path d="M34 46 H54 V60 H34 Z" fill="#ffffff" stroke-width="3"/>')
ICON_HANDBAG = g('<path d="M34 40 Q34 22 44 22 Q54 22 54 40" fill="none"/>',
                 '<path d="M24 40 H64 L60 66 Q44 70 28 66 Z" fill="#ffffff"/>')
ICON_GLASSES = g('<circle cx="30" cy="46" r="11" fill="#ffffff"/>', '<circle cx="58" cy="46" r="11" fill="#ffffff"/>',
                 '<path d="M41 45 Q44 41 47 45 M19 44 L12 40 M69 44 L76 40" fill="none"/>')


def room():
    W, H = 960, 640
    floor_top = H - 235
    body = f'''  <rect width="{W}" height="{H}" fill="#fde6f0"/>
  <g fill="#ffd6e8"><rect x="0" y="0" width="{W}" height="{floor_top}"/></g>
  <g fill="#fff0f6" opacity="0.9">{"".join(f'<rect x="{x}" y="0" width="24" height="{floor_top}"/>' for x in range(0, W, 64))}</g>
  <rect x="0" y="{floor_top - 14}" width="{W}" height="18" fill="#ffffff" stroke="{PLUM}" stroke-width="4"/>
  <rect x="0" y="{floor_top + 4}" width="{W}" height="{H - floor_top}" fill="#e6a867"/>
  <g stroke="#c9874a" stroke-width="3">{"".join(f'<path d="M0 {y} H{W}"/>' for y in range(floor_top + 36, H, 34))}</g>
  <ellipse cx="660" cy="{H - 80}" rx="300" ry="56" fill="#8fd3ff" stroke="{PLUM}" stroke-width="4"/>
  <ellipse cx="660" cy="{H - 80}" rx="250" ry="40" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="14 10"/>
''' + g(
        # the window with the morning sky
        '<rect x="560" y="70" width="230" height="210" rx="10" fill="#bfe9ff"/>',
        '<circle cx="740" cy="118" r="26" fill="#ffe066"/>',
        '<path d="M584 210 Q600 188 624 198 Q640 178 664 196 Q688 190 692 210 Z" fill="#ffffff" stroke-width="3"/>',
        '<path d="M675 70 V280 M560 175 H790" stroke-width="6"/>',
        '<path d="M548 60 Q600 120 570 300 L540 300 L540 60 Z" fill="#ff8fb8"/>',
        '<path d="M802 60 Q750 120 780 300 L810 300 L810 60 Z" fill="#ff8fb8"/>',
        '<rect x="528" y="50" width="294" height="12" rx="6" fill="#a875e8"/>',
        # the wardrobe, doors open, dresses and shirts on the rail
        '<rect x="290" y="130" width="170" height="350" rx="8" fill="#c98b5a"/>',
        '<rect x="304" y="150" width="142" height="300" rx="4" fill="#7a4a2e"/>',
        '<path d="M310 176 H440" stroke-width="5"/>',
        '<path d="M326 182 L320 260 H346 L340 182 Z" fill="#ff6fa8" stroke-width="3"/>',
        '<path d="M358 182 L350 250 H378 L370 182 Z" fill="#6ec6ff" stroke-width="3"/>',
        '<path d="M392 182 L384 264 H412 L404 182 Z" fill="#ffd23f" stroke-width="3"/>',
        '<path d="M420 182 L414 240 H436 L430 182 Z" fill="#5fd3a5" stroke-width="3"/>',
        '<rect x="312" y="380" width="126" height="56" rx="6" fill="#a0663c"/>',
        '<circle cx="375" cy="408" r="6" fill="#ffd23f"/>',
        '<path d="M290 130 L250 150 L250 470 L290 480 Z" fill="#dba06e"/>',
        '<path d="M460 130 L500 150 L500 470 L460 480 Z" fill="#dba06e"/>',
        '<circle cx="262" cy="310" r="5" fill="#ffd23f"/><circle cx="488" cy="310" r="5" fill="#ffd23f"/>',
        '<rect x="280" y="110" width="190" height="24" rx="8" fill="#b0703e"/>',
        # a shelf with a teddy and books
        '<rect x="40" y="60" width="0" height="0"/>',
    ) + '\n' + shine("M570 90 Q572 84 580 82")
    put("bg.svg", svg(W, H, body, "The children's bedroom in the morning: window, open wardrobe, rug."))

    # Category buttons: each child's colour; clothes, bag, glasses.
    girl1, girl2, boy = ("#ffc0dc", "#e0457b"), ("#d8c8ff", "#7b4fc9"), ("#bfe9ff", "#2f7fd6")
    button("btn0.svg", *girl1, ICON_DRESS, "The elder girl's dresses: a dress on a pink button.")
    button("btn1.svg", *girl1, ICON_BACKPACK, "The elder girl's backpacks.")
    button("btn2.svg", *girl1, ICON_GLASSES, "The elder girl's glasses.")
    button("btn3.svg", *girl2, ICON_DRESS, "The younger girl's dresses: a dress on a purple button.")
    button("btn4.svg", *girl2, ICON_HANDBAG, "The younger girl's handbags.")
    button("btn5.svg", *girl2, ICON_GLASSES, "The younger girl's glasses.")
    button("btn6.svg", *boy, ICON_SHIRT, "The boy's shirts: a shirt on a blue button.")
    button("btn7.svg", *boy, ICON_BACKPACK, "The boy's backpacks.")
    button("btn8.svg", *boy, ICON_GLASSES, "The boy's glasses.")

    put("buttonGrid.svg", svg(104, 440, g(
        '<rect x="6" y="10" width="92" height="424" rx="30" fill="#2a1f3d" opacity="0.2" stroke="none"/>',
        '<rect x="6" y="4" width="92" height="424" rx="30" fill="#fff6e0"/>',
        '<rect x="16" y="14" width="72" height="404" rx="22" fill="none" stroke="#ffc36b" stroke-width="4" stroke-dasharray="10 8"/>',
        sw=5), "The panel behind the three category buttons."))
    put("gridBg.svg", svg(150, 400, g(
        '<rect x="6" y="10" width="138" height="386" rx="26" fill="#2a1f3d" opacity="0.2" stroke="none"/>',
        '<rect x="6" y="4" width="138" height="386" rx="26" fill="#ffffff"/>',
        '<rect x="16" y="14" width="118" height="366" rx="18" fill="#fff0f6" stroke="#ff9ac6" stroke-width="3"/>',
        sw=5), "The item tray: a white board the thumbnails sit on."))
    arrow = ('<path d="M8 30 L30 8 L52 30 Q30 24 8 30 Z" fill="url(#face)"/>')
    grad = ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b8f07a"/>'
            '<stop offset="1" stop-color="#4cb050"/></linearGradient>')
    put("arrowUp.svg", svg(60, 36, g(arrow, sw=4), "The tray's page arrow, pointing up.", grad))
    put("arrowDown.svg", svg(60, 36, f'  <g transform="translate(0 38) scale(1 -1)">\n{g(arrow, sw=4)}\n  </g>',
                             "The tray's page arrow, pointing down.", grad))

    # The wall clock (face, hands, pendulum) and the floor lamp (stand, shade, glow).
    put("clockBody.svg", svg(96, 150, g(
        '<path d="M38 80 H58 V140 Q48 148 38 140 Z" fill="#c98b5a"/>',
        '<circle cx="48" cy="48" r="42" fill="#ffd23f"/>', '<circle cx="48" cy="48" r="32" fill="#ffffff"/>',
        '<path d="M48 20 V26 M48 70 V76 M20 48 H26 M70 48 H76" stroke-width="4"/>',
        '<path d="M48 48 V32 M48 48 L60 54" stroke-width="5"/>', sw=5)
        + '\n  <circle cx="48" cy="48" r="4" fill="#2a1f3d"/>\n  ' + shine("M22 32 Q28 18 42 14"),
        "The wall clock: a yellow face, and a wooden case for the pendulum below."))
    put("secondHand.svg", svg(8, 34, '  <rect x="2.5" y="2" width="3" height="30" rx="1.5" fill="#e8303d"/>',
                              "The clock's second hand (its foot is the pivot)."))
    put("pendulum.svg", svg(24, 60, g('<path d="M12 2 V40" stroke-width="4"/>',
                                      '<circle cx="12" cy="46" r="10" fill="#ffd23f"/>', sw=3),
                            "The clock's pendulum, hanging from its top."))
    put("lamp.svg", svg(90, 300, g(
        '<path d="M20 292 Q45 276 70 292 Z" fill="#a875e8"/>', '<rect x="41" y="90" width="8" height="196" fill="#ffffff"/>',
        '<path d="M14 90 L28 18 H62 L76 90 Z" fill="#ffe066"/>', '<path d="M22 76 H68" stroke="#ff9a3c" stroke-width="5"/>',
        sw=5), "A floor lamp with a yellow shade."))
    put("glow.svg", svg(220, 220, '  <circle cx="110" cy="110" r="108" fill="url(#glow)"/>', "The lamp's soft light.",
                        '<radialGradient id="glow"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.95"/>'
                        '<stop offset="0.5" stop-color="#ffe066" stop-opacity="0.45"/>'
                        '<stop offset="1" stop-color="#ffe066" stop-opacity="0"/></radialGradient>'))


def main(out):
    items()
    children()
    room()
    for rel, text in sorted(OUT.items()):
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"{len(OUT)} pictures written to {out}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "misc", "dressUp"))
