/*
 * Turns the game's progress calls into reads and writes of the save store, so the object itself
 * holds no progress and can be replaced without losing any. The setters decide what may be stored:
 * gold and level refuse negatives, lives are capped, and a score needs a slot. Relative changes
 * (addCoinNumber, playUpdateLife) read the saved value, add to it with saturation and hand the sum
 * to the plain setter, so the same rules apply to them.
 */
#include "persistence/BUBBLEData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/BUBBLEGlobalSchedule.h"
#include "bridge/GAMEAddition.h"
#include "persistence/BUBBLESaveManage.h"
#include "pond/log.h"

bool BUBBLEData::isGetGold = false;
BUBBLEData* BUBBLEData::_currInstance = nullptr;

namespace {

constexpr int kMaxLives = 20;

// Fetched anew for each access instead of being kept, so deleting and re-creating the save store
// leaves no stale pointer here.
BUBBLESaveManage* store() {
    return BUBBLESaveManage::sharedInstance();
}

// Saved values come from a file and may be anything; a sum with them must not overflow.
int saturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: INT_MAX + 1
    // becomes 2147483648 and comes back as 2147483647.
    const int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// Gives up the present object before building the new one, so a pointer obtained earlier must not
// be used afterwards.
BUBBLEData* BUBBLEData::createInstance() {
    deleteInstance();
    _currInstance = new BUBBLEData();
    return _currInstance;
}

BUBBLEData* BUBBLEData::sharedInstance() {
    if (!_currInstance) _currInstance = new BUBBLEData();
    return _currInstance;
}

void BUBBLEData::deleteInstance() {
    if (_currInstance) {
        // The static pointer is cleared before the release, so code that runs during destruction
        // cannot get the dying object from sharedInstance.
        BUBBLEData* old = _currInstance;
        _currInstance = nullptr;
        old->release();
    }
}

int BUBBLEData::getGoldNum() {
    return store()->getIntSave(SAVE_GOLD, 1000);
}

void BUBBLEData::setGoldNum(int gold) {
    if (gold >= 0) store()->setIntSave(SAVE_GOLD, gold);
}

// A debit larger than the balance is dropped whole: with 1000 gold and -1200 the sum is -200,
// setGoldNum ignores it and 1000 stays saved. The flag is raised in that case too.
void BUBBLEData::addCoinNumber(int amount) {
    setGoldNum(saturatingAdd(getGoldNum(), amount));
    isGetGold = true;
}

int BUBBLEData::getLevel() {
    return store()->getIntSave(SAVE_LEVEL, 1);
}

void BUBBLEData::setLevel(int level) {
    if (level >= 0) store()->setIntSave(SAVE_LEVEL, level);
}

int BUBBLEData::getLevelScore(int level) {
    int id = BUBBLESaveMapping::levelScoreSaveId(level);
    if (id < 0) return 0;
    return store()->getIntSave(BUBBLE_SAVE_ID(id), 0);
}

// The latest score replaces the saved one even when it is lower; a caller that wants to keep the
// best must compare with getLevelScore first. A negative level is ignored without a log line.
void BUBBLEData::levelComplete(int level, int score) {
    if (level < 0) return;
    int id = BUBBLESaveMapping::levelScoreSaveId(level);
    if (id < 0) {
        // The key table has no slot beyond level 80; the score is dropped rather than
        // written over the keys that follow the slots.
        pond::log("BUBBLEData::levelComplete: level %d has no score slot; score %d not kept", level, score);
        return;
    }
    store()->setIntSave(BUBBLE_SAVE_ID(id), score);
}

int BUBBLEData::getLifeCount() {
    return store()->getIntSave(SAVE_LIFE_COUNT, kMaxLives);
}

void BUBBLEData::setLifeCount(int lives) {
    // Capped before both uses, so a request for 25 lives saves 20 and also reports 20 to the
    // schedule.
    const int stored = std::min(lives, kMaxLives);
    store()->setIntSave(SAVE_LIFE_COUNT, stored);
    // Every change of lives passes here, so this is where a timer paused at full lives
    // learns that one was spent (by Play, Next, Retry or anything else).
    BUBBLEGlobalSchedule::livesStored(stored);
}

// The cap comes from setLifeCount: 19 lives and a delta of 5 give 24, which is saved as 20.
void BUBBLEData::playUpdateLife(int delta) {
    setLifeCount(saturatingAdd(getLifeCount(), delta));
}

bool BUBBLEData::isLike() {
    return store()->getBoolSave(SAVE_LIKE_COINS, false);
}
void BUBBLEData::setLike(bool liked) {
    store()->setBoolSave(SAVE_LIKE_COINS, liked);
}
bool BUBBLEData::isShare() {
    return store()->getBoolSave(SAVE_SHARE_COINS, false);
}
void BUBBLEData::setShare(bool shared) {
    store()->setBoolSave(SAVE_SHARE_COINS, shared);
}
// Reads false on a fresh save and until setIsFirstLogin(true) has been called.
bool BUBBLEData::bFirstLoginFacebook() {
    return store()->getBoolSave(SAVE_FIRST_LOGIN_FACEBOOK, false);
}
void BUBBLEData::setIsFirstLogin(bool first) {
    store()->setBoolSave(SAVE_FIRST_LOGIN_FACEBOOK, first);
}

void BUBBLEData::showPopAD() {
    GAMEAddition::getInstance()->showInterstitialAd();
}
void BUBBLEData::watchVideo() {
    GAMEAddition::getInstance()->showVideoAd();
}
bool BUBBLEData::getVideoVisable() {
    return GAMEAddition::getInstance()->isCanShowVideoAd();
}
void BUBBLEData::ExitAD() {
    GAMEAddition::getInstance()->exitGame();
}
void BUBBLEData::ShowBannerAD() {
    GAMEAddition::getInstance()->showBanner();
}
void BUBBLEData::showFullAD() {}

bool BUBBLEData::getFacebookLoginStatus() {
    return false;
}
int BUBBLEData::getFriendCount() {
    return 10;
}
std::string BUBBLEData::getUserName() {
    return "Hello";
}
// The ranking queries ignore the rank, so each position gets the same answer.
std::string BUBBLEData::getUsernameByRanking(int) {
    return "ehhl";
}
int BUBBLEData::getScoreByRanking(int) {
    return 120;
}
std::string BUBBLEData::getUserIconFilePath() {
    return "image_iphone/cover/default_icon.png";
}
std::string BUBBLEData::getUserIconPathByRanking(int) {
    return std::string();
}

void BUBBLEData::startLevel(int) {}
void BUBBLEData::failLevel(int) {}
void BUBBLEData::finishLevel(int) {}
void BUBBLEData::useHole(int, int) {}
void BUBBLEData::useBomb(int, int) {}
void BUBBLEData::useRain(int, int) {}
void BUBBLEData::gamePause() {}
void BUBBLEData::gameAgain() {}
void BUBBLEData::postScore() {}
void BUBBLEData::Rate() {}
void BUBBLEData::facebookLogin() {}
void BUBBLEData::facebookLogout() {}
void BUBBLEData::sendRequestDialog() {}
void BUBBLEData::sendOneRequestByRanking(int) {}
void BUBBLEData::Share() {}
void BUBBLEData::rate() {}
void BUBBLEData::More() {}
void BUBBLEData::Like() {}
