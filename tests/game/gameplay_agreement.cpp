// The trajectory predictor against the live play controller: hundreds of random shots
// on shipped levels, headless. Before each release the predictor reads the board as it
// stands; after the shot has landed (or is gone) the board must hold exactly the field
// the predictor foretold, with the shot in the foretold cell.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLEScene.h"
#include "gameplay/AimRules.h"
#include "gameplay/BoardView.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PropStock.h"
#include "gameplay/TrajectoryPredictor.h"
#include "shell_env.h"

namespace {

using TrajectoryPredictor::Outcome;
using TrajectoryPredictor::Prediction;

class Agreement : public shell_test::GameTest {
protected:
    void SetUp() override {
        resetGameStatics();
        ASSERT_NO_FATAL_FAILURE(startEngine(BUBBLE_ASSETS_DIR, "bubble-agreement-test"));
        useFrame(480, 800);
        srand48(2024);
    }

    // Frames until a controller of a new play accepts touches.
    static PanelLayer* waitForPlay(PanelLayer* previous) {
        for (int i = 0; i < 1200; ++i) {
            frames(1);
            PanelLayer* p = PanelLayer::current();
            if (p && p != previous && p->board && p->board->playActive) return p;
        }
        return nullptr;
    }

    // Frames until the shot has left its slot (landed or gone) or the play has ended (a
    // win or a loss freezes shots in flight); false if none of these happened.
    static bool flyOut(PanelLayer* p, int slot, bool& fieldMoved) {
        const int dropped = p->board->rowsDropped;
        const int lines = p->board->newLineCount;
        for (int i = 0; i < 600; ++i) {
            frames(1);
            // A shifting field renumbers its rows: even in the landing frame that is no
            // longer the field the shot left.
            if (p->board->newLineCount != lines) fieldMoved = true;
            if (!p->flyingSlots[std::size_t(slot)] || p->won || p->lost) return true;
            if (p->board->rowsDropped != dropped || p->board->newLineCount != lines) fieldMoved = true;
        }
        return false;
    }

    static std::string fieldText(const Gameplay::FieldView& v) {
        std::string s;
        for (int r = 0; r < Gameplay::kRows; ++r)
            for (int c = 0; c < Gameplay::kCols; ++c)
                s += std::to_string(v.cells[r][c].kind) + ":" + std::to_string(v.cells[r][c].status) + " ";
        return s;
    }
};

TEST_F(Agreement, PredictorForetellsEveryShotOfTheLiveController) {
    BUBBLEApplication app;
    // Levels across the range, played until enough shots were compared: the shipped
    // levels may change, so how long each one lasts is not fixed.
    const int levels[] = {1, 3, 12, 26, 41, 58, 77, 95, 130, 171, 7, 19, 33, 49, 66, 88, 104, 117, 149, 160};
    app.playDirectly(levels[0], 4, 4, 4);
    ASSERT_TRUE(app.launch());

    std::mt19937 rng(77);
    std::uniform_real_distribution<float> angle(-160.0f, -20.0f);
    static Gameplay::FieldView before, after, played;
    static Prediction predicted;
    static ShotRules::Scratch scratch;
    int compared = 0, landed = 0, lost = 0, cleared = 0, fell = 0, skipped = 0, powerUps = 0;
    PanelLayer* p = nullptr;
    for (int level : levels) {
        if (compared >= 260) break;
        SCOPED_TRACE(testing::Message() << "level " << level);
        if (level != levels[0]) {
            PropStock::propNum1 = PropStock::propNum2 = PropStock::propNum3 = 4;
            BUBBLEData::sharedInstance()->setLevel(level);
            BUBBLEScene::sharedInstance()->playScene();
        }
        p = waitForPlay(p);
        ASSERT_NE(p, nullptr) << "the play never started";
        std::printf("level %d: mode %d, %d rows\n", level, p->gameMode, p->board->totalRows);
        for (int shot = 0; shot < 60 && !p->lost && !p->won; ++shot) {
            // Wait for a settled launcher: one shot at a time, the next bubble loaded.
            for (int i = 0; i < 120 && (!p->readyBubble || p->readyBubble->getStatus() != ready); ++i)
                frames(1);
            ASSERT_TRUE(p->readyBubble);
            if (p->lost || p->won) break;

            // Now and then a power-up from the buttons.
            if (shot % 9 == 4) {
                const int which = int(rng() % 3);
                if (which == 0) p->switchToRainBowPaoPao(nullptr);
                if (which == 1) p->switchToHolePaoPao(nullptr);
                if (which == 2) p->switchToBombPaoPao(nullptr);
            }

            // The foretelling, from the board as it stands before the release.
            Gameplay::fillFieldView(*p->board, before);
            played = before;
            const float a = angle(rng);
            const pond::Vec2 touch = AimRules::touchPointForAngle(p->launcherPos, a);
            PanelLayer::BubbleRef ball = p->readyBubble;
            powerUps += ball->getType() >= rainbowProp;
            TrajectoryPredictor::predictInto(played, ball->getType(), ball->getStatus(), p->launcherPos,
                                             AimRules::shotDirection(p->launcherPos, touch), scratch,
                                             predicted);

            ASSERT_TRUE(p->touchBegan(touch));
            p->touchUpEnd(touch);
            ASSERT_EQ(p->flyingSlots[0], ball) << "fired into slot 0";
            bool fieldMoved = false;
            ASSERT_TRUE(flyOut(p, 0, fieldMoved)) << "shot " << shot << " at " << a << " never ended";
            if (fieldMoved || p->flyingSlots[0]) {
                // The field advanced by itself during the flight (not the shot's doing), or
                // the play ended with the shot still in the air.
                ++skipped;
                continue;
            }

            SCOPED_TRACE(testing::Message() << "shot " << shot << " at " << a << " degrees");
            Gameplay::fillFieldView(*p->board, after);
            if (predicted.outcome == Outcome::Landed) {
                ++landed;
                const bool inCell = p->board->cellAt(predicted.cell.row, predicted.cell.col) == ball.get();
                const bool clearedThere =
                    p->board->removingAt(predicted.cell.row, predicted.cell.col) == ball.get();
                EXPECT_TRUE(inCell || clearedThere || !ball->getParent())
                    << "the shot is not in the foretold cell";
            } else {
                ++lost;
                EXPECT_NE(ball->getParent(), p->board.get()) << "a shot that is not kept leaves the board";
            }
            cleared += predicted.clearedCount;
            fell += predicted.fallenCount;
            ASSERT_EQ(fieldText(after), fieldText(played));
            EXPECT_EQ(after.colourCount, played.colourCount);
            ++compared;
        }
    }
    // The figures show the test reached real play: landings, clears and falls.
    std::printf("compared %d shots (%d landed, %d lost, %d skipped, %d power-ups), %d cleared, %d fell\n",
                compared, landed, lost, skipped, powerUps, cleared, fell);
    EXPECT_GE(compared, 200);
    EXPECT_GT(cleared, 50);
    EXPECT_GT(fell, 0);
    EXPECT_GT(powerUps, 10);
}

}  // namespace
