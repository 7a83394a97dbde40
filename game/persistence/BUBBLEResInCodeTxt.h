// The text key table: texts are named by BUBBLE_RES_TXT_ID and looked up by key in the
// device language's text file.
#pragma once

enum BUBBLE_RES_TXT_ID : int {
    TXT_GAME_MAIN_NAME = 0,
    TXT_GAME_NAME = 1,
    TXT_MOUNT_CHIHONG = 2,
    TXT_MOUNT_CHIHONG_SUMMARY = 3,
    TXT_MOUNT_DIANMAN = 4,
    TXT_MOUNT_DIANMAN_SUMMARY = 5,
    TXT_MOUNT_HAIBAO = 6,
    TXT_MOUNT_HAIBAO_SUMMARY = 7,
    TXT_MOUNT_HAIGUI = 8,
    TXT_MOUNT_HAIGUI_SUMMARY = 9,
    TXT_MOUNT_HAIMA = 10,
    TXT_MOUNT_HAIMA_SUMMARY = 11,
    TXT_MOUNT_HAITUN = 12,
    TXT_MOUNT_HAITUN_SUMMARY = 13,
    TXT_MOUNT_HUSHA = 14,
    TXT_MOUNT_HUSHA_SUMMARY = 15,
    TXT_MOUNT_JIANYU = 16,
    TXT_MOUNT_JIANYU_SUMMARY = 17,
    TXT_MOUNT_QIYU = 18,
    TXT_MOUNT_QIYU_SUMMARY = 19,
    TXT_MOUNT_SHUIMU = 20,
    TXT_MOUNT_SHUIMU_SUMMARY = 21,
    TXT_MOUNT_XIAOJINGYU = 22,
    TXT_MOUNT_XIAOJINGYU_SUMMARY = 23,
    TXT_MOUNT_YOUYU = 24,
    TXT_MOUNT_YOUYU_SUMMARY = 25,
    TXT_MAGIC_LIST = 26,
    TXT_EMENY_INFO = 27,
    TXT_AREA = 28,
    TXT_HI_RECORD = 29,
    TXT_ID_COUNT = 30,
};

class BUBBLEResInCodeTxt {
public:
    // Row `id` of the table; "" for an identifier outside it.
    static const char* getResTxtKey(int id);

    static const char* const bubble_res_txt_key[TXT_ID_COUNT];
};
