#!/usr/bin/env python3
"""The twelve goods of the shop, drawn once and written as three sets of SVG pictures:

  misc/Items/<n>.svg       the good standing on its shelf board: the canvas is as tall as
                           the shelf needs (the good's bottom on the board, its node's
                           position in the middle), and the same picture, smaller, lies in
                           the cart and on the cart's tag;
  misc/ItemsPopup/<n>.svg  the good in the middle of a round badge, for the mother's
                           request bubble.

Run it before tools/pictures.sh (tools/generate.sh does): it writes under tools/art/misc/,
and the SVGs it writes are committed like any hand-drawn picture.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PLUM = "#2a1f3d"


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')


def g(inner, stroke=4):
    return (f'  <g stroke="{PLUM}" stroke-width="{stroke}" stroke-linejoin="round" '
            f'stroke-linecap="round">\n{inner}  </g>\n')


# Each good: (name, content width, content height, drawing in a box 0..w x 0..h, y down).
def milk(w, h):
    return g(f"""    <path d="M6 26 L14 8 H38 L46 26 Z" fill="#ffffff"/>
    <rect x="18" y="2" width="16" height="8" rx="2" fill="#4fa3f7"/>
    <rect x="6" y="26" width="40" height="{h - 28}" rx="3" fill="#ffffff"/>
    <rect x="6" y="{h - 30}" width="40" height="28" fill="#4fa3f7"/>
    <path d="M16 40 Q26 30 36 40 Q38 52 26 54 Q14 52 16 40 Z" fill="#4fa3f7" stroke-width="3"/>
""") + '  <rect x="10" y="30" width="6" height="30" rx="3" fill="#ffffff" opacity="0.6"/>\n'


def bread(w, h):
    return g(f"""    <path d="M4 {h - 4} V{h - 34} Q4 6 {w / 2} 6 Q{w - 4} 6 {w - 4} {h - 34} V{h - 4} Z" fill="#e0a35a"/>
    <path d="M22 20 L30 32 M38 14 L46 28 M56 18 L62 30" fill="none" stroke="#b8742f" stroke-width="4"/>
""") + f'  <path d="M14 {h - 14} Q12 30 26 16" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.4"/>\n'


def cheese(w, h):
    return g(f"""    <path d="M4 {h - 4} V22 L{w - 6} 6 L{w - 4} {h - 4} Z" fill="#ffd23f"/>
    <path d="M4 22 L{w - 6} 6" fill="none"/>
    <circle cx="22" cy="38" r="6" fill="#f2b705" stroke-width="3"/>
    <circle cx="46" cy="30" r="4" fill="#f2b705" stroke-width="3"/>
    <circle cx="56" cy="{h - 14}" r="5" fill="#f2b705" stroke-width="3"/>
""")


def juice(w, h):
    return g(f"""    <rect x="15" y="2" width="16" height="10" rx="3" fill="#3fb950"/>
    <path d="M12 12 H34 L40 24 V{h - 6} Q40 {h - 2} 36 {h - 2} H10 Q6 {h - 2} 6 {h - 6} V24 Z" fill="#ff9f1c"/>
    <circle cx="23" cy="{h / 2 + 6}" r="10" fill="#ffb84d" stroke-width="3"/>
    <path d="M23 {h / 2 - 4} Q30 {h / 2 - 12} 32 {h / 2 - 6}" fill="#3fb950" stroke-width="3"/>
""") + '  <rect x="10" y="28" width="5" height="30" rx="2.5" fill="#ffffff" opacity="0.55"/>\n'


def eggs(w, h):
    eggs = "".join(f'    <ellipse cx="{18 + 23 * i}" cy="18" rx="10" ry="13" fill="#fff4e0"/>\n'
                   for i in range(3))
    return g(eggs + f"""    <path d="M4 22 H{w - 4} L{w - 10} {h - 4} H10 Z" fill="#8fc3e8"/>
    <path d="M16 30 V{h - 10} M41 30 V{h - 10} M66 30 V{h - 10}" fill="none" stroke-width="3"/>
""")


def apples(w, h):
    def apple(cx, cy, r):
        return (f'    <path d="M{cx} {cy - r + 4} Q{cx - r} {cy - r - 4} {cx - r} {cy} '
                f'Q{cx - r} {cy + r} {cx} {cy + r} Q{cx + r} {cy + r} {cx + r} {cy} '
                f'Q{cx + r} {cy - r - 4} {cx} {cy - r + 4} Z" fill="#e8344e"/>\n'
                f'    <path d="M{cx} {cy - r + 4} Q{cx + 2} {cy - r - 6} {cx + 6} {cy - r - 8}" '
                f'fill="none" stroke-width="3"/>\n'
                f'    <path d="M{cx + 3} {cy - r - 3} Q{cx + 12} {cy - r - 10} {cx + 14} {cy - r - 2} '
                f'Q{cx + 8} {cy - r + 2} {cx + 3} {cy - r - 3} Z" fill="#4fbf5a" stroke-width="2.5"/>\n')
    r = 17
    return g(apple(20, h - 20, r) + apple(56, h - 20, r) + apple(38, h - 44, r)) + \
        f'  <circle cx="14" cy="{h - 28}" r="4" fill="#ffffff" opacity="0.6"/>\n' \
        f'  <circle cx="32" cy="{h - 52}" r="4" fill="#ffffff" opacity="0.6"/>\n'


def carrots(w, h):
    out = ""
    for i, (x, rot) in enumerate(((22, -18), (40, 0), (58, 18))):
        out += (f'    <g transform="rotate({rot} {x} {h - 4})">\n'
                f'      <path d="M{x - 6} 20 Q{x - 10} 8 {x - 2} 4 M{x} 20 Q{x} 4 {x + 4} 2 '
                f'M{x + 6} 20 Q{x + 12} 8 {x + 8} 4" fill="none" stroke="#3fa34d" stroke-width="5"/>\n'
                f'      <path d="M{x - 10} 22 Q{x} 16 {x + 10} 22 L{x + 2} {h - 4} Q{x} {h - 1} {x - 2} {h - 4} Z" '
                f'fill="#ff8a1c"/>\n'
                f'      <path d="M{x - 6} 34 H{x - 1} M{x + 2} 46 H{x + 6}" fill="none" stroke-width="3"/>\n'
                f'    </g>\n')
    return g(out)


def bananas(w, h):
    # Three fat crescents hanging from one stem, fanned out.
    out = ""
    for rot in (-24, 0, 22):
        out += (f'    <g transform="rotate({rot} 14 12)">\n'
                f'      <path d="M12 12 Q8 {h - 8} {w / 2 + 6} {h - 6} Q{w - 8} {h - 8} {w - 4} {h - 22} '
                f'Q{w - 14} {h - 22} {w / 2 + 4} {h - 24} Q26 {h - 28} 22 12 Z" fill="#ffe14d"/>\n'
                f'      <path d="M{w - 4} {h - 22} l3 -3" fill="none" stroke-width="5"/>\n'
                f'    </g>\n')
    out += '    <rect x="8" y="4" width="12" height="14" rx="3" fill="#7a5230"/>\n'
    return f'  <g transform="translate(8 0) scale(0.82)">\n' + g(out) + '  </g>\n'


def cereal(w, h):
    return g(f"""    <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="4" fill="#f25f5c"/>
    <rect x="10" y="12" width="{w - 20}" height="14" rx="7" fill="#ffd23f" stroke-width="3"/>
    <path d="M12 {h - 34} H{w - 12} Q{w - 14} {h - 14} {w / 2} {h - 14} Q14 {h - 14} 12 {h - 34} Z" fill="#ffffff"/>
    <circle cx="22" cy="{h - 38}" r="5" fill="#f2b705" stroke-width="2.5"/>
    <circle cx="32" cy="{h - 42}" r="5" fill="#f2b705" stroke-width="2.5"/>
    <circle cx="42" cy="{h - 38}" r="5" fill="#f2b705" stroke-width="2.5"/>
""") + f'  <rect x="8" y="32" width="5" height="{h - 70}" rx="2.5" fill="#ffffff" opacity="0.45"/>\n'


def jam(w, h):
    return g(f"""    <rect x="6" y="14" width="{w - 12}" height="{h - 18}" rx="8" fill="#d9304f"/>
    <path d="M2 6 Q{w / 2} -2 {w - 2} 6 V16 H2 Z" fill="#ffffff"/>
    <path d="M10 4 V16 M20 2 V16 M30 2 V16 M40 4 V16" fill="none" stroke="#e8344e" stroke-width="4"/>
    <path d="M2 6 Q{w / 2} -2 {w - 2} 6 V16 H2 Z" fill="none"/>
    <rect x="12" y="{h / 2 - 2}" width="{w - 24}" height="20" rx="4" fill="#fff4e0" stroke-width="3"/>
    <path d="M{w / 2} {h / 2 + 14} Q{w / 2 - 8} {h / 2 + 6} {w / 2 - 4} {h / 2 + 2} Q{w / 2} {h / 2} {w / 2} {h / 2 + 4} Q{w / 2} {h / 2} {w / 2 + 4} {h / 2 + 2} Q{w / 2 + 8} {h / 2 + 6} {w / 2} {h / 2 + 14} Z" fill="#e8344e" stroke-width="2"/>
""") + f'  <rect x="11" y="22" width="5" height="{h - 40}" rx="2.5" fill="#ffffff" opacity="0.5"/>\n'


def water(w, h):
    return g(f"""    <rect x="13" y="2" width="14" height="9" rx="2" fill="#2f6fd6"/>
    <path d="M12 11 H28 L34 24 V{h - 6} Q34 {h - 2} 30 {h - 2} H10 Q6 {h - 2} 6 {h - 6} V24 Z" fill="#bfe7ff"/>
    <rect x="6" y="{h / 2 - 6}" width="28" height="18" fill="#4fa3f7"/>
    <path d="M20 {h / 2 - 2} Q26 {h / 2 + 6} 20 {h / 2 + 9} Q14 {h / 2 + 6} 20 {h / 2 - 2} Z" fill="#ffffff" stroke-width="2"/>
""") + '  <rect x="10" y="26" width="4" height="14" rx="2" fill="#ffffff" opacity="0.7"/>\n'


def cookies(w, h):
    return g(f"""    <path d="M4 10 H{w - 4} V{h - 4} H4 Z" fill="#8e5bd9"/>
    <path d="M0 10 L6 4 L12 10 L18 4 L24 10 M{w - 24} 10 L{w - 18} 4 L{w - 12} 10 L{w - 6} 4 L{w} 10" fill="none" stroke-width="3"/>
    <circle cx="{w / 2 - 12}" cy="{h / 2 + 4}" r="13" fill="#d9a066"/>
    <circle cx="{w / 2 + 12}" cy="{h / 2 + 6}" r="13" fill="#d9a066"/>
    <circle cx="{w / 2 - 16}" cy="{h / 2}" r="2.5" fill="#5a3a1e" stroke="none"/>
    <circle cx="{w / 2 - 8}" cy="{h / 2 + 9}" r="2.5" fill="#5a3a1e" stroke="none"/>
    <circle cx="{w / 2 + 10}" cy="{h / 2 + 2}" r="2.5" fill="#5a3a1e" stroke="none"/>
    <circle cx="{w / 2 + 16}" cy="{h / 2 + 10}" r="2.5" fill="#5a3a1e" stroke="none"/>
""")


# number: name, drawing, content size, canvas height on the shelf (twice the distance from
# the board up to the node's position)
GOODS = {
    0: ("milk", milk, (52, 86), 92),
    1: ("bread", bread, (84, 60), 92),
    2: ("cheese", cheese, (80, 58), 80),
    3: ("orange juice", juice, (46, 84), 88),
    4: ("eggs", eggs, (82, 52), 60),
    5: ("apples", apples, (76, 70), 78),
    6: ("carrots", carrots, (80, 68), 72),
    7: ("bananas", bananas, (84, 62), 80),
    8: ("cereal", cereal, (62, 86), 90),
    9: ("strawberry jam", jam, (52, 72), 90),
    10: ("water", water, (40, 82), 88),
    11: ("cookies", cookies, (72, 50), 56),
}


def shelf_picture(n):
    name, draw, (w, h), canvas = GOODS[n]
    cw = w + 8
    return svg(cw, canvas,
               f'  <g transform="translate(4 {canvas - h - 2})">\n{draw(w, h)}  </g>\n',
               f"{name} on its shelf board (bottom of the picture = the board)")


def popup_picture(n):
    name, draw, (w, h), _ = GOODS[n]
    size = 110
    k = min(78 / w, 78 / h)
    tx, ty = (size - w * k) / 2, (size - h * k) / 2
    badge = (f'  <circle cx="55" cy="55" r="50" fill="#fff1b8" stroke="#ffb84d" stroke-width="5"/>\n'
             f'  <circle cx="55" cy="55" r="50" fill="none" stroke="#ffffff" stroke-width="3" '
             f'stroke-dasharray="6 8" opacity="0.9"/>\n')
    return svg(size, size,
               badge + f'  <g transform="translate({tx:.2f} {ty:.2f}) scale({k:.3f})">\n{draw(w, h)}  </g>\n',
               f"{name}, big on a sunny badge: what the mother asks for")


def main(art_misc):
    for folder, make in (("Items", shelf_picture), ("ItemsPopup", popup_picture)):
        os.makedirs(os.path.join(art_misc, folder), exist_ok=True)
        for n in GOODS:
            with open(os.path.join(art_misc, folder, f"{n}.svg"), "w", encoding="utf-8") as f:
                f.write(make(n))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "misc"))
