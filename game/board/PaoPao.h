// One bubble: in the field, in the launcher, in the next slot or in flight. The node
// carries the kind, the status, the grid cell and the flight direction; one child sprite
// shows the picture and runs every animation, so that clearing animations can take the
// picture away while the node stays for the play controller to remove. The bubble makes
// no game decisions: the board layer and the play controller call its operations.
#pragma once
#include "board/PaoPaoStatus.h"
#include "level/PaoPaoType.h"
#include "pond/action.h"
#include "pond/sprite.h"

class PaoPaoLayer;

class PaoPao : public pond::Sprite {
public:
    PaoPao();
    ~PaoPao() override;

    // A bubble of `type` in `status`, autoreleased; always returns one (kinds outside
    // 0..12 get no picture). Starts the idle animation (water bubbles breathe).
    static PaoPao* creat(int type, int status);

    // --- the bubble's operations, in their fixed order -------------------------------
    virtual pond::Sprite* getPaoPaoSprite();
    virtual int getStatus();
    virtual void setStatus(int status);
    virtual bool getisNoStonePaoPao();
    virtual int getType();
    virtual void setType(int type);  // the picture follows only with updateTexture
    virtual int getDropNum();
    virtual void setDropNum(int n);
    virtual void flyToStart(const pond::Vec2& target);
    virtual void flyToEnd();
    virtual void reset();
    virtual void changeSpeed();
    virtual void jumpStart();
    virtual void jumpEnd();
    virtual void PostPaoPaoStart();
    virtual void PostPaoPaoEnd();
    virtual void BubbleDispel();
    virtual void PaoPaoMove(const pond::Vec2& p);
    virtual void colorEqual();
    virtual void shootPrps();
    virtual int getRowIndex();
    virtual void setRowIndex(int row);
    virtual int getColIndex();
    virtual void setColIndex(int col);
    virtual pond::Vec2 getRealNormal();
    virtual void setRealNormal(const pond::Vec2& n);

    void setRowColIndex(int row, int col);

    // Plain reads of the same members for per-frame code (no virtual call): the field
    // view reads every bubble of the board each frame a shot flies.
    int typeValue() const { return type_; }
    int statusValue() const { return status_; }
    int rowValue() const { return rowIndex_; }
    int colValue() const { return colIndex_; }

    // --- pictures and animations (all on the sprite) -----------------------------------
    void updateTexture();                         // kinds 0..12: the kind's picture
    void normalAction();                          // water: breathing, forever
    void normalActionDown();                      // water: breathing after 3 s each round
    void BubbleDispel1(float delay, int points);  // staggered pop with a points label
    void colorAssimilation();                     // colour water: ring and beam
    void paopaoDiscoloration();                   // splash frames, then the picture goes
    void rightShook();                            // the wobbles; a stone never shakes
    void leftShook();
    void mildShook();
    void PaomildShook();
    void mildShook1();
    // Removes `node` (one of this bubble's children) with clean-up; the bubble stays.
    void callbackRemoveBubble(pond::Node* node);

    // Set while the board or the controller animates the bubble to a new cell (its
    // board move, counted in the board's runningMoves).
    bool isMoving = false;
    // The board whose runningMoves counts this bubble's move; the count is released if
    // the node is cleaned up or leaves the running scene before the move ends.
    PaoPaoLayer* moveBoard = nullptr;
    // Set only while the board takes a batch of bubbles out of its list in play.
    bool leavingPlay = false;
    void cleanup() override;
    void onExit() override;

    // The drawn scale of every bubble. The field keeps its design size on every frame
    // (R = 23): scaling it with the layout on a frame wider than 480:800 made it wider
    // than the visible area, its right-hand columns out of sight and reach.
    static float fieldScale() { return 1.0f; }

    // Launcher-area points for a visible rectangle.
    static pond::Vec2 launcherPoint(const pond::Vec2& origin, const pond::Size& size);
    static pond::Vec2 nextSlotPoint(const pond::Vec2& origin, const pond::Size& size);
    static pond::Vec2 entryPoint(const pond::Vec2& origin, const pond::Size& size);
    // The picture of kinds 0..15 as an image-table path; null for other kinds.
    static const char* imagePathForType(int type);

protected:
    bool initPaoPao(int type, int status);
    // Is `node` still a child of this bubble? A clearing animation takes the picture off.
    bool isShown(const pond::Node* node) const;
    // The picture while it is still shown, else null.
    pond::Sprite* shownSprite() const;
    // A call-back that removes its target from this bubble.
    pond::FiniteTimeAction* removeCallback();
    // Runs `anim` on `node`, then removes node from this bubble; nothing when node is
    // no longer shown.
    void playThenRemove(pond::Node* node, pond::FiniteTimeAction* anim);
    // Removes `node` from this bubble after a wait of `delay`.
    void removeAfter(pond::Node* node, float delay);
    void shake(const pond::Vec2& first, float duration);
    void startFlight(const pond::Vec2& target);
    void jumpFrom(const pond::Vec2& entry, const pond::Vec2& slot);
    void loadInto(const pond::Vec2& launcher);
    void finishLoad(const pond::Vec2& launcher);
    void placeForStatus(const pond::Vec2& slot, const pond::Vec2& launcher);

    pond::RefPtr<pond::Sprite> sprite_;
    int status_ = 0;
    bool notStone = false;
    int type_ = 0;
    int dropNum_ = 0;
    pond::RefPtr<pond::FiniteTimeAction> flightAction_;
    pond::Vec2 visibleOrigin_;
    pond::Size visibleSize_;
    pond::Vec2 readyPos;
    int rowIndex_ = 0;
    int colIndex_ = 0;
    pond::Vec2 realNormal;
};
