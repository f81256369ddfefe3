"""The car park's own pieces: the pay booth by the entrance, the walls round the garage
floor and the open deck, the hedges round the open lot, and the painted bay lines and
floor arrows. The booth, the walls and the hedges are drawn on template objects scaled
to their size (their colliders come from that scale), so they are baked into those
objects' unit frames; the lines are in metres in their templates' frames.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
import textures  # noqa: E402  (tools/models, on the path through kit)


def booth():
    """The pay booth (Environment/Booth, 3 x 2.6 x 2.5 m, its window towards +z, the
    car park): a plinth, white panels under a band of windows all round, a door on
    its +x side, a blue roof overhanging on every side with a "PAY" sign at the front."""
    kit.reset()
    plinth = kit.material("BoothPlinth", (0.45, 0.45, 0.44), rough=0.9)
    panel = kit.material("PaintBooth", (0.9, 0.9, 0.86), rough=0.5)
    frame = kit.material("BoothFrame", (0.2, 0.22, 0.25), rough=0.4, metal=0.5)
    glass = kit.material("Glass", (0.16, 0.22, 0.28), rough=0.08, metal=0.2)
    roof = kit.material("BoothRoof", (0.2, 0.35, 0.6), rough=0.5)
    sign = textures.textured_material("BoothSign", textures.sign_board("PAY", (0.2, 0.35, 0.6), (0.98, 0.98, 0.95)))
    p = kit.Part("Booth", origin=(0, 1.3, 0))
    p.box(plinth, (0, 0.1, 0), (3.1, 0.2, 2.6))
    p.box(panel, (0, 0.65, 0), (3.0, 0.9, 2.5), bevel=0.03)
    p.box(glass, (0, 1.6, 0), (2.9, 1.0, 2.4))
    for x in (-1.45, 1.45):  # corner posts and the sill round the windows
        for z in (-1.2, 1.2):
            p.box(frame, (x, 1.6, z), (0.1, 1.0, 0.1))
    p.box(frame, (0, 1.12, 0), (3.06, 0.06, 2.56))
    p.box(panel, (0, 2.35, 0), (3.0, 0.5, 2.5))
    p.box(frame, (0, 0.95, 1.38), (1.2, 0.05, 0.3))  # the counter under the pay window
    p.box(frame, (1.51, 1.1, -0.6), (0.03, 2.0, 0.95))  # the door, its pane
    p.box(glass, (1.53, 1.45, -0.6), (0.02, 0.8, 0.7))
    p.box(roof, (0, 2.73, 0), (3.6, 0.26, 3.25), bevel=0.04)
    p.box(sign, (0, 2.35, 1.26), (1.2, 0.3, 0.02))
    # Read from the car park (+z): its right is -x. The part's vertices are kept relative
    # to its origin, and so is the corner.
    textures.lay(p, sign, (0.6, 2.2 - 1.3, 1.27), (-1, 0, 0), (0, 1, 0), 1.2, 0.3)
    p.finish(bake=kit.unit_frame((0, 1.3, 0), (3, 2.6, 2.5)))
    kit.export("parking_booth")


def walls():
    """One node per kind of wall, each baked into its wall object's unit frame: the
    garage floor's 3 m walls ("GarageX" runs along x, "GarageZ" along z) and the open
    deck's 2 m walls ("DeckX", "DeckZ"), 90 m long and 0.5 m thick; the upper deck's
    1 m parapets, 0.4 m thick ("Upper50" along x, "Upper30" along z, "Upper42" and
    "Upper2" the two pieces either side of the ramp's gap), and the deck's supports
    ("Support", 0.8 x 2.6 x 0.8). Concrete panels with their joints every 3 m, a darker
    plinth and a coping along the top; the garage walls have piers every 9 m on both
    faces."""
    kit.reset()
    wall = textures.textured_material("WallConcrete", textures.concrete((0.74, 0.74, 0.72)), roughness=0.9)
    coping = kit.material("WallCoping", (0.82, 0.82, 0.8), rough=0.8)
    plinth = kit.material("WallPlinth", (0.42, 0.42, 0.41), rough=0.9)

    def one(name, along, length, height, thick, piers=False, base=0.0):
        def at(u, y, w):  # a point u along the wall, w across it
            return (u, y, w) if along == "X" else (w, y, u)

        def size(l, h, d):
            return (l, h, d) if along == "X" else (d, h, l)
        mid = base + height / 2
        p = kit.Part(name, origin=(0, mid, 0))
        p.box(wall, at(0, mid, 0), size(length, height, thick))
        p.box(plinth, at(0, base + 0.15, 0), size(length, 0.3, thick + 0.04))
        p.box(coping, at(0, base + height + 0.05, 0), size(length, 0.1, thick + 0.12), bevel=0.02)
        if piers:
            for k in range(-4, 5):
                p.box(wall, at(9.0 * k, mid, 0), size(0.6, height, thick + 0.3))
        textures.lay_tiled(p, wall, 3.0, origin=(0, mid - base, 0))
        p.finish(bake=kit.unit_frame((0, mid, 0), size(length, height, thick)))

    for along in ("X", "Z"):
        one("Garage" + along, along, 90, 3.0, 0.5, piers=True)
        one("Deck" + along, along, 90, 2.0, 0.5)
    # The parapets' objects stand at their middle (y 3.5 over the deck's top at 3.0).
    for name, along, length in (("Upper50", "X", 50), ("Upper30", "Z", 30), ("Upper42", "X", 42.3),
                                ("Upper2", "X", 2.3)):
        one(name, along, length, 1.0, 0.4, base=-0.5)
    p = kit.Part("Support", origin=(0, 0, 0))
    p.box(wall, (0, 0, 0), (0.8, 2.6, 0.8), bevel=0.03)
    p.box(coping, (0, 1.25, 0), (1.0, 0.1, 1.0))
    textures.lay_tiled(p, wall, 3.0, origin=(0, 1.3, 0))
    p.finish(bake=kit.unit_frame((0, 0, 0), (0.8, 2.6, 0.8)))
    kit.export("parking_walls")


def lines():
    """Painted floor markings in worn paint ("PaintLine": white, a placement's colour
    tints it): "Bay" (two sides and the back, 0.12 m wide), "GoalBay" (0.16 m, tinted
    yellow by its template), "ParallelBay" (front, back and the outer side) and the
    floor "Arrow" (shaft and a two-stroke head). Each is one draw instead of three boxes."""
    kit.reset()
    paint = textures.textured_material("PaintLine", textures.worn_paint(), roughness=0.7)
    h = 0.02

    def node(name, boxes):
        p = kit.Part(name)
        for pos, size, turn in boxes:
            p.box(paint, pos, size, rot=None if turn == 0 else kit.rot_y(turn))
        textures.lay_tiled(p, paint, 3.0)  # wide enough that the scuffs do not repeat along a line
        p.finish()

    node("Bay", [((-1.6, 0.012, 0), (0.12, h, 5.4), 0), ((1.6, 0.012, 0), (0.12, h, 5.4), 0),
                 ((0, 0.012, 2.7), (3.32, h, 0.12), 0)])
    node("GoalBay", [((-1.6, 0.014, 0), (0.16, h, 5.4), 0), ((1.6, 0.014, 0), (0.16, h, 5.4), 0),
                     ((0, 0.014, 2.7), (3.36, h, 0.16), 0)])
    node("ParallelBay", [((0, 0.014, 3.6), (2.6, h, 0.16), 0), ((0, 0.014, -3.6), (2.6, h, 0.16), 0),
                         ((-1.3, 0.014, 0), (0.16, h, 7.36), 0)])
    node("Arrow", [((0, 0.013, -0.4), (0.45, h, 2.0), 0), ((-0.35, 0.013, 0.75), (0.4, h, 1.2), 45),
                   ((0.35, 0.013, 0.75), (0.4, h, 1.2), -45)])
    kit.export("parking_lines")


def hedges():
    """The open lot's clipped hedges (EdgeNorth, EdgeSouth along x: "HedgeX"; EdgeEast,
    EdgeWest along z: "HedgeZ"), 90 m long, 0.8 m high and 0.6 m thick as their colliders,
    each baked into its object's unit frame: sides leaning in a little under a rounded
    top, lofted through a cross-section every 1.5 m whose width and height swell and dip
    gently along the hedge (fixed phases: the same every run), one leaf image over all;
    a coarse far level of each."""
    kit.reset()
    leaves = textures.textured_material("HedgeLeaves", textures.hedge_leaves((0.24, 0.46, 0.2)), roughness=0.95)
    length, height, thick, step = 90.0, 0.8, 0.6, 1.5
    mid, half = height / 2, thick / 2
    rng = random.Random(71)
    waves = [(rng.uniform(0.6, 2.4), rng.uniform(0, 2 * math.pi)) for _ in range(3)]

    def swell(z, k):  # -1..1, smooth along the hedge; k picks a different mix for width and height
        return sum(math.sin(z * f * (1 + 0.3 * k) + ph + k) for f, ph in waves) / len(waves)

    def profile(z, steps):
        w, top = half * (0.94 + 0.06 * swell(z, 0)), height * (0.97 + 0.04 * swell(z, 1))
        pts = [(-half, -mid), (half, -mid), (w, top - 0.2 - mid)]
        for k in range(1, steps):  # the top rounded over `steps` steps
            a = k * math.pi / steps
            pts.append((w * math.cos(a), top - 0.2 - mid + 0.2 * math.sin(a)))
        pts.append((-w, top - 0.2 - mid))
        return pts

    def sections(every, steps):
        count = int(round(length / every))
        return [(-length / 2 + k * every, profile(-length / 2 + k * every, steps)) for k in range(count + 1)]

    # Close up a section every 1.5 m with a top in five steps; far away ("Hedge*_far",
    # drawn under 100 pixels across) the same body through one every 15 m, in three.
    for name, every, steps in (("Hedge{}", step, 5), ("Hedge{}_far", 15.0, 3)):
        for along in ("X", "Z"):
            p = kit.Part(name.format(along), origin=(0, mid, 0))
            p.loft(leaves, sections(every, steps), rot=None if along == "Z" else kit.rot_y(90), pos=(0, mid, 0))
            textures.lay_tiled(p, leaves, 1.5, origin=(0, mid, 0))
            size = (length, height, thick) if along == "X" else (thick, height, length)
            p.finish(bake=kit.unit_frame((0, mid, 0), size))
    kit.export("parking_hedges")

booth()
walls()
hedges()
lines()
