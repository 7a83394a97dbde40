// Shared by the fuzz targets: splitting one input into parts, a scratch directory, and
// a check that stops the run (a finding) when an invariant does not hold.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

// The input cut at NUL bytes into at most `parts` pieces (the last one keeps the rest).
inline std::vector<std::string> splitAtNul(const uint8_t* data, size_t size, size_t parts) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && out.size() < parts)
            out.emplace_back();
        else
            out.back() += char(data[i]);
    }
    out.resize(parts);
    return out;
}

// A directory of this process's own, made once, under /dev/shm when there is one
// (file syncs cost nothing there).
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/bubble-fuzz-XXXXXX";
        if (!mkdtemp(&tmpl[0])) std::abort();
        return tmpl;
    }();
    return dir;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

[[noreturn]] inline void fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(cond, ...)                            \
    do {                                                 \
        if (!(cond)) ::fuzz::fail(#cond, ##__VA_ARGS__); \
    } while (0)

}  // namespace fuzz
