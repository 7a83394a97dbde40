/*
 * Draws the part of a sprite that a percentage uncovers, as one textured quad. The setters bring
 * midpoint, rate and percentage into range, so visibleFraction() can turn them into a rectangle
 * inside the unit square without checking again. draw() then applies that one rectangle twice, to
 * the node's content size for the position and to the sprite's texture rectangle for the picture,
 * so the image is cropped and not squeezed.
 */
#include "pond/progress.h"

#include <algorithm>

#include "media/text_util.h"
#include "pond/texture.h"

namespace pond {
namespace {
float clamp(float v, float lo, float hi) {
    // A NaN fails the first test and comes out as lo.
    return v > lo ? (v < hi ? v : hi) : lo;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return media::createNode<ProgressTimer>([&](ProgressTimer* t) { return t->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // Without a sprite the initialiser fails, and createNode() then deletes the timer and returns
    // null.
    if (!Node::init() || !sprite) return false;
    anchor_ = Vec2(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = Vec2(clamp(m.x, 0, 1), clamp(m.y, 0, 1));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    rate_ = Vec2(clamp(r.x, 0, 1), clamp(r.y, 0, 1));
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = p == p ? clamp(p, 0, 100) : 0.0f;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    // The timer takes the sprite's size here, and draw() scales by this copy.
    setContentSize(sprite->getContentSize());
}

Rect ProgressTimer::visibleFraction() const {
    // With midpoint 0.5, rate 1 and 25 percent, showX is 0.25 and the strip runs from 0.375 to
    // 0.625. With midpoint 0 it would run from 0 to 0.25.
    const float alpha = percentage_ / 100.0f;
    // How much of each axis shows: all of it where the rate is 0, alpha where it is 1.
    const float showX = (1 - rate_.x) + alpha * rate_.x;
    const float showY = (1 - rate_.y) + alpha * rate_.y;
    // The shown part keeps the midpoint at the same fraction of itself.
    const float minX = midpoint_.x * (1 - showX), maxX = midpoint_.x + (1 - midpoint_.x) * showX;
    const float minY = midpoint_.y * (1 - showY), maxY = midpoint_.y + (1 - midpoint_.y) * showY;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!sprite_) return;
    Texture* texture = sprite_->getTexture();
    const Rect f = visibleFraction();
    if (!texture || f.size.width <= 0 || f.size.height <= 0) return;
    // The division truncates: 128 and 128 give 64, while 10 and 20 give 0 and nothing is drawn.
    const uint8_t alpha = uint8_t(unsigned(opacity) * sprite_->getOpacity() / 255u);
    if (alpha == 0) return;

    const Size& size = getContentSize();
    const Rect& r = sprite_->getTextureRect();
    const float tw = float(std::max(1, texture->pixelsWide())),
                th = float(std::max(1, texture->pixelsHigh()));
    // Fractions are y up; the texture rectangle is y down from its top-left.
    const float u0 = (r.minX() + f.minX() * r.size.width) / tw;
    const float u1 = (r.minX() + f.maxX() * r.size.width) / tw;
    // The upper edge of the fraction becomes the smaller v. Showing the bottom half of a 100 pixel
    // high texture gives v0 = 0.5 and v1 = 1.
    const float v0 = (r.minY() + (1 - f.maxY()) * r.size.height) / th;
    const float v1 = (r.minY() + (1 - f.minY()) * r.size.height) / th;
    const Rect local(f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
                     f.size.height * size.height);
    scratch_.clear();
    media::pushQuad(scratch_, toWorld, local, u0, v0, u1, v1, media::vertexColor(sprite_->getColor(), alpha));
    media::drawQuads(renderer, texture, scratch_, 0, 1);
}

}  // namespace pond
