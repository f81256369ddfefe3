"""Trees: a broad-leaved tree of a few leaf clumps, a pine of stacked cones and a slim
poplar. Each has its trunk and its crown as nodes "Trunk" and "Crown" (the Tree
template's two children draw one each), origin on the ground at the foot of the trunk.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def bark():
    return kit.material("Bark", (0.33, 0.23, 0.14), rough=0.95)


def broadleaf():
    kit.reset()
    leaves = kit.material("Leaves", (0.2, 0.42, 0.16), rough=0.9)
    dark = kit.material("LeavesShade", (0.15, 0.34, 0.13), rough=0.9)

    def crown(name, middle_subdiv):
        c = kit.Part(name)
        rnd = random.Random(7)
        c.sphere(leaves, (0, 5.0, 0), 2.3, scale=(1, 0.85, 1), subdiv=middle_subdiv)
        for i in range(6):
            a = i * math.pi / 3 + rnd.uniform(-0.3, 0.3)
            r = rnd.uniform(1.4, 1.9)
            c.sphere(dark if i % 2 else leaves, (math.cos(a) * r, 4.4 + rnd.uniform(-0.4, 0.8), math.sin(a) * r),
                     rnd.uniform(1.2, 1.6), subdiv=1)
        c.finish()

    t = kit.Part("Trunk")
    t.cylinder(bark(), (0, 1.6, 0), 0.28, 3.2, segments=8, top=0.2)
    t.cylinder(bark(), (0.55, 3.4, 0.2), 0.12, 1.6, segments=6, rot=kit.rot_z(-35))
    t.cylinder(bark(), (-0.5, 3.5, -0.2), 0.11, 1.5, segments=6, rot=kit.rot_z(40))
    t.finish()
    crown("Crown", 2)
    # Far away: the trunk without its branches, the crown's middle clump coarser.
    t = kit.Part("Trunk_far")
    t.cylinder(bark(), (0, 1.6, 0), 0.28, 3.2, segments=5, top=0.2)
    t.finish()
    crown("Crown_far", 1)
    kit.export("tree_broadleaf")


def pine():
    kit.reset()
    needles = kit.material("Needles", (0.12, 0.3, 0.16), rough=0.9)

    def tree(suffix, trunk_sides, cone_sides):
        t = kit.Part("Trunk" + suffix)
        t.cylinder(bark(), (0, 1.4, 0), 0.22, 2.8, segments=trunk_sides, top=0.12)
        t.finish()
        c = kit.Part("Crown" + suffix)
        for i, (y, r, h) in enumerate([(2.6, 2.4, 2.6), (4.1, 1.9, 2.4), (5.5, 1.4, 2.2), (6.8, 0.9, 1.9)]):
            c.cylinder(needles, (0, y, 0), r, h, segments=cone_sides, top=0.05, rot=kit.rot_y(i * 17))
        c.finish()

    tree("", 8, 10)
    tree("_far", 5, 6)  # far away: the same trunk and cones with fewer sides
    kit.export("tree_pine")


def poplar():
    kit.reset()
    leaves = kit.material("PoplarLeaves", (0.3, 0.48, 0.18), rough=0.9)
    t = kit.Part("Trunk")
    t.cylinder(kit.material("PaleBark", (0.5, 0.45, 0.38), rough=0.9), (0, 1.5, 0), 0.18, 3.0, segments=8, top=0.13)
    t.finish()
    c = kit.Part("Crown")
    c.sphere(leaves, (0, 5.4, 0), 1.0, scale=(1.35, 3.4, 1.35), subdiv=2)
    c.sphere(leaves, (0.45, 4.2, 0.3), 1.0, scale=(0.9, 1.6, 0.9), subdiv=1)
    c.finish()
    kit.export("tree_poplar")


broadleaf()
pine()
poplar()
