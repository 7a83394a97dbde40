/*
 * Registers with the recorder the static host methods and JNI signatures the bridge calls: a
 * common set for both ad classes, then one extra for AdMob and one for the activity.
 */
#include "bridge/HostCatalogue.h"

#include "bridge/HostClasses.h"
#include "pond/hostcall.h"

void addHostCatalogue(pond::HostCallRecorder& recorder) {
    using namespace host_classes;
    // Names must match the strings in AdControl.cpp letter for letter, so ShowIntersititial keeps
    // its spelling beside InitInterstitial.
    for (const char* cls : {kAdControlAdmob, kAdControlFB}) {
        for (const char* m : {"InitBanner", "InitInterstitial"})
            recorder.addKnownMethod(cls, m, "(Ljava/lang/String;)V");
        for (const char* m : {"HasBanner", "HasInterstitial", "HasNative", "HasNativeQuit", "HasVideoAd"})
            recorder.addKnownMethod(cls, m, "()Z");
        for (const char* m :
             {"ShowBanner", "ShowIntersititial", "ShowVideoAd", "HideBanner", "HideNative", "HideNativeQuit"})
            recorder.addKnownMethod(cls, m, "()V");
        for (const char* m : {"ShowNative", "ShowNativeQuit"}) recorder.addKnownMethod(cls, m, "(IIII)V");
    }
    // AdControl::initID sends a video identifier to AdMob alone, so this entry stands outside the
    // loop.
    recorder.addKnownMethod(kAdControlAdmob, "InitVideoAd", "(Ljava/lang/String;)V");
    recorder.addKnownMethod(kAppActivity, "buyItem", "(Ljava/lang/String;)V");
}
