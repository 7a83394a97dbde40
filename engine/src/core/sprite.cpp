/*
 * Draws a rectangle of a texture as one quad, tinted by the node's colour. Textures come from the
 * caller or, for a path, from the shared TextureCache. Every texture change goes through
 * setTextureRect, which keeps the node's content size equal to the chosen rectangle. Drawing
 * derives texture coordinates from that rectangle and positions from the content size.
 */
#include "pond/sprite.h"

#include "pond/render.h"

namespace pond {

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Sprite* Sprite::create() {
    return createWithTexture(nullptr);
}

Sprite* Sprite::create(const std::string& path) {
    Texture* texture = TextureCache::shared().addImage(path);  // logs a missing file
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!Node::init()) return false;
    setTexture(texture);
    return true;
}

// Resets the rectangle to the whole texture, or to an empty one for null, so a smaller rectangle
// must be set after the texture, not before.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    if (texture)
        setTextureRect(Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())));
    else
        setTextureRect(Rect());
}

// On failure the sprite keeps its present texture and rectangle.
bool Sprite::setTexture(const std::string& path) {
    Texture* texture = TextureCache::shared().addImage(path);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& pixels) {
    rect_ = pixels;
    setContentSize(pixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    Texture* texture = texture_.get();
    if (!texture || opacity == 0) return;
    const float tw = float(texture->pixelsWide()), th = float(texture->pixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // Pixels become fractions of the texture: a rectangle from x 64 to 128 in a texture 256 wide
    // gives u 0.25 to 0.5.
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;  // v0 is the top edge
    // Flipping swaps texture coordinates only; the corners, and so the sprite's place and size,
    // stay as they are.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const Color4B c(color_.r, color_.g, color_.b, opacity);
    const float w = contentSize_.width, h = contentSize_.height;
    const Vec2 bl = toWorld.apply({0, 0}), br = toWorld.apply({w, 0});
    const Vec2 tl = toWorld.apply({0, h}), tr = toWorld.apply({w, h});
    const Vertex quad[4] = {
        {bl.x, bl.y, u0, v1, c}, {br.x, br.y, u1, v1, c}, {tl.x, tl.y, u0, v0, c}, {tr.x, tr.y, u1, v0, c}};
    renderer.drawQuad(texture, quad);
}

}  // namespace pond
