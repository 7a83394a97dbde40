// The objective sentence and the objective popup that shows it at the start of play.
#include <string>

#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/files.h"
#include "pond/pond.h"
#include "screens/BubbleObjectivePopup.h"
#include "screens/ObjectiveText.h"
#include "ui_env.h"

using namespace pond;

namespace {

TEST(ObjectiveText, EachModeHasItsSentenceWithTwoSpacesAroundTheNumber) {
    const struct {
        int mode, score, hearts;
        const char* text;
    } cases[] = {
        {4, 3000, 7, "Reach  3000  points"},
        {1, 9999, 6, "Collect  6  Life"},
        {0, 3000, 6, "Clear all the bubbles"},
        {2, 0, 0, "Clear all the bubbles"},
        {4, 2147483647, 0, "Reach  2147483647  points"},
        {1, 0, -3, "Collect  -3  Life"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectiveText::objectiveText(c.mode, c.score, c.hearts), c.text) << "mode " << c.mode;
}

class ObjectivePopup : public ui_test::UiTest {};

TEST_F(ObjectivePopup, ShowsThePictureAndTheCurrentLevelsObjectiveAboveItsCentre) {
    // Levels 101 and 103 from a fixed copy (tests/fixtures/ui/level), so regenerating the
    // shipped levels does not move the targets; everything else from the shipped assets.
    pond::FileUtils::shared().setSearchPaths({std::string(BUBBLE_FIXTURES_DIR) + "/ui", BUBBLE_ASSETS_DIR});
    const struct {
        int level, mode;
        const char* text;
    } cases[] = {
        {103, 4, "Reach  12400  points"}, {101, 1, "Collect  6  Life"}, {1, 0, "Clear all the bubbles"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        BUBBLEData::sharedInstance()->setLevel(c.level);
        BubbleObjectivePopup* popup = BubbleObjectivePopup::createPopup(c.mode);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getObjectiveLabel(), nullptr);
        EXPECT_EQ(ui_test::texturePath(popup->getPopupSprite()),
                  "image_iphone/selectprop/objective_popup.png");
        EXPECT_EQ(popup->getPopupSprite()->getPosition(), Vec2(0, 0));
        LabelTTF* label = popup->getObjectiveLabel();
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getPosition(), Vec2(0, 30));
        EXPECT_EQ(label->getDimensions(), Size(328, 163));
        EXPECT_FLOAT_EQ(label->getFontSize(), 34);
        EXPECT_EQ(label->getColor(), ObjectiveText::kTextColor) << "readable on the pale popup";
        EXPECT_EQ(popup->getChildrenCount(), 2u);
        // The level record now holds the current level, as the prop selection left it.
        EXPECT_EQ(BUBBLEConfigration::sharedInstance()->gameMode, c.mode);
    }
}

}  // namespace
