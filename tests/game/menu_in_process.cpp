// The menu screens in process: what the map owns and leaves behind, and the prop
// selection panel driven through its handlers.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLELayerMenu.h"
#include "gameplay/PropStock.h"
#include "screens/BUBBLELayerPlayBuy.h"
#include "screens/BubbleSelectPropLayer.h"
#include "shell_env.h"

namespace {

class MenuMap : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFrame(480, 800);
        app_ = std::make_unique<BUBBLEApplication>();
        ASSERT_TRUE(app_->launch());
        frames(61);  // past the logo
        ASSERT_NE(BUBBLELayerSelectMainMap::current(), nullptr);
    }
    void TearDown() override {
        app_.reset();
        GameTest::TearDown();
    }
    static pond::Node* mapNode() {
        pond::Scene* scene = pond::Director::getInstance()->getRunningScene();
        pond::Node* root = scene->getChildren().front();
        return root->getChildByTag(BUBBLELayerMenu::kMapTag);
    }
    std::unique_ptr<BUBBLEApplication> app_;
};

TEST_F(MenuMap, LeavesALevelRecordMadeAfterItAlone) {
    BUBBLEConfigration* own = BUBBLEConfigration::_currInstance;
    ASSERT_NE(own, nullptr);
    // A play scene is built before the menu scene goes: its board makes its own record.
    BUBBLEConfigration* play = BUBBLEConfigration::createInstance(3);
    mapNode()->removeFromParentAndCleanup(true);
    frames(1);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, play);
    EXPECT_EQ(BUBBLELayerSelectMainMap::current(), nullptr);
}

TEST_F(MenuMap, PlayAndTheShopCountTheSavedLivesNotTheOnesShown) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    BUBBLELayerSelectMainMap* map = BUBBLELayerSelectMainMap::current();
    data->setLifeCount(3);
    frames(61);  // the map shows 3
    map->gotoPlus(nullptr);
    auto* shop = dynamic_cast<BUBBLELayerPlayBuy*>(map->getChildByTag(BUBBLELayerSelectMainMap::kShopTag));
    ASSERT_NE(shop, nullptr);
    // The timer adds a life before the shop's next second: the purchase is a fifth.
    data->setLifeCount(4);
    shop->goBuyLife(nullptr);
    EXPECT_EQ(data->getLifeCount(), 5);
    EXPECT_EQ(data->getGoldNum(), 900);
    // Closed, and Play at once, before the map has shown the new count: one is spent.
    shop->goBack(nullptr);
    map->Play(nullptr);
    EXPECT_EQ(data->getLifeCount(), 4);
    EXPECT_TRUE(map->isBusy());
}

TEST_F(MenuMap, DeletesItsOwnRecordAndItsDumpSection) {
    EXPECT_TRUE(pond::hasDumpSection("menu"));
    mapNode()->removeFromParentAndCleanup(true);
    frames(1);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, nullptr);
    EXPECT_FALSE(pond::hasDumpSection("menu"));
}

}  // namespace

namespace {

// The prop selection's panel on its own, driven through its handlers.
class PropPanel : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFrame(480, 800);
        Bubble::appStart();
        panel_ = BubbleSelectPropLayer::createProp(0);
        ASSERT_NE(panel_.get(), nullptr);
    }
    void TearDown() override {
        panel_ = nullptr;
        GameTest::TearDown();
    }
    pond::RefPtr<BubbleSelectPropLayer> panel_;
};

TEST_F(PropPanel, CountsAreTheOnesPlayUses) {
    EXPECT_EQ(&BubbleSelectPropLayer::propNum1, &PropStock::propNum1);
    EXPECT_EQ(&BubbleSelectPropLayer::propNum2, &PropStock::propNum2);
    EXPECT_EQ(&BubbleSelectPropLayer::propNum3, &PropStock::propNum3);
}

TEST_F(PropPanel, PlayPaysWhatWasSpentAndKeepsGoldCreditedMeanwhile) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    panel_->processProp1(nullptr);  // 400 of the working 1000
    data->addCoinNumber(100);       // a video reward lands while the screen is up
    panel_->goPlay(nullptr);
    EXPECT_EQ(data->getGoldNum(), 700);
    EXPECT_EQ(BubbleSelectPropLayer::propNum1, 1);
}

TEST_F(PropPanel, AfterCloseTheButtonsDoNothingMore) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->setLifeCount(2);
    panel_->goBack(nullptr);
    panel_->goBack(nullptr);        // a second tap while it shrinks
    panel_->processProp2(nullptr);  // or a prop
    EXPECT_EQ(data->getLifeCount(), 3);
    EXPECT_EQ(BubbleSelectPropLayer::propNum2, 0);
    EXPECT_EQ(panel_->workingGold(), 1000);
}

}  // namespace
