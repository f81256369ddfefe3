"""Gates, barriers and other roadside structures: the finish gate, level 4's town arch,
the roadside wind wheel, the depot gate (its door a node of its own that
the gate's animation lifts) and the boom barriers of the road checkpoint and the car
park entry (the arm a node turning about its hinge, reaching along +x).
"""
import os
import sys

from mathutils import Vector

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def finish_gate():
    """Posts 8.5 m either side of the line, a chequered banner 6.2 m up, as FinishLine."""
    kit.reset()
    red = kit.material("GateRed", (0.82, 0.1, 0.08), rough=0.45, metal=0.2)
    white = kit.material("GateWhite", (0.96, 0.96, 0.94), rough=0.5)
    black = kit.material("GateBlack", (0.06, 0.06, 0.06), rough=0.5)
    p = kit.Part("FinishGate")
    for x in (-8.5, 8.5):
        p.box(red, (x, 0.15, 0), (1.0, 0.3, 1.0), bevel=0.05)
        p.cylinder(red, (x, 3.3, 0), 0.28, 6.3, segments=12)
        p.sphere(white, (x, 6.55, 0), 0.3, subdiv=1)
    p.box(red, (0, 6.95, 0), (17.6, 0.22, 0.34), bevel=0.03)
    p.box(red, (0, 5.45, 0), (17.6, 0.22, 0.34), bevel=0.03)
    # The chequered cloth: one sheet of squares, seen from both sides (faces are drawn
    # and lit on both sides alike).
    cols, rows, w, h = 22, 3, 16.4 / 22, 1.2 / 3
    for r in range(rows):
        for c in range(cols):
            m = black if (r + c) % 2 else white
            x, y = -8.2 + w * c, 5.6 + h * r
            p.poly(m, [(x, y, 0), (x + w, y, 0), (x + w, y + h, 0), (x, y + h, 0)])
    # The line on the road, chequered too: squares laid a few centimetres over the
    # asphalt (whose top is 4 cm up), in "Ground" materials, which the renderer draws
    # over the road pieces.
    line_white = kit.material("GroundWhite", (0.96, 0.96, 0.94), rough=0.5)
    line_black = kit.material("GroundBlack", (0.06, 0.06, 0.06), rough=0.5)
    for r in range(2):
        for c in range(20):
            m = line_black if (r + c) % 2 else line_white
            x, z = -7 + 0.7 * c, -0.7 + 0.7 * r
            p.poly(m, [(x, 0.07, z), (x, 0.07, z + 0.7), (x + 0.7, 0.07, z + 0.7), (x + 0.7, 0.07, z)])
    p.finish()
    kit.export("finish_gate")


def depot_gate():
    """Posts 8.6 m either side, lintel 6.2 m up; the Door node is the rising panel."""
    kit.reset()
    concrete = kit.material("GateConcrete", (0.55, 0.55, 0.52), rough=0.85)
    yellow = kit.material("GateYellow", (0.92, 0.75, 0.12), rough=0.5)
    black = kit.material("GateHazard", (0.08, 0.08, 0.08), rough=0.5)
    olive = kit.material("GateOlive", (0.42, 0.47, 0.33), rough=0.55, metal=0.5)
    p = kit.Part("Frame")
    for x in (-8.6, 8.6):
        p.box(concrete, (x, 2.9, 0), (0.8, 5.8, 0.8), bevel=0.04)
        for k in range(5):  # hazard stripes round the foot of the posts
            p.box(yellow if k % 2 == 0 else black, (x, 0.2 + 0.3 * k, 0), (0.84, 0.3, 0.84))
    p.box(concrete, (0, 6.2, 0), (18.0, 0.8, 0.8), bevel=0.04)
    p.box(yellow, (0, 6.2, -0.42), (6.0, 0.6, 0.05))
    p.box(black, (0, 6.2, -0.45), (4.4, 0.16, 0.02))
    p.box(concrete, (-8.6, 6.9, 0), (0.6, 0.6, 0.6))
    p.box(concrete, (8.6, 6.9, 0), (0.6, 0.6, 0.6))
    p.finish()
    d = kit.Part("Door")
    d.box(olive, (0, 2.9, 0), (16.4, 5.4, 0.2))
    for k in range(9):  # corrugation
        d.box(olive, (0, 0.6 + k * 0.6, -0.12), (16.4, 0.12, 0.06))
    for k in range(16):
        d.box(yellow if k % 2 == 0 else black, (-7.7 + k * 1.025, 1.2, -0.16), (1.025, 0.5, 0.03))
    d.finish()
    kit.export("depot_gate")


def barrier(name, reach, post_h, arm_y, rest_x, cap=True):
    """Boom barrier: post and rest in node "Post", the striped arm in node "Arm" about
    its hinge on the post, as the templates place it. `cap`: a housing on the post
    (the car park's post carries its own signal lamp there instead)."""
    kit.reset()
    grey = kit.material("BarrierGrey", (0.3, 0.31, 0.33), rough=0.5, metal=0.6)
    red = kit.material("BoomRed", (0.88, 0.1, 0.08), rough=0.4)
    white = kit.material("BoomWhite", (0.96, 0.96, 0.95), rough=0.4)
    lamp = kit.material("BoomLamp", (1.0, 0.25, 0.1), rough=0.3, emit=(0.9, 0.2, 0.05))
    px = -reach / 2
    p = kit.Part("Post")
    p.box(grey, (px, post_h / 2, 0), (0.5, post_h, 0.5), bevel=0.04)
    if cap:
        p.box(grey, (px, post_h + 0.12, 0), (0.6, 0.24, 0.6), bevel=0.04)
    p.box(grey, (rest_x, (arm_y - 0.12) / 2, 0), (0.16, arm_y - 0.12, 0.16))
    p.box(grey, (rest_x, arm_y - 0.1, 0), (0.36, 0.08, 0.3))
    p.finish()
    a = kit.Part("Arm", origin=(px, arm_y, 0))
    length = rest_x - px + 0.2
    n = max(2, int(round(length / 0.95)))
    seg = length / n
    for i in range(n):
        a.cylinder(red if i % 2 == 0 else white, (px + seg * (i + 0.5), arm_y, 0), 0.09, seg, segments=8,
                   rot=kit.rot_z(90))
    a.box(grey, (px + 0.1, arm_y, 0), (0.5, 0.3, 0.3), bevel=0.03)
    a.box(lamp, (px + length * 0.5, arm_y + 0.12, 0), (0.14, 0.08, 0.14))
    a.finish()
    kit.export(name)


finish_gate()
depot_gate()
# Road checkpoint: post 7.8 m left of the road's middle, arm 1.1 m up, rest 7.6 m right.
barrier("barrier_road", 15.6, 1.2, 1.1, 7.6)
# Car park entry: post 3.4 m left, arm 0.9 m up, rest 3.4 m right.
barrier("barrier_entry", 6.8, 1.0, 0.9, 3.4, cap=False)


def town_arch():
    """The arch over the road where level 4's second part begins: posts 8.5 m either
    side, a beam 5.2 m up with a board on it."""
    kit.reset()
    blue = kit.material("ArchBlue", (0.25, 0.4, 0.75), rough=0.45, metal=0.4)
    white = kit.material("ArchBoard", (0.95, 0.95, 0.92), rough=0.5)
    gold = kit.material("ArchGold", (0.9, 0.72, 0.25), rough=0.35, metal=0.8)
    p = kit.Part("TownArch")
    for x in (-8.5, 8.5):
        p.box(blue, (x, 0.2, 0), (0.8, 0.4, 0.8), bevel=0.04)
        p.box(blue, (x, 2.7, 0), (0.4, 5.0, 0.4), bevel=0.03)
        p.sphere(gold, (x, 5.75, 0), 0.28, subdiv=1)
    p.box(blue, (0, 5.2, 0), (17.4, 0.6, 0.4), bevel=0.04)
    p.box(white, (0, 4.4, 0), (6.0, 1.0, 0.12), bevel=0.02)
    p.box(gold, (0, 4.4, 0), (6.3, 1.2, 0.08))
    for x in (-2.5, 2.5):
        p.box(blue, (x, 4.85, 0), (0.08, 0.5, 0.08))
    p.finish()
    kit.export("town_arch")


def roadside_wheel():
    """A small wind wheel: node "Tower" (mast and nacelle, origin on the ground) and node
    "Rotor" (hub and four vanes turning about x, origin at the hub) as RoadsideWheel."""
    kit.reset()
    white = kit.material("WheelWhite", (0.9, 0.9, 0.88), rough=0.4, metal=0.2)
    grey = kit.material("WheelGrey", (0.55, 0.56, 0.6), rough=0.4, metal=0.7)
    red = kit.material("WheelRed", (0.82, 0.18, 0.12), rough=0.4)
    t = kit.Part("Tower")
    t.box(grey, (0, 0.15, 0), (0.9, 0.3, 0.9), bevel=0.04)
    t.cylinder(grey, (0, 3.1, 0), 0.2, 5.8, segments=10, top=0.12)
    t.cylinder(white, (0, 6.1, 0), 0.32, 1.0, segments=10, rot=kit.rot_z(90))
    t.box(white, (-0.75, 6.1, 0), (0.5, 0.06, 0.5))  # tail vane
    t.finish()
    r = kit.Part("Rotor", origin=(0.55, 6.1, 0))
    r.cylinder(red, (0.55, 6.1, 0), 0.25, 0.3, segments=10, rot=kit.rot_z(90), top=0.12)
    for a in (0, 90, 180, 270):
        blade = kit.place((0.55, 6.1, 0)) @ kit.rot_x(a) @ kit.place((0, 1.7, 0)) @ kit.rot_y(12)
        r.box(white, (0, 0, 0), (0.06, 2.9, 0.5), rot=blade)
    r.finish()
    # Far away: the same shapes with fewer sides, each vane two crossed faces.
    t = kit.Part("Tower_far")
    t.box(grey, (0, 0.15, 0), (0.9, 0.3, 0.9))
    t.cylinder(grey, (0, 3.1, 0), 0.2, 5.8, segments=6, top=0.12)
    t.cylinder(white, (0, 6.1, 0), 0.32, 1.0, segments=6, rot=kit.rot_z(90))
    t.box(white, (-0.75, 6.1, 0), (0.5, 0.06, 0.5))
    t.finish()
    r = kit.Part("Rotor_far", origin=(0.55, 6.1, 0))
    r.cylinder(red, (0.55, 6.1, 0), 0.25, 0.3, segments=6, rot=kit.rot_z(90), top=0.12)
    for a in (0, 90, 180, 270):
        blade = kit.place((0.55, 6.1, 0)) @ kit.rot_x(a) @ kit.place((0, 1.7, 0)) @ kit.rot_y(12)
        # Two crossed faces through the vane's middle: its face and its edge seen from anywhere.
        for corners in ([(0, -1.45, -0.25), (0, -1.45, 0.25), (0, 1.45, 0.25), (0, 1.45, -0.25)],
                        [(-0.03, -1.45, 0), (0.03, -1.45, 0), (0.03, 1.45, 0), (-0.03, 1.45, 0)]):
            r.poly(white, [tuple((blade @ Vector(c).to_4d()).to_3d()) for c in corners])
    r.finish()
    kit.export("roadside_wheel")


town_arch()
roadside_wheel()
