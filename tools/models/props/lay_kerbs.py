"""Lays the kerbs of the city levels (1, 2, 4, 5, 8, 9) along their roads' edges, in
gameplay/levels/LevelN.json as "Kerbs/Kerb1..n" (template gameplay/Kerb, scaled along z
to its length). Run it again after moving road pieces (python3 lay_kerbs.py): it
replaces the levels' kerbs.

A kerb runs along each side of a piece, 7.15 units out (the asphalt's edge plus half a
kerb). Where pieces meet at a junction, a kerb on the inside of the bend stops where it
meets the other piece's kerb; on the outside both run to the junction's centre line and
a straight kerb closes the gap across the junction disc's rim.
"""
import json
import math
import os
import re

T = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "templates", "gameplay", "levels") + os.sep
kerbs_block = re.compile(r'    \{"name": "Kerbs", "children": \[\n.*?\n    \]\},\n', re.S)
road_re = re.compile(r'\{"template": "gameplay/RoadPiece", "name": "(\w+)", "position": \[([-\d.]+), [-\d.]+, ([-\d.]+)\], "rotation": \[0, ([-\d.]+), 0\], "scale": \[14, 1, ([-\d.]+)\]\}')
junc_re = re.compile(r'"name": "(Junction\d+)", "position": \[([-\d.]+), [-\d.]+, ([-\d.]+)\]')
OFF = 7.15  # the kerb's middle: the asphalt's edge plus half the kerb
def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s
def kerbs_for(text):
    pieces = []
    for name, x, z, r, L in road_re.findall(text):
        a = math.radians(float(r))
        pieces.append(dict(name=name, c=(float(x), float(z)), d=(math.sin(a), math.cos(a)), n=(math.cos(a), -math.sin(a)), L=float(L)))
    juncs = [(float(x), float(z)) for _, x, z in junc_re.findall(text)]
    def end(p, k):  # k = -1 start, +1 end
        return (p['c'][0] + k * p['d'][0] * p['L'] / 2, p['c'][1] + k * p['d'][1] * p['L'] / 2)
    def at_junction(pt):
        for j in juncs:
            if math.hypot(pt[0] - j[0], pt[1] - j[1]) < 0.5: return j
        return None
    def edge_point(p, s, t):
        return (p['c'][0] + s * OFF * p['n'][0] + t * p['d'][0], p['c'][1] + s * OFF * p['n'][1] + t * p['d'][1])
    out, outer_ends = [], {}
    for p in pieces:
        for s in (1, -1):
            span = [-p['L'] / 2, p['L'] / 2]
            for idx, k in ((0, -1), (1, 1)):
                j = at_junction(end(p, k))
                if j is None: continue
                best = None
                for q in pieces:
                    if q is p: continue
                    kq = None
                    for kk in (-1, 1):
                        if at_junction(end(q, kk)) == j: kq = kk
                    if kq is None: continue
                    for sq in (1, -1):
                        # p's edge: A + t d ; q's edge: B + u dq
                        A = edge_point(p, s, 0); B = edge_point(q, sq, 0)
                        d1, d2 = p['d'], q['d']
                        den = d1[0] * d2[1] - d1[1] * d2[0]
                        if abs(den) < 1e-6: continue
                        bx, bz = B[0] - A[0], B[1] - A[1]
                        t = (bx * d2[1] - bz * d2[0]) / den
                        u = (bx * d1[1] - bz * d1[0]) / den
                        # both on their pieces, in the halves that meet at j
                        if not (-p['L'] / 2 - 0.01 <= t <= p['L'] / 2 + 0.01 and t * k >= 0): continue
                        if not (-q['L'] / 2 - 0.01 <= u <= q['L'] / 2 + 0.01 and u * kq >= 0): continue
                        if best is None or abs(t) < abs(best): best = t
                if best is not None:
                    span[idx] = best
                else:
                    outer_ends.setdefault(j, []).append(edge_point(p, s, span[idx]))
            t0, t1 = span
            if t1 - t0 < 0.5: continue
            mid = edge_point(p, s, (t0 + t1) / 2)
            yaw = math.degrees(math.atan2(p['d'][0], p['d'][1])) + (0 if s == 1 else 180)
            out.append((mid, yaw, t1 - t0))
    for j, pts in outer_ends.items():
        if len(pts) != 2: continue
        (px, pz), (qx, qz) = pts
        L = math.hypot(qx - px, qz - pz)
        if L < 0.05: continue
        u = ((qx - px) / L, (qz - pz) / L)
        mid = ((px + qx) / 2, (pz + qz) / 2)
        xaxis = (u[1], -u[0])
        yaw = math.degrees(math.atan2(u[0], u[1]))
        if (j[0] - mid[0]) * xaxis[0] + (j[1] - mid[1]) * xaxis[1] > 0: yaw += 180  # chamfer towards the road
        out.append((mid, yaw, L + 0.3))
    return out
for n in (1, 2, 4, 5, 8, 9):
    p = T + 'Level%d.json' % n
    t = open(p).read()
    t = kerbs_block.sub('', t)
    ks = kerbs_for(t)
    lines = []
    for i, (m, yaw, L) in enumerate(ks):
        yaw = (yaw + 180) % 360 - 180
        lines.append('      {"template": "gameplay/Kerb", "name": "Kerb%d", "position": [%s, 0, %s], "rotation": [0, %s, 0], "scale": [1, 1, %s]}' % (i + 1, f(m[0]), f(m[1]), f(yaw), f(L)))
    block = '    {"name": "Kerbs", "children": [\n' + ',\n'.join(lines) + '\n    ]},\n'
    anchor = '    {"name": "Route", "children": ['
    assert anchor in t, n
    t = t.replace(anchor, block + anchor, 1)
    json.loads(t)
    open(p, 'w').write(t)
    print('level %d: %d kerbs' % (n, len(ks)))
