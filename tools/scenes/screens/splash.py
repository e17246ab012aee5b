"""The studio logo shown at every launch: a bee flies in, lands on a podium, and the
studio's name pops up over it while the rays behind start turning.

The game pauses the timeline on frame 0 until its transition is over, so frame 0 of
"timeLineSN" is the empty stage; one second in the bee has landed, which is when the
game bursts the podium particles (at 480, 270, the podium's top) and plays the jingle.
The nodes themselves sit where the reveal ends, so the file read on its own shows the
finished logo.
"""
from parts import Timeline, node, scene, sprite

LAND = (480, 342)  # the bee sitting on the podium's top (y 265)


def logo():
    bee = node("bee",
               sprite("wingBack", "splash/wing.png", position=(-22, 34), anchor=(0.5, 0.05),
                      rotation=-25),
               sprite("beeBody", "splash/bee.png"),
               sprite("wingFront", "splash/wing.png", position=(0, 38), anchor=(0.5, 0.05),
                      rotation=20),
               position=LAND)
    root = node("splashLandMellowick",
                sprite("bg", "splash/bg.png", position=(480, 320)),
                sprite("rays", "splash/rays.png", position=(480, 330)),
                sprite("podium", "splash/podium.png", position=(480, 240)),
                bee,
                sprite("studioName", "splash/studioName.png", position=(480, 500)),
                size=(960, 640))

    tl = Timeline().anim("timeLineSN", 0, 150)
    tl.track("podium", "scale", (0, 0.0, "backOut"), (20, 1.0))
    # The flight: in from the top left, a loop over the stage, down onto the podium.
    tl.track("bee", "position", (0, (-120, 540), "sineOut"), (25, (300, 580), "sineInOut"),
             (45, (660, 470), "sineIn"), (60, LAND, "step"), (110, LAND, "quadOut"),
             (120, (LAND[0], LAND[1] + 24), "quadIn"), (130, LAND))
    tl.track("bee", "rotation", (0, 10, "sineInOut"), (45, -12, "sineInOut"), (60, 0))
    # Wings beat fast while flying, then rest.
    beats = [(f, -45 if (f // 3) % 2 == 0 else -5) for f in range(0, 64, 3)]
    tl.track("wingBack", "rotation", *beats, (70, -25))
    tl.track("wingFront", "rotation", *[(f, -v) for f, v in beats], (70, 20))
    # Landing squash.
    tl.track("beeBody", "scale", (60, (1.0, 1.0)), (66, (1.15, 0.85), "backOut"),
             (78, (1.0, 1.0)), (118, (1.0, 1.0)), (122, (0.92, 1.08)), (130, (1.0, 1.0)))
    tl.track("rays", "opacity", (0, 0), (55, 0), (75, 255))
    tl.track("rays", "rotation", (55, 0), (150, 45))
    tl.track("studioName", "scale", (0, 0.0), (70, 0.0, "backOut"), (95, 1.0))
    tl.track("studioName", "opacity", (0, 0), (70, 0), (80, 255))
    return scene(root, tl)


def files():
    return {"assets/scenes/splashLandMellowick.csb": logo()}
