// The play screen's widgets and popups, each reached from one place.
#include "gameplay/PlayUiLinks.h"

#include "gameplay/BUBBLEGameWorldGold.h"
#include "gameplay/BUBBLEGameWorldLevel.h"
#include "gameplay/BUBBLEGameWorldObject.h"
#include "gameplay/PlayRole.h"
#include "pond/sprite.h"
#include "screens/BubbleLayerPlayMenu.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "screens/BubbleObjectivePopup.h"
#include "screens/gameOver.h"
#include "screens/gameWin.h"

using namespace pond;

namespace {
// A checked cast: null, or a node that is not a PlayRole, gives null. The role calls below then do
// nothing, so the controller can pass its bear without testing it first.
PlayRole* asBear(Node* n) {
    return dynamic_cast<PlayRole*>(n);
}
}  // namespace

namespace PlayUi {

Node* createRole() {
    return PlayRole::createCell(bear);
}
void roleSwivel(Node* role, int angle) {
    if (PlayRole* b = asBear(role)) b->swivel(angle);
}
void roleDumpDrop(Node* role) {
    if (PlayRole* b = asBear(role)) b->dumpDrop();
}
void roleBlink(Node* role) {
    if (PlayRole* b = asBear(role)) b->blink();
}
void roleTurned(Node* role) {
    if (PlayRole* b = asBear(role)) b->turned();
}
void roleGameOver(Node* role) {
    if (PlayRole* b = asBear(role)) b->GameOver();
}
// Returns 0 when there is no bear or no sprite. The height is that of the picture now on the
// sprite, so PanelLayer::initRole reads it right after creation.
float roleHeight(Node* role) {
    PlayRole* b = asBear(role);
    return b && b->getSprite() ? b->getSprite()->getContentSize().height : 0.0f;
}

Node* createObjectHud(int mode, int target) {
    return BUBBLEGameWorldObject::createObject(mode, target);
}
// Does nothing when the HUD is null or of another type, so the score code can call it freely.
void setObjectProgress(Node* hud, int value) {
    if (auto* o = dynamic_cast<BUBBLEGameWorldObject*>(hud)) o->setProgress(value);
}
Node* createGoldHud(int gold) {
    return BUBBLEGameWorldGold::createGold(gold);
}
void setGold(Node* hud, int gold) {
    if (auto* g = dynamic_cast<BUBBLEGameWorldGold*>(hud)) g->setGold(gold);
}
Node* createLevelHud(int level) {
    return BUBBLEGameWorldLevel::createLevel(level);
}

// A null result is allowed: showObject then goes directly to the Ready title.
Node* createObjectivePopup(int mode) {
    return BubbleObjectivePopup::createPopup(mode);
}
Node* createPauseButton() {
    return BubbleLayerPlayMenu::create();
}
Node* createPausePopup() {
    return BubbleLayerPlayPopup::create();
}
Node* createGameWin(int gold, int score, int lives, int nextMode) {
    // A negative nextMode means none was chosen, and the three-argument form leaves that matter to
    // gameWin. Zero is passed on as a real mode: -1 takes this line, 0 the one below.
    if (nextMode < 0) return gameWin::createGameWin(gold, score, lives);
    return gameWin::createGameWin(gold, score, lives, nextMode);
}
Node* createGameOver(int mode) {
    return gameOver::createGameOver(mode);
}

}  // namespace PlayUi
