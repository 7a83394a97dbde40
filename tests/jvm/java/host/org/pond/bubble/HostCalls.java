package org.pond.bubble;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** What the stand-in host classes were asked, and what their queries answer. */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static final Map<String, Boolean> answers = new ConcurrentHashMap<>();
    private static final Map<String, Boolean> throwing = new ConcurrentHashMap<>();

    private HostCalls() {}

    static synchronized void record(String cls, String method, Object... args) {
        StringBuilder b = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) b.append(i == 0 ? "" : ",").append(args[i]);
        calls.add(b.append(')').toString());
        threads.add(Thread.currentThread().getName());
        if (throwing.containsKey(cls + "." + method)) {
            throw new IllegalStateException("stand-in " + cls + "." + method + " fails");
        }
    }

    /** "AdControlAdmob.ShowVideoAd": that method throws after recording its call. */
    public static void setThrowing(String key, boolean value) {
        if (value) {
            throwing.put(key, true);
        } else {
            throwing.remove(key);
        }
    }

    static boolean answer(String cls, String query) {
        return answers.getOrDefault(cls + "." + query, false);
    }

    /** "AdControlFB.HasInterstitial" -> true. */
    public static void setAnswer(String key, boolean value) {
        answers.put(key, value);
    }

    public static void clearAnswers() {
        answers.clear();
    }

    /** The calls since the previous take, as "Class.Method(arg,...)". */
    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** The names of the threads that made the calls since the previous take. */
    public static synchronized List<String> takeThreads() {
        List<String> out = new ArrayList<>(threads);
        threads.clear();
        return out;
    }
}
