package org.pond.bubble;

/**
 * Stand-in for the phone's AdControlFB (android/app/src/main/java/org/pond/bubble/AdControlFB.java):
 * the same static methods and signatures, recording every call and answering the
 * Has... queries as the test set them.
 */
public final class AdControlFB {
    private static final String NAME = "AdControlFB";

    private AdControlFB() {}

    public static void InitBanner(String id) { HostCalls.record(NAME, "InitBanner", id); }
    public static void InitInterstitial(String id) { HostCalls.record(NAME, "InitInterstitial", id); }

    public static boolean HasBanner() { return has("HasBanner"); }
    public static boolean HasInterstitial() { return has("HasInterstitial"); }
    public static boolean HasNative() { return has("HasNative"); }
    public static boolean HasNativeQuit() { return has("HasNativeQuit"); }
    public static boolean HasVideoAd() { return has("HasVideoAd"); }

    public static void ShowBanner() { HostCalls.record(NAME, "ShowBanner"); }
    public static void ShowIntersititial() { HostCalls.record(NAME, "ShowIntersititial"); }
    public static void ShowVideoAd() { HostCalls.record(NAME, "ShowVideoAd"); }
    public static void ShowNative(int x, int y, int width, int height) {
        HostCalls.record(NAME, "ShowNative", x, y, width, height);
    }
    public static void ShowNativeQuit(int x, int y, int width, int height) {
        HostCalls.record(NAME, "ShowNativeQuit", x, y, width, height);
    }
    public static void HideBanner() { HostCalls.record(NAME, "HideBanner"); }
    public static void HideNative() { HostCalls.record(NAME, "HideNative"); }
    public static void HideNativeQuit() { HostCalls.record(NAME, "HideNativeQuit"); }

    private static boolean has(String query) {
        HostCalls.record(NAME, query);
        return HostCalls.answer(NAME, query);
    }
}
