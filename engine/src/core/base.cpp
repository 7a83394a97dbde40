#include "pond/base.h"

#include <atomic>

#include "pond/log.h"

namespace pond {
namespace {
std::atomic<long> g_live{0};
}  // namespace

Ref::Ref() {
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    if (refs_ <= 0) {
        // Over-release is a bug in the caller; refuse rather than free twice.
        log("Ref: release of an object without references (%p)", static_cast<void*>(this));
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

long Ref::liveCount() {
    return g_live.load(std::memory_order_relaxed);
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pending_.push_back(object);
}

void AutoreleasePool::drain() {
    // Objects autoreleased by destructors during the drain wait for the next one.
    // Swapping keeps both buffers' capacity, so a steady frame allocates nothing.
    draining_.swap(pending_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

}  // namespace pond
