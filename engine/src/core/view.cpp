/*
 * Converts between frame pixels and design coordinates and passes platform input on to the
 * Director's InputDispatcher. The platform's frame size and surface attributes are kept in
 * file-level state, outside any view. A view copies the frame size when it is created, and its
 * scales are worked out from the current frame and design sizes on each call.
 */
#include "pond/view.h"

#include "pond/director.h"
#include "pond/input.h"
#include "pond/log.h"

namespace pond {
namespace {
Size g_platformFrame{480, 800};
SurfaceAttributes g_surface;
}  // namespace

void View::setPlatformFrameSize(const Size& pixels) {
    // Affects only views created afterwards; an existing view keeps its own copy until
    // setFrameSize.
    g_platformFrame = pixels;
}
Size View::getPlatformFrameSize() {
    return g_platformFrame;
}
void View::setSurfaceAttributes(const SurfaceAttributes& a) {
    g_surface = a;
}
SurfaceAttributes View::getSurfaceAttributes() {
    return g_surface;
}

View* View::create(const std::string& viewName) {
    auto* v = new View();
    v->name_ = viewName;
    v->frame_ = g_platformFrame;
    v->autorelease();
    return v;
}

void View::setFrameSize(const Size& pixels) {
    // A zero size would give a zero scale, which frameToDesign divides by.
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("View::setFrameSize: %gx%g is not a frame size; kept %gx%g", double(pixels.width),
            double(pixels.height), double(frame_.width), double(frame_.height));
        return;
    }
    frame_ = pixels;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) {
        log("View::setDesignResolutionSize: %gx%g is not a size; kept %gx%g", double(width), double(height),
            double(design_.width), double(design_.height));
        return;
    }
    design_ = Size(width, height);
}

// Each axis has its own scale, so the design area fills the frame even when their proportions
// differ.
float View::getScaleX() const {
    return frame_.width / design_.width;
}
float View::getScaleY() const {
    return frame_.height / design_.height;
}

Vec2 View::frameToDesign(const Vec2& p) const {
    // Frame y grows downwards and design y upwards. With a 480x800 frame and a 240x400 design,
    // (120, 200) becomes (60, 400 - 100) = (60, 300).
    return Vec2(p.x / getScaleX(), design_.height - p.y / getScaleY());
}

Vec2 View::designToFrame(const Vec2& p) const {
    // The exact reverse of frameToDesign, so y is flipped before it is scaled: (60, 300) goes back
    // to (120, 200).
    return Vec2(p.x * getScaleX(), (design_.height - p.y) * getScaleY());
}

void View::handleTouch(TouchPhase phase, int id, float frameX, float frameY) {
    const Vec2 p = frameToDesign(Vec2(frameX, frameY));
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    switch (phase) {
        case TouchPhase::Began:
            input->touchBegan(id, p);
            break;
        case TouchPhase::Moved:
            input->touchMoved(id, p);
            break;
        case TouchPhase::Ended:
            input->touchEnded(id, p);
            break;
        case TouchPhase::Cancelled:
            input->touchCancelled(id, p);
            break;
    }
}

void View::handleBackKey() {
    Director::getInstance()->getInputDispatcher()->keyReleased(KeyCode::Back);
}

}  // namespace pond
