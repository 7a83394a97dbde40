#!/usr/bin/python3
"""Synthesises the game's two music loops and its seventeen sound effects.

Everything is made here from numbers: additive and FM voices with envelopes,
filtered noise for percussion, a synthetic room for reverb.  The two tunes are
rendered on a circular timeline (note tails and reverb past the end wrap round
to the start), so the last sample of a tune runs straight into its first one
and the loop has no seam.  Only the spoken cues start from espeak-ng.

Encoders: lame (MP3, 96 kbit/s CBR, no tags) and oggenc (Vorbis q3 with a
fixed stream serial); sox -R for the voice processing.  Every random source is
seeded, so the same input gives the same bytes.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
TAU = 2.0 * np.pi

# Bump to change every stream serial at once; each file adds its own index.
OGG_SERIAL_BASE = 0x62756200

SOUND_DIR = os.path.join("sound", "android")


# ---------------------------------------------------------------------------
# Small DSP kit
# ---------------------------------------------------------------------------

def midi_hz(m):
    return 440.0 * 2.0 ** ((np.asarray(m, dtype=float) - 69.0) / 12.0)


_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    pc = _PC[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc + 12 * (int(rest) + 1)


def secs(n):
    return np.arange(n) / SR


def nsamp(seconds):
    return max(1, int(round(seconds * SR)))


def fade_edges(x, fade_in=0.002, fade_out=0.004):
    x = x.copy()
    a = min(len(x), nsamp(fade_in))
    b = min(len(x), nsamp(fade_out))
    x[:a] *= np.linspace(0.0, 1.0, a)
    x[len(x) - b:] *= np.linspace(1.0, 0.0, b)
    return x


def release_env(n, hold, release):
    """1 for `hold` seconds, then a cosine fall to 0 over `release` seconds."""
    t = secs(n)
    e = np.ones(n)
    tail = t > hold
    u = np.clip((t[tail] - hold) / max(release, 1e-4), 0.0, 1.0)
    e[tail] = 0.5 + 0.5 * np.cos(np.pi * u)
    return e


def attack_env(n, attack):
    t = secs(n)
    return np.clip(t / max(attack, 1e-4), 0.0, 1.0) ** 1.5


def fft_filter(x, response):
    """Zero-phase filter: response(freqs_hz) -> gain."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / SR)
    return np.fft.irfft(spectrum * response(f), len(x))


def band(f, lo, hi, slope=2.0):
    """Soft band-pass gain: flat between lo and hi, rolling off outside."""
    g = np.ones_like(f)
    if lo > 0:
        g *= 1.0 / (1.0 + (lo / np.maximum(f, 1.0)) ** (2 * slope))
    if hi is not None:
        g *= 1.0 / (1.0 + (f / hi) ** (2 * slope))
    return g


def tv_filter(x, gain_at):
    """Time-varying spectral filter (STFT overlap-add).

    gain_at(t_seconds, freqs_hz) -> gain for the frame centred at t.
    """
    size, hop = 1024, 256
    win = np.hanning(size)
    pad = np.concatenate([np.zeros(size), x, np.zeros(size)])
    out = np.zeros_like(pad)
    norm = np.zeros_like(pad)
    f = np.fft.rfftfreq(size, 1.0 / SR)
    for start in range(0, len(pad) - size, hop):
        seg = pad[start:start + size] * win
        t = (start + size / 2 - size) / SR
        spectrum = np.fft.rfft(seg) * gain_at(t, f)
        out[start:start + size] += np.fft.irfft(spectrum, size) * win
        norm[start:start + size] += win * win
    out /= np.maximum(norm, 1e-6)
    return out[size:size + len(x)]


def sweep_phase(freq):
    """Phase of an oscillator whose frequency follows the array `freq`."""
    return TAU * np.cumsum(freq) / SR


def fm(n, fc, ratio, index, phase0=0.0):
    """Two-operator FM; index may be an array (its envelope)."""
    t = secs(n)
    return np.sin(TAU * fc * t + index * np.sin(TAU * fc * ratio * t) + phase0)


def additive(n, f0, amps, detune_cents=0.0, inharm=0.0):
    t = secs(n)
    out = np.zeros(n)
    f0 = f0 * 2.0 ** (detune_cents / 1200.0)
    for k, a in enumerate(amps, start=1):
        fk = f0 * k * (1.0 + inharm * k * k)
        if fk >= 18000.0 or a == 0.0:
            continue
        out += a * np.sin(TAU * fk * t + 0.7 * k)
    return out


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def level(x, peak, rms_db):
    """Scales to the loudness `rms_db` (dBFS) unless that would pass `peak`."""
    p = np.max(np.abs(x))
    r = np.sqrt(np.mean(x * x))
    if p == 0:
        return x
    return x * min(peak / p, 10.0 ** (rms_db / 20.0) / r)


def soft_clip(x, drive):
    return np.tanh(drive * x) / np.tanh(drive)


# ---------------------------------------------------------------------------
# Instruments (mono note generators: freq in Hz, dur in seconds)
# ---------------------------------------------------------------------------

def inst_pad(f, dur, vel):
    rel = 0.9
    n = nsamp(dur + rel)
    amps = [1.0 / k ** 1.6 for k in range(1, 11)]
    tone = (additive(n, f, amps, -7.0) + additive(n, f, amps, +7.0)
            + 0.6 * additive(n, f * 0.5, amps[:4], 3.0))
    t = secs(n)
    tone *= 1.0 + 0.08 * np.sin(TAU * 0.35 * t)
    env = attack_env(n, 0.45) * release_env(n, dur, rel)
    return vel * 0.25 * tone * env


def inst_epiano(f, dur, vel):
    rel = 0.25
    n = nsamp(dur + rel)
    t = secs(n)
    idx = 1.1 * np.exp(-t / 0.45) + 0.15
    tone = fm(n, f, 1.0, idx)
    tone += 0.25 * np.exp(-t / 0.04) * np.sin(TAU * 7.0 * f * t)
    env = attack_env(n, 0.004) * np.exp(-t / 1.4) * release_env(n, dur, rel)
    return vel * tone * env


def inst_bell(f, dur, vel):
    n = nsamp(max(dur, 0.3) + 1.6)
    t = secs(n)
    tone = 0.75 * np.sin(TAU * f * t) * np.exp(-t / 1.1)
    tone += 0.35 * fm(n, f, 3.5, 1.4 * np.exp(-t / 0.25)) * np.exp(-t / 0.5)
    tone += 0.08 * np.sin(TAU * 2.0 * f * t) * np.exp(-t / 0.3)
    env = attack_env(n, 0.003) * release_env(n, dur + 1.2, 0.4)
    return vel * tone * env


def inst_flute(f, dur, vel, rng):
    rel = 0.18
    n = nsamp(dur + rel)
    t = secs(n)
    vib = 1.0 + 0.004 * np.sin(TAU * 5.0 * t) * np.clip((t - 0.25) / 0.3, 0, 1)
    ph = sweep_phase(f * vib)
    tone = np.sin(ph) + 0.18 * np.sin(2 * ph) + 0.05 * np.sin(3 * ph)
    breath = fft_filter(rng.standard_normal(n), lambda fr: band(fr, f, 3 * f, 1.5))
    tone += 0.04 * breath / (np.std(breath) + 1e-9)
    env = attack_env(n, 0.07) * release_env(n, dur, rel)
    return vel * 0.7 * tone * env


def inst_soft_bass(f, dur, vel):
    rel = 0.15
    n = nsamp(dur + rel)
    t = secs(n)
    ph = TAU * f * t
    tone = np.sin(ph) + 0.25 * np.sin(2 * ph) + 0.07 * np.sin(3 * ph)
    env = attack_env(n, 0.012) * (0.8 + 0.2 * np.exp(-t / 0.6)) * release_env(n, dur, rel)
    return vel * tone * env


def inst_pluck_bass(f, dur, vel):
    rel = 0.04
    n = nsamp(dur + rel)
    t = secs(n)
    tone = 0.8 * fm(n, f, 1.0, 1.6 * np.exp(-t / 0.09) + 0.35) + 0.5 * np.sin(TAU * f * t)
    env = attack_env(n, 0.003) * np.exp(-t / 0.6) * release_env(n, dur, rel)
    return vel * tone * env


def inst_pluck(f, dur, vel):
    n = nsamp(dur + 0.35)
    t = secs(n)
    tone = fm(n, f, 2.0, 1.3 * np.exp(-t / 0.07))
    tone += 0.3 * np.sin(TAU * 4.0 * f * t) * np.exp(-t / 0.03)
    env = attack_env(n, 0.002) * np.exp(-t / 0.16) * release_env(n, dur, 0.3)
    return vel * tone * env


def inst_lead(f, dur, vel):
    rel = 0.09
    n = nsamp(dur + rel)
    t = secs(n)
    vib = 1.0 + 0.006 * np.sin(TAU * 5.5 * t) * np.clip((t - 0.18) / 0.2, 0, 1)
    ph = sweep_phase(f * vib)
    idx = 1.6 * np.exp(-t / 0.12) + 0.75
    tone = np.sin(ph + idx * np.sin(ph)) + 0.35 * np.sin(ph)
    env = attack_env(n, 0.006) * (0.6 + 0.4 * np.exp(-t / 0.25)) * release_env(n, dur, rel)
    return vel * 0.8 * tone * env


def inst_glock(f, dur, vel):
    n = nsamp(0.9)
    t = secs(n)
    tone = np.sin(TAU * f * t) * np.exp(-t / 0.35)
    tone += 0.3 * np.sin(TAU * 2.76 * f * t) * np.exp(-t / 0.08)
    tone += 0.12 * np.sin(TAU * 5.4 * f * t) * np.exp(-t / 0.03)
    return vel * tone * attack_env(n, 0.001)


class Drums:
    """Percussion templates, made once from seeded noise and reused."""

    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)
        self.kick = [self._kick() for _ in range(2)]
        self.clap = [self._clap() for _ in range(3)]
        self.snare = [self._snare() for _ in range(3)]
        self.hat = [self._hat(0.022) for _ in range(4)]
        self.open_hat = [self._hat(0.16)]
        self.shaker = [self._shaker() for _ in range(4)]
        self.rim = [self._rim()]
        self.crash = [self._crash()]

    def _noise(self, n):
        return self.rng.standard_normal(n)

    def _kick(self):
        n = nsamp(0.45)
        t = secs(n)
        f = 46.0 + 110.0 * np.exp(-t / 0.03)
        body = np.sin(sweep_phase(f)) * np.exp(-t / 0.2)
        click = fft_filter(self._noise(n), lambda fr: band(fr, 800, 5000)) * np.exp(-t / 0.003)
        return fade_edges(body + 0.15 * click / np.max(np.abs(click)), 0.0005, 0.02)

    def _clap(self):
        n = nsamp(0.35)
        t = secs(n)
        noise = fft_filter(self._noise(n), lambda fr: band(fr, 900, 3500, 1.5))
        noise /= np.std(noise)
        env = np.zeros(n)
        for k, d in enumerate((0.0, 0.011, 0.022)):
            tt = np.clip(t - d, 0, None)
            env += (t >= d) * np.exp(-tt / 0.006) * (0.7 + 0.15 * k)
        env += (t >= 0.03) * np.exp(-np.clip(t - 0.03, 0, None) / 0.07) * 0.6
        tone = 0.3 * np.sin(TAU * 190.0 * t) * np.exp(-t / 0.03)
        return fade_edges(noise * env * 0.35 + tone, 0.0005, 0.02)

    def _snare(self):
        n = nsamp(0.25)
        t = secs(n)
        noise = fft_filter(self._noise(n), lambda fr: band(fr, 1500, 7000, 1.2))
        noise /= np.std(noise)
        tone = np.sin(TAU * 210.0 * t) * np.exp(-t / 0.04)
        return fade_edges(0.3 * noise * np.exp(-t / 0.06) + 0.5 * tone, 0.0005, 0.02)

    def _hat(self, tau):
        n = nsamp(tau * 6 + 0.02)
        t = secs(n)
        noise = fft_filter(self._noise(n), lambda fr: band(fr, 7000, 15000, 2.0))
        noise /= np.std(noise)
        return fade_edges(0.3 * noise * np.exp(-t / tau), 0.0005, 0.01)

    def _shaker(self):
        n = nsamp(0.14)
        t = secs(n)
        noise = fft_filter(self._noise(n), lambda fr: band(fr, 4500, 11000, 1.5))
        noise /= np.std(noise)
        env = attack_env(n, 0.012) * np.exp(-t / 0.035)
        return fade_edges(0.3 * noise * env, 0.0005, 0.01)

    def _rim(self):
        n = nsamp(0.12)
        t = secs(n)
        tone = (np.sin(TAU * 1250.0 * t) * 0.6 + np.sin(TAU * 2350.0 * t) * 0.3) * np.exp(-t / 0.012)
        tick = fft_filter(self._noise(n), lambda fr: band(fr, 2000, 8000)) * np.exp(-t / 0.002)
        return fade_edges(tone + 0.2 * tick / np.max(np.abs(tick)), 0.0005, 0.01)

    def _crash(self):
        n = nsamp(2.2)
        t = secs(n)
        noise = fft_filter(self._noise(n), lambda fr: band(fr, 3500, 14000, 1.2))
        noise /= np.std(noise)
        return fade_edges(0.25 * noise * np.exp(-t / 0.7) * attack_env(n, 0.003), 0.0005, 0.2)

    def hit(self, kind, k):
        bank = getattr(self, kind)
        return bank[k % len(bank)]


# ---------------------------------------------------------------------------
# Circular multitrack and effects for the loops
# ---------------------------------------------------------------------------

class Track:
    def __init__(self, n, gain=1.0, send=0.0):
        self.buf = np.zeros((2, n))
        self.gain = gain
        self.send = send

    def add(self, sig, start, pan=0.0, gain=1.0):
        """Adds a mono signal at sample `start`, wrapping past the end."""
        n = self.buf.shape[1]
        ang = (pan + 1.0) * np.pi / 4.0
        lr = (np.cos(ang) * gain, np.sin(ang) * gain)
        pos = int(start) % n
        done = 0
        while done < len(sig):
            take = min(len(sig) - done, n - pos)
            for ch in range(2):
                self.buf[ch, pos:pos + take] += lr[ch] * sig[done:done + take]
            done += take
            pos = 0

    def echo(self, delay_s, feedback, repeats, spread=0.6):
        """Circular ping-pong echo, so repeats wrap round the loop as well."""
        d = nsamp(delay_s)
        dry = self.buf.copy()
        mono = dry.sum(axis=0) * 0.5
        for k in range(1, repeats + 1):
            g = feedback ** k
            side = spread if k % 2 else -spread
            ang = (side + 1.0) * np.pi / 4.0
            shifted = np.roll(mono, d * k)
            self.buf[0] += g * np.cos(ang) * shifted
            self.buf[1] += g * np.sin(ang) * shifted


def room_ir(seconds, seed, predelay=0.018):
    """Stereo impulse response: decaying noise, high bands dying first."""
    rng = np.random.default_rng(seed)
    n = nsamp(seconds)
    t = secs(n)
    out = []
    for ch in range(2):
        noise = rng.standard_normal(n)
        spectrum = np.fft.rfft(noise)
        f = np.fft.rfftfreq(n, 1.0 / SR)
        ir = np.zeros(n)
        # Decay time of each band as a share of the response's length.
        for lo, hi, share in ((0, 400, 1.0), (400, 2000, 0.85), (2000, 6000, 0.6), (6000, None, 0.35)):
            part = np.fft.irfft(spectrum * band(f, lo, hi, 3.0), n)
            ir += part * np.exp(-6.9 * t / (share * seconds))
        ir *= attack_env(n, 0.01)
        ir = np.concatenate([np.zeros(nsamp(predelay)), ir])[:n]
        out.append(ir / np.sqrt(np.sum(ir * ir)))
    return out


def circular_reverb(x, ir):
    n = x.shape[1]
    wet = np.zeros_like(x)
    for ch in range(2):
        h = np.zeros(n)
        m = min(n, len(ir[ch]))
        h[:m] = ir[ch][:m]
        wet[ch] = np.fft.irfft(np.fft.rfft(x[ch]) * np.fft.rfft(h), n)
    return wet


def mixdown(tracks, ir, wet_gain, rms_db, peak=0.89):
    n = tracks[0].buf.shape[1]
    dry = np.zeros((2, n))
    send = np.zeros((2, n))
    for tr in tracks:
        dry += tr.gain * tr.buf
        send += tr.gain * tr.send * tr.buf
    out = dry + wet_gain * circular_reverb(send, ir)
    out -= out.mean(axis=1, keepdims=True)
    return level(out, peak, rms_db)


# ---------------------------------------------------------------------------
# Harmony and notation
# ---------------------------------------------------------------------------

_QUALITY = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "7sus": (0, 5, 7, 10), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
}


def chord(symbol):
    """'Bbmaj7' -> (root pitch class, bass pitch class, intervals)."""
    main, _, slash = symbol.partition("/")
    i = 1
    while i < len(main) and main[i] in "#b":
        i += 1
    root = note(main[:i] + "0") % 12
    bass = note(slash + "0") % 12 if slash else root
    return root, bass, _QUALITY[main[i:]]


def voice(root, intervals, low):
    """Close voicing with every tone in [low, low + 12)."""
    out = []
    for iv in intervals:
        pc = (root + iv) % 12
        m = low + ((pc - low) % 12)
        out.append(m)
    return sorted(out)


def in_range(pc, low):
    return low + ((pc - low) % 12)


def parse_bar(text):
    """'E5:0.5 r:1 ...' -> [(beat, length, midi or None)]; a bar has 4 beats."""
    events, beat = [], 0.0
    for tok in text.split():
        name, length = tok.split(":")
        length = float(length)
        events.append((beat, length, None if name == "r" else note(name)))
        beat += length
    if abs(beat - 4.0) > 1e-9:
        raise ValueError("bar of %g beats: %s" % (beat, text))
    return events


# ---------------------------------------------------------------------------
# The two tunes
# ---------------------------------------------------------------------------

MENU_BPM = 90
MENU_CHORDS = ["Fmaj7", "Am7", "Bbmaj7", "C", "Dm7", "Am7", "Gm7", "C7sus|C7",
               "Fmaj7", "Am7", "Bbmaj7", "Gm7", "Dm7", "Bbmaj7", "Gm7", "C7sus|C7"]
MENU_MELODY = [
    "C6:1.5 A5:0.5 G5:1 A5:1", "E5:2 r:1 C5:1", "D5:1.5 F5:0.5 A5:1 G5:1", "G5:3 r:1",
    "F5:1.5 A5:0.5 C6:1 D6:1", "C6:1.5 A5:0.5 E5:2", "F5:1 G5:1 Bb5:1 A5:1", "G5:3 r:1",
    "C6:1.5 A5:0.5 G5:1 A5:1", "E6:2 D6:1 C6:1", "D6:1.5 C6:0.5 A5:1 F5:1", "G5:2 Bb5:1 A5:1",
    "A5:1.5 F5:0.5 D5:1 F5:1", "D5:1 F5:1 A5:1 C6:1", "Bb5:1.5 A5:0.5 G5:1 F5:1", "F5:2 E5:1 G5:1",
]

PLAY_BPM = 128
PLAY_CHORDS = ["C", "G/B", "Am", "F", "C", "G", "F", "G",
               "F", "G", "Em", "Am", "Dm", "G", "F", "G",
               "C", "G/B", "Am", "F", "Dm", "G", "F", "G"]
_PLAY_A = [
    "E5:0.5 G5:0.5 C6:0.5 G5:0.5 A5:0.5 G5:0.5 E5:1",
    "D5:0.5 G5:0.5 B5:0.5 G5:0.5 A5:1 G5:1",
    "C6:0.5 B5:0.5 A5:0.5 E5:0.5 A5:1 C6:1",
    "A5:1.5 G5:0.5 F5:1 r:1",
]
PLAY_MELODY = _PLAY_A + [
    "E5:0.5 G5:0.5 C6:0.5 G5:0.5 D6:0.5 C6:0.5 G5:1",
    "B5:0.5 D6:0.5 G6:0.5 D6:0.5 B5:1 G5:1",
    "A5:0.5 C6:0.5 F6:0.5 E6:0.5 D6:1 C6:1",
    "D6:1.5 B5:0.5 G5:1 r:1",
    "C6:1 A5:0.5 C6:0.5 F6:1 E6:1",
    "D6:1 B5:0.5 D6:0.5 G6:2",
    "E6:0.5 D6:0.5 B5:0.5 G5:0.5 B5:1 E6:1",
    "C6:1.5 B5:0.5 A5:2",
    "F5:0.5 A5:0.5 D6:0.5 A5:0.5 F6:1 E6:1",
    "D6:0.5 B5:0.5 G5:0.5 B5:0.5 D6:1 F6:1",
    "A5:0.5 C6:0.5 F6:0.5 C6:0.5 A5:1 C6:1",
    "D6:1 B5:1 G5:0.5 A5:0.5 B5:1",
] + _PLAY_A + [
    "F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:1 F5:1",
    "G5:0.5 B5:0.5 D6:0.5 G6:0.5 F6:1 D6:1",
    "C6:1 A5:0.5 C6:0.5 D6:1 E6:1",
    "D6:1.5 B5:0.5 G5:1 r:1",
]


def render_menu():
    beat = 60.0 / MENU_BPM
    bars = len(MENU_CHORDS)
    n = int(round(bars * 4 * beat * SR))
    rng = np.random.default_rng(9001)
    at = lambda b, bt: int(round((b * 4 + bt) * beat * SR))

    pad = Track(n, gain=0.55, send=0.5)
    keys = Track(n, gain=0.5, send=0.35)
    bass = Track(n, gain=0.7, send=0.05)
    bell = Track(n, gain=0.6, send=0.45)
    flute = Track(n, gain=0.35, send=0.4)
    perc = Track(n, gain=0.55, send=0.15)
    drums = Drums(seed=71)

    for b in range(bars):
        halves = MENU_CHORDS[b].split("|")
        span = 4.0 / len(halves)
        for h, sym in enumerate(halves):
            root, low, ivs = chord(sym)
            for k, m in enumerate(voice(root, ivs, 55)):
                pad.add(inst_pad(midi_hz(m), span * beat, 0.8), at(b, h * span),
                        pan=(-0.5 if k % 2 else 0.5))
            arp = voice(root, ivs, 60)
            arp = arp + [arp[0] + 12]
            steps = int(span * 2)
            order = [0, 2, 1, 3, 4, 3, 2, 1]
            for s in range(steps):
                m = arp[order[(s + h * steps) % len(order)] % len(arp)]
                vel = (0.34 if s % 2 == 0 else 0.26) * (1.0 + 0.06 * rng.standard_normal())
                jitter = int(rng.integers(-80, 80))
                keys.add(inst_epiano(midi_hz(m), 1.1 * beat, vel),
                         at(b, h * span + s * 0.5) + jitter, pan=-0.25)
            bm = in_range(low, 36)
            if span == 4.0:
                bass.add(inst_soft_bass(midi_hz(bm), 2.85 * beat, 0.6), at(b, 0))
                bass.add(inst_soft_bass(midi_hz(in_range((low + 7) % 12, 36)), 0.9 * beat, 0.45), at(b, 3))
            else:
                bass.add(inst_soft_bass(midi_hz(bm), (span - 0.15) * beat, 0.6), at(b, h * span))

        for bt, ln, m in parse_bar(MENU_MELODY[b]):
            if m is None:
                continue
            bell.add(inst_bell(midi_hz(m), ln * beat, 0.55), at(b, bt), pan=0.1)
            if b >= 8:
                flute.add(inst_flute(midi_hz(m - 12), ln * beat * 0.95, 0.4, rng), at(b, bt), pan=-0.15)

        for s in range(8):
            perc.add(drums.hit("shaker", s), at(b, s * 0.5), pan=0.35,
                     gain=0.4 if s % 2 else 0.22)
        perc.add(drums.hit("kick", b), at(b, 0), gain=0.55)
        perc.add(drums.hit("kick", b + 1), at(b, 2.5), gain=0.35)
        perc.add(drums.hit("rim", 0), at(b, 1), pan=-0.2, gain=0.16)
        perc.add(drums.hit("rim", 0), at(b, 3), pan=-0.2, gain=0.2)

    bell.echo(1.5 * beat, 0.32, 4)
    ir = room_ir(2.4, seed=404)
    return mixdown([pad, keys, bass, bell, flute, perc], ir, wet_gain=0.55, rms_db=-17.0)


def render_play():
    beat = 60.0 / PLAY_BPM
    bars = len(PLAY_CHORDS)
    n = int(round(bars * 4 * beat * SR))
    rng = np.random.default_rng(1234)
    at = lambda b, bt: int(round((b * 4 + bt) * beat * SR))

    drums_t = Track(n, gain=0.75, send=0.08)
    bass = Track(n, gain=0.6, send=0.0)
    stabs = Track(n, gain=0.42, send=0.25)
    pad = Track(n, gain=0.3, send=0.5)
    lead = Track(n, gain=0.42, send=0.22)
    glock = Track(n, gain=0.3, send=0.35)
    drums = Drums(seed=33)

    bass_pat = [(0.0, 0.42, 0), (0.5, 0.2, 0), (1.0, 0.42, 12), (1.5, 0.42, 0),
                (2.0, 0.42, 7), (2.5, 0.2, 0), (3.0, 0.42, 12), (3.5, 0.42, 7)]

    for b in range(bars):
        root, low, ivs = chord(PLAY_CHORDS[b])
        section = b // 8          # 0: A, 1: B, 2: A'
        last_of_phrase = b % 8 == 7

        # Drums.
        for kb in (0.0, 2.0, 2.5) if not last_of_phrase else (0.0, 2.0):
            drums_t.add(drums.hit("kick", int(kb * 2)), at(b, kb), gain=0.9)
        drums_t.add(drums.hit("clap", b), at(b, 1), gain=0.55)
        if last_of_phrase:
            for k, fb in enumerate((3.0, 3.25, 3.5, 3.75)):
                drums_t.add(drums.hit("snare", k), at(b, fb), gain=0.3 + 0.1 * k)
        else:
            drums_t.add(drums.hit("clap", b + 1), at(b, 3), gain=0.55)
        step = 0.25 if section == 1 else 0.5
        for s in range(int(4 / step)):
            bt = s * step
            off = abs(bt - round(bt)) > 1e-9
            g = 0.42 if off and abs((bt % 1) - 0.5) < 1e-9 else 0.22
            if section == 1 and abs((bt * 4) % 2 - 1) < 1e-9:
                g = 0.14
            if b % 2 == 1 and abs(bt - 3.5) < 1e-9:
                drums_t.add(drums.hit("open_hat", 0), at(b, bt), pan=0.3, gain=0.35)
            else:
                drums_t.add(drums.hit("hat", s), at(b, bt), pan=0.3, gain=g)
        if b % 8 == 0:
            drums_t.add(drums.hit("crash", 0), at(b, 0), pan=-0.3, gain=0.45)

        # Bass.
        for bt, ln, iv in bass_pat:
            m = in_range(low, 33) + iv
            vel = 0.62 if bt == int(bt) else 0.5
            bass.add(inst_pluck_bass(midi_hz(m), ln * beat, vel), at(b, bt))

        # Off-beat chord stabs, a pad under the middle section, glockenspiel in the last.
        tones = voice(root, ivs, 60)
        for bt in (0.5, 1.5, 2.5, 3.5):
            for k, m in enumerate(tones):
                stabs.add(inst_pluck(midi_hz(m), 0.2 * beat, 0.22), at(b, bt) + 60 * k, pan=0.3)
        pad_vel = 0.75 if section == 1 else 0.35
        for k, m in enumerate(voice(root, ivs, 55)):
            pad.add(inst_pad(midi_hz(m), 4 * beat, pad_vel), at(b, 0), pan=(-0.6 if k % 2 else 0.6))
        if section == 2:
            arp = voice(root, ivs, 79)
            for s in range(8):
                m = arp[[0, 1, 2, 1, 0, 2, 1, 2][s] % len(arp)]
                glock.add(inst_glock(midi_hz(m), 0.4, 0.3 if s % 2 else 0.42),
                          at(b, s * 0.5), pan=-0.45)

        # Melody.
        for bt, ln, m in parse_bar(PLAY_MELODY[b]):
            if m is None:
                continue
            vel = 0.6 * (1.0 + 0.05 * rng.standard_normal())
            lead.add(inst_lead(midi_hz(m), ln * beat * 0.92, vel), at(b, bt))

    lead.echo(0.75 * beat, 0.28, 3)
    ir = room_ir(1.6, seed=505)
    return mixdown([drums_t, bass, stabs, pad, lead, glock], ir, wet_gain=0.45, rms_db=-15.0)


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

# The game starts every pop of one cleared group at the same moment, while the
# bubbles themselves burst one after another (0.22, 0.37, 0.52, 0.67, 0.72 and
# 0.77 s after the clearing starts, the sounds 0.18 s after it).  Each pop
# therefore carries its bubble's lead-in, so the pops rise in step with the
# bursts.
POP_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6"]
POP_LEAD_IN = [0.04, 0.19, 0.34, 0.49, 0.54, 0.59]


def fx_pop(grade):
    """grade 0..5: clearUp1..clearUp5, good."""
    f = float(midi_hz(note(POP_NOTES[grade])))
    dur = 0.16 + 0.03 * grade
    n = nsamp(dur + (0.35 if grade >= 3 else 0.0))
    t = secs(n)
    # A bubble pop: a short upward chirp ending on the note, with a wet tick.
    freq = f * (0.55 + 0.45 * (1.0 - np.exp(-t / 0.012)))
    ph = sweep_phase(freq)
    body = (np.sin(ph) + 0.3 * np.sin(2 * ph)) * np.exp(-t / (0.045 + 0.006 * grade))
    rng = np.random.default_rng(600 + grade)
    tick = fft_filter(rng.standard_normal(n), lambda fr: band(fr, 2500, 9000)) * np.exp(-t / 0.0025)
    tick /= np.max(np.abs(tick))
    ring = 0.35 * np.sin(TAU * 2 * f * t) * np.exp(-t / 0.07)
    x = body + 0.25 * tick + ring
    if grade >= 3:
        # Higher grades add a sparkle: the note's fifth and octave as bells.
        for k, (mult, d) in enumerate(((1.5, 0.05), (2.0, 0.1))):
            tt = np.clip(t - d, 0, None)
            x += (t >= d) * 0.22 * np.sin(TAU * f * mult * 2 * tt) * np.exp(-tt / 0.12) * (1 + 0.3 * (grade - 3))
    x = fade_edges(normalise(x, 0.8 + 0.02 * grade), 0.0005, 0.02)
    return np.concatenate([np.zeros(nsamp(POP_LEAD_IN[grade])), x])


def fx_thump():
    n = nsamp(0.26)
    t = secs(n)
    f = 95.0 + 120.0 * np.exp(-t / 0.02)
    body = np.sin(sweep_phase(f)) * np.exp(-t / 0.055)
    knock = np.sin(TAU * 520.0 * t) * np.exp(-t / 0.018) * 0.35
    rng = np.random.default_rng(3)
    tap = fft_filter(rng.standard_normal(n), lambda fr: band(fr, 1200, 5000)) * np.exp(-t / 0.004)
    tap /= np.max(np.abs(tap))
    x = soft_clip(body + knock + 0.3 * tap, 1.5)
    return fade_edges(level(x, 0.85, -14.0), 0.0005, 0.03)


def fx_whoosh():
    n = nsamp(0.36)
    rng = np.random.default_rng(4)
    noise = rng.standard_normal(n)
    dur = n / SR

    def gain(t, f):
        u = np.clip(t / dur, 0, 1)
        centre = 700.0 * (1.0 + 4.0 * np.sin(np.pi * u * 0.8))
        width = 0.55 + 0.25 * u
        return np.exp(-0.5 * (np.log(np.maximum(f, 20.0) / centre) / width) ** 2)

    x = tv_filter(noise, gain)
    t = secs(n)
    env = np.clip(t / 0.05, 0, 1) ** 2 * np.exp(-np.clip(t - 0.05, 0, None) / 0.09)
    tone = 0.25 * np.sin(sweep_phase(500.0 + 900.0 * np.clip(t / 0.12, 0, 1))) * np.exp(-t / 0.05)
    x = x / np.std(x) * env * 0.5 + tone
    return fade_edges(level(x, 0.75, -18.0), 0.001, 0.03)


def fx_click():
    n = nsamp(0.09)
    t = secs(n)
    tock = np.sin(TAU * 1500.0 * t) * np.exp(-t / 0.007)
    body = 0.6 * np.sin(TAU * 780.0 * t) * np.exp(-t / 0.016)
    rng = np.random.default_rng(5)
    tick = fft_filter(rng.standard_normal(n), lambda fr: band(fr, 3000, 12000)) * np.exp(-t / 0.0015)
    tick /= np.max(np.abs(tick))
    x = tock + body + 0.35 * tick
    return fade_edges(level(x, 0.7, -20.0), 0.0003, 0.02)


def fx_bomb():
    n = nsamp(1.5)
    t = secs(n)
    dur = n / SR
    rng = np.random.default_rng(6)
    noise = rng.standard_normal(n)

    def gain(tt, f):
        cutoff = 180.0 + 5000.0 * np.exp(-tt / 0.12)
        return 1.0 / (1.0 + (f / cutoff) ** 3)

    body = tv_filter(noise, gain)
    body = body / np.std(body[:nsamp(0.3)]) * np.exp(-t / 0.32) * attack_env(n, 0.004)
    boom = np.sin(sweep_phase(34.0 + 70.0 * np.exp(-t / 0.09))) * np.exp(-t / 0.45) * attack_env(n, 0.003)
    crackle = np.zeros(n)
    hits = rng.integers(nsamp(0.05), nsamp(0.9), 55)
    for h in np.sort(hits):
        m = min(n - h, nsamp(0.01))
        crackle[h:h + m] += rng.uniform(0.3, 1.0) * np.exp(-np.arange(m) / 40.0) * rng.choice([-1.0, 1.0])
    crackle = fft_filter(crackle, lambda f: band(f, 1500, 7000)) * np.exp(-t / 0.4)
    crackle /= np.max(np.abs(crackle)) + 1e-9
    x = 0.55 * body + 0.9 * boom + 0.25 * crackle
    x = soft_clip(x / np.max(np.abs(x)), 3.0)
    x *= release_env(n, dur - 0.35, 0.35)
    # Vorbis overshoots on this broadband burst, hence the extra headroom.
    return fade_edges(level(x, 0.7, -14.0), 0.0003, 0.05)


def fx_rainbow():
    n = nsamp(1.4)
    t = secs(n)
    x = np.zeros(n)
    scale = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7", "C8"]
    rng = np.random.default_rng(7)
    for k, name in enumerate(scale):
        d = 0.045 * k
        f = float(midi_hz(note(name)))
        tt = np.clip(t - d, 0, None)
        on = t >= d
        tone = np.sin(TAU * f * tt) + 0.2 * np.sin(TAU * f * 2.01 * tt)
        tone *= np.exp(-tt / (0.5 - 0.025 * k)) * on
        x += tone * (0.5 + 0.5 * rng.uniform()) * 0.6
    # A soft shimmering air layer on top, trembling like light.
    air = fft_filter(rng.standard_normal(n), lambda f: band(f, 6000, 14000, 1.5))
    air = air / np.std(air) * (0.5 + 0.5 * np.sin(TAU * 11.0 * t)) * np.sin(np.pi * np.clip(t / 1.0, 0, 1)) ** 2
    x += 0.12 * air
    x *= release_env(n, 1.0, 0.4)
    return fade_edges(level(x, 0.8, -16.0), 0.001, 0.05)


def fx_hole():
    n = nsamp(1.7)
    t = secs(n)
    dur = n / SR
    # A tone spiralling downwards, wobbling faster as it sinks in.
    wob_rate = 3.0 + 9.0 * (t / dur)
    wob = np.sin(sweep_phase(wob_rate))
    f = 260.0 * np.exp(-t / 0.7) + 45.0
    ph = sweep_phase(f * (1.0 + 0.06 * wob))
    tone = np.sin(ph + 1.2 * np.exp(-t / 0.6) * np.sin(0.5 * ph)) + 0.4 * np.sin(0.5 * ph)
    rng = np.random.default_rng(8)
    noise = rng.standard_normal(n)

    def gain(tt, fr):
        u = np.clip(tt / dur, 0, 1)
        centre = 150.0 + 1500.0 * (1.0 - u) ** 2 * (0.6 + 0.4 * np.sin(TAU * (2.0 + 5.0 * u) * tt))
        return np.exp(-0.5 * (np.log(np.maximum(fr, 20.0) / max(centre, 60.0)) / 0.35) ** 2)

    swirl = tv_filter(noise, gain)
    swirl /= np.std(swirl)
    env = attack_env(n, 0.12) * release_env(n, dur - 0.5, 0.5)
    x = (0.8 * tone + 0.35 * swirl) * env * (0.8 + 0.2 * wob)
    return fade_edges(level(x, 0.85, -15.0), 0.002, 0.05)


def fx_warning():
    n = nsamp(0.5)
    t = secs(n)
    x = np.zeros(n)
    for d, name in ((0.0, "B5"), (0.2, "G5")):
        f = float(midi_hz(note(name)))
        tt = t - d
        on = (tt >= 0) & (tt < 0.16)
        ph = TAU * f * np.clip(tt, 0, None)
        tone = np.sin(ph) + 0.3 * np.sin(3 * ph) + 0.12 * np.sin(5 * ph)
        env = np.clip(tt / 0.008, 0, 1) * np.clip((0.16 - tt) / 0.02, 0, 1)
        x += tone * env * on
    return fade_edges(level(x, 0.7, -15.0), 0.001, 0.02)


def brass(f, dur, vel, bright=1.0):
    rel = 0.12
    n = nsamp(dur + rel)
    t = secs(n)
    swell = np.clip(t / 0.04, 0, 1)
    vib = 1.0 + 0.005 * np.sin(TAU * 5.5 * t) * np.clip((t - 0.2) / 0.2, 0, 1)
    ph = sweep_phase(f * vib)
    out = np.zeros(n)
    for k in range(1, 14):
        if f * k > 16000:
            break
        # Brightness opens with the attack, as a real horn's does.
        a = (1.0 / k) * np.exp(-(k - 1) * (0.55 - 0.3 * bright * swell))
        out += a * np.sin(k * ph)
    env = swell * (0.85 + 0.15 * np.exp(-t / 0.1)) * release_env(n, dur, rel)
    return vel * out * env


def fx_win():
    x = np.zeros(nsamp(2.8))
    bt = 0.13

    def put(sig, start):
        s = nsamp(start)
        m = min(len(sig), len(x) - s)
        x[s:s + m] += sig[:m]

    for k, name in enumerate(["G4", "C5", "E5"]):
        put(brass(midi_hz(note(name)), bt * 0.8, 0.5), k * bt)
    put(brass(midi_hz(note("G5")), bt * 1.6, 0.6), 3 * bt)
    put(brass(midi_hz(note("E5")), bt * 0.8, 0.5), 5 * bt)
    for name in ("C5", "E5", "G5", "C6"):
        put(brass(midi_hz(note(name)), 1.35, 0.38 if name != "C6" else 0.5), 6 * bt)
    for name in ("C3", "G3"):
        put(inst_soft_bass(midi_hz(note(name)), 1.3, 0.5), 6 * bt)
    drums = Drums(seed=12)
    put(drums.hit("crash", 0) * 0.8, 6 * bt)
    put(drums.hit("kick", 0) * 0.8, 6 * bt)
    for k, name in enumerate(["C7", "G6", "E6", "C7", "E7", "G7"]):
        put(inst_glock(midi_hz(note(name)), 0.3, 0.22), 6 * bt + 0.25 + 0.08 * k)
    x *= release_env(len(x), 2.4, 0.4)
    return fade_edges(level(x, 0.88, -14.0), 0.001, 0.05)


def fx_lose():
    x = np.zeros(nsamp(2.2))

    def put(sig, start):
        s = nsamp(start)
        m = min(len(sig), len(x) - s)
        x[s:s + m] += sig[:m]

    # A cartoon horn going wah-wah-wah-waaah: three steps down, a drooping end.
    for k, name in enumerate(["G4", "F#4", "F4"]):
        put(muted_horn(midi_hz(note(name)), 0.3, 0.0), k * 0.36)
    put(muted_horn(midi_hz(note("E4")), 1.05, 1.0), 3 * 0.36)
    x *= release_env(len(x), 1.9, 0.3)
    return fade_edges(level(x, 0.85, -14.0), 0.001, 0.05)


def muted_horn(f, dur, droop):
    rel = 0.1
    n = nsamp(dur + rel)
    t = secs(n)
    wobble = 1.0 + droop * 0.012 * np.sin(TAU * 6.0 * t) * np.clip((t - 0.2) / 0.2, 0, 1)
    bend = 2.0 ** (-droop * 2.0 * np.clip((t - 0.35) / (dur - 0.35 + 1e-9), 0, 1) ** 2 / 12.0)
    ph = sweep_phase(f * wobble * bend)
    # The "wah": brightness rises and falls over each note.
    if droop:
        wah = 0.6 + 0.4 * np.sin(TAU * 3.0 * t)
    else:
        wah = np.sin(np.pi * np.clip(t / dur, 0, 1))
    out = np.zeros(n)
    for k in range(1, 12):
        a = (1.0 / k) * np.exp(-(k - 1) * (1.1 - 0.7 * wah))
        out += a * np.sin(k * ph)
    env = np.clip(t / 0.03, 0, 1) * release_env(n, dur, rel)
    return 0.6 * out * env


def spoken(text, tmp, name, pitch, speed):
    """espeak-ng, then sox for a brighter, rounder sound; returns floats at SR."""
    raw = os.path.join(tmp, name + "_raw.wav")
    proc = os.path.join(tmp, name + "_proc.wav")
    subprocess.run(["espeak-ng", "-v", "en-us+f4", "-p", str(pitch), "-s", str(speed),
                    "-a", "100", "-w", raw, text], check=True)
    subprocess.run(["sox", "-R", "-D", "-G", raw, "-b", "16", proc,
                    "rate", "-v", str(SR), "highpass", "140", "lowpass", "9000",
                    "equalizer", "2800", "1.0q", "5", "treble", "4", "5000",
                    "bass", "-3", "200", "compand", "0.005,0.08", "-60,-60,-30,-14,0,-4", "-8", "-90",
                    "reverb", "18", "50", "35", "100", "0", "0", "gain", "-n", "-1"],
                   check=True)
    x = read_wav(proc)
    # Trim the synthesiser's silence at both ends.
    level = np.abs(x) > 0.01
    idx = np.nonzero(level)[0]
    x = x[max(0, idx[0] - nsamp(0.005)):min(len(x), idx[-1] + nsamp(0.08))]
    return fade_edges(x, 0.003, 0.04)


def fx_ready(tmp):
    voice_sig = spoken("Ready?", tmp, "ready", 72, 150)
    n = len(voice_sig) + nsamp(0.25)
    x = np.zeros(n)
    x[:len(voice_sig)] += voice_sig
    # A soft rising two-note chime under the word.
    for d, name in ((0.0, "G5"), (0.16, "C6")):
        sig = inst_glock(midi_hz(note(name)), 0.4, 0.14)
        s = nsamp(d)
        m = min(len(sig), n - s)
        x[s:s + m] += sig[:m]
    return fade_edges(level(x, 0.85, -15.0), 0.002, 0.05)


def fx_go(tmp):
    voice_sig = spoken("Go!", tmp, "go", 80, 160)
    n = len(voice_sig) + nsamp(0.35)
    x = np.zeros(n)
    x[:len(voice_sig)] += voice_sig
    # A bright major chord stab to kick off play.
    for name in ("C5", "E5", "G5", "C6"):
        sig = inst_pluck(midi_hz(note(name)), 0.25, 0.09)
        m = min(len(sig), n)
        x[:m] += sig[:m]
    sig = inst_glock(midi_hz(note("C7")), 0.4, 0.1)
    s = nsamp(0.05)
    m = min(len(sig), n - s)
    x[s:s + m] += sig[:m]
    return fade_edges(level(x, 0.85, -15.0), 0.002, 0.05)


# ---------------------------------------------------------------------------
# Files
# ---------------------------------------------------------------------------

def to_pcm16(x):
    return np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2")


def write_wav(path, x):
    """x: mono (n,) or stereo (2, n) floats in [-1, 1]."""
    x = np.asarray(x)
    channels = 1 if x.ndim == 1 else x.shape[0]
    data = to_pcm16(x if x.ndim == 1 else x.T.reshape(-1))
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    if ch > 1:
        data = data.reshape(-1, ch).mean(axis=1)
    return data


def encode_mp3(wav, out):
    subprocess.run(["lame", "--quiet", "--nohist", "-b", "96", "--cbr", "-q", "2", "-m", "j",
                    "--resample", "44.1", wav, out], check=True)


def encode_ogg(wav, out, serial):
    subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", str(serial), "-o", out, wav],
                   check=True)


# Id order of the game's sound table; serials follow it.
TUNES = [
    ("main_bg.mp3", render_play),     # the play scene's tune: lively
    ("play_bg.mp3", render_menu),     # the menu scene's tune: calm
]

EFFECTS = [
    ("bomb.ogg", lambda tmp: fx_bomb()),
    ("bubble_ball.ogg", lambda tmp: fx_thump()),
    ("bubble_shoot.ogg", lambda tmp: fx_whoosh()),
    ("buttom.ogg", lambda tmp: fx_click()),
    ("clearUp1.ogg", lambda tmp: fx_pop(0)),
    ("clearUp2.ogg", lambda tmp: fx_pop(1)),
    ("clearUp3.ogg", lambda tmp: fx_pop(2)),
    ("clearUp4.ogg", lambda tmp: fx_pop(3)),
    ("clearUp5.ogg", lambda tmp: fx_pop(4)),
    ("game_over.ogg", lambda tmp: fx_lose()),
    ("game_win.ogg", lambda tmp: fx_win()),
    ("go.ogg", fx_go),
    ("good.ogg", lambda tmp: fx_pop(5)),
    ("hole.ogg", lambda tmp: fx_hole()),
    ("rainbow.ogg", lambda tmp: fx_rainbow()),
    ("ready.ogg", fx_ready),
    ("warning.ogg", lambda tmp: fx_warning()),
]


def _require(tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise RuntimeError("sounds: missing tools %s (scripts/setup --content installs them)"
                           % ", ".join(missing))


def generate(out_dir, only=None):
    """Writes every sound under out_dir/sound/android/; `only` limits to some names."""
    _require(["lame", "oggenc", "sox", "espeak-ng"])
    dest = os.path.join(out_dir, SOUND_DIR)
    os.makedirs(dest, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="assetgen-sounds-") as tmp:
        for name, render in TUNES:
            if only and name not in only:
                continue
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, render())
            encode_mp3(wav, os.path.join(tmp, name))
            os.replace(os.path.join(tmp, name), os.path.join(dest, name))
        for k, (name, render) in enumerate(EFFECTS):
            if only and name not in only:
                continue
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, render(tmp))
            encode_ogg(wav, os.path.join(tmp, name), OGG_SERIAL_BASE + k)
            os.replace(os.path.join(tmp, name), os.path.join(dest, name))


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the game's music and sound effects.")
    ap.add_argument("--out", required=True, help="the assets folder")
    ap.add_argument("--only", nargs="*", help="file names to make (default: all)")
    args = ap.parse_args(argv)
    generate(args.out, set(args.only) if args.only else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
