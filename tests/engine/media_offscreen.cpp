// Drawing through the offscreen backend, checked by pixels: exact fit at two frame
// sizes, colour layers, a rotated sprite inside a scaled parent, opacity and tint, label
// pixels, batching, screenshots, and images that do not decode.
//
// sprite.png is 64 x 48: the left half red, the right half blue, the top 12 rows yellow.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pond/backend.h"
#include "pond/director.h"
#include "pond/label.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "pond/texture.h"
#include "pond/view.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/media_fixture.h"

namespace {

using pond::Color4B;
using pond::Size;
using pond::Vec2;

class OffscreenTest : public test_support::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        open(Size(480, 800));
    }
    void open(Size frame) {
        backend_.reset();
        pond::Director::destroyInstance();
        pond::View::setPlatformFrameSize(frame);
        pond::Director* director = pond::Director::getInstance();
        director->setView(pond::View::create("test"));
        director->getView()->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        backend_ = pond::createOffscreenBackend(frame);
        ASSERT_NE(backend_, nullptr);
        scene_ = pond::Scene::create();
        director->runWithScene(scene_);
    }
    // One frame of the loop, then its pixels.
    const pond::FrameImage& frame() {
        pond::Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_TRUE(backend_->readFrame(image_));
        return image_;
    }
    // The pixel under a design point (exact fit onto the frame).
    Color4B at(float x, float y) const {
        const float sx = float(image_.width) / 480, sy = float(image_.height) / 800;
        return image_.pixel(int(x * sx), int((800 - y) * sy));
    }

    pond::Scene* scene_ = nullptr;
    pond::FrameImage image_;
};

::testing::AssertionResult near(Color4B got, int r, int g, int b, int tolerance = 0) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") is not (" << r << ", "
           << g << ", " << b << ") +-" << tolerance;
}

TEST_F(OffscreenTest, ColourLayersFillTheirBoxesByExactFitAtEveryFrameSize) {
    const Size frames[] = {Size(480, 800), Size(1080, 2160), Size(300, 300)};
    for (Size f : frames) {
        open(f);
        scene_->addChild(pond::LayerColor::create(Color4B(10, 200, 30, 255)));
        pond::LayerColor* box = pond::LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
        box->setPosition(40, 60);
        scene_->addChild(box);
        const pond::FrameImage& img = frame();
        EXPECT_EQ(img.width, int(f.width));
        EXPECT_EQ(img.height, int(f.height));
        // Samples 10 units from the edges: at 300 x 300 a unit is under half a pixel and
        // SDL's rectangle path rounds edges by up to a pixel.
        EXPECT_TRUE(near(at(50, 70), 255, 0, 0)) << f.width;
        EXPECT_TRUE(near(at(130, 100), 255, 0, 0)) << f.width;
        EXPECT_TRUE(near(at(30, 85), 10, 200, 30)) << f.width;
        EXPECT_TRUE(near(at(150, 85), 10, 200, 30)) << f.width;
        EXPECT_TRUE(near(at(90, 120), 10, 200, 30)) << f.width;
        EXPECT_TRUE(near(at(479, 799), 10, 200, 30)) << f.width;  // the whole frame is covered
    }
    // Design (40, 60) lands at frame x = 40 * 2.25 = 90, y = (800 - 60) * 2.7 = 1998.
    open(Size(1080, 2160));
    pond::LayerColor* box = pond::LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    box->setPosition(40, 60);
    scene_->addChild(box);
    const pond::FrameImage& img = frame();
    EXPECT_TRUE(near(img.pixel(91, 1996), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(88, 1996), 0, 0, 0));
    EXPECT_TRUE(near(img.pixel(91, 2000), 0, 0, 0));
}

TEST_F(OffscreenTest, RotatedSpriteInAScaledParent) {
    // Parent at the centre scaled 2; the sprite turned 90 degrees clockwise: its top
    // (yellow) now faces right, its left half (red) faces up.
    pond::Node* parent = pond::Node::create();
    parent->setPosition(240, 400);
    parent->setScale(2);
    pond::Sprite* sprite = pond::Sprite::create("demo/sprite.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setRotation(90);
    parent->addChild(sprite);
    scene_->addChild(parent);
    frame();
    EXPECT_TRUE(near(at(240, 432), 255, 0, 0));    // local (-16, 0) -> up 32
    EXPECT_TRUE(near(at(280, 400), 255, 255, 0));  // local (0, 20) -> right 40
    EXPECT_TRUE(near(at(228, 368), 0, 0, 255));    // local (16, -6) -> down 32, left 12
    EXPECT_TRUE(near(at(240, 470), 0, 0, 0));      // beyond the sprite's long side
    EXPECT_TRUE(near(at(292, 400), 0, 0, 0));

    // Scale x 1.5 before a 45-degree turn: the stretched right end moves down-right.
    sprite->setRotation(45);
    sprite->setScale(1.5f, 1);
    frame();
    EXPECT_TRUE(
        near(at(240 + 28 * 0.7071f * 2, 400 - 28 * 0.7071f * 2), 0, 0, 255));  // local (28, 0) is blue
    EXPECT_TRUE(near(at(240 - 28 * 0.7071f * 2, 400 + 28 * 0.7071f * 2), 255, 0, 0));
}

TEST_F(OffscreenTest, OpacityTintAndTheSharedTexturesColourMod) {
    // One texture drawn four times: faded, tinted, plain, and plain but turned. The
    // faded and tinted copies must not leave their colour on the texture for the others.
    auto add = [this](Vec2 p, uint8_t opacity, pond::Color3B tint, float rotation) {
        pond::Sprite* s = pond::Sprite::create("demo/white.png");
        s->setScale(5);
        s->setPosition(p);
        s->setOpacity(opacity);
        s->setColor(tint);
        s->setRotation(rotation);
        scene_->addChild(s);
    };
    add(Vec2(400, 100), 255, pond::Color3B(255, 255, 255), 10);
    add(Vec2(300, 100), 255, pond::Color3B(255, 255, 255), 0);
    add(Vec2(100, 100), 128, pond::Color3B(255, 255, 255), 0);
    add(Vec2(200, 100), 255, pond::Color3B(255, 0, 0), 0);
    frame();
    EXPECT_TRUE(near(at(100, 100), 128, 128, 128, 2));
    EXPECT_TRUE(near(at(200, 100), 255, 0, 0));
    EXPECT_TRUE(near(at(300, 100), 255, 255, 255));
    EXPECT_TRUE(near(at(400, 100), 255, 255, 255));
    // The next frame starts from the mods the last one left (the tinted copy's).
    frame();
    EXPECT_TRUE(near(at(400, 100), 255, 255, 255));
    EXPECT_TRUE(near(at(300, 100), 255, 255, 255));
    EXPECT_TRUE(near(at(100, 100), 128, 128, 128, 2));
    // A translucent colour layer blends over what is below it.
    scene_->addChild(pond::LayerColor::create(Color4B(0, 0, 255, 128)));
    frame();
    EXPECT_TRUE(near(at(300, 100), 127, 127, 255, 2));
    EXPECT_TRUE(near(at(20, 700), 0, 0, 128, 2));
}

TEST_F(OffscreenTest, LabelsDrawTheirGlyphsWhereTheLayoutSays) {
    // tiny.fnt "AB" is 20 x 20, centred at (240, 400): content from (230, 390). 'A' is
    // the red cell at (231..241, 394..408); 'B' the green one at (240..249, 394..408).
    pond::LabelBMFont* text = pond::LabelBMFont::create("AB", "demo/tiny.fnt");
    ASSERT_NE(text, nullptr);
    text->setPosition(240, 400);
    scene_->addChild(text);
    // An atlas "05" with its lower-left corner at (224, 290): '0' cell (204, 26, 26) at
    // x 224..240, '5' (0, 153, 153) after it.
    pond::LabelAtlas* digits = pond::LabelAtlas::create("05", "demo/digits.png", 16, 20, '0');
    ASSERT_NE(digits, nullptr);
    digits->setPosition(224, 290);
    scene_->addChild(digits);
    frame();
    EXPECT_TRUE(near(at(233, 400), 255, 0, 0));
    EXPECT_TRUE(near(at(246, 400), 0, 255, 0));
    EXPECT_TRUE(near(at(232, 392), 0, 0, 0));
    EXPECT_TRUE(near(at(246, 409), 0, 0, 0));
    EXPECT_TRUE(near(at(225, 291), 204, 26, 26, 1));
    EXPECT_TRUE(near(at(255, 291), 0, 153, 153, 1));
    EXPECT_TRUE(near(at(222, 300), 0, 0, 0));

    // A tint applies to every glyph.
    text->setColor(pond::Color3B(0, 0, 255));
    frame();
    EXPECT_TRUE(near(at(233, 400), 0, 0, 0));
    EXPECT_TRUE(near(at(246, 400), 0, 0, 0));
    text->setColor(pond::Color3B(255, 255, 255));
    text->setString("1");
    frame();
    EXPECT_TRUE(near(at(240, 400), 255, 255, 255));  // '1' is a white cell 6 wide at x 238..244
}

TEST_F(OffscreenTest, TrueTypeInkStaysInItsBox) {
    // The text's lit pixels lie inside the 328 x 163 box centred at (240, 400), and the
    // block is centred in it; right alignment moves the ink to the right edge.
    struct Case {
        pond::TextHAlignment h;
        float expectMid;  // ink centre x
    } cases[] = {{pond::TextHAlignment::Center, 240},
                 {pond::TextHAlignment::Left, -1},
                 {pond::TextHAlignment::Right, -1}};
    for (const Case& c : cases) {
        open(Size(480, 800));
        pond::LabelTTF* label = pond::LabelTTF::create("Clear all the bubbles", "demo/DejaVuSans.ttf", 34,
                                                       Size(328, 163), c.h, pond::TextVAlignment::Center);
        ASSERT_NE(label, nullptr);
        label->setPosition(240, 400);
        scene_->addChild(label);
        const pond::FrameImage& img = frame();
        int minX = img.width, maxX = -1, minY = img.height, maxY = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_GE(minX, 76);
        EXPECT_LE(maxX, 404);
        EXPECT_GE(minY, 319);  // frame y of the box's top, 800 - 481.5
        EXPECT_LE(maxY, 481);
        EXPECT_GT(maxY - minY, 50) << "two lines";
        EXPECT_NEAR((minY + maxY) / 2.0, 400, 8);
        if (c.h == pond::TextHAlignment::Center) {
            EXPECT_NEAR((minX + maxX) / 2.0, c.expectMid, 4);
        }
        if (c.h == pond::TextHAlignment::Left) {
            EXPECT_LE(minX, 80);
        }
        if (c.h == pond::TextHAlignment::Right) {
            EXPECT_GE(maxX, 398);
        }
    }
}

TEST_F(OffscreenTest, ConsecutiveSpritesOfOneTextureDrawInOneCall) {
    for (int i = 0; i < 100; ++i) {
        pond::Sprite* s = pond::Sprite::create("demo/sprite.png");
        s->setPosition(float(i * 4), float(i * 8));
        s->setRotation(float(i));
        scene_->addChild(s);
    }
    frame();
    EXPECT_EQ(backend_->drawCallsLastFrame(), 1);
    EXPECT_EQ(backend_->renderer().trianglesThisFrame(), 200);
    // A colour layer between them splits the run.
    pond::LayerColor* layer = pond::LayerColor::create(Color4B(0, 0, 0, 50), 10, 10);
    scene_->addChild(layer, 0);
    scene_->reorderChild(layer, 0);
    pond::Sprite* last = pond::Sprite::create("demo/sprite.png");
    scene_->addChild(last);
    frame();
    EXPECT_EQ(backend_->drawCallsLastFrame(), 3);
}

TEST_F(OffscreenTest, TintedCopiesDoNotTintLaterTrianglesOfTheSameBatch) {
    // One texture, one batch: a tinted or faded upright quad (which SDL's software path
    // draws as a copy with a colour mod) followed by plain ones, upright and turned.
    struct Case {
        const char* name;
        pond::Color3B tint;
        uint8_t opacity;
    } cases[] = {{"tinted", pond::Color3B(255, 0, 0), 255}, {"faded", pond::Color3B(255, 255, 255), 100}};
    for (const Case& c : cases) {
        open(Size(480, 800));
        auto add = [this](Vec2 p, uint8_t opacity, pond::Color3B tint, float rotation) {
            pond::Sprite* s = pond::Sprite::create("demo/white.png");
            s->setScale(5);
            s->setPosition(p);
            s->setOpacity(opacity);
            s->setColor(tint);
            s->setRotation(rotation);
            scene_->addChild(s);
        };
        add(Vec2(100, 100), c.opacity, c.tint, 0);
        add(Vec2(200, 100), 255, pond::Color3B(255, 255, 255), 10);
        add(Vec2(300, 100), 255, pond::Color3B(255, 255, 255), 0);
        add(Vec2(400, 100), 255, pond::Color3B(0, 255, 0), 20);
        frame();
        EXPECT_EQ(backend_->drawCallsLastFrame(), 1) << c.name;
        EXPECT_TRUE(near(at(200, 100), 255, 255, 255)) << c.name;
        EXPECT_TRUE(near(at(300, 100), 255, 255, 255)) << c.name;
        EXPECT_TRUE(near(at(400, 100), 0, 255, 0)) << c.name;
    }
}

TEST_F(OffscreenTest, SubRectanglesAndFlipsPickTheRightTexels) {
    // sprite.png: left half red, right half blue, top 12 rows yellow. Drawn scaled 2 at
    // the centre of a 1080 x 2160 frame and sampled a quarter of the way in from the
    // left and right at mid-height, and at the left quarter just inside the top and
    // bottom edges.
    const Color4B R(255, 0, 0, 255), B(0, 0, 255, 255), Y(255, 255, 0, 255);
    struct Case {
        const char* name;
        pond::Rect rect;
        bool flipX, flipY;
        float rotation;
        Color4B left, right, top, bottom;
    } cases[] = {
        {"whole", pond::Rect(0, 0, 64, 48), false, false, 0, R, B, Y, R},
        {"flip x", pond::Rect(0, 0, 64, 48), true, false, 0, B, R, Y, B},
        {"flip y", pond::Rect(0, 0, 64, 48), false, true, 0, R, B, R, Y},
        {"flip both", pond::Rect(0, 0, 64, 48), true, true, 0, B, R, B, Y},
        {"flip x, turned 180", pond::Rect(0, 0, 64, 48), true, false, 180, R, B, R, Y},
        {"right half", pond::Rect(32, 0, 32, 48), false, false, 0, B, B, Y, B},
        {"lower left", pond::Rect(0, 12, 32, 36), false, false, 0, R, R, R, R},
        {"middle, flip x", pond::Rect(16, 24, 32, 24), true, false, 0, B, R, B, B},
    };
    for (const Case& c : cases) {
        open(Size(1080, 2160));
        pond::Sprite* s = pond::Sprite::create("demo/sprite.png");
        ASSERT_NE(s, nullptr);
        s->setTextureRect(c.rect);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setRotation(c.rotation);
        s->setScale(2);
        s->setPosition(240, 400);
        scene_->addChild(s);
        frame();
        EXPECT_EQ(s->getContentSize(), c.rect.size) << c.name;
        const float w = c.rect.size.width * 2, h = c.rect.size.height * 2;
        const Color4B got[] = {at(240 - w / 4, 400), at(240 + w / 4, 400), at(240 - w / 4, 400 + h / 2 - 3),
                               at(240 - w / 4, 400 - h / 2 + 3)};
        const Color4B want[] = {c.left, c.right, c.top, c.bottom};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(near(got[k], want[k].r, want[k].g, want[k].b)) << c.name << ", sample " << k;
    }
}

TEST_F(OffscreenTest, EveryTextureChangeStartsABatchAndOrderIsKept) {
    // white, sprite, white, colour, white: five runs, each drawn over the one before.
    const char* images[] = {"demo/white.png", "demo/sprite.png", "demo/white.png", nullptr, "demo/white.png"};
    float x = 100;
    for (const char* image : images) {
        pond::Node* n;
        if (image) {
            pond::Sprite* s = pond::Sprite::create(image);
            s->setScale(image[5] == 'w' ? 8 : 1);
            n = s;
        } else {
            n = pond::LayerColor::create(Color4B(0, 255, 0, 255), 64, 64);
            n->setAnchorPoint(Vec2(0.5f, 0.5f));
            n->setIgnoreAnchorPointForPosition(false);
        }
        n->setPosition(x, 400);
        scene_->addChild(n);
        x += 40;  // each overlaps the one before by about half
    }
    frame();
    EXPECT_EQ(backend_->drawCallsLastFrame(), 5);
    // Centres 100, 140, ... 64 wide: white 68..132, sprite 108..172 (blue from 140),
    // white 148..212, green 188..252, white 228..292.
    EXPECT_TRUE(near(at(105, 400), 255, 255, 255));  // the first white, uncovered
    EXPECT_TRUE(near(at(143, 390), 0, 0, 255));      // the sprite's blue half over it
    EXPECT_TRUE(near(at(160, 400), 255, 255, 255));  // the second white over the sprite
    EXPECT_TRUE(near(at(200, 400), 0, 255, 0));      // the colour layer over the white
    EXPECT_TRUE(near(at(245, 400), 255, 255, 255));  // the last white over the layer
}

TEST_F(OffscreenTest, ScreenshotsArePngsOfTheLastFrame) {
    scene_->addChild(pond::LayerColor::create(Color4B(10, 20, 30, 255)));
    frame();
    const std::string file = ::testing::TempDir() + "/pond_shot.png";
    ASSERT_TRUE(backend_->saveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    logs_.clear();
    const std::string bad = "/nonexistent-dir/shot.png";
    EXPECT_FALSE(backend_->saveScreenshot(bad));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(bad), std::string::npos);
}

TEST_F(OffscreenTest, ImagesThatDoNotDecodeGiveNoTextureAndOneLine) {
    // A 127-byte PNG whose third chunk (tRNS) claims 687,865,857 bytes: libpng alone
    // spends minutes on it, a warning per read.
    const std::string overlong(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x90\x00\x00\x00\x90"
        "\x08\x03\x00\x00\x00\xd0\x98\x12\x8a\x00\x00\x00\x03\x50\x4c\x54\x45\x00\x00\x00\xa7\x7a\x3d\xda"
        "\x29\x00\x00\x01\x74\x52\x4e\x53\x00\x40\xe6\xd8\x66\x00\x00\x00\x2a\x49\x44\x41\x54\x78\xda\xed"
        "\xc1\x01\x01\x00\x00\x00\x82\x20\xff\xaf\x6e\x48\x40\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x04\x00\x7c\x19\x51\x90\x00\x01\xc2\x89\xcb\xd4\x00\x00\x00\x00\x49"
        "\x45\x4e\x44\xae\x42\x60\x82",
        127);
    const std::string overlongFile = ::testing::TempDir() + "offscreen_overlong_chunk.png";
    test_support::writeFile(overlongFile, overlong);
    for (const std::string& path : {std::string("demo/not_a_png.png"), overlongFile}) {
        SCOPED_TRACE(path);
        logs_.clear();
        alarm(60);  // a decoder that hangs fails the test instead of stalling the suite
        EXPECT_EQ(pond::TextureCache::shared().addImage(path), nullptr);
        alarm(0);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find(path), std::string::npos);
        EXPECT_EQ(pond::Sprite::create(path), nullptr);
    }
    EXPECT_EQ(pond::Sprite::create("demo/absent.png"), nullptr);
    frame();  // and drawing goes on
    std::remove(overlongFile.c_str());
}

TEST_F(OffscreenTest, TexturesOutliveTheBackendThatDrewThem) {
    pond::Sprite* sprite = pond::Sprite::create("demo/white.png");
    ASSERT_NE(sprite, nullptr);
    pond::RefPtr<pond::Sprite> keep(sprite);
    sprite->setScale(10);
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(100, 100), 255, 255, 255));
    // A new backend (and director) draws the same texture again; nothing dangles.
    sprite->removeFromParent();
    open(Size(480, 800));
    scene_->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(100, 100), 255, 255, 255));
}

TEST_F(OffscreenTest, TexturesSurviveTheDirectorGoingFirst) {
    // The wrong teardown order (director, then backend) frees nothing twice, and the
    // texture, drawn by the first renderer, draws again in the next backend.
    pond::RefPtr<pond::Texture> texture(pond::TextureCache::shared().addImage("demo/white.png"));
    ASSERT_TRUE(texture);
    pond::Sprite* sprite = pond::Sprite::createWithTexture(texture.get());
    sprite->setScale(10);
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    frame();
    pond::Director::destroyInstance();  // the scene and the sprite go with it
    backend_.reset();
    pond::TextureCache::shared().removeAll();
    open(Size(480, 800));
    scene_->addChild(pond::Sprite::createWithTexture(texture.get()));
    scene_->getChildren().back()->setScale(10);
    scene_->getChildren().back()->setPosition(100, 100);
    frame();
    EXPECT_TRUE(near(at(100, 100), 255, 255, 255));
}

TEST_F(OffscreenTest, ABackendMadeBeforeTheOldOneGoesKeepsItsImages) {
    // `backend = createOffscreenBackend(...)` makes the new backend before the old one
    // is destroyed; the old one must not take the new one's image loader with it.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<pond::VideoBackend>()> before;
    } cases[] = {
        {"offscreen after offscreen", [] { return pond::createOffscreenBackend(Size(480, 800)); }},
        {"offscreen after null", [] { return pond::createNullBackend(); }},
    };
    for (const Case& c : cases) {
        backend_.reset();
        backend_ = c.before();
        backend_ = pond::createOffscreenBackend(Size(480, 800));
        ASSERT_NE(backend_, nullptr);
        pond::Texture* t = pond::TextureCache::shared().addImage("demo/white.png");
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_NE(t->backendData(), nullptr) << c.name << ": the texture has no pixels";
        pond::Sprite* s = pond::Sprite::createWithTexture(t);
        s->setScale(10);
        s->setPosition(100, 100);
        scene_->addChild(s);
        frame();
        EXPECT_TRUE(near(at(100, 100), 255, 255, 255)) << c.name;
        s->removeFromParent();
    }
}

TEST_F(OffscreenTest, AWindowMapsTheDesignOntoItsResizedDrawable) {
    // SDL's dummy video driver gives a real window renderer without a display.
    backend_.reset();
    {
        test_support::EnvGuard driver("SDL_VIDEODRIVER");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend_ = pond::createWindowBackend(Size(480, 800), "test");
    }
    ASSERT_NE(backend_, nullptr);
    // The left half of the design, bottom half: x < 240, y < 400.
    scene_->addChild(pond::LayerColor::create(Color4B(255, 0, 0, 255), 240, 400));
    const Size sizes[] = {Size(480, 800), Size(300, 600), Size(1080, 2160)};
    for (Size s : sizes) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(backend_->nativeWindow()), int(s.width), int(s.height));
        SDL_PumpEvents();
        frame();
        EXPECT_EQ(backend_->frameSize(), s);
        ASSERT_EQ(image_.width, int(s.width));
        ASSERT_EQ(image_.height, int(s.height));
        EXPECT_TRUE(near(at(120, 200), 255, 0, 0)) << s.width;
        EXPECT_TRUE(near(at(235, 395), 255, 0, 0)) << s.width;
        EXPECT_TRUE(near(at(245, 200), 0, 0, 0)) << s.width;
        EXPECT_TRUE(near(at(120, 405), 0, 0, 0)) << s.width;
    }
}

TEST_F(OffscreenTest, NullBackendKnowsImageSizesWithoutPixels) {
    backend_.reset();
    backend_ = pond::createNullBackend();
    pond::Texture* t = pond::TextureCache::shared().addImage("demo/sprite.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 64);
    EXPECT_EQ(t->pixelsHigh(), 48);
    EXPECT_EQ(t->backendData(), nullptr);
    EXPECT_EQ(pond::TextureCache::shared().addImage("demo/not_a_png.png"), nullptr);
    EXPECT_FALSE(backend_->saveScreenshot(::testing::TempDir() + "/never.png"));
    pond::FrameImage img;
    EXPECT_FALSE(backend_->readFrame(img));
}

TEST_F(OffscreenTest, BadFrameSizesAreRefused) {
    logs_.clear();
    EXPECT_EQ(pond::createOffscreenBackend(Size(0, 800)), nullptr);
    EXPECT_EQ(pond::createOffscreenBackend(Size(-5, -5)), nullptr);
    EXPECT_EQ(logs_.size(), 2u);
}

}  // namespace
