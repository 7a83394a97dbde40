// The image path tables. Screens name pictures by BUBBLE_RES_IMG_ID, never by path. Two
// tables exist, one for Chinese and one for every other language; they hold the same
// paths, so a localised picture set only needs a change of table.
#pragma once

enum BUBBLE_RES_IMG_ID : int {
#define BUBBLE_RES_IMG(id, path) id,
#include "persistence/BUBBLEResImgList.def"
#undef BUBBLE_RES_IMG
    IMG_ID_COUNT,
};

class BUBBLEResInCodeImg {
public:
    // Row `id` of the table; "" (logged) for an identifier outside it.
    static const char* getResImgPath_cn(int id);
    static const char* getResImgPath_en(int id);

    static const char* const bubble_res_img_cn[IMG_ID_COUNT];
    static const char* const bubble_res_img_en[IMG_ID_COUNT];
};
