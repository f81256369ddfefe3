"""The army's things and what flies: the ridge tent, the helicopter (its main rotor a
node of its own in the Rotor object's frame), the land mine, the bomb and level 1's
advertising blimp.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def olive():
    return kit.material("Olive", (0.3, 0.35, 0.2), rough=0.75)


def tent():
    """Ridge along z, 4 m wide and 5 m long, its door on the -x side as the template."""
    kit.reset()
    canvas = kit.material("TentCanvas", (0.4, 0.43, 0.26), rough=0.9)
    dark = kit.material("TentDoor", (0.1, 0.1, 0.08), rough=0.9)
    pole = kit.material("TentPole", (0.35, 0.26, 0.15), rough=0.8)
    p = kit.Part("Tent")
    # Walls 0.6 m high, roof up to the ridge at 2.75 m.
    profile = [(-2.0, 0.0), (2.0, 0.0), (2.0, 0.6), (0.0, 2.75), (-2.0, 0.6)]
    p.prism(canvas, profile, -2.5, 2.5)
    p.box(canvas, (0, 2.75, 0), (0.12, 0.1, 5.3))
    p.box(dark, (-2.02, 0.85, 0), (0.04, 1.7, 1.3))
    p.prism(canvas, [(-2.02, 1.7), (-2.02, 0.0), (-2.5, 0.0)], -0.7, 0.7)  # flap pulled open
    for z in (-2.65, 2.65):
        p.cylinder(pole, (0, 1.45, z), 0.05, 2.9, segments=6)
    for x in (-2.7, 2.7):
        for z in (-2.3, 0, 2.3):
            p.box(pole, (x, 0.12, z), (0.06, 0.24, 0.06))
    p.finish()
    kit.export("tent")


def helicopter():
    """Cabin about the HeliZone's Helicopter object (nose to +z); the Rotor node in the
    Rotor object's own frame (turned 90 degrees about x: blades in its x-y plane)."""
    kit.reset()
    body = olive()
    glass = kit.material("HeliGlass", (0.15, 0.22, 0.26), rough=0.1, metal=0.3)
    dark = kit.material("HeliDark", (0.12, 0.12, 0.12), rough=0.6, metal=0.5)
    p = kit.Part("Helicopter")
    p.sphere(body, (0, 0, 0), 1.0, scale=(1.2, 1.1, 2.3), subdiv=2)
    p.sphere(glass, (0, 0.2, 1.25), 1.0, scale=(0.95, 0.8, 1.05), subdiv=2)
    p.cylinder(body, (0, 0.35, -4.3), 0.4, 5.0, segments=10, top=0.18, rot=kit.rot_x(90))
    p.box(body, (0, 1.2, -6.6), (0.12, 1.8, 1.0), rot=kit.rot_x(-20))
    p.box(body, (0, 0.35, -6.0), (2.0, 0.1, 0.6))
    p.box(dark, (0, 1.25, 0), (0.8, 0.4, 1.6), bevel=0.08)  # engine housing
    p.cylinder(dark, (0, 1.55, 0), 0.14, 0.4, segments=8)   # mast
    for x in (-1.1, 1.1):
        p.cylinder(dark, (x, -1.45, 0), 0.08, 4.2, segments=8, rot=kit.rot_x(90))
        for z in (-1.0, 1.0):
            p.cylinder(dark, (x * 0.85, -1.1, z), 0.05, 0.75, segments=6, rot=kit.rot_z(-20 if x > 0 else 20))
    # Tail rotor on the fin's side.
    p.cylinder(dark, (0.14, 1.3, -6.6), 0.08, 0.12, segments=8, rot=kit.rot_z(90))
    p.box(dark, (0.2, 1.3, -6.6), (0.04, 1.5, 0.14))
    p.finish()
    r = kit.Part("Rotor")
    r.cylinder(dark, (0, 0, 0), 0.25, 0.2, segments=10, rot=kit.rot_x(90))
    for a in (0, 90, 180, 270):
        r.box(dark, (0, 0, 0), (0.45, 5.5, 0.06), rot=kit.rot_z(a) @ kit.place((0, 2.9, 0)))
    r.finish()
    kit.export("helicopter")


def mine():
    """A flat round mine half in the dirt with its red fuse, as the Mine template."""
    kit.reset()
    casing = kit.material("MineCasing", (0.26, 0.29, 0.19), rough=0.7, metal=0.3)
    dirt = kit.material("MineDirt", (0.38, 0.31, 0.22), rough=1.0)
    fuse = kit.material("MineFuse", (0.85, 0.1, 0.08), rough=0.4, emit=(0.3, 0.02, 0.0))
    p = kit.Part("Mine")
    # Small on screen and many to a level: few segments, no studs round the rim.
    p.cylinder(dirt, (0, 0.03, 0), 1.0, 0.06, segments=10, top=0.85)
    p.cylinder(casing, (0, 0.12, 0), 0.7, 0.16, segments=12, top=0.66)
    p.cylinder(casing, (0, 0.23, 0), 0.5, 0.06, segments=12, top=0.44)
    p.cylinder(fuse, (0, 0.3, 0), 0.12, 0.1, segments=8)
    p.finish()
    # Far away (the mines further down the road): the mound, the casing and the fuse.
    f = kit.Part("Mine_far")
    f.cylinder(dirt, (0, 0.03, 0), 1.0, 0.06, segments=6, top=0.85)
    f.cylinder(casing, (0, 0.15, 0), 0.7, 0.22, segments=6, top=0.46)
    f.cylinder(fuse, (0, 0.3, 0), 0.12, 0.1, segments=4)
    f.finish()
    kit.export("mine")


def bomb():
    """A round bomb with a fuse cap on top, standing on the road as the Bomb template."""
    kit.reset()
    shell = kit.material("BombShell", (0.07, 0.07, 0.08), rough=0.35, metal=0.7)
    brass = kit.material("BombBrass", (0.8, 0.65, 0.3), rough=0.3, metal=0.9)
    p = kit.Part("Bomb")
    p.sphere(shell, (0, 0.55, 0), 0.55, subdiv=2)
    p.cylinder(shell, (0, 0.55, 0), 0.565, 0.1, segments=20)  # seam band
    p.cylinder(brass, (0, 1.1, 0), 0.16, 0.16, segments=10)
    p.cylinder(kit.material("Fuse", (0.85, 0.75, 0.5), rough=0.9), (0, 1.3, 0), 0.03, 0.3, segments=6,
               rot=kit.rot_z(15))
    p.finish()
    # Far away: the shell and its cap (the seam and the fuse are under a pixel there).
    f = kit.Part("Bomb_far")
    f.sphere(shell, (0, 0.55, 0), 0.55, subdiv=1)
    f.cylinder(brass, (0, 1.1, 0), 0.16, 0.16, segments=6)
    f.finish()
    kit.export("bomb")


def blimp():
    """Envelope along x with its tail fins at +x and the gondola below, as the Blimp
    template (which circles it round a rooftop)."""
    kit.reset()
    skin = kit.material("BlimpSkin", (0.92, 0.92, 0.95), rough=0.4)
    band = kit.material("BlimpBand", (0.95, 0.72, 0.1), rough=0.4)
    dark = kit.material("BlimpGondola", (0.2, 0.2, 0.25), rough=0.5, metal=0.4)
    glass = kit.material("BlimpGlass", (0.15, 0.2, 0.25), rough=0.1)
    p = kit.Part("Blimp")
    p.sphere(skin, (0, 0, 0), 1.0, scale=(4.5, 1.4, 1.4), subdiv=3)
    p.cylinder(band, (0, 0, 0), 1.43, 2.4, segments=24, rot=kit.rot_z(90), caps=False)
    for a in (0, 90, 180, 270):
        fin = kit.place((3.7, 0, 0)) @ kit.rot_x(a) @ kit.place((0, 1.1, 0))
        p.prism(band, [(-0.9, -0.4), (0.6, -0.4), (0.9, 0.6), (0.2, 0.6)], -0.06, 0.06, rot=fin)
    p.box(dark, (0, -1.55, 0), (2.0, 0.6, 0.8), bevel=0.12)
    p.box(glass, (-0.2, -1.5, 0), (1.4, 0.25, 0.82))
    p.finish()
    kit.export("blimp")


tent()
helicopter()
blimp()
mine()
bomb()
