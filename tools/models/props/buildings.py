"""Buildings: a shop row, a block of flats, an office tower and a depot hall.

A coarse node "Building_far" (block, roof, a band of glass a floor) stands in for
"Building" when it is small on screen; "Building_low", the same building with its sills,
ledges and fins made of only the faces that show, stands in for it close up on the low
graphics quality. Their walls are paint (a level's tint colours
them, not the glass or the roof). Each is modelled in metres at the size it was designed for, then baked into the unit
box of the Building template (x and z from -0.5 to 0.5, y from 0 to 1), whose root
scale sets its size in the level: the window rows stretch a little with it. Windows are
flat panes just in front of the wall with a sill below; floors are marked by ledges.
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

# Set while the low quality's close-up level is built: trims show only their outer faces.
LOW = False


def palette():
    return {
        "glass": kit.material("Glass", (0.12, 0.17, 0.23), rough=0.1, metal=0.3),
        "sill": kit.material("Stone", (0.82, 0.8, 0.74), rough=0.7),
        "roof": kit.material("RoofFelt", (0.25, 0.24, 0.24), rough=0.9),
        "metal": kit.material("Metal", (0.55, 0.57, 0.6), rough=0.4, metal=0.8),
        "door": kit.material("Door", (0.3, 0.2, 0.12), rough=0.6),
    }


def faces(w, d):
    """The four walls: (centre of the face on the ground, axis along it, outward normal, length)."""
    return [((0, 0, d / 2), (1, 0, 0), (0, 0, 1), w), ((0, 0, -d / 2), (-1, 0, 0), (0, 0, -1), w),
            ((w / 2, 0, 0), (0, 0, -1), (1, 0, 0), d), ((-w / 2, 0, 0), (0, 0, 1), (-1, 0, 0), d)]


def at(face, s, y, out):
    """A point on a wall: `s` metres along it from its middle, `y` up, `out` metres outside it."""
    (cx, _, cz), (ax, _, az), (nx, _, nz), _ = face
    return (cx + ax * s + nx * out, y, cz + az * s + nz * out)


def sized(face, along, up, deep):
    (ax, _, az), _ = face[1], None
    return (abs(ax) * along + abs(face[2][0]) * deep, up, abs(az) * along + abs(face[2][2]) * deep)


def pane(p, mat, face, s, y, width, height, out=0.04):
    """A flat pane on a wall, `out` metres in front of it: two triangles where a box
    would take twelve (faces are drawn from both sides)."""
    p.poly(mat, [at(face, s - width / 2, y, out), at(face, s + width / 2, y, out),
                 at(face, s + width / 2, y + height, out), at(face, s - width / 2, y + height, out)])


def sill(p, mat, face, s, y, width, deep=0.2, thick=0.12):
    """A sill whose top is at `y`: its top and front faces (the wall hides the rest)."""
    a, b = s - width / 2, s + width / 2
    if not LOW:  # on low the front alone: the top is a sliver seen from the street
        p.poly(mat, [at(face, a, y, 0.0), at(face, b, y, 0.0), at(face, b, y, deep), at(face, a, y, deep)])
    p.poly(mat, [at(face, a, y - thick, deep), at(face, b, y - thick, deep), at(face, b, y, deep), at(face, a, y, deep)])


def trim(p, mat, face, s, y, along, up, deep, out, ends=False):
    """A box on a wall, `along` x `up` x `deep` centred `s` along it, `y` up and `out`
    in front of it. On low only its top, front and bottom (and with `ends` its ends):
    its back is against the wall and its ends meet the next wall's trim."""
    if not LOW:
        p.box(mat, at(face, s, y, out), sized(face, along, up, deep))
        return
    a, b, y0, y1, f, k = s - along / 2, s + along / 2, y - up / 2, y + up / 2, out + deep / 2, out - deep / 2
    p.poly(mat, [at(face, a, y0, f), at(face, b, y0, f), at(face, b, y1, f), at(face, a, y1, f)])
    p.poly(mat, [at(face, a, y1, k), at(face, a, y1, f), at(face, b, y1, f), at(face, b, y1, k)])
    p.poly(mat, [at(face, a, y0, k), at(face, b, y0, k), at(face, b, y0, f), at(face, a, y0, f)])
    if ends:
        p.poly(mat, [at(face, a, y0, k), at(face, a, y0, f), at(face, a, y1, f), at(face, a, y1, k)])
        p.poly(mat, [at(face, b, y0, k), at(face, b, y1, k), at(face, b, y1, f), at(face, b, y0, f)])


def window(p, m, face, s, y, width, height):
    pane(p, m["glass"], face, s, y, width, height)
    sill(p, m["sill"], face, s, y, width + 0.3)


def far_level(m, wall, w, h, d, bands, bake):
    """Node "Building_far", drawn instead of "Building" when the building is under 100
    pixels across: the block, its roof and one dark band of glass a floor on each wall."""
    p = kit.Part("Building_far")
    p.box(wall, (0, h / 2, 0), (w, h, d))
    p.box(m["roof"], (0, h + 0.02, 0), (w - 0.6, 0.04, d - 0.6))
    for face in faces(w, d):
        for y, height in bands:
            pane(p, m["glass"], face, 0, y, face[3] - 2.0, height)
    p.finish(bake=bake)


def near_and_low(build, bake):
    """Nodes "Building" (from `build(part)`) and "Building_low" (the same with LOW set)."""
    global LOW
    for low in (False, True):
        LOW = low
        p = kit.Part("Building_low" if low else "Building")
        build(p)
        p.finish(bake=bake)
    LOW = False


def rows(first, height, step, top):
    """The (bottom, height) of each floor's windows from `first` up while they fit under `top`."""
    out, y = [], first
    while y + height < top:
        out.append((y, height))
        y += step
    return out


def columns(length, spacing):
    n = max(1, int((length - 2.0) // spacing))
    return [(-(n - 1) / 2 + i) * spacing for i in range(n)]


def shell(p, wall, m, w, h, d, floor_h, ground=0.0):
    p.box(wall, (0, h / 2, 0), (w, h, d))
    # Parapet round the roof and the roof itself a little below its top.
    t = 0.3
    for face in faces(w, d):
        p.box(m["sill"], at(face, 0, h + 0.35, -t / 2), sized(face, face[3] + 0.02, 0.7, t + 0.04))
    p.box(m["roof"], (0, h + 0.02, 0), (w - 2 * t, 0.04, d - 2 * t))
    # Ledges between floors.
    y = ground if ground > 0 else floor_h
    while y < h - 1.0:
        for face in faces(w, d):
            trim(p, m["sill"], face, 0, y, face[3] + 0.32, 0.26, 0.16, 0.08)
        y += floor_h


def rooftop(p, m, w, h, d):
    p.box(m["metal"], (w * 0.2, h + 0.6, -d * 0.15), (2.2, 1.2, 1.6), bevel=0.05)
    p.box(m["sill"], (-w * 0.25, h + 1.1, d * 0.1), (2.0, 2.2, 2.0))
    p.cylinder(m["metal"], (-w * 0.25, h + 2.5, d * 0.1), 0.25, 0.6, segments=8)


def flats(name, w, h, d, wall_rgb, floor_h=3.0):
    m = palette()
    wall = kit.material("PaintBrick" + name, wall_rgb, rough=0.85)

    def build(p):
        shell(p, wall, m, w, h, d, floor_h)
        for face in faces(w, d):
            for s in columns(face[3], 2.8):
                y = 0.9
                while y + 1.6 < h - 0.6:
                    if not (face[2][2] > 0.5 and y < 1 and abs(s) < 1.5):
                        window(p, m, face, s, y, 1.3, 1.6)
                    y += floor_h
        front = faces(w, d)[0]
        p.box(m["door"], at(front, 0, 1.15, 0.0), sized(front, 1.6, 2.3, 0.14))
        p.box(m["sill"], at(front, 0, 2.5, 0.5), sized(front, 2.6, 0.15, 1.0))
        rooftop(p, m, w, h, d)
    bake = ((1 / w, 1 / h, 1 / d), (0, 0, 0))
    near_and_low(build, bake)
    far_level(m, wall, w, h, d, rows(0.9, 1.6, floor_h, h - 0.6), bake)
    kit.export(name)


def shops(name, w, h, d, wall_rgb, awning_rgb):
    m = palette()
    wall = kit.material("PaintRender" + name, wall_rgb, rough=0.85)
    awning = kit.material("Awning" + name, awning_rgb, rough=0.7)
    sign = kit.material("SignBand" + name, (0.92, 0.9, 0.82), rough=0.6)

    def build(p):
        shell(p, wall, m, w, h, d, 2.9, ground=4.0)
        for face in faces(w, d):
            shopfront = abs(face[2][2]) > 0.5  # front and back: shop windows on the street
            if shopfront:
                bays = columns(face[3], 4.5)
                for s in bays:
                    pane(p, m["glass"], face, s, 0.3, 3.6, 2.5)
                    p.box(m["metal"], at(face, s, 0.2, 0.05), sized(face, 3.8, 0.4, 0.14))
                p.box(sign, at(face, 0, 3.35, 0.08), sized(face, face[3] - 0.6, 0.7, 0.12))
                # Awning sloping down from the sign band.
                p.box(awning, at(face, 0, 2.85, 0.75), sized(face, face[3] - 1.0, 0.08, 1.5),
                      rot=kit.rot_x(12 * face[2][2]))
            else:  # the sides: a small window to each bay of the ground floor
                for s in columns(face[3], 3.2):
                    window(p, m, face, s, 1.2, 1.4, 1.6)
            for s in columns(face[3], 2.8):
                y = 4.7
                while y + 1.5 < h - 0.3:
                    window(p, m, face, s, y, 1.2, 1.5)
                    y += 2.9
        rooftop(p, m, w, h, d)
    bake = ((1 / w, 1 / h, 1 / d), (0, 0, 0))
    near_and_low(build, bake)
    far_level(m, wall, w, h, d, [(0.3, 2.5)] + rows(4.7, 1.5, 2.9, h - 0.3), bake)
    kit.export(name)


def tower(name, w, h, d, wall_rgb):
    m = palette()
    wall = kit.material("PaintConcrete" + name, wall_rgb, rough=0.7)

    def build(p):
        shell(p, wall, m, w, h, d, 3.4)
        for face in faces(w, d):
            y = 1.0
            while y + 2.0 < h - 0.8:
                pane(p, m["glass"], face, 0, y, face[3] - 1.2, 2.0)
                y += 3.4
            for s in columns(face[3] + 2.0, 2.0):  # fins up the glass bands
                trim(p, wall, face, s, h / 2, 0.18, h - 0.4, 0.22, 0.12, ends=True)
        front = faces(w, d)[0]
        p.box(m["glass"], at(front, 0, 1.6, 0.1), sized(front, 4.0, 3.0, 0.1))
        p.box(wall, at(front, 0, 3.3, 1.2), sized(front, 5.0, 0.3, 2.4))
        rooftop(p, m, w, h, d)
    bake = ((1 / w, 1 / h, 1 / d), (0, 0, 0))
    near_and_low(build, bake)
    far_level(m, wall, w, h, d, rows(1.0, 2.0, 3.4, h - 0.8), bake)
    kit.export(name)


def depot(name, w, h, d):
    m = palette()
    cladding = kit.material("PaintCladding", (0.62, 0.66, 0.62), rough=0.6, metal=0.3)
    shutter = kit.material("Shutter", (0.72, 0.6, 0.25), rough=0.5, metal=0.4)
    trim = kit.material("Trim", (0.2, 0.35, 0.55), rough=0.5)
    p = kit.Part("Building")
    eave = h * 0.78
    p.box(cladding, (0, eave / 2, 0), (w, eave, d))
    # Pitched roof along z over the hall.
    p.prism(m["roof"], [(-w / 2 - 0.3, eave), (w / 2 + 0.3, eave), (w / 2 + 0.3, eave + 0.2), (0, h),
                        (-w / 2 - 0.3, eave + 0.2)], -d / 2 - 0.3, d / 2 + 0.3)
    # Gable ends fill the triangle under the roof.
    for z in (d / 2, -d / 2):
        p.prism(cladding, [(-w / 2, eave), (w / 2, eave), (0, h - 0.15)], z - 0.05, z + 0.05)
    # Ribs of the cladding on the long walls.
    for face in faces(w, d)[2:]:
        for s in columns(face[3] + 1.5, 1.2):
            p.box(cladding, at(face, s, eave / 2, 0.04), sized(face, 0.12, eave, 0.1))
        for s in columns(face[3], 4.0):
            p.box(m["glass"], at(face, s, eave - 0.9, 0.0), sized(face, 2.6, 0.8, 0.1))
    # Roller shutters on the gable ends, with a band of trim over them.
    for face in faces(w, d)[:2]:
        for s in (-w / 4, w / 4):
            p.box(shutter, at(face, s, eave * 0.4, 0.0), sized(face, w * 0.36, eave * 0.8, 0.14))
            for k in range(6):
                p.box(shutter, at(face, s, 0.4 + k * eave * 0.8 / 6, 0.09), sized(face, w * 0.36, 0.08, 0.06))
        p.box(trim, at(face, 0, eave * 0.88, 0.05), sized(face, w + 0.1, 0.35, 0.1))
    p.box(m["door"], at(faces(w, d)[2], d * 0.3, 1.1, 0.0), sized(faces(w, d)[2], 1.1, 2.2, 0.12))
    p.finish(bake=((1 / w, 1 / h, 1 / d), (0, 0, 0)))
    kit.export(name)


def main():
    kit.reset()
    shops("shops", 16, 9, 12, (0.86, 0.8, 0.68), (0.75, 0.2, 0.17))
    kit.reset()
    flats("flats", 14, 14, 14, (0.66, 0.38, 0.28))
    kit.reset()
    flats("flats_tall", 12, 21, 12, (0.74, 0.69, 0.6))
    kit.reset()
    tower("tower", 14, 28, 14, (0.78, 0.78, 0.76))
    kit.reset()
    tower("offices_long", 40, 18, 12, (0.72, 0.74, 0.76))
    kit.reset()
    depot("depot", 22, 7, 18)


main()
