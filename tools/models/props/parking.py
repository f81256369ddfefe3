"""The car park's obstacles: the pillar, the traffic cone, the plastic barrier and the
kerb. Their templates scale the object itself to the obstacle's size, so each model is
made in metres and baked into that object's unit frame.
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def pillar():
    kit.reset()
    concrete = kit.material("PillarConcrete", (0.64, 0.64, 0.62), rough=0.9)
    yellow = kit.material("HazardYellow", (0.95, 0.75, 0.1), rough=0.5)
    black = kit.material("HazardBlack", (0.07, 0.07, 0.07), rough=0.5)
    p = kit.Part("Pillar", origin=(0, 1.6, 0))
    p.box(concrete, (0, 1.6, 0), (0.8, 3.2, 0.8), bevel=0.05)
    for k in range(4):  # hazard band at bumper height
        p.box(yellow if k % 2 == 0 else black, (0, 0.15 + 0.2 * k, 0), (0.82, 0.2, 0.82))
    p.box(concrete, (0, 3.15, 0), (1.0, 0.1, 1.0))
    p.finish(bake=kit.unit_frame((0, 1.6, 0), (0.8, 3.2, 0.8)))
    kit.export("pillar")


def cone():
    kit.reset()
    orange = kit.material("ConeOrange", (1.0, 0.42, 0.05), rough=0.5)
    white = kit.material("ConeWhite", (0.95, 0.95, 0.95), rough=0.4)
    base = kit.material("ConeBase", (0.15, 0.15, 0.15), rough=0.8)

    def part(name, segments, bevel):
        p = kit.Part(name, origin=(0, 0.4, 0))
        p.box(base, (0, 0.02, 0), (0.44, 0.04, 0.44), bevel=bevel)
        p.cylinder(orange, (0, 0.24, 0), 0.17, 0.4, segments=segments, top=0.11)
        p.cylinder(white, (0, 0.5, 0), 0.113, 0.12, segments=segments, top=0.085)
        p.cylinder(orange, (0, 0.68, 0), 0.087, 0.24, segments=segments, top=0.03)
        p.finish(bake=kit.unit_frame((0, 0.4, 0), (0.42, 0.4, 0.42)))

    part("Cone", 14, 0.02)
    # Far away: the same base, cone and white band, with fewer sides and no bevel.
    part("Cone_far", 7, 0.0)
    kit.export("cone")


def barrier():
    """A water-filled plastic barrier, 3 m long, sloping sides, red with white bands."""
    kit.reset()
    red = kit.material("BarrierRed", (0.88, 0.18, 0.12), rough=0.5)
    white = kit.material("BarrierWhite", (0.96, 0.96, 0.96), rough=0.5)
    p = kit.Part("Barrier", origin=(0, 0.5, 0))
    profile = [(-0.15, 0.0), (0.15, 0.0), (0.12, 0.3), (0.08, 0.95), (-0.08, 0.95), (-0.12, 0.3)]
    # The profile is across z: build it in x-y and turn it a quarter about y.
    p.prism(red, profile, -1.5, -0.3, rot=kit.rot_y(90))
    p.prism(white, [(x * 1.02, y) for x, y in profile], -0.3, -0.18, rot=kit.rot_y(90))
    p.prism(red, profile, -0.18, 0.18, rot=kit.rot_y(90))
    p.prism(white, [(x * 1.02, y) for x, y in profile], 0.18, 0.3, rot=kit.rot_y(90))
    p.prism(red, profile, 0.3, 1.5, rot=kit.rot_y(90))
    p.box(red, (0, 0.97, 0), (2.9, 0.05, 0.12))
    p.finish(bake=kit.unit_frame((0, 0.5, 0), (3, 1, 0.3)))
    kit.export("parking_barrier")


def kerb():
    kit.reset()
    stone = kit.material("KerbStone", (0.78, 0.78, 0.74), rough=0.9)
    yellow = kit.material("KerbYellow", (0.95, 0.78, 0.1), rough=0.6)
    p = kit.Part("Kerb", origin=(0, 0.2, 0))
    p.prism(stone, [(-0.175, 0.0), (0.175, 0.0), (0.175, 0.3), (0.1, 0.4), (-0.1, 0.4), (-0.175, 0.3)], -3.0, 3.0)
    for k in range(6):  # painted blocks along its top
        z = -2.5 + k
        p.box(yellow, (0, 0.405, z), (0.2, 0.01, 0.5))
    p.finish(bake=kit.unit_frame((0, 0.2, 0), (0.35, 0.4, 6)))
    kit.export("kerb")


pillar()
cone()
barrier()
kerb()


def ramp():
    """The ramp between the car park's decks, in its own frame (the template tilts it):
    a concrete deck 5 m wide with grooves across, kerb rails either side in hazard paint."""
    kit.reset()
    concrete = kit.material("RampConcrete", (0.52, 0.52, 0.54), rough=0.9)
    groove = kit.material("RampGroove", (0.4, 0.4, 0.42), rough=0.95)
    yellow = kit.material("RailYellow", (0.92, 0.75, 0.15), rough=0.5)
    black = kit.material("RailBlack", (0.08, 0.08, 0.08), rough=0.5)
    p = kit.Part("Ramp")
    p.box(concrete, (0, -0.2, 0), (5.0, 0.4, 20.2))
    for k in range(20):
        z = -9.5 + k
        p.poly(groove, [(-2.5, 0.02, z), (-2.5, 0.02, z + 0.12), (2.5, 0.02, z + 0.12), (2.5, 0.02, z)])
    for x in (-2.65, 2.65):
        for k in range(10):
            z = -10.1 + 2.02 * (k + 0.5)
            p.box(yellow if k % 2 == 0 else black, (x, 0.45, z), (0.3, 0.9, 2.02))
    p.finish()
    kit.export("ramp")


ramp()
