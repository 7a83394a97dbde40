/*
 * Runs the countdown to the next life on the director's scheduler, independent of the scene shown.
 * The countdown itself lives in the level map's statics and the life count in the player data, so
 * replacing the timer object loses neither. The timer pauses itself at 20 lives, and livesStored()
 * wakes it when the count drops below that.
 */
#include "app/BUBBLEGlobalSchedule.h"

#include "persistence/BUBBLEData.h"
#include "pond/director.h"
#include "pond/node.h"
#include "screens/BUBBLELayerSelectMainMap.h"

BUBBLEGlobalSchedule* BUBBLEGlobalSchedule::m_pSchedule = nullptr;

namespace {
const char* const kKey = "globalUpdate";
constexpr int kMaxLives = 20;
constexpr int kSecondsPerLife = 600;
}  // namespace

BUBBLEGlobalSchedule::BUBBLEGlobalSchedule(float interval, float delay) {
    m_pSchedule = this;
    pond::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { globalUpdate(dt); }, this, interval, pond::kRepeatForever, delay, false, kKey);
}

BUBBLEGlobalSchedule::~BUBBLEGlobalSchedule() {
    pond::Director::getInstance()->getScheduler()->unschedule(kKey, this);
    // Only the object that m_pSchedule still names may clear it, so a late destruction cannot wipe
    // out a successor.
    if (m_pSchedule == this) m_pSchedule = nullptr;
}

void BUBBLEGlobalSchedule::start(float interval, float delay) {
    stop();  // a second start must not leave an orphaned timer ticking
    new BUBBLEGlobalSchedule(interval, delay);
    resume();
}

void BUBBLEGlobalSchedule::stop() {
    if (m_pSchedule) {
        BUBBLEGlobalSchedule* old = m_pSchedule;
        m_pSchedule = nullptr;
        old->release();
    }
}

void BUBBLEGlobalSchedule::pause() {
    if (m_pSchedule) pond::Director::getInstance()->getScheduler()->pauseTarget(m_pSchedule);
}

void BUBBLEGlobalSchedule::resume() {
    if (m_pSchedule) pond::Director::getInstance()->getScheduler()->resumeTarget(m_pSchedule);
}

bool BUBBLEGlobalSchedule::isPaused() {
    return m_pSchedule && pond::Director::getInstance()->getScheduler()->isTargetPaused(m_pSchedule);
}

void BUBBLEGlobalSchedule::livesStored(int lives) {
    // A countdown already running is left alone, so spending a second life does not set it back to
    // 600.
    if (lives >= kMaxLives || !isPaused()) return;
    BUBBLELayerSelectMainMap::setTimeNumber(kSecondsPerLife);
    resume();
}

// The life comes on the tick that finds 0, not on the one that counts from 1 to 0. At 18 lives
// such a tick stores 19 and sets 600 again; at 19 it stores 20, leaves the countdown at 0 and
// pauses.
void BUBBLEGlobalSchedule::globalUpdate(float) {
    int t = BUBBLELayerSelectMainMap::getTimeNumber();
    if (t > 0) {
        BUBBLELayerSelectMainMap::setTimeNumber(t - 1);
        return;
    }
    BUBBLEData* data = BUBBLEData::sharedInstance();
    int lives = data->getLifeCount();
    if (BUBBLELayerSelectMainMap::_start == 1) {
        BUBBLELayerSelectMainMap::_start = 0;
    } else {
        lives = lives + 1;
    }
    if (lives < kMaxLives) {
        BUBBLELayerSelectMainMap::setTimeNumber(kSecondsPerLife);
    } else {
        BUBBLELayerSelectMainMap::setTimeNumber(t);
        pause();
    }
    data->setLifeCount(lives);
}
