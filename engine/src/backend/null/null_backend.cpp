// The null backend: nothing is drawn (triangles are counted), textures know their size
// (from the file header).
#include "backend/sdl/surface_texture.h"
#include "pond/backend.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/texture.h"
#include "pond/view.h"

namespace pond {
namespace {

class NullBackend : public VideoBackend {
public:
    NullBackend() {
        Director::getInstance()->setRenderer(&renderer_);
        backend::installImageLoader(this, backend::sizeOnlyImageLoader());
    }
    ~NullBackend() override {
        Director* director = Director::getInstance();
        if (director->getRenderer() == &renderer_) director->setRenderer(nullptr);
        backend::releaseImageLoader(this);  // its loader is the size-only one already
    }
    const char* name() const override { return "null"; }
    Renderer& renderer() override { return renderer_; }
    bool readFrame(FrameImage&) override { return false; }
    bool saveScreenshot(const std::string& file) override {
        log("screenshot %s: nothing is drawn in this run (no video backend)", file.c_str());
        return false;
    }
    Size frameSize() const override { return View::getPlatformFrameSize(); }

private:
    NullRenderer renderer_;
};

}  // namespace

std::unique_ptr<VideoBackend> createNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace pond
