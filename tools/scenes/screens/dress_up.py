"""Activity 4, dress-up: three children in their bedroom, dressed from a tray.

dressUp.csb is the room (960 x 640). The elder girl "char1", the younger girl "char2" and
the boy "char3" stand side by side in plain clothes, as the game places them when the
first girl is chosen; the game moves and scales them (the chosen child larger and lower).
Each child carries its tap area "rect1".."rect3" (a plain node over the tummy), so the
area follows the child. A wall clock ("clock", dressClock.csb) ticks and a floor lamp
("light", dressLight.csb) glows, each on "ani0" of its own file.

Along the left edge "buttonGrid" holds the category buttons "btn0".."btn8" (three a
child: clothes, bag, glasses); the first girl's three stand at the panel's three spots,
the others wait off the edge at x = -95. The tray "grid" (its board, page arrows "up" and
"down"; the game adds the thumbnails) waits below the screen; "gridCome" lifts it beside
the buttons and "gridOut" takes it wholly off again. "hand0".."hand2" point down at the
three children; the game shows them in turn.

The children are drawn at the size they show at scale 1, under a wrapper "rig" scaled by
RIG, so the scales the game gives (about 0.2) show them at about their drawn size. Their
clothes are sprites under their bones: the game swaps pictures on them.
"""
import importlib.util
import os

from parts import Timeline, node, ref, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, REST, FP = _mm.FAMILY, _mm.REST, _mm.P

D = "dressUp/"
RIG = 5.0           # a child's drawing is 1/RIG of its file's units
WAIST = 120         # the file's origin sits this far above the feet (drawn points)

# Where the game puts each child when the first girl is chosen (the opening).
PLACES = {"char1": ((515.53, 275.36), 0.21), "char2": ((651, 312.63), 0.19),
          "char3": ((802.97, 305.98), 0.2)}
BUTTON_SPOTS = [(43.49, 470), (46.12, 329.68), (48.94, 194.72)]
OFF_EDGE = -330            # beyond the widest view's left edge (-240)
GRID_OPEN = (130, 110)
GRID_AWAY = (130, -520)
SLOTS = [(68.76, 304.43), (68.76, 191.83), (68.76, 79.24)]   # where the game puts thumbnails
HANDS = [(515, 502), (651, 544), (803, 530)]                  # above each child's head
TAP_AREA = 500      # file units, square, centred on the origin: about 100 points at 0.2


# ---------------------------------------------------------------- the children


def arm(bone, name, x, y, rot, *extra):
    a = sprite(name, D + "arm.png", anchor=(0.5, 1 - 4 / 78))
    return node(bone, a, *extra, position=(x, y), rotation=rot)


def head(who, hy, glasses_z=1):
    f = FAMILY[who]
    return node("headBone",
                sprite("head", FP + "head.png"),
                node("hairBone", sprite("hair", FP + f["hair"] + ".png"), position=(0, f["hair_y"])),
                node("faceBone",
                     sprite("eyes", FP + "eyes.png", position=(0, 4)),
                     sprite("mouth", FP + "mouth.png", position=(0, -22)),
                     sprite("glasses", D + "blank.png", position=(0, 4), visible=False),
                     position=(0, -4), z=glasses_z),
                position=(0, hy))


def girl(name, who, upper, lower, bag):
    """bag: "backpack" (bagBackBone/bagBack behind, bagFrontBone/bagFront straps in front)
    or "handbag" (bagBone/bag hanging from the right hand)."""
    kids = []
    if bag == "backpack":
        kids.append(node("bagBackBone", sprite("bagBack", D + "blank.png", scale=1.25),
                         position=(0, 150), z=-1))
    kids += [node("bodyBone",
                  sprite("legs", D + f"{who}/legs.png", position=(0, 42)),
                  sprite(upper, D + f"{who}/{upper}.png", position=(0, 148)),
                  sprite(lower, D + f"{who}/{lower}.png", position=(0, 88)), z=0),
             arm("leftArmBone", "leftArm", -36, 180, REST),
             arm("rightArmBone", "rightArm", 36, 180, -REST)]
    if bag == "backpack":
        kids.append(node("bagFrontBone", sprite("bagFront", D + "blank.png", visible=False),
                         position=(0, 148), z=2))
    else:
        kids.append(node("bagBone", sprite("bag", D + "blank.png", anchor=(0.5, 0.95), visible=False),
                         position=(44, 106), z=4))
    kids.append(head(who, 226))
    kids[-1]["z"] = 3
    rig = node("rig", node("mainBone", *kids), position=(0, -WAIST * RIG), scale=RIG)
    return node(name, rig)


def boy(name):
    sleeve = lambda n: sprite(n, D + f"boy/{n}.png", anchor=(0.5, 0.85))  # noqa: E731
    kids = [node("bagBackBone", sprite("bagBack", D + "blank.png", scale=1.25), position=(0, 150), z=-1),
            node("bodyBone",
                 sprite("legs", D + "boy/legs.png", position=(0, 42)),
                 sprite("shorts", D + "boy/shorts.png", position=(0, 86)),
                 sprite("shirt", D + "boy/shirt.png", position=(0, 146))),
            arm("leftShoulderBone", "leftArm", -38, 180, REST, sleeve("leftShoulder")),
            arm("rightShoulderBone", "rightArm", 38, 180, -REST, sleeve("rightShoulder")),
            node("bagFrontBone", sprite("bagFront", D + "blank.png", visible=False), position=(0, 148), z=2),
            head("boy", 224)]
    kids[-1]["z"] = 3
    rig = node("rig", node("mainBone", *kids), position=(0, -WAIST * RIG), scale=RIG)
    return node(name, rig)


def breathing(tl, s, e, hy):
    m = (s + e) // 2
    tl.track("bodyBone", "scale", (s, 1.0, "sineInOut"), (m, (1.02, 1.035), "sineInOut"), (e, 1.0))
    tl.track("headBone", "position", (s, (0, hy), "sineInOut"), (m, (0, hy + 4), "sineInOut"), (e, (0, hy)))


def sway(tl, s, e):
    """The other idle: shifting from foot to foot, the head tipping the other way."""
    q = (e - s) // 4
    tl.track("mainBone", "rotation", (s, 0, "sineInOut"), (s + q, 3, "sineInOut"), (s + 3 * q, -3, "sineInOut"),
             (e, 0))
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + q, -6, "sineInOut"),
             (s + 3 * q, 6, "sineInOut"), (e, 0))


def hop(tl, s, height=26, length=20):
    return [(s, (0, 0), "quadOut"), (s + length // 2, (0, height), "quadIn"), (s + length, (0, 0))]


def arms_up(tl, left, right, s, e, up=150):
    tl.track(left, "rotation", (s, REST, "backOut"), (s + 12, up, "sineInOut"), (e - 12, up, "sineInOut"),
             (e, REST))
    tl.track(right, "rotation", (s, -REST, "backOut"), (s + 12, -up, "sineInOut"), (e - 12, -up, "sineInOut"),
             (e, -REST))


def blink(tl, f):
    tl.track("eyes", "scale", (f, 1.0, "step"), (f + 1, (1, 0.1), "step"), (f + 7, 1.0))


def girl1_timeline():
    tl = (Timeline().anim("breathing", 0, 60).anim("ani0", 70, 150).anim("ani1", 160, 230)
          .anim("ani2", 240, 310))
    breathing(tl, 0, 60, 226)
    # ani0, a new dress: a twirl (the figure turns through its edge and back), then a hop.
    tl.track("mainBone", "scale", (70, 1.0, "sineIn"), (85, (0.05, 1), "sineOut"), (100, (-1, 1), "sineIn"),
             (115, (0.05, 1), "sineOut"), (130, 1.0), (150, 1.0))
    tl.track("mainBone", "position", (70, (0, 0)), *hop(tl, 128, 30, 20), (150, (0, 0)))
    arms_up(tl, "leftArmBone", "rightArmBone", 118, 150, 140)
    blink(tl, 140)
    # ani1, a new backpack: she turns to show it off, side to side, and hops.
    tl.track("mainBone", "rotation", (160, 0, "sineInOut"), (175, -9, "sineInOut"), (195, 9, "sineInOut"),
             (210, 0), (230, 0))
    tl.track("mainBone", "position", (160, (0, 0)), *hop(tl, 206, 22, 20), (230, (0, 0)))
    tl.track("rightArmBone", "rotation", (160, -REST, "sineOut"), (172, -50, "sineInOut"), (214, -50, "sineIn"),
             (230, -REST))
    # ani2, new glasses: a hand goes up to push them on, and a proud nod.
    tl.track("rightArmBone", "rotation", (240, -REST, "backOut"), (256, -155, "sineInOut"),
             (280, -155, "sineIn"), (296, -REST), (310, -REST))
    tl.track("headBone", "rotation", (240, 0, "sineInOut"), (262, 8, "sineInOut"), (280, -4, "sineInOut"),
             (296, 0), (310, 0))
    blink(tl, 290)
    return tl


def girl2_timeline():
    tl = (Timeline().anim("breaking", 0, 90).anim("breathing", 100, 160).anim("ani0", 170, 250)
          .anim("ani1", 260, 340))
    sway(tl, 0, 90)
    breathing(tl, 100, 160, 226)
    # ani0, a new dress or glasses: two happy hops with both arms up.
    tl.track("mainBone", "position", *hop(tl, 176, 28, 20), *hop(tl, 200, 18, 18), (250, (0, 0)))
    arms_up(tl, "leftArmBone", "rightArmBone", 170, 240)
    blink(tl, 242)
    # ani1, a new handbag: she swings it back and forth and tips her head.
    tl.track("bagBone", "rotation", (260, 0, "sineInOut"), (276, 28, "sineInOut"), (292, -24, "sineInOut"),
             (308, 18, "sineInOut"), (324, -8, "sineInOut"), (340, 0))
    tl.track("headBone", "rotation", (260, 0, "sineInOut"), (280, 9, "sineInOut"), (320, 9, "sineInOut"),
             (340, 0))
    tl.track("mainBone", "position", *hop(tl, 316, 16, 20), (340, (0, 0)))
    return tl


def boy_timeline():
    tl = Timeline().anim("breathing", 0, 60).anim("breaking", 70, 160).anim("ani0", 170, 250)
    breathing(tl, 0, 60, 224)
    sway(tl, 70, 160)
    # ani0, anything new: a jump and a big wave.
    tl.track("mainBone", "position", *hop(tl, 170, 34, 22), (250, (0, 0)))
    keys = [(170, -REST, "backOut"), (184, -160, "sineInOut")]
    f = 184
    for _ in range(3):
        keys += [(f + 8, -125, "sineInOut"), (f + 16, -160, "sineInOut")]
        f += 16
    keys += [(250, -REST)]
    tl.track("rightShoulderBone", "rotation", *keys)
    tl.track("headBone", "rotation", (170, 0, "sineInOut"), (190, -8, "sineInOut"), (232, -8, "sineInOut"),
             (250, 0))
    blink(tl, 236)
    return tl


# ---------------------------------------------------------------- clock and lamp


def clock_file():
    root = node("dressClock",
                sprite("body", D + "clockBody.png", position=(0, -27)),
                sprite("pendulum", D + "pendulum.png", anchor=(0.5, 0.97), position=(0, -46), z=-1),
                sprite("secondHand", D + "secondHand.png", anchor=(0.5, 0.06), z=1))
    tl = Timeline().anim("ani0", 0, 240)
    # ani0 (loop, 4 s): the second hand ticks round in twelve steps; the pendulum swings.
    tl.track("secondHand", "rotation", *[(20 * i, 30 * i, "step") for i in range(12)], (240, 360))
    tl.track("pendulum", "rotation", *[(40 * i, -14 if i % 2 == 0 else 14, "sineInOut") for i in range(6)],
             (240, -14))
    return scene(root, tl)


def light_file():
    root = node("dressLight",
                sprite("glow", D + "glow.png", position=(0, 96), opacity=190, z=-1),
                sprite("lamp", D + "lamp.png"))
    tl = Timeline().anim("ani0", 0, 120)
    # ani0 (loop, 2 s): the light breathes warmly around the shade.
    tl.track("glow", "opacity", (0, 170, "sineInOut"), (60, 255, "sineInOut"), (120, 170))
    tl.track("glow", "scale", (0, 0.92, "sineInOut"), (60, 1.06, "sineInOut"), (120, 0.92))
    return scene(root, tl)


# ---------------------------------------------------------------- the room

ANIMS = [("btnAndCharacterCome", 0, 60), ("gridCome", 70, 100), ("gridOut", 110, 135)]
R = {n: (s, e) for n, s, e in ANIMS}


def room_file():
    chars = []
    files = {"char1": "dressGirl1.csb", "char2": "dressGirl2.csb", "char3": "dressBoy.csb"}
    for i, (name, file) in enumerate(files.items()):
        pos, sc = PLACES[name]
        area = node(f"rect{i + 1}", size=(TAP_AREA, TAP_AREA), anchor=(0.5, 0.5))
        r = ref(name, file, position=pos, scale=sc, opacity=0, z=2 + i)
        r["children"] = [area]
        chars.append(r)
    buttons = []
    for k in range(9):
        x, y = BUTTON_SPOTS[k % 3]
        buttons.append(sprite(f"btn{k}", D + f"btn{k}.png", position=(x if k < 3 else OFF_EDGE, y),
                              scale=0, z=6))
    grid = node("grid",
                sprite("gridBg", D + "gridBg.png", position=(70, 190)),
                sprite("up", D + "arrowUp.png", position=(70, 370), z=4),
                sprite("down", D + "arrowDown.png", position=(70, 12), z=4),
                position=GRID_AWAY, size=(140, 400), z=7)
    hands = [sprite(f"hand{i}", "map/hand.png", position=p, visible=(i == 0), z=8) for i, p in enumerate(HANDS)]
    root = node("dressUp",
                sprite("bg", D + "bg.png", position=(480, 320)),
                sprite("wardrobe", D + "wardrobe.png", position=(375, 345)),
                ref("clock", "dressClock.csb", position=(885, 545), z=1),
                ref("light", "dressLight.csb", position=(915, 240), z=1),
                *chars,
                sprite("buttonGrid", D + "buttonGrid.png", position=(-70, 332), z=5),
                *buttons, grid, *hands,
                size=(960, 640))

    tl = Timeline()
    for n, s, e in ANIMS:
        tl.anim(n, s, e)
    # btnAndCharacterCome: the panel slides in from the left edge and the buttons pop up
    # on it; the children jump in from below one after another. (The game moves the
    # children and the buttons themselves, so this keys only the panel, the buttons'
    # scale, and each child's opacity and inner rig.)
    s, e = R["btnAndCharacterCome"]
    tl.track("buttonGrid", "position", (s, (-70, 332), "backOut"), (s + 24, (46, 332)), (e, (46, 332)))
    for k in range(9):
        a = s + 10 + 4 * (k % 3)
        tl.track(f"btn{k}", "scale", (s, 0), (a, 0, "backOut"), (a + 18, 1.0), (e, 1.0))
    for i, name in enumerate(files):
        a = s + 6 + 8 * i
        low = (0, -WAIST * RIG - 1500)
        tl.track(name, "opacity", (s, 0), (a, 0, "quadOut"), (a + 10, 255), (e, 255))
        tl.track(f"{name}/rig", "position", (s, low), (a, low, "backOut"), (a + 24, (0, -WAIST * RIG)),
                 (e, (0, -WAIST * RIG)))
    # gridCome / gridOut: the tray rises beside the buttons, and sinks away again.
    s, e = R["gridCome"]
    tl.track("grid", "position", (s, GRID_AWAY, "backOut"), (e - 6, GRID_OPEN), (e, GRID_OPEN))
    s, e = R["gridOut"]
    tl.track("grid", "position", (s, GRID_OPEN, "backIn"), (e - 4, GRID_AWAY), (e, GRID_AWAY))
    # Going to a frame sets every track, the later in the file winning: the earlier
    # animations' tracks go last, so frame 0 is the room as it starts.
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def files():
    return {
        "assets/scenes/dressUp.csb": room_file(),
        "assets/Armatures/dressGirl1.csb": scene(girl("dressGirl1", "girl1", "dressUpper", "dressLower",
                                                      "backpack"), girl1_timeline()),
        "assets/Armatures/dressGirl2.csb": scene(girl("dressGirl2", "girl2", "upperDress", "lowerDress",
                                                      "handbag"), girl2_timeline()),
        "assets/Armatures/dressBoy.csb": scene(boy("dressBoy"), boy_timeline()),
        "assets/Armatures/dressClock.csb": clock_file(),
        "assets/Armatures/dressLight.csb": light_file(),
    }
