# The classic truck road's jeep (template legacy/Jeep): an open olive body with a flat
# bonnet, a framed windscreen, a roll bar and a spare wheel, wheels of radius 0.42 at
# x +-0.85, y -0.35, z +-1.45 (ground at y -0.77). Nodes: Body, WheelFL/FR/RL/RR.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, lay  # noqa: E402


def build():
    m = standard_materials()
    olive = material("Paint", (0.35, 0.45, 0.25), roughness=0.7)
    seat = material("Seat", (0.2, 0.17, 0.12), roughness=0.9)
    body = Part("Body")
    # Tub and bonnet above the wheels, sills between them, wide wings over them.
    body.box((0, 0.35, -0.45), (1.9, 0.7, 2.5), olive, bevel=0.06, segments=1)
    body.box((0, 0.45, 1.35), (1.6, 0.55, 1.5), olive, bevel=0.08, segments=2)
    for x in (-0.85, 0.85):
        body.box((x, 0.38, 1.45), (0.45, 0.06, 1.1), olive, bevel=0.02, segments=1)
        body.box((x, 0.38, -1.45), (0.45, 0.06, 1.1), olive, bevel=0.02, segments=1)
    body.box((0, 0.05, 0), (1.5, 0.4, 3.4), m["arch"])
    body.box((0, 0.66, 2.13), (1.3, 0.3, 0.04), m["dark"])
    for x in (-0.55, 0.55):
        body.box((x, 0.62, 2.15), (0.2, 0.2, 0.04), m["head"], bevel=0.04, segments=1)
    body.box((0, -0.15, 2.2), (1.9, 0.2, 0.15), m["dark"], bevel=0.04, segments=1)
    # Windscreen in its frame, seats, roll bar, spare wheel.
    body.box((0, 1.05, 0.6), (1.7, 0.6, 0.04), m["glass"])
    body.box((0, 1.37, 0.6), (1.76, 0.06, 0.06), olive)
    for x in (-0.86, 0.86):
        body.box((x, 1.05, 0.6), (0.06, 0.66, 0.06), olive)
    for x in (-0.45, 0.45):
        body.box((x, 0.8, -0.3), (0.6, 0.12, 0.6), seat, bevel=0.04, segments=1)
        body.box((x, 1.1, -0.6), (0.6, 0.5, 0.12), seat, bevel=0.04, segments=1)
    body.box((0, 1.25, -0.8), (1.8, 0.1, 0.1), m["dark"])
    for x in (-0.87, 0.87):
        body.box((x, 0.95, -0.8), (0.1, 0.6, 0.1), m["dark"])
    body.cylinder((0, 0.6, -1.78), 0.35, 0.22, "z", m["rubber"], segments=14, bevel=0.05)
    body.cylinder((0, 0.6, -1.9), 0.2, 0.04, "z", m["rim"], segments=14)
    for x in (-0.7, 0.7):
        body.box((x, 0.45, -1.71), (0.2, 0.15, 0.04), m["lens_red"])
    # Number plates and the grille: pictures on the trim (no draw of their own).
    body.box((0, -0.15, 2.285), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, 0.15, -1.715), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, -0.205, 2.295), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, 0.095, -1.725), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (0.65, 0.510, 2.15), (-1, 0, 0), (0, 1, 0), 1.3, 0.3, region=GRILLE)
    body.finish()
    for name, x, z in (("WheelFL", -0.85, 1.45), ("WheelFR", 0.85, 1.45), ("WheelRL", -0.85, -1.45),
                       ("WheelRR", 0.85, -1.45)):
        wheel(name, (x, -0.35, z), 0.42, 0.32, 1 if x > 0 else -1, m,
              rim_colour=("Olive", (0.3, 0.38, 0.2)), spokes=5, segments=18)


main(build, "jeep", low=("Body",))
