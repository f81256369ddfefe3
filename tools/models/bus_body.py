# The body shared by the city bus and the coach (templates Bus.json, CityBus, Coach):
# hull 2.5 x 2.3 x 10 m round the root (y -0.6 .. 1.7), wheels of radius 0.55 at
# x +-1.15, y -0.35, z +-3.4, the passenger door on the right behind the front axle.
# Nodes: Body, WheelFL/FR/RL/RR (at their hubs), Door (the leaf the door clips slide,
# at the Doors/Leaf object's origin), Indicator and Brake (switched lamps, drawn by the
# lamp objects wherever they stand).
from common import Part, lamp, material, standard_materials, wheel
from textures import PLATE, destination_display, lay, textured_material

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


def skirts(body, paint, thickness=None):
    """The body below the window line between and beside the wheel arches: whole blocks,
    or (with `thickness`) only the side walls of the middle one, the cabin floor being
    lower than its top."""
    arch = 1.35
    skirt_y, skirt_h = -0.12, 0.84
    for z0, z1 in ((WHEEL_Z + arch / 2, HALF_L), (-WHEEL_Z + arch / 2, WHEEL_Z - arch / 2),
                   (-HALF_L, -WHEEL_Z - arch / 2)):
        zc, zl = (z0 + z1) / 2, z1 - z0
        if thickness is not None and z0 < 0 < z1:
            for x in (-HALF_W + thickness / 2, HALF_W - thickness / 2):
                body.box((x, skirt_y, zc), (thickness, skirt_h, zl), paint, bevel=0.03, segments=1)
        else:
            body.box((0, skirt_y, zc), (2 * HALF_W, skirt_h, zl), paint, bevel=0.06, segments=2)


def solid_shell(body, m, paint, stripe, wy0, wy1, coach):
    """The far level: one rounded block with its windows painted on (opaque glass)."""
    body.box((0, 1.0, 0), (2 * HALF_W, 1.5, 2 * HALF_L), paint, bevel=0.16, segments=3)
    skirts(body, paint)
    body.box((0, -0.05, 0), (1.9, 0.8, 2 * HALF_L - 0.1), m["arch"])
    body.box((0, 0.42, 0), (2 * HALF_W + 0.02, 0.2, 2 * HALF_L - 0.3), stripe)
    pane, gap = (1.9, 0.1) if coach else (1.22, 0.14)
    side_windows(body, m["glass"], -HALF_W - 0.005, wy0, wy1, -4.55, 4.4, pane, gap)
    side_windows(body, m["glass"], HALF_W + 0.005, wy0, wy1, -4.55, 4.4, pane, gap,
                 skip=(DOOR_Z - 0.7, DOOR_Z + 0.7))
    body.box((0, 0.98, HALF_L + 0.005), (2.2, 1.16, 0.02), m["glass"])
    body.box((0, 1.2, -HALF_L - 0.005), (1.9, 0.6, 0.02), m["glass"])


# The cabin floor (the seated passengers' feet: CoachSeats puts them at y 0.1 with the
# person 0.2 m below) and the seat rows, 0.8 m apart, through the passengers' places
# (z 0.8, -0.8, -2.4, facing forwards, x +-0.95).
FLOOR_Y = -0.1
SEAT_H = 0.45
SEAT_PITCH = 0.8
SEAT_ROWS = [0.8 + SEAT_PITCH * k for k in range(-6, 3)]  # 2.4 (behind the door) .. -4.0


def seat(body, mat, x, z, width=0.9):
    """A seat for a person sitting with their feet at z (the sit pose's hips are 0.3 m
    behind its feet): cushion and backrest."""
    cz = z - 0.34
    body.box((x, FLOOR_Y + SEAT_H - 0.06, cz), (width, 0.12, 0.44), mat)
    if not Part.low:  # its post, hidden under the cushion from outside
        body.box((x, FLOOR_Y + SEAT_H / 2 - 0.06, cz), (0.1, SEAT_H - 0.12, 0.1), mat)
    body.box((x, FLOOR_Y + SEAT_H + 0.3, cz - 0.24), (width, 0.62, 0.09), mat)


def hollow_cabin(body, m, paint, stripe, wy0, wy1, coach):
    """Close up: walls, roof and ends round an open cabin with a floor and seats, the
    windows see-through glass."""
    t = 0.08  # wall thickness
    glass = m["window"]
    skirts(body, paint, thickness=t)
    # Underside and the inside of the arches; the floor.
    body.box((0, -0.5, 0), (1.9, 0.1, 2 * HALF_L - 0.1), m["arch"])
    for z in (WHEEL_Z, -WHEEL_Z):
        body.box((0, 0.0, z), (1.9, 0.6, 1.3), m["arch"])  # the arches, their housings inside
    body.box((0, FLOOR_Y - 0.05, 0), (2 * HALF_W - 2 * t, 0.1, 2 * HALF_L - 2 * t), m["dark"])
    # Side walls up to the windows, over the arches; on the right open at the doorway,
    # where a step over the arch leads in (a boarding passenger is seen stepping in).
    d0, d1 = DOOR_Z - 0.65, DOOR_Z + 0.65
    for side in (-1, 1):
        x = side * (HALF_W - t / 2)
        spans = [(-HALF_L, HALF_L)] if side < 0 else [(-HALF_L, d0), (d1, HALF_L)]
        for z0, z1 in spans:
            body.box((x, (0.25 + wy0) / 2, (z0 + z1) / 2), (t, wy0 - 0.25, z1 - z0), paint, bevel=0.03, segments=1)
        spans = [(-HALF_L + 0.15, HALF_L - 0.15)] if side < 0 else [(-HALF_L + 0.15, d0), (d1, HALF_L - 0.15)]
        for z0, z1 in spans:
            body.box((side * (HALF_W + 0.005), 0.42, (z0 + z1) / 2), (0.02, 0.2, z1 - z0), stripe)
    body.box((HALF_W - 0.2, 0.28, DOOR_Z), (0.4, 0.06, 1.3), m["dark"])  # the step
    body.box((HALF_W - 0.02, 0.315, DOOR_Z), (0.04, 0.012, 1.3), material("StepEdge", (0.95, 0.75, 0.1), roughness=0.5))
    body.box((HALF_W - 0.45, (0.31 + FLOOR_Y) / 2, DOOR_Z), (0.1, 0.31 - FLOOR_Y, 1.3), m["dark"])  # its riser
    # Roof with rounded edges; the ends.
    roof_y0 = min(wy1, 1.54)
    body.box((0, (roof_y0 + 1.75) / 2, 0), (2 * HALF_W, 1.75 - roof_y0, 2 * HALF_L), paint, bevel=0.08, segments=2)
    front, rear = HALF_L - t / 2, -HALF_L + t / 2
    body.box((0, 0.325, front), (2 * HALF_W, 0.15, t), paint)             # under the windscreen
    body.box((0, (wy0 + 0.25) / 2, rear), (2 * HALF_W, wy0 - 0.25, t), paint)  # under the rear window
    body.box((0, (0.9 + wy0) / 2, rear), (2 * HALF_W, 0.9 - wy0, t), paint)
    body.box((0, (1.5 + roof_y0) / 2, rear), (2 * HALF_W, roof_y0 - 1.5, t), paint)
    for x in (-1.0, 1.0):
        body.box((x * 1.175, 1.0, front), (0.15, 1.5, t), paint, bevel=0.03, segments=1)  # windscreen pillars
        body.box((x * 1.1, 1.2, rear), (0.3, 0.6, t), paint)
    # Panes of see-through glass; wall between them and at the ends. At the doorway
    # neither glass nor wall: the opening runs up to the roof.
    pane, gap = (1.9, 0.1) if coach else (1.22, 0.14)
    for side in (-1, 1):
        skip = (DOOR_Z - 0.65, DOOR_Z + 0.65) if side > 0 else None
        x = side * (HALF_W - t / 2)
        wall = [(-HALF_L, -4.55)]
        z = -4.55
        while z + pane <= 4.4 + 1e-6:
            if skip and not (z + pane <= skip[0] or z >= skip[1]):
                wall.append((z, z + pane))
            else:
                body.box((side * (HALF_W + 0.005), (wy0 + wy1) / 2, z + pane / 2), (0.02, wy1 - wy0, pane), glass)
            wall.append((z + pane, z + pane + gap))
            z += pane + gap
        wall.append((z, HALF_L))
        if skip:
            wall = [(a, b) for z0, z1 in wall for a, b in ((z0, min(z1, skip[0])), (max(z0, skip[1]), z1))
                    if b > a + 1e-6]
        for z0, z1 in wall:
            body.box((x, (wy0 + wy1) / 2, (z0 + z1) / 2), (t, wy1 - wy0, z1 - z0), paint)
    body.box((0, 0.98, HALF_L + 0.005), (2.2, 1.16, 0.02), glass)
    body.box((0, 1.2, -HALF_L - 0.005), (1.9, 0.6, 0.02), glass)
    # Seats: pairs on both sides behind the door, the driver's at the front left, a dash.
    fabric = material("Seat", (0.22, 0.3, 0.5) if coach else (0.55, 0.15, 0.12), roughness=0.9)
    for z in SEAT_ROWS:
        for x in (-0.72, 0.72):
            seat(body, fabric, x, z)
    seat(body, fabric, -0.62, 4.55, width=0.55)
    body.box((0, 0.45, 4.85), (2 * HALF_W - 2 * t, 0.25, 0.22), m["dark"])
    body.cylinder((-0.62, 0.68, 4.55), 0.2, 0.04, "y", m["dark"], segments=10)


def build(paint_colour, stripe_colour, coach=False):
    m = standard_materials()
    paint = material("Paint", paint_colour, roughness=0.35)
    stripe = material("Stripe", stripe_colour, roughness=0.4)
    # Few materials: each is a draw call of the body.
    sign = textured_material("Destination", destination_display("16", "HAULWAY"), roughness=0.2)

    body = Part("Body")
    wy0, wy1 = (0.72, 1.58) if coach else (0.8, 1.52)
    if Part.coarse:  # far away: the closed shell, opaque glass
        solid_shell(body, m, paint, stripe, wy0, wy1, coach)
    else:
        hollow_cabin(body, m, paint, stripe, wy0, wy1, coach)
    # The destination display over the windscreen, number plates front and back.
    body.box((0, 1.62, HALF_L + 0.006), (1.5, 0.14, 0.02), sign)
    lay(body, sign, (0.75, 1.55, HALF_L), (-1, 0, 0), (0, 1, 0), 1.5, 0.14)
    body.box((0, -0.22, HALF_L + 0.006), (0.56, 0.14, 0.02), m["dark"])
    body.box((0, -0.22, -HALF_L - 0.006), (0.56, 0.14, 0.02), m["dark"])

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
    # The plates are pictures on the trim: seen from in front one reads along -x, from
    # behind along +x.
    lay(body, m["dark"], (0.28, -0.29, HALF_L + 0.016), (-1, 0, 0), (0, 1, 0), 0.56, 0.14, region=PLATE)
    lay(body, m["dark"], (-0.28, -0.29, -HALF_L - 0.016), (1, 0, 0), (0, 1, 0), 0.56, 0.14, region=PLATE)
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
