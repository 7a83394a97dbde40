/*
 * Turns a request to show an advertisement into a static host call on one of two networks. The
 * usual path asks both networks whether they hold one, folds the answers into an availability
 * code, picks a class from that code and calls the show method on it. Nothing is remembered
 * between calls, so availability is asked again for each such show. Hiding and identifier setup
 * skip the choice and address both networks directly.
 */
#include "bridge/AdControl.h"

#include <string>

#include "bridge/AdSettings.h"
#include "bridge/HostClasses.h"
#include "pond/director.h"
#include "pond/hostcall.h"
#include "pond/random.h"
#include "pond/view.h"

using host_classes::kAdControlAdmob;
using host_classes::kAdControlFB;

namespace {

// The availability code of one kind: AdMob is always asked first, and both are asked.
int availability(const char* query) {
    if (!AdControl::checkCanShowAd()) return AdControl::kNone;
    const bool admob = pond::callStaticBool(kAdControlAdmob, query);
    const bool fb = pond::callStaticBool(kAdControlFB, query);
    // The codes are plain enumerators, not bit flags: both ready gives 1, AdMob alone 2, FB alone
    // 3. This case must come first, or the next test would report AdMob alone.
    if (admob && fb) return AdControl::kBoth;
    if (admob) return AdControl::kAdmobOnly;
    if (fb) return AdControl::kFBOnly;
    return AdControl::kNone;
}

// The class to show from, or null when neither network has one.
const char* chooseNetwork(int code) {
    switch (code) {
        case AdControl::kAdmobOnly:
            return kAdControlAdmob;
        case AdControl::kFBOnly:
            return kAdControlFB;
        case AdControl::kBoth:
            return pond::randomInt(0, 1) == 0 ? kAdControlAdmob : kAdControlFB;
        default:
            return nullptr;
    }
}

// A code of kNone yields a null class, so no host method is called and the request ends silently.
void showChosen(int code, const char* method) {
    if (const char* cls = chooseNetwork(code)) pond::callStaticVoid(cls, method);
}

AdControl::PixelRect screenRect(const pond::Rect& rect) {
    pond::View* view = pond::Director::getInstance()->getView();
    // Without a view the scale falls back to 1, so design coordinates pass through unchanged apart
    // from truncation.
    const float sx = view ? view->getScaleX() : 1.0f;
    const float sy = view ? view->getScaleY() : 1.0f;
    return AdControl::toScreenPixels(rect, sx, sy);
}

void showNativeOn(const char* cls, const char* method, const pond::Rect& rect) {
    const AdControl::PixelRect r = screenRect(rect);
    pond::callStaticVoid(cls, method, r.x, r.y, r.width, r.height);
}

void showNativeChosen(int code, const char* method, const pond::Rect& rect) {
    if (const char* cls = chooseNetwork(code)) showNativeOn(cls, method, rect);
}

}  // namespace

void AdControl::Init() {
    initID();
}

void AdControl::initID() {
    // Missing identifiers are passed on as empty strings, so all five init calls are made whether
    // or not the settings file exists.
    const AdSettings ids = AdSettings::load();
    pond::callStaticVoid(kAdControlAdmob, "InitBanner", ids.admobBanner);
    pond::callStaticVoid(kAdControlAdmob, "InitInterstitial", ids.admobInterstitial);
    pond::callStaticVoid(kAdControlAdmob, "InitVideoAd", ids.admobVideo);
    pond::callStaticVoid(kAdControlFB, "InitBanner", ids.fbBanner);
    pond::callStaticVoid(kAdControlFB, "InitInterstitial", ids.fbInterstitial);
}

bool AdControl::checkCanShowAd() {
    return true;
}

int AdControl::checkBannerLoaded() {
    return availability("HasBanner");
}
int AdControl::checkIntersititialLoaded() {
    return availability("HasInterstitial");
}
int AdControl::checkNativeLoaded() {
    return availability("HasNative");
}
int AdControl::checkNativeQuitLoaded() {
    return availability("HasNativeQuit");
}
int AdControl::checkVideoAdLoaded() {
    return availability("HasVideoAd");
}

void AdControl::ShowBanner() {
    if (!checkCanShowAd()) return;
    showChosen(checkBannerLoaded(), "ShowBanner");
}
void AdControl::ShowIntersititial() {
    if (!checkCanShowAd()) return;
    showChosen(checkIntersititialLoaded(), "ShowIntersititial");
}
void AdControl::ShowVideoAd() {
    if (!checkCanShowAd()) return;
    showChosen(checkVideoAdLoaded(), "ShowVideoAd");
}
void AdControl::ShowNative(const pond::Rect& rect) {
    if (!checkCanShowAd()) return;
    showNativeChosen(checkNativeLoaded(), "ShowNative", rect);
}
void AdControl::ShowNativeQuit(const pond::Rect& rect) {
    if (!checkCanShowAd()) return;
    showNativeChosen(checkNativeQuitLoaded(), "ShowNativeQuit", rect);
}
// Goes straight to this network, with no availability query and no random draw.
void AdControl::ShowNativeAdmob(const pond::Rect& rect) {
    showNativeOn(kAdControlAdmob, "ShowNative", rect);
}
void AdControl::ShowNativeFB(const pond::Rect& rect) {
    showNativeOn(kAdControlFB, "ShowNative", rect);
}

// Both networks are told to hide, since no record is kept of which one a show picked.
void AdControl::HideBanner() {
    pond::callStaticVoid(kAdControlAdmob, "HideBanner");
    pond::callStaticVoid(kAdControlFB, "HideBanner");
}
void AdControl::HideNative() {
    pond::callStaticVoid(kAdControlAdmob, "HideNative");
    pond::callStaticVoid(kAdControlFB, "HideNative");
}
void AdControl::HideNativeQuit() {
    pond::callStaticVoid(kAdControlAdmob, "HideNativeQuit");
    pond::callStaticVoid(kAdControlFB, "HideNativeQuit");
}

AdControl::PixelRect AdControl::toScreenPixels(const pond::Rect& rect, float scaleX, float scaleY) {
    // Truncation toward zero, as an int conversion does; products beyond int are clamped
    // rather than undefined.
    auto toInt = [](double v) -> int {
        // The negated comparison is also true for NaN, which then gives 0; a value at or below
        // -2147483648 gives INT32_MIN.
        if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
        if (v >= 2147483647.0) return INT32_MAX;
        return int(v);
    };
    // Each field is truncated by itself, so the right edge can fall a pixel short: at scale 1, x
    // 0.6 becomes 0 and width 10.6 becomes 10, which ends at 10, while the true edge 11.2 would
    // truncate to 11.
    PixelRect r;
    r.x = toInt(double(rect.origin.x * scaleX));
    r.y = toInt(double(rect.origin.y * scaleY));
    r.width = toInt(double(rect.size.width * scaleX));
    r.height = toInt(double(rect.size.height * scaleY));
    return r;
}
