"""The living decorations of the title screen and the selection map: drifting clouds,
a bird crossing the sky and a butterfly.

birdFly.csb is the flight path: its child "bird" (a reference to MainBird1.csb, the bird
beating its wings) is moved by "fly", so the game can run both timelines at once, one
on the path node and one on the bird inside it.
"""
from parts import Timeline, node, ref, scene, sprite

CLOUDS = [("cloud1", (180, 560), 1.0, 0), ("cloud2", (520, 590), 0.7, 60),
          ("cloud3", (790, 530), 0.85, 120)]


def cloud_file():
    root = node("cloud", *[sprite(n, "decor/cloud.png", position=p, scale=s)
                           for n, p, s, _ in CLOUDS], size=(960, 640))
    tl = Timeline().anim("ani1", 0, 600)
    for n, (x, y), s, drift in CLOUDS:
        # Each cloud drifts a little to one side and back; the ends meet for the loop.
        d = 40 + drift // 3
        tl.track(n, "position", (0, (x, y), "sineInOut"), (300, (x + d, y), "sineInOut"),
                 (600, (x, y)))
    return scene(root, tl)


def bird_file():
    root = node("bird",
                sprite("wingBack", "decor/birdWing.png", position=(-4, 6), anchor=(0.1, 0.1),
                       color=(180, 200, 230)),
                sprite("body", "decor/birdBody.png"),
                sprite("wingFront", "decor/birdWing.png", position=(-2, 4), anchor=(0.1, 0.1)))
    tl = Timeline().anim("FlyAni", 0, 12)
    tl.track("wingFront", "rotation", (0, -30, "sineInOut"), (6, 40, "sineInOut"), (12, -30))
    tl.track("wingBack", "rotation", (0, -40, "sineInOut"), (6, 30, "sineInOut"), (12, -40))
    tl.track("body", "position", (0, (0, 0), "sineInOut"), (6, (0, -3), "sineInOut"), (12, (0, 0)))
    return scene(root, tl)


def bird_fly_file():
    # Across the whole sky from left to right, gliding up and down, then off screen.
    root = node("birdFly", ref("bird", "MainBird1.csb", position=(-80, 0), scale=0.8))
    tl = Timeline().anim("fly", 0, 480)
    tl.track("bird", "position", (0, (-80, 0), "sineInOut"), (120, (260, 40), "sineInOut"),
             (240, (560, -10), "sineInOut"), (360, (860, 30), "sineInOut"), (440, (1080, 10)),
             (480, (1080, 10)))
    return scene(root, tl)


def butterfly_file():
    wings = node("flutter",
                 sprite("wingLeft", "decor/butterflyWing.png", anchor=(0, 0.5), flipX=True,
                        position=(0, 0)),
                 sprite("wingRight", "decor/butterflyWing.png", anchor=(0, 0.5)),
                 sprite("body", "decor/butterflyBody.png", position=(0, 2)))
    root = node("butterFly", wings)
    tl = Timeline().anim("flyAni", 0, 240)
    # Wings clap by squashing sideways; the body wanders in a small loop.
    clap = [(f, 1.0 if (f // 4) % 2 == 0 else 0.25) for f in range(0, 241, 4)]
    tl.track("wingRight", "scale", *[(f, (v, 1.0)) for f, v in clap])
    tl.track("wingLeft", "scale", *[(f, (v, 1.0)) for f, v in clap])
    tl.track("flutter", "position", (0, (0, 0), "sineInOut"), (60, (40, 30), "sineInOut"),
             (120, (0, 50), "sineInOut"), (180, (-40, 25), "sineInOut"), (240, (0, 0)))
    tl.track("flutter", "rotation", (0, 0, "sineInOut"), (60, 15, "sineInOut"),
             (120, 0, "sineInOut"), (180, -15, "sineInOut"), (240, 0))
    return scene(root, tl)


def files():
    return {"assets/scenes/cloud.csb": cloud_file(),
            "assets/Armatures/MainBird1.csb": bird_file(),
            "assets/scenes/birdFly.csb": bird_fly_file(),
            "assets/Armatures/MainButterfly1.csb": butterfly_file()}
