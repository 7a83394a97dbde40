#include "pond/input.h"

#include "pond/director.h"
#include "pond/node.h"
#include "pond/scene.h"

namespace pond {
namespace {
enum Phase { kMoved, kEnded, kCancelled };

// Appends the nodes under `node` in draw order (children with z < 0, the node, the
// rest); with `visibleOnly`, hidden nodes and everything below them are left out.
template <class Pred>
void collect(Node* node, bool visibleOnly, const Pred& wanted, std::vector<RefPtr<Node>>& out) {
    if (visibleOnly && !node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], visibleOnly, wanted, out);
    if (wanted(node)) out.emplace_back(node);
    for (; i < children.size(); ++i) collect(children[i], visibleOnly, wanted, out);
}

// Still a receiver: on the running scene, enabled, and it and its ancestors visible
// (an earlier handler may have hidden or removed it).
bool stillReceives(const Node* node) {
    if (!node->isRunning() || !node->isTouchEnabled()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

void InputDispatcher::touchBegan(int id, const Vec2& designPoint) {
    // A new begin for a finger we still track means its end was lost: cancel the old one.
    if (active_.count(id)) touchCancelled(id, designPoint);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;

    receivers_.clear();
    collect(
        scene, true, [](const Node* n) { return n->isTouchEnabled(); }, receivers_);
    std::vector<RefPtr<Node>> receivers;
    receivers.swap(receivers_);  // handlers may dispatch again; keep ours apart

    Active taken;
    taken.touch.id = id;
    taken.touch.location = taken.touch.previousLocation = taken.touch.startLocation = designPoint;
    // Front to back: the reverse of draw order.
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        Node* node = it->get();
        if (!stillReceives(node)) continue;
        Touch touch = taken.touch;
        if (node->onTouchBegan(touch)) {
            taken.owners.emplace_back(node);
            if (node->isSwallowTouches()) break;
        }
    }
    receivers.clear();
    if (receivers_.capacity() < receivers.capacity()) receivers_.swap(receivers);
    if (!taken.owners.empty()) active_[id] = std::move(taken);
}

void InputDispatcher::dispatchToOwners(int id, const Vec2& designPoint, int phase) {
    auto it = active_.find(id);
    if (it == active_.end()) return;  // nobody took this finger's begin
    Active& a = it->second;
    a.touch.previousLocation = a.touch.location;
    a.touch.location = designPoint;
    const Touch touch = a.touch;
    std::vector<RefPtr<Node>> owners;
    if (phase == kMoved) {
        owners = a.owners;
    } else {
        owners = std::move(a.owners);
        active_.erase(it);  // before the handlers, which may begin new touches
    }
    for (auto& owner : owners) {
        // An owner that left the running scene (removed, scene replaced) hears nothing more.
        if (!owner->isRunning()) continue;
        Touch t = touch;
        if (phase == kMoved)
            owner->onTouchMoved(t);
        else if (phase == kEnded)
            owner->onTouchEnded(t);
        else
            owner->onTouchCancelled(t);
    }
}

void InputDispatcher::touchMoved(int id, const Vec2& designPoint) {
    dispatchToOwners(id, designPoint, kMoved);
}
void InputDispatcher::touchEnded(int id, const Vec2& designPoint) {
    dispatchToOwners(id, designPoint, kEnded);
}
void InputDispatcher::touchCancelled(int id, const Vec2& designPoint) {
    dispatchToOwners(id, designPoint, kCancelled);
}

void InputDispatcher::keyReleased(KeyCode key) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::vector<RefPtr<Node>> receivers;
    collect(
        scene, false, [](const Node* n) { return n->isKeypadEnabled(); }, receivers);
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        Node* node = it->get();
        if (node->isRunning() && node->isKeypadEnabled()) node->onKeyReleased(key);
    }
}

void InputDispatcher::reset() {
    active_.clear();
}

}  // namespace pond
