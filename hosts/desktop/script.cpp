/*
 * Turns script text into Commands and hands them out one at a time. parseCommand splits a line
 * into words, picks a branch by the first word and fills the Command, leaving the service words to
 * parseServicesCommand. Script::open comes first and picks one of two modes: the source parsed
 * whole into commands_, or standard input left unread for Script::next to parse as it goes. Both
 * modes number the lines from 1 and put that number before parseCommand's error text, which does
 * not carry it itself.
 */
#include "script.h"

#include "services_commands.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace host {
namespace {

// Frames a single command may ask for: a day at 60 Hz is plenty, and a typo of a few
// more digits must not hang the run for hours.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A word quoted for an error message: control bytes shown as \xNN and a long word cut,
// so a binary or runaway line gives one readable line of error.
std::string quotedWord(const std::string& s) {
    constexpr std::size_t kShown = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < kShown; ++i) {
        // Taken as unsigned because a plain char may be signed: a UTF-8 byte such as 0xE4 would
        // then be negative, pass the test below 0x20 and be shown as hex.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
            out += hex;
        } else {
            out += char(c);
        }
    }
    if (s.size() > kShown) out += "...";
    return out + "'";
}

// The whole word must be the number (strto* stop at a NUL byte inside it).
bool usedWhole(const std::string& s, const char* end) {
    return end == s.c_str() + s.size();
}

bool parseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod reports a number out of range through errno but does not clear it on success, so an
    // old error would refuse a good number. For 1e999 it sets ERANGE and the word is refused.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || !usedWhole(s, end) || !std::isfinite(v)) return false;
    // strtod also takes hex and "infinity"; a script number is decimal only.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return false;
    out = v;
    return true;
}

bool parseCount(const std::string& s, long& out) {
    // strtoll would skip leading blanks and take a sign; asking for a digit first refuses +5 and
    // -5 alike.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !usedWhole(s, end) || v < 0) return false;
    out = long(v);
    return true;
}

// The rest of the line after the first word, trimmed: file names may hold spaces.
std::string restAfterWord(const std::string& text) {
    // Three steps: the start of the first word, the blank that ends it, the start of the rest. For
    // "dump  my file.txt " this gives "my file.txt", with the space inside kept.
    std::size_t p = text.find_first_not_of(" \t");
    p = text.find_first_of(" \t", p);
    if (p == std::string::npos) return "";
    p = text.find_first_not_of(" \t", p);
    if (p == std::string::npos) return "";
    std::size_t e = text.find_last_not_of(" \t\r");
    return text.substr(p, e - p + 1);
}

}  // namespace

// Fills out from defaults on a command line and leaves it untouched on a blank or comment line.
// After false it may be half filled, so callers use it when true comes back with empty unset.
bool parseCommand(const std::string& raw, int line, Command& out, bool& empty, std::string& error) {
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::vector<std::string> w = splitWords(text);
    // A # starts a comment just at the first word: in "tap 1 2 # x" it counts as an argument and
    // the arity check refuses the line.
    empty = w.empty() || w[0][0] == '#';
    if (empty) return true;
    out = Command();
    out.line = line;
    const std::string& name = w[0];
    auto arity = [&](std::size_t lo, std::size_t hi, const char* usage) -> bool {
        if (w.size() - 1 < lo || w.size() - 1 > hi) {
            error = quotedWord(name) + " wants: " + usage;
            return false;
        }
        return true;
    };
    auto number = [&](const std::string& s, float& v, const char* what) -> bool {
        double d;
        // Coordinates are floats: what a float cannot hold is a bad number too.
        if (!parseReal(s, d) || !std::isfinite(float(d))) {
            error = "bad number " + quotedWord(s) + " for " + what;
            return false;
        }
        v = float(d);
        return true;
    };

    if (name == "frames") {
        if (!arity(1, 1, "frames N")) return false;
        if (!parseCount(w[1], out.frames) || out.frames > kMaxFrames) {
            error = "bad number " + quotedWord(w[1]) + " for frames (a whole number from 0 to " +
                    std::to_string(kMaxFrames) + ")";
            return false;
        }
        out.kind = Command::Kind::Frames;
    } else if (name == "seconds") {
        if (!arity(1, 1, "seconds S")) return false;
        double s;
        // 86400 seconds makes exactly 5184000 frames and passes. The limit also keeps the rounded
        // value below within a long.
        if (!parseReal(w[1], s) || s < 0 || s * 60 > double(kMaxFrames)) {
            error = "bad number " + quotedWord(w[1]) + " for seconds (0 or more, at most a day)";
            return false;
        }
        out.kind = Command::Kind::Seconds;
        // Rounded to the nearest frame at 60 a second: 0.01 gives 0.6 and so 1 frame, 0.008 gives
        // 0.48 and so none.
        out.frames = long(std::llround(s * 60));
    } else if (name == "touch") {
        if (!arity(3, 4, "touch down|move|up X Y [ID]")) return false;
        if (w[1] == "down")
            out.kind = Command::Kind::TouchDown;
        else if (w[1] == "move")
            out.kind = Command::Kind::TouchMove;
        else if (w[1] == "up")
            out.kind = Command::Kind::TouchUp;
        else {
            error = "touch phase must be down, move or up, not " + quotedWord(w[1]);
            return false;
        }
        if (!number(w[2], out.x, "X") || !number(w[3], out.y, "Y")) return false;
        // Five words are the name, phase, X, Y and ID; without the last, id keeps the 0 that the
        // reset gave it.
        if (w.size() == 5) {
            long id;
            if (!parseCount(w[4], id) || id > 1000000) {
                error = "bad number " + quotedWord(w[4]) + " for the touch ID (a whole number from 0)";
                return false;
            }
            out.id = int(id);
        }
    } else if (name == "tap") {
        if (!arity(2, 2, "tap X Y")) return false;
        if (!number(w[1], out.x, "X") || !number(w[2], out.y, "Y")) return false;
        out.kind = Command::Kind::Tap;
    } else if (name == "aim" || name == "shoot") {
        if (!arity(1, 1, name == "aim" ? "aim A" : "shoot A")) return false;
        if (!number(w[1], out.angle, "A")) return false;
        out.kind = name == "aim" ? Command::Kind::Aim : Command::Kind::Shoot;
    } else if (name == "back" || name == "background" || name == "foreground" || name == "quit") {
        if (!arity(0, 0, name.c_str())) return false;
        out.kind = name == "back"         ? Command::Kind::Back
                   : name == "background" ? Command::Kind::Background
                   : name == "foreground" ? Command::Kind::Foreground
                                          : Command::Kind::Quit;
    } else if (name == "clock") {
        if (!arity(1, 1, "clock +S")) return false;
        double s;
        // The size test refuses a lone +. Past the sign, "+-5" still parses as -5, which the last
        // test refuses.
        if (w[1].size() < 2 || w[1][0] != '+' || !parseReal(w[1].substr(1), s) || s < 0) {
            error = "bad number " + quotedWord(w[1]) + " for clock (+S, S seconds >= 0)";
            return false;
        }
        out.kind = Command::Kind::Clock;
        out.seconds = s;
    } else if (name == "screenshot" || name == "dump") {
        // Taken from the line and not from w, since splitting loses the spaces in a name. That is
        // also why there is no arity check: more words are more of the name.
        out.path = restAfterWord(text);
        if (out.path.empty()) {
            error = "'" + name + "' wants: " + name + (name == "dump" ? " FILE|-" : " FILE");
            return false;
        }
        // A file name cannot hold a NUL: the file written would be another one.
        if (out.path.find('\0') != std::string::npos) {
            error = "bad file name " + quotedWord(out.path) + " for " + name;
            return false;
        }
        out.kind = name == "dump" ? Command::Kind::Dump : Command::Kind::Screenshot;
    } else if (isServicesCommand(name)) {
        if (!parseServicesCommand(w, out, error)) return false;
    } else {
        error = "unknown command " + quotedWord(name);
        return false;
    }
    return true;
}

bool Script::open(const std::string& source, bool streamStdin, std::string& error) {
    commands_.clear();
    at_ = 0;
    line_ = 0;
    stream_ = source == "-" && streamStdin;
    if (stream_) return true;
    std::istream* in = &std::cin;
    std::ifstream file;
    if (source != "-") {
        struct stat st;
        // A directory can often be opened as a stream and then gives no lines, which would pass
        // for an empty script. If stat itself fails, the open below reports the reason.
        if (::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = "cannot read the script '" + source + "': it is a directory";
            return false;
        }
        file.open(source);
        if (!file) {
            error = "cannot read the script '" + source + "': " + std::strerror(errno);
            return false;
        }
        in = &file;
    }
    std::string text;
    int line = 0;
    while (std::getline(*in, text)) {
        ++line;
        Command c;
        bool empty;
        std::string why;
        // The first bad line ends the reading, with the commands before it still in commands_;
        // next() would hand those out, so a false return means not to run.
        if (!parseCommand(text, line, c, empty, why)) {
            error = "script:" + std::to_string(line) + ": " + why;
            return false;
        }
        if (!empty) commands_.push_back(c);
    }
    return true;
}

// A source read whole can give Command or End here, not Error, because open() has refused bad
// lines. With standard input, a bad line is already consumed when Error is returned.
Script::Next Script::next(Command& out, std::string& error) {
    if (!stream_) {
        if (at_ >= commands_.size()) return Next::End;
        out = commands_[at_++];
        return Next::Command;
    }
    std::string text;
    while (std::getline(std::cin, text)) {
        ++line_;
        bool empty;
        std::string why;
        if (!parseCommand(text, line_, out, empty, why)) {
            error = "script:" + std::to_string(line_) + ": " + why;
            return Next::Error;
        }
        if (!empty) return Next::Command;
    }
    return Next::End;
}

}  // namespace host
