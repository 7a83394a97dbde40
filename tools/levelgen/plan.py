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
MODES_B = "HCSCHCSCSC"

# How hard each position of a chapter is, 0 .. 1 (position 10 is the closer).
STEP = [0.0, 0.15, 0.3, 0.45, 0.25, 0.55, 0.7, 0.6, 0.85, 1.0]

# The first level of every special kind: a simple clear level with that kind
# alone.  Hearts are the collectible of the hearts mode and start there.
INTRO = {"heart": 3, "water": 12, "iceblue": 24, "coinwater": 34, "stone": 44, "colorwater": 54}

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
            " bank off the walls and drop what hangs", (5, 7), 8, (3, 3, 3), (4, 7), [],
            ["funnel|hstripes", "bar:drops", "heart", "diamond", "-", "twin:heart", "bar:stalactites",
             "wave", "-", "disc|rings"]),
    Chapter("Dewdrops", "drops hanging on thin stems; water bubbles burst at a touch and let the drop fall",
            (6, 9), 10, (3, 4, 4), (4, 6), ["water"],
            ["-", "bar:drops", "bar:drops3", "hexagon|vstripes", "-", "bar:stalactites", "disc",
             "hourglass", "twin:diamond", "diamond+drops"]),
    Chapter("Frost", "snowflakes and crystals; ice bubbles take the colour of the shot that hits them",
            (7, 10), 11, (4, 4, 4), (3, 6), ["water", "iceblue"],
            ["xcross", "hexagon|rings", "-", "funnel|hstripes", "plus", "tree", "-", "net", "-",
             "plus+diamond"]),
    Chapter("Treasure Cove", "rings and chests; coin bubbles pay out gold when touched",
            (8, 11), 12, (4, 5, 5), (3, 6), ["coinwater", "iceblue"],
            ["-", "ring", "twin:disc", "bar:drops3", "-", "arch", "ring|rings", "hexagon|checker",
             "bar:pillars", "ring+disc"]),
    Chapter("Rocky Ridge", "mountains and stairs; stones never match and must be dropped with what holds them",
            (9, 12), 14, (5, 5, 5), (3, 5), ["stone", "water"],
            ["pyramid", "stairs|diagonal", "-", "bar:stalactites", "roof", "stairsr|diagonal", "-",
             "funnel+pyramid", "-", "roof+pyramid+funnel"]),
    Chapter("Rainbow Falls", "waves and rainbow bands; a colour bubble paints its whole row in the shot's colour",
            (10, 13), 15, (5, 5, 6), (3, 5), ["colorwater", "coinwater"],
            ["-", "wave", "arch|hstripes", "funnel|vstripes", "-", "wave2", "bar:drops|vstripes",
             "hourglass|chevrons", "wave+diamond", "wave+wave2+funnel"]),
    Chapter("Garden", "flowers, trees and hearts; water, ice and coins together",
            (11, 14), 16, (5, 6, 6), (3, 5), ["water", "iceblue", "coinwater"],
            ["flower", "tree", "-", "twin:heart", "bar:drops3", "flower|rings", "-", "tree+funnel", "-",
             "flower+heart"]),
    Chapter("Letters", "words hanging from the ceiling; colour bubbles and ice in the strokes",
            (12, 15), 17, (6, 6, 6), (3, 5), ["colorwater", "iceblue"],
            ["-", "word:UP", "word:OH", "word:GO", "-", "word:OK", "word:HA", "bar:stalactites|checker",
             "word:AH", "word:HI"]),
    Chapter("Deep Water", "tall fields of drops; nine rows on screen from here on, more hidden above",
            (13, 17), 19, (6, 6, 6), (2, 5), ["water", "coinwater"],
            ["bar:drops+drops3", "diamond+drops", "-", "hourglass+funnel", "drops3+drops", "ring+diamond",
             "-", "wave+drops3", "-", "drops+diamond+drops3"]),
    Chapter("Crystal Caves", "diamonds and crystals; ice bubbles and stones", (14, 18), 20, (6, 6, 7), (2, 5),
            ["iceblue", "stone"],
            ["-", "diamond+diamond", "hexagon+xcross", "xcross+diamond", "-", "net+funnel",
             "diamond+hexagon", "plus+diamond", "twin:diamond,diamond", "diamond+xcross+diamond"]),
    Chapter("Honeycomb", "nets and checkers full of holes to shoot into", (15, 19), 21, (6, 7, 7), (2, 5),
            ["colorwater", "water", "coinwater"],
            ["net", "hexagon+net", "-", "checkers+funnel", "net+hexagon", "hexagon+hexagon", "-",
             "checkers+net", "-", "net+hexagon+checkers"]),
    Chapter("Carnival", "faces, flowers and hearts; every special kind at the fair", (16, 20), 22, (6, 7, 7),
            (2, 5), ["water", "iceblue", "coinwater", "colorwater"],
            ["-", "smiley+funnel", "flower+heart", "twin:disc,heart", "-", "smiley+diamond", "ring+flower",
             "plus+smiley", "heart+heart", "smiley+flower+heart"]),
    Chapter("Stone Garden", "walls and mountains with stones to drop", (17, 21), 23, (7, 7, 7), (2, 4),
            ["stone", "water", "iceblue"],
            ["pyramid+funnel", "arch+diamond", "-", "bar:pillars+funnel", "roof+hexagon", "checkers+diamond",
             "-", "stairs+stairsr", "-", "arch+pyramid+funnel"]),
    Chapter("Tides", "wave after wave rolling down", (18, 22), 24, (7, 7, 7), (2, 4),
            ["water", "colorwater", "coinwater"],
            ["-", "wave+wave", "wave2+drops3", "wave+hourglass", "-", "wave2+wave", "wave+ring",
             "wave2+diamond", "wave+wave2+drops", "wave+wave2+wave"]),
    Chapter("Clockwork", "rings and wheels, coins at their hubs", (19, 23), 26, (7, 7, 7), (2, 4),
            ["coinwater", "iceblue", "stone"],
            ["ring+ring", "disc+ring", "-", "ring+hexagon", "disc+disc|sectors", "ring+plus", "-",
             "hexagon+ring", "-", "ring+disc+ring"]),
    Chapter("Storm", "lightning and crossing winds", (20, 24), 27, (7, 7, 7), (2, 4),
            ["water", "stone", "colorwater"],
            ["-", "zigzag+funnel", "xcross+roof", "roof+zigzag", "-", "zigzag+diamond", "roof+arrow",
             "xcross+xcross", "hourglass+zigzag", "zigzag+roof+arrow"]),
    Chapter("Castle", "towers and battlements hanging from the sky", (21, 25), 28, (7, 7, 7), (2, 4),
            ["stone", "iceblue", "coinwater", "colorwater"],
            ["battlements+arch", "arch+battlements", "-", "battlements+pyramid", "arch+arch",
             "battlements+tree", "-", "arch+hexagon", "-", "battlements+arch+pyramid"]),
    Chapter("Summit", "the tallest fields, every shape and every kind", (22, 26), 30, (7, 7, 7), (2, 4),
            ["water", "iceblue", "coinwater", "colorwater", "stone"],
            ["-", "heart+diamond+funnel", "flower+ring+drops", "wave+xcross+hexagon", "-",
             "smiley+net+funnel", "tree+diamond+heart", "ring+zigzag+pyramid", "plus+disc+drops3",
             "heart+xcross+ring+funnel"]),
]


def shown_rows(level):
    """Field rows on screen at the start of a level."""
    return 9 if level > 80 else 8


class LevelPlan:
    """Everything the builder needs to make one level."""

    def __init__(self, number):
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
        self.palette = self._palette()
        self.csize = self._csize()
        self.specials = self._specials()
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

    def _specials(self):
        """Kind -> how many, for the designed modes."""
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
        base = 2 + self.chapter_index // 5
        out = {}
        for i, k in enumerate(chosen):
            n = min(6, base + int(self.step * 2) - i)
            if k == "colorwater":
                n = max(1, min(3, n // 2))
            elif k == "stone":
                n = max(2, min(6, n))
            out[k] = max(1, n)
        return out

    def _hearts(self):
        """(placed, target) for the hearts mode."""
        if self.mode != HEARTS:
            return (0, 0)
        ci = self.chapter_index
        placed = 3 + ci // 2 + int(round(self.step * 2))
        spare = 0 if ci < 2 else 1 + ci // 6
        return (placed, placed - spare)

    def _score(self):
        if self.mode != SCORE:
            return 0
        base = 2000 + (self.number - 5) * 18000.0 / 175.0
        wobble = (1.0, 1.06, 0.95, 1.03, 0.98)[self.number % 5]
        return int(round(min(20000.0, base * wobble) / 100.0)) * 100


def all_plans():
    return [LevelPlan(n) for n in range(1, LEVELS + 1)]
