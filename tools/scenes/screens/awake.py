"""Activity 1, wake-up: the children's bedroom on a school morning.

awake.csb is the room (960 x 640, design points). Three beds stand along the wall; the
boy, girl1 and girl2 lie asleep in them under quilts, the mother stands at the right. The
red alarm clock sits on the windowsill. After waking the children stand in front of their
beds; for each grooming step one child walks forward to the sink counter and grows to
1.5 (the "spot"), and "rect" (a glowing dashed ring) is placed over what to rub. The
geometry box and the school bag are full-screen overlays (their own files, refs
"geometry" and "bagW") waiting above the screen at (0, 800); the game slides each to
(0, 0) and later down to (0, -1060).

Each scene animation has tracks of its own and keys, at its first frame, every node it
needs in a given state, so it does not matter what ran before. Nodes the game moves or
shows itself (the tools in the hand and at rest, the pointing hands "handP0"/"handP1",
"rect"'s opacity, "paste"'s scale after brushing, the dirt, the foam and powder) are
keyed only where the game leaves them alone, as the comments say.
"""
import importlib.util
import os

from parts import WIDE_DIM, Timeline, node, particle, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, REST, FP = _mm.FAMILY, _mm.REST, _mm.P

A = "awake/"

# --- where things are -----------------------------------------------------------------
BEDS = {"boy": 160, "girl1": 425, "girl2": 690}    # bed centres (x); children stand here
STAND_Y = 40
LYING = (-102, 140)   # mainBone offset of a child lying in bed (rotated 90, head right)
SPOT = {"boy": (560, 20), "girl2": (560, 20), "girl1": (330, 20)}
SPOT_SCALE = 1.5
CLOCK = (480, 425)
BRUSH_REST = (555.16, 91.72)
COMB_REST = (76.55, 404.88)
SHINER_REST = (55.98, 317.55)
TUBE_REST = (690, 100)
COUNTER = (555, 62)
# Below what the tallest view shows (40 points under the design area): where the sink
# counter and the things on it wait.
COUNTER_AWAY_Y, ON_COUNTER_AWAY_Y = -150, -120
BUTTON = (480, 100)   # btn0, btn3, btn4 take turns here
OFF = 800             # the overlays wait at (0, OFF), their dim beyond the tallest view

# rect over the current target: position, scale (the ring is 120 across at scale 1).
RECT = {"brushBoyAni": ((560, 227), 0.8), "brushGirlAni": ((560, 224), 0.8),
        "combAni": ((330, 335), 1.5), "faceShinerAni": ((330, 258), 1.2)}

ANIMS = [  # name, start, end (60 frames a second)
    ("btnCome", 0, 40), ("alarmAni", 50, 110), ("kidsAwake", 120, 220),
    ("btn0Ani", 230, 290), ("brushPasteCome", 300, 360), ("tubeAni", 370, 430),
    ("tubeW", 440, 530), ("brushBoyAni", 540, 600), ("girlCome", 610, 670),
    ("tubeAni2", 700, 760), ("tubeW2", 770, 860), ("brushGirlAni", 870, 930),
    ("girl2Come", 940, 1000), ("combAni", 1030, 1090), ("faceShinerAni", 1100, 1160),
    ("girl2Back", 1170, 1230), ("geometeryAni", 1260, 1320), ("bagAni", 1330, 1390),
]
R = {n: (s, e) for n, s, e in ANIMS}


# --- the children -----------------------------------------------------------------------
def kid(name, who):
    """A child from the family's parts, with what the morning needs on the face: "teeth"
    (an open grin, hidden) holding "dirt0".."dirt2", the foam "teethParticle" (hidden) for
    the boy and girl2; the tangle "combHair" and the powders "ParticlePowder0/1" (hidden)
    for girl1; and three "z" letters beside the pillow."""
    f = FAMILY[who]
    sx, sy = f["shoulder"]
    arm_anchor = (0.5, 1 - 5 / f["arm_len"])
    face = [sprite("eyes", "awake/eyesClosed.png", position=(0, 4)),
            sprite("mouth", FP + "mouth.png", position=(0, -22))]
    if who in ("boy", "girl2"):
        face += [sprite("teeth", A + "teeth.png",
                        sprite("dirt0", A + "dirt.png", position=(15, 18)),
                        sprite("dirt1", A + "dirt.png", position=(26, 19)),
                        sprite("dirt2", A + "dirt.png", position=(36, 18)),
                        position=(0, -22), visible=False),
                 particle("teethParticle", "particles/teethFoam.plist", position=(0, -26),
                          visible=False)]
    if who == "girl1":
        face += [sprite("combHair", A + "messyHair.png", position=(0, 22 + f["hair_y"])),
                 particle("ParticlePowder0", "particles/powder.plist", position=(-30, -12),
                          visible=False),
                 particle("ParticlePowder1", "particles/powder.plist", position=(30, -12),
                          visible=False)]
    # girl1's tangle lies over her hair, so her face bone is drawn after the hair.
    face_z = 1 if who == "girl1" else 0
    main = node("mainBone",
                node("leftArmBone", sprite("leftArm", FP + f["arm"] + ".png", anchor=arm_anchor),
                     position=(-sx, sy), rotation=REST),
                node("bodyBone", sprite("body", FP + f["body"] + ".png", anchor=(0.5, 0))),
                node("rightArmBone", sprite("rightArm", FP + f["arm"] + ".png", anchor=arm_anchor,
                                            flipX=True),
                     position=(sx, sy), rotation=-REST),
                node("headBone",
                     sprite("head", FP + "head.png"),
                     node("faceBone", *face, position=(0, -4), z=face_z),
                     node("hairBone", sprite("hair", FP + f["hair"] + ".png"),
                          position=(0, f["hair_y"])),
                     position=(0, f["head_y"])),
                position=LYING, rotation=90)
    head = (LYING[0] + f["head_y"], LYING[1])
    zs = [sprite(f"z{i}", A + "zzz.png", position=(head[0] + 20, head[1] + 60), opacity=0,
                 scale=0.6 + 0.2 * i) for i in range(3)]
    return node(name, main, *zs)


def kid_timeline(who):
    f = FAMILY[who]
    hy = f["head_y"]
    tl = Timeline().anim("sleeping", 0, 120).anim("awake", 130, 220).anim("ani0", 230, 350)
    # "awake" (1.5 s): the eyes open, the child swings up out of bed, yawns and stretches,
    # then gives a little hop.
    tl.track("mainBone", "rotation", (130, 90), (142, 90, "backOut"), (168, 0), (220, 0))
    tl.track("mainBone", "position", (130, LYING), (142, LYING, "quadOut"), (168, (0, 0), "quadOut"),
             (200, (0, 0), "quadOut"), (208, (0, 16), "quadIn"), (216, (0, 0)), (220, (0, 0)))
    tl.track("eyes", "file", (130, A + "eyesClosed.png", "step"), (146, FP + "eyes.png", "step"),
             (220, FP + "eyes.png"))
    tl.track("eyes", "scale", (130, 1.0), (146, (1, 0.3), "sineOut"), (154, 1.0), (220, 1.0))
    tl.track("mouth", "file", (130, FP + "mouth.png", "step"), (170, A + "mouthYawn.png", "step"),
             (198, FP + "mouth.png", "step"), (220, FP + "mouth.png"))
    tl.track("leftArmBone", "rotation", (130, REST), (170, REST, "sineOut"), (182, 165, "sineInOut"),
             (196, 165, "sineIn"), (206, REST), (220, REST))
    tl.track("rightArmBone", "rotation", (130, -REST), (170, -REST, "sineOut"),
             (182, -165, "sineInOut"), (196, -165, "sineIn"), (206, -REST), (220, -REST))
    tl.track("headBone", "rotation", (130, 0), (170, 0, "sineInOut"), (184, -10, "sineInOut"),
             (198, 0), (220, 0))
    for i in range(3):
        tl.track(f"z{i}", "opacity", (130, 0, "step"), (220, 0))
    # "ani0" (2 s, looped): awake and standing: breathing, a head tilt, a blink.
    tl.track("mainBone", "rotation", (230, 0, "step"), (350, 0))
    tl.track("mainBone", "position", (230, (0, 0), "step"), (350, (0, 0)))
    tl.track("eyes", "file", (230, FP + "eyes.png", "step"), (350, FP + "eyes.png"))
    tl.track("mouth", "file", (230, FP + "mouth.png", "step"), (350, FP + "mouth.png"))
    tl.track("bodyBone", "scale", (230, 1.0, "sineInOut"), (260, (1.02, 1.035), "sineInOut"),
             (290, 1.0, "sineInOut"), (320, (1.02, 1.035), "sineInOut"), (350, 1.0))
    tl.track("headBone", "rotation", (230, 0, "sineInOut"), (260, 5, "sineInOut"),
             (290, 0, "sineInOut"), (320, -5, "sineInOut"), (350, 0))
    tl.track("eyes", "scale", (230, 1.0, "step"), (300, (1, 0.1), "step"), (306, 1.0), (350, 1.0))
    for bone, rest in (("leftArmBone", REST), ("rightArmBone", -REST)):
        tl.track(bone, "rotation", (230, rest, "step"), (350, rest))
    for i in range(3):
        tl.track(f"z{i}", "opacity", (230, 0, "step"), (350, 0))
    # "sleeping" (2 s, looped), last so that frame 0 is the sleeping pose: deep breaths
    # under the quilt and three "z" letters floating up from the pillow in turn.
    tl.track("mainBone", "rotation", (0, 90, "step"), (120, 90))
    tl.track("mainBone", "position", (0, LYING, "step"), (120, LYING))
    tl.track("eyes", "file", (0, A + "eyesClosed.png", "step"), (120, A + "eyesClosed.png"))
    tl.track("eyes", "scale", (0, 1.0, "step"), (120, 1.0))
    tl.track("mouth", "file", (0, FP + "mouth.png", "step"), (120, FP + "mouth.png"))
    tl.track("headBone", "rotation", (0, 0, "step"), (120, 0))
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (60, (1.04, 1.07), "sineInOut"),
             (120, 1.0))
    hx, hy2 = LYING[0] + hy, LYING[1]
    for i in range(3):
        s = i * 40
        start = (hx + 20, hy2 + 50)
        keys_pos = [(0, start)]
        keys_op = [(0, 0)]
        if s:
            keys_pos.append((s, start))
            keys_op.append((s, 0))
        keys_pos += [(s + 70, (hx + 60, hy2 + 130))]
        keys_op += [(s + 15, 255), (s + 55, 255), (s + 70, 0)]
        if s + 70 < 120:
            keys_pos.append((120, (hx + 60, hy2 + 130)))
            keys_op.append((120, 0))
        tl.track(f"z{i}", "position", *keys_pos)
        tl.track(f"z{i}", "opacity", *keys_op)
    for bone, rest in (("leftArmBone", REST), ("rightArmBone", -REST)):
        tl.track(bone, "rotation", (0, rest, "step"), (120, rest))
    return tl


# --- the room ---------------------------------------------------------------------------
def hold(tl, anim, path, prop, value):
    """The node keeps `value` for the whole of `anim` (set once on entering it)."""
    s, e = R[anim]
    tl.track(path, prop, (s, value, "step"), (e, value))


def tap_hint(tl, anim, target):
    """The white glove taps the target over and over during `anim`."""
    s, e = R[anim]
    x, y = target
    up, down = (x + 5, y + 48), (x + 5, y + 38)
    keys = []
    f = s
    while f + 30 <= e:
        keys += [(f, up, "sineIn"), (f + 12, down, "sineOut"), (f + 24, up), (f + 30, up)]
        f += 30
    if keys[-1][0] < e:
        keys.append((e, up))
    tl.track("hintHand", "position", *[k for i, k in enumerate(keys)
                                       if i == 0 or k[0] != keys[i - 1][0]])
    hold(tl, anim, "hintHand", "visible", True)


def no_hint(tl, anim):
    hold(tl, anim, "hintHand", "visible", False)


def pulse(tl, anim, path, base=1.0, amount=0.15):
    s, e = R[anim]
    m = (s + e) // 2
    tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"), (e, base))


def slide(tl, anim, path, a, b, length=40, ease="backOut", at=0):
    s, _ = R[anim]
    tl.track(path, "position", (s, a), (s + at, a, ease), (s + at + length, b))


def room_file():
    beds = []
    blankets = []
    colours = {"boy": "Blue", "girl1": "Pink", "girl2": "Mint"}
    for who, cx in BEDS.items():
        beds.append(sprite(f"bed_{who}", A + f"bed{colours[who]}.png", position=(cx, 138), z=1))
        blankets.append(sprite(f"blanket_{who}", A + f"blanket{colours[who]}.png",
                               position=(cx - 48, 172), z=3))
    kids = [ref(who, f"awake{who[0].upper()}{who[1:]}.csb", position=(BEDS[who], STAND_Y), z=2)
            for who in ("boy", "girl1", "girl2")]
    root = node("awake",
                sprite("bg", A + "bg.png", position=(480, 320)),
                *beds, *kids, *blankets,
                ref("mom", "awakeMom.csb", position=(900, 22), scale=0.85, z=2),
                sprite("ring", A + "ring.png", position=CLOCK, opacity=0, z=3),
                sprite("clock", A + "clock.png", position=CLOCK, z=4),
                sprite("counter", A + "counter.png", position=(COUNTER[0], COUNTER_AWAY_Y), z=6),
                sprite("tubePaste", A + "tube.png", position=(TUBE_REST[0], ON_COUNTER_AWAY_Y), z=7),
                sprite("brushShelf", A + "brush.png",
                       sprite("paste", A + "paste.png", position=(142, 44), scale=0),
                       position=(BRUSH_REST[0], ON_COUNTER_AWAY_Y), z=7),
                sprite("brushW", A + "brush.png",
                       sprite("pasteW", A + "paste.png", position=(142, 44)),
                       position=BRUSH_REST, rotation=-15, visible=False, z=9),
                sprite("comb", A + "comb.png", position=COMB_REST, z=5),
                sprite("combW", A + "comb.png", position=COMB_REST, rotation=-10, visible=False, z=9),
                sprite("skinShiner", A + "shiner.png", position=SHINER_REST, z=5),
                sprite("faceShinerW", A + "shiner.png", position=SHINER_REST, visible=False, z=9),
                sprite("btn0", A + "btnBath.png", position=BUTTON, visible=False, z=7),
                sprite("btn3", A + "btnBox.png", position=BUTTON, visible=False, z=7),
                sprite("btn4", A + "btnBag.png", position=BUTTON, visible=False, z=7),
                sprite("rect", A + "target.png", position=RECT["brushBoyAni"][0], visible=False,
                       z=8),
                sprite("handP0", "map/hand.png", position=(CLOCK[0] + 5, CLOCK[1] + 106),
                       visible=False, z=10),
                sprite("handP1", "map/hand.png", position=(470, 290), visible=False, z=10),
                sprite("hintHand", "map/hand.png", position=(480, 300), visible=False, z=10,
                       opacity=230),
                ref("geometry", "awakeGeometery.csb", position=(0, OFF), z=20),
                ref("bagW", "awakeBag.csb", position=(0, OFF), z=20),
                size=(960, 640))

    tl = Timeline()
    for n, s, e in ANIMS:
        tl.anim(n, s, e)

    # btnCome: the clock hops on the sill, as if clearing its throat.
    s, e = R["btnCome"]
    tl.track("clock", "scale", (s, 1.0, "sineOut"), (s + 12, (1.2, 0.85), "backOut"),
             (s + 28, 1.0), (e, 1.0))
    tl.track("clock", "position", (s, CLOCK, "quadOut"), (s + 14, (CLOCK[0], CLOCK[1] + 24), "bounceOut"),
             (s + 34, CLOCK), (e, CLOCK))
    no_hint(tl, "btnCome")

    # alarmAni (loop): the clock rattles and rings. handP0 is the game's (shown, wagged).
    s, e = R["alarmAni"]
    tl.track("clock", "rotation", *[(f, (10 if (f - s) // 5 % 2 == 0 else -10) if f < e else 0)
                                    for f in range(s, e + 1, 5)])
    tl.track("clock", "scale", (s, 1.0, "sineInOut"), (s + 15, 1.08, "sineInOut"),
             (s + 30, 1.0, "sineInOut"), (s + 45, 1.08, "sineInOut"), (e, 1.0))
    tl.track("ring", "opacity", *[(f, 255 if (f - s) // 10 % 2 == 0 else 60) for f in range(s, e + 1, 10)])
    tl.track("ring", "scale", (s, 0.9, "sineOut"), (s + 10, 1.1, "sineIn"), (s + 20, 0.9, "sineOut"),
             (s + 30, 1.1, "sineIn"), (s + 40, 0.9, "sineOut"), (s + 50, 1.1, "sineIn"), (e, 0.9))
    no_hint(tl, "alarmAni")

    # kidsAwake: the clock falls quiet; the quilts are thrown back and roll up at the
    # beds' feet, below the children, who get up (their own "awake").
    s, e = R["kidsAwake"]
    tl.track("clock", "rotation", (s, 0, "step"), (e, 0))
    tl.track("clock", "scale", (s, 1.0, "step"), (e, 1.0))
    tl.track("ring", "opacity", (s, 0, "step"), (e, 0))
    for who, cx in BEDS.items():
        b = f"blanket_{who}"
        tl.track(b, "position", (s, (cx - 48, 172), "quadOut"), (s + 10, (cx - 48, 190), "quadIn"),
                 (s + 30, (cx - 112, 128), "bounceOut"), (e, (cx - 112, 128)))
        tl.track(b, "scale", (s, 1.0, "quadIn"), (s + 30, (0.42, 0.75)), (e, (0.42, 0.75)))
        tl.track(b, "z", (s, 3, "step"), (s + 12, 1, "step"), (e, 1))
    no_hint(tl, "kidsAwake")

    # btn0Ani (loop): the bathroom button pops up and pulses; the glove taps it.
    hold(tl, "btn0Ani", "btn0", "visible", True)
    pulse(tl, "btn0Ani", "btn0")
    tap_hint(tl, "btn0Ani", BUTTON)

    # brushPasteCome: the button goes; the sink counter rises with the brush and the
    # paste on it; the boy walks up to the sink and comes to the front.
    s, e = R["brushPasteCome"]
    tl.track("btn0", "scale", (s, 1.0, "backIn"), (s + 10, 0.0), (e, 0.0))
    tl.track("btn0", "visible", (s, True, "step"), (s + 10, False, "step"), (e, False))
    slide(tl, "brushPasteCome", "counter", (COUNTER[0], COUNTER_AWAY_Y), COUNTER, at=6)
    slide(tl, "brushPasteCome", "brushShelf", (BRUSH_REST[0], ON_COUNTER_AWAY_Y), BRUSH_REST, at=14)
    slide(tl, "brushPasteCome", "tubePaste", (TUBE_REST[0], ON_COUNTER_AWAY_Y), TUBE_REST, at=20)
    tl.track("paste", "scale", (s, 0, "step"), (e, 0))
    walk(tl, "brushPasteCome", "boy", (BEDS["boy"], STAND_Y), SPOT["boy"], 1.0, SPOT_SCALE, 5)
    no_hint(tl, "brushPasteCome")

    # tubeAni / tubeAni2 (loop): the tube wiggles; the glove taps it.
    for anim in ("tubeAni", "tubeAni2"):
        s, e = R[anim]
        hold(tl, anim, "tubePaste", "position", TUBE_REST)
        tl.track("tubePaste", "rotation", (s, 0, "sineInOut"), (s + 15, -8, "sineInOut"),
                 (s + 30, 8, "sineInOut"), (s + 45, -8, "sineInOut"), (e, 0))
        pulse(tl, anim, "tubePaste", amount=0.1)
        tap_hint(tl, anim, TUBE_REST)

    # tubeW / tubeW2: the tube flies over the brush head, squeezes a curl of paste onto
    # it and goes back. (The game flattens "paste" when brushing is done.)
    for anim in ("tubeW", "tubeW2"):
        s, e = R[anim]
        over = (BRUSH_REST[0] + 110, BRUSH_REST[1] + 62)
        tl.track("tubePaste", "position", (s, TUBE_REST, "sineInOut"), (s + 20, over),
                 (s + 62, over, "sineInOut"), (s + 84, TUBE_REST), (e, TUBE_REST))
        tl.track("tubePaste", "rotation", (s, 0, "sineInOut"), (s + 20, -35), (s + 62, -35, "sineInOut"),
                 (s + 84, 0), (e, 0))
        tl.track("tubePaste", "scale", (s, 1.0), (s + 24, 1.0, "sineInOut"), (s + 34, (0.85, 1.1), "sineInOut"),
                 (s + 44, 1.0, "sineInOut"), (s + 52, (0.85, 1.1), "sineInOut"), (s + 60, 1.0), (e, 1.0))
        tl.track("paste", "scale", (s, 0), (s + 28, 0, "backOut"), (s + 58, 1.0), (e, 1.0))
        no_hint(tl, anim)

    # The prompts that place "rect" (and handP1, which the game shows when a tool is
    # picked up and wags) over the thing to rub. The glove taps the tool to pick up.
    prompts = {"brushBoyAni": ("boy", BRUSH_REST), "brushGirlAni": ("girl2", BRUSH_REST),
               "combAni": (None, COMB_REST), "faceShinerAni": (None, SHINER_REST)}
    for anim, (child, tool) in prompts.items():
        (x, y), sc = RECT[anim]
        hold(tl, anim, "rect", "visible", True)
        hold(tl, anim, "rect", "position", (x, y))
        pulse(tl, anim, "rect", base=sc, amount=0.12)
        hold(tl, anim, "handP1", "position", (x + 45, y + 20 + 60 * sc))
        tap_hint(tl, anim, tool)
        if child:
            hold(tl, anim, f"{child}/teeth", "visible", True)
            hold(tl, anim, f"{child}/mouth", "visible", False)

    # girlCome: the boy goes back to his bed, girl2 comes to the sink.
    s, e = R["girlCome"]
    hold(tl, "girlCome", "rect", "visible", False)
    hold(tl, "girlCome", "boy/teeth", "visible", False)
    hold(tl, "girlCome", "boy/mouth", "visible", True)
    hold(tl, "girlCome", "paste", "scale", 0)  # as the game left it: used up
    walk(tl, "girlCome", "boy", SPOT["boy"], (BEDS["boy"], STAND_Y), SPOT_SCALE, 1.0, 2)
    walk(tl, "girlCome", "girl2", (BEDS["girl2"], STAND_Y), SPOT["girl2"], 1.0, SPOT_SCALE, 5)
    no_hint(tl, "girlCome")

    # girl2Come: girl2 goes back, girl1 (tangled hair) comes forward to be combed.
    hold(tl, "girl2Come", "rect", "visible", False)
    hold(tl, "girl2Come", "girl2/teeth", "visible", False)
    hold(tl, "girl2Come", "girl2/mouth", "visible", True)
    hold(tl, "girl2Come", "paste", "scale", 0)
    walk(tl, "girl2Come", "girl2", SPOT["girl2"], (BEDS["girl2"], STAND_Y), SPOT_SCALE, 1.0, 2)
    walk(tl, "girl2Come", "girl1", (BEDS["girl1"], STAND_Y), SPOT["girl1"], 1.0, SPOT_SCALE, 5)
    no_hint(tl, "girl2Come")

    # girl2Back: girl1, combed and shining, goes back; the counter and its things go down.
    s, e = R["girl2Back"]
    hold(tl, "girl2Back", "rect", "visible", False)
    walk(tl, "girl2Back", "girl1", SPOT["girl1"], (BEDS["girl1"], STAND_Y), SPOT_SCALE, 1.0, 2)
    for path, rest in (("counter", COUNTER), ("brushShelf", BRUSH_REST), ("tubePaste", TUBE_REST)):
        tl.track(path, "position", (s, rest, "backIn"), (s + 30, (rest[0], rest[1] - 200)),
                 (e, (rest[0], rest[1] - 200)))
    no_hint(tl, "girl2Back")

    # geometeryAni / bagAni (loop): the pencil-box button, then the bag button, pulses.
    hold(tl, "geometeryAni", "btn3", "visible", True)
    pulse(tl, "geometeryAni", "btn3")
    tap_hint(tl, "geometeryAni", BUTTON)
    hold(tl, "bagAni", "btn3", "visible", False)
    hold(tl, "bagAni", "btn4", "visible", True)
    pulse(tl, "bagAni", "btn4")
    tap_hint(tl, "bagAni", BUTTON)
    # Going to a frame sets every track, the later in the file winning: the tracks of the
    # earlier animations go last, so frame 0 is the room as it starts.
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def walk(tl, anim, who, a, b, sa, sb, z):
    """A child walks from a to b (with a bob in each step) and changes size."""
    s, e = R[anim]
    end = min(s + 48, e)
    keys = [(s, a, "sineInOut")]
    steps = 4
    for i in range(1, steps):
        t = i / steps
        p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + (10 if i % 2 else 0))
        keys.append((s + int(48 * t), p, "sineInOut"))
    keys += [(end, b), (e, b)]
    tl.track(who, "position", *keys)
    tl.track(who, "scale", (s, sa, "sineInOut"), (end, sb), (e, sb))
    # The child coming forward is in front at once; one going back stays above the
    # others until it is home.
    tl.track(who, "z", (s, 5 if z == 5 else 4, "step"), (end, z, "step"), (e, z))


# --- the geometry box and the school bag ------------------------------------------------
GEO_ITEMS = [  # name, picture, home (where it flies back to), marker position, scale, rotation
    ("sharpner", "sharpener.png", (296.06, 500.29), (610, 496), 1.0, 0),
    ("scale", "ruler.png", (293.01, 414.38), (610, 408), 1.0, 0),
    ("pencil", "pencil.png", (298.51, 316.53), (610, 320), 1.0, 0),
    ("rubber", "eraser.png", (296.98, 225.41), (610, 232), 1.0, 0),
    ("instrument", "compass.png", (292.39, 130.92), (610, 144), 1.0, 0),
]
BAG_ITEMS = [
    ("book", "book.png", (303.19, 495.6), (512, 438), 0.9, 0),
    ("geometry", "geoClosed.png", (299.85, 378.23), (590, 430), 0.26, 0),
    ("pencil", "pencil.png", (298.57, 265.98), (652, 448), 1.0, 80),
    ("instrument", "flute.png", (296.79, 138.69), (712, 440), 1.0, -78),
]


def container(root_name, items, back, front, closed, closed_at, open_name):
    kids = [sprite("dim", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=110),
            sprite("desk", A + "desk.png", position=(480, 320), z=1),
            sprite(open_name, A + back[0], position=back[1], z=2) if open_name else
            sprite("back", A + back[0], position=back[1], z=2)]
    for i, (name, pic, home, mark, sc, rot) in enumerate(items):
        kids.append(sprite(str(i), A + pic, position=mark, scale=sc, rotation=rot,
                           visible=False, z=3))
    if front:
        kids.append(sprite("front", A + front[0], position=front[1], z=4))
    for name, pic, home, mark, sc, rot in items:
        kids.append(sprite(name, A + pic, position=home, scale=sc, z=5))
    kids.append(sprite("close", A + closed, position=closed_at, visible=False, z=6))
    root = node(root_name, *kids, size=(960, 640))
    tl = Timeline()
    spans = [(i * 70, i * 70 + 60) for i in range(len(items))]
    for i, (s, e) in enumerate(spans):
        tl.anim(f"ani{i}", s, e)
    # ani<i> (loop): thing i hops toward its place and wiggles, "take me!". Listed from the
    # last to the first, so frame 0 leaves every thing at home.
    for i in reversed(range(len(items))):
        name, pic, home, mark, sc, rot = items[i]
        s, e = spans[i]
        hop = (home[0] + 16, home[1] + 14)
        tl.track(name, "position", (s, home, "quadOut"), (s + 12, hop, "quadIn"), (s + 24, home, "quadOut"),
                 (s + 34, hop, "quadIn"), (s + 46, home), (e, home))
        tl.track(name, "scale", (s, sc, "sineInOut"), (s + 23, sc * 1.15, "sineInOut"), (s + 46, sc), (e, sc))
        # (Things lie straight on the desk; only their places in the bag are turned.)
        tl.track(name, "rotation", (s, 0), (s + 46, 0, "sineInOut"), (s + 50, -6, "sineInOut"),
                 (s + 55, 6, "sineInOut"), (e, 0))
    return scene(root, tl)


def files():
    out = {"assets/scenes/awake.csb": room_file()}
    for who in ("boy", "girl1", "girl2"):
        fname = f"awake{who[0].upper()}{who[1:]}"
        out[f"assets/Armatures/{fname}.csb"] = scene(kid(fname, who), kid_timeline(who))
    out["assets/Armatures/awakeMom.csb"] = _mm.family_file("mom")
    out["assets/Armatures/awakeGeometery.csb"] = container(
        "awakeGeometery", GEO_ITEMS, ("geoOpen.png", (610, 320)), None, "geoClosed.png",
        (610, 320), "open")
    out["assets/Armatures/awakeBag.csb"] = container(
        "awakeBag", BAG_ITEMS, ("bagBack.png", (600, 280)), ("bagFront.png", (600, 280)),
        "bagClosed.png", (600, 300), None)
    return out
