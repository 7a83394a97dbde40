// How the fixed 480 x 800 design area is fitted to a device frame. The view stretches
// the design area over the whole frame (exact fit); these factors are what screens use
// to undo the stretch on content that must keep its proportions.
#pragma once

struct ScreenFit {
    float a = 0;               // frame width / 480
    float b = 0;               // frame height / 800
    bool isScaleX = false;     // the frame is relatively wider than 480:800
    float scale = 1;           // a / b when isScaleX, else 1
    bool setsScaleBg = false;  // scaleBg is only written when !isScaleX
    float scaleBg = 0;         // b / a when !isScaleX
    float ratio = 0;           // the ratio just computed (a / b or b / a), for the log line
};

ScreenFit computeScreenFit(float frameWidth, float frameHeight);
