package org.pond.bubble.test;

/** The game run headless on its own native thread inside this VM (tests/jvm/native/GameDriver.cpp). */
public final class GameDriver {
    private GameDriver() {}

    /** searchPaths: asset directories joined by ':'; seed < 0: not seeded. */
    public static native boolean start(String searchPaths, String dataDir, int width, int height, long seed);

    /** One command on the game thread ("frames N", "gold", "saved", "log", "call ..."); its answer. */
    public static native String run(String command);

    public static native void stop();
}
