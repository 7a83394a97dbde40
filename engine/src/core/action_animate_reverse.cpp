// Frame animations played backwards (a blink that opens again, a line that fades back).
#include "pond/action.h"
#include "pond/texture.h"

namespace pond {

Animation* Animation::reversed() const {
    auto* a = new Animation();
    a->frames_.assign(frames_.rbegin(), frames_.rend());
    a->delay_ = delay_;
    a->restore_ = restore_;
    a->autorelease();
    return a;
}

Animate* Animate::reverse() const {
    return Animate::create(animation_->reversed());
}

}  // namespace pond
