"""The activity map: the family's house opened like a doll's house, one picture per
activity ("rect0" ... "rect9", in the order the morning goes: bedroom, shop, bathroom,
wardrobe, kitchen sink, sandwich counter, juice and tea corner, dining table to clean,
breakfast table, dish sink), each with a number badge. Each room has a golden frame
("IndiPart<k>") and a pointing hand ("hand<k>"), both hidden; the game shows the pair of
the activity it suggests and wags the hand.

All ten rooms are children of the map's root, so a tap is tested in one space.
"""
from parts import Timeline, node, ref, scene, sprite

COLS = (274, 480, 686)
ROWS = {"top": 449, "middle": 292, "ground": 132}
ROOMS = [  # name, picture, centre
    ("rect0", "map/room0.png", (COLS[0], ROWS["top"])),
    ("rect1", "map/shop.png", (878, 150)),
    ("rect2", "map/room2.png", (COLS[1], ROWS["top"])),
    ("rect3", "map/room3.png", (COLS[2], ROWS["top"])),
    ("rect4", "map/room4.png", (COLS[0], ROWS["middle"])),
    ("rect5", "map/room5.png", (COLS[1], ROWS["middle"])),
    ("rect6", "map/room6.png", (COLS[2], ROWS["middle"])),
    ("rect7", "map/room7.png", (COLS[0], ROWS["ground"])),
    ("rect8", "map/room8.png", (COLS[1], ROWS["ground"])),
    ("rect9", "map/room9.png", (COLS[2], ROWS["ground"])),
]
CHIMNEY = (707, 612)


def map_file():
    rooms = [sprite(n, f, position=p, z=1) for n, f, p in ROOMS]
    frames, hands = [], []
    for k, (_, f, (x, y)) in enumerate(ROOMS):
        pic = "map/highlightShop.png" if f == "map/shop.png" else "map/highlight.png"
        frames.append(sprite(f"IndiPart{k}", pic, position=(x, y), visible=False, z=2))
        # The hand points in from the room's top right; the shop's from its top left,
        # since it stands by the screen's edge.
        at = (x - 30, y + 94) if f == "map/shop.png" else (x + 52, y + 67)
        hands.append(sprite(f"hand{k}", "map/hand.png", position=at, visible=False, z=4))
    root = node("selection",
                sprite("bg", "map/bg.png", position=(480, 320)),
                sprite("tree", "map/tree.png", position=(86, 186), anchor=(0.5, 0)),  # apart, to answer a tap
                sprite("smoke1", "map/smoke.png", position=CHIMNEY, opacity=0),
                sprite("smoke2", "map/smoke.png", position=CHIMNEY, opacity=0),
                ref("cloud", "cloud.csb", position=(0, 40)),
                sprite("helicopter", "Animations/Helecopter/0.png", position=(118, 580), z=3),
                sprite("phatic", "Animations/Phatak/0.png", position=(78, 150), z=1),
                ref("bird", "birdFly.csb", position=(0, 560), z=3),
                ref("butterFly", "MainButterfly1.csb", position=(870, 330), scale=0.8, z=3),
                *rooms, *frames, *hands,
                node("next", position=(900, 40), visible=False),
                size=(960, 640))
    tl = Timeline().anim("ani1", 0, 120)
    # Chimney smoke: two puffs rising and fading, half a loop apart.
    for name, start in (("smoke1", 0), ("smoke2", 60)):
        x, y = CHIMNEY
        tl.track(name, "position", (start, (x, y)), (start + 60, (x + 30, y + 50)))
        tl.track(name, "opacity", (start, 0), (start + 10, 230), (start + 60, 0))
        tl.track(name, "scale", (start, 0.6), (start + 60, 1.4))
    # The golden frames glow in and out (only the shown one is seen).
    for k in range(len(ROOMS)):
        tl.track(f"IndiPart{k}", "opacity", (0, 255, "sineInOut"), (60, 120, "sineInOut"),
                 (120, 255))
    return scene(root, tl)


def files():
    return {"assets/scenes/selection.csb": map_file()}
