"""What a level looks like to the board at its start, and the play rules the
level design keeps: which rows are the top row in play, where the field
starts against the lose line, what one shot can take away.

Also runs on its own over written level files and prints the figures that
the design is judged by:

    rules.py --report assets/level
"""

import json
import os
import sys

from hexgrid import COLOURS, COLS, ROW_PITCH, Field, attached, groups, neighbours
from plan import shown_rows

# Board geometry on the 480 x 800 design screen (radius 23, top margin 60).
RADIUS = 23.0
TOP = 800.0 - 60.0
# The lose line with the bear's 136-pixel pictures: 11 bubble diameters below the top.
LOSE_LINE = 800.0 - int((800.0 - (136 * 0.5 + 174 + 2 * RADIUS)) / (2 * RADIUS)) * 2 * RADIUS
DANGER = 200.0    # the warning line shows when the lowest row is this close
CRITICAL = 130.0  # and the warning sound plays

TOUCH_CLEARED = ("water", "coinwater", "heart")


def over_row(level, rows):
    return rows - min(rows, shown_rows(level))


def first_active_row(level, rows):
    """The board's top row in play at the start: rows above it are hidden
    above the screen and hold nothing up."""
    return max(0, over_row(level, rows) - 1)


def top_rows(level, rows):
    """Every row that is or becomes the top row in play: the first active row
    and each hidden row above it as the field scrolls down."""
    return list(range(0, first_active_row(level, rows) + 1))


def row_y(level, rows, row):
    """Height of a row's centre on the design screen once the level has settled."""
    offset = int(2 * over_row(level, rows) * RADIUS * ROW_PITCH)
    return TOP + offset - (2 * row * RADIUS * ROW_PITCH + RADIUS)


def lowest_row(field):
    occ = [r for r, _ in field.occupied()]
    return max(occ) if occ else None


def start_margin(level, field, rows):
    """How far the lowest bubble starts above the lose line (None: no bubble)."""
    low = lowest_row(field)
    if low is None:
        return None
    return row_y(level, rows, low) - LOSE_LINE


def start_zone(level, field, rows):
    m = start_margin(level, field, rows)
    if m is None or m > DANGER:
        return "clear"
    return "danger" if m > CRITICAL else "critical"


def one_shot_clears(field, anchor):
    """Yield (shot colour, landing cell, cells the shot clears) for every shot
    that lands in a free cell at or below `anchor` next to the field.  The
    match runs through every row (the game's search does), so a patch joined
    through the hidden rows counts as one."""
    free = set()
    for rc in field.occupied():
        for n in field.nbrs(rc):
            if n[0] >= anchor and not field.get(n):
                free.add(n)
    for land in sorted(free):
        for colour in COLOURS:
            seen = {land}
            todo = [land]
            while todo:
                cur = todo.pop()
                for n in field.nbrs(cur):
                    if n not in seen and field.get(n) == colour:
                        seen.add(n)
                        todo.append(n)
            if len(seen) >= 3:
                yield colour, land, seen - {land}


def emptying_shot(field, row):
    """A shot that empties `row` when it is the top row in play, or None.

    A passing shot may touch every water, coin and heart bubble of the row, so
    only the other bubbles hold the row; a colour bubble there repaints the
    whole row, which the next shot then clears, so it never stands in a top row.
    """
    cells = [(row, c) for c in range(COLS) if field.cells[row][c]]
    if not cells:
        return ("empty", None)
    if any(field.get(rc) == "colorwater" for rc in cells):
        return ("colorwater", None)
    hold = [rc for rc in cells if field.get(rc) not in TOUCH_CLEARED]
    if not hold:
        return ("touch", None)
    if len({field.get(rc) for rc in hold}) < 2:
        # One kind holds the row: even split in patches, a shot between two of
        # them joins them, so such a row is never trusted.
        return ("one kind", None)
    for colour, land, gone in one_shot_clears(field, row):
        if all(rc in gone for rc in hold):
            return (colour, land)
    return None


def row_groups(field, row):
    """How many same-colour patches (plain colours) reach into `row`."""
    seen, count = set(), 0
    for c in range(COLS):
        rc = (row, c)
        if rc in seen or field.get(rc) not in COLOURS:
            continue
        count += 1
        todo = [rc]
        seen.add(rc)
        kind = field.get(rc)
        while todo:
            cur = todo.pop()
            for n in field.nbrs(cur):
                if n not in seen and field.get(n) == kind:
                    seen.add(n)
                    todo.append(n)
    return count


def holding(field, row):
    """Bubbles of a row that a shot flying past cannot take."""
    return sum(1 for v in field.cells[row] if v and v not in TOUCH_CLEARED)


MIN_TOP_BUBBLES = 5
MIN_TOP_GROUPS = 2


def top_row_faults(level, field, rows):
    """Problems of the rows that are or become the top row in play."""
    out = []
    for r in top_rows(level, rows):
        n = holding(field, r)
        if n < MIN_TOP_BUBBLES:
            out.append("row %d (a top row in play) is held by %d bubbles, fewer than %d" % (
                r, n, MIN_TOP_BUBBLES))
            continue
        g = row_groups(field, r)
        if g < MIN_TOP_GROUPS:
            out.append("row %d (a top row in play) is %d colour patch" % (r, g))
        shot = emptying_shot(field, r)
        if shot:
            out.append("row %d (a top row in play) is emptied by one shot (%s at %s)" % (r, shot[0], shot[1]))
    return out


def drop_from(field, anchor, cells):
    """How many bubbles at or below `anchor` fall when `cells` are cleared
    while `anchor` is the top row in play."""
    removed = frozenset(cells)
    held = attached(field, anchor, removed)
    return sum(1 for rc in field.occupied()
               if rc[0] >= anchor and rc not in removed and rc not in held)


def key_drop_share(level, field, rows):
    """The largest share of the level's bubbles that one shot brings down,
    with what falls decided from each row that is at some time the top row in
    play (bubbles joined only through the hidden rows above it fall): a patch
    of two or more that the shot completes, or one touched water bubble."""
    gs = [g for g in groups(field) if len(g) >= 2]
    worst = 0.0
    for anchor in top_rows(level, rows):
        total = len(field.occupied())
        if not total:
            continue
        best = 0
        for g in gs:
            part = [rc for rc in g if rc[0] >= anchor]
            if part:
                best = max(best, len(part) + drop_from(field, anchor, part))
        for rc in field.occupied():
            if rc[0] >= anchor and field.get(rc) in ("water", "coinwater"):
                best = max(best, 1 + drop_from(field, anchor, [rc]))
        worst = max(worst, best / float(total))
    return worst


def open_cells(field):
    """Free cells a shot can get to from below the field, along its empty sides
    and into its gaps, before anything is cleared."""
    rows = field.rows
    seen = set()
    todo = []
    # Shots come from below: every free cell of the last row is open, and
    # so is every free cell joined to one.
    for c in range(COLS):
        if not field.cells[rows - 1][c]:
            todo.append((rows - 1, c))
    seen.update(todo)
    while todo:
        cur = todo.pop()
        for n in neighbours(cur[0], cur[1], rows):
            if n not in seen and not field.get(n):
                seen.add(n)
                todo.append(n)
    return seen


def exposed(field):
    """Bubbles a shot flying past touches at once: next to a free cell open to
    the shots, or in the last row."""
    free = open_cells(field)
    return {rc for rc in field.occupied()
            if rc[0] == field.rows - 1 or any(n in free for n in field.nbrs(rc))}


def exposed_hearts(field):
    """Hearts a passing shot collects before anything is cleared."""
    out = exposed(field)
    return sorted(rc for rc in out if field.get(rc) == "heart")


# --- reading written level files ---------------------------------------------------------

def read_level(directory, n):
    with open(os.path.join(directory, "level%d_1.json" % n), encoding="utf-8") as f:
        info = {e["key"]: e["keyvalue"] for e in json.load(f)}
    with open(os.path.join(directory, "level%d_2.json" % n), encoding="utf-8") as f:
        grid = json.load(f)
    rows = int(info["totalrows"])
    field = Field(rows)
    for r in range(min(rows, len(grid))):
        for c in range(COLS):
            field.cells[r][c] = grid[r].get("col%d" % c, "")
    return info, field


def figures(directory, levels=180):
    """Per level: mode, rows, start zone, top rows a shot can empty, exposed
    hearts, colours, specials."""
    out = []
    for n in range(1, levels + 1):
        info, field = read_level(directory, n)
        rows = int(info["totalrows"])
        mode = info["gamemode"]
        item = dict(number=n, mode=mode, rows=rows, score=int(info.get("totalscore", 0)))
        if mode == "getscore":
            out.append(item)
            continue
        fa = first_active_row(n, rows)
        item.update(
            zone=start_zone(n, field, rows),
            first_empty=bool(emptying_shot(field, fa)),
            later_empty=any(emptying_shot(field, r) for r in range(fa)),
            single_colour=[r for r in top_rows(n, rows) if row_groups(field, r) < 2],
            hearts_exposed=len(exposed_hearts(field)),
            hearts=field.count("heart"),
            colours=len(field.colours()),
            specials=[k for k in field.specials() if k != "heart"],
        )
        out.append(item)
    return out


def report(directory):
    figs = figures(directory)
    designed = [f for f in figs if f["mode"] != "getscore"]
    lines = []
    lines.append("levels %d, designed %d, score %d (%.0f %%)" % (
        len(figs), len(designed), len(figs) - len(designed), 100.0 * (len(figs) - len(designed)) / len(figs)))

    def nums(pred):
        sel = [f["number"] for f in designed if pred(f)]
        return "%d %s" % (len(sel), sel if len(sel) <= 40 else sel[:40] + ["..."])
    lines.append("top row in play at start emptied by one shot: " + nums(lambda f: f["first_empty"]))
    lines.append("a later top row emptied by one shot:          " + nums(lambda f: f["later_empty"]))
    lines.append("a top row of one colour patch:                " + nums(lambda f: f["single_colour"]))
    lines.append("start in the danger zone (not critical):      " + nums(lambda f: f["zone"] == "danger"))
    lines.append("start in the critical zone:                   " + nums(lambda f: f["zone"] == "critical"))
    lines.append("  of them levels 1-120 in danger or critical: %d" % sum(
        1 for f in designed if f["number"] <= 120 and f["zone"] != "clear"))
    lines.append("hearts levels with a heart a passing shot takes: " + nums(
        lambda f: f["mode"] == "gethearts" and f["hearts_exposed"]))
    lines.append("")
    lines.append("| Chapter | Levels | Score levels | Score targets | Colours | Specials in use | Kind sets |")
    lines.append("|---|---|---|---|---|---|---|")
    seen_sets = set()
    for ch in range(len(figs) // 10):
        part = figs[ch * 10:ch * 10 + 10]
        des = [f for f in part if f["mode"] != "getscore"]
        sc = [f["score"] for f in part if f["mode"] == "getscore"]
        cols = sorted(f["colours"] for f in des)
        kinds = sorted({k for f in des for k in f["specials"]})
        sets = []
        for f in des:
            s = tuple(f["specials"])
            if len(s) >= 2:
                sets.append(("+".join(x[:4] for x in s)) + ("*" if s not in seen_sets else ""))
                seen_sets.add(s)
        lines.append("| %d | %d-%d | %d | %s | %d-%d | %s | %s |" % (
            ch + 1, ch * 10 + 1, ch * 10 + 10, len(sc),
            ("%d-%d" % (min(sc), max(sc))) if sc else "-", cols[0], cols[-1],
            ", ".join(kinds) or "-", " ".join(sets) or "-"))
    lines.append("(* a set of kinds no earlier level shows)")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3 or argv[1] != "--report":
        print("usage: rules.py --report LEVEL_DIR", file=sys.stderr)
        return 2
    print(report(argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
