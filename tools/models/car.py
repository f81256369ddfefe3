# The saloon car of the traffic and the parked cars (templates gameplay/TrafficCar,
# gameplay/ParkedCar; parking/ParkedCar and parking/PlayerCar scale it): origin on the
# ground between the axles, 2 m wide, 4.4 m long, wheels of radius 0.35 at x +-1,
# z +-1.4. Its paint is white, so the Body object's colour is the car's colour.
# Nodes: Body, WheelFL/FR/RL/RR (at their hubs), Indicator and Brake (switched lamps).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, lamp, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, lay  # noqa: E402

HALF_L = 2.2
WHEEL_X, WHEEL_Y, WHEEL_Z, WHEEL_R = 1.0, 0.35, 1.4, 0.35


def build():
    m = standard_materials()
    paint = material("Paint", (1.0, 1.0, 1.0), roughness=0.3)
    body = Part("Body")
    # The shoulder above the wheel arches, then the sills and the ends below.
    body.box((0, 0.77, 0), (1.96, 0.36, 2 * HALF_L), paint, bevel=0.12, segments=3)
    arch = 0.9
    for z0, z1 in ((WHEEL_Z + arch / 2, HALF_L - 0.02), (-WHEEL_Z + arch / 2, WHEEL_Z - arch / 2),
                   (-HALF_L + 0.02, -WHEEL_Z - arch / 2)):
        body.box((0, 0.45, (z0 + z1) / 2), (1.94, 0.34, z1 - z0), paint, bevel=0.08, segments=2)
    body.box((0, 0.45, 0), (1.6, 0.34, 2 * HALF_L - 0.2), m["arch"])
    # The glasshouse: raked windscreen and rear window, a painted roof and pillars.
    body.box((0, 1.24, -0.25), (1.66, 0.6, 2.3), m["glass"], bevel=0.05, segments=1, top=(0.86, 0.6),
             top_shift=-0.12)
    body.box((0, 1.555, -0.32), (1.44, 0.05, 1.32), paint, bevel=0.02, segments=1)
    for x in (-0.805, 0.805):
        body.box((x * 0.97, 1.22, -0.3), (0.05, 0.58, 0.1), paint)
    # Lamps, bumpers, grille, mirrors.
    for x in (-1, 1):
        body.box((x * 0.66, 0.72, HALF_L - 0.02), (0.42, 0.16, 0.06), m["head"], bevel=0.03, segments=1)
        body.box((x * 0.86, 0.72, HALF_L - 0.04), (0.16, 0.12, 0.06), m["lens_amber"], bevel=0.02, segments=1)
        body.box((x * 0.7, 0.74, -HALF_L + 0.02), (0.4, 0.16, 0.06), m["lens_red"], bevel=0.03, segments=1)
        body.box((x * 0.95, 1.02, 0.72), (0.16, 0.1, 0.08), paint, bevel=0.02, segments=1)
    body.box((0, 0.62, HALF_L + 0.02), (0.7, 0.14, 0.04), m["dark"])
    for z in (HALF_L + 0.03, -HALF_L - 0.03):
        body.box((0, 0.38, z), (1.9, 0.16, 0.12), m["dark"], bevel=0.04, segments=2)
    # Number plates: on the front bumper, on the boot between the rear lamps. They and
    # the grille are pictures on the trim (no draw of their own).
    body.box((0, 0.38, HALF_L + 0.1), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, 0.77, -HALF_L - 0.01), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, 0.325, HALF_L + 0.11), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, 0.715, -HALF_L - 0.02), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (0.35, 0.55, HALF_L + 0.04), (-1, 0, 0), (0, 1, 0), 0.7, 0.14, region=GRILLE)
    body.finish()

    for name, x, z in (("WheelFL", -WHEEL_X, WHEEL_Z), ("WheelFR", WHEEL_X, WHEEL_Z),
                       ("WheelRL", -WHEEL_X, -WHEEL_Z), ("WheelRR", WHEEL_X, -WHEEL_Z)):
        wheel(name, (x, WHEEL_Y, z), WHEEL_R, 0.22, 1 if x > 0 else -1, m, segments=16)

    lamp("Indicator", (0.86, 0.72, HALF_L + 0.02), (0.2, 0.14, 0.04), m["lamp_amber"])
    lamp("Brake", (0.7, 0.74, -HALF_L - 0.01), (0.42, 0.18, 0.04), m["lamp_red"])


main(build, "car", low=("Body",))
