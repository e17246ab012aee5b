"""The example scene: a small room with a child, a home button and a tap sparkle.

It lives with the test fixtures (the asset check runs on it) and shows the shape every
screen's generator takes: a character file under Armatures/, referenced from a scene file
under scenes/, with the animations the code will ask for.
"""
from parts import Timeline, character, node, particle, ref, scene, sprite

OUT = "tests/fixtures/assets"

KID = {"body": "exampleKid/body.png", "head": "exampleKid/head.png",
       "hair": "exampleKid/hair.png", "eyes": "exampleKid/eyes.png",
       "mouth": "exampleKid/mouth.png", "leftArm": "exampleKid/arm.png",
       "rightArm": "exampleKid/arm.png"}


def kid_file():
    tl = (Timeline()
          .anim("breathing", 0, 60)
          .anim("ani0", 61, 100))
    tl.breathing("kid", 0, 60)
    tl.nod("kid", 61, 100, degrees=10)
    tl.blink("kid", 80)
    return scene(character("kid", KID), tl)


def room_file():
    root = node("exampleRoom",
                sprite("floor", "black.png", position=(480, 60), scale=(9.6, 1.2),
                       opacity=60),
                ref("kid", "exampleKid.csb", position=(480, 120)),
                sprite("home", "home.png", position=(60, 580)),
                particle("tapSparkle", "particles/click.plist", position=(480, 320),
                         visible=False),
                size=(960, 640))
    tl = (Timeline()
          .anim("btnCome", 0, 30)
          .anim("kidJump", 31, 60))
    tl.track("home", "scale", (0, 0.0, "backOut"), (30, 1.0))
    tl.track("kid", "position", (31, (480, 120), "quadOut"), (45, (480, 180), "quadIn"),
             (60, (480, 120)))
    return scene(root, tl)


def files():
    return {f"{OUT}/Armatures/exampleKid.csb": kid_file(),
            f"{OUT}/scenes/exampleRoom.csb": room_file()}
