// The ad control: static functions that drive the two advertisement networks through the
// host's classes AdControlAdmob and AdControlFB (bridge/HostClasses.h). For each kind of
// advertisement both networks are asked whether one is ready, and it is shown from the one
// that has it; when both have one, a network is drawn at random. No state of its own.
// Only GAMEAddition calls it, on the game thread.
#pragma once
#include "pond/types.h"

class AdControl {
public:
    // Availability codes of the check...Loaded functions.
    enum { kNone = 0, kBoth = 1, kAdmobOnly = 2, kFBOnly = 3 };

    static void Init();  // initID()
    static void initID();
    static bool checkCanShowAd();  // always true

    static int checkBannerLoaded();
    static int checkIntersititialLoaded();
    static int checkNativeLoaded();
    static int checkNativeQuitLoaded();
    static int checkVideoAdLoaded();

    static void ShowBanner();
    static void ShowIntersititial();
    static void ShowVideoAd();
    static void ShowNative(const pond::Rect& rect);      // rect in design coordinates
    static void ShowNativeQuit(const pond::Rect& rect);  // rect in design coordinates
    static void ShowNativeAdmob(const pond::Rect& rect);
    static void ShowNativeFB(const pond::Rect& rect);

    static void HideBanner();
    static void HideNative();
    static void HideNativeQuit();

    // Design rectangle to screen pixels (x, width by the view's horizontal scale, y,
    // height by its vertical one), each truncated toward zero.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static PixelRect toScreenPixels(const pond::Rect& rect, float scaleX, float scaleY);
};
