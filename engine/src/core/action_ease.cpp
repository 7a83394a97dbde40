// Easing: the inner action's progress goes through a curve (the usual formulas with
// amplitude 1; elastic with a period, 0.3 by default).
#include <cmath>

#include "pond/action.h"
#include "pond/log.h"

namespace pond {
namespace {
constexpr double kPi = 3.14159265358979323846;

}  // namespace

// The inner action must not be null; the create() functions check that first. The reference taken
// here is released in the destructor.
bool ActionEase::initWithAction(ActionInterval* inner) {
    inner->retain();
    inner_ = inner;
    duration_ = inner->getDuration();
    return true;
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// The inner action is driven by progress, not by step(), so its own elapsed time stays at 0 and
// only this action's clock counts.
void ActionEase::update(float t) {
    inner_->updateProgress(double(ease(t)));
}

void ActionEase::setDuration(float d) {
    inner_->setDuration(d);
    // Read back because the inner action may adjust the value: a Sequence turns a negative
    // duration into 0.
    duration_ = inner_->getDuration();
}

// A null inner action gives a null result, which Sequence and Spawn log and leave out.
#define POND_EASE_CREATE(Class)                \
    Class* Class::create(ActionInterval* a) {  \
        if (!a) {                              \
            log(#Class ": null inner action"); \
            return nullptr;                    \
        }                                      \
        auto* e = new Class();                 \
        e->initWithAction(a);                  \
        e->autorelease();                      \
        return e;                              \
    }
POND_EASE_CREATE(EaseSineIn)
POND_EASE_CREATE(EaseSineOut)
POND_EASE_CREATE(EaseSineInOut)
#undef POND_EASE_CREATE

EaseElasticIn* EaseElasticIn::create(ActionInterval* a, float period) {
    if (!a) {
        log("EaseElasticIn: null inner action");
        return nullptr;
    }
    auto* e = new EaseElasticIn();
    e->initWithAction(a);
    // ease() divides by the period, so zero or less falls back to the default.
    e->period_ = period > 0 ? period : 0.3f;
    e->autorelease();
    return e;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* a, float period) {
    if (!a) {
        log("EaseElasticOut: null inner action");
        return nullptr;
    }
    auto* e = new EaseElasticOut();
    e->initWithAction(a);
    e->period_ = period > 0 ? period : 0.3f;
    e->autorelease();
    return e;
}

// Starts slowly: t = 0.5 gives about 0.29. The early returns keep both ends exact despite rounding
// in the cosine.
float EaseSineIn::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return float(1.0 - std::cos(double(t) * kPi / 2));
}

// Starts fast: t = 0.5 gives about 0.71.
float EaseSineOut::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return float(std::sin(double(t) * kPi / 2));
}

// Slow at both ends: 0.25 gives about 0.15, and 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return float(-0.5 * (std::cos(kPi * double(t)) - 1.0));
}

float EaseElasticIn::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift makes the curve reach 1 at t = 1. Before that it swings below 0:
    // with period 0.3, t = 0.85 gives about -0.35.
    const double p = period_, s = p / 4, u = double(t) - 1;
    return float(-std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p));
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Overshoots early and settles: with period 0.3, t = 0.15 gives about 1.35, so the inner
    // action must accept progress above 1.
    const double p = period_, s = p / 4, u = double(t);
    return float(std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1.0);
}

}  // namespace pond
