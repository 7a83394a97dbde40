// Command-line options of the `bubble` host.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class Mode { Window, Offscreen, Headless };

struct Options {
    Mode mode = Mode::Window;
    int width = 480, height = 800;  // frame size in pixels
    std::string assets;             // "" = the compiled-in default
    bool assetsGiven = false;
    std::string data;  // "" = the platform's writable path
    std::string lang;  // "" = from the environment
    bool seedGiven = false;
    long seed = 0;
    bool clockGiven = false;
    int64_t clock = 0;   // Unix seconds of the virtual clock at start
    std::string script;  // "" none, "-" standard input
    bool demo = false;
    int previewLevel = 0;      // > 0: show that level's starting board only
    int playLevel = 0;         // > 0: store it as the current level and open its play at once
    int props[3] = {0, 0, 0};  // power-up stocks for --play-level: rainbow, black hole, bomb
    bool propsGiven = false;
    // --autoplay: the bot plays levels (autoplay.h); --replay plays a replay file back.
    std::string autoplay;  // the levels as given ("1-180", "5,7,12"); "" = not asked
    std::vector<int> autoplayLevels;
    int seeds = 20;
    int jobs = 1;
    std::string report;  // "" = autoplay-report
    std::string proofs;  // "" = <report>/replays
    std::string skill = "strong";
    std::string replay;  // a replay file to play back
};

// "1-180", "5,7,12", "1-3,9": levels 1..100000 in the order given, no repeats. False
// with a reason for anything else.
bool parseLevelList(const std::string& text, std::vector<int>& out, std::string& error);

enum class ParseResult { Run, Help, Error };

// Parses argv; on Error, `error` says why in one line (without the program name).
ParseResult parseOptions(int argc, char** argv, Options& options, std::string& error);
const char* usageText();
const char* modeName(Mode mode);

}  // namespace host
