// Start of a play: the controller's creation, the scroll of a tall field, the objective
// popup, Ready and Go, and the bear's idling.
#include <cstdlib>

#include "gameplay/FieldRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "gameplay/PropStock.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/label.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {
// The closing callbacks find their popup or title again by these tags, so each must stay distinct
// among the layer's children.
constexpr int kObjectivePopupTag = 104;
constexpr int kReadyTag = 100;
constexpr int kGoTag = 101;
constexpr int kPauseButtonTag = 1055;
constexpr double kRowFactor = 0.8657598394923444;

// Holds plain pointers in order of construction, newest last, and owns none of them. Constructor
// and destructor keep it in step with the living controllers.
std::vector<PanelLayer*>& liveControllers() {
    static std::vector<PanelLayer*> controllers;
    return controllers;
}
}  // namespace

PanelLayer::PanelLayer()
    : view_(std::make_unique<Gameplay::FieldView>()), scratch_(std::make_unique<ShotRules::Scratch>()) {
    aroundBuffer_.reserve(16);
    liveControllers().push_back(this);
    // The lambda captures no controller and looks up the newest one at each dump, so it cannot
    // hold on to a destroyed one. Several controllers share this one section name.
    setDumpSection("play", [] {
        PanelLayer* p = PanelLayer::current();
        return p ? p->dumpJson() : std::string("null");
    });
}

PanelLayer::~PanelLayer() {
    auto& all = liveControllers();
    // Searches by address instead of popping the last entry, since a new controller may be built
    // before the old one is destroyed. For the same reason the dump section goes only when the
    // list is empty.
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (*it == this) {
            all.erase(it);
            break;
        }
    }
    if (all.empty()) removeDumpSection("play");
}

PanelLayer* PanelLayer::current() {
    return liveControllers().empty() ? nullptr : liveControllers().back();
}

PanelLayer* PanelLayer::create() {
    return createWithInit<PanelLayer>();
}

float PanelLayer::radius() const {
    return Utility::radius();
}

Vec2 PanelLayer::goldTarget() const {
    return Vec2(visibleOrigin.x + visibleSize.width - 160, visibleOrigin.y + visibleSize.height - 23);
}

Vec2 PanelLayer::lifeTarget() const {
    return Vec2(visibleOrigin.x + 55, visibleOrigin.y + visibleSize.height - 23);
}

void PanelLayer::playSound(int id) {
    BubbleSoundManage::sharedInstance()->playSound(BUBBLE_RES_SOUND_ID(id));
}

// Builds the whole play screen. The order matters: the board must exist before the mode is read,
// and before initReadyBubble adds its bubbles to it. Input opens later, at the end of the title
// chain that showObject starts.
bool PanelLayer::init() {
    if (!Layer::init()) return false;
    warnCounter = 0;
    lost = danger = critical = won = swapping = lineShown = rowDropDue = false;
    heartsCollected = attemptScore = goldEarned = livesEarned = magicLeft = 0;
    Director* director = Director::getInstance();
    visibleOrigin = director->getVisibleOrigin();
    visibleSize = director->getVisibleSize();
    // The same point at which loadProp places a power-up; change the two together.
    launcherPos = Vec2(cx() + 10, visibleOrigin.y + 103);

    BUBBLEData* data = BUBBLEData::sharedInstance();
    gold = shownGold = data->getGoldNum();
    level = data->getLevel();
    data->startLevel(level);

    board = PaoPaoLayer::create();
    if (!board) return false;
    addChild(board.get(), 1);
    board->evenRowsShifted = false;
    // The mode is taken from the board, so the branches below that depend on it must stay after
    // this line.
    gameMode = board->gameMode;

    if (isScrollingMode()) {
        // A field taller than the screen starts d lower and rises to 0, showing its hidden rows on
        // the way. With 10 hidden rows and radius 20, d is 10 * 40 * 0.86576, about 346, and the
        // climb takes 10 * 0.1 = 1 second.
        const int n = board->totalRows - board->shownRows;
        const float d = float(double(float(n) * 2 * radius()) * kRowFactor);
        board->setPosition(0, -d);
        board->runAction(Sequence::create(
            {MoveBy::create(float(n) * 0.1f, Vec2(0, d)), CallFunc::create([this] { moveAllPaopao(); })}));
    } else {
        // Without a scroll the title chain starts at once; it only queues actions here, so the
        // rest of init still runs first.
        showObject();
    }

    initRole();
    initReadyBubble();

    guide = ArrowLine::createLine();
    if (guide) {
        guide->setPosition(launcherPos);
        guide->setVisible(false);
        addChild(guide.get(), 0);
    }

    addBaseLineUI();
    preloadClearPictures();
    // Fires once, 1.5 seconds into the play, to hide the base line.
    scheduleOnce([this](float dt) { removeTimer(dt); }, 1.5f, "removeTimer");

    addPropButtons();
    addSwapPaopao();

    BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
    // Mode 4 aims at a score and mode 1 at hearts; other modes pass 0 to the HUD.
    objectiveTarget = gameMode == 4 ? record->totalScore : gameMode == 1 ? record->totalHearts : 0;

    if (Node* pause = PlayUi::createPauseButton()) {
        addChild(pause, 3);
        pause->setTag(kPauseButtonTag);
    }

    objectiveHud = PlayUi::createObjectHud(gameMode, objectiveTarget);
    goldHud = PlayUi::createGoldHud(gold);
    levelHud = PlayUi::createLevelHud(level);
    for (Node* hud : {objectiveHud.get(), goldHud.get(), levelHud.get()})
        if (hud) addChild(hud, 3);

    // Mode 4 alone drops a row on a 10-second timer and gets a starting amount of magic derived
    // from the board's target score.
    if (gameMode == 4) {
        schedule([this](float dt) { dropAllPaoPaoOneRow(dt); }, 10.0f, "dropAllPaoPaoOneRow");
        magicLeft = FieldRules::startingMagic(board->targetScore);
        for (bool& f : milestoneFlags) f = true;
    }
    return true;
}

// The first clear of a play would otherwise decode its pop frames, splash frames and
// points font in the middle of a frame.
void PanelLayer::preloadClearPictures() {
    // The returned objects are dropped on purpose: the calls are made for the loading they cause.
    ScreenKit::frameAnimation("image_iphone/paopaodispel/paopao/paopao_dispel_%d.png", 0, 4, 0.07f);
    ScreenKit::frameAnimation("image_iphone/paopaodispel/gameover_%d.png", 0, 3, 0.1f);
    LabelBMFont::create("0", "font/clear_num.fnt");
    for (BUBBLE_RES_IMG_ID id :
         {IMG_PLAY_GOOD, IMG_PLAY_GREAT, IMG_PLAY_INCREOIBLE, IMG_PLAY_PERFECT, IMG_PLAY_GET_GOLD})
        BUBBLEResManage::sharedInstance()->getResTexture(id);
}

void PanelLayer::initRole() {
    role = PlayUi::createRole();
    if (role) {
        role->setPosition(cx() + 10, visibleOrigin.y + 168);
        addChild(role.get());
    }
    // Depends on the bear's height, so it must follow the bear's creation. A missing bear counts
    // as height 0.
    loseLineY_ =
        FieldRules::loseLineY(visibleSize.height, visibleOrigin.y, PlayUi::roleHeight(role.get()), radius());
    // The interval is drawn once per play, from 2 to 5 seconds, and sleepRole then repeats at that
    // pace.
    schedule([this](float dt) { sleepRole(dt); }, float(lrand48() % 4 + 2), "sleepRole");
}

// Sets up the launcher with a fixed pair, yellow ready and blue waiting, and empties the slots for
// bubbles in flight.
void PanelLayer::initReadyBubble() {
    readyBubble = PaoPao::creat(yellow, ready);
    nextBubble = PaoPao::creat(blue, waiting);
    for (PaoPao* b : {readyBubble.get(), nextBubble.get()}) {
        b->reset();
        board->addChild(b, 1);
        // While the field scrolls up the pair stays hidden; moveAllPaopao shows it when the scroll
        // ends.
        if (isScrollingMode()) b->setVisible(false);
    }
    newBubble.reset();
    for (auto& slot : flyingSlots) slot.reset();
}

void PanelLayer::moveAllPaopao() {
    showObject();
    if (isScrollingMode()) {
        if (nextBubble) nextBubble->setVisible(true);
        if (readyBubble) readyBubble->setVisible(true);
    }
}

// First link of the opening chain: objective popup, Ready, Go, then play. Each step ends in a
// callback that removes its node and starts the next, so a step that skipped its callback would
// leave the board inactive.
void PanelLayer::showObject() {
    Node* popup = PlayUi::createObjectivePopup(gameMode);
    // No popup for this mode: go straight to Ready so that the chain does not stall.
    if (!popup) {
        showReady();
        return;
    }
    // Half the width puts the popup just outside either edge. With origin 0, a 640-wide screen and
    // a 400-wide popup it enters from x = 840, stops at the centre and leaves to x = -200.
    const float halfW = popup->getContentSize().width * 0.5f;
    const float y = visibleOrigin.y + visibleSize.height * 0.5f + 25;
    popup->setPosition(visibleOrigin.x + visibleSize.width + halfW, y);
    addChild(popup, 2);
    popup->setTag(kObjectivePopupTag);
    MoveTo* in = MoveTo::create(1.0f, Vec2(cx(), y));
    MoveTo* out = MoveTo::create(1.0f, Vec2(visibleOrigin.x - halfW, y));
    popup->runAction(Sequence::create({
        Spawn::create({EaseSineIn::create(in), EaseElasticOut::create(in)}),
        DelayTime::create(0.25f),
        Spawn::create({EaseSineInOut::create(out), EaseElasticIn::create(out)}),
        CallFunc::create([this] { removeObjectBack(); }),
    }));
}

void PanelLayer::removeObjectBack() {
    removeChildByTag(kObjectivePopupTag, true);
    showReady();
}

void PanelLayer::showReady() {
    Sprite* ready = ScreenKit::spriteOrEmpty(IMG_PLAY_G_TITLE_READY);
    ready->setPosition(cx(), visibleOrigin.y + visibleSize.height * 0.5f);
    addChild(ready, 2);
    ready->setTag(kReadyTag);
    playSound(SOUND_READY);
    // A lambda, because the effect occurs twice in the sequence and each use needs action objects
    // of its own. The whole title lasts 0.1 + 0.17 + 0.1 + 0.7 + 0.1 = 1.17 seconds.
    auto outward = [] { return Spawn::create({ScaleTo::create(0.1f, 2.0f), FadeOut::create(0.1f)}); };
    ready->runAction(Sequence::create({
        outward(),
        DelayTime::create(0.17f),
        Spawn::create({ScaleTo::create(0.1f, 1.0f), FadeIn::create(0.1f)}),
        DelayTime::create(0.7f),
        outward(),
        CallFunc::create([this] { removeReadyBack(); }),
    }));
}

void PanelLayer::removeReadyBack() {
    removeChildByTag(kReadyTag, true);
    showGo();
}

void PanelLayer::showGo() {
    Sprite* go = ScreenKit::spriteOrEmpty(IMG_PLAY_G_TITLE_GO);
    go->setPosition(cx(), visibleOrigin.y + visibleSize.height * 0.5f);
    addChild(go, 2);
    go->setTag(kGoTag);
    playSound(SOUND_GO);
    // The steps add up to 0.38 seconds, after which removeGoBack opens play.
    go->runAction(Sequence::create({
        ScaleTo::create(0.04f, 1.3f),
        ScaleTo::create(0.04f, 0.8f),
        DelayTime::create(0.15f),
        Spawn::create({ScaleTo::create(0.15f, 2.0f), FadeOut::create(0.15f)}),
        CallFunc::create([this] { removeGoBack(); }),
    }));
}

void PanelLayer::removeGoBack() {
    // A win of the score mode may already have come; play stays as the win left it.
    if (!won && !lost) board->playActive = true;
    removeChildByTag(kGoTag, true);
    // Background music starts only once the titles are over, whether or not play was opened above.
    BubbleSoundManage::sharedInstance()->BubbleMainBgPlay();
}

// One idle tick: two of four draws blink, one turns round and one does nothing. After a loss it
// does nothing, which leaves the game-over face in place.
void PanelLayer::sleepRole(float) {
    if (lost) return;
    switch (lrand48() % 4) {
        case 0:
        case 1:
            PlayUi::roleBlink(role.get());
            break;
        case 2:
            PlayUi::roleTurned(role.get());
            break;
        default:
            break;
    }
}

void PanelLayer::removeTimer(float) {
    // Records that the line has had its showing, not that it is visible: the flag turns true just
    // as the line is hidden.
    lineShown = true;
    if (baseLine) baseLine->setVisible(false);
}
