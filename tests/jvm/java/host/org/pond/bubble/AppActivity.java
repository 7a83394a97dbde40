package org.pond.bubble;

/**
 * Stand-in for the phone's host activity (android/app/src/main/java/org/pond/bubble/AppActivity.java):
 * the same natives and the same static buyItem, without the Android framework. Loading
 * the class loads the game library, from the path in the system property
 * org.pond.bubble.library when it is set.
 */
public class AppActivity {
    static {
        String library = System.getProperty("org.pond.bubble.library");
        if (library != null) {
            System.load(library);
        } else {
            System.loadLibrary("bubble");
        }
    }

    public native void buyItemOk(String product);

    public native void buyItemFail(String product);

    public native void onSignInCallBack();

    public native void onVideoCompleteCallBack();

    public static void buyItem(String key) {
        HostCalls.record("AppActivity", "buyItem", key);
    }
}
