#!/usr/bin/python3
"""Seeds for the store target: stores as the engine writes them (our table, our
application id), each as a 4-byte little-endian length, the file, then its -wal."""
import os
import shutil
import sqlite3
import struct
import sys
import tempfile

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
tmp = tempfile.mkdtemp()


def store(name, rows, keep_wal):
    path = os.path.join(tmp, name)
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA page_size=512")  # small inputs fuzz faster
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA wal_autocheckpoint=0")
    db.execute("CREATE TABLE pond_defaults(key TEXT PRIMARY KEY NOT NULL, "
               "type INTEGER NOT NULL, value TEXT NOT NULL)")
    db.execute("PRAGMA application_id=%d" % 0x706F6E64)
    db.execute("PRAGMA user_version=1")
    if not keep_wal:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    for batch in rows:
        db.execute("BEGIN")
        for key, kind, value in batch:
            db.execute("INSERT OR REPLACE INTO pond_defaults VALUES(?, ?, ?)", (key, kind, value))
        db.execute("COMMIT")
    if not keep_wal:
        db.close()
    main = open(path, "rb").read()
    wal = open(path + "-wal", "rb").read() if os.path.exists(path + "-wal") else b""
    if keep_wal:
        db.close()
    with open(os.path.join(out, name), "wb") as f:
        f.write(struct.pack("<I", len(main)) + main + wal)


game = [("LIFE_COUNT", 1, "3"), ("GOLD", 1, "2500"), ("LEVEL", 1, "7"),
        ("PAUSE_TIME", 4, "1800000000"), ("IS_SOUND_ON", 0, "false")]
# Rows in transactions, as lists: the engine commits each write on its own.
store("closed", [game], False)
store("with-wal", [[row] for row in game] + [[("GOLD", 1, "2400")], [("LEVEL_SCORE_1", 1, "5000")]], True)
store("many", [[("key%d" % i, 4, "v" * (i % 50)) for i in range(120)]], True)
shutil.rmtree(tmp)
