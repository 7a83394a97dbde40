#include "pond/scheduler.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/internal.h"
#include "pond/node.h"

namespace pond {

// Entries live on the heap so that callbacks may (un)schedule while the lists are being
// walked. Each target has a record (its update, its timers, whether it is paused) and
// each (target, key) a map entry, so every call about one target touches only that
// target's entries. A removed entry leaves the walked lists as a dead husk, taken out
// in one pass after the walk or, between frames, once husks outnumber the live entries.
// Freeing an entry's callback may drop the last reference to a node whose destructor
// unschedules in turn: so an entry is always unlinked from every index before its
// callback is destroyed, and no list is compacted while one is being walked.
struct Scheduler::Impl {
    struct Update {
        void* target;
        int priority;
        unsigned long seq;
        Callback cb;
        bool paused;
        bool dead = false;
        bool pending = false;  // in pendingUpdates, not yet in updates
    };
    struct Timer {
        void* target;
        std::string key;
        Callback cb;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, executed = 0;
        bool forever = false, useDelay = false, paused = false;
        bool dead = false;
        Timer* prev = nullptr;  // the target's timers, in order of scheduling
        Timer* next = nullptr;
        std::size_t hash = 0;  // of (target, key), for the key index
    };
    struct Target {
        Update* update = nullptr;  // the live one, if any
        Timer* first = nullptr;
        Timer* last = nullptr;
        bool paused = false;  // remembered while the target has entries (see pauseTarget)
        bool empty() const { return !update && !first; }
    };
    // Timers by (target, key): open addressing over a flat array of timer pointers,
    // probed linearly. A timer keeps its hash, so removing it compares pointers only
    // and touches nothing but the array. Growing happens only when scheduling.
    class KeyIndex {
    public:
        static std::size_t hashOf(const void* target, const std::string& key) {
            std::size_t h =
                std::hash<std::string>()(key) ^ (std::hash<const void*>()(target) * 0x9e3779b97f4a7c15ull);
            return h ^ (h >> 29);
        }
        Timer* find(const void* target, const std::string& key) const {
            if (slots_.empty()) return nullptr;
            const std::size_t h = hashOf(target, key);
            for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
                Timer* t = slots_[i];
                if (!t) return nullptr;
                if (t != tomb() && t->hash == h && t->target == target && t->key == key) return t;
            }
        }
        void insert(Timer* t) {  // t's key is not in the index
            t->hash = hashOf(t->target, t->key);
            if ((used_ + 1) * 4 > slots_.size() * 3) rebuild(live_ + 1);
            std::size_t i = t->hash & mask_;
            while (slots_[i] && slots_[i] != tomb()) i = (i + 1) & mask_;
            if (!slots_[i]) ++used_;
            slots_[i] = t;
            ++live_;
        }
        void erase(const Timer* t) {
            if (slots_.empty()) return;
            for (std::size_t i = t->hash & mask_; slots_[i]; i = (i + 1) & mask_) {
                if (slots_[i] == t) {
                    slots_[i] = tomb();  // keeps the probe chains of later keys intact
                    --live_;
                    return;
                }
            }
        }
        void clear() {
            std::fill(slots_.begin(), slots_.end(), nullptr);
            live_ = used_ = 0;
        }

    private:
        static Timer* tomb() {
            static Timer marker;
            return &marker;
        }
        // Room for `need` keys at most half full; tombstones are dropped.
        void rebuild(std::size_t need) {
            std::size_t size = 16;
            while (size < 2 * need) size *= 2;
            std::vector<Timer*> old(size, nullptr);
            old.swap(slots_);
            mask_ = size - 1;
            live_ = used_ = 0;
            for (Timer* t : old) {
                if (!t || t == tomb()) continue;
                std::size_t i = t->hash & mask_;
                while (slots_[i]) i = (i + 1) & mask_;
                slots_[i] = t;
                ++live_;
                ++used_;
            }
        }

        std::vector<Timer*> slots_;  // null: never used; tomb(): removed
        std::size_t mask_ = 0;
        std::size_t live_ = 0, used_ = 0;  // used_: live and tombstones
    };

    std::vector<Update*> updates;         // sorted by (priority, seq); may hold husks
    std::vector<Update*> pendingUpdates;  // scheduled during update(); merged after it
    std::vector<Timer*> timers;           // in order of scheduling; may hold husks
    std::unordered_map<void*, Target> targets;
    KeyIndex byKey;
    std::size_t updateHusks = 0, timerHusks = 0;
    unsigned long seq = 0;
    bool updating = false;
    bool purging = false;
    int depth = 0;  // public calls in progress (callbacks destroyed may call back in)

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue, running;

    std::vector<Update*> deadUpdates;  // purge(): unlinked, deleted after
    std::vector<Timer*> deadTimers;

    // Compacts the lists when a public call returns to its caller outside any walk.
    class Call {
    public:
        explicit Call(Impl& m) : m_(m) { ++m_.depth; }
        ~Call() {
            if (--m_.depth == 0) m_.compactIfWorthIt();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Impl& m_;
    };

    ~Impl() { clearAll(); }

    // Unlinks everything first, then deletes: callbacks destroyed here may unschedule.
    void clearAll() {
        std::vector<Update*> u, p;
        std::vector<Timer*> t;
        u.swap(updates);
        p.swap(pendingUpdates);
        t.swap(timers);
        targets.clear();
        byKey.clear();
        updateHusks = timerHusks = 0;
        for (Update* e : u) delete e;
        for (Update* e : p) delete e;
        for (Timer* e : t) delete e;
    }

    void insertUpdate(Update* u) {
        // After every entry of lower or equal priority: equal ones keep their order.
        auto pos = std::upper_bound(updates.begin(), updates.end(), u->priority,
                                    [](int p, const Update* e) { return p < e->priority; });
        updates.insert(pos, u);
    }

    Target* findTarget(void* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }
    const Target* findTarget(void* target) const {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    // A record with nothing scheduled and no pause to remember goes.
    void dropIfEmpty(void* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.empty() && !it->second.paused) targets.erase(it);
    }

    Timer* findTimer(void* target, const std::string& key) const { return byKey.find(target, key); }

    // Takes a live timer out of its target's record and the key map; it stays in
    // `timers` as a husk.
    void unlinkTimer(Timer* t, Target& rec) {
        byKey.erase(t);
        if (t->prev)
            t->prev->next = t->next;
        else
            rec.first = t->next;
        if (t->next)
            t->next->prev = t->prev;
        else
            rec.last = t->prev;
        t->prev = t->next = nullptr;
        t->dead = true;
        ++timerHusks;
    }

    // Removes one live timer. During a walk its callback (perhaps the running one)
    // stays until the purge; otherwise it is destroyed now, after the unlinking.
    void killTimer(Timer* t) {
        Target* rec = findTarget(t->target);
        unlinkTimer(t, *rec);
        dropIfEmpty(t->target);
        Callback gone;
        if (!updating) gone.swap(t->cb);
    }

    void killUpdate(void* target) {
        Target* rec = findTarget(target);
        if (!rec || !rec->update) return;
        Update* u = rec->update;
        rec->update = nullptr;
        dropIfEmpty(target);
        u->dead = true;
        Callback gone;
        // A pending update has not run in this walk: its callback can go now.
        if (u->pending || !updating) gone.swap(u->cb);
        if (!u->pending) ++updateHusks;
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
        purging = true;
        unlinkDead(updates, deadUpdates);
        unlinkDead(timers, deadTimers);
        updateHusks = timerHusks = 0;
        // The lists are consistent now; what these deletions unschedule only marks
        // entries dead (compacted later). The buffers keep their capacity.
        for (std::size_t i = 0; i < deadUpdates.size(); ++i) delete deadUpdates[i];
        deadUpdates.clear();
        for (std::size_t i = 0; i < deadTimers.size(); ++i) delete deadTimers[i];
        deadTimers.clear();
        purging = false;
    }

    // Between frames every husk's callback is gone already (it goes at once outside a
    // walk, and the purge after a walk takes the rest), so husks are deleted in place.
    // They are taken out once they outnumber the live entries, so a run of removals
    // costs a constant per removal.
    template <class E>
    static void deleteHusks(std::vector<E*>& list) {
        std::size_t kept = 0;
        for (E* e : list) {
            if (e->dead)
                delete e;
            else
                list[kept++] = e;
        }
        list.resize(kept);
    }

    void compactIfWorthIt() {
        if (updating || purging) return;
        if (updateHusks > 16 && 2 * updateHusks > updates.size()) {
            deleteHusks(updates);
            updateHusks = 0;
        }
        if (timerHusks > 16 && 2 * timerHusks > timers.size()) {
            deleteHusks(timers);
            timerHusks = 0;
        }
    }

    void setPaused(Target& rec, bool paused) {
        if (rec.update) rec.update->paused = paused;
        for (Timer* t = rec.first; t; t = t->next) t->paused = paused;
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() {
    delete impl_;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& cb) {
    Impl& m = *impl_;
    Impl::Call call(m);
    m.killUpdate(target);
    auto* u = new Impl::Update{target, priority, m.seq++, cb, paused};
    if (m.updating) {
        u->pending = true;
        m.pendingUpdates.push_back(u);
    } else {
        m.insertUpdate(u);
    }
    Impl::Target& rec = m.targets[target];
    rec.update = u;
    if (paused)
        rec.paused = true;
    else
        resumeTarget(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    Impl::Call call(*impl_);
    impl_->killUpdate(target);
}

void Scheduler::schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Impl& m = *impl_;
    Impl::Call call(m);
    // Scheduling a key again starts it afresh with the new values (and callback).
    if (Impl::Timer* old = m.findTimer(target, key)) m.killTimer(old);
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
    m.timers.push_back(t);
    Impl::Target& rec = m.targets[target];
    t->prev = rec.last;
    if (rec.last)
        rec.last->next = t;
    else
        rec.first = t;
    rec.last = t;
    m.byKey.insert(t);
    if (paused)
        rec.paused = true;
    else
        resumeTarget(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Impl::Call call(*impl_);
    if (Impl::Timer* t = impl_->findTimer(target, key)) impl_->killTimer(t);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Impl& m = *impl_;
    Impl::Call call(m);
    auto it = m.targets.find(target);
    if (it == m.targets.end()) return;
    // Unlink the target's update and timers before destroying any callback (see the top).
    Impl::Update* u = it->second.update;
    Impl::Timer* first = it->second.first;
    m.targets.erase(it);
    if (u) {
        u->dead = true;
        if (!u->pending) ++m.updateHusks;
    }
    for (Impl::Timer* t = first; t; t = t->next) {
        m.byKey.erase(t);
        t->dead = true;
        ++m.timerHusks;
    }
    // During a walk the purge after it destroys them (one may be running); a pending
    // update has not run and goes now. The husks stay in the lists until compaction,
    // which waits for this call to return.
    if (u && (u->pending || !m.updating)) {
        Callback gone;
        gone.swap(u->cb);
    }
    if (m.updating) return;
    for (Impl::Timer* t = first; t; t = t->next) {
        Callback gone;
        gone.swap(t->cb);
    }
}

void Scheduler::unscheduleAll() {
    Impl& m = *impl_;
    Impl::Call call(m);
    if (m.updating) {
        std::vector<Impl::Update*> pending;
        pending.swap(m.pendingUpdates);
        for (Impl::Update* u : m.updates) u->dead = true;
        for (Impl::Timer* t : m.timers) t->dead = true;
        m.updateHusks = m.updates.size();
        m.timerHusks = m.timers.size();
        m.targets.clear();
        m.byKey.clear();
        for (Impl::Update* u : pending) delete u;
    } else {
        m.clearAll();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(void* target) {
    Impl::Target* rec = impl_->findTarget(target);
    if (!rec) return;
    impl_->setPaused(*rec, true);
    // Only remembered while the target has something to pause; a node asks with
    // its own running state when it schedules.
    if (!rec->empty()) rec->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    Impl::Target* rec = impl_->findTarget(target);
    if (!rec) return;
    rec->paused = false;
    impl_->setPaused(*rec, false);
    impl_->dropIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    const Impl::Target* rec = impl_->findTarget(target);
    return rec && rec->paused;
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
        t->elapsed += double(dt);
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed < due - priv::kTimeEpsilon) continue;
        // Fire at most once per frame and keep the remainder, so the rhythm does not drift.
        const bool everyFrame = t->interval == 0 && !t->useDelay;
        const float passed = everyFrame ? dt : float(t->elapsed);
        t->elapsed = everyFrame ? 0.0 : std::max(0.0, t->elapsed - due);
        t->useDelay = false;
        ++t->executed;
        bool last = !t->forever && t->executed > t->repeat;
        if (last) m.killTimer(t);  // the callback may schedule the same key again
        t->cb(passed);
    }
    m.updating = false;
    if (m.updateHusks || m.timerHusks) m.purge();
    if (!m.pendingUpdates.empty()) {
        for (Impl::Update* u : m.pendingUpdates) {
            if (u->dead) {
                delete u;  // its callback went when it was unscheduled
                continue;
            }
            u->pending = false;
            m.insertUpdate(u);
        }
        m.pendingUpdates.clear();
    }
}

}  // namespace pond
