/*
 * Maps a numeric text id to the key string under which the text is found in a language file, with
 * a range check in front of the table.
 */
#include "persistence/BUBBLEResInCodeTxt.h"

// Entries are placed by position alone and must follow the enum's order: TXT_AREA is 28, so "area"
// has to be the 29th string.
const char* const BUBBLEResInCodeTxt::bubble_res_txt_key[TXT_ID_COUNT] = {
    "game_main_name",
    "game_name",
    "mount_chihong",
    "mount_chihong_summary",
    "mount_dianman",
    "mount_dianman_summary",
    "mount_haibao",
    "mount_haibao_summary",
    "mount_haigui",
    "mount_haigui_summary",
    "mount_haima",
    "mount_haima_summary",
    "mount_haitun",
    "mount_haitun_summary",
    "mount_husha",
    "mount_husha_summary",
    "mount_jianyu",
    "mount_jianyu_summary",
    "mount_qiyu",
    "mount_qiyu_summary",
    "mount_shuimu",
    "mount_shuimu_summary",
    "mount_xiaojingyu",
    "mount_xiaojingyu_summary",
    "mount_youyu",
    "mount_youyu_summary",
    "magic_list",
    "emeny_info",
    "area",
    "hi_record",
};

const char* BUBBLEResInCodeTxt::getResTxtKey(int id) {
    if (id < 0 || id >= TXT_ID_COUNT) return "";
    return bubble_res_txt_key[id];
}
