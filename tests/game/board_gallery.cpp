// Every bubble kind and power-up drawn offscreen in one picture. With the fixture's flat
// pictures each centre pixel must show its kind's colour. Set BOARD_SCREENSHOTS to a
// directory to keep the picture; BOARD_GALLERY_ASSETS draws another asset tree (the
// shipped one, say) without the colour checks.
#include <cstdlib>
#include <memory>
#include <string>

#include "board/PaoPao.h"
#include "board/Prop.h"
#include "board_env.h"
#include "pond/backend.h"

using board_test::BoardTest;

namespace {

// The fixture pictures' colours (tests/fixtures/board/make_fixtures.py), kinds 0..12.
const pond::Color4B kFixtureColour[] = {
    {51, 204, 51, 255},   {255, 230, 26, 255},  {51, 102, 255, 255},  {230, 26, 26, 255},
    {153, 51, 204, 255},  {26, 26, 128, 255},   {204, 153, 0, 255},   {153, 230, 255, 255},
    {179, 255, 255, 255}, {255, 204, 102, 255}, {255, 128, 255, 255}, {128, 128, 128, 255},
    {255, 102, 153, 255},
};

pond::Vec2 slot(int i) {
    return pond::Vec2(90.0f + 100.0f * float(i % 4), 650.0f - 120.0f * float(i / 4));
}

class Gallery : public BoardTest {};

TEST_F(Gallery, EveryKindAndPowerUpInOnePicture) {
    const char* otherAssets = std::getenv("BOARD_GALLERY_ASSETS");
    if (otherAssets && *otherAssets) pond::FileUtils::shared().setSearchPaths({otherAssets});
    const std::unique_ptr<pond::VideoBackend> video = pond::createOffscreenBackend(pond::Size(480, 800));
    ASSERT_NE(video, nullptr);

    scene()->addChild(pond::LayerColor::create(pond::Color4B(54, 169, 239, 255)));
    for (int type = green; type <= heart; ++type) {
        PaoPao* b = PaoPao::creat(type, onBoard);
        b->getPaoPaoSprite()->stopAllActions();  // water would be mid-breath
        b->setPosition(slot(type));
        scene()->addChild(b);
    }
    for (int type = rainbowProp; type <= blackHoleProp; ++type) {
        Prop* p = Prop::creat(type, onBoard);
        ASSERT_NE(p, nullptr);
        p->setPosition(slot(type));
        scene()->addChild(p);
    }
    frames(3);
    pond::FrameImage image;
    ASSERT_TRUE(video->readFrame(image));
    ASSERT_EQ(image.width, 480);

    if (const char* dir = std::getenv("BOARD_SCREENSHOTS"); dir && *dir) {
        EXPECT_TRUE(video->saveScreenshot(std::string(dir) + "/board_gallery.png"));
    }
    if (otherAssets && *otherAssets) return;

    for (int type = green; type <= heart; ++type) {
        const pond::Vec2 p = slot(type);
        const pond::Color4B c = image.pixel(int(p.x), 800 - int(p.y));
        const pond::Color4B want = kFixtureColour[type];
        EXPECT_NEAR(c.r, want.r, 2) << type;
        EXPECT_NEAR(c.g, want.g, 2) << type;
        EXPECT_NEAR(c.b, want.b, 2) << type;
    }
    for (int type = rainbowProp; type <= blackHoleProp; ++type) {
        const pond::Vec2 p = slot(type);
        // The glow (white frames) covers the centre; the grey picture shows beside it.
        const pond::Color4B centre = image.pixel(int(p.x), 800 - int(p.y));
        EXPECT_EQ(centre.r, 255) << type;
        const pond::Color4B rim = image.pixel(int(p.x), 800 - int(p.y) + 22);
        EXPECT_NEAR(rim.r, 77, 2) << type;
    }
}

}  // namespace
