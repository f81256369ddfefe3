# The classic truck road's van (template legacy/Van): a tall white body with a short
# nose and a blue stripe, wheels of radius 0.42 at x +-0.9, y -0.35, z +-1.7 (ground at
# y -0.77). Nodes: Body, WheelFL/FR/RL/RR.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, lay  # noqa: E402


def build():
    m = standard_materials()
    white = material("Paint", (0.95, 0.95, 0.95), roughness=0.4)
    blue = material("Stripe", (0.2, 0.45, 0.85), roughness=0.4)
    body = Part("Body")
    body.box((0, 1.05, -0.2), (2.0, 1.8, 4.6), white, bevel=0.14, segments=2)
    body.box((0, 0.4, 2.3), (1.95, 0.7, 0.8), white, bevel=0.12, segments=2, top=(1.0, 0.8), top_shift=-0.08)
    for z0, z1 in ((-1.2, 1.2), (2.2, 2.5), (-2.5, -2.2)):
        body.box((0, 0.0, (z0 + z1) / 2), (1.96, 0.3, z1 - z0), white, bevel=0.05, segments=1)
    body.box((0, 0.0, 0), (1.5, 0.3, 4.8), m["arch"])
    body.box((0, 0.7, -0.2), (2.02, 0.25, 4.5), blue)
    # Glazing: raked windscreen, side windows, rear window.
    body.box((0, 1.3, 2.02), (1.8, 0.7, 0.2), m["glass"], bevel=0.03, segments=1, top=(0.98, 0.4), top_shift=-0.15)
    for x in (-1.005, 1.005):
        body.box((x, 1.35, 1.3), (0.02, 0.6, 1.1), m["glass"])
        body.box((x, 1.35, -0.6), (0.02, 0.6, 2.2), m["glass"])
        body.box((x * 1.06, 1.2, 1.95), (0.1, 0.2, 0.1), m["dark"])
    body.box((0, 1.35, -2.505), (1.6, 0.6, 0.02), m["glass"])
    for x in (-0.7, 0.7):
        body.box((x, 0.45, 2.71), (0.36, 0.18, 0.04), m["head"], bevel=0.03, segments=1)
        body.box((x * 1.2, 0.5, -2.51), (0.16, 0.36, 0.03), m["lens_red"])
    body.box((0, -0.1, 2.75), (2.0, 0.25, 0.2), m["dark"], bevel=0.05, segments=1)
    body.box((0, -0.1, -2.55), (2.0, 0.25, 0.15), m["dark"], bevel=0.05, segments=1)
    # Number plates and the grille: pictures on the trim (no draw of their own).
    body.box((0, -0.1, 2.860), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, 0.45, -2.515), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, -0.155, 2.87), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, 0.395, -2.525), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    body.finish()
    for name, x, z in (("WheelFL", -0.9, 1.7), ("WheelFR", 0.9, 1.7), ("WheelRL", -0.9, -1.7),
                       ("WheelRR", 0.9, -1.7)):
        wheel(name, (x, -0.35, z), 0.42, 0.26, 1 if x > 0 else -1, m, segments=18)


main(build, "minivan", low=("Body",))
