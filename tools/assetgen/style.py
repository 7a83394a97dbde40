"""The house style: one palette, one light (from the top left), and the drawing helpers
every picture is built from (gradients, outlines, highlights, soft shadows, lettering)."""

import math
import zlib

import cairo
import numpy as np

import pngio

FONT_FAMILY = "Comfortaa"
# Chinese lettering (Debian's fonts-wqy-microhei); Comfortaa has no Chinese letters.
CJK_FONT_FAMILY = "WenQuanYi Micro Hei"
# The language pictures are drawn in: "en", or "cn" for the Chinese pictures.
LANGUAGE = ["en"]

# Light comes from the top left everywhere: highlights sit up-left, shadows fall down-right.
LIGHT = (-0.45, -0.55)
SHADOW_OFFSET = (1.5, 2.5)


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighten(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


# The palette. Every picture takes its colours from here.
INK = hexc("#1a2850")          # the dark outline of everything
INK_SOFT = hexc("#2c3f73")
WHITE = (1, 1, 1, 1)
CREAM = hexc("#fff7e0")
GOLD = hexc("#ffc42e")
GOLD_DARK = hexc("#c9780a")
GOLD_LIGHT = hexc("#fff09a")
HEART = hexc("#ff3d6a")
HEART_DARK = hexc("#b3123d")
SKY = hexc("#36a9ef")          # the play background's colour layer
PANEL_FRAME = hexc("#2f7fe0")
PANEL_FRAME_DARK = hexc("#1b4fa8")
PANEL_INNER_TOP = hexc("#effaff")
PANEL_INNER_BOTTOM = hexc("#c4e6fb")

# The seven colours stand apart in lightness too (CIE L* about 88, 78, 67, 57, 49, 41 and
# 30), so they differ in a grey picture and for colour-blind eyes.
BUBBLE_COLOURS = {
    "green": hexc("#1fa23a"),
    "yellow": hexc("#ffdc2e"),
    "blue": hexc("#6ecbff"),
    "red": hexc("#e22a40"),
    "purple": hexc("#7c33c4"),
    "deepblue": hexc("#2338b8"),
    "deepyellow": hexc("#f08a0c"),
}

BUTTON_COLOURS = {
    "green": (hexc("#7be04a"), hexc("#2f9f1e")),
    "orange": (hexc("#ffc24a"), hexc("#ec7510")),
    "blue": (hexc("#5cc2ff"), hexc("#1f6fd6")),
    "red": (hexc("#ff7a7a"), hexc("#d5303f")),
    "purple": (hexc("#c98bff"), hexc("#7a3fd0")),
    "pink": (hexc("#ff9ccf"), hexc("#e0458f")),
    "grey": (hexc("#d5dbe3"), hexc("#8e98a6")),
}

RAINBOW = [hexc("#ff4d4d"), hexc("#ff9a1f"), hexc("#ffe02e"), hexc("#4fd64a"),
           hexc("#33b5ff"), hexc("#5d5cf0"), hexc("#b95cf0")]


def rng(name):
    """A random generator seeded from a name, so every picture draws the same numbers."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def src(ctx, c):
    ctx.set_source_rgba(*c)


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx0, cy0, r0, cx1, cy1, r1, stops):
    g = cairo.RadialGradient(cx0, cy0, r0, cx1, cy1, r1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def rounded_star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2, round_=0.25):
    """A star with softened tips (friendlier than sharp points)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(p1[0], p1[1], p1[0], p1[1], b[0], b[1])
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.25, cy + s * 0.7, cx - s * 1.05, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.85, cx - s * 0.25, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.25, cy - s * 1.0, cx + s * 0.95, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.2, cx + s * 0.25, cy + s * 0.7, cx, cy + s * 0.95)
    ctx.close_path()


def fill_outline(ctx, fill, outline=INK, width=2.0):
    """Strokes the current path with the dark outline, then fills it (outline half outside)."""
    ctx.save()
    src(ctx, outline)
    ctx.set_line_width(width * 2)
    ctx.stroke_preserve()
    ctx.restore()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        src(ctx, fill)
    ctx.fill()


def gloss(ctx, x, y, w, h, strength=0.55):
    """The white specular sheen on the upper part of a rounded shape."""
    ctx.save()
    g = linear(0, y, 0, y + h, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0.0))])
    rounded_rect(ctx, x, y, w, h, h / 2.0)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def specular(ctx, cx, cy, r, strength=0.9):
    """Highlight of a ball of radius r lit from the top left."""
    hx, hy = cx + LIGHT[0] * r * 0.72, cy + LIGHT[1] * r * 0.62
    ctx.save()
    ctx.set_source(radial(hx, hy, 0, hx, hy, r * 0.42,
                          [(0, (1, 1, 1, strength)), (0.55, (1, 1, 1, strength * 0.45)),
                           (1, (1, 1, 1, 0))]))
    ellipse(ctx, hx, hy, r * 0.42, r * 0.28, -0.6)
    ctx.fill()
    src(ctx, (1, 1, 1, min(1.0, strength + 0.1)))
    ellipse(ctx, hx - r * 0.05, hy - r * 0.02, r * 0.16, r * 0.09, -0.6)
    ctx.fill()
    ctx.restore()


# --- pixel helpers --------------------------------------------------------------------

def premul_array(surface):
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    return np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, : w * 4].reshape(h, w, 4)


def box_blur(a, r):
    """Three box blurs (close to a gaussian) of a float array over its first two axes."""
    if r <= 0:
        return a
    out = a.astype(np.float64)
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0)] * out.ndim
            pad[axis] = (r + 1, r)
            p = np.pad(out, pad, mode="constant")
            c = np.cumsum(p, axis=axis)
            n = out.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            out = (hi - lo) / (2 * r + 1)
    return out


def shadow_of(surface, radius=2, offset=SHADOW_OFFSET, colour=INK, opacity=0.45):
    """A soft shadow surface made from another surface's alpha."""
    a = premul_array(surface)[..., 3].astype(np.float64) / 255.0
    h, w = a.shape
    dx, dy = int(round(offset[0])), int(round(offset[1]))
    shifted = np.zeros_like(a)
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    shifted[yd, xd] = a[ys, xs]
    b = np.clip(box_blur(shifted, radius) * opacity, 0, 1)
    rgba = np.zeros((h, w, 4), np.uint8)
    rgba[..., 0] = int(colour[0] * 255)
    rgba[..., 1] = int(colour[1] * 255)
    rgba[..., 2] = int(colour[2] * 255)
    rgba[..., 3] = np.rint(b * 255).astype(np.uint8)
    return pngio.rgba_to_surface(rgba)


def with_shadow(w, h, draw, radius=2, offset=SHADOW_OFFSET, opacity=0.4, colour=INK):
    """Draws with draw(ctx) on a fresh canvas, then puts a soft drop shadow under it."""
    layer, lctx = canvas(w, h)
    draw(lctx)
    out, ctx = canvas(w, h)
    ctx.set_source_surface(shadow_of(layer, radius, offset, colour, opacity), 0, 0)
    ctx.paint()
    ctx.set_source_surface(layer, 0, 0)
    ctx.paint()
    return out


def glow_of(surface, radius, colour, opacity=1.0):
    return shadow_of(surface, radius, (0, 0), colour, opacity)


def desaturate(surface, amount=1.0, dim=0.25):
    """A grey, dimmer copy (the disabled look of buttons)."""
    rgba = pngio.surface_rgba(surface).astype(np.float64)
    lum = rgba[..., 0] * 0.3 + rgba[..., 1] * 0.59 + rgba[..., 2] * 0.11
    for ch in range(3):
        rgba[..., ch] = (rgba[..., ch] * (1 - amount) + lum * amount) * (1 - dim)
    return pngio.rgba_to_surface(np.clip(np.rint(rgba), 0, 255).astype(np.uint8))


def paste(ctx, surface, x, y, scale=1.0, opacity=1.0, center=True):
    ctx.save()
    w, h = surface.get_width() * scale, surface.get_height() * scale
    if center:
        x, y = x - w / 2.0, y - h / 2.0
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(opacity)
    ctx.restore()


def noise(shape, seed_name, scale=4, octaves=3):
    """Smooth value noise in [0, 1] (for stone, frost, sand)."""
    r = rng(seed_name)
    h, w = shape
    total = np.zeros(shape)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cell = max(1, int(scale * (2 ** o)))
        gh, gw = h // cell + 2, w // cell + 2
        grid = r.random((gh, gw))
        ys = np.arange(h) / cell
        xs = np.arange(w) / cell
        y0 = ys.astype(int)
        x0 = xs.astype(int)
        fy = (ys - y0)[:, None]
        fx = (xs - x0)[None, :]
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        g00 = grid[y0][:, x0]
        g01 = grid[y0][:, x0 + 1]
        g10 = grid[y0 + 1][:, x0]
        g11 = grid[y0 + 1][:, x0 + 1]
        v = (g00 * (1 - fx) + g01 * fx) * (1 - fy) + (g10 * (1 - fx) + g11 * fx) * fy
        total += v * amp
        norm += amp
        amp *= 0.5
    return total / norm


# --- lettering -------------------------------------------------------------------------

def localise(text):
    """The text in the language being drawn; a word missing from the Chinese table stops
    the build, so no English word slips into a Chinese picture."""
    if LANGUAGE[0] == "en":
        return text
    import words
    if text in words.KEPT or text in words.CN.values() or not any(ch.isalpha() for ch in text):
        return text
    if text not in words.CN:
        raise SystemExit("assetgen: no Chinese for the picture word %r (tools/assetgen/words.py)" % text)
    return words.CN[text]


def _font(ctx, size, bold=True, text=""):
    family = CJK_FONT_FAMILY if any(ord(ch) > 0x2e80 for ch in text) else FONT_FAMILY
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    ctx.set_font_size(size)


def text_size(text, size, bold=True):
    text = localise(text)
    s, ctx = canvas(4, 4)
    _font(ctx, size, bold, text)
    e = ctx.text_extents(text)
    return e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance


def fit_size(text, size, max_w=None, max_h=None, bold=True):
    """The largest size not above `size` at which the text fits the box."""
    while size > 6:
        _, _, w, h, _ = text_size(text, size, bold)
        if (max_w is None or w <= max_w) and (max_h is None or h <= max_h):
            break
        size -= 0.5
    return size


def text(ctx, s, cx, cy, size, fill=WHITE, outline=INK, outline_w=3.0, bold=True,
         max_w=None, shadow=True, fill_bottom=None, outer=None, outer_w=0.0, anchor="center"):
    """Lettering centred on (cx, cy): outer rim, dark outline, a vertical gradient fill and
    a thin highlight line on the top, the way every title and button word is drawn."""
    if max_w is not None:
        size = fit_size(s, size, max_w - 2 * outline_w)
    s = localise(s)
    _font(ctx, size, bold, s)
    e = ctx.text_extents(s)
    if anchor == "center":
        x = cx - e.width / 2.0 - e.x_bearing
    elif anchor == "left":
        x = cx - e.x_bearing
    else:
        x = cx - e.width - e.x_bearing
    y = cy - e.height / 2.0 - e.y_bearing
    top, bottom = y + e.y_bearing, y + e.y_bearing + e.height
    ctx.save()
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(s)
    path = ctx.copy_path()
    if shadow:
        ctx.save()
        ctx.translate(SHADOW_OFFSET[0] * size / 30.0 + 0.5, SHADOW_OFFSET[1] * size / 30.0 + 0.5)
        ctx.new_path()
        ctx.append_path(path)
        src(ctx, alpha(INK, 0.35))
        ctx.set_line_width(2 * outline_w + 1)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    if outer is not None:
        ctx.new_path()
        ctx.append_path(path)
        src(ctx, outer)
        ctx.set_line_width(2 * (outline_w + outer_w))
        ctx.stroke()
    ctx.new_path()
    ctx.append_path(path)
    if outline_w > 0:
        src(ctx, outline)
        ctx.set_line_width(2 * outline_w)
        ctx.stroke_preserve()
    if fill_bottom is not None:
        ctx.set_source(linear(0, top, 0, bottom, [(0, fill), (1, fill_bottom)]))
    else:
        src(ctx, fill)
    ctx.fill()
    ctx.restore()
    return e.width, e.height


def title(ctx, s, cx, cy, size, top=hexc("#fff56e"), bottom=hexc("#ffa51c"), max_w=None,
          outline=INK, outline_w=None):
    """A big title word: warm gradient, thick dark outline, white rim and a drop shadow."""
    if outline_w is None:
        outline_w = max(2.5, size * 0.1)
    return text(ctx, s, cx, cy, size, fill=top, fill_bottom=bottom, outline=outline,
                outline_w=outline_w, max_w=max_w, outer=WHITE, outer_w=max(1.5, size * 0.045))
