"""Frame animations. Each is drawn from one function of time t in [0, 1] (first frame t = 0,
last t = 1), so the frames move evenly from first to last; loops use whole cycles so the
last frame leads back into the first."""

import math

import bubbles
import panels
from style import (INK, RAINBOW, WHITE, alpha, canvas, circle, heart_path, hexc, lighten, radial,
                   rng, src)


def glow_dot(ctx, x, y, r, colour, a=1.0):
    ctx.set_source(radial(x, y, 0, x, y, r, [(0, alpha(lighten(colour, 0.6), a)),
                                             (0.35, alpha(colour, a * 0.85)), (1, alpha(colour, 0))]))
    circle(ctx, x, y, r)
    ctx.fill()


def ring(ctx, x, y, r, width, colour, a=1.0):
    ctx.new_path()
    ctx.arc(x, y, max(0.1, r), 0, 2 * math.pi)
    src(ctx, alpha(colour, a))
    ctx.set_line_width(max(0.1, width))
    ctx.stroke()


def ease_out(t):
    return 1 - (1 - t) ** 2


def frames(n, fn, w, h):
    out = []
    for i in range(n):
        s, ctx = canvas(w, h)
        fn(ctx, i / float(n - 1) if n > 1 else 0.0, i)
        out.append(s)
    return out


# --- bubble pops and splashes ------------------------------------------------------------

def pop(ctx, t, _i, c=32.0):
    """A plain bubble bursting: its skin flies apart as a ring and droplets."""
    e = ease_out(t)
    a = 1 - t
    if t < 0.95:
        ring(ctx, c, c, 20 + 10 * e, 7 * (1 - e) + 1.5, hexc("#3d7fc8"), 0.6 * a)
        ring(ctx, c, c, 20 + 10 * e, 5 * (1 - e) + 0.8, WHITE, a)
    if t < 0.3:
        ctx.set_source(radial(c - 6, c - 6, 1, c, c, 20, [(0, (1, 1, 1, 0.6 * (1 - t / 0.3))),
                                                          (1, (1, 1, 1, 0.0))]))
        circle(ctx, c, c, 20)
        ctx.fill()
    g = rng("pop-drops")
    for k in range(10):
        ang = k * 2 * math.pi / 10 + g.uniform(-0.2, 0.2)
        dist = 14 + 17 * e * g.uniform(0.8, 1.1)
        r = (4.2 - 3.0 * t) * g.uniform(0.8, 1.2)
        x, y = c + dist * math.cos(ang), c + dist * math.sin(ang)
        circle(ctx, x, y, r + 0.8)
        src(ctx, alpha(hexc("#3d7fc8"), 0.5 * a))
        ctx.fill()
        circle(ctx, x, y, r)
        src(ctx, alpha(WHITE, a))
        ctx.fill()
    if 0.2 < t < 0.9:
        for k in range(4):
            ang = k * math.pi / 2 + 0.6
            panels.sparkle(ctx, c + 26 * e * math.cos(ang), c + 26 * e * math.sin(ang),
                           5 * (1 - t), alpha(WHITE, a))


def splash(ctx, t, _i, c=32.0):
    """A water bubble bursting into drops."""
    e = ease_out(t)
    a = 1 - t * 0.85
    water = hexc("#4fc3ff")
    ring(ctx, c, c, 16 + 14 * e, 5 * (1 - e) + 1, water, 0.7 * a)
    ring(ctx, c, c, 16 + 14 * e, 2.5 * (1 - e) + 0.5, WHITE, 0.8 * a)
    g = rng("splash-drops")
    for k in range(12):
        ang = k * 2 * math.pi / 12 + g.uniform(-0.25, 0.25)
        dist = 10 + 20 * e * g.uniform(0.7, 1.1)
        fall = 6 * t * t
        r = (5.0 - 3.5 * t) * g.uniform(0.7, 1.2)
        x, y = c + dist * math.cos(ang), c + dist * math.sin(ang) + fall
        # a drop is a small glass ball
        circle(ctx, x, y, r)
        ctx.set_source(radial(x - r * 0.4, y - r * 0.4, 0, x, y, r, [(0, alpha(WHITE, a)),
                                                                     (1, alpha(water, a))]))
        ctx.fill_preserve()
        src(ctx, alpha(hexc("#1f6fb0"), 0.7 * a))
        ctx.set_line_width(0.8)
        ctx.stroke()


def pop_star():
    s, ctx = canvas(64, 64)
    for k in range(8):
        ang = k * math.pi / 4
        ctx.move_to(32 + 10 * math.cos(ang), 32 + 10 * math.sin(ang))
        ctx.line_to(32 + 27 * math.cos(ang), 32 + 27 * math.sin(ang))
    src(ctx, alpha(hexc("#ffd34a"), 0.9))
    ctx.set_line_width(4)
    ctx.stroke()
    panels.sparkle(ctx, 32, 32, 16, WHITE)
    return s


# --- power-up effects -----------------------------------------------------------------

def explosion(ctx, t, _i, c=72.0):
    e = ease_out(t)
    g = rng("bomb")
    # smoke puffs late in the blast
    if t > 0.35:
        st = (t - 0.35) / 0.65
        for k in range(6):
            ang = k * 2 * math.pi / 6 + 0.4
            d = 30 + 22 * st
            x, y = c + d * math.cos(ang), c + d * math.sin(ang) - 6 * st
            r = 10 + 10 * st
            circle(ctx, x, y, r)
            src(ctx, alpha(hexc("#b8bcc6"), 0.45 * (1 - st)))
            ctx.fill()
    # shock ring
    if t < 0.8:
        ring(ctx, c, c, 18 + 52 * e, 10 * (1 - t) + 1, hexc("#fff3b0"), 0.8 * (1 - t / 0.8))
    # fireball: overlapping lobes
    if t < 0.9:
        fr = 16 + 40 * ease_out(min(1.0, t * 1.6))
        fa = 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.45)
        for k in range(7):
            ang = k * 2 * math.pi / 7 + g.uniform(-0.3, 0.3)
            d = fr * 0.45
            x, y = c + d * math.cos(ang), c + d * math.sin(ang)
            glow_dot(ctx, x, y, fr * 0.75, hexc("#ff7a1a"), fa)
        glow_dot(ctx, c, c, fr * 0.85, hexc("#ffc42e"), fa)
    # white flash at the start
    if t < 0.35:
        glow_dot(ctx, c, c, 20 + 50 * t, WHITE, 1 - t / 0.35)
    # sparks
    for k in range(16):
        ang = k * 2 * math.pi / 16 + g.uniform(-0.15, 0.15)
        d0 = 12 + 58 * e * g.uniform(0.75, 1.0)
        d1 = d0 - 10 * (1 - t)
        if t > 0.95:
            continue
        ctx.move_to(c + d1 * math.cos(ang), c + d1 * math.sin(ang))
        ctx.line_to(c + d0 * math.cos(ang), c + d0 * math.sin(ang))
        src(ctx, alpha(hexc("#fff09a"), 1 - t))
        ctx.set_line_width(3 * (1 - t) + 0.5)
        ctx.stroke()


def rainbow_burst(ctx, t, _i, c=24.0):
    """Drawn small: the game shows these frames at 3.5 times their size."""
    e = ease_out(t)
    a = 1 - t * t
    for k, col in enumerate(RAINBOW):
        r = 4 + 18 * e - k * 1.3 * (1 - 0.5 * t)
        if r > 0.5:
            ring(ctx, c, c, r, 1.6, col, a)
    for k in range(6):
        ang = k * math.pi / 3 + t * 1.2
        d = 6 + 16 * e
        panels.sparkle(ctx, c + d * math.cos(ang), c + d * math.sin(ang), 3.2 * (1 - t) + 0.5,
                       alpha(WHITE, a))


def prop_glow(ctx, t, i, n=8, c=28.0):
    """The glow over a power-up bubble: a soft halo and four twinkles going round; eight
    frames turn a quarter, so the loop joins up."""
    phase = i / float(n)
    ctx.set_source(radial(c, c, 18, c, c, 28, [(0, (1, 1, 0.85, 0.0)), (0.35, (1, 0.95, 0.6, 0.45)),
                                               (1, (1, 0.9, 0.4, 0.0))]))
    circle(ctx, c, c, 28)
    ctx.fill()
    for k in range(4):
        ang = (k + phase) * math.pi / 2 - math.pi / 4
        x, y = c + 22 * math.cos(ang), c + 22 * math.sin(ang)
        tw = 0.6 + 0.4 * math.cos(2 * math.pi * (phase * 2 + k * 0.25))
        glow_dot(ctx, x, y, 5 * tw + 2, hexc("#ffe27a"), 0.7)
        panels.sparkle(ctx, x, y, 4.5 * tw + 1.5, (1, 1, 1, 0.95))


def colour_ring(ctx, t, _i, c=48.0):
    """The ring that spreads from a colour-water bubble."""
    e = ease_out(t)
    a = (0.65 + 0.35 * min(1.0, t * 3)) * (1 - t) ** 0.7
    r = 18 + 28 * e
    seg = 36
    for k in range(seg):
        a0 = k * 2 * math.pi / seg + t * 2.0
        col = RAINBOW[k * len(RAINBOW) // seg]
        ctx.new_path()
        ctx.arc(c, c, r, a0, a0 + 2 * math.pi / seg + 0.02)
        src(ctx, alpha(col, a))
        ctx.set_line_width(7 * (1 - e) + 2)
        ctx.stroke()
    ring(ctx, c, c, r, 1.5, WHITE, a)


def colour_beam(ctx, t, _i, w=480, h=48):
    """The beam across the row of a colour-water bubble: it opens, then fades."""
    grow = min(1.0, t / 0.35)
    fade = 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.55)
    half = 2 + 18 * math.sin(grow * math.pi / 2) * (0.6 + 0.4 * fade)
    cy = h / 2.0
    span = w * 0.5 * (0.3 + 0.7 * grow)
    for k, col in enumerate(RAINBOW):
        y0 = cy - half + k * 2 * half / len(RAINBOW)
        hh = 2 * half / len(RAINBOW) + 0.5
        g = _band_h(w / 2.0 - span, w / 2.0 + span, col, fade * 0.85)
        ctx.rectangle(0, y0, w, hh)
        ctx.set_source(g)
        ctx.fill()
    g = _band_h(w / 2.0 - span, w / 2.0 + span, WHITE, fade)
    ctx.rectangle(0, cy - half * 0.25, w, half * 0.5)
    ctx.set_source(g)
    ctx.fill()


def _band_h(x0, x1, col, a):
    from style import linear
    return linear(x0, 0, x1, 0, [(0, alpha(col, 0)), (0.15, alpha(col, a)), (0.85, alpha(col, a)),
                                 (1, alpha(col, 0))])


def rainbow_effect(kind):
    s, ctx = canvas(60, 60)
    c = 30.0
    if kind == 0:
        for k, col in enumerate(RAINBOW):
            ring(ctx, c, c, 26 - k * 1.8, 2.2, col, 0.9)
        ctx.set_source(radial(c, c, 0, c, c, 22, [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0))]))
        circle(ctx, c, c, 22)
        ctx.fill()
    else:
        for k in range(12):
            ang = k * math.pi / 6
            col = RAINBOW[k % len(RAINBOW)]
            ctx.move_to(c + 8 * math.cos(ang), c + 8 * math.sin(ang))
            ctx.line_to(c + 28 * math.cos(ang), c + 28 * math.sin(ang))
            src(ctx, alpha(col, 0.9))
            ctx.set_line_width(4)
            ctx.stroke()
        panels.sparkle(ctx, c, c, 14, WHITE)
    return s


# --- the win screen --------------------------------------------------------------------

FIREWORK_BURSTS = [  # x, y, start frame, colour
    (110, 105, 0, hexc("#ffd34a")),
    (295, 95, 2, hexc("#ff5aa8")),
    (200, 185, 4, hexc("#5ad7ff")),
    (85, 225, 6, hexc("#8ef05a")),
    (315, 215, 7, hexc("#c98bff")),
    (200, 80, 9, hexc("#ff8a3a")),
]


def fireworks(ctx, _t, i):
    for bx, by, start, col in FIREWORK_BURSTS:
        k = i - start
        if k < 0 or k > 6:
            continue
        g = rng("firework-%d-%d" % (bx, by))
        tt = k / 6.0
        e = ease_out(tt)
        a = 1 - tt ** 1.5
        if k == 0:
            glow_dot(ctx, bx, by, 26, WHITE, 1.0)
            glow_dot(ctx, bx, by, 40, col, 0.8)
        elif k == 1:
            glow_dot(ctx, bx, by, 30, col, 0.5)
        for p in range(30):
            ang = p * 2 * math.pi / 30 + g.uniform(-0.08, 0.08)
            sp = g.uniform(0.8, 1.0) * 88
            d = sp * e
            x = bx + d * math.cos(ang)
            y = by + d * math.sin(ang) + 22 * tt * tt
            d0 = max(0.0, d - 22)
            x0 = bx + d0 * math.cos(ang)
            y0 = by + d0 * math.sin(ang) + 22 * max(0.0, tt - 0.12) ** 2
            ctx.move_to(x0, y0)
            ctx.line_to(x, y)
            src(ctx, alpha(col, 0.7 * a))
            ctx.set_line_width(3.2)
            ctx.stroke()
            glow_dot(ctx, x, y, 8 * (1 - 0.45 * tt), col, a)
            circle(ctx, x, y, 2.2 * (1 - 0.4 * tt))
            src(ctx, alpha(WHITE, a))
            ctx.fill()


STAR_SPOTS = [(26, 50, 19, 0.0), (70, 20, 13, 0.3), (126, 14, 10, 0.55), (214, 14, 10, 0.15),
              (272, 20, 14, 0.7), (314, 52, 19, 0.45), (34, 146, 13, 0.85), (170, 166, 11, 0.6),
              (306, 144, 14, 0.25)]


def win_stars(ctx, _t, i, n=13):
    phase = i / float(n)
    for x, y, r, off in STAR_SPOTS:
        s = 0.55 + 0.45 * math.sin(2 * math.pi * (phase + off)) ** 2
        from ui import star_icon
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(0.3 * math.sin(2 * math.pi * (phase + off)))
        star_icon(ctx, 0, 0, r * s)
        ctx.restore()
        tw = math.cos(2 * math.pi * (phase * 2 + off))
        if tw > 0.3:
            panels.sparkle(ctx, x + r * 1.2, y - r * 0.8, 6 * tw, alpha(WHITE, tw))


# --- the warning line and the heart animation ------------------------------------------

def lose_line(ctx, t, _i, w=480, h=24):
    """A dashed red line that glows brighter from the first frame to the last (the game
    plays it forwards and back)."""
    cy = h / 2.0
    red = hexc("#ff3b4f")
    ctx.rectangle(0, cy - 7, w, 14)
    ctx.set_source(_band_v(cy, 7, red, 0.12 + 0.33 * t))
    ctx.fill()
    x = 4.0
    while x < w:
        ctx.move_to(x, cy)
        ctx.line_to(min(w - 2, x + 16), cy)
        x += 28
    src(ctx, alpha(INK, 0.7))
    ctx.set_line_width(6.5)
    ctx.stroke_preserve()
    src(ctx, lighten(red, 0.15 * t))
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    src(ctx, alpha(WHITE, 0.25 + 0.6 * t))
    ctx.set_line_width(1.3)
    ctx.stroke()


def _band_v(cy, half, col, a):
    from style import linear
    return linear(0, cy - half, 0, cy + half, [(0, alpha(col, 0)), (0.5, alpha(col, a)),
                                               (1, alpha(col, 0))])


def heart_pop(ctx, t, _i, c=48.0):
    """The life spent on the level map: the heart swells, glows and bursts into small hearts."""
    if t < 0.55:
        s = 16.5 * (1 + 0.55 * math.sin(t / 0.55 * math.pi / 2))
        glow_dot(ctx, c, c, s * 1.9, hexc("#ff7aa0"), 0.6 * t / 0.55)
        bubbles.draw_heart(ctx, c, c, s, ow=max(1.6, s * 0.15))
    else:
        tt = (t - 0.55) / 0.45
        glow_dot(ctx, c, c, 40 * (1 - tt) + 4, hexc("#ff7aa0"), 0.6 * (1 - tt))
        for k in range(7):
            ang = k * 2 * math.pi / 7 - math.pi / 2
            d = 10 + 30 * ease_out(tt)
            s = 7 * (1 - tt) + 1.5
            x, y = c + d * math.cos(ang), c + d * math.sin(ang)
            heart_path(ctx, x, y, s)
            src(ctx, alpha(hexc("#ff3560"), 1 - tt * 0.9))
            ctx.fill_preserve()
            src(ctx, alpha(hexc("#8c0f33"), 1 - tt * 0.9))
            ctx.set_line_width(1.2)
            ctx.stroke()
        for k in range(5):
            ang = k * 2 * math.pi / 5 + 0.3
            d = 20 + 22 * tt
            panels.sparkle(ctx, c + d * math.cos(ang), c + d * math.sin(ang), 5 * (1 - tt) + 1,
                           alpha(WHITE, 1 - tt))


def generate(images):
    def put(fmt, surfs, start=0):
        for k, s in enumerate(surfs):
            images[fmt % (start + k)] = s

    images["image_iphone/bubbleColor/rainbow_effect0.png"] = rainbow_effect(0)
    images["image_iphone/bubbleColor/rainbow_effect1.png"] = rainbow_effect(1)
    put("image_iphone/bubbleColor/bomb/bomb_%d.png", frames(9, explosion, 144, 144))
    put("image_iphone/bubbleColor/color/color_aperture_%d.png", frames(9, colour_ring, 96, 96))
    put("image_iphone/bubbleColor/color/color_line_%d.png", frames(9, colour_beam, 480, 48))
    put("image_iphone/bubbleColor/rainbow/rainbow_prop_%d.png", frames(7, rainbow_burst, 48, 48))
    put("image_iphone/magicballtton/rainbow/props_light_%d.png", frames(8, prop_glow, 56, 56))
    put("image_iphone/paopaodispel/gameover_%d.png", frames(4, splash, 64, 64))
    put("image_iphone/paopaodispel/paopao/paopao_dispel_%d.png", frames(6, pop, 64, 64))
    images["image_iphone/paopaodispel/paopao_dispel.png"] = pop_star()
    put("image_iphone/gameover/gamewin/fireworks_%d.png", frames(14, fireworks, 400, 320))
    put("image_iphone/gameover/gamewin/win_stars_%d.png", frames(13, win_stars, 340, 180))
    put("image_iphone/gameover/line/gameOverLine_%d.png", frames(7, lose_line, 480, 24))
    put("image_iphone/selectprop/life/select_life_%d.png", frames(6, heart_pop, 96, 96))
