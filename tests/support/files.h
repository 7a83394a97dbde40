// Files for tests: a temporary directory of their own, and whole files read and written
// byte for byte.
#pragma once
#include <string>

namespace test_support {

// A directory "/tmp/<prefix>-XXXXXX" made for one test and removed with its contents.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
// The whole file into `bytes`; false (and `bytes` untouched) when it cannot be opened.
bool readFile(const std::string& path, std::string& bytes);
// Replaces the file's contents with `bytes`.
void writeFile(const std::string& path, const std::string& bytes);
// Whether anything (a file, a directory) is at `path`.
bool exists(const std::string& path);

}  // namespace test_support
