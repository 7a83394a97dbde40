"""The contact sheet: every image of the table (and the font pages) as a labelled
thumbnail on a checkerboard, in id order."""

import cairo

import catalog
import pngio
from style import INK, canvas, hexc, src, _font

CELL_W, CELL_H, THUMB = 124, 146, 112
COLS = 14


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    a, b = hexc("#7fc4f0"), hexc("#9fd4f5")
    step = 8
    for j in range(0, h, step):
        for i in range(0, w, step):
            src(ctx, a if ((i + j) // step) % 2 == 0 else b)
            ctx.rectangle(x + i, y + j, step, step)
            ctx.fill()
    ctx.restore()


def write_sheet(path, images, pages, paths=None, heading=None):
    if paths is None:
        entries = [("%d %s" % (i, p.split("/")[-1]), p, images[p]) for i, p in enumerate(catalog.PATHS)]
    else:
        entries = [(p.split("/")[-1], p, images[p]) for p in paths]
    entries += [(p.split("/")[-1], p, s) for p, s in pages]
    rows = (len(entries) + COLS - 1) // COLS
    head = 40
    sheet, ctx = canvas(COLS * CELL_W, head + rows * CELL_H)
    src(ctx, hexc("#f4f8fc"))
    ctx.paint()
    _font(ctx, 20)
    src(ctx, INK)
    ctx.move_to(10, 27)
    ctx.show_text(heading or "Content sheet: %d images (ids 0-%d) and %d font pages"
                  % (len(catalog.PATHS), len(catalog.PATHS) - 1, len(pages)))
    for k, (label, full, surf) in enumerate(entries):
        cx, cy = (k % COLS) * CELL_W, head + (k // COLS) * CELL_H
        tx, ty = cx + (CELL_W - THUMB) // 2, cy + 4
        _checker(ctx, tx, ty, THUMB, THUMB)
        w, h = surf.get_width(), surf.get_height()
        scale = min(1.0, THUMB / float(w), THUMB / float(h))
        ctx.save()
        ctx.translate(tx + (THUMB - w * scale) / 2.0, ty + (THUMB - h * scale) / 2.0)
        ctx.scale(scale, scale)
        ctx.set_source_surface(surf, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        _font(ctx, 9.5, bold=False)
        src(ctx, INK)
        name = label if len(label) <= 24 else label[:23] + "~"
        e = ctx.text_extents(name)
        ctx.move_to(cx + (CELL_W - e.width) / 2.0 - e.x_bearing, cy + THUMB + 17)
        ctx.show_text(name)
        dims = "%dx%d" % (w, h)
        e = ctx.text_extents(dims)
        src(ctx, hexc("#5a6b8c"))
        ctx.move_to(cx + (CELL_W - e.width) / 2.0 - e.x_bearing, cy + THUMB + 29)
        ctx.show_text(dims)
    rgba = pngio.surface_rgba(sheet)
    pngio.write_png(path, pngio.quantise(rgba, levels=64, alpha_levels=2))


# Deuteranopia (severity 1) in linear RGB, after Machado, Oliveira and Fernandes (2009).
DEUTAN = ((0.367322, 0.860646, -0.227968),
          (0.280085, 0.672501, 0.047413),
          (-0.011820, 0.042940, 0.968881))


def deuteranopia(sheet_path, out_path):
    """The contact sheet as a viewer without green cones sees it."""
    import numpy as np
    rgba = _read_png(sheet_path)
    rgb = rgba[..., :3].astype(np.float64) / 255.0
    lin = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    sim = np.clip(lin @ np.array(DEUTAN).T, 0, 1)
    out = np.where(sim <= 0.0031308, 12.92 * sim, 1.055 * sim ** (1 / 2.4) - 0.055)
    rgba = rgba.copy()
    rgba[..., :3] = np.clip(np.round(out * 255), 0, 255).astype(np.uint8)
    pngio.write_png(out_path, pngio.quantise(rgba, levels=64, alpha_levels=2))


def _read_png(path):
    surf = cairo.ImageSurface.create_from_png(path)
    return pngio.surface_rgba(surf)
