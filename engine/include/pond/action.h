// Actions: things that change a node over time. Interval actions have a duration and
// reach their end state after exactly that many seconds of frames; instant actions
// (call-backs) run in the frame in which what precedes them in a sequence ends.
// Position actions (move-by, move-to, jump-by) stack: two running on one node add
// their displacements. All factories return autoreleased objects.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "pond/base.h"
#include "pond/types.h"

namespace pond {

class Node;
class Texture;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;   // advance by dt seconds
    virtual void update(float t) = 0;  // set progress t in [0, 1]
    // The same in double precision; composites (sequence, spawn, repeat, animate)
    // override it so that their parts start and end exactly on time.
    virtual void updateProgress(double t) { update(float(t)); }
    virtual bool isDone() const;
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // May be called while running: progress continues from the elapsed time. A part
    // of a sequence or spawn is timed by its composite: change the composite's duration
    // (which scales its parts), not the part's.
    virtual void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float d);
    double elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// --- movement and transforms ------------------------------------------------
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    Vec2 end_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    float byX_ = 1, byY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0, start_ = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float end_ = 0, start_ = 0, delta_ = 0;
};

// --- opacity --------------------------------------------------------------------
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);  // to 255
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);  // to 0
};

// --- time and composition -----------------------------------------------------------
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

// Runs actions one after another; its duration is the sum.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    void setDuration(float d) override;  // scales every part proportionally
    ~Sequence() override;

protected:
    void computeEnds();
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // cumulative end times
    int current_ = -1;
};

// Runs actions together; its duration is the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    void setDuration(float d) override;  // scales every part proportionally
    ~Spawn() override;

protected:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;              // per part: reached its end
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    void setDuration(float d) override;  // the inner action gets d / times
    bool isDone() const override;
    ~Repeat() override;

protected:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1, total_ = 0;
    double nextEnd_ = 0;
};

// Repeats forever; time left over when the inner action ends carries into the next round.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_; }
    void update(float) override {}
    bool isDone() const override { return false; }
    ~RepeatForever() override;

protected:
    ActionInterval* inner_ = nullptr;
};

// --- call-backs ---------------------------------------------------------------------
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

protected:
    std::function<void()> fn_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;

protected:
    std::function<void(Node*)> fn_;
};

// Removes the target from its parent with clean-up (safe from inside its own actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// --- easing -----------------------------------------------------------------------------
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;       // inner->update(ease(t))
    void setDuration(float d) override;  // the inner action's too
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_; }
    ~ActionEase() override;

protected:
    bool initWithAction(ActionInterval* inner);
    ActionInterval* inner_ = nullptr;
};
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* a);
    float ease(float t) const override;  // 1 - cos(t * pi / 2)
};
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* a);
    float ease(float t) const override;  // sin(t * pi / 2)
};
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* a);
    float ease(float t) const override;  // -0.5 * (cos(pi * t) - 1)
};
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* a, float period = 0.3f);
    float ease(float t) const override;

protected:
    float period_ = 0.3f;
};
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* a, float period = 0.3f);
    float ease(float t) const override;

protected:
    float period_ = 0.3f;
};

// --- frame animation --------------------------------------------------------------------
// A list of frames shown `delay` seconds each. Frames are textures (one file per frame).
class Animation : public Ref {
public:
    static Animation* create(const std::vector<Texture*>& frames, float delayPerUnit);
    const std::vector<RefPtr<Texture>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    float duration() const { return delay_ * float(frames_.size()); }
    // A new animation of the same frames in the opposite order, with the same delay and
    // restore setting (autoreleased).
    Animation* reversed() const;

private:
    std::vector<RefPtr<Texture>> frames_;
    float delay_ = 0;
    bool restore_ = false;
};

// Plays an Animation once on a Sprite; restores the original texture at the end when
// the animation asks for it.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    Animation* getAnimation() const { return animation_.get(); }
    // A fresh action playing the frames backwards (last frame first), as long as this one.
    Animate* reverse() const;

protected:
    RefPtr<Animation> animation_;
    RefPtr<Texture> original_;
    int shown_ = -1;
};

// --- the manager ------------------------------------------------------------------
// Holds running actions per target (retaining target and action while any runs).
// Safe against targets removed or actions stopped from inside an action's call-back.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    struct Impl;

private:
    Impl* impl_;
};

}  // namespace pond
