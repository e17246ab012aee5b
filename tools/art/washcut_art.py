#!/usr/bin/env python3
"""Writes the SVG sources of the wash-and-cut activity: the kitchen, its worktop and
baskets, the six fruits and their mud, the sink panel (basin, tap handle, water, foam,
sponge), the cutting-board panel (potato peeled and sliced, tomato whole and in wedges,
peeler, knife), the four vegetables whole and cut, and the nine frames of the little window
above the sink (misc/Animations/WindowWash/0 ... 8). Run it, then pictures.sh.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "misc")
O = 'stroke="#2a1f3d"'
def w(path, width, height, comment, body):
    p = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n')
        f.write(f'  <!-- {comment} -->\n')
        f.write(body.strip("\n") + "\n</svg>\n")
G = f'<g {O} stroke-width="5" stroke-linejoin="round" stroke-linecap="round">'
SHINE = lambda d, wd=7: f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{wd}" stroke-linecap="round" opacity="0.6"/>'
W = "washCut/"

# ---------------------------------------------------------------- fruits (drawn at sink size)
w(W+"apple.svg", 140, 140, "A shiny red apple with a brown stem and a green leaf.", f"""
  {G}
    <path d="M70 36 Q66 20 74 8" fill="none"/>
    <path d="M78 24 Q96 6 114 16 Q100 36 78 24 Z" fill="#5cc25a"/>
    <path d="M70 38 Q40 20 20 44 Q4 72 18 102 Q34 136 60 130 Q70 126 80 130 Q106 136 122 102 Q136 72 120 44 Q100 20 70 38 Z" fill="#e8412f"/>
  </g>
  {SHINE("M34 60 Q40 46 54 44")}""")
w(W+"pear.svg", 120, 150, "A yellow-green pear, narrow at the top, with a stem and a leaf.", f"""
  {G}
    <path d="M60 30 Q58 16 66 6" fill="none"/>
    <path d="M66 20 Q84 6 98 14 Q86 30 66 20 Z" fill="#4fae4c"/>
    <path d="M60 30 Q42 30 40 54 Q40 70 28 84 Q10 104 18 124 Q28 146 60 144 Q92 146 102 124 Q110 104 92 84 Q80 70 80 54 Q78 30 60 30 Z" fill="#c8e04a"/>
  </g>
  {SHINE("M34 96 Q36 84 46 78")}""")
w(W+"mango.svg", 150, 120, "A ripe mango, orange-yellow with a red blush, a short stem on top.", f"""
  <defs><radialGradient id="m" cx="0.7" cy="0.3" r="0.8"><stop offset="0" stop-color="#ff5a3c"/><stop offset="0.5" stop-color="#ffa630"/><stop offset="1" stop-color="#ffd23f"/></radialGradient></defs>
  {G}
    <path d="M96 22 Q100 10 110 6" fill="none"/>
    <path d="M20 70 Q18 30 58 20 Q100 10 126 34 Q146 56 136 84 Q124 112 84 114 Q44 116 28 98 Q20 88 20 70 Z" fill="url(#m)"/>
  </g>
  {SHINE("M44 38 Q54 30 68 30")}""")
w(W+"orange.svg", 130, 134, "A round orange with a dimpled peel and a little green leaf.", f"""
  {G}
    <circle cx="65" cy="72" r="56" fill="#ff9a1f"/>
    <path d="M66 18 Q80 2 98 8 Q88 26 66 18 Z" fill="#4fae4c"/>
  </g>
  <g fill="#e07a0c"><circle cx="50" cy="90" r="3"/><circle cx="80" cy="100" r="3"/><circle cx="92" cy="70" r="3"/><circle cx="66" cy="60" r="3"/><circle cx="40" cy="66" r="3"/><circle cx="70" cy="112" r="3"/></g>
  {SHINE("M32 52 Q40 36 56 32")}""")
w(W+"pineapple.svg", 120, 170, "A pineapple: a golden body with a criss-cross pattern and a spiky green crown.", f"""
  {G}
    <path d="M60 60 L40 10 L58 40 L60 2 L66 40 L84 10 L72 60 Z" fill="#3da84a"/>
    <path d="M30 50 L14 24 L48 56 Z M90 50 L106 24 L72 56 Z" fill="#5cc25a"/>
    <ellipse cx="60" cy="110" rx="44" ry="56" fill="#ffc83a"/>
  </g>
  <g fill="none" stroke="#c98a12" stroke-width="3">
    <path d="M24 90 L76 164 M22 120 L56 166 M36 62 L96 146 M58 56 L104 120"/>
    <path d="M96 90 L44 164 M98 120 L64 166 M84 62 L24 146 M62 56 L16 120"/>
  </g>
  <ellipse cx="60" cy="110" rx="44" ry="56" fill="none" {O} stroke-width="5"/>
  {SHINE("M30 88 Q34 74 44 66")}""")
w(W+"banana.svg", 170, 110, "A curved yellow banana with a brown tip at each end.", f"""
  {G}
    <path d="M12 30 Q30 96 96 96 Q140 94 160 60 Q150 62 140 70 Q108 80 76 70 Q40 58 26 22 Z" fill="#ffe04a"/>
    <path d="M12 30 L6 18 L26 22 Z" fill="#7a4a1e"/>
    <path d="M160 60 L166 54 L156 50 Z" fill="#7a4a1e"/>
  </g>
  <path d="M34 46 Q56 78 96 82" fill="none" stroke="#e0b020" stroke-width="4" stroke-linecap="round"/>
  {SHINE("M28 40 Q38 56 52 64", 5)}""")
w(W+"mud.svg", 110, 90, "Mud splashes on a dirty fruit: brown blotches and specks.", """
  <g fill="#7a5230" opacity="0.85" stroke="#5a3a1e" stroke-width="2">
    <path d="M20 30 Q26 14 40 22 Q50 12 54 28 Q58 40 42 42 Q24 46 20 30 Z"/>
    <path d="M64 58 Q70 46 84 52 Q96 50 94 64 Q92 78 76 74 Q62 72 64 58 Z"/>
    <path d="M24 66 Q30 58 38 64 Q42 74 32 76 Q22 76 24 66 Z"/>
    <circle cx="74" cy="24" r="6"/><circle cx="52" cy="56" r="4"/><circle cx="90" cy="34" r="4"/><circle cx="12" cy="50" r="3"/>
  </g>""")

# ---------------------------------------------------------------- the sink panel
def tiles(wd, ht, c1, c2, size=48):
    return (f'<defs><pattern id="t" width="{size}" height="{size}" patternUnits="userSpaceOnUse">'
            f'<rect width="{size}" height="{size}" fill="{c1}"/><rect x="2" y="2" width="{size-4}" height="{size-4}" rx="6" fill="{c2}"/></pattern></defs>')
w(W+"sink.svg", 960, 640, "Close-up of the kitchen sink: a tiled wall, the worktop with a deep steel basin in the middle, a chrome tap that arches over it (its red handle and the window are nodes of their own), and a dish for the sponge on the right.", f"""
  {tiles(960, 640, "#bfe6e0", "#d8f3ee")}
  <rect width="960" height="400" fill="url(#t)"/>
  <g {O} stroke-width="5" stroke-linejoin="round">
    <rect x="-10" y="380" width="980" height="270" fill="#f3d9a8"/>
    <rect x="-10" y="372" width="980" height="22" rx="6" fill="#ffffff"/>
    <ellipse cx="430" cy="410" rx="250" ry="120" fill="#c9d3de"/>
    <ellipse cx="430" cy="400" rx="222" ry="100" fill="#8e9bab"/>
    <path d="M570 330 V132 Q570 96 530 96 H460 Q430 96 430 126 V152" fill="none" stroke-width="30" stroke="#2a1f3d"/>
  </g>
  <path d="M570 330 V132 Q570 96 530 96 H460 Q430 96 430 126 V152" fill="none" stroke-width="20" stroke="#dfe7ef" stroke-linejoin="round"/>
  <path d="M562 320 V136" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
  {G}
    <rect x="412" y="148" width="36" height="16" rx="4" fill="#b7c3cf"/>
    <rect x="540" y="322" width="60" height="24" rx="8" fill="#b7c3cf"/>
    <ellipse cx="430" cy="468" rx="24" ry="9" fill="#5d6878"/>
    <ellipse cx="736" cy="550" rx="86" ry="26" fill="#7ad0f5"/>
  </g>
  {SHINE("M250 380 Q300 330 380 316", 8)}""")
w(W+"tapHandle.svg", 100, 84, "The tap's handle: a round red knob with a white cross, on a chrome stem.", f"""
  {G}
    <rect x="4" y="36" width="40" height="16" rx="6" fill="#dfe7ef"/>
    <circle cx="62" cy="44" r="34" fill="#ff4d5e"/>
  </g>
  <path d="M62 26 V62 M44 44 H80" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>
  {SHINE("M40 30 Q46 20 58 16", 5)}""")
w(W+"water.svg", 48, 180, "Running water: a see-through blue stream with white glints.", """
  <path d="M12 0 H36 Q40 90 44 180 H4 Q8 90 12 0 Z" fill="#7ad0f5" opacity="0.8" stroke="#3a9ad0" stroke-width="3"/>
  <path d="M20 10 Q18 80 16 170 M30 20 Q32 90 34 160" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>""")
bub = ""
for cx, cy, r in [(60,110,40),(110,80,48),(170,104,42),(88,150,34),(150,150,38),(200,150,28),(40,156,24),(126,44,30),(190,60,26),(60,66,26)]:
    bub += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="#8fd0f0" stroke-width="4"/>\n'
    bub += f'<path d="M{cx-r*0.55:.0f} {cy-r*0.1:.0f} Q{cx-r*0.45:.0f} {cy-r*0.5:.0f} {cx-r*0.1:.0f} {cy-r*0.58:.0f}" fill="none" stroke="#c6ecff" stroke-width="4" stroke-linecap="round"/>\n'
w(W+"foam.svg", 240, 190, "Soap foam: a heap of white bubbles with pale blue rims.", bub)
w(W+"sponge.svg", 120, 84, "A kitchen sponge: a yellow block with holes and a green scrubbing top.", f"""
  {G}
    <rect x="6" y="26" width="108" height="52" rx="12" fill="#ffd84a"/>
    <rect x="6" y="8" width="108" height="26" rx="10" fill="#47b45a"/>
  </g>
  <g fill="#e0b020"><circle cx="26" cy="52" r="5"/><circle cx="52" cy="62" r="4"/><circle cx="74" cy="48" r="6"/><circle cx="98" cy="62" r="4"/><circle cx="40" cy="44" r="3"/></g>
  {SHINE("M18 16 H70", 4)}""")

# ---------------------------------------------------------------- the kitchen
w(W+"bg.svg", 960, 640, "The family kitchen in the morning: a warm yellow wall, a band of blue tiles behind the worktop, a shelf with jars on the left and cupboards on the right. The window, the worktop and everything on it are nodes of their own.", f"""
  {tiles(960, 640, "#8cc8ef", "#b6defa", 40)}
  <rect width="960" height="640" fill="#ffe9a8"/>
  <rect y="300" width="960" height="120" fill="url(#t)"/>
  <rect y="294" width="960" height="10" fill="#ffffff" {O} stroke-width="4"/>
  {G}
    <rect x="30" y="176" width="200" height="14" rx="6" fill="#c98d52"/>
    <rect x="48" y="120" width="40" height="56" rx="8" fill="#ff8fb4"/>
    <rect x="100" y="106" width="46" height="70" rx="8" fill="#9fe08a"/>
    <rect x="158" y="130" width="44" height="46" rx="8" fill="#ffd23f"/>
    <rect x="44" y="112" width="48" height="14" rx="5" fill="#ffffff"/>
    <rect x="96" y="98" width="54" height="14" rx="5" fill="#ffffff"/>
    <rect x="154" y="122" width="52" height="14" rx="5" fill="#ffffff"/>
    <rect x="690" y="40" width="170" height="200" rx="12" fill="#7ac7b9"/>
    <path d="M775 48 V232" fill="none"/>
    <circle cx="760" cy="210" r="7" fill="#ffd23f"/><circle cx="790" cy="210" r="7" fill="#ffd23f"/>
  </g>
  <path d="M706 56 Q720 48 740 48" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>""")
w(W+"counter.svg", 960, 250, "The kitchen worktop seen from the front: a light wooden top and the cupboard doors below its edge.", f"""
  <defs><pattern id="g" width="160" height="24" patternUnits="userSpaceOnUse"><rect width="160" height="24" fill="#f0c98e"/><path d="M0 20 Q40 14 80 20 T160 20" fill="none" stroke="#dcae6c" stroke-width="3"/></pattern></defs>
  <g {O} stroke-width="5" stroke-linejoin="round">
    <rect x="-10" y="4" width="980" height="206" fill="url(#g)"/>
    <rect x="-10" y="206" width="980" height="60" fill="#e07a5f"/>
    <path d="M240 206 V260 M480 206 V260 M720 206 V260" fill="none"/>
  </g>
  <g fill="#ffd23f" {O} stroke-width="3"><circle cx="220" cy="226" r="6"/><circle cx="500" cy="226" r="6"/><circle cx="740" cy="226" r="6"/></g>
  <path d="M0 10 H960" stroke="#ffffff" stroke-width="6" opacity="0.5"/>""")
w(W+"basket.svg", 170, 96, "The front of a round wicker basket (what goes in it is drawn behind this).", f"""
  {G}
    <path d="M6 14 Q86 40 164 14 L150 84 Q86 100 20 84 Z" fill="#d99a4e"/>
  </g>
  <g fill="none" stroke="#a8692a" stroke-width="3">
    <path d="M14 40 Q86 62 158 40 M18 62 Q86 82 154 62"/>
    <path d="M40 30 L44 90 M68 36 L70 94 M100 36 L100 94 M130 30 L126 90"/>
  </g>
  <path d="M6 14 Q86 40 164 14" fill="none" {O} stroke-width="9" stroke-linecap="round"/>
  <path d="M6 14 Q86 40 164 14" fill="none" stroke="#f2c27a" stroke-width="4" stroke-linecap="round"/>""")
w(W+"basketBack.svg", 170, 90, "The inside and back rim of the wicker basket, with its handle.", f"""
  {G}
    <path d="M16 78 Q20 10 85 10 Q150 10 154 78" fill="none" stroke-width="12"/>
    <ellipse cx="85" cy="74" rx="79" ry="14" fill="#8a5522"/>
  </g>
  <path d="M16 78 Q20 10 85 10 Q150 10 154 78" fill="none" stroke="#d99a4e" stroke-width="6"/>""")
def fruitpile():
    return f"""
  {G}
    <circle cx="36" cy="44" r="26" fill="#e8412f"/>
    <circle cx="104" cy="46" r="26" fill="#ff9a1f"/>
    <path d="M52 40 Q70 6 118 16 Q90 26 70 46 Z" fill="#ffe04a"/>
    <path d="M66 60 Q60 30 72 22 Q84 30 80 60 Z" fill="#c8e04a"/>
    <path d="M126 24 L118 4 L130 16 L136 2 L138 20 Z" fill="#3da84a"/>
  </g>"""
w(W+"fruitHeap.svg", 150, 76, "The clean fruits heaped in the basket: apple, banana, pear, orange and the pineapple's crown.", fruitpile())
w(W+"ptHeap.svg", 120, 64, "Potato cubes and tomato wedges heaped in the basket.", f"""
  {G}
    <rect x="12" y="30" width="26" height="24" rx="5" fill="#ffe6a0"/>
    <rect x="34" y="20" width="26" height="24" rx="5" fill="#ffe6a0"/>
    <path d="M62 48 Q66 14 94 18 Q96 46 62 48 Z" fill="#ff5a4a"/>
    <path d="M84 52 Q92 24 114 30 Q110 54 84 52 Z" fill="#ff5a4a"/>
  </g>
  <g fill="#ffd23f"><circle cx="78" cy="32" r="3"/><circle cx="98" cy="40" r="3"/></g>""")
w(W+"vegHeap.svg", 130, 66, "Chopped vegetables heaped in the basket: cucumber rounds, onion rings, egg-plant rounds and red pepper strips.", f"""
  {G}
    <circle cx="24" cy="40" r="16" fill="#c6f08a"/>
    <circle cx="50" cy="30" r="16" fill="#fff2e0"/>
    <circle cx="80" cy="38" r="17" fill="#f4ecd0"/>
    <path d="M96 50 Q104 14 120 14 Q116 40 104 54 Z" fill="#ff3a3a"/>
  </g>
  <circle cx="24" cy="40" r="9" fill="none" stroke="#7cc04a" stroke-width="3"/>
  <circle cx="50" cy="30" r="9" fill="none" stroke="#c99ad0" stroke-width="3"/>
  <circle cx="80" cy="38" r="17" fill="none" stroke="#7a3a9a" stroke-width="5"/>""")
w(W+"board.svg", 270, 140, "A wooden cutting board with a round handle hole.", f"""
  {G}
    <path d="M14 20 Q14 8 26 8 H214 Q226 8 232 20 L262 62 Q266 70 262 78 L232 120 Q226 132 214 132 H26 Q14 132 14 120 Z" fill="#e8b273"/>
    <circle cx="238" cy="70" r="10" fill="#ffe9a8"/>
  </g>
  <path d="M30 30 Q110 22 200 30 M30 70 Q110 62 200 70 M30 108 Q110 100 200 108" fill="none" stroke="#cf9554" stroke-width="3"/>
  {SHINE("M26 22 H120", 5)}""")

w(W+"ptBg.svg", 960, 640, "Close-up of the worktop for cutting: blue tiles behind, and a big wooden cutting board in the middle.", f"""
  {tiles(960, 640, "#8cc8ef", "#b6defa", 48)}
  <rect width="960" height="640" fill="#f0c98e"/>
  <rect width="960" height="200" fill="url(#t)"/>
  <g {O} stroke-width="5" stroke-linejoin="round">
    <rect x="-10" y="192" width="980" height="18" rx="6" fill="#ffffff"/>
    <path d="M120 270 Q120 240 150 240 H770 Q800 240 812 262 L856 350 Q862 366 856 382 L812 470 Q800 492 770 492 H150 Q120 492 120 462 Z" fill="#e8b273"/>
    <circle cx="818" cy="366" r="18" fill="#f0c98e"/>
  </g>
  <path d="M150 300 Q420 284 760 300 M150 370 Q420 354 760 370 M150 440 Q420 424 760 440" fill="none" stroke="#cf9554" stroke-width="4"/>
  {SHINE("M150 256 H420", 7)}""")

# ---------------------------------------------------------------- potato, tomato and tools (drawn at the board panel's size)
POTATO = "M20 60 Q18 22 62 16 Q110 10 132 40 Q146 64 128 88 Q108 104 70 100 Q24 98 20 60 Z"
w(W+"potato.svg", 150, 112, "A brown potato with little eyes.", f"""
  {G}<path d="{POTATO}" fill="#c48a4a"/></g>
  <g fill="#8a5a2a"><circle cx="48" cy="48" r="4"/><circle cx="96" cy="36" r="4"/><circle cx="110" cy="76" r="4"/><circle cx="64" cy="80" r="3"/></g>
  {SHINE("M40 32 Q54 24 70 24", 6)}""")
w(W+"potatoPeeled.svg", 150, 112, "The same potato peeled: smooth and pale yellow.", f"""
  {G}<path d="{POTATO}" fill="#ffe6a0"/></g>
  {SHINE("M40 32 Q54 24 70 24", 6)}""")
w(W+"potatoSliced.svg", 150, 112, "The peeled potato cut into thick slices that lean apart.", f"""
  {G}
    <path d="M20 60 Q18 24 46 18 V102 Q22 96 20 60 Z" fill="#ffe6a0"/>
    <rect x="52" y="16" width="26" height="86" rx="8" fill="#ffe6a0" transform="rotate(4 65 59)"/>
    <rect x="84" y="16" width="26" height="84" rx="8" fill="#ffe6a0" transform="rotate(8 97 58)"/>
    <path d="M116 22 Q142 40 138 64 Q134 90 116 96 Z" fill="#ffe6a0"/>
  </g>""")
TOM = "M70 30 Q24 26 14 70 Q10 118 70 124 Q130 118 126 70 Q116 26 70 30 Z"
w(W+"tomato.svg", 140, 130, "A round red tomato with a green star-shaped stalk.", f"""
  {G}
    <path d="{TOM}" fill="#ff3b30"/>
    <path d="M70 34 L52 20 L64 30 L60 12 L72 28 L84 14 L78 30 L92 22 Z" fill="#3da84a"/>
  </g>
  {SHINE("M34 58 Q42 44 58 40", 7)}""")
w(W+"tomatoSliced.svg", 140, 130, "The tomato cut in four wedges, juicy red with yellow seeds.", f"""
  {G}
    <path d="M14 72 Q14 30 62 30 L62 72 Z" fill="#ff3b30"/>
    <path d="M78 30 Q126 30 126 72 L78 72 Z" fill="#ff3b30"/>
    <path d="M14 86 L62 86 L62 124 Q14 122 14 86 Z" fill="#ff3b30"/>
    <path d="M78 86 L126 86 Q126 122 78 124 Z" fill="#ff3b30"/>
  </g>
  <g fill="#ffd23f"><circle cx="44" cy="60" r="4"/><circle cx="96" cy="60" r="4"/><circle cx="44" cy="98" r="4"/><circle cx="96" cy="98" r="4"/></g>""")
w(W+"ptPieces.svg", 240, 140, "The cut potato slices and tomato wedges gathered in one pile.", f"""
  {G}
    <rect x="20" y="56" width="54" height="64" rx="10" fill="#ffe6a0" transform="rotate(-12 47 88)"/>
    <rect x="62" y="40" width="54" height="70" rx="10" fill="#ffe6a0" transform="rotate(6 89 75)"/>
    <path d="M112 118 Q108 42 170 44 L170 118 Z" fill="#ff3b30"/>
    <path d="M150 122 Q156 60 226 66 Q226 120 150 122 Z" fill="#ff3b30"/>
    <path d="M98 126 Q120 84 150 90 Q146 128 98 126 Z" fill="#ff3b30"/>
  </g>
  <g fill="#ffd23f"><circle cx="146" cy="80" r="5"/><circle cx="190" cy="96" r="5"/><circle cx="126" cy="112" r="4"/></g>""")
w(W+"peeler.svg", 170, 64, "A potato peeler: an orange handle and a steel loop with a slotted blade.", f"""
  {G}
    <rect x="70" y="20" width="96" height="26" rx="13" fill="#ff8a2a"/>
    <path d="M74 33 H52 M52 8 Q6 8 6 33 Q6 58 52 58 Z" fill="#dfe7ef"/>
    <path d="M18 33 H48" stroke-width="4"/>
  </g>
  {SHINE("M84 26 H150", 4)}""")
w(W+"peel.svg", 56, 26, "A curl of potato peel.", f"""
  <path d="M4 14 Q14 2 28 12 Q42 22 52 8" fill="none" {O} stroke-width="12" stroke-linecap="round"/>
  <path d="M4 14 Q14 2 28 12 Q42 22 52 8" fill="none" stroke="#c48a4a" stroke-width="6" stroke-linecap="round"/>""")
w(W+"knife.svg", 300, 70, "A kitchen knife lying flat: a wide steel blade, its edge at the bottom, pointing left, and a brown wooden handle with two rivets.", f"""
  {G}
    <path d="M8 50 Q40 12 120 12 H194 V56 H8 Z" fill="#e7eef5"/>
    <rect x="190" y="18" width="104" height="34" rx="14" fill="#8a4b22"/>
  </g>
  <g fill="#ffd23f" {O} stroke-width="3"><circle cx="222" cy="35" r="5"/><circle cx="262" cy="35" r="5"/></g>
  {SHINE("M40 40 Q80 22 180 22", 5)}""")

# ---------------------------------------------------------------- the four vegetables (kitchen size)
w(W+"cucumberWhole.svg", 90, 34, "A whole green cucumber lying on the board.", f"""
  {G}<rect x="3" y="6" width="80" height="24" rx="12" fill="#3da84a"/></g>
  <g fill="#9fe08a"><circle cx="20" cy="14" r="2"/><circle cx="40" cy="20" r="2"/><circle cx="60" cy="13" r="2"/></g>
  {SHINE("M14 12 H50", 3)}""")
w(W+"cucumberEnd.svg", 90, 34, "The cut cucumber's end piece (the rest of the canvas is empty: it shares the whole cucumber's place).", f"""
  {G}<path d="M24 6 H15 Q3 6 3 18 Q3 30 15 30 H24 Z" fill="#3da84a"/></g>
  <ellipse cx="24" cy="18" rx="3" ry="11" fill="#c6f08a"/>""")
w(W+"cucumberSlice.svg", 14, 30, "A round slice of cucumber seen from the side: a pale green face with a dark rim.", f"""
  <ellipse cx="7" cy="15" rx="5" ry="12" fill="#c6f08a" stroke="#2a7a3a" stroke-width="3"/>""")
EGG = "M22 18 Q60 10 100 14 Q146 8 148 28 Q148 46 106 42 Q60 42 22 36 Z"
w(W+"eggPlantWhole.svg", 150, 50, "A whole purple egg plant lying on the board, its green cap on the left.", f"""
  {G}
    <path d="{EGG}" fill="#7a3a9a"/>
    <path d="M26 14 L6 20 L4 28 L24 38 Q18 26 26 14 Z" fill="#4fae4c"/>
  </g>
  {SHINE("M40 20 Q80 14 120 18", 4)}""")
w(W+"eggPlantEnd.svg", 150, 50, "The round end of the cut egg plant (the rest of the canvas is empty: it shares the whole egg plant's place).", f"""
  {G}<path d="M96 14 Q146 8 148 28 Q148 46 106 42 L96 42 Z" fill="#7a3a9a"/></g>
  <ellipse cx="97" cy="28" rx="5" ry="13" fill="#f4ecd0"/>""")
w(W+"eggPlantCap.svg", 30, 34, "The cap end of the egg plant: its green cap with a little purple.", f"""
  {G}
    <path d="M14 8 Q28 8 28 17 Q28 26 14 26 Z" fill="#7a3a9a"/>
    <path d="M16 6 L2 12 L2 22 L16 28 Q10 17 16 6 Z" fill="#4fae4c"/>
  </g>""")
w(W+"eggPlantSlice.svg", 22, 40, "A round slice of egg plant seen from the side: a cream face with a purple rim.", f"""
  <ellipse cx="11" cy="20" rx="7" ry="16" fill="#f4ecd0" stroke="#7a3a9a" stroke-width="4"/>""")
w(W+"onion.svg", 60, 62, "A golden-brown onion with a little sprout on top.", f"""
  {G}
    <path d="M30 12 Q6 26 8 42 Q10 58 30 58 Q50 58 52 42 Q54 26 30 12 Z" fill="#e0a050"/>
    <path d="M30 12 L28 2 M30 12 L36 4" fill="none" stroke-width="4"/>
  </g>
  <path d="M22 26 Q16 38 20 50 M38 26 Q44 38 40 50" fill="none" stroke="#b87a30" stroke-width="3"/>""")
w(W+"onionCut.svg", 76, 62, "The onion cut in two halves showing its white rings.", f"""
  {G}
    <path d="M34 12 Q6 24 6 40 Q8 56 34 56 Z" fill="#fff2e0"/>
    <path d="M42 12 Q70 24 70 40 Q68 56 42 56 Z" fill="#fff2e0"/>
  </g>
  <path d="M30 20 Q14 30 14 40 Q16 50 30 50 M30 30 Q22 34 22 40 Q24 46 30 46 M46 20 Q62 30 62 40 Q60 50 46 50 M46 30 Q54 34 54 40 Q52 46 46 46" fill="none" stroke="#c99ad0" stroke-width="3"/>""")
w(W+"pepper.svg", 64, 66, "A shiny red bell pepper with a green stalk.", f"""
  {G}
    <path d="M32 14 Q8 10 8 34 Q8 60 22 62 Q32 56 42 62 Q56 60 56 34 Q56 10 32 14 Z" fill="#ff3a3a"/>
    <path d="M32 16 Q30 6 38 2" fill="none" stroke-width="6" stroke="#2a1f3d"/>
    <path d="M32 16 Q30 6 38 2" fill="none" stroke-width="3" stroke="#4fae4c"/>
  </g>
  {SHINE("M18 26 Q20 18 28 18", 4)}""")
w(W+"pepperCut.svg", 78, 66, "The red pepper cut in two halves with white seeds inside.", f"""
  {G}
    <path d="M34 14 Q8 14 8 38 Q10 62 34 62 Z" fill="#ff3a3a"/>
    <path d="M44 14 Q70 14 70 38 Q68 62 44 62 Z" fill="#ff3a3a"/>
  </g>
  <path d="M30 22 Q16 24 16 38 Q18 54 30 54 Z M48 22 Q62 24 62 38 Q60 54 48 54 Z" fill="#ffd0c0"/>
  <g fill="#fff6d0"><circle cx="26" cy="36" r="3"/><circle cx="24" cy="44" r="3"/><circle cx="52" cy="36" r="3"/><circle cx="54" cy="44" r="3"/></g>""")

# ---------------------------------------------------------------- the sink's window, nine frames
def window_frame(i):
    """The little window above the sink: the sun's rays turn by 5 degrees a frame (its
    eight rays repeat every 45, so nine frames loop), a cloud bobs and the flower on the
    sill nods, both on one sine wave over the nine frames."""
    t = 2 * math.pi * i / 9
    wd, ht = 200, 170
    sway = 5 * math.sin(t)
    cloud = 6 * math.sin(t)
    out = [f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc8ff"/><stop offset="1" stop-color="#d6f0ff"/></linearGradient>'
           f'<clipPath id="c"><rect x="20" y="18" width="{wd-40}" height="{ht-50}" rx="6"/></clipPath></defs>']
    out.append(f'<rect x="12" y="10" width="{wd-24}" height="{ht-34}" rx="12" fill="#ffffff" {O} stroke-width="5"/>')
    out.append(f'<rect x="20" y="18" width="{wd-40}" height="{ht-50}" rx="6" fill="url(#s)"/>')
    g = ['<g clip-path="url(#c)">']
    sx, sy = 60, 56
    rays = " ".join(f"M{sx + 26*math.cos(math.radians(a + 5*i)):.1f} {sy + 26*math.sin(math.radians(a + 5*i)):.1f} L{sx + 40*math.cos(math.radians(a + 5*i)):.1f} {sy + 40*math.sin(math.radians(a + 5*i)):.1f}" for a in range(0, 360, 45))
    g.append(f'<path d="{rays}" stroke="#ffb21f" stroke-width="6" stroke-linecap="round"/>')
    g.append(f'<circle cx="{sx}" cy="{sy}" r="20" fill="#ffd23f" stroke="#ffb21f" stroke-width="4"/>')
    cx = 130
    g.append(f'<g transform="translate({cloud:.1f} {-abs(cloud)/3:.1f})"><path d="M{cx-40} 80 Q{cx-40} 60 {cx-20} 62 Q{cx-10} 44 {cx+10} 56 Q{cx+36} 50 {cx+38} 72 Q{cx+48} 80 {cx+34} 86 H{cx-34} Q{cx-46} 86 {cx-40} 80 Z" fill="#ffffff" {O} stroke-width="3"/></g>')
    g.append(f'<path d="M20 {ht-46} Q70 {ht-80} 120 {ht-54} Q150 {ht-72} {wd-20} {ht-58} V{ht-32} H20 Z" fill="#7fcf6a" {O} stroke-width="3"/>')
    g.append('</g>')
    out += g
    out.append(f'<path d="M{wd/2} 18 V{ht-32} M20 {(ht-32+18)/2} H{wd-20}" stroke="#ffffff" stroke-width="7"/>')
    out.append(f'<rect x="20" y="18" width="{wd-40}" height="{ht-50}" rx="6" fill="none" {O} stroke-width="4"/>')
    fx = wd - 46
    out.append(f'<g {O} stroke-width="3"><path d="M{fx} {ht-40} Q{fx+sway:.1f} {ht-70} {fx+sway*1.6:.1f} {ht-88}" fill="none" stroke-width="4"/>'
               f'<circle cx="{fx+sway*1.6:.1f}" cy="{ht-92}" r="12" fill="#ff6fa8"/><circle cx="{fx+sway*1.6:.1f}" cy="{ht-92}" r="5" fill="#ffd23f"/></g>')
    out.append(f'<rect x="2" y="{ht-26}" width="{wd-4}" height="16" rx="6" fill="#ffffff" {O} stroke-width="5"/>')
    out.append(f'<path d="M{fx-16} {ht-44} H{fx+16} L{fx+12} {ht-24} H{fx-12} Z" fill="#e07a5f" {O} stroke-width="3"/>')
    return "\n  ".join(out)


for i in range(9):
    w(f"Animations/WindowWash/{i}.svg", 200, 170, f"The little window above the sink, frame {i} of 9: the sun's rays turn, a cloud drifts, the flower on the sill nods.", "  " + window_frame(i))
