// What an attempt counts (gold, hearts, lives), the warning line, and the end of a level:
// the win with its field clearing and the win screen, the loss and the lose screen.
#include <cstdio>

#include "gameplay/FieldRules.h"
#include "gameplay/MatchRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "pond/log.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {
constexpr int kWinTag = 1012;
constexpr int kLoseTag = 1009;
// Upper bound for gold, 47 below the largest 32-bit int, 2147483647. Both updateGold and GameWin
// hold the sum to it.
constexpr int kGoldLimit = 2147483600;
// GameWin raises level before comparing, so winning level 180 gives 181 and takes the branch
// without a next level.
constexpr int kLastLevel = 180;
}  // namespace

// --- coins, hearts, gold ------------------------------------------------------------------

void PanelLayer::movetoGold(const Vec2& from, const Vec2& to) {
    Sprite* coin = ScreenKit::spriteOrEmpty(IMG_PLAY_GET_GOLD);
    coin->setPosition(from);
    addChild(coin, 8);
    // The gold is counted and saved as the coin starts, not when it arrives; the flight below is
    // display alone.
    updateGold(100);
    goldEarned += 100;
    coin->runAction(Sequence::create({
        Spawn::create({EaseSineIn::create(MoveTo::create(0.5f, to)), ScaleTo::create(0.5f, 0.9f)}),
        RemoveSelf::create(),
    }));
}

// The heart and the life count at once, before the picture flies. A heart adds one saved life, and
// livesEarned keeps the number for the win screen.
void PanelLayer::movetoLife(const Vec2& from, const Vec2& to) {
    Sprite* life = ScreenKit::spriteOrEmpty(IMG_COVER_LIFE);
    life->setPosition(from);
    addChild(life, 8);
    ++heartsCollected;
    ++livesEarned;
    updateLife(BUBBLEData::sharedInstance()->getLifeCount() + 1);
    PlayUi::setObjectProgress(objectiveHud.get(), heartsCollected);
    // Starts no win sequence by itself. When a shot caused this, update reaches checkisGameWin
    // later in the same frame, finds won set, and starts PreGameWinAction if play is still active.
    if (heartsCollected == objectiveTarget) won = true;
    life->runAction(Sequence::create({
        Spawn::create({EaseSineIn::create(MoveTo::create(0.5f, to)), ScaleTo::create(0.5f, 0.9f)}),
        RemoveSelf::create(),
    }));
}

void PanelLayer::updateGold(int delta) {
    // The sum is made in 64 bits so that it cannot overflow before the limit is applied:
    // 2147483550 + 100 = 2147483650 does not fit an int, but is cut here to 2147483600.
    long long g = (long long)gold + delta;
    if (g > kGoldLimit) g = kGoldLimit;
    if (g < 0) g = 0;
    gold = int(g);
    BUBBLEData::sharedInstance()->setGoldNum(gold);
}

void PanelLayer::updateLife(int lives) {
    BUBBLEData::sharedInstance()->setLifeCount(lives);
}

// The shown amount climbs by 10 a call, and update calls this once a frame, so a coin of 100 takes
// ten frames to count up. The last step is cut to gold so the display does not pass it.
void PanelLayer::updateAddGold() {
    if (shownGold >= gold) return;
    shownGold += 10;
    if (shownGold > gold) shownGold = gold;
    PlayUi::setGold(goldHud.get(), shownGold);
}

// --- winning ---------------------------------------------------------------------------------

bool PanelLayer::checkisGameWin() {
    if (won) return true;
    if (!FieldRules::emptyFieldWins(gameMode)) return false;
    // The whole grid is tested, rows above the visible part included, so a single hidden bubble
    // holds the win back.
    for (int r = 0; r < PaoPaoLayer::kRows; ++r)
        for (int c = 0; c < PaoPaoLayer::kCols; ++c)
            if (board->cells[r][c]) return false;
    if (gameMode == 1)
        log("level %d: the field is clear with %d of %d hearts collected; the level counts as won", level,
            heartsCollected, objectiveTarget);
    return true;
}

// Goes from the highest row index, the lowest row on the screen, upwards and from left to right.
// winClearAllPaoPao numbers its points in this order.
PanelLayer::Cells PanelLayer::findAllBubble() {
    Cells out;
    for (int r = PaoPaoLayer::kRows - 1; r >= 0; --r)
        for (int c = 0; c < PaoPaoLayer::kCols; ++c)
            if (board->cells[r][c]) out.emplace_back(r, c);
    return out;
}

void PanelLayer::PreGameWinAction() {
    critical = false;
    if (gameMode == 0 || gameMode == 1) {
        runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { GameWin(); })}));
    } else if (gameMode == 4) {
        // The clearing uses delay 0, so removeBubbleAction takes the bubbles away after int(0 + 1)
        // = 1 s, before the win screen comes at 2 s.
        winClearAllPaoPao(findAllBubble());
        runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] { GameWin(); })}));
    }
}

// Adds the points itself instead of calling creditCleared, so the objective display and the heart
// count stay as they are, while coins are still paid. k runs on over the whole field as if it were
// one group.
void PanelLayer::winClearAllPaoPao(const Cells& cells) {
    PaoPaoLayer::TakeOffBatch batch(board.get());
    int k = 0;
    for (const RowCol& rc : cells) {
        // The cells are indexed directly, so the list must hold valid cells, as the one from
        // findAllBubble does.
        BubbleRef b = board->cells[rc.row][rc.col];
        if (!b) continue;
        ++k;
        const int p = MatchRules::pointsFor(k);
        board->scoreProgress += p;
        attemptScore += p;
        if (b->getType() == coinwater) movetoGold(b->getPosition(), goldTarget());
        removeBubbleAction(b.get(), p, 0);
        board->takeOffField(b.get(), true);
    }
}

void PanelLayer::GameWin() {
    BubbleSoundManage* sound = BubbleSoundManage::sharedInstance();
    sound->stopMusic();
    sound->playSound(SOUND_GAME_WIN);
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // From here on level is the next level: this value is saved and used to load the next
    // configuration.
    ++level;
    data->setLevel(level);
    data->playUpdateLife(1);
    ++livesEarned;
    // Whole hundreds of points become gold one for one and the rest is dropped: 2599 points give
    // 25.
    const int bonus = attemptScore / 100;
    // Limited as coins are: near the limit the sum would overflow.
    const long long total = (long long)data->getGoldNum() + bonus;
    data->setGoldNum(int(total > kGoldLimit ? kGoldLimit : total));
    // The controller's copy follows, so that a coin landing after the win adds to the bonus
    // instead of saving the older sum; the HUD behind the win screen shows it at once (its
    // count-up stops with the win).
    gold = shownGold = data->getGoldNum();
    PlayUi::setGold(goldHud.get(), shownGold);
    goldEarned += bonus;
    Node* screen = nullptr;
    if (level > kLastLevel) {
        // There is no next level whose configuration could be loaded, so -1 stands where the other
        // branch passes the next game mode.
        screen = PlayUi::createGameWin(goldEarned, attemptScore, livesEarned, -1);
    } else {
        BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
        record->setLevel(level);
        screen = PlayUi::createGameWin(goldEarned, attemptScore, livesEarned, record->gameMode);
    }
    // Set before the check for a missing screen, so the dump reports the win even if no screen was
    // created.
    result = "win";
    if (!screen) return;
    screen->setPosition(cx(), visibleOrigin.y + visibleSize.height * 0.5f);
    addChild(screen, 14);
    screen->setTag(kWinTag);
}

// --- losing -------------------------------------------------------------------------------

bool PanelLayer::isplayGameOver() {
    // Returns true once per loss, on the call that sets lost, so update starts the game-over
    // sequence a single time. A bubble exactly on the line already loses, as a height above
    // loseLineY_ is what lets it pass.
    for (int r = PaoPaoLayer::kRows - 1; r >= 0; --r) {
        for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
            PaoPao* b = board->cells[r][c].get();
            if (!b || b->getPositionY() > loseLineY_) continue;
            if (lost) return false;
            lost = true;
            return true;
        }
    }
    return false;
}

void PanelLayer::transformToGameOver() {
    critical = false;
    // With play inactive, checkVisableRow brings no more rows and update skips its empty-field
    // test.
    board->playActive = false;
    BubbleSoundManage* sound = BubbleSoundManage::sharedInstance();
    sound->stopMusic();
    sound->playSound(SOUND_GAME_OVER);
    PlayUi::roleGameOver(role.get());
    if (gameMode == 1 || gameMode == 4) unschedule("dropAllPaoPaoOneRow");
    // The lose screen comes 1.8 s later; until then result stays unset although lost is already
    // true.
    scheduleOnce([this](float dt) { gotoGameOver(dt); }, 1.8f, "gotoGameOver");
}

void PanelLayer::gotoGameOver(float) {
    PlayUi::roleGameOver(role.get());
    Node* screen = PlayUi::createGameOver(gameMode);
    result = "lose";
    if (!screen) return;
    screen->setPosition(cx(), visibleOrigin.y + visibleSize.height * 0.5f);
    addChild(screen, 14);
    screen->setTag(kLoseTag);
}

// --- warning ------------------------------------------------------------------------------

void PanelLayer::isSoonGameOver() {
    // Looks for the lowest row that holds a bubble, sets both flags from it and stops, since
    // higher rows are further from the line. With an empty field the flags keep their last values.
    for (int r = PaoPaoLayer::kRows - 1; r >= 0; --r) {
        bool any = false;
        for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
            PaoPao* b = board->cells[r][c].get();
            if (!b) continue;
            any = true;
            const FieldRules::Warning w = FieldRules::warningFor(b->getPositionY(), loseLineY_, lost, won);
            danger = w.danger;
            critical = w.critical;
        }
        if (any) return;
    }
}

void PanelLayer::rightOffOver() {
    // The line is shown for danger alone, while the sound also needs critical. The counter is not
    // reset when critical ends, so the next warning resumes from where it stood.
    if (baseLine) baseLine->setVisible(true);
    if (!lost && critical) {
        // Once past 59 the next frame sounds and starts again: one warning every 61 frames.
        if (warnCounter > 59) {
            playSound(SOUND_WARNING);
            warnCounter = 0;
        } else {
            ++warnCounter;
        }
    }
}

void PanelLayer::removeLine() {
    if (baseLine) baseLine->setVisible(false);
}

FiniteTimeAction* PanelLayer::lineFrames(bool backwards) {
    FiniteTimeAction* frames =
        ScreenKit::frameAnimation("image_iphone/gameover/line/gameOverLine_%d.png", 0, 6, 0.08f);
    // The cast tells whether real frames were loaded, since an Animate is what reverse is called
    // on here.
    auto* animate = dynamic_cast<Animate*>(frames);
    if (!backwards || !animate) return frames;  // no frames: a plain wait either way
    return animate->reverse();
}

void PanelLayer::addBaseLineUI() {
    baseLine = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_LINE_GAMEOVERLINE_0);
    baseLine->setPosition(cx(), loseLineY_);
    if (BUBBLELayerSelectMainMap::isScaleX) baseLine->setScaleX(BUBBLELayerSelectMainMap::scale);
    addChild(baseLine.get(), 3);
    baseLine->setVisible(true);
    // The frames run forward, hold for 0.5 s and run back, without end. removeLine changes the
    // visibility alone and does not stop this action.
    baseLine->runAction(RepeatForever::create(
        Sequence::create({lineFrames(false), DelayTime::create(0.5f), lineFrames(true)})));
}
