// The level map in process: what it owns and leaves behind.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLELayerMenu.h"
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

TEST_F(MenuMap, DeletesItsOwnRecordAndItsDumpSection) {
    EXPECT_TRUE(pond::hasDumpSection("menu"));
    mapNode()->removeFromParentAndCleanup(true);
    frames(1);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, nullptr);
    EXPECT_FALSE(pond::hasDumpSection("menu"));
}

}  // namespace
