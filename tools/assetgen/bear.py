"""The bear who stands at the launcher. One drawing function with a few parameters (where
it looks, how open its eyes are, where its arms are, how high it is) makes every picture
of it, so it looks the same everywhere. The pictures are 132 x 136 (kept under 140 px
high: the lose line is worked out from the bear's height)."""

import math

from style import (INK, alpha, canvas, circle, darken, ellipse, hexc, lighten, radial, src,
                   with_shadow)

W, H = 132, 136

FUR = hexc("#c97c3c")
FUR_DARK = hexc("#8a4a1d")
LINE = hexc("#3b1d0c")
CREAM = hexc("#ffe4bd")
NOSE = hexc("#3a1e12")
CHEEK = hexc("#ff8a9a")
SCARF = hexc("#2f86e8")
SCARF_DARK = hexc("#1b4fa8")
EAR_IN = hexc("#f3b48a")


def _fur(cx, cy, r):
    return radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05,
                  [(0, lighten(FUR, 0.35)), (0.55, FUR), (1, darken(FUR, 0.22))])


def _blob(ctx, cx, cy, rx, ry, fill, line=LINE, lw=2.2, angle=0.0):
    ellipse(ctx, cx, cy, rx, ry, angle)
    if hasattr(fill, "add_color_stop_rgba"):
        ctx.set_source(fill)
    else:
        src(ctx, fill)
    ctx.fill_preserve()
    src(ctx, line)
    ctx.set_line_width(lw)
    ctx.stroke()


def _limb(ctx, x0, y0, x1, y1, width, bend=0.0):
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    dx, dy = x1 - x0, y1 - y0
    nx, ny = -dy, dx
    ln = math.hypot(nx, ny) or 1.0
    cx, cy = mx + nx / ln * bend, my + ny / ln * bend
    for w, col in ((width + 4.4, LINE), (width, FUR)):
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.curve_to(cx, cy, cx, cy, x1, y1)
        src(ctx, col)
        ctx.set_line_width(w)
        ctx.stroke()


def _paw(ctx, x, y, r=8.5):
    _blob(ctx, x, y, r, r * 0.92, _fur(x, y, r))
    ellipse(ctx, x + 0.5, y + 1.5, r * 0.5, r * 0.4)
    src(ctx, alpha(EAR_IN, 0.9))
    ctx.fill()


def draw(ctx, look=0.0, gaze_up=1.0, eyes=1.0, happy=False, arms="hold", wave=0.0,
         dy=0.0, squash=1.0, mouth="smile", ox=0.0, oy=0.0, scale=1.0, blush=1.0):
    """Draws the bear with its feet at (66, 134) of a 132 x 136 box.

    look: -1 (far left) .. 1 (far right); gaze_up: how far the eyes look up (0..1);
    eyes: 0 closed .. 1 open; happy: closed smiling eyes; arms: hold, up, wave, cheer;
    dy: vertical offset (negative is up); squash: vertical stretch of the body."""
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(scale, scale)
    ctx.translate(0, dy)
    # squash and stretch around the feet
    ctx.translate(66, 134)
    ctx.scale(1.0 / math.sqrt(squash), squash)
    ctx.translate(-66, -134)

    # feet
    for fx in (46, 86):
        _blob(ctx, fx, 126, 13, 8.5, _fur(fx, 126, 13))
        ellipse(ctx, fx + (2 if fx < 66 else -2), 127, 6.5, 4.2)
        src(ctx, EAR_IN)
        ctx.fill()

    # arms behind the body when raised
    if arms in ("up", "cheer"):
        spread = 1.0 if arms == "up" else 0.8
        _limb(ctx, 44, 92, 22 - 4 * spread, 58 - 6 * spread, 14, bend=-6)
        _limb(ctx, 88, 92, 110 + 4 * spread, 58 - 6 * spread, 14, bend=6)

    # body
    _blob(ctx, 66, 102, 33, 29, _fur(66, 100, 32))
    ellipse(ctx, 66, 108, 21, 18)
    ctx.set_source(radial(60, 100, 2, 66, 108, 22, [(0, lighten(CREAM, 0.4)), (1, CREAM)]))
    ctx.fill()

    # scarf
    ctx.new_path()
    ctx.move_to(36, 82)
    ctx.curve_to(50, 94, 82, 94, 96, 82)
    ctx.curve_to(96, 90, 90, 96, 66, 98)
    ctx.curve_to(42, 96, 36, 90, 36, 82)
    ctx.close_path()
    ctx.set_source(radial(50, 84, 2, 66, 90, 34, [(0, lighten(SCARF, 0.35)), (1, SCARF)]))
    ctx.fill_preserve()
    src(ctx, LINE)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # knot and tail
    kx = 66 + look * 3
    ctx.new_path()
    ctx.move_to(kx + 6, 94)
    ctx.curve_to(kx + 16, 100, kx + 18, 108, kx + 14, 116)
    ctx.line_to(kx + 6, 112)
    ctx.curve_to(kx + 8, 106, kx + 6, 100, kx + 2, 97)
    ctx.close_path()
    src(ctx, SCARF_DARK)
    ctx.fill_preserve()
    src(ctx, LINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    _blob(ctx, kx, 94, 6.5, 5.5, lighten(SCARF, 0.15), lw=1.8)

    # arms in front
    if arms == "hold":
        _limb(ctx, 42, 92, 33, 113, 13, bend=5)
        _limb(ctx, 90, 92, 99, 113, 13, bend=-5)
        _paw(ctx, 32, 115)
        _paw(ctx, 100, 115)
    elif arms == "wave":
        _limb(ctx, 42, 92, 33, 113, 13, bend=5)
        _paw(ctx, 32, 115)
        a = math.radians(-60 + 25 * wave)
        px, py = 92 + 30 * math.cos(a), 88 + 30 * math.sin(a)
        _limb(ctx, 88, 90, px, py, 13, bend=-4)
        _paw(ctx, px, py)
    else:
        spread = 1.0 if arms == "up" else 0.8
        _paw(ctx, 22 - 4 * spread, 56 - 6 * spread)
        _paw(ctx, 110 + 4 * spread, 56 - 6 * spread)

    # head, turned a little towards where it looks
    ctx.save()
    ctx.translate(66, 88)
    ctx.rotate(math.radians(7 * look))
    ctx.translate(-66, -88)
    hx, hy = 66.0, 54.0
    for side in (-1, 1):
        ex = hx + side * 28 - look * 3
        ey = hy - 27
        _blob(ctx, ex, ey, 13, 12.5, _fur(ex, ey, 13))
        ellipse(ctx, ex + side * 0.5 - look * 1.5, ey + 1.5, 7, 6.5)
        src(ctx, EAR_IN)
        ctx.fill()
    ellipse(ctx, hx, hy, 39, 35)
    ctx.set_source(_fur(hx, hy, 39))
    ctx.fill_preserve()
    src(ctx, LINE)
    ctx.set_line_width(2.4)
    ctx.stroke()
    # fur highlight on the lit side
    ellipse(ctx, hx - 18, hy - 20, 12, 6, -0.5)
    src(ctx, (1, 1, 1, 0.22))
    ctx.fill()

    f = look * 9.0   # how far the face slides round the head
    # cheeks
    if blush > 0:
        for side in (-1, 1):
            ellipse(ctx, hx + side * 25 + f * 0.75, hy + 11, 7, 4.5)
            src(ctx, alpha(CHEEK, 0.55 * blush))
            ctx.fill()
    # muzzle
    mx, my = hx + f, hy + 13
    _blob(ctx, mx, my, 16.5, 12, radial(mx - 5, my - 5, 1, mx, my, 17,
                                         [(0, lighten(CREAM, 0.5)), (1, CREAM)]), lw=1.8)
    # nose
    ellipse(ctx, mx, my - 5, 6.2, 4.4)
    src(ctx, NOSE)
    ctx.fill()
    ellipse(ctx, mx - 2, my - 6.5, 2.2, 1.1, -0.3)
    src(ctx, (1, 1, 1, 0.8))
    ctx.fill()
    # mouth
    src(ctx, LINE)
    ctx.set_line_width(1.8)
    if mouth == "open":
        ctx.new_path()
        ctx.move_to(mx - 6, my + 1.5)
        ctx.curve_to(mx - 5, my + 10, mx + 5, my + 10, mx + 6, my + 1.5)
        ctx.close_path()
        src(ctx, hexc("#a8323f"))
        ctx.fill_preserve()
        src(ctx, LINE)
        ctx.stroke()
        ellipse(ctx, mx, my + 6.5, 3.2, 1.8)
        src(ctx, hexc("#ff8a9a"))
        ctx.fill()
    elif mouth == "o":
        ellipse(ctx, mx, my + 4.5, 2.8, 3.2)
        src(ctx, hexc("#a8323f"))
        ctx.fill_preserve()
        src(ctx, LINE)
        ctx.stroke()
    else:
        ctx.new_path()
        ctx.move_to(mx, my - 1)
        ctx.line_to(mx, my + 2)
        ctx.move_to(mx - 6.5, my + 1.5)
        ctx.curve_to(mx - 4.5, my + 5.5, mx - 1, my + 5, mx, my + 2)
        ctx.curve_to(mx + 1, my + 5, mx + 4.5, my + 5.5, mx + 6.5, my + 1.5)
        ctx.stroke()
    # eyes
    for side in (-1, 1):
        ex, ey = hx + side * 14.5 + f * 0.85, hy - 4
        if happy or eyes <= 0.05:
            ctx.new_path()
            if happy:
                ctx.arc(ex, ey + 2, 5.5, math.radians(200), math.radians(340))
            else:
                ctx.move_to(ex - 5.5, ey + 1)
                ctx.curve_to(ex - 2, ey + 4, ex + 2, ey + 4, ex + 5.5, ey + 1)
            src(ctx, LINE)
            ctx.set_line_width(2.4)
            ctx.stroke()
            continue
        ry = 8.0 * eyes
        ellipse(ctx, ex, ey, 6.8, ry)
        src(ctx, (1, 1, 1, 1))
        ctx.fill_preserve()
        src(ctx, LINE)
        ctx.set_line_width(1.6)
        ctx.stroke()
        ctx.save()
        ellipse(ctx, ex, ey, 6.0, max(0.5, ry - 0.8))
        ctx.clip()
        px, py = ex + look * 2.6, ey - 3.0 * gaze_up
        circle(ctx, px, py, 4.6)
        ctx.set_source(radial(px - 1, py - 1, 0.5, px, py, 4.6,
                              [(0, hexc("#5a3a26")), (1, hexc("#1b0f08"))]))
        ctx.fill()
        circle(ctx, px - 1.6, py - 1.8, 1.7)
        src(ctx, (1, 1, 1, 1))
        ctx.fill()
        circle(ctx, px + 1.6, py + 1.5, 0.8)
        ctx.fill()
        ctx.restore()
        # brows
        ctx.new_path()
        bx = ex + look * 0.8
        ctx.move_to(bx - 4, ey - 11 - 1.0 * gaze_up)
        ctx.curve_to(bx - 1.5, ey - 13 - gaze_up, bx + 1.5, ey - 13 - gaze_up, bx + 4, ey - 11 - gaze_up)
        src(ctx, alpha(LINE, 0.8))
        ctx.set_line_width(1.6)
        ctx.stroke()
    ctx.restore()   # head
    ctx.restore()


def picture(**kw):
    return with_shadow(W, H, lambda ctx: draw(ctx, **kw), radius=2, offset=(1.5, 2), opacity=0.3,
                       colour=LINE)


# Five look directions: picture 0 straight up, 1 and 2 to the right, 3 and 4 to the left.
LOOKS = [(0.0, 1.0), (0.5, 0.9), (1.0, 0.55), (-0.5, 0.9), (-1.0, 0.55)]


def generate(images):
    for i, (look, up) in enumerate(LOOKS):
        images["image_iphone/beer/look/look_angle%d.png" % i] = picture(look=look, gaze_up=up)
    # jump: crouch, in the air, landing
    images["image_iphone/beer/jump/role_0.png"] = picture(dy=0, squash=0.92, happy=True)
    images["image_iphone/beer/jump/role_1.png"] = picture(dy=-7, squash=1.03, arms="up",
                                                          mouth="open", gaze_up=1.0)
    images["image_iphone/beer/jump/role_2.png"] = picture(dy=-2, squash=0.98, arms="cheer",
                                                          gaze_up=0.8)
    # blink: open, half, shut, half, open
    for i, e in enumerate((0.75, 0.35, 0.0, 0.4, 0.85)):
        images["image_iphone/role/blink/wait_ation_%d.png" % i] = picture(eyes=e, gaze_up=1.0 * e)
    # turning to the player and waving (the last picture stays until the next aim)
    images["image_iphone/role/turned/role_turned_0.png"] = picture(look=-0.3, gaze_up=0.2)
    images["image_iphone/role/turned/role_turned_1.png"] = picture(look=0.0, gaze_up=-0.2,
                                                                   mouth="o")
    images["image_iphone/role/turned/role_turned_2.png"] = picture(look=0.1, happy=True,
                                                                   arms="wave", wave=0.0,
                                                                   mouth="open")
    images["image_iphone/role/turned/role_turned_3.png"] = picture(look=0.1, happy=True,
                                                                   arms="wave", wave=1.0)
