/*
 * Routes calls to static host methods through one process-wide HostCalls object, and provides a
 * recorder that keeps the calls in memory and replies with preset answers. Arguments travel as
 * tagged HostArg values, from which hostSignature builds a JNI-style signature. The recorder is
 * created on demand when nothing is installed. The installed pointer and the recorder's lists are
 * guarded by separate mutexes.
 */
#include "pond/hostcall.h"

#include <cstdio>

#include "pond/log.h"

namespace pond {
namespace {

std::mutex g_installMutex;
std::unique_ptr<HostCalls> g_calls;

std::string describe(const std::string& className, const std::string& method, const std::string& signature) {
    return className + "." + method + signature;
}

}  // namespace

HostArg HostArg::of(const std::string& v) {
    HostArg a;
    a.type = Type::String;
    a.s = v;
    return a;
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and beats the one to std::string. Null becomes an empty string.
HostArg HostArg::of(const char* v) {
    return of(std::string(v ? v : ""));
}
HostArg HostArg::of(bool v) {
    HostArg a;
    a.type = Type::Bool;
    a.b = v;
    return a;
}
HostArg HostArg::of(int v) {
    HostArg a;
    a.type = Type::Int;
    a.i = v;
    return a;
}
HostArg HostArg::of(float v) {
    HostArg a;
    a.type = Type::Float;
    a.f = v;
    return a;
}

const char* HostArg::jniCode() const {
    switch (type) {
        case Type::String:
            return "Ljava/lang/String;";
        case Type::Bool:
            return "Z";
        case Type::Int:
            return "I";
        case Type::Float:
            return "F";
    }
    return "";
}

std::string HostArg::text() const {
    switch (type) {
        case Type::String:
            return s;
        case Type::Bool:
            return b ? "true" : "false";
        case Type::Int:
            return std::to_string(i);
        case Type::Float: {
            char buf[32];
            // Nine significant digits are enough for any finite float to read back as the same
            // value.
            std::snprintf(buf, sizeof buf, "%.9g", double(f));
            return buf;
        }
    }
    return "";
}

// Compares only the member the type selects, so leftovers in the others don't matter. A NaN float
// is unequal even to itself.
bool HostArg::operator==(const HostArg& o) const {
    if (type != o.type) return false;
    switch (type) {
        case Type::String:
            return s == o.s;
        case Type::Bool:
            return b == o.b;
        case Type::Int:
            return i == o.i;
        case Type::Float:
            return f == o.f;
    }
    return false;
}

// A string and an int with HostReturn::Bool give "(Ljava/lang/String;I)Z".
std::string hostSignature(const std::vector<HostArg>& args, HostReturn ret) {
    std::string sig = "(";
    for (const HostArg& a : args) sig += a.jniCode();
    sig += ret == HostReturn::Bool ? ")Z" : ")V";
    return sig;
}

HostCalls::~HostCalls() = default;

// Replacing the object destroys the previous one, so references taken earlier from hostCalls()
// must no longer be in use. Null installs a fresh recorder.
void setHostCalls(std::unique_ptr<HostCalls> calls) {
    std::lock_guard<std::mutex> lock(g_installMutex);
    g_calls = calls ? std::move(calls) : std::make_unique<HostCallRecorder>();
}

HostCalls& hostCalls() {
    std::lock_guard<std::mutex> lock(g_installMutex);
    if (!g_calls) g_calls = std::make_unique<HostCallRecorder>();
    return *g_calls;
}

// Gives null when the installed object is not a recorder. With nothing installed, hostCalls()
// creates one first, so the result is then non-null.
HostCallRecorder* hostCallRecorder() {
    return dynamic_cast<HostCallRecorder*>(&hostCalls());
}

// The caller must hold mutex_; locking here would deadlock callStatic and hasStaticMethod,
// assuming nothing but their own lock protects known_.
bool HostCallRecorder::knownLocked(const std::string& className, const std::string& method,
                                   const std::string& signature) const {
    // An empty list accepts every method. The first addKnownMethod makes the recorder strict, and
    // from then on unlisted methods are reported as not found.
    if (known_.empty()) return true;
    for (const auto& k : known_)
        if (k.first == className && k.second == method + signature) return true;
    return false;
}

bool HostCallRecorder::callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature, const std::vector<HostArg>& args,
                                  HostReturn ret, bool* answer) {
    RecordedHostCall call;
    call.className = className;
    call.method = method;
    call.signature = signature;
    call.args = args;
    call.ret = ret;
    {
        // The lock ends before the logging below, so log never runs with mutex_ held.
        std::lock_guard<std::mutex> lock(mutex_);
        call.found = knownLocked(className, method, signature);
        // Answers are keyed by class and method without the signature, so overloads share one.
        // With no match, call.answer keeps its initial value.
        if (call.found && ret == HostReturn::Bool)
            for (const auto& a : answers_)
                if (a.first == className + "." + method) call.answer = a.second;
        // Calls to unknown methods are recorded too, with found false.
        calls_.push_back(call);
    }
    if (!call.found) log("host call: no method %s; ignored", describe(className, method, signature).c_str());
    if (answer) *answer = call.answer;
    return call.found;
}

// Applies the same rule as callStatic but records nothing, so probing does not show up in calls().
bool HostCallRecorder::hasStaticMethod(const std::string& className, const std::string& method,
                                       const std::string& signature) {
    bool found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found = knownLocked(className, method, signature);
    }
    if (!found) log("host call: no method %s", describe(className, method, signature).c_str());
    return found;
}

void HostCallRecorder::addKnownMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& k : known_)
        if (k.first == className && k.second == method + signature) return;
    known_.emplace_back(className, method + signature);
}

// Overwrites an existing entry, so each class and method pair has at most one answer.
void HostCallRecorder::setAnswer(const std::string& className, const std::string& method, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string key = className + "." + method;
    for (auto& a : answers_)
        if (a.first == key) {
            a.second = value;
            return;
        }
    answers_.emplace_back(key, value);
}

std::vector<RecordedHostCall> HostCallRecorder::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<RecordedHostCall> HostCallRecorder::takeNewCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // taken_ counts the calls already handed out: with 5 recorded and 3 taken, this copies the
    // last 2 and taken_ becomes 5. The full history stays available through calls().
    std::vector<RecordedHostCall> out(calls_.begin() + long(taken_), calls_.end());
    taken_ = calls_.size();
    return out;
}

void HostCallRecorder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    // Must be reset along with the list, or takeNewCalls would start beyond its end. Known methods
    // and answers are kept.
    taken_ = 0;
}

}  // namespace pond
