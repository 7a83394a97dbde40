#!/usr/bin/python3
"""Tries other builds of one level and lets the autoplayer judge them.

    retune.py LEVEL [--variants 0-29] [--start-rows plan,6,5] [--seeds 40]
              [--strong] [--jobs 14] [--bubble build/hosts/desktop/bubble]

Each candidate is the level's own plan built from another seed ("variant") and,
optionally, another lowest start row: the `RETUNE` knobs of tools/levelgen/plan.py.
Each is written into a scratch copy of assets/ (every other file linked, not
copied) and played by the casual bot (and the strong bot with --strong) over the
first SEEDS seeds. The table that comes out is sorted by the casual win rate; pick
one near the level's neighbours in docs/levels-report.md, confirm it on more seeds,
put it in RETUNE and run `make assets` (or levelgen's --out) and `make proofs`.
Nothing in the tree is changed.
"""

import argparse
import concurrent.futures as futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))

import main as levelgen  # noqa: E402
import plan as planning  # noqa: E402
import writer  # noqa: E402


def numbers(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def scratch_assets(base, into):
    """A copy of the asset tree whose files are links to the real ones."""
    for name in os.listdir(base):
        if name != "level":
            os.symlink(os.path.join(base, name), os.path.join(into, name))
    os.makedirs(os.path.join(into, "level"))
    for name in os.listdir(os.path.join(base, "level")):
        os.symlink(os.path.join(base, "level", name), os.path.join(into, "level", name))


def build(number, knobs, assets):
    planning.RETUNE[number] = knobs
    level = levelgen.make_level(planning.LevelPlan(number))
    for suffix in ("1", "2"):
        os.unlink(os.path.join(assets, "level", "level%d_%s.json" % (number, suffix)))
    writer.write_levels([level], os.path.join(assets, "level"))
    return level


def play(bubble, number, assets, skill, seeds, jobs):
    report = os.path.join(assets, "report-" + skill)
    subprocess.run([bubble, "--assets", assets, "--autoplay", str(number), "--seeds", str(seeds),
                    "--jobs", str(jobs), "--skill", skill, "--report", report],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(report, "level%d.json" % number)) as f:
        r = json.load(f)
    return r["wins"], r["shotsToWin"]["median"]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", type=int)
    ap.add_argument("--variants", default="0-29")
    ap.add_argument("--start-rows", default="plan", help="'plan' or row numbers, comma separated")
    ap.add_argument("--seeds", type=int, default=40)
    ap.add_argument("--strong", action="store_true", help="also play the strong bot")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="processes in all")
    ap.add_argument("--bubble", default=os.path.join(ROOT, "build", "hosts", "desktop", "bubble"))
    args = ap.parse_args(argv)
    if not 1 <= args.level <= planning.LEVELS:
        ap.error("level %d is not in 1..%d" % (args.level, planning.LEVELS))
    rows = [None if r == "plan" else int(r) for r in args.start_rows.split(",")]
    kept = dict(planning.RETUNE.get(args.level, {}))
    spare = {"spare": kept["spare"]} if "spare" in kept else {}
    candidates = []
    for v in numbers(args.variants):
        for r in rows:
            knobs = dict(spare, variant=v)
            if r is not None:
                knobs["start_row"] = r
            candidates.append(knobs)

    work = tempfile.mkdtemp(prefix="retune%d-" % args.level)
    try:
        built = []
        for i, knobs in enumerate(candidates):
            assets = os.path.join(work, str(i))
            os.makedirs(assets)
            scratch_assets(os.path.join(ROOT, "assets"), assets)
            try:
                build(args.level, knobs, assets)
            except levelgen.LevelError as e:
                print("%-40s no level: %s" % (json.dumps(knobs), str(e).splitlines()[0]))
                continue
            built.append((knobs, assets))
        skills = ["casual"] + (["strong"] if args.strong else [])
        per_run = 2
        with futures.ThreadPoolExecutor(max(1, args.jobs // per_run)) as pool:
            runs = {(i, s): pool.submit(play, args.bubble, args.level, assets, s, args.seeds, per_run)
                    for i, (_, assets) in enumerate(built) for s in skills}
            rows_out = []
            for i, (knobs, _) in enumerate(built):
                rows_out.append((knobs, [runs[(i, s)].result() for s in skills]))
        rows_out.sort(key=lambda r: -r[1][0][0])
        print("level %d, %d seeds; wins and median shots to win" % (args.level, args.seeds))
        for knobs, results in rows_out:
            print("%-40s " % json.dumps(knobs) + "  ".join(
                "%s %d/%d (%.0f shots)" % (s, w, args.seeds, m) for s, (w, m) in zip(skills, results)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
