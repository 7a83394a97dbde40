/*
 * Connects the engine's host calls to static Java methods and converts text between UTF-8 and
 * Java's UTF-16. onLoad has to run first: it stores the VM, caches the named classes and a class
 * loader, and installs JniHostCalls. A call then goes from callStatic through env(), which
 * attaches the thread if needed, to findClass and findStaticMethod, whose caches share g_mutex,
 * and on to the JNI invocation. Java exceptions met on the way are logged and cleared by
 * clearException, so callers see false, null or an empty string instead.
 */
#include "pond/jni_bridge.h"

#include <pthread.h>

#include <map>
#include <mutex>

#include "pond/hostcall.h"
#include "pond/log.h"

namespace pond::jni {
namespace {

// Null until onLoad has run; until then env() returns null and host calls are refused.
JavaVM* g_vm = nullptr;
// Holds a non-null value only on threads that env() attached, so threads that belong to Java are
// never detached from here.
pthread_key_t g_attachedKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Global references, kept for the life of the process. Guarded: the exported natives
// convert their arguments on the host's thread while the game thread calls out.
std::mutex g_mutex;
// Keyed by the JNI name with slashes. The values must be global references, because a local one
// dies with its frame and is valid on one thread only.
std::map<std::string, jclass> g_classes;
// Set in onLoad only once g_loadClass is known; findClass needs both.
jobject g_loader = nullptr;
jmethodID g_loadClass = nullptr;
// The key is class.method plus signature, so overloads get separate entries. The ids stay valid
// because g_classes keeps their classes loaded.
std::map<std::string, jmethodID> g_methods;

// Run by pthreads at the exit of a thread whose key value is non-null; a native thread has to
// detach from the VM before it ends.
void detachAtExit(void*) {
    if (g_vm) g_vm->DetachCurrentThread();
}

void makeKey() {
    pthread_key_create(&g_attachedKey, &detachAtExit);
}

// ClassLoader.loadClass wants dots where FindClass wants slashes: com/a/B becomes com.a.B.
std::string dotted(const std::string& jniName) {
    std::string s = jniName;
    for (char& c : s)
        if (c == '/') c = '.';
    return s;
}

// --- UTF-8 <-> UTF-16 ------------------------------------------------------------------

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9, for example, gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// JNI's own UTF-8 functions use a modified encoding, so standard UTF-8 is decoded by hand here. A
// byte that starts no valid sequence becomes one U+FFFD and decoding resumes at the next byte, so
// bad input never stops the loop.
std::u16string utf16FromUtf8(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // These defaults mean "replace one byte"; a branch below overwrites them only when its
        // whole sequence is valid.
        uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        // The bounds test comes first, so a sequence cut off at the end of the string is not read
        // past it.
        auto cont = [&](std::size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(1)) {
            // Lead bytes 0xC0 and 0xC1 are excluded above: they could only spell values below 0x80
            // in two bytes.
            cp = (uint32_t(c & 0x1F) << 6) | (p[i + 1] & 0x3F);
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
            const uint32_t v =
                (uint32_t(c & 0x0F) << 12) | (uint32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            // Refuses overlong forms and encoded surrogates. ED A0 80 would give 0xD800, so it
            // comes out as three U+FFFD, one for each byte.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            const uint32_t v = (uint32_t(c & 0x07) << 18) | (uint32_t(p[i + 1] & 0x3F) << 12) |
                               (uint32_t(p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D make 0xD83D and the
            // low ten bits 0x200 make 0xDE00.
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf8FromUtf16(const jchar* s, std::size_t n) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        uint32_t u = s[i];
        // A high surrogate counts only with a low one right after it; the extra ++i then steps
        // over that second half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone surrogate has no valid UTF-8 form.
            u = 0xFFFD;
        }
        appendUtf8(out, u);
    }
    return out;
}

// --- classes and methods ------------------------------------------------------------

// A class by JNI name: the cache, else the cached loader, else the thread's FindClass.
// Returns a global reference (never released) or null, logged.
jclass findClass(JNIEnv* env, const std::string& name) {
    // Held across the Java lookup as well, so two threads cannot each make a global reference for
    // one name. The mutex is not recursive: nothing called below may take it, and newString and
    // clearException do not.
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_classes.find(name);
    if (it != g_classes.end()) return it->second;
    jclass local = nullptr;
    // On a thread attached from native code FindClass searches only the system loader, which does
    // not know the application's classes.
    if (g_loader && g_loadClass) {
        jstring jname = newString(env, dotted(name));
        if (jname) {
            local = static_cast<jclass>(env->CallObjectMethod(g_loader, g_loadClass, jname));
            if (clearException(env, "looking up class " + name)) local = nullptr;
            env->DeleteLocalRef(jname);
        }
    } else {
        local = env->FindClass(name.c_str());
        if (clearException(env, "looking up class " + name)) local = nullptr;
    }
    // A miss is not cached, so the next call for this name searches and logs again.
    if (!local) {
        log("host call: class %s not found; ignored", name.c_str());
        return nullptr;
    }
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global) g_classes[name] = global;
    return global;
}

jmethodID findStaticMethod(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                           const std::string& signature) {
    const std::string key = className + "." + method + signature;
    {
        // The lock covers only the map, not GetStaticMethodID, which may run the class's static
        // initialiser. Two threads may both look a method up, but they then store the same id.
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_methods.find(key);
        if (it != g_methods.end()) return it->second;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (clearException(env, "looking up " + key)) id = nullptr;
    if (!id) {
        log("host call: no method %s; ignored", key.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_methods[key] = id;
    return id;
}

// Keeps no state of its own: the caches and the VM pointer are the globals above.
class JniHostCalls : public HostCalls {
public:
    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::vector<HostArg>& args, HostReturn ret, bool* answer) override {
        // Set before anything can fail, so only the return value tells a failed call from a Java
        // answer of false.
        if (answer) *answer = false;
        JNIEnv* e = env();
        if (!e) {
            log("host call: no Java VM for %s.%s; ignored", className.c_str(), method.c_str());
            return false;
        }
        // Every local reference of the call goes with its frame, so a game thread that
        // never returns to Java does not pile them up.
        if (e->PushLocalFrame(jint(args.size()) + 8) != 0) {
            clearException(e, "host call " + className + "." + method);
            return false;
        }
        bool ok = false;
        jclass cls = findClass(e, className);
        jmethodID id = cls ? findStaticMethod(e, cls, className, method, signature) : nullptr;
        if (id) {
            // The caller must pass arguments that match the signature in number, order and type,
            // because JNI picks the field of each jvalue by the signature.
            std::vector<jvalue> values(args.size());
            ok = true;
            for (std::size_t i = 0; i < args.size() && ok; ++i) {
                const HostArg& a = args[i];
                switch (a.type) {
                    case HostArg::Type::String:
                        values[i].l = newString(e, a.s);
                        // A string that could not be made ends the loop, and the Java method is
                        // then not called.
                        ok = values[i].l != nullptr;
                        break;
                    case HostArg::Type::Bool:
                        values[i].z = a.b ? JNI_TRUE : JNI_FALSE;
                        break;
                    case HostArg::Type::Int:
                        values[i].i = jint(a.i);
                        break;
                    case HostArg::Type::Float:
                        values[i].f = jfloat(a.f);
                        break;
                }
            }
            if (ok) {
                const std::string context = "host call " + className + "." + method;
                if (ret == HostReturn::Bool) {
                    const jboolean r = e->CallStaticBooleanMethodA(cls, id, values.data());
                    // The returned value means nothing if the method threw, so the exception is
                    // checked before r is used.
                    ok = !clearException(e, context);
                    if (ok && answer) *answer = r == JNI_TRUE;
                } else {
                    e->CallStaticVoidMethodA(cls, id, values.data());
                    ok = !clearException(e, context);
                }
            }
        }
        // Frees the argument strings on success and failure alike; cls is a global reference and
        // survives.
        e->PopLocalFrame(nullptr);
        return ok;
    }

    // Uses the same lookups as callStatic, so a successful test fills the caches for the later
    // call, and a miss is logged.
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override {
        JNIEnv* e = env();
        if (!e) return false;
        jclass cls = findClass(e, className);
        return cls && findStaticMethod(e, cls, className, method, signature);
    }
};

}  // namespace

// Returns the JNI version even when no environment is available, but in that case no host calls
// are installed.
jint onLoad(JavaVM* vm, const std::vector<std::string>& classes) {
    g_vm = vm;
    JNIEnv* e = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK || !e) {
        log("jni: no environment in JNI_OnLoad");
        return JNI_VERSION_1_6;
    }
    // FindClass here uses the loader of the class that loaded the library.
    for (const std::string& name : classes) {
        jclass local = e->FindClass(name.c_str());
        // clearException is tested first so that it runs even when local is null: a failed
        // FindClass leaves an exception pending, which must be gone before the next lookup.
        if (clearException(e, "caching class " + name) || !local) {
            log("jni: host class %s not found at load; calls to it will be looked up again", name.c_str());
            continue;
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_loader) {
            // The class of a class object is java.lang.Class, which is where getClassLoader is
            // declared. This block is skipped once a loader has been stored.
            jclass classClass = e->GetObjectClass(local);
            jmethodID getLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
            if (!clearException(e, "getClassLoader") && getLoader) {
                jobject loader = e->CallObjectMethod(local, getLoader);
                if (!clearException(e, "getClassLoader") && loader) {
                    jclass loaderClass = e->GetObjectClass(loader);
                    g_loadClass =
                        e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
                    if (clearException(e, "ClassLoader.loadClass")) g_loadClass = nullptr;
                    // Stored only when loadClass was found; otherwise the next class in the list
                    // gets a try.
                    if (g_loadClass) g_loader = e->NewGlobalRef(loader);
                    e->DeleteLocalRef(loaderClass);
                    e->DeleteLocalRef(loader);
                }
            }
            e->DeleteLocalRef(classClass);
        }
        g_classes[name] = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    }
    setHostCalls(std::make_unique<JniHostCalls>());
    return JNI_VERSION_1_6;
}

JavaVM* vm() {
    return g_vm;
}

// Returns the calling thread's environment, attaching the thread on first use. The pointer belongs
// to this thread and must not be handed to another.
JNIEnv* env() {
    if (!g_vm) return nullptr;
    JNIEnv* e = nullptr;
    const jint status = g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (status == JNI_OK) return e;
    // Only a detached thread can be helped by attaching.
    if (status != JNI_EDETACHED) return nullptr;
    char name[] = "pond game";
    JavaVMAttachArgs attach{JNI_VERSION_1_6, name, nullptr};
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), &attach) != JNI_OK) {
        log("jni: cannot attach this thread to the Java VM");
        return nullptr;
    }
    pthread_once(&g_keyOnce, &makeKey);
    pthread_setspecific(g_attachedKey, g_vm);  // any non-null value: detach at thread exit
    return e;
}

void detachCurrentThread() {
    if (!g_vm) return;
    pthread_once(&g_keyOnce, &makeKey);
    if (pthread_getspecific(g_attachedKey)) {
        // Cleared before detaching so that detachAtExit does not detach a second time when the
        // thread ends. A later env() call attaches the thread again.
        pthread_setspecific(g_attachedKey, nullptr);
        g_vm->DetachCurrentThread();
    }
}

// A null string and a failed read both give "", the same as an empty Java string.
std::string toStdString(JNIEnv* env, jstring s) {
    if (!s) return "";
    const jsize n = env->GetStringLength(s);
    if (clearException(env, "string length")) return "";
    std::vector<jchar> chars(std::size_t(n > 0 ? n : 0));
    if (n > 0) {
        env->GetStringRegion(s, 0, n, chars.data());
        if (clearException(env, "string contents")) return "";
    }
    return utf8FromUtf16(chars.data(), chars.size());
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = utf16FromUtf8(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    if (clearException(env, "making a string")) return nullptr;
    return s;
}

bool clearException(JNIEnv* env, const std::string& context) {
    if (!env->ExceptionCheck()) return false;
    // The throwable is fetched before the clear, which drops it, and the clear comes before
    // toString, because hardly any JNI function may be called with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what = "an exception";
    if (thrown) {
        jclass cls = env->GetObjectClass(thrown);
        // toString can throw too; each step below clears its own exception, and the text then
        // stays "an exception".
        jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else if (text) {
                // Not toStdString: it reports through this function.
                const jsize n = env->GetStringLength(text);
                std::vector<jchar> chars(std::size_t(n > 0 ? n : 0));
                if (n > 0) env->GetStringRegion(text, 0, n, chars.data());
                if (env->ExceptionCheck())
                    env->ExceptionClear();
                else
                    what = utf8FromUtf16(chars.data(), chars.size());
            }
            if (text) env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(thrown);
    }
    log("jni: %s: %s (cleared)", context.c_str(), what.c_str());
    return true;
}

}  // namespace pond::jni
