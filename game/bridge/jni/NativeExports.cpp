// What the shared library exports to the host activity org.pond.bubble.AppActivity:
// JNI_OnLoad and the four natives it calls back on its own thread. Built only into the
// JNI library (it needs the JDK's or the NDK's jni.h); the desktop host calls the same
// GAMEAddition entry points directly.
#include <jni.h>

#include "bridge/GAMEAddition.h"
#include "bridge/HostClasses.h"
#include "pond/jni_bridge.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return pond::jni::onLoad(
        vm, {host_classes::kAppActivity, host_classes::kAdControlAdmob, host_classes::kAdControlFB});
}

JNIEXPORT void JNICALL Java_org_pond_bubble_AppActivity_buyItemOk(JNIEnv* env, jobject, jstring product) {
    GAMEAddition::hostBuyItemOk(pond::jni::toStdString(env, product));
}

JNIEXPORT void JNICALL Java_org_pond_bubble_AppActivity_buyItemFail(JNIEnv* env, jobject, jstring product) {
    GAMEAddition::hostBuyItemFail(pond::jni::toStdString(env, product));
}

JNIEXPORT void JNICALL Java_org_pond_bubble_AppActivity_onSignInCallBack(JNIEnv*, jobject) {
    GAMEAddition::hostSignIn();
}

JNIEXPORT void JNICALL Java_org_pond_bubble_AppActivity_onVideoCompleteCallBack(JNIEnv*, jobject) {
    GAMEAddition::hostVideoComplete();
}

}  // extern "C"
