// Files: asset search paths, whole-file reads, the writable directory.
// A missing file reads as empty (callers detect that); nothing here throws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pond {

class FileUtils {
public:
    static FileUtils& shared();

    void setSearchPaths(const std::vector<std::string>& dirs);
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file among search path + relative path; an absolute path that
    // exists is returned as is; "" when nothing exists.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;

    // Where saves go; ends with '/'. Desktop default: $XDG_DATA_HOME/bubble/ (else
    // ~/.local/share/bubble/); created on first use. The host may override it (--data).
    // A directory that cannot be made or written gives one log line; the path is still
    // returned and the store falls back to memory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    bool isWritablePathUsable() const;  // created and writable (checks on first use)

    // Search paths that do not exist are kept but logged once when added.
    bool isDirectoryExist(const std::string& dir) const;

private:
    std::vector<std::string> searchPaths_;
    mutable std::string writable_;
    mutable bool writableChecked_ = false, writableOk_ = false;
};

}  // namespace pond
