/*
 * Turns SDL's window events into touches, back-key presses and background changes on the host, and
 * paces the frames at 60 a second. pump() empties the event queue and returns false once the
 * window or program is asked to close. Mouse and fingers both get their touch ids from `pointers_`
 * and reach the host in frame pixels. waitForFrame() holds the caller until the next frame is due
 * and returns the time step to advance by.
 */
#include "event_loop.h"

#include <SDL.h>

#include <algorithm>

#include "host.h"
#include "pond/view.h"

namespace host {

namespace {
// The mouse's key: SDL's touch-device id for the mouse, which no real device has.
const PointerIds::Key kMouse{int64_t(SDL_MOUSE_TOUCHID), 0};
}  // namespace

WindowEvents::WindowEvents(Host& host) : host_(host) {}

// Example: a 480 x 800 window over a 960 x 1600 frame gives a scale of 2 both ways, so a click at
// (100, 50) arrives as (200, 100). With no video, no window or a zero size, the scale stays 1.
void WindowEvents::touch(int phase, int id, float windowX, float windowY) {
    // Window coordinates to frame pixels (they differ on high-density displays).
    float sx = 1, sy = 1;
    if (pond::VideoBackend* video = host_.video()) {
        if (auto* window = static_cast<SDL_Window*>(video->nativeWindow())) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            pond::Size frame = video->frameSize();
            if (w > 0 && h > 0) {
                sx = frame.width / float(w);
                sy = frame.height / float(h);
            }
        }
    }
    host_.touch(phase, id, windowX * sx, windowY * sy);
}

// The two states are kept apart so that undoing one does not hide the other: a window restored
// without focus stays in the background.
void WindowEvents::updateLifecycle() {
    host_.setBackground(minimized_ || !focused_);
}

bool WindowEvents::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                // Touch screens also send mouse events; their fingers come below.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // Remembers that the press was seen here, so that mere hovering, or a release
                // without its press, sends no touch.
                mouseDown_ = true;
                touch(int(pond::TouchPhase::Began), pointers_.down(kMouse), float(e.button.x),
                      float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                touch(int(pond::TouchPhase::Moved), pointers_.find(kMouse), float(e.motion.x),
                      float(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                touch(int(pond::TouchPhase::Ended), pointers_.up(kMouse), float(e.button.x),
                      float(e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are fractions of the window.
                pond::Size frame = host_.video() ? host_.video()->frameSize() : pond::Size(480, 800);
                // The device is part of the key, so equal finger numbers on two devices remain two
                // pointers.
                const PointerIds::Key key{int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId)};
                pond::TouchPhase phase = pond::TouchPhase::Moved;
                int id = -1;
                if (e.type == SDL_FINGERDOWN) {
                    phase = pond::TouchPhase::Began;
                    id = pointers_.down(key);
                } else if (e.type == SDL_FINGERUP) {
                    phase = pond::TouchPhase::Ended;
                    id = pointers_.up(key);
                } else {
                    id = pointers_.find(key);
                }
                if (id < 0) break;  // a finger that went down before the window saw it
                // Goes straight to the host, not through touch(): a fraction times the frame size
                // is already in frame pixels. For example, 0.5 across a 480 wide frame is 240, and
                // the window scale must not be applied again.
                host_.touch(int(phase), id, e.tfinger.x * frame.width, e.tfinger.y * frame.height);
                break;
            }
            case SDL_KEYUP:
                // Acts on the release, because a held key repeats its key-down events and would
                // otherwise go back several times.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    host_.backKey();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    default:
                        break;
                }
                // Runs after every window event, also those that change neither flag, such as a
                // move, so the host can be given the same state repeatedly.
                updateLifecycle();
                break;
            default:
                break;
        }
    }
    return true;
}

// Call once per frame. All times are in ticks of SDL's performance counter, and `next_` is the
// tick at which the coming frame is due.
double WindowEvents::waitForFrame() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / 60;
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first call. The frame is due at once, and placing `last_` one period back
    // makes the first step about 1/60 s.
    if (next_ == 0) {
        next_ = now;
        last_ = now - period;
    }
    if (now < next_) {
        // Sleeps for all but the last millisecond and spins through the rest, because SDL_Delay
        // may wake late. With 10 ms left it asks for 9 ms and polls the counter until the frame is
        // due.
        uint64_t waitMs = (next_ - now) * 1000 / freq;
        if (waitMs > 1) SDL_Delay(Uint32(waitMs - 1));
        while ((now = SDL_GetPerformanceCounter()) < next_) {
        }
    }
    // Late by more than a frame: start counting afresh instead of rushing to catch up.
    next_ = (now > next_ + period) ? now + period : next_ + period;
    // Measured from the end of the previous wait, so the step covers the real time between frames
    // and not the nominal 1/60 s.
    double dt = double(now - last_) / double(freq);
    last_ = now;
    // Caps the step: after a 3 second stall the caller advances by 0.1 s rather than jumping 3 s
    // ahead.
    return std::min(dt, 0.1);
}

}  // namespace host
