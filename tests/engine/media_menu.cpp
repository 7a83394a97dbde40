// Menus through the real input dispatcher: which touches a menu takes, the selected
// image while the finger is down, the callback on release over the item, and images
// replaced at run time. Buttons are 160 x 56 (button_normal.png).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pond/backend.h"
#include "pond/director.h"
#include "pond/files.h"
#include "pond/input.h"
#include "pond/log.h"
#include "pond/menu.h"
#include "pond/scene.h"

namespace {

using pond::Vec2;

// A full-screen layer behind the menu that takes every touch offered to it.
class Catcher : public pond::Layer {
public:
    bool onTouchBegan(pond::Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        pond::FileUtils::shared().setSearchPaths({BUBBLE_FIXTURES_DIR});
        backend_ = pond::createNullBackend();
        pond::setLogQuiet(true);
        scene_ = pond::Scene::create();
        catcher_ = new Catcher();
        catcher_->init();
        catcher_->setTouchEnabled(true);
        scene_->addChild(catcher_, 0);
        catcher_->release();
        a_ = button("a");
        b_ = button("b");
        a_->setPosition(100, 100);
        b_->setPosition(300, 100);
        menu_ = pond::Menu::create({a_, nullptr, b_});
        scene_->addChild(menu_, 1);
        pond::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        backend_.reset();
        pond::Director::destroyInstance();
        pond::setLogQuiet(false);
    }
    pond::MenuItemImage* button(const std::string& name) {
        return pond::MenuItemImage::create("demo/button_normal.png", "demo/button_selected.png",
                                           [this, name](pond::Ref*) { fired_.push_back(name); });
    }
    pond::InputDispatcher& input() { return *pond::Director::getInstance()->getInputDispatcher(); }
    void tap(Vec2 p, int id = 0) {
        input().touchBegan(id, p);
        input().touchEnded(id, p);
    }
    bool showsSelected(pond::MenuItemImage* item) {
        return item->getSelectedImage()->isVisible() && !item->getNormalImage()->isVisible();
    }

    std::unique_ptr<pond::VideoBackend> backend_;
    pond::Scene* scene_ = nullptr;
    Catcher* catcher_ = nullptr;
    pond::Menu* menu_ = nullptr;
    pond::MenuItemImage* a_ = nullptr;
    pond::MenuItemImage* b_ = nullptr;
    std::vector<std::string> fired_;
};

TEST_F(MenuTest, MenuSitsAtTheOriginAndItemsAtTheirCentres) {
    EXPECT_EQ(menu_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu_->getChildrenCount(), 2u);  // the null item was skipped
    EXPECT_EQ(a_->getContentSize(), pond::Size(160, 56));
    EXPECT_EQ(a_->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(a_->hitTest(Vec2(21, 73)));
    EXPECT_FALSE(a_->hitTest(Vec2(19, 100)));
    EXPECT_FALSE(a_->hitTest(Vec2(100, 129)));
}

TEST_F(MenuTest, SelectedImageShowsWhileTheFingerIsDownAndReleaseFires) {
    input().touchBegan(0, Vec2(100, 100));
    EXPECT_EQ(menu_->getSelectedItem(), a_);
    EXPECT_TRUE(showsSelected(a_));
    EXPECT_TRUE(fired_.empty());
    input().touchMoved(0, Vec2(110, 105));  // still on the button
    EXPECT_TRUE(showsSelected(a_));
    input().touchEnded(0, Vec2(110, 105));
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});
    EXPECT_FALSE(showsSelected(a_));
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    EXPECT_EQ(catcher_->began, 0);  // the menu took it: nothing behind heard the touch
}

TEST_F(MenuTest, FingerPathsDecideWhatFires) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // begin, moves..., end
        std::vector<std::string> fired;
    } cases[] = {
        {"off and released outside", {{100, 100}, {100, 300}, {100, 300}}, {}},
        {"off and back on", {{100, 100}, {100, 300}, {90, 95}, {90, 95}}, {"a"}},
        {"slid onto the other button", {{100, 100}, {300, 100}, {300, 100}}, {"b"}},
        {"released just outside the edge", {{100, 100}, {181, 100}}, {}},
    };
    for (const Case& c : cases) {
        fired_.clear();
        input().touchBegan(0, c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) input().touchMoved(0, c.path[i]);
        input().touchEnded(0, c.path.back());
        EXPECT_EQ(fired_, c.fired) << c.name;
        EXPECT_FALSE(showsSelected(a_)) << c.name;
        EXPECT_FALSE(showsSelected(b_)) << c.name;
    }
    // Moving off every item shows no selection while the finger is still down.
    input().touchBegan(0, Vec2(100, 100));
    input().touchMoved(0, Vec2(100, 300));
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    EXPECT_FALSE(showsSelected(a_));
    input().touchCancelled(0, Vec2(100, 300));
}

TEST_F(MenuTest, CancelledTouchFiresNothing) {
    input().touchBegan(0, Vec2(100, 100));
    input().touchCancelled(0, Vec2(100, 100));
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(showsSelected(a_));
}

TEST_F(MenuTest, OnlyVisibleEnabledItemsOfAVisibleEnabledMenuTakeTouches) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true = switch off
    } cases[] = {
        {"item hidden", [this](bool off) { a_->setVisible(!off); }},
        {"item disabled", [this](bool off) { a_->setEnabled(!off); }},
        {"menu hidden", [this](bool off) { menu_->setVisible(!off); }},
        {"menu disabled", [this](bool off) { menu_->setEnabled(!off); }},
    };
    for (const Case& c : cases) {
        fired_.clear();
        catcher_->began = 0;
        c.set(true);
        tap(Vec2(100, 100));
        EXPECT_TRUE(fired_.empty()) << c.name;
        EXPECT_EQ(catcher_->began, 1) << c.name << ": the touch should reach what lies behind";
        c.set(false);
        tap(Vec2(100, 100));
        EXPECT_EQ(fired_, std::vector<std::string>{"a"}) << c.name;
    }
    // A touch between the buttons is not the menu's either.
    catcher_->began = 0;
    tap(Vec2(200, 100));
    EXPECT_EQ(catcher_->began, 1);
}

TEST_F(MenuTest, OneFingerAtATime) {
    input().touchBegan(0, Vec2(100, 100));
    input().touchBegan(1, Vec2(300, 100));  // falls through to the catcher
    EXPECT_EQ(catcher_->began, 1);
    EXPECT_EQ(menu_->getSelectedItem(), a_);
    input().touchEnded(1, Vec2(300, 100));
    EXPECT_TRUE(fired_.empty());
    input().touchEnded(0, Vec2(100, 100));
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ScaledItemsHitByTheirScaledBox) {
    a_->setScale(0.5f);  // 80 x 28 around (100, 100)
    tap(Vec2(150, 100));
    EXPECT_TRUE(fired_.empty());
    tap(Vec2(135, 110));
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ImagesAreReplacedAtRunTime) {
    // As the prop screens do: a new normal image and a copy scaled 1.06 as selected.
    pond::Sprite* normal = pond::Sprite::create("demo/sprite.png");
    pond::Sprite* selected = pond::Sprite::create("demo/sprite.png");
    selected->setScale(1.06f);
    a_->setNormalImage(normal);
    a_->setSelectedImage(selected);
    EXPECT_EQ(a_->getContentSize(), pond::Size(64, 48));
    EXPECT_EQ(a_->getChildrenCount(), 2u);  // the old images are gone
    EXPECT_EQ(selected->getPosition(), Vec2(32, 24));
    EXPECT_FLOAT_EQ(selected->getScaleX(), 1.06f);
    input().touchBegan(0, Vec2(100, 100));
    EXPECT_TRUE(showsSelected(a_));
    input().touchEnded(0, Vec2(100, 100));
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});

    EXPECT_FALSE(a_->setNormalImage("demo/absent.png"));
    EXPECT_EQ(a_->getNormalImage(), normal);
    EXPECT_TRUE(a_->setSelectedImage("demo/white.png"));
    a_->setSelectedImage(static_cast<pond::Sprite*>(nullptr));  // pressed now shows the normal image
    input().touchBegan(0, Vec2(100, 100));
    EXPECT_TRUE(a_->getNormalImage()->isVisible());
    input().touchCancelled(0, Vec2(100, 100));
}

TEST_F(MenuTest, HandlersMayRemoveTheMenuOrChangeTheItem) {
    a_->setCallback([this](pond::Ref* sender) {
        EXPECT_EQ(sender, a_);
        a_->setNormalImage("demo/white.png");
        menu_->removeFromParent();
    });
    tap(Vec2(100, 100));
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    tap(Vec2(300, 100));  // the menu is gone: the catcher gets it
    EXPECT_EQ(catcher_->began, 1);
    EXPECT_TRUE(fired_.empty());
}

TEST_F(MenuTest, WhatChangesWhileTheFingerIsDownDecidesTheRelease) {
    // The finger goes down on a, then something changes, then it lifts over a.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> fired;
    } cases[] = {
        {"nothing", [] {}, {"a"}},
        {"menu hidden", [this] { menu_->setVisible(false); }, {}},
        {"menu's parent hidden", [this] { scene_->setVisible(false); }, {}},
        {"item hidden", [this] { a_->setVisible(false); }, {}},
        {"item disabled", [this] { a_->setEnabled(false); }, {}},
        {"menu disabled", [this] { menu_->setEnabled(false); }, {}},
        {"item removed", [this] { a_->removeFromParent(); }, {}},
        {"menu removed", [this] { menu_->removeFromParent(); }, {}},
    };
    for (const Case& c : cases) {
        if (&c != cases) {  // a fresh scene each time
            TearDown();
            SetUp();
        }
        fired_.clear();
        input().touchBegan(0, Vec2(100, 100));
        ASSERT_EQ(menu_->getSelectedItem(), a_) << c.name;
        c.change();
        input().touchMoved(0, Vec2(102, 100));
        input().touchEnded(0, Vec2(102, 100));
        EXPECT_EQ(fired_, c.fired) << c.name;
        EXPECT_FALSE(a_->isSelected()) << c.name;
        EXPECT_EQ(menu_->getSelectedItem(), nullptr) << c.name;
    }
}

TEST_F(MenuTest, AHiddenMenuSelectsNothingWhileTheFingerMoves) {
    input().touchBegan(0, Vec2(100, 100));
    menu_->setVisible(false);
    input().touchMoved(0, Vec2(300, 100));  // over b, but nothing of the menu shows
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    EXPECT_FALSE(b_->isSelected());
    menu_->setVisible(true);
    input().touchEnded(0, Vec2(300, 100));
    EXPECT_TRUE(fired_.empty());
    tap(Vec2(300, 100));  // shown again, it answers again
    EXPECT_EQ(fired_, std::vector<std::string>{"b"});
}

TEST_F(MenuTest, CallbacksMayReplaceTheirOwnItem) {
    pond::MenuItemImage* replacement = nullptr;
    a_->setCallback([this, &replacement](pond::Ref* sender) {
        fired_.push_back("a");
        menu_->removeChild(static_cast<pond::Node*>(sender), true);
        replacement = button("a2");
        replacement->setPosition(100, 100);
        menu_->addItem(replacement);
    });
    tap(Vec2(100, 100));
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(menu_->getChildrenCount(), 2u);
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired_, (std::vector<std::string>{"a", "a2"}));
}

TEST_F(MenuTest, HitsFollowNestedScalesAndRotations) {
    // The menu inside a holder at (240, 400) turned 90 degrees clockwise and scaled 2;
    // the menu itself moved by (10, 0); item a (160 x 56) at (0, 0) scaled 0.5, turned
    // 90 more. So a is 28 wide and 80 tall in its holder's frame... turned twice: its
    // long side lies along x again, 160 x 56 in design space, centred on
    // holder + rotate90cw((10, 0)) * 2 = (240, 380).
    scene_->removeChild(menu_, true);
    pond::Node* holder = pond::Node::create();
    holder->setPosition(240, 400);
    holder->setRotation(90);
    holder->setScale(2);
    scene_->addChild(holder, 1);
    pond::MenuItemImage* item = button("n");
    item->setScale(0.5f);
    item->setRotation(90);
    pond::Menu* menu = pond::Menu::create({item});
    menu->setPosition(10, 0);
    holder->addChild(menu);
    struct Case {
        Vec2 p;
        bool hit;
    } cases[] = {
        {{240, 380}, true},       {{240 - 78, 380}, true},  {{240 + 78, 380}, true},
        {{240, 380 + 26}, true},  {{240, 380 - 26}, true},  {{240 - 82, 380}, false},
        {{240 + 82, 380}, false}, {{240, 380 + 30}, false}, {{240, 380 - 30}, false},
        {{240, 410}, false},
    };
    for (const Case& c : cases) {
        fired_.clear();
        tap(c.p);
        EXPECT_EQ(!fired_.empty(), c.hit) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(MenuTest, AnItemsImagesMaySwapPlaces) {
    // The selected sprite becomes the normal one, then the normal one the selected one:
    // the item keeps one child per role and never points at a sprite it let go.
    pond::AutoreleasePool::shared().drain();  // as after a frame: only the item holds its sprites
    pond::Sprite* selected = a_->getSelectedImage();
    a_->setNormalImage(selected);
    EXPECT_EQ(a_->getNormalImage(), selected);
    EXPECT_EQ(a_->getSelectedImage(), nullptr);
    EXPECT_EQ(a_->getChildrenCount(), 1u);
    a_->setSelectedImage("demo/white.png");
    a_->setSelectedImage(a_->getNormalImage());  // the same picture pressed: no separate image
    EXPECT_EQ(a_->getSelectedImage(), nullptr);
    EXPECT_EQ(a_->getNormalImage(), selected);
    EXPECT_EQ(a_->getChildrenCount(), 1u);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});
    EXPECT_TRUE(a_->getNormalImage()->isVisible());
}

TEST_F(MenuTest, MissingNormalImageGivesNoItem) {
    EXPECT_EQ(pond::MenuItemImage::create("demo/absent.png", "demo/button_selected.png"), nullptr);
    pond::MenuItemImage* noSelected =
        pond::MenuItemImage::create("demo/button_normal.png", "demo/absent.png");
    ASSERT_NE(noSelected, nullptr);
    EXPECT_EQ(noSelected->getSelectedImage(), nullptr);
}

}  // namespace
