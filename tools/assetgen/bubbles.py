"""Bubbles: the seven colours (each with its own symbol, for colour-blind players), the
special kinds and the three power-ups. All are balls lit from the top left with a dark
rim and a specular highlight; the game's grid radius is 23, so the files are 46 x 46."""

import math

import cairo

from style import (BUBBLE_COLOURS, INK, RAINBOW, alpha, canvas, circle, darken, ellipse,
                   heart_path, hexc, lighten, linear, mix, noise, radial, rng, rounded_rect,
                   rounded_star, specular, src)
import pngio

SIZE = 46

# The symbol of each plain colour.
SYMBOLS = {
    "green": "triangle",
    "yellow": "star",
    "blue": "drop",
    "red": "diamond",
    "purple": "moon",
    "deepblue": "square",
    "deepyellow": "plus",
}


def rim_colour(base):
    return darken(mix(base, INK, 0.45), 0.15)


def ball(ctx, cx, cy, r, base, outline=None, ow=None, shine=1.0):
    """A glossy ball: radial body gradient, reflected light at the lower right, outline."""
    ow = ow if ow is not None else max(1.2, r * 0.07)
    outline = outline or rim_colour(base)
    hx, hy = cx - r * 0.38, cy - r * 0.42
    body = radial(hx, hy, r * 0.05, cx, cy, r,
                  [(0, lighten(base, 0.55)), (0.45, base), (0.85, darken(base, 0.18)),
                   (1, darken(base, 0.35))])
    circle(ctx, cx, cy, r - ow / 2)
    ctx.set_source(body)
    ctx.fill_preserve()
    src(ctx, outline)
    ctx.set_line_width(ow)
    ctx.stroke()
    # reflected light on the shadow side
    ctx.save()
    circle(ctx, cx, cy, r - ow)
    ctx.clip()
    ctx.set_source(radial(cx + r * 0.45, cy + r * 0.55, 0, cx + r * 0.45, cy + r * 0.55, r * 0.6,
                          [(0, (1, 1, 1, 0.28 * shine)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    specular(ctx, cx, cy, r, 0.85 * shine)


def symbol_path(ctx, kind, cx, cy, s):
    """Inner symbols, about 2s across."""
    if kind == "triangle":
        ctx.new_sub_path()
        pts = [(cx, cy - s * 0.95), (cx + s * 0.95, cy + s * 0.72), (cx - s * 0.95, cy + s * 0.72)]
        _rounded_poly(ctx, pts, s * 0.22)
    elif kind == "star":
        rounded_star(ctx, cx, cy + s * 0.06, s * 1.02, s * 0.48, 5, round_=0.18)
    elif kind == "drop":
        ctx.new_sub_path()
        ctx.move_to(cx, cy - s * 1.0)
        ctx.curve_to(cx + s * 0.35, cy - s * 0.45, cx + s * 0.8, cy - s * 0.05, cx + s * 0.8, cy + s * 0.32)
        ctx.curve_to(cx + s * 0.8, cy + s * 0.78, cx + s * 0.42, cy + s * 1.0, cx, cy + s * 1.0)
        ctx.curve_to(cx - s * 0.42, cy + s * 1.0, cx - s * 0.8, cy + s * 0.78, cx - s * 0.8, cy + s * 0.32)
        ctx.curve_to(cx - s * 0.8, cy - s * 0.05, cx - s * 0.35, cy - s * 0.45, cx, cy - s * 1.0)
        ctx.close_path()
    elif kind == "diamond":
        _rounded_poly(ctx, [(cx, cy - s), (cx + s * 0.78, cy), (cx, cy + s), (cx - s * 0.78, cy)],
                      s * 0.2)
    elif kind == "moon":
        _crescent(ctx, cx - s * 0.12, cy, s * 0.95, s * 0.5, -s * 0.32, s * 0.78)
    elif kind == "square":
        rounded_rect(ctx, cx - s * 0.78, cy - s * 0.78, s * 1.56, s * 1.56, s * 0.3)
    elif kind == "plus":
        t = s * 0.36
        e = s * 0.92
        _rounded_poly(ctx, [(cx - t, cy - e), (cx + t, cy - e), (cx + t, cy - t), (cx + e, cy - t),
                            (cx + e, cy + t), (cx + t, cy + t), (cx + t, cy + e), (cx - t, cy + e),
                            (cx - t, cy + t), (cx - e, cy + t), (cx - e, cy - t), (cx - t, cy - t)],
                      t * 0.45)


def _crescent(ctx, cx, cy, r1, dx, dy, r2):
    """The part of circle (cx, cy, r1) outside circle (cx + dx, cy + dy, r2)."""
    d = math.hypot(dx, dy)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r1 * r1 - a * a))
    ux, uy = dx / d, dy / d
    p1 = (a * ux - h * uy, a * uy + h * ux)
    p2 = (a * ux + h * uy, a * uy - h * ux)
    t1 = math.atan2(p1[1], p1[0])
    t2 = math.atan2(p2[1], p2[0])
    s1 = math.atan2(p1[1] - dy, p1[0] - dx)
    s2 = math.atan2(p2[1] - dy, p2[0] - dx)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r1, t1, t2 if t2 > t1 else t2 + 2 * math.pi)
    ctx.arc_negative(cx + dx, cy + dy, r2, s2, s1 if s1 < s2 else s1 - 2 * math.pi)
    ctx.close_path()


def _rounded_poly(ctx, pts, rad):
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        d0 = math.hypot(p0[0] - p1[0], p0[1] - p1[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        a = (p1[0] + (p0[0] - p1[0]) * rad / d0, p1[1] + (p0[1] - p1[1]) * rad / d0)
        b = (p1[0] + (p2[0] - p1[0]) * rad / d2, p1[1] + (p2[1] - p1[1]) * rad / d2)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(p1[0], p1[1], p1[0], p1[1], b[0], b[1])
    ctx.close_path()


# Symbols are white on the darker balls and ink on the lighter ones, always with a dark
# outline, so each stands out from its own ball by 3:1 or more.
DARK_SYMBOL = ("yellow", "blue", "deepyellow")
MIN_SYMBOL_CONTRAST = 3.0


def symbol_fill(name):
    return INK if name in DARK_SYMBOL else hexc("#ffffff")


def outlined_symbol(ctx, kind, cx, cy, s, base, fill):
    """The colour's symbol pressed into the ball: a soft shadow below right, a flat fill
    in white or ink, a dark outline."""
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    symbol_path(ctx, kind, cx + s * 0.1, cy + s * 0.13, s)
    src(ctx, alpha(darken(base, 0.6), 0.45))
    ctx.fill()
    symbol_path(ctx, kind, cx, cy, s)
    src(ctx, fill)
    ctx.fill_preserve()
    src(ctx, INK)
    ctx.set_line_width(max(1.1, s * 0.17))
    ctx.stroke()
    ctx.restore()


def symbol_geometry(r, size):
    c = size / 2.0
    return c + r * 0.04, c + r * 0.08, r * 0.42


def plain(name, r=23.0, size=None):
    size = size or SIZE
    s, ctx = canvas(size, size)
    base = BUBBLE_COLOURS[name]
    c = size / 2.0
    ball(ctx, c, c, r, base)
    sx, sy, ss = symbol_geometry(r, size)
    outlined_symbol(ctx, SYMBOLS[name], sx, sy, ss, base, symbol_fill(name))
    # a soft highlight over the symbol keeps the ball reading as glass
    specular(ctx, c, c, r, 0.35)
    return s


def _luminance(rgb):
    def lin(v):
        v = v / 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(rgb[0]) + 0.7152 * lin(rgb[1]) + 0.0722 * lin(rgb[2])


def contrast(a, b):
    la, lb = _luminance(a), _luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def lightness(rgb):
    y = _luminance(rgb)
    return 116 * (y ** (1 / 3.0) if y > (6 / 29.0) ** 3 else y / (3 * (6 / 29.0) ** 2) + 4 / 29.0) - 16


def symbol_figures():
    """For each plain colour, measured on its 46 x 46 picture: the symbol's fill against
    the ball right round it (the median of each), as a contrast ratio, and the ball's
    lightness. The symbol's inside is the symbol drawn alone, shrunk past its outline;
    the ball round it is a ring outside the outline."""
    import numpy as np
    out = {}
    for name in BUBBLE_COLOURS:
        img = pngio.surface_rgba(plain(name))[..., :3].astype(np.float64)
        sx, sy, ss = symbol_geometry(23.0, SIZE)
        masks = []
        for grow in (-0.32, 0.0, 0.45):
            m, mctx = canvas(SIZE, SIZE)
            mctx.set_fill_rule(cairo.FILL_RULE_WINDING)
            symbol_path(mctx, SYMBOLS[name], sx, sy, ss)
            src(mctx, (1, 1, 1, 1))
            if grow < 0:
                mctx.fill()
                mm = pngio.surface_rgba(m)[..., 3] > 250
                # shrink: keep pixels whose 5 x 5 neighbourhood is all inside
                pad = np.pad(mm, 2)
                keep = np.ones_like(mm)
                for dy in range(5):
                    for dx in range(5):
                        keep &= pad[dy:dy + SIZE, dx:dx + SIZE]
                masks.append(keep)
            else:
                mctx.set_line_width(max(1.1, ss * 0.17) + grow * ss * 2)
                mctx.fill_preserve()
                mctx.stroke()
                masks.append(pngio.surface_rgba(m)[..., 3] > 0)
        inner, with_line, outer = masks
        ring = outer & ~with_line
        # the ring stays off the highlight in the upper left
        yy, xx = np.mgrid[0:SIZE, 0:SIZE]
        ring &= ~((xx < SIZE * 0.45) & (yy < SIZE * 0.45))
        sym = np.median(img[inner], axis=0)
        around = np.median(img[ring], axis=0)
        out[name] = dict(contrast=contrast(sym, around), symbol=sym, ball=around,
                         lightness=lightness(np.array(BUBBLE_COLOURS[name][:3]) * 255))
    return out


def glass(ctx, cx, cy, r, tint, ow=None, body_alpha=0.22, outline=None):
    """A clear bubble: faint tinted body, bright rim, refraction crescent, highlight."""
    ow = ow if ow is not None else max(1.2, r * 0.07)
    outline = outline or alpha(darken(tint, 0.45), 0.95)
    circle(ctx, cx, cy, r - ow / 2)
    ctx.set_source(radial(cx - r * 0.3, cy - r * 0.35, 0, cx, cy, r,
                          [(0, alpha(lighten(tint, 0.7), body_alpha * 0.6)),
                           (0.7, alpha(tint, body_alpha)),
                           (0.93, alpha(lighten(tint, 0.3), body_alpha * 2.6)),
                           (1, alpha(lighten(tint, 0.6), 0.85))]))
    ctx.fill_preserve()
    src(ctx, outline)
    ctx.set_line_width(ow)
    ctx.stroke()
    # refraction crescent, lower right
    ctx.save()
    circle(ctx, cx, cy, r - ow)
    ctx.clip()
    ctx.new_path()
    ctx.arc(cx, cy, r * 0.78, math.radians(5), math.radians(100))
    src(ctx, (1, 1, 1, 0.55))
    ctx.set_line_width(r * 0.09)
    ctx.stroke()
    ctx.restore()
    specular(ctx, cx, cy, r, 0.95)


def water(r=23.0, size=SIZE):
    """Clear water with a strong blue rim and a wave across its lower half, so it never
    passes for one of the background's thin-ringed bubbles."""
    s, ctx = canvas(size, size)
    c = size / 2.0
    glass(ctx, c, c, r, hexc("#5fd0ff"), ow=max(2.0, r * 0.13), body_alpha=0.3,
          outline=hexc("#1769b8"))
    ctx.save()
    circle(ctx, c, c, r - max(2.0, r * 0.13))
    ctx.clip()
    # water filling the lower part, its surface a wave
    ctx.new_path()
    y0 = c + r * 0.12
    ctx.move_to(c - r, y0)
    ctx.curve_to(c - r * 0.5, y0 - r * 0.3, c - r * 0.15, y0 + r * 0.25, c + r * 0.2, y0)
    ctx.curve_to(c + r * 0.5, y0 - r * 0.22, c + r * 0.8, y0 + r * 0.1, c + r, y0 - r * 0.05)
    path = ctx.copy_path()
    ctx.line_to(c + r, c + r)
    ctx.line_to(c - r, c + r)
    ctx.close_path()
    ctx.set_source(linear(0, y0 - r * 0.2, 0, c + r, [(0, alpha(hexc("#39b6f5"), 0.75)),
                                                      (1, alpha(hexc("#1d7fd6"), 0.9))]))
    ctx.fill()
    ctx.new_path()
    ctx.append_path(path)
    src(ctx, (1, 1, 1, 0.95))
    ctx.set_line_width(max(1.2, r * 0.1))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.restore()
    # a small bubble rising inside
    glass(ctx, c + r * 0.3, c + r * 0.45, r * 0.17, hexc("#d8f4ff"), ow=max(0.8, r * 0.05),
          body_alpha=0.3, outline=(1, 1, 1, 0.9))
    specular(ctx, c, c, r, 0.95)
    return s


def coin(ctx, cx, cy, r, tilt=0.0):
    """A gold coin with an embossed star."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    ctx.scale(1.0, 0.96)
    edge = hexc("#b86a00")
    circle(ctx, 0, r * 0.1, r)
    src(ctx, darken(edge, 0.15))
    ctx.fill()
    circle(ctx, 0, 0, r)
    ctx.set_source(linear(-r, -r, r, r, [(0, hexc("#fff39a")), (0.45, hexc("#ffc629")),
                                           (1, hexc("#e58a00"))]))
    ctx.fill_preserve()
    src(ctx, edge)
    ctx.set_line_width(max(1.0, r * 0.1))
    ctx.stroke()
    circle(ctx, 0, 0, r * 0.72)
    src(ctx, alpha(hexc("#c77800"), 0.8))
    ctx.set_line_width(max(0.7, r * 0.07))
    ctx.stroke()
    rounded_star(ctx, r * 0.04, r * 0.06, r * 0.5, r * 0.23, 5, round_=0.15)
    src(ctx, alpha(hexc("#b86a00"), 0.75))
    ctx.fill()
    rounded_star(ctx, 0, 0, r * 0.5, r * 0.23, 5, round_=0.15)
    src(ctx, hexc("#fff2a0"))
    ctx.fill()
    ellipse(ctx, -r * 0.38, -r * 0.42, r * 0.28, r * 0.14, -0.7)
    src(ctx, (1, 1, 1, 0.7))
    ctx.fill()
    ctx.restore()


def coinwater(r=23.0, size=SIZE):
    s, ctx = canvas(size, size)
    c = size / 2.0
    glass(ctx, c, c, r, hexc("#5fd0ff"), body_alpha=0.2)
    coin(ctx, c + r * 0.02, c + r * 0.06, r * 0.52, tilt=-0.2)
    specular(ctx, c, c, r, 0.7)
    return s


def colorwater(r=23.0, size=SIZE):
    s, ctx = canvas(size, size)
    c = size / 2.0
    glass(ctx, c, c, r, hexc("#bfe8ff"), body_alpha=0.18)
    ctx.save()
    circle(ctx, c, c, r * 0.86)
    ctx.clip()
    # a rainbow swirl: seven arms wound round the centre
    for i, col in enumerate(RAINBOW):
        a0 = i * 2 * math.pi / len(RAINBOW)
        ctx.new_path()
        steps = 30
        for k in range(steps + 1):
            t = k / steps
            rr = r * 0.82 * t
            a = a0 + t * 2.4
            x, y = c + rr * math.cos(a), c + rr * math.sin(a)
            if k == 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
        src(ctx, alpha(col, 0.9))
        ctx.set_line_width(r * 0.26)
        ctx.stroke()
    circle(ctx, c, c, r * 0.16)
    src(ctx, (1, 1, 1, 0.9))
    ctx.fill()
    ctx.restore()
    glass(ctx, c, c, r, hexc("#ffffff"), body_alpha=0.05, outline=alpha(hexc("#3d4f9a"), 0.95))
    return s


def iceblue(r=23.0, size=SIZE):
    s, ctx = canvas(size, size)
    c = size / 2.0
    base = hexc("#9fdcff")
    ball(ctx, c, c, r, base, outline=hexc("#2f78a8"), shine=0.6)
    ctx.save()
    circle(ctx, c, c, r - 1.6)
    ctx.clip()
    # frosted facets
    g = rng("iceblue-facets")
    for i in range(9):
        a = i * 2 * math.pi / 9 + g.uniform(-0.2, 0.2)
        a2 = a + 2 * math.pi / 9
        rr = r * g.uniform(0.9, 1.2)
        ctx.move_to(c + g.uniform(-3, 3), c + g.uniform(-3, 3))
        ctx.line_to(c + rr * math.cos(a), c + rr * math.sin(a))
        ctx.line_to(c + rr * math.cos(a2), c + rr * math.sin(a2))
        ctx.close_path()
        shade = 0.2 + 0.25 * (0.5 + 0.5 * math.cos(a + 2.3))
        src(ctx, (1, 1, 1, shade * g.uniform(0.4, 0.9)))
        ctx.fill()
    # frost specks
    n = noise((size, size), "ice-frost", scale=2, octaves=2)
    rgba = pngio.surface_rgba(s)
    ctx.restore()
    specks = (n > 0.62)
    import numpy as np
    yy, xx = np.mgrid[0:size, 0:size]
    inside = (xx + 0.5 - c) ** 2 + (yy + 0.5 - c) ** 2 < (r - 2.5) ** 2
    ring = (xx + 0.5 - c) ** 2 + (yy + 0.5 - c) ** 2 > (r * 0.45) ** 2
    lift = np.where(specks & inside & ring, 48, 0)
    for ch in range(3):
        rgba[..., ch] = np.clip(rgba[..., ch].astype(int) + lift, 0, 255).astype(np.uint8)
    s = pngio.rgba_to_surface(rgba)
    ctx = cairo.Context(s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    # a snowflake
    ctx.save()
    ctx.translate(c, c + 0.5)
    for k in range(6):
        ctx.save()
        ctx.rotate(k * math.pi / 3)
        ctx.move_to(0, 0)
        ctx.line_to(0, -r * 0.55)
        ctx.move_to(0, -r * 0.32)
        ctx.line_to(r * 0.14, -r * 0.46)
        ctx.move_to(0, -r * 0.32)
        ctx.line_to(-r * 0.14, -r * 0.46)
        ctx.restore()
    src(ctx, alpha(hexc("#2f78a8"), 0.55))
    ctx.set_line_width(r * 0.16)
    ctx.stroke_preserve()
    src(ctx, (1, 1, 1, 0.95))
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    ctx.restore()
    specular(ctx, c, c, r, 0.8)
    return s


def stone(r=23.0, size=SIZE):
    import numpy as np
    s, ctx = canvas(size, size)
    c = size / 2.0
    g = rng("stone-shape")
    # a slightly lumpy outline
    ctx.new_path()
    n = 18
    radii = [r - 1.0 - g.uniform(0, 1.3) for _ in range(n)]
    for i in range(n + 1):
        a = i * 2 * math.pi / n
        rr = radii[i % n]
        x, y = c + rr * math.cos(a), c + rr * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()
    path = ctx.copy_path()
    base = hexc("#8e949e")
    ctx.set_source(radial(c - r * 0.4, c - r * 0.45, 0, c, c, r,
                          [(0, hexc("#c7ccd3")), (0.5, base), (1, hexc("#5b616b"))]))
    ctx.fill()
    # rough surface
    rgba = pngio.surface_rgba(s).astype(np.float64)
    nz = noise((size, size), "stone-grain", scale=1.5, octaves=3)
    nz2 = noise((size, size), "stone-pits", scale=4, octaves=2)
    f = 0.75 + 0.5 * nz - 0.25 * (nz2 > 0.68)
    for ch in range(3):
        rgba[..., ch] = np.clip(rgba[..., ch] * f, 0, 255)
    s = pngio.rgba_to_surface(rgba.astype(np.uint8))
    ctx = cairo.Context(s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    # cracks
    for (pts, w) in (([(0.1, -0.75), (0.0, -0.35), (0.18, -0.05), (0.05, 0.3)], 1.3),
                     ([(0.18, -0.05), (0.55, 0.1), (0.7, 0.35)], 1.0),
                     ([(-0.7, 0.25), (-0.35, 0.35), (-0.25, 0.62)], 1.0)):
        ctx.new_path()
        for i, (px, py) in enumerate(pts):
            (ctx.move_to if i == 0 else ctx.line_to)(c + px * r, c + py * r)
        src(ctx, alpha(hexc("#2e3238"), 0.8))
        ctx.set_line_width(w)
        ctx.stroke_preserve()
        ctx.translate(0.8, 0.8)
        src(ctx, (1, 1, 1, 0.25))
        ctx.set_line_width(w * 0.6)
        ctx.stroke()
        ctx.translate(-0.8, -0.8)
    ctx.new_path()
    ctx.append_path(path)
    src(ctx, hexc("#30343b"))
    ctx.set_line_width(1.6)
    ctx.stroke()
    # matte highlight only: stone does not shine
    ctx.set_source(radial(c - r * 0.4, c - r * 0.45, 0, c - r * 0.4, c - r * 0.45, r * 0.5,
                          [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    ctx.append_path(path)
    ctx.fill()
    return s


def heart(r=23.0, size=SIZE):
    s, ctx = canvas(size, size)
    c = size / 2.0
    glass(ctx, c, c, r, hexc("#ff9cc4"), body_alpha=0.35, outline=hexc("#b0235a"))
    draw_heart(ctx, c, c + r * 0.04, r * 0.5)
    specular(ctx, c, c, r, 0.75)
    return s


def draw_heart(ctx, cx, cy, s, base=None, ow=None):
    """The game's heart: red, outlined, with its own highlight."""
    base = base or hexc("#ff3560")
    ow = ow if ow is not None else max(1.0, s * 0.14)
    heart_path(ctx, cx, cy, s)
    ctx.set_source(radial(cx - s * 0.45, cy - s * 0.45, 0, cx, cy, s * 1.2,
                          [(0, lighten(base, 0.45)), (0.5, base), (1, darken(base, 0.3))]))
    ctx.fill_preserve()
    src(ctx, hexc("#8c0f33"))
    ctx.set_line_width(ow)
    ctx.stroke()
    ellipse(ctx, cx - s * 0.5, cy - s * 0.38, s * 0.26, s * 0.15, -0.6)
    src(ctx, (1, 1, 1, 0.85))
    ctx.fill()


# --- power-ups ------------------------------------------------------------------------

def rainbow_ball(ctx, c, cy, r):
    ow = max(1.2, r * 0.07)
    ctx.save()
    circle(ctx, c, cy, r - ow / 2)
    ctx.clip()
    bands = RAINBOW
    n = len(bands)
    for i, col in enumerate(bands):
        y0 = cy - r + i * 2 * r / n
        ctx.rectangle(c - r, y0 - 0.5, 2 * r, 2 * r / n + 1)
        src(ctx, col)
        ctx.fill()
    # make it round: dark edge, light centre
    ctx.set_source(radial(c - r * 0.35, cy - r * 0.4, 0, c, cy, r,
                          [(0, (1, 1, 1, 0.55)), (0.5, (1, 1, 1, 0.1)), (0.85, (0, 0, 0, 0.1)),
                           (1, (0, 0, 0, 0.35))]))
    ctx.paint()
    ctx.restore()
    circle(ctx, c, cy, r - ow / 2)
    src(ctx, INK)
    ctx.set_line_width(ow)
    ctx.stroke()
    rounded_star(ctx, c + r * 0.05, cy + r * 0.08, r * 0.42, r * 0.19, 5, round_=0.12)
    src(ctx, alpha(INK, 0.35))
    ctx.fill()
    rounded_star(ctx, c, cy, r * 0.42, r * 0.19, 5, round_=0.12)
    src(ctx, (1, 1, 1, 0.95))
    ctx.fill()
    specular(ctx, c, cy, r, 0.8)


def rainbow_prop(size=SIZE, r=23.0):
    s, ctx = canvas(size, size)
    rainbow_ball(ctx, size / 2.0, size / 2.0, r)
    return s


def bomb_ball(ctx, cx, cy, r):
    """A round black bomb with its fuse and spark at the top right, all inside radius r."""
    br = r * 0.8
    bx, by = cx - r * 0.1, cy + r * 0.14
    ow = max(1.2, r * 0.07)
    # fuse cap
    ctx.save()
    ctx.translate(bx + br * 0.62, by - br * 0.62)
    ctx.rotate(math.radians(45))
    rounded_rect(ctx, -br * 0.26, -br * 0.22, br * 0.52, br * 0.38, br * 0.08)
    ctx.set_source(linear(-br * 0.26, 0, br * 0.26, 0, [(0, hexc("#c9ced6")), (1, hexc("#5d636d"))]))
    ctx.fill_preserve()
    src(ctx, INK)
    ctx.set_line_width(ow)
    ctx.stroke()
    ctx.restore()
    # fuse
    fx, fy = bx + br * 0.78, by - br * 0.8
    ctx.move_to(fx, fy)
    ctx.curve_to(fx + r * 0.08, fy - r * 0.25, fx + r * 0.28, fy - r * 0.2, fx + r * 0.3, fy - r * 0.34)
    src(ctx, hexc("#6b4a2b"))
    ctx.set_line_width(max(1.2, r * 0.1))
    ctx.stroke()
    # body
    circle(ctx, bx, by, br)
    ctx.set_source(radial(bx - br * 0.4, by - br * 0.45, br * 0.05, bx, by, br,
                          [(0, hexc("#7a8296")), (0.4, hexc("#363c4c")), (1, hexc("#10131b"))]))
    ctx.fill_preserve()
    src(ctx, hexc("#05070c"))
    ctx.set_line_width(ow)
    ctx.stroke()
    specular(ctx, bx, by, br, 0.8)
    # spark
    sx, sy = fx + r * 0.3, fy - r * 0.36
    ctx.set_source(radial(sx, sy, 0, sx, sy, r * 0.32, [(0, (1, 1, 0.8, 1)), (0.4, (1, 0.7, 0.1, 0.8)),
                                                          (1, (1, 0.4, 0, 0))]))
    circle(ctx, sx, sy, r * 0.32)
    ctx.fill()
    rounded_star(ctx, sx, sy, r * 0.2, r * 0.07, 4, rot=0.3, round_=0.1)
    src(ctx, (1, 1, 0.9, 1))
    ctx.fill()


def bomb_prop(size=SIZE, r=23.0):
    s, ctx = canvas(size, size)
    bomb_ball(ctx, size / 2.0, size / 2.0, r)
    return s


def hole_ball(ctx, cx, cy, r):
    ow = max(1.2, r * 0.07)
    circle(ctx, cx, cy, r - ow / 2)
    ctx.set_source(radial(cx, cy, 0, cx, cy, r, [(0, hexc("#000000")), (0.35, hexc("#14062b")),
                                                   (0.75, hexc("#4a1a8c")), (1, hexc("#7d3ad6"))]))
    ctx.fill_preserve()
    src(ctx, hexc("#12082a"))
    ctx.set_line_width(ow)
    ctx.stroke()
    ctx.save()
    circle(ctx, cx, cy, r - ow)
    ctx.clip()
    cols = [hexc("#c08cff"), hexc("#ff7ad9"), hexc("#6fd8ff")]
    for arm in range(3):
        a0 = arm * 2 * math.pi / 3
        ctx.new_path()
        for k in range(31):
            t = k / 30.0
            rr = r * (0.95 - 0.8 * t)
            a = a0 + t * 3.4
            x, y = cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.92
            (ctx.move_to if k == 0 else ctx.line_to)(x, y)
        src(ctx, alpha(cols[arm], 0.85))
        ctx.set_line_width(r * 0.13)
        ctx.stroke()
    circle(ctx, cx, cy, r * 0.26)
    ctx.set_source(radial(cx, cy, 0, cx, cy, r * 0.26, [(0, (0, 0, 0, 1)), (0.7, (0, 0, 0, 1)),
                                                          (1, (0.3, 0.1, 0.5, 0))]))
    ctx.fill()
    ctx.restore()
    specular(ctx, cx, cy, r, 0.7)


def hole_prop(size=SIZE, r=23.0):
    s, ctx = canvas(size, size)
    hole_ball(ctx, size / 2.0, size / 2.0, r)
    return s


def any_bubble(kind, r=23.0, size=None):
    """A bubble of any kind at any radius (for menus, the logo, the map window)."""
    size = size or int(math.ceil(2 * r))
    if kind in BUBBLE_COLOURS:
        return plain(kind, r, size)
    return {"water": water, "iceblue": iceblue, "coinwater": coinwater,
            "colorwater": colorwater, "stone": stone, "heart": heart,
            "rainbow": rainbow_prop, "bomb": bomb_prop, "hole": hole_prop}[kind](r=r, size=size)


def generate(images):
    """Adds the bubble pictures to the images dict (path -> cairo surface)."""
    for name in BUBBLE_COLOURS:
        images["image_iphone/paopao/%s.png" % name] = plain(name)
    images["image_iphone/paopao/water.png"] = water()
    images["image_iphone/paopao/iceblue.png"] = iceblue()
    images["image_iphone/paopao/coinwater.png"] = coinwater()
    images["image_iphone/paopao/colorwater.png"] = colorwater()
    images["image_iphone/paopao/stone.png"] = stone()
    images["image_iphone/paopao/heart.png"] = heart()
    images["image_iphone/magicballtton/rain_bow_paopao.png"] = rainbow_prop()
    images["image_iphone/magicballtton/bmob_paopao.png"] = bomb_prop()
    images["image_iphone/magicballtton/black_hole_paopao.png"] = hole_prop()
