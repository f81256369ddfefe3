# The box van of the traffic (template gameplay/TrafficVan, on the traffic car's wheel
# places): origin on the ground, a cargo box 2.2 x 2.0 x 3.8 m behind a 1.2 m cab, wheels
# of radius 0.35 at x +-1, z +-1.4. White paint: the Box object's colour is the van's.
# Nodes: Body, WheelFL/FR/RL/RR.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, lay  # noqa: E402

WHEEL_X, WHEEL_Y, WHEEL_Z, WHEEL_R = 1.0, 0.35, 1.4, 0.35


def build():
    m = standard_materials()
    paint = material("Paint", (1.0, 1.0, 1.0), roughness=0.45)
    body = Part("Body")
    # Cargo box and cab above the arches; skirts between them.
    body.box((0, 1.45, -0.6), (2.2, 1.7, 3.8), paint, bevel=0.08, segments=2)
    body.box((0, 1.05, 1.8), (2.1, 0.9, 1.2), paint, bevel=0.1, segments=2, top=(1.0, 0.9), top_shift=-0.05)
    body.box((0, 1.75, 1.55), (2.06, 0.5, 0.7), paint, bevel=0.1, segments=2, top=(1.0, 0.6), top_shift=-0.12)
    body.box((0, 0.45, 0), (1.6, 0.3, 4.6), m["arch"])
    for z0, z1 in ((1.85, 2.4), (-0.95, 0.95), (-2.5, -1.85)):
        body.box((0, 0.48, (z0 + z1) / 2), (2.1, 0.36, z1 - z0), paint, bevel=0.05, segments=1)
    # Glazing: windscreen raked back into the roof, the cab's side windows.
    body.box((0, 1.38, 2.3), (1.9, 0.52, 0.3), m["glass"], bevel=0.03, segments=1, top=(0.98, 0.4), top_shift=-0.1)
    for x in (-1.056, 1.056):
        body.box((x, 1.38, 1.85), (0.02, 0.5, 0.75), m["glass"])
        body.box((x * 1.02, 1.3, 2.15), (0.12, 0.1, 0.08), m["dark"])
    # Lamps, bumpers, grille, the cargo doors' seam and handles.
    for x in (-1, 1):
        body.box((x * 0.72, 0.8, 2.41), (0.36, 0.18, 0.04), m["head"], bevel=0.03, segments=1)
        body.box((x * 0.95, 0.8, 2.4), (0.12, 0.14, 0.04), m["lens_amber"])
        body.box((x * 0.95, 0.85, -2.51), (0.16, 0.4, 0.04), m["lens_red"], bevel=0.02, segments=1)
    body.box((0, 0.62, 2.42), (0.9, 0.2, 0.03), m["dark"])
    for z in (2.45, -2.55):
        body.box((0, 0.36, z), (2.1, 0.18, 0.12), m["dark"], bevel=0.04, segments=2)
    body.box((0, 1.45, -2.505), (0.03, 1.6, 0.02), m["dark"])
    # Number plates and the grille: pictures on the trim (no draw of their own).
    body.box((0, 0.36, 2.520), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, 0.75, -2.515), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, 0.305, 2.53), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, 0.695, -2.525), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (0.45, 0.520, 2.435), (-1, 0, 0), (0, 1, 0), 0.9, 0.2, region=GRILLE)
    body.finish()

    for name, x, z in (("WheelFL", -WHEEL_X, WHEEL_Z), ("WheelFR", WHEEL_X, WHEEL_Z),
                       ("WheelRL", -WHEEL_X, -WHEEL_Z), ("WheelRR", WHEEL_X, -WHEEL_Z)):
        wheel(name, (x, WHEEL_Y, z), WHEEL_R, 0.24, 1 if x > 0 else -1, m, segments=16)


main(build, "van", low=("Body",))
