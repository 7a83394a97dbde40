/*
 * Reads single pixels out of an RGBA image held in memory, and draws one frame of the running
 * scene through the renderer the backend supplies.
 */
#include "pond/backend.h"

#include "pond/director.h"
#include "pond/scene.h"

namespace pond {

Color4B FrameImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
    if (at + 3 >= rgba.size()) return Color4B(0, 0, 0, 0);
    return Color4B(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

void VideoBackend::drawScene() {
    Renderer& r = renderer();
    r.beginFrame();
    // With no running scene the frame is still begun and ended.
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->visit(r, AffineTransform::identity(), 255);
    r.endFrame();
}

}  // namespace pond
