# The army truck of the troop levels (template gameplay/vehicles/ArmyTruck, on the city
# bus's root, wheels and door): a cab over the front axle, a canvas-covered bed, wheels
# of radius 0.55 at x +-1.15, y -0.35, z +-3.4 (the ground is at y -0.9).
# Nodes: Body, WheelFL/FR/RL/RR (at their hubs), Door (the right cab door, its origin on
# the hinge along its front edge: the door clips swing it open about that edge).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import S, Part, main, material, standard_materials, wheel  # noqa: E402
from textures import GRILLE, PLATE, canvas_weave, lay, lay_tiled, textured_material  # noqa: E402


def star(p, centre, radius, mat):
    """A flat five-pointed star facing +x (the truck's right side)."""
    bm = p.bm
    cx, cy, cz = centre
    c = bm.verts.new(S(cx, cy, cz))
    ring = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = radius if k % 2 == 0 else radius * 0.4
        ring.append(bm.verts.new(S(cx, cy + r * math.sin(a), cz + r * math.cos(a))))
    for k in range(10):
        bm.faces.new((c, ring[k], ring[(k + 1) % 10]))
    p._take(mat, False)


def closed_bed(body, m, olive, canvas, white):
    star(body, (1.412, 1.8, -1.5), 0.5, white)
    star(body, (-1.412, 1.8, -1.5), 0.5, white)
    body.box((0, 0.45, -1.5), (2.7, 0.5, 6.8), olive, bevel=0.04, segments=1)
    for x in (-1.18, 1.18):
        body.box((x, 0.2, -3.4), (0.5, 0.06, 1.4), m["dark"])
    body.box((0, 0.0, -3.4), (1.9, 0.45, 1.3), m["arch"])
    body.box((0, 0.05, -4.95), (2.6, 0.3, 0.1), m["dark"])
    for x in (-1.0, 1.0):
        body.box((x, 0.05, -5.0), (0.42, 0.24, 0.03), m["lens_red"])
    body.box((0, 1.9, -1.5), (2.8, 2.5, 6.8), canvas, bevel=0.25, segments=3)
    body.box((0, 1.8, -4.905), (2.3, 2.0, 0.02), m["arch"])
    for z in (-4.5, -2.9, -1.3, 0.3, 1.7):
        body.box((0, 3.16, z), (2.7, 0.06, 0.08), m["dark"])


# The riding soldiers (GamePlay's BUS2/SeatedSoldiers) sit with their feet on the bed's
# floor at y 0.05, x +-0.8, facing across; the benches along the sides are behind them.
BED_FLOOR = 0.05
BED_Z0, BED_Z1 = -4.9, 1.9


def open_bed(body, m, olive, canvas, white):
    """Close up: a bed with a floor, side benches and a tailgate under a canvas on hoops,
    its sides rolled up and its back open, so the soldiers riding in it are seen."""
    zc, zl = (BED_Z0 + BED_Z1) / 2, BED_Z1 - BED_Z0
    body.box((0, BED_FLOOR - 0.05, zc), (2.6, 0.1, zl), olive)  # floor
    for side in (-1, 1):
        x = side * 1.32
        body.box((x, 0.45, zc), (0.06, 0.5, zl), olive, bevel=0.02, segments=1)  # side board
        for z0, z1 in ((BED_Z0, -4.1), (-2.7, BED_Z1)):  # below it, clear of the rear wheel
            body.box((x, 0.075, (z0 + z1) / 2), (0.06, 0.25, z1 - z0), olive)
        body.box((side * 1.18, 0.2, -3.4), (0.5, 0.06, 1.4), m["dark"])  # mudguard
        body.box((side * 1.1, 0.18, -3.4), (0.4, 0.26, 1.4), m["dark"])  # wheel box inside
        # Bench: a plank 0.45 m over the floor on three legs.
        body.box((side * 1.1, BED_FLOOR + 0.41, zc), (0.42, 0.08, zl - 0.3), m["dark"])
        for z in (-4.4, -1.5, 1.4):
            body.box((side * 1.1, BED_FLOOR + 0.19, z), (0.06, 0.38, 0.06), m["dark"])
    body.box((0, -0.15, -3.4), (1.9, 0.3, 1.3), m["arch"])
    body.box((0, 0.35, BED_Z1 - 0.03), (2.7, 0.7, 0.06), olive)                # front board
    body.box((0, 0.3, BED_Z0 + 0.03), (2.7, 0.6, 0.06), olive, bevel=0.02, segments=1)  # tailgate
    body.box((0, 0.05, -4.95), (2.6, 0.3, 0.1), m["dark"])
    for x in (-1.0, 1.0):
        body.box((x, 0.05, -5.0), (0.42, 0.24, 0.03), m["lens_red"])
    # Canvas: roof, front, sides rolled up to 1.85 m (the riders' heads show); hoops at the
    # back and along the sides.
    body.box((0, 3.0, zc), (2.8, 0.3, zl), canvas, bevel=0.12, segments=2)
    body.box((0, 1.8, BED_Z1 - 0.07), (2.76, 2.2, 0.04), canvas)
    for side in (-1, 1):
        body.box((side * 1.38, 2.375, zc), (0.04, 1.05, zl), canvas)
        body.cylinder((side * 1.38, 1.85, zc), 0.09, zl, "z", canvas, segments=8)
        for z in (-4.85, -2.9, -1.3, 0.3, 1.7):
            body.box((side * 1.35, 1.8, z), (0.05, 2.2, 0.08), m["dark"])
    for z in (-4.5, -2.9, -1.3, 0.3, 1.7):
        body.box((0, 3.16, z), (2.7, 0.06, 0.08), m["dark"])
    star(body, (1.405, 2.42, -1.5), 0.38, white)
    star(body, (-1.405, 2.42, -1.5), 0.38, white)


# The right cab door: a leaf from the cab floor to under the roof's edge between DOOR_Z0
# and DOOR_Z1, hinged along its front edge on the cab's outer face.
DOOR_Z0, DOOR_Z1 = 3.7, 4.9
DOOR_Y0, DOOR_Y1 = 0.305, 1.72
DOOR_HINGE = (1.33, 0.35, DOOR_Z1)  # GamePlay's BUS2/Doors/Leaf stands here


def hollow_cab(body, m, olive):
    """The cab's upper part close up: walls round the windscreen and side windows (on the
    right a doorway the door closes), the roof, a floor, the bench seat, the dash and the
    steering wheel (left), so the glass shows an inside rather than a painted block."""
    t = 0.06
    x0, x1, y0, y1, z0, z1 = -1.3, 1.3, 0.305, 1.855, 2.2, 5.0
    body.box((0, y1 - 0.1, 3.6), (2.6, 0.2, 2.8), olive, bevel=0.08, segments=2)  # roof
    body.box((0, (y0 + 0.9) / 2, z1 - t / 2), (2.6, 0.9 - y0, t), olive)  # under the windscreen
    for x in (-1.225, 1.225):  # the windscreen's pillars
        body.box((x, 1.3, z1 - t / 2), (0.15, 0.8, t), olive)
    body.box((0, 1.08, z0 + t / 2), (2.6, 1.55, t), olive)  # the back wall
    x = x0 + t / 2  # the left side: wall below the window and beside it
    body.box((x, (y0 + 1.0) / 2, 3.6), (t, 1.0 - y0, 2.8), olive)
    for a, b in ((z0, 3.85), (4.75, z1)):
        body.box((x, 1.35, (a + b) / 2), (t, 0.7, b - a), olive)
    x = x1 - t / 2  # the right side: wall behind the doorway, a post ahead of it
    body.box((x, (y0 + 1.7) / 2, (z0 + DOOR_Z0) / 2), (t, 1.7 - y0, DOOR_Z0 - z0), olive)
    body.box((x, (y0 + 1.7) / 2, (DOOR_Z1 + z1) / 2), (t, 1.7 - y0, z1 - DOOR_Z1), olive)
    body.box((x, 0.2, (DOOR_Z0 + DOOR_Z1) / 2), (0.3, 0.06, DOOR_Z1 - DOOR_Z0), m["dark"])  # step
    seat = material("CabSeat", (0.22, 0.2, 0.15), roughness=0.9)
    body.box((0, y0 + 0.04, 3.6), (2.5, 0.08, 2.7), m["dark"])  # floor
    body.box((0, 0.72, 3.0), (2.3, 0.14, 0.55), seat, bevel=0.03, segments=1)
    body.box((0, 1.08, 2.72), (2.3, 0.6, 0.12), seat, bevel=0.03, segments=1)
    body.box((0, 0.95, 4.75), (2.45, 0.3, 0.4), m["dark"])  # dash
    body.cylinder((-0.55, 1.2, 4.45), 0.2, 0.04, "z", m["dark"], segments=12)  # steering wheel
    body.cylinder((-0.55, 1.05, 4.6), 0.03, 0.35, "z", m["dark"], segments=6)


def door(m):
    """The right cab door, in its own node about the hinge: a leaf of body paint (the
    "Paint" of its object's colour) round a window, a handle and two hinges. Closed it
    fills the cab's doorway flush with the outer face."""
    hy = DOOR_HINGE[1]
    d = Part("Door", DOOR_HINGE)
    paint = material("PaintDoor", (1.0, 1.0, 1.0), roughness=0.75)
    t, w = 0.06, DOOR_Z1 - DOOR_Z0
    y0, y1, wy0, wy1 = DOOR_Y0 - hy, DOOR_Y1 - hy, 1.0 - hy, 1.62 - hy
    zf, zr = -0.12, -w + 0.12  # the window's front and rear edges

    def panel(ya, yb, za, zb):
        d.box((-t / 2, (ya + yb) / 2, (za + zb) / 2), (t, yb - ya, zb - za), paint, bevel=0.015, segments=1)

    panel(y0, wy0, -w, 0)    # below the window
    panel(wy1, y1, -w, 0)    # above it
    panel(wy0, wy1, zf, 0)   # ahead of it
    panel(wy0, wy1, -w, zr)  # behind it
    d.box((-t / 2, (wy0 + wy1) / 2, (zf + zr) / 2), (0.02, wy1 - wy0, zf - zr), m["window"])
    d.box((0.02, wy0 - 0.12, -w + 0.16), (0.04, 0.04, 0.18), m["dark"])  # handle
    for y in (y0 + 0.25, y1 - 0.25):
        d.cylinder((0.01, y, 0.0), 0.025, 0.16, "y", m["dark"], segments=8)
    d.finish()


def build():
    m = standard_materials()
    olive = material("Paint", (0.33, 0.4, 0.22), roughness=0.75)
    canvas = textured_material("Canvas", canvas_weave((0.5, 0.48, 0.32)), roughness=0.95)
    white = material("Marking", (0.95, 0.95, 0.9), roughness=0.8)
    body = Part("Body")
    # Chassis rails and the bumper.
    body.box((0, -0.3, -0.2), (1.2, 0.3, 9.8), m["dark"])
    body.box((0, -0.4, 5.1), (2.7, 0.35, 0.3), m["dark"], bevel=0.05, segments=1)
    # Cab: the upper box over the wheel (hollow close up, behind see-through glass), the
    # lower part ahead of and behind the arch.
    if Part.coarse:
        body.box((0, 1.08, 3.6), (2.6, 1.55, 2.8), olive, bevel=0.1, segments=2)
    else:
        hollow_cab(body, m, olive)
    body.box((0, -0.08, 4.55), (2.6, 0.78, 0.9), olive, bevel=0.06, segments=1)
    body.box((0, -0.08, 2.42), (2.6, 0.78, 0.44), olive, bevel=0.06, segments=1)
    body.box((0, 0.0, 3.4), (1.9, 0.6, 1.3), m["arch"])
    glass = m["glass"] if Part.coarse else m["window"]
    body.box((0, 1.3, 5.01), (2.3, 0.8, 0.02), glass)
    # Side windows (close up the right one is the door's) and the mirrors.
    for x in (-1.305, 1.305) if Part.coarse else (-1.305,):
        body.box((x, 1.35, 4.3), (0.02, 0.7, 0.9), glass)
    for x in (-1.305, 1.305):
        body.box((x * 1.08, 1.3, 4.85), (0.08, 0.5, 0.2), m["dark"])
    body.box((0, 0.35, 5.02), (1.4, 0.45, 0.03), m["dark"])
    for x in (-0.9, 0.9):
        body.box((x, 0.35, 5.03), (0.3, 0.3, 0.04), m["head"], bevel=0.05, segments=1)
    if Part.coarse:  # far away: a closed bed under the canvas
        closed_bed(body, m, olive, canvas, white)
    else:
        open_bed(body, m, olive, canvas, white)
    lay_tiled(body, canvas, 0.4)
    # Number plates and the grille: pictures on the trim (no draw of their own).
    body.box((0, -0.4, 5.26), (0.5, 0.11, 0.02), m["dark"])
    body.box((0, -0.3, -5.11), (0.5, 0.11, 0.02), m["dark"])
    lay(body, m["dark"], (0.25, -0.455, 5.27), (-1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (-0.25, -0.355, -5.12), (1, 0, 0), (0, 1, 0), 0.5, 0.11, region=PLATE)
    lay(body, m["dark"], (0.7, 0.125, 5.035), (-1, 0, 0), (0, 1, 0), 1.4, 0.45, region=GRILLE)
    body.finish()

    if not Part.coarse:  # far away the closed cab draws the door; the leaf is for close up
        door(m)

    for name, x, z in (("WheelFL", -1.15, 3.4), ("WheelFR", 1.15, 3.4), ("WheelRL", -1.15, -3.4),
                       ("WheelRR", 1.15, -3.4)):
        wheel(name, (x, -0.35, z), 0.55, 0.42, 1 if x > 0 else -1, m,
              rim_colour=("Olive", (0.3, 0.36, 0.2)), spokes=8)


main(build, "army_truck", low=("Body",))
