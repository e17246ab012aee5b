"""The title screen: the family idling on the lawn in front of their house, the game's
name dropping in from the sky, a big play button and a more-games button.

The four family files are figures built from parts under bones, with the bone names the
other screens use: mainBone (feet) > leftArmBone, bodyBone, rightArmBone, headBone >
(head, faceBone > eyes, mouth, hairBone > hair). Each file has "breathing" (a loop that
only touches bodyBone's scale and headBone's position) and "ani0" (a gesture that only
touches the arms, the head's turn, mainBone and the eyes), because the game runs two
timelines of one file on one figure at once: the two must never drive the same property.
"""
from parts import Timeline, node, ref, scene, sprite

P = "family/"

# name: body picture, body height, shoulder (x, y), arm picture, arm length, head y,
# hair picture, hairBone y, extra picture behind the head (or None), rest of the arms.
FAMILY = {
    "mom": dict(body="momBody", shoulder=(26, 192), arm="momArm", arm_len=96, head_y=240,
                hair="momHair", hair_y=22, back="momHairBack"),
    "girl1": dict(body="girl1Body", shoulder=(24, 122), arm="girl1Arm", arm_len=72,
                  head_y=168, hair="girl1Hair", hair_y=10, back=None),
    "girl2": dict(body="girl2Body", shoulder=(24, 116), arm="girl2Arm", arm_len=68,
                  head_y=162, hair="girl2Hair", hair_y=30, back=None),
    "boy": dict(body="boyBody", shoulder=(24, 118), arm="boyArm", arm_len=70, head_y=164,
                hair="boyHair", hair_y=28, back=None),
}
REST = 12  # arms hang a little away from the body


def figure(name, f):
    sx, sy = f["shoulder"]
    arm_anchor = (0.5, 1 - 5 / f["arm_len"])  # the shoulder end of the picture
    head_parts = []
    if f["back"]:
        head_parts.append(sprite("hairBack", P + f["back"] + ".png", position=(0, -18)))
    head_parts += [
        sprite("head", P + "head.png"),
        node("faceBone", sprite("eyes", P + "eyes.png", position=(0, 4)),
             sprite("mouth", P + "mouth.png", position=(0, -22)), position=(0, -4)),
        node("hairBone", sprite("hair", P + f["hair"] + ".png"), position=(0, f["hair_y"])),
    ]
    main = node("mainBone",
                node("leftArmBone", sprite("leftArm", P + f["arm"] + ".png", anchor=arm_anchor),
                     position=(-sx, sy), rotation=REST),
                node("bodyBone", sprite("body", P + f["body"] + ".png", anchor=(0.5, 0)),
                     position=(0, 0)),
                node("rightArmBone", sprite("rightArm", P + f["arm"] + ".png", anchor=arm_anchor,
                                            flipX=True),
                     position=(sx, sy), rotation=-REST),
                node("headBone", *head_parts, position=(0, f["head_y"])))
    return node(name, main)


def breathing(tl, f):
    hy = f["head_y"]
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (30, (1.02, 1.035), "sineInOut"),
             (60, 1.0))
    tl.track("headBone", "position", (0, (0, hy), "sineInOut"), (30, (0, hy + 4), "sineInOut"),
             (60, (0, hy)))


def blink(tl, frame):
    tl.track("eyes", "scale", (frame, 1.0, "step"), (frame + 1, (1, 0.1), "step"),
             (frame + 7, 1.0))


def wave(tl, bone, start, up, times=3):
    """An arm swings up and waves; `up` is the raised angle (sign gives the side)."""
    rest = REST if up > 0 else -REST
    keys = [(start, rest, "sineOut"), (start + 14, up, "sineInOut")]
    back = up - 30 if up > 0 else up + 30
    f = start + 14
    for _ in range(times):
        keys += [(f + 8, back, "sineInOut"), (f + 16, up, "sineInOut")]
        f += 16
    keys.append((f + 16, rest))
    tl.track(bone, "rotation", *keys)


def hop(tl, start, height=36):
    tl.track("mainBone", "position", (start, (0, 0), "quadOut"),
             (start + 12, (0, height), "quadIn"), (start + 24, (0, 0)))


# Each gesture stays inside frames 61 ... 160 ("ani0").
def gesture_mom(tl):
    wave(tl, "rightArmBone", 61, -150)
    tl.track("headBone", "rotation", (61, 0, "sineInOut"), (78, -8, "sineInOut"),
             (118, -8, "sineInOut"), (134, 0))
    blink(tl, 146)


def gesture_girl1(tl):
    hop(tl, 61, 44)
    hop(tl, 88, 24)
    tl.track("leftArmBone", "rotation", (61, REST, "quadOut"), (73, 150, "sineInOut"),
             (100, 150, "sineInOut"), (118, REST))
    tl.track("rightArmBone", "rotation", (61, -REST, "quadOut"), (73, -150, "sineInOut"),
             (100, -150, "sineInOut"), (118, -REST))
    blink(tl, 140)


def gesture_girl2(tl):
    wave(tl, "leftArmBone", 61, 150)
    tl.track("headBone", "rotation", (61, 0, "sineInOut"), (76, 10, "sineInOut"),
             (92, -10, "sineInOut"), (108, 10, "sineInOut"), (124, 0))
    blink(tl, 132)


def gesture_boy(tl):
    hop(tl, 61, 30)
    wave(tl, "rightArmBone", 80, -160, times=2)
    tl.track("mainBone", "rotation", (61, 0), (73, -6, "sineInOut"), (85, 0))
    blink(tl, 150)


GESTURES = {"mom": gesture_mom, "girl1": gesture_girl1, "girl2": gesture_girl2,
            "boy": gesture_boy}


def family_file(name):
    f = FAMILY[name]
    tl = Timeline().anim("breathing", 0, 60).anim("ani0", 61, 160)
    breathing(tl, f)
    GESTURES[name](tl)
    return scene(figure(name, f), tl)


def bee(name, scale):
    """The studio's bee, small, for the title."""
    return node(name,
                sprite("wingBack", "splash/wing.png", position=(-22, 34), anchor=(0.5, 0.05),
                       rotation=-25),
                sprite("beeBody", "splash/bee.png"),
                sprite("wingFront", "splash/wing.png", position=(0, 38), anchor=(0.5, 0.05),
                       rotation=20),
                scale=scale)


def title_file():
    # The root's size is what a tap on the title is tested against.
    root = node("title",
                sprite("word", "mainMenu/titleWord.png", position=(300, 130)),
                sprite("ribbon", "mainMenu/titleSub.png", position=(300, 40)),
                node("beePath", bee("titleBee", 0.42), position=(560, 180)),
                size=(600, 210), anchor=(0.5, 0.5))
    tl = Timeline().anim("titleAni", 0, 90).anim("ani1", 91, 211)
    # titleAni: the name bounces in place, the bee buzzes by its corner.
    tl.track("word", "scale", (0, 1.0, "sineInOut"), (20, (1.06, 0.95), "sineInOut"),
             (40, (0.97, 1.04), "sineInOut"), (60, 1.0), (90, 1.0))
    tl.track("ribbon", "rotation", (0, 0, "sineInOut"), (30, -3, "sineInOut"),
             (60, 3, "sineInOut"), (90, 0))
    tl.track("beePath", "position", (0, (560, 180), "sineInOut"), (45, (575, 196), "sineInOut"),
             (90, (560, 180)))
    flap = [(f, -45 if (f // 3) % 2 == 0 else -5) for f in range(0, 91, 3)]
    tl.track("wingBack", "rotation", *flap)
    tl.track("wingFront", "rotation", *[(f, -v) for f, v in flap])
    # ani1: the idle loop: the name breathes, the bee loops around it.
    tl.track("word", "scale", (91, 1.0, "sineInOut"), (151, 1.04, "sineInOut"), (211, 1.0))
    tl.track("beePath", "position", (91, (560, 180), "sineInOut"), (121, (420, 215), "sineInOut"),
             (151, (40, 185), "sineInOut"), (181, (300, 215), "sineInOut"), (211, (560, 180)))
    tl.track("titleBee", "scale", (91, 0.42, "step"), (136, (-0.42, 0.42), "step"),
             (181, 0.42), (211, 0.42))
    flap = [(f, -45 if (f // 3) % 2 == 0 else -5) for f in range(91, 212, 3)]
    tl.track("wingBack", "rotation", *flap)
    tl.track("wingFront", "rotation", *[(f, -v) for f, v in flap])
    return scene(root, tl)


def play_file():
    root = node("playBtn", sprite("btn", "mainMenu/play.png", position=(95, 95)),
                size=(190, 190), anchor=(0.5, 0.5))
    tl = Timeline().anim("playAni", 0, 60).anim("touchOnPlay", 61, 85)
    tl.track("btn", "scale", (0, 1.0, "sineInOut"), (30, 1.08, "sineInOut"), (60, 1.0))
    tl.track("btn", "scale", (61, 1.0, "quadOut"), (67, 0.82, "backOut"), (76, 1.12, "sineOut"),
             (85, 1.0))
    return scene(root, tl)


def more_games_file():
    root = node("moreGames", sprite("btn", "mainMenu/moreGames.png", position=(55, 55)),
                size=(110, 110), anchor=(0.5, 0.5))
    tl = Timeline().anim("moreGameAni", 0, 90)
    tl.track("btn", "rotation", (0, 0, "sineInOut"), (12, -12, "sineInOut"), (24, 12, "sineInOut"),
             (36, -7, "sineInOut"), (46, 0), (90, 0))
    return scene(root, tl)


TITLE_AT = (480, 505)


def menu_file():
    root = node("MainMenu",
                sprite("bg", "mainMenu/bg.png", position=(480, 320)),
                # Drawn apart from the backdrop so that they can answer a tap.
                sprite("sun", "mainMenu/sun.png", position=(96, 548)),
                # Standing on their feet, so that a wobble rocks them from the ground.
                sprite("house", "mainMenu/house.png", position=(805, 228), anchor=(0.5, 0)),
                sprite("tree", "mainMenu/tree.png", position=(202, 226), anchor=(0.5, 0)),
                ref("cloud", "cloud.csb"),
                ref("mom", "mom.csb", position=(140, 60)),
                ref("girl1", "girl1.csb", position=(280, 48)),
                ref("girl2", "girl2.csb", position=(680, 48), scale=0.92),
                ref("boy", "boy.csb", position=(815, 58)),
                # Waits above the screen until "titleCome" drops it in.
                ref("title", "title.csb", position=(TITLE_AT[0], 820)),
                ref("playBtn", "playBtn.csb", position=(480, 250)),
                ref("moreGames", "moreGames.csb", position=(890, 572)),
                size=(960, 640))
    tl = Timeline().anim("titleCome", 0, 100)
    tl.track("title", "position", (0, (TITLE_AT[0], 820), "bounceOut"), (60, TITLE_AT))
    tl.track("playBtn", "scale", (0, 1.0), (50, 1.0, "sineOut"), (62, 1.15, "backOut"), (76, 1.0))
    tl.track("moreGames", "scale", (0, 1.0), (66, 1.0, "sineOut"), (78, 1.2, "backOut"), (92, 1.0))
    return scene(root, tl)


def files():
    out = {f"assets/Armatures/{n}.csb": family_file(n) for n in FAMILY}
    out.update({"assets/scenes/MainMenu.csb": menu_file(),
                "assets/scenes/title.csb": title_file(),
                "assets/scenes/playBtn.csb": play_file(),
                "assets/scenes/moreGames.csb": more_games_file()})
    return out
