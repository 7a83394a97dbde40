#!/usr/bin/python3
"""Kill soak of the save store.

Runs the headless host again and again on one data directory. Each run is driven
through the game's own paths (background and foreground, Back, clock jumps that
credit lives) with a dump after each step: a value in a dump is acknowledged (the
store's writes are durable when they return). At a random moment, often with steps
still in flight, the host is killed with SIGKILL. After every kill the store must
open (integrity_check passes, no file set aside) and hold every acknowledged value:
the acknowledged one, or, where steps were in flight, one they may have written (for
values that only grow, not a smaller one). The next run's start is the engine opening it (no "store:" line).

usage: tools/soak/kill_soak.py [--kills N] [--seed S] [--host PATH] [--keep] [--prove]
Prints the figures at the end; exit status 1 when a value was lost or the store did
not open.
"""
import argparse
import json
import os
import random
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TYPES = {0: "bool", 1: "int", 2: "float", 3: "double", 4: "string"}
# Steps a run takes, each through the game's own code: the lifecycle calls the host
# makes on a phone, the Back key (which leaves the game from the map) and time passing.
STEPS = ["background", "foreground", "clock +700", "clock +61", "seconds 1.2", "frames 3", "back"]
# Keys whose value only grows within a run (times of day; lives, which these steps only
# credit): a steps in flight may have moved them on, never back.
GROWING = {"PAUSE_TIME", "RESUME_TIME", "LIFE_COUNT"}


def older(key, now, acked):
    """Whether `now` is a value from before the acknowledged one (a lost write)."""
    if key in GROWING:
        return int(now) < int(acked)
    return False


def read_store(path):
    """The store's values as the dump shows them, or raises when it does not open."""
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            raise RuntimeError("integrity_check: %s" % check)
        values = {}
        for key, kind, text in db.execute("SELECT key, type, value FROM pond_defaults"):
            if TYPES.get(kind) == "bool":
                values[key] = text == "true"
            elif TYPES.get(kind) == "int":
                values[key] = int(text)
            elif TYPES.get(kind) in ("float", "double"):
                values[key] = float(text)
            else:
                values[key] = text
        return values
    finally:
        db.close()


def set_lives(path, lives):
    """Spends lives while no host runs, so that clock jumps credit (and write) lives."""
    db = sqlite3.connect(path)
    db.execute("INSERT INTO pond_defaults(key, type, value) VALUES('LIFE_COUNT', 1, ?) "
               "ON CONFLICT(key) DO UPDATE SET type = 1, value = excluded.value", (str(lives),))
    db.commit()
    db.close()


class Host:
    def __init__(self, exe, data, clock):
        self.proc = subprocess.Popen(
            [exe, "--headless", "--data", data, "--script", "-", "--clock", str(clock), "--seed", "1"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.buffer = b""

    def send(self, line):
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
            return True
        except BrokenPipeError:
            return False

    def dump(self, timeout=20.0):
        """Asks for a dump and reads it whole; None when the host has ended."""
        if not self.send("dump -"):
            return None
        deadline = time.time() + timeout
        while True:
            end = self.buffer.find(b"\n}\n")
            if self.buffer.startswith(b"{") and end >= 0:
                text, self.buffer = self.buffer[:end + 3], self.buffer[end + 3:]
                return json.loads(text)
            left = deadline - time.time()
            if left <= 0:
                raise RuntimeError("no dump within %.0f s" % timeout)
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    return None
                self.buffer += chunk

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        err = self.proc.stderr.read().decode(errors="replace")
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                stream.close()
            except OSError:
                pass
        return err


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--host", default=os.path.join(ROOT, "build/hosts/desktop/bubble"))
    parser.add_argument("--keep", action="store_true", help="keep the data directory")
    parser.add_argument("--verbose", action="store_true", help="say what each run did")
    parser.add_argument("--prove", action="store_true",
                        help="after the first kill, put an older PAUSE_TIME into the store, as a "
                             "lost write would: the run must then fail (shows that the check bites)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="bubble-kill-soak-")
    store = os.path.join(data, "UserDefault.sqlite")
    clock = 1800000000
    acked = {}      # key -> the last acknowledged value
    acked_writes = kills = exits = lost = mid_step = 0
    problems = []

    def acknowledge(saved):
        nonlocal acked_writes
        for key, value in saved.items():
            if acked.get(key, object()) != value:
                acked_writes += 1
                acked[key] = value

    while kills < args.kills:
        if os.path.exists(store) and acked.get("LIFE_COUNT", 20) >= 20:
            lives = rng.randint(1, 15)
            set_lives(store, lives)
            acknowledge({"LIFE_COUNT": lives})
        host = Host(args.host, data, clock)
        in_flight = True  # the start itself writes (launch time, lives credited)
        first = host.dump()
        if first is not None:
            acknowledge(first["saved"])
            clock = max(clock, first["clock"])
            in_flight = False
        steps_before_kill = rng.randint(0, 8)
        ended = first is None
        for _ in range(steps_before_kill):
            if ended:
                break
            step = rng.choice(STEPS)
            host.send(step)
            in_flight = True
            d = host.dump()
            if d is None:
                ended = True
                break
            acknowledge(d["saved"])
            clock = max(clock, d["clock"])
            in_flight = False
        if not ended and rng.random() < 0.7:
            # Steps the host may be part way through when it dies.
            for _ in range(rng.randint(1, 3)):
                host.send(rng.choice(STEPS))
            in_flight = True
            time.sleep(rng.uniform(0, 0.03))
        err = host.kill()
        if args.verbose:
            print("run: first dump %s, %d steps, ended %s, in flight %s, acked %s"
                  % (first is not None, steps_before_kill, ended, in_flight, acked))
        if ended:
            exits += 1  # the game ended itself (Back on the map): not a kill
        else:
            kills += 1
            mid_step += in_flight
        for line in err.splitlines():
            if "store:" in line:
                problems.append("run %d: %s" % (kills, line))
        clock += 3600

        if args.prove and kills == 1 and "PAUSE_TIME" in acked:
            db = sqlite3.connect(store)
            db.execute("UPDATE pond_defaults SET value = ? WHERE key = 'PAUSE_TIME'",
                       (str(int(acked["PAUSE_TIME"]) - 1),))
            db.commit()
            db.close()
        try:
            now = read_store(store) if os.path.exists(store) else {}
        except Exception as e:  # noqa: BLE001 - any failure to open is a finding
            problems.append("kill %d: the store does not open: %s" % (kills, e))
            lost += len(acked)
            break
        for key, value in list(acked.items()):
            if key not in now:
                lost += 1
                problems.append("kill %d: %s missing (acknowledged %r)" % (kills, key, value))
            elif now[key] != value and (not in_flight or older(key, now[key], value)):
                lost += 1
                problems.append("kill %d: %s is %r, acknowledged %r" % (kills, key, now[key], value))
        # What the store holds now is where the next run starts.
        for key, value in now.items():
            acked[key] = value
        aside = [n for n in os.listdir(data) if ".damaged-" in n]
        if aside:
            problems.append("kill %d: a store was set aside: %s" % (kills, aside))
            break

    print("kill soak: kills %d (%d with steps in flight), runs that ended themselves %d, "
          "acknowledged writes %d, lost %d" % (kills, mid_step, exits, acked_writes, lost))
    for p in problems[:20]:
        print("  " + p)
    if args.keep:
        print("data kept in " + data)
    else:
        shutil.rmtree(data, ignore_errors=True)
    return 1 if lost or problems else 0


if __name__ == "__main__":
    sys.exit(main())
