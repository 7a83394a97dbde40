#!/usr/bin/python3
"""Generates, checks and shows the game's 180 levels.

    main.py --out assets/level        write all level files and the docs section
    main.py --check                   build and validate, write nothing
    main.py --show 12 [--show 13]     print levels as text
"""

import argparse
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import designs  # noqa: E402
import plan as planning  # noqa: E402
import preview  # noqa: E402
import rules  # noqa: E402
import specials  # noqa: E402
import validate  # noqa: E402
import writer  # noqa: E402

ATTEMPTS = 40


def seed_of(number, attempt):
    return 7919 * number + 104729 * attempt + 17


def make_level(p):
    """Builds one level from its plan; tries further seeds until it passes."""
    problems = []
    for attempt in range(ATTEMPTS):
        rng = random.Random(seed_of(p.number, attempt))
        if p.mode == planning.SCORE:
            field = writer.empty_field(p.rows)
            level = dict(number=p.number, mode=p.mode, rows=p.rows, hearts=0, score=p.score,
                         field=field, recipe="-", key=0, plan=p)
        else:
            top = rules.first_active_row(p.number, p.total_rows)
            design = designs.build(p.rows, p.recipe, p.palette, rng, p.csize, p.key_cap, top,
                                   planning.window_rows(p.number), p.air)
            specials.place(design, p, rng)
            designs.fix_top_rows(design.field, top, p.palette, design.symmetric)
            # The specials and the top rows' colours change the patches: split
            # again what one shot would bring down, from every top row in play.
            designs.break_keys(design.field, p.palette, p.key_cap, design.symmetric, range(top + 1))
            designs.fix_top_rows(design.field, top, p.palette, design.symmetric)
            field = design.field
            target = p.hearts[1] if p.mode == planning.HEARTS else 0
            level = dict(number=p.number, mode=p.mode, rows=p.total_rows, hearts=target, score=0,
                         field=field, recipe=p.recipe, key=0, plan=p, tiles=design.tiles)
            if p.mode == planning.HEARTS and field.count("heart") < p.hearts[0]:
                problems = ["level %d: room for only %d hearts" % (p.number, field.count("heart"))]
                continue
            if len(field.colours()) != len(p.palette):
                problems = ["level %d: %d colours instead of %d" % (p.number, len(field.colours()),
                                                                    len(p.palette))]
                continue
            level["key"] = rules.key_drop_share(p.number, field, p.total_rows)
        problems = validate.check_level(level)
        if not problems:
            return level
    raise LevelError("\n".join(problems) or "level %d failed" % p.number)


class LevelError(Exception):
    pass


def build_all():
    levels, failed = [], []
    for p in planning.all_plans():
        try:
            levels.append(make_level(p))
        except LevelError as e:
            failed.append(str(e))
    if failed:
        raise SystemExit("\n".join(failed))
    return levels


def show(level):
    p = level["plan"]
    shown = planning.shown_rows(p.number)
    print("Level %d  (chapter %d \"%s\", %s)" % (p.number, p.chapter_index + 1, p.chapter.name,
                                                 "closer" if p.closer else "level %d of 10" % (p.position + 1)))
    print("mode %s, totalrows %d (%d on screen, the last %d of them empty)" % (
        p.mode, p.total_rows, shown, p.air), end="")
    if p.mode == planning.SCORE:
        print(", target %d points; the game builds this field itself." % p.score)
        return
    f = level["field"]
    print(", recipe %s" % p.recipe)
    print("colours %s; specials %s" % (", ".join(f.colours()), writer._specials_text(f)), end="")
    if p.mode == planning.HEARTS:
        print("; collect %d of %d hearts" % (level["hearts"], f.count("heart")), end="")
    print("; %d bubbles, one shot drops at most %.0f%%" % (len(f.occupied()), 100 * level["key"]))
    print(preview.render(f, shown))
    print(preview.LEGEND)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="directory for the level files (assets/level)")
    ap.add_argument("--docs", default=os.path.join(HERE, "..", "..", "docs", "CONTENT.md"),
                    help="document whose levels section is rewritten (with --out)")
    ap.add_argument("--no-docs", action="store_true", help="do not touch the document")
    ap.add_argument("--check", action="store_true", help="validate only")
    ap.add_argument("--show", type=int, action="append", default=[], help="print level N as text")
    args = ap.parse_args(argv)
    if not (args.out or args.check or args.show):
        ap.error("nothing to do: give --out, --check or --show")
    for n in args.show:
        if not 1 <= n <= planning.LEVELS:
            ap.error("--show: level %d is not in 1..%d" % (n, planning.LEVELS))
    if args.show and not (args.out or args.check):
        for n in args.show:
            try:
                show(make_level(planning.LevelPlan(n)))
            except LevelError as e:
                print(e, file=sys.stderr)
                return 1
            print()
        return 0
    levels = build_all()
    problems = validate.check_all(levels)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    for n in args.show:
        show(levels[n - 1])
        print()
    if args.out:
        writer.write_levels(levels, args.out)
        if not args.no_docs:
            writer.write_docs(levels, args.docs)
        print("wrote %d levels to %s" % (len(levels), args.out))
    else:
        print("all %d levels pass" % len(levels))
    return 0


if __name__ == "__main__":
    sys.exit(main())
