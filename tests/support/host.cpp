/*
 * Prepares the host's surroundings, runs it as a child process and collects the result. runScript
 * writes the script to a file and passes it to runHost, which redirects the child's streams to
 * files and reads them back after the child has ended. makeAssetsWithLevels and dumpsInto prepare
 * an asset directory and script text for such runs.
 */
#include "support/host.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "pond/store.h"

namespace test_support {

HostRun runHost(const std::vector<std::string>& args, const std::string& dir, const std::string& input) {
    const std::string exe = BUBBLE_HOST_EXE;
    const std::string in = input.empty() ? "/dev/null" : input;
    const std::string outFile = dir + "/stdout.txt", errFile = dir + "/stderr.txt";
    // Built before the fork because allocating in the child could block on a held lock. The
    // pointers borrow from `exe` and `args`, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    HostRun run;
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // Only system calls between fork and exec: the test process may hold locks.
        const int fdIn = ::open(in.c_str(), O_RDONLY);
        const int fdOut = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdErr = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The files are opened before chdir, so a relative `dir` or `input` resolves against the
        // test's own working directory.
        if (fdIn < 0 || fdOut < 0 || fdErr < 0 || ::chdir(dir.c_str()) != 0) _exit(126);
        if (::dup2(fdIn, 0) < 0 || ::dup2(fdOut, 1) < 0 || ::dup2(fdErr, 2) < 0) _exit(126);
        ::execv(exe.c_str(), argv.data());
        // Reached when execv fails; the parent then reports 127, while 126 marks a failed setup
        // step. _exit skips the exit handlers and stdio buffers inherited from the test process.
        _exit(127);
    }
    int status = 0;
    pid_t waited;
    // A signal can interrupt the wait, so it is retried; otherwise the output could be read before
    // the child ends.
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A child killed by a signal leaves status at -1.
    if (waited == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

void makeAssetsWithLevels(const std::string& at, const std::string& levels, bool copyLevels,
                          bool withSettings) {
    namespace fs = std::filesystem;
    fs::create_directories(at);
    for (const char* d : {"image_iphone", "sound", "font", "text", "settings"}) {
        if (std::string(d) == "settings" && !withSettings) continue;
        fs::create_directory_symlink(std::string(BUBBLE_ASSETS_DIR) + "/" + d, at + "/" + d);
    }
    // Without options, fs::copy takes the files directly inside `levels` but not its
    // subdirectories.
    if (copyLevels)
        fs::copy(levels, at + "/level");
    else
        fs::create_directory_symlink(levels, at + "/level");
}

std::string dumpsInto(const std::string& script, const std::string& dir) {
    std::string expanded;
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(at, end - at);
        // With dir "/t", "dump a" becomes "dump /t/a.json". A last line without a newline gains
        // one.
        if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
        expanded += line + "\n";
        at = end + 1;
    }
    return expanded;
}

void HostGameTest::SetUp() {
    ASSERT_TRUE(tmp_.ok());
    std::filesystem::create_directories(dir_ + "/data");
}

void HostGameTest::TearDown() {
    // Runs before tmp_ is destroyed, so a store opened in-process is closed before its directory
    // goes.
    pond::UserDefault::shared().close();
}

int HostGameTest::runScript(std::vector<std::string> args, const std::string& script) {
    const std::string scriptFile = dir_ + "/script.txt";
    writeFile(scriptFile, script);
    for (const char* a : {"--lang", "en", "--data"}) args.push_back(a);
    args.push_back(dir_ + "/data");
    args.push_back("--script");
    args.push_back(scriptFile);
    const HostRun run = runHost(args, dir_);
    output_ = run.out + run.err;
    return run.status;
}

}  // namespace test_support
