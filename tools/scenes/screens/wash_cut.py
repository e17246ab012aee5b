"""Activity 5, washing and cutting food: the family kitchen.

washAndCuttingFood.csb is the kitchen (960 x 640). The mother stands behind the worktop
between the two girls, under a window. On the worktop: six dirty fruits at the left
(their clean twins, hidden, at the same places), two wicker baskets in the middle, and a
board with a cucumber, an onion, an egg plant and a red pepper at the right, the knife
beside it. "rect0" and "rect1" are bare tap areas over the left and the right board.

Two panels wait above the screen at (0, 760), each a full-screen close-up (over "around",
its wall and worktop drawn on across the widest view) the kitchen's timeline slides down
to (0, 0) and back: "wash" (washAndCuttingFruitWash.csb, the sink,
where the fruits arrive one by one, are foamed with the sponge and rinsed under the tap)
and "PT" (washAndCuttngPT.csb, the big board where the potato is peeled and cut with the
tomato). The cutting board that brings the potato and tomato waits off the left edge.

Rules kept so the timelines and the game do not fight:
- every animation keys, at its first frame, the nodes it needs, with tracks of its own;
- nodes the game moves or shows itself are never keyed where the game drives them: the
  pointing hands "handP", "handP0", "handP1" (shaken by the game), "bubble"'s opacity,
  the sponge while it is held, the dragged fruits, pieces and "afterCutting", the
  baskets' contents, "potatoBtn" / "tomotaBtn" once cut;
- the scene's own "knife" and "window" come before the panels in the tree, so a plain
  "knife" finds the board's knife.
"""
import importlib.util
import os

from parts import Timeline, node, particle, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)

P = "washCut/"
OFF = (0, 760)      # where the panels wait, out of the tallest view
ON = (0, 0)

# --- the kitchen -----------------------------------------------------------------------
# fruit node in the sink panel, picture, clean-fruit home on the worktop, size (points).
FRUITS = [
    ("apple", "apple.png", (152.31, 158.33), (140, 140)),
    ("pear", "pear.png", (89.48, 164.13), (120, 150)),
    ("mango", "mango.png", (263.69, 115.6), (150, 120)),
    ("orange", "orange.png", (73.3, 85.74), (130, 134)),
    ("pineApple", "pineapple.png", (254.98, 191.51), (120, 170)),
    ("banana", "banana.png", (152.94, 129.29), (170, 110)),
]
WORKTOP_FRUIT = 0.5          # the fruits on the worktop, against the sink's close-up
# The twelve vegetable pieces and their homes, as the game glides them back.
PIECES = {
    "pepper": (772.15, 158.12), "eggPis0": (597.54, 118.05), "eggPis1": (613.39, 124.29),
    "eggPis2": (637.68, 123.39), "eggPis3": (667.82, 128.98), "eggPlant": (697.9, 121.79),
    "cucumber": (682.7, 62.72), "pis0": (693.46, 65.39), "pis1": (708.36, 66.47),
    "pis2": (723.5, 67.62), "pis3": (735.05, 68.14), "onion": (613.66, 84.79),
}
AFTER_CUTTING = (120.31, 96.41)
BASKET0, BASKET1 = (370, 236), (540, 236)
CUTTER_AT, CUTTER_OFF = (150, 105), (-420, 105)   # off: beyond the widest view
VEG_BOARD = (690, 105)
KNIFE_REST = (862, 48)
KNIFE_SCALE = 0.5
FRUIT_PILE = (170, 140)      # "rect0": the fruits, later the potato-and-tomato board
VEG_PILE = (690, 110)        # "rect1"

KITCHEN = [  # name, start, end (60 frames a second)
    ("washingCome", 0, 50), ("washingBack", 60, 110), ("indicationToBasket", 120, 210),
    ("indicationToBasket2", 220, 310), ("indicationToBasket3", 320, 410),
    ("potatoAndTomatoBtnCome", 420, 470), ("potatoAndTomatoAni", 480, 540),
    ("PTCome", 550, 600), ("PTBack", 610, 660),
    ("knife0Ani", 670, 730), ("knife1Ani", 740, 800), ("knife2Ani", 810, 870),
    ("knife3Ani", 880, 940),
    # The cuts last as long as the game's cutting time (3.33, 3.33, 3.55, 3.33 s).
    ("cucumberW", 950, 1150), ("onionW", 1160, 1360), ("eggPlantW", 1370, 1583),
    ("pepperW", 1590, 1790),
]


def ranges(table):
    return {n: (s, e) for n, s, e in table}


R = ranges(KITCHEN)


def hold(tl, r, anim, path, prop, value):
    """The node keeps `value` for the whole of `anim` (set once on entering it)."""
    s, e = r[anim]
    tl.track(path, prop, (s, value, "step"), (e, value))


def tap_hint(tl, r, anim, hand, target):
    """The white glove taps the target over and over during `anim`."""
    s, e = r[anim]
    x, y = target
    up, down = (x + 5, y + 52), (x + 5, y + 40)
    keys, f = [], s
    while f + 30 <= e:
        keys += [(f, up, "sineIn"), (f + 12, down, "sineOut"), (f + 24, up)]
        f += 30
    keys.append((e, up))
    tl.track(hand, "position", *keys)
    hold(tl, r, anim, hand, "visible", True)


def pulse(tl, r, anim, path, base=1.0, amount=0.12):
    s, e = r[anim]
    m = (s + e) // 2
    tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"), (e, base))


def wiggle(tl, r, anim, path, degrees=6, base=0):
    s, e = r[anim]
    q = (e - s) // 4
    tl.track(path, "rotation", (s, base, "sineInOut"), (s + q, base - degrees, "sineInOut"),
             (s + 2 * q, base + degrees, "sineInOut"), (s + 3 * q, base - degrees, "sineInOut"),
             (e, base))


def slide(tl, r, anim, path, a, b, length=40, ease="backOut"):
    s, e = r[anim]
    tl.track(path, "position", (s, a, ease), (s + length, b), (e, b))


def show_way(tl, r, anim, start, end, over=None):
    """handBasket carries an imaginary load from `start` to the basket at `end`; by way
    of the point `over` (high above a basket in between, so that the finger never
    points at a basket that does not take the load)."""
    s, e = r[anim]
    a = (start[0] + 5, start[1] + 45)
    b = (end[0] + 5, end[1] + 60)
    way = [(s, a, "sineInOut")]
    if over:
        way.append((s + 28, over, "sineInOut"))
    tl.track("handBasket", "position", *way, (s + 55, b, "sineOut"), (s + 75, (b[0], b[1] + 10)), (e, b))
    tl.track("handBasket", "opacity", (s, 0, "quadOut"), (s + 10, 255), (s + 70, 255, "quadIn"),
             (e, 0))
    hold(tl, r, anim, "handBasket", "visible", True)


def chops(tl, anim, points, up, down, rest, rest_rot=0, scale=KNIFE_SCALE, path="knife",
          lead=24, length=26):
    """The knife flies from its rest to above the first point, chops straight down at each
    point in turn (the blade stood on its tip) and flies back before the end. Returns the
    frame of each chop's bottom."""
    s, e = R[anim] if anim in R else PT_R[anim]
    keys_p = [(s, rest, "sineInOut")]
    keys_r = [(s, rest_rot, "sineInOut"), (s + lead, -80)]
    f = s + lead
    bottoms = []
    for x in points:
        keys_p += [(f, (x, up), "quadIn"), (f + 10, (x, down), "quadOut"), (f + 20, (x, up), "sineInOut")]
        bottoms.append(f + 10)
        f += length
    back = max(f, e - lead)
    keys_r += [(f - length + 20, -80, "sineInOut"), (back, rest_rot), (e, rest_rot)]
    keys_p += [(back, rest), (e, rest)]
    tl.track(path, "position", *keys_p)
    tl.track(path, "rotation", *keys_r)
    tl.track(path, "scale", (s, scale, "step"), (e, scale))
    return bottoms


def hop(tl, path, frame, at, height=10, end=None):
    """A piece jumps up a little as it is cut free."""
    x, y = at
    keys = [(frame, at, "quadOut"), (frame + 6, (x, y + height), "quadIn"), (frame + 12, at)]
    if end is not None and end > frame + 12:
        keys.append((end, at))
    tl.track(path, "position", *keys)


def kitchen_file():
    fruits = []
    # Further back (higher up) is drawn first.
    for i, (name, pic, home, size) in sorted(enumerate(FRUITS), key=lambda t: -t[1][2][1]):
        z = 4
        mud = sprite("mud", P + "mud.png", position=(size[0] / 2, size[1] / 2),
                     scale=min(size) / 100)
        fruits.append(sprite(f"dirtyFruit{i}", P + pic, mud, position=home, scale=WORKTOP_FRUIT,
                             z=z))
        fruits.append(sprite(f"cleanFruit{i}", P + pic, position=home, scale=WORKTOP_FRUIT,
                             visible=False, z=z))
    pieces = [
        sprite("cucumber", P + "cucumberWhole.png", position=PIECES["cucumber"],
               anchor=(16 / 90, 0.5), z=4),
        *[sprite(f"pis{k}", P + "cucumberSlice.png", position=PIECES[f"pis{k}"], visible=False,
                 z=5) for k in range(4)],
        sprite("eggPlant", P + "eggPlantWhole.png", position=PIECES["eggPlant"],
               anchor=(114.9 / 150, 0.5), z=4),
        sprite("eggPis0", P + "eggPlantCap.png", position=PIECES["eggPis0"], visible=False, z=5),
        *[sprite(f"eggPis{k}", P + "eggPlantSlice.png", position=PIECES[f"eggPis{k}"],
                 scale=0.55 + 0.15 * k, visible=False, z=5) for k in (1, 2, 3)],
        sprite("onion", P + "onion.png", position=PIECES["onion"], z=5),
        sprite("pepper", P + "pepper.png", position=PIECES["pepper"], z=5),
    ]
    root = node("washAndCuttingFood",
                sprite("bg", P + "bg.png", position=(480, 320)),
                sprite("window", "Animations/Window/0.png", position=(450, 478), scale=1.2, z=1),
                ref("girl1", "washAndCuttingGirl1.csb", position=(215, 212), z=1),
                ref("mom", "washAndCuttingMom.csb", position=(665, 190), scale=0.95, z=1),
                ref("girl2", "washAndCuttingGirl2.csb", position=(812, 212), z=1),
                sprite("counter", P + "counter.png", position=(480, 125), z=2),
                sprite("basket0Back", P + "basketBack.png", position=(BASKET0[0], 295), z=3),
                sprite("basket1Back", P + "basketBack.png", position=(BASKET1[0], 295), z=3),
                sprite("fruitInBasket", P + "fruitHeap.png", position=(BASKET0[0], 282),
                       visible=False, z=4),
                sprite("vegetable1InBasket", P + "ptHeap.png", position=(BASKET1[0] - 22, 276),
                       visible=False, z=4),
                sprite("vegetable0InBasket", P + "vegHeap.png", position=(BASKET1[0] + 20, 280),
                       visible=False, z=4),
                sprite("basket0", P + "basket.png", position=BASKET0, z=5),
                sprite("basket1", P + "basket.png", position=BASKET1, z=5),
                sprite("vegBoard", P + "board.png", position=VEG_BOARD, z=3),
                *fruits, *pieces,
                sprite("cutter", P + "board.png",
                       sprite("potatoBtn", P + "potatoPeeled.png",
                              sprite("skin", P + "potato.png", position=(75, 56)),
                              position=(85, 72), scale=0.45),
                       sprite("tomotaBtn", P + "tomato.png", position=(182, 74), scale=0.45),
                       position=CUTTER_OFF, z=3),
                sprite("afterCutting", P + "ptPieces.png", position=AFTER_CUTTING, scale=0.5,
                       visible=False, z=6),
                sprite("knife", P + "knife.png", position=KNIFE_REST, scale=KNIFE_SCALE, z=7),
                node("rect0", position=FRUIT_PILE, size=(280, 190), anchor=(0.5, 0.5)),
                node("rect1", position=VEG_PILE, size=(250, 150), anchor=(0.5, 0.5)),
                # Its finger tip on the apple, in the middle of the pile.
                sprite("handP", "map/hand.png", position=(157, 230), visible=False, z=9),
                sprite("handBasket", "map/hand.png", position=(180, 185), visible=False, z=9),
                sprite("hintHand", "map/hand.png", position=(480, 300), visible=False, z=9,
                       opacity=235),
                ref("wash", "washAndCuttingFruitWash.csb", position=OFF, z=20),
                ref("PT", "washAndCuttngPT.csb", position=OFF, z=20),
                size=(960, 640))

    tl = Timeline()
    for n, s, e in KITCHEN:
        tl.anim(n, s, e)

    # The sink panel comes down over the kitchen, and goes back up when the fruits are clean.
    slide(tl, R, "washingCome", "wash", OFF, ON, ease="bounceOut")
    slide(tl, R, "washingBack", "wash", ON, OFF, ease="backIn")
    for anim in ("washingCome", "washingBack"):
        hold(tl, R, anim, "hintHand", "visible", False)

    # The hand shows the way from the things to their basket.
    show_way(tl, R, "indicationToBasket", FRUIT_PILE, BASKET0)
    # From the board on the left, over the full fruit basket, to the empty one.
    show_way(tl, R, "indicationToBasket2", AFTER_CUTTING, BASKET1, over=(BASKET0[0] + 5, BASKET0[1] + 224))
    show_way(tl, R, "indicationToBasket3", (VEG_PILE[0], VEG_PILE[1] + 30), BASKET1)
    # The baskets breathe while they wait for their load.
    pulse(tl, R, "indicationToBasket", "basket0", amount=0.05)
    pulse(tl, R, "indicationToBasket2", "basket1", amount=0.05)
    pulse(tl, R, "indicationToBasket3", "basket1", amount=0.05)

    # The cutting board with the potato and the tomato slides in from the left.
    slide(tl, R, "potatoAndTomatoBtnCome", "cutter", CUTTER_OFF, CUTTER_AT)
    hold(tl, R, "potatoAndTomatoBtnCome", "handBasket", "visible", False)
    hold(tl, R, "potatoAndTomatoBtnCome", "basket0", "scale", 1.0)
    hold(tl, R, "potatoAndTomatoAni", "cutter", "position", CUTTER_AT)
    pulse(tl, R, "potatoAndTomatoAni", "cutter", amount=0.06)
    tap_hint(tl, R, "potatoAndTomatoAni", "hintHand", CUTTER_AT)

    # The board panel comes down, and goes back up with the pieces.
    slide(tl, R, "PTCome", "PT", OFF, ON, ease="bounceOut")
    slide(tl, R, "PTBack", "PT", ON, OFF, ease="backIn")
    hold(tl, R, "PTCome", "hintHand", "visible", False)
    hold(tl, R, "PTCome", "cutter", "scale", 1.0)
    hold(tl, R, "PTBack", "basket1", "scale", 1.0)

    # The knife asks to be tapped; the vegetable it will cut bounces.
    targets = ["cucumber", "onion", "eggPlant", "pepper"]
    for k, veg in enumerate(targets):
        anim = f"knife{k}Ani"
        hold(tl, R, anim, "knife", "position", KNIFE_REST)
        hold(tl, R, anim, "knife", "scale", KNIFE_SCALE)
        wiggle(tl, R, anim, "knife", 5)
        tap_hint(tl, R, anim, "hintHand", KNIFE_REST)
        pulse(tl, R, anim, veg, amount=0.1)
        if k == 0:
            hold(tl, R, anim, "basket1", "scale", 1.0)

    # The cuts: the knife chops each vegetable where its pieces part.
    for anim in ("cucumberW", "onionW", "eggPlantW", "pepperW"):
        hold(tl, R, anim, "hintHand", "visible", False)
    b = chops(tl, "cucumberW", [688, 700, 715, 729], up=135, down=100, rest=KNIFE_REST)
    s, e = R["cucumberW"]
    tl.track("cucumber", "file", (s, P + "cucumberWhole.png", "step"), (b[0], P + "cucumberEnd.png", "step"),
             (e, P + "cucumberEnd.png"))
    tl.track("cucumber", "scale", (s, 1.0, "step"), (e, 1.0))
    for k in range(4):
        tl.track(f"pis{k}", "visible", (s, False, "step"), (b[0], True, "step"), (e, True))
        hop(tl, f"pis{k}", b[k], PIECES[f"pis{k}"], end=e)

    b = chops(tl, "onionW", [606, 622], up=150, down=118, rest=KNIFE_REST, length=60)
    s, e = R["onionW"]
    tl.track("onion", "file", (s, P + "onion.png", "step"), (b[0], P + "onionCut.png", "step"),
             (e, P + "onionCut.png"))
    tl.track("onion", "scale", (s, 1.0, "step"), (b[0], 1.0, "quadOut"), (b[0] + 6, 1.15, "quadIn"),
             (b[0] + 14, 1.0), (e, 1.0))

    b = chops(tl, "eggPlantW", [605, 625, 652, 683], up=190, down=156, rest=KNIFE_REST)
    s, e = R["eggPlantW"]
    tl.track("eggPlant", "file", (s, P + "eggPlantWhole.png", "step"),
             (b[0], P + "eggPlantEnd.png", "step"), (e, P + "eggPlantEnd.png"))
    tl.track("eggPlant", "scale", (s, 1.0, "step"), (e, 1.0))
    for k in range(4):
        tl.track(f"eggPis{k}", "visible", (s, False, "step"), (b[0], True, "step"), (e, True))
        hop(tl, f"eggPis{k}", b[k], PIECES[f"eggPis{k}"], end=e)

    b = chops(tl, "pepperW", [766, 780], up=235, down=200, rest=KNIFE_REST, length=60)
    s, e = R["pepperW"]
    tl.track("pepper", "file", (s, P + "pepper.png", "step"), (b[0], P + "pepperCut.png", "step"),
             (e, P + "pepperCut.png"))
    tl.track("pepper", "scale", (s, 1.0, "step"), (b[0], 1.0, "quadOut"), (b[0] + 6, 1.15, "quadIn"),
             (b[0] + 14, 1.0), (e, 1.0))
    return scene(root, tl)


# --- the sink panel ----------------------------------------------------------------------
SPOT = (430, 262)            # the fruit in the basin, under the spout
WAIT = (-350, 380)           # fruits wait off the left edge, beyond the widest view
GONE = (1160, 520)           # and leave off the right one
SPONGE_HOME = (735.64, 103.85)
BLOCK = 400                  # frames per fruit in the panel's timeline


def wash_ranges():
    out = []
    for i, (name, _, _, _) in enumerate(FRUITS):
        b = i * BLOCK
        out += [(f"{name}Come", b, b + 70), (f"spongeAni{i}", b + 80, b + 140),
                (f"nullW{i}", b + 150, b + 300), (f"{name}Go", b + 310, b + 370)]
    return out


WASH = wash_ranges()
WR = ranges(WASH)


def wash_file():
    fruits = []
    for name, pic, _, size in FRUITS:
        mud = sprite("dirt", P + "mud.png", position=(size[0] / 2, size[1] / 2),
                     scale=min(size) / 100)
        fruits.append(sprite(name, P + pic, mud, position=WAIT, z=3))
    root = node("washAndCuttingFruitWash",
                sprite("around", P + "sinkWide.png", position=(480, 320)),
                sprite("sinkBg", P + "sink.png", position=(480, 320)),
                sprite("window", "Animations/WindowWash/0.png", position=(170, 500), z=1),
                sprite("nullButton", P + "tapHandle.png", position=(622, 430), z=2),
                *fruits,
                # The foam starts empty: the sponge raises it, the rinse washes it away.
                sprite("bubble", P + "foam.png", position=(SPOT[0], SPOT[1] + 4), opacity=0, z=5),
                sprite("water", P + "water.png", position=(430, 386), visible=False, z=6),
                particle("splash", "particles/waterSplash.plist", position=(430, 330),
                         visible=False, z=7),
                sprite("sponge", P + "sponge.png", position=SPONGE_HOME, z=8),
                sprite("handP0", "map/hand.png", position=(640, 522), visible=False, z=9),
                sprite("handP1", "map/hand.png", position=(330, 372), rotation=-30,
                       visible=False, z=9),
                size=(960, 640))
    tl = Timeline()
    for n, s, e in WASH:
        tl.anim(n, s, e)
    for i, (name, _, _, _) in enumerate(FRUITS):
        # <fruit>Come: the dirty fruit is tossed in from the left and lands in the basin.
        s, e = WR[f"{name}Come"]
        tl.track(name, "position", (s, WAIT, "sineOut"), (s + 26, (250, 470), "sineIn"),
                 (s + 42, SPOT, "quadOut"), (s + 50, (SPOT[0], SPOT[1] + 22), "quadIn"),
                 (s + 58, SPOT), (e, SPOT))
        tl.track(name, "rotation", (s, -200, "quadOut"), (s + 42, 0), (e, 0))
        hold(tl, WR, f"{name}Come", name, "scale", 1.0)
        hold(tl, WR, f"{name}Come", f"{name}/dirt", "opacity", 255)
        # spongeAni<i> (loop): the fruit waits in the basin; the sponge hops "pick me!".
        anim = f"spongeAni{i}"
        s, e = WR[anim]
        hold(tl, WR, anim, name, "position", SPOT)
        hold(tl, WR, anim, name, "rotation", 0)
        x, y = SPONGE_HOME
        tl.track("sponge", "position", (s, SPONGE_HOME, "quadOut"), (s + 10, (x, y + 26), "quadIn"),
                 (s + 20, SPONGE_HOME, "quadOut"), (s + 28, (x, y + 14), "quadIn"),
                 (s + 36, SPONGE_HOME), (e, SPONGE_HOME))
        tl.track("sponge", "scale", (s, 1.0, "sineOut"), (s + 20, (1.12, 0.9), "sineInOut"),
                 (s + 36, 1.0), (e, 1.0))
        wiggle(tl, WR, anim, "sponge", 8)
        # nullW<i>: the tap runs, the water splashes on the fruit, the mud goes.
        anim = f"nullW{i}"
        s, e = WR[anim]
        tl.track("water", "visible", (s, True, "step"), (s + 130, False, "step"), (e, False))
        tl.track("water", "scale", *[(f, (1.0 if (f - s) // 8 % 2 == 0 else 0.86, 1.0))
                                     for f in range(s, s + 121, 8)], (e, 1.0))
        tl.track("splash", "visible", (s, False, "step"), (s + 8, True, "step"),
                 (s + 130, False, "step"), (e, False))
        tl.track(f"{name}/dirt", "opacity", (s, 255), (s + 12, 255, "sineInOut"), (s + 100, 0), (e, 0))
        tl.track(name, "rotation", *[(f, (6 if (f - s) // 15 % 2 == 0 else -6) if f < s + 120 else 0)
                                     for f in range(s, s + 121, 15)], (e, 0))
        hold(tl, WR, anim, name, "position", SPOT)
        # <fruit>Go: the clean fruit hops out of the basin and flies off to the right.
        s, e = WR[f"{name}Go"]
        tl.track(name, "position", (s, SPOT, "quadOut"), (s + 14, (SPOT[0] + 40, SPOT[1] + 150), "quadIn"),
                 (s + 50, GONE), (e, GONE))
        tl.track(name, "scale", (s, 1.0, "quadOut"), (s + 14, 1.15, "quadIn"), (s + 50, 0.0), (e, 0.0))
        tl.track(name, "rotation", (s, 0), (s + 50, 300), (e, 300))
        hold(tl, WR, f"{name}Go", f"{name}/dirt", "opacity", 0)
        for anim in (f"{name}Come", f"spongeAni{i}", f"{name}Go"):
            hold(tl, WR, anim, "water", "visible", False)
            hold(tl, WR, anim, "splash", "visible", False)
    return scene(root, tl)


# --- the board panel -------------------------------------------------------------------
PT = [
    ("potatoAni", 0, 60), ("potatoCome", 70, 130), ("potatoCoverRemoverAni", 140, 200),
    ("potatoCoverRemoverCome", 210, 270), ("potatoCoverRemoverW", 280, 530),
    ("potatoBack", 540, 600), ("tomatoAni", 610, 670), ("tomatoCome", 680, 740),
    ("knifeAni", 750, 810), ("knifeW", 820, 1010), ("potatoAndTomatoGather", 1020, 1050),
]
PT_R = ranges(PT)
POTATO_REST, POTATO_SPOT = (170, 150), (360, 250)
TOMATO_REST, TOMATO_SPOT = (800, 150), (590, 250)
PEELER_REST = (190, 520)
PT_KNIFE_REST = (700, 540)
PEELER_SCALE = 1.35          # big enough to read as a peeler next to the knife
ON_BOARD = 1.3


def pt_file():
    root = node("washAndCuttngPT",
                sprite("around", P + "ptBgWide.png", position=(480, 320)),
                sprite("ptBg", P + "ptBg.png", position=(480, 320)),
                sprite("pieces", P + "ptPieces.png", position=(475, 250), scale=1.4, visible=False,
                       z=3),
                sprite("potato", P + "potatoPeeled.png",
                       sprite("skin", P + "potato.png", position=(75, 56)),
                       position=POTATO_REST, z=4),
                sprite("tomato", P + "tomato.png", position=TOMATO_REST, z=4),
                *[sprite(f"peel{k}", P + "peel.png", position=(430, 210), visible=False, z=5)
                  for k in range(3)],
                sprite("coverRemover", P + "peeler.png", position=PEELER_REST, scale=PEELER_SCALE, z=6),
                sprite("knife", P + "knife.png", position=PT_KNIFE_REST, z=6),
                sprite("hand", "map/hand.png", position=(480, 300), visible=False, z=9,
                       opacity=235),
                size=(960, 640))
    tl = Timeline()
    for n, s, e in PT:
        tl.anim(n, s, e)
    r = PT_R
    # potatoAni (loop): the potato rocks "me first!"; the glove taps it.
    hold(tl, r, "potatoAni", "potato", "position", POTATO_REST)
    wiggle(tl, r, "potatoAni", "potato", 7)
    pulse(tl, r, "potatoAni", "potato", amount=0.08)
    tap_hint(tl, r, "potatoAni", "hand", POTATO_REST)
    # potatoCome: the potato hops onto the board.
    s, e = r["potatoCome"]
    tl.track("potato", "position", (s, POTATO_REST, "sineOut"), (s + 20, (265, 330), "sineIn"),
             (s + 40, POTATO_SPOT), (e, POTATO_SPOT))
    tl.track("potato", "scale", (s, 1.0, "sineInOut"), (s + 40, ON_BOARD), (e, ON_BOARD))
    hold(tl, r, "potatoCome", "potato", "rotation", 0)
    hold(tl, r, "potatoCome", "hand", "visible", False)
    # potatoCoverRemoverAni (once): the peeler bounces; the glove points at it and stays.
    hold(tl, r, "potatoCoverRemoverAni", "potato", "position", POTATO_SPOT)
    hold(tl, r, "potatoCoverRemoverAni", "potato", "scale", ON_BOARD)
    pulse(tl, r, "potatoCoverRemoverAni", "coverRemover", base=PEELER_SCALE, amount=0.15)
    wiggle(tl, r, "potatoCoverRemoverAni", "coverRemover", 8)
    tap_hint(tl, r, "potatoCoverRemoverAni", "hand", PEELER_REST)
    # potatoCoverRemoverCome: the peeler flies to the potato's top.
    s, e = r["potatoCoverRemoverCome"]
    peel_top, peel_bottom = (320, 330), (440, 200)
    tl.track("coverRemover", "position", (s, PEELER_REST, "sineInOut"), (s + 40, peel_top), (e, peel_top))
    tl.track("coverRemover", "rotation", (s, 0, "sineInOut"), (s + 40, -40), (e, -40))
    tl.track("coverRemover", "scale", (s, PEELER_SCALE, "step"), (e, PEELER_SCALE))
    hold(tl, r, "potatoCoverRemoverCome", "hand", "visible", False)
    # potatoCoverRemoverW: five strokes down the potato; the skin comes off in curls.
    s, e = r["potatoCoverRemoverW"]
    pos, skin = [(s, peel_top, "sineIn")], [(s, 255)]
    for k in range(5):
        f = s + 4 + k * 48
        pos += [(f + 26, peel_bottom, "sineInOut"), (f + 46, peel_top, "sineIn")]
        skin += [(f + 26, 255 - 51 * (k + 1))]
    pos.append((e, peel_top))
    skin.append((e, 0))
    tl.track("coverRemover", "position", *pos)
    tl.track("coverRemover", "rotation", (s, -40, "step"), (e, -40))
    tl.track("potato/skin", "opacity", *skin)
    for k in range(3):
        f = s + 30 + k * 96
        tl.track(f"peel{k}", "visible", (s, False, "step"), (f, True, "step"), (f + 44, False, "step"),
                 (e, False))
        tl.track(f"peel{k}", "position", (s, peel_bottom), (f, peel_bottom, "quadOut"),
                 (f + 44, (560 + 40 * k, 110 + 10 * k)), (e, (560 + 40 * k, 110 + 10 * k)))
        tl.track(f"peel{k}", "rotation", (s, 0), (f, 0), (f + 44, 200 + 40 * k), (e, 200 + 40 * k))
    # potatoBack: the peeler goes back to its place; the peeled potato sits on the board.
    s, e = r["potatoBack"]
    tl.track("coverRemover", "position", (s, peel_top, "sineInOut"), (s + 40, PEELER_REST),
             (e, PEELER_REST))
    tl.track("coverRemover", "rotation", (s, -40, "sineInOut"), (s + 40, 0), (e, 0))
    tl.track("potato/skin", "opacity", (s, 0, "step"), (e, 0))
    # tomatoAni (loop) and tomatoCome: the tomato rocks, then rolls onto the board.
    hold(tl, r, "tomatoAni", "tomato", "position", TOMATO_REST)
    wiggle(tl, r, "tomatoAni", "tomato", 7)
    pulse(tl, r, "tomatoAni", "tomato", amount=0.08)
    tap_hint(tl, r, "tomatoAni", "hand", TOMATO_REST)
    s, e = r["tomatoCome"]
    tl.track("tomato", "position", (s, TOMATO_REST, "sineOut"), (s + 20, (700, 330), "sineIn"),
             (s + 40, TOMATO_SPOT), (e, TOMATO_SPOT))
    tl.track("tomato", "scale", (s, 1.0, "sineInOut"), (s + 40, ON_BOARD), (e, ON_BOARD))
    tl.track("tomato", "rotation", (s, 0), (s + 40, -360), (e, -360))
    hold(tl, r, "tomatoCome", "hand", "visible", False)
    # knifeAni (loop): the knife wiggles; the glove taps it.
    hold(tl, r, "knifeAni", "knife", "position", PT_KNIFE_REST)
    wiggle(tl, r, "knifeAni", "knife", 5)
    tap_hint(tl, r, "knifeAni", "hand", PT_KNIFE_REST)
    hold(tl, r, "knifeAni", "tomato", "rotation", 0)
    # knifeW: three chops through the potato, three through the tomato.
    s, e = r["knifeW"]
    b = chops(tl, "knifeW", [325, 360, 395, 555, 590, 625], up=420, down=360,
              rest=PT_KNIFE_REST, scale=1.0, lead=22, length=24)
    tl.track("potato", "file", (s, P + "potatoPeeled.png", "step"), (b[0], P + "potatoSliced.png", "step"),
             (e, P + "potatoSliced.png"))
    tl.track("tomato", "file", (s, P + "tomato.png", "step"), (b[3], P + "tomatoSliced.png", "step"),
             (e, P + "tomatoSliced.png"))
    hold(tl, r, "knifeW", "hand", "visible", False)
    # potatoAndTomatoGather: the pieces slide together into one pile.
    s, e = r["potatoAndTomatoGather"]
    for who, at in (("potato", POTATO_SPOT), ("tomato", TOMATO_SPOT)):
        tl.track(who, "position", (s, at, "quadIn"), (s + 20, (475, 250)), (e, (475, 250)))
        tl.track(who, "opacity", (s, 255), (s + 14, 255, "quadIn"), (s + 24, 0), (e, 0))
    tl.track("pieces", "visible", (s, False, "step"), (s + 14, True, "step"), (e, True))
    tl.track("pieces", "scale", (s, 0.0), (s + 14, 0.0, "backOut"), (e, 1.4))
    return scene(root, tl)


# --- the family ------------------------------------------------------------------------
def family_member(who):
    """A member of the family with "breathing" (a calm loop), "breaking" (a bouncier idle,
    girl2's start) and "ani0" (a gesture with its own breaths, about 2.5 s)."""
    f = _mm.FAMILY[who]
    hy = f["head_y"]
    tl = Timeline().anim("breathing", 0, 60).anim("breaking", 70, 130).anim("ani0", 140, 290)
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (30, (1.02, 1.035), "sineInOut"), (60, 1.0))
    tl.track("headBone", "position", (0, (0, hy), "sineInOut"), (30, (0, hy + 4), "sineInOut"),
             (60, (0, hy)))
    # breaking: the same breath with a little bounce on the toes and a sway of the head.
    tl.track("bodyBone", "scale", (70, 1.0, "sineInOut"), (100, (1.03, 1.04), "sineInOut"), (130, 1.0))
    tl.track("headBone", "position", (70, (0, hy), "sineInOut"), (100, (0, hy + 5), "sineInOut"),
             (130, (0, hy)))
    tl.track("mainBone", "position", (70, (0, 0), "quadOut"), (85, (0, 8), "quadIn"), (100, (0, 0), "quadOut"),
             (115, (0, 8), "quadIn"), (130, (0, 0)))
    tl.track("headBone", "rotation", (70, 0, "sineInOut"), (100, 6, "sineInOut"), (130, 0))
    # ani0: two breaths under the gesture.
    tl.track("bodyBone", "scale", (140, 1.0, "sineInOut"), (177, (1.02, 1.035), "sineInOut"),
             (215, 1.0, "sineInOut"), (252, (1.02, 1.035), "sineInOut"), (290, 1.0))
    tl.track("headBone", "position", (140, (0, hy), "sineInOut"), (177, (0, hy + 4), "sineInOut"),
             (215, (0, hy), "sineInOut"), (252, (0, hy + 4), "sineInOut"), (290, (0, hy)))
    if who == "mom":
        # "Well done!": a nod and a thumbs-up arm, then a blink.
        _mm.wave(tl, "rightArmBone", 150, -150, times=2)
        tl.track("headBone", "rotation", (150, 0, "sineInOut"), (170, -8, "sineInOut"), (190, 4, "sineInOut"),
                 (210, -8, "sineInOut"), (230, 0), (290, 0))
        _mm.blink(tl, 250)
    elif who == "girl1":
        # A happy hop with both arms up.
        _mm.hop(tl, 150, 34)
        _mm.hop(tl, 180, 20)
        tl.track("leftArmBone", "rotation", (150, _mm.REST, "quadOut"), (162, 150, "sineInOut"),
                 (200, 150, "sineInOut"), (222, _mm.REST), (290, _mm.REST))
        tl.track("rightArmBone", "rotation", (150, -_mm.REST, "quadOut"), (162, -150, "sineInOut"),
                 (200, -150, "sineInOut"), (222, -_mm.REST), (290, -_mm.REST))
        _mm.blink(tl, 250)
    else:
        # A wave and a head tilt.
        _mm.wave(tl, "leftArmBone", 150, 150)
        tl.track("headBone", "rotation", (150, 0, "sineInOut"), (166, 10, "sineInOut"), (184, -10, "sineInOut"),
                 (202, 10, "sineInOut"), (220, 0), (290, 0))
        _mm.blink(tl, 262)
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(_mm.figure(f"washAndCutting{who[0].upper()}{who[1:]}", f), tl)


def files():
    return {
        "assets/scenes/washAndCuttingFood.csb": kitchen_file(),
        "assets/Armatures/washAndCuttingFruitWash.csb": wash_file(),
        "assets/Armatures/washAndCuttngPT.csb": pt_file(),
        "assets/Armatures/washAndCuttingMom.csb": family_member("mom"),
        "assets/Armatures/washAndCuttingGirl1.csb": family_member("girl1"),
        "assets/Armatures/washAndCuttingGirl2.csb": family_member("girl2"),
    }
