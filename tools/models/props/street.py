"""Street furniture: the bus stop shelter, the street lamp, the warning sign, the
terminal sign and the market stall. Origins where the templates' objects stand.
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def steel():
    return kit.material("Steel", (0.5, 0.52, 0.55), rough=0.35, metal=0.9)


def shelter():
    """In the BusStop's Shelter frame: the road is towards -x, the back wall at +x."""
    kit.reset()
    frame = kit.material("ShelterFrame", (0.18, 0.38, 0.62), rough=0.4, metal=0.6)
    glass = kit.material("ShelterGlass", (0.62, 0.76, 0.82), rough=0.05, metal=0.1)
    wood = kit.material("BenchWood", (0.5, 0.33, 0.17), rough=0.7)
    ad = kit.material("AdPanel", (0.95, 0.85, 0.55), rough=0.3, emit=(0.35, 0.3, 0.2))
    p = kit.Part("Shelter")
    for z in (-3.4, 0, 3.4):
        p.box(frame, (1.4, 1.45, z), (0.12, 2.9, 0.12))
        p.box(frame, (-1.2, 1.45, z), (0.12, 2.9, 0.12)) if z != 0 else None
    p.box(glass, (1.4, 1.5, -1.7), (0.05, 2.3, 3.3))
    p.box(glass, (1.4, 1.5, 1.7), (0.05, 2.3, 3.3))
    p.box(glass, (0.1, 1.5, 3.4), (2.4, 2.3, 0.05))  # side screen
    p.box(ad, (0.1, 1.5, -3.4), (2.4, 2.3, 0.08))   # lit advert on the other side
    p.box(frame, (0.1, 3.0, 0), (3.1, 0.16, 7.3), bevel=0.04)
    p.box(frame, (-1.45, 2.85, 0), (0.08, 0.3, 7.3))
    p.box(wood, (0.85, 0.5, 0), (0.5, 0.07, 5.0), bevel=0.02)
    p.box(wood, (1.25, 0.75, 0), (0.05, 0.4, 5.0))
    for z in (-2.2, 0, 2.2):
        p.box(steel(), (0.9, 0.25, z), (0.08, 0.5, 0.08))
    p.finish()
    s = kit.Part("StopSign", origin=(-1.3, 0, 3.8))
    s.cylinder(steel(), (-1.3, 1.3, 3.8), 0.06, 2.6, segments=8)
    s.cylinder(kit.material("StopGreen", (0.1, 0.55, 0.22), rough=0.4), (-1.3, 2.55, 3.8), 0.45, 0.06, segments=16,
               rot=kit.rot_x(90), smooth=False)
    s.box(kit.material("StopWhite", (0.95, 0.95, 0.92), rough=0.4), (-1.3, 2.55, 3.8), (0.5, 0.14, 0.08))
    s.box(kit.material("Timetable", (0.9, 0.9, 0.85), rough=0.5), (-1.3, 1.6, 3.85), (0.35, 0.5, 0.06))
    s.finish()
    # Far away: the corner posts, the panes and the advert, the roof and the bench as
    # plain blocks; the sign a post and its disc.
    f = kit.Part("Shelter_far")
    for x, z in ((1.4, -3.4), (1.4, 3.4), (-1.2, -3.4), (-1.2, 3.4)):
        f.box(frame, (x, 1.45, z), (0.12, 2.9, 0.12))
    f.box(glass, (1.4, 1.5, 0), (0.05, 2.3, 6.7))
    f.box(glass, (0.1, 1.5, 3.4), (2.4, 2.3, 0.05))
    f.box(ad, (0.1, 1.5, -3.4), (2.4, 2.3, 0.08))
    f.box(frame, (0.05, 2.95, 0), (3.2, 0.26, 7.3))
    f.box(wood, (0.85, 0.5, 0), (0.5, 0.07, 5.0))
    f.finish()
    g = kit.Part("StopSign_far", origin=(-1.3, 0, 3.8))
    g.cylinder(steel(), (-1.3, 1.3, 3.8), 0.06, 2.6, segments=4)
    g.cylinder(kit.material("StopGreen", (0.1, 0.55, 0.22), rough=0.4), (-1.3, 2.55, 3.8), 0.45, 0.06, segments=8,
               rot=kit.rot_x(90), smooth=False)
    g.finish()
    kit.export("bus_shelter")


def street_lamp():
    """Pole at the origin, arm reaching out over -x, as the StreetLamp template."""
    kit.reset()
    paint = kit.material("LampPaint", (0.26, 0.28, 0.3), rough=0.5, metal=0.7)
    p = kit.Part("StreetLamp")
    p.cylinder(paint, (0, 0.3, 0), 0.2, 0.6, segments=10, top=0.14)
    p.cylinder(paint, (0, 2.7, 0), 0.1, 4.4, segments=10, top=0.07)
    p.cylinder(paint, (-0.65, 4.95, 0), 0.05, 1.4, segments=6, rot=kit.rot_z(80))
    p.box(paint, (-1.25, 4.85, 0), (0.7, 0.16, 0.32), bevel=0.04)
    p.finish()
    lens = kit.Part("Lens")
    lens.box(kit.material("LampLens", (1.0, 0.93, 0.7), rough=0.2, emit=(1.0, 0.9, 0.6)), (-1.25, 4.755, 0),
             (0.56, 0.03, 0.24))
    lens.finish()
    kit.export("street_lamp")


def warning_sign():
    """A red-rimmed warning triangle on a post, facing +z."""
    kit.reset()
    p = kit.Part("WarningSign")
    p.cylinder(steel(), (0, 1.05, 0), 0.05, 2.1, segments=8)
    h = 1.1
    tri = [(-h / 2, 1.75), (h / 2, 1.75), (0, 1.75 + h * 0.87)]
    p.prism(kit.material("SignRed", (0.8, 0.08, 0.06), rough=0.4), tri, 0.04, 0.09)
    inner = [(-h * 0.36, 1.83), (h * 0.36, 1.83), (0, 1.83 + h * 0.62)]
    p.prism(kit.material("SignYellow", (0.96, 0.82, 0.15), rough=0.4), inner, 0.09, 0.11)
    black = kit.material("SignBlack", (0.05, 0.05, 0.05), rough=0.5)
    p.box(black, (0, 2.13, 0.115), (0.07, 0.3, 0.01))
    p.box(black, (0, 1.93, 0.115), (0.07, 0.07, 0.01))
    p.finish()
    kit.export("warning_sign")


def terminal_sign():
    kit.reset()
    p = kit.Part("TerminalSign", origin=(-2.8, 0, 1))
    p.cylinder(steel(), (-2.8, 1.4, 1), 0.07, 2.8, segments=8)
    p.box(kit.material("TerminalTeal", (0.15, 0.55, 0.5), rough=0.4), (-2.8, 3.0, 1), (1.2, 0.8, 0.08), bevel=0.03)
    p.box(kit.material("TerminalWhite", (0.95, 0.95, 0.92), rough=0.4), (-2.8, 3.0, 1.045), (0.7, 0.16, 0.01))
    p.finish()
    kit.export("terminal_sign")


def market_stall():
    """Counter along x, awning sloping down to the front (+z), as the MarketStall template."""
    kit.reset()
    wood = kit.material("StallWood", (0.5, 0.34, 0.2), rough=0.8)
    dark = kit.material("StallPost", (0.3, 0.2, 0.12), rough=0.8)
    red = kit.material("AwningRed", (0.82, 0.18, 0.14), rough=0.7)
    white = kit.material("AwningWhite", (0.95, 0.93, 0.88), rough=0.7)
    p = kit.Part("MarketStall")
    p.box(wood, (0, 0.5, 0), (3.0, 1.0, 1.2), bevel=0.03)
    p.box(dark, (0, 1.02, 0), (3.1, 0.05, 1.3))
    for x in (-1.5, 1.5):
        p.box(dark, (x, 1.25, 0.55), (0.1, 2.5, 0.1))
        p.box(dark, (x, 1.4, -0.55), (0.1, 2.8, 0.1))
    for i in range(8):  # striped awning
        x = -1.7 + 0.425 * (i + 0.5)
        p.box(red if i % 2 == 0 else white, (x, 2.55, 0.1), (0.425, 0.05, 1.8), rot=kit.rot_x(-12))
    fruit = [kit.material("Oranges", (0.95, 0.55, 0.1), rough=0.6), kit.material("Apples", (0.7, 0.1, 0.1), rough=0.5),
             kit.material("Greens", (0.35, 0.6, 0.2), rough=0.7)]
    crate = kit.material("Crate", (0.7, 0.55, 0.32), rough=0.8)
    for i, x in enumerate((-0.95, 0, 0.95)):
        p.box(crate, (x, 1.13, 0.1), (0.8, 0.18, 0.6))
        for j in range(3):
            for k in range(2):
                p.sphere(fruit[i], (x - 0.24 + 0.24 * j, 1.28, -0.05 + 0.28 * k), 0.1, subdiv=1)
    p.finish()
    kit.export("market_stall")


shelter()
street_lamp()
warning_sign()
terminal_sign()
market_stall()


def fence():
    """A palisade 20 m long along +x from its origin, 1.8 m high: posts every 2.5 m,
    two rails and pointed pales."""
    kit.reset()
    green = kit.material("FenceGreen", (0.16, 0.3, 0.2), rough=0.5, metal=0.6)
    p = kit.Part("Fence")
    length = 20.0
    for i in range(9):
        p.box(green, (i * 2.5, 0.95, 0), (0.1, 1.9, 0.1))
    for y in (0.35, 1.5):
        p.box(green, (length / 2, y, 0), (length, 0.06, 0.04))
    n = int(length / 0.2)
    for i in range(n):
        x = (i + 0.5) * 0.2
        # A pale is one flat face (drawn from both sides): a fence's worth of solid bars
        # would cost five times the triangles for no difference a player sees.
        p.poly(green, [(x - 0.02, 0.1, 0), (x + 0.02, 0.1, 0), (x + 0.02, 1.7, 0), (x, 1.78, 0), (x - 0.02, 1.7, 0)])
    p.finish()
    kit.export("fence")


fence()


def road_kerb():
    """A kerb stone run along z, a unit long (the placement's z scale is its length in
    metres), 0.3 m wide and 0.15 m high, chamfered on the road's side (-x)."""
    kit.reset()
    stone = kit.material("KerbGrey", (0.7, 0.7, 0.68), rough=0.9)
    p = kit.Part("Kerb")
    p.prism(stone, [(-0.15, 0.0), (0.15, 0.0), (0.15, 0.15), (-0.09, 0.15), (-0.15, 0.1)], -0.5, 0.5)
    p.finish()
    kit.export("road_kerb")


road_kerb()
