/*
 * Creates the game-wide singletons in order of dependence and deletes them in reverse, so the save
 * store, which is made first, outlives the other four.
 */
#include "app/Bubble.h"

#include "app/BUBBLEScene.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESaveManage.h"
#include "persistence/BubbleSoundManage.h"

namespace Bubble {

void appStart() {
    BUBBLESaveManage::createInstance();
    BUBBLEResManage::createInstance();
    BubbleSoundManage::createInstance();
    BUBBLEData::createInstance();
    BUBBLEScene::createInstance();
}

void appEnd() {
    BUBBLEScene::deleteInstance();
    BUBBLEData::deleteInstance();
    BubbleSoundManage::deleteInstance();
    BUBBLEResManage::deleteInstance();
    BUBBLESaveManage::deleteInstance();
}

}  // namespace Bubble
