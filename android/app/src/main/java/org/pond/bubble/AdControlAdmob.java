package org.pond.bubble;

import android.view.Gravity;
import android.view.ViewGroup;
import android.widget.FrameLayout;
import androidx.annotation.NonNull;
import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

/**
 * AdMob behind the static methods the game calls (on its own thread). Every SDK call runs
 * on the UI thread; the Has... queries read flags the SDK's callbacks keep. Native
 * advertisements have no unit here: HasNative and HasNativeQuit answer false.
 */
public final class AdControlAdmob {
    private static AppActivity activity;
    private static AdView banner;
    private static volatile boolean bannerLoaded;
    private static String interstitialUnit;
    private static volatile InterstitialAd interstitial;
    private static String videoUnit;
    private static volatile RewardedAd video;

    private AdControlAdmob() {}

    static void attach(AppActivity a) {
        activity = a;
        MobileAds.initialize(a, status -> {});
    }

    private static void ui(Runnable r) {
        if (activity != null) activity.runOnUiThread(r);
    }

    public static void InitBanner(final String unit) {
        ui(() -> {
            banner = new AdView(activity);
            banner.setAdUnitId(unit);
            banner.setAdSize(AdSize.BANNER);
            banner.setAdListener(new AdListener() {
                @Override
                public void onAdLoaded() { bannerLoaded = true; }

                @Override
                public void onAdFailedToLoad(@NonNull LoadAdError error) { bannerLoaded = false; }
            });
            FrameLayout.LayoutParams p = new FrameLayout.LayoutParams(ViewGroup.LayoutParams.WRAP_CONTENT,
                    ViewGroup.LayoutParams.WRAP_CONTENT, Gravity.BOTTOM | Gravity.CENTER_HORIZONTAL);
            activity.addContentView(banner, p);
            banner.setVisibility(android.view.View.GONE);
            banner.loadAd(new AdRequest.Builder().build());
        });
    }

    public static void InitInterstitial(final String unit) {
        interstitialUnit = unit;
        ui(AdControlAdmob::loadInterstitial);
    }

    public static void InitVideoAd(final String unit) {
        videoUnit = unit;
        ui(AdControlAdmob::loadVideo);
    }

    private static void loadInterstitial() {
        InterstitialAd.load(activity, interstitialUnit, new AdRequest.Builder().build(),
                new InterstitialAdLoadCallback() {
                    @Override
                    public void onAdLoaded(@NonNull InterstitialAd ad) { interstitial = ad; }

                    @Override
                    public void onAdFailedToLoad(@NonNull LoadAdError error) { interstitial = null; }
                });
    }

    private static void loadVideo() {
        RewardedAd.load(activity, videoUnit, new AdRequest.Builder().build(), new RewardedAdLoadCallback() {
            @Override
            public void onAdLoaded(@NonNull RewardedAd ad) { video = ad; }

            @Override
            public void onAdFailedToLoad(@NonNull LoadAdError error) { video = null; }
        });
    }

    public static boolean HasBanner() { return bannerLoaded; }
    public static boolean HasInterstitial() { return interstitial != null; }
    public static boolean HasNative() { return false; }
    public static boolean HasNativeQuit() { return false; }
    public static boolean HasVideoAd() { return video != null; }

    public static void ShowBanner() {
        ui(() -> { if (banner != null) banner.setVisibility(android.view.View.VISIBLE); });
    }

    public static void HideBanner() {
        ui(() -> { if (banner != null) banner.setVisibility(android.view.View.GONE); });
    }

    public static void ShowIntersititial() {
        ui(() -> {
            InterstitialAd ad = interstitial;
            if (ad == null) return;
            interstitial = null;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdDismissedFullScreenContent() { loadInterstitial(); }
            });
            ad.show(activity);
        });
    }

    public static void ShowVideoAd() {
        ui(() -> {
            RewardedAd ad = video;
            if (ad == null) return;
            video = null;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdDismissedFullScreenContent() { loadVideo(); }
            });
            // Watched to the end: the game pays the reward (on its own thread).
            ad.show(activity, reward -> activity.onVideoCompleteCallBack());
        });
    }

    public static void ShowNative(int x, int y, int width, int height) {}
    public static void ShowNativeQuit(int x, int y, int width, int height) {}
    public static void HideNative() {}
    public static void HideNativeQuit() {}
}
