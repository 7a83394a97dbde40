// Input dispatch: front to back in draw order, a taken begin owns its moves and end,
// swallowing, menu-like receivers, blocking popups, transparent layers, fingers, Back.
#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

using Log = std::vector<std::string>;

// A receiver that logs what it hears and takes the begin when `takes` says so.
struct Receiver : Node {
    Log* log = nullptr;
    std::string name;
    // The default accepts every touch; tests replace it to refuse or to decide by location. The
    // result becomes the return value of onTouchBegan, so it decides ownership and not just the
    // log text.
    std::function<bool(const Touch&)> takes = [](const Touch&) { return true; };
    static Receiver* make(Log* log, const std::string& name) {
        auto* r = createWithInit<Receiver>();
        r->log = log;
        r->name = name;
        r->setTouchEnabled(true);
        return r;
    }
    // The decision is made before the log line is written, so anything `takes` does, such as
    // removing another node, has already happened when the entry appears.
    bool onTouchBegan(Touch& t) override {
        bool taken = takes(t);
        log->push_back(name + " began " + std::to_string(t.id) + (taken ? " taken" : " refused"));
        return taken;
    }
    void onTouchMoved(Touch& t) override { log->push_back(name + " moved " + std::to_string(t.id)); }
    void onTouchEnded(Touch& t) override { log->push_back(name + " ended " + std::to_string(t.id)); }
    void onTouchCancelled(Touch& t) override { log->push_back(name + " cancelled " + std::to_string(t.id)); }
    void onKeyReleased(KeyCode k) override { log->push_back(name + (k == KeyCode::Back ? " back" : " key")); }
};

class InputTest : public CoreTest {
protected:
    // The base SetUp has to run first: it replaces the director, and both the scene and the
    // dispatcher pointer are taken from the new one.
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        input = director->getInputDispatcher();
    }
    // The end is sent even when nobody took the begin. A tap that is refused everywhere therefore
    // shows up as "refused" entries with no "ended" after them.
    void tap(int id, Vec2 p) {
        input->touchBegan(id, p);
        input->touchEnded(id, p);
    }
    Log log;
    Scene* scene = nullptr;
    InputDispatcher* input = nullptr;
};

TEST_F(InputTest, ReceiversAreAskedFrontToBackInDrawOrder) {
    // Draw order: back (z -1), parent, its child, front (z 2). Nobody takes.
    Receiver* parent = Receiver::make(&log, "parent");
    Receiver* child = Receiver::make(&log, "child");
    Receiver* back = Receiver::make(&log, "back");
    Receiver* front = Receiver::make(&log, "front");
    // With every receiver refusing, the begin travels the whole list, so the log shows the
    // complete asking order.
    for (Receiver* r : {parent, child, back, front}) r->takes = [](const Touch&) { return false; };
    parent->addChild(child);
    // The order of adding differs from the z order on purpose. Drawing goes back (-1), parent (0),
    // child, front (2), and the expected log is exactly that list reversed.
    scene->addChild(front, 2);
    scene->addChild(parent, 0);
    scene->addChild(back, -1);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"front began 0 refused", "child began 0 refused", "parent began 0 refused",
                        "back began 0 refused"}));
}

TEST_F(InputTest, HiddenDisabledOrDetachedNodesAreNotAsked) {
    Receiver* hiddenParent = Receiver::make(&log, "hiddenParent");
    Receiver* underHidden = Receiver::make(&log, "underHidden");
    Receiver* disabled = Receiver::make(&log, "disabled");
    Receiver* visible = Receiver::make(&log, "visible");
    // This node is enabled but has no parent, so walking the scene cannot reach it. The RefPtr
    // owns it because no parent does.
    RefPtr<Receiver> detached = Receiver::make(&log, "detached");
    hiddenParent->addChild(underHidden);
    hiddenParent->setVisible(false);
    disabled->setTouchEnabled(false);
    scene->addChild(hiddenParent);
    scene->addChild(disabled);
    // At z -5 this node is behind the others, so it would be asked last. Its entry standing first
    // shows that the others were skipped, not asked and refused.
    scene->addChild(visible, -5);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"visible began 0 taken", "visible ended 0"}));
}

TEST_F(InputTest, ATakenBeginOwnsItsMovesAndEnd) {
    Receiver* top = Receiver::make(&log, "top");
    Receiver* below = Receiver::make(&log, "below");
    // Both nodes have the default z, so the later addition is in front. It refuses, which lets the
    // begin fall through to `below`; from then on the moves go straight to `below` without asking
    // `top` again.
    top->takes = [](const Touch&) { return false; };
    scene->addChild(below);
    scene->addChild(top);
    input->touchBegan(0, Vec2(10, 10));
    input->touchMoved(0, Vec2(15, 12));
    input->touchMoved(0, Vec2(20, 14));
    input->touchEnded(0, Vec2(20, 14));
    input->touchMoved(0, Vec2(30, 30));  // after the end: nobody
    EXPECT_EQ(log, (Log{"top began 0 refused", "below began 0 taken", "below moved 0", "below moved 0",
                        "below ended 0"}));
    EXPECT_EQ(input->activeTouches(), 0u);
}

TEST_F(InputTest, TouchCarriesItsLocationsInDesignSpace) {
    struct Tracker : Node {
        std::vector<Touch> seen;
        // The comma expression stores a copy and then yields true, so the tracker owns the touch.
        // Copies matter: each entry keeps the locations as they were at that moment.
        bool onTouchBegan(Touch& t) override { return seen.push_back(t), true; }
        void onTouchMoved(Touch& t) override { seen.push_back(t); }
        void onTouchEnded(Touch& t) override { seen.push_back(t); }
    };
    auto* t = createWithInit<Tracker>();
    t->setTouchEnabled(true);
    scene->addChild(t);
    // Through the view: a 960 x 1600 frame, top-left origin.
    director->getView()->setFrameSize(Size(960, 1600));
    // The frame is twice the 480 x 800 design size and its y runs down, so x is halved and y is
    // halved and flipped: (100, 200) becomes (50, 800 - 100) = (50, 700).
    director->getView()->handleTouch(TouchPhase::Began, 7, 100, 200);
    director->getView()->handleTouch(TouchPhase::Moved, 7, 120, 180);
    director->getView()->handleTouch(TouchPhase::Ended, 7, 140, 160);
    ASSERT_EQ(t->seen.size(), 3u);
    EXPECT_EQ(t->seen[0].id, 7);
    EXPECT_EQ(t->seen[0].getLocation(), Vec2(50, 700));
    EXPECT_EQ(t->seen[1].getLocation(), Vec2(60, 710));
    EXPECT_EQ(t->seen[1].getPreviousLocation(), Vec2(50, 700));
    // The screen y fell from 180 + 20 to 180, yet the delta is +10 in y, because it is measured
    // after the halving and the flip.
    EXPECT_EQ(t->seen[1].getDelta(), Vec2(10, 10));
    // The start stays at the begin's location through the move; the previous location is the one
    // that advances.
    EXPECT_EQ(t->seen[2].getStartLocation(), Vec2(50, 700));
    EXPECT_EQ(t->seen[2].getLocation(), Vec2(70, 720));
}

TEST_F(InputTest, SwallowingStopsTheBeginAndNotSwallowingPassesItOn) {
    Receiver* top = Receiver::make(&log, "top");
    Receiver* below = Receiver::make(&log, "below");
    scene->addChild(below);
    scene->addChild(top);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"top began 0 taken", "top ended 0"}));
    log.clear();
    // `top` still takes the begin but no longer stops it, so one finger gets two owners. Both then
    // hear the end, front first.
    top->setSwallowTouches(false);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"top began 0 taken", "below began 0 taken", "top ended 0", "below ended 0"}));
}

// A menu takes a touch only when it hits one of its items; elsewhere the touch goes on.
TEST_F(InputTest, MenuLikeReceiverTakesOnlyHitsOnItsItems) {
    Receiver* play = Receiver::make(&log, "play");  // the game's input layer, behind
    Receiver* menu = Receiver::make(&log, "menu");
    Node* item = Node::create();
    item->setContentSize(Size(100, 40));
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setPosition(240, 100);
    menu->addChild(item);
    // The lambda holds a plain pointer to the item, which lives as long as the menu does because
    // it is the menu's child.
    menu->takes = [item](const Touch& t) {
        // Node space starts at the item's lower-left corner. The item covers x 190 to 290 and y 80
        // to 120, so (240, 110) becomes (50, 30), a hit, while (400, 600) becomes (210, 520), a
        // miss.
        Vec2 local = item->convertToNodeSpace(t.getLocation());
        return Rect(0, 0, item->getContentSize().width, item->getContentSize().height).containsPoint(local);
    };
    scene->addChild(play);
    scene->addChild(menu, 10);
    tap(0, Vec2(240, 110));  // on the item
    tap(0, Vec2(400, 600));  // beside it
    EXPECT_EQ(log, (Log{"menu began 0 taken", "menu ended 0", "menu began 0 refused", "play began 0 taken",
                        "play ended 0"}));
}

// A popup layer that takes every touch blocks all beneath it, its own buttons still
// answer; a layer without a handler of its own lets touches through.
TEST_F(InputTest, PopupBlocksEverythingBeneathAndPlainLayersAreTransparent) {
    Receiver* board = Receiver::make(&log, "board");
    scene->addChild(board);
    Layer* plain = Layer::create();  // no handler: transparent even when enabled
    plain->setTouchEnabled(true);
    scene->addChild(plain, 5);
    tap(0, Vec2(100, 100));
    EXPECT_EQ(log, (Log{"board began 0 taken", "board ended 0"}));
    log.clear();

    Receiver* popup = Receiver::make(&log, "popup");
    Receiver* button = Receiver::make(&log, "button");
    // The button is a child of the popup and so is asked before it. A tap at x 10 ends with the
    // button; a tap at x 300 is refused there and caught by the popup, never reaching the board.
    button->takes = [](const Touch& t) { return t.getLocation().x < 50; };
    popup->addChild(button);
    scene->addChild(popup, 20);
    tap(0, Vec2(10, 10));
    tap(0, Vec2(300, 300));
    EXPECT_EQ(log, (Log{"button began 0 taken", "button ended 0", "button began 0 refused",
                        "popup began 0 taken", "popup ended 0"}));
    log.clear();
    popup->removeFromParent();
    tap(0, Vec2(300, 300));
    EXPECT_EQ(log, (Log{"board began 0 taken", "board ended 0"}));
}

TEST_F(InputTest, ASecondFingerIsDispatchedSeparatelyWithItsId) {
    Receiver* a = Receiver::make(&log, "a");
    scene->addChild(a);
    input->touchBegan(0, Vec2(1, 1));
    input->touchBegan(1, Vec2(2, 2));
    input->touchMoved(1, Vec2(3, 3));
    // Ending finger 0 must leave finger 1 held, so the count goes from 2 to 1 and the later cancel
    // still finds its owner.
    input->touchEnded(0, Vec2(1, 1));
    EXPECT_EQ(input->activeTouches(), 1u);
    input->touchCancelled(1, Vec2(3, 3));
    EXPECT_EQ(log, (Log{"a began 0 taken", "a began 1 taken", "a moved 1", "a ended 0", "a cancelled 1"}));
    EXPECT_EQ(input->activeTouches(), 0u);
    log.clear();
    // A begin for a finger still held means its end was lost: the old one is cancelled.
    input->touchBegan(4, Vec2(1, 1));
    // The cancel comes before the new begin, so the receiver never sees two open touches with the
    // same id.
    input->touchBegan(4, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"a began 4 taken", "a cancelled 4", "a began 4 taken"}));
}

TEST_F(InputTest, OwnerRemovedMidTouchHearsNothingMore) {
    Receiver* a = Receiver::make(&log, "a");
    scene->addChild(a);
    input->touchBegan(0, Vec2(1, 1));
    a->removeFromParent();  // freed once the dispatcher lets go of it
    // The pointer `a` must not be used from here on. The removed owner gets no cancel either: the
    // log ends with its begin.
    input->touchMoved(0, Vec2(2, 2));
    input->touchEnded(0, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"a began 0 taken"}));
}

TEST_F(InputTest, AHandlerMayRemoveTheNextReceiver) {
    Receiver* front = Receiver::make(&log, "front");
    Receiver* next = Receiver::make(&log, "next");
    // `front` was added last and is asked first. It removes `next` in the middle of the dispatch
    // and refuses, so the begin carries on to a receiver that has just left the scene and must be
    // skipped.
    front->takes = [next](const Touch&) {
        next->removeFromParent();
        return false;
    };
    scene->addChild(next);
    scene->addChild(front);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"front began 0 refused"}));
}

TEST_F(InputTest, BackKeyGoesToEveryKeypadEnabledNodeFrontToBack) {
    Receiver* back = Receiver::make(&log, "back");
    Receiver* front = Receiver::make(&log, "front");
    Receiver* deaf = Receiver::make(&log, "deaf");
    // `deaf` has touches enabled by make() but not the keypad, and it is frontmost, which shows
    // that the two switches are independent.
    back->setKeypadEnabled(true);
    front->setKeypadEnabled(true);
    scene->addChild(back);
    scene->addChild(front, 3);
    scene->addChild(deaf, 4);
    director->getView()->handleBackKey();
    // Unlike a swallowed touch, the key is not stopped by the first node to hear it. In "back
    // back" the first word is the receiver's name.
    EXPECT_EQ(log, (Log{"front back", "back back"}));
}

TEST_F(InputTest, InputWorksWhileThePausedDirectorDrawsAPopup) {
    Receiver* popupButton = Receiver::make(&log, "resume");
    scene->addChild(popupButton);
    director->pause();
    // These frames put the director well into its paused state before the tap; the tap itself is
    // handed to the dispatcher directly and does not wait for a frame.
    frames(3);
    tap(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"resume began 0 taken", "resume ended 0"}));
}

}  // namespace
