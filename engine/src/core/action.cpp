// The action base classes and the simple interval and instant actions.
#include "pond/action.h"

#include <cmath>

#include "core/internal.h"
#include "pond/node.h"

namespace pond {
namespace {
// The create() functions here end in this helper, so their callers own no reference; whoever keeps
// an action retains it, as the composites and the action manager do.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

// --- bases ---------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// A null target_ means not running: updates then leave the node alone, and the manager accepts the
// action again. originalTarget_ stays set because ActionManager::removeAction finds the entry
// through it.
void Action::stop() {
    target_ = nullptr;
}

// Without an override, an action is dropped by the manager after its first step.
bool Action::isDone() const {
    return true;
}

bool ActionInterval::initWithDuration(float d) {
    // A negative or NaN duration becomes 0, which completes in its first step.
    duration_ = d > 0 ? d : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first frame counts in full: an action of d seconds ends after d seconds of frames.
    firstTick_ = false;
    // Not capped at the duration: RepeatForever reads the surplus and passes it to the next round.
    elapsed_ += double(dt);
    const double d = duration_;
    // The end test matches isDone(), so the step that finishes the action also delivers a progress
    // of exactly 1. With a duration of 2, an elapsed time of 0.5 gives 0.25; a duration of 0 goes
    // straight to 1 without dividing.
    const double t = (d <= 0 || elapsed_ >= d - priv::kTimeEpsilon) ? 1.0 : elapsed_ / d;
    updateProgress(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ >= double(duration_) - priv::kTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before the update, so code called from it already sees the action as done.
    done_ = true;
    updateProgress(1.0);
}

// --- movement ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Stacking: whatever moved the node since our last step (another action, game
    // code) shifts our path by the same amount.
    const Vec2 current = target_->getPosition();
    // If we left x at 10 and something moved it to 13, start_ grows by 3. With a start of 0 and a
    // delta of 100, progress 0.2 then gives 23, not 20.
    start_ += current - previous_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}

// The destination becomes an offset once, at the start. A node that something else shifts during
// the move therefore ends shifted from end_ by the same amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // Fewer than one jump counts as one; zero would flatten the arc.
    a->jumps_ = jumps > 0 ? jumps : 1;
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Position within the current jump, from 0 to 1. Two jumps at t = 0.25 give 0.5, where 4 * 0.5
    // * 0.5 = 1 puts the node at full height. At t = 1 the remainder is 0, so the arc adds nothing
    // and the node lands on delta_.
    const double frac = std::fmod(double(t) * jumps_, 1.0);
    const float y = float(double(height_) * 4 * frac * (1 - frac)) + delta_.y * t;
    const float x = delta_.x * t;
    const Vec2 current = target_->getPosition();
    start_ += current - previous_;
    const Vec2 next = start_ + Vec2(x, y);
    target_->setPosition(next);
    previous_ = next;
}

// --- scale and rotation ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

// The starting scale is read here and not in create(), so inside a Sequence it is the scale the
// previous part left behind.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->byX_ = scaleX;
    a->byY_ = scaleY;
    return autoreleased(a);
}

// The base call must come first, because it fills startX_ and startY_. A node at scale 2 with a
// factor of 1.5 ends at 3, and each new start multiplies again from the scale it finds.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Computed from start_ alone, so unlike MoveBy it does not stack: a rotation set by other code is
// overwritten at the next step.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round.
    float delta = std::fmod(end_ - start_, 360.0f);
    // From 350 to 10 the remainder is -340, which becomes +20. Exactly 180 either way is left as
    // it is.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    delta_ = delta;
}

// The end sets end_ itself, since the short way may finish a full turn off: 350 + 20 is 370, but
// the node is left at 10.
void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

// --- opacity ------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = float(from_) + (float(to_) - float(from_)) * t;
    // Elastic easing can push t outside 0 to 1, so the value is clamped before the cast. From 0 to
    // 255 at t = 1.2 gives 306, which would wrap to 50.
    target_->setOpacity(uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))));
}

// Fades from whatever opacity the node has at the start; a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->to_ = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    return autoreleased(a);
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

// --- instant actions --------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float) {
    // Nothing is touched after the call, as it may stop the action that is running it.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFuncN::update(float) {
    // Unlike CallFunc, this is skipped when the action has no target.
    if (fn_ && target_) fn_(target_);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

// Removal may stop the composite this action is part of, which is why composites check their own
// target again after each part.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace pond
