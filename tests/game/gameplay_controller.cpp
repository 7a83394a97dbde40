// The play controller in process, on the small fixture levels (tests/fixtures/play/level)
// over the shipped pictures and sounds: how a level ends when its win and its loss come in
// one frame, the win's gold bonus at the gold limit, a hearts level whose field runs out of
// hearts, and swaps that come while the launcher bubbles are still moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLEScene.h"
#include "gameplay/AimRules.h"
#include "gameplay/PanelLayer.h"
#include "shell_env.h"

namespace {

class Controller : public shell_test::GameTest {
protected:
    void SetUp() override {
        resetGameStatics();
        ASSERT_NO_FATAL_FAILURE(startEngine(BUBBLE_ASSETS_DIR, "bubble-controller-test"));
        // The fixture levels first, everything else from the shipped assets.
        pond::FileUtils::shared().setSearchPaths(
            {std::string(BUBBLE_FIXTURES_DIR) + "/play", BUBBLE_ASSETS_DIR});
        useFrame(480, 800);
        srand48(1);
    }

    // Starts `level` (the first one as the host's --play-level does, later ones as a new
    // play scene) and runs frames until it accepts touches.
    PanelLayer* start(int level) {
        PanelLayer* previous = PanelLayer::current();
        if (!launched_) {
            app_.playDirectly(level, 0, 0, 0);
            if (!app_.launch()) return nullptr;
            launched_ = true;
        } else {
            BUBBLEData::sharedInstance()->setLevel(level);
            BUBBLEScene::sharedInstance()->playScene();
        }
        for (int i = 0; i < 1200; ++i) {
            frames(1);
            PanelLayer* p = PanelLayer::current();
            if (p && p != previous && p->board && p->board->playActive) return p;
        }
        return nullptr;
    }

    // A bubble of `kind` put into a free cell with the board's bookkeeping.
    static PaoPao* put(PanelLayer* p, int row, int col, int kind) {
        PaoPaoLayer* b = p->board.get();
        PaoPao* bubble = PaoPao::creat(kind, onBoard);
        bubble->setRowColIndex(row, col);
        bubble->setPosition(b->utility->getPosByRowAndCol(row, col, b->evenRowsShifted, b->rowsDropped));
        b->addChild(bubble, row);
        b->setCell(row, col, bubble);
        b->activeBubbles.emplace_back(bubble);
        b->addPaoPaoColorNum(bubble);
        return bubble;
    }

    // The first row whose cells lie at or below the lose line.
    static int rowBelowTheLine(PanelLayer* p) {
        PaoPaoLayer* b = p->board.get();
        for (int r = 0; r < PaoPaoLayer::kRows; ++r)
            if (b->utility->getPosByRowAndCol(r, 0, b->evenRowsShifted, b->rowsDropped).y <= p->loseLineY())
                return r;
        return -1;
    }

    static void shoot(PanelLayer* p, float angle) {
        const pond::Vec2 at = AimRules::touchPointForAngle(p->launcherPos, angle);
        p->touchBegan(at);
        p->touchUpEnd(at);
    }

    BUBBLEApplication app_;
    bool launched_ = false;
};

// Level 8 (hearts, target 1, a heart at (3, 4)) and level 10 (score, target 900000).
TEST_F(Controller, AWinAndALossInOneFrameEndTheLevelOnce) {
    struct Case {
        int level;
        const char* result;  // the first of the two in the per-frame step decides
    } cases[] = {{8, "win"}, {10, "lose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PanelLayer* p = start(c.level);
        ASSERT_NE(p, nullptr);
        const int low = rowBelowTheLine(p);
        ASSERT_GT(low, 0);
        put(p, low, 0, red);
        if (c.level == 8) {
            // A shot that touches the heart in this frame and flies on.
            PaoPaoLayer* b = p->board.get();
            const pond::Vec2 heart = b->utility->getPosByRowAndCol(3, 4, b->evenRowsShifted, b->rowsDropped);
            PaoPao* s = PaoPao::creat(red, ready);
            s->setPosition(heart - pond::Vec2(0, 40));
            s->setRealNormal(pond::Vec2(0, 1));
            b->addChild(s, 1);
            p->flyingSlots[0] = s;
        } else {
            p->board->scoreProgress = p->board->targetScore;
        }
        p->update();
        EXPECT_EQ(p->won, std::string(c.result) == "win");
        EXPECT_EQ(p->lost, std::string(c.result) == "lose");
        frames(4 * 60);
        EXPECT_EQ(p->result, c.result);
        EXPECT_EQ(p->getChildByTag(1012) != nullptr, std::string(c.result) == "win");
        EXPECT_EQ(p->getChildByTag(1009) != nullptr, std::string(c.result) == "lose");
        EXPECT_EQ(BUBBLEData::sharedInstance()->getLevel(), c.level + (c.result == std::string("win")));
    }
}

TEST_F(Controller, TheWinBonusKeepsTheGoldWithinItsLimit) {
    struct Case {
        int saved, score, expected;
    } cases[] = {
        {1000, 1250, 1012},
        {2147483590, 1250, 2147483600},
        {2147483600, 900000, 2147483600},  // the plain sum would not fit in an int
    };
    PanelLayer* p = start(1);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        BUBBLEData::sharedInstance()->setGoldNum(c.saved);
        p->attemptScore = c.score;
        p->gold = p->shownGold = c.saved;
        p->GameWin();
        EXPECT_EQ(BUBBLEData::sharedInstance()->getGoldNum(), c.expected)
            << c.saved << " + " << c.score / 100;
        // The controller's own gold and the HUD follow; a coin landing after the win
        // adds to the bonus, not over it.
        EXPECT_EQ(p->gold, c.expected);
        EXPECT_EQ(p->shownGold, c.expected);
        p->updateGold(100);
        EXPECT_EQ(BUBBLEData::sharedInstance()->getGoldNum(), std::min(c.expected, 2147483600 - 100) + 100);
    }
}

// Level 16: hearts, target 2, but only one heart, between two yellows. The first (yellow)
// shot collects the heart and clears the yellows: nothing can come onto the field again.
TEST_F(Controller, AHeartsFieldClearedShortOfItsTargetIsWonAndStaysPut) {
    PanelLayer* p = start(16);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->objectiveTarget, 2);
    shoot(p, -90);
    for (int i = 0; i < 60 && p->board->activeBubbles.size() > 0; ++i) frames(1);
    ASSERT_TRUE(p->board->activeBubbles.empty());
    EXPECT_EQ(p->heartsCollected, 1);
    EXPECT_TRUE(p->won) << "won in the frame the field became empty";
    const int dropped = p->board->rowsDropped;
    frames(2 * 60);
    EXPECT_EQ(p->board->rowsDropped, dropped) << "the empty field is not dropped frame after frame";
    EXPECT_EQ(p->result, "win");
    EXPECT_EQ(BUBBLEData::sharedInstance()->getLevel(), 17);
}

TEST_F(Controller, ASwapWhoseBubblesAreFiredBeforeItEndsStillEnds) {
    PanelLayer* p = start(1);
    ASSERT_NE(p, nullptr);
    frames(30);  // the launcher settled
    p->swapPaoPao();
    ASSERT_TRUE(p->swapping);
    // Both swapped bubbles leave before the swap's 0.17 s: their moves are stopped.
    shoot(p, -60);
    frames(1);
    shoot(p, -120);
    frames(1);
    frames(20);
    EXPECT_FALSE(p->swapping);
    frames(30);
    PanelLayer::BubbleRef ready = p->readyBubble, next = p->nextBubble;
    p->swapPaoPao();
    EXPECT_TRUE(p->swapping) << "the swap button works again";
    EXPECT_EQ(p->readyBubble, next);
    EXPECT_EQ(p->nextBubble, ready);
}

TEST_F(Controller, ASwapWhileTheBubblesSlideIntoPlaceEndsWithEachInTheOthersPlace) {
    PanelLayer* p = start(1);
    ASSERT_NE(p, nullptr);
    const pond::Vec2 slot = PaoPao::nextSlotPoint(p->visibleOrigin, p->visibleSize);
    // Frames after the release: the next bubble loading, the new one sliding in.
    for (int after : {2, 8, 14}) {
        SCOPED_TRACE(after);
        frames(40);
        shoot(p, after % 4 ? -60 : -120);
        frames(after);
        PanelLayer::BubbleRef wasReady = p->readyBubble, wasNext = p->nextBubble;
        p->swapPaoPao();
        frames(40);
        ASSERT_EQ(p->readyBubble, wasNext);
        ASSERT_EQ(p->nextBubble, wasReady);
        EXPECT_NEAR(p->readyBubble->getPositionX(), p->launcherPos.x, 0.01);
        EXPECT_NEAR(p->readyBubble->getPositionY(), p->launcherPos.y, 0.01);
        EXPECT_NEAR(p->nextBubble->getPositionX(), slot.x, 0.01);
        EXPECT_NEAR(p->nextBubble->getPositionY(), slot.y, 0.01);
        // Each keeps its own status, as its slide would have ended it.
        EXPECT_EQ(p->readyBubble->getStatus(), waiting);
        EXPECT_EQ(p->nextBubble->getStatus(), ready);
    }
}

}  // namespace
