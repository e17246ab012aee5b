"""The exit panel, in its two layouts. The panel ("text") waits above the screen; "exitIn"
drops it to the middle over a dimmed screen, "exitOut" sends it back up. The game pauses
the timeline on frame 0, which must show the panel away: so "exitOut"'s tracks come
first and "exitIn"'s last (at frame 0 the later track's value is the one that stays).

exitMenu.csb is the plain layout (the question, yes and no); the game raises the
question "Sprite_1" by 80 points there, so it sits 80 points low in the file.
exitMenuLand.csb adds two game tiles "exitAd_0", "exitAd_1" (200 x 200; the game gives
them cells of the downloaded exit picture) and "rateus".
"""
from parts import WIDE_DIM, Timeline, node, scene, sprite

# Far enough above the screen that no part of either layout (the tallest is 470) nor the
# shadow of its board shows while it waits, even on a layer squeezed for a banner.
AWAY = (480, 1200)
SHOWN = (480, 320)


def panel_timeline(tl):
    tl.anim("exitIn", 0, 30).anim("exitOut", 31, 55)
    tl.track("text", "position", (31, SHOWN, "backIn"), (55, AWAY))
    tl.track("shade", "opacity", (31, 150), (55, 0))
    tl.track("text", "position", (0, AWAY, "backOut"), (30, SHOWN))
    tl.track("shade", "opacity", (0, 0), (20, 150))
    return tl


def shade():
    # black.png is 100 x 100; this covers the widest view (and the design area).
    return sprite("shade", "black.png", position=(480, 320), scale=WIDE_DIM, opacity=0)


def plain_file():
    w, h = 520, 360
    text = node("text",
                sprite("board", "exit/board.png", position=(w / 2, h / 2)),
                sprite("Sprite_1", "exit/question.png", position=(w / 2, 190)),
                sprite("yes", "exit/yes.png", position=(150, 100)),
                sprite("no", "exit/no.png", position=(370, 100)),
                size=(w, h), anchor=(0.5, 0.5), position=AWAY)
    root = node("exitMenu", shade(), text, size=(960, 640))
    return scene(root, panel_timeline(Timeline()))


def rich_file():
    w, h = 660, 470
    text = node("text",
                sprite("board", "exit/boardLand.png", position=(w / 2, h / 2)),
                sprite("Sprite_1", "exit/question.png", position=(w / 2, 405)),
                sprite("exitAd_0", "exit/tile.png", position=(220, 255)),
                sprite("exitAd_1", "exit/tile.png", position=(440, 255)),
                sprite("yes", "exit/yes.png", position=(100, 85)),
                sprite("rateus", "exit/rateus.png", position=(w / 2, 85)),
                sprite("no", "exit/no.png", position=(560, 85)),
                size=(w, h), anchor=(0.5, 0.5), position=AWAY)
    root = node("exitMenuLand", shade(), text, size=(960, 640))
    return scene(root, panel_timeline(Timeline()))


def files():
    return {"assets/scenes/exitMenu.csb": plain_file(),
            "assets/scenes/exitMenuLand.csb": rich_file()}
