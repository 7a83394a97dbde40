// The save store opening a damaged file with its write-ahead log. Input: a 4-byte
// little-endian length n, then n bytes of the store's file, then the rest as its -wal
// (none when empty). Whatever the store does with them (use them, set them aside and
// start afresh, fall back to memory), a value written afterwards reads back, and one
// written to a store that opened as persistent is there after reopening.
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "pond/log.h"
#include "pond/store.h"

namespace {

std::string storeDir() {
    static const std::string dir = [] {
        std::string d = fuzz::scratchDir() + "/store";
        std::system(("mkdir -p '" + d + "'").c_str());
        return d;
    }();
    return dir;
}

void emptyDir(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ::unlink((dir + "/" + e->d_name).c_str());
        closedir(d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t mainSize = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
    if (mainSize > size - 4) mainSize = size - 4;
    const std::string dir = storeDir();
    const std::string file = dir + "/UserDefault.sqlite";
    emptyDir(dir);
    fuzz::writeFile(file, std::string(reinterpret_cast<const char*>(data) + 4, mainSize));
    if (size - 4 > mainSize)
        fuzz::writeFile(file + "-wal",
                        std::string(reinterpret_cast<const char*>(data) + 4 + mainSize, size - 4 - mainSize));

    pond::UserDefault& store = pond::UserDefault::shared();
    const bool opened = store.open(file);
    FUZZ_CHECK(opened == store.isPersistent());
    for (const auto& e : store.allEntries()) (void)store.getStringForKey(e.key);
    (void)store.getIntegerForKey("LIFE_COUNT", 20);
    store.setIntegerForKey("fuzz.written", 12345);
    FUZZ_CHECK(store.getIntegerForKey("fuzz.written", -1) == 12345);
    store.close();
    if (opened) {
        FUZZ_CHECK(store.open(file));
        FUZZ_CHECK(store.getIntegerForKey("fuzz.written", -1) == 12345);
        FUZZ_CHECK(store.setAsidePath().empty());
        store.close();
    }
    emptyDir(dir);
    return 0;
}
