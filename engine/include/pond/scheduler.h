// The scheduler: per-frame updates and interval timers per target, pause/resume per
// target, and a thread-safe queue of functions run on the main thread at the start of
// the next frame. Times accumulate in double precision and compare with a tolerance of
// 1e-6 s, so 60 frames of 1/60 s are exactly one second.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pond {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame update of `target`; lower priority numbers run first, equal ones in
    // the order they were scheduled. Re-scheduling a target replaces its update.
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& cb);
    void unscheduleUpdate(void* target);

    // Interval timer keyed by (target, key). First call after `delay` when delay > 0,
    // else after `interval`; then every `interval`, at most once per frame, without
    // drift; `repeat` further calls after the first (kRepeatForever: no end).
    // Scheduling an existing key again replaces its interval, repeat and delay.
    void schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);  // timers and update
    void unscheduleAll();                       // every target's (the director's end)
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe: queue fn to run on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> fn);
    void runQueuedFunctions();  // called by the director

    // Advance by dt: per-frame updates in priority order, then timers. Safe against
    // (un)scheduling from inside callbacks.
    void update(float dt);

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace pond
