#include "screens/BUBBLELayerSelectMainMap.h"

bool BUBBLELayerSelectMainMap::isScaleX = false;
float BUBBLELayerSelectMainMap::scale = 1.0f;
float BUBBLELayerSelectMainMap::scaleBg = 0.0f;
int BUBBLELayerSelectMainMap::_start = 0;
int BUBBLELayerSelectMainMap::_life = 5;
int BUBBLELayerSelectMainMap::remainTime = 0;
bool BUBBLELayerSelectMainMap::updateLifeNum = false;

BUBBLELayerSelectMainMap::BUBBLELayerSelectMainMap() {
    pond::Layer::init();
}

BUBBLELayerSelectMainMap::~BUBBLELayerSelectMainMap() = default;

int BUBBLELayerSelectMainMap::getTimeNumber() {
    return remainTime;
}

int BUBBLELayerSelectMainMap::setTimeNumber(int seconds) {
    remainTime = seconds;
    return remainTime;
}
