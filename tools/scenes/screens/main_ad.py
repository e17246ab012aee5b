"""The main menu's promotion overlay: a big promotion card "ad" (with its close button
"cross"), a new-games thumbnail "newImg" in the top left (with its frame "newAppImages"),
a privacy button "privacyBtn" in the bottom right, and the privacy card "modal" (with
"cross", "link" and "btnOk").

The game replaces the pictures of "ad" and "newImg" with downloaded ones and hides them
when there are none; the pictures here are stand-ins of the same size and style.
Frame 0 (where the game pauses the timeline) shows neither the card nor the privacy
card: the "...OutGoing" tracks come first and the "...InComing" ones last, so at
frame 0 the latter's hidden values stay. "ad" is fully opaque (255) only once
"adIncoming" has finished; the game takes that as the card being up.
"""
from parts import WIDE_DIM, Timeline, node, scene, sprite

AD = (480, 330)
MODAL_AWAY, MODAL_SHOWN = (480, -260), (480, 320)


def overlay_file():
    ad = sprite("ad", "mainAd/ad.png",
                sprite("cross", "mainAd/cross.png", position=(582, 362)),
                position=AD, scale=0.0, opacity=0, z=2)
    new = sprite("newImg", "mainAd/newApps.png",
                 sprite("newAppImages", "mainAd/newFrame.png", position=(75.9, 85.76)),
                 position=(92, 548), scale=0.8, z=1)
    modal = node("modal",
                 sprite("board", "mainAd/modal.png"),
                 sprite("words", "mainAd/privacyText.png", position=(0, 70)),
                 sprite("link", "mainAd/link.png", position=(-6, -20)),
                 sprite("btnOk", "mainAd/ok.png", position=(0, -105)),
                 sprite("cross", "mainAd/cross.png", position=(248, 158)),
                 position=MODAL_AWAY, z=3)
    root = node("mainAd",
                sprite("shade", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=0),
                new,
                sprite("privacyBtn", "mainAd/privacyBtn.png", position=(918, 38), z=1),
                ad, modal,
                size=(960, 640), anchor=(0.5, 0.5))
    tl = (Timeline().anim("adIncoming", 0, 30).anim("adOutGoing", 31, 50)
          .anim("policyInComing", 51, 80).anim("policyOutGoing", 81, 100))
    tl.track("ad", "scale", (31, 1.0, "backIn"), (50, 0.0))
    tl.track("ad", "opacity", (31, 255), (40, 255), (50, 0))
    tl.track("shade", "opacity", (31, 140), (50, 0))
    tl.track("modal", "position", (81, MODAL_SHOWN, "backIn"), (100, MODAL_AWAY))
    tl.track("shade", "opacity", (81, 140), (100, 0))
    tl.track("ad", "scale", (0, 0.0, "backOut"), (30, 1.0))
    tl.track("ad", "opacity", (0, 0), (14, 255))
    tl.track("shade", "opacity", (0, 0), (20, 140))
    tl.track("modal", "position", (51, MODAL_AWAY, "backOut"), (80, MODAL_SHOWN))
    tl.track("shade", "opacity", (51, 0), (70, 140))
    return scene(root, tl)


def files():
    return {"assets/scenes/mainAd.csb": overlay_file()}
