package org.pond.bubble;

import android.view.Gravity;
import android.view.ViewGroup;
import android.widget.FrameLayout;
import com.facebook.ads.Ad;
import com.facebook.ads.AdError;
import com.facebook.ads.AdListener;
import com.facebook.ads.AdSize;
import com.facebook.ads.AdView;
import com.facebook.ads.AudienceNetworkAds;
import com.facebook.ads.InterstitialAd;
import com.facebook.ads.InterstitialAdListener;

/**
 * Audience Network behind the static methods the game calls (on its own thread). Every
 * SDK call runs on the UI thread; the Has... queries read flags the SDK's listeners keep.
 * No rewarded video or native advertisement here: those queries answer false.
 */
public final class AdControlFB {
    private static AppActivity activity;
    private static AdView banner;
    private static volatile boolean bannerLoaded;
    private static InterstitialAd interstitial;
    private static volatile boolean interstitialLoaded;

    private AdControlFB() {}

    static void attach(AppActivity a) {
        activity = a;
        AudienceNetworkAds.initialize(a);
    }

    private static void ui(Runnable r) {
        if (activity != null) activity.runOnUiThread(r);
    }

    public static void InitBanner(final String placement) {
        ui(() -> {
            banner = new AdView(activity, placement, AdSize.BANNER_HEIGHT_50);
            FrameLayout.LayoutParams p = new FrameLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                    ViewGroup.LayoutParams.WRAP_CONTENT, Gravity.BOTTOM);
            activity.addContentView(banner, p);
            banner.setVisibility(android.view.View.GONE);
            banner.loadAd(banner.buildLoadAdConfig().withAdListener(new AdListener() {
                @Override
                public void onError(Ad ad, AdError error) { bannerLoaded = false; }

                @Override
                public void onAdLoaded(Ad ad) { bannerLoaded = true; }

                @Override
                public void onAdClicked(Ad ad) {}

                @Override
                public void onLoggingImpression(Ad ad) {}
            }).build());
        });
    }

    public static void InitInterstitial(final String placement) {
        ui(() -> {
            interstitial = new InterstitialAd(activity, placement);
            loadInterstitial();
        });
    }

    private static void loadInterstitial() {
        interstitialLoaded = false;
        interstitial.loadAd(interstitial.buildLoadAdConfig().withAdListener(new InterstitialAdListener() {
            @Override
            public void onInterstitialDisplayed(Ad ad) {}

            @Override
            public void onInterstitialDismissed(Ad ad) { loadInterstitial(); }

            @Override
            public void onError(Ad ad, AdError error) { interstitialLoaded = false; }

            @Override
            public void onAdLoaded(Ad ad) { interstitialLoaded = true; }

            @Override
            public void onAdClicked(Ad ad) {}

            @Override
            public void onLoggingImpression(Ad ad) {}
        }).build());
    }

    public static boolean HasBanner() { return bannerLoaded; }
    public static boolean HasInterstitial() { return interstitialLoaded; }
    public static boolean HasNative() { return false; }
    public static boolean HasNativeQuit() { return false; }
    public static boolean HasVideoAd() { return false; }

    public static void ShowBanner() {
        ui(() -> { if (banner != null) banner.setVisibility(android.view.View.VISIBLE); });
    }

    public static void HideBanner() {
        ui(() -> { if (banner != null) banner.setVisibility(android.view.View.GONE); });
    }

    public static void ShowIntersititial() {
        ui(() -> {
            if (interstitial != null && interstitialLoaded && !interstitial.isAdInvalidated()) interstitial.show();
        });
    }

    public static void ShowVideoAd() {}
    public static void ShowNative(int x, int y, int width, int height) {}
    public static void ShowNativeQuit(int x, int y, int width, int height) {}
    public static void HideNative() {}
    public static void HideNativeQuit() {}
}
