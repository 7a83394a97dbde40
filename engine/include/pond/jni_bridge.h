// The JNI implementation of the host calls (pond/hostcall.h), for a library loaded into a
// Java VM: a phone's runtime, or a desktop JVM in the tests.
//
// Only sources built into the shared library include this (it needs the JDK's jni.h).
// The library's JNI_OnLoad calls onLoad with the host classes it will call: they are
// looked up there, while the class loader of the library's own class is at hand, and
// kept as global references, because a thread the engine attached itself sees only the
// system class loader. Classes not named there are found through that same loader.
#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace pond::jni {

// Keeps the VM, caches `classes` (JNI form "a/b/Name") and their class loader, and
// installs the JNI host calls. Returns the JNI version for JNI_OnLoad.
jint onLoad(JavaVM* vm, const std::vector<std::string>& classes);
JavaVM* vm();

// The calling thread's environment, attaching the thread to the VM if it is not yet
// (such a thread is detached when it ends, or by detachCurrentThread). Null without a VM.
JNIEnv* env();
void detachCurrentThread();

// Java strings to and from UTF-8 through UTF-16, so that any bytes are safe: invalid
// UTF-8 and unpaired surrogates become U+FFFD. toStdString(null) is "".
std::string toStdString(JNIEnv* env, jstring s);
jstring newString(JNIEnv* env, const std::string& utf8);  // a local reference; null on failure

// Clears a pending Java exception and logs it under `context`; true if there was one.
bool clearException(JNIEnv* env, const std::string& context);

}  // namespace pond::jni
