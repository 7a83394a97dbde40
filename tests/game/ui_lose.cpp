// The lose screen: layout, buying power-ups for the retry with the working gold, the
// buttons' effects on the saved gold and lives, and the advertisement counter.
#include "gameplay/PropStock.h"
#include "persistence/BUBBLEData.h"
#include "pond/pond.h"
#include "screens/gameOver.h"
#include "ui_env.h"

using namespace pond;
using ui_test::kClick;
using ui_test::takeSounds;
using ui_test::texturePath;

namespace {

// Drives the lose screen by activating its buttons directly and compares three places where state
// lives: the screen's working gold and selection, the saved gold and lives in BUBBLEData, and the
// stocks in PropStock. A selection changes only the first; Retry carries it over to the other two.
// Tests go through open(), which writes the saved values, builds the screen under a fresh
// controller layer and empties the sound list. The counter test instead calls the create function
// itself, since creation alone advances the count.
class Lose : public ui_test::UiTest {
protected:
    // The level, gold and lives must be saved before createGameOver, because the new screen
    // already shows them. Sounds are dropped last, so the next takeSounds holds only what the
    // test's own buttons caused. Returns null, with no new controller, when creation fails.
    gameOver* open(int level = 12, int gold = 1000, int lives = 3) {
        BUBBLEData* data = BUBBLEData::sharedInstance();
        data->setLevel(level);
        data->setGoldNum(gold);
        data->setLifeCount(lives);
        gameOver* g = gameOver::createGameOver(0);
        if (!g) return nullptr;
        controller = Layer::create();
        scene()->addChild(controller, 2, 1057);
        g->setPosition(240, 400);
        controller->addChild(g, 14, gameOver::kTag);
        takeSounds();
        return g;
    }
    // Looks the screen up by tag, so it needs a controller that is still alive: call it after
    // open() and before the scene holding the controller is replaced.
    bool stillShown() const { return controller->getChildByTag(gameOver::kTag) != nullptr; }
    // Not an owning pointer; the scene keeps the layer alive. Each open() replaces it.
    Layer* controller = nullptr;
};

// For example, propLook(2, true) gives "image_iphone/selectprop/selectProp_bg2.png", and with
// false the name has "selectPropNo_bg2".
std::string propLook(int prop, bool on) {
    return std::string("image_iphone/selectprop/") + (on ? "selectProp_bg" : "selectPropNo_bg") +
           std::to_string(prop) + ".png";
}

TEST_F(Lose, LaysOutPricesMarksCountsAndButtons) {
    gameOver* g = open(12, 1000, 3);
    ASSERT_NE(g, nullptr);
    // Column centres of the three props. Props are numbered from 1, hence the p - 1; price text
    // and mark sit 17 and 30 right of their column.
    const float tagX[3] = {-120, 5, 130};
    const char* prices[3] = {"400", "600", "500"};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(g->getPriceTag(p)->getPosition(), Vec2(tagX[p - 1], -75));
        EXPECT_TRUE(g->getPriceTag(p)->isVisible());
        EXPECT_EQ(g->getPriceLabel(p)->getString(), prices[p - 1]);
        EXPECT_EQ(g->getPriceLabel(p)->getPosition(), Vec2(tagX[p - 1] + 17, -80));
        EXPECT_EQ(g->getMark(p)->getPosition(), Vec2(tagX[p - 1] + 30, -23));
        EXPECT_EQ(g->getMark(p)->getLocalZOrder(), 2);
        EXPECT_EQ(texturePath(g->getMark(p)), "image_iphone/selectprop/selectedNo.png");
        EXPECT_EQ(g->getPropButton(p)->getPosition(), Vec2(tagX[p - 1], 0));
        EXPECT_EQ(texturePath(g->getPropButton(p)->getNormalImage()), propLook(p, false));
        EXPECT_FLOAT_EQ(g->getPropButton(p)->getSelectedImage()->getScale(), 1.0f) << "not enlarged here";
    }
    EXPECT_EQ(g->getCloseButton()->getPosition(), Vec2(180, 230));
    EXPECT_FLOAT_EQ(g->getCloseButton()->getSelectedImage()->getScale(), 1.06f);
    EXPECT_EQ(g->getMenuButton()->getPosition(), Vec2(-90, -160));
    // Placed by the menu button's real width: if that is 100, Retry is at -90 + 100 + 20 = 30.
    EXPECT_EQ(g->getRetryButton()->getPosition(),
              Vec2(-90 + g->getMenuButton()->getContentSize().width + 20, -160));
    EXPECT_EQ(g->getGoldCount()->getString(), "1000");
    EXPECT_EQ(g->getLivesCount()->getString(), "3");
    // The right edge is fixed at x 140 and the text grows to the left: a count 60 wide is centred
    // at 110. The lives below do the same with their edge at -125.
    EXPECT_EQ(g->getGoldCount()->getPosition(),
              Vec2(130 + 10 - g->getGoldCount()->getContentSize().width / 2, 330));
    EXPECT_EQ(g->getLivesCount()->getPosition(),
              Vec2(-145 + 20 - g->getLivesCount()->getContentSize().width / 2, 330));
    EXPECT_FALSE(g->getNotice()->isVisible());
    // Stops the test on a missing picture, since the next line dereferences the result.
    ASSERT_NE(g->findPicture("image_iphone/gameover/gameover/failed.png"), nullptr);
    EXPECT_EQ(g->findPicture("image_iphone/gameover/gameover/failed.png")->getPosition(), Vec2(0, 115));
    EXPECT_EQ(g->findPicture("image_iphone/selectprop/select_prop_level.png")->getPosition(), Vec2(-60, 235));
    EXPECT_NE(g->findPicture("image_iphone/cover/img_start_bg.jpg"), nullptr);
}

TEST_F(Lose, BackgroundsFollowTheLevel) {
    // Level 9 against 80 shows the word moving from -45 to -60 for a second digit; 80 against 81
    // is the border where the background changes and the overlay drops from 255 to 127.
    const struct {
        int level;
        const char* background;
        uint8_t overlay;
        float wordX;
    } cases[] = {{9, "image_iphone/cover/img_start_bg.jpg", 255, -45},
                 {80, "image_iphone/cover/img_start_bg.jpg", 255, -60},
                 {81, "image_iphone/cover/img_start_bg1.jpg", 127, -60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gameOver* g = open(c.level);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texturePath(g->getChildren()[0]), c.background);
        EXPECT_EQ(g->findPicture("image_iphone/cover/bb_powerball_bg01.png")->getOpacity(), c.overlay);
        EXPECT_EQ(g->findPicture("image_iphone/selectprop/select_prop_level.png")->getPositionX(), c.wordX);
        // Takes the whole old screen out of the scene, so that layers with the same tag do not
        // pile up over the passes.
        controller->removeFromParent();
    }
}

// With 1000 gold: the black hole (600) is bought, the bomb (500) refused with the notice
// fading over 2 s, and Retry pays 400, stocks one black hole and takes one life.
TEST_F(Lose, BuyingForTheRetryUsesTheWorkingGoldUntilRetryPays) {
    gameOver* g = open(12, 1000, 3);
    ASSERT_NE(g, nullptr);
    // 1000 - 600 leaves 400 to work with, while the saved gold stays at 1000 until Retry.
    g->getPropButton(2)->activate();
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{kClick, kClick})) << "the black hole clicks twice";
    EXPECT_TRUE(g->isSelected(2));
    EXPECT_EQ(g->workingGold(), 400);
    EXPECT_EQ(g->getGoldCount()->getString(), "400");
    EXPECT_EQ(texturePath(g->getPropButton(2)->getNormalImage()), propLook(2, true));
    EXPECT_EQ(texturePath(g->getMark(2)), "image_iphone/selectprop/selected.png");
    EXPECT_FALSE(g->getPriceTag(2)->isVisible());
    EXPECT_FALSE(g->getPriceLabel(2)->isVisible());
    EXPECT_EQ(BUBBLEData::sharedInstance()->getGoldNum(), 1000) << "nothing paid yet";

    // The bomb's 500 is more than the 400 left, so neither selection nor working gold may change.
    g->getPropButton(3)->activate();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
    EXPECT_FALSE(g->isSelected(3));
    EXPECT_EQ(g->workingGold(), 400);
    EXPECT_TRUE(g->getNotice()->isVisible());
    EXPECT_EQ(g->getNotice()->getOpacity(), 255);
    // The fade is linear from 255 over 2 s: halfway is 127.5, and the tolerance of 2 covers
    // rounding and frame steps.
    seconds(1.0);
    EXPECT_NEAR(g->getNotice()->getOpacity(), 127, 2);
    seconds(1.0);
    EXPECT_EQ(g->getNotice()->getOpacity(), 0);

    EXPECT_EQ(PropStock::propNum2, 0) << "toggling leaves the stocks alone";
    g->getRetryButton()->activate();
    EXPECT_EQ(BUBBLEData::sharedInstance()->getGoldNum(), 400);
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLifeCount(), 2);
    EXPECT_EQ(PropStock::propNum1, 0);
    EXPECT_EQ(PropStock::propNum2, 1);
    EXPECT_EQ(PropStock::propNum3, 0);
    // The screen is still there because the scene changes on a later frame. A second payment would
    // show as 1 life and a stock of 2.
    g->getRetryButton()->activate();  // again, before the new scene has started
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLifeCount(), 2);
    EXPECT_EQ(PropStock::propNum2, 1);
}

TEST_F(Lose, UnselectingGivesThePriceBackAndTheBlackHoleNoticeIsShorter) {
    gameOver* g = open(12, 500, 3);
    ASSERT_NE(g, nullptr);
    // 500 - 400 leaves 100, and the second press adds the 400 back, which shows that selecting is
    // a toggle.
    g->getPropButton(1)->activate();
    EXPECT_EQ(g->workingGold(), 100);
    g->getPropButton(1)->activate();
    EXPECT_FALSE(g->isSelected(1));
    EXPECT_EQ(g->workingGold(), 500);
    EXPECT_TRUE(g->getPriceTag(1)->isVisible());
    EXPECT_EQ(texturePath(g->getMark(1)), "image_iphone/selectprop/selectedNo.png");
    g->getPropButton(2)->activate();  // 600 > 500
    EXPECT_FALSE(g->isSelected(2));
    // After 1 s this notice is already gone, where the bomb's is only half faded.
    seconds(1.0);
    EXPECT_EQ(g->getNotice()->getOpacity(), 0);
}

TEST_F(Lose, RetryWithoutLivesDoesNothingButClick) {
    gameOver* g = open(12, 1000, 0);
    ASSERT_NE(g, nullptr);
    g->getPropButton(1)->activate();
    // Drops the click of the selection, so that only Retry's own click is counted below.
    takeSounds();
    g->getRetryButton()->activate();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
    // The selected prop had lowered only the working gold; a refused Retry must leave both the
    // saved gold and the stock as they were.
    EXPECT_EQ(BUBBLEData::sharedInstance()->getGoldNum(), 1000);
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLifeCount(), 0);
    EXPECT_EQ(PropStock::propNum1, 0);
    EXPECT_TRUE(stillShown());
}

TEST_F(Lose, MenuAndCloseLeaveForTheMenuWithoutSpendingALife) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "menu");
        gameOver* g = open(12, 1000, 3);
        ASSERT_NE(g, nullptr);
        (close ? g->getCloseButton() : g->getMenuButton())->activate();
        EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
        EXPECT_FALSE(stillShown());
        // Kept only to compare addresses. The old scene may be destroyed during the next frame, so
        // it must not be dereferenced after that.
        Scene* before = Director::getInstance()->getRunningScene();
        // Gives up the fixture's reference, so that it does not keep the replaced scene alive; the
        // swap itself happens in the frame below.
        scene_ = nullptr;
        frames(1);
        EXPECT_NE(Director::getInstance()->getRunningScene(), before);
        EXPECT_EQ(BUBBLEData::sharedInstance()->getLifeCount(), 3);
        // open() adds its controller to scene(), so the next pass needs a new running scene there.
        scene_ = Scene::create();
        Director::getInstance()->replaceScene(scene_.get());
        frames(1);
    }
}

TEST_F(Lose, TheSecondAndThirdOfEveryThreeShowAnInterstitial) {
    // Empties the recorder, so that the first pass counts only its own calls.
    ui_test::takeInterstitials();
    const int shown[] = {0, 1, 1, 0, 1, 1, 0};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // The screen is never added to a scene: creating it is enough to raise the counter and ask
        // for the advertisement. Counts 1, 4 and 7 show none; 2, 3, 5 and 6 show one each.
        ASSERT_NE(gameOver::createGameOver(0), nullptr);
        EXPECT_EQ(g_gameOverTime, n);
        EXPECT_EQ(ui_test::takeInterstitials(), shown[n - 1]);
    }
}

}  // namespace
