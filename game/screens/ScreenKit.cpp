#include "screens/ScreenKit.h"

#include <cstdio>
#include <vector>

#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/texture.h"
#include "screens/BUBBLELayerSelectMainMap.h"

namespace ScreenKit {

void fitBackground(pond::Sprite* sprite) {
    if (!sprite) return;
    if (BUBBLELayerSelectMainMap::isScaleX)
        sprite->setScaleX(BUBBLELayerSelectMainMap::scale);
    else
        sprite->setScaleY(BUBBLELayerSelectMainMap::scaleBg);
}

pond::Sprite* sprite(BUBBLE_RES_IMG_ID id) {
    pond::Texture* texture = BUBBLEResManage::sharedInstance()->getResTexture(id);
    return pond::Sprite::createWithTexture(texture);
}

pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, const Handler& handler) {
    pond::Sprite* selected = sprite(normal);
    selected->setScale(1.06f);
    return pond::MenuItemImage::createWithSprites(sprite(normal), selected, [handler](pond::Ref* sender) {
        BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
        if (handler) handler(sender);
    });
}

pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, BUBBLE_RES_IMG_ID selected, const Handler& handler) {
    return pond::MenuItemImage::createWithSprites(
        sprite(normal), sprite(selected), [handler](pond::Ref* sender) {
            BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
            if (handler) handler(sender);
        });
}

pond::Animate* frameAnimation(const std::string& format, int first, int last, float delay) {
    std::vector<pond::Texture*> frames;
    char path[256];
    for (int i = first; i <= last; ++i) {
        std::snprintf(path, sizeof path, format.c_str(), i);
        if (pond::Texture* texture = pond::TextureCache::shared().addImage(path)) frames.push_back(texture);
    }
    return pond::Animate::create(pond::Animation::create(frames, delay));
}

}  // namespace ScreenKit
