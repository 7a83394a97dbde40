// Calls from the game into its platform host: static methods of host classes, named by
// class (JNI form "a/b/Name"), method and arguments. The JNI signature is built from the
// C++ argument types (std::string / const char* -> String, bool, int, float) and the
// result (void or bool).
//
// Failures never reach the caller: a missing class or method, or a host exception, is
// logged and the call is ignored; a boolean query that fails reads false.
//
// Two implementations behind one interface, chosen by the host: the JNI bridge on a
// phone or in a Java VM (pond/jni_bridge.h), and the recorder of desktop runs and tests,
// which keeps every call and answers the boolean queries as the host set them.
// The calls are made on the game thread.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pond {

struct HostArg {
    enum class Type { String, Bool, Int, Float };
    Type type = Type::Int;
    std::string s;
    bool b = false;
    int i = 0;
    float f = 0;

    static HostArg of(const std::string& v);
    static HostArg of(const char* v);  // null reads as ""
    static HostArg of(bool v);
    static HostArg of(int v);
    static HostArg of(float v);

    const char* jniCode() const;  // "Ljava/lang/String;", "Z", "I", "F"
    std::string text() const;     // for logs: a string as is, true/false, the number
    bool operator==(const HostArg& o) const;
};

enum class HostReturn { Void, Bool };

// "(" + each argument's code + ")" + "V" or "Z".
std::string hostSignature(const std::vector<HostArg>& args, HostReturn ret);

class HostCalls {
public:
    virtual ~HostCalls();
    // Calls the static method; true when it was found and returned without an exception.
    // For HostReturn::Bool the answer goes to *answer (false on any failure).
    virtual bool callStatic(const std::string& className, const std::string& method,
                            const std::string& signature, const std::vector<HostArg>& args, HostReturn ret,
                            bool* answer) = 0;
    // Whether the class has a static method of that name and signature (missing: logged).
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) = 0;
};

// The host's choice; the recorder until one is set. Passing null installs a new recorder.
void setHostCalls(std::unique_ptr<HostCalls> calls);
HostCalls& hostCalls();

template <class... A>
void callStaticVoid(const std::string& className, const std::string& method, const A&... a) {
    std::vector<HostArg> args{HostArg::of(a)...};
    hostCalls().callStatic(className, method, hostSignature(args, HostReturn::Void), args, HostReturn::Void,
                           nullptr);
}

template <class... A>
bool callStaticBool(const std::string& className, const std::string& method, const A&... a) {
    std::vector<HostArg> args{HostArg::of(a)...};
    bool answer = false;
    if (!hostCalls().callStatic(className, method, hostSignature(args, HostReturn::Bool), args,
                                HostReturn::Bool, &answer))
        return false;
    return answer;
}

struct RecordedHostCall {
    std::string className, method, signature;
    std::vector<HostArg> args;
    HostReturn ret = HostReturn::Void;
    bool found = true;    // false: not in the recorder's catalogue (logged as missing)
    bool answer = false;  // the boolean answered
};

// The desktop implementation. Thread-safe (the host's script thread sets answers while
// the game calls), though the game makes its calls on the game thread only.
class HostCallRecorder : public HostCalls {
public:
    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::vector<HostArg>& args, HostReturn ret, bool* answer) override;
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;

    // A catalogue of the host's methods: once it has entries, calls to anything else are
    // treated like a phone treats them (logged as missing, recorded with found = false).
    void addKnownMethod(const std::string& className, const std::string& method,
                        const std::string& signature);
    // What a boolean query (className.method) answers; false until set.
    void setAnswer(const std::string& className, const std::string& method, bool value);

    std::vector<RecordedHostCall> calls() const;   // every call since start (or clear)
    std::vector<RecordedHostCall> takeNewCalls();  // the calls since the previous take
    void clear();

private:
    bool knownLocked(const std::string& className, const std::string& method,
                     const std::string& signature) const;

    mutable std::mutex mutex_;
    std::vector<RecordedHostCall> calls_;
    std::size_t taken_ = 0;
    std::vector<std::pair<std::string, std::string>> known_;  // (class, method + signature)
    std::vector<std::pair<std::string, bool>> answers_;       // (class + "." + method, value)
};

// The installed recorder, or null when the host chose another implementation.
HostCallRecorder* hostCallRecorder();

}  // namespace pond
