#!/usr/bin/python3
"""Writes the game's two text tables, text/text_en.xml and text/text_cn.xml.

Each is a property-list dictionary of the 30 text keys.  The mount_* keys are
the sea creatures of the game's world, named in pinyin; each has a short name
and a one-line summary.  Keys are written in the game's table order, one per
line, so diffs stay readable.
"""

import argparse
import os
import sys
from xml.sax.saxutils import escape

TEXT_DIR = "text"

# (key, English, Simplified Chinese), in the order of the game's text key table.
TEXTS = [
    ("game_main_name", "Bubble Bay", "泡泡湾"),
    ("game_name", "Bubble Bay: Bear's Ocean Pop", "泡泡湾：小熊海洋大作战"),
    ("mount_chihong", "Red Stingray", "赤魟"),
    ("mount_chihong_summary", "Glides low over the sand and never gets in a flap.",
     "贴着沙底轻轻滑行，从来不慌不忙。"),
    ("mount_dianman", "Electric Eel", "电鳗"),
    ("mount_dianman_summary", "Crackles with energy: one spark lights a whole row.",
     "浑身是电，一道火花点亮一整排。"),
    ("mount_haibao", "Seal", "海豹"),
    ("mount_haibao_summary", "Balances bubbles on its nose and claps at every pop.",
     "用鼻子顶泡泡，每爆一个就拍拍手。"),
    ("mount_haigui", "Sea Turtle", "海龟"),
    ("mount_haigui_summary", "Slow and steady; it has seen a hundred tides.",
     "慢慢来，稳稳走，见过一百次潮起潮落。"),
    ("mount_haima", "Seahorse", "海马"),
    ("mount_haima_summary", "Tiny but brave, with its tail curled round the reef.",
     "个子小小胆子大，尾巴卷着珊瑚礁。"),
    ("mount_haitun", "Dolphin", "海豚"),
    ("mount_haitun_summary", "A playful leaper who loves to race the waves.",
     "爱跳跃的好伙伴，最喜欢和浪花赛跑。"),
    ("mount_husha", "Tiger Shark", "虎鲨"),
    ("mount_husha_summary", "Striped and bold, but only hungry for bubbles.",
     "花纹威风凛凛，却只对泡泡有胃口。"),
    ("mount_jianyu", "Swordfish", "剑鱼"),
    ("mount_jianyu_summary", "Points its sword and darts straight through.",
     "长剑一指，笔直地冲过泡泡墙。"),
    ("mount_qiyu", "Sailfish", "旗鱼"),
    ("mount_qiyu_summary", "The fastest fin in the sea: blink and it is gone.",
     "大海里游得最快，一眨眼就不见了。"),
    ("mount_shuimu", "Jellyfish", "水母"),
    ("mount_shuimu_summary", "Drifts with the current and glows in the deep blue.",
     "随着水流轻轻漂，在深蓝里闪闪发光。"),
    ("mount_xiaojingyu", "Little Whale", "小鲸鱼"),
    ("mount_xiaojingyu_summary", "Sings low songs and blows the biggest bubbles.",
     "唱着低沉的歌，吹出最大的泡泡。"),
    ("mount_youyu", "Squid", "鱿鱼"),
    ("mount_youyu_summary", "Ten quick arms and a puff of ink to hide behind.",
     "十条灵活的腕足，喷口墨汁就能藏起来。"),
    ("magic_list", "Power-ups", "魔法道具"),
    ("emeny_info", "Sea Creatures", "海洋生物"),
    ("area", "Area", "区域"),
    ("hi_record", "Best Score", "最高纪录"),
]

FILES = [("text_en.xml", 1), ("text_cn.xml", 2)]


def plist(column):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for row in TEXTS:
        lines.append("\t<key>%s</key>" % escape(row[0]))
        lines.append("\t<string>%s</string>" % escape(row[column]))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def generate(out_dir):
    keys = [row[0] for row in TEXTS]
    if len(keys) != 30 or len(set(keys)) != 30:
        raise ValueError("texts: the table must hold 30 distinct keys")
    for row in TEXTS:
        if not all(s.strip() for s in row):
            raise ValueError("texts: empty text for key %s" % row[0])
    dest = os.path.join(out_dir, TEXT_DIR)
    os.makedirs(dest, exist_ok=True)
    for name, column in FILES:
        with open(os.path.join(dest, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist(column))


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the game's text tables.")
    ap.add_argument("--out", required=True, help="the assets folder")
    generate(ap.parse_args(argv).out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
