/*
 * Builds a row of dot sprites and animates them from inside draw, without a scheduled action.
 * createLine loads the colour textures and places the dots; setPaoPaoType then swaps the texture
 * shared by the dots. Each draw shows the current positions first and then moves every dot one
 * step, so the speed follows the number of draws, not elapsed time.
 */
#include "gameplay/ArrowLine.h"

#include <cmath>

#include "persistence/BUBBLEResManage.h"
#include "pond/action.h"

using namespace pond;

namespace {
// Indexed directly by bubble kind, so the order must match the kind values 0 to 6.
const BUBBLE_RES_IMG_ID kColourImage[7] = {IMG_PAOPAO_GREEN,     IMG_PAOPAO_YELLOW, IMG_PAOPAO_BLUE,
                                           IMG_PAOPAO_RED,       IMG_PAOPAO_PURPLE, IMG_PAOPAO_DEEPBLUE,
                                           IMG_PAOPAO_DEEPYELLOW};
constexpr float kStartX[ArrowLine::kDots] = {40, 70, 100, 130, 160, 190};
// The scales match the stream: 30 pixels further out means 30 steps of 0.0007, so 0.3 becomes
// 0.279.
constexpr float kStartScale[ArrowLine::kDots] = {0.3f, 0.279f, 0.258f, 0.237f, 0.216f, 0.195f};
}  // namespace

ArrowLine* ArrowLine::createLine() {
    auto* line = new ArrowLine();
    if (!line->init() || !line->initLine()) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool ArrowLine::initLine() {
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    for (int i = 0; i < 7; ++i) textures_[std::size_t(i)] = res->getResTexture(kColourImage[i]);
    for (int i = 0; i < kDots; ++i) {
        Sprite* dot = textures_[0] ? Sprite::createWithTexture(textures_[0].get()) : Sprite::create();
        dot->setPosition(kStartX[i], 0);
        dot->setScale(kStartScale[i]);
        addChild(dot);
        dots_[std::size_t(i)] = dot;
    }
    return dots_[0] && dots_[1];
}

void ArrowLine::setPaoPaoType(int kind) {
    if (kind < 0 || kind > 6) return;
    setTexture(textures_[std::size_t(kind)].get());
}

void ArrowLine::setTexture(Texture* texture) {
    if (!texture) return;
    for (auto& dot : dots_)
        if (dot) dot->setTexture(texture);
}

void ArrowLine::fadeinAction() {
    for (auto& dot : dots_) {
        if (!dot) continue;
        // A fade still running would go on lowering the opacity after it is set to 255, so it is
        // stopped first.
        dot->stopAllActions();
        dot->setOpacity(255);
    }
}

void ArrowLine::fadeoutAction() {
    for (auto& dot : dots_)
        if (dot) dot->runAction(FadeOut::create(1.0f));
}

void ArrowLine::singleDraw(Sprite* dot) {
    // A dot starting at 40 grows smaller until x = 219, where its scale is about 0.175. The next
    // call puts it back to 40 and 0.3, and the step below then moves it to 41.
    if (std::fabs(dot->getPositionX() - 220.0f) <= 1.0f) {
        dot->setPositionX(40);
        dot->setScale(0.3f);
    }
    dot->setPositionX(dot->getPositionX() + 1.0f);
    float s = dot->getScaleX() - 0.0007f;
    dot->setScale(s < 0 ? 0.0f : s);
}

void ArrowLine::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    Node::draw(renderer, toWorld, opacity);
    for (auto& dot : dots_)
        if (dot) singleDraw(dot.get());
}
