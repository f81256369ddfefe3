"""The props' modelling kit, run inside Blender (blender -b --python F), on top of the
models' shared helpers (tools/models/common.py: the empty scene, materials stored as the
loader reads them, the export into assets/models).

Geometry is written in the game's scene frame, in metres: x to the model's right, y up,
z to its front; it reaches Blender's frame through the same mapping as common.S, so the
exporter writes glTF's frame and the game's loader turns it back. What this adds to
common.Part: turned primitives (any rotation, not only along an axis), spheres, single
faces, extruded profiles and solids lofted through cross-sections, and baking a part into the unit frame of a template object
whose root is scaled to the piece's size. Each Part becomes one glTF node; its origin
is the pivot the game turns it about.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))
import common  # noqa: E402

# Scene frame -> Blender frame, as common.S: a mirror (x -> -x) and y-up -> z-up. Its
# determinant is -1, so every face written through it has its winding turned back.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))

reset = common.reset


def material(name, rgb, rough=0.8, metal=0.0, emit=None):
    """A metallic-roughness material (colours as the templates give them); `emit` makes
    it glow (lamps, lenses). Names starting "Paint" are what a ModelRenderer's colour tints."""
    return common.material(name, rgb, roughness=rough, metallic=metal, emissive=emit)


def rot_y(deg):
    return Matrix.Rotation(math.radians(deg), 4, "Y")


def rot_x(deg):
    return Matrix.Rotation(math.radians(deg), 4, "X")


def rot_z(deg):
    return Matrix.Rotation(math.radians(deg), 4, "Z")


def place(pos=(0, 0, 0), rot=None, scale=(1, 1, 1)):
    """A scene-frame transform: scale, then rotate, then move."""
    m = Matrix.Translation(Vector(pos))
    if rot is not None:
        m = m @ rot
    return m @ Matrix.Diagonal(Vector((scale[0], scale[1], scale[2], 1.0)))


class Part:
    """One node: a mesh built from primitives in the scene frame, about `origin`."""

    def __init__(self, name, origin=(0, 0, 0)):
        self.name = name
        self.origin = Vector(origin)
        self.bm = bmesh.new()
        self.mats = []

    def _slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _merge(self, tmp, mat, transform, smooth, flat_caps=False):
        """Moves a primitive made in `tmp` by `transform` (scene frame) into this part."""
        full = TO_BLENDER @ Matrix.Translation(-self.origin) @ transform
        bmesh.ops.transform(tmp, matrix=full, verts=list(tmp.verts))
        if full.to_3x3().determinant() < 0:
            bmesh.ops.reverse_faces(tmp, faces=list(tmp.faces))
        slot = self._slot(mat)
        tmp.verts.index_update()
        vs = [self.bm.verts.new(v.co) for v in tmp.verts]
        for f in tmp.faces:
            nf = self.bm.faces.new([vs[v.index] for v in f.verts])
            nf.material_index = slot
            nf.smooth = smooth and not (flat_caps and len(f.verts) > 4)
        tmp.free()

    def box(self, mat, pos, size, rot=None, bevel=0.0):
        """A box of `size` about `pos` (turned by `rot`); `bevel` chamfers its edges (metres)."""
        tmp = bmesh.new()
        bmesh.ops.create_cube(tmp, size=1.0)
        bmesh.ops.scale(tmp, vec=Vector(size), verts=list(tmp.verts))
        if bevel > 0:
            bmesh.ops.bevel(tmp, geom=list(tmp.verts) + list(tmp.edges), offset=bevel, segments=1,
                            affect="EDGES", profile=0.5, clamp_overlap=True)
        self._merge(tmp, mat, place(pos, rot), False)

    def cylinder(self, mat, pos, radius, height, segments=12, rot=None, top=None, smooth=True, caps=True):
        """Upright along y about `pos` (its middle); `top` is the top radius (a cone or frustum)."""
        tmp = bmesh.new()
        bmesh.ops.create_cone(tmp, cap_ends=caps, cap_tris=False, segments=segments, radius1=radius,
                              radius2=radius if top is None else top, depth=height)
        # Blender's cone runs along its z: stand it on the scene's y.
        stand = Matrix(((1, 0, 0, 0), (0, 0, 1, 0), (0, -1, 0, 0), (0, 0, 0, 1)))
        self._merge(tmp, mat, place(pos, rot) @ stand, smooth, flat_caps=True)

    def sphere(self, mat, pos, radius, scale=(1, 1, 1), subdiv=2, rot=None, smooth=True):
        tmp = bmesh.new()
        bmesh.ops.create_icosphere(tmp, subdivisions=subdiv, radius=1.0)
        self._merge(tmp, mat, place(pos, rot, (radius * scale[0], radius * scale[1], radius * scale[2])), smooth)

    def poly(self, mat, points, smooth=False):
        """One face through scene-frame points; its front is the side cross(b - a, c - a) points to."""
        tmp = bmesh.new()
        tmp.faces.new([tmp.verts.new(Vector(p)) for p in points])
        self._merge(tmp, mat, Matrix.Identity(4), smooth)

    def prism(self, mat, profile, z0, z1, rot=None, pos=(0, 0, 0), smooth=False):
        """A closed solid: the 2D (x, y) profile run along z from z0 to z1."""
        tmp = bmesh.new()
        back = [tmp.verts.new(Vector((x, y, z0))) for x, y in profile]
        front = [tmp.verts.new(Vector((x, y, z1))) for x, y in profile]
        n = len(profile)
        tmp.faces.new(back)
        tmp.faces.new(list(reversed(front)))
        for i in range(n):
            j = (i + 1) % n
            tmp.faces.new([back[i], back[j], front[j], front[i]])
        bmesh.ops.recalc_face_normals(tmp, faces=list(tmp.faces))
        # recalc_face_normals points faces outward in tmp's own (scene) frame; the merge mirrors them back.
        self._merge(tmp, mat, place(pos, rot), smooth)

    def loft(self, mat, sections, rot=None, pos=(0, 0, 0), smooth=True):
        """A closed solid through cross-sections along z: `sections` is a list of (z,
        [(x, y), ...]) in increasing z, every profile with the same number of points
        (going round the same way); the ends are capped."""
        tmp = bmesh.new()
        rings = [[tmp.verts.new(Vector((x, y, z))) for x, y in profile] for z, profile in sections]
        n = len(rings[0])
        tmp.faces.new(rings[0])
        tmp.faces.new(list(reversed(rings[-1])))
        for a, b in zip(rings, rings[1:]):
            for i in range(n):
                j = (i + 1) % n
                tmp.faces.new([a[i], a[j], b[j], b[i]])
        bmesh.ops.recalc_face_normals(tmp, faces=list(tmp.faces))
        self._merge(tmp, mat, place(pos, rot), smooth, flat_caps=True)

    def finish(self, bake=None):
        """Makes the Blender object. `bake` = (scale xyz, offset xyz) maps metres into the
        frame of the game object the node is drawn on (templates whose root is scaled)."""
        loc = Vector(self.origin)
        if bake is not None:
            s = Vector(bake[0])
            m = TO_BLENDER @ Matrix.Diagonal(Vector((s.x, s.y, s.z, 1.0))) @ TO_BLENDER.inverted()
            bmesh.ops.transform(self.bm, matrix=m, verts=list(self.bm.verts))
            loc = Vector((loc.x * s.x, loc.y * s.y, loc.z * s.z)) + Vector(bake[1])
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for m in self.mats:
            mesh.materials.append(m)
        obj = bpy.data.objects.new(self.name, mesh)
        obj.location = (TO_BLENDER @ loc.to_4d()).to_3d()
        bpy.context.scene.collection.objects.link(obj)
        return obj


def export(name):
    """Writes assets/models/<name>.glb (common.export)."""
    common.export(name)


def unit_frame(pos, size):
    """For Part.finish(bake=...): maps metres into the frame of a template object that
    stands at `pos` with scale `size` (its mesh was the unit box of that size)."""
    return ((1 / size[0], 1 / size[1], 1 / size[2]), (-pos[0] / size[0], -pos[1] / size[1], -pos[2] / size[2]))
