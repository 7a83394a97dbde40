"""The rules every level must keep, checked before anything is written.

check_level() looks at one level, check_all() at the run of 180 (mode mix,
curves, the order in which special kinds arrive).  Both return a list of
problems; an empty list means the level set is fit to ship.
"""

from hexgrid import COLS, NAMES, SPECIALS, attached, drop_if_cleared, groups, pinned_stones
from plan import CLEAR, HEARTS, SCORE, INTRO, shown_rows

MODES = (CLEAR, HEARTS, SCORE)


def first_active_row(level, rows):
    """The board's top row in play at the start: rows above it are hidden
    above the screen and hold nothing up."""
    return max(0, rows - min(rows, shown_rows(level)) - 1)


def open_region(field, blocked):
    """Cells a shot can get to from below when every bubble whose kind is not
    in `blocked` has been cleared first: a flood from under the last row."""
    rows = field.rows
    seen = set()
    todo = [(rows - 1, c) for c in range(COLS) if field.cells[rows - 1][c] not in blocked]
    # Shots also come up along the empty sides of a field.
    seen.update(todo)
    while todo:
        cur = todo.pop()
        for nb in field.nbrs(cur):
            if nb not in seen and field.get(nb) not in blocked:
                seen.add(nb)
                todo.append(nb)
    return seen


def ideal_play(field):
    """Clears everything a patient player can: whatever a shot can reach goes
    (plain colours and ice by matching, water kinds and hearts by a touch, a
    colour bubble by turning its row), then whatever no longer hangs falls.
    Returns the cells left over and the number of hearts taken."""
    f = field.copy()
    hearts = 0
    while True:
        reach = open_region(f, ("stone",))
        gone = [rc for rc in reach if f.get(rc) and f.get(rc) != "stone"]
        for rc in gone:
            if f.get(rc) == "heart":
                hearts += 1
            f.set(rc, "")
        held = attached(f, 0)
        fallen = [rc for rc in f.occupied() if rc not in held]
        for rc in fallen:
            if f.get(rc) == "heart":
                hearts += 1
            f.set(rc, "")
        if not gone and not fallen:
            return f.occupied(), hearts


def unsupported(field, level):
    """Bubbles that would fall at the first shot: not hanging from the row in
    play at the top, for each row that takes that part while the field scrolls in."""
    out = set()
    for anchor in range(0, first_active_row(level, field.rows) + 1):
        held = attached(field, anchor)
        out |= {rc for rc in field.occupied() if rc[0] >= anchor and rc not in held}
    return sorted(out)


def key_drop(field):
    """The most bubbles one shot brings down: a patch of two or more that the
    shot completes, or one touched water bubble, with everything that falls."""
    best = 0
    for g in groups(field):
        if len(g) < 2:
            continue
        best = max(best, len(g) + drop_if_cleared(field, g))
    for rc in field.occupied():
        if field.get(rc) in ("water", "coinwater"):
            best = max(best, 1 + drop_if_cleared(field, [rc]))
    return best


def lone_share(field):
    gs = groups(field)
    n = sum(len(g) for g in gs)
    return sum(1 for g in gs if len(g) == 1) / float(n) if n else 0.0


def check_level(level):
    """level: dict with number, mode, rows, hearts, score, field (hexgrid.Field or None)."""
    n, mode, rows = level["number"], level["mode"], level["rows"]
    where = "level %d: " % n
    bad = []
    if mode not in MODES:
        return [where + "mode %r is not clear, gethearts or getscore" % mode]
    field = level["field"]
    if field.rows < rows:
        bad.append(where + "field has %d rows, fewer than totalrows %d" % (field.rows, rows))
    for r in range(field.rows):
        if len(field.cells[r]) != COLS:
            bad.append(where + "row %d has %d cells" % (r, len(field.cells[r])))
        for v in field.cells[r]:
            if v and v not in NAMES:
                bad.append(where + "row %d holds unknown bubble %r" % (r, v))
    if mode == SCORE:
        if not 1 <= rows <= shown_rows(n):
            bad.append(where + "score mode with %d rows, more than the %d on screen" % (rows, shown_rows(n)))
        if not 1500 <= level["score"] <= 20000:
            bad.append(where + "score target %d outside 1500..20000" % level["score"])
        return bad

    cap = 12 if n <= 40 else 30
    if not 5 <= rows <= cap:
        bad.append(where + "%d rows, outside 5..%d" % (rows, cap))
    if not any(field.cells[rows - 1]):
        bad.append(where + "last row is empty")
    if not any(field.cells[0]):
        bad.append(where + "top row is empty")
    for r in range(1, first_active_row(n, rows) + 1):
        if sum(1 for v in field.cells[r] if v) < 3:
            bad.append(where + "row %d, for a while the top row in play, holds fewer than 3 bubbles" % r)
    lost = unsupported(field, n)
    if lost:
        bad.append(where + "bubbles hang from nothing: %s" % lost[:5])
    ncol = len(field.colours())
    if n <= 10 and ncol != 3:
        bad.append(where + "%d colours in a first-chapter level" % ncol)
    if ncol < 3:
        bad.append(where + "only %d colours" % ncol)
    for kind in field.specials():
        if INTRO[kind] > n:
            bad.append(where + "%s before its introduction at level %d" % (kind, INTRO[kind]))
    intro = [k for k, v in INTRO.items() if v == n]
    if intro:
        kind = intro[0]
        if kind not in field.specials():
            bad.append(where + "introduces %s but has none" % kind)
        others = [k for k in field.specials() if k != kind]
        if others:
            bad.append(where + "introduces %s alongside %s" % (kind, others))
    left, hearts = ideal_play(field)
    placed = field.count("heart")
    if mode == CLEAR:
        pins = pinned_stones(field)
        if pins:
            bad.append(where + "stones that only the top row holds: %s" % pins[:5])
        if left:
            bad.append(where + "cannot be cleared, %d bubbles stay: %s" % (len(left), left[:5]))
        if placed:
            bad.append(where + "hearts in a clear level")
    if mode == HEARTS:
        target = level["hearts"]
        if not 1 <= target <= placed:
            bad.append(where + "totalhearts %d with %d hearts placed" % (target, placed))
        if hearts < target:
            bad.append(where + "only %d of %d hearts can be reached" % (hearts, target))
    if lone_share(field) > 0.2:
        bad.append(where + "%.0f%% of the bubbles stand alone" % (100 * lone_share(field)))
    return bad


def check_all(levels):
    bad = []
    for lv in levels:
        bad += check_level(lv)
    modes = [lv["mode"] for lv in levels]
    total = float(len(modes))
    for mode, lo, hi in ((CLEAR, 0.45, 0.55), (HEARTS, 0.2, 0.3), (SCORE, 0.2, 0.3)):
        share = modes.count(mode) / total
        if not lo <= share <= hi:
            bad.append("mode %s makes %.0f%% of the levels" % (mode, share * 100))
    run = 1
    for a, b in zip(modes, modes[1:]):
        run = run + 1 if a == b else 1
        if run > 2:
            bad.append("mode %s runs for more than two levels" % b)
    # Curves by chapter: rows, colours and score targets never fall back.
    chapters = [levels[i:i + 10] for i in range(0, len(levels), 10)]

    def avg(xs):
        return sum(xs) / float(len(xs)) if xs else 0.0
    prev = None
    for i, ch in enumerate(chapters):
        designed = [lv for lv in ch if lv["mode"] != SCORE]
        cur = (avg([lv["rows"] for lv in designed]),
               max(len(lv["field"].colours()) for lv in designed),
               avg([lv["score"] for lv in ch if lv["mode"] == SCORE]))
        if prev and (cur[0] < prev[0] or cur[1] < prev[1] or cur[2] < prev[2]):
            bad.append("chapter %d is easier than chapter %d (%s after %s)" % (i + 1, i, cur, prev))
        prev = cur
    last = [lv for lv in chapters[-1] if lv["mode"] != SCORE]
    if any(len(lv["field"].colours()) != 7 for lv in last):
        bad.append("the last chapter does not use all seven colours")
    for kind in SPECIALS:
        if not any(kind in lv["field"].specials() for lv in levels if lv["mode"] != SCORE):
            bad.append("no level uses %s" % kind)
    return bad

