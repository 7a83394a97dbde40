/*
 * Implements the scene tree: a parent holds a reference to each child, and a child keeps a plain
 * pointer back. Edits are deferred: adding appends and marks the list dirty, removing leaves a
 * null slot, and sortChildrenIfNeeded compacts and sorts before ordered access. onEnter and onExit
 * carry the running state down the tree and resume or pause each node's timers and actions, which
 * live in the director's scheduler and action manager. Transforms and opacity are computed from
 * plain fields on demand, and visit combines them on the way down while drawing.
 */
#include "pond/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "core/internal.h"
#include "pond/action.h"
#include "pond/director.h"
#include "pond/input.h"
#include "pond/log.h"
#include "pond/render.h"
#include "pond/scheduler.h"

namespace pond {
namespace {
// Shared by all parents and raised on every add or reorder, so no two siblings carry the same
// arrival number (until it wraps).
unsigned long g_arrival = 0;

// Goes through getInstance, which creates a director if there is none. Code that registers work
// uses these two helpers; code that stops or queries work uses priv::currentDirector instead.
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

// Children may add or remove siblings from inside onEnter/onExit/cleanup, so those
// walks go over a retained copy and skip children that left meanwhile. The copies are
// kept one per depth of nesting and reused, so entering, leaving and cleaning up a
// scene allocate nothing once the buffers have grown (main thread only, as the scene
// graph is).
class Snapshot {
public:
    // Takes the buffer for the current depth and claims that depth at once. Snapshots must
    // therefore end in the reverse order of their creation, as local variables do.
    explicit Snapshot(const std::vector<Node*>& children) : list_(buffer(depth_++)) {
        for (Node* child : children)
            if (child) list_.emplace_back(child);
    }
    ~Snapshot() {
        // Released from the end, and taken out before release: a destructor that
        // runs here may take another snapshot (one level deeper).
        while (!list_.empty()) {
            RefPtr<Node> last = std::move(list_.back());
            list_.pop_back();
        }
        // Lowered last: until the list is empty, a nested snapshot must not be handed this same
        // buffer.
        --depth_;
    }
    // A copy would lower depth_ a second time for one claimed level.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    std::vector<RefPtr<Node>>::iterator begin() { return list_.begin(); }
    std::vector<RefPtr<Node>>::iterator end() { return list_.end(); }

private:
    static std::vector<RefPtr<Node>>& buffer(std::size_t depth) {
        // Each buffer stays in place as more are added; never destroyed, so a scene
        // left from a static destructor at exit still finds them.
        static auto* buffers = new std::vector<std::vector<RefPtr<Node>>*>();
        while (buffers->size() <= depth) buffers->push_back(new std::vector<RefPtr<Node>>());
        // The outer vector may reallocate as it grows, but it holds pointers, so references to the
        // inner vectors held by outer snapshots stay valid.
        return *(*buffers)[depth];
    }
    static inline std::size_t depth_ = 0;
    std::vector<RefPtr<Node>>& list_;
};

// Stopping actions releases what the action manager held, which may be the node's
// last owner: these methods keep the node alive until they return. Inside a
// destructor (count already 0) there is nothing to keep.
class KeepAlive {
public:
    // With the count at 0, a retain and release pair would go 0, 1, 0 and delete the object a
    // second time.
    explicit KeepAlive(Node* n) : node_(n->referenceCount() > 0 ? n : nullptr) {
        if (node_) node_->retain();
    }
    ~KeepAlive() {
        if (node_) node_->release();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Node* node_;
};
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        if (!child) continue;
        // Cleared before the release, because a child with other owners survives and must not
        // point back to a destroyed parent. Null entries are slots left by removeChild.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    childHoles_ = 0;
    // Whatever is still registered for this node must not outlive it.
    if (Director* d = priv::currentDirector()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
    }
}

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

// --- hierarchy -----------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child keeps the z order and tag it already has. The null tests only avoid a dereference
    // here; the three-argument overload reports the null.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: %s already has a parent; ignored", child->className().c_str());
        return;
    }
    // Starts at this node, so adding a node to itself is refused too. A loop in the parent chain
    // would make walks such as getNodeToWorldTransform endless.
    for (Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    // This is the parent's own reference; removeChild or the parent's destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = ++g_arrival;
    // The new slot is at the end even if null slots exist earlier; compaction and sorting correct
    // the index later.
    child->indexInParent_ = children_.size();
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last so that onEnter sees the child fully linked. Below a node that is not running,
    // the child enters later with its parent.
    if (running_) child->onEnter();
}

// With cleanup false, the child's timers and actions stay registered, paused by onExit if it was
// running, and go on when it is added to a running parent again.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // Keep it alive through onExit/cleanup even if a handler drops other references.
    child->retain();
    // Runs while parent_ is still set, so the child's handlers can still reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Handlers may have reordered or removed it; its slot index follows every move.
    const std::size_t i = child->indexInParent_;
    // If a handler already removed the child, that nested call gave up the parent's reference, and
    // only the temporary one is left to release.
    if (child->parent_ == this && i < children_.size() && children_[i] == child) {
        // Leaving a null instead of erasing keeps the other indexes valid, also for a visit that
        // is looping over the slots. firstChildHole_ tracks the lowest null so that compaction can
        // start there.
        children_[i] = nullptr;
        if (childHoles_ == 0 || i < firstChildHole_) firstChildHole_ = i;
        ++childHoles_;
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children added by handlers during the loop are not in the copy and stay. Those that left
    // meanwhile are ignored by removeChild's parent test.
    Snapshot copy(children_);
    for (auto& child : copy) removeChild(child.get(), cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    // Also closes the null slots, which the loop relies on when it dereferences each child. When
    // several children share a tag, the first in draw order is returned.
    sortChildrenIfNeeded();
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// The reference is to the live list: adding, removing or sorting children changes what the caller
// is looping over.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = localZOrder;
    child->orderOfArrival_ = ++g_arrival;  // last among equals, as if added now
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Without a parent there is nothing to sort; the value is stored and used by addChild(child).
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::sortChildrenIfNeeded() const {
    if (childHoles_) {
        // Slides the remaining children down in order. With A, null, B, null, C the first hole is
        // 1: B moves to 1, C to 2, and the size becomes 3.
        std::size_t kept = firstChildHole_;
        for (std::size_t i = firstChildHole_; i < children_.size(); ++i) {
            if (Node* child = children_[i]) {
                child->indexInParent_ = kept;
                children_[kept++] = child;
            }
        }
        children_.resize(kept);
        childHoles_ = 0;
    }
    // Compaction keeps the relative order, so removals alone need no sort.
    if (!childrenDirty_) return;
    // (z, arrival) is a total order, so the plain sort is stable and allocates nothing.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    // removeChild finds a child's slot through this index, so it must be rewritten after each
    // sort.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
    childrenDirty_ = false;
}

// --- geometry -------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    // The geometry setters only store values. Transforms are rebuilt from these fields at each
    // query, so there is no cache to invalidate.
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}
float Node::getScale() const {
    // Reports the x scale only; after setScale(2, 3) the result is 2.
    return scaleX_;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
}

Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    // All four corners are needed because rotation can make any of them the extreme one. A 100 x
    // 50 node at scale 1 turned by 90 degrees gives a box 50 wide and 100 high, in the parent's
    // space.
    Vec2 p[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                 t.apply({contentSize_.width, contentSize_.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform Node::getNodeToParentTransform() const {
    // Content space -> parent space: move the anchor to the origin, scale, rotate
    // clockwise (y up), then move to the position (the anchor's place in the parent,
    // or the bottom-left corner's when the anchor is ignored for positioning).
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    float x = position_.x, y = position_.y;
    // For size 100 x 50, anchor (0.5, 0.5) and position (200, 100), the pivot becomes (250, 125),
    // which puts the unscaled corner at (200, 100). Scaling and rotation still turn about the
    // anchor: at scale 2 the corner lands at (150, 75).
    if (ignoreAnchor_) {
        x += ax;
        y += ay;
    }
    // These defaults let unrotated nodes skip the trigonometry and keep exact values.
    float cr = 1, sr = 0;
    if (rotation_ != 0) {
        const double rad = double(rotation_) * M_PI / 180.0;
        cr = float(std::cos(rad));
        sr = float(std::sin(rad));
    }
    AffineTransform t;
    t.a = cr * scaleX_;
    t.b = -sr * scaleX_;
    t.c = sr * scaleY_;
    t.d = cr * scaleY_;
    // Chosen so that the anchor (ax, ay) maps exactly to (x, y). With ax 50, x 200 and scale 2, tx
    // is 200 - 100 = 100, and content x 50 maps to 2 * 50 + 100 = 200.
    t.tx = x - (t.a * ax + t.c * ay);
    t.ty = y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The nearest parent is applied first and the root last; swapping the operands of concat would
    // give a different result.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The AR variants measure from the anchor, in unscaled content units. For a 100 x 50 node with
    // anchor (0.5, 0.5), point (0, 0) stands for content point (50, 25).
    Vec2 a(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    return convertToWorldSpace(nodePoint + a);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    Vec2 a(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    return convertToNodeSpace(worldPoint) - a;
}

// --- look -----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned parentOpacity = 255;
    // The walk up ends at the first parent that does not cascade. Opacity 128 under a cascading
    // parent displayed at 128 gives 128 * 128 / 255 = 64, rounded down.
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->getDisplayedOpacity();
    return uint8_t(unsigned(opacity_) * parentOpacity / 255u);
}

// --- life on the running scene ---------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by a handler enters at once through
    // addChild; the loop's running_ test then keeps it from entering twice.
    running_ = true;
    resume();
    sortChildrenIfNeeded();
    Snapshot copy(children_);
    for (auto& child : copy)
        if (child->parent_ == this && running_ && !child->running_) child->onEnter();
}

void Node::onExit() {
    {
        // The inner scope releases the copied references before this node pauses. Children leave
        // first, while this node still counts as running.
        Snapshot copy(children_);
        for (auto& child : copy)
            if (child->parent_ == this && child->running_) child->onExit();
    }
    pause();
    running_ = false;
}

void Node::cleanup() {
    // Covers the whole method: the unscheduled callbacks, like the actions, may hold the last
    // reference to this node.
    KeepAlive keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    Snapshot copy(children_);
    for (auto& child : copy)
        if (child->parent_ == this) child->cleanup();
}

// --- actions --------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    ActionManager* m = actionManager();
    // Off the running scene, actions wait until onEnter resumes them.
    m->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    KeepAlive keep(this);
    // Without a director nothing is registered, so the stop methods do nothing rather than create
    // one.
    if (Director* d = priv::currentDirector()) d->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (!action) return;
    KeepAlive keep(this);
    if (Director* d = priv::currentDirector()) d->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    KeepAlive keep(this);
    if (Director* d = priv::currentDirector()) d->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* d = priv::currentDirector();
    return d ? d->getActionManager()->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    Director* d = priv::currentDirector();
    return d ? d->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ----------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Scheduler* s = scheduler();
    // The second half of the paused test keeps a new update from running on a node that is on the
    // scene but was paused by hand. The lambda captures a plain pointer and does not retain the
    // node; the destructor's unscheduleAllForTarget removes it in time.
    s->scheduleUpdate(this, priority, !running_ || s->isTargetPaused(this), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (Director* d = priv::currentDirector()) d->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Callback& cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!cb) {
        log("Node::schedule: empty callback for key \"%s\" ignored", key.c_str());
        return;
    }
    Scheduler* s = scheduler();
    s->schedule(cb, this, interval, repeat, delay, !running_ || s->isTargetPaused(this), key);
}

void Node::schedule(const Callback& cb, float interval, const std::string& key) {
    schedule(cb, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const Callback& cb, const std::string& key) {
    schedule(cb, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const Callback& cb, float delay, const std::string& key) {
    // Passes repeat 0 where the other shorthands pass kRepeatForever.
    schedule(cb, 0.0f, 0, delay, key);
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = priv::currentDirector();
    return d && d->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unschedule(const std::string& key) {
    if (Director* d = priv::currentDirector()) d->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = priv::currentDirector()) d->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Affects this node only; children keep running unless they are paused themselves, as onExit
    // does for each node in turn.
    if (Director* d = priv::currentDirector()) {
        d->getScheduler()->pauseTarget(this);
        d->getActionManager()->pauseTarget(this);
    }
}

void Node::resume() {
    if (Director* d = priv::currentDirector()) {
        d->getScheduler()->resumeTarget(this);
        d->getActionManager()->resumeTarget(this);
    }
}

// --- input -------------------------------------------------------------------------------

void Node::setTouchEnabled(bool on) {
    touchEnabled_ = on;
}
bool Node::onTouchBegan(Touch&) {
    // InputDispatcher records a node as an owner of the touch only on true, so by default the
    // moved, ended and cancelled handlers are not called, even with touch enabled.
    return false;
}
void Node::onTouchMoved(Touch&) {}
void Node::onTouchEnded(Touch&) {}
void Node::onTouchCancelled(Touch&) {}
void Node::onKeyReleased(KeyCode) {}

// --- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hides the whole subtree, since children are reached only from here.
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    const uint8_t displayed = uint8_t(unsigned(opacity_) * parentOpacity / 255u);
    // Without cascading the children start again from full opacity, matching getDisplayedOpacity.
    const uint8_t forChildren = cascadeOpacity_ ? displayed : 255;
    sortChildrenIfNeeded();
    // By index over the slots as they are now: a child removed meanwhile leaves a null
    // slot behind (skipped), one added meanwhile waits for the next frame.
    std::size_t i = 0;
    // The count is fixed up front to leave out late additions, and the size is tested again
    // because a compaction during the loop can shrink the list.
    const std::size_t n = children_.size();
    for (; i < n && i < children_.size() && (!children_[i] || children_[i]->zOrder_ < 0); ++i)
        if (Node* child = children_[i]) child->visit(renderer, toWorld, forChildren);
    // Drawn between the two loops: children with z -1, 0 and 3 give the order -1, this node, 0, 3.
    draw(renderer, toWorld, displayed);
    for (; i < n && i < children_.size(); ++i)
        if (Node* child = children_[i]) child->visit(renderer, toWorld, forChildren);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The buffer comes from malloc and is freed below; on failure it is null, which free accepts,
    // and the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Strips the leading namespace only, so pond::Node is reported as Node.
    if (name.compare(0, 6, "pond::") == 0) name.erase(0, 6);
    return name;
}

}  // namespace pond
