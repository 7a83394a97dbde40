package org.pond.bubble.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.pond.bubble.AppActivity;
import org.pond.bubble.HostCalls;

/**
 * The services bridge in a real Java VM: the game library loaded by this class's own
 * loader, the game on a native thread the engine attached, the host's callbacks made from
 * other Java threads. Loaded by the launcher through a class loader of its own.
 */
public final class BridgeTest {
    private static int checks = 0;
    private static int failures = 0;

    private BridgeTest() {}

    private static void check(String name, boolean ok, Object detail) {
        checks++;
        if (ok) {
            System.out.println("ok - " + name);
        } else {
            failures++;
            System.out.println("FAIL - " + name + ": " + detail);
        }
    }

    private static String run(String command) {
        String reply = GameDriver.run(command);
        if (reply.startsWith("error:")) throw new IllegalStateException(command + " -> " + reply);
        return reply;
    }

    private static int gold() {
        return Integer.parseInt(run("gold"));
    }

    private static void onHostThread(String name, Runnable r) throws InterruptedException {
        Thread t = new Thread(r, name);
        t.start();
        t.join();
    }

    private static List<String> calls(String... expected) {
        return Arrays.asList(expected);
    }

    /** args: asset search paths (':'-joined), data directory. */
    public static int run(String[] args) throws Exception {
        AppActivity activity = new AppActivity();  // loads the game library
        if (!GameDriver.start(args[0], args[1], 1080, 2160, -1)) {
            System.out.println("FAIL - the game did not start");
            return 1;
        }
        try {
            tests(activity);
        } finally {
            GameDriver.stop();
        }
        System.out.println("jvm bridge: " + checks + " checks, " + failures + " failed");
        return failures == 0 ? 0 : 1;
    }

    private static void tests(AppActivity activity) throws Exception {
        run("frames 70");  // past the logo
        HostCalls.take();
        HostCalls.takeThreads();

        // The facade's first use registers the identifiers from the settings file.
        run("call facade");
        check("Init calls the five init methods in order with the identifiers",
              HostCalls.take().equals(calls("AdControlAdmob.InitBanner(test-admob-banner)",
                                            "AdControlAdmob.InitInterstitial(test-admob-interstitial)",
                                            "AdControlAdmob.InitVideoAd(test-admob-video)",
                                            "AdControlFB.InitBanner(111_222)", "AdControlFB.InitInterstitial(333_444)")),
              "see above");

        // A completed video pays exactly 100 gold about half a second later, on the game thread.
        run("log");
        int gold0 = gold();
        onHostThread("host callbacks", activity::onVideoCompleteCallBack);
        int atOnce = gold();
        run("frames 27");  // 0.45 s
        int before = gold();
        run("frames 6");  // 0.55 s
        int after = gold();
        run("frames 120");
        int later = gold();
        check("video reward not paid on the host's call", atOnce == gold0 && before == gold0,
              gold0 + " -> " + atOnce + ", " + before);
        check("video reward +100 about 0.5 s later, once", after == gold0 + 100 && later == gold0 + 100,
              gold0 + " -> " + after + " -> " + later);
        String log = run("log");
        check("video reward paid on the game thread", log.contains("game|video reward: 1 x 100 gold")
              && !log.contains("other|video reward"), log);

        // The pay-result callback is one-shot.
        run("call GAMEAddition.setPayResultCallBack");
        run("call GAMEAddition.onPayResult 0 fine coins_100");
        String first = run("call payCalls");
        run("call GAMEAddition.onPayResult 0 again coins_100");
        String second = run("call payCalls");
        log = run("log");
        check("onPayResult calls the stored callback once", first.equals("1 0 fine coins_100"), first);
        check("a second onPayResult finds the slot empty and only logs",
              second.equals(first) && log.contains("onPayResult: result = 0, msg = again, product = coins_100"),
              second + " / " + log);

        // The purchase and sign-in callbacks change no saved value.
        run("frames 60");
        String saved0 = run("saved");
        onHostThread("host callbacks", () -> {
            activity.buyItemOk("gold_\u00e9_\uD83D\uDE00");
            activity.buyItemFail("coins_100");
            activity.onSignInCallBack();
        });
        run("frames 2");
        String saved1 = run("saved");
        log = run("log");
        check("buyItemOk, buyItemFail and sign-in change no saved value", saved0.equals(saved1),
              saved0 + "\n  vs " + saved1);
        check("the product id arrives whole, on the game thread",
              log.contains("game|buyItemOk: gold_\u00e9_\uD83D\uDE00") && log.contains("game|buyItemFail: coins_100"),
              log);

        // Choosing a network.
        HostCalls.clearAnswers();
        HostCalls.setAnswer("AdControlFB.HasInterstitial", true);
        HostCalls.take();
        boolean onlyFB = true;
        for (int i = 0; i < 20; i++) {
            run("call AdControl.ShowIntersititial");
            List<String> c = HostCalls.take();
            onlyFB &= c.equals(calls("AdControlAdmob.HasInterstitial()", "AdControlFB.HasInterstitial()",
                                     "AdControlFB.ShowIntersititial()"));
        }
        check("only Facebook ready: the interstitial is shown there, never on AdMob", onlyFB, "");

        HostCalls.clearAnswers();
        HostCalls.setAnswer("AdControlAdmob.HasVideoAd", true);
        HostCalls.setAnswer("AdControlFB.HasVideoAd", true);
        final int n = 2000;
        int admob = 0;
        int fb = 0;
        for (int i = 0; i < n; i++) {
            run("call AdControl.ShowVideoAd");
            for (String c : HostCalls.take()) {
                if (c.equals("AdControlAdmob.ShowVideoAd()")) admob++;
                if (c.equals("AdControlFB.ShowVideoAd()")) fb++;
            }
        }
        // Hoeffding: P(|admob - n/2| >= 125) <= 2 exp(-2 * 125^2 / n) < 4e-7 for fair draws.
        check("both ready: each network about half the time", admob + fb == n && Math.abs(admob - n / 2) < 125,
              "admob " + admob + ", fb " + fb);

        HostCalls.clearAnswers();
        HostCalls.take();
        run("call AdControl.ShowBanner");
        List<String> banner = HostCalls.take();
        check("neither has a banner: only the two queries",
              banner.equals(calls("AdControlAdmob.HasBanner()", "AdControlFB.HasBanner()")), banner);

        HostCalls.setAnswer("AdControlFB.HasNative", true);
        run("call AdControl.ShowNative 10.5 20 100 50");
        List<String> nat = HostCalls.take();
        check("native rectangle at scale 2.25 x 2.7", nat.equals(calls("AdControlAdmob.HasNative()",
              "AdControlFB.HasNative()", "AdControlFB.ShowNative(23,54,225,135)")), nat);

        // A host method that throws: the exception is cleared and logged, a failing query
        // reads false, and the show goes on to the other network's answer.
        HostCalls.clearAnswers();
        HostCalls.setAnswer("AdControlAdmob.HasVideoAd", true);
        HostCalls.setAnswer("AdControlFB.HasVideoAd", true);
        HostCalls.setThrowing("AdControlAdmob.HasVideoAd", true);
        HostCalls.setThrowing("AdControlFB.ShowVideoAd", true);
        run("log");
        String code = run("call AdControl.checkVideoAdLoaded");
        run("call AdControl.ShowVideoAd");
        HostCalls.setThrowing("AdControlAdmob.HasVideoAd", false);
        HostCalls.setThrowing("AdControlFB.ShowVideoAd", false);
        HostCalls.clearAnswers();
        List<String> thrown = HostCalls.take();
        log = run("log");
        run("frames 2");
        check("a host exception is cleared and logged, and a failing query reads false",
              code.equals("3") && thrown.get(thrown.size() - 1).equals("AdControlFB.ShowVideoAd()")
              && log.contains("java.lang.IllegalStateException: stand-in AdControlAdmob.HasVideoAd fails (cleared)")
              && log.contains("java.lang.IllegalStateException: stand-in AdControlFB.ShowVideoAd fails (cleared)"),
              code + " / " + thrown + " / " + log);

        run("call GAMEAddition.buyItem coins_100");
        List<String> buy = HostCalls.take();
        log = run("log");
        check("buyItem calls the activity with the key", buy.equals(calls("AppActivity.buyItem(coins_100)"))
              && log.contains("buyItem----key=coins_100"), buy + " / " + log);

        run("call badUtf8");
        List<String> odd = HostCalls.take();
        check("bytes that are not UTF-8 reach the host as U+FFFD, a NUL and emoji whole",
              odd.equals(calls("AppActivity.buyItem(a\uFFFDb\uFFFD\uFFFD\uFFFDc\u0000d\uD83D\uDE00)")), odd);

        List<String> threads = HostCalls.takeThreads();
        boolean gameThread = !threads.isEmpty();
        for (String t : threads) gameThread &= t.equals("pond game");
        check("every host call is made on the attached game thread", gameThread, new ArrayList<>(
              new java.util.TreeSet<>(threads)));

        // A class or method the host lacks is logged and ignored; the game goes on.
        String answer = run("call missing");
        log = run("log");
        run("frames 30");
        int goldAfter = gold();
        check("a missing host class or method is logged and the game goes on",
              answer.equals("false") && log.contains("host call: class org/pond/bubble/NoSuchClass not found")
              && log.contains("host call: no method org/pond/bubble/AdControlAdmob.NoSuchMethod(IFZLjava/lang/String;)V")
              && log.contains("host call: no method org/pond/bubble/AdControlFB.HasNoSuchThing()Z")
              && goldAfter == later, answer + " / " + log);
    }
}
