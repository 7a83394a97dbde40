#include "app/AppDump.h"

#include <cstdio>

#include "app/BUBBLEGlobalSchedule.h"
#include "app/BUBBLEScene.h"
#include "bridge/GAMEAddition.h"
#include "bridge/ServicesDump.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESaveManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/dump.h"
#include "screens/BUBBLELayerSelectMainMap.h"

std::string appDumpJson() {
    char buffer[768];
    std::snprintf(
        buffer, sizeof buffer,
        "{\"isScaleX\": %s, \"scale\": %.9g, \"scaleBg\": %.9g, \"remainTime\": %d, \"start\": %d, "
        "\"singletons\": {\"BUBBLESaveManage\": %d, \"BUBBLEResManage\": %d, \"BubbleSoundManage\": %d, "
        "\"BUBBLEData\": %d, \"BUBBLEScene\": %d, \"BUBBLEConfigration\": %d, \"GAMEAddition\": %d, "
        "\"BUBBLEGlobalSchedule\": %d}, \"globalTimerPaused\": %s}",
        BUBBLELayerSelectMainMap::isScaleX ? "true" : "false", double(BUBBLELayerSelectMainMap::scale),
        double(BUBBLELayerSelectMainMap::scaleBg), BUBBLELayerSelectMainMap::getTimeNumber(),
        BUBBLELayerSelectMainMap::_start, BUBBLESaveManage::_currInstance ? 1 : 0,
        BUBBLEResManage::_currInstance ? 1 : 0, BubbleSoundManage::_currInstance ? 1 : 0,
        BUBBLEData::_currInstance ? 1 : 0, BUBBLEScene::_instance ? 1 : 0,
        BUBBLEConfigration::_currInstance ? 1 : 0, GAMEAddition::_GAMEAdditionInstance ? 1 : 0,
        BUBBLEGlobalSchedule::m_pSchedule ? 1 : 0, BUBBLEGlobalSchedule::isPaused() ? "true" : "false");
    return buffer;
}

void registerAppDumpSection() {
    pond::setDumpSection("app", &appDumpJson);
    registerServicesDumpSection();
}

void removeAppDumpSection() {
    pond::removeDumpSection("app");
    removeServicesDumpSection();
}
