"""Writing pictures: our own PNG encoder and JPEG through cjpeg.

Both are byte-for-byte reproducible: no timestamps, no text chunks, fixed zlib settings,
and cjpeg writes a plain JFIF header with no date in it.
"""

import os
import shutil
import struct
import subprocess
import zlib

import numpy as np


def surface_rgba(surface):
    """Straight (not premultiplied) RGBA bytes of a cairo ARGB32 surface, shape (h, w, 4)."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    raw = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = raw.reshape(h, w, 4).astype(np.float64)
    a = bgra[..., 3]
    out = np.zeros((h, w, 4), np.uint8)
    safe = np.where(a > 0, a, 1.0)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        c = np.where(a > 0, bgra[..., src] * 255.0 / safe, 0.0)
        out[..., dst] = np.clip(np.rint(c), 0, 255).astype(np.uint8)
    out[..., 3] = bgra[..., 3].astype(np.uint8)
    return out


def rgba_to_surface(rgba):
    """A cairo surface holding the straight RGBA array (premultiplies it)."""
    import cairo

    h, w, _ = rgba.shape
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    a = rgba[..., 3].astype(np.float64) / 255.0
    bgra = np.zeros((h, stride // 4, 4), np.uint8)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        bgra[:, :w, dst] = np.clip(np.rint(rgba[..., src] * a), 0, 255).astype(np.uint8)
    bgra[:, :w, 3] = rgba[..., 3]
    buf = surface.get_data()
    np.frombuffer(buf, np.uint8)[:] = bgra.reshape(-1)
    surface.mark_dirty()
    return surface


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = np.abs(p - a), np.abs(p - b), np.abs(p - c)
    return np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, c))


def _filtered(rows, bpp):
    """Per-row adaptive filtering (minimum sum of absolute differences), as PNG allows."""
    x = rows.astype(np.int16)
    h, n = x.shape
    a = np.zeros_like(x)
    a[:, bpp:] = x[:, :-bpp]
    b = np.zeros_like(x)
    b[1:] = x[:-1]
    c = np.zeros_like(x)
    c[1:, bpp:] = x[:-1, :-bpp]
    cands = [x, x - a, x - b, x - ((a + b) >> 1), x - _paeth(a, b, c)]
    cands = [(v & 0xFF).astype(np.uint8) for v in cands]
    cost = np.stack([np.abs(v.astype(np.int8).astype(np.int16)).sum(axis=1) for v in cands])
    best = np.argmin(cost, axis=0)
    out = np.empty((h, n + 1), np.uint8)
    out[:, 0] = best
    for f in range(5):
        sel = best == f
        out[sel, 1:] = cands[f][sel]
    return out.tobytes()


def _unfiltered(rows):
    h, n = rows.shape
    out = np.zeros((h, n + 1), np.uint8)
    out[:, 1:] = rows
    return out.tobytes()


def encode_png(rgba):
    """PNG bytes of a straight RGBA array; picks palette, RGB or RGBA, whichever is exact."""
    h, w, _ = rgba.shape
    opaque = bool((rgba[..., 3] == 255).all())
    flat = rgba.reshape(-1, 4)
    key = flat.view(np.uint32).reshape(-1)
    colours, index = np.unique(key, return_inverse=True)
    chunks = []
    if len(colours) <= 256:
        pal = colours.view(np.uint8).reshape(-1, 4)
        # Order the palette by alpha so the tRNS chunk can stop at the last translucent entry.
        order = np.lexsort((np.arange(len(pal)), pal[:, 3]))
        remap = np.empty(len(pal), np.int64)
        remap[order] = np.arange(len(pal))
        pal = pal[order]
        idx = remap[index].astype(np.uint8).reshape(h, w)
        header = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        chunks.append(_chunk(b"PLTE", pal[:, :3].tobytes()))
        nt = int((pal[:, 3] < 255).sum())
        if nt:
            chunks.append(_chunk(b"tRNS", pal[:nt, 3].tobytes()))
        rows, bpp = idx, 1
    elif opaque:
        header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
        rows, bpp = rgba[..., :3].reshape(h, w * 3), 3
    else:
        header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
        rows, bpp = rgba.reshape(h, w * 4), 4
    best = None
    for raw in (_filtered(rows, bpp), _unfiltered(rows)):
        z = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
        data = z.compress(raw) + z.flush()
        if best is None or len(data) < len(best):
            best = data
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + b"".join(chunks)
            + _chunk(b"IDAT", best) + _chunk(b"IEND", b""))


def quantise(rgba, levels=32, alpha_levels=32):
    """Rounds channels to fewer levels (with ordered dither) so large smooth images pack small."""
    h, w, _ = rgba.shape
    bayer = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 - 0.5
    d = np.tile(bayer, (h // 4 + 1, w // 4 + 1))[:h, :w]
    out = rgba.astype(np.float64)
    step_c = 255.0 / (levels - 1)
    step_a = 255.0 / (alpha_levels - 1)
    for ch in range(4):
        step = step_a if ch == 3 else step_c
        v = np.floor(out[..., ch] / step + 0.5 + d) * step
        out[..., ch] = np.clip(np.rint(v), 0, 255)
    res = out.astype(np.uint8)
    res[rgba[..., 3] == 0] = 0
    res[rgba[..., 3] == 255, 3] = 255
    return res


def write_png(path, rgba):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = encode_png(rgba)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def cjpeg_path():
    return shutil.which("cjpeg")


def write_jpeg(path, rgba, quality=85):
    """Baseline JPEG through libjpeg-turbo's cjpeg (fixed settings, so the bytes repeat)."""
    exe = cjpeg_path()
    if exe is None:
        raise RuntimeError("cjpeg not found: install libjpeg-turbo-progs (scripts/setup --content)")
    h, w, _ = rgba.shape
    ppm = b"P6\n%d %d\n255\n" % (w, h) + np.ascontiguousarray(rgba[..., :3]).tobytes()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    res = subprocess.run([exe, "-quality", str(quality), "-optimize", "-sample", "2x2",
                          "-dct", "int"], input=ppm, stdout=subprocess.PIPE, check=True)
    with open(path, "wb") as f:
        f.write(res.stdout)
    return len(res.stdout)
