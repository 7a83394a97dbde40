/*
 * Returns the process to its starting state by stopping the timer, deleting the singletons and
 * only then writing the start values, so whatever the deletions change in those statics is
 * overwritten.
 */
#include "app/GameStatics.h"

#include "app/BUBBLEGlobalSchedule.h"
#include "app/Bubble.h"
#include "bridge/GAMEAddition.h"
#include "gameplay/PropStock.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "screens/gameOver.h"

void resetGameStatics() {
    // The timer first: its ticks read the progress that appEnd deletes.
    BUBBLEGlobalSchedule::stop();
    Bubble::appEnd();
    BUBBLEConfigration::deleteInstance();
    // The static pointer is read directly and cleared before the release; when no services object
    // exists, there is nothing to do.
    if (GAMEAddition* services = GAMEAddition::_GAMEAdditionInstance) {
        GAMEAddition::_GAMEAdditionInstance = nullptr;
        services->release();
    }

    BUBBLELayerSelectMainMap::isScaleX = false;
    BUBBLELayerSelectMainMap::scale = 1.0f;
    BUBBLELayerSelectMainMap::scaleBg = 0.0f;
    BUBBLELayerSelectMainMap::_start = 0;
    BUBBLELayerSelectMainMap::_life = 5;
    BUBBLELayerSelectMainMap::remainTime = 0;
    BUBBLELayerSelectMainMap::updateLifeNum = false;
    BUBBLEData::isGetGold = false;
    PropStock::propNum1 = PropStock::propNum2 = PropStock::propNum3 = 0;
    g_gamePauseTime = 0;
    g_gameOverTime = 0;
}
