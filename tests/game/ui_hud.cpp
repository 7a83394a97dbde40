// The play HUD: objective, gold and level widgets along the top edge.
#include "gameplay/BUBBLEGameWorldGold.h"
#include "gameplay/BUBBLEGameWorldLevel.h"
#include "gameplay/BUBBLEGameWorldObject.h"
#include "pond/pond.h"
#include "screens/BubbleLayerPlayMenu.h"
#include "ui_env.h"

using namespace pond;
using ui_test::texturePath;

namespace {

// Builds the widgets of the top row through their create functions, then reads their pieces back
// through getters and checks text, place, scale and parentage. Many expected positions are worked
// out from the loaded picture sizes, so a picture of another size moves the expectation along with
// the widget. The single-widget tests each change one widget through its setter, while the last
// test puts them beside the pause button in the running scene and compares world boxes. The base
// fixture sets up engine and scene anew for each test.
class Hud : public ui_test::UiTest {};

// Compares pointers among the direct children only. The objective widget hands out pieces through
// its getters even when they are not attached, so a non-null getter does not prove that a piece is
// shown.
bool hasChild(const Node* parent, const Node* child) {
    for (const Node* c : parent->getChildren())
        if (c == child) return true;
    return false;
}

// Where a label sits right of an anchor picture: half of each width and 3 apart, 6 lower.
Vec2 rightOf(const Node* anchor, const Node* label) {
    // With centre anchors this leaves 3 between the two edges: an anchor at x 45 and 40 wide with
    // a label 20 wide gives 45 + 20 + 10 + 3 = 78. Scale is not counted, so it does not fit a
    // narrowed label.
    return anchor->getPosition() +
           Vec2(anchor->getContentSize().width * 0.5f + label->getContentSize().width * 0.5f + 3, -6);
}

TEST_F(Hud, ObjectWidgetShowsThePiecesOfItsModeAndItsProgress) {
    // Mode 1 counts up to its target and leaves the bar at 0, mode 4 keeps the target as text and
    // moves the bar, and mode 0 has no text. In the last row the target is capped at 2147483600,
    // of which 1073741800 is exactly half, hence 50.
    const struct {
        int mode, target, progress;
        const char* firstText;
        const char* progressText;
        float percent;
    } cases[] = {
        {1, 5, 3, "0 / 5", "3 / 5", 0},
        {4, 3000, 1500, "3000", "3000", 50},
        {0, 0, 7, "", "", 0},
        {4, 2147483647, 1073741800, "2147483600", "2147483600", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstText);
        BUBBLEGameWorldObject* w = BUBBLEGameWorldObject::createObject(c.mode, c.target);
        ASSERT_NE(w, nullptr);
        scene()->addChild(w, 3);
        EXPECT_EQ(w->getObjectiveTarget(), c.target > 2147483600 ? 2147483600 : c.target);
        EXPECT_EQ(texturePath(w->getBarSprite()), "image_iphone/play/play_target_bar_1.png");
        EXPECT_EQ(w->getBarSprite()->getPosition(), Vec2(45, 777));
        EXPECT_EQ(w->getProgressBar()->getPosition(), Vec2(45, 777));
        EXPECT_EQ(w->getProgressBar()->getSprite()->getTexture()->path(),
                  "image_iphone/play/play_target_bar_2.png");
        EXPECT_EQ(w->getProgressBar()->getMidpoint(), Vec2(0, 1));
        EXPECT_EQ(w->getProgressBar()->getBarChangeRate(), Vec2(1, 0));
        EXPECT_EQ(w->getClearAllSprite()->getPosition(), Vec2(90, 777));
        EXPECT_EQ(w->getLifeSprite()->getPosition(), Vec2(55, 777));
        // The position checks above use the pieces in each mode, so they must all exist; the mode
        // decides only which of them become children.
        EXPECT_EQ(hasChild(w, w->getBarSprite()), c.mode == 4);
        EXPECT_EQ(hasChild(w, w->getProgressBar()), c.mode == 4);
        EXPECT_EQ(hasChild(w, w->getClearAllSprite()), c.mode == 0);
        EXPECT_EQ(hasChild(w, w->getLifeSprite()), c.mode == 1);
        EXPECT_EQ(w->getChildren().back(), w->getLabel()) << "the label is added last";
        EXPECT_EQ(w->getLabel()->getString(), c.firstText);
        // Taken before setProgress, from the width of the first text. Working it out again
        // afterwards would follow the new width and miss a label that had moved.
        const Vec2 placed = rightOf(w->getBarSprite(), w->getLabel());
        EXPECT_EQ(w->getLabel()->getPosition(), placed);
        w->setProgress(c.progress);
        EXPECT_EQ(w->getLabel()->getString(), c.progressText);
        EXPECT_EQ(w->getLabel()->getPosition(), placed) << "progress does not move the text";
        EXPECT_FLOAT_EQ(w->getProgressBar()->getPercentage(), c.percent);
    }
}

// A target of 0 leaves no ratio to compute, so the bar must read 100 even with no progress.
TEST_F(Hud, ScoreWithoutATargetShowsAFullBar) {
    BUBBLEGameWorldObject* w = BUBBLEGameWorldObject::createObject(4, 0);
    ASSERT_NE(w, nullptr);
    w->setProgress(0);
    EXPECT_FLOAT_EQ(w->getProgressBar()->getPercentage(), 100);
}

TEST_F(Hud, GoldWidgetPutsTheCountRightOfTheIcon) {
    BUBBLEGameWorldGold* w = BUBBLEGameWorldGold::createGold(2147483600);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texturePath(w->getIcon()), "image_iphone/play/Play_gold_title.png");
    EXPECT_EQ(w->getIcon()->getPosition(), Vec2(320, 777));
    EXPECT_EQ(w->getChildren().front(), w->getIcon());
    // Long, short and long counts in turn make the label's centre move with its width. The widget
    // starts at 2147483600, so the first pass also checks that a shorter count is back at full
    // scale.
    for (int gold : {1000, 7, 999999}) {
        w->setGold(gold);
        EXPECT_EQ(w->getLabel()->getString(), std::to_string(gold));
        EXPECT_EQ(w->getLabel()->getPosition(), rightOf(w->getIcon(), w->getLabel())) << gold;
        EXPECT_EQ(w->getLabel()->getScaleX(), 1.0f);
    }
    w->setGold(2147483600);  // narrowed, left edge where it always is
    EXPECT_LT(w->getLabel()->getScaleX(), 1.0f);
    // The icon's right edge plus 3. The bounding box is compared here because rightOf would use
    // the unscaled width of a label that is now narrowed.
    const float left = w->getIcon()->getPositionX() + w->getIcon()->getContentSize().width * 0.5f + 3;
    EXPECT_FLOAT_EQ(w->getLabel()->getBoundingBox().origin.x, left);
    w->setGold(5);
    EXPECT_EQ(w->getLabel()->getScaleX(), 1.0f);
}

TEST_F(Hud, LevelWidgetLaysOutByTheNumberOfDigits) {
    // Used only for the sizes of its pictures; its own layout is never checked.
    BUBBLEGameWorldLevel* probe = BUBBLEGameWorldLevel::createLevel(1);
    ASSERT_NE(probe, nullptr);
    const Vec2 title(240, 773);
    // Moving the second picture left by this much lines its left edge up with the title's. With
    // widths 100 and 60 it is 20, so the x positions below become 240 (fresh), 245 (two digits)
    // and 247 (one digit).
    const float halfGap = probe->getTitle()->getContentSize().width * 0.5f -
                          probe->getSecondSprite()->getContentSize().width * 0.5f;
    const float secondW = probe->getSecondSprite()->getContentSize().width;
    const Vec2 fresh = title + Vec2(20 - halfGap, 7);
    const Vec2 twoDigits = title + Vec2(25 - halfGap, 7);
    const Vec2 oneDigit = title + Vec2(27 - halfGap, 6);
    // Three digits do not move the second picture: a new widget at 100 has the fresh place, but
    // one that goes from 99 to 100 stays at the two-digit place, and from 9 to 180 at the
    // one-digit place. Only the gap to the number changes, from -8 to 0.
    const struct {
        int before;  // 0: a new widget for `level`
        int level;
        Vec2 second;
        float gap;
    } cases[] = {
        {0, 9, oneDigit, -8}, {0, 10, twoDigits, -8},  {0, 99, twoDigits, -8},
        {0, 100, fresh, 0},   {99, 100, twoDigits, 0}, {9, 180, oneDigit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.level));
        BUBBLEGameWorldLevel* w = BUBBLEGameWorldLevel::createLevel(c.before ? c.before : c.level);
        ASSERT_NE(w, nullptr);
        if (c.before) w->setLevel(c.level);
        EXPECT_EQ(w->getTitle()->getPosition(), title);
        EXPECT_EQ(texturePath(w->getTitle()), "image_iphone/play/play_level_title.png");
        EXPECT_EQ(texturePath(w->getSecondSprite()), "image_iphone/play/show_play_level.png");
        EXPECT_EQ(w->getSecondSprite()->getPosition(), c.second);
        EXPECT_EQ(w->getLabel()->getString(), std::to_string(c.level));
        EXPECT_EQ(w->getLabel()->getPosition(), c.second + Vec2(secondW + 10 + c.gap, -6));
        EXPECT_EQ(w->getChildren().back(), w->getSecondSprite()) << "drawn over the number";
    }
}

// The top row as a player sees it: the objective, the level, the gold and the pause
// button side by side, none over another, with wide numbers in each.
TEST_F(Hud, TopRowPiecesDoNotOverlap) {
    // A bounding box is relative to the parent, and the pieces have different parents, so the
    // origin is converted to world space. The size is taken over as it is, which holds while no
    // ancestor is scaled or rotated.
    auto box = [](const Node* n) {
        const Rect r = n->getBoundingBox();
        const Vec2 a = n->getParent()->convertToWorldSpace(r.origin);
        return Rect(a.x, a.y, r.size.width, r.size.height);
    };
    // Strict comparisons let edges touch: spans 0 to 10 and 10 to 20 do not overlap.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
               a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
    };
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        auto* object = BUBBLEGameWorldObject::createObject(mode, mode == 4 ? 12400 : 12);
        auto* level = BUBBLEGameWorldLevel::createLevel(180);
        auto* gold = BUBBLEGameWorldGold::createGold(2147483600);
        auto* pause = BubbleLayerPlayMenu::create();
        for (Node* n : std::initializer_list<Node*>{object, level, gold, pause}) scene()->addChild(n, 3);
        // Turns "0 / 12" into the wider "10 / 12" without moving its centre, so the text grows to
        // both sides. This has to come before the boxes are taken.
        if (mode == 1) object->setProgress(10);
        // The order matters: the loop below names pairs of the same widget by their index here.
        const std::vector<std::pair<const char*, Rect>> pieces = {
            {"objective text", box(object->getLabel())}, {"level title", box(level->getTitle())},
            {"level number", box(level->getLabel())},    {"gold icon", box(gold->getIcon())},
            {"gold count", box(gold->getLabel())},       {"pause button", box(pause->getPauseButton())},
        };
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                // Title and number of the level (1, 2) and icon and count of the gold (3, 4) may
                // overlap by design of their widget, which leaves 13 of the 15 pairs to check.
                const bool sameWidget = (i == 1 && j == 2) || (i == 3 && j == 4);
                if (sameWidget) continue;
                EXPECT_FALSE(overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " and " << pieces[j].first;
            }
        for (Node* n : std::initializer_list<Node*>{object, level, gold, pause}) n->removeFromParent();
    }
}

}  // namespace
