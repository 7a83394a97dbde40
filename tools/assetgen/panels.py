"""Panels, cards and title words."""

import math

from style import (INK, PANEL_FRAME, PANEL_INNER_BOTTOM, PANEL_INNER_TOP, WHITE, alpha, canvas,
                   circle, darken, fill_outline, hexc, lighten, linear, rounded_rect, src, text, title,
                   with_shadow)


def panel(w, h, radius=34, band=13, frame=PANEL_FRAME, inner_top=PANEL_INNER_TOP,
          inner_bottom=PANEL_INNER_BOTTOM, header=0):
    """The popup panel: a glossy blue frame round a light inner field."""
    def draw(ctx):
        m = 5
        x, y, fw, fh = m, m, w - 2 * m, h - 2 * m - 2
        rounded_rect(ctx, x, y, fw, fh, radius)
        src(ctx, INK)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, y, 0, y + fh, [(0, lighten(frame, 0.3)), (0.5, frame),
                                                 (1, darken(frame, 0.25))]))
        ctx.fill()
        # gloss on the frame's upper edge
        rounded_rect(ctx, x + radius * 0.5, y + 2.5, fw - radius, band * 0.7, band * 0.35)
        ctx.set_source(linear(0, y, 0, y + band, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.05))]))
        ctx.fill()
        ix, iy, iw, ih = x + band, y + band, fw - 2 * band, fh - 2 * band
        ir = max(6, radius - band * 0.8)
        rounded_rect(ctx, ix, iy, iw, ih, ir)
        src(ctx, darken(frame, 0.45))
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, iy, 0, iy + ih, [(0, inner_top), (1, inner_bottom)]))
        ctx.fill()
        if header:
            ctx.save()
            rounded_rect(ctx, ix, iy, iw, ih, ir)
            ctx.clip()
            ctx.rectangle(ix, iy, iw, header)
            ctx.set_source(linear(0, iy, 0, iy + header, [(0, alpha(lighten(frame, 0.55), 0.55)),
                                                           (1, alpha(lighten(frame, 0.7), 0.25))]))
            ctx.fill()
            ctx.move_to(ix + 14, iy + header)
            ctx.line_to(ix + iw - 14, iy + header)
            src(ctx, alpha(frame, 0.35))
            ctx.set_line_width(2)
            ctx.stroke()
            ctx.restore()
        # the inner field is sunk: a soft shade under its top edge
        ctx.save()
        rounded_rect(ctx, ix, iy, iw, ih, ir)
        ctx.clip()
        ctx.rectangle(ix, iy, iw, 12)
        ctx.set_source(linear(0, iy, 0, iy + 12, [(0, (0.05, 0.15, 0.35, 0.25)), (1, (0, 0, 0, 0))]))
        ctx.fill()
        ctx.restore()
        # a few small bubbles on the frame
        for bx, by, br in ((x + 22, y + fh - 22, 4.5), (x + 34, y + fh - 12, 2.5),
                           (x + fw - 20, y + 24, 4), (x + fw - 32, y + 12, 2.2)):
            circle(ctx, bx, by, br)
            src(ctx, (1, 1, 1, 0.5))
            ctx.fill()
    return with_shadow(w, h, draw, radius=3, offset=(2, 4), opacity=0.45)


def card(w, h, fill_top=hexc("#ffffff"), fill_bottom=hexc("#e3f3ff"), border=hexc("#5aa7e8"),
         radius=18, shadow=True, draw_more=None):
    """A light inner card (objective box, video box, rows of the shop)."""
    def draw(ctx):
        m = 3
        rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m - 1, radius)
        src(ctx, darken(border, 0.35))
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        src(ctx, border)
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, m, 0, h - m, [(0, fill_top), (1, fill_bottom)]))
        ctx.fill()
        rounded_rect(ctx, m + 4, m + 3, w - 2 * m - 8, (h - 2 * m) * 0.3, radius * 0.7)
        ctx.set_source(linear(0, m, 0, m + h * 0.3, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        if draw_more:
            draw_more(ctx)
    if shadow:
        return with_shadow(w, h, draw, radius=2, offset=(1, 2.5), opacity=0.3)
    s, ctx = canvas(w, h)
    draw(ctx)
    return s


def title_word(w, h, word, size=None, top=hexc("#fff56e"), bottom=hexc("#ffa51c"), outline=INK):
    """A title picture: the word as large as the box allows."""
    size = size or h * 0.72

    def draw(ctx):
        title(ctx, word, w / 2.0, h / 2.0, size, top=top, bottom=bottom, max_w=w - 8,
              outline=outline)
    return with_shadow(w, h, draw, radius=1, offset=(0, 0), opacity=0.0)


def caption(w, h, word, size=None, fill=WHITE, outline=INK, outline_w=None, anchor="center"):
    """Smaller lettering: captions on panels and bars."""
    size = size or h * 0.66
    s, ctx = canvas(w, h)
    ow = outline_w if outline_w is not None else max(2.0, size * 0.12)
    x = {"center": w / 2.0, "left": 3 + ow, "right": w - 3 - ow}[anchor]
    text(ctx, word, x, h / 2.0, size, fill=fill, fill_bottom=darken(fill, 0.08), outline=outline,
         outline_w=ow, max_w=w - 4, anchor=anchor)
    return s


def ribbon(w, h, word, colour=hexc("#ff5a7a")):
    """A banner with folded ends, for the goal popup."""
    def draw(ctx):
        m = 3
        end = h * 0.55
        for side in (-1, 1):
            x0 = m if side < 0 else w - m
            ctx.new_path()
            ctx.move_to(x0, m + h * 0.25)
            ctx.line_to(x0 - side * end, m + h * 0.25)
            ctx.line_to(x0 - side * end, h - m)
            ctx.line_to(x0, h - m)
            ctx.line_to(x0 - side * end * 0.45, m + h * 0.62)
            ctx.close_path()
            fill_outline(ctx, darken(colour, 0.25), width=1.5)
        rounded_rect(ctx, m + end * 0.6, m, w - 2 * m - end * 1.2, h - 2 * m - h * 0.18, 6)
        fill_outline(ctx, linear(0, m, 0, h, [(0, lighten(colour, 0.25)), (1, darken(colour, 0.1))]), width=1.5)
        text(ctx, word, w / 2.0, m + (h - 2 * m - h * 0.18) / 2.0, h * 0.42, fill=WHITE,
             outline=darken(colour, 0.5), outline_w=2.5, max_w=w - end * 1.6)
    return with_shadow(w, h, draw, radius=1, offset=(1, 2), opacity=0.35)


def sparkle(ctx, cx, cy, r, colour=(1, 1, 1, 1)):
    """A four-pointed twinkle."""
    ctx.new_path()
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.28
        a = i * math.pi / 4 - math.pi / 2
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()
    src(ctx, colour)
    ctx.fill()
