#include "demo_app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pond/director.h"
#include "pond/files.h"
#include "pond/label.h"
#include "pond/log.h"
#include "pond/menu.h"
#include "pond/progress.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "pond/view.h"

#ifndef BUBBLE_DEFAULT_ASSETS
#define BUBBLE_DEFAULT_ASSETS "assets"
#endif

namespace {

// Tags the scenario tests look nodes up by.
enum DemoTag {
    kTagBackground = 1,
    kTagPanel = 2,
    kTagSprite = 3,
    kTagFontLabel = 4,
    kTagWrappedLabel = 5,
    kTagAtlasLabel = 6,
    kTagTtfBox = 7,
    kTagTtfLabel = 8,
    kTagProgress = 9,
    kTagMenu = 10,
    kTagButton = 11,
    kTagPressCount = 12,
};

// The fixture directory that holds demo/: $BUBBLE_DEMO_DIR, else beside the source assets.
std::string fixturesDir() {
    if (const char* dir = std::getenv("BUBBLE_DEMO_DIR"); dir && *dir) return dir;
    return std::string(BUBBLE_DEFAULT_ASSETS) + "/../tests/fixtures";
}

class DemoApplication : public pond::Application {
public:
    bool launch() override {
        pond::FileUtils::shared().addSearchPath(fixturesDir());
        pond::Director* director = pond::Director::getInstance();
        if (!director->getView()) director->setView(pond::View::create("demo"));
        director->getView()->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        pond::Scene* scene = buildScene();
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
    void enterBackground() override { pond::Director::getInstance()->stopAnimation(); }
    void enterForeground() override { pond::Director::getInstance()->startAnimation(); }

private:
    pond::Scene* buildScene() {
        using namespace pond;
        Scene* scene = Scene::create();

        // Colour layers: the whole background, and a translucent panel over it.
        scene->addChild(LayerColor::create(Color4B(30, 50, 80, 255)), -2, kTagBackground);
        LayerColor* panel = LayerColor::create(Color4B(255, 255, 255, 64), 440, 120);
        panel->setPosition(20, 20);
        scene->addChild(panel, -1, kTagPanel);

        // A sprite rotated 30 degrees clockwise and stretched 1.5 x 1 around its centre.
        if (Sprite* sprite = Sprite::create("demo/sprite.png")) {
            sprite->setPosition(380, 640);
            sprite->setRotation(30);
            sprite->setScale(1.5f, 1.0f);
            scene->addChild(sprite, 0, kTagSprite);
        }

        // Bitmap-font labels: one line with kerning (AV), and a wrapped, centred block.
        if (LabelBMFont* title = LabelBMFont::create("AVATAR Score 1234", "demo/demo_font.fnt")) {
            title->setPosition(240, 750);
            scene->addChild(title, 1, kTagFontLabel);
        }
        if (LabelBMFont* wrapped =
                LabelBMFont::create("Bitmap text wraps inside its width and centres each line",
                                    "demo/demo_font.fnt", 260, TextHAlignment::Center)) {
            wrapped->setPosition(150, 600);
            wrapped->setColor(Color3B(255, 220, 120));
            scene->addChild(wrapped, 1, kTagWrappedLabel);
        }

        // A character-atlas label: cells 16 x 20, five to a row, first cell '0'.
        if (LabelAtlas* digits = LabelAtlas::create("0123456789", "demo/digits.png", 16, 20, '0')) {
            digits->setAnchorPoint(Vec2(0.5f, 0.5f));  // centred here, unlike the default
            digits->setPosition(240, 500);
            digits->setScale(2);
            scene->addChild(digits, 1, kTagAtlasLabel);
        }

        // A TrueType label centred both ways in a 328 x 163 box, the box shown behind it.
        LayerColor* box = LayerColor::create(Color4B(0, 0, 0, 110), 328, 163);
        box->setPosition(240 - 164, 380 - 81.5f);
        scene->addChild(box, 0, kTagTtfBox);
        if (LabelTTF* ttf =
                LabelTTF::create("Clear all the bubbles", "demo/DejaVuSans.ttf", 34, Size(328, 163),
                                 TextHAlignment::Center, TextVAlignment::Center)) {
            ttf->setPosition(240, 380);
            scene->addChild(ttf, 1, kTagTtfLabel);
        }

        // A bar filling from the left, at 60 %.
        if (Sprite* fill = Sprite::create("demo/bar.png")) {
            if (ProgressTimer* bar = ProgressTimer::create(fill)) {
                bar->setMidpoint(Vec2(0, 1));
                bar->setBarChangeRate(Vec2(1, 0));
                bar->setPercentage(60);
                bar->setPosition(240, 260);
                scene->addChild(bar, 1, kTagProgress);
            }
        }

        // A menu at (0, 0) with one button; each press counts in the label under it.
        LabelBMFont* count = LabelBMFont::create("pressed 0", "demo/demo_font.fnt");
        if (count) {
            count->setPosition(240, 40);
            scene->addChild(count, 1, kTagPressCount);
        }
        MenuItemImage* button =
            MenuItemImage::create("demo/button_normal.png", "demo/button_selected.png", [this, count](Ref*) {
                ++presses_;
                if (count) count->setString("pressed " + std::to_string(presses_));
            });
        if (button) {
            button->setPosition(240, 100);
            button->setTag(kTagButton);
        }
        Menu* menu = Menu::create({button});
        scene->addChild(menu, 2, kTagMenu);
        return scene;
    }

    int presses_ = 0;
};

}  // namespace

std::unique_ptr<pond::Application> createDemoApplication() {
    return std::make_unique<DemoApplication>();
}
