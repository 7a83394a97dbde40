/*
 * Compares the two stretch factors: 960 x 1280 gives 2 and 1.6, so scale is 1.25; 960 x 1920 gives
 * 2 and 2.4, so scaleBg is 1.2.
 */
#include "app/ScreenFit.h"

ScreenFit computeScreenFit(float frameWidth, float frameHeight) {
    ScreenFit fit;
    fit.a = frameWidth / 480.0f;
    fit.b = frameHeight / 800.0f;
    if (fit.a > fit.b) {
        fit.isScaleX = true;
        fit.scale = fit.a / fit.b;
        fit.ratio = fit.scale;
    } else {
        fit.isScaleX = false;
        fit.scale = 1.0f;
        fit.setsScaleBg = true;
        fit.scaleBg = fit.b / fit.a;
        fit.ratio = fit.scaleBg;
    }
    return fit;
}
