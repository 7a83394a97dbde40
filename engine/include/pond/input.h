// Touches and keys. The host reports frame points (top-left origin, y down); the view
// turns them into design points. Dispatch rules:
//  - receivers are the running scene's nodes with touches enabled whose node and
//    ancestors are visible, asked front to back in draw order;
//  - a receiver that returns true from onTouchBegan takes that touch: it alone gets
//    the touch's moves and its end (or cancel); if it swallows (default) nobody behind
//    it is asked, otherwise the rest are still offered the begin;
//  - each finger is dispatched separately with its own id;
//  - the Back key goes to every keypad-enabled node of the running scene, front to back.
#pragma once
#include <unordered_map>
#include <vector>

#include "pond/base.h"
#include "pond/types.h"

namespace pond {

class Node;

enum class KeyCode { Back, Menu, Other };

struct Touch {
    int id = 0;
    Vec2 location;  // design space
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

class InputDispatcher {
public:
    void touchBegan(int id, const Vec2& designPoint);
    void touchMoved(int id, const Vec2& designPoint);
    void touchEnded(int id, const Vec2& designPoint);
    void touchCancelled(int id, const Vec2& designPoint);
    void keyReleased(KeyCode key);
    // Forget every taken touch (scene changes); pending ends go nowhere.
    void reset();
    std::size_t activeTouches() const { return active_.size(); }

private:
    void dispatchToOwners(int id, const Vec2& designPoint, int phase);

    struct Active {
        Touch touch;
        std::vector<RefPtr<Node>> owners;  // receivers that took the begin
    };
    std::unordered_map<int, Active> active_;
    std::vector<RefPtr<Node>> receivers_;  // reused between events
};

}  // namespace pond
