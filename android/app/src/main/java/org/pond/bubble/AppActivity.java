package org.pond.bubble;

import android.app.Activity;

/** placeholder */
public class AppActivity extends Activity {
    public native void buyItemOk(String product);
    public native void buyItemFail(String product);
    public native void onSignInCallBack();
    public native void onVideoCompleteCallBack();
}
