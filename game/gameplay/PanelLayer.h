// The play controller: one layer per attempt at a level. It owns the board, the launcher
// with its ready and next bubbles, the aim guide, the bear, the power-up and swap buttons,
// the pause button and the HUD, and runs the play from the intro to the result screen.
//
// One object, several files, one concern each:
//   PanelLayerStart.cpp   creation, the scroll of a tall field, the intro banners, idling
//   PanelLayerAim.cpp     touches, release, the choice of new bubbles, the swap
//   PanelLayerFlight.cpp  the per-frame step, flight, collision, snap, field advances
//   PanelLayerClear.cpp   matching, clearing, water clears, falling, praise
//   PanelLayerProps.cpp   the power-up buttons and what the power-ups do
//   PanelLayerEnd.cpp     coins, hearts, the warning line, the win and the loss
//   PanelLayerDump.cpp    the `play` dump section
// The rules themselves (angles, one frame of a shot, groups, falls, points, the lose
// line, colour choices) are plain functions in this folder; the controller calls them.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/PaoPao.h"
#include "board/PaoPaoLayer.h"
#include "board/RowCol.h"
#include "gameplay/ArrowLine.h"
#include "gameplay/FieldView.h"
#include "gameplay/ShotRules.h"
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "pond/sprite.h"

class PanelLayer : public pond::Layer {
public:
    static constexpr int kFlyingSlots = 7;
    static constexpr int kTag = 1057;
    using BubbleRef = pond::RefPtr<PaoPao>;
    using Cells = std::vector<RowCol>;

    PanelLayer();
    ~PanelLayer() override;
    static PanelLayer* create();
    bool init() override;

    // --- from the play scene ----------------------------------------------------------
    bool touchBegan(const pond::Vec2& pos);
    void touchMoved(const pond::Vec2& pos);
    void touchUpEnd(const pond::Vec2& pos);
    void update(float dt = 0) override;

    // --- start of play -----------------------------------------------------------------
    void initReadyBubble();
    void initRole();
    void moveAllPaopao();
    void showObject();
    void removeObjectBack();
    void showReady();
    void removeReadyBack();
    void showGo();
    void removeGoBack();
    void sleepRole(float dt);
    void removeTimer(float dt);

    // --- aiming, loading, swapping -----------------------------------------------------
    float setArrowLineAngle(const pond::Vec2& pos);
    int getNewPaoPaoType();
    PaoPao* isCreatePropPaoPao();
    int isGetRandomMagicPaoPao();
    void adjustPaoPaoType(PaoPao* bubble);
    void addSwapPaopao();
    void swapPaoPao();
    void PaoPaoMove(PaoPao* bubble, const pond::Vec2& p);
    void moveEnd();

    // --- flight and landing ------------------------------------------------------------
    void flyPaoPaoUpdate(PaoPao* shot, int slot);
    bool isCollisionWithBorder(PaoPao* shot) const;
    bool adjustBubblePosition(PaoPao* shot);
    void runPaoPaoElasticity(const pond::Vec2& p, PaoPao* shot, const RowCol& cell);
    void aroundPaopaoElasticity(int row, int col, bool evenRowsShifted);
    bool getFlyPaoPaoNull(int slot) const;
    void setFlyPaoPaoNull(int slot);
    void checkVisableRow();
    void dropAllPaoPaoOneRow(float dt);
    void dropAllPaoPaoRowDown(float duration, bool flag, int n);
    void singlePaoPaoDropAction(float duration, PaoPao* bubble, int n);
    void setActionOver(PaoPao* bubble);

    // --- clearing and falling ----------------------------------------------------------
    void execClearBubble(PaoPao* shot);
    Cells findSameBubble(PaoPao* bubble);
    Cells findClearBubble(PaoPao* bubble);
    void clearBubble(const Cells& cells);
    Cells checkFallBubble();
    void FallBubble(const Cells& cells);
    void WaterClearBubble(PaoPao* bubble);
    void waterClearBubble(const Cells& cells);
    // The water-style clear shared by waterClearBubble and colorClearBubble: each bubble
    // credited and faded `step` seconds after the one before; `intoAttempt` also adds
    // its points to attemptScore.
    void clearWithWaterAction(const Cells& cells, float step, bool intoAttempt);
    void colorRemoveWaterAction(PaoPao* bubble, int points, float delay);
    void removeBubbleAction(PaoPao* bubble, int points, float delay);
    void downBubbleAction(PaoPao* bubble, int points, float delay);
    void PlayClearBubble(PaoPao* bubble);
    void removeIsGood(int count, const pond::Vec2& position);
    void showDownPaoPaoScore(float x, float y, int points);
    void showPaoPaoScore(float x, float y, int points);
    void callbackRemoveBubbleByData(PaoPao* bubble);

    // --- power-ups -----------------------------------------------------------------------
    void addPropButtons();
    void addRainBowball(int slot);
    void addHoleball(int slot);
    void addBombball(int slot);
    void switchToRainBowPaoPao(pond::Ref* item);
    void switchToHolePaoPao(pond::Ref* item);
    void switchToBombPaoPao(pond::Ref* item);
    void lightPropButtons();
    void propRainBowBubble(PaoPao* hit);
    void propClearBubble(PaoPao* hit);
    Cells findPropClearBubble(PaoPao* hit);
    void colorRainBowBubble(const Cells& cells);
    void colorRainBowAction(PaoPao* bubble, int points);
    void colorClearBubble(const Cells& cells);

    // --- objectives and the end ----------------------------------------------------------
    bool checkisGameWin();
    bool isplayGameOver();
    void transformToGameOver();
    void gotoGameOver(float dt);
    void isSoonGameOver();
    void rightOffOver();
    void removeLine();
    void addBaseLineUI();
    void PreGameWinAction();
    void winClearAllPaoPao(const Cells& cells);
    Cells findAllBubble();
    void GameWin();
    void movetoGold(const pond::Vec2& from, const pond::Vec2& to);
    void movetoLife(const pond::Vec2& from, const pond::Vec2& to);
    void updateGold(int delta);
    void updateLife(int lives);
    void updateAddGold();

    // The `play` dump section (docs/AUTOMATION.md).
    std::string dumpJson() const;
    // The lose line's height Ly.
    float loseLineY() const { return loseLineY_; }
    // The controller of the running play, or null.
    static PanelLayer* current();

    // --- state (read by the dump, tests and the HUD) -----------------------------------
    pond::Vec2 visibleOrigin;
    pond::Size visibleSize;
    pond::Vec2 launcherPos;
    BubbleRef readyBubble, nextBubble, newBubble;
    int lastNewKind = 0;
    std::array<BubbleRef, kFlyingSlots> flyingSlots;
    BubbleRef hitBubble;
    pond::Vec2 hitPos;
    pond::RefPtr<ArrowLine> guide;
    pond::RefPtr<PaoPaoLayer> board;
    pond::RefPtr<pond::Node> role;  // PlayRole (see PlayUiLinks.h)
    pond::RefPtr<pond::Sprite> baseLine;
    bool lineShown = false;
    int warnCounter = 0;
    bool lost = false, danger = false, critical = false, won = false;
    bool swapping = false;
    bool rowDropDue = false;
    int magicLeft = 0;
    bool milestoneFlags[5] = {false, false, false, false, false};
    int objectiveTarget = 0;
    int heartsCollected = 0;
    int attemptScore = 0, goldEarned = 0, livesEarned = 0;
    Cells lastClearedGroup;
    int level = 0;
    int gold = 0, shownGold = 0;
    // BUBBLEGameWorldObject, BUBBLEGameWorldGold, BUBBLEGameWorldLevel (see PlayUiLinks.h)
    pond::RefPtr<pond::Node> objectiveHud, goldHud, levelHud;
    pond::RefPtr<pond::MenuItemImage> rainbowItem, holeItem, bombItem, swapItem;
    pond::RefPtr<pond::LabelAtlas> rainbowLabel, holeLabel, bombLabel;
    int gameMode = 0;
    // "win" or "lose" once the result screen is up; empty before.
    std::string result;

private:
    // The k-th bubble of a clear: its points, the score objective's progress, and a heart's
    // flight to the hearts counter. Returns the points.
    int creditCleared(PaoPao* bubble, int k);
    float cx() const { return visibleOrigin.x + visibleSize.width * 0.5f; }
    float radius() const;
    pond::Vec2 goldTarget() const;
    pond::Vec2 lifeTarget() const;
    bool isScrollingMode() const { return gameMode == 0 || gameMode == 1; }
    void loadProp(int kind, int& stock, pond::MenuItemImage* item, pond::LabelAtlas* label);
    void setPropImages(pond::MenuItemImage* item, int kind, bool lit);
    pond::MenuItemImage* addPropButton(int kind, int slot, pond::RefPtr<pond::LabelAtlas>& label);
    void landShot(PaoPao* shot, int slot, const pond::Vec2& p0, const pond::Vec2& n);
    void recolourBubble(PaoPao* bubble, int kind, int status);
    void preloadClearPictures();
    static pond::FiniteTimeAction* lineFrames(bool backwards);
    void playSound(int id);
    class Events;
    // Puts a landed shot into its cell with the board's bookkeeping and the wobble.
    void snapShot(PaoPao* shot, const RowCol& cell);
    // The field as the rules see it, and their buffers: filled and reused every frame.
    std::unique_ptr<Gameplay::FieldView> view_;
    std::unique_ptr<ShotRules::Scratch> scratch_;
    std::vector<RowCol> aroundBuffer_;
    // Bubbles a fall took off during this frame's flight step. The collision walk goes on
    // over its copy of the field and may still name them, so they live until the step ends.
    std::vector<BubbleRef> fallenThisStep_;
    float loseLineY_ = 0;
};
