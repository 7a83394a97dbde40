// The win screen: what it shows, its stars and fireworks, and what its buttons do.
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/pond.h"
#include "screens/gameWin.h"
#include "ui_env.h"

using namespace pond;
using ui_test::kClick;
using ui_test::takeSounds;
using ui_test::texturePath;

namespace {

// Opens the win screen on a bare controller layer and checks its labels, layout, animations and
// buttons. open() saves the next level, builds the screen for the level won and empties the sound
// record, so a test sees only what follows. Tests then tap buttons with activate() or let time
// run, and look at the controller, the saved data and the running scene. Where a tap leaves for
// the menu, the fixture first drops its own scene.
class Win : public ui_test::UiTest {
protected:
    // As the controller leaves things: the saved level already the next one.
    gameWin* open(int wonLevel, int gold = 12, int score = 1250, int lives = 2) {
        // Must come before the screen is made, which takes its level from here: winning 12 saves
        // 13, and the screen shows 12.
        BUBBLEData::sharedInstance()->setLevel(wonLevel + 1);
        // Winning 180 makes 181 and takes the overload without the fourth argument, the one for
        // the completion picture; winning 179 makes 180 and still gets the ordinary screen.
        gameWin* w = wonLevel + 1 > 180 ? gameWin::createGameWin(gold, score, lives)
                                        : gameWin::createGameWin(gold, score, lives, 0);
        if (!w) return nullptr;
        controller = Layer::create();
        scene()->addChild(controller, 2, 1057);
        w->setPosition(240, 400);
        controller->addChild(w, 14, gameWin::kTag);
        // Drops sounds made while opening, so a later check finds only the tap's.
        takeSounds();
        return w;
    }
    // Looks the screen up by tag because the gameWin pointer may be dead once a button has removed
    // it.
    bool stillShown() const { return controller->getChildByTag(gameWin::kTag) != nullptr; }
    Layer* controller = nullptr;
};

TEST_F(Win, ShowsTheLevelJustWonAndWhatWasWon) {
    BUBBLEData::sharedInstance()->setGoldNum(1012);
    BUBBLEData::sharedInstance()->setLifeCount(6);
    // One two-digit and one single-digit level, since the heading is laid out differently for
    // each.
    for (int won : {12, 9}) {
        SCOPED_TRACE(won);
        gameWin* w = open(won, 12, 1250, 2);
        ASSERT_NE(w, nullptr);
        // For level 9 the word moves from x -60 to -45, and the number moves 15 more on top of
        // that, 30 in all; for 12 nothing moves.
        const float s = won <= 9 ? 15 : 0;
        EXPECT_EQ(w->getSavedLevel(), won + 1);
        Sprite* word = w->findPicture("image_iphone/selectprop/select_prop_level.png");
        Sprite* panel = w->findPicture("image_iphone/selectprop/select_prop_bg.png");
        ASSERT_NE(word, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(word->getPosition(), Vec2(s - 60, 235));
        EXPECT_EQ(w->getLevelNumber()->getString(), std::to_string(won));
        EXPECT_EQ(w->getLevelNumber()->getPosition(),
                  Vec2(word->getPositionX() + word->getContentSize().width - 50 + s,
                       panel->getContentSize().height / 2 - 64));
        EXPECT_EQ(w->getGoldWonLabel()->getString(), "12");
        EXPECT_EQ(w->getScoreLabel()->getString(), "1250");
        // The position is the label's middle, so it moves with the text's width: a label 100 wide
        // sits at x 25.
        EXPECT_EQ(w->getScoreLabel()->getPositionX(), w->getScoreLabel()->getContentSize().width / 2 - 25)
            << "left edge at -25";
        EXPECT_EQ(w->getLivesWonLabel()->getString(), "2");
        // The totals are shown just as saved; the screen does not add the 12 gold or 2 lives won.
        EXPECT_EQ(w->getGoldCount()->getString(), "1012");
        EXPECT_EQ(w->getLivesCount()->getString(), "6");
        EXPECT_EQ(w->getCloseButton()->getPosition(), Vec2(180, 230));
        EXPECT_FLOAT_EQ(w->getCloseButton()->getSelectedImage()->getScale(), 1.06f);
        EXPECT_EQ(w->getMenuButton()->getPosition(), Vec2(-90, -175));
        // Placed from the menu button's real width: if that were 100, this one would sit at x 30.
        EXPECT_EQ(w->getNextButton()->getPosition(),
                  Vec2(-90 + w->getMenuButton()->getContentSize().width + 20, -175));
        EXPECT_EQ(texturePath(w->getNextButton()->getNormalImage()),
                  "image_iphone/gameover/gamewin/next_up.png");
        Sprite* livesCaption = w->findPicture("image_iphone/gameover/gamewin/win_life_add.png");
        ASSERT_NE(livesCaption, nullptr);
        EXPECT_EQ(livesCaption->getPositionX() + livesCaption->getContentSize().width / 2, 0)
            << "right edge at 0";
        ASSERT_NE(w->findPicture("image_iphone/gameover/gamewin/you_win.png"), nullptr);
        EXPECT_EQ(w->findPicture("image_iphone/gameover/gamewin/you_win.png")->getPosition(), Vec2(0, 115));
        controller->removeFromParent();
    }
}

// Winning level 12 leaves level 13 saved: no advertisement; 14 leaves 15: one, when the
// fireworks end; level 1 leaves 2; level 2 leaves 3.
TEST_F(Win, AnInterstitialFollowsTheFireworksWhenTheNewLevelIsAMultipleOfThree) {
    // The saved levels become 13, 15, 2, 3 and 180, of which 15, 3 and 180 divide by three.
    const struct { int won, ads; } cases[] = {{12, 0}, {14, 1}, {1, 0}, {2, 1}, {179, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        ASSERT_NE(open(c.won), nullptr);
        // Clears the count so far, so only advertisements asked for from here on are counted.
        ui_test::takeInterstitials();
        // The checks at 1.3 s and 1.5 s lie on either side of the fireworks' end, which comes
        // between 1.35 s and 1.45 s.
        seconds(1.3);
        EXPECT_EQ(ui_test::takeInterstitials(), 0) << "not before the fireworks end";
        seconds(0.2);
        EXPECT_EQ(ui_test::takeInterstitials(), c.ads);
        controller->removeFromParent();
    }
}

TEST_F(Win, StarsLoopAndFireworksPlayOnceThenGo) {
    gameWin* w = open(14);
    ASSERT_NE(w, nullptr);
    Sprite* stars = w->getStars();
    EXPECT_EQ(stars->getPosition(), Vec2(0, 120));
    EXPECT_EQ(w->getFireworks()->getPosition(), Vec2(0, 120));
    // Pictures change every tenth of a second, counted from 0, so 0.65 s is the middle of picture
    // 6, clear of both edges.
    seconds(0.65);
    EXPECT_EQ(texturePath(stars), "image_iphone/gameover/gamewin/win_stars_6.png");
    EXPECT_EQ(texturePath(w->getFireworks()), "image_iphone/gameover/gamewin/fireworks_6.png");
    seconds(0.7);  // 1.35 s: the last fireworks frame
    ASSERT_NE(w->getFireworks(), nullptr);
    EXPECT_EQ(texturePath(w->getFireworks()), "image_iphone/gameover/gamewin/fireworks_13.png");
    seconds(0.1);
    // The getter gives null once the fireworks are gone, so it is asked afresh each time rather
    // than kept like the stars.
    EXPECT_EQ(w->getFireworks(), nullptr);
    EXPECT_EQ(w->findPicture("image_iphone/gameover/gamewin/fireworks_13.png"), nullptr);
    // At 1.45 s picture 14 would be due; the stars loop over 13, and 14 - 13 is 1.
    EXPECT_EQ(texturePath(stars), "image_iphone/gameover/gamewin/win_stars_1.png") << "a second round";
}

TEST_F(Win, NextSpendsALifeAndMenuAndCloseLeaveForTheMenu) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->setLifeCount(1);
    gameWin* w = open(3);
    ASSERT_NE(w, nullptr);
    w->getNextButton()->activate();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
    // The single life is spent by the tap itself, before another frame runs.
    EXPECT_EQ(data->getLifeCount(), 0);
    EXPECT_FALSE(stillShown());

    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "menu");
        w = open(3);
        ASSERT_NE(w, nullptr);
        (close ? w->getCloseButton() : w->getMenuButton())->activate();
        EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
        EXPECT_FALSE(stillShown());
        // The tap only asks for the new scene; the old one still runs until the next frame. Later
        // this pointer is compared, never followed.
        Scene* before = Director::getInstance()->getRunningScene();
        // Lets go of the fixture's hold, so the old scene can be released when the director swaps
        // it out.
        scene_ = nullptr;
        frames(1);
        EXPECT_NE(Director::getInstance()->getRunningScene(), before) << "the menu scene runs";
        EXPECT_EQ(data->getLifeCount(), 0);
        // open() adds to the fixture's scene, so the next round needs a new one running.
        scene_ = Scene::create();
        Director::getInstance()->replaceScene(scene_.get());
        frames(1);
    }
}

TEST_F(Win, AfterTheLastLevelOnlyTheCompletionPictureThenTheMenu) {
    gameWin* w = open(180);
    ASSERT_NE(w, nullptr);
    // open() asked for 181, yet 180 is what stays saved.
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLevel(), 180);
    EXPECT_EQ(w->getChildrenCount(), 1u);
    EXPECT_EQ(texturePath(w->getChildren()[0]), "image_iphone/gameover/gamewin/through.jpg");
    EXPECT_EQ(w->getChildren()[0]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(w->getNextButton(), nullptr);
    Scene* before = Director::getInstance()->getRunningScene();
    // At 60 frames a second 131 frames are about 2.18 s, just short of the 2.2 s wait; the next
    // frame completes it.
    frames(131);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before);
    scene_ = nullptr;
    frames(1);  // 2.2 s
    EXPECT_NE(Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLevel(), 180);
}

}  // namespace
