"""Every still picture of the menus, popups and the play HUD, sized to the layouts the
screens use (see docs/CONTENT.md for the table of sizes and why)."""

import math

import bear
import bubbles
import panels
import ui
from style import (BUBBLE_COLOURS, INK, WHITE, alpha, canvas, circle, darken, desaturate,
                   fill_outline, hexc, linear, paste, radial, rng, rounded_rect, src, text, title,
                   with_shadow)

# Sizes shared by several screens.
PANEL = (448, 556)          # select_prop_bg.png: every popup's panel
CLOSE = 56                  # the round close buttons
BAR = (150, 40)             # show_bottom_gold.png: the gold and lives counters
PAIR_BUTTON = (160, 66)     # Menu / Next / Retry / Buy / Free coins: pairs 20 apart, centred
HEART = (40, 36)            # Life.png: the map's hearts step by its width - 5
PROP_CARD = 110             # the prop cards stand 125 apart


def _button_pair(images, up, down, w, h, colour, label, icon=None, icon_w=0, size=None,
                 normal_is_down=False):
    """Writes the raised and pressed pictures of a button. Where the game shows the file
    named _down as the normal state, that file gets the raised look."""
    raised = ui.button(w, h, colour, label, False, icon, icon_w, size)
    pressed = ui.button(w, h, colour, label, True, icon, icon_w, size)
    if normal_is_down:
        raised, pressed = pressed, raised
    images[up] = raised
    images[down] = pressed


def _round_pair(images, up, down, d, colour, icon, normal_is_down=False):
    raised = ui.round_button(d, colour, icon, False)
    pressed = ui.round_button(d, colour, icon, True)
    if normal_is_down:
        raised, pressed = pressed, raised
    images[up] = raised
    images[down] = pressed


def _icon(fn, scale=0.55, **kw):
    return lambda ctx, cx, cy, r: fn(ctx, cx, cy, r * scale, **kw)


def _digits_sheet(cw, ch, top, bottom, outline=INK):
    """A strip of the digits 0-9 in cells of cw x ch (for number pictures no screen reads
    as a font; the four sheets the game uses are made in fonts.py)."""
    import fonts
    return fonts.atlas_sheet(cw, ch, top, bottom, outline)


# --- shared pieces -------------------------------------------------------------------

def heart_pictures(images):
    w, h = HEART
    images["image_iphone/cover/Life.png"] = ui.draw_icon_surface(w, h, ui.heart_icon, 16.5)
    images["image_iphone/cover/life_empty.png"] = ui.draw_icon_surface(w, h, ui.heart_icon, 16.5,
                                                                       empty=True)


def close_buttons(images):
    _round_pair(images, "image_iphone/selectprop/selectPropClose_up.png",
                "image_iphone/selectprop/selectPropClose_down.png", CLOSE, "red",
                _icon(ui.cross_icon, 0.85))
    # the settings popup shows close_down.png normally and close_up.png while pressed
    _round_pair(images, "image_iphone/setting/close_up.png", "image_iphone/setting/close_down.png",
                CLOSE, "red", _icon(ui.cross_icon, 0.85), normal_is_down=True)


def counter_bars(images):
    images["image_iphone/cover/show_bottom_gold.png"] = ui.bar(*BAR)

    def diamond_bar():
        base = ui.bar(*BAR)
        s, ctx = canvas(*BAR)
        paste(ctx, base, BAR[0] / 2.0, BAR[1] / 2.0)
        ui.diamond_icon(ctx, 20, BAR[1] / 2.0 - 1, 15)
        return s
    images["image_iphone/cover/show_diamond.png"] = diamond_bar()
    images["image_iphone/cover/gold_title.png"] = ui.draw_icon_surface(36, 36, ui.coin_icon, 15.5)
    images["image_iphone/play/Play_gold_title.png"] = ui.draw_icon_surface(28, 28, ui.coin_icon, 12)
    images["image_iphone/play/get_gold.png"] = ui.draw_icon_surface(34, 34, ui.coin_icon, 14.5)
    images["image_iphone/cover/levelnum_title.png"] = ui.draw_icon_surface(40, 38, ui.star_icon, 17)
    # the lives bars end in a small heart-plus badge
    images["image_iphone/shop/life_buttom.png"] = ui.round_button(
        30, "pink", _icon(ui.plus_icon, 0.75), False, margin=1)
    _round_pair(images, "image_iphone/cover/smallPlus_up.png", "image_iphone/cover/smallPlus_down.png",
                34, "green", _icon(ui.plus_icon, 0.8), normal_is_down=True)


# --- the level map ------------------------------------------------------------------

def frame_picture():
    """The map's frame: a sunk strip for the lives row at the top, and a window onto the
    pond with the bear under a cluster of bubbles."""
    w, h = 456, 540
    base = panels.panel(w, h, radius=36, band=14, frame=hexc("#2f86e8"))
    s, ctx = canvas(w, h)
    paste(ctx, base, w / 2.0, h / 2.0)
    # lives strip (hearts, countdown and the plus button sit on it)
    rounded_rect(ctx, 24, 36, w - 48, 50, 25)
    fill_outline(ctx, linear(0, 36, 0, 86, [(0, hexc("#1c3f86")), (1, hexc("#2c62c0"))]), width=1.5)
    rounded_rect(ctx, 26, 38, w - 52, 18, 9)
    ctx.set_source(linear(0, 38, 0, 56, [(0, (0, 0, 0.1, 0.35)), (1, (0, 0, 0.1, 0))]))
    ctx.fill()
    # the window
    wx, wy, ww, wh = 30, 102, w - 60, h - 102 - 32
    ctx.save()
    rounded_rect(ctx, wx, wy, ww, wh, 24)
    ctx.clip()
    ctx.set_source(linear(0, wy, 0, wy + wh, [(0, hexc("#9be3ff")), (0.55, hexc("#4dbaf5")),
                                               (1, hexc("#2a8fe0"))]))
    ctx.paint()
    # light rays from the top left
    for i, (x0, wd, a) in enumerate(((40, 50, 0.22), (120, 34, 0.16), (200, 60, 0.14), (300, 30, 0.12))):
        ctx.new_path()
        ctx.move_to(wx + x0, wy)
        ctx.line_to(wx + x0 + wd, wy)
        ctx.line_to(wx + x0 + wd + 160, wy + wh)
        ctx.line_to(wx + x0 + 90, wy + wh)
        ctx.close_path()
        ctx.set_source(linear(0, wy, 0, wy + wh, [(0, (1, 1, 1, a)), (1, (1, 1, 1, 0))]))
        ctx.fill()
    # sand
    ctx.new_path()
    ctx.move_to(wx, wy + wh - 60)
    ctx.curve_to(wx + 120, wy + wh - 88, wx + 260, wy + wh - 40, wx + ww, wy + wh - 72)
    ctx.line_to(wx + ww, wy + wh)
    ctx.line_to(wx, wy + wh)
    ctx.close_path()
    ctx.set_source(linear(0, wy + wh - 90, 0, wy + wh, [(0, hexc("#ffe7a6")), (1, hexc("#f2c46a"))]))
    ctx.fill()
    # seaweed
    for sx, hgt, col in ((wx + 18, 150, hexc("#2fbf71")), (wx + 44, 110, hexc("#1f9c5a")),
                         (wx + ww - 30, 170, hexc("#2fbf71")), (wx + ww - 56, 120, hexc("#1f9c5a"))):
        ctx.new_path()
        ctx.move_to(sx - 7, wy + wh)
        ctx.curve_to(sx - 25, wy + wh - hgt * 0.4, sx + 20, wy + wh - hgt * 0.7, sx, wy + wh - hgt)
        ctx.curve_to(sx + 30, wy + wh - hgt * 0.7, sx - 10, wy + wh - hgt * 0.4, sx + 7, wy + wh)
        ctx.close_path()
        src(ctx, col)
        ctx.fill_preserve()
        src(ctx, alpha(darken(col, 0.5), 0.8))
        ctx.set_line_width(2)
        ctx.stroke()
    # a cluster of bubbles hanging from the top, in the game's hex packing
    g = rng("frame-cluster")
    kinds = list(BUBBLE_COLOURS)
    r = 19
    cache = {}
    for row in range(4):
        n = 10 if row % 2 == 0 else 9
        for col in range(n):
            if row == 3 and (col < 2 or col > 6):
                continue
            if row == 2 and col in (0, 9):
                continue
            kind = kinds[int(g.integers(0, len(kinds)))]
            if row == 1 and col == 4:
                kind = "heart"
            if row == 2 and col == 6:
                kind = "coinwater"
            if row == 3 and col == 3:
                kind = "water"
            if kind not in cache:
                cache[kind] = bubbles.any_bubble(kind, r, 2 * r + 2)
            x = wx + 14 + r + col * 2 * r + (r if row % 2 else 0)
            y = wy + 6 + r + row * 2 * r * 0.866
            paste(ctx, cache[kind], x, y)
    # small free bubbles rising
    for i in range(14):
        bx = wx + g.uniform(20, ww - 20)
        by = wy + g.uniform(190, wh - 90)
        br = g.uniform(2.5, 7)
        circle(ctx, bx, by, br)
        src(ctx, (1, 1, 1, 0.18))
        ctx.fill_preserve()
        src(ctx, (1, 1, 1, 0.6))
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.restore()
    # the bear with a bubble, standing on the sand
    btx = w / 2.0
    bear_pic = bear.picture(look=-0.25, gaze_up=0.8, arms="hold")
    paste(ctx, bear_pic, btx, wy + wh - 112, scale=1.35)
    paste(ctx, bubbles.any_bubble("yellow", 27, 56), btx, wy + wh - 112 + 65 * 1.35 - 6)
    # window rim
    rounded_rect(ctx, wx, wy, ww, wh, 24)
    src(ctx, INK)
    ctx.set_line_width(3)
    ctx.stroke()
    rounded_rect(ctx, wx + 2.5, wy + 2.5, ww - 5, wh - 5, 22)
    src(ctx, alpha(WHITE, 0.5))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return s


def level_map(images):
    images["image_iphone/cover/frame.png"] = frame_picture()
    images["image_iphone/cover/level_str.png"] = panels.caption(86, 36, "Level", size=25,
                                                                outline_w=3)
    images["image_iphone/cover/level_title.png"] = panels.title_word(160, 52, "Level")
    # the big Play button under the map: the level word and number are drawn over its
    # middle, so its own sign (a play triangle) sits at the left end
    def play_sign(ctx, cx, cy, fh):
        circle(ctx, cx, cy, fh * 0.3)
        fill_outline(ctx, WHITE, width=1.5)
        ui.play_icon(ctx, cx + 1, cy, fh * 0.2, colour=hexc("#3fae2a"))

    for pressed, name in ((False, "level_start_up"), (True, "level_start_down")):
        w, h = 280, 92

        def draw(ctx, pressed=pressed):
            top, bottom = hexc("#8ef05a"), hexc("#2f9f1e")
            lip = 8
            x, fy, fw, fh = ui._slab(ctx, 3, 3, w - 6, h - 7, 36, top, bottom, pressed, lip)
            play_sign(ctx, x + 40, fy + fh / 2.0, fh)
        images["image_iphone/cover/%s.png" % name] = with_shadow(w, h, draw, radius=1,
                                                                  offset=(1, 2), opacity=0.35)
    # the settings button shows this picture for both states (the pressed one enlarged)
    images["image_iphone/cover/setting_buttom_down.png"] = ui.round_button(
        50, "blue", _icon(ui.gear_icon, 0.62))
    images["image_iphone/setting/setting_buttom.png"] = ui.round_button(
        60, "blue", _icon(ui.gear_icon, 0.62))


# --- the popups' shared panel, marks and price tags ---------------------------------

def popup_pieces(images):
    images["image_iphone/selectprop/select_prop_bg.png"] = panels.panel(*PANEL, header=96)
    images["image_iphone/selectprop/select_prop_level.png"] = panels.caption(110, 40, "Level",
                                                                             size=30, outline_w=3.5,
                                                                             fill=hexc("#fff4a0"))
    # price tag: coin at the left, the price is printed at +17 from its centre
    def tag(ctx):
        w, h = 100, 36
        rounded_rect(ctx, 3, 4, w - 6, h - 9, 13)
        fill_outline(ctx, linear(0, 4, 0, h - 5, [(0, hexc("#3a6fd0")), (1, hexc("#1f4a9c"))]), width=1.5)
        ui.coin_icon(ctx, 19, h / 2.0 - 1, 13)
    images["image_iphone/selectprop/gold_message.png"] = with_shadow(100, 36, tag, radius=1,
                                                                      offset=(1, 1.5), opacity=0.35)

    def mark(ctx, on):
        cx, cy, r = 16.5, 16.5, 13.5
        circle(ctx, cx, cy, r)
        src(ctx, INK)
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        if on:
            ctx.set_source(radial(cx - 4, cy - 5, 1, cx, cy, r, [(0, hexc("#9cf06a")),
                                                                 (1, hexc("#2f9f1e"))]))
        else:
            ctx.set_source(radial(cx - 4, cy - 5, 1, cx, cy, r, [(0, hexc("#ffffff")),
                                                                 (1, hexc("#c9d6e6"))]))
        ctx.fill()
        if on:
            ui.check_icon(ctx, cx, cy + 0.5, r * 1.05)
    images["image_iphone/selectprop/selected.png"] = with_shadow(34, 34, lambda c: mark(c, True),
                                                                  radius=1, offset=(1, 1.5))
    images["image_iphone/selectprop/selectedNo.png"] = with_shadow(34, 34, lambda c: mark(c, False),
                                                                    radius=1, offset=(1, 1.5))

    def notice(ctx):
        w, h = 300, 80
        rounded_rect(ctx, 4, 4, w - 8, h - 10, 26)
        fill_outline(ctx, linear(0, 4, 0, h, [(0, hexc("#ff8a7a")), (1, hexc("#d8323f"))]), width=2)
        ui.coin_icon(ctx, 40, h / 2.0 - 2, 20)
        text(ctx, "Not enough coins!", 170, h / 2.0 - 2, 24, fill=WHITE, outline=hexc("#7a0f1c"),
             outline_w=2.5, max_w=200)
    images["image_iphone/selectprop/not_coins.png"] = with_shadow(300, 80, notice, radius=2,
                                                                   offset=(1, 3), opacity=0.4)


def prop_card(kind, selected):
    """The prop selection's cards: a blue card, or a golden lit one when chosen."""
    d = PROP_CARD

    def draw(ctx):
        m = 4
        if selected:
            rounded_rect(ctx, m - 2, m - 2, d - 2 * m + 4, d - 2 * m + 4, 26)
            src(ctx, alpha(hexc("#fff27a"), 0.8))
            ctx.set_line_width(6)
            ctx.stroke()
        rounded_rect(ctx, m, m, d - 2 * m, d - 2 * m - 1, 24)
        src(ctx, INK)
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        if selected:
            ctx.set_source(linear(0, m, 0, d, [(0, hexc("#fff6b0")), (1, hexc("#ffb31f"))]))
        else:
            ctx.set_source(linear(0, m, 0, d, [(0, hexc("#cfeeff")), (1, hexc("#5aa7e8"))]))
        ctx.fill()
        rounded_rect(ctx, m + 5, m + 4, d - 2 * m - 10, 30, 14)
        ctx.set_source(linear(0, m, 0, m + 34, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        ball = {"rainbow": bubbles.rainbow_ball, "hole": bubbles.hole_ball,
                "bomb": bubbles.bomb_ball}[kind]
        ball(ctx, d / 2.0, d / 2.0 - 3, 32)
        if selected:
            for (sx, sy, sr) in ((22, 22, 7), (88, 30, 5), (84, 86, 6)):
                panels.sparkle(ctx, sx, sy, sr)
    return with_shadow(d, d, draw, radius=2, offset=(1, 2.5), opacity=0.35)


def prop_selection(images):
    for n, kind in ((1, "rainbow"), (2, "hole"), (3, "bomb")):
        images["image_iphone/selectprop/selectProp_bg%d.png" % n] = prop_card(kind, True)
        images["image_iphone/selectprop/selectPropNo_bg%d.png" % n] = prop_card(kind, False)
    images["image_iphone/selectprop/message_prop.png"] = panels.card(380, 150)

    def goal_popup():
        w, h = 400, 230
        base = panels.panel(w, h, radius=30, band=11)
        s, ctx = canvas(w, h)
        paste(ctx, base, w / 2.0, h / 2.0)
        paste(ctx, panels.ribbon(170, 44, "GOAL"), w / 2.0, h - 36)
        return s
    images["image_iphone/selectprop/objective_popup.png"] = goal_popup()
    _button_pair(images, "image_iphone/selectprop/ready_btn_play_up.png",
                 "image_iphone/selectprop/ready_btn_play_down.png", 200, 76, "green", "Play",
                 icon=_icon(ui.play_icon, 0.35), icon_w=24)
    _button_pair(images, "image_iphone/selectprop/object_start_up.png",
                 "image_iphone/selectprop/object_start_down.png", 200, 76, "green", "Start")


# --- win, lose, pause ----------------------------------------------------------------

def result_screens(images):
    images["image_iphone/gameover/gamewin/you_win.png"] = panels.title_word(300, 80, "You Win!")
    images["image_iphone/gameover/gameover/failed.png"] = panels.title_word(
        320, 80, "Level Failed", top=hexc("#ffd0d8"), bottom=hexc("#ff5a7a"))
    w, h = PAIR_BUTTON
    _button_pair(images, "image_iphone/gameover/gameover/menu_up.png",
                 "image_iphone/gameover/gameover/menu_down.png", w, h, "blue", "Menu")
    _button_pair(images, "image_iphone/gameover/gameover/retry_up.png",
                 "image_iphone/gameover/gameover/retry_down.png", w, h, "orange", "Retry")
    _button_pair(images, "image_iphone/gameover/gamewin/next_up.png",
                 "image_iphone/gameover/gamewin/next_down.png", w, h, "green", "Next")

    def gold_won(ctx):
        rounded_rect(ctx, 22, 7, 174, 36, 18)
        fill_outline(ctx, linear(0, 7, 0, 43, [(0, hexc("#3a6fd0")), (1, hexc("#1f4a9c"))]), width=1.5)
        ui.coin_icon(ctx, 24, 25, 20)
    images["image_iphone/gameover/gamewin/win_gold.png"] = with_shadow(200, 50, gold_won, radius=1,
                                                                        offset=(1, 2), opacity=0.35)
    images["image_iphone/gameover/gamewin/gamewin_scor.png"] = panels.caption(
        70, 30, "Score", size=19, fill=hexc("#fff4a0"), outline_w=2.5, anchor="left")

    def lives_won(ctx):
        ui.heart_icon(ctx, 17, 18, 13)
        text(ctx, "Lives", 34, 18, 19, fill=hexc("#ffd0dc"), outline=INK, outline_w=2.5,
             anchor="left", max_w=64)
    s, ctx = canvas(100, 36)
    lives_won(ctx)
    images["image_iphone/gameover/gamewin/win_life_add.png"] = s

    images["image_iphone/pause/pus_title.png"] = panels.title_word(200, 60, "Paused")
    for key, colour, word in (("resume", "green", "Resume"), ("retry", "orange", "Retry"),
                              ("menu", "blue", "Menu")):
        _button_pair(images, "image_iphone/pause/play_pause_btn_%s_up.png" % key,
                     "image_iphone/pause/play_pause_btn_%s_down.png" % key, 250, 86, colour, word,
                     size=36)
    # the play screen shows pausebuttom_down.png normally and pausebuttom_up.png pressed
    _round_pair(images, "image_iphone/pause/pausebuttom_up.png",
                "image_iphone/pause/pausebuttom_down.png", 44, "blue", _icon(ui.pause_icon, 0.9),
                normal_is_down=True)

    # the rate dialog (no screen opens it yet)
    def rate_bg():
        w, h = 400, 300
        base = panels.panel(w, h, radius=30, band=12, header=70)
        s, ctx = canvas(w, h)
        paste(ctx, base, w / 2.0, h / 2.0)
        text(ctx, "Enjoying the game?", w / 2.0, 52, 26, fill=hexc("#fff4a0"), outline=INK,
             outline_w=3, max_w=w - 60)
        for i in range(5):
            ui.star_icon(ctx, w / 2.0 + (i - 2) * 54, 130, 22)
        text(ctx, "Tell us with a rating!", w / 2.0, 190, 20, fill=hexc("#2c4f94"),
             outline=WHITE, outline_w=2, max_w=w - 60, shadow=False)
        return s
    images["image_iphone/gameover/rate/rate_bg.png"] = rate_bg()
    _button_pair(images, "image_iphone/gameover/rate/later_up.png",
                 "image_iphone/gameover/rate/later_down.png", 150, 60, "blue", "Later")
    _button_pair(images, "image_iphone/gameover/rate/rateNow_up.png",
                 "image_iphone/gameover/rate/rateNow_down.png", 150, 60, "green", "Rate now")


# --- lives shop, earn coins, settings ----------------------------------------------------

def shop(images):
    images["image_iphone/shop/get_life.png"] = panels.title_word(260, 56, "More Lives")
    images["image_iphone/shop/buy_bg.png"] = panels.card(400, 92)
    w, h = PAIR_BUTTON
    _button_pair(images, "image_iphone/shop/buy_up.png", "image_iphone/shop/buy_down.png", w, h,
                 "green", "Buy")
    _button_pair(images, "image_iphone/shop/Free_coins_up.png",
                 "image_iphone/shop/Free_coins_down.png", w, h, "orange", "Free coins", size=22)

    def life_add(ctx):
        ui.heart_icon(ctx, 36, 34, 24)
        text(ctx, "+1", 36, 37, 18, fill=WHITE, outline=hexc("#8c0f33"), outline_w=2.5)
        ui.coin_icon(ctx, 84, 56, 10)
        text(ctx, "100", 98, 56, 17, fill=hexc("#2c4f94"), outline=WHITE, outline_w=2,
             anchor="left", shadow=False)
        text(ctx, "1 life", 76, 24, 18, fill=hexc("#2c4f94"), outline=WHITE, outline_w=2,
             anchor="left", shadow=False)
    s, ctx = canvas(150, 76)
    life_add(ctx)
    images["image_iphone/shop/life_add.png"] = s

    def gold_add(ctx):
        for i, (dx, dy) in enumerate(((22, 48), (40, 50), (31, 36), (50, 38), (40, 24))):
            ui.coin_icon(ctx, dx, dy, 14)
        text(ctx, "+100", 74, 26, 20, fill=hexc("#ffd34a"), fill_bottom=hexc("#ff9a1f"),
             outline=INK, outline_w=2.5, anchor="left")
        text(ctx, "free", 76, 54, 17, fill=hexc("#2c4f94"), outline=WHITE, outline_w=2,
             anchor="left", shadow=False)
    s, ctx = canvas(150, 76)
    gold_add(ctx)
    images["image_iphone/shop/gold_add.png"] = s
    images["image_iphone/shop/left_time_bg.png"] = ui.draw_icon_surface(130, 130, ui.clock_icon, 56)
    images["image_iphone/shop/new_life.png"] = panels.caption(200, 34, "Next life in", size=22,
                                                              fill=hexc("#fff4a0"), outline_w=3)


def earn_coins(images):
    images["image_iphone/earnCoins/Earn_coins.png"] = panels.title_word(280, 56, "Free Coins")

    def video_card(available):
        w, h = 380, 300

        def more(ctx):
            # the screen of a TV; the Watch button covers its middle
            rounded_rect(ctx, 40, 26, w - 80, 190, 20)
            fill_outline(ctx, linear(0, 26, 0, 216, [(0, hexc("#5a6b8c")), (1, hexc("#2d3a55"))]), width=2)
            rounded_rect(ctx, 52, 38, w - 104, 166, 14)
            if available:
                ctx.set_source(linear(0, 38, 0, 204, [(0, hexc("#aef0ff")), (1, hexc("#4dbaf5"))]))
            else:
                ctx.set_source(linear(0, 38, 0, 204, [(0, hexc("#c9d1de")), (1, hexc("#8995a8"))]))
            ctx.fill()
            if available:
                for (cx, cy, r) in ((88, 70, 16), (292, 74, 14), (96, 172, 13), (284, 170, 17)):
                    ui.coin_icon(ctx, cx, cy, r)
                text(ctx, "Watch a video,", w / 2.0, 240, 22, fill=hexc("#2c4f94"), outline=WHITE,
                     outline_w=2, shadow=False, max_w=w - 40)
                text(ctx, "get 100 coins!", w / 2.0, 268, 22, fill=hexc("#e07a0a"), outline=WHITE,
                     outline_w=2, shadow=False, max_w=w - 40)
            else:
                ui.tv_icon(ctx, w / 2.0, 121, 44)
                ctx.save()
                ctx.translate(w / 2.0, 121)
                ctx.rotate(math.pi / 4)
                rounded_rect(ctx, -6, -62, 12, 124, 6)
                ctx.restore()
                src(ctx, hexc("#d8323f"))
                ctx.fill_preserve()
                src(ctx, INK)
                ctx.set_line_width(2.5)
                ctx.stroke()
                text(ctx, "No video right now", w / 2.0, 240, 22, fill=hexc("#2c4f94"),
                     outline=WHITE, outline_w=2, shadow=False, max_w=w - 40)
                text(ctx, "Please try again later", w / 2.0, 268, 18, fill=hexc("#51607a"),
                     outline=WHITE, outline_w=2, shadow=False, max_w=w - 40)
        return panels.card(w, h, draw_more=more)
    images["image_iphone/earnCoins/vedio_bg.png"] = video_card(True)
    images["image_iphone/earnCoins/no_watch.png"] = video_card(False)
    _button_pair(images, "image_iphone/earnCoins/watch_up.png", "image_iphone/earnCoins/watch_down.png",
                 200, 76, "green", "Watch", icon=_icon(ui.play_icon, 0.35), icon_w=24)
    _button_pair(images, "image_iphone/earnCoins/earn_share_up.png",
                 "image_iphone/earnCoins/earn_share_down.png", 160, 60, "blue", "Share",
                 icon=_icon(ui.share_icon, 0.4), icon_w=26)
    images["image_iphone/earnCoins/facebook_like.png"] = ui.button(160, 60, "blue", "Like",
                                                                   icon=_icon(ui.thumb_icon, 0.42),
                                                                   icon_w=26)


def settings(images):
    def setting_bg():
        w, h = 400, 460
        base = panels.panel(w, h, radius=34, band=13, header=84)
        s, ctx = canvas(w, h)
        paste(ctx, base, w / 2.0, h / 2.0)
        title(ctx, "Settings", w / 2.0, 52, 38, max_w=w - 120)
        # the sound row sits on a light strip in the middle of the panel (y = 230 here)
        rounded_rect(ctx, 40, 205, w - 80, 52, 26)
        src(ctx, alpha(hexc("#8cc8f5"), 0.45))
        ctx.fill()
        # the bear peeks in between the title and the sound row
        paste(ctx, bear.picture(look=0.0, gaze_up=-0.2, happy=True, arms="wave", wave=0.6),
              w / 2.0, 150, scale=0.72)
        # a row of bubbles along the bottom
        for i, kind in enumerate(("green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow")):
            paste(ctx, bubbles.any_bubble(kind, 16, 34), 80 + i * 40, h - 72 - (i % 2) * 10)
        return s
    images["image_iphone/setting/settingBg.png"] = setting_bg()
    images["image_iphone/setting/sounds_title.png"] = panels.caption(130, 44, "Sound", size=28,
                                                                     outline_w=3)

    def toggle(on):
        w, h = 100, 46

        def draw(ctx):
            rounded_rect(ctx, 4, 5, w - 8, h - 12, (h - 12) / 2.0)
            src(ctx, INK)
            ctx.set_line_width(3)
            ctx.stroke_preserve()
            if on:
                ctx.set_source(linear(0, 5, 0, h - 7, [(0, hexc("#58c93a")), (1, hexc("#2f9f1e"))]))
            else:
                ctx.set_source(linear(0, 5, 0, h - 7, [(0, hexc("#9aa6b8")), (1, hexc("#6b778a"))]))
            ctx.fill()
            kx = w - 4 - (h - 12) / 2.0 if on else 4 + (h - 12) / 2.0
            ky = h / 2.0 - 1
            text(ctx, "ON" if on else "OFF", 34 if on else 66, ky, 15, fill=WHITE,
                 outline=darken(hexc("#2f9f1e") if on else hexc("#6b778a"), 0.4), outline_w=2)
            circle(ctx, kx, ky, 16)
            src(ctx, INK)
            ctx.set_line_width(3)
            ctx.stroke_preserve()
            ctx.set_source(radial(kx - 5, ky - 6, 1, kx, ky, 16, [(0, hexc("#ffffff")),
                                                                   (1, hexc("#d5dde8"))]))
            ctx.fill()
            ui.speaker_icon(ctx, kx, ky, 9, on=on)
        return with_shadow(w, h, draw, radius=1, offset=(1, 1.5), opacity=0.35)
    images["image_iphone/setting/sounds_up.png"] = toggle(True)
    images["image_iphone/setting/sounds_down.png"] = toggle(False)
    _button_pair(images, "image_iphone/setting/rate_up.png", "image_iphone/setting/rate_down.png",
                 200, 60, "purple", "Rate", icon=_icon(ui.star_icon, 0.32), icon_w=26)
    _button_pair(images, "image_iphone/setting/like_up.png", "image_iphone/setting/like_down.png",
                 160, 60, "blue", "Like", icon=_icon(ui.thumb_icon, 0.42), icon_w=26)
    _button_pair(images, "image_iphone/setting/share_up.png", "image_iphone/setting/share_down.png",
                 160, 60, "blue", "Share", icon=_icon(ui.share_icon, 0.4), icon_w=26)
    _button_pair(images, "image_iphone/setting/logoutfacebook_up.png",
                 "image_iphone/setting/logoutfacebook_down.png", 180, 60, "grey", "Log out",
                 icon=_icon(ui.people_icon, 0.42), icon_w=28)

    def photo_bg(ctx):
        rounded_rect(ctx, 4, 4, 82, 82, 18)
        fill_outline(ctx, linear(0, 4, 0, 86, [(0, hexc("#ffffff")), (1, hexc("#cfe6fa"))]), width=2)
        ui.avatar_icon(ctx, 45, 45, 32)
    images["image_iphone/setting/photoBg.png"] = with_shadow(90, 90, photo_bg, radius=1,
                                                              offset=(1, 2), opacity=0.35)


# --- the play screen ----------------------------------------------------------------

def play_hud(images):
    def top_bar(ctx):
        w, h = 480, 64
        ctx.rectangle(0, 0, w, h - 8)
        ctx.set_source(linear(0, 0, 0, h - 8, [(0, hexc("#2f86e8")), (1, hexc("#1b4fa8"))]))
        ctx.fill()
        ctx.rectangle(0, 0, w, 10)
        ctx.set_source(linear(0, 0, 0, 10, [(0, (1, 1, 1, 0.0)), (1, (1, 1, 1, 0.0))]))
        ctx.fill()
        # scalloped lower edge, like a row of bubbles
        ctx.new_path()
        ctx.move_to(0, h - 12)
        n = 16
        for i in range(n):
            x0 = i * w / n
            ctx.curve_to(x0 + w / n * 0.25, h - 2, x0 + w / n * 0.75, h - 2, x0 + w / n, h - 12)
        ctx.line_to(w, 0)
        ctx.line_to(0, 0)
        ctx.close_path()
        ctx.set_source(linear(0, 0, 0, h, [(0, hexc("#3a95ef")), (1, hexc("#1b4fa8"))]))
        ctx.fill_preserve()
        src(ctx, INK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.rectangle(0, 0, w, 22)
        ctx.set_source(linear(0, 0, 0, 22, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
        ctx.fill()
    images["image_iphone/play/showgold.png"] = with_shadow(480, 64, top_bar, radius=2,
                                                            offset=(0, 3), opacity=0.4)

    def plate(ctx):
        w, h = 120, 36
        rounded_rect(ctx, 3, 3, w - 6, h - 7, 15)
        fill_outline(ctx, linear(0, 3, 0, h - 4, [(0, hexc("#1c3f86")), (1, hexc("#2c62c0"))]), width=1.5)
        rounded_rect(ctx, 4, 4, w - 8, 10, 6)
        ctx.set_source(linear(0, 4, 0, 14, [(0, (0, 0, 0.1, 0.35)), (1, (0, 0, 0.1, 0))]))
        ctx.fill()
    images["image_iphone/play/play_level_title.png"] = with_shadow(120, 36, plate, radius=1,
                                                                    offset=(0, 1.5), opacity=0.3)
    images["image_iphone/play/show_play_level.png"] = panels.caption(34, 20, "Lv", size=15,
                                                                     fill=hexc("#fff4a0"),
                                                                     outline_w=2)

    def target_track(ctx):
        rounded_rect(ctx, 2, 2, 76, 16, 8)
        fill_outline(ctx, hexc("#17326c"), width=1.5)
    s, ctx = canvas(80, 20)
    target_track(ctx)
    images["image_iphone/play/play_target_bar_1.png"] = s

    def target_fill(ctx):
        rounded_rect(ctx, 3.5, 3.5, 73, 13, 6.5)
        ctx.set_source(linear(0, 3, 0, 17, [(0, hexc("#b6ff7a")), (0.5, hexc("#5ad134")),
                                             (1, hexc("#2f9f1e"))]))
        ctx.fill()
        rounded_rect(ctx, 6, 5, 68, 4, 2)
        src(ctx, (1, 1, 1, 0.55))
        ctx.fill()
    s, ctx = canvas(80, 20)
    target_fill(ctx)
    images["image_iphone/play/play_target_bar_2.png"] = s

    def clear_all(ctx):
        rounded_rect(ctx, 3, 3, 104, 25, 12)
        fill_outline(ctx, linear(0, 3, 0, 28, [(0, hexc("#ffd34a")), (1, hexc("#ff9a1f"))]), width=1.5)
        text(ctx, "Clear all", 55, 15.5, 16, fill=WHITE, outline=hexc("#8a4a00"), outline_w=2,
             max_w=96)
    images["image_iphone/play/clear_all.png"] = with_shadow(110, 32, clear_all, radius=1,
                                                             offset=(0, 1.5), opacity=0.3)

    def top_line(ctx):
        w, h = 480, 14
        ctx.rectangle(0, 3, w, 8)
        ctx.set_source(linear(0, 3, 0, 11, [(0, hexc("#ffe9a6")), (0.5, hexc("#e0a94a")),
                                             (1, hexc("#9a6420"))]))
        ctx.fill()
        ctx.rectangle(0, 2, w, 10)
        src(ctx, INK)
        ctx.set_line_width(1.5)
        ctx.stroke()
        for i in range(0, w, 24):
            circle(ctx, i + 12, 7, 2.2)
            src(ctx, hexc("#8a5a18"))
            ctx.fill()
    s, ctx = canvas(480, 14)
    top_line(ctx)
    images["image_iphone/play/bubble_top.png"] = s

    _round_pair(images, "image_iphone/play/swap_up.png", "image_iphone/play/swap_down.png", 52,
                "orange", _icon(ui.swap_icon, 0.9))

    # power-up buttons at the right edge: lit and dark
    for name, ball in (("rain_bow", bubbles.rainbow_ball), ("black_hole", bubbles.hole_ball),
                       ("bomb", bubbles.bomb_ball)):
        lit = ui.round_button(56, "blue", lambda ctx, cx, cy, r, b=ball: b(ctx, cx, cy, r * 0.8))
        images["image_iphone/play/%s.png" % name] = lit
        images["image_iphone/play/%s_dark.png" % name] = desaturate(lit, 0.85, 0.35)

    # the two fire buttons (kept for a launcher button; the play screen shoots by touch)
    images["image_iphone/play/bb_magicball_button_fire.png"] = ui.round_button(
        80, "purple", lambda ctx, cx, cy, r: bubbles.rainbow_ball(ctx, cx, cy, r * 0.62))
    images["image_iphone/play/bb_powerball_button_fire.png"] = ui.round_button(
        80, "orange", lambda ctx, cx, cy, r: bubbles.bomb_ball(ctx, cx, cy, r * 0.66))

    images["image_iphone/play/G_title_ready.png"] = panels.title_word(280, 96, "Ready?")
    images["image_iphone/play/G_title_go.png"] = panels.title_word(
        200, 110, "Go!", top=hexc("#c8ff7a"), bottom=hexc("#38c21e"))
    # praise words grow to 1.8x on screen, so they stay under 260 px wide
    for name, word, top, bottom in (
            ("good", "Good!", hexc("#c8ff7a"), hexc("#38c21e")),
            ("great", "Great!", hexc("#aef0ff"), hexc("#2f86e8")),
            ("excellent", "Excellent!", hexc("#ffd0ec"), hexc("#ff4fa3")),
            ("increoible", "Incredible!", hexc("#e8c8ff"), hexc("#9a4ff0")),
            ("perfect", "Perfect!", hexc("#fff56e"), hexc("#ff8a1f")),
            ("wonoerful", "Wonderful!", hexc("#b8fff2"), hexc("#1fbfa8"))):
        images["image_iphone/play/%s.png" % name] = panels.title_word(250, 70, word, size=46,
                                                                      top=top, bottom=bottom)
    images["image_iphone/play/clear_num.png"] = _digits_sheet(16, 20, hexc("#ffffff"),
                                                              hexc("#fff08a"))
    images["image_iphone/play/Play_gold_num.png"] = _digits_sheet(14, 18, hexc("#fff4a0"),
                                                                  hexc("#ffc42e"))


# --- pictures no screen shows yet (social, ranking) ------------------------------------

def extras(images):
    for tone in ("gold", "silver", "bronze"):
        images["image_iphone/cover/%s_medal.png" % tone] = ui.draw_icon_surface(48, 56, ui.medal_icon,
                                                                                22, tone)
    images["image_iphone/cover/gold_medal_number.png"] = _digits_sheet(14, 18, hexc("#fff4a0"),
                                                                       hexc("#f0a800"))
    images["image_iphone/cover/silver_medal_number.png"] = _digits_sheet(14, 18, hexc("#ffffff"),
                                                                         hexc("#aab6c8"))
    images["image_iphone/cover/bronze_medal_number.png"] = _digits_sheet(14, 18, hexc("#ffe0c0"),
                                                                         hexc("#c8783a"))
    images["image_iphone/cover/level_number.png"] = _digits_sheet(22, 28, hexc("#ffffff"),
                                                                  hexc("#fff08a"))
    images["image_iphone/cover/message_num.png"] = _digits_sheet(12, 16, hexc("#ffffff"),
                                                                 hexc("#ffe0e0"))
    images["image_iphone/cover/ranking_num.png"] = _digits_sheet(18, 24, hexc("#ffffff"),
                                                                 hexc("#cfe6ff"))
    images["image_iphone/cover/scroe_num.png"] = _digits_sheet(18, 24, hexc("#fff56e"),
                                                               hexc("#ffa51c"))
    images["image_iphone/selectprop/ready_level_num.png"] = _digits_sheet(24, 30, hexc("#ffffff"),
                                                                          hexc("#fff08a"))
    images["image_iphone/selectprop/select_prop_level_num.png"] = _digits_sheet(
        24, 30, hexc("#fff56e"), hexc("#ffa51c"))
    images["image_iphone/cover/default_icon.png"] = ui.draw_icon_surface(64, 64, ui.avatar_icon, 28)

    def line(ctx):
        ctx.rectangle(10, 2, 380, 2)
        ctx.set_source(linear(10, 0, 390, 0, [(0, (1, 1, 1, 0)), (0.5, (1, 1, 1, 0.9)),
                                               (1, (1, 1, 1, 0))]))
        ctx.fill()
    s, ctx = canvas(400, 6)
    line(ctx)
    images["image_iphone/cover/facebook_line.png"] = s
    images["image_iphone/cover/freeCoins_already.png"] = ui.button(160, 50, "grey", "Collected",
                                                                   size=20)
    _button_pair(images, "image_iphone/cover/free_up.png", "image_iphone/cover/free_down.png",
                 140, 60, "orange", "Free", icon=_icon(ui.coin_icon, 0.3), icon_w=22)
    _button_pair(images, "image_iphone/cover/invitation_up.png",
                 "image_iphone/cover/invitation_down.png", 160, 60, "blue", "Invite",
                 icon=_icon(ui.people_icon, 0.42), icon_w=28)
    images["image_iphone/cover/invite_Friends.png"] = panels.title_word(280, 52, "Invite Friends")
    images["image_iphone/cover/message.png"] = ui.draw_icon_surface(48, 40, ui.envelope_icon, 24)
    images["image_iphone/cover/message_buttom.png"] = ui.round_button(56, "orange",
                                                                      _icon(ui.envelope_icon, 0.6))
    images["image_iphone/cover/number1_bottom.png"] = ui.round_button(
        44, (hexc("#fff29a"), hexc("#f0a800")), lambda *a: None)
    images["image_iphone/cover/num_bottom.png"] = ui.round_button(44, "blue", lambda *a: None)
    images["image_iphone/cover/ready_btn_facebook.png"] = ui.button(
        200, 66, "blue", "Connect", icon=_icon(ui.people_icon, 0.42), icon_w=28)
    _round_pair(images, "image_iphone/cover/return_up.png", "image_iphone/cover/return_down.png",
                56, "blue", _icon(ui.arrow_back_icon, 0.75))

    def dot(ctx, on):
        circle(ctx, 12, 12, 9)
        src(ctx, INK)
        ctx.set_line_width(2.5)
        ctx.stroke_preserve()
        ctx.set_source(radial(9, 9, 1, 12, 12, 9, [(0, hexc("#ff9a9a") if on else hexc("#e6ebf2")),
                                                    (1, hexc("#e0202f") if on else hexc("#9aa6b8"))]))
        ctx.fill()
        if on:
            text(ctx, "!", 12, 12, 13, fill=WHITE, outline=hexc("#7a0f1c"), outline_w=1.5,
                 shadow=False)
    for name, on in (("the_red", False), ("the_red_on", True)):
        s, ctx = canvas(24, 24)
        dot(ctx, on)
        images["image_iphone/cover/%s.png" % name] = s
    images["image_iphone/magicballtton/shoot_hole.png"] = _shoot_hole()


def _shoot_hole():
    s, ctx = canvas(64, 64)
    ctx.set_source(radial(32, 32, 0, 32, 32, 31, [(0, (0, 0, 0, 1)), (0.45, (0.1, 0.02, 0.2, 0.95)),
                                                   (0.8, (0.45, 0.2, 0.85, 0.5)),
                                                   (1, (0.6, 0.3, 1.0, 0))]))
    circle(ctx, 32, 32, 31)
    ctx.fill()
    for k in range(3):
        ctx.new_path()
        ctx.arc(32, 32, 14 + 5 * k, k * 2.1, k * 2.1 + 2.2)
        src(ctx, alpha(hexc("#d6a8ff"), 0.7 - 0.15 * k))
        ctx.set_line_width(2)
        ctx.stroke()
    return s


def generate(images):
    heart_pictures(images)
    close_buttons(images)
    counter_bars(images)
    level_map(images)
    popup_pieces(images)
    prop_selection(images)
    result_screens(images)
    shop(images)
    earn_coins(images)
    settings(images)
    play_hud(images)
    extras(images)

