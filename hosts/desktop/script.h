// Automation scripts: one command a line, parsed into Commands. A file is read and
// checked whole before anything runs; standard input is read a line at a time, so a
// driver can feed commands and read dumps as it goes.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct Command {
    enum class Kind {
        Frames,
        Seconds,
        TouchDown,
        TouchMove,
        TouchUp,
        Tap,
        Aim,
        Shoot,
        Back,
        Background,
        Foreground,
        Clock,
        Screenshot,
        Dump,
        HostCallback,  // host video-complete|sign-in|buy-ok ID|buy-fail ID
        Ads,           // ads KIND NETWORKS
        Hook,          // hook NAME: a BUBBLEData advertisement hook, as a screen calls it
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    long frames = 0;     // frames; seconds as frames
    double seconds = 0;  // clock
    float x = 0, y = 0;  // touch, tap (design points)
    float angle = 0;     // aim, shoot (degrees, -90 straight up)
    int id = 0;          // touch finger
    std::string path;    // screenshot, dump ("-" = standard output)
    std::string what;    // host: the callback; ads: the kind; hook: its name
    std::string value;   // host: the product id; ads: the networks
};

// Parses one line. Returns false with `error` set for a bad command; true with `empty`
// set for blank and comment lines.
bool parseCommand(const std::string& text, int line, Command& out, bool& empty, std::string& error);

class Script {
public:
    // A file: read and parsed whole now (false with `error` "script:LINE: ..." or
    // "cannot read ..."). "-": standard input, parsed as read.
    bool open(const std::string& source, bool streamStdin, std::string& error);

    enum class Next { Command, End, Error };
    Next next(Command& out, std::string& error);

private:
    bool stream_ = false;
    std::vector<Command> commands_;
    std::size_t at_ = 0;
    int line_ = 0;
};

}  // namespace host
