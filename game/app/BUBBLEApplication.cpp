/*
 * Takes the game from launch to shutdown. launch() prepares the view, then the singletons, then a
 * first scene and the one-second life timer; the destructor takes the singletons, audio engine and
 * timer down again. Saved times link the stages: leaving writes the current time, and launching or
 * returning turns the time since then into lives through creditLives(). playDirectly() only stores
 * its choice, so it has to be called before launch().
 */
#include "app/BUBBLEApplication.h"

#include "app/AppDump.h"
#include "app/BUBBLEGlobalSchedule.h"
#include "app/BUBBLEScene.h"
#include "app/Bubble.h"
#include "app/LifeCredit.h"
#include "gameplay/PropStock.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLESaveManage.h"
#include "pond/audio.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/view.h"
#include "screens/BUBBLELayerSelectMainMap.h"

namespace {
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;
}  // namespace

BUBBLEApplication::BUBBLEApplication() = default;

BUBBLEApplication::~BUBBLEApplication() {
    // The lives of a running game come from the timer; the next launch credits only the
    // time after this moment, not the whole session since the launch.
    if (launched_ && BUBBLESaveManage::_currInstance)
        BUBBLESaveManage::sharedInstance()->setStringSave(SAVE_PAUSE_TIME,
                                                          formatSavedSeconds(currentSeconds()).c_str());
    removeAppDumpSection();
    // Deletes the save store, so the time has to be written before this call.
    Bubble::appEnd();
    pond::AudioEngine::shared().end();
    BUBBLEGlobalSchedule::stop();
}

void BUBBLEApplication::surfaceAttributes() {
    pond::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    pond::View::setSurfaceAttributes(attributes);
}

ScreenFit BUBBLEApplication::applyScreenFit(float frameWidth, float frameHeight) {
    ScreenFit fit = computeScreenFit(frameWidth, frameHeight);
    BUBBLELayerSelectMainMap::isScaleX = fit.isScaleX;
    BUBBLELayerSelectMainMap::scale = fit.scale;
    // On a relatively wider frame no background factor is computed, and the static keeps the value
    // it had.
    if (fit.setsScaleBg) BUBBLELayerSelectMainMap::scaleBg = fit.scaleBg;
    pond::log("x: %f; y: %f; scale: %f", double(fit.a), double(fit.b), double(fit.ratio));
    return fit;
}

bool BUBBLEApplication::launch() {
    pond::Director* director = pond::Director::getInstance();
    pond::View* view = director->getView();
    if (!view) {
        view = pond::View::create("Pondsky");
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    const pond::Size frame = view->getFrameSize();
    director->setContentScaleFactor(1.0f);
    // The factors come from the real frame size, not the design size, and are in place before the
    // first scene is built below.
    applyScreenFit(frame.width, frame.height);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, pond::ResolutionPolicy::ExactFit);

    Bubble::appStart();
    launched_ = true;
    registerAppDumpSection();
    // Level 0, the default, means the usual start with the logo.
    if (directLevel_ > 0) {
        BUBBLEData::sharedInstance()->setLevel(directLevel_);
        PropStock::propNum1 = directProps_[0];
        PropStock::propNum2 = directProps_[1];
        PropStock::propNum3 = directProps_[2];
        BUBBLEScene::sharedInstance()->playScene();
    } else {
        BUBBLEScene::sharedInstance()->startScene();
    }
    // Makes the first tick that finds the countdown at 0 arm it without adding a life.
    BUBBLELayerSelectMainMap::_start = 1;
    BUBBLEGlobalSchedule::start(1.0f, 0.0f);
    creditLives();
    return true;
}

void BUBBLEApplication::playDirectly(int level, int rainbow, int hole, int bomb) {
    directLevel_ = level;
    directProps_[0] = rainbow;
    directProps_[1] = hole;
    directProps_[2] = bomb;
}

void BUBBLEApplication::enterBackground() {
    pond::Director::getInstance()->stopAnimation();
    pond::AudioEngine::shared().pauseBackgroundMusic();
    BUBBLESaveManage::sharedInstance()->setStringSave(SAVE_PAUSE_TIME,
                                                      formatSavedSeconds(currentSeconds()).c_str());
}

void BUBBLEApplication::enterForeground() {
    pond::Director::getInstance()->startAnimation();
    pond::AudioEngine::shared().resumeBackgroundMusic();
    creditLives();
}

// Uses the later of the two saved times, then saves the current time so that the same stretch is
// not credited again. With pause 10000, resume 10900 and now 12200, 1300 seconds have passed,
// which is 2 whole periods of 600: 4 lives become 6. The remaining 100 seconds are not carried
// over.
void BUBBLEApplication::creditLives() {
    BUBBLESaveManage* store = BUBBLESaveManage::sharedInstance();
    const int32_t now = currentSeconds();
    const int32_t pause = parseSavedSeconds(store->getStringSave(SAVE_PAUSE_TIME));
    const int32_t resume = parseSavedSeconds(store->getStringSave(SAVE_RESUME_TIME));
    store->setStringSave(SAVE_PAUSE_TIME, formatSavedSeconds(now).c_str());
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->setLifeCount(creditedLives(data->getLifeCount(), lifeCredit(now, pause, resume)));
}
