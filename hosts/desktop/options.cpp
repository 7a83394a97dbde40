/*
 * Turns the command line into an Options record in one pass from left to right, stopping at the
 * first error. Each option checks its own value before storing it, and rules between options are
 * checked after the loop, so their order does not matter. The usage text is kept by hand beside
 * the parser, so a changed option, default or limit has to be changed in both.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Accepts a decimal number only if it fills the whole text, and leaves out untouched on failure.
// "12x" fails because end stops at the x, and a number too large for long long fails through
// errno, which is why errno is cleared first.
bool parseLong(const std::string& text, long long& out) {
    // strtoll would turn empty text into 0 with end at the terminator, which would pass the test
    // below.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first x: "480x800" gives 480 and 800, while "480x800x2" leaves "800x2" for the
// height and fails. w and h are written only when both parts are good, so a failure keeps the
// defaults.
bool parseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a, b;
    if (!parseLong(text.substr(0, x), a) || !parseLong(text.substr(x + 1), b)) return false;
    // Beyond 16384 no renderer here makes a surface; below 1 there is nothing to draw.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

// Checks the form only, two lower-case letters: "EN" and "en_US" fail, while a code without a
// translation passes.
bool isLanguageCode(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'z' && s[1] >= 'a' && s[1] <= 'z';
}

}  // namespace

// The exit statuses listed at the end are those that main and Host::run() return, so they have to
// change together.
const char* usageText() {
    return "usage: bubble [options]\n"
           "\n"
           "Runs the game in a window (default), offscreen or headless.\n"
           "\n"
           "Modes:\n"
           "  (none)           a window, frames paced at 60 Hz\n"
           "  --offscreen      software rendering into a surface (screenshots, no display needed)\n"
           "  --headless       no drawing, no sound device\n"
           "  Offscreen and headless runs step 1/60 s frames as fast as they can on a\n"
           "  virtual clock, run the script and exit.\n"
           "\n"
           "Options:\n"
           "  --size WxH       frame size in pixels (default 480x800)\n"
           "  --assets DIR     asset directory (default: the source tree's assets/)\n"
           "  --data DIR       where the save store lives (default $XDG_DATA_HOME/bubble,\n"
           "                   else ~/.local/share/bubble)\n"
           "  --lang CODE      device language, en or zh (default from LC_ALL, LC_MESSAGES, LANG)\n"
           "  --seed N         seed of the random numbers (srand48 and the engine's own)\n"
           "  --clock T        Unix seconds of the virtual clock at start (default: now);\n"
           "                   in a window it also makes the clock virtual\n"
           "  --script FILE|-  run the commands of FILE (or standard input)\n"
           "  --demo           run the engine's demo application instead of the game\n"
           "  --preview-level N  show level N's board as play begins (saved progress untouched)\n"
           "  --play-level N   store N as the current level and play it at once (no prop screen)\n"
           "  --props R,H,B    power-up stocks for --play-level: rainbow, black hole, bomb\n"
           "  --help           this text\n"
           "\n"
           "Script commands (one a line; '#' starts a comment; coordinates are design points):\n"
           "  frames N                  run N frames\n"
           "  seconds S                 run round(S x 60) frames\n"
           "  touch down|move|up X Y [ID]  a finger (ID default 0)\n"
           "  tap X Y                   touch down and up at X Y (finger 0), no frame between\n"
           "  aim A                     finger 0 down and moved to angle A degrees from the\n"
           "                            launcher (-90 straight up)\n"
           "  shoot A                   the same, then the finger lifts\n"
           "  back                      the Back key\n"
           "  background | foreground   the application leaves / returns to the screen\n"
           "  clock +S                  move the virtual clock S seconds on\n"
           "  screenshot FILE           save the last drawn frame as PNG\n"
           "  dump FILE|-               write the state as JSON (docs/AUTOMATION.md)\n"
           "  ads KIND NETWORKS         which network has an advertisement ready: KIND banner,\n"
           "                            interstitial, native, nativequit or video; NETWORKS\n"
           "                            none, admob, fb or both\n"
           "  host video-complete | sign-in | buy-ok ID | buy-fail ID\n"
           "                            the phone's host calls back, from a thread of its own\n"
           "  hook NAME                 an advertisement hook as a screen calls it: showPopAD,\n"
           "                            watchVideo, ShowBannerAD or getVideoVisable\n"
           "  quit                      end the run\n"
           "\n"
           "Exit status: 0 done, 1 the program could not start, 2 bad option or script\n"
           "(reported as 'script:LINE: message').\n";
}

const char* modeName(Mode mode) {
    switch (mode) {
        case Mode::Window:
            return "window";
        case Mode::Offscreen:
            return "offscreen";
        case Mode::Headless:
            return "headless";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a mode added without a name.
    return "window";
}

// A repeated option overwrites the earlier value. After an error the record may be partly filled,
// so the caller must not run with it.
ParseResult parseOptions(int argc, char** argv, Options& o, std::string& error) {
    bool modeGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first '=' only, so "--data=a=b" gives the value "a=b". An argument
            // that does not begin with two dashes is left whole and ends up as an unknown option,
            // apart from -h.
            std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Gets the value from "--size=480x800" or from the next argument, as in "--size 480x800".
        // An inline value may be empty, as in "--data=", so the options check for that themselves.
        auto takeValue = [&](const char* what) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as an option. It is
            // taken as it stands, which lets "--script -" through.
            value = argv[++i];
            return true;
        };
        // For options without a value: "--demo=1" is refused rather than having its value ignored.
        auto flag = [&]() -> bool {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            return true;
        };
        auto setMode = [&](Mode m) -> bool {
            if (!flag()) return false;
            // modeGiven is needed because the default mode is a window: the first mode option may
            // differ from it, and repeating the same one is harmless.
            if (modeGiven && o.mode != m) {
                error = "--offscreen and --headless exclude each other";
                return false;
            }
            modeGiven = true;
            o.mode = m;
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            // Help wins over whatever follows it, but an error further left is reported first.
            return ParseResult::Help;
        } else if (arg == "--offscreen") {
            if (!setMode(Mode::Offscreen)) return ParseResult::Error;
        } else if (arg == "--headless") {
            if (!setMode(Mode::Headless)) return ParseResult::Error;
        } else if (arg == "--demo") {
            if (!flag()) return ParseResult::Error;
            o.demo = true;
        } else if (arg == "--preview-level") {
            if (!takeValue("a level number")) return ParseResult::Error;
            long long v;
            // The upper limit keeps the number well inside an int. Whether the level exists is not
            // known here; the preview's launch fails if it has no board.
            if (!parseLong(value, v) || v < 1 || v > 100000) {
                error = "--preview-level wants a level number from 1, not '" + value + "'";
                return ParseResult::Error;
            }
            o.previewLevel = int(v);
        } else if (arg == "--play-level") {
            if (!takeValue("a level number")) return ParseResult::Error;
            long long v;
            if (!parseLong(value, v) || v < 1 || v > 100000) {
                error = "--play-level wants a level number from 1, not '" + value + "'";
                return ParseResult::Error;
            }
            o.playLevel = int(v);
        } else if (arg == "--props") {
            if (!takeValue("R,H,B")) return ParseResult::Error;
            std::string parts[3];
            int n = 0;
            for (char ch : value) {
                if (ch == ',') {
                    // The third comma stops the loop with n at 3, before anything could be written
                    // past parts[2], and the test for exactly two commas then fails.
                    if (++n > 2) break;
                } else {
                    parts[n] += ch;
                }
            }
            bool ok = n == 2;
            for (int k = 0; k < 3 && ok; ++k) {
                long long v;
                // An empty part fails in parseLong, so "1,,2" is refused; "3,0,1" gives three
                // rainbows, no black hole and one bomb.
                ok = parseLong(parts[k], v) && v >= 0 && v <= 99;
                if (ok) o.props[k] = int(v);
            }
            if (!ok) {
                error = "--props wants three counts 0..99 as R,H,B, not '" + value + "'";
                return ParseResult::Error;
            }
            o.propsGiven = true;
        } else if (arg == "--size") {
            if (!takeValue("WxH")) return ParseResult::Error;
            if (!parseSize(value, o.width, o.height)) {
                error = "--size wants WxH with 1 <= W, H <= 16384, not '" + value + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--assets") {
            if (!takeValue("a directory")) return ParseResult::Error;
            if (value.empty()) {
                error = "--assets needs a directory";
                return ParseResult::Error;
            }
            o.assets = value;
            o.assetsGiven = true;
        } else if (arg == "--data") {
            if (!takeValue("a directory")) return ParseResult::Error;
            if (value.empty()) {
                error = "--data needs a directory";
                return ParseResult::Error;
            }
            o.data = value;
        } else if (arg == "--lang") {
            if (!takeValue("a language code")) return ParseResult::Error;
            if (!isLanguageCode(value)) {
                error = "--lang wants a two-letter code such as en or zh, not '" + value + "'";
                return ParseResult::Error;
            }
            o.lang = value;
        } else if (arg == "--seed") {
            if (!takeValue("a number")) return ParseResult::Error;
            long long v;
            // The top value is the largest signed 32-bit number, so the seed fits a long on
            // platforms where that has only 32 bits.
            if (!parseLong(value, v) || v < 0 || v > 0x7fffffffLL) {
                error = "--seed wants a whole number from 0 to 2147483647, not '" + value + "'";
                return ParseResult::Error;
            }
            o.seed = long(v);
            // Recorded apart from the value because 0 is a valid seed; --clock needs its own flag
            // for the same reason.
            o.seedGiven = true;
        } else if (arg == "--clock") {
            if (!takeValue("Unix seconds")) return ParseResult::Error;
            long long v;
            if (!parseLong(value, v) || v < 0) {
                error = "--clock wants Unix seconds (a whole number >= 0), not '" + value + "'";
                return ParseResult::Error;
            }
            o.clock = v;
            o.clockGiven = true;
        } else if (arg == "--script") {
            if (!takeValue("a file or -")) return ParseResult::Error;
            if (value.empty()) {
                error = "--script needs a file or -";
                return ParseResult::Error;
            }
            o.script = value;
        } else {
            // Names the argument as typed, since arg may have lost its "=value" part by now.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return ParseResult::Error;
        }
    }
    // Level 0 stands for "not given", as --play-level accepts only 1 and up. Checked here, so
    // --props may come before --play-level.
    if (o.propsGiven && o.playLevel == 0) {
        error = "--props goes with --play-level";
        return ParseResult::Error;
    }
    if (o.playLevel > 0 && (o.demo || o.previewLevel > 0)) {
        error = "--play-level excludes --demo and --preview-level";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace host
