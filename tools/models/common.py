# Shared pieces of the model scripts (run inside Blender: blender -b --python X.py).
#
# Every coordinate in the scripts is in the game's scene frame, metres, as the vehicle
# templates give them: x right, y up, z forward, origin at the template's root object.
# S() turns those into Blender's frame (z up, the model's front along -y), which the
# glTF exporter writes as glTF's (+y up, +z front); the game's loader then mirrors x
# back into the scene's frame. So a number read off a template goes into a script as is.
#
# Colours are given as the templates give them (authored, gamma 2); material() stores
# them linear (squared), and the loader takes the square root again.
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models"))


def S(x, y, z):
    """A scene-frame point or vector in Blender's frame."""
    return Vector((-x, -z, y))


def reset():
    """An empty scene: nothing of the start-up file reaches the export."""
    import textures  # it builds on this module: imported once both are loaded
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    textures.forget()


_materials = {}


def _linear(c):
    return tuple(max(0.0, v) ** 2 for v in c[:3])


def material(name, color, roughness=0.6, metallic=0.0, emissive=None, alpha=1.0):
    """A metallic-roughness material, made once per name. Names starting "Paint" are
    the body colour a ModelRenderer's "color" tints."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*_linear(color), 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Specular"].default_value = 0.5
    if emissive is not None:
        bsdf.inputs["Emission"].default_value = (*_linear(emissive), 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


# Materials most vehicles share. The trim, the tyres and the lamp lenses share one
# details image (textures.details): the trim carries the grille and number plates
# (laid with textures.lay(..., region=textures.GRILLE / PLATE)), the lenses their
# patterns (laid by Part.finish), the tyres theirs (laid by wheel()).
def standard_materials():
    import textures
    shared = bpy.data.images.get("Details") or textures.image("Details", textures.details())
    trim = textures.textured_material("Trim", shared, roughness=0.7)
    return {
        "tyre": textures.textured_material("Tyre", shared, roughness=0.9),
        "glass": material("Glass", (0.16, 0.22, 0.28), roughness=0.08, metallic=0.2),
        # Tinted see-through glass (drawn blended, after the opaque world), for windows
        # with an inside to see; far levels keep the opaque "glass".
        "window": material("Window", (0.2, 0.27, 0.32), roughness=0.08, metallic=0.2, alpha=0.42),
        "rubber": material("Rubber", (0.09, 0.09, 0.1), roughness=0.9),
        "rim": material("Rim", (0.72, 0.73, 0.75), roughness=0.3, metallic=0.8),
        "dark": trim,  # arches and underside too: one draw
        "chrome": material("Chrome", (0.8, 0.8, 0.82), roughness=0.2, metallic=1.0),
        "arch": trim,
        "head": textures.textured_material("HeadLamp", shared, roughness=0.1, emissive=(0.5, 0.5, 0.45)),
        "lens_amber": textures.textured_material("LensAmber", shared, roughness=0.2),
        "lens_red": textures.textured_material("LensRed", shared, roughness=0.2),
        "lamp_amber": material("LampAmber", (1.0, 0.68, 0.08), roughness=0.2, emissive=(1.0, 0.6, 0.05)),
        "lamp_red": material("LampRed", (1.0, 0.1, 0.06), roughness=0.2, emissive=(1.0, 0.08, 0.04)),
    }


# The standard lens materials and their patterns in the details image.
LENS_PATTERNS = {"HeadLamp": "head", "LensAmber": "amber", "LensRed": "red"}


class Part:
    """One node's mesh, built from bevelled boxes and cylinders in scene coordinates
    relative to the node's origin (`origin`, in the model's scene frame). While
    `Part.coarse` is set, parts are the far level of detail: no bevels, few segments,
    the node named "<name>_far" (the renderer draws it for a vehicle far away). While
    `Part.low` is set, parts are the close-up level of the low graphics quality: the same
    pieces with each bevel one flat chamfer (none under 5 cm) and half the segments
    round, the node named "<name>_low"."""

    coarse = False
    low = False

    def __init__(self, name, origin=(0, 0, 0)):
        self.name = name + "_far" if Part.coarse else name + "_low" if Part.low else name
        self.origin = origin
        self.bm = bmesh.new()
        self.piece = self.bm.faces.layers.int.new("piece")
        self.pieces = 0
        self.mats = []

    def _mat_index(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _take(self, mat, smooth):
        # Faces of the piece just made still have piece number 0 (bevelling copies it
        # to the faces it adds; bmesh operators clear the faces' own tags, so those
        # cannot mark them).
        i = self._mat_index(mat)
        self.pieces += 1
        for f in self.bm.faces:
            if f[self.piece] == 0:
                f.material_index = i
                f.smooth = smooth
                f[self.piece] = self.pieces

    def box(self, centre, size, mat, bevel=0.0, segments=2, smooth=True, top=(1.0, 1.0), top_shift=0.0):
        """A box of `size` (scene x, y, z) at `centre`, its edges rounded by `bevel`.
        `top` narrows the top face (x and z factors) and `top_shift` moves it along z:
        a cabin with raked windscreen and pillars."""
        if Part.coarse:
            bevel = 0.0
        elif Part.low:  # a rounding of a few centimetres is under a pixel on low's screen
            bevel, segments = (0.0, segments) if bevel < 0.05 else (bevel, 1)
        res = bmesh.ops.create_cube(self.bm, size=1.0)
        verts = res["verts"]
        sx, sy, sz = size
        for v in verts:  # the unit cube's top is Blender's +z
            if v.co.z > 0:
                v.co.x *= top[0]
                v.co.y = v.co.y * top[1] - top_shift / sz
        m = Matrix.Translation(S(*centre)) @ Matrix.Diagonal((sx, sz, sy, 1.0))
        bmesh.ops.transform(self.bm, matrix=m, verts=verts)
        if bevel > 0:
            edges = list({e for v in verts for e in v.link_edges})
            bmesh.ops.bevel(self.bm, geom=verts + edges, offset=bevel, offset_type="OFFSET",
                            segments=segments, profile=0.5, affect="EDGES", clamp_overlap=True)
        self._take(mat, smooth and bevel > 0)

    def cylinder(self, centre, radius, length, axis, mat, segments=16, bevel=0.0, radius2=None, smooth=True):
        """A cylinder (or a cone with `radius2`) along the scene axis 'x', 'y' or 'z'."""
        if Part.coarse:
            segments, bevel = min(segments, 8), 0.0
        elif Part.low:
            segments = max(8, segments // 2)
        res = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                    radius1=radius, radius2=radius if radius2 is None else radius2, depth=length)
        verts = res["verts"]
        turn = {"x": Matrix.Rotation(math.pi / 2, 4, "Y"), "y": Matrix.Identity(4),
                "z": Matrix.Rotation(math.pi / 2, 4, "X")}[axis]
        bmesh.ops.transform(self.bm, matrix=Matrix.Translation(S(*centre)) @ turn, verts=verts)
        if bevel > 0:
            # Round only the rims of the caps, keeping the sides smooth.
            caps = [e for v in verts for e in v.link_edges
                    if len(e.link_faces) == 2 and abs(e.link_faces[0].normal.angle(e.link_faces[1].normal)) > 1.0]
            caps = list(set(caps))
            bmesh.ops.bevel(self.bm, geom=caps, offset=bevel, offset_type="OFFSET", segments=1 if Part.low else 2,
                            profile=0.5, affect="EDGES", clamp_overlap=True)
        self._take(mat, smooth)

    def finish(self, parent=None):
        """The Blender object of this node (its origin at `origin`). Lamp lenses of the
        standard materials get their pattern on every face."""
        import textures
        for mat in self.mats:
            if mat.name in LENS_PATTERNS:
                textures.lay_faces(self, mat, textures.LENSES[LENS_PATTERNS[mat.name]])
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        self.bm.faces.layers.int.remove(self.piece)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for m in self.mats:
            mesh.materials.append(m)
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(40)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.location = S(*self.origin)
        if parent is not None:
            obj.parent = parent
            obj.location = S(*self.origin) - parent.location
        return obj


def settle(bm):
    """Makes `bm` the same on every run. Some bmesh operators (bevel, inset) leave their
    new vertices a last bit off, their faces in an order and each face's loop starting
    at a corner that change from run to run; the exporter follows all three. Rounds
    every vertex to 10 micrometres, starts each face at its lowest corner and puts the
    faces in an order of their own (material, then where they lie)."""
    def at(v):
        return (round(v.co.x, 5), round(v.co.y, 5), round(v.co.z, 5))

    for v in bm.verts:
        v.co = Vector(at(v))
    uv_layers = list(bm.loops.layers.uv.values())
    faces = []
    for f in list(bm.faces):
        loops = list(f.loops)
        first = min(range(len(loops)), key=lambda i: at(loops[i].vert))
        loops = loops[first:] + loops[:first]
        c = f.calc_center_median()
        key = (f.material_index, round(c.x, 4), round(c.y, 4), round(c.z, 4), tuple(at(l.vert) for l in loops))
        faces.append((key, [l.vert for l in loops], [[tuple(l[uv].uv) for l in loops] for uv in uv_layers],
                      f.material_index, f.smooth))
        bm.faces.remove(f)
    for _, verts, uvs, mat, smooth in sorted(faces, key=lambda t: t[0]):
        nf = bm.faces.new(verts)
        nf.material_index, nf.smooth = mat, smooth
        for layer, values in zip(uv_layers, uvs):
            for loop, uv in zip(nf.loops, values):
                loop[layer].uv = uv
    bm.faces.index_update()


def wheel(name, origin, radius, width, side, m, rim_colour=None, spokes=5, segments=20):
    """A wheel node at its hub: a tyre with rounded shoulders, a recessed rim facing
    outwards (`side` +1 on the right, -1 on the left) and a hub with nuts. Two
    materials: every material is a draw call per wheel."""
    import textures
    p = Part(name, origin)
    if Part.coarse:  # far away a wheel is its tyre and a rim
        p.cylinder((0, 0, 0), radius, width, "x", m["rubber"], segments=segments)
        p.cylinder((side * (width / 2 - 0.01), 0, 0), radius * 0.62, 0.03, "x", m["rim"], segments=segments)
        return p.finish()
    p.cylinder((0, 0, 0), radius, width, "x", m["tyre"], segments=segments, bevel=min(0.08, width * 0.3))
    textures.lay_tyre(p, m["tyre"], radius, width)
    rim = m["rim"] if rim_colour is None else material("Rim" + rim_colour[0], rim_colour[1], roughness=0.35, metallic=0.6)
    face = side * (width / 2 - 0.01)
    p.cylinder((face, 0, 0), radius * 0.62, 0.03, "x", rim, segments=segments)
    p.cylinder((face + side * 0.02, 0, 0), radius * 0.2, 0.04, "x", rim, segments=10)
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        r = radius * 0.4
        p.box((face + side * 0.025, r * math.cos(a), r * math.sin(a)), (0.03, radius * 0.1, radius * 0.1), rim)
    return p.finish()


def lamp(name, centre, size, mat):
    """A switched lamp: its own node so the lamp's object shows or hides it (no far
    level: a lamp far away is under a pixel and left out)."""
    if Part.coarse:
        return None
    p = Part(name, centre)
    p.box((0, 0, 0), size, mat, bevel=min(size) * 0.3, segments=1)
    return p.finish()


def export(model_name):
    """Writes assets/models/<model_name>.glb from every object in the scene."""
    os.makedirs(OUT_DIR, exist_ok=True)
    path = os.path.join(OUT_DIR, model_name + ".glb")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=False, export_apply=True, export_yup=True,
        export_texcoords=True, export_normals=True, export_tangents=False, export_materials="EXPORT",
        export_colors=False, export_cameras=False, export_lights=False, export_extras=False,
        export_animations=False, export_skins=False, export_morph=False, export_copyright="")
    tris = sum(len(o.data.loop_triangles) for o in bpy.context.scene.objects
               if o.type == "MESH" and (o.data.calc_loop_triangles() or True))
    print(f"model {model_name}: {path}, {tris} triangles")


def main(build, model_name=None, low=()):
    """Runs `build()` on an empty scene; with `model_name`, again for the far level of
    detail, then exports assets/models/<model_name>.glb (without, `build` exports what it
    made itself). The nodes named in `low` also get a close-up level for the low
    graphics quality ("<node>_low", from a third run of `build()`; what else that run
    makes is dropped). Exits non-zero on failure."""
    try:
        reset()
        build()
        if model_name is not None:
            Part.coarse = True
            build()
            Part.coarse = False
            if low:
                before = set(bpy.data.objects)
                Part.low = True
                build()
                Part.low = False
                keep = {name + "_low" for name in low}
                for obj in [o for o in bpy.data.objects if o not in before and o.name not in keep]:
                    bpy.data.objects.remove(obj)
                missing = keep - {o.name for o in bpy.data.objects}
                if missing:
                    raise RuntimeError(f"no low level made for {sorted(missing)}")
            export(model_name)
    except Exception:
        import traceback
        traceback.print_exc()
        sys.exit(1)
