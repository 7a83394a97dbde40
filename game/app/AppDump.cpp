/*
 * Writes the `app` section of a state dump as one JSON object, and registers or removes that
 * section together with the services section. The writer reads plain statics at the moment it is
 * called, so a dump shows the state of that moment and not of the registration.
 */
#include "app/AppDump.h"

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

// The instance pointers are read directly because an accessor can change what is being reported:
// BUBBLEScene::sharedInstance(), for one, creates the object when there is none.
void writeAppDump(pond::JsonWriter& w) {
    w.beginObject();
    w.key("isScaleX").boolean(BUBBLELayerSelectMainMap::isScaleX);
    w.key("scale").preciseNumber(double(BUBBLELayerSelectMainMap::scale));
    w.key("scaleBg").preciseNumber(double(BUBBLELayerSelectMainMap::scaleBg));
    w.key("remainTime").number(BUBBLELayerSelectMainMap::getTimeNumber());
    w.key("start").number(BUBBLELayerSelectMainMap::_start);
    w.key("singletons").beginObject();
    w.key("BUBBLESaveManage").number(BUBBLESaveManage::_currInstance ? 1 : 0);
    w.key("BUBBLEResManage").number(BUBBLEResManage::_currInstance ? 1 : 0);
    w.key("BubbleSoundManage").number(BubbleSoundManage::_currInstance ? 1 : 0);
    w.key("BUBBLEData").number(BUBBLEData::_currInstance ? 1 : 0);
    w.key("BUBBLEScene").number(BUBBLEScene::_instance ? 1 : 0);
    w.key("BUBBLEConfigration").number(BUBBLEConfigration::_currInstance ? 1 : 0);
    w.key("GAMEAddition").number(GAMEAddition::_GAMEAdditionInstance ? 1 : 0);
    w.key("BUBBLEGlobalSchedule").number(BUBBLEGlobalSchedule::m_pSchedule ? 1 : 0);
    w.endObject();
    // False stands both for a ticking timer and for no timer at all; the BUBBLEGlobalSchedule
    // entry above tells the two apart.
    w.key("globalTimerPaused").boolean(BUBBLEGlobalSchedule::isPaused());
    w.endObject();
}

void registerAppDumpSection() {
    pond::setDumpSection("app", pond::DumpWriterFn(&writeAppDump));
    registerServicesDumpSection();
}

void removeAppDumpSection() {
    pond::removeDumpSection("app");
    removeServicesDumpSection();
}
