"""Activity 9, eating: breakfast at the dining table, then packing the lunch box.

eating.csb is the room (960 x 640, design points): the dining-room wall, the second girl,
the mother and the boy seated behind the table ("table" hides them below the chest), and
nine dishes "item0".."item8" standing on the cloth in front of the child who eats them.
"ani" N (a loop) makes dish N bounce; "working" N carries it to its eater's mouth, where
it shrinks away. The lunch box ("box", its own file eatingBox.csb) and the milk ("bottle",
eatingBottle.csb) are full-screen overlays on the kitchen counter waiting below the screen
at (0, -760); the game glides each to (0, 0) when its turn comes. Each has the counter drawn
on across the widest view ("around", under the close-up's own picture).

A track acts only while an animation whose frames it keys plays, so each animation keys
just the nodes it moves and leaves the rest to the game (which hides, lifts and drags).
"""
import importlib.util
import os

from parts import WIDE_BG, Timeline, node, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, figure, REST, FP = _mm.FAMILY, _mm.figure, _mm.REST, _mm.P

E = "eating/"
OFF = (0, -760)  # where the overlays wait, the counter around them out of the tallest view

# Seated behind the table: feet (mainBone) low enough that the cloth hides the legs.
SEATS = {"girl2": (220, 165), "mom": (480, 97), "boy": (740, 165)}


def mouth_of(who):
    x, y = SEATS[who]
    f = FAMILY[who]
    return (x, y + f["head_y"] - 4 - 22)


# The nine dishes: picture, place on the cloth, eater.
DISHES = [
    ("pancakes", (70, 200), "girl2"),
    ("fruit", (160, 186), "girl2"),
    ("toast", (560, 200), "boy"),
    ("egg", (650, 186), "boy"),
    ("cereal", (250, 200), "girl2"),
    ("strawberries", (340, 186), "girl2"),
    ("muffin", (740, 200), "boy"),
    ("banana", (830, 186), "boy"),
    ("juice", (420, 196), "girl2"),
]

# Room animations: the hint of dish N, then its trip to the eater (60 frames a second).
ROOM_ANIMS = []
for n in range(9):
    ROOM_ANIMS += [(f"ani{n}", 240 * n, 240 * n + 60), (f"working{n}", 240 * n + 70, 240 * n + 220)]
R = {a: (s, e) for a, s, e in ROOM_ANIMS}

# The lunch box overlay: the foods beside the box at their homes, their pictures inside.
BREAD_HOME, EGGS_HOME, BISCUITS_HOME = (297.9, 443.17), (293.63, 314.79), (295.0, 186.0)
LUNCH_BOX = (640, 300)
INSIDE = {  # picture name: (picture, place in the box)
    "bread0": ("bread", (512, 372)), "bread1": ("bread", (590, 372)), "bread2": ("bread", (550, 318)),
    "egg0": ("eggs", (700, 372)), "egg1": ("eggs", (770, 360)),
    "biscuit0": ("biscuits", (690, 236)), "biscuit1": ("biscuits", (770, 236)),
    "biscuit2": ("biscuits", (540, 230)),
}
FOODS = [("0", "bread", BREAD_HOME, ["bread0", "bread1", "bread2"]),
         ("1", "eggs", EGGS_HOME, ["egg0", "egg1"]),
         ("2", "biscuits", BISCUITS_HOME, ["biscuit0", "biscuit1", "biscuit2"])]
INSIDE_SCALE = 0.55

BOTTLE, GLASS = (470, 390), (600, 210)


def pulse(tl, path, s, e, base=1.0, amount=0.15, wiggle=6):
    m = (s + e) // 2
    tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"), (e, base))
    tl.track(path, "rotation", (s, 0, "sineInOut"), ((s + m) // 2, -wiggle, "sineInOut"),
             ((m + e) // 2, wiggle, "sineInOut"), (e, 0))


def room():
    dishes = [sprite(f"item{n}", E + pic + ".png", position=pos, z=3)
              for n, (pic, pos, _who) in enumerate(DISHES)]
    root = node("eating",
                sprite("bg", E + "bg.png", anchor=(0, 0), position=WIDE_BG),
                ref("girl2", "eatingGirl2.csb", position=SEATS["girl2"], z=1),
                ref("mom", "eatingMom.csb", position=SEATS["mom"], z=1),
                ref("boy", "eatingBoy.csb", position=SEATS["boy"], z=1),
                sprite("table", E + "table.png", anchor=(0, 0), z=2),
                *dishes,
                ref("box", "eatingBox.csb", position=OFF, z=8),
                ref("bottle", "eatingBottle.csb", position=OFF, z=8),
                size=(960, 640))
    tl = Timeline()
    for a, s, e in ROOM_ANIMS:
        tl.anim(a, s, e)
    for n, (_pic, pos, who) in enumerate(DISHES):
        s, e = R[f"ani{n}"]
        tl.track(f"item{n}", "position", (s, pos, "quadOut"), (s + 12, (pos[0], pos[1] + 14), "quadIn"),
                 (s + 24, pos), (e, pos))
        pulse(tl, f"item{n}", s, e)
        # working: lifted from the plate, carried to the mouth, eaten away.
        s, e = R[f"working{n}"]
        mx, my = mouth_of(who)
        lift = (pos[0], pos[1] + 60)
        tl.track(f"item{n}", "position", (s, pos, "quadOut"), (s + 20, lift, "sineInOut"),
                 (s + 60, (mx, my - 10), "quadOut"), (e, (mx, my - 10)))
        # It waits at the mouth and is eaten away while the child chews (from 2 s).
        tl.track(f"item{n}", "scale", (s, 1.0, "sineInOut"), (s + 20, 1.15, "sineInOut"),
                 (s + 60, 0.8, "step"), (s + 110, 0.8, "sineIn"), (e - 10, 0.2), (e, 0.2))
        tl.track(f"item{n}", "opacity", (s, 255, "step"), (s + 110, 255, "sineIn"), (e - 10, 0), (e, 0))
        tl.track(f"item{n}", "rotation", (s, 0), (e, 0))
    return scene(root, tl)


def sitting(who):
    """A family member's file: the figure and its loops and gestures at the table."""
    f = FAMILY[who]
    hy = f["head_y"]
    tl = Timeline()

    def breathe(name, s, e):
        tl.anim(name, s, e)
        m = (s + e) // 2
        tl.track("bodyBone", "scale", (s, 1.0, "sineInOut"), (m, (1.02, 1.035), "sineInOut"), (e, 1.0))
        tl.track("headBone", "position", (s, (0, hy), "sineInOut"), (m, (0, hy + 4), "sineInOut"),
                 (e, (0, hy)))
        tl.track("eyes", "scale", (s, 1.0, "step"), (e - 10, 1.0, "step"), (e - 9, (1, 0.1), "step"),
                 (e - 3, 1.0))

    breathe("breaking" if who == "girl2" else "breathing", 0, 60)
    if who != "mom":
        # eating: the mouth opens and chews four times, the head nodding along.
        s, e = 70, 160
        tl.anim("eating", s, e)
        keys = [(s, FP + "mouth.png", "step")]
        for i in range(4):
            keys += [(s + 6 + 20 * i, E + "chew.png", "step"), (s + 16 + 20 * i, FP + "mouth.png", "step")]
        keys.append((e, FP + "mouth.png"))
        tl.track("mouth", "file", *keys)
        tl.track("headBone", "rotation", *[(s + 10 * i, (4 if i % 2 else -4) if 0 < i < 9 else 0, "sineInOut")
                                           for i in range(9)], (e, 0))
        tl.track("rightArmBone", "rotation", (s, -REST, "sineOut"), (s + 12, -120, "sineInOut"),
                 (e - 14, -120, "sineInOut"), (e, -REST))
        # ani0: a happy wave (the girl) or a proud arm pump (the boy).
        s, e = 170, 260
        tl.anim("ani0", s, e)
        up = 150
        keys = [(s, REST, "sineOut"), (s + 14, up, "sineInOut")]
        for i in range(3):
            keys += [(s + 22 + 16 * i, up - 30, "sineInOut"), (s + 30 + 16 * i, up, "sineInOut")]
        keys.append((e, REST))
        tl.track("leftArmBone", "rotation", *keys)
        tl.track("mainBone", "position", (s, (0, 0), "quadOut"), (s + 12, (0, 18), "quadIn"),
                 (s + 24, (0, 0)), (e, (0, 0)))
        tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 30, 8, "sineInOut"), (s + 60, -8, "sineInOut"),
                 (e, 0))
    if who == "girl2":
        # ani1 (a loop): she sways happily from side to side.
        s, e = 270, 330
        tl.anim("ani1", s, e)
        tl.track("mainBone", "rotation", (s, 0, "sineInOut"), (s + 15, 5, "sineInOut"), (s + 45, -5, "sineInOut"),
                 (e, 0))
        tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 15, -6, "sineInOut"),
                 (s + 45, 6, "sineInOut"), (e, 0))
    return scene(figure(who, f), tl)


def lunch_box():
    foods = [sprite(name, E + pic + ".png", position=home) for name, pic, home, _ in FOODS]
    inside = [sprite(n, E + pic + ".png", position=p, scale=INSIDE_SCALE, visible=False)
              for n, (pic, p) in INSIDE.items()]
    root = node("box",
                sprite("around", E + "boxPanelWide.png", anchor=(0, 0), position=WIDE_BG),
                sprite("panel", E + "boxPanel.png", anchor=(0, 0)),
                sprite("box", E + "lunchBox.png", position=LUNCH_BOX),
                *inside,
                sprite("lid", E + "lunchBoxLid.png", position=LUNCH_BOX),
                *foods,
                size=(960, 640))
    tl = Timeline().anim("openBox", 0, 50)
    tl.track("lid", "position", (0, LUNCH_BOX, "backIn"), (30, (LUNCH_BOX[0], 560), "quadOut"), (50, (LUNCH_BOX[0], 560)))
    tl.track("lid", "scale", (0, 1.0), (30, (0.7, 0.35)), (50, (0.7, 0.35)))
    for i, (name, _pic, home, pics) in enumerate(FOODS):
        s = 60 + 100 * i
        tl.anim(f"ani{i}", s, s + 60)
        pulse(tl, name, s, s + 60)
        s += 70
        tl.anim(f"working{i}", s, s + 24)
        for p in pics:
            tl.track(p, "scale", (s, INSIDE_SCALE * 0.6, "backOut"), (s + 16, INSIDE_SCALE * 1.15, "sineInOut"),
                     (s + 24, INSIDE_SCALE))
    return scene(root, tl)


def bottle():
    root = node("bottle",
                sprite("around", E + "boxPanelWide.png", anchor=(0, 0), position=WIDE_BG),
                sprite("panel", E + "boxPanel.png", anchor=(0, 0)),
                sprite("glass", E + "glass.png", position=GLASS, z=1),
                sprite("milk", E + "milk.png", anchor=(0.5, 0), position=(GLASS[0], GLASS[1] - 52),
                       scale=(1, 0.05), z=2),
                sprite("stream", E + "stream.png", position=(596, 300), visible=False, z=3),
                sprite("bottle", E + "milkBottle.png", position=BOTTLE, z=4),
                size=(960, 640))
    tl = Timeline().anim("bottleAni", 0, 60).anim("bottleW", 70, 190)
    tl.track("bottle", "rotation", (0, 0, "sineInOut"), (15, -7, "sineInOut"), (45, 7, "sineInOut"), (60, 0))
    tl.track("bottle", "position", (0, BOTTLE, "quadOut"), (10, (BOTTLE[0], BOTTLE[1] + 14), "quadIn"),
             (20, BOTTLE), (60, BOTTLE))
    # bottleW: the bottle tips over the glass, the milk pours and fills it, it stands up again.
    tl.track("bottle", "rotation", (70, 0, "sineInOut"), (95, 110), (160, 110, "sineInOut"), (185, 0), (190, 0))
    tl.track("bottle", "position", (70, BOTTLE, "sineInOut"), (95, (500, 400)), (160, (500, 400), "sineInOut"),
             (185, BOTTLE), (190, BOTTLE))
    tl.track("stream", "visible", (70, False, "step"), (95, True, "step"), (160, False, "step"), (190, False))
    tl.track("milk", "scale", (70, (1, 0.05)), (98, (1, 0.05), "sineOut"), (160, (1, 1.0)), (190, (1, 1.0)))
    return scene(root, tl)


def files():
    return {
        "assets/scenes/eating.csb": room(),
        "assets/Armatures/eatingMom.csb": sitting("mom"),
        "assets/Armatures/eatingGirl2.csb": sitting("girl2"),
        "assets/Armatures/eatingBoy.csb": sitting("boy"),
        "assets/Armatures/eatingBox.csb": lunch_box(),
        "assets/Armatures/eatingBottle.csb": bottle(),
    }
