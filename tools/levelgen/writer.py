"""Writes the level files and the levels section of docs/CONTENT.md."""

import json
import os

from hexgrid import COLS, Field
from plan import CHAPTERS, HEARTS, INTRO, RETUNE, SCORE, shown_rows

KEYS = ("gamemode", "totalrows", "totalbirds", "totalshoots", "initshowrows",
        "totalhearts", "totaltime", "totalscore")

BEGIN = "<!-- levels:begin -->"
END = "<!-- levels:end -->"


def first_file(level):
    values = {
        "gamemode": level["mode"],
        "totalrows": level["rows"],
        "totalbirds": 0,
        "totalshoots": 0,
        "initshowrows": min(level["rows"], shown_rows(level["number"])),
        "totalhearts": level["hearts"],
        "totaltime": 0,
        "totalscore": level["score"],
    }
    lines = ["["]
    for i, k in enumerate(KEYS):
        sep = "," if i < len(KEYS) - 1 else ""
        lines.append("  {\"key\": %s, \"keyvalue\": %s}%s" % (json.dumps(k), json.dumps(values[k]), sep))
    lines.append("]")
    return "\n".join(lines) + "\n"


def second_file(field):
    lines = ["["]
    for r in range(field.rows):
        cells = ", ".join("\"col%d\": %s" % (c, json.dumps(field.cells[r][c])) for c in range(COLS))
        lines.append("  {%s}%s" % (cells, "," if r < field.rows - 1 else ""))
    lines.append("]")
    return "\n".join(lines) + "\n"


def write_levels(levels, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for lv in levels:
        n = lv["number"]
        for suffix, text in (("1", first_file(lv)), ("2", second_file(lv["field"]))):
            path = os.path.join(out_dir, "level%d_%s.json" % (n, suffix))
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)


def empty_field(rows):
    return Field(rows)


def _specials_text(field):
    kinds = field.specials()
    return ", ".join("%s %d" % (k, field.count(k)) for k in kinds if k != "heart") or "-"


def _target_text(lv):
    if lv["mode"] == SCORE:
        return "%d points" % lv["score"]
    if lv["mode"] == HEARTS:
        return "%d of %d hearts" % (lv["hearts"], lv["field"].count("heart"))
    return "clear all"


def summary_rows(levels):
    rows = []
    for lv in levels:
        f = lv["field"]
        if lv["mode"] == SCORE:
            colours, bubbles, specials, design, key = "3 -> 7 (random)", "-", "-", "grows at random", "-"
        else:
            colours = str(len(f.colours()))
            bubbles = str(len(f.occupied()))
            specials = _specials_text(f)
            design = lv["recipe"].replace("|", " / ")
            key = "%d%%" % round(100.0 * lv["key"])
        rows.append("| %d | %s | %d | %s | %s | %s | %s | %s | %s |" % (
            lv["number"], lv["mode"], lv["rows"], colours, specials, _target_text(lv), bubbles, key, design))
    return rows


def chapter_rows(levels):
    out = []
    for i, ch in enumerate(CHAPTERS):
        part = levels[i * 10:(i + 1) * 10]
        designed = [lv for lv in part if lv["mode"] != SCORE]
        rows = [lv["rows"] for lv in designed]
        cols = [len(lv["field"].colours()) for lv in designed]
        scores = [lv["score"] for lv in part if lv["mode"] == SCORE]
        hearts = [lv["hearts"] for lv in part if lv["mode"] == HEARTS]
        new = [k for k, n in INTRO.items() if i * 10 < n <= i * 10 + 10]
        out.append("| %d-%d | %s | %d-%d | %d-%d | %s | %s | %s | %s |" % (
            i * 10 + 1, i * 10 + 10, ch.name, min(rows), max(rows), min(cols), max(cols),
            "-".join(str(s) for s in (min(scores), max(scores))) if scores else "-",
            "-".join(str(h) for h in sorted({min(hearts), max(hearts)})) if hearts else "-",
            ", ".join("%s (level %d)" % (k, INTRO[k]) for k in new) or "-", ch.flavour))
    return out


def docs_section(levels):
    modes = [lv["mode"] for lv in levels]
    text = []
    text.append(BEGIN)
    text.append("")
    text.append("`/usr/bin/python3 tools/levelgen/main.py --out assets/level` writes the 360 files "
                "`level%d_1.json` (objective and limits) and `level%d_2.json` (starting field) for "
                "levels 1-180 and this section; the same code gives the same bytes (every level has its "
                "own fixed random seed). `--show N` prints level N as text with the hexagonal offset; "
                "`--check` validates without writing. `rules.py --report assets/level` prints the figures "
                "the design is judged by (top rows one shot can empty, levels starting near the lose "
                "line, hearts in reach of a passing shot, colours and special kinds by chapter) for any "
                "written set of level files.")
    text.append("")
    text.append("### Design")
    text.append("")
    text.append("- Eighteen chapters of ten levels, each with its own flavour; the tenth level of a "
                "chapter is its harder closer. Inside a chapter the levels climb with a breather in "
                "the middle.")
    text.append("- Modes: %d clear, %d gethearts, %d getscore; no mode runs more than twice in a row "
                "(every chapter ends with a clear level)." % (
                    modes.count("clear"), modes.count("gethearts"), modes.count("getscore")))
    text.append("- Fields are drawn shapes (funnels, pyramids, diamonds, hearts, discs, rings, waves, "
                "stalactites, nets, letters, faces, flowers, battlements, and the set pieces of the bay: "
                "jellyfish, anchor, fish hanging by its tail, scallop shell, crab, starfish) in true hexagonal "
                "coordinates, mirror-symmetric about the centre line (shifted rows mirror column c to "
                "8 - c, unshifted rows to 9 - c). They are coloured in patches of two to seven, stripes, "
                "bands, checkers or rings, with touching patches in different colours so every patch "
                "reads as one target.")
    text.append("- A piece is never taller than the window the player sees at the start (6 rows up to "
                "level 120, 8 after): a tall field is its pieces stacked one under the other and joined "
                "by thin necks, with the rows left over as a ceiling block above them; no shape comes "
                "twice in one field. A neck takes the colour of the patch it holds up: one shot there "
                "clears it and drops the whole shape below. From level 12 water sits on the stems that "
                "hold most.")
    text.append("- Air below the field: a field taller than the window gets empty rows written under "
                "it (2 up to level 80, 3 for 81-120, 1 after), so it starts with its lowest bubble more "
                "than 200 above the lose line (no warning line) up to level 120, and more than 130 above "
                "it (no warning sound) for every level.")
    text.append("- Top rows in play: the first active row at the start, and each hidden row above it "
                "as the field scrolls down, is in turn the top of the field, and the game drops the "
                "whole field once that row is empty. Each such row is held by five bubbles or more that "
                "a shot flying past cannot take (water, coins and hearts do not count), of two kinds at "
                "least and in two colour patches at least, and holds no colour bubble (it would repaint "
                "the row in one colour): no single shot empties it.")
    text.append("- So that no level falls to one lucky shot, from level 4 on one shot (completing a "
                "patch of two or more, or touching a water bubble) brings down at most 60% of the "
                "field, 45% in a closer, with what falls decided from each row that is at some time the "
                "top row in play; a patch that would hold more is split in two colours.")
    text.append("- Every designed level uses yellow and blue, because the launcher always starts with "
                "a yellow and then a blue bubble; further colours join in the order red / green / "
                "purple (taking turns), deepblue, deepyellow.")
    scores = [lv["score"] for lv in levels if lv["mode"] == SCORE]
    text.append("- Score levels (a fifth of the set): the game builds and grows that field itself, so "
                "their second file holds only empty rows (it must still parse); their totalrows never "
                "exceed the rows on screen (8, 9 above level 80). Targets follow how long such a level is "
                "meant to last, about 14 shots at first growing slowly to about 40, at the points a shot "
                "makes for the casual autoplayer (docs/levels-report.md): about 200 early and 240 late, "
                "so %s at the first score level rising gently to %s." % (
                    "{:,}".format(scores[0]) if scores else "-", "{:,}".format(max(scores)) if scores else "-"))
    retuned = sorted(RETUNE)
    if retuned:
        text.append("- Retuned after the autoplayer played them: levels %s, which the casual player won far "
                    "less often than their neighbours, are built from another seed of their plan (a hearts "
                    "level may leave one more heart to spare, and a few late levels start two rows higher "
                    "on the screen, %s, with more air above the lose line); `RETUNE` in "
                    "tools/levelgen/plan.py. `tools/autoplay/retune.py N` builds level N from other seeds "
                    "and start rows and has the autoplayer judge each." % (
                        ", ".join(map(str, retuned)),
                        ", ".join(str(n) for n in retuned if "start_row" in RETUNE[n])))
    text.append("- Hearts levels: hearts sit inside the field, never next to a free cell a shot can "
                "reach from below, so a shot flying past does not collect them; some just behind the "
                "edge, the rest deeper. From chapter 3 on the target leaves one or more hearts to spare.")
    text.append("- Special kinds: each first appears alone in a simple level (see the chapter table); "
                "a kind not seen for 15 levels comes back in the next designed level as a reminder; "
                "from level 55 on every chapter shows a set of kinds that no earlier level showed.")
    text.append("- Colours: three in the first chapter, at most six up to level 150, all seven in the "
                "last three chapters.")
    text.append("- Unused keys (totalbirds, totalshoots, totaltime) are written as 0; initshowrows "
                "holds the rows on screen at the start.")
    text.append("")
    text.append("### Checks")
    text.append("")
    text.append("The generator refuses to write unless every level passes (tools/levelgen/validate.py); "
                "tests/content/levels_check.cpp checks the written files again without the generator:")
    text.append("")
    text.append("- modes clear / gethearts / getscore only, about 50 % clear and 25 % hearts, score "
                "10-25 %, no mode three times in a row;")
    text.append("- totalrows 5-14 up to level 40 and at most 32 after; score levels at most 8 rows (9 above "
                "level 80); score targets 1,500-20,000, rising by chapter;")
    text.append("- every row exactly ten cells col0...col9 with a known name or \"\", at least totalrows rows;")
    text.append("- no bubble that hangs from nothing at the start; top row not empty; every top row in "
                "play held by five bubbles or more in two kinds and two colour patches, no colour "
                "bubble in it (so no single shot empties it); the lowest bubble more than 200 above the "
                "lose line at the start up to level 120 and more than 130 for all;")
    text.append("- clear levels: no stone in the top row or joined to it by stones only, and an idealised "
                "player (whatever a shot can reach from below is cleared, then whatever no longer hangs "
                "falls, repeated) empties the field;")
    text.append("- hearts levels: 1 <= totalhearts <= hearts placed, the idealised player reaches "
                "at least totalhearts of them, and none is next to a free cell open to the shots;")
    text.append("- three colours in levels 1-10, at most six up to level 150, the colour count per chapter "
                "never falls, all seven in the last chapter; the field height (without the air below) "
                "never falls by chapter; each special kind first appears alone, in a level that is "
                "neither a closer nor one of its chapter's tallest;")
    text.append("- (generator only) at most a fifth of the bubbles stand alone (no neighbour of their "
                "colour); the one-shot drop limit above; no piece taller than the window and no shape "
                "twice in a field, a word's letters in the window; every special kind back within 20 "
                "levels; a new set of kinds in every chapter from level 55 on.")
    text.append("")
    text.append("### Chapters")
    text.append("")
    text.append("| Levels | Chapter | Rows | Colours | Score targets | Hearts to collect | New kind | Flavour |")
    text.append("|---|---|---|---|---|---|---|---|")
    text += chapter_rows(levels)
    text.append("")
    text.append("### Levels")
    text.append("")
    text.append("Rows is totalrows, the empty rows below the field included (rows beyond the %d or %d "
                "on screen start hidden above). Key is the largest share of the field that one shot "
                "brings down (a patch it completes or a water bubble it touches, with everything that "
                "falls, from any top row in play)." % (8, 9))
    text.append("")
    text.append("| Level | Mode | Rows | Colours | Specials | Target | Bubbles | Key | Design |")
    text.append("|---|---|---|---|---|---|---|---|---|")
    text += summary_rows(levels)
    text.append("")
    text.append(END)
    return "\n".join(text)


def write_docs(levels, path):
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    a = doc.find(BEGIN)
    b = doc.find(END)
    if a < 0 or b < a:
        raise SystemExit("%s: markers %s ... %s not found" % (path, BEGIN, END))
    doc = doc[:a] + docs_section(levels) + doc[b + len(END):]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(doc)
