// Command-line options of the `bubble` host.
#pragma once
#include <cstdint>
#include <string>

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
};

enum class ParseResult { Run, Help, Error };

// Parses argv; on Error, `error` says why in one line (without the program name).
ParseResult parseOptions(int argc, char** argv, Options& options, std::string& error);
const char* usageText();
const char* modeName(Mode mode);

}  // namespace host
