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


def textured_material(name, pixels, roughness=0.5):
    """A material whose base colour is the image of `pixels` (made once per name)."""
    if name in _textured:
        return _textured[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.5
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = image(name, pixels)
    tex.interpolation = "Linear"
    m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    _textured[name] = m
    return m


def lay(part, mat, corner, right, up, width, height):
    """Planar u/v for the faces of `part` drawn with `mat`: u runs along the scene vector
    `right` from `corner` (the image's bottom-left as a viewer of the face sees it) over
    `width` metres, v along `up` over `height` — the image then reads the right way for
    whoever looks at that face from outside. Only faces within 0.1 m of that plane are
    laid, so one material can be laid differently on two panels (front and rear plates)."""
    bm = part.bm
    uv = bm.loops.layers.uv.verify()
    i = part.mats.index(mat)
    o, r, u = S(*corner), S(*right).normalized(), S(*up).normalized()
    n = r.cross(u)
    for f in bm.faces:
        if f.material_index != i or abs((f.calc_center_median() - o).dot(n)) > 0.1:
            continue
        for loop in f.loops:
            d = loop.vert.co - o
            loop[uv].uv = (d.dot(r) / width, d.dot(u) / height)


def lay_tiled(part, mat, tile):
    """u/v for the faces of `part` drawn with `mat`, repeating every `tile` metres: each
    face is projected along its own main axis (for images that read the same any way
    round, such as a weave)."""
    bm = part.bm
    uv = bm.loops.layers.uv.verify()
    i = part.mats.index(mat)
    for f in bm.faces:
        if f.material_index != i:
            continue
        k = max(range(3), key=lambda a: abs(f.normal[a]))
        a, b = [c for c in range(3) if c != k]
        for loop in f.loops:
            loop[uv].uv = (loop.vert.co[a] / tile, loop.vert.co[b] / tile)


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


def number_plate(text):
    """A yellow number plate, 128 x 32, black letters and a thin black border."""
    a = blank(128, 32, (0.95, 0.82, 0.2))
    a[:2, :] = a[-2:, :] = a[:, :2] = a[:, -2:] = (0.05, 0.05, 0.05, 1.0)
    t = text_mask(text, 3)
    stamp(a, t, (128 - t.shape[1]) // 2, 6, (0.05, 0.05, 0.05))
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
