// The `bubble` host: owns the application, the video backend and the run. The order
// of the application's entry points is the one of pond/application.h.
#pragma once
#include <memory>
#include <string>

#include "options.h"
#include "pond/application.h"
#include "pond/backend.h"
#include "script.h"

namespace host {

class Host {
public:
    explicit Host(const Options& options);
    ~Host();

    // Sets the platform up, starts the application and runs until the script, the
    // window or the director ends. Returns the process exit status.
    int run();

    // Used by the window event pump.
    void touch(int phase, int id, float frameX, float frameY);  // phase: pond::TouchPhase
    void backKey();
    void setBackground(bool background);
    pond::VideoBackend* video() const { return video_.get(); }

private:
    enum class Step { Go, Stop, Fail };
    bool setUp(int& status);
    void tearDown();
    bool frame();  // false once the director has ended
    Step runFrames(long n);
    Step execute(const Command& c, std::string& error);
    bool windowed() const { return options_.mode == Mode::Window; }

    Options options_;
    std::unique_ptr<pond::Application> app_;
    std::unique_ptr<pond::VideoBackend> video_;
    std::unique_ptr<class WindowEvents> events_;
    bool background_ = false;
    bool videoInit_ = false;
    bool closed_ = false;
    bool drawn_ = false;
};

}  // namespace host
