#!/usr/bin/python3
"""Measures the generated sounds, since nobody can listen to them in CI.

Decodes every file the way a player would (Vorbis with oggdec, MP3 with
libmpg123 and its gapless trimming) and prints duration, peak, RMS, clipped
samples; for the tunes the jump across the loop point against the tune's own
sample-to-sample steps; for the pops the pitch they end on.

usage: soundcheck.py --out assets
"""

import argparse
import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SOUND_DIR = os.path.join("sound", "android")
POPS = ["clearUp1.ogg", "clearUp2.ogg", "clearUp3.ogg", "clearUp4.ogg", "clearUp5.ogg", "good.ogg"]


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, ch).T, rate


def decode_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
        return read_wav(wav)


def decode_mp3(path):
    lib = ctypes.CDLL(ctypes.util.find_library("mpg123"))
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_init()
    err = ctypes.c_int()
    h = lib.mpg123_new(None, ctypes.byref(err))
    if lib.mpg123_open(h, path.encode()) != 0:
        raise RuntimeError("mpg123 cannot open " + path)
    rate, ch, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(ch), ctypes.byref(enc))
    chunks = []
    buf = ctypes.create_string_buffer(1 << 16)
    done = ctypes.c_size_t()
    while True:
        r = lib.mpg123_read(h, buf, len(buf), ctypes.byref(done))
        if done.value:
            chunks.append(buf.raw[:done.value])
        if r != 0 and r != -10:        # MPG123_OK, MPG123_NEW_FORMAT
            break
    lib.mpg123_close(h)
    lib.mpg123_delete(h)
    data = np.frombuffer(b"".join(chunks), dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, ch.value).T, rate.value


def db(x):
    return 20.0 * np.log10(max(x, 1e-9))


def pitch(mono, rate, skip_s):
    """Frequency of the strongest partial between 200 Hz and 2 kHz after skip_s."""
    seg = mono[int(skip_s * rate):int((skip_s + 0.12) * rate)]
    spectrum = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), 1 << 16))
    f = np.fft.rfftfreq(1 << 16, 1.0 / rate)
    sel = (f > 200) & (f < 2000)
    return f[sel][np.argmax(spectrum[sel])]


def onset(mono, rate):
    return np.argmax(np.abs(mono) > 0.05) / rate


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    folder = os.path.join(args.out, SOUND_DIR)
    total = 0
    print("%-18s %8s %7s %8s %8s %6s %s" % ("file", "bytes", "secs", "peak dB", "rms dB", "clip", "notes"))
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        size = os.path.getsize(path)
        total += size
        x, rate = decode_mp3(path) if name.endswith(".mp3") else decode_ogg(path)
        mono = x.mean(axis=0)
        peak = np.max(np.abs(x))
        rms = np.sqrt(np.mean(x * x))
        clip = int(np.sum(np.abs(x) >= 0.999))
        notes = ""
        if name.endswith(".mp3"):
            steps = np.abs(np.diff(x, axis=1))
            seam = np.abs(x[:, 0] - x[:, -1])
            slope_end = x[:, -1] - x[:, -2]
            slope_start = x[:, 1] - x[:, 0]
            near = np.concatenate([steps[:, :200], steps[:, -200:]], axis=1)
            curve = np.abs(np.diff(np.concatenate([x[:, -3:], x[:, :3]], axis=1), 2, axis=1)).max()
            curves = np.abs(np.diff(x, 2, axis=1))
            notes = ("seam step %.4f (largest step within 200 samples of it %.4f; 99.9%% of all "
                     "steps below %.4f); seam curvature %.4f (99.9%% below %.4f); slope end %s "
                     "start %s; samples %d" % (
                         seam.max(), near.max(), np.percentile(steps, 99.9), curve,
                         np.percentile(curves, 99.9), np.round(slope_end, 4),
                         np.round(slope_start, 4), x.shape[1]))
        elif name in POPS:
            t0 = onset(mono, rate)
            notes = "onset %.3f s, ends on %.0f Hz" % (t0, pitch(mono, rate, t0 + 0.03))
        print("%-18s %8d %7.3f %8.2f %8.2f %6d %s" % (name, size, x.shape[1] / rate, db(peak), db(rms), clip, notes))
    print("total %d bytes" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main())
