/*
 * Resolves asset names to regular files, reads them whole, and prepares a directory for saves.
 * Reads pass through fullPathForFilename, whose empty answer makes readWhole return an empty
 * container, so callers of the readers cannot tell a missing file from an empty one. The save
 * directory is worked out, created and tested on the first request, and the result is kept until
 * setWritablePath resets it.
 */
#include "pond/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pond/log.h"

namespace pond {
namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty string stays empty, so an empty search path means the working directory and does not
// turn into "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// mkdir -p; false with errno set on the first level that cannot be made.
bool makeDirectories(const std::string& dir) {
    std::string partial;
    // Runs one step past the last character so that the final level is made without a trailing
    // slash: "a/b" makes "a" at i = 1 and "a/b" at i = 3.
    for (std::size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!partial.empty() && partial != "/") {
                // EEXIST is no failure yet, because the stat below decides whether what exists is
                // a directory.
                if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
                struct stat st;
                if (::stat(partial.c_str(), &st) != 0) return false;
                if (!S_ISDIR(st.st_mode)) {
                    // The successful stat leaves no useful errno, and getWritablePath prints errno
                    // after a failure.
                    errno = ENOTDIR;
                    return false;
                }
            }
        }
        if (i < dir.size()) partial += dir[i];
    }
    return true;
}

template <class Container>
Container readWhole(const std::string& fullPath) {
    Container out;
    if (fullPath.empty()) return out;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return out;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so this test covers that as well as an empty file, and &out[0] is
    // only formed when there is an element.
    if (size > 0) {
        out.resize(std::size_t(size));
        in.read(reinterpret_cast<char*>(&out[0]), size);
        // Drops the unread tail if fewer bytes arrived than the size promised.
        out.resize(std::size_t(in.gcount()));
    }
    return out;
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "bubble/";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return withSlash(home) + ".local/share/bubble/";
    return "./bubble-data/";
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const auto& d : dirs) addSearchPath(d);
}

void FileUtils::addSearchPath(const std::string& dir) {
    if (!dir.empty() && !isDirectoryExist(dir))
        log("files: asset search path '%s' does not exist", dir.c_str());
    // A missing directory is still added after the warning, so files are found there if it appears
    // later.
    searchPaths_.push_back(withSlash(dir));
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    if (path.empty()) return "";
    // Absolute paths bypass the search list; relative ones take the first match in the order the
    // directories were added.
    if (isAbsolute(path)) return isRegularFile(path) ? path : "";
    if (searchPaths_.empty()) return isRegularFile(path) ? path : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + path;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dir) const {
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    return readWhole<std::string>(fullPathForFilename(path));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    return readWhole<std::vector<uint8_t>>(fullPathForFilename(path));
}

std::string FileUtils::getWritablePath() const {
    if (writable_.empty()) writable_ = defaultWritablePath();
    if (!writableChecked_) {
        // Set before the attempt, so a failure is logged once and not retried on later calls.
        writableChecked_ = true;
        if (!makeDirectories(writable_)) {
            log("files: cannot create the save directory '%s' (%s); nothing will be saved this run",
                writable_.c_str(), std::strerror(errno));
        } else if (::access(writable_.c_str(), W_OK | X_OK) != 0) {
            log("files: the save directory '%s' is not writable (%s); nothing will be saved this run",
                writable_.c_str(), std::strerror(errno));
        } else {
            writableOk_ = true;
        }
    }
    // The path is returned even if the checks failed; isWritablePathUsable tells the two cases
    // apart.
    return writable_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty argument brings back the default path on the next getWritablePath.
    writable_ = dir.empty() ? std::string() : withSlash(dir);
    writableChecked_ = false;
    writableOk_ = false;
}

bool FileUtils::isWritablePathUsable() const {
    // Called for its side effect: writableOk_ means nothing until the check has run.
    getWritablePath();
    return writableOk_;
}

}  // namespace pond
