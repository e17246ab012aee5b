"""Activity 3, spa and make-up: three children at the spa, cared for one after the other.

spaAndMakeUp.csb is the room (960 x 640, design points). On the left the boy sits in a
bubble bath under the shower; on the right stands a lilac spa armchair with the first
girl in it; the second girl waits on the pink bench in the middle, behind the low table
where each child's tools are brought ("btnCome": soap and towel; "girl1BtnCome": ear
sticks, steamer, pimple remover; "girl2BtnCome", which also swaps the girls: cucumber
slices and the two make-up buttons). "rect0" (a glowing ring, shown by the prompts that
need it) lies over the boy's face, then over the first girl's. The ear panel "earClean"
(its own file) waits below the screen at (0, -788); the game slides it to (0, 0) and back.
The make-up tray "grid" is hidden in the file; the game shows it and fills its cells.

Each animation keys, at its first frame, what it needs, and never what the game moves
or shows itself (the tools in the hand, "soap2", "steamer2", "pimpleRemover2", "handP0",
the faces' foam, dirt, drops, steam and make-up); the tracks of earlier animations go
last, so frame 0 is the room as it starts.
"""
import importlib.util
import os

from parts import WIDE_DIM, Timeline, node, particle, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, REST, FP = _mm.FAMILY, _mm.REST, _mm.P

S = "spaAndMakeUp/"

# --- where things are -----------------------------------------------------------------
BOY = (250, 22)            # in the tub
BOY_SCALE = 1.4
BOY_FACE = (250, 246)
CHAIR = (700, 40)          # the girl in the spa chair
CHAIR_SCALE = 1.45
GIRL1_FACE = (700, 278)
GIRL2_EYES = (700, 275)    # girl2 in the chair
BENCH = (480, 175)         # the girl waiting on the bench
BENCH_SCALE = 0.95
SOAP = (176.01, 97.06)
TOWEL = (496.25, 100.43)
STEAMER = (479.47, 116.13)
REMOVER = (817.43, 103.07)
EAR_STICK = (585, 108)
CUCUMBER = (500, 105)
BTN = [(400, 110), (600, 110)]
SHOWER = (225, 545)
WATER = (236, 402)
BELOW = -170               # tools wait below the table edge, off the tallest view
PANEL_OFF = (0, -788)

ANIMS = [  # name, start, end (60 frames a second)
    ("characterCome", 0, 90), ("btnCome", 100, 140), ("soapAni", 150, 210),
    ("showerAni", 220, 280), ("showerW", 290, 560), ("towelAni", 570, 630),
    ("girl1BtnCome", 640, 700), ("earStickAni", 710, 770), ("steamerAni", 780, 840),
    ("pimpleRemoverAni", 850, 910), ("girl2BtnCome", 920, 1040), ("darkCircleAni", 1050, 1110),
    ("darkCircleW", 1120, 1440), ("makeUpBtnsAni", 1450, 1510),
]
R = {n: (s, e) for n, s, e in ANIMS}


# --- helpers ----------------------------------------------------------------------------
def hold(tl, rng, path, prop, value):
    s, e = rng
    tl.track(path, prop, (s, value, "step"), (e, value))


def pulse(tl, rng, path, base=1.0, amount=0.12):
    s, e = rng
    m = (s + e) // 2
    tl.track(path, "scale", (s, base, "sineInOut"), (m, base * (1 + amount), "sineInOut"), (e, base))


def wiggle(tl, rng, path, degrees=8):
    s, e = rng
    q = (e - s) // 4
    tl.track(path, "rotation", (s, 0, "sineInOut"), (s + q, -degrees, "sineInOut"),
             (s + 2 * q, degrees, "sineInOut"), (s + 3 * q, -degrees, "sineInOut"), (e, 0))


def tap_hint(tl, rng, target, hand="hintHand"):
    """The white glove taps the target over and over."""
    s, e = rng
    x, y = target
    up, down = (x + 5, y + 58), (x + 5, y + 44)
    keys, f = [], s
    while f + 30 <= e:
        keys += [(f, up, "sineIn"), (f + 12, down, "sineOut"), (f + 24, up), (f + 30, up)]
        f += 30
    if keys[-1][0] < e:
        keys.append((e, up))
    keys = [k for i, k in enumerate(keys) if i == 0 or k[0] != keys[i - 1][0]]
    tl.track(hand, "position", *keys)
    hold(tl, rng, hand, "visible", True)


def no_hint(tl, rng, hand="hintHand"):
    hold(tl, rng, hand, "visible", False)


def slide(tl, rng, path, a, b, at=0, length=24, ease="backOut"):
    s, e = rng
    keys = [(s, a)]
    if at:
        keys.append((s + at, a, ease))
    else:
        keys[0] = (s, a, ease)
    keys += [(s + at + length, b), (e, b)]
    tl.track(path, "position", *keys)


def walk(tl, rng, who, a, b, sa, sb):
    """A child walks from a to b (a bob in each step) and changes size."""
    s, e = rng
    end = min(s + 80, e)
    keys = [(s, a, "sineInOut")]
    for i in range(1, 4):
        t = i / 4
        keys.append((s + int(80 * t), (a[0] + (b[0] - a[0]) * t,
                                        a[1] + (b[1] - a[1]) * t + (12 if i % 2 else 0)), "sineInOut"))
    keys += [(end, b), (e, b)]
    tl.track(who, "position", *keys)
    tl.track(who, "scale", (s, sa, "sineInOut"), (end, sb), (e, sb))


# --- the children -----------------------------------------------------------------------
def kid(name, who, face_extra, face_on_top=False):
    """A child from the family's parts, standing, with things of this spa on the face."""
    f = FAMILY[who]
    sx, sy = f["shoulder"]
    arm_anchor = (0.5, 1 - 5 / f["arm_len"])
    face = [sprite("eyes", FP + "eyes.png", position=(0, 4)),
            sprite("mouth", FP + "mouth.png", position=(0, -22))] + face_extra
    main = node("mainBone",
                node("leftArmBone", sprite("leftArm", FP + f["arm"] + ".png", anchor=arm_anchor),
                     position=(-sx, sy), rotation=REST),
                node("bodyBone", sprite("body", FP + f["body"] + ".png", anchor=(0.5, 0))),
                node("rightArmBone", sprite("rightArm", FP + f["arm"] + ".png", anchor=arm_anchor,
                                            flipX=True),
                     position=(sx, sy), rotation=-REST),
                node("headBone",
                     sprite("head", FP + "head.png"),
                     # Drawn over the hair where the hood or the earrings must lie on it.
                     node("faceBone", *face, position=(0, -4), z=1 if face_on_top else 0),
                     node("hairBone", sprite("hair", FP + f["hair"] + ".png"),
                          position=(0, f["hair_y"])),
                     position=(0, f["head_y"])))
    return node(name, main)


def boy_file():
    # The foam starts clear and the dirt dark: the soap raises one and lowers the other.
    face = [sprite("dust0", S + "dust.png", position=(-26, -12), opacity=255),
            sprite("dust1", S + "dust.png", position=(20, 24), rotation=20, opacity=255),
            sprite("soap", S + "foam.png", position=(0, 10), opacity=0),
            particle("soapParticle0", "particles/soapBubbles.plist", position=(-30, -14),
                     visible=False),
            particle("soapParticle1", "particles/soapBubbles.plist", position=(30, -14),
                     visible=False),
            sprite("drops", S + "drops.png", position=(0, 4), opacity=0)]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 61, 160)
    _mm.breathing(tl, FAMILY["boy"])
    _mm.GESTURES["boy"](tl)
    return scene(kid("spaAndMakeUpBoy", "boy", face), tl)


def girl1_file():
    face = [sprite(f"pimple{i}", S + "pimple.png", position=p)
            for i, p in enumerate([(-26, -14), (28, -10), (4, -38)])]
    face += [node("streamerBackBone", sprite("hood", S + "hoodBack.png"), position=(0, 66),
                  visible=False),
             particle("ParticleSteam", "particles/hairSteam.plist", position=(0, 36),
                      visible=False),
             sprite("streamerFront", S + "hoodFront.png", position=(0, 30), visible=False),
             # The remover as it works in "pimpleRemover" (the scene's own waits hidden).
             sprite("remover", S + "pimpleRemover.png", position=(60, -20), anchor=(0.5, 0.82),
                    scale=0.55, visible=False)]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 61, 160).anim("pimpleRemover", 170, 300)
    _mm.breathing(tl, FAMILY["girl1"])
    _mm.GESTURES["girl1"](tl)
    # "pimpleRemover" (2.17 s): the remover presses each pimple in turn and it is gone.
    pimples = [(-26, -14), (28, -10), (4, -38)]
    keys = [(170, (60, -20), "sineInOut")]
    presses = [(170, 0.55)]
    f = 180
    for i, p in enumerate(pimples):
        keys += [(f, p, "sineInOut"), (f + 30, p, "sineInOut")]
        presses += [(f + 8, 0.55, "sineIn"), (f + 15, 0.46, "sineOut"), (f + 22, 0.55)]
        tl.track(f"pimple{i}", "scale", (170, 1.0, "step"), (f + 15, 1.0, "backIn"), (f + 24, 0.0),
                 (300, 0.0))
        f += 38
    keys += [(f, (60, -20)), (300, (60, -20))]
    tl.track("remover", "position", *keys)
    tl.track("remover", "scale", *presses, (300, 0.55))
    # (Hidden before its range too, for the first frame the game goes to.)
    tl.track("remover", "visible", (169, False, "step"), (170, True, "step"), (299, True, "step"),
             (300, False))
    return scene(kid("spaAndMakeUpGirl1", "girl1", face, face_on_top=True), tl)


def girl2_file():
    face = [sprite("darkCircle", S + "darkCircle.png", position=(0, -8), opacity=255),
            sprite("blushOn", S + "item_1/0.png", position=(0, -10), scale=0.414, visible=False),
            sprite("earing", S + "item_0/0.png", position=(0, -30), scale=0.414, visible=False)]
    tl = Timeline().anim("breaking", 0, 60).anim("ani0", 61, 160)
    _mm.breathing(tl, FAMILY["girl2"])
    _mm.GESTURES["girl2"](tl)
    return scene(kid("spaAndMakeUpGirl2", "girl2", face, face_on_top=True), tl)


# --- the ear panel ----------------------------------------------------------------------
TOOL_HOMES = [(105.66, 452.85), (94.23, 272.76), (92.88, 241.53)]
DIRT = [(500, 450), (560, 470), (640, 400), (610, 250)]
GERMS = [(480, 320), (620, 160)]
RASHES = [(470, 200), (540, 130), (670, 320)]
EAR_ANIMS = [("dirtAni", 0, 60), ("germAni", 70, 130), ("cottonAni", 140, 200)]


def ear_file():
    er = {n: (s, e) for n, s, e in EAR_ANIMS}
    tools = [("0", "dirtW", "earCleaner.png"), ("1", "germW", "laser.png"),
             ("2", "cottonW", "cottonPad.png")]
    kids = [sprite("dim", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=120),
            sprite("card", S + "earPanel.png", position=(470, 320), z=1),
            sprite("ear", S + "ear.png", position=(560, 320), z=2)]
    kids += [sprite(f"dirt{i}", S + "earDirt.png", position=p, z=3) for i, p in enumerate(DIRT)]
    kids += [sprite(f"germ{i}", S + "germ.png", position=p, z=3) for i, p in enumerate(GERMS)]
    kids += [sprite(f"rashes{i}", S + "rash.png", position=p, z=3) for i, p in enumerate(RASHES)]
    for i, (rest, hand, pic) in enumerate(tools):
        kids.append(sprite(rest, S + pic, position=TOOL_HOMES[i], visible=(i == 0), z=4))
    for i, (rest, hand, pic) in enumerate(tools):
        kids.append(sprite(hand, S + pic, position=TOOL_HOMES[i], visible=False, z=6))
    # The game's pointing hands; each tool's hint puts them by its spots (below).
    kids += [sprite("handP0", "map/hand.png", position=(535, 540), visible=False, z=7),
             sprite("handP1", "map/hand.png", position=(485, 392), visible=False, z=7),
             sprite("handP2", "map/hand.png", position=(475, 272), visible=False, z=7),
             sprite("hintHand", "map/hand.png", position=(110, 520), visible=False, z=8,
                    opacity=230)]
    root = node("spaAndMakeUpEarClean", *kids, size=(960, 640))
    tl = Timeline()
    for n, s, e in EAR_ANIMS:
        tl.anim(n, s, e)
    # Each hint shows its own tool on the rack (the one before is put away) and taps it.
    shown = {"dirtAni": "0", "germAni": "1", "cottonAni": "2"}
    for anim, rest in shown.items():
        for other in ("0", "1", "2"):
            hold(tl, er[anim], other, "visible", other == rest)
        pulse(tl, er[anim], rest, amount=0.15)
        wiggle(tl, er[anim], rest, 10)
        tap_hint(tl, er[anim], TOOL_HOMES[int(rest)])
    # All three hands point at dirt while the cleaner is in the hand; the laser and the
    # cotton each take one of them back to their own spots.
    for hand, spot in (("handP0", DIRT[0]), ("handP1", DIRT[2]), ("handP2", DIRT[3])):
        hold(tl, er["dirtAni"], hand, "position", (spot[0] + 5, spot[1] + 45))
    hold(tl, er["germAni"], "handP1", "position", (GERMS[0][0] + 5, GERMS[0][1] + 45))
    hold(tl, er["cottonAni"], "handP2", "position", (RASHES[0][0] + 5, RASHES[0][1] + 45))
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


# --- the room ---------------------------------------------------------------------------
def room_file():
    tools_off = lambda p: (p[0], BELOW)  # noqa: E731
    root = node(
        "spaAndMakeUp",
        sprite("bg", S + "bg.png", position=(480, 320)),
        sprite("window", "Animations/Window/0.png", position=(480, 520), z=1),
        sprite("shower", S + "shower.png", position=SHOWER, z=1),
        sprite("chairBack", S + "chairBack.png", position=(700, 190), z=1),
        sprite("tub", S + "tub.png", position=(250, 105), z=3),
        sprite("bench", S + "bench.png", position=(480, 205), z=3),
        sprite("chairFront", S + "chairFront.png", position=(700, 75), z=4),
        sprite("table", S + "table.png", position=(505, 40), z=5),
        # The bar of soap comes before the children (a lower z, since children are kept in
        # z order), so a search by name finds it before the boy's foam, also "soap"; its
        # global z draws it over the tub all the same.
        sprite("soap", S + "soap.png", position=tools_off(SOAP), z=1, globalZ=1),
        sprite("soap2", S + "soap.png", sprite("tick", S + "check.png", position=(74, 46)),
               position=SOAP, visible=False, z=6),
        sprite("towel", S + "towel.png", position=tools_off(TOWEL), z=6),
        sprite("towelW", S + "towelW.png", position=TOWEL, visible=False, z=9),
        sprite("earCottonStick", S + "earStick.png", position=tools_off(EAR_STICK), z=6),
        sprite("steamer", S + "steamer.png", position=tools_off(STEAMER), z=9),
        sprite("steamer2", S + "steamer.png", sprite("tick", S + "check.png", position=(86, 100)),
               position=STEAMER, visible=False, z=6),
        sprite("pimpleRemover", S + "pimpleRemover.png", position=tools_off(REMOVER), z=9),
        sprite("pimpleRemover2", S + "pimpleRemover.png",
               sprite("tick", S + "check.png", position=(66, 96)),
               position=REMOVER, visible=False, z=6),
        sprite("eyeDarkRemover", S + "cucumber.png", position=tools_off(CUCUMBER), z=9),
        sprite("btn0", S + "btnEarring.png", position=tools_off(BTN[0]), z=6),
        sprite("btn1", S + "btnBlush.png", position=tools_off(BTN[1]), z=6),
        ref("boy", "spaAndMakeUpBoy.csb", position=(BOY[0], -150), scale=BOY_SCALE, z=2),
        ref("girl1", "spaAndMakeUpGirl1.csb", position=(1060, CHAIR[1]), scale=CHAIR_SCALE, z=2),
        ref("girl2", "spaAndMakeUpGirl2.csb", position=(-90, BENCH[1]), scale=BENCH_SCALE, z=2),
        sprite("showerWater", S + "showerWater.png", position=WATER, visible=False, z=7),
        sprite("rect0", "awake/target.png", position=BOY_FACE, scale=1.1, opacity=0, z=8),
        sprite("handP0", "map/hand.png", position=(BOY_FACE[0] + 70, BOY_FACE[1] + 100),
               visible=False, z=10),
        sprite("hintHand", "map/hand.png", position=(480, 300), visible=False, z=11, opacity=230),
        sprite("grid", S + "tray.png",
               sprite("up", S + "arrowUp.png", position=(46, 350)),
               sprite("down", S + "arrowDown.png", position=(46, 16)),
               position=(75, 330), visible=False, z=12),
        ref("earClean", "spaAndMakeUpEarClean.csb", position=PANEL_OFF, z=20),
        size=(960, 640))

    tl = Timeline()
    for n, s, e in ANIMS:
        tl.anim(n, s, e)

    def ring(anim, face):
        """rect0 glows over the face to rub, and handP0 (the game's) waits beside it."""
        hold(tl, R[anim], "rect0", "position", face)
        hold(tl, R[anim], "rect0", "opacity", 255)
        pulse(tl, R[anim], "rect0", base=1.1, amount=0.1)
        hold(tl, R[anim], "handP0", "position", (face[0] + 70, face[1] + 100))

    def no_ring(anim):
        hold(tl, R[anim], "rect0", "opacity", 0)

    # characterCome: the boy pops up out of the bubbles, the first girl walks in to the
    # spa chair and the second to the bench.
    s, e = R["characterCome"]
    tl.track("boy", "position", (s, (BOY[0], -150), "backOut"), (s + 40, BOY), (e, BOY))
    walk(tl, R["characterCome"], "girl1", (1060, CHAIR[1]), CHAIR, CHAIR_SCALE, CHAIR_SCALE)
    walk(tl, R["characterCome"], "girl2", (-90, BENCH[1]), BENCH, BENCH_SCALE, BENCH_SCALE)
    no_ring("characterCome")
    no_hint(tl, R["characterCome"])

    # btnCome: the soap and the towel come up onto the tub and the table.
    slide(tl, R["btnCome"], "soap", (SOAP[0], BELOW), SOAP)
    slide(tl, R["btnCome"], "towel", (TOWEL[0], BELOW), TOWEL, at=8)
    hold(tl, R["btnCome"], "rect0", "position", BOY_FACE)
    no_ring("btnCome")
    no_hint(tl, R["btnCome"])

    # soapAni (loop): the soap wiggles, the ring glows on the boy's face, the glove taps it.
    pulse(tl, R["soapAni"], "soap", amount=0.15)
    wiggle(tl, R["soapAni"], "soap")
    ring("soapAni", BOY_FACE)
    tap_hint(tl, R["soapAni"], SOAP)

    # showerAni (loop): the shower head nods; the glove taps it.
    pulse(tl, R["showerAni"], "shower", amount=0.1)
    wiggle(tl, R["showerAni"], "shower", 5)
    no_ring("showerAni")
    tap_hint(tl, R["showerAni"], (SHOWER[0] + 10, SHOWER[1] - 40))

    # showerW (4.5 s): water pours onto the boy, shimmering, then stops.
    s, e = R["showerW"]
    tl.track("showerWater", "visible", (s, True, "step"), (e - 1, True, "step"), (e, False))
    tl.track("showerWater", "scale", *[(f, (1.0, 1.0) if (f - s) // 10 % 2 == 0 else (1.06, 1.0))
                                       for f in range(s, e + 1, 10)])
    tl.track("showerWater", "opacity", (s, 0), (s + 12, 230), (e - 12, 230), (e, 0))
    tl.track("shower", "rotation", (s, 0, "step"), (e, 0))
    tl.track("shower", "scale", (s, 1.0, "step"), (e, 1.0))
    no_ring("showerW")
    no_hint(tl, R["showerW"])

    # towelAni (loop): the towel wiggles, the ring glows on the boy's face.
    pulse(tl, R["towelAni"], "towel", amount=0.15)
    wiggle(tl, R["towelAni"], "towel")
    ring("towelAni", BOY_FACE)
    tap_hint(tl, R["towelAni"], TOWEL)

    # girl1BtnCome: the towel goes; the ear sticks, the steamer and the remover come up;
    # the ring moves to the first girl.
    s, e = R["girl1BtnCome"]
    tl.track("towel", "position", (s, TOWEL, "backIn"), (s + 14, (TOWEL[0], BELOW)), (e, (TOWEL[0], BELOW)))
    slide(tl, R["girl1BtnCome"], "steamer", (STEAMER[0], BELOW), STEAMER, at=16)
    slide(tl, R["girl1BtnCome"], "earCottonStick", (EAR_STICK[0], BELOW), EAR_STICK, at=22)
    slide(tl, R["girl1BtnCome"], "pimpleRemover", (REMOVER[0], BELOW), REMOVER, at=28)
    hold(tl, R["girl1BtnCome"], "rect0", "position", GIRL1_FACE)
    no_ring("girl1BtnCome")
    no_hint(tl, R["girl1BtnCome"])

    # earStickAni (loop): the cup of ear sticks wiggles; the glove taps it.
    pulse(tl, R["earStickAni"], "earCottonStick", amount=0.15)
    wiggle(tl, R["earStickAni"], "earCottonStick")
    no_ring("earStickAni")
    tap_hint(tl, R["earStickAni"], EAR_STICK)

    for anim, path, home in (("steamerAni", "steamer", STEAMER),
                             ("pimpleRemoverAni", "pimpleRemover", REMOVER)):
        pulse(tl, R[anim], path, amount=0.12)
        wiggle(tl, R[anim], path, 6)
        ring(anim, GIRL1_FACE)
        tap_hint(tl, R[anim], home)

    # girl2BtnCome: the first girl, all fresh, goes to the bench and the second takes the
    # chair; the ear sticks go; the cucumber slices and the make-up buttons come up.
    s, e = R["girl2BtnCome"]
    walk(tl, R["girl2BtnCome"], "girl1", CHAIR, BENCH, CHAIR_SCALE, BENCH_SCALE)
    walk(tl, R["girl2BtnCome"], "girl2", BENCH, CHAIR, BENCH_SCALE, CHAIR_SCALE)
    tl.track("girl2", "z", (s, 3, "step"), (s + 80, 2, "step"), (e, 2))
    tl.track("earCottonStick", "position", (s, EAR_STICK, "backIn"), (s + 14, (EAR_STICK[0], BELOW)),
             (e, (EAR_STICK[0], BELOW)))
    slide(tl, R["girl2BtnCome"], "eyeDarkRemover", (CUCUMBER[0], BELOW), CUCUMBER, at=60)
    slide(tl, R["girl2BtnCome"], "btn0", (BTN[0][0], BELOW), BTN[0], at=70)
    slide(tl, R["girl2BtnCome"], "btn1", (BTN[1][0], BELOW), BTN[1], at=78)
    no_ring("girl2BtnCome")
    no_hint(tl, R["girl2BtnCome"])

    # darkCircleAni (loop): the cucumber slices wiggle; the glove taps them.
    pulse(tl, R["darkCircleAni"], "eyeDarkRemover", amount=0.15)
    wiggle(tl, R["darkCircleAni"], "eyeDarkRemover")
    no_ring("darkCircleAni")
    tap_hint(tl, R["darkCircleAni"], CUCUMBER)

    # darkCircleW (5.33 s): the slices rest on the second girl's eyes, then go back.
    s, e = R["darkCircleW"]
    tl.track("eyeDarkRemover", "position", (s, CUCUMBER, "sineInOut"), (s + 30, GIRL2_EYES),
             (e - 40, GIRL2_EYES, "sineInOut"), (e, CUCUMBER))
    tl.track("eyeDarkRemover", "scale", (s, 1.0, "step"), (e, 1.0))
    tl.track("eyeDarkRemover", "rotation", (s, 0, "step"), (e, 0))
    no_ring("darkCircleW")
    no_hint(tl, R["darkCircleW"])

    # makeUpBtnsAni (loop): the two make-up buttons bounce in turn.
    s, e = R["makeUpBtnsAni"]
    m = (s + e) // 2
    tl.track("btn0", "scale", (s, 1.0, "sineInOut"), (s + 15, 1.15, "sineInOut"), (m, 1.0), (e, 1.0))
    tl.track("btn1", "scale", (s, 1.0), (m, 1.0, "sineInOut"), (m + 15, 1.15, "sineInOut"), (e, 1.0))
    no_ring("makeUpBtnsAni")
    no_hint(tl, R["makeUpBtnsAni"])

    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def files():
    return {"assets/scenes/spaAndMakeUp.csb": room_file(),
            "assets/Armatures/spaAndMakeUpBoy.csb": boy_file(),
            "assets/Armatures/spaAndMakeUpGirl1.csb": girl1_file(),
            "assets/Armatures/spaAndMakeUpGirl2.csb": girl2_file(),
            "assets/Armatures/spaAndMakeUpEarClean.csb": ear_file()}
