// The scene graph. A Node has a position in its parent's space, an anchor point (in
// fractions of its content size), scale x/y, rotation (degrees, clockwise), opacity,
// colour, visibility, a tag and a z-order. Children are drawn and hit-tested in order
// of z-order, then insertion. A parent retains its children.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pond/base.h"
#include "pond/types.h"

namespace pond {

class Action;
class Renderer;
struct Touch;
enum class KeyCode;

constexpr int kInvalidTag = -1;
constexpr unsigned kRepeatForever = 0xfffffffeu;

class Node : public Ref {
public:
    // Constructors are public so that createWithInit<T>() and subclasses can use them;
    // code outside the engine makes nodes through create...() factories.
    Node();
    ~Node() override;
    static Node* create();
    virtual bool init();

    // --- hierarchy -------------------------------------------------------------
    void addChild(Node* child);  // z 0, tag kept
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();  // with clean-up
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();  // with clean-up
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;             // first child with the tag, or null
    const std::vector<Node*>& getChildren() const;  // in draw order
    std::size_t getChildrenCount() const { return children_.size() - childHoles_; }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int z);  // re-sorts the parent's children
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- geometry ----------------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& a);
    // Layers and scenes place their bottom-left corner at `position` whatever the anchor
    // (the anchor then only centres scaling and rotation).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s);
    float getScale() const;  // scale x (asserts nothing if x != y)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degreesClockwise);
    Rect getBoundingBox() const;  // content rectangle in parent space

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;  // relative to the anchor
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // --- look ----------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const;  // own x cascading parents
    // When on, children's displayed opacity is multiplied by this node's (menus, items).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }

    // --- life on the running scene ------------------------------------------------
    virtual void onEnter();  // resumes this node's actions and timers, then children's
    virtual void onExit();   // pauses them, children first
    virtual void cleanup();  // stops actions and timers, recursively
    bool isRunning() const { return running_; }

    // --- actions (they wait while the node is not running) -----------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling (timers wait while the node is not running) -------------------
    using Callback = std::function<void(float dt)>;
    void scheduleUpdate();                          // calls update(dt) every frame
    void scheduleUpdateWithPriority(int priority);  // lower runs first
    void unscheduleUpdate();
    virtual void update(float dt);
    // First call after `delay` when delay > 0, else after `interval`; then every
    // interval; `repeat` further calls (kRepeatForever for no end). interval 0 = every frame.
    void schedule(const Callback& cb, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(const Callback& cb, float interval, const std::string& key);
    void schedule(const Callback& cb, const std::string& key);  // every frame
    void scheduleOnce(const Callback& cb, float delay, const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // timers and update
    void pause();                   // this node's actions and timers
    void resume();

    // --- input (see pond/input.h for dispatch rules) -------------------------------
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on) { swallowTouches_ = on; }
    bool isSwallowTouches() const { return swallowTouches_; }
    // Return true to take the touch: its moves and end then come here.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void onKeyReleased(KeyCode key);

    // --- drawing -----------------------------------------------------------------------
    // Draws this node and its children (children with z < 0 first) when visible.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    // Draws this node alone; `toWorld` maps content space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);

    // The class name shown in dumps ("Sprite", "PaoPao", ...), from the dynamic type.
    std::string className() const;

protected:
    // Drops the slots of removed children, then sorts if the order changed.
    void sortChildrenIfNeeded() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool keypadEnabled_ = false;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    // A removed child leaves a null slot, dropped in one pass before the children are
    // next walked or handed out, so removing k of n children costs O(n + k), not O(n k).
    mutable std::vector<Node*> children_;
    mutable std::size_t childHoles_ = 0;      // null slots in children_
    mutable std::size_t firstChildHole_ = 0;  // the lowest, when there are any
    mutable std::size_t indexInParent_ = 0;   // own slot in parent_->children_
    mutable bool childrenDirty_ = false;
};

}  // namespace pond
