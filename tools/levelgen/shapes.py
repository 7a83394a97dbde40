"""Outlines of field designs: each function returns the set of cells (row, col)
that a shape covers inside a box of rows r0 .. r0 + h - 1.

Shapes are drawn in true hexagonal coordinates (shifted rows are half a column
to the right, rows are 0.866 column pitches apart), so round and slanted
outlines look round and slanted on the board, and every shape is symmetric
about the field's centre line unless it is meant not to be.
"""

import math

from hexgrid import COLS, ROW_PITCH, xpos

EPS = 1e-6


class Box:
    """Rows r0 .. r0 + h - 1, horizontal extent x0 .. x1 (column pitches)."""

    def __init__(self, r0, h, x0=0.0, x1=9.0):
        self.r0, self.h, self.x0, self.x1 = r0, h, x0, x1

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2.0

    @property
    def hw(self):
        return (self.x1 - self.x0) / 2.0 + 0.5

    def cells(self):
        for r in range(self.r0, self.r0 + self.h):
            for c in range(COLS):
                x = xpos(r, c)
                if self.x0 - 0.5 - EPS <= x <= self.x1 + 0.5 - EPS:
                    yield r, c

    def uv(self, r, c):
        """u in [-1, 1] across the box, v in [0, 1] down the box."""
        u = (xpos(r, c) - self.cx) / self.hw
        v = (r - self.r0) / max(1, self.h - 1)
        return u, v

    def xy(self, r, c):
        """Offsets in column pitches from the box's top centre."""
        return xpos(r, c) - self.cx, (r - self.r0) * ROW_PITCH

    @property
    def height(self):
        return (self.h - 1) * ROW_PITCH


def _pred(box, f):
    out = set()
    for r, c in box.cells():
        u, v = box.uv(r, c)
        if f(u, v):
            out.add((r, c))
    return out


def block(box):
    return set(box.cells())


def funnel(box, tip=0.25):
    """Wide at the top, narrowing to a tip: hangs well, the classic start."""
    return _pred(box, lambda u, v: abs(u) <= 1.0 - (1.0 - tip) * v + 0.02)


def pyramid(box, tip=0.2):
    """Apex at the top: the whole pyramid hangs from a few key bubbles."""
    return _pred(box, lambda u, v: abs(u) <= tip + (1.0 - tip) * v + 0.02)


def diamond(box):
    return _pred(box, lambda u, v: abs(u) <= 1.0 - abs(2 * v - 1) * 0.85 + 0.02)


def hexagon(box):
    return _pred(box, lambda u, v: abs(u) <= 1.0 - 0.45 * abs(2 * v - 1) + 0.02)


def hourglass(box):
    return _pred(box, lambda u, v: abs(u) <= 0.18 + 0.82 * abs(2 * v - 1) + 0.02)


def heart(box):
    last = box.r0 + box.h - 1
    for stretch in (2.1, 2.0, 1.9, 1.8, 1.7):
        def f(u, v, b=stretch):
            x = u * 1.2
            y = 1.15 - v * b
            return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0.0
        out = _pred(box, f)
        if any(r == last for r, _ in out):  # keep the point on the box's last row
            return out
    return out


def _ell(box, r, c):
    """Elliptic radius: 1 on the outline of the largest ellipse in the box."""
    u, v = box.uv(r, c)
    hw = box.hw - 0.35
    hh = box.height / 2.0 + 0.45
    x, y = box.xy(r, c)
    return math.hypot(x / hw, (y - box.height / 2.0) / hh)


def disc(box):
    return {(r, c) for r, c in box.cells() if _ell(box, r, c) <= 1.02}


def ring(box, thickness=1.25):
    inner = 1.0 - thickness / max(1.0, min(box.hw, box.height / 2.0 + 0.45))
    return {(r, c) for r, c in box.cells() if inner - 0.02 <= _ell(box, r, c) <= 1.02}


def wave_offset(box, x, amp, periods, phase):
    # A cosine about the centre line keeps the edge mirror-symmetric.
    return amp * math.cos(2 * math.pi * periods * x / (2 * box.hw) + phase)


def wave(box, amp=None, periods=1.0, phase=0.0):
    """Everything above a wavy lower edge."""
    amp = min(1.6, box.height / 4.0) if amp is None else amp
    base = box.height - amp
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if y <= base + wave_offset(box, x, amp, periods, phase) + 0.05:
            out.add((r, c))
    return out


def chevron(box, thick=1.3, up=True):
    """A V (up=False) or an inverted V (up=True) band."""
    slope = box.height / box.hw
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        line = abs(x) * slope if not up else box.height - abs(x) * slope
        if abs(y - line) <= thick:
            out.add((r, c))
    return out


def xcross(box, thick=0.9):
    slope = box.height / (2 * (box.hw - 0.5))
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if abs(abs(x) * slope - abs(y - box.height / 2.0)) <= thick:
            out.add((r, c))
    return out


def plus(box, arm=1.0):
    mid = box.height / 2.0
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if abs(x) <= arm + 0.05 or abs(y - mid) <= arm * 0.9:
            out.add((r, c))
    return out


def columns(box, xs, lengths, width=1.0):
    """Hanging columns centred at xs (column pitches) with the given lengths in rows."""
    out = set()
    for r, c in box.cells():
        x = xpos(r, c)
        for xc, ln in zip(xs, lengths):
            if abs(x - xc) <= width * 0.5 + 0.3 and r - box.r0 < ln:
                out.add((r, c))
    return out


def arch(box, band=2, leg=2.0):
    """A bar across the top with legs down both sides: a gate."""
    out = set()
    for r, c in box.cells():
        x, _ = box.xy(r, c)
        if r - box.r0 < band or abs(x) >= box.hw - leg - 0.05:
            out.add((r, c))
    return out


def net(box, every=3):
    """A block with a lattice of holes: a honeycomb the shots can poke into."""
    out = set()
    for r, c in box.cells():
        if (c + r * 2) % every == 1 and 0 < r - box.r0 < box.h - 1:
            continue
        out.add((r, c))
    return out


def checker_holes(box, size=2):
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        i = int(math.floor((x + box.hw) / size))
        j = int(math.floor((r - box.r0) / size))
        if (i + j) % 2 == 0 or r == box.r0:
            out.add((r, c))
    return out


def stairs(box, step=2, descending=True):
    out = set()
    for r, c in box.cells():
        x, _ = box.xy(r, c)
        k = (x + box.hw) / (2 * box.hw)
        level = (k if descending else 1 - k) * box.h
        if r - box.r0 <= level + 0.3:
            out.add((r, c))
    return out


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def zigzag(box, thick=1.05, teeth=3):
    """A lightning bolt: a thick band zigzagging down from side to side."""
    swing = box.hw - 1.8
    pts = [(-swing * (1 if k % 2 == 0 else -1) * (0.4 if k == 0 else 1.0), box.height * k / teeth)
           for k in range(teeth + 1)]
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        d = min(_seg_dist(x, y, *pts[k], *pts[k + 1]) for k in range(teeth))
        if d <= thick + 0.05:
            out.add((r, c))
    return out


def flower(box):
    """A centre and six petals."""
    yc = box.height / 2.0
    rad = min(box.hw, box.height / 2.0 + 0.5)
    centres = [(0.0, yc)]
    for k in range(6):
        a = math.pi / 6 + k * math.pi / 3
        centres.append((math.cos(a) * rad * 0.62, yc + math.sin(a) * rad * 0.62))
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        for i, (px, py) in enumerate(centres):
            if math.hypot(x - px, y - py) <= (rad * 0.33 if i else rad * 0.3) + 0.15:
                out.add((r, c))
    return out


def smiley(box):
    base = disc(box)
    yc = box.height / 2.0
    rad = min(box.hw - 0.4, box.height / 2.0 + 0.45)
    out = set()
    for r, c in base:
        x, y = box.xy(r, c)
        eye = any(math.hypot(x - ex, y - (yc - rad * 0.3)) <= 0.55 for ex in (-rad * 0.38, rad * 0.38))
        d = math.hypot(x, y - yc)
        mouth = y > yc + rad * 0.15 and abs(d - rad * 0.55) <= 0.45 and abs(x) <= rad * 0.5
        if not eye and not mouth:
            out.add((r, c))
    return out


def tree(box):
    """A fir tree, tip at the top, with a trunk: hangs from its tip."""
    trunk = max(1, box.h // 5)
    crown = Box(box.r0, box.h - trunk, box.x0, box.x1)
    out = set()
    for r, c in crown.cells():
        u, v = crown.uv(r, c)
        tier = (v * 3) % 1.0
        if abs(u) <= 0.12 + 0.35 * (v * 3 // 1) / 3 + 0.55 * tier + 0.02:
            out.add((r, c))
    for r in range(box.r0 + box.h - trunk, box.r0 + box.h):
        for c in range(COLS):
            if abs(xpos(r, c) - box.cx) <= 0.8:
                out.add((r, c))
    return out


def drops(box, xs):
    """Water-drop outlines hanging from thin stems at the given centres."""
    out = set()
    for r, c in box.cells():
        x = xpos(r, c)
        v = (r - box.r0) / max(1, box.h - 1)
        for xc in xs:
            w = 0.5 if v < 0.35 else 0.5 + 1.15 * math.sin(math.pi * (v - 0.35) / 0.75)
            if abs(x - xc) <= max(0.45, w) + 0.02:
                out.add((r, c))
    return out


def battlements(box, tooth=2):
    """A wall with teeth hanging downwards: a castle upside down."""
    out = set()
    body = max(2, box.h - 2)
    for r, c in box.cells():
        x, _ = box.xy(r, c)
        if r - box.r0 < body or int((x + box.hw) // tooth) % 2 == 0:
            out.add((r, c))
    return out


# Four-by-five letters; '#' is a bubble.
GLYPHS = {
    "A": [".##.", "#..#", "####", "#..#", "#..#"],
    "E": ["####", "#...", "###.", "#...", "####"],
    "G": [".###", "#...", "#.##", "#..#", ".###"],
    "H": ["#..#", "#..#", "####", "#..#", "#..#"],
    "I": [".##.", ".##.", ".##.", ".##.", ".##."],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "L": ["#...", "#...", "#...", "#...", "####"],
    "M": ["#..#", "####", "####", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", ".##."],
    "P": ["###.", "#..#", "###.", "#...", "#..."],
    "S": [".###", "#...", ".##.", "...#", "###."],
    "T": ["####", ".##.", ".##.", ".##.", ".##."],
    "U": ["#..#", "#..#", "#..#", "#..#", ".##."],
    "V": ["#..#", "#..#", "#..#", ".##.", ".##."],
    "W": ["#..#", "#..#", "####", "####", "#..#"],
    "X": ["#..#", ".##.", ".##.", ".##.", "#..#"],
    "Y": ["#..#", "#..#", ".##.", ".##.", ".##."],
}


def letters(box, word, scale=1):
    """Up to two letters side by side; each pixel row may span `scale` field rows."""
    out = set()
    starts = [0.5, 5.5] if len(word) == 2 else [3.0]
    for ch, xs in zip(word, starts):
        if ch not in GLYPHS:
            continue
        glyph = GLYPHS[ch]
        for r, c in box.cells():
            py = (r - box.r0) // scale
            if py >= len(glyph):
                continue
            px = int(math.floor(xpos(r, c) - xs + 0.5 - 0.25))
            if 0 <= px < 4 and glyph[py][px] == "#":
                out.add((r, c))
    return out



# --- set pieces: sea creatures and things of the bay, drawn to fill one window ---------


def _seg(box, pts, thick):
    """Cells within `thick` of the polyline through pts (box.xy coordinates)."""
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if min(_seg_dist(x, y, *pts[k], *pts[k + 1]) for k in range(len(pts) - 1)) <= thick + 0.05:
            out.add((r, c))
    return out


def jellyfish(box):
    """A bell on top and four tentacles swaying below it."""
    H = box.height
    bell = max(1.6, H * 0.45)
    rx = box.hw - 0.6
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if y <= bell and (x / rx) ** 2 + ((bell - y) / (bell * 1.25)) ** 2 <= 1.0:
            out.add((r, c))
    for xc in (-2.6, -0.9, 0.9, 2.6):
        pts = [(xc + 0.45 * math.sin(k * 1.3) * (1 if xc > 0 else -1), bell + (H - bell) * k / 4.0)
               for k in range(5)]
        out |= _seg(box, pts, 0.45)
    return out


def anchor(box):
    """Ring, stock, shank and the curved arms of a ship's anchor."""
    H = box.height
    out = set()
    arm = min(box.hw - 0.9, H * 0.55)
    for r, c in box.cells():
        x, y = box.xy(r, c)
        ring = abs(math.hypot(x, y - 0.9) - 0.95) <= 0.55
        stock = abs(y - 2.3) <= 0.45 and abs(x) <= min(2.8, box.hw - 1.0)
        shank = abs(x) <= 0.55 and y <= H - 0.3
        d = math.hypot(x, y - (H - arm))
        arms = y >= H - arm - 0.2 and abs(d - arm) <= 0.6
        fluke = y >= H - arm - 0.4 and abs(abs(x) - arm) <= 0.9 and y <= H - arm + 0.9
        if ring or stock or shank or arms or fluke:
            out.add((r, c))
    return out


def fish(box):
    """A fish hanging by its tail: tail fan on top, round body, two eyes."""
    H = box.height
    tail = H * 0.28
    rx = box.hw - 0.9
    cy, ry = tail + (H - tail) * 0.52, (H - tail) * 0.55
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if y <= tail:
            if abs(x) <= 0.5 + 2.4 * (1.0 - y / max(tail, 0.1)):
                out.add((r, c))
            continue
        if (x / rx) ** 2 + ((y - cy) / ry) ** 2 > 1.0:
            continue
        eye = math.hypot(abs(x) - rx * 0.42, y - (cy + ry * 0.35)) <= 0.5
        if not eye:
            out.add((r, c))
    return out


def shell(box):
    """A scallop hanging from its hinge, its fan edge scalloped."""
    H = box.height
    hinge = max(0.9, H * 0.14)
    out = set()
    R = H * 1.12 + 1.2
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if y <= hinge and abs(x) <= 1.6:
            out.add((r, c))
            continue
        d = math.hypot(x, y + 1.2)
        a = math.atan2(x, y + 1.2)
        if abs(a) <= 0.8 and d <= R * (0.96 + 0.04 * math.cos(9 * a)):
            out.add((r, c))
    return out


def crab(box):
    """Claws raised at the top, a round body, legs spread below."""
    H = box.height
    out = set()
    cy, ry = H * 0.58, H * 0.26
    rx = box.hw - 1.6
    claw = box.hw - 1.3
    for r, c in box.cells():
        x, y = box.xy(r, c)
        if (x / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
            out.add((r, c))
        if math.hypot(abs(x) - claw, y - 0.7) <= 1.0 and not (abs(abs(x) - claw) <= 0.3 and y > 0.9):
            out.add((r, c))
    for s in (-1, 1):
        out |= _seg(box, [(s * claw, 1.4), (s * rx * 0.7, cy - ry * 0.6)], 0.45)
        for k, dy in enumerate((0.0, 0.6)):
            out |= _seg(box, [(s * rx * 0.6, cy + dy), (s * (box.hw - 0.3), cy + ry + 0.8 + 0.7 * k)], 0.4)
    return out


def starfish(box):
    """Five arms, one pointing up to the ceiling."""
    H = box.height
    cx, cy = 0.0, H * 0.52
    L = min(box.hw - 0.2, H * 0.55)
    out = set()
    for r, c in box.cells():
        x, y = box.xy(r, c)
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        a = math.atan2(dx, -dy)  # 0 straight up
        k = round(a / (2 * math.pi / 5))
        off = abs(a - k * 2 * math.pi / 5)
        width = 1.25 * (1.0 - d / (L + 1.0)) + 0.5
        if d <= 1.2 or (d <= L + 0.3 and d * math.sin(off) <= width):
            out.add((r, c))
    return out
