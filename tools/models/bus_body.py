# The body shared by the city bus and the coach (templates Bus.json, CityBus, Coach):
# hull 2.5 x 2.3 x 10 m round the root (y -0.6 .. 1.7), wheels of radius 0.55 at
# x +-1.15, y -0.35, z +-3.4, the passenger door on the right behind the front axle.
# Nodes: Body, WheelFL/FR/RL/RR (at their hubs), Door (the leaf the door clips slide,
# at the Doors/Leaf object's origin), Indicator and Brake (switched lamps, drawn by the
# lamp objects wherever they stand).
from common import Part, lamp, material, standard_materials, wheel

HALF_W, HALF_L = 1.25, 5.0
WHEEL_X, WHEEL_Y, WHEEL_Z, WHEEL_R = 1.15, -0.35, 3.4, 0.55
DOOR_Z = 3.4  # centre of the doorway, 1.3 m long


def side_windows(p, glass, x, y0, y1, z0, z1, pane, gap, skip=None):
    """Panes along one side between z0 and z1; `skip` is a (z0, z1) left solid."""
    z = z0
    while z + pane <= z1 + 1e-6:
        if skip is None or z + pane <= skip[0] or z >= skip[1]:
            p.box((x, (y0 + y1) / 2, z + pane / 2), (0.02, y1 - y0, pane), glass)
        z += pane + gap


def build(paint_colour, stripe_colour, coach=False):
    m = standard_materials()
    paint = material("Paint", paint_colour, roughness=0.35)
    stripe = material("Stripe", stripe_colour, roughness=0.4)
    # Few materials: each is a draw call of the body.
    sign = m["lens_amber"]

    body = Part("Body")
    # Upper body above the wheel tops, rounded; skirts between the wheel arches below.
    body.box((0, 1.0, 0), (2 * HALF_W, 1.5, 2 * HALF_L), paint, bevel=0.16, segments=3)
    arch = 1.35
    skirt_y, skirt_h = -0.12, 0.84
    for z0, z1 in ((WHEEL_Z + arch / 2, HALF_L), (-WHEEL_Z + arch / 2, WHEEL_Z - arch / 2),
                   (-HALF_L, -WHEEL_Z - arch / 2)):
        body.box((0, skirt_y, (z0 + z1) / 2), (2 * HALF_W, skirt_h, z1 - z0), paint, bevel=0.06, segments=2)
    # The dark inside of the arches and the underside.
    body.box((0, -0.05, 0), (1.9, 0.8, 2 * HALF_L - 0.1), m["arch"])
    # Stripe along both sides.
    body.box((0, 0.42, 0), (2 * HALF_W + 0.02, 0.2, 2 * HALF_L - 0.3), stripe)

    # Glazing: side windows in panes, the windscreen, the rear window.
    wy0, wy1 = (0.72, 1.58) if coach else (0.8, 1.52)
    pane, gap = (1.9, 0.1) if coach else (1.22, 0.14)
    side_windows(body, m["glass"], -HALF_W - 0.005, wy0, wy1, -4.55, 4.4, pane, gap)
    side_windows(body, m["glass"], HALF_W + 0.005, wy0, wy1, -4.55, 4.4, pane, gap,
                 skip=(DOOR_Z - 0.7, DOOR_Z + 0.7))
    body.box((0, 0.98, HALF_L + 0.005), (2.2, 1.16, 0.02), m["glass"])
    body.box((0, 1.62, HALF_L + 0.006), (1.5, 0.14, 0.02), sign)
    body.box((0, 1.2, -HALF_L - 0.005), (1.9, 0.6, 0.02), m["glass"])

    # Lamps that are always there (the lenses) and the headlamps.
    for x in (-1.0, 1.0):
        body.box((x, 0.05, HALF_L + 0.01), (0.42, 0.24, 0.03), m["lens_amber"], bevel=0.04, segments=1)
        body.box((x, 0.05, -HALF_L - 0.01), (0.42, 0.24, 0.03), m["lens_amber"], bevel=0.04, segments=1)
        body.box((x * 0.5, 0.05, -HALF_L - 0.01), (0.5, 0.28, 0.03), m["lens_red"], bevel=0.04, segments=1)
        body.box((x * 0.6, -0.25, HALF_L + 0.01), (0.34, 0.2, 0.03), m["head"], bevel=0.05, segments=1)
    # Bumpers, mirrors, the roof unit.
    for z in (HALF_L + 0.05, -HALF_L - 0.05):
        body.box((0, -0.46, z), (2.5, 0.24, 0.14), m["dark"], bevel=0.05, segments=2)
    for x in (-1.0, 1.0):
        body.box((x * 1.36, 1.25, 4.75), (0.06, 0.06, 0.3), m["dark"])
        body.box((x * 1.45, 1.1, 4.88), (0.07, 0.38, 0.16), m["dark"], bevel=0.03, segments=1)
    if coach:
        body.box((0, 1.92, -0.5), (2.1, 0.3, 7.0), stripe, bevel=0.12, segments=2)
        body.box((0, 2.0, -4.6), (2.3, 0.12, 0.6), paint, bevel=0.04, segments=1)
    else:
        body.box((0, 1.84, -1.0), (1.5, 0.2, 2.4), m["dark"], bevel=0.06, segments=2)
    body.finish()

    for name, x, z in (("WheelFL", -WHEEL_X, WHEEL_Z), ("WheelFR", WHEEL_X, WHEEL_Z),
                       ("WheelRL", -WHEEL_X, -WHEEL_Z), ("WheelRR", WHEEL_X, -WHEEL_Z)):
        wheel(name, (x, WHEEL_Y, z), WHEEL_R, 0.36, 1 if x > 0 else -1, m)

    # The door leaf: a frame (Paint: its object's colour tints it) round two panes.
    if Part.coarse:  # the door object is drawn close up only
        return
    door = Part("Door", (1.33, 0.35, DOOR_Z))
    frame = material("PaintDoor", (1.0, 1.0, 1.0), roughness=0.4)
    door.box((0, 0, 0), (0.05, 1.9, 1.3), frame, bevel=0.015, segments=1)
    for z in (-0.32, 0.32):
        door.box((0.03, 0.3, z), (0.02, 1.0, 0.5), m["glass"])
        door.box((0.03, -0.55, z), (0.02, 0.45, 0.5), m["glass"])
    door.finish()

    lamp("Indicator", (1.0, 0.05, HALF_L + 0.05), (0.46, 0.28, 0.04), m["lamp_amber"])
    lamp("Brake", (0.5, 0.05, -HALF_L - 0.05), (0.54, 0.32, 0.04), m["lamp_red"])
