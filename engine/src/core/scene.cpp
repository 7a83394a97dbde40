/*
 * Builds nodes that cover the visible area, plus a plain coloured rectangle. Scene, Layer and
 * LayerColor share one sizing step, which runs after Node::init and reads the visible size from
 * the Director. LayerColor goes through Layer's init first and then sets its own size. When drawn,
 * it moves its four corners into world space and hands the renderer one quad without a texture.
 */
#include "pond/scene.h"

#include "pond/director.h"
#include "pond/render.h"

namespace pond {
namespace {
// Scenes and layers cover the visible area, are placed by their bottom-left corner
// and scale and rotate about their centre.
void makeFullScreen(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setContentSize(Director::getInstance()->getVisibleSize());
}
}  // namespace

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    makeFullScreen(this);
    return true;
}

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    makeFullScreen(this);
    return true;
}

LayerColor* LayerColor::create() {
    return createWithInit<LayerColor>();
}

bool LayerColor::init() {
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    // Until autorelease is called nothing else owns the new layer, so a failed init has to delete
    // it here.
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    alpha_ = color.a;
    // Has to come after Layer::init, which sets the content size to the visible area and would
    // overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    // The two alphas multiply as fractions of 255, rounded down: 128 and 128 give 16384 / 255 =
    // 64. A zero result skips the draw.
    const uint8_t a = uint8_t(unsigned(alpha_) * opacity / 255u);
    if (a == 0) return;
    const Color4B c(color_.r, color_.g, color_.b, a);
    const float w = contentSize_.width, h = contentSize_.height;
    const Vec2 bl = toWorld.apply({0, 0}), br = toWorld.apply({w, 0});
    const Vec2 tl = toWorld.apply({0, h}), tr = toWorld.apply({w, h});
    const Vertex quad[4] = {
        {bl.x, bl.y, 0, 1, c}, {br.x, br.y, 1, 1, c}, {tl.x, tl.y, 0, 0, c}, {tr.x, tr.y, 1, 0, c}};
    renderer.drawQuad(nullptr, quad);
}

}  // namespace pond
