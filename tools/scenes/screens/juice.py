"""Activity 7, juice, tea and biscuits: the family kitchen on a school morning.

juiceMaking.csb is the kitchen (960 x 640, design points). The mother stands at the
left behind the counter; the apple, the mango and the pear come onto the cutting board
one after another and the knife cuts each in half; the halves go onto a plate
("cuttedPiece"), which is tipped into the glass jug; milk, two spoons of sugar and ice
follow; the jug goes onto the blender, whose switch ("machineBtn", lit "machineBtnOn")
runs it, and the full jug pours two glasses of juice.

Two panels are refs of their own files, waiting off the screen: the tea corner
("teaMaking", teaMaking.csb, above at (0, 800)) where milk, sugar and water go into the
kettle, the stove is lit ("stoveBtn", lit "stoveBtnOn", the flame "ParticleFire"), the
tea is poured and the biscuit jar ("cookieBtn") is tapped; and the biscuit table
("biscuitArranging", biscuitArranging.csb, below at (0, -800)) where biscuits "b0".."b3"
are laid on their places "0".."3" on the plate. "juiceTeaCookie" (the family at the
breakfast table, with juice, tea and biscuits, in a kitchen of its own) waits above and
comes down last.

Every mother is a ref of juiceMakingMom.csb ("breathing" and "ani0", a cheer), each
driven by a timeline of its own. Each animation keys, at its first frame, what it needs,
and never the nodes the game shows or hides itself ("handP0", "machineBtn",
"machineBtnOn", "stoveBtn", "stoveBtnOn", "ParticleFire", the places, the biscuits
while dragged), so a hint looped again changes nothing the child has done.
"""
import importlib.util
import os

from parts import WIDE_DIM, Timeline, node, particle, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)

J = "juice/"
HAND = "map/hand.png"


# --- helpers shared by the three files ------------------------------------------------
class Anims:
    """A timeline with its animation ranges, and the canned hint motions."""

    def __init__(self, spans):
        self.tl = Timeline()
        self.r = {}
        for name, s, e in spans:
            self.tl.anim(name, s, e)
            self.r[name] = (s, e)

    def track(self, *a):
        self.tl.track(*a)

    def hold(self, anim, path, prop, value):
        s, e = self.r[anim]
        self.tl.track(path, prop, (s, value, "step"), (e, value))

    def pulse(self, anim, path, base=1.0, amount=0.12):
        s, e = self.r[anim]
        m = (s + e) // 2
        self.tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"),
                      (e, base))

    def tap_hint(self, anim, target, hand="hintHand", lift=62):
        """The white glove taps the target over and over during `anim`; `lift` puts it
        above a tall thing's top, where it shows against the wall."""
        s, e = self.r[anim]
        x, y = target
        up, down = (x + 6, y + lift), (x + 6, y + lift - 12)
        keys, f = [], s
        while f + 30 <= e:
            keys += [(f, up, "sineIn"), (f + 12, down, "sineOut"), (f + 24, up), (f + 30, up)]
            f += 30
        if keys[-1][0] < e:
            keys.append((e, up))
        keys = [k for i, k in enumerate(keys) if i == 0 or k[0] != keys[i - 1][0]]
        self.tl.track(hand, "position", *keys)
        self.hold(anim, hand, "visible", True)

    def no_hint(self, anim, hand="hintHand"):
        self.hold(anim, hand, "visible", False)

    def slide(self, anim, path, a, b, length=40, ease="backOut", at=0):
        s, e = self.r[anim]
        keys = [(s, a)]
        if at:
            keys.append((s + at, a, ease))
        else:
            keys = [(s, a, ease)]
        keys += [(s + at + length, b)]
        if s + at + length < e:
            keys.append((e, b))
        self.tl.track(path, "position", *keys)

    def wiggle(self, anim, path, degrees=8):
        s, e = self.r[anim]
        q = (e - s) // 4
        self.tl.track(path, "rotation", (s, 0, "sineInOut"), (s + q, -degrees, "sineInOut"),
                      (s + 2 * q, degrees, "sineInOut"), (s + 3 * q, -degrees, "sineInOut"), (e, 0))

    def pour(self, anim, path, rest, over, tilt, stream, stream_at, colour, start=0, hold_for=50,
             length=None):
        """A bottle flies over the pot, tips, pours a stream, and goes back."""
        s, e = self.r[anim]
        s += start
        a, b, c, d = s, s + 20, s + 20 + hold_for, s + 40 + hold_for
        self.tl.track(path, "position", (a, rest, "sineInOut"), (b, over), (c, over, "sineInOut"),
                      (d, rest), *([(e, rest)] if d < e else []))
        self.tl.track(path, "rotation", (a, 0, "sineInOut"), (b, tilt), (c, tilt, "sineInOut"),
                      (d, 0), *([(e, 0)] if d < e else []))
        self.tl.track(stream, "visible", (self.r[anim][0], False, "step"), (b + 2, True, "step"),
                      (c - 2, False, "step"), (e, False))
        self.hold(anim, stream, "position", stream_at)
        self.hold(anim, stream, "color", colour)

    def sort(self):
        # Going to a frame sets every track, the later in the file winning: the tracks of
        # the earlier animations go last, so frame 0 is the screen as it starts.
        self.tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
        return self.tl


# --- the mother -------------------------------------------------------------------------
def mom_file():
    """The family's mother with "breathing" (a loop on bodyBone's scale and headBone's
    position) and "ani0" (a cheer: both arms up, a nod and a little bounce), which touch
    different properties."""
    f = _mm.FAMILY["mom"]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 61, 160)
    _mm.breathing(tl, f)
    rest = _mm.REST
    tl.track("leftArmBone", "rotation", (61, rest, "backOut"), (76, 150, "sineInOut"),
             (92, 130, "sineInOut"), (108, 150, "sineInOut"), (124, 130, "sineInOut"),
             (144, rest), (160, rest))
    tl.track("rightArmBone", "rotation", (61, -rest, "backOut"), (76, -150, "sineInOut"),
             (92, -130, "sineInOut"), (108, -150, "sineInOut"), (124, -130, "sineInOut"),
             (144, -rest), (160, -rest))
    tl.track("headBone", "rotation", (61, 0, "sineInOut"), (80, 8, "sineInOut"),
             (100, -8, "sineInOut"), (120, 0), (160, 0))
    tl.track("mainBone", "position", (61, (0, 0), "quadOut"), (73, (0, 20), "quadIn"),
             (85, (0, 0), "quadOut"), (97, (0, 14), "quadIn"), (109, (0, 0)), (160, (0, 0)))
    _mm.blink(tl, 140)
    return scene(_mm.figure("juiceMakingMom", f), tl)


# --- the kitchen ------------------------------------------------------------------------
BOARD = (470, 168)
ON_BOARD = (500, 222)
KNIFE_REST = (730, 178)
# The family's table waits above, its room (drawn 40 points taller) out of the tallest view.
FAMILY_AWAY = (0, 760)
# Where the tea and biscuit cards wait: their dims, as wide and tall as the widest view,
# beyond what the tallest view shows.
PANEL_ABOVE, PANEL_BELOW = (0, 800), (0, -800)
OFF_RIGHT = 1300   # beyond the widest view's right edge (1200)
FRUITS = [  # name, whole, half, size of a half's offset
    ("apple", "apple.png", "appleHalf.png", 24),
    ("mango", "mango.png", "mangoHalf.png", 30),
    ("pear", "pear.png", "pearHalf.png", 22),
]
PILE = {"apple": (312, 200), "mango": (372, 200), "pear": (432, 200)}  # halves wait here
PLATE = (222, 170)          # "cuttedPiece"
ICE = (345, 188)
JUG = (460, 240)
JUG_ON_BLENDER = (690, 338)
BLENDER = (690, 206)
SWITCH = (690, 196)
SUGAR = (572, 186)
MILK = (815, 232)
GLASSES = [(560, 196), (680, 196)]
JUG_TOP = (458, 336)        # where pours land (above the jug's mouth)
HAND_AT_SWITCH = (752, 226)

KITCHEN = [  # name, start, end (60 frames a second)
    ("appleMove", 0, 50), ("knife0Ani", 60, 120), ("appleCutting", 130, 290),
    ("mangoMove", 300, 350), ("knife1Ani", 360, 420), ("mangoCutting", 430, 590),
    ("pearMove", 600, 650), ("knife2Ani", 660, 720), ("pearCutting", 730, 890),
    ("cuttedFruitInPlate", 900, 950), ("juiceRelatedCome", 960, 1010), ("fruitAni", 1020, 1080),
    ("fruitWork", 1090, 1145), ("milkAni", 1150, 1210), ("milkW", 1220, 1330),
    ("sugarAni", 1340, 1400), ("sugarWork", 1410, 1520), ("iceCubeAni", 1530, 1590),
    ("iceCubeW", 1600, 1710), ("jugCome", 1720, 1780), ("machineW", 1790, 1900),
    ("jugFull", 1910, 2100), ("teaMakingCome", 2110, 2150), ("teaMakingBack", 2160, 2200),
    ("biscuitCome", 2210, 2250), ("biscuitBack", 2260, 2300), ("allCome", 2310, 2370),
]


def kitchen_file():
    halves = []
    for name, whole, half, dx in FRUITS:
        halves += [sprite(f"{name}L", J + half, position=(OFF_RIGHT, ON_BOARD[1]), visible=False, z=4),
                   sprite(f"{name}R", J + half, position=(OFF_RIGHT, ON_BOARD[1]), flipX=True,
                          visible=False, z=4)]
    wholes = [sprite(name, J + whole, position=(OFF_RIGHT, ON_BOARD[1]), z=4)
              for name, whole, half, dx in FRUITS]
    jug = sprite("jug", J + "jug.png",
                 sprite("jugFill", J + "jugFill.png", position=(60, 8), anchor=(0.5, 0),
                        scale=(1, 0)),
                 sprite("jugPieces", J + "jugPieces.png", position=(60, 30), scale=0),
                 sprite("cube0", J + "iceCube.png", position=(44, 70), scale=0),
                 sprite("cube1", J + "iceCube.png", position=(76, 84), scale=0, rotation=20),
                 position=(JUG[0], -200), z=6)
    glasses = []
    for i, (x, y) in enumerate(GLASSES):
        glasses += [sprite(f"glassFill{i}", J + "glassFill.png", position=(x + 1, y - 40),
                           anchor=(0.5, 0), scale=(1, 0), z=5),
                    sprite(f"glass{i}", J + "glass.png", position=(x, -200), z=6)]
    family = [
        sprite("room", J + "bg.png", position=(480, 320)),
        sprite("jars", J + "jars.png", position=(132, 517)),
        ref("mom", "juiceMakingMom.csb", position=(150, 52), scale=0.85, z=1),
        ref("girl1", "girl1.csb", position=(330, 62), z=1),
        ref("girl2", "girl2.csb", position=(600, 64), scale=0.92, z=1),
        ref("boy", "boy.csb", position=(790, 62), z=1),
    ]
    table = [sprite("table", J + "table.png", position=(480, 88), z=2),
             sprite("tGlass0", J + "glassFill.png", position=(300, 178), z=3),
             sprite("tGlass0b", J + "glass.png", position=(300, 190), z=3),
             sprite("tCup0", J + "cup.png", position=(420, 182), scale=0.8, z=3),
             sprite("tPlate", J + "bigPlate.png", position=(520, 170), scale=(0.34, 0.16), z=3),
             sprite("tBiscuit0", J + "biscuit.png", position=(500, 178), scale=0.42, z=4),
             sprite("tBiscuit1", J + "biscuit.png", position=(540, 180), scale=0.42, z=4),
             sprite("tCup1", J + "cup.png", position=(640, 182), scale=0.8, z=3),
             sprite("tGlass1", J + "glassFill.png", position=(740, 178), z=3),
             sprite("tGlass1b", J + "glass.png", position=(740, 190), z=3)]
    root = node("juiceMaking",
                sprite("bg", J + "bg.png", position=(480, 320)),
                sprite("jars", J + "jars.png", position=(132, 517)),
                ref("mom", "juiceMakingMom.csb", position=(108, 56), scale=0.95, z=1),
                sprite("board", J + "board.png", position=BOARD, z=2),
                sprite("knife", J + "knife.png", position=KNIFE_REST, z=7),
                *wholes, *halves,
                sprite("cuttedPiece", J + "fruitPlate.png", position=PLATE, scale=0, z=5),
                sprite("iceCubeBtn", J + "iceBowl.png", position=(ICE[0], -200), z=5),
                *[sprite(f"ice{i}", J + "iceCube.png", position=ICE, visible=False, z=8)
                  for i in range(3)],
                sprite("blender", J + "blender.png", position=(BLENDER[0], -200), z=3),
                sprite("machineBtn", J + "switch.png", position=(SWITCH[0], -210), z=4),
                sprite("machineBtnOn", J + "switchOn.png", position=SWITCH, visible=False, z=4),
                jug, *glasses,
                sprite("sugarBtn", J + "sugar.png", position=(SUGAR[0], -200), z=7),
                sprite("spoon", J + "spoon.png", position=SUGAR, visible=False, z=9),
                sprite("milkBtn", J + "milk.png", position=(MILK[0], -200), z=7),
                sprite("stream", J + "stream.png", position=JUG_TOP, visible=False, z=5),
                sprite("handP0", HAND, position=HAND_AT_SWITCH, rotation=40, visible=False, z=12),
                sprite("hintHand", HAND, position=(480, 300), visible=False, opacity=230, z=12),
                ref("teaMaking", "teaMaking.csb", position=PANEL_ABOVE, z=20),
                ref("biscuitArranging", "biscuitArranging.csb", position=PANEL_BELOW, z=21),
                node("juiceTeaCookie", *family, *table, position=FAMILY_AWAY, size=(960, 640), z=22),
                size=(960, 640))

    a = Anims(KITCHEN)

    # appleMove: the apple rolls in from the right onto the board.
    a.slide("appleMove", "apple", (OFF_RIGHT, ON_BOARD[1]), ON_BOARD, length=40, ease="quadOut")
    s, _ = a.r["appleMove"]
    a.track("apple", "rotation", (s, 360, "quadOut"), (s + 40, 0), (s + 50, 0))
    a.hold("appleMove", "apple", "visible", True)
    a.no_hint("appleMove")

    fruit_order = [f[0] for f in FRUITS]
    for i, (name, whole, half, dx) in enumerate(FRUITS):
        hint, cut = f"knife{i}Ani", f"{name}Cutting"
        # knife<i>Ani (loop): the knife wiggles where it lies; the glove taps it.
        a.hold(hint, "knife", "position", KNIFE_REST)
        a.wiggle(hint, "knife", 6)
        a.pulse(hint, "knife", amount=0.08)
        a.tap_hint(hint, (KNIFE_REST[0] + 30, KNIFE_REST[1]))
        a.hold(hint, name, "visible", True)
        a.hold(hint, name, "position", ON_BOARD)
        # <fruit>Cutting (2.7 s): the knife rises over the fruit and chops three times;
        # at the first chop the fruit falls into two halves, which part at the last.
        s, e = a.r[cut]
        over, down = (ON_BOARD[0] + 42, ON_BOARD[1] + 86), (ON_BOARD[0] + 42, ON_BOARD[1] + 20)
        keys = [(s, KNIFE_REST, "sineInOut"), (s + 24, over, "quadIn")]
        f = s + 24
        for _ in range(3):
            keys += [(f + 10, down, "quadOut"), (f + 26, over, "quadIn")]
            f += 26
        keys += [(f + 30, over, "sineInOut"), (f + 54, KNIFE_REST), (e, KNIFE_REST)]
        a.track("knife", "position", *keys)
        a.track("knife", "rotation", (s, 0, "sineInOut"), (s + 24, -12), (f + 30, -12, "sineInOut"),
                (f + 54, 0), (e, 0))
        a.track("knife", "scale", (s, 1.0, "step"), (e, 1.0))
        chop = s + 34
        a.track(name, "visible", (s, True, "step"), (chop, False, "step"), (e, False))
        a.track(name, "position", (s, ON_BOARD, "step"), (e, ON_BOARD))
        for side, sign in (("L", -1), ("R", 1)):
            p0 = (ON_BOARD[0] + sign * dx, ON_BOARD[1] - 4)
            p1 = (ON_BOARD[0] + sign * (dx + 16), ON_BOARD[1] - 4)
            a.track(f"{name}{side}", "visible", (s, False, "step"), (chop, True, "step"), (e, True))
            a.track(f"{name}{side}", "position", (s, p0, "step"), (f, p0, "backOut"), (f + 20, p1),
                    (e, p1))
            a.track(f"{name}{side}", "scale", (s, 1.0, "step"), (e, 1.0))
        a.no_hint(cut)
        # <next>Move: the halves go to their heap at the end of the board; the next fruit
        # rolls in.
        if i + 1 < len(FRUITS):
            move = f"{fruit_order[i + 1]}Move"
            ms, me = a.r[move]
            for side, sign in (("L", -1), ("R", 1)):
                p1 = (ON_BOARD[0] + sign * (dx + 16), ON_BOARD[1] - 4)
                heap = (PILE[name][0] + sign * 14, PILE[name][1])
                a.track(f"{name}{side}", "position", (ms, p1, "sineInOut"), (ms + 30, heap), (me, heap))
                a.track(f"{name}{side}", "scale", (ms, 1.0, "sineInOut"), (ms + 30, 0.62), (me, 0.62))
                a.hold(move, f"{name}{side}", "visible", True)
            nxt = fruit_order[i + 1]
            a.slide(move, nxt, (OFF_RIGHT, ON_BOARD[1]), ON_BOARD, length=40, ease="quadOut")
            a.track(nxt, "rotation", (ms, 360, "quadOut"), (ms + 40, 0), (me, 0))
            a.hold(move, nxt, "visible", True)
            a.no_hint(move)

    # cuttedFruitInPlate: the plate pops up beside the board, the six halves hop onto it
    # (and become its heap of chunks), and the board and the knife go down out of sight.
    s, e = a.r["cuttedFruitInPlate"]
    a.track("cuttedPiece", "scale", (s, 0, "backOut"), (s + 14, 1.0), (e, 1.0))
    a.track("cuttedPiece", "opacity", (s, 255, "step"), (e, 255))
    a.track("cuttedPiece", "rotation", (s, 0, "step"), (e, 0))
    a.track("cuttedPiece", "position", (s, PLATE, "step"), (e, PLATE))
    for k, (name, whole, half, dx) in enumerate(FRUITS):
        for side, sign in (("L", -1), ("R", 1)):
            heap = (PILE[name][0] + sign * 14, PILE[name][1])
            t0 = s + 8 + k * 6
            a.track(f"{name}{side}", "position", (s, heap), (t0, heap, "sineIn"),
                    (t0 + 16, (PLATE[0] + sign * 10, PLATE[1] + 20)), (e, (PLATE[0], PLATE[1] + 20)))
            a.track(f"{name}{side}", "visible", (s, True, "step"), (t0 + 16, False, "step"),
                    (e, False))
    a.track("board", "position", (s, BOARD, "backIn"), (s + 36, (BOARD[0], -120)), (e, (BOARD[0], -120)))
    a.track("knife", "position", (s, KNIFE_REST, "backIn"), (s + 36, (KNIFE_REST[0], -120)),
            (e, (KNIFE_REST[0], -120)))
    a.no_hint("cuttedFruitInPlate")

    # juiceRelatedCome: the jug, the ice, the blender, the sugar and the milk rise onto
    # the counter one after another.
    comers = [("jug", JUG), ("iceCubeBtn", ICE), ("blender", BLENDER), ("machineBtn", SWITCH),
              ("sugarBtn", SUGAR), ("milkBtn", MILK)]
    for k, (path, at) in enumerate(comers):
        a.slide("juiceRelatedCome", path, (at[0], -200), at, length=26, at=min(k * 4, 20))
    a.no_hint("juiceRelatedCome")

    # fruitAni (loop): the plate of chunks bobs; the glove taps it.
    a.hold("fruitAni", "cuttedPiece", "position", PLATE)
    a.pulse("fruitAni", "cuttedPiece", amount=0.1)
    a.tap_hint("fruitAni", PLATE, lift=78)

    # fruitWork (0.9 s): the plate flies over the jug, tips, and the chunks drop in.
    s, e = a.r["fruitWork"]
    over = (JUG_TOP[0] - 50, JUG_TOP[1] + 50)
    a.track("cuttedPiece", "position", (s, PLATE, "sineInOut"), (s + 18, over), (e, over))
    a.track("cuttedPiece", "rotation", (s, 0), (s + 18, 0, "sineInOut"), (s + 30, 70), (e, 70))
    a.track("cuttedPiece", "opacity", (s, 255), (s + 32, 255), (s + 48, 0), (e, 0))
    a.track("cuttedPiece", "scale", (s, 1.0, "step"), (e, 1.0))
    a.track("jugPieces", "scale", (s, 0), (s + 30, 0, "backOut"), (s + 46, 1.0), (e, 1.0))
    a.no_hint("fruitWork")

    # milkAni / sugarAni / iceCubeAni (loops): the thing to tap bobs; the glove taps it.
    for anim, path, at, lift in (("milkAni", "milkBtn", MILK, 112), ("sugarAni", "sugarBtn", SUGAR, 80),
                                 ("iceCubeAni", "iceCubeBtn", ICE, 76)):
        a.hold(anim, path, "position", at)
        a.pulse(anim, path, amount=0.1)
        a.wiggle(anim, path, 5)
        a.tap_hint(anim, at, lift=lift)

    # milkW (1.8 s): the bottle pours; the jug fills a third with milk.
    a.pour("milkW", "milkBtn", MILK, (JUG_TOP[0] + 84, JUG_TOP[1] + 44), -105, "stream",
           (JUG_TOP[0] + 4, JUG_TOP[1] - 10), (255, 255, 255))
    s, e = a.r["milkW"]
    a.track("jugFill", "scale", (s, (1, 0)), (s + 24, (1, 0)), (s + 70, (1, 0.35)), (e, (1, 0.35)))
    a.track("jugFill", "color", (s, (255, 255, 255), "step"), (e, (255, 255, 255)))
    a.no_hint("milkW")

    # sugarWork (1.8 s): two spoons of sugar from the bowl into the jug.
    s, e = a.r["sugarWork"]
    above = (JUG_TOP[0] + 30, JUG_TOP[1] + 30)
    spoon_keys, rot_keys = [], []
    for k in range(2):
        t = s + k * 50
        spoon_keys += [(t, (SUGAR[0], SUGAR[1] + 30), "sineInOut"), (t + 22, above),
                       (t + 32, above, "sineInOut")]
        rot_keys += [(t, 0), (t + 22, 0, "sineInOut"), (t + 30, -70), (t + 34, -70, "sineInOut"),
                     (t + 46, 0)]
    spoon_keys += [(s + 100, (SUGAR[0], SUGAR[1] + 30)), (e, (SUGAR[0], SUGAR[1] + 30))]
    rot_keys += [(e, 0)]
    a.track("spoon", "position", *spoon_keys)
    a.track("spoon", "rotation", *rot_keys)
    a.track("spoon", "visible", (s, True, "step"), (s + 102, False, "step"), (e, False))
    a.pulse("sugarWork", "sugarBtn", amount=0.05)
    a.hold("sugarWork", "sugarBtn", "position", SUGAR)
    a.no_hint("sugarWork")

    # iceCubeW (1.8 s): three cubes hop from the bowl into the jug and float there.
    s, e = a.r["iceCubeW"]
    for k in range(3):
        t = s + k * 16
        top = (JUG_TOP[0] - 20 + 20 * k, JUG_TOP[1] + 70)
        a.track(f"ice{k}", "position", (s, ICE), (t, ICE, "quadOut"), (t + 20, top, "quadIn"),
                (t + 36, (JUG[0], JUG[1] + 10)), (e, (JUG[0], JUG[1] + 10)))
        a.track(f"ice{k}", "visible", (s, False, "step"), (t, True, "step"), (t + 36, False, "step"),
                (e, False))
    a.track("cube0", "scale", (s, 0), (s + 40, 0, "backOut"), (s + 56, 1.0), (e, 1.0))
    a.track("cube1", "scale", (s, 0), (s + 56, 0, "backOut"), (s + 72, 1.0), (e, 1.0))
    a.track("jugFill", "scale", (s, (1, 0.35)), (s + 50, (1, 0.35)), (s + 90, (1, 0.45)), (e, (1, 0.45)))
    a.no_hint("iceCubeW")

    # jugCome (1 s): the jug goes onto the blender.
    s, e = a.r["jugCome"]
    mid = ((JUG[0] + JUG_ON_BLENDER[0]) / 2, JUG_ON_BLENDER[1] + 60)
    a.track("jug", "position", (s, JUG, "sineOut"), (s + 24, mid, "sineIn"), (s + 48, JUG_ON_BLENDER),
            (e, JUG_ON_BLENDER))
    a.track("jug", "rotation", (s, 0, "step"), (e, 0))
    a.no_hint("jugCome")

    # machineW (1.8 s): the blender whirs: the jug shakes, the chunks and ice whirl
    # away and the milk turns into golden juice.
    s, e = a.r["machineW"]
    shake = [(f, (3 if (f - s) // 3 % 2 == 0 else -3) if f < e - 6 else 0)
             for f in range(s, e - 5, 3)] + [(e, 0)]
    a.track("jug", "rotation", *shake)
    a.track("jug", "position", (s, JUG_ON_BLENDER, "step"), (e, JUG_ON_BLENDER))
    a.track("blender", "scale", *[(f, (1.0 if (f - s) // 4 % 2 == 0 else (1.03, 0.97)))
                                  for f in range(s, e, 4)] + [(e, 1.0)])
    a.track("jugPieces", "scale", (s, 1.0), (s + 60, 0), (e, 0))
    a.track("jugPieces", "rotation", (s, 0), (s + 60, 540), (e, 540))
    for c in ("cube0", "cube1"):
        a.track(c, "scale", (s, 1.0), (s + 50, 0), (e, 0))
    a.track("jugFill", "color", (s, (255, 255, 255)), (s + 80, (255, 176, 64)), (e, (255, 176, 64)))
    a.track("jugFill", "scale", (s, (1, 0.45)), (s + 80, (1, 0.8)), (e, (1, 0.8)))
    a.no_hint("machineW")

    # jugFull (3.2 s): the jug, full of juice, comes off the blender and pours two
    # glasses; the milk, the sugar, the ice and the blender go down behind the counter.
    s, e = a.r["jugFull"]
    for path, at in (("milkBtn", MILK), ("sugarBtn", SUGAR), ("iceCubeBtn", ICE),
                     ("blender", BLENDER), ("machineBtn", SWITCH)):
        a.track(path, "position", (s, at, "backIn"), (s + 26, (at[0], -200)), (e, (at[0], -200)))
    a.track("jugFill", "color", (s, (255, 176, 64), "step"), (e, (255, 176, 64)))
    a.track("jugFill", "scale", (s, (1, 0.8)), (s + 30, (1, 0.95)), (s + 80, (1, 0.95)),
            (s + 110, (1, 0.75)), (s + 150, (1, 0.55)), (e, (1, 0.55)))
    pour_at = [(GLASSES[0][0] + 84, GLASSES[0][1] + 112), (GLASSES[1][0] + 84, GLASSES[1][1] + 112)]
    a.track("jug", "position", (s, JUG_ON_BLENDER, "sineInOut"), (s + 30, (760, 360)),
            (s + 50, pour_at[0], "sineInOut"), (s + 100, pour_at[0], "sineInOut"),
            (s + 120, pour_at[1], "sineInOut"), (s + 160, pour_at[1], "sineInOut"),
            (e - 10, JUG), (e, JUG))
    a.track("jug", "rotation", (s, 0), (s + 50, 0, "sineInOut"), (s + 64, -55), (s + 92, -55, "sineInOut"),
            (s + 104, 0), (s + 120, 0, "sineInOut"), (s + 132, -55), (s + 154, -55, "sineInOut"),
            (s + 166, 0), (e, 0))
    for i, (x, y) in enumerate(GLASSES):
        a.slide("jugFull", f"glass{i}", (x, -200), (x, y), length=24, at=20 + 8 * i)
        t = s + (64 if i == 0 else 132)
        a.track(f"glassFill{i}", "scale", (s, (1, 0)), (t, (1, 0)), (t + 24, 1.0), (e, 1.0))
    a.track("stream", "visible", (s, False, "step"), (s + 64, True, "step"), (s + 92, False, "step"),
            (s + 132, True, "step"), (s + 154, False, "step"), (e, False))
    a.track("stream", "position", (s, (GLASSES[0][0], GLASSES[0][1] + 60), "step"),
            (s + 120, (GLASSES[1][0], GLASSES[1][1] + 60), "step"), (e, (GLASSES[1][0], GLASSES[1][1] + 60)))
    a.track("stream", "color", (s, (255, 176, 64), "step"), (e, (255, 176, 64)))
    a.no_hint("jugFull")

    # The panels: the tea corner drops in from above and goes back up; the biscuit
    # table rises from below and goes back down; the family's breakfast table comes last.
    for anim, path, a0, b0, ease in (("teaMakingCome", "teaMaking", PANEL_ABOVE, (0, 0), "backOut"),
                                     ("teaMakingBack", "teaMaking", (0, 0), PANEL_ABOVE, "backIn"),
                                     ("biscuitCome", "biscuitArranging", PANEL_BELOW, (0, 0), "backOut"),
                                     ("biscuitBack", "biscuitArranging", (0, 0), PANEL_BELOW, "backIn"),
                                     ("allCome", "juiceTeaCookie", FAMILY_AWAY, (0, 0), "bounceOut")):
        a.slide(anim, path, a0, b0, length=40, ease=ease)
        a.no_hint(anim)
    return scene(root, a.sort())


# --- the tea corner ---------------------------------------------------------------------
KETTLE = (470, 350)
KETTLE_TOP = (470, 420)
STOVE = (470, 250)
KNOB = (470, 150)
T_MILK = (650, 306)
T_SUGAR = (748, 272)
T_WATER = (830, 308)
CUP = (300, 262)
JAR = (262, 112)

TEA = [
    ("milkAni", 0, 60), ("milkW", 70, 180), ("sugarAni", 190, 250), ("sugarW", 260, 370),
    ("waterAni", 380, 440), ("waterW", 450, 560), ("kattleAni", 570, 630),
    ("kattleW", 640, 760), ("cookiesAni", 770, 830),
]


def tea_file():
    root = node("teaMaking",
                sprite("dim", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=110),
                sprite("card", J + "teaBg.png", position=(480, 320), z=1),
                ref("mom", "juiceMakingMom.csb", position=(128, 40), scale=0.85, z=2),
                sprite("stove", J + "stove.png", position=STOVE, z=3),
                particle("ParticleFire", "particles/stoveFlame.plist", position=(STOVE[0], STOVE[1] + 18),
                         visible=False, z=4),
                sprite("kattle", J + "kettle.png", position=KETTLE, z=5),
                *[sprite(f"steam{i}", J + "steam.png", position=(KETTLE_TOP[0] - 20 + 40 * i, KETTLE_TOP[1] + 40),
                         opacity=0, z=5) for i in range(2)],
                sprite("cup", J + "cup.png",
                       sprite("teaFill", J + "teaFill.png", position=(47, 52), scale=0),
                       position=CUP, z=5),
                sprite("stoveBtn", J + "knob.png", position=KNOB, z=5),
                sprite("stoveBtnOn", J + "knobOn.png", position=KNOB, visible=False, z=5),
                sprite("cookieBtn", J + "cookieJar.png", position=JAR, z=5),
                sprite("milkBtn", J + "milk.png", position=T_MILK, z=6),
                sprite("sugarBtn", J + "sugar.png", position=T_SUGAR, z=6),
                sprite("waterBottle", J + "waterBottle.png", position=T_WATER, z=6),
                sprite("spoon", J + "spoon.png", position=T_SUGAR, visible=False, z=7),
                sprite("stream", J + "stream.png", position=KETTLE_TOP, visible=False, z=4),
                sprite("handP0", HAND, position=(KNOB[0] + 6, KNOB[1] + 62), visible=False, z=9),
                sprite("hintHand", HAND, position=(480, 300), visible=False, opacity=230, z=9),
                size=(960, 640))
    a = Anims(TEA)
    for anim, path, at, lift in (("milkAni", "milkBtn", T_MILK, 112), ("sugarAni", "sugarBtn", T_SUGAR, 80),
                                 ("waterAni", "waterBottle", T_WATER, 114), ("cookiesAni", "cookieBtn", JAR, 104)):
        a.hold(anim, path, "position", at)
        a.pulse(anim, path, amount=0.1)
        a.wiggle(anim, path, 5)
        a.tap_hint(anim, at, lift=lift)
    # milkW, waterW (1.8 s): the bottle pours into the open kettle.
    a.pour("milkW", "milkBtn", T_MILK, (KETTLE_TOP[0] + 84, KETTLE_TOP[1] + 66), -105, "stream",
           (KETTLE_TOP[0] + 4, KETTLE_TOP[1] + 8), (255, 255, 255))
    a.no_hint("milkW")
    a.pour("waterW", "waterBottle", T_WATER, (KETTLE_TOP[0] + 84, KETTLE_TOP[1] + 70), -105, "stream",
           (KETTLE_TOP[0] + 4, KETTLE_TOP[1] + 8), (140, 210, 255))
    a.no_hint("waterW")
    # sugarW (1.8 s): two spoons of sugar into the kettle.
    s, e = a.r["sugarW"]
    above = (KETTLE_TOP[0] + 30, KETTLE_TOP[1] + 40)
    home = (T_SUGAR[0], T_SUGAR[1] + 30)
    keys, rot = [], []
    for k in range(2):
        t = s + k * 50
        keys += [(t, home, "sineInOut"), (t + 22, above), (t + 32, above, "sineInOut")]
        rot += [(t, 0), (t + 22, 0, "sineInOut"), (t + 30, -70), (t + 34, -70, "sineInOut"), (t + 46, 0)]
    a.track("spoon", "position", *keys, (s + 100, home), (e, home))
    a.track("spoon", "rotation", *rot, (e, 0))
    a.track("spoon", "visible", (s, True, "step"), (s + 102, False, "step"), (e, False))
    a.no_hint("sugarW")
    # kattleAni (loop): the kettle on the flame rattles its lid and puffs steam.
    s, e = a.r["kattleAni"]
    a.hold("kattleAni", "kattle", "position", KETTLE)
    a.wiggle("kattleAni", "kattle", 4)
    a.pulse("kattleAni", "kattle", amount=0.05)
    for i in range(2):
        t = s + i * 30
        a.track(f"steam{i}", "opacity", (s, 0), (t, 0), (t + 10, 230), (t + 26, 0), (e, 0))
        p = (KETTLE_TOP[0] - 20 + 40 * i, KETTLE_TOP[1] + 30)
        a.track(f"steam{i}", "position", (s, p), (t, p), (t + 26, (p[0], p[1] + 50)), (e, (p[0], p[1] + 50)))
    a.tap_hint("kattleAni", (KETTLE[0] + 40, KETTLE[1]))
    # kattleW (2 s): the kettle lifts, tips over the cup and pours milky tea into it.
    s, e = a.r["kattleW"]
    tip = (392, 382)
    a.track("kattle", "position", (s, KETTLE, "sineInOut"), (s + 24, tip), (s + 84, tip, "sineInOut"),
            (s + 110, KETTLE), (e, KETTLE))
    a.track("kattle", "rotation", (s, 0), (s + 24, 0, "sineInOut"), (s + 38, -40), (s + 78, -40, "sineInOut"),
            (s + 92, 0), (e, 0))
    a.track("kattle", "scale", (s, 1.0, "step"), (e, 1.0))
    a.track("stream", "visible", (s, False, "step"), (s + 40, True, "step"), (s + 76, False, "step"),
            (e, False))
    a.hold("kattleW", "stream", "position", (CUP[0] + 18, CUP[1] + 66))
    a.hold("kattleW", "stream", "color", (201, 137, 78))
    a.track("teaFill", "scale", (s, 0), (s + 44, 0, "sineOut"), (s + 76, 1.0), (e, 1.0))
    for i in range(2):
        a.hold("kattleW", f"steam{i}", "opacity", 0)
    a.no_hint("kattleW")
    return scene(root, a.sort())


# --- the biscuit table ------------------------------------------------------------------
HOMES = [(249.81, 511.2), (251.93, 388.58), (252.19, 273.83), (253.86, 159.61)]
PLATE_AT = (610, 330)
PLACES = [(555, 385), (665, 385), (555, 275), (665, 275)]


def biscuit_file():
    kids = [sprite("dim", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=110),
            sprite("card", J + "biscuitBg.png", position=(480, 320), z=1),
            sprite("plate", J + "bigPlate.png", position=PLATE_AT, z=2)]
    # The places are the biscuits' pictures on the plate, each turned a little.
    for i, at in enumerate(PLACES):
        kids.append(sprite(str(i), J + "biscuit.png", position=at, rotation=15 * i, visible=False, z=3))
    for i, at in enumerate(HOMES):
        kids.append(sprite(f"b{i}", J + "biscuit.png", position=at, z=4))
    root = node("biscuitArranging", *kids, size=(960, 640))
    spans = [(f"ani{i}", i * 70, i * 70 + 60) for i in range(4)]
    a = Anims(spans)
    # ani<i> (loop): biscuit i hops toward the plate and wiggles, "take me!". Listed
    # from the last to the first, so frame 0 leaves every biscuit at home.
    for i in reversed(range(4)):
        s, e = a.r[f"ani{i}"]
        home = HOMES[i]
        hop = (home[0] + 18, home[1] + 14)
        a.track(f"b{i}", "position", (s, home, "quadOut"), (s + 12, hop, "quadIn"), (s + 24, home, "quadOut"),
                (s + 34, hop, "quadIn"), (s + 46, home), (e, home))
        a.track(f"b{i}", "scale", (s, 1.0, "sineInOut"), (s + 23, 1.15, "sineInOut"), (s + 46, 1.0), (e, 1.0))
        a.track(f"b{i}", "rotation", (s, 0), (s + 46, 0, "sineInOut"), (s + 50, -8, "sineInOut"),
                (s + 55, 8, "sineInOut"), (e, 0))
    return scene(root, a.tl)


def files():
    return {"assets/scenes/juiceMaking.csb": kitchen_file(),
            "assets/Armatures/teaMaking.csb": tea_file(),
            "assets/Armatures/biscuitArranging.csb": biscuit_file(),
            "assets/Armatures/juiceMakingMom.csb": mom_file()}
