"""The chapter plan: what each of the 180 levels is meant to be.

Eighteen chapters of ten levels.  Each chapter has a flavour (its shapes and
its special bubbles), a range of field heights and colours that grows from
chapter to chapter, and a harder closing level.  Within a chapter the levels
climb with a breather in the middle.  The special kinds each arrive in a
simple clear level of their own before they mix with the others.
"""

LEVELS = 180

CLEAR, HEARTS, SCORE = "clear", "gethearts", "getscore"
MODE_OF = {"C": CLEAR, "H": HEARTS, "S": SCORE}

# Mode order inside a chapter: no mode runs more than twice in a row, also
# across chapter boundaries (every chapter ends with a clear level and the
# next begins with another mode).
FIRST_CHAPTER_MODES = "CCHCSCHCSC"
MODES_A = "SCHCSCHCHC"
MODES_B = "HCSCHCHCSC"

# How hard each position of a chapter is, 0 .. 1 (position 10 is the closer).
STEP = [0.0, 0.15, 0.3, 0.45, 0.25, 0.55, 0.7, 0.6, 0.85, 1.0]

# The first level of every special kind: a simple clear level with that kind
# alone.  Hearts are the collectible of the hearts mode and start there.
INTRO = {"heart": 3, "water": 12, "iceblue": 24, "coinwater": 34, "stone": 44, "colorwater": 54}

# Levels retuned after the autoplayer played them (docs/levels-report.md): where a
# level was far harder for the casual player than its neighbours, it is built from
# another of its seeds ("variant", counted from 0), for hearts levels may leave more
# hearts to spare ("spare"), and may start higher on the screen ("start_row", the
# lowest screen row a bubble starts in, with more air below).  The plan itself
# (rows, colours, kinds) stays.
RETUNE = {
    97: dict(variant=3),
    99: dict(variant=3, spare=1),
    100: dict(variant=2),
    105: dict(variant=2),
    125: dict(variant=22, start_row=5),
    126: dict(variant=4),
    127: dict(variant=2),
    136: dict(variant=21),
    139: dict(variant=15),
    164: dict(variant=10),
    166: dict(variant=7),
    174: dict(variant=25),
    177: dict(variant=20, start_row=5),
    178: dict(variant=4),
    179: dict(variant=18, start_row=5),
    180: dict(variant=20),
}

# Plain colours in the order they join the game.  Yellow and blue come first
# because the launcher always starts with a yellow and then a blue bubble.
FIRST_COLOURS = ("yellow", "blue")
MIDDLE_COLOURS = ("red", "green", "purple")
LATE_COLOURS = ("deepblue", "deepyellow")


class Chapter:
    def __init__(self, name, flavour, rows, closer_rows, colours, csize, specials, recipes):
        self.name = name
        self.flavour = flavour
        self.rows = rows              # (easiest, hardest) field height before the closer
        self.closer_rows = closer_rows
        self.colours = colours        # (easiest, hardest, closer)
        self.csize = csize            # patch sizes (smallest, largest)
        self.specials = specials      # kinds this chapter's levels draw on
        self.recipes = recipes        # ten recipes; "-" for score levels


CHAPTERS = [
    Chapter("First Bubbles", "small fields in three colours, wide stripes and big patches: learn to aim,"
            " bank off the walls and drop what hangs", (5, 6), 6, (3, 3, 3), (4, 7), [],
            ["funnel|hstripes", "bar:drops", "heart", "diamond", "-", "twin:heart", "fish", "wave", "-", "disc"]),
    Chapter("Dewdrops", "drops hanging on thin stems; water bubbles burst at a touch and let the drop fall",
            (6, 9), 10, (3, 4, 4), (4, 6), ["water"],
            ["-", "bar:drops", "bar:drops3", "hexagon|vstripes", "-", "jellyfish", "disc", "hourglass", "twin:diamond", "diamond+drops"]),
    Chapter("Frost", "snowflakes and crystals; ice bubbles take the colour of the shot that hits them",
            (7, 10), 11, (4, 4, 4), (3, 6), ["water", "iceblue"],
            ["xcross", "hexagon|rings", "-", "funnel|hstripes", "plus", "tree", "starfish", "net", "-", "plus+diamond"]),
    Chapter("Treasure Cove", "rings and chests; coin bubbles pay out gold when touched",
            (8, 11), 12, (4, 5, 5), (3, 6), ["coinwater", "iceblue"],
            ["-", "ring", "twin:disc", "bar:drops3", "-", "shell|sectors", "anchor", "hexagon|checker", "bar:pillars", "shell+ring"]),
    Chapter("Rocky Ridge", "mountains and stairs; stones never match and must be dropped with what holds them",
            (9, 12), 14, (5, 5, 5), (3, 5), ["stone", "water"],
            ["pyramid", "stairs|diagonal", "-", "bar:stalactites", "roof", "stairsr|diagonal", "crab", "funnel+pyramid", "-", "roof+pyramid+funnel"]),
    Chapter("Rainbow Falls", "waves and rainbow bands; a colour bubble paints its whole row in the shot's colour",
            (10, 13), 15, (5, 5, 6), (3, 5), ["colorwater", "coinwater"],
            ["-", "wave", "arch|hstripes", "funnel|vstripes", "-", "wave2", "bar:drops|vstripes", "hourglass|chevrons", "wave+diamond", "jellyfish+wave2"]),
    Chapter("Garden", "flowers, trees and hearts; water, ice and coins together",
            (11, 14), 16, (5, 6, 6), (3, 5), ["water", "iceblue", "coinwater"],
            ["flower", "tree", "-", "twin:heart", "bar:drops3", "flower|rings", "starfish|rings", "tree+funnel", "-", "flower+heart"]),
    Chapter("Letters", "words hanging from the ceiling; colour bubbles and ice in the strokes",
            (12, 15), 17, (6, 6, 6), (3, 5), ["colorwater", "iceblue"],
            ["-", "word:UP", "word:OH", "word:GO", "-", "word:OK", "word:HA", "bar:stalactites|checker", "word:AH", "word:HI"]),
    Chapter("Deep Water", "tall fields of drops; nine rows on screen from here on, more hidden above",
            (13, 17), 19, (6, 6, 6), (2, 5), ["water", "coinwater"],
            ["bar:drops+drops3", "diamond+drops", "-", "hourglass+funnel", "drops3+drops", "ring+diamond", "jellyfish+drops3", "fish+wave", "-", "drops+diamond+drops3"]),
    Chapter("Crystal Caves", "diamonds and crystals; ice bubbles and stones", (14, 18), 20, (6, 6, 6), (2, 5),
            ["iceblue", "stone"],
            ["-", "diamond+hexagon", "hexagon+xcross", "xcross+diamond", "-", "net+funnel", "starfish+hexagon", "plus+diamond", "twin:diamond,hexagon", "diamond+xcross+hexagon"]),
    Chapter("Honeycomb", "nets and checkers full of holes to shoot into", (15, 19), 21, (6, 6, 6), (2, 5),
            ["colorwater", "water", "coinwater"],
            ["net", "hexagon+net", "-", "checkers+funnel", "net+hexagon", "shell+net", "crab+checkers", "checkers+net", "-", "net+hexagon+checkers"]),
    Chapter("Carnival", "faces, flowers and hearts; every special kind at the fair", (16, 20), 22, (6, 6, 6),
            (2, 5), ["water", "iceblue", "coinwater", "colorwater"],
            ["-", "smiley+funnel", "flower+heart", "twin:disc,heart", "-", "smiley+diamond", "ring+flower", "plus+smiley", "heart+starfish", "smiley+flower+heart"]),
    Chapter("Stone Garden", "walls and mountains with stones to drop", (17, 21), 23, (6, 6, 6), (2, 4),
            ["stone", "water", "iceblue"],
            ["pyramid+funnel", "arch+diamond", "-", "bar:pillars+funnel", "roof+hexagon", "checkers+diamond", "anchor+pyramid", "stairs+stairsr", "-", "arch+pyramid+funnel"]),
    Chapter("Tides", "wave after wave rolling down", (18, 22), 24, (6, 6, 6), (2, 4),
            ["water", "colorwater", "coinwater"],
            ["-", "wave+jellyfish", "wave2+drops3", "wave+hourglass", "-", "wave2+fish", "wave+ring", "wave2+diamond", "wave+wave2+drops", "wave+fish+wave2"]),
    Chapter("Clockwork", "rings and wheels, coins at their hubs", (19, 23), 26, (6, 6, 6), (2, 4),
            ["coinwater", "iceblue", "stone"],
            ["ring+disc", "disc+ring", "-", "ring+hexagon", "disc+anchor|sectors", "ring+plus", "shell+ring", "hexagon+ring", "-", "ring+disc+anchor"]),
    Chapter("Storm", "lightning and crossing winds", (20, 24), 27, (6, 7, 7), (2, 4),
            ["water", "stone", "colorwater"],
            ["-", "zigzag+funnel", "xcross+roof", "roof+zigzag", "-", "zigzag+diamond", "roof+arrow", "crab+xcross", "hourglass+zigzag", "zigzag+roof+arrow"]),
    Chapter("Castle", "towers and battlements hanging from the sky", (21, 25), 28, (7, 7, 7), (2, 4),
            ["stone", "iceblue", "coinwater", "colorwater"],
            ["battlements+arch", "arch+battlements", "-", "battlements+pyramid", "arch+anchor", "battlements+tree", "crab+arch", "arch+hexagon", "-", "battlements+arch+pyramid"]),
    Chapter("Summit", "the tallest fields, every shape and every kind", (22, 26), 30, (7, 7, 7), (2, 4),
            ["water", "iceblue", "coinwater", "colorwater", "stone"],
            ["-", "heart+diamond+funnel", "flower+ring+drops", "wave+xcross+hexagon", "-", "smiley+net+funnel", "jellyfish+anchor+heart", "ring+zigzag+pyramid", "plus+disc+drops3", "fish+crab+starfish+shell"]),
]


def shown_rows(level):
    """Field rows on screen at the start of a level."""
    return 9 if level > 80 else 8


def lowest_start_row(level):
    """The lowest screen row (0 = the top one) a bubble may start in: rows 0-5
    keep the field more than 200 above the lose line (no warning line), rows
    0-7 keep it out of the last 130 (no warning sound)."""
    tuned = RETUNE.get(level, {}).get("start_row")
    if tuned is not None:
        return tuned
    return 5 if level <= 120 else 7


def air_rows(level, rows):
    """Empty rows written under a field of `rows` rows so that it starts with
    air below it: a field that fits above the lowest start row needs none."""
    if rows <= lowest_start_row(level) + 1:
        return 0
    return shown_rows(level) - 1 - lowest_start_row(level)


def window_rows(level):
    """Rows of the field the player sees at the start of a tall level."""
    return lowest_start_row(level) + 1


# How often a special kind comes back after its introduction: a level that
# has none of a kind for this many levels takes a few of it as a reminder.
REMINDER_GAP = 15
# From here on every chapter shows at least one set of special kinds that no
# earlier level has shown.
NEW_SETS_FROM = 55
FIELD_KINDS = ("water", "iceblue", "coinwater", "colorwater", "stone")


class LevelPlan:
    """Everything the builder needs to make one level."""

    def __init__(self, number, with_specials=True):
        self.number = number
        self.chapter_index = (number - 1) // 10
        self.chapter = CHAPTERS[self.chapter_index]
        self.position = (number - 1) % 10  # 0 .. 9, 9 = closer
        pattern = FIRST_CHAPTER_MODES if self.chapter_index == 0 else (
            MODES_A if self.chapter_index % 2 == 1 else MODES_B)
        self.mode = MODE_OF[pattern[self.position]]
        self.closer = self.position == 9
        self.intro = next((k for k, n in INTRO.items() if n == number), None)
        self.step = 0.0 if self.intro else STEP[self.position]
        self.recipe = self.chapter.recipes[self.position]
        if (self.mode == SCORE) != (self.recipe == "-"):
            raise ValueError("level %d: recipe %r does not fit mode %s" % (number, self.recipe, self.mode))
        self.rows = self._rows()
        self.air = 0 if self.mode == SCORE else air_rows(number, self.rows)
        self.total_rows = self.rows + self.air
        self.palette = self._palette()
        self.csize = self._csize()
        self.specials = special_plan()[number - 1] if with_specials else self._base_specials()
        self.hearts = self._hearts()
        self.score = self._score()
        # The largest share of the field one clear may bring down: the first
        # levels may fall in one go, later ones need a few keys, closers more.
        self.key_cap = 1.0 if number <= 3 else (0.45 if self.closer else 0.6)

    def _rows(self):
        ch = self.chapter
        if self.mode == SCORE:
            # The score mode builds its own field; its rows must fit the screen.
            return min(shown_rows(self.number), 6 + self.chapter_index // 3)
        if self.closer:
            return ch.closer_rows
        lo, hi = ch.rows
        return lo + int(round(self.step * (hi - lo)))

    def _palette(self):
        lo, hi, closer = self.chapter.colours
        n = closer if self.closer else lo + int(round(self.step * (hi - lo)))
        if self.intro:
            n = lo
        # The third and later middle colours take turns so the early levels
        # do not all look alike.
        k = self.number % len(MIDDLE_COLOURS)
        middle = MIDDLE_COLOURS[k:] + MIDDLE_COLOURS[:k]
        order = list(FIRST_COLOURS) + list(middle) + list(LATE_COLOURS)
        return order[:n]

    def _csize(self):
        lo, hi = self.chapter.csize
        if self.intro:
            return (max(lo, 3), hi)
        shrink = 1 if self.step >= 0.8 and hi - lo >= 3 else 0
        return (lo, hi - shrink)

    def _base_specials(self):
        """Kind -> how many, for the designed modes, from the chapter's own kinds."""
        if self.mode == SCORE:
            return {}
        if self.intro and self.intro != "heart":
            return {self.intro: 4 + self.chapter_index // 2}
        usable = [k for k in self.chapter.specials if INTRO[k] < self.number]
        if not usable:
            return {}
        # Easy levels take one kind, harder ones more, the closer all of them.
        kinds = 1 + int(self.step * (len(usable) - 1) + 0.5) if not self.closer else len(usable)
        kinds = kinds if self.closer else min(kinds, 3)
        start = self.number % len(usable)
        chosen = (usable[start:] + usable[:start])[:kinds]
        out = {}
        for i, k in enumerate(chosen):
            out[k] = self.special_count(k, i)
        return out

    def special_count(self, kind, i=0):
        base = 2 + self.chapter_index // 5
        n = min(6, base + int(self.step * 2) - i)
        if kind == "colorwater":
            n = max(1, min(3, n // 2))
        elif kind == "stone":
            n = max(2, min(6, n))
        return max(1, n)

    def _hearts(self):
        """(placed, target) for the hearts mode."""
        if self.mode != HEARTS:
            return (0, 0)
        ci = self.chapter_index
        placed = 3 + ci // 2 + int(round(self.step * 2))
        spare = 0 if ci < 2 else 1 + ci // 6
        spare += RETUNE.get(self.number, {}).get("spare", 0)
        return (placed, max(1, placed - spare))

    def _score(self):
        """Targets follow how long a score level is meant to last: about 14
        shots at first, growing slowly to about 40, at the points a shot makes
        for the casual autoplayer: about 200 early and 240 late (bigger drops in
        the wider late fields)."""
        if self.mode != SCORE:
            return 0
        t = (self.number - 1) / float(LEVELS - 1)
        shots = 14 + 26 * t ** 1.3
        per_shot = 200 + 40 * t
        wobble = (1.0, 1.05, 0.96, 1.02, 0.98)[self.number % 5]
        return max(1500, int(round(shots * per_shot * wobble / 100.0)) * 100)


_SPECIALS = []


def special_plan():
    """The special kinds of every level, decided in level order: each chapter's
    own choice, a reminder of a kind not seen for REMINDER_GAP levels, and from
    NEW_SETS_FROM on one level per chapter with a set of kinds new to the game."""
    if _SPECIALS:
        return _SPECIALS
    last_seen = {}
    sets_seen = set()
    chapter_has_new = set()
    for n in range(1, LEVELS + 1):
        p = LevelPlan(n, with_specials=False)
        sp = dict(p._base_specials())
        if p.mode != SCORE and not p.intro:
            stale = [k for k in FIELD_KINDS if k in INTRO and INTRO[k] < n and k not in sp
                     and n - last_seen.get(k, INTRO[k]) >= REMINDER_GAP]
            if stale:
                k = min(stale, key=lambda x: last_seen.get(x, INTRO[x]))
                sp[k] = 2 if k != "colorwater" else 1
            key = tuple(sorted(sp))
            if (n >= NEW_SETS_FROM and p.chapter_index not in chapter_has_new
                    and (key in sets_seen or len(key) < 2) and p.position >= 4):
                # Swap in the first pair or triple of known kinds never shown together.
                known = [k for k in FIELD_KINDS if INTRO[k] < n]
                fresh = None
                for size in (2, 3):
                    for combo in _combos(known, size):
                        if combo not in sets_seen:
                            fresh = combo
                            break
                    if fresh:
                        break
                if fresh:
                    sp = {k: p.special_count(k, i) for i, k in enumerate(fresh)}
                    key = fresh
            if n >= NEW_SETS_FROM and len(key) >= 2 and key not in sets_seen:
                chapter_has_new.add(p.chapter_index)
            sets_seen.add(key)
        for k in sp:
            last_seen[k] = n
        _SPECIALS.append(sp)
    return _SPECIALS


def _combos(items, size):
    if size == 0:
        yield ()
        return
    for i, x in enumerate(items):
        for rest in _combos(items[i + 1:], size - 1):
            yield tuple(sorted((x,) + rest))


def all_plans():
    return [LevelPlan(n) for n in range(1, LEVELS + 1)]
