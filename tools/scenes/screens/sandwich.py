"""Activity 6, sandwich making: the kitchen on a school morning.

sandwichMaking.csb is the kitchen (960 x 640, design points). The mother and girl1 stand
behind the counter on the right, which hides them below the waist; the window is on the
wall at the left. On the counter: the sink (left), the stove with its switch, a plate of
potatoes and two salt shakers at the back; the empty sandwich plate in the middle of the
front, and the five toppings at the front right, lying at the homes the game glides them
back to. The toaster, the mayonnaise, the pan, the oil and the egg wait off stage or
hidden until their turn comes.

Each animation keys, at its first frame, every node it needs in a given state, so it does
not matter what ran before; the working animations ("...W", "...Working") end in the
state the next steps start from. Nodes the game shows or moves itself are never keyed:
the hands "handP0" (at the sink; "bowlAni" shows it at the bowl), "handP1", "handSandwich",
the switch pair "stoveBtn"/"stoveOnBtn", "fireParticle", "steamParticle", the yolk's
opacity, and the toppings and their pictures on the sandwich once the drags begin (the
topping hints key only their own topping). "handP2" is the hints' tapping glove: each
hint shows it at its target, each working animation hides it.
"""
import importlib.util
import os

from parts import Timeline, node, particle, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)

S = "sandwich/"

# --- where things are -----------------------------------------------------------------
MOM = (780, 215)
GIRL = (662, 245)
WINDOW = (345, 470)
TAP = (110, 340)
STREAM = (136, 308)
BOWL_START = (215, 115)      # on the front of the counter
BOWL_SINK = (118, 290)
BOWL_STOVE = (310, 330)
STOVE = (310, 262)
SWITCH = (370, 249)
FIRE = (310, 288)
STEAM = (310, 385)
PLATE_POTATO = (480, 256)
SPOON = (540, 190)           # lying on the counter
SPOON_ROT = 72
BLACK_SALT = (585, 298)
SALT = (638, 298)
TOASTER = (150, 150)
TOASTER_OFF = (-120, 150)
BREAD = (290, 118)
SLOT = (122, 236)            # above the toaster's slot
PLATE = (440, 96)
SANDWICH = (440, 112)
SANDWICH_SCALE = 1.2
JAR = (170, 128)
MAYO_SPOON = (182, 180)
PAN = (339, 318)             # the pan's body over the burner
OIL = (478, 290)
EGG = (570, 270)
SPATULA = (640, 300)
SPATULA_ROT = 20
YOLK = (312, 322)

# The five toppings on the counter (their homes, which the game also knows) and their
# pictures on the sandwich, in the toast's own space (100 x 96).
TOPPINGS = [  # dragged node, picture, home, scale, hint, on the sandwich, its picture, place
    ("cheese", "cheese.png", (897.87, 64.6), 1.0, "cheeseAni", "cheese", "cheeseSlice.png", (52, 50)),
    ("tomato", "tomato.png", (755.92, 78.01), 1.0, "tomatoAni", "tomato", "tomatoSlices.png", (48, 58)),
    ("coriander", "coriander.png", (622.66, 73.59), 0.9, "coranderAni", "corander",
     "corianderLeaves.png", (52, 46)),
    ("pepperRed", "pepperRed.png", (853.59, 139.76), 0.9, "redPepperAni", "redPepper",
     "pepperRings.png", (50, 34)),
    ("sandwichBreadSmall", "toast.png", (665.3, 137.08), 0.7, "breadAni", "bread", "toast.png",
     (50, 80)),
]

ANIMS = [  # name, length in frames (60 a second); each working one ends inside its delay
    ("bownInSink", 50), ("bowlFill", 110), ("bowlAni", 60), ("bowlW", 50),
    ("potatoAni", 60), ("potatoW", 280), ("spoonAni", 60), ("spoonW", 290),
    ("blackSaltAni", 60), ("blackSaltW", 110), ("saltAni", 60), ("saltW", 110),
    ("toasterCome", 110), ("bread0Ani", 60), ("breadW", 150), ("breadBack", 110),
    ("mayonnaiseAni", 60), ("mayonnaiseW", 110),
    ("cheeseAni", 60), ("tomatoAni", 60), ("coranderAni", 60), ("redPepperAni", 60),
    ("breadAni", 60), ("eggCome", 28), ("oilAni", 60), ("oilWorking", 110),
    ("eggAni", 60), ("eggWorking", 125), ("eggSpoonAni", 60), ("eggSpoonW", 125),
]
R = {}
_f = 0
for _n, _len in ANIMS:
    R[_n] = (_f, _f + _len)
    _f += _len + 10


# --- timeline helpers -------------------------------------------------------------------
def hold(tl, anim, path, prop, value):
    s, e = R[anim]
    tl.track(path, prop, (s, value, "step"), (e, value))


def keys(tl, anim, path, prop, *frames):
    """Key frames given relative to the animation's start."""
    s, _ = R[anim]
    tl.track(path, prop, *[(s + f[0],) + tuple(f[1:]) for f in frames])


def pulse(tl, anim, path, base=1.0, amount=0.12):
    s, e = R[anim]
    m = (s + e) // 2
    tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"), (e, base))


def wiggle(tl, anim, path, degrees=6, rest=0):
    s, e = R[anim]
    q = (e - s) // 4
    tl.track(path, "rotation", (s, rest, "sineInOut"), (s + q, rest - degrees, "sineInOut"),
             (s + 2 * q, rest + degrees, "sineInOut"), (s + 3 * q, rest - degrees, "sineInOut"),
             (e, rest))


def hop(tl, anim, path, home, height=14):
    s, e = R[anim]
    up = (home[0], home[1] + height)
    tl.track(path, "position", (s, home, "quadOut"), (s + 12, up, "quadIn"), (s + 24, home, "quadOut"),
             (s + 34, up, "quadIn"), (s + 46, home), (e, home))


def tap_hint(tl, anim, target):
    """The glove points down at target (its fingertip at the picture's bottom)."""
    hold(tl, anim, "handP2", "position", (target[0] + 8, target[1] + 62))
    hold(tl, anim, "handP2", "visible", True)


def no_hint(tl, anim):
    hold(tl, anim, "handP2", "visible", False)


def kitchen():
    # The toppings come before the sandwich, at its z, so a search by name, depth first,
    # meets the counter's "cheese" and "tomato" before the sandwich's pictures.
    toppings = [sprite(name, S + pic, position=home, scale=sc, z=5)
                for name, pic, home, sc, _h, _c, _p, _at in TOPPINGS]
    on_sandwich = [sprite(child, S + pic, position=at, visible=False, z=i + 1,
                          scale=0.86 if child == "bread" else 1.0)
                   for i, (_n, _p, _h, _s, _a, child, pic, at) in enumerate(TOPPINGS)]
    root = node(
        "sandwichMaking",
        sprite("bg", S + "bg.png", position=(480, 320)),
        sprite("window", "Animations/Window/0.png", position=WINDOW, z=1),
        ref("mom", "sandwichMom.csb", position=MOM, z=2),
        ref("girl1", "sandwichGirl1.csb", position=GIRL, z=2),
        sprite("tap", S + "tap.png", position=TAP, z=2),
        sprite("counter", S + "counter.png", position=(480, 150), z=3),
        sprite("stream", S + "stream.png", position=STREAM, visible=False, z=4),
        sprite("stove", S + "stove.png", position=STOVE, z=4),
        sprite("stoveBtn", S + "stoveBtn.png", position=SWITCH, z=5),
        sprite("stoveOnBtn", S + "stoveOnBtn.png", position=SWITCH, visible=False, z=5),
        # The tap area at the sink: the basin with the tap above it.
        node("sinkNull", position=(20, 222), size=(190, 150)),
        sprite("bowl", S + "bowl.png",
               sprite("water", S + "water.png", position=(75, 70), scale=0, z=1),
               sprite("potatoesIn", S + "potatoes.png", position=(75, 80), scale=0.8,
                      visible=False, z=2),
               sprite("mash", S + "mash.png", position=(75, 78), opacity=0, z=3),
               sprite("blackGrains", S + "grains.png", position=(70, 88), color=(70, 50, 80),
                      opacity=0, z=4),
               sprite("saltGrains", S + "grains.png", position=(82, 84), opacity=0, z=4),
               position=BOWL_START, z=6),
        particle("fireParticle", "particles/sandwichFire.plist", position=FIRE, visible=False, z=7),
        particle("steamParticle", "particles/sandwichSteam.plist", position=STEAM, visible=False,
                 z=9),
        sprite("platePotato", S + "plate.png",
               sprite("potatoPile", S + "potatoes.png", position=(75, 38)),
               position=PLATE_POTATO, z=5),
        sprite("spoon", S + "spoon.png", position=SPOON, rotation=SPOON_ROT, z=7),
        sprite("blackSalt", S + "shakerBlack.png", position=BLACK_SALT, z=6),
        sprite("salt", S + "shakerWhite.png", position=SALT, z=6),
        sprite("toaster", S + "toaster.png", position=TOASTER_OFF, visible=False, z=7),
        sprite("bread0", S + "bread.png", position=(BREAD[0] - 400, BREAD[1]), visible=False,
               scale=0.8, z=8),
        sprite("plate", S + "plate.png", position=PLATE, scale=1.15, z=4),
        *toppings,
        sprite("sandwichBread", S + "toast.png",
               sprite("mayo", S + "mayoSpread.png", position=(50, 46), opacity=0),
               *on_sandwich,
               position=SANDWICH, scale=SANDWICH_SCALE, visible=False, z=5),
        sprite("mayoJar", S + "mayoJar.png", position=(JAR[0] - 400, JAR[1]), visible=False, z=8),
        sprite("mayoniseSpoon", S + "mayoSpoon.png", position=(MAYO_SPOON[0] - 400, MAYO_SPOON[1]),
               visible=False, z=7),
        sprite("pan", S + "pan.png",
               sprite("oilPool", S + "oilPool.png", position=(76, 30), scale=0, z=1),
               sprite("eggWhite", S + "eggWhite.png", position=(78, 30), visible=False, z=2),
               position=(PAN[0] - 600, PAN[1]), visible=False, z=6),
        sprite("yolk", S + "yolk.png", position=YOLK, opacity=0, z=8),
        sprite("OilBtn", S + "oilBottle.png", position=(OIL[0] + 600, OIL[1]), visible=False, z=8),
        sprite("eggRect", S + "egg.png", position=(EGG[0] + 600, EGG[1]), visible=False, z=8),
        sprite("chamach", S + "spatula.png", position=(SPATULA[0] + 600, SPATULA[1]),
               rotation=SPATULA_ROT, visible=False, z=8),
        sprite("handP0", "map/hand.png", position=(BOWL_SINK[0] + 36, BOWL_SINK[1] + 84),
               visible=False, z=12),
        sprite("handP1", "map/hand.png", position=(SWITCH[0] + 8, SWITCH[1] + 58), visible=False,
               z=12),
        sprite("handP2", "map/hand.png", position=(480, 400), visible=False, z=12),
        sprite("handSandwich", "map/hand.png", position=(SANDWICH[0] + 8, SANDWICH[1] + 104),
               visible=False, z=12),
        size=(960, 640))

    tl = Timeline()
    for n, (s, e) in R.items():
        tl.anim(n, s, e)

    # bownInSink: the pot slides from the front of the counter into the sink.
    keys(tl, "bownInSink", "bowl", "position", (0, BOWL_START, "quadInOut"),
         (24, (165, 250), "quadOut"), (44, BOWL_SINK, "bounceOut"), (50, BOWL_SINK))
    keys(tl, "bownInSink", "bowl", "rotation", (0, 0), (20, -8, "sineInOut"), (44, 0), (50, 0))
    no_hint(tl, "bownInSink")

    # bowlFill: the tap runs and the water rises in the pot.
    keys(tl, "bowlFill", "stream", "visible", (0, True, "step"), (90, False, "step"), (110, False))
    keys(tl, "bowlFill", "stream", "scale", (0, (1, 0.2), "quadOut"), (10, 1.0, "sineInOut"),
         (50, (1.1, 1.0), "sineInOut"), (88, 1.0), (110, 1.0))
    keys(tl, "bowlFill", "bowl/water", "scale", (0, 0), (12, 0.3, "sineInOut"), (86, 1.0),
         (110, 1.0))
    hold(tl, "bowlFill", "bowl", "position", BOWL_SINK)
    no_hint(tl, "bowlFill")

    # bowlAni (loop): the full pot rocks in the sink; the hand comes down from the tap to
    # point at the pot's side, clear of the tap (the finger tip 38 points under the hand's
    # middle, 5 to its left).
    hold(tl, "bowlAni", "bowl", "position", BOWL_SINK)
    wiggle(tl, "bowlAni", "bowl", 4)
    pulse(tl, "bowlAni", "bowl", amount=0.06)
    hold(tl, "bowlAni", "handP0", "visible", True)
    hold(tl, "bowlAni", "handP0", "position", (BOWL_SINK[0] + 62, BOWL_SINK[1] + 48))
    no_hint(tl, "bowlAni")

    # bowlW: the pot is lifted out of the sink onto the stove.
    keys(tl, "bowlW", "bowl", "position", (0, BOWL_SINK, "sineInOut"),
         (24, ((BOWL_SINK[0] + BOWL_STOVE[0]) / 2, 400), "sineIn"), (44, BOWL_STOVE, "bounceOut"),
         (50, BOWL_STOVE))
    keys(tl, "bowlW", "bowl", "rotation", (0, 0), (50, 0))
    keys(tl, "bowlW", "bowl", "scale", (0, 1.0), (50, 1.0))
    no_hint(tl, "bowlW")

    # potatoAni (loop): the plate of potatoes bobs; the glove taps it.
    hold(tl, "potatoAni", "platePotato", "position", PLATE_POTATO)
    pulse(tl, "potatoAni", "platePotato", amount=0.1)
    hold(tl, "potatoAni", "platePotato/potatoPile", "visible", True)
    tap_hint(tl, "potatoAni", PLATE_POTATO)

    # potatoW: the plate tips the potatoes into the pot, goes back, and the pot boils.
    over = (BOWL_STOVE[0] + 30, BOWL_STOVE[1] + 90)
    keys(tl, "potatoW", "platePotato", "position", (0, PLATE_POTATO, "sineInOut"), (24, over),
         (56, over, "sineInOut"), (84, PLATE_POTATO), (280, PLATE_POTATO))
    keys(tl, "potatoW", "platePotato", "rotation", (0, 0), (24, 0, "sineInOut"), (36, -55),
         (52, -55, "sineInOut"), (70, 0), (280, 0))
    keys(tl, "potatoW", "platePotato", "scale", (0, 1.0), (280, 1.0))
    keys(tl, "potatoW", "platePotato/potatoPile", "visible", (0, True, "step"), (40, False, "step"),
         (280, False))
    keys(tl, "potatoW", "bowl/potatoesIn", "visible", (0, False, "step"), (40, True, "step"),
         (280, True))
    keys(tl, "potatoW", "bowl/potatoesIn", "position", (0, (75, 120)), (40, (75, 120), "bounceOut"),
         (54, (75, 80)), (280, (75, 80)))
    # The boil: the pot rattles gently on the flame.
    bob = [(0, BOWL_STOVE, "step"), (90, BOWL_STOVE)]
    for f in range(96, 276, 12):
        bob.append((f, (BOWL_STOVE[0], BOWL_STOVE[1] + 3), "sineInOut"))
        bob.append((f + 6, BOWL_STOVE, "sineInOut"))
    bob.append((280, BOWL_STOVE))
    keys(tl, "potatoW", "bowl", "position", *bob)
    no_hint(tl, "potatoW")

    # spoonAni (loop): the spoon wobbles on the counter; the glove taps it.
    hold(tl, "spoonAni", "spoon", "position", SPOON)
    wiggle(tl, "spoonAni", "spoon", 8, SPOON_ROT)
    tap_hint(tl, "spoonAni", SPOON)

    # spoonW: the spoon goes into the pot and mashes; the potatoes turn to mash, the water
    # goes; the spoon lies down again.
    top = (BOWL_STOVE[0] + 8, BOWL_STOVE[1] + 110)
    low = (BOWL_STOVE[0] + 8, BOWL_STOVE[1] + 70)
    press = [(0, SPOON, "sineInOut"), (30, top)]
    for i in range(6):
        f = 40 + i * 32
        press += [(f, top, "quadIn"), (f + 14, low, "quadOut"), (f + 28, top)]
    press += [(236, top, "sineInOut"), (270, SPOON), (290, SPOON)]
    keys(tl, "spoonW", "spoon", "position", *press)
    keys(tl, "spoonW", "spoon", "rotation", (0, SPOON_ROT, "sineInOut"), (30, 0), (236, 0, "sineInOut"),
         (270, SPOON_ROT), (290, SPOON_ROT))
    keys(tl, "spoonW", "spoon", "z", (0, 10, "step"), (270, 7, "step"), (290, 7))
    keys(tl, "spoonW", "bowl/potatoesIn", "opacity", (0, 255), (60, 255), (200, 0), (290, 0))
    keys(tl, "spoonW", "bowl/mash", "opacity", (0, 0), (60, 0), (200, 255), (290, 255))
    keys(tl, "spoonW", "bowl/water", "scale", (0, 1.0), (60, 1.0), (180, 0.7), (290, 0.7))
    keys(tl, "spoonW", "bowl/water", "opacity", (0, 255), (60, 255), (180, 0), (290, 0))
    hold(tl, "spoonW", "bowl", "position", BOWL_STOVE)
    no_hint(tl, "spoonW")

    # The two shakers: the hint hops the shaker, the working animation shakes it over the
    # pot and a sprinkle lands on the mash.
    for shaker, rest, hint, work, grains in (("blackSalt", BLACK_SALT, "blackSaltAni", "blackSaltW",
                                              "bowl/blackGrains"),
                                             ("salt", SALT, "saltAni", "saltW", "bowl/saltGrains")):
        hop(tl, hint, shaker, rest, 12)
        keys(tl, hint, shaker, "rotation", (0, 0, "step"), (60, 0))
        tap_hint(tl, hint, rest)
        above = (BOWL_STOVE[0] + 10, BOWL_STOVE[1] + 120)
        shake = [(0, rest, "sineInOut"), (24, above)]
        for f in range(30, 82, 10):
            shake += [(f, above, "sineInOut"), (f + 5, (above[0], above[1] + 14), "sineInOut")]
        shake += [(84, above, "sineInOut"), (104, rest), (110, rest)]
        keys(tl, work, shaker, "position", *shake)
        keys(tl, work, shaker, "rotation", (0, 0, "sineInOut"), (24, 160), (84, 160, "sineInOut"),
             (104, 0), (110, 0))
        keys(tl, work, shaker, "z", (0, 10, "step"), (104, 6, "step"), (110, 6))
        keys(tl, work, grains, "opacity", (0, 0), (34, 0), (80, 255), (110, 255))
        no_hint(tl, work)

    # toasterCome: the potato plate, the spoon and the shakers are cleared away; the toaster
    # and a slice of bread slide in from the left.
    keys(tl, "toasterCome", "toaster", "visible", (0, True, "step"), (110, True))
    keys(tl, "toasterCome", "toaster", "position", (0, TOASTER_OFF), (20, TOASTER_OFF, "backOut"),
         (60, TOASTER), (110, TOASTER))
    keys(tl, "toasterCome", "bread0", "visible", (0, True, "step"), (110, True))
    keys(tl, "toasterCome", "bread0", "position", (0, (BREAD[0] - 400, BREAD[1])),
         (40, (BREAD[0] - 400, BREAD[1]), "backOut"), (84, BREAD), (110, BREAD))
    for path in ("platePotato", "spoon", "blackSalt", "salt"):
        keys(tl, "toasterCome", path, "opacity", (0, 255), (24, 0), (110, 0))
        keys(tl, "toasterCome", path, "visible", (0, True, "step"), (26, False, "step"), (110, False))
    no_hint(tl, "toasterCome")

    # bread0Ani (loop): the slice wiggles; the glove taps it.
    hold(tl, "bread0Ani", "bread0", "position", BREAD)
    hold(tl, "bread0Ani", "bread0", "file", S + "bread.png")
    pulse(tl, "bread0Ani", "bread0", base=0.8, amount=0.1)
    wiggle(tl, "bread0Ani", "bread0", 6)
    tap_hint(tl, "bread0Ani", BREAD)

    # breadW: the slice goes down into the toaster, which hums and glows, and pops it up
    # toasted.
    keys(tl, "breadW", "bread0", "position", (0, BREAD, "sineInOut"), (26, (SLOT[0], SLOT[1] + 40)),
         (34, (SLOT[0], SLOT[1] + 40), "quadIn"), (46, (SLOT[0], SLOT[1] - 50)),
         (118, (SLOT[0], SLOT[1] - 50), "quadOut"), (130, (SLOT[0], SLOT[1] + 70), "bounceOut"),
         (150, SLOT))
    keys(tl, "breadW", "bread0", "rotation", (0, 0), (150, 0))
    keys(tl, "breadW", "bread0", "scale", (0, 0.8), (26, 0.7), (150, 0.7))
    keys(tl, "breadW", "bread0", "z", (0, 8, "step"), (30, 6, "step"), (150, 6))
    keys(tl, "breadW", "bread0", "file", (0, S + "bread.png", "step"), (118, S + "toast.png", "step"),
         (150, S + "toast.png"))
    keys(tl, "breadW", "toaster", "scale", (0, 1.0), (46, 1.0, "sineInOut"), (52, (1.04, 0.94)),
         (112, (1.04, 0.94), "backOut"), (122, 1.0), (150, 1.0))
    keys(tl, "breadW", "toaster", "color", (0, (255, 255, 255)), (50, (255, 255, 255), "sineInOut"),
         (84, (255, 200, 150), "sineInOut"), (118, (255, 255, 255)), (150, (255, 255, 255)))
    no_hint(tl, "breadW")

    # breadBack: the toast flies onto the plate, where it becomes the sandwich; the toaster
    # slides away and the mayonnaise jar with its knife slides in.
    keys(tl, "breadBack", "bread0", "position", (0, SLOT, "sineInOut"), (36, SANDWICH), (110, SANDWICH))
    keys(tl, "breadBack", "bread0", "scale", (0, 0.7, "sineInOut"), (36, SANDWICH_SCALE),
         (110, SANDWICH_SCALE))
    keys(tl, "breadBack", "bread0", "z", (0, 9, "step"), (110, 9))
    keys(tl, "breadBack", "bread0", "visible", (0, True, "step"), (36, False, "step"), (110, False))
    keys(tl, "breadBack", "sandwichBread", "visible", (0, False, "step"), (36, True, "step"),
         (110, True))
    keys(tl, "breadBack", "sandwichBread/mayo", "opacity", (0, 0, "step"), (110, 0))
    keys(tl, "breadBack", "toaster", "position", (0, TOASTER), (40, TOASTER, "backIn"),
         (70, TOASTER_OFF), (110, TOASTER_OFF))
    keys(tl, "breadBack", "toaster", "visible", (0, True, "step"), (70, False, "step"), (110, False))
    for path, at in (("mayoJar", JAR), ("mayoniseSpoon", MAYO_SPOON)):
        keys(tl, "breadBack", path, "visible", (0, True, "step"), (110, True))
        keys(tl, "breadBack", path, "position", (0, (at[0] - 400, at[1])),
             (64, (at[0] - 400, at[1]), "backOut"), (100, at), (110, at))
    no_hint(tl, "breadBack")

    # mayonnaiseAni (loop): the knife bobs in the jar; the glove taps it.
    s, e = R["mayonnaiseAni"]
    tl.track("mayoniseSpoon", "position", (s, MAYO_SPOON, "sineInOut"),
             (s + 15, (MAYO_SPOON[0], MAYO_SPOON[1] + 16), "sineInOut"), (s + 30, MAYO_SPOON, "sineInOut"),
             (s + 45, (MAYO_SPOON[0], MAYO_SPOON[1] + 16), "sineInOut"), (e, MAYO_SPOON))
    keys(tl, "mayonnaiseAni", "mayoniseSpoon", "rotation", (0, 0, "step"), (60, 0))
    tap_hint(tl, "mayonnaiseAni", (MAYO_SPOON[0], MAYO_SPOON[1] + 40))

    # mayonnaiseW: the knife spreads mayonnaise over the toast and goes back in the jar.
    on = (SANDWICH[0], SANDWICH[1] + 40)
    spread = [(0, MAYO_SPOON, "sineInOut"), (24, on)]
    for i, f in enumerate(range(28, 88, 12)):
        dx = -36 if i % 2 == 0 else 36
        spread.append((f, (on[0] + dx, on[1] - 4 * i), "sineInOut"))
    spread += [(90, on, "sineInOut"), (106, MAYO_SPOON), (110, MAYO_SPOON)]
    keys(tl, "mayonnaiseW", "mayoniseSpoon", "position", *spread)
    keys(tl, "mayonnaiseW", "mayoniseSpoon", "rotation", (0, 0, "sineInOut"), (24, -70),
         (90, -70, "sineInOut"), (106, 0), (110, 0))
    keys(tl, "mayonnaiseW", "mayoniseSpoon", "z", (0, 11, "step"), (106, 7, "step"), (110, 7))
    keys(tl, "mayonnaiseW", "sandwichBread/mayo", "opacity", (0, 0), (28, 0), (88, 255), (110, 255))
    no_hint(tl, "mayonnaiseW")

    # The topping hints (loop): the offered topping hops and swells at home.
    for name, _pic, home, sc, hint, _c, _p, _at in TOPPINGS:
        hop(tl, hint, name, home, 16)
        pulse(tl, hint, name, base=sc, amount=0.12)
        no_hint(tl, hint)

    # eggCome (under half a second): the pot goes back to the sink, the jar and knife go,
    # the pan slides onto the stove and the oil, the egg and the spatula come.
    keys(tl, "eggCome", "bowl", "position", (0, BOWL_STOVE, "sineIn"), (20, BOWL_SINK), (28, BOWL_SINK))
    keys(tl, "eggCome", "bowl", "opacity", (0, 255), (20, 0), (28, 0))
    keys(tl, "eggCome", "bowl", "visible", (0, True, "step"), (22, False, "step"), (28, False))
    for path in ("mayoJar", "mayoniseSpoon"):
        keys(tl, "eggCome", path, "opacity", (0, 255), (16, 0), (28, 0))
        keys(tl, "eggCome", path, "visible", (0, True, "step"), (18, False, "step"), (28, False))
    for path, at, dx in (("pan", PAN, -600), ("OilBtn", OIL, 600), ("eggRect", EGG, 600),
                         ("chamach", SPATULA, 600)):
        keys(tl, "eggCome", path, "visible", (0, True, "step"), (28, True))
        keys(tl, "eggCome", path, "position", (0, (at[0] + dx, at[1]), "quadOut"), (26, at), (28, at))
    keys(tl, "eggCome", "pan/oilPool", "scale", (0, 0, "step"), (28, 0))
    keys(tl, "eggCome", "pan/eggWhite", "visible", (0, False, "step"), (28, False))
    no_hint(tl, "eggCome")

    # oilAni (loop): the bottle rocks; the glove taps it.
    hold(tl, "oilAni", "OilBtn", "position", OIL)
    wiggle(tl, "oilAni", "OilBtn", 8)
    tap_hint(tl, "oilAni", (OIL[0], OIL[1] + 20))

    # oilWorking: the bottle tips over the pan and a pool of oil spreads.
    above = (PAN[0] - 10, PAN[1] + 100)
    keys(tl, "oilWorking", "OilBtn", "position", (0, OIL, "sineInOut"), (24, above), (80, above, "sineInOut"),
         (104, OIL), (110, OIL))
    keys(tl, "oilWorking", "OilBtn", "rotation", (0, 0, "sineInOut"), (24, -110), (80, -110, "sineInOut"),
         (104, 0), (110, 0))
    keys(tl, "oilWorking", "OilBtn", "z", (0, 10, "step"), (104, 8, "step"), (110, 8))
    keys(tl, "oilWorking", "pan/oilPool", "scale", (0, 0), (30, 0, "sineOut"), (80, 1.0), (110, 1.0))
    no_hint(tl, "oilWorking")

    # eggAni (loop): the egg wobbles; the glove taps it.
    hold(tl, "eggAni", "eggRect", "position", EGG)
    hold(tl, "eggAni", "eggRect", "visible", True)
    wiggle(tl, "eggAni", "eggRect", 10)
    tap_hint(tl, "eggAni", EGG)

    # eggWorking: the egg is knocked on the pan's rim and opens into it; the white spreads.
    rim = (PAN[0] - 20, PAN[1] + 60)
    keys(tl, "eggWorking", "eggRect", "position", (0, EGG, "sineInOut"), (24, rim), (32, (rim[0], rim[1] - 14)),
         (40, rim), (48, (rim[0], rim[1] - 14)), (56, rim), (125, rim))
    keys(tl, "eggWorking", "eggRect", "visible", (0, True, "step"), (62, False, "step"), (125, False))
    keys(tl, "eggWorking", "pan/eggWhite", "visible", (0, False, "step"), (60, True, "step"), (125, True))
    keys(tl, "eggWorking", "pan/eggWhite", "scale", (0, 0.2), (60, 0.2, "backOut"), (96, 1.0), (125, 1.0))
    no_hint(tl, "eggWorking")

    # eggSpoonAni (loop): the spatula wiggles; the glove taps it.
    hold(tl, "eggSpoonAni", "chamach", "position", SPATULA)
    wiggle(tl, "eggSpoonAni", "chamach", 8, SPATULA_ROT)
    tap_hint(tl, "eggSpoonAni", SPATULA)

    # eggSpoonW: the spatula pats the egg down and nudges it round the pan, then goes back.
    at = (PAN[0] + 10, PAN[1] + 70)
    pats = [(0, SPATULA, "sineInOut"), (24, at)]
    for i, f in enumerate(range(30, 100, 14)):
        pats += [(f, (at[0] + (-14 if i % 2 else 14), at[1] - 16), "sineInOut"), (f + 7, at, "sineInOut")]
    pats += [(104, at, "sineInOut"), (122, SPATULA), (125, SPATULA)]
    keys(tl, "eggSpoonW", "chamach", "position", *pats)
    keys(tl, "eggSpoonW", "chamach", "rotation", (0, SPATULA_ROT, "sineInOut"), (24, -30),
         (104, -30, "sineInOut"), (122, SPATULA_ROT), (125, SPATULA_ROT))
    keys(tl, "eggSpoonW", "chamach", "z", (0, 10, "step"), (122, 8, "step"), (125, 8))
    no_hint(tl, "eggSpoonW")

    # Going to a frame sets every track, the later in the file winning: the tracks of the
    # earlier animations go last, so frame 0 is the kitchen as it starts.
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def files():
    return {"assets/scenes/sandwichMaking.csb": kitchen(),
            "assets/Armatures/sandwichMom.csb": _mm.family_file("mom"),
            "assets/Armatures/sandwichGirl1.csb": _mm.family_file("girl1")}
