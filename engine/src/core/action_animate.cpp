// Frame animation: a list of textures shown one after another on a sprite.
#include <cmath>

#include "core/internal.h"
#include "pond/action.h"
#include "pond/log.h"
#include "pond/sprite.h"

namespace pond {

Animation* Animation::create(const std::vector<Texture*>& frames, float delayPerUnit) {
    auto* a = new Animation();
    a->frames_.reserve(frames.size());
    std::size_t missing = 0;
    for (Texture* t : frames) {
        if (t)
            a->frames_.emplace_back(t);
        else
            ++missing;
    }
    // A missing image was already logged by the texture cache; the rest still plays.
    if (missing) log("Animation: %zu missing frame(s) left out", missing);
    a->delay_ = delayPerUnit > 0 ? delayPerUnit : 0;
    a->autorelease();
    return a;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: null animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->initWithDuration(animation->duration());
    a->animation_ = animation;
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite)
        log("Animate: target %s is not a sprite; nothing will show",
            target ? target->className().c_str() : "null");
    original_ = sprite ? sprite->getTexture() : nullptr;
    shown_ = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->restoreOriginalFrame()) sprite->setTexture(original_.get());
    original_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    updateProgress(t);
}

void Animate::updateProgress(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    // Frame i shows while elapsed is in [i * delay, (i + 1) * delay); the end shows the last.
    const int n = int(frames.size());
    int index = n - 1;
    const double delay = animation_->delayPerUnit();
    if (t < 1.0 && delay > 0) {
        const double elapsed = t * delay * n;
        index = int(std::floor((elapsed + priv::kTimeEpsilon) / delay));
        if (index > n - 1) index = n - 1;
        if (index < 0) index = 0;
    }
    if (index != shown_) {
        sprite->setTexture(frames[std::size_t(index)].get());
        shown_ = index;
    }
}

}  // namespace pond
