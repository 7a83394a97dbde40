package org.pond.bubble;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;

/**
 * The host activity: loads the game library, hands itself to the two ad classes, and
 * declares the natives the library exports. The natives are called on the host's (UI)
 * thread; the library hands their effects to its game thread.
 */
public class AppActivity extends Activity {
    private static final String TAG = "bubble";
    private static AppActivity current;

    static {
        System.loadLibrary("bubble");
    }

    public native void buyItemOk(String product);

    public native void buyItemFail(String product);

    public native void onSignInCallBack();

    public native void onVideoCompleteCallBack();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        AdControlAdmob.attach(this);
        AdControlFB.attach(this);
        // The engine's view and its frame loop attach here (docs/ANDROID.md).
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    static AppActivity current() {
        return current;
    }

    /**
     * Called by the game (on its thread) to start a purchase. No store is wired in: the
     * purchase is reported as failed, so the game never waits for an answer.
     */
    public static void buyItem(final String key) {
        Log.i(TAG, "buyItem " + key);
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> activity.buyItemFail(key));
    }
}
