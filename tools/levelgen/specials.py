"""Places the special bubbles and the hearts in a designed field.

Every kind has its own spot:
  water       on the stems and necks that hold much, so a touch drops a lot
  coinwater   on the tips first, where a shot passes by
  iceblue     inside patches, where the colour it takes joins a match
  colorwater  one in the middle of a wide row
  stone       on the lower ends, hanging from bubbles that can be cleared
  heart       inside the field, out of reach of a shot flying past
"""

from hexgrid import COLOURS, COLS, mirror, pinned_stones
from designs import hold_size, inner, tips
import rules as R


def _mirror_pair(design, rc):
    m = mirror(*rc) if design.symmetric else None
    return [rc] if m is None or m == rc else [rc, m]


def _free(field, rc):
    return field.get(rc) in COLOURS


def _hold_sizes(field):
    return {rc: hold_size(field, rc) for rc in field.occupied()}


def place(design, plan, rng):
    field = design.field
    # Rows that are at some time the top row in play take no colour bubble:
    # it would turn the whole row into one colour for the next shot.
    design.top_rows = R.first_active_row(plan.number, plan.total_rows)
    order = ["stone", "colorwater", "water", "coinwater", "iceblue"]
    for kind in order:
        n = plan.specials.get(kind, 0)
        if n:
            PLACERS[kind](design, n, rng, plan)
    if plan.hearts[0]:
        place_hearts(design, plan.hearts[0], rng, plan)
    return field


def _take(design, candidates, n, kind, rng, spread=2, allowed=None):
    """Puts `kind` on up to n of the candidates (mirrored pairs together),
    keeping placed bubbles a little apart; `allowed` vets each cell of a pair."""
    field = design.field
    placed = []
    for rc in candidates:
        if len(placed) >= n:
            break
        pair = _mirror_pair(design, rc)
        if len(placed) + len(pair) > n and len(placed) > 0:
            continue
        if not all(_free(field, x) and (allowed is None or allowed(x)) for x in pair):
            continue
        if any(abs(x[0] - p[0]) + abs(x[1] - p[1]) < spread for x in pair for p in placed):
            continue
        for x in pair:
            field.set(x, kind)
            placed.append(x)
    return placed


def place_water(design, n, rng, plan):
    field = design.field
    holds = _hold_sizes(field)
    limit = plan.key_cap * len(field.occupied()) - 1
    keys = sorted((rc for rc in field.occupied() if 3 <= holds[rc] <= limit and rc[0] > 0),
                  key=lambda rc: (-holds[rc], rc))
    rest = [rc for rc in tips(field) if rc not in keys]
    rng.shuffle(rest)
    _take(design, keys + rest, n, "water", rng, allowed=lambda rc: holds[rc] <= limit)


def place_coinwater(design, n, rng, plan):
    field = design.field
    cand = [rc for rc in tips(field) if rc[0] > 0]
    rng.shuffle(cand)
    cand.sort(key=lambda rc: -rc[0])
    more = inner(field)
    rng.shuffle(more)
    _take(design, cand[: max(n, len(cand) // 2)] + more + cand, n, "coinwater", rng)


def place_iceblue(design, n, rng, plan):
    field = design.field
    cand = []
    for rc in field.occupied():
        if rc[0] == 0 or not _free(field, rc) or rc in design.necks:
            continue
        same = [x for x in field.nbrs(rc) if field.get(x) == field.get(rc)]
        if len(same) >= 2:
            cand.append(rc)
    rng.shuffle(cand)
    _take(design, cand, n, "iceblue", rng, spread=3)


def place_colorwater(design, n, rng, plan):
    field = design.field
    first = max(1, getattr(design, "top_rows", 0) + 1)
    rows = [r for r in range(first, field.rows) if sum(1 for c in range(COLS) if field.cells[r][c]) >= 6]
    rng.shuffle(rows)
    chosen = []
    for r in rows:
        if len(chosen) >= n:
            break
        if any(abs(r - q) < 3 for q in chosen):
            continue
        cols = sorted((c for c in range(COLS) if _free(field, (r, c))), key=lambda c: abs(c - 4.5))
        if cols:
            field.set((r, cols[0]), "colorwater")
            chosen.append(r)


def place_stones(design, n, rng, plan):
    """Stones go at lower ends; each stone must hang from something that can
    be cleared, never from the top row through stones alone."""
    field = design.field
    cand = sorted((rc for rc in tips(field) if rc[0] >= 2), key=lambda rc: (-rc[0], rc))
    placed = 0
    for rc in cand:
        if placed >= n:
            break
        for x in _mirror_pair(design, rc):
            if placed >= n or not _free(field, x):
                continue
            field.set(x, "stone")
            if pinned_stones(field):
                field.set(x, rng.choice(field.colours() or ["yellow"]))
                continue
            placed += 1
            # A small slab: the stone above it joins when there is room.
            ups = [u for u in field.nbrs(x) if u[0] == x[0] - 1 and _free(field, u) and u[0] >= 2]
            if placed < n and ups and placed % 2 == 0:
                field.set(ups[0], "stone")
                if pinned_stones(field):
                    field.set(ups[0], "yellow")
                else:
                    placed += 1


def place_hearts(design, n, rng, plan):
    """Hearts sit inside the field, where no shot flying past touches them:
    a few just behind the edge (quick once a patch goes), the rest deeper."""
    field = design.field
    out = R.exposed(field)
    cand = [rc for rc in field.occupied() if _free(field, rc) and rc not in out]
    near = [rc for rc in cand if any(n in out for n in field.nbrs(rc))]
    deep = [rc for rc in cand if rc not in near]
    for lst in (near, deep):
        rng.shuffle(lst)
    near.sort(key=lambda rc: -rc[0])
    n_near = max(1, (n + 1) // 2 if plan.step < 0.5 else n // 3)
    inside = lambda rc: rc not in out  # noqa: E731
    got = _take(design, near, n_near, "heart", rng, spread=2, allowed=inside)
    got += _take(design, deep + near, n - len(got), "heart", rng, spread=2, allowed=inside)
    if len(got) < n:
        got += _take(design, near + deep, n - len(got), "heart", rng, spread=1, allowed=inside)
    return got


PLACERS = {
    "water": place_water,
    "coinwater": place_coinwater,
    "iceblue": place_iceblue,
    "colorwater": place_colorwater,
    "stone": place_stones,
}

