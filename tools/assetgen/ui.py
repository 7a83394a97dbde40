"""Buttons, bars, badges and icons: the pieces every screen is built from.

A button is a rounded slab with a darker lip under it; its pressed picture pushes the face
down onto the lip and darkens it, so the two images differ at a glance."""

import math

import cairo

from style import (BUTTON_COLOURS, INK, WHITE, alpha, canvas, circle, darken, ellipse,
                   fill_outline, gloss, heart_path, hexc, lighten, linear, radial, rounded_rect,
                   rounded_star, src, text, fit_size, text_size, with_shadow)
import bubbles

OUTLINE_W = 1.5


def _slab(ctx, x, y, w, h, r, top, bottom, pressed, lip):
    """The body of a button; returns the face rectangle."""
    rounded_rect(ctx, x, y, w, h, r)
    src(ctx, INK)
    ctx.set_line_width(OUTLINE_W * 2)
    ctx.stroke_preserve()
    src(ctx, darken(bottom, 0.35))
    ctx.fill()
    if pressed:
        top, bottom = darken(top, 0.18), darken(bottom, 0.18)
        fy, fh = y + lip - 1, h - lip + 1
    else:
        fy, fh = y, h - lip
    rounded_rect(ctx, x, fy, w, fh, r)
    ctx.set_source(linear(0, fy, 0, fy + fh, [(0, top), (0.55, mix2(top, bottom)), (1, bottom)]))
    ctx.fill()
    # a thin light line just inside the top edge
    rounded_rect(ctx, x + 1.5, fy + 1.5, w - 3, fh - 3, max(1, r - 1.5))
    src(ctx, alpha(lighten(top, 0.5), 0.7 if not pressed else 0.35))
    ctx.set_line_width(1.2)
    ctx.stroke()
    gloss(ctx, x + r * 0.35 + 2, fy + 2.5, w - r * 0.7 - 4, fh * 0.42, 0.5 if not pressed else 0.22)
    return x, fy, w, fh


def mix2(a, b):
    return tuple((a[i] + b[i]) / 2.0 for i in range(4))


def button(w, h, colour, label=None, pressed=False, icon=None, icon_w=0, size=None,
           radius=None, label_dx=0):
    """A slab button of the given outer size carrying its word and, optionally, an icon
    drawn by icon(ctx, cx, cy, face_height) to the left of the word."""
    top, bottom = BUTTON_COLOURS[colour] if isinstance(colour, str) else colour
    m = 3      # room for the outline and the soft shadow
    lip = max(4, int(h * 0.09))
    r = radius if radius is not None else (h - 2 * m) * 0.42

    def draw(ctx):
        x, fy, fw, fh = _slab(ctx, m, m, w - 2 * m, h - 2 * m - 1, r, top, bottom, pressed, lip)
        cy = fy + fh / 2.0
        fs = size or fh * 0.52
        ow = max(2.0, fs * 0.09)
        maxw = w - 2 * m - r * 0.6 - (icon_w + 8 if icon else 0) - 2 * ow
        lw = 0.0
        if label:
            fs = fit_size(label, fs, maxw)
            lw = text_size(label, fs)[2]
        gap = 10 if (icon is not None and label) else 0
        total = (icon_w if icon is not None else 0) + gap + lw
        x0 = w / 2.0 - total / 2.0 + label_dx
        if icon is not None:
            icon(ctx, x0 + icon_w / 2.0, cy, fh)
        if label:
            text(ctx, label, x0 + total - lw / 2.0, cy, fs, fill=WHITE, fill_bottom=hexc("#eef6ff"),
                 outline=darken(bottom, 0.45), outline_w=ow)

    return with_shadow(w, h, draw, radius=1, offset=(1, 1.5), opacity=0.35)


def round_button(d, colour, icon, pressed=False, margin=2):
    """A round button of diameter d (including its shadow) with icon(ctx, cx, cy, r)."""
    top, bottom = BUTTON_COLOURS[colour] if isinstance(colour, str) else colour
    rr = d / 2.0 - margin - OUTLINE_W
    lip = max(2.5, d * 0.06)

    def draw(ctx):
        cx = d / 2.0 - 0.5
        cy = d / 2.0 - lip / 2.0 - 0.5
        circle(ctx, cx, cy + lip, rr)
        src(ctx, INK)
        ctx.set_line_width(OUTLINE_W * 2)
        ctx.stroke_preserve()
        src(ctx, darken(bottom, 0.35))
        ctx.fill()
        t, b = (darken(top, 0.18), darken(bottom, 0.18)) if pressed else (top, bottom)
        fcy = cy + (lip - 0.5 if pressed else 0)
        circle(ctx, cx, fcy, rr)
        src(ctx, INK)
        ctx.set_line_width(OUTLINE_W * 2)
        ctx.stroke_preserve()
        ctx.set_source(radial(cx - rr * 0.35, fcy - rr * 0.45, rr * 0.1, cx, fcy, rr,
                              [(0, lighten(t, 0.25)), (0.6, mix2(t, b)), (1, b)]))
        ctx.fill()
        ellipse(ctx, cx - rr * 0.05, fcy - rr * 0.45, rr * 0.7, rr * 0.38)
        ctx.set_source(linear(0, fcy - rr * 0.85, 0, fcy - rr * 0.05,
                              [(0, (1, 1, 1, 0.55 if not pressed else 0.25)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        icon(ctx, cx, fcy, rr)

    return with_shadow(d, d, draw, radius=1, offset=(1, 1.5), opacity=0.35)


def bar(w, h):
    """The dark rounded counter bar behind gold and lives counts."""
    def draw(ctx):
        m = 2
        rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m - 1, (h - 2 * m) / 2.0)
        fill_outline(ctx, linear(0, m, 0, h - m, [(0, hexc("#1c3f86")), (1, hexc("#2c62c0"))]), width=1.5)
        # inner shadow at the top: the bar is sunk into the panel
        rounded_rect(ctx, m + 2, m + 2, w - 2 * m - 4, (h - 2 * m) * 0.45, (h - 2 * m) / 3.0)
        ctx.set_source(linear(0, m + 2, 0, m + 2 + h * 0.4, [(0, (0, 0, 0.1, 0.45)), (1, (0, 0, 0.1, 0))]))
        ctx.fill()
        rounded_rect(ctx, m + 0.5, m + 0.5, w - 2 * m - 1, h - 2 * m - 2, (h - 2 * m) / 2.0)
        src(ctx, alpha(hexc("#8fd0ff"), 0.6))
        ctx.set_line_width(1.0)
        ctx.stroke()
    return with_shadow(w, h, draw, radius=1, offset=(0, 1.5), opacity=0.35)


# --- icons (drawn into a context at a centre with a size) ----------------------------

def coin_icon(ctx, cx, cy, r):
    bubbles.coin(ctx, cx, cy - r * 0.05, r * 0.92)


def heart_icon(ctx, cx, cy, r, empty=False):
    if empty:
        heart_path(ctx, cx, cy, r)
        src(ctx, hexc("#3a4a6e"))
        ctx.set_line_width(max(2.0, r * 0.2))
        ctx.stroke_preserve()
        ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, hexc("#c6d0e0")), (1, hexc("#8a97ad"))]))
        ctx.fill()
        heart_path(ctx, cx, cy, r * 0.62)
        src(ctx, alpha(hexc("#5a6884"), 0.35))
        ctx.fill()
    else:
        bubbles.draw_heart(ctx, cx, cy, r, ow=max(1.6, r * 0.16))


def gear_icon(ctx, cx, cy, r, colour=WHITE):
    teeth = 8
    ctx.new_path()
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.76
        a_w = math.pi / teeth * 0.5
        ctx.line_to(cx + rr * math.cos(a0 - a_w), cy + rr * math.sin(a0 - a_w))
        ctx.line_to(cx + rr * math.cos(a0 + a_w), cy + rr * math.sin(a0 + a_w))
    ctx.close_path()
    circle(ctx, cx, cy, r * 0.34)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_outline(ctx, colour, INK, 1.2)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def plus_icon(ctx, cx, cy, r, colour=WHITE):
    t = r * 0.3
    e = r * 0.78
    rounded_rect(ctx, cx - t, cy - e, 2 * t, 2 * e, t * 0.6)
    rounded_rect(ctx, cx - e, cy - t, 2 * e, 2 * t, t * 0.6)
    ctx.save()
    fill_outline(ctx, colour, width=1.1)
    ctx.restore()


def pause_icon(ctx, cx, cy, r):
    for dx in (-0.32, 0.32):
        rounded_rect(ctx, cx + dx * r - r * 0.17, cy - r * 0.5, r * 0.34, r * 1.0, r * 0.12)
        fill_outline(ctx, WHITE, INK, 1.1)


def play_icon(ctx, cx, cy, r, colour=WHITE):
    ctx.new_path()
    ctx.move_to(cx - r * 0.35, cy - r * 0.55)
    ctx.line_to(cx + r * 0.6, cy)
    ctx.line_to(cx - r * 0.35, cy + r * 0.55)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_outline(ctx, colour, INK, 1.4)


def cross_icon(ctx, cx, cy, r):
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        rounded_rect(ctx, -r * 0.17, -r * 0.62, r * 0.34, r * 1.24, r * 0.15)
        ctx.restore()
    ctx.save()
    fill_outline(ctx, WHITE, width=1.2)
    ctx.restore()


def swap_icon(ctx, cx, cy, r):
    """Two arrows chasing each other round a circle."""
    for k in range(2):
        a0 = math.radians(200 + 180 * k)
        a1 = a0 + math.radians(120)
        rr = r * 0.52
        for w, col in ((r * 0.34, INK), (r * 0.2, WHITE)):
            ctx.new_path()
            ctx.arc(cx, cy, rr, a0, a1)
            src(ctx, col)
            ctx.set_line_width(w)
            ctx.stroke()
        hx, hy = cx + rr * math.cos(a1), cy + rr * math.sin(a1)
        tang = a1 + math.pi / 2
        ctx.new_path()
        s = r * 0.3
        ctx.move_to(hx + s * math.cos(tang), hy + s * math.sin(tang))
        ctx.line_to(hx + s * 0.9 * math.cos(tang - 2.2), hy + s * 0.9 * math.sin(tang - 2.2))
        ctx.line_to(hx + s * 0.9 * math.cos(tang + 2.2), hy + s * 0.9 * math.sin(tang + 2.2))
        ctx.close_path()
        fill_outline(ctx, WHITE, INK, 1.0)


def check_icon(ctx, cx, cy, r, colour=WHITE):
    ctx.new_path()
    ctx.move_to(cx - r * 0.5, cy + r * 0.02)
    ctx.line_to(cx - r * 0.12, cy + r * 0.4)
    ctx.line_to(cx + r * 0.55, cy - r * 0.38)
    for w, col in ((r * 0.42, INK), (r * 0.24, colour)):
        src(ctx, col)
        ctx.set_line_width(w)
        ctx.stroke_preserve()
    ctx.new_path()


def star_icon(ctx, cx, cy, r, top=hexc("#fff36b"), bottom=hexc("#ffad1f")):
    rounded_star(ctx, cx, cy + r * 0.06, r, r * 0.48, 5, round_=0.16)
    fill_outline(ctx, linear(0, cy - r, 0, cy + r, [(0, top), (1, bottom)]), INK, max(1.0, r * 0.09))
    ellipse(ctx, cx - r * 0.22, cy - r * 0.28, r * 0.2, r * 0.1, -0.6)
    src(ctx, (1, 1, 1, 0.8))
    ctx.fill()


def tv_icon(ctx, cx, cy, r):
    rounded_rect(ctx, cx - r, cy - r * 0.72, 2 * r, r * 1.44, r * 0.25)
    fill_outline(ctx, linear(0, cy - r, 0, cy + r, [(0, hexc("#5a6b8c")), (1, hexc("#2d3a55"))]), INK, 1.4)
    rounded_rect(ctx, cx - r * 0.8, cy - r * 0.55, r * 1.6, r * 1.1, r * 0.15)
    src(ctx, hexc("#7fd6ff"))
    ctx.fill()
    play_icon(ctx, cx + r * 0.05, cy, r * 0.6)


def share_icon(ctx, cx, cy, r):
    pts = [(cx + r * 0.45, cy - r * 0.5), (cx - r * 0.45, cy), (cx + r * 0.45, cy + r * 0.5)]
    ctx.new_path()
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    for w, col in ((r * 0.32, INK), (r * 0.16, WHITE)):
        src(ctx, col)
        ctx.set_line_width(w)
        ctx.stroke_preserve()
    ctx.new_path()
    for p in pts:
        circle(ctx, p[0], p[1], r * 0.26)
        fill_outline(ctx, WHITE, INK, 1.2)


def thumb_icon(ctx, cx, cy, r):
    ctx.new_path()
    ctx.move_to(cx - r * 0.35, cy - r * 0.05)
    ctx.line_to(cx - r * 0.05, cy - r * 0.75)
    ctx.curve_to(cx + r * 0.15, cy - r * 0.85, cx + r * 0.3, cy - r * 0.6, cx + r * 0.15, cy - r * 0.25)
    ctx.line_to(cx + r * 0.6, cy - r * 0.25)
    ctx.curve_to(cx + r * 0.85, cy - r * 0.2, cx + r * 0.8, cy + r * 0.1, cx + r * 0.65, cy + r * 0.15)
    ctx.curve_to(cx + r * 0.8, cy + r * 0.35, cx + r * 0.6, cy + r * 0.7, cx + r * 0.3, cy + r * 0.7)
    ctx.line_to(cx - r * 0.35, cy + r * 0.7)
    ctx.close_path()
    fill_outline(ctx, WHITE, INK, 1.3)
    rounded_rect(ctx, cx - r * 0.75, cy - r * 0.1, r * 0.35, r * 0.85, r * 0.08)
    fill_outline(ctx, WHITE, INK, 1.3)


def people_icon(ctx, cx, cy, r):
    for dx, s in ((-0.35, 0.8), (0.3, 1.0)):
        x = cx + dx * r
        circle(ctx, x, cy - r * 0.35 * s, r * 0.28 * s)
        fill_outline(ctx, WHITE, INK, 1.2)
        ctx.new_path()
        ctx.arc(x, cy + r * 0.55, r * 0.48 * s, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_outline(ctx, WHITE, INK, 1.2)


def envelope_icon(ctx, cx, cy, r):
    rounded_rect(ctx, cx - r * 0.8, cy - r * 0.55, r * 1.6, r * 1.1, r * 0.12)
    fill_outline(ctx, WHITE, INK, 1.3)
    ctx.new_path()
    ctx.move_to(cx - r * 0.75, cy - r * 0.48)
    ctx.line_to(cx, cy + r * 0.1)
    ctx.line_to(cx + r * 0.75, cy - r * 0.48)
    src(ctx, INK)
    ctx.set_line_width(1.6)
    ctx.stroke()


def arrow_back_icon(ctx, cx, cy, r):
    ctx.new_path()
    ctx.move_to(cx - r * 0.6, cy)
    ctx.line_to(cx - r * 0.05, cy - r * 0.55)
    ctx.line_to(cx - r * 0.05, cy - r * 0.22)
    ctx.line_to(cx + r * 0.6, cy - r * 0.22)
    ctx.line_to(cx + r * 0.6, cy + r * 0.22)
    ctx.line_to(cx - r * 0.05, cy + r * 0.22)
    ctx.line_to(cx - r * 0.05, cy + r * 0.55)
    ctx.close_path()
    fill_outline(ctx, WHITE, INK, 1.3)


def diamond_icon(ctx, cx, cy, r):
    ctx.new_path()
    ctx.move_to(cx - r * 0.8, cy - r * 0.25)
    ctx.line_to(cx - r * 0.45, cy - r * 0.7)
    ctx.line_to(cx + r * 0.45, cy - r * 0.7)
    ctx.line_to(cx + r * 0.8, cy - r * 0.25)
    ctx.line_to(cx, cy + r * 0.8)
    ctx.close_path()
    fill_outline(ctx, linear(cx - r, cy - r, cx + r, cy + r,
                             [(0, hexc("#c9f6ff")), (0.5, hexc("#42c8ff")), (1, hexc("#1f6fd6"))]),
                 INK, 1.2)
    ctx.new_path()
    ctx.move_to(cx - r * 0.8, cy - r * 0.25)
    ctx.line_to(cx + r * 0.8, cy - r * 0.25)
    ctx.move_to(cx - r * 0.3, cy - r * 0.25)
    ctx.line_to(cx, cy + r * 0.8)
    ctx.line_to(cx + r * 0.3, cy - r * 0.25)
    src(ctx, alpha(WHITE, 0.7))
    ctx.set_line_width(1.0)
    ctx.stroke()


def speaker_icon(ctx, cx, cy, r, on=True):
    ctx.new_path()
    ctx.move_to(cx - r * 0.7, cy - r * 0.25)
    ctx.line_to(cx - r * 0.35, cy - r * 0.25)
    ctx.line_to(cx + r * 0.05, cy - r * 0.62)
    ctx.line_to(cx + r * 0.05, cy + r * 0.62)
    ctx.line_to(cx - r * 0.35, cy + r * 0.25)
    ctx.line_to(cx - r * 0.7, cy + r * 0.25)
    ctx.close_path()
    fill_outline(ctx, WHITE, INK, 1.2)
    if on:
        for k, rr in enumerate((0.38, 0.65)):
            ctx.new_path()
            ctx.arc(cx + r * 0.05, cy, r * rr + r * 0.05, -0.8, 0.8)
            for w, col in ((r * 0.2, INK), (r * 0.1, WHITE)):
                src(ctx, col)
                ctx.set_line_width(w)
                ctx.stroke_preserve()
            ctx.new_path()
    else:
        for a in (math.pi / 4, -math.pi / 4):
            ctx.save()
            ctx.translate(cx + r * 0.48, cy)
            ctx.rotate(a)
            rounded_rect(ctx, -r * 0.07, -r * 0.3, r * 0.14, r * 0.6, r * 0.06)
            ctx.restore()
            fill_outline(ctx, WHITE, INK, 1.0)


def clock_icon(ctx, cx, cy, r):
    # stopwatch with a heart on its face
    rounded_rect(ctx, cx - r * 0.16, cy - r * 1.12, r * 0.32, r * 0.26, r * 0.06)
    fill_outline(ctx, hexc("#ffd34a"), INK, 1.4)
    circle(ctx, cx, cy, r * 0.92)
    fill_outline(ctx, radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r,
                             [(0, hexc("#fff3a8")), (1, hexc("#ffb21e"))]), INK, 1.6)
    circle(ctx, cx, cy, r * 0.74)
    src(ctx, hexc("#fffdf4"))
    ctx.fill()
    for i in range(12):
        a = i * math.pi / 6
        r0 = r * (0.6 if i % 3 == 0 else 0.66)
        ctx.move_to(cx + r0 * math.cos(a), cy + r0 * math.sin(a))
        ctx.line_to(cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))
    src(ctx, INK)
    ctx.set_line_width(max(1.0, r * 0.04))
    ctx.stroke()
    bubbles.draw_heart(ctx, cx, cy + r * 0.22, r * 0.2)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.52)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.36, cy - r * 0.18)
    src(ctx, INK)
    ctx.set_line_width(max(1.5, r * 0.07))
    ctx.stroke()
    circle(ctx, cx, cy, r * 0.06)
    ctx.fill()
    ellipse(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.1, -0.7)
    src(ctx, alpha(WHITE, 0.8))
    ctx.fill()


def medal_icon(ctx, cx, cy, r, tone):
    cols = {"gold": (hexc("#fff29a"), hexc("#f0a800")), "silver": (hexc("#ffffff"), hexc("#9aa6b8")),
            "bronze": (hexc("#ffd0a0"), hexc("#b8652a"))}[tone]
    for dx, col in ((-0.35, hexc("#e0455a")), (0.35, hexc("#2f86e8"))):
        ctx.new_path()
        ctx.move_to(cx + dx * r - r * 0.22, cy - r * 1.0)
        ctx.line_to(cx + dx * r + r * 0.22, cy - r * 1.0)
        ctx.line_to(cx + dx * r * 0.3 + r * 0.15, cy)
        ctx.line_to(cx + dx * r * 0.3 - r * 0.15, cy)
        ctx.close_path()
        fill_outline(ctx, col, INK, 1.1)
    circle(ctx, cx, cy + r * 0.25, r * 0.7)
    fill_outline(ctx, radial(cx - r * 0.25, cy, r * 0.05, cx, cy + r * 0.25, r * 0.7,
                             [(0, cols[0]), (1, cols[1])]), INK, 1.3)
    rounded_star(ctx, cx, cy + r * 0.28, r * 0.38, r * 0.18, 5, round_=0.12)
    src(ctx, alpha(WHITE, 0.75))
    ctx.fill()


def avatar_icon(ctx, cx, cy, r):
    circle(ctx, cx, cy, r)
    fill_outline(ctx, linear(0, cy - r, 0, cy + r, [(0, hexc("#bfe6ff")), (1, hexc("#6fb8f0"))]), INK, 1.6)
    ctx.save()
    circle(ctx, cx, cy, r - 1)
    ctx.clip()
    circle(ctx, cx, cy - r * 0.2, r * 0.36)
    src(ctx, WHITE)
    ctx.fill()
    ellipse(ctx, cx, cy + r * 0.72, r * 0.7, r * 0.48)
    ctx.fill()
    ctx.restore()


def draw_icon_surface(w, h, fn, *args, shadow=True, **kw):
    def draw(ctx):
        fn(ctx, w / 2.0 - 0.5, h / 2.0 - 0.5, *args, **kw)
    if shadow:
        return with_shadow(w, h, draw, radius=1, offset=(1, 1.5), opacity=0.35)
    s, ctx = canvas(w, h)
    draw(ctx)
    return s


def badge(w, h, colour, label, size, pressed=False):
    """A small pill with a word, for tags and notices."""
    return button(w, h, colour, label, pressed=pressed, size=size)

