# A low-poly person for the game's passengers, pedestrians, soldiers and medics:
# one armature of 19 bones, one skinned mesh per outfit (all on the same skin), and
# the clips the game plays ("IDLE", "Walking", "Run", "sit"), written as one .glb.
#
#   blender -b --factory-startup --python tools/models/person.py   (or tools/models/make_all.sh person)
#
# Everything is built from numbers in this file: tapered tubes and ellipsoids weighted
# by hand to the bones (so every vertex follows the bone it should), and clips keyed
# from sines at 30 frames a second, each on its own NLA track so the exporter writes
# each as a glTF animation of its own name. Blender is Z up and the person faces -Y,
# which the exporter turns into glTF's Y up with the person facing +Z.
import math
import os
import sys

import bmesh
import bpy
from mathutils import Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import OUT_DIR, main, material  # noqa: E402

FPS = 30
# Clip name -> frames. Loops end on the pose they start with.
CLIPS = {"IDLE": 60, "Walking": 30, "Run": 18, "sit": 30}

# Bone name -> (head, tail, parent). Metres, Blender axes, the person 1.74 m tall.
BONES = {
    "Hips": ((0, 0, 0.95), (0, 0, 1.05), None),
    "Spine": ((0, 0, 1.05), (0, 0, 1.22), "Hips"),
    "Chest": ((0, 0, 1.22), (0, 0, 1.42), "Spine"),
    "Neck": ((0, 0, 1.42), (0, 0, 1.53), "Chest"),
    "Head": ((0, 0, 1.53), (0, 0, 1.75), "Neck"),
}
for side, sx in (("L", 1), ("R", -1)):
    BONES.update({
        f"UpperArm.{side}": ((sx * 0.19, 0, 1.40), (sx * 0.22, 0, 1.13), "Chest"),
        f"LowerArm.{side}": ((sx * 0.22, 0, 1.13), (sx * 0.245, -0.01, 0.88), f"UpperArm.{side}"),
        f"Hand.{side}": ((sx * 0.245, -0.01, 0.88), (sx * 0.25, -0.015, 0.78), f"LowerArm.{side}"),
        f"UpperLeg.{side}": ((sx * 0.10, 0, 0.93), (sx * 0.10, 0, 0.50), "Hips"),
        f"LowerLeg.{side}": ((sx * 0.10, 0, 0.50), (sx * 0.10, 0.01, 0.09), f"UpperLeg.{side}"),
        f"Foot.{side}": ((sx * 0.10, 0.01, 0.09), (sx * 0.10, -0.13, 0.03), f"LowerLeg.{side}"),
    })

# Outfits: mesh name -> colours (sRGB) and cut. "sleeves": down to the wrist or
# the elbow; "hat": hair or a helmet; "cross": a red cross front and back.
SKINS = {"light": (0.93, 0.76, 0.60), "medium": (0.78, 0.57, 0.41), "fair": (0.96, 0.82, 0.70),
         "dark": (0.47, 0.31, 0.21)}
OUTFITS = {
    "Casual1": dict(skin="light", top=(0.80, 0.26, 0.20), bottom=(0.17, 0.21, 0.36), shoes=(0.16, 0.12, 0.10),
                    hair=(0.27, 0.17, 0.09), sleeves="short", hat="hair"),
    "Casual2": dict(skin="medium", top=(0.20, 0.46, 0.78), bottom=(0.55, 0.50, 0.37), shoes=(0.30, 0.20, 0.12),
                    hair=(0.08, 0.07, 0.06), sleeves="long", hat="hair"),
    "Casual3": dict(skin="fair", top=(0.33, 0.60, 0.30), bottom=(0.33, 0.33, 0.36), shoes=(0.85, 0.85, 0.82),
                    hair=(0.80, 0.64, 0.34), sleeves="short", hat="hair"),
    "Casual4": dict(skin="dark", top=(0.92, 0.62, 0.14), bottom=(0.13, 0.13, 0.15), shoes=(0.12, 0.12, 0.12),
                    hair=(0.06, 0.05, 0.05), sleeves="short", hat="hair"),
    "Casual5": dict(skin="medium", top=(0.55, 0.24, 0.62), bottom=(0.30, 0.30, 0.34), shoes=(0.14, 0.12, 0.12),
                    hair=(0.20, 0.12, 0.07), sleeves="long", hat="hair"),
    "Casual6": dict(skin="fair", top=(0.82, 0.82, 0.84), bottom=(0.20, 0.24, 0.40), shoes=(0.35, 0.22, 0.12),
                    hair=(0.55, 0.35, 0.18), sleeves="short", hat="hair"),
    "Soldier": dict(skin="light", top=(0.36, 0.42, 0.24), bottom=(0.30, 0.33, 0.20), shoes=(0.10, 0.09, 0.08),
                    hair=(0.28, 0.32, 0.18), sleeves="long", hat="helmet"),
    "Medic": dict(skin="medium", top=(0.93, 0.94, 0.95), bottom=(0.86, 0.88, 0.91), shoes=(0.90, 0.90, 0.90),
                  hair=(0.15, 0.10, 0.07), sleeves="long", hat="hair", cross=(0.85, 0.12, 0.12)),
}


def make_armature():
    data = bpy.data.armatures.new("PersonRig")
    rig = bpy.data.objects.new("Person", data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for name, (head, tail, parent) in BONES.items():
        b = data.edit_bones.new(name)
        b.head, b.tail = Vector(head), Vector(tail)
        # Rolls only fix the bones' own axes; clips are keyed in the armature's axes.
        b.align_roll(Vector((0, -1, 0)) if abs(Vector(tail)[2] - Vector(head)[2]) > 0.05 else Vector((0, 0, 1)))
        if parent:
            b.parent = data.edit_bones[parent]
            b.use_connect = (Vector(head) - Vector(BONES[parent][1])).length < 1e-6
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


class MeshBuilder:
    """Vertices with per-vertex bone weights and faces with a material slot."""

    def __init__(self):
        self.verts, self.weights, self.faces, self.mats = [], [], [], []

    def vert(self, p, w):
        self.verts.append(tuple(p))
        self.weights.append(w)
        return len(self.verts) - 1

    def face(self, idx, mat):
        self.faces.append(tuple(idx))
        self.mats.append(mat)

    def tube(self, rings, segments, mat_of_ring, cap_start=False, cap_end=False, phase=0.0):
        """rings: (centre, rx, ry, weights); rx across the body (x), ry front to back (y).
        The ring lies across the line between its neighbours."""
        loops = []
        for i, (c, rx, ry, w) in enumerate(rings):
            c = Vector(c)
            prev_c = Vector(rings[max(i - 1, 0)][0])
            next_c = Vector(rings[min(i + 1, len(rings) - 1)][0])
            axis = (next_c - prev_c).normalized()
            side = Vector((1, 0, 0)) if abs(axis.x) < 0.9 else Vector((0, 0, 1))
            front = axis.cross(side).normalized()
            side = front.cross(axis).normalized()
            loop = []
            for k in range(segments):
                a = 2 * math.pi * (k + phase) / segments
                loop.append(self.vert(c + side * (rx * math.cos(a)) + front * (ry * math.sin(a)), w))
            loops.append(loop)
        for i in range(len(loops) - 1):
            m = mat_of_ring(i)
            for k in range(segments):
                k2 = (k + 1) % segments
                self.face((loops[i][k], loops[i][k2], loops[i + 1][k2], loops[i + 1][k]), m)
        for at, cap in ((0, cap_start), (len(rings) - 1, cap_end)):
            if not cap:
                continue
            c, rx, ry, w = rings[at]
            centre = Vector(c) + (Vector(c) - Vector(rings[1 if at == 0 else at - 1][0])).normalized() * cap
            tip = self.vert(centre, w)
            m = mat_of_ring(0 if at == 0 else len(rings) - 2)
            for k in range(segments):
                k2 = (k + 1) % segments
                self.face((loops[at][k], loops[at][k2], tip) if at else (loops[at][k2], loops[at][k], tip), m)

    def ellipsoid(self, centre, radii, weights, mat, rings=6, segments=10, z_from=-1.0, mat_below=None):
        """An ellipsoid from latitude z_from (-1 bottom .. 1 top) to the top."""
        cx, cy, cz = centre
        rx, ry, rz = radii
        top = self.vert((cx, cy, cz + rz), weights)
        loops = []
        lo = math.asin(max(-1.0, min(1.0, z_from)))
        for i in range(1, rings + 1):
            lat = math.pi / 2 - (math.pi / 2 - lo) * i / rings
            loop = []
            for k in range(segments):
                a = 2 * math.pi * k / segments
                loop.append(self.vert((cx + rx * math.cos(lat) * math.cos(a), cy + ry * math.cos(lat) * math.sin(a),
                                       cz + rz * math.sin(lat)), weights))
            loops.append(loop)
        for k in range(segments):
            self.face((top, loops[0][(k + 1) % segments], loops[0][k]), mat)
        for i in range(len(loops) - 1):
            m = mat_below if mat_below is not None and i >= len(loops) // 2 else mat
            for k in range(segments):
                k2 = (k + 1) % segments
                self.face((loops[i][k], loops[i][k2], loops[i + 1][k2], loops[i + 1][k]), m)
        if z_from <= -0.999:
            bottom = self.vert((cx, cy, cz - rz), weights)
            m = mat_below if mat_below is not None else mat
            for k in range(segments):
                self.face((loops[-1][k], loops[-1][(k + 1) % segments], bottom), m)

    def box(self, lo, hi, weights, mat, taper=1.0):
        """A box whose top face is `taper` times its bottom's size (shoes)."""
        (x0, y0, z0), (x1, y1, z1) = lo, hi
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        corners = []
        for z, t in ((z0, 1.0), (z1, taper)):
            for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1)):
                corners.append(self.vert((cx + (x - cx) * t, cy + (y - cy) * t, z), weights))
        b, t = corners[:4], corners[4:]
        self.face((b[3], b[2], b[1], b[0]), mat)
        self.face((t[0], t[1], t[2], t[3]), mat)
        for k in range(4):
            k2 = (k + 1) % 4
            self.face((b[k], b[k2], t[k2], t[k]), mat)


def blend(a, b, t):
    """Weights t of the way from bone a to bone b."""
    return {a: 1 - t, b: t} if 0 < t < 1 else {b if t >= 1 else a: 1.0}


def build_person(outfit, coarse=False, low=False):
    """The whole person for one outfit. Material slots: 0 skin, 1 top, 2 bottom,
    3 shoes, 4 hair or helmet, 5 the red cross. `coarse` is the far level of detail:
    the same figure, bound to the same bones, from fewer rings and segments (a few
    hundred triangles), without nose or shoulder caps. `low` is the close-up level of
    the low graphics quality: every ring kept (the same bends at the joints), about
    two thirds of the segments round but for the head and its hair, no nose."""
    SKIN, TOP, BOTTOM, SHOES, HAT, CROSS = range(6)
    m = MeshBuilder()

    def fewer(n):
        return max(6, (2 * n + 2) // 3) if low else n

    def tube(rings, segments, mat_of_ring, keep, few, **caps):
        # The coarse tube keeps the rings listed in `keep`; each of its spans takes the
        # material of the fine span it starts on.
        if not coarse:
            return m.tube(rings, fewer(segments), mat_of_ring, **caps)
        return m.tube([rings[i] for i in keep], few, lambda i: mat_of_ring(keep[i]), **caps)

    def ellipsoid(centre, radii, weights, mat, rings, segments, head=False, **kw):
        if coarse:
            rings, segments = max(2, rings // 2 - 1), max(5, segments // 2)
        elif low and not head:  # the hair fits the head's own facets: both stay as they are
            rings, segments = max(3, (2 * rings + 2) // 3), fewer(segments)
        m.ellipsoid(centre, radii, weights, mat, rings=rings, segments=segments, **kw)
    # Torso: hips to shoulders, elliptical, the waistband where trousers meet the top.
    torso = [
        ((0, 0.0, 0.86), 0.15, 0.10, {"Hips": 1.0}),
        ((0, 0.0, 0.93), 0.175, 0.11, {"Hips": 1.0}),
        ((0, 0.0, 1.01), 0.165, 0.105, {"Hips": 1.0}),
        ((0, 0.0, 1.08), 0.15, 0.10, blend("Hips", "Spine", 0.5)),
        ((0, 0.0, 1.17), 0.155, 0.105, {"Spine": 1.0}),
        ((0, 0.0, 1.27), 0.175, 0.115, blend("Spine", "Chest", 0.6)),
        ((0, 0.0, 1.36), 0.19, 0.115, {"Chest": 1.0}),
        ((0, 0.0, 1.43), 0.16, 0.095, {"Chest": 1.0}),
        ((0, 0.0, 1.465), 0.08, 0.06, blend("Chest", "Neck", 0.3)),
    ]
    tube(torso, 16, lambda i: BOTTOM if i < 2 else TOP, (0, 2, 4, 6, 7, 8), 6, cap_start=0.03, cap_end=0.01)
    tube([((0, 0.005, 1.44), 0.05, 0.05, {"Neck": 1.0}), ((0, 0.005, 1.50), 0.048, 0.048, {"Neck": 1.0}),
          ((0, 0.005, 1.57), 0.045, 0.045, blend("Neck", "Head", 0.6))], 8, lambda i: SKIN, (0, 2), 4)
    # Head with hair or a helmet over its upper half.
    ellipsoid((0, -0.01, 1.645), (0.095, 0.11, 0.12), {"Head": 1.0}, SKIN, rings=8, segments=14, head=True)
    if not coarse and not low:
        m.ellipsoid((0, -0.045, 1.635), (0.022, 0.03, 0.03), {"Head": 1.0}, SKIN, rings=3, segments=6)  # nose
    if outfit["hat"] == "helmet":
        ellipsoid((0, 0.0, 1.67), (0.125, 0.14, 0.11), {"Head": 1.0}, HAT, rings=5, segments=14, z_from=-0.15, head=True)
    else:
        ellipsoid((0, 0.008, 1.655), (0.102, 0.118, 0.122), {"Head": 1.0}, HAT, rings=5, segments=14, z_from=0.05, head=True)
    for side, sx in (("L", 1), ("R", -1)):
        ua, la, hand = f"UpperArm.{side}", f"LowerArm.{side}", f"Hand.{side}"
        ul, ll, foot = f"UpperLeg.{side}", f"LowerLeg.{side}", f"Foot.{side}"
        # Arm from the shoulder to the wrist, bent at the elbow; the sleeve's end by cut.
        arm = [
            ((sx * 0.185, 0, 1.405), 0.058, 0.058, blend("Chest", ua, 0.6)),
            ((sx * 0.200, 0, 1.30), 0.052, 0.052, {ua: 1.0}),
            ((sx * 0.212, 0, 1.19), 0.046, 0.046, {ua: 1.0}),
            ((sx * 0.220, 0, 1.13), 0.043, 0.043, blend(ua, la, 0.5)),
            ((sx * 0.228, -0.004, 1.06), 0.041, 0.041, {la: 1.0}),
            ((sx * 0.240, -0.008, 0.93), 0.034, 0.034, {la: 1.0}),
            ((sx * 0.245, -0.01, 0.885), 0.030, 0.030, blend(la, hand, 0.5)),
        ]
        sleeve_rings = 5 if outfit["sleeves"] == "long" else 2
        tube(arm, 10, lambda i, n=sleeve_rings: TOP if i < n else SKIN, (0, 3, 5, 6), 4)
        if not coarse:
            ellipsoid((sx * 0.19, 0, 1.40), (0.062, 0.062, 0.06), blend("Chest", ua, 0.7), TOP, rings=5, segments=10)
        ellipsoid((sx * 0.25, -0.015, 0.83), (0.028, 0.045, 0.06), {hand: 1.0}, SKIN, rings=4, segments=8)
        # Leg from the hip to the ankle, the knee between.
        leg = [
            ((sx * 0.095, 0, 0.95), 0.092, 0.095, blend("Hips", ul, 0.5)),
            ((sx * 0.098, 0, 0.84), 0.085, 0.088, {ul: 1.0}),
            ((sx * 0.10, 0, 0.68), 0.070, 0.074, {ul: 1.0}),
            ((sx * 0.10, 0, 0.54), 0.058, 0.062, blend(ul, ll, 0.25)),
            ((sx * 0.10, 0, 0.47), 0.056, 0.060, blend(ul, ll, 0.75)),
            ((sx * 0.10, 0.003, 0.34), 0.056, 0.062, {ll: 1.0}),
            ((sx * 0.10, 0.008, 0.18), 0.044, 0.048, {ll: 1.0}),
            ((sx * 0.10, 0.01, 0.10), 0.042, 0.046, blend(ll, foot, 0.4)),
        ]
        tube(leg, 10, lambda i: BOTTOM, (0, 2, 4, 7), 5)
        # Shoe: heel under the ankle, toe in front.
        m.box((sx * 0.10 - 0.05, -0.17, 0.0), (sx * 0.10 + 0.05, 0.05, 0.11), {foot: 1.0}, SHOES, taper=0.8)
    if "cross" in outfit:
        for y, sign in ((-0.122, -1), (0.122, 1)):  # chest and back, just off the cloth
            for (w, h) in ((0.035, 0.10), (0.10, 0.035)):
                q = [m.vert((x, y, z), {"Chest": 1.0}) for x, z in
                     ((-w / 2, 1.33 - h / 2), (w / 2, 1.33 - h / 2), (w / 2, 1.33 + h / 2), (-w / 2, 1.33 + h / 2))]
                m.face(q if sign > 0 else q[::-1], CROSS)
    return m


def make_mesh(rig, name, outfit, coarse=False, low=False):
    """The outfit's skinned mesh, a node of its own; `coarse`: its far level of detail,
    the node "<name>_far" (the renderer draws it for a figure far away); `low`: its
    close-up level on the low quality, the node "<name>_low"."""
    b = build_person(outfit, coarse, low)
    node = name + "_far" if coarse else name + "_low" if low else name
    mesh = bpy.data.meshes.new(node)
    mesh.from_pydata(b.verts, [], b.faces)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)  # outward, whatever order the faces were made in
    bm.to_mesh(mesh)
    bm.free()
    mesh.update()
    skin = SKINS[outfit["skin"]]
    slots = [material("Skin_" + outfit["skin"], skin, 0.7), material(name + "_Top", outfit["top"], 0.85),
             material(name + "_Bottom", outfit["bottom"], 0.85), material(name + "_Shoes", outfit["shoes"], 0.6),
             material(name + "_Hair", outfit["hair"], 0.6 if outfit["hat"] == "helmet" else 0.9)]
    if "cross" in outfit:
        slots.append(material(name + "_Cross", outfit["cross"], 0.85))
    for mat in slots:
        mesh.materials.append(mat)
    for poly, mi in zip(mesh.polygons, b.mats):
        poly.material_index = mi
        poly.use_smooth = True
    obj = bpy.data.objects.new(node, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.parent = rig
    groups = {bone: obj.vertex_groups.new(name=bone) for bone in BONES}
    for i, w in enumerate(b.weights):
        for bone, v in w.items():
            groups[bone].add([i], v, "REPLACE")
    mod = obj.modifiers.new("Skin", "ARMATURE")
    mod.object = rig
    return obj


# ---- clips ---------------------------------------------------------------------

def bump(p, centre, width):
    """A smooth bump at phase `centre`, wrapped round the loop."""
    d = (p - centre + 0.5) % 1.0 - 0.5
    return math.exp(-(d / width) ** 2)


def cyc(p, n=1, shift=0.0):
    return math.cos(2 * math.pi * (n * p + shift))


def walk_pose(p, stride, knee_swing, knee_stance, arm, elbow, bob, lean, twist, drop):
    """A gait at phase p: the left foot strikes at 0, the right at 0.5. Angles in
    degrees about the person's left (x: positive swings back), up (z) and forward."""
    pose = {}
    for side, shift in (("L", 0.0), ("R", 0.5)):
        q = (p + shift) % 1.0
        thigh = -stride * cyc(q) - 0.15 * stride
        knee = knee_stance * bump(q, 0.12, 0.1) + knee_swing * bump(q, 0.72, 0.15) + 4
        ankle = -(thigh + knee) * 0.85 + 18 * bump(q, 0.58, 0.07)
        pose[f"UpperLeg.{side}"] = [("x", thigh)]
        pose[f"LowerLeg.{side}"] = [("x", knee)]
        pose[f"Foot.{side}"] = [("x", ankle)]
        sign = 1 if side == "L" else -1
        pose[f"UpperArm.{side}"] = [("x", arm * cyc(q)), ("y", sign * 4)]
        pose[f"LowerArm.{side}"] = [("x", -elbow - 0.3 * elbow * (1 - cyc(q)) / 2)]
    pose["Hips"] = [("z", twist * cyc(p)), ("loc", (0, 0, -drop - bob * cyc(p, 2)))]
    pose["Spine"] = [("x", lean), ("z", -0.6 * twist * cyc(p))]
    pose["Chest"] = [("z", -0.6 * twist * cyc(p))]
    pose["Head"] = [("x", -lean * 0.6)]
    return pose


def idle_pose(p):
    breath = math.sin(2 * math.pi * 2 * p)
    sway = math.sin(2 * math.pi * p)
    return {
        "Hips": [("loc", (0.012 * sway, 0, -0.005)), ("y", -1.2 * sway)],
        "UpperLeg.L": [("y", 1.2 * sway)], "UpperLeg.R": [("y", 1.2 * sway)],
        "Spine": [("x", 1.0 * breath), ("y", 0.8 * sway)],
        "Chest": [("x", -1.5 * breath)],
        "Neck": [("x", 0.8 * breath)],
        "Head": [("z", 6 * math.sin(2 * math.pi * p + 0.7)), ("x", 2.0)],
        "UpperArm.L": [("x", 2 * breath), ("y", 5)], "UpperArm.R": [("x", 2 * breath), ("y", -5)],
        "LowerArm.L": [("x", -8)], "LowerArm.R": [("x", -8)],
    }


def sit_pose(p):
    """Seated on a seat 0.45 m high, the origin at the feet: thighs level forward,
    shins down, hands on the thighs, breathing."""
    breath = math.sin(2 * math.pi * p)
    pose = {"Hips": [("loc", (0, 0.17, -0.44)), ("x", -4)],
            "Spine": [("x", 2 + 0.8 * breath)], "Chest": [("x", -1.2 * breath)],
            "Head": [("x", 4)]}
    for side, sign in (("L", 1), ("R", -1)):
        pose[f"UpperLeg.{side}"] = [("x", -86), ("y", sign * 4)]
        pose[f"LowerLeg.{side}"] = [("x", 88)]
        pose[f"Foot.{side}"] = [("x", -4)]
        pose[f"UpperArm.{side}"] = [("x", -28), ("y", sign * 6)]
        pose[f"LowerArm.{side}"] = [("x", -52)]
    return pose


def clip_pose(clip, p):
    if clip == "Walking":
        return walk_pose(p, stride=25, knee_swing=55, knee_stance=12, arm=16, elbow=12, bob=0.018, lean=3,
                         twist=5, drop=0.01)
    if clip == "Run":
        return walk_pose(p, stride=32, knee_swing=100, knee_stance=28, arm=34, elbow=78, bob=0.035, lean=12,
                         twist=8, drop=0.05)
    if clip == "IDLE":
        return idle_pose(p)
    return sit_pose(p)


AXES = {"x": Vector((1, 0, 0)), "y": Vector((0, -1, 0)), "z": Vector((0, 0, 1))}


def key_clip(rig, clip, frames):
    action = bpy.data.actions.new(clip)
    rig.animation_data_create()
    rig.animation_data.action = action
    bones = rig.pose.bones
    for f in range(frames + 1):
        p = (f % frames) / frames
        pose = clip_pose(clip, p)
        for pb in bones:
            rest = pb.bone.matrix_local.to_3x3()
            q = Quaternion()
            loc = Vector((0, 0, 0))
            for axis, value in pose.get(pb.name, []):
                if axis == "loc":
                    loc = Vector(value)
                else:
                    q = Quaternion(AXES[axis], math.radians(value)) @ q
            # Armature-space turn and offset into the bone's own rest frame.
            local = rest.inverted() @ q.to_matrix() @ rest
            pb.rotation_mode = "QUATERNION"
            pb.rotation_quaternion = local.to_quaternion()
            pb.location = rest.inverted() @ loc
            pb.scale = (1, 1, 1)
            pb.keyframe_insert("rotation_quaternion", frame=f, group=pb.name)
            pb.keyframe_insert("location", frame=f, group=pb.name)
            pb.keyframe_insert("scale", frame=f, group=pb.name)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "LINEAR"
    track = rig.animation_data.nla_tracks.new()
    track.name = clip
    track.strips.new(clip, 0, action)
    rig.animation_data.action = None


def export(path):
    """The common exporter's options, with the skin and the clips: every NLA track is a
    clip, none cut to the scene's range, and keys that hold still are kept (a held pose
    such as sitting would vanish otherwise)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=False, export_apply=True, export_yup=True,
        export_texcoords=False, export_normals=True, export_tangents=False, export_materials="EXPORT",
        export_colors=False, export_cameras=False, export_lights=False, export_extras=False,
        export_skins=True, export_def_bones=True, export_morph=False, export_animations=True,
        export_frame_range=False, export_nla_strips=True, export_force_sampling=True,
        export_optimize_animation_size=False, export_copyright="")
    tris = sum(len(o.data.loop_triangles) for o in bpy.context.scene.objects
               if o.type == "MESH" and (o.data.calc_loop_triangles() or True))
    print(f"model person: {path}, {tris} triangles in {len(OUTFITS)} outfits, clips {', '.join(CLIPS)}")


def build():
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start, scene.frame_end = 0, max(CLIPS.values())
    rig = make_armature()
    for name, outfit in OUTFITS.items():
        make_mesh(rig, name, outfit)
        make_mesh(rig, name, outfit, coarse=True)
        make_mesh(rig, name, outfit, low=True)
    for clip, frames in CLIPS.items():
        key_clip(rig, clip, frames)
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    export(argv[0] if argv else os.path.join(OUT_DIR, "person.glb"))


main(build)
