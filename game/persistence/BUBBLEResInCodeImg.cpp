#include "persistence/BUBBLEResInCodeImg.h"

#include "pond/log.h"

#define BUBBLE_RES_IMG(id, path) path,

// Both languages show the same pictures today; a localised set would give this table
// its own column in the list.
const char* const BUBBLEResInCodeImg::bubble_res_img_cn[IMG_ID_COUNT] = {
#include "persistence/BUBBLEResImgList.def"
};

const char* const BUBBLEResInCodeImg::bubble_res_img_en[IMG_ID_COUNT] = {
#include "persistence/BUBBLEResImgList.def"
};

#undef BUBBLE_RES_IMG

namespace {

const char* row(const char* const (&table)[IMG_ID_COUNT], int id) {
    if (id < 0 || id >= IMG_ID_COUNT) {
        pond::log("BUBBLEResInCodeImg: image id %d is outside the table", id);
        return "";
    }
    return table[id];
}

}  // namespace

const char* BUBBLEResInCodeImg::getResImgPath_cn(int id) {
    return row(bubble_res_img_cn, id);
}

const char* BUBBLEResInCodeImg::getResImgPath_en(int id) {
    return row(bubble_res_img_en, id);
}
