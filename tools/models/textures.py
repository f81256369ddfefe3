# Textures the model scripts compute themselves (numpy inside Blender), packed into the
# .glb as PNG base-colour images, and the planar u/v that lays one on a piece.
#
# Pixel arrays here are rows from the top (row 0 is the image's top line, as in the PNG
# the exporter writes and glTF's v = 0); Blender keeps its rows from the bottom, so
# image() turns them over. Colours are authored (gamma 2, like material()'s), stored as
# sRGB-ish image values the renderer reads as it reads every texture.
import bpy
import numpy as np
from common import S

# A 5 x 7 pixel font of the letters and digits the vehicles show.
_GLYPHS = {
    "A": ".###.#...##...#######...##...##...#", "B": "####.#...#####.#...##...##...#####.",
    "H": "#...##...##...#######...##...##...#", "L": "#....#....#....#....#....#....#####",
    "S": ".#####.....#....###.....#....#####.", "U": "#...##...##...##...##...##...#.###.",
    "W": "#...##...##...##.#.##.#.##.#.#.#.#.", "Y": "#...##...#.#.#...#....#....#....#..",
    "P": "####.#...##...#####.#....#....#....",
    "0": ".###.#...##..###.#.###..##...#.###.", "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#...#####", "6": "..##..#...#....####.#...##...#.###.",
    " ": "." * 35,
}


def text_mask(text, scale):
    """A boolean array of `text` in the pixel font, each font pixel `scale` pixels, one
    blank column between letters."""
    cols = []
    for ch in text:
        g = np.array([c == "#" for c in _GLYPHS[ch]]).reshape(7, 5)
        cols += [g, np.zeros((7, 1), bool)]
    m = np.hstack(cols[:-1])
    return np.kron(m, np.ones((scale, scale), bool))


def blank(w, h, colour):
    a = np.zeros((h, w, 4))
    a[:, :] = (*colour, 1.0)
    return a


def stamp(a, mask, x, y, colour):
    """Paints `mask` into `a` with its top-left pixel at (x, y)."""
    h, w = mask.shape
    a[y:y + h, x:x + w][mask] = (*colour, 1.0)


def image(name, pixels):
    """A Blender image of `pixels` (rows from the top), packed so the exporter embeds it."""
    h, w = pixels.shape[:2]
    img = bpy.data.images.new(name, w, h, alpha=False)
    img.colorspace_settings.name = "sRGB"
    img.pixels = np.flipud(pixels).astype(np.float32).ravel().tolist()
    img.file_format = "PNG"
    img.pack()
    return img


_textured = {}


def forget():
    """Drops the materials made so far: for a script that makes several models, after
    each common.reset() (which empties the scene they lived in)."""
    _textured.clear()


def textured_material(name, pixels, roughness=0.5, emissive=None):
    """A material whose base colour is the image of `pixels` (made once per name), or
    `pixels` itself when it is an image already made (materials sharing one texture);
    `emissive` (an authored colour) makes it glow as common.material's does."""
    if name in _textured:
        return _textured[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.5
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = pixels if isinstance(pixels, bpy.types.Image) else image(name, pixels)
    tex.interpolation = "Linear"
    if emissive is not None:
        bsdf.inputs["Emission"].default_value = (*(max(0.0, c) ** 2 for c in emissive[:3]), 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    _textured[name] = m
    return m


def _faces_of(part, mat):
    """The u/v layer of `part` and its faces drawn with `mat`."""
    i = part.mats.index(mat)
    return part.bm.loops.layers.uv.verify(), [f for f in part.bm.faces if f.material_index == i]


def lay(part, mat, corner, right, up, width, height, region=None):
    """Planar u/v for the faces of `part` drawn with `mat`: u runs along the scene vector
    `right` from `corner` (the image's bottom-left as a viewer of the face sees it) over
    `width` metres, v along `up` over `height` — the image then reads the right way for
    whoever looks at that face from outside. Only faces within 0.1 m of that plane are
    laid, so one material can be laid differently on two panels (front and rear plates).
    With `region` (left, bottom, right, top in 0..1 of the image, v up) the panel gets
    that part of an image of several pictures, and only faces lying on the panel itself
    (within 5 mm of its plane, their middle inside it) are laid: the material's other
    faces keep u/v 0, which such an image keeps plain."""
    uv, faces = _faces_of(part, mat)
    o, r, u = S(*corner), S(*right).normalized(), S(*up).normalized()
    n = r.cross(u)
    u0, v0, u1, v1 = region if region is not None else (0.0, 0.0, 1.0, 1.0)
    for f in faces:
        c = f.calc_center_median() - o
        if region is None:
            if abs(c.dot(n)) > 0.1:
                continue
        elif abs(c.dot(n)) > 0.005 or not (0 <= c.dot(r) <= width and 0 <= c.dot(u) <= height):
            continue
        for loop in f.loops:
            d = loop.vert.co - o
            loop[uv].uv = (u0 + (u1 - u0) * d.dot(r) / width, v0 + (v1 - v0) * d.dot(u) / height)


def lay_tiled(part, mat, tile, origin=(0, 0, 0)):
    """u/v for the faces of `part` drawn with `mat`, repeating every `tile` metres: each
    face is projected along its own main axis (for images that read the same any way
    round, such as a weave). `origin` is the part's origin in the scene frame when its
    vertices are kept relative to it: the tiles then start at the scene's zero (a
    wall's image meets the ground with its bottom row)."""
    uv, faces = _faces_of(part, mat)
    o = S(*origin)
    for f in faces:
        k = max(range(3), key=lambda a: abs(f.normal[a]))
        a, b = [c for c in range(3) if c != k]
        for loop in f.loops:
            co = loop.vert.co + o
            loop[uv].uv = (co[a] / tile, co[b] / tile)


# The vehicles' images.

def destination_display(route, text):
    """A bus's destination display, 256 x 32: the route number dark on a lit white box at
    the left, the destination in amber dots on black."""
    a = blank(256, 32, (0.04, 0.04, 0.05))
    a[3:29, 3:49] = (0.95, 0.95, 0.9, 1.0)
    n = text_mask(route, 3)
    stamp(a, n, 3 + (46 - n.shape[1]) // 2, 6, (0.05, 0.05, 0.06))
    t = text_mask(text, 3)
    stamp(a, t, 56 + (196 - t.shape[1]) // 2, 6, (1.0, 0.62, 0.08))
    return a


def canvas_weave(colour):
    """Woven canvas, 128 x 128, repeating: warp and weft threads of 4 pixels over and
    under each other, each thread's shade varied a little along its length (fixed seed,
    so the model is made the same every time)."""
    n, t = 128, 4
    y, x = np.mgrid[0:n, 0:n]
    warp_on_top = ((x // t + y // t) % 2 == 0)  # the warp runs down the image, the weft across
    across = np.where(warp_on_top, x % t, y % t)  # lighter in a thread's middle than at its edges
    shade = 0.8 + 0.2 * np.sin(np.pi * (across + 0.5) / t)
    rng = np.random.default_rng(16)
    warp, weft = rng.uniform(0.9, 1.0, n // t), rng.uniform(0.9, 1.0, n // t)
    shade *= np.where(warp_on_top, warp[x // t], weft[y // t])
    a = np.ones((n, n, 4))
    a[..., :3] = np.asarray(colour)[None, None, :] * shade[..., None]
    return a


def tiling_noise(n, cells, rng):
    """Smooth noise in 0..1, n x n pixels over `cells` x `cells` random values, repeating
    without a seam (the lattice wraps)."""
    grid = rng.uniform(0.0, 1.0, (cells, cells))
    t = np.arange(n) * cells / n
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % cells
    rows = grid[i0][:, i0] * (1 - f)[None, :] + grid[i0][:, i1] * f[None, :]
    rows1 = grid[i1][:, i0] * (1 - f)[None, :] + grid[i1][:, i1] * f[None, :]
    return rows * (1 - f)[:, None] + rows1 * f[:, None]


def layered_noise(n, rng, cells=(4, 8, 16, 32)):
    """Tiling noise of several scales added, coarse ones strongest, in 0..1."""
    total, weight, w = np.zeros((n, n)), 0.0, 1.0
    for c in cells:
        total += w * tiling_noise(n, c, rng)
        weight += w
        w *= 0.5
    return total / weight


# The car park's images.

def worn_paint():
    """Road paint worn by tyres, 128 x 128, repeating: white, thinned in soft patches,
    with the grey asphalt showing through in small scuffs and specks (fixed seed)."""
    n = 128
    rng = np.random.default_rng(61)
    wear = layered_noise(n, rng, cells=(8, 16, 32))
    specks = rng.uniform(0.0, 1.0, (n, n))
    shade = 0.9 + 0.06 * tiling_noise(n, 16, rng) - 0.16 * np.clip((wear - 0.5) / 0.2, 0.0, 1.0)
    a = np.ones((n, n, 4))
    a[..., :3] = shade[..., None]
    bare = (wear > 0.76) | (specks > 0.99)
    a[bare, :3] = (0.5, 0.5, 0.51)
    return a


def concrete(colour):
    """Cast concrete, 128 x 128, repeating: mottled, with small dark pits, a joint line
    down the left edge (one panel a tile), rain streaks running down and grime along the
    bottom rows, where a wall meets the ground (fixed seed)."""
    n = 128
    rng = np.random.default_rng(62)
    shade = 0.9 + 0.16 * (layered_noise(n, rng) - 0.5)
    streaks = rng.uniform(0.0, 1.0, n) ** 6  # a few columns stained, most clean
    streaks = np.convolve(np.tile(streaks, 3), np.ones(3) / 3, mode="same")[n:2 * n]
    shade *= 1.0 - 0.18 * streaks[None, :] * (0.6 + 0.4 * tiling_noise(n, 8, rng))
    y = np.arange(n)[:, None] / (n - 1)
    shade *= 1.0 - 0.2 * np.clip((y - 0.85) / 0.15, 0.0, 1.0)  # the bottom rows
    shade[rng.uniform(0.0, 1.0, (n, n)) > 0.992] *= 0.7
    shade[:, :2] *= 0.55
    a = np.ones((n, n, 4))
    a[..., :3] = np.asarray(colour)[None, None, :] * shade[..., None]
    return a


def hedge_leaves(colour):
    """Clipped privet, 128 x 128, repeating: clumps of leaves in `colour`, lighter where
    they catch the light, dark hollows between them and small bright leaf tips (fixed
    seed)."""
    n = 128
    rng = np.random.default_rng(63)
    clumps = layered_noise(n, rng, cells=(8, 16, 32))
    leaves = tiling_noise(n, 64, rng)
    shade = 0.55 + 0.6 * clumps + 0.25 * (leaves - 0.5)
    shade[clumps < 0.36] *= 0.55  # the hollows between the clumps
    shade[rng.uniform(0.0, 1.0, (n, n)) > 0.985] *= 1.35
    a = np.ones((n, n, 4))
    a[..., :3] = np.clip(np.asarray(colour)[None, None, :] * shade[..., None], 0.0, 1.0)
    return a


def sign_board(text, colour, letters, w=64, h=16):
    """A small sign board, `text` centred in `letters` colour on `colour`."""
    a = blank(w, h, colour)
    t = text_mask(text, 2)
    stamp(a, t, (w - t.shape[1]) // 2, (h - t.shape[0]) // 2, letters)
    return a


# The vehicles' details: one small image a vehicle's trim, tyres and lamp lenses share
# (one texture a model, so drawing them binds nothing new). It holds the plain trim
# colour (everywhere the u/v is left at 0), a grille, a number plate, a tyre's sidewall
# and tread block, and three lens patterns. Pixel places (left, top, right, bottom; rows
# from the top) and the regions lay() takes (v up) for them.
DETAILS_SIZE = (128, 128)
_PX = {
    "grille": (4, 4, 60, 44), "sidewall": (62, 4, 94, 36), "tread": (94, 4, 126, 36),
    "head": (62, 40, 78, 56), "amber": (80, 40, 96, 56), "red": (98, 40, 114, 56),
    "plate": (4, 66, 100, 90),
}
TRIM_COLOUR = (0.12, 0.12, 0.13)


def _region(px):
    w, h = DETAILS_SIZE
    x0, y0, x1, y1 = px
    return (x0 / w, 1 - y1 / h, x1 / w, 1 - y0 / h)


GRILLE = _region(_PX["grille"])
PLATE = _region(_PX["plate"])
SIDEWALL = _region(_PX["sidewall"])
TREAD = _region(_PX["tread"])
LENSES = {k: _region(_PX[k]) for k in ("head", "amber", "red")}


def _paste(a, name, pixels):
    x0, y0, x1, y1 = _PX[name]
    a[y0:y1, x0:x1] = pixels


def details(plate_text="HW 16"):
    """The details image: plain trim, a grille of dark slats in a brighter surround, a
    yellow number plate, a tyre (sidewall with a moulded ring of marks, tread with two
    grooves round it and slanted cuts) and the headlamp's, indicator's and tail lamp's
    lens patterns."""
    w, h = DETAILS_SIZE
    a = blank(w, h, TRIM_COLOUR)
    g = blank(56, 40, (0.42, 0.43, 0.45))  # the surround
    slats = g[3:-3, 3:-3]
    slats[:, :] = (0.03, 0.03, 0.035, 1.0)
    lit = (np.arange(slats.shape[0]) % 5) < 2  # slat faces catching the light, the gaps dark
    slats[lit, :, :3] = (0.2, 0.2, 0.22)
    slats[:, ::10, :3] = (0.16, 0.16, 0.17)  # upright ribs
    _paste(a, "grille", g)
    plate = blank(96, 24, (0.95, 0.82, 0.2))
    plate[:1, :] = plate[-1:, :] = plate[:, :1] = plate[:, -1:] = (0.05, 0.05, 0.05, 1.0)
    t = text_mask(plate_text, 3)
    stamp(plate, t, (96 - t.shape[1]) // 2, 2, (0.05, 0.05, 0.05))
    _paste(a, "plate", plate)
    n = 32
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x - 15.5, y - 15.5) / 16.0
    ang = np.arctan2(y - 15.5, x - 15.5)
    side = blank(n, n, (0.1, 0.1, 0.11))
    ring = (r > 0.78) & (r < 0.92)
    side[ring, :3] = (0.17, 0.17, 0.18)
    side[ring & (np.sin(ang * 24) > 0.5), :3] = (0.27, 0.27, 0.28)
    side[r > 0.97, :3] = (0.07, 0.07, 0.08)  # the shoulder's edge
    _paste(a, "sidewall", side)
    tread = blank(n, n, (0.12, 0.12, 0.12))
    for groove in (10, 22):
        tread[np.abs(y - groove) < 2, :3] = 0.04  # the grooves round the tyre
    tread[(np.abs(((x + y * 0.4) % 16) - 8) < 1.2) & (np.abs(y - 16) > 7), :3] = 0.05
    _paste(a, "tread", tread)
    for name, colour, rings in (("head", (0.95, 0.95, 0.9), True), ("amber", (0.5, 0.32, 0.08), False),
                                ("red", (0.4, 0.05, 0.05), False)):
        _paste(a, name, lens(colour, rings))
    return a


def lens(colour, rings):
    """A lamp lens, 16 x 16: `rings` gives a reflector's rings (headlamps), otherwise a
    grid of prisms (tail and indicator lenses), in shades of `colour`."""
    y, x = np.mgrid[0:16, 0:16]
    if rings:
        shade = 0.82 + 0.18 * np.cos(np.hypot(x - 7.5, y - 7.5) * 1.6)
    else:
        shade = 0.8 + 0.1 * np.abs(((x % 4) - 1.5) / 1.5) + 0.1 * np.abs(((y % 4) - 1.5) / 1.5)
    a = np.ones((16, 16, 4))
    a[..., :3] = np.asarray(colour)[None, None, :] * shade[..., None]
    return a


def _within(region, u, v):
    u0, v0, u1, v1 = region
    return (u0 + (u1 - u0) * u, v0 + (v1 - v0) * v)


def lay_faces(part, mat, region):
    """u/v for the faces of `part` drawn with `mat`: each face shows the whole `region`,
    stretched over the face's own extent along its two minor axes (a lens pattern on
    every face of a small lamp)."""
    uv, faces = _faces_of(part, mat)
    for f in faces:
        k = max(range(3), key=lambda c: abs(f.normal[c]))
        a, b = [c for c in range(3) if c != k]
        lo_a, hi_a = min(l.vert.co[a] for l in f.loops), max(l.vert.co[a] for l in f.loops)
        lo_b, hi_b = min(l.vert.co[b] for l in f.loops), max(l.vert.co[b] for l in f.loops)
        for loop in f.loops:
            co = loop.vert.co
            loop[uv].uv = _within(region, (co[a] - lo_a) / max(hi_a - lo_a, 1e-6),
                                  (co[b] - lo_b) / max(hi_b - lo_b, 1e-6))


def lay_tyre(part, mat, radius, width):
    """u/v of a tyre (a cylinder along the scene's x, centred on the part's origin) on
    the details image: faces looking along the axle take the sidewall disc, the others
    the tread block, one block a face round the tyre."""
    import math
    uv, faces = _faces_of(part, mat)
    for f in faces:
        if abs(f.normal.x) > 0.7:  # Blender's x is the scene's, mirrored: the axle
            for loop in f.loops:
                co = loop.vert.co
                loop[uv].uv = _within(SIDEWALL, 0.5 + 0.5 * co.y / radius, 0.5 + 0.5 * co.z / radius)
            continue
        angles = [math.atan2(l.vert.co.z, l.vert.co.y) for l in f.loops]
        lo = min(angles)
        if max(angles) - lo > math.pi:  # the face where the angle wraps round
            angles = [a + 2 * math.pi if a < 0 else a for a in angles]
            lo = min(angles)
        span = max(max(angles) - lo, 1e-6)
        for loop, ang in zip(f.loops, angles):
            across = min(max(loop.vert.co.x / width + 0.5, 0.0), 1.0)
            loop[uv].uv = _within(TREAD, (ang - lo) / span, across)
