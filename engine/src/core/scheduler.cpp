#include "pond/scheduler.h"

#include <algorithm>
#include <unordered_set>

#include "core/internal.h"
#include "pond/node.h"

namespace pond {

// Entries live on the heap so that callbacks may (un)schedule while the lists are being
// walked: removal only marks an entry dead, and dead entries are freed after the walk.
// Freeing an entry destroys its callback, which may hold the last reference to a node
// whose destructor unschedules in turn: so an entry is always taken out of every list
// before it is deleted, and no list is being walked while entries are deleted.
struct Scheduler::Impl {
    struct Update {
        void* target;
        int priority;
        unsigned long seq;
        Callback cb;
        bool paused;
        bool dead;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback cb;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, executed = 0;
        bool forever = false, useDelay = false, paused = false;
        bool dead = false;
    };

    std::vector<Update*> updates;         // sorted by (priority, seq)
    std::vector<Update*> pendingUpdates;  // scheduled during update(); merged after it
    std::vector<Timer*> timers;           // in order of scheduling
    std::unordered_set<void*> pausedTargets;
    unsigned long seq = 0;
    bool updating = false;
    bool needsPurge = false;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue, running;

    void insertUpdate(Update* u) {
        // After every entry of lower or equal priority: equal ones keep their order.
        auto pos = std::upper_bound(updates.begin(), updates.end(), u->priority,
                                    [](int p, const Update* e) { return p < e->priority; });
        updates.insert(pos, u);
    }

    std::vector<Update*> deadUpdates;  // purge(): unlinked, deleted after
    std::vector<Timer*> deadTimers;

    ~Impl() { clearAll(); }

    // Unlinks everything first, then deletes: callbacks destroyed here may unschedule.
    void clearAll() {
        std::vector<Update*> u, p;
        std::vector<Timer*> t;
        u.swap(updates);
        p.swap(pendingUpdates);
        t.swap(timers);
        for (Update* e : u) delete e;
        for (Update* e : p) delete e;
        for (Timer* e : t) delete e;
    }

    Timer* findTimer(void* target, const std::string& key) const {
        for (Timer* t : timers)
            if (!t->dead && t->target == target && t->key == key) return t;
        return nullptr;
    }

    void killUpdate(void* target) {
        for (auto it = pendingUpdates.begin(); it != pendingUpdates.end(); ++it) {
            if ((*it)->target != target) continue;
            Update* u = *it;
            pendingUpdates.erase(it);
            delete u;
            return;
        }
        for (auto it = updates.begin(); it != updates.end(); ++it) {
            Update* u = *it;
            if (u->dead || u->target != target) continue;
            if (updating) {
                u->dead = true;
                needsPurge = true;
            } else {
                updates.erase(it);
                delete u;
            }
            return;  // at most one live update per target
        }
    }

    void killTimer(Timer* t) {
        if (updating) {
            t->dead = true;
            needsPurge = true;
        } else {
            timers.erase(std::find(timers.begin(), timers.end(), t));
            delete t;
        }
    }

    // Moves the dead entries of `list` to `dead`, keeping the order of the rest.
    template <class E>
    static void unlinkDead(std::vector<E*>& list, std::vector<E*>& dead) {
        std::size_t kept = 0;
        for (E* e : list) {
            if (e->dead)
                dead.push_back(e);
            else
                list[kept++] = e;
        }
        list.resize(kept);
    }

    void purge() {
        needsPurge = false;
        unlinkDead(updates, deadUpdates);
        unlinkDead(timers, deadTimers);
        // The lists are consistent now; what these deletions unschedule is erased
        // from them directly (no walk is running). The buffers keep their capacity.
        for (std::size_t i = 0; i < deadUpdates.size(); ++i) delete deadUpdates[i];
        deadUpdates.clear();
        for (std::size_t i = 0; i < deadTimers.size(); ++i) delete deadTimers[i];
        deadTimers.clear();
    }

    bool anyEntries(void* target) const {
        for (Update* u : updates)
            if (!u->dead && u->target == target) return true;
        for (Update* u : pendingUpdates)
            if (u->target == target) return true;
        for (Timer* t : timers)
            if (!t->dead && t->target == target) return true;
        return false;
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() {
    delete impl_;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& cb) {
    impl_->killUpdate(target);
    auto* u = new Impl::Update{target, priority, impl_->seq++, cb, paused, false};
    if (impl_->updating)
        impl_->pendingUpdates.push_back(u);
    else
        impl_->insertUpdate(u);
    if (paused)
        impl_->pausedTargets.insert(target);
    else
        resumeTarget(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    impl_->killUpdate(target);
}

void Scheduler::schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Scheduling a key again starts it afresh with the new values (and callback).
    if (Impl::Timer* old = impl_->findTimer(target, key)) impl_->killTimer(old);
    auto* t = new Impl::Timer;
    t->target = target;
    t->key = key;
    t->cb = cb;
    t->interval = interval > 0 ? double(interval) : 0.0;
    t->delay = delay > 0 ? double(delay) : 0.0;
    t->repeat = repeat;
    t->forever = repeat == kRepeatForever;
    t->useDelay = delay > 0;
    t->paused = paused;
    impl_->timers.push_back(t);
    if (paused)
        impl_->pausedTargets.insert(target);
    else
        resumeTarget(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Impl::Timer* t = impl_->findTimer(target, key)) impl_->killTimer(t);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Impl& m = *impl_;
    m.killUpdate(target);
    if (m.updating) {
        for (Impl::Timer* t : m.timers)
            if (!t->dead && t->target == target) {
                t->dead = true;
                m.needsPurge = true;
            }
    } else {
        // Unlink all of the target's timers before deleting any (see the top).
        std::vector<Impl::Timer*> gone;
        std::size_t kept = 0;
        for (Impl::Timer* t : m.timers) {
            if (t->target == target)
                gone.push_back(t);
            else
                m.timers[kept++] = t;
        }
        m.timers.resize(kept);
        for (Impl::Timer* t : gone) delete t;
    }
    m.pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    Impl& m = *impl_;
    if (m.updating) {
        std::vector<Impl::Update*> pending;
        pending.swap(m.pendingUpdates);
        for (Impl::Update* u : m.updates) u->dead = true;
        for (Impl::Timer* t : m.timers) t->dead = true;
        m.needsPurge = true;
        m.pausedTargets.clear();
        for (Impl::Update* u : pending) delete u;
    } else {
        m.pausedTargets.clear();
        m.clearAll();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(void* target) {
    for (Impl::Update* u : impl_->updates)
        if (u->target == target) u->paused = true;
    for (Impl::Update* u : impl_->pendingUpdates)
        if (u->target == target) u->paused = true;
    for (Impl::Timer* t : impl_->timers)
        if (t->target == target) t->paused = true;
    // Only remembered while the target has something to pause; a node asks with
    // its own running state when it schedules.
    if (impl_->anyEntries(target)) impl_->pausedTargets.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    if (impl_->pausedTargets.erase(target) == 0 && !impl_->anyEntries(target)) return;
    for (Impl::Update* u : impl_->updates)
        if (u->target == target) u->paused = false;
    for (Impl::Update* u : impl_->pendingUpdates)
        if (u->target == target) u->paused = false;
    for (Impl::Timer* t : impl_->timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    return impl_->pausedTargets.count(target) != 0;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(impl_->queueMutex);
    impl_->queue.push_back(std::move(fn));
}

void Scheduler::runQueuedFunctions() {
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        if (impl_->queue.empty()) return;
        impl_->running.swap(impl_->queue);
    }
    // Functions queued while these run wait for the next frame.
    for (auto& fn : impl_->running) fn();
    impl_->running.clear();
}

void Scheduler::update(float dt) {
    Impl& m = *impl_;
    m.updating = true;
    // Entries scheduled during this update count time from the next one: new updates
    // wait in pendingUpdates, new timers are appended beyond the count walked here.
    for (Impl::Update* u : m.updates) {
        if (u->dead || u->paused) continue;
        u->cb(dt);
    }
    const std::size_t timerCount = m.timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Impl::Timer* t = m.timers[i];
        if (t->dead || t->paused) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed < due - priv::kTimeEpsilon) continue;
        // Fire at most once per frame and keep the remainder, so the rhythm does not drift.
        float passed = float(t->interval == 0 && !t->useDelay ? dt : t->elapsed);
        t->elapsed = t->interval == 0 && !t->useDelay ? 0.0 : std::max(0.0, t->elapsed - due);
        t->useDelay = false;
        ++t->executed;
        bool last = !t->forever && t->executed > t->repeat;
        if (last) {
            t->dead = true;  // the callback may schedule the same key again
            m.needsPurge = true;
        }
        t->cb(passed);
    }
    m.updating = false;
    if (m.needsPurge) m.purge();
    if (!m.pendingUpdates.empty()) {
        for (Impl::Update* u : m.pendingUpdates) m.insertUpdate(u);
        m.pendingUpdates.clear();
    }
}

}  // namespace pond
