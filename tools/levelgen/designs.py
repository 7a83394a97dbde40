"""Builds a level's starting field from a recipe.

A recipe names a layout and its shapes, e.g.
    "funnel"                   one shape over the whole field
    "diamond+heart+funnel"     shapes stacked, each hanging from the one above
    "twin:disc"                a shape and its mirror image side by side
    "bar:drops"                a ceiling bar with shapes hanging from it
    "word:GO"                  a ceiling bar with two letters hanging from it
optionally followed by "|pattern" (see patterns.PATTERNS).

Shapes in a stack are joined by thin necks that the builder adds where a shape
would otherwise float: those necks are the level's key bubbles, clearing one
drops everything below it.
"""

import shapes as S
import patterns as P
import rules as R
from hexgrid import (COLOURS, COLS, Field, attached, group_of, groups, mirror, neighbours,
                     upper_neighbours, xpos)

SHAPES = {
    "block": S.block,
    "funnel": S.funnel,
    "pyramid": S.pyramid,
    "diamond": S.diamond,
    "hexagon": S.hexagon,
    "hourglass": S.hourglass,
    "heart": S.heart,
    "disc": S.disc,
    "ring": lambda b: S.ring(b, 1.25 if b.h < 9 else 1.6),
    "wave": S.wave,
    "wave2": lambda b: S.wave(b, periods=2.0),
    "arrow": lambda b: S.chevron(b, 1.4, up=False),
    "roof": lambda b: S.chevron(b, 1.4, up=True),
    "xcross": S.xcross,
    "plus": S.plus,
    "arch": S.arch,
    "net": S.net,
    "checkers": S.checker_holes,
    "stairs": S.stairs,
    "stairsr": lambda b: S.stairs(b, descending=False),
    "zigzag": S.zigzag,
    "flower": S.flower,
    "smiley": S.smiley,
    "tree": S.tree,
    "battlements": S.battlements,
    "drops": lambda b: S.drops(b, [2.0, 7.0]),
    "drops3": lambda b: S.drops(b, [1.0, 4.5, 8.0]),
    "stalactites": lambda b: S.columns(b, [0.75, 3.25, 5.75, 8.25],
                                       [b.h, max(2, b.h * 2 // 3), max(2, b.h * 2 // 3), b.h]),
    "pillars": lambda b: S.columns(b, [1.0, 4.5, 8.0], [b.h, max(3, b.h - 2), b.h], width=1.6),
    "jellyfish": S.jellyfish,
    "anchor": S.anchor,
    "fish": S.fish,
    "shell": S.shell,
    "crab": S.crab,
    "starfish": S.starfish,
}

# Shapes that look best painted in bands rather than patches.
BANDED = {"wave", "wave2", "zigzag", "stairs", "stairsr", "arrow", "roof"}


class Design:
    """A field and what the builder knows about it."""

    def __init__(self, field, recipe):
        self.field = field
        self.recipe = recipe
        self.necks = set()
        self.tiles = []  # (shape name, rows)
        self.symmetric = True


def _split(total, parts, necks):
    room = total - necks
    base, extra = divmod(room, parts)
    return [base + (1 if i < extra else 0) for i in range(parts)]


def _paint(cells, pattern, palette, rng, csize, symmetric=True):
    if pattern == "clusters":
        return P.clusters(cells, palette, rng, csize, symmetric)
    return P.paint(pattern, cells, palette, rng, csize)


def build(rows, recipe, palette, rng, csize, key_cap=1.0, top_rows=0, window=None, air=0):
    """top_rows: the last row that will at some time be the top row in play
    (rows above it start hidden); those rows are kept wide.  window: the rows
    the player sees at the start; no piece is drawn taller, the rows a tall
    field has beyond its pieces become a ceiling block above them.  air: empty
    rows written below the field."""
    body, _, pattern = recipe.partition("|")
    field = Field(rows)
    design = Design(field, recipe)
    if ":" in body:
        layout, arg = body.split(":", 1)
    else:
        layout, arg = "stack", body
    pieces = []  # (cells, pattern)

    def default_pattern(name):
        if pattern:
            return pattern
        if name in ("wave", "wave2"):
            return "wavy"
        return "hstripes" if name in BANDED else "clusters"

    if layout == "stack":
        names = arg.split("+")
        heights = _split(rows, len(names), len(names) - 1)
        r0 = 0
        if window and max(heights) > window:
            heights = [min(h, window) for h in heights]
            ceiling = rows - sum(heights) - (len(names) - 1)
            pieces.append((set((r, c) for r in range(ceiling) for c in range(COLS)), pattern or "clusters"))
            design.tiles.append(("ceiling", (0, ceiling - 1)))
            r0 = ceiling
        for name, h in zip(names, heights):
            box = S.Box(r0, h)
            cells = SHAPES[name](box)
            pieces.append((cells, default_pattern(name)))
            design.tiles.append((name, (r0, r0 + h - 1)))
            r0 += h + 1
    elif layout == "twin":
        names = arg.split(",")
        heights = _split(rows, len(names), len(names) - 1) if len(names) > 1 else [rows]
        r0 = 0
        if window and max(heights) > window:
            heights = [min(h, window) for h in heights]
            ceiling = rows - sum(heights) - (len(names) - 1)
            pieces.append((set((r, c) for r in range(ceiling) for c in range(COLS)), pattern or "clusters"))
            design.tiles.append(("ceiling", (0, ceiling - 1)))
            r0 = ceiling
        for name, h in zip(names, heights):
            box = S.Box(r0, h, 0.0, 4.0)
            cells = SHAPES[name](box)
            colours = _paint(cells, default_pattern(name), palette, rng, csize, symmetric=False)
            for rc, col in colours.items():
                field.set(rc, col)
                m = mirror(*rc)
                if m is not None:
                    field.set(m, col)
            design.tiles.append(("twin " + name, (r0, r0 + h - 1)))
            r0 += h + 1
    elif layout in ("bar", "word"):
        if layout == "word":
            # Letters one row per glyph row, so the word stands in the window.
            scale = 1
            bar = rows - 5 * scale
        else:
            bar = 2 if rows >= 9 else 1
            if window:
                bar = max(bar, rows - window)
        top = set((r, c) for r in range(bar) for c in range(COLS))
        pieces.append((top, pattern or "clusters"))
        design.tiles.append(("bar", (0, bar - 1)))
        box = S.Box(bar, rows - bar)
        if layout == "word":
            design.tiles.append(("letters " + arg, (bar, rows - 1)))
            design.symmetric = False
            # Each letter in a colour of its own, so the word reads.
            for i, ch in enumerate(arg):
                glyph = S.letters(box, ch if len(arg) == 1 else (ch + " ") if i == 0 else (" " + ch), scale)
                colour = palette[(2 + i) % len(palette)]
                for rc in glyph:
                    if rc[0] < rows:
                        field.set(rc, colour)
            cells = set()
        else:
            names = arg.split("+")
            heights = _split(rows - bar, len(names), len(names) - 1)
            r0 = bar
            cells = set()
            for name, h in zip(names, heights):
                cells |= SHAPES[name](S.Box(r0, h))
                design.tiles.append((name, (r0, r0 + h - 1)))
                r0 += h + 1
        pieces.append((cells, pattern or "clusters"))
    else:
        raise ValueError("unknown layout %r in recipe %r" % (layout, recipe))

    for cells, pat in pieces:
        cells = {rc for rc in cells if rc[0] < rows}
        for rc, col in _paint(cells, pat, palette, rng, csize, design.symmetric).items():
            field.set(rc, col)

    design.necks = support(field)
    colour_necks(field, design.necks, rng)
    widen_top_rows(field, top_rows, design.symmetric)
    extend_bottom(field)
    absorb_lone(field, palette)
    ensure_colours(field, palette, rng)
    break_keys(field, palette, key_cap, design.symmetric, (0, top_rows))
    ensure_colours(field, palette, rng)
    if air:
        field.rows += air
        field.cells += [["" for _ in range(COLS)] for _ in range(air)]
    design.top_rows = top_rows
    return design


def support(field):
    """Adds bubbles until every horizontal run of bubbles has one with a bubble
    above it, so the field hangs from its top row and from every row below it
    (rows hidden above the screen do not hold anything up in the game)."""
    added = set()
    changed = True
    while changed:
        changed = False
        for r in range(1, field.rows):
            for run in _runs(field, r):
                if any(field.get(u) for rc in run for u in upper_neighbours(*rc)):
                    continue
                mid = (xpos(*run[0]) + xpos(*run[-1])) / 2.0
                cand = sorted({u for rc in run for u in upper_neighbours(*rc)},
                              key=lambda u: (not _joins_run(field, u), abs(xpos(*u) - mid),
                                             abs(xpos(*u) - 4.5), u[1]))
                pick = cand[0]
                field.set(pick, "?")
                added.add(pick)
                changed = True
    return added


def _joins_run(field, rc):
    r, c = rc
    return any(0 <= cc < COLS and field.cells[r][cc] for cc in (c - 1, c + 1))


def _runs(field, r):
    runs, cur = [], []
    for c in range(COLS):
        if field.cells[r][c]:
            cur.append((r, c))
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    return runs


def colour_necks(field, necks, rng):
    """A neck takes the colour of the patch it holds up, so one shot at the
    neck clears it together with that patch and drops what hangs below."""
    for rc in sorted(necks, key=lambda x: -x[0]):
        below = [n for n in field.nbrs(rc) if n[0] > rc[0] and field.get(n) not in ("", "?")]
        side = [n for n in field.nbrs(rc) if field.get(n) not in ("", "?")]
        pool = below or side
        field.set(rc, field.get(pool[0]) if pool else "yellow")


def ensure_colours(field, palette, rng):
    """Every colour of the palette shows up in at least one patch of three."""
    for colour in palette:
        if field.count(colour) >= 3:
            continue
        counts = sorted(((field.count(c), c) for c in palette), reverse=True)
        donor = counts[0][1]
        cells = [rc for rc in field.occupied() if field.get(rc) == donor]
        best = max(cells, key=lambda rc: (len(group_of(field, rc)), -rc[0], -rc[1]))
        # The lower middle of the biggest patch changes: that keeps the look symmetric.
        grp = sorted(group_of(field, best), key=lambda rc: (-rc[0], abs(xpos(*rc) - 4.5), rc[1]))
        for rc in grp[: max(3, len(grp) // 3)]:
            field.set(rc, colour)


def absorb_lone(field, palette):
    """A bubble with no neighbour of its colour takes the colour most of its
    neighbours have: bands drawn on a hexagonal grid leave such crumbs."""
    for rc in field.occupied():
        own = field.get(rc)
        if own not in palette:
            continue
        near = [field.get(n) for n in field.nbrs(rc) if field.get(n) in palette]
        if not near or own in near:
            continue
        best = max(sorted(set(near), key=palette.index), key=near.count)
        field.set(rc, best)


def _key_drops(field, anchors):
    """(drop, patch) of the patch of two or more whose clearing brings down
    the most, measured from each row that is at some time the top row in play."""
    worst, worst_share = None, 0.0
    gs = [g for g in groups(field) if len(g) >= 2]
    for anchor in sorted(set(anchors)):
        total = len(field.occupied())
        if not total:
            continue
        for g in gs:
            part = [rc for rc in g if rc[0] >= anchor]
            if not part:
                continue
            share = (len(part) + R.drop_from(field, anchor, part)) / float(total)
            if share > worst_share:
                worst, worst_share = g, share
    return worst, worst_share


def break_keys(field, palette, cap, symmetric=True, anchors=(0,)):
    """Splits the patches whose clearing would bring down more than `cap` of
    the field: the patch's highest bubble takes another colour, so dropping
    that much takes two clears, or a lone key bubble that needs two shots."""
    best = None
    for _ in range(150):
        worst, share = _key_drops(field, anchors)
        if worst is None or share <= cap:
            return True
        if best is None or share < best[0]:
            best = (share, [list(r) for r in field.cells])
        top = min(worst, key=lambda rc: (rc[0], abs(xpos(*rc) - 4.5), rc[1]))
        own = field.get(top)
        # A third of the patch, grown from its highest bubble, changes colour:
        # a band becomes segments instead of crumbs.
        want = max(1, len(worst) // 3)
        part = [top]
        for rc in part:
            if len(part) >= want:
                break
            for n in field.nbrs(rc):
                if n in worst and n not in part and len(part) < want:
                    part.append(n)
        cells = set(part)
        if symmetric:
            images = {mirror(*rc) for rc in part} - {None}
            if (cells | images) != set(worst):
                cells |= {rc for rc in images if rc in worst}
        near = {field.get(n) for rc in cells for n in field.nbrs(rc) if n not in cells}
        choices = [c for c in palette if c != own and c not in near] or [c for c in palette if c != own]
        new = min(choices, key=lambda c: (field.count(c), palette.index(c)))
        for rc in cells:
            field.set(rc, new)
    # Splits can undo each other; keep the best field seen.
    field.cells = best[1]
    return False


def widen_top_rows(field, last, symmetric=True, need=R.MIN_TOP_BUBBLES + 1):
    """While a tall field scrolls in, each of its upper rows is for a while the
    top row in play, and the game lets the whole field fall, hidden rows and
    all, once that row is empty.  Such a row gets enough bubbles that it takes
    several shots; a new bubble takes the colour of the bubble above or below
    it rather than its neighbour's in the row, so the row stays in patches."""
    for r in range(0, min(last, field.rows - 1) + 1):
        while R.holding(field, r) < need:
            cand = sorted(((r, c) for c in range(COLS) if not field.cells[r][c]
                           and any(field.get(n) for n in field.nbrs((r, c)))),
                          key=lambda rc: (abs(xpos(*rc) - 4.5), rc[1]))
            if not cand:
                break
            todo = [cand[0]]
            if symmetric:
                m = mirror(*cand[0])
                if m and m != cand[0] and not field.get(m):
                    todo.append(m)
            for rc in todo:
                nb = [n for n in field.nbrs(rc) if field.get(n) not in ("", "?")]
                vertical = [n for n in nb if n[0] != r]
                src = (vertical or nb)[0]
                field.set(rc, field.get(src))


def fix_top_rows(field, last, palette, symmetric=True):
    """Every row that is at some time the top row in play shows two colours at
    least, so no one shot empties it: when one colour holds the whole row,
    its middle third takes another colour."""
    widen_top_rows(field, last, symmetric, R.MIN_TOP_BUBBLES)
    for r in range(0, min(last, field.rows - 1) + 1):
        for _ in range(6):
            hold = [(r, c) for c in range(COLS) if field.cells[r][c] in COLOURS]
            if not hold:
                break
            if R.row_groups(field, r) >= R.MIN_TOP_GROUPS and not R.emptying_shot(field, r):
                break
            own = field.get(hold[0])
            ranked = sorted(hold, key=lambda rc: (abs(xpos(*rc) - 4.5), rc[1]))
            part = ranked[: max(1, len(hold) // 3)]
            if symmetric:
                part = set(part) | ({mirror(*rc) for rc in part} - {None}) & set(hold)
            near = {field.get(n) for rc in part for n in field.nbrs(rc) if n not in part}
            choices = [c for c in palette if c != own and c not in near] or [c for c in palette if c != own]
            new = min(choices, key=lambda c: (field.count(c), palette.index(c)))
            for rc in part:
                field.set(rc, new)


def extend_bottom(field):
    """A shape that ends above the field's last row gets drips hanging from it,
    so the level's last row is never empty."""
    while not any(field.cells[field.rows - 1]):
        low = max(r for r, _ in field.occupied())
        for run in _runs(field, low):
            mid = (xpos(*run[0]) + xpos(*run[-1])) / 2.0
            below = sorted({n for rc in run for n in neighbours(rc[0], rc[1], field.rows)
                            if n[0] == low + 1}, key=lambda n: (abs(xpos(*n) - mid), n[1]))
            src = min(run, key=lambda rc: abs(xpos(*rc) - xpos(*below[0])))
            field.set(below[0], field.get(src))


def tips(field):
    """Bubbles with nothing below them: the first ones a shot can reach."""
    out = []
    for r, c in field.occupied():
        below = [n for n in neighbours(r, c, field.rows) if n[0] == r + 1]
        if all(not field.get(n) for n in below):
            out.append((r, c))
    return out


def inner(field):
    return [rc for rc in field.occupied()
            if len([n for n in field.nbrs(rc) if field.get(n)]) == 6]


def hold_size(field, rc):
    """How many bubbles fall when this one bubble goes."""
    removed = frozenset([rc])
    held = attached(field, 0, removed)
    return sum(1 for x in field.occupied() if x != rc and x not in held)
