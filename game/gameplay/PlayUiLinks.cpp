// Stand-ins until the play screen's widgets and popups are merged in: each call keeps its
// one call site and does the least that play needs (the bear's picture for the lose line,
// a pause popup that pauses the director, empty result screens with their tags' roles).
#include "gameplay/PlayUiLinks.h"

#include "persistence/BUBBLEResManage.h"
#include "pond/director.h"
#include "pond/scene.h"
#include "pond/sprite.h"

using namespace pond;

namespace {

// Pauses the director while it exists, as the pause popup does.
class PausePopupStandIn : public LayerColor {
public:
    PausePopupStandIn() {
        if (!Director::getInstance()->isPaused()) Director::getInstance()->pause();
    }
    ~PausePopupStandIn() override {
        if (Director::getInstance()->isPaused()) Director::getInstance()->resume();
    }
};

}  // namespace

namespace PlayUi {

Node* createRole() {
    Node* role = Node::create();
    Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(IMG_BEER_LOOK_LOOK_ANGLE0);
    Sprite* sprite = t ? Sprite::createWithTexture(t) : Sprite::create();
    role->addChild(sprite);
    if (t) role->setContentSize(sprite->getContentSize());
    return role;
}
void roleSwivel(Node*, int) {}
void roleDumpDrop(Node*) {}
void roleBlink(Node*) {}
void roleTurned(Node*) {}
void roleGameOver(Node*) {}
float roleHeight(Node* role) {
    return role ? role->getContentSize().height : 0.0f;
}

Node* createObjectHud(int, int) {
    return Node::create();
}
void setObjectProgress(Node*, int) {}
Node* createGoldHud(int) {
    return Node::create();
}
void setGold(Node*, int) {}
Node* createLevelHud(int) {
    return Node::create();
}

Node* createObjectivePopup(int) {
    Node* popup = Node::create();
    popup->setContentSize(Size(400, 300));
    return popup;
}
Node* createPauseButton() {
    return Layer::create();
}
Node* createPausePopup() {
    auto* popup = new PausePopupStandIn();
    popup->init();
    popup->autorelease();
    return popup;
}
Node* createGameWin(int, int, int, int) {
    return LayerColor::create();
}
Node* createGameOver(int) {
    return LayerColor::create();
}

}  // namespace PlayUi
