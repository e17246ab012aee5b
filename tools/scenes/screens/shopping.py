"""Activity 2, shopping: the mother and her cart in a bright little shop.

shopping.csb is the shop (960 x 640 design points). "bg" is the shop's backdrop, 1440
points wide: at (720, 320) its own space is the screen's (the tall grocery shelf and the
fruit stand show, the dairy fridge peeks out behind the mother); "bgRotate" slides it 480
points left to the fridge and "bgRotateBack" brings it back. The twelve goods "item0" ..
"item11" stand on its boards; "dummy0" .. "dummy11" are invisible handles of the goods'
size at the places the game gives (items 2-4 are in the fridge, so their handles sit where
those goods show after the turn). The mother ("mom", shoppingMom.csb) stands at the right
behind her cart; "bas", an invisible box over the inside of the basket, is where goods
land, clear of every handle at home. The shopping list ("book", with the tap area "rect0")
waits small in the cart's top corner; "bookListCome" brings it big to the middle, the pen
comes ("penCome"), hops over where to write ("pen0Ani", "pen1Ani") and writes six goods a
line ("penW0", "penW2"), and "bookListBack" puts the list back.

Nodes the game moves, shows or hides (the goods, their handles, "handP0", "handP1") are
never keyed; each animation keys, at its first frame, what it needs.

shoppingMom.csb is the mother with her cart: "mainBone" (the family's mother, her left
arm on the cart's handle, her speech bubble "bubble" > "item" under "faceBone") and
"cartBone" (the cart, the twelve goods inside it, hidden, and the tag "tag" > "itemW").
"breathing" touches only bodyBone's scale and headBone's position; "ani0", "popup",
"itemPopupCome" and "itemInCart" never touch those, since both timelines run at once.
"""
import importlib.util
import os

from parts import Timeline, node, scene, sprite

_mm_spec = importlib.util.spec_from_file_location(
    "main_menu_family", os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_menu.py"))
_mm = importlib.util.module_from_spec(_mm_spec)
_mm_spec.loader.exec_module(_mm)
FAMILY, REST, FP = _mm.FAMILY, _mm.REST, _mm.P

S = "shopping/"

# --- the goods ------------------------------------------------------------------------
# n: shelf-node home (in bg's space), handle home (scene space), picture canvas (w, h) of
# Items/<n>.png (tools/art/shopping/goods.py: the good's width + 8, the shelf's height).
GOODS = {
    0: ((351.74, 523.9), (355.87, 524.37), (60, 92)),     # milk
    1: ((256.99, 523.76), (255.41, 523.05), (92, 92)),    # bread
    2: ((1034.47, 439.93), (551.57, 443.2), (88, 80)),    # cheese
    3: ((1088.72, 518.46), (611.13, 518.82), (54, 88)),   # orange juice
    4: ((900.92, 430.51), (416.09, 427.7), (90, 60)),     # eggs
    5: ((584.34, 439.28), (597.34, 433.47), (84, 78)),    # apples
    6: ((583.47, 234.64), (589.31, 236.46), (88, 72)),    # carrots
    7: ((586.97, 340.46), (599.31, 332.36), (92, 80)),    # bananas
    8: ((209.17, 427.91), (208.24, 428.26), (70, 90)),    # cereal
    9: ((228.41, 340.46), (222.74, 321.37), (60, 90)),    # strawberry jam
    10: ((412.07, 522.36), (409.24, 519.95), (48, 88)),   # water
    11: ((300.12, 322.97), (308.09, 321.65), (80, 56)),   # cookies
}
BG_HOME = (720, 320)       # bg's own space is the screen's, but for BG_MARGIN
# The shop is drawn 240 points wider on each side and 40 taller above and below than
# its two sides (for the keep-shapes view of wide phones and tablets): the goods on
# its boards stand that much further in from its picture's corner.
BG_MARGIN = (240, 40)
BG_TURNED = (240, 320)     # the second side of the shop

# --- the mother and her cart (shoppingMom.csb, her feet at the origin) -----------------
MOM_AT = (905, 30)
CART = (-300, -4)          # cartBack / cartFront, anchor (0, 0): 250 x 214
ARM_ON_CART = 27           # her left arm reaches the handle's grip
# Goods inside the cart: two rows, the back one peeking over the rim.
CART_ITEMS = [(-250 + 28 * i, 158) for i in range(6)] + [(-238 + 28 * i, 130) for i in range(6)]
CART_ITEM_SCALE = 0.62
TAG_AT = (-236, 92)
BUBBLE_AT = (-150, 150)    # from faceBone
# bas: the basket's inside in scene space (x 655 .. 795, y 95 .. 190); no handle at home
# comes within 20 points of it.
BAS = ((725, 142), (140, 95))

# --- the shopping list -------------------------------------------------------------------
LIST_REST = (814, 204)
LIST_REST_SCALE = 0.24
LIST_REST_ROT = 8
LIST_OPEN = (480, 330)
# Written goods on the notepad (its own space, 420 x 300): six a line.
WRITTEN = [(96 + 56 * i, 164) for i in range(6)] + [(96 + 56 * i, 64) for i in range(6)]
WRITTEN_SCALE = 0.5
# The pen's tip (its anchor) in scene space: the start of each line, and off to the right.
PEN_OFF = (1300, 420)   # beyond what the widest view shows (1200)
LINE_Y = (LIST_OPEN[1] - 150 + 146, LIST_OPEN[1] - 150 + 46)   # on each line, under its goods
LINE_X0, LINE_STEP = LIST_OPEN[0] - 210 + 70, 56
PEN_ROT = 28

ANIMS = [  # name, start, end (60 frames a second)
    ("bookListCome", 0, 50), ("penCome", 60, 110), ("pen0Ani", 120, 180),
    ("penW0", 190, 460), ("pen1Ani", 470, 530), ("penW2", 540, 840),
    ("bookListBack", 850, 900), ("bgRotate", 910, 980), ("bgRotateBack", 990, 1060),
]
R = {n: (s, e) for n, s, e in ANIMS}


def hold(tl, anim, path, prop, value, table=None):
    s, e = (table or R)[anim]
    tl.track(path, prop, (s, value, "step"), (e, value))


def shop_file():
    goods = [sprite(f"item{n}", f"Items/{n}.png", position=(home[0] + BG_MARGIN[0], home[1] + BG_MARGIN[1]), z=1)
             for n, (home, _, _) in GOODS.items()]
    handles = [node(f"dummy{n}", position=handle, size=size, anchor=(0.5, 0.5), z=3)
               for n, (_, handle, size) in GOODS.items()]
    written = [sprite(f"w{i}", f"Items/{i}.png", position=p, scale=0) for i, p in enumerate(WRITTEN)]
    (bx, by), (bw, bh) = BAS
    root = node("shopping",
                sprite("bg", S + "bg.png", *goods, position=BG_HOME),
                _mom_ref(),
                node("bas", position=(bx, by), size=(bw, bh), anchor=(0.5, 0.5), z=3),
                *handles,
                sprite("book", S + "notepad.png", *written, position=LIST_REST,
                       scale=LIST_REST_SCALE, rotation=LIST_REST_ROT, z=6),
                node("rect0", position=LIST_REST, size=(150, 110), anchor=(0.5, 0.5), z=6),
                sprite("pen", S + "pen.png", position=PEN_OFF, anchor=(0.5, 0.03),
                       rotation=PEN_ROT, z=7),
                sprite("hintHand", "map/hand.png", position=(480, 300), visible=False, z=9,
                       opacity=230),
                sprite("handP0", "map/hand.png", position=(LIST_REST[0], LIST_REST[1] + 95),
                       visible=False, z=9),
                sprite("handP1", "map/hand.png", position=(bx - 10, by + 130), visible=False,
                       z=9),
                size=(960, 640))

    tl = Timeline()
    for n, s, e in ANIMS:
        tl.anim(n, s, e)

    # bookListCome: the list jumps out of the cart and opens big in the middle.
    s, e = R["bookListCome"]
    tl.track("book", "position", (s, LIST_REST, "backOut"), (s + 36, LIST_OPEN), (e, LIST_OPEN))
    tl.track("book", "scale", (s, LIST_REST_SCALE, "backOut"), (s + 36, 1.0), (e, 1.0))
    tl.track("book", "rotation", (s, LIST_REST_ROT, "sineOut"), (s + 30, 0), (e, 0))
    hold(tl, "bookListCome", "pen", "position", PEN_OFF)
    hold(tl, "bookListCome", "hintHand", "visible", False)

    # penCome: the pen flies in to the start of the first line.
    line1 = (LINE_X0, LINE_Y[0])
    line2 = (LINE_X0, LINE_Y[1])
    hold(tl, "penCome", "book", "position", LIST_OPEN)
    hold(tl, "penCome", "book", "scale", 1.0)
    hold(tl, "penCome", "book", "rotation", 0)
    s, e = R["penCome"]
    tl.track("pen", "position", (s, PEN_OFF, "quadOut"), (s + 40, line1), (e, line1))
    tl.track("pen", "rotation", (s, 60, "backOut"), (s + 40, PEN_ROT), (e, PEN_ROT))
    hold(tl, "penCome", "hintHand", "visible", False)

    # pen0Ani / pen1Ani (loop): the pen hops where it is to write; the glove taps it.
    for anim, at in (("pen0Ani", line1), ("pen1Ani", line2)):
        s, e = R[anim]
        up = (at[0], at[1] + 16)
        tl.track("pen", "position", (s, at, "quadOut"), (s + 12, up, "quadIn"), (s + 24, at, "quadOut"),
                 (s + 34, (at[0], at[1] + 8), "quadIn"), (s + 44, at), (e, at))
        tl.track("pen", "rotation", (s, PEN_ROT, "sineInOut"), (s + 44, PEN_ROT, "sineInOut"),
                 (s + 50, PEN_ROT - 8, "sineInOut"), (s + 55, PEN_ROT + 8, "sineInOut"), (e, PEN_ROT))
        tap_hint(tl, anim, (at[0] + 30, at[1] + 60))

    # penW0 / penW2: the pen scribbles along the line and each good pops onto the paper
    # as it passes; then it goes to the next line (penW0) or away (penW2).
    for anim, line, first, after in (("penW0", line1, 0, line2), ("penW2", line2, 6, PEN_OFF)):
        s, e = R[anim]
        keys = [(s, line, "sineInOut")]
        for k in range(6):
            f = s + 10 + 34 * k
            x = LINE_X0 + LINE_STEP * k
            keys += [(f, (x, line[1]), "sineInOut"), (f + 10, (x + 14, line[1] + 22), "sineInOut"),
                     (f + 20, (x + 26, line[1] + 4), "sineInOut"),
                     (f + 28, (x + LINE_STEP - 6, line[1] + 10), "sineInOut")]
            tl.track(f"w{first + k}", "scale", (s, 0), (f + 6, 0, "backOut"), (f + 22, WRITTEN_SCALE),
                     (e, WRITTEN_SCALE))
        done = s + 10 + 34 * 6
        end_of_line = (LINE_X0 + LINE_STEP * 6, line[1] + 10)
        keys += [(done, end_of_line, "sineInOut"), (done + 30, end_of_line, "quadInOut"),
                 (e, after)]
        tl.track("pen", "position", *keys)
        tl.track("pen", "rotation", (s, PEN_ROT), (e, PEN_ROT))
        hold(tl, anim, "hintHand", "visible", False)
        hold(tl, anim, "book", "position", LIST_OPEN)
        hold(tl, anim, "book", "scale", 1.0)

    # bookListBack: the written list goes back into the cart's corner.
    s, e = R["bookListBack"]
    tl.track("book", "position", (s, LIST_OPEN, "backIn"), (s + 40, LIST_REST), (e, LIST_REST))
    tl.track("book", "scale", (s, 1.0, "backIn"), (s + 40, LIST_REST_SCALE), (e, LIST_REST_SCALE))
    tl.track("book", "rotation", (s, 0, "sineIn"), (s + 40, LIST_REST_ROT), (e, LIST_REST_ROT))
    hold(tl, "bookListBack", "pen", "position", PEN_OFF)
    hold(tl, "bookListBack", "hintHand", "visible", False)

    # bgRotate / bgRotateBack: the shop turns to the fridge side and back.
    s, e = R["bgRotate"]
    tl.track("bg", "position", (s, BG_HOME, "sineInOut"), (e, BG_TURNED))
    s, e = R["bgRotateBack"]
    tl.track("bg", "position", (s, BG_TURNED, "sineInOut"), (e, BG_HOME))

    # Going to a frame sets every track, the later in the file winning: the earlier
    # animations' tracks go last, so frame 0 is the shop as it starts.
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def tap_hint(tl, anim, target):
    """The white glove taps the target over and over during `anim`."""
    s, e = R[anim]
    x, y = target
    up, down = (x + 5, y + 48), (x + 5, y + 38)
    keys = []
    f = s
    while f + 30 <= e:
        keys += [(f, up, "sineIn"), (f + 12, down, "sineOut"), (f + 24, up)]
        f += 30
    if keys[-1][0] < e:
        keys.append((e, up))
    tl.track("hintHand", "position", *keys)
    hold(tl, anim, "hintHand", "visible", True)


def _mom_ref():
    from parts import ref
    return ref("mom", "shoppingMom.csb", position=MOM_AT, z=2)


# --- the mother with her cart -----------------------------------------------------------
MOM_ANIMS = [("breathing", 0, 60), ("ani0", 70, 190), ("popup", 200, 260),
             ("itemPopupCome", 270, 320), ("itemInCart", 330, 400)]
MR = {n: (s, e) for n, s, e in MOM_ANIMS}


def mom_file():
    f = FAMILY["mom"]
    sx, sy = f["shoulder"]
    arm_anchor = (0.5, 1 - 5 / f["arm_len"])
    list_bubble = sprite("listBubble", S + "bubble.png",
                         sprite("listIcon", S + "notepad.png", position=(80, 84), scale=0.27),
                         sprite("listPen", S + "pen.png", position=(124, 78), scale=0.35,
                                rotation=30),
                         position=BUBBLE_AT, scale=0)
    bubble = sprite("bubble", S + "bubble.png",
                    sprite("item", "ItemsPopup/0.png", position=(80, 84), scale=0.9),
                    position=BUBBLE_AT, scale=0)
    main = node("mainBone",
                node("leftArmBone", sprite("leftArm", FP + f["arm"] + ".png", anchor=arm_anchor),
                     position=(-sx, sy), rotation=ARM_ON_CART),
                node("bodyBone", sprite("body", FP + f["body"] + ".png", anchor=(0.5, 0))),
                node("rightArmBone", sprite("rightArm", FP + f["arm"] + ".png", anchor=arm_anchor,
                                            flipX=True),
                     position=(sx, sy), rotation=-REST),
                node("headBone",
                     sprite("hairBack", FP + f["back"] + ".png", position=(0, -18)),
                     sprite("head", FP + "head.png"),
                     node("hairBone", sprite("hair", FP + f["hair"] + ".png"),
                          position=(0, f["hair_y"])),
                     node("faceBone", sprite("eyes", FP + "eyes.png", position=(0, 4)),
                          sprite("mouth", FP + "mouth.png", position=(0, -22)),
                          list_bubble, bubble, position=(0, -4), z=1),
                     position=(0, f["head_y"])),
                z=1)
    in_cart = [sprite(f"item{n}", f"Items/{n}.png", position=p, scale=CART_ITEM_SCALE,
                      visible=False, z=2 if n < 6 else 3)
               for n, p in enumerate(CART_ITEMS)]
    cart = node("cartBone",
                sprite("cartBack", S + "cartBack.png", position=CART, anchor=(0, 0), z=1),
                *in_cart,
                sprite("cartFront", S + "cartFront.png", position=CART, anchor=(0, 0), z=4),
                sprite("tag", S + "tag.png",
                       sprite("itemW", "Items/0.png", position=(32, 33), scale=0.45),
                       position=TAG_AT, scale=0, z=5),
                z=2)
    root = node("shoppingMom", main, cart)

    tl = Timeline()
    for n, s, e in MOM_ANIMS:
        tl.anim(n, s, e)
    hy = f["head_y"]
    # breathing (loop): only bodyBone's scale and headBone's position.
    tl.track("bodyBone", "scale", (0, 1.0, "sineInOut"), (30, (1.02, 1.035), "sineInOut"), (60, 1.0))
    tl.track("headBone", "position", (0, (0, hy), "sineInOut"), (30, (0, hy + 4), "sineInOut"),
             (60, (0, hy)))

    def mhold(anim, path, prop, value):
        hold(tl, anim, path, prop, value, MR)

    # Every other animation keys the same things at its first frame: the free arm, the
    # head's turn, the eyes, both bubbles, the tag and the cart.
    def pose(anim, skip=()):
        base = {("rightArmBone", "rotation"): -REST, ("headBone", "rotation"): 0,
                ("eyes", "scale"): 1.0, ("listBubble", "scale"): 0, ("bubble", "scale"): 0,
                ("tag", "scale"): 0, ("cartBone", "position"): (0, 0),
                ("leftArmBone", "rotation"): ARM_ON_CART}
        for (path, prop), v in base.items():
            if (path, prop) not in skip:
                mhold(anim, path, prop, v)

    # ani0 (loop, 2 s): she looks along the shelves, tapping her chin, and blinks.
    s, e = MR["ani0"]
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 25, 7, "sineInOut"),
             (s + 60, 7, "sineInOut"), (s + 85, -4, "sineInOut"), (e, 0))
    tl.track("rightArmBone", "rotation", (s, -REST, "sineInOut"), (s + 20, -150, "sineInOut"),
             (s + 35, -140, "sineInOut"), (s + 50, -150, "sineInOut"), (s + 65, -140, "sineInOut"),
             (s + 85, -REST), (e, -REST))
    tl.track("eyes", "scale", (s, 1.0, "step"), (s + 95, (1, 0.1), "step"), (s + 101, 1.0), (e, 1.0))
    pose("ani0", skip={("headBone", "rotation"), ("rightArmBone", "rotation"), ("eyes", "scale")})

    # popup: a wave, and a bubble with the notepad: "let's write our list!"
    s, e = MR["popup"]
    tl.track("listBubble", "scale", (s, 0, "backOut"), (s + 24, 1.0), (e, 1.0))
    _mom_wave(tl, s)
    pose("popup", skip={("listBubble", "scale"), ("rightArmBone", "rotation")})

    # itemPopupCome: the notepad bubble is gone; the bubble with what to fetch pops up and
    # the tag swings onto the cart.
    s, e = MR["itemPopupCome"]
    tl.track("bubble", "scale", (s, 0, "backOut"), (s + 22, 1.0), (e, 1.0))
    tl.track("tag", "scale", (s, 0), (s + 8, 0, "backOut"), (s + 30, 1.0), (e, 1.0))
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 15, -6, "sineInOut"), (s + 35, 0), (e, 0))
    pose("itemPopupCome", skip={("bubble", "scale"), ("tag", "scale"), ("headBone", "rotation")})

    # itemInCart: got it! The bubble and the tag go, the cart bumps, she cheers.
    s, e = MR["itemInCart"]
    tl.track("bubble", "scale", (s, 1.0, "backIn"), (s + 16, 0), (e, 0))
    tl.track("tag", "scale", (s, 1.0, "backIn"), (s + 14, 0), (e, 0))
    tl.track("cartBone", "position", (s, (0, 0), "quadOut"), (s + 8, (0, -8), "bounceOut"),
             (s + 30, (0, 0)), (e, (0, 0)))
    tl.track("rightArmBone", "rotation", (s, -REST, "backOut"), (s + 14, -160, "sineInOut"),
             (s + 40, -160, "sineInOut"), (s + 56, -REST), (e, -REST))
    tl.track("headBone", "rotation", (s, 0, "sineInOut"), (s + 12, 6, "sineInOut"), (s + 24, -6, "sineInOut"),
             (s + 36, 0), (e, 0))
    tl.track("eyes", "scale", (s, 1.0, "sineOut"), (s + 8, (1.1, 0.5), "sineIn"), (s + 40, (1.1, 0.5), "sineOut"),
             (s + 48, 1.0), (e, 1.0))
    pose("itemInCart", skip={("bubble", "scale"), ("tag", "scale"), ("cartBone", "position"),
                             ("rightArmBone", "rotation"), ("headBone", "rotation"), ("eyes", "scale")})
    tl.tracks.sort(key=lambda t: -t["frames"][0]["frame"])
    return scene(root, tl)


def _mom_wave(tl, start):
    up, back = -150, -120
    keys = [(start, -REST, "sineOut"), (start + 12, up, "sineInOut")]
    f = start + 12
    for _ in range(2):
        keys += [(f + 8, back, "sineInOut"), (f + 16, up, "sineInOut")]
        f += 16
    keys += [(f + 12, -REST), (MR["popup"][1], -REST)]
    tl.track("rightArmBone", "rotation", *keys)


def files():
    return {"assets/scenes/shopping.csb": shop_file(),
            "assets/Armatures/shoppingMom.csb": mom_file()}
