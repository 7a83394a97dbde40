"""Bitmap fonts (AngelCode text .fnt with one page picture each) and the fixed-grid
digit sheets of the character-atlas labels.

Every font covers printable ASCII (32-126). Digits share one advance so that counting
numbers and the countdown do not wobble."""

import os

import numpy as np

import pngio
from style import INK, canvas, hexc, linear, src, _font

FIRST, LAST = 32, 126
DIGITS = "0123456789"

# Each font styled for its place (see docs/CONTENT.md).
FONTS = {
    "clear_num": dict(size=22, top="#ffffff", bottom="#fff08a", outline=INK, ow=2.5),
    "play_prompt": dict(size=20, top="#ffffff", bottom="#dceeff", outline=INK, ow=2.4),
    "play_level": dict(size=22, top="#fff56e", bottom="#ffb21e", outline=INK, ow=2.5),
    "time_num": dict(size=24, top="#ffffff", bottom="#dceeff", outline=INK, ow=2.8),
    "Level_num": dict(size=19, top="#ffffff", bottom="#dceeff", outline=INK, ow=2.4),
    "selectGold_num": dict(size=22, top="#fff4a0", bottom="#ffc42e", outline=INK, ow=2.5),
    "win_src": dict(size=30, top="#fff56e", bottom="#ff8a1f", outline=INK, ow=3.2),
    "gameWin_src": dict(size=28, top="#ffd0dc", bottom="#ff4f7a", outline=INK, ow=3.0),
    "buyLife_time": dict(size=36, top="#ffffff", bottom="#cfe6ff", outline=INK, ow=3.5),
    "free_coins": dict(size=24, top="#ffffff", bottom="#ffe0e0", outline=hexc("#b3123d"), ow=3.2),
}

# The character-atlas sheets the screens read, with their cell sizes.
ATLASES = {
    "image_iphone/cover/gold_num.png": (17, 21, "#fff4a0", "#ffc42e"),
    "image_iphone/cover/play_level_num.png": (28, 31, "#ffffff", "#fff08a"),
    "image_iphone/selectprop/selectPropLevel_num.png": (39, 42, "#fff56e", "#ffa51c"),
    "image_iphone/play/props_num.png": (20, 22, "#ffffff", "#ffe0e0"),
}

KERN_PAIRS = ["AV", "AW", "AY", "AT", "LT", "LV", "LY", "TA", "Ta", "Te", "To", "VA", "Va", "Ve",
              "Vo", "WA", "Wa", "YA", "Ya", "Yo", "FA", "PA", "Fa", "Pa", "T.", "V.", "Y."]


def _colour(c):
    return hexc(c) if isinstance(c, str) else c


def _draw_glyph(ctx, ch, x, y, style):
    """Outline, then the glyph body thickened a little (the face is light for small sizes),
    filled with a vertical gradient."""
    ow = style["ow"]
    bold = style.get("bold", ctx.get_font_matrix().xx * 0.045)
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(ch)
    path = ctx.copy_path()
    # soft drop shadow
    ctx.save()
    ctx.translate(0.8, 1.4)
    ctx.new_path()
    ctx.append_path(path)
    src(ctx, (INK[0], INK[1], INK[2], 0.35))
    ctx.set_line_width(2 * (ow + bold) + 1)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    src(ctx, _colour(style["outline"]))
    ctx.set_line_width(2 * (ow + bold))
    ctx.stroke_preserve()
    e = ctx.text_extents("0")
    top = y + e.y_bearing
    ctx.set_source(linear(0, top, 0, y, [(0, _colour(style["top"])), (1, _colour(style["bottom"]))]))
    ctx.set_line_width(2 * bold)
    ctx.stroke_preserve()
    ctx.fill()


def _bbox(surface):
    a = pngio.surface_rgba(surface)[..., 3]
    ys, xs = np.nonzero(a)
    if len(xs) == 0:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1


def build_font(name, style):
    """Returns (fnt text, page surface) for one font."""
    size, ow = style["size"], style["ow"]
    probe, pctx = canvas(8, 8)
    _font(pctx, size)
    fe = pctx.font_extents()
    ascent, descent = fe[0], fe[1]
    pad = int(np.ceil(ow + size * 0.045 + 3))
    base = int(round(ascent + ow))
    line_height = int(round(ascent + descent + 2 * ow))
    digit_adv = max(pctx.text_extents(d).x_advance for d in DIGITS)
    glyphs = []
    for code in range(FIRST, LAST + 1):
        ch = chr(code)
        e = pctx.text_extents(ch)
        adv = e.x_advance
        shift = 0.0
        if ch in DIGITS:
            shift = (digit_adv - adv) / 2.0
            adv = digit_adv
        xadvance = int(round(adv + ow * 0.6))
        if ch == " ":
            glyphs.append(dict(id=code, surf=None, w=0, h=0, xo=0, yo=0, adv=xadvance))
            continue
        cw = int(np.ceil(e.x_bearing + e.width + shift)) + 2 * pad + 2
        chh = line_height + 2 * pad + 4
        s, ctx = canvas(max(cw, 4), chh)
        _font(ctx, size)
        ox, oy = pad, pad + base
        _draw_glyph(ctx, ch, ox + shift, oy, style)
        bb = _bbox(s)
        if bb is None:
            glyphs.append(dict(id=code, surf=None, w=0, h=0, xo=0, yo=0, adv=xadvance))
            continue
        x0, y0, x1, y1 = bb
        crop, cctx = canvas(x1 - x0, y1 - y0)
        cctx.set_source_surface(s, -x0, -y0)
        cctx.paint()
        glyphs.append(dict(id=code, surf=crop, w=x1 - x0, h=y1 - y0, xo=x0 - ox,
                           yo=y0 - pad, adv=xadvance))
    # shelf packing, tallest first
    spacing = 2
    page_w = 256
    while True:
        order = sorted([g for g in glyphs if g["surf"] is not None], key=lambda g: (-g["h"], g["id"]))
        x = y = spacing
        shelf = 0
        for g in order:
            if x + g["w"] + spacing > page_w:
                x = spacing
                y += shelf + spacing
                shelf = 0
            g["x"], g["y"] = x, y
            x += g["w"] + spacing
            shelf = max(shelf, g["h"])
        height = y + shelf + spacing
        if height <= page_w * 2:
            break
        page_w *= 2
    page_h = 1
    while page_h < height:
        page_h *= 2
    page, ctx = canvas(page_w, page_h)
    for g in order:
        ctx.set_source_surface(g["surf"], g["x"], g["y"])
        ctx.paint()
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d outline=0' % ("Comfortaa", size, spacing, spacing),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 "
        "redChnl=0 greenChnl=0 blueChnl=0" % (line_height, base, page_w, page_h),
        'page id=0 file="%s.png"' % name,
        "chars count=%d" % len(glyphs),
    ]
    for g in glyphs:
        lines.append("char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                     "xadvance=%-5d page=0  chnl=15" % (g["id"], g.get("x", 0), g.get("y", 0), g["w"],
                                                        g["h"], g["xo"], g["yo"], g["adv"]))
    kerns = []
    for pair in KERN_PAIRS:
        amount = -int(round(size * (0.07 if pair[0] in "AVWYT" and pair[1] in "AVWYT" else 0.05)))
        if amount:
            kerns.append("kerning first=%d second=%d amount=%d" % (ord(pair[0]), ord(pair[1]), amount))
    lines.append("kernings count=%d" % len(kerns))
    lines.extend(kerns)
    return "\n".join(lines) + "\n", page


def atlas_sheet(cw, ch, top, bottom, outline=INK, chars=DIGITS):
    """Digits in fixed cells of cw x ch, left to right, starting at '0'."""
    ow = max(1.2, ch * 0.07)
    style = dict(top=top, bottom=bottom, outline=outline, ow=ow)
    probe, pctx = canvas(8, 8)
    size = ch * 1.3
    while size > 4:
        _font(pctx, size)
        wmax = max(pctx.text_extents(c).width for c in chars)
        hmax = max(pctx.text_extents(c).height for c in chars)
        b = size * 0.045
        if wmax + 2 * (ow + b) + 1.5 <= cw and hmax + 2 * (ow + b) + 2.5 <= ch:
            break
        size -= 0.25
    _font(pctx, size)
    # chunky numbers: widen the digits to fill their cells (labels advance a whole cell)
    wmax = max(pctx.text_extents(c).width for c in chars)
    stretch = max(1.0, min(1.35, (cw - 2 * (ow + size * 0.045) - 2.0) / wmax))
    ink_top = min(pctx.text_extents(c).y_bearing for c in chars)
    ink_h = max(pctx.text_extents(c).y_bearing + pctx.text_extents(c).height for c in chars) - ink_top
    baseline = (ch - ink_h) / 2.0 - ink_top - 0.5
    sheet, ctx = canvas(cw * len(chars), ch)
    _font(ctx, size)
    for i, c in enumerate(chars):
        e = ctx.text_extents(c)
        ctx.save()
        ctx.rectangle(i * cw, 0, cw, ch)
        ctx.clip()
        ctx.translate(i * cw + cw / 2.0 - 0.5, 0)
        ctx.scale(stretch, 1.0)
        _draw_glyph(ctx, c, -e.width / 2.0 - e.x_bearing, baseline, style)
        ctx.restore()
    return sheet


def generate(images, out_dir, log):
    """Writes the .fnt files and their pages to out_dir/font and adds the atlas sheets to
    images. Returns the font pages as (path, surface) for the contact sheet."""
    pages = []
    font_dir = os.path.join(out_dir, "font")
    os.makedirs(font_dir, exist_ok=True)
    for name, style in FONTS.items():
        fnt, page = build_font(name, style)
        with open(os.path.join(font_dir, name + ".fnt"), "w", encoding="ascii", newline="\n") as f:
            f.write(fnt)
        pngio.write_png(os.path.join(font_dir, name + ".png"), pngio.surface_rgba(page))
        pages.append(("font/%s.png" % name, page))
    for path, (cw, ch, top, bottom) in ATLASES.items():
        images[path] = atlas_sheet(cw, ch, top, bottom)
    log("fonts: %d bitmap fonts, %d atlas sheets" % (len(FONTS), len(ATLASES)))
    return pages

