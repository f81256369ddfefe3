# The navigation arrow over the player's vehicle (the NavArrow object, which ArrowTrans
# turns to face the next goal): a chunky bevelled arrow pointing along +z, its top face
# bright yellow and glowing so it reads in any light, its sides and a rim around the
# face a darker amber so its outline stands out against a sunlit road or sky.
#   blender -b --python tools/models/nav_arrow.py   (or tools/models/make_all.sh nav_arrow)
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import Part, S, export, main, material, settle  # noqa: E402

THICKNESS = 0.24
BEVEL = 0.05
RIM = 0.07

# Outline in the arrow's own plane (x right, z forward), right half, tip first; the
# left half mirrors it. Sized like the three boxes it replaces (about 2 long, 1.4 wide).
HALF = [(0.0, 1.0), (0.72, 0.18), (0.26, 0.32), (0.26, -1.0)]


def build():
    face = material("ArrowFace", (1.0, 0.84, 0.1), roughness=0.5, emissive=(0.85, 0.62, 0.05))
    rim = material("ArrowRim", (0.62, 0.32, 0.02), roughness=0.6, emissive=(0.22, 0.1, 0.0))
    p = Part("Arrow")
    p.mats = [face, rim]
    bm = p.bm
    outline = HALF + [(-x, z) for x, z in reversed(HALF[1:])]
    y0 = -THICKNESS / 2
    bottom = bm.faces.new([bm.verts.new(S(x, y0, z)) for x, z in reversed(outline)])
    ext = bmesh.ops.extrude_face_region(bm, geom=[bottom])
    top_verts = [g for g in ext["geom"] if isinstance(g, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=S(0, THICKNESS, 0), verts=top_verts)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.bevel(bm, geom=list(bm.verts) + list(bm.edges), offset=BEVEL, offset_type="OFFSET",
                    segments=2, profile=0.5, affect="EDGES", clamp_overlap=True)
    bm.faces.ensure_lookup_table()
    up = S(0, 1, 0)
    top = max(bm.faces, key=lambda f: f.calc_area() if f.normal.dot(up) > 0.99 else -1.0)
    bmesh.ops.inset_region(bm, faces=[top], thickness=RIM, depth=0.02, use_even_offset=True)
    for f in bm.faces:
        f.material_index = 0 if f is top else 1
        f.smooth = f is not top and abs(f.normal.dot(up)) < 0.99
    settle(bm)
    p.finish()
    export("nav_arrow")


main(build)
