// Puts an environment variable back as it was (set or not) when the guard goes.
#pragma once
#include <stdlib.h>

#include <string>

namespace test_support {

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        const char* v = ::getenv(name);
        had_ = v != nullptr;
        if (v) value_ = v;
    }
    ~EnvGuard() {
        if (had_)
            ::setenv(name_, value_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

}  // namespace test_support
