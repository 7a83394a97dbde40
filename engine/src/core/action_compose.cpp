// Composite actions: sequence, spawn, repeat, repeat-forever.
//
// Parts are driven by progress in double precision computed from the composite's own
// elapsed time, so a part ends (and a following call-back runs) in exactly the frame
// in which its share of the time is reached. A part's call-back may stop the whole
// composite (a node removing itself): after every part the composite checks that it
// still has a target before going on.
#include <algorithm>

#include "core/internal.h"
#include "pond/action.h"
#include "pond/log.h"

namespace pond {
namespace {
std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& in, const char* who) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (FiniteTimeAction* a : in) {
        if (!a) {
            log("%s: null part skipped", who);
            continue;
        }
        a->retain();
        out.push_back(a);
    }
    return out;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* a : parts) a->release();
    parts.clear();
}
}  // namespace

// --- Sequence -----------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->actions_ = retainedParts(actions, "Sequence");
    s->computeEnds();
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    releaseParts(actions_);
}

void Sequence::computeEnds() {
    ends_.resize(actions_.size());
    double sum = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        sum += double(actions_[i]->getDuration());
        ends_[i] = sum;
    }
    duration_ = float(sum);
}

void Sequence::setDuration(float d) {
    if (d < 0) d = 0;
    if (duration_ > 0) {
        const double factor = double(d) / double(duration_);
        for (FiniteTimeAction* a : actions_) a->setDuration(float(double(a->getDuration()) * factor));
        computeEnds();
    }
    duration_ = d;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;
}

void Sequence::stop() {
    if (current_ >= 0 && current_ < int(actions_.size()) && actions_[current_]->getTarget())
        actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateProgress(t);
}

void Sequence::updateProgress(double t) {
    const int n = int(actions_.size());
    if (n == 0 || !target_) return;
    const bool toEnd = t >= 1.0;
    const double time = t * ends_.back();
    if (current_ < 0) {
        current_ = 0;
        actions_[0]->startWithTarget(target_);
    }
    while (current_ < n) {
        FiniteTimeAction* part = actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (toEnd || time >= end - priv::kTimeEpsilon) {
            part->updateProgress(1.0);
            if (part->getTarget()) part->stop();
            if (!target_) return;  // stopped from inside the part
            if (++current_ < n) actions_[current_]->startWithTarget(target_);
            continue;
        }
        const double span = end - begin;
        part->updateProgress(span > 0 ? std::max(0.0, time - begin) / span : 1.0);
        return;
    }
}

// --- Spawn --------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->actions_ = retainedParts(actions, "Spawn");
    s->finished_.assign(s->actions_.size(), 0);
    float longest = 0;
    for (FiniteTimeAction* a : s->actions_) longest = std::max(longest, a->getDuration());
    s->duration_ = longest;
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    releaseParts(actions_);
}

void Spawn::setDuration(float d) {
    if (d < 0) d = 0;
    if (duration_ > 0) {
        const double factor = double(d) / double(duration_);
        for (FiniteTimeAction* a : actions_) a->setDuration(float(double(a->getDuration()) * factor));
    }
    duration_ = d;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateProgress(t);
}

void Spawn::updateProgress(double t) {
    const bool toEnd = t >= 1.0;
    const double time = t * double(duration_);
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i];
        const double d = part->getDuration();
        if (toEnd || time >= d - priv::kTimeEpsilon) {
            finished_[i] = 1;
            part->updateProgress(1.0);
            if (part->getTarget()) part->stop();
        } else {
            part->updateProgress(time / d);
        }
    }
}

// --- Repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return nullptr;
    }
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    r->duration_ = action->getDuration() * float(times);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::setDuration(float d) {
    if (d < 0) d = 0;
    if (times_ > 0) inner_->setDuration(d / float(times_));
    duration_ = d;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    nextEnd_ = inner_->getDuration();
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (total_ < times_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return total_ >= times_ || ActionInterval::isDone();
}

void Repeat::update(float t) {
    updateProgress(t);
}

void Repeat::updateProgress(double t) {
    const bool toEnd = t >= 1.0;
    const double innerD = inner_->getDuration();
    const double time = t * innerD * times_;
    // From the current round, not from the start: setDuration may have changed innerD.
    nextEnd_ = double(total_ + 1) * innerD;
    while (total_ < times_ && target_) {
        if (toEnd || time >= nextEnd_ - priv::kTimeEpsilon) {
            inner_->updateProgress(1.0);
            if (inner_->getTarget()) inner_->stop();
            if (!target_) return;
            ++total_;
            nextEnd_ = double(total_ + 1) * innerD;
            if (total_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        const double begin = nextEnd_ - innerD;
        inner_->updateProgress(innerD > 0 ? std::max(0.0, time - begin) / innerD : 1.0);
        return;
    }
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A round that ended mid-frame hands the rest of the frame to the next round, so
    // the rhythm does not slip by a fraction of a frame each time.
    for (int rounds = 0; target_ && inner_->isDone(); ++rounds) {
        const double excess = std::max(0.0, inner_->getElapsed() - double(inner_->getDuration()));
        // A round ends as in Repeat: stopped, then started afresh (a frame animation
        // that restores its original frame must not take its own last frame as the original).
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length inner action runs once per frame; a huge dt catches up at most
        // this many rounds in one frame.
        if (double(inner_->getDuration()) <= priv::kTimeEpsilon || rounds >= 1000) break;
        inner_->step(float(excess));
    }
}

}  // namespace pond
