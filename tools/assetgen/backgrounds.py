"""The full-screen pictures (480 x 800): the two pond backgrounds, the menu veil, the logo
screen and the completion picture. The backgrounds also lie behind play, so their middle
stays calm and the field of bubbles reads clearly over it.

Every screen shows a part of these pictures: tall phones their middle rows (y 100-700 on
20:9), a 4:3 tablet their middle columns (x 48-432). So titles, the bear and every key
feature stay inside that safe area, and the sand floor rises to about y 625-650 so the
bear stands on it on every phone. The power-up buttons sit at x 390-470 and 60-270 above
the bottom (y 490-740 here, counting the tall phones' stretch): no coral behind them."""

import math

import bear
import bubbles
import panels
import pngio
from style import (INK, RAINBOW, WHITE, alpha, canvas, circle, darken, ellipse, hexc, lighten,
                   linear, paste, radial, rng, rounded_star, src, text, title)

W, H = 480, 800
SAFE = (48, 100, 432, 700)   # x0, y0, x1, y1 of what every screen shows
SAND_TOP = 622               # the sand's highest point, under the bear
# Where the power-up buttons fall on the picture, on every screen shape.
BUTTON_COLUMN = (360, 490, 480, 740)
# Decorative bubbles stay well under the 46-pixel size of the game's bubbles.
BOKEH_MAX_R = 13


def _rays(ctx, strength=1.0):
    for x0, wd, a in ((-60, 70, 0.16), (40, 40, 0.12), (130, 90, 0.1), (260, 50, 0.08),
                      (350, 70, 0.06)):
        ctx.new_path()
        ctx.move_to(x0, 0)
        ctx.line_to(x0 + wd, 0)
        ctx.line_to(x0 + wd + 330, H)
        ctx.line_to(x0 + 180, H)
        ctx.close_path()
        ctx.set_source(linear(0, 0, 0, H * 0.8, [(0, (1, 1, 1, a * strength)), (1, (1, 1, 1, 0))]))
        ctx.fill()


def _bokeh(ctx, name, n, colour, y0=0, y1=H):
    g = rng(name)
    for _ in range(n):
        x, y = g.uniform(0, W), g.uniform(y0, y1)
        r = g.uniform(3, BOKEH_MAX_R)
        circle(ctx, x, y, r)
        src(ctx, alpha(colour, 0.08))
        ctx.fill_preserve()
        src(ctx, alpha(colour, 0.28))
        ctx.set_line_width(1.3)
        ctx.stroke()
        ellipse(ctx, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.18, -0.6)
        src(ctx, alpha(colour, 0.35))
        ctx.fill()


def _weed(ctx, x, height, colour, sway, width=16, base=H):
    ctx.new_path()
    ctx.move_to(x - width / 2, base)
    ctx.curve_to(x - width - sway, base - height * 0.35, x + width + sway, base - height * 0.7, x + sway * 0.5, base - height)
    ctx.curve_to(x + width * 1.6 + sway, base - height * 0.7, x - width * 0.2 - sway, base - height * 0.35, x + width / 2, base)
    ctx.close_path()
    ctx.set_source(linear(x, base - height, x + width, base, [(0, lighten(colour, 0.25)), (1, darken(colour, 0.2))]))
    ctx.fill_preserve()
    src(ctx, alpha(darken(colour, 0.55), 0.9))
    ctx.set_line_width(2)
    ctx.stroke()


def _rock(ctx, x, y, rx, ry, colour):
    ellipse(ctx, x, y, rx, ry)
    ctx.set_source(radial(x - rx * 0.4, y - ry * 0.5, 1, x, y, max(rx, ry),
                          [(0, lighten(colour, 0.35)), (0.6, colour), (1, darken(colour, 0.3))]))
    ctx.fill_preserve()
    src(ctx, darken(colour, 0.55))
    ctx.set_line_width(2.2)
    ctx.stroke()
    ellipse(ctx, x - rx * 0.35, y - ry * 0.45, rx * 0.3, ry * 0.16, -0.3)
    src(ctx, (1, 1, 1, 0.3))
    ctx.fill()


def _coral(ctx, x, y, size, colour, name):
    """A branching coral: a few forks of rounded strokes."""
    g = rng(name)

    def branch(x0, y0, ang, length, width, depth):
        x1 = x0 + length * math.cos(ang)
        y1 = y0 + length * math.sin(ang)
        for w, col in ((width + 3, darken(colour, 0.5)), (width, colour)):
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            src(ctx, col)
            ctx.set_line_width(w)
            ctx.stroke()
        if depth > 0:
            for da in (-0.45, 0.4):
                branch(x1, y1, ang + da + g.uniform(-0.15, 0.15), length * 0.72, width * 0.75, depth - 1)
        else:
            circle(ctx, x1, y1, width * 0.6)
            src(ctx, lighten(colour, 0.35))
            ctx.fill()
    branch(x, y, -math.pi / 2, size, size * 0.22, 3)


def _sand(ctx, top, bottom, line):
    """The sea floor: a dune rising to SAND_TOP under the bear, a second darker bank in
    front of it."""
    ctx.new_path()
    ctx.move_to(0, 652)
    ctx.curve_to(90, 640, 170, 626, 250, SAND_TOP)
    ctx.curve_to(330, 618, 410, 640, W, 634)
    ctx.line_to(W, H)
    ctx.line_to(0, H)
    ctx.close_path()
    ctx.set_source(linear(0, SAND_TOP, 0, H, [(0, top), (1, bottom)]))
    ctx.fill_preserve()
    src(ctx, line)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # ripples on the dune
    for y, x0, x1 in ((660, 60, 200), (676, 250, 420), (700, 100, 300), (724, 300, 460)):
        ctx.new_path()
        ctx.move_to(x0, y)
        ctx.curve_to(x0 + (x1 - x0) * 0.3, y - 6, x0 + (x1 - x0) * 0.7, y + 6, x1, y)
        src(ctx, alpha(line, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()


def _pebbles(ctx, name, colour):
    g = rng(name)
    for _ in range(34):
        x, y = g.uniform(0, W), g.uniform(660, 795)
        ellipse(ctx, x, y, g.uniform(2, 6), g.uniform(1.5, 3.5), g.uniform(-0.4, 0.4))
        src(ctx, alpha(colour, g.uniform(0.3, 0.7)))
        ctx.fill()


def _starfish(ctx, x, y, r, colour):
    rounded_star(ctx, x, y, r, r * 0.45, 5, rot=-math.pi / 2 + 0.3, round_=0.3)
    ctx.set_source(radial(x - r * 0.3, y - r * 0.3, 1, x, y, r, [(0, lighten(colour, 0.3)), (1, colour)]))
    ctx.fill_preserve()
    src(ctx, darken(colour, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(5):
        a = -math.pi / 2 + 0.3 + k * 2 * math.pi / 5
        circle(ctx, x + r * 0.45 * math.cos(a), y + r * 0.45 * math.sin(a), 1.4)
        src(ctx, alpha(WHITE, 0.7))
        ctx.fill()


def pond(deep=False):
    s, ctx = canvas(W, H)
    if deep:
        ctx.set_source(linear(0, 0, 0, H, [(0, hexc("#7b74e8")), (0.45, hexc("#3d48b8")),
                                            (1, hexc("#1a2470"))]))
    else:
        ctx.set_source(linear(0, 0, 0, H, [(0, hexc("#9ae6ff")), (0.45, hexc("#45b6f2")),
                                            (1, hexc("#1f7fd2"))]))
    ctx.paint()
    _rays(ctx, 0.7 if deep else 1.0)
    # soft light pool in the upper left (the light source)
    ctx.set_source(radial(60, 40, 0, 60, 40, 380, [(0, (1, 1, 1, 0.25 if not deep else 0.15)),
                                                   (1, (1, 1, 1, 0))]))
    ctx.paint()
    _bokeh(ctx, "bokeh-deep" if deep else "bokeh", 34, WHITE if not deep else hexc("#d8d0ff"))
    if deep:
        # glowing plankton
        g = rng("plankton")
        for _ in range(60):
            x, y = g.uniform(0, W), g.uniform(0, 700)
            r = g.uniform(1, 2.6)
            ctx.set_source(radial(x, y, 0, x, y, r * 4, [(0, (0.8, 1, 0.9, 0.55)), (1, (0.6, 1, 0.8, 0))]))
            circle(ctx, x, y, r * 4)
            ctx.fill()
    # plants inside the safe area's sides, coral on the left only (the power-up buttons
    # stand on the right); the middle stays open
    plants = hexc("#c45ab8") if deep else hexc("#2fbf71")
    plants2 = hexc("#8a4fd8") if deep else hexc("#1f9c5a")
    for x, hgt, col, sway, wd in ((30, 300, plants2, 10, 20), (58, 250, plants, 12, 20),
                                  (88, 190, plants2, -10, 16), (120, 120, plants, 8, 13),
                                  (326, 150, plants, -8, 14), (348, 105, plants2, 6, 12)):
        _weed(ctx, x, hgt, col, sway, wd, base=672)
    if deep:
        _coral(ctx, 150, 660, 58, hexc("#ff6f9a"), "coral-1")
        _coral(ctx, 70, 668, 70, hexc("#ff9a4a"), "coral-2")
        _coral(ctx, 118, 676, 40, hexc("#c98bff"), "coral-3")
    else:
        _coral(ctx, 88, 666, 64, hexc("#ff8a6a"), "coral-4")
    if deep:
        _sand(ctx, hexc("#8a7ad8"), hexc("#4a3f9c"), hexc("#2b2470"))
        _pebbles(ctx, "pebbles-deep", hexc("#2b2470"))
        rock = hexc("#5a5fa8")
    else:
        _sand(ctx, hexc("#ffe7a6"), hexc("#f0bd5e"), hexc("#c98a2e"))
        _pebbles(ctx, "pebbles", hexc("#c98a2e"))
        rock = hexc("#8a9ab0")
    _rock(ctx, 74, 690, 40, 24, rock)
    _rock(ctx, 128, 702, 24, 15, darken(rock, 0.08))
    _rock(ctx, 404, 774, 44, 26, rock)
    _rock(ctx, 352, 690, 22, 13, darken(rock, 0.08))
    _starfish(ctx, 166, 668, 12, hexc("#ff7ab0") if deep else hexc("#ff5a7a"))
    _starfish(ctx, 330, 672, 14, hexc("#ffb04a") if deep else hexc("#ff8a3a"))
    # faint vignette keeps the edges from competing with the field
    ctx.set_source(radial(W / 2, H / 2, 200, W / 2, H / 2, 560, [(0, (0, 0, 0, 0)),
                                                                  (1, (0, 0.05, 0.2, 0.35))]))
    ctx.paint()
    return s


def veil():
    """bb_powerball_bg01.png: a translucent deep-blue layer, lighter in the middle, laid
    over the background on the menus and over play under the popups."""
    s, ctx = canvas(W, H)
    ctx.set_source(radial(W / 2, H * 0.45, 80, W / 2, H * 0.45, 520,
                          [(0, alpha(hexc("#0b1f4a"), 0.22)), (0.7, alpha(hexc("#0b1f4a"), 0.42)),
                           (1, alpha(hexc("#0b1f4a"), 0.6))]))
    ctx.paint()
    ctx.set_source(linear(0, 0, W, H, [(0, (1, 1, 1, 0.08)), (0.5, (1, 1, 1, 0)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    _bokeh(ctx, "veil-bubbles", 16, WHITE)
    return s


def _cluster(ctx, cx, cy, name, r=22, count=9):
    g = rng(name)
    kinds = ["green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow"]
    for k in range(count):
        ang = k * 2 * math.pi / count + g.uniform(-0.2, 0.2)
        d = g.uniform(r * 1.6, r * 2.6)
        kind = kinds[int(g.integers(0, len(kinds)))]
        paste(ctx, bubbles.any_bubble(kind, r, 2 * r + 2), cx + d * math.cos(ang), cy + d * math.sin(ang))


def logo_screen():
    s, ctx = canvas(W, H)
    paste(ctx, pond(False), W / 2, H / 2)
    g = rng("logo-bubbles")
    kinds = ["green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow", "water",
             "coinwater", "colorwater", "heart"]
    for k in range(18):
        x, y = g.uniform(60, W - 60), g.uniform(110, 240)
        r = g.uniform(14, 26)
        kind = kinds[k % len(kinds)]
        paste(ctx, bubbles.any_bubble(kind, r, int(2 * r + 2)), x, y)
    # the title on a soft white glow
    ctx.set_source(radial(W / 2, 300, 10, W / 2, 300, 220, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    # the game's name, as the text tables give it
    title(ctx, "Bubble Bay", W / 2, 290, 84, max_w=SAFE[2] - SAFE[0] - 10)
    text(ctx, "Bear's Ocean Pop", W / 2, 368, 30, fill=WHITE, outline=INK, outline_w=3,
         max_w=SAFE[2] - SAFE[0] - 10)
    paste(ctx, bear.picture(look=0.0, gaze_up=0.3, happy=True, arms="wave", wave=0.5), W / 2,
          540, scale=2.0)
    paste(ctx, bubbles.any_bubble("yellow", 36, 74), W / 2 - 100, 640)
    paste(ctx, bubbles.any_bubble("red", 30, 62), W / 2 + 110, 650)
    return s


def completion_picture():
    s, ctx = canvas(W, H)
    ctx.set_source(linear(0, 0, 0, H, [(0, hexc("#ffe27a")), (0.5, hexc("#ff9a4a")),
                                        (1, hexc("#e0458f"))]))
    ctx.paint()
    # sun rays from behind the trophy
    cx, cy = W / 2, 390
    for k in range(18):
        a0 = k * 2 * math.pi / 18
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 900, a0, a0 + math.pi / 18)
        ctx.close_path()
        src(ctx, (1, 1, 1, 0.14))
        ctx.fill()
    g = rng("confetti")
    for _ in range(120):
        x, y = g.uniform(0, W), g.uniform(0, H)
        col = RAINBOW[int(g.integers(0, len(RAINBOW)))]
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(g.uniform(0, math.pi))
        ctx.rectangle(-4, -2, 8, 4)
        src(ctx, col)
        ctx.fill()
        ctx.restore()
    title(ctx, "Congratulations!", W / 2, 150, 54, max_w=SAFE[2] - SAFE[0] - 10)
    text(ctx, "You cleared all 180 levels!", W / 2, 215, 28, fill=WHITE, outline=INK,
         outline_w=3, max_w=SAFE[2] - SAFE[0] - 10)
    # trophy
    ctx.save()
    ctx.translate(cx, 350)
    ctx.new_path()
    ctx.move_to(-70, -80)
    ctx.line_to(70, -80)
    ctx.curve_to(70, 10, 40, 40, 0, 48)
    ctx.curve_to(-40, 40, -70, 10, -70, -80)
    ctx.close_path()
    ctx.set_source(linear(-70, 0, 70, 0, [(0, hexc("#fff39a")), (0.4, hexc("#ffc629")),
                                           (1, hexc("#d98200"))]))
    ctx.fill_preserve()
    src(ctx, INK)
    ctx.set_line_width(4)
    ctx.stroke()
    for a0, a1, hx in ((-math.pi / 2, math.pi / 2, 78), (math.pi / 2, 3 * math.pi / 2, -78)):
        ctx.new_path()
        ctx.arc(hx, -40, 26, a0, a1)
        src(ctx, INK)
        ctx.set_line_width(14)
        ctx.stroke_preserve()
        src(ctx, hexc("#ffc629"))
        ctx.set_line_width(8)
        ctx.stroke()
    ctx.rectangle(-14, 46, 28, 40)
    ctx.set_source(linear(-14, 0, 14, 0, [(0, hexc("#ffe27a")), (1, hexc("#c97800"))]))
    ctx.fill_preserve()
    src(ctx, INK)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.rectangle(-56, 86, 112, 28)
    ctx.set_source(linear(0, 86, 0, 114, [(0, hexc("#6b4a2b")), (1, hexc("#3b2412"))]))
    ctx.fill_preserve()
    src(ctx, INK)
    ctx.stroke()
    rounded_star(ctx, 0, -28, 34, 15, 5, round_=0.15)
    src(ctx, WHITE)
    ctx.fill()
    ellipse(ctx, -40, -54, 14, 26, 0.3)
    src(ctx, (1, 1, 1, 0.45))
    ctx.fill()
    ctx.restore()
    paste(ctx, bear.picture(look=0.0, gaze_up=0.3, happy=True, arms="cheer", mouth="open"),
          W / 2, 578, scale=1.7)
    _cluster(ctx, 112, 560, "done-left", 18, 6)
    _cluster(ctx, W - 112, 560, "done-right", 18, 6)
    for (x, y, r) in ((80, 300, 14), (400, 280, 18), (120, 460, 10), (370, 470, 12)):
        panels.sparkle(ctx, x, y, r, WHITE)
    return s


def opaque(surface):
    rgba = pngio.surface_rgba(surface)
    rgba[..., 3] = 255
    return rgba


def generate(images):
    images["image_iphone/cover/img_start_bg.jpg"] = pond(False)
    images["image_iphone/cover/img_start_bg1.jpg"] = pond(True)
    images["image_iphone/cover/bb_powerball_bg01.png"] = veil()
    images["image_iphone/loading/loading.jpg"] = logo_screen()
    images["image_iphone/gameover/gamewin/through.jpg"] = completion_picture()

