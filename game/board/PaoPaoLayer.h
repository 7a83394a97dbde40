// The board layer: the field of one play. It reads the level, lays out the starting
// bubbles (the level's own field in the clear and hearts modes, four random rows in the
// score mode), keeps the grid, the list of bubbles in play, the colour counts and the
// hidden ceiling row, and moves the field: down one row pitch in the scrolling modes,
// one row index with a new top row in the shifting (score) mode. Matching, clearing and
// falling are the play controller's; it reads and writes the members below directly.
//
// Grid entries, lists and the ceiling hold owning references, so a bubble the
// controller takes off the layer stays valid until its entry is cleared too.
#pragma once
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardRules.h"
#include "board/PaoPao.h"
#include "board/Utility.h"
#include "level/GameMode.h"
#include "pond/dump.h"
#include "pond/scene.h"
#include "pond/sprite.h"

class PaoPaoLayer : public pond::Layer {
public:
    static constexpr int kRows = HexGrid::kRows;
    static constexpr int kCols = HexGrid::kCols;
    using BubbleRef = pond::RefPtr<PaoPao>;
    using BubbleList = std::list<BubbleRef>;

    PaoPaoLayer();
    ~PaoPaoLayer() override;

    // The board of the player's current level (player progress); null when the level
    // cannot be built (a mode other than clear, gethearts and getscore, or no rows).
    static PaoPaoLayer* create();
    // The board of `level`, without reading or writing the player's progress.
    static PaoPaoLayer* createWithLevel(int level);
    // The initialiser: reads the level record for `level` and builds the field.
    bool initWithLevel(int level);

    bool initBoard();
    void initTopRowPaoPao(int row);
    void addPaoPaoColorNum(PaoPao* bubble);
    void decPaoPaoColorNum(PaoPao* bubble);
    int getNewPaoPaoType();
    void initSinglePaoPaoAction(PaoPao* bubble);
    void singlePaoPaoDropAction(float duration, PaoPao* bubble);
    void setActionOver(PaoPao* bubble);
    void moveTopRowPaoPao();
    void setTopLineActionOver();
    void addNewLineBubble();
    void addNewLineSameBubble(int row);
    void dropAllPaoPaoRow(float duration, bool sameColourChance);
    void drop3RowPaoPao();
    void drop3RowSamePaoPao();
    void runAddNewLinePaoPao();

    // Is the mode one whose field scrolls (clear, gethearts) rather than shifts?
    bool isScrollingMode() const { return gameMode == kGameModeClear || gameMode == kGameModeHearts; }
    bool isActive(const PaoPao* bubble) const;
    // The `board` dump section (docs/AUTOMATION.md), into a writer or as compact text.
    void writeDump(pond::JsonWriter& w) const;
    std::string dumpJson() const;

    // --- checked access: outside rows 0..49 / columns 0..9 reads empty, writes nothing -
    PaoPao* cellAt(int row, int col) const {
        return HexGrid::isValidCell(row, col) ? cells[row][col].get() : nullptr;
    }
    bool setCell(int row, int col, PaoPao* bubble);  // false outside the grid
    PaoPao* removingAt(int row, int col) const;
    bool setRemoving(int row, int col, PaoPao* bubble);

    // Takes a bubble off the field with all its bookkeeping: its cell (if it holds it),
    // the list of bubbles in play, its colour count and, if it was moving, its board
    // move (released, runningMoves lowered). With `park` it waits in removingCells at
    // its cell for its clearing animation; the node itself stays where it is.
    void takeOffField(PaoPao* bubble, bool park);
    // Within a batch (one clearing or falling procedure) takeOffField leaves the list of
    // bubbles in play as it is, and the batch's end takes them all out in one pass: one
    // pass per bubble made a whole-field fall cost the square of the field. Nothing may
    // read activeBubbles inside a batch. Batches nest; the outermost end does the pass.
    class TakeOffBatch {
    public:
        explicit TakeOffBatch(PaoPaoLayer* board);
        ~TakeOffBatch();
        TakeOffBatch(const TakeOffBatch&) = delete;
        TakeOffBatch& operator=(const TakeOffBatch&) = delete;

    private:
        PaoPaoLayer* board_;
    };
    // The removal call-back of a cleared bubble: empties its removingCells entry only if
    // that entry still holds it, then removes the node from the layer with clean-up.
    void releaseRemoving(PaoPao* bubble);

    // A board move of a bubble: `beginBoardMove` replaces any earlier board move of it
    // (only the newest runs, so moves never add up) and counts it in runningMoves;
    // `endBoardMove` ends it (the count drops once per bubble). runBoardMove runs
    // `move` as the bubble's board move and calls `onEnd` (then endBoardMove) after it.
    void beginBoardMove(PaoPao* bubble);
    void endBoardMove(PaoPao* bubble);
    void runBoardMove(PaoPao* bubble, pond::FiniteTimeAction* move, std::function<void()> onEnd = {});
    static constexpr int kBoardMoveTag = 0x4d4f5645;  // the action tag of board moves

    // --- the field -------------------------------------------------------------------
    BubbleRef removingCells[kRows][kCols];  // cleared bubbles still animating (controller)
    BubbleRef cells[kRows][kCols];          // row-major, row 0 at the top
    BubbleRef ceilingBubbles[kCols];        // hidden deepblue row above row 0
    BubbleList ceilingList;                 // the same ten, in column order
    BubbleList activeBubbles;               // bubbles that take part in play
    int firstActiveRow = 0;                 // rows above it are hidden, not in play

    pond::Vec2 visibleOrigin;
    pond::Size visibleSize;
    int levelNumber = 0;
    int gameMode = kGameModeClear;  // a GameMode
    int totalRows = 0;
    int shownRows = 0;
    float cellDelay = 0;  // intro delay, +0.1 s per bubble of a pass
    float rowDelay = 0;   // intro delay, +0.8 s per score-mode row
    int targetScore = 0;
    int scoreProgress = 0;
    pond::RefPtr<pond::Sprite> topLine;  // the ceiling line
    bool evenRowsShifted = false;
    int newLineCount = 0;  // rows generated by shifting drops
    int rowsDropped = 0;   // row pitches the field scrolled down
    int shotCount = 0;
    std::unique_ptr<Utility> utility;
    bool playActive = false;
    BoardRules::ColourCounts colourCount;  // plain colours 0..6 on the field
    int runningMoves = 0;                  // bubbles whose board move has not finished

    // Bubbles that fell off the bottom row of a shifting field (see dropAllPaoPaoRow).
    int bubblesPushedOut = 0;

private:
    PaoPao* placeFieldBubble(int kind, int row, int col);
    void shiftFieldDown(float duration);
    void pushOutBottomRow();
    void appendActive(PaoPao* bubble);
    void startMove(PaoPao* bubble);
    bool createdRecord_ = false;
    int batchDepth_ = 0;
    std::vector<BubbleRef> leaving_;  // taken off in the open batch, maybe still listed
};
