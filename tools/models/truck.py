# The classic truck road's truck (template legacy/Truck): a red cab ahead of a white box
# body with a red stripe, wheels of radius 0.55 at x +-1.15, y -0.35, z +-3 (ground at
# y -0.9). Nodes: Body, WheelFL/FR/RL/RR.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, lay  # noqa: E402


def build():
    m = standard_materials()
    red = material("Paint", (0.85, 0.25, 0.15), roughness=0.35)
    box = material("BoxPanel", (0.92, 0.92, 0.88), roughness=0.6)
    body = Part("Body")
    body.box((0, -0.3, 0), (1.2, 0.3, 8.8), m["dark"])
    body.box((0, -0.35, 4.55), (2.6, 0.35, 0.3), m["dark"], bevel=0.05, segments=1)
    # Cab: over the front wheels, with the arch below.
    body.box((0, 1.15, 3.2), (2.5, 1.6, 2.4), red, bevel=0.14, segments=2, top=(0.98, 0.92), top_shift=-0.08)
    body.box((0, -0.05, 3.95), (2.5, 0.8, 0.9), red, bevel=0.06, segments=1)
    body.box((0, 0.0, 3.0), (1.9, 0.6, 1.3), m["arch"])
    body.box((0, 1.4, 4.405), (2.2, 0.8, 0.02), m["glass"])
    for x in (-1.255, 1.255):
        body.box((x, 1.45, 3.7), (0.02, 0.65, 0.8), m["glass"])
        body.box((x * 1.1, 1.3, 4.2), (0.08, 0.5, 0.2), m["dark"])
    for x in (-0.85, 0.85):
        body.box((x, 0.2, 4.42), (0.34, 0.22, 0.04), m["head"], bevel=0.04, segments=1)
    body.box((0, 0.3, 4.42), (1.0, 0.35, 0.03), m["dark"])
    # The box body above the rear wheels, its stripe, the doors' seam and lamps.
    body.box((0, 1.35, -1.3), (2.6, 2.4, 6.2), box, bevel=0.06, segments=2)
    body.box((0, 0.5, -1.3), (2.62, 0.3, 6.0), red)
    body.box((0, 0.0, -3.0), (1.9, 0.5, 1.3), m["arch"])
    body.box((0, 1.35, -4.405), (0.03, 2.2, 0.02), m["dark"])
    for x in (-1.0, 1.0):
        body.box((x, 0.25, -4.41), (0.4, 0.22, 0.03), m["lens_red"])
    # Number plates and the grille: pictures on the trim (no draw of their own).
    body.box((0, -0.35, 4.710), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, 0.25, -4.415), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, -0.405, 4.72), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, 0.195, -4.425), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (0.5, 0.125, 4.435), (-1, 0, 0), (0, 1, 0), 1.0, 0.35, region=GRILLE)
    body.finish()
    for name, x, z in (("WheelFL", -1.15, 3.0), ("WheelFR", 1.15, 3.0), ("WheelRL", -1.15, -3.0),
                       ("WheelRR", 1.15, -3.0)):
        wheel(name, (x, -0.35, z), 0.55, 0.4, 1 if x > 0 else -1, m, spokes=8)


main(build, "truck", low=("Body",))
