/*
 * Builds and runs the bubble field of one play. It lays out the start rows from the level record
 * or at random, keeps grid, colour counts and play list in step, and moves the field down.
 * initWithLevel comes first, since it sets the mode, row numbers and position helper that the
 * other steps read. A drop either scrolls the rows under unchanged indices or shifts them one
 * index down and fills row 0; both start tagged moves that runningMoves counts until they end.
 * takeOffField takes bubbles out again, and an open batch delays its change to the play list.
 */
#include "board/PaoPaoLayer.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/log.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {

constexpr int kHighestFieldKind = heart;  // level kinds above this leave the cell empty

// Boards alive, newest last. A scene change builds the incoming play before the
// outgoing one goes, so the dump shows the newest and the section goes with the last.
std::vector<PaoPaoLayer*>& liveBoards() {
    static std::vector<PaoPaoLayer*> boards;
    return boards;
}

void writeCell(JsonWriter& w, int row, int col, PaoPao* b, bool active) {
    w.beginObject();
    w.key("row").number(row).key("col").number(col);
    w.key("kind").number(int(b->getType())).key("status").number(int(b->getStatus()));
    w.key("x").preciseNumber(double(b->getPositionX())).key("y").preciseNumber(double(b->getPositionY()));
    w.key("active").boolean(active);
    w.endObject();
}

void registerBubbleNodeFields() {
    setNodeDumpFields("paopao",
                      [](const Node& node, std::vector<std::pair<std::string, std::string>>& fields) {
                          auto* b = dynamic_cast<PaoPao*>(const_cast<Node*>(&node));
                          if (!b) return;
                          fields.emplace_back("kind", std::to_string(b->getType()));
                          fields.emplace_back("status", std::to_string(b->getStatus()));
                          fields.emplace_back("row", std::to_string(b->getRowIndex()));
                          fields.emplace_back("col", std::to_string(b->getColIndex()));
                      });
}

}  // namespace

PaoPaoLayer::PaoPaoLayer() {
    // Room for every cell, 50 * 10 = 500 entries, so a batch that takes off the whole field need
    // not grow the vector midway.
    leaving_.reserve(kRows * kCols);
    liveBoards().push_back(this);
    registerBubbleNodeFields();
    // The call-back captures no board. It looks up the newest one when the dump is written, so it
    // still works after the board that registered it has gone while another is alive.
    setDumpSection("board", [](JsonWriter& w) {
        if (liveBoards().empty())
            w.null();
        else
            liveBoards().back()->writeDump(w);
    });
}

PaoPaoLayer::~PaoPaoLayer() {
    // Stop the bubbles' move animations first: their call-backs refer to this layer.
    cleanup();
    auto& boards = liveBoards();
    boards.erase(std::remove(boards.begin(), boards.end(), this), boards.end());
    if (boards.empty()) {
        removeDumpSection("board");
        removeNodeDumpFields("paopao");
    }
    // The flag is set only by initWithLevel, so a board that was constructed but never initialised
    // leaves the level record alone.
    if (createdRecord_) BUBBLEConfigration::deleteInstance();
}

PaoPaoLayer* PaoPaoLayer::create() {
    return createWithLevel(BUBBLEData::sharedInstance()->getLevel());
}

PaoPaoLayer* PaoPaoLayer::createWithLevel(int level) {
    auto* layer = new PaoPaoLayer();
    // On failure the layer is not in the autorelease pool yet, so it is deleted directly; the
    // destructor then undoes the registration made by the constructor.
    if (!layer->initWithLevel(level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters. The parity flag and rowsDropped are reset first because bubble positions are
// computed from them, the level record must exist before initBoard reads it through
// sharedInstance, and the row count is cut to the grid before it is split.
bool PaoPaoLayer::initWithLevel(int level) {
    evenRowsShifted = false;
    utility = std::make_unique<Utility>();
    rowsDropped = shotCount = scoreProgress = runningMoves = newLineCount = 0;
    colourCount.clear();
    playActive = false;

    levelNumber = level;
    BUBBLEConfigration* record = BUBBLEConfigration::createInstance(level);
    createdRecord_ = true;

    Director* director = Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    gameMode = record->gameMode;
    totalRows = record->totalRows;
    if (totalRows > kRows) {
        // The grid has 50 rows; the rest of such a level cannot be laid out.
        log("Level %d: totalrows %d cut to %d", level, totalRows, kRows);
        totalRows = kRows;
    }

    const int fit =
        BoardRules::rowsThatFit(visibleSize.height, visibleOrigin.y, Utility::radius(), levelNumber);
    // Uses the row count after the cut, so firstActiveRow and the over row refer to rows the grid
    // can hold. Both must be set before initBoard, which compares each row with firstActiveRow.
    const BoardRules::RowSplit split = BoardRules::splitRows(totalRows, fit);
    shownRows = split.shownRows;
    targetScore = record->totalScore;
    firstActiveRow = split.firstActiveRow;
    utility->setOverRow(split.overRow);

    if (!initBoard()) {
        log("Level %d: no board for game mode %d with %d rows", level, gameMode, totalRows);
        return false;
    }
    initTopRowPaoPao(rowsDropped);
    return true;
}

// Puts a bubble straight into its cell with no intro move and counts its colour. It does not add
// it to activeBubbles: the caller decides that, because rows above firstActiveRow are not in play
// yet. The row doubles as the z-order, so lower rows are drawn over higher ones. On null nothing
// has been changed.
PaoPao* PaoPaoLayer::placeFieldBubble(int kind, int row, int col) {
    PaoPao* b = PaoPao::creat(kind, onBoard);
    if (!b) return nullptr;
    b->setRowColIndex(row, col);
    b->setPosition(utility->getPosByRowAndCol(row, col, evenRowsShifted, rowsDropped));
    addChild(b, row);
    cells[row][col] = b;
    addPaoPaoColorNum(b);
    return b;
}

bool PaoPaoLayer::initBoard() {
    if (!Layer::init()) return false;
    rowDelay = 0;
    cellDelay = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            cells[r][c].reset();
            removingCells[r][c].reset();
        }
    }

    // Counts visited cells, not bubbles. A level whose cells are all empty still succeeds, while
    // one with zero rows, which visits none, makes the function return false.
    int processed = 0;
    if (isScrollingMode()) {
        BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
        for (int i = 0; i < totalRows; ++i) {
            for (int j = 0; j < kCols; ++j) {
                ++processed;
                // The record is a flat row-major list: row 2, column 3 is entry 2 * 10 + 3 = 23.
                const int kind = record->getPaoPaoType(i * kCols + j);
                if (kind < 0 || kind > kHighestFieldKind) continue;
                PaoPao* b = placeFieldBubble(kind, i, j);
                if (!b) break;
                // Rows above firstActiveRow are in the grid and in the colour count from the
                // start, but join the play list only when a drop reaches them.
                if (i >= firstActiveRow) activeBubbles.emplace_back(b);
                cellDelay += 0.1f;
            }
        }
    } else if (gameMode == kGameModeScore) {
        const float R = Utility::radius();
        // The bottom row is built first so that it also arrives first. Row 3 starts with rowDelay
        // 0, row 2 with 0.8 and row 0 with 2.4, so the last bubble of row 0 sets off after about
        // 2.4 + 0.9 = 3.3 s.
        for (int i = 3; i >= 0; --i) {
            for (int j = 0; j < kCols; ++j) {
                ++processed;
                const int kind = getNewPaoPaoType();
                PaoPao* b = PaoPao::creat(kind, onBoard);
                if (!b) break;
                b->setRowColIndex(i, j);
                // Starts one radius above the visible top, already in its column, with odd rows
                // half a bubble to the right. The row and column must be set before the intro move
                // below, which works out its target from them.
                b->setPosition(float(2 * j) * R + visibleOrigin.x + R + float(i & 1) * R,
                               visibleOrigin.y + visibleSize.height + R);
                initSinglePaoPaoAction(b);
                addChild(b, i);
                cells[i][j] = b;
                activeBubbles.emplace_back(b);
                addPaoPaoColorNum(b);
                cellDelay += 0.1f;
            }
            rowDelay += 0.8f;
            cellDelay = 0;
        }
    } else {
        return false;
    }
    return processed > 0;
}

// The ceiling bubbles are kept out of cells, activeBubbles and the colour count, so they never
// count as part of the field. The ceiling line hangs 8 units below their centres, and the later
// moves of the line keep that same offset.
void PaoPaoLayer::initTopRowPaoPao(int row) {
    ceilingList.clear();
    for (int i = 0; i < kCols; ++i) {
        PaoPao* b = PaoPao::creat(deepblue, onBoard);
        if (!b) break;
        b->setRowColIndex(row, i);
        b->setPosition(utility->getPosByRowAndColInTopRow(row, i, evenRowsShifted, rowsDropped));
        b->setVisible(false);
        addChild(b);
        ceilingBubbles[i] = b;
        ceilingList.emplace_back(b);
    }

    topLine = ScreenKit::spriteOrEmpty(IMG_PLAY_BUBBLE_TOP);
    if (BUBBLELayerSelectMainMap::isScaleX) topLine->setScaleX(BUBBLELayerSelectMainMap::scale);
    topLine->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                         utility->getPosByRowAndColInTopRow(row, 0, true, rowsDropped).y - 8);
    addChild(topLine.get());
}

void PaoPaoLayer::addPaoPaoColorNum(PaoPao* bubble) {
    if (bubble) colourCount.add(bubble->getType());
}

void PaoPaoLayer::decPaoPaoColorNum(PaoPao* bubble) {
    if (bubble) colourCount.remove(bubble->getType());
}

// The draw depends on newLineCount, which a shifting drop raises only after its row is filled, so
// the start rows and the first added row are both drawn with 0.
int PaoPaoLayer::getNewPaoPaoType() {
    return BoardRules::drawNewKind(newLineCount);
}

// The three jumps rise 30, then fall 20 and 10, which adds up to zero, so the bounce ends exactly
// on the target. After its delay the whole intro takes 0.1 + 0.1 + 0.2 + 0.3 = 0.7 s.
void PaoPaoLayer::initSinglePaoPaoAction(PaoPao* bubble) {
    const Vec2 target = utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(),
                                                   evenRowsShifted, rowsDropped);
    runBoardMove(bubble, Sequence::create({
                             DelayTime::create(rowDelay + cellDelay),
                             MoveTo::create(0.1f, target),
                             JumpBy::create(0.1f, Vec2(0, 30), 20, 1),
                             JumpBy::create(0.2f, Vec2(0, -20), 10, 1),
                             JumpBy::create(0.3f, Vec2(0, -10), 5, 1),
                         }));
}

void PaoPaoLayer::singlePaoPaoDropAction(float duration, PaoPao* bubble) {
    // Scrolling: rowsDropped grows once all moves have started. Shifting: the row index
    // and the parity have already changed. Either way the target is where the cell will
    // be, and this move replaces any earlier one of the bubble, so three drops in one
    // frame end three rows down instead of adding up.
    const int dropped = isScrollingMode() ? rowsDropped + 1 : rowsDropped;
    const Vec2 target =
        utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(), evenRowsShifted, dropped);
    runBoardMove(bubble, MoveTo::create(duration, target));
}

// runningMoves counts bubbles with a board move, not moves: a bubble has at most one (a
// new one replaces the old), and the count drops once when it ends, when the bubble is
// taken off the field, or when its node leaves the layer.
void PaoPaoLayer::beginBoardMove(PaoPao* bubble) {
    if (!bubble) return;
    // Stopping the old sequence also stops its closing call-back, so the count is not lowered for
    // it. isMoving is then still true and the next line does not count the bubble twice.
    bubble->stopActionByTag(kBoardMoveTag);
    if (!bubble->isMoving) ++runningMoves;
    bubble->isMoving = true;
    bubble->moveBoard = this;
}

void PaoPaoLayer::endBoardMove(PaoPao* bubble) {
    // A bubble taken off the field may still finish its animation. Its call-back then arrives here
    // a second time, finds isMoving false and leaves the count alone.
    if (!bubble || !bubble->isMoving) return;
    bubble->isMoving = false;
    bubble->moveBoard = nullptr;
    if (runningMoves > 0) --runningMoves;
}

// A caller's onEnd replaces the default ending, so it has to leave the bubble where it belongs;
// the bubble still counts as moving while onEnd runs. Without one, setActionOver puts it exactly
// on its cell.
void PaoPaoLayer::runBoardMove(PaoPao* bubble, FiniteTimeAction* move, std::function<void()> onEnd) {
    if (!bubble || !move) return;
    beginBoardMove(bubble);
    Action* seq = Sequence::create({
        move,
        CallFunc::create([this, bubble, onEnd] {
            if (onEnd) {
                onEnd();
                endBoardMove(bubble);
            } else {
                setActionOver(bubble);
            }
        }),
    });
    // beginBoardMove finds a running move only by this tag, so it must be set before the action
    // runs.
    seq->setTag(kBoardMoveTag);
    bubble->runAction(seq);
}

void PaoPaoLayer::setActionOver(PaoPao* bubble) {
    bubble->setPosition(utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(),
                                                   evenRowsShifted, rowsDropped));
    endBoardMove(bubble);
}

// The hidden ceiling bubbles jump to their new place at once and the line then slides to the
// height of the first one. Its old slide is stopped first, so after several drops in one frame it
// heads for the last height only.
void PaoPaoLayer::moveTopRowPaoPao() {
    for (int i = 0; i < kCols; ++i) {
        if (ceilingBubbles[i])
            ceilingBubbles[i]->setPosition(
                utility->getPosByRowAndColInTopRow(0, i, evenRowsShifted, rowsDropped));
    }
    if (!topLine || !ceilingBubbles[0]) return;
    topLine->stopAllActions();
    topLine->runAction(Sequence::create({
        MoveTo::create(0.1f, Vec2(topLine->getPositionX(), ceilingBubbles[0]->getPositionY() - 8)),
        CallFunc::create([this] { setTopLineActionOver(); }),
    }));
}

void PaoPaoLayer::setTopLineActionOver() {
    if (!topLine || !ceilingBubbles[0]) return;
    topLine->setPosition(topLine->getPositionX(), ceilingBubbles[0]->getPositionY() - 8);
}

// Expects row 0 to be emptied and the parity flipped already, as shiftFieldDown does. The bubbles
// drop in from above one by one: column 0 at once, column 9 after about 0.9 s.
void PaoPaoLayer::addNewLineBubble() {
    rowDelay = 0;
    cellDelay = 0;
    const float R = Utility::radius();
    for (int i = 0; i < kCols; ++i) {
        // Drawn before the occupied check, so an occupied column uses up a draw too.
        const int kind = getNewPaoPaoType();
        if (cells[0][i]) continue;  // never drop a bubble that is still there
        PaoPao* b = PaoPao::creat(kind, onBoard);
        if (!b) break;
        b->setRowColIndex(0, i);
        b->setPosition(float(2 * i) * R + visibleOrigin.x + R + (evenRowsShifted ? R : 0.0f),
                       visibleOrigin.y + visibleSize.height + R);
        initSinglePaoPaoAction(b);
        addChild(b, 0);
        cells[0][i] = b;
        activeBubbles.emplace_back(b);
        addPaoPaoColorNum(b);
        cellDelay += 0.1f;
    }
}

// One kind is drawn for the whole row, and its bubbles appear directly in their cells instead of
// falling in. Cells already filled are kept.
void PaoPaoLayer::addNewLineSameBubble(int row) {
    rowDelay = 0;
    cellDelay = 0;
    if (row < 0 || row >= kRows) return;
    const int kind = getNewPaoPaoType();
    for (int i = 0; i < kCols; ++i) {
        if (cells[row][i]) continue;
        PaoPao* b = placeFieldBubble(kind, row, i);
        if (!b) break;
        activeBubbles.emplace_back(b);
        cellDelay += 0.1f;
    }
}

void PaoPaoLayer::appendActive(PaoPao* bubble) {
    // The check keeps a bubble from being listed twice, which would happen once firstActiveRow
    // stays at 0 and the same row is met again.
    if (!isActive(bubble)) activeBubbles.emplace_back(bubble);
}

bool PaoPaoLayer::isActive(const PaoPao* bubble) const {
    return std::any_of(activeBubbles.begin(), activeBubbles.end(),
                       [bubble](const BubbleRef& b) { return b.get() == bubble; });
}

// A bubble in the last row has no row below it. The lose line lies far above row 49, so
// play has ended before this happens; if it does, the bubble leaves the field as if
// cleared (grid, play list, colour count and layer), so nothing is written outside the
// grid and the counts stay right.
void PaoPaoLayer::pushOutBottomRow() {
    for (int c = 0; c < kCols; ++c) {
        // A copy of the reference, because takeOffField empties the cell while the bubble is still
        // needed for the lines after it.
        BubbleRef b = cells[kRows - 1][c];
        if (!b) continue;
        takeOffField(b.get(), false);
        if (b->getParent() == this) removeChild(b.get(), true);
        ++bubblesPushedOut;
    }
}

// The parity flips together with the row index, so a bubble moves straight down: an unshifted one
// in row 0 becomes an unshifted one in row 1. The play list needs no change, as it holds bubbles
// and not cells.
void PaoPaoLayer::shiftFieldDown(float duration) {
    evenRowsShifted = !evenRowsShifted;
    pushOutBottomRow();
    // Goes from the bottom up so that row n has been emptied before row n - 1 moves into it. From
    // the top down, row 0 would overwrite row 1 before that was moved.
    for (int n = kRows - 1; n >= 1; --n) {
        for (int c = 0; c < kCols; ++c) {
            BubbleRef b = cells[n - 1][c];
            if (!b) continue;
            cells[n][c] = b;
            cells[n - 1][c].reset();
            b->setRowColIndex(n, c);
            if (b->getParent() == this) reorderChild(b.get(), n);
            singlePaoPaoDropAction(duration, b.get());
        }
    }
}

void PaoPaoLayer::dropAllPaoPaoRow(float duration, bool sameColourChance) {
    if (isScrollingMode()) {
        for (int r = kRows - 1; r >= 0; --r) {
            for (int c = 0; c < kCols; ++c) {
                if (cells[r][c]) singlePaoPaoDropAction(duration, cells[r][c].get());
            }
        }
        // Raised only after all moves have started, because singlePaoPaoDropAction adds the 1
        // itself; the ceiling below needs the new value.
        ++rowsDropped;
        moveTopRowPaoPao();
        // Each scroll brings one more row into play: with firstActiveRow 12 it becomes 11 and the
        // bubbles of row 11 join the list. At 0 all rows are in play, so it is held there.
        --firstActiveRow;
        if (firstActiveRow < 0) {
            firstActiveRow = 0;
            return;
        }
        for (int c = 0; c < kCols; ++c) {
            if (cells[firstActiveRow][c]) appendActive(cells[firstActiveRow][c].get());
        }
        return;
    }

    shiftFieldDown(duration);
    // Half of the drops that allow it get a single-colour row. When it is not allowed, no random
    // number is used up here.
    if (sameColourChance && (lrand48() & 1)) {
        addNewLineSameBubble(0);
    } else {
        addNewLineBubble();
    }
    for (int i = 0; i < kCols; ++i) {
        if (ceilingBubbles[i])
            ceilingBubbles[i]->setPosition(
                utility->getPosByRowAndColInTopRow(0, i, evenRowsShifted, rowsDropped));
    }
    if (topLine) {
        topLine->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                             utility->getPosByRowAndColInTopRow(0, 0, true, rowsDropped).y - 8);
    }
    ++newLineCount;
}

// Each drop works on the grid the previous one left. In the shifting mode the first new row ends
// in row 2 and the third in row 0, and newLineCount grows by 3.
void PaoPaoLayer::drop3RowPaoPao() {
    dropAllPaoPaoRow(0.1f, false);
    dropAllPaoPaoRow(0.1f, false);
    dropAllPaoPaoRow(0.1f, false);
}

void PaoPaoLayer::drop3RowSamePaoPao() {
    dropAllPaoPaoRow(0.1f, true);
}

void PaoPaoLayer::runAddNewLinePaoPao() {}

std::string PaoPaoLayer::dumpJson() const {
    JsonWriter w;
    writeDump(w);
    return w.text();
}

void PaoPaoLayer::writeDump(JsonWriter& w) const {
    // Built once so that each cell needs only a hash lookup; isActive would walk the whole list
    // for every cell.
    std::unordered_set<const PaoPao*> active;
    for (const BubbleRef& b : activeBubbles) active.insert(b.get());

    w.beginObject();
    w.key("levelNumber").number(levelNumber);
    w.key("gameMode").number(gameMode);
    w.key("totalRows").number(totalRows);
    w.key("shownRows").number(shownRows);
    w.key("firstActiveRow").number(firstActiveRow);
    // A board may be dumped before initWithLevel has made the helper; the over row then reads 0.
    w.key("overRow").number(utility ? utility->getOverRow() : 0);
    w.key("evenRowsShifted").boolean(evenRowsShifted);
    w.key("rowsDropped").number(rowsDropped);
    w.key("newLineCount").number(newLineCount);
    w.key("shotCount").number(shotCount);
    w.key("scoreProgress").number(scoreProgress);
    w.key("targetScore").number(targetScore);
    w.key("playActive").boolean(playActive);
    w.key("runningMoves").number(runningMoves);
    w.key("colourCount").beginArray();
    for (int k = 0; k < BoardRules::kPlainColours; ++k) w.number(colourCount.count[k]);
    w.endArray();

    const auto writeGrid = [&](const char* name, const BubbleRef(&grid)[kRows][kCols]) {
        w.key(name).beginArray();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (grid[r][c]) writeCell(w, r, c, grid[r][c].get(), active.count(grid[r][c].get()) > 0);
        w.endArray();
    };
    writeGrid("cells", cells);
    writeGrid("removing", removingCells);

    w.key("ceiling").beginArray();
    for (const BubbleRef& b : ceilingBubbles) {
        if (!b) continue;
        w.beginObject();
        w.key("x").preciseNumber(double(b->getPositionX())).key("y").preciseNumber(double(b->getPositionY()));
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

// Writes the grid entry only. The bubble's own row and column, its colour count and the play list
// are left to the caller.
bool PaoPaoLayer::setCell(int row, int col, PaoPao* bubble) {
    if (!HexGrid::isValidCell(row, col)) return false;
    cells[row][col] = bubble;
    return true;
}

PaoPao* PaoPaoLayer::removingAt(int row, int col) const {
    return HexGrid::isValidCell(row, col) ? removingCells[row][col].get() : nullptr;
}

bool PaoPaoLayer::setRemoving(int row, int col, PaoPao* bubble) {
    if (!HexGrid::isValidCell(row, col)) return false;
    removingCells[row][col] = bubble;
    return true;
}

void PaoPaoLayer::takeOffField(PaoPao* bubble, bool park) {
    if (!bubble) return;
    // The cell and the play list may hold the last references, so this one keeps the bubble alive
    // to the end of the function.
    BubbleRef keep(bubble);
    const int row = bubble->getRowIndex();
    const int col = bubble->getColIndex();
    // If the cell holds another bubble or is already empty, neither grid nor count is touched, so
    // taking the same bubble off twice lowers its colour only once.
    if (cellAt(row, col) == bubble) {
        cells[row][col].reset();
        decPaoPaoColorNum(bubble);
    }
    if (park) setRemoving(row, col, bubble);
    if (batchDepth_ > 0)
        leaving_.emplace_back(bubble);
    else
        activeBubbles.remove_if([bubble](const BubbleRef& b) { return b.get() == bubble; });
    // Its move may go on showing; it no longer holds the field back.
    endBoardMove(bubble);
}

PaoPaoLayer::TakeOffBatch::TakeOffBatch(PaoPaoLayer* board) : board_(board) {
    if (board_) ++board_->batchDepth_;
}

// Marks the leaving bubbles and walks the play list once: 300 bubbles out of 400 cost one walk of
// 400 steps, not 300 walks. A bubble noted twice does no harm, since marking it again changes
// nothing.
PaoPaoLayer::TakeOffBatch::~TakeOffBatch() {
    if (!board_ || --board_->batchDepth_ > 0 || board_->leaving_.empty()) return;
    std::vector<BubbleRef>& leaving = board_->leaving_;
    for (const BubbleRef& b : leaving) b->leavingPlay = true;
    board_->activeBubbles.remove_if([](const BubbleRef& b) { return b->leavingPlay; });
    // The marks are cleared before the vector, whose references may be the last ones left once the
    // play list has dropped the bubbles.
    for (const BubbleRef& b : leaving) b->leavingPlay = false;
    leaving.clear();
}

void PaoPaoLayer::releaseRemoving(PaoPao* bubble) {
    if (!bubble) return;
    // The parked entry may hold the last reference, and the bubble is still needed for the parent
    // check after it is emptied.
    BubbleRef keep(bubble);
    const int row = bubble->getRowIndex();
    const int col = bubble->getColIndex();
    // A later clear may have parked another bubble in the same cell meanwhile.
    if (removingAt(row, col) == bubble) removingCells[row][col].reset();
    if (bubble->getParent() == this) removeChild(bubble, true);
}
