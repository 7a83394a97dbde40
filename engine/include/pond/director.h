// The director runs scenes and the frame loop.
//
// mainLoop(dt), in this order: run the queued main-thread functions; unless paused,
// advance actions, then per-frame updates, then timers; switch to the pending scene
// (the outgoing scene exits, is cleaned up and released after the incoming one was
// built); draw; drain the autorelease pool. While the animation is stopped mainLoop
// does nothing at all. Input is delivered between frames.
#pragma once
#include <memory>

#include "pond/action.h"
#include "pond/base.h"
#include "pond/input.h"
#include "pond/render.h"
#include "pond/scheduler.h"
#include "pond/types.h"

namespace pond {

class Scene;
class View;

class Director {
public:
    static Director* getInstance();
    // Tears everything down (running scene, scheduler, actions, pool) for a fresh start.
    static void destroyInstance();

    View* getView() const { return view_.get(); }
    void setView(View* view);

    void runWithScene(Scene* scene);  // the first scene; enters at once
    void replaceScene(Scene* scene);  // switches at the end of the current/next frame
    Scene* getRunningScene() const { return running_.get(); }

    void pause();  // actions, updates and timers stop; input still works
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();  // mainLoop does nothing until startAnimation
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void end();  // purge at the next mainLoop; then hasEnded()
    bool hasEnded() const { return ended_; }
    bool isEnding() const { return endRequested_; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;  // the design size
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return frames_; }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    InputDispatcher* getInputDispatcher() { return &input_; }
    // The renderer the backend chose; NullRenderer when none was set.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    ~Director();

private:
    Director();
    void purge();
    void setNextScene();

    RefPtr<View> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Scheduler scheduler_;
    ActionManager actions_;
    InputDispatcher input_;
    NullRenderer nullRenderer_;
    Renderer* renderer_ = &nullRenderer_;
    bool paused_ = false, animating_ = true, endRequested_ = false, ended_ = false;
    bool displayStats_ = false;
    float contentScale_ = 1.0f;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long frames_ = 0;
};

}  // namespace pond
