"""The image table: every picture the game loads, in id order.

The id of a file is its index in PATHS; the game's resource table uses the same order.
"""

TABLE = [
    (0, "image_iphone/beer/jump/", [
        "role_0.png", "role_1.png", "role_2.png",
    ]),
    (3, "image_iphone/beer/look/", [
        "look_angle0.png", "look_angle1.png", "look_angle2.png", "look_angle3.png",
        "look_angle4.png",
    ]),
    (8, "image_iphone/bubbleColor/", [
        "rainbow_effect0.png", "rainbow_effect1.png",
    ]),
    (10, "image_iphone/bubbleColor/bomb/", [
        "bomb_0.png", "bomb_1.png", "bomb_2.png", "bomb_3.png", "bomb_4.png", "bomb_5.png",
        "bomb_6.png", "bomb_7.png", "bomb_8.png",
    ]),
    (19, "image_iphone/bubbleColor/color/", [
        "color_aperture_0.png", "color_aperture_1.png", "color_aperture_2.png",
        "color_aperture_3.png", "color_aperture_4.png", "color_aperture_5.png",
        "color_aperture_6.png", "color_aperture_7.png", "color_aperture_8.png",
        "color_line_0.png", "color_line_1.png", "color_line_2.png", "color_line_3.png",
        "color_line_4.png", "color_line_5.png", "color_line_6.png", "color_line_7.png",
        "color_line_8.png",
    ]),
    (37, "image_iphone/bubbleColor/rainbow/", [
        "rainbow_prop_0.png", "rainbow_prop_1.png", "rainbow_prop_2.png", "rainbow_prop_3.png",
        "rainbow_prop_4.png", "rainbow_prop_5.png", "rainbow_prop_6.png",
    ]),
    (44, "image_iphone/cover/", [
        "bb_powerball_bg01.png", "bronze_medal.png", "bronze_medal_number.png",
        "default_icon.png", "facebook_line.png", "frame.png", "freeCoins_already.png",
        "free_down.png", "free_up.png", "gold_medal.png", "gold_medal_number.png",
        "gold_num.png", "gold_title.png", "img_start_bg.jpg", "img_start_bg1.jpg",
        "invitation_down.png", "invitation_up.png", "invite_Friends.png", "levelnum_title.png",
        "level_number.png", "level_start_down.png", "level_start_up.png", "level_str.png",
        "level_title.png", "Life.png", "life_empty.png", "message.png", "message_buttom.png",
        "message_num.png", "number1_bottom.png", "num_bottom.png", "play_level_num.png",
        "ranking_num.png", "ready_btn_facebook.png", "return_down.png", "return_up.png",
        "scroe_num.png", "setting_buttom_down.png", "show_bottom_gold.png", "show_diamond.png",
        "silver_medal.png", "silver_medal_number.png", "smallPlus_down.png",
        "smallPlus_up.png", "the_red.png", "the_red_on.png",
    ]),
    (90, "image_iphone/earnCoins/", [
        "Earn_coins.png", "earn_share_down.png", "earn_share_up.png", "facebook_like.png",
        "no_watch.png", "vedio_bg.png", "watch_down.png", "watch_up.png",
    ]),
    (98, "image_iphone/gameover/gameover/", [
        "failed.png", "menu_down.png", "menu_up.png", "retry_down.png", "retry_up.png",
    ]),
    (103, "image_iphone/gameover/gamewin/", [
        "fireworks_0.png", "fireworks_1.png", "fireworks_10.png", "fireworks_11.png",
        "fireworks_12.png", "fireworks_13.png", "fireworks_2.png", "fireworks_3.png",
        "fireworks_4.png", "fireworks_5.png", "fireworks_6.png", "fireworks_7.png",
        "fireworks_8.png", "fireworks_9.png", "gamewin_scor.png", "next_down.png",
        "next_up.png", "through.jpg", "win_gold.png", "win_life_add.png", "win_stars_0.png",
        "win_stars_1.png", "win_stars_10.png", "win_stars_11.png", "win_stars_12.png",
        "win_stars_2.png", "win_stars_3.png", "win_stars_4.png", "win_stars_5.png",
        "win_stars_6.png", "win_stars_7.png", "win_stars_8.png", "win_stars_9.png",
        "you_win.png",
    ]),
    (137, "image_iphone/gameover/line/", [
        "gameOverLine_0.png", "gameOverLine_1.png", "gameOverLine_2.png", "gameOverLine_3.png",
        "gameOverLine_4.png", "gameOverLine_5.png", "gameOverLine_6.png",
    ]),
    (144, "image_iphone/gameover/rate/", [
        "later_down.png", "later_up.png", "rateNow_down.png", "rateNow_up.png", "rate_bg.png",
    ]),
    (149, "image_iphone/loading/", [
        "loading.jpg",
    ]),
    (150, "image_iphone/magicballtton/", [
        "black_hole_paopao.png", "bmob_paopao.png", "rain_bow_paopao.png", "shoot_hole.png",
    ]),
    (154, "image_iphone/magicballtton/rainbow/", [
        "props_light_0.png", "props_light_1.png", "props_light_2.png", "props_light_3.png",
        "props_light_4.png", "props_light_5.png", "props_light_6.png", "props_light_7.png",
    ]),
    (162, "image_iphone/paopao/", [
        "blue.png", "coinwater.png", "colorwater.png", "deepblue.png", "deepyellow.png",
        "green.png", "heart.png", "iceblue.png", "purple.png", "red.png", "stone.png",
        "water.png", "yellow.png",
    ]),
    (175, "image_iphone/paopaodispel/", [
        "gameover_0.png", "gameover_1.png", "gameover_2.png", "gameover_3.png",
        "paopao_dispel.png",
    ]),
    (180, "image_iphone/paopaodispel/paopao/", [
        "paopao_dispel_0.png", "paopao_dispel_1.png", "paopao_dispel_2.png",
        "paopao_dispel_3.png", "paopao_dispel_4.png", "paopao_dispel_5.png",
    ]),
    (186, "image_iphone/pause/", [
        "pausebuttom_down.png", "pausebuttom_up.png", "play_pause_btn_menu_down.png",
        "play_pause_btn_menu_up.png", "play_pause_btn_resume_down.png",
        "play_pause_btn_resume_up.png", "play_pause_btn_retry_down.png",
        "play_pause_btn_retry_up.png", "pus_title.png",
    ]),
    (195, "image_iphone/play/", [
        "bb_magicball_button_fire.png", "bb_powerball_button_fire.png", "black_hole.png",
        "black_hole_dark.png", "bomb.png", "bomb_dark.png", "bubble_top.png", "clear_all.png",
        "clear_num.png", "excellent.png", "get_gold.png", "good.png", "great.png",
        "G_title_go.png", "G_title_ready.png", "increoible.png", "perfect.png",
        "Play_gold_num.png", "Play_gold_title.png", "play_level_title.png",
        "play_target_bar_1.png", "play_target_bar_2.png", "props_num.png", "rain_bow.png",
        "rain_bow_dark.png", "showgold.png", "show_play_level.png", "swap_down.png",
        "swap_up.png", "wonoerful.png",
    ]),
    (225, "image_iphone/role/blink/", [
        "wait_ation_0.png", "wait_ation_1.png", "wait_ation_2.png", "wait_ation_3.png",
        "wait_ation_4.png",
    ]),
    (230, "image_iphone/role/turned/", [
        "role_turned_0.png", "role_turned_1.png", "role_turned_2.png", "role_turned_3.png",
    ]),
    (234, "image_iphone/selectprop/", [
        "gold_message.png", "message_prop.png", "not_coins.png", "objective_popup.png",
        "object_start_down.png", "object_start_up.png", "ready_btn_play_down.png",
        "ready_btn_play_up.png", "ready_level_num.png", "selected.png", "selectedNo.png",
        "selectPropClose_down.png", "selectPropClose_up.png", "selectPropLevel_num.png",
        "selectPropNo_bg1.png", "selectPropNo_bg2.png", "selectPropNo_bg3.png",
        "selectProp_bg1.png", "selectProp_bg2.png", "selectProp_bg3.png", "select_prop_bg.png",
        "select_prop_level.png", "select_prop_level_num.png",
    ]),
    (257, "image_iphone/selectprop/life/", [
        "select_life_0.png", "select_life_1.png", "select_life_2.png", "select_life_3.png",
        "select_life_4.png", "select_life_5.png",
    ]),
    (263, "image_iphone/setting/", [
        "close_down.png", "close_up.png", "like_down.png", "like_up.png",
        "logoutfacebook_down.png", "logoutfacebook_up.png", "photoBg.png", "rate_down.png",
        "rate_up.png", "settingBg.png", "setting_buttom.png", "share_down.png", "share_up.png",
        "sounds_down.png", "sounds_title.png", "sounds_up.png",
    ]),
    (279, "image_iphone/shop/", [
        "buy_bg.png", "buy_down.png", "buy_up.png", "Free_coins_down.png", "Free_coins_up.png",
        "get_life.png", "gold_add.png", "left_time_bg.png", "life_add.png", "life_buttom.png",
        "new_life.png",
    ]),
]

PATHS = []
for _first, _dir, _files in TABLE:
    assert _first == len(PATHS), "ids must run without gaps"
    PATHS.extend(_dir + _f for _f in _files)
assert len(PATHS) == 290
