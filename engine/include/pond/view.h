// The view: the device frame (in pixels) and the design resolution mapped onto it.
// Under the exact-fit policy the design area fills the frame in both directions
// (no letterbox, aspect not kept): visible size = design size, visible origin (0, 0).
#pragma once
#include <string>

#include "pond/base.h"
#include "pond/types.h"

namespace pond {

enum class ResolutionPolicy { ExactFit };

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class View : public Ref {
public:
    // The frame size new views get; the host sets it (window size, --size).
    static void setPlatformFrameSize(const Size& pixels);
    static Size getPlatformFrameSize();
    static void setSurfaceAttributes(const SurfaceAttributes& a);
    static SurfaceAttributes getSurfaceAttributes();

    static View* create(const std::string& viewName);
    const std::string& getViewName() const { return name_; }

    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    float getScaleX() const;  // frame pixels per design unit
    float getScaleY() const;

    // Frame point (top-left origin, y down) to design point (bottom-left, y up).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    // Host entry points: convert and hand to the director's input dispatcher.
    void handleTouch(TouchPhase phase, int id, float frameX, float frameY);
    void handleBackKey();

private:
    std::string name_;
    Size frame_{480, 800};
    Size design_{480, 800};
};

}  // namespace pond
