// The window's side of the host: SDL events turned into touches, the Back key and
// lifecycle changes, and 60 Hz frame pacing.
#pragma once
#include <cstdint>

#include "pointer_ids.h"

namespace host {

class Host;

class WindowEvents {
public:
    explicit WindowEvents(Host& host);
    // Handles every pending event; false once the window was closed.
    bool pump();
    // Sleeps until the next 1/60 s tick; returns the seconds since the previous frame
    // (at most 0.1, so a stall does not make the game jump).
    double waitForFrame();

private:
    void touch(int phase, int id, float windowX, float windowY);
    void updateLifecycle();

    Host& host_;
    PointerIds pointers_;
    bool mouseDown_ = false;
    bool minimized_ = false, focused_ = true;
    uint64_t last_ = 0, next_ = 0;
};

}  // namespace host
