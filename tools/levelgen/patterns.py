"""Colourings of a shape: each function maps the shape's cells to colour names.

Colourings make the matches visible: patches and bands of one colour, mirrored
where the shape is symmetric, and neighbouring patches of different colours so
a patch reads as one target.
"""

import math

from hexgrid import ROW_PITCH, mirror, neighbours, xpos


def _rep(cells, symmetric):
    """Cells that carry the decision (left half and axis) and their images."""
    if not symmetric:
        return sorted(cells), {rc: [rc] for rc in cells}
    reps, images = [], {}
    for rc in sorted(cells):
        m = mirror(*rc)
        if m is None or m not in cells:
            reps.append(rc)
            images[rc] = [rc]
        elif xpos(*rc) <= 4.5 + 1e-9:
            reps.append(rc)
            images[rc] = [rc] if m == rc else [rc, m]
    return reps, images


def _nbrs(rc):
    return neighbours(rc[0], rc[1], 64)


def clusters(cells, palette, rng, size=(3, 5), symmetric=True):
    """Patches of `size` bubbles; touching patches get different colours."""
    cells = set(cells)
    reps, images = _rep(cells, symmetric)
    repset = set(reps)
    owner = {}  # representative -> patch index
    for img_rep in reps:
        for img in images[img_rep]:
            owner.setdefault(img, None)
    patches = []
    for seed in reps:
        if owner.get(seed) is not None:
            continue
        want = rng.randint(size[0], size[1])
        idx = len(patches)
        patch = [seed]
        owner[seed] = idx
        while len(patch) < want:
            cand = sorted({n for rc in patch for n in _nbrs(rc)
                           if n in repset and owner.get(n) is None})
            if not cand:
                break
            pick = rng.choice(cand)
            owner[pick] = idx
            patch.append(pick)
        patches.append(patch)
        for rc in patch:
            for img in images[rc]:
                owner[img] = idx
    # A patch of one that touches a bigger patch joins it: lone bubbles are noise.
    for i, patch in enumerate(patches):
        if len(patch) == 1:
            near = [owner[n] for n in _nbrs(patch[0]) if owner.get(n) is not None and owner[n] != i]
            if near:
                j = near[0]
                patches[j].extend(patch)
                for img in images[patch[0]]:
                    owner[img] = j
                patches[i] = []
    colour_of = {}
    use = {c: 0 for c in palette}
    for i, patch in enumerate(patches):
        if not patch:
            continue
        touching = set()
        for rc in patch:
            for img in images[rc]:
                for n in _nbrs(img):
                    j = owner.get(n)
                    if j is not None and j != i and j in colour_of:
                        touching.add(colour_of[j])
        free = [c for c in palette if c not in touching] or list(palette)
        low = min(use[c] for c in free)
        choice = rng.choice([c for c in free if use[c] == low])
        colour_of[i] = choice
        use[choice] += len(patch)
    out = {}
    for rc in reps:
        for img in images[rc]:
            out[img] = colour_of[owner[rc]]
    return {rc: out[rc] for rc in cells if rc in out}


def bands(cells, palette, rng, key, width=1, offset=None):
    """Colour by a band index key(row, col) // width, cycling the palette."""
    offset = rng.randrange(len(palette)) if offset is None else offset
    return {rc: palette[(int(math.floor(key(*rc) / width)) + offset) % len(palette)] for rc in cells}


def hstripes(cells, palette, rng, width=None):
    if width is None:
        # Two-row bands when the shape is tall enough to show every colour.
        rows = {r for r, _ in cells}
        width = 2 if len(rows) >= 2 * len(palette) else 1
    return bands(cells, palette, rng, lambda r, c: r, width)


def vstripes(cells, palette, rng, width=2):
    # Bands measured from the centre line keep the stripes mirror-symmetric.
    return bands(cells, palette, rng, lambda r, c: abs(xpos(r, c) - 4.5) + width / 2.0, width)


def diagonal(cells, palette, rng, width=2):
    return bands(cells, palette, rng, lambda r, c: xpos(r, c) * 0.5 + r * ROW_PITCH, width)


def chevrons(cells, palette, rng, width=2):
    return bands(cells, palette, rng, lambda r, c: abs(xpos(r, c) - 4.5) * 0.6 + r * ROW_PITCH, width)


def wavy(cells, palette, rng, width=1.8):
    return bands(cells, palette, rng,
                 lambda r, c: r * ROW_PITCH - 1.3 * math.cos(2 * math.pi * (xpos(r, c) - 4.5) / 10.0),
                 width)


def checker(cells, palette, rng, size=2):
    offset = rng.randrange(len(palette))
    out = {}
    for r, c in cells:
        i = int(math.floor(abs(xpos(r, c) - 4.5 + 1e-9) / size + 0.5))
        j = r // size
        out[(r, c)] = palette[(i + j * 2 + offset) % len(palette)]
    return out


def rings(cells, palette, rng, centre=None, width=1.2, sectors=3):
    """Concentric rings, each cut into arcs (mirrored left and right), so no
    ring is one patch that holds the whole field."""
    if centre is None:
        rows = [r for r, _ in cells]
        centre = (4.5, (min(rows) + max(rows)) / 2.0 * ROW_PITCH)
    offset = rng.randrange(len(palette))
    out = {}
    for r, c in cells:
        dx, dy = abs(xpos(r, c) - centre[0]), r * ROW_PITCH - centre[1]
        d = math.hypot(dx, dy)
        ring = int(d / width)
        arc = int((math.atan2(dy, dx) + math.pi / 2) / math.pi * sectors) if ring else 0
        out[(r, c)] = palette[(ring + arc + offset) % len(palette)]
    return out


def sectors(cells, palette, rng, count=6):
    rows = [r for r, _ in cells]
    cy = (min(rows) + max(rows)) / 2.0 * ROW_PITCH
    offset = rng.randrange(len(palette))
    out = {}
    for r, c in cells:
        a = math.atan2(r * ROW_PITCH - cy, abs(xpos(r, c) - 4.5))  # mirrored halves
        k = int((a + math.pi / 2) / math.pi * (count // 2))
        out[(r, c)] = palette[(k + offset) % len(palette)]
    return out


def outline(cells, palette, rng, size=(3, 5)):
    """The shape's rim in one colour, the inside in patches of the others."""
    cells = set(cells)
    rim = {rc for rc in cells if len([n for n in _nbrs(rc) if n in cells]) < 6}
    inner = cells - rim
    rim_colour = palette[rng.randrange(len(palette))]
    others = [c for c in palette if c != rim_colour] or list(palette)
    out = {rc: rim_colour for rc in rim}
    out.update(clusters(inner, others, rng, size))
    return out


PATTERNS = {
    "clusters": clusters,
    "hstripes": hstripes,
    "vstripes": vstripes,
    "diagonal": diagonal,
    "chevrons": chevrons,
    "wavy": wavy,
    "checker": checker,
    "rings": rings,
    "sectors": sectors,
    "outline": outline,
}


def paint(name, cells, palette, rng, csize=(3, 5)):
    if name in ("clusters", "outline"):
        return PATTERNS[name](cells, palette, rng, csize)
    return PATTERNS[name](cells, palette, rng)

