"""The rules every level must keep, checked before anything is written.

check_level() looks at one level, check_all() at the run of 180 (mode mix,
curves, the order in which special kinds arrive).  Both return a list of
problems; an empty list means the level set is fit to ship.
"""

from hexgrid import COLS, NAMES, SPECIALS, attached, drop_if_cleared, groups, pinned_stones
from plan import (CLEAR, FIELD_KINDS, HEARTS, INTRO, NEW_SETS_FROM, REMINDER_GAP, SCORE, shown_rows,
                  window_rows)
import rules as R
from rules import first_active_row

MODES = (CLEAR, HEARTS, SCORE)
# Shares of the modes in the whole set.
MODE_SHARES = ((CLEAR, 0.45, 0.55), (HEARTS, 0.2, 0.3), (SCORE, 0.10, 0.25))
# Colours before the last chapters.
MAX_COLOURS, ALL_COLOURS_FROM = 6, 151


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

    cap = 14 if n <= 40 else 32
    if not 5 <= rows <= cap:
        bad.append(where + "%d rows, outside 5..%d" % (rows, cap))
    if not any(field.cells[0]):
        bad.append(where + "top row is empty")
    bad += [where + p for p in R.top_row_faults(n, field, rows)]
    margin = R.start_margin(n, field, rows)
    if margin is None:
        bad.append(where + "no bubble")
    elif n <= 120 and margin <= R.DANGER:
        bad.append(where + "starts %.0f above the lose line, in the danger zone" % margin)
    elif margin <= R.CRITICAL:
        bad.append(where + "starts %.0f above the lose line, in the critical zone" % margin)
    plan = level.get("plan")
    if plan is not None and level["key"] > plan.key_cap + 1e-9:
        bad.append(where + "one shot drops %.0f%% of the bubbles" % (100 * level["key"]))
    tiles = level.get("tiles", [])
    names = [t[0] for t in tiles if t[0] not in ("bar", "ceiling")]
    if len(set(names)) != len(names):
        bad.append(where + "the same shape twice: %s" % names)
    for name, (a, b) in tiles:
        if name not in ("bar", "ceiling") and b - a + 1 > window_rows(n):
            bad.append(where + "%s is %d rows tall, more than the %d the player sees" % (
                name, b - a + 1, window_rows(n)))
        if name.startswith("letters") and a <= first_active_row(n, rows):
            bad.append(where + "the word starts above the screen")
    lost = unsupported(field, n)
    if lost:
        bad.append(where + "bubbles hang from nothing: %s" % lost[:5])
    ncol = len(field.colours())
    if n <= 10 and ncol != 3:
        bad.append(where + "%d colours in a first-chapter level" % ncol)
    if ncol < 3:
        bad.append(where + "only %d colours" % ncol)
    if n < ALL_COLOURS_FROM and ncol > MAX_COLOURS:
        bad.append(where + "%d colours before level %d" % (ncol, ALL_COLOURS_FROM))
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
        shown = R.exposed_hearts(field)
        if shown:
            bad.append(where + "hearts a shot flying past collects: %s" % shown[:5])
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
    for mode, lo, hi in MODE_SHARES:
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
        # Field height without the air written below it.
        cur = (avg([R.lowest_row(lv["field"]) + 1 for lv in designed]),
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
    bad += pacing(levels)
    return bad


def pacing(levels):
    """Special kinds come back after their introduction, and the late
    chapters keep showing sets of kinds not seen before."""
    bad = []
    designed = [lv for lv in levels if lv["mode"] != SCORE]
    for kind in FIELD_KINDS:
        uses = [lv["number"] for lv in designed if kind in lv["field"].specials()]
        for a, b in zip(uses, uses[1:]):
            if b - a > REMINDER_GAP + 5:
                bad.append("%s is missing from levels %d-%d" % (kind, a + 1, b - 1))
        if uses and levels[-1]["number"] - uses[-1] > REMINDER_GAP + 5:
            bad.append("%s is missing after level %d" % (kind, uses[-1]))
    seen = set()
    fresh_in = set()
    for lv in designed:
        key = tuple(k for k in lv["field"].specials() if k != "heart")
        if lv["number"] >= NEW_SETS_FROM and len(key) >= 2 and key not in seen:
            fresh_in.add((lv["number"] - 1) // 10)
        seen.add(key)
    for ch in range((NEW_SETS_FROM - 1) // 10, (levels[-1]["number"] - 1) // 10 + 1):
        if ch not in fresh_in:
            bad.append("chapter %d shows no new set of special kinds" % (ch + 1))
    return bad

