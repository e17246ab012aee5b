"""Activity 10, dish washing: the kitchen sink, eight dirty plates and the dish rack.

dishWashing.csb is the room (960 x 640, design points): the tiled wall, the mother behind
the worktop ("counterFront" hides her below the waist), the sink basin at the right with
the tap above it ("nullBtn" is the tap's touch area, "waterParticle" its running water,
hidden), the eight dirty plates in two piles on the worktop at the left ("dirtyPlate0" and
"dirtyPlate4" on top),
the soap bottle, the sponge on the worktop's front edge and the towel hanging on a
cupboard door ("towel" at rest, "towelW" in the hand, hidden). On the plate in the sink:
the foam "soapBubble" and the drops "drop" at opacity 0, "cleanPlate" hidden. The dish
rack on the wall (its touch area "rect") holds "cabinetPlate0".."7", hidden.
"indication" (dishWashingIndication.csb) is the pointing hand; its frame 0 shows nothing.

A track acts only while an animation whose frames it keys plays: the room's hints move
only what the game leaves alone (the sponge and the towel are dragged, so their hints
pulse their scale, never their position).
"""
import importlib.util
import os

from parts import WIDE_BG, Timeline, node, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, figure, REST = _mm.FAMILY, _mm.figure, _mm.REST

D = "dishWashing/"
# Two piles of four on the worktop, plates 0 to 3 at the left (0 on top), 4 to 7 beside
# them; a plate rests 32 above the one below, so a tap on one is never in another's box.
PILES_X, STACK_BOTTOM, STACK_STEP = (90, 220), 172, 32
SINK = (792, 104)
SOAP = (340, 232)
SPONGE = (455.96, 106.45)
TOWEL = (578.95, 81.76)
CLEAN = (784, 102.79)
TAP = (850, 210)
RACK = (375, 483)
MOM = (640, 70)


def plate_pos(i):
    return (PILES_X[i // 4], STACK_BOTTOM + STACK_STEP * (3 - i % 4))


ANIMS = [("soapBottleAni", 0, 60), ("soapBottleW", 70, 200), ("spongeAni", 210, 270),
         ("towelAni", 280, 340), ("byeBye", 350, 470)]
R = {a: (s, e) for a, s, e in ANIMS}


def pulse(tl, path, s, e, amount=0.12, wiggle=5):
    m = (s + e) // 2
    tl.track(path, "scale", (s, 1.0, "sineInOut"), (m, 1 + amount, "sineInOut"), (e, 1.0))
    tl.track(path, "rotation", (s, 0, "sineInOut"), ((s + m) // 2, -wiggle, "sineInOut"),
             ((m + e) // 2, wiggle, "sineInOut"), (e, 0))


def room():
    plates = [sprite(f"dirtyPlate{i}", f"{D}dirty{i}.png", position=plate_pos(i), z=20 - i)
              for i in range(8)]
    rack = [sprite(f"cabinetPlate{i}", D + "rackPlate.png", position=(RACK[0] - 103 + 34 * i, RACK[1] + 9),
                   visible=False, z=4) for i in range(8)]
    root = node("dishWashing",
                sprite("bg", D + "bg.png", anchor=(0, 0), position=WIDE_BG),
                sprite("cabinet", D + "cabinet.png", position=RACK, z=3),
                *rack,
                node("rect", position=RACK, size=(320, 162), anchor=(0.5, 0.5), z=5),
                ref("mom", "dishWashingMom.csb", position=MOM, z=6),
                sprite("counterFront", D + "counterFront.png", anchor=(0, 0), z=7),
                sprite("waterParticle", D + "water.png", position=(815, 190), visible=False, z=8),
                sprite("tap", D + "tap.png", position=TAP, z=9),
                node("nullBtn", position=TAP, size=(100, 156), anchor=(0.5, 0.5), z=9),
                sprite("cleanPlate", D + "0.png", position=CLEAN, visible=False, z=10),
                sprite("drop", D + "drops.png", position=(SINK[0], SINK[1] + 4), opacity=0, z=12),
                sprite("soapBubble", D + "foam.png", position=(SINK[0], SINK[1] + 10), opacity=0, z=13),
                *plates,
                sprite("soapBottle", D + "soapBottle.png", position=SOAP, z=30),
                sprite("sponge", D + "sponge.png", position=SPONGE, z=31),
                sprite("towel", D + "towel.png", position=TOWEL, z=31),
                sprite("towelW", D + "towelW.png", position=TOWEL, visible=False, z=32),
                sprite("byeSign", D + "byeBye.png", position=(480, 400), scale=0, z=40),
                ref("indication", "dishWashingIndication.csb", z=50),
                size=(960, 640))
    tl = Timeline()
    for a, s, e in ANIMS:
        tl.anim(a, s, e)
    pulse(tl, "soapBottle", *R["soapBottleAni"])
    # soapBottleW: the bottle flies over the sink, tips and squeezes soap, and goes back.
    s, e = R["soapBottleW"]
    over = (SINK[0] - 40, SINK[1] + 150)
    tl.track("soapBottle", "position", (s, SOAP, "sineInOut"), (s + 30, over), (e - 30, over, "sineInOut"),
             (e - 4, SOAP), (e, SOAP))
    tl.track("soapBottle", "rotation", (s, 0, "sineInOut"), (s + 30, 140), (s + 50, 140, "sineInOut"),
             (s + 60, 125, "sineInOut"), (s + 70, 140, "sineInOut"), (e - 30, 140, "sineInOut"), (e - 4, 0), (e, 0))
    pulse(tl, "sponge", *R["spongeAni"])
    pulse(tl, "towel", *R["towelAni"])
    # byeBye: the sign pops up and the mother waves.
    s, e = R["byeBye"]
    tl.track("byeSign", "scale", (s, 0.0, "backOut"), (s + 20, 1.0, "sineInOut"), (s + 60, 1.08, "sineInOut"),
             (e, 1.0))
    keys = [(s, -REST, "sineOut"), (s + 14, -150, "sineInOut")]
    for i in range(4):
        keys += [(s + 24 + 20 * i, -120, "sineInOut"), (s + 34 + 20 * i, -150, "sineInOut")]
    keys.append((e, -REST))
    tl.track("mom/rightArmBone", "rotation", *keys)
    return scene(root, tl)


def mom():
    f = FAMILY["mom"]
    hy = f["head_y"]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 70, 170)
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (30, (1.02, 1.035), "sineInOut"), (60, 1.0))
    tl.track("headBone", "position", (0, (0, hy), "sineInOut"), (30, (0, hy + 4), "sineInOut"), (60, (0, hy)))
    # ani0: pleased, she claps her hands twice and nods.
    s, e = 70, 170
    for bone, up in (("leftArmBone", 110), ("rightArmBone", -110)):
        rest = REST if up > 0 else -REST
        tl.track(bone, "rotation", (s, rest, "sineOut"), (s + 16, up, "sineInOut"), (s + 28, up * 0.8, "sineInOut"),
                 (s + 40, up, "sineInOut"), (s + 52, up * 0.8, "sineInOut"), (s + 64, up, "sineInOut"), (e, rest))
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 30, 8, "sineInOut"), (s + 60, -6, "sineInOut"),
             (e, 0))
    return scene(figure("mom", f), tl)


def indication():
    """The pointing hand: frame 0 hides it; each hint taps (or rubs) its target."""
    # The finger tip lies right of and below the picture's centre.
    dx, tip = -28, 53
    targets = {"indi0": (PILES_X[0], plate_pos(0)[1] + 10), "indi4": (PILES_X[1], plate_pos(4)[1] + 10),
               "indi2": (TAP[0], TAP[1] + 50)}
    tl = Timeline()
    root = node("indication", sprite("hand", D + "hand.png", position=(480, 700), visible=False))
    spans = {"indi0": (10, 70), "indi1": (80, 140), "indi2": (150, 210), "indi3": (220, 280), "indi4": (290, 350)}
    vis = [(0, False, "step")]
    for name, (s, e) in spans.items():
        tl.anim(name, s, e)
        vis += [(s, True, "step"), (e, True, "step")]
        tl.track("hand", "rotation", (s, 90 if name == "indi3" else 0, "step"), (e, 90 if name == "indi3" else 0))
        if name == "indi1":  # rubbing over the plate in the sink, left and right
            y = SINK[1] + 40 + tip
            a, b = SINK[0] + dx - 50, SINK[0] + dx + 50
            tl.track("hand", "position", (s, (a, y), "sineInOut"), (s + 15, (b, y), "sineInOut"),
                     (s + 30, (a, y), "sineInOut"), (s + 45, (b, y), "sineInOut"), (e, (a, y)))
            continue
        if name == "indi3":
            # Above the rack the glove would stand under the banner at the top: it
            # points at the rack from its right side instead, turned a quarter.
            x, y = RACK[0] + 110, RACK[1]
            right, left = (x + 70, y), (x + 55, y)
            tl.track("hand", "position", (s, right, "sineIn"), (s + 15, left, "sineOut"), (s + 30, right, "sineIn"),
                     (s + 45, left, "sineOut"), (e, right))
            continue
        x, y = targets[name]
        up, down = (x + dx, y + tip + 24), (x + dx, y + tip)
        tl.track("hand", "position", (s, up, "sineIn"), (s + 15, down, "sineOut"), (s + 30, up, "sineIn"),
                 (s + 45, down, "sineOut"), (e, up))
    vis.append((360, False))
    tl.track("hand", "visible", *vis)
    return scene(root, tl)


def files():
    return {
        "assets/scenes/dishWashing.csb": room(),
        "assets/Armatures/dishWashingMom.csb": mom(),
        "assets/Armatures/dishWashingIndication.csb": indication(),
    }
