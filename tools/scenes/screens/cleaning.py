"""Activity 8, table cleaning: the messy dining table made ready for breakfast.

cleaning.csb is the room (960 x 640, design points): the mother beside the table
"bgTable" with five dirty things on it ("dirt0".."dirt4": a banana peel, crumpled paper, an
apple core, a juice box, crumbs, at their homes), two puddles "water0"/"water1" on it and
two cobwebs "spider0"/"spider1" high on the wall, all at full opacity; the bin "dustBin"
(its "dirtFinal" shows the last thing thrown in) which "btnCome" slides in and
"dustBinBack" out; the wiper and the brush on their wall hooks ("wiperBtn"/"brushBtn" at
rest, "brushW"/"spiderW" in the hand, hidden); the plate and the glass on the side
cabinet; the drop area "rect" on the table; "tableBtn"; the tray "grid" with the six
swatches "0".."5" and "tickbtn", above the screen until "gridCome"; the cloth pieces
"sheet0".."sheet5" hidden where the swatches stand when the tray is in. "indi" holds the
pointing hand "handP" (its own file, its hints); "ac" is the fan on the wall.
"""
import importlib.util
import os

from parts import WIDE_BG, Timeline, node, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, figure, REST = _mm.FAMILY, _mm.figure, _mm.REST

C = "cleaning/"
DIRT = [(205.78, 248.73), (338.53, 232.96), (450.12, 249.9), (539.01, 238.35), (656, 232.19)]
WIPER, BRUSH = (76.23, 452.64), (57.1, 340.45)
PLATE, GLASS = (51.25, 262.27), (45.14, 177.26)
TABLE = (430, 200)
WATER = [(300, 262), (590, 258)]
SPIDER = [(140, 570), (720, 570)]
BIN, BIN_OUT = (770, 80), (1100, 80)
RECT = (430, 255)
GRID_OUT = (0, 330)
TRAY_Y = 470


def swatch_x(k):
    return 185 + 85 * k


ANIMS = [("btnCome", 0, 40), ("putDirtInDustBin", 50, 80), ("dustBinBack", 90, 114),
         ("wiperAni", 140, 200), ("spiderAni", 210, 270), ("plateAni", 280, 340), ("plateW", 350, 380),
         ("glassAni", 390, 450), ("glassW", 460, 490), ("tableAni", 500, 560), ("gridCome", 570, 610),
         ("gridBack", 620, 660)]
R = {a: (s, e) for a, s, e in ANIMS}


def pulse(tl, path, anim, amount=0.12, wiggle=6):
    s, e = R[anim]
    m = (s + e) // 2
    tl.track(path, "scale", (s, 1.0, "sineInOut"), (m, 1 + amount, "sineInOut"), (e, 1.0))
    tl.track(path, "rotation", (s, 0, "sineInOut"), ((s + m) // 2, -wiggle, "sineInOut"),
             ((m + e) // 2, wiggle, "sineInOut"), (e, 0))


def room():
    dirt = [sprite(f"dirt{i}", f"DirtyItems/{i}.png", position=p, z=6) for i, p in enumerate(DIRT)]
    swatches = [sprite(str(k), f"{C}swatch{k}.png", position=(swatch_x(k), TRAY_Y)) for k in range(6)]
    sheets = [sprite(f"sheet{k}", f"{C}swatch{k}.png", position=(swatch_x(k), TRAY_Y), visible=False, z=12)
              for k in range(6)]
    root = node("cleaning",
                sprite("bg", C + "bg.png", anchor=(0, 0), position=WIDE_BG),
                ref("ac", "cleaningAc.csb", position=(540, 600), z=1),
                sprite("spider0", C + "cobweb.png", position=SPIDER[0], z=1),
                sprite("spider1", C + "cobweb.png", position=SPIDER[1], z=1),
                ref("mom", "cleaningMom.csb", position=(900, 30), z=2),
                sprite("bgTable", C + "table.png", position=TABLE, z=3),
                sprite("water0", C + "water.png", position=WATER[0], z=4),
                sprite("water1", C + "water.png", position=WATER[1], z=4),
                node("rect", position=RECT, size=(200, 60), anchor=(0.5, 0.5), z=4),
                sprite("plateOnTable", C + "plate.png", position=(380, 262), visible=False, z=5),
                sprite("glassOnTable", C + "glass.png", position=(485, 282), visible=False, z=5),
                *dirt,
                sprite("dustBin", C + "dustBin.png",
                       sprite("dirtFinal", C + "nothing.png", position=(60, 150)), position=BIN_OUT, z=7),
                sprite("wiperBtn", C + "wiper.png", position=WIPER, z=8),
                sprite("brushW", C + "wiper.png", position=WIPER, visible=False, z=9),
                sprite("brushBtn", C + "brush.png", position=BRUSH, z=8),
                sprite("spiderW", C + "brush.png", position=BRUSH, visible=False, z=9),
                sprite("plateBtn", C + "plate.png", position=PLATE, z=8),
                sprite("glassBtn", C + "glass.png", position=GLASS, z=8),
                sprite("tableBtn", C + "tableBtn.png", position=(880, 390), z=8),
                node("grid", sprite("tray", C + "tray.png", position=(470, TRAY_Y)), *swatches,
                     sprite("tickbtn", C + "tick.png", position=(770, TRAY_Y)), position=GRID_OUT, z=11),
                *sheets,
                ref("indi", "cleaningIndication.csb", z=20),
                size=(960, 640))
    tl = Timeline()
    for a, s, e in ANIMS:
        tl.anim(a, s, e)
    s, e = R["btnCome"]
    tl.track("dustBin", "position", (s, BIN_OUT, "backOut"), (e, BIN))
    pulse(tl, "dustBin", "putDirtInDustBin", amount=0.15, wiggle=4)
    s, e = R["dustBinBack"]
    tl.track("dustBin", "position", (s, BIN, "backIn"), (e, BIN_OUT))
    pulse(tl, "wiperBtn", "wiperAni")
    pulse(tl, "brushBtn", "spiderAni")
    pulse(tl, "plateBtn", "plateAni")
    pulse(tl, "glassBtn", "glassAni")
    pulse(tl, "tableBtn", "tableAni", amount=0.18)
    for anim, what in (("plateW", "plateOnTable"), ("glassW", "glassOnTable")):
        s, e = R[anim]
        tl.track(what, "visible", (s, True, "step"), (e, True))
        tl.track(what, "scale", (s, 0.3, "backOut"), (s + 20, 1.0), (e, 1.0))
    s, e = R["gridCome"]
    tl.track("grid", "position", (s, GRID_OUT, "backOut"), (e, (0, 0)))
    s, e = R["gridBack"]
    tl.track("grid", "position", (s, (0, 0), "backIn"), (e, GRID_OUT))
    return scene(root, tl)


def mom():
    f = FAMILY["mom"]
    hy = f["head_y"]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 70, 160)
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (30, (1.02, 1.035), "sineInOut"), (60, 1.0))
    tl.track("headBone", "position", (0, (0, hy), "sineInOut"), (30, (0, hy + 4), "sineInOut"), (60, (0, hy)))
    # ani0: a thumbs-up wave with a nod.
    s, e = 70, 160
    tl.track("leftArmBone", "rotation", (s, REST, "sineOut"), (s + 14, 140, "sineInOut"), (s + 30, 110, "sineInOut"),
             (s + 46, 140, "sineInOut"), (s + 62, 110, "sineInOut"), (e, REST))
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 30, 8, "sineInOut"), (s + 60, -6, "sineInOut"), (e, 0))
    return scene(figure("mom", f), tl)


def indication():
    """The pointing hand: each hint taps (or rubs over) the thing to take; frame 0 rests it
    on the first dirty thing, where it starts shown."""
    # The finger tip lies right of and below the picture's centre.
    dx, tip = -28, 53
    tl = Timeline()
    root = node("indi", sprite("handP", C + "hand.png", position=(DIRT[0][0] + dx, DIRT[0][1] + tip + 10)))
    hints = [(f"indi{i}", DIRT[i]) for i in range(5)]
    hints += [("waterIndi", WATER[0]), ("spiderIndi", SPIDER[0]), ("plateIndi", PLATE), ("glassIndi", GLASS)]
    f = 0
    for name, (x, y) in hints:
        s, e = f, f + 60
        tl.anim(name, s, e)
        # The cobwebs are at the top of the wall: there the glove points up at them.
        up_at = name == "spiderIndi"
        tl.track("handP", "rotation", (s, 180 if up_at else 0, "step"), (e, 180 if up_at else 0))
        x += -dx if up_at else dx
        if name in ("waterIndi", "spiderIndi"):
            yy = y - tip if up_at else y + tip
            tl.track("handP", "position", (s, (x - 40, yy), "sineInOut"), (s + 15, (x + 40, yy), "sineInOut"),
                     (s + 30, (x - 40, yy), "sineInOut"), (s + 45, (x + 40, yy), "sineInOut"), (e, (x - 40, yy)))
        elif name in ("plateIndi", "glassIndi"):  # from the thing to the table
            tl.track("handP", "position", (s, (x, y + tip), "sineInOut"), (s + 40, (RECT[0] + dx, RECT[1] + tip)),
                     (e, (RECT[0] + dx, RECT[1] + tip)))
        else:
            up, down = (x, y + tip + 24), (x, y + tip)
            tl.track("handP", "position", (s, up, "sineIn"), (s + 15, down, "sineOut"), (s + 30, up, "sineIn"),
                     (s + 45, down, "sineOut"), (e, up))
        f += 70
    # Going to a frame sets every track, the later in the file winning: the first hint's
    # track goes last, so frame 0 shows the hand on the first dirty thing.
    tl.tracks.reverse()
    return scene(root, tl)


def ac():
    tl = Timeline().anim("ani0", 0, 60)
    tl.track("fan", "rotation", (0, 0), (60, 360))
    root = node("ac", sprite("body", C + "ac.png"), sprite("fan", C + "fan.png", position=(60, 2)))
    return scene(root, tl)


def files():
    return {
        "assets/scenes/cleaning.csb": room(),
        "assets/Armatures/cleaningMom.csb": mom(),
        "assets/Armatures/cleaningIndication.csb": indication(),
        "assets/Armatures/cleaningAc.csb": ac(),
    }
