// The `bubble` host: a window (default), --offscreen or --headless; scripts,
// screenshots and dumps. See docs/AUTOMATION.md.
#include <csignal>
#include <cstdio>

#include "autoplay.h"
#include "host.h"
#include "options.h"

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    switch (host::parseOptions(argc, argv, options, error)) {
        case host::ParseResult::Help:
            std::fputs(host::usageText(), stdout);
            return 0;
        case host::ParseResult::Error:
            std::fprintf(stderr, "bubble: %s (see --help)\n", error.c_str());
            return 2;
        case host::ParseResult::Run:
            break;
    }
    // A reader of `dump -` that goes away must not kill the run mid-frame.
    std::signal(SIGPIPE, SIG_IGN);
    if (!options.autoplay.empty()) return host::runAutoplay(options);
    if (!options.replay.empty()) return host::runReplay(options);
    host::Host h(options);
    return h.run();
}
