"""Hexagonal field geometry as the board uses it at the start of a level.

Rows count from 0 at the top.  The board starts with odd rows pushed right by
half a column, and the scrolling modes never toggle that, so the parity here is
the parity the player sees for the whole level.
"""

COLS = 10
ROW_PITCH = 0.8657598394923444  # in column pitches; the board's own row factor

COLOURS = ("green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow")
SPECIALS = ("water", "iceblue", "coinwater", "colorwater", "stone", "heart")
NAMES = COLOURS + SPECIALS

# Kinds a shot can never match where they stand; they leave only by falling
# (or a power-up, which a fair level must not require).
UNMATCHABLE = ("stone",)
# Kinds a passing shot clears by touching them.
TOUCH_CLEARED = ("water", "coinwater", "heart")


def shifted(row):
    return row % 2 == 1


def xpos(row, col):
    """Horizontal centre in column pitches (0 = centre of an unshifted column 0)."""
    return col + (0.5 if shifted(row) else 0.0)


def ypos(row):
    return row * ROW_PITCH


def neighbours(row, col, rows):
    """The up to six touching cells, in the order the game lists them."""
    a = col if shifted(row) else col - 1
    b = a + 1
    out = []
    for r, c in ((row, col - 1), (row, col + 1), (row - 1, a), (row + 1, a),
                 (row - 1, b), (row + 1, b)):
        if 0 <= r < rows and 0 <= c < COLS:
            out.append((r, c))
    return out


def upper_neighbours(row, col):
    a = col if shifted(row) else col - 1
    return [(row - 1, c) for c in (a, a + 1) if row > 0 and 0 <= c < COLS]


def mirror(row, col):
    """Mirror image about the field's vertical axis (x = 4.5), or None.

    Unshifted rows mirror c <-> 9 - c; shifted rows c <-> 8 - c, and their
    column 9 sits alone past the axis's reach.
    """
    if shifted(row):
        return (row, 8 - col) if col <= 8 else None
    return (row, 9 - col)


class Field:
    """A level's starting field: rows of ten names, "" for an empty cell."""

    def __init__(self, rows):
        self.rows = rows
        self.cells = [["" for _ in range(COLS)] for _ in range(rows)]

    def copy(self):
        f = Field(self.rows)
        f.cells = [list(r) for r in self.cells]
        return f

    def get(self, rc):
        r, c = rc
        return self.cells[r][c]

    def set(self, rc, name):
        r, c = rc
        self.cells[r][c] = name

    def occupied(self):
        return [(r, c) for r in range(self.rows) for c in range(COLS) if self.cells[r][c]]

    def count(self, name):
        return sum(1 for r in self.cells for v in r if v == name)

    def colours(self):
        used = {v for r in self.cells for v in r if v in COLOURS}
        return [c for c in COLOURS if c in used]

    def specials(self):
        used = {v for r in self.cells for v in r if v in SPECIALS}
        return [s for s in SPECIALS if s in used]

    def nbrs(self, rc):
        return neighbours(rc[0], rc[1], self.rows)


def attached(field, anchor_row=0, removed=frozenset()):
    """Cells that hang from row anchor_row through cells in rows >= anchor_row,
    as the fall check of the game computes it (cells in `removed` are gone)."""
    seen = set()
    todo = [(anchor_row, c) for c in range(COLS)
            if field.cells[anchor_row][c] and (anchor_row, c) not in removed]
    seen.update(todo)
    while todo:
        rc = todo.pop()
        for n in field.nbrs(rc):
            if n[0] >= anchor_row and n not in seen and n not in removed and field.get(n):
                seen.add(n)
                todo.append(n)
    return seen


def group_of(field, rc):
    """The connected same-kind group containing rc."""
    kind = field.get(rc)
    seen = {rc}
    todo = [rc]
    while todo:
        cur = todo.pop()
        for n in field.nbrs(cur):
            if n not in seen and field.get(n) == kind:
                seen.add(n)
                todo.append(n)
    return seen


def groups(field, kinds=COLOURS):
    out = []
    seen = set()
    for rc in field.occupied():
        if rc in seen or field.get(rc) not in kinds:
            continue
        g = group_of(field, rc)
        seen |= g
        out.append(g)
    return out


def drop_if_cleared(field, cells):
    """How many bubbles fall when the given cells are cleared."""
    removed = frozenset(cells)
    held = attached(field, 0, removed)
    return sum(1 for rc in field.occupied() if rc not in removed and rc not in held)


def pinned_stones(field):
    """Stones that would stay on the field for good: in the top row, or joined to
    it by stones only. Sorted, so reports read the same every run."""
    stones = {rc for rc in field.occupied() if field.get(rc) == "stone"}
    seen = {rc for rc in stones if rc[0] == 0}
    todo = list(seen)
    while todo:
        cur = todo.pop()
        for nb in field.nbrs(cur):
            if nb in stones and nb not in seen:
                seen.add(nb)
                todo.append(nb)
    return sorted(seen)
