"""The level-up reward card laid over an activity when its last task is done.

levelUpMenu.csb's root is the whole 960 x 640 design area (the game centres it at
(480, 320) with anchor (0.5, 0.5)), so every child sits at its design point. The file's
tree is the card's state before "ToyRewardGiven": card, toy, words and buttons at scale 0,
the dimmer clear, so nothing flashes before the reward plays. "ToyRewardGiven" (1.4 s)
dims the activity, pops the card up, drops the teddy in and pops the three buttons one by
one; "TextAni" (1 s, looped) lets the words breathe, the toy sway and the rays turn.
Each animation has tracks of its own, so a track only acts while its animation plays.

"capture" sits where "next_btn" does and starts hidden: only the last activity's card
shows it (and hides "next_btn").
"""
from parts import WIDE_DIM, Timeline, node, particle, scene, sprite

P = "LevelUpReward/"
CARD = (480, 350)
# The buttons straddle the card's lower edge, clear of "You did it!" above them. Their
# pictures are the small corner buttons (58 points) shown larger here.
BUTTONS = {"home": (330, 130), "replay": (480, 130), "next_btn": (630, 130),
           "capture": (630, 130)}
BUTTON_SCALE = 1.3
PICTURES = {"home": "home.png", "replay": "refresh.png", "next_btn": "next.png",
            "capture": "camera.png"}


def level_up_file():
    buttons = [sprite(n, PICTURES[n], position=p, scale=0, z=3, visible=(n != "capture"))
               for n, p in BUTTONS.items()]
    popup = node("popup",
                 sprite("board", P + "board.png", position=(0, 0)),
                 sprite("toy", P + "toy.png", position=(0, 20), scale=0),
                 sprite("Text", P + "text.png", position=(0, -118), scale=0),
                 position=CARD, scale=0, z=2)
    root = node("levelUpMenu",
                sprite("dim", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=0),
                sprite("rays", P + "rays.png", position=CARD, opacity=0, z=1),
                popup,
                particle("star", "particles/levelUpStar.plist", position=(480, 370), z=4),
                particle("heart0", "particles/levelUpHeart0.plist", position=(270, 300), z=4),
                particle("heart1", "particles/levelUpHeart1.plist", position=(690, 300), z=4),
                *buttons,
                size=(960, 640))

    tl = Timeline().anim("ToyRewardGiven", 0, 84).anim("TextAni", 90, 150)
    # ToyRewardGiven
    tl.track("dim", "opacity", (0, 0, "sineOut"), (14, 160))
    tl.track("popup", "scale", (0, 0, "backOut"), (22, 1.0))
    tl.track("rays", "opacity", (0, 0), (10, 0, "sineOut"), (30, 255))
    tl.track("rays", "rotation", (0, 0), (84, 60))
    tl.track("toy", "scale", (0, 0), (16, 0, "backOut"), (34, 1.0))
    tl.track("toy", "rotation", (0, 0), (34, 0, "sineInOut"), (44, -8, "sineInOut"),
             (54, 8, "sineInOut"), (62, 0))
    tl.track("Text", "scale", (0, 0), (30, 0, "backOut"), (46, 1.0))
    for i, name in enumerate(("home", "replay", "next_btn", "capture")):
        start = 48 + 8 * min(i, 2)
        tl.track(name, "scale", (0, 0), (start, 0, "backOut"), (start + 14, BUTTON_SCALE),
                 (84, BUTTON_SCALE))
    # TextAni
    tl.track("Text", "scale", (90, 1.0, "sineInOut"), (120, 1.08, "sineInOut"), (150, 1.0))
    tl.track("toy", "rotation", (90, 0, "sineInOut"), (105, -5, "sineInOut"),
             (135, 5, "sineInOut"), (150, 0))
    # Twelve rays: a turn of 30 degrees per loop meets itself.
    tl.track("rays", "rotation", (90, 0), (150, 30))
    return scene(root, tl)


def files():
    return {"assets/scenes/levelUpMenu.csb": level_up_file()}
