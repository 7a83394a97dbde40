// Bitmap-font files: the input cut at its first NUL into a .fnt text and a label text.
// The font is parsed; a font that parses is laid out in a few widths and alignments and
// drawn as a label by the software renderer. Every placed glyph lies on its line.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "pond/backend.h"
#include "pond/pond.h"

namespace {

// Kept for the whole run and never destroyed: static destructors run in an order of
// their own at exit, and the backend's would reach the texture cache after it is gone.
pond::VideoBackend* g_video = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    pond::FileUtils::shared().setSearchPaths({fuzz::scratchDir(), BUBBLE_ASSETS_DIR});
    pond::View::setPlatformFrameSize(pond::Size(48, 80));
    g_video = pond::createOffscreenBackend(pond::Size(48, 80)).release();
    pond::View* view = pond::View::create("fuzz");
    view->setFrameSize(pond::Size(48, 80));
    view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
    pond::Director::getInstance()->setView(view);
    pond::Director::getInstance()->runWithScene(pond::Scene::create());
    pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
    std::system(("mkdir -p '" + fuzz::scratchDir() + "/font'").c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(data, size, 2);
    std::string error;
    const auto font = pond::parseBitmapFont(parts[0], &error);
    if (!font) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string& text = parts[1].size() > 512 ? parts[1].substr(0, 512) : parts[1];
    for (float width : {0.0f, 1.0f, 100.0f}) {
        for (auto align :
             {pond::TextHAlignment::Left, pond::TextHAlignment::Center, pond::TextHAlignment::Right}) {
            const pond::BitmapTextLayout layout = pond::layoutBitmapText(*font, text, width, align);
            FUZZ_CHECK(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
            for (const pond::PlacedGlyph& g : layout.glyphs) {
                FUZZ_CHECK(g.glyph != nullptr);
                FUZZ_CHECK(g.line >= 0 && size_t(g.line) < layout.lineWidths.size() + 1);
                FUZZ_CHECK(std::isfinite(g.quad.origin.x) && std::isfinite(g.quad.origin.y));
            }
        }
    }

    // As the game uses fonts: a file beside its page images, a label drawn.
    // Page images are found beside it among the shipped fonts' pages.
    pond::purgeBitmapFontCache();
    fuzz::writeFile(fuzz::scratchDir() + "/font/fuzz.fnt", parts[0]);
    pond::RefPtr<pond::LabelBMFont> label(pond::LabelBMFont::create(text, "font/fuzz.fnt", 0));
    if (label) {
        pond::Scene* scene = pond::Director::getInstance()->getRunningScene();
        label->setPosition(pond::Vec2(240, 400));
        scene->addChild(label.get());
        g_video->drawScene();
        label->setWidth(50);
        label->setAlignment(pond::TextHAlignment::Right);
        g_video->drawScene();
        label->removeFromParent();
    }
    pond::AutoreleasePool::shared().drain();
    return 0;
}
